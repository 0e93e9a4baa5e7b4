#include "torva325.h"

TORVA325::TORVA325() : BackOfficeScreen(QStringLiteral("TORVA325"), QStringLiteral("판매관리")) {}
