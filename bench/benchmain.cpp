#include "benchenv.h"

#include "database.h"
#include "messages.h"
#include "schemainstaller.h"
#include "testenv.h"

#include "processsetup.h"

#include <QApplication>
#include <QSqlQuery>
#include <QSqlRecord>
#include <benchmark/benchmark.h>

#include <cstdio>

bool benchOpenDatabase(QString* error)
{
    // One pair per process, shared by every benchmark that needs a database: opening it again
    // would drop the databases under the connections the earlier benchmarks hold.
    static QString failure;
    static const bool ready = [] {
        db::ConnectionConfig cfg;
        if (!testenv::freshDatabases(QStringLiteral("qbench"), &cfg, &failure))
            return false;
        db::configure(cfg);
        if (!gfbConnectDB() || !gfbConnectUpdateDB()) {
            failure = db::lastError().text();
            return false;
        }
        return schema::installMain(db::mainDb(), &failure)
            && schema::installAudit(QSqlDatabase::database(QString::fromLatin1(db::kAuditConnection), false), &failure)
            && schema::initCompany(db::mainDb(), QStringLiteral("01"), QStringLiteral("admin"), QStringLiteral("admin"), &failure);
    }();
    if (!ready)
        *error = failure;
    return ready;
}

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    gsSetupProcess();
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}

long benchScanRows(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db::mainDb());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant& v : values)
        q.addBindValue(v);
    q.exec();
    const int cols = q.record().count();
    long n = 0;
    while (q.next()) {
        for (int c = 0; c < cols; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    return n;
}
