#pragma once

#include "displayorders.h"
#include "toolbarscreen.h"

class QGroupBox;
class QPushButton;
class SpreadGrid;

// "서Master 복종배열": the display order of the company's unit types and of its base items. The
// user types numbers into the "정렬" column of either list and saves that list with its own
// "등록" button; both lists are then read again in the new order.
class TORVA155 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA155();

    void m_clear() override;
    void m_Search() override;

    void sFormInit();
    void sSelectQuery();
    void sGridClear();
    void cmdSave3_Click();
    void cmdSave2_Click();

    QGroupBox* Frame4 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QPushButton* cmdSave3 = nullptr;
    QPushButton* cmdSave2 = nullptr;
    SpreadGrid* SP3 = nullptr;  // unit types
    SpreadGrid* SP2 = nullptr;  // base items

protected:
    void formLoad() override;

private:
    void buildForm();

    DisplayOrders m_logic;
};
