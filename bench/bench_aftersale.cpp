// The completed-sale lookup's lists over a shop with three years of sales (60,000 orders): the
// month's period list and the customer list over the whole history, filled into rows by the lookup
// against its own statement read bare, on the engine the environment names.
#include "benchenv.h"

#include "database.h"
#include "login.h"
#include "salelookup.h"
#include "storecontext.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace {

// The shop is filled once per process, in one transaction, and the four measurements then only
// read it. Each sets the shop's company for its own run, warms the database with one unmeasured
// read and reports the rows of its last read, so a lookup and its bare statement can be compared.
constexpr int kOrders = 60000;
// 60,000 orders at 55 a day run over 1,091 days, from 2024-01-01 to 2026-12-26; the last day holds
// 50. A change to either number moves that end, and monthFilter() needs November 2026 to stay
// inside it.
constexpr int kPerDay = 55;  // three years of trading days at this pace
const QString kCompany = QStringLiteral("AS");  // a company of its own, apart from the other benchmarks' rows
const QString kStore = QStringLiteral("77");

// Inserts rows many at a time: one statement per batch of rows, all in the caller's transaction.
class BatchInsert {
public:
    BatchInsert(QString head, int columns) : m_head(std::move(head)), m_columns(columns) {}
    // Values are kept flat, so a row must hold exactly m_columns values or every later one binds
    // to the wrong column. True may mean only that the row is queued: its failure shows in the
    // add() or flush() that sends the batch.
    bool add(const QVariantList& row)
    {
        m_values << row;
        return ++m_rows < kBatch || flush();
    }
    // Must be called once after the last add(), or a batch of fewer than 200 rows is never
    // written. With nothing queued it succeeds without a statement.
    bool flush()
    {
        if (m_rows == 0)
            return true;
        QStringList tuples;
        // A full batch of order heads binds 200 x 17 = 3,400 values in one statement; engines cap
        // that number, which bounds kBatch.
        for (int i = 0; i < m_rows; ++i) tuples << QLatin1Char('(') + db::placeholders(m_columns) + QLatin1Char(')');
        QSqlQuery q(db::mainDb());
        q.prepare(m_head + tuples.join(QStringLiteral(", ")));
        for (const QVariant& v : m_values) q.addBindValue(v);
        const bool ok = q.exec();
        if (!ok)
            error = q.lastError().text();
        // The queue is emptied after a failure too, so the batch is not retried; the caller has to
        // stop and roll back.
        m_values.clear();
        m_rows = 0;
        return ok;
    }
    QString error;

private:
    static constexpr int kBatch = 200;
    QString m_head;
    int m_columns;
    QVariantList m_values;
    int m_rows = 0;
};

bool fillShop(QString* error)
{
    QSqlDatabase d = db::mainDb();
    if (!d.transaction()) {
        *error = d.lastError().text();
        return false;
    }
    QSqlQuery schools(d);
    schools.prepare(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL) VALUES (?, ?, ?, ?)"
                                   " ON CONFLICT DO NOTHING"));
    // Codes 800 to 819, the same range the orders draw from with i % 20.
    for (int s = 0; s < 20; ++s) {
        schools.addBindValue(kCompany);
        schools.addBindValue(QStringLiteral("8%1").arg(s, 2, 10, QLatin1Char('0')));
        schools.addBindValue(QStringLiteral("벤치학교%1").arg(s));
        schools.addBindValue(QString::number(s % 3 + 1));
        if (!schools.exec()) {
            *error = schools.lastError().text();
            d.rollback();
            return false;
        }
    }
    BatchInsert heads(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, SCHDIV, CUSTNAME, CUSTTEL,"
                                     " BILLNO, G2BAMT, RECVAMT, CANCELG2BAMT, STATNM, POSGB, HANDDT, REGDT, REGTM) VALUES "),
                      17);
    BatchInsert pays(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPAMT, FINISHYN,"
                                    " APPDTTM, REGDT) VALUES "),
                     11);
    BatchInsert collections(QStringLiteral("INSERT INTO S_CREDIT (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, CREDITSEQ, PAYNAME, PAYAMT,"
                                           " APPAMT, FINISHYN, APPDTTM) VALUES "),
                            11);
    const QDate first(2024, 1, 1);
    bool ok = true;
    for (int i = 0; i < kOrders && ok; ++i) {
        const QDate day = first.addDays(i / kPerDay);
        const QString ordDt = day.toString(QStringLiteral("yyyyMMdd"));
        // Order i = 130 falls on day 130 / 55 = 2, 2024-01-03, with sequence 130 % 55 + 1 = 021.
        const QString seq = QStringLiteral("%1").arg(i % kPerDay + 1, 3, 10, QLatin1Char('0'));
        // yyMMddHHmmss, with hours 09 to 17: order 130 gets 240103131000.
        const QString stamp = day.toString(QStringLiteral("yyMMdd"))
            + QStringLiteral("%1%2").arg(9 + i % 9, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0')) + QStringLiteral("00");
        const qint64 g2b = i % 10 == 0 ? 100000 : 0;
        const qint64 recv = 150000 + (i % 7) * 10000;
        // Every twentieth order is also a tenth one, so a refunded order always has a G2B amount
        // to cancel.
        const bool refunded = i % 20 == 0;
        ok = heads.add({kCompany, kStore, ordDt, seq, QStringLiteral("8%1").arg(i % 20, 2, 10, QLatin1Char('0')),
                        i % 2 ? QStringLiteral("[ 남 ]") : QStringLiteral("[ 여 ]"), QStringLiteral("고객%1").arg(i % 5000),
                        QStringLiteral("010-%1-%2").arg(1000 + i % 9000).arg(i % 10000, 4, 10, QLatin1Char('0')),
                        ordDt.mid(2) + seq, g2b, recv, refunded ? -g2b : 0, QStringLiteral("완료"), QStringLiteral("POS"), ordDt,
                        ordDt, QStringLiteral("10:00")});
        const auto pay = [&](int paySeq, const QString& name, qint64 amt) {
            return pays.add({kCompany, kStore, ordDt, seq, paySeq, name, amt, amt, QStringLiteral("Y"), stamp,
                             day.toString(QStringLiteral("yyyy-MM-dd 10:00:00"))});
        };
        // Tested before i % 3, since every multiple of 15 is also one of 3. Order 30 books 170,000
        // as 미수금 and collects it in cash in S_CREDIT; order 3 splits 180,000 into 130,000 by card
        // and 50,000 in cash.
        if (i % 15 == 0) {
            ok = ok && pay(1, QStringLiteral("미수금"), recv)
                && collections.add({kCompany, kStore, ordDt, seq, 1, 1, QStringLiteral("현금"), recv, recv,
                                    QStringLiteral("Y"), stamp});
        } else if (i % 3 == 0) {
            ok = ok && pay(1, QStringLiteral("카드"), recv - 50000) && pay(2, QStringLiteral("현금"), 50000);
        } else {
            ok = ok && pay(1, QStringLiteral("카드"), recv);
        }
        // Sequence 3 stays clear of the one or two payments above. Order 20 pays 210,000 by card
        // and takes back the same amount.
        if (refunded)
            ok = ok && pay(3, QStringLiteral("카드취소"), -recv);
    }
    ok = ok && heads.flush() && pays.flush() && collections.flush();
    if (!ok) {
        *error = heads.error + pays.error + collections.error;
        d.rollback();
        return false;
    }
    if (!d.commit()) {
        *error = d.lastError().text();
        return false;
    }
    // Analysed as every other benchmark's rows are, so the lists are planned on what the shop holds.
    QSqlQuery(d).exec(QStringLiteral("ANALYZE"));
    return true;
}

bool ensureShop(benchmark::State& state)
{
    static QString error;
    // A static initialiser runs once, so a failed fill is not tried again: each later measurement
    // is skipped with the same text. `error` must be declared first, as this line writes to it.
    static const bool ready = benchOpenCompany(kCompany, &error) && fillShop(&error);
    if (!ready)
        state.SkipWithError(error.toUtf8().constData());
    return ready;
}

// The shop's context for the lookup; the company is given back when the measurement ends.
class ShopContext {
public:
    // The member keeps the old company before the body replaces the global, so the object must
    // outlive every read of the measurement.
    ShopContext() : m_company(gsCompany)
    {
        gsCompany = kCompany;
        store.storeCd = kStore;
    }
    ~ShopContext() { gsCompany = m_company; }

    StoreContext store;

private:
    QString m_company;
};

SaleListFilter monthFilter()
{
    SaleListFilter f;
    f.kind = SaleListKind::Period;
    f.from = QStringLiteral("20261101");
    f.to = QStringLiteral("20261130");
    return f;
}

void filled(benchmark::State& state, const SaleListFilter& f)
{
    if (!ensureShop(state))
        return;
    ShopContext shop;
    SaleLookup lookup{shop.store};
    qint64 rows = 0;
    lookup.list(f);  // once before measuring, so both sides read a warm database
    for (auto _ : state) {
        const auto list = lookup.list(f);
        if (!list) {
            state.SkipWithError("the list read failed");
            // SkipWithError does not leave the loop by itself.
            break;
        }
        rows = list->size();
        benchmark::DoNotOptimize(list->constData());
    }
    state.counters["rows"] = double(rows);
}

void bare(benchmark::State& state, const SaleListFilter& f)
{
    if (!ensureShop(state))
        return;
    ShopContext shop;
    QVariantList params;
    // The statement is built once outside the loop, so the timing covers only running and scanning
    // it.
    const QString sql = SaleLookup(shop.store).listStatement(f, &params);
    long rows = benchScanRows(sql, params);
    for (auto _ : state)
        rows = benchScanRows(sql, params);
    state.counters["rows"] = double(rows);
}

void BM_LookupMonthList(benchmark::State& state) { filled(state, monthFilter()); }
void BM_LookupMonthBare(benchmark::State& state) { bare(state, monthFilter()); }
// Both history measurements pass the same default filter; changing one alone would compare two
// different statements.
void BM_LookupHistoryList(benchmark::State& state) { filled(state, SaleListFilter{}); }
void BM_LookupHistoryBare(benchmark::State& state) { bare(state, SaleListFilter{}); }

BENCH(BM_LookupMonthList)->Unit(benchmark::kMillisecond);
BENCH(BM_LookupMonthBare)->Unit(benchmark::kMillisecond);
BENCH(BM_LookupHistoryList)->Unit(benchmark::kMillisecond);
BENCH(BM_LookupHistoryBare)->Unit(benchmark::kMillisecond);

// The closing table sets each measurement beside its bare read.
BENCH_BESIDE(BM_LookupMonthList, BM_LookupMonthBare);
BENCH_BESIDE(BM_LookupHistoryList, BM_LookupHistoryBare);

}  // namespace
