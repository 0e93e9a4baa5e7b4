#pragma once

#include "creditreceipt.h"
#include "outcome.h"
#include "paymentlines.h"
#include "paymentpad.h"
#include "terminalsession.h"

#include <QList>
#include <QString>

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

private:
    bool fromList() const { return m_origin == CollectionOrigin::ReceivableList; }
    bool writeLines();

    CollectionOrigin m_origin;
    ReceivableToCollect m_line;
    bool m_closed = false;
    bool m_refreshList = false;
    bool m_resetSale = false;
};
