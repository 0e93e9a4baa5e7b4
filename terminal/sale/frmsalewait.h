#pragma once

#include "codelist.h"
#include "heldorders.h"
#include "terminalsession.h"

#include <QDialog>

#include <array>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

// Tells the clerk of the opened shop's orders that hold payments but were never completed; nothing
// when there is none.
void gsTellUnfinishedPayments(const TerminalSession& session);

// The held-order box "보관함 [보류정보]": the business day's held orders and every order that holds
// payments but was never completed, taken back into the sale screen or deleted. Its "X" and
// "판매 가져가기" give back the pick (an empty one for "X"); the opener keeps it and resets its
// screen. Escape gives back nothing.
class frmSaleWait : public QDialog {
    Q_OBJECT
public:
    explicit frmSaleWait(TerminalSession& session);

    void sSelectQuery();
    void cmdGoSale_Click();
    void cmdDelete_Click();
    void lblFExit1_Click();

    // What the box was left with, nothing while it is open or after Escape.
    const std::optional<HeldPick>& taken() const { return m_taken; }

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
    std::optional<HeldPick> m_taken;
};
