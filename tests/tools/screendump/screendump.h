#pragma once

#include <QString>

class WidgetDump;

// The looks of each program, taken one after another on the demonstration company of the base
// folder; 0 when every window could be reached.
int gfDumpBackOffice(WidgetDump& dump, const QString& login);
int gfDumpTerminal(WidgetDump& dump, const QString& login);
