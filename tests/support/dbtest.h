#pragma once

#include "database.h"
#include "recordingsink.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

// A fresh main and audit database per test: SQLite files in a temporary folder, or, when
// QUELMO_TEST_PG names a server ("host=...;port=...;user=..."), two PostgreSQL databases emptied
// and rebuilt for every test. Messages are recorded, and the program's end is only counted.
class DbTest : public ::testing::Test {
protected:
    void SetUp() override;
    // Fails the test when a transaction was left open or a queued answer was never asked for.
    void TearDown() override;

    // A single value of the first row, or an invalid variant.
    QVariant scalar(const QString& sql, const SqlParams& params = {});
    // One column of every row, as text, in the statement's order.
    QStringList column(const QString& sql, const SqlParams& params = {});
    qint64 count(const QString& table, const QString& where = {}, const SqlParams& params = {});
    // Runs a statement directly on the main database (test data), failing the test on error.
    void exec(const QString& sql, const SqlParams& params = {});
    QVariant auditScalar(const QString& sql);

    static bool onPostgres();

    RecordingSink sink;
    int terminated = 0;
    std::unique_ptr<QTemporaryDir> dir;
};
