#pragma once

#include "sizelabels.h"

#include <QList>
#include <QString>

#include <optional>

// The column-header rows of the stock lists: one row per size table of a shop's brand, so that a
// listed line is read against the row whose size table it names. The rows follow a fixed order:
// table 'J' of the brand's earliest size year after the shop's current model year less four (the
// labels older stock was counted in), then 'X', 'J', 'P' and 'T' of the year the size-label rule
// picks for the shop's current model year. A table the brand lacks gives no row, so the rows
// that follow move up. Where no size year applies, the server's calendar year is taken.

inline constexpr int kSizeHeaderRows = 5;

// The rows for a shop and a teen scope ("H" or "L"); an unknown shop gives none, and so does a shop
// of another brand than `brandCd` when one is given. No value when a read failed (already reported).
std::optional<QList<SizeTableLabels>> sizeHeaderRows(const QString& company, const QString& storeCd,
                                                     const QString& teenScope, const QString& brandCd = {});
