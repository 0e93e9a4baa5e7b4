#pragma once

#include "creditreceipt.h"
#include "outcome.h"
#include "paymentlines.h"
#include "terminalsession.h"
#include "vanpaymentform.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>

// The collection of one open receivable line: its summary, the payment lines taken since the
// window opened, the tender pad's values and what each tender button does with them, down to the
// store of the lines in S_CREDIT and the completion with its receipt. No widgets here: the
// collection windows show these values and hand their clicks over. The card layer and the
// collection receipt work on it directly.

// Where the collection was opened from, which decides the few points where the two windows
// differ.
enum class CollectionOrigin {
    ReceivableList,  // "입금" of the open receivables list
    SaleScreen,      // "정산" of the customer registration
};

// A payment line of the collection and, once its store was committed, its CREDITSEQ.
struct CollectionLine {
    PaymentRow row;
    int creditSeq = 0;  // 0 until stored; a stored line keeps it for good
};

class Collection : public VanPaymentForm, public CollectionWindow {
public:
    Collection(TerminalSession& session, CollectionOrigin origin);

    // What the window does after a step, once it has shown what the step reported.
    enum class Step {
        None,        // the window stays
        Instalment,  // open the instalment panel
        Completed,   // the collection is complete: the window closes
        Close,       // leave the window
    };

    // The summary, an empty payment grid and the amount owed in the amount box. From the sale
    // screen, the payments the journal still holds are stored first.
    void setup(const ReceivableToCollect& line);

    Step next() const { return m_next; }
    // What a step told before the outcome it returned, in order.
    const QList<Outcome>& notices() const { return m_notices; }

    // ---- The values the window shows. ----
    CollectionOrigin origin() const { return m_origin; }
    const ReceivableToCollect& receivable() const { return m_line; }
    QString summaryText(int row, int column) const;  // rows 1..5, columns 1..2
    QString balanceText() const { return m_balance; }
    QString changeText() const { return m_change; }
    const QList<CollectionLine>& lines() const { return m_lines; }
    QList<PaymentRow> rows() const;
    int cashKindShown() const { return m_cashKindShown; }  // the kind button shown chosen, -1 none
    int cashKind() const;                                  // the kind the number frame is for
    QString cashNoCaption() const;
    bool tenderAreaEnabled() const { return m_frame5; }
    int selectedRow() const { return m_selectedRow; }
    bool wantsKeyFocus() const { return m_focusKey; }
    // After Completed: the list the collection came from is to be read again (from the list) or
    // the sale screen reset (from the sale screen).
    bool listRefreshWanted() const { return m_refreshList; }
    bool saleResetWanted() const { return m_resetSale; }

    // ---- The window's events. ----
    void setKeyIn(const QString& text);
    void sPayBalanceView();
    Outcome tender(int index);   // cmdPOSRun(index)
    void chooseInstalment(int index);
    // optCashGubun(i), by its button or (fromGrid) by a click on a payment line.
    void chooseCashKind(int index, bool fromGrid = false);
    void cashNoEntered(const QString& text);
    // A click on a payment line (rows from 1): it becomes the selected one, and a cash receipt's
    // line reopens its number frame (true).
    bool paymentRowClicked(int row);
    // "이전화면": stores what is not stored yet, then refuses (8053) while payments are under way.
    Outcome exit();

    // ---- VanPaymentForm. ----
    QString cardAgree(int index) const override;
    QString instalmentCaption() const override { return m_instalmentCaption; }
    QString cashPayName() const override { return m_cashPayName; }
    QString keyIn() const override { return m_keyIn; }
    int paymentRowCount() const override { return int(m_lines.size()); }
    void setPaymentRowCount(int rows) override;
    QString paymentText(int row, int column) const override;
    void setPaymentText(int row, int column, const QString& text) override;
    void beep() override;

    // ---- CollectionWindow. ----
    QString billText() const override { return summaryText(1, 1); }
    QString amountToCollect() const override { return summaryText(5, 2); }
    QList<SlipPayment> payments() const override;
    QString ordDt() const override { return m_line.ordDt; }
    QString ordSeq() const override { return m_line.ordSeq; }
    QString paySeq() const override { return QString::number(m_line.paySeq); }
    void closeWindow() override { m_closed = true; }
    void resetSaleScreen() override { m_resetSale = true; }
    void refreshReceivableList() override { m_refreshList = true; }

    // The window's beep (tests count them).
    std::function<void()> onBeep;

private:
    enum class VanCall { CardAgree, CardCancel, CashAgree, CashCancel };
    void tell(const Outcome& outcome);
    Step tenderStep(int index);
    Step exitStep();
    Step tenderReceivable();
    Step tenderCard();
    Step tenderCash(const QString& payName);
    Step cancelLine();
    void appendDirectLine(const QString& payName, qint64 keyed);
    // Sends one request through the card layer; what it approved goes to the journal at once.
    void approveThroughVan(VanCall call, int row);
    // The store of the grid and the completion: after every tender and cancel.
    Step storeAndComplete();
    // The grid into S_CREDIT in one transaction; false when it failed (reported), nothing
    // written, and every approval not stored told with what the clerk needs to find it.
    bool store();
    bool storeLines();
    void reportApproval(const QString& what, const QString& appNo, const QString& amount, const QString& maskedCard);
    OrderKey orderKey() const;
    QString formName() const;        // the window's name, for the error log
    QString receivableText() const;  // the receivable's key, for the error log
    bool vanOn() const;
    QString stamp() const;

    TerminalSession& m_session;
    CollectionOrigin m_origin;
    ReceivableToCollect m_line;
    QList<CollectionLine> m_lines;
    QList<int> m_removed;  // CREDITSEQ of stored lines taken out of the grid, until the next store
    QString m_keyIn;
    QString m_balance = QStringLiteral("0");
    QString m_change = QStringLiteral("0");
    std::array<QString, 10> m_cardAgree;  // 9 stays empty: the checkout's hold mark
    QString m_instalmentCaption = QStringLiteral("일시불");
    QString m_instalmentTag;
    QString m_cashPayName;
    int m_cashKindShown = -1;
    int m_selectedRow = 0;
    bool m_loaded = false;
    bool m_frame5 = true;
    bool m_focusKey = false;
    bool m_closed = false;
    bool m_refreshList = false;
    bool m_resetSale = false;
    Step m_next = Step::None;
    QList<Outcome> m_told;
    QList<Outcome> m_notices;
    QString m_stamp;
    // Approvals journaled but not yet in the table, with what a clerk needs to find them.
    struct PendingApproval {
        QString journalId;
        QString appNo;
        QString amount;
        QString maskedCard;
    };
    QList<PendingApproval> m_pending;
};
