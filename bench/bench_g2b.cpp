// The purchase status report's two reads, the school search and one school's student list, over
// 300 contract schools, 60,000 roster entries and a year of 20 shops' sales, against a plain read
// of that year's order heads. Either read should take at most three times the plain one.
#include "benchenv.h"

#include "database.h"
#include "g2bstatus.h"
#include "login.h"

#include <QDate>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

// Seeds one company with contracts, roster entries, order heads and a detail line per head, then
// times three reads of it. Each measurement first calls ensureData, which opens the database,
// fills it once in a single transaction and points gsCompany at this company. BatchInsert gathers
// rows into multi-row statements, and fill asks for its success only after an explicit flush. The
// constants below double as expected row counts, so a read that returns too few rows reports an
// error.
constexpr int kSchools = 300;
constexpr int kEntriesPerSchool = 200;  // 60,000 entries
constexpr int kShops = 20;
constexpr int kSales = kSchools * kEntriesPerSchool;  // 60,000 heads in 2025
const QString kYear = QStringLiteral("2025");
const QString kCompany = QStringLiteral("GB");  // a company of its own, beside the other benchmarks'

// Rows inserted many to a statement, so that filling takes seconds on either engine.
class BatchInsert {
public:
    BatchInsert(const QString& head, int columns) : m_head(head), m_columns(columns) {}
    // A failure in this last flush can no longer be asked for, so fill flushes before it reads
    // ok().
    ~BatchInsert() { flush(); }
    bool ok() const { return m_ok; }
    void add(const QVariantList& row)
    {
        m_values << row;
        if (++m_rows == 200)
            flush();
    }
    void flush()
    {
        // With no rows the statement would end at VALUES; the destructor after an explicit flush
        // relies on this return.
        if (m_rows == 0)
            return;
        QStringList tuples;
        // Values are bound in the order add received them, so each row must hold exactly m_columns
        // values in the head's column order.
        const QString tuple = QLatin1Char('(') + db::placeholders(m_columns) + QLatin1Char(')');
        for (int i = 0; i < m_rows; ++i)
            tuples << tuple;
        QSqlQuery q(db::mainDb());
        q.prepare(m_head + QStringLiteral(" VALUES ") + tuples.join(QStringLiteral(", ")));
        for (const QVariant& v : m_values)
            q.addBindValue(v);
        // exec stands first so that a batch runs even after an earlier one failed; once false,
        // m_ok stays false.
        m_ok = q.exec() && m_ok;
        m_values.clear();
        m_rows = 0;
    }

private:
    QString m_head;
    int m_columns;
    QVariantList m_values;
    int m_rows = 0;
    bool m_ok = true;
};

QString school(int s) { return QStringLiteral("%1").arg(s, 3, 10, QLatin1Char('0')); }

// A failed batch undoes the whole transaction, so a later attempt by ensureData does not meet
// half-filled tables.
bool fill()
{
    QSqlDatabase d = db::mainDb();
    if (!d.transaction())
        return false;
    bool ok = true;
    {
        BatchInsert stores(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, BRANDCD, STOREFULLNAME)"), 4);
        for (int i = 1; i <= kShops; ++i)
            stores.add({kCompany, QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')), QStringLiteral("B1"),
                        QStringLiteral("매장%1").arg(i)});
        BatchInsert schools(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLFULLNAME, USEYN)"), 5);
        BatchInsert contracts(QStringLiteral("INSERT INTO C_G2B (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, STARTDT, ENDDT)"), 7);
        for (int s = 1; s <= kSchools; ++s) {
            schools.add({kCompany, school(s), QStringLiteral("학교%1").arg(s), QStringLiteral("학교%1 전체").arg(s),
                         QStringLiteral("Y")});
            contracts.add({kCompany, kYear, QStringLiteral("N"), QStringLiteral("B1"), school(s),
                           QStringLiteral("2025-03-01"), QStringLiteral("2025-12-31")});
        }
        // Every odd entry bought with the school's payment; every tenth sale is an unlisted buyer,
        // the rest of the even ones are ordinary sales.
        BatchInsert roster(QStringLiteral("INSERT INTO C_G2B_STUDENT (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, G2BSEQ, "
                                          "SCHBAN, SCHBUN, STUDNAME, STUDDIV, G2BSTATE, G2BAMT, BILLNO)"),
                           13);
        BatchInsert heads(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, YYYY, "
                                         "BILLNO, STATNM, G2BAMT, HANDDT, CUSTNAME, CUSTTEL)"),
                          12);
        BatchInsert lines(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ)"), 5);
        const QDate first(2025, 1, 1);
        for (int n = 0; n < kSales; ++n) {
            // Schools come in blocks of 200: n = 200 is entry 1 of school 2, n = 59,999 is entry
            // 200 of school 300.
            const int s = n / kEntriesPerSchool + 1;
            const int i = n % kEntriesPerSchool + 1;
            // Shop, day and sequence together are unique to a sale: n = 7,299 is shop 20 on
            // 20251231 with 001, and n = 7,300 is shop 01 on 20250101 with 002.
            const QString store = QStringLiteral("%1").arg(n % kShops + 1, 2, 10, QLatin1Char('0'));
            const QString day = first.addDays((n / kShops) % 365).toString(QStringLiteral("yyyyMMdd"));
            const QString seq = QStringLiteral("%1").arg(n / (kShops * 365) + 1, 3, 10, QLatin1Char('0'));
            const QString bill = QStringLiteral("B%1").arg(n, 6, 10, QLatin1Char('0'));
            // Per school this gives 100 listed sales, 20 paid ones whose bill is on no roster
            // entry (i = 10, 20 and so on) and 80 with amount 0.
            const bool listed = i % 2 == 1;
            const bool paid = listed || i % 10 == 0;
            roster.add({kCompany, kYear, QStringLiteral("N"), QStringLiteral("B1"), school(s), i,
                        QString::number(i / 30 + 1), QString::number(i % 30 + 1), QStringLiteral("학생%1").arg(i),
                        QString::number(i % 2 + 1), listed ? QStringLiteral("1") : QStringLiteral("2"), 50000,
                        listed ? bill : QString()});
            heads.add({kCompany, store, day, seq, school(s), kYear, bill, QStringLiteral("완료"),
                       paid ? 50000 : 0, day, QStringLiteral("고객%1").arg(n), QStringLiteral("010-%1").arg(n, 8, 10, QLatin1Char('0'))});
            lines.add({kCompany, store, day, seq, 1});
        }
        // Partial batches must go out before ok() is read: the 20 shops never fill a batch, and
        // 300 schools leave 100 over.
        stores.flush();
        schools.flush();
        contracts.flush();
        roster.flush();
        heads.flush();
        lines.flush();
        ok = stores.ok() && schools.ok() && contracts.ok() && roster.ok() && heads.ok() && lines.ok();
    }
    if (!ok) {
        d.rollback();
        return false;
    }
    return d.commit();
}

// Google Benchmark may call a benchmark function several times to settle its iteration count, so
// the static flag keeps the rows from being inserted twice. It is set only after a complete fill.
bool ensureData(benchmark::State& state)
{
    static bool ready = false;
    static QString error;
    if (!ready) {
        if (!benchOpenCompany(kCompany, &error)) {
            state.SkipWithError(error.toUtf8().constData());
            return false;
        }
        if (!fill()) {
            state.SkipWithError("filling the sales failed");
            return false;
        }
        QSqlQuery(db::mainDb()).exec(QStringLiteral("ANALYZE"));
        ready = true;
    }
    // Set on each call, since another benchmark may have left its own company here and the
    // G2bStatus calls take no company argument.
    gsCompany = kCompany;
    return true;
}

// The yardstick: every order head of the year read whole.
void BM_G2bYearHeadsScan(benchmark::State& state)
{
    if (!ensureData(state))
        return;
    for (auto _ : state) {
        const auto rs = db::select(QStringLiteral("SELECT STORECD, ORDDT, ORDSEQ, SCHOOLCD, BILLNO, STATNM, CANCELDT, "
                                                  "G2BAMT, HANDDT FROM S_ORDERHEAD WHERE COMPANY = ? AND YYYY = ?"),
                                   {kCompany, kYear});
        if (!rs || rs->rowCount() != kSales)
            state.SkipWithError("scan failed");
    }
}
BENCH(BM_G2bYearHeadsScan)->Unit(benchmark::kMillisecond);

void BM_G2bSchoolSearch(benchmark::State& state)
{
    if (!ensureData(state))
        return;
    G2bStatus logic;
    for (auto _ : state) {
        const auto rows = logic.schools(kYear, QStringLiteral("N"));
        // Each school has one contract in season N, so exactly 300 rows must come back.
        if (!rows || rows->size() != kSchools)
            state.SkipWithError("search failed");
    }
}
BENCH(BM_G2bSchoolSearch)->Unit(benchmark::kMillisecond);

void BM_G2bStudentList(benchmark::State& state)
{
    if (!ensureData(state))
        return;
    G2bStatus logic;
    for (auto _ : state) {
        const auto lines = logic.students(kYear, QStringLiteral("N"), school(150), {}, {});
        // A minimum, not an exact count: besides its 200 roster entries the school has 20 paid
        // sales that no entry refers to.
        if (!lines || lines->size() < kEntriesPerSchool)
            state.SkipWithError("list failed");
    }
}
BENCH(BM_G2bStudentList)->Unit(benchmark::kMillisecond);

// The closing table sets each measurement beside its bare read.
BENCH_BESIDE(BM_G2bSchoolSearch, BM_G2bYearHeadsScan);
BENCH_BESIDE(BM_G2bStudentList, BM_G2bYearHeadsScan);

}  // namespace
