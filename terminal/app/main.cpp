#include "aftersaleforms.h"
#include "checkout.h"
#include "database.h"
#include "instancelock.h"
#include "lockwaitnotice.h"
#include "messagebox.h"
#include "messages.h"
#include "orphanapprovals.h"
#include "processsetup.h"
#include "programstart.h"
#include "receivablesforms.h"
#include "saleforms.h"
#include "shopviewsforms.h"
#include "terminalsession.h"
#include "tovrinstartup.h"
#include "translations.h"

#include <QApplication>
#include <QWidget>

#include <cstdio>
#include <cstdlib>

namespace {

// The window the clerk works in: the sale screen while it is open, else the day opening.
QWidget* frontWindow()
{
    QWidget* front = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (!w->isVisible() && !w->isMinimized())
            continue;
        front = w;
        if (w->objectName() != QLatin1String("frmSaleMain"))
            break;
    }
    return front;
}

}  // namespace

int main(int argc, char** argv)
{
    gsSetupProcess();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tovrin"));
    // Qt's own buttons and dialogs speak the program's language; without the translation they
    // stay English and the program runs on.
    gfbLoadQtKorean();
    gsUseMessageBoxes();
    gsShowLockWaits();

    std::unique_ptr<InstanceLock> lock = InstanceLock::forProgram(QStringLiteral("tovrin"));
    // The program ends itself from deep inside (a fatal error): let the next copy find the lock free.
    setTerminateHandler([&lock](int code) {
        lock->release();
        db::closeAll();
        std::fflush(nullptr);
        std::_Exit(code);
    });
    // A lost server must not end the terminal in the middle of a paid sale: error rows that
    // cannot be written wait on disk.
    db::keepUnwrittenErrorRows(true);

    // The windows the day opening and the sale screen open by name.
    if (!gfbRegisterSaleForms() || !gfbRegisterAfterSaleForms() || !gfbRegisterReceivablesForms()
        || !gfbRegisterShopViewForms())
        return 1;
    // Refused (a second copy, no database, a bad login): a failure to whoever started the program.
    // The terminal's working state from the day opening to the end: every window gets it handed.
    TerminalSession session;
    if (!gfStartTovrin(gfCommandLineText(QApplication::arguments()), *lock, session))
        return 1;
    // Error rows kept while the server was out of reach go in first, in their order.
    db::writeKeptErrorRows();
    // Card payments the card company accepted while the terminal could not store them (the
    // server lost, the program ended) reach the table now, before any sale is taken.
    gfStorePaymentJournal();
    // Approvals that could not go on their orders are sent back to the card company, and the
    // clerk reads what is still owed back to a customer.
    gsShowOutcome(gfCancelJournaledOrphans());
    // A second copy that was refused asks this one to come to the front.
    QObject::connect(lock.get(), &InstanceLock::raiseRequested, &app, [] {
        QWidget* w = frontWindow();
        if (!w)
            return;
        if (w->isMinimized())
            w->showNormal();
        w->raise();
        w->activateWindow();
    });
    return QApplication::exec();
}
