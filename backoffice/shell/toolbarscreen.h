#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

class QLabel;
class QScrollArea;
class QStatusBar;

// The commands that the main window's toolbar and menus pass to the active screen. A screen
// overrides the members it needs; the others do nothing.
class ToolbarScreen {
public:
    virtual ~ToolbarScreen() = default;
    virtual void m_Excel() {}
    // 1 preview, 2 print.
    virtual void m_Print(short pPRTDEVICE) { (void)pPRTDEVICE; }
    // Unloads the screen.
    virtual void m_Close() = 0;
    virtual void m_clear() {}
    virtual void m_Search() {}
    virtual void m_Save() {}
    virtual void m_Delete() {}
};

// A run of toolbar buttons (1 to 4) that a screen does not offer.
struct ToolbarRange {
    QString toolbar;  // "TobToolBar1" or "TobToolBar2"
    short first = 1;
    short last = 4;
};

// The base of every back-office screen: it keeps the open and close logs, makes itself the active
// screen with the toolbar buttons it offers, and owns the screen's status bar. A screen puts its
// controls into body().
class BackOfficeScreen : public QWidget, public ToolbarScreen {
    Q_OBJECT
public:
    // The name is the screen's form name (TORVA105) and the caption its design caption; the shell
    // fills either from its screen table when a screen leaves it empty.
    explicit BackOfficeScreen(const QString& name = {}, const QString& designCaption = {},
                              QWidget* parent = nullptr);
    // A screen of the screen table, named and captioned by its entry there.
    explicit BackOfficeScreen(int number, QWidget* parent = nullptr);
    ~BackOfficeScreen() override;

    // The screen's load, once: the open time, the caption and C_LOG row, the status bar, then
    // formLoad(). The shell runs it before the screen is first shown.
    void load();
    bool isLoaded() const { return m_loaded; }
    // The caption the screen was made with; the window title gains the menu's number on load.
    QString designCaption() const { return m_designCaption; }
    QDateTime openTime() const { return m_openTime; }

    // Makes the screen the active one and sets the toolbar to the buttons it offers.
    void activate();

    void m_Close() override;

    // The screen's controls go into body(), which scrolls inside scrollArea() when the window is
    // smaller than the body's layout needs.
    QWidget* body() const { return m_body; }
    QScrollArea* scrollArea() const { return m_scroll; }
    QStatusBar* statusBar() const { return m_statusBar; }
    // Panels 1 to 3 of the status bar.
    QString statusPanelText(int panel) const;
    // Panel 1 from the row count of the last list query.
    void setQueryResult(long rowCount);
    // Panel 1 emptied: a list run that emptied its grid without reading a count (refused, failed).
    void clearQueryResult();
    static QString queryResultText(long rowCount);

    // The buttons switched off at activation, after every button was switched on.
    const QList<ToolbarRange>& disabledButtons() const { return m_disabled; }

protected:
    // Declares a run of buttons that this screen does not offer.
    void disableButtons(const QString& toolbar, short first, short last);
    // The screen's own load and unload steps.
    virtual void formLoad() {}
    virtual void formUnload() {}

    void closeEvent(QCloseEvent* event) override;

private:
    void unload();

    QScrollArea* m_scroll = nullptr;
    QWidget* m_body = nullptr;
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_panels[3] = {nullptr, nullptr, nullptr};
    QList<ToolbarRange> m_disabled;
    QDateTime m_openTime;
    bool m_loaded = false;
    QString m_designCaption;
    bool m_unloaded = false;
};
