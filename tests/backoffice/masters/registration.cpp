#include "masterscreens.h"

#include <cstdio>
#include <cstdlib>

// Every test program of this folder starts, as the program does, with the master screens joined to
// the main window's table.
namespace {
const bool g_registered = [] {
    if (!registerMasterScreens()) {
        std::fprintf(stderr, "the master screens were refused by the screen table\n");
        std::abort();
    }
    return true;
}();
}  // namespace
