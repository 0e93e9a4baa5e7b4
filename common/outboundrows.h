#pragma once

#include "outcome.h"

#include <QList>
#include <QString>

// The rows of a stock document out of a shop (T_OUTBOUND): every writer of moves between shops
// goes through here, so that all of them number and describe their rows alike.

// One row's item and its 24 quantities.
struct OutboundLine {
    QString schoolCd;
    QString sudivide;   // '1' boys, '2' girls; empty for an item both wear
    QString uniformCd;
    QString outYyyy;    // four digits
    QList<qint64> quantities;  // 24
};

// Who receives the goods. A shop (storeCd set): its full name, address and telephone are the
// shop master's as the database functions give them when the row is written. A receiver typed by
// hand (storeCd empty): the typed name, address and telephone as they are.
struct OutboundReceiver {
    QString storeCd;
    QString name;  // INBOUNDSTORE: the shop's name, or the typed receiver's
    QString address;
    QString tel;
};

struct OutboundDocument {
    QString company;
    QString storeCd;     // the sending shop
    QString outboundDt;  // YYYYMMDD
    QString kind;        // OUTBOUNDGB: 'M', 'T' or 'D'
    QString user;
    OutboundReceiver receiver;
    QList<OutboundLine> lines;
};

// Inserts one row per line, in order, each under the next OUTBOUNDSEQ of the company, shop and
// date (rows of every kind count; a number a concurrent writer took is retried with the next one).
// Must run inside the caller's transaction: the caller decides what else belongs to the unit.
// Failed when a statement failed (reported once under `label`); refused with a message when the
// day's numbers are exhausted. `written` gets the number of rows inserted.
Outcome gfInsertOutboundRows(const QString& label, const OutboundDocument& document, int* written = nullptr);
