/*
 * Exports small grids to workbooks and checks what was written by reading the XML parts of the
 * workbook back. Each test fills a SpreadGrid, calls gsSpreadToExcel, and passes the returned path
 * to Sheet::read, which turns the parts into cells, merges and columns keyed by sheet position. An
 * empty path means that no workbook was written. The fixture gives each test a home folder of its
 * own, keeps the desktop from opening the files, and collects the messages the user would see in
 * `sink`. Its two process-wide settings, the environment variable and the opener, are undone in
 * TearDown.
 */
#include "dbtest.h"
#include "excelexport.h"
#include "spreadgrid.h"
#include "testhome.h"
#include "workbook.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QMap>
#include <QStatusBar>
#include <QXmlStreamReader>

using namespace spread;

namespace {

// What a written workbook holds, read back from its parts.
struct Sheet {
    struct Cell {
        QString type;     // "s" shared text, "" number, "str" formula text
        QString raw;      // <v>
        QString text;     // the shared text, or the number as written
        bool formula = false;
        QString numFmt;   // the format code of the cell's style
        QString hAlign;
    };
    // Keyed by sheet reference, such as "B4". A cell the sheet does not write has no entry, so
    // contains() tells an absent cell from an empty one.
    QMap<QString, Cell> cells;
    QStringList merges;
    struct Col {
        double width = 0;
        bool hidden = false;
        QString numFmt;
    };
    QMap<int, Col> cols;   // 1-based

    // The parts are read in the order of their dependence: shared strings and styles first, then
    // the sheet, whose cells hold just indexes into those two lists.
    static Sheet read(const QString& path)
    {
        Sheet s;
        QStringList shared;
        {
            QXmlStreamReader x(workbookPart(path, QStringLiteral("xl/sharedStrings.xml")));
            QString cur;
            bool inSi = false;
            while (!x.atEnd()) {
                x.readNext();
                // One entry may hold its text in several runs, so the pieces are joined until the
                // closing tag. Exactly one string is added for each entry, even an empty one,
                // because cells refer to it by position.
                if (x.isStartElement() && x.name() == QLatin1String("si")) { inSi = true; cur.clear(); }
                else if (x.isStartElement() && x.name() == QLatin1String("t") && inSi) cur += x.readElementText();
                else if (x.isEndElement() && x.name() == QLatin1String("si")) { shared << cur; inSi = false; }
            }
        }
        // Holds the formats the workbook declares itself. A style that uses a built-in format id
        // finds nothing here and reads back as an empty code.
        QMap<QString, QString> fmtCodes;
        // The position in this list is the style number that cells and columns carry, so entries
        // must stay in file order with none skipped.
        QList<QPair<QString, QString>> xfs;   // numFmtId, horizontal
        {
            QXmlStreamReader x(workbookPart(path, QStringLiteral("xl/styles.xml")));
            // The styles part also has xf elements outside cellXfs, for named styles. Counting
            // those would shift every style number.
            bool inXfs = false;
            while (!x.atEnd()) {
                x.readNext();
                if (x.isStartElement() && x.name() == QLatin1String("numFmt"))
                    fmtCodes.insert(x.attributes().value(QLatin1String("numFmtId")).toString(),
                                    x.attributes().value(QLatin1String("formatCode")).toString());
                else if (x.isStartElement() && x.name() == QLatin1String("cellXfs")) inXfs = true;
                else if (x.isEndElement() && x.name() == QLatin1String("cellXfs")) inXfs = false;
                else if (inXfs && x.isStartElement() && x.name() == QLatin1String("xf"))
                    xfs.append({x.attributes().value(QLatin1String("numFmtId")).toString(), QString()});
                else if (inXfs && x.isStartElement() && x.name() == QLatin1String("alignment") && !xfs.isEmpty())
                    xfs.last().second = x.attributes().value(QLatin1String("horizontal")).toString();
            }
        }
        // Resolves a style number in two steps: the number picks an xf, and the xf's format id
        // picks the code. A number outside the list leaves the outputs as they were.
        auto style = [&](const QString& s, QString* fmt, QString* align) {
            // A missing style attribute is an empty string and converts to 0, which is the default
            // style in the file format.
            const int i = s.toInt();
            if (i < 0 || i >= xfs.size()) return;
            *fmt = fmtCodes.value(xfs.at(i).first);
            if (align) *align = xfs.at(i).second;
        };
        QXmlStreamReader x(workbookPart(path, QStringLiteral("xl/worksheets/sheet1.xml")));
        // Kept across loop turns: the formula and value elements are children of the cell element
        // and do not repeat its reference.
        QString ref;
        while (!x.atEnd()) {
            x.readNext();
            if (!x.isStartElement()) continue;
            const auto a = x.attributes();
            if (x.name() == QLatin1String("c")) {
                ref = a.value(QLatin1String("r")).toString();
                Cell c;
                c.type = a.value(QLatin1String("t")).toString();
                style(a.value(QLatin1String("s")).toString(), &c.numFmt, &c.hAlign);
                s.cells.insert(ref, c);
            } else if (x.name() == QLatin1String("f")) {
                s.cells[ref].formula = true;
            } else if (x.name() == QLatin1String("v")) {
                Cell& c = s.cells[ref];
                c.raw = x.readElementText();
                // For a shared text the raw value is an index: raw "2" means the third string. An
                // index outside the list gives an empty text.
                c.text = c.type == QLatin1String("s") ? shared.value(c.raw.toInt()) : c.raw;
            } else if (x.name() == QLatin1String("mergeCell")) {
                s.merges << a.value(QLatin1String("ref")).toString();
            } else if (x.name() == QLatin1String("col")) {
                Col col;
                col.width = a.value(QLatin1String("width")).toDouble();
                col.hidden = a.value(QLatin1String("hidden")) == QLatin1String("1");
                style(a.value(QLatin1String("style")).toString(), &col.numFmt, nullptr);
                // One col element can describe a run of columns. With min 4 and max 6 the same
                // settings are stored under 4, 5 and 6, so a test can look up a single column.
                const int lo = a.value(QLatin1String("min")).toInt();
                const int hi = a.value(QLatin1String("max")).toInt();
                for (int i = lo; i <= hi; ++i) s.cols.insert(i, col);
            }
        }
        return s;
    }
    // Gives an empty string for a missing cell as well; use cells.contains() where the difference
    // matters.
    QString text(const QString& ref) const { return cells.value(ref).text; }
};

QString colName(int c)
{
    QString n;
    gsExcelColName(c, n);
    return n;
}

class ExcelTest : public DbTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first. If the home folder check fails, googletest skips the test
        // body but still runs TearDown.
        DbTest::SetUp();
        ASSERT_TRUE(home.isValid());
        // With this value an export does not call the opener, as the first case of the opener test
        // shows.
        qputenv("QUELMO_NO_OPEN", "1");
    }
    void TearDown() override
    {
        // The opener test installs a lambda that refers to its own local variables. Those are gone
        // by now, so the lambda must not stay installed for a later export.
        setExcelOpener({});
        qunsetenv("QUELMO_NO_OPEN");
        DbTest::TearDown();
    }
    // A list grid: `headers` header rows, `cols` static columns "Hn", each header row's text
    // "Hn-row", rows x cols cells "r,c".
    void fill(SpreadGrid& g, int headers, int cols, int rows)
    {
        // The two 18s are the header and row heights, the 0 after them is the number of frozen
        // columns, and the last argument is the number of header rows.
        gsSpreadInit(g, QStringLiteral("굴림체"), 10, 18, 18, 0, 12632256, 3, true, false, headers);
        for (int c = 1; c <= cols; ++c)
            for (int h = 0; h < headers; ++h)
                gsSpreadColSet(g, c, QStringLiteral("H%1-%2").arg(c).arg(h), KindStatic, 8, 0, QStringLiteral("L"), h);
        // With 0 rows the loops below write nothing, which leaves a grid of headers alone.
        g.setMaxRows(rows);
        for (int r = 1; r <= rows; ++r)
            for (int c = 1; c <= cols; ++c) g.setText(r, c, QStringLiteral("%1,%2").arg(r).arg(c));
    }
    QStringList exported() const
    {
        // A folder that does not exist lists as empty, so this also works before the first export.
        return QDir(home.path() + QStringLiteral("/Excel")).entryList(QDir::Files);
    }
    TestHome home;
};

}  // namespace

TEST_F(ExcelTest, GridWithoutDataRowsWritesNothing)
{
    SpreadGrid g;
    fill(g, 1, 3, 0);
    // Twenty rows exist but none holds a text. The export must go by the data and not by the row
    // count.
    g.setMaxRows(20);
    EXPECT_EQ(gsSpreadToExcel(QStringLiteral("빈 목록"), 3, g, {}), QString());
    EXPECT_TRUE(exported().isEmpty());
    // Having nothing to export is not reported as an error either.
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(ExcelTest, TitleDateLineHeadersAndRowsLandInTheirSheetRows)
{
    // The title is in sheet row 1, the date line in row 2 and the headers start at row 3, so grid
    // row r lands in sheet row headers + 2 + r. With three headers, grid row 1 is in row 6 and
    // grid row 4 in row 9.
    for (int headers : {1, 3}) {
        SCOPED_TRACE(headers);
        SpreadGrid g;
        fill(g, headers, 3, 4);
        // Only the first cell of row 4 is emptied. C still holds "4,3", so the row is exported
        // while its A cell is left out of the sheet.
        g.setText(4, 1, QString());   // empty rows at the end still count as rows
        g.setMaxRows(6);
        const QString path = gsSpreadToExcel(QStringLiteral("매장 등록 현황"), 3, g, QStringLiteral("   조회기간 : 20210101 ~ 20211231"));
        ASSERT_FALSE(path.isEmpty());
        EXPECT_TRUE(path.startsWith(home.path() + QStringLiteral("/Excel/")));
        const Sheet s = Sheet::read(path);
        EXPECT_EQ(s.text(QStringLiteral("A1")), QStringLiteral("매장 등록 현황"));
        // The expected date comes from the same database clock as the export, as eight digits:
        // "20211231" becomes "2021-12-31".
        const QString day = gfRdoGetDbSysDate();
        ASSERT_EQ(day.size(), 8);
        // Nineteen blanks follow the date, and the condition text adds its own three leading
        // blanks, so 22 blanks stand between them.
        const QString dateLine = day.left(4) + QLatin1Char('-') + day.mid(4, 2) + QLatin1Char('-') + day.mid(6, 2)
            + QString(19, QLatin1Char(' ')) + QStringLiteral("   조회기간 : 20210101 ~ 20211231");
        EXPECT_EQ(s.text(QStringLiteral("A2")), dateLine);
        EXPECT_EQ(s.merges, QStringList({QStringLiteral("A1:C1"), QStringLiteral("A2:C2")}));
        for (int h = 0; h < headers; ++h)
            EXPECT_EQ(s.text(QStringLiteral("B%1").arg(3 + h)), QStringLiteral("H2-%1").arg(h));
        EXPECT_EQ(s.cells.value(QStringLiteral("A3")).hAlign, QStringLiteral("center"));
        EXPECT_EQ(s.text(QStringLiteral("A%1").arg(headers + 3)), QStringLiteral("1,1"));
        EXPECT_EQ(s.text(QStringLiteral("C%1").arg(headers + 6)), QStringLiteral("4,3"));
        EXPECT_FALSE(s.cells.contains(QStringLiteral("A%1").arg(headers + 6)));
        EXPECT_FALSE(s.cells.contains(QStringLiteral("A%1").arg(headers + 7)));
    }
    EXPECT_EQ(exported().size(), 2);   // each export gets a file of its own
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(ExcelTest, ThirtyColumnsMergeToADAndKeepTheirPlaces)
{
    SpreadGrid g;
    fill(g, 1, 30, 2);
    // Columns 26 and 27 lie on both sides of the step from Z to AA, where a one-letter column name
    // would run out. They are set to right alignment because a number in a left-aligned column
    // gets no number format.
    gsSpreadColSet(g, 26, QStringLiteral("금액"), KindStatic, 10, 0, QStringLiteral("R"));
    gsSpreadColSet(g, 27, QStringLiteral("단가"), KindStatic, 10, 0, QStringLiteral("R"));
    g.setText(1, 26, QStringLiteral("1,200"));
    g.setText(1, 27, QStringLiteral("12.5"));
    // The condition text is empty here, yet row 2 is still merged over the full width.
    const Sheet s = Sheet::read(gsSpreadToExcel(QStringLiteral("30열"), 30, g, {}));
    EXPECT_EQ(s.merges, QStringList({QStringLiteral("A1:AD1"), QStringLiteral("A2:AD2")}));
    EXPECT_EQ(s.text(QStringLiteral("Z3")), QStringLiteral("금액"));
    EXPECT_EQ(s.text(QStringLiteral("AA3")), QStringLiteral("단가"));
    EXPECT_EQ(s.cells.value(QStringLiteral("Z4")).type, QString());   // a number
    // The thousands separator is gone from the stored number; the format puts it back on display.
    EXPECT_EQ(s.text(QStringLiteral("Z4")), QStringLiteral("1200"));
    EXPECT_EQ(s.cols.value(26).numFmt, QStringLiteral("#,##0_ "));
    EXPECT_EQ(s.cells.value(QStringLiteral("Z4")).numFmt, QStringLiteral("#,##0_ "));
    EXPECT_EQ(s.cols.value(27).numFmt, QStringLiteral("#,##0.00_ "));
    // Column 30 is AD, since 30 = 1 x 26 + 4, and grid row 2 lands in sheet row 5 below the single
    // header.
    EXPECT_EQ(s.text(QStringLiteral("AD5")), QStringLiteral("2,30"));
}

TEST_F(ExcelTest, FormatsFollowTheFirstDataRow)
{
    struct Case {
        QString first;
        QString align;
        QString numFmt;
    };
    const QString dateFmt = QStringLiteral("yyyy\"-\"mm\"-\"dd\"\";@");
    // The date is recognised in a left-aligned column, while "1,200" gets its format in a
    // right-aligned column and not in a left-aligned one. "0", "-5" and "abc" leave the column
    // without a declared format even when right-aligned.
    const Case cases[] = {
        {QStringLiteral("2021/11/08"), QStringLiteral("L"), dateFmt},
        {QStringLiteral("1,200"), QStringLiteral("R"), QStringLiteral("#,##0_ ")},
        {QStringLiteral("12.5"), QStringLiteral("R"), QStringLiteral("#,##0.00_ ")},
        {QStringLiteral("0"), QStringLiteral("R"), QString()},
        {QStringLiteral("-5"), QStringLiteral("R"), QString()},
        {QStringLiteral("1,200"), QStringLiteral("L"), QString()},
        {QStringLiteral("abc"), QStringLiteral("R"), QString()},
    };
    SpreadGrid g;
    fill(g, 1, int(std::size(cases)), 2);
    for (int c = 1; c <= int(std::size(cases)); ++c) {
        gsSpreadColSet(g, c, QStringLiteral("H%1").arg(c), KindStatic, 8, 0, cases[c - 1].align);
        // Just row 1 is replaced. Row 2 keeps the text from fill, such as "2,3", and must not
        // influence the column's format.
        g.setText(1, c, cases[c - 1].first);
    }
    const Sheet s = Sheet::read(gsSpreadToExcel(QStringLiteral("서식"), int(std::size(cases)), g, {}));
    for (int c = 1; c <= int(std::size(cases)); ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(s.cols.value(c).numFmt, cases[c - 1].numFmt);
    }
    // The date is a date in the sheet, centred, shown year-month-day by the format.
    const Sheet::Cell date = s.cells.value(QStringLiteral("A4"));
    EXPECT_EQ(date.type, QString());
    // Sheet dates are day counts from 1899-12-30, so 2021-11-08 is stored as 44508.
    EXPECT_EQ(date.raw.toInt(), QDate(1899, 12, 30).daysTo(QDate(2021, 11, 8)));
    EXPECT_EQ(date.numFmt, dateFmt);
    EXPECT_EQ(date.hAlign, QStringLiteral("center"));
    // Having no number format does not lose the figure: "-5" is still written as it stands.
    EXPECT_EQ(s.text(QStringLiteral("E4")), QStringLiteral("-5"));
}

// A figure held as a number lands in the sheet exactly as the same figure written as its text.
TEST_F(ExcelTest, TypedFiguresExportAsTheirTextsDid)
{
    const qint64 figures[] = {1200, -5, 0, 1234567, 7};
    // Both runs build the same grid and differ only in how the figures are written, so a
    // difference in the sheets comes from setNumber against setText.
    auto export_ = [&](bool typed) {
        SpreadGrid g;
        fill(g, 1, 3, int(std::size(figures)));
        gsSpreadColSet(g, 2, QStringLiteral("H2"), KindStatic, 8, 0, QStringLiteral("R"));
        gsSpreadColSet(g, 3, QStringLiteral("H3"), KindFloat, 8, 0, QStringLiteral("R"), 0, 1, false, 1e9, -1e9, 0);
        for (int r = 1; r <= int(std::size(figures)); ++r)
            for (int c = 2; c <= 3; ++c) {
                // The English locale groups thousands, so 1234567 is written as "1,234,567" on the
                // text side.
                if (typed)
                    g.setNumber(r, c, figures[r - 1]);
                else
                    g.setText(r, c, QLocale(QLocale::English).toString(figures[r - 1]));
            }
        // The flag becomes part of the title, "숫자0" or "숫자1", which is why A1 is left out of the
        // comparison.
        return Sheet::read(gsSpreadToExcel(QStringLiteral("숫자%1").arg(typed), 3, g, {}));
    };
    const Sheet texts = export_(false);
    const Sheet numbers = export_(true);
    // The cell sets must match first. Otherwise value() would return a default cell for a missing
    // one and the loop would compare that.
    ASSERT_EQ(numbers.cells.keys(), texts.cells.keys());
    for (const QString& at : texts.cells.keys()) {
        if (at == QStringLiteral("A1"))
            continue;  // the title differs
        SCOPED_TRACE(at.toStdString());
        const Sheet::Cell& a = texts.cells.value(at);
        const Sheet::Cell& b = numbers.cells.value(at);
        EXPECT_EQ(b.type, a.type);
        EXPECT_EQ(b.text, a.text);
        EXPECT_EQ(b.numFmt, a.numFmt);
    }
    EXPECT_EQ(numbers.cells.value(QStringLiteral("B4")).type, QString());  // a number, not a text
    // The fourth figure: grid row 4 is sheet row 7 with one header row.
    EXPECT_EQ(numbers.cells.value(QStringLiteral("B7")).text, QStringLiteral("1234567"));
}

TEST_F(ExcelTest, HiddenColumnsStayEmptyAndTextsStayTexts)
{
    SpreadGrid g;
    fill(g, 1, 5, 3);
    // Width 0 hides the column. It keeps its place in the sheet, so the third column still lands
    // in C.
    gsSpreadColSet(g, 2, QStringLiteral("코드"), KindStatic, 0, 0, QStringLiteral("L"));
    // Row 0 is the header row. The CR LF pair must arrive in the sheet as a single line feed.
    g.setText(0, 1, QStringLiteral("학교\r\n이름"));
    // Three texts that would change if taken for something else: a formula, a code that would lose
    // its leading zeros, and sixteen digits where a sheet number keeps fifteen.
    g.setText(1, 3, QStringLiteral("=1+2"));
    g.setText(2, 3, QStringLiteral("007"));
    g.setText(3, 3, QStringLiteral("1234567890123456"));
    // Six Korean characters counted double are 12, the same as the twelve Latin letters in column
    // 5, so the two widths must agree.
    g.setText(1, 4, QStringLiteral("가나다라마바"));
    g.setText(1, 5, QStringLiteral("abcdefghijkl"));
    const Sheet s = Sheet::read(gsSpreadToExcel(QStringLiteral("숨김"), 5, g, {}));
    EXPECT_TRUE(s.cols.value(2).hidden);
    EXPECT_FALSE(s.cells.contains(QStringLiteral("B3")));
    EXPECT_FALSE(s.cells.contains(QStringLiteral("B4")));
    EXPECT_EQ(s.text(QStringLiteral("C3")), QStringLiteral("H3-0"));
    EXPECT_EQ(s.text(QStringLiteral("A3")), QStringLiteral("학교\n이름"));
    for (const QString& ref : {QStringLiteral("C4"), QStringLiteral("C5"), QStringLiteral("C6")}) {
        EXPECT_EQ(s.cells.value(ref).type, QStringLiteral("s")) << ref.toStdString();
        EXPECT_FALSE(s.cells.value(ref).formula);
    }
    EXPECT_EQ(s.text(QStringLiteral("C4")), QStringLiteral("=1+2"));
    EXPECT_EQ(s.text(QStringLiteral("C5")), QStringLiteral("007"));
    // Widths follow the longest text, Korean characters counted double.
    EXPECT_NEAR(s.cols.value(4).width, s.cols.value(5).width, 0.01);
    EXPECT_GT(s.cols.value(4).width, 12);
}

TEST_F(ExcelTest, AFailureIsReportedInTheExportsOwnBox)
{
    QFile blocker(home.path() + QStringLiteral("/Excel"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));   // a file where the folder should be
    blocker.close();
    SpreadGrid g;
    fill(g, 1, 2, 2);
    // A failed export returns the same empty path as one with nothing to write; the message is
    // what tells them apart.
    EXPECT_EQ(gsSpreadToExcel(QStringLiteral("실패"), 2, g, {}), QString());
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown.at(0).title, QStringLiteral("엑셀생성에러"));
    EXPECT_EQ(sink.shown.at(0).text, QStringLiteral("엑셀화일 생성시 오류"));
    EXPECT_EQ(sink.shown.at(0).kind, MsgKind::Caution);
}

TEST_F(ExcelTest, TheWrittenFileIsShownAndAFileNothingOpensIsNoError)
{
    // noOpen is the value of the environment variable and opens is what the opener answers. asked
    // and told say whether the opener is called and whether the user gets a message.
    struct Case {
        const char* noOpen;
        bool opens;
        bool asked;
        bool told;
    };
    const Case cases[] = {
        {"1", true, false, false},   // tests keep the desktop out
        {"0", true, true, false},
        {"0", false, true, true},    // no program for .xlsx on this machine
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.noOpen << c.opens);
        // The message count below is per case, so messages from the case before must go.
        sink.clear();
        qputenv("QUELMO_NO_OPEN", c.noOpen);
        QStringList asked;
        setExcelOpener([&](const QString& path) {
            asked << path;
            return c.opens;
        });
        // A screen: the grid in its body, the status bar beside the body.
        QWidget screen;
        auto* body = new QWidget(&screen);
        auto* g = new SpreadGrid(body);
        auto* bar = new QStatusBar(&screen);
        fill(*g, 1, 2, 2);
        const QString path = gsSpreadToExcel(QStringLiteral("매장 등록 현황"), 2, *g, {});
        ASSERT_FALSE(path.isEmpty());
        EXPECT_EQ(Sheet::read(path).text(QStringLiteral("A1")), QStringLiteral("매장 등록 현황"));
        // The saved message appears in all three cases, whether or not the file is then opened.
        EXPECT_EQ(bar->currentMessage(), QStringLiteral("엑셀 파일을 저장했습니다: ") + QDir::toNativeSeparators(path));
        EXPECT_EQ(asked, c.asked ? QStringList{path} : QStringList());
        // A file that could not be opened was still written, so the path stays valid and the
        // message is information, not the caution used for a failed export.
        ASSERT_EQ(sink.shown.size(), c.told ? 1 : 0);
        if (c.told) {
            EXPECT_EQ(sink.shown.at(0).kind, MsgKind::Information);
            EXPECT_TRUE(sink.shown.at(0).text.contains(QDir::toNativeSeparators(path)));
            EXPECT_TRUE(sink.shown.at(0).text.contains(QStringLiteral("열지 못했습니다")));
        }
    }
}

TEST(ExcelColumnNames, FollowTheSheetsLetters)
{
    // The letters have no zero digit, so the cases sit at the turns: 26 is Z and 27 is AA, and 260
    // = 9 x 26 + 26 gives IZ. ZZ is 702, which makes 703 the first name with three letters.
    const QPair<int, const char*> cases[] = {{1, "A"}, {26, "Z"}, {27, "AA"}, {52, "AZ"}, {53, "BA"}, {260, "IZ"}, {703, "AAA"}};
    for (const auto& c : cases) EXPECT_EQ(colName(c.first), QLatin1String(c.second)) << c.first;
}
