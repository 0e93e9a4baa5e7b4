#include "collection.h"

#include "checkout.h"
#include "database.h"
#include "login.h"
#include "saleentry.h"
#include "terminalclock.h"
#include "vankcp.h"

// The collection keeps each line's CREDITSEQ where the pad keeps a stored line's number.

namespace {

const QString kCredit = QStringLiteral("S_CREDIT");

const QString kOwedFromList = QStringLiteral("미수금금액");
const QString kOwedFromSale = QStringLiteral("받을금액");

PadWords collectionWords(CollectionOrigin origin)
{
    return {origin == CollectionOrigin::ReceivableList ? QStringLiteral("frmSale50") : QStringLiteral("frmSale51"),
            QStringLiteral("카드사가 승인하였으나 응답을 읽을 수 없어 입금 내역에 넣지 못했습니다."),
            QStringLiteral("승인된 입금을 저장하지 못했습니다. 입금 내역에 남아 있으며 다음 저장 때 다시 저장합니다."),
            tenderName(Tender::Receivable)};
}

}  // namespace

Collection::Collection(TerminalSession& session, CollectionOrigin origin)
    : PaymentPad(session, collectionWords(origin))
    , m_origin(origin)
{
}

void Collection::setup(const ReceivableToCollect& line)
{
    resetPad();
    m_line = line;
    m_closed = m_refreshList = m_resetSale = false;
    // The list stores the journal's leftovers when it opens; the sale screen's road has no list.
    if (m_origin == CollectionOrigin::SaleScreen)
        gfStorePaymentJournal();
    sPayBalanceView();
    m_loaded = true;
}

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

bool Collection::beepsAfterService(Tender tender, bool cancel) const
{
    return cancel ? fromList() : tender == Tender::Transfer;
}

void Collection::describeEntry(PaymentJournalEntry& entry, const VanResult& result) const
{
    entry.table = kCredit;
    entry.cancelledPaySeq = m_line.paySeq;
    if (result.cancel && result.cancelledRow >= 1 && result.cancelledRow <= m_rows.size())
        entry.cancelledCreditSeq = m_rows.at(result.cancelledRow - 1).paySeq;
}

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

Collection::Step Collection::storeLines()
{
    const bool stored = writeLines();
    settleApprovals(stored);
    return stored ? Step::Stored : Step::None;
}

bool Collection::writeLines()
{
    const OrderKey key = orderKey();
    const SqlParams receivable{key.company, key.storeCd, key.ordDt, key.ordSeq, m_line.paySeq};
    const QString where = QStringLiteral(" WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ? AND PAYSEQ = ?");
    DbTransaction tx;
    if (!tx.ok())
        return false;

    // The receivable's deferrals no grid line holds go (those of an earlier opening, as the
    // collection has always done), and so do the stored lines taken out of the grid.
    QList<int> held;
    for (const PaymentRow& l : m_rows) {
        if (l.paySeq > 0)
            held << l.paySeq;
    }
    SqlParams params = receivable;
    QString sql = QStringLiteral("DELETE FROM S_CREDIT") + where + QStringLiteral(" AND COALESCE(FINISHYN, '') <> 'Y'");
    if (!held.isEmpty()) {
        sql += QStringLiteral(" AND CREDITSEQ NOT IN (") + db::placeholders(int(held.size())) + QLatin1Char(')');
        for (int seq : held)
            params << seq;
    }
    if (!db::execute(sql, params))
        return false;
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
    QList<int> drawn(m_rows.size(), 0);
    for (int i = 0; i < m_rows.size(); ++i) {
        const PaymentRow& row = m_rows.at(i);
        if (row.paySeq > 0)
            continue;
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
    if (!tx.commit())
        return false;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (drawn.at(i) > 0)
            m_rows[i].paySeq = drawn.at(i);
    }
    m_removed.clear();
    return true;
}

Collection::Step Collection::closeStep()
{
    // The sale screen's reset after the window does nothing while the flag is set.
    if (m_origin == CollectionOrigin::SaleScreen)
        session().order.saleBusy = false;
    return Step::Close;
}
