#pragma once

#include "reservations.h"

#include <QList>
#include <QString>

class CodeList;
class QComboBox;
class QLineEdit;
class QWidget;
class SpreadGrid;

// What the held-goods and parcel screens build alike: their filter boxes and lists, and the unit
// grid whose rows keep their unit's key by position.
namespace unitlist {

// A centred box taking at most `bytes` CP949 bytes.
QLineEdit* textBox(QWidget* parent, const QString& name, int bytes, int twips);
// A list of its own making: "전체" over the code "*", then the rows.
void fillAll(QComboBox* box, CodeList& codes, const QList<ListEntry>& rows);
// The rows' first `cols` cells written into the emptied grid, each row's key kept in `keys`.
void show(SpreadGrid& grid, int cols, const QList<UnitRow>& rows, QList<UnitKey>* keys);
// The units of the rows ticked in column `tickCol`.
QList<UnitKey> ticked(const SpreadGrid& grid, int tickCol, const QList<UnitKey>& keys);
// Whether any of the units is one (the blank rows before a first view name none).
bool anyUnit(const QList<UnitKey>& units);

}  // namespace unitlist
