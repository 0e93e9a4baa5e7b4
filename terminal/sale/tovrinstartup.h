#pragma once

#include "instancelock.h"

#include <QString>

class TerminalSession;
class frmSaleMain;

// The terminal's start-up up to the day opening: refuses a second copy (message 3), takes the
// login context from the command line (message 4 without a comma or without a company, an error
// report for two or three fields), refuses a database that is out of reach or of another schema
// version, and a login that C_USER does not confirm (message 4), then shows frmSaleMain.
// nullptr when the program is to end.
frmSaleMain* gfStartTovrin(const QString& commandLine, InstanceLock& lock, TerminalSession& session);
