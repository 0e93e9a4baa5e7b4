#pragma once

#include "database.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariantList>

// A connection of its own to the test's database, as another terminal or user holds one: what it
// writes outside a transaction is committed at once. It belongs to the thread that makes it, so a
// thread standing in for another terminal makes its own from the main connection's settings, and
// it is removed with the object.
class OtherConnection {
public:
    explicit OtherConnection(const QString& name, const QSqlDatabase& like = db::mainDb())
        : m_name(name)
    {
        QSqlDatabase d = QSqlDatabase::addDatabase(like.driverName(), name);
        d.setHostName(like.hostName());
        d.setPort(like.port());
        d.setUserName(like.userName());
        d.setPassword(like.password());
        d.setDatabaseName(like.databaseName());
        d.setConnectOptions(like.connectOptions());
        if (!d.open())
            m_error = d.lastError().text();
    }
    ~OtherConnection()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    OtherConnection(const OtherConnection&) = delete;
    OtherConnection& operator=(const OtherConnection&) = delete;

    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }
    bool isOpen() const { return db().isOpen(); }
    // The last failure of this connection, in the server's words.
    QString lastError() const { return m_error; }

    // One statement with its values bound; false when it failed.
    bool exec(const QString& sql, const QVariantList& values = {}) { return exec(sql, values, nullptr); }
    // The same, counting the rows it changed.
    bool exec(const QString& sql, const QVariantList& values, int* rowsAffected)
    {
        QSqlQuery q(db());
        bool ok = q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        ok = ok && q.exec();
        if (!ok)
            m_error = q.lastError().text();
        else if (rowsAffected)
            *rowsAffected = q.numRowsAffected();
        return ok;
    }

private:
    QString m_name;
    QString m_error;
};
