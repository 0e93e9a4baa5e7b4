#pragma once

#include "torva335tab.h"

// "매출일계": revenue by day, one block of columns a shop, split by purchase or by level.
class TORVA335DailyTab : public TORVA335Tab {
public:
    TORVA335DailyTab(Revenue& logic, RevenueChoices& choices);

    void sTabInit();
    SpreadGrid* grid() const override { return SP2; }
    void cmdViewSale3_Click();  // "구매별 조회"
    void cmdViewSale4_Click();  // "등급별 조회"
    void sDailyTotView();

    QGroupBox* Frame20 = nullptr;
    QGroupBox* Frame21 = nullptr;
    QPushButton* cmdViewSale3 = nullptr;
    QPushButton* cmdViewSale4 = nullptr;
    SpreadGrid* SP2 = nullptr;

protected:
    void storeChanged() override;

private:
    void layoutDailyGrid();
    void dailyRun(Revenue::DailySplit split);
};
