/*
 * Turns the comma-separated command line into the login globals and checks them against the user
 * table. The order is `parse`, then `gsSetLoginContext` on an Ok result, then
 * `gfbLoginContextValid`, which reads the globals and not the arguments.
 */
#include "login.h"

#include "database.h"

QString gsCompany;
QString gsUserId;
QString gsUserName;
QString gsUserLevel;

LaunchArgs LaunchArgs::parse(const QString& commandLine)
{
    LaunchArgs a;
    QString text = commandLine;
    text.remove(QLatin1Char(' '));
    a.fields = text.split(QLatin1Char(','));
    // Splitting an empty text still gives one field, so it ends as NoLogin; "A,B,C" gives
    // MissingFields.
    if (a.fields.size() < 2)
        a.result = Result::NoLogin;
    else if (a.fields.size() < 4)
        a.result = Result::MissingFields;
    else
        a.result = Result::Ok;
    return a;
}

void gsSetLoginContext(const LaunchArgs& args)
{
    gsCompany = args.fields.value(0);
    gsUserId = args.fields.value(1);
    gsUserName = args.fields.value(2);
    gsUserLevel = args.fields.value(3);
}

bool gfbLoginContextValid()
{
    const std::optional<RecordSet> rs =
        db::select(QStringLiteral("SELECT USERAUT, USEYN FROM C_USER WHERE COMPANY = ? AND USERID = ?"), {gsCompany, gsUserId});
    // A failed query and an unknown user both count as not valid.
    if (!rs || rs->isEmpty())
        return false;
    return rs->text(0, QStringLiteral("USEYN")).trimmed() == QLatin1String("Y")
        && rs->text(0, QStringLiteral("USERAUT")).trimmed() == gsUserLevel;
}
