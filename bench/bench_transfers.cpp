#include "benchchain.h"
#include "benchenv.h"

#include "database.h"
#include "login.h"
#include "sizelabels.h"
#include "transfers.h"

#include <QDate>
#include <benchmark/benchmark.h>

// The transfer screen on the stock chain's shape, under company "TR" of its own: 20 shops of two
// brands, 300 schools, 60 items with size tables, three model years; then base stock and one
// receipt for every item a shop's school wears in each year, 700,000 completed sale heads (one in
// ten refunded) with 2.1 million lines and a unit mark on the lines of one head in five (pending
// for half of them), and 100,000 outbound rows of the three kinds spread over a year. The entry
// grid's stock of one shop, all schools and one year, and the status by school of three months,
// are each set beside a bare read of the rows they take.

namespace {

using namespace benchchain;

constexpr int kHeads = 700000;
constexpr int kOutbound = 100000;
constexpr int kDays = 365;
constexpr int kShop = 4;
const QString kCompany = QStringLiteral("TR");

// The first eight size slots at `qty`, the others 0, as a select list.
QString firstEight(const QString& qty)
{
    QStringList s;
    for (int k = 1; k <= kSizeSlots; ++k)
        s << (k <= 8 ? qty : QStringLiteral("0"));
    return s.join(QStringLiteral(", "));
}

// Every school's worn items numbered 0 .. 5,999 (school k's j-th item is k * 20 + j), with the
// shop's number, and the days of the year back from today, so the documents can be made by
// joining numbers.
bool numberTables(Filler& f, const QDate& today)
{
    QList<QVariantList> worn;
    for (int k = 0; k < kSchools; ++k)
        for (int j = 0; j < kWorn; ++j) {
            const ChainItem it = chainItem(wornItem(k, j));
            worn.append({k * kWorn + j, k / kSchoolsPerShop, shopCode(k / kSchoolsPerShop), schoolCode(k), it.code(), it.sizeTab});
        }
    QList<QVariantList> days;
    for (int d = 0; d < kDays; ++d)
        days.append({d, today.addDays(-d).toString(QStringLiteral("yyyyMMdd"))});
    return f.run(QStringLiteral("CREATE TEMP TABLE TR_WORN (N INTEGER PRIMARY KEY, SHOPN INTEGER, STORECD VARCHAR(2), "
                                "SCHOOLCD VARCHAR(3), CD VARCHAR(6), SIZETAB VARCHAR(1))"))
        && f.rows(QStringLiteral("INSERT INTO TR_WORN (N, SHOPN, STORECD, SCHOOLCD, CD, SIZETAB)"), 6, worn)
        && f.run(QStringLiteral("CREATE TEMP TABLE TR_DAY (N INTEGER PRIMARY KEY, DT VARCHAR(8))"))
        && f.rows(QStringLiteral("INSERT INTO TR_DAY (N, DT)"), 2, days);
}

bool documents(Filler& f, int currentYear, const QDate& today)
{
    const int pairs = kSchools * kWorn;
    const QString year = QString::number(currentYear);
    if (!f.run(QStringLiteral("INSERT INTO T_BASSTOCKQTY (COMPANY, STORECD, SCHOOLCD, SUDIVIDE, UNIFORMCD, YYYY, SIZETAB, %1) "
                              "SELECT V.COMPANY, V.STORECD, V.SCHOOLCD, CASE SUBSTR(V.CD, 2, 1) WHEN 'B' THEN '1' ELSE '2' END, "
                              "V.CD, V.BSYYYY, V.SIZETAB, %2 FROM VIW_SCHUNIFOMSIZE V WHERE V.COMPANY = ? AND V.BSYYYY BETWEEN ? AND ?")
                   .arg(slotList("C"), firstEight(QStringLiteral("30"))),
               {kCompany, QString::number(currentYear - kYears + 1), year}))
        return false;
    if (!f.run(QStringLiteral("INSERT INTO T_INBOUND (COMPANY, STORECD, INBOUNDDT, INBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, INYYYY, "
                              "SIZETAB, %1, INBOUNDGB) "
                              "SELECT B.COMPANY, B.STORECD, ?, ROW_NUMBER() OVER (PARTITION BY B.STORECD ORDER BY B.SCHOOLCD, B.UNIFORMCD, B.YYYY), "
                              "B.SCHOOLCD, B.SUDIVIDE, B.UNIFORMCD, B.YYYY, B.SIZETAB, %2, 'B' FROM T_BASSTOCKQTY B WHERE B.COMPANY = ?")
                   .arg(slotList("I"), firstEight(QStringLiteral("4"))),
               {today.toString(QStringLiteral("yyyyMMdd")), kCompany}))
        return false;

    // Head h sells at worn pair h % 6,000 on day h / 6,000; a shop's pairs of one day are its 300,
    // so the pair's place within the shop numbers the head.
    if (!f.run(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, YYYY, STATNM, BILLNO, CANCELDT) "
                              "WITH RECURSIVE N (I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < ?) "
                              "SELECT ?, W.STORECD, D.DT, CAST(W.N % %1 + 1 AS VARCHAR(3)), W.SCHOOLCD, ?, '완료', "
                              "'B' || CAST(N.I AS VARCHAR(10)), CASE WHEN N.I % 10 = 0 THEN '20000101' END "
                              "FROM N JOIN TR_WORN W ON W.N = N.I % %2 JOIN TR_DAY D ON D.N = N.I / %2")
                   .arg(kSchoolsPerShop * kWorn)
                   .arg(pairs),
               {kHeads - 1, kCompany, year}))
        return false;
    // Line l of head l / 3: the head's item and two more of its school's, one per model year, in
    // one of the first eight sizes.
    if (!f.run(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, SCHOOLCD, UNIFORMCD, YYYY, "
                              "SIZETAB, SIZE, CNT, PKEY) "
                              "WITH RECURSIVE N (I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < ?) "
                              "SELECT ?, H.STORECD, D.DT, CAST(H.N % %1 + 1 AS VARCHAR(3)), N.I % 3 + 1, H.SCHOOLCD, W.CD, "
                              "CAST(? - N.I % 3 AS VARCHAR(4)), W.SIZETAB, W.SIZETAB || CAST(85 + (N.I % 8) * 5 AS VARCHAR(3)), "
                              "1 + N.I % 2, 'P' || CAST(N.I % 3 AS VARCHAR(1)) "
                              "FROM N JOIN TR_WORN H ON H.N = (N.I / 3) % %2 "
                              "JOIN TR_WORN W ON W.N = H.N - H.N % %3 + (H.N % %3 + (N.I % 3) * 7) % %3 "
                              "JOIN TR_DAY D ON D.N = (N.I / 3) / %2")
                   .arg(kSchoolsPerShop * kWorn)
                   .arg(pairs)
                   .arg(kWorn),
               {3 * kHeads - 1, kCompany, currentYear}))
        return false;
    if (!f.run(QStringLiteral("INSERT INTO S_REPAIRDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, RESEQ, RESERVEDT) "
                              "SELECT L.COMPANY, L.STORECD, L.ORDDT, L.ORDSEQ, L.PKEY, 1, "
                              "CASE WHEN H.BILLNO LIKE '%5' THEN '●' ELSE '20000101' END "
                              "FROM S_ORDERDETAIL L JOIN S_ORDERHEAD H ON H.COMPANY = L.COMPANY AND H.STORECD = L.STORECD "
                              " AND H.ORDDT = L.ORDDT AND H.ORDSEQ = L.ORDSEQ "
                              "WHERE L.COMPANY = ? AND (H.BILLNO LIKE '%0' OR H.BILLNO LIKE '%5')"),
               {kCompany}))
        return false;
    // Outbound row t on day t % 365 (numbered t / 365 + 1 within it) at worn pair 7t % 6,000,
    // kinds in turn; moves go to another shop by its name, corrections to nobody.
    return f.run(QStringLiteral("INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, "
                                "OUTYYYY, %1, INBOUNDSTORE, OUTBOUNDGB) "
                                "WITH RECURSIVE N (I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < ?) "
                                "SELECT ?, W.STORECD, D.DT, N.I / %2 + 1, W.SCHOOLCD, "
                                "CASE SUBSTR(W.CD, 2, 1) WHEN 'B' THEN '1' ELSE '2' END, W.CD, CAST(? - (N.I / 7) % %3 AS VARCHAR(4)), %4, "
                                "CASE WHEN N.I % 3 = 2 THEN '' ELSE 'SHOP' || CAST((W.SHOPN + 1 + N.I % 19) % %5 AS VARCHAR(2)) END, "
                                "CASE N.I % 3 WHEN 0 THEN 'M' WHEN 1 THEN 'T' ELSE 'D' END "
                                "FROM N JOIN TR_WORN W ON W.N = (N.I * 7) % %6 JOIN TR_DAY D ON D.N = N.I % %2")
                     .arg(slotList("O"))
                     .arg(kDays)
                     .arg(kYears)
                     .arg(firstEight(QStringLiteral("1")))
                     .arg(kShops)
                     .arg(pairs),
                 {kOutbound - 1, kCompany, currentYear});
}

const Chain* ensureChain(benchmark::State& state)
{
    static ChainOnce chain([](Filler& f, const Chain& c) {
        return generateMasters(f, kCompany, c.year) && numberTables(f, c.today) && documents(f, c.year, c.today);
    });
    return chain.get(state);
}

QString day(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

// "학교별 실행" of the entry tab: one shop, all schools, one year, with the shop's stock.
void BM_TransferEntryOfOneShopAndYear(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    ChainCompany company(kCompany);
    Transfers transfers;
    TransferEntryFilter f;
    f.storeCd = shopCode(kShop);
    f.year = QString::number(chain->year);
    f.schoolCd = QStringLiteral("**");
    for (auto _ : state) {
        QList<TransferBlock> blocks;
        const Outcome o = transfers.entryBlocks(f, true, &blocks);
        state.counters["blocks"] = double(o.ok() ? blocks.size() : -1);
    }
}
BENCHMARK(BM_TransferEntryOfOneShopAndYear)->Unit(benchmark::kMillisecond);

// Every row the entry reads, bare: the shop's sale lines with their heads, unit marks, outbound
// rows, base stock, receipts and size rows, and the items its schools wear.
void BM_BareRowsOfOneShopsTransferEntry(benchmark::State& state)
{
    if (!ensureChain(state))
        return;
    const QVariantList shop{kCompany, shopCode(kShop)};
    for (auto _ : state) {
        long n = benchScanRows(QStringLiteral("SELECT D.* FROM S_ORDERHEAD H JOIN S_ORDERDETAIL D ON D.COMPANY = H.COMPANY "
                                              "AND D.STORECD = H.STORECD AND D.ORDDT = H.ORDDT AND D.ORDSEQ = H.ORDSEQ "
                                              "WHERE H.COMPANY = ? AND H.STORECD = ?"),
                               shop);
        for (const char* table : {"S_REPAIRDETAIL", "T_OUTBOUND", "T_BASSTOCKQTY", "T_INBOUND", "VIW_SCHUNIFOMSIZE"})
            n += benchScanRows(QStringLiteral("SELECT * FROM %1 WHERE COMPANY = ? AND STORECD = ?").arg(QLatin1String(table)), shop);
        n += benchScanRows(QStringLiteral("SELECT SU.*, U.UNIFORMNAME FROM C_STORESCHOOL S JOIN C_SCHOOLUNIFORM SU "
                                          "ON SU.COMPANY = S.COMPANY AND SU.SCHOOLCD = S.SCHOOLCD JOIN C_UNIFORM U "
                                          "ON U.COMPANY = SU.COMPANY AND U.SEASON = SU.SEASON AND U.DIVIDE = SU.DIVIDE "
                                          "AND U.UNIFORMSEQ = SU.UNIFORMSEQ AND U.UNIFORMCOMSEQ = SU.UNIFORMCOMSEQ "
                                          "WHERE S.COMPANY = ? AND S.STORECD = ?"),
                           shop);
        state.counters["rows"] = double(n);
    }
}
BENCHMARK(BM_BareRowsOfOneShopsTransferEntry)->Unit(benchmark::kMillisecond);

// "학교별 실행" of the status tab: what one shop sent in one model year over three months.
void BM_TransferStatusOfOneShopThreeMonths(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    ChainCompany company(kCompany);
    Transfers transfers;
    MoveStatusFilter f;
    f.storeCd = shopCode(kShop);
    f.year = QString::number(chain->year);
    f.dateFrom = day(chain->today.addMonths(-3));
    f.dateTo = day(chain->today);
    for (auto _ : state) {
        QList<MoveStatusLine> lines;
        const Outcome o = transfers.moveStatus(f, &lines);
        state.counters["lines"] = double(o.ok() ? lines.size() : -1);
    }
}
BENCHMARK(BM_TransferStatusOfOneShopThreeMonths)->Unit(benchmark::kMillisecond);

// The rows the status takes, bare: the shop's outbound rows of the year and period, its size rows
// of the year, the company's school items, items and schools.
void BM_BareRowsOfOneShopsTransferStatus(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    const QString year = QString::number(chain->year);
    for (auto _ : state) {
        long n = benchScanRows(QStringLiteral("SELECT * FROM T_OUTBOUND WHERE COMPANY = ? AND STORECD = ? AND OUTYYYY = ? "
                                              "AND OUTBOUNDDT BETWEEN ? AND ?"),
                               {kCompany, shopCode(kShop), year, day(chain->today.addMonths(-3)), day(chain->today)});
        n += benchScanRows(QStringLiteral("SELECT * FROM VIW_SCHUNIFOMSIZE WHERE COMPANY = ? AND STORECD = ? AND BSYYYY = ?"),
                           {kCompany, shopCode(kShop), year});
        for (const char* table : {"C_SCHOOLUNIFORM", "C_UNIFORM", "C_SCHOOL"})
            n += benchScanRows(QStringLiteral("SELECT * FROM %1 WHERE COMPANY = ?").arg(QLatin1String(table)), {kCompany});
        state.counters["rows"] = double(n);
    }
}
BENCHMARK(BM_BareRowsOfOneShopsTransferStatus)->Unit(benchmark::kMillisecond);

}  // namespace
