#pragma once

#include "openorder.h"
#include "outcome.h"
#include "paymentlines.h"
#include "saleslips.h"
#include "vanpaymentform.h"

#include <QList>
#include <QString>

#include <array>
#include <functional>
#include <optional>

// The checkout of the open order: its amount summary, the payment lines in their grid, the tender
// pad's values (keyed amount, balance, change, instalment, cash-receipt kind and number) and what
// each tender button does with them, down to the completion of the sale. No widgets here: the
// window shows these values and hands its clicks over.

// What the sale screen hands over when the checkout opens.
struct CheckoutOpening {
    // lblValue(1), (2), (4), (3), (5): purchase total, school transfer, discount amount, discount
    // percent, amount due; the summary's rows 1 to 5.
    std::array<QString, 5> summary;
    QString repairFee;       // lblValue(7)
    QString parcelFee;       // lblValue(6)
    QString processingDate;  // the sale screen's processing date, YYYYMMDD
};

// Stores what the payment journal holds that never reached the table (an approval number already
// stored for its order is passed over). The terminal's start and every checkout call it; false
// when a store failed (reported), the entries then wait for the next call.
bool gfStorePaymentJournal();

// What the receipt takes from the sale screen.
struct SaleScreenSlip {
    QString school;     // lblSchool(2)
    QString customer;   // lblSchool(3)
    QString telephone;  // lblSchool(4)
    QString memo;       // txtMemo
    GridRows lines;     // SP1
    GridRows repairs;   // SP3
};

class Checkout;
struct StoreContext;
class TerminalSession;
// The sale receipt of a completed checkout: the shop, the clock, the bill number, the sale
// screen's lines and alteration rows, the checkout's figures and payment lines, the notice.
SaleReceipt gfCheckoutReceipt(const StoreContext& shop, const Checkout& checkout, const SaleScreenSlip& screen);

class Checkout : public VanPaymentForm {
public:
    // Works on the terminal's session: its shop, the order on the sale screen and the held-order
    // pick the completion clears.
    explicit Checkout(TerminalSession& session)
        : m_session(session)
    {
    }

    // What a press of a tender button led to; the window acts on it.
    enum class Step {
        None,       // a message was shown or nothing changed
        Stored,     // the lines are stored; the window stays
        StoreFailed,  // the lines stay in the grid; the window stays
        Completed,  // the sale is complete: print its receipt, reset the sale screen, close
        Held,       // the order is held: reset the sale screen, close
        CompletedElsewhere,  // another terminal completed the order: reset the sale screen, close
        Close,      // leave the window
        Instalment, // open the instalment panel
    };

    static const QStringList kSummaryCaptions;  // "구매총액" .. "받을금액"
    static const QStringList kInstalmentCaptions;  // "일시불", "2", "3 개월", ...

    // Form_cls_rtn: the summary, the fees, the stored lines of the order (after storing what the
    // payment journal still holds) and the balance. False when the read failed (already reported).
    bool setup(const CheckoutOpening& opening);

    // ---- The values the window shows. ----
    QString summaryText(int row) const { return row >= 1 && row <= 5 ? m_summary.at(size_t(row - 1)) : QString(); }  // rows 1..5
    qint64 amountDue() const;
    QString balanceText() const { return m_balance; }  // lblText(0)
    QString changeText() const { return m_change; }    // lblText(1)
    QString repairFeeText() const { return m_repairFee; }
    QString parcelFeeText() const { return m_parcelFee; }
    const QList<PaymentRow>& rows() const { return m_rows; }
    QString billNo() const { return m_billNo; }
    QString notice() const { return m_notice; }  // the school's notice read for the receipt
    bool loaded() const { return m_loaded; }
    bool tenderAreaEnabled() const { return m_frame5; }
    // The payments in the grid, not all taken back, come to exactly the amount due, yet the sale
    // is not complete: its completion failed (the server lost) or the order was taken back after
    // a checkout that never finished. Any tender button or the exit completes it then.
    bool completionDue() const;
    // Stores the lines and completes the sale (Completed), as the last payment does.
    Step finishPaid();
    bool receivableEnabled() const { return m_receivable; }
    int cashKind() const { return m_cashKind; }  // -1 none, 0 income deduction, 1 business proof
    QString cashNoCaption() const;                // "전화번호" / "사업자번호"
    QString manualNoticeDate() const;             // "2021년 08월 27일"
    QString instalmentTag() const { return m_instalmentTag; }
    bool manualMode() const;
    // The focus goes back to the amount box after this press.
    bool wantsKeyFocus() const { return m_focusKey; }

    // ---- The window's events. ----
    // The amount box changed (already retyped "##,##0" by the window).
    void setKeyIn(const QString& text);
    void sPayBalanceView();
    // cmdPOSRun(index).
    Step tender(int index);
    // cmdCard(i): the instalment chosen.
    void chooseInstalment(int index);
    // optCashGubun(i): the kind chosen; the number frame opens.
    void chooseCashKind(int index);
    // Enter in the number box.
    void cashNoEntered(const QString& text);
    // A click on a payment line (rows from 1): the line becomes the selected one, and a cash
    // receipt's line reopens its number frame (true).
    bool paymentRowClicked(int row);
    int selectedRow() const { return m_selectedRow; }
    // lblFExit1 and the back button: stores first, then refuses (8053) while payments are under
    // way; Close when the window may go.
    Step exit();

    // ---- VanPaymentForm. ----
    QString cardAgree(int index) const override { return index >= 0 && index < 10 ? m_cardAgree.at(size_t(index)) : QString(); }
    QString instalmentCaption() const override { return m_instalmentCaption; }
    QString cashPayName() const override { return m_cashPayName; }
    QString keyIn() const override { return m_keyIn; }
    int paymentRowCount() const override { return int(m_rows.size()); }
    void setPaymentRowCount(int rows) override;
    QString paymentText(int row, int column) const override;
    void setPaymentText(int row, int column, const QString& text) override;
    void beep() override;

    // The window's beep (tests count them).
    std::function<void()> onBeep;

private:
    TerminalSession& m_session;
    enum class VanCall { CardAgree, CardCancel, CashAgree, CashCancel };
    // Sends one request through the card layer; what it approved goes to the journal at once.
    void approveThroughVan(VanCall call, int row);
    // Why the keyed amount cannot be tendered: beyond the card library's nine digits, or below zero
    // on a sale that owes nothing back. No value when it can.
    std::optional<QString> keyedRefusal() const;
    Step store();
    Step storeOnly();
    // Whether the open order is completed in the table (another terminal took it back and
    // finished it); locks its head inside a transaction. No value when the read failed.
    std::optional<bool> completedElsewhere() const;
    void reportUnstoredApprovals();
    void forgetStoredApprovals();
    Step complete();
    Step sPayHold();
    Step cancelLine();
    Step tenderReceivable();
    Step tenderCard();
    Step tenderCash(const QString& payName);
    void appendDirectLine(const QString& payName, qint64 keyed);
    bool keyedTooLarge();
    void journalApproval(int firstRow, int count);
    QString stamp() const;

    std::array<QString, 5> m_summary;
    QString m_repairFee;
    QString m_parcelFee;
    QString m_processingDate;
    QList<PaymentRow> m_rows;
    QString m_keyIn;
    QString m_balance = QStringLiteral("0");
    QString m_change = QStringLiteral("0");
    std::array<QString, 10> m_cardAgree;
    QString m_instalmentCaption = QStringLiteral("일시불");
    QString m_instalmentTag;
    QString m_cashPayName;
    int m_cashKind = -1;
    int m_selectedRow = 0;
    QString m_billNo;
    bool m_loaded = false;
    bool m_frame5 = true;
    bool m_receivable = false;
    bool m_focusKey = false;
    QString m_stamp;
    QString m_notice;
    // Approvals journaled but not yet in the table, with what a clerk needs to find them.
    struct PendingApproval {
        QString journalId;
        QString appNo;
        QString amount;
        QString maskedCard;
    };
    QList<PendingApproval> m_pending;
};
