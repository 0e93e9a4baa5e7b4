#pragma once

#include "database.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <utility>

// A PostgreSQL server lost under the test: its sessions ended from a second connection and, for
// the log connection to fail too, no new session let in until it "answers" again.
class ServerKiller {
public:
    ServerKiller()
    {
        // From the audit database: the main one's connections cannot be barred from inside it.
        QSqlDatabase d = QSqlDatabase::cloneDatabase(db::mainDb(), name());
        d.setDatabaseName(db::currentConfig().auditDb);
        EXPECT_TRUE(d.open());
    }
    ~ServerKiller()
    {
        answer();
        QSqlDatabase::database(name(), false).close();
        QSqlDatabase::removeDatabase(name());
    }
    // Ends our main session alone, or with `down` every session of the main database (the log's
    // too) and lets none in.
    void loseServer(bool down)
    {
        const QString database = db::currentConfig().mainDb;
        if (down) {
            run(QStringLiteral("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS false").arg(database));
            run(QStringLiteral("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = ? "
                               "AND pid <> pg_backend_pid()"),
                {database});
            m_down = true;
        } else {
            QSqlQuery pid(db::mainDb());
            ASSERT_TRUE(pid.exec(QStringLiteral("SELECT pg_backend_pid()")) && pid.next());
            run(QStringLiteral("SELECT pg_terminate_backend(?)"), {pid.value(0).toInt()});
        }
    }
    void answer()
    {
        if (std::exchange(m_down, false))
            run(QStringLiteral("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS true").arg(db::currentConfig().mainDb));
    }

private:
    static QString name() { return QStringLiteral("killer"); }
    void run(const QString& sql, const SqlParams& params = {})
    {
        QSqlQuery q(QSqlDatabase::database(name(), false));
        // A database's settings cannot be prepared.
        ASSERT_TRUE(params.isEmpty() ? q.exec(sql) : (q.prepare(sql) && (db::bindValues(q, params), q.exec())))
            << qPrintable(q.lastError().text());
        while (q.next()) {}
    }
    bool m_down = false;
};
