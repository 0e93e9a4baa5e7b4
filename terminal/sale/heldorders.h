#pragma once

#include "orderkey.h"
#include "outcome.h"

#include <QList>
#include <QString>

#include <optional>

struct StoreContext;

// The held-order box "보관함 [보류정보]": the shop's orders parked on a business day, held from
// the sale screen ("판매") or at the checkout ("결재"), and their deletion; and the orders of any
// day that took payments but never completed (a checkout that lost its server or its terminal),
// which the box lists beside them so that no paid order is out of reach. No widgets here.

struct HeldOrderRow {
    QString regTm;
    QString schoolName;
    QString custName;
    QString custTel;
    QString waitNo;
    QString statNm;
    QString ordDt;
    QString ordSeq;
    bool paid = false;  // it holds payments and is not completed
};

// An order that holds payments the customer made (card, cash receipt, cash, transfer) and was
// never completed.
struct UnfinishedPayment {
    QString ordDt;
    QString ordSeq;
    QString waitNo;
    QString custName;
    qint64 paid = 0;  // card, cash and transfer lines, their cancellations netted
    qint64 due = 0;   // the amount due less every applied line (receivables included)
};


struct HeldOrderFilter {
    QString schoolCd;  // empty or "*" for every school
    QString name;      // part of the customer name
    QString tel;       // the whole telephone
    QString waitNo;
};

class HeldOrders {
public:
    // Every read and write is the opened shop's. The box and the notice leave out the orders
    // another terminal is at (its claim not lapsed); `terminal` is this one's session.
    explicit HeldOrders(const StoreContext& shop, QString terminal = {})
        : m_shop(shop)
        , m_terminal(std::move(terminal))
    {
    }

    // The held orders of the opened shop whose ORDDT is `ordDt` ("YYYYMMDD"), and its orders of
    // any day that hold payments and are not completed, narrowed by every filter that is set
    // (texts trimmed); those of `ordDt` by hold number, then the others by day. No value when the
    // read failed.
    std::optional<QList<HeldOrderRow>> sSelectQuery(const QString& ordDt, const HeldOrderFilter& filter);
    // The state a row shows: the head's own, or that its payment was never completed.
    static QString stateText(const HeldOrderRow& row);
    // The opened shop's orders of any day that hold payments and are not completed, by day. With
    // `approvedOn` ("YYMMDD"), the orders with a payment approved that day, whichever terminal
    // is at them (the day closing's).
    std::optional<QList<UnfinishedPayment>> unfinishedPayments(const QString& approvedOn = {});
    // One line per order as the clerk is told of them, ten at most and how many more.
    static QStringList unfinishedLines(const QList<UnfinishedPayment>& orders);
    // What the clerk is told of those orders; no value when there is none (or the read failed,
    // which the database layer has reported).
    std::optional<QString> unfinishedNotice();
    // Whether the order holds payments that are not cancelled: taken back, it goes straight to the
    // checkout. No value when the read failed.
    std::optional<bool> holdsPayments(const QString& ordDt, const QString& ordSeq);
    // Deletes the order of the key with its lines, alteration lines, unit rows and parcel, all or
    // nothing. Refused with 8057 while a payment line of it is not cancelled.
    Outcome deleteOrder(const QString& ordDt, const QString& ordSeq);

private:
    const StoreContext& m_shop;
    const QString m_terminal;
};
