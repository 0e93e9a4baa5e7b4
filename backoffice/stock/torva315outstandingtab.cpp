/*
 * Lists order lines with a balance still to come, one grid row for each line, on top of the layout
 * and query run of TORVA315ListTab. The base calls back into setupColumns() and mergeCells() while
 * laying out, and the view button then reads the lines and appends them.
 */
#include "torva315outstandingtab.h"

#include "busyguard.h"
#include "formkit.h"
#include "spreadgrid.h"

#include <QPushButton>

using namespace formkit;

namespace {

// Six leading columns, the size table in column 7 and 24 quantity columns from 8 on: 8 + 24 - 1 =
// 31.
constexpr int kOutstandingCols = 31;
constexpr int kOutstandingTotalCol = 6;
constexpr int kFirstOutstandingQtyCol = 8;

}  // namespace

TORVA315OutstandingTab::TORVA315OutstandingTab(GoodsReceipts& logic, ReceiptPickers& pickers, ReceiptFilters& filters,
                                               BackOfficeScreen& screen)
    : TORVA315ListTab(2, logic, pickers, filters, screen)
{
    connect(cmdView, &QPushButton::clicked, this, [this] { cmdViewSal2_Click(); });
}

void TORVA315OutstandingTab::setupColumns(const SpreadSizeColumns& sizes, const SpreadLook& look)
{
    gsSpreadSetup(*grid,
                  {{"발주일", 12, "M"}, {"발주처", 12, "L"}, {"학교 [성]", 14, "L"}, {"복종", 16, "L"}, {"연식", 5, "M"},
                   {"합계", 7, "M"}},
                  sizes, {}, look);
}

void TORVA315OutstandingTab::mergeCells()
{
    gsSpreadHeaderColMerge(*grid, 0, 6);
    gsSpreadHeaderColMerge(*grid, kOutstandingCols, kOutstandingCols);
    gsSpreadColMerge(*grid, 1, 5);
}

int TORVA315OutstandingTab::exportColumns() const { return kOutstandingCols; }

void TORVA315OutstandingTab::sOutstandingGridSet() { layoutGrid(); }

void TORVA315OutstandingTab::cmdViewSal2_Click()
{
    sOutstandingGridSet();
    QList<OutstandingLine> lines;
    if (!read([&](const ReceiptListFilter& f) { return m_logic.outstanding(f, &lines); }))
        return;
    BusyCursor busy;
    RedrawOff redraw{grid};
    for (const OutstandingLine& l : lines) {
        // Relies on read() having emptied the grid, which makes the first line land in row 1.
        const int r = grid->MaxRows() + 1;
        grid->setMaxRows(r);
        // The sixth entry is blank to hold the place of the total. putQuantities() must run after
        // this loop, or the blank would overwrite the sum in column 6.
        const QStringList head = {l.orderDate, l.supplier, l.schoolLabel, l.itemName, l.yearCode, QString(), l.sizeTab};
        for (int c = 1; c <= head.size(); ++c)
            put(*grid, r, c, head.at(c - 1));
        putQuantities(r, kFirstOutstandingQtyCol, kOutstandingTotalCol, l.quantities);
    }
    listed(long(lines.size()));
}
