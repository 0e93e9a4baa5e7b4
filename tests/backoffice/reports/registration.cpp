#include "reportscreens.h"

#include <cstdio>
#include <cstdlib>

// Every form test program of this folder starts, as the program does, with the report screens joined
// to the main window's table.
namespace {
const bool g_registered = [] {
    if (!registerReportScreens()) {
        std::fprintf(stderr, "the report screens were refused by the screen table\n");
        std::abort();
    }
    return true;
}();
}  // namespace
