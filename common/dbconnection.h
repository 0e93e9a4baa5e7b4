#pragma once

#include "messages.h"
#include "sqlparams.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QString>

#include <functional>

class QSqlQuery;

// The three connections of both programs and the settings they are opened with: the main
// connection, the audit connection that records every statement before it runs, and a log
// connection for error rows that must survive a rollback.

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
    // How long a statement waits for a lock another terminal or program holds before it gives up
    // (PostgreSQL's lock_timeout, SQLite's busy time-out).
    int lockWaitMs = 30000;
};
void configure(const ConnectionConfig& config);
// The configuration from the installation's settings file.
ConnectionConfig configFromSettings();
const ConnectionConfig& currentConfig();
// Closes the connections, every audit row handed over written first.
void closeAll();

Engine engine();
bool isSqlite();

// The open connections (each opened on demand); invalid when it cannot be opened. Each of the three
// has one owner that also holds its prepared statements, so closing or reopening one never leaves
// a statement bound to a connection that is gone.
QSqlDatabase mainDb();
// Every audit row of the statements run so far is in the table first: a reader of the audit table
// comes through here.
QSqlDatabase auditDb();
QSqlDatabase logDb();

// Why the main database cannot be opened, in words for the user: a missing SQLite file names the
// command that creates it; a server out of reach says so. The driver's words are the error's
// description (errorInfo(lastError())), for the error row.
QString connectionFailureText();

// A database error as the error log takes it: the server's code and text for the row, and what the
// user is shown in the program's own words (ErrorInfo::shown): a lock held by another program past
// the set wait, a text the layer refused, a failed statement. It is
// taken for the connection's loss (ErrorInfo::connectionLost) when QtSql calls it a connection
// error, when the main connection was found dead after it (the server gone, the session ended, the
// network down: the layer's probe fails too), or on SQLite when the database file could no longer
// be read or written (an I/O error, a file that cannot be opened: its disk or share gone). Asked
// right after the failure, before the main connection is used again.
ErrorInfo errorInfo(const QSqlError& error);

// The last error that a statement of the database layer met (empty when the last one succeeded).
QSqlError lastError();
bool lastErrorIsDuplicateKey();
// The last error was a wait for another session's lock given up after the set wait.
bool lastErrorIsLockWait();

// The main connection lost inside a transaction is never opened again in it: the unit fails whole.
// Statements of the unit fail with this error, taken for the connection's loss.
inline constexpr const char* kLostInUnitCode = "QLOSTINUNIT";
// A text holding a character the database refuses is stopped before it reaches the driver, with
// this error.
inline constexpr const char* kRefusedTextCode = "QREFUSEDTEXT";

// A statement of this program waiting for a lock that another terminal or program holds (a row
// on PostgreSQL, the database file on SQLite), within the set wait. `began` is called once per
// statement, a moment into the wait, with the words that say what it waits for and how long at
// most; `ended` once the statement has returned, whatever it gave. Both run on the program's main
// thread from inside the statement, which holds the main connection: neither may run a statement
// nor run the event loop's timers and queued calls. The widget library's gsShowLockWaits shows
// them; without a hook a wait passes unseen.
struct LockWaitHook {
    std::function<void(const QString& text)> began;
    std::function<void()> ended;
};
void setLockWaitHook(LockWaitHook hook);
// What the user is told while a statement waits on a lock, with the set wait in seconds.
QString lockWaitText();

// Binds values as every statement here is bound: a secret by its value, a text never set as an
// empty text.
void bindValues(QSqlQuery& q, const SqlParams& params);

}  // namespace db

bool gfbConnectDB();
bool gfbConnectUpdateDB();
