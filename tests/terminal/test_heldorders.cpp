/*
 * Checks how held orders are listed and deleted, first through HeldOrders directly and then
 * through the frmSaleWait window. The helpers write order heads and child rows straight into the
 * tables, and the tests compare which sequences are listed or how many rows are left. The shop is
 * not passed to the logic; it comes from the globals that SetUp assigns. Most of the data
 * therefore sits on shop 01 and 15 December 2026, with a few rows elsewhere to show that they stay
 * out.
 */
#include "terminalfixture.h"

#include "frmsalewait.h"
#include "heldorders.h"
#include "outcometext.h"
#include "spreadgrid.h"

#include <QLineEdit>
#include <QTest>

namespace {

class HeldOrdersTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        gsCompany = QStringLiteral("01");
        gsStoreCd = QStringLiteral("01");
        exec(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME) VALUES ('01', '001', '한빛중'), ('01', '002', '새솔고')"));
    }
    // Shop, day and sequence together tell orders apart, so a test may use sequence 001 again on
    // another day or in another shop. The defaults describe an order that the list should show,
    // and each test changes only what it is about.
    void addHead(const QString& seq, const QString& waitNo, const QString& state, const QString& name = QStringLiteral("김하늘"),
                 const QString& school = QStringLiteral("001"), const QString& ordDt = QStringLiteral("20261215"),
                 const QString& store = QStringLiteral("01"), const QString& tel = QStringLiteral("010-1234-5678"))
    {
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, CUSTNAME, CUSTTEL, WAITNO, STATNM, REGTM)"
                            " VALUES ('01', ?, ?, ?, ?, ?, ?, ?, ?, '10:00')"),
             {store, ordDt, seq, school, name, tel, waitNo, state});
    }
    // An order's rows in every child table.
    void addChildren(const QString& seq)
    {
        // One row goes into each of four tables, which with the head makes the 5 that rowsOf
        // reports for a whole order. Shop and day are fixed, so the head must use addHead's
        // defaults for both. Payments are left to the test.
        const SqlParams k{seq};
        exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, PKEY) VALUES ('01', '01', '20261215', ?, 1, '1K')"), k);
        exec(QStringLiteral("INSERT INTO S_REPAIR (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, REPAIRSEQ) VALUES ('01', '01', '20261215', ?, '1K', 1)"), k);
        exec(QStringLiteral("INSERT INTO S_REPAIRDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, RESEQ) VALUES ('01', '01', '20261215', ?, '1K', 1)"), k);
        exec(QStringLiteral("INSERT INTO S_DELIVERY (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, DELIVERYSEQ) VALUES ('01', '01', '20261215', ?, 1, 1)"), k);
    }
    // Returns the sequences in the order they were read, so comparisons check sorting too. A
    // failed read is reported as a failure of its own; otherwise its empty list would pass for a
    // filter that should find nothing.
    QStringList listed(const HeldOrderFilter& f)
    {
        QStringList out;
        const auto rows = logic.sSelectQuery(QStringLiteral("20261215"), f);
        if (!rows) {
            ADD_FAILURE() << "the read failed";
            return out;
        }
        for (const HeldOrderRow& r : *rows)
            out << r.ordSeq;
        return out;
    }
    // Counts by sequence alone, across shops and days, so it suits tests that use a sequence only
    // once. S_ADJUST is left out because payments outlive a deletion.
    qint64 rowsOf(const QString& seq)
    {
        qint64 n = 0;
        for (const char* t : {"S_ORDERHEAD", "S_ORDERDETAIL", "S_REPAIR", "S_REPAIRDETAIL", "S_DELIVERY"})
            n += count(QLatin1String(t), QStringLiteral("ORDSEQ = ?"), {seq});
        return n;
    }

    HeldOrders logic;
};

TEST_F(HeldOrdersTest, TheBusinessDaysHeldOrdersOfTheShopNarrowedByEveryFilterSetLiterally)
{
    addHead(QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("판매"), QStringLiteral("O'Neil"));
    addHead(QStringLiteral("002"), QStringLiteral("002"), QStringLiteral("결재"), QStringLiteral("50%할인"), QStringLiteral("002"));
    addHead(QStringLiteral("003"), QStringLiteral("003"), QStringLiteral("판매"), QStringLiteral("a_b"), QStringLiteral("001"),
            QStringLiteral("20261215"), QStringLiteral("01"), QStringLiteral("02-555-1234"));
    addHead(QStringLiteral("004"), QStringLiteral("004"), QStringLiteral("판매"), QStringLiteral("axb"));
    // Never listed: being entered, completed, another day, another shop, a school without its row.
    addHead(QStringLiteral("005"), QString(), QStringLiteral(""));
    addHead(QStringLiteral("006"), QStringLiteral("005"), QStringLiteral("완료"));
    addHead(QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("판매"), QStringLiteral("김"), QStringLiteral("001"),
            QStringLiteral("20261214"));
    addHead(QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("판매"), QStringLiteral("김"), QStringLiteral("001"),
            QStringLiteral("20261215"), QStringLiteral("02"));
    // School 999 has no C_SCHOOL row, and the order stays out of the list because of that.
    addHead(QStringLiteral("007"), QStringLiteral("006"), QStringLiteral("판매"), QStringLiteral("김"), QStringLiteral("999"));

    // Filter values are given by position: school, name, telephone, hold number; an empty one
    // narrows nothing. The name filter finds a part of the name and takes % and _ as plain
    // characters: as a wildcard, _ would list all four orders, not just 003. In the last case the
    // school leaves 001, 003 and 004, the letter "a" leaves 003 and 004, and the telephone leaves
    // 004.
    const struct {
        const char* name;
        HeldOrderFilter filter;
        QStringList seqs;
    } cases[] = {
        {"none", {}, {"001", "002", "003", "004"}},
        {"blank school entry", {QStringLiteral("*")}, {"001", "002", "003", "004"}},
        {"school", {QStringLiteral("002")}, {"002"}},
        {"apostrophe", {{}, QStringLiteral("'")}, {"001"}},
        {"percent", {{}, QStringLiteral("%")}, {"002"}},
        {"underscore", {{}, QStringLiteral("_")}, {"003"}},
        {"telephone exactly, trimmed", {{}, {}, QStringLiteral(" 02-555-1234 ")}, {"003"}},
        {"part of a telephone", {{}, {}, QStringLiteral("555")}, {}},
        {"hold number", {{}, {}, {}, QStringLiteral("004 ")}, {"004"}},
        {"all together", {QStringLiteral("001"), QStringLiteral("a"), QStringLiteral("010-1234-5678")}, {"004"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(listed(c.filter), c.seqs) << c.name;
}

TEST_F(HeldOrdersTest, ADeletionTakesTheOneOrderOfItsKeyWholeAndWaitsForEveryPaymentToBeCancelled)
{
    // Two orders that drew the same hold number.
    addHead(QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("판매"));
    // Both orders carry hold number 001, so a deletion that went by hold number would take the
    // wrong one as well.
    addHead(QStringLiteral("002"), QStringLiteral("001"), QStringLiteral("결재"));
    addChildren(QStringLiteral("001"));
    addChildren(QStringLiteral("002"));
    // One payment is cancelled and the other has NULL in CANCELGB. NULL counts as not cancelled,
    // so this single line is enough to refuse the deletion.
    exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, CANCELGB) VALUES"
                        " ('01', '01', '20261215', '002', 1, '현금', 'Y'), ('01', '01', '20261215', '002', 2, '카드', NULL)"));

    EXPECT_EQ(what(logic.deleteOrder(QStringLiteral("20261215"), QStringLiteral("002"))), QStringLiteral("refused 8057"));
    // A refusal must come before anything is removed, so the head and its four child rows are all
    // still there.
    EXPECT_EQ(rowsOf(QStringLiteral("002")), 5);

    exec(QStringLiteral("UPDATE S_ADJUST SET CANCELGB = 'Y'"));
    EXPECT_EQ(what(logic.deleteOrder(QStringLiteral("20261215"), QStringLiteral("002"))), QStringLiteral("done"));
    EXPECT_EQ(rowsOf(QStringLiteral("002")), 0);
    EXPECT_EQ(rowsOf(QStringLiteral("001")), 5);
    // The order is gone, but its two cancelled payment lines stay in the table.
    EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 2);
}

TEST_F(HeldOrdersTest, AFailingDeletionLeavesTheOrderWhole)
{
    addHead(QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("판매"));
    addChildren(QStringLiteral("001"));
    // With the table renamed, the statement that deletes deliveries fails. Rows already removed
    // from other tables must then come back, which shows that the deletion runs as one
    // transaction.
    exec(QStringLiteral("ALTER TABLE S_DELIVERY RENAME TO S_DELIVERY_AWAY"));
    const QString r = what(logic.deleteOrder(QStringLiteral("20261215"), QStringLiteral("001")));
    // Renamed back before anything is checked, because rowsOf reads this table too.
    exec(QStringLiteral("ALTER TABLE S_DELIVERY_AWAY RENAME TO S_DELIVERY"));
    EXPECT_EQ(r, QStringLiteral("failed"));
    EXPECT_EQ(rowsOf(QStringLiteral("001")), 5);
}

TEST_F(HeldOrdersTest, TheBoxListsWithoutRowNumbersAndItsTelephoneFilterTypesAsTheCustomerWindows)
{
    // The window takes its day from this global, written with hyphens, while the orders store it
    // as 20261215.
    gsSaleDate = QStringLiteral("2026-12-15");
    addHead(QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("판매"), QStringLiteral("김하늘"), QStringLiteral("001"),
            QStringLiteral("20261215"), QStringLiteral("01"), QStringLiteral("02-1234-5678"));
    addHead(QStringLiteral("002"), QStringLiteral("002"), QStringLiteral("결재"));
    frmSaleWait box;
    // Both orders are listed as soon as the window is constructed, with no search pressed.
    ASSERT_EQ(box.SP1->MaxRows(), 2);
    EXPECT_EQ(box.SP1->text(1, 0), QString());
    EXPECT_EQ(box.SP1->colWidth(0), 0);

    QLineEdit* tel = box.txtWait[1];
    QTest::keyClicks(tel, QStringLiteral("0212345678"));
    EXPECT_EQ(tel->text(), QStringLiteral("02-1234-5678"));
    // An extra digit followed by Backspace must give back the same number with its hyphens in the
    // right places.
    QTest::keyClicks(tel, QStringLiteral("9"));
    QTest::keyClick(tel, Qt::Key_Backspace);
    EXPECT_EQ(tel->text(), QStringLiteral("02-1234-5678"));
    // Enter still reads the list.
    QTest::keyClick(tel, Qt::Key_Return);
    // Order 002 has the default 010 telephone number, so the list drops from two rows to one. That
    // shows Return read it again with the filter.
    ASSERT_EQ(box.SP1->MaxRows(), 1);
    EXPECT_EQ(box.SP1->text(1, 7), QStringLiteral("001"));
}

}  // namespace
