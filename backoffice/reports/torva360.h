#pragma once

#include "codelist.h"
#include "dailysummary.h"
#include "toolbarscreen.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class SpreadGrid;

// "일계표": units sold, takings by account, open receivables by age and card approvals, of the
// period's last day and of the whole period, for all shops, a brand or one shop.
class TORVA360 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA360();

    void m_clear() override { sSpreadClear(); }

    void sScreenInit();
    void sSpreadClear();
    void cboBrand_Click();
    void cmdViewSale_Click();  // "조회"

    QGroupBox* Frame30 = nullptr;
    QGroupBox* Frame31 = nullptr;
    QGroupBox* Frame32 = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QComboBox* cboBrand = nullptr;
    QComboBox* cboStore = nullptr;
    QPushButton* cmdViewSale = nullptr;
    QLabel* Label3 = nullptr;
    SpreadGrid* SP1 = nullptr;
    SpreadGrid* SP2 = nullptr;
    SpreadGrid* SP3 = nullptr;
    SpreadGrid* SP4 = nullptr;
    SpreadGrid* SP5 = nullptr;

protected:
    void formLoad() override;

private:
    void buildForm();
    DailySummary::Filter filter() const;

    DailySummary m_logic;
    CodeList m_brands;
    CodeList m_stores;
    bool m_loaded = false;
};
