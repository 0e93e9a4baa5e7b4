#pragma once

#include "database.h"

// The database the tests and benchmarks run on: SQLite files by default, or the PostgreSQL server
// that QUELMO_TEST_PG names ("host=...;port=...;user=...").
namespace testenv {

bool onPostgres();
db::ConnectionConfig pgConfig(const QString& mainDb, const QString& auditDb);
// Drops and creates the two databases of the configuration on the server.
bool recreatePgDatabases(const db::ConnectionConfig& cfg, QString* error);

}  // namespace testenv
