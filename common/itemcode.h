#pragma once

#include <QString>

// An item's code, as every table that names an item (UNIFORMCD) and every list carry it: season,
// gender, the two-character item sequence and, for a common sub-item, its two-digit sequence,
// each without trailing blanks ("NB01", "NB0102"). The C++ and SQL forms give the same text for
// the same key columns, so a code built here finds the row built there.

// The code of an item's key columns after the company. Trailing blanks of each part are dropped;
// the item sequence is made exactly two characters (a one-character sequence keeps a trailing
// blank, a longer one is cut), as the SQL form does.
QString itemCode(const QString& season, const QString& divide, const QString& seq, const QString& comSeq);

// The same code as an SQL expression over the key columns of `alias` (a C_UNIFORM or
// C_SCHOOLUNIFORM row; an empty alias names the columns bare), valid on SQLite and PostgreSQL.
// Parenthesised, so it can stand anywhere an operand can.
QString itemCodeSql(const QString& alias);

// The base item's code: the first four characters of any item code.
QString baseItemCode(const QString& itemCode);

// The teen scope of a school level's size tables: "L" for level "3" (kids), "H" for any other.
QString teenScope(const QString& levelCode);

// The school division (SUDIVIDE) a gender code stands for: "B" boys '1', "G" girls '2'; anything
// else (the unisex "U", "(전체)") none, since no school row is stored under it.
QString genderDivision(const QString& genderCode);

// The sale screen's button orders, as ORDER BY lists over a school's C_SCHOOLUNIFORM row
// `schoolRowAlias` joined to its C_UNIFORM row `itemAlias`.
// Main and sub items: the school's own order (none: 99), the unit type's order among the
// company's unit types in use (none: 9), the item group's order, the item code.
QString mainItemButtonOrderSql(const QString& schoolRowAlias, const QString& itemAlias);
// Sold-separately items: the school's stored order, rows without one first, then the item code.
QString separateItemButtonOrderSql(const QString& schoolRowAlias, const QString& itemAlias);
