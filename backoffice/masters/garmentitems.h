#pragma once

#include "outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The company's garment items (C_UNIFORM): the list of base items with their filters, the save of
// a base item, which passes its classification and its hold to its common sub-items, and the
// deletion of a base item with its sub-items. No widgets here; the screen shows what comes back.

// The ticked codes of the four filter rows, each in button order; an empty list filters nothing.
struct GarmentFilter {
    QStringList seasons;
    QStringList genders;
    QStringList groups;
    QStringList unitTypes;
};

struct GarmentRow {
    QString seasonName;
    QString groupName;
    QString unitName;
    QString genderName;
    QString baseCode;    // the four-character item code
    QString name;
    QString buttonText;  // as stored, its two lines joined by CR LF
    QString sizeTab;
    QString details;
    bool mixed = false;
    bool inUse = true;
    bool hasSubItems = false;  // any common sub-item, in use or held
    bool hasVariants = false;  // any exclusive variant in use
};

struct GarmentInput {
    QString season;
    QString gender;
    QString seq;  // the item sequence, two characters
    QString name;
    QString buttonText;
    QString details;
    QString sizeTab;
    QString subMain;
    QString uniType;
    bool mixed = false;
    bool inUse = true;
    bool newMode = true;  // the key fields are open: the save may only create
};

class GarmentItems {
public:
    // Column sizes in CP949 bytes (the widths in characters, twice over).
    static constexpr int kNameBytes = 40;
    static constexpr int kButtonBytes = 40;
    static constexpr int kDetailsBytes = 100;
    static constexpr int kSeqChars = 2;

    // The company's base items passing the filter, held ones too, by the display orders of their
    // season, item group, unit type and gender. None when the read failed (already reported).
    std::optional<QList<GarmentRow>> list(const GarmentFilter& filter) const;

    // Creates the item when its code is new, otherwise (outside new mode, after `confirmChange`
    // agreed) changes it and gives its sub-items its classification or its hold, in one
    // transaction. `confirmChange` is asked before anything is written.
    Outcome save(const GarmentInput& input, const std::function<bool()>& confirmChange);

    // Deletes the base item and its common sub-items, refused while a sale line (message 8080) or
    // any other row (a school's worn items, a variant, a price, a stock document; a text naming it)
    // names any of them. An empty code deletes nothing and is done.
    Outcome remove(const QString& season, const QString& gender, const QString& seq);
};
