#pragma once

#include "messages.h"
#include "sqlparams.h"

#include <QSqlError>
#include <QString>

#include <functional>

// Transactions on the main connection, and what the side connections record around the statements
// run in them: the audit row written before each statement, and the error log, whose report of a
// failure waits for the end of the unit it happened in.

namespace db {

// The statement as the audit shows it: values written in as quoted literals, then every
// apostrophe turned into a backtick.
QString auditText(const QString& sql, const SqlParams& params);
// The statement with its values written in as quoted literals (apostrophes doubled); a Secret as
// '********'.
QString inlineParams(const QString& sql, const SqlParams& params);

// Measurement seam: sees every read and write the main connection is about to run and every audit
// row written before a write, with its values (transaction control left out), so a benchmark can
// replay a flow's very statements bare.
enum class StatementTarget { Main, Audit };
void setStatementHook(std::function<void(StatementTarget target, const QString& sql, const SqlParams& params)> hook);

// Gathers the audit rows of the statements run while it lives and writes them when it ends, in
// one transaction of the audit database: a save of a thousand rows paid a commit of the audit
// database for each, several times what its own rows cost. Begun inside the caller's transaction
// and ended before its commit, so every statement that is committed has its row (on PostgreSQL
// handed to the audit writer then, behind the rows before them); a failed or rolled-back statement
// keeps its row as well. Only the outermost of nested batches writes.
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

}  // namespace db

// The audit write on the audit connection; every failure of its own is ignored.
bool gfbSqlExecuteUpdateDB(const QString& sql, const SqlParams& params, long& count);

// The provider's unspecified failure: reporting it ends the program without an error row.
inline const QString kFatalErrorNumber = QStringLiteral("-2147467259");

// Shows the error, then writes its C_ERROR row on the log connection (outside any transaction);
// ends the program on the fatal number or when the row cannot be written. Inside a transaction
// both wait for its end (gsReportDeferredErrors), so no box is open while the database is locked.
// Where the rows are kept on disk (db::keepUnwrittenErrorRows, the terminal), a row that cannot be
// written is kept and the program runs on. A lost connection is shown as kConnectionLostText
// everywhere: the layer cannot know whether the step holds an accepted payment, so the payment
// window that keeps one says so itself. A failure of the database is shown in the program's own
// words (ErrorInfo::shown); the row keeps the driver's.
void gsErrorLog(const ErrorInfo& error, const QString& label, const QString& extra = {});
// Shows and logs the errors reported while a transaction was open; the transaction calls it when
// its outermost level ends, telling whether the unit ended with its connection lost: then every
// error of it is that loss, shown once.
void gsReportDeferredErrors(bool connectionLost = false);

inline const QString kConnectionLostText = gfDbFailureText(DbFailure::ConnectionLost);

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
// Whether the last unit that ended found its connection lost (and told the user so).
bool gfbLastUnitLostConnection();
// Whether the last unit that ended failed on a statement that gave up waiting for a lock another
// terminal or program held (the set wait, DATABASE/LOCKWAIT): trying its work again at once would
// wait as long again.
bool gfbLastUnitWaitedOut();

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
