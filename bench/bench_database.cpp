// The audited execute against a bare prepared insert, and the whole-result select against a bare
// QSqlQuery loop, on the engine the environment names.
#include "benchenv.h"

#include "database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

namespace {

const QString kInsert = QStringLiteral(
    "INSERT INTO C_LOG (LOGID, COMPANY, USERID, PROGID, VERSION) VALUES (q_now(), ?, ?, ?, ?)");

bool ensureDb(benchmark::State& state)
{
    static bool ready = false;
    static QString error;
    if (!ready && !benchOpenDatabase(&error)) {
        state.SkipWithError(error.toUtf8().constData());
        return false;
    }
    ready = true;
    return true;
}

void BM_BareInsert(benchmark::State& state)
{
    if (!ensureDb(state)) return;
    QSqlQuery q(db::mainDb());
    q.prepare(kInsert);
    for (auto _ : state) {
        q.bindValue(0, QStringLiteral("01"));
        q.bindValue(1, QStringLiteral("admin"));
        q.bindValue(2, QStringLiteral("TORVA105"));
        q.bindValue(3, QStringLiteral("ver. 1.0.0"));
        if (!q.exec()) state.SkipWithError("insert failed");
    }
}
BENCH(BM_BareInsert)->Unit(benchmark::kMicrosecond);

void BM_AuditedExecute(benchmark::State& state)
{
    if (!ensureDb(state)) return;
    for (auto _ : state) {
        long n = 0;
        if (!gfbSqlExecuteDB(kInsert, {QStringLiteral("01"), QStringLiteral("admin"), QStringLiteral("TORVA105"), QStringLiteral("ver. 1.0.0")}, n))
            state.SkipWithError("execute failed");
    }
}
BENCH(BM_AuditedExecute)->Unit(benchmark::kMicrosecond);

// 10,000 rows by 20 columns.
void fillWideTable()
{
    static bool filled = false;
    if (filled) return;
    QSqlDatabase d = db::mainDb();
    QSqlQuery q(d);
    QStringList cols;
    for (int c = 0; c < 20; ++c) cols << QStringLiteral("C%1 VARCHAR(20)").arg(c);
    q.exec(QStringLiteral("CREATE TABLE BENCH_WIDE (%1)").arg(cols.join(QLatin1String(", "))));
    d.transaction();
    QSqlQuery ins(d);
    ins.prepare(QStringLiteral("INSERT INTO BENCH_WIDE VALUES (%1)").arg(db::placeholders(20)));
    for (int r = 0; r < 10000; ++r) {
        for (int c = 0; c < 20; ++c) ins.bindValue(c, QStringLiteral("v%1_%2").arg(r).arg(c));
        ins.exec();
    }
    d.commit();
    filled = true;
}

// One untimed pass before each select benchmark: the first 10,000-row result grows the heap,
// which a running program has long done, and which would otherwise land on whichever ran first.
long bareSelect() { return benchScanRows(QStringLiteral("SELECT * FROM BENCH_WIDE")); }

long selectDB()
{
    RecordSet rs;
    long n = 0;
    gfbSqlSelectDB(QStringLiteral("SELECT * FROM BENCH_WIDE"), rs, n);
    return n;
}

void BM_BareSelect10k(benchmark::State& state)
{
    if (!ensureDb(state)) return;
    fillWideTable();
    bareSelect();
    for (auto _ : state) {
        const long n = bareSelect();
        benchmark::DoNotOptimize(n);
        state.counters["rows"] = double(n);
    }
}
BENCH(BM_BareSelect10k)->Unit(benchmark::kMillisecond);

void BM_SelectDB10k(benchmark::State& state)
{
    if (!ensureDb(state)) return;
    fillWideTable();
    selectDB();
    for (auto _ : state) {
        const long n = selectDB();
        benchmark::DoNotOptimize(n);
        state.counters["rows"] = double(n);
    }
}
BENCH(BM_SelectDB10k)->Unit(benchmark::kMillisecond);

// The closing table sets each measurement beside its bare read.
BENCH_BESIDE(BM_AuditedExecute, BM_BareInsert);
BENCH_BESIDE(BM_SelectDB10k, BM_BareSelect10k);

}  // namespace
