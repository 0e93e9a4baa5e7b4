#include "torva360.h"

TORVA360::TORVA360() : BackOfficeScreen(QStringLiteral("TORVA360"), QStringLiteral("일계표")) {}
