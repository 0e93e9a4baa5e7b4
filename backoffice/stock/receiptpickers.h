#pragma once

#include "purchaseorders.h"

#include <QList>
#include <QString>

#include <optional>

// What the school and item pickers of the receipt screen's two list tabs offer: the schools a
// shop handles that have items of the chosen division, split by school level, and the base items
// the shop's schools wear, split by item group. No widgets here; the screen's pickers show the
// rows and hand the ticked codes back to the list queries as bound values.

// One row of a picker: the code handed back when ticked, the name shown, the value that decides
// its grid ("1" the first, "2" the second, anything else the third).
struct ReceiptPickerRow {
    QString code;
    QString name;
    QString split;
};

// One instance per screen; it holds no state of its own.
class ReceiptPickers {
public:
    // The schools of one shop with at least one item row of the division: level "1" to the first
    // grid, "2" to the second, others to the third; in the level's display order (a level
    // without a display order first), then by name. A blank or "*" shop finds none.
    std::optional<QList<ReceiptPickerRow>> schools(const QString& storeCd, Gender gender);

    // The base items (four-character codes) the schools of one shop wear, or of every shop of the
    // company when the shop is blank or "*"; of the season, of the sex or mixed; split by item
    // group and ordered by group, unit type and name.
    std::optional<QList<ReceiptPickerRow>> items(const QString& storeCd, Season season, Gender gender);
};
