#pragma once

#include "creditreceipt.h"
#include "holds.h"
#include "outcome.h"
#include "paymentlines.h"
#include "paymentpad.h"
#include "terminalsession.h"

#include <QList>
#include <QString>

#include <optional>

// The collection of one open receivable line, a policy on the payment pad: its summary, the
// payment lines taken since the window opened, their store in S_CREDIT and the completion with
// its receipt. No widgets here: the collection windows show these values and hand their clicks
// over. The card layer and the collection receipt work on it directly.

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

class Collection : public PaymentPad, public CollectionWindow {
public:
    Collection(TerminalSession& session, CollectionOrigin origin);

    // The summary, an empty payment grid and the amount owed in the amount box. From the sale
    // screen, the payments the journal still holds are stored first.
    void setup(const ReceivableToCollect& line);

    // ---- The values the window shows. ----
    CollectionOrigin origin() const { return m_origin; }
    const ReceivableToCollect& receivable() const { return m_line; }
    QString summaryText(int row, int column) const;  // rows 1..5, columns 1..2
    // The payment lines with their CREDITSEQ once stored.
    QList<CollectionLine> lines() const;
    // After Completed: the list the collection came from is to be read again (from the list) or
    // the sale screen reset (from the sale screen).
    bool listRefreshWanted() const { return m_refreshList; }
    bool saleResetWanted() const { return m_resetSale; }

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

    // ---- The hold on the receivable (holds.h). ----
    // The window's timer: renews the hold while the window is open.
    void renewHold() const;
    // The window closes: the hold, if this window took one, is given up.
    void releaseHold();

protected:
    qint64 amountDue() const override { return m_line.owed; }
    PadKey keyOf(int index) const override;
    OrderKey orderKey() const override;
    QString recordKey() const override;
    QString stamp() const override;
    // From the sale screen the box stays as it is, and a click on a payment line reopens the
    // number entry without changing which kind button shows as chosen.
    bool proposesBalance() const override { return fromList(); }
    bool gridClickShowsKind() const override { return fromList(); }
    bool beepsAfterService(Tender tender, bool cancel) const override;
    void describeEntry(PaymentJournalEntry& entry, const VanResult& result) const override;
    // The grid into S_CREDIT in one transaction: Stored, or None when it failed (reported),
    // nothing written.
    Step storeLines() override;
    // The receipt when the payments cover what is owed.
    Step afterStore() override;
    Step closeStep() override;
    // Before a card call: the receivable held for this terminal and still as the window read it.
    Step takeHold() override;

private:
    // What the receivable's stored state is: its collection lines and whether the receivable line
    // is still open. A change of any of it means another terminal collected, refunded or settled
    // it since this window read it.
    struct Fingerprint {
        qint64 lines = 0;
        qint64 greatestSeq = 0;
        qint64 amount = 0;
        qint64 cancelled = 0;
        bool open = false;
        bool operator==(const Fingerprint&) const = default;
    };
    enum class Guard { Passed, Changed, HeldElsewhere, Failed };

    bool fromList() const { return m_origin == CollectionOrigin::ReceivableList; }
    HoldSubject holdSubject() const { return HoldSubject::paymentLine(orderKey(), m_line.paySeq); }
    std::optional<Fingerprint> readFingerprint() const;
    // Inside the caller's unit: takes the hold and checks the receivable against what the window
    // read; `holder` names the other terminal when it holds it.
    Guard guard(QString* holder) const;
    // Tells the clerk why the guard refused and gives the step that closes the window, whose
    // opener then reads the receivable again.
    Step refused(Guard guard, const QString& holder);
    // The grid into S_CREDIT under the guard, in one unit: Stored; None when it failed (reported),
    // nothing written; or the refusal's step.
    Step writeLines();
    // The statements of the store inside writeLines' unit; the numbers drawn for the new lines.
    bool writeLinesInUnit(QList<int>& drawn);

    CollectionOrigin m_origin;
    ReceivableToCollect m_line;
    bool m_closed = false;
    bool m_refreshList = false;
    bool m_resetSale = false;
    // The receivable as this window read it at its opening or left it with its last store.
    std::optional<Fingerprint> m_read;
    bool m_holding = false;
};
