/*
 * Checks how school contracts and the student rosters attached to them are saved, listed, changed
 * and deleted, first against G2bContracts and G2bRosters directly and then through the screen and
 * its two dialogs. Both fixtures rest on SchoolTest, whose helpers run SQL on the test database
 * and whose sink records the messages shown to the user. A contract is identified by year, season,
 * brand and school, and a roster hangs on that same key, its students numbered by G2BSEQ. Tests
 * therefore compare what a call returns with the rows it leaves behind, and often also require
 * that the sink stayed empty.
 */
#include "g2bcontracts.h"
#include "g2brosters.h"
#include "outcometext.h"
#include "schoolfixture.h"
#include "screenregistry.h"
#include "spreadgrid.h"
#include "torva205.h"
#include "torva205_sub.h"
#include "torva205_sub2.h"

#include "database.h"
#include "login.h"
#include "otherconnection.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTimer>

namespace {

// Returns an input that passes every check in save, so a test can spoil one field and know that
// this field caused the refusal. Buttons and item lists stay at their defaults, which a save
// accepts.
ContractInput contract(const QString& season = QStringLiteral("N"), const QString& start = QStringLiteral("2025-03-01"),
                       const QString& end = QStringLiteral("2025-03-31"))
{
    ContractInput in;
    in.year = QStringLiteral("2025");
    in.season = season;
    in.brand = QStringLiteral("01");
    in.school = QStringLiteral("001");
    in.gt30 = QStringLiteral("1");
    in.gt31 = QStringLiteral("B");
    in.gt32 = QStringLiteral("*");
    in.gt33 = QStringLiteral("1");
    in.gt34 = QStringLiteral("1");
    in.start = start;
    in.end = end;
    return in;
}

// Names the same contract as contract() with its default season. The roster tests use it without
// saving a contract first, so the roster calls must not depend on a C_G2B row being there.
const ContractKey kKey{QStringLiteral("2025"), QStringLiteral("N"), QStringLiteral("01"), QStringLiteral("001")};

// The defaults show up in the expected texts below as gender 1, state 2 and amount 50000. The last
// member, the remark, stays empty because a row with a remark is refused.
RosterInputRow student(const QString& ban, const QString& bun, const QString& name, const QString& gender = QStringLiteral("1"),
                       const QString& state = QStringLiteral("2"), const QString& amount = QStringLiteral("50000"))
{
    return {ban, bun, name, gender, state, amount, {}};
}

}  // namespace

// Adds the school 001 and the brand 01 that contract() refers to. Their names matter too: the list
// test expects the school's name, and the screen test picks both entries by name.
class G2bContractTest : public SchoolTest {
protected:
    void SetUp() override
    {
        SchoolTest::SetUp();
        addSchool(QStringLiteral("001"), QStringLiteral("가람중"));
        exec(QStringLiteral("INSERT INTO C_BRAND (COMPANY, BRANDCD, BRANDNAME, USEYN) VALUES ('01', '01', '브랜드', 'Y')"));
    }

    // Reads from the one contract with the key of contract() and the given season. The column text
    // is pasted into the statement, so an SQL expression joining several columns works as well,
    // while the season is bound as a parameter.
    QString g2b(const QString& column, const QString& season = QStringLiteral("N"))
    {
        return scalar(QStringLiteral("SELECT ") + column
                          + QStringLiteral(" FROM C_G2B WHERE COMPANY = '01' AND YYYY = '2025' AND SEASON = ? "
                                           "AND BRANDCD = '01' AND SCHOOLCD = '001'"),
                      {season})
            .toString();
    }

    G2bContracts logic;
};

// The expected texts pin the order of the checks as well as their results. A year of "202"
// together with an unset gt30 must give 8076, so the length of the year is tested before the blank
// boxes; a year of four spaces passes the length test and falls to 22.
TEST_F(G2bContractTest, ASaveIsCheckedInOrderBeforeAnythingIsWritten)
{
    struct Case {
        const char* name;
        std::function<void(ContractInput&)> change;
        QString expected;
    };
    const QList<Case> cases{
        {"equal dates", [](ContractInput& in) { in.end = in.start; }, QStringLiteral("refused 8075")},
        {"end first", [](ContractInput& in) { in.end = QStringLiteral("2025-02-01"); }, QStringLiteral("refused 8075")},
        {"three-character year before blank boxes",
         [](ContractInput& in) { in.year = QStringLiteral("202"); in.gt30 = QStringLiteral("*"); },
         QStringLiteral("refused 8076")},
        {"blank year", [](ContractInput& in) { in.year = QStringLiteral("    "); }, QStringLiteral("refused 22")},
        {"no season", [](ContractInput& in) { in.season = QStringLiteral("*"); }, QStringLiteral("refused 22")},
        {"no school", [](ContractInput& in) { in.school.clear(); }, QStringLiteral("refused 22")},
        {"no transfer", [](ContractInput& in) { in.gt30 = QStringLiteral("*"); }, QStringLiteral("refused 22")},
        {"no price kind", [](ContractInput& in) { in.gt31 = QStringLiteral("*"); }, QStringLiteral("refused 22")},
        {"no roster check", [](ContractInput& in) { in.gt33 = QStringLiteral("*"); }, QStringLiteral("refused 22")},
        {"no target", [](ContractInput& in) { in.gt34 = QStringLiteral("*"); }, QStringLiteral("refused 22")},
        {"letters", [](ContractInput& in) { in.buttons[1].amount = QStringLiteral("12a"); },
         QStringLiteral("refused: 2번 버튼의 이체금액은 0부터 999,999,999까지의 정수로 입력하십시오. (입력: 12a)")},
        {"too many digits", [](ContractInput& in) { in.buttons[0].amount = QStringLiteral("1,000,000,000"); },
         QStringLiteral("refused: 1번 버튼의 이체금액은 0부터 999,999,999까지의 정수로 입력하십시오. (입력: 1,000,000,000)")},
        {"negative", [](ContractInput& in) { in.buttons[2].amount = QStringLiteral("-1"); },
         QStringLiteral("refused: 3번 버튼의 이체금액은 0부터 999,999,999까지의 정수로 입력하십시오. (입력: -1)")},
    };
    // Each case starts from a fresh valid input, so changes do not add up. The outcome text is
    // either "refused" with a message number or "refused:" with the full wording, which names the
    // button counted from 1: buttons[1] is reported as button 2.
    for (const Case& c : cases) {
        ContractInput in = contract();
        c.change(in);
        EXPECT_EQ(what(logic.save(in)), c.expected) << c.name;
    }
    ContractInput longCaption = contract();
    longCaption.buttons[0].caption = QString(101, QChar(0xAC00));  // 202 bytes
    EXPECT_TRUE(logic.save(longCaption).isRefused());
    // One check after all the refusals is enough, since any row written on the way would still be
    // there. The empty sink shows that save reports a refusal only through its outcome and leaves
    // showing it to the caller.
    EXPECT_EQ(count(QStringLiteral("C_G2B")), 0);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(G2bContractTest, ANewContractIsStoredWithItsButtonsAndTheSchoolsMarks)
{
    addStandardItems();
    addWorn(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("01"));
    addWorn(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("U"), QStringLiteral("01"));
    addWorn(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("02"));
    addWorn(QStringLiteral("001"), QStringLiteral("2"), QStringLiteral("N"), QStringLiteral("G"), QStringLiteral("01"));

    // The boys' winter list holds the winter jacket and the all-season shirt, not the summer item.
    const auto boys = logic.items(QStringLiteral("001"), QStringLiteral("N"), QStringLiteral("1"));
    ASSERT_TRUE(boys);
    ASSERT_EQ(boys->size(), 2);
    // An item code joins season, division and number, so the all-season item A, U, 01 becomes
    // AU01. The list is in code order, which puts it before NB01, and the girls' item NG01 is left
    // out.
    EXPECT_EQ(boys->at(0).code, QStringLiteral("AU01"));
    EXPECT_EQ(boys->at(1).code, QStringLiteral("NB01"));

    ContractInput in = contract();
    // Unlike gt30, gt31, gt33 and gt34, this choice may be left open: an empty value is accepted
    // and stored as "*".
    in.gt32.clear();
    // The quote in the caption must reach the table unchanged. The amount loses its separators, so
    // "1,250,000" is stored as 1250000, and an empty amount is stored as 0.
    in.buttons[0] = {QStringLiteral("교복 '전액'"), QStringLiteral("1,250,000")};
    in.buttons[1] = {QStringLiteral("하복 100%_"), QString()};
    // One item is sent with a mark and one without. In the query below "1AU" ends in an empty
    // text, as a NULL would show as "-", and "1SB1" shows that the summer item, which is in
    // neither list sent, keeps the mark it had.
    in.boys = {{QStringLiteral("*"), QStringLiteral("NB01"), {}}, {QString(), QStringLiteral("AU01"), {}}};
    in.girls = {{QStringLiteral("*"), QStringLiteral("NG01"), {}}};
    ASSERT_EQ(what(logic.save(in)), QStringLiteral("done"));
    EXPECT_EQ(g2b(QStringLiteral("GT32")), QStringLiteral("*"));
    EXPECT_EQ(g2b(QStringLiteral("BTNNAME1")), QStringLiteral("교복 '전액'"));
    EXPECT_EQ(g2b(QStringLiteral("PRICE1")).toLongLong(), 1250000);
    EXPECT_EQ(g2b(QStringLiteral("PRICE2")).toLongLong(), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT SUDIVIDE || SEASON || DIVIDE || COALESCE(BASESELECT, '-') FROM C_SCHOOLUNIFORM "
                                    "ORDER BY SUDIVIDE, SEASON, DIVIDE")),
              (QStringList{"1AU", "1NB*", "1SB1", "2NG*"}));

    // An empty year and "**" for season and brand switch the filters off.
    const auto rows = logic.list({}, QStringLiteral("**"), QStringLiteral("**"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->at(0).keyText(), QStringLiteral("2025N01001"));
    EXPECT_EQ(rows->at(0).schoolName, QStringLiteral("가람중"));
    EXPECT_EQ(rows->at(0).gt30Name, QStringLiteral("전액"));
    EXPECT_EQ(rows->at(0).gt31Name, QStringLiteral("정상단가"));
    EXPECT_EQ(rows->at(0).prices[0], 1250000);
    // A contract without students shows no roster text at all, not a count of zero.
    EXPECT_TRUE(rows->at(0).roster.isEmpty());
}

// Season is part of the key, so "A" and "N" live side by side even with the same period. The dates
// are not part of it: saving the same key with another period changes the row instead of adding
// one.
TEST_F(G2bContractTest, TheSaveWritesItsExactKeyAndASecondSaveUpdates)
{
    ASSERT_TRUE(logic.save(contract(QStringLiteral("A"))).ok());
    // A winter contract beside the both-season one is a contract of its own.
    ASSERT_TRUE(logic.save(contract(QStringLiteral("N"))).ok());
    EXPECT_EQ(count(QStringLiteral("C_G2B")), 2);
    // A period widened at both ends updates the stored one.
    ContractInput wider = contract(QStringLiteral("N"), QStringLiteral("2025-02-01"), QStringLiteral("2025-04-30"));
    wider.gt33 = QStringLiteral("2");
    ASSERT_TRUE(logic.save(wider).ok());
    EXPECT_EQ(count(QStringLiteral("C_G2B")), 2);
    // Joins three columns into one text: start 2025-02-01, end 2025-04-30 and GT33 2. The next
    // check makes sure that the update did not spill over to the "A" contract, whose end date is
    // still the old one.
    EXPECT_EQ(g2b(QStringLiteral("STARTDT")) + g2b(QStringLiteral("ENDDT")) + g2b(QStringLiteral("GT33")),
              QStringLiteral("2025-02-012025-04-302"));
    EXPECT_EQ(g2b(QStringLiteral("ENDDT"), QStringLiteral("A")), QStringLiteral("2025-03-31"));
    EXPECT_TRUE(sink.shown.isEmpty());

    // The season filter lists the both-season contract under winter and summer alike.
    EXPECT_EQ(logic.list(QStringLiteral("2025"), QStringLiteral("N"), QStringLiteral("01"))->size(), 2);
    EXPECT_EQ(logic.list(QStringLiteral("2025"), QStringLiteral("S"), QStringLiteral("**"))->size(), 1);
    EXPECT_EQ(logic.list(QStringLiteral("2024"), QStringLiteral("**"), QStringLiteral("**"))->size(), 0);
}

TEST_F(G2bContractTest, TheYearFilterOffersTheContractYearsWithThisAndNextYear)
{
    ASSERT_TRUE(logic.save(contract()).ok());
    // The year comes from the database clock, the one the tested list has to agree with, and not
    // from the machine running the test.
    const int year = gfRdoGetDbSysDate().left(4).toInt();
    const auto years = logic.years();
    ASSERT_TRUE(years);
    // The newest year comes first and no year appears twice. With a database year of 2026 the list
    // is 2027, 2026, 2025; with 2025 it is 2026, 2025, as the contract's year is already in it.
    QStringList expected{QString::number(year + 1), QString::number(year)};
    if (year != 2025)
        expected << QStringLiteral("2025");
    EXPECT_EQ(*years, expected);
}

// Two contracts that differ only in season get the same two students, so a delete that ignored the
// season would empty both rosters and be caught by the counts.
TEST_F(G2bContractTest, ADeleteTakesTheRosterAlongAndLeavesTheMarks)
{
    addStandardItems();
    addWorn(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("01"));
    ContractInput in = contract();
    in.boys = {{QStringLiteral("*"), QStringLiteral("NB01"), {}}};
    ASSERT_TRUE(logic.save(in).ok());
    ASSERT_TRUE(logic.save(contract(QStringLiteral("S"))).ok());
    G2bRosters rosters;
    QList<RosterInputRow> rows{student(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("가")),
                               student(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("나"), QStringLiteral("2"))};
    ASSERT_TRUE(rosters.replace(kKey, rows).ok());
    ContractKey summer = kKey;
    summer.season = QStringLiteral("S");
    ASSERT_TRUE(rosters.replace(summer, rows).ok());
    // The text gives the total, then boys and girls: two students with genders 1 and 2 read "2 ( 1
    // / 1 )".
    EXPECT_EQ(logic.list({}, QStringLiteral("N"), {})->at(0).roster, QStringLiteral("2 ( 1 / 1 )"));

    ASSERT_TRUE(logic.remove(kKey).ok());
    // Comparing with a filled optional keeps "does not exist" apart from an empty result, which
    // would fail here.
    EXPECT_EQ(logic.exists(kKey), std::optional<bool>(false));
    EXPECT_EQ(count(QStringLiteral("C_G2B")), 1);
    EXPECT_EQ(count(QStringLiteral("C_G2B_STUDENT")), 2);
    EXPECT_EQ(count(QStringLiteral("C_G2B_STUDENT"), QStringLiteral("SEASON = 'S'")), 2);
    // The mark set by the first save stays, because it sits on the school's item and not on the
    // contract.
    EXPECT_EQ(count(QStringLiteral("C_SCHOOLUNIFORM"), QStringLiteral("BASESELECT = '*'")), 1);
    EXPECT_EQ(logic.exists(summer), std::optional<bool>(true));
}

// Works on C_G2B_STUDENT alone. The two helpers read a roster back as text and imitate the values
// a sale leaves on an entry.
class G2bRosterTest : public SchoolTest {
protected:
    // Gives one text per entry: number, class, number in class, name, gender, state, amount, bill
    // and choice. COALESCE is needed because a single NULL would turn the whole joined text into
    // NULL. The default student without a sale ends in "/1/2/50000//".
    QStringList entries()
    {
        return column(QStringLiteral("SELECT G2BSEQ || ':' || COALESCE(SCHBAN, '') || '/' || COALESCE(SCHBUN, '') || '/' || "
                                     "COALESCE(STUDNAME, '') || '/' || COALESCE(STUDDIV, '') || '/' || COALESCE(G2BSTATE, '') "
                                     "|| '/' || G2BAMT || '/' || COALESCE(BILLNO, '') || '/' || COALESCE(G2BCHOICE, '') "
                                     "FROM C_G2B_STUDENT ORDER BY SEASON, G2BSEQ"));
    }

    // Finds the entry by its number alone, so it would touch that number in every roster. The
    // tests calling it hold a single roster.
    void stamp(int seq, const QString& bill, qint64 amount)
    {
        exec(QStringLiteral("UPDATE C_G2B_STUDENT SET G2BSTATE = '1', G2BAMT = ?, BILLNO = ?, G2BCHOICE = 'B1' "
                            "WHERE G2BSEQ = ?"),
             {amount, bill, seq});
    }

    G2bRosters logic;
};

TEST_F(G2bRosterTest, SaveReplacesTheRosterRowByRowBlankRowsIncluded)
{
    QList<RosterInputRow> old{student(QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("옛학생"))};
    ASSERT_TRUE(logic.replace(kKey, old).ok());

    // Five rows, of which only the first and third are filled. The blank one between them is
    // stored under number 2 so that the third keeps its place, while the two blank ones at the end
    // are dropped. The class is trimmed, "01" keeps its zero, "1,500" becomes 1500 and "abc"
    // becomes 0. The call also writes the cleaned values back into this list.
    QList<RosterInputRow> rows(5);
    rows[0] = student(QStringLiteral(" 1 "), QStringLiteral("01"), QStringLiteral("O'Neil"), QStringLiteral("1"),
                      QStringLiteral("2"), QStringLiteral("1,500"));
    rows[2] = student(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("100%_학생"), QStringLiteral("3"),
                      QStringLiteral("아무"), QStringLiteral("abc"));
    ASSERT_EQ(what(logic.replace(kKey, rows)), QStringLiteral("done"));
    EXPECT_EQ(entries(), (QStringList{"1:1/01/O'Neil/1/2/1500//", "2://///0//", "3:1/3/100%_학생/3/아무/0//"}));
    EXPECT_EQ(rows[2].amount, QStringLiteral("0"));  // the grid shows what was saved
    EXPECT_EQ(count(QStringLiteral("C_G2B_STUDENT"), QStringLiteral("REGDT IS NULL OR UPDDT IS NULL OR UPDUSER <> 'admin'")), 0);

    // A list of nothing but blank rows is not refused: it empties the roster.
    QList<RosterInputRow> none(3);
    ASSERT_TRUE(logic.replace(kKey, none).ok());
    EXPECT_EQ(count(QStringLiteral("C_G2B_STUDENT")), 0);
}

// A replace must not lose bills already written. Students are matched by class, number and name,
// ignoring outer blanks and letter case, and get back state, amount, bill and choice from the old
// entry.
TEST_F(G2bRosterTest, SaveKeepsTheSaleStampsOfTheStudentsPastedAgain)
{
    QList<RosterInputRow> rows{student(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Kim")),
                               student(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("Lee")),
                               student(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("Park"))};
    ASSERT_TRUE(logic.replace(kKey, rows).ok());
    stamp(1, QStringLiteral("B-100"), 70000);
    stamp(3, QStringLiteral("B-300"), 60000);

    // Order changed, case and blanks changed, one student twice, one gone.
    QList<RosterInputRow> again{student(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("Lee")),
                                student(QStringLiteral(" 1"), QStringLiteral("1 "), QStringLiteral("KIM")),
                                student(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("kim"))};
    ASSERT_TRUE(logic.replace(kKey, again).ok());
    // Lee had no stamp and keeps the pasted values. KIM takes over the stamp of Kim, so 70000 with
    // B-100 replaces the pasted 50000. The second kim is the same student, but a stamp is given
    // out once, so that row stays as pasted. Park's entry is gone together with its bill.
    EXPECT_EQ(entries(), (QStringList{"1:1/2/Lee/1/2/50000//", "2:1/1/KIM/1/1/70000/B-100/B1",
                                      "3:1/1/kim/1/2/50000//"}));
}

TEST_F(G2bRosterTest, AFaultyRowStopsEitherSaveBeforeItWrites)
{
    QList<RosterInputRow> old{student(QStringLiteral("9"), QStringLiteral("9"), QStringLiteral("옛학생"))};
    ASSERT_TRUE(logic.replace(kKey, old).ok());
    struct Case {
        const char* name;
        RosterInputRow row;
        QString expected;
    };
    RosterInputRow remarked = student(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("가"));
    remarked.remark = QStringLiteral(" 이름 길이 오류");
    // Letters in an amount are read as 0, but a number with decimals or ten digits stops the save.
    // Negative amounts are within the range here, unlike those of the contract buttons. A case
    // with an empty expected text is checked only for the row and column it names.
    const QList<Case> cases{
        {"too many digits", student(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("가"), QStringLiteral("1"),
                                    QStringLiteral("1"), QStringLiteral("1000000000")),
         QStringLiteral("refused: 2행의 신청금액 \"1000000000\"은(는) -999,999,999부터 999,999,999까지의 정수여야 합니다. "
                        "저장하지 않았습니다.")},
        {"decimals", student(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("가"), QStringLiteral("1"),
                             QStringLiteral("1"), QStringLiteral("1.5")),
         QStringLiteral("refused: 2행의 신청금액 \"1.5\"은(는) -999,999,999부터 999,999,999까지의 정수여야 합니다. "
                        "저장하지 않았습니다.")},
        {"a paste remark", remarked, QStringLiteral("refused: 2행: 이름 길이 오류 - 고친 뒤 다시 저장하십시오.")},
        {"a name over 100 bytes", student(QStringLiteral("1"), QStringLiteral("2"), QString(51, QChar(0xAC00))), {}},
    };
    for (const Case& c : cases) {
        // The good row comes first, so a save that wrote row by row would leave it behind. Both
        // calls must refuse the list with the same words.
        QList<RosterInputRow> rows{student(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("나")), c.row};
        const Outcome replaced = logic.replace(kKey, rows);
        const Outcome added = logic.add(kKey, rows);
        if (c.expected.isEmpty()) {
            EXPECT_TRUE(replaced.isRefused()) << c.name;
            EXPECT_TRUE(replaced.text.contains(QStringLiteral("2행 이름"))) << qPrintable(replaced.text);
        } else {
            EXPECT_EQ(what(replaced), c.expected) << c.name;
        }
        EXPECT_EQ(what(added), what(replaced)) << c.name;
    }
    // The roster stored at the start is still whole, so replace has to check every row before it
    // deletes the old ones.
    EXPECT_EQ(entries(), QStringList{"1:9/9/옛학생/1/2/50000//"});
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(G2bRosterTest, AddTakesOnlyNewStudentsUnderTheNextNumbers)
{
    QList<RosterInputRow> five;
    for (int i = 1; i <= 5; ++i)
        five << student(QStringLiteral("1"), QString::number(i), QStringLiteral("학생%1").arg(i));
    ASSERT_TRUE(logic.replace(kKey, five).ok());
    stamp(1, QStringLiteral("B-1"), 1);
    // With 4 and 5 gone the highest number is 3, so the next student gets 4: numbers freed at the
    // end are used again.
    ASSERT_TRUE(logic.remove(kKey, {4, 5}).ok());

    // Of the four rows two are stored. The first matches an entry by class, number and name, and
    // its other gender and amount are ignored. "NEW" is the same student as "New" and the first of
    // them wins.
    QList<RosterInputRow> more{
        student(QStringLiteral(" 1 "), QStringLiteral("1"), QStringLiteral("학생1"), QStringLiteral("2"),
                QStringLiteral("2"), QStringLiteral("9")),  // on the roster, other gender: left as it is
        student(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("New")),
        student(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("NEW")),  // the same student twice
        student(QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("둘째"))};
    ASSERT_EQ(what(logic.add(kKey, more)), QStringLiteral("done"));
    EXPECT_EQ(column(QStringLiteral("SELECT G2BSEQ || STUDNAME FROM C_G2B_STUDENT WHERE G2BSEQ > 3 ORDER BY G2BSEQ")),
              (QStringList{"4New", "5둘째"}));
    // Bill "B-1" followed by gender "1" reads "B-11": neither the sale stamp nor the gender of the
    // existing entry was touched.
    EXPECT_EQ(scalar(QStringLiteral("SELECT BILLNO || STUDDIV FROM C_G2B_STUDENT WHERE G2BSEQ = 1")).toString(),
              QStringLiteral("B-11"));

    // A gap in the middle is not filled.
    ASSERT_TRUE(logic.remove(kKey, {2}).ok());
    QList<RosterInputRow> two{student(QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("셋")),
                              student(QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("넷"))};
    // Numbering goes on from the highest number, 5, so the two get 6 and 7 and the freed 2 stays
    // free.
    ASSERT_TRUE(logic.add(kKey, two).ok());
    EXPECT_EQ(column(QStringLiteral("SELECT G2BSEQ FROM C_G2B_STUDENT ORDER BY G2BSEQ")),
              (QStringList{"1", "3", "4", "5", "6", "7"}));
}

// Lets a second connection take the number that add has just chosen but not yet written. The
// insert then collides, and add has to pick a new number by itself without showing a message.
TEST_F(G2bRosterTest, AddRetriesWhenAnotherUserTookTheNumber)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's write lock rules the race out";
    QList<RosterInputRow> one{student(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("가"))};
    ASSERT_TRUE(logic.replace(kKey, one).ok());
    int raced = 0;
    OtherConnection other(QStringLiteral("other_writer"));
    ASSERT_TRUE(other.isOpen()) << qPrintable(other.lastError());
    db::setNumberingRaceHook([&](const QString& number) {
        // Only the first attempt is disturbed. If the hook took the number each time, every retry
        // would collide again.
        if (raced++ > 0)
            return;
        ASSERT_TRUE(other.exec(QStringLiteral("INSERT INTO C_G2B_STUDENT (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, G2BSEQ, STUDNAME) "
                                              "VALUES ('01', '2025', 'N', '01', '001', ?, '다른사용자')"),
                               {number.toInt()}))
            << qPrintable(other.lastError());
    });
    QList<RosterInputRow> added{student(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("나"))};
    const Outcome outcome = logic.add(kKey, added);
    // The hook outlives this test and holds references to its local variables, so it is removed
    // before the first assertion that could leave the function.
    db::setNumberingRaceHook({});
    ASSERT_EQ(what(outcome), QStringLiteral("done"));
    // The other user holds 2, the number add chose first, so the retry stores the student under 3.
    EXPECT_EQ(column(QStringLiteral("SELECT G2BSEQ || STUDNAME FROM C_G2B_STUDENT ORDER BY G2BSEQ")),
              (QStringList{"1가", "2다른사용자", "3나"}));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(G2bRosterTest, TheInquiryCountsTheWholeRosterAndFiltersItsList)
{
    const auto empty = logic.counts(kKey);
    ASSERT_TRUE(empty);
    // The outer optional says that the query worked, the inner one is empty because there is no
    // roster.
    EXPECT_FALSE(*empty);
    QList<RosterInputRow> rows{
        student(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("김철수"), QStringLiteral("1"), QStringLiteral("1")),
        student(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("이영희"), QStringLiteral("2"), QStringLiteral("2")),
        student(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("O'Brien"), QStringLiteral("3"), QStringLiteral("Y")),
        student(QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("100%_a"), QStringLiteral("1"), QString())};
    ASSERT_TRUE(logic.replace(kKey, rows).ok());
    // Written by SQL so that the column is sure to hold NULL, the one state the list above cannot
    // ask for.
    exec(QStringLiteral("UPDATE C_G2B_STUDENT SET G2BSTATE = NULL WHERE G2BSEQ = 4"));

    const auto counts = logic.counts(kKey);
    ASSERT_TRUE(counts && *counts);
    EXPECT_EQ((*counts)->entries, 4);
    // Only state 1 counts as taking part. State 2, the unknown "Y" and NULL all count as not
    // taking part.
    EXPECT_EQ((*counts)->takingPart, 1);

    using G = G2bRosters::Gender;
    using T = G2bRosters::Taking;
    // Joins number, gender text and state text of each listed entry, so "1남참여" is entry 1, a boy,
    // taking part. An unknown gender such as 3 has no text, which leaves "3불참".
    auto seqs = [&](G g, T t, const QString& name) {
        QStringList out;
        const auto listed = logic.list(kKey, g, t, name);
        for (const RosterEntry& e : *listed)
            out << QString::number(e.seq) + e.gender + e.state;
        return out.join(QLatin1Char(' '));
    };
    struct Case { G g; T t; const char* name; const char* expected; };
    // Entry 3 with its unknown gender appears under boys and under girls, so it cannot get lost
    // between the two filters. The name filter finds a part of the name in any letter case and
    // takes "%" and "_" literally: as a wildcard "_" would have found all four entries.
    const Case cases[] = {
        {G::All, T::All, "", "1남참여 2여불참 3불참 4남불참"},
        {G::Boys, T::All, "", "1남참여 3불참 4남불참"},
        {G::Girls, T::No, "", "2여불참 3불참"},
        {G::All, T::No, "", "2여불참 3불참 4남불참"},
        {G::All, T::Yes, "", "1남참여"},
        {G::All, T::All, "o'b", "3불참"},
        {G::All, T::All, "%_", "4남불참"},
        {G::All, T::All, "_", "4남불참"},
        {G::All, T::All, "철", "1남참여"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(seqs(c.g, c.t, QString::fromUtf8(c.name)), QString::fromUtf8(c.expected)) << c.name;
}

TEST_F(G2bRosterTest, AChangeWritesParticipationAndAmountOfTheTickedEntriesOnly)
{
    QList<RosterInputRow> rows{student(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("가")),
                               student(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("나")),
                               student(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("다"))};
    ASSERT_TRUE(logic.replace(kKey, rows).ok());
    stamp(2, QStringLiteral("B-2"), 70000);

    struct Case { std::optional<bool> take; const char* amount; };
    // Stricter than the roster save: here letters are refused instead of being read as 0, and a
    // blank amount or an open choice is refused too.
    const Case refused[] = {{std::nullopt, "1000"}, {true, "  "}, {false, "abc"}, {true, "1.5"},
                            {true, "-"}, {true, "1,000,000,000"}};
    for (const Case& c : refused)
        EXPECT_EQ(what(logic.change(kKey, {1, 2}, c.take, QString::fromUtf8(c.amount))), QStringLiteral("refused 8074"))
            << c.amount;
    // With nothing ticked the call succeeds and writes nothing, as the next comparison shows.
    EXPECT_EQ(what(logic.change(kKey, {}, true, QStringLiteral("1"))), QStringLiteral("done"));

    ASSERT_TRUE(logic.change(kKey, {2, 3}, false, QStringLiteral("12,000")).ok());
    // Entry 2 goes from taking part with 70000 to state 2 with 12000, but keeps its bill and
    // choice. Entry 1 was not ticked and is unchanged.
    EXPECT_EQ(entries(), (QStringList{"1:1/1/가/1/2/50000//", "2:1/2/나/1/2/12000/B-2/B1", "3:1/3/다/1/2/12000//"}));
    ASSERT_TRUE(logic.change(kKey, {1}, true, QStringLiteral("-3")).ok());
    EXPECT_EQ(entries().first(), QStringLiteral("1:1/1/가/1/1/-3//"));

    ASSERT_TRUE(logic.remove(kKey, {1, 3}).ok());
    EXPECT_EQ(column(QStringLiteral("SELECT G2BSEQ FROM C_G2B_STUDENT")), QStringList{"2"});
}

namespace {

// Chooses the entry shown as `text`, or whose shown text begins with "[text]" (a common code).
void choose(QComboBox* box, const QString& text)
{
    // The exact text is tried first, then the code in brackets, so "N" finds an entry beginning
    // with "[N]".
    int i = box->findText(text);
    if (i < 0)
        i = box->findText(QLatin1Char('[') + text + QLatin1Char(']'), Qt::MatchStartsWith);
    // A failed assertion ends only this helper, not the test calling it. Returning here keeps the
    // box at its old choice.
    ASSERT_GE(i, 0) << qPrintable(text);
    box->setCurrentIndex(i);
}

// Builds clipboard text with tabs between cells and a line end after each row, ten students to a
// class. Student 12 is class 2, number 2, gender 1, state 2. The same i always gives the same
// student, so overlapping ranges produce students already on the roster.
QString rosterRange(int from, int to)
{
    QString text;
    for (int i = from; i <= to; ++i)
        text += QStringLiteral("%1\t%2\t학생%3\t%4\t2\t50,000\r\n").arg(1 + (i - 1) / 10).arg((i - 1) % 10 + 1).arg(i).arg(i % 2 + 1);
    return text;
}

// Runs `drive` on the modal dialog of type D as soon as it is shown, then closes it.
template <typename D>
void whenShown(std::function<void(D&)> drive)
{
    // The timer fires inside the dialog's own event loop, so this must be called before the click
    // that opens the dialog, as that click does not return until the dialog is closed.
    QTimer::singleShot(0, [drive] {
        auto* dialog = qobject_cast<D*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        drive(*dialog);
        // Also reached when an assertion inside drive fails, since that only leaves drive. Without
        // it the dialog would stay open and the click would never return.
        dialog->reject();
    });
}

}  // namespace

// Follows one contract from entry to deletion. Each step builds on the last: the contract must be
// saved before its roster can be opened, and the counts in the second dialog rest on the 32
// students pasted in the first.
TEST_F(G2bContractTest, AContractIsRegisteredWithItsRosterThroughTheScreenAndItsDialogs)
{
    addStandardItems();
    addWorn(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("01"));
    addWorn(QStringLiteral("001"), QStringLiteral("2"), QStringLiteral("N"), QStringLiteral("G"), QStringLiteral("01"));
    gsUserLevel = QStringLiteral("S");
    ASSERT_TRUE(gfbScreenRegistered(205));
    TORVA205 screen;
    screen.load();
    // A list without data still shows 30 empty rows, so the row count says nothing about the
    // number of hits.
    EXPECT_EQ(screen.SP1->MaxRows(), 30);
    EXPECT_EQ(screen.statusPanelText(1), QStringLiteral("조회된 데이터가 없습니다."));
    // The button that opens the roster dialog stays hidden until a saved contract is open; further
    // down it is visible.
    EXPECT_TRUE(screen.cmdSave->isHidden());

    // Equal dates (the cleared entry area) are refused first.
    screen.m_Save();
    EXPECT_EQ(sink.numbers(), QList<int>{8075});
    sink.clear();

    screen.txtYYYY->setText(QStringLiteral("2025"));
    choose(screen.cboGT22_1, QStringLiteral("N"));
    choose(screen.cboBRD_1, QStringLiteral("브랜드"));
    choose(screen.cboSchool, QStringLiteral("가람중"));
    choose(screen.cboGT30, QStringLiteral("1"));
    choose(screen.cboGT31, QStringLiteral("B"));
    choose(screen.cboGT33, QStringLiteral("1"));
    choose(screen.cboGT34, QStringLiteral("1"));
    screen.dtpStart->setDate(QDate(2025, 3, 1));
    screen.dtpEnd->setDate(QDate(2025, 3, 31));
    // Choosing school and season showed the school's items; a click on "선택" marks one.
    ASSERT_EQ(screen.SP3->text(1, 2), QStringLiteral("NB01"));
    Q_EMIT screen.SP3->clicked(1, 1);
    Q_EMIT screen.SP4->clicked(1, 1);
    Q_EMIT screen.SP4->clicked(1, 1);  // and a second click takes the mark off again
    // Each row of this grid is one button, with the caption in column 1 and the amount in column
    // 2. Amounts are accepted with and without separators.
    EXPECT_TRUE(screen.SP2->typeIn(1, 1, QStringLiteral("전액 지원")));
    EXPECT_TRUE(screen.SP2->typeIn(1, 2, QStringLiteral("250000")));
    EXPECT_TRUE(screen.SP2->typeIn(2, 1, QStringLiteral("하복 지원")));
    EXPECT_TRUE(screen.SP2->typeIn(2, 2, QStringLiteral("120,000")));
    screen.m_Save();
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(g2b(QStringLiteral("PRICE1") + QStringLiteral(" || '/' || PRICE2 || '/' || BTNNAME2")),
              QStringLiteral("250000/120000/하복 지원"));
    EXPECT_EQ(column(QStringLiteral("SELECT SUDIVIDE || COALESCE(BASESELECT, '-') FROM C_SCHOOLUNIFORM ORDER BY 1")),
              (QStringList{"1*", "2"}));
    // The saved contract is listed and opened again.
    EXPECT_EQ(screen.SP1->text(1, 5), QStringLiteral("가람중"));
    EXPECT_EQ(screen.txtYYYY->text(), QStringLiteral("2025"));
    ASSERT_FALSE(screen.cmdSave->isHidden());

    // A roster of 30 pasted and saved; then two more added.
    whenShown<TORVA205_SUB>([](TORVA205_SUB& d) {
        d.SP1->setActiveCell(1, 1);
        d.pasteRange(rosterRange(1, 30));
        EXPECT_EQ(d.lblCount->text(), QStringLiteral("30"));
        d.cmdUpload->click();
        // A successful save empties the grid, while a refused one would leave the pasted rows to
        // be corrected.
        EXPECT_EQ(d.SP1->MaxRows(), 0);
    });
    screen.cmdSave->click();
    EXPECT_EQ(count(QStringLiteral("C_G2B_STUDENT")), 30);
    whenShown<TORVA205_SUB>([](TORVA205_SUB& d) {
        d.cmdNew->click();
        EXPECT_FALSE(d.cmdUpload->isEnabled());
        EXPECT_FALSE(d.cmdViewSale2->isEnabled());
        d.SP1->setActiveCell(1, 1);
        // Students 29 and 30 are skipped and 31 and 32 are added, so numbers and names stay in
        // step.
        d.pasteRange(rosterRange(29, 32));  // two of them are on the roster already
        d.cmdAdd->click();
    });
    screen.cmdSave->click();
    EXPECT_EQ(column(QStringLiteral("SELECT G2BSEQ || STUDNAME FROM C_G2B_STUDENT WHERE G2BSEQ > 29 ORDER BY G2BSEQ")),
              (QStringList{"30학생30", "31학생31", "32학생32"}));
    EXPECT_TRUE(sink.shown.isEmpty());

    // One student marked as not taking part, another deleted.
    whenShown<TORVA205_SUB2>([](TORVA205_SUB2& d) {
        // The first label counts all entries, the second those taking part, which is 0 because
        // every pasted row has state 2.
        EXPECT_EQ(d.lblCount[0]->text(), QStringLiteral("32"));
        EXPECT_EQ(d.lblCount[1]->text(), QStringLiteral("0"));
        d.txtName->setText(QStringLiteral("학생3"));
        d.cmdSelect->click();
        ASSERT_EQ(d.SP1->text(1, 3), QStringLiteral("학생3"));
        // The text "학생3" is part of the names of students 3, 30, 31 and 32, hence four hits.
        // "학생13" does not contain it.
        EXPECT_EQ(d.lblStatus->text(), QStringLiteral("4건의 데이터가 조회되었습니다."));
        EXPECT_EQ(d.SP1->MaxRows(), 30);
        // Column 7 holds the tick. Option 0 means taking part, so the upload writes state 1 with
        // 70000 and the second count rises to 1.
        d.SP1->setValue(1, 7, QStringLiteral("1"));
        d.optG2B[0]->setChecked(true);
        d.txtG2BAmt->setText(QStringLiteral("70,000"));
        d.cmdUpload->click();
        EXPECT_EQ(d.lblCount[1]->text(), QStringLiteral("1"));
        // Row 2 is now student 30, the second hit, and is the one deleted.
        d.SP1->setValue(2, 7, QStringLiteral("1"));
        d.cmdDelete->click();
        EXPECT_EQ(d.lblCount[0]->text(), QStringLiteral("31"));
    });
    screen.cmdSelect->click();
    EXPECT_EQ(scalar(QStringLiteral("SELECT G2BSTATE || G2BAMT FROM C_G2B_STUDENT WHERE STUDNAME = '학생3'")).toString(),
              QStringLiteral("170000"));
    EXPECT_EQ(count(QStringLiteral("C_G2B_STUDENT"), QStringLiteral("STUDNAME = '학생30'")), 0);
    EXPECT_TRUE(sink.shown.isEmpty());

    // The list shows the roster at the next search; the delete asks and takes the roster along.
    screen.m_Search();
    // Even numbers were pasted as boys and odd ones as girls, 16 of each. Without student 30 there
    // are 15 boys and 16 girls.
    EXPECT_EQ(screen.SP1->text(1, 18), QStringLiteral("31 ( 15 / 16 )"));
    screen.SP1->setActiveCell(1, 1);
    // Both deletes ask with message 8077. After "No" the contract must still be there; after "Yes"
    // contract and roster are both gone.
    sink.answer({RecordingSink::No});
    screen.m_Delete();
    EXPECT_EQ(count(QStringLiteral("C_G2B")), 1);
    sink.answer({RecordingSink::Yes});
    screen.m_Delete();
    EXPECT_EQ(sink.numbers(), (QList<int>{8077, 8077}));
    EXPECT_EQ(count(QStringLiteral("C_G2B")), 0);
    EXPECT_EQ(count(QStringLiteral("C_G2B_STUDENT")), 0);
    EXPECT_EQ(screen.SP1->text(1, 2), QString());
}

// Drives the roster dialog directly, without opening it from the screen, so the key has to be set
// by hand.
TEST_F(G2bRosterTest, APasteTooLongOrWithALongCellIsStoppedWithoutLosingAnything)
{
    TORVA205_SUB dialog;
    dialog.key = kKey;
    SpreadGrid* grid = dialog.SP1;
    // setActiveCell takes the column first and then the row, whereas text and typeIn take the row
    // first. Twelve rows from row 990 would end at 1001, past the 999 rows of the grid.
    grid->setActiveCell(1, 990);
    dialog.pasteRange(rosterRange(1, 12));
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].text, QStringLiteral("붙여넣을 행이 표의 남은 행보다 많습니다. (최대 999행)"));
    // The whole paste is turned down, not just the rows that do not fit.
    EXPECT_TRUE(grid->text(990, 1).isEmpty());
    sink.clear();

    // A name longer than its column is shown whole with a remark; the save names its row.
    const QString longName = QString(60, QChar(0xAC00));
    grid->setActiveCell(1, 1);
    // The first row has a seventh cell. Column 7 is where the remark goes, so keeping that cell
    // would make a good row look faulty. The second row's name of 60 syllables is too long for its
    // column.
    dialog.pasteRange(QStringLiteral("1\t1\t가\t1\t2\t0\textra\r\n1\t2\t") + longName + QStringLiteral("\t2\t2\t0\r\n"));
    EXPECT_EQ(grid->text(2, 3), longName);
    EXPECT_EQ(grid->text(2, 7), QStringLiteral(" 이름 길이 오류"));
    EXPECT_TRUE(grid->text(1, 7).isEmpty());  // the extra cell is dropped
    dialog.cmdUpload->click();
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].text, QStringLiteral("2행: 이름 길이 오류 - 고친 뒤 다시 저장하십시오."));
    EXPECT_EQ(count(QStringLiteral("C_G2B_STUDENT")), 0);

    // Corrected, the remark goes and the roster is saved; an amount of letters shows 0.
    sink.clear();
    // Typing a valid name clears the remark, and only then can the save go through, as a row with
    // a remark is refused.
    EXPECT_TRUE(grid->typeIn(2, 3, QStringLiteral("나")));
    EXPECT_TRUE(grid->text(2, 7).isEmpty());
    EXPECT_TRUE(grid->typeIn(1, 6, QStringLiteral("abc")));
    dialog.cmdUpload->click();
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(entries(), (QStringList{"1:1/1/가/1/2/0//", "2:1/2/나/2/2/0//"}));
}
