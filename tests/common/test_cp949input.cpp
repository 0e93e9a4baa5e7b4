/*
 * Limits text to what a database column can store, counted in CP949 bytes and not in characters.
 * One group of tests covers the plain checks on strings, the others the edit boxes, which refuse
 * typing, composing and pasting beyond the limit. Text set by the program is the exception: a line
 * edit shows it whole, and the field check before saving refuses it. Tests that expect messages
 * install a local recording sink and must take it out again before it goes out of scope.
 */
#include "cp949check.h"
#include "cp949input.h"
#include "recordingsink.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>

#include <type_traits>

namespace {

QString u(const char* s) { return QString::fromUtf8(s); }

// `count` different Hangul syllables, two CP949 bytes each.
QString syllables(int count)
{
    QString s;
    // A step of 28 goes to the next syllable without a final consonant: U+AC00 가, U+AC1C 개 and so
    // on, so no two are alike.
    for (int i = 0; i < count; ++i)
        s += QChar(0xAC00 + i * 28);
    return s;
}

// In a QString it takes two UTF-16 units, a surrogate pair.
const QString kEmoji = u("\xF0\x9F\x98\x80");  // U+1F600, outside the BMP
const QString kRareHanja = QString(QChar(0x4E02));  // not among KS X 1001's ideographs

// What a Korean input method sends: the syllable being composed, then the committed syllable.
void compose(QWidget* box, const QString& syllable)
{
    // Preedit text is displayed but is not yet part of the box's text, so the limit has to hold at
    // the commit that follows.
    QInputMethodEvent preedit(syllable, {});
    QApplication::sendEvent(box, &preedit);
    QInputMethodEvent commit;
    commit.setCommitString(syllable);
    QApplication::sendEvent(box, &commit);
}

void typeKey(QWidget* box, const QString& text)
{
    // The text travels inside the event, so a surrogate pair arrives as a single key press.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(box, &press);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(box, &release);
}

void pasteInto(QLineEdit* box, const QString& text)
{
    // This replaces whatever is on the clipboard, since paste() takes its text from there.
    QApplication::clipboard()->setText(text);
    box->paste();
}

}  // namespace

TEST(Cp949Fits, CountsBytesAsTheColumnDoes)
{
    struct Case { QString text; int bytes; bool fits; };
    // Syllables count 2 and ASCII letters 1, so "ab가" needs 1 + 1 + 2 = 4 bytes. The cases with a
    // limit of 100 have ample room and fail because a character has no CP949 form; the lone
    // surrogate is one of them.
    const Case cases[] = {
        {syllables(22), 44, true},  {syllables(22), 43, false}, {syllables(21), 40, false},
        {QString(40, u'a'), 40, true}, {QString(41, u'a'), 40, false},
        {u("ab가"), 4, true},       {u("ab가"), 3, false},
        {u("똠뷁"), 4, true},       // syllables only the extended code page has
        {u("一"), 2, true},         // an ideograph KS X 1001 has
        {kEmoji, 100, false},       {kRareHanja, 100, false},
        {u("a\xC2\xA0""b"), 100, false},  // the no-break space of a web page
        {QString(QChar(0xD800)), 100, false},
        {QString(), 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cp949Fits(c.text, c.bytes), c.fits) << qPrintable(c.text) << " in " << c.bytes;
}

TEST(Cp949Overflow, NamesTheFirstFieldThatCannotBeStoredWhole)
{
    // Both fields are exactly full, 22 * 2 = 44 and 3 * 2 = 6 bytes, and a full field is no
    // overflow.
    EXPECT_FALSE(cp949Overflow({{u("상호"), syllables(22), 44}, {u("대표자"), u("홍길동"), 6}}));

    // The second and third fields are both too long, 44 over 40 and 120 over 100. The one that
    // comes first in the list is reported.
    const auto tooLong = cp949Overflow(
        {{u("대표자"), u("홍길동"), 6}, {u("상호"), syllables(22), 40}, {u("주소"), syllables(60), 100}});
    ASSERT_TRUE(tooLong);
    // The message gives the limit in bytes and in syllables, 40 / 2 = 20.
    EXPECT_EQ(*tooLong, u("상호은(는) 40바이트(한글 20자)까지 입력할 수 있습니다."));

    // Length is not the trouble here, so the message must quote the character that cannot be
    // written.
    const auto unwritable = cp949Overflow(Cp949Field{u("상호"), u("가") + kEmoji, 40});
    ASSERT_TRUE(unwritable);
    EXPECT_TRUE(unwritable->startsWith(u("상호"))) << qPrintable(*unwritable);
    EXPECT_TRUE(unwritable->contains(kEmoji)) << qPrintable(*unwritable);
}

TEST(Cp949LineEdit, TypedAndComposedTextStopsAtTheByteLimit)
{
    QLineEdit wide;
    gsLimitCp949(&wide, 44);
    for (const QChar c : syllables(22))
        compose(&wide, QString(c));
    EXPECT_EQ(wide.text(), syllables(22));

    QLineEdit box;
    gsLimitCp949(&box, 40);
    QSignalSpy rejected(&box, &QLineEdit::inputRejected);
    for (const QChar c : syllables(22))
        compose(&box, QString(c));
    EXPECT_EQ(box.text(), syllables(20));
    // Twenty syllables fill the 40 bytes, and the last two are each refused with a signal.
    EXPECT_EQ(rejected.count(), 2);
    QTest::keyClicks(&box, QStringLiteral("a"));
    EXPECT_EQ(box.text(), syllables(20));

    // Room for one byte takes a letter but not a syllable, wherever the caret is.
    QLineEdit mixed;
    gsLimitCp949(&mixed, 5);
    QTest::keyClicks(&mixed, QStringLiteral("abcd"));
    // Four bytes are taken and one is free, so a two-byte syllable would make six.
    compose(&mixed, u("가"));
    EXPECT_EQ(mixed.text(), u("abcd"));
    mixed.setCursorPosition(0);
    QTest::keyClicks(&mixed, QStringLiteral("ef"));
    // The "e" takes the last byte and the "f" finds no room. Nothing is pushed out at the end to
    // make way for it.
    EXPECT_EQ(mixed.text(), u("eabcd"));
    mixed.setText(u("abc"));
    compose(&mixed, u("가"));
    compose(&mixed, u("나"));
    EXPECT_EQ(mixed.text(), u("abc가"));
    // Deleting makes room again.
    QTest::keyClick(&mixed, Qt::Key_Backspace);
    QTest::keyClicks(&mixed, QStringLiteral("xy"));
    EXPECT_EQ(mixed.text(), u("abcxy"));
}

TEST(Cp949LineEdit, CharactersCp949CannotWriteAreRefusedNotDropped)
{
    QLineEdit box;
    gsLimitCp949(&box, 40);
    box.setText(u("가나"));
    // Moves the caret to the end without selecting; with a selection the next input would replace
    // the text.
    box.end(false);
    QSignalSpy rejected(&box, &QLineEdit::inputRejected);
    typeKey(&box, kEmoji);
    compose(&box, kRareHanja);
    // One character that cannot be written turns the whole paste away: 다 and 라 are not taken
    // either.
    pasteInto(&box, u("다") + kEmoji + u("라"));
    EXPECT_EQ(box.text(), u("가나"));
    EXPECT_EQ(rejected.count(), 3);
    compose(&box, u("一"));
    EXPECT_EQ(box.text(), u("가나一"));
}

TEST(Cp949LineEdit, APasteTooLongIsCutToWhatFitsAndSaidOnce)
{
    RecordingSink sink;
    setMessageSink(&sink);
    // The box settles the paste once it is done with the edit.
    const auto paste = [](QLineEdit* box, const QString& text) {
        pasteInto(box, text);
        // The cut is finished from the event loop, so the result can be checked only after pending
        // events have run.
        QCoreApplication::processEvents();
    };
    QLineEdit box;
    gsLimitCp949(&box, 40);
    box.setText(u("ab"));
    box.end(false);
    // 42 bytes with what is there: 19 syllables and the letters take 40.
    paste(&box, syllables(20));
    EXPECT_EQ(box.text(), u("ab") + syllables(19));
    // The caret stands behind the paste: 2 letters and 19 syllables.
    EXPECT_EQ(box.cursorPosition(), 21);
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].text, cp949PasteCutText(19, 40));
    EXPECT_TRUE(sink.shown[0].text.contains(u("앞의 19자만")));

    // Into the middle, over a selection: the text around the paste stays, the caret behind it.
    sink.clear();
    box.setText(u("abcd"));
    // Selects "bc". What stays, "a" and "d", takes 2 bytes, so 38 of the 50 letters fit and the
    // caret ends at 1 + 38 = 39.
    box.setSelection(1, 2);
    paste(&box, QString(50, u'x'));
    EXPECT_EQ(box.text(), u("a") + QString(38, u'x') + u("d"));
    EXPECT_EQ(box.cursorPosition(), 39);
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].text, cp949PasteCutText(38, 40));

    // A paste that fits goes in whole and unsaid; a full box takes nothing and says nothing; a
    // text the program sets is not cut.
    sink.clear();
    box.setText(u("ab"));
    box.end(false);
    paste(&box, syllables(19));
    EXPECT_EQ(box.text(), u("ab") + syllables(19));
    paste(&box, syllables(2));
    EXPECT_EQ(box.text(), u("ab") + syllables(19));
    // 60 bytes go in by setText and stay, even after the events have run.
    box.setText(syllables(30));
    QCoreApplication::processEvents();
    EXPECT_EQ(box.text(), syllables(30));
    EXPECT_TRUE(sink.shown.isEmpty());
    // The sink is a local object, so the program must not keep a pointer to it past this test.
    setMessageSink(nullptr);
}

TEST(Cp949LineEdit, ATextSetByTheProgramIsShownWholeAndRefusedAtSave)
{
    RecordingSink sink;
    setMessageSink(&sink);
    QLineEdit name;
    gsLimitCp949(&name, 40);
    QLineEdit ceo;
    gsLimitCp949(&ceo, 20);
    name.setText(syllables(22));
    ceo.setText(syllables(15));
    EXPECT_EQ(name.text(), syllables(22));  // not cut where the user cannot see it
    // The validator marks the text as unacceptable without changing it.
    EXPECT_FALSE(name.hasAcceptableInput());

    // Both long fields break their limits, yet one message comes, for the first of them.
    EXPECT_FALSE(gfCheckCp949Fields({{u("약칭"), u("abc"), 10}, {u("상호"), name.text(), 40},
                                     {u("대표자"), ceo.text(), 20}}));
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].text, u("상호은(는) 40바이트(한글 20자)까지 입력할 수 있습니다."));

    sink.clear();
    name.setText(syllables(20));
    ceo.setText(syllables(10));
    EXPECT_TRUE(gfCheckCp949Fields({{u("상호"), name.text(), 40}, {u("대표자"), ceo.text(), 20}}));
    EXPECT_TRUE(sink.shown.isEmpty());
    setMessageSink(nullptr);
}

TEST(Cp949LineEdit, SettingTheLimitAgainChangesItAndKeepsOneValidator)
{
    QLineEdit box;
    box.setMaxLength(10);
    gsLimitCp949(&box, 4);
    gsLimitCp949(&box, 6);
    // The byte limit takes over from the old limit of 10 characters; 32767 is QLineEdit's default
    // length.
    EXPECT_EQ(box.maxLength(), 32767);
    for (const QChar c : syllables(4))
        compose(&box, QString(c));
    // Three syllables fill the 6 bytes. Under the earlier limit of 4 there would be two.
    EXPECT_EQ(box.text(), syllables(3));
    // The validators are children of the box, so one left over from the first call would be found
    // here.
    EXPECT_EQ(box.findChildren<Cp949LengthValidator*>().size(), 1);
}

// QPlainTextEdit and QTextEdit have no common base class with these editing calls, so a template
// runs the same steps on both.
template <class Box>
void checkMultiLine()
{
    Box box;
    gsLimitCp949(&box, 10);
    QTest::keyClicks(&box, QStringLiteral("ab"));
    QTest::keyClick(&box, Qt::Key_Return);
    for (const QChar c : syllables(4))
        compose(&box, QString(c));
    // The line break counts as one byte: 2 + 1 + 3 * 2 = 9, and a fourth syllable would make 11.
    EXPECT_EQ(box.toPlainText(), u("ab\n") + syllables(3));
    QTest::keyClicks(&box, QStringLiteral("xy"));
    // The "x" fills the tenth byte and the "y" is refused.
    EXPECT_EQ(box.toPlainText(), u("ab\n") + syllables(3) + u("x"));

    box.moveCursor(QTextCursor::Start);
    box.insertPlainText(u("z"));  // a paste ends up here
    compose(&box, kRareHanja);
    typeKey(&box, kEmoji);
    EXPECT_EQ(box.toPlainText(), u("ab\n") + syllables(3) + u("x"));
    QTest::keyClicks(&box, QStringLiteral("q"));  // the caret is where it was
    EXPECT_EQ(box.toPlainText(), u("ab\n") + syllables(3) + u("x"));
    // Delete removes the "a" and "q" takes its place, which also proves that the refused inputs
    // left the caret at the start.
    QTest::keyClick(&box, Qt::Key_Delete);
    QTest::keyClicks(&box, QStringLiteral("q"));
    EXPECT_EQ(box.toPlainText(), u("qb\n") + syllables(3) + u("x"));
}

TEST(Cp949MultiLine, PlainTextEditStopsAtTheByteLimit) { checkMultiLine<QPlainTextEdit>(); }
TEST(Cp949MultiLine, TextEditStopsAtTheByteLimit) { checkMultiLine<QTextEdit>(); }

// A NUL a paste brings is dropped, in one-line and multi-line boxes alike; the rest is taken.
template <class Box>
void pasteWithNul(Box& box)
{
    // The NUL is added as a QChar because u() reads a C string and would stop at it.
    const QString pasted = u("김") + QChar(0) + u("철수");
    // The choice is made at compile time, since QLineEdit has no insertPlainText() and the other
    // branch would not compile for it.
    if constexpr (std::is_same_v<Box, QLineEdit>)
        pasteInto(&box, pasted);
    else
        box.insertPlainText(pasted);
}

TEST(Cp949Input, ANulThatAPasteBringsIsDropped)
{
    QLineEdit line;
    gsLimitCp949(&line, 20);
    pasteWithNul(line);
    EXPECT_EQ(line.text(), u("김철수"));
    // The caret counts the three characters that were kept, not the four that were pasted.
    EXPECT_EQ(line.cursorPosition(), 3);
    QPlainTextEdit plain;
    gsLimitCp949(&plain, 20);
    pasteWithNul(plain);
    EXPECT_EQ(plain.toPlainText(), u("김철수"));
    QTextEdit rich;
    gsLimitCp949(&rich, 20);
    pasteWithNul(rich);
    EXPECT_EQ(rich.toPlainText(), u("김철수"));
}
