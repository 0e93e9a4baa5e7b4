/*
 * Drives the sale screen's move window and the transfer status window by simulated clicks, then
 * checks what they leave behind: rows in T_OUTBOUND, the bytes sent to the receipt file, the sale
 * grid and the recorded messages. SetUp gives every test an open day with two jacket lines already
 * rung up. Both windows are modal, so onMove and onTransfers queue the test's steps on a zero
 * timer first and then open the window, whose own event loop runs them. A completed or cancelled
 * move empties the sale grid, so a test that needs a second move has to ring up again.
 */
#include "salescreenfixture.h"

#include "cp949.h"
#include "frmsalemove.h"
#include "frmtorva320.h"
#include "gridtexts.h"
#include "shopviewsforms.h"
#include "receiptfile.h"
#include "testhome.h"

#include <QFile>
#include <QLabel>

#include <functional>

namespace {

// The demonstration shop opened on 15 December 2026 with its serial printer writing into a file,
// and two jacket sizes of 한빛중 rung up for O'Neil.
class StockMoveFlow : public SaleScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        SaleScreenTest::SetUp();
        // A static local is initialised once per process, so the forms are registered by the first
        // test only, and later tests just check the stored result.
        static const bool registered = gfbRegisterShopViewForms();
        ASSERT_TRUE(registered);
        home.setIni(QStringLiteral("PRINTER/RECEIPTFILE"), home.filePath(QStringLiteral("receipt.bin")));
        sale = openDay();
        ASSERT_NE(sale, nullptr);
        session.printer.setEndWait(0);
        ringUp(sale, QStringLiteral("한빛중"));
    }

    // Presses "R/T" and runs `act` on the move window while it is shown; true when it opened.
    bool onMove(const std::function<void(frmSaleMove*)>& act)
    {
        bool ran = false;
        // Queued before the click because the click returns only once the modal window has closed;
        // steps written after it would find no window. If another window or none is active, `ran`
        // stays false and the caller can report it.
        QTimer::singleShot(0, [&] {
            if (auto* move = qobject_cast<frmSaleMove*>(QApplication::activeModalWidget())) {
                act(move);
                // An ASSERT that fails inside `act` returns from `act` alone, so control still
                // gets here and the window is still closed below.
                ran = true;
                // `act` may already have closed the window by completing or cancelling the move.
                // If it is still open, button 3 leaves it without a move; otherwise its event loop
                // would go on and the test would hang.
                if (move->isVisible())
                    QTest::mouseClick(move->cmdPOSRun[3], Qt::LeftButton);
            }
        });
        QTest::mouseClick(sale->cmdBotBtn[2], Qt::LeftButton);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        return ran;
    }
    bool onTransfers(const std::function<void(frmTORVA320*)>& act)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            if (auto* view = qobject_cast<frmTORVA320*>(QApplication::activeModalWidget())) {
                act(view);
                ran = true;
                // Unlike in onMove there is no visibility check: the steps passed in leave this
                // window open, so the exit label always has to end it.
                QTest::mouseClick(view->lblFExit1, Qt::LeftButton);
            }
        });
        sale->cmdMenuBtn_Click(2);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        return ran;
    }
    QByteArray printed() { return takePrinted(home.filePath(QStringLiteral("receipt.bin"))); }
    // One text per stored line in date and sequence order, such as "20261215 1 M NB01 시내점": day,
    // number, kind, item and receiver. Kind M is an internal move and T an external one.
    QStringList moves()
    {
        return column(QStringLiteral("SELECT OUTBOUNDDT || ' ' || OUTBOUNDSEQ || ' ' || OUTBOUNDGB || ' ' || UNIFORMCD || ' ' || INBOUNDSTORE"
                                     " FROM T_OUTBOUND ORDER BY OUTBOUNDDT, OUTBOUNDSEQ"));
    }

    TestHome home;
    frmSale01* sale = nullptr;
};

TEST_F(StockMoveFlow, AnInternalMoveWritesTheLinesPrintsTheSlipAndResetsTheScreen)
{
    const QString day = session.order.ordDt;
    ASSERT_FALSE(day.isEmpty());
    EXPECT_TRUE(onMove([&](frmSaleMove* move) {
        ASSERT_EQ(move->SP1->MaxRows(), 2);
        EXPECT_EQ(move->SP1->text(1, 2), QStringLiteral("한빛중"));
        // The stored day has no separators: "20261215" is cut into 2026, 12 and 15 and must be
        // shown as "2026-12-15".
        EXPECT_EQ(move->lblText[0]->text(), day.left(4) + QLatin1Char('-') + day.mid(4, 2) + QLatin1Char('-') + day.mid(6, 2));
        EXPECT_EQ(move->lblText[1]->text(), QStringLiteral("본점"));
        // "출고" waits for a shop; the brand's other shop is the only one offered.
        EXPECT_FALSE(move->cmdPOSRun[4]->isVisible());
        EXPECT_EQ(move->cmdRun[1]->text(), QStringLiteral("시내점"));
        EXPECT_FALSE(move->cmdRun[2]->isVisible());
        screenshot(move, QStringLiteral("frmsalemove_internal"));
        QTest::mouseClick(move->cmdRun[1], Qt::LeftButton);
        EXPECT_EQ(move->txtKeyIn->text(), QStringLiteral("시내점"));
        EXPECT_TRUE(move->cmdPOSRun[4]->isVisible());
        QTest::mouseClick(move->cmdPOSRun[4], Qt::LeftButton);
    }));
    // Each of the two rung-up sizes becomes a row of its own, numbered 1 and 2, with the shop's
    // short name as receiver. The full name goes to INSTOREFULLNAME and is the one printed on the
    // slip.
    EXPECT_EQ(moves(), (QStringList{day + QStringLiteral(" 1 M NB01 시내점"), day + QStringLiteral(" 2 M NB01 시내점")}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT INSTOREFULLNAME FROM T_OUTBOUND WHERE OUTBOUNDSEQ = 1")).toString(),
              QStringLiteral("퀠모 교복 시내점"));
    // The printer receives CP949 bytes, so they are decoded before being compared with Korean
    // text.
    const QString slip = cp949::decode(printed());
    EXPECT_TRUE(slip.contains(QStringLiteral("  IN  "))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(QStringLiteral("입고처 :  퀠모 교복 시내점")));
    EXPECT_FALSE(slip.contains(QStringLiteral("입금계좌")));
    EXPECT_EQ(sale->SP1->MaxRows(), 0);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(StockMoveFlow, AnExternalMoveAsksForEveryReceiverFieldAndPrintsTheBankBlock)
{
    EXPECT_TRUE(onMove([&](frmSaleMove* move) {
        // Switching to an external move hides the shop choice and its key field and brings up the
        // confirm button for the typed receiver.
        QTest::mouseClick(move->cmdPOSRun[1], Qt::LeftButton);
        EXPECT_FALSE(move->txtKeyIn->isVisible());
        EXPECT_TRUE(move->cmdRun[0]->isVisible());
        EXPECT_FALSE(move->cmdRun[1]->isVisible());
        move->txtStoreName->setText(QStringLiteral("O'Neil 상사"));
        move->txtStoreAddr->setText(QStringLiteral("경기도 수원시 1"));
        QTest::mouseClick(move->cmdRun[0], Qt::LeftButton);
        // The telephone is still empty, so confirming gives message 8091, keeps what was typed and
        // leaves the window open for another try.
        EXPECT_EQ(sink.shown.value(0).number, 8091);
        EXPECT_EQ(move->txtStoreName->text(), QStringLiteral("O'Neil 상사"));
        EXPECT_TRUE(move->isVisible());
        // Drops the expected message, so that the check at the end covers the successful attempt
        // alone.
        sink.clear();
        QTest::keyClicks(move->txtStoreTel, QStringLiteral("010-1234-5678"));
        screenshot(move, QStringLiteral("frmsalemove_external"));
        QTest::mouseClick(move->cmdRun[0], Qt::LeftButton);
    }));
    EXPECT_EQ(moves().size(), 2);
    // The apostrophe in the receiver's name has to reach the table unchanged.
    EXPECT_TRUE(moves().value(0).endsWith(QStringLiteral(" 1 T NB01 O'Neil 상사")));
    const QString slip = cp949::decode(printed());
    EXPECT_TRUE(slip.contains(QStringLiteral("  OUT  ")));
    EXPECT_TRUE(slip.contains(QStringLiteral("입금계좌 : 국민은행  홍길동")));
    EXPECT_EQ(sale->SP1->MaxRows(), 0);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(StockMoveFlow, EditKeepsTheLinesAndCancelClearsThem)
{
    // Button 3 goes first because it keeps the two lines, which the cancel by button 2 then needs
    // in order to show that it clears them.
    EXPECT_TRUE(onMove([&](frmSaleMove* move) { QTest::mouseClick(move->cmdPOSRun[3], Qt::LeftButton); }));
    EXPECT_EQ(sale->SP1->MaxRows(), 2);
    EXPECT_TRUE(onMove([&](frmSaleMove* move) { QTest::mouseClick(move->cmdPOSRun[2], Qt::LeftButton); }));
    EXPECT_EQ(sale->SP1->MaxRows(), 0);
    EXPECT_TRUE(moves().isEmpty());
    EXPECT_TRUE(printed().isEmpty());
}

TEST_F(StockMoveFlow, TheTransferStatusListsBothMovesAndDeletesTheExternalOneOnly)
{
    onMove([&](frmSaleMove* move) {
        QTest::mouseClick(move->cmdRun[1], Qt::LeftButton);
        QTest::mouseClick(move->cmdPOSRun[4], Qt::LeftButton);
    });
    // The next customer's two jackets.
    ringUp(sale, QStringLiteral("한빛중"), QStringLiteral("002"));
    onMove([&](frmSaleMove* move) {
        QTest::mouseClick(move->cmdPOSRun[1], Qt::LeftButton);
        move->txtStoreName->setText(QStringLiteral("수선집"));
        move->txtStoreTel->setText(QStringLiteral("02-000-0000"));
        move->txtStoreAddr->setText(QStringLiteral("서울"));
        QTest::mouseClick(move->cmdRun[0], Qt::LeftButton);
    });
    ASSERT_EQ(moves().size(), 4);
    EXPECT_TRUE(onTransfers([&](frmTORVA320* view) {
        QTest::mouseClick(view->cmdView[0], Qt::LeftButton);
        // Four stored lines make two listed rows, since the lines of one move to one receiver are
        // summed; column 8 shows 2 for the two jackets.
        ASSERT_EQ(view->SP4->MaxRows(), 2);
        EXPECT_EQ(gridColumn(view->SP4, 3), (QStringList{QStringLiteral("수선집"), QStringLiteral("시내점")}));
        EXPECT_EQ(view->SP4->text(1, 8), QStringLiteral("2"));
        screenshot(view, QStringLiteral("frmtorva320_list"));
        // Column 35 marks a row for deletion; row 1 is the external move.
        view->SP4->setValue(1, 35, QStringLiteral("1"));
        // The answer is queued before the click, because the question comes up while the click is
        // being handled.
        sink.answer({RecordingSink::Yes});
        QTest::mouseClick(view->cmdDelete, Qt::LeftButton);
        EXPECT_EQ(gridColumn(view->SP4, 3), (QStringList{QStringLiteral("시내점")}));
    }));
    EXPECT_EQ(moves().size(), 2);
    EXPECT_TRUE(moves().value(0).endsWith(QStringLiteral("M NB01 시내점")));
}

}  // namespace
