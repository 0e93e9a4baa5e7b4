#pragma once

#include "orderkey.h"
#include "outcome.h"
#include "paymentjournal.h"
#include "paymentlines.h"
#include "tenders.h"
#include "vanpaymentform.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

struct StoreContext;
struct VanResult;
class TerminalSession;

// The payment pad every payment window works on: the amount box, the balance and the change,
// the instalment and the cash receipt chosen, the payment lines, and what each tender does with
// them: the checks a tender must pass, the card-service calls, the journal of what the service
// approved, the store of the lines and the completion. The checkout and the collection are two
// policies on it (what completes, what is stored, where the exit goes); the refund uses its
// card-service call. No widgets here: a window shows these values and hands its clicks over.

// The instalment captions of the pad's instalment buttons, lump sum first.
const QStringList& gfInstalmentCaptions();
// The instalment button's caption and its two-digit tag for pad button `index` (0 lump sum);
// no value for an index the pad does not have.
struct InstalmentChoice {
    QString caption;
    QString tag;
};
std::optional<InstalmentChoice> gfInstalmentChoice(int index);
// The cash-receipt kind a payment line's receipt is of (income deduction, business proof); none
// for any other line.
std::optional<CashReceiptKind> gfIssuedKindOfLine(const PaymentRow& row);
// An amount as the card library takes it: nine digits with leading zeros.
QString gfNineDigits(qint64 won);
// What the card company's slip shows of an approval, for the clerk and the error log.
QString gfApprovalDetails(const QString& appNo, const QString& amount, const QString& maskedCard);
// Why a keyed amount cannot be tendered against `amountDue`: beyond the card library's nine
// digits, or below zero where nothing is owed back. No value when it can.
std::optional<QString> gfTenderRefusal(const QString& keyIn, qint64 amountDue);
// A typed or pasted amount as the box shows it ("##,##0", a leading "-" kept, empty and a lone
// "-" as they are); no value for a text that is not a number: anything but digits, group
// separators and a leading sign (letters, inner blanks, an exponent, full-width digits).
std::optional<QString> gfKeyedAmount(const QString& typed);

// The card service's four calls, made for `form` through the card layer (`row` is the line a
// cancel takes back).
enum class ServiceCall { CardAgree, CardCancel, CashAgree, CashCancel };
VanResult gfCallCardService(VanPaymentForm& form, ServiceCall call, int row);

// The fields a card-service request is built from (the original's lblCardAgree 0 to 9).
struct ApprovalFields {
    QString instalment;   // "00" lump sum, else the months
    QString amount;       // the amount to approve, nine digits
    QString serviceCode;  // the shop's card-service code
    QString terminalId;   // the terminal's id at the service
    QString shopId;       // the shop's id at the service
    QString filler;       // the service's 16-character field
    QString targetRow;    // the grid row the answer is written into; empty for a new row
    QString cashKind;     // the cash-receipt kind code ("0", "1", "2"), empty before a choice
    QString identity;     // the cash receipt's telephone or business number, digits only
    QString holdMark;     // the status a hold at the checkout gives the order

    // The field by the card layer's index (0 to 9); empty for another.
    QString at(int index) const;
    // Every press sets the request's fields afresh: the instalment to the filler and the row.
    void clearRequest();
    // The instalment ("00" for a lump sum) and the shop's service fields.
    void setService(const QString& instalmentTag, const StoreContext& shop);
};

// What a payment window does after a step, once it has shown what the step reported.
enum class PadStep {
    None,                // nothing changed, or only a message to show
    Stored,              // the lines are stored; the window stays
    StoreFailed,         // the lines stay in the grid; the window stays
    Completed,           // the payment is complete: the window prints its receipt and closes
    Held,                // the order is held: reset the sale screen, close
    CompletedElsewhere,  // another terminal completed the order: reset the sale screen, close
    HeldElsewhere,       // another terminal holds what the money is for: nothing was sent or
                         // stored; reset the sale screen (the checkout), close
    Reload,              // another terminal wrote the order since: nothing stored; the sale
                         // screen reads the order again, close
    Close,               // leave the window
    Instalment,          // open the instalment panel
    Resume,              // the card service's answer is shown first; then resume() goes on
};

// What a pad button does; each window numbers its buttons (cmdPOSRun) in its own way.
enum class PadKey { Receivable, Card, Cash, Transfer, Hold, Exit, CancelLine, Instalment, Nothing };

// The texts of the window a pad serves, for the error log and the clerk.
struct PadWords {
    QString formName;          // the window's name in error rows ("frmSale10")
    QString unreadableAnswer;  // approved, but the service's answer could not be read
    QString unstoredApproval;  // approved, but the line could not be stored
    QString recordWord;        // what the error log calls the payment's record ("주문")
};

class PaymentPad : public VanPaymentForm {
public:
    using Step = PadStep;

    PaymentPad(TerminalSession& session, PadWords words);

    // Every step returns what the clerk is told last, done() when nothing; anything told before
    // it in the same step is in notices(), in order, and is shown first. Then the window takes
    // next().
    Step next() const { return m_next; }
    const QList<Outcome>& notices() const { return m_notices; }

    // ---- The values the window shows. ----
    // What is still owed after the lines in the grid; the keyed amount only makes change.
    qint64 balance() const { return m_balance; }
    qint64 change() const { return m_change; }
    QString balanceText() const;  // lblText(0)
    QString changeText() const;   // lblText(1)
    const QList<PaymentRow>& rows() const { return m_rows; }
    const ApprovalFields& approval() const { return m_approval; }
    QString instalmentTag() const { return m_instalmentTag; }
    int cashKindShown() const { return m_cashKindShown; }  // the kind button shown chosen, -1 none
    int cashKind() const;                                  // the kind the number frame is for, -1 none
    QString cashNoCaption() const;                         // "전화번호" / "사업자번호"
    bool tenderAreaEnabled() const { return m_frame5; }
    int selectedRow() const { return m_selectedRow; }
    // The focus goes back to the amount box after this press.
    bool wantsKeyFocus() const { return m_focusKey; }
    // The payments in the grid, not all taken back, come to exactly the amount due, yet the
    // payment is not complete: its store or completion failed (the server lost) or the order was
    // taken back after a checkout that never finished. Any tender button or the exit completes
    // it then.
    bool completionDue() const;

    // ---- The window's events. ----
    // The amount box as typed or pasted. A text that is not a number is refused with a message
    // and the box keeps its earlier value.
    Outcome setKeyIn(const QString& text);
    void sPayBalanceView();
    // cmdPOSRun(index).
    Outcome tender(int index);
    // After Resume: what the press that called the card service still had to do.
    Outcome resume();
    // The window's exit: stores first, then refuses (8053) while payments are under way.
    Outcome exit();
    // Stores the lines and completes the payment, as the last tender does.
    Outcome finishPaid();
    // cmdCard(i): the instalment chosen.
    void chooseInstalment(int index);
    // optCashGubun(i), by its button or (fromGrid) by a click on a payment line.
    void chooseCashKind(int index, bool fromGrid = false);
    // Enter in the number box.
    void cashNoEntered(const QString& text);
    // A click on a payment line (rows from 1): the line becomes the selected one, and a cash
    // receipt's line reopens its number frame (true).
    bool paymentRowClicked(int row);

    // ---- VanPaymentForm. ----
    QString cardAgree(int index) const override { return m_approval.at(index); }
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

protected:
    // ---- What each window decides. ----
    virtual qint64 amountDue() const = 0;
    virtual PadKey keyOf(int index) const = 0;
    virtual OrderKey orderKey() const = 0;
    // What the error log names the payment by ("01/01/20261210/001").
    virtual QString recordKey() const = 0;
    // The approval time of a line the pad writes itself.
    virtual QString stamp() const = 0;
    // A sale keyed in after the fact: cards and cash receipts go in without a call.
    virtual bool manualEntry() const { return false; }
    // The clerk reads the card service's answer before the store that follows it.
    virtual bool pausesForService() const { return false; }
    // A refused empty amount proposes the balance in the box again.
    virtual bool proposesBalance() const { return true; }
    // The exit, with nothing keyed while a balance remains, first keys the balance in for the
    // clerk (8055) instead of leaving. The collection leaves at once: its amount box may stay empty
    // there, and a clerk who pays part of a receivable must always be able to go.
    virtual bool exitProposesBalance() const { return false; }
    // A click on a cash receipt's line shows its kind button chosen.
    virtual bool gridClickShowsKind() const { return true; }
    // One more beep after the card service answered a call for this tender.
    virtual bool beepsAfterService(Tender, bool /*cancel*/) const { return false; }
    // What the pad journals of an approval besides the line and its order.
    virtual void describeEntry(PaymentJournalEntry& /*entry*/, const VanResult& /*result*/) const {}
    // The grid into the table: Stored, or the step the failure leaves. Approvals the store took
    // are marked in the journal by settleApprovals().
    virtual Step storeLines() = 0;
    // The store of a tender, before afterStore(): a policy may complete the sale in the same unit.
    virtual Step storeTender() { return storeLines(); }
    // After a stored tender: completes what is paid, else proposes the balance.
    virtual Step afterStore() = 0;
    // After a line was taken back (stored at once): the collection completes as after a tender.
    virtual Step afterCancel() { return storeAndComplete(); }
    // What the exit stores before the window may go.
    virtual Step storeOnExit() { return unstored() ? storeLines() : Step::Stored; }
    virtual Step hold() { return Step::None; }
    // Before the card service is called: the hold on what the money is for (holds.h), taken or
    // renewed in a short unit of its own that checks what the window read still stands. None
    // when it is taken; otherwise the step the refusal leaves, the clerk told why.
    virtual Step takeHold() { return Step::None; }
    virtual Step closeStep() { return Step::Close; }

    // ---- For the policies. ----
    TerminalSession& session() const { return m_session; }
    void tell(const Outcome& outcome);
    // The store of every tender: the box emptied, the grid stored, then afterStore(). A line the
    // press wrote itself that could not be stored is taken out again and the clerk told so: a
    // tender counts only once it is kept.
    Step storeAndComplete();
    // Lines not stored yet, or stored lines taken out of the grid.
    bool unstored() const;
    void reportApproval(const QString& what, const QString& appNo, const QString& amount, const QString& maskedCard);
    // After a store: the approvals it took are marked stored in the journal; when it failed,
    // every one not stored is told with what the clerk needs to find it.
    void settleApprovals(bool stored);
    // After a store the order refused for good (completed, changed, taken or deleted elsewhere):
    // this window's approvals not stored are no longer the order's. Each leaves the grid, is
    // cancelled through the card service at once and told with its number and amount; one whose
    // cancel fails stays in the journal marked to be cancelled, for every start to try again.
    void cancelOrphanedApprovals();
    // Clears the pad for a new opening: its lines, box, choices and the approvals of this window.
    void resetPad();

    QList<PaymentRow> m_rows;
    // Stored numbers of stored lines taken out of the grid since the last store.
    QList<int> m_removed;
    QString m_keyIn;
    ApprovalFields m_approval;
    int m_cashKindShown = -1;
    bool m_loaded = false;
    bool m_frame5 = true;
    bool m_focusKey = false;
    QString m_cashPayName;
    // Approvals journaled but not yet in the table, with what a clerk needs to find them.
    struct PendingApproval {
        QString journalId;
        QString appNo;
        QString amount;
        QString maskedCard;
    };
    QList<PendingApproval> m_pending;
    // An approval of this step was journaled without forcing the disk.
    bool m_journalUnforced = false;

private:
    // What a press still does after the card service's answer was shown.
    enum class AfterService { Nothing, Store, StoreCancel };
    // Runs one step: collects what it tells and leaves the window's next step.
    Outcome run(Step (PaymentPad::*step)());
    // At a step's end: approvals journaled by it and not stored are forced to disk.
    void keepPendingOnDisk();
    void reportJournalFailure(const PaymentJournal& journal) const;
    // Sends one request through the card layer; what it approved goes to the journal at once.
    // True when the clerk must first be told something.
    bool callService(ServiceCall call, int row);
    // Every call under the hold (takeHold): the step the press ends with now (the hold refused,
    // or the answer to show first, `then` after it), or none to go on.
    std::optional<Step> heldCall(ServiceCall call, int row, AfterService then);
    bool serviceOn() const;
    // The clerk reads the service's answer first; resume() then does `then`.
    Step pause(AfterService then);
    void beepAfterService(Tender tender, bool cancel);
    Step resumeStep();
    Step tenderStep();
    Step exitStep();
    Step tenderReceivable();
    Step tenderCard();
    Step tenderCash(Tender tender);
    Step cancelLine();
    void appendDirectLine(Tender tender, qint64 keyed);
    Step refuse(int message);

    TerminalSession& m_session;
    PadWords m_words;
    int m_pressed = 0;
    qint64 m_balance = 0;
    qint64 m_change = 0;
    QString m_instalmentCaption;
    QString m_instalmentTag;
    int m_selectedRow = 0;
    Step m_next = Step::None;
    AfterService m_afterService = AfterService::Nothing;
    QList<Outcome> m_told;
    QList<Outcome> m_notices;
    QString m_stamp;
    // The line the running press wrote without a call, until it is stored.
    std::optional<int> m_directRow;
};
