#include "torva335.h"

TORVA335::TORVA335() : BackOfficeScreen(QStringLiteral("TORVA335"), QStringLiteral("매출관리")) {}
