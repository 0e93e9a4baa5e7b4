#include "schoolupload.h"

#include "cp949.h"
#include "database.h"
#include "login.h"
#include "schoolmaster.h"

#include <QHash>

#include <functional>

namespace schoolupload {

namespace {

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
    for (QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    if (code.toInt() == 0)
        return {};
    return code.rightJustified(3, QLatin1Char('0'));
}

// Names compare as the stored ones are compared: blanks around and letter case do not count.
QString nameKey(const QString& text)
{
    return text.trimmed().toUpper();
}

// The company's schools with the value in the column; -1 when the read failed.
qint64 storedCount(const QString& condition, const QString& value)
{
    RecordSet rs;
    long n = 0;
    if (!gfbSqlSelectDB(QStringLiteral("SELECT COUNT(*) FROM C_SCHOOL WHERE COMPANY = ? AND ") + condition,
                        {gsCompany, value}, rs, n))
        return -1;
    return rs.isEmpty() ? 0 : rs.valueAt(0, 0).toLongLong();
}

// How often each non-empty key occurs among the rows.
QHash<QString, int> occurrences(const QList<Row>& rows, int n, const std::function<QString(const Row&)>& key)
{
    QHash<QString, int> seen;
    for (int r = 0; r < n; ++r) {
        const QString k = key(rows.at(r));
        if (!k.isEmpty())
            ++seen[k];
    }
    return seen;
}

}  // namespace

QString Row::cell(int column) const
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

void Row::setCell(int column, const QString& text)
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

bool Row::blank() const
{
    for (int c = 1; c <= kInputColumns; ++c)
        if (!cell(c).trimmed().isEmpty())
            return false;
    return true;
}

int dataRowCount(const QList<Row>& rows)
{
    for (int r = int(rows.size()) - 1; r >= 0; --r)
        if (!rows.at(r).blank())
            return r + 1;
    return 0;
}

Outcome upload(QList<Row>& rows)
{
    const int n = dataRowCount(rows);
    if (n == 0)
        return Outcome::Empty;

    // Codes and names repeated within the range are refused too: the key would reject a repeated
    // code only at the inserts, and a repeated name would slip through.
    const auto codes = occurrences(rows, n, [](const Row& r) { return normalisedCode(r.code); });
    const auto fullNames = occurrences(rows, n, [](const Row& r) { return nameKey(r.fullName); });
    const auto shortNames = occurrences(rows, n, [](const Row& r) { return nameKey(r.shortName); });

    // The checks and the inserts in one write transaction, so that what was checked is stored.
    DbTransaction tx;
    if (!tx.ok())
        return Outcome::Failed;

    bool faulty = false;
    for (int r = 0; r < n; ++r) {
        Row& row = rows[r];
        row.remark.clear();

        const QString code = normalisedCode(row.code);
        if (code.isEmpty()) {
            row.code = row.code.trimmed();
            row.remark += remark::kCodeFormat;
        } else {
            row.code = code;
            const qint64 stored = storedCount(QStringLiteral("SCHOOLCD = ?"), code);
            if (stored < 0) {
                row.remark = remark::kCodeReadError;
                return Outcome::ReadFailed;
            }
            if (stored > 0)
                row.remark += remark::kCodeStored;
            if (codes.value(code) > 1)
                row.remark += remark::kCodeRepeated;
        }

        if (!exactlyOneOf123(row.level))
            row.remark += remark::kLevel;

        const QString fullName = row.fullName.trimmed();
        if (cp949::byteLength(fullName) > schoolmaster::kFullNameBytes)
            row.remark += remark::kFullNameLength;
        qint64 stored = storedCount(QStringLiteral("UPPER(RTRIM(SCHOOLFULLNAME)) = UPPER(?)"), fullName);
        if (stored < 0) {
            row.remark = remark::kFullNameReadError;
            return Outcome::ReadFailed;
        }
        if (stored > 0)
            row.remark += remark::kNameStored;
        if (fullNames.value(nameKey(fullName)) > 1)
            row.remark += remark::kFullNameRepeated;

        const QString shortName = row.shortName.trimmed();
        if (cp949::byteLength(shortName) > schoolmaster::kNameBytes)
            row.remark += remark::kShortNameLength;
        stored = storedCount(QStringLiteral("UPPER(RTRIM(SCHOOLNAME)) = UPPER(?)"), shortName);
        if (stored < 0) {
            row.remark = remark::kShortNameReadError;
            return Outcome::ReadFailed;
        }
        if (stored > 0)
            row.remark += remark::kNameStored;
        if (shortNames.value(nameKey(shortName)) > 1)
            row.remark += remark::kShortNameRepeated;

        if (!exactlyOneOf123(row.division))
            row.remark += remark::kDivision;

        faulty = faulty || !row.remark.trimmed().isEmpty();
    }
    if (faulty)
        return Outcome::Refused;

    for (int r = 0; r < n; ++r) {
        const Row& row = rows.at(r);
        long count = 0;
        if (!gfbSqlExecuteDB(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLLEVEL, "
                                            "SCHOOLFULLNAME, SCHOOLNAME, SCHOOLDIVIDE, USEYN, REGDT, "
                                            "REGUSER, UPDDT, UPDUSER) "
                                            "VALUES (?, ?, ?, ?, ?, ?, 'Y', q_now(), ?, q_now(), ?)"),
                             {gsCompany, row.code, row.level, row.fullName.trimmed(),
                              row.shortName.trimmed(), row.division, gsUserId, gsUserId},
                             count))
            return Outcome::Failed;
    }
    if (!tx.commit())
        return Outcome::Failed;
    return Outcome::Saved;
}

QList<QStringList> parseRange(const QString& text)
{
    QList<QStringList> table;
    QStringList row;
    QString cell;
    bool quoted = false;    // inside a quoted cell
    bool cellStart = true;  // nothing of the current cell read yet
    const int size = int(text.size());
    for (int i = 0; i < size; ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"')) {
                if (i + 1 < size && text.at(i + 1) == QLatin1Char('"')) {
                    cell += c;
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                cell += c;
            }
            continue;
        }
        if (c == QLatin1Char('"') && cellStart) {
            quoted = true;
            cellStart = false;
        } else if (c == QLatin1Char('\t')) {
            row << cell;
            cell.clear();
            cellStart = true;
        } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
            if (c == QLatin1Char('\r') && i + 1 < size && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            row << cell;
            table << row;
            row.clear();
            cell.clear();
            cellStart = true;
        } else {
            cell += c;
            cellStart = false;
        }
    }
    // A last line without a line end is a row; the line end after the last row is not.
    if (!cellStart || !row.isEmpty())
        table << (row << cell);
    return table;
}

PasteStatus paste(QList<Row>& rows, int row, int column, const QList<QStringList>& range, int gridRows)
{
    if (range.isEmpty() || row < 1 || column < 1 || column > kInputColumns)
        return PasteStatus::Empty;
    // Dropping the rows that do not fit would lose schools without a word.
    if (row - 1 + range.size() > gridRows)
        return PasteStatus::TooManyRows;
    while (rows.size() < row - 1 + range.size())
        rows.append(Row{});
    for (int r = 0; r < range.size(); ++r) {
        const QStringList& cells = range.at(r);
        for (int c = 0; c < cells.size() && column + c <= kInputColumns; ++c)
            rows[row - 1 + r].setCell(column + c, cells.at(c).left(kCellChars));
    }
    return PasteStatus::Pasted;
}

QString tooManyRowsText()
{
    return QStringLiteral("붙여넣을 행이 표의 남은 행보다 많습니다. (최대 %1행)").arg(kGridRows);
}

}  // namespace schoolupload
