/*
 * Sends the cancel of approvals that cannot go on their order to the card service, and keeps in
 * the journal those still waiting for it. gfCancelOrphanedApproval puts one approved line into a
 * CancelForm, which stands in for a payment window, and reads the service's result.
 * gfKeepOrphanToCancel marks a journal entry; at the start gfCancelJournaledOrphans takes the
 * marked entries, rebuilds each line from its cells, reads its shop's settings and sends the
 * cancel. An entry is marked stored only after its cancel was accepted or when it is no card line,
 * so a failed cancel comes up again at the next start.
 */
#include "orphanapprovals.h"

#include "database.h"
#include "paymentpad.h"
#include "tenders.h"
#include "terminalnumbers.h"
#include "vankcp.h"

namespace {

const QString kStartLabel = QStringLiteral("tovrin : PaymentJournal");
const QString kOrphanMarked =
    QStringLiteral("주문에 저장할 수 없는 승인을 카드사 취소 대상으로 남겼습니다.");
const QString kOrphanCancelled = QStringLiteral("주문에 저장할 수 없는 승인을 카드사에 취소했습니다.");
const QString kCashReceiptNotSent =
    QStringLiteral("현금영수증은 이 단말기에서 다시 취소할 수 없습니다. 카드사(VAN) 화면에서 직접 취소하십시오.");
const QString kNoCancelAnswer = QStringLiteral("카드사가 취소를 받지 않았습니다.");
const QString kStartHead = QStringLiteral(
    "다른 단말기에서 완료되었거나 바뀐 주문의 승인이 남아 있어 주문에 저장하지 않고 카드사에 취소합니다.");
// %1 the order, %2 the approval's details.
const QString kStartLine = QStringLiteral("주문 %1 - %2");
const QString kStartCancelled = QStringLiteral("  → 취소되었습니다. (취소 승인번호 %1)");
const QString kStartNotCancelled = QStringLiteral("  → 취소하지 못했습니다: %1 다음 시작 때 다시 취소합니다.");
const QString kStartCashReceipt = QStringLiteral("  → %1");

// The window the card layer sends a cancel from: the one approved line, and the shop's fields.
class CancelForm : public VanPaymentForm {
public:
    CancelForm(const PaymentRow& approved, const ApprovalFields& service)
        : m_service(service)
    {
        // Cleared on the form's own copy, since the form has a single row of its own; the caller's
        // fields stay as they were.
        m_service.targetRow.clear();
        m_rows << approved;
    }
    QString cardAgree(int index) const override { return m_service.at(index); }
    QString instalmentCaption() const override { return m_rows.at(0).text(paycol::AppGita); }
    QString cashPayName() const override { return {}; }
    QString keyIn() const override { return {}; }
    int paymentRowCount() const override { return int(m_rows.size()); }
    void setPaymentRowCount(int rows) override
    {
        // New rows are added blank at the end and surplus ones dropped from the end, so the
        // approved line stays first. A negative count changes nothing: without the second
        // condition the loop would go on removing from an empty list.
        while (m_rows.size() < rows)
            m_rows << PaymentRow();
        while (m_rows.size() > rows && rows >= 0)
            m_rows.removeLast();
    }
    QString paymentText(int row, int column) const override
    {
        // Rows count from 1 here and from 0 in the list. A row outside the list reads as empty,
        // and writing to one is ignored.
        return row >= 1 && row <= m_rows.size() ? m_rows.at(row - 1).text(column) : QString();
    }
    void setPaymentText(int row, int column, const QString& text) override
    {
        if (row >= 1 && row <= m_rows.size())
            m_rows[row - 1].setText(column, text);
    }

private:
    ApprovalFields m_service;
    QList<PaymentRow> m_rows;
};

PaymentRow rowOf(const PaymentJournalEntry& entry)
{
    PaymentRow row;
    // Column 1 is cell 0. An entry with too few cells, or none, gives empty texts for the rest.
    for (int c = 1; c <= paycol::kColumns; ++c)
        row.setText(c, entry.cells.value(c - 1));
    return row;
}

// The card-service fields of the entry's shop, as the day opening gives them to its windows. No
// value when the read failed (reported) or the shop is gone.
std::optional<ApprovalFields> shopService(const PaymentJournalEntry& entry)
{
    const std::optional<RecordSet> shop = db::select(
        QStringLiteral("SELECT VANCD, VANSTRCD, COALESCE(POSID, '          ') AS POSID FROM C_STORE WHERE COMPANY = ? AND STORECD = ?"),
        {entry.company, entry.storeCd});
    if (!shop || shop->isEmpty())
        return std::nullopt;
    ApprovalFields fields;
    fields.serviceCode = shop->text(0, QStringLiteral("VANCD"));
    fields.shopId = shop->text(0, QStringLiteral("VANSTRCD"));
    fields.terminalId = shop->text(0, QStringLiteral("POSID"));
    // This field has no column in C_STORE, so it is filled with 16 blanks.
    fields.filler = QString(16, QLatin1Char(' '));
    return fields;
}

}  // namespace

OrphanCancel gfCancelOrphanedApproval(const PaymentRow& approved, const ApprovalFields& service)
{
    OrphanCancel out;
    // Only a card line goes to the service. This is decided before the form is built, so for any
    // other tender nothing is sent and `why` carries the text for the clerk.
    if (tenderOfName(approved.text(paycol::PayName).trimmed()) != Tender::Card) {
        out.why = kCashReceiptNotSent;
        return out;
    }
    CancelForm form(approved, service);
    const VanResult result = gfCallCardService(form, ServiceCall::CardCancel, 1);
    out.cancelled = result.serviceAccepted;
    out.cancelAppNo = result.appNo;
    // The service's own words come first; the fixed text stands in only when it gave none.
    if (!out.cancelled)
        out.why = result.notice.text.isEmpty() ? kNoCancelAnswer : result.notice.text.trimmed();
    return out;
}

QString gfOrphanDetails(const PaymentJournalEntry& entry)
{
    // The service's own values where the append had them, else those of the line.
    const PaymentRow row = rowOf(entry);
    const QString appNo = entry.appNo.isEmpty() ? row.text(paycol::AppNo) : entry.appNo;
    const QString amount = entry.amount.isEmpty() ? QString::number(amountValue(row.text(paycol::AppAmt))) : entry.amount;
    const QString card = entry.maskedCard.isEmpty() ? row.text(paycol::PayInfoNo) : entry.maskedCard;
    return gfApprovalDetails(appNo, amount, card);
}

QString gfJournalOrderKey(const PaymentJournalEntry& entry)
{
    // One arg() call with all four values, so a percent sign inside a value is not taken for a
    // place to fill.
    return QStringLiteral("%1/%2/%3/%4").arg(entry.company, entry.storeCd, entry.ordDt, entry.ordSeq);
}

bool gfKeepOrphanToCancel(PaymentJournal& journal, const PaymentJournalEntry& entry, const QString& label)
{
    const bool marked = journal.markToCancel(entry.id);
    // A failed mark gets a log row of its own with the journal's reason. The approval's details
    // are logged in either case, so its number can still be found.
    if (!marked)
        db::writeErrorRow(QString(), label, journal.errorString(), gfJournalOrderKey(entry));
    db::writeErrorRow(QString(), label, kOrphanMarked,
                      gfOrphanDetails(entry) + QStringLiteral(", 주문 ") + gfJournalOrderKey(entry));
    return marked;
}

Outcome gfCancelJournaledOrphans()
{
    PaymentJournal journal;
    // Read once before the loop, so the marks written below do not change the list being walked.
    const QList<PaymentJournalEntry> waiting = journal.toCancel();
    if (waiting.isEmpty())
        return Outcome::done();
    QStringList lines{kStartHead};
    for (const PaymentJournalEntry& entry : waiting) {
        const QString details = gfOrphanDetails(entry);
        lines << kStartLine.arg(gfJournalOrderKey(entry), details);
        const PaymentRow row = rowOf(entry);
        if (tenderOfName(row.text(paycol::PayName).trimmed()) != Tender::Card) {
            // Nothing here can cancel it: the clerk is told once and the card company's screen
            // does the rest.
            lines << kStartCashReceipt.arg(kCashReceiptNotSent);
            journal.markStored(entry.id);
            continue;
        }
        const std::optional<ApprovalFields> service = shopService(entry);
        // Without the shop's settings nothing is sent; the entry counts as not cancelled and keeps
        // its place in the journal.
        const OrphanCancel cancel = service ? gfCancelOrphanedApproval(row, *service) : OrphanCancel{false, {}, kNoCancelAnswer};
        if (!cancel.cancelled) {
            lines << kStartNotCancelled.arg(cancel.why);
            continue;
        }
        lines << kStartCancelled.arg(cancel.cancelAppNo);
        db::writeErrorRow(QString(), kStartLabel, kOrphanCancelled,
                          details + QStringLiteral(", 취소 승인번호 ") + cancel.cancelAppNo + QStringLiteral(", 주문 ")
                              + gfJournalOrderKey(entry));
        // Set after the service's acceptance, not before the call: a program ended during the call
        // then still finds the approval waiting.
        journal.markStored(entry.id);
    }
    // The outcome is a refusal even when every cancel went through, because it carries the text
    // the clerk has to read.
    return Outcome::refused(lines.join(QStringLiteral("\r\n")));
}
