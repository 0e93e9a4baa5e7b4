/*
 * Carries the refund of one sale from the reading of its payment lines to the cancel lines that
 * offset them. load() fills m_lines and the approval fields, choose() and identityEntered()
 * complete those fields for a cash receipt, and refund() or forceCancel() then acts on one line.
 * Both go through underHold(), which takes the line's hold in a database transaction before
 * anything is cancelled. The card service works on this same object as its payment form, so the
 * cancel row it writes lands in m_lines. Rows are counted from 1 in the calls and from 0 in the
 * list.
 */
#include "refundrun.h"

#include "database.h"
#include "holds.h"
#include "storecontext.h"
#include "terminalclock.h"
#include "tenders.h"
#include "vankcp.h"

#include <algorithm>

RefundRun::RefundRun(const StoreContext& shop, QString terminal)
    : m_shop(shop)
    , m_terminal(std::move(terminal))
{
}

void RefundRun::clear()
{
    // Goes first because the holds are named by m_key, which is emptied below.
    releaseHolds();
    m_reread = false;
    m_lines.clear();
    m_key = {};
    m_row = 0;
}

bool RefundRun::load(const OrderKey& key, const QString& posGb)
{
    clear();
    m_key = key;
    m_posGb = posGb;
    const std::optional<QList<RefundLine>> lines = m_store.load(key);
    if (!lines)
        return false;
    m_lines = *lines;
    m_approval = {};
    m_approval.terminalId = m_shop.posId;
    m_approval.shopId = m_shop.vanStrCd;
    m_approval.filler = m_shop.vanFiller;
    return true;
}

// No value comes back for a row out of range, a tender other than cash or transfer, an unknown
// receipt kind and a receipt not issued; in that last case the kind's code is still kept in
// m_approval.
std::optional<QString> RefundRun::choose(int row)
{
    m_row = row;
    // Emptied before any check, so the kind and identity of a line chosen earlier cannot reach the
    // refund of this one.
    m_approval.cashKind.clear();
    m_approval.identity.clear();
    if (row < 1 || row > m_lines.size())
        return std::nullopt;
    const PaymentRow& line = m_lines.at(row - 1).row;
    const std::optional<Tender> tender = tenderOfName(line.text(paycol::PayName).trimmed());
    if (!tender || (*tender != Tender::Cash && *tender != Tender::Transfer))
        return std::nullopt;
    const std::optional<CashReceiptKind> kind = cashKindOfName(line.text(paycol::PayType).trimmed());
    if (!kind)
        return std::nullopt;
    m_approval.cashKind = cashKindCode(*kind);
    switch (*kind) {
    case CashReceiptKind::IncomeDeduction:
        return QStringLiteral("전화번호");
    case CashReceiptKind::BusinessProof:
        return QStringLiteral("사업자번호");
    case CashReceiptKind::NotIssued:
        break;
    }
    return std::nullopt;
}

void RefundRun::identityEntered(const QString& typed)
{
    m_approval.identity = gfCashReceiptIdentity(m_approval.cashKind, typed).value_or(QString());
}

bool RefundRun::pending() const
{
    return std::any_of(m_lines.cbegin(), m_lines.cend(), [](const RefundLine& l) { return l.refundable(); });
}

// The sum alone is not enough: a cancel line still waiting for its store is already in m_lines.
bool RefundRun::settled() const
{
    return gfRefundTotal(m_lines) == 0 && std::none_of(m_lines.cbegin(), m_lines.cend(), [](const RefundLine& l) { return l.unstored; });
}

bool RefundRun::anyCancel() const
{
    return std::any_of(m_lines.cbegin(), m_lines.cend(),
                       [](const RefundLine& l) { return l.row.text(paycol::PayName).contains(cancelSuffix()); });
}

// The name is compared whole, so a card line whose name carries the cancel suffix does not match.
bool RefundRun::forceCancellable(int row) const
{
    if (row < 1 || row > m_lines.size())
        return false;
    const RefundLine& line = m_lines.at(row - 1);
    return line.row.text(paycol::PayName) == tenderName(Tender::Card) && line.refundable();
}

bool RefundRun::storeUnstored()
{
    return m_store.storeUnstored(m_key, m_lines);
}

void RefundRun::renewHolds() const
{
    for (int paySeq : m_held)
        renewHold(HoldSubject::paymentLine(m_key, paySeq), m_terminal);
}

void RefundRun::releaseHolds()
{
    for (int paySeq : m_held)
        releaseHold(HoldSubject::paymentLine(m_key, paySeq), m_terminal, true);
    m_held.clear();
}

// Only a refusal leads to a new read; a failure is just told. While a line is unstored the list is
// kept, because reading again would drop the one record of that cancel held here.
void RefundRun::refusedFor(const Outcome& why)
{
    m_told << why;
    if (!why.isRefused() || std::any_of(m_lines.cbegin(), m_lines.cend(), [](const RefundLine& l) { return l.unstored; }))
        return;
    // Copies, because load() takes its arguments by reference and its clear() empties m_key before
    // using them.
    const OrderKey key = m_key;
    const QString posGb = m_posGb;
    // Read again as the window opened them; a failed read was reported and leaves no line.
    load(key, posGb);
    // Set after load(), whose clear() resets it.
    m_reread = true;
}

// Without `work` the hold alone is committed, so no transaction of this method stays open during a
// card service call that follows. With `work` the hold and the work are committed or rolled back
// together.
bool RefundRun::underHold(const RefundLine& line, const std::function<Outcome()>& work)
{
    Outcome held = Outcome::failed();
    Outcome worked = Outcome::done();
    {
        DbTransaction tx;
        if (!tx.ok())
            return false;
        held = m_store.holdLine(m_key, line, m_terminal);
        if (held.ok() && work)
            worked = work();
        if (!held.ok() || !worked.ok())
            tx.rollback();
        else if (!tx.commit())
            return false;
    }
    // Handled after the block above has ended the transaction, as refusedFor() may read the lines
    // again. That read replaces m_lines, and `line` may refer into it, so it is not used after
    // this point.
    if (!held.ok()) {
        refusedFor(held);
        return false;
    }
    if (!worked.ok()) {
        m_told << worked;
        return false;
    }
    // A line tried twice is listed once, so it is renewed and released once.
    if (!m_held.contains(line.paySeq))
        m_held << line.paySeq;
    return true;
}

bool RefundRun::refund(int row)
{
    m_told.clear();
    m_reread = false;
    if (row < 1 || row > m_lines.size())
        return false;
    m_row = row;
    // A cancel the card company accepted earlier and could not be stored goes first.
    storeUnstored();

    // A copy, since the card service can add rows to m_lines while this line is still needed,
    // which would leave a reference dangling.
    const RefundLine line = m_lines.at(row - 1);
    const RefundDecision d = gfRefundDecision({line.row.text(paycol::PayName), line.row.text(paycol::PayType),
                                              line.row.text(paycol::CancelGb), m_posGb, m_shop.vanCd, m_approval.identity});
    switch (d.action) {
    case RefundAction::Message:
        m_told << Outcome::refused(d.message);
        return false;
    case RefundAction::Nothing:
        break;
    case RefundAction::CardModule:
    case RefundAction::CashModule: {
        // Decided from the grid's copy of the line: the table has the last word before money moves.
        if (!underHold(line))
            return false;
        const VanResult result =
            gfCallCardService(*this, d.action == RefundAction::CardModule ? ServiceCall::CardCancel : ServiceCall::CashCancel, row);
        // The service's notice is told before the outcome of the store. acceptCancel() gets the
        // list index, so row 1 is passed as 0, and a callback that takes the hold on the line
        // again.
        m_told << result.notice
               << m_store.acceptCancel(m_key, m_lines, row - 1, result,
                                       [&] { return m_store.holdLine(m_key, line, m_terminal).ok(); });
        break;
    }
    case RefundAction::Own: {
        const QDateTime now = terminalclock::now();
        const RefundLine cancel = m_store.ownCancelLine(line, m_approval.cashKind, m_approval.identity, now);
        if (!storeOwn(row, cancel, m_store.ownMarks(line, m_shop.saleDate, now)))
            return false;  // nothing kept: the line stays refundable
        break;
    }
    }
    for (int i = 0; i < d.beeps; ++i)
        beep();
    return true;
}

// Makes its cancel line without asking the card service or gfRefundDecision(), and stores it the
// way refund() stores the screen's own.
bool RefundRun::forceCancel(int row)
{
    m_told.clear();
    m_reread = false;
    if (row < 1 || row > m_lines.size())
        return false;
    storeUnstored();
    const RefundLine line = m_lines.at(row - 1);
    const QDateTime now = terminalclock::now();
    RefundLine cancel = m_store.forcedCancelLine(line, now);
    cancel.row.setText(paycol::AppGita, m_approval.cashKind);
    return storeOwn(row, cancel, m_store.ownMarks(line, m_shop.saleDate, now));
}

// The list in memory changes only after the transaction is committed, so a refusal or failure adds
// no cancel line and marks nothing. `marks` is read by position: CancelGb, AppSorDt, CancelDt and,
// when there is a fourth, FinishYn.
bool RefundRun::storeOwn(int row, const RefundLine& cancel, const QStringList& marks)
{
    const RefundLine& line = m_lines.at(row - 1);
    if (!underHold(line, [&] { return m_store.storeOwn(m_key, line, cancel, marks); }))
        return false;
    RefundLine& done = m_lines[row - 1];
    done.row.setText(paycol::CancelGb, marks.value(0));
    done.row.setText(paycol::AppSorDt, marks.value(1));
    done.row.setText(paycol::CancelDt, marks.value(2));
    if (marks.size() > 3)
        done.row.setText(paycol::FinishYn, marks.at(3));
    // Appended last: growing the list may move its elements and would invalidate `done`.
    m_lines << cancel;
    return true;
}

QString RefundRun::cashPayName() const
{
    return m_row >= 1 && m_row <= m_lines.size() ? m_lines.at(m_row - 1).row.text(paycol::PayName).trimmed() : QString();
}

// Lets the card service make room for its cancel row: with 3 lines, a count of 4 appends one blank
// line and a count of 2 drops the third.
void RefundRun::setPaymentRowCount(int rows)
{
    while (m_lines.size() < rows)
        m_lines << RefundLine{};
    while (m_lines.size() > rows)
        m_lines.removeLast();
}

QString RefundRun::paymentText(int row, int column) const
{
    return row >= 1 && row <= m_lines.size() ? m_lines.at(row - 1).text(column) : QString();
}

void RefundRun::setPaymentText(int row, int column, const QString& text)
{
    if (row >= 1 && row <= m_lines.size() && column >= 1 && column <= paycol::kColumns)
        m_lines[row - 1].row.setText(column, text);
}

void RefundRun::beep()
{
    if (onBeep)
        onBeep();
}
