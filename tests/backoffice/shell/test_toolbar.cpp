/*
 * Checks how the main window's two toolbars and its menu follow the active screen and pass presses
 * on to it. The tests open recording screens by number, press buttons or menu items or call
 * gsToolBarClick directly, and then compare the calls collected in g_calls, the messages in the
 * sink and the enabled states written as strings of 0 and 1. goActiveForm links the parts:
 * activating a screen sets it, and a press acts on the screen it holds. Because g_calls and the
 * sink accumulate, a test clears them before the step it wants to judge. The last test covers the
 * screen table alone, without a window.
 */
#include "shellfixture.h"

#include <QAction>
#include <QFrame>
#include <QImage>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

using Toolbar = ShellTest;

namespace {
// "1111 1111": enabled state of TobToolBar1 buttons 1-4, then TobToolBar2 buttons 1-4.
QString buttonStates(MAINMDI* m)
{
    QString s;
    for (const char* bar : {"TobToolBar1", "TobToolBar2"}) {
        // The blank goes in only once the first bar's four digits are there.
        if (!s.isEmpty()) s += QLatin1Char(' ');
        for (int i = 1; i <= 4; ++i)
            s += m->toolbarButton(QString::fromLatin1(bar), i)->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    }
    return s;
}
// The same for the menu items in button order (mnuSearch, mnuClear, mnuSave, mnuDelete | mnuExcel,
// mnuPrint, mnuQuit).
QString menuStates(MAINMDI* m)
{
    // The second group has three digits where the toolbar has four, because no item of its own
    // stands for Preview.
    QString s;
    for (const char* name : {"mnuSearch", "mnuClear", "mnuSave", "mnuDelete", "|", "mnuExcel", "mnuPrint", "mnuQuit"}) {
        if (QLatin1String(name) == QLatin1String("|")) { s += QLatin1Char(' '); continue; }
        s += m->menuItem(QString::fromLatin1(name))->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    }
    return s;
}
}  // namespace

TEST_F(Toolbar, ActivationSetsButtonsAndPairedMenuItems)
{
    openMain();
    typeNumber(QStringLiteral("105"));
    // The second bar holds Excel, Preview, Print and Exit, so 1001 means Excel and Exit. Without
    // the Preview digit the menu shows 101.
    EXPECT_EQ(buttonStates(main), QStringLiteral("1111 1001"));
    EXPECT_EQ(menuStates(main), QStringLiteral("1111 101"));
    // Button 4 (Delete) goes off with the Save menu item; button 3 and the Delete item stay on.
    typeNumber(QStringLiteral("110"));
    EXPECT_EQ(goActiveForm.data(), screen(QStringLiteral("TORVA110")));
    // The pairing crosses over: the Save item follows button 4 and the Delete item button 3.
    // Buttons 1110 therefore read as 1101 in the menu.
    EXPECT_EQ(buttonStates(main), QStringLiteral("1110 0001"));
    EXPECT_EQ(menuStates(main), QStringLiteral("1101 001"));
    EXPECT_TRUE(main->button(QStringLiteral("Menu"))->isEnabled());

    // The Delete menu item still presses Delete: the deletion of 110 is reached through it.
    main->menuItem(QStringLiteral("mnuDelete"))->trigger();
    main->button(QStringLiteral("Save"))->trigger();
    EXPECT_EQ(g_calls, (QStringList{QStringLiteral("TORVA110 m_Delete"), QStringLiteral("TORVA110 m_Save")}));

    // Activating the other screen again switches the buttons back.
    main->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(screen(QStringLiteral("TORVA105"))->parentWidget()));
    EXPECT_EQ(goActiveForm.data(), screen(QStringLiteral("TORVA105")));
    EXPECT_EQ(buttonStates(main), QStringLiteral("1111 1001"));
}

TEST_F(Toolbar, EveryKeyReachesItsMemberOnTheActiveScreen)
{
    openMain();
    typeNumber(QStringLiteral("105"));
    // Preview and Print reach the same member with the arguments 1 and 2. "Other" stands for an
    // unknown key, which must call nothing. Exit is left out because it would close the screen the
    // remaining rows need.
    const struct { const char* key; const char* call; } cases[] = {
        {"Search", "m_Search"}, {"Clear", "m_clear"}, {"Save", "m_Save"}, {"Delete", "m_Delete"},
        {"Excel", "m_Excel"}, {"Preview", "m_Print 1"}, {"Print", "m_Print 2"}, {"Other", nullptr},
    };
    for (const auto& c : cases) {
        g_calls.clear();
        gsToolBarClick(QString::fromLatin1(c.key));
        EXPECT_EQ(g_calls, c.call ? QStringList{QStringLiteral("TORVA105 ") + QString::fromLatin1(c.call)} : QStringList()) << c.key;
    }
    // The menu items press the buttons of their own name.
    const struct { const char* item; const char* call; } items[] = {
        {"mnuSearch", "m_Search"}, {"mnuClear", "m_clear"}, {"mnuSave", "m_Save"}, {"mnuDelete", "m_Delete"},
        {"mnuExcel", "m_Excel"},
    };
    for (const auto& c : items) {
        g_calls.clear();
        main->menuItem(QString::fromLatin1(c.item))->trigger();
        EXPECT_EQ(g_calls, QStringList{QStringLiteral("TORVA105 ") + QString::fromLatin1(c.call)}) << c.item;
    }
    // A disabled item does nothing (Print is not offered by this screen).
    g_calls.clear();
    // QAction::trigger() has no effect on a disabled action, so the press stops before any screen
    // is called.
    main->menuItem(QStringLiteral("mnuPrint"))->trigger();
    EXPECT_TRUE(g_calls.isEmpty());
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(Toolbar, ExitOfTheOnlyScreenShowsThePanelWithAnEmptyBox)
{
    openMain();
    typeNumber(QStringLiteral("105"));
    // The panel is hidden and the number box filled beforehand, so that the panel's return and the
    // empty box can only come from the exit.
    main->mnuMenu_Click();
    ASSERT_TRUE(main->picMenu()->isHidden());
    main->txtPGID()->setText(QStringLiteral("105"));
    main->button(QStringLiteral("Exit"))->trigger();
    // The order counts: the screen is asked to close first and is unloaded after that.
    EXPECT_EQ(g_calls, (QStringList{QStringLiteral("TORVA105 m_Close"), QStringLiteral("TORVA105 unload")}));
    EXPECT_EQ(main->openScreenCount(), 0);
    EXPECT_EQ(goActiveForm.data(), nullptr);
    EXPECT_FALSE(main->picMenu()->isHidden());
    EXPECT_EQ(main->menuPanelTag(), QStringLiteral("ON"));
    EXPECT_EQ(main->txtPGID()->text(), QString());
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(Toolbar, ExitOfOneOfTwoScreensLeavesThePanelAndTheOtherScreenActive)
{
    openMain();
    typeNumber(QStringLiteral("105"));
    typeNumber(QStringLiteral("110"));
    main->mnuMenu_Click();
    ASSERT_EQ(main->menuPanelTag(), QStringLiteral("OFF"));
    // 110 was opened last and is the active screen, so it is the one that closes.
    main->menuItem(QStringLiteral("mnuQuit"))->trigger();
    EXPECT_EQ(main->openScreenCount(), 1);
    EXPECT_TRUE(main->picMenu()->isHidden());
    EXPECT_EQ(main->menuPanelTag(), QStringLiteral("OFF"));
    // The screen left in front is the one the toolbar acts on.
    EXPECT_EQ(goActiveForm.data(), screen(QStringLiteral("TORVA105")));
    // Drops the closing calls of 110, leaving the Search call to show which screen the toolbar now
    // reaches.
    g_calls.clear();
    gsToolBarClick(QStringLiteral("Search"));
    EXPECT_EQ(g_calls, QStringList{QStringLiteral("TORVA105 m_Search")});
}

TEST_F(Toolbar, HidingThePanelFromItsFocusKeepsTheActiveScreen)
{
    // The screen opened first follows the panel in the focus chain: hiding the panel that holds
    // the focus must not hand the focus, and with it the toolbar, to that screen.
    for (const char* focused : {"TreeView1", "txtPGID"}) {
        SCOPED_TRACE(focused);
        openMain();
        // A widget has the keyboard focus only while its window is active, so the focus checks
        // below depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(main));
        typeNumber(QStringLiteral("105"));
        typeNumber(QStringLiteral("110"));
        // The cast is unchecked and relies on the fixture having registered RecordingScreen for
        // this number.
        auto* s110 = static_cast<RecordingScreen*>(screen(QStringLiteral("TORVA110")));
        // Gives 110 a focus widget of its own, which must get the focus back once the panel is
        // gone.
        s110->input->setFocus();
        ASSERT_EQ(goActiveForm.data(), s110);
        QWidget* box = main->findChild<QWidget*>(QString::fromLatin1(focused));
        box->setFocus();
        ASSERT_TRUE(box->hasFocus());

        main->button(QStringLiteral("Menu"))->trigger();
        ASSERT_TRUE(main->picMenu()->isHidden());
        EXPECT_EQ(goActiveForm.data(), s110);
        EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), s110);
        EXPECT_TRUE(s110->input->hasFocus());
        g_calls.clear();
        // The presses confirm that the toolbar really acts on 110, beyond what the pointers say.
        main->button(QStringLiteral("Save"))->trigger();
        main->menuItem(QStringLiteral("mnuDelete"))->trigger();
        EXPECT_EQ(g_calls, (QStringList{QStringLiteral("TORVA110 m_Save"), QStringLiteral("TORVA110 m_Delete")}));
        delete main;
        // The next round opens a new window and must start without an active screen.
        goActiveForm = nullptr;
    }
}

TEST_F(Toolbar, WithoutActiveScreenExitAsksToCloseAndOthersDoNothing)
{
    openMain();
    typeNumber(QStringLiteral("110"));
    // Closed by its own window button: the buttons keep the state it left.
    screen(QStringLiteral("TORVA110"))->parentWidget()->close();
    EXPECT_EQ(goActiveForm.data(), nullptr);
    EXPECT_EQ(buttonStates(main), QStringLiteral("1110 0001"));
    // The seven keys that need a screen stay silent without one. Exit is missing here because it
    // asks the close question, tested next.
    for (const char* key : {"Search", "Clear", "Save", "Delete", "Excel", "Preview", "Print"})
        gsToolBarClick(QString::fromLatin1(key));
    EXPECT_TRUE(sink.shown.isEmpty());
    // Answers are queued before the press, as the question is answered from this list. Here 7
    // keeps the program running and 6 below ends it, which terminated counts.
    sink.answers << 7;
    gsToolBarClick(QStringLiteral("Exit"));
    EXPECT_EQ(sink.numbers(), QList<int>{99});
    EXPECT_EQ(terminated, 0);
    sink.answers << 6;
    gsToolBarClick(QStringLiteral("Exit"));
    EXPECT_EQ(terminated, 1);
}

TEST_F(Toolbar, ScreenFailureIsDroppedExceptOnExit)
{
    openMain();
    typeNumber(QStringLiteral("105"));
    // Makes the screen's next call throw. Under Search the exception disappears without a message
    // or a C_ERROR row.
    g_throwNext = true;
    gsToolBarClick(QStringLiteral("Search"));
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 0);
    // Armed again for Exit, where the failure leads to the close question 99. The answer 7 leaves
    // the screen open.
    g_throwNext = true;
    sink.answers << 7;
    gsToolBarClick(QStringLiteral("Exit"));
    EXPECT_EQ(sink.numbers(), QList<int>{99});
    EXPECT_EQ(main->openScreenCount(), 1);
}

TEST_F(Toolbar, BlankCompanyAsksTheCloseQuestionOnEveryPress)
{
    openMain();
    typeNumber(QStringLiteral("105"));
    // The company is blanked after the screen is open, so the presses meet an active screen that
    // could have answered them.
    gsCompany.clear();
    // One answer for each of the three presses below, which come from a button, a menu item and a
    // direct call.
    for (int i = 0; i < 3; ++i)
        sink.answers << 7;
    // The blank company is noticed before the key is passed on, whichever way the press arrives,
    // so even Exit does not reach the screen.
    main->button(QStringLiteral("Search"))->trigger();
    main->menuItem(QStringLiteral("mnuSave"))->trigger();
    gsToolBarClick(QStringLiteral("Exit"));
    EXPECT_EQ(sink.numbers(), (QList<int>{99, 99, 99}));
    EXPECT_TRUE(g_calls.isEmpty());
    EXPECT_EQ(main->openScreenCount(), 1);
}

TEST_F(Toolbar, EnableModes)
{
    openMain();
    gsToolBarEnable(QStringLiteral("TobToolBar1"), 0);
    // After these two mode 0 calls both bars are dark, though neither call names TobToolBar2.
    gsToolBarEnable(QStringLiteral("anything"), 0);
    EXPECT_EQ(buttonStates(main), QStringLiteral("0000 0000"));
    EXPECT_EQ(menuStates(main), QStringLiteral("0000 000"));
    // From all off, mode 3 with 2 and 3 lights these two buttons and leaves the other bar alone.
    gsToolBarEnable(QStringLiteral("TobToolBar1"), 3, 2, 3);
    EXPECT_EQ(buttonStates(main), QStringLiteral("0110 0000"));
    EXPECT_EQ(menuStates(main), QStringLiteral("0101 000"));  // Clear, and the Delete item with button 3
    // The second bar goes from 0000 to 1110 over these calls: mode 1 switches it on, mode 2 with 4
    // and 4 takes out the fourth button, and the unknown mode 7 changes nothing.
    gsToolBarEnable(QStringLiteral("TobToolBar2"), 1);
    gsToolBarEnable(QStringLiteral("TobToolBar2"), 2, 4, 4);
    gsToolBarEnable(QStringLiteral("TobToolBar2"), 7);
    EXPECT_EQ(buttonStates(main), QStringLiteral("0110 1110"));
    EXPECT_EQ(menuStates(main), QStringLiteral("0101 110"));
    // Menu belongs to neither state string and must stay usable even when the bars are switched
    // off.
    EXPECT_TRUE(main->button(QStringLiteral("Menu"))->isEnabled());
}

TEST_F(Toolbar, ScreenStatusBarPanels)
{
    openMain();
    typeNumber(QStringLiteral("105"));
    auto* s = qobject_cast<BackOfficeScreen*>(screen(QStringLiteral("TORVA105")));
    ASSERT_NE(s, nullptr);
    // The result panel stays empty until a query has reported its count.
    EXPECT_EQ(s->statusPanelText(1), QString());
    EXPECT_EQ(s->statusPanelText(2), QStringLiteral("admin / 관리자"));
    EXPECT_EQ(s->statusPanelText(3), s->openTime().toString(QStringLiteral("HH:mm:ss")));
    s->setQueryResult(12);
    EXPECT_EQ(s->statusPanelText(1), QStringLiteral("12건의 데이터가 조회되었습니다."));
    // Zero rows get a sentence of their own instead of a count of 0.
    s->setQueryResult(0);
    EXPECT_EQ(s->statusPanelText(1), QStringLiteral("조회된 데이터가 없습니다."));
    // A passing message (where an export went) gives way to the next result.
    s->statusBar()->showMessage(QStringLiteral("엑셀 파일을 저장했습니다: /tmp/a.xlsx"));
    s->setQueryResult(2);
    // While QStatusBar shows a temporary message it hides its normal widgets, so one left standing
    // would cover the new result.
    EXPECT_EQ(s->statusBar()->currentMessage(), QString());
}

namespace {
// Pixels whose colour channels differ by more than a trace: what a greyed picture has none of.
int colouredPixels(const QImage& image)
{
    int n = 0;
    // ARGB32 stores the channels without premultiplied alpha, so the spread measured below does
    // not shrink with transparency.
    const QImage im = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) {
            const QRgb p = im.pixel(x, y);
            // Nearly transparent pixels are skipped. Of the rest, (200, 120, 60) has a spread of
            // 140 and counts, while (200, 200, 190) has 10 and passes as grey.
            if (qAlpha(p) > 64 && std::max({qRed(p), qGreen(p), qBlue(p)}) - std::min({qRed(p), qGreen(p), qBlue(p)}) > 24)
                ++n;
        }
    return n;
}
}  // namespace

TEST_F(Toolbar, ButtonsHaveKoreanTipsOwnPicturesAndGreyWhenOff)
{
    openMain();
    const struct { const char* key; const char* tip; } buttons[] = {
        {"Menu", "메뉴"}, {"Search", "조회"}, {"Clear", "입력"}, {"Save", "저장"}, {"Delete", "삭제"},
        {"Excel", "엑셀"}, {"Preview", "미리보기"}, {"Print", "출력"}, {"Exit", "종료"},
    };
    QList<QImage> pictures;
    for (const auto& b : buttons) {
        SCOPED_TRACE(b.key);
        QAction* a = main->button(QString::fromLatin1(b.key));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->toolTip(), QString::fromUtf8(b.tip));
        // Compared as pixels, since two icon objects could differ and still draw the same picture.
        const QImage picture = a->icon().pixmap(24, 24).toImage();
        ASSERT_FALSE(picture.isNull());
        EXPECT_FALSE(pictures.contains(picture)) << "two buttons share a picture";
        pictures << picture;
    }

    // A button switched off is drawn grey; the same button on is in colour.
    typeNumber(QStringLiteral("110"));  // Delete, Excel, Preview and Print off
    for (const char* key : {"Delete", "Excel", "Print", "Save"}) {
        SCOPED_TRACE(key);
        QAction* a = main->button(QString::fromLatin1(key));
        // widgetForAction() finds a button only on the bar that holds the action, so the bar is
        // chosen by key: Save and Delete are on the first, Excel and Print on the second.
        QWidget* button = main->toolBar(QString::fromLatin1(QByteArrayView(key) == "Save" || QByteArrayView(key) == "Delete" ? "TobToolBar1" : "TobToolBar2"))
                              ->widgetForAction(a);
        ASSERT_NE(button, nullptr);
        const bool on = a->isEnabled();
        EXPECT_EQ(on, QByteArrayView(key) == "Save");
        EXPECT_EQ(button->isEnabled(), on);
        // The grab includes the button's own background as well as the icon, so a count of 0 means
        // that nothing in the whole button is coloured.
        const int coloured = colouredPixels(button->grab().toImage());
        if (on)
            EXPECT_GT(coloured, 10);
        else
            EXPECT_EQ(coloured, 0);
    }
}

TEST(ScreenTable, OnlyTableScreensJoinOnce)
{
    EXPECT_EQ(screenNumberTable().size(), 24);
    // Builds no screen: the calls below are to be refused on number and name alone.
    auto factory = [] { return static_cast<BackOfficeScreen*>(nullptr); };
    EXPECT_FALSE(gfbRegisterScreen(105, QStringLiteral("TORVA105"), factory));  // taken by the fixture
    EXPECT_FALSE(gfbRegisterScreen(165, QStringLiteral("TORVA165"), factory));  // not in the table
    EXPECT_FALSE(gfbRegisterScreen(115, QStringLiteral("TORVA110"), factory));  // another screen's name
    EXPECT_TRUE(gfbScreenRegistered(110));
    // The refused attempt for 115 above must not have left an entry behind.
    EXPECT_FALSE(gfbScreenRegistered(115));
    EXPECT_EQ(gfScreenByNumber(155)->designCaption, QStringLiteral("서Master 복종배열"));
}
