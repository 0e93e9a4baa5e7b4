#include "dbtest.h"

#include "database.h"
#include "lockwaitnotice.h"
#include "otherconnection.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <functional>

// A statement that meets another terminal's lock tells the program so while it waits, on both
// engines: the hook hears the wait once, with its words, and its end when the statement returns.

namespace {

const QString kRow = QStringLiteral(
    "INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES ('96', 'L', 'l', 1, 'Y')");
const QString kOtherWrites = QStringLiteral("UPDATE C_GONGTONG SET GRP_NAM = 'other' WHERE L_GRP_COD = '96' AND S_GRP_COD = 'L'");
const QString kOurWrite = QStringLiteral("UPDATE C_GONGTONG SET GRP_NAM = 'ours' WHERE L_GRP_COD = '96' AND S_GRP_COD = 'L'");
const QString kName = QStringLiteral("SELECT GRP_NAM FROM C_GONGTONG WHERE L_GRP_COD = '96' AND S_GRP_COD = 'L'");

// What the hook heard, in order: "began: <text>" and "ended".
struct HeardWaits {
    QStringList heard;
    std::function<void()> onBegan;

    HeardWaits()
    {
        db::setLockWaitHook({[this](const QString& text) {
                                 heard << QStringLiteral("began: ") + text;
                                 if (onBegan)
                                     onBegan();
                             },
                             [this] { heard << QStringLiteral("ended"); }});
    }
    ~HeardWaits() { db::setLockWaitHook({}); }
};

// Another terminal's open transaction holding our row (PostgreSQL) or the database (SQLite).
struct Holder {
    OtherConnection other{QStringLiteral("lock_holder")};

    bool hold()
    {
        return other.isOpen() && other.db().transaction() && other.exec(kOtherWrites);
    }
    void release() { other.db().commit(); }
};

}  // namespace

using LockWaits = DbTest;

TEST_F(LockWaits, AStatementThatMeetsAnothersLockIsToldOnceAndNothingElseIs)
{
    exec(kRow);
    HeardWaits hook;

    // Nothing locked: a unit with a write and a locking read, and a write alone, tell nothing.
    {
        DbTransaction tx;
        ASSERT_TRUE(tx.ok());
        ASSERT_TRUE(db::execute(kOurWrite));
        ASSERT_TRUE(db::select(kName + db::lockRowsClause()));
        ASSERT_TRUE(tx.commit());
    }
    ASSERT_TRUE(db::execute(kOurWrite));
    EXPECT_TRUE(hook.heard.isEmpty()) << joined(hook.heard);

    // The other terminal lets go once we are told; what we then read or write is what it left.
    struct Case {
        const char* name;
        std::function<bool()> ours;
    };
    const Case cases[] = {
        {"write", [] { return db::execute(kOurWrite).has_value(); }},
        {"locking read", [] {
             const std::optional<RecordSet> rs = db::select(kName + db::lockRowsClause());
             return rs && rs->rowCount() == 1 && rs->text(0, QStringLiteral("GRP_NAM")) == QLatin1String("other");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        hook.heard.clear();
        Holder holder;
        ASSERT_TRUE(holder.hold()) << qPrintable(holder.other.lastError());
        hook.onBegan = [&] { holder.release(); };
        {
            DbTransaction tx;
            ASSERT_TRUE(tx.ok());
            EXPECT_TRUE(c.ours());
            EXPECT_TRUE(tx.commit());
        }
        hook.onBegan = nullptr;
        EXPECT_EQ(hook.heard, (QStringList{QStringLiteral("began: ") + db::lockWaitText(), QStringLiteral("ended")}))
            << joined(hook.heard);
        EXPECT_TRUE(sink.shown.isEmpty());
    }
    EXPECT_EQ(db::lockWaitText(), QStringLiteral("다른 단말기가 사용 중인 자료를 기다리고 있습니다… (최대 30초)"));
}

TEST_F(LockWaits, AWaitPastTheSetTimeIsToldThenGivenUpWithTheNoticeGoneBeforeTheMessage)
{
    db::ConnectionConfig cfg = db::currentConfig();
    cfg.lockWaitMs = 1000;
    db::configure(cfg);
    exec(kRow);
    HeardWaits hook;
    Holder holder;
    ASSERT_TRUE(holder.hold()) << qPrintable(holder.other.lastError());
    bool committed = true;
    {
        DbTransaction tx;
        // SQLite waits at the unit's start, PostgreSQL at the write.
        committed = tx.ok() && db::execute(kOurWrite) && tx.commit();
        hook.heard << QStringLiteral("statement returned");
    }
    hook.heard << QStringLiteral("unit ended");
    holder.other.db().rollback();
    EXPECT_FALSE(committed);
    EXPECT_TRUE(db::lockWaitText().endsWith(QStringLiteral("(최대 1초)")));
    EXPECT_EQ(hook.heard, (QStringList{QStringLiteral("began: ") + db::lockWaitText(), QStringLiteral("ended"),
                                       QStringLiteral("statement returned"), QStringLiteral("unit ended")}))
        << joined(hook.heard);
    // The message of the unit's failure comes after the notice is gone.
    ASSERT_GE(sink.shown.size(), 1);
    EXPECT_EQ(scalar(kName).toString(), QStringLiteral("l"));
}

TEST_F(LockWaits, TheNoticeOverTheWindowAndTheBusyPointerLastAsLongAsTheWait)
{
    // Bounded, so that a notice never painted fails the test instead of holding it.
    db::ConnectionConfig cfg = db::currentConfig();
    cfg.lockWaitMs = 5000;
    db::configure(cfg);
    exec(kRow);
    gsShowLockWaits();
    QWidget window;
    window.resize(800, 600);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    Holder holder;
    ASSERT_TRUE(holder.hold()) << qPrintable(holder.other.lastError());
    // Seen as it happens: no event loop runs while the statement waits.
    struct Watcher : QObject {
        Holder* holder = nullptr;
        QString shownText;
        bool busyPointer = false;
        bool painted = false;
        bool eventFilter(QObject* o, QEvent* e) override
        {
            if (o->objectName() != QLatin1String("lockWaitNotice"))
                return false;
            if (e->type() == QEvent::Show) {
                shownText = static_cast<QLabel*>(o)->text();
                busyPointer = QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor;
            } else if (e->type() == QEvent::Paint && !painted) {
                painted = true;
                holder->release();
            }
            return false;
        }
    } watcher;
    watcher.holder = &holder;
    qApp->installEventFilter(&watcher);
    {
        DbTransaction tx;
        EXPECT_TRUE(tx.ok() && db::execute(kOurWrite) && tx.commit());
    }
    qApp->removeEventFilter(&watcher);
    db::setLockWaitHook({});

    EXPECT_EQ(watcher.shownText, db::lockWaitText());
    EXPECT_TRUE(watcher.busyPointer);
    EXPECT_TRUE(watcher.painted);
    EXPECT_EQ(window.findChild<QLabel*>(QStringLiteral("lockWaitNotice")), nullptr);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(scalar(kName).toString(), QStringLiteral("ours"));
}
