#pragma once

#include "purchaseorders.h"

#include <QWidget>

class OrderFilters;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SpreadGrid;

// The order screen's "발주등록": a school's items of the chosen year, each under a row of its size
// labels, and the quantities typed for them saved as the shop's order lines.
class TORVA310EntryTab : public QWidget {
public:
    TORVA310EntryTab(PurchaseOrders& logic, OrderFilters& filters);

    void followResize(QWidget* screen, QWidget* tabs);
    void init();
    void clear();
    // A shop picked: its brand is the supplier offered and nothing of the shop before stays.
    void storeChosen();

    void optSubMain0_Click(int index);
    void SP1_Click(int col, int row);
    void sEntryGridLoad();
    void sEntryTotals();
    void cmdSave2_Click();

    // The year the entry grid was built for (four digits), empty before a load.
    QString builtYear() const { return m_builtYear; }

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QRadioButton* optSubMain0[2] = {nullptr, nullptr};
    QLineEdit* txtFullName = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdSave2 = nullptr;
    SpreadGrid* SP1 = nullptr;
    SpreadGrid* SP3 = nullptr;

private:
    void build();

    PurchaseOrders& m_logic;
    OrderFilters& m_filters;
    QString m_builtYear;
    QList<EntryItem> m_items;  // the entry grid's items, rows 2i + 1 and 2i + 2
};
