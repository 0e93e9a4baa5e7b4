#include "checkout.h"

#include "billnumbers.h"
#include "database.h"
#include "login.h"
#include "orphanapprovals.h"
#include "owedreceipts.h"
#include "paymentjournal.h"
#include "salecondition.h"
#include "saleentry.h"
#include "terminalclock.h"
#include "terminalsession.h"

// The checkout's writes: the payment lines over the order's stored ones, the completion of the
// sale with its bill number, the hold, and the approvals the payment journal keeps until stored.
// Each unit writes its audit rows at once (db::AuditBatch): a sale is a few short units, and an
// audit commit for every statement cost more than the statements themselves.

namespace {

const QString kHeldAtCheckout = QStringLiteral("결재");
const QString kCompleted = salefacts::completedStatus();

const QString kOrderGone =
    QStringLiteral("이 주문은 다른 단말기에서 삭제되었습니다. 결제 내역을 확인하십시오.");
const QString kCompletedElsewhere = QStringLiteral(
    "이 주문은 다른 단말기에서 이미 완료되었습니다. 판매 화면을 초기화합니다.");
const QString kJournalLabel = QStringLiteral("frmSale10 : PaymentJournal");
const QString kCompletionFailed = QStringLiteral(
    "판매 완료를 저장하지 못했습니다. 아무것도 바뀌지 않았으며 결제 내역은 그대로 남아 있습니다.");

}  // namespace

Checkout::Step Checkout::afterStore()
{
    if (balance() != 0)
        setKeyIn(balanceText());
    m_focusKey = m_loaded && m_frame5;
    if (amountDue() > gfAppliedTotal(m_rows))
        return Step::Stored;
    const Step done = std::exchange(m_completedInStore, false) ? completed() : complete();
    m_cashKindShown = -1;
    m_approval.cashKind.clear();
    m_approval.identity.clear();
    return done;
}

Checkout::Step Checkout::afterCancel()
{
    setKeyIn(QStringLiteral("0"));
    // A cancellation is stored at once: what the card company took back is in the table before
    // anything else can happen to the window.
    const Step stored = storeLines();
    if (stored == Step::Stored && balance() != 0)
        setKeyIn(balanceText());
    return stored;
}

bool Checkout::readNotice()
{
    // The notice of the server's day, in one read: a read that fails tells the clerk once.
    const std::optional<RecordSet> notice = db::select(
        QStringLiteral("SELECT N.NOTICE FROM C_SCHOOLNOTICE N JOIN S_ORDERHEAD H ON H.COMPANY = N.COMPANY AND H.SCHOOLCD = N.SCHOOLCD"
                       " WHERE H.COMPANY = ? AND H.STORECD = ? AND H.ORDDT = ? AND H.ORDSEQ = ?"
                       " AND SUBSTR(q_today(), 1, 4) || '-' || SUBSTR(q_today(), 5, 2) || '-' || SUBSTR(q_today(), 7, 2)"
                       " BETWEEN N.STARTDT AND N.ENDDT"),
        {gsCompany, session().store.storeCd, session().order.ordDt, session().order.ordSeq});
    if (!notice) {
        m_completionReported = true;
        return false;
    }
    m_notice = notice->isEmpty() ? QString() : notice->text(0, QStringLiteral("NOTICE"));
    return true;
}

bool Checkout::writeCompletion(Outcome* billRefusal)
{
    if (m_billNo.isEmpty()) {
        QString drawn;
        const Outcome bill = gfNewBillNo(session().store.storeCd, &drawn);
        if (!bill.ok()) {
            m_completionReported = bill.isFailed();
            if (billRefusal)
                *billRefusal = bill;
            return false;
        }
        m_billNo = drawn;
    }
    const db::One head = db::executeOne(
        QStringLiteral("UPDATE S_ORDERHEAD SET STATNM = ?, CUSTNAME = ?, RETUAMT = ?, RECVAMT = ?, BILLNO = ?, G2BAMT = ?,"
                       " SCHBAN = ?, SCHBUN = ?, DCPRO = ?, DCAMT = ?"
                       " WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?"),
        {kCompleted, session().order.custName, change(), m_summary.amountDue, m_billNo, session().order.g2bAmt, session().order.schBan,
         session().order.schBun, m_summary.discountPercent, m_summary.discountAmount, gsCompany, session().store.storeCd, session().order.ordDt,
         session().order.ordSeq});
    if (head != db::One::Done) {
        m_completionReported = head == db::One::Failed;
        return false;
    }
    if (session().order.g2bSeq >= 1) {
        const db::One roster = db::executeOne(
            QStringLiteral("UPDATE C_G2B_STUDENT SET G2BSTATE = '1', G2BAMT = ?, G2BCHOICE = ?, BILLNO = ?, UPDDT = ?,"
                           " UPDUSER = ? WHERE COMPANY = ? AND YYYY = ? AND SEASON = ? AND BRANDCD = ? AND SCHOOLCD = ?"
                           " AND G2BSEQ = ?"),
            {session().order.g2bAmt, session().order.g2bChoice, m_billNo, gfDbNow(), gsUserId, gsCompany, session().order.g2bYear, session().order.g2bSeason, session().store.brandCd,
             session().order.schoolCd, session().order.g2bSeq});
        if (roster != db::One::Done) {
            m_completionReported = roster == db::One::Failed;
            return false;
        }
    }
    // Owed until the receipt reaches the printer: a terminal that dies before hears of it again.
    // A sale keyed in by hand after the fact gets no receipt.
    return !session().order.posOrder || gfOweReceipt(orderKey(), 0, session().terminalId);
}

Checkout::Step Checkout::complete()
{
    // Tried with the lines a moment ago, the completion failed and the database said why: the
    // same statements again would only say it a second time. The next press tries again.
    if (std::exchange(m_completionReported, false)) {
        tell(Outcome::refused(kCompletionFailed));
        return Step::StoreFailed;
    }
    // The notice is read first, so the transaction below holds no lock while it waits on a read.
    if (!readNotice())
        return Step::StoreFailed;

    const QString earlierBillNo = m_billNo;
    auto fail = [&](const QString& text) {
        m_billNo = earlierBillNo;
        tell(Outcome::refused(text));
        return Step::StoreFailed;
    };
    {
        DbTransaction tx;
        if (!tx.ok())
            return fail({});
        db::AuditBatch audit;
        if (const OrderGuard guard = guardWrite(); guard != OrderGuard::Passed) {
            tx.rollback();
            if (guard == OrderGuard::Failed)
                return fail(kCompletionFailed);
            m_billNo = earlierBillNo;
            return refusedWrite(guard);
        }
        Outcome billRefusal = Outcome::done();
        if (!writeCompletion(&billRefusal)) {
            tx.rollback();
            if (!billRefusal.ok())
                tell(billRefusal);
            return fail(kCompletionFailed);
        }
        audit.end();
        if (!tx.commit())
            return fail(kCompletionFailed);
    }
    ++session().order.writeVer;
    return completed();
}

Checkout::Step Checkout::completed()
{
    session().order.g2bChoice.clear();
    session().order.g2bSeq = 0;
    session().pick.waitNo.clear();
    session().pick.ordSeq.clear();
    session().pick.ordDt.clear();
    return Step::Completed;
}

Checkout::Step Checkout::hold()
{
    const Step stored = storeLines();
    if (stored != Step::Stored)
        return stored;
    QString waitNo = session().order.waitNo;
    {
        DbTransaction tx;
        if (!tx.ok())
            return Step::StoreFailed;
        db::AuditBatch audit;
        if (const OrderGuard guard = guardWrite(); guard != OrderGuard::Passed) {
            tx.rollback();
            return refusedWrite(guard);
        }
        if (waitNo.isEmpty()) {
            const std::optional<QString> drawn = gfDrawWaitNo(gsCompany, session().store.storeCd, session().order.ordDt);
            if (!drawn)
                return Step::StoreFailed;
            waitNo = *drawn;
        }
        m_approval.holdMark = kHeldAtCheckout;
        const db::One head = db::executeOne(
            QStringLiteral("UPDATE S_ORDERHEAD SET WAITNO = ?, CUSTNAME = ?, STATNM = ?, RETUAMT = ?, BILLNO = ?, G2BAMT = ?,"
                           " SCHBAN = ?, SCHBUN = ?, DCPRO = ?, DCAMT = ?"
                           " WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?"),
            {waitNo, session().order.custName, m_approval.holdMark, change(), m_billNo, session().order.g2bAmt, session().order.schBan, session().order.schBun, session().order.dcPro,
             session().order.dcAmt, gsCompany, session().store.storeCd, session().order.ordDt, session().order.ordSeq});
        if (head != db::One::Done) {
            tx.rollback();
            if (head == db::One::NoRow)
                tell(Outcome::refused(kOrderGone));
            return Step::StoreFailed;
        }
        // Held, the order is left for whichever terminal takes it back.
        if (!gfReleaseOrderClaim(orderKey(), session().terminalId))
            return Step::StoreFailed;
        audit.end();
        if (!tx.commit())
            return Step::StoreFailed;
    }
    ++session().order.writeVer;
    session().order.waitNo = waitNo;
    session().pick.waitNo.clear();
    session().pick.ordSeq.clear();
    session().pick.ordDt.clear();
    return Step::Held;
}

OrderGuard Checkout::guardWrite() const
{
    return gfGuardOrderWrite(orderKey(), session().order.writeVer, session().terminalId);
}

void Checkout::renewClaim() const
{
    if (!session().order.ordSeq.isEmpty())
        gfRenewOrderClaim(orderKey(), session().terminalId);
}

Checkout::Step Checkout::refusedWrite(OrderGuard guard)
{
    switch (guard) {
    case OrderGuard::Passed:
        return Step::None;
    case OrderGuard::Completed:
        // Another terminal that took the same order back completed it: one bill, one receipt.
        tell(Outcome::refused(kCompletedElsewhere));
        return Step::CompletedElsewhere;
    case OrderGuard::Changed:
        tell(gfOrderGuardOutcome(guard));
        return Step::Reload;
    case OrderGuard::HeldElsewhere:
        tell(gfOrderGuardOutcome(guard));
        return Step::HeldElsewhere;
    case OrderGuard::Gone:
        tell(Outcome::refused(kOrderGone));
        return Step::StoreFailed;
    case OrderGuard::Failed:
        break;
    }
    return Step::StoreFailed;
}

Checkout::Step Checkout::takeHold()
{
    // The order's claim, and the state this window read, checked and kept before the card
    // service moves money: a terminal that lost the order to another never charges for it.
    DbTransaction tx;
    if (!tx.ok())
        return Step::StoreFailed;
    db::AuditBatch audit;
    if (const OrderGuard guard = gfGuardOrderHold(orderKey(), session().order.writeVer, session().terminalId);
        guard != OrderGuard::Passed) {
        tx.rollback();
        return refusedWrite(guard);
    }
    audit.end();
    return tx.commit() ? Step::None : Step::StoreFailed;
}

void Checkout::describeEntry(PaymentJournalEntry& entry, const VanResult& /*result*/) const
{
    // The write count the hold before the call found: any later write is another's, or a store of
    // this window that took the approval with it.
    entry.writeVer = session().order.writeVer;
}

Checkout::Step Checkout::storeLines()
{
    return writeLines(false);
}

Checkout::Step Checkout::storeTender()
{
    // A tender that pays the sale in full stores its line and completes the sale in one unit.
    m_completionReported = false;
    return writeLines(amountDue() <= gfAppliedTotal(m_rows));
}

Checkout::Step Checkout::writeLines(bool completing)
{
    m_cashPayName.clear();
    m_completedInStore = false;
    const QString earlierBillNo = m_billNo;
    OrderGuard guard = OrderGuard::Failed;
    Outcome stored = Outcome::failed();
    bool completed = false;
    bool storeAlone = false;
    {
        // The grid is written over the order's stored lines only as this terminal read them:
        // never over a sale another terminal completed, nor over lines it stored meanwhile.
        DbTransaction tx;
        if (tx.ok()) {
            db::AuditBatch audit;
            guard = guardWrite();
            if (guard == OrderGuard::Passed) {
                stored = gfStorePaymentLines(orderKey(), m_rows);
                if (stored.ok() && !gfKeepAmountDue(orderKey(), amountDue()))
                    stored = Outcome::failed();
                if (stored.ok() && completing) {
                    // The notice is read inside the unit: a server lost before it is then told
                    // once, by the unit.
                    completed = readNotice() && writeCompletion(nullptr);
                    if (!completed) {
                        m_billNo = earlierBillNo;
                        // The lines must not wait on a completion that cannot be written: they
                        // are stored alone, and the completion, tried on its own, tells why it
                        // fails. Lost with the connection, or given up on another's lock, the
                        // unit keeps nothing, as any store: a second try would wait as long
                        // again, and might complete the sale after the clerk read it was not.
                        storeAlone = true;
                    }
                }
                audit.end();
                if (storeAlone) {
                    tx.rollback();
                    if (gfbLastUnitLostConnection() || gfbLastUnitWaitedOut()) {
                        storeAlone = false;
                        stored = Outcome::failed();
                    }
                } else if (stored.ok() && !tx.commit()) {
                    stored = Outcome::failed();
                    completed = false;
                    m_billNo = earlierBillNo;
                }
                if (stored.ok() && !storeAlone)
                    ++session().order.writeVer;
            } else if (guard != OrderGuard::Completed) {
                stored = gfOrderGuardOutcome(guard);
            }
        }
    }
    if (storeAlone)
        return writeLines(false);
    if (guard == OrderGuard::Changed || guard == OrderGuard::Gone || guard == OrderGuard::HeldElsewhere) {
        cancelOrphanedApprovals();
        tell(stored);
        return guard == OrderGuard::Changed ? Step::Reload : guard == OrderGuard::HeldElsewhere ? Step::HeldElsewhere : Step::StoreFailed;
    }
    if (guard == OrderGuard::Completed) {
        // Another terminal's sale took its own payment: this window's card would charge twice.
        cancelOrphanedApprovals();
        tell(Outcome::refused(kCompletedElsewhere));
        return Step::CompletedElsewhere;
    }
    settleApprovals(stored.ok());
    if (!stored.ok()) {
        tell(stored);
        return Step::StoreFailed;
    }
    m_removed.clear();
    m_completedInStore = completed;
    return Step::Stored;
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
        if (entry.table.isEmpty() && entry.kind == PaymentJournalEntry::Kind::Approval) {
            const JournaledApproval approval = gfStoreJournaledApproval(key, row, entry.writeVer);
            if (approval == JournaledApproval::Orphaned) {
                // Completed or written by another terminal since the card was charged: never
                // added to that order, it waits to be cancelled at the next start instead.
                if (!gfKeepOrphanToCancel(journal, entry, kJournalLabel))
                    allStored = false;
                continue;
            }
            ok = approval == JournaledApproval::Stored;
        } else if (!entry.table.isEmpty() && entry.kind == PaymentJournalEntry::Kind::Approval) {
            // A collection's approval: a new line of its receivable.
            ok = gfStoreRecoveredCollection(key, entry.cancelledPaySeq, row);
        } else if (!entry.table.isEmpty()) {
            // A refund's or a collection's cancel: it goes under the line it cancels, in that line's table.
            const CancelStore stored = gfStoreCancelLine(key, row, {entry.table, entry.cancelledPaySeq, entry.cancelledCreditSeq},
                                                         entry.cancelMarks, true);
            ok = stored == CancelStore::Stored || stored == CancelStore::AlreadyStored;
        } else {
            ok = gfStoreJournaledLine(key, row, true, entry.cancelledAppNo, entry.cancelMarks).ok();
        }
        if (!ok) {
            allStored = false;
            continue;
        }
        journal.markStored(entry.id);
    }
    return allStored;
}

