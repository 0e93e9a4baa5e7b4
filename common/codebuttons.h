#pragma once

#include "codelist.h"

#include <QList>
#include <QSize>
#include <QWidget>

class QAbstractButton;
class QButtonGroup;
class QGridLayout;
class QLineEdit;

// A row-by-row array of large toggle buttons, one per code of a group, each captioned
// "[" code "]" name. Button i (from 1) belongs to row i of the array's CodeList. An option array
// lets one button be pressed at a time, a check array any number. The buttons are created when
// the array is filled and removed when it is filled again.
class CodeButtonArray : public QWidget {
    Q_OBJECT
public:
    enum class Kind { Option, Check };

    explicit CodeButtonArray(Kind kind = Kind::Option, QWidget* parent = nullptr);

    Kind kind() const { return m_kind; }

    // The size every button takes (by default 1200 x 375 twips).
    void setButtonSize(const QSize& size);
    QSize buttonSize() const { return m_buttonSize; }

    // The number of buttons created by the last filling.
    int count() const { return int(m_buttons.size()); }
    // Button 1 .. count(); nullptr for any other index.
    QAbstractButton* button(int index) const;
    // The indexes of the pressed buttons, in order.
    QList<int> checkedIndexes() const;
    // Where button i stands in the array: row and column from 0.
    int rowOf(int index) const;
    int columnOf(int index) const;

    // Replaces the buttons with one per caption, laid out `columns` to a row (1 to 4).
    void rebuild(const QStringList& captions, int columns);
    // Releases every button without raising clicked().
    void releaseAll();
    // Presses button i as a click does: raises clicked(i).
    void press(int index);

Q_SIGNALS:
    // A button was clicked by the user or pressed by press().
    void clicked(int index);

private:
    Kind m_kind;
    QSize m_buttonSize;
    QGridLayout* m_grid = nullptr;
    QButtonGroup* m_group = nullptr;
    QList<QAbstractButton*> m_buttons;
    int m_columns = 4;
};

// Fills the array and its CodeList from a code group: "G" + group shared codes in use ("GT022"),
// "E" + group all shared codes in use or not ("EGT022"), "C" + group the company's codes in use
// ("CGT01"); the group is the key's last two characters. Row 0 of the list holds "**". Any other
// first letter is refused by the database layer; a failed read leaves array and list as they were.
void gsCodeButtonLoad(CodeButtonArray* array, CodeList& codes, const QString& key, int columns);
// The same filling; screens use it for their check arrays.
void gsCodeButtonLoad2(CodeButtonArray* array, CodeList& codes, const QString& key, int columns);

// Releases every button, then presses the first button whose code (column 1) or plain name
// (column 3) equals the text exactly, raising its click. False when none matches; row 0 never
// matches.
bool gfbCodeButtonSelect(CodeButtonArray* array, const CodeList& codes, const QString& code);
bool gfbCodeButtonSelectCol3(CodeButtonArray* array, const CodeList& codes, const QString& text);

// Pairs an option array with a visible code box whose maximum length is the code's length:
// a click writes the button's code into the box; typing turns the box to capitals and, once the
// trimmed text has the full length, presses the button of that code or empties the box when there
// is none; Enter in a non-empty box does the same and moves the focus on.
void gsCodeBoxPair(CodeButtonArray* array, const CodeList* codes, QLineEdit* box);
