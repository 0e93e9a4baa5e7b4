#pragma once

#include <QSqlDatabase>

// Registers on a SQLite connection the functions that PostgreSQL gets from the schema
// (q_now, q_today) or has built in (lpad, chr), so one SQL text runs on both engines.
void registerSqliteFunctions(QSqlDatabase& db);
