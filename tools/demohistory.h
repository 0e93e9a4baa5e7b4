#pragma once

#include <QDate>
#include <QString>

// A few weeks of business of the demonstration company, made before the server's today through
// the programs' own logic, as its clerks would have made it: the school-led contract's roster,
// purchase orders and a goods receipt, a stock move to the second shop, and sales with a
// receivable, a reservation, an alteration and a parcel. The rows of the masters come first
// (schema::installDemo).
//
// The terminal's steps run on the terminal clock, stopped on each sale's day and let run again at
// the end. The day opening saves its choice in the per-user settings: the caller points those at
// a scratch place first, so that a user's own last shop, season and year stay as they are.
class DemoHistory {
public:
    DemoHistory(const QString& company, const QString& userId);

    // Makes the history once: a company that holds a purchase order or a sale already is left as
    // it is. Everything or nothing; false with the reason when a step failed or was refused.
    bool make(QString* error);

private:
    bool alreadyMade(bool* made, QString* error);
    bool roster(QString* error);
    bool ordersAndReceipt(const QDate& today, QString* error);

    QString m_company;
    QString m_userId;
};
