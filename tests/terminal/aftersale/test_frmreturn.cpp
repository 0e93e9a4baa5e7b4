/*
 * Drives the lookup opened from the sale screen: finding a sale, showing its detail, correcting it
 * and printing its receipt again. SetUp completes one cash sale whose receipt goes into a file, so
 * the tests can count prints by bill number. The lookup and the checkout are modal, so the code
 * that works on them is queued with a zero timer before the click that opens them and runs inside
 * their event loop. Picking a row loads the detail that the edit and the reprint need; running a
 * list clears it.
 */
#include "salescreenfixture.h"

#include "cp949.h"
#include "frmg2bcheck.h"
#include "frmreturn.h"
#include "frmsale10.h"
#include "multiselectpicker.h"
#include "receiptprinter.h"
#include "saleeditframe.h"
#include "saleentry.h"
#include "tenderpad.h"
#include "testhome.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>
#include <QRadioButton>
#include <QScopeGuard>

#include <functional>

namespace {

// The demonstration shop opened in winter with its receipts going into a file, and one sale of
// two jackets to O'Neil completed in cash through the checkout.
class LookupScreen : public SaleScreenTest {
protected:
    // The receipt path goes into the settings before the base SetUp and the sale, so the first
    // receipt already lands in the file. A fatal failure here keeps the test body from running.
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        home.setIni(QStringLiteral("PRINTER/RECEIPTFILE"), receiptPath());
        session.printer.setEndWait(0);
        SaleScreenTest::SetUp();
        sale = openDay();
        ASSERT_NE(sale, nullptr);
        ringUp(sale, QStringLiteral("한빛중"));
        // Queued first because the checkout click does not return until the checkout closes; the
        // timer fires inside that wait.
        QTimer::singleShot(0, [] { payInCash(); });
        sale->cmdBotBtn_Click(3);
        ASSERT_EQ(scalar(QStringLiteral("SELECT STATNM FROM S_ORDERHEAD WHERE ORDSEQ = '001'")).toString(), QStringLiteral("완료"));
        billNo = scalar(QStringLiteral("SELECT BILLNO FROM S_ORDERHEAD WHERE ORDSEQ = '001'")).toString();
        ASSERT_FALSE(billNo.isEmpty());
    }
    void TearDown() override
    {
        SaleScreenTest::TearDown();
        session.printer.setEndWait(1000);
    }
    QString receiptPath() const { return home.path() + QStringLiteral("/receipts.prn"); }
    int receiptsWith(const QString& text) const
    {
        // The receipts are stored as CP949 bytes, so the text is encoded before counting; a file
        // that cannot be opened counts as 0.
        QFile f(receiptPath());
        return f.open(QIODevice::ReadOnly) ? int(f.readAll().count(cp949::encode(text))) : 0;
    }

    // The whole amount due in cash, passing a school-led check on the way.
    static void payInCash()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* check = qobject_cast<frmG2BCheck*>(modal)) {
            // The next try is queued before the click closes the check, so a later turn of the
            // event loop finds the checkout as the active modal window.
            QTimer::singleShot(0, [] { payInCash(); });
            QTest::mouseClick(check->lblFExit1, Qt::LeftButton);
            return;
        }
        auto* checkout = qobject_cast<frmSale10*>(modal);
        ASSERT_TRUE(checkout);
        checkout->pad->txtKeyIn->setText(amountText(checkout->logic().amountDue()));
        QTest::mouseClick(checkout->cmdPOSRun[2], Qt::LeftButton);
    }

    // Opens the lookup with the sale screen's "반 품" and runs `act` on it; the lookup is closed
    // afterwards whatever `act` found.
    void onLookup(const std::function<void(frmReturn*)>& act)
    {
        // Shows that the callback reached its work: without it a lookup that never opened would
        // pass with no check made.
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* lookup = qobject_cast<frmReturn*>(QApplication::activeModalWidget());
            ASSERT_TRUE(lookup);
            // An ASSERT in act only returns from act, so the guard closes the lookup on that path
            // too; otherwise the click below would not return.
            const auto closeIt = qScopeGuard([lookup] { QTest::mouseClick(lookup->lblFExit1, Qt::LeftButton); });
            ran = true;
            act(lookup);
        });
        QTest::mouseClick(sale->cmdBotBtn[1], Qt::LeftButton);
        EXPECT_TRUE(ran);
    }
    static void findByName(frmReturn* lookup, const QString& name)
    {
        lookup->txtReturn[0]->setFocus();
        // keyClicks adds to what the box holds, so the name comes out right only in an empty box,
        // as in a fresh lookup.
        QTest::keyClicks(lookup->txtReturn[0], name);
        QTest::keyClick(lookup->txtReturn[0], Qt::Key_Return);
    }

    // Lives as long as the fixture, so QUELMO_HOME names this folder from before SetUp until after
    // TearDown.
    TestHome home;
    frmSale01* sale = nullptr;
    QString billNo;
};

}  // namespace

TEST_F(LookupScreen, TheReturnButtonOpensAFreshLookupWhereTheSaleIsFoundPickedAndShown)
{
    // An older sale of the same customer, refunded in full.
    exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, SCHDIV, CUSTNAME, CUSTTEL, BILLNO, RECVAMT,"
                        " STATNM, POSGB, HANDDT, REGDT, REGTM, YYYY, SCHBAN, SCHBUN) VALUES ('01', '01', '20261201', '001', '001', '[ 남 ]',"
                        " 'O''NEIL', '010-1234-5678', 'OLD0001', 30000, '완료', 'POS', '20261201', '20261201', '11:00', '2026', '1', '7')"));
    // Two payment rows that cancel out: 30,000 by card and -30,000 for its cancellation. The
    // customer list shows each as a row of its own.
    exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPAMT, FINISHYN, APPDTTM) VALUES"
                        " ('01', '01', '20261201', '001', 1, '카드', 30000, 30000, 'Y', '261201110000'),"
                        " ('01', '01', '20261201', '001', 2, '카드취소', -30000, -30000, 'Y', '261202090000')"));
    exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, SCHOOLNM, UNIFORMNM, CNT, AMT, PKEY)"
                        " VALUES ('01', '01', '20261201', '001', 1, '한빛중', '넥타이', 1, 30000, '1T')"));
    // The older sale has the same ORDSEQ, so the date is needed to pick the one from SetUp.
    const qint64 due = scalar(QStringLiteral("SELECT RECVAMT FROM S_ORDERHEAD WHERE ORDDT = '20261215' AND ORDSEQ = '001'")).toLongLong();

    onLookup([&](frmReturn* lookup) {
        // Opening runs no list.
        EXPECT_EQ(lookup->GRPSP1->MaxRows(), 30);
        EXPECT_TRUE(lookup->GRPSP1->text(1, 1).isEmpty());
        EXPECT_TRUE(lookup->cmdChoice[0]->styleSheet().contains(QStringLiteral("#FFFFC0")));
        EXPECT_TRUE(lookup->optSchDivi[0]->isChecked());
        EXPECT_EQ(lookup->dtpStart->date(), QDate(2026, 9, 15));
        EXPECT_EQ(lookup->dtpEnd->date(), QDate(2026, 12, 15));
        EXPECT_EQ(lookup->cmdSerchSch->text(), QStringLiteral("전체"));
        EXPECT_EQ(lookup->lblValue[5]->text(), QStringLiteral("0"));
        EXPECT_TRUE(lookup->cmdChoice0Tag.isEmpty());
        // The actions do nothing without a sale's detail.
        lookup->cmdRun_Click(1);
        // The 1 is the receipt printed at the checkout; a reprint without a loaded detail would
        // make it 2.
        EXPECT_EQ(receiptsWith(QStringLiteral("[%1]").arg(billNo)), 1);

        // Enter in the name box runs the customer list, in any letter case.
        findByName(lookup, QStringLiteral("o'neil"));
        EXPECT_EQ(lookup->cmdChoice0Tag, QStringLiteral("0"));
        EXPECT_TRUE(lookup->cmdChoice[0]->styleSheet().contains(QStringLiteral("#FFFFC0")));
        // One row for the cash sale and two for the older one, whose cancellation comes before its
        // payment: row 1 has the bill number from SetUp, row 2 has -30,000.
        ASSERT_EQ(lookup->GRPSP1->MaxRows(), 3);
        EXPECT_EQ(lookup->GRPSP1->text(1, 3), billNo);
        EXPECT_EQ(lookup->GRPSP1->text(1, 7), amountText(due));
        EXPECT_EQ(lookup->GRPSP1->text(1, 9), amountText(due));
        EXPECT_EQ(lookup->GRPSP1->text(1, 10), QString());  // no card: a zero shows empty
        EXPECT_EQ(lookup->GRPSP1->text(2, 10), QStringLiteral("-30,000"));
        EXPECT_EQ(lookup->GRPSP1->foreColor(2, 10), 255);

        // Picking the sale shows its detail and keeps what the actions read.
        lookup->GRPSP1->setActiveCell(1, 1);
        lookup->GRPSP1_Click(1, 1);
        ASSERT_TRUE(lookup->detailLoaded());
        EXPECT_EQ(lookup->lblReturn[0]->text(), QStringLiteral("한빛중[ 남 ]"));
        EXPECT_EQ(lookup->lblReturn[2]->text(), QStringLiteral("3-12"));
        EXPECT_EQ(lookup->lblReturn[3]->text(), QStringLiteral("O'Neil"));
        EXPECT_EQ(lookup->lblReturn[4]->text(), QStringLiteral("010-1234-5678"));
        EXPECT_EQ(lookup->lblReturn0Tag, QStringLiteral("001"));
        EXPECT_EQ(lookup->lblValue[5]->text(), amountText(due));
        EXPECT_EQ(lookup->lblValue[0]->text(), QString());  // no alteration
        EXPECT_EQ(lookup->cmdRunTag[2], billNo);
        EXPECT_EQ(lookup->cmdRunTag[0], QStringLiteral("26.12.15 10:30"));
        EXPECT_EQ(lookup->SP1->MaxRows(), 2);
        EXPECT_EQ(lookup->SP1->text(1, 1), QStringLiteral("한빛중"));
        EXPECT_EQ(lookup->SP3->MaxRows(), 1);
        EXPECT_EQ(lookup->SP3->text(1, 1), QStringLiteral("현금"));
        // The edit frame is given the sale as soon as it is picked, before the edit is opened.
        EXPECT_EQ(lookup->Frame6->detail().key.ordSeq, QStringLiteral("001"));
        screenshot(lookup, QStringLiteral("frmreturn_detail"));

        // Moving to another row loads that sale whole: nothing of the first one stays.
        lookup->GRPSP1->setActiveCell(1, 3);
        // Moving the active cell is enough here; no click handler is called. Row 3 belongs to the
        // older sale, whose SCHBAN 1 and SCHBUN 7 are shown as 1-7.
        EXPECT_EQ(lookup->currentKey().ordDt, QStringLiteral("20261201"));
        EXPECT_EQ(lookup->lblReturn[2]->text(), QStringLiteral("1-7"));
        EXPECT_EQ(lookup->lblValue[0]->text(), QString());
        ASSERT_EQ(lookup->SP1->MaxRows(), 1);
        EXPECT_EQ(lookup->SP1->text(1, 2), QStringLiteral("넥타이"));
        EXPECT_EQ(lookup->SP3->MaxRows(), 2);
        EXPECT_EQ(lookup->SP3->foreColor(2, 2), 255);

        // A new list clears the detail and turns the actions off.
        lookup->txtReturn[1]->setText(QStringLiteral("01012345678"));
        EXPECT_EQ(lookup->txtReturn[1]->text(), QStringLiteral("010-1234-5678"));
        QTest::mouseClick(lookup->cmdChoice[2], Qt::LeftButton);
        EXPECT_EQ(lookup->cmdChoice0Tag, QStringLiteral("2"));
        EXPECT_TRUE(lookup->cmdChoice[2]->styleSheet().contains(QStringLiteral("#FFFFC0")));
        EXPECT_TRUE(lookup->cmdChoice[0]->styleSheet().contains(QStringLiteral("#C0FFC0")));
        EXPECT_FALSE(lookup->detailLoaded());
        EXPECT_EQ(lookup->SP1->MaxRows(), 0);
        EXPECT_TRUE(lookup->lblReturn[3]->text().isEmpty());
        EXPECT_EQ(lookup->GRPSP1->MaxRows(), 1);

        // The school picker: opening drops the filter; the ticked school narrows the next list.
        QTest::mouseClick(lookup->cmdSerchSch, Qt::LeftButton);
        ASSERT_TRUE(lookup->Frame32->isVisible());
        EXPECT_EQ(lookup->SPLVL1->text(1, 2), QStringLiteral("한빛중"));
        EXPECT_EQ(lookup->SPLVL2->text(1, 2), QStringLiteral("누리고"));
        screenshot(lookup, QStringLiteral("frmreturn_schools"));
        // This ticks 누리고 while the sale is from 한빛중, so the empty list below proves that the
        // filter is applied.
        lookup->SPLVL2->setValue(1, 1, QStringLiteral("1"));
        QTest::mouseClick(lookup->cmdRun1, Qt::LeftButton);
        EXPECT_FALSE(lookup->Frame32->isVisible());
        EXPECT_EQ(lookup->cmdSerchSch->text(), QStringLiteral("선택"));
        lookup->cmdChoice_Click(2);
        EXPECT_EQ(lookup->GRPSP1->MaxRows(), 0);
        QTest::mouseClick(lookup->cmdSerchSch, Qt::LeftButton);
        QTest::mouseClick(lookup->cmdExit1, Qt::LeftButton);
        // The picker was opened and left without a choice, so the school filter is gone and the
        // next empty list is due to the option alone.
        EXPECT_EQ(lookup->cmdSerchSch->text(), QStringLiteral("전체"));
        lookup->optSchDivi[2]->setChecked(true);
        lookup->cmdChoice_Click(2);
        EXPECT_EQ(lookup->GRPSP1->MaxRows(), 0);  // the sale is a boy's
    });
    // The sale screen carries on as it was.
    EXPECT_EQ(saleScreen(), sale);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(LookupScreen, ACashierCorrectsASizeAddsAReservationSavesAndReprintsTheReceipt)
{
    const QString oldSize = scalar(QStringLiteral("SELECT SIZE FROM S_ORDERDETAIL WHERE ORDSEQ = '001' AND DETAILSEQ = 1")).toString();
    QString newSize;
    onLookup([&](frmReturn* lookup) {
        findByName(lookup, QStringLiteral("O'Neil"));
        ASSERT_EQ(lookup->GRPSP1->MaxRows(), 1);
        lookup->GRPSP1_Click(1, 1);
        ASSERT_TRUE(lookup->detailLoaded());

        lookup->cmdRun_Click(0);
        SaleEditFrame* edit = lookup->Frame6;
        ASSERT_TRUE(edit->isVisible());
        EXPECT_FALSE(lookup->Frame1->isEnabled());
        EXPECT_FALSE(lookup->Frame2->isEnabled());
        edit->SPInfo1_Click(4, 1);
        ASSERT_TRUE(edit->SPHelp->isVisible());
        // Rows count from 1, so 0 means none found. The loop stops at the first filled size that
        // differs from the sold one, and the ASSERT leaves the callback if there is none, since
        // saving the same size would prove nothing.
        int pick = 0;
        for (int r = 1; r <= edit->SPHelp->MaxRows() && pick == 0; ++r)
            if (!edit->SPHelp->text(r, 1).isEmpty() && edit->SPHelp->text(r, 1) != oldSize)
                pick = r;
        ASSERT_GT(pick, 0);
        newSize = edit->SPHelp->text(pick, 1);
        edit->SPHelp_Click(1, pick);
        edit->SPInfo1_Click(6, 1);
        EXPECT_EQ(edit->SPInfo1->text(1, 6), QStringLiteral("A"));
        screenshot(lookup, QStringLiteral("frmreturn_edit"));
        edit->cmdRetSave_Click();

        // The frame closed, the screen is usable and the detail shows what was saved.
        EXPECT_FALSE(edit->isVisible());
        EXPECT_TRUE(lookup->Frame1->isEnabled());
        ASSERT_TRUE(lookup->detailLoaded());
        EXPECT_EQ(lookup->SP1->text(1, 4), newSize);
        EXPECT_EQ(lookup->SP1->text(1, 7), QStringLiteral("A"));

        // The reprint prints the sale once more and shows the list again.
        lookup->cmdRun_Click(1);
        EXPECT_GE(lookup->SP2->MaxRows(), 1);
        EXPECT_EQ(lookup->GRPSP1->MaxRows(), 1);
        // Showing the list again drops the detail, so a second reprint would need the sale to be
        // picked again.
        EXPECT_FALSE(lookup->detailLoaded());
    });
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(scalar(QStringLiteral("SELECT SIZE FROM S_ORDERDETAIL WHERE ORDSEQ = '001' AND DETAILSEQ = 1")).toString(), newSize);
    EXPECT_FALSE(scalar(QStringLiteral("SELECT RECEIPTNO FROM S_ORDERHEAD WHERE ORDSEQ = '001'")).toString().isEmpty());
    // One from the checkout and one from the reprint; the save added no receipt with this number.
    EXPECT_EQ(receiptsWith(QStringLiteral("[%1]").arg(billNo)), 2);
}

// The setting changes after SetUp, so the checkout's receipt is already in the first file and only
// the reprint meets the missing folder.
TEST_F(LookupScreen, AReprintThePrinterCannotTakeSays8056OnceAndStillShowsTheListAgain)
{
    // The receipt file's folder is gone: the port does not open.
    home.setIni(QStringLiteral("PRINTER/RECEIPTFILE"), home.filePath(QStringLiteral("gone/receipts.prn")));
    onLookup([&](frmReturn* lookup) {
        findByName(lookup, QStringLiteral("O'Neil"));
        lookup->GRPSP1_Click(1, 1);
        ASSERT_TRUE(lookup->detailLoaded());
        lookup->cmdRun_Click(1);
        // The whole list is compared, so a second message or a different number fails as well.
        EXPECT_EQ(sink.numbers(), QList<int>{8056});
        EXPECT_EQ(lookup->GRPSP1->MaxRows(), 1);
        EXPECT_EQ(lookup->GRPSP1->text(1, 3), billNo);
        EXPECT_FALSE(lookup->detailLoaded());
    });
    // receiptsWith reads the first file whatever the settings now name, so the 1 is still the
    // checkout's receipt.
    EXPECT_EQ(receiptsWith(QStringLiteral("[%1]").arg(billNo)), 1);
}
