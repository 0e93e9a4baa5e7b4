/*
 * Builds the SQL that pairs school-paid purchases with contract periods and student rosters, and
 * reads the result as one list. The small functions return SQL fragments with positional
 * placeholders, and rosterPurchases joins them into a single statement. Values are bound by
 * position, so parameters must be appended in the order in which the fragments stand in the text.
 * Some fragments also rely on table names set by the caller, such as C for the contracts.
 */
#include "g2bpurchase.h"

#include "database.h"
#include "salecondition.h"

namespace g2b {

// Appends company and year, then the school if one is given, matching the order of the question
// marks. The inner join to C_STORE drops orders whose shop is unknown. The line test uses EXISTS,
// so an order with three lines still gives one row.
QString paidPurchasesSql(const PurchaseScope& scope, SqlParams& params)
{
    QString sql = QStringLiteral(
        "(SELECT H.COMPANY, H.STORECD, H.ORDDT, H.ORDSEQ, H.YYYY, H.SCHOOLCD, H.BILLNO, H.G2BAMT, H.HANDDT, "
        "H.SCHBAN, H.SCHBUN, H.SCHDIV, H.CUSTNAME, H.CUSTTEL, ST.BRANDCD, ST.STOREFULLNAME "
        "FROM S_ORDERHEAD H "
        "JOIN C_STORE ST ON ST.COMPANY = H.COMPANY AND ST.STORECD = H.STORECD "
        "WHERE H.COMPANY = ? AND H.YYYY = ? AND ")
        + salefacts::completedSaleSql(QStringLiteral("H"), salefacts::Form::BillRange) + QStringLiteral(" AND H.G2BAMT > 0");
    params << scope.company << scope.year;
    if (!scope.school.isEmpty()) {
        sql += QStringLiteral(" AND H.SCHOOLCD = ?");
        params << scope.school;
    }
    if (scope.withLines)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM S_ORDERDETAIL D WHERE D.COMPANY = H.COMPANY "
                              "AND D.STORECD = H.STORECD AND D.ORDDT = H.ORDDT AND D.ORDSEQ = H.ORDSEQ)");
    return sql + QLatin1Char(')');
}

// Contract dates lose their dashes, so '2024-03-01' becomes '20240301' and compares as text with
// the sale date. A missing date on either side makes the test fail.
QString periodTestSql(const QString& saleAlias, const QString& contractAlias)
{
    return QStringLiteral("(%1.HANDDT >= REPLACE(%2.STARTDT, '-', '') AND %1.HANDDT <= REPLACE(%2.ENDDT, '-', ''))")
        .arg(saleAlias, contractAlias);
}

// Adds no parameters itself: the caller must supply company, year and season, then the school when
// asked for.
QString contractsSql(bool oneSchool)
{
    return QStringLiteral("SELECT G.COMPANY, G.YYYY, G.SEASON, G.BRANDCD, G.SCHOOLCD, G.STARTDT, G.ENDDT FROM C_G2B G "
                          "WHERE G.COMPANY = ? AND G.YYYY = ? AND G.SEASON IN (?, 'A')")
           + (oneSchool ? QStringLiteral(" AND G.SCHOOLCD = ?") : QString());
}

// Needs a table named C in the surrounding statement. The roster test looks at company, school and
// bill number, not at season or year, so a bill on any roster of the school counts as listed. Both
// arguments are filled in by one arg call, so the inserted period test is not searched for markers
// again.
QString unlistedSaleSql(const QString& sale)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM C WHERE C.SCHOOLCD = %1.SCHOOLCD AND %2) AND NOT EXISTS "
                          "(SELECT 1 FROM C_G2B_STUDENT X WHERE X.COMPANY = %1.COMPANY AND X.SCHOOLCD = %1.SCHOOLCD "
                          "AND X.BILLNO = %1.BILLNO)")
        .arg(sale, periodTestSql(sale, QStringLiteral("C")));
}

// Text and value are appended together, name before telephone, which keeps the placeholders in
// step. The SQL must already have a WHERE condition, since the pieces start with AND. A blank
// filter adds nothing.
void addBuyerFilters(QString& sql, SqlParams& params, const QString& nameColumn, const QString& telColumn,
                     const QString& name, const QString& tel)
{
    const QString n = name.trimmed();
    if (!n.isEmpty()) {
        sql += QStringLiteral(" AND UPPER(%1) LIKE UPPER(?) ESCAPE '\\'").arg(nameColumn);
        params << QLatin1Char('%') + db::likeEscape(n) + QLatin1Char('%');
    }
    // "010-12" becomes the pattern "%01012%", and the column loses its dashes too. An input of
    // dashes alone counts as no filter.
    const QString digits = tel.trimmed().remove(QLatin1Char('-'));
    if (!digits.isEmpty()) {
        sql += QStringLiteral(" AND REPLACE(%1, '-', '') LIKE ? ESCAPE '\\'").arg(telColumn);
        params << QLatin1Char('%') + db::likeEscape(digits) + QLatin1Char('%');
    }
}

// C holds the contracts, P the paid purchases, R the roster rows under those contracts, and M the
// purchases matched to R by bill number, brand and period, numbered per student. The first half of
// the union joins R to row 1 of M, so a student appears once, with or without a purchase. The
// second half adds buyers from P who are on no roster.
std::optional<QList<StudentLine>> rosterPurchases(const RosterScope& s)
{
    // These four values belong to C, which comes first in the text; paidPurchasesSql then appends
    // those for P.
    SqlParams params{s.company, s.year, s.season, s.school};
    const QString paid = paidPurchasesSql({s.company, s.year, s.school, true}, params);
    // Each screen keeps the roster order its users know.
    const QString keys = s.seasonBeforeBrand ? QStringLiteral("R.SEASON AS K1, R.BRANDCD AS K2")
                                             : QStringLiteral("R.BRANDCD AS K1, R.SEASON AS K2");
    QString sql =
        QStringLiteral("WITH C AS (") + contractsSql(true) + QStringLiteral("), P AS (SELECT * FROM ") + paid
        + QStringLiteral(" PP), R AS (SELECT E.COMPANY, E.SCHOOLCD, E.SEASON, E.G2BSEQ, E.SCHBAN, E.SCHBUN, E.STUDDIV, "
                         "E.STUDNAME, E.BILLNO, C.BRANDCD, C.STARTDT, C.ENDDT FROM C_G2B_STUDENT E JOIN C "
                         "ON E.COMPANY = C.COMPANY AND E.YYYY = C.YYYY AND E.SEASON = C.SEASON "
                         "AND E.BRANDCD = C.BRANDCD AND E.SCHOOLCD = C.SCHOOLCD WHERE E.STUDNAME IS NOT NULL), "
                         "M AS (SELECT R.BRANDCD AS MB, R.SEASON AS MS, R.G2BSEQ AS MQ, P.CUSTTEL, P.G2BAMT, "
                         "P.HANDDT, P.STOREFULLNAME, ROW_NUMBER() OVER (PARTITION BY R.BRANDCD, R.SEASON, R.G2BSEQ "
                         "ORDER BY P.HANDDT NULLS FIRST, P.STORECD, P.ORDDT, P.ORDSEQ) AS RN "
                         "FROM R JOIN P ON P.BILLNO = R.BILLNO AND P.BRANDCD = R.BRANDCD AND ")
        + periodTestSql(QStringLiteral("P"), QStringLiteral("R"))
        + QStringLiteral(") SELECT 0 AS PART, ") + keys
        + QStringLiteral(", R.G2BSEQ AS K3, '' AS K4, R.SCHBAN, R.SCHBUN, CASE WHEN R.STUDDIV = '1' THEN '남' "
                         "WHEN R.STUDDIV = '2' THEN '여' ELSE '' END AS GENDER, R.STUDNAME AS NAME, M.CUSTTEL, "
                         "M.G2BAMT, M.HANDDT, M.STOREFULLNAME FROM R LEFT JOIN M ON M.MB = R.BRANDCD "
                         "AND M.MS = R.SEASON AND M.MQ = R.G2BSEQ AND M.RN = 1 WHERE 1 = 1");
    // A student without a purchase has no telephone here, so a telephone filter leaves that
    // student out.
    addBuyerFilters(sql, params, QStringLiteral("R.STUDNAME"), QStringLiteral("M.CUSTTEL"), s.name, s.tel);
    // Columns match the first half by position and take their names from it. The joined key in K4
    // sorts these buyers by sale date, then shop and order. A stored gender such as '[ 남 ]' loses
    // its brackets.
    sql += QStringLiteral(" UNION ALL SELECT 1, '', '', 0, P.HANDDT || P.STORECD || P.ORDDT || P.ORDSEQ, P.SCHBAN, "
                          "P.SCHBUN, REPLACE(REPLACE(COALESCE(P.SCHDIV, ''), '[ ', ''), ' ]', ''), P.CUSTNAME, P.CUSTTEL, "
                          "P.G2BAMT, P.HANDDT, P.STOREFULLNAME FROM P WHERE ")
           + unlistedSaleSql(QStringLiteral("P"));
    addBuyerFilters(sql, params, QStringLiteral("P.CUSTNAME"), QStringLiteral("P.CUSTTEL"), s.name, s.tel);
    // Column 1 is 0 for the roster and 1 for other buyers, so the roster comes first.
    sql += QStringLiteral(" ORDER BY 1, 2, 3, 4, 5");
    const std::optional<RecordSet> rs = db::select(sql, params);
    // A failed read gives no value, which callers can tell from an empty list.
    if (!rs)
        return std::nullopt;
    QList<StudentLine> out;
    out.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r) {
        StudentLine l;
        l.ban = rs->text(r, QStringLiteral("SCHBAN"));
        l.bun = rs->text(r, QStringLiteral("SCHBUN"));
        l.gender = rs->text(r, QStringLiteral("GENDER"));
        l.name = rs->text(r, QStringLiteral("NAME"));
        l.tel = rs->text(r, QStringLiteral("CUSTTEL"));
        // A null amount means no purchase and must stay unset instead of turning into 0.
        if (!rs->value(r, QStringLiteral("G2BAMT")).isNull())
            l.amount = rs->number(r, QStringLiteral("G2BAMT"));
        l.saleDate = rs->text(r, QStringLiteral("HANDDT"));
        l.shop = rs->text(r, QStringLiteral("STOREFULLNAME"));
        out << l;
    }
    return out;
}

}  // namespace g2b
