#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantList>

// The values of one statement, bound in order to its '?' placeholders.
using SqlParams = QVariantList;

// A value that must never be shown (a password): bound as its text, written as '********' wherever
// the statement is recorded or reported.
struct Secret {
    QString value;
};
Q_DECLARE_METATYPE(Secret)

inline QVariant secret(const QString& value) { return QVariant::fromValue(Secret{value}); }
