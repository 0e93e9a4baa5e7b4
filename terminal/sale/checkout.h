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

// What the sale screen hands over when the checkout opens: its totals as numbers.
struct CheckoutSummary {
    qint64 purchaseTotal = 0;    // the summary's row 1
    qint64 schoolTransfer = 0;   // row 2
    qint64 discountAmount = 0;   // row 3
    qint64 discountPercent = 0;  // row 4
    qint64 amountDue = 0;        // row 5
    qint64 alterationFee = 0;
    qint64 parcelFee = 0;
    QString processingDate;      // the sale screen's processing date, YYYYMMDD
};

// Stores what the payment journal holds that never reached the table (an approval number already
// stored for its order is passed over). The terminal's start and every checkout call it; false
// when a store failed (reported), the entries then wait for the next call.
bool gfStorePaymentJournal();

struct StoreContext;

// The tender pad's figures, shared by every payment window: the amount box as the pad leaves it
// (empty: the whole amount when nothing is paid, else "0"; a lone "-" as "-0"), what is still to
// pay after the lines and the box, and the change when the box holds more.
struct PadFigures {
    QString keyIn;
    QString balance;
    QString change;
};
PadFigures gfPadFigures(const QList<PaymentRow>& rows, qint64 amountDue, const QString& keyIn);
// The instalment button's caption and its two-digit tag for pad button `index` (0 lump sum);
// no value for an index the pad does not have.
struct InstalmentChoice {
    QString caption;
    QString tag;
};
std::optional<InstalmentChoice> gfInstalmentChoice(int index);
// The cash-receipt kind a payment line's receipt is of ("소득공제" 0, "사업증빙" 1), -1 for none.
int gfCashKindOfLine(const PaymentRow& row);
// The name of a receipt-kind code ("0" 소득공제, "1" 사업증빙, "2" 미발행); empty for another.
QString gfCashKindName(const QString& code);
// An amount as the card library takes it: nine digits with leading zeros.
QString gfNineDigits(qint64 won);
// The approval fields every press of a payment window sets afresh (lblCardAgree 0 and 2 to 5):
// the instalment ("00" for a lump sum), the shop's service code, terminal id, id at the service
// and the 16-character field.
void gfSetVanFields(std::array<QString, 10>& cardAgree, const QString& instalmentTag, const StoreContext& shop);
// What the card company's slip shows of an approval, for the clerk and the error log.
QString gfApprovalDetails(const QString& appNo, const QString& amount, const QString& maskedCard);

// Why a keyed amount cannot be tendered against `amountDue`: beyond the card library's nine
// digits, or below zero where nothing is owed back. No value when it can.
std::optional<QString> gfTenderRefusal(const QString& keyIn, qint64 amountDue);

// What the receipt takes of the order besides the checkout's figures.
struct SaleScreenSlip {
    QString school;
    QString customer;
    QString telephone;
    QString memo;
    GridRows lines;     // the sale lines, in the sale screen's columns
    GridRows repairs;   // the alteration lines, the receipt number in column 14
};

class Checkout;
struct HeldOrder;
struct StoreContext;
class TerminalSession;
// The sale receipt of a completed checkout: the shop, the clock, the bill number, the order's
// lines and alteration rows, the checkout's figures and payment lines, the notice.
SaleReceipt gfCheckoutReceipt(const StoreContext& shop, const Checkout& checkout, const SaleScreenSlip& order);

class Checkout : public VanPaymentForm {
public:
    // Works on the terminal's session: its shop, the order on the sale screen and the held-order
    // pick the completion clears.
    explicit Checkout(TerminalSession& session)
        : m_session(session)
    {
    }

    // What the window does after a step, once it has shown what the step reported.
    enum class Step {
        None,       // nothing changed, or only a message to show
        Stored,     // the lines are stored; the window stays
        StoreFailed,  // the lines stay in the grid; the window stays
        Completed,  // the sale is complete: print its receipt, reset the sale screen, close
        Held,       // the order is held: reset the sale screen, close
        CompletedElsewhere,  // another terminal completed the order: reset the sale screen, close
        Reload,     // another terminal wrote the order since: nothing stored; the sale screen
                    // reads the order again, close
        Close,      // leave the window
        Instalment, // open the instalment panel
        Resume,     // the card service's answer is shown first; then resume() stores and goes on
    };

    static const QStringList kSummaryCaptions;  // "구매총액" .. "받을금액"
    static const QStringList kInstalmentCaptions;  // "일시불", "2", "3 개월", ...

    // Form_cls_rtn: the summary, the fees, the stored lines of the order (after storing what the
    // payment journal still holds) and the balance. Failed when the read failed (already reported).
    Outcome setup(const CheckoutSummary& summary);

    // Every step below returns what the clerk is told last, done() when nothing; anything told
    // before it in the same step is in notices(), in order, and is shown first. Then the window
    // takes next().
    Step next() const { return m_next; }
    const QList<Outcome>& notices() const { return m_notices; }

    // ---- The values the window shows. ----
    QString summaryText(int row) const;  // rows 1..5, "##,##0"
    qint64 summaryValue(int row) const;
    qint64 amountDue() const { return m_summary.amountDue; }
    QString balanceText() const { return m_balance; }  // lblText(0)
    QString changeText() const { return m_change; }    // lblText(1)
    QString repairFeeText() const;
    QString parcelFeeText() const;
    qint64 repairFee() const { return m_summary.alterationFee; }
    qint64 parcelFee() const { return m_summary.parcelFee; }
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
    Outcome finishPaid();
    // The receipt of the completed sale, from the order read back and this checkout's figures.
    // No value when the read failed (already reported).
    std::optional<SaleReceipt> completedReceipt() const;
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
    Outcome tender(int index);
    // After Resume: what the press that called the card service still had to do.
    Outcome resume();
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
    Outcome exit();
    // While the window is open, this terminal is at the order: the window renews its claim now
    // and then, and gives it up when it closes, whatever closed it.
    void renewClaim() const;
    void leave() const;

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
    // What a press still does after the card service's answer was shown.
    enum class AfterVan { Nothing, Store, StoreCancel };
    // Runs one step: collects what it tells and leaves the window's next step.
    Outcome run(Step (Checkout::*step)(int), int arg = 0);
    void tell(const Outcome& outcome);
    // Sends one request through the card layer; what it approved goes to the journal at once.
    // True when the clerk must first be told something (the step then pauses with Resume).
    bool approveThroughVan(VanCall call, int row);
    Step pauseAfterVan(AfterVan then);
    Step resumeStep(int);
    Step tenderStep(int index);
    Step exitStep(int);
    Step finishPaidStep(int);
    // Why the keyed amount cannot be tendered: beyond the card library's nine digits, or below zero
    // on a sale that owes nothing back. No value when it can.
    std::optional<QString> keyedRefusal() const;
    Step store();
    Step storeOnly();
    Step storeCancel();
    // The guard of every write of the order, on what this terminal last read or wrote of it;
    // inside the write's transaction.
    OrderGuard guardWrite() const;
    void reportApproval(const QString& what, const QString& appNo, const QString& amount, const QString& maskedCard);
    void reportUnstoredApprovals();
    void forgetStoredApprovals();
    Step complete();
    Step sPayHold();
    Step cancelLine();
    Step tenderReceivable();
    Step tenderCard();
    Step tenderCash(const QString& payName);
    void appendDirectLine(const QString& payName, qint64 keyed);
    QString stamp() const;

    CheckoutSummary m_summary;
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
    Step m_next = Step::None;
    AfterVan m_afterVan = AfterVan::Nothing;
    QList<Outcome> m_told;
    QList<Outcome> m_notices;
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
