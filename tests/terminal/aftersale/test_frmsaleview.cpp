/*
 * Drives the sale list window as a clerk would, starting from the sale screen's own button. The
 * fixture writes orders, lines and one return straight into the tables and then opens the day.
 * onSaleView opens the window, runs a test's steps inside its modal loop and closes it again. The
 * checks read the grid cell by cell, and the second test also reads the exported workbook back.
 * Expected row counts rest on the seeded data: three completed sale lines and one return, plus a
 * held sale that has to stay out.
 */
#include "salescreenfixture.h"

#include "excelexport.h"
#include "frmsaleview.h"
#include "multiselectpicker.h"
#include "gridtexts.h"
#include "testhome.h"
#include "workbook.h"

#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>

#include <functional>

namespace {

// The demonstration shop opened on Tuesday 15 December 2026, with two completed sales of 한빛중 (a
// boy's, returned on the 14th, and a girl's of 누리고) and one sale still held.
class SaleViewScreen : public SaleScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        SaleScreenTest::SetUp();
        // Reports success without starting a program, so the export button can be pressed on a
        // machine without a spreadsheet application. TearDown sets an empty opener again so that
        // this one does not reach later tests.
        setExcelOpener([](const QString&) { return true; });
        addOrder("001", "20261210", "10:05", "A0001", "O'Neil", "[ 남 ]", "001", "교복 맞춤");
        addLine("001", 1, "NB01", "동복자켓(남)", 189000, 1, "A");
        addLine("001", 2, "NB02", "동복바지", 69000, 2, "");
        // Stored with positive numbers, 2 pieces at 69000, and tied to sale 001 of the 10th by
        // ORDDT and ORDSEQ. The list has to turn the signs and take the bill number and time from
        // that sale.
        exec(QStringLiteral("INSERT INTO S_RETURN (COMPANY, STORECD, RETDT, RETSEQ, DETAILSEQ, UNIFORMCD, UNIFORMNM, ST, SIZE, CNT,"
                            " AMT, RETMEMO, ORDDT, ORDSEQ, REGUSER) VALUES"
                            " ('01', '01', '20261214', '001', 2, 'NB02', '동복바지', '6', '30', 2, 69000, '제품하자', '20261210',"
                            " '001', 'admin')"));
        addOrder("002", "20261211", "11:40", "A0002", "김하늘", "[ 여 ]", "002", "");
        addLine("002", 1, "NG01", "동복자켓(여)", 189000, 1, "");
        // Held because its state is "판매" instead of the default "완료". Its day lies inside the
        // searched period, so the row counts below would be higher if the list let it in.
        addOrder("003", "20261211", "12:00", "", "보류손님", "[ 남 ]", "001", "", "판매");
        addLine("003", 1, "NB01", "동복자켓(남)", 189000, 1, "");
        sale = openDay();
        ASSERT_NE(sale, nullptr);
    }
    void TearDown() override
    {
        setExcelOpener({});
        SaleScreenTest::TearDown();
    }
    // The parameters do not follow the columns: div comes before school here, while the statement
    // binds SCHOOLCD before SCHDIV. The one day serves as ORDDT, HANDDT and REGDT.
    void addOrder(const char* seq, const char* day, const char* time, const char* bill, const char* name, const char* div,
                  const char* school, const char* memo, const char* state = "완료")
    {
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, HANDDT, REGDT, REGTM, BILLNO, CUSTNAME, CUSTTEL,"
                            " SCHOOLCD, SCHDIV, YYYY, SCHBAN, SCHBUN, ORDMEMO, STATNM)"
                            " VALUES ('01', '01', ?, ?, ?, ?, ?, ?, ?, '010-1234-5678', ?, ?, '2026', '3', '12', ?, ?)"),
             {QString::fromUtf8(day), QString::fromUtf8(seq), QString::fromUtf8(day), QString::fromUtf8(day),
              QString::fromUtf8(time), QString::fromUtf8(bill), QString::fromUtf8(name), QString::fromUtf8(school),
              QString::fromUtf8(div), QString::fromUtf8(memo), QString::fromUtf8(state)});
        // addLine takes an order's day from here, so addOrder must run first; for an unknown
        // number the lookup gives an empty day and the line would match no order.
        orderDays[QString::fromUtf8(seq)] = QString::fromUtf8(day);
    }
    void addLine(const char* seq, int line, const char* item, const char* name, qint64 amt, qint64 cnt, const char* reserve)
    {
        // SCHOOLCD is 001 on each line, even for order 002 whose head says 002, so filtering by
        // 누리고 finds that sale only through the order head. Count is bound before amount, the
        // reverse of the parameters.
        exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, SCHOOLCD, UNIFORMCD, UNIFORMNM, ST,"
                            " SIZE, CNT, AMT, RESERVE) VALUES ('01', '01', ?, ?, ?, '001', ?, ?, '6', '30', ?, ?, ?)"),
             {orderDays.value(QString::fromUtf8(seq)), QString::fromUtf8(seq), line, QString::fromUtf8(item),
              QString::fromUtf8(name), cnt, amt, QString::fromUtf8(reserve)});
    }

    // Opens "판매현황" from the sale screen's button and runs `act` on it while it is shown;
    // the window is then closed by its "X".
    void onSaleView(const std::function<void(frmSaleView*)>& act)
    {
        bool ran = false;
        // Must be queued before the click below: the click does not return while the modal window
        // is open, so the steps can only run from a timer fired by that window's own event loop.
        QTimer::singleShot(0, [&] {
            auto* view = qobject_cast<frmSaleView*>(QApplication::activeModalWidget());
            if (view) {
                // A failed ASSERT inside `act` returns from that lambda only. The closing click
                // still follows, without which the window would stay open and the test would hang.
                act(view);
                ran = true;
                QTest::mouseClick(view->lblFExit1, Qt::LeftButton);
            }
        });
        QTest::mouseClick(sale->cmdBotBtn[6], Qt::LeftButton);
        EXPECT_TRUE(ran) << "판매현황 did not open";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // Rows count from 1; column 2 holds the name and column 1 the tick box. Only the first row of
    // that name is ticked, and a missing name is recorded as a failure without ending the test.
    static void tick(SpreadGrid* grid, const QString& name)
    {
        for (int r = 1; r <= grid->DataRowCnt(); ++r)
            if (grid->text(r, 2) == name) {
                grid->setValue(r, 1, QStringLiteral("1"));
                return;
            }
        ADD_FAILURE() << "no row " << name.toStdString();
    }

    TestHome home;
    frmSale01* sale = nullptr;
    QMap<QString, QString> orderDays;
};

TEST_F(SaleViewScreen, TheSaleScreensButtonOpensAnEmptyListThatEachListButtonFills)
{
    onSaleView([&](frmSaleView* view) {
        EXPECT_EQ(view->lblFTitle1->text(), QStringLiteral("판매현황"));
        // MaxRows counts blank rows too, DataRowCnt only filled ones. The window opens with 30
        // blank rows, while after a search MaxRows is exactly the number of rows found.
        EXPECT_EQ(view->GRPSP1->MaxRows(), 30);
        EXPECT_EQ(view->GRPSP1->DataRowCnt(), 0);
        EXPECT_EQ(view->GRPSP1->MaxCols(), 18);
        // The period starts three months before the business day, 15 December, and ends on it.
        EXPECT_EQ(view->dtpStart->date(), QDate(2026, 9, 15));
        EXPECT_EQ(view->dtpEnd->date(), QDate(2026, 12, 15));
        EXPECT_TRUE(view->optSchDivi[0]->isChecked());
        EXPECT_EQ(view->cmdSerchSch->text(), QStringLiteral("전체"));
        EXPECT_EQ(view->cmdUniType->text(), QStringLiteral("전체"));
        EXPECT_FALSE(view->Frame32->isVisible());
        EXPECT_FALSE(view->Frame33->isVisible());
        screenshot(view, QStringLiteral("frmsaleview_open"));

        // Enter in the name box asks for the customer list.
        view->txtReturn[0]->setText(QStringLiteral("o'neil"));
        // The lower-case name must find "O'Neil", and its apostrophe must not break the query.
        // Three rows follow: the two sale lines and the return.
        QTest::keyClick(view->txtReturn[0], Qt::Key_Return);
        ASSERT_EQ(view->GRPSP1->MaxRows(), 3);
        // The return of the 14th stands above the sale of the 10th. The amount is the stored 69000
        // with its sign turned, not multiplied by the 2 pieces, and the last column shows the
        // return's memo where a sale row shows the order's.
        EXPECT_EQ(gridRow(view->GRPSP1, 1),
                  (QStringList{"26-12-14", "O'Neil", "010-1234-5678", "[남]", "한빛중", "26", "[3-12]", "A0001 [10:05]", "취소", "6",
                               "동복바지", "-69,000", "30", "-2", "", "", "", "제품하자"}));
        // mid(8, 6) takes grid columns 9 to 14, since the list counts from 0 and the grid from 1.
        EXPECT_EQ(gridRow(view->GRPSP1, 2).mid(8, 6), (QStringList{"판매", "6", "동복자켓(남)", "189,000", "30", "1"}));
        EXPECT_EQ(view->GRPSP1->text(2, 15), QStringLiteral("A"));
        EXPECT_EQ(view->GRPSP1->text(2, 18), QStringLiteral("교복 맞춤"));
        // "취소" and the negative numbers red, everything else black.
        EXPECT_EQ(view->GRPSP1->foreColor(1, 9), 255);
        EXPECT_EQ(view->GRPSP1->foreColor(1, 12), 255);
        EXPECT_EQ(view->GRPSP1->foreColor(1, 14), 255);
        EXPECT_EQ(view->GRPSP1->foreColor(2, 9), 0);
        EXPECT_EQ(view->GRPSP1->foreColor(2, 12), 0);

        QTest::mouseClick(view->cmdChoice[1], Qt::LeftButton);
        EXPECT_EQ(view->GRPSP1->MaxRows(), 3);
        // Only a difference in look between the button just pressed and its neighbour is required,
        // not a particular style.
        EXPECT_NE(view->cmdChoice[1]->styleSheet(), view->cmdChoice[0]->styleSheet());

        view->dtpStart->setDate(QDate(2026, 12, 11));
        QTest::mouseClick(view->cmdChoice[2], Qt::LeftButton);
        // A return counts by its own day: the sale of the 10th is now out of the period, but its
        // return of the 14th stays, beside the girl's sale of the 11th.
        ASSERT_EQ(view->GRPSP1->MaxRows(), 2);
        EXPECT_EQ(view->GRPSP1->text(1, 2), QStringLiteral("O'Neil"));
        EXPECT_EQ(view->GRPSP1->text(1, 9), QStringLiteral("취소"));
        EXPECT_EQ(view->GRPSP1->text(2, 2), QStringLiteral("김하늘"));

        view->optSchDivi[2]->setChecked(true);
        QTest::mouseClick(view->cmdChoice[2], Qt::LeftButton);
        EXPECT_EQ(view->GRPSP1->MaxRows(), 1);
        view->dtpStart->setDate(QDate(2026, 12, 16));
        // The start now lies after the end. That gives an empty grid, and the check after the
        // window closes makes sure no message came up either.
        QTest::mouseClick(view->cmdChoice[2], Qt::LeftButton);
        EXPECT_EQ(view->GRPSP1->MaxRows(), 0);
    });
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(SaleViewScreen, BothPickersNarrowTheListAndItsExportIsReadBack)
{
    onSaleView([&](frmSaleView* view) {
        // Schools: 누리고 alone.
        QTest::mouseClick(view->cmdSerchSch, Qt::LeftButton);
        // The picker is a frame within the window, not a dialog of its own, so the window's boxes
        // and buttons can still be used while it is open.
        ASSERT_TRUE(view->Frame32->isVisible());
        SpreadGrid* high = view->Frame32->findChild<SpreadGrid*>(QStringLiteral("SPLVL2"));
        ASSERT_TRUE(high);
        tick(high, QStringLiteral("누리고"));
        screenshot(view, QStringLiteral("frmsaleview_schools"));
        QTest::mouseClick(view->Frame32->applyButton(), Qt::LeftButton);
        EXPECT_FALSE(view->Frame32->isVisible());
        EXPECT_EQ(view->cmdSerchSch->text(), QStringLiteral("선택"));
        QTest::mouseClick(view->cmdChoice[0], Qt::LeftButton);
        ASSERT_EQ(view->GRPSP1->MaxRows(), 1);
        EXPECT_EQ(view->GRPSP1->text(1, 2), QStringLiteral("김하늘"));

        // Opening again drops the choice at once; Enter in a box lists without it and leaves the
        // picker open; "취소" keeps it dropped.
        QTest::mouseClick(view->cmdSerchSch, Qt::LeftButton);
        EXPECT_EQ(view->cmdSerchSch->text(), QStringLiteral("전체"));
        QTest::keyClick(view->txtReturn[1], Qt::Key_Return);
        // Everything in the period: three completed sale lines and the return. The held sale would
        // make it five.
        EXPECT_EQ(view->GRPSP1->MaxRows(), 4);
        EXPECT_TRUE(view->Frame32->isVisible());
        QTest::mouseClick(view->Frame32->cancelButton(), Qt::LeftButton);
        EXPECT_EQ(view->cmdSerchSch->text(), QStringLiteral("전체"));

        // Items: the boys' trousers, for the boys' items offered.
        view->optSchDivi[1]->setChecked(true);
        // The boys' option has to be set before this click, because the picker offers items
        // according to it.
        QTest::mouseClick(view->cmdUniType, Qt::LeftButton);
        ASSERT_TRUE(view->Frame33->isVisible());
        SpreadGrid* main = view->Frame33->findChild<SpreadGrid*>(QStringLiteral("SPSubM1"));
        ASSERT_TRUE(main);
        const QStringList offered = gridColumn(main, 2);
        EXPECT_FALSE(offered.contains(QStringLiteral("동복자켓(여)")));
        tick(main, QStringLiteral("동복바지"));
        screenshot(view, QStringLiteral("frmsaleview_items"));
        QTest::mouseClick(view->Frame33->applyButton(), Qt::LeftButton);
        EXPECT_EQ(view->cmdUniType->text(), QStringLiteral("선택"));
        QTest::mouseClick(view->cmdChoice[0], Qt::LeftButton);
        // The trousers appear twice, as the return and as the sale line it came from; the jacket
        // of the same sale is filtered out.
        ASSERT_EQ(view->GRPSP1->MaxRows(), 2);
        EXPECT_EQ(view->GRPSP1->text(1, 11), QStringLiteral("동복바지"));
        EXPECT_EQ(view->GRPSP1->text(2, 11), QStringLiteral("동복바지"));
        screenshot(view, QStringLiteral("frmsaleview_list"));

        QTest::mouseClick(view->cmdExcel, Qt::LeftButton);
        const QString path = view->exportedFile();
        ASSERT_FALSE(path.isEmpty());
        const QMap<QString, QString> cells = sheetCells(path);
        EXPECT_EQ(cells.value(QStringLiteral("A1")), QStringLiteral("판매현황"));
        // Only the end of the line is compared, so whatever precedes the period may vary.
        EXPECT_TRUE(cells.value(QStringLiteral("A2")).endsWith(QStringLiteral("    조회기간 : 2026-09-15 ~ 2026-12-15")))
            << cells.value(QStringLiteral("A2")).toStdString();
        // Row 1 is the title, row 2 the period, row 3 the headings and row 4 the first data row.
        // Columns A to R are the grid's 18 columns in order.
        EXPECT_EQ(cells.value(QStringLiteral("A3")), QStringLiteral("판매일"));
        EXPECT_EQ(cells.value(QStringLiteral("R3")), QStringLiteral("등록메모"));
        EXPECT_EQ(cells.value(QStringLiteral("A4")), QStringLiteral("26-12-14"));
        EXPECT_EQ(cells.value(QStringLiteral("B4")), QStringLiteral("O'Neil"));
        EXPECT_EQ(cells.value(QStringLiteral("I4")), QStringLiteral("취소"));
        // Numbers come back with a leading "#" and without the grid's thousands comma, so this
        // also shows that the amount was not exported as the text "-69,000".
        EXPECT_EQ(cells.value(QStringLiteral("L4")), QStringLiteral("#-69000"));
        EXPECT_EQ(cells.value(QStringLiteral("I5")), QStringLiteral("판매"));
        EXPECT_EQ(cells.value(QStringLiteral("N5")), QStringLiteral("#2"));
        // Two rows were listed, so nothing may follow row 5, neither a blank grid row nor a total.
        EXPECT_FALSE(cells.contains(QStringLiteral("A6")));
    });
}

}  // namespace
