#pragma once

#include "sizelabels.h"

#include <QList>
#include <QString>

#include <optional>

// The column-header rows of the stock and report grids: one row per size table, so that a listed
// line is read against the row whose size table it names. The rows follow a fixed order: table 'J'
// of the earliest recent size year, then 'X', 'J', 'P' and 'T' of the base size year; a table a
// brand lacks gives no row, so the rows that follow move up. With several brands in scope each of
// these five parts holds every brand's table, by brand code.
//
// Both years are taken over the pairs of a shop in scope and a size year of that shop's brand, one
// year for every brand: the base year is the greatest size year not after the shop's current model
// year, the earliest recent year the smallest after that model year less four (a shop without a
// four-digit model year reaches back to the brand's first size year). Where no pair qualifies, the
// server's calendar year is taken.

inline constexpr int kSizeHeaderRows = 5;

// The rows for the company's shops, narrowed to one brand and to one shop where given (an empty
// code narrows nothing; a shop's use flag plays no part), in a teen scope ("H" or "L"). A grid
// shows the first kSizeHeaderRows of them. No value when a read failed (already reported).
std::optional<QList<SizeTableLabels>> sizeHeaderRowsInScope(const QString& company, const QString& brandCd,
                                                            const QString& storeCd, const QString& teenScope);

// The rows for one shop; an unknown or empty shop gives none, and so does a shop of another brand
// than `brandCd` when one is given.
std::optional<QList<SizeTableLabels>> sizeHeaderRows(const QString& company, const QString& storeCd,
                                                     const QString& teenScope, const QString& brandCd = {});
