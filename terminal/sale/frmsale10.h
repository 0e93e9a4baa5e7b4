#pragma once

#include "checkout.h"

#include <QDialog>

#include <array>

class TerminalSession;

class QFrame;
class QLabel;
class QPushButton;
class SpreadGrid;
class TenderPad;

// The checkout "P.O.S" of the open order: the amount summary, the payment lines, the tender pad
// and the tender buttons. Opened modally by the sale screen's checkout button; it leaves by the
// completion (receipt printed, sale screen reset), the hold, or the exit once nothing half-paid
// is left.
class frmSale10 : public QDialog {
    Q_OBJECT
public:
    explicit frmSale10(TerminalSession& session);

    void cmdPOSRun_Click(int index);
    void cmdCard_Click(int index);
    void optCashGubun_Click(int index);
    void SP2_Click(int row);
    void lblFExit1_Click();
    void cmdOK_Click();
    void cmdCancle_Click();
    // Escape and the window's close take the exit's way, with its check.
    void reject() override;

    Checkout& logic() { return m_logic; }

    QPushButton* lblFExit1 = nullptr;
    QFrame* Frame1 = nullptr;
    QFrame* Frame4 = nullptr;
    std::array<QLabel*, 4> lblMsg{};
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancle = nullptr;
    SpreadGrid* SP1 = nullptr;
    TenderPad* pad = nullptr;
    std::array<QPushButton*, 9> cmdPOSRun{};

private:
    void Form_cls_rtn();
    void refresh();
    void act(Checkout::Step step);
    // The end of a completed sale: its receipt and alteration tags in "POS" mode.
    void gsSaleCompletePrint();
    void setColours(const QString& colour);

    TerminalSession& m_session;
    Checkout m_logic;
};
