#pragma once

#include "torva315listtab.h"

// The receipt screen's "미입고현황": the order lines of a period not yet received in full.
class TORVA315OutstandingTab : public TORVA315ListTab {
public:
    TORVA315OutstandingTab(GoodsReceipts& logic, ReceiptPickers& pickers, ReceiptFilters& filters, BackOfficeScreen& screen);

    void sOutstandingGridSet();
    void cmdViewSal2_Click();

protected:
    void setupColumns(const SpreadSizeColumns& sizes, const SpreadLook& look) override;
    void mergeCells() override;
    int exportColumns() const override;
};
