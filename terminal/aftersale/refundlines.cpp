/*
 * Turns an order's payments and collections into refund lines, decides what a click on one does,
 * and stores the cancel lines that offset them. load() supplies the lines and gfRefundDecision()
 * picks the route. A cancel made by the screen goes through ownCancelLine() or forcedCancelLine(),
 * then ownMarks() and storeOwn(). One made by the card layer goes to acceptCancel(), which
 * journals it before storing it; if the store fails, the line stays in the list flagged unstored
 * and storeUnstored() tries again. holdLine() takes the payment line's hold and checks the table
 * for a change.
 */
#include "refundlines.h"

#include "checkout.h"
#include "paymentpad.h"
#include "database.h"
#include "holds.h"
#include "login.h"
#include "numbers.h"
#include "paymentjournal.h"
#include "saleentry.h"
#include "tenders.h"
#include "vankcp.h"

#include <limits>

namespace {

const QString kCard = tenderName(Tender::Card);
const QString kCash = tenderName(Tender::Cash);
const QString kTransfer = tenderName(Tender::Transfer);
const QString kReceivable = tenderName(Tender::Receivable);
const QString kNotIssued = cashKindName(CashReceiptKind::NotIssued);
const QString kCancelSuffix = cancelSuffix();
const QString kAdjust = QStringLiteral("S_ADJUST");
const QString kCredit = QStringLiteral("S_CREDIT");

const QString kErrorLabel = QStringLiteral("frmReturn05 : cmdReturn_Click");
const QString kTakenElsewhere =
    QStringLiteral("이 결제는 다른 단말기에서 이미 환불되었습니다. 환불 화면을 닫고 다시 여십시오.");
const QString kChangedElsewhere =
    QStringLiteral("이 결제는 그 사이에 다른 단말기에서 취소되었거나 바뀌어 환불하지 않았습니다.\r\n결제 내역을 다시 읽습니다.");
const QString kUnreadableCancel =
    QStringLiteral("카드사가 취소하였으나 응답을 읽을 수 없어 환불 내역에 넣지 못했습니다.");
const QString kUnstoredCancel = QStringLiteral(
    "카드사가 취소한 환불을 저장하지 못했습니다. 환불 내역에 남아 있으며 다음 환불 때, 화면을 닫을 때 다시 저장합니다.");

// The order must follow the paycol numbering, because load() splits this text at ", " and takes
// name c - 1 for column c. The placeholder receives the amount column that the table shows.
const QString kColumns = QStringLiteral(
    "PAYNAME, %1 AS SHOWNAMT, PAYTYPE, PAYINFONO, APPNO, APPGITA, APPAMT, CANCELGB, APPSORDT, APPSORNO, CANCELDT, FINISHYN, APPDTTM");

QString orderText(const OrderKey& key)
{
    return QStringLiteral("%1/%2/%3/%4").arg(key.company, key.storeCd, key.ordDt, key.ordSeq);
}

// What the card company's slip shows, for the clerk and, with the order, for the error log.
Outcome reportCancel(const QString& what, const QString& appNo, const QString& amount, const QString& maskedCard,
                     const OrderKey& key)
{
    const QString details = gfApprovalDetails(appNo, amount, maskedCard);
    db::writeErrorRow(QString(), kErrorLabel, what, details + QStringLiteral(", 주문 ") + orderText(key));
    return Outcome::refused(what + QStringLiteral("\r\n") + details);
}

}  // namespace

QString RefundLine::text(int column) const
{
    switch (column) {
    case refundcol::Mark:
        return refundable() ? kRefundMark : QString();
    case refundcol::Table:
        return table;
    case refundcol::PaySeq:
        return paySeq > 0 ? QString::number(paySeq) : QString();
    default:
        return row.text(column);
    }
}

bool RefundLine::refundable() const
{
    // Both tests are needed: a cancel line is known by the suffix in its name and may have an
    // empty CANCELGB, while a cancelled payment keeps its plain name and has CANCELGB filled.
    return !row.text(paycol::PayName).trimmed().contains(kCancelSuffix) && row.text(paycol::CancelGb).trimmed().isEmpty();
}

// Payment names are compared whole and untrimmed, so a name with the cancel suffix appended
// matches no branch and ends at message 8058.
RefundDecision gfRefundDecision(const RefundCase& c)
{
    const bool van = c.vanCd == cardServiceCode();
    const bool pos = c.entryMode.trimmed() == QLatin1String("POS");
    const bool cancelled = c.cancelGb == QLatin1String("Y");
    using A = RefundAction;
    if (c.payName == kCard) {
        if (!van)
            return {A::Nothing, 0, 0};
        if (pos && cancelled)
            return {A::Message, 8071, 0};
        return pos ? RefundDecision{A::CardModule, 0, 0} : RefundDecision{A::Own, 0, 0};
    }
    if (c.payName == kCash || c.payName == kTransfer) {
        // An account refund beeps once more than a cash one, as it always has.
        const int extra = c.payName == kTransfer ? 1 : 0;
        // Tested first because a payment without a receipt needs neither an identity nor the card
        // company. Cash gives one beep here, a transfer two.
        if (c.receiptKind == kNotIssued)
            return {A::Own, 0, 1 + extra};
        if (c.identity.isEmpty())
            return {A::Message, 8052, 0};
        if (!van)
            return {A::Nothing, 0, extra};
        if (cancelled)
            return {A::Message, 8071, 0};
        // For a transfer the module route asks for 1 beep, since the layer gives its own, and the
        // screen's own route asks for 2.
        return pos ? RefundDecision{A::CashModule, 0, extra} : RefundDecision{A::Own, 0, 1 + extra};
    }
    if (c.payName == kReceivable)
        return {A::Own, 0, 1};
    return {A::Message, 8058, 0};
}

QString gfRefundReceiptCode(const RefundLine& line)
{
    const QString name = line.row.text(paycol::PayName).trimmed();
    if (name != kCash && name != kTransfer)
        return {};
    // A kind name that is not recognised gives an empty code, the same as a payment that is
    // neither cash nor transfer.
    const std::optional<CashReceiptKind> kind = cashKindOfName(line.row.text(paycol::PayType).trimmed());
    return kind ? cashKindCode(*kind) : QString();
}

qint64 gfRefundTotal(const QList<RefundLine>& lines)
{
    qint64 total = 0;
    // Sums APPAMT and not the shown amount, because a cancel line made here keeps the shown amount
    // positive: 30000 and its cancel of -30000 give 0.
    for (const RefundLine& l : lines)
        total += amountValue(l.row.text(paycol::AppAmt));
    return total;
}

std::optional<QList<RefundLine>> RefundLines::load(const OrderKey& key)
{
    const SqlParams k{key.company, key.storeCd, key.ordDt, key.ordSeq};
    // Both halves must list the same columns in the same order for the union. TBL records the
    // table each line came from, and the sort keys after APPDTTM settle the order of lines with
    // equal times. The key is bound twice, once for each half.
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral("SELECT ") + kColumns.arg(QStringLiteral("APPAMT"))
            + QStringLiteral(", 'S_ADJUST' AS TBL, PAYSEQ, 0 AS CREDITSEQ FROM S_ADJUST"
                             " WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ? UNION ALL SELECT ")
            + kColumns.arg(QStringLiteral("PAYAMT"))
            + QStringLiteral(", 'S_CREDIT' AS TBL, PAYSEQ, CREDITSEQ FROM S_CREDIT"
                             " WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?"
                             " ORDER BY APPDTTM NULLS FIRST, TBL, PAYSEQ, CREDITSEQ"),
        k + k);
    if (!rs)
        return std::nullopt;
    const QStringList names = kColumns.arg(QString()).split(QStringLiteral(", "));
    QList<RefundLine> lines;
    for (int r = 0; r < rs->rowCount(); ++r) {
        RefundLine line;
        for (int c = paycol::PayName; c <= paycol::AppDtTm; ++c) {
            // The shown amount is read by its alias, because its entry in the split names is only
            // the remainder " AS SHOWNAMT".
            if (c == paycol::PayAmt)
                line.row.setText(c, amountText(rs->number(r, QStringLiteral("SHOWNAMT"))));
            else if (c == paycol::AppAmt)
                line.row.setText(c, amountText(rs->number(r, QStringLiteral("APPAMT"))));
            else
                line.row.setText(c, rs->text(r, names.at(c - 1)));
        }
        line.table = rs->text(r, QStringLiteral("TBL")).trimmed();
        line.paySeq = int(rs->number(r, QStringLiteral("PAYSEQ")));
        line.creditSeq = int(rs->number(r, QStringLiteral("CREDITSEQ")));
        lines << line;
    }
    return lines;
}

RefundLine RefundLines::ownCancelLine(const RefundLine& line, const QString& receiptCode, const QString& identity,
                                      const QDateTime& at) const
{
    // For a payment of 30000 the cancel shows 30000 and carries -30000 as APPAMT. It takes over
    // the table and PAYSEQ of the line it offsets and keeps that line's approval number in
    // APPSORNO, while creditSeq stays 0.
    const qint64 won = amountValue(line.row.text(paycol::AppAmt));
    RefundLine cancel;
    cancel.table = line.table;
    cancel.paySeq = line.paySeq;
    cancel.row.setText(paycol::PayName, line.row.text(paycol::PayName).trimmed() + kCancelSuffix);
    cancel.row.setText(paycol::PayAmt, amountText(won));
    cancel.row.setText(paycol::PayType, cashKindNameOfCode(receiptCode));
    cancel.row.setText(paycol::PayInfoNo, identity);
    cancel.row.setText(paycol::AppGita, receiptCode);
    cancel.row.setText(paycol::AppAmt, amountText(-won));
    cancel.row.setText(paycol::AppSorNo, line.row.text(paycol::AppNo).trimmed());
    cancel.row.setText(paycol::FinishYn, QStringLiteral("Y"));
    cancel.row.setText(paycol::AppDtTm, at.toString(QStringLiteral("yyMMddHHmmss")));
    return cancel;
}

RefundLine RefundLines::forcedCancelLine(const RefundLine& line, const QDateTime& at) const
{
    // The empty receipt code makes ownCancelLine() set a receipt-kind name as PAYTYPE, so the
    // original's PAYTYPE is put back afterwards. The name becomes the card cancel whatever the
    // line's own name is.
    RefundLine cancel = ownCancelLine(line, QString(), QString(), at);
    cancel.row.setText(paycol::PayName, kCard + kCancelSuffix);
    cancel.row.setText(paycol::PayType, line.row.text(paycol::PayType));
    return cancel;
}

QStringList RefundLines::ownMarks(const RefundLine& line, const QString& saleDate, const QDateTime& at) const
{
    // The order is fixed: CANCELGB, APPSORDT, CANCELDT. The second is the business date without
    // hyphens and the third the date of `at`, so the two can differ.
    QStringList marks{QStringLiteral("Y"), QString(saleDate).remove(QLatin1Char('-')),
                      at.date().toString(QStringLiteral("yyyyMMdd"))};
    if (line.row.text(paycol::PayName).trimmed() == kReceivable)
        marks << QStringLiteral("Y");
    return marks;
}

Outcome RefundLines::storeOwn(const OrderKey& key, const RefundLine& line, const RefundLine& cancel, const QStringList& marks)
{
    // A cancel that is already stored counts as done, so repeating the call after a success is not
    // reported as an error.
    switch (gfStoreCancelLine(key, cancel.row, line.target(), marks, false)) {
    case CancelStore::Stored:
    case CancelStore::AlreadyStored:
        return Outcome::done();
    case CancelStore::AlreadyCancelled:
        return Outcome::refused(kTakenElsewhere);
    case CancelStore::Failed:
        break;
    }
    return Outcome::failed();
}

Outcome RefundLines::holdLine(const OrderKey& key, const RefundLine& line, const QString& terminal)
{
    // The subject has no CREDITSEQ, so two collections with the same PAYSEQ compete for one hold.
    const HoldSubject subject = HoldSubject::paymentLine(key, line.paySeq);
    const HoldResult hold = takeHold(subject, terminal);
    if (hold.state == HoldState::Failed)
        return Outcome::failed();
    if (hold.state == HoldState::HeldElsewhere)
        return heldElsewhereOutcome(subject, hold.holder);
    // Read from the table under the hold: the grid's copy may be older than another terminal's
    // cancel of the same line.
    const bool credit = line.table == kCredit;
    SqlParams params{key.company, key.storeCd, key.ordDt, key.ordSeq, line.paySeq};
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ") + (credit ? kCredit : kAdjust)
                  + QStringLiteral(" WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ? AND PAYSEQ = ?");
    // PAYSEQ alone can match several collections of one receivable, and an open one among them
    // would hide that this one is cancelled.
    if (credit) {
        sql += QStringLiteral(" AND CREDITSEQ = ?");
        params << line.creditSeq;
    }
    // Null, empty and blank CANCELGB all count as open, in line with refundable(). A count of 0
    // means the row is gone or cancelled, and both are refused.
    const std::optional<qint64> open = db::scalar<qint64>(sql + QStringLiteral(" AND TRIM(COALESCE(CANCELGB, '')) = ''"), params);
    if (!open)
        return Outcome::failed();
    return *open > 0 ? Outcome::done() : Outcome::refused(kChangedElsewhere);
}

Outcome RefundLines::acceptCancel(const OrderKey& key, QList<RefundLine>& lines, int original, const VanResult& result,
                                  const std::function<bool()>& stillHeld)
{
    // Without an accepted cancel there is nothing to journal or store.
    if (!result.serviceAccepted || original < 0 || original >= lines.size())
        return Outcome::done();
    if (result.outcome != VanOutcome::Approved) {
        // The money moved back but the answer could not be read: no line can be written, so the
        // clerk gets what the card company will show.
        return reportCancel(kUnreadableCancel, result.appNo, result.amount, result.maskedCard, key);
    }
    // result.row counts from 1, so a row of 0 becomes -1 and is reported like an unreadable
    // answer.
    const int at = result.row - 1;
    if (at < 0 || at >= lines.size())
        return reportCancel(kUnreadableCancel, result.appNo, result.amount, result.maskedCard, key);
    // lines[at] can detach a shared list, so it comes before the reference to the original; taken
    // the other way round, `target` could point into the old copy. Nothing may be added to `lines`
    // while these references are in use.
    RefundLine& cancel = lines[at];
    const RefundLine& target = lines.at(original);
    cancel.table = target.table;
    cancel.paySeq = target.paySeq;
    cancel.creditSeq = 0;

    PaymentJournalEntry entry = journalEntry(result, key.company, key.storeCd, key.ordDt, key.ordSeq);
    entry.table = target.table;
    entry.cancelledPaySeq = target.paySeq;
    entry.cancelledCreditSeq = target.creditSeq;
    PaymentJournal journal;
    // The entry is written before the database store, so the accepted cancel is on record if that
    // store fails. A journal failure is only logged, and the store is still attempted.
    if (!journal.append(entry))
        db::writeErrorRow(QString(), kErrorLabel, journal.errorString(), orderText(key));

    cancel.journalId = entry.id;
    // Starts as Failed so that a transaction that did not open, or a hold that was lost, ends in
    // the unstored branch below.
    CancelStore stored = CancelStore::Failed;
    {
        // The inner block ends the transaction before the journal is marked and before
        // reportCancel() writes its error row, which keeps both outside this unit.
        DbTransaction tx;
        if (tx.ok() && (!stillHeld || stillHeld())) {
            stored = gfStoreCancelLine(key, cancel.row, target.target(), result.cancelMarks, true);
            // A store counts only once committed; a failed commit turns it back into Failed.
            if ((stored == CancelStore::Stored || stored == CancelStore::AlreadyStored) && !tx.commit())
                stored = CancelStore::Failed;
        }
    }
    if (stored == CancelStore::Stored || stored == CancelStore::AlreadyStored) {
        if (!entry.id.isEmpty())
            journal.markStored(entry.id);
        cancel.journalId.clear();
        return Outcome::done();
    }
    // The journal id is kept along with the flag, so that storeUnstored() can mark the entry once
    // the line is stored. A result of AlreadyCancelled ends here too.
    cancel.unstored = true;
    return reportCancel(kUnstoredCancel, result.appNo, result.amount, result.maskedCard, key);
}

bool RefundLines::storeUnstored(const OrderKey& key, QList<RefundLine>& lines)
{
    // One cancel that cannot be stored makes the result false, but the remaining ones are still
    // tried.
    bool all = true;
    for (RefundLine& cancel : lines) {
        if (!cancel.unstored)
            continue;
        // The line it offsets carries the marks the card layer gave; it is found by its key.
        QStringList marks;
        // Table and PAYSEQ are not enough, since collections of one receivable share them, so the
        // original's approval number must also equal the cancel's APPSORNO. The suffix test keeps
        // out other cancel lines. With no match the cancel stays unstored and the method returns
        // false.
        for (const RefundLine& l : lines) {
            if (&l != &cancel && l.table == cancel.table && l.paySeq == cancel.paySeq
                && l.row.text(paycol::AppNo).trimmed() == cancel.row.text(paycol::AppSorNo).trimmed()
                && !l.row.text(paycol::PayName).contains(kCancelSuffix)) {
                marks = {l.row.text(paycol::CancelGb), l.row.text(paycol::AppSorDt), l.row.text(paycol::CancelDt)};
                CancelTarget target = l.target();
                const CancelStore stored = gfStoreCancelLine(key, cancel.row, target, marks, true);
                // A cancel found to be in the table already is treated as stored, so its journal
                // entry is marked and the flag drops.
                if (stored == CancelStore::Stored || stored == CancelStore::AlreadyStored) {
                    if (!cancel.journalId.isEmpty())
                        PaymentJournal().markStored(cancel.journalId);
                    cancel.journalId.clear();
                    cancel.unstored = false;
                }
                // Only the first matching original is tried; a failed store waits for the next
                // call.
                break;
            }
        }
        all = all && !cancel.unstored;
    }
    return all;
}
