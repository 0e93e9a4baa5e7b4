#include "stockscreens.h"

#include "screenregistry.h"
#include "torva310.h"
#include "torva315.h"
#include "torva320.h"
#include "torva330.h"

bool registerStockScreens()
{
    return gfbRegisterScreen<TORVA310>(310, QStringLiteral("TORVA310"))
        && gfbRegisterScreen<TORVA315>(315, QStringLiteral("TORVA315"))
        && gfbRegisterScreen<TORVA320>(320, QStringLiteral("TORVA320"))
        && gfbRegisterScreen<TORVA330>(330, QStringLiteral("TORVA330"));
}
