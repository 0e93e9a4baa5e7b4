#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The numbers every terminal window shows and takes.

// Whole won as every terminal window shows them, "##,##0".
QString amountText(qint64 won);
// A label's or cell's number, an empty or unreadable text counting 0.
qint64 amountValue(const QString& text);
// A business-registration number as it is typed: dashes, blanks and dots removed, then 123,
// 123-45, 123-45-67890. None when the box is to stay as typed (nothing left, or over ten).
std::optional<QString> bizNoFormatted(const QString& typed);
