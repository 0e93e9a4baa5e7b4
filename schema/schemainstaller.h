#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// Creates the tables, functions and provided rows of the main and audit databases.
// Every step is idempotent: running it on an existing database changes nothing and loses nothing.
namespace schema {

bool installMain(QSqlDatabase db, QString* error);
bool installAudit(QSqlDatabase db, QString* error);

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
