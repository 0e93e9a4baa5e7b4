#pragma once

// For the database layer's own files only: the connections behind dbconnection.h and the state of
// the main connection that its transactions, statements and numbering share.

#include "dbconnection.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <QByteArray>
#include <QElapsedTimer>

#include <memory>
#include <unordered_map>

class RecordSet;

namespace db {

// One of the three connections. It alone holds its QtSql registration and the statements prepared
// on it, and drops both together: a statement prepared on a connection that was closed or opened
// again is never run.
class Connection {
public:
    enum class Target { Main, Audit };
    Connection(const char* name, Target target) : m_name(QString::fromLatin1(name)), m_target(target) {}

    const QString& name() const { return m_name; }

    // The open connection, opened when needed; invalid (with lastError set) when it cannot be.
    QSqlDatabase open();
    // Drops the registration first and the statements after it: a statement outliving its
    // connection's driver is freed without a word to a server that may be gone.
    void remove();
    // Found dead after its last failure and not opened since.
    bool dead() const { return m_dead; }
    // After a failed statement: when the server is gone, the connection is opened afresh on its
    // next use. True when it was found dead.
    bool closeIfDead();
    // The statement prepared once per connection; nullptr with `error` set when it cannot be.
    QSqlQuery* prepared(const QSqlDatabase& d, const QString& sql, QSqlError* error);
    // PostgreSQL: the statements execWatched prepared on this session, by their server-side
    // names, which are never given twice in a session.
    std::unordered_map<QString, QByteArray>& serverStatements() { return m_serverStatements; }
    QByteArray newServerStatementName() { return "quelmo_w" + QByteArray::number(++m_serverNumber); }

    // SQLite: when the connection's present wait for a lock began (its busy handler's clock).
    QElapsedTimer busySince;

private:
    void afterOpen(QSqlDatabase& d);

    QString m_name;
    Target m_target;
    bool m_dead = false;
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> m_statements;
    std::unordered_map<QString, QByteArray> m_serverStatements;
    int m_serverNumber = 0;
};

extern Connection g_main;
extern Connection g_audit;
extern Connection g_log;

// The last error, as lastError() gives it; each thread's own, since the audit writer opens and
// runs statements on a thread of its own.
extern thread_local QSqlError g_lastError;

// The main connection's transaction: levels opened and whether a level below the outermost failed.
// It goes with the connection: closing the connections ends it.
struct TransactionState {
    int depth = 0;
    bool rollbackOnly = false;
    bool statementFailed = false;  // the connection is checked when the unit ends
    bool lockWaited = false;       // a statement gave up waiting for another's lock
};
extern TransactionState g_tx;

// Runs a prepared statement on a side connection (audit, log) that nobody else depends on: a
// connection found dead is opened again and the statement tried once more.
bool runOnSide(Connection& c, const QString& sql, const SqlParams& params, long* count, QSqlError* error);

// The row of one statement in the audit table.
inline const QString kAuditInsert = QStringLiteral("INSERT INTO SQLTEXT (SQLTEXT, REGDTTM) VALUES (?, q_now())");

// Where the audit rows go on PostgreSQL. There an audited statement paid a round trip and a commit
// of the audit database before its own could start. A thread of its own takes the rows instead, in
// the order they were handed over, on a connection of its own, and writes what has gathered
// meanwhile together. The statement no longer waits for its row; whoever reads the audit table
// waits for all of them (auditDb() does, for every reader), and so do closeAll() and the end of
// the application object. SQLite stays as it was: a second writer would only queue behind the
// file's write lock. The writer is started by the first rows handed to it.
void queueAuditRows(const QStringList& rows);

// Writes rows on `c`, in their order, in statements of a few dozen each (more than one statement
// in one transaction). Should any of it fail, what it wrote is undone and each row is tried
// alone, so that one the database refuses costs no other its place. Every failure is ignored, as
// every audit write's is.
void writeAuditRows(Connection& c, const QStringList& rows);

// A statement under way on one of the connections, on the stack while it runs: a lock wait told
// during it (LockWaitHook::began) is told ended when the outermost watch ends. A wait is told only
// inside a watch, so no notice outlives the statement it belongs to.
class StatementWatch {
public:
    StatementWatch();
    ~StatementWatch();
    StatementWatch(const StatementWatch&) = delete;
    StatementWatch& operator=(const StatementWatch&) = delete;
};

// SQLite: the connection waits for another's lock by a busy handler of the layer's own, which
// keeps the set wait as the driver's busy time-out did and tells the wait.
void watchSqliteWaits(Connection& c, const QSqlDatabase& d);

// PostgreSQL: runs a statement on `c` without blocking in the driver, so that a wait for a row
// another session holds is told: the statement is sent, and while it has not returned a moment
// into it, the server is asked (on the log connection) whether another session blocks it. One
// round trip like the driver's own when nothing blocks it; prepared once per session under a name
// of the layer's. `rows` gets a read's rows, `count` the rows changed. NotRun when the driver's
// session cannot be used so (another of its commands still under way): the caller runs it the
// driver's way.
enum class Watched { Done, Failed, NotRun };
Watched execWatched(Connection& c, const QSqlDatabase& d, const QString& sql, const SqlParams& params,
                    RecordSet* rows, long* count, QSqlError* error);

// A statement that controls the main connection's transaction (begin, commit, savepoints), run
// unprepared; its failure is left in g_lastError.
bool execControl(const QString& sql);

// Whether the server has aborted the main connection's open transaction after a failed statement
// (PostgreSQL): its COMMIT would be answered with a rollback, which QtSql takes for success. Read
// from the client library's own state, without a round trip; false on SQLite, which carries on
// after a failed statement, and on a connection that is gone (its COMMIT fails by itself).
bool mainTransactionAborted();

}  // namespace db
