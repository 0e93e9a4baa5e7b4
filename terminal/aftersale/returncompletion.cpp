#include "returncompletion.h"

Outcome ReturnCompletion::record(const ReturnRequest&, ReturnRecorded*)
{
    return Outcome::failed();
}

std::optional<bool> ReturnCompletion::isReturned(const OrderKey&)
{
    return std::nullopt;
}

Outcome ReturnCompletion::printReceipt(const ReprintRequest&, const QList<PaymentRow>&)
{
    return Outcome::failed();
}

QString ReturnCompletion::receiptText(const ReprintRequest&, const QList<PaymentRow>&)
{
    return {};
}
