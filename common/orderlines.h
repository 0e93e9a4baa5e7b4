#pragma once

#include "sqlparams.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class RecordSet;

// The supplier order lines (T_ORDER) as every reader of what is still to come sees them: a line
// waits, per size slot, for what was ordered less what was received against it, never below 0.
// The back office's receipts and the terminal's outstanding list read them through here, so the
// two never count a slot differently.

// The size slot columns: "O01".."O24" for prefix "O", with an alias before each, comma-separated.
QString slotColumn(const char* prefix, int slot);
QString slotColumns(const char* alias, const char* prefix);

// Per slot, over the order lines aliased OD (as orderLinesReceived gives them), what a line still
// waits for, as Q01..Q24.
QString outstandingColumns();

// The shop's open order lines of a model year as OD, each with the receipts booked against it
// (I01-I24). `moreConditions` are on O. Bound in this order: company, shop, year[, school] of the
// receipts, the same of the lines, then the values of `moreConditions`.
QString orderLinesReceived(bool oneSchool, const QString& moreConditions);

// The size table of each item a shop's schools wear in a model year (one school's, when given), by
// school and item code as stored; an item whose brand has no size table that year has none, and
// its lines are not listed. Read from the size tables without their labels, apart from the
// document lines: joined to them, the size view outweighed the whole list.
using ItemSizeTables = QHash<QString, QString>;
std::optional<ItemSizeTables> itemSizeTables(const QString& storeCd, const QString& year, const QString& schoolCd);
// The size table of row `row` of a result with SCHOOLCD and UNIFORMCD, null when its item has none.
QString sizeTableOf(const ItemSizeTables& tables, const RecordSet& rs, int row);
// The same by the positions of the school and item columns, for a list that finds them once.
QString sizeTableAt(const ItemSizeTables& tables, const RecordSet& rs, int row, int schoolColumn, int itemColumn);
// The schools with a size table for at least one item, each once. A list that keeps only the lines
// with a size table can leave every other school's items unread: on PostgreSQL, reading the
// company's whole school item table for a shop's lines outweighed the lines themselves.
QStringList schoolsOf(const ItemSizeTables& tables);

// The positions of a result's 24 slot columns ("O01".."O24" for prefix "O"), found once per result
// (by name for each cell of thousands of rows, the lookups outweighed the read), and one row's
// quantities by them with their total.
QList<int> slotIndexes(const RecordSet& rs, const char* prefix);
QList<qint64> quantitiesOf(const RecordSet& rs, int row, const QList<int>& slots, qint64* total);
