#pragma once

#include <QString>
#include <QStringList>

// Expected slip texts as the printer layer ends their lines.
inline QString sp(int n) { return QString(n, QLatin1Char(' ')); }
inline QString crlf(const QStringList& lines)
{
    QString t;
    for (const QString& l : lines) t += l + QStringLiteral("\r\n");
    return t;
}
inline const QString kRule = QString(21, QChar(0x2500));
inline const QString kRule17 = QString(17, QChar(0x2500));
inline const QString kDash = QString(42, QLatin1Char('-'));
