#include "torva340.h"

TORVA340::TORVA340() : BackOfficeScreen(QStringLiteral("TORVA340"), QStringLiteral("예약관리")) {}
