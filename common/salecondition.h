#pragma once

#include <QString>

// Which sale heads (S_ORDERHEAD rows: STATNM, BILLNO, CANCELDT) count, one named rule per meaning,
// for every statement of both programs and for the stock view. Each rule gives a condition over
// the head alias its caller names; an empty alias names the bare columns, for a statement on
// S_ORDERHEAD alone. A stored empty text counts as no value throughout.

namespace salefacts {

// The state the checkout writes when it completes a sale.
QString completedStatus();

// How a rule is written. The heads it keeps are the same in every form; PostgreSQL's estimate and
// the indexes it can use are not, and each statement keeps the form its plans were measured with.
enum class Form {
    // Bill and cancellation through COALESCE. PostgreSQL has no statistics for the expression and
    // guesses that a handful of heads are not cancelled: the size reports, which reach a period's
    // lines through the heads' index, run best on that guess.
    Coalesced,
    // On the bare columns, whose statistics tell PostgreSQL that nearly every head of a period
    // meets the rule. The unit-type reports, the stock figure and the held-goods list group every
    // sale of a period or of the shops and need the true figure to hash their joins (with the
    // guess they looked up each line's school by a scan of the school table, each head's lines
    // apart, or sorted a period's sales on disk).
    Columns,
    // The bill number as a range (`> ''`), which the (COMPANY, BILLNO) index can serve, and the
    // cancellation through COALESCE: the form the school-paid purchases, the reservation counts,
    // the customer correction list and the sale screen's customer history were written and
    // benchmarked with.
    BillRange,
};

// A sale that stands: completed, billed and never cancelled. Every figure of goods or money sold
// counts these heads: the stock figure and its view, the size, unit-type and customer-size reports,
// the reservation and held-goods lists, the parcel list, and the school-paid purchases.
QString completedSaleSql(const QString& head, Form form = Form::Coalesced);

// A sale as it was rung up: completed and billed, whether cancelled later or not. The revenue and
// payment reports read a return from its own refund lines and returned units, so the sale those
// lines belong to must stay in; the customer correction list shows a returned sale too, so that
// its name can still be put right.
QString billedCompleteSql(const QString& head, Form form = Form::Coalesced);

// A completed order, billed or not, cancelled or not: the terminal's sale lookup and sale status
// lists. They are where a completed order is found to reprint, refund or correct it, so they show
// a returned one beside its return, and an order completed without a bill number rather than
// leave it out of reach; they read no figure of the shop's sales.
QString completedHeadSql(const QString& head);

// A completed order never returned, billed or not: the units the follow-up board and the hand-over
// and shipping books move. A returned order's goods went back to the shop, so its units leave
// those lists; a completed order still owes its goods to the customer whether or not it carries a
// bill number.
QString completedNotCancelledSql(const QString& head, Form form = Form::Coalesced);

// An order that was never completed, the sale screen's own: held orders, orders holding payments,
// and the order a checkout may still complete (a head completed meanwhile by another terminal is
// left as it is). A head without a state counts as open.
QString notCompletedSql(const QString& head);

// The head carries no cancellation date: not returned. Alone it guards the return's stamp, so that
// of two terminals returning the same order only the first writes.
QString notCancelledSql(const QString& head, Form form = Form::Coalesced);

// The head carries a bill number, whatever its state: the customer's earlier orders as the sale
// screen recalls them (the sizes bought before, earlier customers of a school and their
// receivables). A returned order still tells the sizes the customer took and keeps its
// receivable lines, so cancellation does not matter here.
QString billedHeadSql(const QString& head, Form form = Form::Coalesced);

// Condition: the S_ADJUST line `line` is a refund, so it forms a return. A line whose name ends in
// "취소" is one only when no payment of the order was stored after it: the checkout completes a
// sale on the payment that settles it, so a cancel with a later payment was made while the sale
// was still open (a card voided at the checkout) and belongs to the sale, netting its tender;
// a refund is stored after the sale's last payment.
QString refundLineSql(const QString& line);

}  // namespace salefacts
