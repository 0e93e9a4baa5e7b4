#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

// Blanks (spaces) off both ends, nothing else: line breaks and tabs stay, as the original's trim
// left them.
inline QString trimBlanks(const QString& text)
{
    qsizetype b = 0;
    qsizetype e = text.size();
    while (b < e && text.at(b) == QLatin1Char(' '))
        ++b;
    while (e > b && text.at(e - 1) == QLatin1Char(' '))
        --e;
    return (b == 0 && e == text.size()) ? text : text.mid(b, e - b);
}

// A character that a database refuses in a text: PostgreSQL stores no NUL, and SQLite, which
// would, must not hold what the other engine cannot.
inline bool hasRefusedCharacter(QStringView text) { return text.contains(QChar(0)); }
inline QString withoutRefusedCharacters(QString text) { return text.remove(QChar(0)); }
// How many refused characters stand before `pos`: where a cursor moves when they are dropped.
inline int refusedCharactersBefore(QStringView text, int pos)
{
    return int(text.first(qBound(0, pos, int(text.size()))).count(QChar(0)));
}
// Each refused character replaced by U+FFFD: a text kept as it came, in a form every engine stores.
inline QString withRefusedCharactersReplaced(QString text) { return text.replace(QChar(0), QChar(0xFFFD)); }

// The codes trimmed, each once where it first stands, empty ones dropped: a list of schools or
// items as a user may have listed them twice.
inline QStringList distinctCodes(const QStringList& codes)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString& c : codes) {
        const QString code = c.trimmed();
        if (code.isEmpty() || seen.contains(code))
            continue;
        seen.insert(code);
        out << code;
    }
    return out;
}
