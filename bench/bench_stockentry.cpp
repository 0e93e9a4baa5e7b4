#include "benchchain.h"
#include "benchenv.h"

#include "database.h"
#include "login.h"
#include "sizelabels.h"
#include "stockentry.h"

#include <QSqlQuery>

#include <benchmark/benchmark.h>

// The inventory screen's first tab on the shared stock chain (company "SF"). The correction rows
// of one shop, for every school and for one, are set beside the bare read of that shop's rows that
// BM_StockStatusBareRows measures. The save of 1,000 correction rows is set beside one bare
// transaction of as many prepared inserts; both write under a company of their own ("SE"), and
// remove what they wrote outside the timing, so no other measurement sees those rows.

namespace {

using namespace benchchain;

constexpr int kShop = 4;
constexpr int kSavedRows = 1000;
const QString kSaveCompany = QStringLiteral("SE");

InventoryFilter shopFilter(const Chain& chain)
{
    InventoryFilter f;
    f.storeCd = shopCode(kShop);
    f.brandCd = kShop % 2 ? QStringLiteral("B2") : QStringLiteral("B1");
    f.yearFrom = QString::number(chain.year - kYears + 1).right(2);
    f.yearTo = QString::number(chain.year).right(2);
    f.contractPos = 1;
    return f;
}

// The correction rows compare the items' display order, which the chain leaves empty, and an item
// without one gives no row. The chain's items get one for this measurement only: nothing else
// reads it, and it is empty again afterwards.
class ItemDisplayOrder {
public:
    ItemDisplayOrder() { run(QStringLiteral("UPDATE C_UNIFORM SET DISP_SEQ = 1 WHERE COMPANY = ? AND DISP_SEQ IS NULL")); }
    ~ItemDisplayOrder() { run(QStringLiteral("UPDATE C_UNIFORM SET DISP_SEQ = NULL WHERE COMPANY = ?")); }

private:
    static void run(const QString& sql)
    {
        QSqlQuery q(db::mainDb());
        q.prepare(sql);
        q.addBindValue(kStockCompany);
        q.exec();
    }
};

// Arg 0: "전체학교"; arg 1: the shop's first school.
void BM_StockCorrection(benchmark::State& state)
{
    const Chain* chain = stockChain(state);
    if (!chain)
        return;
    ChainCompany company(kStockCompany);
    const ItemDisplayOrder ordered;
    const InventoryFilter f = shopFilter(*chain);
    const QString school = state.range(0) == 0 ? QStringLiteral("**") : schoolCode(kShop * kSchoolsPerShop);
    StockEntry logic;
    for (auto _ : state) {
        const auto rows = logic.rows(EntryMode::Correction, f, school, QString::number(chain->year));
        state.counters["rows"] = double(rows ? rows->size() : -1);
    }
}
BENCH(BM_StockCorrection)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void removeSaved()
{
    QSqlQuery q(db::mainDb());
    q.prepare(QStringLiteral("DELETE FROM T_OUTBOUND WHERE COMPANY = ?"));
    q.addBindValue(kSaveCompany);
    q.exec();
}

// 1,000 count rows, each with three slots counted.
EntrySave correctionSave(const Chain& chain)
{
    EntrySave s;
    s.mode = EntryMode::Correction;
    s.regDate = chain.today.toString(QStringLiteral("yyyy-MM-dd"));
    s.storeCd = shopCode(kShop);
    for (int n = 0; n < kSavedRows; ++n) {
        const ChainItem it = chainItem(n % kItems);
        EntrySaveRow row{schoolCode(n % kSchools), QStringLiteral("S"), it.divide == QLatin1String("G") ? QStringLiteral("여") : QStringLiteral("남"),
                         it.code(), it.code(), QString::number(chain.year - n % kYears), it.sizeTab, {}, {}};
        for (int k = 0; k < kSizeSlots; ++k) {
            row.stock << (k + n) % 7;
            row.typed << (k < 3 ? QString::number(k) : QString());
        }
        s.rows << row;
    }
    return s;
}

void BM_StockCorrectionSave(benchmark::State& state)
{
    const Chain* chain = stockChain(state);
    if (!chain)
        return;
    ChainCompany company(kSaveCompany);
    StockEntry logic;
    const EntrySave request = correctionSave(*chain);
    removeSaved();
    for (auto _ : state) {
        const Outcome r = logic.save(request);
        if (!r.ok()) {
            state.SkipWithError("the save failed");
            break;
        }
        state.PauseTiming();
        removeSaved();
        state.ResumeTiming();
    }
}
BENCH(BM_StockCorrectionSave)->Unit(benchmark::kMillisecond);

// The same rows through one prepared insert in one transaction, numbered by the loop.
void BM_StockCorrectionBareInserts(benchmark::State& state)
{
    const Chain* chain = stockChain(state);
    if (!chain)
        return;
    const EntrySave request = correctionSave(*chain);
    const QString day = chain->today.toString(QStringLiteral("yyyyMMdd"));
    removeSaved();
    for (auto _ : state) {
        DbTransaction tx;
        QSqlQuery q(db::mainDb());
        q.prepare(QStringLiteral("INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, OUTYYYY, %1, "
                                 "INBOUNDSTORE, OUTBOUNDGB, REGDT, UPDDT, REGUSER, UPDUSER) "
                                 "VALUES (?, ?, ?, ?, ?, ?, ?, ?, %2, '', 'D', q_now(), q_now(), ?, ?)")
                      .arg(slotList("O"), db::placeholders(kSizeSlots)));
        int seq = 0;
        for (const EntrySaveRow& row : request.rows) {
            q.addBindValue(kSaveCompany);
            q.addBindValue(request.storeCd);
            q.addBindValue(day);
            q.addBindValue(++seq);
            q.addBindValue(row.schoolCd);
            q.addBindValue(row.gender == QStringLiteral("여") ? QStringLiteral("2") : QStringLiteral("1"));
            q.addBindValue(row.itemCd);
            q.addBindValue(row.yyyy);
            for (int k = 0; k < kSizeSlots; ++k)
                q.addBindValue(row.typed.at(k).isEmpty() ? 0 : row.stock.at(k) - row.typed.at(k).toLongLong());
            q.addBindValue(gsUserId);
            q.addBindValue(gsUserId);
            if (!q.exec()) {
                state.SkipWithError("a bare insert failed");
                return;
            }
        }
        tx.commit();
        state.PauseTiming();
        removeSaved();
        state.ResumeTiming();
    }
}
BENCH(BM_StockCorrectionBareInserts)->Unit(benchmark::kMillisecond);

// The closing table sets each measurement beside its bare read.
BENCH_BESIDE(BM_StockCorrection, BM_StockStatusBareRows);
BENCH_BESIDE(BM_StockCorrectionSave, BM_StockCorrectionBareInserts);

}  // namespace
