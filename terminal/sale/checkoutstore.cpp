#include "checkout.h"

#include "billnumbers.h"
#include "database.h"
#include "login.h"
#include "paymentjournal.h"
#include "salecondition.h"
#include "saleentry.h"
#include "terminalclock.h"
#include "terminalsession.h"

// The checkout's writes: the payment lines over the order's stored ones, the completion of the
// sale with its bill number, the hold, and the approvals the payment journal keeps until stored.

namespace {

const QString kHeldAtCheckout = QStringLiteral("결재");
const QString kCompleted = salefacts::completedStatus();

const QString kOrderGone =
    QStringLiteral("이 주문은 다른 단말기에서 삭제되었습니다. 결제 내역을 확인하십시오.");
const QString kCompletedElsewhere = QStringLiteral(
    "이 주문은 다른 단말기에서 이미 완료되었습니다. 판매 화면을 초기화합니다.");
const QString kApprovalOnCompleted = QStringLiteral(
    "방금 승인된 결제는 완료된 주문에 저장되었습니다. 반품 화면에서 확인하고 취소하십시오.");
const QString kCompletionFailed = QStringLiteral(
    "판매 완료를 저장하지 못했습니다. 아무것도 바뀌지 않았으며 결제 내역은 그대로 남아 있습니다.");
const QString kUnstoredApproval =
    QStringLiteral("승인된 결제를 저장하지 못했습니다. 결제 내역에 남아 있으며 다음 저장 때 다시 저장합니다.");

}  // namespace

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
        tell(Outcome::refused(text));
        return Step::StoreFailed;
    };
    {
        DbTransaction tx;
        if (!tx.ok())
            return fail({});
        switch (const OrderGuard guard = guardWrite()) {
        case OrderGuard::Passed:
            break;
        case OrderGuard::Completed:
            // Another terminal that took the same order back completed it: one bill, one receipt.
            tx.rollback();
            m_billNo = earlierBillNo;
            tell(Outcome::refused(kCompletedElsewhere));
            return Step::CompletedElsewhere;
        case OrderGuard::Changed:
            tx.rollback();
            m_billNo = earlierBillNo;
            tell(gfOrderGuardOutcome(guard));
            return Step::Reload;
        case OrderGuard::Gone:
            tx.rollback();
            return fail(kOrderGone);
        case OrderGuard::Failed:
            tx.rollback();
            return fail(kCompletionFailed);
        }
        if (m_billNo.isEmpty()) {
            QString drawn;
            const Outcome bill = gfNewBillNo(m_session.store.storeCd, &drawn);
            if (!bill.ok()) {
                tx.rollback();
                tell(bill);
                return fail(kCompletionFailed);
            }
            m_billNo = drawn;
        }
        const db::One head = db::executeOne(
            QStringLiteral("UPDATE S_ORDERHEAD SET STATNM = ?, CUSTNAME = ?, RETUAMT = ?, RECVAMT = ?, BILLNO = ?, G2BAMT = ?,"
                           " SCHBAN = ?, SCHBUN = ?, DCPRO = ?, DCAMT = ?"
                           " WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?"),
            {kCompleted, m_session.order.custName, amountValue(m_change), m_summary.amountDue, m_billNo, m_session.order.g2bAmt, m_session.order.schBan,
             m_session.order.schBun, m_summary.discountPercent, m_summary.discountAmount, gsCompany, m_session.store.storeCd, m_session.order.ordDt,
             m_session.order.ordSeq});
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
    ++m_session.order.writeVer;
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
        if (const OrderGuard guard = guardWrite(); guard != OrderGuard::Passed) {
            tx.rollback();
            tell(guard == OrderGuard::Completed ? Outcome::refused(kCompletedElsewhere) : gfOrderGuardOutcome(guard));
            return guard == OrderGuard::Completed ? Step::CompletedElsewhere
                   : guard == OrderGuard::Changed ? Step::Reload
                                                  : Step::StoreFailed;
        }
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
                tell(Outcome::refused(kOrderGone));
            return Step::StoreFailed;
        }
        // Held, the order is left for whichever terminal takes it back.
        if (!gfReleaseOrderClaim(gfOpenOrderKey(m_session), m_session.terminalId))
            return Step::StoreFailed;
        if (!tx.commit())
            return Step::StoreFailed;
    }
    ++m_session.order.writeVer;
    m_session.order.waitNo = waitNo;
    m_session.pick.waitNo.clear();
    m_session.pick.ordSeq.clear();
    m_session.pick.ordDt.clear();
    return Step::Held;
}

OrderGuard Checkout::guardWrite() const
{
    return gfGuardOrderWrite(gfOpenOrderKey(m_session), m_session.order.writeVer, m_session.terminalId);
}

void Checkout::renewClaim() const
{
    if (!m_session.order.ordSeq.isEmpty())
        gfRenewOrderClaim(gfOpenOrderKey(m_session), m_session.terminalId);
}

void Checkout::leave() const
{
    if (!m_session.order.ordSeq.isEmpty())
        gfReleaseOrderClaim(gfOpenOrderKey(m_session), m_session.terminalId);
}

Checkout::Step Checkout::storeOnly()
{
    m_cashPayName.clear();
    OrderGuard guard = OrderGuard::Failed;
    Outcome stored = Outcome::failed();
    {
        // The grid is written over the order's stored lines only as this terminal read them:
        // never over a sale another terminal completed, nor over lines it stored meanwhile.
        DbTransaction tx;
        if (tx.ok()) {
            guard = guardWrite();
            if (guard == OrderGuard::Passed) {
                stored = gfStorePaymentLines(gfOpenOrderKey(m_session), m_rows);
                if (stored.ok() && !tx.commit())
                    stored = Outcome::failed();
                if (stored.ok())
                    ++m_session.order.writeVer;
            } else if (guard != OrderGuard::Completed) {
                stored = gfOrderGuardOutcome(guard);
            }
        }
    }
    if (guard == OrderGuard::Changed || guard == OrderGuard::Gone) {
        reportUnstoredApprovals();
        tell(stored);
        return guard == OrderGuard::Changed ? Step::Reload : Step::StoreFailed;
    }
    if (guard == OrderGuard::Completed) {
        // What the card company approved in this window is money moved: it goes with the order.
        const bool approvals = !m_pending.isEmpty();
        if (approvals && gfStorePaymentJournal())
            m_pending.clear();
        tell(Outcome::refused(approvals ? kCompletedElsewhere + QStringLiteral("\r\n") + kApprovalOnCompleted : kCompletedElsewhere));
        return Step::CompletedElsewhere;
    }
    if (!stored.ok()) {
        reportUnstoredApprovals();
        tell(stored);
        return Step::StoreFailed;
    }
    forgetStoredApprovals();
    return Step::Stored;
}

void Checkout::reportUnstoredApprovals()
{
    for (const PendingApproval& p : m_pending)
        reportApproval(kUnstoredApproval, p.appNo, p.amount, p.maskedCard);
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
        if (!entry.table.isEmpty() && entry.kind == PaymentJournalEntry::Kind::Approval) {
            // A collection's approval: a new line of its receivable.
            ok = gfStoreJournaledCollection(key, entry.cancelledPaySeq, row).ok();
        } else if (!entry.table.isEmpty()) {
            // A refund's or a collection's cancel: it goes under the line it cancels, in that line's table.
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

