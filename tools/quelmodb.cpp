// Creates or completes the main and audit databases of the configured engine:
//   quelmo-db create --company 01 --user admin [--name NAME] [--demo]
// Running it again changes nothing and loses nothing.
#include "database.h"
#include "processsetup.h"
#include "schemainstaller.h"
#include "settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

#include <cstdio>

namespace {

int fail(const QString& what)
{
    std::fprintf(stderr, "quelmo-db: %s\n", what.toUtf8().constData());
    return 1;
}

// PostgreSQL: the databases themselves are created through the server's maintenance database.
bool ensurePgDatabases(const db::ConnectionConfig& cfg, QString* error)
{
    bool ok = true;
    {
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("quelmodb_admin"));
        if (!cfg.host.isEmpty()) admin.setHostName(cfg.host);
        if (cfg.port > 0) admin.setPort(cfg.port);
        if (!cfg.user.isEmpty()) admin.setUserName(cfg.user);
        if (!cfg.password.isEmpty()) admin.setPassword(cfg.password);
        admin.setDatabaseName(QStringLiteral("postgres"));
        admin.setConnectOptions(QStringLiteral("connect_timeout=3"));
        if (!admin.open()) {
            *error = admin.lastError().text();
            ok = false;
        }
        for (const QString& name : {cfg.mainDb, cfg.auditDb}) {
            if (!ok) break;
            QSqlQuery q(admin);
            q.prepare(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = ?"));
            q.addBindValue(name);
            if (!q.exec()) { *error = q.lastError().text(); ok = false; break; }
            if (q.next()) continue;
            // A database name cannot be bound: it is taken only as a plain identifier.
            static const QRegularExpression ident(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
            if (!ident.match(name).hasMatch()) { *error = QStringLiteral("invalid database name: ") + name; ok = false; break; }
            if (!q.exec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' TEMPLATE template0").arg(name))) {
                *error = q.lastError().text();
                ok = false;
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("quelmodb_admin"));
    return ok;
}

}  // namespace

int main(int argc, char** argv)
{
    gsSetupProcess();
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Creates the Quelmo databases."));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("create"), QStringLiteral("create or complete both databases"));
    p.addOption({QStringLiteral("company"), QStringLiteral("company code"), QStringLiteral("code"), QStringLiteral("01")});
    p.addOption({QStringLiteral("user"), QStringLiteral("id of the first user (level S)"), QStringLiteral("id"), QStringLiteral("admin")});
    p.addOption({QStringLiteral("name"), QStringLiteral("name of the first user"), QStringLiteral("name"), QStringLiteral("관리자")});
    p.addOption({QStringLiteral("demo"), QStringLiteral("add a small demonstration company")});
    p.process(app);
    if (p.positionalArguments() != QStringList{QStringLiteral("create")})
        p.showHelp(2);

    const db::ConnectionConfig cfg = db::configFromSettings();
    db::configure(cfg);
    QString error;
    if (cfg.driver == QLatin1String("QPSQL")) {
        if (!ensurePgDatabases(cfg, &error))
            return fail(error);
    } else {
        QDir().mkpath(QFileInfo(cfg.mainDb).absolutePath());
        QDir().mkpath(QFileInfo(cfg.auditDb).absolutePath());
    }
    if (!gfbConnectDB())
        return fail(QStringLiteral("cannot open the main database: ") + db::lastError().text());
    if (!gfbConnectUpdateDB())
        return fail(QStringLiteral("cannot open the audit database: ") + db::lastError().text());
    if (!schema::installMain(db::mainDb(), &error))
        return fail(error);
    if (!schema::installAudit(QSqlDatabase::database(QString::fromLatin1(db::kAuditConnection), false), &error))
        return fail(error);
    const QString company = p.value(QStringLiteral("company")).trimmed();
    if (!schema::initCompany(db::mainDb(), company, p.value(QStringLiteral("user")).trimmed(),
                             p.value(QStringLiteral("name")).trimmed(), &error))
        return fail(error);
    if (p.isSet(QStringLiteral("demo")) && !schema::installDemo(db::mainDb(), company, &error))
        return fail(error);
    db::closeAll();
    std::printf("databases ready (%s)\n", cfg.driver.toUtf8().constData());
    return 0;
}
