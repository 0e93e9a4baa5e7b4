#pragma once

#include "openorder.h"
#include "outcome.h"
#include "paymentlines.h"
#include "salereceipt.h"

#include <QList>
#include <QString>

#include <optional>

class TerminalSession;

// The return of a whole completed sale, once every payment line of it is offset by a stored
// cancel line: the head marked returned, every line copied into S_RETURN under the shop's next
// return number of the business date, the school-led roster row that held its bill number
// released; after the commit, the return receipt. No widgets here.

struct ReturnRequest {
    OrderKey key;     // the refunded order
    QString retDt;    // the business date, YYYYMMDD
    QString reason;   // the chosen reason's caption, empty when none was chosen
    QString billNo;   // the sale's bill number, empty when it has none
    QString userId;   // the terminal's login
};

struct ReturnRecorded {
    QString retSeq;    // "001" ..
    QString cancelDt;  // the server's local time as written, "YYYY-MM-DD HH:MM:SS"
};

class ReturnCompletion {
public:
    // Works on the terminal's session: its shop and the order on the sale screen.
    explicit ReturnCompletion(TerminalSession& session)
        : m_session(session)
    {
    }

    // Everything in one transaction, or nothing. Refused with a clear message when the shop's
    // returns of the date are used up (999) or when the order is returned already (another
    // terminal got there first: nothing more is written); Failed after the database layer
    // reported a failure.
    Outcome record(const ReturnRequest& request, ReturnRecorded* recorded = nullptr);

    // Whether the order's head carries CANCELDT. No value when the read failed (reported).
    std::optional<bool> isReturned(const OrderKey& key);

    // The return receipt: the sale as the lookup's detail shows it, printed at the terminal's
    // present time, with the refund screen's payment and cancel lines; the shop's number of
    // copies, with the footer and the notice of the sale's school valid today. Refused with 8056
    // when the printer fails to open or to take a copy.
    Outcome printReceipt(const ReprintRequest& sale, const QList<PaymentRow>& payments);
    // Its text without the footer (what printReceipt sends as each copy's body).
    QString receiptText(const ReprintRequest& sale, const QList<PaymentRow>& payments);

private:
    TerminalSession& m_session;
};
