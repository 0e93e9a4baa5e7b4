#pragma once

#include "database.h"

#include <functional>

// The database the tests and benchmarks run on: SQLite files by default, or the PostgreSQL server
// that QUELMO_TEST_PG names ("host=...;port=...;user=...").
namespace testenv {

bool onPostgres();
// Runs work on a connection to the server's "postgres" database, opened for this call only.
bool withAdmin(const db::ConnectionConfig& cfg, const std::function<bool(QSqlDatabase&, QString*)>& work, QString* error);
db::ConnectionConfig pgConfig(const QString& mainDb, const QString& auditDb);

// Drops and creates the two databases of the configuration on the server, with collation and
// character type "C" so that ordering and UPPER give what SQLite gives. The program's open
// connections are closed first. The databases are dropped again when the process's
// QCoreApplication is destroyed, so a test run leaves nothing on the server.
bool recreatePgDatabases(const db::ConnectionConfig& cfg, QString* error);

// A new, empty main and audit database of this process on the engine the environment names:
// two SQLite files in a folder removed at exit, or "<prefix>_<pid>_main" and "_audit" on the
// server, recreated and dropped at exit. Calling it again gives empty databases again.
bool freshDatabases(const QString& prefix, db::ConnectionConfig* cfg, QString* error);

}  // namespace testenv
