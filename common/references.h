#pragma once

#include <QString>

// The rows that name a master record by its code. A record they name must not be deleted: MAX + 1
// numbering would hand its code to the next new record, which would inherit them.

// Whether any row names the company's shop `storeCd`. False when a read failed (already reported);
// otherwise `referredBy` receives the Korean description of the first table whose rows name the
// shop, empty when none does.
bool storeReferencedBy(const QString& company, const QString& storeCd, QString* referredBy);

// Whether any row names the company's brand `brandCd`, as storeReferencedBy does for a shop.
bool brandReferencedBy(const QString& company, const QString& brandCd, QString* referredBy);
