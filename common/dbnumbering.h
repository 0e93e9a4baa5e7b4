#pragma once

#include "sqlparams.h"

#include <QString>

#include <functional>
#include <optional>

// New keys by MAX + 1 inside the caller's transaction, safe against a concurrent writer that takes
// the same number.

namespace db {

// The greatest code in use among the all-digit codes of a column (0 when there is none), for MAX +
// 1 numbering: a code such as "HQ" is passed over on both engines instead of failing the cast.
// `table`, `column` and `where` are the program's own text; the values of `where` are bound.
std::optional<int> greatestCode(const QString& table, const QString& column, const QString& where,
                                const SqlParams& params);

// Test seam: runs inside gfInsertNumbered between choosing a number and inserting it, so a test can
// take the same number from another connection, as a concurrent writer would.
void setNumberingRaceHook(std::function<void(const QString& number)> hook);

}  // namespace db

// Runs `attempt` in a savepoint of the open transaction again while it fails on a duplicate key (a
// concurrent writer took the same MAX + 1), for as long as the connection's lock wait
// (ConnectionConfig::lockWaitMs). `attempt` runs its colliding statement through db::execQuiet;
// the final failure, or any other, is reported once with `label`. Refused outside a transaction: a
// savepoint needs one.
bool gfbRetryOnDuplicate(const QString& label, const std::function<bool()>& attempt);

// New keys by MAX + 1 inside the caller's transaction (refused outside one): reads the greatest number in use, inserts
// the row under the next one written with `width` digits, and on a duplicate key (a concurrent
// writer took the same number) reads again and retries, as gfbRetryOnDuplicate; a duplicate that
// a fresh read does not move past is no race and is reported at once. Numbers run out after `last`; a failed
// read is reported by the read itself, any other failure once with `label`.
enum class NumberedInsert { Inserted, Exhausted, Failed };
NumberedInsert gfInsertNumbered(const QString& label, int width, int last,
                                const std::function<bool(int* greatest)>& readGreatest,
                                const std::function<bool(const QString& number)>& insert,
                                QString* number = nullptr);

// The same for the rows of one save numbered in a row from one read: row i goes in under the
// greatest number + i + 1, all of them in one savepoint. A duplicate key rolls every row back to
// it, and they are numbered and written again from a fresh read. Exhausted, with nothing written,
// when the last row's number would pass `last`.
NumberedInsert gfInsertNumberedRows(const QString& label, int width, int last, int count,
                                    const std::function<bool(int* greatest)>& readGreatest,
                                    const std::function<bool(int row, const QString& number)>& insert);
