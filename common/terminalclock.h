#pragma once

#include <QDate>
#include <QDateTime>

// The workstation's own date and time as the terminal reads it (the day offered at the opening,
// the model years, the time stamped on an order), apart from the server time that the database
// gives. One place, so that a test can stop the clock at the day it needs.
namespace terminalclock {

QDateTime now();
QDate today();

// Stops the clock at `at` until it is set again; an invalid value lets it run with the
// workstation's clock again.
void set(const QDateTime& at);

}  // namespace terminalclock
