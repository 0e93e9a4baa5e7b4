#include "salereceipt.h"

std::optional<QList<PaymentRow>> SaleReprint::paymentLines(const SaleKey&)
{
    return QList<PaymentRow>{};
}

Outcome SaleReprint::reprint(const ReprintRequest&, const QList<PaymentRow>&)
{
    return Outcome::done();
}

QString SaleReprint::reprintText(const ReprintRequest&, const QList<PaymentRow>&)
{
    return {};
}
