/*
 * Opens the checkout on the session's current order and formats what the window shows of it. setup
 * fills the state the rest relies on: the sale screen's summary, then the payment lines and bill
 * number stored for the order. The order's key is not kept here but built from the session at each
 * call, while keyOf, orderKey, recordKey and stamp answer the payment pad's questions.
 */
#include "checkout.h"

#include "saleentry.h"
#include "terminalclock.h"
#include "terminalsession.h"

namespace {

const PadWords kCheckoutWords{
    QStringLiteral("frmSale10"),
    QStringLiteral("카드사가 승인하였으나 응답을 읽을 수 없어 결제 내역에 넣지 못했습니다."),
    QStringLiteral("승인된 결제를 저장하지 못했습니다. 결제 내역에 남아 있으며 다음 저장 때 다시 저장합니다."),
    QStringLiteral("주문"),
};

}  // namespace

const QStringList Checkout::kSummaryCaptions = {QStringLiteral("구매총액"), QStringLiteral("학교이체"),
                                                QStringLiteral("할인금액"), QStringLiteral("할인율 %"),
                                                QStringLiteral("받을금액")};

Checkout::Checkout(TerminalSession& session)
    : PaymentPad(session, kCheckoutWords)
{
}

Outcome Checkout::setup(const CheckoutSummary& summary)
{
    resetPad();
    m_summary = summary;
    m_billNo.clear();

    // Must come before the load below, so that an approval recovered from the journal for this
    // order is among the rows read.
    gfStorePaymentJournal();
    const std::optional<StoredPayments> stored = gfLoadPaymentLines(orderKey());
    if (!stored)
        return Outcome::failed();
    m_rows = stored->rows;
    // A stored bill number is kept, since writeCompletion draws a new one only when this is empty.
    m_billNo = stored->billNo;
    sPayBalanceView();
    m_receivable = !session().order.custName.trimmed().isEmpty() && !session().order.custTel.trimmed().isEmpty();
    m_loaded = true;
    return Outcome::done();
}

PadKey Checkout::keyOf(int index) const
{
    static const PadKey keys[] = {PadKey::Receivable, PadKey::Card,       PadKey::Cash,
                                  PadKey::Transfer,   PadKey::Nothing,    PadKey::Hold,
                                  PadKey::Exit,       PadKey::CancelLine, PadKey::Instalment};
    // Index 0 is Receivable and 8 is Instalment; 4, like an index out of range, gives Nothing.
    return index >= 0 && index < int(std::size(keys)) ? keys[index] : PadKey::Nothing;
}

OrderKey Checkout::orderKey() const
{
    return gfOpenOrderKey(session());
}

QString Checkout::recordKey() const
{
    const OrderKey key = orderKey();
    return QStringLiteral("%1/%2/%3/%4").arg(key.company, key.storeCd, key.ordDt, key.ordSeq);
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
    return !session().order.posOrder;
}

QString Checkout::manualNoticeDate() const
{
    const QString d = m_summary.processingDate;
    if (d.size() != 8)
        return d;
    return QStringLiteral("%1년 %2월 %3일").arg(d.left(4), d.mid(4, 2), d.mid(6, 2));
}

QString Checkout::stamp() const
{
    // The date is the sale screen's, the time the terminal clock's: 20210827 at 14:05:09 gives
    // 210827140509.
    return m_summary.processingDate.right(6) + terminalclock::now().toString(QStringLiteral("HHmmss"));
}
