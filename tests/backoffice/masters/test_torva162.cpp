/*
 * Checks how users and their program rights are stored, listed, renamed and deleted, first through
 * the UserMaster logic and then through the TORVA162 screen and the main window's menu. A save
 * takes the id being edited (empty for a new user), the input and the granted programs, and the
 * tests then read the user row, the rights rows, the audit database and the error table to see
 * that these agree. The recurring rules are that a refused or failed save leaves users and rights
 * as they were, and that a typed password does not turn up in audit or error texts.
 */
#include "dbtest.h"

#include "login.h"
#include "usermaster.h"

#include <QSqlQuery>

namespace {

class UserMasterTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STORENAME, USEYN) VALUES ('01', '01', '본점', 'Y')"));
        // The closed shop serves the cases where a user still belongs to a shop that can no longer
        // be chosen.
        exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STORENAME, USEYN) VALUES ('01', '02', '가게', 'N')"));
    }

    // The name is derived from the id, so a test can tell whose data a row holds: a row for kim
    // reading "이름 kim" has not been overwritten by someone else's input.
    static UserInput input(const QString& id, const QString& password = {}, const QString& authority = QStringLiteral("M"))
    {
        UserInput in;
        in.userId = id;
        in.userName = QStringLiteral("이름 ") + id;
        in.password = password;
        in.authority = authority;
        in.storeCd = QStringLiteral("01");
        return in;
    }
    // Saves and expects the save done, with nothing to show.
    void saved(const QString& editedId, const UserInput& in, const QStringList& granted)
    {
        const Outcome o = logic.save(editedId, in, granted);
        EXPECT_TRUE(o.ok()) << o.message << qPrintable(o.text);
        EXPECT_EQ(o.message, 0);
    }
    // Calls the base class's column by its full name, because the two-argument column declared
    // below hides it.
    QStringList rightsOf(const QString& id)
    {
        return DbTest::column(QStringLiteral("SELECT PROGID FROM C_USER_AUTH WHERE COMPANY = '01' AND USERID = ? AND USEYN = 'Y' "
                                             "ORDER BY PROGID"),
                              {id});
    }
    // The column name is joined into the statement, since a placeholder can stand for a value but
    // not for an identifier. The user id is bound.
    QString column(const QString& id, const QString& col)
    {
        return scalar(QStringLiteral("SELECT ") + col + QStringLiteral(" FROM C_USER WHERE COMPANY = '01' AND USERID = ?"), {id}).toString();
    }
    // Searches the audit database, which has a connection of its own. It returns -1 when no count
    // could be read, so a broken query cannot pass for the 0 that the password checks expect. The
    // text is used as a LIKE pattern, so "%" and "_" in it would act as wildcards.
    qint64 auditRowsContaining(const QString& text)
    {
        QSqlQuery q(db::auditDb());
        q.prepare(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT WHERE SQLTEXT LIKE ?"));
        q.addBindValue(QStringLiteral("%") + text + QStringLiteral("%"));
        EXPECT_TRUE(q.exec());
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    // A trigger that runs `body` before every insert (or `event`) of C_USER: SQLite's trigger
    // body, or the body of a PL/pgSQL trigger function.
    void beforeUserInsert(const QString& sqliteBody, const QString& pgBody, const QString& event = QStringLiteral("INSERT"))
    {
        // PostgreSQL needs a function and a trigger that calls it, and the function must return
        // NEW for the row to be written. The names are fixed, so a test that installs a second
        // trigger has to drop the first one before.
        if (onPostgres()) {
            exec(QStringLiteral("CREATE FUNCTION x_before_user() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN ") + pgBody
                 + QStringLiteral(" RETURN NEW; END$$"));
            exec(QStringLiteral("CREATE TRIGGER X_BEFORE_USER BEFORE %1 ON C_USER FOR EACH ROW EXECUTE PROCEDURE x_before_user()").arg(event));
        } else {
            // The event is filled in before the body is appended, so a "%" in the body is not
            // taken for a placeholder.
            exec(QStringLiteral("CREATE TRIGGER X_BEFORE_USER BEFORE %1 ON C_USER BEGIN ").arg(event) + sqliteBody + QStringLiteral(" END"));
        }
    }

    UserMaster logic;
};

}  // namespace

// Covers the clean-up of a new user's input: surrounding spaces are cut from id, name and
// password, a missing shop becomes "**", and the granted list loses its duplicate and its empty
// entry. Four entries thus leave two rights, plus the root row that the save adds by itself.
TEST_F(UserMasterTest, NewUserIsStoredWithRootAndMarkedRights)
{
    gsUserId = QStringLiteral("boss");
    UserInput in = input(QStringLiteral(" kim "), QStringLiteral(" s3cret! "));
    in.storeCd = QString();
    in.inUse = false;
    saved({}, in, {QStringLiteral("M100"), QStringLiteral("TORVA105"), QStringLiteral("TORVA105"), QString()});
    EXPECT_EQ(column(QStringLiteral("kim"), QStringLiteral("USERPW")), QStringLiteral("s3cret!"));
    EXPECT_EQ(column(QStringLiteral("kim"), QStringLiteral("STORECD")), QStringLiteral("**"));
    EXPECT_EQ(column(QStringLiteral("kim"), QStringLiteral("USEYN")), QStringLiteral("N"));
    // The helper built "이름  kim " from the spaced id. The trailing space is gone, but the two
    // inner ones stay, so the trimming touches the ends alone.
    EXPECT_EQ(column(QStringLiteral("kim"), QStringLiteral("USERNAME")), QStringLiteral("이름  kim"));
    EXPECT_EQ(count(QStringLiteral("C_USER"), QStringLiteral("USERID = 'kim' AND REGUSER = 'boss' AND UPDUSER = 'boss' AND REGDT = UPDDT AND REGDT > '2020'")), 1);
    EXPECT_EQ(rightsOf(QStringLiteral("kim")), (QStringList{QStringLiteral("*******"), QStringLiteral("M100"), QStringLiteral("TORVA105")}));
    // The password reaches the database only.
    EXPECT_EQ(auditRowsContaining(QStringLiteral("s3cret")), 0);
    // The statement is still audited, with the mask standing where the password was. Without this
    // check the 0 above would also hold if nothing had been audited.
    EXPECT_EQ(auditRowsContaining(QStringLiteral("`********`")), 1);
    EXPECT_TRUE(sink.shown.isEmpty());

    // A new user may have no password; nothing marked leaves the root row only.
    saved({}, input(QStringLiteral("lee")), {});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM C_USER WHERE USERID = 'lee' AND USERPW = ''")).toLongLong(), 1);
    EXPECT_EQ(rightsOf(QStringLiteral("lee")), QStringList{QStringLiteral("*******")});
}

TEST_F(UserMasterTest, EditingKeepsAnUntypedPasswordAndMayRenameTheUser)
{
    saved({}, input(QStringLiteral("kim"), QStringLiteral("old")), {QStringLiteral("TORVA110")});
    // An old registration date makes it visible that an edit leaves REGDT alone; a fresh one could
    // equal the time of the edit.
    exec(QStringLiteral("UPDATE C_USER SET REGDT = '2020-01-01 00:00:00'"));
    gsUserId = QStringLiteral("boss");

    // The input carries no password, which for an existing user means "keep the stored one". For a
    // new user the same input stores an empty password.
    UserInput in = input(QStringLiteral("kim"));
    in.authority = QStringLiteral("S");
    saved(QStringLiteral("kim"), in, {QStringLiteral("TORVA105")});
    EXPECT_EQ(column(QStringLiteral("kim"), QStringLiteral("USERPW")), QStringLiteral("old"));
    EXPECT_EQ(column(QStringLiteral("kim"), QStringLiteral("USERAUT")), QStringLiteral("S"));
    EXPECT_EQ(column(QStringLiteral("kim"), QStringLiteral("REGDT")), QStringLiteral("2020-01-01 00:00:00"));
    EXPECT_EQ(column(QStringLiteral("kim"), QStringLiteral("UPDUSER")), QStringLiteral("boss"));
    // The granted list replaces the earlier one instead of adding to it: TORVA110 is gone although
    // nobody revoked it by name.
    EXPECT_EQ(rightsOf(QStringLiteral("kim")), (QStringList{QStringLiteral("*******"), QStringLiteral("TORVA105")}));

    // A new id takes the rights along; a typed password replaces the old one, masked in the audit.
    saved(QStringLiteral("kim"), input(QStringLiteral("park"), QStringLiteral("new'pw")), {QStringLiteral("M100")});
    EXPECT_EQ(count(QStringLiteral("C_USER"), QStringLiteral("USERID = 'kim'")), 0);
    EXPECT_EQ(column(QStringLiteral("park"), QStringLiteral("USERPW")), QStringLiteral("new'pw"));
    EXPECT_EQ(rightsOf(QStringLiteral("kim")), QStringList{});
    EXPECT_EQ(rightsOf(QStringLiteral("park")), (QStringList{QStringLiteral("*******"), QStringLiteral("M100")}));
    EXPECT_EQ(auditRowsContaining(QStringLiteral("new")), 0);
}

TEST_F(UserMasterTest, MissingRequiredInputWritesNothing)
{
    struct Case { QString id; QString name; QString authority; };
    // Blanks count as missing, and so does the authority "*". The cases share message 22.
    const Case cases[] = {
        {QStringLiteral("  "), QStringLiteral("이름"), QStringLiteral("M")},
        {QStringLiteral("kim"), QStringLiteral(" "), QStringLiteral("M")},
        {QStringLiteral("kim"), QStringLiteral("이름"), QStringLiteral("*")},
        {QStringLiteral("kim"), QStringLiteral("이름"), QString()},
    };
    for (const Case& c : cases) {
        UserInput in = input(c.id);
        in.userName = c.name;
        in.authority = c.authority;
        const Outcome o = logic.save({}, in, {});
        EXPECT_TRUE(o.isRefused()) << qPrintable(c.id + c.name + c.authority);
        EXPECT_EQ(o.message, 22) << qPrintable(c.id + c.name + c.authority);
    }
    EXPECT_EQ(count(QStringLiteral("C_USER")), 1);  // the company's first user only
    // The third and fourth cases have a valid id, so rights written before the checks would show
    // up here under kim.
    EXPECT_EQ(count(QStringLiteral("C_USER_AUTH"), QStringLiteral("USERID = 'kim'")), 0);
}

TEST_F(UserMasterTest, TextsAreStoredWholeAndLiterallyOrRefused)
{
    // Each text exactly at its column's size in CP949 bytes.
    UserInput in = input(QStringLiteral("가나다라마"), QStringLiteral("1234567890"));
    in.userName = QStringLiteral("O'Brien_100%가나다라마");
    saved({}, in, {});
    EXPECT_EQ(column(QStringLiteral("가나다라마"), QStringLiteral("USERPW")), QStringLiteral("1234567890"));
    EXPECT_EQ(column(QStringLiteral("가나다라마"), QStringLiteral("USERNAME")), QStringLiteral("O'Brien_100%가나다라마"));

    // One byte more, or a character CP949 cannot write, is refused naming the field; never cut.
    struct Case { QString id; QString name; QString password; QString caption; };
    // Twenty-two syllables make 44 bytes. A check that counted characters would let this name
    // through, because it has exactly as many characters as the column has bytes.
    const QString twentyTwo = QStringLiteral("가나다라마바사아자차카타파하거너더러머버서어");
    const Case cases[] = {
        {QStringLiteral("가나다라마바"), QStringLiteral("이름"), QString(), QStringLiteral("아이디")},
        {QStringLiteral("kim"), twentyTwo, QString(), QStringLiteral("이름")},
        {QStringLiteral("kim"), QStringLiteral("O'Brien_100%가나다라마a"), QString(), QStringLiteral("이름")},
        {QStringLiteral("kim"), QStringLiteral("이름\U0001F600"), QString(), QStringLiteral("이름")},
        {QStringLiteral("kim"), QStringLiteral("이름"), QStringLiteral("12345678901"), QStringLiteral("비밀번호")},
    };
    for (const Case& c : cases) {
        UserInput bad = input(c.id, c.password);
        bad.userName = c.name;
        const Outcome o = logic.save({}, bad, {});
        EXPECT_TRUE(o.isRefused()) << qPrintable(c.name);
        // The text opens with the caption of the field at fault, which is how the user learns
        // which of the three to shorten.
        EXPECT_TRUE(o.text.startsWith(c.caption)) << qPrintable(o.text);
        // An existing user edited with the same text is refused as well.
        EXPECT_TRUE(logic.save(QStringLiteral("가나다라마"), bad, {}).isRefused()) << qPrintable(c.name);
    }
    // The company's first user and the one saved above; none of the refused inputs added a row.
    EXPECT_EQ(count(QStringLiteral("C_USER")), 2);
    EXPECT_EQ(column(QStringLiteral("가나다라마"), QStringLiteral("USERNAME")), QStringLiteral("O'Brien_100%가나다라마"));
    EXPECT_TRUE(sink.shown.isEmpty());
}

// An id in use is an expected answer, not an error: the outcome carries message 9001, while the
// sink and C_ERROR stay empty. The password of the refused input must not reach the audit either.
TEST_F(UserMasterTest, AnIdInUseIsRefusedInKoreanWithoutChangingAnything)
{
    saved({}, input(QStringLiteral("kim"), QStringLiteral("pw1")), {QStringLiteral("TORVA105")});
    saved({}, input(QStringLiteral("lee"), QStringLiteral("pw2")), {QStringLiteral("TORVA110")});

    // A new user under an id in use, and an existing user renamed to an id in use.
    const QString edited[] = {QString(), QStringLiteral("lee")};
    for (const QString& e : edited) {
        const Outcome o = logic.save(e, input(QStringLiteral("kim"), QStringLiteral("topsecret")), {});
        EXPECT_TRUE(o.isRefused()) << qPrintable(e);
        EXPECT_EQ(o.message, 9001) << qPrintable(e);
    }
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 0);
    EXPECT_EQ(column(QStringLiteral("kim"), QStringLiteral("USERPW")), QStringLiteral("pw1"));
    EXPECT_EQ(column(QStringLiteral("lee"), QStringLiteral("USERPW")), QStringLiteral("pw2"));
    EXPECT_EQ(rightsOf(QStringLiteral("kim")), (QStringList{QStringLiteral("*******"), QStringLiteral("TORVA105")}));
    EXPECT_EQ(rightsOf(QStringLiteral("lee")), (QStringList{QStringLiteral("*******"), QStringLiteral("TORVA110")}));
    EXPECT_EQ(auditRowsContaining(QStringLiteral("topsecret")), 0);
}

TEST_F(UserMasterTest, AnIdTakenAfterTheCheckIsRefusedTheSameWay)
{
    saved({}, input(QStringLiteral("lee")), {QStringLiteral("TORVA110")});
    // Another writer takes the id between the check and the insert of a new user, or the update
    // that gives lee a new id.
    const QString events[] = {QStringLiteral("INSERT"), QStringLiteral("UPDATE")};
    for (const QString& event : events) {
        // The trigger inserts a row with the same id just before the save's own row is written, so
        // the save runs into the key although its check found the id free. The name 'race' marks
        // the trigger's row, and the condition on it stops the trigger from answering its own
        // insert with another one.
        beforeUserInsert(QStringLiteral("INSERT INTO C_USER (COMPANY, USERID, USERNAME) SELECT NEW.COMPANY, NEW.USERID, 'race' "
                                        "WHERE NEW.USERNAME <> 'race';"),
                         QStringLiteral("IF NEW.USERNAME <> 'race' THEN INSERT INTO C_USER (COMPANY, USERID, USERNAME) "
                                        "VALUES (NEW.COMPANY, NEW.USERID, 'race'); END IF;"),
                         event);
        // A rename is what makes the save issue an UPDATE that changes the id, so the second round
        // edits lee. The first round passes no edited id and causes an INSERT.
        const QString edited = event == QLatin1String("UPDATE") ? QStringLiteral("lee") : QString();
        const Outcome o = logic.save(edited, input(QStringLiteral("kim"), QStringLiteral("topsecret")), {QStringLiteral("TORVA105")});
        EXPECT_TRUE(o.isRefused()) << qPrintable(event);
        EXPECT_EQ(o.message, 9001) << qPrintable(event);
        // On PostgreSQL, CASCADE removes the trigger together with its function. Leaving either
        // behind would make the next round's CREATE fail.
        exec(onPostgres() ? QStringLiteral("DROP FUNCTION x_before_user() CASCADE") : QStringLiteral("DROP TRIGGER X_BEFORE_USER"));
    }
    EXPECT_TRUE(sink.shown.isEmpty());  // no engine text
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 0);
    // The trigger's own row is gone too, which shows that the whole attempt was undone and not
    // just its last statement.
    EXPECT_EQ(count(QStringLiteral("C_USER"), QStringLiteral("USERID = 'kim'")), 0);
    EXPECT_EQ(count(QStringLiteral("C_USER_AUTH"), QStringLiteral("USERID = 'kim'")), 0);
    EXPECT_EQ(rightsOf(QStringLiteral("lee")), (QStringList{QStringLiteral("*******"), QStringLiteral("TORVA110")}));
}

// Contrast to an id in use: a failure that the save cannot explain comes back as failed, is shown
// once, and leaves one C_ERROR row. That row keeps the statement for diagnosis, with the mask in
// place of the password.
TEST_F(UserMasterTest, AnotherFailureOfTheInsertIsReportedOnceWithoutThePassword)
{
    beforeUserInsert(QStringLiteral("SELECT RAISE(ABORT, 'refused by test');"),
                     QStringLiteral("RAISE EXCEPTION 'refused by test';"));
    EXPECT_TRUE(logic.save({}, input(QStringLiteral("kim"), QStringLiteral("topsecret")), {}).isFailed());
    EXPECT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(count(QStringLiteral("C_USER"), QStringLiteral("USERID = 'kim'")), 0);
    EXPECT_EQ(count(QStringLiteral("C_USER_AUTH"), QStringLiteral("USERID = 'kim'")), 0);
    EXPECT_EQ(count(QStringLiteral("C_ERROR"), QStringLiteral("ERROTHER LIKE '%topsecret%'")), 0);
    EXPECT_EQ(count(QStringLiteral("C_ERROR"), QStringLiteral("ERROTHER LIKE '%`********`%'")), 1);
    EXPECT_EQ(auditRowsContaining(QStringLiteral("topsecret")), 0);
}

// An update that finds no row raises no database error by itself, so the save has to notice it.
// Otherwise it would write rights for a user who no longer exists.
TEST_F(UserMasterTest, EditingAUserDeletedMeanwhileIsRefusedAndWritesNoRights)
{
    saved({}, input(QStringLiteral("kim")), {QStringLiteral("TORVA105")});
    saved({}, input(QStringLiteral("lee")), {QStringLiteral("TORVA110")});
    // One screen still edits kim while another deletes kim; the first then saves kim under its
    // own id, under a new id, or under lee's id.
    ASSERT_TRUE(logic.remove(QStringLiteral("kim")).ok());
    struct Case { QString id; int message; };
    // Saving under lee's id gives 9001 and not 9002: when the new id is taken and the edited user
    // is gone as well, the id in use is what gets reported.
    const Case cases[] = {{QStringLiteral("kim"), 9002}, {QStringLiteral("park"), 9002}, {QStringLiteral("lee"), 9001}};
    for (const Case& c : cases) {
        const Outcome o = logic.save(QStringLiteral("kim"), input(c.id, QStringLiteral("pw")), {QStringLiteral("TORVA162")});
        EXPECT_TRUE(o.isRefused()) << qPrintable(c.id);
        EXPECT_EQ(o.message, c.message) << qPrintable(c.id);
    }
    EXPECT_EQ(count(QStringLiteral("C_USER"), QStringLiteral("USERID IN ('kim', 'park')")), 0);
    EXPECT_EQ(count(QStringLiteral("C_USER_AUTH"), QStringLiteral("USERID IN ('kim', 'park')")), 0);
    EXPECT_EQ(rightsOf(QStringLiteral("lee")), (QStringList{QStringLiteral("*******"), QStringLiteral("TORVA110")}));
    EXPECT_EQ(column(QStringLiteral("lee"), QStringLiteral("USERNAME")), QStringLiteral("이름 lee"));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(UserMasterTest, DeletionTakesTheRightsAlongSoTheIdCanBeReused)
{
    saved({}, input(QStringLiteral("kim")), {QStringLiteral("TORVA105")});
    saved({}, input(QStringLiteral("lee")), {QStringLiteral("TORVA105")});
    // A blank id is refused before anything is deleted.
    EXPECT_TRUE(logic.remove(QStringLiteral(" ")).isRefused());
    EXPECT_TRUE(logic.remove(QStringLiteral("kim")).ok());
    EXPECT_EQ(count(QStringLiteral("C_USER"), QStringLiteral("USERID = 'kim'")), 0);
    EXPECT_EQ(rightsOf(QStringLiteral("kim")), QStringList{});
    // The root row and TORVA105: deleting kim did not touch another user who holds the same right.
    EXPECT_EQ(rightsOf(QStringLiteral("lee")).size(), 2);
    // Deleted meanwhile by another screen: said, not done again.
    const Outcome again = logic.remove(QStringLiteral("kim"));
    EXPECT_TRUE(again.isRefused());
    EXPECT_EQ(again.message, 9002);

    // Rights can be listed for an id that has no user. The programs still appear, none of them
    // granted, which is also what a new user starts from.
    const std::optional<QList<UserRightRow>> rights = logic.listRights(QStringLiteral("kim"), QStringLiteral("M"));
    ASSERT_TRUE(rights);
    for (const UserRightRow& r : *rights)
        EXPECT_FALSE(r.granted) << qPrintable(r.progId);
    // Rights left without a user (older data) do not block a new user of that id either.
    exec(QStringLiteral("INSERT INTO C_USER_AUTH (COMPANY, USERID, PROGID, USEYN) VALUES ('01', 'kim', '*******', 'Y')"));
    // The leftover root row would collide with the one the new save writes, and TORVA310 would
    // silently give the new user a right that nobody granted. Both have to be cleared before the
    // new rights go in.
    exec(QStringLiteral("INSERT INTO C_USER_AUTH (COMPANY, USERID, PROGID, USEYN) VALUES ('01', 'kim', 'TORVA310', 'Y')"));
    saved({}, input(QStringLiteral("kim")), {QStringLiteral("TORVA110")});
    EXPECT_EQ(rightsOf(QStringLiteral("kim")), (QStringList{QStringLiteral("*******"), QStringLiteral("TORVA110")}));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(UserMasterTest, UserListHasNoPasswordAndSkipsUnknownAuthorities)
{
    // Removes the company's first user as well, so the expected list consists of the rows inserted
    // here.
    exec(QStringLiteral("DELETE FROM C_USER"));
    exec(QStringLiteral("INSERT INTO C_USER (COMPANY, USERID, USERNAME, USERPW, USERAUT, USEYN, STORECD) VALUES "
                        "('01', 'b', 'B', 'x', 'M', 'N', '01'), ('01', 'c', 'C', 'x', 'A', 'Y', '**'), "
                        "('01', 'a', 'A', 'x', 'S', 'Y', '02'), ('01', 'z', 'Z', 'x', 'Q', 'Y', '01'), "
                        "('02', 'd', 'D', 'x', 'S', 'Y', '01')"));
    const std::optional<QList<UserListRow>> rows = logic.listUsers();
    ASSERT_TRUE(rows);
    QStringList lines;
    for (const UserListRow& r : *rows)
        lines << QStringList{r.userId, r.userName, r.authorityName, r.storeName, r.inUse ? QStringLiteral("Y") : QStringLiteral("N"),
                             r.authority, r.storeCd}.join(QLatin1Char('|'));
    // Two of the five rows drop out: z has an unknown authority and d belongs to another company.
    // The closed shop of a still gets its name, and "**" matches no shop, so the name of c is
    // blank while the user stays listed. The sequence is not that of the ids.
    EXPECT_EQ(lines, (QStringList{QStringLiteral("a|A|시스템관리자|가게|Y|S|02"), QStringLiteral("c|C|매장사용자||Y|A|**"),
                                  QStringLiteral("b|B|본사관리자|본점|N|M|01")}));
}

// The authority is an argument and is not read from the stored user: kim is saved as "M", yet
// asking with "A" gives the shorter list. This lets the list follow a choice that has not been
// saved yet.
TEST_F(UserMasterTest, RightsListShowsStoredMarksAndHidesScreensFromShopUsers)
{
    saved({}, input(QStringLiteral("kim")), {QStringLiteral("M100"), QStringLiteral("TORVA110")});
    exec(QStringLiteral("UPDATE PROGLIST SET USEYN = 'N' WHERE PROGID = 'TORVA360'"));
    exec(QStringLiteral("INSERT INTO PROGLIST (PROGID, UPPROGID, HANNM, GUBUN, FORMNO, SYSID, BIGID, SMLID, USEYN) "
                        "VALUES ('POS010', 'M400', '판매화면', 3, '0010', '2', '40', '010', 'Y')"));
    std::optional<QList<UserRightRow>> read = logic.listRights(QStringLiteral("kim"), QStringLiteral("M"));
    ASSERT_TRUE(read);
    const QList<UserRightRow> rows = *read;
    // This size must hold before the fixed positions below are read, hence an ASSERT. The four
    // folders take positions 0 to 3, so the entries under them start at 4.
    ASSERT_EQ(rows.size(), 4 + 23 + 1);  // folders, screens in use, the terminal entry; no root
    EXPECT_EQ(rows.at(0).name, QStringLiteral("기초정보관리"));
    EXPECT_TRUE(rows.at(0).granted);
    EXPECT_EQ(rows.at(4).progId, QStringLiteral("POS010"));
    EXPECT_EQ(rows.at(4).name, QStringLiteral("---판매화면"));
    EXPECT_EQ(rows.at(5).progId, QStringLiteral("TORVA105"));
    EXPECT_FALSE(rows.at(5).granted);
    EXPECT_EQ(rows.at(6).progId, QStringLiteral("TORVA110"));
    EXPECT_TRUE(rows.at(6).granted);

    read = logic.listRights(QStringLiteral("kim"), QStringLiteral("A"));
    ASSERT_TRUE(read);
    QStringList ids;
    for (const UserRightRow& r : *read)
        ids << r.progId;
    // Shop users keep the folders and the terminal entry, while the TORVA screens disappear,
    // including TORVA110, which is granted to kim.
    EXPECT_EQ(ids, (QStringList{QStringLiteral("M100"), QStringLiteral("M200"), QStringLiteral("M300"), QStringLiteral("M400"), QStringLiteral("POS010")}));
}

// ---- the screen and the menu it shapes -------------------------------------------------------

#include "mainmdi.h"
#include "spreadgrid.h"
#include "torva162.h"
#include "testhome.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace {

class UserScreen : public UserMasterTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        // Gives the windows one known display size, whatever machine runs the test.
        MAINMDI::setDisplaySizeOverride(QSize(1280, 1024));
        UserMasterTest::SetUp();
    }
    void TearDown() override
    {
        UserMasterTest::TearDown();
        // The size is set on the class and not on an object, so it would carry over into later
        // tests if it were not reset here.
        MAINMDI::setDisplaySizeOverride({});
    }
    // Grid rows count from 1, so 0 can mean "not found". Callers look a row up again after a save
    // or a deletion, because the list may have been filled anew.
    static int rowOf(SpreadGrid* grid, int col, const QString& text)
    {
        for (int r = 1; r <= grid->DataRowCnt(); ++r)
            if (gfSpreadGetText(*grid, r, col) == text)
                return r;
        return 0;
    }
    // Collects the program ids (column 3) of the rows whose first column reads "사용", in grid
    // order.
    static QStringList marked(SpreadGrid* grid)
    {
        QStringList out;
        for (int r = 1; r <= grid->DataRowCnt(); ++r)
            if (gfSpreadGetText(*grid, r, 1) == QStringLiteral("사용"))
                out << gfSpreadGetText(*grid, r, 3);
        return out;
    }
    static QStringList treeLines(const QTreeWidget* tree)
    {
        QStringList lines;
        // The lambda calls itself for the children, so it needs a declared type: with auto its
        // name could not be used inside its own body. Two spaces per level turn the tree into
        // lines that show both text and nesting.
        std::function<void(const QTreeWidgetItem*, int)> walk = [&](const QTreeWidgetItem* item, int depth) {
            lines << QString(depth * 2, QLatin1Char(' ')) + item->text(0);
            for (int i = 0; i < item->childCount(); ++i)
                walk(item->child(i), depth + 1);
        };
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            walk(tree->topLevelItem(i), 0);
        return lines;
    }
    TestHome home;
};

}  // namespace

// Follows one user from the empty form to the menu: create, edit without a password, delete
// another user, then open the main window as the new one. Each step starts from the list the step
// before left behind.
TEST_F(UserScreen, SavedUserSeesExactlyTheGrantedScreens)
{
    exec(QStringLiteral("INSERT INTO C_USER (COMPANY, USERID, USERNAME, USERPW, USERAUT, USEYN, STORECD) "
                        "VALUES ('01', 'kim', '김', 'pw', 'A', 'N', '02')"));
    TORVA162 screen;
    screen.load();
    EXPECT_EQ(screen.statusPanelText(1), QStringLiteral("2건의 데이터가 조회되었습니다."));
    EXPECT_EQ(screen.SP2->MaxRows(), 25);
    // No rights are listed after loading. The program rows are looked up further down, once an
    // authority has been chosen.
    EXPECT_EQ(screen.SP1->MaxRows(), 0);
    EXPECT_EQ(screen.cboStore->count(), 2);  // the blank entry and the open shop

    // Required inputs first.
    screen.m_Save();
    EXPECT_EQ(sink.numbers(), QList<int>{22});
    sink.clear();

    QTest::keyClicks(screen.txtID, QStringLiteral("lee"));
    screen.txtName->setText(QStringLiteral("이순신"));  // keyClicks types ASCII only
    QTest::keyClicks(screen.txtPW, QStringLiteral("secret"));
    ASSERT_TRUE(gfbComboFindCode(screen.cboGT01, screen.authorityList(), QStringLiteral("M")));
    for (const char* prog : {"M100", "TORVA105", "TORVA110"}) {
        const int r = rowOf(screen.SP1, 3, QString::fromLatin1(prog));
        ASSERT_GT(r, 0) << prog;
        Q_EMIT screen.SP1->clicked(1, r);
    }
    // TORVA115 must therefore be missing from the rights read back below.
    Q_EMIT screen.SP1->clicked(2, rowOf(screen.SP1, 3, QStringLiteral("TORVA115")));  // only column 1 marks
    screen.m_Save();
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(column(QStringLiteral("lee"), QStringLiteral("USERPW")), QStringLiteral("secret"));
    EXPECT_EQ(rightsOf(QStringLiteral("lee")),
              (QStringList{QStringLiteral("*******"), QStringLiteral("M100"), QStringLiteral("TORVA105"), QStringLiteral("TORVA110")}));
    // A finished save returns the form to "new user". If the old id stayed, the next input would
    // overwrite that user instead of adding one.
    EXPECT_TRUE(screen.editedId().isEmpty());
    EXPECT_EQ(screen.SP1->MaxRows(), 0);

    // Picking the user shows no password, and saving with the box empty keeps it.
    const int lee = rowOf(screen.SP2, 1, QStringLiteral("lee"));
    ASSERT_GT(lee, 0);
    // The list gives no password to show, so the box stays empty after a pick, and the save has to
    // read that as "unchanged".
    EXPECT_TRUE(gfSpreadGetText(*screen.SP2, lee, 6).isEmpty());
    Q_EMIT screen.SP2->clicked(2, lee);
    EXPECT_EQ(screen.editedId(), QStringLiteral("lee"));
    EXPECT_TRUE(screen.txtPW->text().isEmpty());
    EXPECT_EQ(marked(screen.SP1), (QStringList{QStringLiteral("M100"), QStringLiteral("TORVA105"), QStringLiteral("TORVA110")}));
    screen.m_Save();
    EXPECT_EQ(column(QStringLiteral("lee"), QStringLiteral("USERPW")), QStringLiteral("secret"));

    // A closed shop shows blank and stays stored unless another entry is chosen.
    const int kim = rowOf(screen.SP2, 1, QStringLiteral("kim"));
    Q_EMIT screen.SP2->clicked(1, kim);
    // The shop box holds open shops, so a user of closed shop 02 falls on the blank entry. Storing
    // that entry as it stands would lose the shop, which is why the save below must still leave
    // "02".
    EXPECT_EQ(screen.cboStore->currentIndex(), 0);
    EXPECT_TRUE(screen.optUSEYN[1]->isChecked());
    screen.m_Save();
    EXPECT_EQ(column(QStringLiteral("kim"), QStringLiteral("STORECD")), QStringLiteral("02"));
    EXPECT_EQ(column(QStringLiteral("kim"), QStringLiteral("USERPW")), QStringLiteral("pw"));

    // Deletion asks first; No keeps the user, Yes removes it with its rights.
    Q_EMIT screen.SP2->clicked(1, rowOf(screen.SP2, 1, QStringLiteral("kim")));
    // The answer is queued beforehand, because m_Delete asks its question while it runs.
    sink.answers.enqueue(7);
    screen.m_Delete();
    EXPECT_EQ(count(QStringLiteral("C_USER"), QStringLiteral("USERID = 'kim'")), 1);
    sink.answer({RecordingSink::Yes});
    screen.m_Delete();
    // The question appears both times and nothing follows the second one, so a successful deletion
    // reports nothing further through the sink.
    EXPECT_EQ(sink.numbers(), (QList<int>{95, 95}));
    EXPECT_EQ(count(QStringLiteral("C_USER"), QStringLiteral("USERID = 'kim'")), 0);
    EXPECT_EQ(count(QStringLiteral("C_USER_AUTH"), QStringLiteral("USERID = 'kim'")), 0);

    // A blank line of the user list is a new user whose state reads "보류".
    Q_EMIT screen.SP2->clicked(1, 20);
    EXPECT_TRUE(screen.editedId().isEmpty());
    EXPECT_TRUE(screen.optUSEYN[1]->isChecked());

    // The new user's menu tree holds exactly the granted screens and their folder.
    gsUserId = QStringLiteral("lee");
    gsUserLevel = QStringLiteral("M");
    MAINMDI main;
    EXPECT_EQ(treeLines(main.TreeView1()), (QStringList{QStringLiteral("Mardell"), QStringLiteral("  기초정보관리"),
                                                        QStringLiteral("    (105)매장코드 관리"), QStringLiteral("    (110)학교코드 관리")}));
    EXPECT_TRUE(main.mayOpen(QStringLiteral("TORVA105")));
    EXPECT_TRUE(main.mayOpen(QStringLiteral("TORVA110")));
    // The level "M" alone opens nothing: TORVA162 was not granted to lee, so it is missing from
    // the tree and may not be opened either.
    EXPECT_FALSE(main.mayOpen(QStringLiteral("TORVA162")));
    EXPECT_EQ(sink.numbers(), (QList<int>{95, 95}));
}

TEST_F(UserScreen, RefusalsReachTheUserInKorean)
{
    saved({}, input(QStringLiteral("kim")), {QStringLiteral("TORVA105")});
    TORVA162 screen;
    screen.load();

    // A new user under an id in use: the screen's message, never the engine's text.
    QTest::keyClicks(screen.txtID, QStringLiteral("kim"));
    screen.txtName->setText(QStringLiteral("김철수"));
    ASSERT_TRUE(gfbComboFindCode(screen.cboGT01, screen.authorityList(), QStringLiteral("M")));
    screen.m_Save();
    EXPECT_EQ(sink.numbers(), QList<int>{9001});
    // The name typed for the refused user did not replace the one that kim already has.
    EXPECT_EQ(column(QStringLiteral("kim"), QStringLiteral("USERNAME")), QStringLiteral("이름 kim"));
    sink.clear();

    // A name longer than its column, set by the program past the box's limit, is refused
    // naming the field; the box itself refuses it whole and takes one that fits whole.
    const QString eleven = QStringLiteral("가나다라마바사아자차카");
    screen.txtID->setText(QStringLiteral("park"));
    // Twice eleven syllables make 44 bytes, while eleven alone make 22 and fit. The authority is
    // not chosen again: the refused save left the inputs in place, and the later save relies on
    // that.
    screen.txtName->setText(eleven + eleven);
    screen.m_Save();
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown.at(0).text.startsWith(QStringLiteral("이름"))) << qPrintable(sink.shown.at(0).text);
    EXPECT_EQ(count(QStringLiteral("C_USER"), QStringLiteral("USERID = 'park'")), 0);
    sink.clear();
    screen.txtName->clear();
    screen.txtName->insert(eleven + eleven);
    // The box drops the whole insertion instead of keeping the part that fits, so a name cannot be
    // shortened unnoticed.
    EXPECT_TRUE(screen.txtName->text().isEmpty());
    screen.txtName->insert(eleven);
    screen.m_Save();
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(column(QStringLiteral("park"), QStringLiteral("USERNAME")), eleven);

    // A user deleted by another screen while this one edits it.
    Q_EMIT screen.SP2->clicked(1, rowOf(screen.SP2, 1, QStringLiteral("kim")));
    ASSERT_EQ(screen.editedId(), QStringLiteral("kim"));
    // The rows are deleted behind the screen's back, so it still holds kim as the edited id.
    exec(QStringLiteral("DELETE FROM C_USER WHERE USERID = 'kim'"));
    exec(QStringLiteral("DELETE FROM C_USER_AUTH WHERE USERID = 'kim'"));
    screen.m_Save();
    EXPECT_EQ(sink.numbers(), QList<int>{9002});
    EXPECT_EQ(count(QStringLiteral("C_USER_AUTH"), QStringLiteral("USERID = 'kim'")), 0);
    sink.clear();
    sink.answer({RecordingSink::Yes});
    screen.m_Delete();
    // The refused save kept kim as the edited id, so the deletion still asks its question, and
    // then reports that the user is gone.
    EXPECT_EQ(sink.numbers(), (QList<int>{95, 9002}));
    // The list has been read again after that message, so the stale line can no longer be picked.
    EXPECT_EQ(rowOf(screen.SP2, 1, QStringLiteral("kim")), 0);
}
