#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The size labels in force for a brand. A brand saves its size tables per model year; a table
// stays in force for the following years until a later year is saved. The labels wanted at a
// reference year are those of the brand's greatest saved year not after it, else those of the
// server's current calendar year, else empty. Every reader (the sale screen's size buttons, the
// stock screens' size headers, the brand master) goes through here so that all of them agree on
// which slot a size is counted in.

inline constexpr int kSizeSlots = 24;

// One size table's labels: slot n is labels[n - 1]; an empty label marks an unused slot.
struct SizeTableLabels {
    QString sizeTab;
    QStringList labels;
    // A header row of the earliest recent size year (sizeheaderrows.h) rather than the base year.
    bool recent = false;
};

// The year whose rows are in force for the brand at `referenceYear` (four digits), empty when the
// brand has none. A reference year that is not four digits finds no saved year before it, so only
// the server's current year can apply. No value when the read failed (already reported).
std::optional<QString> sizeYear(const QString& company, const QString& brandCd, const QString& referenceYear);

// The company's current model year, four digits: the greatest CURRYYYY its shops carry (a blank
// one counts as none), else the server's calendar year. No value when the read failed.
std::optional<QString> currentModelYear(const QString& company);

// The 24 labels of one teen scope and size table; 24 empty labels when no row is in force.
std::optional<QStringList> sizeLabels(const QString& company, const QString& brandCd, const QString& teenScope,
                                      const QString& sizeTab, const QString& referenceYear);

// The labels of every size table for one teen scope, one entry per size table: the tables of the
// common codes in their display order (24 empty labels where none is in force), then any stored
// table the codes do not know.
std::optional<QList<SizeTableLabels>> sizeLabelsOfBrand(const QString& company, const QString& brandCd,
                                                       const QString& teenScope, const QString& referenceYear);
