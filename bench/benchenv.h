#pragma once

#include <QString>
#include <QVariantList>

// The benchmarks' database, made once per process with the schema and company "01": a fresh
// SQLite pair in a temporary folder, or a fresh pair on the PostgreSQL server that QUELMO_TEST_PG
// names, dropped when the program ends.
bool benchOpenDatabase(QString* error);

// The bare read a measurement is set against: runs the statement and touches every value of every
// row, as a screen filling a grid would. Returns the number of rows.
long benchScanRows(const QString& sql, const QVariantList& values = {});
