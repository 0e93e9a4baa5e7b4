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
