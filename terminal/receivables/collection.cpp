/*
 * Collects payments against one open receivable line: the payment pad gathers grid rows, and this
 * code stores them in S_CREDIT and starts the receipt. setup() loads the line and takes a
 * fingerprint of its stored state. Before a card call, takeHold() claims the receivable and
 * compares that fingerprint; storeLines() repeats the check in the same transaction as its writes.
 * After a commit the rows carry their drawn numbers and the fingerprint is renewed, so the next
 * store compares against this window's own result. afterStore() then asks for the receipt and
 * either completes the collection or leaves the pad ready for another payment.
 */
#include "collection.h"

#include "checkout.h"
#include "database.h"
#include "login.h"
#include "saleentry.h"
#include "terminalclock.h"
#include "vankcp.h"

// The collection keeps each line's CREDITSEQ where the pad keeps a stored line's number.

namespace {

// Table name handed to the journal entry and to gfStoreCancelLine. The SQL statements below spell
// the name out themselves, so a change of table has to reach both.
const QString kCredit = QStringLiteral("S_CREDIT");

const QString kOwedFromList = QStringLiteral("미수금금액");
const QString kOwedFromSale = QStringLiteral("받을금액");

const QString kChangedElsewhere =
    QStringLiteral("이 미수금은 그 사이에 다른 단말기에서 입금, 취소 또는 정리되어 처리하지 않았습니다."
                   "\r\n창을 닫고 미수금 내역을 다시 읽습니다.");

// The last message promises that a line whose store failed stays in the grid and is tried again.
// writeLinesInUnit() keeps that promise by picking up each row whose paySeq is still 0.
PadWords collectionWords(CollectionOrigin origin)
{
    return {origin == CollectionOrigin::ReceivableList ? QStringLiteral("frmSale50") : QStringLiteral("frmSale51"),
            QStringLiteral("카드사가 승인하였으나 응답을 읽을 수 없어 입금 내역에 넣지 못했습니다."),
            QStringLiteral("승인된 입금을 저장하지 못했습니다. 입금 내역에 남아 있으며 다음 저장 때 다시 저장합니다."),
            tenderName(Tender::Receivable)};
}

}  // namespace

// The words are chosen from the parameter because the base class is built before m_origin has its
// value.
Collection::Collection(TerminalSession& session, CollectionOrigin origin)
    : PaymentPad(session, collectionWords(origin))
    , m_origin(origin)
{
}

// Starts the window on a new receivable. If the fingerprint read fails, m_read stays empty and
// guard() answers Changed from then on, so nothing can be collected until setup() runs again with
// a good read.
void Collection::setup(const ReceivableToCollect& line)
{
    resetPad();
    m_line = line;
    m_closed = m_refreshList = m_resetSale = false;
    // The list stores the journal's leftovers when it opens; the sale screen's road has no list.
    if (m_origin == CollectionOrigin::SaleScreen)
        gfStorePaymentJournal();
    // Read after the journal's leftovers went in: what this window collects is checked against it.
    m_read = readFingerprint();
    // Clears the flag alone. A hold taken for an earlier line is given up by releaseHold(), which
    // needs both the flag and the old m_line, so it has to run before setup().
    m_holding = false;
    sPayBalanceView();
    m_loaded = true;
}

// Sums up the receivable's S_CREDIT lines and whether its S_ADJUST line is open, in one statement.
// The key parameters are passed twice because the condition appears twice, first in the subquery
// and then in the outer query. Aggregates without grouping give one row even when no line exists
// (0 lines, greatest 0, amount 0), so any other row count is treated as a failed read.
std::optional<Collection::Fingerprint> Collection::readFingerprint() const
{
    const OrderKey key = orderKey();
    const SqlParams receivable{key.company, key.storeCd, key.ordDt, key.ordSeq, m_line.paySeq};
    const QString where = QStringLiteral(" WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ? AND PAYSEQ = ?");
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral("SELECT COUNT(*) AS LINES, COALESCE(MAX(CREDITSEQ), 0) AS GREATEST, COALESCE(SUM(APPAMT), 0) AS AMOUNT,"
                       " COALESCE(SUM(CASE WHEN TRIM(COALESCE(CANCELGB, '')) <> '' THEN 1 ELSE 0 END), 0) AS CANCELLED,"
                       " (SELECT COUNT(*) FROM S_ADJUST")
            + where
            + QStringLiteral(" AND COALESCE(FINISHYN, '') <> 'Y' AND TRIM(COALESCE(CANCELGB, '')) = '') AS OPENLINE FROM S_CREDIT") + where,
        receivable + receivable);
    if (!rs || rs->rowCount() != 1)
        return std::nullopt;
    Fingerprint f;
    f.lines = rs->number(0, QStringLiteral("LINES"));
    f.greatestSeq = rs->number(0, QStringLiteral("GREATEST"));
    f.amount = rs->number(0, QStringLiteral("AMOUNT"));
    f.cancelled = rs->number(0, QStringLiteral("CANCELLED"));
    f.open = rs->number(0, QStringLiteral("OPENLINE")) > 0;
    return f;
}

// Must run inside an open transaction, and its caller decides between commit and rollback. An
// unchanged fingerprint is not enough: the receivable must also still be open.
Collection::Guard Collection::guard(QString* holder) const
{
    // The hold first: once it is taken, no other terminal writes the receivable's lines, so what
    // is read next stays as read until this unit ends.
    const HoldResult hold = ::takeHold(holdSubject(), session().terminalId);
    if (hold.state == HoldState::Failed)
        return Guard::Failed;
    if (hold.state == HoldState::HeldElsewhere) {
        *holder = hold.holder;
        return Guard::HeldElsewhere;
    }
    const std::optional<Fingerprint> now = readFingerprint();
    if (!now)
        return Guard::Failed;
    return m_read && *now == *m_read && now->open ? Guard::Passed : Guard::Changed;
}

// Turns a guard result into the pad's step. Both refusals the clerk is told about also set
// m_refreshList; a failure returns StoreFailed without a message from here.
Collection::Step Collection::refused(Guard guard, const QString& holder)
{
    switch (guard) {
    case Guard::Passed:
        return Step::None;
    case Guard::Failed:
        return Step::StoreFailed;
    case Guard::HeldElsewhere:
        tell(heldElsewhereOutcome(holdSubject(), holder));
        m_refreshList = true;
        return Step::HeldElsewhere;
    case Guard::Changed:
        tell(Outcome::refused(kChangedElsewhere));
        m_refreshList = true;
        return Step::Reload;
    }
    return Step::StoreFailed;
}

// Commits the hold by itself, so it stands while the card call runs. A refused guard is rolled
// back, which also undoes a hold taken just before the fingerprint was found changed. refused()
// waits until the block has ended, so no transaction is open while the clerk reads the message.
Collection::Step Collection::takeHold()
{
    QString holder;
    Guard passed = Guard::Failed;
    {
        DbTransaction tx;
        if (!tx.ok())
            return Step::StoreFailed;
        passed = guard(&holder);
        if (passed != Guard::Passed)
            tx.rollback();
        else if (!tx.commit())
            passed = Guard::Failed;
    }
    if (passed != Guard::Passed)
        return refused(passed, holder);
    m_holding = true;
    return Step::None;
}

void Collection::renewHold() const
{
    if (m_holding)
        ::renewHold(holdSubject(), session().terminalId);
}

// Does nothing when this window holds nothing, so calling it twice is harmless.
void Collection::releaseHold()
{
    if (m_holding)
        ::releaseHold(holdSubject(), session().terminalId, true);
    m_holding = false;
}

// Rows 1 to 4 give the same value in both columns. Row 5 differs: column 1 is the caption, which
// depends on the origin, and column 2 the amount owed. Positions outside the summary give an empty
// text.
QString Collection::summaryText(int row, int column) const
{
    if (column < 1 || column > 2)
        return {};
    switch (row) {
    case 1:
        return m_line.billNo;
    case 2:
        return m_line.schoolName;
    case 3:
        return m_line.custName;
    case 4:
        return m_line.custTel;
    case 5:
        if (column == 2)
            return amountText(m_line.owed);
        return fromList() ? kOwedFromList : kOwedFromSale;
    default:
        return {};
    }
}

QList<CollectionLine> Collection::lines() const
{
    QList<CollectionLine> out;
    for (const PaymentRow& r : m_rows)
        out << CollectionLine{r, r.paySeq};
    return out;
}

QList<SlipPayment> Collection::payments() const
{
    QList<SlipPayment> out;
    for (const PaymentRow& r : m_rows) {
        out << SlipPayment{r.text(paycol::PayName), r.text(paycol::PayType), r.text(paycol::PayInfoNo), r.text(paycol::AppNo),
                           r.text(paycol::AppGita), amountValue(r.text(paycol::AppAmt))};
    }
    return out;
}

// Maps a button's position, counted from 0, to its key. Positions 5 and 6 do nothing, like any
// index outside the table, so the order of the entries must follow the order of the buttons.
PadKey Collection::keyOf(int index) const
{
    static const PadKey keys[] = {PadKey::Receivable, PadKey::Card,    PadKey::Cash,       PadKey::Transfer,  PadKey::Exit,
                                  PadKey::Nothing,    PadKey::Nothing, PadKey::CancelLine, PadKey::Instalment};
    return index >= 0 && index < int(std::size(keys)) ? keys[index] : PadKey::Nothing;
}

QString Collection::stamp() const
{
    return terminalclock::now().toString(QStringLiteral("yyMMddHHmmss"));
}

QString Collection::recordKey() const
{
    const OrderKey key = orderKey();
    return QStringLiteral("%1/%2/%3/%4/%5").arg(key.company, key.storeCd, key.ordDt, key.ordSeq).arg(m_line.paySeq);
}

OrderKey Collection::orderKey() const
{
    return {gsCompany, session().store.storeCd, m_line.ordDt, m_line.ordSeq};
}

// A cancel beeps only when opened from the list; a payment beeps only for a transfer, whichever
// the origin.
bool Collection::beepsAfterService(Tender tender, bool cancel) const
{
    return cancel ? fromList() : tender == Tender::Transfer;
}

// cancelledRow counts from 1, so row 3 is m_rows.at(2). If the cancelled line is not stored yet,
// its paySeq, and so the number recorded here, is 0.
void Collection::describeEntry(PaymentJournalEntry& entry, const VanResult& result) const
{
    entry.table = kCredit;
    entry.cancelledPaySeq = m_line.paySeq;
    if (result.cancel && result.cancelledRow >= 1 && result.cancelledRow <= m_rows.size())
        entry.cancelledCreditSeq = m_rows.at(result.cancelledRow - 1).paySeq;
}

// Without completion the window stays open for a further payment, so the cash kind and identity of
// the last one are cleared and cannot carry over.
Collection::Step Collection::afterStore()
{
    if (balance() != 0)
        setKeyIn(balanceText());
    m_focusKey = m_loaded && m_frame5;
    // The receipt's ending: the list is read again, or the sale screen starts over.
    session().order.saleBusy = m_origin == CollectionOrigin::SaleScreen;
    CreditCompletion how = CreditCompletion::NotComplete;
    tell(gsCreditCompletePrint(session(), *this, &how));
    if (how == CreditCompletion::Completed) {
        gsCreditCompleted(session(), *this);
        return Step::Completed;
    }
    m_cashKindShown = -1;
    m_approval.cashKind.clear();
    m_approval.identity.clear();
    return Step::None;
}

// The approvals are settled after every attempt, and only Stored counts as success; a refusal by
// the guard settles them as not stored.
Collection::Step Collection::storeLines()
{
    const Step stored = writeLines();
    settleApprovals(stored == Step::Stored);
    return stored;
}

// The drawn numbers stay in a separate list until the commit succeeds. Written into m_rows
// earlier, they would make rows of a failed store look stored, and the next attempt would skip
// them.
Collection::Step Collection::writeLines()
{
    std::optional<Fingerprint> written;
    QList<int> drawn(m_rows.size(), 0);
    {
        DbTransaction tx;
        if (!tx.ok())
            return Step::None;
        // Under the hold and only over the receivable as this window read it: a line counts only
        // once it is stored, and never beside another terminal's collection of the same receivable.
        QString holder;
        if (const Guard passed = guard(&holder); passed != Guard::Passed) {
            tx.rollback();
            return passed == Guard::Failed ? Step::None : refused(passed, holder);
        }
        if (!writeLinesInUnit(drawn))
            return Step::None;
        // Read inside the transaction so that it includes the lines just written. Without it the
        // next guard would take this window's own lines for another terminal's, so a failed read
        // gives up the store.
        written = readFingerprint();
        if (!written || !tx.commit())
            return Step::None;
    }
    for (int i = 0; i < m_rows.size(); ++i) {
        if (drawn.at(i) > 0)
            m_rows[i].paySeq = drawn.at(i);
    }
    m_removed.clear();
    m_read = written;
    // The guard took the hold in this same unit, so a store with no takeHold() before it also
    // leaves the window holding the receivable.
    m_holding = true;
    return Step::Stored;
}

// Dereferences m_read and therefore relies on guard() having passed. On false, the caller leaves
// without committing.
bool Collection::writeLinesInUnit(QList<int>& drawn)
{
    const OrderKey key = orderKey();
    const SqlParams receivable{key.company, key.storeCd, key.ordDt, key.ordSeq, m_line.paySeq};
    const QString where = QStringLiteral(" WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ? AND PAYSEQ = ?");

    // The receivable's deferrals no grid line holds go (those of an earlier opening, as the
    // collection has always done), and so do the stored lines taken out of the grid: only lines
    // this window read or wrote itself, which the guard has just found unchanged.
    QList<int> held;
    for (const PaymentRow& l : m_rows) {
        if (l.paySeq > 0)
            held << l.paySeq;
    }
    SqlParams params = receivable;
    params << m_read->greatestSeq;
    QString sql = QStringLiteral("DELETE FROM S_CREDIT") + where
                  + QStringLiteral(" AND COALESCE(FINISHYN, '') <> 'Y' AND CREDITSEQ <= ?");
    if (!held.isEmpty()) {
        sql += QStringLiteral(" AND CREDITSEQ NOT IN (") + db::placeholders(int(held.size())) + QLatin1Char(')');
        for (int seq : held)
            params << seq;
    }
    if (!db::execute(sql, params))
        return false;
    // This delete has no FINISHYN condition, so a line taken out of the grid goes even when it is
    // finished.
    if (!m_removed.isEmpty()) {
        SqlParams removed = receivable;
        for (int seq : m_removed)
            removed << seq;
        if (!db::execute(QStringLiteral("DELETE FROM S_CREDIT") + where + QStringLiteral(" AND CREDITSEQ IN (")
                             + db::placeholders(int(m_removed.size())) + QLatin1Char(')'),
                         removed))
            return false;
    }

    // Each line not stored yet, in grid order; a cancel line also marks the line it reverses.
    for (int i = 0; i < m_rows.size(); ++i) {
        const PaymentRow& row = m_rows.at(i);
        if (row.paySeq > 0)
            continue;
        // A cancel line names its source by approval number. If row 0 has AppNo 123 and row 1 is a
        // cancel with AppSorNo 123, reversed becomes 0. Only earlier rows are searched, so the
        // source already has a number; a cancel with no match is appended like an ordinary line.
        int reversed = -1;
        const QString sourceNo = row.text(paycol::AppSorNo).trimmed();
        if (row.text(paycol::PayName).contains(cancelSuffix()) && !sourceNo.isEmpty()) {
            for (int j = 0; j < i; ++j) {
                const PaymentRow& r = m_rows.at(j);
                if (r.text(paycol::AppNo).trimmed() == sourceNo && !r.text(paycol::PayName).contains(cancelSuffix())) {
                    reversed = j;
                    break;
                }
            }
        }
        if (reversed < 0) {
            const std::optional<int> seq = gfAppendCollectionLine(key, m_line.paySeq, row);
            if (!seq)
                return false;
            drawn[i] = *seq;
            continue;
        }
        const PaymentRow& target = m_rows.at(reversed);
        const int targetSeq = target.paySeq > 0 ? target.paySeq : drawn.at(reversed);
        int seq = 0;
        const CancelStore stored =
            gfStoreCancelLine(key, row, {kCredit, m_line.paySeq, targetSeq},
                              {target.text(paycol::CancelGb), target.text(paycol::AppSorDt), target.text(paycol::CancelDt)}, true, &seq);
        if (stored == CancelStore::AlreadyStored) {
            // The journal got it there first: the line is the one stored under its approval number.
            SqlParams p = receivable;
            p << row.text(paycol::PayName) << row.text(paycol::AppNo).trimmed();
            const std::optional<qint64> found = db::scalar<qint64>(
                QStringLiteral("SELECT MAX(CREDITSEQ) FROM S_CREDIT") + where + QStringLiteral(" AND PAYNAME = ? AND APPNO = ?"), p);
            if (!found)
                return false;
            seq = int(*found);
        } else if (stored != CancelStore::Stored) {
            return false;
        }
        drawn[i] = seq;
    }
    return true;
}

Collection::Step Collection::closeStep()
{
    // The sale screen's reset after the window does nothing while the flag is set.
    if (m_origin == CollectionOrigin::SaleScreen)
        session().order.saleBusy = false;
    return Step::Close;
}
