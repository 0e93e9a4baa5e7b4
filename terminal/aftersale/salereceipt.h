#pragma once

#include "outcome.h"
#include "paymentlines.h"
#include "salelookup.h"
#include "saleslips.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class ReceiptPrinter;
class TerminalSession;

// The receipts of a completed sale printed after the sale: the reprint from the lookup's detail,
// and the one builder they share with the return receipt. No widgets here.
//
// The reprint's class is not called SaleReceipt: the checkout's receipt values (saleslips.h) carry
// that name, and both are linked into the terminal.

// What an after-sale receipt prints: the sale as the lookup's detail shows it, and payment lines.
struct AfterSaleSlip {
    QString when;          // after "[판매일] ": "YYYY.MM.DD hh:mm"
    QString billNo;
    QString school;        // school name with the gender text
    QString customer;
    QString telephone;
    QStringList values;    // 수선비, 택배비, 구매총액, 할인금액, 학교이체, 받을금액, as shown
    QList<SaleDetailLine> lines;
    QList<PaymentRow> payments;
};

// The header (the shop block, sale time and bill label, rule) and the whole text without the
// footer; every line ends with CR LF.
QString gfAfterSaleReceiptHeader(const AfterSaleSlip& slip, const SlipShop& shop);
QString gfAfterSaleReceiptText(const AfterSaleSlip& slip, const SlipShop& shop);

// The notice of the school valid on the server's date, empty when none. No value when the read
// failed (already reported).
std::optional<QString> gfSchoolNoticeToday(const QString& schoolCd);

// Prints the shop's number of copies with the footer of the shop and the notice. Refused with
// 8056, once and with nothing more sent, when the printer could not be opened or a copy was not
// written.
Outcome gfPrintAfterSaleReceipt(ReceiptPrinter& printer, const AfterSaleSlip& slip, const SlipShop& shop, const QString& notice);

// What the lookup's detail shows of the picked sale, as the reprint prints it.
struct ReprintRequest {
    SaleKey key;
    QString soldAt;     // sale date and time, YY.MM.DD HH:MM
    QString billNo;
    QString schoolCd;   // the school whose notice valid today goes under the receipt
    QStringList summary;  // school with gender, year and gender, class-number, customer, telephone, memo
    QStringList values;   // 수선비, 택배비, 구매총액, 할인금액, 학교이체, 받을금액, as shown
    QList<SaleDetailLine> lines;
};

class SaleReprint {
public:
    // Works on the terminal's session: its shop and the order on the sale screen.
    explicit SaleReprint(TerminalSession& session)
        : m_session(session)
    {
    }

    // The sale's payment lines and the collections of its receivable (S_ADJUST and S_CREDIT) by
    // approval time, as the hidden payment grid holds them. No value when the read failed
    // (already reported).
    std::optional<QList<PaymentRow>> paymentLines(const SaleKey& key);

    // Prints the shop's number of copies of the sale's receipt. Failed (nothing printed) when the
    // notice could not be read; refused with 8056, once, when the printer could not be opened or
    // a copy was not written.
    Outcome reprint(const ReprintRequest& request, const QList<PaymentRow>& lines);

    // The receipt's text without its footer, with the shop of the store context.
    QString reprintText(const ReprintRequest& request, const QList<PaymentRow>& lines);

private:
    static AfterSaleSlip slipOf(const ReprintRequest& request, const QList<PaymentRow>& lines);

private:
    TerminalSession& m_session;
};
