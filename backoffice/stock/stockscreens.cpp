#include "stockscreens.h"

#include "screenregistry.h"
#include "torva310.h"

bool registerStockScreens()
{
    return gfbRegisterScreen<TORVA310>(310, QStringLiteral("TORVA310"));
}
