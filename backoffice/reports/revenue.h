#pragma once

#include "database.h"
#include "outcome.h"

#include <QDate>
#include <QString>

#include <optional>

// The revenue screen's statements. Filters arrive as codes from the screen's code lists (empty for
// "all"), dates as dates; every value is bound.
class Revenue {
public:
    // Payment kinds of the slip list's "계정" filter, in the combo's order.
    enum class SaleKind { All, Card, Cash, Account, Receivable, Returns };

    struct SlipFilter {
        QString company;
        QString brand;   // empty: every brand
        QString store;   // empty: every shop
        QString school;  // empty: every school
        SaleKind kind = SaleKind::All;
        QDate start;
        QDate end;
        QString name;    // part of the customer's name, as typed
    };

    // The slip list: one row per completed order and kind of movement ("판매", "수금", "반품") with
    // a movement in the period, in the list's order. Columns: STORENAME, SALETIME, BILLNO, SALEGB,
    // SCHOOLNAME, GENDER, CUSTNAME, CUSTTEL, SALEAMT, G2BAMT, CARDAMT, CASHAMT, ACCAMT, CREDAMT,
    // DISTAMT, PAYSIMBLE, RETMEMO, STORECD, ORDDT, ORDSEQ. A period that ends before it starts is
    // refused.
    Outcome slipList(const SlipFilter& filter, RecordSet* rows) const;

    // The greatest current model year of the company's shops, else the server's year.
    std::optional<QString> modelYear(const QString& company) const;
    // The schools in use that the company's shops in use serve (of one brand and shop when given),
    // by name: SCHOOLCD, SCHOOLNAME.
    std::optional<RecordSet> slipSchools(const QString& company, const QString& brand, const QString& store) const;
};
