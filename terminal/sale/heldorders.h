#pragma once

#include "outcome.h"

#include <QList>
#include <QString>

#include <optional>

// The held-order box "보관함 [보류정보]": the shop's orders parked on a business day, held from
// the sale screen ("판매") or at the checkout ("결재"), and their deletion. No widgets here.

struct HeldOrderRow {
    QString regTm;
    QString schoolName;
    QString custName;
    QString custTel;
    QString waitNo;
    QString statNm;
    QString ordDt;
    QString ordSeq;
};

struct HeldOrderFilter {
    QString schoolCd;  // empty or "*" for every school
    QString name;      // part of the customer name
    QString tel;       // the whole telephone
    QString waitNo;
};

class HeldOrders {
public:
    // The held orders of the opened shop whose ORDDT is `ordDt` ("YYYYMMDD"), narrowed by every
    // filter that is set (texts trimmed), by hold number. No value when the read failed.
    std::optional<QList<HeldOrderRow>> sSelectQuery(const QString& ordDt, const HeldOrderFilter& filter);
    // Deletes the order of the key with its lines, alteration lines, unit rows and parcel, all or
    // nothing. Refused with 8057 while a payment line of it is not cancelled.
    Outcome deleteOrder(const QString& ordDt, const QString& ordSeq);
};
