#pragma once

#include "messages.h"
#include "sqlparams.h"

#include <QList>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <optional>

class QSqlQuery;

// Database access of both programs: the main connection, the audit connection that records every
// statement before it runs, and a log connection for error rows that must survive a rollback.
// Values always travel as bound parameters ('?' placeholders, in order); a password travels as a
// Secret (sqlparams.h) so that no record of the statement shows it.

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
    QVariant value(int row, const QString& column) const;
    // The value as text, a NULL as an empty text.
    QString text(int row, const QString& column) const;
    qint64 number(int row, const QString& column) const;
    // By position, only for the generic code lists whose statements come from their callers
    // (code first, name second); every other reader names its columns.
    QVariant valueAt(int row, int column) const;
    QString textAt(int row, int column) const;
};

// One statement with its values, for the callers that send several as one unit.
struct SqlStatement {
    QString sql;
    SqlParams params;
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
    // SQLite: make a missing database file. Only the database tool's create does; everyone else
    // opens an existing file read-write, so a mistyped path is reported instead of made empty.
    bool createMissing = false;
};
void configure(const ConnectionConfig& config);
// The configuration from the installation's settings file.
ConnectionConfig configFromSettings();
const ConnectionConfig& currentConfig();
void closeAll();

Engine engine();
bool isSqlite();

// The open connections (each opened on demand); invalid when it cannot be opened. Each of the three
// has one owner that also holds its prepared statements, so closing or reopening one never leaves
// a statement bound to a connection that is gone.
QSqlDatabase mainDb();
QSqlDatabase auditDb();
QSqlDatabase logDb();

// How long a SQLite statement waits for another program's write lock before it gives up with
// the "in use" message; short, so that nobody faces a frozen window.
inline constexpr int kSqliteBusyMs = 4000;

// The statement as the audit shows it: values written in as quoted literals, then every
// apostrophe turned into a backtick.
QString auditText(const QString& sql, const SqlParams& params);
// The statement with its values written in as quoted literals (apostrophes doubled); a Secret as
// '********'.
QString inlineParams(const QString& sql, const SqlParams& params);

// Why the main database cannot be opened, in words for the user: a missing SQLite file names the
// command that creates it; a server out of reach says so before the driver's own words.
QString connectionFailureText();

// A database error as the error log takes it: the server's code and text; a SQLite write lock held
// by another program, or a database file that is missing, in words a user understands. It is
// taken for the connection's loss (ErrorInfo::connectionLost) when QtSql calls it a connection
// error, when the main connection was found dead after it (the server gone, the session ended, the
// network down: the layer's probe fails too), or on SQLite when the database file could no longer
// be read or written (an I/O error, a file that cannot be opened: its disk or share gone). Asked
// right after the failure, before the main connection is used again.
ErrorInfo errorInfo(const QSqlError& error);

// The last error that a statement of the routines below met (empty when the last one succeeded).
QSqlError lastError();
bool lastErrorIsDuplicateKey();

// Writes a C_ERROR row on the log connection, outside the caller's transaction. A failed write
// leaves its own error in `error` (empty when the log connection could not be opened). With the
// rows kept on disk (below), a row that cannot be written now is kept and true is given; false
// only when the file cannot take it either.
bool writeErrorRow(const QString& number, const QString& label, const QString& message,
                   const QString& other, QSqlError* error = nullptr);

// The terminal's rule for error rows, off by default (the back office, whose error log ends the
// program when its row cannot be written). On: a row that cannot be written is kept in the file
// `path` (by default "<base folder>/ErrorJournal"), one JSON object a line with the time of the
// failure, and the error log runs on. The kept rows reach C_ERROR oldest first, each once, with
// their own time, once a statement on the main database next succeeds outside a transaction, or
// by writeKeptErrorRows; a new row waits behind them.
void keepUnwrittenErrorRows(bool on, const QString& path = {});
bool keepsUnwrittenErrorRows();
QString errorJournalPath();
// Writes the kept rows now (not inside a transaction: SQLite's log connection would wait for its
// lock); true when none is left.
bool writeKeptErrorRows();

// Runs one statement on the main connection after its audit row, without reporting a failure;
// for callers that handle a failure themselves (a key race that is retried).
bool execQuiet(const QString& sql, const SqlParams& params, long* count);

// The typed face of the routines below. Each reports its own failure once (through the error
// log) and then gives no value; a caller only decides what the screen does next.
std::optional<RecordSet> select(const QString& sql, const SqlParams& params = {});
// The same for a report's read, prepared for this run alone so that PostgreSQL plans it for the
// period and filters at hand: a statement kept prepared gets one plan for any values after a few
// runs, which suits the short reads of the sale screens but can stretch a report over a long
// period from seconds to minutes.
std::optional<RecordSet> selectReport(const QString& sql, const SqlParams& params = {});
// The first column of the first row; a missing row or a NULL gives T's empty value.
template <typename T>
std::optional<T> scalar(const QString& sql, const SqlParams& params = {});
// The number of rows the statement changed.
std::optional<long> execute(const QString& sql, const SqlParams& params = {});
// A statement meant to change exactly one row (the save of a record by its key). NoRow when it
// changed none (the record was deleted meanwhile): the caller rolls back and says so.
enum class One { Done, NoRow, Failed };
One executeOne(const QString& sql, const SqlParams& params = {});
// Several statements as one unit: one transaction (or inside the caller's), one audit row each.
bool executeAll(const QList<SqlStatement>& statements);

// The greatest code in use among the all-digit codes of a column (0 when there is none), for MAX +
// 1 numbering: a code such as "HQ" is passed over on both engines instead of failing the cast.
// `table`, `column` and `where` are the program's own text; the values of `where` are bound.
std::optional<int> greatestCode(const QString& table, const QString& column, const QString& where,
                                const SqlParams& params);

// Test seam: runs inside gfInsertNumbered between choosing a number and inserting it, so a test can
// take the same number from another connection, as a concurrent writer would.
void setNumberingRaceHook(std::function<void(const QString& number)> hook);

// Binds values as every statement here is bound: a secret by its value, a text never set as an
// empty text.
void bindValues(QSqlQuery& q, const SqlParams& params);

// Measurement seam: sees every read and write the main connection is about to run and every audit
// row written before a write, with its values (transaction control left out), so a benchmark can
// replay a flow's very statements bare.
enum class StatementTarget { Main, Audit };
void setStatementHook(std::function<void(StatementTarget target, const QString& sql, const SqlParams& params)> hook);

// Gathers the audit rows of the statements run while it lives and writes them when it ends, in
// one transaction of the audit database: a save of a thousand rows paid a commit of the audit
// database for each, several times what its own rows cost. Begun inside the caller's transaction
// and ended before its commit, so every statement that is committed has its row; a failed or
// rolled-back statement keeps its row as well. Only the outermost of nested batches writes.
class AuditBatch {
public:
    AuditBatch();
    ~AuditBatch();
    AuditBatch(const AuditBatch&) = delete;
    AuditBatch& operator=(const AuditBatch&) = delete;
    // Writes the rows gathered and ends the batch; later statements are audited one by one again.
    void end();

private:
    bool m_active = true;
};

// Escapes %, _ and the escape character itself for a LIKE pattern used with ESCAPE '\'.
QString likeEscape(const QString& text);
// Appended to a select inside a transaction so the rows it reads stay as read until the commit:
// " FOR UPDATE" on PostgreSQL, nothing on SQLite (its write lock covers them).
QString lockRowsClause();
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
bool gfbSqlExecuteDB(const QString& sql, const SqlParams& params, long& count);
// Several statements as one unit: one transaction (or inside the caller's), one audit row each.
bool gfbSqlExecuteDB(const QList<SqlStatement>& statements, long& count);

// The audit write; every failure of its own is ignored.
bool gfbSqlExecuteUpdateDB(const QString& sql, const SqlParams& params, long& count);

// The server's date as YYYYMMDD, empty when it cannot be read.
QString gfRdoGetDbSysDate();
// The server's local time as "YYYY-MM-DD hh:mm:ss", empty when it cannot be read.
QString gfDbNow();

// Transactions on the main connection. On SQLite every transaction takes the write lock at once
// (BEGIN IMMEDIATE): a transaction that reads and then writes would otherwise fail outright when
// another program writes. A transaction begun inside another joins it: only the outermost commits,
// and a failure anywhere rolls back the whole unit. Errors reported inside a transaction are shown
// and logged when its outermost level ends, so no box waits for an answer while the database is
// locked.
bool gfbBeginTrans();
// False when the unit is to be rolled back (an inner level failed) or the commit failed.
bool gfbCommitTrans();
void gsRollbackTrans();
bool gfbInTransaction();

// Rolls back unless committed; a failed begin leaves ok() false.
class DbTransaction {
public:
    DbTransaction();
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
// Refused outside a transaction: a savepoint needs one.
bool gfbRetryOnDuplicate(const QString& label, const std::function<bool()>& attempt, int tries = 5);

// New keys by MAX + 1 inside the caller's transaction (refused outside one): reads the greatest number in use, inserts
// the row under the next one written with `width` digits, and on a duplicate key (a concurrent
// writer took the same number) reads again and retries. Numbers run out after `last`; a failed
// read is reported by the read itself, any other failure once with `label`.
enum class NumberedInsert { Inserted, Exhausted, Failed };
NumberedInsert gfInsertNumbered(const QString& label, int width, int last,
                                const std::function<bool(int* greatest)>& readGreatest,
                                const std::function<bool(const QString& number)>& insert,
                                QString* number = nullptr);

// The same for the rows of one save numbered in a row from one read: row i goes in under the
// greatest number + i + 1, all of them in one savepoint. A duplicate key rolls every row back to
// it, and they are numbered and written again from a fresh read. Exhausted, with nothing written,
// when the last row's number would pass `last`.
NumberedInsert gfInsertNumberedRows(const QString& label, int width, int last, int count,
                                    const std::function<bool(int* greatest)>& readGreatest,
                                    const std::function<bool(int row, const QString& number)>& insert);

// ---------------------------------------------------------------------------------------------

template <typename T>
std::optional<T> db::scalar(const QString& sql, const SqlParams& params)
{
    const std::optional<RecordSet> rs = select(sql, params);
    if (!rs)
        return std::nullopt;
    if (rs->isEmpty() || rs->valueAt(0, 0).isNull())
        return T{};
    return rs->valueAt(0, 0).template value<T>();
}
