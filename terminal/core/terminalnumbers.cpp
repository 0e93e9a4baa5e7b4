/*
 * Turns won amounts into shown text and back, and groups business numbers while they are typed.
 */
#include "terminalnumbers.h"

#include "numbers.h"

#include <limits>

QString amountText(qint64 won)
{
    return figureText(won);
}

qint64 amountValue(const QString& text)
{
    // A quarter of the qint64 range at each end lets a few parsed amounts be added without
    // overflow.
    return parseStrictNumber(text, std::numeric_limits<qint64>::min() / 4, std::numeric_limits<qint64>::max() / 4).value_or(0);
}

std::optional<QString> bizNoFormatted(const QString& typed)
{
    QString d = typed;
    d.remove(QLatin1Char('-')).remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
    const int n = int(d.size());
    if (n == 0 || n > 10)
        return std::nullopt;
    if (n <= 3)
        return d;
    if (n <= 5)
        return d.left(3) + QLatin1Char('-') + d.mid(3);
    return d.left(3) + QLatin1Char('-') + d.mid(3, 2) + QLatin1Char('-') + d.mid(5);
}
