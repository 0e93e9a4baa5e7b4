#include "benchchain.h"
#include "benchenv.h"

#include "database.h"
#include "login.h"
#include "storecontext.h"
#include "transferstatus.h"

#include <QDate>
#include <benchmark/benchmark.h>

// The terminal's transfer status on the stock figure's chain (benchchain.h): every move of the
// opened shop's brand over three months and the four model years the window offers, beside a
// bare read of the rows it takes.

namespace {

using namespace benchchain;

const QString kCompany = kStockCompany;
const QString kBrand = QStringLiteral("B1");

QString day(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

TransferStatusFilter threeMonths(const Chain& chain)
{
    TransferStatusFilter f;
    f.view = 0;
    f.dateFrom = day(chain.today.addMonths(-3));
    f.dateTo = day(chain.today);
    f.levelPos = -1;
    f.yearFrom = QString::number(chain.year - 3);
    f.yearTo = QString::number(chain.year);
    return f;
}

// "조회" with "(전체)" as sending shop: the brand's ten shops.
void BM_TerminalTransferStatus(benchmark::State& state)
{
    const Chain* chain = stockChain(state);
    if (!chain)
        return;
    ChainCompany company(kCompany);
    StoreContext shop;
    shop.storeCd = shopCode(0);
    shop.brandCd = kBrand;
    TransferStatus status(shop);
    const TransferStatusFilter f = threeMonths(*chain);
    for (auto _ : state) {
        const auto rows = status.view(f);
        state.counters["rows"] = double(rows ? rows->size() : -1);
    }
}
BENCH(BM_TerminalTransferStatus)->Unit(benchmark::kMillisecond);

// The rows the view takes, bare: the brand's moves of the period and years, the size rows of its
// shops for those years, and the company's school items, items, schools and shops.
void BM_TerminalTransferStatusBareRows(benchmark::State& state)
{
    const Chain* chain = stockChain(state);
    if (!chain)
        return;
    const TransferStatusFilter f = threeMonths(*chain);
    for (auto _ : state) {
        long n = benchScanRows(QStringLiteral("SELECT O.* FROM T_OUTBOUND O JOIN C_STORE S ON S.COMPANY = O.COMPANY AND S.STORECD = O.STORECD "
                                              "WHERE O.COMPANY = ? AND S.BRANDCD = ? AND O.OUTYYYY BETWEEN ? AND ? "
                                              "AND O.OUTBOUNDDT BETWEEN ? AND ? AND O.OUTBOUNDGB IN ('M', 'T')"),
                               {kCompany, kBrand, f.yearFrom, f.yearTo, f.dateFrom, f.dateTo});
        n += benchScanRows(QStringLiteral("SELECT V.* FROM VIW_SCHUNIFOMSIZE V JOIN C_STORE S ON S.COMPANY = V.COMPANY AND S.STORECD = V.STORECD "
                                          "WHERE V.COMPANY = ? AND S.BRANDCD = ? AND V.BSYYYY BETWEEN ? AND ?"),
                           {kCompany, kBrand, f.yearFrom, f.yearTo});
        for (const char* table : {"C_SCHOOLUNIFORM", "C_UNIFORM", "C_SCHOOL", "C_STORE"})
            n += benchScanRows(QStringLiteral("SELECT * FROM %1 WHERE COMPANY = ?").arg(QLatin1String(table)), {kCompany});
        state.counters["rows"] = double(n);
    }
}
BENCH(BM_TerminalTransferStatusBareRows)->Unit(benchmark::kMillisecond);

BENCH_BESIDE(BM_TerminalTransferStatus, BM_TerminalTransferStatusBareRows);

}  // namespace
