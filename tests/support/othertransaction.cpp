/*
 * Holds a second PostgreSQL transaction open on its own thread until the test's connection runs
 * into its locks. The constructor waits on a semaphore until the writes are made; the thread then
 * polls the server's activity view and commits once the test is blocked. finish ends the polling,
 * joins the thread and hands back the first failure.
 */
#include "othertransaction.h"

#include "database.h"
#include "otherconnection.h"

#include <QSemaphore>
#include <QSqlError>
#include <QThread>

OtherTransaction::OtherTransaction(Writes writes)
{
    const QSqlDatabase ours = db::mainDb();
    QSqlQuery pid(ours);
    const qint64 ourBackend = pid.exec(QStringLiteral("SELECT pg_backend_pid()")) && pid.next() ? pid.value(0).toLongLong() : 0;
    QSemaphore written;
    m_thread.reset(QThread::create([this, ours, ourBackend, &written, writes] {
        // Declared before d and q, so it is destroyed after them and the connection is no longer
        // in use when it is removed.
        OtherConnection connection(QStringLiteral("other_transaction"), ours);
        QSqlDatabase d = connection.db();
        QSqlQuery q(d);
        const Run run = [&](const QString& sql, const QVariantList& values) {
            q.prepare(sql);
            for (const QVariant& v : values)
                q.addBindValue(v);
            if (!q.exec() && m_failure.isEmpty())
                m_failure = q.lastError().text();
            return m_failure.isEmpty();
        };
        if (!d.isOpen() || !d.transaction()) {
            m_failure = d.isOpen() ? d.lastError().text() : connection.lastError();
            // The constructor is blocked on this semaphore, so the failure path must release it
            // too.
            written.release();
            return;
        }
        writes(run, q);
        // At most 5000 rounds of 2 ms pauses, about ten seconds.
        written.release();
        // Bounded only so that a fault cannot hang the run; the outcome is checked either way.
        for (int i = 0; i < 5000 && !m_oursEnded && m_failure.isEmpty(); ++i) {
            // The activity view is read once per transaction unless its snapshot is let go.
            if (run(QStringLiteral("SELECT pg_stat_clear_snapshot()"), {})
                && run(QStringLiteral("SELECT wait_event_type FROM pg_stat_activity WHERE pid = ?"), {ourBackend}) && q.next()
                && q.value(0).toString() == QLatin1String("Lock"))
                break;
            QThread::msleep(2);
        }
        // After a failure nothing is committed; closing the connection drops the transaction.
        if (m_failure.isEmpty() && !d.commit())
            m_failure = d.lastError().text();
    }));
    m_thread->start();
    written.acquire();
}

OtherTransaction::~OtherTransaction() { finish(); }

QString OtherTransaction::finish()
{
    // Set before the wait, so a test that never blocked does not sit out the polling. Joining
    // first also makes m_failure readable without a lock, and a second call returns at once.
    m_oursEnded = true;
    m_thread->wait();
    return m_failure;
}
