#pragma once

#include <QList>
#include <QString>

class QComboBox;

// The codes behind a combo box or a code-button array: row i belongs to list position (or button)
// i; columns 1 code, 2 display text, 3 extra text (a code's plain name, a shop's brand name or
// empty); column 0 exists and stays empty. After the rows read there is always one empty row.
class CodeList {
public:
    static constexpr int kColumns = 4;

    // Rows 0 .. rows - 1, every text empty.
    void resize(int rows);
    void clear() { m_rows.clear(); }

    int rowCount() const { return int(m_rows.size()); }
    // The highest row index, -1 when the list was never filled.
    int lastRow() const { return rowCount() - 1; }
    bool isEmpty() const { return m_rows.isEmpty(); }

    // An address outside the list reads as an empty text; writing there does nothing.
    QString value(int column, int row) const;
    void setValue(int column, int row, const QString& text);
    void setRow(int row, const QString& code, const QString& text, const QString& extra);

    QString code(int row) const { return value(1, row); }
    QString text(int row) const { return value(2, row); }
    QString extra(int row) const { return value(3, row); }

    bool operator==(const CodeList& other) const { return m_rows == other.m_rows; }

private:
    QList<QList<QString>> m_rows;
};

// Fills the combo and its code list from the list key (exact, case-sensitive): "SCHOOL", "BRD",
// "STORE", "STORE2", "STORE3", "BRDSTORE" (shops of `brandCode`), "CGT01" (the company's unit
// types), any other key the common-code group named by its last two characters. Row 0 is
// "(전체)" with "**" when `allFlag`, otherwise " " with "*". The combo ends on position 0 and
// raises currentIndexChanged once the list is complete. A failed read leaves both as they were.
void gsComboReadCode(QComboBox* combo, CodeList& codes, const QString& key,
                     const QString& brandCode = {}, bool allFlag = false);

// Select the first row whose display text begins with `text`, whose extra text equals it, or whose
// code equals it (case and blanks count). No match selects position 0 and gives false; an empty
// text selects position 0 (nothing when the list has no row after row 0) and gives false.
bool gfbComboFindName(QComboBox* combo, const CodeList& codes, const QString& text);
bool gfbComboFindCol3(QComboBox* combo, const CodeList& codes, const QString& text);
bool gfbComboFindCode(QComboBox* combo, const CodeList& codes, const QString& code);

namespace codelists {

// The statement that reads a common-code group as code, "[" code "]" name, name, in display
// order. `companyTable` reads the company's own codes (C_COMCODE, the company bound first);
// otherwise the shared ones (C_GONGTONG). The group is the last bound value.
QString commonCodeSelect(bool companyTable, bool inUseOnly);

}  // namespace codelists
