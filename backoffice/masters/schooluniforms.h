#pragma once

#include "outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The garments the students of one gender wear at a school (C_SCHOOLUNIFORM): the worn and the
// not-worn lists of the school master's right half, and the save of what the user moved.

// An item's key in C_UNIFORM after the company.
struct UniformKey {
    QString season;
    QString divide;
    QString seq;
    QString comSeq;

    bool operator==(const UniformKey& other) const = default;
};

// One listed item, in the order of the grid's columns 2 to 11.
struct UniformItem {
    QString code;
    UniformKey key;
    QString seasonName;
    QString unitTypeName;
    QString kind;  // "단독" for a base item, "공통" for a common sub-item
    QString name;
    QString genderText;
};

struct UniformSelection {
    QString school;       // the picked school's code
    QString gender;       // "1" boys, "2" girls; anything else lists nothing
    QString division;     // the school's division code: '1' boys, '2' girls, '3' mixed
    QStringList seasons;  // the ticked season codes; empty lists every season
};

class SchoolUniforms {
public:
    // The company's items in use that the school's students of the gender wear (worn = true) or
    // do not wear. None when the read failed (already reported).
    std::optional<QList<UniformItem>> list(const UniformSelection& selection, bool worn) const;

    // Stores what the user moved: `added` become worn by the school's students of the gender,
    // `removed` no longer. Rows of items that did not move keep their button order and mandatory
    // mark; rows of held items are never touched. One transaction; nothing moved writes nothing
    // and is done. Refused without a message when no school or no gender is picked.
    Outcome saveMoves(const QString& school, const QString& gender, const QList<UniformKey>& added,
                      const QList<UniformKey>& removed);
};
