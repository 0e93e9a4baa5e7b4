#pragma once

#include "openorder.h"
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

// The order key of the open order, from the store context and the open order.
OrderKey gfOpenOrderKey();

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

// The applied total: APPAMT over the lines with a payment name, cancel lines negative as stored.
qint64 gfAppliedTotal(const QList<PaymentRow>& rows);
