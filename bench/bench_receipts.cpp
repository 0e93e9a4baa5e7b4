#include "benchchain.h"
#include "benchenv.h"

#include "database.h"
#include "goodsreceipts.h"
#include "login.h"
#include "outstandingreceipts.h"
#include "storecontext.h"
#include "sizelabels.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

#include <cstdio>

// The goods receipts on the stock chain's shape, under company "RC" of its own so that it stands
// beside the order chain of company "CH": 20 shops of two brands, 300 schools, 60 items with size
// tables, three model years, 4,000 order lines per shop and year (240,000 lines); then two receipts
// of kind 'A' against four order lines in five (together short, in full or over) and one receipt
// without an order per order line (624,000 receipt rows). Each logic read is set beside a bare
// read of the rows it must take; the plans of the outstanding read are printed once per engine.

namespace {

using namespace benchchain;

constexpr int kDays = kOrderDays;
const QString kCompany = QStringLiteral("RC");
constexpr int kShop = 4;

bool generateDocuments(Filler& f, int currentYear, const QDate& today)
{
    // Every seventh order line is closed ('E'), the others open ('A').
    if (!generateOrderLines(
            f, kCompany, currentYear, today, [](int n, int slot) { return slot < 8 ? (n + slot) % 4 + 1 : 0; },
            [](int n) { return n % 7 == 0 ? QStringLiteral("E") : QStringLiteral("A"); }))
        return false;

    // Receipts on the order date, numbered apart per order line: the first half of each size,
    // then the rest one short, exactly or one over; and a receipt without an order for every line.
    QStringList firstHalf, rest, loose;
    for (int slot = 1; slot <= kSizeSlots; ++slot) {
        const QString o = QStringLiteral("O%1").arg(slot, 2, 10, QLatin1Char('0'));
        firstHalf << o + QStringLiteral(" / 2");
        rest << QStringLiteral("CASE WHEN %1 = 0 THEN 0 ELSE %1 - %1 / 2 + ORDERSEQ % 3 - 1 END").arg(o);
        loose << (slot <= 4 ? QStringLiteral("1") : QStringLiteral("0"));
    }
    const QString receiptHead = QStringLiteral(
        "INSERT INTO T_INBOUND (COMPANY, STORECD, INBOUNDDT, INBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, INYYYY, SIZETAB, %1, "
        "ORDERDT, OUTBOUNDSTORE, INBOUNDGB, REGDT, REGUSER, UPDDT, UPDUSER, ORDERSEQ) "
        "SELECT COMPANY, STORECD, ORDERDT, ORDERSEQ * 4 + %2, SCHOOLCD, SUDIVIDE, UNIFORMCD, ORDYYYY, SIZETAB, %3, "
        "%4, %5, '%6', REGDT, REGUSER, UPDDT, UPDUSER, %7 FROM T_ORDER WHERE COMPANY = ? %8")
                                    .arg(slotList("I"));
    const QString against = QStringLiteral(" AND ORDERSEQ % 5 <> 0 ");
    return f.run(receiptHead.arg(QStringLiteral("0"), firstHalf.join(QStringLiteral(", ")), QStringLiteral("ORDERDT"),
                               QStringLiteral("ORDERSTORE"), QStringLiteral("A"), QStringLiteral("ORDERSEQ"), against),
               {kCompany})
        && f.run(receiptHead.arg(QStringLiteral("1"), rest.join(QStringLiteral(", ")), QStringLiteral("ORDERDT"),
                               QStringLiteral("ORDERSTORE"), QStringLiteral("A"), QStringLiteral("ORDERSEQ"), against),
               {kCompany})
        && f.run(receiptHead.arg(QStringLiteral("2"), loose.join(QStringLiteral(", ")), QStringLiteral("ORDERDT"),
                               QStringLiteral("'OTHER'"), QStringLiteral("B"), QStringLiteral("0"), QString()),
               {kCompany});
}

// The plan of a read, one line per step, to standard error.
void printPlan(const char* title, const QString& sql, const QVariantList& values)
{
    // PostgreSQL explains no statement with open parameters: the values are written in.
    SqlParams params;
    for (const QVariant& v : values)
        params << v;
    QSqlQuery q(db::mainDb());
    std::fprintf(stderr, "-- plan (%s): %s\n", db::isSqlite() ? "sqlite" : "postgres", title);
    if (!q.exec((db::isSqlite() ? QStringLiteral("EXPLAIN QUERY PLAN ") : QStringLiteral("EXPLAIN ")) + db::inlineParams(sql, params))) {
        std::fprintf(stderr, "   %s\n", qPrintable(q.lastError().text()));
        return;
    }
    const int last = q.record().count() - 1;
    while (q.next())
        std::fprintf(stderr, "   %s\n", qPrintable(q.value(last).toString()));
}

const Chain* ensureChain(benchmark::State& state)
{
    static ChainOnce chain([](Filler& f, const Chain& c) {
        return generateMasters(f, kCompany, c.year) && generateDocuments(f, c.year, c.today);
    }, [](const Chain& c) {
        // Does the shop's condition reach the received quantities before they are summed?
        printPlan("order lines of one shop and year outer-joined to what they received",
                  QStringLiteral("SELECT OD.ORDERSEQ, V.I01 FROM T_ORDER OD "
                                 "LEFT JOIN VIW_T_INBOUND V ON V.COMPANY = OD.COMPANY AND V.STORECD = OD.STORECD "
                                 " AND V.SCHOOLCD = OD.SCHOOLCD AND V.SUDIVIDE = OD.SUDIVIDE AND V.INYYYY = OD.ORDYYYY "
                                 " AND V.UNIFORMCD = OD.UNIFORMCD AND V.ORDERDT = OD.ORDERDT "
                                 " AND V.OUTBOUNDSTORE = OD.ORDERSTORE AND V.ORDERSEQ = OD.ORDERSEQ "
                                 "WHERE OD.COMPANY = ? AND OD.STORECD = ? AND OD.ORDYYYY = ? AND OD.FINISHGB IN ('A', 'I')"),
                  {kCompany, shopCode(kShop), QString::number(c.year)});
    });
    return chain.get(state);
}

QString ymd(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

ReceiptListFilter listFilter(const Chain& chain, int days)
{
    ReceiptListFilter f;
    f.storeCd = shopCode(kShop);
    f.year = QString::number(chain.year);
    f.dateFrom = ymd(chain.today.addDays(-days));
    f.dateTo = ymd(chain.today);
    f.gender = Gender::All;
    return f;
}

void BM_OutstandingOfOneShopAndYear(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    ChainCompany company(kCompany);
    GoodsReceipts logic;
    ReceiptListFilter f = listFilter(*chain, kDays);
    for (auto _ : state) {
        QList<OutstandingLine> lines;
        logic.outstanding(f, &lines);
        state.counters["lines"] = double(lines.size());
    }
}
BENCH(BM_OutstandingOfOneShopAndYear)->Unit(benchmark::kMillisecond);

void BM_BareOrderLinesAndReceiptsOfOneShopAndYear(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    const QString year = QString::number(chain->year);
    for (auto _ : state)
        state.counters["rows"] = double(
            benchScanRows(QStringLiteral("SELECT * FROM T_ORDER WHERE COMPANY = ? AND STORECD = ? AND ORDYYYY = ? "
                                         "AND FINISHGB IN ('A', 'I')"),
                          {kCompany, shopCode(kShop), year})
            + benchScanRows(QStringLiteral("SELECT * FROM T_INBOUND WHERE COMPANY = ? AND STORECD = ? AND INYYYY = ? "
                                           "AND INBOUNDGB = 'A'"),
                            {kCompany, shopCode(kShop), year}));
}
BENCH(BM_BareOrderLinesAndReceiptsOfOneShopAndYear)->Unit(benchmark::kMillisecond);

// The terminal's outstanding list of the same shop and year, as its window searches: every level
// but the kids', no picker.
void BM_TerminalOutstanding(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    ChainCompany company(kCompany);
    StoreContext store;
    store.storeCd = shopCode(kShop);
    OutstandingReceipts logic(store);
    OutstandingFilter f;
    f.year = QString::number(chain->year);
    for (auto _ : state) {
        const std::optional<QList<OutstandingRow>> rows = logic.query(f);
        state.counters["lines"] = double(rows ? rows->size() : 0);
    }
}
BENCH(BM_TerminalOutstanding)->Unit(benchmark::kMillisecond);

void BM_ReceiptListOfOneShopYearThreeMonths(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    ChainCompany company(kCompany);
    GoodsReceipts logic;
    ReceiptListFilter f = listFilter(*chain, 91);
    for (auto _ : state) {
        QList<ReceiptStatusLine> lines;
        logic.receiptStatus(f, &lines);
        state.counters["lines"] = double(lines.size());
    }
}
BENCH(BM_ReceiptListOfOneShopYearThreeMonths)->Unit(benchmark::kMillisecond);

void BM_BareReceiptsOfOneShopYearThreeMonths(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    for (auto _ : state)
        state.counters["rows"] = double(benchScanRows(
            QStringLiteral("SELECT * FROM T_INBOUND WHERE COMPANY = ? AND STORECD = ? AND INYYYY = ? AND INBOUNDDT BETWEEN ? AND ?"),
            {kCompany, shopCode(kShop), QString::number(chain->year), ymd(chain->today.addDays(-91)), ymd(chain->today)}));
}
BENCH(BM_BareReceiptsOfOneShopYearThreeMonths)->Unit(benchmark::kMillisecond);

// The school and item of the entry grid: the third school of the shop and the first item it wears.
ReceiptEntryFilter entryFilter(const Chain& chain)
{
    const int k = kShop * kSchoolsPerShop + 2;
    ReceiptEntryFilter f;
    f.storeCd = shopCode(kShop);
    f.schoolCd = schoolCode(k);
    f.year = QString::number(chain.year);
    const ChainItem it = chainItem(wornItem(k, 0));
    f.itemCd = it.code();
    f.season = it.season == QLatin1String("N") ? Season::Winter : Season::Summer;
    f.separate = it.subMain == QLatin1String("3");
    f.receiptDt = ymd(chain.today);
    return f;
}

void BM_OrderedEntryGridOfOneSchoolAndItem(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    ChainCompany company(kCompany);
    GoodsReceipts logic;
    const ReceiptEntryFilter f = entryFilter(*chain);
    for (auto _ : state) {
        ReceiptEntryGrid grid;
        logic.loadEntry(f, &grid);
        state.counters["lines"] = double(grid.lines.size());
    }
}
BENCH(BM_OrderedEntryGridOfOneSchoolAndItem)->Unit(benchmark::kMillisecond);

void BM_BareOrderLinesAndReceiptsOfOneSchoolAndItem(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    const ReceiptEntryFilter f = entryFilter(*chain);
    for (auto _ : state)
        state.counters["rows"] = double(
            benchScanRows(QStringLiteral("SELECT * FROM T_ORDER WHERE COMPANY = ? AND STORECD = ? AND ORDYYYY = ? AND SCHOOLCD = ? "
                                         "AND UNIFORMCD = ?"),
                          {kCompany, f.storeCd, f.year, f.schoolCd, f.itemCd})
            + benchScanRows(QStringLiteral("SELECT * FROM T_INBOUND WHERE COMPANY = ? AND STORECD = ? AND INYYYY = ? "
                                           "AND SCHOOLCD = ? AND UNIFORMCD = ? AND INBOUNDGB = 'A'"),
                            {kCompany, f.storeCd, f.year, f.schoolCd, f.itemCd}));
}
BENCH(BM_BareOrderLinesAndReceiptsOfOneSchoolAndItem)->Unit(benchmark::kMillisecond);

// The closing table sets each measurement beside its bare read.
BENCH_BESIDE(BM_OutstandingOfOneShopAndYear, BM_BareOrderLinesAndReceiptsOfOneShopAndYear);
BENCH_BESIDE(BM_TerminalOutstanding, BM_BareOrderLinesAndReceiptsOfOneShopAndYear);
BENCH_BESIDE(BM_ReceiptListOfOneShopYearThreeMonths, BM_BareReceiptsOfOneShopYearThreeMonths);
BENCH_BESIDE(BM_OrderedEntryGridOfOneSchoolAndItem, BM_BareOrderLinesAndReceiptsOfOneSchoolAndItem);

}  // namespace
