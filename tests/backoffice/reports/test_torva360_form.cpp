/*
 * Checks the daily summary screen 360 twice: as it opens, and after a view of known sales data has
 * filled its five grids. Whole grids are flattened to text by gridRows, so that labels, amounts
 * and row order are compared in one step.
 */
#include "revenuefixture.h"

#include "screenregistry.h"
#include "spreadgrid.h"
#include "torva360.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateEdit>
#include <QPushButton>

namespace {

// Rows and columns count from 1, leaving out the headers. Cells are joined with a slash, so an
// empty cell shows as two slashes in a row, as in the credit line, which has no first amount.
QStringList gridRows(SpreadGrid* grid)
{
    QStringList out;
    for (int r = 1; r <= grid->MaxRows(); ++r) {
        QStringList cells;
        for (int c = 1; c <= grid->MaxCols(); ++c) cells << grid->text(r, c);
        out << cells.join(QLatin1Char('/'));
    }
    return out;
}

class DailySummaryScreen : public RevenueFixture {
protected:
    void SetUp() override
    {
        RevenueFixture::SetUp();
        if (HasFatalFailure())
            return;
        summaryDays();
        screen.reset(static_cast<TORVA360*>(gfCreateScreen(360)));
        ASSERT_TRUE(screen);
        screen->resize(1024, 768);
        screen->load();
    }
    void TearDown() override
    {
        // Destroyed before the base TearDown takes away what the screen may still use.
        screen.reset();
        RevenueFixture::TearDown();
    }

    std::unique_ptr<TORVA360> screen;
};

TEST_F(DailySummaryScreen, OpensWithEmptyGridsAndThePeriodFromNovember)
{
    const QDate today = QDate::currentDate();
    EXPECT_EQ(screen->dtpStart->date(), QDate(today.year() - 1, 11, 1));
    EXPECT_EQ(screen->dtpEnd->date(), today);
    EXPECT_EQ(screen->cboBrand->currentText(), u("(전체)"));
    EXPECT_EQ(screen->cboStore->count(), 0);
    EXPECT_EQ(screen->SP1->MaxRows(), 12);
    EXPECT_EQ(screen->SP4->MaxRows(), 20);
    EXPECT_EQ(screen->SP1->text(0, 4), u("상의"));
    EXPECT_EQ(screen->SP5->text(-1000, 1), u("누  계"));
    EXPECT_EQ(screen->SP5->text(-999, 2), u("승인금액"));

    // A brand fills the shop list; another brand drops the shop chosen.
    screen->cboBrand->setCurrentIndex(screen->cboBrand->findText(u("가브")));
    EXPECT_EQ(screen->cboStore->count(), 2);
    screen->cboStore->setCurrentIndex(1);
    // Going back to the first brand entry leaves one shop entry, not the empty list the screen
    // opened with.
    screen->cboBrand->setCurrentIndex(0);
    EXPECT_EQ(screen->cboStore->count(), 1);
}

TEST_F(DailySummaryScreen, FillsTheFiveGridsOfTheDayAndThePeriod)
{
    screen->dtpStart->setDate(QDate(2026, 3, 1));
    screen->dtpEnd->setDate(QDate(2026, 3, 15));
    screen->cmdViewSale->click();
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(screen->SP1->MaxRows(), 12);
    EXPECT_EQ(screen->SP1->text(1, 4), QStringLiteral("3"));
    EXPECT_EQ(screen->SP1->backColor(3, 3), 12648447);
    // The last row adds up the five above it: 57,000 + 10,000 + 20,000 + 30,000 is 117,000 in the
    // first column, and 77,000 + 20,000 + 55,000 + 23,000 + 30,000 is 205,000 in the second.
    EXPECT_EQ(gridRows(screen->SP2),
              (QStringList{u("카드/57,000/77,000"), u("현금/10,000/20,000"), u("외상//55,000"), u("학교/20,000/23,000"),
                           u("유통/30,000/30,000"), u("매출합계/117,000/205,000")}));
    EXPECT_EQ(screen->SP2->backColor(6, 1), 12648447);
    // The two kinds of credit, 15,000 and 40,000, must meet the 55,000 of the credit row in SP2.
    EXPECT_EQ(gridRows(screen->SP3),
              (QStringList{u("외상[미수금]/단기/15,000/1"), u("외상[미수금]/악성/40,000/1"), u("외상[미수금]/합계/55,000/2")}));
    // Here the total comes first: 7,000 + 50,000 is the 57,000 that SP2 shows for cards.
    EXPECT_EQ(gridRows(screen->SP4), (QStringList{u("TOTAL/57,000/2"), u("수기/7,000/1"), u("신한/50,000/1")}));
    EXPECT_EQ(gridRows(screen->SP5).size(), 4);

    screen->resize(1024, 768);
    // Several rounds, because handling one event can post others, such as layout and paint, that
    // the picture needs.
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(screen->grab().save(QStringLiteral(QUELMO_BUILD_DIR "/screen360.png")));

    // A period ending before it starts is refused, and the grids keep what they show.
    screen->dtpStart->setDate(QDate(2026, 3, 16));
    screen->cmdViewSale->click();
    EXPECT_EQ(sink.numbers(), QList<int>{8075});
    // Six rows are the five kinds and the total of the earlier view.
    EXPECT_EQ(screen->SP2->MaxRows(), 6);
}

}  // namespace
