/*
 * Declares a toolbar screen whose Search and Clear commands lead to the same methods that its own
 * controls and setup use.
 */
#pragma once

#include "customersizes.h"
#include "toolbarscreen.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class SpreadGrid;

// "고객 착용 사이즈": the sizes each customer bought over a period, one line per customer.
class TORVA345 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA345();
    void m_Search() override;
    void m_clear() override;
    void sFormInit();
    void sGridClear();
    void cmdView_Click();
    void cmdExcel_Click();

    QGroupBox* Frame20 = nullptr;
    QGroupBox* Frame21 = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QComboBox* cboSchool = nullptr;
    QComboBox* cboYYYY = nullptr;
    QComboBox* cboSex = nullptr;
    QLineEdit* txtCustom = nullptr;
    QLineEdit* txtCustomTel = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdExcel = nullptr;
    SpreadGrid* SP21 = nullptr;

protected:
    void formLoad() override;

private:
    // Used for the lookups, the search and the export texts alike.
    CustomerSizes m_logic;
    // Filled by sFormInit in the order of cboSchool, one position behind it because of the leading
    // entry for all schools.
    QList<SchoolChoice> m_schools;
};
