#pragma once

#include "outcome.h"

#include <QString>

// The rows that name a master record by its code. A record they name must not be deleted: MAX + 1
// numbering would hand its code to the next new record, which would inherit them, and an item
// typed again with the same code would find its old prices, schools and stock.

// What a deletion of a master record did.
enum class Removal {
    Removed,
    Referenced,  // a row names the record; `referredBy` says which kind of data, nothing deleted
    Gone,        // no such record (another user deleted it)
    Failed,      // already reported; nothing deleted
};

// Delete the company's shop, brand or school in one unit with the check that no row names it, so
// that on SQLite no other program writes in between. `referredBy` receives the Korean description
// of the first table whose rows name the record.
Removal removeStore(const QString& company, const QString& storeCd, QString* referredBy);
Removal removeBrand(const QString& company, const QString& brandCd, QString* referredBy);
Removal removeSchool(const QString& company, const QString& schoolCd, QString* referredBy);
// The same for a base item with all its common sub-items (season, gender and item sequence): rows
// that name the item or any of its sub-items keep them all. Removed also when none was stored, so
// never Gone.
Removal removeItem(const QString& company, const QString& season, const QString& divide, const QString& seq,
                   QString* referredBy);

// What a screen tells of a removal: done; refused with `referenced`, the referring data in place
// of its first placeholder, or with `gone`; or failed (already reported).
Outcome removalOutcome(Removal removal, const QString& referredBy, const QString& referenced, const QString& gone);
