/*
 * Turns one PurchaseStatement into two outputs with the same nine columns: a drawn A4 page and a
 * workbook. Both take titles, headings and column widths from the constants here and their row
 * texts from lineTexts, so a change there reaches both, while the head line above the table is
 * laid out separately in each function. The printer comes from statementPrinter, which asks an
 * installed factory first. The workbook's path is meant to come from reserveStatementFile before
 * writeStatementWorkbook fills it.
 */
#include "torva210_statement.h"

#include "excelexport.h"
#include "numbers.h"

#include <QDateTime>
#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <xlsxwriter.h>

namespace {

const QString kTitle = QStringLiteral("학교별 주관구매 명세");
const QString kTotalLabel = QStringLiteral("이체총액");
const QString kBuyersLabel = QStringLiteral("이체자");
const QString kPeriodLabel = QStringLiteral("구입일");
const QStringList kHeaders{QStringLiteral("NO"),   QStringLiteral("반"),     QStringLiteral("번호"),
                           QStringLiteral("이름"), QStringLiteral("이체금"), QStringLiteral("시즌"),
                           QStringLiteral("구입일"), QStringLiteral("판매처"), QStringLiteral("비고")};
// Column widths in characters, A to I.
const double kWidths[] = {5, 6, 6, 12, 12, 6, 12, 20, 10};
// Counted from 1, as a spreadsheet shows it. The library counts from 0, so calls subtract one.
// Line number 1 lands on row 7.
constexpr int kHeaderRow = 6;

StatementPrinterFactory& factory()
{
    // Built on first use, so setting a factory works even while other static objects are still
    // being constructed. It starts empty, which statementPrinter reads as no factory.
    static StatementPrinterFactory f;
    return f;
}

// Only a missing amount becomes blank here; a real 0 still goes through figureText.
QString amountText(std::optional<qint64> amount)
{
    return amount ? figureText(*amount) : QString();
}

// The texts of one sheet row from column A, as the page shows them.
QStringList lineTexts(const StatementLine& l)
{
    return {QString::number(l.number), l.ban, l.bun, l.name, amountText(l.amount), l.season, l.saleDate, l.shop, QString()};
}

}  // namespace

void setStatementPrinterFactory(StatementPrinterFactory f)
{
    factory() = std::move(f);
}

std::unique_ptr<QPrinter> statementPrinter()
{
    if (factory())
        return factory()();
    if (QPrinterInfo::defaultPrinter().isNull())
        return nullptr;
    return std::make_unique<QPrinter>(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
}

bool printStatement(const PurchaseStatement& s, QPrinter& printer)
{
    printer.setPageSize(QPageSize(QPageSize::A4));
    printer.setPageOrientation(QPageLayout::Portrait);
    printer.setCopyCount(1);
    QPainter p;
    if (!p.begin(&printer))
        return false;
    // One page wide: the nine columns fill the page's width; rows keep a readable height.
    const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution()).translated(
        -printer.pageLayout().paintRectPixels(printer.resolution()).topLeft());
    // The widths add up to 89 characters. A printable width of 8900 pixels gives a unit of 100,
    // rows of 220 and body text of about 121 pixels, so the proportions hold at every printer
    // resolution.
    double total = 0;
    for (double w : kWidths)
        total += w;
    const double unit = page.width() / total;
    const double rowHeight = unit * 2.2;
    QFont font(QStringLiteral("굴림"));
    font.setPixelSize(int(rowHeight * 0.55));
    p.setFont(font);

    auto cellRect = [&](int col, double y) {
        double x = 0;
        for (int c = 0; c < col; ++c)
            x += kWidths[c] * unit;
        return QRectF(x, y, kWidths[col] * unit, rowHeight);
    };
    auto drawRow = [&](const QStringList& texts, double y, bool border) {
        for (int c = 0; c < texts.size(); ++c) {
            const QRectF r = cellRect(c, y);
            if (border)
                p.drawRect(r);
            // Column 4 carries the amounts, hence the right edge. In the head line the same column
            // holds the buyers' label, which then ends next to the names.
            const Qt::Alignment align = (c == 4 ? Qt::AlignRight : Qt::AlignHCenter) | Qt::AlignVCenter;
            p.drawText(r.adjusted(unit * 0.3, 0, -unit * 0.3, 0), int(align), texts.at(c));
        }
    };

    double y = 0;
    QFont titleFont = font;
    titleFont.setPixelSize(int(rowHeight * 0.8));
    titleFont.setBold(true);
    p.setFont(titleFont);
    p.drawText(QRectF(0, y, page.width(), rowHeight * 1.5), int(Qt::AlignCenter), kTitle);
    p.setFont(font);
    y += rowHeight * 1.5;
    p.drawText(QRectF(0, y, page.width(), rowHeight), int(Qt::AlignLeft | Qt::AlignVCenter), s.title);
    y += rowHeight * 2;
    // Nine texts because drawRow places them by index: the total falls in column C and the period
    // in H, the cells the workbook uses in its row 4.
    const QStringList header{QString(), kTotalLabel, s.total ? amountText(*s.total) : QString(), QString(),
                             kBuyersLabel, s.buyers, kPeriodLabel, s.period, QString()};
    drawRow(header, y, false);
    y += rowHeight * 2;
    drawRow(kHeaders, y, true);
    y += rowHeight;
    for (const StatementLine& l : s.lines) {
        // Tests the bottom edge of the row about to be drawn, so no row is cut by the page end.
        // Later pages repeat the headings but not the title or the head line.
        if (y + rowHeight > page.height()) {
            if (!printer.newPage())
                return false;
            y = 0;
            drawRow(kHeaders, y, true);
            y += rowHeight;
        }
        drawRow(lineTexts(l), y, true);
        y += rowHeight;
    }
    return p.end();
}

bool writeStatementWorkbook(const PurchaseStatement& s, const QString& path)
{
    // The file is assembled at workbook_close, which also frees the sheet and the formats, so
    // every path after a successful workbook_new has to reach that call.
    lxw_workbook* wb = workbook_new(QFile::encodeName(path).constData());
    if (!wb)
        return false;
    lxw_worksheet* ws = workbook_add_worksheet(wb, nullptr);
    lxw_format* amount = workbook_add_format(wb);
    format_set_num_format(amount, "#,##0");
    lxw_format* cell = workbook_add_format(wb);
    format_set_border(cell, LXW_BORDER_THIN);
    lxw_format* cellAmount = workbook_add_format(wb);
    format_set_border(cellAmount, LXW_BORDER_THIN);
    format_set_num_format(cellAmount, "#,##0");
    lxw_format* bold = workbook_add_format(wb);
    format_set_bold(bold);

    // Rows are given from 1 and columns from 0; direct library calls below use 0 for both.
    auto text = [&](int row, int col, const QString& t, lxw_format* f) {
        worksheet_write_string(ws, lxw_row_t(row - 1), lxw_col_t(col), t.toUtf8().constData(), f);
    };
    for (int c = 0; c < 9; ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), kWidths[c], nullptr);
    text(1, 0, kTitle, bold);
    text(2, 0, s.title, nullptr);
    text(4, 1, kTotalLabel, nullptr);
    if (s.total)
        worksheet_write_number(ws, 3, 2, double(*s.total), amount);
    else
        text(4, 2, QString(), nullptr);
    text(4, 4, kBuyersLabel, nullptr);
    text(4, 5, s.buyers, nullptr);
    text(4, 6, kPeriodLabel, nullptr);
    text(4, 7, s.period, nullptr);
    for (int c = 0; c < kHeaders.size(); ++c)
        text(kHeaderRow, c, kHeaders.at(c), cell);
    for (const StatementLine& l : s.lines) {
        // The row follows the line's own number, not its place in the list. Numbers must run from
        // 1 without repeats, or a later line overwrites an earlier one.
        const int row = kHeaderRow + l.number;
        worksheet_write_number(ws, lxw_row_t(row - 1), 0, l.number, cell);
        const QStringList t = lineTexts(l);
        // Amounts are stored as numbers so the sheet can add them up; the other columns are text,
        // which keeps leading zeros. An empty text with a format still leaves a bordered cell.
        for (int c = 1; c < 9; ++c) {
            if (c == 4 && l.amount)
                worksheet_write_number(ws, lxw_row_t(row - 1), 4, double(*l.amount), cellAmount);
            else
                text(row, c, c == 4 ? QString() : t.at(c), cell);
        }
    }
    worksheet_print_area(ws, 0, 0, lxw_row_t(s.lastPrintRow() - 1), 8);
    worksheet_set_paper(ws, 9);  // A4
    worksheet_set_portrait(ws);
    // One page wide; the 0 lets the height run to as many pages as the rows need.
    worksheet_fit_to_pages(ws, 1, 0);
    worksheet_repeat_rows(ws, kHeaderRow - 1, kHeaderRow - 1);
    return workbook_close(wb) == LXW_NO_ERROR;
}

QString reserveStatementFile(const QString& folder, const QString& schoolName)
{
    return gfReserveNewFile(folder,
                            QStringLiteral("명세출력_") + gfSafeFileStem(schoolName) + QLatin1Char('(')
                                + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")) + QLatin1Char(')'),
                            QStringLiteral(".xlsx"));
}
