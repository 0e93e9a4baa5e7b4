#pragma once

#include "salesreports.h"
#include "torva335tab.h"

// "매출분석": revenue by unit type, for every school or the one picked in the school list beside
// the grid; the list keeps the schools of the chosen contract kind and level.
class TORVA335UnitTab : public TORVA335Tab {
public:
    TORVA335UnitTab(Revenue& logic, RevenueChoices& choices);

    void sTabInit();
    SpreadGrid* grid() const override { return SP4; }
    void sSpreadClear() override;
    void sSchoolListLoad();
    void cboGT29_Click();
    void cmdViewSale6_Click();  // "복종매출"
    void SP41_Click(int col, int row);

    // The report last run; a click in the school list reruns it.
    QString msLastView;

    QGroupBox* Frame40 = nullptr;
    QGroupBox* Frame41 = nullptr;
    QGroupBox* Frame42 = nullptr;
    QComboBox* cboGT29 = nullptr;
    QPushButton* cmdViewSale6 = nullptr;
    QPushButton* cmdViewSale7 = nullptr;
    SpreadGrid* SP4 = nullptr;
    SpreadGrid* SP41 = nullptr;

protected:
    void storeChanged() override { sSchoolListLoad(); }

private:
    void layoutUnitGrid();

    SalesReports m_sales;
    CodeList m_contracts;
};
