#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

// The active screen: set by a screen's activation, cleared by its unload and by the toolbar's
// Exit. The main window itself never becomes the active screen.
extern QPointer<QWidget> goActiveForm;

// Mode 0 disables every button of the toolbar and its menu items, 1 enables them, 2 disables the
// buttons first to last with their menu items, 3 enables them; any other mode does nothing.
// "TobToolBar1" names the toolbar of Search to Delete, any other name that of Excel to Exit.
void gsToolBarEnable(const QString& toolbar, short mode, short first = 1, short last = 4);

// Passes a press of a toolbar button, or of its menu item, by its key (Search, Clear, Save, Delete,
// Excel, Preview, Print, Exit) to the active screen.
void gsToolBarClick(const QString& key);
