#pragma once

#include "orderkey.h"
#include "outcome.h"
#include "sqlparams.h"

#include <QString>

#include <optional>

// Holds: which terminal is at what money is for. Several terminals of a shop work on one server,
// and a card call can take a minute, so no row lock can be kept across it. Instead a terminal
// takes a hold in a short unit before any money moves (a card approval or cancel, a cash or
// account line) and keeps it while its window is open; every other terminal's take-back,
// checkout, collection, refund or delete of the same thing is refused while the hold is live,
// naming the terminal that holds it. The store after the card call checks the hold again inside
// its own unit. A live window renews its hold; a dead terminal's hold lapses after
// kHoldLapseSeconds, and only then may another terminal take it.

inline constexpr int kHoldLapseSeconds = 180;

// What a hold is on: an order (being sold or paid) or one payment line of a completed order
// (a receivable being collected, a payment being refunded).
struct HoldSubject {
    OrderKey order;
    QString part;  // empty for the order itself

    static HoldSubject wholeOrder(const OrderKey& order) { return {order, QString()}; }
    // The payment line PAYSEQ of the order's payments; a collection's own lines are held through
    // the receivable they pay, so a collection and a refund of one receivable exclude each other.
    static HoldSubject paymentLine(const OrderKey& order, int paySeq)
    {
        return {order, QStringLiteral("A%1").arg(paySeq)};
    }
    bool isOrder() const { return part.isEmpty(); }
};

enum class HoldState { Taken, HeldElsewhere, Failed };
struct HoldResult {
    HoldState state = HoldState::Failed;
    QString holder;  // the terminal that holds it, when HeldElsewhere
    bool taken() const { return state == HoldState::Taken; }
};

// Takes or renews the hold of `terminal`, unless another terminal's hold is live. Runs inside the
// caller's unit when there is one (so the hold commits with what it guards), else alone. Failed
// when a statement failed (already reported).
HoldResult takeHold(const HoldSubject& subject, const QString& terminal);
// Renews the hold of `terminal` only if it still has it (a window's timer); false otherwise or
// when its statement failed, which it does not report: a hold not renewed only lapses.
bool renewHold(const HoldSubject& subject, const QString& terminal);
// Gives the hold up, if `terminal` has it. `quiet` for a screen that moves on: a failure is not
// told, the hold then only lapses.
bool releaseHold(const HoldSubject& subject, const QString& terminal, bool quiet = false);
// The terminal holding `subject` live, other than `terminal`; empty when none. No value when the
// read failed (already reported).
std::optional<QString> otherHolder(const HoldSubject& subject, const QString& terminal);
// At the terminal's start: the holds its own earlier copy left (the same machine, user and base
// folder, another process) are given up; the instance lock says that copy is gone. Other
// terminals' holds, also those of this machine, are left to lapse.
bool releaseHoldsOfEarlierCopies(const QString& terminal);

// A condition on the order head aliased `head` that no other terminal holds the order live,
// with its two values.
struct HoldCondition {
    QString sql;
    SqlParams params;
};
HoldCondition nobodyElseHolds(const QString& head, const QString& terminal);

// The name the clerk reads for a terminal: its machine, and its process where one machine runs
// several.
QString terminalShownName(const QString& terminal);
// What the clerk is told when another terminal holds `subject`.
Outcome heldElsewhereOutcome(const HoldSubject& subject, const QString& holder);

// LIKE patterns (ESCAPE '\\') of a terminal's copies: every process of its machine, user and base
// folder, and its own process alone. A copy of the first and not the second is a dead one.
struct CopyPatterns {
    QString anyProcess;
    QString ownProcess;
};
CopyPatterns copyPatterns(const QString& terminal);
// What a terminal that is not a session yet (the start's recovery) names itself by: its machine,
// user and base folder, matched by every later copy's copyPatterns().anyProcess.
QString copiesName();

// A terminal's id: the machine, a tag of the user and base folder, the process and the session,
// so two terminals of one machine are told apart and a restarted copy finds its predecessor's.
QString newTerminalId(int session);
