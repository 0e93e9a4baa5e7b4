/*
 * Drives the sale screen's buttons against a test database and checks the screen, the session's
 * order and the stored rows together. Each test rings up an order, presses buttons by mouse click
 * or by calling their handlers, then reads back the tables and the messages caught in sink.
 * Dialogs open modally inside a handler, so a test queues its answer on a zero timer before the
 * press, and the answer runs in the dialog's own event loop. Queued later, it would never be
 * reached while the dialog waits.
 */
#include "salescreenfixture.h"

#include "frmcustomer.h"
#include "frmcustomershr.h"
#include "frmkey01.h"
#include "frmsale01.h"
#include "frmsalemain.h"
#include "frmsalewait.h"
#include "schemainstaller.h"
#include "spreadgrid.h"
#include "tovrinstartup.h"
#include "translations.h"

#include <QApplication>
#include <QPainter>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// The demonstration shop opened in winter, a customer of 한빛중 registered and two lines rung up.
class BottomButtons : public SaleScreenTest {
protected:
    // The base set-up has to run before the day is opened. A fatal failure here keeps the test
    // body from running, so the tests can use sale without checking it.
    void SetUp() override
    {
        SaleScreenTest::SetUp();
        sale = openDay();
        ASSERT_NE(sale, nullptr);
    }
    // Hides the base method of the same name and fills in this fixture's screen and school.
    void ringUp() { SaleScreenTest::ringUp(sale, QStringLiteral("한빛중")); }

    // Reads one value from the header of order 001. The argument goes into the SELECT as it
    // stands, so a test can join several columns with || and compare them as one string. A NULL in
    // such a chain makes the whole result NULL, which is why columns that may be empty are wrapped
    // in COALESCE.
    QString head(const QString& cols)
    {
        return scalar(QStringLiteral("SELECT %1 FROM S_ORDERHEAD WHERE ORDSEQ = '001'").arg(cols)).toString();
    }

    frmSale01* sale = nullptr;
};

}  // namespace

TEST_F(BottomButtons, EveryButtonSavesTheOrderAsShownAndTheHoldDrawsItsNumberOnce)
{
    ringUp();
    // The quotes in the memo, like the one in O'Neil, must come through the SQL unchanged.
    sale->txtMemo->setText(QStringLiteral("내일 '오후' 방문"));
    QTest::mouseClick(sale->cmdBotBtn[10], Qt::LeftButton);  // 출퇴근: only the save
    EXPECT_TRUE(sink.shown.isEmpty());
    // The empty last field shows that a plain save gives the order no hold number.
    EXPECT_EQ(head(QStringLiteral("CUSTNAME || '|' || ORDMEMO || '|' || RECVAMT || '|' || SCHBAN || '|' || SCHDIV || '|' || COALESCE(WAITNO, '')")),
              QStringLiteral("O'Neil|내일 '오후' 방문|%1|3|[ 남 ]|").arg(sale->totalValue(5)));
    EXPECT_EQ(column(QStringLiteral("SELECT SIZE || ':' || CNT || ':' || AMT FROM S_ORDERDETAIL ORDER BY DETAILSEQ")),
              (QStringList{sale->SP1->text(1, salecol::Size) + QStringLiteral(":1:189000"),
                           sale->SP1->text(2, salecol::Size) + QStringLiteral(":1:189000")}));

    // 보 류: the order is held under "001" and the box lists it; closed with "X", the screen is reset.
    const GridRows before = sale->lines();
    const qint64 due = sale->totalValue(5);
    QStringList listed;
    // Must be queued before the press below, which does not return until the box is closed.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<frmSaleWait*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        for (int c = 1; c <= 7; ++c) listed << box->SP1->text(1, c);
        // A held order is made current before the box is closed with the X. The reset screen
        // checked below shows that the current row alone does not bring an order back.
        box->SP1->setActiveCell(1, 1);
        QTest::mouseClick(box->lblFExit1, Qt::LeftButton);
    });
    sale->cmdBotBtn_Click(4);
    EXPECT_EQ(listed, (QStringList{QStringLiteral("10:30"), QStringLiteral("한빛중"), QStringLiteral("O'Neil"),
                                   QStringLiteral("010-1234-5678"), QStringLiteral("001"), QStringLiteral("판매"), QStringLiteral("001")}));
    // The hold has put both its number and its state on the stored header, while the screen and
    // the session are empty again.
    EXPECT_EQ(head(QStringLiteral("WAITNO || STATNM")), QStringLiteral("001판매"));
    EXPECT_EQ(sale->SP1->MaxRows(), 0);
    EXPECT_TRUE(session.order.ordSeq.isEmpty());

    // Held again from the empty screen and taken back: the order returns as it was saved, keeps its
    // number, and a second hold draws none.
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<frmSaleWait*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        ASSERT_EQ(box->SP1->MaxRows(), 1);
        screenshot(box, QStringLiteral("salewait"));
        box->SP1->setActiveCell(1, 1);
        // Unlike the X, this button takes the current row back into the sale screen.
        QTest::mouseClick(box->cmdGoSale, Qt::LeftButton);
    });
    sale->cmdBotBtn_Click(4);
    // In order: the date 20261215, order number 001, hold number 001 and the state.
    EXPECT_EQ(session.order.ordDt + session.order.ordSeq + session.order.waitNo + session.order.statNm, QStringLiteral("20261215001001판매"));
    // Compares all cells of both lines, so a column lost in saving or loading would show here.
    EXPECT_EQ(sale->lines(), before);
    EXPECT_EQ(sale->txtMemo->text(), QStringLiteral("내일 '오후' 방문"));
    EXPECT_EQ(sale->lblSchool[3]->text(), QStringLiteral("O'Neil"));
    EXPECT_EQ(sale->totalValue(5), due);
    // The choice made in the box must not outlive the loading, or it would still be set at the
    // next press.
    EXPECT_TRUE(session.pick.ordSeq.isEmpty());
    // The school's contract is found again for the checkout's roster check and stamp.
    EXPECT_EQ(session.order.g2bYear + session.order.g2bSeason, sale->transferYearTag + QStringLiteral("A"));
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<frmSaleWait*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        QTest::mouseClick(box->lblFExit1, Qt::LeftButton);
    });
    sale->cmdBotBtn_Click(4);
    // There is no WHERE here, so a second header would show up as a second entry. With the two
    // detail rows below, this proves that holding again overwrites the order instead of adding to
    // it.
    EXPECT_EQ(column(QStringLiteral("SELECT WAITNO || STATNM FROM S_ORDERHEAD")), QStringList{QStringLiteral("001판매")});
    EXPECT_EQ(count(QStringLiteral("S_ORDERDETAIL")), 2);
    EXPECT_TRUE(sink.shown.isEmpty());
}

// A terminal that moved on keeps nobody off the order: the screen's claim goes with the reset.
TEST_F(BottomButtons, TheSaleScreenHoldsTheOrderItShowsAndLetsGoWhenCleared)
{
    ringUp();
    QTest::mouseClick(sale->cmdBotBtn[10], Qt::LeftButton);  // the save alone
    // The save leaves one claim, for order 001 with an empty PART. A NULL there would have made
    // the whole string NULL and lost the order number too.
    EXPECT_EQ(column(QStringLiteral("SELECT ORDSEQ || ':' || PART FROM S_HOLD")), QStringList{QStringLiteral("001:")});
    // The reset must delete the claim as well as clear the screen.
    sale->cmdRthBtn_Click(6);
    EXPECT_EQ(count(QStringLiteral("S_HOLD")), 0);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(BottomButtons, AFailedSaveSaysSoAndOpensNothing)
{
    ringUp();
    // Another terminal deleted the order from the held-order box.
    exec(QStringLiteral("DELETE FROM S_ORDERHEAD"));
    // Both presses try to save an order whose header is gone. The second would open the menu if
    // its save went through.
    sale->cmdBotBtn_Click(10);
    sale->cmdBotBtn_Click(5);
    EXPECT_FALSE(sale->Frame9->isVisible());
    EXPECT_TRUE(session.order.waitNo.isEmpty());
    EXPECT_TRUE(session.order.statNm.isEmpty());
    // The two presses leave four messages between them, the first two numbered 0 and 8074.
    ASSERT_EQ(sink.shown.size(), 4);
    EXPECT_EQ(sink.numbers().mid(0, 2), (QList<int>{0, 8074}));
    // A failed save must not leave detail rows behind without a header.
    EXPECT_EQ(count(QStringLiteral("S_ORDERDETAIL")), 0);

    // Without a customer nothing is saved and MENU works.
    sink.clear();
    sale->cmdRthBtn_Click(6);
    sale->cmdBotBtn_Click(5);
    EXPECT_TRUE(sale->Frame9->isVisible());
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(BottomButtons, MidButtonsChangeTheCurrentLineAndTheDiscountAndTheHoldSavesThem)
{
    ringUp();
    sale->SP1->setActiveCell(1, 1);
    sale->cmdMidBtn_Click(5);  // gift
    EXPECT_EQ(sale->SP1->text(1, salecol::Give), QStringLiteral("*"));
    // The gift mark enters the key, but the line keeps its number 1.
    EXPECT_TRUE(sale->SP1->text(1, salecol::Key).contains(QLatin1Char('*')));
    EXPECT_TRUE(sale->SP1->text(1, salecol::Key).startsWith(QLatin1Char('1')));

    // Keys 1 and 0 enter 10, and button 16 takes the entry as a percentage, so dcPro becomes 10.
    QTimer::singleShot(0, [] {
        auto* pad = qobject_cast<frmKey01*>(QApplication::activeModalWidget());
        ASSERT_TRUE(pad);
        EXPECT_EQ(pad->lblFTitle1->text(), QStringLiteral("할인"));
        QTest::mouseClick(pad->cmdButton[1], Qt::LeftButton);
        QTest::mouseClick(pad->cmdButton[0], Qt::LeftButton);
        QTest::mouseClick(pad->cmdButton[16], Qt::LeftButton);  // [%] DC
    });
    sale->SP1->setActiveCell(1, 1);
    sale->cmdMidBtn_Click(6);
    EXPECT_EQ(session.order.dcPro, 10);
    EXPECT_EQ(sale->lblValue[3]->text(), QStringLiteral("10"));

    // setActiveCell takes the column first and then the row, while text() takes the row first.
    // This makes row 2 current.
    sale->SP1->setActiveCell(1, 2);
    sale->cmdMidBtn_Click(9);  // exchange
    EXPECT_EQ(sale->SP1->text(2, salecol::Qty), QStringLiteral("-1"));

    // The content of the box does not matter here, so any dialog is simply rejected to let the
    // hold finish.
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        box->reject();
    });
    sale->cmdBotBtn_Click(4);
    EXPECT_EQ(head(QStringLiteral("DCPRO || '|' || WAITNO")), QStringLiteral("10|001"));
    // The gift mark and the negative quantity are both stored, each on its own line only. COALESCE
    // turns a missing mark into empty text so that the count still shows.
    EXPECT_EQ(column(QStringLiteral("SELECT COALESCE(GIVE, '') || '|' || CNT FROM S_ORDERDETAIL ORDER BY DETAILSEQ")),
              (QStringList{QStringLiteral("*|1"), QStringLiteral("|-1")}));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(BottomButtons, ADiscountAboveWhatIsOwedIsRefusedAndTheCheckoutWillNotOpenOnOne)
{
    ringUp();
    const qint64 total = sale->totalValue(1);
    const qint64 due = sale->totalValue(5);
    // The cases below build on an amount owed: one more than it must be refused, and exactly that
    // much must be accepted.
    ASSERT_GT(due, 0);
    // Keys a discount into the keypad and confirms it with the given button, 15 for an amount or
    // 16 for a rate. The answer is queued first because cmdMidBtn_Click(6) returns only after the
    // keypad has closed. Digit buttons have the digit as their index.
    const auto keyDiscount = [this](const QString& digits, int button) {
        QTimer::singleShot(0, [digits, button] {
            auto* pad = qobject_cast<frmKey01*>(QApplication::activeModalWidget());
            ASSERT_TRUE(pad);
            for (QChar c : digits)
                QTest::mouseClick(pad->cmdButton[size_t(c.digitValue())], Qt::LeftButton);
            QTest::mouseClick(pad->cmdButton[size_t(button)], Qt::LeftButton);
        });
        sale->SP1->setActiveCell(1, 1);
        sale->cmdMidBtn_Click(6);
    };
    const QString overDue = QStringLiteral("할인은 받을금액 %1원을 넘을 수 없습니다.");
    // Each case expects one message. An amount of total + 1 breaks both amount limits, and the
    // text expected is the one about the purchase total, so that limit is reported first. The last
    // case works because due + 1 is still within the total.
    const struct {
        const char* name;
        QString digits;
        int button;
        QString text;
    } refused[] = {
        {"a rate over 100", QStringLiteral("150"), 16, QStringLiteral("할인율은 100%를 넘을 수 없습니다.")},
        {"an amount over the purchase total", QString::number(total + 1), 15,
         QStringLiteral("할인금액은 구매총액 %1원을 넘을 수 없습니다.").arg(amountText(total))},
        {"an amount over what the customer owes", QString::number(due + 1), 15, overDue.arg(amountText(due))},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        sink.clear();
        keyDiscount(c.digits, c.button);
        ASSERT_EQ(sink.shown.size(), 1);
        EXPECT_EQ(sink.shown.at(0).text, c.text);
        // Neither a rate nor an amount may be kept from a refused entry, and the sum still owed
        // stays as it was.
        EXPECT_EQ(session.order.dcPro + session.order.dcAmt, 0);
        EXPECT_EQ(sale->totalValue(5), due);
    }

    // All that is owed is a discount that stands; a line removed afterwards leaves it too large.
    sink.clear();
    // The limit itself is allowed: a discount equal to the amount owed brings the balance to 0.
    keyDiscount(QString::number(due), 15);
    EXPECT_EQ(session.order.dcAmt, due);
    EXPECT_EQ(sale->lblValue[5]->text(), QStringLiteral("0"));
    EXPECT_TRUE(sink.shown.isEmpty());
    sale->SP1->setActiveCell(1, 2);
    sale->cmdMidBtn_Click(4);
    // Confirms the starting point of the next check: the discount kept in the order is now larger
    // than the purchase total.
    ASSERT_LT(sale->totalValue(1), due);
    // Shared with the timer's callback, so the flag stays valid whenever the callback runs.
    auto opened = std::make_shared<bool>(false);
    QTimer::singleShot(0, [opened] {
        // Closes a checkout that did open, so that the test fails on the flag instead of waiting
        // in the dialog.
        if (auto* w = QApplication::activeModalWidget()) {
            *opened = true;
            w->close();
        }
    });
    sale->cmdBotBtn_Click(3);
    // With no dialog opened, no event loop has run since the timer was queued. This lets it fire
    // before the flag is read.
    QCoreApplication::processEvents();
    EXPECT_FALSE(*opened);
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown.at(0).text, QStringLiteral("할인금액은 구매총액 %1원을 넘을 수 없습니다.").arg(amountText(sale->totalValue(1))));
    EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 0);
}

TEST_F(BottomButtons, TheCustomerInformationCorrectsTheOpenOrdersCustomer)
{
    ringUp();
    sale->SP1->setActiveCell(1, 1);
    QTimer::singleShot(0, [] {
        auto* box = qobject_cast<frmCustomerShr*>(QApplication::activeModalWidget());
        ASSERT_TRUE(box);
        EXPECT_EQ(box->txtCustom[2]->text(), QStringLiteral("O'Neil"));
        EXPECT_EQ(box->lblCustom[0]->text(), QStringLiteral("한빛중"));
        screenshot(box, QStringLiteral("customershr"));
        // The new name has a quote too, so the update must handle it as the first save did.
        box->txtCustom[2]->setText(QStringLiteral("박'하늘"));
        QTest::mouseClick(box->cmdChoice, Qt::LeftButton);
    });
    sale->cmdMidBtn_Click(8);
    // The label, the session and the stored header must all carry the new name, or a later save
    // could bring the old one back.
    EXPECT_EQ(sale->lblSchool[3]->text() + session.order.custName, QStringLiteral("박'하늘박'하늘"));
    EXPECT_EQ(head(QStringLiteral("CUSTNAME")), QStringLiteral("박'하늘"));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(BottomButtons, AHeldOrderTakenBackIsChangedOnThePanelReservedAndHeldAgain)
{
    ringUp();
    // Queues an answer for the next held-order box. Call it just before the press that opens the
    // box, once per opening.
    const auto box = [](std::function<void(frmSaleWait*)> answer) {
        QTimer::singleShot(0, [answer] {
            auto* b = qobject_cast<frmSaleWait*>(QApplication::activeModalWidget());
            ASSERT_TRUE(b);
            answer(b);
        });
    };
    // The first press holds the order and the X leaves an empty screen; the second press opens the
    // box again so that the order can be taken back.
    box([](frmSaleWait* b) { QTest::mouseClick(b->lblFExit1, Qt::LeftButton); });
    sale->cmdBotBtn_Click(4);
    box([](frmSaleWait* b) {
        b->SP1->setActiveCell(1, 1);
        QTest::mouseClick(b->cmdGoSale, Qt::LeftButton);
    });
    sale->cmdBotBtn_Click(4);
    ASSERT_EQ(sale->SP1->MaxRows(), 2);

    // The first line's size and quantity on the change panel.
    const QString key = sale->SP1->text(1, salecol::Key);
    sale->SP1_DblClick(salecol::Size, 1);
    ASSERT_TRUE(sale->Frame1->isVisible());
    int next = -1;
    // Buttons 5 to 9 carry the panel's sizes. The loop finds the current size and picks the button
    // to its right: a match on button 7 gives 8. A match on 9 is skipped because it has no size
    // button after it, and next then stays at -1.
    for (int i = 5; i < 10; ++i)
        if (sale->cmdChgBtn[size_t(i)]->text() == sale->SP1->text(1, salecol::Size) && i < 9)
            next = i + 1;
    ASSERT_GT(next, 0);
    const QString newSize = sale->cmdChgBtn[size_t(next)]->text();
    sale->cmdChgBtn_Click(next);
    // The panel is asked for again, this time from the quantity column, and button 11 sets 2.
    sale->SP1_DblClick(salecol::Qty, 1);
    sale->cmdChgBtn_Click(11);  // quantity 2
    EXPECT_FALSE(sale->Frame1->isVisible());
    EXPECT_EQ(sale->SP1->text(1, salecol::Size) + QLatin1Char('|') + sale->SP1->text(1, salecol::Qty), newSize + QStringLiteral("|2"));
    // The key keeps its leading line number and ends in the new size.
    EXPECT_TRUE(sale->SP1->text(1, salecol::Key).startsWith(key.left(1)));
    EXPECT_TRUE(sale->SP1->text(1, salecol::Key).endsWith(newSize));

    // The second line reserved, then held again.
    const QString secondSize = sale->SP1->text(2, salecol::Size);
    // On this column the double click sets the mark at once, with no choice on the panel.
    sale->SP1_DblClick(salecol::Reserve, 2);
    EXPECT_EQ(sale->SP1->text(2, salecol::Reserve), QStringLiteral("A"));
    box([](frmSaleWait* b) { QTest::mouseClick(b->lblFExit1, Qt::LeftButton); });
    sale->cmdBotBtn_Click(4);
    // Just the two changed rows are stored, so the second hold has replaced the rows of the first.
    EXPECT_EQ(column(QStringLiteral("SELECT SIZE || '|' || CNT || '|' || COALESCE(RESERVE, '') FROM S_ORDERDETAIL ORDER BY DETAILSEQ")),
              (QStringList{newSize + QStringLiteral("|2|"), secondSize + QStringLiteral("|1|A")}));
    // The order keeps its hold number and receipt number through being taken back and held again.
    EXPECT_EQ(head(QStringLiteral("WAITNO || '|' || RECEIPTNO")), QStringLiteral("001|00001"));
    EXPECT_EQ(count(QStringLiteral("S_REPAIRDETAIL")), 1);
    EXPECT_TRUE(sink.shown.isEmpty());
}
