#pragma once

#include "goodsreceipts.h"

#include <QWidget>

#include <functional>

class BackOfficeScreen;
class MultiSelectPicker;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPushButton;
class ReceiptFilters;
class ReceiptPickers;
class SpreadGrid;
struct SpreadLook;
struct SpreadSizeColumns;

// What the receipt screen's two list tabs ("입고현황", "미입고현황") have alike: their filter rows
// with the school and item pickers, the list under one header row per size table of the shop, the
// run of a query on the filters, the row totals and the export.
class TORVA315ListTab : public QWidget {
public:
    void followResize(QWidget* screen, QWidget* tabs);
    // Until a shop is picked the list is a bare grid under one header row.
    void init();
    void clear();
    void emptyList();
    void cmdExcel_Click();

    // The condition line the export prints, taken when the list was last read.
    QString exportCondition() const { return m_condition; }

    QGroupBox* filterFrame = nullptr;
    QGroupBox* listFrame = nullptr;
    QLabel* Label2 = nullptr;
    QPushButton* cmdSchools = nullptr;
    QPushButton* cmdItems = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdExcel = nullptr;
    SpreadGrid* grid = nullptr;
    MultiSelectPicker* schoolPicker = nullptr;
    MultiSelectPicker* itemPicker = nullptr;

protected:
    // Tab 1 the receipts, 2 the outstanding orders: the index of its filters and its names.
    TORVA315ListTab(int tab, GoodsReceipts& logic, ReceiptPickers& pickers, ReceiptFilters& filters, BackOfficeScreen& screen);

    // Lays the list out under one header row per size table of the tab's shop. With no shop
    // chosen the grid is only emptied and keeps the layout it had.
    void layoutGrid();
    virtual void setupColumns(const SpreadSizeColumns& sizes, const SpreadLook& look) = 0;
    virtual void mergeCells() = 0;
    virtual int exportColumns() const = 0;
    // Reads the tab's rows on its filters and shows what came back; true when they are to be
    // listed, the grid emptied and the export's condition taken.
    bool read(const std::function<Outcome(const ReceiptListFilter&)>& query);
    // A row's quantities from its first quantity column on, and their sum in the total column.
    void putQuantities(int row, int firstQtyCol, int totalCol, const QList<qint64>& quantities);
    // The count of the rows listed in the status bar.
    void listed(long count);

    GoodsReceipts& m_logic;
    ReceiptFilters& m_filters;
    QHBoxLayout* m_head = nullptr;

private:
    MultiSelectPicker* picker(QPushButton* opener, bool schools);
    ReceiptListFilter listFilter() const;
    QString conditionOf() const;

    const int m_tab;
    const QString m_title;
    ReceiptPickers& m_pickers;
    BackOfficeScreen& m_screen;
    QString m_condition;
};
