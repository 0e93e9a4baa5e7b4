#pragma once

#include "messages.h"

#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

// Database access of both programs: the main connection, the audit connection that records every
// statement before it runs, and a log connection for error rows that must survive a rollback.
// Values always travel as bound parameters ('?' placeholders, in order).

using SqlParams = QVariantList;

// A query's whole result, fetched at once so its row count is known before a screen fills a grid.
class RecordSet {
public:
    QStringList columns;
    QList<QVariantList> rows;

    int rowCount() const { return int(rows.size()); }
    int columnCount() const { return int(columns.size()); }
    bool isEmpty() const { return rows.isEmpty(); }
    // Column lookup ignores case: PostgreSQL folds unquoted names to lower case.
    int columnIndex(const QString& name) const;
    QVariant value(int row, int column) const;
    QVariant value(int row, const QString& column) const;
    // The value as text, a NULL as an empty text.
    QString text(int row, int column) const;
    QString text(int row, const QString& column) const;
    qint64 number(int row, const QString& column) const;
};

// One statement with its values, for the callers that send several as one unit.
struct SqlStatement {
    QString sql;
    SqlParams params;
    // Indexes of params that must never reach the audit or error rows (a password).
    QSet<int> maskedParams;
};

namespace db {

enum class Engine { Sqlite, Postgres };

// Connection names under which the three connections are registered with QtSql.
inline constexpr const char* kMainConnection = "quelmo_main";
inline constexpr const char* kAuditConnection = "quelmo_audit";
inline constexpr const char* kLogConnection = "quelmo_log";

// Replaces the connection settings (tests and the database tool); closes open connections.
struct ConnectionConfig {
    QString driver = QStringLiteral("QSQLITE");
    QString mainDb;
    QString auditDb;
    QString host;
    int port = 0;
    QString user;
    QString password;
};
void configure(const ConnectionConfig& config);
// The configuration from the installation's settings file.
ConnectionConfig configFromSettings();
const ConnectionConfig& currentConfig();
void closeAll();

Engine engine();
bool isSqlite();

// The open main connection (opened on demand); invalid when it cannot be opened.
QSqlDatabase mainDb();
QSqlDatabase logDb();

// Opens a connection with the given name and database name using the current settings, with the
// 3-second connect time-out and 90-second statement time-out; registers the SQLite functions.
bool openConnection(const QString& name, const QString& database, QSqlError* error = nullptr);

// The statement as the audit shows it: values written in as quoted literals, then every
// apostrophe turned into a backtick.
QString auditText(const QString& sql, const SqlParams& params, const QSet<int>& masked = {});
// The statement with its values written in as quoted literals (apostrophes doubled).
QString inlineParams(const QString& sql, const SqlParams& params, const QSet<int>& masked = {});

// A database error as the error log takes it: the server's code and text.
ErrorInfo errorInfo(const QSqlError& error);

// The last error that a statement of the routines below met (empty when the last one succeeded).
QSqlError lastError();
bool lastErrorIsDuplicateKey();

// Writes a C_ERROR row outside the caller's transaction (deferred to its end on SQLite). A failed
// write leaves its own error in `error` (empty when the log connection could not be opened).
bool writeErrorRow(const QString& number, const QString& label, const QString& message,
                   const QString& other, QSqlError* error = nullptr);

// Runs one statement on the main connection after its audit row, without reporting a failure;
// for callers that handle a failure themselves (a key race that is retried).
bool execQuiet(const QString& sql, const SqlParams& params, long* count,
               const QSet<int>& masked = {});

// Escapes %, _ and the escape character itself for a LIKE pattern used with ESCAPE '\'.
QString likeEscape(const QString& text);
// "?, ?, ?" for an IN list of n values.
QString placeholders(int n);

}  // namespace db

bool gfbConnectDB();
bool gfbConnectUpdateDB();

// A query: message 17 for a blank text; false without a message when the database is out of
// reach; a failure of the server reported through the error log.
bool gfbSqlSelectDB(const QString& sql, RecordSet& rs, long& count);
bool gfbSqlSelectDB(const QString& sql, const SqlParams& params, RecordSet& rs, long& count);

// One statement that changes data, audited first; a failure is reported with the statement.
bool gfbSqlExecuteDB(const QString& sql, long& count);
bool gfbSqlExecuteDB(const QString& sql, const SqlParams& params, long& count,
                     const QSet<int>& maskedParams = {});
// Several statements as one unit: one transaction (or inside the caller's), one audit row each.
bool gfbSqlExecuteDB(const QList<SqlStatement>& statements, long& count);

// The audit write; every failure of its own is ignored.
bool gfbSqlExecuteUpdateDB(const QString& sql, const SqlParams& params, long& count);

// The server's date as YYYYMMDD, empty when it cannot be read.
QString gfRdoGetDbSysDate();
// The server's local time as "YYYY-MM-DD hh:mm:ss", empty when it cannot be read.
QString gfDbNow();

// Transactions on the main connection. `immediate` takes the write lock at once on SQLite, as
// number allocation and stock writes need.
bool gfbBeginTrans(bool immediate = false);
bool gfbCommitTrans();
void gsRollbackTrans();
bool gfbInTransaction();

// Rolls back unless committed; a failed begin leaves ok() false.
class DbTransaction {
public:
    explicit DbTransaction(bool immediate = false);
    ~DbTransaction();
    DbTransaction(const DbTransaction&) = delete;
    DbTransaction& operator=(const DbTransaction&) = delete;
    bool ok() const { return m_active; }
    bool commit();
    void rollback();

private:
    bool m_active = false;
};

// Runs `attempt` in a savepoint of the open transaction up to `tries` times while it fails on a
// duplicate key (a concurrent writer took the same MAX + 1). `attempt` runs its colliding
// statement through db::execQuiet; the final failure, or any other, is reported once with `label`.
bool gfbRetryOnDuplicate(const QString& label, const std::function<bool()>& attempt, int tries = 5);

// New keys by MAX + 1 inside the caller's transaction: reads the greatest number in use, inserts
// the row under the next one written with `width` digits, and on a duplicate key (a concurrent
// writer took the same number) reads again and retries. Numbers run out after `last`; a failed
// read is reported by the read itself, any other failure once with `label`.
enum class NumberedInsert { Inserted, Exhausted, Failed };
NumberedInsert gfInsertNumbered(const QString& label, int width, int last,
                                const std::function<bool(int* greatest)>& readGreatest,
                                const std::function<bool(const QString& number)>& insert,
                                QString* number = nullptr);
// The first column of the first row as a number (0 for NULL), for readGreatest.
bool gfbReadNumber(const QString& sql, const SqlParams& params, int* value);
