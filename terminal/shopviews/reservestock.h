#pragma once

#include "sizelabels.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

struct StoreContext;

// What the reservation size picker and the stock view read for the school and item picked on the
// sale screen: per size slot the units still expected from open supplier orders of the brand's
// shops, the reserved units not yet secured and the size labels; the schools that share an
// exclusive variant of the item; and the opened shop's stock of the item by model year under the
// brand's size labels. Every read is of the store context's model year. It only reads. No widgets
// here.

// A school as a button carries it.
struct ReserveSchool {
    QString code;
    QString name;
};

// The summary of the picker, kSizeSlots figures a row.
struct ReserveSummary {
    QList<qint64> expected;
    QList<qint64> unsecured;
    QStringList labels;
    // Expected less unsecured, slot by slot; negative where more is reserved than will come.
    QList<qint64> available() const;
};

// One row of the stock grid: the two year digits and the season letter, then kSizeSlots quantities
// as texts (a NULL sum empty).
struct StockYearRow {
    QString label;
    QStringList quantities;
};

// The two header rows of the stock grid: the older size year's 'J' labels on top (blank unless
// the item's table is 'J'), under them the item's own table in the base size year; an empty list
// where the brand has no such row.
struct StockHeader {
    QStringList top;
    QStringList second;
};

class ReserveStock {
public:
    explicit ReserveStock(const StoreContext& shop)
        : m_shop(shop)
    {
    }

    // The picker's three reads. An item code longer than four characters (a common sub-item)
    // counts every school in the first two. No value when a read failed (already reported).
    std::optional<QList<qint64>> expected(const QString& schoolCd, const QString& itemCd);
    std::optional<QList<qint64>> unsecured(const QString& schoolCd, const QString& itemCd);
    // The school's labels of the item at the opened shop; kSizeSlots empty labels without a row.
    std::optional<QStringList> sizeLabels(const QString& schoolCd, const QString& itemCd);
    std::optional<ReserveSummary> summary(const QString& schoolCd, const QString& itemCd);

    // The schools in use, other than `schoolCd`, assigned to a variant of the item to which
    // `schoolCd` is assigned too, by school code.
    std::optional<QList<ReserveSchool>> equivalentSchools(const QString& schoolCd, const QString& itemCd);

    // The header rows for the item's size table and the sale's school level.
    std::optional<StockHeader> stockHeader(const QString& sizeTab, const QString& schoolLevel);

    // The opened shop's stock of the item at the school (every school for a common sub-item), one
    // row per model year up to the store context's in which the item holds stock, newest label
    // first.
    std::optional<QList<StockYearRow>> stock(const QString& schoolCd, const QString& itemCd);

private:
    const StoreContext& m_shop;
};
