#include "checkout.h"

#include "billnumbers.h"
#include "keypad.h"
#include "paymentjournal.h"
#include "vankcp.h"
#include "database.h"
#include "login.h"
#include "messages.h"
#include "numbers.h"
#include <algorithm>
#include <limits>
#include "saleentry.h"
#include "terminalsession.h"
#include "terminalclock.h"

namespace {

const QString kVanKcp = QStringLiteral("10008");
const QString kReceivable = QStringLiteral("미수금");
const QString kCard = QStringLiteral("카드");
const QString kCash = QStringLiteral("현금");
const QString kTransfer = QStringLiteral("계좌");
const QString kNotIssued = QStringLiteral("미발행");
const QString kHeldAtCheckout = QStringLiteral("결재");
const QString kCompleted = QStringLiteral("완료");
const QString kHoldLabel = QStringLiteral("frmSale10 : sPayHold");

// The card library takes amounts of nine digits.
constexpr qint64 kTenderMax = 999999999;

const QString kTenderTooLarge = QStringLiteral("결제금액은 999,999,999원을 넘을 수 없습니다.");
const QString kNegativeTender = QStringLiteral("결제금액은 0원보다 작을 수 없습니다.");
const QString kOrderGone =
    QStringLiteral("이 주문은 다른 단말기에서 삭제되었습니다. 결제 내역을 확인하십시오.");
const QString kCompletedElsewhere = QStringLiteral(
    "이 주문은 다른 단말기에서 이미 완료되었습니다. 판매 화면을 초기화합니다.");
const QString kApprovalOnCompleted = QStringLiteral(
    "방금 승인된 결제는 완료된 주문에 저장되었습니다. 반품 화면에서 확인하고 취소하십시오.");
const QString kCompletionFailed = QStringLiteral(
    "판매 완료를 저장하지 못했습니다. 아무것도 바뀌지 않았으며 결제 내역은 그대로 남아 있습니다.");

const QString kJournalLabel = QStringLiteral("frmSale10 : PaymentJournal");
const QString kUnreadableApproval =
    QStringLiteral("카드사가 승인하였으나 응답을 읽을 수 없어 결제 내역에 넣지 못했습니다.");
const QString kUnstoredApproval =
    QStringLiteral("승인된 결제를 저장하지 못했습니다. 결제 내역에 남아 있으며 다음 저장 때 다시 저장합니다.");

QString orderText(const OrderKey& key)
{
    return QStringLiteral("%1/%2/%3/%4").arg(key.company, key.storeCd, key.ordDt, key.ordSeq);
}

// A message with what the card company's slip shows, and an error row that adds the order.
void reportApproval(const QString& what, const QString& appNo, const QString& amount, const QString& maskedCard,
                    const OrderKey& key)
{
    const std::optional<qint64> won = parseStrictNumber(amount, 0, std::numeric_limits<qint32>::max());
    const QString details =
        QStringLiteral("승인번호 %1, 금액 %2, 카드 %3").arg(appNo, won ? amountText(*won) : amount, maskedCard);
    gfMessageText(what + QStringLiteral("\r\n") + details);
    db::writeErrorRow(QString(), QStringLiteral("frmSale10 : cmdPOSRun"), what, details + QStringLiteral(", 주문 ") + orderText(key));
}

QString nineDigits(qint64 won)
{
    return QStringLiteral("%1").arg(won, 9, 10, QLatin1Char('0')).right(9);
}

QString cashKindName(const QString& code)
{
    if (code == QLatin1String("0"))
        return QStringLiteral("소득공제");
    if (code == QLatin1String("1"))
        return QStringLiteral("사업증빙");
    if (code == QLatin1String("2"))
        return kNotIssued;
    return {};
}

}  // namespace

const QStringList Checkout::kSummaryCaptions = {QStringLiteral("구매총액"), QStringLiteral("학교이체"),
                                                QStringLiteral("할인금액"), QStringLiteral("할인율 %"),
                                                QStringLiteral("받을금액")};
const QStringList Checkout::kInstalmentCaptions = {
    QStringLiteral("일시불"), QStringLiteral("2"), QStringLiteral("3 개월"), QStringLiteral("4"),
    QStringLiteral("5 개월"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
    QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")};

bool Checkout::setup(const CheckoutOpening& opening)
{
    m_loaded = false;
    m_summary = opening.summary;
    m_balance = m_change = QStringLiteral("0");
    m_repairFee = opening.repairFee.trimmed().isEmpty() ? QStringLiteral("0") : opening.repairFee;
    m_parcelFee = opening.parcelFee.trimmed().isEmpty() ? QStringLiteral("0") : opening.parcelFee;
    m_processingDate = opening.processingDate;
    for (QString& v : m_cardAgree)
        v.clear();
    m_billNo.clear();
    m_rows.clear();

    gfStorePaymentJournal();
    const std::optional<StoredPayments> stored = gfLoadPaymentLines(gfOpenOrderKey(m_session));
    if (!stored)
        return false;
    m_rows = stored->rows;
    m_billNo = stored->billNo;
    sPayBalanceView();
    m_receivable = !m_session.order.custName.trimmed().isEmpty() && !m_session.order.custTel.trimmed().isEmpty();
    m_loaded = true;
    return true;
}

qint64 Checkout::amountDue() const
{
    return amountValue(m_summary.at(4));
}

bool Checkout::manualMode() const
{
    return !m_session.order.posOrder;
}

QString Checkout::manualNoticeDate() const
{
    const QString d = m_processingDate;
    if (d.size() != 8)
        return d;
    return QStringLiteral("%1년 %2월 %3일").arg(d.left(4), d.mid(4, 2), d.mid(6, 2));
}

QString Checkout::cashNoCaption() const
{
    return m_cashKind == 1 ? QStringLiteral("사업자번호") : QStringLiteral("전화번호");
}

void Checkout::setKeyIn(const QString& text)
{
    m_keyIn = text;
    sPayBalanceView();
}

void Checkout::sPayBalanceView()
{
    qint64 paid = 0;
    for (const PaymentRow& row : m_rows) {
        const qint64 amount = amountValue(row.text(paycol::PayAmt));
        paid += row.text(paycol::PayName).contains(QStringLiteral("취소")) ? -amount : amount;
    }
    if (m_keyIn.isEmpty())
        m_keyIn = paid == 0 ? amountText(amountDue()) : QStringLiteral("0");
    else if (m_keyIn == QLatin1String("-"))
        m_keyIn = QStringLiteral("-0");
    const qint64 balance = amountDue() - paid - amountValue(m_keyIn);
    m_change = amountText(balance < 0 ? -balance : 0);
    m_balance = amountText(balance < 0 ? 0 : balance);
    m_focusKey = m_loaded && m_frame5;
}

void Checkout::chooseInstalment(int index)
{
    if (index < 0 || index >= kInstalmentCaptions.size())
        return;
    const QString caption = kInstalmentCaptions.at(index);
    m_instalmentCaption = (index == 0 || index == 2 || index == 4) ? caption : caption + QStringLiteral(" 개월");
    const QString tag = index == 0 ? QStringLiteral("0") : QString::number(index + 1);
    m_instalmentTag = (QStringLiteral("00") + tag).right(2);
    m_frame5 = true;
}

void Checkout::chooseCashKind(int index)
{
    if (index != 0 && index != 1)
        return;
    m_cardAgree[7] = QString::number(index);
    m_cardAgree[8].clear();
    m_cashKind = index;
    m_frame5 = false;
}

void Checkout::cashNoEntered(const QString& text)
{
    m_frame5 = true;
    m_cardAgree[8] = QString(text).remove(QLatin1Char('-'));
}

bool Checkout::paymentRowClicked(int row)
{
    m_selectedRow = row >= 1 && row <= m_rows.size() ? row : 0;
    if (!m_selectedRow)
        return false;
    const QString kind = m_rows.at(row - 1).text(paycol::PayType);
    if (kind == QStringLiteral("소득공제")) {
        chooseCashKind(0);
        return true;
    }
    if (kind == QStringLiteral("사업증빙")) {
        chooseCashKind(1);
        return true;
    }
    return false;
}

void Checkout::setPaymentRowCount(int rows)
{
    while (m_rows.size() < rows)
        m_rows << PaymentRow();
    while (m_rows.size() > rows && rows >= 0)
        m_rows.removeLast();
}

QString Checkout::paymentText(int row, int column) const
{
    return row >= 1 && row <= m_rows.size() ? m_rows.at(row - 1).text(column) : QString();
}

void Checkout::setPaymentText(int row, int column, const QString& text)
{
    if (row >= 1 && row <= m_rows.size())
        m_rows[row - 1].setText(column, text);
}

void Checkout::beep()
{
    if (onBeep)
        onBeep();
}

QString Checkout::stamp() const
{
    return m_processingDate.right(6) + terminalclock::now().toString(QStringLiteral("HHmmss"));
}

bool Checkout::completionDue() const
{
    const bool paid = std::any_of(m_rows.cbegin(), m_rows.cend(), [](const PaymentRow& row) {
        const QString name = row.text(paycol::PayName);
        return (name == kCard || name == kCash || name == kTransfer) && row.text(paycol::CancelGb) != QLatin1String("Y");
    });
    return paid && gfAppliedTotal(m_rows) == amountDue();
}

Checkout::Step Checkout::finishPaid()
{
    setKeyIn(QStringLiteral("0"));
    return store();
}

Checkout::Step Checkout::tender(int index)
{
    m_focusKey = false;
    if (index >= 0 && index <= 3) {
        if (completionDue())
            return finishPaid();
        if (const std::optional<QString> refused = keyedRefusal()) {
            gfMessageText(*refused);
            m_focusKey = true;
            return Step::None;
        }
    }
    // Preparation.
    for (int i = 0; i <= 6; ++i)
        m_cardAgree[size_t(i)].clear();
    const qint64 keyed = amountValue(m_keyIn);
    if (keyed > 0) {
        m_cardAgree[1] = nineDigits(keyed);
    } else {
        if (index == 5)
            return sPayHold();
        const bool cashWithoutReceipt =
            index == 2 && (m_cardAgree[7].trimmed().isEmpty() || m_cardAgree[7] == QLatin1String("2"));
        if (index != 7 && !cashWithoutReceipt && m_balance != QLatin1String("0")) {
            gfMessage(8055);
            setKeyIn(m_balance);
            m_focusKey = true;
            return Step::None;
        }
    }
    m_cardAgree[0] = m_instalmentTag.isEmpty() ? QStringLiteral("00") : m_instalmentTag;
    m_cardAgree[2] = m_session.store.vanCd;
    m_cardAgree[3] = m_session.store.posId;
    m_cardAgree[4] = m_session.store.vanStrCd;
    m_cardAgree[5] = m_session.store.vanFiller;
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
    case 5:
        return sPayHold();
    case 6:
        return exit();
    case 7:
        return cancelLine();
    case 8:
        m_frame5 = false;
        return Step::Instalment;
    default:
        return Step::None;
    }
}

std::optional<QString> Checkout::keyedRefusal() const
{
    const ParsedNumber keyed = checkStrictNumber(m_keyIn, -kTenderMax, kTenderMax);
    const bool negative = m_keyIn.trimmed().startsWith(QLatin1Char('-'));
    // A text of more digits than any amount is too large, not nothing keyed.
    if (keyed.error == NumberError::OutOfRange && !negative)
        return kTenderTooLarge;
    // Only an exchange, whose amount due is below zero, pays money back through a tender.
    if (negative && amountDue() >= 0 && (keyed.error == NumberError::OutOfRange || keyed.value < 0))
        return kNegativeTender;
    return std::nullopt;
}

Checkout::Step Checkout::tenderReceivable()
{
    if (amountValue(m_change) > 0 || amountValue(m_keyIn) < 1) {
        gfMessage(8050);
        m_focusKey = true;
        return Step::None;
    }
    appendDirectLine(kReceivable, amountValue(m_keyIn));
    setKeyIn(QStringLiteral("0"));
    beep();
    return store();
}

Checkout::Step Checkout::tenderCard()
{
    if (amountValue(m_change) > 0 || amountValue(m_keyIn) < 1) {
        gfMessage(8050);
        m_focusKey = true;
        return Step::None;
    }
    if (!m_session.order.posOrder) {
        appendDirectLine(kCard, amountValue(m_keyIn));
        beep();
    } else if (m_cardAgree[2] == kVanKcp) {
        approveThroughVan(VanCall::CardAgree, 0);
    }
    setKeyIn(QStringLiteral("0"));
    return store();
}

Checkout::Step Checkout::tenderCash(const QString& payName)
{
    m_cashPayName = payName;
    if (payName == kTransfer && (amountValue(m_change) > 0 || amountValue(m_keyIn) < 1)) {
        gfMessage(8050);
        m_focusKey = true;
        return Step::None;
    }
    if (m_cashKind < 0)
        m_cardAgree[7] = QStringLiteral("2");
    const QString kind = m_cardAgree[7];
    if ((kind == QLatin1String("0") || kind == QLatin1String("1")) && m_cardAgree[8].isEmpty()) {
        gfMessage(8052);
        return Step::None;
    }
    if (payName == kCash && amountValue(m_change) > 0) {
        const qint64 applied = amountValue(m_cardAgree[1]) - amountValue(m_change);
        if (applied < 1) {
            gfMessage(8054);
            return Step::None;
        }
        m_cardAgree[1] = nineDigits(applied);
    }
    if (kind != QLatin1String("2") && m_session.order.posOrder) {
        if (m_cardAgree[2] == kVanKcp)
            approveThroughVan(VanCall::CashAgree, 0);
    } else {
        appendDirectLine(payName, amountValue(m_keyIn));
        beep();
    }
    setKeyIn(QStringLiteral("0"));
    return store();
}

void Checkout::appendDirectLine(const QString& payName, qint64 keyed)
{
    const qint64 applied = amountValue(m_cardAgree[1]);
    const QString kind = m_cardAgree[7];
    PaymentRow row;
    row.setText(paycol::PayName, payName);
    row.setText(paycol::PayAmt, amountText(keyed));
    if (payName == kCash || payName == kTransfer) {
        row.setText(paycol::PayType, cashKindName(kind));
        if (payName == kCash && (kind == QLatin1String("0") || kind == QLatin1String("1")))
            row.setText(paycol::PayInfoNo, m_cardAgree[8]);
        row.setText(paycol::AppGita, kind);
    } else if (payName == kCard) {
        row.setText(paycol::AppGita, m_instalmentCaption);
    }
    row.setText(paycol::AppAmt, amountText(payName == kCard ? keyed : applied));
    row.setText(paycol::FinishYn, payName == kReceivable ? QStringLiteral("N") : QStringLiteral("Y"));
    row.setText(paycol::AppDtTm, m_stamp);
    m_rows << row;
}

Checkout::Step Checkout::store()
{
    if (const Step stored = storeOnly(); stored != Step::Stored)
        return stored;
    if (m_balance != QLatin1String("0"))
        setKeyIn(m_balance);
    m_focusKey = m_loaded && m_frame5;
    if (amountDue() > gfAppliedTotal(m_rows))
        return Step::Stored;
    const Step done = complete();
    m_cashKind = -1;
    m_cardAgree[7].clear();
    m_cardAgree[8].clear();
    return done;
}

Checkout::Step Checkout::complete()
{
    // The notice is read first, so the transaction below holds no lock while it waits on a read.
    const QString today = gfRdoGetDbSysDate();
    const std::optional<RecordSet> notice = db::select(
        QStringLiteral("SELECT N.NOTICE FROM C_SCHOOLNOTICE N JOIN S_ORDERHEAD H ON H.COMPANY = N.COMPANY AND H.SCHOOLCD = N.SCHOOLCD"
                       " WHERE H.COMPANY = ? AND H.STORECD = ? AND H.ORDDT = ? AND H.ORDSEQ = ? AND ? BETWEEN N.STARTDT AND N.ENDDT"),
        {gsCompany, m_session.store.storeCd, m_session.order.ordDt, m_session.order.ordSeq,
         today.size() == 8 ? today.left(4) + QLatin1Char('-') + today.mid(4, 2) + QLatin1Char('-') + today.mid(6, 2) : today});
    if (!notice)
        return Step::StoreFailed;
    m_notice = notice->isEmpty() ? QString() : notice->text(0, QStringLiteral("NOTICE"));

    const QString earlierBillNo = m_billNo;
    auto fail = [&](const QString& text) {
        m_billNo = earlierBillNo;
        if (!text.isEmpty())
            gfMessageText(text);
        return Step::StoreFailed;
    };
    {
        DbTransaction tx;
        if (!tx.ok())
            return fail({});
        if (m_billNo.isEmpty()) {
            QString drawn;
            const Outcome bill = gfNewBillNo(m_session.store.storeCd, &drawn);
            if (!bill.ok()) {
                tx.rollback();
                gsShowOutcome(bill);
                return fail(kCompletionFailed);
            }
            m_billNo = drawn;
        }
        const db::One head = db::executeOne(
            QStringLiteral("UPDATE S_ORDERHEAD SET STATNM = ?, CUSTNAME = ?, RETUAMT = ?, RECVAMT = ?, BILLNO = ?, G2BAMT = ?,"
                           " SCHBAN = ?, SCHBUN = ?, DCPRO = ?, DCAMT = ?"
                           " WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?"
                           " AND (STATNM IS NULL OR STATNM <> ?)"),
            {kCompleted, m_session.order.custName, amountValue(m_change), amountValue(m_summary.at(4)), m_billNo, m_session.order.g2bAmt, m_session.order.schBan,
             m_session.order.schBun, amountValue(m_summary.at(3)), amountValue(m_summary.at(2)), gsCompany, m_session.store.storeCd, m_session.order.ordDt,
             m_session.order.ordSeq, kCompleted});
        if (head == db::One::NoRow) {
            // Another terminal that took the same order back may have completed it: one bill, one receipt.
            const std::optional<bool> elsewhere = completedElsewhere();
            tx.rollback();
            if (!elsewhere)
                return fail({});
            if (*elsewhere) {
                m_billNo = earlierBillNo;
                gfMessageText(kCompletedElsewhere);
                return Step::CompletedElsewhere;
            }
            return fail(kOrderGone);
        }
        if (head != db::One::Done) {
            tx.rollback();
            return fail(kCompletionFailed);
        }
        if (m_session.order.g2bSeq >= 1) {
            const db::One roster = db::executeOne(
                QStringLiteral("UPDATE C_G2B_STUDENT SET G2BSTATE = '1', G2BAMT = ?, G2BCHOICE = ?, BILLNO = ?, UPDDT = ?,"
                               " UPDUSER = ? WHERE COMPANY = ? AND YYYY = ? AND SEASON = ? AND BRANDCD = ? AND SCHOOLCD = ?"
                               " AND G2BSEQ = ?"),
                {m_session.order.g2bAmt, m_session.order.g2bChoice, m_billNo, gfDbNow(), gsUserId, gsCompany, m_session.order.g2bYear, m_session.order.g2bSeason, m_session.store.brandCd,
                 m_session.order.schoolCd, m_session.order.g2bSeq});
            if (roster != db::One::Done) {
                tx.rollback();
                return fail(kCompletionFailed);
            }
        }
        if (!tx.commit())
            return fail(kCompletionFailed);
    }
    m_session.order.g2bChoice.clear();
    m_session.order.g2bSeq = 0;
    m_session.pick.waitNo.clear();
    m_session.pick.ordSeq.clear();
    m_session.pick.ordDt.clear();
    return Step::Completed;
}

Checkout::Step Checkout::sPayHold()
{
    const Step stored = storeOnly();
    if (stored != Step::Stored)
        return stored;
    QString waitNo = m_session.order.waitNo;
    {
        DbTransaction tx;
        if (!tx.ok())
            return Step::StoreFailed;
        if (waitNo.isEmpty()) {
            const std::optional<QString> drawn = gfDrawWaitNo(gsCompany, m_session.store.storeCd, m_session.order.ordDt);
            if (!drawn)
                return Step::StoreFailed;
            waitNo = *drawn;
        }
        m_cardAgree[9] = kHeldAtCheckout;
        const db::One head = db::executeOne(
            QStringLiteral("UPDATE S_ORDERHEAD SET WAITNO = ?, CUSTNAME = ?, STATNM = ?, RETUAMT = ?, BILLNO = ?, G2BAMT = ?,"
                           " SCHBAN = ?, SCHBUN = ?, DCPRO = ?, DCAMT = ?"
                           " WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?"),
            {waitNo, m_session.order.custName, m_cardAgree[9], amountValue(m_change), m_billNo, m_session.order.g2bAmt, m_session.order.schBan, m_session.order.schBun, m_session.order.dcPro,
             m_session.order.dcAmt, gsCompany, m_session.store.storeCd, m_session.order.ordDt, m_session.order.ordSeq});
        if (head != db::One::Done) {
            tx.rollback();
            if (head == db::One::NoRow)
                gfMessageText(kOrderGone);
            return Step::StoreFailed;
        }
        if (!tx.commit())
            return Step::StoreFailed;
    }
    m_session.order.waitNo = waitNo;
    m_session.pick.waitNo.clear();
    m_session.pick.ordSeq.clear();
    m_session.pick.ordDt.clear();
    return Step::Held;
}

std::optional<bool> Checkout::completedElsewhere() const
{
    const OrderKey key = gfOpenOrderKey(m_session);
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral("SELECT STATNM FROM S_ORDERHEAD WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?")
            + db::lockRowsClause(),
        {key.company, key.storeCd, key.ordDt, key.ordSeq});
    if (!rs)
        return std::nullopt;
    return !rs->isEmpty() && rs->text(0, QStringLiteral("STATNM")) == kCompleted;
}

Checkout::Step Checkout::storeOnly()
{
    m_cashPayName.clear();
    bool elsewhere = false;
    Outcome stored = Outcome::failed();
    {
        // The grid is written over the order's stored lines: never over those of a sale another
        // terminal completed meanwhile.
        DbTransaction tx;
        if (tx.ok()) {
            const std::optional<bool> completed = completedElsewhere();
            if (completed && *completed) {
                elsewhere = true;
            } else if (completed) {
                stored = gfStorePaymentLines(gfOpenOrderKey(m_session), m_rows);
                if (stored.ok() && !tx.commit())
                    stored = Outcome::failed();
            }
        }
    }
    if (elsewhere) {
        // What the card company approved in this window is money moved: it goes with the order.
        const bool approvals = !m_pending.isEmpty();
        if (approvals && gfStorePaymentJournal())
            m_pending.clear();
        gfMessageText(approvals ? kCompletedElsewhere + QStringLiteral("\r\n") + kApprovalOnCompleted : kCompletedElsewhere);
        return Step::CompletedElsewhere;
    }
    if (!stored.ok()) {
        reportUnstoredApprovals();
        gsShowOutcome(stored);
        return Step::StoreFailed;
    }
    forgetStoredApprovals();
    return Step::Stored;
}

Checkout::Step Checkout::exit()
{
    // A paid sale is never left uncompleted behind a closed window.
    if (completionDue())
        return finishPaid();
    if (const Step stored = storeOnly(); stored != Step::Stored)
        return stored;
    const qint64 applied = gfAppliedTotal(m_rows);
    if (applied != 0 && applied < amountDue()) {
        gfMessage(8053);
        return Step::None;
    }
    return Step::Close;
}

Checkout::Step Checkout::cancelLine()
{
    const int row = m_selectedRow;
    if (row < 1 || row > m_rows.size()) {
        gfMessage(8058);
        return Step::None;
    }
    const PaymentRow& line = m_rows.at(row - 1);
    const QString name = line.text(paycol::PayName);
    const bool approved = !line.text(paycol::AppNo).trimmed().isEmpty();
    const bool known = name == kCard || name == kCash || name == kTransfer || name == kReceivable;
    if (!known || line.text(paycol::CancelGb) == QLatin1String("Y")) {
        gfMessage(8058);
        return Step::None;
    }
    auto removeRow = [&] {
        m_rows.removeAt(row - 1);
        m_selectedRow = 0;
        beep();
    };
    if (name == kReceivable || !approved) {
        // A receivable, or a line keyed in by hand without an approval: nothing to send back.
        removeRow();
    } else if (name == kCard) {
        if (m_cardAgree[2] == kVanKcp)
            approveThroughVan(VanCall::CardCancel, row);
    } else {
        m_cashPayName = name;
        if (line.text(paycol::PayType) == kNotIssued) {
            removeRow();
        } else {
            if (m_cardAgree[8].isEmpty()) {
                gfMessage(8052);
                return Step::None;
            }
            if (m_cardAgree[2] == kVanKcp)
                approveThroughVan(VanCall::CashCancel, row);
        }
    }
    setKeyIn(QStringLiteral("0"));
    // A cancellation is stored at once: what the card company took back is in the table before
    // anything else can happen to the window.
    const Step stored = storeOnly();
    if (stored == Step::Stored && m_balance != QLatin1String("0"))
        setKeyIn(m_balance);
    return stored;
}

void Checkout::approveThroughVan(VanCall call, int row)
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
    if (!result.serviceAccepted)
        return;
    const OrderKey key = gfOpenOrderKey(m_session);
    if (result.outcome != VanOutcome::Approved) {
        // The money moved but the answer could not be read: no line can be written, so the clerk
        // gets what the card company will show, and the error log the order it belongs to.
        reportApproval(kUnreadableApproval, result.appNo, result.amount, result.maskedCard, key);
        return;
    }
    PaymentJournalEntry entry = journalEntry(result, key.company, key.storeCd, key.ordDt, key.ordSeq);
    PaymentJournal journal;
    if (!journal.append(entry)) {
        // The line is in the grid and goes to the table with this step's store; only the safety
        // copy is missing, which the error log records.
        db::writeErrorRow(QString(), kJournalLabel, journal.errorString(), orderText(key));
    }
    m_pending << PendingApproval{entry.id, result.appNo, result.amount, result.maskedCard};
}

void Checkout::reportUnstoredApprovals()
{
    for (const PendingApproval& p : m_pending)
        reportApproval(kUnstoredApproval, p.appNo, p.amount, p.maskedCard, gfOpenOrderKey(m_session));
}

void Checkout::forgetStoredApprovals()
{
    if (m_pending.isEmpty())
        return;
    PaymentJournal journal;
    for (const PendingApproval& p : m_pending) {
        if (!p.journalId.isEmpty())
            journal.markStored(p.journalId);
    }
    m_pending.clear();
}

bool gfStorePaymentJournal()
{
    PaymentJournal journal;
    const QList<PaymentJournalEntry> entries = journal.leftovers();
    if (entries.isEmpty())
        return true;
    bool allStored = true;
    for (const PaymentJournalEntry& entry : entries) {
        const OrderKey key{entry.company, entry.storeCd, entry.ordDt, entry.ordSeq};
        PaymentRow row;
        for (int c = 1; c <= paycol::kColumns; ++c)
            row.setText(c, entry.cells.value(c - 1));
        bool ok = false;
        if (!entry.table.isEmpty()) {
            // A refund's cancel: it goes under the line it cancels, in that line's table.
            const CancelStore stored = gfStoreCancelLine(key, row, {entry.table, entry.cancelledPaySeq, entry.cancelledCreditSeq},
                                                         entry.cancelMarks, true);
            ok = stored == CancelStore::Stored || stored == CancelStore::AlreadyStored;
        } else {
            ok = gfStoreJournaledLine(key, row, entry.kind == PaymentJournalEntry::Kind::Cancel, entry.cancelledAppNo,
                                      entry.cancelMarks)
                     .ok();
        }
        if (!ok) {
            allStored = false;
            continue;
        }
        journal.markStored(entry.id);
    }
    return allStored;
}

SaleReceipt gfCheckoutReceipt(const StoreContext& shop, const Checkout& checkout, const SaleScreenSlip& screen)
{
    SaleReceipt r;
    r.shop = SlipShop::fromContext(shop);
    r.at = terminalclock::now();
    r.billNo = checkout.billNo();
    r.school = screen.school;
    r.customer = screen.customer;
    r.telephone = screen.telephone;
    r.memo = screen.memo;
    for (const QStringList& row : screen.lines) {
        SaleSlipLine line;
        line.name = cell(row, salecol::Item);
        line.size = cell(row, salecol::Size);
        line.cnt = int(amountValue(cell(row, salecol::Qty)));
        line.amt = amountValue(cell(row, salecol::Amt));
        line.code = cell(row, salecol::ItemCd);
        line.year = cell(row, salecol::Year);
        line.reserve = cell(row, salecol::Reserve);
        line.repair = cell(row, salecol::Repair);
        line.delivery = cell(row, salecol::Delivery);
        line.st = cell(row, salecol::St);
        line.key = cell(row, salecol::Key);
        r.lines << line;
    }
    for (const QStringList& row : screen.repairs) {
        AlterationRow a;
        a.key = cell(row, 1);
        a.item = cell(row, 3);
        for (int c = 4; c <= 7; ++c)
            a.details << cell(row, c);
        a.size = cell(row, 8);
        a.unit = cell(row, 9);
        a.memo = cell(row, 12);
        a.receiptNo = cell(row, 14);
        r.alterations << a;
    }
    r.alterationFee = checkout.repairFeeText();
    r.parcelFee = checkout.parcelFeeText();
    r.purchaseTotal = checkout.summaryText(1);
    r.schoolTransfer = checkout.summaryText(2);
    r.discountAmount = checkout.summaryText(3);
    r.amountDue = checkout.summaryText(5);
    for (const PaymentRow& row : checkout.rows()) {
        SlipPayment p;
        p.payName = row.text(paycol::PayName);
        p.payType = row.text(paycol::PayType);
        p.payInfoNo = row.text(paycol::PayInfoNo);
        p.appNo = row.text(paycol::AppNo);
        p.appGita = row.text(paycol::AppGita);
        p.appAmt = amountValue(row.text(paycol::AppAmt));
        r.payments << p;
    }
    r.notice = checkout.notice();
    return r;
}
