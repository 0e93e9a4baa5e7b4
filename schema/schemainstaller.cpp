#include "schemainstaller.h"

#include <QDir>
#include <QFile>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>

static void initResources() { Q_INIT_RESOURCE(schema); }

namespace schema {
namespace {

bool isPostgres(const QSqlDatabase& db) { return db.driverName() == QLatin1String("QPSQL"); }

bool runScript(QSqlDatabase& db, const QString& path, QString* error)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        if (error) *error = QStringLiteral("cannot read %1").arg(path);
        return false;
    }
    const QString script = QString::fromUtf8(f.readAll());
    for (const QString& stmt : splitStatements(script)) {
        QSqlQuery q(db);
        if (!q.exec(stmt)) {
            if (error) *error = QStringLiteral("%1: %2\n%3").arg(path, q.lastError().text(), stmt);
            return false;
        }
    }
    return true;
}

bool runInTransaction(QSqlDatabase& db, const QStringList& scripts, QString* error)
{
    if (!db.transaction()) {
        if (error) *error = db.lastError().text();
        return false;
    }
    for (const QString& s : scripts) {
        if (!runScript(db, s, error)) {
            db.rollback();
            return false;
        }
    }
    if (!db.commit()) {
        if (error) *error = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

}  // namespace

QStringList splitStatements(const QString& script)
{
    QStringList out;
    QString current;
    bool inDollar = false;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString& rawLine : lines) {
        const QString line = rawLine.trimmed();
        if (!inDollar && (line.isEmpty() || line.startsWith(QLatin1String("--"))))
            continue;
        current += rawLine + QLatin1Char('\n');
        inDollar ^= (rawLine.count(QLatin1String("$$")) % 2) == 1;
        if (!inDollar && line.endsWith(QLatin1Char(';'))) {
            QString stmt = current.trimmed();
            stmt.chop(1);
            out << stmt;
            current.clear();
        }
    }
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

bool installMain(QSqlDatabase db, QString* error)
{
    initResources();
    QStringList scripts;
    if (isPostgres(db))
        scripts << QStringLiteral(":/schema/pg_functions.sql");
    const QDir dir(QStringLiteral(":/schema/main"));
    for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name))
        scripts << dir.filePath(name);
    return runInTransaction(db, scripts, error);
}

bool installAudit(QSqlDatabase db, QString* error)
{
    initResources();
    QStringList scripts;
    if (isPostgres(db))
        scripts << QStringLiteral(":/schema/pg_functions.sql");
    scripts << QStringLiteral(":/schema/audit.sql");
    return runInTransaction(db, scripts, error);
}

bool initCompany(QSqlDatabase db, const QString& company, const QString& userId,
                 const QString& userName, QString* error)
{
    static const char* const unitTypes[][2] = {
        {"01", "상의"}, {"02", "하의"}, {"03", "셔츠"}, {"04", "조끼"}, {"05", "생상"},
        {"06", "생하"}, {"07", "보조"}, {"08", "외투"}, {"09", "체육"}, {"10", "별매"}};
    if (!db.transaction()) {
        if (error) *error = db.lastError().text();
        return false;
    }
    auto fail = [&](const QSqlQuery& q) {
        if (error) *error = q.lastError().text();
        db.rollback();
        return false;
    };
    int seq = 1;
    for (const auto& ut : unitTypes) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "INSERT INTO C_COMCODE (COMPANY, L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) "
            "VALUES (?, '01', ?, ?, ?, 'Y') ON CONFLICT (COMPANY, L_GRP_COD, S_GRP_COD) DO NOTHING"));
        q.addBindValue(company);
        q.addBindValue(QString::fromUtf8(ut[0]));
        q.addBindValue(QString::fromUtf8(ut[1]));
        q.addBindValue(seq++);
        if (!q.exec()) return fail(q);
    }
    if (!userId.isEmpty()) {
        QSqlQuery q(db);
        q.prepare(QStringLiteral(
            "INSERT INTO C_USER (COMPANY, USERID, USERNAME, USERPW, USERAUT, USEYN, STORECD, "
            "REGDT, REGUSER, UPDDT, UPDUSER) "
            "VALUES (?, ?, ?, '', 'S', 'Y', '**', q_now(), ?, q_now(), ?) "
            "ON CONFLICT (COMPANY, USERID) DO NOTHING"));
        q.addBindValue(company);
        q.addBindValue(userId);
        q.addBindValue(userName);
        q.addBindValue(userId);
        q.addBindValue(userId);
        if (!q.exec()) return fail(q);
    }
    if (!db.commit()) {
        if (error) *error = db.lastError().text();
        db.rollback();
        return false;
    }
    return true;
}

bool installDemo(QSqlDatabase db, const QString& company, QString* error)
{
    initResources();
    const QDir dir(QStringLiteral(":/schema/demo"));
    const QStringList files = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name);
    if (!db.transaction()) {
        if (error) *error = db.lastError().text();
        return false;
    }
    for (const QString& name : files) {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::ReadOnly)) continue;
        for (QString stmt : splitStatements(QString::fromUtf8(f.readAll()))) {
            // Demo scripts name the company as :company; each use becomes one bound value.
            const int uses = int(stmt.count(QLatin1String(":company")));
            stmt.replace(QLatin1String(":company"), QLatin1String("?"));
            QSqlQuery q(db);
            q.prepare(stmt);
            for (int i = 0; i < uses; ++i)
                q.bindValue(i, company);
            if (!q.exec()) {
                if (error) *error = QStringLiteral("%1: %2").arg(name, q.lastError().text());
                db.rollback();
                return false;
            }
        }
    }
    if (!db.commit()) {
        if (error) *error = db.lastError().text();
        return false;
    }
    return true;
}

}  // namespace schema
