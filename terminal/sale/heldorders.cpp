/*
 * Lists, reports and deletes a shop's parked orders with SQL on S_ORDERHEAD and S_ADJUST. The
 * condition texts in the unnamed namespace are shared by the queries, so those queries must use
 * the table aliases OH and A. sSelectQuery gives the rows that stateText labels, while
 * unfinishedPayments collects the totals that unfinishedLines and unfinishedNotice turn into text
 * for the clerk. A failed read gives no value, which a caller must keep apart from an empty list.
 * deleteOrder runs its lock, claim check, payment check and deletes in that order inside one
 * transaction.
 */
#include "heldorders.h"

#include "database.h"
#include "login.h"
#include "openorder.h"
#include "salecondition.h"
#include "saleentry.h"
#include "storecontext.h"

namespace {

// Texts this box makes at run time.
const QString kUnfinishedState = QStringLiteral("결제미완료");
const QString kNoticeHead = QStringLiteral(
    "결제를 받았으나 완료되지 않은 주문이 있습니다.\r\n"
    "보관함에서 가져가 남은 금액을 받아 완료하거나 결제를 취소하십시오.");
QString noticeLine(const UnfinishedPayment& o)
{
    // "20250305" becomes "2025-03-05"; a day of any other length is shown as it is stored.
    const QString day = o.ordDt.size() == 8 ? o.ordDt.left(4) + QLatin1Char('-') + o.ordDt.mid(4, 2) + QLatin1Char('-') + o.ordDt.mid(6, 2)
                                            : o.ordDt;
    // One arg call with all five texts fills the placeholders in a single pass, so a customer name
    // that contains "%4" is not replaced by the amount.
    return QStringLiteral("주문 %1 %2  고객 %3  결제 %4원  남은 금액 %5원")
        .arg(day, o.ordSeq, o.custName.trimmed().isEmpty() ? QStringLiteral("-") : o.custName.trimmed(), amountText(o.paid),
             amountText(o.due));
}
QString noticeMore(qsizetype n) { return QStringLiteral("외 %1건").arg(n); }
constexpr qsizetype kNoticeLines = 10;

const QString kSameOrder =
    QStringLiteral("A.COMPANY = OH.COMPANY AND A.STORECD = OH.STORECD AND A.ORDDT = OH.ORDDT AND A.ORDSEQ = OH.ORDSEQ");
const QString kNotCompleted = salefacts::notCompletedSql(QStringLiteral("OH"));
// A payment the customer made that was not taken back: the order cannot simply be forgotten.
const QString kLivePayment = QStringLiteral("A.PAYNAME IN ('카드', '현금', '계좌') AND TRIM(COALESCE(A.CANCELGB, '')) = ''");
// Namespace-scope objects of one file are initialised from top to bottom, so this text must stay
// below the two it is built from.
const QString kHoldsPayment =
    QStringLiteral("EXISTS (SELECT 1 FROM S_ADJUST A WHERE ") + kSameOrder + QStringLiteral(" AND ") + kLivePayment + QLatin1Char(')');

}  // namespace

std::optional<QList<HeldOrderRow>> HeldOrders::sSelectQuery(const QString& ordDt, const HeldOrderFilter& f)
{
    // This text serves twice, as the PAID column and as the second branch of the WHERE. It has no
    // placeholders, so the repetition adds nothing to the parameters.
    const QString unfinished = kNotCompleted + QStringLiteral(" AND ") + kHoldsPayment;
    // A held order needs its school's row; an order that holds payments is listed whatever
    // became of its school.
    QString sql = QStringLiteral("SELECT OH.REGTM, SC.SCHOOLNAME, OH.CUSTNAME, OH.CUSTTEL, OH.WAITNO, OH.STATNM, OH.ORDDT, OH.ORDSEQ,"
                                 " CASE WHEN ") + unfinished + QStringLiteral(" THEN 1 ELSE 0 END AS PAID"
        " FROM S_ORDERHEAD OH LEFT JOIN C_SCHOOL SC ON SC.COMPANY = OH.COMPANY AND SC.SCHOOLCD = OH.SCHOOLCD"
        " WHERE OH.COMPANY = ? AND OH.STORECD = ?"
        " AND ((SC.SCHOOLCD IS NOT NULL AND OH.ORDDT = ? AND OH.STATNM IN ('판매', '결재')) OR (")
        + unfinished + QStringLiteral("))");
    // The parameters are bound by position: each condition added to the text from here on must
    // append its values to p in the same step.
    const ClaimCondition free = gfNobodyElseAt(QStringLiteral("OH"), m_terminal);
    sql += QStringLiteral(" AND ") + free.sql;
    SqlParams p{gsCompany, m_shop.storeCd, ordDt};
    p << free.params;
    const QString school = f.schoolCd.trimmed();
    if (!school.isEmpty() && school != QLatin1String("*")) {
        sql += QStringLiteral(" AND OH.SCHOOLCD = ?");
        p << school;
    }
    if (!f.name.trimmed().isEmpty()) {
        // The backslash named by ESCAPE belongs with likeEscape, so that a typed percent sign or
        // underscore is matched as a plain character.
        sql += QStringLiteral(" AND OH.CUSTNAME LIKE ? ESCAPE '\\'");
        p << QLatin1Char('%') + db::likeEscape(f.name.trimmed()) + QLatin1Char('%');
    }
    if (!f.tel.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND OH.CUSTTEL = ?");
        p << f.tel.trimmed();
    }
    if (!f.waitNo.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND OH.WAITNO = ?");
        p << f.waitNo.trimmed();
    }
    // The chosen day sorts as 0 and comes first, the other days follow by date. NULLS FIRST is
    // spelled out because PostgreSQL otherwise puts nulls last in an ascending sort.
    sql += QStringLiteral(" ORDER BY CASE WHEN OH.ORDDT = ? THEN 0 ELSE 1 END, OH.ORDDT, OH.WAITNO NULLS FIRST, OH.ORDSEQ");
    // The day is bound a second time for the CASE in the ORDER BY, so it has to be the last
    // parameter.
    p << ordDt;
    const std::optional<RecordSet> rs = db::select(sql, p);
    if (!rs)
        return std::nullopt;
    QList<HeldOrderRow> out;
    for (int r = 0; r < rs->rowCount(); ++r) {
        const auto t = [&](const char* c) { return rs->text(r, QLatin1String(c)); };
        // The values are matched to the members of HeldOrderRow by position; a member added or
        // moved there must be moved here too.
        HeldOrderRow row{t("REGTM"), t("SCHOOLNAME"), t("CUSTNAME"), t("CUSTTEL"), t("WAITNO"), t("STATNM"), t("ORDDT"), t("ORDSEQ"),
                         rs->number(r, QStringLiteral("PAID")) != 0};
        // Another day's order shows its day beside the time.
        if (row.ordDt != ordDt && row.ordDt.size() == 8)
            row.regTm = row.ordDt.mid(4, 2) + QLatin1Char('/') + row.ordDt.mid(6, 2) + QLatin1Char(' ') + row.regTm;
        out << row;
    }
    return out;
}

QString HeldOrders::stateText(const HeldOrderRow& row)
{
    // The condition is the blank state and the payment together. A paid order whose head still has
    // a state text shows that text.
    return row.statNm.trimmed().isEmpty() && row.paid ? kUnfinishedState : row.statNm;
}

// Joins each order with its S_ADJUST lines and sums them per order. The inner join leaves out an
// order without such lines, and the HAVING clause then keeps those with at least one live payment.
std::optional<QList<UnfinishedPayment>> HeldOrders::unfinishedPayments(const QString& approvedOn)
{
    // The box's list leaves out the orders another terminal is at; the day closing's takes every
    // order with a live payment of its day.
    const bool ofDay = !approvedOn.isEmpty();
    const ClaimCondition free = gfNobodyElseAt(QStringLiteral("OH"), m_terminal);
    const QString where = ofDay ? QString() : QStringLiteral(" AND ") + free.sql;
    // APPDTTM starts with the day as six digits, so its first six characters are compared with
    // `approvedOn`.
    const QString live = ofDay ? kLivePayment + QStringLiteral(" AND SUBSTR(A.APPDTTM, 1, 6) = ?") : kLivePayment;
    // Either the claim condition or the approval day brings placeholders, not both, so one
    // appended list fits: the claim's stand in the WHERE, the day's in the HAVING.
    const SqlParams p = SqlParams{gsCompany, m_shop.storeCd} << (ofDay ? SqlParams{approvedOn} : free.params);
    // The live condition stands in the HAVING and not in the WHERE, because there it would drop
    // the cancellation lines from the sums. The sums only add, so a cancellation is netted through
    // a negative APPAMT.
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral("SELECT OH.ORDDT, OH.ORDSEQ, OH.WAITNO, OH.CUSTNAME, COALESCE(OH.RECVAMT, 0) AS RECVAMT,"
                       " SUM(CASE WHEN A.PAYNAME IN ('카드', '카드취소', '현금', '현금취소', '계좌', '계좌취소')"
                       " THEN COALESCE(A.APPAMT, 0) ELSE 0 END) AS PAID,"
                       " SUM(CASE WHEN TRIM(COALESCE(A.PAYNAME, '')) <> '' THEN COALESCE(A.APPAMT, 0) ELSE 0 END) AS APPLIED"
                       " FROM S_ORDERHEAD OH JOIN S_ADJUST A ON ")
            + kSameOrder + QStringLiteral(" WHERE OH.COMPANY = ? AND OH.STORECD = ? AND ") + kNotCompleted + where
            + QStringLiteral(" GROUP BY OH.ORDDT, OH.ORDSEQ, OH.WAITNO, OH.CUSTNAME, OH.RECVAMT HAVING SUM(CASE WHEN ") + live
            + QStringLiteral(" THEN 1 ELSE 0 END) > 0 ORDER BY OH.ORDDT, OH.ORDSEQ"),
        p);
    if (!rs)
        return std::nullopt;
    QList<UnfinishedPayment> out;
    for (int r = 0; r < rs->rowCount(); ++r) {
        UnfinishedPayment o;
        o.ordDt = rs->text(r, QStringLiteral("ORDDT"));
        o.ordSeq = rs->text(r, QStringLiteral("ORDSEQ"));
        o.waitNo = rs->text(r, QStringLiteral("WAITNO"));
        o.custName = rs->text(r, QStringLiteral("CUSTNAME"));
        o.paid = rs->number(r, QStringLiteral("PAID"));
        // With 60,000 to receive, 50,000 paid by card and 5,000 on a line of another PAYNAME, PAID
        // is 50,000, APPLIED is 55,000 and 5,000 is still due.
        o.due = rs->number(r, QStringLiteral("RECVAMT")) - rs->number(r, QStringLiteral("APPLIED"));
        out << o;
    }
    return out;
}

std::optional<QString> HeldOrders::unfinishedNotice()
{
    const std::optional<QList<UnfinishedPayment>> orders = unfinishedPayments();
    if (!orders || orders->isEmpty())
        return std::nullopt;
    return (QStringList{kNoticeHead} << unfinishedLines(*orders)).join(QStringLiteral("\r\n"));
}

QStringList HeldOrders::unfinishedLines(const QList<UnfinishedPayment>& orders)
{
    QStringList lines;
    // Thirteen orders give ten lines and then "외 3건"; exactly ten give no closing line.
    for (qsizetype i = 0; i < orders.size() && i < kNoticeLines; ++i)
        lines << noticeLine(orders.at(i));
    if (orders.size() > kNoticeLines)
        lines << noticeMore(orders.size() - kNoticeLines);
    return lines;
}

std::optional<bool> HeldOrders::holdsPayments(const QString& ordDt, const QString& ordSeq)
{
    // Counts only live card, cash and transfer lines. deleteOrder looks wider: there an
    // uncancelled line of any PAYNAME blocks the deletion.
    const std::optional<qint64> n = db::scalar<qint64>(
        QStringLiteral("SELECT COUNT(*) FROM S_ADJUST A WHERE A.COMPANY = ? AND A.STORECD = ? AND A.ORDDT = ? AND A.ORDSEQ = ? AND ")
            + kLivePayment,
        {gsCompany, m_shop.storeCd, ordDt, ordSeq});
    if (!n)
        return std::nullopt;
    return *n > 0;
}

Outcome HeldOrders::deleteOrder(const QString& ordDt, const QString& ordSeq)
{
    // The four key values are bound in the order of the placeholders in `where`, which the lock,
    // the payment count and the deletes all reuse.
    const SqlParams key{gsCompany, m_shop.storeCd, ordDt, ordSeq};
    const QString where = QStringLiteral(" WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?");
    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    // A terminal saving the order holds its head until it commits; waiting for it here lets the
    // deletes below see the lines it wrote, none of which may outlive the head.
    if (!db::select(QStringLiteral("SELECT ORDSEQ FROM S_ORDERHEAD") + where + db::lockRowsClause(), key))
        return Outcome::failed();
    // An order another terminal has taken back is that terminal's until it gives it up.
    const HoldSubject order = HoldSubject::wholeOrder({gsCompany, m_shop.storeCd, ordDt, ordSeq});
    // No value means the holder could not be read, an empty text that no other terminal holds the
    // order. The two must not be merged, or a failed read would let the deletion go on.
    const std::optional<QString> holder = otherHolder(order, m_terminal);
    if (!holder)
        return Outcome::failed();
    if (!holder->isEmpty())
        return heldElsewhereOutcome(order, *holder);
    // Read inside the deletion's transaction, so a payment taken meanwhile is seen.
    const std::optional<qint64> live = db::scalar<qint64>(
        QStringLiteral("SELECT COUNT(*) FROM S_ADJUST") + where + QStringLiteral(" AND COALESCE(CANCELGB, '') = ''"), key);
    if (!live)
        return Outcome::failed();
    if (*live > 0)
        return Outcome::refused(8057);
    // S_ADJUST is not in this list, so cancelled payment lines are not deleted here. Each listed
    // table must have the four key columns, since all share one WHERE.
    QList<SqlStatement> statements;
    for (const char* table : {"S_ORDERDETAIL", "S_REPAIR", "S_REPAIRDETAIL", "S_DELIVERY", "S_ORDERWRITE", "S_HOLD", "S_ORDERHEAD"})
        statements << SqlStatement{QStringLiteral("DELETE FROM ") + QLatin1String(table) + where, key};
    if (!db::executeAll(statements) || !tx.commit())
        return Outcome::failed();
    return Outcome::done();
}
