/*
 * Checks the upkeep of schools and of the garments each one wears, first through SchoolMaster and
 * SchoolUniforms and then through the TORVA110 screen that works with the same tables. Tests seed
 * rows with the fixture's helpers, run one operation, and compare its Outcome with what plain SQL
 * finds afterwards. An Outcome may be ok, refused with a message number or text, or failed, and
 * the tests keep refusals apart from database failures. The fixture's sink records what the user
 * is shown and supplies the answers to questions. The screen tests depend on the order of their
 * steps, since a pick, a tick or a save sets up the one after it.
 */
#include "schoolfixture.h"
#include "schoolmaster.h"
#include "schooluniforms.h"
#include "screenregistry.h"
#include "spreadgrid.h"
#include "torva110.h"

#include "cp949check.h"
#include "database.h"
#include "login.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>

namespace {

// What the screen says of a school deleted meanwhile.
const QString kGone = QStringLiteral("다른 사용자가 삭제한 학교입니다. 다시 조회하십시오.");

// The code is left empty, which makes save treat the input as a new school. A test that wants an
// update sets the code of a stored school.
SchoolInput newSchool(const QString& name, const QString& level = QStringLiteral("1"),
                    const QString& division = QStringLiteral("3"))
{
    SchoolInput in;
    in.level = level;
    in.division = division;
    in.shortName = name;
    in.fullName = name + QStringLiteral(" 학교");
    return in;
}

// What a Korean input method sends for each syllable: the one being composed, then the committed one.
void compose(QWidget* box, const QString& text)
{
    // Goes by UTF-16 units, so it suits Hangul syllables, which are one unit each. A character
    // outside the basic plane would be sent in two halves.
    for (const QChar syllable : text) {
        QInputMethodEvent preedit(QString(syllable), {});
        QApplication::sendEvent(box, &preedit);
        // A default event has no composing text, so sending it ends the composition while its
        // commit string enters the syllable.
        QInputMethodEvent commit;
        commit.setCommitString(QString(syllable));
        QApplication::sendEvent(box, &commit);
    }
}

QStringList codesOf(const QList<SchoolRow>& rows)
{
    QStringList out;
    for (const auto& r : rows) out << r.code;
    return out;
}

QStringList namesOf(const QList<UniformItem>& items)
{
    QStringList out;
    for (const auto& i : items) out << i.name;
    return out;
}

// The fourth member is left empty. The comparison with a key read from the database in the worn
// list test still holds with it empty.
UniformKey key(const char* season, const char* divide, const char* seq)
{
    return {QString::fromLatin1(season), QString::fromLatin1(divide), QString::fromLatin1(seq), {}};
}

}  // namespace

class SchoolMasterTest : public SchoolTest {
protected:
    void TearDown() override
    {
        // An ASSERT that fails ends its test early, before the test could clear its own hook.
        // Clearing it here keeps a lambda with references to dead locals from being called by a
        // later test.
        db::setNumberingRaceHook({});
        SchoolTest::TearDown();
    }

    // The save's outcome; `code` receives the saved school's code.
    Outcome save(const SchoolInput& in, QString* code = nullptr) { return logic.save(in, code); }
    // A failed query fails the test but yields an empty list, so the caller can go on without
    // checking.
    QList<SchoolRow> listed(const SchoolFilter& filter = {})
    {
        const auto rows = logic.list(filter);
        EXPECT_TRUE(rows.has_value());
        return rows.value_or(QList<SchoolRow>{});
    }

    SchoolMaster logic;
};

// ---- save -------------------------------------------------------------------------------------

TEST_F(SchoolMasterTest, NewSchoolsAreNumberedFromTheGreatestThreeDigitCode)
{
    QString code;
    // With no school stored the numbering starts at 001.
    ASSERT_TRUE(save(newSchool(QStringLiteral("가")), &code).ok());
    EXPECT_EQ(code, QStringLiteral("001"));

    addSchool(QStringLiteral("009"), QStringLiteral("나"));
    addSchool(QStringLiteral("0ab"), QStringLiteral("다"));  // a hand-loaded code is not a number
    // As text "0ab" sorts after "009", so a plain text maximum would choose it. Only codes of
    // three digits count, and 009 leads to 010.
    ASSERT_TRUE(save(newSchool(QStringLiteral("라"), QStringLiteral("2"), QStringLiteral("1")), &code).ok());
    EXPECT_EQ(code, QStringLiteral("010"));

    // Reads level 2, division 1, in use, and then the user twice: a new row fills both the
    // registering and the updating user.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHOOLLEVEL || SCHOOLDIVIDE || USEYN || REGUSER || UPDUSER "
                                    "FROM C_SCHOOL WHERE SCHOOLCD = '010'")).toString(),
              QStringLiteral("21Yadminadmin"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LENGTH(REGDT) FROM C_SCHOOL WHERE SCHOOLCD = '010'")).toInt(), 19);
}

TEST_F(SchoolMasterTest, TheThousandthSchoolIsRefusedWithoutWriting)
{
    addSchool(QStringLiteral("999"), QStringLiteral("끝"));
    // Taken after the seeding, so an equal count below means the refused save added no audit row
    // either.
    const qint64 audit = auditRows();
    const Outcome r = save(newSchool(QStringLiteral("새학교")));
    EXPECT_TRUE(r.isRefused());
    EXPECT_TRUE(r.text.contains(QStringLiteral("001~999"))) << qPrintable(r.text);
    EXPECT_EQ(count(QStringLiteral("C_SCHOOL")), 1);
    EXPECT_EQ(auditRows(), audit);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(SchoolMasterTest, MandatoryInputsAndDuplicateShortNames)
{
    // The short name, the level and the division are missing in turn. A single blank counts as
    // missing, just like an empty text.
    for (auto in : {newSchool(QStringLiteral(" ")), newSchool(QStringLiteral("가"), QStringLiteral(" ")),
                    newSchool(QStringLiteral("가"), QStringLiteral("1"), {})}) {
        const Outcome r = save(in);
        EXPECT_TRUE(r.isRefused());
        EXPECT_EQ(r.message, 22);
    }

    addSchool(QStringLiteral("001"), QStringLiteral("Held"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("N"));
    // Held schools count; trailing blanks and letter case do not make a name new.
    const Outcome duplicate = save(newSchool(QStringLiteral(" held  ")));
    // " held  " and "Held" differ in case and in outer blanks only, and the stored school is not
    // in use. It still blocks the new one.
    EXPECT_TRUE(duplicate.isRefused());
    EXPECT_EQ(duplicate.message, 24);
    EXPECT_EQ(count(QStringLiteral("C_SCHOOL")), 1);

    // An update may take another school's short name.
    QString other;
    ASSERT_TRUE(save(newSchool(QStringLiteral("Other")), &other).ok());
    auto in = newSchool(QStringLiteral("Held"));
    // With a code set the same input is an update, and the check for duplicate short names that
    // refused it as a new school does not apply.
    in.code = other;
    EXPECT_TRUE(save(in).ok());
}

TEST_F(SchoolMasterTest, TextsAreStoredWholeOrRefusedNeverCut)
{
    // The columns hold 10 (short name) and 22 (full name) CP949 bytes: a syllable takes two.
    const QString eleven = QStringLiteral("가나다라마바사아자차카");
    // Eleven syllables take 22 bytes and just fit the full name. This text has 22 syllables and so
    // 44 bytes: it would pass a check that counted characters instead of bytes.
    const QString twentyTwo = eleven + QStringLiteral("타파하거너더러머버서어");
    // An empty refusedCaption marks a case that must be stored. Otherwise it names the input to
    // blame, and bytes is the limit its message is built with.
    struct Case { QString shortName, fullName, refusedCaption; int bytes; };
    // The cases sit on both sides of the limits. Five syllables are 10 bytes and fit, six are 12
    // and do not. Nine letters and a syllable make 11 bytes and are refused, though that is only
    // ten characters. Eleven syllables and a letter make 23 against the 22 of the full name.
    const QList<Case> cases{
        {QStringLiteral("O'Neil%_"), QStringLiteral("a'b\\c"), {}, 0},
        {QStringLiteral("가나다라마"), eleven, {}, 0},
        {QStringLiteral("가나다"), twentyTwo, QStringLiteral("학교명"), 22},
        {QStringLiteral("가나다"), eleven + QStringLiteral("a"), QStringLiteral("학교명"), 22},
        {QStringLiteral("가나다라마바"), eleven, QStringLiteral("단축명"), 10},
        {QStringLiteral("abcdefghi가"), QStringLiteral(""), QStringLiteral("단축명"), 10},
        {QStringLiteral("abcdefghij"), QStringLiteral(""), {}, 0},
        {QStringLiteral("가\U0001F600"), QStringLiteral(""), QStringLiteral("단축명"), 10},  // not writable in CP949
    };
    for (const Case& c : cases) {
        // The queries below have no WHERE clause, so each case must start without a school from
        // the case before.
        exec(QStringLiteral("DELETE FROM C_SCHOOL"));
        SchoolInput in = newSchool(c.shortName);
        in.fullName = c.fullName;
        QString code;
        const Outcome r = save(in, &code);
        if (!c.refusedCaption.isEmpty()) {
            ASSERT_TRUE(r.isRefused()) << qPrintable(c.shortName + QLatin1Char('/') + c.fullName);
            const QString text = c.refusedCaption == QStringLiteral("학교명") ? c.fullName : c.shortName;
            // The expected text comes from cp949Overflow itself, so the test checks which input is
            // blamed and with which limit, without repeating the wording.
            EXPECT_EQ(r.text, cp949Overflow(Cp949Field{c.refusedCaption, text, c.bytes}).value_or(QString()));
            EXPECT_EQ(count(QStringLiteral("C_SCHOOL")), 0);
            continue;
        }
        ASSERT_TRUE(r.ok()) << qPrintable(c.shortName);
        EXPECT_EQ(scalar(QStringLiteral("SELECT SCHOOLNAME FROM C_SCHOOL")).toString(), c.shortName);
        // COALESCE lets an empty full name be stored either as an empty text or as NULL.
        EXPECT_EQ(scalar(QStringLiteral("SELECT COALESCE(SCHOOLFULLNAME, '') FROM C_SCHOOL")).toString(), c.fullName);
        // The list filter finds the school by the same typed text.
        SchoolFilter f;
        f.shortName = c.shortName;
        EXPECT_EQ(codesOf(listed(f)), QStringList{code}) << qPrintable(c.shortName);
    }

    // An update is refused the same way and leaves the stored school as it was.
    addSchool(QStringLiteral("001"), QStringLiteral("가"));
    // The last case above was refused after the table had been emptied, so school 001 is the only
    // row now.
    SchoolInput in = newSchool(QStringLiteral("나"));
    in.code = QStringLiteral("001");
    in.fullName = twentyTwo;
    EXPECT_TRUE(save(in).isRefused());
    // Short name "가" followed by full name "가학교", both as addSchool stored them. Had only the
    // refused full name been left out, the result would begin with "나".
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHOOLNAME || SCHOOLFULLNAME FROM C_SCHOOL")).toString(), QStringLiteral("가가학교"));
}

TEST_F(SchoolMasterTest, UpdateChangesThePickedSchoolOnlyAndReportsAVanishedOne)
{
    addSchool(QStringLiteral("001"), QStringLiteral("가"));
    addSchool(QStringLiteral("002"), QStringLiteral("나"));
    SchoolInput in = newSchool(QStringLiteral("다"), QStringLiteral("2"), QStringLiteral("2"));
    in.code = QStringLiteral("002");
    in.inUse = false;
    ASSERT_TRUE(save(in).ok());
    // inUse false is stored as N, so the four columns read "다", 2, 2 and N.
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHOOLNAME || SCHOOLLEVEL || SCHOOLDIVIDE || USEYN FROM C_SCHOOL "
                                    "WHERE SCHOOLCD = '002'")).toString(), QStringLiteral("다22N"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHOOLNAME FROM C_SCHOOL WHERE SCHOOLCD = '001'")).toString(),
              QStringLiteral("가"));

    ASSERT_TRUE(logic.remove(QStringLiteral("002")).ok());
    // The input still carries code 002. The save must report that the row is gone and not insert
    // it anew, which the count below confirms.
    const Outcome gone = save(in);
    EXPECT_TRUE(gone.isRefused());
    EXPECT_EQ(gone.text, kGone);
    EXPECT_EQ(count(QStringLiteral("C_SCHOOL")), 1);
    // A second delete finds nothing and says so.
    const Outcome again = logic.remove(QStringLiteral("002"));
    EXPECT_TRUE(again.isRefused());
    EXPECT_EQ(again.text, kGone);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(SchoolMasterTest, ASecondUserNumberingAtTheSameTimeNeverGetsTheSameCode)
{
    addSchool(QStringLiteral("001"), QStringLiteral("가"));
    bool competitorStored = false;
    int calls = 0;
    {
        // A connection of its own lets the competitor act as a separate user. Sharing the main
        // connection would put its insert inside the save's own transaction.
        QSqlDatabase other = QSqlDatabase::cloneDatabase(db::mainDb(), QStringLiteral("competitor"));
        // The hook runs within the save, in the same thread, so the lock cannot be released while
        // the competitor waits. A timeout of 100 milliseconds keeps that hopeless wait short.
        if (!onPostgres())
            other.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=100"));
        ASSERT_TRUE(other.open());
        // Another user stores the chosen code between the numbering and the insert.
        db::setNumberingRaceHook([&](const QString& code) {
            // Only the first number is taken. If each retry lost its number too, the save could
            // not succeed.
            if (calls++ > 0)
                return;
            QSqlQuery q(other);
            q.prepare(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME) VALUES ('01', ?, '경쟁')"));
            q.addBindValue(code);
            competitorStored = q.exec();
        });
        QString code;
        ASSERT_TRUE(save(newSchool(QStringLiteral("나")), &code).ok());
        if (onPostgres()) {
            // The insert lost the race on the key and was retried with the next number.
            EXPECT_TRUE(competitorStored);
            EXPECT_EQ(calls, 2);
            EXPECT_EQ(code, QStringLiteral("003"));
        } else {
            // The numbering holds the write lock, so the other writer waits and gives up.
            EXPECT_FALSE(competitorStored);
            EXPECT_EQ(code, QStringLiteral("002"));
        }
        other.close();
    }
    // Qt requires that no QSqlDatabase or QSqlQuery still uses a connection when it is removed,
    // hence the inner block: its end destroys the copy held in other.
    QSqlDatabase::removeDatabase(QStringLiteral("competitor"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM C_SCHOOL WHERE SCHOOLNAME = '나'")).toInt(), 1);
    // The difference is 0 only if no code occurs twice. A duplicate would make it negative.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(DISTINCT SCHOOLCD) - COUNT(*) FROM C_SCHOOL")).toInt(), 0);
    EXPECT_TRUE(sink.shown.isEmpty());
}

// Codes are the greatest plus one: the highest school deleted with rows that name it would hand
// them to the next new school. Its delete is refused, naming what refers to it, until none does.
TEST_F(SchoolMasterTest, DeleteIsRefusedWhileRowsReferToTheSchool)
{
    // Some of the rows below name garments, such as NB01, so the standard items are stored first.
    addStandardItems();
    addSchool(QStringLiteral("001"), QStringLiteral("가"));
    addSchool(QStringLiteral("002"), QStringLiteral("나"));
    // Each case pairs the name the refusal must use with a row that refers to school 002. The
    // statements have to begin with "INSERT INTO", one blank and the table name, because the loop
    // takes the table from the third word.
    const struct {
        const char* referredBy;
        const char* insert;  // a row of school 002
    } cases[] = {
        {"착용복종", "INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, USEYN) "
                     "VALUES ('01', '002', 'N', '1', 'B', '01', '', 'Y')"},
        {"학교 공지", "INSERT INTO C_SCHOOLNOTICE (COMPANY, SCHOOLCD, NOTICESEQ, NOTICE) VALUES ('01', '002', 1, 'x')"},
        {"취급학교", "INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD, USEYN) VALUES ('01', '01', '002', 'Y')"},
        {"주관구매 계약", "INSERT INTO C_G2B (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD) VALUES ('01', '2026', 'N', '01', '002')"},
        {"주관구매 학생명단", "INSERT INTO C_G2B_STUDENT (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, G2BSEQ) "
                               "VALUES ('01', '2026', 'N', '01', '002', 1)"},
        {"단가", "INSERT INTO C_PRICE (COMPANY, GUBUN, BRANDCD, SCHOOLCD, UNIFORMCD, YYYY, BASICDT, PRICE) "
                 "VALUES ('01', 'B', '01', '002', 'NB01', '2026', '2026-01-01', 1000)"},
        {"판매", "INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD) VALUES ('01', '01', '20261201', '001', '002')"},
        {"입고", "INSERT INTO T_INBOUND (COMPANY, STORECD, INBOUNDDT, INBOUNDSEQ, SCHOOLCD, UNIFORMCD, SUDIVIDE, INYYYY, INBOUNDGB) "
                 "VALUES ('01', '01', '20261201', 1, '002', 'NB01', '1', '2026', 'A')"},
    };
    // Every pass ends by moving its row to company 02. The next refusal can then name only the
    // table of its own case, not one left over from an earlier pass.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.referredBy);
        exec(QString::fromUtf8(c.insert));
        const Outcome refused = logic.remove(QStringLiteral("002"));
        EXPECT_TRUE(refused.isRefused());
        EXPECT_EQ(refused.text, QStringLiteral("학교 002은(는) %1 자료에서 사용하고 있어 삭제할 수 없습니다. 먼저 %1 자료를 "
                                               "정리하십시오.")
                                    .arg(QString::fromUtf8(c.referredBy)));
        EXPECT_EQ(count(QStringLiteral("C_SCHOOL"), QStringLiteral("SCHOOLCD = '002'")), 1);
        // The row moves to another company, whose rows name another school.
        exec(QStringLiteral("UPDATE %1 SET COMPANY = '02' WHERE SCHOOLCD = '002'")
                 .arg(QString::fromUtf8(c.insert).section(QLatin1Char(' '), 2, 2)));
    }
    // The rows still hold school code 002, but under company 02. That the delete now succeeds
    // shows the check looks at the school's own company only.
    ASSERT_TRUE(logic.remove(QStringLiteral("002")).ok());
    EXPECT_EQ(count(QStringLiteral("C_SCHOOL")), 1);
    EXPECT_TRUE(sink.shown.isEmpty());
}

// ---- list -------------------------------------------------------------------------------------

TEST_F(SchoolMasterTest, ListFiltersOrdersAndCountsGarmentsInUse)
{
    addStandardItems();
    addSchool(QStringLiteral("001"), QStringLiteral("나고"), QStringLiteral("2"), QStringLiteral("1"));
    addSchool(QStringLiteral("002"), QStringLiteral("가중"), QStringLiteral("1"), QStringLiteral("2"));
    addSchool(QStringLiteral("003"), QStringLiteral("다중"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("N"));
    addSchool(QStringLiteral("004"), QStringLiteral("라중"), QStringLiteral("1"), QStringLiteral("3"));
    addSchool(QStringLiteral("005"), QStringLiteral("없음"), QStringLiteral("9"), QStringLiteral("3"));  // level without a code row
    // Boys' school: jacket, shirt (mixed) and the held coat, which does not count.
    addWorn(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("01"));
    // The shirt is stored for gender 1 although its own divide is U, so a mixed item counts for
    // the gender it is worn by.
    addWorn(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("U"), QStringLiteral("01"));
    addWorn(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("03"));
    // Mixed school: the girls' jacket only.
    addWorn(QStringLiteral("004"), QStringLiteral("2"), QStringLiteral("N"), QStringLiteral("G"), QStringLiteral("01"));

    QList<SchoolRow> rows = listed();
    // Schools in use come first, then the lower level: 002 and 004 have level 1, 001 has level 2,
    // and 003 is last because it is held. School 005 is absent, as its level has no code row to
    // join.
    EXPECT_EQ(codesOf(rows), (QStringList{QStringLiteral("002"), QStringLiteral("004"), QStringLiteral("001"),
                                          QStringLiteral("003")}));
    // A code that is not listed gives a blank row, so the expectations below fail instead of
    // reading past the list.
    const auto row = [&](const char* code) {
        for (const auto& r : rows)
            if (r.code == QLatin1String(code)) return r;
        return SchoolRow{};
    };
    EXPECT_EQ(row("001").levelName, QStringLiteral("고 등"));
    EXPECT_EQ(row("001").divisionName, QStringLiteral("남학교"));
    // Three garments are stored, and without the held coat 2 remain. The girls' cell stays blank
    // because a boys' school has no girls to count.
    EXPECT_EQ(logic.boysCell(row("001")), QStringLiteral("2"));
    EXPECT_EQ(logic.girlsCell(row("001")), QString());
    EXPECT_EQ(logic.boysCell(row("002")), QString());
    // School 002 is in use but wears nothing, so "보류" in a count cell speaks of missing garments.
    // Whether the school itself is held is shown by useCell.
    EXPECT_EQ(logic.girlsCell(row("002")), QStringLiteral("보류"));
    EXPECT_EQ(logic.boysCell(row("004")), QString());  // a count of 0 shows blank
    EXPECT_EQ(logic.girlsCell(row("004")), QStringLiteral("1"));
    // A mixed school without any garments is marked in the boys' cell. With one garment for the
    // girls, as in 004, the boys' cell is merely blank.
    EXPECT_EQ(logic.boysCell(row("003")), QStringLiteral("보류"));
    EXPECT_EQ(row("003").levelCode + row("003").divisionCode, QStringLiteral("13"));

    EXPECT_EQ(logic.useCell(row("003")), QStringLiteral("보류"));
    EXPECT_EQ(logic.useCell(row("004")), QStringLiteral("사용"));

    SchoolFilter f;
    f.level = QStringLiteral("1");
    f.division = QStringLiteral("3");
    // 002 has level 1 as well but division 2, so both conditions must hold at once. The held
    // school 003 is still listed.
    EXPECT_EQ(codesOf(listed(f)), (QStringList{QStringLiteral("004"), QStringLiteral("003")}));
    // The blank at the end of the typed name is ignored, and the level and division set before
    // still apply.
    f.shortName = QStringLiteral("다중 ");
    EXPECT_EQ(codesOf(listed(f)), QStringList{QStringLiteral("003")});

    SchoolFilter bare;
    bare.withoutGarmentsOnly = true;
    // 005 has no garments either, but it stays out for want of a level code, as in the full list.
    EXPECT_EQ(codesOf(listed(bare)), (QStringList{QStringLiteral("002"), QStringLiteral("003")}));
}

// ---- garments worn ----------------------------------------------------------------------------

class SchoolUniformTest : public SchoolTest {
protected:
    // The base SetUp must run first, since the items and the school are written to the database it
    // prepares. The school is mixed, so its division leaves the choice to the gender.
    void SetUp() override
    {
        SchoolTest::SetUp();
        addStandardItems();
        addSchool(QStringLiteral("001"), QStringLiteral("공학"), QStringLiteral("1"), QStringLiteral("3"));
    }
    // worn selects between the items the school wears and those it could still be given. An empty
    // season list sets no limit.
    QStringList names(const QString& gender, bool worn, const QString& division = QStringLiteral("3"),
                      const QStringList& seasons = {})
    {
        const auto items = uniforms.list({QStringLiteral("001"), gender, division, seasons}, worn);
        EXPECT_TRUE(items.has_value());
        return namesOf(items.value_or(QList<UniformItem>{}));
    }

    SchoolUniforms uniforms;
};

TEST_F(SchoolUniformTest, ListsFollowGenderDivisionAndSeasons)
{
    // Without a gender nothing is offered, even though the school and its division are known.
    EXPECT_TRUE(names({}, false).isEmpty());
    EXPECT_EQ(names(QStringLiteral("1"), false), (QStringList{QStringLiteral("자켓남"), QStringLiteral("셔츠"), QStringLiteral("하복남")}));
    EXPECT_EQ(names(QStringLiteral("2"), false), (QStringList{QStringLiteral("자켓여"), QStringLiteral("셔츠")}));
    // A boys' school lists boys' items whatever the gender; an unknown division lists all.
    EXPECT_EQ(names(QStringLiteral("2"), false, QStringLiteral("1")),
              (QStringList{QStringLiteral("자켓남"), QStringLiteral("셔츠"), QStringLiteral("하복남")}));
    // Jacket for boys, jacket for girls, shirt and boys' summer item make 4. The held coat is not
    // offered under any division.
    EXPECT_EQ(names(QStringLiteral("1"), false, QStringLiteral("X")).size(), 4);
    // Winter ticked: items for all seasons pass too.
    EXPECT_EQ(names(QStringLiteral("1"), false, QStringLiteral("3"), {QStringLiteral("N")}),
              (QStringList{QStringLiteral("자켓남"), QStringLiteral("셔츠")}));
}

TEST_F(SchoolUniformTest, WornListShowsItemsOfTheGenderWithTheirGenderText)
{
    addWorn(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("U"), QStringLiteral("01"));
    addWorn(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("01"));
    addWorn(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("03"));  // held item
    const QList<UniformItem> worn =
        uniforms.list({QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("3"), {}}, true).value_or(QList<UniformItem>{});
    // The shirt was stored first but is listed second, so the order comes from the items and not
    // from the inserts. The held coat is stored as worn and yet not shown.
    ASSERT_EQ(namesOf(worn), (QStringList{QStringLiteral("자켓남"), QStringLiteral("셔츠")}));
    EXPECT_EQ(worn[0].code, QStringLiteral("NB01"));
    EXPECT_EQ(worn[0].genderText, QStringLiteral("남"));
    EXPECT_EQ(worn[0].kind, QStringLiteral("단독"));
    EXPECT_EQ(worn[0].seasonName, QStringLiteral("동복"));
    EXPECT_EQ(worn[1].genderText, QStringLiteral("혼용"));
    EXPECT_EQ(worn[1].key, key("A", "U", "01"));

    // The girls' lists know nothing of the boys' rows.
    const auto girls = uniforms.list({QStringLiteral("001"), QStringLiteral("2"), QStringLiteral("3"), {}}, true);
    // Tells an empty list from a failed query, which would have no value at all.
    ASSERT_TRUE(girls.has_value());
    EXPECT_TRUE(girls->isEmpty());
}

TEST_F(SchoolUniformTest, SavingMovesChangesOnlyWhatMoved)
{
    // The last number is the display order. Each row gets a different one, so the checks below can
    // tell a row left alone from one that was deleted and inserted again.
    addWorn(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("01"), 5);
    addWorn(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("U"), QStringLiteral("01"), 6);
    addWorn(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("03"), 8);  // held item
    addWorn(QStringLiteral("001"), QStringLiteral("2"), QStringLiteral("A"), QStringLiteral("U"), QStringLiteral("01"), 9);
    addWorn(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("02"), 4,
            QStringLiteral("N"));  // left behind as not in use

    // The first list moves in, the second moves out. The summer item already has a row marked N,
    // so moving it in has to switch that row back to Y and not add a second one.
    ASSERT_TRUE(uniforms.saveMoves(QStringLiteral("001"), QStringLiteral("1"), {key("S", "B", "02")}, {key("A", "U", "01")}).ok());

    // Gives order, base choice and use as one text. COALESCE shows a NULL as "-", because a NULL
    // would otherwise blank the whole text and look like a row that is gone, which is what an
    // empty result means here.
    const auto row = [&](const char* gender, const char* season, const char* divide, const char* seq) {
        return scalar(QStringLiteral("SELECT COALESCE(CAST(DISP_SEQ AS VARCHAR(5)), '-') || '/' || COALESCE(BASESELECT, '-') "
                                     "|| '/' || USEYN FROM C_SCHOOLUNIFORM WHERE SCHOOLCD = '001' AND SUDIVIDE = ? "
                                     "AND SEASON = ? AND DIVIDE = ? AND UNIFORMSEQ = ?"),
                      {QString::fromLatin1(gender), QString::fromLatin1(season), QString::fromLatin1(divide),
                       QString::fromLatin1(seq)}).toString();
    };
    EXPECT_EQ(row("1", "N", "B", "01"), QStringLiteral("5/1/Y"));  // stayed worn: untouched
    EXPECT_EQ(row("1", "A", "U", "01"), QString());                 // moved out
    EXPECT_EQ(row("1", "N", "B", "03"), QStringLiteral("8/1/Y"));  // held item kept
    EXPECT_EQ(row("2", "A", "U", "01"), QStringLiteral("9/1/Y"));  // other gender untouched
    EXPECT_EQ(row("1", "S", "B", "02"), QStringLiteral("4/1/Y"));  // worn again, order kept

    // No row has this key yet, so one is inserted and carries the current user. It is the only row
    // with divide G, which is how the next query finds it.
    ASSERT_TRUE(uniforms.saveMoves(QStringLiteral("001"), QStringLiteral("1"), {key("N", "G", "01")}, {}).ok());
    EXPECT_EQ(scalar(QStringLiteral("SELECT REGUSER || USEYN FROM C_SCHOOLUNIFORM WHERE DIVIDE = 'G'")).toString(),
              QStringLiteral("adminY"));
}

TEST_F(SchoolUniformTest, NothingMovedOrNothingPickedWritesNothing)
{
    addWorn(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("01"));
    const qint64 audit = auditRows();
    EXPECT_TRUE(uniforms.saveMoves(QStringLiteral("001"), QStringLiteral("1"), {}, {}).ok());
    // Both calls run while the list is built, before the first pass of the loop. The audit count
    // after it therefore covers them and the empty move above.
    for (const Outcome& r : {uniforms.saveMoves({}, QStringLiteral("1"), {key("A", "U", "01")}, {}),
                             uniforms.saveMoves(QStringLiteral("001"), {}, {key("A", "U", "01")}, {})}) {
        EXPECT_TRUE(r.isRefused());
        EXPECT_EQ(r.message, 0);  // nothing to tell: no school is picked
        EXPECT_TRUE(r.text.isEmpty());
    }
    EXPECT_EQ(auditRows(), audit);
    EXPECT_EQ(count(QStringLiteral("C_SCHOOLUNIFORM")), 1);
}

TEST_F(SchoolUniformTest, AFailedMoveLeavesTheStoredRowsWhole)
{
    addWorn(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("01"));
    // The database refuses the second insert.
    if (onPostgres())
        exec(QStringLiteral("ALTER TABLE C_SCHOOLUNIFORM ADD CONSTRAINT no_x CHECK (UNIFORMSEQ <> 'XX')"));
    else
        exec(QStringLiteral("CREATE TRIGGER no_x BEFORE INSERT ON C_SCHOOLUNIFORM FOR EACH ROW WHEN NEW.UNIFORMSEQ = 'XX' "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    // The first key, A/U/01, would be accepted, and the second is the one the database rejects.
    // One transaction has to undo the first insert and the removal of N/B/01 as well. The outcome
    // is failed and not refused, because the error came from the database.
    EXPECT_TRUE(uniforms.saveMoves(QStringLiteral("001"), QStringLiteral("1"), {key("A", "U", "01"), key("S", "B", "XX")},
                                   {key("N", "B", "01")})
                    .isFailed());
    EXPECT_EQ(count(QStringLiteral("C_SCHOOLUNIFORM")), 1);
    // The two counts together show that the one remaining row is the old jacket and not the shirt,
    // whose divide is U.
    EXPECT_EQ(count(QStringLiteral("C_SCHOOLUNIFORM"), QStringLiteral("DIVIDE = 'B'")), 1);
    // The refused insert is in the error log, reported to the user once.
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 1);
    EXPECT_EQ(sink.shown.size(), 1);
}

// ---- the screen -------------------------------------------------------------------------------

TEST_F(SchoolMasterTest, TheScreenSavesListsPicksAndMovesGarments)
{
    addStandardItems();
    addSchool(QStringLiteral("001"), QStringLiteral("가중"), QStringLiteral("1"), QStringLiteral("3"));
    ASSERT_TRUE(gfbScreenRegistered(110));
    TORVA110 screen;
    screen.load();
    // The grids are found by object name: SP1 lists the schools, SP2 the garments worn and SP3
    // those that can be added.
    auto* sp1 = screen.findChild<SpreadGrid*>(QStringLiteral("SP1"));
    auto* sp2 = screen.findChild<SpreadGrid*>(QStringLiteral("SP2"));
    auto* sp3 = screen.findChild<SpreadGrid*>(QStringLiteral("SP3"));
    auto box = [&](const char* name) { return screen.findChild<QLineEdit*>(QLatin1String(name)); };
    ASSERT_TRUE(sp1 && sp2 && sp3);
    // The grid functions take the row before the column. The clicked and doubleClicked signals
    // used below take the column first.
    EXPECT_EQ(gfSpreadGetText(*sp1, 1, 1), QStringLiteral("001"));
    // One school is listed but the grid has 25 rows. The rest are blank and can be clicked too,
    // which the end of this test relies on.
    EXPECT_EQ(sp1->MaxRows(), 25);
    EXPECT_EQ(screen.statusPanelText(1), QStringLiteral("1건의 데이터가 조회되었습니다."));

    // A new boys' high school, typed as a user would.
    QTest::keyClicks(box("txtGT25"), QStringLiteral("2"));
    // Box txtGT25 takes the level and txtGT24 the division, so the new school is stored as level
    // 2, division 1.
    QTest::keyClicks(box("txtGT24"), QStringLiteral("1"));
    box("txtName")->setText(QStringLiteral("나고'"));
    screen.m_Save();
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHOOLNAME FROM C_SCHOOL WHERE SCHOOLCD = '002'")).toString(), QStringLiteral("나고'"));
    EXPECT_EQ(screen.statusPanelText(1), QStringLiteral("2건의 데이터가 조회되었습니다."));
    // After a new school is stored the inputs are emptied, ready for the next one. Saving a picked
    // school, further down, keeps it picked instead.
    EXPECT_TRUE(box("txtName")->text().isEmpty());

    // Picking the boys' school fixes the gender and lists its items.
    const int boys = gfSpreadFindRow(*sp1, 1, QStringLiteral("002"));
    ASSERT_GT(boys, 0);
    // Emitting the signal stands in for the mouse: column 2 of the row just found.
    Q_EMIT sp1->clicked(2, boys);
    EXPECT_EQ(screen.pickedSchoolCode(), QStringLiteral("002"));
    EXPECT_EQ(screen.gender(), QStringLiteral("1"));
    // A boys' school leaves no gender to choose, so the frame with the choice is disabled.
    EXPECT_FALSE(screen.findChild<QWidget*>(QStringLiteral("fraGT23"))->isEnabled());
    EXPECT_EQ(box("txtGT24")->text(), QStringLiteral("1"));
    EXPECT_EQ(gfSpreadGetText(*sp3, 1, 10), QStringLiteral("자켓남"));
    EXPECT_EQ(gfSpreadGetText(*sp3, 2, 10), QStringLiteral("셔츠"));
    EXPECT_TRUE(gfSpreadGetText(*sp2, 1, 2).isEmpty());

    // Tick all, then move the shirt alone into the worn list.
    Q_EMIT sp3->doubleClicked(1, 0);
    // Row 0 is the heading, and a double click on it ticks the whole column. Row 3 is the last of
    // the three items offered, so its tick shows that the click reached the end of the list.
    EXPECT_EQ(gfSpreadGetValue(*sp3, 3, 1), QStringLiteral("1"));
    Q_EMIT sp3->doubleClicked(1, 0);
    EXPECT_EQ(gfSpreadGetValue(*sp3, 3, 1), QStringLiteral("0"));
    // Row 2 holds the shirt and column 1 the tick, so one item alone is marked for the move.
    gsSpreadSetValue(*sp3, 2, 1, QStringLiteral("1"), spread::kBlack, QString());
    QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdRight")), Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("C_SCHOOLUNIFORM"), QStringLiteral("SCHOOLCD = '002' AND SUDIVIDE = '1' AND DIVIDE = 'U'")), 1);
    EXPECT_EQ(gfSpreadGetText(*sp2, 1, 10), QStringLiteral("셔츠"));
    EXPECT_EQ(gfSpreadGetText(*sp2, 1, 11), QStringLiteral("혼용"));
    // The shirt has left the list of items on offer, and the summer item moves up from row 3 to
    // row 2.
    EXPECT_EQ(gfSpreadGetText(*sp3, 2, 10), QStringLiteral("하복남"));

    // A move with nothing ticked writes nothing.
    const qint64 audit = auditRows();
    QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdLeft")), Qt::LeftButton);
    EXPECT_EQ(auditRows(), audit);

    // Saving the picked school keeps its codes and picks it again.
    box("txtFullName")->setText(QStringLiteral("나고등학교"));
    // A school is picked, so this updates 002. Level and division were not typed again and must
    // come out as 2 and 1 from what the pick loaded.
    screen.m_Save();
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHOOLFULLNAME || SCHOOLLEVEL || SCHOOLDIVIDE FROM C_SCHOOL WHERE SCHOOLCD = '002'")).toString(),
              QStringLiteral("나고등학교21"));
    EXPECT_EQ(screen.pickedSchoolCode(), QStringLiteral("002"));
    EXPECT_EQ(gfSpreadGetText(*sp2, 1, 10), QStringLiteral("셔츠"));

    // Delete asks first; "아니요" keeps the school.
    sink.answers.enqueue(7);
    screen.m_Delete();
    EXPECT_EQ(count(QStringLiteral("C_SCHOOL")), 2);
    // While it wears garments the school stays, and the user is told why.
    sink.clear();
    // The sink was cleared just before, so shown[0] is the question and shown[1] the refusal that
    // follows the "yes".
    sink.answer({RecordingSink::Yes});
    screen.m_Delete();
    ASSERT_EQ(sink.shown.size(), 2);
    EXPECT_TRUE(sink.shown[1].text.contains(QStringLiteral("착용복종"))) << qPrintable(sink.shown[1].text);
    EXPECT_EQ(count(QStringLiteral("C_SCHOOL")), 2);
    exec(QStringLiteral("DELETE FROM C_SCHOOLUNIFORM WHERE SCHOOLCD = '002'"));
    // The garments were removed behind the screen's back, so the school is clicked again, and the
    // pick is confirmed before the delete that depends on it.
    Q_EMIT sp1->clicked(2, gfSpreadFindRow(*sp1, 1, QStringLiteral("002")));
    ASSERT_EQ(screen.pickedSchoolCode(), QStringLiteral("002"));
    sink.answer({RecordingSink::Yes});
    screen.m_Delete();
    EXPECT_EQ(count(QStringLiteral("C_SCHOOL")), 1);
    // School 001 is still stored, yet the list after the delete reports nothing found. The grid
    // therefore holds blank rows only.
    EXPECT_EQ(screen.statusPanelText(1), QStringLiteral("조회된 데이터가 없습니다."));

    // A blank row loads its blank cells: the inputs empty, no school picked.
    Q_EMIT sp1->clicked(1, 1);
    // Row 1 was just clicked and is blank now. Its blank cells must replace what the earlier pick
    // had left in the inputs.
    EXPECT_TRUE(box("txtName")->text().isEmpty());
    EXPECT_TRUE(box("txtGT24")->text().isEmpty());
    EXPECT_TRUE(screen.findChild<QLabel*>(QStringLiteral("lblCode"))->text().isEmpty());
    EXPECT_TRUE(screen.pickedSchoolCode().isEmpty());
    // Without a school a move stores nothing, and the lists show again what is stored.
    const qint64 worn = count(QStringLiteral("C_SCHOOLUNIFORM"));
    // Items are still on offer although no school is picked. Without one to tick, the move below
    // would prove nothing.
    ASSERT_FALSE(gfSpreadGetText(*sp3, 1, 2).isEmpty());
    gsSpreadSetValue(*sp3, 1, 1, QStringLiteral("1"), spread::kBlack, QString());
    QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("cmdRight")), Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("C_SCHOOLUNIFORM")), worn);
    EXPECT_TRUE(gfSpreadGetText(*sp2, 1, 2).isEmpty());
}

TEST_F(SchoolMasterTest, PickingASchoolKeepsTheCodesItWasStoredWith)
{
    // A second level named like "고 등", and a level no longer offered as a button.
    exec(QStringLiteral("INSERT INTO C_GONGTONG (L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES "
                        "('25', '4', '고 등', 4, 'Y'), ('25', '5', '기타', 5, 'N')"));
    // Level 4 has the same name as level 2. Finding the code again by its name could turn 4 into
    // 2, so the pick must keep the stored code.
    addSchool(QStringLiteral("001"), QStringLiteral("가"), QStringLiteral("4"), QStringLiteral("2"));
    addSchool(QStringLiteral("002"), QStringLiteral("나"), QStringLiteral("5"), QStringLiteral("2"));
    TORVA110 screen;
    screen.load();
    auto* sp1 = screen.findChild<SpreadGrid*>(QStringLiteral("SP1"));
    auto* level = screen.findChild<QLineEdit*>(QStringLiteral("txtGT25"));
    // Each school is picked, renamed and saved without touching its level. The second pass also
    // shows that nothing of the first school's codes is carried over.
    for (const char* code : {"001", "002"}) {
        Q_EMIT sp1->clicked(1, gfSpreadFindRow(*sp1, 1, QLatin1String(code)));
        EXPECT_EQ(screen.gender(), QStringLiteral("2"));  // a girls' school
        screen.findChild<QLineEdit*>(QStringLiteral("txtName"))->setText(QStringLiteral("새") + QLatin1String(code));
        screen.m_Save();
        EXPECT_EQ(screen.pickedSchoolCode(), QLatin1String(code));
    }
    // School 002 was picked last. Its level 5 stands in the box even though that code is not in
    // use and has no button.
    EXPECT_EQ(level->text(), QStringLiteral("5"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHOOLLEVEL FROM C_SCHOOL WHERE SCHOOLCD = '001'")).toString(), QStringLiteral("4"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHOOLLEVEL FROM C_SCHOOL WHERE SCHOOLCD = '002'")).toString(), QStringLiteral("5"));
    EXPECT_EQ(count(QStringLiteral("C_SCHOOL"), QStringLiteral("USEYN = 'Y'")), 2);  // "사용" picked again
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(SchoolMasterTest, TheBoxesTakeWhatTheColumnsHoldAndTheSaveNeverCuts)
{
    const QString eleven = QStringLiteral("가나다라마바사아자차카");
    const QString twentyTwo = eleven + QStringLiteral("타파하거너더러머버서어");
    TORVA110 screen;
    screen.load();
    auto box = [&](const char* name) { return screen.findChild<QLineEdit*>(QLatin1String(name)); };

    // Typed syllable by syllable, the box stops where the column ends: what it shows is stored.
    compose(box("txtFullName"), twentyTwo);
    // The column holds 22 bytes, which is 11 syllables, so the box ignores the other 11 typed.
    EXPECT_EQ(box("txtFullName")->text(), eleven);
    compose(box("txtName"), QStringLiteral("가나다라마바"));
    // Ten bytes are five syllables, and the sixth is not taken.
    EXPECT_EQ(box("txtName")->text(), QStringLiteral("가나다라마"));

    // Set by the program (as a paste past the box's check would be), it is refused whole.
    box("txtGT25")->setText(QStringLiteral("1"));
    box("txtGT24")->setText(QStringLiteral("3"));
    box("txtFullName")->setText(twentyTwo);
    screen.m_Save();
    // The short name typed above still fits, so the full name is the only input to report and one
    // message is expected.
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].text, cp949Overflow(Cp949Field{QStringLiteral("학교명"), twentyTwo, 22}).value_or(QString()));
    EXPECT_EQ(count(QStringLiteral("C_SCHOOL")), 0);
    EXPECT_EQ(box("txtFullName")->text(), twentyTwo);  // kept for the user to shorten

    sink.clear();
    // Shortened to 22 bytes the full name fits exactly. The short name, level and division are
    // still in their boxes after the refused save, so nothing else has to be entered.
    box("txtFullName")->setText(eleven);
    screen.m_Save();
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT SCHOOLFULLNAME || '/' || SCHOOLNAME FROM C_SCHOOL")).toString(),
              eleven + QStringLiteral("/가나다라마"));
}
