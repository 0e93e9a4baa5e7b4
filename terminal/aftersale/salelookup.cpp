#include "salelookup.h"

std::optional<QList<SaleListRow>> SaleLookup::list(const SaleListFilter&)
{
    return std::nullopt;
}

std::optional<SaleDetail> SaleLookup::detail(const SaleKey&)
{
    return std::nullopt;
}
