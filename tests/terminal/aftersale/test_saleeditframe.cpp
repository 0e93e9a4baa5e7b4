/*
 * Drives the sale edit frame and its pop-ups as a user would, then checks both the grid and the
 * rows the save leaves in the database. SetUp stores a sale, builds the detail a lookup would have
 * loaded, passes it to showDetail() and opens the frame with cmdRun0(), so each frame test starts
 * on an open sale. Clicks on grid cells open lists or pop-ups, whose results go back into the
 * grid, repairs() and parcels(); nothing reaches the tables until cmdRetSave_Click(). Pop-up
 * handlers are registered with onPopup before the click that opens the pop-up, and each has to
 * close it. The last test uses the alteration keypad by itself, without the frame or a sale.
 */
#include "salescreenfixture.h"

#include "frmdelivery2.h"
#include "frmediting2.h"
#include "repairkeypad.h"
#include "saleeditframe.h"

#include <QPlainTextEdit>
#include <QSignalSpy>

namespace {

// The demonstration shop's completed sale of a jacket and trousers, the trousers shipped on
// 10 January, shown in the edit frame over a stand-in for the lookup screen.
class SaleEditFrameTest : public SaleScreenTest {
protected:
    void SetUp() override
    {
        SaleScreenTest::SetUp();
        gsCompany = QStringLiteral("01");
        session.store.storeCd = QStringLiteral("01");
        session.store.saleYear = QStringLiteral("2026");
        // The size list is looked up by the line's year, so the lines must use a year for which
        // the demonstration data has sizes of this item. The newest one is taken from the data, as
        // a fixed year could leave the list empty.
        const QStringList years = column(QStringLiteral("SELECT BSYYYY FROM VIW_SCHUNIFOMSIZE WHERE COMPANY = '01' AND STORECD = '01'"
                                                        " AND SCHOOLCD = '001' AND CD = 'NB01' AND SIZETAB = 'J' ORDER BY BSYYYY DESC"));
        ASSERT_FALSE(years.isEmpty());
        year = years.first();
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, CUSTNAME, CUSTTEL, YYYY, SCHBAN, SCHBUN,"
                            " ORDMEMO, STATNM, BILLNO) VALUES ('01', '01', '20261214', '001', '001', '김하늘', '010-1234-5678', '2026',"
                            " '3', '12', '', '완료', '26121400101')"));
        exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, SCHOOLCD, SCHOOLNM, UNIFORMCD, UNIFORMNM,"
                            " YYYY, ST, SIZETAB, SIZE, CNT, PRICEGU, AMT, PKEY, GIVE) VALUES"
                            " ('01', '01', '20261214', '001', 1, '001', '한빛중', 'NB01', '동복자켓(남)', ?, '6', 'J', '95', 1, 'B', 189000, '1NB016B95', ''),"
                            " ('01', '01', '20261214', '001', 2, '001', '한빛중', 'NB02', '동복바지', ?, '6', 'P', '80', 1, 'B', 89000, '2NB026B80', '')"),
             {year, year});
        // A line of another order and day. The checks on S_ORDERDETAIL filter by date to leave it
        // out.
        exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ) VALUES ('01', '01', '20261201', '009', 1)"));
        // A shipped line keeps the mark D in its own row, while the shipping date stands in the
        // unit row below as 20270110. The grid shows the date as 0110, which is what the detail
        // further down supplies.
        exec(QStringLiteral("UPDATE S_ORDERDETAIL SET DELIVERY = 'D' WHERE DETAILSEQ = 2 AND ORDDT = '20261214'"));
        exec(QStringLiteral("INSERT INTO S_REPAIRDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, RESEQ, RESERVEDT, REPAIRDT, DELIVERY)"
                            " VALUES ('01', '01', '20261214', '001', '2NB026B80', 1, '', '', '20270110')"));
        exec(QStringLiteral("INSERT INTO S_DELIVERY (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, DELIVERYSEQ, DELIVERYNAME, DELIVERYTEL,"
                            " DELIVERYADDR, DELIVERYCNT, DELIVERYAMT, DELIVERYGB) VALUES ('01', '01', '20261214', '001', 1, 1, '김하늘',"
                            " '010-1234-5678', '서울시 중구', 1, 3000, '선불')"));

        screen = std::make_unique<QWidget>();
        screen->resize(1024, 768);
        QList<QWidget*> behind;
        for (const char* name : {"Frame1", "Frame2"}) {
            auto* f = new QFrame(screen.get());
            f->setObjectName(QLatin1String(name));
            behind << f;
        }
        // The screen is the Qt parent and deletes the frame with itself, so the raw pointer is
        // valid only while the screen lives. The widgets in behind are those the frame disables
        // while it is open.
        frame = new SaleEditFrame(session, screen.get(), behind);
        // Qt reports a child as visible only when its parent is shown, so without this the
        // isVisible() checks would fail whatever the frame does.
        screen->show();

        detail.key = {QStringLiteral("20261214"), QStringLiteral("001")};
        detail.headFound = true;
        detail.head.yy = "26";
        detail.head.schBan = "3";
        detail.head.schBun = "12";
        detail.head.deliveryAddr = QStringLiteral("서울시 중구");
        detail.lines.resize(2);
        detail.lines[0].schoolNm = detail.lines[1].schoolNm = QStringLiteral("한빛중");
        detail.lines[0].detailSeq = "1";
        detail.lines[1].detailSeq = "2";
        detail.lines[1].delivery = "0110";
        detail.parcels << SaleParcel{QStringLiteral("김하늘"), "010-1234-5678", QStringLiteral("서울시 중구"), "", "1", "3000", QStringLiteral("선불")};
        frame->showDetail(detail, QStringLiteral("한빛중[남]"), QStringLiteral("김하늘"), QStringLiteral("010-1234-5678"));
        frame->cmdRun0();
    }
    void TearDown() override
    {
        // Destroys the frame along with the screen before the base fixture is taken down, because
        // the frame was built on that fixture's session.
        screen.reset();
        SaleScreenTest::TearDown();
    }

    QString year;
    SaleDetail detail;
    std::unique_ptr<QWidget> screen;
    SaleEditFrame* frame = nullptr;
};

TEST_F(SaleEditFrameTest, OpensOnTheLoadedSaleWithTheScreenBehindItDisabled)
{
    ASSERT_TRUE(frame->isVisible());
    EXPECT_FALSE(screen->findChild<QWidget*>("Frame1")->isEnabled());
    EXPECT_TRUE(frame->editReady);
    // Rows and columns count from 1, and the argument order differs: text() takes row then column,
    // the click handlers take column then row. SPInfo1_Click(6, 2) therefore acts on the cell read
    // by text(2, 6). Column 2 is the item name, 4 the size, 6 the reservation, 7 the alterations,
    // 8 the parcel and 11 the key.
    EXPECT_EQ(frame->SPInfo1->MaxRows(), 2);
    EXPECT_EQ(frame->SPInfo1->text(1, 2), QStringLiteral("동복자켓(남)"));
    EXPECT_EQ(frame->SPInfo1->text(2, 8), "0110");
    EXPECT_EQ(frame->infoText(0), QStringLiteral("한빛중[남]"));
    EXPECT_EQ(frame->infoText(2), "26");
    EXPECT_EQ(frame->infoText(6), QStringLiteral("서울시 중구"));
    EXPECT_TRUE(frame->cmdRetSave->isEnabled());

    // The trousers have shipped: neither their reservation nor their alterations change.
    frame->SPInfo1_Click(6, 2);
    frame->SPInfo1_Click(7, 2);
    EXPECT_EQ(sink.numbers(), (QList<int>{8082, 8082}));
    EXPECT_EQ(frame->SPInfo1->text(2, 6), "");

    // A click in the address box opens the parcel entry; a click in the entry year its list.
    bool parcelOpened = false;
    // The flag proves that the pop-up really opened; without it, a click that did nothing would
    // pass unnoticed. Closing it by reject() leaves the sale as it was.
    onPopup<frmDelivery2>([&parcelOpened](frmDelivery2* p) {
        parcelOpened = true;
        p->reject();
    });
    // A QPlainTextEdit receives its mouse events on the viewport, so a click sent to the widget
    // itself would not test what a user does.
    QTest::mouseClick(qobject_cast<QPlainTextEdit*>(frame->txtInfo1[6])->viewport(), Qt::LeftButton);
    EXPECT_TRUE(parcelOpened);
    QTest::mouseClick(frame->txtInfo1[2], Qt::LeftButton);
    EXPECT_TRUE(frame->SPHelp->isVisible());
    EXPECT_EQ(frame->SPHelp->MaxRows(), 7);
    // The second row is 26, the year already entered, so the list closes without changing the
    // sale.
    frame->SPHelp_Click(1, 2);

    // The before panel and back; closing drops the edits and gives the screen back.
    frame->cmdNext_Click();
    EXPECT_TRUE(frame->Frame7->isVisible());
    EXPECT_EQ(frame->cmdNext->text(), QStringLiteral("이후"));
    frame->cmdNext_Click();
    frame->setInfoText(1, QStringLiteral("이바다"));
    // The spy has to exist before the close, since it records only signals sent after its
    // construction.
    QSignalSpy closed(frame, &SaleEditFrame::closed);
    frame->cmdExitEdit_Click();
    EXPECT_EQ(closed.count(), 1);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_TRUE(screen->findChild<QWidget*>("Frame1")->isEnabled());
    EXPECT_EQ(frame->infoText(1), QStringLiteral("김하늘"));
    EXPECT_EQ(scalar("SELECT CUSTNAME FROM S_ORDERHEAD WHERE ORDSEQ = '001'").toString(), QStringLiteral("김하늘"));
}

TEST_F(SaleEditFrameTest, ASizeChangedAndAReservationAddedAreSaved)
{
    const QStringList labels = column(QStringLiteral("SELECT C01 || ',' || C02 || ',' || C03 FROM VIW_SCHUNIFOMSIZE WHERE COMPANY = '01'"
                                                     " AND STORECD = '01' AND SCHOOLCD = '001' AND CD = 'NB01' AND SIZETAB = 'J' AND BSYYYY = ?"),
                                      {year});
    ASSERT_FALSE(labels.isEmpty());
    // Labels are listed one per row, C01 first, so the second label must appear in row 2 of the
    // list. Choosing that row later gives a value known from the database and not from the grid
    // under test.
    const QString picked = labels.first().split(',').value(1);
    ASSERT_FALSE(picked.isEmpty());

    frame->SPInfo1_Click(4, 1);
    ASSERT_TRUE(frame->SPHelp->isVisible());
    // While the list is open the frame takes no input, so the row the size is meant for cannot
    // change underneath it. Choosing an entry enables the frame again.
    EXPECT_FALSE(frame->isEnabled());
    EXPECT_EQ(frame->SPHelp->MaxRows(), 23);
    EXPECT_EQ(frame->SPHelp->text(2, 1), picked);
    screenshot(screen.get(), QStringLiteral("saleeditframe_sizes"));
    frame->SPHelp_Click(1, 2);
    EXPECT_FALSE(frame->SPHelp->isVisible());
    EXPECT_TRUE(frame->isEnabled());
    EXPECT_EQ(frame->SPInfo1->text(1, 4), picked);

    frame->SPInfo1_Click(6, 1);
    EXPECT_EQ(frame->SPInfo1->text(1, 6), "A");
    // The key follows both edits: 1, NB01, 6, B, the new size, then A for the reservation.
    EXPECT_EQ(frame->SPInfo1->text(1, 11), "1NB016B" + picked + "A");
    // A sale without alteration lines gets a row holding only the two keys.
    ASSERT_EQ(frame->repairs().size(), 1);
    // The loaded key stays here although the line's key has changed twice. It is the link to the
    // rows stored under 1NB016B95.
    EXPECT_EQ(frame->repairs().first().storedPkey, "1NB016B95");

    // The entry year from its list, the name typed.
    frame->txtInfo1_Click(2);
    EXPECT_EQ(frame->SPHelp->text(1, 1), "27");
    // The list begins with 27, one year after the sale year 2026, so the fourth row is 24, stored
    // as 2024 by the save.
    frame->SPHelp_Click(1, 4);
    EXPECT_EQ(frame->infoText(2), "24");
    frame->setInfoText(1, QStringLiteral("이바다"));
    screenshot(screen.get(), QStringLiteral("saleeditframe_edited"));

    QSignalSpy saved(frame, &SaleEditFrame::saved);
    frame->cmdRetSave_Click();
    EXPECT_EQ(saved.count(), 1);
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(scalar("SELECT CUSTNAME || ':' || YYYY FROM S_ORDERHEAD WHERE ORDSEQ = '001'").toString(), QStringLiteral("이바다:2024"));
    // Only the length is checked, because the number itself depends on the receipts already in the
    // demonstration data. The new reservation is a mark, so the save has to draw one.
    EXPECT_EQ(scalar("SELECT RECEIPTNO FROM S_ORDERHEAD WHERE ORDSEQ = '001'").toString().size(), 5);
    EXPECT_EQ(column("SELECT SIZE || ':' || RESERVE || ':' || PKEY FROM S_ORDERDETAIL WHERE ORDDT = '20261214' ORDER BY DETAILSEQ"),
              (QStringList{picked + ":A:1NB016B" + picked + "A", "80::2NB026B80"}));
    // The jacket gets a unit with a pending reservation. The trousers' unit keeps 20270110 in
    // full, although the grid held only 0110: the year is not in the grid and has to come from the
    // stored unit.
    EXPECT_EQ(column("SELECT PKEY || ':' || RESERVEDT || ':' || DELIVERY FROM S_REPAIRDETAIL ORDER BY PKEY"),
              (QStringList{"1NB016B" + picked + "A:●:", "2NB026B80::20270110"}));
}

TEST_F(SaleEditFrameTest, AlterationsAndTheParcelAreEnteredInTheirPopUps)
{
    // The clicks build one alteration step by step: the first item button gives 기장, the third
    // detail button 줄임, key 3 the measure. Together with the unit the label reads 기장 줄임 3 Cm.
    // Button 10 then hands the entry back, and its number returns as gb.
    onPopup<frmEditing2>([this](frmEditing2* p) {
        EXPECT_EQ(p->pad->lblText[0]->text(), QStringLiteral("동복자켓(남)"));
        EXPECT_EQ(p->pad->cboPic->currentText(), "1p");
        QTest::mouseClick(p->pad->cmdEdit1[0], Qt::LeftButton);
        QTest::mouseClick(p->pad->cmdEdit2[2], Qt::LeftButton);
        QTest::mouseClick(p->pad->cmdButton[3], Qt::LeftButton);
        // The unit is set directly on the keypad's data and not through a control, so the labels
        // need the explicit refresh() before they show it.
        p->pad->pad.setUnit(QStringLiteral("Cm"));
        p->pad->refresh();
        EXPECT_EQ(p->pad->lblEdit[0]->text(), QStringLiteral("기장 줄임 3 Cm"));
        p->pad->txtEditMemo->setText(QStringLiteral("단 줄임"));
        screenshot(p, QStringLiteral("frmediting2"));
        QTest::mouseClick(p->pad->cmdButton[10], Qt::LeftButton);
    });
    frame->SPInfo1_Click(7, 1);
    EXPECT_EQ(frame->SPInfo1->text(1, 7), "B/S");
    EXPECT_EQ(frame->SPInfo1->text(1, 11), "1NB016B95B/S");
    ASSERT_EQ(frame->repairs().size(), 1);
    EXPECT_EQ(frame->repairs().first().pkey, "1NB016B95B/S");
    EXPECT_EQ(frame->repairs().first().item, QStringLiteral("기장"));
    EXPECT_EQ(frame->repairs().first().gb, "10");

    // The jacket joins the parcel; the shipped trousers keep their date and count.
    onPopup<frmDelivery2>([this](frmDelivery2* p) {
        EXPECT_EQ(p->GRPSP1->MaxRows(), 2);
        EXPECT_EQ(p->txtDelivery[0]->text(), QStringLiteral("김하늘"));
        // A click on the shipped line's parcel cell has no effect, because its date may not be
        // taken back by toggling the mark.
        p->GRPSP1_Click(8, 2);
        EXPECT_EQ(p->GRPSP1->text(2, 8), "0110");
        p->GRPSP1_Click(8, 1);
        // The count covers every line in the parcel: the shipped trousers with one piece plus the
        // jacket just ticked make 2.
        EXPECT_EQ(p->txtDelivery[4]->text(), "2");
        p->txtAddr->setPlainText(QStringLiteral("부산시 해운대구"));
        screenshot(p, QStringLiteral("frmdelivery2"));
        // Choice 1 hands the parcel back to the frame, while choice 0 deletes it. Until then the
        // ticks and the address exist only in the pop-up.
        p->cmdChoice_Click(1);
    });
    frame->SPInfo1_Click(8, 1);
    EXPECT_EQ(frame->SPInfo1->text(1, 8), "D");
    EXPECT_EQ(frame->infoText(6), QStringLiteral("부산시 해운대구"));

    frame->cmdRetSave_Click();
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(column("SELECT PKEY || ':' || REPAIRITM || ':' || REPAIRDTL3 || ':' || REPAIRSIZE || ':' || REPAIRUNIT || ':' || REPAIRMEMO"
                     " FROM S_REPAIR"),
              (QStringList{QStringLiteral("1NB016B95B/S:기장:줄임:3:Cm:단 줄임")}));
    EXPECT_EQ(column("SELECT DELIVERYADDR || ':' || DELIVERYCNT || ':' || DELIVERYAMT FROM S_DELIVERY"),
              (QStringList{QStringLiteral("부산시 해운대구:2:3000")}));
    // The trousers were shown as 0110 in the grid, yet their row still stores D. The save turns a
    // displayed date back into the mark instead of writing the date into the line.
    EXPECT_EQ(column("SELECT DETAILSEQ || ':' || REPAIR || ':' || DELIVERY FROM S_ORDERDETAIL WHERE ORDDT = '20261214' ORDER BY DETAILSEQ"),
              (QStringList{"1:B/S:D", "2::D"}));
}

TEST_F(SaleEditFrameTest, EmptiedAlterationsAndADeletedParcelLeaveNothingBehind)
{
    // Entered, then taken back with every item off and no memo: the line is as before.
    onPopup<frmEditing2>([](frmEditing2* p) {
        QTest::mouseClick(p->pad->cmdEdit1[4], Qt::LeftButton);
        QTest::mouseClick(p->pad->cmdButton[11], Qt::LeftButton);
    });
    frame->SPInfo1_Click(7, 1);
    ASSERT_EQ(frame->SPInfo1->text(1, 11), "1NB016B95B/S");
    EXPECT_EQ(frame->repairs().value(0).gb, "11");
    onPopup<frmEditing2>([](frmEditing2* p) {
        // The pop-up is opened a second time on the entered line, and the button's style shows
        // that the item was restored as chosen. The next click therefore switches it off; on an
        // unrestored button it would switch it on.
        EXPECT_EQ(p->pad->cmdEdit1[4]->styleSheet().isEmpty(), false);
        QTest::mouseClick(p->pad->cmdEdit1[4], Qt::LeftButton);
        QTest::mouseClick(p->pad->cmdButton[10], Qt::LeftButton);
    });
    frame->SPInfo1_Click(7, 1);
    EXPECT_EQ(frame->SPInfo1->text(1, 7), "");
    EXPECT_EQ(frame->SPInfo1->text(1, 11), "1NB016B95");
    // The list may still hold a row for the line, as long as it names no item. The save drops such
    // rows, which the count on S_REPAIR at the end confirms.
    for (const SaleRepair& r : frame->repairs())
        EXPECT_EQ(r.item, "");

    // "X" hands nothing back.
    onPopup<frmEditing2>([](frmEditing2* p) {
        QTest::mouseClick(p->pad->cmdEdit1[0], Qt::LeftButton);
        p->reject();
    });
    frame->SPInfo1_Click(7, 1);
    EXPECT_EQ(frame->SPInfo1->text(1, 7), "");

    // The parcel deleted: its receiver fields go, its kind stays, the shipped line keeps its date.
    onPopup<frmDelivery2>([](frmDelivery2* p) { p->cmdChoice_Click(0); });
    frame->SPInfo1_Click(8, 1);
    ASSERT_EQ(frame->parcels().size(), 1);
    EXPECT_EQ(frame->parcels().first().name, "");
    // A deleted parcel stays in the list as a row with only its kind. The save reads that as no
    // parcel and removes the stored row, hence the count of 0 below.
    EXPECT_EQ(frame->parcels().first().gb, QStringLiteral("선불"));
    EXPECT_EQ(frame->SPInfo1->text(2, 8), "0110");

    // Saving the parcel without an address is refused and the pop-up stays open; the line ticked
    // before the refusal is not handed back by the "X" after it.
    onPopup<frmDelivery2>([this](frmDelivery2* p) {
        p->GRPSP1_Click(8, 1);
        EXPECT_EQ(p->GRPSP1->text(1, 8), "D");
        p->txtAddr->clear();
        p->cmdChoice_Click(1);
        // This is the whole list of messages so far, so it also proves that emptying the
        // alterations and deleting the parcel raised none.
        EXPECT_EQ(sink.numbers(), QList<int>{8060});
        EXPECT_TRUE(p->isVisible());
        p->reject();
    });
    frame->SPInfo1_Click(8, 1);
    EXPECT_EQ(frame->SPInfo1->text(1, 8), "");

    frame->cmdRetSave_Click();
    EXPECT_EQ(count("S_DELIVERY"), 0);
    EXPECT_EQ(count("S_REPAIR"), 0);
    // The jacket ends without any mark and gets no unit row. The trousers' shipped unit outlives
    // the deleted parcel with its full date.
    EXPECT_EQ(column("SELECT PKEY || ':' || DELIVERY FROM S_REPAIRDETAIL"), (QStringList{"2NB026B80:20270110"}));
}

TEST(RepairKeypadTest, PiecesUnitsDetailsAndAMemoAlone)
{
    RepairKeypad k;
    // Key and due date are set before any item is chosen, and the rows created by the later
    // choices are checked to carry that date.
    k.pad.lineKey = QStringLiteral("1NB016B95");
    k.pad.dueDate = QStringLiteral("2026-12-20");
    // The choices run from the given number down to 1, so the full quantity is the first entry.
    k.setPieceChoices(3);
    QStringList offered;
    for (int i = 0; i < k.cboPic->count(); ++i)
        offered << k.cboPic->itemText(i);
    EXPECT_EQ(offered, (QStringList{"3p", "2p", "1p"}));

    k.pad.toggleItem(0);   // 기장, measured: the number box starts at 0
    k.pad.chooseDetail(2);
    k.pad.chooseDetail(1); // one detail at a time
    // The leading zero disappears as soon as another digit follows: 0 and then 5 give 5, not 05.
    k.pad.pressKey(0, false);
    k.pad.pressKey(5, false);
    k.pad.toggleItem(6);   // 보플, plain
    // Unit and pieces are chosen after both items, and the loop below finds them on both rows. A
    // late choice has to reach the rows that already exist, including the plain item that has no
    // measure.
    k.pad.setUnit(QStringLiteral("inch"));
    k.pad.setPieces(QStringLiteral("2p"));
    ASSERT_EQ(k.pad.rows.size(), 2);
    EXPECT_EQ(k.pad.textLines()[0], QStringLiteral("기장 늘림 5 inch"));
    EXPECT_EQ(k.pad.textLines()[4], QStringLiteral("보플"));
    for (const SaleRepair& r : k.pad.rows) {
        EXPECT_EQ(r.cnt, "2p");
        EXPECT_EQ(r.unit, "inch");
        EXPECT_EQ(r.endDt, "2026-12-20");
    }
    // The first choice, detail 2, had filled this field; choosing detail 1 afterwards must empty
    // it, or the row would say both 줄임 and 늘림.
    EXPECT_EQ(k.pad.rows.first().dtl3, "");

    // Both items off, a memo left: one row without an item carries it.
    k.pad.toggleItem(0);
    k.pad.toggleItem(6);
    EXPECT_TRUE(k.pad.rows.isEmpty());
    // The rows are empty here, so finish() has to create one for the memo. It is not tied to an
    // item, and the same call with an empty memo takes it away again.
    k.pad.finish(QStringLiteral("10"), QStringLiteral("단 줄임"), QString());
    ASSERT_EQ(k.pad.rows.size(), 1);
    EXPECT_EQ(k.pad.rows.first().item, "");
    EXPECT_EQ(k.pad.rows.first().gb, "10");
    // Nothing at all left: that row goes too.
    k.pad.finish(QStringLiteral("10"), QString(), QString());
    EXPECT_TRUE(k.pad.rows.isEmpty());
}

}  // namespace
