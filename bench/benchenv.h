#pragma once

#include <QString>
#include <QVariantList>

// The benchmarks' database, made once per process with the schema and company "01": a fresh
// SQLite pair in a temporary folder, or a fresh pair on the PostgreSQL server that QUELMO_TEST_PG
// names, dropped when the program ends.
bool benchOpenDatabase(QString* error);

// The database opened and `company` given the code rows a new company gets, once per code. Every
// benchmark that writes keeps its masters and documents under a company of its own, so that all
// of them stand side by side in the one database whatever ran before.
bool benchOpenCompany(const QString& company, QString* error);

// The bare read a measurement is set against: runs the statement and touches every value of every
// row, as a screen filling a grid would. Returns the number of rows.
long benchScanRows(const QString& sql, const QVariantList& values = {});

// Sets the measurement `measured` beside the bare read `bare` in the table printed at the end of
// the run (benchmark names without their arguments; a measurement with arguments is set beside the
// bare read with the same ones, or beside the bare read without any). A measurement that times its
// own bare read reports it in the counter "bare_ms" and the ratio of each statement in a counter
// named "r_<statement>"; the table takes those without a call here.
int benchBeside(const char* measured, const char* bare);
#define BENCH_BESIDE(measured, bare) [[maybe_unused]] static const int measured##Beside = benchBeside(#measured, #bare)

// A benchmark registered to count, and to choose its number of iterations by, the time on the
// wall: on PostgreSQL the statement runs in the server, whose work the client's CPU time does not
// see, so counted by CPU time a benchmark ran ten iterations in one run and a hundred in the next,
// and the figures of the two did not compare.
#define BENCH(function) BENCHMARK(function)->UseRealTime()
