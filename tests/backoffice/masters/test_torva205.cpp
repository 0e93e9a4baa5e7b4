#include "g2bcontracts.h"
#include "g2brosters.h"
#include "outcometext.h"
#include "schoolfixture.h"

#include "database.h"
#include "login.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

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

const ContractKey kKey{QStringLiteral("2025"), QStringLiteral("N"), QStringLiteral("01"), QStringLiteral("001")};

RosterInputRow student(const QString& ban, const QString& bun, const QString& name, const QString& gender = QStringLiteral("1"),
                       const QString& state = QStringLiteral("2"), const QString& amount = QStringLiteral("50000"))
{
    return {ban, bun, name, gender, state, amount, {}};
}

}  // namespace

class G2bContractTest : public SchoolTest {
protected:
    void SetUp() override
    {
        SchoolTest::SetUp();
        addSchool(QStringLiteral("001"), QStringLiteral("가람중"));
        exec(QStringLiteral("INSERT INTO C_BRAND (COMPANY, BRANDCD, BRANDNAME, USEYN) VALUES ('01', '01', '브랜드', 'Y')"));
    }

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
    for (const Case& c : cases) {
        ContractInput in = contract();
        c.change(in);
        EXPECT_EQ(what(logic.save(in)), c.expected) << c.name;
    }
    ContractInput longCaption = contract();
    longCaption.buttons[0].caption = QString(101, QChar(0xAC00));  // 202 bytes
    EXPECT_TRUE(logic.save(longCaption).isRefused());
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
    EXPECT_EQ(boys->at(0).code, QStringLiteral("AU01"));
    EXPECT_EQ(boys->at(1).code, QStringLiteral("NB01"));

    ContractInput in = contract();
    in.gt32.clear();
    in.buttons[0] = {QStringLiteral("교복 '전액'"), QStringLiteral("1,250,000")};
    in.buttons[1] = {QStringLiteral("하복 100%_"), QString()};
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

    const auto rows = logic.list({}, QStringLiteral("**"), QStringLiteral("**"));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    EXPECT_EQ(rows->at(0).keyText(), QStringLiteral("2025N01001"));
    EXPECT_EQ(rows->at(0).schoolName, QStringLiteral("가람중"));
    EXPECT_EQ(rows->at(0).gt30Name, QStringLiteral("전액"));
    EXPECT_EQ(rows->at(0).gt31Name, QStringLiteral("정상단가"));
    EXPECT_EQ(rows->at(0).prices[0], 1250000);
    EXPECT_TRUE(rows->at(0).roster.isEmpty());
}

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
    const int year = gfRdoGetDbSysDate().left(4).toInt();
    const auto years = logic.years();
    ASSERT_TRUE(years);
    QStringList expected{QString::number(year + 1), QString::number(year)};
    if (year != 2025)
        expected << QStringLiteral("2025");
    EXPECT_EQ(*years, expected);
}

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
    EXPECT_EQ(logic.list({}, QStringLiteral("N"), {})->at(0).roster, QStringLiteral("2 ( 1 / 1 )"));

    ASSERT_TRUE(logic.remove(kKey).ok());
    EXPECT_EQ(logic.exists(kKey), std::optional<bool>(false));
    EXPECT_EQ(count(QStringLiteral("C_G2B")), 1);
    EXPECT_EQ(count(QStringLiteral("C_G2B_STUDENT")), 2);
    EXPECT_EQ(count(QStringLiteral("C_G2B_STUDENT"), QStringLiteral("SEASON = 'S'")), 2);
    EXPECT_EQ(count(QStringLiteral("C_SCHOOLUNIFORM"), QStringLiteral("BASESELECT = '*'")), 1);
    EXPECT_EQ(logic.exists(summer), std::optional<bool>(true));
}

class G2bRosterTest : public SchoolTest {
protected:
    QStringList entries()
    {
        return column(QStringLiteral("SELECT G2BSEQ || ':' || COALESCE(SCHBAN, '') || '/' || COALESCE(SCHBUN, '') || '/' || "
                                     "COALESCE(STUDNAME, '') || '/' || COALESCE(STUDDIV, '') || '/' || COALESCE(G2BSTATE, '') "
                                     "|| '/' || G2BAMT || '/' || COALESCE(BILLNO, '') || '/' || COALESCE(G2BCHOICE, '') "
                                     "FROM C_G2B_STUDENT ORDER BY SEASON, G2BSEQ"));
    }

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

    QList<RosterInputRow> rows(5);
    rows[0] = student(QStringLiteral(" 1 "), QStringLiteral("01"), QStringLiteral("O'Neil"), QStringLiteral("1"),
                      QStringLiteral("2"), QStringLiteral("1,500"));
    rows[2] = student(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("100%_학생"), QStringLiteral("3"),
                      QStringLiteral("아무"), QStringLiteral("abc"));
    ASSERT_EQ(what(logic.replace(kKey, rows)), QStringLiteral("done"));
    EXPECT_EQ(entries(), (QStringList{"1:1/01/O'Neil/1/2/1500//", "2://///0//", "3:1/3/100%_학생/3/아무/0//"}));
    EXPECT_EQ(rows[2].amount, QStringLiteral("0"));  // the grid shows what was saved
    EXPECT_EQ(count(QStringLiteral("C_G2B_STUDENT"), QStringLiteral("REGDT IS NULL OR UPDDT IS NULL OR UPDUSER <> 'admin'")), 0);

    QList<RosterInputRow> none(3);
    ASSERT_TRUE(logic.replace(kKey, none).ok());
    EXPECT_EQ(count(QStringLiteral("C_G2B_STUDENT")), 0);
}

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
    ASSERT_TRUE(logic.remove(kKey, {4, 5}).ok());

    QList<RosterInputRow> more{
        student(QStringLiteral(" 1 "), QStringLiteral("1"), QStringLiteral("학생1"), QStringLiteral("2"),
                QStringLiteral("2"), QStringLiteral("9")),  // on the roster, other gender: left as it is
        student(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("New")),
        student(QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("NEW")),  // the same student twice
        student(QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("둘째"))};
    ASSERT_EQ(what(logic.add(kKey, more)), QStringLiteral("done"));
    EXPECT_EQ(column(QStringLiteral("SELECT G2BSEQ || STUDNAME FROM C_G2B_STUDENT WHERE G2BSEQ > 3 ORDER BY G2BSEQ")),
              (QStringList{"4New", "5둘째"}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT BILLNO || STUDDIV FROM C_G2B_STUDENT WHERE G2BSEQ = 1")).toString(),
              QStringLiteral("B-11"));

    // A gap in the middle is not filled.
    ASSERT_TRUE(logic.remove(kKey, {2}).ok());
    QList<RosterInputRow> two{student(QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("셋")),
                              student(QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("넷"))};
    ASSERT_TRUE(logic.add(kKey, two).ok());
    EXPECT_EQ(column(QStringLiteral("SELECT G2BSEQ FROM C_G2B_STUDENT ORDER BY G2BSEQ")),
              (QStringList{"1", "3", "4", "5", "6", "7"}));
}

TEST_F(G2bRosterTest, AddRetriesWhenAnotherUserTookTheNumber)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's write lock rules the race out";
    QList<RosterInputRow> one{student(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("가"))};
    ASSERT_TRUE(logic.replace(kKey, one).ok());
    int raced = 0;
    db::setNumberingRaceHook([&](const QString& number) {
        if (raced++ > 0)
            return;
        QSqlDatabase other = QSqlDatabase::cloneDatabase(db::mainDb(), QStringLiteral("other_writer"));
        ASSERT_TRUE(other.open());
        QSqlQuery q(other);
        q.prepare(QStringLiteral("INSERT INTO C_G2B_STUDENT (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, G2BSEQ, STUDNAME) "
                                 "VALUES ('01', '2025', 'N', '01', '001', ?, '다른사용자')"));
        q.addBindValue(number.toInt());
        ASSERT_TRUE(q.exec());
    });
    QList<RosterInputRow> added{student(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("나"))};
    const Outcome outcome = logic.add(kKey, added);
    db::setNumberingRaceHook({});
    QSqlDatabase::removeDatabase(QStringLiteral("other_writer"));
    ASSERT_EQ(what(outcome), QStringLiteral("done"));
    EXPECT_EQ(column(QStringLiteral("SELECT G2BSEQ || STUDNAME FROM C_G2B_STUDENT ORDER BY G2BSEQ")),
              (QStringList{"1가", "2다른사용자", "3나"}));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(G2bRosterTest, TheInquiryCountsTheWholeRosterAndFiltersItsList)
{
    const auto empty = logic.counts(kKey);
    ASSERT_TRUE(empty);
    EXPECT_FALSE(*empty);
    QList<RosterInputRow> rows{
        student(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("김철수"), QStringLiteral("1"), QStringLiteral("1")),
        student(QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("이영희"), QStringLiteral("2"), QStringLiteral("2")),
        student(QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("O'Brien"), QStringLiteral("3"), QStringLiteral("Y")),
        student(QStringLiteral("1"), QStringLiteral("4"), QStringLiteral("100%_a"), QStringLiteral("1"), QString())};
    ASSERT_TRUE(logic.replace(kKey, rows).ok());
    exec(QStringLiteral("UPDATE C_G2B_STUDENT SET G2BSTATE = NULL WHERE G2BSEQ = 4"));

    const auto counts = logic.counts(kKey);
    ASSERT_TRUE(counts && *counts);
    EXPECT_EQ((*counts)->entries, 4);
    EXPECT_EQ((*counts)->takingPart, 1);

    using G = G2bRosters::Gender;
    using T = G2bRosters::Taking;
    auto seqs = [&](G g, T t, const QString& name) {
        QStringList out;
        const auto listed = logic.list(kKey, g, t, name);
        for (const RosterEntry& e : *listed)
            out << QString::number(e.seq) + e.gender + e.state;
        return out.join(QLatin1Char(' '));
    };
    struct Case { G g; T t; const char* name; const char* expected; };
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
    const Case refused[] = {{std::nullopt, "1000"}, {true, "  "}, {false, "abc"}, {true, "1.5"},
                            {true, "-"}, {true, "1,000,000,000"}};
    for (const Case& c : refused)
        EXPECT_EQ(what(logic.change(kKey, {1, 2}, c.take, QString::fromUtf8(c.amount))), QStringLiteral("refused 8074"))
            << c.amount;
    EXPECT_EQ(what(logic.change(kKey, {}, true, QStringLiteral("1"))), QStringLiteral("done"));

    ASSERT_TRUE(logic.change(kKey, {2, 3}, false, QStringLiteral("12,000")).ok());
    EXPECT_EQ(entries(), (QStringList{"1:1/1/가/1/2/50000//", "2:1/2/나/1/2/12000/B-2/B1", "3:1/3/다/1/2/12000//"}));
    ASSERT_TRUE(logic.change(kKey, {1}, true, QStringLiteral("-3")).ok());
    EXPECT_EQ(entries().first(), QStringLiteral("1:1/1/가/1/1/-3//"));

    ASSERT_TRUE(logic.remove(kKey, {1, 3}).ok());
    EXPECT_EQ(column(QStringLiteral("SELECT G2BSEQ FROM C_G2B_STUDENT")), QStringList{"2"});
}
