/*
 * Counts and lists, for one school, who on its roster has bought with the school's payment. The
 * summary is one query put together from SQL fragments of g2b: contracts and paid purchases come
 * first as C and P, the later parts select from them, and the single row of counts becomes a line
 * of text. Values are bound in the order their question marks stand in the statement. An empty
 * result means there is nothing to show, while no value means the read failed.
 */
#include "schoolledpanel.h"

#include "database.h"
#include "g2bpurchase.h"
#include "login.h"
#include "numbers.h"

namespace {

// A roster entry with the contract it was registered under (the same brand and season).
const QString kEntryOfContract = QStringLiteral(
    "C_G2B_STUDENT E JOIN C ON E.COMPANY = C.COMPANY AND E.YYYY = C.YYYY AND E.SEASON = C.SEASON "
    "AND E.BRANDCD = C.BRANDCD AND E.SCHOOLCD = C.SCHOOLCD");

// The start of the summary: the contracts and the school's school-paid purchases.
QString contractsAndPurchases(const SchoolLedScope& s, SqlParams& params)
{
    // These four belong to the contracts text and go in before paidPurchasesSql adds its own,
    // because that text stands second in the statement.
    params << gsCompany << s.year.trimmed() << s.season.trimmed() << s.schoolCd.trimmed();
    return QStringLiteral("WITH C AS (") + g2b::contractsSql(true) + QStringLiteral("), P AS (SELECT * FROM ")
           + g2b::paidPurchasesSql({gsCompany, s.year.trimmed(), s.schoolCd.trimmed(), false}, params)
           + QStringLiteral(" PP)");
}

}  // namespace

std::optional<QString> SchoolLedPanel::summary(const SchoolLedScope& scope, const QString& schoolNm)
{
    // Without a school no query runs, and the answer is an empty text, not the missing value of a
    // failed read.
    if (scope.schoolCd.trimmed().isEmpty())
        return QString();
    SqlParams params;
    QString sql = contractsAndPurchases(scope, params);
    // The roster counts every entry of the season's contracts, whatever its brand; a buyer of the
    // roster is an entry whose bill is a purchase at a shop of its contract's brand in its period.
    sql += QStringLiteral(", RA AS (SELECT E.STUDDIV FROM C_G2B_STUDENT E WHERE E.COMPANY = ? AND E.YYYY = ? "
                          "AND E.SCHOOLCD = ? AND EXISTS (SELECT 1 FROM C WHERE C.SEASON = E.SEASON)), "
                          "RB AS (SELECT E.STUDDIV FROM ")
           + kEntryOfContract
           + QStringLiteral(" WHERE E.STUDNAME IS NOT NULL AND EXISTS (SELECT 1 FROM P WHERE P.BILLNO = E.BILLNO "
                            "AND P.BRANDCD = E.BRANDCD AND ")
           + g2b::periodTestSql(QStringLiteral("P"), QStringLiteral("C"))
           + QStringLiteral(")), OB AS (SELECT P.SCHDIV FROM P WHERE ") + g2b::unlistedSaleSql(QStringLiteral("P"))
           + QStringLiteral(") SELECT (SELECT COUNT(*) FROM C) AS CONTRACTS, (SELECT COUNT(*) FROM RA) AS ROSTER, "
                            "(SELECT COUNT(*) FROM RA WHERE STUDDIV = '1') AS BOYS, "
                            "(SELECT COUNT(*) FROM RA WHERE STUDDIV = '2') AS GIRLS, "
                            "(SELECT COUNT(*) FROM RB WHERE STUDDIV = '1') "
                            "+ (SELECT COUNT(*) FROM OB WHERE SCHDIV = '[ 남 ]') AS BOYSBOUGHT, "
                            "(SELECT COUNT(*) FROM RB WHERE STUDDIV = '2') "
                            "+ (SELECT COUNT(*) FROM OB WHERE SCHDIV = '[ 여 ]') AS GIRLSBOUGHT");
    // Bound only after contractsAndPurchases has added its values, since the three question marks
    // of RA come after C and P.
    params << gsCompany << scope.year.trimmed() << scope.schoolCd.trimmed();
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    if (rs->isEmpty() || rs->number(0, QStringLiteral("CONTRACTS")) == 0)
        return QString();
    // Without a roster there is nothing to count against: the name shows alone.
    if (rs->number(0, QStringLiteral("ROSTER")) == 0)
        return schoolNm + QLatin1Char(' ');
    const auto n = [&](const char* column) { return QString::number(rs->number(0, QLatin1String(column))); };
    // Buyers who are not on the roster are in both figures, so bought can exceed the roster. With
    // 12 of 40 boys, 9 of 35 girls and a roster of 75 the line ends "남[12/40]  여[9/35]
    // 전체[21/75]".
    const qint64 bought = rs->number(0, QStringLiteral("BOYSBOUGHT")) + rs->number(0, QStringLiteral("GIRLSBOUGHT"));
    return schoolNm + QStringLiteral("  남[") + n("BOYSBOUGHT") + QLatin1Char('/') + n("BOYS") + QStringLiteral("]  여[")
           + n("GIRLSBOUGHT") + QLatin1Char('/') + n("GIRLS") + QStringLiteral("]  전체[") + QString::number(bought)
           + QLatin1Char('/') + n("ROSTER") + QLatin1Char(']');
}

std::optional<QList<SchoolLedLine>> SchoolLedPanel::list(const SchoolLedScope& scope, const QString& name,
                                                          const QString& tel)
{
    if (scope.schoolCd.trimmed().isEmpty())
        return QList<SchoolLedLine>{};
    return g2b::rosterPurchases({gsCompany, scope.year.trimmed(), scope.season.trimmed(), scope.schoolCd.trimmed(), name,
                                 tel, true});
}

QStringList SchoolLedPanel::cells(const SchoolLedLine& l)
{
    const QString d = l.saleDate.trimmed();
    // Only a text of eight characters is split: "20240305" becomes "2024-03-05", and other text is
    // shown as it stands.
    const QString date = d.size() == 8 ? d.left(4) + QLatin1Char('-') + d.mid(4, 2) + QLatin1Char('-') + d.right(2) : d;
    // A line without an amount gets an empty cell, not a zero.
    const QString amount = l.amount ? figureText(*l.amount) : QString();
    return {l.ban, l.bun, l.gender, l.name, l.tel, amount, date, l.shop};
}
