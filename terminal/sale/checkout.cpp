#include "checkout.h"

#include "database.h"
#include "numbers.h"
#include "paymentjournal.h"
#include "saleentry.h"
#include "terminalclock.h"
#include "terminalsession.h"
#include "vankcp.h"

#include <algorithm>
#include <limits>

namespace {

const QString kVanKcp = QStringLiteral("10008");
const QString kReceivable = QStringLiteral("미수금");
const QString kCard = QStringLiteral("카드");
const QString kCash = QStringLiteral("현금");
const QString kTransfer = QStringLiteral("계좌");
const QString kNotIssued = QStringLiteral("미발행");

// The card library takes amounts of nine digits.
constexpr qint64 kTenderMax = 999999999;

const QString kTenderTooLarge = QStringLiteral("결제금액은 999,999,999원을 넘을 수 없습니다.");
const QString kNegativeTender = QStringLiteral("결제금액은 0원보다 작을 수 없습니다.");
const QString kJournalLabel = QStringLiteral("frmSale10 : PaymentJournal");
const QString kUnreadableApproval =
    QStringLiteral("카드사가 승인하였으나 응답을 읽을 수 없어 결제 내역에 넣지 못했습니다.");

QString orderText(const OrderKey& key)
{
    return QStringLiteral("%1/%2/%3/%4").arg(key.company, key.storeCd, key.ordDt, key.ordSeq);
}

}  // namespace

QString gfNineDigits(qint64 won)
{
    return QStringLiteral("%1").arg(won, 9, 10, QLatin1Char('0')).right(9);
}

QString gfCashKindName(const QString& code)
{
    if (code == QLatin1String("0"))
        return QStringLiteral("소득공제");
    if (code == QLatin1String("1"))
        return QStringLiteral("사업증빙");
    if (code == QLatin1String("2"))
        return kNotIssued;
    return {};
}

int gfCashKindOfLine(const PaymentRow& row)
{
    const QString kind = row.text(paycol::PayType);
    if (kind == QStringLiteral("소득공제"))
        return 0;
    if (kind == QStringLiteral("사업증빙"))
        return 1;
    return -1;
}

void gfSetVanFields(std::array<QString, 10>& cardAgree, const QString& instalmentTag, const StoreContext& shop)
{
    cardAgree[0] = instalmentTag.isEmpty() ? QStringLiteral("00") : instalmentTag;
    cardAgree[2] = shop.vanCd;
    cardAgree[3] = shop.posId;
    cardAgree[4] = shop.vanStrCd;
    cardAgree[5] = shop.vanFiller;
}

QString gfApprovalDetails(const QString& appNo, const QString& amount, const QString& maskedCard)
{
    const std::optional<qint64> won = parseStrictNumber(amount, 0, std::numeric_limits<qint32>::max());
    return QStringLiteral("승인번호 %1, 금액 %2, 카드 %3").arg(appNo, won ? amountText(*won) : amount, maskedCard);
}

PadFigures gfPadFigures(const QList<PaymentRow>& rows, qint64 amountDue, const QString& keyIn)
{
    qint64 paid = 0;
    for (const PaymentRow& row : rows) {
        const qint64 amount = amountValue(row.text(paycol::PayAmt));
        paid += row.text(paycol::PayName).contains(QStringLiteral("취소")) ? -amount : amount;
    }
    PadFigures f;
    f.keyIn = keyIn;
    if (f.keyIn.isEmpty())
        f.keyIn = paid == 0 ? amountText(amountDue) : QStringLiteral("0");
    else if (f.keyIn == QLatin1String("-"))
        f.keyIn = QStringLiteral("-0");
    const qint64 balance = amountDue - paid - amountValue(f.keyIn);
    f.change = amountText(balance < 0 ? -balance : 0);
    f.balance = amountText(balance < 0 ? 0 : balance);
    return f;
}

std::optional<InstalmentChoice> gfInstalmentChoice(int index)
{
    if (index < 0 || index >= Checkout::kInstalmentCaptions.size())
        return std::nullopt;
    const QString caption = Checkout::kInstalmentCaptions.at(index);
    const QString tag = index == 0 ? QStringLiteral("0") : QString::number(index + 1);
    return InstalmentChoice{(index == 0 || index == 2 || index == 4) ? caption : caption + QStringLiteral(" 개월"),
                            (QStringLiteral("00") + tag).right(2)};
}

void Checkout::reportApproval(const QString& what, const QString& appNo, const QString& amount, const QString& maskedCard)
{
    // What the card company's slip shows goes to the clerk, and the order to the error row.
    const QString details = gfApprovalDetails(appNo, amount, maskedCard);
    tell(Outcome::refused(what + QStringLiteral("\r\n") + details));
    db::writeErrorRow(QString(), QStringLiteral("frmSale10 : cmdPOSRun"), what,
                      details + QStringLiteral(", 주문 ") + orderText(gfOpenOrderKey(m_session)));
}

const QStringList Checkout::kSummaryCaptions = {QStringLiteral("구매총액"), QStringLiteral("학교이체"),
                                                QStringLiteral("할인금액"), QStringLiteral("할인율 %"),
                                                QStringLiteral("받을금액")};
const QStringList Checkout::kInstalmentCaptions = {
    QStringLiteral("일시불"), QStringLiteral("2"), QStringLiteral("3 개월"), QStringLiteral("4"),
    QStringLiteral("5 개월"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8"),
    QStringLiteral("9"), QStringLiteral("10"), QStringLiteral("11"), QStringLiteral("12")};

Outcome Checkout::setup(const CheckoutSummary& summary)
{
    m_loaded = false;
    m_summary = summary;
    m_balance = m_change = QStringLiteral("0");
    for (QString& v : m_cardAgree)
        v.clear();
    m_billNo.clear();
    m_rows.clear();

    gfStorePaymentJournal();
    const std::optional<StoredPayments> stored = gfLoadPaymentLines(gfOpenOrderKey(m_session));
    if (!stored)
        return Outcome::failed();
    m_rows = stored->rows;
    m_billNo = stored->billNo;
    sPayBalanceView();
    m_receivable = !m_session.order.custName.trimmed().isEmpty() && !m_session.order.custTel.trimmed().isEmpty();
    m_loaded = true;
    return Outcome::done();
}

qint64 Checkout::summaryValue(int row) const
{
    switch (row) {
    case 1:
        return m_summary.purchaseTotal;
    case 2:
        return m_summary.schoolTransfer;
    case 3:
        return m_summary.discountAmount;
    case 4:
        return m_summary.discountPercent;
    case 5:
        return m_summary.amountDue;
    default:
        return 0;
    }
}

QString Checkout::summaryText(int row) const
{
    return row >= 1 && row <= 5 ? amountText(summaryValue(row)) : QString();
}

QString Checkout::repairFeeText() const
{
    return amountText(m_summary.alterationFee);
}

QString Checkout::parcelFeeText() const
{
    return amountText(m_summary.parcelFee);
}

bool Checkout::manualMode() const
{
    return !m_session.order.posOrder;
}

QString Checkout::manualNoticeDate() const
{
    const QString d = m_summary.processingDate;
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
    const PadFigures f = gfPadFigures(m_rows, amountDue(), m_keyIn);
    m_keyIn = f.keyIn;
    m_balance = f.balance;
    m_change = f.change;
    m_focusKey = m_loaded && m_frame5;
}

void Checkout::chooseInstalment(int index)
{
    const std::optional<InstalmentChoice> choice = gfInstalmentChoice(index);
    if (!choice)
        return;
    m_instalmentCaption = choice->caption;
    m_instalmentTag = choice->tag;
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
    // An identity that cannot be one is not kept: the tender then says 8052 and sends nothing.
    m_cardAgree[8] = gfCashReceiptIdentity(m_cardAgree[7], text).value_or(QString());
}

bool Checkout::paymentRowClicked(int row)
{
    m_selectedRow = row >= 1 && row <= m_rows.size() ? row : 0;
    if (!m_selectedRow)
        return false;
    const int kind = gfCashKindOfLine(m_rows.at(row - 1));
    if (kind < 0)
        return false;
    chooseCashKind(kind);
    return true;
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
    return m_summary.processingDate.right(6) + terminalclock::now().toString(QStringLiteral("HHmmss"));
}

bool Checkout::completionDue() const
{
    const bool paid = std::any_of(m_rows.cbegin(), m_rows.cend(), [](const PaymentRow& row) {
        const QString name = row.text(paycol::PayName);
        return (name == kCard || name == kCash || name == kTransfer) && row.text(paycol::CancelGb) != QLatin1String("Y");
    });
    return paid && gfAppliedTotal(m_rows) == amountDue();
}

Outcome Checkout::run(Step (Checkout::*step)(int), int arg)
{
    m_told.clear();
    m_notices.clear();
    m_next = (this->*step)(arg);
    if (m_told.isEmpty())
        return m_next == Step::StoreFailed ? Outcome::failed() : Outcome::done();
    const Outcome last = m_told.takeLast();
    m_notices = std::exchange(m_told, {});
    return last;
}

void Checkout::tell(const Outcome& outcome)
{
    if (outcome.message != 0 || !outcome.text.isEmpty())
        m_told << outcome;
}

Outcome Checkout::finishPaid()
{
    return run(&Checkout::finishPaidStep);
}

Outcome Checkout::tender(int index)
{
    return run(&Checkout::tenderStep, index);
}

Outcome Checkout::resume()
{
    return run(&Checkout::resumeStep);
}

Outcome Checkout::exit()
{
    return run(&Checkout::exitStep);
}

Checkout::Step Checkout::finishPaidStep(int)
{
    setKeyIn(QStringLiteral("0"));
    return store();
}

Checkout::Step Checkout::pauseAfterVan(AfterVan then)
{
    m_afterVan = then;
    return Step::Resume;
}

Checkout::Step Checkout::resumeStep(int)
{
    const AfterVan then = std::exchange(m_afterVan, AfterVan::Nothing);
    switch (then) {
    case AfterVan::Store:
        setKeyIn(QStringLiteral("0"));
        return store();
    case AfterVan::StoreCancel:
        return storeCancel();
    case AfterVan::Nothing:
        break;
    }
    return Step::None;
}

Checkout::Step Checkout::tenderStep(int index)
{
    m_afterVan = AfterVan::Nothing;
    m_focusKey = false;
    if (index >= 0 && index <= 3) {
        if (completionDue())
            return finishPaidStep(0);
        if (const std::optional<QString> refused = keyedRefusal()) {
            tell(Outcome::refused(*refused));
            m_focusKey = true;
            return Step::None;
        }
    }
    // Preparation.
    for (int i = 0; i <= 6; ++i)
        m_cardAgree[size_t(i)].clear();
    const qint64 keyed = amountValue(m_keyIn);
    if (keyed > 0) {
        m_cardAgree[1] = gfNineDigits(keyed);
    } else {
        if (index == 5)
            return sPayHold();
        const bool cashWithoutReceipt =
            index == 2 && (m_cardAgree[7].trimmed().isEmpty() || m_cardAgree[7] == QLatin1String("2"));
        if (index != 7 && !cashWithoutReceipt && m_balance != QLatin1String("0")) {
            tell(Outcome::refused(8055));
            setKeyIn(m_balance);
            m_focusKey = true;
            return Step::None;
        }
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
    case 5:
        return sPayHold();
    case 6:
        return exitStep(0);
    case 7:
        return cancelLine();
    case 8:
        m_frame5 = false;
        return Step::Instalment;
    default:
        return Step::None;
    }
}

std::optional<QString> gfTenderRefusal(const QString& keyIn, qint64 amountDue)
{
    const ParsedNumber keyed = checkStrictNumber(keyIn, -kTenderMax, kTenderMax);
    const bool negative = keyIn.trimmed().startsWith(QLatin1Char('-'));
    // A text of more digits than any amount is too large, not nothing keyed.
    if (keyed.error == NumberError::OutOfRange && !negative)
        return kTenderTooLarge;
    // Only an exchange, whose amount due is below zero, pays money back through a tender.
    if (negative && amountDue >= 0 && (keyed.error == NumberError::OutOfRange || keyed.value < 0))
        return kNegativeTender;
    return std::nullopt;
}

std::optional<QString> Checkout::keyedRefusal() const
{
    return gfTenderRefusal(m_keyIn, amountDue());
}

Checkout::Step Checkout::tenderReceivable()
{
    if (amountValue(m_change) > 0 || amountValue(m_keyIn) < 1) {
        tell(Outcome::refused(8050));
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
        tell(Outcome::refused(8050));
        m_focusKey = true;
        return Step::None;
    }
    if (!m_session.order.posOrder) {
        appendDirectLine(kCard, amountValue(m_keyIn));
        beep();
    } else if (m_cardAgree[2] == kVanKcp && approveThroughVan(VanCall::CardAgree, 0)) {
        return pauseAfterVan(AfterVan::Store);
    }
    setKeyIn(QStringLiteral("0"));
    return store();
}

Checkout::Step Checkout::tenderCash(const QString& payName)
{
    m_cashPayName = payName;
    if (payName == kTransfer && (amountValue(m_change) > 0 || amountValue(m_keyIn) < 1)) {
        tell(Outcome::refused(8050));
        m_focusKey = true;
        return Step::None;
    }
    if (m_cashKind < 0)
        m_cardAgree[7] = QStringLiteral("2");
    const QString kind = m_cardAgree[7];
    if ((kind == QLatin1String("0") || kind == QLatin1String("1")) && m_cardAgree[8].isEmpty()) {
        tell(Outcome::refused(8052));
        return Step::None;
    }
    if (payName == kCash && amountValue(m_change) > 0) {
        const qint64 applied = amountValue(m_cardAgree[1]) - amountValue(m_change);
        if (applied < 1) {
            tell(Outcome::refused(8054));
            return Step::None;
        }
        m_cardAgree[1] = gfNineDigits(applied);
    }
    if (kind != QLatin1String("2") && m_session.order.posOrder) {
        if (m_cardAgree[2] == kVanKcp && approveThroughVan(VanCall::CashAgree, 0))
            return pauseAfterVan(AfterVan::Store);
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
        row.setText(paycol::PayType, gfCashKindName(kind));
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

Checkout::Step Checkout::exitStep(int)
{
    // A paid sale is never left uncompleted behind a closed window.
    if (completionDue())
        return finishPaidStep(0);
    if (const Step stored = storeOnly(); stored != Step::Stored)
        return stored;
    const qint64 applied = gfAppliedTotal(m_rows);
    if (applied != 0 && applied < amountDue()) {
        tell(Outcome::refused(8053));
        return Step::None;
    }
    return Step::Close;
}

Checkout::Step Checkout::cancelLine()
{
    const int row = m_selectedRow;
    if (row < 1 || row > m_rows.size()) {
        tell(Outcome::refused(8058));
        return Step::None;
    }
    const PaymentRow& line = m_rows.at(row - 1);
    const QString name = line.text(paycol::PayName);
    const bool approved = !line.text(paycol::AppNo).trimmed().isEmpty();
    const bool known = name == kCard || name == kCash || name == kTransfer || name == kReceivable;
    if (!known || line.text(paycol::CancelGb) == QLatin1String("Y")) {
        tell(Outcome::refused(8058));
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
        if (m_cardAgree[2] == kVanKcp && approveThroughVan(VanCall::CardCancel, row))
            return pauseAfterVan(AfterVan::StoreCancel);
    } else {
        m_cashPayName = name;
        if (line.text(paycol::PayType) == kNotIssued) {
            removeRow();
        } else {
            if (m_cardAgree[8].isEmpty()) {
                tell(Outcome::refused(8052));
                return Step::None;
            }
            if (m_cardAgree[2] == kVanKcp && approveThroughVan(VanCall::CashCancel, row))
                return pauseAfterVan(AfterVan::StoreCancel);
        }
    }
    return storeCancel();
}

Checkout::Step Checkout::storeCancel()
{
    setKeyIn(QStringLiteral("0"));
    // A cancellation is stored at once: what the card company took back is in the table before
    // anything else can happen to the window.
    const Step stored = storeOnly();
    if (stored == Step::Stored && m_balance != QLatin1String("0"))
        setKeyIn(m_balance);
    return stored;
}

bool Checkout::approveThroughVan(VanCall call, int row)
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
        return !m_told.isEmpty();
    }
    const OrderKey key = gfOpenOrderKey(m_session);
    if (result.outcome != VanOutcome::Approved) {
        // The money moved but the answer could not be read: no line can be written, so the clerk
        // gets what the card company will show, and the error log the order it belongs to.
        reportApproval(kUnreadableApproval, result.appNo, result.amount, result.maskedCard);
        return true;
    }
    PaymentJournalEntry entry = journalEntry(result, key.company, key.storeCd, key.ordDt, key.ordSeq);
    PaymentJournal journal;
    if (!journal.append(entry)) {
        // The line is in the grid and goes to the table with this step's store; only the safety
        // copy is missing, which the error log records.
        db::writeErrorRow(QString(), kJournalLabel, journal.errorString(), orderText(key));
    }
    m_pending << PendingApproval{entry.id, result.appNo, result.amount, result.maskedCard};
    return false;
}

