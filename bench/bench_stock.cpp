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

constexpr int kShops = 20;
constexpr int kSchoolsPerShop = 15;
constexpr int kItems = 60;
constexpr int kWorn = 20;
constexpr int kYears = 3;
constexpr int kLinesPerShopYear = 4000;
constexpr int kDays = 200;
const QString kCompany = QStringLiteral("CH");

QString shopCode(int s) { return QStringLiteral("%1").arg(s + 1, 2, 10, QLatin1Char('0')); }
QString schoolCode(int k) { return QStringLiteral("%1").arg(k + 1, 3, 10, QLatin1Char('0')); }

// Item i: season N for the first 30, S after; boys' and girls' alternate; 15 sequences each.
struct ChainItem {
    QString season, divide, seq, sizeTab, subMain;
    QString code() const { return season + divide + seq; }
};
ChainItem chainItem(int i)
{
    static const char* tabs[4] = {"J", "P", "T", "X"};
    return {i < 30 ? QStringLiteral("N") : QStringLiteral("S"), i % 2 ? QStringLiteral("G") : QStringLiteral("B"),
            QStringLiteral("%1").arg(i % 30 / 2 + 1, 2, 10, QLatin1Char('0')), QString::fromLatin1(tabs[i % 4]),
            QString::number(i / 2 % 3 + 1)};
}
// The items school k wears.
int wornItem(int k, int j) { return (k + j * 3) % kItems; }

class Filler {
public:
    explicit Filler(QString* error) : m_error(error) {}
    bool run(const QString& sql, const QVariantList& values = {})
    {
        QSqlQuery q(db::mainDb());
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        if (q.exec())
            return true;
        *m_error = q.lastError().text();
        return false;
    }
    // Rows in statements of at most `perStatement` rows. Few: the SQLite driver names every
    // placeholder, and the engine looks each name up among all of them.
    bool rows(const QString& head, int columns, const QList<QVariantList>& rows, int perStatement = 25)
    {
        const QString one = QLatin1Char('(') + db::placeholders(columns) + QLatin1Char(')');
        for (int from = 0; from < rows.size(); from += perStatement) {
            const int n = int(qMin<qsizetype>(perStatement, rows.size() - from));
            QStringList marks(n, one);
            QVariantList values;
            for (int r = from; r < from + n; ++r)
                values += rows.at(r);
            if (!run(head + QStringLiteral(" VALUES ") + marks.join(QStringLiteral(", ")), values))
                return false;
        }
        return true;
    }

private:
    QString* m_error;
};

bool generateChain(int currentYear, const QDate& today, QString* error)
{
    Filler f(error);
    QSqlDatabase d = db::mainDb();
    if (!d.transaction()) {
        *error = d.lastError().text();
        return false;
    }
    QList<QVariantList> rows;
    for (const char* b : {"B1", "B2"})
        rows.append({kCompany, QString::fromLatin1(b), QStringLiteral("BRAND") + QString::fromLatin1(b), QStringLiteral("Y")});
    if (!f.rows(QStringLiteral("INSERT INTO C_BRAND (COMPANY, BRANDCD, BRANDNAME, USEYN)"), 4, rows))
        return false;
    rows.clear();
    for (int s = 0; s < kShops; ++s)
        rows.append({kCompany, shopCode(s), QStringLiteral("SHOP%1").arg(s), s % 2 ? QStringLiteral("B2") : QStringLiteral("B1"),
                     QString::number(currentYear), QStringLiteral("Y")});
    if (!f.rows(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STORENAME, BRANDCD, CURRYYYY, USEYN)"), 6, rows))
        return false;
    rows.clear();
    for (int k = 0; k < kShops * kSchoolsPerShop; ++k)
        rows.append({kCompany, schoolCode(k), QStringLiteral("SCHOOL%1").arg(k), QString::number(k % 3 + 1), QStringLiteral("Y")});
    if (!f.rows(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL, USEYN)"), 5, rows))
        return false;
    rows.clear();
    for (int k = 0; k < kShops * kSchoolsPerShop; ++k)
        rows.append({kCompany, shopCode(k / kSchoolsPerShop), schoolCode(k), QStringLiteral("Y")});
    if (!f.rows(QStringLiteral("INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD, USEYN)"), 4, rows))
        return false;
    rows.clear();
    for (int i = 0; i < kItems; ++i) {
        const ChainItem it = chainItem(i);
        rows.append({kCompany, it.season, it.divide, it.seq, QStringLiteral(""), QStringLiteral("ITEM%1").arg(i), it.sizeTab, it.subMain,
                     QStringLiteral("01"), QStringLiteral("0"), QStringLiteral("Y")});
    }
    if (!f.rows(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNIFORMNAME, SIZETAB, "
                               "SUBMAIN, UNITYPE, MIXUNIFORM, USEYN)"),
                11, rows))
        return false;
    rows.clear();
    for (int k = 0; k < kShops * kSchoolsPerShop; ++k)
        for (int j = 0; j < kWorn; ++j) {
            const ChainItem it = chainItem(wornItem(k, j));
            rows.append({kCompany, schoolCode(k), it.season, it.divide == QLatin1String("B") ? QStringLiteral("1") : QStringLiteral("2"),
                         it.divide, it.seq, QStringLiteral(""), QStringLiteral("Y"), j});
        }
    if (!f.rows(QStringLiteral("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, "
                               "USEYN, DISP_SEQ)"),
                9, rows))
        return false;
    rows.clear();
    for (const char* b : {"B1", "B2"})
        for (int y = 0; y < kYears; ++y)
            for (const char* scope : {"H", "L"})
                for (const char* tab : {"J", "P", "T", "X"}) {
                    QVariantList r{kCompany, QString::fromLatin1(b), QString::number(currentYear - y), QString::fromLatin1(scope),
                                   QString::fromLatin1(tab)};
                    for (int slot = 1; slot <= kSizeSlots; ++slot)
                        r << QStringLiteral("%1%2").arg(QLatin1String(tab)).arg(80 + slot * 5);
                    rows << r;
                }
    QStringList labels;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        labels << QStringLiteral("C%1").arg(slot, 2, 10, QLatin1Char('0'));
    if (!f.rows(QStringLiteral("INSERT INTO C_BRANDSIZE (COMPANY, BRANDCD, YYYY, TEENSCOPE, SIZETAB, %1)").arg(labels.join(QStringLiteral(", "))),
                5 + kSizeSlots, rows))
        return false;

    // Order lines: each shop and model year spreads its 4,000 lines over the last 200 days, 20 a
    // day, to the shop's schools and the items they wear.
    QStringList quantities;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        quantities << QStringLiteral("O%1").arg(slot, 2, 10, QLatin1Char('0'));
    const QString head = QStringLiteral("INSERT INTO T_ORDER (COMPANY, STORECD, ORDERDT, ORDERSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, ORDYYYY, "
                                        "SIZETAB, %1, FINISHGB, ORDERSTORE, REGDT, REGUSER, UPDDT, UPDUSER)")
                             .arg(quantities.join(QStringLiteral(", ")));
    for (int s = 0; s < kShops; ++s) {
        rows.clear();
        for (int y = 0; y < kYears; ++y)
            for (int n = 0; n < kLinesPerShopYear; ++n) {
                const int k = s * kSchoolsPerShop + n % kSchoolsPerShop;
                const ChainItem it = chainItem(wornItem(k, n / kSchoolsPerShop % kWorn));
                QVariantList r{kCompany, shopCode(s), today.addDays(-(n % kDays)).toString(QStringLiteral("yyyyMMdd")),
                               y * (kLinesPerShopYear / kDays) + n / kDays + 1, schoolCode(k),
                               it.divide == QLatin1String("B") ? QStringLiteral("1") : QStringLiteral("2"), it.code(),
                               QString::number(currentYear - y), it.sizeTab};
                for (int slot = 0; slot < kSizeSlots; ++slot)
                    r << (slot < 8 ? (n + slot) % 4 : 0);
                r << QStringLiteral("A") << QStringLiteral("SUPPLIER") << QStringLiteral("2000-01-01 00:00:00") << QStringLiteral("admin")
                  << QStringLiteral("2000-01-01 00:00:00") << QStringLiteral("admin");
                rows << r;
            }
        if (!f.rows(head, 9 + kSizeSlots + 6, rows))
            return false;
    }
    if (!d.commit()) {
        *error = d.lastError().text();
        return false;
    }
    QSqlQuery(d).exec(QStringLiteral("ANALYZE"));
    return true;
}

struct Chain {
    int year = 0;
    QDate today;
};

const Chain* ensureChain(benchmark::State& state)
{
    static Chain chain;
    static bool ready = false;
    static bool tried = false;
    static QString error;
    if (!tried && benchOpenDatabase(&error)) {
        tried = true;
        gsUserId = QStringLiteral("admin");
        chain.today = QDate::fromString(gfRdoGetDbSysDate(), QStringLiteral("yyyyMMdd"));
        chain.year = chain.today.year();
        ready = chain.today.isValid() && generateChain(chain.year, chain.today, &error);
        if (!ready)
            db::mainDb().rollback();
    }
    if (!ready) {
        state.SkipWithError(error.isEmpty() ? "no chain" : error.toUtf8().constData());
        return nullptr;
    }
    return &chain;
}

// The chain's company for the measurement, the login's own again after it.
class ChainCompany {
public:
    ChainCompany() : m_saved(gsCompany) { gsCompany = kCompany; }
    ~ChainCompany() { gsCompany = m_saved; }

private:
    QString m_saved;
};

void BM_OrderEntryGridOfOneSchool(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    ChainCompany company;
    PurchaseOrders logic;
    EntryFilter f;
    f.storeCd = shopCode(4);
    f.schoolCd = schoolCode(4 * kSchoolsPerShop + 2);
    f.year = QString::number(chain->year);
    for (auto _ : state) {
        const auto items = logic.entryItems(f);
        state.counters["items"] = double(items ? items->size() : -1);
    }
}
BENCHMARK(BM_OrderEntryGridOfOneSchool)->Unit(benchmark::kMillisecond);

void BM_BareItemsOfOneSchool(benchmark::State& state)
{
    if (!ensureChain(state))
        return;
    for (auto _ : state)
        state.counters["rows"] = double(benchScanRows(QStringLiteral("SELECT * FROM C_SCHOOLUNIFORM WHERE COMPANY = ? AND SCHOOLCD = ?"),
                                                 {kCompany, schoolCode(4 * kSchoolsPerShop + 2)}));
}
BENCHMARK(BM_BareItemsOfOneSchool)->Unit(benchmark::kMillisecond);

void BM_OrderStatusOfOneShop90Days(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    ChainCompany company;
    PurchaseOrders logic;
    StatusFilter f;
    f.storeCd = shopCode(4);
    f.year = QString::number(chain->year);
    f.dateFrom = chain->today.addDays(-90).toString(QStringLiteral("yyyyMMdd"));
    f.dateTo = chain->today.toString(QStringLiteral("yyyyMMdd"));
    for (auto _ : state) {
        const auto lines = logic.status(f);
        state.counters["lines"] = double(lines ? lines->size() : -1);
    }
}
BENCHMARK(BM_OrderStatusOfOneShop90Days)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_BareOrderLinesOfOneShop90Days)->Unit(benchmark::kMillisecond);

void BM_OrderPickerFill(benchmark::State& state)
{
    if (!ensureChain(state))
        return;
    ChainCompany company;
    PurchaseOrders logic;
    for (auto _ : state) {
        const auto items = logic.pickerItems(shopCode(4), Season::Winter, Gender::All);
        state.counters["items"] = double(items ? items->size() : -1);
    }
}
BENCHMARK(BM_OrderPickerFill)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_BareItemsOfOneShopsSchools)->Unit(benchmark::kMillisecond);

}  // namespace
