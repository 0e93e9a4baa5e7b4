/*
 * Drives the real sale screen as a cashier would, from opening the day to the reset, and checks
 * the widgets, session.order and the database rows together. openDay() returns the screen, a level
 * button lists the schools, and a school button opens the customer window. That window is modal
 * and holds up the click that opened it, so its answer has to be queued beforehand with
 * registerCustomerWhenAsked() or whenCustomerAsked(). What the window decides shows up afterwards
 * in the order, the buttons and S_ORDERHEAD. The last test checks the business number box by
 * itself.
 */
#include "salescreenfixture.h"

#include "frmcustomer.h"
#include "frmsale01.h"
#include "frmsalemain.h"
#include "schemainstaller.h"
#include "spreadgrid.h"
#include "tovrinstartup.h"
#include "translations.h"
#include "windowkit.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

namespace {

// The demonstration company, opened by its administrator on the terminal's clock.
class SaleScreenFlow : public SaleScreenTest {
protected:
    // Answers the customer registration that the next school button opens.
    void registerCustomerWhenAsked(const QString& name, const QString& tel)
    {
        // A zero timer fires as soon as an event loop runs, here the one of the customer window.
        // Call this just before the click: if events are processed in between, the timer finds no
        // window and the test fails. The strings are copied because the function has returned by
        // then.
        QTimer::singleShot(0, [=] {
            auto* customer = qobject_cast<frmCustomer*>(QApplication::activeModalWidget());
            if (!customer) {
                ADD_FAILURE() << "no customer registration";
                return;
            }
            // The picture is taken before the fields are filled, so it shows the window as the
            // cashier first sees it.
            customerShot = customer->grab();
            customer->txtCustom[0]->setText(QStringLiteral("3"));
            customer->txtCustom[1]->setText(QStringLiteral("12"));
            customer->txtCustom[2]->setText(name);
            customer->txtCustom[3]->setText(tel);
            customer->search();
            // The register button appears once a search has found nobody. If it is missing, the
            // window must still be closed here, or its event loop would never end and the test
            // would hang.
            if (!customer->cmdChoice->isVisibleTo(customer)) {
                ADD_FAILURE() << "no register button";
                customer->cmdExit1_Click();
                return;
            }
            QTest::mouseClick(customer->cmdChoice, Qt::LeftButton);
        });
    }

    // Runs `answer` on the customer registration that the next school button opens.
    void whenCustomerAsked(std::function<void(frmCustomer*)> answer)
    {
        // The answer is copied into the timer, but locals it captures by reference must outlive
        // the window. They do in these tests, because the school click returns only after the
        // window has closed. The answer itself has to close the window.
        QTimer::singleShot(0, [answer] {
            auto* customer = qobject_cast<frmCustomer*>(QApplication::activeModalWidget());
            if (!customer) {
                ADD_FAILURE() << "no customer registration";
                return;
            }
            answer(customer);
        });
    }
    // Level 중등[남] and school 한빛중.
    void pickSchool(frmSale01* sale)
    {
        // The level button has to come first, since it puts the captions on the school buttons. A
        // failed ASSERT leaves only this helper, not the test that called it, so the checks after
        // the call still run.
        sale->cmdRthBtn_Click(1);
        const int school = schoolButton(sale, QStringLiteral("한빛중"));
        ASSERT_GE(school, 0);
        sale->cmdSchool_Click(school);
    }

    // Returns the index of the first of the sixty buttons with this caption, or -1. Looking it up
    // by name keeps the tests independent of how the schools are sorted.
    int schoolButton(frmSale01* sale, const QString& name)
    {
        for (int i = 0; i < 60; ++i)
            if (sale->cmdSchool[size_t(i)]->text() == name) return i;
        return -1;
    }

    QPixmap customerShot;
};

}  // namespace

TEST_F(SaleScreenFlow, FromTheCommandLineToTwoPricedLinesAndTheirTotals)
{
    frmSale01* sale = openDay();
    ASSERT_NE(sale, nullptr);
    // No message may appear during the opening; the sink collects what would otherwise be shown to
    // the cashier.
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(sale->lblTop[1]->text(), QStringLiteral("본점"));
    EXPECT_EQ(sale->lblTop[2]->text(), QStringLiteral("12-15"));
    EXPECT_EQ(sale->cmdYYBtn[2]->text(), session.store.saleYear);

    QTest::mouseClick(sale->cmdRthBtn[1], Qt::LeftButton);  // 중등[남]
    ASSERT_TRUE(sale->Frame7->isVisible());
    EXPECT_TRUE(sale->rect().contains(sale->Frame7->geometry()));
    const QPixmap schoolsShot = sale->grab();
    const int school = schoolButton(sale, QStringLiteral("한빛중"));
    ASSERT_GE(school, 0);
    // This has to be queued before the click below, because that click does not return until the
    // customer window is closed.
    registerCustomerWhenAsked(QStringLiteral("김하늘"), QStringLiteral("010-1234-5678"));
    QTest::mouseClick(sale->cmdSchool[size_t(school)], Qt::LeftButton);

    // The head "001" exists and the open order took the customer and the school's contract.
    EXPECT_EQ(column(QStringLiteral("SELECT ORDDT || '/' || ORDSEQ FROM S_ORDERHEAD")), QStringList{QStringLiteral("20261215/001")});
    // The school panel closes and the order takes over what was typed: class 3, number 12, name
    // and telephone. The entry year is the sale year, which the contract needs in order to count.
    EXPECT_FALSE(sale->Frame7->isVisible());
    EXPECT_EQ((QStringList{session.order.ordDt, session.order.ordSeq, session.order.custName, session.order.custTel, session.order.schoolCd, session.order.ordYear, session.order.schBan, session.order.schBun}),
              (QStringList{QStringLiteral("20261215"), QStringLiteral("001"), QStringLiteral("김하늘"), QStringLiteral("010-1234-5678"),
                           QStringLiteral("001"), session.store.saleYear, QStringLiteral("3"), QStringLiteral("12")}));
    EXPECT_EQ(sale->cmdTopBtn[1]->text(), QStringLiteral("한도이체"));
    EXPECT_TRUE(sale->Label6->isVisibleTo(sale));

    // An item, its year, one size twice and another size.
    ASSERT_TRUE(sale->cmdUfBtn[0]->text().contains(QStringLiteral("자켓")));
    QTest::mouseClick(sale->cmdUfBtn[0], Qt::LeftButton);
    QTest::mouseClick(sale->cmdYYBtn[2], Qt::LeftButton);
    // An unlabelled size button would add no line, and the row checks further down would fail
    // without showing why.
    ASSERT_FALSE(sale->cmdSiBtn[1]->text().isEmpty());
    QTest::mouseClick(sale->cmdSiBtn[1], Qt::LeftButton);
    QTest::mouseClick(sale->cmdSiBtn[1], Qt::LeftButton);
    QTest::mouseClick(sale->cmdSiBtn[2], Qt::LeftButton);

    // The code is the last digit of the year and the season, so a sale year of 2026 would give 6N
    // and a first key of 1NB016NB followed by the size.
    const QString yearCode = session.store.saleYear.right(1) + QStringLiteral("N");
    ASSERT_EQ(sale->SP1->MaxRows(), 2);
    const QString s1 = sale->cmdSiBtn[1]->text();
    const QString s2 = sale->cmdSiBtn[2]->text();
    // Two presses of one size make a single line with quantity 2 and 2 x 189,000 = 378,000. The
    // other size gets line number 2.
    EXPECT_EQ((QStringList{sale->SP1->text(1, salecol::Size), sale->SP1->text(1, salecol::Qty), sale->SP1->text(1, salecol::Amt),
                           sale->SP1->text(1, salecol::Key)}),
              (QStringList{s1, QStringLiteral("2"), QStringLiteral("378,000"), QStringLiteral("1NB01") + yearCode + QStringLiteral("B") + s1}));
    EXPECT_EQ((QStringList{sale->SP1->text(2, salecol::Size), sale->SP1->text(2, salecol::Qty), sale->SP1->text(2, salecol::Amt),
                           sale->SP1->text(2, salecol::Key)}),
              (QStringList{s2, QStringLiteral("1"), QStringLiteral("189,000"), QStringLiteral("2NB01") + yearCode + QStringLiteral("B") + s2}));
    // The contract's amount per student comes off the purchase.
    EXPECT_EQ(sale->totalValue(0), 3);
    // The purchase is 378,000 + 189,000 = 567,000, and 567,000 - 150,000 leaves 417,000 due. The
    // indexes follow the order of SaleTotals: 0 quantity, 1 purchase, 2 transfer, 5 due.
    EXPECT_EQ(sale->totalValue(1), 567000);
    EXPECT_EQ(sale->totalValue(2), 150000);
    EXPECT_EQ(sale->totalValue(5), 417000);
    EXPECT_EQ(sale->lblValue[5]->text(), QStringLiteral("417,000"));
    EXPECT_EQ(session.order.g2bAmt, 150000);
    EXPECT_TRUE(sink.shown.isEmpty());

    // Pictures for a person to look at: the screen and the registration on a 1024 x 768 display.
    gfbLoadQtKorean();
    const QPixmap shot = sale->grab();
    EXPECT_LE(shot.width(), 1024);
    EXPECT_LE(shot.height(), 768);
    // The screen is drawn centred on a plain background, so the picture shows how much room is
    // left around it at this resolution.
    QImage display(1024, 768, QImage::Format_RGB32);
    display.fill(QColor(58, 110, 165));
    QPainter p(&display);
    p.drawPixmap((1024 - shot.width()) / 2, (768 - shot.height()) / 2, shot);
    // The painter has to let go of the image before it is saved.
    p.end();
    EXPECT_TRUE(display.save(QStringLiteral(QUELMO_BUILD_DIR "/salescreen.png")));
    EXPECT_TRUE(customerShot.save(QStringLiteral(QUELMO_BUILD_DIR "/customer.png")));
    EXPECT_TRUE(schoolsShot.save(QStringLiteral(QUELMO_BUILD_DIR "/salescreen-schools.png")));

    // The reset empties the sale for the next customer; closing brings the day opening back.
    sale->cmdRthBtn_Click(6);
    EXPECT_EQ(sale->SP1->MaxRows(), 0);
    EXPECT_TRUE(session.order.ordSeq.isEmpty());
    EXPECT_EQ(sale->lblValue[1]->text(), QStringLiteral("0"));
    EXPECT_TRUE(sale->cmdRthBtn[1]->isEnabled());
    QTest::mouseClick(sale->cmdExit, Qt::LeftButton);
    // Deferred deletions wait for an event loop, and the test does not run one here. Sending them
    // by hand makes the screen really go away, so that saleScreen() can return null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(saleScreen(), nullptr);
    EXPECT_TRUE(opening->isVisible());
}

TEST_F(SaleScreenFlow, TheResetRollsTheBusinessDateOnlyInPosMode)
{
    frmSale01* sale = openDay();
    ASSERT_NE(sale, nullptr);
    // A click on the date in "POS" mode opens no calendar.
    sale->lblTop_Click(2);
    EXPECT_FALSE(sale->DTP1->isVisible());

    // Ten minutes past midnight the shop is still open. The new day is taken over by the reset,
    // not by the clock itself, and the date, weekday, labels and order date move together to
    // December 16.
    terminalclock::set(QDateTime(QDate(2026, 12, 16), QTime(0, 10)));
    sale->cmdRthBtn_Click(6);
    EXPECT_EQ((QStringList{session.store.saleDate, session.store.saleWeekday, sale->lblTop[2]->text(), sale->lblTop[3]->text(), sale->saleDateTag, session.order.ordDt}),
              (QStringList{"2026-12-16", "수요일", "12-16", "수요일", "20261216", "20261216"}));
    EXPECT_TRUE(session.order.posOrder);

    // "수기": the picked date shows, the business date stays, and a later reset keeps both.
    sale->cmdTopBtn_Click(0);
    EXPECT_EQ(sale->cmdTopBtn[0]->text(), QStringLiteral("수기"));
    EXPECT_FALSE(session.order.posOrder);
    EXPECT_EQ(sale->lblTop[2]->text(), QStringLiteral("12-16"));
    // In this mode a click on the weekday opens the calendar.
    sale->lblTop_Click(3);
    EXPECT_TRUE(sale->DTP1->isVisible());
    sale->calendarPicked(QDate(2026, 12, 1));
    EXPECT_FALSE(sale->DTP1->isVisible());
    // The clock moves on a day, but in this mode the reset does not roll anything: the business
    // date stays at December 16 and the screen stays at the picked December 1.
    terminalclock::set(QDateTime(QDate(2026, 12, 17), QTime(9, 0)));
    sale->cmdRthBtn_Click(6);
    EXPECT_EQ((QStringList{session.store.saleDate, sale->lblTop[2]->text(), sale->lblTop[3]->text(), sale->saleDateTag, sale->cmdTopBtn[0]->text()}),
              (QStringList{"2026-12-16", "12-01", "화요일", "20261201", "수기"}));

    // Back to "POS": the business date and its weekday again.
    sale->cmdTopBtn_Click(0);
    // The screen returns to December 16, not 17: switching the mode shows the stored business date
    // and does not read the clock.
    EXPECT_EQ((QStringList{sale->lblTop[2]->text(), sale->lblTop[3]->text(), sale->saleDateTag}),
              (QStringList{"12-16", "수요일", "20261216"}));
    EXPECT_TRUE(session.order.posOrder);
}

TEST_F(SaleScreenFlow, TheCustomerWindowsExitsDeclineAndGrades)
{
    frmSale01* sale = openDay();
    ASSERT_NE(sale, nullptr);
    // "X": no head, the school dropped, the level buttons free again.
    whenCustomerAsked([](frmCustomer* c) { c->cmdExit1_Click(); });
    pickSchool(sale);
    // Nothing may be left of the abandoned choice: no head row, no school in the order and no open
    // panel. Otherwise the next customer would start with this school.
    EXPECT_EQ(count(QStringLiteral("S_ORDERHEAD")), 0);
    EXPECT_TRUE(session.order.schoolCd.isEmpty());
    EXPECT_FALSE(sale->Frame7->isVisible());
    EXPECT_TRUE(sale->cmdRthBtn[1]->isEnabled());

    // Decline: a head without a customer, with the grade's entry year.
    whenCustomerAsked([](frmCustomer* c) {
        // Three grades belong to this school level. Index 1 is the second grade, whose pupils
        // entered a year before the sale year, and the order must take that year even though the
        // customer gave no name.
        EXPECT_EQ(c->cboSchoolYY->count(), 3);
        c->cboSchoolYY->setCurrentIndex(1);
        c->cmdExit_Click();
    });
    pickSchool(sale);
    const QString second = QString::number(session.store.saleYear.toInt() - 1);
    EXPECT_EQ((QStringList{session.order.ordSeq, session.order.custName, session.order.custTel, session.order.ordYear, sale->gradeYearTag}),
              (QStringList{"001", "", "", second, second.right(2)}));
    // The customer's name is stored as NULL, not as empty text, so the condition must use IS NULL.
    EXPECT_EQ(count(QStringLiteral("S_ORDERHEAD"), QStringLiteral("ORDSEQ = '001' AND CUSTNAME IS NULL")), 1);
    EXPECT_FALSE(sale->Label6->isVisibleTo(sale));
    EXPECT_FALSE(sale->cmdUfBtn[0]->text().isEmpty());

    // The grade panel offers three grades to a middle school; the third sets the entry year.
    sale->lblSchoolYY_Click(0);
    EXPECT_TRUE(sale->Frame5->isVisible());
    EXPECT_TRUE(sale->lblSchoolYY[3]->isVisibleTo(sale->Frame5));
    EXPECT_FALSE(sale->lblSchoolYY[4]->isVisibleTo(sale->Frame5));
    sale->lblSchoolYY_Click(3);
    EXPECT_FALSE(sale->Frame5->isVisible());
    EXPECT_EQ(session.order.ordYear, QString::number(session.store.saleYear.toInt() - 2));

    // While a settlement runs the right-hand buttons wait.
    session.order.saleBusy = true;
    sale->cmdRthBtn_Click(6);
    EXPECT_EQ(session.order.ordSeq, QStringLiteral("001"));
    session.order.saleBusy = false;
}

TEST_F(SaleScreenFlow, AnEarlierCustomersReceivableIsSettledBeforeAnyNewOrder)
{
    // Two earlier customers are seeded, and only the first has an unfinished receivable, 30,000 on
    // order 004. The difference decides which way the customer window goes after the double click.
    exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, CUSTNAME, CUSTTEL, YYYY, BILLNO, SCHDIV)"
                        " VALUES ('01', '01', '20261201', '004', '001', '김하늘', '010-1234-5678', '2026', 'B1', '[ 남 ]'),"
                        " ('01', '01', '20261202', '001', '001', '이바다', '010-5555-6666', '2026', 'B2', '[ 남 ]')"));
    exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPAMT, FINISHYN)"
                        " VALUES ('01', '01', '20261201', '004', 2, '미수금', 30000, 30000, 'N')"));
    frmSale01* sale = openDay();
    ASSERT_NE(sale, nullptr);
    // The checks sit inside a queued answer and would be skipped silently if it never ran to its
    // end. This flag proves that it did.
    bool settled = false;
    whenCustomerAsked([&](frmCustomer* c) {
        // Part of a name is enough: 하늘 finds 김하늘. The double click then opens the list of
        // receivables instead of handing the customer to the order.
        c->txtCustom[2]->setText(QStringLiteral("하늘"));
        c->search();
        EXPECT_EQ(c->GRPSP1->text(1, 5), QStringLiteral("30,000"));
        EXPECT_FALSE(c->cmdChoice->isVisibleTo(c));  // somebody was found
        c->GRPSP1_DblClick(1);
        EXPECT_TRUE(c->Frame2->isVisibleTo(c));
        EXPECT_EQ(c->GRPSP2->text(1, 6), QStringLiteral("30,000"));
        // Without a collection window the settlement ends as its "X" would.
        c->cmdChoice2_Click();
        settled = true;
    });
    pickSchool(sale);
    EXPECT_TRUE(settled);
    // Still only the two seeded heads: no order is begun for the customer who owes, and the screen
    // is free for another choice.
    EXPECT_EQ(count(QStringLiteral("S_ORDERHEAD")), 2);
    EXPECT_FALSE(session.order.saleBusy);
    EXPECT_TRUE(session.order.ordSeq.isEmpty());
    EXPECT_TRUE(sale->cmdRthBtn[1]->isEnabled());

    // A customer without open receivables is registered at once.
    whenCustomerAsked([](frmCustomer* c) {
        c->txtCustom[2]->setText(QStringLiteral("바다"));
        c->search();
        c->GRPSP1_DblClick(1);
    });
    pickSchool(sale);
    // Order numbers start again each day, so this is 001 although an earlier day already has an
    // order 001.
    EXPECT_EQ((QStringList{session.order.ordSeq, session.order.custName, session.order.custTel}), (QStringList{"001", "이바다", "010-5555-6666"}));
    EXPECT_EQ(count(QStringLiteral("S_ORDERHEAD"), QStringLiteral("ORDDT = '20261215'")), 1);
}

TEST_F(SaleScreenFlow, AnAccessoryButtonAddsItsFirstSizeAtOnce)
{
    // Name tags, sold separately, with a size table whose first screen slot is labelled; socks
    // whose table has no label there.
    exec(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNIFORMNAME, UNIFORMBTNVIEW, SIZETAB, SUBMAIN, UNITYPE, USEYN)"
                        " VALUES ('01', 'A', 'U', '07', '', '명찰', '명찰', 'X', '3', '03', 'Y'), ('01', 'A', 'U', '08', '', '양말', '양말', 'Q', '3', '03', 'Y')"));
    // The name tag's row is marked unused for the school and its button must appear all the same,
    // as a SUBMAIN of 3 allows. The display orders 1 and 2 put it on button 0 and the socks on
    // button 1.
    exec(QStringLiteral("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, USEYN, DISP_SEQ)"
                        " VALUES ('01', '001', 'A', '1', 'U', '07', '', 'N', 1), ('01', '001', 'A', '1', 'U', '08', '', 'Y', 2)"));
    frmSale01* sale = openDay();
    ASSERT_NE(sale, nullptr);
    whenCustomerAsked([](frmCustomer* c) { c->cmdExit_Click(); });
    pickSchool(sale);
    ASSERT_EQ(sale->cmdSMBtn[0]->text(), QStringLiteral("명찰"));
    // One click chooses the item and adds a line with quantity 1; neither a year nor a size is
    // pressed.
    sale->cmdSMBtn_Click(0);
    ASSERT_EQ(sale->SP1->MaxRows(), 1);
    EXPECT_EQ((QStringList{sale->SP1->text(1, salecol::Item), sale->SP1->text(1, salecol::Size), sale->SP1->text(1, salecol::Qty)}),
              (QStringList{"명찰", "2", "1"}));
    // No label on the first screen slot: the item is chosen, no line is added.
    sale->cmdSMBtn_Click(1);
    EXPECT_EQ(sale->msUniformCd, QStringLiteral("AU08"));
    EXPECT_EQ(sale->SP1->MaxRows(), 1);
    // A button without a caption must change nothing, so the socks remain the chosen item.
    sale->cmdSMBtn_Click(5);  // no caption
    EXPECT_EQ(sale->msUniformCd, QStringLiteral("AU08"));
}

TEST_F(SaleScreenFlow, ALongPasteIntoTheMemoKeepsWhatFitsAndSaysSo)
{
    frmSale01* sale = openDay();
    ASSERT_NE(sale, nullptr);
    // Messages from the opening are dropped so that the count below covers the paste alone.
    sink.clear();
    QString pasted;
    // The text is made of single-unit Hangul syllables from 0xAC00 on, repeating after 2000.
    // Cutting at 200 therefore never splits a character, and the first 200 all differ, so a wrong
    // cut shows up in the comparison.
    for (int i = 0; i < 4000; ++i)
        pasted += QChar(0xAC00 + i % 2000);
    QApplication::clipboard()->setText(pasted);
    sale->txtMemo->setFocus();
    sale->txtMemo->paste();
    // Pending events are worked off first, so that a message posted by the paste has arrived
    // before it is counted. It must come once, not once per character that was cut.
    QCoreApplication::processEvents();
    EXPECT_EQ(sale->txtMemo->text(), pasted.left(200));
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown[0].text.contains(QStringLiteral("앞의 200자만"))) << qPrintable(sink.shown[0].text);
}

TEST(BusinessNumberBox, IsRetypedAsTypedWithTheCaretAtTheEnd)
{
    QLineEdit box;
    // textEdited is emitted for typing but not when the program sets the text, so rewriting the
    // box inside the handler does not call it again.
    QObject::connect(&box, &QLineEdit::textEdited, &box, [&box](const QString& typed) { gsBizNoFormat(&box, typed); });
    QTest::keyClicks(&box, QStringLiteral("1234567890"));
    EXPECT_EQ(box.text(), QStringLiteral("123-45-67890"));
    // 12 is the length of 123-45-67890 with its dashes. If the caret stayed behind an inserted
    // dash, the next digit would land in the wrong place.
    EXPECT_EQ(box.cursorPosition(), 12);
    QTest::keyClicks(&box, QStringLiteral("1"));
    EXPECT_EQ(box.text(), QStringLiteral("123-45-678901"));  // an eleventh digit: left as typed
}
