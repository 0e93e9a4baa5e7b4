#pragma once

#include <QString>

// A database for the benchmarks: a fresh SQLite pair in a temporary folder, or the PostgreSQL
// server that QUELMO_TEST_PG names (its databases are rebuilt).
bool benchOpenDatabase(QString* error);
