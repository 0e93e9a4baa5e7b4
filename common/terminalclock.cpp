/*
 * Both readers share one fixed time: today() goes through now(), so stopping one stops both.
 */
#include "terminalclock.h"

namespace {
QDateTime g_fixed;
}  // namespace

namespace terminalclock {

QDateTime now()
{
    return g_fixed.isValid() ? g_fixed : QDateTime::currentDateTime();
}

QDate today()
{
    return now().date();
}

void set(const QDateTime& at)
{
    g_fixed = at;
}

}  // namespace terminalclock
