/*
 * Runs the form helpers on real Qt widgets and the row count on a database. The three formatting
 * tests walk a table of typed and expected text: the helper rewrites the box, the result and the
 * cursor position are checked, and a second run must change nothing. The selection, clearing and
 * focus tests build small windows and check both what changes and what must stay untouched. Focus
 * checks need an active window, so those tests activate one before they move the focus. The row
 * count tests depend on the global company code and look in the message sink for error reports.
 */
#include "codebuttons.h"
#include "dbtest.h"
#include "login.h"
#include "screenhost.h"
#include "texthelpers.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QFocusEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

struct Case {
    const char* typed;
    const char* shown;
};

// Tables hold plain UTF-8 literals, and decoding them here keeps the Hangul cases intact.
QString u(const char* s) { return QString::fromUtf8(s); }

}  // namespace

TEST(NumberFormat, RewritesTypedAmounts)
{
    // Digits are kept, a minus counts only before the first significant digit, and leading zeros
    // go. So "12-34" loses its minus and gives "1,234", while "0-" drops the zero and keeps the
    // sign. The 21-digit case exceeds a 64-bit integer, so the grouping has to work on the text,
    // not on a converted number.
    const Case cases[] = {
        {"1234567", "1,234,567"}, {"-1234", "-1,234"}, {"12a3", "123"},   {"007", "7"},
        {"-", "-"},               {"0-", "-"},         {"", ""},          {" -12 ", "-12"},
        {"1,234,5", "12,345"},    {"000", "0"},        {"abc", ""},       {"12-34", "1,234"},
        {"123456789012345678901", "123,456,789,012,345,678,901"},
    };
    for (const Case& c : cases) {
        QLineEdit box;
        box.setText(u(c.typed));
        gsNumberFormat(&box);
        EXPECT_EQ(box.text(), u(c.shown)) << c.typed;
        // The cursor must end behind the last character, or the next typed digit would land in the
        // middle of the regrouped number.
        EXPECT_EQ(box.cursorPosition(), box.text().size()) << c.typed;
        // Rewriting the text runs the aid again on its own result, which must stay as it is.
        gsNumberFormat(&box);
        EXPECT_EQ(box.text(), u(c.shown)) << c.typed;
    }
}

TEST(NumberFormat, WorksFromTheChangeHandlerWhileTyping)
{
    QLineEdit box;
    // The rewrite changes the text inside its own change signal, so the handler is entered again.
    // That ends because formatting an already formatted text gives the same text.
    QObject::connect(&box, &QLineEdit::textChanged, &box, [&box] { gsNumberFormat(&box); });
    // Each key meets the result of the one before: "0", then "0-" becomes "-", then "-1", and at
    // the fourth digit "-1,234". A lone minus must therefore survive until its digits arrive.
    QTest::keyClicks(&box, QStringLiteral("0-1234567"));
    EXPECT_EQ(box.text(), QStringLiteral("-1,234,567"));
}

TEST(TelFormat, GroupsDigitsByCount)
{
    // A number starting with 02 has a two-digit first group, others have three. The middle group
    // holds three digits until the total is long enough for four: "021234567" gives 02-123-4567,
    // and one digit more gives 02-1234-5678. With a three-digit first group the same step comes
    // between 10 and 11 digits.
    const Case cases[] = {
        {"0212345678", "02-1234-5678"}, {"021234567", "02-123-4567"}, {"01012345678", "010-1234-5678"},
        {"0311234567", "031-123-4567"}, {"01234567", "012-345-67"},   {"02.123 4567", "02-123-4567"},
        {"02", "02"},                   {"021", "02-1"},              {"02123", "02-123"},
        {"021234", "02-123-4"},         {"123", "123"},               {"1234", "123-4"},
        {"123456", "123-456"},          {"1234567", "123-456-7"},     {"0", "0"},
        // Too long for the pattern: left as typed.
        {"02123456789", "02123456789"}, {"010123456789", "010123456789"}, {"010-1234-56789", "010-1234-56789"},
        {"", ""},
    };
    for (const Case& c : cases) {
        QLineEdit box;
        box.setText(u(c.typed));
        // The helper also changes this string, so it has to be a variable of its own and not the
        // box's text passed directly.
        QString text = box.text();
        gsTelFormat(&box, text);
        EXPECT_EQ(box.text(), u(c.shown)) << c.typed;
        EXPECT_EQ(box.cursorPosition(), box.text().size()) << c.typed;
        // The caller gets back the digits without separators even where the box stays as typed:
        // "010-1234-56789" remains in the box while the string becomes "010123456789".
        QString stripped = u(c.typed);
        stripped.remove(QLatin1Char('-')).remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
        EXPECT_EQ(text, stripped) << c.typed;
        // The second run starts from the displayed text with its hyphens, which must be stripped
        // and put back at the same places.
        text = box.text();
        gsTelFormat(&box, text);
        EXPECT_EQ(box.text(), u(c.shown)) << "again: " << c.typed;
    }
}

TEST(DateFormat, GroupsYearMonthDay)
{
    // Hyphens follow the fourth and the sixth digit as soon as another digit comes after them, so
    // "20241" gives "2024-1". Beyond eight digits the text stays as typed, including hyphens
    // already in it.
    const Case cases[] = {
        {"2024", "2024"},         {"20241", "2024-1"},         {"202401", "2024-01"},
        {"2024011", "2024-01-1"}, {"20240115", "2024-01-15"},  {"2024.01.15", "2024-01-15"},
        {"202401151", "202401151"}, {"2024-01-151", "2024-01-151"}, {"", ""}, {"2", "2"},
    };
    for (const Case& c : cases) {
        QLineEdit box;
        box.setText(u(c.typed));
        QString text = box.text();
        gsDateFormat(&box, text);
        EXPECT_EQ(box.text(), u(c.shown)) << c.typed;
        EXPECT_EQ(box.cursorPosition(), box.text().size()) << c.typed;
        text = box.text();
        gsDateFormat(&box, text);
        EXPECT_EQ(box.text(), u(c.shown)) << "again: " << c.typed;
    }
}

TEST(TextQuoteEscape, CutsToTheLimitInBytesAndLeavesTheBox)
{
    // The limit is the box's maximum length, which Qt counts in characters but the helper counts
    // in bytes, with two for a Hangul syllable. For "a가나다" and a limit of 4, "a가" takes 3 bytes
    // and the next syllable would make 5, so the cut comes before it.
    struct QuoteCase {
        int limit;
        const char* typed;
        const char* prepared;
    } cases[] = {
        {10, "it's", "it's"},        // bound as typed: no doubled apostrophe
        {4, "abcdef", "abcd"},       // the box itself holds four characters
        {4, "가나다", "가나"},       // 6 bytes for a limit of 4
        {5, "가a나다", "가a나"},
        {4, "a가나다", "a가"},       // never half a syllable
        {6, "가나다", "가나다"},
        {0, "가나다라마바사아자차", "가나다라마바사아자차"},  // no limit
    };
    for (const auto& c : cases) {
        QLineEdit box;
        // With limit 0 the box keeps Qt's default maximum length, and the 20 bytes of the last
        // case must come back whole.
        if (c.limit > 0)
            box.setMaxLength(c.limit);
        box.setText(u(c.typed));
        const QString before = box.text();
        EXPECT_EQ(gsTextQuoteEscape(&box), u(c.prepared)) << c.typed;
        // The shortened text is only the return value; the user's input stays in the box.
        EXPECT_EQ(box.text(), before) << c.typed;
        EXPECT_EQ(gsTextQuoteEscape(&box), u(c.prepared)) << "again: " << c.typed;
    }
}

TEST(TextSelectAll, FocusesAndSelectsOnlyATextBoxWithText)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* other = new QLineEdit(&window);
    auto* filled = new QLineEdit(QStringLiteral("가나다"), &window);
    auto* empty = new QLineEdit(&window);
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    combo->setEditText(QStringLiteral("abc"));
    for (QWidget* w : {static_cast<QWidget*>(other), static_cast<QWidget*>(filled),
                       static_cast<QWidget*>(empty), static_cast<QWidget*>(combo)})
        layout->addWidget(w);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The focus starts on a neutral box, so a call that should do nothing can be told from one
    // that takes the focus.
    other->setFocus();

    gsTextSelectAll(empty);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_FALSE(empty->hasSelectedText());
    // An editable combo box is left alone although it contains a line edit with text.
    gsTextSelectAll(combo);
    EXPECT_TRUE(other->hasFocus());
    EXPECT_FALSE(combo->lineEdit()->hasSelectedText());
    // A null pointer must be accepted and do nothing.
    gsTextSelectAll(nullptr);

    gsTextSelectAll(filled);
    EXPECT_TRUE(filled->hasFocus());
    EXPECT_EQ(filled->selectedText(), QStringLiteral("가나다"));
}

TEST(FormClear, EmptiesTextBoxesAndReleasesButtonsOnly)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* line = new QLineEdit(QStringLiteral("x"), &window);
    auto* plain = new QPlainTextEdit(QStringLiteral("y"), &window);
    auto* label = new QLabel(QStringLiteral("label"), &window);
    auto* check = new QCheckBox(&window);
    check->setChecked(true);
    // Radio buttons of one parent exclude each other; a checked one cannot be released plainly.
    auto* radioFrame = new QWidget(&window);
    auto* radioLayout = new QVBoxLayout(radioFrame);
    auto* radioA = new QRadioButton(radioFrame);
    auto* radioB = new QRadioButton(radioFrame);
    radioLayout->addWidget(radioA);
    radioLayout->addWidget(radioB);
    radioA->setChecked(true);
    auto* grouped = new QRadioButton(&window);
    auto* group = new QButtonGroup(&window);
    // Here the exclusion comes from the button group, not from the parent, so releasing this
    // button is a separate case from the radio frame.
    group->addButton(grouped);
    grouped->setChecked(true);
    auto* array = new CodeButtonArray(CodeButtonArray::Kind::Option, &window);
    array->rebuild({QStringLiteral("[N]동복"), QStringLiteral("[S]하복")}, 4);
    array->press(2);
    // An editable combo box and a spin box each contain an inner line edit. Clearing every line
    // edit found below the window would empty these two as well.
    auto* combo = new QComboBox(&window);
    combo->setEditable(true);
    combo->addItems({QStringLiteral("a"), QStringLiteral("b")});
    combo->setCurrentIndex(1);
    auto* spin = new QSpinBox(&window);
    spin->setValue(7);
    auto* grid = new QTableWidget(1, 1, &window);
    auto* cellCheck = new QCheckBox(grid);
    cellCheck->setChecked(true);
    grid->setCellWidget(0, 0, cellCheck);
    for (QWidget* w : std::initializer_list<QWidget*>{line, plain, label, check, radioFrame, grouped, array, combo, spin, grid})
        layout->addWidget(w);

    // Counting starts after the setup, so the press on the array above is not included. The array
    // is connected separately because it has a clicked signal of its own.
    int clicks = 0;
    for (QAbstractButton* b : window.findChildren<QAbstractButton*>())
        QObject::connect(b, &QAbstractButton::clicked, &window, [&clicks] { ++clicks; });
    QObject::connect(array, &CodeButtonArray::clicked, &window, [&clicks] { ++clicks; });

    gsFormClear(&window);

    EXPECT_TRUE(line->text().isEmpty());
    EXPECT_TRUE(plain->toPlainText().isEmpty());
    EXPECT_FALSE(check->isChecked());
    EXPECT_FALSE(radioA->isChecked());
    EXPECT_FALSE(grouped->isChecked());
    EXPECT_TRUE(array->checkedIndexes().isEmpty());
    // Clearing must not look like a user's click, or the click handlers of a form would run while
    // it is being emptied.
    EXPECT_EQ(clicks, 0);
    // Other controls keep their content.
    EXPECT_EQ(label->text(), QStringLiteral("label"));
    EXPECT_EQ(combo->currentText(), QStringLiteral("b"));
    EXPECT_EQ(spin->value(), 7);
    // The check box inside a grid cell belongs to the grid's content and stays checked, though it
    // is also a descendant of the window.
    EXPECT_TRUE(cellCheck->isChecked());
    // The buttons still exclude each other afterwards.
    radioA->setChecked(true);
    radioB->setChecked(true);
    EXPECT_FALSE(radioA->isChecked());
}

TEST(FocusMove, EnterAndSendTabMoveToTheNextControl)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(&window);
    auto* second = new QLineEdit(&window);
    auto* third = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    layout->addWidget(third);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    gsEnterMovesFocus(first);
    first->setFocus();
    int returns = 0;
    QObject::connect(first, &QLineEdit::returnPressed, &window, [&returns] { ++returns; });
    QTest::keyClick(first, Qt::Key_Return);
    EXPECT_TRUE(second->hasFocus());
    // The Enter key is used up by the focus move, so the box never emits returnPressed. A handler
    // on that signal does not run for such a box.
    EXPECT_EQ(returns, 0);

    // The tab goes to whichever control has the focus, here the second box, and takes effect
    // before the call returns.
    gsSendTab();
    EXPECT_TRUE(third->hasFocus());
}

// The deferred select-all of a box that gets the focus never takes the focus back.
TEST(FocusMove, ALaterSelectAllLeavesABoxThatLostTheFocus)
{
    QWidget window;
    auto* layout = new QVBoxLayout(&window);
    auto* first = new QLineEdit(QStringLiteral("2026"), &window);
    auto* second = new QLineEdit(&window);
    layout->addWidget(first);
    layout->addWidget(second);
    window.show();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    first->setFocus();
    gsSelectAllLater(first);
    // The selection is only queued by the call above and happens once events are processed.
    QCoreApplication::processEvents();
    EXPECT_EQ(first->selectedText(), QStringLiteral("2026"));

    first->deselect();
    gsSelectAllLater(first);
    // The focus moves while the request is still waiting. When the request runs, it must find the
    // box without focus and neither select its text nor pull the focus back.
    second->setFocus();
    QCoreApplication::processEvents();
    EXPECT_TRUE(second->hasFocus());
    EXPECT_FALSE(first->hasSelectedText());
}

// A box's leaving check runs for a move within its screen only.
TEST(FocusMove, ALeavingCheckRunsForAMoveWithinTheBoxsScreenOnly)
{
    QWidget page;
    auto* frame = new QWidget(&page);  // the box sits in a frame of its screen
    auto* box = new QLineEdit(frame);
    (new QVBoxLayout(frame))->addWidget(box);
    auto* button = new QPushButton(QStringLiteral("확인"), &page);
    auto* layout = new QVBoxLayout(&page);
    layout->addWidget(frame);
    layout->addWidget(button);
    ScreenHost host(&page);
    ASSERT_TRUE(host.isActive());
    int checks = 0;
    gsOnLeaving(box, [&checks] { ++checks; });
    // Each case starts again from the focused box. The counter is never reset, so the return trips
    // must not trigger the check either. A failed ASSERT_TRUE in here leaves only the lambda.
    const auto inBox = [&] {
        host.back();
        host.focus(box);
        ASSERT_TRUE(box->hasFocus());
    };

    inBox();
    host.focus(host.tree);
    EXPECT_EQ(checks, 0) << "the tree";
    inBox();
    host.toOtherScreen();
    EXPECT_TRUE(host.otherBox->hasFocus());
    EXPECT_EQ(checks, 0) << "another screen";
    inBox();
    {
        // A menu that pops up leaves the focus in the box and tells it so.
        QFocusEvent popup(QEvent::FocusOut, Qt::PopupFocusReason);
        QApplication::sendEvent(box, &popup);
        host.settle();
    }
    EXPECT_EQ(checks, 0) << "a menu";
    inBox();
    {
        QWidget other;
        other.show();
        QApplication::setActiveWindow(&other);
        EXPECT_TRUE(QTest::qWaitForWindowActive(&other));
        EXPECT_EQ(checks, 0) << "another window";
    }
    // The other window took the activation and is gone at the end of its block, so the host window
    // must be active again before the box can get the focus.
    QApplication::setActiveWindow(&host.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&host.window));

    inBox();
    host.focus(button);
    // The total is exactly one, which also shows that none of the earlier moves ran the check
    // late.
    EXPECT_EQ(checks, 1) << "a control of its own screen";
}

using RowCount = DbTest;

TEST_F(RowCount, CountsTheCompanysRowsWithABoundCondition)
{
    // The doubled apostrophes are SQL escaping; the stored name is o'k. The bound values below use
    // that plain form.
    exec(QStringLiteral("INSERT INTO C_USER (COMPANY, USERID, USERNAME, USEYN) VALUES ('01', 'u1', 'o''k', 'Y'), "
                        "('01', 'u2', 'o''k', 'N'), ('02', 'u1', 'o''k', 'Y')"));
    EXPECT_EQ(gfRowCount(QStringLiteral("C_USER")), 3);  // with the fixture's own user
    EXPECT_EQ(gfRowCount(QStringLiteral("C_USER"), QStringLiteral("  AND USERNAME = ? "), {QStringLiteral("o'k")}), 2);
    EXPECT_EQ(gfRowCount(QStringLiteral("C_USER"), QStringLiteral("  AND USERNAME = ? AND USEYN = ? "),
                         {QStringLiteral("o'k"), QStringLiteral("Y")}),
              1);
    // The company is read at the time of the call, so the same query now sees only the single row
    // of company 02.
    gsCompany = QStringLiteral("02");
    EXPECT_EQ(gfRowCount(QStringLiteral("C_USER")), 1);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(RowCount, RefusesATableNameThatIsNotAnIdentifier)
{
    // The table name becomes part of the SQL text and cannot be bound, so anything but a plain
    // identifier gives 0 before a statement runs. That is why no database error is reported.
    EXPECT_EQ(gfRowCount(QStringLiteral("C_USER WHERE 1 = 1 OR COMPANY")), 0);
    EXPECT_EQ(gfRowCount(QStringLiteral("C_USER;DROP TABLE C_USER")), 0);
    EXPECT_EQ(gfRowCount(QString()), 0);
    EXPECT_TRUE(sink.shown.isEmpty());
    // The table still exists and holds just the fixture's user.
    EXPECT_EQ(count(QStringLiteral("C_USER")), 1);
}

TEST_F(RowCount, FailedReadAndOversizedCountGiveZero)
{
    // A failed read gives 0 like an empty table; only the report in the sink tells them apart.
    EXPECT_EQ(gfRowCount(QStringLiteral("NO_SUCH_TABLE")), 0);
    EXPECT_EQ(sink.shown.size(), 1);  // the database layer's report
    sink.clear();

    // The recursive query generates the numbers 1 to 32757 and stores each as a code, which fills
    // the table in one statement.
    exec(QStringLiteral("INSERT INTO C_COMCODE (COMPANY, L_GRP_COD, S_GRP_COD) "
                        "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 32757) "
                        "SELECT '01', '77', CAST(i AS VARCHAR(10)) FROM n"));
    // 32757 rows plus the company's ten unit types: one above the 16-bit limit.
    EXPECT_EQ(gfRowCount(QStringLiteral("C_COMCODE"), QStringLiteral(" AND L_GRP_COD = ? "), {QStringLiteral("77")}), 32757);
    // 32757 + 10 = 32767, the largest signed 16-bit value, is still returned as it is.
    EXPECT_EQ(gfRowCount(QStringLiteral("C_COMCODE")), 32767);
    // One more row makes 32768, which no longer fits, and the result becomes 0 without any report.
    exec(QStringLiteral("INSERT INTO C_COMCODE (COMPANY, L_GRP_COD, S_GRP_COD) VALUES ('01', '77', 'X')"));
    EXPECT_EQ(gfRowCount(QStringLiteral("C_COMCODE")), 0);
    EXPECT_TRUE(sink.shown.isEmpty());
}
