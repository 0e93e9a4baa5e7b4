#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantList>

#include <functional>

namespace benchmark {
class State;
}

// The stock chain's shape, which every stock measurement builds under a company of its own so that
// the chains stand side by side in one database: 20 shops of two brands, 300 schools (15 per
// shop), 60 items with size tables, three model years up to the server's year.
namespace benchchain {

constexpr int kShops = 20;
constexpr int kSchoolsPerShop = 15;
constexpr int kSchools = kShops * kSchoolsPerShop;
constexpr int kItems = 60;
constexpr int kWorn = 20;  // items each school wears
constexpr int kYears = 3;

QString shopCode(int s);    // "01" ..
QString schoolCode(int k);  // "001" ..

// Item i: season N for the first 30, S after; boys' and girls' alternate; 15 sequences each.
struct ChainItem {
    QString season, divide, seq, sizeTab, subMain;
    QString code() const { return season + divide + seq; }
    QString genderKey() const { return divide == QLatin1String("B") ? QStringLiteral("1") : QStringLiteral("2"); }
};
ChainItem chainItem(int i);
// The j-th item school k wears.
int wornItem(int k, int j);

// "I01, I02, .., I24" for the prefix "I".
QString slotList(const char* prefix);

// Statements on the main connection; the first failure's text (with its statement) in *error.
class Filler {
public:
    explicit Filler(QString* error) : m_error(error) {}
    bool run(const QString& sql, const QVariantList& values = {});
    // Rows in statements of at most `perStatement` rows. Few: the SQLite driver names every
    // placeholder, and the engine looks each name up among all of them.
    bool rows(const QString& head, int columns, const QList<QVariantList>& rows, int perStatement = 25);

private:
    QString* m_error;
};

// The chain's masters: brands, shops, schools and the shops' schools, items, the items each
// school wears, the brands' size tables of the three model years.
bool generateMasters(Filler& f, const QString& company, int currentYear);

// Order lines: each shop and model year spreads its 4,000 lines over the last 200 days, 20 a day,
// to the shop's schools and the items they wear; line n's quantity of a slot and its state by the
// caller.
constexpr int kOrderLinesPerShopYear = 4000;
constexpr int kOrderDays = 200;
bool generateOrderLines(Filler& f, const QString& company, int currentYear, const QDate& today,
                        const std::function<int(int n, int slot)>& quantity, const std::function<QString(int n)>& finishGb);

struct Chain {
    int year = 0;  // the server's year
    QDate today;   // the server's date
};

// The database opened and the chain generated once per program, in one transaction, then
// analysed; `afterwards` runs once when it is ready (a plan to print). Null, with the measurement
// skipped, when it could not be made.
class ChainOnce {
public:
    using Generate = std::function<bool(Filler& f, const Chain& chain)>;
    explicit ChainOnce(Generate generate, std::function<void(const Chain&)> afterwards = {});
    const Chain* get(benchmark::State& state);

private:
    Generate m_generate;
    std::function<void(const Chain&)> m_afterwards;
    Chain m_chain;
    bool m_tried = false;
    bool m_ready = false;
    QString m_error;
};

// The stock figure's chain, under company "SF": the masters, then base stock and one receipt for
// every item a shop's school wears in each year (18,000 rows each), 700,000 completed sale heads
// (one in ten refunded) with 2.1 million lines, unit marks on a fifth of the lines (half of them
// pending), and 100,000 outbound rows of the three kinds over a year.
inline const QString kStockCompany = QStringLiteral("SF");
constexpr int kStockDays = 365;
const Chain* stockChain(benchmark::State& state);

// The chain's company and its user for a measurement, the login's own again after it.
class ChainCompany {
public:
    explicit ChainCompany(const QString& company);
    ~ChainCompany();

private:
    QString m_saved;
    QString m_savedUser;
};

}  // namespace benchchain
