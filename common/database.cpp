#include "database.h"

#include "linejournal.h"
#include "messages.h"
#include "settings.h"
#include "sqlitefunctions.h"
#include "terminalclock.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUrl>
#include <QUuid>

#include <memory>
#include <unordered_map>
#include <utility>

// ---------------------------------------------------------------------------------------------
// RecordSet

int RecordSet::columnIndex(const QString& name) const
{
    // The database layer keeps the names in capitals, as nearly every reader writes them: a screen
    // reads dozens of columns by name for each of thousands of rows.
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i) == name)
            return i;
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant RecordSet::valueAt(int row, int column) const
{
    if (row < 0 || row >= rows.size() || column < 0 || column >= columns.size())
        return {};
    return rows.at(row).at(column);
}

QVariant RecordSet::value(int row, const QString& column) const
{
    return valueAt(row, columnIndex(column));
}

QString RecordSet::textAt(int row, int column) const
{
    const QVariant v = valueAt(row, column);
    return v.isNull() ? QString() : v.toString();
}

QString RecordSet::text(int row, const QString& column) const
{
    return textAt(row, columnIndex(column));
}

qint64 RecordSet::number(int row, const QString& column) const
{
    return value(row, column).toLongLong();
}


// ---------------------------------------------------------------------------------------------

namespace db {
namespace {

ConnectionConfig g_config;
bool g_configured = false;
QSqlError g_lastError;

// The main connection's transaction: levels opened and whether a level below the outermost failed.
struct TransactionState {
    int depth = 0;
    bool rollbackOnly = false;
    bool statementFailed = false;  // the connection is checked when the unit ends
};
TransactionState g_tx;

std::function<void(const QString&)> g_numberingRaceHook;
std::function<void(StatementTarget, const QString&, const SqlParams&)> g_statementHook;

const QString kAuditInsert = QStringLiteral("INSERT INTO SQLTEXT (SQLTEXT, REGDTTM) VALUES (?, q_now())");
const QString kErrorInsert = QStringLiteral(
    " INSERT INTO C_ERROR  (ERRTIME, ERRNO, ERRPROG, ERRMSG, ERROTHER) VALUES ( q_now(), ?, ?, ?, ? )");
// A kept row, with the time of its failure.
const QString kKeptErrorInsert = QStringLiteral(
    " INSERT INTO C_ERROR  (ERRTIME, ERRNO, ERRPROG, ERRMSG, ERROTHER) VALUES ( ?, ?, ?, ?, ? )");
// The first kept row of a run may have reached the table just before the program ended, with its
// mark never written: it goes in only when the table lacks it.
const QString kKeptErrorInsertOnce = QStringLiteral(
    " INSERT INTO C_ERROR  (ERRTIME, ERRNO, ERRPROG, ERRMSG, ERROTHER) SELECT ?, ?, ?, ?, ?"
    " WHERE NOT EXISTS (SELECT 1 FROM C_ERROR WHERE ERRTIME = ? AND ERRNO = ? AND ERRPROG = ? AND ERRMSG = ?"
    " AND ERROTHER = ?)");

// The error rows kept on disk (the terminal's rule); `pending` while the file holds any.
struct ErrorJournal {
    bool on = false;
    bool pending = false;
    QString path;
};
ErrorJournal g_errorJournal;
const QString kWrittenMark = QStringLiteral("written");

void ensureConfigured()
{
    if (!g_configured) {
        g_config = configFromSettings();
        g_configured = true;
    }
}

QString missingFileText(const QString& path)
{
    return QStringLiteral("데이터베이스 파일이 없습니다: %1\r\n"
                          "quelmo-db create 명령으로 데이터베이스를 만든 뒤 다시 실행하십시오.")
        .arg(QDir::toNativeSeparators(path));
}

// One of the three connections. It alone holds its QtSql registration and the statements prepared
// on it, and drops both together: a statement prepared on a connection that was closed or opened
// again is never run.
class Connection {
public:
    enum class Target { Main, Audit };
    Connection(const char* name, Target target) : m_name(QString::fromLatin1(name)), m_target(target) {}

    const QString& name() const { return m_name; }

    // The open connection, opened when needed; invalid (with lastError set) when it cannot be.
    QSqlDatabase open()
    {
        ensureConfigured();
        if (QSqlDatabase::contains(m_name)) {
            if (!m_dead) {
                QSqlDatabase d = QSqlDatabase::database(m_name, false);
                if (d.isOpen())
                    return d;
            }
            remove();
        }
        const QString database = m_target == Target::Audit ? g_config.auditDb : g_config.mainDb;
        const bool sqlite = g_config.driver != QLatin1String("QPSQL");
        QString name = database;
        if (sqlite && !g_config.createMissing) {
            const QFileInfo file(database);
            if (!file.exists()) {
                g_lastError = QSqlError(missingFileText(file.absoluteFilePath()), missingFileText(file.absoluteFilePath()),
                                        QSqlError::ConnectionError, QStringLiteral("NOFILE"));
                return {};
            }
            // Read-write only: the file exists, and a path that vanished is never made empty.
            name = QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded)
                + QStringLiteral("?mode=rw");
        }
        QSqlDatabase d = QSqlDatabase::addDatabase(g_config.driver, m_name);
        d.setDatabaseName(name);
        if (!sqlite) {
            if (!g_config.host.isEmpty()) d.setHostName(g_config.host);
            if (g_config.port > 0) d.setPort(g_config.port);
            if (!g_config.user.isEmpty()) d.setUserName(g_config.user);
            if (!g_config.password.isEmpty()) d.setPassword(g_config.password);
            d.setConnectOptions(QStringLiteral(
                "connect_timeout=3;options='-c statement_timeout=90000 -c client_min_messages=warning'"));
        } else {
            QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kSqliteBusyMs);
            if (!g_config.createMissing)
                options += QStringLiteral(";QSQLITE_OPEN_URI");
            d.setConnectOptions(options);
        }
        if (!d.open()) {
            g_lastError = d.lastError();
            d = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            return {};
        }
        afterOpen(d);
        return d;
    }

    // Drops the registration first and the statements after it: a statement outliving its
    // connection's driver is freed without a word to a server that may be gone.
    void remove()
    {
        m_dead = false;
        if (QSqlDatabase::contains(m_name)) {
            {
                QSqlDatabase d = QSqlDatabase::database(m_name, false);
                // SQLite's advice for keeping the planner's statistics fresh: PRAGMA optimize as a
                // connection closes, from what its queries used, within an analysis limit so that
                // closing stays quick on a large file.
                if (!m_dead && d.isOpen() && d.driverName() == QLatin1String("QSQLITE")) {
                    QSqlQuery q(d);
                    q.exec(QStringLiteral("PRAGMA analysis_limit = 1000"));
                    q.exec(QStringLiteral("PRAGMA optimize"));
                }
                d.close();
            }
            QSqlDatabase::removeDatabase(m_name);
        }
        m_statements.clear();
    }

    // Found dead after its last failure and not opened since.
    bool dead() const { return m_dead; }

    // After a failed statement: when the server is gone, the connection is opened afresh on its
    // next use. True when it was found dead.
    bool closeIfDead()
    {
        if (m_dead)
            return true;
        if (!QSqlDatabase::contains(m_name))
            return false;
        QSqlDatabase d = QSqlDatabase::database(m_name, false);
        if (d.isOpen()) {
            QSqlQuery probe(d);
            if (probe.exec(QStringLiteral("SELECT 1")))
                return false;
        }
        m_dead = true;
        return true;
    }

    // The statement prepared once per connection; nullptr with `error` set when it cannot be.
    QSqlQuery* prepared(const QSqlDatabase& d, const QString& sql, QSqlError* error)
    {
        auto it = m_statements.find(sql);
        if (it != m_statements.end())
            return it->second.get();
        if (m_statements.size() >= 200)
            m_statements.clear();
        auto q = std::make_unique<QSqlQuery>(d);
        q->setForwardOnly(true);
        if (!q->prepare(sql)) {
            *error = q->lastError();
            return nullptr;
        }
        return m_statements.emplace(sql, std::move(q)).first->second.get();
    }

private:
    void afterOpen(QSqlDatabase& d)
    {
        QSqlQuery q(d);
        if (g_config.driver == QLatin1String("QPSQL")) {
            // The reports are single statements of hundreds of expressions: compiling them to
            // machine code cost the server more than it saved, up to seconds for the reservation
            // balance, whose estimated cost set off the compiler's costliest passes.
            q.exec(QStringLiteral("SET jit = off"));
            return;
        }
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        // The main file holds the sales: a committed one must survive a power loss.
        q.exec(m_target == Target::Main ? QStringLiteral("PRAGMA synchronous=FULL")
                                        : QStringLiteral("PRAGMA synchronous=NORMAL"));
        registerSqliteFunctions(d);
    }

    QString m_name;
    Target m_target;
    bool m_dead = false;
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> m_statements;
};

Connection g_main(kMainConnection, Connection::Target::Main);
Connection g_audit(kAuditConnection, Connection::Target::Audit);
Connection g_log(kLogConnection, Connection::Target::Main);

// Runs a prepared statement on a side connection (audit, log) that nobody else depends on: a
// connection found dead is opened again and the statement tried once more.
bool runOnSide(Connection& c, const QString& sql, const SqlParams& params, long* count, QSqlError* error);

// The main database answered outside a transaction: the error rows kept on disk go in now. The
// caller's last error stays as its statement left it.
void afterMainSuccess()
{
    if (!g_errorJournal.pending || g_tx.depth > 0)
        return;
    const QSqlError kept = g_lastError;
    writeKeptErrorRows();
    g_lastError = kept;
}

QString literal(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    if (v.userType() == qMetaTypeId<Secret>())
        return QStringLiteral("'********'");
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toString();
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: {
        QString s = v.toString();
        s.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    }
}

bool runOnSide(Connection& c, const QString& sql, const SqlParams& params, long* count, QSqlError* error)
{
    for (int attempt = 0; attempt < 2; ++attempt) {
        QSqlDatabase d = c.open();
        if (!d.isValid()) {
            if (error) *error = QSqlError();
            return false;
        }
        QSqlError failed;
        if (QSqlQuery* q = c.prepared(d, sql, &failed)) {
            bindValues(*q, params);
            if (q->exec()) {
                if (count) *count = q->numRowsAffected();
                q->finish();
                return true;
            }
            failed = q->lastError();
            q->finish();
        }
        if (error) *error = failed;
        if (!c.closeIfDead())
            return false;  // the server refused the statement itself
    }
    return false;
}

// The audit rows of an open AuditBatch, written when its outermost level ends.
struct GatheredAudit {
    int depth = 0;
    QStringList rows;
};
GatheredAudit g_gatheredAudit;

void writeAudit(const QString& text)
{
    const SqlParams params{text};
    if (g_statementHook)
        g_statementHook(StatementTarget::Audit, kAuditInsert, params);
    if (g_gatheredAudit.depth > 0) {
        g_gatheredAudit.rows << text;
        return;
    }
    runOnSide(g_audit, kAuditInsert, params, nullptr, nullptr);
}

// Rows in statements of a few dozen each: the SQLite driver names every placeholder, and the
// engine looks each name up among all of them. A failure is ignored, as every audit write's is.
void writeGatheredAudit()
{
    constexpr int kPerStatement = 50;
    static const QString many = QStringLiteral("INSERT INTO SQLTEXT (SQLTEXT, REGDTTM) VALUES ")
        + QStringList(kPerStatement, QStringLiteral("(?, q_now())")).join(QStringLiteral(", "));
    const QStringList rows = std::exchange(g_gatheredAudit.rows, {});
    if (rows.isEmpty())
        return;
    const bool inTransaction = g_audit.open().transaction();
    qsizetype from = 0;
    for (; from + kPerStatement <= rows.size(); from += kPerStatement) {
        SqlParams params;
        params.reserve(kPerStatement);
        for (qsizetype i = from; i < from + kPerStatement; ++i)
            params << rows.at(i);
        runOnSide(g_audit, many, params, nullptr, nullptr);
    }
    for (; from < rows.size(); ++from)
        runOnSide(g_audit, kAuditInsert, {rows.at(from)}, nullptr, nullptr);
    if (inTransaction)
        g_audit.open().commit();
}

// The main connection after a failed statement; inside a transaction the outermost level checks it
// when it ends, since the transaction is lost with the connection anyway.
void afterMainFailure()
{
    if (g_tx.depth == 0)
        g_main.closeIfDead();
    else
        g_tx.statementFailed = true;
}

bool execControl(const QString& sql)
{
    QSqlDatabase d = g_main.open();
    if (!d.isValid())
        return false;
    QSqlQuery q(d);
    if (!q.exec(sql)) {
        g_lastError = q.lastError();
        return false;
    }
    return true;
}

bool isBusy(const QSqlError& e)
{
    // SQLite's BUSY and LOCKED codes, plain or extended.
    const int code = e.nativeErrorCode().toInt();
    return (code & 0xff) == 5 || (code & 0xff) == 6
        || e.databaseText().contains(QLatin1String("database is locked"));
}

// Ends the outermost level, then shows and logs what was reported inside it. A unit in which a
// statement failed may have lost its connection: that is checked now, not after every commit.
void endTransaction(bool failed)
{
    const bool check = failed || g_tx.statementFailed;
    g_tx = {};
    const bool lost = check && g_main.closeIfDead();
    if (!lost)
        afterMainSuccess();
    gsReportDeferredErrors(lost);
}

}  // namespace

// A text that was never set (a null QString) is an empty text, not NULL: the typed values of the
// screens are never NULL, and key columns refuse it. A NULL is bound as an empty QVariant.
void bindValues(QSqlQuery& q, const SqlParams& params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params.at(i);
        if (v.userType() == qMetaTypeId<Secret>())
            q.bindValue(i, v.value<Secret>().value.isNull() ? QStringLiteral("") : v.value<Secret>().value);
        else if (v.typeId() == QMetaType::QString && v.toString().isNull())
            q.bindValue(i, QStringLiteral(""));
        else
            q.bindValue(i, v);
    }
}

void configure(const ConnectionConfig& config)
{
    closeAll();
    g_config = config;
    g_configured = true;
}

ConnectionConfig configFromSettings()
{
    const settings::DbSettings s = settings::dbSettings();
    ConnectionConfig c;
    c.driver = s.driver;
    c.mainDb = s.mainDb;
    c.auditDb = s.auditDb;
    c.host = s.host;
    c.port = s.port;
    c.user = s.user;
    c.password = s.password;
    return c;
}

const ConnectionConfig& currentConfig()
{
    ensureConfigured();
    return g_config;
}

void closeAll()
{
    g_tx = {};
    g_main.remove();
    g_audit.remove();
    g_log.remove();
}

Engine engine()
{
    ensureConfigured();
    return g_config.driver == QLatin1String("QPSQL") ? Engine::Postgres : Engine::Sqlite;
}

bool isSqlite() { return engine() == Engine::Sqlite; }

QSqlDatabase mainDb() { return g_main.open(); }
QSqlDatabase auditDb() { return g_audit.open(); }
QSqlDatabase logDb() { return g_log.open(); }

QString inlineParams(const QString& sql, const SqlParams& params)
{
    QString out;
    out.reserve(sql.size() + 16 * params.size());
    int next = 0;
    bool inQuote = false;
    for (const QChar c : sql) {
        if (c == QLatin1Char('\'')) {
            inQuote = !inQuote;
            out += c;
        } else if (c == QLatin1Char('?') && !inQuote && next < params.size()) {
            out += literal(params.at(next));
            ++next;
        } else {
            out += c;
        }
    }
    return out;
}

QString auditText(const QString& sql, const SqlParams& params)
{
    QString s = inlineParams(sql, params);
    s.replace(QLatin1Char('\''), QLatin1Char('`'));
    return s;
}

QSqlError lastError() { return g_lastError; }

bool lastErrorIsDuplicateKey()
{
    const QString code = g_lastError.nativeErrorCode();
    if (code == QLatin1String("23505") || code == QLatin1String("1555") || code == QLatin1String("2067"))
        return true;
    const QString text = g_lastError.databaseText();
    return text.contains(QLatin1String("UNIQUE constraint failed"))
        || text.contains(QLatin1String("duplicate key"));
}

QString likeEscape(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('%'), QLatin1String("\\%"));
    s.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return s;
}

QString lockRowsClause()
{
    // SQLite's transactions already hold the database's write lock from their first statement.
    return isSqlite() ? QString() : QStringLiteral(" FOR UPDATE");
}

QString placeholders(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i) l << QStringLiteral("?");
    return l.join(QLatin1String(", "));
}

QString connectionFailureText()
{
    if (g_lastError.nativeErrorCode() == QLatin1String("NOFILE"))
        return g_lastError.databaseText();
    const QString detail = g_lastError.databaseText().trimmed().isEmpty() ? g_lastError.text() : g_lastError.databaseText();
    return QStringLiteral("데이터베이스에 연결할 수 없습니다. 설정 파일(Quelmo.ini)의 DATABASE 항목을 확인하십시오.\r\n")
        + detail.trimmed();
}

// SQLite's I/O error and "cannot open", plain or extended: the file's disk or share is gone.
static bool sqliteFileUnreachable(const QSqlError& e)
{
    const int code = e.nativeErrorCode().toInt();
    return isSqlite() && ((code & 0xff) == 10 || (code & 0xff) == 14);
}

ErrorInfo errorInfo(const QSqlError& e)
{
    ErrorInfo info;
    info.number = e.nativeErrorCode().isEmpty() ? QString::number(int(e.type())) : e.nativeErrorCode();
    info.connectionLost = e.type() == QSqlError::ConnectionError || g_main.dead() || sqliteFileUnreachable(e);
    if (isBusy(e)) {
        info.description = QStringLiteral("다른 프로그램이 데이터베이스를 사용하고 있습니다.\r\n"
                                          "저장되지 않았습니다. 잠시 후 다시 시도하십시오.");
        info.transient = true;
        return info;
    }
    info.description = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    if (info.description.trimmed().isEmpty())
        info.description = e.driverText();
    return info;
}

// The statement runs on the main connection after its audit row; no report here.
static bool runOnMain(const QString& sql, const SqlParams& params, long* count)
{
    writeAudit(auditText(sql, params));
    if (g_statementHook)
        g_statementHook(StatementTarget::Main, sql, params);
    QSqlDatabase d = g_main.open();
    if (!d.isValid())
        return false;
    QSqlError failed;
    QSqlQuery* q = g_main.prepared(d, sql, &failed);
    if (q) {
        bindValues(*q, params);
        if (q->exec()) {
            if (count) *count = q->numRowsAffected();
            q->finish();
            g_lastError = QSqlError();
            afterMainSuccess();
            return true;
        }
        failed = q->lastError();
        q->finish();
    }
    g_lastError = failed;
    afterMainFailure();
    return false;
}

// A read reuses the statement prepared on the connection, as the writes do: the checkout and the
// order screens run the same few reads (the server's clock among them) over and over, and
// preparing (and on PostgreSQL planning) each afresh cost more than the reads; a report's read
// (`keepPrepared` false) is prepared for its run alone, or simply run when it has no values. The
// statement is finished at once, so no cursor stays open between reads.
static bool readOnMain(const QSqlDatabase& d, const QString& sql, const SqlParams& params, RecordSet& rs, QSqlError* failed,
                       bool keepPrepared = true)
{
    if (g_statementHook)
        g_statementHook(StatementTarget::Main, sql, params);
    const auto readAll = [&rs](QSqlQuery& q) {
        const QSqlRecord rec = q.record();
        const int cols = rec.count();
        rs.columns.reserve(cols);
        for (int i = 0; i < cols; ++i)
            rs.columns << rec.fieldName(i).toUpper();
        while (q.next()) {
            QVariantList row;
            row.reserve(cols);
            for (int i = 0; i < cols; ++i)
                row << q.value(i);
            rs.rows << std::move(row);
        }
    };
    if (params.isEmpty() && !keepPrepared) {
        QSqlQuery q(d);
        q.setForwardOnly(true);
        if (!q.exec(sql)) {
            *failed = q.lastError();
            return false;
        }
        readAll(q);
        return true;
    }
    QSqlQuery fresh(d);
    QSqlQuery* q = nullptr;
    if (keepPrepared) {
        q = g_main.prepared(d, sql, failed);
    } else {
        fresh.setForwardOnly(true);
        if (fresh.prepare(sql))
            q = &fresh;
        else
            *failed = fresh.lastError();
    }
    if (!q)
        return false;
    bindValues(*q, params);
    const bool ok = q->exec();
    if (ok)
        readAll(*q);
    else
        *failed = q->lastError();
    q->finish();
    return ok;
}

bool execQuiet(const QString& sql, const SqlParams& params, long* count)
{
    if (sql.trimmed().isEmpty())
        return false;
    return runOnMain(sql, params, count);
}

static bool insertErrorRow(const QString& sql, const SqlParams& params, QSqlError* error)
{
    writeAudit(auditText(sql, params));
    return runOnSide(g_log, sql, params, nullptr, error);
}

bool writeErrorRow(const QString& number, const QString& label, const QString& message, const QString& other,
                   QSqlError* error)
{
    if (!g_errorJournal.on)
        return insertErrorRow(kErrorInsert, {number, label, message, other}, error);
    // A row kept earlier goes in first, so the table keeps the order of the failures; inside a
    // transaction a new row waits behind them on disk.
    const bool behind = g_errorJournal.pending && (gfbInTransaction() || !writeKeptErrorRows());
    if (!behind && insertErrorRow(kErrorInsert, {number, label, message, other}, error))
        return true;
    const QJsonObject row{
        {QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
        {QStringLiteral("time"), terminalclock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        {QStringLiteral("number"), number},
        {QStringLiteral("label"), label},
        {QStringLiteral("message"), message},
        {QStringLiteral("other"), other},
    };
    if (!linejournal::append(g_errorJournal.path, QJsonDocument(row).toJson(QJsonDocument::Compact)))
        return false;
    g_errorJournal.pending = true;
    return true;
}

void keepUnwrittenErrorRows(bool on, const QString& path)
{
    g_errorJournal.on = on;
    g_errorJournal.path = path.isEmpty() ? settings::baseFolder() + QStringLiteral("/ErrorJournal") : path;
    g_errorJournal.pending = on && !linejournal::unmarkedIn(g_errorJournal.path, kWrittenMark).isEmpty();
}

bool keepsUnwrittenErrorRows() { return g_errorJournal.on; }

QString errorJournalPath() { return g_errorJournal.path; }

bool writeKeptErrorRows()
{
    if (!g_errorJournal.on || gfbInTransaction())
        return !g_errorJournal.pending;
    const QList<QJsonObject> rows = linejournal::unmarkedIn(g_errorJournal.path, kWrittenMark);
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject& o = rows.at(i);
        SqlParams params;
        for (const char* key : {"time", "number", "label", "message", "other"})
            params << o.value(QLatin1String(key)).toString();
        if (i == 0)
            params += SqlParams(params);
        // A row stays kept until its mark is on disk: written twice is better than lost.
        if (!insertErrorRow(i == 0 ? kKeptErrorInsertOnce : kKeptErrorInsert, params, nullptr)
            || !linejournal::markDone(g_errorJournal.path, kWrittenMark, o.value(QStringLiteral("id")).toString(), true))
            return false;
    }
    g_errorJournal.pending = false;
    return true;
}

// The main connection could not be opened. Where the error rows are kept on disk (the terminal),
// the user hears that the server is out of reach: every press of a button would otherwise fail
// without a word. Elsewhere it stays unreported here, as it always was.
static void reportUnopened(const QString& label)
{
    if (!g_errorJournal.on)
        return;
    ErrorInfo info = errorInfo(g_lastError);
    info.connectionLost = true;
    gsErrorLog(info, label);
}

// A read on the main connection, its failure reported once.
static bool selectOnMain(const QString& sql, const SqlParams& params, bool keepPrepared, RecordSet& rs)
{
    rs = RecordSet();
    if (sql.trimmed().isEmpty()) {
        gfMessage(17);
        return false;
    }
    QSqlDatabase d = mainDb();
    if (!d.isValid()) {
        reportUnopened(QStringLiteral("basDatabase : gfbSqlSelectDB"));
        return false;
    }
    QSqlError failed;
    if (readOnMain(d, sql, params, rs, &failed, keepPrepared)) {
        afterMainSuccess();
        return true;
    }
    g_lastError = failed;
    afterMainFailure();
    gsErrorLog(errorInfo(failed), QStringLiteral("basDatabase : gfbSqlSelectDB"));
    return false;
}

std::optional<RecordSet> selectReport(const QString& sql, const SqlParams& params)
{
    RecordSet rs;
    if (!selectOnMain(sql, params, false, rs))
        return std::nullopt;
    return rs;
}

std::optional<RecordSet> select(const QString& sql, const SqlParams& params)
{
    RecordSet rs;
    long n = 0;
    if (!gfbSqlSelectDB(sql, params, rs, n))
        return std::nullopt;
    return rs;
}

std::optional<long> execute(const QString& sql, const SqlParams& params)
{
    long n = 0;
    if (!gfbSqlExecuteDB(sql, params, n))
        return std::nullopt;
    return n;
}

One executeOne(const QString& sql, const SqlParams& params)
{
    const std::optional<long> n = execute(sql, params);
    if (!n)
        return One::Failed;
    if (*n == 1)
        return One::Done;
    if (*n == 0)
        return One::NoRow;
    // A key that names several rows is the program's fault: nothing of it may stay.
    gsErrorLog({QString(), QStringLiteral("한 건을 바꾸어야 할 문장이 %1건을 바꾸었습니다.").arg(*n)},
               QStringLiteral("basDatabase : executeOne"), inlineParams(sql, params));
    return One::Failed;
}

bool executeAll(const QList<SqlStatement>& statements)
{
    long n = 0;
    return gfbSqlExecuteDB(statements, n);
}

std::optional<int> greatestCode(const QString& table, const QString& column, const QString& where,
                                const SqlParams& params)
{
    // Only codes of one to nine digits are numbers; TRIM(x, digits) is empty for those alone.
    const QString code = QStringLiteral("RTRIM(%1)").arg(column);
    const QString sql = QStringLiteral("SELECT MAX(CAST(%1 AS INTEGER)) AS GREATEST FROM %2 WHERE (%3) "
                                       "AND %1 <> '' AND LENGTH(%1) <= 9 AND TRIM(%1, '0123456789') = ''")
                            .arg(code, table, where.isEmpty() ? QStringLiteral("1 = 1") : where);
    return scalar<int>(sql, params);
}

void setNumberingRaceHook(std::function<void(const QString& number)> hook)
{
    g_numberingRaceHook = std::move(hook);
}

void setStatementHook(std::function<void(StatementTarget target, const QString& sql, const SqlParams& params)> hook)
{
    g_statementHook = std::move(hook);
}

AuditBatch::AuditBatch() { ++g_gatheredAudit.depth; }

AuditBatch::~AuditBatch() { end(); }

void AuditBatch::end()
{
    if (!m_active)
        return;
    m_active = false;
    if (--g_gatheredAudit.depth == 0)
        writeGatheredAudit();
}

}  // namespace db

// ---------------------------------------------------------------------------------------------

bool gfbConnectDB() { return db::mainDb().isValid(); }

bool gfbConnectUpdateDB() { return db::auditDb().isValid(); }

bool gfbSqlSelectDB(const QString& sql, RecordSet& rs, long& count)
{
    return gfbSqlSelectDB(sql, {}, rs, count);
}

bool gfbSqlSelectDB(const QString& sql, const SqlParams& params, RecordSet& rs, long& count)
{
    if (!db::selectOnMain(sql, params, true, rs))
        return false;
    count = rs.rowCount();
    return true;
}

bool gfbSqlExecuteDB(const QString& sql, long& count)
{
    return gfbSqlExecuteDB(sql, {}, count);
}

bool gfbSqlExecuteDB(const QString& sql, const SqlParams& params, long& count)
{
    if (sql.trimmed().isEmpty()) {
        gfMessage(17);
        return false;
    }
    if (!gfbConnectDB()) {
        db::reportUnopened(QStringLiteral("basDatabase : gfbSqlExecuteDB"));
        return false;
    }
    long n = 0;
    if (!db::runOnMain(sql, params, &n)) {
        gsErrorLog(db::errorInfo(db::lastError()), QStringLiteral("basDatabase : gfbSqlExecuteDB"),
                   db::inlineParams(sql, params));
        return false;
    }
    count = n;
    return true;
}

bool gfbSqlExecuteDB(const QList<SqlStatement>& statements, long& count)
{
    DbTransaction tx;
    if (!tx.ok())
        return false;
    long total = 0;
    for (const SqlStatement& st : statements) {
        long n = 0;
        if (!gfbSqlExecuteDB(st.sql, st.params, n))
            return false;
        total += n;
    }
    if (!tx.commit())
        return false;
    count = total;
    return true;
}

bool gfbSqlExecuteUpdateDB(const QString& sql, const SqlParams& params, long& count)
{
    if (!gfbConnectUpdateDB())
        return false;
    long n = 0;
    if (db::runOnSide(db::g_audit, sql, params, &n, nullptr))
        count = n;
    return true;
}

QString gfRdoGetDbSysDate()
{
    const std::optional<QString> v = db::scalar<QString>(
        QStringLiteral(" select /* basCommon gfRdoGetDbSysDate 1 */  q_today() as DBDATE "));
    if (!v)
        return {};
    QString d = *v;
    d.remove(QLatin1Char('-')).remove(QLatin1Char(' ')).remove(QLatin1Char(':'));
    return d.left(8);
}

QString gfDbNow()
{
    return db::scalar<QString>(QStringLiteral("SELECT q_now() AS NOWTEXT")).value_or(QString());
}

// ---------------------------------------------------------------------------------------------
// Transactions

bool gfbBeginTrans()
{
    using namespace db;
    if (g_tx.depth > 0) {
        ++g_tx.depth;
        return true;
    }
    if (!gfbConnectDB()) {
        reportUnopened(QStringLiteral("basDatabase : gfbBeginTrans"));
        return false;
    }
    if (!execControl(isSqlite() ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"))) {
        const QSqlError err = g_lastError;
        g_main.closeIfDead();
        gsErrorLog(db::errorInfo(err), QStringLiteral("basDatabase : gfbBeginTrans"));
        return false;
    }
    g_tx.depth = 1;
    g_tx.rollbackOnly = false;
    return true;
}

bool gfbCommitTrans()
{
    using namespace db;
    if (g_tx.depth == 0)
        return false;
    if (g_tx.depth > 1) {
        --g_tx.depth;
        return !g_tx.rollbackOnly;
    }
    if (g_tx.rollbackOnly) {
        execControl(QStringLiteral("ROLLBACK"));
        endTransaction(false);
        return false;
    }
    if (!execControl(QStringLiteral("COMMIT"))) {
        const QSqlError err = g_lastError;
        execControl(QStringLiteral("ROLLBACK"));
        endTransaction(true);
        gsErrorLog(db::errorInfo(err), QStringLiteral("basDatabase : gfbCommitTrans"));
        return false;
    }
    endTransaction(false);
    return true;
}

void gsRollbackTrans()
{
    using namespace db;
    if (g_tx.depth == 0)
        return;
    if (g_tx.depth > 1) {
        --g_tx.depth;
        g_tx.rollbackOnly = true;
        return;
    }
    endTransaction(!execControl(QStringLiteral("ROLLBACK")));
}

bool gfbInTransaction() { return db::g_tx.depth > 0; }

DbTransaction::DbTransaction() : m_active(gfbBeginTrans()) {}

DbTransaction::~DbTransaction()
{
    if (m_active)
        gsRollbackTrans();
}

bool DbTransaction::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    return gfbCommitTrans();
}

void DbTransaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    gsRollbackTrans();
}

namespace {

// A programming fault, reported as such: numbering needs the caller's transaction for its savepoint
// and for the write lock that keeps the greatest number current.
bool refuseOutsideTransaction(const QString& label)
{
    if (gfbInTransaction())
        return false;
    gsErrorLog({QString(), QStringLiteral("번호를 매기는 저장은 트랜잭션 안에서만 실행할 수 있습니다.")}, label);
    return true;
}

}  // namespace

bool gfbRetryOnDuplicate(const QString& label, const std::function<bool()>& attempt, int tries)
{
    using namespace db;
    if (refuseOutsideTransaction(label))
        return false;
    for (int i = 0; i < tries; ++i) {
        if (!execControl(QStringLiteral("SAVEPOINT q_retry")))
            break;
        if (attempt()) {
            execControl(QStringLiteral("RELEASE SAVEPOINT q_retry"));
            return true;
        }
        const QSqlError err = g_lastError;
        execControl(QStringLiteral("ROLLBACK TO SAVEPOINT q_retry"));
        execControl(QStringLiteral("RELEASE SAVEPOINT q_retry"));
        g_lastError = err;
        if (!lastErrorIsDuplicateKey())
            break;
    }
    gsErrorLog(db::errorInfo(g_lastError), label);
    return false;
}

NumberedInsert gfInsertNumbered(const QString& label, int width, int last,
                                const std::function<bool(int* greatest)>& readGreatest,
                                const std::function<bool(const QString& number)>& insert, QString* number)
{
    QString next;
    const NumberedInsert result = gfInsertNumberedRows(label, width, last, 1, readGreatest, [&](int, const QString& n) {
        next = n;
        return insert(n);
    });
    if (result == NumberedInsert::Inserted && number)
        *number = next;
    return result;
}

NumberedInsert gfInsertNumberedRows(const QString& label, int width, int last, int count,
                                    const std::function<bool(int* greatest)>& readGreatest,
                                    const std::function<bool(int row, const QString& number)>& insert)
{
    if (refuseOutsideTransaction(label))
        return NumberedInsert::Failed;
    if (count <= 0)
        return NumberedInsert::Inserted;
    // A stop that was reported already, or that is no database error, ends the attempts as a
    // success of the retry loop, so nothing is reported twice; the caller rolls back.
    enum class Stop { None, ReadFailed, Exhausted } stop = Stop::None;
    const bool ok = gfbRetryOnDuplicate(label, [&]() {
        int greatest = 0;
        if (!readGreatest(&greatest)) {
            stop = Stop::ReadFailed;
            return true;
        }
        if (qint64(greatest) + count > last) {
            stop = Stop::Exhausted;
            return true;
        }
        for (int row = 0; row < count; ++row) {
            const QString next = QStringLiteral("%1").arg(greatest + row + 1, width, 10, QLatin1Char('0'));
            if (db::g_numberingRaceHook)
                db::g_numberingRaceHook(next);
            if (!insert(row, next))
                return false;
        }
        return true;
    });
    if (!ok || stop == Stop::ReadFailed)
        return NumberedInsert::Failed;
    if (stop == Stop::Exhausted)
        return NumberedInsert::Exhausted;
    return NumberedInsert::Inserted;
}
