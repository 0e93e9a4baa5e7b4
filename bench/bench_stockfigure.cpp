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

// The stock figure on its chain (benchchain.h): one shop's stock of one model year through the
// builder, set beside a bare read of every row the figure of that shop takes.

namespace {

using namespace benchchain;

constexpr int kShop = 4;
const QString kCompany = kStockCompany;

const Chain* ensureChain(benchmark::State& state) { return stockChain(state); }

// What the transfer screen reads: one shop's stock of one model year, all schools.
void BM_StockOfOneShopAndYearThroughTheBuilder(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    const SqlStatement figure = sStockQtyQuery({kCompany, shopCode(kShop)});
    const QString sql = figure.sql + QStringLiteral("\r\nSELECT * FROM T_VIEW_STOCKQTY WHERE YYYY = ?");
    for (auto _ : state) {
        const auto rs = db::selectReport(sql, figure.params + SqlParams{QString::number(chain->year)});
        state.counters["lines"] = double(rs ? rs->rowCount() : -1);
    }
}
BENCH(BM_StockOfOneShopAndYearThroughTheBuilder)->Unit(benchmark::kMillisecond);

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
BENCH(BM_BareRowsOfOneShopsFigure)->Unit(benchmark::kMillisecond);

// The closing table sets each measurement beside its bare read.
BENCH_BESIDE(BM_StockOfOneShopAndYearThroughTheBuilder, BM_BareRowsOfOneShopsFigure);

}  // namespace
