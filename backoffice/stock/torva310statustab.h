#pragma once

#include "purchaseorders.h"

#include <QWidget>

class MultiSelectPicker;
class OrderFilters;
class BackOfficeScreen;
class QGroupBox;
class QLabel;
class QPushButton;
class SpreadGrid;

// The order screen's "발주현황": the order lines of a school (or of all the shop's schools) in a
// period, which the user narrows by item, exports and cancels.
class TORVA310StatusTab : public QWidget {
public:
    TORVA310StatusTab(PurchaseOrders& logic, OrderFilters& filters, BackOfficeScreen& screen);

    void followResize(QWidget* screen, QWidget* tabs);
    void init();
    void clear();
    // A shop picked: the list is laid out under its size tables, emptied with its school list.
    void storeChosen();
    void emptyList();

    void sStatusGridSet();
    void SP20_Click(int col, int row);
    void cmdViewSale_Click();
    void cmdDelete_Click();
    void cmdExcel_Click();

    // The condition line the next export prints, taken by the last status query.
    QString exportCondition() const { return m_condition; }

    QGroupBox* Frame12 = nullptr;
    QGroupBox* Frame20 = nullptr;
    QGroupBox* Frame22 = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdUniType = nullptr;
    QPushButton* cmdViewSale = nullptr;
    QPushButton* cmdExcel = nullptr;
    QPushButton* cmdDelete = nullptr;
    SpreadGrid* SP20 = nullptr;
    SpreadGrid* SP21 = nullptr;
    MultiSelectPicker* Frame33 = nullptr;

private:
    void build();

    PurchaseOrders& m_logic;
    OrderFilters& m_filters;
    BackOfficeScreen& m_screen;
    QString m_condition;
};
