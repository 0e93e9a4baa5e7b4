/*
 * Runs the start checks and, when they pass, shows a main window that deletes itself on closing.
 */
#include "startup.h"

#include "mainmdi.h"
#include "programstart.h"

MAINMDI* gfStartMardell(const QString& commandLine, InstanceLock& lock)
{
    if (!gfbStartChecks(commandLine, lock, false))
        return nullptr;
    auto* main = new MAINMDI;
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->show();
    return main;
}
