#pragma once

#include <QList>
#include <QString>

#include <optional>

// A school the shop serves, as the terminal's school pickers (the completed-sale lookup, the sales
// status list, the follow-up board) offer it: its level's display order decides the grid.
struct PickerSchool {
    QString code;
    QString name;
    QString level;     // SCHOOLLEVEL
    QString dispSeq;   // the level's display order, "1" middle, "2" high, anything else kids
};

// The schools of the shop that wear at least one item (of the gender, "남" or "여", when one is
// given), as stored, by their level's display order (none first), then name, then code: two
// schools of one name keep one order on both engines. No value when the read failed (reported).
std::optional<QList<PickerSchool>> shopPickerSchools(const QString& storeCd, const QString& gender);
