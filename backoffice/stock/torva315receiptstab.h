#pragma once

#include "torva315listtab.h"

// The receipt screen's "입고현황": the goods received in a period, of which ticked receipts are
// cancelled.
class TORVA315ReceiptsTab : public TORVA315ListTab {
public:
    TORVA315ReceiptsTab(GoodsReceipts& logic, ReceiptPickers& pickers, ReceiptFilters& filters, BackOfficeScreen& screen);

    void sStatusGridSet();
    void cmdViewSale_Click();
    void cmdDelete_Click();

    QPushButton* cmdDelete = nullptr;

protected:
    void setupColumns(const SpreadSizeColumns& sizes, const SpreadLook& look) override;
    void mergeCells() override;
    int exportColumns() const override;
};
