#pragma once

#include "openorder.h"
#include "outcome.h"
#include "paymentlines.h"
#include "paymentpad.h"
#include "saleslips.h"

#include <QList>
#include <QString>

#include <optional>

// The checkout of the open order, a policy on the payment pad: its amount summary and fees, the
// payment lines written over the order's stored ones, the hold, and the completion of the sale
// with its bill number and receipt. A sale keyed in after the fact takes cards and cash receipts
// without a call. No widgets here: the window shows these values and hands its clicks over.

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

class Checkout : public PaymentPad {
public:
    // Works on the terminal's session: its shop, the order on the sale screen and the held-order
    // pick the completion clears.
    explicit Checkout(TerminalSession& session);

    static const QStringList kSummaryCaptions;  // "구매총액" .. "받을금액"

    // Form_cls_rtn: the summary, the fees, the stored lines of the order (after storing what the
    // payment journal still holds) and the balance. Failed when the read failed (already reported).
    Outcome setup(const CheckoutSummary& summary);

    // ---- The values the window shows. ----
    QString summaryText(int row) const;  // rows 1..5, "##,##0"
    qint64 summaryValue(int row) const;
    qint64 amountDue() const override { return m_summary.amountDue; }
    QString repairFeeText() const;
    QString parcelFeeText() const;
    qint64 repairFee() const { return m_summary.alterationFee; }
    qint64 parcelFee() const { return m_summary.parcelFee; }
    QString billNo() const { return m_billNo; }
    QString notice() const { return m_notice; }  // the school's notice read for the receipt
    bool loaded() const { return m_loaded; }
    // The receipt of the completed sale, from the order read back and this checkout's figures.
    // No value when the read failed (already reported).
    std::optional<SaleReceipt> completedReceipt() const;
    bool receivableEnabled() const { return m_receivable; }
    int cashKind() const { return cashKindShown(); }  // -1 none, 0 income deduction, 1 business proof
    QString manualNoticeDate() const;                 // "2021년 08월 27일"
    bool manualMode() const;
    // While the window is open, this terminal is at the order: the window renews its claim now
    // and then. Closed, the order is still on the sale screen, which keeps the claim.
    void renewClaim() const;

protected:
    PadKey keyOf(int index) const override;
    OrderKey orderKey() const override;
    QString recordKey() const override;
    QString stamp() const override;
    bool manualEntry() const override { return manualMode(); }
    bool exitProposesBalance() const override { return true; }
    bool pausesForService() const override { return true; }
    Step storeLines() override;
    Step storeTender() override;
    Step afterStore() override;
    Step afterCancel() override;
    Step storeOnExit() override { return storeLines(); }
    Step hold() override;
    Step takeHold() override;
    void describeEntry(PaymentJournalEntry& entry, const VanResult& result) const override;

private:
    // What the clerk is told, and the step left, of a write the guard held back.
    Step refusedWrite(OrderGuard guard);
    // The guard of every write of the order, on what this terminal last read or wrote of it;
    // inside the write's transaction.
    OrderGuard guardWrite() const;
    // The lines into the table; `completing`, the sale's completion in the same unit.
    Step writeLines(bool completing);
    // The school's notice for the receipt; false when the read failed (reported).
    bool readNotice();
    // The completion's writes inside the caller's transaction: the bill number, the head, the
    // roster entry. False when one could not be written; a refused bill number in `billRefusal`.
    bool writeCompletion(Outcome* billRefusal);
    // The completion on its own unit, after lines stored without it.
    Step complete();
    // What a completed sale leaves on the session.
    Step completed();

    CheckoutSummary m_summary;
    QString m_billNo;
    bool m_receivable = false;
    QString m_notice;
    // The last store completed the sale with its lines.
    bool m_completedInStore = false;
    // The completion the last store tried failed, and the database layer reported it.
    bool m_completionReported = false;
};
