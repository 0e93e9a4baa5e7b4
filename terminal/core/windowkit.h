#pragma once

#include "sizelabels.h"
#include "spreadgrid.h"

#include <QList>
#include <QString>

#include <optional>

class CodeList;
class QComboBox;
class QDateEdit;
class QDialog;
class QFrame;
class QGroupBox;
class QVBoxLayout;
class QWidget;
class QPushButton;
class QLabel;
class SpreadGrid;

// What the terminal's stock windows share: the blue window with its title band, the captioned
// frames of their filters, and the grid under five header rows that carry the size labels of the
// shop's brand.
namespace stockviewparts {

constexpr long kRed = 255;  // red in the lowest byte
constexpr long kGridGrey = 12632256;
constexpr long kFrozenGrey = 16250871;

// The frameless modal window of the stock views: blue, within a 1024 x 768 display. Returns its
// outer layout, the title band already on it; `close` gets the "X" key, `title` the caption.
QVBoxLayout* windowFrame(QDialog* window, const QString& objectName, const QString& caption, QPushButton** close,
                         QLabel** title);

// The grey band that holds a window's filters.
QFrame* filterBand(QWidget* window);
// The window's grid under its filter band, taking the rest of the window.
SpreadGrid* gridUnder(QWidget* window, QVBoxLayout* outer, QWidget* band, const QString& objectName);

// A frame captioned `title` around `content`.
QGroupBox* filterBox(QWidget* parent, const QString& title, QWidget* content);

// The stock grid's columns: the fixed ones, the size-table column, the 24 size columns and the
// columns after them. The fixed columns and those after read the same in every header row.
struct SizeGridShape {
    QList<SpreadColumn> fixed;
    double sizeTabWidth = 4;
    QList<SpreadColumn> after;
    int frozen = 0;         // leading columns that stay in place
    int mergedUpTo = 0;     // header merges over columns 0 .. this
    bool mergeAfter = false;  // and over the last size column and the columns after it
    int columns() const { return int(fixed.size()) + 1 + kSizeSlots + int(after.size()); }
    int sizeTabCol() const { return int(fixed.size()) + 1; }
    int firstSizeCol() const { return sizeTabCol() + 1; }
};

// Lays the grid out anew with no data row: every header row blank, then header row k labelled
// by rows[k] (its size table and the 24 labels). Without rows (a failed or empty read) the
// header rows stay blank.
void layoutSizeGrid(SpreadGrid& grid, const SizeGridShape& shape, const std::optional<QList<SizeTableLabels>>& rows);

// A drop-down list of the filter band, its code list read by position.
QComboBox* filterCombo(QWidget* parent, const char* objectName);
QDateEdit* dateBox(QWidget* parent, const char* objectName);

// The dates of a period side by side, "~" between them; `left` gets the first, `right` the second.
QWidget* periodBox(QWidget* parent, QDateEdit** left, const char* leftName, QDateEdit** right, const char* rightName);

// What both stock windows' start-ups do first: the current model year (the workstation's year
// when the server gave none; no value when its read failed), then the season, gender and level
// combos, each raising its choice as the clerk's would.
std::optional<QString> startYear(const std::optional<QString>& read);
void fillFilterCombos(QComboBox* season, CodeList& seasons, QComboBox* gender, CodeList& genders, QComboBox* level,
                      CodeList& levels);

// The level combo: code group 25 read as usual, then "중고등" (row 0 of the list, code "**")
// followed by the group's first three entries, exactly four positions; position 0 chosen.
void fillLevelCombo(QComboBox* combo, CodeList& levels);

// "##,###": thousands with a comma, 0 as an empty text.
QString grouped(qint64 value);

}  // namespace stockviewparts
