/*
 * Opens screens as child windows of the main window, one per object name, and closes them again.
 * Both functions skip hidden frames, since a closed one can stay in the area's list until Qt
 * deletes it.
 */
#include "busyguard.h"
#include "formhelpers.h"

#include "mainmdi.h"
#include "messages.h"
#include "screenregistry.h"
#include "toolbarscreen.h"

#include <QMdiArea>
#include <QMdiSubWindow>

QWidget* gsFormShow(const QString& screenName)
{
    MAINMDI* main = MAINMDI::instance();
    const ScreenEntry* entry = gfScreenByName(screenName);
    if (!main || !entry)
        return nullptr;
    gsMousePointer(11);
    QMdiArea* area = main->mdiArea();
    QMdiSubWindow* frame = nullptr;
    for (QMdiSubWindow* w : area->subWindowList()) {
        if (!w->isHidden() && w->widget() && w->widget()->objectName() == screenName) {
            frame = w;
            break;
        }
    }
    if (!frame) {
        BackOfficeScreen* screen = gfCreateScreen(entry->number);
        if (screen) {
            // Loaded before it is framed and shown, so an already open screen is only brought
            // forward.
            screen->load();
            frame = area->addSubWindow(screen);
            frame->setAttribute(Qt::WA_DeleteOnClose);
        }
    }
    if (frame) {
        frame->showMaximized();
        area->setActiveSubWindow(frame);
        if (frame->widget())
            frame->widget()->setFocus();
    }
    gsMousePointer(0);
    return frame ? frame->widget() : nullptr;
}

void gsUnloadChildren()
{
    MAINMDI* main = MAINMDI::instance();
    if (!main)
        return;
    // The list is a copy, so windows leaving the area during the loop do not shift the index.
    const QList<QMdiSubWindow*> windows = main->mdiArea()->subWindowList(QMdiArea::CreationOrder);
    for (qsizetype i = windows.size() - 1; i >= 0; --i)
        if (!windows.at(i)->isHidden())
            windows.at(i)->close();
}
