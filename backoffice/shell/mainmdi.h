#pragma once

#include <QDateTime>
#include <QHash>
#include <QMainWindow>
#include <QSet>
#include <QSize>

class QAction;
class QFrame;
class QLabel;
class QLineEdit;
class QMdiArea;
class QMdiSubWindow;
class QMenu;
class QStatusBar;
class QToolBar;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;

// The back office's main window: the screens open inside it as maximised child windows; the menu
// panel at its left opens them by number or from the menu tree; its toolbar and menus act on the
// active screen.
class MAINMDI : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs its load (tree, caption, C_LOG row, status bar, template copy).
    explicit MAINMDI(QWidget* parent = nullptr);
    ~MAINMDI() override;

    // The main window while one exists.
    static MAINMDI* instance();

    // The display size the window measures; tests set one (an empty size restores the real one).
    static void setDisplaySizeOverride(const QSize& size);
    static QSize displaySize();

    void Menu_Display();
    void cmdRun_Click();
    void mnuMenu_Click();
    void TreeView1_DblClick();

    // The toolbar button of a key (Menu, Search ... Exit) and the menu item of a name (mnuSearch ...).
    QAction* button(const QString& key) const;
    QAction* menuItem(const QString& name) const;
    // Buttons 1 to 4 of TobToolBar1 or TobToolBar2, and the menu item paired with each (or nullptr).
    QAction* toolbarButton(const QString& toolbar, int index) const;
    QAction* pairedMenuItem(const QString& toolbar, int index) const;

    QMdiArea* mdiArea() const { return m_mdi; }
    QLineEdit* txtPGID() const { return m_txtPGID; }
    QTreeWidget* TreeView1() const { return m_tree; }
    QFrame* picMenu() const { return m_picMenu; }
    QStatusBar* sbStatusBar() const { return m_status; }
    QString statusPanelText(int panel) const;
    QToolBar* toolBar(const QString& name) const;

    // "ON" while the menu panel is shown, "OFF" while hidden.
    QString menuPanelTag() const { return m_menuTag; }
    void setMenuPanelTag(const QString& tag) { m_menuTag = tag; }

    QDateTime openTime() const { return m_openTime; }
    // The form names the user may open at a level other than "S" (the screens of the tree).
    const QSet<QString>& grantedPrograms() const { return m_granted; }
    bool mayOpen(const QString& screenName) const;
    // Screens open besides the main window.
    int openScreenCount() const;

    // Tree node tags: -1 root, "M" folder, "P" screen; the key is the node's PROGID.
    static QString nodeKey(const QTreeWidgetItem* item);
    static QString nodeTag(const QTreeWidgetItem* item);

    // Cascades the screens, or tiles them one above another or side by side.
    void mnuWindowCascade_Click();
    void mnuWindowTileHorizontal_Click();
    void mnuWindowTileVertical_Click();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    void buildMenus();
    void buildToolbars();
    void MDIForm_Load();
    void copyStatementTemplate();
    void fillWindowMenu();
    void hideMenuPanel();
    QList<QMdiSubWindow*> openSubWindows() const;

    QMdiArea* m_mdi = nullptr;
    QFrame* m_picMenu = nullptr;
    QLineEdit* m_txtPGID = nullptr;
    QToolButton* m_cmdRun = nullptr;
    QTreeWidget* m_tree = nullptr;
    QStatusBar* m_status = nullptr;
    QLabel* m_panels[3] = {nullptr, nullptr, nullptr};
    QMenu* m_windowMenu = nullptr;
    QHash<QString, QToolBar*> m_toolbars;
    QHash<QString, QAction*> m_buttons;
    QHash<QString, QAction*> m_menuItems;
    QString m_menuTag = QStringLiteral("ON");
    QDateTime m_openTime;
    QSet<QString> m_granted;
};
