/*
 * Takes a grid of typed or pasted schools to rows of C_SCHOOL in two passes inside one
 * transaction. Pasting writes cut cell texts into the rows by column number; the upload then
 * counts how often each code and name occurs, walks the rows to collect remarks, and inserts in a
 * second walk that starts only when no remark was made. The small helpers fix the form in which
 * codes and names are compared, so the list check and the database check must keep agreeing on it.
 * The rows are also the answer to the user, since remarks and three-digit codes are written back
 * into them.
 */
#include "schoolupload.h"

#include "cp949check.h"
#include "database.h"
#include "login.h"
#include "rangepaste.h"
#include "schoolmaster.h"

#include <QHash>

#include <functional>

namespace {

// Remarks, appended in this order; the read-error texts replace the remark and stop the checks.
const QString kCodeFormat = QStringLiteral(" 코드값 오류");
const QString kCodeStored = QStringLiteral(" 코드값 중복 오류");
const QString kCodeRepeated = QStringLiteral(" 코드 목록내 중복");
const QString kLevel = QStringLiteral(" 등급 오류");
const QString kFullNameLength = QStringLiteral(" 학교명 길이 오류");
// Shared by the full-name and the short-name check, so a row with both names already stored
// carries this text twice.
const QString kNameStored = QStringLiteral(" 학교명 중복 오류");
const QString kFullNameRepeated = QStringLiteral(" 학교명 목록내 중복");
const QString kShortNameLength = QStringLiteral(" 단축명 길이 오류");
const QString kShortNameRepeated = QStringLiteral(" 단축명 목록내 중복");
const QString kDivision = QStringLiteral(" 구분 오류");
const QString kCodeReadError = QStringLiteral("코드값 읽기 오류");
const QString kFullNameReadError = QStringLiteral("학교명 읽기 오류");
const QString kShortNameReadError = QStringLiteral("단축명 읽기 오류");

using Row = SchoolUploadRow;

// Compares without trimming because the insert binds level and division as they stand: "1 " is a
// fault, and so is an empty cell.
bool exactlyOneOf123(const QString& text)
{
    return text == QLatin1String("1") || text == QLatin1String("2") || text == QLatin1String("3");
}

// One to three digits naming a code from 001 to 999, as three digits; empty otherwise.
QString normalisedCode(const QString& typed)
{
    const QString code = typed.trimmed();
    if (code.isEmpty() || code.size() > 3)
        return {};
    // Digits are tested one by one because toInt() alone would also take a sign, as in "+12".
    for (QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    // "0", "00" and "000" end here, as the codes start at 001.
    if (code.toInt() == 0)
        return {};
    // "7" becomes "007", so "7" and "007" count as the same code in the list and in the table.
    return code.rightJustified(3, QLatin1Char('0'));
}

// Names compare as the stored ones are compared: blanks around and letter case do not count.
QString nameKey(const QString& text)
{
    return text.trimmed().toUpper();
}

// The company's schools with the value in the column; none when the read failed (reported).
std::optional<qint64> storedCount(const QString& condition, const QString& value)
{
    // The condition is joined into the statement as text, so it must be fixed SQL with exactly one
    // marker; typed text belongs in value, which is bound after the company.
    return db::scalar<qint64>(QStringLiteral("SELECT COUNT(*) FROM C_SCHOOL WHERE COMPANY = ? AND ") + condition,
                              {gsCompany, value});
}

// How often each non-empty key occurs among the rows.
QHash<QString, int> occurrences(const QList<Row>& rows, int n, const std::function<QString(const Row&)>& key)
{
    QHash<QString, int> seen;
    for (int r = 0; r < n; ++r) {
        const QString k = key(rows.at(r));
        // Empty keys are left out, otherwise two rows with missing or malformed codes would be
        // called repeats of each other.
        if (!k.isEmpty())
            ++seen[k];
    }
    return seen;
}

}  // namespace

QString SchoolUploadRow::cell(int column) const
{
    switch (column) {
    case 1: return code;
    case 2: return level;
    case 3: return fullName;
    case 4: return shortName;
    case 5: return division;
    case 6: return remark;
    default: return {};
    }
}

// The counterpart of cell() with the same numbering; a column outside 1 to 6 is ignored.
void SchoolUploadRow::setCell(int column, const QString& text)
{
    switch (column) {
    case 1: code = text; break;
    case 2: level = text; break;
    case 3: fullName = text; break;
    case 4: shortName = text; break;
    case 5: division = text; break;
    case 6: remark = text; break;
    default: break;
    }
}

bool SchoolUploadRow::blank() const
{
    // The remark column is not looked at, so a row the user emptied counts as blank even while an
    // old remark still stands in it.
    for (int c = 1; c <= SchoolUpload::kInputColumns; ++c)
        if (!cell(c).trimmed().isEmpty())
            return false;
    return true;
}

int SchoolUpload::dataRowCount(const QList<Row>& rows) const
{
    // Searches from the bottom: with input in rows 1 and 4 of ten the result is 4, and blank rows
    // 2 and 3 are then checked and get a code remark.
    for (int r = int(rows.size()) - 1; r >= 0; --r)
        if (!rows.at(r).blank())
            return r + 1;
    return 0;
}

Outcome SchoolUpload::upload(QList<Row>& rows)
{
    const int n = dataRowCount(rows);
    if (n == 0)
        return Outcome::done();

    // Codes and names repeated within the range are refused too: the key would reject a repeated
    // code only at the inserts, and a repeated name would slip through.
    const auto codes = occurrences(rows, n, [](const Row& r) { return normalisedCode(r.code); });
    // The counts are complete before the first row is checked, so the first of two equal rows gets
    // the remark as well as the second.
    const auto fullNames = occurrences(rows, n, [](const Row& r) { return nameKey(r.fullName); });
    const auto shortNames = occurrences(rows, n, [](const Row& r) { return nameKey(r.shortName); });

    // The checks and the inserts in one write transaction, so that what was checked is stored.
    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();

    bool faulty = false;
    for (int r = 0; r < n; ++r) {
        Row& row = rows[r];
        // A remark left from an earlier try would otherwise count as a fault below and block a
        // corrected grid.
        row.remark.clear();

        const QString code = normalisedCode(row.code);
        if (code.isEmpty()) {
            // A malformed code stays visible as typed, apart from blanks around it, and is not
            // looked up in the table.
            row.code = row.code.trimmed();
            row.remark += kCodeFormat;
        } else {
            // The insert binds row.code directly and relies on this padded form.
            row.code = code;
            const std::optional<qint64> stored = storedCount(QStringLiteral("SCHOOLCD = ?"), code);
            if (!stored) {
                row.remark = kCodeReadError;
                // Leaves before any insert was made; the remarks of the earlier rows stay in the
                // grid.
                return Outcome::failed();
            }
            if (*stored > 0)
                row.remark += kCodeStored;
            if (codes.value(code) > 1)
                row.remark += kCodeRepeated;
        }

        if (!exactlyOneOf123(row.level))
            row.remark += kLevel;

        // The trimmed text is used for the checks while the row keeps what was typed, so the
        // insert has to trim again.
        const QString fullName = row.fullName.trimmed();
        // The school master refuses the same texts: what one screen stores, the other would too.
        if (!cp949Fits(fullName, SchoolMaster::kFullNameBytes))
            row.remark += kFullNameLength;
        std::optional<qint64> stored = storedCount(QStringLiteral("UPPER(RTRIM(SCHOOLFULLNAME)) = UPPER(?)"), fullName);
        if (!stored) {
            row.remark = kFullNameReadError;
            return Outcome::failed();
        }
        if (*stored > 0)
            row.remark += kNameStored;
        if (fullNames.value(nameKey(fullName)) > 1)
            row.remark += kFullNameRepeated;

        const QString shortName = row.shortName.trimmed();
        if (!cp949Fits(shortName, SchoolMaster::kNameBytes))
            row.remark += kShortNameLength;
        stored = storedCount(QStringLiteral("UPPER(RTRIM(SCHOOLNAME)) = UPPER(?)"), shortName);
        if (!stored) {
            row.remark = kShortNameReadError;
            return Outcome::failed();
        }
        if (*stored > 0)
            row.remark += kNameStored;
        if (shortNames.value(nameKey(shortName)) > 1)
            row.remark += kShortNameRepeated;

        if (!exactlyOneOf123(row.division))
            row.remark += kDivision;

        // Faults are gathered without leaving the loop, so one try shows the user the remarks of
        // every row.
        faulty = faulty || !row.remark.trimmed().isEmpty();
    }
    if (faulty)
        return Outcome::refused(8071);

    // Reached only when each row passed, so codes here have three digits and level and division
    // are single digits.
    for (int r = 0; r < n; ++r) {
        const Row& row = rows.at(r);
        if (!db::execute(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLLEVEL, "
                                            "SCHOOLFULLNAME, SCHOOLNAME, SCHOOLDIVIDE, USEYN, REGDT, "
                                            "REGUSER, UPDDT, UPDUSER) "
                                            "VALUES (?, ?, ?, ?, ?, ?, 'Y', q_now(), ?, q_now(), ?)"),
                         {gsCompany, row.code, row.level, row.fullName.trimmed(), row.shortName.trimmed(),
                          row.division, gsUserId, gsUserId}))
            return Outcome::failed();
    }
    return tx.commit() ? Outcome::done() : Outcome::failed();
}

QList<QStringList> SchoolUpload::parseRange(const QString& text) const
{
    return rangepaste::parse(text);
}

Outcome SchoolUpload::paste(QList<Row>& rows, int row, int column, const QList<QStringList>& range,
                            int gridRows) const
{
    QList<rangepaste::Cell> cells;
    if (!rangepaste::place(range, row, column, gridRows, kInputColumns, cells))
        return Outcome::refused(rangepaste::tooManyRowsText(kGridRows));
    for (const rangepaste::Cell& cell : cells) {
        // Grows the list just far enough: a cell for row 5 in a list of two rows appends three
        // empty rows and is then written at index 4.
        while (rows.size() < cell.row)
            rows.append(Row{});
        rows[cell.row - 1].setCell(cell.col, cell.text.left(kCellChars));
    }
    return Outcome::done();
}
