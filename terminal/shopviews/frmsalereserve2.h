#pragma once

#include "reservestock.h"

#include <QDialog>

class TerminalSession;
class ReserveStockPanel;
class QLabel;
class QPushButton;

// "재고현황", the stock view: the opened shop's stock of the item picked on the sale screen by model
// year and size slot, at the sale's school and at each school that shares an exclusive variant of
// the item. It only reads and gives nothing back.
class frmSaleReserve2 : public QDialog {
    Q_OBJECT
public:
    explicit frmSaleReserve2(TerminalSession& session);

    // Lays the grid out and sets up the school buttons for the school and item.
    void sSelectQuery(const QString& schoolCd, const QString& itemCd);
    void cmdRun_Click(int index);
    void lblFExit1_Click();

    QLabel* lblFTitle1 = nullptr;
    QPushButton* lblFExit1 = nullptr;
    ReserveStockPanel* stockPanel = nullptr;
    QPushButton* cmdRun0 = nullptr;

private:
    TerminalSession& m_session;
    ReserveStock m_logic;
};
