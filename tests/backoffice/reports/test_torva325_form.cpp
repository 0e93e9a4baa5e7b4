/*
 * Checks a tabbed sales report screen from its filters through its grids to the exported
 * workbooks. The first test stays on tab 0, where season and brand fill the school list and a
 * click in that list reruns whichever report ran last. The second test walks tabs 1 to 3, which
 * hold their own dates, season and grid. The screen keeps the last report's title and the chosen
 * school between actions, so the order of clicks decides what each expectation sees.
 */
#include "salesfixture.h"

#include "screenregistry.h"
#include "spreadgrid.h"
#include "torva325.h"
#include "testhome.h"
#include "gridtexts.h"
#include "workbook.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

namespace {

// The sales screen on the sales fixture: school 001 sold boys' jackets 95 x 2 and 100 x 1 and a
// girls' jacket 90 in March 2024 at shop 01.
class SalesScreen : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(home.isValid());
        qputenv("QUELMO_NO_OPEN", "1");
        wear("001", "NB01", "1", 1);
        wear("001", "NG01", "2", 2);
        sizeTable("01", "2020", "H");
        Head a;
        order(a);
        // Three jackets of size 95 are sold and the refund below takes one back, which leaves the
        // 2 that the size column shows.
        line(a, 1, "NB01", "95", 3);
        line(a, 2, "NB01", "100", 1);
        line(a, 3, "NG01", "90", 1);
        refund(a, "001", 1, "NB01", "95", 1);
        // The cast is unchecked, so number 325 has to create a TORVA325. The pointer then owns the
        // screen.
        screen.reset(static_cast<TORVA325*>(gfCreateScreen(325)));
        ASSERT_TRUE(screen);
        screen->resize(1024, 768);
        screen->load();
    }
    void TearDown() override
    {
        // The screen is destroyed first, while what the base fixture set up still exists.
        screen.reset();
        SalesFixture::TearDown();
    }

    // Selects the first entry that contains the text, so a season can be picked by its name
    // without its code prefix. A failed ASSERT leaves just this helper: the test goes on with the
    // box unchanged.
    void pick(QComboBox* box, const QString& text)
    {
        int found = -1;
        for (int i = 0; i < box->count(); ++i)
            if (box->itemText(i).contains(text)) {
                found = i;
                break;
            }
        ASSERT_GE(found, 0) << qPrintable(text);
        box->setCurrentIndex(found);
    }
    void march(int tab)
    {
        screen->dtpStart[tab]->setDate(QDate(2024, 3, 1));
        screen->dtpEnd[tab]->setDate(QDate(2024, 3, 31));
    }
    QString sharedStrings(const QString& file)
    {
        return workbookTexts(home.path() + QStringLiteral("/Excel/") + file);
    }
    // Oldest file first: QDir::Time alone puts the newest first. The tests rely on this to match a
    // workbook to the export that wrote it.
    QStringList excelFiles() const { return QDir(home.path() + QStringLiteral("/Excel")).entryList(QDir::Files, QDir::Time | QDir::Reversed); }
    void shot(const char* name)
    {
        // Several rounds of events let layout and repaint requests that trigger one another settle
        // before the grab.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(screen->grab().save(QStringLiteral(QUELMO_BUILD_DIR "/%1.png").arg(QLatin1String(name))));
    }

    TestHome home;
    std::unique_ptr<TORVA325> screen;
};

TEST_F(SalesScreen, SizeReportsFromBrandAndSeasonThroughASchoolClick)
{
    // Nothing runs without a season and a brand.
    screen->cmdViewSale[1]->click();
    EXPECT_EQ(sink.numbers(), QList<int>{8068});
    // The title stays empty because the refused click never became the last report.
    EXPECT_TRUE(screen->msViewTitle.isEmpty());

    march(0);
    screen->cboYY[0]->setCurrentIndex(1);  // 24 ~ 23, either order
    pick(screen->cboGT22[0], u("동복"));
    pick(screen->cboBrand[0], u("가브"));
    EXPECT_EQ(screen->Label2[0]->text(), u("가브"));
    EXPECT_EQ(screen->SP3->text(-1000, 7), QStringLiteral("J"));
    EXPECT_EQ(screen->SP3->text(-1000, 9), QStringLiteral("90"));
    EXPECT_EQ(gridColumn(screen->SP1, 1), (QStringList{u("중고등 전체"), u("한빛중"), u("별고")}));

    // Before a school is clicked the report finds no school; the click reruns the last report.
    screen->cmdViewSale[1]->click();
    EXPECT_EQ(screen->msViewTitle, u("상세조회"));
    EXPECT_TRUE(TORVA325::isHighlighted(screen->cmdViewSale[1]));
    EXPECT_EQ(screen->SP3->DataRowCnt(), 0);
    // The click takes column then row, while text() takes row then column. Row 2 is the first
    // school, below the row for all schools.
    screen->SP1_Click(1, 2);
    EXPECT_EQ(screen->Label2[2]->text(), u("한빛중"));
    EXPECT_EQ(gridColumn(screen->SP3, 4), (QStringList{QStringLiteral("NB01"), QStringLiteral("NG01")}));
    // NB01 nets 3 - 1 + 1 = 3 over both sizes and NG01 nets 1. Size 90 sits in column 9, so the 2
    // left in size 95 are read from column 10.
    EXPECT_EQ(gridColumn(screen->SP3, 6), (QStringList{QStringLiteral("3"), QStringLiteral("1")}));
    EXPECT_EQ(screen->SP3->text(1, 10), QStringLiteral("2"));
    shot("screen325_sizes");

    screen->cmdViewSale[2]->click();
    EXPECT_EQ(gridColumn(screen->SP3, 5), (QStringList{u("이월"), u("합계"), u("이월"), u("합계")}));
    screen->cmdViewSale[3]->click();
    EXPECT_EQ(gridColumn(screen->SP3, 5), (QStringList{QStringLiteral("TN"), QStringLiteral("TN")}));

    // A rebuilt school list forgets the school it no longer shows.
    screen->cboLevel[0]->setCurrentIndex(1);
    EXPECT_TRUE(screen->schoolTag.isEmpty());
    EXPECT_TRUE(screen->Label2[2]->text().isEmpty());

    screen->cboLevel[0]->setCurrentIndex(0);
    // No report button is pressed here. The click on the all-schools row reruns button 3's report,
    // hence one TN row for each item again.
    screen->SP1_Click(1, 1);
    EXPECT_EQ(gridColumn(screen->SP3, 5), (QStringList{QStringLiteral("TN"), QStringLiteral("TN")}));
    screen->cmdExcel[0]->click();
    const QStringList files = excelFiles();
    ASSERT_EQ(files.size(), 1);
    const QString strings = sharedStrings(files.last());
    for (const QString& text : {u("등급별 통합"), u("시즌 : [N]동복"), u("학교 : 중고등 전체"), u("한빛중"), u("2024-03-01 ~ 2024-03-31")})
        EXPECT_TRUE(strings.contains(text)) << qPrintable(text);
}

TEST_F(SalesScreen, UnitTypeTabsRunAndExport)
{
    for (int tab = 1; tab <= 3; ++tab) {
        march(tab);
        pick(screen->cboGT22[tab], u("동복"));
    }
    screen->SSTab1->setCurrentIndex(1);
    screen->cmdViewSale[4]->click();
    EXPECT_EQ(gridColumn(screen->SP21, 1), (QStringList{u("일반학교"), u("일반학교"), QStringLiteral("TOTAL"), u("일반")}));
    EXPECT_EQ(screen->SP21->text(3, 3), QStringLiteral("2"));   // customers: the boys' and the girls' part
    // Boys' 2 + 1 and girls' 1 make 4 tops after the refund.
    EXPECT_EQ(screen->SP21->text(3, 4), QStringLiteral("4"));   // tops
    EXPECT_EQ(screen->SP21->text(-999, 7), u("조끼"));
    screen->cmdExcel[1]->click();

    screen->SSTab1->setCurrentIndex(2);
    screen->cmdViewSale[6]->click();
    EXPECT_EQ(screen->msViewTitle, u("등급별 조회"));
    EXPECT_EQ(gridColumn(screen->SP31, 2).mid(0, 4), (QStringList{u("중 등"), u("고 등"), QStringLiteral("KIDS"), u("합 계")}));
    // Run second on purpose: the export below must carry this title, not that of the report before
    // it.
    screen->cmdViewSale[5]->click();
    EXPECT_EQ(screen->msViewTitle, u("구매별 조회"));
    screen->cmdExcel[2]->click();

    screen->SSTab1->setCurrentIndex(3);
    screen->cmdViewSale[7]->click();
    EXPECT_EQ(screen->msViewTitle, u("상의 기준"));
    screen->cmdViewSale[8]->click();
    EXPECT_EQ(screen->msViewTitle, u("고객 기준"));
    EXPECT_TRUE(TORVA325::isHighlighted(screen->cmdViewSale[8]));
    EXPECT_FALSE(TORVA325::isHighlighted(screen->cmdViewSale[7]));
    // One customer bought 4 tops: 4 per customer in the total row.
    const QStringList first = gridColumn(screen->SP41, 1);
    // indexOf counts from 0 and grid rows from 1. A missing TOTAL gives -1 + 1 = 0, which the
    // assertion catches.
    const int total = int(first.indexOf(QStringLiteral("TOTAL"))) + 1;
    ASSERT_GT(total, 0);
    // The divisor is one customer here, although tab 1 counted the same buyer twice, once for each
    // part: 4 / 1 = 4.
    EXPECT_EQ(screen->SP41->text(total, 4), QStringLiteral("4"));
    shot("screen325_ratios");
    screen->cmdExcel[3]->click();

    const QStringList files = excelFiles();
    ASSERT_EQ(files.size(), 3);
    EXPECT_TRUE(sharedStrings(files.at(0)).contains(u("판매집계")));
    EXPECT_TRUE(sharedStrings(files.at(1)).contains(u("구매별 조회")));
    EXPECT_TRUE(sharedStrings(files.at(2)).contains(u("고객 기준")));
}

}  // namespace
