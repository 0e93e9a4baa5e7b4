#pragma once

#include <QList>
#include <QString>
#include <QStringList>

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
    // The company's stores, in use first, each group by name. `storeName`, trimmed, when not
    // empty, keeps only the store of exactly that name (trailing blanks and ASCII case aside);
    // `withoutSchoolsOnly` keeps the stores that handle no counted school. False when the read
    // failed (already reported).
    static bool listStores(const QString& storeName, bool withoutSchoolsOnly,
                           QList<StoreSchoolCount>& rows);

    // The schools in use that the store handles (`registered`) or does not handle, ordered by
    // level code, division code and short name. False when the read failed (already reported).
    static bool listSchools(const QString& storeCd, bool registered, QList<StoreSchoolLine>& rows);

    enum class SaveResult { Saved, NothingToSave, NoStore, Failed };

    // Registers `added` and withdraws `removed` for the store in one transaction; the rows of the
    // store's other schools are not touched, so they keep when and by whom they were registered.
    // Blank codes are ignored. A failure rolls everything back (already reported).
    static SaveResult save(const QString& storeCd, const QStringList& added,
                           const QStringList& removed);
};
