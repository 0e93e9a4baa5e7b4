#include "resale.h"

Outcome SaleResale::run(const ResaleRequest&, OrderKey*)
{
    return Outcome::failed();
}
