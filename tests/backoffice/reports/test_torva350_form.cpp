/*
 * Puts three pending units of one sale into the database and secures two of them through screen
 * 350. The test moves from blank rows to a filtered view, then to the press itself and the
 * opposite view, and checks grid and stored rows along the way.
 */
#include "formfixture.h"

#include "screenregistry.h"
#include "spreadgrid.h"
#include "torva350.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

// A brand's unsecured reservations at shop 01: three units of one sale, two of them secured by
// the press, which then leave the list.
class HeldGoodsScreen : public ScreenFixture<TORVA350> {
protected:
    void SetUp() override
    {
        ReservationFixture::SetUp();
        if (HasFatalFailure())
            return;
        Head h;
        h.ordDt = today;
        h.cust = QStringLiteral("O'Neil");
        head(h);
        Line l;
        l.ordDt = today;
        for (const char* pkey : {"R1", "R2", "R3"}) {
            // The same Line object is reused, so its sequence number and key must change in each
            // pass to give three distinct lines, each with its own unit.
            l.detailSeq++;
            l.pkey = QLatin1String(pkey);
            line(l);
            Unit n;
            n.ordDt = today;
            n.pkey = l.pkey;
            n.reserveDt = kPending;
            unit(n);
        }
        open(350);
    }
};

TEST_F(HeldGoodsScreen, SecuresTwoTickedUnitsThatThenLeaveTheUnsecuredView)
{
    EXPECT_EQ(screen->cboStore->count(), 1) << "shops come with a brand";
    EXPECT_EQ(screen->cboYY->currentText(), y(0).right(2));
    EXPECT_EQ(screen->SP3->MaxRows(), 40);
    EXPECT_EQ(screen->SP3->MaxCols(), 25);

    // Ticks on the blank rows before any view name no unit: nothing happens.
    screen->SP3->setValue(1, 15, QStringLiteral("1"));
    screen->cmdReserve[0]->click();
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(count(QStringLiteral("S_REPAIRDETAIL"), QStringLiteral("RESERVEDT = ?"), {kPending}), 3);

    pick(screen->cboBrand, u("가브"));
    pick(screen->cboStore, u("본점"));
    EXPECT_EQ(screen->cboSchool->count(), 3);
    EXPECT_EQ(screen->cboSchool->itemText(0), u("전체"));
    // The stored name is O'Neil, so the search has to ignore case and carry the quote through the
    // query unharmed.
    screen->txtName->setText(QStringLiteral("o'neil"));
    screen->cmdChoice[1]->click();
    ASSERT_EQ(screen->SP3->DataRowCnt(), 3);
    EXPECT_EQ(screen->lastView(), 1);
    // The key list counts from 0 while the grid counts from 1, so at(1) belongs to grid row 2.
    EXPECT_EQ(screen->rowKeys().at(1).pkey, QStringLiteral("R2"));
    EXPECT_EQ(screen->SP3->text(1, 13), kPending);
    shots("torva350");

    // Rows 1 and 3 are R1 and R3. The press refreshes the view by itself, which is why R2 is
    // expected in row 1 without another click on a view button.
    screen->SP3->setValue(1, 15, QStringLiteral("1"));
    screen->SP3->setValue(3, 15, QStringLiteral("1"));
    screen->cmdReserve[0]->click();
    EXPECT_TRUE(sink.shown.isEmpty());
    ASSERT_EQ(screen->SP3->DataRowCnt(), 1) << "the secured units left the view";
    EXPECT_EQ(screen->SP3->text(1, 24), QStringLiteral("R2"));
    EXPECT_EQ(marks(today, QStringLiteral("R1")), today + "|~");
    EXPECT_EQ(marks(today, QStringLiteral("R3")), today + "|~");

    // This button lists the secured units, here the two just handled.
    screen->cmdChoice[2]->click();
    ASSERT_EQ(screen->SP3->DataRowCnt(), 2);
    // The column shows month and day only: characters 4 to 7 of a date such as 20240302 give 0302.
    EXPECT_EQ(screen->SP3->text(1, 13), today.mid(4, 4));
}
