#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// Many schools at once from a grid that the user fills by hand or by pasting a spreadsheet range:
// every row is checked, faulty rows get remarks, and only a grid without a fault is stored, whole.
namespace schoolupload {

inline constexpr int kGridRows = 999;
inline constexpr int kGridColumns = 6;
// Columns 1 to 5 take input; column 6 holds the remarks.
inline constexpr int kInputColumns = 5;
inline constexpr int kCellChars = 100;

// Remarks, appended in this order; the read-error texts replace the remark and stop the checks.
namespace remark {
inline const QString kCodeFormat = QStringLiteral(" 코드값 오류");
inline const QString kCodeStored = QStringLiteral(" 코드값 중복 오류");
inline const QString kCodeRepeated = QStringLiteral(" 코드 목록내 중복");
inline const QString kLevel = QStringLiteral(" 등급 오류");
inline const QString kFullNameLength = QStringLiteral(" 학교명 길이 오류");
inline const QString kNameStored = QStringLiteral(" 학교명 중복 오류");
inline const QString kFullNameRepeated = QStringLiteral(" 학교명 목록내 중복");
inline const QString kShortNameLength = QStringLiteral(" 단축명 길이 오류");
inline const QString kShortNameRepeated = QStringLiteral(" 단축명 목록내 중복");
inline const QString kDivision = QStringLiteral(" 구분 오류");
inline const QString kCodeReadError = QStringLiteral("코드값 읽기 오류");
inline const QString kFullNameReadError = QStringLiteral("학교명 읽기 오류");
inline const QString kShortNameReadError = QStringLiteral("단축명 읽기 오류");
}  // namespace remark

// One grid row, columns 1 to 6.
struct Row {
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

// The number of rows from the first to the last one holding input (the rows taken into account);
// rows below it are ignored, blank rows above it are not.
int dataRowCount(const QList<Row>& rows);

enum class Outcome {
    Empty,       // no row holds data: nothing happens
    Saved,       // every row inserted
    Refused,     // some row has a remark: message 8071
    ReadFailed,  // a check could not read the stored schools (reported); nothing saved
    Failed,      // an insert failed (reported); nothing saved
};

// Checks rows 1 to dataRowCount(rows) (their remarks cleared first, their codes written back
// three digits long) and, when none has a fault, inserts them all in one transaction.
Outcome upload(QList<Row>& rows);

// A spreadsheet range copied as text: rows at line ends, cells at tabs; a cell in double quotes
// may hold tabs, line ends and doubled quotes. The line end after the last row is not a row.
QList<QStringList> parseRange(const QString& text);

enum class PasteStatus { Pasted, Empty, TooManyRows };

// Writes the range into the rows from (row, column), both from 1, into the input columns only:
// cells beyond column 5 are dropped, each cell cut to the cell size. A range that would run past
// the last grid row is refused whole and nothing changes.
PasteStatus paste(QList<Row>& rows, int row, int column, const QList<QStringList>& range,
                  int gridRows = kGridRows);

// The message of a paste that does not fit.
QString tooManyRowsText();

}  // namespace schoolupload
