#pragma once

#include "orderkey.h"

#include <QList>
#include <QString>

#include <optional>

struct StoreContext;
struct PaymentRow;

// The receipts a terminal owes its customers (S_RECEIPTOWED): a sale or a collection completed
// whose receipt has not reached the printer. The completion writes the row in its own unit and the
// print deletes it, so a terminal that died in between leaves it behind; the next start of that
// terminal tells the clerk which receipts to print again. No widgets here.

// The receipt of the order's sale (`paySeq` 0) or of the collection of its receivable line
// `paySeq` is owed by `terminal`, inside the caller's transaction. False when the write failed
// (already reported).
bool gfOweReceipt(const OrderKey& key, int paySeq, const QString& terminal);
// That receipt went to the printer. False when the delete failed (already reported).
bool gfReceiptPrinted(const OrderKey& key, int paySeq);
// Every receipt of the order went to the printer: the reprint prints the sale with its
// collections. False when the delete failed (already reported).
bool gfOrderReceiptsPrinted(const OrderKey& key);

// Stores a collection's approval the payment journal kept (passed over when stored already); when
// the receivable is then covered and still open, the collection's completion never ran, so its
// receipt is owed by this terminal's next copy (copiesName()). False when a step failed (reported).
bool gfStoreRecoveredCollection(const OrderKey& key, int paySeq, const PaymentRow& row);

// One receipt owed, as the clerk is told of it.
struct OwedReceipt {
    QString ordDt;
    QString ordSeq;
    int paySeq = 0;  // 0 the sale's receipt, else the collection of that receivable line
    QString billNo;
    QString custName;
};

class OwedReceipts {
public:
    // The opened shop's receipts; `terminal` is this session's name (TerminalSession::terminalId).
    OwedReceipts(const StoreContext& shop, QString terminal);

    // The receipts the earlier copies of this terminal (holds.h copyPatterns) left owed
    // in the shop, by day and order; they become this session's, so it tells of them once and
    // the next start tells again of those still not printed. No value when a statement failed
    // (already reported).
    std::optional<QList<OwedReceipt>> takeOverFromEarlierCopies();
    // What the clerk is told of the receipts taken over: which bills, whose, and where to print
    // them. No value when there is none (or the read failed, which was reported).
    std::optional<QString> notice();
    // The text of that notice.
    static QString noticeText(const QList<OwedReceipt>& receipts);

private:
    const StoreContext& m_shop;
    const QString m_terminal;
};
