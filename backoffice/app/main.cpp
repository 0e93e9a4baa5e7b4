#include "database.h"
#include "lockwaitnotice.h"
#include "mainmdi.h"
#include "masterscreens.h"
#include "messagebox.h"
#include "messages.h"
#include "reportscreens.h"
#include "stockscreens.h"
#include "startup.h"
#include "translations.h"

#include "processsetup.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv)
{
    gsSetupProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Mardell"));
    // Qt's own buttons and dialogs speak the program's language; without the translation they
    // stay English and the program runs on.
    gfbLoadQtKorean();
    gsUseMessageBoxes();
    gsShowLockWaits();
    // A screen refused by the table is a build fault: the menu would offer what cannot open.
    if (!registerMasterScreens() || !registerStockScreens() || !registerReportScreens()) {
        gfMessageText(QStringLiteral("화면 등록에 실패했습니다. 프로그램을 다시 설치하십시오."));
        return 1;
    }

    std::unique_ptr<InstanceLock> lock = InstanceLock::forProgram(QStringLiteral("mardell"));
    // The program ends itself from deep inside (the close question, a fatal error): let the next
    // copy find the lock free.
    setTerminateHandler([&lock](int code) {
        lock->release();
        db::closeAll();
        std::fflush(nullptr);
        std::_Exit(code);
    });

    MAINMDI* window = gfStartMardell(gfCommandLineText(QApplication::arguments()), *lock);
    // Refused (a second copy, no database, a bad login): a failure to whoever started the program.
    if (!window)
        return 1;
    // A second copy that was refused asks this one to come to the front.
    QObject::connect(lock.get(), &InstanceLock::raiseRequested, window, [window] {
        if (window->isMinimized())
            window->showNormal();
        window->raise();
        window->activateWindow();
    });
    return QApplication::exec();
}
