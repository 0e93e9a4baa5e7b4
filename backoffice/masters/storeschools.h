#pragma once

#include "outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Which schools each store of the login company handles (C_STORESCHOOL): the store list with the
// number of handled schools per school level, the two school lists of one store, and the save of
// the schools moved in or out of a store's list.

struct StoreSchoolCount {
    QString storeCd;
    QString storeName;
    qint64 lowCnt = 0;  // level '3'
    qint64 midCnt = 0;  // level '1'
    qint64 hitCnt = 0;  // level '2'

    bool noSchools() const { return lowCnt == 0 && midCnt == 0 && hitCnt == 0; }
};

struct StoreSchoolLine {
    QString schoolCd;
    QString levelName;     // common-code group 25
    QString divisionName;  // common-code group 24
    QString schoolName;
};

class StoreSchools {
public:
    // The store-name box holds what C_STORE.STORENAME holds.
    static constexpr int kStoreNameBytes = 22;

    // The company's stores, in use first, each group by name. `storeName`, trimmed, when not
    // empty, keeps only the store of exactly that name (trailing blanks and ASCII case aside);
    // `withoutSchoolsOnly` keeps the stores that handle no counted school. None when the read
    // failed (already reported).
    std::optional<QList<StoreSchoolCount>> listStores(const QString& storeName, bool withoutSchoolsOnly) const;

    // The schools in use that the store handles (`registered`) or does not handle, ordered by
    // level code, division code and short name. None when the read failed (already reported).
    std::optional<QList<StoreSchoolLine>> listSchools(const QString& storeCd, bool registered) const;

    // Registers `added` and withdraws `removed` for the store in one transaction; the rows of the
    // store's other schools are not touched, so they keep when and by whom they were registered.
    // Blank codes are ignored; nothing left to write is done without a statement. Refused when no
    // store is given or the store no longer exists (deleted meanwhile); a failure rolls everything
    // back (already reported).
    Outcome save(const QString& storeCd, const QStringList& added, const QStringList& removed);
};
