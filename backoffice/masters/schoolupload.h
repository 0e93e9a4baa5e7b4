#pragma once

#include "outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

// Many schools at once from a grid that the user fills by hand or by pasting a spreadsheet range:
// every row is checked, faulty rows get remarks, and only a grid without a fault is stored, whole.

// One grid row, columns 1 to 6.
struct SchoolUploadRow {
    QString code;
    QString level;
    QString fullName;
    QString shortName;
    QString division;
    QString remark;

    // Column 1 to 6; empty outside.
    QString cell(int column) const;
    void setCell(int column, const QString& text);
    // No input column holds more than blanks.
    bool blank() const;
};

class SchoolUpload {
public:
    static constexpr int kGridRows = 999;
    static constexpr int kGridColumns = 6;
    // Columns 1 to 5 take input; column 6 holds the remarks.
    static constexpr int kInputColumns = 5;
    static constexpr int kCellChars = 100;

    // The number of rows from the first to the last one holding input (the rows taken into
    // account); rows below it are ignored, blank rows above it are not.
    int dataRowCount(const QList<SchoolUploadRow>& rows) const;

    // Checks rows 1 to dataRowCount(rows) (their remarks cleared first, their codes written back
    // three digits long) and, when none has a fault, inserts them all in one transaction. Each
    // fault appends its remark to the row's; a name is faulty when it does not fit its column
    // whole, as the school master's save judges it. Done when every row was inserted or no row
    // holds data (nothing happens then); refused with message 8071 when a row has a remark;
    // failed when a read or an insert failed (reported; nothing saved): a failed read replaces
    // its row's remark with the name of what could not be read and stops the checks.
    Outcome upload(QList<SchoolUploadRow>& rows);

    // A spreadsheet range copied as text, read as the grids read it (rangepaste.h).
    QList<QStringList> parseRange(const QString& text) const;

    // Writes the range into the rows from (row, column), both from 1, into the input columns
    // only, as the screen's grid paste places it (gsSpreadPasteRange): cells beyond column 5 are
    // dropped; a range that would run past the last grid row is refused whole with a message and
    // nothing changes. Each cell is cut to the cell size, which every check here refuses anyway.
    Outcome paste(QList<SchoolUploadRow>& rows, int row, int column, const QList<QStringList>& range,
                  int gridRows = kGridRows) const;
};
