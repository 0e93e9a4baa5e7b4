#include "stockscreens.h"

#include <cstdio>
#include <cstdlib>

// Every form test program of this folder starts, as the program does, with the stock screens joined
// to the main window's table.
namespace {
const bool g_registered = [] {
    if (!registerStockScreens()) {
        std::fprintf(stderr, "the stock screens were refused by the screen table\n");
        std::abort();
    }
    return true;
}();
}  // namespace
