#pragma once

#include <QSqlQuery>
#include <QString>
#include <QVariantList>

#include <atomic>
#include <functional>
#include <memory>

class QThread;

// Another terminal's transaction on PostgreSQL, on a thread and a connection of its own: it makes
// its writes, then stays open until this test's connection waits for one of its locks (or has gone
// through without waiting), and commits. A test then shows what its own statement does when it
// meets a writer halfway, which one connection cannot.
class OtherTransaction {
public:
    // Runs one statement with its values on the other connection; false once one has failed.
    using Run = std::function<bool(const QString& sql, const QVariantList& values)>;
    // The writes; `q` holds the last statement's rows. The transaction commits whatever they did.
    using Writes = std::function<void(const Run& run, QSqlQuery& q)>;

    // Returns once the writes are made.
    explicit OtherTransaction(Writes writes);
    ~OtherTransaction();
    OtherTransaction(const OtherTransaction&) = delete;
    OtherTransaction& operator=(const OtherTransaction&) = delete;

    // Called when this test's statement has returned: the other side's failure, empty once committed.
    QString finish();

private:
    std::unique_ptr<QThread> m_thread;
    std::atomic<bool> m_oursEnded{false};
    QString m_failure;
};
