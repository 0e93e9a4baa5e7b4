#include "benchchain.h"
#include "benchenv.h"
#include "customersizes.h"
#include "database.h"
#include "login.h"
#include "salesreports.h"

#include <QDate>
#include <QElapsedTimer>
#include <algorithm>
#include <functional>

#include <benchmark/benchmark.h>

// The sales reports on a chain of their own (company "SR", the stock chain's masters): 600,000
// order heads over three years handed over on their order day, 2.1 million lines of three model
// years, 2% of the orders refunded with their return rows, "A/S" and unisex lines, contracts for a
// third of the schools and one head in seven at a level unlike its school's. Each report is set
// beside a bare read of the rows it must read: the period's completed heads with their lines and
// returns under the same filters, nothing grouped (for the customer sizes, the period's heads and
// lines). Scopes: 0 one shop-month, 1 one brand's season of three months, 2 all history.
namespace {

using namespace benchchain;

const QString kCompany = QStringLiteral("SR");
constexpr int kHeads = 600000;
constexpr int kDays = 3 * 365;
constexpr int kShop = 4;

QString day(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

bool generate(Filler& f, const Chain& c)
{
    if (!generateMasters(f, kCompany, c.year))
        return false;
    QList<QVariantList> worn;
    for (int k = 0; k < kSchools; ++k)
        for (int j = 0; j < kWorn; ++j) {
            const ChainItem it = chainItem(wornItem(k, j));
            worn.append({k * kWorn + j, shopCode(k / kSchoolsPerShop), schoolCode(k), it.code(), it.sizeTab});
        }
    QList<QVariantList> days;
    for (int d = 0; d < kDays; ++d)
        days.append({d, day(c.today.addDays(-d))});
    if (!f.run(QStringLiteral("CREATE TEMP TABLE SR_WORN (N INTEGER PRIMARY KEY, STORECD VARCHAR(2), SCHOOLCD VARCHAR(3), CD VARCHAR(6), SIZETAB VARCHAR(1))"))
        || !f.rows(QStringLiteral("INSERT INTO SR_WORN (N, STORECD, SCHOOLCD, CD, SIZETAB)"), 5, worn)
        || !f.run(QStringLiteral("CREATE TEMP TABLE SR_DAY (N INTEGER PRIMARY KEY, DT VARCHAR(8))"))
        || !f.rows(QStringLiteral("INSERT INTO SR_DAY (N, DT)"), 2, days))
        return false;
    // Head i: school i % 300, day (i / 300) % 1095, round i / 328,500.
    const int perRound = kSchools * kDays;
    const QString headKey = QStringLiteral("SC.STORECD, D.DT, CAST((N.I / %1) * %2 + (N.I % %3) % %2 + 1 AS VARCHAR(3))")
                                .arg(perRound)
                                .arg(kSchoolsPerShop)
                                .arg(kSchools);
    if (!f.run(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, YYYY, STATNM, BILLNO, CANCELDT, HANDDT, SCHLEV,"
                              " SCHDIV, CUSTNAME, CUSTTEL) "
                              "WITH RECURSIVE N (I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < ?) "
                              "SELECT ?, %1, SC.SCHOOLCD, ?, '완료', 'B' || CAST(N.I AS VARCHAR(10)), "
                              "CASE WHEN N.I % 50 = 1 THEN '2000-01-01 00:00:00' END, D.DT, "
                              "CASE WHEN N.I % 7 = 0 THEN '3' ELSE CAST(1 + (N.I / %2) % 3 AS VARCHAR(1)) END, "
                              "CASE WHEN N.I % 2 = 0 THEN '[ 남 ]' ELSE '[ 여 ]' END, 'C' || CAST(N.I % 90000 AS VARCHAR(10)), "
                              "'010-' || CAST(1000 + N.I % 9000 AS VARCHAR(4)) || '-' || CAST(1000 + N.I % 8999 AS VARCHAR(4)) "
                              "FROM N JOIN SR_WORN SC ON SC.N = (N.I % %2) * %3 JOIN SR_DAY D ON D.N = (N.I / %2) % %4")
                   .arg(headKey).arg(kSchools).arg(kWorn).arg(kDays),
               {kHeads - 1, kCompany, QString::number(c.year)}))
        return false;
    // Seven lines for every two heads; one in 97 an "A/S" line, one in 53 a unisex item.
    const QString lineHead = QStringLiteral("((N.I * 2) / 7)");
    const QString lineKey = QString(headKey).replace(QStringLiteral("N.I"), lineHead);
    if (!f.run(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, SCHOOLCD, UNIFORMCD, YYYY, SEASON,"
                              " SIZETAB, SIZE, CNT) "
                              "WITH RECURSIVE N (I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < ?) "
                              "SELECT ?, %1, N.I, W.SCHOOLCD, CASE WHEN N.I % 53 = 0 THEN 'NU01' ELSE W.CD END, CAST(? - N.I % %2 AS VARCHAR(4)),"
                              " SUBSTR(W.CD, 1, 1), W.SIZETAB,"
                              " CASE WHEN N.I % 97 = 0 THEN 'A/S' ELSE W.SIZETAB || CAST(85 + (N.I % 8) * 5 AS VARCHAR(3)) END, 1 + N.I % 2 "
                              "FROM N JOIN SR_WORN SC ON SC.N = (%3 % %4) * %5 "
                              "JOIN SR_WORN W ON W.N = (%3 % %4) * %5 + (N.I / 7 + N.I % 3) % %5 "
                              "JOIN SR_DAY D ON D.N = (%3 / %4) % %6")
                   .arg(lineKey).arg(kYears).arg(lineHead).arg(kSchools).arg(kWorn).arg(kDays),
               {kHeads / 2 * 7 - 1, kCompany, c.year}))
        return false;
    // The heads and lines just written are analysed before the returns are drawn from them: with
    // the statistics of the other chains alone the server joined them as if the company had none.
    if (!f.run(QStringLiteral("ANALYZE S_ORDERHEAD")) || !f.run(QStringLiteral("ANALYZE S_ORDERDETAIL")))
        return false;
    if (!f.run(QStringLiteral("INSERT INTO S_RETURN (COMPANY, STORECD, RETDT, RETSEQ, DETAILSEQ, SCHOOLCD, UNIFORMCD, YYYY, SEASON, SIZETAB,"
                              " SIZE, CNT, ORDDT, ORDSEQ) "
                              "SELECT D.COMPANY, D.STORECD, D.ORDDT, D.ORDSEQ, D.DETAILSEQ, D.SCHOOLCD, D.UNIFORMCD, D.YYYY, D.SEASON,"
                              " D.SIZETAB, D.SIZE, D.CNT, D.ORDDT, D.ORDSEQ FROM S_ORDERDETAIL D JOIN S_ORDERHEAD H ON H.COMPANY = D.COMPANY"
                              " AND H.STORECD = D.STORECD AND H.ORDDT = D.ORDDT AND H.ORDSEQ = D.ORDSEQ"
                              " WHERE H.COMPANY = ? AND H.CANCELDT IS NOT NULL"),
               {kCompany}))
        return false;
    QList<QVariantList> contracts;
    for (int k = 0; k < kSchools; k += 3)
        contracts.append({kCompany, QString::number(c.year), QStringLiteral("N"), (k / kSchoolsPerShop) % 2 ? QStringLiteral("B2") : QStringLiteral("B1"),
                          schoolCode(k)});
    return f.rows(QStringLiteral("INSERT INTO C_G2B (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD)"), 5, contracts);
}

const Chain* salesChain(benchmark::State& state)
{
    static ChainOnce chain(generate);
    return chain.get(state);
}

struct Scope {
    QString store, brand, start, end, yy1, yy2;
};

Scope scopeOf(const Chain& c, int scope)
{
    const QString y = QString::number(c.year % 100).rightJustified(2, QLatin1Char('0'));
    const QString oldest = QString::number((c.year - 2) % 100).rightJustified(2, QLatin1Char('0'));
    switch (scope) {
    case 0: return {shopCode(kShop), QStringLiteral("B1"), day(c.today.addMonths(-1)), day(c.today), y, oldest};
    case 1: return {QString(), QStringLiteral("B1"), day(c.today.addMonths(-3)), day(c.today), y, oldest};
    default: return {QString(), QStringLiteral("B1"), day(c.today.addDays(-kDays)), day(c.today), y, oldest};
    }
}

// The completed heads of the period with their lines (and returns), as the reports filter them:
// the size and unit-type reports by brand and shop, the customer sizes by the period alone.
long bareRows(const Scope& s, const Chain& c, bool byBrand)
{
    long n = 0;
    for (const char* table : {"S_ORDERDETAIL", "S_RETURN"}) {
        if (!byBrand && QLatin1String(table) == QLatin1String("S_RETURN"))
            break;
        QString sql = QStringLiteral("SELECT H.*, D.* FROM S_ORDERHEAD H JOIN %1 D ON D.COMPANY = H.COMPANY AND D.STORECD = H.STORECD"
                                     " AND D.SCHOOLCD = H.SCHOOLCD AND D.ORDDT = H.ORDDT AND D.ORDSEQ = H.ORDSEQ"
                                     " JOIN C_STORE ST ON ST.COMPANY = H.COMPANY AND ST.STORECD = H.STORECD"
                                     " WHERE H.COMPANY = ? AND H.HANDDT BETWEEN ? AND ? AND H.STATNM = '완료' AND COALESCE(H.BILLNO, '') <> ''"
                                     " AND COALESCE(H.CANCELDT, '') = ''")
                          .arg(QLatin1String(table));
        QVariantList values{kCompany, s.start, s.end};
        if (byBrand) {
            sql += QStringLiteral(" AND D.YYYY BETWEEN ? AND ? AND ST.BRANDCD = ?");
            values << QString::number(c.year - 2) << QString::number(c.year) << s.brand;
            if (!s.store.isEmpty()) {
                sql += QStringLiteral(" AND H.STORECD = ?");
                values << s.store;
            }
        }
        n += benchScanRows(sql, values);
    }
    return n;
}

// Milliseconds of one call, the best of two after a warming one.
template <typename F>
double bestMs(F&& call)
{
    call();
    double best = 0;
    for (int k = 0; k < 2; ++k) {
        QElapsedTimer t;
        t.start();
        call();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        best = k == 0 ? ms : std::min(best, ms);
    }
    return best;
}

// Runs each statement once per iteration, timed on its own, and prints the bare read's time and
// every statement's mean time against it; "ratio" is the slowest statement's.
void measure(benchmark::State& state, double bareMs, const QStringList& names, const std::function<long(int)>& run)
{
    QList<double> total(names.size(), 0.0);
    for (auto _ : state) {
        long rows = 0;
        for (int k = 0; k < names.size(); ++k) {
            QElapsedTimer t;
            t.start();
            rows += run(k);
            total[k] += double(t.nsecsElapsed()) / 1e6;
        }
        state.counters["rows"] = double(rows);
    }
    state.counters["bare_ms"] = bareMs;
    double worst = 0;
    for (int k = 0; k < names.size(); ++k) {
        const double ratio = total[k] / double(state.iterations()) / bareMs;
        state.counters[names[k].toStdString()] = ratio;
        worst = std::max(worst, ratio);
    }
    state.counters["ratio"] = worst;
}

void BM_SizeReport(benchmark::State& state)
{
    const Chain* chain = salesChain(state);
    if (!chain)
        return;
    ChainCompany company(kCompany);
    const Scope s = scopeOf(*chain, int(state.range(0)));
    SizeReportFilter f;
    f.company = kCompany;
    f.season = QStringLiteral("N");
    f.brand = s.brand;
    f.store = s.store;
    f.yy1 = s.yy1;
    f.yy2 = s.yy2;
    f.start = s.start;
    f.end = s.end;
    f.schoolTag = QStringLiteral("**");
    f.level = QStringLiteral("**");
    SalesReports logic;
    const SizeReport kinds[] = {SizeReport::Detailed, SizeReport::BySchool, SizeReport::ByLevel};
    const double bare = bestMs([&] { return bareRows(s, *chain, true); });
    measure(state, bare, {QStringLiteral("r_detail"), QStringLiteral("r_school"), QStringLiteral("r_level")}, [&](int k) -> long {
        RecordSet rs;
        return logic.sizeReport(kinds[k], f, rs).ok() ? rs.rowCount() : -1;
    });
}
BENCH(BM_SizeReport)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_UnitTypeReport(benchmark::State& state)
{
    const Chain* chain = salesChain(state);
    if (!chain)
        return;
    ChainCompany company(kCompany);
    const Scope s = scopeOf(*chain, int(state.range(0)));
    UnitTypeFilter f;
    f.company = kCompany;
    f.season = QStringLiteral("N");
    f.brand = s.brand;
    f.store = s.store;
    f.yy1 = s.yy1;
    f.yy2 = s.yy2;
    f.start = s.start;
    f.end = s.end;
    SalesReports logic;
    const UnitTypeReport kinds[] = {UnitTypeReport::BySchool, UnitTypeReport::PerDayByKind, UnitTypeReport::PerDayByLevel,
                                    UnitTypeReport::PerTop, UnitTypeReport::PerCustomer};
    const double bare = bestMs([&] { return bareRows(s, *chain, true); });
    measure(state, bare,
            {QStringLiteral("r_school"), QStringLiteral("r_daykind"), QStringLiteral("r_daylevel"), QStringLiteral("r_top"),
             QStringLiteral("r_customer")},
            [&](int k) -> long {
                RecordSet rs;
                return logic.unitTypeReport(kinds[k], f, rs).ok() ? rs.rowCount() : -1;
            });
}
BENCH(BM_UnitTypeReport)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void BM_CustomerSizes(benchmark::State& state)
{
    const Chain* chain = salesChain(state);
    if (!chain)
        return;
    ChainCompany company(kCompany);
    const Scope s = scopeOf(*chain, int(state.range(0)));
    CustomerSizeFilter f;
    f.company = kCompany;
    f.start = s.start;
    f.end = s.end;
    CustomerSizes logic;
    const double bare = bestMs([&] { return bareRows(s, *chain, false); });
    measure(state, bare, {QStringLiteral("r_query")}, [&](int) -> long {
        QList<QStringList> lines;
        return logic.query(f, lines).ok() ? lines.size() : -1;
    });
}
BENCH(BM_CustomerSizes)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

}  // namespace
