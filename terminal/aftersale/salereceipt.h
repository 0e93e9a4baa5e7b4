#pragma once

#include "outcome.h"
#include "paymentlines.h"
#include "salelookup.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The receipt of a completed sale printed again from the lookup's detail, and the builder that the
// after-sale receipts share. No widgets here.
//
// The class is not called SaleReceipt: the checkout's receipt values (saleslips.h) carry that
// name, and both are linked into the terminal.

// What the lookup's detail shows of the picked sale, as the reprint prints it.
struct ReprintRequest {
    SaleKey key;
    QString soldAt;     // sale date and time, YY.MM.DD HH:MM
    QString billNo;
    QString schoolCd;   // the school whose notice valid today goes under the receipt
    QStringList summary;  // school with gender, year and gender, class-number, customer, telephone, memo
    QStringList values;   // 수선비, 택배비, 구매총액, 할인금액, 학교이체, 받을금액 as shown
    QList<SaleDetailLine> lines;
};

class SaleReprint {
public:
    // The sale's payment lines and collections (S_ADJUST, then S_CREDIT) ordered by approval time,
    // as the hidden payment grid holds them. No value when the read failed (already reported).
    std::optional<QList<PaymentRow>> paymentLines(const SaleKey& key);

    // Prints the shop's number of copies. Refused with 8056, once, when the printer could not be
    // opened or a copy was not written; failed when the notice could not be read (nothing printed).
    Outcome reprint(const ReprintRequest& request, const QList<PaymentRow>& lines);

    // The receipt's text without its footer.
    QString reprintText(const ReprintRequest& request, const QList<PaymentRow>& lines);
};
