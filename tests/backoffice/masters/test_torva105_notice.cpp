/*
 * Checks how a school's notices are numbered, found by period, rewritten and refused, first
 * through SchoolNotice and at the end through the dialog. A test seeds rows with addNotice, calls
 * save, latest or latestOverlapping, and reads the stored row back with rowOf, so what a call
 * reports and what the table holds are compared separately. The tests count on starting with no
 * notices stored. Messages to the user collect in the fixture's sink, which stays empty when
 * SchoolNotice refuses a save and fills when the dialog reports one.
 */
#include "dbtest.h"
#include "outcometext.h"
#include "schoolnotice.h"
#include "textutil.h"
#include "torva105_notice.h"
#include "otherconnection.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPlainTextEdit>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// Text that is not a date in this form gives an invalid QDate rather than an error, so a typing
// slip in a test shows up only in the comparison that follows.
QDate d(const char* text) { return QDate::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd")); }

}  // namespace

class SchoolNoticeTest : public DbTest {
protected:
    // Inserts directly, without SchoolNotice, so a test can lay down numbers and overlapping
    // periods that save would merge or number otherwise.
    void addNotice(const QString& school, const QString& seq, const char* start, const char* end,
                   const QString& text)
    {
        exec(QStringLiteral("INSERT INTO C_SCHOOLNOTICE (COMPANY, SCHOOLCD, NOTICESEQ, STARTDT, ENDDT, NOTICE) "
                            "VALUES ('01', ?, ?, ?, ?, ?)"),
             {school, seq, QString::fromLatin1(start), QString::fromLatin1(end), text});
    }
    // Joins period and text into one string, so a single comparison shows whether any of the three
    // changed. With || a NULL in one column would make the whole result NULL.
    QString rowOf(const QString& seq, const QString& school = QStringLiteral("001"))
    {
        return scalar(QStringLiteral("SELECT STARTDT || '|' || ENDDT || '|' || NOTICE FROM C_SCHOOLNOTICE "
                                     "WHERE COMPANY = '01' AND SCHOOLCD = ? AND NOTICESEQ = ?"),
                      {school, seq})
            .toString();
    }

    SchoolNotice notices;
};

TEST_F(SchoolNoticeTest, FirstNoticeOfASchoolIsNumberOne)
{
    EXPECT_FALSE(notices.latest(QStringLiteral("001")));

    QString seq;
    // A period of one day, its start equal to its end, is valid. The blanks around the text are
    // dropped before it is stored.
    ASSERT_EQ(what(notices.save(QStringLiteral("001"), d("2024-03-01"), d("2024-03-01"), QStringLiteral("  하루만  "), &seq)), QStringLiteral("done"));
    EXPECT_EQ(seq, QStringLiteral("001"));
    EXPECT_EQ(rowOf(seq), QStringLiteral("2024-03-01|2024-03-01|하루만"));

    const std::optional<SchoolNoticeRow> row = notices.latest(QStringLiteral("001"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->start, d("2024-03-01"));
    EXPECT_EQ(row->end, d("2024-03-01"));
    EXPECT_EQ(row->notice, QStringLiteral("하루만"));
}

TEST_F(SchoolNoticeTest, SaveRewritesTheLatestOverlappingNoticeOrAddsTheNext)
{
    addNotice(QStringLiteral("001"), QStringLiteral("001"), "2024-01-01", "2024-01-31", QStringLiteral("A"));
    addNotice(QStringLiteral("001"), QStringLiteral("002"), "2024-01-20", "2024-02-10", QStringLiteral("B"));
    addNotice(QStringLiteral("001"), QStringLiteral("003"), "2024-05-01", "2024-05-31", QStringLiteral("C"));
    // This notice covers the whole of 2024 and has a greater number than those of school 001. If
    // the search or the numbering looked across schools, the saves below would rewrite 009 or
    // continue with 010.
    addNotice(QStringLiteral("002"), QStringLiteral("009"), "2024-01-01", "2024-12-31", QStringLiteral("OTHER"));

    // Overlapping 001 and 002: only the greater is rewritten, its number kept.
    QString seq;
    ASSERT_EQ(what(notices.save(QStringLiteral("001"), d("2024-01-25"), d("2024-02-05"), QStringLiteral("B2"), &seq)), QStringLiteral("done"));
    EXPECT_EQ(seq, QStringLiteral("002"));
    EXPECT_EQ(rowOf(QStringLiteral("002")), QStringLiteral("2024-01-25|2024-02-05|B2"));
    EXPECT_EQ(rowOf(QStringLiteral("001")), QStringLiteral("2024-01-01|2024-01-31|A"));

    // Touching a period's last day counts as overlapping.
    ASSERT_EQ(what(notices.save(QStringLiteral("001"), d("2024-05-31"), d("2024-06-10"), QStringLiteral("C2"), &seq)), QStringLiteral("done"));
    EXPECT_EQ(seq, QStringLiteral("003"));

    // A period meeting none starts the next number; earlier ones stay as history.
    ASSERT_EQ(what(notices.save(QStringLiteral("001"), d("2024-07-01"), d("2024-07-02"), QStringLiteral("D"), &seq)), QStringLiteral("done"));
    EXPECT_EQ(seq, QStringLiteral("004"));
    EXPECT_EQ(count(QStringLiteral("C_SCHOOLNOTICE"), QStringLiteral("SCHOOLCD = '001'")), 4);
    EXPECT_EQ(rowOf(QStringLiteral("009"), QStringLiteral("002")), QStringLiteral("2024-01-01|2024-12-31|OTHER"));
}

TEST_F(SchoolNoticeTest, SearchFindsTheLatestOverlappingNotice)
{
    addNotice(QStringLiteral("001"), QStringLiteral("001"), "2024-01-01", "2024-01-31", QStringLiteral("A"));
    addNotice(QStringLiteral("001"), QStringLiteral("002"), "2024-01-20", "2024-02-10", QStringLiteral("B"));
    // 5 to 10 January lies inside 001 only, as 002 starts on the 20th, so the lower number is the
    // right answer here.
    std::optional<SchoolNoticeRow> row = notices.latestOverlapping(QStringLiteral("001"), d("2024-01-05"), d("2024-01-10"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->notice, QStringLiteral("A"));
    // This period covers both notices, and the greater number wins.
    row = notices.latestOverlapping(QStringLiteral("001"), d("2023-12-01"), d("2024-12-01"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->notice, QStringLiteral("B"));
    // Notice 002 ends on 2024-02-10, so a search starting one day later finds nothing.
    EXPECT_FALSE(notices.latestOverlapping(QStringLiteral("001"), d("2024-02-11"), d("2024-03-01")));
    // The latest notice is shown whatever its period.
    row = notices.latest(QStringLiteral("001"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->noticeSeq, QStringLiteral("002"));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(SchoolNoticeTest, RefusedSavesWriteNothing)
{
    // Neither "*" nor a null code names a single school, and both get the same message as a
    // missing input.
    EXPECT_EQ(what(notices.save(QStringLiteral("*"), d("2024-01-01"), d("2024-01-02"), QStringLiteral("X"))),
              QStringLiteral("refused 22"));
    EXPECT_EQ(what(notices.save(QString(), d("2024-01-01"), d("2024-01-02"), QStringLiteral("X"))),
              QStringLiteral("refused 22"));
    EXPECT_EQ(what(notices.save(QStringLiteral("001"), d("2024-01-02"), d("2024-01-01"), QStringLiteral("X"))),
              QStringLiteral("refused 8075"));
    // The seeded period is in 2020 and the save asks for 2024, so nothing overlaps and a new
    // number is needed. After 999 there is none of three digits left.
    addNotice(QStringLiteral("001"), QStringLiteral("999"), "2020-01-01", "2020-01-31", QStringLiteral("LAST"));
    EXPECT_EQ(what(notices.save(QStringLiteral("001"), d("2024-01-01"), d("2024-01-02"), QStringLiteral("X"))),
              QStringLiteral("refused: 이 학교의 공지 번호를 모두 사용하여 새 공지를 등록할 수 없습니다. (최대 999)"));
    EXPECT_EQ(count(QStringLiteral("C_SCHOOLNOTICE")), 1);
    EXPECT_TRUE(sink.shown.isEmpty());
    // The last number can still be rewritten.
    EXPECT_EQ(what(notices.save(QStringLiteral("001"), d("2020-01-15"), d("2020-02-15"), QStringLiteral("Y"))),
              QStringLiteral("done"));
}

TEST_F(SchoolNoticeTest, TextIsStoredAsTyped)
{
    // Quotes, percent sign, underscore and line breaks must come back unchanged. Trimming takes
    // only the blanks at the two ends: the one before the first word and the one after the last
    // line break. The final \r\n itself stays, as do the blanks inside the text.
    const QString text = QStringLiteral(" 교복 '할인' 100%_\r\n  둘째 줄 \r\n ");
    QString seq;
    // The second pass uses the same period, so it overlaps the row of the first and rewrites it.
    // That is why one row is expected below.
    for (int i = 0; i < 2; ++i)
        ASSERT_EQ(what(notices.save(QStringLiteral("001"), d("2024-03-01"), d("2024-03-31"), text, &seq)), QStringLiteral("done"));
    EXPECT_EQ(count(QStringLiteral("C_SCHOOLNOTICE")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT NOTICE FROM C_SCHOOLNOTICE")).toString(),
              QStringLiteral("교복 '할인' 100%_\r\n  둘째 줄 \r\n"));
    EXPECT_EQ(trimBlanks(QStringLiteral("   ")), QString());
}

TEST_F(SchoolNoticeTest, LostNumberRaceRetriesWithTheNextNumber)
{
    // On SQLite the save's write lock keeps every other writer out, so no race can happen there.
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's write lock rules the race out";
    addNotice(QStringLiteral("001"), QStringLiteral("001"), "2024-01-01", "2024-01-31", QStringLiteral("A"));
    // Another user's notice of the same school takes the chosen number once, on its own
    // connection, between the read of the greatest number and the insert.
    QStringList tried;
    OtherConnection other(QStringLiteral("other_writer"));
    ASSERT_TRUE(other.isOpen()) << qPrintable(other.lastError());
    // The hook gets each number the save is about to insert. On the first call the other
    // connection stores 002 itself; later calls only record the number, so 003 stays free. An
    // ASSERT in the lambda leaves the lambda, not the test.
    db::setNumberingRaceHook([&](const QString& number) {
        tried << number;
        if (tried.size() > 1)
            return;
        ASSERT_TRUE(other.exec(QStringLiteral("INSERT INTO C_SCHOOLNOTICE (COMPANY, SCHOOLCD, NOTICESEQ, STARTDT, ENDDT, NOTICE) "
                                              "VALUES ('01', '001', ?, '2025-01-01', '2025-01-31', 'OTHER')"),
                               {number}))
            << qPrintable(other.lastError());
    });
    QString seq;
    const Outcome saved = notices.save(QStringLiteral("001"), d("2024-03-01"), d("2024-03-02"), QStringLiteral("B"), &seq);
    // The hook holds references to locals of this test, so it is cleared before the first
    // assertion that could leave the test early. The outcome is kept in a variable for that
    // reason.
    db::setNumberingRaceHook({});
    ASSERT_EQ(what(saved), QStringLiteral("done"));
    EXPECT_EQ(seq, QStringLiteral("003"));
    // The greatest stored number is 001, so 002 is tried first. The retry reads the greatest
    // again, now 002, and goes on to 003.
    EXPECT_EQ(tried, (QStringList{QStringLiteral("002"), QStringLiteral("003")}));
    EXPECT_EQ(rowOf(QStringLiteral("001")), QStringLiteral("2024-01-01|2024-01-31|A"));
    EXPECT_EQ(rowOf(QStringLiteral("002")), QStringLiteral("2025-01-01|2025-01-31|OTHER"));
    EXPECT_EQ(rowOf(QStringLiteral("003")), QStringLiteral("2024-03-01|2024-03-02|B"));
    EXPECT_TRUE(sink.shown.isEmpty());
}

// The dialog: a school chosen shows its latest notice, a period is searched, a refused and an
// accepted save.
TEST_F(SchoolNoticeTest, DialogShowsSearchesAndSavesANotice)
{
    exec(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, USEYN) VALUES "
                        "('01', '001', '가학교', 'Y'), ('01', '002', '나학교', 'Y')"));
    addNotice(QStringLiteral("001"), QStringLiteral("001"), "2020-01-01", "2020-01-31", QStringLiteral("옛 공지"));
    addNotice(QStringLiteral("001"), QStringLiteral("002"), "2021-03-01", "2021-03-31", QStringLiteral("첫줄\r\n둘째줄"));

    TORVA105_NOTICE dialog;
    dialog.show();
    // The expected day comes from the database's date, not from the clock of the machine running
    // the test, as the two may differ around midnight.
    const QDate today = QDate::fromString(gfRdoGetDbSysDate(), QStringLiteral("yyyyMMdd"));
    EXPECT_EQ(dialog.cboSchool()->currentIndex(), 0);
    EXPECT_EQ(dialog.dtStart()->date(), today);
    // The two schools plus a first entry that names none. Index 0 is therefore "no school", and
    // school 001 is at index 1.
    ASSERT_EQ(dialog.cboSchool()->count(), 3);

    dialog.cboSchool()->setCurrentIndex(1);
    // Choosing a school replaces the dates with those of its latest notice, although today lies
    // outside that period.
    EXPECT_EQ(dialog.dtStart()->date(), d("2021-03-01"));
    EXPECT_EQ(dialog.dtEnd()->date(), d("2021-03-31"));
    // The stored text has \r\n, while QPlainTextEdit returns \n between lines.
    EXPECT_EQ(dialog.txtNotice()->toPlainText(), QStringLiteral("첫줄\n둘째줄"));

    dialog.dtStart()->setDate(d("2020-01-10"));
    dialog.dtEnd()->setDate(d("2020-01-20"));
    // The typed period lies within 001 only, so the search goes back past the latest notice.
    dialog.sSelectQuery();
    EXPECT_EQ(dialog.txtNotice()->toPlainText(), QStringLiteral("옛 공지"));
    dialog.dtStart()->setDate(d("2022-01-01"));
    dialog.dtEnd()->setDate(d("2022-01-31"));
    dialog.sSelectQuery();
    EXPECT_EQ(dialog.txtNotice()->toPlainText(), QString());
    // A search without a result empties the text but keeps the typed dates, so the user can write
    // a notice for that period at once.
    EXPECT_EQ(dialog.dtStart()->date(), d("2022-01-01"));

    // The end now lies one day before the start, 2022-01-01, and the save is refused.
    dialog.dtEnd()->setDate(d("2021-12-31"));
    dialog.txtNotice()->setPlainText(QStringLiteral("새 공지"));
    dialog.sSaveQuery();
    EXPECT_EQ(sink.numbers(), QList<int>{8075});
    dialog.dtEnd()->setDate(d("2022-01-31"));
    dialog.txtNotice()->setPlainText(QStringLiteral("새 공지\n'둘째'"));
    dialog.sSaveQuery();
    // January 2022 meets neither stored period, so the notice becomes 003. The \n of the box is
    // written as \r\n, the form the seeded notice has.
    EXPECT_EQ(rowOf(QStringLiteral("003")), QStringLiteral("2022-01-01|2022-01-31|새 공지\r\n'둘째'"));
    EXPECT_EQ(dialog.txtNotice()->toPlainText(), QStringLiteral("새 공지\n'둘째'"));

    dialog.cmdNew_Click();
    EXPECT_EQ(dialog.cboSchool()->currentIndex(), 0);
    EXPECT_EQ(dialog.txtNotice()->toPlainText(), QString());
    // After cmdNew_Click no school is chosen, so this save is refused. The count of 3 is the two
    // seeded notices and the one accepted save.
    dialog.sSaveQuery();
    EXPECT_EQ(sink.numbers(), (QList<int>{8075, 22}));
    EXPECT_EQ(count(QStringLiteral("C_SCHOOLNOTICE")), 3);
}
