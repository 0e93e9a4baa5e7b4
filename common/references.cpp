#include "references.h"

#include "database.h"

#include <cstddef>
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
    {"S_ORDERHEAD", "STORECD", "판매"},  // every later order and payment table hangs off a head
    {"S_RETURN", "STORECD", "반품"},
    {"T_ORDER", "STORECD", "발주"},
    {"T_INBOUND", "STORECD", "입고"},
    {"T_OUTBOUND", "STORECD", "출고"},
    {"T_BASSTOCKQTY", "STORECD", "기초재고"},
    {"T_STORE_CLOSE", "STORECD", "영업마감"},
};

// Every table whose rows name a brand. Prices, contracts and the brand's own size tables are left
// behind by a deletion on purpose; a shop would silently change brand with the code's next owner.
const Referrer kBrandReferrers[] = {
    {"C_STORE", "BRANDCD", "매장"},
};

template <std::size_t N>
bool referencedBy(const Referrer (&referrers)[N], const QString& company, const QString& code, QString* referredBy)
{
    referredBy->clear();
    for (const Referrer& r : referrers) {
        const std::optional<RecordSet> rs = db::select(
            QStringLiteral(" SELECT 1 AS HIT FROM %1 WHERE COMPANY = ? AND %2 = ? LIMIT 1 ")
                .arg(QLatin1String(r.table), QLatin1String(r.column)),
            {company, code.trimmed()});
        if (!rs)
            return false;
        if (!rs->isEmpty()) {
            *referredBy = QString::fromUtf8(r.description);
            return true;
        }
    }
    return true;
}

template <std::size_t N>
Removal removeUnreferenced(const Referrer (&referrers)[N], const char* table, const char* column,
                           const QString& company, const QString& code, QString* referredBy)
{
    DbTransaction tx;
    if (!tx.ok() || !referencedBy(referrers, company, code, referredBy))
        return Removal::Failed;
    if (!referredBy->isEmpty())
        return Removal::Referenced;
    switch (db::executeOne(QStringLiteral(" DELETE FROM %1 WHERE COMPANY = ? AND %2 = ? ")
                               .arg(QLatin1String(table), QLatin1String(column)),
                           {company, code.trimmed()})) {
    case db::One::Done:
        break;
    case db::One::NoRow:
        return Removal::Gone;
    case db::One::Failed:
        return Removal::Failed;
    }
    return tx.commit() ? Removal::Removed : Removal::Failed;
}

}  // namespace

Removal removeStore(const QString& company, const QString& storeCd, QString* referredBy)
{
    return removeUnreferenced(kStoreReferrers, "C_STORE", "STORECD", company, storeCd, referredBy);
}

Removal removeBrand(const QString& company, const QString& brandCd, QString* referredBy)
{
    return removeUnreferenced(kBrandReferrers, "C_BRAND", "BRANDCD", company, brandCd, referredBy);
}
