#include "reservefixture.h"

#include "reservestock.h"

namespace {

QList<qint64> slots(std::initializer_list<qint64> first)
{
    QList<qint64> out(first);
    while (out.size() < kSizeSlots)
        out << 0;
    return out;
}

}  // namespace

using ReserveStockTest = ReserveFixture;

// Open lines less what came in against them, over the brand's shops; a line given up, a receipt
// under another supplier, another brand's shop and another school count nothing.
TEST_F(ReserveStockTest, ExpectedIsOrderedLessReceivedPerLine)
{
    order("01", 1, "001", "NB01", "A", 5, 1);  // nothing in yet
    order("01", 2, "001", "NB01", "I", 5);      // 2 and 1 in: 2 left
    receive("01", 1, 2, "001", "NB01", 2);
    receive("01", 2, 2, "001", "NB01", 1);
    order("01", 3, "001", "NB01", "E", 9);      // given up
    order("01", 4, "001", "NB01", "A", 2);      // 3 in: -1
    receive("01", 3, 4, "001", "NB01", 3);
    order("01", 5, "001", "NB01", "A", 4);      // the receipt names another supplier: 4 left
    receive("01", 4, 5, "001", "NB01", 4, "X");
    order("03", 1, "001", "NB01", "A", 3);      // another shop of the brand
    order("02", 1, "001", "NB01", "A", 50);     // another brand
    order("01", 6, "002", "NB01", "A", 70);     // another school
    order("01", 7, "001", "NB01", "A", 90, 0, y(-1));  // another model year
    ReserveStock stock(shop);
    EXPECT_EQ(stock.expected("001", "NB01"), slots({5 + 2 - 1 + 4 + 3, 1}));
}

// A common sub-item counts at every school; its labels stay the chosen school's.
TEST_F(ReserveStockTest, CommonSubItemCountsEverySchool)
{
    order("01", 1, "001", "NB0101", "A", 2);
    order("01", 2, "002", "NB0101", "A", 3);
    reservedUnit("01", "001", label(1), kPending, "NB0101");
    reservedUnit("01", "002", label(1), kPending, "NB0101");
    exec("UPDATE S_ORDERDETAIL SET SCHOOLCD = '002' WHERE ORDSEQ = '002'");
    exec("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SUDIVIDE, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, USEYN, DISP_SEQ) "
         "VALUES ('01', '002', '1', 'N', 'B', '01', '01', 'Y', 2)");
    ReserveStock stock(shop);
    EXPECT_EQ(stock.expected("001", "NB0101"), slots({5}));
    // The kids' school reads its own table: the unit sold there in a senior size counts nowhere.
    EXPECT_EQ(stock.unsecured("001", "NB0101"), slots({1}));
    EXPECT_EQ(stock.sizeLabels("001", "NB0101")->value(0), label(1));
    EXPECT_EQ(stock.expected("001", "NB01"), slots({}));
}

// Only pending, live, billed, uncancelled units not handed over count, in the slot their size
// labels; a size no label carries counts nowhere; the brand's other shop counts.
TEST_F(ReserveStockTest, UnsecuredCountsPendingUnitsInTheirSlot)
{
    reservedUnit("01", "001", label(1));
    reservedUnit("01", "002", label(3));
    reservedUnit("03", "001", label(3));
    reservedUnit("01", "003", label(3), QString(today));  // secured
    reservedUnit("01", "004", "XX");                       // no label
    reservedUnit("01", "005", label(1));
    exec("UPDATE S_REPAIRDETAIL SET DEBENTDT = ? WHERE ORDSEQ = '005'", {today});
    reservedUnit("01", "006", label(1));
    exec("UPDATE S_ORDERHEAD SET BILLNO = '' WHERE ORDSEQ = '006'");
    reservedUnit("01", "007", label(1));
    exec("UPDATE S_ORDERHEAD SET CANCELDT = ? WHERE ORDSEQ = '007'", {today});
    reservedUnit("01", "008", label(1));
    exec("UPDATE S_REPAIRDETAIL SET USEYN = 'N' WHERE ORDSEQ = '008'");
    reservedUnit("02", "001", label(1));  // another brand
    ReserveStock stock(shop);
    EXPECT_EQ(stock.unsecured("001", "NB01"), slots({1, 0, 2}));

    // 5 expected, 7 unsecured: -2 available.
    ReserveSummary s{slots({5, 3}), slots({7, 3}), {}};
    EXPECT_EQ(s.available(), slots({-2, 0}));
}

TEST_F(ReserveStockTest, SizeLabelsAreTheSchoolsRowOrEmpty)
{
    ReserveStock stock(shop);
    const std::optional<QStringList> labels = stock.sizeLabels("001", "NB01");
    ASSERT_TRUE(labels);
    EXPECT_EQ(labels->value(0), label(1));
    EXPECT_EQ(labels->value(23), label(24));
    // An item the school does not wear has no row: 24 empty labels, no size can be pressed.
    EXPECT_EQ(stock.sizeLabels("002", "NB02"), QStringList(kSizeSlots, QString()));
    EXPECT_EQ(stock.sizeLabels("001", ""), QStringList(kSizeSlots, QString()));
}

// Schools in use sharing a variant number of the item with the sale's school, by code; twelve
// of them come back whole (the window shows as many as it has buttons).
TEST_F(ReserveStockTest, EquivalentSchoolsShareAVariantOfTheItem)
{
    exec("INSERT INTO C_TRANSUNIFORM (COMPANY, TRANSCD, TRANSSEQ, UNIFORMCD) VALUES ('01', 'TS', '01', 'NB01'), ('01', 'TS', '02', 'NB02')");
    exec("INSERT INTO C_TRANSSCHOOL (COMPANY, TRANSCD, TRANSSEQ, SCHOOLCD) VALUES ('01', 'TS', '01', '001'), ('01', 'TS', '02', '001')");
    for (int i = 12; i >= 0; --i) {
        const QString code = QStringLiteral("%1").arg(100 + i, 3, 10, QLatin1Char('0'));
        exec("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL, USEYN) VALUES ('01', ?, ?, '1', ?)",
             {code, u("학교") + code, i == 5 ? "N" : "Y"});
        // 112 only on the other item's variant.
        exec("INSERT INTO C_TRANSSCHOOL (COMPANY, TRANSCD, TRANSSEQ, SCHOOLCD) VALUES ('01', 'TS', ?, ?)", {i == 12 ? "02" : "01", code});
    }
    ReserveStock stock(shop);
    const std::optional<QList<ReserveSchool>> found = stock.equivalentSchools("001", "NB01");
    ASSERT_TRUE(found);
    QStringList codes;
    for (const ReserveSchool& s : *found)
        codes << s.code;
    EXPECT_EQ(codes, QStringList({"100", "101", "102", "103", "104", "106", "107", "108", "109", "110", "111"}));
    EXPECT_EQ(found->first().name, u("학교100"));
    EXPECT_TRUE(stock.equivalentSchools("002", "NB01")->isEmpty());
}

// The older year's 'J' row on top for an item of table 'J' only; the base year's row of the
// item's own table under it; a level that is no number reads the senior tables.
TEST_F(ReserveStockTest, StockHeaderRowsFollowTheItemsTable)
{
    ReserveStock stock(shop);
    const QString older = QString::number((year - 1) % 10);
    const QString base = QString::number(year % 10);
    const std::optional<StockHeader> j = stock.stockHeader("J", "1");
    ASSERT_TRUE(j);
    EXPECT_EQ(j->top.value(0), older + "J1");
    EXPECT_EQ(j->second.value(0), base + "J1");
    const std::optional<StockHeader> p = stock.stockHeader("P", "2");
    EXPECT_TRUE(p->top.isEmpty());
    EXPECT_EQ(p->second.value(23), base + "P24");
    EXPECT_EQ(stock.stockHeader("J", "3")->second.value(0), "k" + base + "J1");
    EXPECT_EQ(stock.stockHeader("J", "")->second.value(0), base + "J1");
    EXPECT_TRUE(stock.stockHeader("X", "1")->second.isEmpty());
}

// The opened shop's stock by two-digit year and season, newest first, the same figures the
// database view gives; years after the model year never show, nor years the size tables label
// where the item holds nothing; a common sub-item reads every school.
TEST_F(ReserveStockTest, StockByYearMatchesTheView)
{
    sizeTable("01", y(-4), "H", "J", QString::number((year - 4) % 10) + QLatin1String("J"));
    exec("INSERT INTO T_BASSTOCKQTY (COMPANY, STORECD, SCHOOLCD, UNIFORMCD, YYYY, SIZETAB, C01, C03) "
         "VALUES ('01', '01', '001', 'NB01', ?, 'J', 5, 2), ('01', '01', '001', 'NB01', ?, 'J', 1, 0), "
         "('01', '01', '002', 'NB01', ?, 'J', 7, 0), ('01', '03', '001', 'NB01', ?, 'J', 9, 9), "
         "('01', '01', '001', 'NB01', ?, 'J', 0, 0), ('01', '01', '001', 'NB01', ?, 'J', 0, -2)",
         {y(0), y(-1), y(0), y(0), y(-2), y(-3)});
    reservedUnit("01", "001", label(1), QString(today));  // secured: out of stock
    ReserveStock stock(shop);
    const std::optional<QList<StockYearRow>> rows = stock.stock("001", "NB01");
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 3);
    EXPECT_EQ(rows->at(0).label, y(0).right(2) + "N");
    EXPECT_EQ(rows->at(1).label, y(-1).right(2) + "N");
    EXPECT_EQ(rows->at(2).label, y(-3).right(2) + "N");
    EXPECT_EQ(rows->at(2).quantities.value(2), "-2");
    EXPECT_EQ(rows->at(0).quantities.value(0), "4");
    EXPECT_EQ(rows->at(0).quantities.value(2), "2");
    EXPECT_EQ(rows->at(1).quantities.value(0), "1");
    // The view, read for the same shop, school and item, gives the same figures.
    const QStringList viewed = column(
        "SELECT SUBSTR(YYYY, 3, 2) || SUBSTR(UNIFORMCD, 1, 1) || ':' || CAST(SUM(C01QTY) AS VARCHAR(10)) FROM VIW_STOCKQTY_temp "
        "WHERE COMPANY = '01' AND STORECD = '01' AND SCHOOLCD = '001' AND UNIFORMCD = 'NB01' AND YYYY <= ? "
        "GROUP BY SUBSTR(YYYY, 3, 2) || SUBSTR(UNIFORMCD, 1, 1) ORDER BY 1 DESC",
        {y(0)});
    EXPECT_EQ(viewed.mid(0, 2), QStringList({y(0).right(2) + "N:4", y(-1).right(2) + "N:1"}));

    shop.saleYear = y(-1);
    EXPECT_EQ(stock.stock("001", "NB01")->size(), 2);
    EXPECT_TRUE(stock.stock("001", "")->isEmpty());
}
