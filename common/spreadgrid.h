#pragma once

#include "messages.h"
#include "outcome.h"
#include "sizelabels.h"
#include "spreadmodel.h"

#include <QFrame>
#include <QList>
#include <QPixmap>
#include <QRect>
#include <QStringList>

#include <initializer_list>

#include <array>
#include <vector>

class QScrollBar;
class QWheelEvent;
class QItemSelectionModel;
class QModelIndex;

namespace spread {
class SpreadView;
class SpreadDelegate;
}

// The grid of every list and entry screen. Rows and columns are addressed as the screens do:
// data rows 1..MaxRows, columns 1..MaxCols, row 0 (or -1000 + n for header row n) the column
// headers, column 0 the row-header column; -1 as a row or column addresses the whole column or
// row. Frozen leading rows and columns stay in place while the rest scrolls.
class SpreadGrid : public QFrame {
    Q_OBJECT
public:
    explicit SpreadGrid(QWidget* parent = nullptr);
    ~SpreadGrid() override;

    // Shape.
    int MaxRows() const;
    void setMaxRows(int rows);
    int MaxCols() const;
    void setMaxCols(int cols);
    int DataRowCnt() const;   // the last row holding data, 0 when none
    int DataColCnt() const;   // the last column holding data
    int colHeaderRows() const;
    void setColHeaderRows(int rows);

    // The cell the helpers address last (the grid's Row and Col).
    int row() const { return m_row; }
    int col() const { return m_col; }
    void setRow(int row) { m_row = row; }
    void setCol(int col) { m_col = col; }

    // Cells: the shown text, the value (numbers without separators, dates YYYYMMDD, ticks
    // "1"/"0"), colours as 32-bit numbers with red in the lowest byte.
    QString text(int row, int col) const;
    void setText(int row, int col, const QString& text);
    QString value(int row, int col) const;
    void setValue(int row, int col, const QString& value);
    // A figure held as a number, shown as the column shows numbers (spread::SpreadModel::setNumber).
    void setNumber(int row, int col, qint64 number, spread::FigureShown shown = spread::FigureShown::AsColumn);
    qint64 number(int row, int col) const;
    long foreColor(int row, int col) const;
    void setForeColor(int row, int col, long colour);
    long backColor(int row, int col) const;
    void setBackColor(int row, int col, long colour);
    void setCellFont(int row, int col, double pointSize, bool bold);
    spread::CellType cellType(int row, int col) const;
    void setCellType(int row, int col, const spread::CellType& type);
    int hAlign(int row, int col) const { return cellType(row, col).hAlign; }
    // A typed entry into a cell, checked as the cell's type checks typing; false when refused.
    bool typeIn(int row, int col, const QString& text);

    // Widths in characters of the grid font (0 hides the column), heights in points (0 hides).
    double colWidth(int col) const;
    void setColWidth(int col, double width);
    double rowHeight(int row) const;
    void setRowHeight(int row, double height);
    int colsFrozen() const;
    void setColsFrozen(int n);
    int rowsFrozen() const;
    void setRowsFrozen(int n);

    // Merges of equal neighbouring cells (spread::Merge).
    void setColMerge(int col, int mode);
    int colMerge(int col) const;
    void setHeaderColMerge(int col, int mode);
    int headerColMerge(int col) const;
    void setRowMerge(int row, int mode);
    int rowMerge(int row) const;
    // The merged block holding a cell: x = first column, y = first row (grid rows), size in
    // columns and rows.
    QRect mergedCells(int row, int col) const;

    // Look and behaviour.
    void setGridFont(const QString& family, double pointSize, bool bold = false);
    QFont gridFont() const;
    void setGridColor(long colour);
    long gridColor() const { return m_gridColor; }
    void setShadowColor(long colour);
    void setSelectionColors(const QColor& back, const QColor& fore);
    void setGrayAreaColor(const QColor& colour);
    void setScrollBars(int bars);   // 0 none, 1 horizontal, 2 vertical, 3 both; shown when needed
    int scrollBars() const { return m_scrollBars; }
    void setOperationMode(int mode);   // spread::OperationMode
    int operationMode() const;
    void setRowHeadersAutoText(bool on);
    bool rowHeadersAutoText() const;
    void setEditEnterAction(int action) { m_enterAction = action; }   // 5: Enter moves on
    void setProcessTab(bool on);
    void setUserResize(bool on) { m_userResize = on; }
    bool userResize() const { return m_userResize; }

    // Redrawing off while a list is filled; the changes show together when it is on again.
    bool reDraw() const;
    void setReDraw(bool on);

    // Rows: the rows below move up and the row count stays; a block sorted on one key column.
    void deleteRows(int row, int count = 1);
    void sortBlock(int col1, int row1, int col2, int row2, int keyCol, bool ascending = true);

    // The active cell (row 1, column 1 until a cell is made active) and the selected row.
    int activeRow() const;
    int activeCol() const;
    void setActiveCell(int col, int row);
    void selectRow(int row);
    bool isRowSelected(int row) const;

    // A copied spreadsheet range (tab-separated lines, read as rangepaste::parse reads it) written
    // from the active cell on; cells that cannot be typed into are passed over. Returns the number
    // of cells written.
    int pasteText(const QString& text);
    // A user's entry the cell refused: a whole-number cell says which numbers it takes, any other
    // cell beeps. What the cell held stays.
    void refuseEntry(int row, int col, const QString& typed);
    int clipboardPaste();

    // The picture of button cells, "../images/button.gif"; false (see lastError) when missing.
    bool loadButtonPicture();
    QPixmap buttonPicture() const { return m_picture; }
    ErrorInfo lastError() const { return m_lastError; }
    void setLastError(const ErrorInfo& e) { m_lastError = e; }

    // The table behind the grid (tests and the export read it; screens use the members above).
    spread::SpreadModel* model() const { return m_model; }

Q_SIGNALS:
    void clicked(int col, int row);
    void doubleClicked(int col, int row);
    void changed(int col, int row);
    void leaveCell(int col, int row, int newCol, int newRow, bool* cancel);
    void keyPress(int keyAscii);

private:
    friend class spread::SpreadView;
    friend class spread::SpreadDelegate;
    enum Region { TopLeft, TopRight, BottomLeft, BottomRight };

    int colPixels(int col) const;
    double colWidthFromPixels(int px) const;
    int rowPixels(int gridRow) const;
    int frozenTop() const;    // table rows above the scrolling part
    int frozenLeft() const;   // columns left of the scrolling part
    Region regionOf(const QModelIndex& index) const;
    spread::SpreadView* viewOf(const QModelIndex& index) const;
    void applyGeometry();
    void applySpans();
    void scheduleSpans();
    void updateBars();
    void ensureVisible(const QModelIndex& index);
    QModelIndex navigate(const QModelIndex& from, int action, Qt::KeyboardModifiers mods) const;
    void enterPressed();
    void currentChanged(const QModelIndex& current, const QModelIndex& previous);
    void wheel(QWheelEvent* event);

    spread::SpreadModel* m_model = nullptr;
    QItemSelectionModel* m_selection = nullptr;
    std::array<spread::SpreadView*, 4> m_views{};
    QScrollBar* m_hbar = nullptr;
    QScrollBar* m_vbar = nullptr;
    QPixmap m_picture;
    ErrorInfo m_lastError;
    int m_row = 0;
    int m_col = 0;
    int m_scrollBars = 3;
    int m_enterAction = 5;
    bool m_userResize = true;
    long m_gridColor = 12632256;
    int m_appliedTop = 0;
    int m_appliedLeft = 0;
    int m_appliedRowPx = -1;
    bool m_spansQueued = false;
    bool m_revertingCurrent = false;
};

// ------------------------------------------------------------------------------------------------
// The grid helpers the screens call. Rows and columns as above; colours as 32-bit numbers.

void gsSpreadInit(SpreadGrid& grid, const QString& fontName, int fontSize, int headerHeight, int rowHeight,
                  int frozenCols, long gridColor, int scrollBars, bool rowNumbers, bool keepOperationMode,
                  int headerRows);
// One column as a screen declares it, in a table of its columns.
struct SpreadColumn {
    const char* header;  // UTF-8; the text of every header row unless `headers` is given
    double width;
    const char* align = "L";  // L, M or R
    long kind = spread::KindStatic;
    int editLen = 0;
    // Texts made at run time, one per header row from the top; the last stands in the rows below
    // it. A caption over several columns is the same text in their upper row, and
    // gsSpreadHeaderRowMerge joins it into one cell.
    QStringList headers = {};
};
// How a screen's grid looks beyond its columns; the defaults are the list grids of the screens.
struct SpreadLook {
    int fontSize = 10;
    int frozenCols = 0;
    bool keepOperationMode = false;  // true: cells are edited, rows are not selected whole
    int headerRows = 0;              // 0: one, or kSizeHeaderRows for a size-table grid
    int headerHeight = 18;           // points
    int rowHeight = 18;
    long gridColor = 12632256;
    int scrollBars = 3;              // as SpreadGrid::setScrollBars
    bool rowNumbers = true;          // false: the row-header column is hidden
};
// Sets up a grid from its column table: gsSpreadInit with the screens' font and the look, then
// gsSpreadColSet for each column in order, in every header row. False when a column's set-up
// failed (see gsSpreadColSet).
bool gsSpreadSetup(SpreadGrid& grid, const QList<SpreadColumn>& columns, const SpreadLook& look = {});

// The size columns of a size-table grid: one naming the size table, then one per size slot. Header
// row h shows tables[h], its table and its labels; a row past the tables given is blank, so that
// no row keeps the labels of the brand, shop or level chosen before.
struct SpreadSizeColumns {
    QList<SizeTableLabels> tables;
    double tabWidth = 4;
    double slotWidth = 4;
    const char* slotAlign = "R";
    long slotKind = spread::KindStatic;
    int editLen = 0;
    bool trimLabels = false;
    bool tabColumn = true;  // false: the grid names the size table in a column of its own elsewhere
};
// A size-table grid in one call: the columns before the sizes, the size columns and the columns
// after them, these two standing in every header row. The look's header rows are kSizeHeaderRows
// unless it gives its own number.
bool gsSpreadSetup(SpreadGrid& grid, const QList<SpreadColumn>& before, const SpreadSizeColumns& sizes,
                   const QList<SpreadColumn>& after = {}, SpreadLook look = {});

// False when the column's set-up failed (a button picture that cannot be read); the grid's
// lastError() tells why, for the caller's error report.
bool gsSpreadColSet(SpreadGrid& grid, int col, const QString& headerText, long kind, double width, int editLen,
                    const QString& align, long headerRow = 0, long charCase = 1, bool sunken = false,
                    double floatMax = 999999999, double floatMin = 0, int decimals = 0,
                    const QString& dateMax = QStringLiteral("21001231"),
                    const QString& dateMin = QStringLiteral("19000101"), const QString& unused = {},
                    const QString& comboList = {}, int comboSel = -1, const QString& checkText = {});
void gsSpreadCellSet(SpreadGrid& grid, int row, int col, int kind, int editLen, int hAlign, int charCase = 1,
                     bool sunken = false, double floatMax = 999999999, double floatMin = 0, int decimals = 0,
                     const QString& dateMax = QStringLiteral("21001231"),
                     const QString& dateMin = QStringLiteral("19000101"), const QString& picMask = {},
                     const QString& comboList = {}, int comboSel = -1, const QString& checkText = {});
// The text is handed back changed when a lone "0" is blanked (zero mode "N").
void gsSpreadSetTextColor(SpreadGrid& grid, int row, int col, QString& text, long colour,
                          const QString& compareText, const QString& zeroMode);
void gsSpreadSetTextColor(SpreadGrid& grid, int row, int col, const QString& text, long colour,
                          const QString& compareText, const QString& zeroMode);
void gsSpreadSetText(SpreadGrid& grid, int row, int col, const QString& text, long colour);
// A figure written as gsSpreadSetTextColor writes its text: in the colour when below zero, else
// black, and nothing for 0 when the zero mode is "N".
void gsSpreadSetNumber(SpreadGrid& grid, int row, int col, qint64 number, long colour, const QString& zeroMode,
                       spread::FigureShown shown = spread::FigureShown::AsColumn);
// The value is handed back as "0" when it is not a number. False (lastError set) for a value
// beyond the 32-bit range; the value is then not written.
bool gsSpreadSetValue(SpreadGrid& grid, int row, int col, QString& value, long colour, const QString& compareText);
bool gsSpreadSetValue(SpreadGrid& grid, int row, int col, const QString& value, long colour,
                      const QString& compareText);
int gfSpreadFindRow(SpreadGrid& grid, int col, const QString& text);
void gsSpreadSelectRow(SpreadGrid& grid, int row);
void gsSpreadRowForeColor(SpreadGrid& grid, int row, long colour, long unused = 0);
void gsSpreadRowBackColor(SpreadGrid& grid, int row, long colour);
void gsSpreadRowRangeBackColor(SpreadGrid& grid, int row, int firstCol, int lastCol, long colour);
void gsSpreadColBackColor(SpreadGrid& grid, int col, long colour);
QString gfSpreadGetCell(SpreadGrid& grid, int row, int col, bool asText);
QString gfSpreadGetValue(SpreadGrid& grid, int row, int col);
QString gfSpreadGetText(SpreadGrid& grid, int row, int col);
void gsSpreadColMerge(SpreadGrid& grid, int firstCol, int lastCol);
void gsSpreadHeaderRowMerge(SpreadGrid& grid, int lastHeaderRow);
void gsSpreadHeaderColMerge(SpreadGrid& grid, int firstCol, int lastCol);
void gsSpreadColsFrozen(SpreadGrid& grid, int n);
void gsSpreadRowsFrozen(SpreadGrid& grid, int n);
// Deletes the row (the rows below move up) and lowers the row count by one.
void gsSpreadDeleteRow(SpreadGrid& grid, int row);
// Fore colour, font size and weight of the column's cells in rows 1..MaxRows.
void gsSpreadColFont(SpreadGrid& grid, int col, long colour, double fontSize, bool bold);
// Equal neighbouring cells of every data row merge.
void gsSpreadRowsMerge(SpreadGrid& grid);

// The paste of the entry grids that take a spreadsheet range whole: written from the active cell
// into the columns up to lastInputCol (the rest of each line is dropped); a range that runs past
// the last row is refused whole with its message and nothing changes; a cell longer than its
// column's edit length (CP949 bytes) is written whole, not cut, and its row gets a remark in
// remarkCol (0: none), so that the save refuses the row.
Outcome gsSpreadPasteRange(SpreadGrid& grid, const QString& text, int lastInputCol, int remarkCol = 0);

// Grids that do not repaint while a routine fills them, repainted on every way out.
class RedrawOff {
public:
    explicit RedrawOff(std::initializer_list<SpreadGrid*> grids);
    ~RedrawOff();
    RedrawOff(const RedrawOff&) = delete;
    RedrawOff& operator=(const RedrawOff&) = delete;

private:
    std::vector<SpreadGrid*> m_grids;
};
