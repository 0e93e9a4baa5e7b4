#pragma once

#include <QString>

#include <functional>

class SpreadGrid;

// A title as a file name: characters no file system takes become "_", leading dots go, at most
// 60 characters; "export" when nothing is left.
QString gfSafeFileStem(const QString& title);

// A new file folder/stem + suffix (then stem_1, stem_2, ...), reserved by creating it empty, so an
// existing file is never replaced; empty when none could be made.
QString gfReserveNewFile(const QString& folder, const QString& stem, const QString& suffix);

// The sheet's column letters of a column number (1 "A", 26 "Z", 27 "AA", 260 "IZ", 703 "AAA").
void gsExcelColName(int column, QString& name);

// Copies columns 1..columnCount of a grid into a new workbook under the base folder: the title,
// the server date with the subtitle, the column-header rows and every row; then opens it with the
// desktop's application for .xlsx files (not when QUELMO_NO_OPEN is 1). The file's place is shown
// in the status bar of the grid's screen; when no program opens it, a message says where it is.
// A grid without data rows gives nothing. A file that cannot be written is reported here in the
// export's own box. Returns the file written, empty when none was.
QString gsSpreadToExcel(const QString& title, int columnCount, SpreadGrid& grid, const QString& subtitle);

// Hands a written workbook to the desktop; false when nothing could open it. Tests replace it; an
// empty function restores the desktop's own.
using ExcelOpener = std::function<bool(const QString& path)>;
void setExcelOpener(ExcelOpener opener);
