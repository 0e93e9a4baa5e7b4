#pragma once

// For the database layer's own files only: the connections behind dbconnection.h and the state of
// the main connection that its transactions, statements and numbering share.

#include "dbconnection.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <memory>
#include <unordered_map>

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

private:
    void afterOpen(QSqlDatabase& d);

    QString m_name;
    Target m_target;
    bool m_dead = false;
    std::unordered_map<QString, std::unique_ptr<QSqlQuery>> m_statements;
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

// A statement that controls the main connection's transaction (begin, commit, savepoints), run
// unprepared; its failure is left in g_lastError.
bool execControl(const QString& sql);

// Whether the server has aborted the main connection's open transaction after a failed statement
// (PostgreSQL): its COMMIT would be answered with a rollback, which QtSql takes for success. Read
// from the client library's own state, without a round trip; false on SQLite, which carries on
// after a failed statement, and on a connection that is gone (its COMMIT fails by itself).
bool mainTransactionAborted();

}  // namespace db
