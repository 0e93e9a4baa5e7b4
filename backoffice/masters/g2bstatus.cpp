#include "g2bstatus.h"

#include "database.h"
#include "g2bpurchase.h"
#include "login.h"

#include <QLocale>

namespace {

const QString kWinter = QStringLiteral("동복");
const QString kSummer = QStringLiteral("하복");

bool blankSeason(const QString& season)
{
    const QString s = season.trimmed();
    return s.isEmpty() || s == QLatin1String("*") || s == QLatin1String("**");
}

// The contracts of the school year and season; a contract of both seasons counts under either.
QString contractsSql(bool oneSchool)
{
    return QStringLiteral("SELECT G.COMPANY, G.YYYY, G.SEASON, G.BRANDCD, G.SCHOOLCD, G.STARTDT, G.ENDDT FROM C_G2B G "
                          "WHERE G.COMPANY = ? AND G.YYYY = ? AND G.SEASON IN (?, 'A')")
           + (oneSchool ? QStringLiteral(" AND G.SCHOOLCD = ?") : QString());
}

// The roster entries of those contracts, each with its contract's brand and period.
const QString kRosterSql = QStringLiteral(
    "SELECT E.COMPANY, E.SCHOOLCD, E.SEASON, E.G2BSEQ, E.SCHBAN, E.SCHBUN, E.STUDDIV, E.STUDNAME, E.BILLNO, "
    "C.BRANDCD, C.STARTDT, C.ENDDT FROM C_G2B_STUDENT E JOIN C ON E.COMPANY = C.COMPANY AND E.YYYY = C.YYYY "
    "AND E.SEASON = C.SEASON AND E.BRANDCD = C.BRANDCD AND E.SCHOOLCD = C.SCHOOLCD");

// A sale of the roster: its bill stands on an entry of a contract of the selling shop's brand, and
// it falls in that contract's period.
QString listedSaleSql(const QString& sale)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM R WHERE R.SCHOOLCD = %1.SCHOOLCD AND R.BILLNO = %1.BILLNO "
                          "AND R.BRANDCD = %1.BRANDCD AND %2)")
        .arg(sale, g2b::periodTestSql(sale, QStringLiteral("R")));
}

// A buyer not on any roster of the school, within the period of one of its contracts.
QString unlistedSaleSql(const QString& sale)
{
    return QStringLiteral("EXISTS (SELECT 1 FROM C WHERE C.SCHOOLCD = %1.SCHOOLCD AND %2) AND NOT EXISTS "
                          "(SELECT 1 FROM C_G2B_STUDENT X WHERE X.COMPANY = %1.COMPANY AND X.SCHOOLCD = %1.SCHOOLCD "
                          "AND X.BILLNO = %1.BILLNO)")
        .arg(sale, g2b::periodTestSql(sale, QStringLiteral("C")));
}

// The two filters of the student list and the statement's period: a name within the name, a
// telephone within the sale's telephone, dashes ignored on both sides.
void addFilters(QString& sql, SqlParams& params, const QString& nameColumn, const QString& telColumn,
                const QString& name, const QString& tel)
{
    if (!name.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND UPPER(%1) LIKE UPPER(?) ESCAPE '\\'").arg(nameColumn);
        params << QLatin1Char('%') + db::likeEscape(name.trimmed()) + QLatin1Char('%');
    }
    QString digits = tel.trimmed();
    digits.remove(QLatin1Char('-'));
    if (!digits.isEmpty()) {
        sql += QStringLiteral(" AND REPLACE(%1, '-', '') LIKE ? ESCAPE '\\'").arg(telColumn);
        params << QLatin1Char('%') + db::likeEscape(digits) + QLatin1Char('%');
    }
}

// numerator / denominator in thousandths, exactly; halves away from zero or to the even one.
qint64 thousandths(qint64 numerator, qint64 denominator, bool halvesToEven)
{
    const qint64 scaled = numerator * 1000;
    qint64 q = scaled / denominator;
    const qint64 twiceRest = 2 * (scaled % denominator);
    if (twiceRest > denominator || (twiceRest == denominator && (!halvesToEven || q % 2 != 0)))
        ++q;
    return q;
}

QString dashedDate(const QString& yyyymmdd)
{
    const QString d = yyyymmdd.trimmed();
    return d.size() == 8 ? d.left(4) + QLatin1Char('-') + d.mid(4, 2) + QLatin1Char('-') + d.right(2) : d;
}

}  // namespace

std::optional<QList<SchoolProgress>> G2bStatus::schools(const QString& year, const QString& season) const
{
    if (year.trimmed().isEmpty() || blankSeason(season))
        return QList<SchoolProgress>{};
    SqlParams params{gsCompany, year.trimmed(), season.trimmed()};
    const QString paid = g2b::paidPurchasesSql({gsCompany, year.trimmed(), {}, false}, params);
    params << gsCompany;
    // Each roster entry and each sale counts once, however many contracts (brands, periods) the
    // school has.
    const QString sql = QStringLiteral("WITH C AS (") + contractsSql(false) + QStringLiteral("), P AS (SELECT * FROM ")
                        + paid + QStringLiteral(" PP), R AS (") + kRosterSql
                        + QStringLiteral("), RS AS (SELECT SCHOOLCD, COUNT(*) AS GSCNT FROM R GROUP BY SCHOOLCD), "
                                         "B AS (SELECT P.STORECD, P.ORDDT, P.ORDSEQ, P.SCHOOLCD, P.G2BAMT FROM P WHERE ")
                        + listedSaleSql(QStringLiteral("P"))
                        + QStringLiteral(" UNION SELECT P.STORECD, P.ORDDT, P.ORDSEQ, P.SCHOOLCD, P.G2BAMT FROM P WHERE ")
                        + unlistedSaleSql(QStringLiteral("P"))
                        + QStringLiteral(
                            "), BS AS (SELECT SCHOOLCD, COUNT(*) AS OHCNT, SUM(G2BAMT) AS G2BAMT FROM B GROUP BY SCHOOLCD) "
                            "SELECT S.SCHOOLNAME, S.SCHOOLCD, S.SCHOOLFULLNAME, COALESCE(RS.GSCNT, 0) AS GSCNT, "
                            "COALESCE(BS.OHCNT, 0) AS OHCNT, COALESCE(BS.G2BAMT, 0) AS G2BAMT "
                            "FROM (SELECT DISTINCT SCHOOLCD FROM C) K "
                            "JOIN C_SCHOOL S ON S.COMPANY = ? AND S.SCHOOLCD = K.SCHOOLCD AND S.USEYN = 'Y' "
                            "LEFT JOIN RS ON RS.SCHOOLCD = K.SCHOOLCD LEFT JOIN BS ON BS.SCHOOLCD = K.SCHOOLCD "
                            "ORDER BY S.SCHOOLNAME, S.SCHOOLCD");
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<SchoolProgress> out;
    for (int r = 0; r < rs->rowCount(); ++r) {
        SchoolProgress p;
        p.name = rs->text(r, QStringLiteral("SCHOOLNAME"));
        p.code = rs->text(r, QStringLiteral("SCHOOLCD"));
        p.fullName = rs->text(r, QStringLiteral("SCHOOLFULLNAME"));
        p.roster = rs->number(r, QStringLiteral("GSCNT"));
        p.buyers = rs->number(r, QStringLiteral("OHCNT"));
        p.amount = rs->number(r, QStringLiteral("G2BAMT"));
        if (p.roster > 0)
            p.permille = thousandths(p.buyers, p.roster, false);
        out << p;
    }
    return out;
}

ProgressTotals G2bStatus::totals(const QList<SchoolProgress>& rows) const
{
    ProgressTotals t;
    for (const SchoolProgress& p : rows) {
        t.roster += p.roster;
        t.buyers += p.buyers;
        t.amount += p.amount;
    }
    if (t.roster > 0)
        t.permille = thousandths(t.buyers, t.roster, true);
    return t;
}

std::optional<QList<StudentLine>> G2bStatus::students(const QString& year, const QString& season,
                                                      const QString& school, const QString& name,
                                                      const QString& tel) const
{
    if (year.trimmed().isEmpty() || blankSeason(season) || school.trimmed().isEmpty())
        return QList<StudentLine>{};
    SqlParams params{gsCompany, year.trimmed(), season.trimmed(), school.trimmed()};
    const QString paid = g2b::paidPurchasesSql({gsCompany, year.trimmed(), school.trimmed(), true}, params);
    QString sql =
        QStringLiteral("WITH C AS (") + contractsSql(true) + QStringLiteral("), P AS (SELECT * FROM ") + paid
        + QStringLiteral(" PP), R AS (") + kRosterSql
        + QStringLiteral("), M AS (SELECT R.BRANDCD AS MB, R.SEASON AS MS, R.G2BSEQ AS MQ, P.CUSTTEL, P.G2BAMT, "
                         "P.HANDDT, P.STOREFULLNAME, ROW_NUMBER() OVER (PARTITION BY R.BRANDCD, R.SEASON, R.G2BSEQ "
                         "ORDER BY P.HANDDT, P.STORECD, P.ORDDT, P.ORDSEQ) AS RN "
                         "FROM R JOIN P ON P.BILLNO = R.BILLNO AND P.BRANDCD = R.BRANDCD AND ")
        + g2b::periodTestSql(QStringLiteral("P"), QStringLiteral("R"))
        + QStringLiteral(") SELECT 0 AS PART, R.BRANDCD AS K1, R.SEASON AS K2, R.G2BSEQ AS K3, '' AS K4, "
                         "R.SCHBAN, R.SCHBUN, CASE WHEN R.STUDDIV = '1' THEN '남' WHEN R.STUDDIV = '2' THEN '여' "
                         "ELSE '' END AS GENDER, R.STUDNAME AS NAME, M.CUSTTEL, M.G2BAMT, M.HANDDT, M.STOREFULLNAME "
                         "FROM R LEFT JOIN M ON M.MB = R.BRANDCD AND M.MS = R.SEASON AND M.MQ = R.G2BSEQ AND M.RN = 1 "
                         "WHERE R.STUDNAME IS NOT NULL");
    addFilters(sql, params, QStringLiteral("R.STUDNAME"), QStringLiteral("M.CUSTTEL"), name, tel);
    sql += QStringLiteral(" UNION ALL SELECT 1, '', '', 0, P.HANDDT || P.STORECD || P.ORDDT || P.ORDSEQ, P.SCHBAN, "
                          "P.SCHBUN, REPLACE(REPLACE(COALESCE(P.SCHDIV, ''), '[ ', ''), ' ]', ''), P.CUSTNAME, P.CUSTTEL, "
                          "P.G2BAMT, P.HANDDT, P.STOREFULLNAME FROM P WHERE ")
           + unlistedSaleSql(QStringLiteral("P"));
    addFilters(sql, params, QStringLiteral("P.CUSTNAME"), QStringLiteral("P.CUSTTEL"), name, tel);
    sql += QStringLiteral(" ORDER BY 1, 2, 3, 4, 5");
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<StudentLine> out;
    for (int r = 0; r < rs->rowCount(); ++r) {
        StudentLine l;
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

std::optional<std::pair<QString, QString>> G2bStatus::salePeriod(const QString& year, const QString& school,
                                                                  const QString& name, const QString& tel) const
{
    SqlParams params;
    QString sql = QStringLiteral("SELECT MIN(P.HANDDT) AS FIRSTDT, MAX(P.HANDDT) AS LASTDT FROM ")
                  + g2b::paidPurchasesSql({gsCompany, year.trimmed(), school.trimmed(), false}, params)
                  + QStringLiteral(" P WHERE 1 = 1");
    addFilters(sql, params, QStringLiteral("P.CUSTNAME"), QStringLiteral("P.CUSTTEL"), name, tel);
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    if (rs->isEmpty())
        return std::pair<QString, QString>{};
    return std::pair<QString, QString>{rs->text(0, QStringLiteral("FIRSTDT")), rs->text(0, QStringLiteral("LASTDT"))};
}

PurchaseStatement G2bStatus::statement(const std::optional<SchoolProgress>& school, const QString& year,
                                       const QString& season, const QList<StudentLine>& lines,
                                       const std::pair<QString, QString>& period) const
{
    const QString word = season.trimmed() == QLatin1String("N") ? kWinter : kSummer;
    const QLocale grouped(QLocale::English);
    PurchaseStatement s;
    if (school) {
        s.title = school->fullName.trimmed() + QStringLiteral(" [ ") + year.trimmed() + QStringLiteral("년도 / ") + word
                  + QStringLiteral(" ]");
        s.total = school->amount;
        s.buyers = grouped.toString(school->buyers) + QStringLiteral("명");
    }
    s.period = dashedDate(period.first) + QStringLiteral(" ~ ") + dashedDate(period.second);
    int n = 0;
    for (const StudentLine& l : lines)
        s.lines.append({++n, l.ban, l.bun, l.name, l.amount, word, dashedDate(l.saleDate), l.shop});
    return s;
}
