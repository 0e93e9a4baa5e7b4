#include "benchchain.h"
#include "benchenv.h"

#include "database.h"
#include "login.h"
#include "reservationbalance.h"
#include "reservations.h"
#include "reserveboard.h"
#include "reservestock.h"
#include "storecontext.h"
#include "unitbooks.h"

#include <QDate>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

// The held-goods, parcel and reservation screens on the stock figure's chain (benchchain.h), each
// set beside a bare read of the rows it must take. The chain's heads get their business date, the
// lines with unit rows their reservation flag, and the unit rows alteration and parcel marks,
// shipped or not, with alteration and parcel rows and a year of open supplier orders: columns and
// tables that no other measurement of the chain reads (the lines' season too), so their figures
// stay as they were.

namespace {

using namespace benchchain;

const QString kCompany = kStockCompany;
const QString kBrand = QStringLiteral("B1");

QString day(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

bool addReservations(const Chain& chain, QString* error)
{
    Filler f(error);
    DbTransaction tx;
    // The last digit of the order date spreads the marks: 1 and 2 an alteration pending, 3 done;
    // 4 to 6 a parcel, 5 and 6 of them shipped.
    const bool ok =
        f.run(QStringLiteral("UPDATE S_ORDERHEAD SET HANDDT = ORDDT WHERE COMPANY = ?"), {kCompany})
        && f.run(QStringLiteral("UPDATE S_ORDERDETAIL SET RESERVE = 'Y' WHERE COMPANY = ? AND DETAILSEQ % 5 = 0"), {kCompany})
        // The lines' season, which the terminal's board always narrows by: the item's own.
        && f.run(QStringLiteral("UPDATE S_ORDERDETAIL SET SEASON = SUBSTR(UNIFORMCD, 1, 1) WHERE COMPANY = ?"), {kCompany})
        && f.run(QStringLiteral("UPDATE S_REPAIRDETAIL SET "
                                " REPAIRDT = CASE SUBSTR(ORDDT, 8, 1) WHEN '1' THEN '●' WHEN '2' THEN '●' WHEN '3' THEN ORDDT END, "
                                " DELIVERY = CASE WHEN SUBSTR(ORDDT, 8, 1) IN ('4', '5', '6') THEN '●' END, "
                                " DEBENTDT = CASE WHEN SUBSTR(ORDDT, 8, 1) IN ('5', '6') THEN ORDDT END "
                                "WHERE COMPANY = ?"),
                 {kCompany})
        && f.run(QStringLiteral("INSERT INTO S_REPAIR (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, REPAIRSEQ, REPAIRITM, REPAIRMEMO, USEYN) "
                                "SELECT COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, 1, 'LEN', 'MEMO', 'Y' FROM S_REPAIRDETAIL "
                                " WHERE COMPANY = ? AND REPAIRDT IS NOT NULL"),
                 {kCompany})
        && f.run(QStringLiteral("INSERT INTO S_DELIVERY (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, DELIVERYSEQ, DELIVERYADDR, DELIVERYMEMO) "
                                "SELECT DISTINCT COMPANY, STORECD, ORDDT, ORDSEQ, 1, 1, 'ADDR', 'MEMO' FROM S_REPAIRDETAIL "
                                " WHERE COMPANY = ? AND DELIVERY IS NOT NULL"),
                 {kCompany})
        && generateOrderLines(f, kCompany, chain.year, chain.today, [](int n, int slot) { return slot <= 8 ? (n + slot) % 4 : 0; },
                              [](int n) { return n % 5 == 0 ? QStringLiteral("E") : n % 5 == 1 ? QStringLiteral("I") : QStringLiteral("A"); });
    if (!ok || !tx.commit())
        return false;
    // Run as it stands: PostgreSQL does not prepare ANALYZE. Without fresh statistics of the dates
    // and marks set here its planner takes the period for empty.
    for (const char* table : {"S_ORDERHEAD", "S_ORDERDETAIL", "S_REPAIRDETAIL", "S_REPAIR", "S_DELIVERY", "T_ORDER"})
        QSqlQuery(db::mainDb()).exec(QStringLiteral("ANALYZE %1").arg(QLatin1String(table)));
    return true;
}

const Chain* ensureChain(benchmark::State& state)
{
    const Chain* chain = stockChain(state);
    if (!chain)
        return nullptr;
    static int ready = -1;
    static QString error;
    if (ready < 0)
        ready = addReservations(*chain, &error) ? 1 : 0;
    if (!ready) {
        state.SkipWithError(qPrintable(QStringLiteral("reservation marks: ") + error));
        return nullptr;
    }
    return chain;
}

// View 0 of the held goods for a brand and three months.
void BM_HeldGoods(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    ChainCompany company(kCompany);
    HeldGoods logic;
    HeldGoodsFilter f;
    f.brandCd = kBrand;
    f.from = chain->today.addMonths(-3);
    f.to = chain->today;
    f.yearA = QString::number(chain->year - 2).right(2);
    f.yearB = QString::number(chain->year).right(2);
    for (auto _ : state) {
        const auto rows = logic.view(HeldView::All, f);
        state.counters["units"] = double(rows ? rows->size() : -1);
    }
}
BENCH(BM_HeldGoods)->Unit(benchmark::kMillisecond);

// View 0 of the parcels for a brand and three months.
void BM_ParcelList(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    ChainCompany company(kCompany);
    ParcelShipping logic;
    ParcelFilter f;
    f.brandCd = kBrand;
    f.from = chain->today.addMonths(-3);
    f.to = chain->today;
    for (auto _ : state) {
        const auto rows = logic.view(ParcelView::All, f);
        state.counters["units"] = double(rows ? rows->size() : -1);
    }
}
BENCH(BM_ParcelList)->Unit(benchmark::kMillisecond);

// The heads, lines and unit rows of three months, bare: of the brand's shops (the held-goods and
// parcel lists) or of every shop (the status tab, which names no brand).
long bareUnitsOfThreeMonths(const Chain& chain, bool oneBrand)
{
    QVariantList values{kCompany, day(chain.today.addMonths(-3)), day(chain.today)};
    QString brand;
    if (oneBrand) {
        brand = QStringLiteral(" AND ST.BRANDCD = ? ");
        values << kBrand;
    }
    return benchScanRows(
        QStringLiteral("SELECT H.HANDDT, H.CUSTNAME, D.UNIFORMCD, D.SIZE, R.RESERVEDT, R.REPAIRDT, R.DELIVERY, R.RESEQ "
                       "  FROM S_ORDERHEAD H JOIN C_STORE ST ON ST.COMPANY = H.COMPANY AND ST.STORECD = H.STORECD "
                       "  JOIN S_ORDERDETAIL D ON D.COMPANY = H.COMPANY AND D.STORECD = H.STORECD AND D.ORDDT = H.ORDDT "
                       "   AND D.ORDSEQ = H.ORDSEQ "
                       "  JOIN S_REPAIRDETAIL R ON R.COMPANY = D.COMPANY AND R.STORECD = D.STORECD AND R.ORDDT = D.ORDDT "
                       "   AND R.ORDSEQ = D.ORDSEQ AND R.PKEY = D.PKEY "
                       " WHERE H.COMPANY = ? AND H.HANDDT BETWEEN ? AND ? ")
            + brand,
        values);
}

void BM_BareRowsOfThreeMonthsOfUnits(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    for (auto _ : state)
        state.counters["rows"] = double(bareUnitsOfThreeMonths(*chain, true));
}
BENCH(BM_BareRowsOfThreeMonthsOfUnits)->Unit(benchmark::kMillisecond);

// "상세조회" of the status tab for the winter season, middle and high schools, three months.
void BM_ReservationStatus(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    ChainCompany company(kCompany);
    ReservationReport logic;
    ReservationFilter f;
    f.levels = {QStringLiteral("1"), QStringLiteral("2")};
    f.seasonPos = 1;
    f.from = chain->today.addMonths(-3);
    f.to = chain->today;
    f.yearFrom = f.yearTo = QString::number(chain->year);
    for (auto _ : state) {
        const auto groups = logic.view(ReservationView::Detailed, f);
        state.counters["groups"] = double(groups ? groups->size() : -1);
    }
}
BENCH(BM_ReservationStatus)->Unit(benchmark::kMillisecond);

void BM_BareRowsOfThreeMonthsOfAllShops(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    for (auto _ : state)
        state.counters["rows"] = double(bareUnitsOfThreeMonths(*chain, false));
}
BENCH(BM_BareRowsOfThreeMonthsOfAllShops)->Unit(benchmark::kMillisecond);

// The balance of one brand over four model years and three months of orders.
void BM_ReservationBalance(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    ChainCompany company(kCompany);
    ReservationReport logic;
    BalanceFilter f;
    f.brandCd = kBrand;
    f.orderFrom = chain->today.addMonths(-3);
    f.orderTo = chain->today;
    f.yearFrom = QString::number(chain->year - 3);
    f.yearTo = QString::number(chain->year);
    f.levels = {QStringLiteral("1"), QStringLiteral("2")};
    for (auto _ : state) {
        const auto rows = logic.balance(f);
        state.counters["rows"] = double(rows ? rows->size() : -1);
    }
}
BENCH(BM_ReservationBalance)->Unit(benchmark::kMillisecond);

// What the balance must read, bare: every sale line of the brand's shops with its head and unit
// rows (the stock figure reaches back over every sale), the brand's orders of the period, and the
// base stock, receipts and outbound rows of its shops.
void BM_BareRowsOfTheBalance(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    const QString shops = QStringLiteral("STORECD IN (SELECT STORECD FROM C_STORE WHERE COMPANY = ? AND BRANDCD = ?) ");
    for (auto _ : state) {
        long n = benchScanRows(QStringLiteral("SELECT H.STATNM, D.UNIFORMCD, D.YYYY, D.SIZE, D.CNT FROM S_ORDERHEAD H "
                                              "JOIN S_ORDERDETAIL D ON D.COMPANY = H.COMPANY AND D.STORECD = H.STORECD "
                                              "AND D.ORDDT = H.ORDDT AND D.ORDSEQ = H.ORDSEQ WHERE H.COMPANY = ? AND H.")
                                   + shops,
                               {kCompany, kCompany, kBrand});
        n += benchScanRows(QStringLiteral("SELECT * FROM S_REPAIRDETAIL WHERE COMPANY = ? AND ") + shops, {kCompany, kCompany, kBrand});
        n += benchScanRows(QStringLiteral("SELECT * FROM T_ORDER O WHERE O.COMPANY = ? AND O.ORDERDT BETWEEN ? AND ? AND O.") + shops,
                           {kCompany, day(chain->today.addMonths(-3)), day(chain->today), kCompany, kBrand});
        for (const char* table : {"T_BASSTOCKQTY", "T_INBOUND", "T_OUTBOUND"})
            n += benchScanRows(QStringLiteral("SELECT * FROM %1 WHERE COMPANY = ? AND ").arg(QLatin1String(table)) + shops,
                               {kCompany, kCompany, kBrand});
        state.counters["rows"] = double(n);
    }
}
BENCH(BM_BareRowsOfTheBalance)->Unit(benchmark::kMillisecond);

// "조회" of the terminal's hand-over book (every unit, each customer's credit read once) and of its
// shipping book (the parcel units), for one shop and three months.
template <typename List>
void runBook(benchmark::State& state, const List& list)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    ChainCompany company(kCompany);
    StoreContext shop;
    shop.storeCd = shopCode(0);
    UnitBooks books(shop);
    UnitBookFilter f;
    f.from = chain->today.addMonths(-3);
    f.to = chain->today;
    for (auto _ : state) {
        const auto rows = list(books, f);
        state.counters["units"] = double(rows ? rows->size() : -1);
    }
}

void BM_HandOverBook(benchmark::State& state)
{
    runBook(state, [](UnitBooks& b, const UnitBookFilter& f) { return b.handOverList(HandOverView::All, f); });
}
BENCH(BM_HandOverBook)->Unit(benchmark::kMillisecond);

void BM_ShippingBook(benchmark::State& state)
{
    runBook(state, [](UnitBooks& b, const UnitBookFilter& f) { return b.shippingList(ShippingView::All, f); });
}
BENCH(BM_ShippingBook)->Unit(benchmark::kMillisecond);

// The shop's heads, lines and unit rows of the three months, bare.
void BM_BareRowsOfThreeMonthsOfOneShop(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    for (auto _ : state)
        state.counters["rows"] = double(benchScanRows(
            QStringLiteral("SELECT H.HANDDT, H.RECEIPTNO, H.CUSTNAME, H.CUSTTEL, D.SCHOOLNM, D.UNIFORMNM, D.SIZE, "
                           "       R.RESERVEDT, R.REPAIRDT, R.DELIVERY, R.DEBENTDT, R.PKEY, R.RESEQ "
                           "  FROM S_ORDERHEAD H "
                           "  JOIN S_ORDERDETAIL D ON D.COMPANY = H.COMPANY AND D.STORECD = H.STORECD AND D.ORDDT = H.ORDDT "
                           "   AND D.ORDSEQ = H.ORDSEQ "
                           "  JOIN S_REPAIRDETAIL R ON R.COMPANY = D.COMPANY AND R.STORECD = D.STORECD AND R.ORDDT = D.ORDDT "
                           "   AND R.ORDSEQ = D.ORDSEQ AND R.PKEY = D.PKEY "
                           " WHERE H.COMPANY = ? AND H.STORECD = ? AND H.HANDDT BETWEEN ? AND ? "),
            {kCompany, shopCode(0), day(chain->today.addMonths(-3)), day(chain->today)}));
}
BENCH(BM_BareRowsOfThreeMonthsOfOneShop)->Unit(benchmark::kMillisecond);

// The terminal's shop views at the chain's first shop (brand B1) and the first item its first
// school wears, at the chain's model year.
StoreContext terminalShop(const Chain& chain)
{
    StoreContext shop;
    shop.storeCd = shopCode(0);
    shop.brandCd = kBrand;
    shop.saleYear = QString::number(chain.year);
    shop.season = QStringLiteral("N");
    return shop;
}
const QString kPickerSchool = schoolCode(0);
QString pickerItem(int kind) { return chainItem(wornItem(0, 0)).code() + (kind ? QStringLiteral("01") : QString()); }

// The reservation picker's fill: expected, unsecured, labels, the stock grid's header rows and
// the equivalent schools; 0 a base item (one school), 1 a common sub-item (every school).
void BM_ReservePicker(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    ChainCompany company(kCompany);
    const StoreContext shop = terminalShop(*chain);
    ReserveStock logic(shop);
    const QString item = pickerItem(int(state.range(0)));
    for (auto _ : state) {
        const auto summary = logic.summary(kPickerSchool, item);
        const auto header = logic.stockHeader(chainItem(wornItem(0, 0)).sizeTab, QStringLiteral("1"));
        const auto schools = logic.equivalentSchools(kPickerSchool, item);
        state.counters["ok"] = double(summary && header && schools);
    }
}
BENCH(BM_ReservePicker)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// What the picker must read, bare: the brand's order lines of the item and year with their
// receipts, and its sold unit rows of the year.
void BM_ReservePickerBareRows(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    const QString item = pickerItem(int(state.range(0)));
    const QString year = QString::number(chain->year);
    const QString shops = QStringLiteral(" IN (SELECT STORECD FROM C_STORE WHERE COMPANY = ? AND BRANDCD = ?)");
    const QString school = state.range(0) ? QString() : QStringLiteral(" AND SCHOOLCD = ?");
    QVariantList narrow{kCompany, kBrand};
    if (!state.range(0))
        narrow << kPickerSchool;
    for (auto _ : state) {
        long n = benchScanRows(QStringLiteral("SELECT * FROM T_ORDER WHERE COMPANY = ? AND ORDYYYY = ? AND UNIFORMCD = ? AND STORECD")
                                   + shops + school,
                               QVariantList{kCompany, year, item} + narrow);
        n += benchScanRows(QStringLiteral("SELECT * FROM T_INBOUND WHERE COMPANY = ? AND INYYYY = ? AND UNIFORMCD = ? AND STORECD") + shops,
                           {kCompany, year, item, kCompany, kBrand});
        n += benchScanRows(QStringLiteral("SELECT D.SIZE, R.RESERVEDT FROM S_ORDERDETAIL D "
                                          "JOIN S_REPAIRDETAIL R ON R.COMPANY = D.COMPANY AND R.STORECD = D.STORECD "
                                          " AND R.ORDDT = D.ORDDT AND R.ORDSEQ = D.ORDSEQ AND R.PKEY = D.PKEY "
                                          "WHERE D.COMPANY = ? AND D.YYYY = ? AND D.UNIFORMCD = ? AND D.STORECD")
                               + shops + (state.range(0) ? QString() : QStringLiteral(" AND D.SCHOOLCD = ?")),
                           QVariantList{kCompany, year, item} + narrow);
        state.counters["rows"] = double(n);
    }
}
BENCH(BM_ReservePickerBareRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// "조회" of the follow-up board: one shop, three months, every model year of the chain.
void BM_ReserveBoard(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    ChainCompany company(kCompany);
    const StoreContext shop = terminalShop(*chain);
    ReserveBoard logic(shop);
    BoardFilter f;
    f.start = chain->today.addMonths(-3);
    f.end = chain->today;
    f.yearA = QString::number(chain->year + 1).right(2);
    f.yearB = QString::number(chain->year - 4).right(2);
    for (auto _ : state) {
        const auto rows = logic.list(f);
        state.counters["units"] = double(rows ? rows->size() : -1);
    }
}
BENCH(BM_ReserveBoard)->Unit(benchmark::kMillisecond);

void BM_ReserveBoardBareRows(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    const QVariantList values{kCompany, shopCode(0), day(chain->today.addMonths(-3)), day(chain->today)};
    for (auto _ : state) {
        long n = benchScanRows(QStringLiteral("SELECT H.HANDDT, H.CUSTNAME, D.UNIFORMNM, D.SIZE, R.RESERVEDT, R.REPAIRDT, R.RESEQ "
                                              "  FROM S_ORDERHEAD H "
                                              "  JOIN S_ORDERDETAIL D ON D.COMPANY = H.COMPANY AND D.STORECD = H.STORECD "
                                              "   AND D.ORDDT = H.ORDDT AND D.ORDSEQ = H.ORDSEQ "
                                              "  JOIN S_REPAIRDETAIL R ON R.COMPANY = D.COMPANY AND R.STORECD = D.STORECD "
                                              "   AND R.ORDDT = D.ORDDT AND R.ORDSEQ = D.ORDSEQ AND R.PKEY = D.PKEY "
                                              " WHERE H.COMPANY = ? AND H.STORECD = ? AND H.HANDDT BETWEEN ? AND ? "),
                               values);
        n += benchScanRows(QStringLiteral("SELECT P.* FROM S_ORDERHEAD H JOIN S_REPAIR P ON P.COMPANY = H.COMPANY "
                                          " AND P.STORECD = H.STORECD AND P.ORDDT = H.ORDDT AND P.ORDSEQ = H.ORDSEQ "
                                          "WHERE H.COMPANY = ? AND H.STORECD = ? AND H.HANDDT BETWEEN ? AND ?"),
                           values);
        state.counters["rows"] = double(n);
    }
}
BENCH(BM_ReserveBoardBareRows)->Unit(benchmark::kMillisecond);

// One school button of the stock view: the shop's stock of the item at the school by model year.
void BM_ShopItemStock(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    ChainCompany company(kCompany);
    const StoreContext shop = terminalShop(*chain);
    ReserveStock logic(shop);
    const QString item = pickerItem(0);
    for (auto _ : state) {
        const auto rows = logic.stock(kPickerSchool, item);
        state.counters["years"] = double(rows ? rows->size() : -1);
    }
}
BENCH(BM_ShopItemStock)->Unit(benchmark::kMillisecond);

// The same figure through the every-shop view.
void BM_ShopItemStockThroughTheView(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    const QVariantList values{kCompany, shopCode(0), QString::number(chain->year), kPickerSchool, pickerItem(0)};
    for (auto _ : state)
        state.counters["rows"] = double(benchScanRows(
            QStringLiteral("SELECT SUBSTR(YYYY, 3, 2) || SUBSTR(UNIFORMCD, 1, 1) AS ST, SUM(C01QTY), SUM(C24QTY) "
                           "  FROM VIW_STOCKQTY_temp WHERE COMPANY = ? AND STORECD = ? AND YYYY <= ? AND SCHOOLCD = ? "
                           "   AND UNIFORMCD = ? GROUP BY SUBSTR(YYYY, 3, 2) || SUBSTR(UNIFORMCD, 1, 1)"),
            values));
}
BENCH(BM_ShopItemStockThroughTheView)->Unit(benchmark::kMillisecond)->Iterations(1);

// The closing table sets each measurement beside its bare read.
BENCH_BESIDE(BM_HeldGoods, BM_BareRowsOfThreeMonthsOfUnits);
BENCH_BESIDE(BM_ParcelList, BM_BareRowsOfThreeMonthsOfUnits);
BENCH_BESIDE(BM_ReservationStatus, BM_BareRowsOfThreeMonthsOfAllShops);
BENCH_BESIDE(BM_ReservationBalance, BM_BareRowsOfTheBalance);
BENCH_BESIDE(BM_HandOverBook, BM_BareRowsOfThreeMonthsOfOneShop);
BENCH_BESIDE(BM_ShippingBook, BM_BareRowsOfThreeMonthsOfOneShop);
BENCH_BESIDE(BM_ReservePicker, BM_ReservePickerBareRows);
BENCH_BESIDE(BM_ReserveBoard, BM_ReserveBoardBareRows);
BENCH_BESIDE(BM_ShopItemStockThroughTheView, BM_ShopItemStock);

}  // namespace
