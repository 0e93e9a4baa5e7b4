#include "salescreenfixture.h"

#include "cp949.h"
#include "frmclosing.h"
#include "gridtexts.h"
#include "receivablesforms.h"
#include "receiptfile.h"
#include "testhome.h"

#include <QDateEdit>
#include <QFile>
#include <QLabel>

#include <functional>

namespace {

// The demonstration shop opened on Tuesday 15 December 2026 with one completed sale of the day
// (cash 50,000 and card 30,000) and one of the 14th (cash 20,000); its printer writes a file.
class ClosingScreen : public SaleScreenTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        SaleScreenTest::SetUp();
        static const bool registered = gfbRegisterReceivablesForms();
        ASSERT_TRUE(registered);
        home.setIni(QStringLiteral("PRINTER/RECEIPTFILE"), home.filePath(QStringLiteral("receipt.bin")));
        sale = openDay();
        ASSERT_NE(sale, nullptr);
        session.printer.setEndWait(0);
        sold("001", "20261215", {{"현금", 50000, ""}, {"카드", 30000, "신한"}});
        sold("002", "20261214", {{"현금", 20000, ""}});
    }
    struct Pay {
        const char* name;
        qint64 amount;
        const char* type;
    };
    void sold(const char* seq, const char* day, const QList<Pay>& pays)
    {
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, STATNM, BILLNO, POSGB, G2BAMT)"
                            " VALUES ('01', ?, ?, ?, '001', '완료', ?, 'POS', 0)"),
             {session.store.storeCd, QString::fromLatin1(day), QString::fromLatin1(seq), QStringLiteral("B") + QString::fromLatin1(seq)});
        int paySeq = 0;
        for (const Pay& p : pays)
            exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, PAYTYPE, APPAMT, APPDTTM)"
                                " VALUES ('01', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                 {session.store.storeCd, QString::fromLatin1(day), QString::fromLatin1(seq), ++paySeq, QString::fromUtf8(p.name),
                  p.amount, QString::fromUtf8(p.type), p.amount, QString::fromLatin1(day).mid(2) + QStringLiteral("1100")});
    }

    // Opens "마감" from the sale screen's button and runs `act` on it while it is shown; the
    // window is closed by its "X" when `act` left it open.
    void onClosing(const std::function<void(frmClosing*)>& act)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto* w = qobject_cast<frmClosing*>(QApplication::activeModalWidget());
            if (!w)
                return;
            QPointer<frmClosing> alive(w);
            act(w);
            ran = true;
            if (alive && alive->isVisible())
                QTest::mouseClick(alive->lblFExit1, Qt::LeftButton);
        });
        QTest::mouseClick(sale->cmdBotBtn[11], Qt::LeftButton);
        EXPECT_TRUE(ran) << "마감 did not open";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    static QStringList sheet(frmClosing* w)
    {
        QStringList out;
        for (QLabel* l : w->lblValue)
            out << l->text();
        return out;
    }
    static void type(QLineEdit* box, const QString& keys)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, keys);
        QTest::keyClick(box, Qt::Key_Return);
    }
    QByteArray printed() { return takePrinted(home.filePath(QStringLiteral("receipt.bin"))); }
    QString stored()
    {
        return column(QStringLiteral("SELECT CLOSEDT || ' ' || CLOSEYN || ' ' || CASHAMT || ' ' || CARDAMT || ' ' || TOTAMT || ' ' || INAMT"
                                     " || ' ' || OUTAMT FROM T_STORE_CLOSE ORDER BY CLOSEDT"))
            .join(QStringLiteral(" / "));
    }

    TestHome home;
    frmSale01* sale = nullptr;
};

TEST_F(ClosingScreen, OpensEmptyOnTodayAndShowsTheDayAtTheQuery)
{
    onClosing([&](frmClosing* w) {
        EXPECT_EQ(w->lblFTitle1->text(), QStringLiteral("영업마감"));
        EXPECT_EQ(w->lblStoreNM->text(), session.store.storeName);
        EXPECT_EQ(w->dtpStart->date(), QDate(2026, 1, 1));
        EXPECT_EQ(w->dtpEnd->date(), QDate(2026, 12, 15));
        EXPECT_EQ(w->lblSerchDt[0]->text() + w->lblSerchDt[1]->text(), QStringLiteral("2026-12-152026-12-15"));
        EXPECT_EQ(w->GRPSP1->MaxRows(), 30);
        EXPECT_EQ(sheet(w).join(QString()), QString());
        for (QPushButton* b : w->cmdChoice)
            EXPECT_TRUE(b->isEnabled());
        screenshot(w, QStringLiteral("frmclosing_open"));

        QTest::mouseClick(w->cmdChoice[0], Qt::LeftButton);
        EXPECT_EQ(sheet(w), (QStringList{"", "30,000", "50,000", "", "", "", "80,000", "", "", "50,000"}));
        EXPECT_EQ(w->lblCloseTm->text().size(), 5);
        for (SpreadGrid* g : {w->GRPSP1, w->GRPSP2}) {
            EXPECT_EQ(g->MaxRows(), 1);
            EXPECT_EQ(gridRow(g, 1), (QStringList{QStringLiteral("신한"), QStringLiteral("30,000"), QStringLiteral("1")}));
        }
        EXPECT_TRUE(w->cmdChoice[1]->isEnabled());
        EXPECT_FALSE(w->cmdChoice[3]->isEnabled());

        // The float typed, grouped as it is typed; Enter in either box counts the balance.
        type(w->txtValue[0], QStringLiteral("1000000"));
        EXPECT_EQ(w->txtValue[0]->text(), QStringLiteral("1,000,000"));
        type(w->txtValue[1], QStringLiteral("250000"));
        EXPECT_EQ(w->lblValue[7]->text(), QStringLiteral("750,000"));
        EXPECT_EQ(w->lblValue[9]->text(), QStringLiteral("800,000"));
        type(w->txtValue[1], QStringLiteral("-"));
        EXPECT_EQ(w->lblValue[7]->text(), QStringLiteral("1,000,000"));
        screenshot(w, QStringLiteral("frmclosing_queried"));
    });
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(ClosingScreen, CloseStoresThePickedDaysOwnFiguresReopenAndCloseAgainKeepOneRow)
{
    onClosing([&](frmClosing* w) {
        QTest::mouseClick(w->cmdChoice[0], Qt::LeftButton);
        type(w->txtValue[0], QStringLiteral("5000"));
        // The day is changed after the query: the figures on screen are the 15th's, the closing is
        // the 14th's and stores the 14th's own figures.
        w->dtpEnd->setDate(QDate(2026, 12, 14));
        EXPECT_EQ(w->lblSerchDt[1]->text(), QStringLiteral("2026-12-14"));
        EXPECT_EQ(w->lblValue[2]->text(), QStringLiteral("50,000"));
        QTest::mouseClick(w->cmdChoice[1], Qt::LeftButton);
        EXPECT_EQ(stored(), QStringLiteral("2026-12-14 Y 20000 0 20000 5000 0"));
        EXPECT_EQ(sheet(w), (QStringList{"", "", "20,000", "", "", "", "20,000", "5,000", "", "25,000"}));
        EXPECT_FALSE(w->cmdChoice[1]->isEnabled());
        EXPECT_TRUE(w->cmdChoice[3]->isEnabled());
        EXPECT_FALSE(w->txtValue[0]->isEnabled());
        EXPECT_EQ(w->txtValue[0]->text(), QStringLiteral("5,000"));
        screenshot(w, QStringLiteral("frmclosing_closed"));

        QTest::mouseClick(w->cmdChoice[3], Qt::LeftButton);
        EXPECT_EQ(stored(), QStringLiteral("2026-12-14 N 20000 0 20000 5000 0"));
        EXPECT_TRUE(w->cmdChoice[1]->isEnabled());
        EXPECT_TRUE(w->txtValue[0]->isEnabled());
        EXPECT_EQ(w->txtValue[0]->text(), QString());
        type(w->txtValue[1], QStringLiteral("3000"));
        QTest::mouseClick(w->cmdChoice[1], Qt::LeftButton);
        EXPECT_EQ(stored(), QStringLiteral("2026-12-14 Y 20000 0 20000 0 3000"));
    });
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(ClosingScreen, PrintingSendsTheShownDaysSlipAndAFailingPrinterKeepsTheWindow)
{
    onClosing([&](frmClosing* w) {
        QTest::mouseClick(w->cmdChoice[0], Qt::LeftButton);
        QTest::mouseClick(w->cmdChoice[1], Qt::LeftButton);
        // The picker moves on; the slip still names the day its figures belong to.
        w->dtpEnd->setDate(QDate(2026, 12, 13));

        // A printer that cannot be reached.
        home.setIni(QStringLiteral("PRINTER/RECEIPTFILE"), home.filePath(QStringLiteral("missing/receipt.bin")));
        QTest::mouseClick(w->cmdChoice[2], Qt::LeftButton);
        ASSERT_EQ(sink.shown.size(), 1);
        EXPECT_EQ(sink.shown[0].text, QStringLiteral("프린터에 문제가 생겨 마감 전표 출력을 못 합니다.\r\n출력 버튼으로 다시 출력하세요."));
        EXPECT_EQ(sink.shown[0].kind, MsgKind::Information);
        EXPECT_TRUE(w->isVisible());

        home.setIni(QStringLiteral("PRINTER/RECEIPTFILE"), home.filePath(QStringLiteral("receipt.bin")));
        QTest::mouseClick(w->cmdChoice[2], Qt::LeftButton);
        EXPECT_FALSE(w->isVisible());
    });
    const QString slip = cp949::decode(printed());
    EXPECT_TRUE(slip.contains(QStringLiteral("[영업 마감]")));
    EXPECT_TRUE(slip.contains(QStringLiteral("2026-12-15")));
    EXPECT_TRUE(slip.contains(QStringLiteral("80,000")));
}

}  // namespace

namespace {

// A sale of the day paid by card and never completed: the closing tells the clerk of it (how many,
// how much) before it stores anything; declined, nothing is stored; finished first, the stored
// sheet and the grids both count it.
TEST_F(ClosingScreen, APaidUnfinishedOrderOfTheDayIsToldOfBeforeTheSheetIsStored)
{
    sold("003", "20261215", {{"카드", 70000, "국민"}});
    exec(QStringLiteral("UPDATE S_ORDERHEAD SET STATNM = '', BILLNO = NULL, RECVAMT = 90000 WHERE ORDSEQ = '003'"));
    onClosing([&](frmClosing* w) {
        QTest::mouseClick(w->cmdChoice[0], Qt::LeftButton);
        sink.answer({RecordingSink::No});
        QTest::mouseClick(w->cmdChoice[1], Qt::LeftButton);
        ASSERT_EQ(sink.shown.size(), 2);
        const QString told = sink.shown.at(0).text;
        EXPECT_TRUE(told.contains(QStringLiteral("완료되지 않은 주문이 1건 있습니다 (결제 70,000원)"))) << qPrintable(told);
        EXPECT_TRUE(told.contains(QStringLiteral("주문 2026-12-15 003"))) << qPrintable(told);
        EXPECT_TRUE(told.contains(QStringLiteral("남은 금액 20,000원"))) << qPrintable(told);
        EXPECT_EQ(sink.numbers().at(1), 12);
        EXPECT_EQ(stored(), QString());

        // Finished at the box meanwhile: no word, and the sheet stored holds its card.
        exec(QStringLiteral("UPDATE S_ORDERHEAD SET STATNM = '완료', BILLNO = 'B003' WHERE ORDSEQ = '003'"));
        sink.clear();
        QTest::mouseClick(w->cmdChoice[1], Qt::LeftButton);
        EXPECT_TRUE(sink.shown.isEmpty());
        EXPECT_EQ(stored(), QStringLiteral("2026-12-15 Y 50000 100000 150000 0 0"));
        EXPECT_EQ(w->lblValue[1]->text(), QStringLiteral("100,000"));
    });
}

// Closed while an order was unfinished, the order finished afterwards: the closing opened again
// tells that its stored sheet differs and offers to store it again; declined, the stored sheet
// stands; accepted, the day's figures are stored as a closing stores them.
TEST_F(ClosingScreen, AClosingOpenedAgainAfterItsOrdersChangedOffersToStoreTheSheetAgain)
{
    sold("003", "20261215", {{"카드", 70000, "국민"}});
    exec(QStringLiteral("UPDATE S_ORDERHEAD SET STATNM = '', BILLNO = NULL, RECVAMT = 70000 WHERE ORDSEQ = '003'"));
    onClosing([&](frmClosing* w) {
        QTest::mouseClick(w->cmdChoice[0], Qt::LeftButton);
        sink.answer({RecordingSink::Yes});
        QTest::mouseClick(w->cmdChoice[1], Qt::LeftButton);
        EXPECT_EQ(sink.shown.size(), 2);
        EXPECT_EQ(stored(), QStringLiteral("2026-12-15 Y 50000 30000 80000 0 0"));
    });
    exec(QStringLiteral("UPDATE S_ORDERHEAD SET STATNM = '완료', BILLNO = 'B003' WHERE ORDSEQ = '003'"));
    sink.clear();
    onClosing([&](frmClosing* w) {
        sink.answer({RecordingSink::No});
        QTest::mouseClick(w->cmdChoice[0], Qt::LeftButton);
        ASSERT_EQ(sink.shown.size(), 2);
        const QString told = sink.shown.at(0).text;
        EXPECT_TRUE(told.contains(QStringLiteral("카드  마감 30,000원  현재 100,000원"))) << qPrintable(told);
        EXPECT_TRUE(told.contains(QStringLiteral("합계  마감 80,000원  현재 150,000원"))) << qPrintable(told);
        EXPECT_EQ(sink.numbers().at(1), 12);
        EXPECT_EQ(w->lblValue[1]->text(), QStringLiteral("30,000"));
        EXPECT_FALSE(w->cmdChoice[1]->isEnabled());
        EXPECT_EQ(stored(), QStringLiteral("2026-12-15 Y 50000 30000 80000 0 0"));

        sink.clear();
        sink.answer({RecordingSink::Yes});
        QTest::mouseClick(w->cmdChoice[0], Qt::LeftButton);
        EXPECT_EQ(sink.shown.size(), 2);  // told and asked; the store says nothing more
        EXPECT_EQ(stored(), QStringLiteral("2026-12-15 Y 50000 100000 150000 0 0"));
        EXPECT_EQ(w->lblValue[1]->text(), QStringLiteral("100,000"));
        EXPECT_EQ(w->lblValue[6]->text(), QStringLiteral("150,000"));
    });
}

}  // namespace
