#pragma once

#include "codelist.h"
#include "inventory.h"

#include <QWidget>

class BackOfficeScreen;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class SpreadGrid;
class TORVA330Filters;

// The tab "재고현황" of "재고관리": the stock status in three views under the brand's size tables,
// with its export. The run's count goes to the screen's status bar.
class TORVA330StatusTab : public QWidget {
    Q_OBJECT
public:
    TORVA330StatusTab(TORVA330Filters& filters, Inventory& logic, BackOfficeScreen& screen);

    // The grid, the caption and the date as the screen loads.
    void setUp();
    // The school box for the tab's filters (a shop is chosen).
    void schoolList();
    void cmdViewSale1_Click();
    void cmdViewSale2_Click();
    void cmdViewSale3_Click();
    void sStatusGridSet();
    void cmdExcel_Click();

    QString viewTitle() const { return ViewTitle; }
    QString exportCondition() const;
    // The tab's filters as the logic takes them, its school included.
    InventoryFilter filter() const;

    QGroupBox* Frame30 = nullptr;  // filters and runs
    QGroupBox* Frame31 = nullptr;  // status grid
    QComboBox* cboSchool = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QPushButton* cmdViewSale1 = nullptr;
    QPushButton* cmdViewSale2 = nullptr;
    QPushButton* cmdViewSale3 = nullptr;
    QPushButton* cmdExcel = nullptr;
    QLabel* Label2_4 = nullptr;  // "<today>   재고현황"
    SpreadGrid* SP31 = nullptr;

private:
    void build();
    void view(Inventory::View which, QPushButton* pressed);

    TORVA330Filters& m_filters;
    Inventory& m_logic;
    BackOfficeScreen& m_screen;
    CodeList m_schools;
    QString ViewTitle;
};
