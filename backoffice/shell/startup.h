#pragma once

#include "instancelock.h"
#include "programstart.h"

#include <QString>

class MAINMDI;

// The back office's start-up up to its main window: refuses a second copy (message 3), takes the
// login context from the command line (message 4 without a comma, an error report for two or
// three fields), refuses a login that C_USER does not confirm (message 4), then shows MAINMDI.
// nullptr when the program is to end.
MAINMDI* gfStartMardell(const QString& commandLine, InstanceLock& lock);
