#pragma once

#include <QDateTime>
#include <QString>

class QWidget;

// The open and close logs that frame the life of every window that keeps them. A window's name is
// its objectName() (TORVA105, MAINMDI, frmSale01 ...); its design caption is its windowTitle()
// when the log is written.

// "ver. " + major + "." + minor + "." + revision from section VERSION of the settings file.
QString gfVersionText();

// Sets the window's caption (the version for a main window whose name holds "MDI", the program
// number and name from PROGLIST for any other) and writes its C_LOG row. A failed PROGLIST read
// leaves the caption as designed and writes nothing.
void gsProgInit(const QString& userId, QWidget* window);

// Writes the window's C_USERLOG row for the time since openTime; nothing when it was open for less
// than a second. Never fails its caller.
void gsUserLog(const QString& userId, QWidget* window, const QDateTime& openTime);
// The same with the closing time given (gsUserLog passes the local clock).
void gsUserLogAt(const QString& userId, QWidget* window, const QDateTime& openTime,
                 const QDateTime& closeTime);
