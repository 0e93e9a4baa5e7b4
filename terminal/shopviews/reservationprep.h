#pragma once

#include "reservationbalance.h"
#include "stockviewscope.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

// "예약준비[바란스]": the balance of the opened shop's brand (not received, stock, unsecured
// reservations and their balance per size) as the back office's reservation screen reads it, with
// the window's school and item lists. Widget-free.

struct ReservationPrepFilter {
    QDate orderFrom, orderTo;  // the supplier orders' period, first and last day
    QString yearFrom, yearTo;  // four-digit model years, lower and upper end
    int seasonPos = 0;         // the combos' positions, as ShopViewScope reads them
    int genderPos = 0;
    int levelPos = 0;
    QString schoolCd;          // empty: every school
    QString itemCd;            // a four-character base item; empty: every item
};

class ReservationPrep {
public:
    explicit ReservationPrep(const StoreContext& store) : m_scope(store) {}

    ShopViewScope& scope() { return m_scope; }

    // The schools in use that the brand's shops in use handle, by name.
    std::optional<QList<ViewChoice>> schools(int levelPos, int genderPos);
    // The base items in use worn by the schools of the level (one school when given) that any
    // shop of the company handles, while the company has a shop of the brand.
    std::optional<QList<ViewChoice>> items(int levelPos, const QString& schoolCd, int genderPos, int seasonPos);

    // Each group's four rows together, in the order of their kinds. No value when the read failed.
    std::optional<QList<BalanceRow>> balance(const ReservationPrepFilter& f);

private:
    ShopViewScope m_scope;
};
