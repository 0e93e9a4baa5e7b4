/*
 * Stores the cells behind the grid and serves them to Qt views as a table model. Callers address
 * cells by grid row, which is turned into a table row with the header rows on top. Text written by
 * a program goes through canonical() into a stored form and through display() on its way back,
 * while typing passes the checks of userEdit(). Each cell may carry its own type and colours, else
 * those of its row or column apply. The views are told the published counts (m_pubHeader,
 * m_pubRows, m_pubCols), which publish() brings in line with the storage; with redraw off, changes
 * are only noted and are announced when it is on again.
 */
#include "spreadmodel.h"

#include "cp949.h"
#include "numbers.h"

#include <QBrush>
#include <QColor>
#include <QDate>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace spread {

namespace {

enum ExtraRole { KindRole = Qt::UserRole + 1 };

// One type shared by the header rows and the row-header column: centred and static, so a column's
// type never changes how its header looks or lets it be typed into.
const CellType& headerType()
{
    static const CellType t = [] {
        CellType h;
        h.kind = KindStatic;
        h.hAlign = AlignCenter;
        return h;
    }();
    return t;
}

// Row in the upper 32 bits, column in the lower, so row 2, column 3 gives 8589934595. The cast to
// quint32 keeps a column from spilling into the row half. m_fonts is keyed by grid rows but
// m_spanIndex by table rows, so keys of one must not be looked up in the other.
qint64 fontKey(int row, int col) { return (qint64(row) << 32) | quint32(col); }

// Says whether typing can enter a cell. Ticks are refused here because they change through
// setData() with the check-state role; a KindPicture cell takes typing only while its type has no
// picture.
bool editableKind(const CellType& t)
{
    switch (t.kind) {
    case KindStatic:
    case KindCheck:
        return false;
    case KindPicture:
        return !t.picture;
    default:
        return true;
    }
}

// The shortest stored form of a number: rounded to the decimals, then without trailing zeros, so
// 1234.50 with two decimals becomes "1234.5". Equal numbers thus get equal strings, which merging
// and change detection compare.
QString numberText(double v, int decimals)
{
    decimals = std::clamp(decimals, 0, 10);
    QString s = QString::number(v, 'f', decimals);
    // Zeros go only when there is a decimal point; without this test "100" would shrink to "1".
    if (s.contains(QLatin1Char('.'))) {
        while (s.endsWith(QLatin1Char('0'))) s.chop(1);
        if (s.endsWith(QLatin1Char('.'))) s.chop(1);
    }
    // A small negative such as -0.001 with two decimals prints as "-0.00" and is trimmed to "-0",
    // which must be stored like any other zero.
    if (s == QLatin1String("-0")) s = QStringLiteral("0");
    return s;
}

}  // namespace

// Red sits in the lowest byte, so 255 is pure red and 12632256 (0xC0C0C0) is the grey 192, 192,
// 192. Bits above the lower 24 are dropped.
QColor toQColor(long colour)
{
    const quint32 c = quint32(colour) & 0xFFFFFFu;
    return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF));
}

long fromQColor(const QColor& colour)
{
    return long(colour.red()) | (long(colour.green()) << 8) | (long(colour.blue()) << 16);
}

namespace {

bool asciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }

// Checks and reads a number in one pass: blanks around, a sign, digits with thousands
// separators, a decimal part, an exponent.
bool parseNumber(const QString& text, double* out)
{
    // Works on the raw characters and copies the accepted ones into buf without separators, as
    // std::from_chars takes no commas and no leading plus sign.
    const QChar* p = text.constData();
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && p[b] == QLatin1Char(' ')) ++b;
    while (e > b && p[e - 1] == QLatin1Char(' ')) --e;
    char buf[64];
    int n = 0;
    qsizetype i = b;
    if (i < e && (p[i] == QLatin1Char('-') || p[i] == QLatin1Char('+'))) {
        if (p[i] == QLatin1Char('-')) buf[n++] = '-';
        ++i;
    }
    int digits = 0;
    for (; i < e; ++i) {
        if (asciiDigit(p[i])) {
            // Stopping at 60 characters leaves room in the 64-byte buffer for the point, the
            // exponent letter and its sign. A longer number is refused, not cut.
            if (n >= 60) return false;
            buf[n++] = char(p[i].unicode());
            ++digits;
        } else if (p[i] != QLatin1Char(',') || digits == 0) {
            break;
        }
    }
    if (i < e && p[i] == QLatin1Char('.')) {
        buf[n++] = '.';
        for (++i; i < e && asciiDigit(p[i]); ++i) {
            if (n >= 60) return false;
            buf[n++] = char(p[i].unicode());
            ++digits;
        }
    }
    if (digits == 0) return false;
    if (i < e && (p[i] == QLatin1Char('e') || p[i] == QLatin1Char('E'))) {
        buf[n++] = 'e';
        ++i;
        if (i < e && (p[i] == QLatin1Char('-') || p[i] == QLatin1Char('+'))) buf[n++] = char(p[i++].unicode());
        int exp = 0;
        for (; i < e && asciiDigit(p[i]) && n < 63; ++i, ++exp) buf[n++] = char(p[i].unicode());
        if (exp == 0) return false;
    }
    // Anything left over after the number, such as the "x" in "12x", makes the whole text no
    // number.
    if (i != e) return false;
    // Without an output only the form is checked. A number too large for a double, such as
    // "1e999", therefore passes isNumeric() but is refused by numericValue().
    if (!out) return true;
    double v = 0;
    const auto r = std::from_chars(buf, buf + n, v);
    if (r.ec != std::errc()) return false;
    *out = v;
    return true;
}

}  // namespace

bool isNumeric(const QString& text) { return parseNumber(text, nullptr); }

double numericValue(const QString& text, bool* ok)
{
    double v = 0;
    const bool good = parseNumber(text, &v);
    if (ok) *ok = good;
    return good ? v : 0;
}

// Brings a date to YYYYMMDD: "2024/03/05" and "2024-03-05" both give "20240305". Mixed separators,
// other lengths and days not in the calendar, such as 20240230, give an empty string.
QString dateKey(const QString& text)
{
    QString t = trimBlanks(text);
    if (t.size() == 10 && (t.at(4) == QLatin1Char('/') || t.at(4) == QLatin1Char('-')) && t.at(7) == t.at(4))
        t = t.left(4) + t.mid(5, 2) + t.mid(8, 2);
    if (t.size() != 8) return {};
    for (QChar c : t)
        if (!c.isDigit()) return {};
    const QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    return d.isValid() ? t : QString();
}

// ---------------------------------------------------------------------------------------------

SpreadModel::SpreadModel(QObject* parent) : QAbstractTableModel(parent)
{
    // Type 0 is the plain default that typeOf() falls back on, so it must be in place before any
    // lookup.
    m_types.push_back(CellType{});
    m_header.resize(1);
    m_headerLines.resize(1);
    m_colLines.resize(1);
    // Row lines are indexed by grid row, so slot 0 is a spare and the list is one longer than the
    // row count, while m_cells starts at row 1 with no spare.
    m_rowLines.resize(1);
    m_header[0].v = QString();
}

int SpreadModel::rowCount(const QModelIndex& parent) const
{
    // Gives the published count, not m_rows: the two differ between a size change with redraw off
    // and the next publish(), and views must not see rows they were not told of.
    return parent.isValid() ? 0 : m_pubHeader + m_pubRows;
}

int SpreadModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_pubCols;
}

// With two header rows, grid row 0 gives table row 0, kHeaderBase + 1 gives 1 and data row 1 gives
// 2. -1 means no such row, which includes the whole-column address.
int SpreadModel::tableRow(int row) const
{
    const int h = headerIndex(row);
    if (h >= 0) return h;
    if (row >= 1 && row <= m_rows) return m_headerRows + row - 1;
    return -1;
}

int SpreadModel::gridRow(int tableRow) const
{
    if (tableRow < 0) return -1;
    // The top header row has two grid addresses, 0 and kHeaderBase; 0 is the one given back.
    if (tableRow < m_headerRows) return tableRow == 0 ? 0 : kHeaderBase + tableRow;
    return tableRow - m_headerRows + 1;
}

int SpreadModel::headerIndex(int row) const
{
    if (row == 0) return 0;
    if (row >= kHeaderBase && row < kHeaderBase + m_headerRows) return row - kHeaderBase;
    return -1;
}

// Both stores are row-major with a stride of m_cols + 1, as column 0 is kept too: with three
// columns, row 2, column 1 is element 5. Null for an address outside the storage, -1 included, so
// callers handle whole rows and columns themselves. Resizing or replacing the storage makes the
// pointer stale.
SpreadModel::Cell* SpreadModel::cellAt(int row, int col)
{
    if (col < 0 || col > m_cols) return nullptr;
    const int h = headerIndex(row);
    if (h >= 0) return &m_header[size_t(h) * (m_cols + 1) + col];
    if (row < 1 || row > m_rows) return nullptr;
    return &m_cells[size_t(row - 1) * (m_cols + 1) + col];
}

const SpreadModel::Cell* SpreadModel::cellAt(int row, int col) const
{
    // Shares the lookup above, which changes nothing itself, so casting the const away is harmless
    // here.
    return const_cast<SpreadModel*>(this)->cellAt(row, col);
}

// A cell's own type wins over its column's. Cells hold an index into m_types, with -1 standing for
// none of their own.
const CellType& SpreadModel::typeOf(int row, int col) const
{
    if (headerIndex(row) >= 0 || col == 0) return headerType();
    const Cell* c = cellAt(row, col);
    if (c && c->type >= 0) return m_types[size_t(c->type)];
    if (col >= 0 && col <= m_cols) return m_types[size_t(m_colLines[size_t(col)].type)];
    return m_types[0];
}

// Equal types share one entry. Entries are not removed or reordered, because cells and columns
// keep their indexes.
int SpreadModel::typeIndex(const CellType& type)
{
    for (size_t i = 0; i < m_types.size(); ++i)
        if (m_types[i] == type) return int(i);
    m_types.push_back(type);
    return int(m_types.size() - 1);
}

// Runs f over one cell, a row, a column or the whole grid. -1 stands for data rows or columns from
// 1 on, so header rows and column 0 are touched only when named outright.
template <class F>
void SpreadModel::forCells(int row, int col, F f)
{
    const int r1 = row == -1 ? 1 : row;
    const int r2 = row == -1 ? m_rows : row;
    const int c1 = col == -1 ? 1 : col;
    const int c2 = col == -1 ? m_cols : col;
    for (int r = r1; r <= r2; ++r) {
        if (row != -1 && headerIndex(r) < 0 && (r < 1 || r > m_rows)) continue;
        for (int c = c1; c <= c2; ++c) {
            if (Cell* cell = cellAt(r, c)) f(*cell, r, c);
        }
    }
}

// The form in which a program's text is stored. Numbers are rounded to the column's decimals, so
// "2.7" with none becomes "3", and dates become YYYYMMDD. Text that cannot be read as the type is
// kept unchanged, so a remark written into a number column still shows.
QString SpreadModel::canonical(const QString& text, const CellType& type) const
{
    switch (type.kind) {
    case KindFloat: {
        if (trimBlanks(text).isEmpty()) return {};
        bool ok = false;
        const double v = numericValue(text, &ok);
        return ok ? numberText(v, type.decimals) : text;
    }
    case KindDate: {
        const QString k = dateKey(text);
        return k.isEmpty() ? text : k;
    }
    default:
        return text;
    }
}

QString SpreadModel::display(const Cell& cell, const CellType& type) const
{
    if (cell.v.isEmpty()) return cell.v;
    switch (type.kind) {
    case KindFloat: {
        bool ok = false;
        const double v = numericValue(cell.v, &ok);
        if (!ok) return cell.v;
        // Formats the absolute value so that grouping sees digits alone; the minus comes back at
        // the end. -1234.5 with two decimals and separators goes from "1234.50" to "1,234.50" to
        // "-1,234.50".
        QString s = QString::number(std::fabs(v), 'f', std::clamp(type.decimals, 0, 10));
        if (type.separator) {
            const int dot = s.indexOf(QLatin1Char('.'));
            s = groupThousands(dot < 0 ? s : s.left(dot)) + (dot < 0 ? QString() : s.mid(dot));
        }
        // True when rounding left nothing but zeros: -0.004 with two decimals then shows as
        // "0.00", without a minus.
        const bool zero = s.count(QLatin1Char('0')) + s.count(QLatin1Char('.')) + s.count(QLatin1Char(',')) == s.size();
        return (v < 0 && !zero) ? QLatin1Char('-') + s : s;
    }
    case KindDate: {
        const QString k = dateKey(cell.v);
        if (k.isEmpty()) return cell.v;
        return k.left(4) + QLatin1Char('/') + k.mid(4, 2) + QLatin1Char('/') + k.mid(6, 2);
    }
    default:
        return cell.v;
    }
}

QString SpreadModel::text(int row, int col) const
{
    const Cell* c = cellAt(row, col);
    if (!c) return {};
    // The automatic row number gives way to any text in the row header and is not stored, so
    // value() still returns an empty string there.
    if (col == 0 && headerIndex(row) < 0 && m_rowAutoText && c->v.isEmpty()) return QString::number(row);
    return display(*c, typeOf(row, col));
}

QString SpreadModel::value(int row, int col) const
{
    const Cell* c = cellAt(row, col);
    return c ? c->v : QString();
}

bool SpreadModel::isEmptyCell(int row, int col) const
{
    const Cell* c = cellAt(row, col);
    return !c || c->v.isEmpty();
}

// A program's write, so neither the operation mode nor the limits of the type are checked and no
// cellEdited follows.
void SpreadModel::setText(int row, int col, const QString& text)
{
    if (row == -1 || col == -1) {
        forCells(row, col, [&](Cell& c, int r, int cc) {
            // The type is looked up for each cell, since cells in one range may have types of
            // their own.
            c.v = canonical(text, typeOf(r, cc));
            // number() trusts the stored figure while this flag is set, so each write of other
            // content must clear it or the old figure would still be returned.
            c.figure = false;
        });
        rangeChanged();
        return;
    }
    Cell* c = cellAt(row, col);
    if (!c) return;
    c->v = canonical(text, typeOf(row, col));
    c->figure = false;
    cellChanged(row, col);
}

void SpreadModel::setNumber(int row, int col, qint64 number, FigureShown shown)
{
    Cell* c = cellAt(row, col);
    if (!c || headerIndex(row) >= 0 || col == 0) return;
    // A number column keeps the plain number and formats it as it shows; any other keeps the text
    // it shows, so merges, sorts and exports see what they always saw.
    c->v = typeOf(row, col).kind == KindFloat || shown == FigureShown::Digits ? QString::number(number) : figureText(number);
    c->figure = true;
    c->number = number;
    cellChanged(row, col);
}

// A figure set by setNumber() comes back exactly, even beyond the whole numbers a double can hold.
// Otherwise a number column's text is read and rounded; other cells, and text that is no number,
// give 0.
qint64 SpreadModel::number(int row, int col) const
{
    const Cell* c = cellAt(row, col);
    if (!c) return 0;
    if (c->figure) return c->number;
    if (typeOf(row, col).kind != KindFloat) return 0;
    bool ok = false;
    const double v = numericValue(c->v, &ok);
    return ok ? qint64(std::llround(v)) : 0;
}

// The checked way in for typing. The entry is worked out in a copy and the cell is written only at
// the end, so a refusal leaves it as it was. An empty number or date is accepted and clears the
// cell, whatever the limits.
bool SpreadModel::userEdit(int row, int col, const QString& input)
{
    Cell* c = cellAt(row, col);
    if (!c || headerIndex(row) >= 0 || col == 0 || m_opMode == OpReadOnly) return false;
    const CellType& t = typeOf(row, col);
    if (!editableKind(t)) return false;
    QString v = input;
    switch (t.kind) {
    case KindFloat: {
        if (trimBlanks(v).isEmpty()) { v.clear(); break; }
        if (t.decimals <= 0) {
            // Amounts and counts: a whole number as every screen reads one, never a rounded fraction.
            const std::optional<qint64> whole = parseStrictNumber(v, qint64(std::ceil(t.floatMin)), qint64(std::floor(t.floatMax)));
            if (!whole) return false;
            v = QString::number(*whole);
            break;
        }
        bool ok = false;
        const double d = numericValue(v, &ok);
        if (!ok) return false;
        // Limits are tested on the rounded value, the one that will be stored: with one decimal
        // and a maximum of 10, 10.04 becomes 10 and passes, while 10.06 becomes 10.1 and is
        // refused.
        const QString canon = numberText(d, t.decimals);
        const double rounded = canon.toDouble();
        if (rounded > t.floatMax || rounded < t.floatMin) return false;
        v = canon;
        break;
    }
    case KindDate: {
        if (trimBlanks(v).isEmpty()) { v.clear(); break; }
        const QString k = dateKey(v);
        if (k.isEmpty()) return false;
        // Plain string comparison orders dates correctly because both sides are eight digits with
        // the year first.
        if (!t.dateMin.isEmpty() && k < t.dateMin) return false;
        if (!t.dateMax.isEmpty() && k > t.dateMax) return false;
        v = k;
        break;
    }
    case KindCombo:
        // A combo without a list takes any text, and an empty entry is accepted even when the list
        // lacks it.
        if (!v.isEmpty() && !t.comboList.isEmpty() && !t.comboList.contains(v)) return false;
        break;
    default:
        if (t.charCase == 0) v = v.toLower();
        else if (t.charCase == 2) v = v.toUpper();
        // Case is changed before the cut, so the length limit applies to the text that is stored.
        // Text that is too long is shortened, not refused.
        if (t.maxEditLen > 0) v = cp949::cut(v, t.maxEditLen);
        break;
    }
    // Typing what is already there counts as accepted but raises no signal, so listeners hear of
    // real changes only.
    if (c->v == v) return true;
    c->v = v;
    c->figure = false;
    cellChanged(row, col);
    // Sent at once even with redraw off, when the dataChanged signal is held back. It follows the
    // store, so a listener reads the new value.
    Q_EMIT cellEdited(row, col);
    return true;
}

QVariant SpreadModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid()) return {};
    const int row = gridRow(index.row());
    const int col = index.column();
    const Cell* c = cellAt(row, col);
    // With redraw off the storage may already be smaller than the published table; an index past
    // its end then gets an empty answer.
    if (!c) return {};
    const bool header = headerIndex(row) >= 0 || col == 0;
    const CellType& t = typeOf(row, col);
    switch (role) {
    case Qt::DisplayRole:
        if (!header && t.kind == KindCheck) return t.checkText;
        if (!header && t.kind == KindPicture && t.picture) return {};
        return text(row, col);
    case Qt::EditRole:
        // The editor of a number column starts from the stored digits without separators. Dates
        // start from the shown form with slashes, which dateKey() reads back.
        if (t.kind == KindFloat) return c->v;
        return text(row, col);
    case Qt::CheckStateRole:
        if (header || t.kind != KindCheck) return {};
        return c->v == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
    case Qt::ForegroundRole:
        return QBrush(toQColor(foreColor(row, col)));
    case Qt::BackgroundRole:
        return QBrush(toQColor(backColor(row, col)));
    case Qt::TextAlignmentRole: {
        Qt::Alignment a = Qt::AlignVCenter;
        a |= t.hAlign == AlignRight ? Qt::AlignRight : t.hAlign == AlignCenter ? Qt::AlignHCenter : Qt::AlignLeft;
        return QVariant::fromValue(a);
    }
    case Qt::FontRole: {
        // No answer makes the view use its own font, so only cells given a font by setCellFont()
        // carry one. A size of 0 or less keeps the base size and changes the weight alone.
        if (header) return {};
        const auto it = m_fonts.constFind(fontKey(row, col));
        if (it == m_fonts.constEnd()) return {};
        QFont f = m_font;
        if (it->first > 0) f.setPointSizeF(it->first);
        f.setBold(it->second);
        return f;
    }
    case KindRole:
        return header ? -1 : t.kind;
    default:
        return {};
    }
}

bool SpreadModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!index.isValid()) return false;
    const int row = gridRow(index.row());
    const int col = index.column();
    if (role == Qt::CheckStateRole) {
        Cell* c = cellAt(row, col);
        // Asking flags() keeps the tick rules in one place: only check cells in data columns, and
        // only in OpNormal mode.
        if (!c || !(flags(index) & Qt::ItemIsUserCheckable)) return false;
        const QString v = value.toInt() == Qt::Checked ? QStringLiteral("1") : QStringLiteral("0");
        if (c->v != v) {
            c->v = v;
            c->figure = false;
            cellChanged(row, col);
            Q_EMIT cellEdited(row, col);
        }
        return true;
    }
    if (role != Qt::EditRole) return false;
    return userEdit(row, col, value.toString());
}

// Header cells are enabled but cannot be selected. OpReadOnly leaves selection alone; other modes
// allow typing, while ticks need OpNormal.
Qt::ItemFlags SpreadModel::flags(const QModelIndex& index) const
{
    if (!index.isValid()) return Qt::NoItemFlags;
    const int row = gridRow(index.row());
    const int col = index.column();
    if (headerIndex(row) >= 0 || col == 0) return Qt::ItemIsEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (m_opMode == OpReadOnly) return f;
    const CellType& t = typeOf(row, col);
    if (t.kind == KindCheck) {
        if (m_opMode == OpNormal) f |= Qt::ItemIsUserCheckable;
    } else if (editableKind(t)) {
        f |= Qt::ItemIsEditable;
    }
    return f;
}

// Changes the storage without telling the views; the callers do that through publish(). Columns
// must go first, because the row step sizes m_cells by the new m_cols.
void SpreadModel::resizeStorage(int rows, int cols)
{
    if (cols != m_cols) {
        const int oldStride = m_cols + 1;
        const int newStride = cols + 1;
        const int keep = std::min(oldStride, newStride);
        // A new column count changes the stride, so each cell moves: going from two columns to
        // three, row 2, column 1 shifts from element 4 to 5. Both calls below need the old m_cols
        // and row count, which is why m_cols is set last.
        auto restride = [&](std::vector<Cell>& v, int lines) {
            std::vector<Cell> out(size_t(lines) * newStride);
            for (int r = 0; r < lines; ++r)
                for (int c = 0; c < keep; ++c)
                    out[size_t(r) * newStride + c] = std::move(v[size_t(r) * oldStride + c]);
            v.swap(out);
        };
        restride(m_cells, m_rows);
        restride(m_header, m_headerRows);
        m_colLines.resize(size_t(newStride));
        // Fonts of dropped columns go too, or they would reappear if the grid grew again. The row
        // step does the same.
        for (auto it = m_fonts.begin(); it != m_fonts.end();)
            it = (int(quint32(it.key())) > cols) ? m_fonts.erase(it) : std::next(it);
        m_cols = cols;
    }
    if (rows != m_rows) {
        // Rows lie one after another, so growing or shrinking at the end moves no remaining cell.
        m_cells.resize(size_t(rows) * (m_cols + 1));
        m_rowLines.resize(size_t(rows) + 1);
        if (rows < m_rows) {
            for (auto it = m_fonts.begin(); it != m_fonts.end();)
                it = (int(it.key() >> 32) > rows) ? m_fonts.erase(it) : std::next(it);
        }
        m_rows = rows;
    }
    m_dataRowCache = -1;
}

void SpreadModel::setMaxRows(int rows)
{
    // A negative count is taken as 0. Rows cut off lose their content, and growing again brings
    // blank ones.
    rows = std::max(0, rows);
    if (rows == m_rows) return;
    resizeStorage(rows, m_cols);
    spansDirty();
    if (m_redraw) publish();
}

void SpreadModel::setMaxCols(int cols)
{
    cols = std::max(0, cols);
    if (cols == m_cols) return;
    resizeStorage(m_rows, cols);
    spansDirty();
    geometryDirty();
    if (m_redraw) publish();
}

void SpreadModel::setHeaderRows(int rows)
{
    // At least one header row is kept, as row 0 must always have a cell to address.
    rows = std::max(1, rows);
    if (rows == m_headerRows) return;
    m_header.resize(size_t(rows) * (m_cols + 1));
    m_headerLines.resize(size_t(rows));
    m_headerRows = rows;
    spansDirty();
    geometryDirty();
    if (m_redraw) publish();
}

int SpreadModel::dataRowCnt() const
{
    // -1 means not known. Fill routines may ask after each row, so the backward scan is repeated
    // only after a change.
    if (m_dataRowCache >= 0) return m_dataRowCache;
    const int stride = m_cols + 1;
    int found = 0;
    for (int r = m_rows; r >= 1 && !found; --r) {
        const Cell* line = &m_cells[size_t(r - 1) * stride];
        // Column 0 does not count as data, nor do colours or types; a stored "0" does.
        for (int c = 1; c <= m_cols; ++c)
            if (!line[c].v.isEmpty()) { found = r; break; }
    }
    m_dataRowCache = found;
    return found;
}

int SpreadModel::dataColCnt() const
{
    const int stride = m_cols + 1;
    for (int c = m_cols; c >= 1; --c)
        for (int r = 1; r <= m_rows; ++r)
            if (!m_cells[size_t(r - 1) * stride + c].v.isEmpty()) return c;
    return 0;
}

long SpreadModel::foreColor(int row, int col) const
{
    const Cell* c = cellAt(row, col);
    if (!c) return kBlack;
    // The cell's own colour comes first, then the row's, then the column's. Unset is -1, which a
    // stored colour cannot be because the setters keep only 24 bits.
    if (c->fore >= 0) return c->fore;
    if (headerIndex(row) >= 0) return kBlack;
    if (row >= 1 && m_rowLines[size_t(row)].fore >= 0) return m_rowLines[size_t(row)].fore;
    if (m_colLines[size_t(col)].fore >= 0) return m_colLines[size_t(col)].fore;
    return kBlack;
}

long SpreadModel::backColor(int row, int col) const
{
    const Cell* c = cellAt(row, col);
    if (!c) return kWhite;
    if (c->back >= 0) return c->back;
    // The row-header column takes the shadow colour here, whereas its text colour above still
    // follows the row or column.
    if (headerIndex(row) >= 0 || col == 0) return m_shadow;
    if (row >= 1 && m_rowLines[size_t(row)].back >= 0) return m_rowLines[size_t(row)].back;
    if (m_colLines[size_t(col)].back >= 0) return m_colLines[size_t(col)].back;
    return kWhite;
}

void SpreadModel::setForeColor(int row, int col, long colour)
{
    const int v = int(quint32(colour) & 0xFFFFFFu);
    // A whole column or row is coloured by its line, so later cells inherit it without being
    // visited. The cells' own colours are cleared, or they would hide the new one. A row's colour
    // still wins over a column's set afterwards.
    if (row == -1 && col >= 0 && col <= m_cols) {
        m_colLines[size_t(col)].fore = v;
        forCells(-1, col, [](Cell& c, int, int) { c.fore = -1; });
        rangeChanged();
    } else if (col == -1 && row >= 1 && row <= m_rows) {
        m_rowLines[size_t(row)].fore = v;
        forCells(row, -1, [](Cell& c, int, int) { c.fore = -1; });
        rangeChanged();
    } else if (row == -1 || col == -1) {
        forCells(row, col, [v](Cell& c, int, int) { c.fore = v; });
        rangeChanged();
    } else if (Cell* c = cellAt(row, col)) {
        c->fore = v;
        cellChanged(row, col);
    }
}

// Works as setForeColor() does, with the same order of row and column colours.
void SpreadModel::setBackColor(int row, int col, long colour)
{
    const int v = int(quint32(colour) & 0xFFFFFFu);
    if (row == -1 && col >= 0 && col <= m_cols) {
        m_colLines[size_t(col)].back = v;
        forCells(-1, col, [](Cell& c, int, int) { c.back = -1; });
        rangeChanged();
    } else if (col == -1 && row >= 1 && row <= m_rows) {
        m_rowLines[size_t(row)].back = v;
        forCells(row, -1, [](Cell& c, int, int) { c.back = -1; });
        rangeChanged();
    } else if (row == -1 || col == -1) {
        forCells(row, col, [v](Cell& c, int, int) { c.back = v; });
        rangeChanged();
    } else if (Cell* c = cellAt(row, col)) {
        c->back = v;
        cellChanged(row, col);
    }
}

void SpreadModel::setCellFont(int row, int col, double pointSize, bool bold)
{
    // Fonts are kept for single data cells; -1 and header cells are ignored.
    if (row < 1 || row > m_rows || col < 1 || col > m_cols) return;
    m_fonts.insert(fontKey(row, col), {pointSize, bold});
    cellChanged(row, col);
}

const CellType& SpreadModel::cellType(int row, int col) const { return typeOf(row, col); }

// Stored values are not converted to the new type, so text set earlier keeps its old form until it
// is written again; display() reads it anew each time.
void SpreadModel::setCellType(int row, int col, const CellType& type)
{
    const int idx = typeIndex(type);
    if (row == -1 && col >= 1 && col <= m_cols) {
        m_colLines[size_t(col)].type = idx;
        // Clearing the cells' own types lets the column's type show through, also for cells that
        // had been set apart.
        forCells(-1, col, [](Cell& c, int, int) { c.type = -1; });
        rangeChanged();
        return;
    }
    if (headerIndex(row) >= 0 || col == 0) return;
    if (row == -1 || col == -1) {
        forCells(row, col, [idx](Cell& c, int, int) { c.type = idx; });
        rangeChanged();
        return;
    }
    if (Cell* c = cellAt(row, col)) {
        c->type = idx;
        cellChanged(row, col);
    }
}

double SpreadModel::colWidth(int col) const
{
    if (col < 0 || col > m_cols) return m_defaultColWidth;
    const double w = m_colLines[size_t(col)].size;
    return w >= 0 ? w : m_defaultColWidth;
}

void SpreadModel::setColWidth(int col, double width)
{
    // 0 is a valid width that hides the column, so "not set" has to be -1.
    width = std::max(0.0, width);
    if (col == -1) {
        m_defaultColWidth = width;
        // A new default also resets widths set column by column, column 0 included; specific
        // widths must be set after it.
        for (auto& l : m_colLines) l.size = -1;
    } else if (col >= 0 && col <= m_cols) {
        m_colLines[size_t(col)].size = width;
    } else {
        return;
    }
    geometryDirty();
}

double SpreadModel::rowHeight(int row) const
{
    const int h = headerIndex(row);
    double v = -1;
    if (h >= 0) v = m_headerLines[size_t(h)].size;
    else if (row >= 1 && row <= m_rows) v = m_rowLines[size_t(row)].size;
    return v >= 0 ? v : m_defaultRowHeight;
}

void SpreadModel::setRowHeight(int row, double height)
{
    height = std::max(0.0, height);
    const int h = headerIndex(row);
    // Unlike colours and merges, -1 here reaches the header rows as well.
    if (row == -1) {
        m_defaultRowHeight = height;
        for (auto& l : m_rowLines) l.size = -1;
        for (auto& l : m_headerLines) l.size = -1;
    } else if (h >= 0) {
        m_headerLines[size_t(h)].size = height;
    } else if (row >= 1 && row <= m_rows) {
        m_rowLines[size_t(row)].size = height;
    } else {
        return;
    }
    geometryDirty();
}

void SpreadModel::setColsFrozen(int n)
{
    n = std::max(0, n);
    if (n == m_colsFrozen) return;
    m_colsFrozen = n;
    geometryDirty();
}

void SpreadModel::setRowsFrozen(int n)
{
    n = std::max(0, n);
    if (n == m_rowsFrozen) return;
    m_rowsFrozen = n;
    geometryDirty();
}

// Keeps the flag that lets cellChanged() and spans() skip all span work in a grid without merges.
// It must be run after any change to a merge mode. Several header rows count as a merge because
// their corner cells are joined.
void SpreadModel::updateAnyMerge()
{
    m_anyMerge = m_headerRows > 1;
    for (const auto& l : m_colLines) m_anyMerge = m_anyMerge || l.merge || l.headerMerge;
    for (const auto& l : m_headerLines) m_anyMerge = m_anyMerge || l.merge;
    if (!m_anyMerge)
        for (const auto& l : m_rowLines) if (l.merge) { m_anyMerge = true; break; }
}

// Governs data rows only; the header rows have a mode of their own per column, so captions can
// join where data does not.
void SpreadModel::setColMerge(int col, int mode)
{
    for (int c = col == -1 ? 1 : col; c <= (col == -1 ? m_cols : col); ++c)
        if (c >= 1 && c <= m_cols) m_colLines[size_t(c)].merge = mode;
    updateAnyMerge();
    spansDirty();
}

int SpreadModel::colMerge(int col) const
{
    return (col >= 0 && col <= m_cols) ? m_colLines[size_t(col)].merge : 0;
}

void SpreadModel::setHeaderColMerge(int col, int mode)
{
    for (int c = col == -1 ? 1 : col; c <= (col == -1 ? m_cols : col); ++c)
        if (c >= 1 && c <= m_cols) m_colLines[size_t(c)].headerMerge = mode;
    updateAnyMerge();
    spansDirty();
}

int SpreadModel::headerColMerge(int col) const
{
    return (col >= 0 && col <= m_cols) ? m_colLines[size_t(col)].headerMerge : 0;
}

void SpreadModel::setRowMerge(int row, int mode)
{
    const int h = headerIndex(row);
    if (h >= 0) m_headerLines[size_t(h)].merge = mode;
    else if (row == -1) for (int r = 1; r <= m_rows; ++r) m_rowLines[size_t(r)].merge = mode;
    else if (row >= 1 && row <= m_rows) m_rowLines[size_t(row)].merge = mode;
    else return;
    updateAnyMerge();
    spansDirty();
}

int SpreadModel::rowMerge(int row) const
{
    const int h = headerIndex(row);
    if (h >= 0) return m_headerLines[size_t(h)].merge;
    return (row >= 1 && row <= m_rows) ? m_rowLines[size_t(row)].merge : 0;
}

namespace {

// Equal neighbours of one area: horizontal runs in rows that merge, then vertical joins of
// identical runs in columns that merge; a restricted column joins only where the column to its
// left has joined the same two rows.
template <class Text, class RowMerge, class ColMode>
void areaSpans(int rows, int cols, int rowOffset, Text text, RowMerge rowMerge, ColMode colMode, QList<Span>& out)
{
    // Rows count from 0 within the area and columns from 1; rowOffset turns the result into table
    // rows. Three tables of rows by columns are filled in turn: runs, group tops, then the spans
    // read from them.
    if (rows <= 0 || cols <= 0) return;
    const size_t w = size_t(cols) + 1;
    std::vector<int> segEnd(size_t(rows) * w, 0);    // at a run's first column: its last column
    std::vector<int> segStart(size_t(rows) * w, 0);  // at every column: its run's first column
    std::vector<int> top(size_t(rows) * w, 0);       // at a run's first column: its group's top row
    for (int r = 0; r < rows; ++r) {
        const bool merge = rowMerge(r) != 0;
        int c = 1;
        while (c <= cols) {
            int e = c;
            if (merge) {
                const QString& t = text(r, c);
                while (!t.isEmpty() && e + 1 <= cols && text(r, e + 1) == t) ++e;
            }
            segEnd[r * w + c] = e;
            for (int k = c; k <= e; ++k) segStart[r * w + k] = c;
            c = e + 1;
        }
    }
    auto groupTop = [&](int r, int c) { return top[r * w + segStart[r * w + c]]; };
    // Left to right and top to bottom, because each decision reads the group of the row above and,
    // for a restricted column, the finished groups of the column to its left.
    for (int c = 1; c <= cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            if (segStart[r * w + c] != c) continue;
            const int e = segEnd[r * w + c];
            // Two rows can join only when their runs start and end at the same columns; otherwise
            // the block would not be a rectangle.
            bool join = r > 0 && segStart[(r - 1) * w + c] == c && segEnd[(r - 1) * w + c] == e;
            if (join) {
                const QString& t = text(r, c);
                join = !t.isEmpty() && text(r - 1, c) == t;
            }
            bool restricted = false;
            for (int k = c; join && k <= e; ++k) {
                const int m = colMode(k);
                if (m == MergeNone) join = false;
                if (m == MergeRestricted) restricted = true;
            }
            // With "A, A, B" in column 1 and "X, X, X" in restricted column 2, column 1 has tops
            // 0, 0, 2, so the third X stays apart although its text is equal. A left column that
            // does not merge sets no such limit.
            if (join && restricted && c - 1 >= 1 && colMode(c - 1) != MergeNone)
                join = groupTop(r, c - 1) == groupTop(r - 1, c - 1);
            top[r * w + c] = join ? top[(r - 1) * w + c] : r;
        }
    }
    for (int c = 1; c <= cols; ++c) {
        for (int r = 0; r < rows; ++r) {
            // Each block is reported once, from its top-left cell, and single cells are left out.
            if (segStart[r * w + c] != c || top[r * w + c] != r) continue;
            int b = r;
            while (b + 1 < rows && segStart[(b + 1) * w + c] == c && top[(b + 1) * w + c] == r) ++b;
            const int e = segEnd[r * w + c];
            if (b > r || e > c) out.push_back(Span{r + rowOffset, c, b - r + 1, e - c + 1});
        }
    }
}

}  // namespace

// Rebuilt on demand and then kept until spansDirty(). Equality is judged on stored values, not on
// the shown text.
QList<Span> SpreadModel::spans() const
{
    if (m_spanCacheValid) return m_spanCache;
    QList<Span> out;
    if (m_anyMerge) {
        const int stride = m_cols + 1;
        // Column 0 lies outside areaSpans(), so the corner above the row headers is joined here
        // whatever the texts.
        if (m_headerRows > 1) out.push_back(Span{0, 0, m_headerRows, 1});
        areaSpans(
            m_headerRows, m_cols, 0,
            [&](int r, int c) -> const QString& { return m_header[size_t(r) * stride + c].v; },
            [&](int r) { return m_headerLines[size_t(r)].merge; },
            [&](int c) { return m_colLines[size_t(c)].headerMerge; }, out);
        areaSpans(
            m_rows, m_cols, m_headerRows,
            [&](int r, int c) -> const QString& { return m_cells[size_t(r) * stride + c].v; },
            [&](int r) { return m_rowLines[size_t(r) + 1].merge; },
            [&](int c) { return m_colLines[size_t(c)].merge; }, out);
    }
    m_spanCache = out;
    m_spanIndex.clear();
    for (int i = 0; i < out.size(); ++i) {
        const Span& s = out.at(i);
        // Every cell of a block points to its span, so spanAt() finds it from any position with
        // one lookup.
        for (int r = s.row; r < s.row + s.rows; ++r)
            for (int c = s.col; c < s.col + s.cols; ++c) m_spanIndex.insert(fontKey(r, c), i);
    }
    m_spanCacheValid = true;
    return out;
}

Span SpreadModel::spanAt(int tableRow, int col) const
{
    // Called for its effect: it fills the cache and the index read below.
    spans();
    const auto it = m_spanIndex.constFind(fontKey(tableRow, col));
    if (it == m_spanIndex.constEnd()) return Span{tableRow, col, 1, 1};
    return m_spanCache.at(*it);
}

void SpreadModel::setOperationMode(int mode)
{
    if (mode == m_opMode) return;
    m_opMode = mode;
    // The flags of the cells depend on the mode, so the views have to ask for them again.
    rangeChanged();
    geometryDirty();
}

void SpreadModel::setRowHeadersAutoText(bool on)
{
    m_rowAutoText = on;
    rangeChanged();
}

void SpreadModel::setShadowColor(long colour)
{
    m_shadow = long(quint32(colour) & 0xFFFFFFu);
    rangeChanged();
}

void SpreadModel::setBaseFont(const QFont& font)
{
    m_font = font;
    // Widths are counted in characters of this font, so the pixel sizes must be worked out anew.
    geometryDirty();
}

// Deleting two rows at row 4 of ten moves rows 6 to 10 up to 4 to 8 and blanks 9 and 10. Row
// colours, heights and merges move along; column settings stay and apply to the blank rows.
void SpreadModel::deleteRows(int row, int count)
{
    if (row < 1 || row > m_rows || count <= 0) return;
    // A count past the end is cut back: five rows from row 9 of ten means two.
    count = std::min(count, m_rows - row + 1);
    const size_t stride = size_t(m_cols) + 1;
    auto first = m_cells.begin() + ptrdiff_t(size_t(row - 1) * stride);
    std::move(first + ptrdiff_t(size_t(count) * stride), m_cells.end(), first);
    // The last rows have been moved from, so they are set to fresh cells with no type or colour of
    // their own.
    std::fill(m_cells.end() - ptrdiff_t(size_t(count) * stride), m_cells.end(), Cell{});
    std::move(m_rowLines.begin() + row + count, m_rowLines.end(), m_rowLines.begin() + row);
    std::fill(m_rowLines.end() - count, m_rowLines.end(), Line{});
    // Fonts are kept by row number, so they are filed again under the new one; those of deleted
    // rows are dropped. A second table avoids overwriting an entry not yet moved.
    QHash<qint64, QPair<double, bool>> fonts;
    for (auto it = m_fonts.cbegin(); it != m_fonts.cend(); ++it) {
        const int r = int(it.key() >> 32);
        const int c = int(quint32(it.key()));
        if (r < row) fonts.insert(it.key(), it.value());
        else if (r >= row + count) fonts.insert(fontKey(r - count, c), it.value());
    }
    m_fonts.swap(fonts);
    // The deleted rows may have been the only ones that merged.
    updateAnyMerge();
    rangeChanged();
}

// Moves whole cells, with their own types and colours, between col1 and col2. Row colours and
// heights belong to the position and stay, as do columns outside the block. The key column may lie
// outside it.
void SpreadModel::sortBlock(int col1, int row1, int col2, int row2, int keyCol, bool ascending)
{
    col1 = std::max(1, col1);
    col2 = std::min(m_cols, col2);
    row1 = std::max(1, row1);
    row2 = std::min(m_rows, row2);
    if (col1 > col2 || row1 >= row2 || keyCol < 1 || keyCol > m_cols) return;
    std::vector<int> order(size_t(row2 - row1 + 1));
    for (size_t i = 0; i < order.size(); ++i) order[i] = row1 + int(i);
    // The type in the first row of the block decides for the whole key column: as numbers 9 comes
    // before 10, as text "10" comes before "9".
    const CellType& keyType = typeOf(row1, keyCol);
    const bool numeric = keyType.kind == KindFloat;
    auto less = [&](int a, int b) {
        const QString& x = cellAt(a, keyCol)->v;
        const QString& y = cellAt(b, keyCol)->v;
        // Empty keys stay below the filled ones whichever way the block is sorted.
        if (x.isEmpty() || y.isEmpty()) return !x.isEmpty() && y.isEmpty();
        int cmp;
        bool okx = false;
        bool oky = false;
        const double dx = numeric ? numericValue(x, &okx) : 0;
        const double dy = numeric ? numericValue(y, &oky) : 0;
        if (numeric && okx && oky) cmp = dx < dy ? -1 : dx > dy ? 1 : 0;
        else cmp = x.compare(y);
        return ascending ? cmp < 0 : cmp > 0;
    };
    // Stable, so rows with equal keys keep their order and sorting by a second key first gives a
    // two-level sort.
    std::stable_sort(order.begin(), order.end(), less);
    // Cells are collected in the new order before any is written back, since writing in place
    // would overwrite rows still to be read.
    std::vector<Cell> block;
    block.reserve(order.size() * size_t(col2 - col1 + 1));
    for (int r : order)
        for (int c = col1; c <= col2; ++c) block.push_back(std::move(*cellAt(r, c)));
    size_t i = 0;
    for (int r = row1; r <= row2; ++r)
        for (int c = col1; c <= col2; ++c) *cellAt(r, c) = std::move(block[i++]);
    rangeChanged();
}

void SpreadModel::cellChanged(int row, int col)
{
    m_dataRowCache = -1;
    // Any new text can make or break a merge, but only where something merges at all.
    if (m_anyMerge) spansDirty();
    if (!m_redraw) {
        m_pendingData = true;
        return;
    }
    const int tr = tableRow(row);
    // A row or column added but not yet published has no index the views know, so no signal is
    // sent for it.
    if (tr >= 0 && tr < rowCount() && col < columnCount()) {
        const QModelIndex i = index(tr, col);
        Q_EMIT dataChanged(i, i);
    }
}

void SpreadModel::rangeChanged()
{
    m_dataRowCache = -1;
    spansDirty();
    if (!m_redraw) {
        m_pendingData = true;
        return;
    }
    if (rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void SpreadModel::spansDirty()
{
    // The cache is dropped even with redraw off, because spanAt() may be asked before the views
    // hear of the change.
    m_spanCacheValid = false;
    if (m_redraw) Q_EMIT spansChanged();
    else m_pendingSpans = true;
}

void SpreadModel::geometryDirty()
{
    if (m_redraw) Q_EMIT geometryChanged();
    else m_pendingGeometry = true;
}

// Tells the views about shape changes in steps, each published count changing between its begin
// and end call as Qt requires. The storage already has its final size.
void SpreadModel::publish()
{
    bool changedShape = false;
    // Header rows sit above the data, so changing their number shifts every table row; a reset
    // covers this and any change in size, and the branches below then find nothing to do.
    if (m_headerRows != m_pubHeader) {
        beginResetModel();
        m_pubHeader = m_headerRows;
        m_pubRows = m_rows;
        m_pubCols = m_cols + 1;
        endResetModel();
        m_pendingData = false;
        m_pendingGeometry = true;
        m_pendingSpans = true;
        changedShape = true;
    }
    if (m_cols + 1 > m_pubCols) {
        // Table columns include column 0: going from three columns to five, the published count is
        // 4 and columns 4 to 5 are inserted.
        beginInsertColumns({}, m_pubCols, m_cols);
        m_pubCols = m_cols + 1;
        endInsertColumns();
        m_pendingGeometry = true;
    } else if (m_cols + 1 < m_pubCols) {
        beginRemoveColumns({}, m_cols + 1, m_pubCols - 1);
        m_pubCols = m_cols + 1;
        endRemoveColumns();
        m_pendingGeometry = true;
    }
    if (m_rows > m_pubRows) {
        // With one header row, growing from 10 data rows to 12 inserts table rows 11 to 12.
        beginInsertRows({}, m_pubHeader + m_pubRows, m_pubHeader + m_rows - 1);
        m_pubRows = m_rows;
        endInsertRows();
        m_pendingGeometry = true;
    } else if (m_rows < m_pubRows) {
        beginRemoveRows({}, m_pubHeader + m_rows, m_pubHeader + m_pubRows - 1);
        m_pubRows = m_rows;
        endRemoveRows();
        m_pendingGeometry = true;
    }
    if (m_pendingData && !changedShape && rowCount() > 0 && columnCount() > 0)
        Q_EMIT dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    m_pendingData = false;
    if (m_pendingGeometry) {
        // Cleared before the signal, so a listener that causes another publish() does not get it
        // twice.
        m_pendingGeometry = false;
        Q_EMIT geometryChanged();
    }
    if (m_pendingSpans) {
        m_pendingSpans = false;
        Q_EMIT spansChanged();
    }
}

void SpreadModel::setReDraw(bool on)
{
    // A plain switch, not a count: the first call with true publishes everything, even if an outer
    // routine had also turned redraw off.
    if (on == m_redraw) return;
    m_redraw = on;
    if (on) publish();
}

}  // namespace spread
