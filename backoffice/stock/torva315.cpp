#include "torva315.h"

TORVA315::TORVA315() : BackOfficeScreen(QStringLiteral("TORVA315"), QStringLiteral("입고관리"))
{
}
