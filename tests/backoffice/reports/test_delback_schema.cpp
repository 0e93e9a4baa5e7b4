#include "dbtest.h"
#include "slipdeletion.h"

#include <QSqlQuery>

namespace {

// The columns of a table as "NAME TYPE", in their order, in one spelling for both engines.
QStringList columnsOf(const QString& table)
{
    QStringList out;
    QSqlQuery q(db::mainDb());
    if (db::isSqlite()) {
        EXPECT_TRUE(q.exec(QStringLiteral("PRAGMA table_info(%1)").arg(table)));
        while (q.next())
            out << q.value(1).toString().toUpper() + QLatin1Char(' ') + q.value(2).toString().toUpper().remove(QLatin1Char(' '));
    } else {
        q.prepare(QStringLiteral("SELECT column_name, data_type, character_maximum_length FROM information_schema.columns "
                                 "WHERE table_schema = 'public' AND table_name = ? ORDER BY ordinal_position"));
        q.addBindValue(table.toLower());
        EXPECT_TRUE(q.exec());
        while (q.next()) {
            QString type = q.value(1).toString().toUpper();
            if (type == QLatin1String("CHARACTER VARYING"))
                type = QStringLiteral("VARCHAR(%1)").arg(q.value(2).toInt());
            out << q.value(0).toString().toUpper() + QLatin1Char(' ') + type;
        }
    }
    return out;
}

class DelBackSchema : public DbTest {};

// A backup row is its sale row copied whole: same names, types and order, nothing more, and the
// deletion's column lists name exactly those columns.
TEST_F(DelBackSchema, EveryBackupTableMirrorsItsSaleTable)
{
    SlipDeletion logic;
    ASSERT_EQ(logic.tables().size(), 8);
    for (const auto& t : logic.tables()) {
        const QStringList sale = columnsOf(t.name);
        ASSERT_FALSE(sale.isEmpty()) << qPrintable(t.name);
        EXPECT_EQ(columnsOf(t.backup), sale) << qPrintable(t.backup);
        QStringList names;
        for (const QString& c : sale) names << c.section(QLatin1Char(' '), 0, 0);
        EXPECT_EQ(t.columns, names) << qPrintable(t.name);
    }
}

// A later sale may carry the key of a slip deleted before: the backup tables hold both copies.
TEST_F(DelBackSchema, BackupTablesTakeTheSameKeyTwice)
{
    SlipDeletion logic;
    for (const auto& t : logic.tables()) {
        const QString cols = t.columns.join(QLatin1String(", "));
        QStringList values;
        for (const QString& c : t.columns) values << (c == QLatin1String("COMPANY") ? QStringLiteral("'01'") : QStringLiteral("NULL"));
        const QString insert = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(t.backup, cols, values.join(QLatin1String(", ")));
        exec(insert);
        exec(insert);
        EXPECT_EQ(count(t.backup), 2) << qPrintable(t.backup);
    }
}

}  // namespace
