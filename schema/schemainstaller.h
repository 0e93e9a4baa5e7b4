#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// The tables, functions and provided rows of the main and audit databases, as numbered
// migrations. A database records the version of the last migration it holds (table
// SCHEMA_VERSION); a database made before versions were recorded counts as version 0, and
// version 1 completes it without losing a row.
namespace schema {

// The schema version the programs of this build work with. A new migration folder raises it.
inline constexpr int kSchemaVersion = 37;

enum class Database { Main, Audit };

// One numbered step as it runs on one database of one engine. A step may hold no statement
// there (a function only PostgreSQL has); it still moves that database to its version.
struct Migration {
    int version = 0;
    QString scripts;        // the script names, for error texts
    QStringList statements;
};

// The steps from version 1 to kSchemaVersion for the database and engine, in order.
bool migrations(Database which, bool postgres, QList<Migration>* steps, QString* error);

// The version the database records: 0 when it records none, -1 when it cannot be read.
int schemaVersion(QSqlDatabase db, QString* error);

// Runs the steps above the database's version in order, each with its version row in a
// transaction of its own, and stops at the first failure: the database then holds the version
// of the last step that succeeded and nothing of the failed one. A database newer than the last
// step is refused, never taken back.
bool applyMigrations(QSqlDatabase db, const QList<Migration>& steps, QString* error);

// Brings the main or audit database, empty or older, to kSchemaVersion.
bool upgrade(QSqlDatabase db, Database which, QString* error);
bool installMain(QSqlDatabase db, QString* error);
bool installAudit(QSqlDatabase db, QString* error);

// Brings the planner's statistics of the database up to date as its engine advises after a change
// of schema or of many rows: SQLite's PRAGMA optimize (bounded by an analysis limit), PostgreSQL's
// ANALYZE.
bool refreshStatistics(QSqlDatabase db, QString* error);

// At a program's start: true when the database is at kSchemaVersion, otherwise false with the
// message to show (it names the command that fixes it); a version that cannot be read leaves the
// driver's words in `driverText`, for the error row.
bool checkVersion(QSqlDatabase db, QString* message, QString* driverText = nullptr);

// The rows a new company needs before anyone can log in: its unit-type codes and one user of
// level "S". Existing rows are left as they are.
bool initCompany(QSqlDatabase db, const QString& company, const QString& userId,
                 const QString& userName, QString* error);

// A small demonstration company (shop, schools, items, sizes, prices) so that a new user can
// ring up a sale at once; it only adds the rows the installed tables can hold.
bool installDemo(QSqlDatabase db, const QString& company, QString* error);

// Splits a script at the semicolons that end a line, keeping dollar-quoted bodies whole.
QStringList splitStatements(const QString& script);

}  // namespace schema
