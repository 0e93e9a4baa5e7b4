/*
 * Turns the rows and headers of a screen grid into an .xlsx workbook with libxlsxwriter, then
 * hands the finished file to a program that opens it. The export reserves an empty file under a
 * unique name, picks a format per column from the first data row, writes titles, headers and cells
 * while measuring text widths, and sets the column widths last. Library errors gather in one
 * variable that stops further writing. The file reaches the disk when the workbook is closed, so
 * success is known after that. A failed export removes its file and shows one message.
 */
#include "excelexport.h"

#include "database.h"
#include "messages.h"
#include "settings.h"
#include "spreadgrid.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QStatusBar>
#include <QUrl>
#include <QWidget>

#include <xlsxwriter.h>

#include <algorithm>
#include <charconv>
#include <vector>

namespace {

// Chosen once per column. None leaves the cells and the column without a format of their own.
enum class ColumnFormat { None, Date, Whole, Decimal };

// The number a text starts with ("1,200" gives 1, "abc" 0): enough to tell a positive amount.
double leadingNumber(const QString& text)
{
    // Blanks between digits are skipped, so "1 200" gives 1200, while a comma ends the number. A
    // lone sign or dot fails the conversion and counts as 0.
    QString digits;
    int i = 0;
    const int n = text.size();
    while (i < n && text.at(i).isSpace()) ++i;
    if (i < n && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) digits += text.at(i++);
    bool dot = false;
    for (; i < n; ++i) {
        const QChar ch = text.at(i);
        if (ch == QLatin1Char(' ')) continue;
        if (ch.isDigit() && ch.unicode() < 128) digits += ch;
        else if (ch == QLatin1Char('.') && !dot) { dot = true; digits += ch; }
        else break;
    }
    bool ok = false;
    const double v = digits.toDouble(&ok);
    return ok ? v : 0;
}

// A number the sheet should hold as a number: an optional minus, digits (in groups of three when
// separated), decimals, at most 15 digits. A leading zero ("007") marks a code, kept as text.
bool plainNumber(const QString& t, double* out)
{
    // The 40-character limit keeps the text within buf, since at most one char is stored per input
    // character.
    const qsizetype n = t.size();
    if (n == 0 || n > 40) return false;
    char buf[48];
    int len = 0;
    qsizetype i = 0;
    if (t.at(0) == QLatin1Char('-')) { buf[len++] = '-'; i = 1; }
    // Marks the first digit after an optional minus, so the leading-zero test works for "-07" as
    // well as "07".
    const int intStart = len;
    int run = 0;
    int count = 0;
    bool comma = false;
    for (; i < n; ++i) {
        const char16_t ch = t.at(i).unicode();
        if (ch >= '0' && ch <= '9') {
            buf[len++] = char(ch);
            ++run;
            ++count;
        } else if (ch == ',') {
            // A comma needs one to three digits before the first one and exactly three between
            // later ones: "1,200" passes, "1234,567" and "1,,200" fail. The check after the loop
            // applies the same rule to the last group, so "1,20" stays text.
            if (run == 0 || (!comma && run > 3) || (comma && run != 3)) return false;
            comma = true;
            run = 0;
        } else {
            break;
        }
    }
    if (run == 0 || (comma && run != 3)) return false;
    // "0" and "0.5" have a single integer digit and pass; "007" has three and is refused.
    if (count > 1 && buf[intStart] == '0') return false;
    if (i < n && t.at(i) == QLatin1Char('.')) {
        buf[len++] = '.';
        ++i;
        int frac = 0;
        for (; i < n && t.at(i).unicode() >= '0' && t.at(i).unicode() <= '9'; ++i, ++frac)
            buf[len++] = char(t.at(i).unicode());
        if (frac == 0) return false;
        count += frac;
    }
    // Unread characters such as a unit or a second dot make the whole text no number. Decimals
    // count towards the 15 digits, which is as many as a double holds reliably; a longer number
    // stays text and keeps its digits.
    if (i != n || count > 15) return false;
    // from_chars ignores the locale, so the dot is the decimal point on every machine.
    return std::from_chars(buf, buf + len, *out).ec == std::errc();
}

// Splits the eight-digit key, so "20240501" gives 2024, 5 and 1. A year before 1900, where the
// sheet's calendar starts, returns false and the caller writes the cell as a number or text.
bool sheetDate(const QString& t, lxw_datetime* out)
{
    const QString key = spread::dateKey(t);
    if (key.isEmpty()) return false;
    out->year = key.left(4).toInt();
    out->month = key.mid(4, 2).toInt();
    out->day = key.mid(6, 2).toInt();
    out->hour = 0;
    out->min = 0;
    out->sec = 0;
    return out->year >= 1900;
}

// Width in the sheet's character units: Korean and other wide characters count double.
double textWidth(const QString& t)
{
    // The widest line of a multi-line text counts. A surrogate pair adds 2 once, through its high
    // half, because the low half is skipped.
    double best = 0;
    double line = 0;
    for (const QChar ch : t) {
        if (ch == QLatin1Char('\n')) {
            best = std::max(best, line);
            line = 0;
        } else if (!ch.isLowSurrogate()) {
            line += ch.unicode() < 0x1100 ? 1 : 2;
        }
    }
    return std::max(best, line);
}

QString cellText(SpreadGrid& grid, int row, int col)
{
    QString t = gfSpreadGetCell(grid, row, col, true);
    // textWidth splits lines at "\n" alone, so a "\r" left in front of it would add one to the
    // width.
    if (t.contains(QLatin1Char('\r'))) t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    return t;
}

// A new file name in the export folder, reserved by creating it.
QString reserveFile(const QString& folder, const QString& title)
{
    return gfReserveNewFile(folder, gfSafeFileStem(title) + QLatin1Char('_')
                                        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmss")),
                            QStringLiteral(".xlsx"));
}

ExcelOpener& opener()
{
    // Holds the single replaceable opener shared by the export and setExcelOpener. It starts
    // empty, which selects the desktop's own way of opening.
    static ExcelOpener o;
    return o;
}

bool openWithDesktop(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

// The status bar of the screen that holds the widget: the nearest one among its ancestors'
// direct children.
QStatusBar* statusBarOf(QWidget* widget)
{
    // The search starts at the widget itself and climbs. Looking at direct children only keeps out
    // bars nested deeper in a sibling panel.
    for (QWidget* w = widget; w; w = w->parentWidget())
        if (auto* bar = w->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
            return bar;
    return nullptr;
}

void reportFailure()
{
    messageSink()->show(ShownMessage{MsgKind::Caution, QStringLiteral("엑셀생성에러"),
                                     QStringLiteral("엑셀화일 생성시 오류"), 0});
}

// Closes the workbook on any way out that has not done so. workbook_close also frees it, so code
// that closes it by hand must set wb to null or it would be freed twice.
struct Workbook {
    lxw_workbook* wb = nullptr;
    ~Workbook()
    {
        if (wb) workbook_close(wb);
    }
};

}  // namespace

QString gfSafeFileStem(const QString& title)
{
    // Cutting to 60 comes before the dots are removed, so the result may be shorter. "a/b:c"
    // becomes "a_b_c", and "..." becomes "export".
    QString s;
    for (const QChar ch : title) {
        const bool bad = ch.unicode() < 32 || QStringLiteral("\\/:*?\"<>|").contains(ch);
        s += bad ? QLatin1Char('_') : ch;
    }
    s = s.trimmed().left(60);
    while (s.startsWith(QLatin1Char('.'))) s.remove(0, 1);
    return s.isEmpty() ? QStringLiteral("export") : s;
}

QString gfReserveNewFile(const QString& folder, const QString& stem, const QString& suffix)
{
    for (int n = 0; n < 1000; ++n) {
        const QString path = folder + QLatin1Char('/') + stem + (n ? QStringLiteral("_%1").arg(n) : QString()) + suffix;
        QFile f(path);
        // NewOnly makes the existence test and the creation one step, so two exports in the same
        // second cannot get the same name. The file closes when f goes out of scope. A folder that
        // cannot be written fails all 1000 tries and gives an empty path.
        if (f.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return path;
    }
    return {};
}

void gsExcelColName(int column, QString& name)
{
    name.clear();
    // Letters run from 1 to 26 with no zero, hence the n - 1. For 260, 259 % 26 is 25, "Z", and
    // 259 / 26 leaves 9, "I", giving "IZ". Zero or a negative column gives an empty name.
    for (int n = column; n > 0; n = (n - 1) / 26) name.prepend(QChar(u'A' + (n - 1) % 26));
}

QString gsSpreadToExcel(const QString& title, int columnCount, SpreadGrid& grid, const QString& subtitle)
{
    // Tested before the name is reserved, so an empty grid leaves no file behind.
    if (grid.DataRowCnt() == 0) return {};
    // 16384 is the column limit of an .xlsx sheet.
    const int cols = std::clamp(columnCount, 1, 16384);
    const int headers = grid.colHeaderRows();
    const int rows = grid.MaxRows();

    const QString folder = settings::baseFolder() + QStringLiteral("/Excel");
    QString path;
    if (QDir().mkpath(folder)) path = reserveFile(folder, title);
    if (path.isEmpty()) {
        reportFailure();
        return {};
    }

    // Each column's format follows its first data row: a date, or a positive right-aligned number.
    std::vector<ColumnFormat> kind(size_t(cols) + 1, ColumnFormat::None);
    // These arrays are indexed by the grid's column number from 1, so slot 0 is unused.
    std::vector<bool> hidden(size_t(cols) + 1, false);
    std::vector<double> width(size_t(cols) + 1, 0);
    for (int c = 1; c <= cols; ++c) {
        hidden[size_t(c)] = c <= grid.MaxCols() && grid.colWidth(c) <= 0;
        // A slash anywhere makes a date column. Otherwise a right-aligned "1,200" gives Whole and
        // "1,200.50" Decimal, while "0" or a left-aligned number leaves the column unformatted.
        const QString first = gfSpreadGetCell(grid, 1, c, true);
        if (first.contains(QLatin1Char('/')))
            kind[size_t(c)] = ColumnFormat::Date;
        else if (leadingNumber(first) > 0 && grid.hAlign(grid.row(), grid.col()) == spread::AlignRight)
            kind[size_t(c)] = first.contains(QLatin1Char('.')) ? ColumnFormat::Decimal : ColumnFormat::Whole;
    }

    Workbook book;
    const QByteArray file = QFile::encodeName(path);
    book.wb = workbook_new(file.constData());
    lxw_worksheet* ws = book.wb ? workbook_add_worksheet(book.wb, nullptr) : nullptr;
    if (!ws) {
        // Closed and cleared by hand so that the reserved file is no longer in use when it is
        // removed.
        if (book.wb) workbook_close(book.wb);
        book.wb = nullptr;
        QFile::remove(path);
        reportFailure();
        return {};
    }
    auto centred = [&](lxw_format* f) {
        format_set_align(f, LXW_ALIGN_CENTER);
        format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
        return f;
    };
    lxw_format* titleFmt = centred(workbook_add_format(book.wb));
    format_set_font_name(titleFmt, "돋움");
    format_set_font_size(titleFmt, 16);
    lxw_format* lineFmt = workbook_add_format(book.wb);
    format_set_align(lineFmt, LXW_ALIGN_LEFT);
    format_set_align(lineFmt, LXW_ALIGN_VERTICAL_CENTER);
    lxw_format* headFmt = centred(workbook_add_format(book.wb));
    lxw_format* dateFmt = centred(workbook_add_format(book.wb));
    format_set_num_format(dateFmt, "yyyy\"-\"mm\"-\"dd\"\";@");
    lxw_format* wholeFmt = workbook_add_format(book.wb);
    // The "_ " at the end leaves a blank the width of a space after the number; put adds 1 to the
    // width for it.
    format_set_num_format(wholeFmt, "#,##0_ ");
    lxw_format* decimalFmt = workbook_add_format(book.wb);
    format_set_num_format(decimalFmt, "#,##0.00_ ");
    auto columnFmt = [&](int c) -> lxw_format* {
        switch (kind[size_t(c)]) {
        case ColumnFormat::Date: return dateFmt;
        case ColumnFormat::Whole: return wholeFmt;
        case ColumnFormat::Decimal: return decimalFmt;
        default: return nullptr;
        }
    };

    lxw_error err = LXW_NO_ERROR;
    // Every cell is a number, a date or a text; nothing is ever written as a formula.
    auto put = [&](int sheetRow, int c, const QString& text, lxw_format* fmt) {
        // After the first error the remaining calls do nothing, so that error is the one kept.
        // Empty texts write no cell and do not affect the width.
        if (err != LXW_NO_ERROR || text.isEmpty()) return;
        double number = 0;
        lxw_datetime date{};
        const auto r = lxw_row_t(sheetRow);
        const auto cc = lxw_col_t(c - 1);
        // The column's format is only a guess from its first row, so each cell is tested again: a
        // text in a date column that is no date goes on to the number test and then to plain text.
        if (fmt == dateFmt && sheetDate(text, &date)) {
            err = worksheet_write_datetime(ws, r, cc, &date, fmt);
        } else if (plainNumber(text, &number)) {
            err = worksheet_write_number(ws, r, cc, number, fmt);
        } else {
            // A sheet cell holds at most 32767 characters; a longer text would be refused by the
            // library and fail the whole export.
            const QByteArray utf8 = text.left(32767).toUtf8();
            err = worksheet_write_string(ws, r, cc, utf8.constData(), fmt);
        }
        width[size_t(c)] = std::max(width[size_t(c)], textWidth(text) + (fmt == wholeFmt || fmt == decimalFmt ? 1 : 0));
    };

    const QByteArray titleUtf8 = title.toUtf8();
    QString day = gfRdoGetDbSysDate().left(8);
    if (day.size() == 8) day = day.left(4) + QLatin1Char('-') + day.mid(4, 2) + QLatin1Char('-') + day.mid(6, 2);
    const QByteArray lineUtf8 = (day + QStringLiteral("  ") + QString(17, QLatin1Char(' ')) + subtitle).toUtf8();
    // The library refuses to merge a single cell, so a one-column export writes its two title
    // lines as plain cells.
    if (cols > 1) {
        err = worksheet_merge_range(ws, 0, 0, 0, lxw_col_t(cols - 1), titleUtf8.constData(), titleFmt);
        if (err == LXW_NO_ERROR)
            err = worksheet_merge_range(ws, 1, 0, 1, lxw_col_t(cols - 1), lineUtf8.constData(), lineFmt);
    } else {
        err = worksheet_write_string(ws, 0, 0, titleUtf8.constData(), titleFmt);
        if (err == LXW_NO_ERROR) err = worksheet_write_string(ws, 1, 0, lineUtf8.constData(), lineFmt);
    }
    if (err == LXW_NO_ERROR) err = worksheet_set_row(ws, 2, LXW_DEF_ROW_HEIGHT, headFmt);

    // Sheet rows count from 0, and rows 0 and 1 hold the title lines. With two header rows these
    // go to rows 2 and 3, and grid row 1 to 1 + 2 + 1 = 4.
    for (int h = 0; h < headers && err == LXW_NO_ERROR; ++h)
        for (int c = 1; c <= cols; ++c)
            if (!hidden[size_t(c)]) put(2 + h, c, cellText(grid, spread::kHeaderBase + h, c), h == 0 ? headFmt : columnFmt(c));
    for (int r = 1; r <= rows && err == LXW_NO_ERROR; ++r)
        for (int c = 1; c <= cols; ++c)
            if (!hidden[size_t(c)]) put(r + headers + 1, c, cellText(grid, r, c), columnFmt(c));

    // Widths fitted to the written texts; hidden grid columns stay hidden.
    for (int c = 1; c <= cols && err == LXW_NO_ERROR; ++c) {
        lxw_row_col_options hide{};
        hide.hidden = 1;
        // Two characters of margin are added, so a longest text of 10 gives 12. 255 is the widest
        // column a sheet allows, and a column without any text keeps the default width.
        const double w = width[size_t(c)] > 0 ? std::min(255.0, width[size_t(c)] + 2) : LXW_DEF_COL_WIDTH;
        err = worksheet_set_column_opt(ws, lxw_col_t(c - 1), lxw_col_t(c - 1), hidden[size_t(c)] ? 0 : w,
                                       columnFmt(c), hidden[size_t(c)] ? &hide : nullptr);
    }
    if (err == LXW_NO_ERROR) worksheet_set_selection(ws, 0, 0, 0, 0);

    // Closing writes the file, so a full disk shows up here rather than in the cell calls. It is
    // done even after an earlier error, to free the workbook before the file is removed.
    const lxw_error closed = workbook_close(book.wb);
    book.wb = nullptr;
    if (err != LXW_NO_ERROR || closed != LXW_NO_ERROR) {
        QFile::remove(path);
        reportFailure();
        return {};
    }
    const QString shown = QDir::toNativeSeparators(path);
    if (QStatusBar* bar = statusBarOf(&grid))
        bar->showMessage(QStringLiteral("엑셀 파일을 저장했습니다: ") + shown);
    if (qEnvironmentVariable("QUELMO_NO_OPEN") != QLatin1String("1")) {
        // The workbook is written; a machine without a program for .xlsx files only needs to be
        // told where it is.
        const bool opened = opener() ? opener()(path) : openWithDesktop(path);
        if (!opened)
            messageSink()->show(ShownMessage{MsgKind::Information, gfMessageTitle(MsgKind::Information),
                                             QStringLiteral("엑셀 파일을 저장했습니다.\n%1\n\n"
                                                            "이 컴퓨터에는 엑셀 파일을 여는 프로그램이 없어 "
                                                            "파일을 열지 못했습니다.").arg(shown),
                                             0});
    }
    return path;
}

void setExcelOpener(ExcelOpener o)
{
    // Replaces the shared function for later exports.
    opener() = std::move(o);
}
