/*
 * Drives the variant rules of ItemVariants and the dialog TORVA115_Trans against a test database.
 * The fixture seeds schools, items and the links saying which school wears what; a test then saves
 * through save() or the dialog's buttons and reads C_TRANSUNIFORM and C_TRANSSCHOOL with its own
 * SQL, so the stored rows are judged as well as the returned Outcome. A variant belongs to one
 * item, but its school set is keyed by the variant code alone, and several tests turn on that
 * difference. The dialog test is one long session in which each step starts from the selection and
 * grids the previous step left.
 */
#include "login.h"
#include "outcometext.h"
#include "schemainstaller.h"
#include "schoolfixture.h"
#include "spreadgrid.h"
#include "torva115_trans.h"
#include "variants.h"
#include "otherconnection.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// A refusal that carries a text compares as "refused: " plus that text, while one that carries a
// message number compares as "refused 22".
const QString kNumbersExhausted = QStringLiteral(
    "refused: 전용번호는 99번까지 사용할 수 있습니다. 이 복종에는 더 이상 전용을 등록할 수 없습니다.");

// An absent result becomes an empty list, so comparing it with expected codes fails normally
// instead of throwing. The order of the read is kept, because several tests check the sorting as
// well as the content.
QStringList codesOf(const std::optional<QList<VariantSchool>>& schools)
{
    QStringList out;
    for (const VariantSchool& s : schools.value_or(QList<VariantSchool>{}))
        out << s.schoolCd;
    return out;
}

}  // namespace

// Item NB01 is worn by five schools: 001 (middle, mixed, for both student genders), 002 and 003
// (high; boys' and girls'; 003's name sorts first), 004 (kids, mixed) and 006, which is out of
// use. 005 wears only NG01.
class VariantTest : public SchoolTest {
protected:
    // The base fixture is set up first because the rows below go into what it prepares.
    void SetUp() override
    {
        SchoolTest::SetUp();
        // The two arguments after the name are level and division. Levels are 1 middle, 2 high and
        // 3 kids; divisions are 1 boys, 2 girls and 3 mixed. The names are chosen so that name
        // order differs from code order among the high schools.
        addSchool(QStringLiteral("001"), QStringLiteral("가람중"), QStringLiteral("1"), QStringLiteral("3"));
        addSchool(QStringLiteral("002"), QStringLiteral("하늘고"), QStringLiteral("2"), QStringLiteral("1"));
        addSchool(QStringLiteral("003"), QStringLiteral("다솜여고"), QStringLiteral("2"), QStringLiteral("2"));
        addSchool(QStringLiteral("004"), QStringLiteral("라온유치원"), QStringLiteral("3"), QStringLiteral("3"));
        addSchool(QStringLiteral("005"), QStringLiteral("마루중"), QStringLiteral("1"), QStringLiteral("1"));
        addSchool(QStringLiteral("006"), QStringLiteral("바다중"), QStringLiteral("1"), QStringLiteral("3"),
                  QStringLiteral("N"));
        // The first three arguments joined give the item code the tests use: N, B and 01 make
        // NB01, and N, G and 01 make NG01.
        addItem(QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("01"), QStringLiteral("자켓남"), 1);
        addItem(QStringLiteral("N"), QStringLiteral("G"), QStringLiteral("01"), QStringLiteral("자켓여"), 2);
        for (const char* school : {"001", "002", "003", "004", "006"})
            addWorn(QString::fromLatin1(school), QStringLiteral("1"), QStringLiteral("N"), QStringLiteral("B"),
                    QStringLiteral("01"));
        // School 001 now has two rows for NB01 that differ only in the student gender, so a list
        // that joins on this table without removing duplicates would show it twice.
        addWorn(QStringLiteral("001"), QStringLiteral("2"), QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("01"));
        addWorn(QStringLiteral("005"), QStringLiteral("2"), QStringLiteral("N"), QStringLiteral("G"), QStringLiteral("01"));
    }

    // An empty code asks for a new variant, whose assigned code comes back through saved; a filled
    // code updates that variant. The defaults describe a plain RED variant of NB01 in use, so a
    // test names only what it varies. Note that inUse is true unless given, so a later save can
    // put a held variant back in use.
    Outcome save(const QString& code, const QStringList& schools, QString* saved = nullptr,
                 const QString& item = QStringLiteral("NB01"), const QString& color = QStringLiteral("RED"),
                 bool inUse = true)
    {
        VariantInput in;
        in.itemCode = item;
        in.code = code;
        in.color = color;
        in.inUse = inUse;
        in.schools = schools;
        return logic.save(in, saved);
    }

    // Reads the stored set directly, so it also shows schools out of use, which assignedSchools()
    // leaves out. The key columns are joined to match a full code: TS and 01 compare as TS01.
    QStringList setOf(const QString& code)
    {
        return column(QStringLiteral("SELECT SCHOOLCD FROM C_TRANSSCHOOL WHERE COMPANY = '01' AND TRANSCD || TRANSSEQ = ? "
                                     "ORDER BY SCHOOLCD"),
                      {code});
    }

    QStringList variantsOf(const QString& item)
    {
        return column(QStringLiteral("SELECT TRANSCD || TRANSSEQ FROM C_TRANSUNIFORM WHERE COMPANY = '01' AND UNIFORMCD = ? "
                                     "ORDER BY TRANSSEQ"),
                      {item});
    }

    // Inserts a variant behind the logic's back, with a number of the test's choosing, to build
    // states that would otherwise take many saves. The colour follows the number: 50 gives C50.
    void addVariant(const QString& item, const QString& seq, const QString& useYn = QStringLiteral("Y"),
                    const QString& company = QStringLiteral("01"))
    {
        exec(QStringLiteral("INSERT INTO C_TRANSUNIFORM (COMPANY, TRANSCD, TRANSSEQ, UNIFORMCD, COLOR, USEYN) "
                            "VALUES (?, 'TS', ?, ?, ?, ?)"),
             {company, seq, item, QStringLiteral("C") + seq, useYn});
    }

    // Adds one school without going through save(), which makes sets possible that save() does not
    // write itself, such as a single school or a school out of use.
    void assign(const QString& seq, const QString& school)
    {
        exec(QStringLiteral("INSERT INTO C_TRANSSCHOOL (COMPANY, TRANSCD, TRANSSEQ, SCHOOLCD) VALUES ('01', 'TS', ?, ?)"),
             {seq, school});
    }

    ItemVariants logic;
};

TEST_F(VariantTest, NumbersCountPerItemAndRunOutAfter99)
{
    // Numbers of another item, and of this item in another company, do not count.
    addVariant(QStringLiteral("NG01"), QStringLiteral("50"));
    // If numbers were shared between items or companies, the first save below would get 51 or 71
    // instead of 01.
    addVariant(QStringLiteral("NB01"), QStringLiteral("70"), QStringLiteral("Y"), QStringLiteral("02"));
    QStringList codes;
    // Ten saves carry the number from one digit to two, so the padding is covered: 01 to 09, then
    // 10.
    for (int i = 0; i < 10; ++i) {
        QString code;
        ASSERT_EQ(what(save(QString(), {}, &code)), QStringLiteral("done"));
        codes << code;
    }
    EXPECT_EQ(codes.first(), QStringLiteral("TS01"));
    EXPECT_EQ(codes.last(), QStringLiteral("TS10"));
    EXPECT_EQ(variantsOf(QStringLiteral("NB01")).size(), 10);
    // The joined text is Y, RED and the user twice: a new row records the same user as the one who
    // registered it and the one who last updated it.
    EXPECT_EQ(scalar(QStringLiteral("SELECT USEYN || COLOR || REGUSER || UPDUSER FROM C_TRANSUNIFORM "
                                    "WHERE COMPANY = '01' AND TRANSSEQ = '10'")).toString(),
              QStringLiteral("YRED") + gsUserId + gsUserId);

    // The hundredth variant, and a save without an item, write nothing.
    addVariant(QStringLiteral("NG01"), QStringLiteral("99"));
    // NG01 now holds 50 and 99. The next number follows the highest one, and unused numbers such
    // as 51 are not handed out, so this save is refused although the item has only two variants.
    EXPECT_EQ(what(save(QString(), {QStringLiteral("001"), QStringLiteral("002")}, nullptr, QStringLiteral("NG01"))),
              kNumbersExhausted);
    // An item code of blanks counts as no item. Two schools are passed so that the rule about a
    // single school cannot be what stops the save.
    EXPECT_EQ(what(save(QString(), {QStringLiteral("001"), QStringLiteral("002")}, nullptr, QStringLiteral("  "))),
              QStringLiteral("refused 22"));
    EXPECT_EQ(variantsOf(QStringLiteral("NG01")), (QStringList{QStringLiteral("TS50"), QStringLiteral("TS99")}));
    // Thirteen rows are the ten saved here, number 70 of company 02, and numbers 50 and 99 of
    // NG01. The count is not limited to a company.
    EXPECT_EQ(count(QStringLiteral("C_TRANSUNIFORM")), 13);
    EXPECT_EQ(count(QStringLiteral("C_TRANSSCHOOL")), 0);
    // The logic hands a refusal back in its Outcome and shows nothing itself; showing it is left
    // to the caller. A refusal is no error either, so C_ERROR stays empty.
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 0);
}

TEST_F(VariantTest, TwoUsersAddingAVariantAtOnceGetDifferentNumbers)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's write lock rules the race out";
    // Another user's variant of the same item takes the chosen number once, on its own connection.
    QStringList tried;
    // The rival insert needs a connection of its own, so that it is independent of the transaction
    // in which the save is running.
    OtherConnection other(QStringLiteral("other_writer"));
    ASSERT_TRUE(other.isOpen()) << qPrintable(other.lastError());
    // The hook receives each number the save has chosen, before the save inserts its row, which
    // opens the window for the collision.
    db::setNumberingRaceHook([&](const QString& number) {
        // Only the first number is taken away. Returning on the second call lets the retry
        // succeed; inserting again would take 02 as well.
        tried << number;
        if (tried.size() > 1)
            return;
        // A failed ASSERT returns from the lambda only, so the save would carry on and the checks
        // below would run too.
        ASSERT_TRUE(other.exec(QStringLiteral("INSERT INTO C_TRANSUNIFORM (COMPANY, TRANSCD, TRANSSEQ, UNIFORMCD, COLOR, USEYN) "
                                              "VALUES ('01', 'TS', ?, 'NB01', 'OTHER', 'Y')"),
                               {number}))
            << qPrintable(other.lastError());
    });
    QString code;
    const Outcome saved = save(QString(), {QStringLiteral("001"), QStringLiteral("002")}, &code);
    // The hook is removed before the next assertion because it refers to local variables by
    // reference; an early return with the hook still set would leave it pointing at destroyed
    // objects.
    db::setNumberingRaceHook({});
    ASSERT_EQ(what(saved), QStringLiteral("done"));
    // 01 was chosen first and lost to the other user, so the save tried again and got 02.
    EXPECT_EQ(code, QStringLiteral("TS02"));
    EXPECT_EQ(tried, (QStringList{QStringLiteral("01"), QStringLiteral("02")}));
    EXPECT_EQ(column(QStringLiteral("SELECT COLOR FROM C_TRANSUNIFORM ORDER BY TRANSSEQ")),
              (QStringList{QStringLiteral("OTHER"), QStringLiteral("RED")}));
    // The schools follow the number the variant finally got.
    EXPECT_EQ(setOf(QStringLiteral("TS02")), (QStringList{QStringLiteral("001"), QStringLiteral("002")}));
    // Exactly two rows in the whole table also prove that the failed first try left no schools
    // behind under TS01.
    EXPECT_EQ(count(QStringLiteral("C_TRANSSCHOOL")), 2);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(VariantTest, SchoolSetIsWrittenUnderTheVariantsCode)
{
    // A new variant takes its schools in the same save, each school once.
    QString code;
    // The list mixes order, padding and a repeat on purpose: 001 is stored trimmed and 002 once,
    // where a plain insert per entry would try to store 002 twice.
    ASSERT_EQ(what(save(QString(), {QStringLiteral("002"), QStringLiteral(" 001 "), QStringLiteral("002")}, &code)),
              QStringLiteral("done"));
    EXPECT_EQ(code, QStringLiteral("TS01"));
    EXPECT_EQ(setOf(code), (QStringList{QStringLiteral("001"), QStringLiteral("002")}));

    // Saving it again updates it; a school out of use, never listed, keeps its row.
    assign(QStringLiteral("01"), QStringLiteral("006"));
    // From 001, 002 and 006 to 001, 003 and 006: 002 goes and 003 comes. School 006 is missing
    // from the request because no list offers it, so its absence must not be read as a removal.
    ASSERT_EQ(what(save(code, {QStringLiteral("001"), QStringLiteral("003")}, nullptr, QStringLiteral("NB01"),
                        QStringLiteral("BLUE"), false)),
              QStringLiteral("done"));
    EXPECT_EQ(variantsOf(QStringLiteral("NB01")), QStringList{code});
    // BLUEN is the colour BLUE followed by the use flag N.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COLOR || USEYN FROM C_TRANSUNIFORM")).toString(), QStringLiteral("BLUEN"));
    EXPECT_EQ(setOf(code), (QStringList{QStringLiteral("001"), QStringLiteral("003"), QStringLiteral("006")}));

    // One school left: the variant's own change is kept, its schools are not touched.
    EXPECT_EQ(what(save(code, {QStringLiteral("001")}, nullptr, QStringLiteral("NB01"), QStringLiteral("GREEN"))),
              QStringLiteral("done 8001"));
    // The flag is Y again because this save left inUse at its default, which shows that the
    // variant's own fields were written although the school list was not.
    EXPECT_EQ(scalar(QStringLiteral("SELECT COLOR || USEYN FROM C_TRANSUNIFORM")).toString(), QStringLiteral("GREENY"));
    // Message 8001 accompanies a successful save: a single school is not accepted as a set, so the
    // stored one stays as it was, with 003 still in it.
    EXPECT_EQ(setOf(code), (QStringList{QStringLiteral("001"), QStringLiteral("003"), QStringLiteral("006")}));

    // None left: the listed set is emptied without a message.
    EXPECT_EQ(what(save(code, {})), QStringLiteral("done"));
    // Zero schools is a valid request, unlike one. Only schools in use are cleared, so 006 keeps
    // its row here as well.
    EXPECT_EQ(setOf(code), QStringList{QStringLiteral("006")});

    // A new variant with one school is stored alone.
    QString second;
    // The same rule applies to a new variant: the row is created and gets its number, and only the
    // school is left out. The caller must keep the returned code, or its next save would add
    // another variant.
    EXPECT_EQ(what(save(QString(), {QStringLiteral("004")}, &second)), QStringLiteral("done 8001"));
    EXPECT_EQ(second, QStringLiteral("TS02"));
    EXPECT_EQ(variantsOf(QStringLiteral("NB01")), (QStringList{code, second}));
    EXPECT_TRUE(setOf(second).isEmpty());

    // A variant another user deleted meanwhile is not written again, nor are its schools.
    exec(QStringLiteral("DELETE FROM C_TRANSUNIFORM WHERE TRANSSEQ = '02'"));
    // A filled code means update, and an update that finds no row is refused rather than turned
    // into an insert. Two schools are given so that an empty set afterwards cannot come from the
    // single school rule.
    EXPECT_EQ(what(save(second, {QStringLiteral("001"), QStringLiteral("004")})),
              QStringLiteral("refused: 전용 TS02은(는) 다른 사용자가 삭제하여 저장하지 못했습니다. 다시 조회하십시오."));
    EXPECT_EQ(count(QStringLiteral("C_TRANSUNIFORM")), 1);
    EXPECT_TRUE(setOf(second).isEmpty());
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 0);
}

TEST_F(VariantTest, ACodesSchoolSetIsSharedByEveryItemWithThatCode)
{
    ASSERT_EQ(what(save(QString(), {QStringLiteral("001"), QStringLiteral("002")})), QStringLiteral("done"));
    // The girls' jacket's first variant is TS01 too: its schools join the set instead of replacing
    // the schools it could not see.
    QString code;
    // Creating a variant only adds schools. Replacing the set here would silently drop 001 and
    // 002, which were given to the other item's TS01.
    ASSERT_EQ(what(save(QString(), {QStringLiteral("003"), QStringLiteral("005")}, &code, QStringLiteral("NG01"))),
              QStringLiteral("done"));
    ASSERT_EQ(code, QStringLiteral("TS01"));
    const QStringList four{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003"), QStringLiteral("005")};
    EXPECT_EQ(setOf(code), four);
    for (const char* item : {"NB01", "NG01"}) {
        const std::optional<QList<VariantRow>> rows = logic.list(QString::fromLatin1(item));
        // The size is checked only after the optional is known to hold a value, and the assertion
        // protects the at(0) below.
        ASSERT_TRUE(rows && rows->size() == 1) << item;
        EXPECT_EQ(rows->at(0).schools, 4) << item;
    }

    // Either item's save rewrites the one set.
    ASSERT_EQ(what(save(code, {QStringLiteral("002"), QStringLiteral("005")}, nullptr, QStringLiteral("NG01"))),
              QStringLiteral("done"));
    // An update does replace the set: 001 and 003 go, although neither wears NG01. School 005
    // precedes 002 because the middle level sorts before the high level, whatever the codes.
    EXPECT_EQ(codesOf(logic.assignedSchools(code)), (QStringList{QStringLiteral("005"), QStringLiteral("002")}));
    // NB01 was not saved again, yet its count drops from 4 to 2, because both items read the same
    // rows.
    EXPECT_EQ(logic.list(QStringLiteral("NB01")).value().at(0).schools, 2);
}

TEST_F(VariantTest, UnassignedSchoolsWearTheItemAndPassTheFilters)
{
    // Level "**" and an empty level both mean every level, and division 0 means every division.
    // Divisions 1 and 2 also let mixed schools through: 1 gives 002 for boys plus the mixed 001
    // and 004, while 3 gives the mixed ones alone. An empty variant excludes no school.
    struct Case {
        const char* level;
        int division;
        const char* variant;
        QStringList expected;
    };
    // By level order, then name; 001 wears the item for both genders and is listed once.
    const Case cases[] = {
        {"**", 0, "", {"001", "003", "002", "004"}},
        {"", 0, "", {"001", "003", "002", "004"}},
        {"**", 1, "", {"001", "002", "004"}},
        {"**", 2, "", {"001", "003", "004"}},
        {"**", 3, "", {"001", "004"}},
        {"2", 0, "", {"003", "002"}},
        {"2", 2, "", {"003"}},
        {"**", 0, "TS01", {"003", "004"}},
    };
    // These rows exist during all the cases, yet only the last one names TS01 and so loses 001 and
    // 002. The others still list both, as a new variant must be able to take schools that another
    // code has.
    assign(QStringLiteral("01"), QStringLiteral("001"));
    assign(QStringLiteral("01"), QStringLiteral("002"));
    assign(QStringLiteral("01"), QStringLiteral("006"));
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.level) + "/" + std::to_string(c.division) + "/" + c.variant);
        // The padded item code checks that it is trimmed before it is compared.
        EXPECT_EQ(codesOf(logic.unassignedSchools(QStringLiteral(" NB01 "), QString::fromLatin1(c.variant),
                                                  QString::fromLatin1(c.level), c.division)),
                  c.expected);
    }
    // The assigned list shows the set's schools in use, whatever item they wear.
    assign(QStringLiteral("01"), QStringLiteral("005"));
    // School 005 wears only NG01 and still appears, while 006 is hidden for being out of use. 001
    // and 005 are both middle schools and sort by name, then the high school 002 follows.
    EXPECT_EQ(codesOf(logic.assignedSchools(QStringLiteral("TS01"))),
              (QStringList{QStringLiteral("001"), QStringLiteral("005"), QStringLiteral("002")}));
    const std::optional<QList<VariantSchool>> named = logic.assignedSchools(QStringLiteral("TS01"));
    ASSERT_TRUE(named.has_value());
    // The three parts are the level's name, the division's name and the school's name, so codes 1
    // and 3 have been turned into words.
    EXPECT_EQ(named->at(0).levelName + named->at(0).divisionName + named->at(0).schoolName,
              QStringLiteral("중 등남녀공학가람중"));
    // An empty code is the state of a variant not saved yet, which has no schools.
    EXPECT_TRUE(codesOf(logic.assignedSchools(QString())).isEmpty());
}

TEST_F(VariantTest, ListShowsEveryVariantWithItsUseAndSchoolCount)
{
    // Rows are inserted from 30 down to 1, so an ascending list can only come from the query's own
    // sorting. The number is padded to two digits, as the saved ones are.
    for (int n = 30; n >= 1; --n)
        addVariant(QStringLiteral("NB01"), QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), n == 2 ? "N" : "Y");
    addVariant(QStringLiteral("NG01"), QStringLiteral("31"));
    // TS01: one school in use and one out of use; TS02 held; TS03 only a school out of use.
    assign(QStringLiteral("01"), QStringLiteral("001"));
    assign(QStringLiteral("01"), QStringLiteral("006"));
    assign(QStringLiteral("02"), QStringLiteral("001"));
    assign(QStringLiteral("02"), QStringLiteral("002"));
    assign(QStringLiteral("03"), QStringLiteral("006"));
    const std::optional<QList<VariantRow>> rows = logic.list(QStringLiteral("NB01"));
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 30);
    EXPECT_EQ(rows->first().code, QStringLiteral("TS01"));
    EXPECT_EQ(rows->last().code, QStringLiteral("TS30"));
    EXPECT_EQ(rows->first().itemName, QStringLiteral("자켓남"));
    struct Case {
        int row;
        const char* use;
        const char* schools;
        bool held;
    };
    // A variant is held when its use flag is off or when no school in use is assigned. TS02 is
    // held by its flag despite two schools; TS03 has only 006 and TS04 has none, so both show the
    // held word in place of a count. One school in use is enough for TS01 not to be held.
    const Case cases[] = {
        {0, "사용", "1", false}, {1, "보류", "2", true}, {2, "사용", "보류", true}, {3, "사용", "보류", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const VariantRow& v = rows->at(c.row);
        EXPECT_EQ(logic.useCell(v), QString::fromUtf8(c.use));
        EXPECT_EQ(logic.schoolsCell(v), QString::fromUtf8(c.schools));
        EXPECT_EQ(logic.held(v), c.held);
    }
    // An item without variants gives an empty list, not an absent one; value() would throw if the
    // read had failed.
    EXPECT_TRUE(logic.list(QStringLiteral("SB09")).value().isEmpty());
}

TEST_F(VariantTest, TextsAreStoredAsTypedWithinTheirByteLimits)
{
    // Lengths are counted in bytes with two for a Korean syllable: twenty syllables fill colour or
    // fabric at 40, fifty fill pattern at 100 and two fill buttons at 4. One more Latin letter is
    // refused, so 가나a fails at 5 while 가a passes at 3. The expected text is only a prefix: for a
    // refusal it names the offending field.
    struct Case {
        QString color, fabric, pattern, buttons;
        const char* expected;
    };
    const QString ga = QStringLiteral("가");
    const Case cases[] = {
        {QStringLiteral(" It's 100% "), QStringLiteral("a_b"), QStringLiteral("O''Neil"), QStringLiteral("'"), "done"},
        {ga.repeated(20), ga.repeated(20), ga.repeated(50), ga.repeated(2), "done"},
        {ga.repeated(20) + QStringLiteral("a"), {}, {}, {}, "refused: 색상"},
        {{}, QStringLiteral("x").repeated(41), {}, {}, "refused: 원단"},
        {{}, {}, ga.repeated(50) + QStringLiteral("a"), {}, "refused: 패턴"},
        {{}, {}, {}, QStringLiteral("가a"), "done"},
        {{}, {}, {}, QStringLiteral("가나a"), "refused: 버튼"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color.toStdString() + "/" + c.buttons.toStdString());
        // Emptying the table first leaves each case with at most one row, so the count and the
        // column read below concern that case alone.
        exec(QStringLiteral("DELETE FROM C_TRANSUNIFORM"));
        VariantInput in;
        in.itemCode = QStringLiteral("NB01");
        in.color = c.color;
        in.fabric = c.fabric;
        in.pattern = c.pattern;
        in.buttons = c.buttons;
        in.inUse = true;
        QString code;
        const QString result = what(logic.save(in, &code));
        ASSERT_TRUE(result.startsWith(QString::fromUtf8(c.expected))) << qPrintable(result);
        if (!result.startsWith(QStringLiteral("done"))) {
            // One field too long stops the whole save; nothing is cut to fit.
            EXPECT_EQ(count(QStringLiteral("C_TRANSUNIFORM")), 0);
            continue;
        }
        // A second save of the same editor stores the same texts.
        in.code = code;
        // Saving the same input again catches quotes that are doubled or lost on the update path:
        // O''Neil must keep exactly its two quotes.
        ASSERT_EQ(what(logic.save(in)), QStringLiteral("done"));
        const QString stored = QStringList{c.color.trimmed(), c.fabric.trimmed(), c.pattern.trimmed(),
                                           c.buttons.trimmed()}.join(QLatin1Char('|'));
        // COALESCE is needed because joining a null with || makes the whole line null, and an
        // empty text may be stored as null. The expected side is trimmed since outer blanks are
        // not stored.
        EXPECT_EQ(column(QStringLiteral("SELECT COALESCE(COLOR, '') || '|' || COALESCE(MATERIL, '') || '|' || "
                                        "COALESCE(PATTERN, '') || '|' || COALESCE(BUTTON, '') FROM C_TRANSUNIFORM")),
                  QStringList{stored});
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}

// The dialog as the item master opens it: a new variant, two schools ticked and assigned, then
// taken back one by one.
TEST_F(VariantTest, DialogAddsAVariantForTwoSchoolsAndTakesThemBack)
{
    {
        // Without an item every save, and every move, is refused with nothing written.
        TORVA115_Trans empty;
        empty.sSelectQuery();
        empty.cmdSave->click();
        empty.cmdRight->click();
        EXPECT_EQ(sink.numbers(), (QList<int>{22, 22}));
        EXPECT_EQ(count(QStringLiteral("C_TRANSUNIFORM")), 0);
        // The sink collects messages until cleared, and the later checks expect it to be empty or
        // to hold one number.
        sink.clear();
    }

    TORVA115_Trans dlg;
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("전용 관리"));
    EXPECT_EQ(dlg.cboGT25->itemText(0), QStringLiteral("(전체)"));
    EXPECT_EQ(dlg.cboGT24->count(), 4);
    // The trailing blank in the code must be gone when uniformCd() is read below.
    dlg.setItem(QStringLiteral("NB01 "), QStringLiteral("동복/남   자켓남   NB01"));
    dlg.sSelectQuery();
    EXPECT_EQ(dlg.uniformCd(), QStringLiteral("NB01"));
    EXPECT_EQ(dlg.lblUniformName->text(), QStringLiteral("동복/남   자켓남   NB01"));
    EXPECT_EQ(dlg.statusText(), QStringLiteral("조회된 데이터가 없습니다."));
    // The grid keeps blank lines even with no data, and the next step needs one to click on.
    EXPECT_EQ(dlg.SP1->MaxRows(), 25);
    EXPECT_TRUE(dlg.optUSEYN[0]->isChecked());

    // A blank list line starts a new variant ("미사용" until chosen again) and lists the schools.
    Q_EMIT dlg.SP1->clicked(1, 1);
    EXPECT_TRUE(dlg.optUSEYN[1]->isChecked());
    EXPECT_EQ(dlg.SP3->DataRowCnt(), 4);
    EXPECT_EQ(dlg.SP3->MaxRows(), 35);
    // The text and value calls take the row first and then the column, while the clicked signal
    // takes the column first. Row 1, column 5 is the name of the first school.
    EXPECT_EQ(gfSpreadGetText(*dlg.SP3, 1, 5), QStringLiteral("가람중"));
    dlg.txtColor->setText(QStringLiteral("곤색"));
    dlg.txtBtn->setText(QStringLiteral("금"));
    // Starting a new variant chose the other button, so without this line the variant would be
    // saved as held and the list line checked below would differ.
    dlg.optUSEYN[0]->setChecked(true);
    dlg.SP3->setValue(2, 1, QStringLiteral("1"));  // 다솜여고 003
    dlg.SP3->setValue(4, 1, QStringLiteral("1"));  // 라온유치원 004
    // Moving schools also saves. No variant is selected yet, so this one click creates TS01 and
    // stores both ticked schools with it.
    dlg.cmdRight->click();
    EXPECT_TRUE(sink.shown.isEmpty()) << qPrintable(sink.shown.value(0).text);
    EXPECT_EQ(variantsOf(QStringLiteral("NB01")), QStringList{QStringLiteral("TS01")});
    EXPECT_EQ(setOf(QStringLiteral("TS01")), (QStringList{QStringLiteral("003"), QStringLiteral("004")}));
    // The new code becomes the selection, so the next save is an update.
    EXPECT_EQ(dlg.selectedCode(), QStringLiteral("TS01"));
    EXPECT_EQ(dlg.statusText(), QStringLiteral("1건의 데이터가 조회되었습니다."));
    const QStringList listed{gfSpreadGetText(*dlg.SP1, 1, 1), gfSpreadGetText(*dlg.SP1, 1, 4),
                             gfSpreadGetText(*dlg.SP1, 1, 7), gfSpreadGetText(*dlg.SP1, 1, 8),
                             gfSpreadGetText(*dlg.SP1, 1, 9)};
    EXPECT_EQ(listed.join(QLatin1Char('|')), QStringLiteral("TS01|곤색|금|사용|2"));
    EXPECT_EQ(dlg.SP2->DataRowCnt(), 2);
    EXPECT_EQ(gfSpreadGetText(*dlg.SP2, 1, 5), QStringLiteral("다솜여고"));
    EXPECT_EQ(dlg.SP3->DataRowCnt(), 2);

    // A second save updates the selected variant rather than adding another.
    dlg.txtColor->setText(QStringLiteral("검정"));
    dlg.cmdSave->click();
    EXPECT_EQ(variantsOf(QStringLiteral("NB01")), QStringList{QStringLiteral("TS01")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT COLOR FROM C_TRANSUNIFORM")).toString(), QStringLiteral("검정"));

    // Ticking the header ticks every school; one taken back leaves one: message 8001, rows kept.
    Q_EMIT dlg.SP2->doubleClicked(1, 0);
    EXPECT_EQ(dlg.SP2->value(2, 1), QStringLiteral("1"));
    dlg.SP2->setValue(1, 1, QStringLiteral("0"));
    dlg.cmdLeft->click();
    EXPECT_EQ(sink.numbers(), QList<int>{8001});
    EXPECT_EQ(setOf(QStringLiteral("TS01")), (QStringList{QStringLiteral("003"), QStringLiteral("004")}));
    // The grids follow the move although the table kept both rows: one school on the assigned side
    // and three on the other, while C_TRANSSCHOOL still holds 003 and 004.
    EXPECT_EQ(dlg.SP2->DataRowCnt(), 1);
    EXPECT_EQ(dlg.SP3->DataRowCnt(), 3);

    // The last one taken back empties the set; the list shows the variant held, in dark red.
    sink.clear();
    dlg.SP2->setValue(1, 1, QStringLiteral("1"));
    dlg.cmdLeft->click();
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_TRUE(setOf(QStringLiteral("TS01")).isEmpty());
    EXPECT_EQ(dlg.SP3->DataRowCnt(), 4);
    EXPECT_EQ(gfSpreadGetText(*dlg.SP1, 1, 9), QStringLiteral("보류"));
    EXPECT_EQ(dlg.SP1->foreColor(1, 4), 192);

    // A new variant given one school is stored alone and selected, so the next school's move
    // stores both under its code instead of adding a third variant.
    Q_EMIT dlg.SP1->clicked(1, 2);
    dlg.txtColor->setText(QStringLiteral("회색"));
    dlg.SP3->setValue(1, 1, QStringLiteral("1"));
    dlg.cmdRight->click();
    EXPECT_EQ(sink.numbers(), QList<int>{8001});
    EXPECT_EQ(variantsOf(QStringLiteral("NB01")), (QStringList{QStringLiteral("TS01"), QStringLiteral("TS02")}));
    EXPECT_TRUE(setOf(QStringLiteral("TS02")).isEmpty());
    EXPECT_EQ(dlg.selectedCode(), QStringLiteral("TS02"));
    EXPECT_EQ(gfSpreadGetText(*dlg.SP1, 2, 4), QStringLiteral("회색"));
    // The school stays on the assigned side although it was not stored. The next move therefore
    // sends it together with the second school, and two are enough for the set to be written.
    EXPECT_EQ(dlg.SP2->DataRowCnt(), 1);
    dlg.SP3->setValue(1, 1, QStringLiteral("1"));
    dlg.cmdRight->click();
    EXPECT_EQ(variantsOf(QStringLiteral("NB01")), (QStringList{QStringLiteral("TS01"), QStringLiteral("TS02")}));
    EXPECT_EQ(setOf(QStringLiteral("TS02")).size(), 2);
    EXPECT_EQ(gfSpreadGetText(*dlg.SP1, 2, 9), QStringLiteral("2"));
}

using VariantsDialog = DbTest;

// Not a check: leaves a picture of the dialog over the demonstration company in the build folder,
// for a person to look at.
TEST_F(VariantsDialog, LeavesAPicture)
{
    // This runs on the plain database fixture, without the seeded schools above, because the
    // demonstration data is installed instead.
    QString error;
    ASSERT_TRUE(schema::installDemo(db::mainDb(), QStringLiteral("01"), &error)) << qPrintable(error);
    ItemVariants logic;
    VariantInput in;
    in.itemCode = QStringLiteral("NB01");
    in.color = QStringLiteral("진곤색");
    in.fabric = QStringLiteral("울 혼방");
    in.pattern = QStringLiteral("헤링본 줄무늬");
    in.buttons = QStringLiteral("금");
    in.inUse = true;
    in.schools = {QStringLiteral("001"), QStringLiteral("002")};
    ASSERT_TRUE(logic.save(in).ok());
    in.color = QStringLiteral("회색");
    // The code in the input is still empty, so the second save adds another variant instead of
    // changing the first. With no schools and the flag off, it gives the picture a held line.
    in.schools.clear();
    in.inUse = false;
    ASSERT_TRUE(logic.save(in).ok());

    TORVA115_Trans dlg;
    dlg.setItem(QStringLiteral("NB01"), QStringLiteral("동복/남   동복자켓(남)   NB01"));
    dlg.sSelectQuery();
    Q_EMIT dlg.SP1->clicked(1, 1);
    dlg.show();
    // The dialog must fit a screen of 1024 by 768.
    EXPECT_LE(dlg.width(), 1024);
    EXPECT_LE(dlg.height(), 768);
    // The folder is a macro that has to expand to a string literal, since it is joined with the
    // file name at compile time.
    EXPECT_TRUE(dlg.grab().save(QStringLiteral(QUELMO_BUILD_DIR "/dialog115_trans.png")));
    dlg.close();
    EXPECT_TRUE(sink.shown.isEmpty()) << qPrintable(sink.shown.value(0).text);
}
