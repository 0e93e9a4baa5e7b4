#include "benchchain.h"
#include "benchenv.h"

#include "database.h"
#include "login.h"
#include "sizelabels.h"
#include "transfers.h"

#include <QDate>
#include <benchmark/benchmark.h>

// The transfer screen on the stock figure's chain (benchchain.h): the entry grid's stock of one
// shop, all schools and one year, and the status by school of three months, each set beside a bare
// read of the rows they take.

namespace {

using namespace benchchain;

constexpr int kShop = 4;
const QString kCompany = kStockCompany;

const Chain* ensureChain(benchmark::State& state) { return stockChain(state); }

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
BENCH(BM_TransferEntryOfOneShopAndYear)->Unit(benchmark::kMillisecond);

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
BENCH(BM_BareRowsOfOneShopsTransferEntry)->Unit(benchmark::kMillisecond);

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
BENCH(BM_TransferStatusOfOneShopThreeMonths)->Unit(benchmark::kMillisecond);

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
BENCH(BM_BareRowsOfOneShopsTransferStatus)->Unit(benchmark::kMillisecond);

// The closing table sets each measurement beside its bare read.
BENCH_BESIDE(BM_TransferEntryOfOneShopAndYear, BM_BareRowsOfOneShopsTransferEntry);
BENCH_BESIDE(BM_TransferStatusOfOneShopThreeMonths, BM_BareRowsOfOneShopsTransferStatus);

}  // namespace
