/*
 * Checks which command lines let gfStartTovrin return a visible frmSaleMain, and which make it
 * return null after one message. The fixture gives each test a lock in its own temporary folder
 * and empties the gs globals, which a successful start fills from the command line. Further tests
 * cover a mismatched schema version, a second copy started while the first holds the lock, and
 * locks kept apart by program name.
 */
#include "terminalfixture.h"

#include "frmsalemain.h"
#include "tovrinstartup.h"

#include <QPointer>
#include <QSignalSpy>

namespace {

class Startup : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        ASSERT_TRUE(lockDir.isValid());
        // The lock is only built here; taking it is left to gfStartTovrin, so a test that starts
        // the program also tests the locking.
        lock = std::make_unique<InstanceLock>(lockDir.filePath(QStringLiteral("tovrin.lock")), serverName());
        gsCompany.clear();
        gsUserId.clear();
        gsUserName.clear();
        gsUserLevel.clear();
    }
    void TearDown() override
    {
        // The window goes before the lock and the session it was started with. If the test has
        // already deleted it, the QPointer is null and this delete does nothing.
        delete window;
        lock.reset();
        TerminalTest::TearDown();
    }
    // The process id keeps test runs that work side by side from meeting on one server name.
    static QString serverName() { return QStringLiteral("quelmo-test-tovrin-%1").arg(QCoreApplication::applicationPid()); }

    QTemporaryDir lockDir;
    std::unique_ptr<InstanceLock> lock;
    QPointer<frmSaleMain> window;
};

}  // namespace

TEST_F(Startup, ValidCommandLinesOpenTheDayOpening)
{
    addUser(QStringLiteral("u1"), QStringLiteral("A"));
    struct Case { QString line; QStringList context; };
    // Fields are company, user id, name and level. In the third case six fields go in and four
    // come out, so whatever follows the level is ignored.
    const Case cases[] = {
        {QStringLiteral("01,admin,관리자,S"), {QStringLiteral("01"), QStringLiteral("admin"), QStringLiteral("관리자"), QStringLiteral("S")}},
        // Blanks are removed everywhere, also inside a name.
        {QStringLiteral(" 01 , u1 , ab cd , A "), {QStringLiteral("01"), QStringLiteral("u1"), QStringLiteral("abcd"), QStringLiteral("A")}},
        {QStringLiteral("01,admin,관리자,S,extra,more"), {QStringLiteral("01"), QStringLiteral("admin"), QStringLiteral("관리자"), QStringLiteral("S")}},
    };
    for (const Case& c : cases) {
        window = gfStartTovrin(c.line, *lock, session);
        ASSERT_NE(window, nullptr) << qPrintable(c.line);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ((QStringList{gsCompany, gsUserId, gsUserName, gsUserLevel}), c.context);
        delete window;
    }
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(terminated, 0);
}

TEST_F(Startup, CommandLinesThatEndTheProgram)
{
    // This user has the right level but is marked not in use, so only that mark can refuse the
    // line "01,off,x,S".
    addUser(QStringLiteral("off"), QStringLiteral("S"), {}, QStringLiteral("N"));
    struct Case { QString line; int message; bool errorRow; };
    const Case cases[] = {
        {QString(), 4, false},
        {QStringLiteral("01 admin 관리자 S"), 4, false},
        // No company: refused before the missing fields are noticed.
        {QStringLiteral(",admin,관리자,S"), 4, false},
        {QStringLiteral(" ,admin"), 4, false},
        {QStringLiteral("01,admin"), 0, true},
        {QStringLiteral("01,admin,관리자"), 0, true},
        // The login must be confirmed by the company's user row: in use, of the level given.
        {QStringLiteral("01,nobody,x,S"), 4, false},
        {QStringLiteral("01,off,x,S"), 4, false},
        {QStringLiteral("01,admin,관리자,A"), 4, false},
        {QStringLiteral("02,admin,관리자,S"), 4, false},
    };
    for (const Case& c : cases) {
        sink.clear();
        // Messages and error rows of the previous line must go first, or the exact counts below
        // would include them.
        exec(QStringLiteral("DELETE FROM C_ERROR"));
        EXPECT_EQ(gfStartTovrin(c.line, *lock, session), nullptr) << qPrintable(c.line);
        ASSERT_EQ(sink.shown.size(), 1) << qPrintable(c.line);
        EXPECT_EQ(sink.shown[0].number, c.message) << qPrintable(c.line);
        EXPECT_EQ(count(QStringLiteral("C_ERROR"), QStringLiteral("ERRPROG = 'basCommon : Main'")), c.errorRow ? 1 : 0) << qPrintable(c.line);
        // The count without a condition makes sure that no row was written under another program
        // name either.
        EXPECT_EQ(count(QStringLiteral("C_ERROR")), c.errorRow ? 1 : 0) << qPrintable(c.line);
    }
    EXPECT_EQ(terminated, 0);
}

TEST_F(Startup, DatabaseOfAnotherSchemaVersionIsRefusedByName)
{
    exec(QStringLiteral("UPDATE SCHEMA_VERSION SET VERSION = VERSION - 1"));
    // The command line is one that otherwise starts the program, so the refusal comes from the
    // lowered version.
    EXPECT_EQ(gfStartTovrin(QStringLiteral("01,admin,관리자,S"), *lock, session), nullptr);
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown[0].text.contains(QLatin1String("quelmo-db upgrade"))) << qPrintable(sink.shown[0].text);
}

TEST_F(Startup, SecondCopyIsRefusedAndBringsTheFirstForward)
{
    window = gfStartTovrin(QStringLiteral("01,admin,관리자,S"), *lock, session);
    ASSERT_NE(window, nullptr);
    // The spy must listen before the second start, because the request may arrive during that
    // call.
    QSignalSpy raised(lock.get(), &InstanceLock::raiseRequested);

    InstanceLock second(lockDir.filePath(QStringLiteral("tovrin.lock")), serverName());
    EXPECT_EQ(gfStartTovrin(QStringLiteral("01,admin,관리자,S"), second, session), nullptr);
    EXPECT_EQ(sink.numbers(), QList<int>{3});
    // The count is tested first, since wait() looks only for a further signal and would time out
    // if the request had already come.
    EXPECT_TRUE(raised.count() > 0 || raised.wait(3000));
    EXPECT_TRUE(window->isVisible());

    delete window;
    lock->release();
    // The copy refused earlier can take the lock once the first has released it.
    EXPECT_TRUE(second.tryAcquire());
}

TEST(InstanceLocks, EachProgramHasItsOwn)
{
    const QString suffix = QStringLiteral("-test-%1").arg(QCoreApplication::applicationPid());
    std::unique_ptr<InstanceLock> backOffice = InstanceLock::forProgram(QStringLiteral("mardell") + suffix);
    std::unique_ptr<InstanceLock> terminal = InstanceLock::forProgram(QStringLiteral("tovrin") + suffix);
    std::unique_ptr<InstanceLock> terminalAgain = InstanceLock::forProgram(QStringLiteral("tovrin") + suffix);
    EXPECT_TRUE(backOffice->tryAcquire());
    EXPECT_TRUE(terminal->tryAcquire());
    // Two lock objects of one name exclude each other even inside a single process.
    EXPECT_FALSE(terminalAgain->tryAcquire());
}
