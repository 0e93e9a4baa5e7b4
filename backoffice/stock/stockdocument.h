#pragma once

#include <QList>
#include <QString>

#include <optional>

// What the stock documents (purchase orders, goods receipts, transfers) share: the season and
// gender their filters choose, how a typed quantity is read, the SQL pieces they write alike and
// the item list of their pickers.

enum class Season { Winter, Summer };          // 동복: seasons A and N; 하복: A and S
enum class Gender { All, Boys, Girls };        // the sex code '1' boys, '2' girls

// What a typed quantity counts as: an empty cell nothing, a whole number (digits may be grouped
// with commas) itself. No value for any other text, a fraction or a number outside the 32-bit
// range: the save refuses the line by name rather than guess what was meant.
struct CellQuantity {
    bool empty = true;
    qint64 value = 0;
};
std::optional<CellQuantity> cellQuantity(const QString& text);
// The refusal of a line whose quantity cellQuantity cannot take, or whose total leaves the range.
QString quantityRefusal(int gridRow, const QString& itemName);

// SQL pieces both stock documents (orders, receipts) write: the sex code of an item's gender
// letter (none for items worn by both, item alias U) and the season letter. The slot columns,
// the items' size tables and the quantities of a result are orderlines.h's.
extern const QString kSexCode;
// The condition that `column` holds the sex code of item U, true exactly where `column = kSexCode`
// is. Written per letter, the engines estimate it from the columns' figures: over the computed
// code they guess one match in a few hundred, and a list of a few thousand lines is then planned
// as if it had one.
QString sexCodeIs(const QString& column);
QString seasonLetter(Season season);

// A row of the item picker: code, name and the item group it is split by.
struct PickerItem {
    QString code;
    QString name;
    QString subMain;
};

// The base items the schools of the shop wear (of every shop for an empty shop or "*"), by main or
// sub item, unit type and name. A season letter 'N' or 'S' also takes the all-season items, a
// divide 'B' or 'G' also the unisex ones; empty takes any. No value when the read failed (reported).
std::optional<QList<PickerItem>> gfSchoolItems(const QString& storeCd, const QString& season, const QString& divide);
