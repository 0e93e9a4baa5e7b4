// The sales status list of one month, read through its logic class and written into an 18-column
// grid as its screen does, against the bare read of the same statement; over a shop with three
// years of sales (60,000 completed orders of three lines, two returns a day), on the engine the
// environment names. The shop is one no other benchmark writes to, under a company of its own.
#include "benchchain.h"
#include "benchenv.h"

#include "database.h"
#include "login.h"
#include "salestatus.h"
#include "spreadgrid.h"
#include "storecontext.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

constexpr int kOrders = 60000;
constexpr int kOrdersPerDay = 55;  // 60,000 orders over 1,091 days from 1 January 2024
const QString kCompany = QStringLiteral("SS");
const QString kStore = QStringLiteral("09");

// The statements of the shop's sales on the main connection, the first failure's text in *error.
bool run(const QString& sql, const QVariantList& values, QString* error)
{
    return benchchain::Filler(error).run(sql, values);
}

bool run(const QString& sql, QString* error) { return run(sql, {}, error); }

// Numbers and days first, then every order, line and return made by the database itself.
bool makeSales(QString* error)
{
    QSqlDatabase d = db::mainDb();
    // Rolled back unless committed, so a failure leaves no transaction open behind it.
    DbTransaction tx;
    if (!tx.ok()) {
        *error = d.lastError().text();
        return false;
    }
    if (!run(QStringLiteral("CREATE TABLE BENCH_N (I INTEGER PRIMARY KEY)"), error)
        || !run(QStringLiteral("INSERT INTO BENCH_N (I) SELECT I FROM (WITH RECURSIVE R (I) AS (SELECT 0 UNION ALL"
                                  " SELECT I + 1 FROM R WHERE I < %1) SELECT I FROM R) X")
                       .arg(kOrders - 1),
                error)
        || !run(QStringLiteral("CREATE TABLE BENCH_DAY (DAYNO INTEGER PRIMARY KEY, YMD VARCHAR(8))"), error))
        return false;
    QSqlQuery day(d);
    day.prepare(QStringLiteral("INSERT INTO BENCH_DAY (DAYNO, YMD) VALUES (?, ?)"));
    const QDate first(2024, 1, 1);
    for (int n = 0; n * kOrdersPerDay < kOrders; ++n) {
        day.addBindValue(n);
        day.addBindValue(first.addDays(n).toString(QStringLiteral("yyyyMMdd")));
        if (!day.exec()) {
            *error = day.lastError().text();
            return false;
        }
    }
    const QString seq = QStringLiteral("SUBSTR(CAST(1001 + N.I % %1 AS VARCHAR(4)), 2, 3)").arg(kOrdersPerDay);
    const QString hour = QStringLiteral("SUBSTR(CAST(109 + (N.I % %1) / 6 AS VARCHAR(3)), 2, 2)").arg(kOrdersPerDay);
    const QString minute = QStringLiteral("SUBSTR(CAST(100 + (N.I % 6) * 9 AS VARCHAR(3)), 2, 2)");
    if (!run(QStringLiteral(
                    "INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, CUSTNAME, CUSTTEL, YYYY, HANDDT, REGDT,"
                    " REGTM, STATNM, BILLNO, SCHBAN, SCHBUN, SCHDIV, ORDMEMO)"
                    " SELECT ?, ?, D.YMD, %1, CASE N.I % 3 WHEN 0 THEN '001' WHEN 1 THEN '002' ELSE '003' END,"
                    " '고객' || CAST(N.I AS VARCHAR(10)), '010-' || SUBSTR(CAST(10000 + N.I % 10000 AS VARCHAR(5)), 2, 4) || '-5678',"
                    " SUBSTR(D.YMD, 1, 4), D.YMD, D.YMD, %2 || ':' || %3, '완료', 'B' || CAST(N.I AS VARCHAR(10)), '3', '12',"
                    " CASE N.I % 2 WHEN 0 THEN '[ 남 ]' ELSE '[ 여 ]' END, CASE WHEN N.I % 20 = 0 THEN '교복 맞춤' ELSE '' END"
                    " FROM BENCH_N N JOIN BENCH_DAY D ON D.DAYNO = N.I / %4")
                    .arg(seq, hour, minute)
                    .arg(kOrdersPerDay),
             {kCompany, kStore}, error)
        || !run(QStringLiteral(
                       "INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, SCHOOLCD, SCHOOLNM, UNIFORMCD,"
                       " UNIFORMNM, YYYY, SEASON, ST, SIZETAB, SIZE, CNT, BPRICE, SPRICE, PRICEGU, AMT, RESERVE, REPAIR, PKEY,"
                       " DCAMT, DELIVERY, SIZEMEMO)"
                       " SELECT OH.COMPANY, OH.STORECD, OH.ORDDT, OH.ORDSEQ, L.N, OH.SCHOOLCD, '한빛중학교',"
                       " CASE L.N WHEN 1 THEN 'NB01' WHEN 2 THEN 'NB02' ELSE 'AU01' END,"
                       " CASE L.N WHEN 1 THEN '동복자켓' WHEN 2 THEN '동복바지' ELSE '셔츠' END, OH.YYYY, 'N', '6', 'J', '95', 1,"
                       " 189000, 170000, 'B', CASE L.N WHEN 1 THEN 189000 WHEN 2 THEN 69000 ELSE 32000 END,"
                       " CASE WHEN L.N = 1 THEN 'A' ELSE '' END, '', CAST(L.N AS VARCHAR(2)) || 'NB01', 0, '',"
                       " CASE WHEN L.N = 2 THEN '소매 2cm' ELSE '' END"
                       " FROM S_ORDERHEAD OH CROSS JOIN (SELECT 1 AS N UNION ALL SELECT 2 UNION ALL SELECT 3) L"
                       " WHERE OH.COMPANY = ? AND OH.STORECD = ?"),
                {kCompany, kStore}, error)
        // Two orders of each day come back the next day.
        || !run(QStringLiteral(
                       "INSERT INTO S_RETURN (COMPANY, STORECD, RETDT, RETSEQ, DETAILSEQ, SCHOOLCD, SCHOOLNM, UNIFORMCD, UNIFORMNM,"
                       " YYYY, SEASON, ST, SIZETAB, SIZE, CNT, AMT, RETMEMO, ORDDT, ORDSEQ, REGUSER)"
                       " SELECT OD.COMPANY, OD.STORECD, ND.YMD, CASE OD.ORDSEQ WHEN '005' THEN '001' ELSE '002' END, OD.DETAILSEQ,"
                       " OD.SCHOOLCD, OD.SCHOOLNM, OD.UNIFORMCD, OD.UNIFORMNM, OD.YYYY, OD.SEASON, OD.ST, OD.SIZETAB, OD.SIZE,"
                       " OD.CNT, OD.AMT, '단순변심', OD.ORDDT, OD.ORDSEQ, 'admin'"
                       " FROM S_ORDERDETAIL OD JOIN BENCH_DAY D ON D.YMD = OD.ORDDT JOIN BENCH_DAY ND ON ND.DAYNO = D.DAYNO + 1"
                       " WHERE OD.COMPANY = ? AND OD.STORECD = ? AND OD.ORDSEQ IN ('005', '040')"),
                {kCompany, kStore}, error))
        return false;
    for (const char* t : {"BENCH_N", "BENCH_DAY"})
        if (!run(QStringLiteral("DROP TABLE ") + QLatin1String(t), error))
            return false;
    if (!tx.commit()) {
        *error = d.lastError().text();
        return false;
    }
    return run(QStringLiteral("ANALYZE"), error);
}

bool ready(benchmark::State& state)
{
    static QString error;
    static const bool made = [] {
        return benchOpenCompany(kCompany, &error) && makeSales(&error);
    }();
    if (!made)
        state.SkipWithError(error.toUtf8().constData());
    gsCompany = kCompany;
    return made;
}

// The shop the sales were made in.
const StoreContext& benchShop()
{
    static const StoreContext shop = [] {
        StoreContext s;
        s.storeCd = kStore;
        return s;
    }();
    return shop;
}

SaleStatusFilter november()
{
    SaleStatusFilter f;
    f.kind = SaleStatusKind::Period;
    f.from = QStringLiteral("20261101");
    f.to = QStringLiteral("20261130");
    return f;
}

// The screen's grid and its fill: 18 static columns, each cell through the colour writer.
void setUpGrid(SpreadGrid& g)
{
    gsSpreadInit(g, QStringLiteral("굴림체"), 10, 18, 18, 0, 12632256, 3, true, false, 1);
    g.setMaxCols(18);
    for (int c = 1; c <= 18; ++c)
        gsSpreadColSet(g, c, QString::number(c), spread::KindStatic, 8, 100, QStringLiteral("L"));
    gsSpreadColsFrozen(g, 9);
}

void BM_SaleStatusMonthFilled(benchmark::State& state)
{
    if (!ready(state))
        return;
    SaleStatus logic{benchShop()};
    SpreadGrid grid;
    setUpGrid(grid);
    const QString cancelled = QString::fromUtf8(SaleStatus::kReturn);
    const QString none;
    const QString zeroBlank = QStringLiteral("N");
    long rows = 0;
    for (auto _ : state) {
        grid.setMaxRows(0);
        grid.setReDraw(false);
        const bool read = logic.listRows(november(), [&](int index, int count, const SaleStatusRow& row) {
            if (index == 0)
                grid.setMaxRows(count);
            const QStringList cells = SaleStatus::cells(row);
            for (int c = 0; c < 18; ++c)
                gsSpreadSetTextColor(grid, index + 1, c + 1, cells.at(c), 255, c == 8 ? cancelled : none, zeroBlank);
        });
        if (!read) {
            state.SkipWithError("the list failed");
            return;
        }
        grid.setReDraw(true);
        rows = grid.MaxRows();
    }
    state.counters["rows"] = double(rows);
}
BENCH(BM_SaleStatusMonthFilled)->Unit(benchmark::kMillisecond);

void BM_SaleStatusMonthBare(benchmark::State& state)
{
    if (!ready(state))
        return;
    const SqlStatement s = SaleStatus(benchShop()).listStatement(november());
    long rows = 0;
    for (auto _ : state)
        rows = benchScanRows(s.sql, s.params);
    state.counters["rows"] = double(rows);
}
BENCH(BM_SaleStatusMonthBare)->Unit(benchmark::kMillisecond);

// The closing table sets each measurement beside its bare read.
BENCH_BESIDE(BM_SaleStatusMonthFilled, BM_SaleStatusMonthBare);

}  // namespace
