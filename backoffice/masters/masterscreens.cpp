/*
 * Enters the master-data screen classes in the main window's table, each under the number in its
 * class name, and tells whether all were accepted.
 */
#include "masterscreens.h"

#include "screenregistry.h"
#include "torva105.h"
#include "torva110.h"
#include "torva115.h"
#include "torva125.h"
#include "torva145.h"
#include "torva155.h"
#include "torva160.h"
#include "torva162.h"
#include "torva170.h"
#include "torva205.h"
#include "torva210.h"
#include "torva505.h"

bool registerMasterScreens()
{
    // The && chain stops at the first refusal, so the screens after it are not even tried.
    return gfbRegisterScreen<TORVA105>(105)
        && gfbRegisterScreen<TORVA110>(110)
        && gfbRegisterScreen<TORVA115>(115)
        && gfbRegisterScreen<TORVA125>(125)
        && gfbRegisterScreen<TORVA145>(145)
        && gfbRegisterScreen<TORVA150>(150)
        && gfbRegisterScreen<TORVA155>(155)
        && gfbRegisterScreen<TORVA160>(160)
        && gfbRegisterScreen<TORVA162>(162)
        && gfbRegisterScreen<TORVA170>(170)
        && gfbRegisterScreen<TORVA205>(205)
        && gfbRegisterScreen<TORVA210>(210)
        && gfbRegisterScreen<TORVA505>(505);
}
