#pragma once

// For the database layer's own files only: the connections behind dbconnection.h and the state of
// the main connection that its transactions, statements and numbering share.

#include "dbconnection.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>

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

// The last error, as lastError() gives it.
extern QSqlError g_lastError;

// The main connection's transaction: levels opened and whether a level below the outermost failed.
// It goes with the connection: closing the connections ends it.
struct TransactionState {
    int depth = 0;
    bool rollbackOnly = false;
    bool statementFailed = false;  // the connection is checked when the unit ends
};
extern TransactionState g_tx;

// Runs a prepared statement on a side connection (audit, log) that nobody else depends on: a
// connection found dead is opened again and the statement tried once more.
bool runOnSide(Connection& c, const QString& sql, const SqlParams& params, long* count, QSqlError* error);

// A statement that controls the main connection's transaction (begin, commit, savepoints), run
// unprepared; its failure is left in g_lastError.
bool execControl(const QString& sql);

}  // namespace db
