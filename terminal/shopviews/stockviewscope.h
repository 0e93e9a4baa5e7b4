#pragma once

#include "sizelabels.h"
#include "sqlparams.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct StoreContext;

// An entry of a window's list or picker: the code the statements take, the name shown and, in a
// picker, which of its three grids holds it ("1", "2", anything else the third).
struct ViewChoice {
    QString code;
    QString name;
    QString split;
};

// What the terminal's stock windows share about the opened shop: the size header rows of the
// shop's brand, the school levels of the level combo and the base items a set of schools wears.
// The combos are read by position: level 0 "중고등" (levels '1' and '2'), 1-3 one level each;
// gender 1 boys, 2 girls; season 1 winter, 2 summer; any other position sets no condition.
class ShopViewScope {
public:
    explicit ShopViewScope(const StoreContext& store) : m_store(store) {}

    // Four two-digit model years, the current one first, for the year combos.
    QStringList recentYears(const QString& currentYear) const;

    // The size header rows of the shop's brand over every shop of it, in the teen scope of the
    // level code chosen ("**" for "중고등": the older students' scope).
    std::optional<QList<SizeTableLabels>> headerRows(const QString& levelCode);

    // The school levels of a level position; empty: no condition.
    QStringList levelsAt(int levelPos) const;
    // " AND <column> IN (...)" for the levels of a position, its values added to `params`.
    QString levelCondition(int levelPos, const QString& column, SqlParams* params) const;
    // The school divisions a gender position takes (mixed schools with either): empty for any.
    QString divisionCondition(int genderPos, const QString& column) const;

    // The base items in use (four-character codes) that the schools chosen by `schoolRows` wear,
    // by item group, unit type and name, each in the picker grid of its item group. `schoolRows`
    // is a SELECT of C_SCHOOLUNIFORM rows aliased SU (its values in `params`).
    std::optional<QList<ViewChoice>> baseItemsWorn(const QString& schoolRows, const SqlParams& params, int genderPos,
                                                   int seasonPos);

    const StoreContext& store() const { return m_store; }

private:
    const StoreContext& m_store;
};
