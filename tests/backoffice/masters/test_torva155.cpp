/*
 * Checks how display orders for unit types and uniform items are listed, typed and saved, first
 * through the logic object and then through the screen built on it. The fixture seeds a small set
 * of items beside the company's unit types. Each test changes some rows, lists or saves, and
 * compares the result with the tables read back by plain SQL. The screen fixture builds on the
 * same seed, so both levels share one set of expected codes. Refused saves are checked from two
 * sides: the outcome or message returned, and stored orders that stay as they were.
 */
#include "dbtest.h"

#include "displayorders.h"
#include "login.h"

namespace {

// The company starts with its ten unit types '01'..'10' in use, ordered 1..10.
class DisplayOrdersTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        // A fatal failure inside the base SetUp ends only that function, so without this check the
        // inserts below would still run on a database that failed to set up.
        if (HasFatalFailure())
            return;
        // season, gender, sequence, sub-item sequence, name, item group, unit type, in use, order
        item("N", "B", "01", "", "자켓", "1", "01", "Y", QVariant());
        // The two sub-items of NB01 are not listed themselves, but a save of NB01 must reach both,
        // including the second, which is out of use.
        item("N", "B", "01", "01", "자켓 공통", "1", "01", "Y", 4);
        item("N", "B", "01", "02", "자켓 보류", "1", "01", "N", 4);
        // Shares gender B and sequence 01 with the winter jacket, so a save that matched without
        // the season would change this row too.
        item("S", "B", "01", "", "하복자켓", "1", "01", "Y", 2);
        item("N", "G", "02", "", "치마", "2", "02", "Y", 1);
        item("A", "U", "01", "", "가셔츠", "2", "01", "Y", 2);
        item("N", "U", "03", "", "넥타이", "3", "01", "Y", 2);
        item("N", "G", "04", "", "하복가방", "2", "01", "Y", 2);
        // Out of use, so it must not be listed, and its order 7 must survive saves of other items.
        item("N", "G", "05", "", "보류품", "1", "02", "N", 7);
        item("S", "U", "07", "", "조끼", "1", "99", "Y", 1);  // a unit type the company does not have
        // Order 0 would sort this row ahead of the seeded orders 1 to 10, so a listing that did
        // not filter by company would show it at once.
        exec(QStringLiteral("INSERT INTO C_COMCODE (COMPANY, L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) "
                            "VALUES ('02', '01', '01', '남의것', 0, 'Y')"));
    }

    void item(const char* season, const char* divide, const char* seq, const char* comSeq, const char* name,
              const char* group, const char* unitType, const char* use, const QVariant& order)
    {
        exec(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNIFORMNAME, "
                            "SUBMAIN, UNITYPE, USEYN, DISP_SEQ) VALUES ('01', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {QString::fromUtf8(season), QString::fromUtf8(divide), QString::fromUtf8(seq), QString::fromUtf8(comSeq),
              QString::fromUtf8(name), QString::fromUtf8(group), QString::fromUtf8(unitType), QString::fromUtf8(use),
              order});
    }
    // Sets order and use flag together. Leaving out the flag puts the unit type back in use, even
    // if an earlier call had taken it out.
    void unitOrder(const char* code, const QVariant& order, const char* use = "Y")
    {
        exec(QStringLiteral("UPDATE C_COMCODE SET DISP_SEQ = ?, USEYN = ? WHERE COMPANY = '01' AND L_GRP_COD = '01' "
                            "AND S_GRP_COD = ?"),
             {order, QString::fromUtf8(use), QString::fromUtf8(code)});
    }
    // Flattens each listed unit type to one line, so that a single comparison checks content and
    // sequence. A missing order leaves the line ending in a space.
    QStringList unitLines()
    {
        const std::optional<QList<UnitTypeOrder>> rows = logic.listUnitTypes();
        // The ASSERT macros need a void function, so a failed listing is recorded here and
        // value_or then supplies an empty list instead of reading an empty optional.
        EXPECT_TRUE(rows);
        QStringList out;
        for (const UnitTypeOrder& u : rows.value_or(QList<UnitTypeOrder>{}))
            out << QStringLiteral("%1 %2 %3 %4 %5 %6").arg(u.groupOrder, u.groupLabel, u.groupCd, u.code, u.name, u.order);
        return out;
    }
    QStringList itemLines()
    {
        const std::optional<QList<ItemOrder>> rows = logic.listItems();
        EXPECT_TRUE(rows);
        QStringList out;
        for (const ItemOrder& i : rows.value_or(QList<ItemOrder>{}))
            out << QStringLiteral("%1 %2").arg(i.baseCode, i.order);
        return out;
    }
    // Reads items as key=order, past the logic under test. A missing order becomes '-', which
    // keeps it distinct from a stored 0: the seeded jacket reads NB01=-, and after saving an empty
    // order it would read NB01=0.
    QStringList storedItemOrders()
    {
        return column(QStringLiteral("SELECT SEASON || DIVIDE || UNIFORMSEQ || UNIFORMCOMSEQ || '=' || "
                                     "COALESCE(CAST(DISP_SEQ AS VARCHAR(12)), '-') FROM C_UNIFORM "
                                     "ORDER BY SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ"));
    }
    QStringList storedUnitOrders()
    {
        return column(QStringLiteral("SELECT S_GRP_COD || '=' || COALESCE(CAST(DISP_SEQ AS VARCHAR(12)), '-') FROM C_COMCODE "
                                     "WHERE COMPANY = '01' AND L_GRP_COD = '01' ORDER BY S_GRP_COD"));
    }
    // Taken before and after a refused save; an unchanged count shows that the attempt added no
    // audit row.
    qint64 auditRows() { return auditScalar(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT")).toLongLong(); }

    // Only the code and the order vary between the lines the tests save; the group values are
    // fixed and the name stays empty.
    static UnitTypeOrder unitLine(const QString& code, const QString& order)
    {
        return {QStringLiteral("9"), QStringLiteral("품종"), QStringLiteral("01"), code, QString(), order};
    }
    static ItemOrder itemLine(const QString& code, const QString& order)
    {
        ItemOrder line;
        line.baseCode = code;
        line.order = order;
        return line;
    }

    DisplayOrders logic;
};

}  // namespace

TEST_F(DisplayOrdersTest, UnitTypesInUseByTheirOrderMissingFirst)
{
    // Takes 04 to 10 out of use, padding the number to two digits to match the stored codes. Code
    // 04 comes back below through the default flag of unitOrder.
    for (int i = 4; i <= 10; ++i)
        unitOrder(qPrintable(QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'))), 0, "N");
    unitOrder("03", 2);
    unitOrder("01", 1);
    unitOrder("02", QVariant());
    unitOrder("04", 1);  // a tie, broken by the code
    EXPECT_EQ(unitLines(), (QStringList{QStringLiteral("9 품종 01 02 하의 "), QStringLiteral("9 품종 01 01 상의 1"),
                                        QStringLiteral("9 품종 01 04 조끼 1"), QStringLiteral("9 품종 01 03 셔츠 2")}));
}

TEST_F(DisplayOrdersTest, BaseItemsInUseByUnitTypeThenOwnOrder)
{
    unitOrder("02", 0);
    unitOrder("01", 5, "N");  // out of use: its items stay listed under its order
    // Unit type 02 (order 0): 치마. Unit type 01 (order 5): the item without an order first, then
    // order 2 by season order (N before S before A), within season N by item group before name.
    // Unit type 99 has no row: order 9.
    EXPECT_EQ(itemLines(), (QStringList{QStringLiteral("NG02 1"), QStringLiteral("NB01 "), QStringLiteral("NG04 2"),
                                        QStringLiteral("NU03 2"),
                                        QStringLiteral("SB01 2"), QStringLiteral("AU01 2"), QStringLiteral("SU07 1")}));
    const std::optional<QList<ItemOrder>> rows = logic.listItems();
    ASSERT_TRUE(rows);
    const ItemOrder& first = rows->at(0);
    EXPECT_EQ(QStringList({first.seasonName, first.itemGroupName, first.unitTypeName, first.name, first.genderName}),
              (QStringList{QStringLiteral("동복"), QStringLiteral("부품목"), QStringLiteral("하의"), QStringLiteral("치마"),
                           QStringLiteral("여")}));
    EXPECT_TRUE(rows->at(6).unitTypeName.isEmpty());
}

TEST_F(DisplayOrdersTest, ItemOrderGoesToTheBaseItemAndAllItsSubItems)
{
    // NB01 stands for season N, gender B and sequence 01, so one line updates three rows: the base
    // item and sub-items 01 and 02. The line without a code is skipped, so its 8 appears nowhere,
    // and the empty order of NG02 is stored as 0.
    const Outcome saved = logic.saveItemOrders({itemLine(QStringLiteral("NB01"), QStringLiteral("5")),
                                                itemLine(QString(), QStringLiteral("8")),  // a blank line
                                                itemLine(QStringLiteral("NG02"), QString())});
    EXPECT_TRUE(saved.ok());
    // The held sub-item follows its base item; the summer item of the same gender and sequence and
    // the unlisted items keep theirs.
    EXPECT_EQ(storedItemOrders(), (QStringList{QStringLiteral("AU01=2"), QStringLiteral("NB01=5"), QStringLiteral("NB0101=5"),
                                               QStringLiteral("NB0102=5"), QStringLiteral("NG02=0"), QStringLiteral("NG04=2"),
                                               QStringLiteral("NG05=7"), QStringLiteral("NU03=2"), QStringLiteral("SB01=2"), QStringLiteral("SU07=1")}));
    EXPECT_TRUE(sink.shown.isEmpty());
    // Saving no items at all succeeds, whereas saving no unit types is refused with message 17.
    EXPECT_TRUE(logic.saveItemOrders({}).ok());
}

TEST_F(DisplayOrdersTest, TypedOrdersAreWholeNumbersOrNothingIsWritten)
{
    // An empty stored value means that the typed text must be refused.
    struct Case { QString typed; std::optional<int> stored; };
    // Surrounding blanks are dropped, and text that is no number counts as 0. A comma is accepted
    // only as a proper thousands separator, so 1,000 passes and 1,00 does not. A decimal point is
    // refused even in 3.0. The upper limit is that of a 32-bit int: 2147483647 is stored and one
    // more is refused.
    const Case cases[] = {
        {QStringLiteral("3"), 3},
        {QStringLiteral(" 12 "), 12},
        {QString(), 0},
        {QStringLiteral("abc"), 0},
        {QStringLiteral("-3"), -3},
        {QStringLiteral("1,000"), 1000},
        {QStringLiteral("2147483647"), 2147483647},
        {QStringLiteral("1.5"), std::nullopt},
        {QStringLiteral("3.0"), std::nullopt},
        {QStringLiteral("1,00"), std::nullopt},
        {QStringLiteral("2147483648"), std::nullopt},
        {QStringLiteral("99999999999"), std::nullopt},
        {QStringLiteral("-99999999999"), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.typed));
        // Snapshots are taken anew on each pass because the accepted cases change the tables for
        // those that follow.
        const QStringList unitsBefore = storedUnitOrders();
        const QStringList itemsBefore = storedItemOrders();
        const qint64 audit = auditRows();
        // The typed order is on the second line, after a good one.
        const Outcome units = logic.saveUnitTypeOrders({unitLine(QStringLiteral("02"), QStringLiteral("77")),
                                                        unitLine(QStringLiteral("01"), c.typed)});
        const Outcome items = logic.saveItemOrders({itemLine(QStringLiteral("NG02"), QStringLiteral("77")),
                                                    itemLine(QStringLiteral("NB01"), c.typed)});
        if (c.stored) {
            EXPECT_TRUE(units.ok());
            EXPECT_TRUE(items.ok());
            EXPECT_EQ(scalar(QStringLiteral("SELECT DISP_SEQ FROM C_COMCODE WHERE COMPANY = '01' AND L_GRP_COD = '01' AND S_GRP_COD = '01'")).toLongLong(), *c.stored);
            // Three rows are the jacket and its two sub-items; the summer jacket falls outside the
            // season condition.
            EXPECT_EQ(count(QStringLiteral("C_UNIFORM"), QStringLiteral("SEASON = 'N' AND DIVIDE = 'B' AND DISP_SEQ = ?"), {*c.stored}), 3);
            EXPECT_EQ(count(QStringLiteral("C_UNIFORM"), QStringLiteral("SEASON = 'N' AND DIVIDE = 'G' AND UNIFORMSEQ = '02' AND DISP_SEQ = 77")), 1);
        } else {
            // The refusal names the line by its position counted from 1, here the second, and
            // quotes the text as it was typed.
            for (const Outcome& o : {units, items}) {
                EXPECT_TRUE(o.isRefused());
                EXPECT_TRUE(o.text.startsWith(QStringLiteral("2행"))) << qPrintable(o.text);
                EXPECT_TRUE(o.text.contains(c.typed)) << qPrintable(o.text);
            }
            EXPECT_EQ(storedUnitOrders(), unitsBefore);
            EXPECT_EQ(storedItemOrders(), itemsBefore);
            EXPECT_EQ(auditRows(), audit);
        }
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(DisplayOrdersTest, NoUnitTypeListedIsMessage17AndWritesNothing)
{
    exec(QStringLiteral("UPDATE C_COMCODE SET USEYN = 'N' WHERE COMPANY = '01'"));
    EXPECT_EQ(unitLines(), QStringList{});
    const QStringList before = storedUnitOrders();
    const qint64 audit = auditRows();
    // A blank line in which an order was typed names no unit type either.
    UnitTypeOrder blank;
    // The code stays empty, so this list has one line but still counts as having no unit type.
    blank.order = QStringLiteral("4");
    for (const QList<UnitTypeOrder>& lines : {QList<UnitTypeOrder>{}, QList<UnitTypeOrder>{blank}}) {
        const Outcome result = logic.saveUnitTypeOrders(lines);
        EXPECT_TRUE(result.isRefused());
        EXPECT_EQ(result.message, 17);
    }
    EXPECT_EQ(storedUnitOrders(), before);
    EXPECT_EQ(auditRows(), audit);
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 0);
    // The logic only returns the refusal and shows nothing itself; the screen test at the end
    // expects the same message to be shown.
    EXPECT_TRUE(sink.shown.isEmpty());
}

// ---- the screen -----------------------------------------------------------------------------

#include "spreadgrid.h"
#include "torva155.h"
#include "testhome.h"
#include "gridtexts.h"

#include <QGroupBox>
#include <QPushButton>

namespace {

class DisplayOrderScreen : public DisplayOrdersTest {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no screen is built
        // without a valid home.
        ASSERT_TRUE(home.isValid());
        DisplayOrdersTest::SetUp();
    }
    TestHome home;
};

}  // namespace

TEST_F(DisplayOrderScreen, OrdersAreTypedSavedAndListedAgain)
{
    TORVA155 screen;
    screen.load();
    EXPECT_EQ(screen.Frame4->title(), QStringLiteral("코드순서 리스트"));
    EXPECT_EQ(screen.Frame1->title(), QStringLiteral("복종순 리스트"));
    EXPECT_EQ(screen.cmdSave3->text(), QStringLiteral("등록"));
    EXPECT_EQ(screen.statusPanelText(1), QString());
    ASSERT_EQ(screen.disabledButtons().size(), 2);
    EXPECT_EQ(screen.disabledButtons().at(0).toolbar, QStringLiteral("TobToolBar1"));
    EXPECT_EQ(screen.disabledButtons().at(0).first, 2);
    EXPECT_EQ(screen.disabledButtons().at(1).last, 3);
    // Grid calls take the row before the column, and row 0 is the header.
    EXPECT_EQ(gfSpreadGetText(*screen.SP2, 0, 7), QStringLiteral("정렬"));
    EXPECT_EQ(screen.SP3->colWidth(1), 0.0);
    EXPECT_EQ(screen.SP3->MaxRows(), 30);
    EXPECT_EQ(screen.SP2->MaxRows(), 35);
    EXPECT_EQ(gridColumn(screen.SP3, 4).mid(0, 3), (QStringList{QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("03")}));
    EXPECT_EQ(gfSpreadGetText(*screen.SP3, 1, 2), QStringLiteral("품종"));
    // With the seeded unit orders, type 01 comes before 02, so NG02 follows all items of type 01.
    // SU07 is still last, as its unit type has no row.
    EXPECT_EQ(gridColumn(screen.SP2, 4), (QStringList{QStringLiteral("NB01"), QStringLiteral("NG04"), QStringLiteral("NU03"),
                                                     QStringLiteral("SB01"), QStringLiteral("AU01"), QStringLiteral("NG02"),
                                                     QStringLiteral("SU07")}));

    // Unit type 03 before 01: the item list regroups with them. An order typed into a blank line
    // below the list changes nothing.
    ASSERT_TRUE(screen.SP3->typeIn(1, 6, QStringLiteral("2")));
    ASSERT_TRUE(screen.SP3->typeIn(3, 6, QStringLiteral("1")));
    ASSERT_TRUE(screen.SP3->typeIn(2, 6, QString()));
    ASSERT_TRUE(screen.SP3->typeIn(20, 6, QStringLiteral("5")));
    // Stores 2 for unit type 01, 1 for 03 and 0 for the emptied 02. The new sequence 02, 03, 01
    // shows that the grid was filled again after the save, and the order typed in row 20 is gone
    // with it.
    screen.cmdSave3->click();
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(gridColumn(screen.SP3, 4).mid(0, 3), (QStringList{QStringLiteral("02"), QStringLiteral("03"), QStringLiteral("01")}));
    EXPECT_EQ(gfSpreadGetText(*screen.SP3, 1, 6), QString());  // saved as 0, shown empty
    EXPECT_EQ(screen.SP3->DataRowCnt(), 10);
    // Saving unit types also refreshes the item list: type 02 now has order 0, which brings its
    // only listed item to the top.
    EXPECT_EQ(gridColumn(screen.SP2, 4).first(), QStringLiteral("NG02"));

    // A decimal is refused with the row named; the typed values stay for correction.
    const QStringList itemsBefore = storedItemOrders();
    // Row 1 now holds NG02 and row 2 NB01. The text abc counts as 0 and is acceptable, so the
    // refusal has to name row 2.
    ASSERT_TRUE(screen.SP2->typeIn(1, 7, QStringLiteral("abc")));
    ASSERT_TRUE(screen.SP2->typeIn(2, 7, QStringLiteral("1.5")));
    screen.cmdSave2->click();
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown.at(0).text.startsWith(QStringLiteral("2행"))) << qPrintable(sink.shown.at(0).text);
    EXPECT_EQ(storedItemOrders(), itemsBefore);
    EXPECT_EQ(gfSpreadGetText(*screen.SP2, 1, 7), QStringLiteral("0"));
    EXPECT_EQ(gfSpreadGetText(*screen.SP2, 2, 7), QStringLiteral("1.5"));

    // The refusal is still in the sink and would fail the check for no messages after the next
    // save.
    sink.clear();
    // The refused save left the rows in place, so row 2 is still NB01 and its 9 reaches three
    // stored rows. The 0 left in row 1 is saved for NG02 in the same click.
    ASSERT_TRUE(screen.SP2->typeIn(2, 7, QStringLiteral("9")));
    screen.cmdSave2->click();
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(count(QStringLiteral("C_UNIFORM"), QStringLiteral("SEASON = 'N' AND DIVIDE = 'G' AND UNIFORMSEQ = '02' AND DISP_SEQ = 0")), 1);
    EXPECT_EQ(count(QStringLiteral("C_UNIFORM"), QStringLiteral("SEASON = 'N' AND DIVIDE = 'B' AND DISP_SEQ = 9")), 3);

    // Clear empties both lists to 30 lines; Search reads them again.
    screen.m_clear();
    EXPECT_EQ(screen.SP2->DataRowCnt(), 0);
    EXPECT_EQ(screen.SP2->MaxRows(), 30);
    screen.m_Search();
    EXPECT_EQ(screen.SP3->DataRowCnt(), 10);
    EXPECT_EQ(screen.SP2->DataRowCnt(), 7);
}

TEST_F(DisplayOrderScreen, NoUnitTypeShowsMessage17AndLogsNothing)
{
    exec(QStringLiteral("UPDATE C_COMCODE SET USEYN = 'N' WHERE COMPANY = '01'"));
    TORVA155 screen;
    screen.load();
    EXPECT_EQ(screen.SP3->DataRowCnt(), 0);
    EXPECT_EQ(screen.SP2->DataRowCnt(), 7);  // the items are still listed
    const QStringList before = storedUnitOrders();
    // The list is empty, so this order sits in a row without a code and the save finds no unit
    // type to write.
    ASSERT_TRUE(screen.SP3->typeIn(1, 6, QStringLiteral("3")));
    screen.cmdSave3->click();
    // Compares the whole list of shown numbers, so a second message would fail the test as well.
    EXPECT_EQ(sink.numbers(), QList<int>{17});
    EXPECT_EQ(storedUnitOrders(), before);
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 0);
}
