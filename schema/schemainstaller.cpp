/*
 * Brings a database to the schema version the program expects by running numbered SQL folders held
 * in the program's resources. upgrade() passes the steps that migrations() reads and checks to
 * applyMigrations(), which runs those above the stored version, each in a transaction of its own.
 * checkVersion() changes nothing and turns a version mismatch into a text for the user.
 * initCompany() and installDemo() add rows and need the tables in place. Failures come back as
 * false or -1, with the reason written through a pointer that may be null.
 */
#include "schemainstaller.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>

// Q_INIT_RESOURCE declares an outside function and cannot be used inside a namespace, so this
// wrapper stands before the namespace opens.
static void initResources() { Q_INIT_RESOURCE(schema); }

namespace schema {
namespace {

bool isPostgres(const QSqlDatabase& db) { return db.driverName() == QLatin1String("QPSQL"); }

void setError(QString* error, const QString& text)
{
    if (error) *error = text;
}

QString newerText(int found, int expected)
{
    return QStringLiteral("데이터베이스 스키마 버전(%1)이 프로그램(%2)보다 새롭습니다. "
                          "프로그램을 새 버전으로 업데이트하십시오.")
        .arg(found)
        .arg(expected);
}

// The return value tells whether the query ran, and `found` is set only then. Both sides are
// compared in upper case because PostgreSQL folds unquoted names to lower case while SQLite keeps
// them as written.
bool hasTable(QSqlDatabase& db, const QString& name, bool* found, QString* error)
{
    QSqlQuery q(db);
    q.prepare(isPostgres(db)
                  ? QStringLiteral("SELECT COUNT(*) FROM information_schema.tables "
                                   "WHERE table_schema = current_schema() AND UPPER(table_name) = ?")
                  : QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND UPPER(name) = ?"));
    q.addBindValue(name.toUpper());
    if (!q.exec() || !q.next()) {
        setError(error, q.lastError().text());
        return false;
    }
    *found = q.value(0).toLongLong() > 0;
    return true;
}

// The version row as the open transaction sees it; the table is made by the first step.
bool lockedVersion(QSqlDatabase& db, int* version, QString* error)
{
    QSqlQuery q(db);
    // Created inside the step's transaction, so a step that fails on a new database takes the
    // table away again.
    if (!q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS SCHEMA_VERSION (VERSION INTEGER NOT NULL)"))) {
        setError(error, q.lastError().text());
        return false;
    }
    // Two upgrades at once: the second waits here and then sees the first one's version.
    // SQLite's BEGIN IMMEDIATE already holds the write lock.
    if (isPostgres(db) && !q.exec(QStringLiteral("LOCK TABLE SCHEMA_VERSION IN EXCLUSIVE MODE"))) {
        setError(error, q.lastError().text());
        return false;
    }
    // MAX over an empty table is NULL, which COALESCE turns into version 0.
    if (!q.exec(QStringLiteral("SELECT COALESCE(MAX(VERSION), 0) FROM SCHEMA_VERSION")) || !q.next()) {
        setError(error, q.lastError().text());
        return false;
    }
    *version = q.value(0).toInt();
    return true;
}

// QSqlDatabase::transaction() would send SQLite a plain BEGIN, which takes no lock yet, so that
// engine gets its own statement. commit() and rollback() still end the transaction.
bool begin(QSqlDatabase& db, QString* error)
{
    // SQLite: take the write lock before the version is read, not at the first write.
    if (!isPostgres(db)) {
        QSqlQuery q(db);
        if (!q.exec(QStringLiteral("BEGIN IMMEDIATE"))) {
            setError(error, q.lastError().text());
            return false;
        }
        return true;
    }
    if (!db.transaction()) {
        setError(error, db.lastError().text());
        return false;
    }
    return true;
}

// One step in its transaction; `current` is the version before it and, on success, after it.
bool applyStep(QSqlDatabase& db, const Migration& step, int* current, QString* error)
{
    if (!begin(db, error))
        return false;
    // Callers build the text from lastError() before the call, so the rollback cannot overwrite
    // the reason.
    auto fail = [&](const QString& text) {
        setError(error, text);
        db.rollback();
        return false;
    };
    QString why;
    int now = 0;
    if (!lockedVersion(db, &now, &why))
        return fail(QStringLiteral("SCHEMA_VERSION: %1").arg(why));
    // The version is read again under the lock because another upgrade may have run since
    // applyMigrations() looked. If step 5 finds version 7 recorded, it runs nothing and `current`
    // becomes 7, so steps 6 and 7 are passed over too.
    if (now < step.version) {
        for (const QString& stmt : step.statements) {
            QSqlQuery q(db);
            // The last three texts go into one arg() call, so a %1 inside the SQL or the driver's
            // message is not taken for a place marker.
            if (!q.exec(stmt))
                return fail(QStringLiteral("%1 (%2): %3\n%4").arg(step.version).arg(step.scripts, q.lastError().text(), stmt));
        }
        // Delete and insert leave a single version row. They share the transaction with the step's
        // statements, so version and schema change together or not at all.
        QSqlQuery clear(db);
        if (!clear.exec(QStringLiteral("DELETE FROM SCHEMA_VERSION")))
            return fail(clear.lastError().text());
        QSqlQuery row(db);
        row.prepare(QStringLiteral("INSERT INTO SCHEMA_VERSION (VERSION) VALUES (?)"));
        row.addBindValue(step.version);
        if (!row.exec())
            return fail(row.lastError().text());
        now = step.version;
    }
    if (!db.commit())
        return fail(db.lastError().text());
    *current = now;
    return true;
}

}  // namespace

// Collects lines into `current` until one closes a statement. A semicolon counts only as the last
// character of a trimmed line, so "a; b;" on one line stays one piece and a comment after the
// semicolon keeps the statement open.
QStringList splitStatements(const QString& script)
{
    QStringList out;
    QString current;
    bool inDollar = false;
    const QStringList lines = script.split(QLatin1Char('\n'));
    for (const QString& rawLine : lines) {
        const QString line = rawLine.trimmed();
        // Blank and comment lines are dropped outside a dollar-quoted body, even in the middle of
        // a statement; inside a body they are part of the text.
        if (!inDollar && (line.isEmpty() || line.startsWith(QLatin1String("--"))))
            continue;
        current += rawLine + QLatin1Char('\n');
        // An odd number of $$ on a line opens or closes a body: "AS $$" opens it and "$$;" closes
        // it, while a line with two leaves the state as it was. Only the untagged $$ is
        // recognised.
        inDollar ^= (rawLine.count(QLatin1String("$$")) % 2) == 1;
        if (!inDollar && line.endsWith(QLatin1Char(';'))) {
            QString stmt = current.trimmed();
            // The statement ends with the semicolon just tested, so chopping one character removes
            // exactly that.
            stmt.chop(1);
            out << stmt;
            current.clear();
        }
    }
    // Text after the last semicolon is still returned as a statement.
    if (!current.trimmed().isEmpty())
        out << current.trimmed();
    return out;
}

bool migrations(Database which, bool postgres, QList<Migration>* steps, QString* error)
{
    initResources();
    // The list is filled while the folders are read, so after a false result it may hold only the
    // first steps and must not be run.
    steps->clear();
    const QDir root(QStringLiteral(":/schema/migrations"));
    const QString wanted = which == Database::Main ? QStringLiteral("main") : QStringLiteral("audit");
    const QString engine = postgres ? QStringLiteral("pg") : QStringLiteral("sqlite");
    for (const QString& folder : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        Migration step;
        bool ok = false;
        // Folders arrive sorted as text, so their numbers need leading zeros: "10" sorts before
        // "2" and would fail the sequence check below.
        step.version = folder.toInt(&ok);
        // Every version from 1 on has its folder, so a database never skips a step.
        if (!ok || step.version != steps->size() + 1) {
            setError(error, QStringLiteral("migration folder %1 out of sequence").arg(folder));
            return false;
        }
        const QDir dir(root.filePath(folder));
        for (const QString& name : dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
            // <order>_<title>.<database>[.<engine>].sql
            const QStringList parts = name.split(QLatin1Char('.'));
            // "010_x.both.pg.sql" splits into four parts, with database "both" and engine "pg";
            // "010_x.main.sql" has three and suits either engine. A title therefore cannot contain
            // a dot.
            const QString db = parts.value(1);
            const QString only = parts.size() == 4 ? parts.value(2) : QString();
            const bool known = (parts.size() == 3 || parts.size() == 4)
                && (db == QLatin1String("main") || db == QLatin1String("audit") || db == QLatin1String("both"))
                && (only.isEmpty() || only == QLatin1String("pg") || only == QLatin1String("sqlite"));
            // An unknown name is an error, not a skipped file; otherwise a mistyped script would
            // be left out while its version was still recorded.
            if (!known) {
                setError(error, QStringLiteral("migration %1/%2: the name does not say its database and engine").arg(folder, name));
                return false;
            }
            // For the main database on SQLite, "x.main.sql" and "x.both.sqlite.sql" are taken,
            // "x.audit.sql" and "x.both.pg.sql" passed over.
            if ((db != wanted && db != QLatin1String("both")) || (!only.isEmpty() && only != engine))
                continue;
            QFile f(dir.filePath(name));
            if (!f.open(QIODevice::ReadOnly)) {
                setError(error, QStringLiteral("cannot read migration %1/%2").arg(folder, name));
                return false;
            }
            step.statements << splitStatements(QString::fromUtf8(f.readAll()));
            step.scripts += (step.scripts.isEmpty() ? QString() : QStringLiteral(", ")) + folder + QLatin1Char('/') + name;
        }
        // Added even without statements, because the sequence check counts the steps already in
        // the list.
        steps->append(step);
    }
    // A new folder and kSchemaVersion have to change together; a difference in either direction is
    // refused here.
    if (steps->isEmpty() || steps->last().version != kSchemaVersion) {
        setError(error, QStringLiteral("the migrations end at version %1, the programs expect %2")
                            .arg(steps->isEmpty() ? 0 : steps->last().version)
                            .arg(kSchemaVersion));
        return false;
    }
    return true;
}

int schemaVersion(QSqlDatabase db, QString* error)
{
    if (!db.isOpen()) {
        setError(error, db.lastError().text());
        return -1;
    }
    bool found = false;
    if (!hasTable(db, QStringLiteral("SCHEMA_VERSION"), &found, error))
        return -1;
    // A missing version table is no error: the database counts as version 0 and every step applies
    // to it.
    if (!found)
        return 0;
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT COALESCE(MAX(VERSION), 0) FROM SCHEMA_VERSION")) || !q.next()) {
        setError(error, q.lastError().text());
        return -1;
    }
    return q.value(0).toInt();
}

bool applyMigrations(QSqlDatabase db, const QList<Migration>& steps, QString* error)
{
    int current = schemaVersion(db, error);
    if (current < 0)
        return false;
    const int last = steps.isEmpty() ? 0 : steps.last().version;
    // An empty step list gives last = 0, so a database with any recorded version above 0 is
    // refused then.
    if (current > last) {
        setError(error, newerText(current, last));
        return false;
    }
    for (const Migration& step : steps) {
        // applyStep() moves `current` forward, so the test uses the version just committed and not
        // the one read at the start.
        if (step.version > current && !applyStep(db, step, &current, error))
            return false;
    }
    return true;
}

bool upgrade(QSqlDatabase db, Database which, QString* error)
{
    // The scripts are read and checked in full before the schema is touched, so a faulty folder
    // leaves the database unchanged.
    QList<Migration> steps;
    if (!migrations(which, isPostgres(db), &steps, error))
        return false;
    return applyMigrations(db, steps, error);
}

bool installMain(QSqlDatabase db, QString* error) { return upgrade(db, Database::Main, error); }

bool refreshStatistics(QSqlDatabase db, QString* error)
{
    // The limit has to come before optimize, since it bounds the analysis that follows on the same
    // connection.
    const QStringList statements = isPostgres(db)
        ? QStringList{QStringLiteral("ANALYZE")}
        : QStringList{QStringLiteral("PRAGMA analysis_limit = 1000"), QStringLiteral("PRAGMA optimize")};
    for (const QString& stmt : statements) {
        QSqlQuery q(db);
        if (!q.exec(stmt)) {
            setError(error, q.lastError().text());
            return false;
        }
    }
    return true;
}

bool installAudit(QSqlDatabase db, QString* error) { return upgrade(db, Database::Audit, error); }

bool checkVersion(QSqlDatabase db, QString* message, QString* driverText)
{
    QString error;
    const int version = schemaVersion(db, &error);
    // The text stays empty only when the versions match, and the return value rests on that. Each
    // branch below must therefore set a text.
    QString text;
    if (version < 0) {
        text = QStringLiteral("데이터베이스 스키마 버전을 읽을 수 없습니다.\r\n"
                              "설정 파일(Quelmo.ini)의 DATABASE 항목이 이 프로그램의 데이터베이스를 가리키는지 확인하십시오.");
        if (driverText) *driverText = error;
    } else if (version > kSchemaVersion) {
        text = newerText(version, kSchemaVersion);
    } else if (version < kSchemaVersion) {
        bool programs = false;
        // Version 0 covers two cases: without PROGLIST the database is empty and has to be
        // created, with it the tables are older than version records and need an upgrade. If the
        // lookup itself fails, the upgrade text is used.
        if (version == 0 && hasTable(db, QStringLiteral("PROGLIST"), &programs, &error) && !programs)
            text = QStringLiteral("데이터베이스가 비어 있습니다. quelmo-db create 를 실행하십시오.");
        else
            text = QStringLiteral("데이터베이스 스키마 버전(%1)이 프로그램(%2)과 다릅니다. "
                                  "quelmo-db upgrade 를 실행하십시오.")
                       .arg(version)
                       .arg(kSchemaVersion);
    }
    if (message) *message = text;
    return text.isEmpty();
}

// Codes and user go in as one transaction. ON CONFLICT DO NOTHING lets it run again for a company
// that already has some of the rows.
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
    // The display order follows the array from 1 to 10 and advances for codes that already exist
    // too.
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
    // With an empty userId only the unit-type codes are written.
    if (!userId.isEmpty()) {
        QSqlQuery q(db);
        // The user is entered as its own creator and updater, so userId is bound three times.
        // q_now() is built into neither engine and has to exist before this insert runs.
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
    // One transaction spans all demo files, so a failing statement in a later file also takes back
    // the rows of the earlier ones.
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
            // The uses are counted before the names are replaced. A statement with two gets two
            // placeholders, bound at positions 0 and 1, so the scripts must hold no other
            // placeholder.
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
