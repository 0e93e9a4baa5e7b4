#include "schoolledpanel.h"

#include "database.h"
#include "g2bpurchase.h"
#include "login.h"

#include <QLocale>

namespace {

// The school's contracts of the year for the season on show, a contract of both seasons included.
// Values: company, year, school, season.
const QString kContracts = QStringLiteral(
    "C AS (SELECT COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, STARTDT, ENDDT FROM C_G2B "
    "WHERE COMPANY = ? AND YYYY = ? AND SCHOOLCD = ? AND SEASON IN (?, 'A'))");

// A roster entry with the contract it was registered under (the same brand and season).
const QString kEntryOfContract = QStringLiteral(
    "C_G2B_STUDENT E JOIN C ON E.COMPANY = C.COMPANY AND E.YYYY = C.YYYY AND E.SEASON = C.SEASON "
    "AND E.BRANDCD = C.BRANDCD AND E.SCHOOLCD = C.SCHOOLCD");

// The purchase P of a buyer who stands on no roster of the school, sold within the period of one of
// its contracts; EXISTS, so that several contracts over the same days still make it one purchase.
QString unlistedBuyer()
{
    return QStringLiteral("EXISTS (SELECT 1 FROM C WHERE %1) AND NOT EXISTS (SELECT 1 FROM C_G2B_STUDENT X "
                          "WHERE X.COMPANY = P.COMPANY AND X.SCHOOLCD = P.SCHOOLCD AND X.BILLNO = P.BILLNO)")
        .arg(g2b::periodTestSql(QStringLiteral("P"), QStringLiteral("C")));
}

// The start of every statement here: the contracts and the school's school-paid purchases.
QString contractsAndPurchases(const SchoolLedScope& s, bool withLines, SqlParams& params)
{
    params << gsCompany << s.year.trimmed() << s.schoolCd.trimmed() << s.season.trimmed();
    return QStringLiteral("WITH ") + kContracts + QStringLiteral(", P AS (SELECT * FROM ")
           + g2b::paidPurchasesSql({gsCompany, s.year.trimmed(), s.schoolCd.trimmed(), withLines}, params)
           + QStringLiteral(" PP)");
}

// The box filters: a name within the name (letter case aside, as on the server the shops used
// before), a telephone's digits within the purchase's, dashes ignored on both sides.
void addFilters(QString& sql, SqlParams& params, const QString& nameColumn, const QString& telColumn,
                const QString& name, const QString& tel)
{
    const QString n = name.trimmed();
    if (!n.isEmpty()) {
        sql += QStringLiteral(" AND UPPER(%1) LIKE UPPER(?) ESCAPE '\\'").arg(nameColumn);
        params << QLatin1Char('%') + db::likeEscape(n) + QLatin1Char('%');
    }
    const QString digits = tel.trimmed().remove(QLatin1Char('-'));
    if (!digits.isEmpty()) {
        sql += QStringLiteral(" AND REPLACE(%1, '-', '') LIKE ? ESCAPE '\\'").arg(telColumn);
        params << QLatin1Char('%') + db::likeEscape(digits) + QLatin1Char('%');
    }
}

}  // namespace

std::optional<QString> SchoolLedPanel::summary(const SchoolLedScope& scope, const QString& schoolNm)
{
    if (scope.schoolCd.trimmed().isEmpty())
        return QString();
    SqlParams params;
    QString sql = contractsAndPurchases(scope, false, params);
    // The roster counts every entry of the season's contracts, whatever its brand; a buyer of the
    // roster is an entry whose bill is a purchase at a shop of its contract's brand in its period.
    sql += QStringLiteral(", RA AS (SELECT E.STUDDIV FROM C_G2B_STUDENT E WHERE E.COMPANY = ? AND E.YYYY = ? "
                          "AND E.SCHOOLCD = ? AND EXISTS (SELECT 1 FROM C WHERE C.SEASON = E.SEASON)), "
                          "RB AS (SELECT E.STUDDIV FROM ")
           + kEntryOfContract
           + QStringLiteral(" WHERE E.STUDNAME IS NOT NULL AND EXISTS (SELECT 1 FROM P WHERE P.BILLNO = E.BILLNO "
                            "AND P.BRANDCD = E.BRANDCD AND ")
           + g2b::periodTestSql(QStringLiteral("P"), QStringLiteral("C"))
           + QStringLiteral(")), OB AS (SELECT P.SCHDIV FROM P WHERE ") + unlistedBuyer()
           + QStringLiteral(") SELECT (SELECT COUNT(*) FROM C) AS CONTRACTS, (SELECT COUNT(*) FROM RA) AS ROSTER, "
                            "(SELECT COUNT(*) FROM RA WHERE STUDDIV = '1') AS BOYS, "
                            "(SELECT COUNT(*) FROM RA WHERE STUDDIV = '2') AS GIRLS, "
                            "(SELECT COUNT(*) FROM RB WHERE STUDDIV = '1') "
                            "+ (SELECT COUNT(*) FROM OB WHERE SCHDIV = '[ 남 ]') AS BOYSBOUGHT, "
                            "(SELECT COUNT(*) FROM RB WHERE STUDDIV = '2') "
                            "+ (SELECT COUNT(*) FROM OB WHERE SCHDIV = '[ 여 ]') AS GIRLSBOUGHT");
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
    SqlParams params;
    QString sql = contractsAndPurchases(scope, true, params);
    // One purchase per roster entry even if a bill number were used twice: the earliest.
    sql += QStringLiteral(", R AS (SELECT E.SEASON, E.BRANDCD, E.G2BSEQ, E.SCHBAN, E.SCHBUN, E.STUDDIV, E.STUDNAME, "
                          "E.BILLNO, C.STARTDT, C.ENDDT FROM ")
           + kEntryOfContract
           + QStringLiteral(" WHERE E.STUDNAME IS NOT NULL), M AS (SELECT R.SEASON AS MS, R.BRANDCD AS MB, R.G2BSEQ AS MQ, "
                            "P.CUSTTEL, P.G2BAMT, P.HANDDT, P.STOREFULLNAME, ROW_NUMBER() OVER (PARTITION BY R.SEASON, "
                            "R.BRANDCD, R.G2BSEQ ORDER BY P.HANDDT, P.STORECD, P.ORDDT, P.ORDSEQ) AS RN "
                            "FROM R JOIN P ON P.BILLNO = R.BILLNO AND P.BRANDCD = R.BRANDCD AND ")
           + g2b::periodTestSql(QStringLiteral("P"), QStringLiteral("R"))
           + QStringLiteral(") SELECT 0 AS PART, R.SEASON AS K1, R.BRANDCD AS K2, R.G2BSEQ AS K3, '' AS K4, R.SCHBAN, "
                            "R.SCHBUN, CASE R.STUDDIV WHEN '1' THEN '남' WHEN '2' THEN '여' ELSE '' END AS GENDER, "
                            "R.STUDNAME AS NAME, M.CUSTTEL, M.G2BAMT, M.HANDDT, M.STOREFULLNAME FROM R LEFT JOIN M "
                            "ON M.MS = R.SEASON AND M.MB = R.BRANDCD AND M.MQ = R.G2BSEQ AND M.RN = 1 WHERE 1 = 1");
    addFilters(sql, params, QStringLiteral("R.STUDNAME"), QStringLiteral("M.CUSTTEL"), name, tel);
    sql += QStringLiteral(" UNION ALL SELECT 1, '', '', 0, P.HANDDT || P.STORECD || P.ORDDT || P.ORDSEQ, P.SCHBAN, "
                          "P.SCHBUN, REPLACE(REPLACE(COALESCE(P.SCHDIV, ''), '[ ', ''), ' ]', ''), P.CUSTNAME, "
                          "P.CUSTTEL, P.G2BAMT, P.HANDDT, P.STOREFULLNAME FROM P WHERE ")
           + unlistedBuyer();
    addFilters(sql, params, QStringLiteral("P.CUSTNAME"), QStringLiteral("P.CUSTTEL"), name, tel);
    sql += QStringLiteral(" ORDER BY 1, 2, 3, 4, 5");
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<SchoolLedLine> out;
    out.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r) {
        SchoolLedLine l;
        l.ban = rs->text(r, QStringLiteral("SCHBAN"));
        l.bun = rs->text(r, QStringLiteral("SCHBUN"));
        l.gender = rs->text(r, QStringLiteral("GENDER"));
        l.name = rs->text(r, QStringLiteral("NAME"));
        l.tel = rs->text(r, QStringLiteral("CUSTTEL"));
        if (!rs->value(r, QStringLiteral("G2BAMT")).isNull())
            l.amount = rs->number(r, QStringLiteral("G2BAMT"));
        l.saleDate = rs->text(r, QStringLiteral("HANDDT"));
        l.shop = rs->text(r, QStringLiteral("STOREFULLNAME"));
        out << l;
    }
    return out;
}

QStringList SchoolLedPanel::cells(const SchoolLedLine& l)
{
    const QString d = l.saleDate.trimmed();
    const QString date = d.size() == 8 ? d.left(4) + QLatin1Char('-') + d.mid(4, 2) + QLatin1Char('-') + d.right(2) : d;
    const QString amount = l.amount ? QLocale(QLocale::English).toString(*l.amount) : QString();
    return {l.ban, l.bun, l.gender, l.name, l.tel, amount, date, l.shop};
}
