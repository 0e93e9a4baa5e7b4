/*
 * Checks what a message call shows, what it returns, and what the error log leaves behind. A
 * recording sink stands in for the dialogs: it hands out queued answers and keeps each shown
 * message, so tests queue answers first and inspect the list afterwards. The error log tests also
 * read the C_ERROR table and the fixture's termination count, since an error can end in a row, in
 * the end of the program, or in both a message and an exit.
 */
#include "dbtest.h"

#include "messages.h"

using Messages = DbTest;

TEST_F(Messages, CatalogueEntriesShowWithKindTitleAndAnswer)
{
    sink.answers.enqueue(7);
    EXPECT_EQ(gfMessage(13), QStringLiteral("OK"));
    EXPECT_EQ(gfMessage(14), QStringLiteral("NO"));
    // The return value is the word OK or NO, while the global keeps the button's number as text: 7
    // goes with NO, and the Yes answered below gives OK and 6.
    EXPECT_EQ(gsMsgResult, QStringLiteral("7"));
    sink.answer({RecordingSink::Yes});
    EXPECT_EQ(gfMessage(99), QStringLiteral("OK"));
    EXPECT_EQ(gsMsgResult, QStringLiteral("6"));
    ASSERT_EQ(sink.shown.size(), 3);
    EXPECT_EQ(sink.shown[0].kind, MsgKind::Information);
    EXPECT_EQ(sink.shown[0].title, QStringLiteral("정  보"));
    EXPECT_EQ(sink.shown[0].text, QStringLiteral("저장 되었습니다."));
    EXPECT_EQ(sink.shown[1].title, QStringLiteral("선  택"));
    EXPECT_EQ(sink.shown[2].text, QStringLiteral("프로그램을 종료 하시겠습니까?"));
}

TEST_F(Messages, MultiLineTextsJoinWithCrLf)
{
    gfMessage(15);
    gfMessage(8058);
    ASSERT_EQ(sink.shown.size(), 2);
    EXPECT_EQ(sink.shown[0].kind, MsgKind::Caution);
    EXPECT_EQ(sink.shown[0].title, QStringLiteral("주  의"));
    EXPECT_EQ(sink.shown[0].text, QStringLiteral("사용 등록된 프로그램이 없습니다.\r\n전산 관리자에게 문의하여 주십시오."));
    // A last line of blanks is kept, so the text still ends with the line break and two spaces.
    EXPECT_EQ(sink.shown[1].text, QStringLiteral("결재 취소할 내역을 선택 후 처리하세요.\r\n  "));
}

TEST_F(Messages, UnknownNumberShowsCallersTextAsCaution)
{
    EXPECT_EQ(gfMessage(12345, QStringLiteral("abc")), QStringLiteral("OK"));
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].kind, MsgKind::Caution);
    EXPECT_EQ(sink.shown[0].text, QStringLiteral("abc"));
    // With neither a catalogue entry nor a caller's text nothing is shown: the result is empty,
    // the global becomes NO, and the count of shown messages stays at 1.
    EXPECT_EQ(gfMessage(12345, QString()), QString());
    EXPECT_EQ(gsMsgResult, QStringLiteral("NO"));
    EXPECT_EQ(sink.shown.size(), 1);
}

TEST_F(Messages, MessageTextIsAWarningWithOk)
{
    EXPECT_EQ(gfMessageText(QStringLiteral("카드 승인 거절"), QStringLiteral("E")), QStringLiteral("OK"));
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].kind, MsgKind::Warning);
    EXPECT_EQ(sink.shown[0].title, QStringLiteral("경  고"));
}

TEST_F(Messages, ErrorRowCutsDescriptionAndExtraWithTrailingBlank)
{
    // 5 + 295 = 300 characters, longer than the row keeps. The stored text is the first 250 plus
    // one blank, 251 in all, with the apostrophe turned into a backquote.
    const QString description = QStringLiteral("it's ") + QString(295, QLatin1Char('d'));
    const QString extra = QString(2000, QLatin1Char('x'));
    gsErrorLog({QStringLiteral("42"), description}, QStringLiteral("TORVA105 : sSaveQuery"), extra);
    ASSERT_EQ(count(QStringLiteral("C_ERROR")), 1);
    const QString msg = scalar(QStringLiteral("SELECT ERRMSG FROM C_ERROR")).toString();
    EXPECT_EQ(msg.size(), 251);
    EXPECT_TRUE(msg.startsWith(QStringLiteral("it`s ")));
    EXPECT_TRUE(msg.endsWith(QLatin1Char(' ')));
    // The extra text is cut separately: 1500 of its 2000 characters, then the blank.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ERROTHER FROM C_ERROR")).toString(), extra.left(1500) + QLatin1Char(' '));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ERRPROG FROM C_ERROR")).toString(), QStringLiteral("TORVA105 : sSaveQuery"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ERRNO FROM C_ERROR")).toString(), QStringLiteral("42"));
    // Only the length is checked, as the moment of writing differs on each run.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ERRTIME FROM C_ERROR")).toString().size(), 19);
    EXPECT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(terminated, 0);
}

TEST_F(Messages, FatalErrorEndsWithoutRow)
{
    // This number alone changes the outcome: the message is still shown, but the program ends and
    // no row is written.
    gsErrorLog({kFatalErrorNumber, QStringLiteral("connection lost")}, QStringLiteral("x : y"));
    EXPECT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(terminated, 1);
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 0);
}

TEST_F(Messages, ErrorRowThatCannotBeWrittenEndsTheProgram)
{
    // An earlier, unrelated failure on the main connection must not be shown as the reason.
    RecordSet rs;
    long n = 0;
    EXPECT_FALSE(gfbSqlSelectDB(QStringLiteral("SELECT NOSUCHCOLUMN FROM C_LOG"), {}, rs, n));
    // Drops whatever the failed select showed, so that the two messages counted below come from
    // the error log call alone.
    sink.shown.clear();
    // Without its table the row cannot be inserted, which forces a failure of the statement while
    // the connection stays usable.
    exec(QStringLiteral("DROP TABLE C_ERROR"));
    gsErrorLog({QStringLiteral("1"), QStringLiteral("boom")}, QStringLiteral("x : y"));
    EXPECT_EQ(terminated, 1);
    ASSERT_EQ(sink.shown.size(), 2);
    EXPECT_EQ(sink.shown[0].text, QStringLiteral("boom"));
    // The write's own failure, in the program's words: the driver's would go to the row.
    EXPECT_EQ(sink.shown[1].text, gfDbFailureText(DbFailure::Statement));
}
