#pragma once

#include <QString>

class SpreadGrid;

// The sheet's column letters of a column number (1 "A", 26 "Z", 27 "AA", 260 "IZ", 703 "AAA").
void gsExcelColName(int column, QString& name);

// Copies columns 1..columnCount of a grid into a new workbook under the base folder: the title,
// the server date with the subtitle, the column-header rows and every row; then opens it with the
// desktop's application for .xlsx files (not when QUELMO_NO_OPEN is 1). A grid without data rows
// gives nothing. A failure is reported here in the export's own box. Returns the file written,
// empty when none was.
QString gsSpreadToExcel(const QString& title, int columnCount, SpreadGrid& grid, const QString& subtitle);
