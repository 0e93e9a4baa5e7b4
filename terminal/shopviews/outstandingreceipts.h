#pragma once

#include "stockviewscope.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// "미입고현황": the opened shop's supplier order lines still open or still awaited, with what each
// waits for per size slot (ordered less received, never below 0, as the back office counts it),
// for one model year. Widget-free; the window shows what comes back.

struct OutstandingFilter {
    QString year;          // four digits
    int seasonPos = 0;     // the combos' positions, as ShopViewScope reads them
    int genderPos = 0;
    int levelPos = 0;
    QStringList schools;   // picked school codes; empty: every school
    QStringList items;     // picked base item codes; a code takes its common sub-items along
};

struct OutstandingRow {
    QString orderDate;     // MM-DD
    QString schoolName;
    QString gender;        // "남", "여"
    QString itemName;
    QString yearCode;      // the model year's last digit and the season letter
    QString sizeTab;
    QList<qint64> slots;   // kSizeSlots, never below 0
    qint64 total = 0;
    QString supplier;
    QString orderDt;       // YYYYMMDD
    int orderSeq = 0;
};

class OutstandingReceipts {
public:
    explicit OutstandingReceipts(const StoreContext& store) : m_scope(store) {}

    ShopViewScope& scope() { return m_scope; }

    // The school picker: the shop's schools that wear any item, by level order and name, each in
    // the grid of its level.
    std::optional<QList<ViewChoice>> pickerSchools(int levelPos, int genderPos);
    // The item picker: base items in use that the company's handled schools wear.
    std::optional<QList<ViewChoice>> pickerItems(int genderPos, int seasonPos);

    // The open lines in order date, school, gender, item, year, season and supplier order. An item
    // out of use, worn by both genders or without a size table that year is not listed. No value
    // when a read failed (already reported).
    std::optional<QList<OutstandingRow>> query(const OutstandingFilter& f);

private:
    ShopViewScope m_scope;
};
