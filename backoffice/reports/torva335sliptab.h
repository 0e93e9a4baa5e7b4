#pragma once

#include "slipdeletion.h"
#include "torva335tab.h"

class QLineEdit;

// "매출[전표별]": the sale slips of a period with their payments, and the deletion of erroneous
// slips ticked in the list.
class TORVA335SlipTab : public TORVA335Tab {
public:
    TORVA335SlipTab(Revenue& logic, RevenueChoices& choices);

    void sTabInit();
    SpreadGrid* grid() const override { return SP1; }
    void cmdViewSale1_Click();  // "매출조회"
    void sSlipTotView();
    void cmdViewSale2_Click();  // "오류삭제"

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QComboBox* cboSchool = nullptr;
    QComboBox* cboSaleGB = nullptr;
    QLineEdit* txtFullName = nullptr;
    QPushButton* cmdViewSale1 = nullptr;
    QPushButton* cmdViewSale2 = nullptr;
    SpreadGrid* SP1 = nullptr;

protected:
    void storeChanged() override;

private:
    void layoutSlipGrid();

    SlipDeletion m_deletion;
    CodeList m_schools;
};
