/*
 * Starts the program through gfStartMardell with different command lines and checks the outcome: a
 * visible main window with the session globals filled, or null with one message. The fixture gives
 * each test a fresh lock in its own temporary folder and blanks the globals, so what is found
 * afterwards comes from that start. The lock is passed in from outside, which lets one test play
 * two copies of the program within a single process.
 */
#include "shellfixture.h"

#include "startup.h"

#include <QFileInfo>
#include <QSignalSpy>

namespace {

class Startup : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ASSERT_TRUE(lockDir.isValid());
        lock = std::make_unique<InstanceLock>(lockDir.filePath(QStringLiteral("mardell.lock")), serverName());
        gsCompany.clear();
        gsUserId.clear();
        gsUserName.clear();
        gsUserLevel.clear();
    }
    void TearDown() override
    {
        // Let go before the temporary folder, a member destroyed after TearDown, is removed.
        lock.reset();
        ShellTest::TearDown();
    }
    // The process id keeps test programs running at the same time apart, while two locks within
    // one process share the name and can reach each other.
    static QString serverName() { return QStringLiteral("quelmo-test-%1").arg(QCoreApplication::applicationPid()); }

    QTemporaryDir lockDir;
    std::unique_ptr<InstanceLock> lock;
};

}  // namespace

TEST_F(Startup, ValidCommandLinesShowTheMainWindow)
{
    // The second line below needs this user. Its text " 01 , u1 , ab cd , A " is read as 01, u1,
    // abcd and A, and in the third line the fields after the fourth are ignored.
    addUser(QStringLiteral("u1"), {QStringLiteral("*******")});
    struct Case { QString line; QString company, user, name, level; };
    const Case cases[] = {
        {QStringLiteral("01,admin,관리자,S"), QStringLiteral("01"), QStringLiteral("admin"), QStringLiteral("관리자"), QStringLiteral("S")},
        // Blanks are removed everywhere, also inside a name.
        {QStringLiteral(" 01 , u1 , ab cd , A "), QStringLiteral("01"), QStringLiteral("u1"), QStringLiteral("abcd"), QStringLiteral("A")},
        {QStringLiteral("01,admin,관리자,S,extra,more"), QStringLiteral("01"), QStringLiteral("admin"), QStringLiteral("관리자"), QStringLiteral("S")},
    };
    for (const Case& c : cases) {
        main = gfStartMardell(c.line, *lock);
        ASSERT_NE(main, nullptr) << qPrintable(c.line);
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(MAINMDI::instance(), main.data());
        EXPECT_EQ((QStringList{gsCompany, gsUserId, gsUserName, gsUserLevel}), (QStringList{c.company, c.user, c.name, c.level}));
        delete main;
    }
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(terminated, 0);
}

TEST_F(Startup, CommandLinesThatEndTheProgram)
{
    // This user exists with USEYN 'N', so the line for "off" tests a row that is present but not
    // in use.
    exec(QStringLiteral("INSERT INTO C_USER (COMPANY, USERID, USERNAME, USERAUT, USEYN) VALUES ('01', 'off', 'x', 'S', 'N')"));
    struct Case { QString line; int message; bool errorRow; };
    // A line without a comma ends in message 4. One with two or three fields ends in message 0 and
    // a C_ERROR row, and four fields that match no usable user give message 4 again.
    const Case cases[] = {
        {QString(), 4, false},
        {QStringLiteral("01 admin 관리자 S"), 4, false},
        {QStringLiteral("01,admin"), 0, true},
        {QStringLiteral("01,admin,관리자"), 0, true},
        // The login must be confirmed by the company's user row.
        {QStringLiteral("01,admin,관리자,A"), 4, false},
        {QStringLiteral("01,nobody,x,S"), 4, false},
        {QStringLiteral("02,admin,관리자,S"), 4, false},
        {QStringLiteral("01,off,x,S"), 4, false},
        {QStringLiteral(",admin,관리자,S"), 4, false},
    };
    for (const Case& c : cases) {
        // Messages and error rows are emptied for each line, so the exact counts below belong to
        // that line alone.
        sink.clear();
        exec(QStringLiteral("DELETE FROM C_ERROR"));
        EXPECT_EQ(gfStartMardell(c.line, *lock), nullptr) << qPrintable(c.line);
        EXPECT_EQ(MAINMDI::instance(), nullptr);
        ASSERT_EQ(sink.shown.size(), 1) << qPrintable(c.line);
        EXPECT_EQ(sink.shown[0].number, c.message) << qPrintable(c.line);
        EXPECT_EQ(count(QStringLiteral("C_ERROR"), QStringLiteral("ERRPROG = 'basCommon : Main'")), c.errorRow ? 1 : 0) << qPrintable(c.line);
        // Together with the count above, this shows that the expected row is the only one written.
        EXPECT_EQ(count(QStringLiteral("C_ERROR")), c.errorRow ? 1 : 0) << qPrintable(c.line);
    }
    EXPECT_EQ(terminated, 0);
}

TEST_F(Startup, SecondCopyIsRefusedAndBringsTheFirstForward)
{
    main = gfStartMardell(QStringLiteral("01,admin,관리자,S"), *lock);
    ASSERT_NE(main, nullptr);
    // The spy is attached before the second start, because the signal may already arrive during
    // that call.
    QSignalSpy raised(lock.get(), &InstanceLock::raiseRequested);

    InstanceLock second(lockDir.filePath(QStringLiteral("mardell.lock")), serverName());
    EXPECT_EQ(gfStartMardell(QStringLiteral("01,admin,관리자,S"), second), nullptr);
    EXPECT_EQ(sink.numbers(), QList<int>{3});
    // wait() looks only for a new emission and would time out on one already received, so the
    // count is tested first.
    EXPECT_TRUE(raised.count() > 0 || raised.wait(3000));
    EXPECT_EQ(MAINMDI::instance(), main.data());

    // Once the first copy is gone the lock is free again.
    delete main;
    // The lock belongs to the fixture and not to the window, so deleting the window is followed by
    // an explicit release.
    lock->release();
    EXPECT_TRUE(second.tryAcquire());
}

TEST_F(Startup, MissingDatabaseFileIsNamedWithTheCommandThatCreatesIt)
{
    if (onPostgres())
        GTEST_SKIP() << "SQLite files only";
    db::ConnectionConfig cfg = db::currentConfig();
    cfg.mainDb = dir->filePath(QStringLiteral("typo.db"));
    cfg.createMissing = false;
    db::configure(cfg);
    EXPECT_EQ(gfStartMardell(QStringLiteral("01,admin,관리자,S"), *lock), nullptr);
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown[0].text.contains(QLatin1String("quelmo-db create"))) << qPrintable(sink.shown[0].text);
    // SQLite creates a missing file on opening by default. A refused start must not leave an empty
    // database that the next start would find.
    EXPECT_FALSE(QFileInfo::exists(cfg.mainDb));
}
