#pragma once

#include "database.h"
#include "holds.h"
#include "orderkey.h"
#include "outcome.h"
#include "saleentry.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

// The open order written to its five tables: the head, the sale lines, the alteration lines, one
// row per reserved, shipped or altered unit, and the parcel. No widgets here.


// The head's values as the sale screen shows them.
struct OrderHeadValues {
    QString schoolCd;
    QString custName;
    QString custTel;
    QString year;
    qint64 g2bAmt = 0;
    QString g2bGubun;  // the transfer button's caption
    QString memo;
    QString posGb;     // "POS" or "수기"
    QString handDt;    // the sale's date, YYYYMMDD
    QString waitNo;
    QString statNm;
    qint64 dcPro = 0;
    qint64 dcAmt = 0;
    qint64 saleAmt = 0;
    QString recvAmtText;  // the amount due as its label shows it, "12,000"
    QString schBan;
    QString schBun;
    QString schLev;
    QString schDiv;  // "[ 남 ]" / "[ 여 ]"
};

struct OpenOrderInput {
    OrderKey key;
    qint64 readVer = 0;  // the head's write count as this terminal read or last wrote it
    QString terminal;    // the terminal session at the order (its claim)
    OrderHeadValues head;
    GridRows lines;     // SP1
    GridRows repairs;   // SP3, 14 columns
    GridRows delivery;  // spDelivery, 7 columns; row 1 is the parcel
    bool hold = false;  // "보 류": an order without a held-order number draws one and becomes "판매"
};

// What a successful save settled; the screen takes it only after the commit.
struct OpenOrderSaved {
    QString receiptNo;  // empty when no line is reserved, altered or shipped
    QString waitNo;
    QString statNm;
    qint64 writeVer = 0;  // the head's write count after this save
};

// ---- Guarded writes. Two terminals may hold one order: every write of it (head, lines,
// alteration and parcel rows, payment lines) starts with this guard inside its transaction, so a
// terminal that read an older state, or an order completed meanwhile, writes nothing. -----------
enum class OrderGuard { Passed, Changed, Completed, Gone, HeldElsewhere, Failed };
// The state the writer expects: an order still being sold, or a completed one being corrected.
enum class OrderStage { Open, Completed };
// Passes when the head's write count is still `readVer` and the order is at `stage`, and advances
// the count; an open order must be held by nobody else, and `terminal` then holds it. Anything
// else writes nothing: HeldElsewhere when another terminal's hold on the order is live, Changed
// when another terminal wrote the order since, Completed when it was completed, Gone when it was
// deleted; Failed when a statement failed (already reported).
OrderGuard gfGuardOrderWrite(const OrderKey& key, qint64 readVer, const QString& terminal, OrderStage stage = OrderStage::Open);
// The same checks and the hold, for a step that writes nothing of the order itself (the hold before
// a card call): the write count is compared, not advanced.
OrderGuard gfGuardOrderHold(const OrderKey& key, qint64 readVer, const QString& terminal);
// What the clerk is told of a write the guard held back; done() for Passed, failed() for Failed.
// For HeldElsewhere it names the terminal the last guard found at the order.
Outcome gfOrderGuardOutcome(OrderGuard guard);
// The head's write count now, or no value when the read failed (already reported) or the order is gone.
std::optional<qint64> gfOrderWriteVer(const OrderKey& key);

// ---- Claims: which terminal is at an open order (holds.h). A take-back, a save and a checkout
// hold it; a hold, a completion, a cleared screen, the checkout left or another order taken back
// give it up; a dead terminal's claim lapses. ----------------------------------------------------
inline constexpr int kClaimLapseSeconds = kHoldLapseSeconds;
// Takes the order for `terminal`, unless another terminal is at it (the take-back).
HoldResult gfTakeOrderClaim(const OrderKey& key, const QString& terminal);
// Renews the claim of `terminal` if it still has it (the timers of the sale screen and the
// checkout); false when it lost it or its statement failed, which it does not report.
bool gfRenewOrderClaim(const OrderKey& key, const QString& terminal);
// Gives the order up: its claim by `terminal` ends; `quiet` as releaseHold's.
bool gfReleaseOrderClaim(const OrderKey& key, const QString& terminal, bool quiet = false);
// At the terminal's start: the claims its own earlier copy left are given up at once.
bool gfReleaseClaimsOfEarlierCopies(const QString& terminal);
// A condition on the head aliased `head` that nobody but `terminal` is at the order.
using ClaimCondition = HoldCondition;
ClaimCondition gfNobodyElseAt(const QString& head, const QString& terminal);

// ---- Draws and the head update; each runs inside its caller's transaction. ----------------------
// The next held-order number of the shop and day: the highest + 1 as three digits ("000" after
// "999"). The shop's receipt counter row stays written by the caller's transaction until it ends,
// so a draw of another terminal of the shop waits for it and then reads this number. No value
// when a statement failed (already reported).
std::optional<QString> gfDrawWaitNo(const QString& company, const QString& storeCd, const QString& ordDt);
// The shop's next receipt number from its counter row, made on first use from the highest number
// stored; "00001" follows "99998". No value when a statement failed (already reported).
std::optional<QString> gfDrawReceiptNo(const QString& company, const QString& storeCd);
// Test seam: runs in the receipt draw between reading the counter and moving it, so a test can
// move it from another connection, as a concurrent terminal would.
void setReceiptDrawRaceHook(std::function<void(qint64 last)> hook);
// Test seam: runs in OpenOrder::load between its first read and the next, so a test can commit
// another terminal's save there.
void setLoadRaceHook(std::function<void()> hook);
// Rewrites the head's columns of the save; NoRow when the order is gone or completed: a completed
// order is never written as open again.
db::One gfUpdateOrderHead(const OrderKey& key, const OrderHeadValues& head, qint64 recvAmt, const QString& regDt,
                          const QString& regTm);

// Keeps on the head of an order not completed the amount its checkout collects: the sale screen
// stores the head before the school-paid part is settled, and what the box and the day closing
// tell as left to pay is this amount less the lines applied. Inside the caller's transaction;
// false when the write failed (already reported).
bool gfKeepAmountDue(const OrderKey& key, qint64 amountDue);

// An order read back as the sale screen shows it; the inverse of the save.
struct HeldOrder {
    OrderHeadValues head;
    qint64 writeVer = 0;   // the head's write count as read  // recvAmtText is not read: the totals recompute it
    QString schoolNm;      // the school name its lines carry
    QString receiptNo;
    GridRows lines;     // by DETAILSEQ, amounts as the save read them ("189,000" for the line amount)
    GridRows repairs;   // by REPAIRSEQ, the receipt number in column 14
    GridRows delivery;  // the parcel in row 1, when there is one
};

class OpenOrder {
public:
    // The order of the key with its lines, alteration lines and parcel. No value when a read
    // failed (already reported); an empty head text when the order has no head. The write count
    // is read first: a save committed meanwhile is then seen as a change by this terminal's next
    // write, never written over.
    std::optional<HeldOrder> load(const OrderKey& key);
    // The take-back: `terminal` takes the order's claim, then loads it. Refused, with nothing
    // loaded, while another terminal is at the order.
    Outcome takeBack(const OrderKey& key, const QString& terminal, HeldOrder* order);

    // The memo's column size in CP949 bytes (200 characters).
    static constexpr int kMemoBytes = 400;
    // The card library takes the amount due in nine digits.
    static constexpr qint64 kAmountDueMax = 999'999'999;

    // Writes the whole order in one transaction: everything or, on a failure, nothing, so the
    // previous save stays whole. Refused for a text that does not fit its column, an alteration due
    // date that is no date, an amount due that cannot be read or paid, an order another terminal
    // wrote since `readVer`, completed or deleted meanwhile; failed when a statement failed
    // (already reported).
    Outcome save(const OpenOrderInput& in, OpenOrderSaved* saved);
    // What the guard of the last save found: Changed asks the screen to read the order again,
    // Completed and Gone to start over.
    OrderGuard lastGuard() const { return m_lastGuard; }

    // Why an order read back cannot be taken onto the sale screen: it was completed meanwhile
    // (the box's row is stale). done() when it can.
    static Outcome takeBackRefusal(const HeldOrder& order);

private:
    OrderGuard m_lastGuard = OrderGuard::Passed;
};
