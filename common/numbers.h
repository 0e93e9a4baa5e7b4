#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// Numbers the user types (amounts, quantities, orders, years) are read here and nowhere else, so
// every screen accepts and refuses the same texts. Accepted: ASCII digits, optionally grouped by
// "," in threes ("1,234,567"), and one leading "-"; blanks around the text are ignored. Refused:
// decimals, signs other than a leading "-", blanks or anything else inside, badly placed
// separators, and values outside the caller's range (a value beyond qint64 is out of any range).

enum class NumberError {
    None,
    Empty,       // nothing but blanks
    NotANumber,  // a character that is neither a digit, a separator nor a leading "-"
    Decimal,     // a decimal point: amounts and orders are whole numbers
    Grouping,    // "," not between groups of three digits
    OutOfRange,  // below min, above max, or beyond what a qint64 holds
};

struct ParsedNumber {
    qint64 value = 0;  // meaningful only when error is None
    NumberError error = NumberError::None;

    bool ok() const { return error == NumberError::None; }
};

// The value of `text` when it is a whole number within [min, max], with the reason when not.
ParsedNumber checkStrictNumber(const QString& text, qint64 min, qint64 max);

// The value of `text` when it is a whole number within [min, max].
std::optional<qint64> parseStrictNumber(const QString& text, qint64 min, qint64 max);

// How a figure of 0 shows: as "0", or as nothing (the lists that leave their empty figures blank).
enum class Zero { Shown, Blank };

// A whole figure as every grid, label and slip shows it: "##,##0", "-1,234" below zero.
QString figureText(qint64 value, Zero zero = Zero::Shown);

// ASCII digits grouped by "," in threes on the digit text itself, so no precision is lost however
// long it is; leading zeros dropped ("0012345" as "12,345", "000" as "0").
QString groupThousands(const QString& digits);
