#pragma once

#include "paymentlines.h"

#include <QList>

class SpreadGrid;

// The lookup's hidden payment grid SP2, laid out anew for every reprint and filled with the sale's
// payment lines in their shared column order.
void sReprintGridSet(SpreadGrid* SP2);
void sReprintGridFill(SpreadGrid* SP2, const QList<PaymentRow>& lines);
