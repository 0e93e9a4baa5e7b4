#pragma once

#include <QString>

class QWidget;

// Opens a screen by its form name as a maximised child of the main window, or brings the open one
// forward; its load runs on the first opening only. The screen, or nullptr when it cannot open.
QWidget* gsFormShow(const QString& screenName);

// Closes the open screens from the last opened to the first; each writes its own usage log.
void gsUnloadChildren();
