#pragma once

#include <QString>

// The rows that name a master record by its code. A record they name must not be deleted: MAX + 1
// numbering would hand its code to the next new record, which would inherit them.

// What a deletion of a master record did.
enum class Removal {
    Removed,
    Referenced,  // a row names the record; `referredBy` says which kind of data, nothing deleted
    Gone,        // no such record (another user deleted it)
    Failed,      // already reported; nothing deleted
};

// Delete the company's shop or brand in one unit with the check that no row names it, so that on
// SQLite no other program writes in between. `referredBy` receives the Korean description of the
// first table whose rows name the record.
Removal removeStore(const QString& company, const QString& storeCd, QString* referredBy);
Removal removeBrand(const QString& company, const QString& brandCd, QString* referredBy);
