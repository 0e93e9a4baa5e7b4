#pragma once

#include "outcome.h"

#include <QList>
#include <QString>

#include <optional>

// The order in which the terminal's sale screen shows a school's item buttons, per gender: the
// DISP_SEQ of the school's C_SCHOOLUNIFORM rows. The screen lists the schools of a brand's shops,
// the items one school wears for one gender, writes the typed orders and shows the buttons as the
// sale screen will place them.

// One line of the school list.
struct ArrangedSchool {
    QString levelName;
    QString schoolName;
    QString schoolCd;
    QString schoolDivide;  // SCHOOLDIVIDE: '1' boys, '2' girls, '3' both
};

// One item a school wears, as listed, previewed or handed back for the save.
struct ArrangedItem {
    QString unitTypeName;
    QString name;      // UNIFORMNAME as stored
    QString order;     // DISP_SEQ as listed, or as typed for the save
    QString itemCode;  // empty on a blank line
    bool separate = false;  // sold separately (SUBMAIN '3')
};

class ButtonArrangement {
public:
    static constexpr int kMainButtons = 18;
    static constexpr int kSeparateButtons = 12;

    // The company's schools handled by any shop of the brand, each once, whatever their use flags;
    // `levelCode` '1', '2' or '3' keeps that level only, empty keeps all. By the level's order,
    // then the name. None when the read failed (already reported).
    std::optional<QList<ArrangedSchool>> listSchools(const QString& brandCd, const QString& levelCode) const;

    // The gender whose rows a double-click on a school shows first: '1' for a boys' or mixed
    // school, '2' otherwise.
    QString presetGender(const QString& schoolDivide) const;

    // The school's rows of the gender ('1', anything else '2') for items in use, of season 'A' or
    // `season` (empty: every season); by the unit type's order, the row's order, the item group's
    // order, then the key columns. None when the read failed (already reported).
    std::optional<QList<ArrangedItem>> listItems(const QString& schoolCd, const QString& gender,
                                                 const QString& season) const;

    // The saved preview: the listed rows by the unit type's order (none: 0), then the row's own
    // (none: 99), then the item group's and the key columns; main and sub items first, at most 18,
    // then sold-separately items, at most 12.
    std::optional<QList<ArrangedItem>> savedPreview(const QString& schoolCd, const QString& gender,
                                                    const QString& season) const;

    // The typed lines as the grid sorts them for the preview: by the order cell as text, keeping
    // the listed order among equal cells. Blank lines are dropped.
    QList<ArrangedItem> typedPreview(const QList<ArrangedItem>& lines) const;

    // Writes the order of every listed line to the school's rows of the gender: an empty or
    // non-numeric order is 0; decimals or a number beyond the column's range refuse the whole save
    // with a text naming the line, before anything is written. One transaction; a failure rolls it
    // back (already reported). No school is nothing to write.
    Outcome saveOrders(const QString& schoolCd, const QString& gender, const QList<ArrangedItem>& lines);

private:
    QString itemSelect(const QString& orderBy) const;
};
