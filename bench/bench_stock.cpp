/*
 * Times three reads of PurchaseOrders (one school's entry grid, one shop's order status over a
 * span of days, one shop's item picker) and pairs each with plain SELECTs. Every benchmark first
 * asks ensureChain for the generated data, held by one static object they share, and returns
 * before its loop when it gets null. The logic benchmarks build their filters outside the timed
 * loop and repeat just the call inside it. The shop, school, year and dates are written out again
 * in each bare counterpart, so a change to one function of a pair has to be made in the other too.
 */
#include "benchchain.h"
#include "benchenv.h"

#include "database.h"
#include "itemcode.h"
#include "login.h"
#include "purchaseorders.h"
#include "sizelabels.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

// The stock chain of company "CH": 20 shops of two brands, 300 schools (15 per shop), 60 items with
// size tables, three model years, 4,000 order lines per shop and year (240,000 rows). Later stock
// measurements add their documents to the same chain. Each measurement of a logic read runs beside
// a bare QSqlQuery loop over the rows that read takes.

namespace {

using namespace benchchain;

// The generator, the bare reads and ChainCompany all take the company from here, which keeps the
// reads on the rows that were generated.
const QString kCompany = QStringLiteral("CH");

const Chain* ensureChain(benchmark::State& state)
{
    static ChainOnce chain([](Filler& f, const Chain& c) {
        return generateMasters(f, kCompany, c.year) && generateOrderLines(
                   f, kCompany, c.year, c.today, [](int n, int slot) { return slot < 8 ? (n + slot) % 4 : 0; },
                   [](int) { return QStringLiteral("A"); });
    });
    return chain.get(state);
}

void BM_OrderEntryGridOfOneSchool(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    // The filter carries no company, so this object has to outlive the loop; the bare reads bind
    // the company themselves.
    ChainCompany company(kCompany);
    PurchaseOrders logic;
    EntryFilter f;
    f.storeCd = shopCode(4);
    // Schools are numbered through the shops, 15 to each: 4 * 15 + 2 = 62, and 62 / 15 = 4 leads
    // back to the shop above.
    f.schoolCd = schoolCode(4 * kSchoolsPerShop + 2);
    f.year = QString::number(chain->year);
    for (auto _ : state) {
        const auto items = logic.entryItems(f);
        // A read without a result shows as -1, which keeps it apart from an empty list's 0; the
        // loop goes on either way.
        state.counters["items"] = double(items ? items->size() : -1);
    }
}
BENCH(BM_OrderEntryGridOfOneSchool)->Unit(benchmark::kMillisecond);

// The school's items and the size rows the grid takes its labels from.
void BM_BareItemsOfOneSchool(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    for (auto _ : state)
        state.counters["rows"] = double(
            benchScanRows(QStringLiteral("SELECT * FROM C_SCHOOLUNIFORM WHERE COMPANY = ? AND SCHOOLCD = ?"),
                          {kCompany, schoolCode(4 * kSchoolsPerShop + 2)})
            + benchScanRows(QStringLiteral("SELECT * FROM VIW_SCHUNIFOMSIZE WHERE COMPANY = ? AND STORECD = ? AND SCHOOLCD = ? AND BSYYYY = ?"),
                            {kCompany, shopCode(4), schoolCode(4 * kSchoolsPerShop + 2), QString::number(chain->year)}));
}
BENCH(BM_BareItemsOfOneSchool)->Unit(benchmark::kMillisecond);

void BM_OrderStatusOfOneShop90Days(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    ChainCompany company(kCompany);
    PurchaseOrders logic;
    StatusFilter f;
    f.storeCd = shopCode(4);
    f.year = QString::number(chain->year);
    // Text in yyyyMMdd form sorts as the dates do, so the range can be compared as strings.
    f.dateFrom = chain->today.addDays(-90).toString(QStringLiteral("yyyyMMdd"));
    f.dateTo = chain->today.toString(QStringLiteral("yyyyMMdd"));
    for (auto _ : state) {
        const auto lines = logic.status(f);
        state.counters["lines"] = double(lines ? lines->size() : -1);
    }
}
BENCH(BM_OrderStatusOfOneShop90Days)->Unit(benchmark::kMillisecond);

// BETWEEN includes both ends, so the window covers 91 calendar days. The year condition also drops
// lines of the other model years that fall inside it.
void BM_BareOrderLinesOfOneShop90Days(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    for (auto _ : state)
        state.counters["rows"] = double(benchScanRows(
            QStringLiteral("SELECT * FROM T_ORDER WHERE COMPANY = ? AND STORECD = ? AND ORDYYYY = ? AND ORDERDT BETWEEN ? AND ?"),
            {kCompany, shopCode(4), QString::number(chain->year), chain->today.addDays(-90).toString(QStringLiteral("yyyyMMdd")),
             chain->today.toString(QStringLiteral("yyyyMMdd"))}));
}
BENCH(BM_BareOrderLinesOfOneShop90Days)->Unit(benchmark::kMillisecond);

void BM_OrderPickerFill(benchmark::State& state)
{
    if (!ensureChain(state))
        return;
    ChainCompany company(kCompany);
    PurchaseOrders logic;
    for (auto _ : state) {
        const auto items = logic.pickerItems(shopCode(4), Season::Winter, Gender::All);
        state.counters["items"] = double(items ? items->size() : -1);
    }
}
BENCH(BM_OrderPickerFill)->Unit(benchmark::kMillisecond);

// The statement has no season condition, so it reads the items of the shop's schools whatever
// season the picker is asked for.
void BM_BareItemsOfOneShopsSchools(benchmark::State& state)
{
    if (!ensureChain(state))
        return;
    for (auto _ : state)
        state.counters["rows"] = double(benchScanRows(QStringLiteral("SELECT SU.* FROM C_STORESCHOOL SS "
                                                                "JOIN C_SCHOOLUNIFORM SU ON SU.COMPANY = SS.COMPANY AND SU.SCHOOLCD = SS.SCHOOLCD "
                                                                "WHERE SS.COMPANY = ? AND SS.STORECD = ?"),
                                                 {kCompany, shopCode(4)}));
}
BENCH(BM_BareItemsOfOneShopsSchools)->Unit(benchmark::kMillisecond);

// The closing table sets each measurement beside its bare read.
BENCH_BESIDE(BM_OrderEntryGridOfOneSchool, BM_BareItemsOfOneSchool);
BENCH_BESIDE(BM_OrderStatusOfOneShop90Days, BM_BareOrderLinesOfOneShop90Days);
// The logic read is named first and its bare read second, as in the pairs above.
BENCH_BESIDE(BM_OrderPickerFill, BM_BareItemsOfOneShopsSchools);

}  // namespace
