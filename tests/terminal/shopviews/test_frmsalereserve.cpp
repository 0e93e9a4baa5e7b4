#include "salescreenfixture.h"

#include "frmsalereserve.h"
#include "frmsalereserve2.h"
#include "reservestockpanel.h"
#include "shopviewsforms.h"

namespace {

template <typename T>
T* modal()
{
    return qobject_cast<T*>(QApplication::activeModalWidget());
}

}  // namespace

class ReservePickerScreen : public SaleScreenTest {
protected:
    void SetUp() override
    {
        SaleScreenTest::SetUp();
        static const bool registered = gfbRegisterShopViewForms();
        ASSERT_TRUE(registered);
    }
};

// "예 약" opens the picker on the picked item; two presses of a size add one reserved line of
// two units when it closes, beside the ordinary lines; "재고" shows the stock view and adds nothing.
TEST_F(ReservePickerScreen, SizePressesAddReservedUnitsAndTheStockViewAddsNothing)
{
    frmSale01* sale = openDay();
    ASSERT_TRUE(sale);
    ringUp(sale, QStringLiteral("한빛중"));
    if (HasFatalFailure())
        return;
    const QString size = sale->cmdSiBtn[1]->text();
    bool seen = false;
    QTimer::singleShot(0, [&] {
        frmSaleReserve* picker = modal<frmSaleReserve>();
        ASSERT_TRUE(picker);
        seen = true;
        EXPECT_EQ(picker->lblSchNM->text(), QStringLiteral("한빛중"));
        EXPECT_EQ(picker->lblUnifomNM->text(), sale->itemNameTag);
        EXPECT_EQ(picker->cmdRSzBtn[3]->text(), size);
        EXPECT_FALSE(picker->stockPanel->cmdEqSchool[0]->isHidden());
        EXPECT_EQ(picker->stockPanel->cmdEqSchool[0]->text(), QStringLiteral("한빛중"));
        screenshot(picker, QStringLiteral("frmSaleReserve"));
        QTest::mouseClick(picker->cmdRSzBtn[3], Qt::LeftButton);
        QTest::mouseClick(picker->cmdRSzBtn[3], Qt::LeftButton);
        QTest::mouseClick(picker->cmdRun0, Qt::LeftButton);
    });
    sale->cmdYYBtn_Click(0);
    ASSERT_TRUE(seen);
    ASSERT_EQ(sale->SP1->MaxRows(), 3);
    EXPECT_EQ(sale->SP1->text(3, salecol::Size), size);
    EXPECT_EQ(sale->SP1->text(3, salecol::Qty), QStringLiteral("2"));
    EXPECT_EQ(sale->SP1->text(3, salecol::Reserve), QStringLiteral("A"));
    EXPECT_EQ(sale->SP1->text(1, salecol::Reserve), QString());
    // Back on the screen, its own size buttons add ordinary lines again.
    sale->cmdSiBtn_Click(1);
    EXPECT_EQ(sale->SP1->text(sale->SP1->MaxRows(), salecol::Reserve), QString());
    const int lines = sale->SP1->MaxRows();

    seen = false;
    QTimer::singleShot(0, [&] {
        frmSaleReserve2* view = modal<frmSaleReserve2>();
        ASSERT_TRUE(view);
        seen = true;
        EXPECT_EQ(view->stockPanel->SPStock->text(0, 1), sale->itemNameTag);
        screenshot(view, QStringLiteral("frmSaleReserve2"));
        QTest::mouseClick(view->lblFExit1, Qt::LeftButton);
    });
    sale->cmdMidBtn_Click(10);
    ASSERT_TRUE(seen);
    EXPECT_EQ(sale->SP1->MaxRows(), lines);
}

// After the reset the next customer's school is enough: "재고" shows the item picked last, whose
// size table the reset leaves, without a press of an item button first.
TEST_F(ReservePickerScreen, TheStockViewOpensAfterTheResetOnTheItemPickedLast)
{
    frmSale01* sale = openDay();
    ASSERT_TRUE(sale);
    ringUp(sale, QStringLiteral("한빛중"));
    if (HasFatalFailure())
        return;
    const QString item = sale->itemNameTag;
    sale->cmdRthBtn_Click(6);
    pickSchool(sale, QStringLiteral("한빛중"), QStringLiteral("002"));
    if (HasFatalFailure())
        return;
    bool seen = false;
    QTimer::singleShot(0, [&] {
        frmSaleReserve2* view = modal<frmSaleReserve2>();
        ASSERT_TRUE(view);
        seen = true;
        EXPECT_EQ(view->stockPanel->SPStock->text(0, 1), item);
        EXPECT_EQ(view->stockPanel->cmdEqSchool[0]->text(), QStringLiteral("한빛중"));
        screenshot(view, QStringLiteral("frmSaleReserve2-after-reset"));
        QTest::mouseClick(view->lblFExit1, Qt::LeftButton);
    });
    sale->cmdMidBtn_Click(10);
    EXPECT_TRUE(seen);
}
