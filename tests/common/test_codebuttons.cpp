/*
 * Fills an array of buttons from a code group in the test database and checks the captions, the
 * grid, the clicks and the code list that is filled beside it. A load makes one button per code
 * and one list row per button: row 0 is an "all" row, row i belongs to button i, and an empty row
 * closes the list. A select looks its text up in the list and presses the button of that row, so
 * the array and the list must come from the same load. The fixture records the numbers of clicked
 * buttons, which lets a test tell a press that is announced from one that is not.
 */
#include "codebuttons.h"
#include "dbtest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

namespace {

// Buttons are numbered from 1 to count(), in step with the list rows, not from 0.
QStringList captions(const CodeButtonArray& array)
{
    QStringList out;
    for (int i = 1; i <= array.count(); ++i)
        out << array.button(i)->text();
    return out;
}

// lastRow() is included, so the "**" row and the empty closing row appear in the result and have
// to be expected.
QStringList codeColumn(const CodeList& codes)
{
    QStringList out;
    for (int r = 0; r <= codes.lastRow(); ++r)
        out << codes.code(r);
    return out;
}

QStringList sl(std::initializer_list<const char*> items)
{
    QStringList out;
    for (const char* s : items)
        out << QString::fromUtf8(s);
    return out;
}

// The fixture's array lent to a window for one test goes back before the window deletes its children.
struct Lend {
    QWidget& widget;
    // Locals die in reverse order, so a Lend declared after its window runs first. Without it the
    // window would delete a fixture member that was never allocated with new.
    ~Lend() { widget.setParent(nullptr); }
};

}  // namespace

class CodeButtons : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // The array is also the context object, so the connection ends with it.
        QObject::connect(&array, &CodeButtonArray::clicked, &array, [this](int i) { clicks << i; });
    }
    CodeButtonArray array;
    CodeList codes;
    QList<int> clicks;
};

TEST_F(CodeButtons, OneButtonPerCodeInUseOrEveryCodeForE)
{
    // With A out of use the two key forms differ: GT022 gives N and S, EGT022 gives all three
    // codes.
    exec(QStringLiteral("UPDATE C_GONGTONG SET USEYN = 'N' WHERE L_GRP_COD = '22' AND S_GRP_COD = 'A'"));
    gsCodeButtonLoad(&array, codes, QStringLiteral("GT022"), 4);
    EXPECT_EQ(captions(array), sl({"[N]동복", "[S]하복"}));
    // Two buttons make four rows: the "**" row, N, S and the empty row.
    EXPECT_EQ(codeColumn(codes), sl({"**", "N", "S", ""}));
    EXPECT_EQ(codes.text(0), QStringLiteral("**"));
    EXPECT_EQ(codes.extra(0), QStringLiteral("**"));
    // The extra column holds the bare name, without the bracketed code of the caption.
    EXPECT_EQ(codes.extra(2), QStringLiteral("하복"));

    gsCodeButtonLoad2(&array, codes, QStringLiteral("EGT022"), 4);
    EXPECT_EQ(captions(array), sl({"[N]동복", "[S]하복", "[A]공통"}));
    EXPECT_EQ(codeColumn(codes), sl({"**", "N", "S", "A", ""}));

    gsCodeButtonLoad(&array, codes, QStringLiteral("CGT01"), 4);
    EXPECT_EQ(array.count(), 10);
    EXPECT_EQ(array.button(1)->text(), QStringLiteral("[01]상의"));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(CodeButtons, FiveCodesInFourColumnsMakeTwoRows)
{
    // A group of its own fixes the number of buttons at five, whatever the base fixture seeds.
    exec(QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES "
                        "('90', '1', 'a', 1, 'Y'), ('90', '2', 'b', 2, 'Y'), ('90', '3', 'c', 3, 'Y'), "
                        "('90', '4', 'd', 4, 'Y'), ('90', '5', 'e', 5, 'Y')"));
    QWidget frame;
    auto* layout = new QVBoxLayout(&frame);
    layout->addWidget(&array);
    const Lend lend{array};
    gsCodeButtonLoad(&array, codes, QStringLiteral("GT090"), 4);
    frame.show();
    // The layout is settled at once, so that the geometry read below is final.
    frame.layout()->activate();

    ASSERT_EQ(array.count(), 5);
    const QRect first = array.button(1)->geometry();
    EXPECT_EQ(first.size(), array.buttonSize());
    for (int i = 2; i <= 4; ++i) {
        const QRect r = array.button(i)->geometry();
        EXPECT_EQ(r.top(), first.top()) << i;
        // Neighbours are one button width plus a gap of 13 pixels apart, measured from left edge
        // to left edge.
        EXPECT_EQ(r.left() - array.button(i - 1)->geometry().left(), first.width() + 13) << i;
    }
    const QRect fifth = array.button(5)->geometry();
    // Counted from 0, button 5 has place 4: row 4 / 4 = 1, column 4 % 4 = 0, right below button 1.
    EXPECT_EQ(fifth.left(), first.left());
    EXPECT_EQ(fifth.top() - first.top(), first.height() + 13);
    for (int i = 1; i <= 5; ++i)
        EXPECT_TRUE(array.button(i)->isVisible()) << i;

    // More than four columns are not laid out.
    gsCodeButtonLoad(&array, codes, QStringLiteral("GT090"), 9);
    // Nine columns were asked for, yet button 5 still wraps. With five or more columns it would be
    // in row 0, column 4.
    EXPECT_EQ(array.rowOf(5), 1);
    EXPECT_EQ(array.columnOf(5), 0);
}

TEST_F(CodeButtons, RefillLeavesNoStaleButton)
{
    gsCodeButtonLoad(&array, codes, QStringLiteral("GT022"), 4);
    // A pressed button goes into the refill, so the test can see that its state does not outlive
    // it.
    array.press(3);
    exec(QStringLiteral("UPDATE C_GONGTONG SET USEYN = 'N' WHERE L_GRP_COD = '22' AND S_GRP_COD <> 'N'"));
    gsCodeButtonLoad(&array, codes, QStringLiteral("GT022"), 4);
    EXPECT_EQ(array.count(), 1);
    // Counts the child widgets as well as count(): no event loop runs here, so an old button
    // merely marked for later deletion would still be found.
    EXPECT_EQ(array.findChildren<QPushButton*>().size(), 1);
    EXPECT_TRUE(array.checkedIndexes().isEmpty());

    // A group without codes in use: no button, a list of rows 0 and 1.
    gsCodeButtonLoad(&array, codes, QStringLiteral("GT099"), 4);
    EXPECT_EQ(array.count(), 0);
    EXPECT_EQ(array.findChildren<QPushButton*>().size(), 0);
    EXPECT_EQ(codeColumn(codes), sl({"**", ""}));
    // The closing row has an empty code, but no button belongs to it, so empty text must not count
    // as a match.
    EXPECT_FALSE(gfbCodeButtonSelect(&array, codes, QStringLiteral("")));
    EXPECT_FALSE(gfbCodeButtonSelect(&array, codes, QStringLiteral("N")));
}

TEST_F(CodeButtons, KeyWithAnotherFirstLetterIsRefusedAndChangesNothing)
{
    gsCodeButtonLoad(&array, codes, QStringLiteral("GT023"), 4);
    const CodeList before = codes;
    // A foreign letter, the right letters in lower case and a null key are all refused in the same
    // way.
    for (const QString& key : {QStringLiteral("XGT022"), QStringLiteral("gt022"), QString()}) {
        // Cleared on each pass, so message 17 must come exactly once per key.
        sink.clear();
        gsCodeButtonLoad(&array, codes, key, 4);
        EXPECT_EQ(sink.numbers(), QList<int>{17}) << qPrintable(key);
        EXPECT_EQ(array.count(), 3);
        EXPECT_TRUE(codes == before);
    }
}

TEST_F(CodeButtons, SelectPressesOnlyTheMatchingButtonAndClicksIt)
{
    gsCodeButtonLoad(&array, codes, QStringLiteral("GT022"), 4);
    EXPECT_TRUE(gfbCodeButtonSelect(&array, codes, QStringLiteral("S")));
    EXPECT_EQ(array.checkedIndexes(), QList<int>{2});
    // A select emits clicked just as a mouse click would, so connected code runs for both.
    EXPECT_EQ(clicks, QList<int>{2});

    EXPECT_TRUE(gfbCodeButtonSelectCol3(&array, codes, QStringLiteral("공통")));
    EXPECT_EQ(array.checkedIndexes(), QList<int>{3});
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(clicks, (QList<int>{2, 3}));

    clicks.clear();
    // These miss by case, by naming row 0, by matching the empty closing row, and by giving the
    // caption instead of the code.
    for (const char* miss : {"s", "**", "", "[S]하복"}) {
        // Each pass starts with a pressed button, since a miss must release it. The clicks of this
        // press are dropped before the select is tried.
        array.press(1);
        clicks.clear();
        EXPECT_FALSE(gfbCodeButtonSelect(&array, codes, QString::fromUtf8(miss))) << miss;
        EXPECT_TRUE(array.checkedIndexes().isEmpty()) << miss;
        EXPECT_TRUE(clicks.isEmpty()) << miss;
    }
}

TEST_F(CodeButtons, CheckArrayKeepsSeveralButtonsPressed)
{
    // An array of the check kind lets buttons 1 and 3 stay down together, and a select still
    // leaves just one.
    CodeButtonArray checks(CodeButtonArray::Kind::Check);
    CodeList checkCodes;
    gsCodeButtonLoad2(&checks, checkCodes, QStringLiteral("GT023"), 4);
    QTest::mouseClick(checks.button(1), Qt::LeftButton);
    QTest::mouseClick(checks.button(3), Qt::LeftButton);
    EXPECT_EQ(checks.checkedIndexes(), (QList<int>{1, 3}));
    // Selecting releases the others first.
    EXPECT_TRUE(gfbCodeButtonSelect(&checks, checkCodes, QStringLiteral("G")));
    EXPECT_EQ(checks.checkedIndexes(), QList<int>{2});
}

TEST_F(CodeButtons, PairedCodeBoxFollowsClicksAndTyping)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* box = new QLineEdit(&window);
    auto* next = new QLineEdit(&window);
    // The box looks a code up once it is full, so with length 1 a single key is enough.
    box->setMaxLength(1);
    layout->addWidget(box);
    layout->addWidget(&array);
    layout->addWidget(next);
    const Lend lend{array};
    array.setFocusPolicy(Qt::NoFocus);
    gsCodeButtonLoad(&array, codes, QStringLiteral("GT022"), 4);
    // The load creates the buttons, so their focus policy can be set only after it. Without focus
    // on the buttons, the focus can pass from the box straight to the next field.
    for (int i = 1; i <= array.count(); ++i)
        array.button(i)->setFocusPolicy(Qt::NoFocus);
    gsCodeBoxPair(&array, &codes, box);
    window.show();
    QApplication::setActiveWindow(&window);
    // hasFocus() at the end holds only in an active window.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    QTest::mouseClick(array.button(2), Qt::LeftButton);
    EXPECT_EQ(box->text(), QStringLiteral("S"));
    // One click is recorded, so writing the code into the box does not press the button a second
    // time.
    EXPECT_EQ(clicks, QList<int>{2});

    // Lower case is turned to capitals before the lookup.
    box->clear();
    clicks.clear();
    QTest::keyClicks(box, QStringLiteral("n"));
    EXPECT_EQ(box->text(), QStringLiteral("N"));
    EXPECT_EQ(array.checkedIndexes(), QList<int>{1});
    EXPECT_EQ(clicks, QList<int>{1});

    // A code of the full length that is not in the group empties the box.
    box->clear();
    QTest::keyClicks(box, QStringLiteral("z"));
    EXPECT_TRUE(box->text().isEmpty());
    EXPECT_TRUE(array.checkedIndexes().isEmpty());

    // Enter presses the typed code's button even before the full length, then moves on.
    box->setMaxLength(2);
    box->setFocus();
    QTest::keyClicks(box, QStringLiteral("a"));
    EXPECT_TRUE(array.checkedIndexes().isEmpty());
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(array.checkedIndexes(), QList<int>{3});
    EXPECT_EQ(box->text(), QStringLiteral("A"));
    EXPECT_TRUE(next->hasFocus());
}
