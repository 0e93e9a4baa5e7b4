/*
 * Works out how far the school-led purchase has come and lays out one school's printed statement.
 * schools() reads every contract school of a year and season in one query, and totals() adds up
 * those rows in memory. students() and salePeriod() read a single school's lines and dates, which
 * statement() then formats together with a row from schools(), without touching the database.
 * Reads are limited to gsCompany, and a failed read comes back as an empty optional, while a
 * selection with nothing in it gives an empty list or empty texts.
 */
#include "g2bstatus.h"

#include "database.h"
#include "g2bpurchase.h"
#include "login.h"
#include "numbers.h"

namespace {

const QString kWinter = QStringLiteral("동복");
const QString kSummer = QStringLiteral("하복");

// An asterisk entry counts as no season chosen, just like an empty one; callers then return an
// empty list without querying.
bool blankSeason(const QString& season)
{
    const QString s = season.trimmed();
    return s.isEmpty() || s == QLatin1String("*") || s == QLatin1String("**");
}

// The roster entries of the contracts, each with its contract's brand and period.
const QString kRosterSql = QStringLiteral(
    "SELECT E.COMPANY, E.SCHOOLCD, E.SEASON, E.G2BSEQ, E.SCHBAN, E.SCHBUN, E.STUDDIV, E.STUDNAME, E.BILLNO, "
    "C.BRANDCD, C.STARTDT, C.ENDDT FROM C_G2B_STUDENT E JOIN C ON E.COMPANY = C.COMPANY AND E.YYYY = C.YYYY "
    "AND E.SEASON = C.SEASON AND E.BRANDCD = C.BRANDCD AND E.SCHOOLCD = C.SCHOOLCD");

// A sale of the roster: its bill stands on an entry of a contract of the selling shop's brand, and
// it falls in that contract's period.
QString listedSaleSql(const QString& sale)
{
    // EXISTS keeps a sale to one row even when its bill stands on several roster entries; a join
    // would repeat it and inflate count and sum. Both arguments go into one arg() call, so text
    // inside the period test is not itself searched for place markers.
    return QStringLiteral("EXISTS (SELECT 1 FROM R WHERE R.SCHOOLCD = %1.SCHOOLCD AND R.BILLNO = %1.BILLNO "
                          "AND R.BRANDCD = %1.BRANDCD AND %2)")
        .arg(sale, g2b::periodTestSql(sale, QStringLiteral("R")));
}

// numerator / denominator in thousandths, exactly; halves away from zero or to the even one.
qint64 thousandths(qint64 numerator, qint64 denominator, bool halvesToEven)
{
    // Scaling comes before the division to keep the fraction: 2 of 3 gives 2000 / 3 = 666 rest 2,
    // and twice the rest, 4, exceeds 3, so the result is 667. An exact half is 1 of 16: 1000 / 16
    // = 62 rest 8, which becomes 63 away from zero but stays 62 to even. The denominator must be
    // above zero and the numerator not negative.
    const qint64 scaled = numerator * 1000;
    qint64 q = scaled / denominator;
    const qint64 twiceRest = 2 * (scaled % denominator);
    if (twiceRest > denominator || (twiceRest == denominator && (!halvesToEven || q % 2 != 0)))
        ++q;
    return q;
}

QString dashedDate(const QString& yyyymmdd)
{
    // "20250302" becomes "2025-03-02"; a text of another length is passed on trimmed but otherwise
    // unchanged, so an empty date stays empty.
    const QString d = yyyymmdd.trimmed();
    return d.size() == 8 ? d.left(4) + QLatin1Char('-') + d.mid(4, 2) + QLatin1Char('-') + d.right(2) : d;
}

}  // namespace

std::optional<QList<SchoolProgress>> G2bStatus::schools(const QString& year, const QString& season) const
{
    if (year.trimmed().isEmpty() || blankSeason(season))
        return QList<SchoolProgress>{};
    // The placeholders are positional, so the values must be added in the order of the SQL text:
    // first the contracts (C), then whatever paidPurchasesSql appends for P, last the company of
    // C_SCHOOL. The UNION in B drops a sale found by both of its halves, as shop, order date and
    // order number identify it.
    SqlParams params{gsCompany, year.trimmed(), season.trimmed()};
    const QString paid = g2b::paidPurchasesSql({gsCompany, year.trimmed(), {}, false}, params);
    params << gsCompany;
    // Each roster entry and each sale counts once, however many contracts (brands, periods) the
    // school has.
    const QString sql = QStringLiteral("WITH C AS (") + g2b::contractsSql(false) + QStringLiteral("), P AS (SELECT * FROM ")
                        + paid + QStringLiteral(" PP), R AS (") + kRosterSql
                        + QStringLiteral("), RS AS (SELECT SCHOOLCD, COUNT(*) AS GSCNT FROM R GROUP BY SCHOOLCD), "
                                         "B AS (SELECT P.STORECD, P.ORDDT, P.ORDSEQ, P.SCHOOLCD, P.G2BAMT FROM P WHERE ")
                        + listedSaleSql(QStringLiteral("P"))
                        + QStringLiteral(" UNION SELECT P.STORECD, P.ORDDT, P.ORDSEQ, P.SCHOOLCD, P.G2BAMT FROM P WHERE ")
                        + g2b::unlistedSaleSql(QStringLiteral("P"))
                        + QStringLiteral(
                            "), BS AS (SELECT SCHOOLCD, COUNT(*) AS OHCNT, SUM(G2BAMT) AS G2BAMT FROM B GROUP BY SCHOOLCD) "
                            "SELECT S.SCHOOLNAME, S.SCHOOLCD, S.SCHOOLFULLNAME, COALESCE(RS.GSCNT, 0) AS GSCNT, "
                            "COALESCE(BS.OHCNT, 0) AS OHCNT, COALESCE(BS.G2BAMT, 0) AS G2BAMT "
                            "FROM (SELECT DISTINCT SCHOOLCD FROM C) K "
                            "JOIN C_SCHOOL S ON S.COMPANY = ? AND S.SCHOOLCD = K.SCHOOLCD AND S.USEYN = 'Y' "
                            "LEFT JOIN RS ON RS.SCHOOLCD = K.SCHOOLCD LEFT JOIN BS ON BS.SCHOOLCD = K.SCHOOLCD "
                            "ORDER BY S.SCHOOLNAME NULLS FIRST, S.SCHOOLCD");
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
        // Without a roster the ratio stays empty, which is not the same as 0. It may pass 1000,
        // since sales outside the roster count as buyers too: 3 buyers on 2 entries give 1500.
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
    // The ratio is taken from the sums, not averaged over the schools: 1 of 1 and 0 of 3 make 1 of
    // 4, so 250 and not 500.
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
    return g2b::rosterPurchases({gsCompany, year.trimmed(), season.trimmed(), school.trimmed(), name, tel, false});
}

std::optional<std::pair<QString, QString>> G2bStatus::salePeriod(const QString& year, const QString& school,
                                                                  const QString& name, const QString& tel) const
{
    SqlParams params;
    // MIN and MAX over YYYYMMDD text give the earliest and latest day because that form sorts by
    // date. The condition 1 = 1 gives addBuyerFilters a WHERE to extend, and its values follow
    // those paidPurchasesSql has already added.
    QString sql = QStringLiteral("SELECT MIN(P.HANDDT) AS FIRSTDT, MAX(P.HANDDT) AS LASTDT FROM ")
                  + g2b::paidPurchasesSql({gsCompany, year.trimmed(), school.trimmed(), false}, params)
                  + QStringLiteral(" P WHERE 1 = 1");
    g2b::addBuyerFilters(sql, params, QStringLiteral("P.CUSTNAME"), QStringLiteral("P.CUSTTEL"), name, tel);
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
    // Only the code N gives the winter word; every other code gives the summer one.
    const QString word = season.trimmed() == QLatin1String("N") ? kWinter : kSummer;
    PurchaseStatement s;
    // Without a chosen school the title, total and buyers stay empty, while the period and the
    // lines are still filled in.
    if (school) {
        s.title = school->fullName.trimmed() + QStringLiteral(" [ ") + year.trimmed() + QStringLiteral("년도 / ") + word
                  + QStringLiteral(" ]");
        s.total = school->amount;
        s.buyers = figureText(school->buyers) + QStringLiteral("명");
    }
    s.period = dashedDate(period.first) + QStringLiteral(" ~ ") + dashedDate(period.second);
    // Numbers follow the order of the lines passed in, starting at 1, so a filtered list is
    // numbered afresh.
    int n = 0;
    for (const StudentLine& l : lines)
        s.lines.append({++n, l.ban, l.bun, l.name, l.amount, word, dashedDate(l.saleDate), l.shop});
    return s;
}
