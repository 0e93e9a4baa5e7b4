#pragma once

#include "database.h"

#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

// Makes `table` refuse one kind of write (`event`: "INSERT", "UPDATE", "DELETE") on either
// engine, as a lost or failing server would; the statement fails with "<table> refused" in lower
// case. false lets it take them again.
inline void refuseWrites(const QString& table, const QString& event, bool refuse)
{
    const QString name = QStringLiteral("refuse_") + table.toLower();
    const QString message = table.toLower() + QStringLiteral(" refused");
    QStringList statements;
    if (db::isSqlite()) {
        statements << (refuse ? QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, '%4'); END")
                                    .arg(name, event, table, message)
                              : QStringLiteral("DROP TRIGGER IF EXISTS %1").arg(name));
    } else if (refuse) {
        statements << QStringLiteral("CREATE FUNCTION %1() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION '%2'; END $$ LANGUAGE plpgsql")
                          .arg(name, message)
                   << QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()").arg(name, event, table);
    } else {
        statements << QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2").arg(name, table)
                   << QStringLiteral("DROP FUNCTION IF EXISTS %1()").arg(name);
    }
    for (const QString& sql : statements) {
        QSqlQuery q(db::mainDb());
        EXPECT_TRUE(q.exec(sql)) << qPrintable(q.lastError().text());
    }
}
