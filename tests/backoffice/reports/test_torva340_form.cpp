/*
 * Checks a reservation screen that counts the same four sold units in three views on its first tab
 * and weighs them against an open order on its second. The fixture writes the head, lines, units
 * and order, then opens the screen. Both tabs refuse to run until their main filter is chosen, and
 * the test clears the recorded messages after each refusal so that the next check starts from
 * none. Exports are taken straight after the view they should contain.
 */
#include "formfixture.h"

#include "sizeheaderrows.h"
#include "spreadgrid.h"
#include "torva340.h"

#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

// Shop 01 sold four reserved boys' jackets of this year (one pending in slot 1, one secured in
// slot 1, one pending in the last slot, one handed over in slot 2) and has an open order of five
// in slot 1.
class ReservationScreen : public ScreenFixture<TORVA340> {
protected:
    void SetUp() override
    {
        ReservationFixture::SetUp();
        if (HasFatalFailure())
            return;
        Head h;
        h.ordDt = today;
        head(h);
        // Size labels begin with the last digit of the year, so 2026 gives 6J1 for slot 1 and 6J24
        // for the last slot.
        const QString d = y(0).right(1);
        const struct {
            const char* pkey;
            QString size;
            QVariant reserve, debent;
        } units[] = {
            {"V1", d + "J1", kPending, QVariant()},
            {"V2", d + "J1", day(-1), QVariant()},
            {"V3", d + "J24", kPending, QVariant()},
            {"V4", d + "J2", kPending, day(-1)},
        };
        Line l;
        l.ordDt = today;
        for (const auto& x : units) {
            // The sequence rises for each line, and the line and its unit share one pkey, which
            // ties them together.
            l.detailSeq++;
            l.pkey = QLatin1String(x.pkey);
            l.size = x.size;
            line(l);
            Unit n;
            n.ordDt = today;
            n.pkey = l.pkey;
            n.reserveDt = x.reserve;
            n.debentDt = x.debent;
            unit(n);
        }
        exec(QStringLiteral("INSERT INTO T_ORDER (COMPANY, STORECD, ORDERDT, ORDERSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, ORDYYYY, "
                            "SIZETAB, O01, FINISHGB, ORDERSTORE) VALUES ('01', '01', ?, 1, '001', '1', 'NB01', ?, 'J', 5, 'A', 'S')"),
             {day(-1), y(0)});
        // Opening comes last, so anything the screen reads at that point already finds these rows.
        open(340);
    }
    // Row `row` of SP3: the label, the total and slots 1, 2 and 24.
    QString line3(int row) const
    {
        // Slot n lies in column 11 + n, so slots 1, 2 and 24 are columns 12, 13 and 35.
        const SpreadGrid* g = screen->SP3;
        return QStringList{g->text(row, 9), g->text(row, 10), g->text(row, 12), g->text(row, 13), g->text(row, 35)}.join('|');
    }
};

TEST_F(ReservationScreen, CountsASeasonInThreeViewsAndBalancesOneBrand)
{
    EXPECT_EQ(screen->SSTab1->tabText(0), u("예약현황"));
    EXPECT_EQ(screen->SSTab1->tabText(1), u("예약준비[미지급]"));
    EXPECT_EQ(screen->lblYY[0]->text(), y(0).right(2));
    EXPECT_EQ(screen->cboYY[0]->count(), 4);
    EXPECT_EQ(screen->cboYY[1]->currentText(), y(-3).right(2));
    EXPECT_EQ(screen->cboUniform[0]->count(), 0) << "no items before a season";
    EXPECT_EQ(screen->cboSchool[1]->count(), 0) << "no schools before a brand";
    EXPECT_EQ(screen->SP3->MaxRows(), 40);
    EXPECT_EQ(screen->SP3->colHeaderRows(), kSizeHeaderRows);
    EXPECT_EQ(screen->SP3->text(-1000 + 1, 12), y(0).right(1) + "J1") << "the base year's jacket labels";

    screen->cmdViewSch->click();
    EXPECT_EQ(sink.numbers(), QList<int>{22});
    sink.shown.clear();

    screen->cboGT22[0]->setCurrentIndex(1);
    EXPECT_GT(screen->cboUniform[0]->count(), 1);
    screen->cmdViewSch->click();
    ASSERT_EQ(screen->SP3->DataRowCnt(), 3);
    // V1, V2 and V3 are not handed over: two in slot 1 and one in slot 24. V2 is the secured one,
    // which leaves 3 - 1 = 2 unsecured.
    EXPECT_EQ(line3(1), u("미지급|3|2||1"));
    EXPECT_EQ(line3(2), u("확  보|1|1||"));
    EXPECT_EQ(line3(3), u("미확보|2|1||1"));
    EXPECT_EQ(screen->SP3->backColor(3, 9), 0xC0FFFF);
    // Cuts off the labels, which are three or four characters long, so that just the figures are
    // compared with the next view.
    const QStringList unhanded{line3(1).mid(3), line3(2).mid(4), line3(3).mid(3)};

    screen->cmdViewSch2->click();
    ASSERT_EQ(screen->SP3->DataRowCnt(), 5);
    // All four units count as reserved. Taking off V4 in slot 2 gives the 3 of the open row below.
    EXPECT_EQ(line3(1), u("예  약|4|2|1|1"));
    EXPECT_EQ(line3(2), u("지  급|1||1|"));
    // The open, secured and unsecured rows are the first view's rows.
    EXPECT_EQ((QStringList{line3(3).mid(3), line3(4).mid(4), line3(5).mid(3)}), unhanded);

    screen->cmdViewSch3->click();
    ASSERT_EQ(screen->SP3->DataRowCnt(), 1);
    EXPECT_EQ(line3(1), u("미확보|2|1||1"));
    // Return in the grid must leave the figures as they are.
    QTest::keyClick(screen->SP3, Qt::Key_Return);
    EXPECT_EQ(line3(1), u("미확보|2|1||1"));

    const QString status = screen->cmdExcel1_Click();
    ASSERT_FALSE(status.isEmpty());
    const QString sheet = sheetText(status);
    EXPECT_TRUE(sheet.contains(u("예약현황")));
    EXPECT_TRUE(sheet.contains(u("시즌 : [N]동복       조회기간 : ")));
    EXPECT_TRUE(sheet.contains(y(0).right(1) + "J24")) << "the last size column is in the workbook";
    shots("torva340_tab0");

    screen->SSTab1->setCurrentIndex(1);
    screen->cmdViewSch4->click();
    EXPECT_EQ(sink.numbers(), QList<int>{22});
    sink.shown.clear();
    pick(screen->cboStore[1], u("가브"));
    EXPECT_EQ(screen->cboSchool[1]->count(), 2);
    EXPECT_EQ(screen->SP4->text(-1000 + 1, 10), y(0).right(1) + "J1");
    screen->cmdViewSch4->click();
    ASSERT_EQ(screen->SP4->DataRowCnt(), 4);
    // On this grid slot n lies in column 9 + n, so slots 1 and 24 are columns 10 and 33.
    const auto row4 = [&](int r) {
        return QStringList{screen->SP4->text(r, 7), screen->SP4->text(r, 8), screen->SP4->text(r, 10), screen->SP4->text(r, 33)}.join('|');
    };
    EXPECT_EQ(row4(1), u("미입고|5|5|"));
    // Only the secured unit left the shop; the handed-over unit still pending counts as unsecured.
    EXPECT_EQ(row4(2), u("재고|-1|-1|"));
    // V1, V3 and V4 make 3. V4 sits in slot 2, which this helper doesn't show.
    EXPECT_EQ(row4(3), u("미확보|3|1|1"));
    // Balance is open order plus stock less unsecured: 5 - 1 - 3 = 1 in total, 5 - 1 - 1 = 3 in
    // slot 1 and 0 - 0 - 1 = -1 in slot 24. The negative cell has its own text colour.
    EXPECT_EQ(row4(4), u("발란스|1|3|-1"));
    EXPECT_EQ(screen->SP4->foreColor(4, 33), 255);
    EXPECT_EQ(screen->SP4->backColor(4, 7), 12648447);
    const QString balance = screen->cmdExcel2_Click();
    ASSERT_FALSE(balance.isEmpty());
    EXPECT_TRUE(sheetText(balance).contains(u("발란스")));
    shots("torva340_tab1");
}
