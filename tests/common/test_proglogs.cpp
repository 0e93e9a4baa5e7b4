/*
 * Opens plain widgets through gsProgInit and reads back the caption it sets and the C_LOG row it
 * writes, then closes them through gsUserLogAt and gsUserLog and reads C_USERLOG. The widget's
 * object name serves as the program id throughout. The fixture puts a settings file with a version
 * into a home folder before each test, since both the main window's caption and the log rows take
 * the version from there. A failed read is checked through C_ERROR.
 */
#include "dbtest.h"

#include "login.h"
#include "proglogs.h"
#include "testhome.h"

#include <QFile>
#include <QSqlQuery>
#include <QWidget>

namespace {

class ProgLogs : public DbTest {
protected:
    // The base set-up comes first, and the file is closed when f goes out of scope, so its text is
    // on disk before a test body runs. A failed ASSERT here makes the framework skip the body.
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(home.isValid());
        QFile f(home.filePath(QStringLiteral("Quelmo.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("[VERSION]\nVERSIONMAJOR=1\nVERSIONMINOR=0\nVERSIONREVISION=25\n");
    }
    // The query names no order, so it suits a program id that has been opened once. With two
    // openings under different versions, either row could come back.
    QString logVersion(const QString& progId)
    {
        return scalar(QStringLiteral("SELECT VERSION FROM C_LOG WHERE PROGID = ?"), {progId}).toString();
    }

    TestHome home;
};

// The text must carry milliseconds, as in "2024-03-01 10:00:00.100"; without them the parse gives
// an invalid time.
QDateTime at(const char* text) { return QDateTime::fromString(QString::fromLatin1(text), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")); }

}  // namespace

// The design caption equals the listed name, so only the "(105)" in front proves that the program
// list was read.
TEST_F(ProgLogs, ScreenCaptionComesFromProgramListAndOpeningIsLogged)
{
    QWidget w;
    w.setObjectName(QStringLiteral("TORVA105"));
    w.setWindowTitle(QStringLiteral("매장코드 관리"));
    gsProgInit(QStringLiteral("admin"), &w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("(105)매장코드 관리"));
    EXPECT_EQ(count(QStringLiteral("C_LOG"), QStringLiteral("COMPANY = '01' AND USERID = 'admin' AND PROGID = 'TORVA105'")), 1);
    EXPECT_EQ(logVersion(QStringLiteral("TORVA105")), QStringLiteral("ver. 1.0.25"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LOGID FROM C_LOG")).toString().size(), 19);
    EXPECT_TRUE(sink.shown.isEmpty());
}

// No PROGLIST row exists for TORVA999, yet the opening is still logged; only the caption takes
// another form.
TEST_F(ProgLogs, ScreenWithoutProgramRowKeepsDesignCaptionWithItsName)
{
    QWidget w;
    w.setObjectName(QStringLiteral("TORVA999"));
    w.setWindowTitle(QStringLiteral("시험"));
    gsProgInit(QString(), &w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("시험(TORVA999)"));
    // A blank user id stays blank in the opening log.
    EXPECT_EQ(count(QStringLiteral("C_LOG"), QStringLiteral("PROGID = 'TORVA999' AND USERID = ''")), 1);
}

TEST_F(ProgLogs, MainWindowGetsVersionCaptionAtTopLeft)
{
    QWidget w;
    w.setObjectName(QStringLiteral("frmMainMdi"));
    // Moved off the origin first, so the later check for (0, 0) can't pass by default.
    w.move(40, 50);
    gsProgInit(QStringLiteral("admin"), &w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Mardell  ver. 1.0.25"));
    EXPECT_EQ(w.pos(), QPoint(0, 0));
    EXPECT_EQ(logVersion(QStringLiteral("frmMainMdi")), QStringLiteral("ver. 1.0.25"));

    // Without the file, both the screen opened next and the main window opened again must report
    // 1.0.0.
    QFile::remove(home.filePath(QStringLiteral("Quelmo.ini")));
    QWidget s;
    s.setObjectName(QStringLiteral("TORVA110"));
    gsProgInit(QStringLiteral("admin"), &s);
    gsProgInit(QStringLiteral("admin"), &w);
    // A settings file without its version falls back to the program's own version.
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Mardell  ver. 1.0.0"));
    EXPECT_EQ(logVersion(QStringLiteral("TORVA110")), QStringLiteral("ver. 1.0.0"));
}

// A failed read differs from a missing row: the caption doesn't even get the "(TORVA105)" suffix,
// and the opening isn't logged.
TEST_F(ProgLogs, FailedProgramListReadLeavesCaptionAndWritesNoRow)
{
    QSqlQuery drop(db::mainDb());
    ASSERT_TRUE(drop.exec(QStringLiteral("DROP TABLE PROGLIST")));
    QWidget w;
    w.setObjectName(QStringLiteral("TORVA105"));
    w.setWindowTitle(QStringLiteral("매장코드 관리"));
    gsProgInit(QStringLiteral("admin"), &w);
    EXPECT_EQ(w.windowTitle(), QStringLiteral("매장코드 관리"));
    EXPECT_EQ(count(QStringLiteral("C_LOG")), 0);
    EXPECT_EQ(count(QStringLiteral("C_ERROR"), QStringLiteral("ERRPROG = 'basDatabase : gfbSqlSelectDB'")), 1);
}

TEST_F(ProgLogs, UsageLogRows)
{
    QWidget w;
    w.setObjectName(QStringLiteral("TORVA105"));
    struct Case {
        const char* user;
        const char* open;
        const char* close;
        bool written;
        const char* row;  // USERID|STYYYYMMDD|STHHMMSS|EDYYYYMMDD|EDHHMMSS|USETIME
    };
    // A row needs a later clock second: 00.100 to 00.900 writes none, while 00.900 to 01.100
    // counts as 1 although only 200 ms passed. From 09:05:07 to 13:15:09 is 4 h 10 min 2 s, or
    // 15002. User ids are trimmed, and a blank one is stored as 비승인.
    const Case cases[] = {
        {"admin", "2024-03-01 10:00:00.100", "2024-03-01 10:00:00.900", false, ""},
        {"admin", "2024-03-01 10:00:05.000", "2024-03-01 10:00:04.000", false, ""},
        // Seconds count as the clock shows them.
        {"admin", "2024-03-01 10:00:00.900", "2024-03-01 10:00:01.100", true, "admin|20240301|100000|20240301|100001|1"},
        {" u1 ", "2024-03-01 09:05:07.000", "2024-03-01 13:15:09.000", true, "u1|20240301|090507|20240301|131509|15002"},
        {"  ", "2024-03-01 10:00:00.000", "2024-03-01 10:00:02.000", true, "비승인|20240301|100000|20240301|100002|2"},
        {"admin", "2024-02-29 23:59:50.000", "2024-03-01 00:00:10.000", true, "admin|20240229|235950|20240301|000010|20"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the row count below speaks of this case alone.
        exec(QStringLiteral("DELETE FROM C_USERLOG"));
        gsUserLogAt(QString::fromUtf8(c.user), &w, at(c.open), at(c.close));
        RecordSet rs;
        long n = 0;
        ASSERT_TRUE(gfbSqlSelectDB(QStringLiteral("SELECT COMPANY, USERID, PROGID, STYYYYMMDD, STHHMMSS, EDYYYYMMDD, EDHHMMSS, USETIME FROM C_USERLOG"), rs, n));
        ASSERT_EQ(rs.rowCount(), c.written ? 1 : 0) << c.open;
        if (!c.written)
            continue;
        EXPECT_EQ(rs.text(0, QStringLiteral("COMPANY")), QStringLiteral("01"));
        EXPECT_EQ(rs.text(0, QStringLiteral("PROGID")), QStringLiteral("TORVA105"));
        const QString row = QStringList{rs.text(0, QStringLiteral("USERID")), rs.text(0, QStringLiteral("STYYYYMMDD")),
                                        rs.text(0, QStringLiteral("STHHMMSS")), rs.text(0, QStringLiteral("EDYYYYMMDD")),
                                        rs.text(0, QStringLiteral("EDHHMMSS")), QString::number(rs.number(0, QStringLiteral("USETIME")))}
                                .join(QLatin1Char('|'));
        EXPECT_EQ(row, QString::fromUtf8(c.row));
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(ProgLogs, UsageLogWritesNothingWithinTheSecondOfOpening)
{
    QWidget w;
    w.setObjectName(QStringLiteral("TORVA105"));
    // An opening 200 ms ahead keeps a second boundary between the two clock readings from
    // producing a row.
    gsUserLog(QStringLiteral("admin"), &w, QDateTime::currentDateTime().addMSecs(200));
    EXPECT_EQ(count(QStringLiteral("C_USERLOG")), 0);
    // At least 5, because the clock may move on before gsUserLog reads it.
    gsUserLog(QStringLiteral("admin"), &w, QDateTime::currentDateTime().addSecs(-5));
    EXPECT_EQ(count(QStringLiteral("C_USERLOG"), QStringLiteral("USETIME >= 5")), 1);
}
