#include "toolbar.h"

#include "login.h"
#include "mainmdi.h"
#include "toolbarscreen.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <exception>

QPointer<QWidget> goActiveForm;

void gsToolBarEnable(const QString& toolbar, short mode, short first, short last)
{
    MAINMDI* main = MAINMDI::instance();
    if (!main)
        return;
    const QString name = toolbar == QLatin1String("TobToolBar1") ? QStringLiteral("TobToolBar1")
                                                                 : QStringLiteral("TobToolBar2");
    auto set = [&](int index, bool enabled) {
        if (QAction* b = main->toolbarButton(name, index))
            b->setEnabled(enabled);
        if (QAction* m = main->pairedMenuItem(name, index))
            m->setEnabled(enabled);
    };
    switch (mode) {
    case 0:
    case 1:
        for (int i = 1; i <= 4; ++i)
            set(i, mode == 1);
        break;
    case 2:
    case 3:
        for (int i = first; i <= last; ++i)
            set(i, mode == 3);
        break;
    default:
        break;
    }
}

namespace {

// Runs the member of the key on the active screen; false when there is none to run it on or the
// member let a failure through.
bool dispatch(const QString& key)
{
    auto* screen = dynamic_cast<ToolbarScreen*>(goActiveForm.data());
    if (!screen)
        return false;
    try {
        if (key == QLatin1String("Search"))
            screen->m_Search();
        else if (key == QLatin1String("Save"))
            screen->m_Save();
        else if (key == QLatin1String("Delete"))
            screen->m_Delete();
        else if (key == QLatin1String("Clear"))
            screen->m_clear();
        else if (key == QLatin1String("Excel"))
            screen->m_Excel();
        else if (key == QLatin1String("Print"))
            screen->m_Print(2);
        else if (key == QLatin1String("Preview"))
            screen->m_Print(1);
        else if (key == QLatin1String("Exit"))
            screen->m_Close();
    } catch (const std::exception&) {
        return false;
    } catch (...) {
        return false;
    }
    return true;
}

}  // namespace

void gsToolBarClick(const QString& key)
{
    MAINMDI* main = MAINMDI::instance();
    if (gsCompany.trimmed().isEmpty()) {
        if (main)
            main->close();
        return;
    }
    const bool ok = dispatch(key);
    if (key != QLatin1String("Exit"))
        return;  // a failure of any other command is dropped without a word
    if (!ok) {
        if (main)
            main->close();
        return;
    }
    goActiveForm = nullptr;
    if (!main)
        return;
    if (main->openScreenCount() == 0) {
        main->setMenuPanelTag(QStringLiteral("OFF"));
        main->mnuMenu_Click();
        return;
    }
    // The window area has already brought the next screen to the front while the closed one went;
    // make it the active screen again, or the toolbar would act on nothing while it is in front.
    if (QMdiSubWindow* front = main->mdiArea()->activeSubWindow())
        if (auto* screen = qobject_cast<BackOfficeScreen*>(front->widget()))
            screen->activate();
}
