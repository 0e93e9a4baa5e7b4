// The price grids of one school and of one item through the logic class, each against a bare
// QSqlQuery loop over the same kind's C_PRICE rows of that school (of that item family), on the
// engine the environment names. 300 schools each wear 20 of 60 items for both genders; 5 brands;
// prices of both kinds for 6 model years with two dates each: 720,000 rows.
#include "benchenv.h"

#include "database.h"
#include "login.h"
#include "prices.h"
#include "unitprices.h"

#include <QDate>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

namespace {

constexpr int kSchools = 300;
constexpr int kItems = 60;
constexpr int kWorn = 20;
constexpr int kBrands = 5;
const QString kCompany = QStringLiteral("PR");  // a company of its own, beside the other benchmarks'

QString schoolCode(int s) { return QStringLiteral("%1").arg(s + 1, 3, 10, QLatin1Char('0')); }

bool fill(QString* error)
{
    QSqlDatabase d = db::mainDb();
    QSqlQuery q(d);
    const auto run = [&](QSqlQuery& query) {
        if (query.exec())
            return true;
        *error = query.lastError().text();
        return false;
    };
    // Rolled back unless committed, so a failure leaves no transaction open behind it.
    DbTransaction tx;
    if (!tx.ok()) {
        *error = d.lastError().text();
        return false;
    }
    q.prepare(QStringLiteral("INSERT INTO C_BRAND (COMPANY, BRANDCD, BRANDNAME, USEYN) VALUES (?, ?, ?, 'Y')"));
    for (int b = 1; b <= kBrands; ++b) {
        q.addBindValue(kCompany);
        q.addBindValue(QStringLiteral("%1").arg(b, 2, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("BRAND%1").arg(b));
        if (!run(q))
            return false;
    }
    q.prepare(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL, SCHOOLDIVIDE, USEYN) "
                             "VALUES (?, ?, ?, ?, '3', 'Y')"));
    for (int s = 0; s < kSchools; ++s) {
        q.addBindValue(kCompany);
        q.addBindValue(schoolCode(s));
        q.addBindValue(QStringLiteral("SCHOOL%1").arg(s));
        q.addBindValue(s % 2 ? QStringLiteral("2") : QStringLiteral("1"));
        if (!run(q))
            return false;
    }
    const QString divides[3] = {QStringLiteral("B"), QStringLiteral("G"), QStringLiteral("U")};
    q.prepare(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNIFORMNAME, "
                             "SUBMAIN, UNITYPE, MIXUNIFORM, USEYN, DISP_SEQ) VALUES (?, 'N', ?, ?, '', ?, '1', '01', '0', 'Y', ?)"));
    for (int i = 0; i < kItems; ++i) {
        q.addBindValue(kCompany);
        q.addBindValue(divides[i / 20]);
        q.addBindValue(QStringLiteral("%1").arg(i % 20 + 1, 2, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("ITEM%1").arg(i));
        q.addBindValue(i);
        if (!run(q))
            return false;
    }
    q.prepare(QStringLiteral("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ, "
                             "UNIFORMCOMSEQ, USEYN) VALUES (?, ?, 'N', ?, ?, ?, '', 'Y')"));
    for (int s = 0; s < kSchools; ++s)
        for (int k = 0; k < kWorn; ++k)
            for (const char* gender : {"1", "2"}) {
                const int i = (s + k * 3) % kItems;
                q.addBindValue(kCompany);
                q.addBindValue(schoolCode(s));
                q.addBindValue(QString::fromLatin1(gender));
                q.addBindValue(divides[i / 20]);
                q.addBindValue(QStringLiteral("%1").arg(i % 20 + 1, 2, 10, QLatin1Char('0')));
                if (!run(q))
                    return false;
            }
    // The prices in one statement: each worn item, brand, model year, date and kind.
    const QDate today = QDate::fromString(priceToday(), QStringLiteral("yyyy-MM-dd"));
    const int year = today.year();
    QStringList years;
    for (int y = 0; y < 6; ++y)
        years << QStringLiteral("SELECT '%1' AS YYYY").arg(year + 1 - y);
    q.prepare(QStringLiteral(
                  "INSERT INTO C_PRICE (COMPANY, GUBUN, BRANDCD, SCHOOLCD, UNIFORMCD, YYYY, BASICDT, PRICE) "
                  "SELECT B.COMPANY, K.GUBUN, B.BRANDCD, W.SCHOOLCD, W.UNIFORMCD, Y.YYYY, D.BASICDT, 10000 + LENGTH(W.SCHOOLCD) "
                  "  FROM (SELECT DISTINCT SCHOOLCD, SEASON || DIVIDE || UNIFORMSEQ AS UNIFORMCD FROM C_SCHOOLUNIFORM WHERE COMPANY = ?) W "
                  "  CROSS JOIN (SELECT COMPANY, BRANDCD FROM C_BRAND WHERE COMPANY = ?) B "
                  "  CROSS JOIN (%1) Y "
                  "  CROSS JOIN (SELECT ? AS BASICDT UNION ALL SELECT ?) D "
                  "  CROSS JOIN (SELECT 'B' AS GUBUN UNION ALL SELECT 'S') K")
                  .arg(years.join(QStringLiteral(" UNION ALL "))));
    q.addBindValue(kCompany);
    q.addBindValue(kCompany);
    q.addBindValue(today.addDays(-200).toString(QStringLiteral("yyyy-MM-dd")));
    q.addBindValue(today.addDays(-20).toString(QStringLiteral("yyyy-MM-dd")));
    if (!run(q))
        return false;
    if (!tx.commit()) {
        *error = d.lastError().text();
        return false;
    }
    QSqlQuery analyze(d);
    analyze.exec(QStringLiteral("ANALYZE"));
    return true;
}

bool ensurePrices(benchmark::State& state)
{
    static bool ready = false;
    static QString error;
    gsCompany = kCompany;
    gsUserId = QStringLiteral("admin");
    if (!ready && benchOpenCompany(kCompany, &error))
        ready = fill(&error);
    if (!ready)
        state.SkipWithError(error.toUtf8().constData());
    return ready;
}

const PriceFilters kAll{QString(), QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("**"), QStringLiteral("U"),
                        QStringLiteral("B")};
const QString kSchool = QStringLiteral("150");
const QString kItem = QStringLiteral("NB01");

// The same kind's rows of the price table, by the condition given.
long bareRows(const QString& where, const QVariantList& values)
{
    return benchScanRows(QStringLiteral("SELECT * FROM C_PRICE WHERE COMPANY = ? AND GUBUN = 'B' AND ") + where,
                         QVariantList{kCompany} + values);
}

void BM_PriceGridOfOneSchool(benchmark::State& state)
{
    if (!ensurePrices(state))
        return;
    UnitPrices logic(QStringLiteral("B"));
    const QStringList years = logic.modelYears().value_or(QStringList{});
    QString planned;
    for (auto _ : state) {
        const auto lines = logic.schoolGrid(kSchool, kAll, PriceView::Current, years, &planned);
        state.counters["lines"] = double(lines ? lines->size() : -1);
    }
}
BENCH(BM_PriceGridOfOneSchool)->Unit(benchmark::kMillisecond);

void BM_BarePricesOfOneSchool(benchmark::State& state)
{
    if (!ensurePrices(state))
        return;
    for (auto _ : state)
        state.counters["rows"] = double(bareRows(QStringLiteral("SCHOOLCD = ?"), {kSchool}));
}
BENCH(BM_BarePricesOfOneSchool)->Unit(benchmark::kMillisecond);

void BM_PriceGridOfOneItem(benchmark::State& state)
{
    if (!ensurePrices(state))
        return;
    UnitPrices logic(QStringLiteral("B"));
    const QStringList years = logic.modelYears().value_or(QStringList{});
    QString planned;
    for (auto _ : state) {
        const auto lines = logic.itemGrid(kItem, kAll, PriceView::Current, years, &planned);
        state.counters["lines"] = double(lines ? lines->size() : -1);
    }
}
BENCH(BM_PriceGridOfOneItem)->Unit(benchmark::kMillisecond);

void BM_BarePricesOfOneItem(benchmark::State& state)
{
    if (!ensurePrices(state))
        return;
    // The family's codes (the base item's four characters and its sub-items' six) lie between the
    // base code and the next one, so the item index serves the read on both engines.
    for (auto _ : state)
        state.counters["rows"] = double(bareRows(QStringLiteral("UNIFORMCD >= ? AND UNIFORMCD < ?"), {kItem, QStringLiteral("NB02")}));
}
BENCH(BM_BarePricesOfOneItem)->Unit(benchmark::kMillisecond);

// The closing table sets each measurement beside its bare read.
BENCH_BESIDE(BM_PriceGridOfOneSchool, BM_BarePricesOfOneSchool);
BENCH_BESIDE(BM_PriceGridOfOneItem, BM_BarePricesOfOneItem);

}  // namespace
