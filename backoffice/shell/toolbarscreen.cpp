/*
 * Gives a back-office screen its frame (a scrolling body above a three-panel status bar) and its
 * life cycle. Construction only builds widgets; load() then records the opening and runs
 * formLoad(), activate() directs the toolbar to the screen, and an accepted close runs unload().
 * The flags m_loaded and m_unloaded let load and unload run once, and goActiveForm is the state
 * shared with the toolbar.
 */
#include "toolbarscreen.h"

#include "login.h"
#include "proglogs.h"
#include "screenregistry.h"
#include "toolbar.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMdiSubWindow>
#include <QScrollArea>
#include <QStatusBar>
#include <QVBoxLayout>

BackOfficeScreen::BackOfficeScreen(const QString& name, const QString& designCaption, QWidget* parent)
    : QWidget(parent)
{
    if (!name.isEmpty())
        setObjectName(name);
    if (!designCaption.isEmpty())
        setWindowTitle(designCaption);
    m_designCaption = designCaption;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // A screen drawn larger than its window (a small display, the menu panel open) scrolls
    // instead of losing its right or bottom part; a larger window stretches the body as before.
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("scrBody"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_body = new QWidget(m_scroll);
    m_body->setObjectName(QStringLiteral("body"));
    m_scroll->setWidget(m_body);
    layout->addWidget(m_scroll, 1);
    m_statusBar = new QStatusBar(this);
    m_statusBar->setSizeGripEnabled(false);
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(m_statusBar);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
    }
    m_statusBar->addWidget(m_panels[0], 1);
    m_statusBar->addPermanentWidget(m_panels[1]);
    m_statusBar->addPermanentWidget(m_panels[2]);
    layout->addWidget(m_statusBar);
}

namespace {

const ScreenEntry& tableEntry(int number)
{
    // An unknown number yields this empty entry, so the constructor leaves name and title unset
    // instead of reading through a null pointer.
    static const ScreenEntry none;
    const ScreenEntry* e = gfScreenByNumber(number);
    return e ? *e : none;
}

}  // namespace

BackOfficeScreen::BackOfficeScreen(int number, QWidget* parent)
    : BackOfficeScreen(tableEntry(number).name, tableEntry(number).designCaption, parent)
{
}

BackOfficeScreen::~BackOfficeScreen() = default;

void BackOfficeScreen::load()
{
    if (m_loaded)
        return;
    // Set before formLoad(), so a load() called from within it returns at once.
    m_loaded = true;
    m_openTime = QDateTime::currentDateTime();
    gsProgInit(gsUserId, this);
    m_panels[1]->setText(gsUserId + QStringLiteral(" / ") + gsUserName);
    m_panels[2]->setText(m_openTime.toString(QStringLiteral("HH:mm:ss")));
    formLoad();
}

void BackOfficeScreen::activate()
{
    goActiveForm = this;
    gsToolBarEnable(QStringLiteral("TobToolBar1"), 1);
    gsToolBarEnable(QStringLiteral("TobToolBar2"), 1);
    // Runs after both toolbars were switched on; the other way round, the buttons the screen does
    // not offer would come back.
    for (const ToolbarRange& r : m_disabled)
        gsToolBarEnable(r.toolbar, 2, r.first, r.last);
}

void BackOfficeScreen::m_Close()
{
    // Closing the child window closes the screen inside it first.
    if (auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget()))
        frame->close();
    else
        close();
}

QString BackOfficeScreen::statusPanelText(int panel) const
{
    // Panels count from 1 while m_panels counts from 0; a number outside 1 to 3 gives an empty
    // text.
    if (panel < 1 || panel > 3)
        return {};
    return m_panels[panel - 1]->text();
}

QString BackOfficeScreen::queryResultText(long rowCount)
{
    if (rowCount > 0)
        return QString::number(rowCount) + QStringLiteral("건의 데이터가 조회되었습니다.");
    return QStringLiteral("조회된 데이터가 없습니다.");
}

void BackOfficeScreen::setQueryResult(long rowCount)
{
    // A passing message (where an export went) covers panel 1 until the next result.
    m_statusBar->clearMessage();
    m_panels[0]->setText(queryResultText(rowCount));
}

void BackOfficeScreen::clearQueryResult()
{
    m_statusBar->clearMessage();
    m_panels[0]->clear();
}

void BackOfficeScreen::disableButtons(const QString& toolbar, short first, short last)
{
    m_disabled.append({toolbar, first, last});
}

void BackOfficeScreen::closeEvent(QCloseEvent* event)
{
    // The base class goes first so that the event's final state is known: a refused close leaves
    // the screen loaded and active.
    QWidget::closeEvent(event);
    if (event->isAccepted())
        unload();
}

void BackOfficeScreen::unload()
{
    // A screen closed before load() has no open time to log, and a second close must not log
    // again.
    if (m_unloaded || !m_loaded)
        return;
    m_unloaded = true;
    formUnload();
    gsUserLog(gsUserId, this, m_openTime);
    goActiveForm = nullptr;
}
