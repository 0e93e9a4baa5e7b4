#include "torva165.h"

TORVA165::TORVA165() : BackOfficeScreen(QStringLiteral("TORVA165"), QStringLiteral("임시 사용")) {}
