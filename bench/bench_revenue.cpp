/*
 * Times the revenue, daily summary, receivables, day closing and slip deletion logic against bare
 * SQL that reads or writes comparable rows. A static chain holder is filled through `generate`,
 * and every benchmark first asks `revenueChain` for it and returns unmeasured when it gets null.
 * The report benchmarks only differ in the call they hand to `revenueReport`, which builds the
 * filter from a scope number and runs the timed loop. The deletion pair writes its own slips with
 * the timer paused, since each round consumes them. The pairs registered at the end tie each logic
 * measurement to its bare counterpart, so both must keep using the same shop and period.
 */
#include "benchchain.h"
#include "benchenv.h"

#include "dailysummary.h"
#include "database.h"
#include "dayclosing.h"
#include "login.h"
#include "receivablelist.h"
#include "revenue.h"
#include "slipdeletion.h"
#include "storecontext.h"

#include <QDate>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

// The revenue screen, the daily summary sheet and the erroneous-slip deletion on a chain of their
// own (company "RV", beside the stock chain's, so no other measurement changes): the chain's
// masters, 60,000 completed sales over the last year (one in ten refunded the next day) with three
// lines each, one payment line each (5% receivables, half of them collected five days later),
// alterations on 5% and parcels on 2% of the sales, regular prices of every worn item, and 20,000
// outbound rows of the three kinds. Each measurement through the logic classes stands beside a bare
// read of the rows it takes.

namespace {

using namespace benchchain;

// Every generated row and every bare read carries this company code, which keeps the chain's rows
// apart from others in the same tables.
const QString kCompany = QStringLiteral("RV");
constexpr int kSales = 60000;
constexpr int kDays = 365;
constexpr int kOutboundRows = 20000;

// The Korean literals are narrow strings holding UTF-8 bytes, so they are decoded explicitly.
QString ko(const char* text) { return QString::fromUtf8(text); }

// Eight digits, such as 20240501, sort as text in date order, which the BETWEEN conditions on
// HANDDT, RETDT and OUTBOUNDDT rely on. The payment stamps use a two-digit year instead and need
// their own bounds.
QString day(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

// Builds all rows in memory from the running index alone, then inserts them table by table. The
// same `c` therefore gives the same rows on each run. Returns false at the first insert that
// fails.
bool generate(Filler& f, const Chain& c)
{
    if (!generateMasters(f, kCompany, c.year))
        return false;
    QList<QVariantList> heads, lines, pays, credits, returns, repairs, parcels;
    for (int i = 0; i < kSales; ++i) {
        // Shop, day and number are successive digits of `i`: the remainder by kShops is the shop,
        // the next 365 values are the day, and what is left counts up the slip number. No two
        // sales share a key. For example, i = kShops * 365 + 2 is shop 2, today, slip 2, while i =
        // 2 is the same shop and day with slip 1.
        const int shop = i % kShops;
        const int school = shop * kSchoolsPerShop + (i / kShops) % kSchoolsPerShop;
        const int d = (i / kShops) % kDays;  // days back from today
        const QDate sold = c.today.addDays(-d);
        const QString seq = QString::number(i / (kShops * kDays) + 1);
        // A refund is dated the day after the sale, so today's sales (d = 0) are left out to keep
        // refunds from falling in the future. Multiples of ten never leave 1 when divided by 20,
        // so a sale is never both refunded and a receivable.
        const bool refunded = i % 10 == 0 && d > 0;
        const bool receivable = i % 20 == 1;
        // Every seventh sale has 10,000 of its 90,000 booked as G2BAMT. Its head then shows 80,000
        // received, and its payment line carries the same 80,000.
        const qint64 g2b = i % 7 == 0 ? 10000 : 0;
        const qint64 amount = 3 * 30000;
        // A refunded sale keeps the status "완료" here. The refund shows in CANCELDT, in the
        // S_RETURN rows and in the negative payment line, so a filter on the status alone does not
        // drop it.
        heads.append({kCompany, shopCode(shop), day(sold), seq, schoolCode(school), QString::number(c.year), day(sold), ko("완료"),
                      QStringLiteral("R%1").arg(i), QString::number(school % 3 + 1), i % 2 ? ko("[ 남 ]") : ko("[ 여 ]"),
                      i % 10 == 3 ? 1000 : 0, amount - g2b, g2b,
                      refunded ? QVariant(sold.addDays(1).toString(QStringLiteral("yyyy-MM-dd 12:00:00"))) : QVariant(),
                      i % 10 == 5 ? ko("수기") : QStringLiteral("POS")});
        for (int l = 0; l < 3; ++l) {
            // Takes three successive worn items of the school, wrapping at kWorn, with the year
            // stepping back by one per line within kYears. Both stay inside the ranges of the
            // price loops below, so each line sold has a price row.
            const ChainItem it = chainItem(wornItem(school, (i + l) % kWorn));
            lines.append({kCompany, shopCode(shop), day(sold), seq, l + 1, schoolCode(school), it.code(),
                          QString::number(c.year - l % kYears), it.season, it.sizeTab, QStringLiteral("95"), 1, 30000});
            // The return is filed under the following day but keeps the sale's date and number in
            // ORDDT and ORDSEQ. Reusing the sale's number as RETSEQ stays unique, because each
            // sale day maps to its own return day.
            if (refunded)
                returns.append({kCompany, shopCode(shop), day(sold.addDays(1)), seq, l + 1, schoolCode(school), it.code(),
                                QString::number(c.year - l % kYears), it.season, 1, 30000, ko("단순변심"), day(sold), seq});
        }
        // Payment stamps are ten characters, two-digit year first: a sale on 2024-05-01 gets
        // 2405011200.
        const QString stamp = sold.toString(QStringLiteral("yyMMdd")) + QStringLiteral("1200");
        const char* tender = receivable ? "미수금" : i % 3 == 0 ? "카드" : i % 3 == 1 ? "현금" : "계좌";
        pays.append({kCompany, shopCode(shop), day(sold), seq, 1, QString::fromUtf8(tender), amount - g2b,
                     i % 3 == 0 ? QStringLiteral("CARD%1").arg(i % 4) : QString(), amount - g2b, stamp});
        // The cancellation is a second payment line on the original slip, with the amount negated
        // and the stamp of the next day. The slip's lines then add up to zero, while the takings
        // of the two days each change.
        if (refunded)
            pays.append({kCompany, shopCode(shop), day(sold), seq, 2, QString::fromUtf8(tender) + ko("취소"), -(amount - g2b),
                         QString(), -(amount - g2b), sold.addDays(1).toString(QStringLiteral("yyMMdd")) + QStringLiteral("1200")});
        // Of the receivables at i = 1, 21, 41, 61 and so on, those at 1, 41 and so on are
        // collected in full. The test on `d` keeps a collection five days after the sale from
        // lying in the future.
        if (receivable && i % 40 == 1 && d >= 5)
            credits.append({kCompany, shopCode(shop), day(sold), seq, 1, 1, ko("현금"), amount - g2b, amount - g2b,
                            sold.addDays(5).toString(QStringLiteral("yyMMdd")) + QStringLiteral("1000")});
        // The slip's date and number joined together serve as PKEY, so within a shop each sale
        // gets a key of its own as long as the date part stays eight digits.
        if (i % 20 == 2)
            repairs.append({kCompany, shopCode(shop), day(sold), seq, day(sold) + seq, 1, 5000});
        if (i % 50 == 3)
            parcels.append({kCompany, shopCode(shop), day(sold), seq, 1, 1, 4000});
    }
    // The number after each statement is its count of columns and also the length of each row
    // appended above. A new column has to be added in the statement, the number and the append
    // together, in the same position. The || chain stops at the first failed insert.
    if (!f.rows(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, YYYY, HANDDT, STATNM, BILLNO, "
                               "SCHLEV, SCHDIV, DCAMT, RECVAMT, G2BAMT, CANCELDT, POSGB)"),
                16, heads)
        || !f.rows(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, SCHOOLCD, UNIFORMCD, YYYY, "
                                  "SEASON, SIZETAB, SIZE, CNT, AMT)"),
                   13, lines)
        || !f.rows(QStringLiteral("INSERT INTO S_RETURN (COMPANY, STORECD, RETDT, RETSEQ, DETAILSEQ, SCHOOLCD, UNIFORMCD, YYYY, SEASON, "
                                  "CNT, AMT, RETMEMO, ORDDT, ORDSEQ)"),
                   14, returns)
        || !f.rows(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, PAYTYPE, APPAMT, APPDTTM)"),
                   10, pays)
        || !f.rows(QStringLiteral("INSERT INTO S_CREDIT (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, CREDITSEQ, PAYNAME, PAYAMT, APPAMT, APPDTTM)"),
                   10, credits)
        || !f.rows(QStringLiteral("INSERT INTO S_REPAIR (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, REPAIRSEQ, REPAIRAMT)"), 7, repairs)
        || !f.rows(QStringLiteral("INSERT INTO S_DELIVERY (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, DELIVERYSEQ, DELIVERYAMT)"), 7, parcels))
        return false;
    // One price for each school, worn item and year, equal to the 30,000 that every sold line
    // carries. The brand alternates between the groups of schools belonging to successive shops.
    QList<QVariantList> prices, outbound;
    for (int k = 0; k < kSchools; ++k)
        for (int j = 0; j < kWorn; ++j)
            for (int y = 0; y < kYears; ++y)
                prices.append({kCompany, ko("B"), (k / kSchoolsPerShop) % 2 ? ko("B2") : ko("B1"), schoolCode(k),
                               chainItem(wornItem(k, j)).code(), QString::number(c.year - y), QStringLiteral("%1-01-01").arg(c.year - 1),
                               30000});
    // One round gives each school a row, and the next round moves one day back. The number
    // combines round and school within the shop, so it stays unique even when the days wrap after
    // kDays rounds. Quantity and kind both follow t % 3: M rows carry 1, T rows 2 and D rows 3.
    for (int t = 0; t < kOutboundRows; ++t) {
        const int k = t % kSchools;
        // Numbered within the shop's day by the round and the school within the shop.
        outbound.append({kCompany, shopCode(k / kSchoolsPerShop), day(c.today.addDays(-((t / kSchools) % kDays))),
                         (t / kSchools) * kSchoolsPerShop + k % kSchoolsPerShop + 1,
                         schoolCode(k), chainItem(wornItem(k, t % kWorn)).code(), QString::number(c.year - t % kYears), 1 + t % 3,
                         QString::fromUtf8(t % 3 == 0 ? "M" : t % 3 == 1 ? "T" : "D")});
    }
    return f.rows(QStringLiteral("INSERT INTO C_PRICE (COMPANY, GUBUN, BRANDCD, SCHOOLCD, UNIFORMCD, YYYY, BASICDT, PRICE)"), 8, prices)
        && f.rows(QStringLiteral("INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, UNIFORMCD, OUTYYYY, O01, OUTBOUNDGB)"),
                  9, outbound);
}

const Chain* revenueChain(benchmark::State& state)
{
    // Being a function-local static, the holder is constructed on the first call and shared by all
    // benchmarks here. Callers must check the result for null before using it.
    static ChainOnce chain(generate);
    return chain.get(state);
}

// The three scopes of the revenue reports: a shop's month, all shops for three months, all history.
struct Scope {
    // An empty store stands for all shops, and the bare read turns it into the LIKE pattern %.
    // Both dates belong to the period.
    QString store;
    QDate start;
    QDate end;
};
Scope scopeOf(const Chain& c, int which)
{
    // The number is the benchmark's Arg. Two years back covers all sales, since they reach back at
    // most 364 days, and any number other than 0 or 1 falls into this widest scope.
    switch (which) {
    case 0: return {shopCode(3), c.today.addMonths(-1), c.today};
    case 1: return {QString(), c.today.addMonths(-3), c.today};
    default: return {QString(), c.today.addYears(-2), c.today};
    }
}

// One report of the screen, each behind a button of its own tab, over a scope: `read` runs it and
// returns the rows it gave (or -1 when it failed).
template <typename Read>
void revenueReport(benchmark::State& state, Read read)
{
    // Chain, filter and report object are set up before the loop, so the timing covers the
    // repeated calls of `read` and the small cost of the counter.
    const Chain* chain = revenueChain(state);
    if (!chain)
        return;
    ChainCompany company(kCompany);
    const Scope s = scopeOf(*chain, int(state.range(0)));
    Revenue::UnitFilter f;
    f.company = kCompany;
    f.store = s.store;
    // The years are passed as their last two digits: a chain year of 2024 gives "22" to "24", a
    // span of three years.
    f.yy1 = QString::number(chain->year - 2).right(2);
    f.yy2 = QString::number(chain->year).right(2);
    f.start = s.start;
    f.end = s.end;
    Revenue revenue;
    for (auto _ : state) {
        // Zero rows is a valid answer, so a report signals failure with a negative count.
        // SkipWithError does not leave the loop by itself, hence the return.
        const long rows = read(revenue, f);
        if (rows < 0) {
            state.SkipWithError("the report failed");
            return;
        }
        // Assigned rather than added, so the counter shows the rows of one call and not a total
        // over the rounds.
        state.counters["rows"] = double(rows);
    }
}

void BM_RevenueSlipList(benchmark::State& state)
{
    // The slip list has a filter type of its own, so company, shop and dates are copied across;
    // the year range is not used by this report.
    revenueReport(state, [](Revenue& revenue, const Revenue::UnitFilter& f) -> long {
        Revenue::SlipFilter slips;
        slips.company = f.company;
        slips.store = f.store;
        slips.start = f.start;
        slips.end = f.end;
        RecordSet rs;
        return revenue.slipList(slips, &rs).ok() ? rs.rowCount() : -1;
    });
}

// The split is a template parameter, so the lambda can use it without a capture and still fits the
// two-argument form `revenueReport` calls.
template <Revenue::DailySplit split>
void BM_RevenueDaily(benchmark::State& state)
{
    revenueReport(state, [](Revenue& revenue, const Revenue::UnitFilter& f) -> long {
        QList<Revenue::DailyRow> rows;
        return revenue.dailyRevenue(f, split, &rows).ok() ? rows.size() : -1;
    });
}
// Plain function names for the two instantiations, which the registration and pairing macros below
// refer to.
void BM_RevenueDailyByPurchase(benchmark::State& state) { BM_RevenueDaily<Revenue::DailySplit::ByPurchase>(state); }
void BM_RevenueDailyByLevel(benchmark::State& state) { BM_RevenueDaily<Revenue::DailySplit::ByLevel>(state); }

void BM_RevenueBySchool(benchmark::State& state)
{
    revenueReport(state, [](Revenue& revenue, const Revenue::UnitFilter& f) -> long {
        Revenue::SchoolTable table;
        return revenue.schoolRevenue(f, &table).ok() ? table.rows.size() : -1;
    });
}

void BM_RevenueByUnit(benchmark::State& state)
{
    revenueReport(state, [](Revenue& revenue, const Revenue::UnitFilter& f) -> long {
        QList<Revenue::UnitRow> rows;
        return revenue.unitRevenue(f, &rows).ok() ? rows.size() : -1;
    });
}

BENCH(BM_RevenueSlipList)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCH(BM_RevenueDailyByPurchase)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCH(BM_RevenueDailyByLevel)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCH(BM_RevenueBySchool)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);
BENCH(BM_RevenueByUnit)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

// The rows those reports take, bare: the period's completed heads with their lines, returns,
// payment lines and collections.
void BM_RevenueBareRows(benchmark::State& state)
{
    const Chain* chain = revenueChain(state);
    if (!chain)
        return;
    const Scope s = scopeOf(*chain, int(state.range(0)));
    // LIKE with % lets one statement serve both a single shop and all shops, so the three scopes
    // run the same SQL.
    const QString shop = s.store.isEmpty() ? QStringLiteral("%") : s.store;
    const QVariantList v{kCompany, shop, day(s.start), day(s.end)};
    // Stamps are compared as text against bare days, with the upper bound exclusive and one day
    // past the end. For a period ending 2024-05-01, the stamp 2405011200 sorts after 240501 and
    // before 240502, so the whole last day is included. An upper bound of 240501 would lose it.
    const QVariantList a{kCompany, shop, s.start.toString(QStringLiteral("yyMMdd")), s.end.addDays(1).toString(QStringLiteral("yyMMdd"))};
    for (auto _ : state) {
        // The join returns a row per slip line, so a sale with three lines counts as three in the
        // rows counter, with its head repeated each time.
        long n = benchScanRows(QStringLiteral("SELECT H.*, D.* FROM S_ORDERHEAD H JOIN S_ORDERDETAIL D ON D.COMPANY = H.COMPANY AND "
                                              "D.STORECD = H.STORECD AND D.ORDDT = H.ORDDT AND D.ORDSEQ = H.ORDSEQ "
                                              "WHERE H.COMPANY = ? AND H.STORECD LIKE ? AND H.HANDDT BETWEEN ? AND ?"),
                               v);
        // Returns are selected by their own date, so a return within the period counts even when
        // its sale came before it.
        n += benchScanRows(QStringLiteral("SELECT * FROM S_RETURN WHERE COMPANY = ? AND STORECD LIKE ? AND RETDT BETWEEN ? AND ?"), v);
        // A table name cannot be a bound value, so it is put into the text while the conditions
        // stay bound.
        for (const char* t : {"S_ADJUST", "S_CREDIT"})
            n += benchScanRows(QStringLiteral("SELECT * FROM %1 WHERE COMPANY = ? AND STORECD LIKE ? AND APPDTTM >= ? AND APPDTTM < ?")
                                   .arg(QLatin1String(t)),
                               a);
        state.counters["rows"] = double(n);
    }
}
BENCH(BM_RevenueBareRows)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

DailySummary::Filter summaryPeriod(const Chain& c)
{
    // The period starts on 1 November of the previous calendar year, so its length depends on the
    // date of the run: about two months in early January, about fourteen at the end of December.
    // Compare figures from runs made at similar dates.
    return {kCompany, QString(), QString(), QDate(c.today.year() - 1, 11, 1), c.today};
}

void BM_DailySummary(benchmark::State& state)
{
    const Chain* chain = revenueChain(state);
    if (!chain)
        return;
    ChainCompany company(kCompany);
    DailySummary sheet;
    const DailySummary::Filter f = summaryPeriod(*chain);
    for (auto _ : state) {
        long n = 0;
        // The braced list runs all five queries before the first count is taken, and requires them
        // to share one return type. A result that is missing adds -1000 instead of being
        // dereferenced.
        for (const auto& rs : {sheet.units(f), sheet.takings(f), sheet.receivables(f), sheet.cards(f, true), sheet.cards(f, false)})
            n += rs ? rs->rowCount() : -1000;
        state.counters["rows"] = double(n);
    }
}
BENCH(BM_DailySummary)->Unit(benchmark::kMillisecond);

void BM_DailySummaryBareRows(benchmark::State& state)
{
    const Chain* chain = revenueChain(state);
    if (!chain)
        return;
    const DailySummary::Filter f = summaryPeriod(*chain);
    // No shop condition here or in the reads below: the sheet's period is read for the whole
    // company. Unlike the revenue bare read, this one also takes the outbound rows.
    const QVariantList v{kCompany, day(f.start), day(f.end)};
    const QVariantList a{kCompany, f.start.toString(QStringLiteral("yyMMdd")), f.end.addDays(1).toString(QStringLiteral("yyMMdd"))};
    for (auto _ : state) {
        long n = benchScanRows(QStringLiteral("SELECT H.*, D.* FROM S_ORDERHEAD H JOIN S_ORDERDETAIL D ON D.COMPANY = H.COMPANY AND "
                                              "D.STORECD = H.STORECD AND D.ORDDT = H.ORDDT AND D.ORDSEQ = H.ORDSEQ "
                                              "WHERE H.COMPANY = ? AND H.HANDDT BETWEEN ? AND ?"),
                               v);
        n += benchScanRows(QStringLiteral("SELECT * FROM S_RETURN WHERE COMPANY = ? AND RETDT BETWEEN ? AND ?"), v);
        n += benchScanRows(QStringLiteral("SELECT * FROM T_OUTBOUND WHERE COMPANY = ? AND OUTBOUNDDT BETWEEN ? AND ?"), v);
        for (const char* t : {"S_ADJUST", "S_CREDIT"})
            n += benchScanRows(QStringLiteral("SELECT * FROM %1 WHERE COMPANY = ? AND APPDTTM >= ? AND APPDTTM < ?").arg(QLatin1String(t)), a);
        state.counters["rows"] = double(n);
    }
}
BENCH(BM_DailySummaryBareRows)->Unit(benchmark::kMillisecond);

// The open receivables list of the shop that holds the chain's receivables (every twentieth sale,
// all of shop 1): the refresh's settlement and the read of its open lines (the chain's collections
// are unfinished, so every receivable stays open round after round).
void BM_ReceivableList(benchmark::State& state)
{
    const Chain* chain = revenueChain(state);
    if (!chain)
        return;
    ChainCompany company(kCompany);
    // The context names the shop alone and the query below gets an empty filter, so none of the
    // arguments says which company is meant.
    StoreContext shop;
    shop.storeCd = shopCode(1);
    ReceivableList list(shop);
    for (auto _ : state) {
        const auto rows = list.sSelectQuery({});
        // A missing result is shown as -1, which sets it apart from a list that is empty.
        state.counters["rows"] = double(rows ? rows->size() : -1);
    }
}
BENCH(BM_ReceivableList)->Unit(benchmark::kMillisecond);

// The rows it takes, bare: the shop's unfinished receivable lines with their heads, and the shop's
// collections.
void BM_ReceivableListBareRows(benchmark::State& state)
{
    if (!revenueChain(state))
        return;
    const QVariantList v{kCompany, shopCode(1)};
    for (auto _ : state) {
        // COALESCE is needed because in SQL a NULL compared with 'Y' is not true, so a line whose
        // FINISHYN was never set would drop out of the open ones. The payment name must match the
        // text `generate` writes as tender.
        long n = benchScanRows(QStringLiteral("SELECT H.*, A.* FROM S_ORDERHEAD H JOIN S_ADJUST A ON A.COMPANY = H.COMPANY AND "
                                              "A.STORECD = H.STORECD AND A.ORDDT = H.ORDDT AND A.ORDSEQ = H.ORDSEQ "
                                              "WHERE A.COMPANY = ? AND A.STORECD = ? AND A.PAYNAME = '미수금' AND COALESCE(A.FINISHYN, '') <> 'Y'"),
                               v);
        n += benchScanRows(QStringLiteral("SELECT * FROM S_CREDIT WHERE COMPANY = ? AND STORECD = ?"), v);
        state.counters["rows"] = double(n);
    }
}
BENCH(BM_ReceivableListBareRows)->Unit(benchmark::kMillisecond);

// The day closing of one shop: "조회" of today with a year's "누계", the two card lists and the
// day's sheet (no day is stored as closed, so the sheet is computed).
void BM_DayClosing(benchmark::State& state)
{
    const Chain* chain = revenueChain(state);
    if (!chain)
        return;
    ChainCompany company(kCompany);
    StoreContext shop;
    shop.storeCd = shopCode(3);
    const DayClosing closing(shop);
    const QDate day = chain->today;
    for (auto _ : state) {
        // The first call covers the year up to and including today, the second today alone, so
        // today's payments are read in both.
        const auto toDate = closing.cardTakings(day.addYears(-1), day);
        const auto ofDay = closing.cardTakings(day, day);
        const auto sheet = closing.sheet(day);
        // The sheet counts as one row beside the entries of the two lists. If one of the three is
        // missing, the counter shows -1000.
        state.counters["rows"] = double(toDate && ofDay && sheet ? toDate->size() + ofDay->size() + 1 : -1000);
    }
}
BENCH(BM_DayClosing)->Unit(benchmark::kMillisecond);

// What the closing must take, bare: the shop's payment lines and collections of the year with
// their heads, the day's lines of the company, its transfers and the stored closing of the day.
void BM_DayClosingBareRows(benchmark::State& state)
{
    const Chain* chain = revenueChain(state);
    if (!chain)
        return;
    // This variable hides the helper `day()`, so the dates below are formatted with toString
    // directly.
    const QDate day = chain->today;
    const QString shop = shopCode(3);
    const QString from = day.addYears(-1).toString(QStringLiteral("yyMMdd"));
    const QString today = day.toString(QStringLiteral("yyMMdd"));
    const QString tomorrow = day.addDays(1).toString(QStringLiteral("yyMMdd"));
    for (auto _ : state) {
        long n = 0;
        for (const char* t : {"S_ADJUST", "S_CREDIT"}) {
            // The first read is one shop over a year, joined to the heads for POSGB. The second
            // takes today's rows of all shops in the company, without heads.
            n += benchScanRows(QStringLiteral("SELECT X.*, H.POSGB FROM %1 X JOIN S_ORDERHEAD H ON H.COMPANY = X.COMPANY AND H.STORECD = X.STORECD"
                                              " AND H.ORDDT = X.ORDDT AND H.ORDSEQ = X.ORDSEQ"
                                              " WHERE X.COMPANY = ? AND X.APPDTTM >= ? AND X.APPDTTM < ? AND X.STORECD = ?")
                                   .arg(QLatin1String(t)),
                               {kCompany, from, tomorrow, shop});
            n += benchScanRows(QStringLiteral("SELECT * FROM %1 WHERE COMPANY = ? AND APPDTTM >= ? AND APPDTTM < ?").arg(QLatin1String(t)),
                               {kCompany, today, tomorrow});
        }
        n += benchScanRows(QStringLiteral("SELECT * FROM T_OUTBOUND WHERE COMPANY = ? AND OUTBOUNDDT = ? AND STORECD = ?"),
                           {kCompany, day.toString(QStringLiteral("yyyyMMdd")), shop});
        // CLOSEDT is compared in ISO form, such as 2024-05-01, whereas OUTBOUNDDT just above takes
        // 20240501 and the stamps take 240501. Each column needs its own format.
        n += benchScanRows(QStringLiteral("SELECT * FROM T_STORE_CLOSE WHERE COMPANY = ? AND STORECD = ? AND CLOSEDT = ?"),
                           {kCompany, shop, day.toString(Qt::ISODate)});
        state.counters["rows"] = double(n);
    }
}
BENCH(BM_DayClosingBareRows)->Unit(benchmark::kMillisecond);

// Ten slips of shop 99 with rows in all eight tables, written afresh before each round.
bool tenSlips(int round)
{
    QSqlQuery q(db::mainDb());
    // A date far before the chain's year keeps these slips from sharing a key with the generated
    // sales.
    const QString ordDt = QStringLiteral("20000101");
    for (int n = 0; n < 10; ++n) {
        // Round 7 writes slips 71 to 80. The numbers repeat after 50 rounds, as round 50 writes 1
        // to 10 again, so the slips of earlier rounds must have been deleted by then.
        const QString seq = QString::number(round % 50 * 10 + n + 1);
        const QVariantList key{kCompany, QStringLiteral("99"), ordDt, seq};
        const QStringList statements = {
            QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, STATNM, BILLNO) VALUES (?, ?, ?, ?, 'X', 'Z')"),
            QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ) VALUES (?, ?, ?, ?, 1)"),
            QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ) VALUES (?, ?, ?, ?, 1)"),
            QStringLiteral("INSERT INTO S_CREDIT (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, CREDITSEQ) VALUES (?, ?, ?, ?, 1, 1)"),
            QStringLiteral("INSERT INTO S_RETURN (COMPANY, STORECD, ORDDT, ORDSEQ, RETDT, RETSEQ, DETAILSEQ) VALUES (?, ?, ?, ?, '20000102', ?, 1)"),
            QStringLiteral("INSERT INTO S_DELIVERY (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, DELIVERYSEQ) VALUES (?, ?, ?, ?, 1, 1)"),
            QStringLiteral("INSERT INTO S_REPAIR (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, REPAIRSEQ) VALUES (?, ?, ?, ?, 'P', 1)"),
            QStringLiteral("INSERT INTO S_REPAIRDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, RESEQ) VALUES (?, ?, ?, ?, 'P', 1)")};
        for (const QString& sql : statements) {
            q.prepare(sql);
            QVariantList values = key;
            // The S_RETURN statement has a fifth placeholder, for RETSEQ, which takes the slip
            // number as well. The other seven bind just the four key values.
            if (sql.contains(QLatin1String("S_RETURN")))
                values << seq;
            for (int i = 0; i < values.size(); ++i) q.bindValue(i, values[i]);
            if (!q.exec())
                return false;
        }
    }
    return true;
}

void BM_SlipDelete(benchmark::State& state)
{
    if (!revenueChain(state))
        return;
    SlipDeletion deletion;
    int round = 0;
    for (auto _ : state) {
        // Writing the slips and building the list stay outside the measured time.
        state.PauseTiming();
        const bool made = tenSlips(round);
        QList<SlipDeletion::Slip> slips;
        // Repeats the numbering and the bill number 'Z' used by `tenSlips`; the two places have to
        // change together, or the list names slips that were not written.
        for (int n = 0; n < 10; ++n)
            slips.append({QStringLiteral("99"), QStringLiteral("20000101"), QString::number(round % 50 * 10 + n + 1), QStringLiteral("Z")});
        ++round;
        state.ResumeTiming();
        // If the slips could not be written, the deletion is not attempted and the counter shows
        // 0. It holds the outcome of the latest round.
        state.counters["ok"] = made && deletion.deleteSlips(kCompany, slips).ok() ? 1 : 0;
    }
}
BENCH(BM_SlipDelete)->Unit(benchmark::kMillisecond);

// The same copies and deletes of ten slips in one bare transaction, without locks, checks or audit.
void BM_SlipDeleteBare(benchmark::State& state)
{
    if (!revenueChain(state))
        return;
    // Used just for its table list, so the bare variant touches the same tables, columns and
    // backups as the logic class.
    SlipDeletion deletion;
    // Starting at 25 makes the first slips 251 to 260; round 50 wraps to 1 as in `tenSlips`.
    int round = 25;
    for (auto _ : state) {
        state.PauseTiming();
        const bool made = tenSlips(round);
        const int first = round % 50 * 10 + 1;
        ++round;
        state.ResumeTiming();
        QSqlDatabase d = db::mainDb();
        QSqlQuery q(d);
        bool ok = made && d.transaction();
        for (int n = 0; n < 10 && ok; ++n) {
            const QVariantList key{kCompany, QStringLiteral("99"), QStringLiteral("20000101"), QString::number(first + n)};
            // For each slip, all tables are copied before the first is deleted from. In the
            // reverse order the SELECT would find nothing left to copy.
            for (const bool copy : {true, false})
                for (const auto& t : deletion.tables()) {
                    const QString cols = t.columns.join(QLatin1String(", "));
                    const QString where = QStringLiteral(" WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?");
                    // The column list appears in both the INSERT and the SELECT, so the copy does
                    // not depend on the backup table having its columns in the same order. The
                    // three-argument arg() fills the places in one pass.
                    q.prepare(copy ? QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3").arg(t.backup, cols, t.name) + where
                                   : QStringLiteral("DELETE FROM ") + t.name + where);
                    for (int i = 0; i < 4; ++i) q.bindValue(i, key[i]);
                    ok = ok && q.exec();
                }
        }
        ok = ok && d.commit();
        state.counters["ok"] = ok ? 1 : 0;
    }
}
BENCH(BM_SlipDeleteBare)->Unit(benchmark::kMillisecond);

// The closing table sets each measurement beside its bare read.
BENCH_BESIDE(BM_RevenueSlipList, BM_RevenueBareRows);
BENCH_BESIDE(BM_RevenueDailyByPurchase, BM_RevenueBareRows);
BENCH_BESIDE(BM_RevenueDailyByLevel, BM_RevenueBareRows);
BENCH_BESIDE(BM_RevenueBySchool, BM_RevenueBareRows);
BENCH_BESIDE(BM_RevenueByUnit, BM_RevenueBareRows);
BENCH_BESIDE(BM_DailySummary, BM_DailySummaryBareRows);
BENCH_BESIDE(BM_DayClosing, BM_DayClosingBareRows);
BENCH_BESIDE(BM_SlipDelete, BM_SlipDeleteBare);
BENCH_BESIDE(BM_ReceivableList, BM_ReceivableListBareRows);

}  // namespace
