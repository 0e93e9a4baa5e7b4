#pragma once

#include "instancelock.h"

#include <QString>
#include <QStringList>

// The start-up both programs share up to their first window: refuses a second copy (message 3),
// takes the login context from the command line (message 4 without a comma, and when
// `companyRequired` without a company either; an error report for two or three fields), refuses a
// database that is out of reach or of another schema version, and a login that C_USER does not
// confirm (message 4). False when the program is to end.
bool gfbStartChecks(const QString& commandLine, InstanceLock& lock, bool companyRequired);

// The command line as one text: the arguments after the program's name, joined by blanks.
QString gfCommandLineText(const QStringList& arguments);
