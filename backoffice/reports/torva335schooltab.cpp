/*
 * Shows revenue with a row for each school or summary line and a three-column block for each shop,
 * to the right of five fixed columns. One query delivers the whole table; cmdViewSale5_Click
 * copies its labels, amounts and customers into the grid, and sSchoolTotView then reads those
 * cells back to fill the per-customer and all-shop columns. Totals are formed across shops only,
 * so summary rows must come from the query with their own figures.
 */
#include "torva335schooltab.h"

#include "busyguard.h"
#include "formkit.h"

#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

using namespace formkit;

TORVA335SchoolTab::TORVA335SchoolTab(Revenue& logic, RevenueChoices& choices) : TORVA335Tab(2, logic, choices)
{
    Frame30 = revenueFilters(QStringLiteral("Frame30"));
    cmdViewSale5 = button(QStringLiteral("조회"), QStringLiteral("cmdViewSale5"), Frame30);
    revenueRow(Frame30, {cmdViewSale5});
    Frame31 = gridFrame(QStringLiteral("Frame31"), SP3, QStringLiteral("SP3"));
    stack(Frame30)->addWidget(Frame31, 1);

    connect(cmdViewSale5, &QPushButton::clicked, this, [this] { cmdViewSale5_Click(); });
}

void TORVA335SchoolTab::layoutSchoolGrid()
{
    gsSpreadSetup(*SP3,
                  twoRowColumns({{"구분", "구분", 8, "M"}, {"학교", "학교", 14, "M"}, {"전체합계", "매출금액", 13, "R"},
                                 {"전체합계", "집객", 6, "R"}, {"전체합계", "객단가", 10, "R"}}),
                  kTwoRows);
    SP3->setMaxRows(30);
    gsSpreadHeaderRowMerge(*SP3, 0);
    gsSpreadColsFrozen(*SP3, 5);
    gsSpreadColMerge(*SP3, 1, 2);
}

void TORVA335SchoolTab::sTabInit()
{
    layoutSchoolGrid();
    SP3->setMaxCols(5);
    sFilterInit();
}

void TORVA335SchoolTab::cmdViewSale5_Click()
{
    Revenue::SchoolTable table;
    {
        RedrawOff redraw{SP3};
        // Back to the fixed columns, or the new blocks would be added behind those of the previous
        // run.
        SP3->setMaxCols(5);
        SP3->setMaxRows(0);
        const Outcome out = whileBusy([&] { return m_logic.schoolRevenue(baseFilter(), &table); });
        if (!out.ok()) {
            gsShowOutcome(out);
            return;
        }
        SP3->setMaxRows(int(table.rows.size()));
        for (int r = 0; r < table.rows.size(); ++r) {
            put(*SP3, r + 1, 1, table.rows[r].kind);
            put(*SP3, r + 1, 2, table.rows[r].name);
        }
        for (int s = 0; s < table.stores.size(); ++s) {
            addStoreBlock(*SP3, table.storeNames[s]);
            const int block = SP3->MaxCols() - 2;
            for (int r = 0; r < table.rows.size(); ++r) {
                // Figures are indexed by shop, then by row, in the order of stores and rows; grid
                // rows count from 1, hence r + 1.
                put(*SP3, r + 1, block, table.figures[s][r].amount);
                put(*SP3, r + 1, block + 1, table.figures[s][r].customers);
            }
        }
        // The first nine rows are the frozen grey summary; a shorter table freezes just the rows
        // it has.
        const int summary = qMin(9, SP3->MaxRows());
        gsSpreadRowsFrozen(*SP3, summary);
        for (int r = 1; r <= summary; ++r)
            gsSpreadRowBackColor(*SP3, r, kFrozenGrey);
    }
    sSchoolTotView();
}

void TORVA335SchoolTab::sSchoolTotView()
{
    RedrawOff redraw{SP3};
    auto get = [&](int r, int c) { return SP3->number(r, c); };
    for (int r = 1; r <= SP3->MaxRows(); ++r) {
        qint64 amount = 0;
        qint64 customers = 0;
        // Blocks start at columns 6, 9, 12 and so on; without shops the loop is skipped and the
        // all-shop amount and customers become 0.
        for (int b = 6; b + 2 <= SP3->MaxCols(); b += 3) {
            amount += get(r, b);
            customers += get(r, b + 1);
            put(*SP3, r, b + 2, m_logic.perCustomer(get(r, b), get(r, b + 1)));
        }
        put(*SP3, r, 3, amount);
        put(*SP3, r, 4, customers);
        // Uses the summed figures, not the shops' own averages: amounts 90 and 10 with 1 and 4
        // customers are passed on as 100 and 5.
        put(*SP3, r, 5, m_logic.perCustomer(amount, customers));
    }
}
