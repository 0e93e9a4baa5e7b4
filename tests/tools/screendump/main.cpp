#include "screendump.h"
#include "widgetdump.h"

#include "processsetup.h"
#include "settings.h"
#include "terminalclock.h"
#include "translations.h"

#include <QApplication>
#include <QDir>
#include <QSettings>

#include <cstdio>

// quelmo-screendump backoffice|terminal OUT: every look of the program's screens on the
// demonstration company of $QUELMO_HOME, written into OUT. The clock the terminal reads is
// stopped at the tests' moment; run it under a stopped wall clock too (scripts/compare-screens.sh
// does) so that the server's day and every time stamp are the same at every run.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    gsSetupProcess();
    QApplication app(argc, argv);
    const QStringList args = QApplication::arguments();
    if (args.size() != 3 || (args.at(1) != QLatin1String("backoffice") && args.at(1) != QLatin1String("terminal"))) {
        std::fprintf(stderr, "usage: quelmo-screendump backoffice|terminal OUT\n");
        return 2;
    }
    gfbLoadQtKorean();
    // Exports are written, never handed to a desktop program.
    qputenv("QUELMO_NO_OPEN", "1");
    const QString out = QDir(args.at(2)).absolutePath();
    // The day opening's remembered shop and season stay inside the run.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings::baseFolder() + QStringLiteral("/user-settings"));
    terminalclock::set(QDateTime(QDate(2026, 12, 15), QTime(10, 30)));
    const QString login = QStringLiteral("01,admin,관리자,S");
    WidgetDump dump(out);
    return args.at(1) == QLatin1String("backoffice") ? gfDumpBackOffice(dump, login) : gfDumpTerminal(dump, login);
}
