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
// In the race, terminals of one shop work on the same few orders at once, in rounds: each makes
// its share (a held order, a sale with a receivable, a sale paid by card), then in every round all
// of them take one back and pay it, collect one receivable or refund one card line. Besides the
// lines above:
//   {"t":"ready","phase":k}       waiting for "go" before round k (1: making, 2..: the rounds); the
//                                 "go" before the first round carries the orders made, as JSON
//   {"t":"made", ...}             an order this terminal made for the race, with its kind
//   {"t":"van", ...}              one call to the card service, with what it was for and its answer
//   {"t":"refused", ...}          a press refused because another terminal held or had finished
//                                 the thing: expected, counted apart from the failures
//   {"t":"refunded", ...}         a card line this terminal refunded
struct ClerkPlan {
    int clerk = 0;       // 1..N
    QString storeCd;
    int sales = 0;
    int raceItems = 0;   // the race: orders of each kind; 0 for the run of sales
    int terminals = 0;   // the race: how many share the making
};

// Runs the clerk's day; the process's exit code.
int runClerk(const ClerkPlan& plan);
