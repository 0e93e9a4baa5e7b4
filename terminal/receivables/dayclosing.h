#pragma once

#include "outcome.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

class ReceiptPrinter;
struct StoreContext;

// The day closing of the opened shop: card takings per card company, the closing sheet of a day,
// its storage in T_STORE_CLOSE, its reopening and the printed closing slip. No widgets here.

// One card company's takings: the payment lines' amounts (a refund negative) and their number.
struct CardTakings {
    QString cardName;  // "수기등록" for the orders entered by hand, else the card company
    qint64 amount = 0;
    qint64 count = 0;
};

// The closing sheet of one day, as computed from the day's payments or as stored when the day was
// closed.
struct ClosingSheet {
    qint64 transAmt = 0;   // "이체", the school-paid part
    qint64 cardAmt = 0;    // "카드"
    qint64 cashAmt = 0;    // "현금"
    qint64 accAmt = 0;     // "계좌"
    qint64 credAmt = 0;    // "외상", receivables still wholly open
    qint64 flowAmt = 0;    // "유통", stock sent to other shops at today's regular price
    qint64 totAmt = 0;     // "합계"
    qint64 accRefund = 0;  // "계좌 환불", the account refunds (negative); computed days only
    qint64 inAmt = 0;      // "수입" and "지출" as stored; a computed day has none
    qint64 outAmt = 0;
    QString closeTm;       // "HH:MM" of the figures, by the server's clock
    bool closed = false;   // stored with CLOSEYN 'Y'
};

// "잔액" (income less expense) and "현금 결산" (that plus the cash takings).
struct CashBalance {
    qint64 balance = 0;
    qint64 settlement = 0;
};

// What the closing slip prints, as the window shows it: the sheet (its figures, time and whether
// the day is closed), the income and expense as typed and the balance last worked out from them
// (none while either text is no amount). Figures print as the window shows them, "##,###", empty
// for 0.
struct ClosingSlip {
    QString storeName;
    QString day;  // "YYYY-MM-DD"
    ClosingSheet sheet;
    QString inText;
    QString outText;
    std::optional<CashBalance> balance;
};

class DayClosing {
public:
    // Works on the opened shop of the store context.
    explicit DayClosing(const StoreContext& store);

    // The card lines of completed orders approved from `from` to `to`, both days included, one row
    // for the orders entered by hand first and then one per card company in name order. No value
    // when the read failed (already reported).
    std::optional<QList<CardTakings>> cardTakings(const QDate& from, const QDate& to) const;

    // The day's sheet: the stored one while the day is closed, else computed. No value when a read
    // failed (already reported).
    std::optional<ClosingSheet> sheet(const QDate& day) const;
    // The day's figures computed from its payments, collections and transfers, whatever is stored.
    std::optional<ClosingSheet> computedSheet(const QDate& day) const;

    // A typed income or expense: empty and a lone "-" count 0; anything else is a whole number,
    // separators allowed. No value for a text that is no amount.
    static std::optional<qint64> typedAmount(const QString& text);
    // 잔액 and 현금 결산 of the typed texts; no value when either text is no amount.
    static std::optional<CashBalance> cashBalance(const QString& inText, const QString& outText, qint64 cashAmt);

    // Whether orders took payments on the day and were never completed: their payments are in
    // no figure of the sheet or its grids until they are. Refused with the text the clerk is told
    // (how many, each with its amounts) before the sheet is stored, done() when there is none,
    // failed when the read failed (already reported).
    Outcome unfinishedCheck(const QDate& day) const;

    // Whether the stored sheet of a closed day still holds the figures of the day's orders: a
    // sale finished, returned or collected after the closing changes them. Refused with the text
    // the clerk is told (each figure that differs, stored and now) when they differ, so that the
    // form offers to store the sheet again; done() when they agree or the sheet is not a stored
    // one; failed when the read failed (already reported).
    Outcome storedSheetCheck(const QDate& day, const ClosingSheet& stored) const;

    // Closes the day: computes its sheet and stores it with the typed income and expense, in one
    // transaction, as one row per day ('Y', the server's time). Refused with a text when a typed
    // amount is no amount; failed (already reported, nothing stored) when the database failed.
    Outcome close(const QDate& day, const QString& inText, const QString& outText) const;
    // Reopens the day ('N'); a day never closed stays as it is. Failed when the database failed.
    Outcome reopen(const QDate& day) const;

    // The slip's text, every line ended by CR LF.
    static QString slipText(const ClosingSlip& slip);
    // Prints the slip once. Refused with 8150 when the printer could not be opened or written;
    // nothing more is sent then.
    static Outcome printSlip(ReceiptPrinter& printer, const ClosingSlip& slip);

private:
    const StoreContext& m_store;
};
