#include "benchchain.h"
#include "benchenv.h"

#include "database.h"
#include "inventory.h"
#include "login.h"
#include "sizelabels.h"
#include "stockquery.h"

#include <benchmark/benchmark.h>

// The inventory screen's stock status on the shared stock chain (company "SF": 20 shops of two
// brands, 15 schools each, three model years, 2.1 million sale lines with unit marks, 100,000
// outbound rows, base stock and receipts). "년식분리" of one shop over the three years is set
// beside a bare read of every value the figure takes of that shop's rows of its source tables, and
// beside the every-store stock view read for that shop, which is set beside the statement
// builder's figure of that shop.

namespace {

using namespace benchchain;

constexpr int kShop = 4;

// "년식분리" of one shop over the three model years, as the status tab runs it.
void BM_StockStatus(benchmark::State& state)
{
    const Chain* chain = stockChain(state);
    if (!chain)
        return;
    ChainCompany company(kStockCompany);
    InventoryFilter f;
    f.storeCd = shopCode(kShop);
    f.brandCd = kShop % 2 ? QStringLiteral("B2") : QStringLiteral("B1");
    f.yearFrom = QString::number(chain->year - kYears + 1).right(2);
    f.yearTo = QString::number(chain->year).right(2);
    f.contractPos = 1;
    Inventory logic;
    for (auto _ : state) {
        const auto lines = logic.status(Inventory::View::ByYear, f, QString::number(chain->year));
        state.counters["lines"] = double(lines ? lines->size() : -1);
    }
}
BENCH(BM_StockStatus)->Unit(benchmark::kMillisecond);

// Every value the figure needs of that shop's rows, read bare, forward only.
void BM_StockStatusBareRows(benchmark::State& state)
{
    if (!stockChain(state))
        return;
    const QVariantList shop{kStockCompany, shopCode(kShop)};
    for (auto _ : state) {
        long n = benchScanRows(QStringLiteral("SELECT H.STATNM, H.BILLNO, H.CANCELDT, D.SCHOOLCD, D.UNIFORMCD, D.YYYY, D.SIZETAB, D.SIZE, "
                                              "D.CNT, D.PKEY FROM S_ORDERHEAD H JOIN S_ORDERDETAIL D ON D.COMPANY = H.COMPANY "
                                              "AND D.STORECD = H.STORECD AND D.ORDDT = H.ORDDT AND D.ORDSEQ = H.ORDSEQ "
                                              "WHERE H.COMPANY = ? AND H.STORECD = ?"),
                               shop);
        n += benchScanRows(QStringLiteral("SELECT ORDDT, ORDSEQ, PKEY, RESERVEDT FROM S_REPAIRDETAIL WHERE COMPANY = ? AND STORECD = ?"), shop);
        n += benchScanRows(QStringLiteral("SELECT SCHOOLCD, UNIFORMCD, OUTYYYY, OUTBOUNDGB, OUTBOUNDDT, %1 FROM T_OUTBOUND "
                                          "WHERE COMPANY = ? AND STORECD = ?").arg(slotList("O")),
                           shop);
        n += benchScanRows(QStringLiteral("SELECT SCHOOLCD, UNIFORMCD, YYYY, %1 FROM T_BASSTOCKQTY WHERE COMPANY = ? AND STORECD = ?")
                               .arg(slotList("C")),
                           shop);
        n += benchScanRows(QStringLiteral("SELECT SCHOOLCD, UNIFORMCD, INYYYY, %1 FROM T_INBOUND WHERE COMPANY = ? AND STORECD = ?")
                               .arg(slotList("I")),
                           shop);
        state.counters["rows"] = double(n);
    }
}
BENCH(BM_StockStatusBareRows)->Unit(benchmark::kMillisecond);

// The figure of that shop as the stock screens' statement builder gives it: the rows the view
// gives for the shop.
void BM_StockOfOneShopThroughTheBuilder(benchmark::State& state)
{
    if (!stockChain(state))
        return;
    const SqlStatement figure = sStockQtyQuery({kStockCompany, shopCode(kShop)});
    const QString sql = figure.sql + QStringLiteral("\r\nSELECT * FROM T_VIEW_STOCKQTY");
    for (auto _ : state)
        state.counters["rows"] = double(benchScanRows(sql, figure.params));
}
BENCH(BM_StockOfOneShopThroughTheBuilder)->Unit(benchmark::kMillisecond);

// The same shop through the every-store view, as a reader that filters it would.
void BM_StockStatusThroughTheView(benchmark::State& state)
{
    if (!stockChain(state))
        return;
    const QVariantList shop{kStockCompany, shopCode(kShop)};
    for (auto _ : state)
        state.counters["rows"] = double(benchScanRows(QStringLiteral("SELECT * FROM VIW_STOCKQTY_temp WHERE COMPANY = ? AND STORECD = ?"), shop));
}
BENCH(BM_StockStatusThroughTheView)->Unit(benchmark::kMillisecond)->Iterations(1);

// The closing table sets each measurement beside its bare read.
BENCH_BESIDE(BM_StockStatus, BM_StockStatusBareRows);
BENCH_BESIDE(BM_StockStatusThroughTheView, BM_StockOfOneShopThroughTheBuilder);

}  // namespace
