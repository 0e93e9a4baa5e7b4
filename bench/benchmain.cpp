#include "benchenv.h"

#include "database.h"
#include "messages.h"
#include "schemainstaller.h"
#include "testenv.h"

#include "processsetup.h"

#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

bool benchOpenDatabase(QString* error)
{
    static QTemporaryDir dir;
    db::ConnectionConfig cfg;
    if (!qEnvironmentVariable("QUELMO_TEST_PG").isEmpty()) {
        cfg = testenv::pgConfig(QStringLiteral("qbench_main"), QStringLiteral("qbench_audit"));
        if (!testenv::recreatePgDatabases(cfg, error))
            return false;
    } else {
        cfg.mainDb = dir.filePath(QStringLiteral("main.db"));
        cfg.auditDb = dir.filePath(QStringLiteral("audit.db"));
        QFile::remove(cfg.mainDb);
        QFile::remove(cfg.auditDb);
    }
    db::configure(cfg);
    if (!gfbConnectDB() || !gfbConnectUpdateDB()) { *error = db::lastError().text(); return false; }
    return schema::installMain(db::mainDb(), error)
        && schema::installAudit(QSqlDatabase::database(QString::fromLatin1(db::kAuditConnection), false), error)
        && schema::initCompany(db::mainDb(), QStringLiteral("01"), QStringLiteral("admin"), QStringLiteral("admin"), error);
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
