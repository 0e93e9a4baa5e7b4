#pragma once

#include "reservations.h"
#include "unitlist.h"

#include <QList>
#include <QString>

class CodeList;
class QComboBox;
class QLineEdit;
class QWidget;

// The filter boxes and lists the held-goods and parcel screens build alike; their unit grid is
// common's unitlist.
namespace unitlist {

// A centred box taking at most `bytes` CP949 bytes.
QLineEdit* textBox(QWidget* parent, const QString& name, int bytes, int twips);
// A list of its own making: "전체" over the code "*", then the rows.
void fillAll(QComboBox* box, CodeList& codes, const QList<ListEntry>& rows);

}  // namespace unitlist
