#pragma once

#include "outcome.h"

#include <QList>
#include <QString>

#include <optional>

// The two display orders of the login company: the order of its unit types (DISP_SEQ of its
// C_COMCODE rows of group '01') and the order of its base items (DISP_SEQ of C_UNIFORM, shared by
// a base item and its common sub-items). Everything that lists unit types or a school's items
// sorts by them.

// One line of the unit-type list, as listed and as handed back for the save.
struct UnitTypeOrder {
    QString groupOrder;  // always "9": unit types are the only group the list holds
    QString groupLabel;  // always "품종" for a listed unit type; empty on a blank line
    QString groupCd;     // L_GRP_COD
    QString code;        // S_GRP_COD
    QString name;
    QString order;       // DISP_SEQ as listed, or as typed for the save
};

// One line of the base-item list, as listed and as handed back for the save.
struct ItemOrder {
    QString seasonName;
    QString itemGroupName;
    QString unitTypeName;
    QString baseCode;  // the four-character base item code; empty on a blank line
    QString name;
    QString genderName;
    QString order;     // DISP_SEQ as listed, or as typed for the save
};

class DisplayOrders {
public:
    // The company's unit types in use, by their order (none first), then code. None when the read
    // failed (already reported).
    std::optional<QList<UnitTypeOrder>> listUnitTypes() const;

    // The company's base items in use with the names of their season, item group, unit type and
    // gender; by the unit type's order (9 when it has none or no row), the item's own order (none
    // first), the season's and the item group's display orders, then the name. None when the read
    // failed (already reported).
    std::optional<QList<ItemOrder>> listItems() const;

    // Writes the order of every listed line (line i of `lines` is grid row i + 1): an empty or
    // non-numeric order is 0; decimals, misplaced separators or a number beyond the column's range
    // refuse the whole save with a text naming the row, before anything is written. Message 17 when
    // no unit type is listed. One transaction; a failure rolls it back (already reported).
    Outcome saveUnitTypeOrders(const QList<UnitTypeOrder>& lines);

    // The same for the item orders: each base item's order goes to the base item and all its common
    // sub-items, in use or held. Nothing listed is nothing to write.
    Outcome saveItemOrders(const QList<ItemOrder>& lines);

private:
    // The order to write for a typed text, or the refusal naming the grid row.
    std::optional<int> readOrder(int row, const QString& typed, Outcome* refusal) const;
};
