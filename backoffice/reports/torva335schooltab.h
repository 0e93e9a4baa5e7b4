#pragma once

#include "torva335tab.h"

// "매출집계": revenue by school, one block of columns a shop beside the all-shop block.
class TORVA335SchoolTab : public TORVA335Tab {
public:
    TORVA335SchoolTab(Revenue& logic, RevenueChoices& choices);

    void sTabInit();
    SpreadGrid* grid() const override { return SP3; }
    void cmdViewSale5_Click();  // "조회"
    void sSchoolTotView();

    QGroupBox* Frame30 = nullptr;
    QGroupBox* Frame31 = nullptr;
    QPushButton* cmdViewSale5 = nullptr;
    SpreadGrid* SP3 = nullptr;

private:
    void layoutSchoolGrid();
};
