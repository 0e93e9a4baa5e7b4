/*
 * Drives the real sale and checkout windows with clicks and keys, then checks the database rows
 * and the receipt bytes they leave behind. SetUp installs the demonstration data, writes an ini
 * file for the card simulator and the receipt file, and opens the sale screen through the opening
 * window. A test rings up an order with ringUp, queues its checkout actions with atCheckout, and
 * only then presses the button that opens the checkout, because that call does not return until
 * the modal window closes. Results are checked after it returns.
 */
#include "terminalfixture.h"

#include "checkout.h"
#include "cp949.h"
#include "frmcustomer.h"
#include "frmg2bcheck.h"
#include "frmsale01.h"
#include "frmsale10.h"
#include "frmsalemain.h"
#include "receiptprinter.h"
#include "schemainstaller.h"
#include "spreadgrid.h"
#include "tenderpad.h"
#include "tovrinstartup.h"
#include "translations.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// Runs during static initialisation, before any test starts. SetUp checks the result, so a failed
// registration stops each test at once and not later at a missing window.
const bool g_registered = gfbRegisterSaleForms();

// The demonstration shop opened in winter, its card payments through the simulator and its
// receipts into a file; a customer of 한빛중 with two lines rung up.
class CheckoutScreen : public TerminalTest {
protected:
    // The order matters: the home folder and its ini file must exist before gfStartTovrin runs,
    // and the demonstration data must be in place before the opening window offers a shop.
    void SetUp() override
    {
        TerminalTest::SetUp();
        ASSERT_TRUE(g_registered);
        ASSERT_TRUE(home.isValid());
        qputenv("QUELMO_HOME", home.path().toUtf8());
        QFile ini(home.path() + QStringLiteral("/Quelmo.ini"));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        ini.write("[VAN]\nLIBRARY=" QUELMO_VANSIM_PATH "\n[PRINTER]\nRECEIPTFILE=");
        ini.write(receiptPath().toUtf8());
        ini.write("\n");
        ini.close();
        gsSetPrtEndWait(0);

        // The base SetUp has inserted brand 01. It is removed so that the demonstration data
        // brings its own brands into an empty table.
        exec(QStringLiteral("DELETE FROM C_BRAND"));
        QString error;
        ASSERT_TRUE(schema::installDemo(db::mainDb(), QStringLiteral("01"), &error)) << qPrintable(error);
        // The start text below signs in as admin with level S, so that user is added when the
        // demonstration data has none.
        if (scalar(QStringLiteral("SELECT COUNT(*) FROM C_USER WHERE COMPANY = '01' AND USERID = 'admin'")).toInt() == 0)
            addUser(QStringLiteral("admin"), QStringLiteral("S"));
        // The process number in the name keeps test processes running side by side from taking
        // each other for a second instance.
        lock = std::make_unique<InstanceLock>(lockDir.filePath(QStringLiteral("tovrin.lock")),
                                              QStringLiteral("quelmo-checkout-%1").arg(QCoreApplication::applicationPid()));
        opening = gfStartTovrin(QStringLiteral("01,admin,관리자,S"), *lock);
        ASSERT_TRUE(opening);
        opening->cboStore->setCurrentIndex(1);
        // The season is found by its "[N]" prefix and not by position, so the list may be
        // reordered. Without a match the current choice stays.
        for (int i = 0; i < opening->cboSeason->count(); ++i)
            if (opening->cboSeason->itemText(i).startsWith(QLatin1String("[N]")))
                opening->cboSeason->setCurrentIndex(i);
        QTest::mouseClick(opening->cmdRun, Qt::LeftButton);
        sale = frmSale01::instance();
        ASSERT_NE(sale, nullptr);
    }
    void TearDown() override
    {
        // The windows go before the base TearDown ends the database they work on. TearDown also
        // runs when an ASSERT stopped SetUp early; the opening pointer is then null, and deleting
        // null does nothing.
        delete frmSale01::instance();
        delete opening;
        // The wait and the environment variable belong to the whole process, so both are put back
        // for the tests that follow.
        gsSetPrtEndWait(1000);
        qunsetenv("QUELMO_HOME");
        TerminalTest::TearDown();
    }
    QString receiptPath() const { return home.path() + QStringLiteral("/receipts.prn"); }

    void ringUp(const QString& schoolName)
    {
        sale->cmdRthBtn_Click(1);
        int school = -1;
        for (int i = 0; i < 60; ++i)
            if (sale->cmdSchool[size_t(i)]->text() == schoolName)
                school = i;
        ASSERT_GE(school, 0);
        // Choosing a school opens the customer window modally and blocks. The zero timer is
        // therefore queued first and fires inside that window's event loop, where it fills in the
        // customer and closes the window by its choice button.
        QTimer::singleShot(0, [] {
            auto* customer = qobject_cast<frmCustomer*>(QApplication::activeModalWidget());
            ASSERT_TRUE(customer);
            customer->txtCustom[0]->setText(QStringLiteral("3"));
            customer->txtCustom[1]->setText(QStringLiteral("12"));
            customer->txtCustom[2]->setText(QStringLiteral("O'Neil"));
            customer->txtCustom[3]->setText(QStringLiteral("010-1234-5678"));
            customer->search();
            QTest::mouseClick(customer->cmdChoice, Qt::LeftButton);
        });
        sale->cmdSchool_Click(school);
        // The database is new for each test, so the first order of the day draws 001. The later
        // queries rely on that number.
        ASSERT_EQ(gsOrdSeq, QStringLiteral("001"));
        sale->cmdUfBtn_Click(0);
        sale->cmdYYBtn_Click(2);
        sale->cmdSiBtn_Click(1);
        sale->cmdSiBtn_Click(2);
        ASSERT_EQ(sale->SP1->MaxRows(), 2);
    }
    // The window is drawn in the middle of the display: one of 800x600 lands at x = 112, y = 84. A
    // window larger than the display gets a negative offset and fails the size checks at the end,
    // after the picture has been saved for inspection.
    static void screenshot(QWidget* w, const char* name)
    {
        gfbLoadQtKorean();
        const QPixmap shot = w->grab();
        QImage display(1024, 768, QImage::Format_RGB32);
        display.fill(QColor(58, 110, 165));
        QPainter p(&display);
        p.drawPixmap((1024 - shot.width()) / 2, (768 - shot.height()) / 2, shot);
        p.end();
        EXPECT_TRUE(display.save(QStringLiteral(QUELMO_BUILD_DIR "/%1.png").arg(QLatin1String(name))));
        EXPECT_LE(shot.width(), 1024);
        EXPECT_LE(shot.height(), 768);
    }
    // Runs `act` on the checkout once it is shown, leaving a school-led check before it by "X".
    static void atCheckout(std::function<void(frmSale10*)> act)
    {
        // The action is copied into the timer because atCheckout returns before it fires. A test's
        // own lambda may still capture its locals by reference, since they outlive the blocking
        // button press that follows.
        QTimer::singleShot(0, [act] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* check = qobject_cast<frmG2BCheck*>(modal)) {
                // Queued again before the click, because the click lets the checkout open and the
                // next timer has to be waiting when it does.
                atCheckout(act);
                QTest::mouseClick(check->lblFExit1, Qt::LeftButton);
                return;
            }
            auto* checkout = qobject_cast<frmSale10*>(modal);
            ASSERT_TRUE(checkout);
            act(checkout);
        });
    }
    // Real key presses are sent so that the box's own formatting runs, turning 200000 into
    // 200,000. Selecting everything first makes the new text replace the amount already there.
    static void type(QLineEdit* box, const QString& text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }

    QTemporaryDir home;
    // Declared before the lock, so the lock is released before its folder is removed; members are
    // destroyed in reverse order.
    QTemporaryDir lockDir;
    std::unique_ptr<InstanceLock> lock;
    QPointer<frmSaleMain> opening;
    // Not owned here. TearDown deletes the window through instance(), after which this pointer
    // must not be used.
    frmSale01* sale = nullptr;
};

}  // namespace

// With 250,000 due, 200,000 goes on the card and 50,000 remains. Typing 60,000 shows 10,000 in
// change, yet the cash line records 50,000, because change is not part of the payment. The test
// works from the real amount due, so demonstration prices may change as long as the total stays
// above 200,000.
TEST_F(CheckoutScreen, PartByCardTheRestInCashWithChangeCompletesTheSaleAndPrintsItsReceipt)
{
    ringUp(QStringLiteral("한빛중"));
    qint64 due = 0;
    QString balanceAfterCard;
    atCheckout([&](frmSale10* checkout) {
        due = checkout->logic().amountDue();
        ASSERT_GT(due, 200000);
        EXPECT_EQ(checkout->SP1->text(5, 2), amountText(due));
        EXPECT_EQ(checkout->pad->txtKeyIn->text(), amountText(due));
        type(checkout->pad->txtKeyIn, QStringLiteral("200000"));
        EXPECT_EQ(checkout->pad->txtKeyIn->text(), QStringLiteral("200,000"));
        QTest::mouseClick(checkout->cmdPOSRun[1], Qt::LeftButton);
        // Kept in a local, as the field is typed over just below.
        balanceAfterCard = checkout->pad->txtKeyIn->text();
        screenshot(checkout, "checkout");
        type(checkout->pad->txtKeyIn, QString::number(due - 200000 + 10000));
        EXPECT_EQ(checkout->pad->lblText[1]->text(), QStringLiteral("10,000"));
        QTest::mouseClick(checkout->cmdPOSRun[2], Qt::LeftButton);
    });
    sale->cmdBotBtn_Click(3);

    EXPECT_EQ(balanceAfterCard, amountText(due - 200000));
    EXPECT_TRUE(sink.shown.isEmpty());
    const QString billNo = scalar(QStringLiteral("SELECT BILLNO FROM S_ORDERHEAD WHERE ORDSEQ = '001'")).toString();
    EXPECT_EQ(billNo, QStringLiteral("601A0001"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT STATNM FROM S_ORDERHEAD WHERE ORDSEQ = '001'")).toString(), QStringLiteral("완료"));
    // COALESCE is needed because joining a NULL makes the whole text NULL. The cash line has no
    // number and so ends in a bare colon.
    const QStringList lines = column(QStringLiteral("SELECT PAYNAME || ':' || CAST(APPAMT AS VARCHAR(12)) || ':' || COALESCE(PAYINFONO, '')"
                                                    " FROM S_ADJUST ORDER BY PAYSEQ"));
    ASSERT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.at(0).startsWith(QStringLiteral("카드:200000:941061******")));
    EXPECT_EQ(lines.at(1), QStringLiteral("현금:%1:").arg(due - 200000));

    // The receipt went to the file as the printer would have had it, and the screen is reset.
    QFile receipt(receiptPath());
    ASSERT_TRUE(receipt.open(QIODevice::ReadOnly));
    const QByteArray printed = receipt.readAll();
    // The file holds CP949 bytes, so each expected text is encoded before it is looked for.
    for (const QString& part : {QStringLiteral("[%1]").arg(billNo), QStringLiteral("O'Neil"), QStringLiteral("[카드 No ]  941061******"),
                                QStringLiteral("받은금액")})
        EXPECT_TRUE(printed.contains(cp949::encode(part))) << qPrintable(part);
    // No ten digits may stand in a row, which would reveal an unmasked card number. The telephone
    // number passes because its hyphens break it into runs of at most four. Latin-1 turns each
    // byte into one character, so the pattern can scan the raw bytes.
    EXPECT_FALSE(QString::fromLatin1(printed).contains(QRegularExpression(QStringLiteral("\\d{10}"))));
    EXPECT_EQ(sale->SP1->MaxRows(), 0);
    EXPECT_TRUE(gsOrdSeq.isEmpty());
}

// Holding after a part payment must keep both the order and the cash line already taken, under a
// hold number, and leave the sale screen empty for the next customer.
TEST_F(CheckoutScreen, AHoldAtTheCheckoutParksTheOrderForTheHeldOrderBox)
{
    ringUp(QStringLiteral("한빛중"));
    atCheckout([&](frmSale10* checkout) {
        // The instalment panel and the cash-receipt number frame on the way.
        QTest::mouseClick(checkout->cmdPOSRun[8], Qt::LeftButton);
        EXPECT_TRUE(checkout->pad->Frame6->isVisible());
        screenshot(checkout, "checkout_instalment");
        QTest::mouseClick(checkout->pad->cmdCard[2], Qt::LeftButton);
        EXPECT_EQ(checkout->cmdPOSRun[8]->text(), QStringLiteral("3 개월"));
        QTest::mouseClick(checkout->pad->optCashGubun[0], Qt::LeftButton);
        EXPECT_TRUE(checkout->pad->Frame7->isVisible());
        QTest::keyClicks(checkout->pad->txtCashNo, QStringLiteral("0212345678"));
        EXPECT_EQ(checkout->pad->txtCashNo->text(), QStringLiteral("02-1234-5678"));
        screenshot(checkout, "checkout_cashno");
        QTest::keyClick(checkout->pad->txtCashNo, Qt::Key_9);  // an "02" number stops at 12 characters
        EXPECT_EQ(checkout->pad->txtCashNo->text(), QStringLiteral("02-1234-5678"));
        QTest::keyClick(checkout->pad->txtCashNo, Qt::Key_Return);
        EXPECT_FALSE(checkout->pad->Frame7->isVisible());
        // The hyphens are for display only; the logic keeps the bare digits, and these are what
        // reach the database below.
        EXPECT_EQ(checkout->logic().cardAgree(8), QStringLiteral("0212345678"));
        // Manual entry keeps the number on the cash line without an approval call.
        gbPosOrder = false;
        type(checkout->pad->txtKeyIn, QStringLiteral("10000"));
        QTest::mouseClick(checkout->cmdPOSRun[2], Qt::LeftButton);
        // The flag is global, so it is set back here before the order is held and other tests run.
        gbPosOrder = true;
        type(checkout->pad->txtKeyIn, QStringLiteral("0"));
        QTest::mouseClick(checkout->cmdPOSRun[5], Qt::LeftButton);
    });
    sale->cmdBotBtn_Click(3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT WAITNO || STATNM FROM S_ORDERHEAD WHERE ORDSEQ = '001'")).toString(),
              QStringLiteral("001결재"));
    // Three columns joined without a separator: 현금, 소득공제 and 0212345678.
    EXPECT_EQ(scalar(QStringLiteral("SELECT PAYNAME || PAYTYPE || PAYINFONO FROM S_ADJUST")).toString(),
              QStringLiteral("현금소득공제0212345678"));
    EXPECT_EQ(sale->SP1->MaxRows(), 0);
}
