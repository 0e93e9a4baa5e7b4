#pragma once

#include "outcome.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The company's brands (C_BRAND) and their yearly size tables (C_BRANDSIZE): the brand list, the
// size table shown for a brand and year, the save of both, and the deletion of a brand. No
// widgets here; the screen shows what comes back.

struct BrandListRow {
    QString code;
    QString name;
    QString useYn;
};

// One row of a size table: a teen scope and a size table with their 24 labels (slot n is
// labels[n - 1], an empty label an unused slot).
struct BrandSizeRow {
    QString scopeName;  // the teen scope's name in common-code group 27, empty when unknown
    QString teenScope;
    QString sizeTab;
    QStringList labels;
};

struct BrandInput {
    QString code;   // empty: a new brand
    QString name;
    bool inUse = false;
    QString year;   // empty: the brand alone is saved
    QList<BrandSizeRow> sizes;
};

class BrandMaster {
public:
    // Column sizes in CP949 bytes; a label is at most four characters.
    static constexpr int kNameBytes = 22;
    static constexpr int kLabelBytes = 8;
    static constexpr int kYearDigits = 4;
    static constexpr int kLastCode = 99;

    // The company's brands whose name begins with `namePrefix` (trimmed; empty: every brand), in
    // use first, then by code. None when the read failed (already reported).
    std::optional<QList<BrandListRow>> list(const QString& namePrefix) const;

    // Refused unless `year` is a four-digit year.
    Outcome checkYear(const QString& year) const;
    // `year` moved by `delta` into `shifted`; refused unless both are four-digit years.
    Outcome shiftYear(const QString& year, int delta, QString* shifted) const;

    // The size table of the brand at `year` (four digits): every pair of a size table of group 26
    // and a teen scope of group 27, plus any stored pair the codes do not hold, with the labels of
    // the year in force (empty where none is stored), by teen scope name and the size table's
    // display order. None when the read failed (already reported).
    std::optional<QList<BrandSizeRow>> sizeTable(const QString& brandCd, const QString& year) const;

    // Inserts a new brand or updates one, then, when a year is given, writes that year's size
    // table again whole; all of it in one transaction. `newCode` receives an inserted brand's code.
    Outcome save(const BrandInput& input, QString* newCode = nullptr);

    // Deletes the brand, refused while a shop names it; its size tables stay.
    Outcome remove(const QString& brandCd);
};
