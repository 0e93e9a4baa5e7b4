#include "stockscreens.h"

#include "screenregistry.h"
#include "torva310.h"
#include "torva315.h"

bool registerStockScreens()
{
    return gfbRegisterScreen<TORVA310>(310, QStringLiteral("TORVA310"))
        && gfbRegisterScreen<TORVA315>(315, QStringLiteral("TORVA315"));
}
