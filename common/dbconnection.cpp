#include "dbconnection.h"

#include "dbconnection_p.h"
#include "settings.h"
#include "sqlitefunctions.h"

#include <QDir>
#include <QCoreApplication>
#include <QFileInfo>
#include <QSqlDriver>
#include <QThread>
#include <QUrl>

#include <libpq-fe.h>

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace db {
namespace {

ConnectionConfig g_config;
bool g_configured = false;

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

bool isBusy(const QSqlError& e)
{
    // SQLite's BUSY and LOCKED codes, plain or extended.
    const int code = e.nativeErrorCode().toInt();
    return (code & 0xff) == 5 || (code & 0xff) == 6
        || e.databaseText().contains(QLatin1String("database is locked"));
}

// PostgreSQL gave up waiting for another session's lock (lock_timeout).
bool isLockWait(const QSqlError& e)
{
    return e.nativeErrorCode() == QLatin1String("55P03");
}

// SQLite's I/O error and "cannot open", plain or extended: the file's disk or share is gone.
bool sqliteFileUnreachable(const QSqlError& e)
{
    const int code = e.nativeErrorCode().toInt();
    return isSqlite() && ((code & 0xff) == 10 || (code & 0xff) == 14);
}

bool connectionLost(const QSqlError& e)
{
    const QString code = e.nativeErrorCode();
    if (g_main.dead() || code == QLatin1String(kLostInUnitCode) || code == QLatin1String("NOFILE"))
        return true;
    if (!isSqlite())
        return e.type() == QSqlError::ConnectionError;
    // Qt's SQLite driver calls every failed step a connection error ("Unable to fetch row"), a
    // duplicate key among them: SQLite's own code tells a file out of reach from the rest.
    return sqliteFileUnreachable(e) || (e.type() == QSqlError::ConnectionError && code.isEmpty());
}

}  // namespace

thread_local QSqlError g_lastError;
TransactionState g_tx;

QSqlDatabase Connection::open()
{
    ensureConfigured();
    // Opening a SQLite file may wait for another's lock (its journal mode is set on opening).
    const StatementWatch watch;
    if (QSqlDatabase::contains(m_name)) {
        if (!m_dead) {
            QSqlDatabase d = QSqlDatabase::database(m_name, false);
            if (d.isOpen())
                return d;
        }
        // A new session knows nothing of the open unit: what the unit wrote so far is gone with
        // the old one, and its remaining statements would be committed one by one. The unit fails
        // whole; its end finds the connection dead, and the next statement opens a new one.
        if (this == &g_main && g_tx.depth > 0) {
            g_tx.statementFailed = true;
            const QString lost = QStringLiteral("트랜잭션 중에 연결이 끊어져 작업 전체를 되돌립니다.");
            g_lastError = QSqlError(lost, lost, QSqlError::ConnectionError, QString::fromLatin1(kLostInUnitCode));
            return {};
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
        d.setConnectOptions(
            QStringLiteral("connect_timeout=3;options='-c statement_timeout=90000 -c lock_timeout=%1 "
                           "-c client_min_messages=warning'")
                .arg(qMax(1, g_config.lockWaitMs)));
    } else {
        QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(qMax(1, g_config.lockWaitMs));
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

void Connection::remove()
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
    m_serverStatements.clear();
}

bool Connection::closeIfDead()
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

QSqlQuery* Connection::prepared(const QSqlDatabase& d, const QString& sql, QSqlError* error)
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

void Connection::afterOpen(QSqlDatabase& d)
{
    QSqlQuery q(d);
    if (g_config.driver == QLatin1String("QPSQL")) {
        // The reports are single statements of hundreds of expressions: compiling them to
        // machine code cost the server more than it saved, up to seconds for the reservation
        // balance, whose estimated cost set off the compiler's costliest passes.
        q.exec(QStringLiteral("SET jit = off"));
        return;
    }
    watchSqliteWaits(*this, d);
    q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
    // The main file holds the sales: a committed one must survive a power loss.
    q.exec(m_target == Target::Main ? QStringLiteral("PRAGMA synchronous=FULL")
                                    : QStringLiteral("PRAGMA synchronous=NORMAL"));
    // The reports group hundreds of thousands of sold lines, and SQLite groups by sorting: its
    // sorter may share a large sort among helper threads, which by default it never starts.
    if (m_target == Target::Main)
        q.exec(QStringLiteral("PRAGMA threads = %1").arg(qBound(1, QThread::idealThreadCount(), 4)));
    registerSqliteFunctions(d);
}

Connection g_main(kMainConnection, Connection::Target::Main);
Connection g_audit(kAuditConnection, Connection::Target::Audit);
Connection g_log(kLogConnection, Connection::Target::Main);

bool runOnSide(Connection& c, const QString& sql, const SqlParams& params, long* count, QSqlError* error)
{
    const StatementWatch watch;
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

bool execControl(const QString& sql)
{
    // SQLite's BEGIN IMMEDIATE is where a unit waits for another program's write lock.
    const StatementWatch watch;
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

bool mainTransactionAborted()
{
    if (!QSqlDatabase::contains(g_main.name()))
        return false;
    const QSqlDatabase d = QSqlDatabase::database(g_main.name(), false);
    if (!d.isOpen() || d.driverName() != QLatin1String("QPSQL"))
        return false;
    const QVariant handle = d.driver()->handle();
    // Qt 6 names the handle's type by the client library's struct, where Qt 5 used its typedef.
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return false;
    PGconn* connection = *static_cast<PGconn* const*>(handle.constData());
    if (!connection)
        return false;
    // QtSql reads a statement's last results only when the next statement starts, and the state
    // comes with them: they are read now, as the COMMIT about to run would read them.
    if (PQtransactionStatus(connection) == PQTRANS_ACTIVE)
        while (PGresult* left = PQgetResult(connection))
            PQclear(left);
    return PQtransactionStatus(connection) == PQTRANS_INERROR;
}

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

// ---------------------------------------------------------------------------------------------
// The audit writer

namespace {

// Rows in statements of a few dozen each: the SQLite driver names every placeholder, and the
// engine looks each name up among all of them. The rows of one statement need no transaction of
// their own.
bool writeTogether(Connection& c, const QStringList& rows)
{
    constexpr qsizetype kPerStatement = 50;
    const auto insertOf = [](qsizetype n) {
        return QStringLiteral("INSERT INTO SQLTEXT (SQLTEXT, REGDTTM) VALUES ")
            + QStringList(n, QStringLiteral("(?, q_now())")).join(QStringLiteral(", "));
    };
    static const QString many = insertOf(kPerStatement);
    const StatementWatch watch;
    QSqlDatabase d = c.open();
    const bool inTransaction = rows.size() > kPerStatement;
    if (!d.isValid() || (inTransaction && !d.transaction()))
        return false;
    // Not runOnSide: a connection it opened afresh would take the rest outside the transaction.
    const auto run = [&](const QString& sql, const SqlParams& params) {
        QSqlError failed;
        QSqlQuery* q = c.prepared(d, sql, &failed);
        if (!q)
            return false;
        bindValues(*q, params);
        const bool ok = q->exec();
        q->finish();
        return ok;
    };
    bool ok = true;
    for (qsizetype from = 0; ok && from < rows.size(); from += kPerStatement) {
        const qsizetype n = std::min(kPerStatement, rows.size() - from);
        ok = run(n == kPerStatement ? many : insertOf(n), SqlParams(rows.cbegin() + from, rows.cbegin() + from + n));
    }
    if (!inTransaction || (ok && d.commit()))
        return ok;
    d.rollback();
    return false;
}

// One thread, one connection, the rows in the order they came.
class AuditWriter {
public:
    ~AuditWriter() { stop(); }

    void add(const QStringList& rows)
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_pending += rows;
            if (!m_thread.joinable()) {
                m_stopping = false;
                m_thread = std::thread([this] { run(); });
            }
        }
        m_wake.notify_one();
    }

    void flush()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_written.wait(lock, [this] { return m_pending.isEmpty() && !m_writing; });
    }

    void stop()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (!m_thread.joinable())
                return;
            m_stopping = true;
        }
        m_wake.notify_one();
        m_thread.join();
    }

private:
    void run()
    {
        // Its QtSql registration belongs to this thread, and so it is dropped here too.
        Connection c("quelmo_audit_writer", Connection::Target::Audit);
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            m_wake.wait(lock, [this] { return m_stopping || !m_pending.isEmpty(); });
            if (m_pending.isEmpty())
                break;
            const QStringList rows = std::exchange(m_pending, {});
            m_writing = true;
            lock.unlock();
            writeAuditRows(c, rows);
            lock.lock();
            m_writing = false;
            m_written.notify_all();
        }
        lock.unlock();
        c.remove();
    }

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_written;
    QStringList m_pending;
    bool m_writing = false;
    bool m_stopping = false;
    std::thread m_thread;
};

AuditWriter& writer()
{
    static AuditWriter w;
    return w;
}

void stopAuditWriter() { writer().stop(); }

}  // namespace

void queueAuditRows(const QStringList& rows)
{
    // A program that returns from main without closing its connections still writes every row:
    // while the application object ends, the driver is still there to write them with.
    static const bool atEnd = [] {
        if (QCoreApplication::instance())
            qAddPostRoutine(stopAuditWriter);
        return true;
    }();
    Q_UNUSED(atEnd);
    writer().add(rows);
}

void writeAuditRows(Connection& c, const QStringList& rows)
{
    if (rows.size() > 1 && writeTogether(c, rows))
        return;
    // Row by row, so that a refused row costs no other its place; a server out of reach is given
    // up at once, as any failed audit write is, instead of waiting out a connection for each row
    // (the program's end waits for this writer).
    for (const QString& row : rows) {
        if (!c.open().isValid())
            return;
        runOnSide(c, kAuditInsert, {row}, nullptr, nullptr);
    }
}

// ---------------------------------------------------------------------------------------------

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
    c.lockWaitMs = s.lockWaitSeconds * 1000;
    return c;
}

const ConnectionConfig& currentConfig()
{
    ensureConfigured();
    return g_config;
}

void closeAll()
{
    writer().stop();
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
QSqlDatabase auditDb()
{
    writer().flush();
    // On PostgreSQL only readers use this connection, and no write finds it dead for them.
    if (!isSqlite())
        g_audit.closeIfDead();
    return g_audit.open();
}
QSqlDatabase logDb() { return g_log.open(); }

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

bool lastErrorIsLockWait()
{
    // SQLite's codes are numbers that a server's five-character code can look like.
    return isLockWait(g_lastError) || (isSqlite() && isBusy(g_lastError));
}

QString connectionFailureText()
{
    if (g_lastError.nativeErrorCode() == QLatin1String("NOFILE"))
        return g_lastError.databaseText();
    return gfDbFailureText(DbFailure::CannotConnect);
}

ErrorInfo errorInfo(const QSqlError& e)
{
    ErrorInfo info;
    info.number = e.nativeErrorCode().isEmpty() ? QString::number(int(e.type())) : e.nativeErrorCode();
    info.connectionLost = connectionLost(e);
    if (isBusy(e)) {
        // No row: the database it would go to is the one that is locked.
        info.description = QStringLiteral("다른 프로그램이 데이터베이스를 사용하고 있습니다.\r\n"
                                          "저장되지 않았습니다. 잠시 후 다시 시도하십시오.");
        info.transient = true;
        return info;
    }
    info.description = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    if (info.description.trimmed().isEmpty())
        info.description = e.driverText();
    const QString code = e.nativeErrorCode();
    if (code == QLatin1String("NOFILE"))
        info.shown = info.description;  // the layer's own words already
    else if (code == QLatin1String(kRefusedTextCode))
        info.shown = gfDbFailureText(DbFailure::RefusedCharacter);
    else if (isLockWait(e))
        info.shown = gfDbFailureText(DbFailure::LockWait);
    else
        info.shown = gfDbFailureText(DbFailure::Statement);
    return info;
}

}  // namespace db

bool gfbConnectDB() { return db::mainDb().isValid(); }

bool gfbConnectUpdateDB() { return db::g_audit.open().isValid(); }
