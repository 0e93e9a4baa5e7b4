/*
 * Shows daily revenue in a grid whose first three rows are totals and whose later rows come in
 * threes, one three for each day. Columns 1 and 2 hold labels, 3 to 5 the all-shop figures, and
 * from column 6 on each shop has three columns: amount, customers and amount per customer. A
 * button picks the split, dailyRun fills in the shops' amounts and customers, and sDailyTotView
 * then derives the totals and the per-customer figures from those cells.
 */
#include "torva335dailytab.h"

#include "busyguard.h"
#include "formkit.h"

#include <QGroupBox>
#include <QMap>
#include <QPushButton>
#include <QVBoxLayout>

using namespace formkit;

TORVA335DailyTab::TORVA335DailyTab(Revenue& logic, RevenueChoices& choices) : TORVA335Tab(1, logic, choices)
{
    Frame20 = revenueFilters(QStringLiteral("Frame20"));
    cmdViewSale3 = button(QStringLiteral("구매별 조회"), QStringLiteral("cmdViewSale3"), Frame20);
    cmdViewSale4 = button(QStringLiteral("등급별 조회"), QStringLiteral("cmdViewSale4"), Frame20);
    revenueRow(Frame20, {cmdViewSale3, cmdViewSale4});
    Frame21 = gridFrame(QStringLiteral("Frame21"), SP2, QStringLiteral("SP2"));
    stack(Frame20)->addWidget(Frame21, 1);

    connect(cmdViewSale3, &QPushButton::clicked, this, [this] { cmdViewSale3_Click(); });
    connect(cmdViewSale4, &QPushButton::clicked, this, [this] { cmdViewSale4_Click(); });
}

void TORVA335DailyTab::layoutDailyGrid()
{
    gsSpreadSetup(*SP2,
                  twoRowColumns({{"판매일", "판매일", 10, "M"}, {"구분", "구분", 10, "M"}, {"합계", "매출금액", 13, "R"},
                                 {"합계", "집객", 6, "R"}, {"합계", "객단가", 10, "R"}}),
                  kTwoRows);
    SP2->setMaxRows(30);
    gsSpreadHeaderRowMerge(*SP2, 0);
    // The five fixed columns and the three total rows stay in view while shops and days scroll.
    gsSpreadColsFrozen(*SP2, 5);
    gsSpreadRowsFrozen(*SP2, 3);
    gsSpreadColMerge(*SP2, 1, 2);
}

void TORVA335DailyTab::sTabInit()
{
    layoutDailyGrid();
    sFilterInit();
}

void TORVA335DailyTab::storeChanged()
{
    // Cutting back to no rows and five columns removes the shop blocks, so no earlier figures
    // remain on view.
    SP2->setMaxRows(0);
    SP2->setMaxCols(5);
}

void TORVA335DailyTab::cmdViewSale3_Click() { dailyRun(Revenue::DailySplit::ByPurchase); }
void TORVA335DailyTab::cmdViewSale4_Click() { dailyRun(Revenue::DailySplit::ByLevel); }

void TORVA335DailyTab::dailyRun(Revenue::DailySplit split)
{
    QList<Revenue::DailyRow> rows;
    {
        RedrawOff redraw{SP2};
        SP2->setMaxCols(5);
        SP2->setMaxRows(0);
        SP2->setMaxRows(3);
        const QStringList labels = split == Revenue::DailySplit::ByPurchase
            ? QStringList{QStringLiteral("주관학교"), QStringLiteral("일반학교"), QStringLiteral("합계")}
            : QStringList{QStringLiteral("중등"), QStringLiteral("고등"), QStringLiteral("합계")};
        for (int r = 1; r <= 3; ++r) {
            put(*SP2, r, 1, QStringLiteral("TOTAL"));
            put(*SP2, r, 2, labels[r - 1]);
        }
        const Outcome out = whileBusy([&] { return m_logic.dailyRevenue(baseFilter(), split, &rows); });
        if (!out.ok()) {
            gsShowOutcome(out);
            // A failed query leaves just the three labelled total rows and skips sDailyTotView.
            return;
        }
        QString store;
        int row = 3;
        for (const Revenue::DailyRow& d : rows) {
            // The rows must arrive grouped by shop: a change of shop opens a new block and
            // restarts at row 4. Shops share the date and group cells, so each has to list the
            // same days and groups in the same order.
            if (d.store != store) {
                store = d.store;
                row = 3;
                addStoreBlock(*SP2, d.storeName);
            }
            ++row;
            // The first shop creates the day rows; later shops reuse them and add rows just when
            // they run past the end.
            if (row > SP2->MaxRows())
                SP2->setMaxRows(row);
            // First column of the newest block: one shop makes 8 columns, so its block starts at
            // 6; a second makes 11 and starts at 9.
            const int block = SP2->MaxCols() - 2;
            // Turns 20240305 into 2024-03-05.
            put(*SP2, row, 1, d.date.left(4) + QLatin1Char('-') + d.date.mid(4, 2) + QLatin1Char('-') + d.date.mid(6, 2));
            put(*SP2, row, 2, d.group);
            put(*SP2, row, block, d.amount);
            put(*SP2, row, block + 1, d.customers);
        }
        gsSpreadRowsFrozen(*SP2, qMin(3, SP2->MaxRows()));
    }
    sDailyTotView();
}

void TORVA335DailyTab::sDailyTotView()
{
    RedrawOff redraw{SP2};
    const int lastRow = SP2->MaxRows();
    const int lastCol = SP2->MaxCols();
    auto get = [&](int r, int c) { return SP2->number(r, c); };
    // A missing key starts at 0, so the sums need no setup.
    QMap<std::pair<int, int>, qint64> sums;  // (row, column) of the totals being built
    for (int b = 6; b + 2 <= lastCol; b += 3) {
        for (int a = 4; a + 2 <= lastRow; a += 3)
            for (int k = 0; k < 3; ++k)
                for (int c = 0; c < 2; ++c) {
                    // With 100 in row 4, column 6 and 50 in row 4, column 9, the shop totals (1,6)
                    // and (1,9) become 100 and 50, while (4,3) and (1,3) both reach 150.
                    const qint64 v = get(a + k, b + c);
                    // The "TOTAL" rows per shop and the all-shop columns per day; every "합계"
                    // total is the sum of "합계" cells.
                    sums[{1 + k, b + c}] += v;
                    sums[{a + k, 3 + c}] += v;
                    sums[{1 + k, 3 + c}] += v;
                }
    }
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        put(*SP2, it.key().first, it.key().second, it.value());
    // Must follow the writing of the sums, because the per-customer column of the total cells is
    // worked out from amounts and customers read back from the grid.
    for (int r = 1; r <= lastRow; ++r)
        for (int c = 5; c <= lastCol; c += 3)
            put(*SP2, r, c, m_logic.perCustomer(get(r, c - 2), get(r, c - 1)));
}
