#pragma once

#include "multiselectpicker.h"

#include <QDate>
#include <QString>

#include <initializer_list>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QWidget;
class SpreadGrid;

// What the stock and report screens' forms build alike: their framed filter boxes, combos, date
// boxes and captions, and how their grids show figures.
namespace formkit {

// The grid emptied and then given `lines` blank lines.
void blankLines(SpreadGrid& grid, int lines);
// A figure written as every stock grid writes one: red when negative, a lone "0" blank.
void put(SpreadGrid& grid, int row, int col, const QString& text);
// A quantity or amount written as every stock grid writes one: held as a number, "1,234", red when
// negative, nothing for 0.
void put(SpreadGrid& grid, int row, int col, qint64 figure);
// A school appended to a school list: its name, and its code in the hidden second column.
void addSchoolRow(SpreadGrid& grid, const QString& name, const QString& code);

// A titled frame holding the widgets side by side.
QGroupBox* box(const QString& title, QWidget* parent, std::initializer_list<QWidget*> content);
QComboBox* combo(QWidget* parent, const QString& name, int twips);
QDateEdit* dateBox(QWidget* parent, const QString& name);
// Two boxes side by side with `between` (a "~" for a range) between them.
QWidget* rangeBox(QWidget* parent, QWidget* first, QWidget* second, const QString& between = QStringLiteral("~"));
// A bold blue caption over a grid.
QLabel* title(QWidget* parent, const QString& name, const QString& text);
// A button that Enter in a box does not press.
QPushButton* button(const QString& text, const QString& name, QWidget* parent);

// A picker floats over its tab, outside the tab's layout: at the school or the item picker's
// place, kept inside the tab.
void floatPicker(MultiSelectPicker* picker, QWidget* page, bool schools);

// The date of a "YYYYMMDD" text; today when the text holds none.
QDate dayOf(const QString& yyyymmdd);

}  // namespace formkit
