#pragma once

#include "collection.h"

#include <QDialog>

#include <array>

class TerminalSession;

class QFrame;
class QPushButton;
class SpreadGrid;
class TenderPad;

// The collection "P.O.S" of one open receivable line: its summary, the payment lines taken since
// it opened, the tender pad and the tender buttons. Opened from the open receivables list
// ("frmSale50") or from the sale screen's "정산" ("frmSale51"), which is the same window on the
// other origin. It leaves by the completion (receipt printed) or by "이전화면" once nothing is
// half-collected.
class frmSale50 : public QDialog {
    Q_OBJECT
public:
    frmSale50(TerminalSession& session, CollectionOrigin origin, const ReceivableToCollect& line);

    // After the window closed: the collection was completed, and the list is to be read again.
    bool completed() const { return m_completed; }
    bool listRefreshWanted() const { return m_logic.listRefreshWanted(); }

    void cmdPOSRun_Click(int index);
    void lblFExit1_Click();
    // Escape takes the exit's way, with its checks.
    void reject() override;
    // However the window closes, the hold it took on the receivable is given up.
    void done(int result) override;

    Collection& logic() { return m_logic; }

    QPushButton* lblFExit1 = nullptr;
    QFrame* Frame1 = nullptr;
    SpreadGrid* SP1 = nullptr;
    TenderPad* pad = nullptr;
    std::array<QPushButton*, 9> cmdPOSRun{};

private:
    void Form_cls_rtn(const ReceivableToCollect& line);
    void refresh();
    // The hold timer's tick.
    void renewHold();
    // Shows what a step reported, in order, and takes the step the logic leaves next.
    void act(const Outcome& reported);

    Collection m_logic;
    bool m_completed = false;
};
