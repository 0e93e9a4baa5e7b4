#pragma once

#include "multiselectpicker.h"
#include "sizelabels.h"
#include "spreadgrid.h"

#include <QFont>
#include <QList>
#include <QMargins>
#include <QString>

#include <optional>

class CodeList;
class QComboBox;
class QDateEdit;
class QDialog;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class QWidget;
class SpreadGrid;

// What the terminal's windows share: their font, their large buttons, the blue frame with its
// title band and red close key, the grey panels and the captioned frames of their filters; the
// list windows' button colours and pickers; and the stock windows' grid under five header rows
// that carry the size labels of the shop's brand.
namespace windowkit {

QFont boxFont(double size = 11);

// A bold button of the given height that Enter in a box never presses.
QPushButton* button(QWidget* parent, const QString& caption, int minHeight = 40);

// The two looks of a title band: `Dark` a dark-blue band with a white caption, `Light` the list
// windows' light-blue band with a yellow caption and a larger close key, named lblFTitle1 and
// lblFExit1.
enum class Band { Dark, Light };

// The title band on top of `outer`; `title` receives its label when asked for. Returns the close key "X".
QPushButton* titleBand(QWidget* window, QVBoxLayout* outer, const QString& caption, QLabel** title = nullptr,
                       Band look = Band::Dark);

// The blue frame of a borderless pop-up: `window` filled blue, its layout with a band of the look
// `band` on top. `edge` is the blue left around the band and the body; its bottom width also
// parts the band from the body. `close` and `title` receive the band's close key and caption.
QVBoxLayout* blueFrame(QWidget* window, const QString& caption, QPushButton** close, QLabel** title = nullptr,
                       const QMargins& edge = QMargins(3, 3, 3, 3), Band band = Band::Dark);

// A panel on the light grey (`shade` in each of red, green and blue) the pop-ups hold their
// controls on, in black writing.
QFrame* greyFrame(QWidget* parent, const QString& name = QString(), int shade = 224);

inline const QString kListButton = QStringLiteral("#C0FFC0");    // light green
inline const QString kChosenButton = QStringLiteral("#FFFFC0");  // light yellow: the last list shown
inline const QString kExitButton = QStringLiteral("#FFC0C0");    // light red

void paint(QPushButton* b, const QString& colour);

// A list window: modal, the design's size in twips kept inside a 1024 x 768 display; its blue
// frame comes from blueFrame with the light band.
void listWindow(QDialog* window, int widthTwips, int heightTwips);

// A borderless modal window of the design's size in twips (kept inside a 1024 x 768 display) on
// the blue ground, with its title band of the look `band`; `close` and `title` receive the band's
// close key (named lblFExit1) and caption. Returns the window's layout, the band on top.
QVBoxLayout* blueWindow(QDialog* window, const QString& name, const QString& caption, int widthTwips, int heightTwips,
                        QPushButton** close, QLabel** title, Band band = Band::Light);

// How a filter frame writes its caption: in the colour it inherits, or in black (the stock windows').
enum class FilterCaption { Inherited, Black };

// A frame captioned `title` around `content`.
QGroupBox* filterBox(QWidget* parent, const QString& title, QWidget* content,
                     FilterCaption caption = FilterCaption::Inherited);

// The school picker (grids SPLVL1-3 "중 등", "고 등", "KIDS", its "적용" cmdRun1 and "취소" cmdExit1)
// and the item picker (grids SPSubM1-3 "주품목", "부품목", "별매품", cmdRun2 and cmdExit2) of a
// list window, opened by `opener` at the design's place in twips, kept inside the window.
MultiSelectPicker* schoolPicker(QPushButton* opener, QWidget* host, int leftTwips, int topTwips);
MultiSelectPicker* itemPicker(QPushButton* opener, QWidget* host, int leftTwips, int topTwips);

// The stock windows' colours, their filter band and their grid under the size labels.
constexpr long kRed = 255;  // red in the lowest byte
constexpr long kGridGrey = 12632256;
constexpr long kFrozenGrey = 16250871;

// The grey band that holds a window's filters.
QFrame* filterBand(QWidget* window);
// The window's grid under its filter band, taking the rest of the window.
SpreadGrid* gridUnder(QWidget* window, QVBoxLayout* outer, QWidget* band, const QString& objectName);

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

}  // namespace windowkit

// Retypes a business-registration number box while it is typed (bizNoFormatted), caret at the end.
void gsBizNoFormat(QLineEdit* box, const QString& typed);
