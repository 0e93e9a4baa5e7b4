#pragma once

#include "outcome.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

class ReceiptPrinter;
struct StoreContext;

// The sale receipt, the alteration tag and the payment block that the receipts share, composed
// from plain values and printed through the receipt printer (receiptprinter.h). Widths are CP949
// bytes; every line ends with CR LF.

// The shop's values on the slips: the store context of the day opening.
struct SlipShop {
    QString storeName;  // short name (alteration tags)
    QString fullName;
    QString storeNo;    // business number
    QString address;
    QString ceo;
    QString tel;
    QString bankName;
    QString depositor;
    QString accNo;
    QString remark;     // the shop's notice under every receipt
    bool printName = true;
    bool printNo = true;
    bool printAddress = true;
    QString copies;     // copies of the sale receipt; blank or not a number prints one

    static SlipShop fromContext(const StoreContext& shop);
};

// One payment line as the receipts show it. appAmt is negative on a cancel line.
struct SlipPayment {
    QString payName;    // "현금", "카드", "계좌", "미수금" and their forms ending in "취소"
    QString payType;    // card type, or the cash-receipt kind ("소득공제", "사업증빙", "미발행")
    QString payInfoNo;  // card number (masked) or cash-receipt identity
    QString appNo;
    QString appGita;    // instalment text of a card line
    qint64 appAmt = 0;
};

// One sale line of the sale screen.
struct SaleSlipLine {
    QString name;       // item name
    QString size;
    int cnt = 0;        // negative on an exchange line
    qint64 amt = 0;
    QString code;       // item code
    QString year;       // model year "YYYY"
    QString reserve;    // marks: blank when not set
    QString repair;
    QString delivery;
    QString st;         // last digit of the model year and the season code (tags)
    QString key;        // line key, joins the alteration rows
};

// One alteration row of a sale line.
struct AlterationRow {
    QString key;          // the sale line's key
    QString item;
    QStringList details;  // up to four details, in order
    QString size;
    QString unit;
    QString memo;
    QString receiptNo;    // the alteration receipt number of the sale
};

struct SaleReceipt {
    SlipShop shop;
    QDateTime at;         // the workstation's clock at completion
    QString billNo;
    QString school;
    QString customer;
    QString telephone;
    QList<SaleSlipLine> lines;
    QList<AlterationRow> alterations;
    QString memo;         // the order memo (tags)
    qint64 alterationFee = 0;
    qint64 parcelFee = 0;
    qint64 purchaseTotal = 0;
    qint64 schoolTransfer = 0;
    qint64 discountAmount = 0;
    qint64 amountDue = 0;
    QList<SlipPayment> payments;
    QString notice;       // the school's notice valid today, empty when none
};

// The copies a receipt is printed in, from the shop's setting: blank or not a number prints one.
int gfSlipCopies(const QString& setting);

// The shop block at the head of the receipts: full name, rule, business number, address,
// representative and telephone, as the switches of the shop say.
QString gfSlipShopHeader(const SlipShop& shop);
// One line per payment: "받은금액" on the first, its name and amount.
QString gfSlipPaymentLines(const QList<SlipPayment>& payments);
// The block of each payment, by its name, a dashed rule before every block but the first row's.
QString gfSlipPaymentBlocks(const QList<SlipPayment>& payments, const SlipShop& shop);
// The receipts' footer: rule and the shop's remark, then rule and notice when there is one.
QString gfSlipFooter(const SlipShop& shop, const QString& notice);

// The sale receipt's header (the shop block, sale time and bill label) and its whole text
// without the footer.
QString gfSaleReceiptHeader(const SaleReceipt& r);
QString gfSaleReceiptText(const SaleReceipt& r);

// The alteration tag of a sale: printed once per altered piece; none when pieces <= 0.
struct AlterationTag {
    QString text;
    int lines = 0;
    int pieces = 0;
};
AlterationTag gfAlterationTag(const SaleReceipt& r);

// Prints the customer copies of the sale receipt and then the alteration tags. When the printer
// cannot be opened or a write fails, prints nothing more and is refused with message 8056. Done
// when everything was printed.
Outcome gsPrintSaleReceipt(ReceiptPrinter& printer, const SaleReceipt& r);
