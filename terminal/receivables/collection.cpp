#include "collection.h"

#include "checkout.h"
#include "database.h"
#include "login.h"
#include "paymentjournal.h"
#include "saleentry.h"
#include "terminalclock.h"
#include "vankcp.h"

#include <algorithm>

namespace {

const QString kVanKcp = QStringLiteral("10008");
const QString kReceivable = QStringLiteral("미수금");
const QString kCard = QStringLiteral("카드");
const QString kCash = QStringLiteral("현금");
const QString kTransfer = QStringLiteral("계좌");
const QString kNotIssued = QStringLiteral("미발행");
const QString kCancelSuffix = QStringLiteral("취소");
const QString kCredit = QStringLiteral("S_CREDIT");

const QString kOwedFromList = QStringLiteral("미수금금액");
const QString kOwedFromSale = QStringLiteral("받을금액");
const QString kUnstoredApproval =
    QStringLiteral("승인된 입금을 저장하지 못했습니다. 입금 내역에 남아 있으며 다음 저장 때 다시 저장합니다.");
const QString kUnreadableApproval =
    QStringLiteral("카드사가 승인하였으나 응답을 읽을 수 없어 입금 내역에 넣지 못했습니다.");

}  // namespace

Collection::Collection(TerminalSession& session, CollectionOrigin origin)
    : m_session(session)
    , m_origin(origin)
{
}

void Collection::setup(const ReceivableToCollect& line)
{
    m_loaded = false;
    m_line = line;
    m_lines.clear();
    m_removed.clear();
    m_pending.clear();
    for (QString& v : m_cardAgree)
        v.clear();
    m_keyIn.clear();
    m_instalmentCaption = Checkout::kInstalmentCaptions.at(0);
    m_instalmentTag.clear();
    m_cashKindShown = -1;
    m_selectedRow = 0;
    m_frame5 = true;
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
        return m_origin == CollectionOrigin::ReceivableList ? kOwedFromList : kOwedFromSale;
    default:
        return {};
    }
}

QList<PaymentRow> Collection::rows() const
{
    QList<PaymentRow> out;
    for (const CollectionLine& l : m_lines)
        out << l.row;
    return out;
}

QList<SlipPayment> Collection::payments() const
{
    QList<SlipPayment> out;
    for (const CollectionLine& l : m_lines) {
        const PaymentRow& r = l.row;
        out << SlipPayment{r.text(paycol::PayName), r.text(paycol::PayType), r.text(paycol::PayInfoNo), r.text(paycol::AppNo),
                           r.text(paycol::AppGita), amountValue(r.text(paycol::AppAmt))};
    }
    return out;
}

int Collection::cashKind() const
{
    if (m_cardAgree[7] == QLatin1String("0"))
        return 0;
    if (m_cardAgree[7] == QLatin1String("1"))
        return 1;
    return -1;
}

QString Collection::cashNoCaption() const
{
    return cashKind() == 1 ? QStringLiteral("사업자번호") : QStringLiteral("전화번호");
}

void Collection::setKeyIn(const QString& text)
{
    m_keyIn = text;
    sPayBalanceView();
}

void Collection::sPayBalanceView()
{
    const PadFigures f = gfPadFigures(rows(), m_line.owed, m_keyIn);
    m_keyIn = f.keyIn;
    m_balance = f.balance;
    m_change = f.change;
    m_focusKey = m_loaded && m_frame5;
}

void Collection::chooseInstalment(int index)
{
    const std::optional<InstalmentChoice> choice = gfInstalmentChoice(index);
    if (!choice)
        return;
    m_instalmentCaption = choice->caption;
    m_instalmentTag = choice->tag;
    m_frame5 = true;
}

void Collection::chooseCashKind(int index, bool fromGrid)
{
    if (index != 0 && index != 1)
        return;
    m_cardAgree[7] = QString::number(index);
    m_cardAgree[8].clear();
    m_frame5 = false;
    // From the sale screen a click on a payment line reopens the number entry without changing
    // which kind button shows as chosen.
    if (!fromGrid || m_origin == CollectionOrigin::ReceivableList)
        m_cashKindShown = index;
}

void Collection::cashNoEntered(const QString& text)
{
    m_frame5 = true;
    // An identity that cannot be one is not kept: the tender then says 8052 and sends nothing.
    m_cardAgree[8] = gfCashReceiptIdentity(m_cardAgree[7], text).value_or(QString());
}

bool Collection::paymentRowClicked(int row)
{
    m_selectedRow = row >= 1 && row <= m_lines.size() ? row : 0;
    if (!m_selectedRow)
        return false;
    const int kind = gfCashKindOfLine(m_lines.at(row - 1).row);
    if (kind < 0)
        return false;
    chooseCashKind(kind, true);
    return true;
}

QString Collection::cardAgree(int index) const
{
    return index >= 0 && index < int(m_cardAgree.size()) ? m_cardAgree.at(size_t(index)) : QString();
}

void Collection::setPaymentRowCount(int rows)
{
    while (m_lines.size() < rows)
        m_lines << CollectionLine();
    while (m_lines.size() > rows && rows >= 0)
        m_lines.removeLast();
}

QString Collection::paymentText(int row, int column) const
{
    return row >= 1 && row <= m_lines.size() ? m_lines.at(row - 1).row.text(column) : QString();
}

void Collection::setPaymentText(int row, int column, const QString& text)
{
    if (row >= 1 && row <= m_lines.size())
        m_lines[row - 1].row.setText(column, text);
}

void Collection::beep()
{
    if (onBeep)
        onBeep();
}

QString Collection::stamp() const
{
    return terminalclock::now().toString(QStringLiteral("yyMMddHHmmss"));
}

QString Collection::formName() const
{
    return m_origin == CollectionOrigin::ReceivableList ? QStringLiteral("frmSale50") : QStringLiteral("frmSale51");
}

QString Collection::receivableText() const
{
    const OrderKey key = orderKey();
    return QStringLiteral("%1/%2/%3/%4/%5").arg(key.company, key.storeCd, key.ordDt, key.ordSeq).arg(m_line.paySeq);
}

OrderKey Collection::orderKey() const
{
    return {gsCompany, m_session.store.storeCd, m_line.ordDt, m_line.ordSeq};
}

bool Collection::vanOn() const
{
    return m_cardAgree[2] == kVanKcp;
}

void Collection::tell(const Outcome& outcome)
{
    if (outcome.message != 0 || !outcome.text.isEmpty())
        m_told << outcome;
}

Outcome Collection::tender(int index)
{
    m_told.clear();
    m_notices.clear();
    m_next = tenderStep(index);
    if (m_told.isEmpty())
        return Outcome::done();
    const Outcome last = m_told.takeLast();
    m_notices = std::exchange(m_told, {});
    return last;
}

Outcome Collection::exit()
{
    m_told.clear();
    m_notices.clear();
    m_next = exitStep();
    if (m_told.isEmpty())
        return Outcome::done();
    const Outcome last = m_told.takeLast();
    m_notices = std::exchange(m_told, {});
    return last;
}

Collection::Step Collection::tenderStep(int index)
{
    m_focusKey = false;
    for (int i = 0; i <= 6; ++i)
        m_cardAgree[size_t(i)].clear();
    if (index >= 0 && index <= 3) {
        if (const std::optional<QString> refused = gfTenderRefusal(m_keyIn, m_line.owed)) {
            tell(Outcome::refused(*refused));
            m_focusKey = true;
            return Step::None;
        }
    }
    const qint64 keyed = amountValue(m_keyIn);
    if (keyed >= 1) {
        m_cardAgree[1] = gfNineDigits(keyed);
    } else if (index != 7 && !(index == 2 && m_cardAgree[7] == QLatin1String("2"))) {
        tell(Outcome::refused(8055));
        // From the list the balance is proposed again; from the sale screen the box stays.
        if (m_origin == CollectionOrigin::ReceivableList)
            setKeyIn(m_balance);
        m_focusKey = true;
        return Step::None;
    }
    gfSetVanFields(m_cardAgree, m_instalmentTag, m_session.store);
    m_stamp = stamp();

    switch (index) {
    case 0:
        return tenderReceivable();
    case 1:
        return tenderCard();
    case 2:
        return tenderCash(kCash);
    case 3:
        return tenderCash(kTransfer);
    case 4:
        return exitStep();
    case 7:
        return cancelLine();
    case 8:
        m_frame5 = false;
        return Step::Instalment;
    default:
        return Step::None;
    }
}

Collection::Step Collection::tenderReceivable()
{
    if (amountValue(m_change) > 0) {
        tell(Outcome::refused(8050));
        m_focusKey = true;
        return Step::None;
    }
    appendDirectLine(kReceivable, amountValue(m_keyIn));
    beep();
    return storeAndComplete();
}

Collection::Step Collection::tenderCard()
{
    if (amountValue(m_change) > 0) {
        tell(Outcome::refused(8050));
        m_focusKey = true;
        return Step::None;
    }
    if (vanOn())
        approveThroughVan(VanCall::CardAgree, 0);
    return storeAndComplete();
}

Collection::Step Collection::tenderCash(const QString& payName)
{
    m_cashPayName = payName;
    if (payName == kTransfer && amountValue(m_change) > 0) {
        tell(Outcome::refused(8050));
        m_focusKey = true;
        return Step::None;
    }
    if (m_cashKindShown < 0)
        m_cardAgree[7] = QStringLiteral("2");
    const QString kind = m_cardAgree[7];
    const bool receipt = kind == QLatin1String("0") || kind == QLatin1String("1");
    if (receipt && m_cardAgree[8].isEmpty()) {
        tell(Outcome::refused(8052));
        return Step::None;
    }
    if (payName == kCash) {
        // Cash may exceed the balance: the line keeps what was handed over and applies the rest.
        const qint64 applied = amountValue(m_keyIn) - amountValue(m_change);
        if (applied < 1) {
            tell(Outcome::refused(8054));
            return Step::None;
        }
        m_cardAgree[1] = gfNineDigits(applied);
    }
    if (receipt) {
        if (vanOn())
            approveThroughVan(VanCall::CashAgree, 0);
        if (payName == kTransfer)
            beep();
    } else {
        appendDirectLine(payName, amountValue(m_keyIn));
        beep();
    }
    return storeAndComplete();
}

void Collection::appendDirectLine(const QString& payName, qint64 keyed)
{
    const QString kind = m_cardAgree[7];
    CollectionLine line;
    PaymentRow& row = line.row;
    row.setText(paycol::PayName, payName);
    row.setText(paycol::PayAmt, amountText(keyed));
    if (payName != kReceivable) {
        row.setText(paycol::PayType, gfCashKindName(kind));
        row.setText(paycol::AppGita, kind);
    }
    row.setText(paycol::AppAmt, amountText(payName == kReceivable ? keyed : amountValue(m_cardAgree[1])));
    row.setText(paycol::FinishYn, payName == kReceivable ? QStringLiteral("N") : QStringLiteral("Y"));
    row.setText(paycol::AppDtTm, m_stamp);
    m_lines << line;
}

Collection::Step Collection::cancelLine()
{
    const int row = m_selectedRow;
    const QString name = row >= 1 && row <= m_lines.size() ? m_lines.at(row - 1).row.text(paycol::PayName).trimmed() : QString();
    const bool known = name == kCard || name == kCash || name == kTransfer || name == kReceivable;
    // A line reversed already is not sent back a second time.
    if (!known || m_lines.at(row - 1).row.text(paycol::CancelGb) == QLatin1String("Y")) {
        tell(Outcome::refused(8058));
        return storeAndComplete();
    }
    const bool fromList = m_origin == CollectionOrigin::ReceivableList;
    auto removeRow = [&] {
        const CollectionLine removed = m_lines.takeAt(row - 1);
        if (removed.creditSeq > 0)
            m_removed << removed.creditSeq;
        m_selectedRow = 0;
    };
    if (name == kCard) {
        if (vanOn())
            approveThroughVan(VanCall::CardCancel, row);
        m_keyIn = QStringLiteral("0");
        if (fromList)
            beep();
    } else if (name == kReceivable) {
        removeRow();
        m_keyIn = QStringLiteral("0");
        beep();
    } else {
        m_cashPayName = name;
        if (m_lines.at(row - 1).row.text(paycol::PayType) == kNotIssued) {
            // Nothing was sent for it: the line goes from the grid and, at the store, from the table.
            removeRow();
            m_keyIn = QStringLiteral("0");
            beep();
        } else {
            if (m_cardAgree[8].isEmpty()) {
                tell(Outcome::refused(8052));
                return Step::None;
            }
            if (vanOn())
                approveThroughVan(VanCall::CashCancel, row);
            m_keyIn = QStringLiteral("0");
            if (fromList)
                beep();
        }
    }
    return storeAndComplete();
}

void Collection::approveThroughVan(VanCall call, int row)
{
    VanResult result;
    switch (call) {
    case VanCall::CardAgree:
        result = CardAgreeKcp(*this);
        break;
    case VanCall::CardCancel:
        result = CardCancelKcp(*this, row);
        break;
    case VanCall::CashAgree:
        result = CashAgreeKcp(*this);
        break;
    case VanCall::CashCancel:
        result = CashCanceKcp(*this, row);
        break;
    }
    if (!result.serviceAccepted) {
        tell(result.notice);
        return;
    }
    if (result.outcome != VanOutcome::Approved) {
        // The money moved but the answer could not be read: no line can be written, so the clerk
        // gets what the card company will show, and the error log the receivable it belongs to.
        reportApproval(kUnreadableApproval, result.appNo, result.amount, result.maskedCard);
        return;
    }
    const OrderKey key = orderKey();
    PaymentJournalEntry entry = journalEntry(result, key.company, key.storeCd, key.ordDt, key.ordSeq);
    entry.table = kCredit;
    entry.cancelledPaySeq = m_line.paySeq;
    if (result.cancel && result.cancelledRow >= 1 && result.cancelledRow <= m_lines.size())
        entry.cancelledCreditSeq = m_lines.at(result.cancelledRow - 1).creditSeq;
    PaymentJournal journal;
    if (!journal.append(entry)) {
        // The line is in the grid and goes to the table with this step's store; only the safety
        // copy is missing, which the error log records.
        db::writeErrorRow(QString(), formName() + QStringLiteral(" : PaymentJournal"), journal.errorString(), receivableText());
    }
    m_pending << PendingApproval{entry.id, result.appNo, result.amount, result.maskedCard};
}

void Collection::reportApproval(const QString& what, const QString& appNo, const QString& amount, const QString& maskedCard)
{
    // What the card company's slip shows goes to the clerk, and the receivable to the error row.
    const QString details = gfApprovalDetails(appNo, amount, maskedCard);
    tell(Outcome::refused(what + QStringLiteral("\r\n") + details));
    db::writeErrorRow(QString(), formName() + QStringLiteral(" : cmdPOSRun"), what, details + QStringLiteral(", 미수금 ") + receivableText());
}

Collection::Step Collection::storeAndComplete()
{
    setKeyIn(QStringLiteral("0"));
    if (!store())
        return Step::None;
    if (m_balance != QLatin1String("0"))
        setKeyIn(m_balance);
    m_focusKey = m_loaded && m_frame5;
    // The receipt's ending: the list is read again, or the sale screen starts over.
    m_session.order.saleBusy = m_origin == CollectionOrigin::SaleScreen;
    CreditCompletion how = CreditCompletion::NotComplete;
    tell(gsCreditCompletePrint(m_session, *this, &how));
    if (how == CreditCompletion::Completed) {
        gsCreditCompleted(m_session, *this);
        return Step::Completed;
    }
    m_cashKindShown = -1;
    m_cardAgree[7].clear();
    m_cardAgree[8].clear();
    return Step::None;
}

bool Collection::store()
{
    if (!storeLines()) {
        for (const PendingApproval& p : m_pending)
            reportApproval(kUnstoredApproval, p.appNo, p.amount, p.maskedCard);
        return false;
    }
    if (!m_pending.isEmpty()) {
        PaymentJournal journal;
        for (const PendingApproval& p : m_pending) {
            if (!p.journalId.isEmpty())
                journal.markStored(p.journalId);
        }
        m_pending.clear();
    }
    return true;
}

bool Collection::storeLines()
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
    for (const CollectionLine& l : m_lines) {
        if (l.creditSeq > 0)
            held << l.creditSeq;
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
    QList<int> drawn(m_lines.size(), 0);
    for (int i = 0; i < m_lines.size(); ++i) {
        const CollectionLine& line = m_lines.at(i);
        if (line.creditSeq > 0)
            continue;
        const PaymentRow& row = line.row;
        int reversed = -1;
        const QString sourceNo = row.text(paycol::AppSorNo).trimmed();
        if (row.text(paycol::PayName).contains(kCancelSuffix) && !sourceNo.isEmpty()) {
            for (int j = 0; j < i; ++j) {
                const PaymentRow& r = m_lines.at(j).row;
                if (r.text(paycol::AppNo).trimmed() == sourceNo && !r.text(paycol::PayName).contains(kCancelSuffix)) {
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
        const PaymentRow& target = m_lines.at(reversed).row;
        const int targetSeq = m_lines.at(reversed).creditSeq > 0 ? m_lines.at(reversed).creditSeq : drawn.at(reversed);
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
    for (int i = 0; i < m_lines.size(); ++i) {
        if (drawn.at(i) > 0)
            m_lines[i].creditSeq = drawn.at(i);
    }
    m_removed.clear();
    return true;
}

Collection::Step Collection::exitStep()
{
    // What the grid holds is in the table before the window may go; it stays open while the
    // store fails. A window left without a new line writes nothing.
    const bool unstored = !m_removed.isEmpty()
        || std::any_of(m_lines.cbegin(), m_lines.cend(), [](const CollectionLine& l) { return l.creditSeq == 0; });
    if (unstored && !store())
        return Step::None;
    const qint64 applied = gfAppliedTotal(rows());
    if (applied != 0 && applied < m_line.owed) {
        tell(Outcome::refused(8053));
        return Step::None;
    }
    // The sale screen's reset after the window does nothing while the flag is set.
    if (m_origin == CollectionOrigin::SaleScreen)
        m_session.order.saleBusy = false;
    return Step::Close;
}
