#pragma once

#include "openorder.h"
#include "refundlines.h"
#include "refundrun.h"
#include "salelookup.h"
#include "salereceipt.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <array>
#include <optional>

class TerminalSession;

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

// What the lookup hands the refund as it opens it: the picked sale, its bill number and entry mode,
// the sale as the lookup shows it (for the return's receipt) and the sale screen's amount due,
// which a re-sale carries.
struct RefundOpening {
    SaleKey sale;
    QString billNo;
    QString posGb;
    ReprintRequest shown;
    qint64 amountDue = 0;
};

// "환불": the refund of the sale picked in the lookup, one payment line at a time. A click on a
// marked line refunds it, through the card layer or with the screen's own cancel line, and the
// cancel line is stored at once; once every line is offset the return is completed and its
// receipt printed. Card lines can also be cancelled by force, in the stored data only.
//
// Every cancel line is in the database as soon as it is made (a cancel the card company accepted
// whose store failed waits in the payment journal), so "X" and "닫기" always close the screen.
// The opener hands the sale in with setOpening() before showing it; lookupStale() tells it when
// its list no longer shows the sale as it is, and resold() gives back the order a re-sale made.
class frmReturn05 : public QDialog {
    Q_OBJECT
public:
    explicit frmReturn05(TerminalSession& session);

    void setOpening(const RefundOpening& opening) { m_opening = opening; }
    // The open order the re-sale made, nothing before one did.
    const std::optional<OrderKey>& resold() const { return m_resold; }

    // Loading: the sale handed in and its payment lines.
    void Form_cls_rtn();
    void optReturn_Click(int index);
    // A click on a grid line: the line's refund, or the identity entry of a cash receipt first.
    void SP2_Click(int col, int row);
    // The refund of the grid's active line.
    void cmdReturn_Click();
    // Re-marks and totals the lines; at zero, with every line stored, completes the return.
    // True when the completion ran.
    bool sRefundSave();
    void cmdCancel_Click(int index);
    void cmdReSale_Click();
    void cmdReturnEnd_Click();
    void cmdExit_Click();
    // However the window closes, the holds its refunds took are given up.
    void done(int result) override;

    const QList<RefundLine>& lines() const { return m_run.lines(); }
    OrderKey orderKey() const { return m_run.key(); }
    const RefundRun& run() const { return m_run; }
    // The reason chosen, which the return is recorded with; empty before one is.
    const QString& reason() const { return m_reason; }
    int beepCount() const { return m_beeps; }

    // ---- Controls. ----
    QLabel* lblFTitle1 = nullptr;
    QPushButton* lblFExit1 = nullptr;
    QFrame* Frame1 = nullptr;
    std::array<QPushButton*, 4> optReturn{};
    SpreadGrid* SP2 = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdReSale = nullptr;
    QPushButton* cmdReturnEnd = nullptr;
    QPushButton* cmdReturn = nullptr;  // never shown: its click is the refund
    QFrame* Frame2 = nullptr;
    std::array<QPushButton*, 3> cmdCancel{};  // 0 카드분실, 1 카드손상, 2 승인오류
    QFrame* Frame7 = nullptr;
    QLabel* lblCashGubun = nullptr;
    QLineEdit* txtCashNo = nullptr;

Q_SIGNALS:
    // The refund changed the sale: the lookup's list is to be read again.
    void lookupStale();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void setupGrid();
    void showLines();
    void showButtons();
    void gridLeft(int row, int newRow);
    void openIdentity(const QString& caption);
    void identityEntered();
    bool sReturnComplete();
    void beep();
    // Shows what the run told, then the lines.
    void showTold();
    // After a refusal the run read the lines again: the buttons and the lookup follow.
    void linesReadAgain();

    RefundRun m_run;
    RefundOpening m_opening;
    QString m_reason;  // the reason button chosen
    std::optional<OrderKey> m_resold;
    bool m_started = false;
    bool m_loaded = false;
    bool m_filling = false;
    int m_rowStartedByMove = 0;
    int m_beeps = 0;

private:
    TerminalSession& m_session;
};
