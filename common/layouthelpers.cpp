/*
 * Turns a screen's resize rules into Qt size policies, leaving the actual sizing to the layouts
 * that hold the controls. Each gsResizeLayout routine is a fixed list of calls to `follow`, which
 * rewrites both policies of one control and sets no geometry. Nothing is remembered between calls,
 * so if a control is given to two routines, the later one decides.
 */
#include "layouthelpers.h"

#include <QSizePolicy>
#include <QWidget>

#include <cmath>

namespace {

// The values are bits: Both is 1 | 2 = 3, so it passes the Across test and the Down test in
// `follow`.
enum Follow { Neither = 0, Across = 1, Down = 2, Both = Across | Down };

// A control that follows the screen in a direction expands there, so its layout hands it the
// space the screen gains; in the other direction it keeps its design size.
void follow(QWidget* w, int directions)
{
    // Layouts 1 and 6 default their grids A and B to nullptr and pass them on unchecked, so the
    // test has to be here.
    if (!w)
        return;
    // Changing a copy of the current policy keeps its other settings, such as stretch factors; a
    // newly made QSizePolicy would reset them.
    QSizePolicy p = w->sizePolicy();
    // Fixed holds a control at its size hint, so a control that doesn't follow a direction needs a
    // hint, or a minimum and maximum, that gives its design size.
    p.setHorizontalPolicy(directions & Across ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    p.setVerticalPolicy(directions & Down ? QSizePolicy::Expanding : QSizePolicy::Fixed);
    w->setSizePolicy(p);
}

}  // namespace

// Dividing by 15.0 keeps the fraction for rounding: 1000 twips are 66.67, so 67 pixels, where
// integer division would give 66.
int gfTwipsToPixels(int twips) { return int(std::lround(twips / 15.0)); }

void gsResizeLayout1(QWidget*, QWidget* topFrame, QWidget* listFrame, QWidget* grid, QWidget* gridA,
                     QWidget* gridB)
{
    follow(topFrame, Across);
    follow(listFrame, Both);
    follow(grid, Both);
    follow(gridA, Down);
    follow(gridB, Down);
}

void gsResizeLayout2(QWidget*, QWidget* topFrame, QWidget* leftFrame, QWidget* rightFrame,
                     QWidget* rightGridA, QWidget* rightGridB)
{
    follow(topFrame, Across);
    follow(leftFrame, Down);
    follow(rightFrame, Both);
    follow(rightGridA, Down);
    follow(rightGridB, Down);
}

void gsResizeLayout3(QWidget* screen, QWidget* topFrame, QWidget* leftFrame, QWidget* rightFrame,
                     QWidget* leftGrid, QWidget* rightGridA, QWidget* rightGridB)
{
    // A change to layout 2 also changes this layout, which adds only the left grid.
    gsResizeLayout2(screen, topFrame, leftFrame, rightFrame, rightGridA, rightGridB);
    follow(leftGrid, Down);
}

void gsResizeLayout4(QWidget*, QWidget* topFrame, QWidget* leftFrame, QWidget* middleFrame,
                     QWidget* rightFrame, QWidget* leftGrid, QWidget* middleGridA,
                     QWidget* middleGridB)
{
    follow(topFrame, Across);
    follow(leftFrame, Down);
    follow(middleFrame, Down);
    follow(rightFrame, Both);
    follow(leftGrid, Down);
    follow(middleGridA, Down);
    follow(middleGridB, Down);
}

void gsResizeLayout5(QWidget*, QWidget* tab, QWidget* topFrame, QWidget* leftFrame,
                     QWidget* rightFrame, QWidget* leftGrid, QWidget* rightGrid)
{
    // The tab control has to expand both ways first of all: the frames in it can only share space
    // that the tab control itself gains.
    follow(tab, Both);
    follow(topFrame, Across);
    follow(leftFrame, Down);
    follow(rightFrame, Both);
    follow(leftGrid, Down);
    follow(rightGrid, Both);
}

void gsResizeLayout6(QWidget*, QWidget* tab, QWidget* topFrame, QWidget* listFrame, QWidget* grid,
                     QWidget* gridA, QWidget* gridB)
{
    follow(tab, Both);
    follow(topFrame, Across);
    follow(listFrame, Both);
    follow(grid, Both);
    follow(gridA, Down);
    follow(gridB, Down);
}

void gsResizeLayout7(QWidget*, QWidget* topFrame, QWidget* leftFrame, QWidget* rightFrame,
                     QWidget* rightGrid)
{
    follow(topFrame, Across);
    follow(leftFrame, Down);
    follow(rightFrame, Both);
    follow(rightGrid, Both);
}

void gsResizeLayout8(QWidget*, QWidget* topFrame, QWidget* leftFrame, QWidget* rightFrame,
                     QWidget* leftGrid, QWidget* rightGrid)
{
    follow(topFrame, Across);
    follow(leftFrame, Down);
    follow(rightFrame, Both);
    // The grid expands across only within its frame, whose own width stays fixed by the Down
    // above.
    follow(leftGrid, Both);
    follow(rightGrid, Both);
}

void gsResizeLayout9(QWidget*, QWidget* leftFrame, QWidget* rightFrame, QWidget* leftGrid,
                     QWidget* rightGrid)
{
    follow(leftFrame, Down);
    follow(rightFrame, Both);
    follow(leftGrid, Down);
    follow(rightGrid, Both);
}

void gsResizeLayout10(QWidget*, QWidget* leftFrame, QWidget* rightFrame, QWidget* leftGrid,
                      QWidget* rightGridA, QWidget* rightGridB)
{
    follow(leftFrame, Down);
    follow(rightFrame, Both);
    follow(leftGrid, Down);
    follow(rightGridA, Down);
    follow(rightGridB, Both);
}
