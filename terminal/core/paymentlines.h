#pragma once

#include "orderkey.h"
#include "outcome.h"
#include "vanpaymentform.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The payment lines of an order: the rows of a payment window's grid and, stored, of S_ADJUST.
// No widgets here.

// One line as the grid shows it: thirteen texts, amounts "##,##0", a lone "0" blank. `paySeq` is
// the stored line's PAYSEQ, 0 until the line is first stored; a stored line keeps it for good.
struct PaymentRow {
    QStringList cells = QStringList(paycol::kColumns);
    int paySeq = 0;

    QString text(int column) const { return cells.value(column - 1); }
    void setText(int column, const QString& value);
};

// A grid cell's text: a lone "0" shows blank.
QString paymentCellText(const QString& value);

class TerminalSession;
// The order key of the open order, from the session's shop and the order on the screen.
OrderKey gfOpenOrderKey(const TerminalSession& session);

struct StoredPayments {
    QString billNo;  // the head's bill number; empty when the order has no stored line
    QList<PaymentRow> rows;
};

// The stored lines of the order by PAYSEQ, with its head's bill number. No value when the read
// failed (already reported).
std::optional<StoredPayments> gfLoadPaymentLines(const OrderKey& key);

// Writes the grid as the order's lines in one transaction (or inside the caller's): a stored line
// is updated under its PAYSEQ, a new one appended under the order's highest + 1, a stored line no
// longer in the grid deleted. Lines are never deleted and inserted again, so a line keeps its
// number and the time it was first stored. The new numbers reach `rows` only after the commit.
Outcome gfStorePaymentLines(const OrderKey& key, QList<PaymentRow>& rows);

// Appends one line to the order under its highest PAYSEQ + 1, inside the caller's transaction;
// the number drawn, or no value when a statement failed (already reported).
std::optional<int> gfAppendPaymentLine(const OrderKey& key, const PaymentRow& row, const QString& regDt);

// Stores one line the card layer approved and the journal kept, in one transaction: passed over
// when a line of that name and approval number is stored for the order already; a cancel line
// also gives its marks (CANCELGB, APPSORDT, CANCELDT) to the order's line it cancelled.
Outcome gfStoreJournaledLine(const OrderKey& key, const PaymentRow& row, bool cancel, const QString& cancelledAppNo,
                             const QStringList& cancelMarks);

// Where the journal's copy of a checkout's approval went.
enum class JournaledApproval {
    Stored,    // on the order now, or found there already
    Orphaned,  // nothing written: the order can no longer take it
    Failed,    // reported by the database layer; nothing was written
};
// Stores a checkout's approval the journal kept, as gfStoreJournaledLine does, only while the
// order can still take it: Orphaned when the order is gone or completed without it, or written
// past `journaledVer` (its write count when the card was charged; -1 unknown) by anyone since.
// The order's head is locked first, so no completion slips in between the check and the line.
JournaledApproval gfStoreJournaledApproval(const OrderKey& key, const PaymentRow& row, qint64 journaledVer);

// The stored line a refund's cancel line offsets: an S_ADJUST line by its PAYSEQ, or a collection
// of S_CREDIT by its receivable's PAYSEQ and its own CREDITSEQ.
struct CancelTarget {
    QString table;  // "S_ADJUST" or "S_CREDIT"
    int paySeq = 0;
    int creditSeq = 0;
};

enum class CancelStore {
    Stored,
    AlreadyStored,     // a line of that name and approval number is in the table for the order
    AlreadyCancelled,  // the target carries its cancel mark already: nothing was written
    Failed,            // reported by the database layer; nothing was written
};

// Stores a refund's cancel line in one transaction (or inside the caller's): appended to the
// target's table (S_ADJUST: the order's next PAYSEQ; S_CREDIT: the target's PAYSEQ and its next
// CREDITSEQ), and the target marked with `marks` (CANCELGB, APPSORDT cut to 8 characters,
// CANCELDT, and FINISHYN when a fourth mark is given). A line cancelled at the card company
// (`accepted`) is stored even when the target was marked meanwhile: the money has moved. The
// card number or identity goes as a Secret. Stored lines are never renumbered.
// `drawn` receives the cancel line's new PAYSEQ or CREDITSEQ when it was Stored.
CancelStore gfStoreCancelLine(const OrderKey& key, const PaymentRow& cancel, const CancelTarget& target,
                              const QStringList& marks, bool accepted, int* drawn = nullptr);

// Appends one collection line to the receivable `paySeq` of the order under its highest
// CREDITSEQ + 1, inside the caller's transaction; the number drawn, or no value when a statement
// failed (already reported).
std::optional<int> gfAppendCollectionLine(const OrderKey& key, int paySeq, const PaymentRow& row);

// Stores one collection line the card layer approved and the journal kept, in one transaction:
// passed over when the receivable holds a line of that name and approval number already.
Outcome gfStoreJournaledCollection(const OrderKey& key, int paySeq, const PaymentRow& row);

// The identity typed for a cash receipt of kind `code` ("0" telephone, "1" business number) as
// digits: dashes are only formatting; letters, other characters, nothing or too many digits
// give no value, and nothing is sent for it.
std::optional<QString> gfCashReceiptIdentity(const QString& code, const QString& typed);

// The applied total: APPAMT over the lines with a payment name, cancel lines negative as stored.
qint64 gfAppliedTotal(const QList<PaymentRow>& rows);
