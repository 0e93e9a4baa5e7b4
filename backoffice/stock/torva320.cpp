#include "torva320.h"

TORVA320::TORVA320() : BackOfficeScreen(QStringLiteral("TORVA320"), QStringLiteral("매장이동"))
{
}
