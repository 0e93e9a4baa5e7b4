/*
 * Checks how a school's uniform items are listed, previewed and given their button orders, first
 * through the ButtonArrangement logic and then through the TORVA160 screen. The fixture fills
 * brand, shop, school, item and school-item rows before each test, and its helpers flatten query
 * results into short texts such as "NB01=20", so that one string shows an item and its order
 * together. The screen fixture inherits those rows, drives the grids and option buttons, and reads
 * the table back, so both layers are held to the same data.
 */
#include "dbtest.h"

#include "buttonarrangement.h"
#include "itemcode.h"
#include "login.h"

namespace {

// Brand "B1" has a shop in use handling schools 001 and 002 and a closed shop handling 002 again
// and 003; brand "B2" has a shop that handles no school. School 001 (middle, mixed) wears for boys
// two winter main items, an all-season shirt, a summer item, two sold-separately items and a held
// item; for girls one winter jacket. Unit types 01..10 are ordered 1..10.
class ButtonArrangementTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone. Without this check
        // the inserts below would still run on a database that may not be ready.
        if (HasFatalFailure())
            return;
        brand("B1", "일번");
        brand("B2", "이번");
        store("S1", "B1", "Y");
        store("S2", "B1", "N");
        store("S3", "B2", "Y");
        school("001", "가중", "1", "3");
        school("002", "나고", "2", "2");
        school("003", "다초", "3", "1");
        // School 004 is linked to no shop, so it must stay out of the school lists although its
        // level matches that of 001.
        school("004", "라중", "1", "1");
        handles("S1", "001");
        handles("S1", "002");
        handles("S2", "002");
        handles("S2", "003");
        // season, gender, sequence, name, part kind, unit type, in use
        item("N", "B", "01", "자켓", "1", "01");
        item("N", "B", "02", "바지", "2", "02");
        item("A", "U", "03", "셔츠", "1", "03");
        item("S", "B", "04", "하복", "1", "01");
        item("N", "U", "05", "가방", "3", "04");
        item("N", "U", "06", "명찰", "3", "04");
        item("N", "B", "07", "보류", "1", "01", "N");
        // school, gender, season, divide, sequence, order
        worn("001", "1", "N", "B", "01", 20);
        // NB02 has a lower order than NB01 but a later unit type. Sorting by the item's own order
        // alone would swap the two, so the pair shows that the unit type is compared first.
        worn("001", "1", "N", "B", "02", 10);
        // A null QVariant stores NULL, which is not the same as an order of 0. The item list puts
        // such a row first within its unit type, the saved preview puts it last.
        worn("001", "1", "A", "U", "03", QVariant());
        worn("001", "1", "S", "B", "04", 5);
        worn("001", "1", "N", "U", "05", QVariant());
        worn("001", "1", "N", "U", "06", 3);
        worn("001", "1", "N", "B", "07", 1);
        // NB01 is worn three times: by the boys of 001 (20), the girls of 001 (30) and the boys of
        // 002 (40). A save that matched on too few key columns would overwrite the 30 or the 40.
        worn("001", "2", "N", "B", "01", 30);
        worn("002", "1", "N", "B", "01", 40);
    }

    void brand(const char* code, const char* name)
    {
        exec(QStringLiteral("INSERT INTO C_BRAND (COMPANY, BRANDCD, BRANDNAME, USEYN) VALUES ('01', ?, ?, 'Y')"),
             {QString::fromUtf8(code), QString::fromUtf8(name)});
    }
    void store(const char* code, const char* brandCd, const char* use)
    {
        exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STORENAME, BRANDCD, USEYN) VALUES ('01', ?, ?, ?, ?)"),
             {QString::fromUtf8(code), QString::fromUtf8(code), QString::fromUtf8(brandCd), QString::fromUtf8(use)});
    }
    void school(const char* code, const char* name, const char* level, const char* divide)
    {
        exec(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL, SCHOOLDIVIDE, USEYN) "
                            "VALUES ('01', ?, ?, ?, ?, 'Y')"),
             {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(level), QString::fromUtf8(divide)});
    }
    void handles(const char* storeCd, const char* schoolCd)
    {
        exec(QStringLiteral("INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD, USEYN) VALUES ('01', ?, ?, 'Y')"),
             {QString::fromUtf8(storeCd), QString::fromUtf8(schoolCd)});
    }
    // Season, divide and sequence together form the item code the tests compare, so "N", "B", "01"
    // is later read as NB01. A submain of "3" makes the item one of those sold separately.
    void item(const char* season, const char* divide, const char* seq, const char* name, const char* submain,
              const char* unitType, const char* use = "Y")
    {
        exec(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNIFORMNAME, "
                            "SUBMAIN, UNITYPE, USEYN) VALUES ('01', ?, ?, ?, '', ?, ?, ?, ?)"),
             {QString::fromUtf8(season), QString::fromUtf8(divide), QString::fromUtf8(seq), QString::fromUtf8(name),
              QString::fromUtf8(submain), QString::fromUtf8(unitType), QString::fromUtf8(use)});
    }
    // The arguments put gender before season, while the statement's columns want season first; the
    // bind list below swaps them. Changing one without the other would file rows under the wrong
    // season and gender.
    void worn(const char* schoolCd, const char* gender, const char* season, const char* divide, const char* seq,
              const QVariant& order)
    {
        exec(QStringLiteral("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ, "
                            "UNIFORMCOMSEQ, USEYN, DISP_SEQ) VALUES ('01', ?, ?, ?, ?, ?, '', 'Y', ?)"),
             {QString::fromUtf8(schoolCd), QString::fromUtf8(season), QString::fromUtf8(gender), QString::fromUtf8(divide),
              QString::fromUtf8(seq), order});
    }

    // One text per school, in list order: level name, name, code and divide. A failed query is
    // recorded by the EXPECT and then treated as an empty list, so the test goes on to its
    // comparison instead of reading an unset optional.
    QStringList schoolLines(const QString& brandCd, const QString& level)
    {
        const std::optional<QList<ArrangedSchool>> rows = logic.listSchools(brandCd, level);
        EXPECT_TRUE(rows);
        QStringList out;
        for (const ArrangedSchool& s : rows.value_or(QList<ArrangedSchool>{}))
            out << QStringLiteral("%1 %2 %3 %4").arg(s.levelName, s.schoolName, s.schoolCd, s.schoolDivide);
        return out;
    }
    // Gives each item as code, "=" and order, with a leading "*" for one sold separately:
    // "*NU06=3" has order 3, "*NU05=" has none. The code is trimmed first, so padding does not
    // affect the comparison.
    static QStringList codes(const std::optional<QList<ArrangedItem>>& rows)
    {
        EXPECT_TRUE(rows);
        QStringList out;
        for (const ArrangedItem& i : rows.value_or(QList<ArrangedItem>{}))
            out << (i.separate ? QStringLiteral("*") : QString()) + i.itemCode.trimmed() + QLatin1Char('=') + i.order;
        return out;
    }
    // A snapshot of the whole table in key order, used before and after a save to show that
    // nothing changed. The boys' jacket of 001 reads "0011NB01=20", and a NULL order reads "-",
    // which keeps it apart from a stored 0.
    QStringList storedOrders()
    {
        return column(QStringLiteral("SELECT SCHOOLCD || SUDIVIDE || SEASON || DIVIDE || UNIFORMSEQ || '=' || "
                                     "COALESCE(CAST(DISP_SEQ AS VARCHAR(12)), '-') FROM C_SCHOOLUNIFORM "
                                     "ORDER BY SCHOOLCD, SUDIVIDE, SEASON, DIVIDE, UNIFORMSEQ"));
    }
    // Builds a line as the save and the typed preview receive it, without a grid. The name matters
    // in the save test, because a refusal quotes it.
    static ArrangedItem line(const QString& code, const QString& order, const QString& name = QStringLiteral("자켓"))
    {
        ArrangedItem l;
        l.itemCode = code;
        l.order = order;
        l.name = name;
        return l;
    }

    ButtonArrangement logic;
};

}  // namespace

// The expected order follows the level codes 1, 2, 3 and not their captions: as text, "고 등" would
// come before "중 등".
TEST_F(ButtonArrangementTest, SchoolsOfTheBrandsShopsOnceByLevelThenName)
{
    // The closed shop's schools count too; 002 is handled by both shops and listed once.
    EXPECT_EQ(schoolLines(QStringLiteral("B1"), QString()),
              (QStringList{QStringLiteral("중 등 가중 001 3"), QStringLiteral("고 등 나고 002 2"), QStringLiteral("KIDS 다초 003 1")}));
    EXPECT_EQ(schoolLines(QStringLiteral("B1"), QStringLiteral("2")), QStringList{QStringLiteral("고 등 나고 002 2")});
    EXPECT_TRUE(schoolLines(QStringLiteral("B2"), QString()).isEmpty());
    EXPECT_TRUE(schoolLines(QStringLiteral("B1"), QStringLiteral("9")).isEmpty());

    // The preset follows the school's divide: "1" and the mixed "3" give the boys, "2" and an
    // unset divide give the girls.
    EXPECT_EQ(logic.presetGender(QStringLiteral("1")), QStringLiteral("1"));
    EXPECT_EQ(logic.presetGender(QStringLiteral("3")), QStringLiteral("1"));
    EXPECT_EQ(logic.presetGender(QStringLiteral("2")), QStringLiteral("2"));
    EXPECT_EQ(logic.presetGender(QString()), QStringLiteral("2"));
}

// The season, gender and school filters are changed one at a time on the fixture's rows. The held
// item has order 1, so it would come before NB01 if it were not filtered out.
TEST_F(ButtonArrangementTest, ItemsOfOneSchoolAndGenderByUnitTypeThenOwnOrder)
{
    // The held item is left out; the season keeps 'A' and its own season.
    EXPECT_EQ(codes(logic.listItems(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("N"))),
              (QStringList{QStringLiteral("NB01=20"), QStringLiteral("NB02=10"), QStringLiteral("AU03="),
                           QStringLiteral("*NU05="), QStringLiteral("*NU06=3")}));
    // No season: every season; the summer item shares unit type 01 with a lower order.
    EXPECT_EQ(codes(logic.listItems(QStringLiteral("001"), QStringLiteral("1"), QString())).mid(0, 2),
              (QStringList{QStringLiteral("SB04=5"), QStringLiteral("NB01=20")}));
    // A unit type out of use counts as having no order.
    exec(QStringLiteral("UPDATE C_COMCODE SET USEYN = 'N' WHERE COMPANY = '01' AND L_GRP_COD = '01' AND S_GRP_COD = '03'"));
    // AU03 stood third while unit type 03 had its order. It now comes first, because a unit type
    // without an order sorts before order 1.
    EXPECT_EQ(codes(logic.listItems(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("N"))).first(),
              QStringLiteral("AU03="));
    // Girls' rows, also when no gender is chosen.
    for (const QString& gender : {QStringLiteral("2"), QString()})
        EXPECT_EQ(codes(logic.listItems(QStringLiteral("001"), gender, QStringLiteral("N"))),
                  QStringList{QStringLiteral("NB01=30")});
    // School 003 is handled by a shop but has no item rows. The result is a list with nothing in
    // it, not a failed query, since codes() expects the optional to be set.
    EXPECT_TRUE(codes(logic.listItems(QStringLiteral("003"), QStringLiteral("1"), QStringLiteral("N"))).isEmpty());
}

TEST_F(ButtonArrangementTest, SavedPreviewPutsTheUnitTypesOrderFirstAndUnorderedRowsLast)
{
    // The unit type's order comes first; among rows of one unit type, one without an order comes
    // last (the item list puts it first).
    exec(QStringLiteral("UPDATE C_SCHOOLUNIFORM SET DISP_SEQ = NULL WHERE SCHOOLCD = '001' AND SUDIVIDE = '1' "
                        "AND UNIFORMSEQ = '01'"));
    // Both calls read the same rows. NB01 stays first here even without an order, because its unit
    // type 01 comes before 02 whatever the two items' own orders are.
    EXPECT_EQ(codes(logic.listItems(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("N"))).mid(0, 2),
              (QStringList{QStringLiteral("NB01="), QStringLiteral("NB02=10")}));
    EXPECT_EQ(codes(logic.savedPreview(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("N"))),
              (QStringList{QStringLiteral("NB01="), QStringLiteral("NB02=10"), QStringLiteral("AU03="),
                           QStringLiteral("*NU06=3"), QStringLiteral("*NU05=")}));

    // More items than the preview holds: the first 18 main and sub items and the first 12
    // sold-separately items of that order.
    for (int i = 10; i < 30; ++i) {
        const QByteArray seq = QByteArray::number(i);
        // The remainders mix part kinds and unit types so that neither follows the sequence
        // number. Item 12 becomes a "2" of unit type 05, item 13 a "1" of unit type 02. With the
        // three items above this makes 23 main and sub items for 18 places.
        item("N", "G", seq.constData(), ("M" + seq).constData(), i % 2 ? "1" : "2", i % 3 ? "02" : "05");
        // Sequences divisible by 4 get no order, the others i % 7. Item 14 therefore has a real
        // order of 0 and item 16 has NULL, and these must land at opposite ends of their unit
        // type.
        worn("001", "1", "N", "G", seq.constData(), i % 4 ? QVariant(i % 7) : QVariant());
    }
    for (int i = 30; i < 44; ++i) {
        const QByteArray seq = QByteArray::number(i);
        item("N", "G", seq.constData(), ("S" + seq).constData(), "3", "04");
        // Fourteen more sold-separately items join NU05 and NU06, making 16 for 12 places. Item 30
        // has no order, while item 35 has order 0.
        worn("001", "1", "N", "G", seq.constData(), i % 3 ? QVariant(i % 5) : QVariant());
    }
    // Works out the expected order straight from the tables, apart from the method under test. A
    // missing unit type order counts as 0 and so comes first; a missing item order counts as 99
    // and so follows the small orders used here. The remaining sort columns settle ties, without
    // which the cut at 18 and 12 could fall differently from run to run.
    const QString select = QStringLiteral(
        "SELECT %1 FROM C_SCHOOLUNIFORM SU JOIN C_UNIFORM U ON U.COMPANY = SU.COMPANY AND U.SEASON = SU.SEASON "
        "AND U.DIVIDE = SU.DIVIDE AND U.UNIFORMSEQ = SU.UNIFORMSEQ AND U.UNIFORMCOMSEQ = SU.UNIFORMCOMSEQ "
        "LEFT JOIN C_COMCODE CC ON CC.COMPANY = U.COMPANY AND CC.L_GRP_COD = '01' AND CC.S_GRP_COD = U.UNITYPE "
        "LEFT JOIN C_GONGTONG GT28 ON GT28.L_GRP_COD = '28' AND GT28.S_GRP_COD = U.SUBMAIN "
        "WHERE SU.COMPANY = '01' AND SU.SCHOOLCD = '001' AND SU.SUDIVIDE = '1' AND U.USEYN = 'Y' "
        "AND SU.SEASON IN ('A', 'N') AND %2 "
        "ORDER BY COALESCE(CC.DISP_SEQ, 0), COALESCE(SU.DISP_SEQ, 99), GT28.DISP_SEQ, SU.SEASON, SU.DIVIDE, "
        "U.UNITYPE, SU.UNIFORMCOMSEQ, SU.UNIFORMSEQ");
    const QString code = itemCodeSql(QStringLiteral("SU"));
    // The limit applies to each group by itself, so a surplus of main items cannot push out the
    // sold-separately ones. COALESCE keeps an item without a part kind in the first group, where a
    // plain comparison with NULL would drop it.
    QStringList expected = column(select.arg(code, QStringLiteral("COALESCE(U.SUBMAIN, '') <> '3'"))).mid(0, 18);
    for (const QString& c : column(select.arg(code, QStringLiteral("U.SUBMAIN = '3'"))).mid(0, 12))
        expected << QLatin1Char('*') + c;
    QStringList shown;
    // Cuts off "=" and the order, since the query above yields codes alone.
    for (const QString& c : codes(logic.savedPreview(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("N"))))
        shown << c.section(QLatin1Char('='), 0, 0);
    EXPECT_EQ(shown.size(), 30);
    EXPECT_EQ(shown, expected);
}

TEST_F(ButtonArrangementTest, TypedPreviewSortsTheOrderCellsAsTextKeepingTheListedOrderOfTies)
{
    // As text, an empty order comes first, then "10", "10", "12", "9" and "abc"; as numbers, 9
    // would come before 10. A and F share "10" and keep the order they were passed in, so the sort
    // has to be stable. The line without an item code is dropped.
    const QList<ArrangedItem> sorted = logic.typedPreview(
        {line(QStringLiteral("A"), QStringLiteral("10")), line(QStringLiteral("B"), QStringLiteral("9")),
         line(QString(), QStringLiteral("1")),  // a blank line
         line(QStringLiteral("C"), QStringLiteral("abc")), line(QStringLiteral("D"), QString()),
         line(QStringLiteral("E"), QStringLiteral("12")), line(QStringLiteral("F"), QStringLiteral("10"))});
    QStringList order;
    for (const ArrangedItem& i : sorted)
        order << i.itemCode;
    EXPECT_EQ(order, (QStringList{QStringLiteral("D"), QStringLiteral("A"), QStringLiteral("F"), QStringLiteral("E"),
                                  QStringLiteral("B"), QStringLiteral("C")}));
}

TEST_F(ButtonArrangementTest, TypedOrdersAreWholeNumbersOrNothingIsWritten)
{
    // A set value is the order expected in the table; nullopt means that the save must be refused.
    struct Case { QString typed; std::optional<int> stored; };
    const Case cases[] = {
        {QStringLiteral("7"), 7},
        {QStringLiteral(" 12 "), 12},
        {QString(), 0},
        {QStringLiteral("abc"), 0},
        {QStringLiteral("-3"), -3},
        {QStringLiteral("1,000"), 1000},
        {QStringLiteral("2147483647"), 2147483647},
        {QStringLiteral("1.5"), std::nullopt},
        {QStringLiteral("1,00"), std::nullopt},
        {QStringLiteral("2147483648"), std::nullopt},
        {QStringLiteral("99999999999"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.typed));
        // Taken anew for each case, because the accepted cases before it have already changed the
        // table.
        const QStringList before = storedOrders();
        // The typed order is on the second line, after a good one.
        const Outcome saved = logic.saveOrders(QStringLiteral("001"), QStringLiteral("1"),
                                               {line(QStringLiteral("NB02"), QStringLiteral("77")),
                                                line(QStringLiteral("NB01"), c.typed, QStringLiteral("자켓"))});
        if (c.stored) {
            EXPECT_TRUE(saved.ok());
            // Empty and wholly non-numeric text is stored as 0, spaces around a number are
            // ignored, and a comma is accepted only where it groups thousands: "1,000" gives 1000,
            // while "1,00" is refused. 2147483647 is the largest 32-bit int, and one more is
            // refused rather than wrapped.
            EXPECT_EQ(scalar(QStringLiteral("SELECT DISP_SEQ FROM C_SCHOOLUNIFORM WHERE SCHOOLCD = '001' AND SUDIVIDE = '1' "
                                            "AND SEASON = 'N' AND DIVIDE = 'B' AND UNIFORMSEQ = '01'")).toInt(),
                      *c.stored);
            EXPECT_EQ(count(QStringLiteral("C_SCHOOLUNIFORM"), QStringLiteral("UNIFORMSEQ = '02' AND DISP_SEQ = 77")), 1);
            // The girls' row and the other school keep theirs.
            EXPECT_EQ(count(QStringLiteral("C_SCHOOLUNIFORM"), QStringLiteral("SUDIVIDE = '2' AND DISP_SEQ = 30")), 1);
            EXPECT_EQ(count(QStringLiteral("C_SCHOOLUNIFORM"), QStringLiteral("SCHOOLCD = '002' AND DISP_SEQ = 40")), 1);
            EXPECT_TRUE(sink.shown.isEmpty());
        } else {
            EXPECT_TRUE(saved.isRefused());
            // The message has to lead the user to the cell, so it opens with the quoted item name
            // and repeats the text as typed.
            EXPECT_TRUE(saved.text.startsWith(QStringLiteral("\"자켓\""))) << qPrintable(saved.text);
            EXPECT_TRUE(saved.text.contains(c.typed)) << qPrintable(saved.text);
            EXPECT_EQ(storedOrders(), before);
        }
        // Puts back 20, which no case types, so a value found by the next case must come from its
        // own save.
        exec(QStringLiteral("UPDATE C_SCHOOLUNIFORM SET DISP_SEQ = 20 WHERE SCHOOLCD = '001' AND SUDIVIDE = '1' "
                            "AND DIVIDE = 'B' AND UNIFORMSEQ = '01'"));
    }
    // No school shown: nothing to write.
    const QStringList before = storedOrders();
    EXPECT_TRUE(logic.saveOrders(QString(), QStringLiteral("1"), {line(QStringLiteral("NB01"), QStringLiteral("5"))}).ok());
    EXPECT_EQ(storedOrders(), before);
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 0);
}

// ---- the screen -----------------------------------------------------------------------------

#include "spreadgrid.h"
#include "torva160.h"
#include "testhome.h"
#include "gridtexts.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

// Adds what a live screen needs to the data of the logic tests; `logic` and the row helpers stay
// available for checking the table behind the screen.
class ButtonArrangementScreen : public ButtonArrangementTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        ButtonArrangementTest::SetUp();
    }
    // Choosing the brand is enough to fill the school list: the tests read SP1 straight after this
    // without calling a search.
    static void chooseBrand(TORVA160& screen, const QString& name) { screen.cboBRD->setCurrentText(name); }
    TestHome home;
};

}  // namespace

// One long session in which the steps build on each other: the school shown by the double-click
// stays the target of the later typing, previews and saves. Moving a step changes what the
// following ones find in the grids.
TEST_F(ButtonArrangementScreen, SchoolIsShownOrderedAndPreviewed)
{
    TORVA160 screen;
    screen.load();
    EXPECT_EQ(screen.cboGT22->currentIndex(), 1);  // the first season
    EXPECT_TRUE(screen.optSchLevl[0]->isChecked());
    EXPECT_EQ(screen.SP1->MaxRows(), 30);
    EXPECT_EQ(gfSpreadGetText(*screen.SP3, 0, 2), QStringLiteral("주,부품명"));
    EXPECT_EQ(gfSpreadGetText(*screen.SP4, 0, 2), QStringLiteral("별매품명"));
    ASSERT_EQ(screen.disabledButtons().size(), 2);

    chooseBrand(screen, QStringLiteral("이번"));
    // Brand "이번" has an open shop without schools, so the search succeeds with no rows and says so
    // on the status panel.
    EXPECT_EQ(screen.SP1->DataRowCnt(), 0);
    EXPECT_EQ(screen.statusPanelText(1), QStringLiteral("조회된 데이터가 없습니다."));

    chooseBrand(screen, QStringLiteral("일번"));
    EXPECT_EQ(gridColumnTrimmed(screen.SP1, 2), (QStringList{QStringLiteral("가중"), QStringLiteral("나고"), QStringLiteral("다초")}));
    EXPECT_EQ(screen.statusPanelText(1), QStringLiteral("3건의 데이터가 조회되었습니다."));
    screen.optSchLevl[2]->click();
    EXPECT_EQ(gridColumnTrimmed(screen.SP1, 2), QStringList{QStringLiteral("나고")});
    screen.optSchLevl[0]->click();

    // A mixed school presets the boys.
    screen.SP1_DblClick(2, 1);
    // SP1_DblClick takes the column before the row, while typeIn and gfSpreadGetText take the row
    // first.
    EXPECT_EQ(screen.Label2_2->text(), QStringLiteral("가중"));
    EXPECT_TRUE(screen.optSchDivi[1]->isChecked());
    EXPECT_EQ(gridColumnTrimmed(screen.SP3, 4), (QStringList{QStringLiteral("NB01"), QStringLiteral("NB02"), QStringLiteral("AU03")}));
    EXPECT_EQ(gridColumnTrimmed(screen.SP4, 4), (QStringList{QStringLiteral("NU05"), QStringLiteral("NU06")}));
    EXPECT_EQ(screen.SP3->MaxRows(), 30);

    screen.optView[0]->click();
    EXPECT_EQ(screen.cmdUfBtn[0]->text(), QStringLiteral("자켓"));
    EXPECT_EQ(screen.cmdUfBtn[2]->text(), QStringLiteral("셔츠"));
    EXPECT_EQ(screen.cmdUfBtn[3]->text(), QString());
    // The saved preview puts NU06 with order 3 before NU05 without one, the reverse of the grid
    // just checked.
    EXPECT_EQ(screen.cmdSMBtn[0]->text(), QStringLiteral("명찰"));

    // Another school's row becomes active without a double-click: the save still writes the
    // school whose items are shown. A decimal is refused first, with nothing written.
    screen.SP1->setActiveCell(2, 2);
    const QStringList before = storedOrders();
    ASSERT_TRUE(screen.SP3->typeIn(1, 3, QStringLiteral("1.5")));
    screen.cmdSave2->click();
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown.at(0).text.contains(QStringLiteral("1.5")));
    EXPECT_EQ(storedOrders(), before);
    sink.clear();

    ASSERT_TRUE(screen.SP3->typeIn(1, 3, QStringLiteral("9")));
    // Rows 1 to 3 of SP3 are NB01, NB02 and AU03 at this point, and row 2 of SP4 is NU06.
    ASSERT_TRUE(screen.SP3->typeIn(2, 3, QStringLiteral("10")));
    ASSERT_TRUE(screen.SP3->typeIn(3, 3, QStringLiteral("abc")));
    ASSERT_TRUE(screen.SP4->typeIn(2, 3, QStringLiteral("1")));
    // The preview as typed, before saving: the order cells compared as text (the refused "abc"
    // left an empty cell, then "10" before "9").
    screen.optView[1]->click();
    EXPECT_EQ(screen.cmdUfBtn[0]->text(), QStringLiteral("셔츠"));
    EXPECT_EQ(screen.cmdUfBtn[1]->text(), QStringLiteral("바지"));
    EXPECT_EQ(screen.cmdUfBtn[2]->text(), QStringLiteral("자켓"));
    EXPECT_EQ(screen.cmdSMBtn[0]->text(), QStringLiteral("가방"));
    // The typed preview also re-sorts the grid itself, so the save that follows gets its lines in
    // this new sequence and must match them by item code, not by row.
    EXPECT_EQ(gridColumnTrimmed(screen.SP3, 4), (QStringList{QStringLiteral("AU03"), QStringLiteral("NB02"), QStringLiteral("NB01")}));

    screen.cmdSave2->click();
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(screen.shownSchool(), QStringLiteral("001"));
    EXPECT_TRUE(screen.optSchDivi[1]->isChecked());
    // The seven boys' rows of 001. The empty cells of AU03 and NU05 are stored as 0, while the
    // held NB07 and the summer item SB04 are not listed for this season and keep 1 and 5.
    EXPECT_EQ(storedOrders().mid(0, 7),
              (QStringList{QStringLiteral("0011AU03=0"), QStringLiteral("0011NB01=9"), QStringLiteral("0011NB02=10"),
                           QStringLiteral("0011NB07=1"), QStringLiteral("0011NU05=0"), QStringLiteral("0011NU06=1"),
                           QStringLiteral("0011SB04=5")}));
    EXPECT_EQ(count(QStringLiteral("C_SCHOOLUNIFORM"), QStringLiteral("SCHOOLCD = '002' AND DISP_SEQ = 40")), 1);
    // Saved as 0, shown empty; listed again in the new order.
    EXPECT_EQ(gridColumnTrimmed(screen.SP3, 4), (QStringList{QStringLiteral("NB01"), QStringLiteral("NB02"), QStringLiteral("AU03")}));
    EXPECT_EQ(gfSpreadGetText(*screen.SP3, 3, 3), QString());

    // The girls' rows by hand.
    screen.optSchDivi[2]->click();
    EXPECT_EQ(gridColumnTrimmed(screen.SP3, 4), QStringList{QStringLiteral("NB01")});
    EXPECT_EQ(gridColumnTrimmed(screen.SP4, 4), QStringList{});

    // Clearing empties the grids, the school name and the buttons and resets the level, but keeps
    // the brand. That is why the search below finds the three schools again without a new choice.
    screen.m_clear();
    EXPECT_EQ(screen.SP1->DataRowCnt(), 0);
    EXPECT_EQ(screen.SP3->DataRowCnt(), 0);
    EXPECT_EQ(screen.Label2_2->text(), QString());
    EXPECT_EQ(screen.cmdUfBtn[0]->text(), QString());
    EXPECT_TRUE(screen.optSchLevl[0]->isChecked());
    EXPECT_EQ(screen.cboBRD->currentText(), QStringLiteral("일번"));
    screen.m_Search();
    EXPECT_EQ(screen.SP1->DataRowCnt(), 3);
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 0);
}
