#include "resalescreen.h"

#include "frmsale01.h"

bool gfShowResaleOnSaleScreen(frmSale01&, const OrderKey&)
{
    return false;
}
