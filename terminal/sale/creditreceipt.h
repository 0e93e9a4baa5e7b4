#pragma once

#include "outcome.h"
#include "saleslips.h"

#include <QList>
#include <QString>

class TerminalSession;

// What a receivable collection window gives the completion of a collection, and what it does
// for it afterwards. The collection windows (from the receivables list, or from the sale screen
// while the session's order is busy settling) implement it.
class CollectionWindow {
public:
    virtual ~CollectionWindow() = default;

    virtual QString billText() const = 0;         // first summary text: the sale's bill number
    virtual QString amountToCollect() const = 0;  // last summary amount, as shown ("30,000")
    virtual QList<SlipPayment> payments() const = 0;  // the collection's payment lines, in order
    virtual QString ordDt() const = 0;            // the sale the receivable belongs to, "YYYYMMDD"
    virtual QString ordSeq() const = 0;
    virtual QString paySeq() const = 0;           // the receivable payment line of that sale

    virtual void closeWindow() = 0;
    virtual void resetSaleScreen() = 0;           // a collection from the sale screen
    virtual void refreshReceivableList() = 0;     // a collection from the receivables list
};

enum class CreditCompletion {
    NotComplete,  // the payments do not cover the amount yet: nothing happened
    Failed,       // a database step failed (reported); the window stays open
    Completed,    // settled as the payments say, the receipt printed or refused with 8056
};

// Called after each payment step that saved the collection's lines. When the payments cover the
// amount to collect: settles the receivable line (unless part was booked again as a receivable)
// and prints one collection receipt. Refused with 8056 when the printer failed; what came of the
// call is in `completion`. After a Completed one, the window shows the outcome and then calls
// gsCreditCompleted.
Outcome gsCreditCompletePrint(TerminalSession& session, CollectionWindow& frm, CreditCompletion* completion);
// The last steps of every completed collection, printed or not: closes the window and refreshes
// the screen it came from.
void gsCreditCompleted(TerminalSession& session, CollectionWindow& frm);
