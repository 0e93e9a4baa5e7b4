#include "tovrinstartup.h"

#include "database.h"
#include "frmsalemain.h"
#include "login.h"
#include "messages.h"
#include "schemainstaller.h"

frmSaleMain* gfStartTovrin(const QString& commandLine, InstanceLock& lock)
{
    if (!lock.tryAcquire()) {
        lock.raiseRunningCopy();
        gfMessage(3);
        return nullptr;
    }
    const LaunchArgs args = LaunchArgs::parse(commandLine);
    // Without a company nothing the terminal reads would be found: the same as no login at all.
    if (args.result == LaunchArgs::Result::NoLogin || args.fields.value(0).isEmpty()) {
        gfMessage(4);
        return nullptr;
    }
    if (args.result == LaunchArgs::Result::MissingFields) {
        // The fourth field is read past the end of the list.
        gsErrorLog({QStringLiteral("9"), QStringLiteral("첨자 사용이 잘못되었습니다.")}, QStringLiteral("basCommon : Main"));
        return nullptr;
    }
    gsSetLoginContext(args);
    if (!db::mainDb().isValid()) {
        gfMessageText(db::connectionFailureText());
        return nullptr;
    }
    QString refused;
    if (!schema::checkVersion(db::mainDb(), &refused)) {
        gfMessageText(refused);
        return nullptr;
    }
    if (!gfbLoginContextValid()) {
        gfMessage(4);
        return nullptr;
    }
    auto* window = new frmSaleMain;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}
