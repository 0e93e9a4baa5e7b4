/*
 * Turns an eight-digit date into its Korean weekday letter.
 */
#include "terminaltext.h"

#include <QDate>

QString gfWeekDayName(const QString& yyyymmdd)
{
    if (yyyymmdd.size() != 8)
        return {};
    // toInt alone would also accept a sign or a blank.
    for (const QChar c : yyyymmdd)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return {};
    const QDate d(yyyymmdd.left(4).toInt(), yyyymmdd.mid(4, 2).toInt(), yyyymmdd.mid(6, 2).toInt());
    if (!d.isValid())
        return {};
    static const QString letters = QStringLiteral("일월화수목금토");
    // Sunday is 7 % 7 = 0, "일".
    return letters.at(d.dayOfWeek() % 7);  // Qt counts Monday 1 .. Sunday 7
}
