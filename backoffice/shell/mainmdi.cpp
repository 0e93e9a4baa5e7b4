/*
 * Runs the main window: it builds toolbars, menus, menu panel and MDI area, then loads the user's
 * menu tree from the database. Screens open through cmdRun_Click, which takes the number in the
 * text box, checks it against the granted set filled by Menu_Display and hands the name to
 * gsFormShow; a double click in the tree takes the same path. Toolbar buttons and menu items with
 * a key both end in gsToolBarClick. The panel's state is held in m_menuTag, which must change
 * together with the panel's visibility. Closing ends the child screens first, then writes the user
 * log and terminates the program.
 */
#include "mainmdi.h"

#include "formhelpers.h"
#include "login.h"
#include "messages.h"
#include "proglogs.h"
#include "screenregistry.h"
#include "settings.h"
#include "toolbar.h"
#include "toolbarscreen.h"
#include "database.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// A QPointer turns null by itself when the window is destroyed, so instance() does not return a
// dangling pointer.
QPointer<MAINMDI> g_main;
// A default-constructed QSize is invalid, which displaySize() reads as "no override".
QSize g_displayOverride;

// Each tree item carries its PROGID under kKeyRole and its node kind under kTagRole; nodeKey() and
// nodeTag() read them back.
constexpr int kKeyRole = Qt::UserRole;
constexpr int kTagRole = Qt::UserRole + 1;

// A toolbar button: its key, its tooltip (the name its menu item has) and its picture.
struct ButtonLook {
    const char* key;
    const char* tip;
    const char* picture;
};

const ButtonLook kMenuButton = {"Menu", "메뉴", "format-justify-fill"};
// The position in this array matters: toolbarButton() and pairedMenuItem() use the same index, so
// this array and kToolbar1Menus must keep matching lengths and order.
const ButtonLook kToolbar1Looks[] = {{"Search", "조회", "edit-find"},
                                     {"Clear", "입력", "document-new"},
                                     {"Save", "저장", "document-save"},
                                     {"Delete", "삭제", "edit-delete"}};
const ButtonLook kToolbar2Looks[] = {{"Excel", "엑셀", "x-office-spreadsheet"},
                                     {"Preview", "미리보기", "document-print-preview"},
                                     {"Print", "출력", "document-print"},
                                     {"Exit", "종료", "application-exit"}};

// The menu item switched on and off with each button. The Save button goes with the Delete item
// and the Delete button with the Save item; what each item does is not changed by this.
const char* const kToolbar1Menus[] = {"mnuSearch", "mnuClear", "mnuDelete", "mnuSave"};
// Preview has no menu item, so its slot is nullptr and pairedMenuItem() passes that on.
const char* const kToolbar2Menus[] = {"mnuExcel", nullptr, "mnuPrint", "mnuQuit"};

const QString kTemplateFile = QStringLiteral("명세출력.xls");

}  // namespace

MAINMDI::MAINMDI(QWidget* parent)
    : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MAINMDI"));
    // Set before the load, because displaySize() asks g_main for the screen the window is on.
    g_main = this;
    buildWindow();
    MDIForm_Load();
}

MAINMDI::~MAINMDI()
{
    // Only the registered window clears the pointer; destroying another instance leaves it alone.
    if (g_main == this)
        g_main = nullptr;
}

MAINMDI* MAINMDI::instance() { return g_main.data(); }

void MAINMDI::setDisplaySizeOverride(const QSize& size) { g_displayOverride = size; }

QSize MAINMDI::displaySize()
{
    if (g_displayOverride.isValid())
        return g_displayOverride;
    // Before a main window exists the primary screen is measured. With no screen at all the result
    // is an invalid size.
    const QScreen* screen = g_main ? g_main->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->geometry().size() : QSize();
}

// ---- building the window ------------------------------------------------------------------------

void MAINMDI::buildWindow()
{
    // A twip is 1/1440 inch, so at 96 dpi 4470 twips become 298 pixels. The horizontal dpi serves
    // for heights too.
    auto twips = [this](int t) { return qRound(t * logicalDpiX() / 1440.0); };
    setWindowIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
    setMinimumSize(twips(4000), twips(3900));

    buildToolbars();
    buildMenus();

    auto* central = new QWidget(this);
    auto* row = new QHBoxLayout(central);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    m_picMenu = new QFrame(central);
    m_picMenu->setObjectName(QStringLiteral("picMenu"));
    m_picMenu->setFixedWidth(twips(4470));
    m_picMenu->setFrameShape(QFrame::StyledPanel);
    auto* panel = new QVBoxLayout(m_picMenu);
    panel->setContentsMargins(4, 4, 4, 4);
    auto* numberRow = new QHBoxLayout;
    auto* caption = new QLabel(QStringLiteral("메뉴번호"), m_picMenu);
    m_txtPGID = new QLineEdit(m_picMenu);
    m_txtPGID->setObjectName(QStringLiteral("txtPGID"));
    m_txtPGID->setMaxLength(6);
    m_txtPGID->setAlignment(Qt::AlignCenter);
    QFont boxFont(QStringLiteral("굴림체"), 12);
    boxFont.setStyleHint(QFont::TypeWriter);
    m_txtPGID->setFont(boxFont);
    m_cmdRun = new QToolButton(m_picMenu);
    m_cmdRun->setObjectName(QStringLiteral("cmdRun"));
    m_cmdRun->setIcon(style()->standardIcon(QStyle::SP_MediaPlay));
    m_cmdRun->setAutoRaise(true);
    numberRow->addWidget(caption);
    numberRow->addWidget(m_txtPGID, 1);
    numberRow->addWidget(m_cmdRun);
    panel->addLayout(numberRow);

    m_tree = new QTreeWidget(m_picMenu);
    m_tree->setObjectName(QStringLiteral("TreeView1"));
    m_tree->setHeaderHidden(true);
    m_tree->setColumnCount(1);
    m_tree->setIndentation(twips(500));
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setRootIsDecorated(true);
    m_tree->setFrameShape(QFrame::StyledPanel);
    panel->addWidget(m_tree, 1);
    row->addWidget(m_picMenu);

    // The MDI area takes the stretch, so it gains the panel's width whenever the panel is hidden.
    m_mdi = new QMdiArea(central);
    m_mdi->setObjectName(QStringLiteral("MDIClient"));
    row->addWidget(m_mdi, 1);
    setCentralWidget(central);
    // Needs both m_mdi, which it asks for open windows, and the menu and its items made by
    // buildMenus(), so it cannot run earlier.
    fillWindowMenu();

    m_status = new QStatusBar(this);
    m_status->setObjectName(QStringLiteral("sbStatusBar"));
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(m_status);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        m_panels[i]->setFrameShape(QFrame::StyledPanel);
    }
    // The first panel stretches; the permanent ones stay at the right and are not covered by
    // temporary status messages.
    m_status->addWidget(m_panels[0], 1);
    m_status->addPermanentWidget(m_panels[1]);
    m_status->addPermanentWidget(m_panels[2]);
    setStatusBar(m_status);

    connect(m_cmdRun, &QToolButton::clicked, this, &MAINMDI::cmdRun_Click);
    connect(m_txtPGID, &QLineEdit::returnPressed, this, &MAINMDI::cmdRun_Click);
    connect(m_tree, &QTreeWidget::itemDoubleClicked, this, [this] { TreeView1_DblClick(); });
    // The signal carries nullptr when no child window is active. The cast also passes over child
    // widgets that are not a BackOfficeScreen, so activate() runs on real screens only.
    connect(m_mdi, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow* w) {
        if (w)
            if (auto* screen = qobject_cast<BackOfficeScreen*>(w->widget()))
                screen->activate();
    });
}

namespace {

// The picture in both sizes the program carries. Only plain pixmaps go in, so Qt draws the
// greyed form of a disabled button itself.
QIcon toolbarIcon(const char* picture)
{
    QIcon icon;
    // For "edit-find" this adds ":/toolbar/24/edit-find.png" and ":/toolbar/48/edit-find.png"; Qt
    // picks the one that suits the icon size and pixel ratio.
    for (int size : {24, 48})
        icon.addFile(QStringLiteral(":/toolbar/%1/%2.png").arg(size).arg(QString::fromLatin1(picture)), QSize(size, size));
    return icon;
}

}  // namespace

void MAINMDI::buildToolbars()
{
    // The pictures live in this static library; the linker keeps them only when named.
    Q_INIT_RESOURCE(shell);
    // Bars line up in the order they are made, so the calls below fix the layout from left to
    // right.
    auto makeBar = [this](const QString& name) {
        auto* bar = new QToolBar(name, this);
        bar->setObjectName(name);
        bar->setMovable(false);
        bar->setFloatable(false);
        bar->setToolButtonStyle(Qt::ToolButtonIconOnly);
        bar->setIconSize(QSize(24, 24));
        addToolBar(Qt::TopToolBarArea, bar);
        m_toolbars.insert(name, bar);
        return bar;
    };
    // Buttons of all bars share the one m_buttons hash, so a key must be unique across bars; a
    // second insert would replace the first entry.
    auto addButton = [this](QToolBar* bar, const ButtonLook& look) {
        const QString key = QString::fromLatin1(look.key);
        const QString tip = QString::fromUtf8(look.tip);
        QAction* a = bar->addAction(toolbarIcon(look.picture), tip);
        a->setObjectName(key);
        a->setToolTip(tip);
        m_buttons.insert(key, a);
        return a;
    };

    QToolBar* bar0 = makeBar(QStringLiteral("TobToolBar0"));
    connect(addButton(bar0, kMenuButton), &QAction::triggered, this, &MAINMDI::mnuMenu_Click);

    QToolBar* bar1 = makeBar(QStringLiteral("TobToolBar1"));
    QToolBar* bar2 = makeBar(QStringLiteral("TobToolBar2"));
    for (int i = 0; i < 4; ++i) {
        // The key is captured by value, since the loop variable is gone by the time the button is
        // pressed.
        const QString k1 = QString::fromLatin1(kToolbar1Looks[i].key);
        connect(addButton(bar1, kToolbar1Looks[i]), &QAction::triggered, this, [k1] { gsToolBarClick(k1); });
        const QString k2 = QString::fromLatin1(kToolbar2Looks[i].key);
        connect(addButton(bar2, kToolbar2Looks[i]), &QAction::triggered, this, [k2] { gsToolBarClick(k2); });
    }

    // The disabled filler that runs to the window's right edge.
    QToolBar* filler = makeBar(QStringLiteral("TobFiller"));
    auto* fill = new QWidget(filler);
    fill->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    fill->setEnabled(false);
    filler->addWidget(fill);
}

void MAINMDI::buildMenus()
{
    QMenuBar* bar = menuBar();
    // The action belongs to the main window, not to a menu, and is kept in m_menuItems by name. An
    // item with a key calls gsToolBarClick just as its toolbar button does; with an empty key the
    // caller connects the item itself.
    auto item = [this](const QString& name, const QString& text, const QKeySequence& shortcut, const QString& key) {
        auto* a = new QAction(text, this);
        a->setObjectName(name);
        if (!shortcut.isEmpty())
            a->setShortcut(shortcut);
        if (!key.isEmpty())
            connect(a, &QAction::triggered, this, [key] { gsToolBarClick(key); });
        m_menuItems.insert(name, a);
        return a;
    };

    QAction* menu = item(QStringLiteral("mnuMenu"), QStringLiteral("메뉴(&M)"), {}, {});
    connect(menu, &QAction::triggered, this, &MAINMDI::mnuMenu_Click);
    bar->addAction(menu);

    QMenu* file = bar->addMenu(QStringLiteral("파일(&F)"));
    file->addAction(item(QStringLiteral("mnuSearch"), QStringLiteral("조회(&R)"), QKeySequence(Qt::CTRL | Qt::Key_R), QStringLiteral("Search")));
    file->addAction(item(QStringLiteral("mnuClear"), QStringLiteral("입력(&I)           "), QKeySequence(Qt::CTRL | Qt::Key_I), QStringLiteral("Clear")));
    file->addAction(item(QStringLiteral("mnuSave"), QStringLiteral("저장(&S)"), QKeySequence(Qt::CTRL | Qt::Key_S), QStringLiteral("Save")));
    file->addAction(item(QStringLiteral("mnuDelete"), QStringLiteral("삭제(&D)"), QKeySequence(Qt::CTRL | Qt::Key_D), QStringLiteral("Delete")));

    QMenu* exportMenu = bar->addMenu(QStringLiteral("내보내기(&V)"));
    exportMenu->addAction(item(QStringLiteral("mnuExcel"), QStringLiteral("엑셀(&E)"), QKeySequence(Qt::CTRL | Qt::Key_E), QStringLiteral("Excel")));
    exportMenu->addAction(item(QStringLiteral("mnuPrint"), QStringLiteral("출력(&P)"), QKeySequence(Qt::CTRL | Qt::Key_P), QStringLiteral("Print")));
    exportMenu->addSeparator();
    exportMenu->addAction(item(QStringLiteral("mnuQuit"), QStringLiteral("종료(&Q)"), QKeySequence(Qt::CTRL | Qt::Key_Q), QStringLiteral("Exit")));

    m_windowMenu = bar->addMenu(QStringLiteral("창(&W)"));
    // The three arrangement items are only created and connected here; fillWindowMenu() puts them
    // into the menu.
    connect(item(QStringLiteral("mnuWindowCascade"), QStringLiteral("계단식 배열"), {}, {}), &QAction::triggered,
            this, &MAINMDI::mnuWindowCascade_Click);
    connect(item(QStringLiteral("mnuWindowTileHorizontal"), QStringLiteral("수평 바둑판식 배열"), {}, {}),
            &QAction::triggered, this, &MAINMDI::mnuWindowTileHorizontal_Click);
    connect(item(QStringLiteral("mnuWindowTileVertical"), QStringLiteral("수직 바둑판식 배열"), {}, {}),
            &QAction::triggered, this, &MAINMDI::mnuWindowTileVertical_Click);
    // The list of open screens is rebuilt each time the menu drops down, so nothing has to update
    // it when a screen opens or closes.
    connect(m_windowMenu, &QMenu::aboutToShow, this, &MAINMDI::fillWindowMenu);
}

void MAINMDI::fillWindowMenu()
{
    // clear() deletes the actions the menu itself owns, which are the old window entries. The
    // three arrangement items survive because their parent is the main window.
    m_windowMenu->clear();
    m_windowMenu->addAction(m_menuItems.value(QStringLiteral("mnuWindowCascade")));
    m_windowMenu->addAction(m_menuItems.value(QStringLiteral("mnuWindowTileHorizontal")));
    m_windowMenu->addAction(m_menuItems.value(QStringLiteral("mnuWindowTileVertical")));
    const QList<QMdiSubWindow*> windows = openSubWindows();
    if (windows.isEmpty())
        return;
    m_windowMenu->addSeparator();
    QMdiSubWindow* active = m_mdi->activeSubWindow();
    int n = 0;
    for (QMdiSubWindow* w : windows) {
        // The first window becomes "&1" plus its title, so its digit works as the access key. The
        // number is filled in before the title, so a percent sign in a title is not taken for a
        // placeholder.
        QAction* a = m_windowMenu->addAction(QStringLiteral("&%1 %2").arg(++n).arg(w->windowTitle()));
        a->setCheckable(true);
        a->setChecked(w == active);
        // The QPointer guards against the window being destroyed while its entry still exists.
        connect(a, &QAction::triggered, this, [this, w = QPointer<QMdiSubWindow>(w)] {
            if (w)
                m_mdi->setActiveSubWindow(w);
        });
    }
}

// ---- load ---------------------------------------------------------------------------------------

void MAINMDI::MDIForm_Load()
{
    const QSize display = displaySize();
    // Either dimension is enough: 1024 x 768 is not small, but 1280 x 720 is, because of its
    // height.
    const bool small = display.width() < 1024 || display.height() < 768;
    if (small) {
        setWindowState(Qt::WindowNoState);
        move(0, 0);
        // At 96 dpi this is 1027 x 748 pixels.
        resize(qRound(15400 * logicalDpiX() / 1440.0), qRound(11220 * logicalDpiY() / 1440.0));
    }

    // Menu_Display() only adds nodes and does not empty the tree, so it has to be cleared first.
    m_tree->clear();
    m_menuTag = QStringLiteral("ON");
    Menu_Display();

    // Kept until closeEvent(), which passes it to gsUserLog().
    m_openTime = QDateTime::currentDateTime();
    gsProgInit(gsUserId, this);
    const QString vendor = settings::iniValue(QStringLiteral("VERSION"), QStringLiteral("VNDRNM"));
    // Appends to the title as it stands, so running the load a second time would add the vendor
    // twice.
    setWindowTitle(windowTitle() + QStringLiteral(" [") + vendor + QStringLiteral("] "));

    m_picMenu->setAutoFillBackground(true);
    m_picMenu->setBackgroundRole(QPalette::Button);

    m_panels[0]->clear();
    m_panels[1]->setText(gsUserId + QStringLiteral(" / ") + gsUserName);
    m_panels[2]->setText(QStringLiteral("로그인시각 ") + QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));

    copyStatementTemplate();
    // Last: moving the window to the top left corner above would undo the maximised state.
    if (!small)
        setWindowState(Qt::WindowMaximized);
}

void MAINMDI::copyStatementTemplate()
{
    // Best effort: the statement screen reports a missing template itself when it needs it.
    const QString target = settings::reportFormFolder() + QLatin1Char('/') + kTemplateFile;
    // A template already in the folder is left untouched, even when the one beside the program
    // differs.
    if (QFileInfo::exists(target))
        return;
    const QString appDir = QCoreApplication::applicationDirPath();
    const QStringList sources = {appDir + QLatin1Char('/') + kTemplateFile,
                                 appDir + QStringLiteral("/../share/quelmo/") + kTemplateFile};
    for (const QString& source : sources) {
        if (!QFileInfo(source).isFile())
            continue;
        // QFile::copy does not create folders, so the target folder is made first.
        QDir().mkpath(settings::reportFormFolder());
        QFile::copy(source, target);
        // The first source that exists settles it; the second is not tried even if the copy fails.
        return;
    }
}

// ---- menu tree ----------------------------------------------------------------------------------

void MAINMDI::Menu_Display()
{
    // Shared by both queries so they return the same columns. For GUBUN 3 the form number goes
    // before the name, and the cast to INTEGER drops leading zeros: FORMNO '001200' shows as
    // "(1200)" and then the name.
    const QString columns = QStringLiteral("        PL.UPPROGID, PL.PROGID,  \r\n"
                                           "        CASE WHEN PL.GUBUN = 3 THEN '(' || CAST(CAST(PL.FORMNO AS INTEGER) AS VARCHAR) || ')' || PL.HANNM ELSE PL.HANNM END  PROGNM, \r\n"
                                           "        PL.GUBUN \r\n");
    QString sql;
    SqlParams params;
    // Level "S" reads every row in use from PROGLIST. Other users get a recursive query that
    // starts from their granted rows and climbs through UPPROGID; its UNION drops rows already
    // found, so it ends even if folders refer to each other in a circle.
    const bool all = gsUserLevel == QLatin1String("S");
    if (all) {
        sql = QStringLiteral("\r\n SELECT /* MAINMDI Menu_Display */  \r\n") + columns
            + QStringLiteral("   FROM PROGLIST PL  \r\n"
                             "  WHERE 1 = 1 \r\n"
                             "    AND PL.USEYN = 'Y' \r\n");
    } else {
        // The user's granted rows and every folder above a granted row in use: rights saved
        // without their folder or root row still show their screens in place.
        sql = QStringLiteral("\r\n WITH RECURSIVE SHOWN (PROGID) AS ( /* MAINMDI Menu_Display */ \r\n"
                             "      SELECT UA.PROGID \r\n"
                             "        FROM C_USER_AUTH UA \r\n"
                             "             INNER JOIN C_USER CU ON UA.COMPANY = CU.COMPANY AND UA.USERID = CU.USERID \r\n"
                             "       WHERE UA.USEYN = 'Y' \r\n"
                             "         AND CU.COMPANY = ? \r\n"
                             "         AND CU.USERID  = ? \r\n"
                             "      UNION \r\n"
                             "      SELECT UP.UPPROGID \r\n"
                             "        FROM PROGLIST UP \r\n"
                             "             INNER JOIN SHOWN S ON UP.PROGID = S.PROGID \r\n"
                             "       WHERE UP.USEYN = 'Y' \r\n"
                             "         AND UP.UPPROGID IS NOT NULL \r\n"
                             " ) \r\n"
                             " SELECT \r\n") + columns
            + QStringLiteral("   FROM PROGLIST PL \r\n"
                             "  WHERE PL.USEYN = 'Y' \r\n"
                             "    AND PL.PROGID IN (SELECT PROGID FROM SHOWN) \r\n");
        // The markers are positional: company first, then user id.
        params << gsCompany << gsUserId;
    }
    // The original server sorted NULLs first; say so for both engines.
    sql += QStringLiteral("    AND PL.PROGID IS NOT NULL \r\n"
                          "  ORDER BY PL.GUBUN NULLS FIRST, PL.SYSID NULLS FIRST, PL.BIGID NULLS FIRST, "
                          "PL.SMLID NULLS FIRST, PL.UPPROGID NULLS FIRST, PL.PROGID ");

    // Cleared before the query, so a failed or empty result leaves no rights from an earlier call
    // behind.
    m_granted.clear();
    RecordSet rs;
    long n = 0;
    if (!gfbSqlSelectDB(sql, params, rs, n) || rs.isEmpty()) {
        gfMessage(15);
        return;
    }
    // Filled in a pass of its own, so the set is complete even when the tree building below stops
    // early. Keys are trimmed because mayOpen() compares whole names.
    for (int r = 0; r < rs.rowCount(); ++r)
        m_granted.insert(rs.text(r, QStringLiteral("PROGID")).trimmed());

    QStyle* st = style();
    QIcon rootIcon = st->standardIcon(QStyle::SP_ComputerIcon);
    QIcon folderIcon;
    folderIcon.addPixmap(st->standardPixmap(QStyle::SP_DirClosedIcon), QIcon::Normal);
    // The open folder marks the selected row, not an expanded one.
    folderIcon.addPixmap(st->standardPixmap(QStyle::SP_DirOpenIcon), QIcon::Selected);
    QIcon screenIcon = st->standardIcon(QStyle::SP_FileIcon);

    // Finds parents by key. The rows come sorted by GUBUN, so roots (1) are in place before
    // folders (2), and folders before the other kinds.
    QHash<QString, QTreeWidgetItem*> nodes;
    for (int r = 0; r < rs.rowCount(); ++r) {
        const QString key = rs.text(r, QStringLiteral("PROGID")).trimmed();
        const QString text = rs.text(r, QStringLiteral("PROGNM")).trimmed();
        const QString parentKey = rs.text(r, QStringLiteral("UPPROGID")).trimmed();
        const qint64 kind = rs.number(r, QStringLiteral("GUBUN"));
        // A repeated PROGID is logged and ends the building; the nodes added so far stay in the
        // tree.
        if (nodes.contains(key)) {
            gsErrorLog({QStringLiteral("35602"), QStringLiteral("Key is not unique in collection")},
                       objectName() + QStringLiteral(" : Menu_Display"));
            return;
        }
        QTreeWidgetItem* item = nullptr;
        if (kind == 1) {
            item = new QTreeWidgetItem(m_tree);
            item->setIcon(0, rootIcon);
            // nodeTag() returns this as the text "-1", which matches neither "M" nor "P", so a
            // double click on a root opens nothing.
            item->setData(0, kTagRole, -1);
        } else {
            // value() gives nullptr for an unknown key, so a row whose parent has not been added
            // yet stops the building here.
            QTreeWidgetItem* parent = nodes.value(parentKey);
            if (!parent) {
                gsErrorLog({QStringLiteral("35601"), QStringLiteral("Element not found")},
                           objectName() + QStringLiteral(" : Menu_Display"));
                return;
            }
            item = new QTreeWidgetItem(parent);
            item->setIcon(0, kind == 2 ? folderIcon : screenIcon);
            item->setData(0, kTagRole, kind == 2 ? QStringLiteral("M") : QStringLiteral("P"));
        }
        item->setText(0, text);
        item->setData(0, kKeyRole, key);
        nodes.insert(key, item);
        // Opens the whole chain of ancestors, so the tree starts fully unfolded.
        for (QTreeWidgetItem* p = item->parent(); p; p = p->parent())
            p->setExpanded(true);
        m_tree->scrollToItem(item);
    }
}

QString MAINMDI::nodeKey(const QTreeWidgetItem* item)
{
    // A null item gives an empty string, so callers need no check of their own.
    return item ? item->data(0, kKeyRole).toString() : QString();
}

QString MAINMDI::nodeTag(const QTreeWidgetItem* item)
{
    return item ? item->data(0, kTagRole).toString() : QString();
}

// ---- opening screens ----------------------------------------------------------------------------

bool MAINMDI::mayOpen(const QString& screenName) const
{
    // The set is not consulted for level "S". For others the match is exact, and it reflects the
    // rights as they were when Menu_Display() last ran.
    return gsUserLevel == QLatin1String("S") || m_granted.contains(screenName);
}

void MAINMDI::cmdRun_Click()
{
    // Without a company the window closes instead of opening anything; close() goes through
    // closeEvent(), so its question is still asked.
    if (gsCompany.trimmed().isEmpty()) {
        close();
        return;
    }
    const QString text = m_txtPGID->text().trimmed();
    if (text.isEmpty())
        return;
    const ScreenEntry* entry = gfScreenByTypedNumber(text);
    // All three must hold: the number is known, the screen is registered and the user may open it.
    // Typed numbers need the mayOpen() check because they do not come from the filtered tree. A
    // refused number is wiped from the box.
    if (!entry || !gfbScreenRegistered(entry->number) || !mayOpen(entry->name)) {
        m_txtPGID->clear();
        return;
    }
    gsFormShow(entry->name);
    // From 1024 pixels of width the panel stays beside the screen; at 800 it is hidden to make
    // room.
    if (displaySize().width() > 1023) {
        m_picMenu->show();
        m_menuTag = QStringLiteral("ON");
    } else {
        hideMenuPanel();
    }
}

void MAINMDI::TreeView1_DblClick()
{
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    if (selected.isEmpty())
        return;
    QTreeWidgetItem* node = selected.first();
    // Only screens open; roots and folders keep the tree's own double-click behaviour.
    if (nodeTag(node) != QLatin1String("P"))
        return;
    // cmdRun_Click() reads its number from the text box, so the key goes there without its first
    // five characters: "ABCDE123456" gives "123456". The box holds six characters at most.
    m_txtPGID->setText(nodeKey(node).mid(5));
    cmdRun_Click();
    mnuMenu_Click();
}

void MAINMDI::mnuMenu_Click()
{
    // Decided by the tag rather than by the panel's visibility, so setMenuPanelTag() influences
    // the next click.
    if (m_menuTag != QLatin1String("ON")) {
        m_picMenu->show();
        m_menuTag = QStringLiteral("ON");
        m_txtPGID->clear();
        m_txtPGID->setFocus();
    } else if (openScreenCount() > 0) {
        hideMenuPanel();
    }
}

void MAINMDI::hideMenuPanel()
{
    // A hidden widget passes its focus on to the next one in the focus chain, which is often a
    // control of another screen; that screen's window would then become active and take the
    // toolbar. The focus goes back to the active screen instead, or, with none, to the window.
    QWidget* focus = QApplication::focusWidget();
    // Only a focus inside the panel needs moving, and it must move before hide(), which would
    // otherwise let Qt choose the next widget.
    if (focus && m_picMenu->isAncestorOf(focus)) {
        if (QWidget* active = goActiveForm.data(); active && m_mdi->isAncestorOf(active)) {
            // focusWidget() is the control that last had the focus within that screen, so the user
            // returns to the same field.
            QWidget* last = active->focusWidget();
            (last ? last : active)->setFocus(Qt::OtherFocusReason);
        } else {
            setFocus(Qt::OtherFocusReason);
        }
    }
    m_picMenu->hide();
    m_menuTag = QStringLiteral("OFF");
}

QList<QMdiSubWindow*> MAINMDI::openSubWindows() const
{
    QList<QMdiSubWindow*> open;
    // Creation order keeps the numbers in the window menu steady, whichever screen is active.
    // Hidden frames are left out because a closed window can remain in the list until Qt deletes
    // it.
    for (QMdiSubWindow* w : m_mdi->subWindowList(QMdiArea::CreationOrder))
        if (!w->isHidden())
            open << w;
    return open;
}

int MAINMDI::openScreenCount() const
{
    return int(openSubWindows().size());
}

// ---- window arrangement -------------------------------------------------------------------------

void MAINMDI::mnuWindowCascade_Click()
{
    m_mdi->cascadeSubWindows();
}

namespace {
// Divides the visible area evenly among the windows that are not minimised, as rows when `stacked`
// is set and as columns otherwise. The empty check also prevents a division by zero.
void tile(QMdiArea* area, const QList<QMdiSubWindow*>& all, bool stacked)
{
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* w : all)
        if (!w->isMinimized())
            windows << w;
    if (windows.isEmpty())
        return;
    const QRect r = area->viewport()->rect();
    const int n = int(windows.size());
    for (int i = 0; i < n; ++i) {
        QMdiSubWindow* w = windows.at(i);
        // Screens open maximised, so each returns to its normal state before it is given a place.
        w->showNormal();
        if (stacked) {
            const int h = r.height() / n;
            // The last window takes what the integer division leaves: a height of 700 for three
            // windows gives 233, 233 and 234.
            w->setGeometry(r.x(), r.y() + i * h, r.width(), i == n - 1 ? r.height() - i * h : h);
        } else {
            const int wd = r.width() / n;
            w->setGeometry(r.x() + i * wd, r.y(), i == n - 1 ? r.width() - i * wd : wd, r.height());
        }
    }
}
}  // namespace

void MAINMDI::mnuWindowTileHorizontal_Click()
{
    tile(m_mdi, openSubWindows(), true);
}

void MAINMDI::mnuWindowTileVertical_Click()
{
    tile(m_mdi, openSubWindows(), false);
}

// ---- accessors ----------------------------------------------------------------------------------

QAction* MAINMDI::button(const QString& key) const { return m_buttons.value(key); }
QAction* MAINMDI::menuItem(const QString& name) const { return m_menuItems.value(name); }
QToolBar* MAINMDI::toolBar(const QString& name) const { return m_toolbars.value(name); }

QAction* MAINMDI::toolbarButton(const QString& toolbar, int index) const
{
    // Indexes count from 1 and the arrays from 0. A toolbar name other than "TobToolBar1" is read
    // as TobToolBar2.
    if (index < 1 || index > 4)
        return nullptr;
    const char* key = toolbar == QLatin1String("TobToolBar1") ? kToolbar1Looks[index - 1].key : kToolbar2Looks[index - 1].key;
    return m_buttons.value(QString::fromLatin1(key));
}

QAction* MAINMDI::pairedMenuItem(const QString& toolbar, int index) const
{
    if (index < 1 || index > 4)
        return nullptr;
    // Pairing follows the array, not the button's own key: button 3 of TobToolBar1 is Save and
    // yields mnuDelete, and button 2 of TobToolBar2 yields nullptr.
    const char* name = toolbar == QLatin1String("TobToolBar1") ? kToolbar1Menus[index - 1] : kToolbar2Menus[index - 1];
    return name ? m_menuItems.value(QString::fromLatin1(name)) : nullptr;
}

QString MAINMDI::statusPanelText(int panel) const
{
    // Panels are numbered 1 to 3; other numbers give an empty string.
    if (panel < 1 || panel > 3)
        return {};
    return m_panels[panel - 1]->text();
}

// ---- closing ------------------------------------------------------------------------------------

void MAINMDI::closeEvent(QCloseEvent* event)
{
    // An answer other than "OK" cancels the close before anything has been touched, so the screens
    // stay open.
    if (gfMessage(99) != QLatin1String("OK")) {
        event->ignore();
        return;
    }
    // The child screens close while the main window and its session data still exist, because each
    // writes its own log on the way out.
    gsUnloadChildren();
    gsUserLog(gsUserId, this, m_openTime);
    // Reset before termination so nothing reaches for a screen that has just been closed.
    goActiveForm = nullptr;
    event->accept();
    // Comes last: the log must be written and the event accepted before the program is ended.
    gsTerminate(0);
}
