#pragma once

#include <QList>
#include <QString>

#include <optional>

// Whether texts can be stored whole in columns whose sizes are CP949 bytes. Plain values only, so
// the logic classes use it as the forms do.

// A text about to be saved: `caption` names the field to the user, `bytes` is its column's size.
struct Cp949Field {
    QString caption;
    QString text;
    int bytes = 0;
};

// True when every character of the text can be written in CP949 and the text takes at most
// `maxBytes` bytes there.
bool cp949Fits(const QString& text, int maxBytes);

// The Korean message for the first field that cannot be stored whole (too long, or holding a
// character CP949 cannot write or a database refuses), naming that field and its limit; none when
// every field fits.
std::optional<QString> cp949Overflow(const QList<Cp949Field>& fields);
std::optional<QString> cp949Overflow(const Cp949Field& field);

// A paste too long for a box: `before` is the box's text, `after` the text with the paste in and
// `cursor` the caret behind the pasted characters. Gives the text with the pasted characters cut
// at the last whole one that fits `bytes`, the caret behind them and how many were kept; none
// when the edit put in fewer than two characters (a typed key), when the paste holds a character
// CP949 cannot write, or when not one of its characters fits.
struct Cp949PasteCut {
    QString text;
    int cursor = 0;
    int kept = 0;
};
std::optional<Cp949PasteCut> cp949CutPaste(const QString& before, const QString& after, int cursor, int bytes);
// What the user is told of such a cut: how many characters were taken, and the box's limit.
QString cp949PasteCutText(int kept, int bytes);
