#include "references.h"

#include "database.h"

#include <optional>

namespace {

// A table whose rows name a record: the record's company is in COMPANY, its code in `column`.
struct Referrer {
    const char* table;
    const char* column;
    const char* description;  // UTF-8, as the user reads it
};

// Every table whose rows name a shop. Only tables that exist are listed: a missing one would fail
// the check and with it every delete. The sale and stock documents join this list with their
// tables.
const Referrer kStoreReferrers[] = {
    {"C_USER", "STORECD", "사용자"},
    {"C_STORESCHOOL", "STORECD", "취급학교"},
};

}  // namespace

bool storeReferencedBy(const QString& company, const QString& storeCd, QString* referredBy)
{
    referredBy->clear();
    for (const Referrer& r : kStoreReferrers) {
        const std::optional<RecordSet> rs = db::select(
            QStringLiteral(" SELECT 1 AS HIT FROM %1 WHERE COMPANY = ? AND %2 = ? LIMIT 1 ")
                .arg(QLatin1String(r.table), QLatin1String(r.column)),
            {company, storeCd.trimmed()});
        if (!rs)
            return false;
        if (!rs->isEmpty()) {
            *referredBy = QString::fromUtf8(r.description);
            return true;
        }
    }
    return true;
}
