#pragma once

#include "openorder.h"
#include "outcome.h"

#include <QString>

// The re-sale of a returned sale: a new open order of the business date with the returned
// order's head values and lines, its alteration lines, unit-state rows and parcel, written in one
// transaction; the sale screen then loads it. No widgets here.

struct ResaleRequest {
    OrderKey returned;     // the returned order (company and shop of the terminal)
    QString businessDate;  // the new order's date, YYYYMMDD
    qint64 amountDue = 0;  // the sale screen's amount due
};

class SaleResale {
public:
    // Reads the returned head and lines (stops, writing nothing, when either is missing or the
    // order is not returned), then writes the new order in one transaction: the head under the
    // shop's next ORDSEQ of the date, the lines, and, when the returned order has unit-state rows
    // in use, a receipt number and the copies. `created` gets the new key only after the commit.
    // Refused, with nothing written, when the amount due is beyond what the head stores or the
    // day's 999 order numbers are used up; failed (already reported) when a statement failed.
    Outcome run(const ResaleRequest& request, OrderKey* created);
};
