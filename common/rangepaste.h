#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A range copied from a spreadsheet and pasted into an entry grid, apart from any grid so that
// the logic classes (which have no widgets) and the grid itself read it the same way. Kept in
// this header alone: the base library and the widget library both take it without linking each
// other.
namespace rangepaste {

// Refusal of a range that runs past the grid's last row; the screens show it as it is.
inline QString tooManyRowsText(int gridRows)
{
    return QStringLiteral("붙여넣을 행이 표의 남은 행보다 많습니다. (최대 %1행)").arg(gridRows);
}

// The remark a row gets for a pasted cell that does not fit its column.
inline QString tooLongRemark(const QString& header)
{
    return QStringLiteral(" %1 길이 오류").arg(header);
}

// Rows at line ends, cells at tabs; a cell in double quotes may hold tabs, line ends and doubled
// quotes. The line end after the last row is not a row.
inline QList<QStringList> parse(const QString& text)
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
    if (!cellStart || !row.isEmpty())
        table << (row << cell);
    return table;
}

// One cell of a placed range, grid numbering (rows and columns from 1).
struct Cell {
    int row;
    int col;
    QString text;
};

// Where the range lands from (row, col): the cells of the input columns up to lastInputCol (the
// rest of each line is dropped). False when the range would run past gridRows: dropping the rows
// that do not fit would lose them without a word, so nothing is to be written then.
inline bool place(const QList<QStringList>& range, int row, int col, int gridRows, int lastInputCol,
                  QList<Cell>& cells)
{
    cells.clear();
    if (range.isEmpty() || row < 1 || col < 1 || col > lastInputCol)
        return true;
    if (row - 1 + range.size() > gridRows)
        return false;
    for (int r = 0; r < range.size(); ++r) {
        const QStringList& line = range.at(r);
        for (int c = 0; c < line.size() && col + c <= lastInputCol; ++c)
            cells.append({row + r, col + c, line.at(c)});
    }
    return true;
}

}  // namespace rangepaste
