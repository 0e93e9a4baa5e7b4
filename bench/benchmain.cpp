#include "benchenv.h"

#include "database.h"
#include "messages.h"
#include "schemainstaller.h"

#include <QApplication>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {
QString pgOption(const QString& key)
{
    for (const QString& p : qEnvironmentVariable("QUELMO_TEST_PG").split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const int eq = p.indexOf(QLatin1Char('='));
        if (eq > 0 && p.left(eq).trimmed() == key) return p.mid(eq + 1).trimmed();
    }
    return {};
}
}  // namespace

bool benchOpenDatabase(QString* error)
{
    static QTemporaryDir dir;
    db::ConnectionConfig cfg;
    if (!qEnvironmentVariable("QUELMO_TEST_PG").isEmpty()) {
        cfg.driver = QStringLiteral("QPSQL");
        cfg.host = pgOption(QStringLiteral("host"));
        cfg.port = pgOption(QStringLiteral("port")).toInt();
        cfg.user = pgOption(QStringLiteral("user"));
        cfg.mainDb = QStringLiteral("qbench_main");
        cfg.auditDb = QStringLiteral("qbench_audit");
        {
            QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("qbench_admin"));
            admin.setHostName(cfg.host);
            admin.setPort(cfg.port);
            admin.setUserName(cfg.user);
            admin.setDatabaseName(QStringLiteral("postgres"));
            if (!admin.open()) { *error = QStringLiteral("no server"); return false; }
            for (const QString& n : {cfg.mainDb, cfg.auditDb}) {
                QSqlQuery q(admin);
                q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1").arg(n));
                q.exec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(n));
            }
        }
        QSqlDatabase::removeDatabase(QStringLiteral("qbench_admin"));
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
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    return 0;
}
