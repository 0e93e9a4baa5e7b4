/*
 * Checks which schools each store handles, first through StoreSchools and then through the screen
 * TORVA125 built on it. The links are rows of C_STORESCHOOL; save() takes the schools moved in and
 * the schools moved out, not the full set, and many checks follow from that. Links seeded by the
 * tests carry the user "old" and a date in 2020, so a row that was deleted and written again can
 * be told from one left alone. On the screen a store has to be picked before schools can be marked
 * and moved, and each move is stored by the click itself.
 */
#include "dbtest.h"

#include "login.h"
#include "storeschools.h"


namespace {

class StoreSchoolsTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be asked
        // for here; otherwise the inserts would run on a database that was not prepared.
        if (HasFatalFailure())
            return;
        // Names and codes sort differently, and 03 is out of use, so the expected order 04, 02,
        // 01, 03 cannot come from sorting by code. The last name holds a quote and both LIKE
        // wildcards.
        store(QStringLiteral("01"), QStringLiteral("나매장"), QStringLiteral("Y"));
        store(QStringLiteral("02"), QStringLiteral("가매장"), QStringLiteral("Y"));
        store(QStringLiteral("03"), QStringLiteral("다매장"), QStringLiteral("N"));
        store(QStringLiteral("04"), QStringLiteral("O'Neil_%"), QStringLiteral("Y"));
        // code, short name, level, division, in use
        school(QStringLiteral("001"), QStringLiteral("한빛중"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("Y"));
        // Together with 001, the schools cover levels 1 to 3, one level outside the three counters
        // (004) and one school out of use (005).
        school(QStringLiteral("002"), QStringLiteral("가온고"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("Y"));
        school(QStringLiteral("003"), QStringLiteral("새싹초"), QStringLiteral("3"), QStringLiteral("3"), QStringLiteral("Y"));
        school(QStringLiteral("004"), QStringLiteral("특수"), QStringLiteral("4"), QStringLiteral("3"), QStringLiteral("Y"));
        school(QStringLiteral("005"), QStringLiteral("옛중"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("N"));
        school(QStringLiteral("006"), QStringLiteral("가람중"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("Y"));
    }

    void store(const QString& cd, const QString& name, const QString& use)
    {
        exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STORENAME, USEYN) VALUES ('01', ?, ?, ?)"), {cd, name, use});
    }
    void school(const QString& cd, const QString& name, const QString& level, const QString& division, const QString& use)
    {
        exec(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL, SCHOOLDIVIDE, USEYN) VALUES ('01', ?, ?, ?, ?, ?)"),
             {cd, name, level, division, use});
    }
    // Writes a link directly, with fixed stamps. The user "old" in REGUSER is what stored() later
    // shows for a row that save() has not touched.
    void link(const QString& storeCd, const QString& schoolCd, const QString& use = QStringLiteral("Y"),
              const QString& company = QStringLiteral("01"))
    {
        exec(QStringLiteral("INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD, USEYN, REGDT, REGUSER, UPDDT, UPDUSER) "
                            "VALUES (?, ?, ?, ?, '2020-01-01 00:00:00', 'old', '2020-01-01 00:00:00', 'old')"),
             {company, storeCd, schoolCd, use});
    }
    // Flattens each store to "code name low/mid/high" so that a whole list compares at once. Level
    // 3 feeds the first count, level 1 the second and level 2 the third. A failed read is reported
    // here and then treated as an empty list.
    QStringList storeLines(const QString& name = {}, bool withoutOnly = false)
    {
        const std::optional<QList<StoreSchoolCount>> rows = logic.listStores(name, withoutOnly);
        EXPECT_TRUE(rows);
        QStringList out;
        for (const auto& r : rows.value_or(QList<StoreSchoolCount>{}))
            out << QStringLiteral("%1 %2 %3/%4/%5").arg(r.storeCd, r.storeName).arg(r.lowCnt).arg(r.midCnt).arg(r.hitCnt);
        return out;
    }
    // With registered true this gives the schools linked to the store, with false the rest; both
    // are limited to schools in use.
    QStringList schoolCodes(const QString& storeCd, bool registered)
    {
        const std::optional<QList<StoreSchoolLine>> rows = logic.listSchools(storeCd, registered);
        EXPECT_TRUE(rows);
        QStringList out;
        for (const auto& r : rows.value_or(QList<StoreSchoolLine>{}))
            out << r.schoolCd;
        return out;
    }
    // Pairs each school with the user who registered the link, which tells a kept row from a new
    // one. It sorts by code and, unlike the lists, includes schools out of use.
    QStringList stored(const QString& storeCd)
    {
        return column(QStringLiteral("SELECT SCHOOLCD || ':' || REGUSER FROM C_STORESCHOOL WHERE COMPANY = '01' AND STORECD = ? "
                                     "ORDER BY SCHOOLCD"),
                      {storeCd});
    }

    StoreSchools logic;
};

}  // namespace

TEST_F(StoreSchoolsTest, StoreListCountsHandledSchoolsPerLevel)
{
    // Store 01 ends at 1/3/1: 003 is the low one, 001, 006 and 005 are the middle ones and 002 is
    // the high one. School 004 is linked as well but adds to none of them.
    link(QStringLiteral("01"), QStringLiteral("001"));
    link(QStringLiteral("01"), QStringLiteral("006"));
    link(QStringLiteral("01"), QStringLiteral("002"));
    link(QStringLiteral("01"), QStringLiteral("003"));
    link(QStringLiteral("01"), QStringLiteral("004"));              // a level that counts nowhere
    link(QStringLiteral("01"), QStringLiteral("005"));              // no longer in use: still counted
    link(QStringLiteral("02"), QStringLiteral("001"), QStringLiteral("N"));  // not 'Y': not counted
    link(QStringLiteral("02"), QStringLiteral("002"), QStringLiteral("Y"), QStringLiteral("02"));  // another company
    link(QStringLiteral("03"), QStringLiteral("003"));
    // In use first, each group by name.
    EXPECT_EQ(storeLines(), (QStringList{QStringLiteral("04 O'Neil_% 0/0/0"), QStringLiteral("02 가매장 0/0/0"),
                                         QStringLiteral("01 나매장 1/3/1"), QStringLiteral("03 다매장 1/0/0")}));
    // Store 02 passes the filter although it has link rows: one is not 'Y' and the other belongs
    // to another company, so its counts are zero. Store 03 drops out because it has one school.
    EXPECT_EQ(storeLines({}, true), (QStringList{QStringLiteral("04 O'Neil_% 0/0/0"), QStringLiteral("02 가매장 0/0/0")}));
}

TEST_F(StoreSchoolsTest, NameFilterMatchesTheWholeNameOnly)
{
    struct Case { QString box; QStringList expected; };
    // The box is trimmed and compared without regard to case, but the whole name has to match. The
    // wildcards stand for themselves: as a LIKE pattern, O'Neil__ would match O'Neil_%, since each
    // underscore takes one character.
    const Case cases[] = {
        {QStringLiteral("가매장"), {QStringLiteral("02 가매장 0/0/0")}},
        {QStringLiteral("  가매장 "), {QStringLiteral("02 가매장 0/0/0")}},
        {QStringLiteral("가"), {}},
        {QStringLiteral("O'Neil_%"), {QStringLiteral("04 O'Neil_% 0/0/0")}},
        {QStringLiteral("o'neil_%"), {QStringLiteral("04 O'Neil_% 0/0/0")}},
        {QStringLiteral("O'Neil__"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(storeLines(c.box), c.expected) << qPrintable(c.box);
}

TEST_F(StoreSchoolsTest, SchoolListsSplitSchoolsInUse)
{
    link(QStringLiteral("01"), QStringLiteral("002"));
    link(QStringLiteral("01"), QStringLiteral("005"));  // not in use: in neither list
    link(QStringLiteral("01"), QStringLiteral("003"), QStringLiteral("N"));  // the lists ignore USEYN of the link
    link(QStringLiteral("02"), QStringLiteral("001"));
    // Level code, division code, then short name.
    EXPECT_EQ(schoolCodes(QStringLiteral("01"), false), (QStringList{QStringLiteral("006"), QStringLiteral("001"), QStringLiteral("004")}));
    // School 003 is listed although its link says 'N', so a link that the store's count ignores
    // still appears here. School 001 belongs to store 02, which does not remove it from the
    // unregistered list of store 01.
    EXPECT_EQ(schoolCodes(QStringLiteral("01"), true), (QStringList{QStringLiteral("002"), QStringLiteral("003")}));
    const std::optional<QList<StoreSchoolLine>> read = logic.listSchools(QStringLiteral("01"), true);
    ASSERT_TRUE(read);
    const QList<StoreSchoolLine>& rows = *read;
    EXPECT_EQ(rows.at(0).levelName, QStringLiteral("고 등"));
    EXPECT_EQ(rows.at(0).divisionName, QStringLiteral("남학교"));
    EXPECT_EQ(rows.at(0).schoolName, QStringLiteral("가온고"));
    // An unknown store gives an empty list and no failure.
    EXPECT_EQ(schoolCodes(QStringLiteral("09"), true), QStringList{});
}

TEST_F(StoreSchoolsTest, SaveWritesOnlyWhatMoved)
{
    link(QStringLiteral("01"), QStringLiteral("001"));
    link(QStringLiteral("01"), QStringLiteral("002"));
    link(QStringLiteral("01"), QStringLiteral("005"));  // not listed anywhere: kept
    // A different user is set before the save, so rows it writes end in ":kim" and stand apart
    // from the seeded ones.
    gsUserId = QStringLiteral("kim");
    // The second argument holds the schools moved in, the third those moved out. The null and the
    // blank entry are dropped rather than stored as schools.
    const Outcome saved = logic.save(QStringLiteral("01"), {QStringLiteral("003"), QString(), QStringLiteral(" ")}, {QStringLiteral("002")});
    EXPECT_TRUE(saved.ok());
    EXPECT_EQ(saved.message, 0);
    // 001 still reads "old", so the save did not delete and rewrite the set. 005 is out of use and
    // thus in neither list, which is why only named moves may be removed.
    EXPECT_EQ(stored(QStringLiteral("01")), (QStringList{QStringLiteral("001:old"), QStringLiteral("003:kim"), QStringLiteral("005:old")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT REGDT FROM C_STORESCHOOL WHERE STORECD = '01' AND SCHOOLCD = '001'")).toString(),
              QStringLiteral("2020-01-01 00:00:00"));
    // A new link is in use, and its registration and update times are equal because both are set
    // by the one insert.
    EXPECT_EQ(count(QStringLiteral("C_STORESCHOOL"), QStringLiteral("SCHOOLCD = '003' AND USEYN = 'Y' AND REGDT = UPDDT AND UPDUSER = 'kim' AND REGDT > '2020'")), 1);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(StoreSchoolsTest, NothingMovedOrNoStoreWritesNothing)
{
    link(QStringLiteral("01"), QStringLiteral("001"));
    // Counting the audit rows before and after shows that nothing was logged for the calls
    // between, which is stricter than comparing the table alone.
    const QVariant auditBefore = auditScalar(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT"));
    EXPECT_TRUE(logic.save(QStringLiteral("01"), {}, {}).ok());
    // Lists that hold only blank codes come to the same as empty lists: success, with nothing to
    // write.
    EXPECT_TRUE(logic.save(QStringLiteral("01"), {QStringLiteral("")}, {QStringLiteral("  ")}).ok());
    // A blank store is refused even though there is a school to add, unlike the empty move above,
    // which succeeds.
    EXPECT_TRUE(logic.save(QStringLiteral(" "), {QStringLiteral("002")}, {}).isRefused());
    EXPECT_EQ(auditScalar(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT")).toLongLong(), auditBefore.toLongLong());
    EXPECT_EQ(stored(QStringLiteral("01")), QStringList{QStringLiteral("001:old")});
}

TEST_F(StoreSchoolsTest, ConcurrentSavesOfOneStoreKeepEachOthersMoves)
{
    // Two screens read the same lists; each moves a different school in; the second save neither
    // undoes the first nor fails on a school both registered.
    EXPECT_TRUE(logic.save(QStringLiteral("01"), {QStringLiteral("001"), QStringLiteral("003")}, {}).ok());
    // 003 is already registered by the first save. The second must accept that instead of failing
    // on the duplicate, and must leave 001 alone because it was not asked to remove it.
    EXPECT_TRUE(logic.save(QStringLiteral("01"), {QStringLiteral("002"), QStringLiteral("003")}, {}).ok());
    EXPECT_EQ(stored(QStringLiteral("01")),
              (QStringList{QStringLiteral("001:admin"), QStringLiteral("002:admin"), QStringLiteral("003:admin")}));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(StoreSchoolsTest, FailedInsertRollsBackTheWholeSave)
{
    link(QStringLiteral("01"), QStringLiteral("001"));
    // A second rule of uniqueness makes the second insert of one save fail.
    exec(QStringLiteral("CREATE UNIQUE INDEX X_ONE_PER_USER ON C_STORESCHOOL (COMPANY, STORECD, REGUSER)"));
    // Both new rows would carry the same user, so the index lets one in and rejects the other. The
    // existing row belongs to "old" and does not clash.
    EXPECT_TRUE(logic.save(QStringLiteral("01"), {QStringLiteral("002"), QStringLiteral("003")}, {QStringLiteral("001")}).isFailed());
    // 001 is back with its old user, so the removal was undone together with the insert that had
    // worked.
    EXPECT_EQ(stored(QStringLiteral("01")), QStringList{QStringLiteral("001:old")});
    // A database failure is shown at once, unlike a refusal, which is only returned. The C_ERROR
    // row has to survive the rollback of the save itself.
    EXPECT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(count(QStringLiteral("C_ERROR"), QStringLiteral("ERRPROG = 'basDatabase : gfbSqlExecuteDB'")), 1);
}

TEST_F(StoreSchoolsTest, StoreDeletedMeanwhileIsRefusedAndWritesNothing)
{
    link(QStringLiteral("02"), QStringLiteral("001"));
    // The screen still shows store 02 when another user deletes it.
    exec(QStringLiteral("DELETE FROM C_STORE WHERE STORECD = '02'"));
    // The store's row is gone while its link remains, so save() has to look at C_STORE; the link
    // table alone would not reveal the deletion.
    const Outcome result = logic.save(QStringLiteral("02"), {QStringLiteral("002")}, {QStringLiteral("001")});
    EXPECT_TRUE(result.isRefused());
    EXPECT_FALSE(result.text.isEmpty());
    EXPECT_EQ(stored(QStringLiteral("02")), QStringList{QStringLiteral("001:old")});
    EXPECT_TRUE(sink.shown.isEmpty());  // the form shows the refusal
}

// ---- the screen -----------------------------------------------------------------------------

#include "spreadgrid.h"
#include "torva125.h"
#include "testhome.h"
#include "gridtexts.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Adds the screen's needs to the same stores and schools, so the expectations of the lists above
// also hold for the grids here.
class StoreSchoolScreen : public StoreSchoolsTest {
protected:
    void SetUp() override
    {
        // A failed assertion returns before the database is prepared, and the test body is then
        // not run.
        ASSERT_TRUE(home.isValid());
        StoreSchoolsTest::SetUp();
    }
    qint64 auditRows() { return auditScalar(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT")).toLongLong(); }
    TestHome home;
};

}  // namespace

TEST_F(StoreSchoolScreen, MarkedSchoolsMoveAndAreSavedAtOnce)
{
    link(QStringLiteral("01"), QStringLiteral("001"));
    TORVA125 screen;
    screen.load();
    EXPECT_EQ(screen.statusPanelText(1), QStringLiteral("4건의 데이터가 조회되었습니다."));
    EXPECT_EQ(gridColumn(screen.SP1, 2), (QStringList{QStringLiteral("O'Neil_%"), QStringLiteral("가매장"), QStringLiteral("나매장"), QStringLiteral("다매장")}));
    EXPECT_EQ(screen.SP1->MaxRows(), 35);
    // Zero counts show empty, and a store without schools is dark red.
    EXPECT_EQ(gfSpreadGetText(*screen.SP1, 3, 4), QStringLiteral("1"));
    // Columns 3, 4 and 5 are the low, middle and high counts. Store 01 has only 001, a middle
    // school, so column 4 shows 1 and column 3 is blank.
    EXPECT_EQ(gfSpreadGetText(*screen.SP1, 3, 3), QString());
    EXPECT_EQ(screen.SP1->foreColor(2, 2), 192);
    EXPECT_EQ(screen.SP1->foreColor(3, 2), 0);

    // The signal takes the column first and then the row, so this is row 0. The text helper takes
    // them the other way round.
    Q_EMIT screen.SP1->clicked(2, 0);  // the header picks nothing
    EXPECT_TRUE(screen.lblCode->text().isEmpty());
    Q_EMIT screen.SP1->clicked(5, 3);
    EXPECT_EQ(screen.lblCode->text(), QStringLiteral("01"));
    EXPECT_EQ(screen.lblStoreName->text(), QStringLiteral("나매장"));
    EXPECT_EQ(gridColumn(screen.SP2, 2), QStringList{QStringLiteral("001")});
    EXPECT_EQ(gridColumn(screen.SP3, 2), (QStringList{QStringLiteral("006"), QStringLiteral("002"), QStringLiteral("003"), QStringLiteral("004")}));

    Q_EMIT screen.SP3->clicked(3, 4);
    Q_EMIT screen.SP3->clicked(1, 2);
    Q_EMIT screen.SP3->clicked(1, 20);  // a blank line takes no mark
    Q_EMIT screen.SP3->clicked(1, 1);
    Q_EMIT screen.SP3->clicked(1, 1);   // marked and unmarked again
    EXPECT_EQ(gridColumn(screen.SP3, 1), (QStringList{QString(), QStringLiteral("*"), QString(), QStringLiteral("*")}));
    screen.cmdRight->click();
    // The click alone has stored the moves, with no separate save. 001 was there before and keeps
    // its user.
    EXPECT_EQ(stored(QStringLiteral("01")), (QStringList{QStringLiteral("001:old"), QStringLiteral("002:admin"), QStringLiteral("004:admin")}));
    EXPECT_EQ(gridColumn(screen.SP2, 2), (QStringList{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("004")}));
    EXPECT_EQ(gridColumn(screen.SP3, 2), (QStringList{QStringLiteral("006"), QStringLiteral("003")}));
    EXPECT_EQ(screen.SP2->MaxRows(), 35);
    // 002 raises the high count to 1. 004 was stored as well but belongs to a level that none of
    // the columns count.
    EXPECT_EQ(gfSpreadGetText(*screen.SP1, 3, 5), QStringLiteral("1"));  // the picked store's counts follow

    // A move with nothing marked writes nothing, but still brings the counts up to date (here a
    // school another user registered for the store meanwhile).
    link(QStringLiteral("01"), QStringLiteral("003"));
    const qint64 audit = auditRows();
    // No line is marked, because the moved lines arrived without their marks. The store's counts
    // are read again even so.
    screen.cmdLeft->click();
    // The low count comes from 003, the link inserted behind the screen's back.
    EXPECT_EQ(gfSpreadGetText(*screen.SP1, 3, 3), QStringLiteral("1"));
    // Each move has already been stored, so the save command has nothing left to write and the
    // audit count stays the same.
    screen.m_Save();
    EXPECT_EQ(auditRows(), audit);

    Q_EMIT screen.SP2->clicked(2, 1);
    screen.cmdLeft->click();
    EXPECT_EQ(stored(QStringLiteral("01")), (QStringList{QStringLiteral("002:admin"), QStringLiteral("003:old"), QStringLiteral("004:admin")}));
    // The receiving grid ends in code order, 001, 003, 006, where picking a store had listed 006
    // first. 003 is still offered although it is now registered, so a move updates the counts but
    // does not read the school lists again.
    EXPECT_EQ(gridColumn(screen.SP3, 2), (QStringList{QStringLiteral("001"), QStringLiteral("003"), QStringLiteral("006")}));

    // Clear forgets the store; Search then lists by the exact name and empties the box.
    screen.m_clear();
    // Both the picked store and its schools must go: schools left on view with no store picked
    // could not be moved anywhere.
    EXPECT_TRUE(screen.pickedStore().isEmpty());
    EXPECT_EQ(screen.SP2->DataRowCnt(), 0);
    screen.txtFullName->setText(QStringLiteral("가매장"));
    screen.m_Search();
    EXPECT_EQ(gridColumn(screen.SP1, 2), QStringList{QStringLiteral("가매장")});
    // The box is emptied after the search has used it, so the next search lists all stores unless
    // a name is entered again.
    EXPECT_TRUE(screen.txtFullName->text().isEmpty());
    EXPECT_EQ(screen.statusPanelText(1), QStringLiteral("1건의 데이터가 조회되었습니다."));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(StoreSchoolScreen, StoreDeletedMeanwhileIsSaidAndTheListsAreReadAgain)
{
    TORVA125 screen;
    screen.load();
    Q_EMIT screen.SP1->clicked(1, 3);
    ASSERT_EQ(screen.pickedStore(), QStringLiteral("01"));
    exec(QStringLiteral("DELETE FROM C_STORE WHERE STORECD = '01'"));
    // The store is already deleted here, but the screen still has it picked, so the mark and the
    // move go ahead until save() refuses.
    Q_EMIT screen.SP3->clicked(1, 1);
    screen.cmdRight->click();
    EXPECT_EQ(count(QStringLiteral("C_STORESCHOOL")), 0);
    // Exactly one message appears: save() returns the refusal without showing it, and the screen
    // shows it once.
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown.at(0).text.contains(QStringLiteral("매장")));
    // Keeping the deleted store picked would make each further move fail the same way, so the pick
    // is dropped and the store list is read again without 01.
    EXPECT_TRUE(screen.pickedStore().isEmpty());
    EXPECT_EQ(gridColumn(screen.SP1, 1), (QStringList{QStringLiteral("04"), QStringLiteral("02"), QStringLiteral("03")}));
}

TEST_F(StoreSchoolScreen, StoreNameBoxTakesAWholeNameOfTheColumnOrNothing)
{
    const QString eleven = QStringLiteral("가나다라마바사아자차카");  // 22 CP949 bytes, the column's size
    store(QStringLiteral("05"), eleven, QStringLiteral("Y"));
    TORVA125 screen;
    screen.load();
    screen.txtFullName->clear();
    // insert() puts text in as typing or pasting does and is subject to the box's check, whereas
    // setText() bypasses a validator in Qt.
    screen.txtFullName->insert(eleven);
    EXPECT_EQ(screen.txtFullName->text(), eleven);
    screen.m_Search();
    EXPECT_EQ(gridColumn(screen.SP1, 2), QStringList{eleven});

    // Twenty-two syllables do not fit: refused whole, never cut to the first eleven.
    screen.txtFullName->clear();
    // Forty-four bytes against a limit of 22. A shortened name would be a different whole name and
    // could find the wrong store, so the box stays empty.
    screen.txtFullName->insert(eleven + eleven);
    EXPECT_TRUE(screen.txtFullName->text().isEmpty());
    screen.txtFullName->insert(QStringLiteral("가매장"));
    // The new text would fit by itself, but with the 6 bytes already there it comes to 28. The
    // insertion is refused as a whole and the earlier name is kept.
    screen.txtFullName->insert(eleven);
    EXPECT_EQ(screen.txtFullName->text(), QStringLiteral("가매장"));
    EXPECT_TRUE(sink.shown.isEmpty());
}
