#pragma once

class QWidget;

// Screen layouts: a screen is built with Qt layouts at its design size, and one of these routines
// says which of its frames, tab control and grids follow the screen's width and height and which
// keep their design size. Call it once the controls are in their layouts; calling it again (a
// tabbed screen switching tabs) changes nothing. A control given as nullptr is skipped; controls
// not given are left alone.

// A length in twips (the unit the screens were drawn in) as device-independent pixels, 15 twips a
// pixel.
int gfTwipsToPixels(int twips);

// Top frame across the screen; list frame as wide and down to the bottom; grid filling the list
// frame; grids A and B only downwards.
void gsResizeLayout1(QWidget* screen, QWidget* topFrame, QWidget* listFrame, QWidget* grid,
                     QWidget* gridA = nullptr, QWidget* gridB = nullptr);
// Top frame across; left frame down only; right frame across and down; its grids down only.
void gsResizeLayout2(QWidget* screen, QWidget* topFrame, QWidget* leftFrame, QWidget* rightFrame,
                     QWidget* rightGridA, QWidget* rightGridB);
// As layout 2, with the left frame's grid down only.
void gsResizeLayout3(QWidget* screen, QWidget* topFrame, QWidget* leftFrame, QWidget* rightFrame,
                     QWidget* leftGrid, QWidget* rightGridA, QWidget* rightGridB);
// Top frame across; left and middle frames down only; right frame across and down; the left and
// middle grids down only.
void gsResizeLayout4(QWidget* screen, QWidget* topFrame, QWidget* leftFrame, QWidget* middleFrame,
                     QWidget* rightFrame, QWidget* leftGrid, QWidget* middleGridA,
                     QWidget* middleGridB);
// Tab control across and down; in it the top frame across, the left frame down only and the right
// frame across and down; left grid down only; right grid filling its frame.
void gsResizeLayout5(QWidget* screen, QWidget* tab, QWidget* topFrame, QWidget* leftFrame,
                     QWidget* rightFrame, QWidget* leftGrid, QWidget* rightGrid);
// Tab control across and down; in it the top frame across and the list frame as wide and down;
// grid filling the list frame; grids A and B only downwards.
void gsResizeLayout6(QWidget* screen, QWidget* tab, QWidget* topFrame, QWidget* listFrame,
                     QWidget* grid, QWidget* gridA = nullptr, QWidget* gridB = nullptr);
// Top frame across; left frame down only; right frame and its grid across and down.
void gsResizeLayout7(QWidget* screen, QWidget* topFrame, QWidget* leftFrame, QWidget* rightFrame,
                     QWidget* rightGrid);
// Top frame across; left frame down only, its grid filling it; right frame and its grid across
// and down.
void gsResizeLayout8(QWidget* screen, QWidget* topFrame, QWidget* leftFrame, QWidget* rightFrame,
                     QWidget* leftGrid, QWidget* rightGrid);
// Left frame and grid down only; right frame and grid across and down.
void gsResizeLayout9(QWidget* screen, QWidget* leftFrame, QWidget* rightFrame, QWidget* leftGrid,
                     QWidget* rightGrid);
// As layout 9, with a right grid A above grid B that goes down only.
void gsResizeLayout10(QWidget* screen, QWidget* leftFrame, QWidget* rightFrame, QWidget* leftGrid,
                      QWidget* rightGridA, QWidget* rightGridB);
