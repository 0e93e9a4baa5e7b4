#pragma once

#include "database.h"
#include "orderkey.h"
#include "outcome.h"
#include "saleentry.h"

#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

// The open order written to its five tables: the head, the sale lines, the alteration lines, one
// row per reserved, shipped or altered unit, and the parcel. No widgets here.


// The head's values as the sale screen shows them.
struct OrderHeadValues {
    QString schoolCd;
    QString custName;
    QString custTel;
    QString year;
    qint64 g2bAmt = 0;
    QString g2bGubun;  // the transfer button's caption
    QString memo;
    QString posGb;     // "POS" or "수기"
    QString handDt;    // the sale's date, YYYYMMDD
    QString waitNo;
    QString statNm;
    qint64 dcPro = 0;
    qint64 dcAmt = 0;
    qint64 saleAmt = 0;
    QString recvAmtText;  // the amount due as its label shows it, "12,000"
    QString schBan;
    QString schBun;
    QString schLev;
    QString schDiv;  // "[ 남 ]" / "[ 여 ]"
};

struct OpenOrderInput {
    OrderKey key;
    OrderHeadValues head;
    GridRows lines;     // SP1
    GridRows repairs;   // SP3, 14 columns
    GridRows delivery;  // spDelivery, 7 columns; row 1 is the parcel
    bool hold = false;  // "보 류": an order without a held-order number draws one and becomes "판매"
};

// What a successful save settled; the screen takes it only after the commit.
struct OpenOrderSaved {
    QString receiptNo;  // empty when no line is reserved, altered or shipped
    QString waitNo;
    QString statNm;
};

// ---- Draws and the head update; each runs inside its caller's transaction. ----------------------
// The next held-order number of the shop and day: the highest + 1 as three digits ("000" after
// "999"). The shop's receipt counter row stays written by the caller's transaction until it ends,
// so a draw of another terminal of the shop waits for it and then reads this number. No value
// when a statement failed (already reported).
std::optional<QString> gfDrawWaitNo(const QString& company, const QString& storeCd, const QString& ordDt);
// The shop's next receipt number from its counter row, made on first use from the highest number
// stored; "00001" follows "99998". No value when a statement failed (already reported).
std::optional<QString> gfDrawReceiptNo(const QString& company, const QString& storeCd);
// Test seam: runs in the receipt draw between reading the counter and moving it, so a test can
// move it from another connection, as a concurrent terminal would.
void setReceiptDrawRaceHook(std::function<void(qint64 last)> hook);
// Rewrites the head's columns of the save; NoRow when the order is gone.
db::One gfUpdateOrderHead(const OrderKey& key, const OrderHeadValues& head, qint64 recvAmt, const QString& regDt,
                          const QString& regTm);

// An order read back as the sale screen shows it; the inverse of the save.
struct HeldOrder {
    OrderHeadValues head;  // recvAmtText is not read: the totals recompute it
    QString schoolNm;      // the school name its lines carry
    QString receiptNo;
    GridRows lines;     // by DETAILSEQ, amounts as the save read them ("189,000" for the line amount)
    GridRows repairs;   // by REPAIRSEQ, the receipt number in column 14
    GridRows delivery;  // the parcel in row 1, when there is one
};

class OpenOrder {
public:
    // The order of the key with its lines, alteration lines and parcel. No value when a read
    // failed (already reported); an empty head text when the order has no head.
    std::optional<HeldOrder> load(const OrderKey& key);

    // The memo's column size in CP949 bytes (200 characters).
    static constexpr int kMemoBytes = 400;

    // Writes the whole order in one transaction: everything or, on a failure, nothing, so the
    // previous save stays whole. Refused for a memo that does not fit, an amount due that cannot
    // be read, and an order deleted meanwhile; failed when a statement failed (already reported).
    Outcome save(const OpenOrderInput& in, OpenOrderSaved* saved);
};
