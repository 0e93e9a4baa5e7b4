#pragma once

#include "codelist.h"
#include "revenue.h"
#include "salesreports.h"
#include "slipdeletion.h"
#include "toolbarscreen.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class SpreadGrid;

// "매출관리": the sale slips of a period with their payments, the deletion of erroneous slips, and
// revenue by day, by school and by unit type. Controls that several tabs have are arrays indexed
// by tab.
class TORVA335 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA335();

    void m_clear() override { sSpreadClear(); }

    void sScreenInit();
    void sSpreadClear();
    void cboBrand_Click(int tab);
    void cboStore_Click(int tab);

    // Tab 0.
    void cmdViewSale1_Click();  // "매출조회"
    void sSlipTotView();
    void cmdViewSale2_Click();  // "오류삭제"

    // Tab 1.
    void cmdViewSale3_Click();  // "구매별 조회"
    void cmdViewSale4_Click();  // "등급별 조회"
    void sDailyTotView();

    // Tab 2.
    void cmdViewSale5_Click();  // "조회"
    void sSchoolTotView();

    // Tab 3.
    void sSchoolListLoad();
    void cboGT29_Click();
    void cmdViewSale6_Click();  // "복종매출"
    void SP41_Click(int col, int row);

    void cmdExcel_Click(int tab);

    // The report last run on tab 3; a click in its school list reruns it.
    QString msLastView;

    QTabWidget* SSTab1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame20 = nullptr;
    QGroupBox* Frame21 = nullptr;
    QGroupBox* Frame30 = nullptr;
    QGroupBox* Frame31 = nullptr;
    QGroupBox* Frame40 = nullptr;
    QGroupBox* Frame41 = nullptr;
    QGroupBox* Frame42 = nullptr;
    QComboBox* cboBrand[4] = {};
    QComboBox* cboStore[4] = {};
    QComboBox* cboSchool = nullptr;
    QComboBox* cboSaleGB = nullptr;
    QLineEdit* txtFullName = nullptr;
    QDateEdit* dtpStart[4] = {};
    QDateEdit* dtpEnd[4] = {};
    QComboBox* cboGT25[4] = {};  // tabs 1-3
    QComboBox* cboYY[4][2] = {};  // tabs 1-3, both ends of the model-year range
    QComboBox* cboGT29 = nullptr;
    QPushButton* cmdViewSale[8] = {};  // 1-7 as captioned on the tabs
    QPushButton* cmdExcel[4] = {};
    SpreadGrid* SP1 = nullptr;
    SpreadGrid* SP2 = nullptr;
    SpreadGrid* SP3 = nullptr;
    SpreadGrid* SP4 = nullptr;
    SpreadGrid* SP41 = nullptr;

protected:
    void formLoad() override;

private:
    void buildForm();
    QWidget* buildSlipTab();
    QWidget* buildDailyTab();
    QWidget* buildSchoolTab();
    QWidget* buildUnitTab();
    void layoutSlipGrid();
    void layoutDailyGrid();
    void layoutSchoolGrid();
    void layoutUnitGrid();
    void addStoreBlock(SpreadGrid& grid, const QString& name);
    void dailyRun(Revenue::DailySplit split);
    Revenue::BaseFilter baseFilter(int tab) const;
    QString brandCode(int tab) const;
    QString storeCode(int tab) const;
    QString subtitle(int tab) const;
    SpreadGrid* gridOf(int tab) const;

    Revenue m_logic;
    SalesReports m_sales;
    SlipDeletion m_deletion;
    CodeList m_brands;
    CodeList m_stores[4];
    CodeList m_schools;
    CodeList m_levels;
    CodeList m_contracts;
    QString m_modelYear;
    bool m_loaded = false;
};
