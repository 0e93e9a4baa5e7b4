#pragma once

#include "textutil.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

// The data behind one grid: cells, cell types, colours, column-header rows, merges. Rows and
// columns are addressed as the screens address them: data rows 1..maxRows, columns 1..maxCols,
// column 0 the row-header column, row 0 (or -1000) the first column-header row and -1000 + n the
// header row n. The table the views see has the header rows on top and column 0 on the left.
namespace spread {

inline constexpr int kHeaderBase = -1000;  // header row n is row -1000 + n

// The cell kinds, by the numbers the screens pass.
enum Kind : int {
    KindDate = 0,
    KindEdit = 1,
    KindFloat = 2,
    KindPicture = 4,   // a button picture, or a masked entry when the type carries a mask
    KindStatic = 5,
    KindCombo = 8,
    KindCheck = 10,
};
enum HAlign : int { AlignLeft = 0, AlignRight = 1, AlignCenter = 2 };
enum Merge : int { MergeNone = 0, MergeAlways = 1, MergeRestricted = 2 };
// Normal: cells are edited in place; ReadOnly: nothing is edited; Row: the active row is shown
// as a whole, typed cells can still be edited but check boxes do not react to clicks.
enum OperationMode : int { OpNormal = 0, OpReadOnly = 1, OpRow = 2 };

inline constexpr long kBlack = 0;
inline constexpr long kWhite = 16777215;
inline constexpr long kFrozenBack = 16250871;   // 247, 247, 247
inline constexpr long kShadow = 15780518;       // the header colour: 166, 202, 240

struct CellType {
    int kind = KindEdit;
    int hAlign = AlignLeft;
    int vAlign = 2;
    int maxEditLen = 0;          // in CP949 bytes; 0 or less: no limit
    int charCase = 1;            // 0 lower, 1 as typed, 2 upper
    bool shadowIn = false;
    double floatMax = 99999999999.0;
    double floatMin = -99999999999.0;
    int decimals = 2;
    bool separator = false;      // thousands separator shown
    QString dateMax = QStringLiteral("99991231");
    QString dateMin = QStringLiteral("00010101");
    QString picMask;             // masked entry (kind 4 set on one cell)
    bool picture = false;        // the button picture (kind 4 set on a column)
    QStringList comboList;
    int comboCurSel = -1;
    QString checkText;

    bool operator==(const CellType&) const = default;
};

// 32-bit colour numbers, red in the lowest byte.
QColor toQColor(long colour);
long fromQColor(const QColor& colour);

// A number as the screens type and show it: blanks around, a sign, digits with thousands
// separators, a decimal part, an exponent. False for an empty text.
bool isNumeric(const QString& text);
double numericValue(const QString& text, bool* ok = nullptr);
// A date text YYYYMMDD, YYYY/MM/DD or YYYY-MM-DD as YYYYMMDD; empty when it is no valid date.
QString dateKey(const QString& text);

// One merged block, in table rows (header rows first) and columns.
struct Span {
    int row = 0;
    int col = 0;
    int rows = 1;
    int cols = 1;
};

// How a figure cell shows its number: as its column shows numbers, or its digits alone (the
// quantities of a size table, which were always shown as read).
enum class FigureShown { AsColumn, Digits };

class SpreadModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit SpreadModel(QObject* parent = nullptr);

    // Qt's table: header rows first, then the data rows; column 0 is the row-header column.
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Table row of a grid row and back; -1 when the row does not exist.
    int tableRow(int gridRow) const;
    int gridRow(int tableRow) const;
    // Header index of a grid row address (row 0 or -1000 + n), -1 for a data row.
    int headerIndex(int gridRow) const;

    // Shape.
    int maxRows() const { return m_rows; }
    void setMaxRows(int rows);
    int maxCols() const { return m_cols; }
    void setMaxCols(int cols);
    int headerRows() const { return m_headerRows; }
    void setHeaderRows(int rows);
    int dataRowCnt() const;   // the last data row holding anything, 0 when none
    int dataColCnt() const;   // the last column holding anything in a data row

    // Cells. Text is what the cell shows; Value is the cell's value (a number without separators,
    // a date as YYYYMMDD, a tick as "1"/"0", otherwise the text). Row -1 and column -1 address a
    // whole column or row.
    QString text(int row, int col) const;
    QString value(int row, int col) const;
    void setText(int row, int col, const QString& text);
    void setValue(int row, int col, const QString& value) { setText(row, col, value); }
    bool isEmptyCell(int row, int col) const;
    // A figure held as a number; the cell shows it as its column shows numbers (a number column by
    // its decimals and separator, any other "##,##0"). number() gives it back, and for a number
    // column also what the user typed; 0 for an empty cell or a text.
    void setNumber(int row, int col, qint64 number, FigureShown shown = FigureShown::AsColumn);
    qint64 number(int row, int col) const;

    // A user's entry into a cell, checked against the cell's type; false when refused.
    bool userEdit(int row, int col, const QString& text);

    long foreColor(int row, int col) const;
    void setForeColor(int row, int col, long colour);
    long backColor(int row, int col) const;
    void setBackColor(int row, int col, long colour);
    // Font size and weight of single cells; size 0 keeps the grid's.
    void setCellFont(int row, int col, double pointSize, bool bold);

    const CellType& cellType(int row, int col) const;
    void setCellType(int row, int col, const CellType& type);

    // Geometry in the grid's own units: widths in characters, heights in points.
    double colWidth(int col) const;
    void setColWidth(int col, double width);
    double rowHeight(int row) const;
    void setRowHeight(int row, double height);   // -1 every row

    int colsFrozen() const { return m_colsFrozen; }
    void setColsFrozen(int n);
    int rowsFrozen() const { return m_rowsFrozen; }
    void setRowsFrozen(int n);

    // Merges: column merges of data rows, column merges of header rows, row merges of header or
    // data rows.
    void setColMerge(int col, int mode);
    int colMerge(int col) const;
    void setHeaderColMerge(int col, int mode);
    int headerColMerge(int col) const;
    void setRowMerge(int row, int mode);
    int rowMerge(int row) const;
    QList<Span> spans() const;
    // The block that holds a table cell (a 1x1 block when it is not merged).
    Span spanAt(int tableRow, int col) const;

    int operationMode() const { return m_opMode; }
    void setOperationMode(int mode);
    bool rowHeadersAutoText() const { return m_rowAutoText; }
    void setRowHeadersAutoText(bool on);
    long shadowColor() const { return m_shadow; }
    void setShadowColor(long colour);
    QFont baseFont() const { return m_font; }
    void setBaseFont(const QFont& font);

    // Rows: delete (the rows below move up, the row count stays), sort a block on one column.
    void deleteRows(int row, int count);
    void sortBlock(int col1, int row1, int col2, int row2, int keyCol, bool ascending);

    // Redraw off: changes are kept and shown together when it is switched on again.
    bool reDraw() const { return m_redraw; }
    void setReDraw(bool on);

Q_SIGNALS:
    void cellEdited(int row, int col);   // a user's change, grid coordinates
    void geometryChanged();              // widths, heights, frozen parts, header rows
    void spansChanged();

private:
    struct Cell {
        QString v;
        int fore = -1;   // -1: inherited
        int back = -1;
        int type = -1;   // index into m_types, -1: the column's
        bool figure = false;   // set by setNumber: `number` is what the cell shows
        qint64 number = 0;
    };
    struct Line {        // what a whole row or column carries
        int fore = -1;
        int back = -1;
        double size = -1;    // width or height, -1: default
        int merge = 0;
        int headerMerge = 0;
        int type = 0;
    };

    Cell* cellAt(int row, int col);
    const Cell* cellAt(int row, int col) const;
    int typeIndex(const CellType& type);
    const CellType& typeOf(int row, int col) const;
    QString display(const Cell& cell, const CellType& type) const;
    QString canonical(const QString& text, const CellType& type) const;
    void resizeStorage(int rows, int cols);
    void cellChanged(int row, int col);
    void rangeChanged();
    void publish();
    void spansDirty();
    void geometryDirty();
    void updateAnyMerge();
    template <class F> void forCells(int row, int col, F f);

    int m_rows = 0;
    int m_cols = 0;
    int m_headerRows = 1;
    std::vector<Cell> m_cells;        // data rows, (m_cols + 1) per row
    std::vector<Cell> m_header;       // header rows, (m_cols + 1) per row
    std::vector<Line> m_rowLines;     // index = data row (0 unused)
    std::vector<Line> m_headerLines;  // index = header row
    std::vector<Line> m_colLines;     // index = column
    std::vector<CellType> m_types;    // 0: the default type
    QHash<qint64, QPair<double, bool>> m_fonts;
    double m_defaultRowHeight = 12.75;
    double m_defaultColWidth = 8.0;
    int m_colsFrozen = 0;
    int m_rowsFrozen = 0;
    int m_opMode = OpNormal;
    bool m_rowAutoText = true;
    long m_shadow = kShadow;
    QFont m_font;

    bool m_redraw = true;
    bool m_pendingData = false;
    bool m_pendingSpans = false;
    bool m_pendingGeometry = false;
    bool m_anyMerge = false;
    int m_pubRows = 0;       // the shape the views were last told
    int m_pubCols = 1;
    int m_pubHeader = 1;
    mutable int m_dataRowCache = -1;
    mutable bool m_spanCacheValid = false;
    mutable QList<Span> m_spanCache;
    mutable QHash<qint64, int> m_spanIndex;
};

}  // namespace spread
