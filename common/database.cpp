#include "database.h"

#include "messages.h"
#include "settings.h"
#include "sqlitefunctions.h"

#include <QDateTime>
#include <QHash>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlRecord>

// ---------------------------------------------------------------------------------------------
// RecordSet

int RecordSet::columnIndex(const QString& name) const
{
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant RecordSet::value(int row, int column) const
{
    if (row < 0 || row >= rows.size() || column < 0 || column >= columns.size())
        return {};
    return rows.at(row).at(column);
}

QVariant RecordSet::value(int row, const QString& column) const
{
    return value(row, columnIndex(column));
}

QString RecordSet::text(int row, int column) const
{
    const QVariant v = value(row, column);
    return v.isNull() ? QString() : v.toString();
}

QString RecordSet::text(int row, const QString& column) const
{
    return text(row, columnIndex(column));
}

qint64 RecordSet::number(int row, const QString& column) const
{
    return value(row, column).toLongLong();
}

// ---------------------------------------------------------------------------------------------

namespace db {
namespace {

ConnectionConfig g_config;
bool g_configured = false;
QSqlError g_lastError;
int g_transactionDepth = 0;  // 0 or 1: the screens do not nest transactions

// Prepared statements kept per connection, so a statement run again is not parsed again.
struct PreparedCache {
    QHash<QString, QSqlQuery*> queries;
    void clear()
    {
        qDeleteAll(queries);
        queries.clear();
    }
    QSqlQuery* get(const QSqlDatabase& database, const QString& sql, bool* prepared)
    {
        auto it = queries.find(sql);
        if (it != queries.end()) {
            *prepared = true;
            return it.value();
        }
        if (queries.size() >= 200)
            clear();
        auto* q = new QSqlQuery(database);
        q->setForwardOnly(true);
        *prepared = q->prepare(sql);
        if (!*prepared) {
            g_lastError = q->lastError();
            delete q;
            return nullptr;
        }
        queries.insert(sql, q);
        return q;
    }
};
PreparedCache g_mainCache;
PreparedCache g_auditCache;

void ensureConfigured()
{
    if (!g_configured) {
        g_config = configFromSettings();
        g_configured = true;
    }
}

QString literal(const QVariant& v)
{
    if (v.isNull())
        return QStringLiteral("NULL");
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Double:
    case QMetaType::Float:
        return v.toString();
    case QMetaType::Bool:
        return v.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default: {
        QString s = v.toString();
        s.replace(QLatin1Char('\''), QLatin1String("''"));
        return QLatin1Char('\'') + s + QLatin1Char('\'');
    }
    }
}

// A text that was never set (a null QString) is an empty text, not NULL: the typed values of the
// screens are never NULL, and key columns refuse it. A NULL is bound as an empty QVariant.
void bindAll(QSqlQuery& q, const SqlParams& params)
{
    for (int i = 0; i < params.size(); ++i) {
        const QVariant& v = params.at(i);
        if (v.typeId() == QMetaType::QString && v.toString().isNull())
            q.bindValue(i, QStringLiteral(""));
        else
            q.bindValue(i, v);
    }
}

// A statement that failed outside a transaction may mean the server went away: check, and
// close the connection so that the next use opens it again.
void dropIfBroken(const QString& name)
{
    if (g_transactionDepth > 0)
        return;
    QSqlDatabase d = QSqlDatabase::database(name, false);
    if (!d.isOpen())
        return;
    QSqlQuery probe(d);
    if (!probe.exec(QStringLiteral("SELECT 1"))) {
        if (name == QLatin1String(kMainConnection))
            g_mainCache.clear();
        else if (name == QLatin1String(kAuditConnection))
            g_auditCache.clear();
        d.close();
    }
}

bool connectionUsable(const QString& name)
{
    QSqlDatabase d = QSqlDatabase::database(name, false);
    return d.isValid() && d.isOpen();
}

bool ensureOpen(const QString& name, const QString& database)
{
    if (connectionUsable(name))
        return true;
    return openConnection(name, database, nullptr);
}

}  // namespace

void configure(const ConnectionConfig& config)
{
    closeAll();
    g_config = config;
    g_configured = true;
}

ConnectionConfig configFromSettings()
{
    const settings::DbSettings s = settings::dbSettings();
    ConnectionConfig c;
    c.driver = s.driver;
    c.mainDb = s.mainDb;
    c.auditDb = s.auditDb;
    c.host = s.host;
    c.port = s.port;
    c.user = s.user;
    c.password = s.password;
    return c;
}

const ConnectionConfig& currentConfig()
{
    ensureConfigured();
    return g_config;
}

void closeAll()
{
    g_mainCache.clear();
    g_auditCache.clear();
    g_transactionDepth = 0;
    for (const char* name : {kMainConnection, kAuditConnection, kLogConnection}) {
        const QString n = QString::fromLatin1(name);
        if (QSqlDatabase::contains(n)) {
            {
                QSqlDatabase d = QSqlDatabase::database(n, false);
                d.close();
            }
            QSqlDatabase::removeDatabase(n);
        }
    }
}

Engine engine()
{
    ensureConfigured();
    return g_config.driver == QLatin1String("QPSQL") ? Engine::Postgres : Engine::Sqlite;
}

bool isSqlite() { return engine() == Engine::Sqlite; }

bool openConnection(const QString& name, const QString& database, QSqlError* error)
{
    ensureConfigured();
    if (QSqlDatabase::contains(name)) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    QSqlDatabase d = QSqlDatabase::addDatabase(g_config.driver, name);
    d.setDatabaseName(database);
    if (g_config.driver == QLatin1String("QPSQL")) {
        if (!g_config.host.isEmpty()) d.setHostName(g_config.host);
        if (g_config.port > 0) d.setPort(g_config.port);
        if (!g_config.user.isEmpty()) d.setUserName(g_config.user);
        if (!g_config.password.isEmpty()) d.setPassword(g_config.password);
        d.setConnectOptions(QStringLiteral("connect_timeout=3;options='-c statement_timeout=90000 -c client_min_messages=warning'"));
    } else {
        d.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=90000"));
    }
    if (!d.open()) {
        if (error) *error = d.lastError();
        g_lastError = d.lastError();
        d = QSqlDatabase();
        QSqlDatabase::removeDatabase(name);
        return false;
    }
    if (g_config.driver != QLatin1String("QPSQL")) {
        QSqlQuery q(d);
        q.exec(QStringLiteral("PRAGMA journal_mode=WAL"));
        q.exec(QStringLiteral("PRAGMA synchronous=NORMAL"));
        registerSqliteFunctions(d);
    }
    return true;
}

QSqlDatabase mainDb()
{
    ensureConfigured();
    if (!ensureOpen(QString::fromLatin1(kMainConnection), g_config.mainDb))
        return {};
    return QSqlDatabase::database(QString::fromLatin1(kMainConnection), false);
}

QSqlDatabase logDb()
{
    ensureConfigured();
    if (!ensureOpen(QString::fromLatin1(kLogConnection), g_config.mainDb))
        return {};
    return QSqlDatabase::database(QString::fromLatin1(kLogConnection), false);
}

QString inlineParams(const QString& sql, const SqlParams& params, const QSet<int>& masked)
{
    QString out;
    out.reserve(sql.size() + 16 * params.size());
    int next = 0;
    bool inQuote = false;
    for (const QChar c : sql) {
        if (c == QLatin1Char('\'')) {
            inQuote = !inQuote;
            out += c;
        } else if (c == QLatin1Char('?') && !inQuote && next < params.size()) {
            out += masked.contains(next) ? QStringLiteral("'********'") : literal(params.at(next));
            ++next;
        } else {
            out += c;
        }
    }
    return out;
}

QString auditText(const QString& sql, const SqlParams& params, const QSet<int>& masked)
{
    QString s = inlineParams(sql, params, masked);
    s.replace(QLatin1Char('\''), QLatin1Char('`'));
    return s;
}

QSqlError lastError() { return g_lastError; }

bool lastErrorIsDuplicateKey()
{
    const QString code = g_lastError.nativeErrorCode();
    if (code == QLatin1String("23505"))
        return true;
    const QString text = g_lastError.databaseText();
    return text.contains(QLatin1String("UNIQUE constraint failed"))
        || text.contains(QLatin1String("duplicate key"));
}

QString likeEscape(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('%'), QLatin1String("\\%"));
    s.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return s;
}

QString placeholders(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i) l << QStringLiteral("?");
    return l.join(QLatin1String(", "));
}

// The statement runs on the main connection after its audit row; no report here.
static bool runOnMain(const QString& sql, const SqlParams& params, long* count, const QSet<int>& masked)
{
    long auditCount = 0;
    gfbSqlExecuteUpdateDB(QStringLiteral("INSERT INTO SQLTEXT (SQLTEXT, REGDTTM) VALUES (?, q_now())"),
                          {auditText(sql, params, masked)}, auditCount);
    QSqlDatabase d = mainDb();
    if (!d.isValid())
        return false;
    bool prepared = false;
    QSqlQuery* q = g_mainCache.get(d, sql, &prepared);
    if (!q) {
        dropIfBroken(QString::fromLatin1(kMainConnection));
        return false;
    }
    bindAll(*q, params);
    if (!q->exec()) {
        g_lastError = q->lastError();
        q->finish();
        dropIfBroken(QString::fromLatin1(kMainConnection));
        return false;
    }
    if (count) *count = q->numRowsAffected();
    q->finish();
    g_lastError = QSqlError();
    return true;
}

bool execQuiet(const QString& sql, const SqlParams& params, long* count, const QSet<int>& masked)
{
    if (sql.trimmed().isEmpty())
        return false;
    return runOnMain(sql, params, count, masked);
}

}  // namespace db

// ---------------------------------------------------------------------------------------------

ErrorInfo db::errorInfo(const QSqlError& e)
{
    ErrorInfo info;
    info.number = e.nativeErrorCode().isEmpty() ? QString::number(int(e.type())) : e.nativeErrorCode();
    info.description = e.databaseText().isEmpty() ? e.text() : e.databaseText();
    if (info.description.trimmed().isEmpty())
        info.description = e.driverText();
    return info;
}

bool gfbConnectDB() { return db::mainDb().isValid(); }

bool gfbConnectUpdateDB()
{
    const QString name = QString::fromLatin1(db::kAuditConnection);
    QSqlDatabase d = QSqlDatabase::database(name, false);
    if (d.isValid() && d.isOpen())
        return true;
    return db::openConnection(name, db::currentConfig().auditDb, nullptr);
}

bool gfbSqlSelectDB(const QString& sql, RecordSet& rs, long& count)
{
    return gfbSqlSelectDB(sql, {}, rs, count);
}

bool gfbSqlSelectDB(const QString& sql, const SqlParams& params, RecordSet& rs, long& count)
{
    rs = RecordSet();
    if (sql.trimmed().isEmpty()) {
        gfMessage(17);
        return false;
    }
    QSqlDatabase d = db::mainDb();
    if (!d.isValid())
        return false;
    QSqlQuery q(d);
    q.setForwardOnly(true);
    bool ok = false;
    if (params.isEmpty()) {
        ok = q.exec(sql);
    } else {
        ok = q.prepare(sql);
        if (ok) {
            db::bindAll(q, params);
            ok = q.exec();
        }
    }
    if (!ok) {
        const QSqlError err = q.lastError();
        q.finish();
        db::g_lastError = err;
        db::dropIfBroken(QString::fromLatin1(db::kMainConnection));
        gsErrorLog(db::errorInfo(err), QStringLiteral("basDatabase : gfbSqlSelectDB"));
        return false;
    }
    const QSqlRecord rec = q.record();
    const int cols = rec.count();
    rs.columns.reserve(cols);
    for (int i = 0; i < cols; ++i)
        rs.columns << rec.fieldName(i);
    while (q.next()) {
        QVariantList row;
        row.reserve(cols);
        for (int i = 0; i < cols; ++i)
            row << q.value(i);
        rs.rows << std::move(row);
    }
    count = rs.rowCount();
    return true;
}

bool gfbSqlExecuteDB(const QString& sql, long& count)
{
    return gfbSqlExecuteDB(sql, {}, count);
}

bool gfbSqlExecuteDB(const QString& sql, const SqlParams& params, long& count, const QSet<int>& maskedParams)
{
    if (sql.trimmed().isEmpty()) {
        gfMessage(17);
        return false;
    }
    if (!gfbConnectDB())
        return false;
    long n = 0;
    if (!db::runOnMain(sql, params, &n, maskedParams)) {
        gsErrorLog(db::errorInfo(db::lastError()), QStringLiteral("basDatabase : gfbSqlExecuteDB"),
                   db::inlineParams(sql, params, maskedParams));
        return false;
    }
    count = n;
    return true;
}

bool gfbSqlExecuteDB(const QList<SqlStatement>& statements, long& count)
{
    const bool own = !gfbInTransaction();
    if (own && !gfbBeginTrans())
        return false;
    long total = 0;
    for (const SqlStatement& st : statements) {
        long n = 0;
        if (!gfbSqlExecuteDB(st.sql, st.params, n, st.maskedParams)) {
            if (own) gsRollbackTrans();
            return false;
        }
        total += n;
    }
    if (own && !gfbCommitTrans())
        return false;
    count = total;
    return true;
}

bool gfbSqlExecuteUpdateDB(const QString& sql, const SqlParams& params, long& count)
{
    if (!gfbConnectUpdateDB())
        return false;
    QSqlDatabase d = QSqlDatabase::database(QString::fromLatin1(db::kAuditConnection), false);
    bool prepared = false;
    QSqlQuery* q = db::g_auditCache.get(d, sql, &prepared);
    if (!q)
        return true;
    db::bindAll(*q, params);
    if (q->exec())
        count = q->numRowsAffected();
    q->finish();
    return true;
}

QString gfRdoGetDbSysDate()
{
    RecordSet rs;
    long n = 0;
    if (!gfbSqlSelectDB(QStringLiteral(" select /* basCommon gfRdoGetDbSysDate 1 */  q_today() as DBDATE "), rs, n) || rs.isEmpty())
        return {};
    QString v = rs.text(0, 0);
    v.remove(QLatin1Char('-')).remove(QLatin1Char(' ')).remove(QLatin1Char(':'));
    return v.left(8);
}

QString gfDbNow()
{
    RecordSet rs;
    long n = 0;
    if (!gfbSqlSelectDB(QStringLiteral("SELECT q_now() AS NOWTEXT"), rs, n) || rs.isEmpty())
        return {};
    return rs.text(0, 0);
}

// ---------------------------------------------------------------------------------------------
// Transactions and error rows

namespace db {
namespace {

struct PendingErrorRow {
    SqlParams params;
};
QList<PendingErrorRow> g_pendingErrors;

const QString kErrorInsert = QStringLiteral(
    " INSERT INTO C_ERROR  (ERRTIME, ERRNO, ERRPROG, ERRMSG, ERROTHER) VALUES ( q_now(), ?, ?, ?, ? )");

bool insertErrorRow(const SqlParams& params, QSqlError* error = nullptr)
{
    long n = 0;
    gfbSqlExecuteUpdateDB(QStringLiteral("INSERT INTO SQLTEXT (SQLTEXT, REGDTTM) VALUES (?, q_now())"),
                          {auditText(kErrorInsert, params)}, n);
    QSqlDatabase d = logDb();
    if (!d.isValid())
        return false;
    QSqlQuery q(d);
    const bool ok = q.prepare(kErrorInsert) && [&] {
        bindAll(q, params);
        return q.exec();
    }();
    if (!ok && error)
        *error = q.lastError();
    return ok;
}

// Error rows met inside a transaction on SQLite wait for its end: a second connection cannot
// write while the transaction holds the database's write lock.
bool flushPendingErrors()
{
    bool ok = true;
    const QList<PendingErrorRow> rows = std::exchange(g_pendingErrors, {});
    for (const PendingErrorRow& row : rows)
        ok = insertErrorRow(row.params) && ok;
    if (!ok)
        gsTerminate(1);
    return ok;
}

bool execControl(const QString& sql)
{
    QSqlDatabase d = mainDb();
    if (!d.isValid())
        return false;
    QSqlQuery q(d);
    if (!q.exec(sql)) {
        g_lastError = q.lastError();
        return false;
    }
    return true;
}

}  // namespace

bool writeErrorRow(const QString& number, const QString& label, const QString& message, const QString& other,
                   QSqlError* error)
{
    const SqlParams params{number, label, message, other};
    if (isSqlite() && g_transactionDepth > 0) {
        g_pendingErrors << PendingErrorRow{params};
        return true;
    }
    return insertErrorRow(params, error);
}

}  // namespace db

bool gfbBeginTrans(bool immediate)
{
    using namespace db;
    if (g_transactionDepth > 0)
        return false;
    if (!gfbConnectDB())
        return false;
    const QString sql = isSqlite() && immediate ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
    if (!execControl(sql)) {
        gsErrorLog(db::errorInfo(g_lastError), QStringLiteral("basDatabase : gfbBeginTrans"));
        return false;
    }
    g_transactionDepth = 1;
    return true;
}

bool gfbCommitTrans()
{
    using namespace db;
    if (g_transactionDepth == 0)
        return false;
    if (!execControl(QStringLiteral("COMMIT"))) {
        const QSqlError err = g_lastError;
        execControl(QStringLiteral("ROLLBACK"));
        g_transactionDepth = 0;
        flushPendingErrors();
        gsErrorLog(db::errorInfo(err), QStringLiteral("basDatabase : gfbCommitTrans"));
        return false;
    }
    g_transactionDepth = 0;
    flushPendingErrors();
    return true;
}

void gsRollbackTrans()
{
    using namespace db;
    if (g_transactionDepth == 0)
        return;
    execControl(QStringLiteral("ROLLBACK"));
    g_transactionDepth = 0;
    flushPendingErrors();
}

bool gfbInTransaction() { return db::g_transactionDepth > 0; }

DbTransaction::DbTransaction(bool immediate) : m_active(gfbBeginTrans(immediate)) {}

DbTransaction::~DbTransaction()
{
    if (m_active)
        gsRollbackTrans();
}

bool DbTransaction::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    return gfbCommitTrans();
}

void DbTransaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    gsRollbackTrans();
}

bool gfbRetryOnDuplicate(const QString& label, const std::function<bool()>& attempt, int tries)
{
    using namespace db;
    for (int i = 0; i < tries; ++i) {
        if (!execControl(QStringLiteral("SAVEPOINT q_retry")))
            break;
        if (attempt()) {
            execControl(QStringLiteral("RELEASE SAVEPOINT q_retry"));
            return true;
        }
        const QSqlError err = g_lastError;
        execControl(QStringLiteral("ROLLBACK TO SAVEPOINT q_retry"));
        execControl(QStringLiteral("RELEASE SAVEPOINT q_retry"));
        g_lastError = err;
        if (!lastErrorIsDuplicateKey())
            break;
    }
    gsErrorLog(db::errorInfo(g_lastError), label);
    return false;
}

NumberedInsert gfInsertNumbered(const QString& label, int width, int last,
                                const std::function<bool(int* greatest)>& readGreatest,
                                const std::function<bool(const QString& number)>& insert, QString* number)
{
    // A stop that was reported already, or that is no database error, ends the attempts as a
    // success of the retry loop, so nothing is reported twice; the caller rolls back.
    enum class Stop { None, ReadFailed, Exhausted } stop = Stop::None;
    QString next;
    const bool ok = gfbRetryOnDuplicate(label, [&]() {
        int greatest = 0;
        if (!readGreatest(&greatest)) {
            stop = Stop::ReadFailed;
            return true;
        }
        if (greatest >= last) {
            stop = Stop::Exhausted;
            return true;
        }
        next = QStringLiteral("%1").arg(greatest + 1, width, 10, QLatin1Char('0'));
        return insert(next);
    });
    if (!ok || stop == Stop::ReadFailed)
        return NumberedInsert::Failed;
    if (stop == Stop::Exhausted)
        return NumberedInsert::Exhausted;
    if (number)
        *number = next;
    return NumberedInsert::Inserted;
}

bool gfbReadNumber(const QString& sql, const SqlParams& params, int* value)
{
    RecordSet rs;
    long n = 0;
    if (!gfbSqlSelectDB(sql, params, rs, n))
        return false;
    *value = rs.isEmpty() ? 0 : int(rs.value(0, 0).toLongLong());
    return true;
}
