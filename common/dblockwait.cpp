// Statements that wait for another's lock, told while they wait: SQLite's busy handler and a
// PostgreSQL statement sent without blocking in the driver.

#include "dbconnection.h"
#include "dbconnection_p.h"
#include "dbstatements.h"

#include <QCoreApplication>
#include <QDate>
#include <QDateTime>
#include <QSqlDriver>
#include <QThread>

#include <libpq-fe.h>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#ifdef Q_OS_WIN
#include <winsock2.h>
#else
#include <poll.h>
#endif

namespace db {
namespace {

// A wait shorter than this is another terminal's commit passing by: told, it would only flicker.
constexpr qint64 kTellAfterMs = 250;
// How often PostgreSQL is asked again whether a statement still under way is blocked.
constexpr qint64 kLookAgainMs = 500;

LockWaitHook g_hook;

// The watches open on this thread and whether their wait was told.
struct WaitState {
    int depth = 0;
    bool told = false;
};
thread_local WaitState g_wait;

bool onMainThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

void tellWait()
{
    if (g_wait.told || g_wait.depth == 0 || !onMainThread())
        return;
    g_wait.told = true;
    if (g_hook.began)
        g_hook.began(lockWaitText());
}

// ---------------------------------------------------------------------------------------------
// SQLite

// The steps SQLite's own busy time-out sleeps, growing to a tenth of a second.
constexpr int kSqliteDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};

int onSqliteBusy(void* arg, int count)
{
    auto* c = static_cast<Connection*>(arg);
    if (count == 0)
        c->busySince.start();
    const qint64 waited = c->busySince.elapsed();
    const qint64 limit = std::max(1, currentConfig().lockWaitMs);
    if (waited >= limit)
        return 0;
    if (waited >= kTellAfterMs)
        tellWait();
    const int step = count < int(std::size(kSqliteDelays)) ? kSqliteDelays[count] : 100;
    QThread::msleep(ulong(std::min<qint64>(step, limit - waited)));
    return 1;
}

// ---------------------------------------------------------------------------------------------
// PostgreSQL

PGconn* pgHandle(const QSqlDatabase& d)
{
    const QVariant handle = d.driver() ? d.driver()->handle() : QVariant();
    // Qt names the type by libpq's struct, "pg_conn*".
    if (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0)
        return nullptr;
    return *static_cast<PGconn* const*>(handle.data());
}

// '?' placeholders outside quotes as PostgreSQL's $1, $2, ...
QByteArray numberedPlaceholders(const QString& sql)
{
    QString out;
    out.reserve(sql.size() + 16);
    QChar quote;
    int n = 0;
    for (const QChar c : sql) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            quote = c;
        } else if (c == QLatin1Char('?')) {
            out += QLatin1Char('$') + QString::number(++n);
            continue;
        }
        out += c;
    }
    return out.toUtf8();
}

// A bound value in PostgreSQL's text form (bytes in binary form); a NULL has none.
struct PgValue {
    bool null = false;
    bool binary = false;
    QByteArray bytes;
};

PgValue pgValue(const QVariant& v)
{
    if (v.userType() == qMetaTypeId<Secret>())
        return {false, false, v.value<Secret>().value.toUtf8()};
    if (v.isNull() && v.typeId() != QMetaType::QString)
        return {true, false, {}};
    switch (v.typeId()) {
    case QMetaType::Bool:
        return {false, false, v.toBool() ? QByteArray("1") : QByteArray("0")};
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        return {false, false, QByteArray::number(v.toLongLong())};
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UShort:
        return {false, false, QByteArray::number(v.toULongLong())};
    case QMetaType::QByteArray:
        return {false, true, v.toByteArray()};
    case QMetaType::QDate:
        return {false, false, v.toDate().toString(Qt::ISODate).toLatin1()};
    case QMetaType::QDateTime:
        return {false, false, v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")).toLatin1()};
    default:
        return {false, false, v.toString().toUtf8()};
    }
}

// A column's value as the driver gives it for the types the schema uses.
QVariant pgColumnValue(const PGresult* res, int row, int col)
{
    if (PQgetisnull(res, row, col))
        return {};
    const char* text = PQgetvalue(res, row, col);
    switch (PQftype(res, col)) {
    case 16:  // bool
        return text[0] == 't';
    case 20:  // int8
        return QByteArray(text).toLongLong();
    case 21:  // int2
    case 23:  // int4
        return QByteArray(text).toInt();
    case 700:   // float4
    case 701:   // float8
    case 1700:  // numeric
        return QByteArray(text).toDouble();
    default:
        return QString::fromUtf8(text);
    }
}

QSqlError pgError(PGconn* conn, const PGresult* res)
{
    const QString text = QString::fromUtf8(res ? PQresultErrorMessage(res) : PQerrorMessage(conn)).trimmed();
    const char* state = res ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
    return QSqlError(QStringLiteral("QPSQL: Unable to create query"), text,
                     PQstatus(conn) == CONNECTION_BAD ? QSqlError::ConnectionError : QSqlError::StatementError,
                     state ? QString::fromLatin1(state) : QString());
}

// Waits up to `ms` for the server's answer; true when there is something to read (or the socket
// failed, which reading then tells).
bool awaitSocket(int socket, qint64 ms)
{
#ifdef Q_OS_WIN
    WSAPOLLFD p{SOCKET(socket), POLLRDNORM, 0};
    return WSAPoll(&p, 1, int(ms)) != 0;
#else
    pollfd p{socket, POLLIN, 0};
    int r = 0;
    do {
        r = ::poll(&p, 1, int(ms));
    } while (r < 0 && errno == EINTR);
    return r != 0;
#endif
}

// Whether another session blocks the backend `pid`, asked on the log connection: the main one is
// busy with the statement.
bool blockedByAnother(int pid)
{
    const QSqlError kept = g_lastError;
    bool blocked = false;
    const QSqlDatabase d = g_log.open();
    if (d.isValid()) {
        QSqlQuery q(d);
        q.prepare(QStringLiteral("SELECT CARDINALITY(PG_BLOCKING_PIDS(?)) AS BLOCKERS"));
        q.addBindValue(pid);
        blocked = q.exec() && q.next() && q.value(0).toInt() > 0;
    }
    g_lastError = kept;
    return blocked;
}

// Prepares the statement once per session under a name of the layer's; an empty name with `error`
// set when the server refused it.
QByteArray serverStatement(Connection& c, PGconn* conn, const QString& sql, QSqlError* error)
{
    auto& names = c.serverStatements();
    if (const auto it = names.find(sql); it != names.end())
        return it->second;
    if (names.size() >= 200) {
        // Let go of the older ones in one round trip; should the server refuse (a failed
        // transaction), they are simply left to the session, their names never given again.
        QByteArray text;
        for (const auto& [_, name] : names)
            text += "DEALLOCATE " + name + ";";
        PQclear(PQexec(conn, text.constData()));
        names.clear();
    }
    const QByteArray name = c.newServerStatementName();
    PGresult* res = PQprepare(conn, name.constData(), numberedPlaceholders(sql).constData(), 0, nullptr);
    const bool ok = res && PQresultStatus(res) == PGRES_COMMAND_OK;
    if (!ok)
        *error = pgError(conn, res);
    PQclear(res);
    if (!ok)
        return {};
    names.emplace(sql, name);
    return name;
}

}  // namespace

void setLockWaitHook(LockWaitHook hook) { g_hook = std::move(hook); }

QString lockWaitText()
{
    const int seconds = (std::max(1, currentConfig().lockWaitMs) + 999) / 1000;
    return QStringLiteral("다른 단말기가 사용 중인 자료를 기다리고 있습니다… (최대 %1초)").arg(seconds);
}

StatementWatch::StatementWatch() { ++g_wait.depth; }

StatementWatch::~StatementWatch()
{
    if (--g_wait.depth > 0 || !g_wait.told)
        return;
    g_wait.told = false;
    if (g_hook.ended)
        g_hook.ended();
}

void watchSqliteWaits(Connection& c, const QSqlDatabase& d)
{
    const QVariant handle = d.driver() ? d.driver()->handle() : QVariant();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return;
    // Replaces the busy time-out the connection was opened with, which stays where this fails.
    if (sqlite3* h = *static_cast<sqlite3* const*>(handle.data()))
        sqlite3_busy_handler(h, onSqliteBusy, &c);
}

Watched execWatched(Connection& c, const QSqlDatabase& d, const QString& sql, const SqlParams& params,
                    RecordSet* rows, long* count, QSqlError* error)
{
    PGconn* conn = pgHandle(d);
    // A query of the driver's own still holds the session (a caller reading with a query of its
    // own): the driver finishes it first.
    if (!conn || PQisBusy(conn) || PQtransactionStatus(conn) == PQTRANS_ACTIVE)
        return Watched::NotRun;
    const QByteArray name = serverStatement(c, conn, sql, error);
    if (name.isEmpty())
        return Watched::Failed;

    std::vector<PgValue> values;
    values.reserve(size_t(params.size()));
    for (const QVariant& v : params)
        values.push_back(pgValue(v));
    std::vector<const char*> texts;
    std::vector<int> lengths, formats;
    for (const PgValue& v : values) {
        texts.push_back(v.null ? nullptr : v.bytes.constData());
        lengths.push_back(int(v.bytes.size()));
        formats.push_back(v.binary ? 1 : 0);
    }
    if (!PQsendQueryPrepared(conn, name.constData(), int(values.size()), texts.data(), lengths.data(), formats.data(), 0)) {
        *error = pgError(conn, nullptr);
        return Watched::Failed;
    }

    QElapsedTimer running;
    running.start();
    qint64 lookAt = kTellAfterMs;
    bool waiting = false;
    while (PQisBusy(conn)) {
        const qint64 wait = waiting ? 1000 : std::max<qint64>(1, lookAt - running.elapsed());
        if (awaitSocket(PQsocket(conn), wait) && !PQconsumeInput(conn))
            break;  // the session is gone: the result says so
        if (!waiting && running.elapsed() >= lookAt) {
            waiting = blockedByAnother(PQbackendPID(conn));
            if (waiting)
                tellWait();
            lookAt = running.elapsed() + kLookAgainMs;
        }
    }

    bool ok = true;
    while (PGresult* res = PQgetResult(conn)) {
        const ExecStatusType status = PQresultStatus(res);
        if (status == PGRES_TUPLES_OK || status == PGRES_COMMAND_OK) {
            if (ok && rows) {
                const int cols = PQnfields(res);
                for (int col = 0; col < cols; ++col)
                    rows->columns << QString::fromUtf8(PQfname(res, col)).toUpper();
                const int n = PQntuples(res);
                rows->rows.reserve(n);
                for (int r = 0; r < n; ++r) {
                    QVariantList row;
                    row.reserve(cols);
                    for (int col = 0; col < cols; ++col)
                        row << pgColumnValue(res, r, col);
                    rows->rows << std::move(row);
                }
            }
            if (ok && count)
                *count = QByteArray(PQcmdTuples(res)).toLong();
        } else if (ok) {
            ok = false;
            *error = pgError(conn, res);
        }
        PQclear(res);
    }
    return ok ? Watched::Done : Watched::Failed;
}

}  // namespace db
