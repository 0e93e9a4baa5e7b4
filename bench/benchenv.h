#pragma once

#include <QString>

// The benchmarks' database, made once per process with the schema and company "01": a fresh
// SQLite pair in a temporary folder, or a fresh pair on the PostgreSQL server that QUELMO_TEST_PG
// names, dropped when the program ends.
bool benchOpenDatabase(QString* error);
