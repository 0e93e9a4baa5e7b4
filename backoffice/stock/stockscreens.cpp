/*
 * Registers the four stock screens under their numbers, one after another, stopping at the first
 * one refused.
 */
#include "stockscreens.h"

#include "screenregistry.h"
#include "torva310.h"
#include "torva315.h"
#include "torva320.h"
#include "torva330.h"

bool registerStockScreens()
{
    return gfbRegisterScreen<TORVA310>(310)
        && gfbRegisterScreen<TORVA315>(315)
        && gfbRegisterScreen<TORVA320>(320)
        && gfbRegisterScreen<TORVA330>(330);
}
