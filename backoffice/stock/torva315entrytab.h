#pragma once

#include "codelist.h"
#include "goodsreceipts.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class ReceiptFilters;
class SpreadGrid;

// The receipt screen's "입고등록": the goods of one school and item received against the shop's
// open orders (three rows a line: ordered, received, balance) or without an order (one row a line).
class TORVA315EntryTab : public QWidget {
public:
    TORVA315EntryTab(GoodsReceipts& logic, ReceiptFilters& filters);

    void followResize(QWidget* screen, QWidget* tabs);
    void init();
    void readLevels();
    void clear();
    // The screen's Search: the chosen school read again.
    void search();

    // A shop picked: its items and schools are offered anew.
    void storeChosen();
    // A season, sex or item kind picked: the items offered and the grid follow.
    void itemFilterChanged();
    void sUniformComboSet();
    void cboUniform_Click();
    void optOrderGB_Click(int index);
    void optSubMain0_Click(int index);
    void SP1_Click(int col, int row);
    void sReceiptGridLoad();
    void SP3_KeyPress(int keyAscii);
    void sOrderBalanceCalc();
    void sNoOrderTotalCalc();
    void cmdSave2_Click();

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QComboBox* cboLevel = nullptr;
    QComboBox* cboUniform = nullptr;
    QRadioButton* optSubMain0[2] = {};
    QRadioButton* optOrderGB[2] = {};
    QLabel* Label2 = nullptr;
    QPushButton* cmdSave2 = nullptr;
    SpreadGrid* SP1 = nullptr;
    SpreadGrid* SP3 = nullptr;

private:
    void build();
    void layoutEntryGrid(const QList<SizeTableLabels>& headers);
    void forgetLines();
    int entryRow(int line) const;  // the row typed into for a line: "입고량"

    GoodsReceipts& m_logic;
    ReceiptFilters& m_filters;
    CodeList m_levels;
    CodeList m_uniforms;
    // The grid as built: its lines in grid order, the mode they were listed for and each line's
    // balance total as of the last Enter.
    QList<ReceiptEntryLine> m_lines;
    ReceiptMode m_builtMode = ReceiptMode::Ordered;
    QList<qint64> m_balanceTotals;
};
