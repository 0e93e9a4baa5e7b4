/*
 * Shows and clears the wait pointer through Qt's application-wide stack of override cursors, and
 * does nothing when there is no QApplication.
 */
#include "busyguard.h"

#include <QApplication>

void gsMousePointer(int busy)
{
    if (!qobject_cast<QApplication*>(QCoreApplication::instance()))
        return;
    if (busy != 0) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        return;
    }
    // Each setOverrideCursor call adds a level, so a single restore would leave the wait pointer
    // up after nested calls.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}

BusyCursor::BusyCursor()
{
    if (qobject_cast<QApplication*>(QCoreApplication::instance()))
        QApplication::setOverrideCursor(Qt::WaitCursor);
}

BusyCursor::~BusyCursor()
{
    // A message box shown meanwhile has already restored every level.
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) && QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
}
