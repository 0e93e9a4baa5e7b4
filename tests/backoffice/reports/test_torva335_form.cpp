#include "revenuefixture.h"

#include "screenregistry.h"
#include "spreadgrid.h"
#include "torva335.h"
#include "torva335dailytab.h"
#include "torva335schooltab.h"
#include "torva335sliptab.h"
#include "torva335unittab.h"
#include "testhome.h"
#include "workbook.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

QStringList gridColumn(SpreadGrid* grid, int col, int from = 1)
{
    QStringList out;
    for (int r = from; r <= grid->DataRowCnt(); ++r)
        out << grid->text(r, col);
    return out;
}

// The revenue screen over two refunded slips of shop 01 (B0001, B0002) and one of shop 02 (B0003),
// all of 10 March 2026.
class RevenueScreen : public RevenueFixture {
protected:
    void SetUp() override
    {
        RevenueFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(home.isValid());
        qputenv("QUELMO_NO_OPEN", "1");
        fullSlip(Head{});
        Head b;
        b.ordSeq = QStringLiteral("002");
        b.bill = QStringLiteral("B0002");
        fullSlip(b);
        Head c;
        c.store = QStringLiteral("02");
        c.school = QStringLiteral("002");
        c.bill = QStringLiteral("B0003");
        fullSlip(c);
        screen.reset(static_cast<TORVA335*>(gfCreateScreen(335)));
        ASSERT_TRUE(screen);
        screen->resize(1024, 768);
        screen->load();
    }
    void TearDown() override
    {
        screen.reset();
        RevenueFixture::TearDown();
    }
    void march(TORVA335Tab* tab)
    {
        tab->dtpStart->setDate(QDate(2026, 3, 1));
        tab->dtpEnd->setDate(QDate(2026, 3, 31));
    }
    void shot(const char* name)
    {
        screen->resize(1024, 768);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(screen->grab().save(QStringLiteral(QUELMO_BUILD_DIR "/%1.png").arg(QLatin1String(name))));
    }
    QString sharedStrings()
    {
        const QStringList files = QDir(home.path() + QStringLiteral("/Excel")).entryList(QDir::Files);
        EXPECT_EQ(files.size(), 1);
        if (files.isEmpty())
            return {};
        const QString texts = workbookTexts(home.path() + QStringLiteral("/Excel/") + files.at(0));
        QDir(home.path() + QStringLiteral("/Excel")).removeRecursively();
        return texts;
    }

    TestHome home;
    std::unique_ptr<TORVA335> screen;
};

TEST_F(RevenueScreen, OpensOnTheSchoolTabWithItsFiltersAtTheirDefaults)
{
    EXPECT_EQ(screen->SSTab1->currentIndex(), 2);
    EXPECT_EQ(screen->SSTab1->tabText(0), u("매출[전표별]"));
    EXPECT_EQ(screen->SSTab1->tabText(3), u("매출분석"));
    EXPECT_EQ(screen->slipTab()->cboBrand->currentText(), u("(전체)"));
    EXPECT_EQ(screen->slipTab()->cboStore->count(), 0);
    EXPECT_EQ(screen->slipTab()->cboSaleGB->currentText(), u("전체"));
    EXPECT_EQ(screen->dailyTab()->cboGT25->itemText(0), u("중고등"));
    EXPECT_EQ(screen->dailyTab()->cboGT25->count(), 4);  // and the three levels of the code group
    EXPECT_EQ(screen->dailyTab()->cboYY[0]->currentText(), QStringLiteral("26"));
    EXPECT_EQ(screen->unitTab()->cboGT29->currentIndex(), 1);
    EXPECT_EQ(screen->slipTab()->dtpStart->date(), QDate::currentDate().addMonths(-3));
    EXPECT_FALSE(screen->unitTab()->cmdViewSale7->isEnabled());
    // Every school in use of a shop in use, behind a blank entry.
    EXPECT_EQ(screen->slipTab()->cboSchool->count(), 4);
    EXPECT_EQ(screen->slipTab()->cboSchool->itemText(0), QStringLiteral(" "));
}

TEST_F(RevenueScreen, SlipListTotalsTickedSlipDeletedAndListRebuilt)
{
    screen->SSTab1->setCurrentIndex(0);
    march(screen->slipTab());
    screen->slipTab()->cmdViewSale1->click();
    SpreadGrid* sp = screen->slipTab()->SP1;
    EXPECT_EQ(sp->text(1, 2), u("항목별 합계"));
    EXPECT_EQ(gridColumn(sp, 3, 2).size(), 6);  // three slips, each a sale and a collection line
    EXPECT_EQ(sp->backColor(1, 9), 12648447);
    shot("screen335_slips");

    // Nothing ticked: said so, nothing asked.
    screen->slipTab()->cmdViewSale2->click();
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown.at(0).text.contains(u("선택")));
    sink.clear();

    // The slip of B0002 ticked on both its lines and the total row: answered No, nothing changes.
    QList<int> rows;
    for (int r = 2; r <= sp->DataRowCnt(); ++r)
        if (sp->text(r, 3) == QLatin1String("B0002"))
            rows << r;
    ASSERT_EQ(rows.size(), 2);
    sp->setValue(1, 18, QStringLiteral("1"));
    sp->setValue(rows[0], 18, QStringLiteral("1"));
    sp->setValue(rows[1], 18, QStringLiteral("1"));
    sink.answer({RecordingSink::No});
    screen->slipTab()->cmdViewSale2->click();
    EXPECT_EQ(sink.numbers(), QList<int>{96});
    EXPECT_EQ(count(QStringLiteral("S_ORDERHEAD")), 3);
    sink.clear();

    sink.answer({RecordingSink::Yes});
    screen->slipTab()->cmdViewSale2->click();
    EXPECT_EQ(sink.numbers(), QList<int>{96});
    EXPECT_EQ(count(QStringLiteral("S_ORDERHEAD"), QStringLiteral("BILLNO = 'B0002'")), 0);
    EXPECT_EQ(count(QStringLiteral("S_ORDERHEAD_DEL_BACK"), QStringLiteral("BILLNO = 'B0002'")), 1);
    EXPECT_EQ(count(QStringLiteral("S_ORDERHEAD")), 2);
    EXPECT_FALSE(gridColumn(sp, 3, 2).contains(QStringLiteral("B0002")));
    EXPECT_EQ(gridColumn(sp, 3, 2).size(), 4);
    for (int r = 1; r <= sp->DataRowCnt(); ++r)
        EXPECT_EQ(sp->value(r, 18).toInt(), 0) << r;

    screen->slipTab()->cmdExcel->click();
    const QString strings = sharedStrings();
    for (const QString& text : {u("매출[전표]"), u("항목별 합계"), QStringLiteral("B0001"), QStringLiteral("B0003")})
        EXPECT_TRUE(strings.contains(text)) << qPrintable(text);
}

// Tab 1 over the fixture's three slips of 10 March, none of a school with a contract: two of
// shop 01, one of shop 02, each partly returned the same day and carrying a discount, an
// alteration and a parcel.
TEST_F(RevenueScreen, DailyRevenueByShopWithTotals)
{
    exec(QStringLiteral("UPDATE S_ORDERHEAD SET DCAMT = 1000"));
    screen->SSTab1->setCurrentIndex(1);
    march(screen->dailyTab());
    screen->dailyTab()->cboYY[1]->setCurrentText(QStringLiteral("25"));
    screen->dailyTab()->cmdViewSale3->click();
    SpreadGrid* sp = screen->dailyTab()->SP2;
    EXPECT_TRUE(sink.shown.isEmpty());
    ASSERT_EQ(sp->MaxCols(), 11);
    EXPECT_EQ(sp->text(-1000, 6), u("본점"));
    EXPECT_EQ(sp->text(-1000, 9), u("지점"));
    EXPECT_EQ(gridColumn(sp, 2), (QStringList{u("주관학교"), u("일반학교"), u("합계"), u("주관"), u("일반"), u("합계")}));
    EXPECT_EQ(sp->text(4, 1), QStringLiteral("2026-03-10"));
    // Each slip: 110,000 of lines less 50,000 returned the same day, less the discount, plus
    // alteration and parcel: 66,000.
    EXPECT_EQ(sp->text(5, 6), QStringLiteral("132,000"));
    EXPECT_EQ(sp->text(5, 7), QStringLiteral("2"));
    EXPECT_EQ(sp->text(5, 8), QStringLiteral("66,000"));
    EXPECT_EQ(sp->text(5, 9), QStringLiteral("66,000"));
    EXPECT_EQ(sp->text(6, 3), QStringLiteral("198,000"));
    EXPECT_EQ(sp->text(6, 4), QStringLiteral("3"));
    EXPECT_EQ(sp->text(6, 5), QStringLiteral("66,000"));
    EXPECT_EQ(sp->text(2, 3), QStringLiteral("198,000"));
    EXPECT_EQ(sp->text(3, 4), QStringLiteral("3"));
    EXPECT_EQ(sp->text(1, 3), QString());
    shot("screen335_daily");

    screen->dailyTab()->cmdExcel->click();
    const QString strings = sharedStrings();
    for (const QString& text : {u("매출[일계]"), u("일반학교"), u("지점")})
        EXPECT_TRUE(strings.contains(text)) << qPrintable(text);

    // The other button rebuilds the grid with the level rows.
    screen->dailyTab()->cmdViewSale4->click();
    EXPECT_EQ(gridColumn(sp, 2), (QStringList{u("중등"), u("고등"), u("합계"), u("중 등"), u("고 등"), u("합계")}));
    EXPECT_EQ(sp->MaxCols(), 11);
}

TEST_F(RevenueScreen, RevenueBySchoolWithTheAllShopBlock)
{
    march(screen->schoolTab());
    screen->schoolTab()->cboYY[1]->setCurrentText(QStringLiteral("25"));
    screen->schoolTab()->cmdViewSale5->click();
    SpreadGrid* sp = screen->schoolTab()->SP3;
    EXPECT_TRUE(sink.shown.isEmpty());
    ASSERT_EQ(sp->MaxCols(), 11);
    EXPECT_EQ(sp->MaxRows(), 13);  // nine summary rows, two schools under both kinds
    EXPECT_EQ(gridColumn(sp, 2).mid(9), (QStringList{u("한빛중"), u("별빛고"), u("한빛중"), u("별빛고")}));
    // Each slip: 60,000 of lines kept, 3,000 alteration, 4,000 parcel.
    EXPECT_EQ(sp->text(9, 3), QStringLiteral("201,000"));
    EXPECT_EQ(sp->text(9, 4), QStringLiteral("3"));
    EXPECT_EQ(sp->text(9, 5), QStringLiteral("67,000"));
    EXPECT_EQ(sp->text(13, 9), QStringLiteral("67,000"));
    EXPECT_EQ(sp->text(13, 6), QString());
    EXPECT_EQ(sp->backColor(9, 1), 16250871);
    shot("screen335_schools");

    screen->schoolTab()->cmdExcel->click();
    const QString strings = sharedStrings();
    for (const QString& text : {u("매출[집계]"), u("별빛고"), u("전체합계")})
        EXPECT_TRUE(strings.contains(text)) << qPrintable(text);
}

// Tab 3 over the same slips: each sells a boys' jacket (top) and boys' trousers (bottom, 60,000)
// and takes the jacket back the same day.
TEST_F(RevenueScreen, RevenueByUnitTypeWithItsSchoolList)
{
    exec(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNITYPE) VALUES "
                         "('01', 'N', 'B', '01', '', '01'), ('01', 'N', 'B', '02', '', '02')"));
    screen->SSTab1->setCurrentIndex(3);
    march(screen->unitTab());
    SpreadGrid* list = screen->unitTab()->SP41;
    SpreadGrid* sp = screen->unitTab()->SP4;
    // Before any run a click in the list does nothing.
    screen->unitTab()->cboGT25->setCurrentIndex(1);
    screen->unitTab()->cboGT25->setCurrentIndex(0);
    EXPECT_EQ(list->MaxRows(), 30);
    EXPECT_EQ(gridColumn(list, 1), (QStringList{u("중고등 전체"), u("한빛중"), u("별빛고")}));
    EXPECT_EQ(list->text(2, 2), QStringLiteral("001"));
    list->setActiveCell(1, 2);
    Q_EMIT list->clicked(1, 2);
    EXPECT_EQ(sp->MaxRows(), 0);

    list->setActiveCell(1, 1);
    screen->unitTab()->cmdViewSale6->click();
    EXPECT_TRUE(sink.shown.isEmpty());
    ASSERT_EQ(sp->MaxCols(), 14);
    EXPECT_EQ(sp->text(-1000, 4), u("주품목 & 부품목 매출 [품종별]"));
    EXPECT_EQ(sp->text(-999, 12), u("할인합계(-)"));
    EXPECT_EQ(gridColumn(sp, 2), (QStringList{u("전교"), u("전교"), u("전교"), u("한빛중"), u("한빛중"), u("한빛중"),
                                               u("별빛고"), u("별빛고"), u("별빛고")}));
    EXPECT_EQ(gridColumn(sp, 3).mid(0, 3), (QStringList{u("남자"), u("여자"), u("합계")}));
    EXPECT_EQ(sp->text(1, 1), QStringLiteral("TOTAL"));
    EXPECT_EQ(sp->text(3, 4), QString());  // the jackets came back
    EXPECT_EQ(sp->text(3, 5), QStringLiteral("180,000"));
    EXPECT_EQ(sp->text(6, 13), QStringLiteral("120,000"));
    EXPECT_EQ(sp->text(9, 13), QStringLiteral("60,000"));
    EXPECT_EQ(sp->backColor(3, 4), 16250871);
    shot("screen335_units");

    screen->unitTab()->cmdExcel->click();
    const QString strings = sharedStrings();
    for (const QString& text : {u("매출[분석]"), u("주품합계"), u("별빛고")})
        EXPECT_TRUE(strings.contains(text)) << qPrintable(text);

    // Once run, a school row of the list reruns the report for that school.
    list->setActiveCell(1, 3);
    Q_EMIT list->clicked(1, 3);
    EXPECT_EQ(gridColumn(sp, 2).mid(3), (QStringList{u("별빛고"), u("별빛고"), u("별빛고")}));
    EXPECT_EQ(sp->text(3, 5), QStringLiteral("60,000"));

    // Schools with a contract in the model years: none, the list keeps its first row; the list's
    // caption names the contract kind.
    screen->unitTab()->cboGT29->setCurrentIndex(3);
    EXPECT_EQ(list->text(0, 1), screen->unitTab()->cboGT29->currentText());
    EXPECT_EQ(gridColumn(list, 1), QStringList{u("중고등 전체")});
    EXPECT_EQ(sp->MaxRows(), 0);
}

TEST_F(RevenueScreen, APeriodEndingBeforeItStartsIsRefusedWithAMessage)
{
    screen->slipTab()->dtpStart->setDate(QDate(2026, 3, 31));
    screen->slipTab()->dtpEnd->setDate(QDate(2026, 3, 1));
    screen->slipTab()->cmdViewSale1->click();
    EXPECT_EQ(sink.numbers(), QList<int>{8075});
}

}  // namespace
