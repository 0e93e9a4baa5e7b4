/*
 * Installs or removes a trigger that aborts inserts into C_ERROR, run over the main connection
 * with a failed statement reported to the running test.
 */
#pragma once

#include "database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

// Makes C_ERROR refuse every row, on either engine, as an error table the log connection cannot
// write would; false lets it take rows again.
inline void refuseErrorRows(bool refuse)
{
    QStringList statements;
    if (db::isSqlite()) {
        statements << (refuse ? QStringLiteral("CREATE TRIGGER refuse_error_rows BEFORE INSERT ON C_ERROR "
                                               "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                              : QStringLiteral("DROP TRIGGER IF EXISTS refuse_error_rows"));
    } else if (refuse) {
        // A PostgreSQL trigger can only call a function that exists, so the function comes first;
        // neither CREATE tolerates a second call with true before one with false.
        statements << QStringLiteral("CREATE FUNCTION refuse_error_rows() RETURNS trigger AS $$ "
                                     "BEGIN RAISE EXCEPTION 'refused'; END $$ LANGUAGE plpgsql")
                   << QStringLiteral("CREATE TRIGGER refuse_error_rows BEFORE INSERT ON C_ERROR "
                                     "FOR EACH ROW EXECUTE FUNCTION refuse_error_rows()");
    } else {
        // The trigger depends on the function and has to go first; IF EXISTS lets false run when
        // nothing was installed.
        statements << QStringLiteral("DROP TRIGGER IF EXISTS refuse_error_rows ON C_ERROR")
                   << QStringLiteral("DROP FUNCTION IF EXISTS refuse_error_rows()");
    }
    for (const QString& sql : statements) {
        QSqlQuery q(db::mainDb());
        EXPECT_TRUE(q.exec(sql)) << qPrintable(q.lastError().text());
    }
}
