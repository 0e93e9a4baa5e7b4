/*
 * Drives SpreadGrid and the gsSpread and gfSpread helpers the way the screens do, and checks the
 * resulting texts, colours, merges, signals and views. Most tests set up a grid with setUpList or
 * gsSpreadInit, write cells, and read the state back; those about clicks, keys and scrolling show
 * the grid and work on its four table views. Row numbers come in two kinds: grid rows start at 1
 * below the headers, while the model and the views count the header rows too, and tableRow()
 * converts between them. Cell accessors take the row first, but setActiveCell and the signals take
 * the column first.
 */
#include "spreadgrid.h"

#include "messages.h"
#include "recordingsink.h"
#include "testhome.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>

using namespace spread;

namespace {

// Colours are numbers with red in the lowest byte, so 255 is pure red.
constexpr long kRed = 255;

// A list grid as most screens set one up: the usual fonts and heights, row numbers, one header
// row, rows x cols static columns.
void setUpList(SpreadGrid& g, int rows, int cols, bool keepMode = false)
{
    // With keepMode false the grid goes into row mode, where a click selects a row; true leaves
    // the normal mode, in which tick cells react to clicks.
    gsSpreadInit(g, QStringLiteral("굴림체"), 10, 18, 18, 0, 12632256, 3, true, keepMode, 1);
    for (int c = 1; c <= cols; ++c)
        gsSpreadColSet(g, c, QStringLiteral("H%1").arg(c), KindStatic, 8, 100, QStringLiteral("L"));
    g.setMaxRows(rows);
}

// The grid is built from four views, found by object name: "cells", "frozenRows", "frozenCols" and
// "frozenCorner".
QTableView* part(SpreadGrid& g, const char* name) { return g.findChild<QTableView*>(QLatin1String(name)); }

// Takes a row of the model, header rows included, and not a grid row. The point is in viewport
// coordinates, so clicks must be sent to the view's viewport.
QPoint cellCentre(QTableView* v, int tableRow, int col)
{
    return v->visualRect(v->model()->index(tableRow, col)).center();
}

}  // namespace

TEST(Grid, ModelKeepsItsContractThroughFillsResizesAndSorts)
{
    SpreadGrid g;
    // Watches the model for as long as the grid lives and logs a warning when a change breaks the
    // rules Qt sets for item models.
    QAbstractItemModelTester tester(g.model(), QAbstractItemModelTester::FailureReportingMode::Warning);
    setUpList(g, 5, 4);
    // The fill happens with redraw off, so the model must announce forty added rows and their
    // texts as one consistent change.
    g.setReDraw(false);
    g.setMaxRows(0);
    for (int r = 1; r <= 40; ++r) {
        g.setMaxRows(r);
        for (int c = 1; c <= 4; ++c) g.setText(r, c, QStringLiteral("%1").arg((r * 7 + c) % 13));
    }
    g.setReDraw(true);
    // From here on redraw is on and each step changes the shape or the order while the views are
    // attached.
    g.setColHeaderRows(3);
    g.setMaxCols(6);
    gsSpreadColMerge(g, 1, 2);
    g.sortBlock(1, 1, 4, 40, 1);
    gsSpreadDeleteRow(g, 3);
    g.setMaxCols(2);
    // Rows are removed with redraw off as well, so the postponed change is tried in the shrinking
    // direction too.
    g.setReDraw(false);
    g.setMaxRows(0);
    g.setReDraw(true);
    // Three header rows and no data row are left. The column count of three is the row-header
    // column plus the two data columns.
    EXPECT_EQ(g.model()->rowCount(), 3);
    EXPECT_EQ(g.model()->columnCount(), 3);
}

TEST(Grid, InitSetsHeaderRowsHeightsRowNumbersAndMode)
{
    SpreadGrid one;
    // The numbers after the font size are the header height 30, the row height 18 and two frozen
    // columns. The last argument is the number of header rows.
    gsSpreadInit(one, QStringLiteral("굴림체"), 10, 30, 18, 2, 12632256, 3, true, false, 1);
    EXPECT_EQ(one.colHeaderRows(), 1);
    EXPECT_EQ(one.rowHeight(0), 30);
    EXPECT_EQ(one.rowHeight(5), 18);
    EXPECT_EQ(one.colsFrozen(), 2);
    EXPECT_EQ(one.text(0, 0), QStringLiteral("NO"));
    EXPECT_GT(one.colWidth(0), 0);
    EXPECT_EQ(one.operationMode(), OpRow);
    one.setMaxCols(1);
    one.setMaxRows(3);
    EXPECT_EQ(one.text(2, 0), QStringLiteral("2"));   // row numbers in the row-header column

    SpreadGrid two;
    gsSpreadInit(two, QStringLiteral("굴림체"), 10, 30, 18, 0, 12632256, 3, false, true, 2);
    EXPECT_EQ(two.colHeaderRows(), 2);
    // With two header rows the header height goes to the last of them, and the first gets the
    // ordinary row height.
    EXPECT_EQ(two.rowHeight(0), 18);
    // Header rows are addressed from kHeaderBase upwards: kHeaderBase is the first, also reachable
    // as row 0, and kHeaderBase + 1 the second.
    EXPECT_EQ(two.rowHeight(kHeaderBase + 1), 30);
    // Without row numbers the row-header column still exists but has no width and no texts.
    EXPECT_EQ(two.colWidth(0), 0);
    EXPECT_EQ(two.text(0, 0), QString());
    EXPECT_EQ(two.operationMode(), OpNormal);
    two.setMaxCols(1);
    two.setMaxRows(3);
    EXPECT_EQ(two.text(2, 0), QString());
}

TEST(Grid, ColSetWritesHeaderRowAndTypesTheColumn)
{
    SpreadGrid g;
    gsSpreadInit(g, QStringLiteral("굴림체"), 10, 18, 18, 0, 12632256, 3, true, true, 2);
    g.setMaxRows(3);
    // The final 1 picks the second header row, so the text goes there and row 0 stays empty.
    EXPECT_TRUE(gsSpreadColSet(g, 1, QStringLiteral("금액"), KindFloat, 10, 0, QStringLiteral("R"), 1));
    EXPECT_EQ(g.text(kHeaderBase + 1, 1), QStringLiteral("금액"));
    EXPECT_EQ(g.text(0, 1), QString());
    EXPECT_EQ(g.MaxCols(), 1);   // a column past the last one widens the grid
    EXPECT_EQ(g.cellType(2, 1).kind, KindFloat);
    EXPECT_EQ(g.hAlign(2, 1), AlignRight);
    // Setting a column leaves the current cell at row -1, the row number that addresses a whole
    // column, as in cellType(-1, 4) further down.
    EXPECT_EQ(g.row(), -1);
    EXPECT_EQ(g.col(), 1);

    // An alignment letter other than L, M, R keeps the column's alignment.
    gsSpreadColSet(g, 1, QStringLiteral("금액"), KindStatic, 10, 0, QStringLiteral("C"));
    EXPECT_EQ(g.hAlign(2, 1), AlignRight);
    EXPECT_EQ(g.cellType(2, 1).kind, KindStatic);

    gsSpreadColSet(g, 2, QStringLiteral("코드"), KindEdit, 0, 10, QStringLiteral("M"));
    EXPECT_EQ(g.colWidth(2), 0);
    EXPECT_EQ(g.cellType(1, 2).maxEditLen, 10);
    // The optional arguments are positional, so the defaults are spelt out to reach the tick text
    // at the end.
    gsSpreadColSet(g, 3, QStringLiteral("선택"), KindCheck, 3, 0, QStringLiteral("M"), 0, 1, false, 0, 0, 0, {}, {},
                   {}, {}, -1, QStringLiteral("예"));
    EXPECT_EQ(g.cellType(1, 3).checkText, QStringLiteral("예"));
    // The choices are passed as one string with tabs between them and come back as a list.
    gsSpreadColSet(g, 4, QStringLiteral("구분"), KindCombo, 6, 0, QStringLiteral("L"), 0, 1, false, 0, 0, 0, {}, {},
                   {}, QStringLiteral("가\t나\t다"), 1);
    EXPECT_EQ(g.cellType(1, 4).comboList, QStringList({QStringLiteral("가"), QStringLiteral("나"), QStringLiteral("다")}));
}

TEST(Grid, ButtonPictureColumnPrefersTheInstallationsPicture)
{
    TestHome home;
    SpreadGrid g;
    g.setMaxRows(2);
    // Without a picture of its own the installation gets the one that comes with the program.
    EXPECT_TRUE(gsSpreadColSet(g, 1, QStringLiteral("버튼"), KindPicture, 4, 0, QStringLiteral("M")));
    EXPECT_EQ(g.buttonPicture().size(), QSize(16, 16));
    EXPECT_EQ(g.cellType(1, 1).kind, KindPicture);

    ASSERT_TRUE(QDir(home.path()).mkpath(QStringLiteral("images")));
    QFile gif(home.path() + QStringLiteral("/images/button.gif"));
    ASSERT_TRUE(gif.open(QIODevice::WriteOnly));
    static const unsigned char pixel[] = {0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 0x01, 0x00, 0x01, 0x00, 0x80, 0x00,
                                          0x00, 0x00, 0x00, 0x00, 0xff, 0xff, 0xff, 0x21, 0xf9, 0x04, 0x01, 0x00,
                                          0x00, 0x00, 0x00, 0x2c, 0x00, 0x00, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00,
                                          0x00, 0x02, 0x02, 0x44, 0x01, 0x00, 0x3b};
    gif.write(reinterpret_cast<const char*>(pixel), sizeof pixel);
    gif.close();
    // The picture is looked up when the column is set, so the column is set again after the file
    // exists. The size changes from 16 x 16 to 1 x 1, which shows whose picture is in use.
    EXPECT_TRUE(gsSpreadColSet(g, 1, QStringLiteral("버튼"), KindPicture, 4, 0, QStringLiteral("M")));
    EXPECT_EQ(g.buttonPicture().size(), QSize(1, 1));
    // A button cell takes no typing.
    EXPECT_FALSE(g.typeIn(1, 1, QStringLiteral("x")));
}

TEST(Grid, SetupLaysOutHeaderRowsAndSizeTables)
{
    SpreadGrid g;
    // Each table is a name with its size labels. The blanks around "85" are there for trimLabels
    // to remove.
    const QList<SizeTableLabels> two = {{QStringLiteral("J"), {QStringLiteral(" 85 "), QStringLiteral("90")}},
                                        {QStringLiteral("P"), {QStringLiteral("28")}}};
    ASSERT_TRUE(gsSpreadSetup(g, {{"학교", 10, "L"}, {"합계", 6, "R"}}, {.tables = two, .trimLabels = true},
                              {{"□", 3, "M", KindCheck}}, {.keepOperationMode = true}));
    // No header row count is given, so the grid has five, although there are just two tables.
    ASSERT_EQ(g.colHeaderRows(), 5);
    // Two fixed columns, one for the table's name, 24 for the sizes and one trailing tick column
    // make 28. That puts the name in column 3 and the first size in column 4.
    ASSERT_EQ(g.MaxCols(), 2 + 1 + 24 + 1);
    const auto header = [&](int row, int col) { return g.text(kHeaderBase + row, col); };
    // The fixed columns read the same in every header row; row h of the size columns is table h's.
    for (int h = 0; h < 5; ++h) {
        SCOPED_TRACE(h);
        EXPECT_EQ(header(h, 1), QStringLiteral("학교"));
        EXPECT_EQ(header(h, 28), QStringLiteral("□"));
        // Row 0 belongs to table J and row 1 to table P. The rows without a table stay blank.
        EXPECT_EQ(header(h, 3), h == 0 ? QStringLiteral("J") : h == 1 ? QStringLiteral("P") : QString());
    }
    EXPECT_EQ(header(0, 4), QStringLiteral("85"));
    EXPECT_EQ(header(0, 5), QStringLiteral("90"));
    EXPECT_EQ(header(1, 4), QStringLiteral("28"));
    EXPECT_EQ(header(1, 5), QString());
    // Row -1 asks for the setting of the whole column.
    EXPECT_EQ(g.cellType(-1, 4).hAlign, AlignRight);
    EXPECT_EQ(g.cellType(-1, 3).hAlign, AlignCenter);
    EXPECT_EQ(g.cellType(-1, 28).kind, KindCheck);
    EXPECT_DOUBLE_EQ(g.colWidth(4), 4);

    // A later choice with one table leaves no label of the earlier one standing.
    gsSpreadSetup(g, {{"학교", 10, "L"}, {"합계", 6, "R"}}, {.tables = {two.at(1)}}, {{"□", 3, "M", KindCheck}});
    EXPECT_EQ(header(0, 3), QStringLiteral("P"));
    EXPECT_EQ(header(1, 3), QString());
    EXPECT_EQ(header(1, 4), QString());

    // Texts made at run time: one a row, the last standing in the rows below; a look that names
    // its header rows sets them, also down to one.
    gsSpreadSetup(g, {{"구분", 8, "M"}, {nullptr, 6, "R", KindStatic, 0, {QStringLiteral("합계"), QStringLiteral("집객")}}},
                  {.headerRows = 3});
    EXPECT_EQ(g.colHeaderRows(), 3);
    EXPECT_EQ(header(0, 2), QStringLiteral("합계"));
    EXPECT_EQ(header(1, 2), QStringLiteral("집객"));
    EXPECT_EQ(header(2, 2), QStringLiteral("집객"));
    EXPECT_EQ(header(2, 1), QStringLiteral("구분"));
    // Going from three header rows to one also drops the second column, since the setup names a
    // single one.
    gsSpreadSetup(g, {{"구분", 8, "M"}}, {.headerRows = 1});
    EXPECT_EQ(g.colHeaderRows(), 1);
    EXPECT_EQ(g.MaxCols(), 1);
}

TEST(Grid, TypedEntriesFollowTheCellType)
{
    SpreadGrid g;
    g.setMaxRows(1);
    // The numbers at the end are the largest value 1000, the smallest value -10 and one decimal.
    gsSpreadColSet(g, 1, {}, KindFloat, 8, 0, QStringLiteral("R"), 0, 1, false, 1000, -10, 1);
    gsSpreadColSet(g, 2, {}, KindEdit, 8, 5, QStringLiteral("L"));
    // The date limits follow the same order, the latest day first and then the earliest.
    gsSpreadColSet(g, 3, {}, KindDate, 8, 0, QStringLiteral("M"), 0, 1, false, 0, 0, 0, QStringLiteral("20301231"),
                   QStringLiteral("20000101"));
    gsSpreadColSet(g, 4, {}, KindStatic, 8, 0, QStringLiteral("L"));
    // The final 2 makes the cell turn typed letters into upper case, as "ab1" shows below.
    gsSpreadColSet(g, 5, {}, KindEdit, 8, 0, QStringLiteral("L"), 0, 2);
    gsSpreadColSet(g, 6, {}, KindCombo, 8, 0, QStringLiteral("L"), 0, 1, false, 0, 0, 0, {}, {}, {},
                   QStringLiteral("A\tB"));

    // A cell has two readings: text is what is shown, with separators and decimals, and value is
    // the bare content, such as "1,000.0" against "1000".
    struct Case {
        int col;
        QString typed;
        bool accepted;
        QString text;    // shown afterwards
        QString value;
    };
    // The cases run in order on the same row, so a refused entry must show what the case before it
    // left. Limits apply after rounding: 1000.04 becomes 1000.0 and is taken, while 1000.06 would
    // become 1000.1 and is refused. Edit lengths count bytes with two for a Korean character, and
    // a cut never splits one.
    const Case cases[] = {
        {1, QStringLiteral("1,000"), true, QStringLiteral("1,000.0"), QStringLiteral("1000")},
        {1, QStringLiteral("12.36"), true, QStringLiteral("12.4"), QStringLiteral("12.4")},
        {1, QStringLiteral("1000.04"), true, QStringLiteral("1,000.0"), QStringLiteral("1000")},
        {1, QStringLiteral("1000.06"), false, QStringLiteral("1,000.0"), QStringLiteral("1000")},
        {1, QStringLiteral("-10.5"), false, QStringLiteral("1,000.0"), QStringLiteral("1000")},
        {1, QStringLiteral("12a"), false, QStringLiteral("1,000.0"), QStringLiteral("1000")},
        {1, QStringLiteral("-9.5"), true, QStringLiteral("-9.5"), QStringLiteral("-9.5")},
        {1, QString(), true, QString(), QString()},
        {2, QStringLiteral("abcdefg"), true, QStringLiteral("abcde"), QStringLiteral("abcde")},
        {2, QStringLiteral("가나다"), true, QStringLiteral("가나"), QStringLiteral("가나")},   // 6 bytes: cut to 4
        {2, QStringLiteral("a가나"), true, QStringLiteral("a가나"), QStringLiteral("a가나")},
        {3, QStringLiteral("2021/11/08"), true, QStringLiteral("2021/11/08"), QStringLiteral("20211108")},
        {3, QStringLiteral("20211109"), true, QStringLiteral("2021/11/09"), QStringLiteral("20211109")},
        {3, QStringLiteral("2021/02/30"), false, QStringLiteral("2021/11/09"), QStringLiteral("20211109")},
        {3, QStringLiteral("1999/12/31"), false, QStringLiteral("2021/11/09"), QStringLiteral("20211109")},
        {4, QStringLiteral("typed"), false, QString(), QString()},
        {5, QStringLiteral("ab1"), true, QStringLiteral("AB1"), QStringLiteral("AB1")},
        {6, QStringLiteral("B"), true, QStringLiteral("B"), QStringLiteral("B")},
        {6, QStringLiteral("C"), false, QStringLiteral("B"), QStringLiteral("B")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        EXPECT_EQ(g.typeIn(1, c.col, c.typed), c.accepted);
        EXPECT_EQ(g.text(1, c.col), c.text);
        EXPECT_EQ(g.value(1, c.col), c.value);
    }
    // The user's change is reported; a program's write is not.
    QSignalSpy changed(&g, &SpreadGrid::changed);
    g.setText(1, 2, QStringLiteral("set"));
    EXPECT_EQ(changed.count(), 0);
    g.typeIn(1, 2, QStringLiteral("typed"));
    ASSERT_EQ(changed.count(), 1);
    // The signal gives the column first and then the row.
    EXPECT_EQ(changed.at(0).at(0).toInt(), 2);
    EXPECT_EQ(changed.at(0).at(1).toInt(), 1);
}

TEST(Grid, WholeNumberCellsTakeOnlyWholeNumbersAndSayWhichWhenTyping)
{
    SpreadGrid g;
    g.setMaxRows(2);
    // Neither column gets limits here. A number column set up this way takes whole numbers from 0
    // to 999,999,999.
    gsSpreadSetup(g, {{"단가", 10, "R", KindFloat}, {"비율", 6, "R", KindFloat}}, {.keepOperationMode = true});
    // Sets the second column again with one decimal and a range of 0 to 100, so it falls outside
    // the whole-number rule.
    gsSpreadColSet(g, 2, QStringLiteral("비율"), KindFloat, 6, 0, QStringLiteral("R"), 0, 1, false, 100, 0, 1);
    g.typeIn(1, 1, QStringLiteral("15,000"));
    // Each entry breaks the rule in its own way: a decimal point, a sign, a value below zero,
    // letters, a misplaced separator, and two numbers over the limit, the first by just one. The
    // cell must keep 15000 each time.
    for (const char* typed : {"1.5", "+5", "-3", "abc", "1,0000", "1000000000", "99999999999"}) {
        SCOPED_TRACE(typed);
        EXPECT_FALSE(g.typeIn(1, 1, QString::fromUtf8(typed)));
        EXPECT_EQ(g.value(1, 1), QStringLiteral("15000"));
    }
    // Blanks around the number and correct separators are accepted, and the limit itself is still
    // allowed.
    EXPECT_TRUE(g.typeIn(1, 1, QStringLiteral(" 999,999,999 ")));
    EXPECT_EQ(g.value(1, 1), QStringLiteral("999999999"));
    EXPECT_TRUE(g.typeIn(1, 2, QStringLiteral("12.5")));  // a cell with decimals keeps them

    // A paste keeps what every refused cell held and names the first of them.
    RecordingSink sink;
    setMessageSink(&sink);
    g.setActiveCell(1, 1);
    // The count covers the cells that took their text. Row 1 refuses "1.5" and row 2 takes "7", so
    // it is 1.
    EXPECT_EQ(g.pasteText(QStringLiteral("1.5\r\n7\r\n")), 1);
    // The sink is a local object, so it is taken out before the checks. An ASSERT that fails
    // returns at once and would otherwise leave a pointer to it behind.
    setMessageSink(nullptr);
    EXPECT_EQ(g.value(1, 1), QStringLiteral("999999999"));
    EXPECT_EQ(g.value(2, 1), QStringLiteral("7"));
    ASSERT_EQ(sink.shown.size(), 1);
    // The message names the cell by its row number and its column header, and quotes the refused
    // text.
    EXPECT_EQ(sink.shown.at(0).text,
              QStringLiteral("1행 단가 칸에는 0부터 999,999,999까지의 정수만 입력할 수 있습니다. \"1.5\"은(는) 넣지 않았습니다."));
}

TEST(Grid, SetTextColorAndSetValueColourByTextAndSign)
{
    SpreadGrid g;
    setUpList(g, 1, 1);
    struct Case {
        QString text;
        QString compare;
        QString zero;
        long fore;
        QString shown;
    };
    // Without a mode the text is compared with the given one, blanks trimmed, and a match turns it
    // red. In mode "N" a number goes by its sign instead, so "1,200" stays black although it
    // matches. A text that is no number is still compared, so an empty text matches an empty one.
    // Mode "N" also blanks "0", but not "00".
    const Case cases[] = {
        {QStringLiteral("보류"), QStringLiteral(" 보류 "), QString(), kRed, QStringLiteral("보류")},
        {QStringLiteral("보류"), QString(), QStringLiteral("N"), kBlack, QStringLiteral("보류")},
        {QString(), QString(), QStringLiteral("N"), kRed, QString()},
        {QStringLiteral("-1,200"), QStringLiteral("x"), QStringLiteral("N"), kRed, QStringLiteral("-1,200")},
        {QStringLiteral("1,200"), QStringLiteral("1,200"), QStringLiteral("N"), kBlack, QStringLiteral("1,200")},
        {QStringLiteral("0"), QString(), QStringLiteral("N"), kBlack, QString()},
        {QStringLiteral("00"), QString(), QStringLiteral("N"), kBlack, QStringLiteral("00")},
        {QStringLiteral("0"), QString(), QString(), kBlack, QStringLiteral("0")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        // A copy, because the call writes the shown text back into its argument.
        QString text = c.text;
        gsSpreadSetTextColor(g, 1, 1, text, kRed, c.compare, c.zero);
        EXPECT_EQ(g.foreColor(1, 1), c.fore);
        EXPECT_EQ(g.text(1, 1), c.shown);
        EXPECT_EQ(text, c.shown);   // the caller's text too
        // The call leaves the current cell on the one it wrote.
        EXPECT_EQ(g.row(), 1);
        EXPECT_EQ(g.col(), 1);
    }
    // A row outside the grid is passed over.
    gsSpreadSetTextColor(g, 9, 1, QStringLiteral("x"), kRed, {}, QStringLiteral("N"));

    // A text that is no number becomes "0" in the cell and in the caller's variable, and the call
    // still succeeds.
    QString v = QStringLiteral("abc");
    EXPECT_TRUE(gsSpreadSetValue(g, 1, 1, v, kRed, {}));
    EXPECT_EQ(v, QStringLiteral("0"));
    EXPECT_EQ(g.value(1, 1), QStringLiteral("0"));
    EXPECT_EQ(g.foreColor(1, 1), kBlack);
    // The sign is judged after rounding to a whole number: -0.4 becomes 0 and stays black, while
    // -0.6 becomes -1 and turns red. The cell keeps the text with its decimals.
    EXPECT_TRUE(gsSpreadSetValue(g, 1, 1, QStringLiteral("-0.4"), kRed, {}));
    EXPECT_EQ(g.foreColor(1, 1), kBlack);
    EXPECT_TRUE(gsSpreadSetValue(g, 1, 1, QStringLiteral("-0.6"), kRed, {}));
    EXPECT_EQ(g.foreColor(1, 1), kRed);
    // Three thousand million is more than a signed 32-bit integer holds. The call refuses it,
    // leaves the earlier "-0.6" in place and records the error.
    EXPECT_FALSE(gsSpreadSetValue(g, 1, 1, QStringLiteral("3000000000"), kRed, {}));
    EXPECT_EQ(g.value(1, 1), QStringLiteral("-0.6"));
    EXPECT_EQ(g.lastError().number, QStringLiteral("6"));
}

// A figure is held as a number: it shows as its column shows numbers, comes back as it went in,
// and goes with its cell when rows move; writing a text over it leaves no number behind.
TEST(Grid, TypedFiguresShowByTheirColumnAndGiveBackTheirNumber)
{
    SpreadGrid g;
    setUpList(g, 4, 3, true);
    gsSpreadColSet(g, 2, QStringLiteral("F"), KindFloat, 8, 0, QStringLiteral("R"), 0, 1, false, 1e9, -1e9, 0);
    gsSpreadColSet(g, 3, QStringLiteral("D"), KindFloat, 8, 0, QStringLiteral("R"), 0, 1, false, 1e9, -1e9, 2);
    struct Case {
        int col;
        qint64 number;
        const char* shown;
        const char* value;
    };
    // The same number reads differently by column. In a plain column the value keeps its
    // separators, as in "1,234,567", while in a number column it is bare digits, as in "-1234",
    // whatever decimals are shown.
    const Case cases[] = {
        {1, 1234567, "1,234,567", "1,234,567"}, {1, -1000, "-1,000", "-1,000"}, {1, 0, "0", "0"},
        {2, -1234, "-1,234", "-1234"},          {2, 0, "0", "0"},              {3, 1234, "1,234.00", "1234"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        g.setNumber(1, c.col, c.number);
        EXPECT_EQ(g.text(1, c.col), QString::fromLatin1(c.shown));
        EXPECT_EQ(g.value(1, c.col), QString::fromLatin1(c.value));
        EXPECT_EQ(g.number(1, c.col), c.number);
    }
    // A size table's quantity shows its digits alone, as it was always shown.
    g.setNumber(1, 1, 1234, spread::FigureShown::Digits);
    EXPECT_EQ(g.text(1, 1), QStringLiteral("1234"));
    EXPECT_EQ(g.number(1, 1), 1234);

    // A text is no figure, unless its column is a number column, which reads what was typed.
    g.setNumber(2, 1, 20);
    g.setText(2, 1, QStringLiteral("1,200"));
    EXPECT_EQ(g.number(2, 1), 0);
    EXPECT_TRUE(g.typeIn(2, 2, QStringLiteral("3,000")));
    EXPECT_EQ(g.number(2, 2), 3000);
    EXPECT_EQ(g.number(2, 3), 0);

    g.setNumber(3, 1, 300);
    g.setNumber(4, 1, 4000);
    // Removes one row from row 3 on. The 4000 moves up with its row, and the row that takes its
    // place at the bottom has no number.
    g.deleteRows(3, 1);
    EXPECT_EQ(g.number(3, 1), 4000);
    EXPECT_EQ(g.number(4, 1), 0);

    // Written as gsSpreadSetTextColor writes a figure's text: red below zero, 0 blank in mode "N".
    const struct {
        qint64 number;
        const char* zero;
        long fore;
        const char* shown;
    } colours[] = {{-5, "N", kRed, "-5"}, {0, "N", kBlack, ""}, {0, "", kBlack, "0"}, {1200, "N", kBlack, "1,200"}};
    for (const auto& c : colours) {
        SCOPED_TRACE(c.shown);
        // The cell starts red, so a black result shows that the call sets the colour rather than
        // leaving it alone.
        g.setForeColor(4, 1, kRed);
        gsSpreadSetNumber(g, 4, 1, c.number, kRed, QString::fromLatin1(c.zero));
        EXPECT_EQ(g.foreColor(4, 1), c.fore);
        EXPECT_EQ(g.text(4, 1), QString::fromLatin1(c.shown));
        // Blanking a 0 changes what is shown and not what is held.
        EXPECT_EQ(g.number(4, 1), c.number);
        EXPECT_EQ(g.model()->isEmptyCell(4, 1), *c.shown == '\0');  // a blank 0 counts as no data
        EXPECT_EQ(g.row(), 4);
    }
}

TEST(Grid, GetValueZeroesNonNumbersAndFindRowTakesTheFirstMatch)
{
    SpreadGrid g;
    setUpList(g, 30, 3);
    // Thirty rows exist but none has data. The search covers just the rows with data, so even an
    // empty text is not found.
    EXPECT_EQ(gfSpreadFindRow(g, 1, QString()), 0);   // no data rows
    g.setText(2, 1, QStringLiteral("A"));
    g.setText(4, 1, QStringLiteral("B "));
    g.setText(5, 1, QStringLiteral("B"));
    g.setText(6, 1, QStringLiteral("B"));
    g.setText(6, 2, QStringLiteral("30,000"));
    // The count is the number of the last row with data, so the empty rows 1 and 3 are included.
    EXPECT_EQ(g.DataRowCnt(), 6);
    EXPECT_EQ(g.DataColCnt(), 2);
    // Row 4 holds "B " with a trailing blank and does not match. Of the two exact matches the
    // first wins, and it becomes the active cell.
    EXPECT_EQ(gfSpreadFindRow(g, 1, QStringLiteral("B")), 5);
    EXPECT_EQ(g.activeRow(), 5);
    EXPECT_EQ(g.activeCol(), 1);
    EXPECT_EQ(gfSpreadFindRow(g, 1, QStringLiteral("C")), 0);
    // A search that finds nothing leaves the active cell where it was.
    EXPECT_EQ(g.activeRow(), 5);

    EXPECT_EQ(gfSpreadGetValue(g, 6, 2), QStringLiteral("30,000"));
    // Reading can write: a text that is no number is replaced by "0" in the cell itself, so the
    // "A" is lost.
    EXPECT_EQ(gfSpreadGetValue(g, 2, 1), QStringLiteral("0"));
    EXPECT_EQ(g.text(2, 1), QStringLiteral("0"));
    // The same holds for an empty cell. The "0" written into row 10 raises the data row count from
    // 6 to 10.
    EXPECT_EQ(gfSpreadGetValue(g, 10, 3), QStringLiteral("0"));
    EXPECT_EQ(g.text(10, 3), QStringLiteral("0"));
    EXPECT_EQ(g.DataRowCnt(), 10);
    EXPECT_EQ(gfSpreadGetText(g, 0, 2), QStringLiteral("H2"));   // row 0 reads the header
    g.setText(7, 3, QStringLiteral("  x  "));
    EXPECT_EQ(gfSpreadGetText(g, 7, 3), QStringLiteral("  x  "));
    // The last argument asks for the blanks around the text to be trimmed.
    EXPECT_EQ(gfSpreadGetCell(g, 7, 3, true), QStringLiteral("x"));

    // Tick cells: "1" ticked, "0" not.
    gsSpreadColSet(g, 3, QStringLiteral("□"), KindCheck, 3, 0, QStringLiteral("M"));
    EXPECT_TRUE(gsSpreadSetValue(g, 1, 3, QStringLiteral("1"), kRed, {}));
    EXPECT_EQ(gfSpreadGetValue(g, 1, 3), QStringLiteral("1"));
    // A tick cell that was never set has no content but reads as "0".
    EXPECT_EQ(gfSpreadGetValue(g, 3, 3), QStringLiteral("0"));
    // Grid row 1 must be converted to a model row first, as the model counts the header row.
    EXPECT_EQ(g.model()->index(g.model()->tableRow(1), 3).data(Qt::CheckStateRole).toInt(), Qt::Checked);
}

TEST(Grid, ColoursOfRowsColumnsAndFrozenParts)
{
    SpreadGrid g;
    setUpList(g, 3, 4);
    // Gives one cell a red text of its own, which the row colour further down has to override.
    gsSpreadSetTextColor(g, 2, 1, QStringLiteral("-5"), kRed, {}, QStringLiteral("N"));
    gsSpreadColsFrozen(g, 3);
    EXPECT_EQ(g.colsFrozen(), 3);
    g.setMaxRows(5);   // rows added later take the column's colour too
    for (int r = 1; r <= 5; ++r)
        for (int c = 1; c <= 4; ++c) EXPECT_EQ(g.backColor(r, c), c <= 3 ? kFrozenBack : kWhite) << r << "," << c;
    // Freezing colours the data cells; the header above them keeps its shadow colour.
    EXPECT_EQ(g.backColor(0, 1), kShadow);

    // Row 2, columns 2 to 3. Column 1 lies outside the range and keeps the frozen colour, and the
    // current column ends on the last one painted.
    gsSpreadRowRangeBackColor(g, 2, 2, 3, 0xC0FFC0);
    EXPECT_EQ(g.backColor(2, 1), kFrozenBack);
    EXPECT_EQ(g.backColor(2, 2), 0xC0FFC0);
    EXPECT_EQ(g.col(), 3);

    gsSpreadRowForeColor(g, 2, 192, 0);   // the whole row, over the cells' own colours
    EXPECT_EQ(g.foreColor(2, 1), 192);
    EXPECT_EQ(g.foreColor(2, 4), 192);
    EXPECT_EQ(g.foreColor(1, 1), kBlack);
    // A later row colour wins over the colour the frozen column gave the cell.
    gsSpreadRowBackColor(g, 4, kWhite);
    EXPECT_EQ(g.backColor(4, 1), kWhite);

    gsSpreadRowsFrozen(g, 2);
    EXPECT_EQ(g.rowsFrozen(), 2);
    // Column 4 is not frozen, so its colour in row 1 comes from the frozen row.
    EXPECT_EQ(g.backColor(1, 4), kFrozenBack);
    gsSpreadRowsFrozen(g, 0);
    EXPECT_EQ(g.rowsFrozen(), 0);

    gsSpreadColFont(g, 4, 255, 14, true);
    EXPECT_EQ(g.foreColor(5, 4), 255);
    EXPECT_TRUE(g.model()->index(g.model()->tableRow(5), 4).data(Qt::FontRole).value<QFont>().bold());
    const QColor red = g.model()->index(g.model()->tableRow(5), 4).data(Qt::ForegroundRole).value<QBrush>().color();
    EXPECT_EQ(red, QColor(255, 0, 0));
    // 15780518 is F0CAA6 in hexadecimal. Read from the lowest byte up, that is red 166, green 202
    // and blue 240.
    EXPECT_EQ(toQColor(15780518), QColor(166, 202, 240));
    EXPECT_EQ(fromQColor(QColor(247, 247, 247)), kFrozenBack);
}

TEST(Grid, FrozenPartsStayWhileTheRestScrolls)
{
    SpreadGrid g;
    gsSpreadInit(g, QStringLiteral("굴림체"), 10, 18, 18, 0, 12632256, 3, true, false, 2);
    for (int c = 1; c <= 30; ++c) gsSpreadColSet(g, c, QStringLiteral("H%1").arg(c), KindStatic, 10, 0, QStringLiteral("L"));
    g.setMaxRows(200);
    for (int r = 1; r <= 200; ++r) g.setText(r, 1, QString::number(r));
    gsSpreadColsFrozen(g, 2);
    gsSpreadRowsFrozen(g, 1);
    g.resize(500, 300);
    g.show();
    // Sizes and scroll ranges are set when the window is laid out, so the checks wait until it is
    // on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));

    QTableView* corner = part(g, "frozenCorner");
    QTableView* top = part(g, "frozenRows");
    QTableView* left = part(g, "frozenCols");
    QTableView* cells = part(g, "cells");
    ASSERT_TRUE(corner && top && left && cells);
    // The left part holds the row-header column and the two frozen columns, the top part the
    // two header rows and the frozen data row.
    const int leftWidth = cells->columnViewportPosition(3) + cells->horizontalScrollBar()->value();
    EXPECT_EQ(corner->width(), left->width());
    // Column 0 is the row-header column, so two frozen columns make three view columns.
    EXPECT_EQ(left->width(), left->columnWidth(0) + left->columnWidth(1) + left->columnWidth(2));
    EXPECT_EQ(top->height(), top->rowHeight(0) + top->rowHeight(1) + top->rowHeight(2));
    // A frozen column is hidden in the scrolling view, because the left part shows it; shown in
    // both, it would appear twice.
    EXPECT_TRUE(cells->isColumnHidden(2));
    EXPECT_FALSE(cells->isColumnHidden(3));
    // View rows 0 and 1 are the header rows, so row 2 is the frozen grid row 1 and row 3 the first
    // row that scrolls.
    EXPECT_TRUE(cells->isRowHidden(2));
    EXPECT_FALSE(cells->isRowHidden(3));
    EXPECT_GE(leftWidth, 0);

    // Scrolling moves the scrolling part and the strips that follow it, not the frozen corner.
    cells->horizontalScrollBar()->setValue(200);
    cells->verticalScrollBar()->setValue(300);
    EXPECT_EQ(top->horizontalScrollBar()->value(), 200);
    EXPECT_EQ(left->verticalScrollBar()->value(), 300);
    EXPECT_EQ(corner->horizontalScrollBar()->value(), 0);
    EXPECT_EQ(corner->verticalScrollBar()->value(), 0);
    EXPECT_EQ(top->verticalScrollBar()->value(), 0);

    // Making a far cell active scrolls it into view.
    g.setActiveCell(30, 150);
    const QRect r = cells->visualRect(g.model()->index(g.model()->tableRow(150), 30));
    EXPECT_TRUE(cells->viewport()->rect().contains(r)) << r.x() << "," << r.y();

    // Unfreezing must show the columns again in the scrolling view, and the left part shrinks to
    // the row-header column.
    gsSpreadColsFrozen(g, 0);
    EXPECT_FALSE(cells->isColumnHidden(1));
    EXPECT_EQ(left->width(), left->columnWidth(0));
}

TEST(Grid, MergesJoinEqualNeighbours)
{
    SpreadGrid g;
    gsSpreadInit(g, QStringLiteral("굴림체"), 10, 18, 18, 0, 12632256, 3, true, false, 2);
    // The two header rows repeat "학교" and "합계" downwards and "사이즈" sideways, which gives both
    // directions of merging something to join.
    const QStringList h0 = {QStringLiteral("학교"), QStringLiteral("사이즈"), QStringLiteral("사이즈"), QStringLiteral("합계")};
    const QStringList h1 = {QStringLiteral("학교"), QStringLiteral("90"), QStringLiteral("95"), QStringLiteral("합계")};
    for (int c = 1; c <= 4; ++c) {
        gsSpreadColSet(g, c, h0.at(c - 1), KindStatic, 8, 0, QStringLiteral("M"), 0);
        gsSpreadColSet(g, c, h1.at(c - 1), KindStatic, 8, 0, QStringLiteral("M"), 1);
    }
    // Merges sideways within header row 0, then downwards in columns 1 and 4. Header row 1 gets no
    // sideways merge, so "90" and "95" stay single.
    gsSpreadHeaderRowMerge(g, 0);
    gsSpreadHeaderColMerge(g, 1, 1);
    gsSpreadHeaderColMerge(g, 4, 4);
    // Data: column 1 school, column 2 item; the item merges only inside a school's run.
    const char* rows[][2] = {{"A", "x"}, {"A", "x"}, {"B", "x"}, {"B", "y"}, {"", ""}, {"", ""}};
    g.setMaxRows(6);
    for (int r = 1; r <= 6; ++r) {
        g.setText(r, 1, QString::fromUtf8(rows[r - 1][0]));
        g.setText(r, 2, QString::fromUtf8(rows[r - 1][1]));
    }
    // Columns 1 to 2, merged downwards. A column's run may not reach past a run of the column to
    // its left.
    gsSpreadColMerge(g, 1, 2);

    // Header row 0 is row 0 (or -1000), header row 1 is -999.
    EXPECT_EQ(g.mergedCells(kHeaderBase, 2), QRect(2, 0, 2, 1));       // "사이즈" across two columns
    EXPECT_EQ(g.mergedCells(kHeaderBase + 1, 1), QRect(1, 0, 1, 2));   // "학교" over both header rows
    EXPECT_EQ(g.mergedCells(kHeaderBase + 1, 2), QRect(2, kHeaderBase + 1, 1, 1));
    EXPECT_EQ(g.mergedCells(0, 4), QRect(4, 0, 1, 2));
    EXPECT_EQ(g.mergedCells(2, 1), QRect(1, 1, 1, 2));
    // The first two "x" cells join because both belong to school "A".
    EXPECT_EQ(g.mergedCells(2, 2), QRect(2, 1, 1, 2));
    EXPECT_EQ(g.mergedCells(3, 2), QRect(2, 3, 1, 1));   // "x" again, but a new school begins
    EXPECT_EQ(g.mergedCells(5, 1), QRect(1, 5, 1, 1));   // empty cells stay apart

    // Always-merge of data rows (the terminal's summary grids).
    SpreadGrid s;
    setUpList(s, 1, 3);
    s.setText(1, 1, QStringLiteral("합계"));
    s.setText(1, 2, QStringLiteral("합계"));
    s.setText(1, 3, QStringLiteral("1,000"));
    // Joins equal neighbours sideways within the data row: the two "합계" cells become one, and
    // "1,000" stays alone.
    gsSpreadRowsMerge(s);
    EXPECT_EQ(s.mergedCells(1, 2), QRect(1, 1, 2, 1));

    // The views get the blocks once the events run.
    g.resize(400, 300);
    g.show();
    // Merges are handed to the views later, from the event loop, so the events must run before the
    // spans are read.
    QApplication::processEvents();
    QTableView* cells = part(g, "cells");
    EXPECT_EQ(cells->rowSpan(g.model()->tableRow(1), 1), 2);
    QTableView* top = part(g, "frozenRows");
    EXPECT_EQ(top->columnSpan(0, 2), 2);
}

TEST(Grid, DeleteRowSortBlockAndCounts)
{
    SpreadGrid g;
    setUpList(g, 8, 3);
    // Column 3 becomes a number column before it is filled, which the second sort relies on.
    gsSpreadColSet(g, 3, QStringLiteral("수량"), KindFloat, 8, 0, QStringLiteral("R"));
    const char* codes[] = {"B02", "A10", "", "A02", "C01"};
    const char* qty[] = {"9", "100", "", "20", "3"};
    for (int r = 1; r <= 5; ++r) {
        g.setText(r, 1, QStringLiteral("t%1").arg(r));   // a tick column outside the block
        g.setText(r, 2, QString::fromUtf8(codes[r - 1]));
        g.setText(r, 3, QString::fromUtf8(qty[r - 1]));
    }
    // Marks the cell with "B02" so that the test can follow it through the sort.
    g.setBackColor(1, 2, 0x00FFFF);
    // Sorts columns 2 to 3 of all rows by column 2. The range includes the empty rows 6 to 8 and
    // the empty code in row 3, and these must go to the end, not to the front.
    g.sortBlock(2, 1, 3, g.MaxRows(), 2);
    QStringList got;
    // Column 1 still reads t1 to t5 in order, because it lies outside the sorted block, while the
    // code and its quantity move together.
    for (int r = 1; r <= 5; ++r) got << g.text(r, 1) + QLatin1Char(':') + g.text(r, 2) + QLatin1Char(':') + g.text(r, 3);
    EXPECT_EQ(got, QStringList({QStringLiteral("t1:A02:20"), QStringLiteral("t2:A10:100"), QStringLiteral("t3:B02:9"),
                                QStringLiteral("t4:C01:3"), QStringLiteral("t5::")}));
    EXPECT_EQ(g.backColor(3, 2), 0x00FFFF);   // a cell's own colour moves with it
    // Descending by quantity gives 100, 20, 9, 3. Compared as texts, "9" would come first.
    g.sortBlock(2, 1, 3, 5, 3, false);        // numbers compare as numbers, empties stay last
    EXPECT_EQ(g.text(1, 3), QStringLiteral("100"));
    EXPECT_EQ(g.text(4, 3), QStringLiteral("3"));
    EXPECT_EQ(g.text(5, 3), QString());

    EXPECT_EQ(g.MaxRows(), 8);
    EXPECT_EQ(g.DataRowCnt(), 5);
    gsSpreadDeleteRow(g, 2);
    EXPECT_EQ(g.MaxRows(), 7);
    // The rows below the deleted one move up, so the second row now holds the former third.
    EXPECT_EQ(g.text(2, 1), QStringLiteral("t3"));
    EXPECT_EQ(g.DataRowCnt(), 4);
    // A row number past the end is ignored.
    gsSpreadDeleteRow(g, 99);
    EXPECT_EQ(g.MaxRows(), 7);
    // Adding rows again after the cut must not bring the old texts back.
    g.setMaxRows(0);
    g.setMaxRows(3);
    EXPECT_EQ(g.DataRowCnt(), 0);   // cutting to 0 rows empties every cell
    EXPECT_EQ(g.text(1, 2), QString());
}

TEST(Grid, PasteFillsFromTheActiveCell)
{
    SpreadGrid g;
    setUpList(g, 3, 4);
    gsSpreadColSet(g, 1, QStringLiteral("코드"), KindEdit, 5, 100, QStringLiteral("M"));
    // The 4 limits the column to four bytes, which is two Korean characters.
    gsSpreadColSet(g, 2, QStringLiteral("학교명"), KindEdit, 20, 4, QStringLiteral("L"));
    gsSpreadColSet(g, 3, QStringLiteral("구분"), KindEdit, 5, 100, QStringLiteral("L"));
    // column 4 stays static: the remarks the program writes
    QSignalSpy changed(&g, &SpreadGrid::changed);
    g.setActiveCell(1, 2);
    // Pasting starts at column 1, row 2 of a grid with three rows, so two of the four lines fit,
    // with three cells each. Quotes follow the usual spreadsheet form: a quoted cell may contain a
    // tab, and a doubled quote stands for one.
    const int n = g.pasteText(QStringLiteral("7\t가나다라\t1\tremark\textra\r\n\"8\"\t\"a\tb\"\"\"\t2\r\n9\tc\t3\r\n10\td\t4\r\n"));
    EXPECT_EQ(n, 6);   // two rows fit; the static column and the column past the last are passed over
    EXPECT_EQ(g.text(2, 1), QStringLiteral("7"));
    EXPECT_EQ(g.text(2, 2), QStringLiteral("가나"));   // cut to the column's 4 bytes
    EXPECT_EQ(g.text(2, 4), QString());
    EXPECT_EQ(g.text(3, 1), QStringLiteral("8"));
    EXPECT_EQ(g.text(3, 2), QStringLiteral("a\tb\""));
    EXPECT_EQ(g.text(1, 1), QString());
    // A paste counts as the user's change and is reported once for each cell filled.
    EXPECT_EQ(changed.count(), 6);

    QApplication::clipboard()->setText(QStringLiteral("x\ty"));
    g.setActiveCell(2, 1);
    // Takes the text from the system clipboard and fills it in the same way, here into columns 2
    // and 3 of row 1.
    EXPECT_EQ(g.clipboardPaste(), 2);
    EXPECT_EQ(g.text(1, 2), QStringLiteral("x"));
    EXPECT_EQ(g.text(1, 3), QStringLiteral("y"));
}

TEST(Grid, ClicksAndDoubleClicksReportGridRowsAndColumns)
{
    SpreadGrid g;
    setUpList(g, 5, 3, true);
    gsSpreadColSet(g, 1, QStringLiteral("□"), KindCheck, 3, 0, QStringLiteral("M"));
    g.setText(1, 2, QStringLiteral("a"));
    // Freezing column 1 moves it out of the "cells" view: its header is now in the corner and its
    // data rows in the left part, so the clicks below go to those views.
    gsSpreadColsFrozen(g, 1);
    g.resize(400, 300);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    QSignalSpy clicked(&g, &SpreadGrid::clicked);
    QSignalSpy dbl(&g, &SpreadGrid::doubleClicked);
    QSignalSpy changed(&g, &SpreadGrid::changed);
    QTableView* cells = part(g, "cells");
    QTableView* top = part(g, "frozenRows");
    QTableView* left = part(g, "frozenCols");
    QTableView* corner = part(g, "frozenCorner");

    QTest::mouseClick(cells->viewport(), Qt::LeftButton, {}, cellCentre(cells, g.model()->tableRow(3), 2));
    ASSERT_EQ(clicked.count(), 1);
    // The signal gives the column and then the grid row, whichever view was clicked.
    EXPECT_EQ(clicked.at(0), QVariantList({2, 3}));
    EXPECT_EQ(g.activeRow(), 3);
    EXPECT_EQ(g.activeCol(), 2);

    QTest::mouseClick(top->viewport(), Qt::LeftButton, {}, cellCentre(top, 0, 3));
    ASSERT_EQ(clicked.count(), 2);
    // A header click is reported as row 0, and column 3 keeps its grid number in the top strip.
    EXPECT_EQ(clicked.at(1), QVariantList({3, 0}));
    EXPECT_EQ(g.activeRow(), 3);   // a header click leaves the active cell

    QTest::mouseDClick(corner->viewport(), Qt::LeftButton, {}, cellCentre(corner, 0, 1));
    ASSERT_EQ(dbl.count(), 1);
    EXPECT_EQ(dbl.at(0), QVariantList({1, 0}));

    // A tick cell toggles on a click when the grid keeps its editable mode.
    QTest::mouseClick(left->viewport(), Qt::LeftButton, {}, cellCentre(left, g.model()->tableRow(2), 1));
    // The tick comes from the click itself, and the same click reports one change.
    EXPECT_EQ(g.value(2, 1), QStringLiteral("1"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0), QVariantList({1, 2}));
    QTest::mouseDClick(cells->viewport(), Qt::LeftButton, {}, cellCentre(cells, g.model()->tableRow(4), 3));
    ASSERT_EQ(dbl.count(), 2);
    EXPECT_EQ(dbl.at(1), QVariantList({3, 4}));

    // In row mode a click selects the whole row and does not tick.
    g.setOperationMode(OpRow);
    QTest::mouseClick(left->viewport(), Qt::LeftButton, {}, cellCentre(left, g.model()->tableRow(5), 1));
    // The value stays empty rather than "0", which shows that the click did not touch the cell.
    EXPECT_EQ(g.value(5, 1), QString());
    EXPECT_TRUE(g.isRowSelected(5));
    // Selecting a row from the program replaces the earlier selection.
    gsSpreadSelectRow(g, 2);
    EXPECT_TRUE(g.isRowSelected(2));
    EXPECT_FALSE(g.isRowSelected(5));
}

TEST(Grid, LeaveCellCanKeepTheActiveCellAndEnterMovesOn)
{
    SpreadGrid g;
    setUpList(g, 3, 3, true);
    for (int c = 1; c <= 3; ++c) gsSpreadColSet(g, c, {}, KindEdit, 6, 10, QStringLiteral("L"));
    g.resize(400, 300);
    g.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
    // Done before the handler is connected, so this first move is not in the list.
    g.setActiveCell(1, 1);
    QList<QList<int>> left;
    bool refuse = false;
    // The handler gets the cell being left and the one to be entered, column first in both, and
    // can refuse the move through the pointer.
    QObject::connect(&g, &SpreadGrid::leaveCell, &g, [&](int c, int r, int nc, int nr, bool* cancel) {
        left.append({c, r, nc, nr});
        *cancel = refuse;
    });
    QSignalSpy keys(&g, &SpreadGrid::keyPress);
    QTableView* cells = part(g, "cells");
    cells->setFocus();
    QTest::keyClick(cells, Qt::Key_Return);
    EXPECT_EQ(g.activeCol(), 2);
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.at(0), QList<int>({1, 1, 2, 1}));
    ASSERT_EQ(keys.count(), 1);
    // The key is reported as its character code; 13 is carriage return.
    EXPECT_EQ(keys.at(0).at(0).toInt(), 13);
    g.setActiveCell(3, 1);
    // From column 3 of row 1 the move wraps to column 1 of row 2.
    QTest::keyClick(cells, Qt::Key_Tab);   // the last column goes on to the next row
    EXPECT_EQ(g.activeRow(), 2);
    EXPECT_EQ(g.activeCol(), 1);

    refuse = true;
    // The handler's refusal also holds for a move made by the program, so the active cell stays
    // where Tab left it.
    g.setActiveCell(3, 3);
    EXPECT_EQ(g.activeRow(), 2);
    EXPECT_EQ(g.activeCol(), 1);
}

TEST(Grid, FillingWithRedrawOffTellsTheViewsOnce)
{
    SpreadGrid g;
    setUpList(g, 0, 5);
    g.resize(300, 200);
    g.show();
    // The spies listen to the model, since each signal it sends costs the attached views an
    // update.
    QSignalSpy inserted(g.model(), &QAbstractItemModel::rowsInserted);
    QSignalSpy data(g.model(), &QAbstractItemModel::dataChanged);
    g.setReDraw(false);
    for (int r = 1; r <= 500; ++r) {
        g.setMaxRows(r);
        for (int c = 1; c <= 5; ++c) gsSpreadSetTextColor(g, r, c, QString::number(r - c), kRed, {}, QStringLiteral("N"));
    }
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(data.count(), 0);
    g.setReDraw(true);
    // All 500 rows arrive as a single insertion, and the texts and colours cause at most one
    // further signal.
    EXPECT_EQ(inserted.count(), 1);
    EXPECT_LE(data.count(), 1);
    // One header row and 500 data rows.
    EXPECT_EQ(g.model()->rowCount(), 501);
    EXPECT_EQ(g.DataRowCnt(), 500);
    EXPECT_EQ(g.foreColor(1, 2), kRed);   // 1 - 2 is negative
}

TEST(Grid, NumbersAndDatesReadAsTheScreensWriteThem)
{
    struct Case {
        QString text;
        bool numeric;
        double value;
    };
    // Blanks around a number and separators inside it are allowed, but a number may not start with
    // a separator: ",5" is refused while ".5" is 0.5. The exponent form "1e3" counts as a number.
    const Case cases[] = {
        {QStringLiteral("1,200"), true, 1200},   {QStringLiteral(" -3.5 "), true, -3.5},
        {QStringLiteral("30,000"), true, 30000}, {QStringLiteral(""), false, 0},
        {QStringLiteral("-"), false, 0},         {QStringLiteral("12a"), false, 0},
        {QStringLiteral(",5"), false, 0},        {QStringLiteral(".5"), true, 0.5},
        {QStringLiteral("1e3"), true, 1000},     {QStringLiteral("1.2.3"), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        bool ok = false;
        EXPECT_EQ(isNumeric(c.text), c.numeric);
        EXPECT_DOUBLE_EQ(numericValue(c.text, &ok), c.value);
        EXPECT_EQ(ok, c.numeric);
    }
    // The separators are dropped to give eight digits, and a month that does not exist gives an
    // empty key.
    EXPECT_EQ(dateKey(QStringLiteral("2021-11-08")), QStringLiteral("20211108"));
    EXPECT_EQ(dateKey(QStringLiteral("2021/13/08")), QString());
    // Blanks are removed at both ends but a tab is not, so the tab stops the trimming and the
    // blank before it stays.
    EXPECT_EQ(trimBlanks(QStringLiteral("  a b \t ")), QStringLiteral("a b \t"));
}

TEST(Grid, TypingInACellKeepsItsLimitAndEnterCommitsAndMovesOn)
{
    SpreadGrid g;
    setUpList(g, 3, 2);   // row mode: typed cells stay editable
    // The 5 is the byte limit and the final 2 asks for upper case; both must work while the user
    // types, not just on commit.
    gsSpreadColSet(g, 1, QStringLiteral("코드"), KindEdit, 8, 5, QStringLiteral("L"), 0, 2);
    g.resize(400, 300);
    g.show();
    // The editor is found below through the keyboard focus, which needs an active window.
    QApplication::setActiveWindow(&g);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&g));
    QSignalSpy changed(&g, &SpreadGrid::changed);
    QTableView* cells = part(g, "cells");
    g.setActiveCell(1, 2);
    cells->setFocus();
    // The first key opens the editor and must also be its first character.
    QTest::keyClick(cells, Qt::Key_A, Qt::NoModifier);
    auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_NE(editor, nullptr);
    // With the first key that makes seven letters, of which the limit of five keeps "ABCDE".
    QTest::keyClicks(editor, QStringLiteral("bcdefg"));
    EXPECT_EQ(editor->text(), QStringLiteral("ABCDE"));   // upper case, five bytes
    QTest::keyClick(editor, Qt::Key_Return);
    // Runs what the Return key has queued, so that the text is in the cell before it is checked.
    QApplication::processEvents();
    EXPECT_EQ(g.value(2, 1), QStringLiteral("ABCDE"));
    EXPECT_EQ(changed.count(), 1);
    // Enter stores the text in column 1 and moves on to column 2 of the same row, as it does when
    // no editor is open.
    EXPECT_EQ(g.activeRow(), 2);
    EXPECT_EQ(g.activeCol(), 2);
}
