#pragma once

#include <QString>

// Which sale heads count as sales, for every statement that counts them: the reports and the stock
// figure of both programs. Each function gives a condition over the head alias its caller names.

namespace salefacts {

// Condition: the head is a completed, billed sale that was never cancelled.
QString completedSaleSql(const QString& head);
// The same condition on the bare columns, whose statistics tell PostgreSQL that nearly every
// sale of a period meets it; through COALESCE it guesses a handful. The unit-type reports and
// the stock figure group every sale of a period or of the shops and need the true figure to hash
// their joins (with the guess they looked up each line's school by a scan of the school table, and
// each head's lines apart); the size reports, which reach a period's lines through the heads'
// index, run best on the guess and keep the first form.
QString completedSaleOnColumnsSql(const QString& head);
// Condition: the head is completed and billed, whether cancelled or not.
QString billedCompleteSql(const QString& head);
// Condition: the head carries no cancellation date (NULL counts as none).
QString notCancelledSql(const QString& head);

// Condition: the S_ADJUST line `line` is a refund, so it forms a return. A line whose name ends in
// "취소" is one only when no payment of the order was stored after it: the checkout completes a
// sale on the payment that settles it, so a cancel with a later payment was made while the sale
// was still open (a card voided at the checkout) and belongs to the sale, netting its tender;
// a refund is stored after the sale's last payment.
QString refundLineSql(const QString& line);

}  // namespace salefacts
