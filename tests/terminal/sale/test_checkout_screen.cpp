#include "salescreenfixture.h"

#include "checkout.h"
#include "cp949.h"
#include "frmg2bcheck.h"
#include "frmsale10.h"
#include "frmsalewait.h"
#include "spreadgrid.h"
#include "receiptprinter.h"
#include "tenderpad.h"
#include "testhome.h"

#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QRegularExpression>

#include <functional>

namespace {

// The demonstration shop opened in winter, its card payments through the simulator and its
// receipts into a file.
class CheckoutScreen : public SaleScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        home.setIni(QStringLiteral("VAN/LIBRARY"), QStringLiteral(QUELMO_VANSIM_PATH));
        home.setIni(QStringLiteral("PRINTER/RECEIPTFILE"), receiptPath());
        session.printer.setEndWait(0);
        SaleScreenTest::SetUp();
        sale = openDay();
        ASSERT_NE(sale, nullptr);
    }
    void TearDown() override
    {
        SaleScreenTest::TearDown();
        session.printer.setEndWait(1000);
    }
    QString receiptPath() const { return home.path() + QStringLiteral("/receipts.prn"); }
    void takeBackAndPayTheRest(qint64 paid);

    // Runs `act` on the checkout once it is shown, leaving a school-led check before it by "X".
    static void atCheckout(std::function<void(frmSale10*)> act)
    {
        QTimer::singleShot(0, [act] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* check = qobject_cast<frmG2BCheck*>(modal)) {
                atCheckout(act);
                QTest::mouseClick(check->lblFExit1, Qt::LeftButton);
                return;
            }
            auto* checkout = qobject_cast<frmSale10*>(modal);
            ASSERT_TRUE(checkout);
            act(checkout);
        });
    }
    static void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    TestHome home;
    frmSale01* sale = nullptr;
};

}  // namespace

TEST_F(CheckoutScreen, PartByCardTheRestInCashWithChangeCompletesTheSaleAndPrintsItsReceipt)
{
    ringUp(sale, QStringLiteral("한빛중"));
    // The school-led check left by "X" gives the school's transfer back to what the shop collects.
    const qint64 transfer = sale->totalValue(2);
    const qint64 collect = sale->totalValue(5);
    qint64 due = 0;
    QString balanceAfterCard;
    QString owedAfterCard;
    QString owedWhileTyping;
    atCheckout([&](frmSale10* checkout) {
        due = checkout->logic().amountDue();
        ASSERT_GT(due, 200000);
        EXPECT_EQ(due, collect + transfer);
        EXPECT_EQ(checkout->SP1->text(2, 2), QStringLiteral("0"));
        EXPECT_EQ(checkout->SP1->text(1, 2), amountText(sale->totalValue(1)));
        EXPECT_EQ(checkout->SP1->text(5, 2), amountText(due));
        EXPECT_EQ(checkout->pad->txtKeyIn->text(), amountText(due));
        type(checkout->pad->txtKeyIn, QStringLiteral("200000"));
        EXPECT_EQ(checkout->pad->txtKeyIn->text(), QStringLiteral("200,000"));
        QTest::mouseClick(checkout->cmdPOSRun[1], Qt::LeftButton);
        balanceAfterCard = checkout->pad->txtKeyIn->text();
        owedAfterCard = checkout->pad->lblText[0]->text();
        screenshot(checkout, QStringLiteral("checkout"));
        type(checkout->pad->txtKeyIn, QString::number(due - 200000 + 10000));
        EXPECT_EQ(checkout->pad->lblText[1]->text(), QStringLiteral("10,000"));
        owedWhileTyping = checkout->pad->lblText[0]->text();
        QTest::mouseClick(checkout->cmdPOSRun[2], Qt::LeftButton);
    });
    sale->cmdBotBtn_Click(3);

    // The box proposes the rest, and 잔금 still shows it owed until a line pays it.
    EXPECT_EQ(balanceAfterCard, amountText(due - 200000));
    EXPECT_EQ(owedAfterCard, amountText(due - 200000));
    EXPECT_EQ(owedWhileTyping, amountText(due - 200000));
    EXPECT_TRUE(sink.shown.isEmpty());
    const QString billNo = scalar(QStringLiteral("SELECT BILLNO FROM S_ORDERHEAD WHERE ORDSEQ = '001'")).toString();
    EXPECT_EQ(billNo, QStringLiteral("601A0001"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT STATNM FROM S_ORDERHEAD WHERE ORDSEQ = '001'")).toString(), QStringLiteral("완료"));
    const QStringList lines = column(QStringLiteral("SELECT PAYNAME || ':' || CAST(APPAMT AS VARCHAR(12)) || ':' || COALESCE(PAYINFONO, '')"
                                                    " FROM S_ADJUST ORDER BY PAYSEQ"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("카드:200000:941061******")));
    EXPECT_EQ(lines.at(1), QStringLiteral("현금:%1:").arg(due - 200000));

    // The receipt went to the file as the printer would have had it, and the screen is reset.
    QFile receipt(receiptPath());
    ASSERT_TRUE(receipt.open(QIODevice::ReadOnly));
    const QByteArray printed = receipt.readAll();
    for (const QString& part : {QStringLiteral("[%1]").arg(billNo), QStringLiteral("O'Neil"), QStringLiteral("[카드 No ]  941061******"),
                                QStringLiteral("받은금액")})
        EXPECT_TRUE(printed.contains(cp949::encode(part))) << qPrintable(part);
    EXPECT_FALSE(QString::fromLatin1(printed).contains(QRegularExpression(QStringLiteral("\\d{10}"))));
    EXPECT_EQ(sale->SP1->MaxRows(), 0);
    EXPECT_TRUE(session.order.ordSeq.isEmpty());
}

TEST_F(CheckoutScreen, AHoldAtTheCheckoutParksTheOrderForTheHeldOrderBox)
{
    ringUp(sale, QStringLiteral("한빛중"));
    atCheckout([&](frmSale10* checkout) {
        // The instalment panel and the cash-receipt number frame on the way.
        QTest::mouseClick(checkout->cmdPOSRun[8], Qt::LeftButton);
        EXPECT_TRUE(checkout->pad->Frame6->isVisible());
        screenshot(checkout, QStringLiteral("checkout_instalment"));
        QTest::mouseClick(checkout->pad->cmdCard[2], Qt::LeftButton);
        EXPECT_EQ(checkout->cmdPOSRun[8]->text(), QStringLiteral("3 개월"));
        QTest::mouseClick(checkout->pad->optCashGubun[0], Qt::LeftButton);
        EXPECT_TRUE(checkout->pad->Frame7->isVisible());
        QTest::keyClicks(checkout->pad->txtCashNo, QStringLiteral("0212345678"));
        EXPECT_EQ(checkout->pad->txtCashNo->text(), QStringLiteral("02-1234-5678"));
        screenshot(checkout, QStringLiteral("checkout_cashno"));
        QTest::keyClick(checkout->pad->txtCashNo, Qt::Key_9);  // an "02" number stops at 12 characters
        EXPECT_EQ(checkout->pad->txtCashNo->text(), QStringLiteral("02-1234-5678"));
        QTest::keyClick(checkout->pad->txtCashNo, Qt::Key_Return);
        EXPECT_FALSE(checkout->pad->Frame7->isVisible());
        EXPECT_EQ(checkout->logic().cardAgree(8), QStringLiteral("0212345678"));
        // Manual entry keeps the number on the cash line without an approval call.
        session.order.posOrder = false;
        type(checkout->pad->txtKeyIn, QStringLiteral("10000"));
        QTest::mouseClick(checkout->cmdPOSRun[2], Qt::LeftButton);
        session.order.posOrder = true;
        type(checkout->pad->txtKeyIn, QStringLiteral("0"));
        QTest::mouseClick(checkout->cmdPOSRun[5], Qt::LeftButton);
    });
    sale->cmdBotBtn_Click(3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT WAITNO || STATNM FROM S_ORDERHEAD WHERE ORDSEQ = '001'")).toString(),
              QStringLiteral("001결재"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT PAYNAME || PAYTYPE || PAYINFONO FROM S_ADJUST")).toString(),
              QStringLiteral("현금소득공제0212345678"));
    EXPECT_EQ(sale->SP1->MaxRows(), 0);
}

// The held-order box, its one order taken back, and the checkout that opens at once: the stored
// payment stands and the rest is paid in cash.
void CheckoutScreen::takeBackAndPayTheRest(qint64 paid)
{
    QTimer::singleShot(0, [paid] {
        auto* box = qobject_cast<frmSaleWait*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        ASSERT_EQ(box->SP1->MaxRows(), 1);
        atCheckout([paid](frmSale10* checkout) {
            const qint64 due = checkout->logic().amountDue();
            ASSERT_EQ(checkout->logic().rows().size(), 1);
            // The box proposes what is left to pay, and 잔금 shows it owed.
            EXPECT_EQ(checkout->pad->txtKeyIn->text(), amountText(due - paid));
            EXPECT_EQ(checkout->pad->lblText[0]->text(), amountText(due - paid));
            type(checkout->pad->txtKeyIn, QString::number(due - paid));
            QTest::mouseClick(checkout->cmdPOSRun[2], Qt::LeftButton);
        });
        box->SP1->setActiveCell(1, 1);
        QTest::mouseClick(box->cmdGoSale, Qt::LeftButton);
    });
    sale->cmdBotBtn_Click(4);
    // The box told of the paid order as it opened; nothing else was shown.
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown.at(0).text.contains(QStringLiteral("남은 금액")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT STATNM || BILLNO FROM S_ORDERHEAD WHERE ORDSEQ = '001'")).toString(),
              QStringLiteral("완료601A0001"));
    EXPECT_EQ(count(QStringLiteral("S_ADJUST"), QStringLiteral("ORDSEQ = '001'")), 2);
    QFile receipt(receiptPath());
    ASSERT_TRUE(receipt.open(QIODevice::ReadOnly));
    EXPECT_TRUE(receipt.readAll().contains("[601A0001]"));
    EXPECT_EQ(sale->SP1->MaxRows(), 0);
}

TEST_F(CheckoutScreen, AnOrderHeldAtTheCheckoutIsTakenBackStraightIntoTheCheckoutAndCompletedThere)
{
    ringUp(sale, QStringLiteral("한빛중"));
    atCheckout([&](frmSale10* checkout) {
        type(checkout->pad->txtKeyIn, QStringLiteral("100000"));
        QTest::mouseClick(checkout->cmdPOSRun[1], Qt::LeftButton);
        QTest::mouseClick(checkout->cmdPOSRun[5], Qt::LeftButton);
    });
    sale->cmdBotBtn_Click(3);
    ASSERT_EQ(scalar(QStringLiteral("SELECT STATNM FROM S_ORDERHEAD WHERE ORDSEQ = '001'")).toString(), QStringLiteral("결재"));
    takeBackAndPayTheRest(100000);
}

TEST_F(CheckoutScreen, AnOrderWhoseTerminalDiedAfterAPaymentIsTakenBackStraightIntoTheCheckout)
{
    // The order saved as the checkout opened, its card line stored, the completion never came:
    // the order has no state at all.
    ringUp(sale, QStringLiteral("한빛중"));
    sale->cmdBotBtn_Click(10);
    exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPNO, APPAMT, FINISHYN)"
                        " SELECT COMPANY, STORECD, ORDDT, ORDSEQ, 1, '카드', 50000, 'A9', 50000, 'Y' FROM S_ORDERHEAD WHERE ORDSEQ = '001'"));
    sale->cmdRthBtn_Click(6);
    ASSERT_EQ(scalar(QStringLiteral("SELECT STATNM FROM S_ORDERHEAD WHERE ORDSEQ = '001'")).toString(), QString());
    takeBackAndPayTheRest(50000);
}

// The box showed a held order; before the clerk took it back another terminal completed it. The
// take-back loads nothing, says so, and the completed sale keeps its state and bill number.
TEST_F(CheckoutScreen, AStaleRowOfTheBoxTakesBackNothingAndLeavesTheCompletedSaleWhole)
{
    ringUp(sale, QStringLiteral("한빛중"));
    QTimer::singleShot(0, [this] {
        auto* box = qobject_cast<frmSaleWait*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        // The hold parked the order as "판매" and the box shows it.
        ASSERT_EQ(box->SP1->MaxRows(), 1);
        // Meanwhile the other terminal completes it.
        exec(QStringLiteral("UPDATE S_ORDERHEAD SET STATNM = '완료', BILLNO = '601A0015' WHERE ORDSEQ = '001'"));
        box->SP1->setActiveCell(1, 1);
        QTest::mouseClick(box->cmdGoSale, Qt::LeftButton);
    });
    sale->cmdBotBtn_Click(4);
    ASSERT_FALSE(sink.shown.isEmpty());
    EXPECT_TRUE(sink.shown.last().text.contains(QStringLiteral("이미 완료되었습니다")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT STATNM || BILLNO FROM S_ORDERHEAD WHERE ORDSEQ = '001'")).toString(),
              QStringLiteral("완료601A0015"));
    EXPECT_EQ(count(QStringLiteral("S_ORDERDETAIL"), QStringLiteral("ORDSEQ = '001'")), 2);
    // The screen keeps nothing of it: the next button saves no order over the completed sale.
    EXPECT_TRUE(session.order.ordSeq.isEmpty());
    EXPECT_EQ(sale->SP1->MaxRows(), 0);
    sink.clear();
    sale->cmdBotBtn_Click(10);
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT STATNM || BILLNO FROM S_ORDERHEAD WHERE ORDSEQ = '001'")).toString(),
              QStringLiteral("완료601A0015"));
}

// The sale completed, yet its order could not be read back for the receipt (the server lost right
// after the completion): the clerk is told with 8056 that the sale stands and how to reprint.
TEST_F(CheckoutScreen, AReceiptThatCannotBeMadeAfterTheCompletionIsSaidWith8056)
{
    ringUp(sale, QStringLiteral("한빛중"));
    atCheckout([&](frmSale10* checkout) {
        exec(QStringLiteral("ALTER TABLE S_DELIVERY RENAME TO S_DELIVERY_AWAY"));
        type(checkout->pad->txtKeyIn, QString::number(checkout->logic().amountDue()));
        QTest::mouseClick(checkout->cmdPOSRun[2], Qt::LeftButton);
    });
    sale->cmdBotBtn_Click(3);
    exec(QStringLiteral("ALTER TABLE S_DELIVERY_AWAY RENAME TO S_DELIVERY"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT STATNM || BILLNO FROM S_ORDERHEAD WHERE ORDSEQ = '001'")).toString(),
              QStringLiteral("완료601A0001"));
    ASSERT_FALSE(sink.shown.isEmpty());
    EXPECT_EQ(sink.numbers().last(), 8056);
    EXPECT_EQ(sale->SP1->MaxRows(), 0);
}

// The checkout renews its claim on a timer while the clerk may be doing nothing: a renewal that
// fails (the server lost) tells nothing, and none runs while a box a step opened is over the
// window, where its statement would land in the middle of that step.
TEST_F(CheckoutScreen, TheClaimTimerRenewsQuietlyAndNeverUnderABox)
{
    ringUp(sale, QStringLiteral("한빛중"));
    const QString old = QStringLiteral("2000-01-01 00:00:00");
    const auto claimedAt = [this] {
        return scalar(QStringLiteral("SELECT HELDTM FROM S_HOLD WHERE ORDSEQ = '001'")).toString();
    };
    QString underBox;
    QString renewed;
    atCheckout([&](frmSale10* checkout) {
        auto* timer = checkout->findChild<QTimer*>(QStringLiteral("claimTimer"));
        ASSERT_TRUE(timer);
        const auto tick = [timer] { ASSERT_TRUE(QMetaObject::invokeMethod(timer, "timeout")); };
        exec(QStringLiteral("UPDATE S_HOLD SET HELDTM = '%1'").arg(old));
        {
            QDialog box(checkout);
            box.setModal(true);
            box.show();
            tick();
            underBox = claimedAt();
        }
        tick();
        renewed = claimedAt();
        exec(QStringLiteral("ALTER TABLE S_HOLD RENAME TO S_HOLD_AWAY"));
        tick();
        exec(QStringLiteral("ALTER TABLE S_HOLD_AWAY RENAME TO S_HOLD"));
        QTest::mouseClick(checkout->cmdPOSRun[6], Qt::LeftButton);
    });
    sale->cmdBotBtn_Click(3);
    EXPECT_EQ(underBox, old);
    EXPECT_NE(renewed, old);
    EXPECT_FALSE(renewed.isEmpty());
    EXPECT_TRUE(sink.shown.isEmpty()) << qPrintable(sink.shown.isEmpty() ? QString() : sink.shown.first().text);
}
