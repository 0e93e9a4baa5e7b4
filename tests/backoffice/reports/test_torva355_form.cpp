/*
 * Ships one of two parcel units through screen 355 and follows it from the unshipped view to the
 * shipped one and into the exported workbook. A first press without a waybill shows that the
 * refusal writes nothing, and the second press then uses the same tick.
 */
#include "formfixture.h"

#include "screenregistry.h"
#include "spreadgrid.h"
#include "torva355.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

// Two parcel units of one sale at shop 01, not shipped yet.
class ParcelScreen : public ScreenFixture<TORVA355> {
protected:
    void SetUp() override
    {
        ReservationFixture::SetUp();
        if (HasFatalFailure())
            return;
        Head h;
        h.ordDt = today;
        head(h);
        Line l;
        l.ordDt = today;
        l.delivery = QStringLiteral("Y");
        for (const char* pkey : {"D1", "D2"}) {
            l.detailSeq++;
            // Sequence number and key change in each pass because one Line object serves both
            // inserts.
            l.pkey = QLatin1String(pkey);
            line(l);
            Unit n;
            n.ordDt = today;
            n.pkey = l.pkey;
            n.reserveDt = kPending;
            n.delivery = kPending;
            unit(n);
        }
        open(355);
    }
};

TEST_F(ParcelScreen, ShipsATickedParcelFoundUnderShippedAndInTheWorkbook)
{
    EXPECT_EQ(screen->cboGT36->itemText(0).trimmed(), QString());
    EXPECT_EQ(screen->dtpPamentDT->date(), QDate::fromString(today, QStringLiteral("yyyyMMdd")));
    // Button 2 lists what is still unshipped, and button 1 further down lists what has been
    // shipped.
    screen->cmdChoice[2]->click();
    ASSERT_EQ(screen->SP3->DataRowCnt(), 2);
    screen->SP3->setValue(2, 13, QStringLiteral("1"));

    // Without a waybill nothing is written and the ticks stay.
    screen->cmdPayment[0]->click();
    EXPECT_EQ(sink.numbers(), QList<int>{8079});
    // Emptied so that the check after the second press sees only messages of that press.
    sink.shown.clear();
    EXPECT_EQ(screen->SP3->value(2, 13), QStringLiteral("1"));

    // The entry supplies two stored values: 03 goes to DELIVERYCD and the name behind the bracket
    // to DEBENTURE.
    pick(screen->cboGT36, u("[03]한진택배"));
    screen->txtPaymentNM->setText(QStringLiteral("5555-0001"));
    screen->cmdPayment[0]->click();
    EXPECT_TRUE(sink.shown.isEmpty());
    ASSERT_EQ(screen->SP3->DataRowCnt(), 1) << "the shipped unit left the unshipped view";
    EXPECT_EQ(screen->SP3->text(1, 22), QStringLiteral("D1"));
    // Shipping also fills RESERVEDT, which was pending before, with today's date.
    EXPECT_EQ(marks(today, "D2", 1, QStringLiteral("DELIVERYCD, DEBENTURE, DEBENTTM, RESERVEDT")),
              u("03|한진택배|12:34|") + today);

    screen->cmdChoice[1]->click();
    ASSERT_EQ(screen->SP3->DataRowCnt(), 1);
    EXPECT_EQ(screen->SP3->text(1, 16), QStringLiteral("5555-0001"));
    EXPECT_EQ(screen->SP3->text(1, 15), u("한진택배"));
    shots("torva355");

    const QString file = screen->cmdExcel1_Click();
    // An empty name means there is no file to read, so the test stops here.
    ASSERT_FALSE(file.isEmpty());
    const QString sheet = sheetText(file);
    EXPECT_TRUE(sheet.contains(u("배송장현황")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("5555-0001")));
    EXPECT_TRUE(sheet.contains(u("조회기간 : ")));
}
