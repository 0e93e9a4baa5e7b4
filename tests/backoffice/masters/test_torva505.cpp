/*
 * Drives SchoolUpload, which takes rows of school data from a grid, checks them, and stores them
 * in C_SCHOOL as a whole or not at all. Text copied from a spreadsheet goes through parseRange()
 * into a table of cells, paste() lays those cells into the rows, and upload() checks the rows and
 * inserts them. upload() works on the caller's rows in place: it pads codes and writes the faults
 * it finds into each row's remark. The later tests run the same path through the TORVA505 screen,
 * and hold the length rules against those of SchoolMaster. Messages are read from the fixture's
 * sink, results from the database.
 */
#include "schoolfixture.h"
#include "schoolmaster.h"
#include "schoolupload.h"
#include "screenregistry.h"
#include "spreadgrid.h"
#include "torva505.h"

#include "messages.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QGuiApplication>
#include <QPushButton>
#include <QTest>

namespace {

using Row = SchoolUploadRow;

// The remarks a faulty row gets.
const QString kCodeFormat = QStringLiteral(" 코드값 오류");
// The remarks of a check open with a space because a row with several faults carries them joined,
// in column order: code, level, full name, short name, division.
const QString kCodeStored = QStringLiteral(" 코드값 중복 오류");
const QString kCodeRepeated = QStringLiteral(" 코드 목록내 중복");
const QString kLevel = QStringLiteral(" 등급 오류");
const QString kFullNameLength = QStringLiteral(" 학교명 길이 오류");
// One text serves both names, so a row whose full and short names are both stored already carries
// it twice.
const QString kNameStored = QStringLiteral(" 학교명 중복 오류");
const QString kFullNameRepeated = QStringLiteral(" 학교명 목록내 중복");
const QString kShortNameLength = QStringLiteral(" 단축명 길이 오류");
const QString kShortNameRepeated = QStringLiteral(" 단축명 목록내 중복");
const QString kDivision = QStringLiteral(" 구분 오류");
// No leading space here: a failed read ends the check, so this text stands alone in the remark and
// replaces what was there.
const QString kCodeReadError = QStringLiteral("코드값 읽기 오류");
// Compared with Outcome::text, since a refused paste is told by its text, while a refused upload
// is told by a message number.
const QString kTooManyRows = QStringLiteral("붙여넣을 행이 표의 남은 행보다 많습니다. (최대 999행)");

// The values follow the grid's columns 1 to 5; the empty braces leave the sixth, the remark,
// blank.
Row row(const QString& code, const QString& level, const QString& full, const QString& name,
            const QString& division)
{
    return {code, level, full, name, division, {}};
}

// A row that passes the check if its code and name do. The full name is built from the short one,
// so two rows with the same name clash in both name columns.
Row good(const QString& code, const QString& name)
{
    return row(code, QStringLiteral("1"), name + QStringLiteral("학교"), name, QStringLiteral("2"));
}

QStringList remarks(const QList<Row>& rows)
{
    QStringList out;
    for (const auto& r : rows) out << r.remark;
    return out;
}

}  // namespace

class SchoolUploadTest : public SchoolTest {
protected:
    SchoolUpload logic;
};

TEST_F(SchoolUploadTest, ACleanGridIsStoredWholeWithPaddedCodes)
{
    // " 7" must lose its space and be padded to "007". The quote, percent sign and underscore in
    // the names must reach the table unchanged.
    QList<Row> rows{good(QStringLiteral(" 7"), QStringLiteral("O'Neil")), good(QStringLiteral("12"), QStringLiteral("가나%_")),
                        good(QStringLiteral("999"), QStringLiteral("끝"))};
    rows[1].fullName = QString();  // a full name may be empty
    rows.append(Row{});        // blank rows below the data are ignored
    ASSERT_TRUE(logic.upload(rows).ok());
    EXPECT_EQ(rows[0].code, QStringLiteral("007"));
    // Three rows, not four: the blank one at the end was not inserted.
    EXPECT_EQ(count(QStringLiteral("C_SCHOOL")), 3);
    // The tail "12Yadmin" is level 1, division 2, USEYN Y and the user admin.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHOOLNAME || '|' || SCHOOLFULLNAME || '|' || SCHOOLLEVEL || SCHOOLDIVIDE || USEYN "
                                    "|| REGUSER FROM C_SCHOOL WHERE SCHOOLCD = '007'")).toString(),
              QStringLiteral("O'Neil|O'Neil학교|12Yadmin"));
    // Joining NULL with || gives NULL, so the expected "가나%_|" also proves that the missing full
    // name was stored as empty text.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHOOLNAME || '|' || SCHOOLFULLNAME FROM C_SCHOOL WHERE SCHOOLCD = '012'")).toString(),
              QStringLiteral("가나%_|"));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(SchoolUploadTest, AnEmptyGridDoesNothing)
{
    // Five default rows: with no input in them the upload succeeds without a message.
    QList<Row> rows(5);
    rows[2].remark = QStringLiteral(" 구분 오류");  // an old remark is not data
    EXPECT_TRUE(logic.upload(rows).ok());
    EXPECT_EQ(auditRows(), 0);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(SchoolUploadTest, FaultyRowsGetTheirRemarksAndNothingIsStored)
{
    // The stored school that the second case meets by its code and the third by both of its names.
    addSchool(QStringLiteral("001"), QStringLiteral("있는교"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("N"),
              QStringLiteral("있는학교"));
    // code is what the row must hold after the check: padded if it was valid, left as typed if
    // not.
    struct Case { Row in; QString remark; QString code; };
    // Code "1" is compared after padding, so it meets the stored 001. Names are compared trimmed,
    // but the level is not trimmed, so " 1" is a fault. The blank row counts as data because
    // filled rows follow it. Twelve syllables make 24 bytes against 22 for the full name, six make
    // 12 against 10 for the short one. "30" and "030" are the same code once padded, and both rows
    // of the pair are marked, not just the later one.
    const QList<Case> cases{
        {good(QStringLiteral("5"), QStringLiteral("바른")), QString(), QStringLiteral("005")},
        {row(QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("새학교"), QStringLiteral("새"), QStringLiteral("0")),
         kCodeStored + kLevel + kDivision, QStringLiteral("001")},
        {row(QStringLiteral("8"), QStringLiteral(" 1"), QStringLiteral(" 있는학교 "), QStringLiteral("있는교"), QStringLiteral("1")),
         kLevel + kNameStored + kNameStored, QStringLiteral("008")},
        {good(QStringLiteral("ab"), QStringLiteral("영")), kCodeFormat, QStringLiteral("ab")},
        {good(QStringLiteral("1234"), QStringLiteral("일")), kCodeFormat, QStringLiteral("1234")},
        {good(QStringLiteral("0"), QStringLiteral("이")), kCodeFormat, QStringLiteral("0")},
        {Row{}, kCodeFormat + kLevel + kDivision, QString()},
        {row(QStringLiteral("20"), QStringLiteral("2"), QStringLiteral("가나다라마바사아자차카타"),
             QStringLiteral("가나다라마바"), QStringLiteral("3")),
         kFullNameLength + kShortNameLength, QStringLiteral("020")},
        {good(QStringLiteral("30"), QStringLiteral("같은")), kCodeRepeated + kFullNameRepeated
             + kShortNameRepeated, QStringLiteral("030")},
        {row(QStringLiteral("030"), QStringLiteral("1"), QStringLiteral("같은학교 "), QStringLiteral("같은 "), QStringLiteral("2")),
         kCodeRepeated + kFullNameRepeated
             + kShortNameRepeated, QStringLiteral("030")},
    };
    QList<Row> rows;
    for (const Case& c : cases) {
        rows << c.in;
        rows.last().remark = QStringLiteral(" old");  // remarks of an earlier check go first
    }
    // One faulty row refuses the whole grid, the correct first row included.
    const Outcome refused = logic.upload(rows);
    EXPECT_TRUE(refused.isRefused());
    EXPECT_EQ(refused.message, 8071);
    for (int i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(rows[i].remark, cases[i].remark) << "row " << i + 1;
        EXPECT_EQ(rows[i].code, cases[i].code) << "row " << i + 1;
    }
    // Just the school added at the start is there.
    EXPECT_EQ(count(QStringLiteral("C_SCHOOL")), 1);

    // Corrected in place, the same grid is checked afresh and stored.
    QList<Row> fixed{rows[0], good(QStringLiteral("31"), QStringLiteral("다른"))};
    // The first row comes back with its code already padded to "005", which must pass a second
    // time.
    EXPECT_TRUE(logic.upload(fixed).ok());
    EXPECT_EQ(remarks(fixed), (QStringList{QString(), QString()}));
    // The school from the start plus the two rows uploaded now.
    EXPECT_EQ(count(QStringLiteral("C_SCHOOL")), 3);
}

TEST_F(SchoolUploadTest, AFailedInsertRollsTheWholeUploadBack)
{
    // Both rows pass the check; the database refuses the second one, after the first has been
    // inserted.
    QList<Row> rows{good(QStringLiteral("1"), QStringLiteral("하나")), good(QStringLiteral("2"), QStringLiteral("둘"))};
    // The refusal is set up by a table constraint on PostgreSQL and by a trigger that raises an
    // error otherwise.
    if (onPostgres())
        exec(QStringLiteral("ALTER TABLE C_SCHOOL ADD CONSTRAINT no_two CHECK (SCHOOLCD <> '002')"));
    else
        exec(QStringLiteral("CREATE TRIGGER no_two BEFORE INSERT ON C_SCHOOL FOR EACH ROW WHEN NEW.SCHOOLCD = '002' "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // Failed, not refused: the data was acceptable to the check and the database broke off the
    // work.
    EXPECT_TRUE(logic.upload(rows).isFailed());
    EXPECT_EQ(count(QStringLiteral("C_SCHOOL")), 0);
    EXPECT_FALSE(sink.shown.isEmpty());  // the failed statement was reported
}

TEST_F(SchoolUploadTest, ARangeCopiedFromASpreadsheetIsSplitIntoRowsAndCells)
{
    struct Case { QString text; QList<QStringList> table; };
    // A line end after the last row adds no row, while a blank line in the middle is a row of one
    // empty cell. Quotes around a cell keep tabs and line breaks inside it, and a doubled quote in
    // it stands for one. A quote in the middle of a cell is an ordinary character, and a tab at
    // the end of a line opens one more, empty cell.
    const QList<Case> cases{
        {QStringLiteral("1\t2\t학교\t학\t3\r\n"), {{"1", "2", "학교", "학", "3"}}},
        {QStringLiteral("1\t2\r\n\r\n3\t4"), {{"1", "2"}, {""}, {"3", "4"}}},
        {QStringLiteral("\"a\tb\"\t\"say \"\"hi\"\"\"\t\"x\r\ny\"\n"), {{"a\tb", "say \"hi\"", "x\r\ny"}}},
        {QStringLiteral("a\"b\t\n"), {{"a\"b", ""}}},
        {QString(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(logic.parseRange(c.text), c.table) << qPrintable(c.text);
}

TEST_F(SchoolUploadTest, APasteFillsTheInputColumnsAndRefusesARangeThatDoesNotFit)
{
    // paste() takes the first row and column counted from 1, so row 1 is rows[0] here; the closing
    // 3 matches the number of rows.
    QList<Row> rows(3);
    rows[0].remark = QStringLiteral(" 등급 오류");
    // Too many columns: the extra cells never reach the remark column; too few leave the rest.
    ASSERT_TRUE(logic.paste(rows, 1, 1, {{"1", "2", "가학교", "가", "3", "extra", "more"}, {"2", "1"}}, 3).ok());
    EXPECT_EQ(rows[0].cell(5), QStringLiteral("3"));
    // Pasting leaves an old remark standing; it goes at the next check.
    EXPECT_EQ(rows[0].remark, QStringLiteral(" 등급 오류"));
    EXPECT_EQ(rows[1].cell(2), QStringLiteral("1"));
    EXPECT_TRUE(rows[1].cell(3).isEmpty());

    // Starting in column 4, "나" and "1" fill columns 4 and 5, and "x" would land in column 6, the
    // remark, so it is dropped.
    ASSERT_TRUE(logic.paste(rows, 2, 4, {{"나", "1", "x"}}, 3).ok());
    EXPECT_EQ(rows[1].cell(4) + rows[1].cell(5) + rows[1].remark, QStringLiteral("나1"));

    // A cell longer than kCellChars is cut to that length and the paste still succeeds.
    EXPECT_TRUE(logic.paste(rows, 3, 1, {{QString(150, QLatin1Char('x'))}}, 3).ok());
    EXPECT_EQ(rows[2].code.size(), SchoolUpload::kCellChars);

    // 999 rows fit the grid from its first row, one more does not; nothing of it is written.
    QList<QStringList> big(SchoolUpload::kGridRows, QStringList{QStringLiteral("1")});
    QList<Row> grid(SchoolUpload::kGridRows);
    EXPECT_TRUE(logic.paste(grid, 1, 1, big).ok());
    // From row 2 the 999 rows would end at row 1000, one past the grid.
    const Outcome over = logic.paste(grid, 2, 1, big);
    EXPECT_TRUE(over.isRefused());
    EXPECT_EQ(over.text, kTooManyRows);
    big << QStringList{QStringLiteral("2")};
    // Unused rows, so that a count of 0 afterwards shows that not even the fitting part of the
    // range was written.
    QList<Row> fresh(SchoolUpload::kGridRows);
    EXPECT_TRUE(logic.paste(fresh, 1, 1, big).isRefused());
    EXPECT_EQ(logic.dataRowCount(fresh), 0);
}

TEST_F(SchoolUploadTest, AHeaderRowAndABlankLineInThePasteAreRefusedAtTheCheck)
{
    QList<Row> rows(SchoolUpload::kGridRows);
    const auto range = logic.parseRange(QStringLiteral("코드\t등급\t학교명\t단축명\t구분\r\n1\t1\t가학교\t가\t1\r\n\r\n2\t2\t나학교\t나\t2\r\n"));
    ASSERT_TRUE(logic.paste(rows, 1, 1, range).ok());
    // The count runs to the last filled row, so the blank line between the two schools is
    // included: header, school, blank, school.
    EXPECT_EQ(logic.dataRowCount(rows), 4);
    EXPECT_TRUE(logic.upload(rows).isRefused());
    // The header's own words are short enough to pass as names, so just the code, level and
    // division are marked.
    EXPECT_EQ(rows[0].remark, kCodeFormat + kLevel + kDivision);
    EXPECT_TRUE(rows[1].remark.isEmpty());
    EXPECT_EQ(rows[2].remark, kCodeFormat + kLevel + kDivision);
    EXPECT_EQ(count(QStringLiteral("C_SCHOOL")), 0);
}

TEST_F(SchoolUploadTest, AFailedCheckReadMarksItsRowAndStops)
{
    QList<Row> rows{good(QStringLiteral("1"), QStringLiteral("하나")), good(QStringLiteral("2"), QStringLiteral("둘"))};
    rows[1].remark = QStringLiteral(" old");
    // With the table renamed, the first read of the check fails, before any insert is tried.
    exec(QStringLiteral("ALTER TABLE C_SCHOOL RENAME TO C_SCHOOL_AWAY"));
    EXPECT_TRUE(logic.upload(rows).isFailed());
    EXPECT_EQ(rows[0].remark, kCodeReadError);
    EXPECT_EQ(rows[1].remark, QStringLiteral(" old"));  // not examined
    // One message for two rows, since the check stops at the first failed read.
    EXPECT_EQ(sink.shown.size(), 1);
}

TEST_F(SchoolUploadTest, TheScreenTakesAPastedRangeChecksItAndStoresIt)
{
    addSchool(QStringLiteral("001"), QStringLiteral("있는교"));
    ASSERT_TRUE(gfbScreenRegistered(505));
    TORVA505 screen;
    screen.load();
    // The grid and the button are found by object name, so renaming them in the screen breaks this
    // test.
    auto* grid = screen.findChild<SpreadGrid*>(QStringLiteral("SP1"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->MaxRows(), 999);
    // Five input columns and the remark.
    EXPECT_EQ(grid->MaxCols(), 6);

    // Pasted with Ctrl+V from the clipboard, header row included.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("코드\t등급\t학교명\t단축명\t구분\r\n1\t1\t있는학교2\t새교\t1\r\n2\t2\t둘학교\t둘\t2\t메모\r\n"));
    // setActiveCell() takes the column first and then the row, the reverse of text(row, column).
    grid->setActiveCell(1, 1);
    auto* view = grid->findChild<QAbstractItemView*>(QStringLiteral("cells"));
    ASSERT_TRUE(view);
    // The key goes to the inner cell view, as it would from a user, so the grid's own handling of
    // Ctrl+V is tested too.
    QTest::keySequence(view, QKeySequence::Paste);
    EXPECT_EQ(grid->text(3, 4), QStringLiteral("둘"));
    EXPECT_TRUE(grid->text(3, 6).isEmpty());  // the extra cell never reaches the remarks

    QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdUpload")), Qt::LeftButton);
    EXPECT_EQ(sink.numbers(), QList<int>{8071});
    EXPECT_EQ(grid->text(1, 6), kCodeFormat + kLevel + kDivision);
    // The padded code is written back to the grid even though the upload was refused.
    EXPECT_EQ(grid->text(2, 1), QStringLiteral("001"));
    EXPECT_EQ(grid->text(2, 6), kCodeStored);
    EXPECT_TRUE(grid->text(3, 6).isEmpty());
    EXPECT_EQ(count(QStringLiteral("C_SCHOOL")), 1);

    // A range longer than the grid is refused whole.
    sink.clear();
    // From row 901 the grid has 99 rows left, and the range below has 100.
    grid->setActiveCell(1, 901);
    screen.pasteRange(QStringLiteral("5\t1\tx\ty\t1\n").repeated(100));
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].text, kTooManyRows);
    EXPECT_TRUE(grid->text(901, 1).isEmpty());

    // Reset, corrected rows, stored; the grid is left empty.
    sink.clear();
    screen.m_clear();
    EXPECT_TRUE(grid->text(1, 6).isEmpty());
    grid->setActiveCell(1, 1);
    screen.pasteRange(QStringLiteral("2\t1\t새학교\t새교\t1\n3\t2\t둘학교\t둘\t2\n"));
    QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdUpload")), Qt::LeftButton);
    EXPECT_TRUE(sink.shown.isEmpty());
    // The school added at the start plus the two just uploaded.
    EXPECT_EQ(count(QStringLiteral("C_SCHOOL")), 3);
    EXPECT_EQ(grid->MaxRows(), 0);
}

TEST_F(SchoolUploadTest, ANameIsRefusedHereExactlyWhenTheSchoolMasterRefusesIt)
{
    // The columns hold 22 (full name) and 10 (short name) CP949 bytes; a syllable takes two.
    const QString eleven = QStringLiteral("가나다라마바사아자차카");
    // 22 syllables are 44 bytes: a check that counted characters instead of bytes would let this
    // name through.
    const QString twentyTwo = eleven + QStringLiteral("타파하거너더러머버서어");
    const QString emoji = QString::fromUcs4(U"\U0001F600");  // not writable in CP949
    struct Case { QString fullName, shortName; bool fits; };
    // The limits themselves fit: 11 syllables are 22 bytes, 5 syllables or 10 letters are 10. One
    // byte more does not: 11 syllables and a letter make 23, nine letters and a syllable 11. The
    // emoji name is short but has no CP949 form, and is refused as well.
    const QList<Case> cases{
        {eleven, QStringLiteral("가나다라마"), true},
        {twentyTwo, QStringLiteral("가"), false},
        {eleven + QStringLiteral("a"), QStringLiteral("가"), false},
        {QStringLiteral("학교"), QStringLiteral("가나다라마바"), false},
        {QStringLiteral("학교"), QStringLiteral("abcdefghij"), true},
        {QStringLiteral("학교"), QStringLiteral("abcdefghi가"), false},
        {QStringLiteral("학교") + emoji, QStringLiteral("가"), false},
    };
    SchoolMaster master;
    for (const Case& c : cases) {
        const QString label = c.fullName + QLatin1Char('/') + c.shortName;
        // Cleared for each case, because short name "가" comes back in several of them and a stored
        // one would be refused as a duplicate.
        exec(QStringLiteral("DELETE FROM C_SCHOOL"));
        SchoolInput in;
        in.level = QStringLiteral("1");
        in.division = QStringLiteral("3");
        in.fullName = c.fullName;
        in.shortName = c.shortName;
        const Outcome saved = master.save(in);
        EXPECT_EQ(saved.ok(), c.fits) << qPrintable(label);
        // A name that does not fit must be turned down by the check, not by a database error.
        EXPECT_EQ(saved.isRefused(), !c.fits) << qPrintable(label);

        // The master may just have stored this very name, which would give the upload a duplicate
        // remark.
        exec(QStringLiteral("DELETE FROM C_SCHOOL"));
        QList<Row> rows{row(QStringLiteral("5"), QStringLiteral("1"), c.fullName, c.shortName, QStringLiteral("3"))};
        const Outcome uploaded = logic.upload(rows);
        EXPECT_EQ(uploaded.ok(), c.fits) << qPrintable(label);
        // Either remark will do, as a case breaks just one of the two limits.
        const bool lengthRemark = rows[0].remark.contains(kFullNameLength) || rows[0].remark.contains(kShortNameLength);
        EXPECT_EQ(lengthRemark, !c.fits) << qPrintable(label + rows[0].remark);
        // Stored whole or not at all.
        EXPECT_EQ(column(QStringLiteral("SELECT SCHOOLFULLNAME || '/' || SCHOOLNAME FROM C_SCHOOL")),
                  c.fits ? QStringList{label} : QStringList{})
            << qPrintable(label);
    }
    // Both classes hand their refusal back in the Outcome and show no message themselves.
    EXPECT_TRUE(sink.shown.isEmpty());
}
