#include "schoolfixture.h"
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

namespace up = schoolupload;

namespace {

up::Row row(const QString& code, const QString& level, const QString& full, const QString& name,
            const QString& division)
{
    return {code, level, full, name, division, {}};
}

up::Row good(const QString& code, const QString& name)
{
    return row(code, QStringLiteral("1"), name + QStringLiteral("학교"), name, QStringLiteral("2"));
}

QStringList remarks(const QList<up::Row>& rows)
{
    QStringList out;
    for (const auto& r : rows) out << r.remark;
    return out;
}

}  // namespace

class SchoolUploadTest : public SchoolTest {};

TEST_F(SchoolUploadTest, ACleanGridIsStoredWholeWithPaddedCodes)
{
    QList<up::Row> rows{good(QStringLiteral(" 7"), QStringLiteral("O'Neil")), good(QStringLiteral("12"), QStringLiteral("가나%_")),
                        good(QStringLiteral("999"), QStringLiteral("끝"))};
    rows[1].fullName = QString();  // a full name may be empty
    rows.append(up::Row{});        // blank rows below the data are ignored
    ASSERT_EQ(up::upload(rows), up::Outcome::Saved);
    EXPECT_EQ(rows[0].code, QStringLiteral("007"));
    EXPECT_EQ(count(QStringLiteral("C_SCHOOL")), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHOOLNAME || '|' || SCHOOLFULLNAME || '|' || SCHOOLLEVEL || SCHOOLDIVIDE || USEYN "
                                    "|| REGUSER FROM C_SCHOOL WHERE SCHOOLCD = '007'")).toString(),
              QStringLiteral("O'Neil|O'Neil학교|12Yadmin"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHOOLNAME || '|' || SCHOOLFULLNAME FROM C_SCHOOL WHERE SCHOOLCD = '012'")).toString(),
              QStringLiteral("가나%_|"));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(SchoolUploadTest, AnEmptyGridDoesNothing)
{
    QList<up::Row> rows(5);
    rows[2].remark = QStringLiteral(" 구분 오류");  // an old remark is not data
    EXPECT_EQ(up::upload(rows), up::Outcome::Empty);
    EXPECT_EQ(auditRows(), 0);
}

TEST_F(SchoolUploadTest, FaultyRowsGetTheirRemarksAndNothingIsStored)
{
    addSchool(QStringLiteral("001"), QStringLiteral("있는교"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("N"),
              QStringLiteral("있는학교"));
    struct Case { up::Row in; QString remark; QString code; };
    const QList<Case> cases{
        {good(QStringLiteral("5"), QStringLiteral("바른")), QString(), QStringLiteral("005")},
        {row(QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("새학교"), QStringLiteral("새"), QStringLiteral("0")),
         up::remark::kCodeStored + up::remark::kLevel + up::remark::kDivision, QStringLiteral("001")},
        {row(QStringLiteral("8"), QStringLiteral(" 1"), QStringLiteral(" 있는학교 "), QStringLiteral("있는교"), QStringLiteral("1")),
         up::remark::kLevel + up::remark::kNameStored + up::remark::kNameStored, QStringLiteral("008")},
        {good(QStringLiteral("ab"), QStringLiteral("영")), up::remark::kCodeFormat, QStringLiteral("ab")},
        {good(QStringLiteral("1234"), QStringLiteral("일")), up::remark::kCodeFormat, QStringLiteral("1234")},
        {good(QStringLiteral("0"), QStringLiteral("이")), up::remark::kCodeFormat, QStringLiteral("0")},
        {up::Row{}, up::remark::kCodeFormat + up::remark::kLevel + up::remark::kDivision, QString()},
        {row(QStringLiteral("20"), QStringLiteral("2"), QStringLiteral("가나다라마바사아자차카타"),
             QStringLiteral("가나다라마바"), QStringLiteral("3")),
         up::remark::kFullNameLength + up::remark::kShortNameLength, QStringLiteral("020")},
        {good(QStringLiteral("30"), QStringLiteral("같은")), up::remark::kCodeRepeated + up::remark::kFullNameRepeated
             + up::remark::kShortNameRepeated, QStringLiteral("030")},
        {row(QStringLiteral("030"), QStringLiteral("1"), QStringLiteral("같은학교 "), QStringLiteral("같은 "), QStringLiteral("2")),
         up::remark::kCodeRepeated + up::remark::kFullNameRepeated
             + up::remark::kShortNameRepeated, QStringLiteral("030")},
    };
    QList<up::Row> rows;
    for (const Case& c : cases) {
        rows << c.in;
        rows.last().remark = QStringLiteral(" old");  // remarks of an earlier check go first
    }
    EXPECT_EQ(up::upload(rows), up::Outcome::Refused);
    for (int i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(rows[i].remark, cases[i].remark) << "row " << i + 1;
        EXPECT_EQ(rows[i].code, cases[i].code) << "row " << i + 1;
    }
    EXPECT_EQ(count(QStringLiteral("C_SCHOOL")), 1);

    // Corrected in place, the same grid is checked afresh and stored.
    QList<up::Row> fixed{rows[0], good(QStringLiteral("31"), QStringLiteral("다른"))};
    EXPECT_EQ(up::upload(fixed), up::Outcome::Saved);
    EXPECT_EQ(remarks(fixed), (QStringList{QString(), QString()}));
    EXPECT_EQ(count(QStringLiteral("C_SCHOOL")), 3);
}

TEST_F(SchoolUploadTest, AFailedInsertRollsTheWholeUploadBack)
{
    QList<up::Row> rows{good(QStringLiteral("1"), QStringLiteral("하나")), good(QStringLiteral("2"), QStringLiteral("둘"))};
    if (onPostgres())
        exec(QStringLiteral("ALTER TABLE C_SCHOOL ADD CONSTRAINT no_two CHECK (SCHOOLCD <> '002')"));
    else
        exec(QStringLiteral("CREATE TRIGGER no_two BEFORE INSERT ON C_SCHOOL FOR EACH ROW WHEN NEW.SCHOOLCD = '002' "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    EXPECT_EQ(up::upload(rows), up::Outcome::Failed);
    EXPECT_EQ(count(QStringLiteral("C_SCHOOL")), 0);
    EXPECT_FALSE(sink.shown.isEmpty());  // the failed statement was reported
}

TEST_F(SchoolUploadTest, ARangeCopiedFromASpreadsheetIsSplitIntoRowsAndCells)
{
    struct Case { QString text; QList<QStringList> table; };
    const QList<Case> cases{
        {QStringLiteral("1\t2\t학교\t학\t3\r\n"), {{"1", "2", "학교", "학", "3"}}},
        {QStringLiteral("1\t2\r\n\r\n3\t4"), {{"1", "2"}, {""}, {"3", "4"}}},
        {QStringLiteral("\"a\tb\"\t\"say \"\"hi\"\"\"\t\"x\r\ny\"\n"), {{"a\tb", "say \"hi\"", "x\r\ny"}}},
        {QStringLiteral("a\"b\t\n"), {{"a\"b", ""}}},
        {QString(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(up::parseRange(c.text), c.table) << qPrintable(c.text);
}

TEST_F(SchoolUploadTest, APasteFillsTheInputColumnsAndRefusesARangeThatDoesNotFit)
{
    QList<up::Row> rows(3);
    rows[0].remark = QStringLiteral(" 등급 오류");
    // Too many columns: the extra cells never reach the remark column; too few leave the rest.
    ASSERT_EQ(up::paste(rows, 1, 1, {{"1", "2", "가학교", "가", "3", "extra", "more"}, {"2", "1"}}, 3),
              up::PasteStatus::Pasted);
    EXPECT_EQ(rows[0].cell(5), QStringLiteral("3"));
    EXPECT_EQ(rows[0].remark, QStringLiteral(" 등급 오류"));
    EXPECT_EQ(rows[1].cell(2), QStringLiteral("1"));
    EXPECT_TRUE(rows[1].cell(3).isEmpty());

    ASSERT_EQ(up::paste(rows, 2, 4, {{"나", "1", "x"}}, 3), up::PasteStatus::Pasted);
    EXPECT_EQ(rows[1].cell(4) + rows[1].cell(5) + rows[1].remark, QStringLiteral("나1"));

    EXPECT_EQ(up::paste(rows, 3, 1, {{QString(150, QLatin1Char('x'))}}, 3), up::PasteStatus::Pasted);
    EXPECT_EQ(rows[2].code.size(), up::kCellChars);

    // 999 rows fit the grid from its first row, one more does not; nothing of it is written.
    QList<QStringList> big(up::kGridRows, QStringList{QStringLiteral("1")});
    QList<up::Row> grid(up::kGridRows);
    EXPECT_EQ(up::paste(grid, 1, 1, big), up::PasteStatus::Pasted);
    EXPECT_EQ(up::paste(grid, 2, 1, big), up::PasteStatus::TooManyRows);
    big << QStringList{QStringLiteral("2")};
    QList<up::Row> fresh(up::kGridRows);
    EXPECT_EQ(up::paste(fresh, 1, 1, big), up::PasteStatus::TooManyRows);
    EXPECT_EQ(up::dataRowCount(fresh), 0);
}

TEST_F(SchoolUploadTest, AHeaderRowAndABlankLineInThePasteAreRefusedAtTheCheck)
{
    QList<up::Row> rows(up::kGridRows);
    const auto range = up::parseRange(QStringLiteral("코드\t등급\t학교명\t단축명\t구분\r\n1\t1\t가학교\t가\t1\r\n\r\n2\t2\t나학교\t나\t2\r\n"));
    ASSERT_EQ(up::paste(rows, 1, 1, range), up::PasteStatus::Pasted);
    EXPECT_EQ(up::dataRowCount(rows), 4);
    EXPECT_EQ(up::upload(rows), up::Outcome::Refused);
    EXPECT_EQ(rows[0].remark, up::remark::kCodeFormat + up::remark::kLevel + up::remark::kDivision);
    EXPECT_TRUE(rows[1].remark.isEmpty());
    EXPECT_EQ(rows[2].remark, up::remark::kCodeFormat + up::remark::kLevel + up::remark::kDivision);
    EXPECT_EQ(count(QStringLiteral("C_SCHOOL")), 0);
}

TEST_F(SchoolUploadTest, AFailedCheckReadMarksItsRowAndStops)
{
    QList<up::Row> rows{good(QStringLiteral("1"), QStringLiteral("하나")), good(QStringLiteral("2"), QStringLiteral("둘"))};
    rows[1].remark = QStringLiteral(" old");
    exec(QStringLiteral("ALTER TABLE C_SCHOOL RENAME TO C_SCHOOL_AWAY"));
    EXPECT_EQ(up::upload(rows), up::Outcome::ReadFailed);
    EXPECT_EQ(rows[0].remark, up::remark::kCodeReadError);
    EXPECT_EQ(rows[1].remark, QStringLiteral(" old"));  // not examined
    EXPECT_EQ(sink.shown.size(), 1);
}

TEST_F(SchoolUploadTest, TheScreenTakesAPastedRangeChecksItAndStoresIt)
{
    addSchool(QStringLiteral("001"), QStringLiteral("있는교"));
    ASSERT_TRUE(gfbScreenRegistered(505));
    TORVA505 screen;
    screen.load();
    auto* grid = screen.findChild<SpreadGrid*>(QStringLiteral("SP1"));
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->MaxRows(), 999);
    EXPECT_EQ(grid->MaxCols(), 6);

    // Pasted with Ctrl+V from the clipboard, header row included.
    QGuiApplication::clipboard()->setText(
        QStringLiteral("코드\t등급\t학교명\t단축명\t구분\r\n1\t1\t있는학교2\t새교\t1\r\n2\t2\t둘학교\t둘\t2\t메모\r\n"));
    grid->setActiveCell(1, 1);
    auto* view = grid->findChild<QAbstractItemView*>(QStringLiteral("cells"));
    ASSERT_TRUE(view);
    QTest::keySequence(view, QKeySequence::Paste);
    EXPECT_EQ(grid->text(3, 4), QStringLiteral("둘"));
    EXPECT_TRUE(grid->text(3, 6).isEmpty());  // the extra cell never reaches the remarks

    QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdUpload")), Qt::LeftButton);
    EXPECT_EQ(sink.numbers(), QList<int>{8071});
    EXPECT_EQ(grid->text(1, 6), up::remark::kCodeFormat + up::remark::kLevel + up::remark::kDivision);
    EXPECT_EQ(grid->text(2, 1), QStringLiteral("001"));
    EXPECT_EQ(grid->text(2, 6), up::remark::kCodeStored);
    EXPECT_TRUE(grid->text(3, 6).isEmpty());
    EXPECT_EQ(count(QStringLiteral("C_SCHOOL")), 1);

    // A range longer than the grid is refused whole.
    sink.clear();
    grid->setActiveCell(1, 901);
    screen.pasteRange(QStringLiteral("5\t1\tx\ty\t1\n").repeated(100));
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].text, up::tooManyRowsText());
    EXPECT_TRUE(grid->text(901, 1).isEmpty());

    // Reset, corrected rows, stored; the grid is left empty.
    sink.clear();
    screen.m_clear();
    EXPECT_TRUE(grid->text(1, 6).isEmpty());
    grid->setActiveCell(1, 1);
    screen.pasteRange(QStringLiteral("2\t1\t새학교\t새교\t1\n3\t2\t둘학교\t둘\t2\n"));
    QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdUpload")), Qt::LeftButton);
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(count(QStringLiteral("C_SCHOOL")), 3);
    EXPECT_EQ(grid->MaxRows(), 0);
}
