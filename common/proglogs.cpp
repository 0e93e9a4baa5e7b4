/*
 * Puts a caption on a window and logs its opening in C_LOG, then logs its time in use in C_USERLOG
 * when it closes. No state is kept between the two steps: the caller holds the opening time and
 * hands it back at closing. Both rows take the company from gsCompany, so the login context must
 * be set before either is written.
 */
#include "proglogs.h"

#include "database.h"
#include "login.h"
#include "settings.h"

#include <QWidget>

QString gfVersionText()
{
    const QString section = QStringLiteral("VERSION");
    return QStringLiteral("ver. ") + settings::iniValue(section, QStringLiteral("VERSIONMAJOR")) + QLatin1Char('.')
        + settings::iniValue(section, QStringLiteral("VERSIONMINOR")) + QLatin1Char('.')
        + settings::iniValue(section, QStringLiteral("VERSIONREVISION"));
}

void gsProgInit(const QString& userId, QWidget* window)
{
    if (!window)
        return;
    const QString version = gfVersionText();
    const QString name = window->objectName();
    QString caption;
    // Matched in any case, so MAINMDI takes this branch and gets its caption without a database
    // read.
    if (name.contains(QLatin1String("MDI"), Qt::CaseInsensitive)) {
        window->move(0, 0);
        caption = QStringLiteral("Mardell  ") + version;
    } else {
        RecordSet rs;
        long n = 0;
        if (!gfbSqlSelectDB(QStringLiteral(" SELECT /* BASCOMMON gsProgInit 1 */  \r\n"
                                           " '(' || FORMNO || ')' || HANNM AS HANNAME\r\n"
                                           " FROM  PROGLIST  \r\n"
                                           " WHERE PROGID = ? "),
                            {name}, rs, n))
            return;
        // A program without a PROGLIST row keeps its design title with the object name added:
        // "Sales" on TORVA105 becomes "Sales(TORVA105)". A second call would add the name again.
        caption = rs.isEmpty() ? window->windowTitle() + QLatin1Char('(') + name + QLatin1Char(')')
                               : rs.text(0, QStringLiteral("HANNAME")).trimmed();
    }
    window->setWindowTitle(caption);

    // The insert's result is ignored, so the caption stays even if the log row fails.
    long n = 0;
    gfbSqlExecuteDB(QStringLiteral("\r\nINSERT INTO C_LOG \r\n(LOGID, COMPANY, USERID, PROGID, VERSION ) \r\n"
                                   " VALUES \r\n   ( \r\n    q_now(), \r\n    ?, \r\n    ?, \r\n    ?, \r\n"
                                   "    ? \r\n   ) "),
                    {gsCompany, userId, name, version}, n);
}

void gsUserLog(const QString& userId, QWidget* window, const QDateTime& openTime)
{
    gsUserLogAt(userId, window, openTime, QDateTime::currentDateTime());
}

void gsUserLogAt(const QString& userId, QWidget* window, const QDateTime& openTime,
                 const QDateTime& closeTime)
{
    if (!window || !openTime.isValid() || !closeTime.isValid())
        return;
    // Both ends count to the whole second, as the clock shows them.
    auto toSecond = [](const QDateTime& t) {
        QDateTime s = t;
        s.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
        return s;
    };
    const QDateTime from = toSecond(openTime);
    const QDateTime to = toSecond(closeTime);
    // With fractions dropped, 10:00:00.900 to 10:00:01.100 counts as 1 second, while 10:00:00.100
    // to 10:00:00.900 counts as 0.
    const qint64 seconds = from.secsTo(to);
    // Also drops a negative span, as when the clock was set back while the window was open.
    if (seconds < 1)
        return;
    QString user = userId.trimmed();
    if (user.isEmpty())
        user = QStringLiteral("비승인");
    long n = 0;
    gfbSqlExecuteDB(QStringLiteral(" INSERT INTO C_USERLOG (COMPANY, USERID, PROGID, STYYYYMMDD, STHHMMSS, "
                                   "EDYYYYMMDD, EDHHMMSS, USETIME) \r\n Values  (?, ?, ?, ?, ?, ?, ?, ? )  "),
                    {gsCompany, user, window->objectName().trimmed(), from.toString(QStringLiteral("yyyyMMdd")),
                     from.toString(QStringLiteral("HHmmss")), to.toString(QStringLiteral("yyyyMMdd")),
                     to.toString(QStringLiteral("HHmmss")), seconds},
                    n);
}
