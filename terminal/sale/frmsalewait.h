#pragma once

#include "codelist.h"
#include "heldorders.h"

#include <QDialog>

#include <array>

class TerminalSession;

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

// Tells the clerk of the opened shop's orders that hold payments but were never completed; nothing
// when there is none.
void gsTellUnfinishedPayments(const StoreContext& shop);

// The held-order box "보관함 [보류정보]": the business day's held orders and every order that holds
// payments but was never completed, taken back into the sale screen or deleted. It hands the pick
// back in the session's held-order pick and resets the sale screen on every way out.
class frmSaleWait : public QDialog {
    Q_OBJECT
public:
    explicit frmSaleWait(TerminalSession& session);

    void sSelectQuery();
    void cmdGoSale_Click();
    void cmdDelete_Click();
    void lblFExit1_Click();

    QComboBox* cboSchool = nullptr;
    std::array<QLineEdit*, 3> txtWait{};  // name, telephone, hold number
    QPushButton* cmdSerch = nullptr;
    QPushButton* cmdGoSale = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* lblFExit1 = nullptr;
    SpreadGrid* SP1 = nullptr;

private:
    void leave(int row);
    void copyRowToFilters(int row);

    TerminalSession& m_session;
    HeldOrders m_logic;
    CodeList m_schools;
    QList<HeldOrderRow> m_rows;
};
