#pragma once

#include "openorder.h"
#include "outcome.h"
#include "paymentlines.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct VanResult;

// The refund screen's payment lines: the order's S_ADJUST and S_CREDIT lines, what a click on
// one does, and the store of each cancel line as it is made. No widgets here.

// The refund grid's columns after the thirteen of a payment line.
namespace refundcol {
enum : int { Mark = 14, Table = 15, PaySeq = 16 };
inline constexpr int kColumns = 16;
}  // namespace refundcol

inline const QString kRefundMark = QStringLiteral("환불");

// One line of the refund grid. Column 2 shows APPAMT for an S_ADJUST line and PAYAMT for an
// S_CREDIT line; the line is stored back into the table it was read from.
struct RefundLine {
    PaymentRow row;
    QString table = QStringLiteral("S_ADJUST");
    int paySeq = 0;
    int creditSeq = 0;  // an S_CREDIT line's own number; 0 for S_ADJUST and for a cancel not yet stored
    // A cancel the card company accepted whose store failed: its journal entry, until it is stored.
    QString journalId;
    bool unstored = false;

    QString text(int column) const;
    // Neither a cancel line nor cancelled already.
    bool refundable() const;
    CancelTarget target() const { return {table, paySeq, creditSeq}; }
};

// What a click on a line decides, from what the line shows and the terminal's setting.
struct RefundCase {
    QString payName;      // column 1, as it stands
    QString receiptKind;  // column 3, as it stands
    QString cancelGb;     // column 8, as it stands
    QString entryMode;    // the sale's POSGB
    QString vanCd;        // the terminal's card-company code
    QString identity;     // the identity typed for a cash receipt, digits only; empty when none or invalid
};

enum class RefundAction {
    Nothing,     // no cancel line is added
    Message,     // refused with `message`
    CardModule,  // the card layer cancels the approval
    CashModule,  // the card layer cancels the cash receipt
    Own,         // the screen adds its own cancel line, no call
};

struct RefundDecision {
    RefundAction action = RefundAction::Nothing;
    int message = 0;
    int beeps = 0;  // after the action (for a module call: after the layer's own)

    bool operator==(const RefundDecision&) const = default;
};

RefundDecision gfRefundDecision(const RefundCase& c);

// The receipt-kind code of a cash or account line ("0" 소득공제, "1" 사업증빙, "2" 미발행), empty for
// any other line or kind.
QString gfRefundReceiptCode(const RefundLine& line);

// The sum of column 7 of every line: zero once each payment is offset by its cancel line.
qint64 gfRefundTotal(const QList<RefundLine>& lines);

class RefundLines {
public:
    // The order's payment lines and collections by approval time. No value when the read failed
    // (reported).
    std::optional<QList<RefundLine>> load(const OrderKey& key);

    // The cancel line the screen writes itself, and the one of a forced cancellation; `at` is the
    // terminal's present time, `saleDate` the business date "YYYY-MM-DD".
    RefundLine ownCancelLine(const RefundLine& line, const QString& receiptCode, const QString& identity,
                             const QDateTime& at) const;
    RefundLine forcedCancelLine(const RefundLine& line, const QDateTime& at) const;
    // The marks the line itself gets from either: CANCELGB, APPSORDT, CANCELDT and, for a
    // receivable, FINISHYN.
    QStringList ownMarks(const RefundLine& line, const QString& saleDate, const QDateTime& at) const;

    // Stores a cancel line the screen made (own or forced) and the marks of `line`, the one it
    // offsets, in one transaction. Refused with a clear text when another terminal refunded that line
    // first; Failed when the database layer reported. Either way nothing is written and the
    // caller keeps the line refundable.
    Outcome storeOwn(const OrderKey& key, const RefundLine& line, const RefundLine& cancel, const QStringList& marks);

    // After the card layer answered a cancel of `lines[original]`: a cancel it accepted is
    // journaled, then stored with the marks the layer gave; the cancel line the layer appended
    // gets its table and PAYSEQ. When it cannot be stored the line stays in `lines`, marked
    // unstored, with a message naming the approval number, amount and masked card, and an error
    // row with the order. Done when there is nothing more to say.
    // `stillHeld`, when given, runs inside the store's unit first: the store goes on only while
    // it is true (the hold on the payment line checked again), else the cancel waits as unstored.
    Outcome acceptCancel(const OrderKey& key, QList<RefundLine>& lines, int original, const VanResult& result,
                         const std::function<bool()>& stillHeld = {});

    // The hold on the payment line `line` belongs to (a collection's line: its receivable's), for
    // `terminal`, and the check that the line is still in its table uncancelled. Inside the
    // caller's unit when there is one. Done when both hold; refused with what happened; failed
    // when a statement failed (reported).
    Outcome holdLine(const OrderKey& key, const RefundLine& line, const QString& terminal);

    // Stores again the cancels the card company accepted that are not stored yet; true when none
    // is left over.
    bool storeUnstored(const OrderKey& key, QList<RefundLine>& lines);
};
