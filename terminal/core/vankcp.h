#pragma once

#include "outcome.h"
#include "paymentjournal.h"
#include "vanpaymentform.h"

#include <QString>
#include <QStringList>

// Card and cash-receipt approvals and cancels through the approval service (vantransport.h).
// Each call sends one request built from the window's values and, when the service accepts,
// writes one payment line into the window's grid (and, for a cancel, marks the cancelled line).
// Error rows are written here; what the clerk must be told comes back in the result, for the
// window to show, and the result tells the caller what to journal and store.

enum class VanOutcome {
    Approved,    // the service accepted: the line is in the grid
    Refused,     // the service refused: its code and text are in the notice
    CallFailed,  // the call did not reach an answer (time-out): the notice says so
    Error,       // anything else, reported through the error log; see VanResult::serviceAccepted
};

struct VanResult {
    VanOutcome outcome = VanOutcome::Error;
    bool cancel = false;  // a cancel operation

    // Approved: the row of the new line and its cells as the grid holds them, column 1 first.
    int row = 0;
    QStringList cells;
    // Cancels: the cancelled row, its approval number (trimmed) and, when Approved, the marks it
    // got: CANCELGB, APPSORDT, CANCELDT.
    int cancelledRow = 0;
    QString cancelledAppNo;
    QStringList cancelMarks;

    // True when the service accepted, also when its answer could then not be read (Error): the
    // money has moved and the caller must keep these, whatever the grid holds.
    bool serviceAccepted = false;
    QString appNo;       // item 21, empty when the answer is too short to hold it
    QString amount;      // item 15 as the answer gives it
    QString maskedCard;  // item 6, masked: the card number, or the identity of a cash receipt
    QString appDtTm;     // item 12

    QString resultCode;  // Refused: the service's result code
    // What the clerk is told of a refusal or an unanswered call; nothing to show otherwise.
    Outcome notice;
};

VanResult CardAgreeKcp(VanPaymentForm& form);
VanResult CardCancelKcp(VanPaymentForm& form, int row);
VanResult CashAgreeKcp(VanPaymentForm& form);
VanResult CashCanceKcp(VanPaymentForm& form, int row);

// The journal entry of a call the service accepted (Approved, or Error with serviceAccepted), for
// the order it was made for. A cash-receipt identity goes in masked: the journal holds no secret.
PaymentJournalEntry journalEntry(const VanResult& result, const QString& company, const QString& storeCd,
                                 const QString& ordDt, const QString& ordSeq);

// A card number with every digit but the first six and the last four replaced by "*"; other
// characters stay where they are.
QString maskCardNumber(const QString& number);
// A cash-receipt identity (telephone or business number) with every digit but the last four
// replaced by "*".
QString maskIdentity(const QString& number);
