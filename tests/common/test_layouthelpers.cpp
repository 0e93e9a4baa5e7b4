/*
 * Checks how a window's growth is shared among its widgets once a layout helper has been applied.
 * Each test builds real widgets in layouts, calls the helper, shows the window, resizes it once
 * for a baseline and then resizes it again. The expectations compare differences from that
 * baseline, so margins and frame widths of the platform style do not matter. The baseline has to
 * come after showing and resizing, because geometry is not settled before that.
 */
#include "layouthelpers.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Parenting carries ownership: the frame owns its layout and grids, and the screen on the test's
// stack frees them all at the end.
QFrame* frameWith(QWidget* parent, std::initializer_list<QWidget*> grids)
{
    auto* frame = new QFrame(parent);
    auto* layout = new QVBoxLayout(frame);
    for (QWidget* g : grids) {
        g->setParent(frame);
        layout->addWidget(g);
    }
    return frame;
}

// Resizing may only post layout requests; processing the events here applies them, so sizes read
// afterwards are current.
void resizeTo(QWidget& screen, int w, int h)
{
    screen.resize(w, h);
    QApplication::processEvents();
}

}  // namespace

TEST(ResizeLayout, TwoColumnScreenStretchesTheRightSideAndOnlyDeepensTheLeft)
{
    QWidget screen;
    auto* leftGrid = new QTableWidget(3, 2);
    auto* rightGrid = new QTableWidget(3, 5);
    QFrame* left = frameWith(&screen, {leftGrid});
    QFrame* right = frameWith(&screen, {rightGrid});
    auto* layout = new QHBoxLayout(&screen);
    layout->addWidget(left);
    layout->addWidget(right);
    gsResizeLayout9(&screen, left, right, leftGrid, rightGrid);
    screen.show();
    resizeTo(screen, 800, 600);
    const QSize left0 = left->size(), right0 = right->size();
    const QSize leftGrid0 = leftGrid->size(), rightGrid0 = rightGrid->size();

    resizeTo(screen, 1100, 900);
    // The window grew by 300 both ways (800 to 1100, 600 to 900): the left side takes the height
    // only, the right side takes both.
    EXPECT_EQ(left->width(), left0.width());
    EXPECT_EQ(left->height(), left0.height() + 300);
    EXPECT_EQ(right->width(), right0.width() + 300);
    EXPECT_EQ(right->height(), right0.height() + 300);
    EXPECT_EQ(leftGrid->width(), leftGrid0.width());
    EXPECT_EQ(leftGrid->height(), leftGrid0.height() + 300);
    EXPECT_EQ(rightGrid->size(), rightGrid0 + QSize(300, 300));
}

TEST(ResizeLayout, TabbedListKeepsTheListFrameAsWideAsTheTopFrame)
{
    QWidget screen;
    auto* tab = new QTabWidget(&screen);
    auto* page = new QWidget;
    tab->addTab(page, QStringLiteral("조회"));
    auto* top = new QFrame(page);
    top->setMinimumHeight(40);
    auto* grid = new QTableWidget(3, 4);
    auto* gridA = new QTableWidget(3, 1);
    auto* listFrame = new QFrame(page);
    auto* listLayout = new QHBoxLayout(listFrame);
    grid->setParent(listFrame);
    gridA->setParent(listFrame);
    listLayout->addWidget(grid);
    listLayout->addWidget(gridA);
    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(top);
    pageLayout->addWidget(listFrame);
    (new QVBoxLayout(&screen))->addWidget(tab);
    gsResizeLayout6(&screen, tab, top, listFrame, grid, gridA, nullptr);
    gsResizeLayout6(&screen, tab, top, listFrame, grid, gridA, nullptr);  // again on a tab switch
    screen.show();
    resizeTo(screen, 700, 500);
    const int topHeight = top->height();
    const QSize grid0 = grid->size(), gridA0 = gridA->size();

    // One size above the baseline and then a smaller one, so shrinking is covered too: the main
    // grid must be 300 wider than at 700, then 60 wider.
    for (const QSize s : {QSize(1000, 800), QSize(760, 520)}) {
        resizeTo(screen, s.width(), s.height());
        EXPECT_EQ(listFrame->width(), top->width());
        EXPECT_EQ(top->height(), topHeight);
        EXPECT_EQ(gridA->width(), gridA0.width());
        EXPECT_EQ(gridA->height() - gridA0.height(), grid->height() - grid0.height());
        EXPECT_EQ(grid->width() - grid0.width(), s.width() - 700);
    }
}
