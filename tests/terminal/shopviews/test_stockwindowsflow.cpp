#include "salescreenfixture.h"

#include "frmtorva315.h"
#include "frmtorva340.h"
#include "frmtorva345.h"
#include "shopviewsforms.h"

#include <QLabel>

namespace {

// The demonstration shop's sale screen opens each window from its button, the window fits a
// 1024 x 768 display and its "X" closes it.
class StockWindowsFlow : public SaleScreenTest {
protected:
    void SetUp() override
    {
        SaleScreenTest::SetUp();
        static const bool registered = gfbRegisterShopViewForms();
        ASSERT_TRUE(registered);
        sale = openDay();
        ASSERT_NE(sale, nullptr);
    }
    // Presses the button and, once the window is up, does what `inside` says, then closes it by "X".
    template <typename Form>
    void openBy(const std::function<void()>& press, const QString& shot, const std::function<void(Form*)>& inside)
    {
        bool seen = false;
        QTimer::singleShot(0, [&] {
            auto* form = qobject_cast<Form*>(QApplication::activeModalWidget());
            ASSERT_TRUE(form);
            seen = true;
            inside(form);
            screenshot(form, shot);
            QTest::mouseClick(form->lblFExit1, Qt::LeftButton);
        });
        press();
        EXPECT_TRUE(seen);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    frmSale01* sale = nullptr;
};

TEST_F(StockWindowsFlow, MenuAndMidButtonsOpenTheStockWindows)
{
    // The open order line of the demonstration shop, of its model year, waits in the outstanding list.
    const QString year = scalar(QStringLiteral("SELECT CURRYYYY FROM C_STORE WHERE COMPANY = '01' AND STORECD = '01'")).toString();
    exec(QStringLiteral("INSERT INTO T_ORDER (COMPANY, STORECD, ORDERDT, ORDERSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, ORDYYYY, "
                        "SIZETAB, O05, FINISHGB, ORDERSTORE) VALUES ('01', '01', '20261201', 1, '001', '1', 'NB01', ?, 'J', 3, 'A', '본사')"),
         {year});
    openBy<frmTORVA315>([&] { sale->cmdMenuBtn_Click(1); }, QStringLiteral("frmtorva315"), [&year](frmTORVA315* w) {
        EXPECT_EQ(w->cboYY->currentText(), year.right(2));
        QTest::mouseClick(w->cmdView, Qt::LeftButton);
        ASSERT_EQ(w->SP4->MaxRows(), 1);
        EXPECT_EQ(w->SP4->text(1, 4), QStringLiteral("동복자켓(남)"));
        EXPECT_EQ(w->SP4->text(1, 12), QStringLiteral("3"));
        EXPECT_EQ(w->SP4->text(-1000, 12), QStringLiteral("100"));
    });
    openBy<frmTORVA340>([&] { sale->cmdMenuBtn_Click(0); }, QStringLiteral("frmtorva340"), [](frmTORVA340* w) {
        EXPECT_EQ(w->lblBrand->text(), QStringLiteral("퀠모"));
        QTest::mouseClick(w->cmdView, Qt::LeftButton);
    });
    openBy<frmTORVA345>([&] { sale->cmdMidBtn_Click(11); }, QStringLiteral("frmtorva345"), [](frmTORVA345* w) {
        QTest::mouseClick(w->cmdView, Qt::LeftButton);
        EXPECT_GE(w->cboSchool->count(), 4);
    });
    EXPECT_TRUE(sink.shown.isEmpty());
}

}  // namespace
