#include "torva350.h"

TORVA350::TORVA350() : BackOfficeScreen(QStringLiteral("TORVA350"), QStringLiteral("예수관리")) {}
