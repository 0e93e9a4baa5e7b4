#pragma once

#include "unitmarks.h"

#include <QList>

class SpreadGrid;

// A grid of units whose rows keep their unit's key by position, so that what a press writes goes
// to the units ticked, not to what the cells happen to show.
namespace unitlist {

// The rows' first `cols` cells written into the emptied grid, each row's key kept in `keys`.
void show(SpreadGrid& grid, int cols, const QList<UnitRow>& rows, QList<UnitKey>* keys);
// The units of the rows ticked in column `tickCol`.
QList<UnitKey> ticked(const SpreadGrid& grid, int tickCol, const QList<UnitKey>& keys);
// Whether any of the units is one (the blank rows before a first view name none).
bool anyUnit(const QList<UnitKey>& units);

}  // namespace unitlist
