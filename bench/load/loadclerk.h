#pragma once

#include <QString>

// One terminal of the load run: a process of its own that opens the shop's day and rings up and
// completes sales through the terminal's logic classes, as the sale screen and the checkout
// window call them, without a window. What happens is written to standard output, one JSON
// object a line, for the run that started the process:
//   {"t":"ready"}                 the day is open; the clerk waits for "go" on standard input
//   {"t":"msg", ...}              a box the terminal showed (step, number, text)
//   {"t":"fail", ...}             a step that did not succeed (step, the texts shown, and what the
//                                 run saw when nothing was shown); the clerk tries again as a
//                                 clerk would, a few times, then gives the sale up
//   {"t":"sale", ...}             a sale the terminal reported complete, with its keys, amounts,
//                                 payment lines and checkout time
//   {"t":"gaveup", ...}           a sale given up, with the order key it had, if any
//   {"t":"done", ...}             the end, with the approvals the payment journal still holds
struct ClerkPlan {
    int clerk = 0;       // 1..N
    QString storeCd;
    int sales = 0;
};

// Runs the clerk's day; the process's exit code.
int runClerk(const ClerkPlan& plan);
