/*
 * Exercises the storing of sub-items under a base item, first through SubItems and then through
 * the dialog TORVA115_SUB that drives it. The fixture puts one base item, NB01, in the database;
 * the tests add rows by plain SQL, run an operation and read C_UNIFORM and C_SCHOOLUNIFORM back.
 * SubItems hands a refusal back in its Outcome, and the dialog turns it into a message that the
 * tests find in sink. A dialog gets setContext before sSelectQuery, because the item decides which
 * student gender is selected and which schools are offered.
 */
#include "codebuttons.h"
#include "itemcode.h"
#include "login.h"
#include "outcometext.h"
#include "schemainstaller.h"
#include "schoolfixture.h"
#include "spreadgrid.h"
#include "subitems.h"
#include "torva115_sub.h"
#include "otherconnection.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLineEdit>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

namespace {

// The fixed J, 1 and 01 and the default mix 0 end up in a new sub-item: the first test reads them
// back as J101 followed by 0. Season, gender and seq name the base item, so N, B and 01 give NB01.
SubItemContext contextOf(const QString& season, const QString& gender, const QString& seq,
                         const QString& mix = QStringLiteral("0"))
{
    return {season, gender, QStringLiteral("J"), QStringLiteral("1"), QStringLiteral("01"), seq, mix,
            QStringLiteral("동복/남   자켓   ") + season + gender + seq};
}

// An empty comSeq asks save for a new sub-item, a filled one for a change to that existing one.
// All three texts are filled because a blank one is refused with message 22.
SubItemInput entry(const QString& name, const QString& comSeq = {})
{
    SubItemInput in;
    in.comSeq = comSeq;
    in.name = name;
    in.buttonText = QStringLiteral("상의\r\n공통");
    in.details = QStringLiteral("기본");
    return in;
}

}  // namespace

class SubItemsTest : public SchoolTest {
protected:
    void SetUp() override
    {
        SchoolTest::SetUp();
        // NB01 is itself a row of C_UNIFORM, with an empty UNIFORMCOMSEQ. So while it exists, a
        // count of 1 means that no sub-item is stored.
        addItem(QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("01"), QStringLiteral("자켓남"), 1);
    }

    // Writes past the checks of save. DIVIDE is fixed to B, and the defaults place the row under
    // NB01.
    void addSub(const QString& comSeq, const QString& season = QStringLiteral("N"), const QString& seq = QStringLiteral("01"))
    {
        exec(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNIFORMNAME, USEYN) "
                             "VALUES ('01', ?, 'B', ?, ?, 'SUB', 'Y')"),
             {season, seq, comSeq});
    }

    // A school row of a sub-item of NB01 with an order and a mark set by other screens.
    void addRow(const QString& school, const QString& gender, const QString& comSeq,
                const QString& season = QStringLiteral("N"))
    {
        // The 7, the 1 and the user old are marks to recognise later: schoolRows prints an
        // untouched row with ':71:old/old', while a row that save changed ends in the current
        // user.
        exec(QStringLiteral("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ, "
                            "UNIFORMCOMSEQ, USEYN, DISP_SEQ, BASESELECT, REGDT, REGUSER, UPDDT, UPDUSER) "
                            "VALUES ('01', ?, ?, ?, 'B', '01', ?, 'Y', 7, '1', '2020-01-01 00:00:00', 'old', "
                            "'2020-01-01 00:00:00', 'old')"),
             {school, season, gender, comSeq});
    }

    QString saveNew(const QString& name)
    {
        QString seq;
        // EXPECT and not ASSERT, because googletest's ASSERT macros return without a value and do
        // not compile in a function that returns a QString.
        EXPECT_EQ(what(logic.save(ctx, entry(name), &seq)), QStringLiteral("done"));
        return seq;
    }

    QStringList schoolRows()
    {
        // Reads as school, season, student gender and sub-item, then in-use flag, then order and
        // mark, then creator and changer. COALESCE is needed because joining a NULL with || makes
        // the whole text NULL; a row without order and mark shows '--' there.
        return column(QStringLiteral("SELECT SCHOOLCD || SEASON || SUDIVIDE || UNIFORMCOMSEQ || ':' || USEYN || ':' "
                                     "|| COALESCE(CAST(DISP_SEQ AS VARCHAR(5)), '-') || COALESCE(BASESELECT, '-') || ':' "
                                     "|| COALESCE(REGUSER, '-') || '/' || COALESCE(UPDUSER, '-') FROM C_SCHOOLUNIFORM "
                                     "ORDER BY SCHOOLCD, SEASON, SUDIVIDE, UNIFORMCOMSEQ"));
    }

    QStringList schoolList(const QString& comSeq, const QString& gender, bool assigned)
    {
        QStringList out;
        // An empty optional is a failed read, which is not the same as a list without schools. It
        // fails the check here, and value_or then keeps the loop from touching a missing value.
        const std::optional<QList<SubItemSchool>> rows = logic.schools(ctx, comSeq, gender, assigned);
        EXPECT_TRUE(rows.has_value());
        for (const SubItemSchool& s : rows.value_or(QList<SubItemSchool>{}))
            out << s.schoolCd + QLatin1Char(' ') + s.levelName + QLatin1Char(' ') + s.divisionText + QLatin1Char(' ') + s.schoolName;
        return out;
    }

    // The context is passed to each call of logic and not kept in it, so one SubItems object
    // serves several base items, as the cases without a base item do.
    SubItemContext ctx = contextOf(QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("01"));
    SubItems logic;
};

TEST_F(SubItemsTest, NewSubItemsTakeTheNextSequenceAndTheBaseItemsCodes)
{
    // The fallback holds one blank row, so a failed read comes out as not empty and fails the
    // check instead of passing for an empty list.
    EXPECT_TRUE(logic.list(ctx).value_or(QList<SubItemRow>{{}}).isEmpty());
    EXPECT_EQ(saveNew(QStringLiteral("자켓공통")), QStringLiteral("01"));
    // The current user becomes both creator and changer, and DISP_SEQ stays NULL. The Y comes from
    // the in-use flag, which entry leaves at its default.
    EXPECT_EQ(scalar(QStringLiteral("SELECT UNIFORMNAME || '|' || UNIFORMBTNVIEW || '|' || UNIFORMSPEC || '|' || SIZETAB "
                                    "|| SUBMAIN || UNITYPE || MIXUNIFORM || USEYN || '|' || REGUSER || UPDUSER || '|' "
                                    "|| COALESCE(CAST(DISP_SEQ AS VARCHAR(5)), 'none') FROM C_UNIFORM WHERE UNIFORMCOMSEQ = '01'"))
                  .toString(),
              QStringLiteral("자켓공통|상의\r\n공통|기본|J101") + QStringLiteral("0Y|") + gsUserId + gsUserId + QStringLiteral("|none"));
    // No school button: no school row is written.
    EXPECT_EQ(count(QStringLiteral("C_SCHOOLUNIFORM")), 0);

    // The greatest sequence of this base item counts; a gap below it is never filled, nor are the
    // sequences of another item or season.
    addSub(QStringLiteral("02"));
    // Under NB01 there are now 01, 02 and 05; the 09 below belongs to season S and the 08 to item
    // 02. The greatest is 05, so the next is 06, not 03 and not 10.
    addSub(QStringLiteral("05"));
    addSub(QStringLiteral("09"), QStringLiteral("S"));
    addSub(QStringLiteral("08"), QStringLiteral("N"), QStringLiteral("02"));
    EXPECT_EQ(saveNew(QStringLiteral("여섯")), QStringLiteral("06"));
    ASSERT_EQ(what(logic.remove(ctx, QStringLiteral("NB0106"))), QStringLiteral("done"));
    // 06 is given out a second time because the number is worked out from the rows that exist, not
    // from a counter: after the removal the greatest is 05 again.
    EXPECT_EQ(saveNew(QStringLiteral("다시 여섯")), QStringLiteral("06"));

    const std::optional<QList<SubItemRow>> rows = logic.list(ctx);
    ASSERT_TRUE(rows.has_value());
    QStringList listed;
    for (const SubItemRow& r : *rows)
        listed << r.code + QLatin1Char(':') + r.comSeq + QLatin1Char(':') + r.name;
    EXPECT_EQ(listed, (QStringList{QStringLiteral("NB0101:01:자켓공통"), QStringLiteral("NB0102:02:SUB"),
                                   QStringLiteral("NB0105:05:SUB"), QStringLiteral("NB0106:06:다시 여섯")}));

    // Sub-item 99 exists: the dialog says so and writes nothing.
    addSub(QStringLiteral("99"));
    const qint64 before = count(QStringLiteral("C_UNIFORM"));
    SubItemInput more = entry(QStringLiteral("백번째"));
    // With a school in the input, the two counts below show that the refusal comes before either
    // table is written.
    more.studentGender = QStringLiteral("1");
    more.schools = {QStringLiteral("001")};
    EXPECT_EQ(what(logic.save(ctx, more)),
              QStringLiteral("refused: 공통복종 순번은 99번까지 사용할 수 있습니다. 기본복종 NB01에는 더 이상 공통복종을 등록할 수 없습니다."));
    EXPECT_EQ(count(QStringLiteral("C_UNIFORM")), before);
    EXPECT_EQ(count(QStringLiteral("C_SCHOOLUNIFORM")), 0);
    // A refusal is an ordinary answer to the caller: SubItems neither shows it nor logs it in
    // C_ERROR. A failed database read does show a message, as the end of the removal test has it.
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 0);
}

TEST_F(SubItemsTest, AnUpdateWritesItsOwnColumnsAndIsRefusedWhenTheSubItemIsGone)
{
    addSub(QStringLiteral("01"));
    // These values differ from the J, 1, 01 and 0 in ctx, so the result tells kept columns from
    // rewritten ones: SIZETAB, SUBMAIN and UNITYPE stay P, 2 and 07, while MIXUNIFORM goes from 1
    // to the context's 0.
    exec(QStringLiteral("UPDATE C_UNIFORM SET SIZETAB = 'P', SUBMAIN = '2', UNITYPE = '07', MIXUNIFORM = '1', "
                        "REGUSER = 'old' WHERE UNIFORMCOMSEQ = '01'"));
    // The blanks around the name are cut off before it is stored; the one inside stays.
    SubItemInput in = entry(QStringLiteral("  새 이름  "), QStringLiteral("01"));
    in.inUse = false;
    ASSERT_EQ(what(logic.save(ctx, in)), QStringLiteral("done"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT UNIFORMNAME || '|' || SIZETAB || SUBMAIN || UNITYPE || MIXUNIFORM || USEYN "
                                    "|| '|' || REGUSER || '|' || UPDUSER FROM C_UNIFORM WHERE UNIFORMCOMSEQ = '01'"))
                  .toString(),
              QStringLiteral("새 이름|P207") + QStringLiteral("0N|old|") + gsUserId);
    EXPECT_EQ(count(QStringLiteral("C_UNIFORM")), 2);

    // Another user deleted it meanwhile: nothing is written again, its schools neither.
    exec(QStringLiteral("DELETE FROM C_UNIFORM WHERE UNIFORMCOMSEQ = '01'"));
    in.studentGender = QStringLiteral("1");
    in.schools = {QStringLiteral("001")};
    EXPECT_EQ(what(logic.save(ctx, in)),
              QStringLiteral("refused: 공통복종 NB0101은(는) 다른 사용자가 삭제하여 저장하지 못했습니다. 다시 조회하십시오."));
    EXPECT_EQ(count(QStringLiteral("C_UNIFORM")), 1);
    EXPECT_EQ(count(QStringLiteral("C_SCHOOLUNIFORM")), 0);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(SubItemsTest, TheSchoolSaveChangesOnlyWhatMovedForTheItemsSeasonAndGender)
{
    // The two codes after the name are the level and the kind of school. Kind 1 is for boys, 2 for
    // girls and 3 mixed, which is why 001 can be listed for either gender. The trailing N on 004
    // takes that school out of use.
    addSchool(QStringLiteral("001"), QStringLiteral("가중"), QStringLiteral("1"), QStringLiteral("3"));
    addSchool(QStringLiteral("002"), QStringLiteral("나고"), QStringLiteral("2"), QStringLiteral("1"));
    addSchool(QStringLiteral("003"), QStringLiteral("다여고"), QStringLiteral("2"), QStringLiteral("2"));
    addSchool(QStringLiteral("004"), QStringLiteral("라중"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("N"));
    addSchool(QStringLiteral("005"), QStringLiteral("마유"), QStringLiteral("3"), QStringLiteral("1"));
    addSub(QStringLiteral("01"));
    addRow(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("01"));
    addRow(QStringLiteral("002"), QStringLiteral("1"), QStringLiteral("01"));
    addRow(QStringLiteral("004"), QStringLiteral("1"), QStringLiteral("01"));  // school out of use
    addRow(QStringLiteral("001"), QStringLiteral("2"), QStringLiteral("01"));  // the other student gender
    addRow(QStringLiteral("005"), QStringLiteral("1"), QStringLiteral("01"), QStringLiteral("A"));  // another item

    // Listed for boys: the schools in use of this season's rows; the rest of boys' and mixed schools.
    EXPECT_EQ(schoolList(QStringLiteral("01"), QStringLiteral("1"), true),
              (QStringList{QStringLiteral("001 중 등 남 가중"), QStringLiteral("002 고 등 남 나고")}));
    // 001 and 002 are already assigned, 003 takes girls and 004 is out of use, which leaves 005;
    // its row under season A does not count for season N. An offered boys' school reads 남학교, while
    // an assigned one, such as 002 above, shows just the student gender 남.
    EXPECT_EQ(schoolList(QStringLiteral("01"), QStringLiteral("1"), false), QStringList{QStringLiteral("005 KIDS 남학교 마유")});
    EXPECT_EQ(schoolList(QStringLiteral("01"), QStringLiteral("2"), false), QStringList{QStringLiteral("003 고 등 여학교 다여고")});
    // Without a gender the kind of school is not filtered, and a row for either gender counts as
    // assigned: 001 and 002 drop out, 003 and 005 remain. The assigned list is then empty, which
    // is not a failure.
    EXPECT_EQ(schoolList(QStringLiteral("01"), QString(), false),
              (QStringList{QStringLiteral("003 고 등 여학교 다여고"), QStringLiteral("005 KIDS 남학교 마유")}));
    EXPECT_EQ(schoolList(QStringLiteral("01"), QString(), true), QStringList{});
    // An empty sequence stands for a sub-item not stored yet. It has no school rows, so the mixed
    // 001 and the girls' 003 are both offered.
    EXPECT_EQ(schoolList(QString(), QStringLiteral("2"), false).size(), 2);

    // Held, 002 taken out, 005 added: the row that stays keeps its order, mark and creation.
    SubItemInput in = entry(QStringLiteral("보류됨"), QStringLiteral("01"));
    in.inUse = false;
    in.studentGender = QStringLiteral("1");
    // 001 comes twice, once with blanks around it. The codes are trimmed and repeats dropped, so
    // it matches the row already there and adds no second one.
    in.schools = {QStringLiteral(" 001 "), QStringLiteral("005"), QStringLiteral("001")};
    ASSERT_EQ(what(logic.save(ctx, in)), QStringLiteral("done"));
    const QString me = gsUserId;
    // Save compares the wanted 001 and 005 with the rows of season N and gender 1. 001 changes
    // only its USEYN and its changer, 002 is deleted, and 005 is added without order or mark. The
    // rows for gender 2, for season A and for 004 keep their Y and the user old.
    EXPECT_EQ(schoolRows(), (QStringList{QStringLiteral("001N101:N:71:old/") + me, QStringLiteral("001N201:Y:71:old/old"),
                                         QStringLiteral("004N101:Y:71:old/old"), QStringLiteral("005A101:Y:71:old/old"),
                                         QStringLiteral("005N101:N:--:") + me + QLatin1Char('/') + me}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT USEYN FROM C_UNIFORM WHERE UNIFORMCOMSEQ = '01'")).toString(), QStringLiteral("N"));

    // Every school taken out: only the rows of schools out of use stay.
    in.inUse = true;
    // An empty list with a gender set means that no school is wanted, so 001 and 005 lose their
    // rows for boys. 004 is kept because the lists never offer it: its absence from the input is
    // no sign that the user took it out.
    in.schools.clear();
    ASSERT_EQ(what(logic.save(ctx, in)), QStringLiteral("done"));
    EXPECT_EQ(column(QStringLiteral("SELECT SCHOOLCD || SEASON || SUDIVIDE FROM C_SCHOOLUNIFORM ORDER BY 1")),
              (QStringList{QStringLiteral("001N2"), QStringLiteral("004N1"), QStringLiteral("005A1")}));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(SubItemsTest, ASubItemOnASaleLineIsKeptOtherwiseItGoesWithItsSchoolsAndVariants)
{
    addSub(QStringLiteral("01"));
    addSub(QStringLiteral("02"));
    addRow(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("01"));
    addRow(QStringLiteral("001"), QStringLiteral("2"), QStringLiteral("01"));
    addRow(QStringLiteral("002"), QStringLiteral("1"), QStringLiteral("02"));
    exec(QStringLiteral("INSERT INTO C_TRANSUNIFORM (COMPANY, TRANSCD, TRANSSEQ, UNIFORMCD, USEYN) VALUES "
                        "('01', 'TS', '01', 'NB0101', 'Y'), ('01', 'TS', '01', 'NB0102', 'Y'), ('01', 'TS', '01', 'NB01', 'Y')"));
    exec(QStringLiteral("INSERT INTO C_TRANSSCHOOL (COMPANY, TRANSCD, TRANSSEQ, SCHOOLCD) VALUES ('01', 'TS', '01', '001')"));
    exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, UNIFORMCD) "
                        "VALUES ('01', '01', '20240301', '001', 1, 'NB0101')"));
    // Joins the counts of items, school rows, variant items and variant schools, so that one
    // comparison catches a change in any of the four tables. Before any deletion it is 3/3/3/1,
    // the first 3 including the base item.
    const auto rows = [this] {
        return QString::number(count(QStringLiteral("C_UNIFORM"))) + QLatin1Char('/')
            + QString::number(count(QStringLiteral("C_SCHOOLUNIFORM"))) + QLatin1Char('/')
            + QString::number(count(QStringLiteral("C_TRANSUNIFORM"))) + QLatin1Char('/')
            + QString::number(count(QStringLiteral("C_TRANSSCHOOL")));
    };

    EXPECT_EQ(what(logic.remove(ctx, QStringLiteral("NB0101"))), QStringLiteral("refused 8080"));
    EXPECT_EQ(rows(), QStringLiteral("3/3/3/1"));
    // A sale line of another company does not count.
    exec(QStringLiteral("UPDATE S_ORDERDETAIL SET COMPANY = '02'"));
    // The code is trimmed first. Going from 3/3/3/1 to 2/1/2/1, one item row, its school rows for
    // both student genders and its one C_TRANSUNIFORM row go; C_TRANSSCHOOL is left alone.
    EXPECT_EQ(what(logic.remove(ctx, QStringLiteral(" NB0101 "))), QStringLiteral("done"));
    EXPECT_EQ(rows(), QStringLiteral("2/1/2/1"));
    EXPECT_EQ(column(QStringLiteral("SELECT UNIFORMCD FROM C_TRANSUNIFORM ORDER BY 1")),
              (QStringList{QStringLiteral("NB01"), QStringLiteral("NB0102")}));

    // Only a sub-item of the dialog's base item is deleted, never the base item itself.
    EXPECT_TRUE(what(logic.remove(ctx, QStringLiteral("NB01"))).startsWith(QStringLiteral("refused: 공통복종 NB01은(는)")));
    // The digits match the existing NB0102, but the gender G does not match ctx, so the code
    // belongs to another base item.
    EXPECT_TRUE(what(logic.remove(ctx, QStringLiteral("NG0102"))).startsWith(QStringLiteral("refused: 공통복종 NG0102")));
    EXPECT_EQ(rows(), QStringLiteral("2/1/2/1"));
    EXPECT_TRUE(sink.shown.isEmpty());

    // The sale lines cannot be read: nothing is deleted. (Renamed rather than dropped: views of the
    // stock screens read the table.)
    exec(QStringLiteral("ALTER TABLE S_ORDERDETAIL RENAME TO S_ORDERDETAIL_GONE"));
    // The sale lines are read before anything is deleted, and a failed read counts as a failure,
    // not as "no sale found".
    EXPECT_EQ(what(logic.remove(ctx, QStringLiteral("NB0102"))), QStringLiteral("failed"));
    EXPECT_EQ(rows(), QStringLiteral("2/1/2/1"));
    EXPECT_EQ(sink.shown.size(), 1);
}

TEST_F(SubItemsTest, WithoutABaseItemNothingIsWritten)
{
    addSub(QStringLiteral("01"));
    addRow(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("01"));
    struct Case {
        SubItemContext ctx;
        const char* expected;
    };
    // The first three lack part of the item's key, a sequence of blanks counting as missing. The
    // fourth has a full key but no stored item SB01, and so gets a different refusal.
    const Case cases[] = {
        {SubItemContext{}, "refused: 기본복종이 정해지지 않았습니다."},
        {contextOf(QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("  ")), "refused: 기본복종이 정해지지 않았습니다."},
        {contextOf(QStringLiteral("N"), QString(), QStringLiteral("01")), "refused: 기본복종이 정해지지 않았습니다."},
        {contextOf(QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("01")), "refused: 기본복종 SB01이(가) 없습니다."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const QString expected = QString::fromUtf8(c.expected);
        // The base item is judged before the sub-item: for 01 in season S the sub-item is missing
        // too, yet the refusal speaks of the base item. check and save agree on this.
        for (const QString& seq : {QString(), QStringLiteral("01")}) {
            SubItemInput in = entry(QStringLiteral("이름"), seq);
            in.studentGender = QStringLiteral("1");
            in.schools = {QStringLiteral("002")};
            EXPECT_TRUE(what(logic.check(c.ctx, in)).startsWith(expected));
            EXPECT_TRUE(what(logic.save(c.ctx, in)).startsWith(expected));
        }
        // Built from the case's own context, so that the removal is refused for the base item and
        // not for a code that belongs elsewhere.
        const QString code = itemCode(c.ctx.season, c.ctx.gender, c.ctx.itemSeq, QStringLiteral("01"));
        EXPECT_TRUE(what(logic.remove(c.ctx, code)).startsWith(expected)) << qPrintable(what(logic.remove(c.ctx, code)));
    }
    // The base item deleted meanwhile takes its sub-items' save with it.
    exec(QStringLiteral("DELETE FROM C_UNIFORM WHERE UNIFORMCOMSEQ = ''"));
    EXPECT_TRUE(what(logic.save(ctx, entry(QStringLiteral("이름")))).startsWith(QStringLiteral("refused: 기본복종 NB01이(가) 없습니다.")));
    EXPECT_TRUE(what(logic.remove(ctx, QStringLiteral("NB0101"))).startsWith(QStringLiteral("refused: 기본복종 NB01이(가)")));
    // The row left is the sub-item NB0101, now without its base item. Neither the save nor the
    // removal touched it or its school row.
    EXPECT_EQ(count(QStringLiteral("C_UNIFORM")), 1);
    EXPECT_EQ(schoolRows().size(), 1);
    EXPECT_TRUE(logic.list(SubItemContext{}).value_or(QList<SubItemRow>{{}}).isEmpty());
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 0);
}

TEST_F(SubItemsTest, TextsAreStoredAsTypedOrRefusedWhole)
{
    struct Case {
        const char* name;
        const char* button;
        const char* details;
        const char* expected;  // the stored name, or the refusal's beginning
    };
    // A name of 20 characters is stored and one of 21 refused; for the details it is 50 and 51.
    // The button text, line break included, is stored at 9 + 2 + 9 = 20 and refused at 10 + 2 + 10
    // = 22. A blank text gives message 22 whichever of the three it is. The first case carries
    // quotes and LIKE's wildcards % and _, which must arrive unchanged.
    const Case cases[] = {
        {"O'Neil %_ 자켓", "it's\r\n100%", "a_b'c", "O'Neil %_ 자켓"},
        {"가나다라마바사아자차가나다라마바사아자차", "가나다라마바사아자\r\n가나다라마바사아자", "가나다라마바사아자차가나다라마바사아자차가나다라마바사아자차가나다라마바사아자차가나다라마바사아자차", "가나다라마바사아자차가나다라마바사아자차"},
        {"가나다라마바사아자차가나다라마바사아자차카", "B", "S", "refused: 공통품명"},
        {"N", "가나다라마바사아자차\r\n가나다라마바사아자차", "S", "refused: 버튼표기"},
        {"N", "B", "가나다라마바사아자차가나다라마바사아자차가나다라마바사아자차가나다라마바사아자차가나다라마바사아자차카", "refused: 제품사양"},
        {"  ", "B", "S", "refused 22"},
        {"N", " ", "S", "refused 22"},
        {"N", "B", "", "refused 22"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes what the case before stored, so the next sub-item is 01 again and a count of 1
        // means that nothing was written.
        exec(QStringLiteral("DELETE FROM C_UNIFORM WHERE UNIFORMCOMSEQ <> ''"));
        SubItemInput in;
        in.name = QString::fromUtf8(c.name);
        in.buttonText = QString::fromUtf8(c.button);
        in.details = QString::fromUtf8(c.details);
        const QString expected = QString::fromUtf8(c.expected);
        const QString result = what(logic.save(ctx, in));
        // Covers both forms of refusal: "refused:" followed by a text and "refused 22" with a
        // message number.
        if (expected.startsWith(QStringLiteral("refused"))) {
            EXPECT_TRUE(result.startsWith(expected)) << qPrintable(result);
            EXPECT_EQ(count(QStringLiteral("C_UNIFORM")), 1);
            continue;
        }
        ASSERT_EQ(result, QStringLiteral("done"));
        EXPECT_EQ(column(QStringLiteral("SELECT UNIFORMNAME || '|' || UNIFORMBTNVIEW || '|' || UNIFORMSPEC FROM C_UNIFORM "
                                        "WHERE UNIFORMCOMSEQ = '01'")),
                  QStringList{expected + QLatin1Char('|') + in.buttonText + QLatin1Char('|') + in.details});
        // Saving the stored texts again stores the same texts.
        in.comSeq = QStringLiteral("01");
        ASSERT_EQ(what(logic.save(ctx, in)), QStringLiteral("done"));
        EXPECT_EQ(column(QStringLiteral("SELECT UNIFORMNAME FROM C_UNIFORM WHERE UNIFORMCOMSEQ = '01'")), QStringList{expected});
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(SubItemsTest, TwoUsersAddingASubItemAtOnceGetDifferentSequences)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's write lock rules the race out";
    addSub(QStringLiteral("01"));
    QStringList tried;
    OtherConnection other(QStringLiteral("other_writer"));
    ASSERT_TRUE(other.isOpen()) << qPrintable(other.lastError());
    // The hook is called with each number that save is about to try. At 02 the second connection
    // inserts that number first, so save's own insert collides and the numbering goes on to 03.
    db::setNumberingRaceHook([&](const QString& number) {
        tried << number;
        // Only the first number is taken away. Taking each new one as well would make each retry
        // collide again.
        if (tried.size() > 1)
            return;
        ASSERT_TRUE(other.exec(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNIFORMNAME) "
                                              "VALUES ('01', 'N', 'B', '01', ?, 'OTHER')"),
                               {number}))
            << qPrintable(other.lastError());
    });
    QString seq;
    SubItemInput in = entry(QStringLiteral("MINE"));
    in.studentGender = QStringLiteral("1");
    in.schools = {QStringLiteral("001")};
    const Outcome saved = logic.save(ctx, in, &seq);
    // Cleared before the ASSERT below, which may leave the test early: the hook lives outside this
    // test but refers to tried and other, which end with it.
    db::setNumberingRaceHook({});
    ASSERT_EQ(what(saved), QStringLiteral("done"));
    EXPECT_EQ(seq, QStringLiteral("03"));
    EXPECT_EQ(tried, (QStringList{QStringLiteral("02"), QStringLiteral("03")}));
    EXPECT_EQ(column(QStringLiteral("SELECT UNIFORMCOMSEQ || UNIFORMNAME FROM C_UNIFORM WHERE UNIFORMCOMSEQ <> '' ORDER BY 1")),
              (QStringList{QStringLiteral("01SUB"), QStringLiteral("02OTHER"), QStringLiteral("03MINE")}));
    // The school row carries the number that was stored in the end; the lost attempt at 02 leaves
    // none behind.
    EXPECT_EQ(column(QStringLiteral("SELECT UNIFORMCOMSEQ FROM C_SCHOOLUNIFORM")), QStringList{QStringLiteral("03")});
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 0);
}

// ---- the dialog ---------------------------------------------------------------------------------

TEST_F(SubItemsTest, TheDialogStoresASubItemWithTheSchoolsMovedToItForBoys)
{
    addSchool(QStringLiteral("001"), QStringLiteral("가중"), QStringLiteral("1"), QStringLiteral("3"));
    addSchool(QStringLiteral("002"), QStringLiteral("나고"), QStringLiteral("2"), QStringLiteral("1"));
    addSchool(QStringLiteral("003"), QStringLiteral("다여고"), QStringLiteral("2"), QStringLiteral("2"));
    addSchool(QStringLiteral("004"), QStringLiteral("라중"), QStringLiteral("1"), QStringLiteral("1"));

    TORVA115_SUB dlg;
    dlg.setContext(ctx);
    dlg.sSelectQuery();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("공통복종 관리"));
    EXPECT_EQ(dlg.txtcodenm->text(), ctx.caption);
    // A boys' item: the boys' button is locked on and every boys' or mixed school is offered.
    EXPECT_EQ(dlg.selectedStudentGender(), QStringLiteral("1"));
    EXPECT_FALSE(dlg.fraGT23->isEnabled());
    EXPECT_EQ(dlg.SP1->MaxRows(), 15);
    EXPECT_TRUE(gfSpreadGetText(*dlg.SP2, 1, 2).isEmpty());
    // MaxRows counts blank rows too: 35 here with three schools listed. The end of a list is
    // therefore found by an empty text.
    EXPECT_EQ(dlg.SP3->MaxRows(), 35);
    // The helpers take row, then column. Schools are ordered by level before code: the level 1
    // schools 001 and 004 come first, then 002. The girls' school 003 is not offered.
    EXPECT_EQ(gfSpreadGetText(*dlg.SP3, 1, 5), QStringLiteral("가중"));
    EXPECT_EQ(gfSpreadGetText(*dlg.SP3, 1, 4), QStringLiteral("남"));
    EXPECT_EQ(gfSpreadGetText(*dlg.SP3, 2, 5), QStringLiteral("라중"));
    EXPECT_EQ(gfSpreadGetText(*dlg.SP3, 3, 5), QStringLiteral("나고"));
    EXPECT_TRUE(gfSpreadGetText(*dlg.SP3, 4, 5).isEmpty());

    // A move with a blank required text moves and writes nothing.
    gsSpreadSetValue(*dlg.SP3, 1, 1, QStringLiteral("1"), spread::kBlack, QString());
    QTest::mouseClick(dlg.cmdRight, Qt::LeftButton);
    EXPECT_EQ(sink.numbers(), QList<int>{22});
    EXPECT_EQ(gfSpreadGetText(*dlg.SP3, 1, 5), QStringLiteral("가중"));
    EXPECT_EQ(count(QStringLiteral("C_UNIFORM")), 1);
    sink.clear();

    // A new sub-item: the name becomes the button text when that is empty; Enter starts one more line only.
    QTest::keyClicks(dlg.txtComName, QStringLiteral("jacket"));
    // Sent by hand, because focus does not move by itself in a dialog that is not shown. Leaving
    // the name is what copies it to the empty button text.
    QFocusEvent leave(QEvent::FocusOut);
    QApplication::sendEvent(dlg.txtComName, &leave);
    EXPECT_EQ(dlg.txtComButName->toPlainText(), QStringLiteral("jacket"));
    dlg.txtComButName->moveCursor(QTextCursor::End);
    QTest::keyClick(dlg.txtComButName, Qt::Key_Return);
    dlg.txtComButName->insertPlainText(QStringLiteral("공통"));
    QTest::keyClick(dlg.txtComButName, Qt::Key_Return);
    // The second Enter is swallowed because there are already two lines. The editor parts them
    // with a line feed alone, while the table gets carriage return and line feed, as read back
    // below.
    EXPECT_EQ(dlg.txtComButName->toPlainText(), QStringLiteral("jacket\n공통"));
    dlg.txtComSpec->setText(QStringLiteral("it's 50%"));
    // Row 1 is still ticked from the refused move, so two schools move now: 001 from row 1 and 002
    // from row 3.
    gsSpreadSetValue(*dlg.SP3, 3, 1, QStringLiteral("1"), spread::kBlack, QString());
    QTest::mouseClick(dlg.cmdRight, Qt::LeftButton);
    EXPECT_TRUE(sink.shown.isEmpty()) << qPrintable(sink.shown.value(0).text);
    EXPECT_EQ(column(QStringLiteral("SELECT UNIFORMCOMSEQ || UNIFORMNAME || '|' || UNIFORMBTNVIEW || '|' || UNIFORMSPEC "
                                    "FROM C_UNIFORM WHERE UNIFORMCOMSEQ <> ''")),
              QStringList{QStringLiteral("01jacket|jacket\r\n공통|it's 50%")});
    EXPECT_EQ(column(QStringLiteral("SELECT SCHOOLCD || SEASON || SUDIVIDE || DIVIDE || UNIFORMSEQ || UNIFORMCOMSEQ || USEYN "
                                    "FROM C_SCHOOLUNIFORM ORDER BY SCHOOLCD")),
              (QStringList{QStringLiteral("001N1B0101Y"), QStringLiteral("002N1B0101Y")}));
    // Saved with a gender: the editor is empty again and the list shows the sub-item.
    EXPECT_TRUE(dlg.txtComName->text().isEmpty());
    // With nothing picked, the next save would create another sub-item instead of changing NB0101.
    EXPECT_TRUE(dlg.pickedSeq().isEmpty());
    EXPECT_EQ(gfSpreadGetText(*dlg.SP1, 1, 1), QStringLiteral("NB0101"));
    EXPECT_EQ(gfSpreadGetText(*dlg.SP1, 1, 4), QStringLiteral("jacket|공통"));
    EXPECT_EQ(dlg.txtcodenm->text(), ctx.caption);

    // Picked again: shown in capitals with its schools; held, it turns dark red in the list.
    Q_EMIT dlg.SP1->clicked(2, 1);
    EXPECT_EQ(dlg.txtComCode->text(), QStringLiteral("NB0101"));
    // The capitals are the editor's real content, not just display: the next save writes them, and
    // jacket becomes JACKET in the table.
    EXPECT_EQ(dlg.txtComName->text(), QStringLiteral("JACKET"));
    EXPECT_EQ(dlg.cmdButton->text(), QStringLiteral("JACKET\n공통"));
    EXPECT_EQ(gfSpreadGetText(*dlg.SP2, 1, 5), QStringLiteral("가중"));
    EXPECT_EQ(gfSpreadGetText(*dlg.SP2, 2, 5), QStringLiteral("나고"));
    EXPECT_EQ(gfSpreadGetText(*dlg.SP3, 1, 5), QStringLiteral("라중"));
    dlg.optOFF->setChecked(true);
    // Row 0 is the heading. A double click there ticks the listed schools, and a second one clears
    // the ticks.
    Q_EMIT dlg.SP2->doubleClicked(1, 0);
    EXPECT_EQ(gfSpreadGetValue(*dlg.SP2, 2, 1), QStringLiteral("1"));
    Q_EMIT dlg.SP2->doubleClicked(1, 0);
    EXPECT_EQ(gfSpreadGetValue(*dlg.SP2, 1, 1), QStringLiteral("0"));
    // Only 002 is ticked to be taken out. cmdLeft saves the whole sub-item along with the move, so
    // the hold set above puts N on the item and on its remaining school 001.
    gsSpreadSetValue(*dlg.SP2, 2, 1, QStringLiteral("1"), spread::kBlack, QString());
    QTest::mouseClick(dlg.cmdLeft, Qt::LeftButton);
    EXPECT_EQ(column(QStringLiteral("SELECT UNIFORMNAME || USEYN FROM C_UNIFORM WHERE UNIFORMCOMSEQ = '01'")),
              QStringList{QStringLiteral("JACKETN")});
    EXPECT_EQ(column(QStringLiteral("SELECT SCHOOLCD || USEYN FROM C_SCHOOLUNIFORM")), QStringList{QStringLiteral("001N")});
    EXPECT_EQ(gfSpreadGetText(*dlg.SP1, 1, 6), QStringLiteral("보류"));
    EXPECT_EQ(dlg.SP1->foreColor(1, 2), 192);

    // A sale line keeps it; without one it goes.
    Q_EMIT dlg.SP1->clicked(1, 1);
    exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, UNIFORMCD) "
                        "VALUES ('01', '01', '20240301', '001', 1, 'NB0101')"));
    QTest::mouseClick(dlg.cmdDel, Qt::LeftButton);
    EXPECT_EQ(sink.numbers(), QList<int>{8080});
    exec(QStringLiteral("DELETE FROM S_ORDERDETAIL"));
    // The refused deletion leaves the sub-item picked, so no new click in the list is needed.
    QTest::mouseClick(dlg.cmdDel, Qt::LeftButton);
    EXPECT_EQ(count(QStringLiteral("C_UNIFORM")), 1);
    EXPECT_EQ(count(QStringLiteral("C_SCHOOLUNIFORM")), 0);
    EXPECT_TRUE(gfSpreadGetText(*dlg.SP1, 1, 1).isEmpty());
    EXPECT_TRUE(dlg.txtComCode->text().isEmpty());
}

TEST_F(SubItemsTest, EnterInAGridPressesNoGenderButton)
{
    addItem(QStringLiteral("N"), QStringLiteral("U"), QStringLiteral("02"), QStringLiteral("공용"), 2);
    addSchool(QStringLiteral("001"), QStringLiteral("가중"), QStringLiteral("1"), QStringLiteral("3"));
    TORVA115_SUB dlg;
    dlg.setContext(contextOf(QStringLiteral("N"), QStringLiteral("U"), QStringLiteral("02")));
    dlg.sSelectQuery();
    // Qt settles a dialog's default button when the dialog is shown, so the key press below needs
    // a visible dialog to prove anything.
    dlg.show();
    dlg.optGT23->press(2);
    gsSpreadSetValue(*dlg.SP3, 1, 1, QStringLiteral("1"), spread::kBlack, QString());
    // A gender button must not be the dialog's default: Enter would press it and reload the grids.
    dlg.SP3->setFocus();
    QTest::keyClick(dlg.SP3, Qt::Key_Return);
    EXPECT_EQ(dlg.selectedStudentGender(), QStringLiteral("2"));
    // A reload would have cleared the tick, so finding it shows that the grid was not filled
    // again.
    EXPECT_EQ(gfSpreadGetValue(*dlg.SP3, 1, 1), QStringLiteral("1"));
}

TEST_F(SubItemsTest, TheGenderButtonsFollowTheItemAndAnEmptyContextRefusesTheSave)
{
    addSchool(QStringLiteral("001"), QStringLiteral("가중"), QStringLiteral("1"), QStringLiteral("3"));
    addItem(QStringLiteral("N"), QStringLiteral("G"), QStringLiteral("02"), QStringLiteral("치마"), 2, QStringLiteral("1"));
    {
        TORVA115_SUB dlg;
        dlg.setContext(contextOf(QStringLiteral("N"), QStringLiteral("G"), QStringLiteral("02"), QStringLiteral("1")));
        dlg.sSelectQuery();
        // With mix 1 a girls' item starts on the boys' button but leaves the choice open, unlike
        // the boys' item with mix 0, which is locked.
        EXPECT_EQ(dlg.selectedStudentGender(), QStringLiteral("1"));
        EXPECT_TRUE(dlg.fraGT23->isEnabled());
        EXPECT_TRUE(gfSpreadGetText(*dlg.SP2, 1, 2).isEmpty());
        // 001 is in use and mixed, yet not listed: for this item the preselected gender does not
        // fill the grids, only the press below does.
        EXPECT_TRUE(gfSpreadGetText(*dlg.SP3, 1, 2).isEmpty());
        // Girls chosen: the girls' and mixed schools are offered.
        dlg.optGT23->press(2);
        // For a mixed school this text follows the chosen gender; the same school reads 남 when
        // boys are selected.
        EXPECT_EQ(gfSpreadGetText(*dlg.SP3, 1, 4), QStringLiteral("여"));
    }
    {
        // An item for both genders: no button is pressed, so a save stores the sub-item alone and
        // the editor stays on it; saving again changes that one.
        addItem(QStringLiteral("N"), QStringLiteral("U"), QStringLiteral("03"), QStringLiteral("넥타이"), 3);
        TORVA115_SUB dlg;
        dlg.setContext(contextOf(QStringLiteral("N"), QStringLiteral("U"), QStringLiteral("03")));
        dlg.sSelectQuery();
        EXPECT_TRUE(dlg.selectedStudentGender().isEmpty());
        EXPECT_TRUE(dlg.fraGT23->isEnabled());
        dlg.txtComName->setText(QStringLiteral("tie"));
        dlg.txtComButName->setPlainText(QStringLiteral("TIE"));
        dlg.txtComSpec->setText(QStringLiteral("S"));
        QTest::mouseClick(dlg.cmdSave, Qt::LeftButton);
        EXPECT_EQ(dlg.txtComCode->text(), QStringLiteral("NU0301"));
        // Still as typed, since the capitals come from picking a row in the list, not from saving.
        EXPECT_EQ(dlg.txtComName->text(), QStringLiteral("tie"));
        dlg.txtComName->setText(QStringLiteral("tie 2"));
        QTest::mouseClick(dlg.cmdSave, Qt::LeftButton);
        // The first entry is the base item, whose empty sequence adds nothing before the name. A
        // single sub-item after it shows that the second save was a change.
        EXPECT_EQ(column(QStringLiteral("SELECT UNIFORMCOMSEQ || UNIFORMNAME FROM C_UNIFORM WHERE DIVIDE = 'U' ORDER BY UNIFORMCOMSEQ")),
                  (QStringList{QStringLiteral("넥타이"), QStringLiteral("01tie 2")}));
        EXPECT_EQ(gfSpreadGetText(*dlg.SP1, 1, 2), QStringLiteral("tie 2"));
        EXPECT_TRUE(sink.shown.isEmpty());
        // Leaves NB01 and NG02, the two rows that the last block counts.
        exec(QStringLiteral("DELETE FROM C_UNIFORM WHERE DIVIDE = 'U'"));
    }
    {
        // Opened from an empty line of the item list.
        TORVA115_SUB dlg;
        dlg.setContext(SubItemContext{});
        dlg.sSelectQuery();
        EXPECT_TRUE(dlg.fraGT23->isEnabled());
        dlg.txtComName->setText(QStringLiteral("N"));
        dlg.txtComButName->setPlainText(QStringLiteral("B"));
        dlg.txtComSpec->setText(QStringLiteral("S"));
        // Schools are offered for the chosen gender even without a base item, so a row can be
        // ticked and the move gets as far as the refused save.
        dlg.optGT23->press(1);
        gsSpreadSetValue(*dlg.SP3, 1, 1, QStringLiteral("1"), spread::kBlack, QString());
        QTest::mouseClick(dlg.cmdRight, Qt::LeftButton);
        QTest::mouseClick(dlg.cmdSave, Qt::LeftButton);
        // One message comes from the move and one from the save. ASSERT, because the next check
        // reads the first entry.
        ASSERT_EQ(sink.shown.size(), 2);
        EXPECT_TRUE(sink.shown[0].text.startsWith(QStringLiteral("기본복종이 정해지지 않았습니다.")));
        EXPECT_EQ(gfSpreadGetText(*dlg.SP3, 1, 5), QStringLiteral("가중"));
        EXPECT_EQ(count(QStringLiteral("C_UNIFORM")), 2);
        EXPECT_EQ(count(QStringLiteral("C_SCHOOLUNIFORM")), 0);
    }
}

// Not a check: leaves a picture of the dialog over the demonstration company in the build folder.
TEST_F(SubItemsTest, SavesAPictureOfTheDialog)
{
    QString error;
    ASSERT_TRUE(schema::installDemo(db::mainDb(), QStringLiteral("01"), &error)) << qPrintable(error);
    exec(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNIFORMNAME, "
                        "UNIFORMBTNVIEW, UNIFORMSPEC, USEYN) VALUES ('01', 'N', 'B', '01', '01', '자켓(명찰형)', "
                        "'자켓' || CHR(13) || CHR(10) || '명찰', '명찰 박음질', 'Y')"));
    exec(QStringLiteral("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, "
                        "USEYN) VALUES ('01', '002', 'N', '1', 'B', '01', '01', 'Y')"));
    TORVA115_SUB dlg;
    dlg.resize(1024, 768);
    SubItemContext demo = contextOf(QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("01"));
    demo.caption = QStringLiteral("동복/남   동복자켓(남)   NB01");
    dlg.setContext(demo);
    dlg.sSelectQuery();
    // Picking the sub-item fills the editor and the school lists, so the picture shows a form in
    // use.
    Q_EMIT dlg.SP1->clicked(1, 1);
    dlg.show();
    // It fits a small screen whole.
    EXPECT_EQ(dlg.size(), QSize(1024, 768));
    const QPixmap shot = dlg.grab();
    // The build has to define the macro as a string literal, since it is joined to the file name
    // at compile time.
    EXPECT_TRUE(shot.save(QStringLiteral(QUELMO_BUILD_DIR "/dialog115_sub.png")));
    dlg.close();
    EXPECT_TRUE(sink.shown.isEmpty()) << qPrintable(sink.shown.value(0).text);
}
