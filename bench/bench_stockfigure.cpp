#include "benchchain.h"
#include "benchenv.h"

#include "database.h"
#include "itemcode.h"
#include "login.h"
#include "sizelabels.h"
#include "stockquery.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

// The stock figure on the stock chain's shape, under company "SF" of its own: 20 shops of two
// brands, 300 schools (15 per shop), 60 items with size tables, three model years; then base stock
// and one receipt for every item a shop's school wears in each year (18,000 rows each), 700,000
// completed sale heads (one in ten refunded) with 2.1 million lines, unit marks on a fifth of the
// lines (half of them pending), and 100,000 outbound rows of the three kinds over a year. One
// shop's stock of one model year through the builder is set beside a bare read of every row the
// figure of that shop takes.

namespace {

using namespace benchchain;

constexpr int kDays = 365;
constexpr int kHeads = 700000;
constexpr int kLinesPerHead = 3;
constexpr int kOutbound = 100000;
constexpr int kShop = 4;
const QString kCompany = QStringLiteral("SF");

// The first eight slots at `qty`, the rest 0, as a select list.
QString firstEight(const QString& qty)
{
    QStringList s;
    for (int k = 1; k <= kSizeSlots; ++k)
        s << (k <= 8 ? qty : QStringLiteral("0"));
    return s.join(QStringLiteral(", "));
}

// The worn items again as a numbered table, so the documents below can pick a school's j-th item
// by joining on numbers.
bool wornTable(Filler& f)
{
    QList<QVariantList> worn;
    for (int k = 0; k < kSchools; ++k)
        for (int j = 0; j < kWorn; ++j) {
            const ChainItem it = chainItem(wornItem(k, j));
            worn.append({k * kWorn + j, shopCode(k / kSchoolsPerShop), schoolCode(k), it.code(), it.sizeTab});
        }
    return f.run(QStringLiteral("CREATE TEMP TABLE SF_WORN (N INTEGER PRIMARY KEY, STORECD VARCHAR(2), SCHOOLCD VARCHAR(3), "
                                "CD VARCHAR(6), SIZETAB VARCHAR(1))"))
        && f.rows(QStringLiteral("INSERT INTO SF_WORN (N, STORECD, SCHOOLCD, CD, SIZETAB)"), 5, worn);
}

bool documents(Filler& f, int currentYear, const QDate& today)
{
    QList<QVariantList> days;
    for (int d = 0; d < kDays; ++d)
        days.append({d, today.addDays(-d).toString(QStringLiteral("yyyyMMdd"))});
    if (!f.run(QStringLiteral("CREATE TEMP TABLE SF_DAY (N INTEGER PRIMARY KEY, DT VARCHAR(8))"))
        || !f.rows(QStringLiteral("INSERT INTO SF_DAY (N, DT)"), 2, days))
        return false;
    const QString year = QString::number(currentYear);
    const QString oldest = QString::number(currentYear - kYears + 1);

    if (!f.run(QStringLiteral("INSERT INTO T_BASSTOCKQTY (COMPANY, STORECD, SCHOOLCD, SUDIVIDE, UNIFORMCD, YYYY, SIZETAB, %1) "
                              "SELECT V.COMPANY, V.STORECD, V.SCHOOLCD, CASE SUBSTR(V.CD, 2, 1) WHEN 'B' THEN '1' ELSE '2' END, "
                              "V.CD, V.BSYYYY, V.SIZETAB, %2 FROM VIW_SCHUNIFOMSIZE V "
                              "WHERE V.COMPANY = ? AND V.BSYYYY BETWEEN ? AND ?")
                   .arg(slotList("C"), firstEight(QStringLiteral("20"))),
               {kCompany, oldest, year}))
        return false;
    if (!f.run(QStringLiteral("INSERT INTO T_INBOUND (COMPANY, STORECD, INBOUNDDT, INBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, INYYYY, "
                              "SIZETAB, %1, INBOUNDGB) "
                              "SELECT B.COMPANY, B.STORECD, ?, ROW_NUMBER() OVER (PARTITION BY B.STORECD ORDER BY B.SCHOOLCD, B.UNIFORMCD, B.YYYY), "
                              "B.SCHOOLCD, B.SUDIVIDE, B.UNIFORMCD, B.YYYY, B.SIZETAB, %2, 'B' FROM T_BASSTOCKQTY B WHERE B.COMPANY = ?")
                   .arg(slotList("I"), firstEight(QStringLiteral("5"))),
               {today.toString(QStringLiteral("yyyyMMdd")), kCompany}))
        return false;

    // Head i: school a = i % 300 (its shop a / 15), day (i / 300) % 365, round i / 109,500; the
    // round and the school within the shop make the shop's sequence of the day unique.
    const int perRound = kSchools * kDays;
    const QString headKey = QStringLiteral(
        "SC.STORECD, D.DT, CAST((N.I / %1) * %2 + (N.I % %3) % %2 + 1 AS VARCHAR(3))").arg(perRound).arg(kSchoolsPerShop).arg(kSchools);
    if (!f.run(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, YYYY, STATNM, BILLNO, CANCELDT) "
                              "WITH RECURSIVE N (I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < ?) "
                              "SELECT ?, %1, SC.SCHOOLCD, ?, '완료', 'B' || CAST(N.I AS VARCHAR(10)), "
                              "CASE WHEN N.I % 10 = 0 THEN '2000-01-01 00:00:00' END "
                              "FROM N JOIN SF_WORN SC ON SC.N = (N.I % %2) * %3 "
                              "JOIN SF_DAY D ON D.N = (N.I / %2) % %4")
                   .arg(headKey).arg(kSchools).arg(kWorn).arg(kDays),
               {kHeads - 1, kCompany, year}))
        return false;
    // Line l of head l / 3: the school's item (l / 7 + l % 3) % 20, size slot l % 8 + 1, year
    // current less l % 3; a fifth of the lines carry a unit mark, pending for half of them.
    const QString lineHead = QStringLiteral("(N.I / %1)").arg(kLinesPerHead);
    const QString lineKey = QString(headKey).replace(QStringLiteral("N.I"), lineHead);
    const QString lines = QStringLiteral(
        "WITH RECURSIVE N (I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < ?) "
        "SELECT ?, %1, N.I, W.SCHOOLCD, W.CD, CAST(? - N.I % %2 AS VARCHAR(4)), W.SIZETAB, "
        "W.SIZETAB || CAST(85 + (N.I % 8) * 5 AS VARCHAR(3)), 1 + N.I % 2, 'P' || CAST(N.I % %3 AS VARCHAR(1)) "
        "FROM N JOIN SF_WORN SC ON SC.N = (%4 % %5) * %6 "
        "JOIN SF_WORN W ON W.N = (%4 % %5) * %6 + (N.I / 7 + N.I % 3) % %6 "
        "JOIN SF_DAY D ON D.N = (%4 / %5) % %7")
        .arg(lineKey).arg(kYears).arg(kLinesPerHead).arg(lineHead).arg(kSchools).arg(kWorn).arg(kDays);
    if (!f.run(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, SCHOOLCD, UNIFORMCD, YYYY, "
                              "SIZETAB, SIZE, CNT, PKEY) ")
                   + lines,
               {kHeads * kLinesPerHead - 1, kCompany, currentYear}))
        return false;
    if (!f.run(QStringLiteral("INSERT INTO S_REPAIRDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, RESEQ, RESERVEDT) "
                              "SELECT COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, 1, CASE WHEN DETAILSEQ % 10 = 0 THEN '●' ELSE '20000101' END "
                              "FROM S_ORDERDETAIL WHERE COMPANY = ? AND DETAILSEQ % 5 = 0"),
               {kCompany}))
        return false;
    // Outbound row t: school t % 300, day (t / 300) % 365, kinds in turn; fewer rows than a round,
    // so the school within the shop numbers the shop's rows of the day.
    return f.run(QStringLiteral("INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, "
                                "OUTYYYY, %1, INBOUNDSTORE, OUTBOUNDGB) "
                                "WITH RECURSIVE N (I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < ?) "
                                "SELECT ?, W.STORECD, D.DT, (N.I % %2) % %3 + 1, W.SCHOOLCD, "
                                "CASE SUBSTR(W.CD, 2, 1) WHEN 'B' THEN '1' ELSE '2' END, W.CD, CAST(? - N.I % %4 AS VARCHAR(4)), %5, "
                                "'SHOP', CASE N.I % 3 WHEN 0 THEN 'M' WHEN 1 THEN 'T' ELSE 'D' END "
                                "FROM N JOIN SF_WORN W ON W.N = (N.I % %2) * %6 + (N.I / 11) % %6 "
                                "JOIN SF_DAY D ON D.N = (N.I / %2) % %7")
                     .arg(slotList("O"))
                     .arg(kSchools)
                     .arg(kSchoolsPerShop)
                     .arg(kYears)
                     .arg(firstEight(QStringLiteral("1")))
                     .arg(kWorn)
                     .arg(kDays),
                 {kOutbound - 1, kCompany, currentYear});
}

const Chain* ensureChain(benchmark::State& state)
{
    static ChainOnce chain([](Filler& f, const Chain& c) {
        return generateMasters(f, kCompany, c.year) && wornTable(f) && documents(f, c.year, c.today);
    });
    return chain.get(state);
}

// What the transfer screen reads: one shop's stock of one model year, all schools.
void BM_StockOfOneShopAndYearThroughTheBuilder(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    const SqlStatement figure = sStockQtyQuery({kCompany, shopCode(kShop)});
    const QString sql = figure.sql + QStringLiteral("\r\nSELECT * FROM T_VIEW_STOCKQTY WHERE YYYY = ?");
    for (auto _ : state) {
        RecordSet rs;
        long n = 0;
        const bool ok = gfbSqlSelectDB(sql, figure.params + SqlParams{QString::number(chain->year)}, rs, n);
        state.counters["lines"] = double(ok ? rs.rowCount() : -1);
    }
}
BENCHMARK(BM_StockOfOneShopAndYearThroughTheBuilder)->Unit(benchmark::kMillisecond);

// Every row the figure of that shop takes, read bare: its sale heads with their lines, unit marks,
// outbound rows, base stock, receipts and size rows.
void BM_BareRowsOfOneShopsFigure(benchmark::State& state)
{
    if (!ensureChain(state))
        return;
    const QVariantList shop{kCompany, shopCode(kShop)};
    for (auto _ : state) {
        long n = benchScanRows(QStringLiteral("SELECT D.* FROM S_ORDERHEAD H JOIN S_ORDERDETAIL D ON D.COMPANY = H.COMPANY "
                                              "AND D.STORECD = H.STORECD AND D.ORDDT = H.ORDDT AND D.ORDSEQ = H.ORDSEQ "
                                              "WHERE H.COMPANY = ? AND H.STORECD = ?"),
                               shop);
        for (const char* table : {"S_REPAIRDETAIL", "T_OUTBOUND", "T_BASSTOCKQTY", "T_INBOUND", "VIW_SCHUNIFOMSIZE2"})
            n += benchScanRows(QStringLiteral("SELECT * FROM %1 WHERE COMPANY = ? AND STORECD = ?").arg(QLatin1String(table)), shop);
        state.counters["rows"] = double(n);
    }
}
BENCHMARK(BM_BareRowsOfOneShopsFigure)->Unit(benchmark::kMillisecond);

}  // namespace
