/*
 * Builds the SQL for a daily sales sheet, where each query method makes one statement out of
 * common table expressions and hands it to db::selectReport. The text grows line by line in `sql`
 * and the values in `p`; placeholders are matched by position, so values must be added in the
 * order their question marks appear in the finished text. The helpers add the shared conditions,
 * and paymentLines writes the first table expression for takings, receivables and cards, while
 * units reads order and return lines itself. The class keeps no state between calls. None of the
 * queries calls checkPeriod, so that check is left to the caller.
 */
#include "dailysummary.h"

#include "itemcode.h"
#include "prices.h"
#include "salecondition.h"

#include <QStringList>

namespace {

// Six digits, to compare with the front of an approval time. As text these sort by date within one
// century.
QString yymmdd(const QDate& d) { return d.toString(QStringLiteral("yyMMdd")); }
// Eight digits, the form compared with HANDDT, RETDT and OUTBOUNDDT. Mixing it up with yymmdd
// would raise no error, but the text comparison would pick the wrong rows.
QString yyyymmdd(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

// Joins the pieces of a statement. The break also separates the last word of one piece from the
// first of the next.
const QString kEol = QStringLiteral("\r\n");

// The shop and brand conditions over a store column and a C_STORE alias, with their values.
void addFilters(const DailySummary::Filter& f, const QString& storeExpr, const QString& brandExpr, QStringList& sql,
                SqlParams& p)
{
    // An empty code adds neither text nor value, so the two lists stay in step. The shop comes
    // before the brand in both.
    if (!f.store.isEmpty()) {
        sql << QStringLiteral("  AND %1 = ?").arg(storeExpr);
        p << f.store;
    }
    if (!f.brand.isEmpty()) {
        sql << QStringLiteral("  AND %1 = ?").arg(brandExpr);
        p << f.brand;
    }
}

// Approval times "YYMMDDHHMM" of the days from `from` to `to`, as a range the index can take.
void addApprovalRange(const QString& column, const QDate& from, const QDate& to, QStringList& sql, SqlParams& p)
{
    // The upper bound is the day after `to`, left out itself, because the column also holds hours
    // and minutes. For 1 to 31 March 2025 the bounds are "250301" and "250401": "2503312359" still
    // sorts below the second, whereas a test of <= "250331" would lose the whole last day.
    sql << QStringLiteral("  AND %1 >= ? AND %1 < ?").arg(column);
    p << yymmdd(from) << yymmdd(to.addDays(1));
}

// Selects the variant of paymentLines. Takings fold each cancellation name into its account and
// add ACCCANAMT; the other two keep PAYNAME as stored, filter on it, and add the notCancelledSql
// condition.
enum class Lines { Takings, Receivables, Cards };

// Payment lines and collections of completed orders approved between `from` and `to`; a
// receivable line that has collections is represented by them. Columns COMPANY, BRANDCD,
// STORECD, ORDDT, ORDSEQ, SALEDT, PAYNAME, PAYTYPE, DISPSEQ, APPAMT, and for the takings ACCCANAMT,
// the part of APPAMT that refunds an account transfer.
void paymentLines(const DailySummary::Filter& f, Lines kind, const QDate& from, const QDate& to, QStringList& sql,
                  SqlParams& p)
{
    // There is no ELSE, so any other payment name becomes NULL. Such lines still reach the
    // takings, as a row without a name, and count in the total.
    const QString account = QStringLiteral(
        "CASE WHEN X.PAYNAME IN ('카드', '카드취소') THEN '카드' WHEN X.PAYNAME IN ('현금', '현금취소') THEN '현금'"
        " WHEN X.PAYNAME IN ('계좌', '계좌취소') THEN '계좌' WHEN X.PAYNAME IN ('미수금', '미수금취소') THEN '외상' END");
    // Must list the same names as the CASE above: takings groups by name and number together, so a
    // mismatch would split one account over two rows.
    const QString order = QStringLiteral(
        "CASE WHEN X.PAYNAME IN ('카드', '카드취소') THEN 1 WHEN X.PAYNAME IN ('현금', '현금취소') THEN 2"
        " WHEN X.PAYNAME IN ('계좌', '계좌취소') THEN 3 WHEN X.PAYNAME IN ('미수금', '미수금취소') THEN 4 END");
    // Both tables go through the same SELECT, and UNION ALL matches columns by position, so a
    // column added for one kind must appear in both halves. Each pass also adds its own full set
    // of values.
    for (const QString& table : {QStringLiteral("S_ADJUST"), QStringLiteral("S_CREDIT")}) {
        if (table == QLatin1String("S_CREDIT"))
            sql << QStringLiteral("  UNION ALL");
        // C_STORE is joined with LEFT JOIN so that a line whose shop has no row there still
        // counts. It then has a NULL brand, so a brand filter drops it.
        sql << QStringLiteral("  SELECT X.COMPANY, ST.BRANDCD, X.STORECD, X.ORDDT, X.ORDSEQ, SUBSTR(X.APPDTTM, 1, 6) AS SALEDT,")
            << (kind == Lines::Takings ? QStringLiteral("  %1 AS PAYNAME, %2 AS DISPSEQ,").arg(account, order)
                                       : QStringLiteral("  X.PAYNAME, 0 AS DISPSEQ,"))
            << (kind == Lines::Takings
                    ? QStringLiteral("  X.PAYTYPE, X.APPAMT, CASE WHEN X.PAYNAME = '계좌취소' THEN X.APPAMT ELSE 0 END AS ACCCANAMT")
                    : QStringLiteral("  X.PAYTYPE, X.APPAMT"))
            << QStringLiteral("  FROM %1 X").arg(table)
            << QStringLiteral("  JOIN S_ORDERHEAD OH ON OH.COMPANY = X.COMPANY AND OH.STORECD = X.STORECD AND OH.ORDDT = X.ORDDT AND OH.ORDSEQ = X.ORDSEQ")
            << QStringLiteral("  LEFT JOIN C_STORE ST ON ST.COMPANY = X.COMPANY AND ST.STORECD = X.STORECD")
            << QStringLiteral("  WHERE X.COMPANY = ? AND ") + salefacts::billedCompleteSql(QStringLiteral("OH"));
        p << f.company;
        if (kind != Lines::Takings)
            sql << QStringLiteral("  AND ") + salefacts::notCancelledSql(QStringLiteral("OH"));
        if (kind == Lines::Receivables)
            sql << QStringLiteral("  AND X.PAYNAME IN ('미수금', '미수금취소')");
        if (kind == Lines::Cards)
            sql << QStringLiteral("  AND X.PAYNAME IN ('카드', '카드취소')");
        addFilters(f, QStringLiteral("X.STORECD"), QStringLiteral("ST.BRANDCD"), sql, p);
        addApprovalRange(QStringLiteral("X.APPDTTM"), from, to, sql, p);
        // A payment line gives way to the S_CREDIT rows with its order and PAYSEQ; counting both
        // would count the amount twice. The test has no date condition, so a collection approved
        // outside the period also displaces the line.
        if (table == QLatin1String("S_ADJUST"))
            sql << QStringLiteral("  AND NOT EXISTS (SELECT 1 FROM S_CREDIT C WHERE C.COMPANY = X.COMPANY AND C.STORECD = X.STORECD"
                                  " AND C.ORDDT = X.ORDDT AND C.ORDSEQ = X.ORDSEQ AND C.PAYSEQ = X.PAYSEQ)");
    }
}

}  // namespace

// A period of one day passes, and so does one with an invalid date, since the comparison needs
// both dates to be valid.
Outcome DailySummary::checkPeriod(const Filter& f) const
{
    if (f.start.isValid() && f.end.isValid() && f.start > f.end)
        return Outcome::refused(8075);
    return Outcome::done();
}

std::optional<RecordSet> DailySummary::units(const Filter& f) const
{
    QStringList sql{QStringLiteral("WITH V_SALE AS (")};
    SqlParams p;
    // A sale counts on its hand-over date even when refunded later; what came back counts negative
    // on the day it came back.
    for (const bool returns : {false, true}) {
        // The two passes differ in line table, date column and sign. Five pieces handed over on
        // the 3rd and two returned on the 10th give 5 and -2 on their own days, so 3 to date.
        const QString lines = returns ? QStringLiteral("S_RETURN") : QStringLiteral("S_ORDERDETAIL");
        const QString date = returns ? QStringLiteral("OD.RETDT") : QStringLiteral("OH.HANDDT");
        if (returns)
            sql << QStringLiteral("  UNION ALL");
        // Both dates are named HANDDT, so later steps need not know which kind of line they read.
        // C_STORESCHOOL supplies no column, but its inner join limits the orders to shop and
        // school pairs found there.
        sql << QStringLiteral("  SELECT OH.COMPANY, OD.UNIFORMCD, %1 AS CNT, %2 AS HANDDT")
                   .arg(returns ? QStringLiteral("0 - OD.CNT") : QStringLiteral("OD.CNT"), date)
            << QStringLiteral("  FROM S_ORDERHEAD OH")
            << QStringLiteral("  JOIN %1 OD ON OD.COMPANY = OH.COMPANY AND OD.STORECD = OH.STORECD AND OD.SCHOOLCD = OH.SCHOOLCD"
                              " AND OD.ORDDT = OH.ORDDT AND OD.ORDSEQ = OH.ORDSEQ").arg(lines)
            << QStringLiteral("  JOIN C_STORESCHOOL SS ON SS.COMPANY = OH.COMPANY AND SS.STORECD = OH.STORECD AND SS.SCHOOLCD = OH.SCHOOLCD")
            << QStringLiteral("  JOIN C_STORE ST ON ST.COMPANY = OH.COMPANY AND ST.STORECD = OH.STORECD")
            << QStringLiteral("  WHERE OH.COMPANY = ? AND ") + salefacts::billedCompleteSql(QStringLiteral("OH"));
        p << f.company;
        addFilters(f, QStringLiteral("OH.STORECD"), QStringLiteral("ST.BRANDCD"), sql, p);
        // Here both ends are included, since these columns are compared as whole days. The period
        // applies to the return date for returns, whatever the day of the original sale.
        sql << QStringLiteral("  AND %1 BETWEEN ? AND ?").arg(date)
            << QStringLiteral("  AND OD.SIZE <> 'A/S' AND OD.SEASON IN ('S', 'N')");
        p << yyyymmdd(f.start) << yyyymmdd(f.end);
    }
    // The position gives the column number, not the code: "09" fills CNT07. Units of a type not
    // listed here add to no column.
    static const char* const types[7] = {"01", "02", "03", "04", "05", "06", "09"};
    QStringList counts;
    for (int i = 0; i < 7; ++i)
        counts << QStringLiteral("CASE WHEN UF.UNITYPE = '%1' THEN V.CNT ELSE 0 END AS CNT%2")
                      .arg(QLatin1String(types[i]))
                      .arg(i + 1, 2, 10, QLatin1Char('0'));
    // The items by their code once, so each line finds its item by an equal code. The cast gives
    // the code a text affinity, without which SQLite cannot index it and reads every item per line.
    sql << QStringLiteral("), ITEMS AS MATERIALIZED (")
        << QStringLiteral("  SELECT UF.COMPANY, CAST(") + itemCodeSql(QStringLiteral("UF"))
               + QStringLiteral(" AS VARCHAR(20)) AS UNIFORMCD, UF.UNITYPE, UF.SEASON, UF.DIVIDE")
        << QStringLiteral("  FROM C_UNIFORM UF WHERE UF.COMPANY = ?")
        << QStringLiteral("), V_SALE_G2B AS MATERIALIZED (")
        << QStringLiteral("  SELECT V.HANDDT, UF.SEASON, UF.DIVIDE, ") + counts.join(QStringLiteral(", "))
        // The lines summed by item and day first: the sheet only adds them up, and an item is then
        // looked up once a day instead of once a line, whatever the planner guesses of the lines.
        << QStringLiteral("  FROM (SELECT COMPANY, UNIFORMCD, HANDDT, SUM(CNT) AS CNT FROM V_SALE GROUP BY COMPANY, UNIFORMCD, HANDDT) V")
        << QStringLiteral("  LEFT JOIN ITEMS UF ON UF.COMPANY = V.COMPANY AND UF.UNIFORMCD = V.UNIFORMCD")
        << QStringLiteral(")");
    // Belongs to ITEMS, which follows V_SALE in the text, so it must come after all the values of
    // both passes and before those of the selects.
    p << f.company;
    QStringList sums;
    for (int i = 1; i <= 7; ++i)
        sums << QStringLiteral("SUM(CNT%1) AS CNT%1").arg(i, 2, 10, QLatin1Char('0'));
    int seq = 0;
    QStringList selects;
    // The nesting sets the display order: 2 spans by 2 seasons by 3 genders give DISP_SEQ 1 to 12,
    // from the day's "N" and "B" to the "S" total to date.
    for (const bool day : {true, false})
        for (const char* season : {"N", "S"})
            for (const char* gender : {"B", "G", ""}) {
                QString where = QStringLiteral("SEASON = '%1'").arg(QLatin1String(season));
                // The total row has no condition on DIVIDE, so it also takes in items that are
                // neither "B" nor "G" and can exceed the two rows above it.
                if (*gender)
                    where += QStringLiteral(" AND DIVIDE = '%1'").arg(QLatin1String(gender));
                // Only the six day rows carry a placeholder. The values are added in the same loop
                // that builds the selects, which keeps both in one order.
                if (day) {
                    where += QStringLiteral(" AND HANDDT = ?");
                    p << yyyymmdd(f.end);
                }
                const QString g3 = *gender == 'B' ? QStringLiteral("남") : *gender == 'G' ? QStringLiteral("여") : QStringLiteral("합계");
                // An aggregate without GROUP BY returns one row even when nothing matches, so the
                // sheet keeps its twelve rows, with NULL counts where there were no units.
                selects << QStringLiteral("SELECT '%1' AS GB1, '%2' AS GB2, '%3' AS GB3, %4, %5 AS DISP_SEQ FROM V_SALE_G2B WHERE %6")
                               .arg(day ? QStringLiteral("당일") : QStringLiteral("누계"),
                                    *season == 'N' ? QStringLiteral("동복") : QStringLiteral("하복"), g3,
                                    sums.join(QStringLiteral(", ")))
                               .arg(++seq)
                               .arg(where);
            }
    sql << selects.join(kEol + QStringLiteral("UNION ALL") + kEol) << QStringLiteral("ORDER BY DISP_SEQ NULLS FIRST");
    return db::selectReport(sql.join(kEol), p);
}

std::optional<RecordSet> DailySummary::takings(const Filter& f) const
{
    QStringList sql{QStringLiteral("WITH STORE_DAILY_CLOSE AS (")};
    SqlParams p;
    // Stays first, because its placeholders open the statement.
    paymentLines(f, Lines::Takings, f.start, f.end, sql, p);
    // The school-paid part of an order counts once, on the day of its first approval.
    sql << QStringLiteral("), FIRST_APPROVAL AS (")
        << QStringLiteral("  SELECT A.COMPANY, A.STORECD, A.ORDDT, A.ORDSEQ, MIN(SUBSTR(A.APPDTTM, 1, 6)) AS SALEDT")
        << QStringLiteral("  FROM S_ADJUST A")
        << QStringLiteral("  JOIN (SELECT DISTINCT A1.COMPANY, A1.STORECD, A1.ORDDT, A1.ORDSEQ FROM S_ADJUST A1 WHERE A1.COMPANY = ?");
    p << f.company;
    // The period only picks which orders to look at; the outer query then takes the earliest
    // approval of all their S_ADJUST lines. An order approved on 28 February and 5 March is found
    // for March but gets "250228", so the date test further down leaves its school part to
    // February.
    addApprovalRange(QStringLiteral("A1.APPDTTM"), f.start, f.end, sql, p);
    sql << QStringLiteral("  ) P ON P.COMPANY = A.COMPANY AND P.STORECD = A.STORECD AND P.ORDDT = A.ORDDT AND P.ORDSEQ = A.ORDSEQ")
        << QStringLiteral("  GROUP BY A.COMPANY, A.STORECD, A.ORDDT, A.ORDSEQ");
    // Only the prices of what the period's transfers moved are looked up: the rule picks a price
    // per key, so leaving the other keys out changes none, and one shop's day reads a handful.
    QString moved = QStringLiteral(
        "P.GUBUN = 'B' AND (P.SCHOOLCD, P.UNIFORMCD, P.YYYY) IN (SELECT O.SCHOOLCD, O.UNIFORMCD, O.OUTYYYY FROM T_OUTBOUND O"
        " WHERE O.COMPANY = ? AND O.OUTBOUNDGB IN ('M', 'T') AND O.OUTBOUNDDT BETWEEN ? AND ?");
    // Kept apart from `p` because they go to priceRuleSql with their condition and come back
    // within price.params.
    SqlParams movedParams{f.company, yyyymmdd(f.start), yyyymmdd(f.end)};
    // Only the shop narrows the price lookup. Prices of other brands fall away later, when
    // UNIPRICE is joined on the shop's brand.
    if (!f.store.isEmpty()) {
        moved += QStringLiteral(" AND O.STORECD = ?");
        movedParams << f.store;
    }
    moved += QStringLiteral(")");
    const SqlStatement price = priceRuleSql(f.company, moved, movedParams, PriceWindow::InForce, priceToday());
    // Gives "(O.O01 + O.O02 + ... + O.O24)". The brackets matter, since the sum is multiplied by
    // the price: without them only the last column would be. The columns are expected to be
    // filled, as a single NULL makes the whole sum NULL.
    const QString quantity = [] {
        QStringList q;
        for (int k = 1; k <= 24; ++k) q << QStringLiteral("O.O%1").arg(k, 2, 10, QLatin1Char('0'));
        return QStringLiteral("(") + q.join(QStringLiteral(" + ")) + QStringLiteral(")");
    }();
    // V_SALE_G2B brings the three sources to one shape: payment lines, the school part as number 5
    // and stock sent out as number 6. Its day columns repeat the amount if the row falls on the
    // period's last day and are 0 otherwise. It is read twice at the end, for the accounts and for
    // the total.
    sql << QStringLiteral("), UNIPRICE AS MATERIALIZED (")
        << QStringLiteral("  SELECT UP.BRANDCD, UP.SCHOOLCD, UP.UNIFORMCD, UP.YYYY, UP.PRICE FROM ") + price.sql + QStringLiteral(" UP")
        << QStringLiteral("), V_SALE_G2B AS MATERIALIZED (")
        << QStringLiteral("  SELECT PAYNAME, CASE WHEN SALEDT = ? THEN APPAMT ELSE 0 END AS DAYAMT, APPAMT, DISPSEQ,")
        << QStringLiteral("  CASE WHEN SALEDT = ? THEN ACCCANAMT ELSE 0 END AS DAYACCCANAMT, ACCCANAMT FROM STORE_DAILY_CLOSE")
        << QStringLiteral("  UNION ALL")
        << QStringLiteral("  SELECT '학교', CASE WHEN FA.SALEDT = ? THEN OH.G2BAMT ELSE 0 END, OH.G2BAMT, 5, 0, 0")
        << QStringLiteral("  FROM FIRST_APPROVAL FA")
        << QStringLiteral("  JOIN S_ORDERHEAD OH ON OH.COMPANY = FA.COMPANY AND OH.STORECD = FA.STORECD AND OH.ORDDT = FA.ORDDT AND OH.ORDSEQ = FA.ORDSEQ")
        << QStringLiteral("  LEFT JOIN C_STORE ST ON ST.COMPANY = OH.COMPANY AND ST.STORECD = OH.STORECD")
        << QStringLiteral("  WHERE FA.SALEDT BETWEEN ? AND ? AND ") + salefacts::completedSaleSql(QStringLiteral("OH"));
    // The price rule stands in UNIPRICE, ahead of the placeholders of V_SALE_G2B, so its values go
    // in first.
    p += price.params;
    // Three times the last day, for DAYAMT, DAYACCCANAMT and the school's day amount, then the two
    // ends of the school's period.
    p << yymmdd(f.end) << yymmdd(f.end) << yymmdd(f.end) << yymmdd(f.start) << yymmdd(f.end);
    // FIRST_APPROVAL covers all shops of the company, so shop and brand are applied here. This
    // must happen before the next UNION ALL, while the text still ends in the school part's WHERE.
    addFilters(f, QStringLiteral("OH.STORECD"), QStringLiteral("ST.BRANDCD"), sql, p);
    // Stock sent to other shops, valued at today's regular price; a line without one is left out.
    sql << QStringLiteral("  UNION ALL")
        << QStringLiteral("  SELECT '유통', CASE WHEN O.OUTBOUNDDT = ? THEN %1 * UP.PRICE ELSE 0 END, %1 * UP.PRICE, 6, 0, 0").arg(quantity)
        << QStringLiteral("  FROM T_OUTBOUND O")
        << QStringLiteral("  JOIN C_STORE ST ON ST.COMPANY = O.COMPANY AND ST.STORECD = O.STORECD")
        << QStringLiteral("  JOIN UNIPRICE UP ON UP.UNIFORMCD = O.UNIFORMCD AND UP.SCHOOLCD = O.SCHOOLCD AND UP.YYYY = O.OUTYYYY AND UP.BRANDCD = ST.BRANDCD")
        << QStringLiteral("  WHERE O.COMPANY = ? AND O.OUTBOUNDGB IN ('M', 'T') AND O.OUTBOUNDDT BETWEEN ? AND ?");
    // The last day leads, since the day column's placeholder stands in the select list, before the
    // WHERE.
    p << yyyymmdd(f.end) << f.company << yyyymmdd(f.start) << yyyymmdd(f.end);
    addFilters(f, QStringLiteral("O.STORECD"), QStringLiteral("ST.BRANDCD"), sql, p);
    // The total adds up V_SALE_G2B itself, so it includes lines without an account name; their
    // NULL DISPSEQ puts them at the top. An account without lines has no row, but the total row is
    // there even for an empty period.
    sql << QStringLiteral(")")
        << QStringLiteral("SELECT PAYNAME, SUM(DAYAMT) AS DAYAMT, SUM(APPAMT) AS APPAMT, DISPSEQ,")
        << QStringLiteral("  SUM(DAYACCCANAMT) AS DAYACCCANAMT, SUM(ACCCANAMT) AS ACCCANAMT FROM V_SALE_G2B GROUP BY PAYNAME, DISPSEQ")
        << QStringLiteral("UNION ALL")
        << QStringLiteral("SELECT '매출합계', SUM(DAYAMT), SUM(APPAMT), 7, SUM(DAYACCCANAMT), SUM(ACCCANAMT) FROM V_SALE_G2B")
        << QStringLiteral("ORDER BY DISPSEQ NULLS FIRST");
    return db::selectReport(sql.join(kEol), p);
}

std::optional<RecordSet> DailySummary::receivables(const Filter& f) const
{
    QStringList sql{QStringLiteral("WITH STORE_DAILY_CLOSE AS (")};
    SqlParams p;
    paymentLines(f, Lines::Receivables, f.start, f.end, sql, p);
    // One row per order, so COUNT(CNT) counts orders rather than lines. The latest approval
    // decides the age, and an order whose lines add up to 0 is left out of all three rows.
    sql << QStringLiteral("), V_SALE_G2B AS MATERIALIZED (")
        << QStringLiteral("  SELECT COMPANY, BRANDCD, STORECD, ORDDT, ORDSEQ, MAX(SALEDT) AS SALEDT, 1 AS CNT, SUM(APPAMT) AS APPAMT")
        << QStringLiteral("  FROM STORE_DAILY_CLOSE GROUP BY COMPANY, BRANDCD, STORECD, ORDDT, ORDSEQ")
        << QStringLiteral(")")
        << QStringLiteral("SELECT '단기' AS GB1, SUM(APPAMT) AS APPAMT, COUNT(CNT) AS CNT, 1 AS DISPSEQ FROM V_SALE_G2B WHERE SALEDT >= ? AND APPAMT <> 0")
        << QStringLiteral("UNION ALL")
        << QStringLiteral("SELECT '악성', SUM(APPAMT), COUNT(CNT), 2 FROM V_SALE_G2B WHERE SALEDT < ? AND APPAMT <> 0")
        << QStringLiteral("UNION ALL")
        << QStringLiteral("SELECT '합계', SUM(APPAMT), COUNT(CNT), 3 FROM V_SALE_G2B WHERE APPAMT <> 0")
        << QStringLiteral("ORDER BY DISPSEQ");
    // Five days count as short, the last day included. For a period ending on 10 March 2025 the
    // limit is "250306": an order last approved on the 6th is "단기", one from the 5th "악성".
    const QString shortFrom = yymmdd(f.end.addDays(-4));
    // The same limit serves both selects, one with >= and the other with <, so no order falls in
    // both and the two rows add up to the total.
    p << shortFrom << shortFrom;
    return db::selectReport(sql.join(kEol), p);
}

std::optional<RecordSet> DailySummary::cards(const Filter& f, bool dayOnly) const
{
    QStringList sql{QStringLiteral("WITH STORE_DAILY_CLOSE AS (")};
    SqlParams p;
    // With `dayOnly` both ends are the last day, which addApprovalRange turns into a range of
    // exactly one day.
    paymentLines(f, Lines::Cards, dayOnly ? f.end : f.start, f.end, sql, p);
    // Grouped by order and card, so CNT is not the number of approvals: two approvals of an order
    // on one card count as 1, on two different cards as 2. A NULL PAYTYPE is made empty before
    // grouping, so both kinds share the row "수기", placed after "TOTAL" and before the cards by
    // name. Unlike the receivables, groups that add up to 0 still count.
    sql << QStringLiteral("), V_SALE_G2B AS MATERIALIZED (")
        << QStringLiteral("  SELECT COALESCE(PAYTYPE, '') AS PAYTYPE, 1 AS CNT, SUM(APPAMT) AS APPAMT")
        << QStringLiteral("  FROM STORE_DAILY_CLOSE GROUP BY COMPANY, BRANDCD, STORECD, ORDDT, ORDSEQ, COALESCE(PAYTYPE, '')")
        << QStringLiteral(")")
        << QStringLiteral("SELECT CASE WHEN PAYTYPE = '' THEN '수기' ELSE PAYTYPE END AS CARDNAME, SUM(APPAMT) AS APPAMT, COUNT(CNT) AS CNT,")
        << QStringLiteral("  CASE WHEN PAYTYPE = '' THEN 2 ELSE 3 END AS DISPSEQ FROM V_SALE_G2B GROUP BY PAYTYPE")
        << QStringLiteral("UNION ALL")
        << QStringLiteral("SELECT 'TOTAL', SUM(APPAMT), COUNT(CNT), 1 FROM V_SALE_G2B")
        << QStringLiteral("ORDER BY DISPSEQ, CARDNAME");
    return db::selectReport(sql.join(kEol), p);
}
