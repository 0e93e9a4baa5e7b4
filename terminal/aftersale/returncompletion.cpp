/*
 * Records a refunded order as returned and produces its receipt. The record step runs inside one
 * transaction: it stamps the head, copies the lines into S_RETURN under a drawn number, releases
 * the roster row and reads the stamp back, and an early return at any of these points leaves
 * before the commit. The stamp doubles as the lock between terminals, so it has to stay ahead of
 * the other writes. Printing is a separate step that writes nothing and builds its slip from the
 * sale and payments handed in, so callers run it after a successful record.
 */
#include "returncompletion.h"

#include "database.h"
#include "login.h"
#include "salecondition.h"
#include "saleslips.h"
#include "terminalsession.h"
#include "terminalclock.h"

namespace {

// Texts this screen makes at run time.
const QString kNoBusinessDate = QStringLiteral("개점일자가 없습니다. 개점작업을 다시 하십시오.");
const QString kAlreadyReturned =
    QStringLiteral("이미 반품 처리된 주문입니다. 반품을 다시 기록하지 않았습니다.");
const QString kOrderGone = QStringLiteral("반품할 주문을 찾을 수 없습니다. 반품을 기록하지 않았습니다.");
QString returnsUsedUp(const QString& retDt)
{
    return QStringLiteral("이 매장의 %1 반품번호 999개를 모두 사용했습니다. 반품을 기록하지 않았습니다. 담당자에게 연락바랍니다.")
        .arg(retDt);
}

const QString kRecordLabel = QStringLiteral("frmReturn05 : sReturnComplete");
// The greatest number that fits the three digits of RETSEQ; once it is used, the numbered insert
// reports Exhausted and the return is refused.
constexpr int kLastRetSeq = 999;

const QString kWhereKey = QStringLiteral(" WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?");

// The values stand in the order of the placeholders in kWhereKey. A statement with placeholders
// ahead of its WHERE binds those first and appends these.
SqlParams keyParams(const OrderKey& k)
{
    return {k.company, k.storeCd, k.ordDt, k.ordSeq};
}

// A head whose CANCELDT is empty counts as not returned, as every reader of the stock takes it.
const QString kNotReturned = QStringLiteral(" AND ") + salefacts::notCancelledSql(QString());

// Both the printed receipt and its text go through this mapping, so they can't drift apart. The
// summary is read by position (0 school, 3 customer, 4 telephone); a shorter list gives empty
// strings.
AfterSaleSlip slipOf(const ReprintRequest& sale, const QList<PaymentRow>& payments)
{
    AfterSaleSlip slip;
    // The return receipt is dated when it is printed, not when the sale was made.
    slip.when = terminalclock::now().toString(QStringLiteral("yyyy.MM.dd hh:mm"));
    slip.billNo = sale.billNo;
    slip.school = sale.summary.value(0);
    slip.customer = sale.summary.value(3);
    slip.telephone = sale.summary.value(4);
    slip.values = sale.values;
    slip.lines = sale.lines;
    slip.payments = payments;
    return slip;
}

}  // namespace

Outcome ReturnCompletion::record(const ReturnRequest& request, ReturnRecorded* recorded)
{
    // Only the length is looked at, so an empty date is refused here before a transaction is
    // opened.
    if (request.retDt.size() != 8)
        return Outcome::refused(kNoBusinessDate);
    const OrderKey& key = request.key;
    const SqlParams kp = keyParams(key);

    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();

    // The stamp goes first: of two terminals completing the same order, the second finds it
    // stamped here and writes nothing more.
    switch (db::executeOne(QStringLiteral("UPDATE S_ORDERHEAD SET CANCELDT = q_now(), CANCELG2BAMT = -G2BAMT") + kWhereKey
                               + kNotReturned,
                           kp)) {
    case db::One::Failed:
        return Outcome::failed();
    // The update misses for two reasons, an order already stamped or one that no longer exists.
    // Counting heads by key alone, without the not-returned condition, tells them apart: 1 means
    // returned, 0 means gone.
    case db::One::NoRow: {
        const std::optional<long> heads = db::scalar<long>(QStringLiteral("SELECT COUNT(*) FROM S_ORDERHEAD") + kWhereKey, kp);
        if (!heads)
            return Outcome::failed();
        return Outcome::refused(*heads > 0 ? kAlreadyReturned : kOrderGone);
    }
    case db::One::Done:
        break;
    }

    // Return numbers run per company, shop and return date. The order's own date plays no part in
    // the numbering.
    const SqlParams day{key.company, key.storeCd, request.retDt};
    QString retSeq;
    const NumberedInsert numbered = gfInsertNumbered(
        kRecordLabel, 3, kLastRetSeq,
        [&](int* greatest) {
            const std::optional<int> g = db::greatestCode(QStringLiteral("S_RETURN"), QStringLiteral("RETSEQ"),
                                                          QStringLiteral("COMPANY = ? AND STORECD = ? AND RETDT = ?"), day);
            if (!g)
                return false;
            *greatest = *g;
            return true;
        },
        [&](const QString& seq) {
            // The four values of the select list come first because their placeholders precede the
            // WHERE. All lines of the order share one RETSEQ, and the DETAILSEQ copied from the
            // order keeps them apart.
            SqlParams p{request.retDt, seq, request.reason, request.userId};
            p << kp;
            // Every line as it stands now: there is no partial return.
            return db::execQuiet(
                QStringLiteral("INSERT INTO S_RETURN (COMPANY, STORECD, RETDT, RETSEQ, DETAILSEQ, SCHOOLCD, SCHOOLNM, UNIFORMCD,"
                               " UNIFORMNM, YYYY, SEASON, ST, SIZETAB, SIZE, CNT, AMT, RETMEMO, ORDDT, ORDSEQ, REGUSER)"
                               " SELECT COMPANY, STORECD, CAST(? AS VARCHAR(8)), CAST(? AS VARCHAR(3)), DETAILSEQ, SCHOOLCD,"
                               " SCHOOLNM, UNIFORMCD, UNIFORMNM, YYYY, SEASON, ST, SIZETAB, SIZE, CNT, AMT,"
                               " CAST(? AS VARCHAR(20)), ORDDT, ORDSEQ, CAST(? AS VARCHAR(10)) FROM S_ORDERDETAIL")
                    + kWhereKey,
                p, nullptr);
        },
        &retSeq);
    if (numbered == NumberedInsert::Failed)
        return Outcome::failed();
    if (numbered == NumberedInsert::Exhausted)
        return Outcome::refused(returnsUsedUp(request.retDt));

    // The school-paid amount of a returned sale is no longer owed: the roster entry is free again.
    if (!request.billNo.isEmpty()
        && !db::execute(QStringLiteral("UPDATE C_G2B_STUDENT SET G2BSTATE = ?, G2BAMT = 0, G2BCHOICE = '', BILLNO = '',"
                                       " UPDDT = q_now(), UPDUSER = ? WHERE COMPANY = ? AND BILLNO = ?"),
                        {QStringLiteral("2"), request.userId, key.company, request.billNo}))
        return Outcome::failed();

    // The stamp was set by the server's clock, so it is read back inside the transaction to hand
    // the caller the stored value rather than the terminal's time.
    const std::optional<QString> cancelDt = db::scalar<QString>(QStringLiteral("SELECT CANCELDT FROM S_ORDERHEAD") + kWhereKey, kp);
    if (!cancelDt)
        return Outcome::failed();
    if (!tx.commit())
        return Outcome::failed();
    // Filled only after the commit, so with any other outcome the caller's struct is untouched. A
    // null pointer is accepted.
    if (recorded)
        *recorded = {retSeq, *cancelDt};
    return Outcome::done();
}

// No value means the read failed and must not be taken for "not returned". The answer can be stale
// by the time of a record, which therefore makes its own check in the update.
std::optional<bool> ReturnCompletion::isReturned(const OrderKey& key)
{
    const std::optional<QString> cancelDt =
        db::scalar<QString>(QStringLiteral("SELECT CANCELDT FROM S_ORDERHEAD") + kWhereKey, keyParams(key));
    if (!cancelDt)
        return std::nullopt;
    return !cancelDt->isEmpty();
}

Outcome ReturnCompletion::printReceipt(const ReprintRequest& sale, const QList<PaymentRow>& payments)
{
    // Read before anything goes to the printer, so a failed read prints no copy.
    const std::optional<QString> notice = gfSchoolNoticeToday(sale.schoolCd);
    if (!notice)
        return Outcome::failed();
    return gfPrintAfterSaleReceipt(m_session.printer, slipOf(sale, payments), SlipShop::fromContext(m_session.store), *notice);
}

// The slip takes the present time on each call, so text made a minute apart from the print shows a
// different time.
QString ReturnCompletion::receiptText(const ReprintRequest& sale, const QList<PaymentRow>& payments)
{
    return gfAfterSaleReceiptText(slipOf(sale, payments), SlipShop::fromContext(m_session.store));
}
