#include "reprintgrid.h"

#include "spreadgrid.h"

void sReprintGridSet(SpreadGrid* SP2)
{
    Q_UNUSED(SP2);
}

void sReprintGridFill(SpreadGrid* SP2, const QList<PaymentRow>& lines)
{
    Q_UNUSED(SP2);
    Q_UNUSED(lines);
}
