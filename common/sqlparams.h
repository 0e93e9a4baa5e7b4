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

// A statement, or a piece of one, with the values of its '?' placeholders in order. Long
// statements are built a line at a time, with pieces made elsewhere (a condition, a named step)
// added together with their values, so that no value is ever bound out of its place.
struct SqlStatement {
    QString sql;
    SqlParams params;

    bool isEmpty() const { return sql.isEmpty(); }
    // A line of its own; lines are joined by CRLF.
    SqlStatement& operator<<(const QString& line) { return bind(line); }
    // A line and the values of its placeholders.
    SqlStatement& bind(const QString& line, const SqlParams& values = {})
    {
        if (!sql.isEmpty())
            sql += QStringLiteral("\r\n");
        sql += line;
        params += values;
        return *this;
    }
    // A piece made elsewhere, on a line of its own after `prefix`; nothing when the piece is empty.
    SqlStatement& add(const SqlStatement& part, const QString& prefix = QStringLiteral("   AND "))
    {
        return part.isEmpty() ? *this : bind(prefix + part.sql, part.params);
    }
};
