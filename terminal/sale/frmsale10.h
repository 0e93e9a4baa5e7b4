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
// and the tender buttons. The sale screen makes it, hands it its totals (Form_cls_rtn) and runs
// it modally; it leaves by the completion (receipt printed), the hold, or the exit once nothing
// half-paid is left, and then says whether the sale screen must be reset.
class frmSale10 : public QDialog {
    Q_OBJECT
public:
    explicit frmSale10(TerminalSession& session);

    // Opens the checkout on the sale screen's totals: the summary, the stored lines, the balance.
    void Form_cls_rtn(const CheckoutSummary& summary);
    // After the window closed: the sale was completed or held (or completed elsewhere), so the
    // sale screen starts over.
    bool resetsSaleScreen() const { return m_resetSale; }
    // After the window closed: another terminal wrote the order meanwhile and nothing was stored,
    // so the sale screen reads the order again.
    bool reloadsSaleScreen() const { return m_reloadSale; }

    void cmdPOSRun_Click(int index);
    void lblFExit1_Click();
    void cmdOK_Click();
    void cmdCancle_Click();
    // Escape and the window's close take the exit's way, with its check.
    void reject() override;
    // However the window closes, the terminal is no longer at the order.

    Checkout& logic() { return m_logic; }
    // The claim timer's tick: the claim is renewed only while the window itself waits for the
    // clerk, never from inside a box a step has open.
    void renewClaim();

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
    void refresh();
    // Shows what a step reported, in order, and takes the step the logic leaves next.
    void act(const Outcome& reported);
    // The end of a completed sale: its receipt and alteration tags in "POS" mode.
    void gsSaleCompletePrint();
    void setColours(const QString& colour);

    TerminalSession& m_session;
    Checkout m_logic;
    bool m_resetSale = false;
    bool m_reloadSale = false;
};
