/*
 * Turns typed text into a checked whole number, and whole numbers back into grouped text.
 * checkStrictNumber() tests the characters first, then the separators, then the size, so the error
 * it reports is that of the first test to fail; parseStrictNumber() drops that reason. In the
 * other direction figureText() takes off the sign and leaves the digits to groupThousands().
 */
#include "numbers.h"

#include <QList>

#include <limits>

namespace {

// QChar::isDigit() would also accept digits of other scripts, which the subtraction of '0' in
// checkStrictNumber() would turn into wrong values.
bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// The first group of a grouped number has one to three digits, every later group exactly three:
// "1,234" and "12,345,678", never "1,23", "1234,567", ",123" or "1,,234".
bool wellGrouped(QStringView digitsAndSeparators)
{
    const QList<QStringView> groups = digitsAndSeparators.split(QLatin1Char(','));
    if (groups.size() == 1)
        return true;
    if (groups.first().isEmpty() || groups.first().size() > 3)
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups.at(i).size() != 3)
            return false;
    return true;
}

}  // namespace

ParsedNumber checkStrictNumber(const QString& text, qint64 min, qint64 max)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {0, NumberError::Empty};

    const bool negative = t.startsWith(QLatin1Char('-'));
    const QStringView body = QStringView(t).mid(negative ? 1 : 0);

    bool decimal = false;
    bool digitSeen = false;
    for (const QChar c : body) {
        if (isAsciiDigit(c))
            digitSeen = true;
        else if (c == QLatin1Char('.'))
            decimal = true;
        else if (c != QLatin1Char(','))
            return {0, NumberError::NotANumber};
    }
    // Catches "-" and ",", which pass the loop without a digit. Standing before the decimal test,
    // it also makes a lone "." NotANumber, while "1.5" is Decimal.
    if (!digitSeen)
        return {0, NumberError::NotANumber};
    if (decimal)
        return {0, NumberError::Decimal};
    if (!wellGrouped(body))
        return {0, NumberError::Grouping};

    // The magnitude is gathered unsigned, so the smallest qint64 (one more than the largest) still
    // fits, and every step checks for overflow before it happens.
    const quint64 limit = negative ? quint64(std::numeric_limits<qint64>::max()) + 1
                                   : quint64(std::numeric_limits<qint64>::max());
    quint64 magnitude = 0;
    for (const QChar c : body) {
        if (c == QLatin1Char(','))
            continue;
        const quint64 digit = quint64(c.unicode() - u'0');
        // Tests magnitude * 10 + digit <= limit without computing it. Were the limit 127, 12
        // followed by 7 would pass (120 / 10 = 12) and 12 followed by 8 would not (119 / 10 = 11).
        if (magnitude > (limit - digit) / 10)
            return {0, NumberError::OutOfRange};
        magnitude = magnitude * 10 + digit;
    }
    // The magnitude of the smallest qint64 does not fit a positive qint64, so it is mapped
    // directly instead of being negated.
    const qint64 value = negative ? (magnitude == limit ? std::numeric_limits<qint64>::min() : -qint64(magnitude))
                                  : qint64(magnitude);
    if (value < min || value > max)
        return {0, NumberError::OutOfRange};
    return {value, NumberError::None};
}

std::optional<qint64> parseStrictNumber(const QString& text, qint64 min, qint64 max)
{
    const ParsedNumber parsed = checkStrictNumber(text, min, max);
    if (!parsed.ok())
        return std::nullopt;
    return parsed.value;
}

QString groupThousands(const QString& digits)
{
    qsizetype first = 0;
    // Stops before the last digit so that "000" keeps one; for empty text the bound is -1 and the
    // loop does not run.
    while (first < digits.size() - 1 && digits.at(first) == QLatin1Char('0'))
        ++first;
    const QString d = digits.mid(first);
    QString out;
    for (qsizetype i = 0; i < d.size(); ++i) {
        // Goes by the digits still to come: in "12345" the comma falls at i = 2, where three
        // remain.
        if (i > 0 && (d.size() - i) % 3 == 0)
            out += QLatin1Char(',');
        out += d.at(i);
    }
    return out;
}

QString figureText(qint64 value, Zero zero)
{
    if (value == 0 && zero == Zero::Blank)
        return {};
    // The sign is taken off the text, not the value, since the smallest qint64 cannot be negated.
    QString digits = QString::number(value);
    const bool negative = digits.startsWith(QLatin1Char('-'));
    if (negative)
        digits.remove(0, 1);
    return negative ? QLatin1Char('-') + groupThousands(digits) : groupThousands(digits);
}
