/*
 * Runs the receivables windows against a real database and checks what they show, store and print.
 * The fixture seeds one sale with an open receivable, and each test then starts from the sale
 * screen, where a button handler opens a blocking modal window. Because such a call does not
 * return until its window closes, the steps for that window are queued beforehand with
 * whenShown(), and nested windows nest their calls in the same way. Results are read back from the
 * windows' grids and labels, from S_CREDIT, S_ADJUST and S_HOLD, and from the session's order
 * state, which has to be free again once a settlement ends.
 */
#include "frmsale05.h"
#include "frmsale50.h"
#include "receivablesforms.h"
#include "salescreenfixture.h"
#include "excelexport.h"
#include "tenderpad.h"
#include "terminalforms.h"

#include "receiptfile.h"
#include "testhome.h"
#include "workbook.h"

#include <QFile>

#include <functional>

namespace {

// The demonstration shop opened on the terminal's clock, with a sale of 10 December whose
// payment line 2 left 30,000 as a receivable; card payments through the simulator, receipts into
// a file.
class ReceivablesFlow : public SaleScreenTest {
protected:
    void SetUp() override
    {
        SaleScreenTest::SetUp();
        // A function-level static, so the forms are registered once per process however many tests
        // use the fixture; later set-ups only check the stored result again.
        static const bool registered = gfbRegisterReceivablesForms();
        ASSERT_TRUE(registered);
        ASSERT_TRUE(home.isValid());
        // Both settings are written before openDay(), so they are already in place for whatever
        // the opening of the day reads.
        home.setIni(QStringLiteral("VAN/LIBRARY"), QStringLiteral(QUELMO_VANSIM_PATH));
        home.setIni(QStringLiteral("PRINTER/RECEIPTFILE"), home.filePath(QStringLiteral("receipt.bin")));
        sale = openDay();
        ASSERT_NE(sale, nullptr);
        session.printer.setEndWait(0);
        session.store.vanCd = QStringLiteral("10008");
        const QString shop = session.store.storeCd;
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, CUSTNAME, CUSTTEL, YYYY, BILLNO, SCHDIV,"
                            " STATNM) VALUES ('01', ?, '20261210', '004', '001', '김하늘', '010-1234-5678', '2026', '601A0004', '[ 남 ]', '완료')"),
             {shop});
        exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPAMT, FINISHYN) VALUES"
                            " ('01', ?, '20261210', '004', 1, '현금', 20000, 20000, 'Y'),"
                            " ('01', ?, '20261210', '004', 2, '미수금', 30000, 30000, 'N')"),
             {shop, shop});
    }
    // Runs `act` on the modal window of type W that the next blocking call opens.
    template <typename W>
    void whenShown(std::function<void(W*)> act)
    {
        // The zero timer fires only when an event loop runs, and the modal window's own loop is
        // the one that does it. So this has to be called before the blocking call, never after it,
        // and anything `act` captures by reference must live until that call returns.
        QTimer::singleShot(0, [act] {
            auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
            if (!w) {
                ADD_FAILURE() << "the window did not open";
                // Closing whatever window did open lets the blocking call return, so a wrong
                // window gives a failed test and not a hung one.
                if (QWidget* other = QApplication::activeModalWidget())
                    other->close();
                return;
            }
            act(w);
        });
    }
    // Enters an amount on the pad and clicks a payment button. In these tests button 1 takes a
    // card, 2 takes cash, 0 defers what is left and 4 is "이전화면"; 0 and 4 are clicked directly
    // because they need no amount.
    static void key(frmSale50* w, const QString& amount, int button)
    {
        w->pad->txtKeyIn->setText(amount);
        QTest::mouseClick(w->cmdPOSRun[size_t(button)], Qt::LeftButton);
    }
    QString printed() const { return printedText(home.filePath(QStringLiteral("receipt.bin"))); }
    QStringList credits()
    {
        // One string per row in CREDITSEQ order, such as "카드:10000:Y". COALESCE is needed because
        // concatenating a NULL FINISHYN would turn the entire string into NULL.
        return column(QStringLiteral("SELECT PAYNAME || ':' || CAST(APPAMT AS VARCHAR(12)) || ':' || COALESCE(FINISHYN, '')"
                                     " FROM S_CREDIT ORDER BY CREDITSEQ"));
    }

    TestHome home;
    frmSale01* sale = nullptr;
};

TEST_F(ReceivablesFlow, FromTheListACardPartAndTheRestDeferredThenSettledFromTheSaleScreen)
{
    // "미수금": the list, "입금" on its line, card 10,000 and the rest deferred again.
    bool listed = false;
    whenShown<frmSale05>([&](frmSale05* list) {
        // Lets pending layout and paint events run, so that the screenshot shows a finished
        // window.
        QApplication::processEvents();
        screenshot(list, QStringLiteral("frmSale05"));
        ASSERT_EQ(list->SP1->MaxRows(), 1);
        EXPECT_EQ(list->SP1->text(1, 1), QStringLiteral("2026-12-10"));
        EXPECT_EQ(list->SP1->text(1, 2), QStringLiteral("0004"));
        EXPECT_EQ(list->SP1->text(1, 7), QStringLiteral("30,000"));
        whenShown<frmSale50>([&](frmSale50* pay) {
            QApplication::processEvents();
            screenshot(pay, QStringLiteral("frmSale50"));
            EXPECT_EQ(pay->objectName(), QStringLiteral("frmSale50"));
            EXPECT_EQ(pay->SP1->text(5, 1), QStringLiteral("미수금금액"));
            EXPECT_EQ(pay->pad->txtKeyIn->text(), QStringLiteral("30,000"));
            EXPECT_FALSE(pay->pad->lblText[2]->isVisibleTo(pay));
            EXPECT_EQ(pay->pad->lblText[0]->text(), QStringLiteral("30,000"));
            key(pay, QStringLiteral("10,000"), 1);
            // The pad is refilled with what is still open, 30,000 - 10,000 = 20,000, and the label
            // beside it follows.
            EXPECT_EQ(pay->pad->txtKeyIn->text(), QStringLiteral("20,000"));
            EXPECT_EQ(pay->pad->lblText[0]->text(), QStringLiteral("20,000"));
            // The window holds the receivable while it is open.
            EXPECT_EQ(count(QStringLiteral("S_HOLD"), QStringLiteral("PART <> ''")), 1);
            // Part collected: "이전화면" refuses.
            QTest::mouseClick(pay->cmdPOSRun[4], Qt::LeftButton);
            // The refusal is seen as message 8053 in the sink, and the window has to stay open
            // after it.
            EXPECT_EQ(sink.numbers(), QList<int>{8053});
            EXPECT_TRUE(pay->isVisible());
            // Defers the remaining 20,000, which also closes the window and lets the click on
            // cmdGoSale return.
            QTest::mouseClick(pay->cmdPOSRun[0], Qt::LeftButton);
        });
        QTest::mouseClick(list->cmdGoSale, Qt::LeftButton);
        // Closed, it leaves the receivable to any terminal.
        EXPECT_EQ(count(QStringLiteral("S_HOLD"), QStringLiteral("PART <> ''")), 0);
        // The deferral left 20,000 open: the list was read again.
        ASSERT_EQ(list->SP1->MaxRows(), 1);
        EXPECT_EQ(list->SP1->text(1, 7), QStringLiteral("20,000"));
        listed = true;
        // The export: the list as it stands (its hidden columns stay empty).
        setExcelOpener([](const QString&) { return true; });
        QTest::mouseClick(list->cmdExcel, Qt::LeftButton);
        setExcelOpener({});
        ASSERT_FALSE(list->exported().isEmpty());
        const QMap<QString, QString> cells = sheetCells(list->exported());
        EXPECT_EQ(cells.value(QStringLiteral("A1")), QStringLiteral("미수금현황"));
        EXPECT_EQ(cells.value(QStringLiteral("A3")), QStringLiteral("판매일"));
        EXPECT_EQ(cells.value(QStringLiteral("D4")), QStringLiteral("한빛중"));
        EXPECT_EQ(cells.value(QStringLiteral("E4")), QStringLiteral("김하늘"));
        // The amount is compared as "#20000", without the grouping comma the grid shows. Row 3
        // holds the headings and row 4 the single receivable, so A5 must not exist.
        EXPECT_EQ(cells.value(QStringLiteral("G4")), QStringLiteral("#20000"));
        EXPECT_FALSE(cells.contains(QStringLiteral("A5")));
        QTest::mouseClick(list->lblFExit1, Qt::LeftButton);
    });
    sale->cmdBotBtn_Click(0);
    ASSERT_TRUE(listed);
    // The 30,000 is now split in two: 10,000 by card, finished, and 20,000 deferred, open.
    EXPECT_EQ(credits(), (QStringList{QStringLiteral("카드:10000:Y"), QStringLiteral("미수금:20000:N")}));
    EXPECT_TRUE(printed().contains(QStringLiteral("601A0004")));

    // Later the customer comes back: "정산" collects the rest in cash and the sale screen resets.
    bool settled = false;
    whenShown<frmCustomer>([&](frmCustomer* c) {
        // Part of the name is enough for the search to find the customer.
        c->txtCustom[2]->setText(QStringLiteral("하늘"));
        c->search();
        c->GRPSP1_DblClick(1);
        EXPECT_EQ(c->GRPSP2->text(1, 6), QStringLiteral("20,000"));
        whenShown<frmSale50>([&](frmSale50* pay) {
            QApplication::processEvents();
            screenshot(pay, QStringLiteral("frmSale51"));
            // The same window class serves both entries. From the list it is named frmSale50 and
            // row 5 reads "미수금금액"; from the customer window it is named frmSale51 and row 5 reads
            // "받을금액".
            EXPECT_EQ(pay->objectName(), QStringLiteral("frmSale51"));
            EXPECT_EQ(pay->SP1->text(1, 1), QStringLiteral("601A0004"));
            EXPECT_EQ(pay->SP1->text(3, 1), QStringLiteral("김하늘"));
            EXPECT_EQ(pay->SP1->text(5, 1), QStringLiteral("받을금액"));
            EXPECT_EQ(pay->SP1->text(5, 2), QStringLiteral("20,000"));
            // The sale screen counts as busy while the settlement is open; the checks at the end
            // of the test expect it to be released.
            EXPECT_TRUE(session.order.saleBusy);
            key(pay, QStringLiteral("20,000"), 2);
            settled = true;
        });
        c->cmdChoice2_Click();
    });
    sale->cmdRthBtn_Click(1);
    // The school's button is found by its caption, so the test does not depend on its position.
    // The -1 is caught before it can be used as an index.
    int school = -1;
    for (int i = 0; i < 60; ++i)
        if (sale->cmdSchool[size_t(i)]->text() == QStringLiteral("한빛중"))
            school = i;
    ASSERT_GE(school, 0);
    sale->cmdSchool_Click(school);
    ASSERT_TRUE(settled);
    EXPECT_EQ(credits(), (QStringList{QStringLiteral("카드:10000:Y"), QStringLiteral("현금:20000:Y")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT FINISHYN FROM S_ADJUST WHERE ORDSEQ = '004' AND PAYSEQ = 2")).toString(), QStringLiteral("Y"));
    EXPECT_FALSE(session.order.saleBusy);
    EXPECT_TRUE(session.order.ordSeq.isEmpty());
    EXPECT_TRUE(sale->lblSchool[3]->text().isEmpty());
    EXPECT_TRUE(sale->cmdRthBtn[1]->isEnabled());
    EXPECT_EQ(sale->lblValue[5]->text(), QStringLiteral("0"));
}

// A second "정산" shows the second line, not the first one's values; "이전화면" with nothing
// collected leaves, writes nothing and resets the screen.
TEST_F(ReceivablesFlow, EachSettlementShowsItsOwnLineAndLeavingWritesNothing)
{
    // A second receivable of the same customer, 12,000 on a sale of the next day, so that the
    // customer window has two lines to choose from.
    const QString shop = session.store.storeCd;
    exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, CUSTNAME, CUSTTEL, YYYY, BILLNO, SCHDIV,"
                        " STATNM) VALUES ('01', ?, '20261211', '002', '001', '김하늘', '010-1234-5678', '2026', '601A0009', '[ 남 ]', '완료')"),
         {shop});
    exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPAMT, FINISHYN)"
                        " VALUES ('01', ?, '20261211', '002', 1, '미수금', 12000, 12000, 'N')"),
         {shop});
    const int school = [&] {
        sale->cmdRthBtn_Click(1);
        for (int i = 0; i < 60; ++i)
            if (sale->cmdSchool[size_t(i)]->text() == QStringLiteral("한빛중"))
                return i;
        return -1;
    }();
    ASSERT_GE(school, 0);
    // Both rows run in one session on the same sale screen, so values left over from the first
    // settlement would show up in the second.
    for (int row : {1, 2}) {
        SCOPED_TRACE(row);
        QStringList shown;
        whenShown<frmCustomer>([&](frmCustomer* c) {
            c->txtCustom[2]->setText(QStringLiteral("하늘"));
            c->search();
            c->GRPSP1_DblClick(1);
            // cmdChoice2_Click() settles the line of the active cell, so the row has to be set
            // before it is called.
            c->GRPSP2->setActiveCell(1, row);
            whenShown<frmSale50>([&](frmSale50* pay) {
                shown = QStringList{pay->SP1->text(1, 1), pay->SP1->text(5, 2), pay->pad->txtKeyIn->text()};
                QTest::mouseClick(pay->cmdPOSRun[4], Qt::LeftButton);
            });
            c->cmdChoice2_Click();
        });
        sale->cmdRthBtn_Click(1);
        sale->cmdSchool_Click(school);
        EXPECT_EQ(shown, row == 1 ? (QStringList{"601A0004", "30,000", "30,000"}) : (QStringList{"601A0009", "12,000", "12,000"}));
        // With nothing collected, "이전화면" leaves without a message, unlike the 8053 refusal after a
        // part payment.
        EXPECT_TRUE(sink.shown.isEmpty());
        EXPECT_EQ(count(QStringLiteral("S_CREDIT")), 0);
        EXPECT_FALSE(session.order.saleBusy);
        EXPECT_TRUE(session.order.ordSeq.isEmpty());
    }
}

}  // namespace
