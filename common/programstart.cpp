#include "programstart.h"

#include "database.h"
#include "login.h"
#include "messages.h"
#include "schemainstaller.h"

#include <cstdio>

namespace {

// The driver's words at a failed start are for whoever mends the server, not for the user: the
// terminal keeps their row on disk until the database answers; without a database and without
// that file, standard error is the only log left.
void keepStartFailure(const QString& number, const QString& driverText)
{
    if (!db::writeErrorRow(number, QStringLiteral("basCommon : Main"), driverText.left(250), {}))
        std::fprintf(stderr, "%s\n", driverText.toUtf8().constData());
}

}  // namespace

bool gfbStartChecks(const QString& commandLine, InstanceLock& lock, bool companyRequired)
{
    if (!lock.tryAcquire()) {
        lock.raiseRunningCopy();
        gfMessage(3);
        return false;
    }
    const LaunchArgs args = LaunchArgs::parse(commandLine);
    if (args.result == LaunchArgs::Result::NoLogin || (companyRequired && args.fields.value(0).isEmpty())) {
        gfMessage(4);
        return false;
    }
    if (args.result == LaunchArgs::Result::MissingFields) {
        // The fourth field is read past the end of the list.
        gsErrorLog({QStringLiteral("9"), QStringLiteral("첨자 사용이 잘못되었습니다.")}, QStringLiteral("basCommon : Main"));
        return false;
    }
    gsSetLoginContext(args);
    // A database that cannot be opened, or of another schema version, is refused before anything
    // reads its tables.
    if (!db::mainDb().isValid()) {
        const ErrorInfo why = db::errorInfo(db::lastError());
        gfMessageText(db::connectionFailureText());
        keepStartFailure(why.number, why.description);
        return false;
    }
    QString refused;
    QString driverText;
    if (!schema::checkVersion(db::mainDb(), &refused, &driverText)) {
        gfMessageText(refused);
        if (!driverText.isEmpty())
            keepStartFailure(QString(), driverText);
        return false;
    }
    if (!gfbLoginContextValid()) {
        gfMessage(4);
        return false;
    }
    return true;
}

QString gfCommandLineText(const QStringList& arguments)
{
    return arguments.mid(1).join(QLatin1Char(' '));
}
