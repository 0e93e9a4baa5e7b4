// The main and audit databases of the configured engine:
//   quelmo-db create [--company 01] [--user admin] [--name NAME] [--demo]
//   quelmo-db upgrade
// create makes missing databases, brings both to the program's schema version, adds the first
// company and user and fills section VERSION of the settings file; running it again changes
// nothing. --demo adds the demonstration company's masters and a few weeks of its business before
// today. upgrade only applies the missing migrations to databases that exist.
#include "database.h"
#include "demohistory.h"
#include "processsetup.h"
#include "schemainstaller.h"
#include "settings.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

namespace {

int fail(const QString& what)
{
    std::fprintf(stderr, "quelmo-db: %s\n", what.toUtf8().constData());
    return 1;
}

// PostgreSQL: the databases themselves are created through the server's maintenance database,
// with collation and character type "C" so that ordering and UPPER match SQLite's on any server.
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
            *error = QStringLiteral("PostgreSQL 서버에 접속할 수 없습니다: ") + admin.lastError().text();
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
            if (!ident.match(name).hasMatch()) { *error = QStringLiteral("데이터베이스 이름이 올바르지 않습니다: ") + name; ok = false; break; }
            if (!q.exec(QStringLiteral("CREATE DATABASE %1 ENCODING 'UTF8' LC_COLLATE 'C' LC_CTYPE 'C' TEMPLATE template0").arg(name))) {
                *error = q.lastError().text();
                ok = false;
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("quelmodb_admin"));
    return ok;
}

// Adds the keys of section VERSION that the settings file lacks, with the program's own values.
// The file is edited as text: every other line, comment and section stays exactly as it was.
bool writeVersionSection(const QString& path, QString* error)
{
    QByteArray text;
    if (QFile::exists(path)) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly)) {
            *error = QStringLiteral("설정 파일을 읽을 수 없습니다: ") + path;
            return false;
        }
        text = f.readAll();
    }
    const QByteArray nl = text.contains("\r\n") ? QByteArrayLiteral("\r\n") : QByteArrayLiteral("\n");
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    for (QByteArray& line : lines)
        if (line.endsWith('\r')) line.chop(1);

    qsizetype start = -1;  // the section's header line
    qsizetype end = lines.size();  // after its last non-blank line
    QStringList present;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray t = lines.at(i).trimmed();
        if (t.startsWith('[')) {
            if (start >= 0) break;
            if (t == "[VERSION]") start = end = i + 1;
            continue;
        }
        if (start < 0 || t.isEmpty())
            continue;
        end = i + 1;
        const qsizetype eq = t.indexOf('=');
        if (eq > 0)
            present << QString::fromUtf8(t.left(eq).trimmed());
    }
    QList<QByteArray> added;
    for (const QString& key : settings::kVersionKeys)
        if (!present.contains(key))
            added << (key + QLatin1Char('=') + settings::programVersionValue(key)).toUtf8();
    if (added.isEmpty())
        return true;
    if (start < 0) {
        if (!lines.isEmpty() && !lines.last().trimmed().isEmpty())
            lines << QByteArray();
        lines << QByteArrayLiteral("[VERSION]");
        lines << added;
    } else {
        for (qsizetype i = 0; i < added.size(); ++i)
            lines.insert(end + i, added.at(i));
    }

    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("설정 파일을 쓸 수 없습니다: ") + path;
        return false;
    }
    for (const QByteArray& line : lines)
        out.write(line + nl);
    if (!out.commit()) {
        *error = QStringLiteral("설정 파일을 쓸 수 없습니다: ") + path;
        return false;
    }
    return true;
}

// A connection failure once: the missing-file report carries the same text in both parts.
QString connectionError()
{
    const QSqlError e = db::lastError();
    if (e.databaseText().isEmpty() || e.databaseText() == e.driverText())
        return e.driverText();
    return e.text();
}

bool upgradeBoth(QString* error)
{
    QSqlDatabase main = db::mainDb();
    if (!main.isValid()) {
        *error = QStringLiteral("주 데이터베이스를 열 수 없습니다: ") + connectionError();
        return false;
    }
    QSqlDatabase audit = db::auditDb();
    if (!audit.isValid()) {
        *error = QStringLiteral("감사 데이터베이스를 열 수 없습니다: ") + connectionError();
        return false;
    }
    const int before = schema::schemaVersion(main, error);
    if (before < 0)
        return false;
    if (!schema::installMain(main, error) || !schema::installAudit(audit, error))
        return false;
    // A new version may bring indexes and views whose plans need the tables' statistics.
    if (!schema::refreshStatistics(main, error) || !schema::refreshStatistics(audit, error))
        return false;
    if (before != schema::kSchemaVersion)
        std::printf("스키마 버전 %d -> %d\n", before, schema::kSchemaVersion);
    return true;
}

}  // namespace

int main(int argc, char** argv)
{
    gsSetupProcess();
    QCoreApplication app(argc, argv);
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral(
        "Quelmo 데이터베이스를 만들거나 (create) 프로그램의 스키마 버전으로 올립니다 (upgrade)."));
    p.addHelpOption();
    p.addPositionalArgument(QStringLiteral("create|upgrade"),
                            QStringLiteral("create: 두 데이터베이스를 만들거나 채웁니다. "
                                           "upgrade: 있는 데이터베이스에 빠진 마이그레이션을 적용합니다."));
    p.addOption({QStringLiteral("company"), QStringLiteral("회사 코드 (create)"), QStringLiteral("code"), QStringLiteral("01")});
    p.addOption({QStringLiteral("user"), QStringLiteral("첫 사용자 ID, 등급 S (create)"), QStringLiteral("id"), QStringLiteral("admin")});
    p.addOption({QStringLiteral("name"), QStringLiteral("첫 사용자 이름 (create)"), QStringLiteral("name"), QStringLiteral("관리자")});
    p.addOption({QStringLiteral("demo"), QStringLiteral("시연용 회사 자료를 넣습니다 (create)")});
    p.process(app);
    const QStringList args = p.positionalArguments();
    const QString command = args.value(0);
    if (args.size() != 1 || (command != QLatin1String("create") && command != QLatin1String("upgrade")))
        p.showHelp(2);
    const bool create = command == QLatin1String("create");

    db::ConnectionConfig cfg = db::configFromSettings();
    QString error;
    if (create) {
        // Only create makes a missing SQLite file; upgrade reports it instead.
        cfg.createMissing = true;
        if (cfg.driver == QLatin1String("QPSQL")) {
            if (!ensurePgDatabases(cfg, &error))
                return fail(error);
        } else {
            QDir().mkpath(QFileInfo(cfg.mainDb).absolutePath());
            QDir().mkpath(QFileInfo(cfg.auditDb).absolutePath());
        }
    }
    db::configure(cfg);
    if (!upgradeBoth(&error))
        return fail(error);
    if (create) {
        const QString company = p.value(QStringLiteral("company")).trimmed();
        if (!schema::initCompany(db::mainDb(), company, p.value(QStringLiteral("user")).trimmed(),
                                 p.value(QStringLiteral("name")).trimmed(), &error))
            return fail(error);
        if (p.isSet(QStringLiteral("demo"))) {
            if (!schema::installDemo(db::mainDb(), company, &error))
                return fail(error);
            // The history's day openings save their choice as a terminal does: in a scratch
            // place, so that the user's own last shop, season and year stay as they were.
            QTemporaryDir scratch;
            if (!scratch.isValid())
                return fail(QStringLiteral("임시 폴더를 만들 수 없습니다."));
            QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, scratch.path());
            if (!DemoHistory(company, p.value(QStringLiteral("user")).trimmed()).make(&error))
                return fail(error);
        }
        if (!writeVersionSection(settings::iniFilePath(), &error))
            return fail(error);
    }
    db::closeAll();
    std::printf("데이터베이스 준비 완료 (%s, 스키마 버전 %d)\n", cfg.driver.toUtf8().constData(), schema::kSchemaVersion);
    return 0;
}
