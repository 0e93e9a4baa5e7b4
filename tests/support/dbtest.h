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
    // From now on the audit database notes the order its rows come in (the place of a row in the
    // table does not tell it on PostgreSQL, which fills gaps left in earlier pages).
    void keepAuditOrder();
    // The texts of the audit rows that are LIKE `pattern` in the order they were written since
    // keepAuditOrder, read on `d` (by default the layer's own audit connection).
    static QStringList auditRows(const QString& pattern, const QSqlDatabase& d = db::auditDb());

    static bool onPostgres();

    RecordingSink sink;
    int terminated = 0;
    std::unique_ptr<QTemporaryDir> dir;
};

// Rows one a line, for a comparison that shows where two lists part.
inline std::string joined(const QStringList& rows) { return rows.join(QLatin1Char('\n')).toStdString(); }
