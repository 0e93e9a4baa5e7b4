#include "benchenv.h"

#include "database.h"
#include "goodsreceipts.h"
#include "login.h"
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

constexpr int kShops = 20;
constexpr int kSchoolsPerShop = 15;
constexpr int kItems = 60;
constexpr int kWorn = 20;
constexpr int kYears = 3;
constexpr int kLinesPerShopYear = 4000;
constexpr int kDays = 200;
const QString kCompany = QStringLiteral("RC");
constexpr int kShop = 4;

QString shopCode(int s) { return QStringLiteral("%1").arg(s + 1, 2, 10, QLatin1Char('0')); }
QString schoolCode(int k) { return QStringLiteral("%1").arg(k + 1, 3, 10, QLatin1Char('0')); }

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
int wornItem(int k, int j) { return (k + j * 3) % kItems; }

bool run(const QString& sql, const QVariantList& values, QString* error)
{
    QSqlQuery q(db::mainDb());
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    if (q.exec())
        return true;
    *error = q.lastError().text();
    return false;
}

bool rows(const QString& head, int columns, const QList<QVariantList>& rows, QString* error)
{
    const QString one = QLatin1Char('(') + db::placeholders(columns) + QLatin1Char(')');
    for (int from = 0; from < rows.size(); from += 25) {
        const int n = int(qMin<qsizetype>(25, rows.size() - from));
        QVariantList values;
        for (int r = from; r < from + n; ++r)
            values += rows.at(r);
        if (!run(head + QStringLiteral(" VALUES ") + QStringList(n, one).join(QStringLiteral(", ")), values, error))
            return false;
    }
    return true;
}

QString slotList(const char* prefix)
{
    QStringList out;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        out << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(slot, 2, 10, QLatin1Char('0'));
    return out.join(QStringLiteral(", "));
}

bool generate(int currentYear, const QDate& today, QString* error)
{
    QList<QVariantList> r;
    for (const char* b : {"B1", "B2"})
        r.append({kCompany, QString::fromLatin1(b), QStringLiteral("BRAND") + QString::fromLatin1(b), QStringLiteral("Y")});
    if (!rows(QStringLiteral("INSERT INTO C_BRAND (COMPANY, BRANDCD, BRANDNAME, USEYN)"), 4, r, error))
        return false;
    r.clear();
    for (int s = 0; s < kShops; ++s)
        r.append({kCompany, shopCode(s), QStringLiteral("SHOP%1").arg(s), s % 2 ? QStringLiteral("B2") : QStringLiteral("B1"),
                  QString::number(currentYear), QStringLiteral("Y")});
    if (!rows(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STORENAME, BRANDCD, CURRYYYY, USEYN)"), 6, r, error))
        return false;
    r.clear();
    for (int k = 0; k < kShops * kSchoolsPerShop; ++k)
        r.append({kCompany, schoolCode(k), QStringLiteral("SCHOOL%1").arg(k), QString::number(k % 3 + 1), QStringLiteral("Y")});
    if (!rows(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL, USEYN)"), 5, r, error))
        return false;
    r.clear();
    for (int k = 0; k < kShops * kSchoolsPerShop; ++k)
        r.append({kCompany, shopCode(k / kSchoolsPerShop), schoolCode(k), QStringLiteral("Y")});
    if (!rows(QStringLiteral("INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD, USEYN)"), 4, r, error))
        return false;
    r.clear();
    for (int i = 0; i < kItems; ++i) {
        const ChainItem it = chainItem(i);
        r.append({kCompany, it.season, it.divide, it.seq, QStringLiteral(""), QStringLiteral("ITEM%1").arg(i), it.sizeTab,
                  it.subMain, QStringLiteral("01"), QStringLiteral("0"), QStringLiteral("Y")});
    }
    if (!rows(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNIFORMNAME, SIZETAB, "
                             "SUBMAIN, UNITYPE, MIXUNIFORM, USEYN)"),
              11, r, error))
        return false;
    r.clear();
    for (int k = 0; k < kShops * kSchoolsPerShop; ++k)
        for (int j = 0; j < kWorn; ++j) {
            const ChainItem it = chainItem(wornItem(k, j));
            r.append({kCompany, schoolCode(k), it.season, it.divide == QLatin1String("B") ? QStringLiteral("1") : QStringLiteral("2"),
                      it.divide, it.seq, QStringLiteral(""), QStringLiteral("Y"), j});
        }
    if (!rows(QStringLiteral("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, "
                             "USEYN, DISP_SEQ)"),
              9, r, error))
        return false;
    r.clear();
    for (const char* b : {"B1", "B2"})
        for (int y = 0; y < kYears; ++y)
            for (const char* scope : {"H", "L"})
                for (const char* tab : {"J", "P", "T", "X"}) {
                    QVariantList row{kCompany, QString::fromLatin1(b), QString::number(currentYear - y), QString::fromLatin1(scope),
                                     QString::fromLatin1(tab)};
                    for (int slot = 1; slot <= kSizeSlots; ++slot)
                        row << QStringLiteral("%1%2").arg(QLatin1String(tab)).arg(80 + slot * 5);
                    r << row;
                }
    if (!rows(QStringLiteral("INSERT INTO C_BRANDSIZE (COMPANY, BRANDCD, YYYY, TEENSCOPE, SIZETAB, %1)").arg(slotList("C")),
              5 + kSizeSlots, r, error))
        return false;

    const QString head = QStringLiteral("INSERT INTO T_ORDER (COMPANY, STORECD, ORDERDT, ORDERSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, ORDYYYY, "
                                        "SIZETAB, %1, FINISHGB, ORDERSTORE, REGDT, REGUSER, UPDDT, UPDUSER)")
                             .arg(slotList("O"));
    for (int s = 0; s < kShops; ++s) {
        r.clear();
        for (int y = 0; y < kYears; ++y)
            for (int n = 0; n < kLinesPerShopYear; ++n) {
                const int k = s * kSchoolsPerShop + n % kSchoolsPerShop;
                const ChainItem it = chainItem(wornItem(k, n / kSchoolsPerShop % kWorn));
                QVariantList row{kCompany, shopCode(s), today.addDays(-(n % kDays)).toString(QStringLiteral("yyyyMMdd")),
                                 y * (kLinesPerShopYear / kDays) + n / kDays + 1, schoolCode(k),
                                 it.divide == QLatin1String("B") ? QStringLiteral("1") : QStringLiteral("2"), it.code(),
                                 QString::number(currentYear - y), it.sizeTab};
                for (int slot = 0; slot < kSizeSlots; ++slot)
                    row << (slot < 8 ? (n + slot) % 4 + 1 : 0);
                row << (n % 7 == 0 ? QStringLiteral("E") : QStringLiteral("A")) << QStringLiteral("SUPPLIER")
                    << QStringLiteral("2000-01-01 00:00:00") << QStringLiteral("admin") << QStringLiteral("2000-01-01 00:00:00")
                    << QStringLiteral("admin");
                r << row;
            }
        if (!rows(head, 9 + kSizeSlots + 6, r, error))
            return false;
    }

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
    return run(receiptHead.arg(QStringLiteral("0"), firstHalf.join(QStringLiteral(", ")), QStringLiteral("ORDERDT"),
                               QStringLiteral("ORDERSTORE"), QStringLiteral("A"), QStringLiteral("ORDERSEQ"), against),
               {kCompany}, error)
        && run(receiptHead.arg(QStringLiteral("1"), rest.join(QStringLiteral(", ")), QStringLiteral("ORDERDT"),
                               QStringLiteral("ORDERSTORE"), QStringLiteral("A"), QStringLiteral("ORDERSEQ"), against),
               {kCompany}, error)
        && run(receiptHead.arg(QStringLiteral("2"), loose.join(QStringLiteral(", ")), QStringLiteral("ORDERDT"),
                               QStringLiteral("'OTHER'"), QStringLiteral("B"), QStringLiteral("0"), QString()),
               {kCompany}, error);
}

struct Chain {
    int year = 0;
    QDate today;
};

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
    static Chain chain;
    static bool ready = false;
    static bool tried = false;
    static QString error;
    if (!tried && benchOpenDatabase(&error)) {
        tried = true;
        gsUserId = QStringLiteral("admin");
        chain.today = QDate::fromString(gfRdoGetDbSysDate(), QStringLiteral("yyyyMMdd"));
        chain.year = chain.today.year();
        QSqlDatabase d = db::mainDb();
        ready = chain.today.isValid() && d.transaction() && generate(chain.year, chain.today, &error) && d.commit();
        if (!ready) {
            d.rollback();
        } else {
            QSqlQuery(d).exec(QStringLiteral("ANALYZE"));
            // Does the shop's condition reach the received quantities before they are summed?
            printPlan("order lines of one shop and year outer-joined to what they received",
                      QStringLiteral("SELECT OD.ORDERSEQ, V.I01 FROM T_ORDER OD "
                                     "LEFT JOIN VIW_T_INBOUND V ON V.COMPANY = OD.COMPANY AND V.STORECD = OD.STORECD "
                                     " AND V.SCHOOLCD = OD.SCHOOLCD AND V.SUDIVIDE = OD.SUDIVIDE AND V.INYYYY = OD.ORDYYYY "
                                     " AND V.UNIFORMCD = OD.UNIFORMCD AND V.ORDERDT = OD.ORDERDT "
                                     " AND V.OUTBOUNDSTORE = OD.ORDERSTORE AND V.ORDERSEQ = OD.ORDERSEQ "
                                     "WHERE OD.COMPANY = ? AND OD.STORECD = ? AND OD.ORDYYYY = ? AND OD.FINISHGB IN ('A', 'I')"),
                      {kCompany, shopCode(kShop), QString::number(chain.year)});
        }
    }
    if (!ready) {
        state.SkipWithError(error.isEmpty() ? "no chain" : error.toUtf8().constData());
        return nullptr;
    }
    return &chain;
}

class ChainCompany {
public:
    ChainCompany() : m_saved(gsCompany) { gsCompany = kCompany; }
    ~ChainCompany() { gsCompany = m_saved; }

private:
    QString m_saved;
};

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
    ChainCompany company;
    GoodsReceipts logic;
    ReceiptListFilter f = listFilter(*chain, kDays);
    for (auto _ : state) {
        QList<OutstandingLine> lines;
        logic.outstanding(f, &lines);
        state.counters["lines"] = double(lines.size());
    }
}
BENCHMARK(BM_OutstandingOfOneShopAndYear)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_BareOrderLinesAndReceiptsOfOneShopAndYear)->Unit(benchmark::kMillisecond);

void BM_ReceiptListOfOneShopYearThreeMonths(benchmark::State& state)
{
    const Chain* chain = ensureChain(state);
    if (!chain)
        return;
    ChainCompany company;
    GoodsReceipts logic;
    ReceiptListFilter f = listFilter(*chain, 91);
    for (auto _ : state) {
        QList<ReceiptStatusLine> lines;
        logic.receiptStatus(f, &lines);
        state.counters["lines"] = double(lines.size());
    }
}
BENCHMARK(BM_ReceiptListOfOneShopYearThreeMonths)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_BareReceiptsOfOneShopYearThreeMonths)->Unit(benchmark::kMillisecond);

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
    ChainCompany company;
    GoodsReceipts logic;
    const ReceiptEntryFilter f = entryFilter(*chain);
    for (auto _ : state) {
        ReceiptEntryGrid grid;
        logic.loadEntry(f, &grid);
        state.counters["lines"] = double(grid.lines.size());
    }
}
BENCHMARK(BM_OrderedEntryGridOfOneSchoolAndItem)->Unit(benchmark::kMillisecond);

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
BENCHMARK(BM_BareOrderLinesAndReceiptsOfOneSchoolAndItem)->Unit(benchmark::kMillisecond);

}  // namespace
