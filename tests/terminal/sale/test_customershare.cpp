/*
 * Checks the sizes a customer bought before, the correction of the customer on an order head, and
 * the window for that correction. The tests write rows straight into the tables, set the open
 * order in session.order, then call the logic or click in the window and compare the result with
 * table and session. The order's number decides what a save does: without one it goes to the
 * session alone, with one it goes to head and session, and if that head is not in the table it is
 * refused.
 */
#include "terminalfixture.h"

#include "customershare.h"
#include "frmcustomershr.h"
#include "outcometext.h"
#include "saleentry.h"
#include "spreadgrid.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTest>

namespace {

class CustomerShareTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        gsCompany = QStringLiteral("01");
        session.store.storeCd = QStringLiteral("01");
        // Winter jacket (unit type 01) and trousers (02), summer shirt (05).
        exec(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNITYPE) VALUES"
                            " ('01', 'N', '1', '01', '', '01'), ('01', 'N', '1', '02', '', '02'), ('01', 'S', '1', '01', '', '05')"));
    }
    // Writes one order as a head and a single detail line. The order date is fixed, so orders of
    // one store need different numbers. The item code joins season, divide and sequence: N101 is
    // the C_UNIFORM row ('N', '1', '01') and so has unit type 01.
    void sold(const QString& seq, const QString& name, const QString& tel, const QString& billNo, const QString& handDt,
              const QString& item, const QString& size, const QString& store = QStringLiteral("01"))
    {
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, CUSTNAME, CUSTTEL, BILLNO, HANDDT)"
                            " VALUES ('01', ?, '20261101', ?, ?, ?, ?, ?)"),
             {store, seq, name, tel, billNo, handDt});
        exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, UNIFORMCD, SIZE)"
                            " VALUES ('01', ?, '20261101', ?, 1, ?, ?)"),
             {store, seq, item, size});
    }
    // Asks with blanks around the name and an apostrophe in it. The stored name has no blanks, so
    // rows come back only if the logic trims the name and copes with the apostrophe.
    QStringList history(const QString& season, const QString& tel)
    {
        QStringList out;
        const auto rows = logic.sizeHistory(season, QStringLiteral(" O'Neil "), tel);
        // An unset result is a failed read; it is recorded here, since an empty list alone would
        // not tell why.
        if (!rows) {
            ADD_FAILURE() << "the read failed";
            return out;
        }
        // One text per row, such as 상의:90:2026-11-05. A unit type without a purchase still has its
        // row and shows as 하의:: with both parts empty.
        for (const BoughtSize& b : *rows) out << b.label + QLatin1Char(':') + b.size + QLatin1Char(':') + b.handDt;
        return out;
    }
    CustomerShare logic{session};
};

TEST_F(CustomerShareTest, TheSizesBoughtBeforeArePerUnitTypeOverTheCompanysSoldOrders)
{
    // This order gives the jacket its size, the next one, from store 02, its date. Compared as
    // text, 90 is greater than 100 because 9 comes after 1, while the later hand date is 20261105,
    // so the expected row mixes the two orders.
    sold(QStringLiteral("001"), QStringLiteral("O'Neil"), QStringLiteral("010-1"), QStringLiteral("B1"), QStringLiteral("20261101"),
         QStringLiteral("N101"), QStringLiteral("90"));
    sold(QStringLiteral("002"), QStringLiteral("O'Neil"), QStringLiteral("010-1"), QStringLiteral("B2"), QStringLiteral("20261105"),
         QStringLiteral("N101"), QStringLiteral("100"), QStringLiteral("02"));
    // The telephone differs from the one asked for below, yet the summer history finds this order,
    // since in summer the name is enough.
    sold(QStringLiteral("003"), QStringLiteral("O'Neil"), QStringLiteral("010-9"), QStringLiteral("B3"), QStringLiteral("20261107"),
         QStringLiteral("S101"), QStringLiteral("95"));
    // Not counted: an order without a bill number, another customer.
    sold(QStringLiteral("004"), QStringLiteral("O'Neil"), QStringLiteral("010-1"), QString(), QStringLiteral("20261201"),
         QStringLiteral("N102"), QStringLiteral("80"));
    sold(QStringLiteral("005"), QStringLiteral("O'Neal"), QStringLiteral("010-1"), QStringLiteral("B5"), QStringLiteral("20261201"),
         QStringLiteral("N102"), QStringLiteral("80"));

    // The greatest size as text and the latest date, each on its own; in winter the telephone counts.
    EXPECT_EQ(history(QStringLiteral("N"), QStringLiteral("010-1")),
              (QStringList{QStringLiteral("상의:90:2026-11-05"), QStringLiteral("하의::"), QStringLiteral("셔츠::"),
                           QStringLiteral("조끼::"), QStringLiteral("체육T::")}));
    EXPECT_EQ(history(QStringLiteral("S"), QStringLiteral("010-1")),
              (QStringList{QStringLiteral("상의::"), QStringLiteral("하의::"), QStringLiteral("생활T:95:2026-11-07"),
                           QStringLiteral("생활P::"), QStringLiteral("체육T::")}));
}

TEST_F(CustomerShareTest, TheCorrectionGoesOntoTheOpenOrdersHeadOrNowhere)
{
    exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, CUSTNAME) VALUES ('01', '01', '20261215', '001', '김')"));
    session.order.ordDt = QStringLiteral("20261215");
    session.order.ordSeq = QStringLiteral("001");
    session.order.custName = QStringLiteral("김");
    // A name of 21 Hangul syllables is refused, and the session must still hold the old name
    // afterwards.
    EXPECT_TRUE(logic.save({QStringLiteral("3"), QStringLiteral("12"), QString(21, QChar(0xAC00)), QStringLiteral("010")}).isRefused());
    EXPECT_EQ(session.order.custName, QStringLiteral("김"));
    EXPECT_EQ(what(logic.save({QStringLiteral("3'"), QStringLiteral("12"), QStringLiteral("O'Neil"), QStringLiteral("010-1")})),
              QStringLiteral("done"));
    // Joining with || gives NULL as soon as one column is NULL, so this one text also proves that
    // the four columns were written.
    EXPECT_EQ(scalar(QStringLiteral("SELECT CUSTNAME || '|' || CUSTTEL || '|' || SCHBAN || '|' || SCHBUN FROM S_ORDERHEAD")).toString(),
              QStringLiteral("O'Neil|010-1|3'|12"));
    EXPECT_EQ(session.order.custName + session.order.schBan, QStringLiteral("O'Neil3'"));
    // With the head gone the update has no row to hit, and the session keeps O'Neil instead of
    // taking 박.
    exec(QStringLiteral("DELETE FROM S_ORDERHEAD"));
    EXPECT_TRUE(logic.save({QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("박"), QStringLiteral("010")}).isRefused());
    EXPECT_EQ(session.order.custName, QStringLiteral("O'Neil"));
}

TEST_F(CustomerShareTest, BeforeTheOrderHasAHeadTheWindowSavesTheTypedCustomerOntoTheSession)
{
    // The pop-up opened before the order's first save: no head to correct, nothing refused.
    exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, CUSTNAME) VALUES ('01', '01', '20261215', '001', '김')"));
    // ordSeq stays empty, and that marks an order without a head. The row above has the same date
    // but number 001, so it must still be called 김 at the end.
    session.order.ordDt = QStringLiteral("20261215");
    frmCustomerShr box(session);
    const QString texts[] = {QStringLiteral("3"), QStringLiteral("12"), QStringLiteral("O'Neil"), QStringLiteral("010-1234-5678")};
    for (int i = 0; i < 4; ++i) box.txtCustom[size_t(i)]->setText(texts[i]);
    QTest::mouseClick(box.cmdChoice, Qt::LeftButton);
    EXPECT_TRUE(sink.shown.isEmpty());
    ASSERT_TRUE(box.saved());
    EXPECT_EQ((QStringList{box.saved()->ban, box.saved()->bun, box.saved()->name, box.saved()->tel}), QStringList(std::begin(texts), std::end(texts)));
    EXPECT_EQ((QStringList{session.order.schBan, session.order.schBun, session.order.custName, session.order.custTel}),
              QStringList(std::begin(texts), std::end(texts)));
    EXPECT_EQ(column(QStringLiteral("SELECT CUSTNAME FROM S_ORDERHEAD")), QStringList{QStringLiteral("김")});
}

TEST_F(CustomerShareTest, TheWindowGivesBackTheCustomerItSavedAndNothingOtherwise)
{
    session.order.ordDt = QStringLiteral("20261215");
    session.order.ordSeq = QStringLiteral("001");
    const QString texts[] = {QStringLiteral("3"), QStringLiteral("12"), QStringLiteral("O'Neil"), QStringLiteral("010-1234-5678")};
    {
        // No head of the open order: the save is refused, the window stays with nothing to give.
        frmCustomerShr box(session);
        for (int i = 0; i < 4; ++i) box.txtCustom[size_t(i)]->setText(texts[i]);
        QTest::mouseClick(box.cmdChoice, Qt::LeftButton);
        EXPECT_FALSE(box.saved());
        EXPECT_EQ(sink.shown.size(), 1);
        // 0 is the dialog's result as long as it has not been accepted, so the refused save did
        // not close it as a success.
        EXPECT_EQ(box.result(), 0);
        QTest::mouseClick(box.cmdExit, Qt::LeftButton);
        EXPECT_FALSE(box.saved());
    }
    exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, CUSTNAME) VALUES ('01', '01', '20261215', '001', '김')"));
    frmCustomerShr box(session);
    for (int i = 0; i < 4; ++i) box.txtCustom[size_t(i)]->setText(texts[i]);
    QTest::mouseClick(box.cmdChoice, Qt::LeftButton);
    ASSERT_TRUE(box.saved());
    EXPECT_EQ((QStringList{box.saved()->ban, box.saved()->bun, box.saved()->name, box.saved()->tel}), QStringList(std::begin(texts), std::end(texts)));
}

TEST_F(CustomerShareTest, TheTelephoneBoxGroupsItsDigitsAndStopsASeoulNumberAtTwelveCharacters)
{
    session.order.custTel = QStringLiteral("0212345678");
    session.order.custName = QStringLiteral("O'Neil");
    frmCustomerShr box(session);
    QLineEdit* tel = box.txtCustom[3];
    EXPECT_EQ(tel->text(), QStringLiteral("02-1234-5678"));  // grouped when the opening fills it

    // A case fills the box with before, types typed key by key, may press Backspace, and expects
    // after. 010123456789 has twelve digits; eleven of them make 010-1234-5678 with 13 characters,
    // and the last 9 is dropped. 02123456789 is full one digit earlier, at 12 characters.
    // Backspace on 010-1234-5678 leaves ten digits, which are grouped again as 010-123-4567.
    const struct {
        const char* name;
        QString before;
        QString typed;
        bool backspace;
        QString after;
    } cases[] = {
        {"another area fills the box's 13", {}, QStringLiteral("010123456789"), false, QStringLiteral("010-1234-5678")},
        {"a Seoul number stops at 12", {}, QStringLiteral("02123456789"), false, QStringLiteral("02-1234-5678")},
        {"and refuses Backspace there", QStringLiteral("02-1234-5678"), {}, true, QStringLiteral("02-1234-5678")},
        {"a shorter Seoul number takes it", QStringLiteral("02-123-4567"), {}, true, QStringLiteral("02-123-456")},
        {"another area at 13 takes it", QStringLiteral("010-1234-5678"), {}, true, QStringLiteral("010-123-4567")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        tel->setText(c.before);
        QTest::keyClicks(tel, c.typed);
        if (c.backspace)
            QTest::keyClick(tel, Qt::Key_Backspace);
        EXPECT_EQ(tel->text(), c.after);
    }

    // Entering a box selects its whole text; the size grids show no row numbers.
    QFocusEvent entered(QEvent::FocusIn, Qt::MouseFocusReason);
    QApplication::sendEvent(box.txtCustom[2], &entered);
    EXPECT_EQ(box.txtCustom[2]->selectedText(), QStringLiteral("O'Neil"));
    for (SpreadGrid* grid : {box.GRPSP1, box.GRPSP2}) {
        EXPECT_EQ(grid->text(1, 1), QStringLiteral("상의"));
        EXPECT_EQ(grid->text(1, 0), QString());
        EXPECT_EQ(grid->colWidth(0), 0);
    }
}

}  // namespace
