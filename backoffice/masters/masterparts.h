#pragma once

#include "busyguard.h"
#include "database.h"
#include "messages.h"
#include "spreadgrid.h"

#include <QString>

#include <exception>

// Small pieces the master screens share.
namespace masterparts {

// Runs a screen routine; a failure that escapes it is reported under "<screen> : <routine>" and
// the screen carries on without the failed step. The routine's own guards (BusyCursor, RedrawOff)
// have restored the pointer and the grids by the time the failure is reported.
template <typename F>
void guarded(const QString& screen, const QString& routine, F&& body)
{
    try {
        body();
    } catch (const std::exception& e) {
        gsErrorLog({QString(), QString::fromLocal8Bit(e.what())}, screen + QStringLiteral(" : ") + routine);
    }
}

// A list cell: an empty text or a negative number red, "0" blank.
inline void setListCell(SpreadGrid& grid, int row, int col, const QString& text)
{
    QString t = text;
    gsSpreadSetTextColor(grid, row, col, t, 255, QString(), QStringLiteral("N"));
}

// A figure of a list, held as a number: red when negative, nothing for 0.
inline void setListFigure(SpreadGrid& grid, int row, int col, qint64 figure,
                          spread::FigureShown shown = spread::FigureShown::AsColumn)
{
    gsSpreadSetNumber(grid, row, col, figure, 255, QStringLiteral("N"), shown);
}

// Empties the grid to `lines` blank lines.
inline void blankLines(SpreadGrid& grid, int lines)
{
    grid.setMaxRows(0);
    grid.setMaxRows(lines);
}

}  // namespace masterparts
