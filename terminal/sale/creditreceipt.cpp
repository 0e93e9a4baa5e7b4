/*
 * Finishes the collection of a receivable once the payments taken cover the amount to collect.
 * gsCreditCompletePrint reads the window, settles the receivable line and records an owed receipt
 * in one transaction, and only then prints; the owed receipt is marked printed after the printer
 * took the whole slip. The window afterwards calls gsCreditCompleted, which closes it and brings
 * the screen behind it up to date. The session's saleBusy flag tells which screen that is.
 */
#include "creditreceipt.h"

#include "database.h"
#include "login.h"
#include "numbers.h"
#include "owedreceipts.h"
#include "receiptprinter.h"
#include "saleentry.h"
#include "terminalsession.h"
#include "terminalclock.h"
#include "tenders.h"

#include <limits>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

}  // namespace

void gsCreditCompleted(TerminalSession& session, CollectionWindow& frm)
{
    frm.closeWindow();
    if (session.order.saleBusy) {
        // The sale screen's reset does nothing while the flag is set.
        session.order.saleBusy = false;
        frm.resetSaleScreen();
    } else {
        frm.refreshReceivableList();
    }
}

// The Outcome alone does not tell what happened: payments that fall short return done() just as a
// printed receipt does, and a refusal with 8056 comes with Completed. Callers that must know read
// `completion`.
Outcome gsCreditCompletePrint(TerminalSession& session, CollectionWindow& frm, CreditCompletion* completion)
{
    // A caller may pass null; the result then goes into this local, so the code below writes `how`
    // without testing the pointer.
    CreditCompletion ignored = CreditCompletion::NotComplete;
    CreditCompletion& how = completion ? *completion : ignored;
    how = CreditCompletion::NotComplete;
    const QList<SlipPayment> payments = frm.payments();
    qint64 collected = 0;
    bool rebooked = false;
    for (const SlipPayment& p : payments) {
        const QString name = p.payName.trimmed();
        if (name.isEmpty())
            continue;
        collected += p.appAmt;
        if (name == tenderName(Tender::Receivable))
            rebooked = true;
    }
    if (collected == 0)
        return Outcome::done();
    // A blank amount is 0; one that cannot be read never completes, so nothing is settled on a guess.
    const QString due = frm.amountToCollect().trimmed();
    const std::optional<qint64> amount =
        due.isEmpty() ? std::optional<qint64>(0)
                      : parseStrictNumber(due, std::numeric_limits<qint64>::min() / 2, std::numeric_limits<qint64>::max() / 2);
    // With 30000 to collect, a single line of 20000 stops here as NotComplete; a further line of
    // 10000 makes the sum 30000 and lets it through.
    if (!amount || *amount > collected)
        return Outcome::done();

    // The upper bound is the largest int, so the int casts of this value below cannot cut it.
    const std::optional<qint64> paySeq = parseStrictNumber(frm.paySeq(), 0, std::numeric_limits<int>::max());
    if (!paySeq) {
        how = CreditCompletion::Failed;
        return Outcome::failed();
    }
    const OrderKey key{gsCompany, session.store.storeCd, frm.ordDt().trimmed(), frm.ordSeq().trimmed()};
    {
        // The receipt is owed in the completion's unit, until it reaches the printer.
        DbTransaction tx;
        // The chain stops at the first step that fails, and commit comes last, so neither the
        // settlement nor the owed receipt is committed without the other. A rebooked collection
        // skips the UPDATE but still owes its receipt.
        const bool settled = tx.ok()
            && (rebooked
                || db::execute(QStringLiteral("UPDATE S_ADJUST SET FINISHYN = ? WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ?"
                                              " AND ORDSEQ = ? AND PAYSEQ = ?"),
                               {QStringLiteral("Y"), key.company, key.storeCd, key.ordDt, key.ordSeq, *paySeq}))
            && gfOweReceipt(key, int(*paySeq), session.terminalId) && tx.commit();
        if (!settled) {
            how = CreditCompletion::Failed;
            return Outcome::failed();
        }
    }

    // Set before the printer is touched: the settlement is committed by now, and a printer that
    // fails does not take it back.
    how = CreditCompletion::Completed;
    session.printer.open();
    if (!session.printer.portOpen)
        return Outcome::refused(8056);

    const std::optional<RecordSet> notices = db::select(
        QStringLiteral("SELECT N.NOTICE FROM C_SCHOOLNOTICE N JOIN S_ORDERHEAD H ON N.COMPANY = H.COMPANY AND N.SCHOOLCD = H.SCHOOLCD"
                       " WHERE H.COMPANY = ? AND H.STORECD = ? AND H.ORDDT = ? AND H.ORDSEQ = ?"
                       " AND SUBSTR(q_now(), 1, 10) BETWEEN N.STARTDT AND N.ENDDT"),
        {gsCompany, session.store.storeCd, frm.ordDt().trimmed(), frm.ordSeq().trimmed()});
    if (!notices) {
        session.printer.comClose();
        how = CreditCompletion::Failed;
        return Outcome::failed();
    }
    // A sale whose school has no notice for today prints with an empty one; if several apply, the
    // first row is used.
    const QString notice = notices->isEmpty() ? QString() : notices->text(0, QStringLiteral("NOTICE"));

    const SlipShop shop = SlipShop::fromContext(session.store);
    session.printer.prtText = gfSlipShopHeader(shop)
                + gfPrtPad(QStringLiteral("[판매일] ") + terminalclock::now().toString(QStringLiteral("yyyy.MM.dd HH:mm")), 26,
                           QStringLiteral(" "), QStringLiteral("LF"))
                + kCrLf + gfPrtPad(frm.billText(), 16, QStringLiteral(" "), QStringLiteral("RT")) + kCrLf + gsLine21 + kCrLf;
    session.printer.prtFooterText = gfSlipFooter(shop, notice);
    const QString text = session.printer.prtText + gfPrtPad(QStringLiteral("받을금액"), 30) + gfPrtPad(frm.amountToCollect(), 12, QStringLiteral(" "), QStringLiteral("RT"))
                         + kCrLf + gfSlipPaymentLines(payments) + gsLine21 + kCrLf + gfSlipPaymentBlocks(payments, shop);
    // The footer is sent only after the body printed, and end() only after the footer. If one of
    // them fails, gfReceiptPrinted is not reached and the receipt stays owed.
    if (!session.printer.print(text) || !session.printer.footer() || !session.printer.end()) {
        session.printer.comClose();
        return Outcome::refused(8056);
    }
    gfReceiptPrinted(key, int(*paySeq));
    return Outcome::done();
}
