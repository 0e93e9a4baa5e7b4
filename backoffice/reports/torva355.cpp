#include "torva355.h"

TORVA355::TORVA355() : BackOfficeScreen(QStringLiteral("TORVA355"), QStringLiteral("배송장")) {}
