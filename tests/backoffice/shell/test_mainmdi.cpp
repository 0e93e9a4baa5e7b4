/*
 * Tests the main window from load to close, through the ShellTest fixture and its two recording
 * screens, 105 and 110. Users, rights and program rows are written before openMain, because the
 * window builds its tree from them while it loads. After that the tests act through the number
 * box, the tree, the menus and close, and look at four traces: open screens, messages in sink, log
 * tables and the call list g_calls. Answers to questions must be queued in sink before the action
 * that asks.
 */
#include "shellfixture.h"

#include "settings.h"

#include <QAction>
#include <QDir>
#include <QFrame>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>

using MainWindow = ShellTest;

namespace {
// Walks the tree depth first and writes one line per node: two blanks per level, the text, then
// the node's tag. A screen two levels down therefore starts with four blanks. A node with children
// that is not expanded gets the word collapsed, so comparing lines also checks the expansion.
QStringList treeLines(const QTreeWidget* tree)
{
    QStringList lines;
    // A std::function is needed because the lambda calls itself by name.
    std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item, int depth) {
        lines << QString(depth * 2, QLatin1Char(' ')) + item->text(0) + QLatin1Char(' ') + MAINMDI::nodeTag(item)
                + (item->childCount() && !item->isExpanded() ? QStringLiteral(" collapsed") : QString());
        for (int i = 0; i < item->childCount(); ++i)
            walk(item->child(i), depth + 1);
    };
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        walk(tree->topLevelItem(i), 0);
    return lines;
}
}  // namespace

TEST_F(MainWindow, LoadSetsCaptionStatusBarAndLogsTheWindow)
{
    openMain();
    // The numbers 1, 0 and 3 and the name ABC come from the settings file that the fixture's SetUp
    // wrote. The blank at the end belongs to the title.
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Mardell  ver. 1.0.3 [ABC] "));
    EXPECT_EQ(main->statusPanelText(1), QString());
    EXPECT_EQ(main->statusPanelText(2), QStringLiteral("admin / 관리자"));
    EXPECT_TRUE(main->statusPanelText(3).startsWith(QStringLiteral("로그인시각 ")));
    // The label with its blank has 6 characters, and 19 is the length of a date and time such as
    // 2024-03-01 09:05:07.
    EXPECT_EQ(main->statusPanelText(3).size(), 6 + 19);
    EXPECT_EQ(count(QStringLiteral("C_LOG"), QStringLiteral("PROGID = 'MAINMDI' AND USERID = 'admin' AND VERSION = 'ver. 1.0.3'")), 1);
    EXPECT_EQ(main->menuPanelTag(), QStringLiteral("ON"));
    EXPECT_FALSE(main->picMenu()->isHidden());
    EXPECT_EQ(main->txtPGID()->maxLength(), 6);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(MainWindow, MissingSettingsShowTheProgramsOwnVersion)
{
    // SetUp has already written this file, so it must go before the window is created.
    QFile::remove(home.filePath(QStringLiteral("Quelmo.ini")));
    openMain();
    const QString version = settings::programVersionValue(QStringLiteral("VERSIONMAJOR")) + QLatin1Char('.')
        + settings::programVersionValue(QStringLiteral("VERSIONMINOR")) + QLatin1Char('.')
        + settings::programVersionValue(QStringLiteral("VERSIONREVISION"));
    // Were all three parts empty, the joined text would be two bare dots and the title check below
    // could pass without proving anything.
    ASSERT_NE(version, QStringLiteral(".."));
    EXPECT_EQ(main->windowTitle(), QStringLiteral("Mardell  ver. ") + version + QStringLiteral(" [")
                                       + settings::programVersionValue(QStringLiteral("VNDRNM")) + QStringLiteral("] "));
}

TEST_F(MainWindow, SmallDisplayGivesNormalWindowAtTopLeft)
{
    struct Case { QSize display; bool maximised; };
    // The first size is too low, the second too narrow, and 1024 by 768 is just enough. One short
    // side is sufficient to lose the maximised state.
    for (const Case& c : {Case{QSize(1280, 720), false}, Case{QSize(1000, 800), false}, Case{QSize(1024, 768), true}}) {
        // Set before the constructor runs, since the window state is read without the window ever
        // being shown.
        MAINMDI::setDisplaySizeOverride(c.display);
        auto* w = new MAINMDI;
        EXPECT_EQ(w->windowState().testFlag(Qt::WindowMaximized), c.maximised) << c.display.width();
        if (!c.maximised) {
            // A twip is 1/1440 inch. At 96 dpi that makes 15 twips per pixel, so 15400 gives a
            // width of 1027 after rounding and 11220 a height of 748. The height uses the vertical
            // resolution, which may differ.
            const double tpp = 1440.0 / w->logicalDpiX();
            EXPECT_EQ(w->pos(), QPoint(0, 0));
            EXPECT_EQ(w->width(), qRound(15400 / tpp));
            EXPECT_EQ(w->height(), qRound(11220 / (1440.0 / w->logicalDpiY())));
        }
        delete w;
    }
}

TEST_F(MainWindow, MenuItemsHaveExactCaptionsAndShortcuts)
{
    openMain();
    struct Item { const char* name; QString text; QKeySequence key; };
    // An empty key means that the item must have no shortcut. The run of blanks after the mnuClear
    // caption is part of the expected text.
    const Item items[] = {
        {"mnuMenu", QStringLiteral("메뉴(&M)"), {}},
        {"mnuSearch", QStringLiteral("조회(&R)"), QKeySequence(QStringLiteral("Ctrl+R"))},
        {"mnuClear", QStringLiteral("입력(&I)           "), QKeySequence(QStringLiteral("Ctrl+I"))},
        {"mnuSave", QStringLiteral("저장(&S)"), QKeySequence(QStringLiteral("Ctrl+S"))},
        {"mnuDelete", QStringLiteral("삭제(&D)"), QKeySequence(QStringLiteral("Ctrl+D"))},
        {"mnuExcel", QStringLiteral("엑셀(&E)"), QKeySequence(QStringLiteral("Ctrl+E"))},
        {"mnuPrint", QStringLiteral("출력(&P)"), QKeySequence(QStringLiteral("Ctrl+P"))},
        {"mnuQuit", QStringLiteral("종료(&Q)"), QKeySequence(QStringLiteral("Ctrl+Q"))},
        {"mnuWindowCascade", QStringLiteral("계단식 배열"), {}},
        {"mnuWindowTileHorizontal", QStringLiteral("수평 바둑판식 배열"), {}},
        {"mnuWindowTileVertical", QStringLiteral("수직 바둑판식 배열"), {}},
    };
    for (const Item& i : items) {
        QAction* a = main->menuItem(QString::fromLatin1(i.name));
        // Stops the test before a missing item is dereferenced.
        ASSERT_NE(a, nullptr) << i.name;
        EXPECT_EQ(a->text(), i.text) << i.name;
        EXPECT_EQ(a->shortcut(), i.key) << i.name;
    }
    QStringList titles;
    for (QAction* a : main->menuBar()->actions())
        titles << a->text();
    EXPECT_EQ(titles, (QStringList{QStringLiteral("메뉴(&M)"), QStringLiteral("파일(&F)"), QStringLiteral("내보내기(&V)"), QStringLiteral("창(&W)")}));
    // Prefixing each button with its bar lets one comparison cover which bar it sits on and its
    // place there.
    QStringList keys;
    for (const char* bar : {"TobToolBar0", "TobToolBar1", "TobToolBar2"})
        for (QAction* a : main->toolBar(QString::fromLatin1(bar))->actions())
            keys << QString::fromLatin1(bar) + QLatin1Char(':') + a->objectName();
    EXPECT_EQ(keys, (QStringList{QStringLiteral("TobToolBar0:Menu"), QStringLiteral("TobToolBar1:Search"), QStringLiteral("TobToolBar1:Clear"),
                                 QStringLiteral("TobToolBar1:Save"), QStringLiteral("TobToolBar1:Delete"), QStringLiteral("TobToolBar2:Excel"),
                                 QStringLiteral("TobToolBar2:Preview"), QStringLiteral("TobToolBar2:Print"), QStringLiteral("TobToolBar2:Exit")}));
}

TEST_F(MainWindow, LevelSSeesEveryProgramInUseFullyExpanded)
{
    exec(QStringLiteral("UPDATE PROGLIST SET USEYN = 'N' WHERE PROGID = 'TORVA360'"));
    openMain();
    const QStringList lines = treeLines(main->TreeView1());
    ASSERT_EQ(lines.size(), 1 + 4 + 23);
    EXPECT_EQ(lines.at(0), QStringLiteral("Mardell -1"));
    EXPECT_EQ(lines.at(1), QStringLiteral("  기초정보관리 M"));
    EXPECT_EQ(lines.at(2), QStringLiteral("    (105)매장코드 관리 P"));
    EXPECT_FALSE(lines.contains(QStringLiteral("    (360)일계표 P")));
    EXPECT_TRUE(lines.contains(QStringLiteral("    (505)학교 업로드 P")));
    // Screens follow the sort keys within their folder, folders theirs.
    EXPECT_EQ(lines.indexOf(QStringLiteral("  주관구매관리 M")), 2 + 11);
    EXPECT_EQ(MAINMDI::nodeKey(main->TreeView1()->topLevelItem(0)->child(0)->child(0)), QStringLiteral("TORVA105"));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(MainWindow, OtherUserSeesOnlyGrantedRowsInUse)
{
    exec(QStringLiteral("UPDATE PROGLIST SET USEYN = 'N' WHERE PROGID = 'TORVA125'"));
    // The grants are deliberately out of order, 330 before 310 and M300 before M100, while the
    // tree must come out sorted. TORVA125 is granted but not in use, and NOSUCH must simply
    // produce no node.
    addUser(QStringLiteral("u1"), {QStringLiteral("*******"), QStringLiteral("M300"), QStringLiteral("TORVA330"), QStringLiteral("TORVA310"),
                                   QStringLiteral("M100"), QStringLiteral("TORVA110"), QStringLiteral("TORVA125"), QStringLiteral("NOSUCH")});
    // A rights row alone is not enough: with USEYN set to N it grants nothing.
    exec(QStringLiteral("INSERT INTO C_USER_AUTH (COMPANY, USERID, PROGID, USEYN) VALUES ('01', 'u1', 'TORVA105', 'N')"));
    // Another company's rights of the same user id are not read.
    exec(QStringLiteral("INSERT INTO C_USER (COMPANY, USERID, USERAUT, USEYN) VALUES ('02', 'u1', 'A', 'Y')"));
    exec(QStringLiteral("INSERT INTO C_USER_AUTH (COMPANY, USERID, PROGID, USEYN) VALUES ('02', 'u1', 'TORVA115', 'Y')"));
    // The globals name the user whose rights are read, so they are changed before the window
    // opens.
    gsUserId = QStringLiteral("u1");
    gsUserLevel = QStringLiteral("A");
    openMain();
    EXPECT_EQ(treeLines(main->TreeView1()),
              (QStringList{QStringLiteral("Mardell -1"), QStringLiteral("  기초정보관리 M"), QStringLiteral("    (110)학교코드 관리 P"),
                           QStringLiteral("  재고관리 M"), QStringLiteral("    (310)발주관리 P"), QStringLiteral("    (330)재고관리 P")}));
    // The check made when opening must agree with what the tree shows.
    EXPECT_TRUE(main->mayOpen(QStringLiteral("TORVA110")));
    EXPECT_FALSE(main->mayOpen(QStringLiteral("TORVA105")));
    EXPECT_FALSE(main->mayOpen(QStringLiteral("TORVA115")));
}

TEST_F(MainWindow, NoRightsShowMessage15AndEmptyTree)
{
    addUser(QStringLiteral("u2"), {});
    gsUserId = QStringLiteral("u2");
    gsUserLevel = QStringLiteral("A");
    openMain();
    EXPECT_EQ(sink.numbers(), QList<int>{15});
    EXPECT_EQ(main->TreeView1()->topLevelItemCount(), 0);
    // The window stays usable after the message, but a number that the user has no right to still
    // opens nothing.
    typeNumber(QStringLiteral("105"));
    EXPECT_EQ(main->openScreenCount(), 0);
}

TEST_F(MainWindow, GrantedScreenShowsUnderItsFolderWithoutTheFolderRow)
{
    // Rights that name screens only (no root, no folder rows, or one folder of two).
    exec(QStringLiteral("UPDATE PROGLIST SET USEYN = 'N' WHERE PROGID = 'TORVA125'"));
    // M100 is not granted, yet its folder must appear because TORVA105 needs a parent node. M300
    // is granted and must not appear twice.
    addUser(QStringLiteral("u3"), {QStringLiteral("TORVA105"), QStringLiteral("TORVA125"), QStringLiteral("M300"), QStringLiteral("TORVA330"),
                                   QStringLiteral("TORVA310")});
    gsUserId = QStringLiteral("u3");
    gsUserLevel = QStringLiteral("A");
    openMain();
    EXPECT_EQ(treeLines(main->TreeView1()),
              (QStringList{QStringLiteral("Mardell -1"), QStringLiteral("  기초정보관리 M"), QStringLiteral("    (105)매장코드 관리 P"),
                           QStringLiteral("  재고관리 M"), QStringLiteral("    (310)발주관리 P"), QStringLiteral("    (330)재고관리 P")}));
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 0);
    typeNumber(QStringLiteral("105"));
    EXPECT_EQ(main->openScreenCount(), 1);
    // The grant for 125 does not help, because the program is out of use. The count stays at the
    // one screen already open.
    typeNumber(QStringLiteral("125"));
    EXPECT_EQ(main->openScreenCount(), 1);
}

TEST_F(MainWindow, BrokenTreeDataIsReportedOnceAndKeepsNodesBuiltSoFar)
{
    // A screen in use below a folder that is not has no parent node.
    exec(QStringLiteral("UPDATE PROGLIST SET USEYN = 'N' WHERE PROGID = 'M100'"));
    openMain();
    // The three remaining folders are there but hold no screens, so folders are added before
    // screens and the first screen without a parent ends the build.
    EXPECT_EQ(treeLines(main->TreeView1()), (QStringList{QStringLiteral("Mardell -1"), QStringLiteral("  주관구매관리 M"),
                                                          QStringLiteral("  재고관리 M"), QStringLiteral("  판매관리 M")}));
    // The failure leaves one error row and one message, however many screens lack their folder,
    // and the program goes on running.
    EXPECT_EQ(count(QStringLiteral("C_ERROR"), QStringLiteral("ERRPROG = 'MAINMDI : Menu_Display'")), 1);
    EXPECT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(terminated, 0);
}

TEST_F(MainWindow, TypedNumberOpensScreenOnceMaximised)
{
    openMain();
    // The blanks around the number must be ignored. With them the text is 5 characters long, which
    // fits the box limit of 6.
    typeNumber(QStringLiteral(" 105 "));
    QWidget* s = screen(QStringLiteral("TORVA105"));
    ASSERT_NE(s, nullptr);
    // The parent of a screen is its QMdiSubWindow, and that is what gets maximised.
    EXPECT_TRUE(s->parentWidget()->isMaximized());
    EXPECT_EQ(s->windowTitle(), QStringLiteral("(105)매장코드 관리"));
    EXPECT_EQ(goActiveForm.data(), s);
    EXPECT_EQ(count(QStringLiteral("C_LOG"), QStringLiteral("PROGID = 'TORVA105'")), 1);

    typeNumber(QStringLiteral("110"));
    // A number whose screen is already open brings that screen forward: the pointer is the same,
    // the count stays at 2 and no second log row is written.
    typeNumber(QStringLiteral("105"));
    EXPECT_EQ(screen(QStringLiteral("TORVA105")), s);
    EXPECT_EQ(main->mdiArea()->activeSubWindow()->widget(), s);
    EXPECT_EQ(main->openScreenCount(), 2);
    EXPECT_EQ(count(QStringLiteral("C_LOG"), QStringLiteral("PROGID = 'TORVA105'")), 1);
    EXPECT_EQ(main->menuPanelTag(), QStringLiteral("ON"));
    EXPECT_FALSE(main->picMenu()->isHidden());
}

TEST_F(MainWindow, NumbersThatOpenNothingEmptyTheBox)
{
    addUser(QStringLiteral("u1"), {QStringLiteral("*******"), QStringLiteral("M100"), QStringLiteral("TORVA105")});
    // The same inputs run once for the administrator and once for a user with limited rights, each
    // with a new window.
    for (const QString& level : {QStringLiteral("S"), QStringLiteral("A")}) {
        gsUserLevel = level;
        gsUserId = level == QLatin1String("S") ? QStringLiteral("admin") : QStringLiteral("u1");
        openMain();
        // 115 is in the table but no screen has joined it; 110 is outside u1's rights.
        QStringList refused = {QStringLiteral("165"), QStringLiteral("999"), QStringLiteral("abc"), QStringLiteral("115")};
        if (level != QLatin1String("S"))
            refused << QStringLiteral("110");
        for (const QString& text : refused) {
            typeNumber(text);
            EXPECT_EQ(main->txtPGID()->text(), QString()) << qPrintable(text);
            EXPECT_EQ(main->openScreenCount(), 0) << qPrintable(text);
        }
        typeNumber(QStringLiteral("105"));
        EXPECT_EQ(main->openScreenCount(), 1) << qPrintable(level);
        // The QPointer turns null here, so the next openMain starts afresh and the delete in
        // TearDown does nothing.
        delete main;
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(MainWindow, NarrowDisplayHidesPanelAfterOpening)
{
    openMain();
    // Changed after the window was built, so it opens with the panel shown. The size is looked at
    // again when a screen opens, and 1000 is too narrow to keep the panel beside it.
    MAINMDI::setDisplaySizeOverride(QSize(1000, 800));
    typeNumber(QStringLiteral("105"));
    EXPECT_TRUE(main->picMenu()->isHidden());
    EXPECT_EQ(main->menuPanelTag(), QStringLiteral("OFF"));
    // The Menu button shows it again with an empty box.
    main->txtPGID()->setText(QStringLiteral("12"));
    main->button(QStringLiteral("Menu"))->trigger();
    EXPECT_FALSE(main->picMenu()->isHidden());
    EXPECT_EQ(main->menuPanelTag(), QStringLiteral("ON"));
    EXPECT_EQ(main->txtPGID()->text(), QString());
}

TEST_F(MainWindow, MenuToggleHidesPanelOnlyWithAScreenOpen)
{
    openMain();
    // With no screen open the toggle has no effect, so the user is not left without panel and
    // screen.
    main->mnuMenu_Click();
    EXPECT_FALSE(main->picMenu()->isHidden());
    EXPECT_EQ(main->menuPanelTag(), QStringLiteral("ON"));
    typeNumber(QStringLiteral("105"));
    main->menuItem(QStringLiteral("mnuMenu"))->trigger();
    EXPECT_TRUE(main->picMenu()->isHidden());
    EXPECT_EQ(main->menuPanelTag(), QStringLiteral("OFF"));
}

TEST_F(MainWindow, TreeDoubleClickOpensScreenNodesOnly)
{
    openMain();
    QTreeWidget* tree = main->TreeView1();
    QTreeWidgetItem* folder = tree->topLevelItem(0)->child(0);
    QTreeWidgetItem* node = folder->child(1);
    ASSERT_EQ(MAINMDI::nodeKey(node), QStringLiteral("TORVA110"));

    auto doubleClick = [&](QTreeWidgetItem* item) {
        // The item is scrolled into view first, because its rectangle is relative to the viewport
        // and a row further down would lie outside the clickable area.
        tree->scrollToItem(item);
        const QRect r = tree->visualItemRect(item);
        // The single click makes the item current, as the first half of a real double click does.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, r.center());
    };
    doubleClick(tree->topLevelItem(0));
    doubleClick(folder);
    EXPECT_EQ(main->openScreenCount(), 0);

    // Opening from the tree hides the panel even on the fixture's 1280 wide display, whereas a
    // typed number leaves it shown there.
    doubleClick(node);
    ASSERT_NE(screen(QStringLiteral("TORVA110")), nullptr);
    EXPECT_EQ(main->txtPGID()->text(), QStringLiteral("110"));
    // Opened on a wide display the panel stays; the toggle after it then hides it.
    EXPECT_TRUE(main->picMenu()->isHidden());
    EXPECT_EQ(main->menuPanelTag(), QStringLiteral("OFF"));
}

TEST_F(MainWindow, TreeDoubleClickOutsideRightsOpensNothing)
{
    // The tree can only show granted screens, but a node whose screen has not joined opens nothing.
    openMain();
    QTreeWidgetItem* node = main->TreeView1()->topLevelItem(0)->child(0)->child(2);
    ASSERT_EQ(MAINMDI::nodeKey(node), QStringLiteral("TORVA115"));
    // The handler takes no item and works on the current one, so this has to be set before the
    // direct call.
    main->TreeView1()->setCurrentItem(node);
    main->TreeView1_DblClick();
    EXPECT_EQ(main->openScreenCount(), 0);
}

TEST_F(MainWindow, BlankCompanyClosesThroughTheCloseQuestion)
{
    openMain();
    // Blanks count as no company. Typing a number then leads to the close question and not to a
    // screen.
    gsCompany = QStringLiteral("  ");
    // Answer 7 refuses the close and 6, queued below, accepts it.
    sink.answers << 7;
    typeNumber(QStringLiteral("105"));
    EXPECT_EQ(sink.numbers(), QList<int>{99});
    EXPECT_EQ(terminated, 0);
    EXPECT_EQ(main->openScreenCount(), 0);
    sink.answers << 6;
    typeNumber(QStringLiteral("105"));
    EXPECT_EQ(terminated, 1);
}

TEST_F(MainWindow, CloseAnsweredNoKeepsEverythingOpen)
{
    openMain();
    typeNumber(QStringLiteral("105"));
    sink.answers << 7;
    main->close();
    EXPECT_EQ(sink.numbers(), QList<int>{99});
    EXPECT_EQ(main->openScreenCount(), 1);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(terminated, 0);
    // An empty list proves that no screen was unloaded or even asked to close before the answer
    // was known.
    EXPECT_TRUE(g_calls.isEmpty());
}

TEST_F(MainWindow, CloseUnloadsScreensLastFirstAndLogsUse)
{
    openMain();
    typeNumber(QStringLiteral("105"));
    typeNumber(QStringLiteral("110"));
    // Makes 105 the active screen without opening it again. The unload order below is still 110,
    // then 105, so it follows the order of opening and not the last use.
    typeNumber(QStringLiteral("105"));
    QTest::qWait(1100);  // the usage log skips anything open for less than a second
    sink.answers << 6;
    main->close();
    // There is no m_Close entry: closing the main window unloads the screens without going through
    // that member.
    EXPECT_EQ(g_calls, (QStringList{QStringLiteral("TORVA110 unload"), QStringLiteral("TORVA105 unload")}));
    EXPECT_EQ(terminated, 1);
    EXPECT_EQ(goActiveForm.data(), nullptr);
    // One row each for the main window, 105 and 110.
    EXPECT_EQ(count(QStringLiteral("C_USERLOG")), 3);
    EXPECT_EQ(count(QStringLiteral("C_USERLOG"), QStringLiteral("PROGID = 'MAINMDI' AND USERID = 'admin' AND USETIME >= 1")), 1);
}

TEST_F(MainWindow, WindowMenuArrangesScreens)
{
    openMain();
    typeNumber(QStringLiteral("105"));
    typeNumber(QStringLiteral("110"));
    const QRect area = main->mdiArea()->viewport()->rect();
    main->menuItem(QStringLiteral("mnuWindowTileVertical"))->trigger();
    const QRect a = screen(QStringLiteral("TORVA105"))->parentWidget()->geometry();
    const QRect b = screen(QStringLiteral("TORVA110"))->parentWidget()->geometry();
    EXPECT_EQ(a.height(), area.height());
    // The sum is compared and not each half, since an odd width such as 1001 cannot be split
    // evenly.
    EXPECT_EQ(a.width() + b.width(), area.width());
    // QRect::right() is the last column inside the rectangle: left 0 and width 400 give 399, so a
    // neighbour without gap or overlap starts at 400.
    EXPECT_EQ(b.left(), a.right() + 1);
    main->menuItem(QStringLiteral("mnuWindowTileHorizontal"))->trigger();
    const QRect c = screen(QStringLiteral("TORVA105"))->parentWidget()->geometry();
    const QRect d = screen(QStringLiteral("TORVA110"))->parentWidget()->geometry();
    EXPECT_EQ(c.width(), area.width());
    EXPECT_EQ(c.height() + d.height(), area.height());
    EXPECT_EQ(d.top(), c.bottom() + 1);
}

TEST_F(MainWindow, StatementTemplateIsCopiedWhenMissing)
{
    const QString source = QCoreApplication::applicationDirPath() + QStringLiteral("/명세출력.xls");
    {
        // The inner block closes the file, so its content is on disk before the window copies it.
        QFile f(source);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("template");
    }
    openMain();
    QFile copied(settings::reportFormFolder() + QStringLiteral("/명세출력.xls"));
    EXPECT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), QByteArray("template"));
    // Only the handle is closed. The object keeps its file name for the checks further down.
    copied.close();
    delete main;

    // An existing template is left alone; no source at all is silent.
    QFile::remove(source);
    // The source is gone now, so finding the file proves that the earlier copy was kept.
    openMain();
    EXPECT_TRUE(QFile::exists(copied.fileName()));
    // With both source and target folder removed, the next start has nothing to copy and must
    // report nothing.
    QDir(settings::reportFormFolder()).removeRecursively();
    delete main;
    openMain();
    EXPECT_FALSE(QFile::exists(copied.fileName()));
    EXPECT_TRUE(sink.shown.isEmpty());
}
