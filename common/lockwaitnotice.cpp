#include "lockwaitnotice.h"

#include "database.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

#include <algorithm>
#include <utility>

namespace {

QPointer<QLabel> g_notice;
bool g_pointerSet = false;

// The window the user is looking at: a modal box over it first.
QWidget* activeWindow()
{
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    if (QWidget* w = QApplication::activeWindow())
        return w;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->isVisible() && !w->isMinimized() && w->windowType() != Qt::ToolTip && w->windowType() != Qt::Popup)
            return w;
    return nullptr;
}

void began(const QString& text)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    g_pointerSet = true;
    QWidget* window = activeWindow();
    if (!window)
        return;
    // A child of the window, not a window of its own: it is painted at once, with no event loop
    // running, which would run timers and queued calls in the middle of the statement.
    auto* notice = new QLabel(text, window);
    notice->setObjectName(QStringLiteral("lockWaitNotice"));
    notice->setAlignment(Qt::AlignCenter);
    notice->setStyleSheet(QStringLiteral("QLabel#lockWaitNotice { background: #fff8c4; color: black;"
                                         " border: 1px solid #a08000; padding: 6px 12px; }"));
    QFont font = notice->font();
    font.setPointSize(11);
    notice->setFont(font);
    // One line where the window is wide enough, else wrapped to its width.
    const int width = std::min(window->width() - 16, notice->sizeHint().width());
    if (width < notice->sizeHint().width())
        notice->setWordWrap(true);
    const int height = notice->hasHeightForWidth() ? notice->heightForWidth(width) : notice->sizeHint().height();
    notice->setGeometry((window->width() - width) / 2, window->height() - height - 8, width, height);
    notice->raise();
    notice->show();
    notice->repaint();
    g_notice = notice;
}

void ended()
{
    delete g_notice.data();
    // A box shown meanwhile has already put the pointer back.
    if (std::exchange(g_pointerSet, false) && QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

}  // namespace

void gsShowLockWaits() { db::setLockWaitHook({began, ended}); }
