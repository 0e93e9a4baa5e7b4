#pragma once

#include "outcome.h"
#include "paymentjournal.h"
#include "paymentlines.h"

#include <QString>

struct ApprovalFields;

// Approvals the card company accepted for an order that can no longer take them: another terminal
// completed, changed or took the order while the card was charged, or before the journal's copy
// of the approval reached the table. Such an approval is never put on the order, where it would
// charge the customer twice unseen: it is cancelled through the card service, and one whose
// cancel fails waits in the journal, marked to be cancelled, and is tried again at every start.

struct OrphanCancel {
    bool cancelled = false;
    QString cancelAppNo;  // the cancel's approval number, when cancelled
    QString why;          // when not cancelled: the service's answer, or why nothing was sent
};

// Sends the cancel of the approved card line `approved` as the clerk's cancel of that line would
// send it, with the shop's card-service fields of `service`. A cash receipt is not sent: its
// identity is not kept in the clear, so only the card company's own screen can cancel it.
OrphanCancel gfCancelOrphanedApproval(const PaymentRow& approved, const ApprovalFields& service);

// The approval number, amount and masked card of a journaled approval, for the clerk and the
// error log.
QString gfOrphanDetails(const PaymentJournalEntry& entry);

// "01/01/20261215/001": the order a journal entry is for, as the error log names it.
QString gfJournalOrderKey(const PaymentJournalEntry& entry);

// The journaled approval `entry` can no longer go on its order: it is marked to be cancelled and
// the error log records it. False when the journal cannot take the mark (reported).
bool gfKeepOrphanToCancel(PaymentJournal& journal, const PaymentJournalEntry& entry, const QString& label);

// At the terminal's start: each approval the journal keeps to cancel is sent to the card service
// again, with its shop's card settings; what the clerk reads of them all is one box, each with
// whether it is cancelled now. Nothing to show when none waits.
Outcome gfCancelJournaledOrphans();
