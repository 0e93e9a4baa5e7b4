#include "startup.h"

#include "database.h"
#include "login.h"
#include "mainmdi.h"
#include "messages.h"
#include "schemainstaller.h"

QString gfCommandLineText(const QStringList& arguments)
{
    return arguments.mid(1).join(QLatin1Char(' '));
}

MAINMDI* gfStartMardell(const QString& commandLine, InstanceLock& lock)
{
    if (!lock.tryAcquire()) {
        lock.raiseRunningCopy();
        gfMessage(3);
        return nullptr;
    }
    const LaunchArgs args = LaunchArgs::parse(commandLine);
    switch (args.result) {
    case LaunchArgs::Result::NoLogin:
        gfMessage(4);
        return nullptr;
    case LaunchArgs::Result::MissingFields:
        // The fourth field is read past the end of the list.
        gsErrorLog({QStringLiteral("9"), QStringLiteral("첨자 사용이 잘못되었습니다.")}, QStringLiteral("basCommon : Main"));
        return nullptr;
    case LaunchArgs::Result::Ok:
        break;
    }
    gsSetLoginContext(args);
    // A database that cannot be opened, or of another schema version, is refused before anything
    // reads its tables.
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
    auto* main = new MAINMDI;
    main->setAttribute(Qt::WA_DeleteOnClose);
    main->show();
    return main;
}
