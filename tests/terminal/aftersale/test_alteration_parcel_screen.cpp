/*
 * Drives one sale through the alteration and parcel dialogs and checks that both fees end up in
 * its totals. Each dialog is handled by a callback given to onPopup before the button handler that
 * opens it runs. Both dialogs are first left with reject to show that nothing sticks, then
 * completed, and the later steps build on the state left by the earlier ones.
 */
#include "salescreenfixture.h"

#include "frmdelivery.h"
#include "frmediting.h"
#include "repairkeypad.h"

#include <QComboBox>
#include <QPlainTextEdit>

namespace {

using AlterationParcelFlow = SaleScreenTest;

TEST_F(AlterationParcelFlow, AnAlteredLineAndAPrepaidParcelReachTheTotals)
{
    frmSale01* sale = openDay();
    ASSERT_NE(sale, nullptr);
    ringUp(sale, QStringLiteral("한빛중"));
    sale->SP1->setActiveCell(1, 1);
    sale->sSpTotView();
    // Both values are taken before any fee or mark exists: the final total is compared with due,
    // and the altered line's key must be this key plus "B/S".
    const qint64 due = sale->totalValue(5);
    const QString key = sale->SP1->text(1, salecol::Key);

    // "X" after changes hands nothing back.
    onPopup<frmEditing>([](frmEditing* p) {
        QTest::mouseClick(p->pad->cmdEdit1[0], Qt::LeftButton);
        p->reject();
    });
    sale->cmdMidBtn_Click(0);
    EXPECT_EQ(sale->SP3->DataRowCnt(), 0);
    EXPECT_EQ(sale->SP1->text(1, salecol::Key), key);

    // "기장 줄임 3 Cm" for 5,000, handed over later; the pieces box stays on all the line's pieces.
    onPopup<frmEditing>([this](frmEditing* p) {
        EXPECT_FALSE(p->pad->cboPic->isEnabled());
        EXPECT_EQ(p->pad->cboPic->currentText(), "1p");
        QTest::mouseClick(p->pad->cmdEdit1[0], Qt::LeftButton);
        QTest::mouseClick(p->pad->cmdEdit2[2], Qt::LeftButton);
        QTest::mouseClick(p->pad->cmdButton[3], Qt::LeftButton);
        p->pad->cboUnit->setCurrentIndex(1);
        // setCurrentIndex alone does not emit activated, which Qt keeps for a user's choice, so
        // the signal is sent by hand.
        Q_EMIT p->pad->cboUnit->activated(1);
        p->pad->txtEditAMT->setText(QStringLiteral("5000"));
        EXPECT_EQ(p->pad->txtEditAMT->text(), "5,000");
        p->pad->txtEditAMT->setText(QStringLiteral("5000000000"));  // beyond a fee: refused as typed
        EXPECT_EQ(p->pad->txtEditAMT->text(), "5,000");
        EXPECT_EQ(p->pad->lblEdit[0]->text(), QStringLiteral("기장 줄임 3 Cm"));
        screenshot(p, QStringLiteral("frmediting"));
        QTest::mouseClick(p->pad->cmdButton[10], Qt::LeftButton);
    });
    sale->cmdMidBtn_Click(0);
    ASSERT_EQ(sale->SP3->DataRowCnt(), 1);
    // The sale line's key below gets the same suffix, so the alteration row and its line still
    // match.
    EXPECT_EQ(sale->SP3->text(1, 1), key + QStringLiteral("B/S"));
    EXPECT_EQ(sale->SP3->text(1, 2), "1p");
    EXPECT_EQ(sale->SP3->text(1, 3), QStringLiteral("기장"));
    EXPECT_EQ(sale->SP3->text(1, 11), "10");
    EXPECT_EQ(sale->SP1->text(1, salecol::Repair), "B/S");
    EXPECT_EQ(sale->SP1->text(1, salecol::Key), key + QStringLiteral("B/S"));
    EXPECT_EQ(sale->totalValue(7), 5000);

    // A refused finish and then "X": the ticks stay out of the sale.
    onPopup<frmDelivery>([this](frmDelivery* p) {
        EXPECT_EQ(p->txtDelivery[0]->text(), QStringLiteral("O'Neil"));
        EXPECT_FALSE(p->cmdChoice[0]->isEnabled());
        p->GRPSP1_Click(8, 1);
        p->cmdChoice_Click(1);
        EXPECT_EQ(sink.numbers(), QList<int>{8060});
        p->reject();
    });
    sale->cmdMidBtn_Click(7);
    EXPECT_EQ(sale->SP1->text(1, salecol::Delivery), "");

    // A prepaid parcel of 3,000 for the first line.
    onPopup<frmDelivery>([this](frmDelivery* p) {
        p->GRPSP1_Click(8, 1);
        EXPECT_EQ(p->txtDelivery[4]->text(), "1");
        p->txtAddr->setPlainText(QStringLiteral("서울시 중구 세종대로 1"));
        p->txtDelivery[5]->setText(QStringLiteral("3000"));
        EXPECT_TRUE(p->cmdChoice[0]->isEnabled());
        screenshot(p, QStringLiteral("frmdelivery"));
        p->cmdChoice_Click(0);
    });
    sale->cmdMidBtn_Click(7);
    EXPECT_EQ(sale->SP1->text(1, salecol::Delivery), "D");
    EXPECT_EQ(sale->SP1->text(2, salecol::Delivery), "");
    EXPECT_EQ(sale->spDelivery->text(1, 3), QStringLiteral("서울시 중구 세종대로 1"));
    EXPECT_EQ(sale->spDelivery->text(1, 5), "1");
    EXPECT_EQ(sale->spDelivery->text(1, 6), "3,000");
    EXPECT_EQ(sale->spDelivery->text(1, 7), QStringLiteral("선불"));
    EXPECT_EQ(sale->totalValue(6), 3000);
    // 5,000 for the alteration plus 3,000 for the prepaid parcel gives the 8,000 on top of the
    // first amount.
    EXPECT_EQ(sale->totalValue(5), due + 8000);
}

}  // namespace
