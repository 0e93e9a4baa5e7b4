#include "torva330.h"

TORVA330::TORVA330() : BackOfficeScreen(QStringLiteral("TORVA330"), QStringLiteral("재고관리"))
{
}
