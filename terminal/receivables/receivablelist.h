#pragma once

#include "terminalsession.h"

#include <QList>
#include <QString>

#include <optional>

// The open receivables list "미수금입금" of the opened shop: the refresh that closes the lines
// their collections have paid in full, and the lines still open. No widgets here.

// The list's filters as typed: the school's code ("" or "*" for every school), a part of the
// customer's name and a part of the telephone (its dashes are only formatting).
struct ReceivableFilter {
    QString schoolCd;
    QString name;
    QString tel;
};

// One open receivable line as the list shows it.
struct ReceivableRow {
    QString ordDt;  // YYYYMMDD
    QString billNo;
    QString schoolName;
    QString custName;
    QString custTel;
    qint64 open = 0;
    QString ordSeq;
    int paySeq = 0;

    QString shownDate() const;  // "YYYY-MM-DD"
    QString billSerial() const; // the bill number's four-digit serial
    // The line as the collection window takes it.
    ReceivableToCollect toCollect() const;
};

class ReceivableList {
public:
    explicit ReceivableList(const StoreContext& shop)
        : m_shop(shop)
    {
    }

    // The card payments the journal still holds are stored before the list is first read.
    void open();
    // sSelectQuery: closes the settled lines, then reads the open ones with the filters. No value
    // when a statement failed (reported once): the list then keeps what it showed.
    std::optional<QList<ReceivableRow>> sSelectQuery(const ReceivableFilter& filter);
    // The settlement alone: every open line of the shop whose finished collections make up its
    // amount is marked finished, its amount kept; the number of lines closed, no value when the
    // statement failed (reported).
    std::optional<long> settle();

private:
    const StoreContext& m_shop;
};
