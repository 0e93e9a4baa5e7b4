#include "reportscreens.h"

#include "screenregistry.h"
#include "torva325.h"
#include "torva335.h"
#include "torva340.h"
#include "torva345.h"
#include "torva350.h"
#include "torva355.h"
#include "torva360.h"

// The temporary bill-number screen (TORVA165) is deliberately absent: typing its number opens
// nothing.
bool registerReportScreens()
{
    return gfbRegisterScreen<TORVA325>(325)
        && gfbRegisterScreen<TORVA335>(335)
        && gfbRegisterScreen<TORVA340>(340)
        && gfbRegisterScreen<TORVA345>(345)
        && gfbRegisterScreen<TORVA350>(350)
        && gfbRegisterScreen<TORVA355>(355)
        && gfbRegisterScreen<TORVA360>(360);
}
