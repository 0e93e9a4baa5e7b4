#pragma once

#include "spreadgrid.h"

#include <QStringList>

// A grid's texts as the clerk reads them: one row across every column, or one column down the
// rows that hold data.

inline QStringList gridRow(SpreadGrid* grid, int row)
{
    QStringList out;
    for (int c = 1; c <= grid->MaxCols(); ++c)
        out << grid->text(row, c);
    return out;
}

inline QStringList gridColumn(SpreadGrid* grid, int col)
{
    QStringList out;
    for (int r = 1; r <= grid->DataRowCnt(); ++r)
        out << grid->text(r, col);
    return out;
}

// The same with the blanks around each text cut off, for columns whose codes may come padded.
inline QStringList gridColumnTrimmed(SpreadGrid* grid, int col)
{
    QStringList out;
    for (const QString& text : gridColumn(grid, col))
        out << text.trimmed();
    return out;
}
