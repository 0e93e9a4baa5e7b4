#pragma once

#include "sqlparams.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

// Reads and writes on the main connection: the typed face the screens use, and the routines of the
// same behaviour that the shell's own code calls by their older names. Values always travel as
// bound parameters ('?' placeholders, in order); a password travels as a Secret (sqlparams.h) so
// that no record of the statement shows it. Every write is audited first.

// A query's whole result, fetched at once so its row count is known before a screen fills a grid.
class RecordSet {
public:
    QStringList columns;
    QList<QVariantList> rows;

    int rowCount() const { return int(rows.size()); }
    int columnCount() const { return int(columns.size()); }
    bool isEmpty() const { return rows.isEmpty(); }
    // Column lookup ignores case: PostgreSQL folds unquoted names to lower case.
    int columnIndex(const QString& name) const;
    QVariant value(int row, const QString& column) const;
    // The value as text, a NULL as an empty text.
    QString text(int row, const QString& column) const;
    qint64 number(int row, const QString& column) const;
    // By position, only for the generic code lists whose statements come from their callers
    // (code first, name second); every other reader names its columns.
    QVariant valueAt(int row, int column) const;
    QString textAt(int row, int column) const;
};

namespace db {

// Runs one statement on the main connection after its audit row, without reporting a failure;
// for callers that handle a failure themselves (a key race that is retried).
bool execQuiet(const QString& sql, const SqlParams& params, long* count);

// The typed face. Each reports its own failure once (through the error log) and then gives no
// value; a caller only decides what the screen does next.
std::optional<RecordSet> select(const QString& sql, const SqlParams& params = {});
// The same for a report's read, prepared for this run alone so that PostgreSQL plans it for the
// period and filters at hand: a statement kept prepared gets one plan for any values after a few
// runs, which suits the short reads of the sale screens but can stretch a report over a long
// period from seconds to minutes.
std::optional<RecordSet> selectReport(const QString& sql, const SqlParams& params = {});
// The first column of the first row; a missing row or a NULL gives T's empty value.
template <typename T>
std::optional<T> scalar(const QString& sql, const SqlParams& params = {});
// The number of rows the statement changed.
std::optional<long> execute(const QString& sql, const SqlParams& params = {});
// A statement meant to change exactly one row (the save of a record by its key). NoRow when it
// changed none (the record was deleted meanwhile): the caller rolls back and says so.
enum class One { Done, NoRow, Failed };
One executeOne(const QString& sql, const SqlParams& params = {});
// Several statements as one unit: one transaction (or inside the caller's), one audit row each.
bool executeAll(const QList<SqlStatement>& statements);

// Escapes %, _ and the escape character itself for a LIKE pattern used with ESCAPE '\'.
QString likeEscape(const QString& text);
// A LIKE pattern for ESCAPE '\' that finds `text` anywhere, its %, _ and \ taken as typed.
QString containsPattern(const QString& text);
// Condition: `column` contains `text` as typed, whatever the letter case. LIKE ignores ASCII case
// on SQLite and not on PostgreSQL, so both sides are upper-cased: one meaning on both engines.
SqlStatement containsAnyCaseSql(const QString& column, const QString& text);
// Appended to a select inside a transaction so the rows it reads stay as read until the commit:
// " FOR UPDATE" on PostgreSQL, nothing on SQLite (its write lock covers them).
QString lockRowsClause();
// "?, ?, ?" for an IN list of n values.
QString placeholders(int n);

}  // namespace db

// A query: message 17 for a blank text; false without a message when the database is out of
// reach; a failure of the server reported through the error log.
bool gfbSqlSelectDB(const QString& sql, RecordSet& rs, long& count);
bool gfbSqlSelectDB(const QString& sql, const SqlParams& params, RecordSet& rs, long& count);

// One statement that changes data, audited first; a failure is reported with the statement.
bool gfbSqlExecuteDB(const QString& sql, long& count);
bool gfbSqlExecuteDB(const QString& sql, const SqlParams& params, long& count);
// Several statements as one unit: one transaction (or inside the caller's), one audit row each.
bool gfbSqlExecuteDB(const QList<SqlStatement>& statements, long& count);

// The server's date as YYYYMMDD, empty when it cannot be read.
QString gfRdoGetDbSysDate();
// The server's local time as "YYYY-MM-DD hh:mm:ss", empty when it cannot be read.
QString gfDbNow();

// ---------------------------------------------------------------------------------------------

template <typename T>
std::optional<T> db::scalar(const QString& sql, const SqlParams& params)
{
    const std::optional<RecordSet> rs = select(sql, params);
    if (!rs)
        return std::nullopt;
    if (rs->isEmpty() || rs->valueAt(0, 0).isNull())
        return T{};
    return rs->valueAt(0, 0).template value<T>();
}
