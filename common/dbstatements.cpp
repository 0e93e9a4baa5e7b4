#include "dbstatements.h"

#include "dbconnection.h"
#include "dbconnection_p.h"
#include "dbtransaction.h"
#include "dbtransaction_p.h"
#include "messages.h"
#include "textutil.h"

#include <QSqlQuery>
#include <QSqlRecord>

// ---------------------------------------------------------------------------------------------
// RecordSet

int RecordSet::columnIndex(const QString& name) const
{
    // The database layer keeps the names in capitals, as nearly every reader writes them: a screen
    // reads dozens of columns by name for each of thousands of rows.
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i) == name)
            return i;
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

QVariant RecordSet::valueAt(int row, int column) const
{
    if (row < 0 || row >= rows.size() || column < 0 || column >= columns.size())
        return {};
    return rows.at(row).at(column);
}

QVariant RecordSet::value(int row, const QString& column) const
{
    return valueAt(row, columnIndex(column));
}

QString RecordSet::textAt(int row, int column) const
{
    const QVariant v = valueAt(row, column);
    return v.isNull() ? QString() : v.toString();
}

QString RecordSet::text(int row, const QString& column) const
{
    return textAt(row, columnIndex(column));
}

qint64 RecordSet::number(int row, const QString& column) const
{
    return value(row, column).toLongLong();
}

// ---------------------------------------------------------------------------------------------

namespace db {
namespace {

// A value the database would refuse never reaches the driver, whose words for it differ by
// engine (or, on SQLite, which would store it): the statement fails with the layer's own error.
bool refusesValues(const SqlParams& params)
{
    for (const QVariant& v : params) {
        const QString text = v.userType() == qMetaTypeId<Secret>() ? v.value<Secret>().value
            : v.typeId() == QMetaType::QString                   ? v.toString()
                                                                 : QString();
        if (hasRefusedCharacter(text)) {
            g_lastError = QSqlError(QStringLiteral("값에 데이터베이스가 받지 않는 문자(NUL)가 있어 실행하지 않았습니다."),
                                    QStringLiteral("값에 데이터베이스가 받지 않는 문자(NUL)가 있어 실행하지 않았습니다."),
                                    QSqlError::StatementError, QString::fromLatin1(kRefusedTextCode));
            return true;
        }
    }
    return false;
}

// The statement runs on the main connection after its audit row; no report here.
bool runOnMain(const QString& sql, const SqlParams& params, long* count)
{
    if (refusesValues(params))
        return false;
    writeAudit(auditText(sql, params));
    if (g_statementHook)
        g_statementHook(StatementTarget::Main, sql, params);
    const StatementWatch watch;
    QSqlDatabase d = g_main.open();
    if (!d.isValid())
        return false;
    QSqlError failed;
    // On PostgreSQL every write may meet a row another session holds.
    const Watched watched = isSqlite() ? Watched::NotRun : execWatched(g_main, d, sql, params, nullptr, count, &failed);
    if (watched == Watched::Done) {
        g_lastError = QSqlError();
        afterMainSuccess();
        return true;
    }
    QSqlQuery* q = watched == Watched::Failed ? nullptr : g_main.prepared(d, sql, &failed);
    if (q) {
        bindValues(*q, params);
        if (q->exec()) {
            if (count) *count = q->numRowsAffected();
            q->finish();
            g_lastError = QSqlError();
            afterMainSuccess();
            return true;
        }
        failed = q->lastError();
        q->finish();
    }
    g_lastError = failed;
    afterMainFailure();
    return false;
}

// A read reuses the statement prepared on the connection, as the writes do: the checkout and the
// order screens run the same few reads (the server's clock among them) over and over, and
// preparing (and on PostgreSQL planning) each afresh cost more than the reads; a report's read
// (`keepPrepared` false) is prepared for its run alone, or simply run when it has no values. The
// statement is finished at once, so no cursor stays open between reads.
bool readOnMain(const QSqlDatabase& d, const QString& sql, const SqlParams& params, RecordSet& rs, QSqlError* failed,
                bool keepPrepared = true)
{
    if (g_statementHook)
        g_statementHook(StatementTarget::Main, sql, params);
    // A read waits on PostgreSQL only where it locks the rows it reads (lockRowsClause).
    if (!isSqlite() && sql.contains(QLatin1String("FOR UPDATE"), Qt::CaseInsensitive)) {
        const Watched watched = execWatched(g_main, d, sql, params, &rs, nullptr, failed);
        if (watched != Watched::NotRun)
            return watched == Watched::Done;
    }
    const auto readAll = [&rs](QSqlQuery& q) {
        const QSqlRecord rec = q.record();
        const int cols = rec.count();
        rs.columns.reserve(cols);
        for (int i = 0; i < cols; ++i)
            rs.columns << rec.fieldName(i).toUpper();
        while (q.next()) {
            QVariantList row;
            row.reserve(cols);
            for (int i = 0; i < cols; ++i)
                row << q.value(i);
            rs.rows << std::move(row);
        }
    };
    if (params.isEmpty() && !keepPrepared) {
        QSqlQuery q(d);
        q.setForwardOnly(true);
        if (!q.exec(sql)) {
            *failed = q.lastError();
            return false;
        }
        readAll(q);
        return true;
    }
    QSqlQuery fresh(d);
    QSqlQuery* q = nullptr;
    if (keepPrepared) {
        q = g_main.prepared(d, sql, failed);
    } else {
        fresh.setForwardOnly(true);
        if (fresh.prepare(sql))
            q = &fresh;
        else
            *failed = fresh.lastError();
    }
    if (!q)
        return false;
    bindValues(*q, params);
    const bool ok = q->exec();
    if (ok)
        readAll(*q);
    else
        *failed = q->lastError();
    q->finish();
    return ok;
}

// A read on the main connection, its failure reported once.
bool selectOnMain(const QString& sql, const SqlParams& params, bool keepPrepared, RecordSet& rs)
{
    rs = RecordSet();
    if (sql.trimmed().isEmpty()) {
        gfMessage(17);
        return false;
    }
    QSqlDatabase d = mainDb();
    if (!d.isValid()) {
        reportUnopened(QStringLiteral("basDatabase : gfbSqlSelectDB"));
        return false;
    }
    QSqlError failed;
    if (refusesValues(params)) {
        gsErrorLog(errorInfo(g_lastError), QStringLiteral("basDatabase : gfbSqlSelectDB"));
        return false;
    }
    bool read = false;
    {
        // The wait is over before a failure is shown.
        const StatementWatch watch;
        read = readOnMain(d, sql, params, rs, &failed, keepPrepared);
    }
    if (read) {
        afterMainSuccess();
        return true;
    }
    g_lastError = failed;
    afterMainFailure();
    gsErrorLog(errorInfo(failed), QStringLiteral("basDatabase : gfbSqlSelectDB"));
    return false;
}

}  // namespace

bool execQuiet(const QString& sql, const SqlParams& params, long* count)
{
    if (sql.trimmed().isEmpty())
        return false;
    return runOnMain(sql, params, count);
}

std::optional<RecordSet> selectReport(const QString& sql, const SqlParams& params)
{
    RecordSet rs;
    if (!selectOnMain(sql, params, false, rs))
        return std::nullopt;
    return rs;
}

std::optional<RecordSet> select(const QString& sql, const SqlParams& params)
{
    RecordSet rs;
    long n = 0;
    if (!gfbSqlSelectDB(sql, params, rs, n))
        return std::nullopt;
    return rs;
}

std::optional<long> execute(const QString& sql, const SqlParams& params)
{
    long n = 0;
    if (!gfbSqlExecuteDB(sql, params, n))
        return std::nullopt;
    return n;
}

One executeOne(const QString& sql, const SqlParams& params)
{
    const std::optional<long> n = execute(sql, params);
    if (!n)
        return One::Failed;
    if (*n == 1)
        return One::Done;
    if (*n == 0)
        return One::NoRow;
    // A key that names several rows is the program's fault: nothing of it may stay.
    gsErrorLog({QString(), QStringLiteral("한 건을 바꾸어야 할 문장이 %1건을 바꾸었습니다.").arg(*n)},
               QStringLiteral("basDatabase : executeOne"), inlineParams(sql, params));
    return One::Failed;
}

bool executeAll(const QList<SqlStatement>& statements)
{
    long n = 0;
    return gfbSqlExecuteDB(statements, n);
}

QString likeEscape(const QString& text)
{
    QString s = text;
    s.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    s.replace(QLatin1Char('%'), QLatin1String("\\%"));
    s.replace(QLatin1Char('_'), QLatin1String("\\_"));
    return s;
}

QString containsPattern(const QString& text)
{
    return QLatin1Char('%') + likeEscape(text) + QLatin1Char('%');
}

SqlStatement containsAnyCaseSql(const QString& column, const QString& text)
{
    return {QStringLiteral("UPPER(%1) LIKE UPPER(?) ESCAPE '\\'").arg(column), {containsPattern(text)}};
}

QString lockRowsClause()
{
    // SQLite's transactions already hold the database's write lock from their first statement.
    return isSqlite() ? QString() : QStringLiteral(" FOR UPDATE");
}

QString placeholders(int n)
{
    QStringList l;
    for (int i = 0; i < n; ++i) l << QStringLiteral("?");
    return l.join(QLatin1String(", "));
}

}  // namespace db

// ---------------------------------------------------------------------------------------------

bool gfbSqlSelectDB(const QString& sql, RecordSet& rs, long& count)
{
    return gfbSqlSelectDB(sql, {}, rs, count);
}

bool gfbSqlSelectDB(const QString& sql, const SqlParams& params, RecordSet& rs, long& count)
{
    if (!db::selectOnMain(sql, params, true, rs))
        return false;
    count = rs.rowCount();
    return true;
}

bool gfbSqlExecuteDB(const QString& sql, long& count)
{
    return gfbSqlExecuteDB(sql, {}, count);
}

bool gfbSqlExecuteDB(const QString& sql, const SqlParams& params, long& count)
{
    if (sql.trimmed().isEmpty()) {
        gfMessage(17);
        return false;
    }
    if (!gfbConnectDB()) {
        db::reportUnopened(QStringLiteral("basDatabase : gfbSqlExecuteDB"));
        return false;
    }
    long n = 0;
    if (!db::runOnMain(sql, params, &n)) {
        gsErrorLog(db::errorInfo(db::lastError()), QStringLiteral("basDatabase : gfbSqlExecuteDB"),
                   db::inlineParams(sql, params));
        return false;
    }
    count = n;
    return true;
}

bool gfbSqlExecuteDB(const QList<SqlStatement>& statements, long& count)
{
    DbTransaction tx;
    if (!tx.ok())
        return false;
    long total = 0;
    for (const SqlStatement& st : statements) {
        long n = 0;
        if (!gfbSqlExecuteDB(st.sql, st.params, n))
            return false;
        total += n;
    }
    if (!tx.commit())
        return false;
    count = total;
    return true;
}

QString gfRdoGetDbSysDate()
{
    const std::optional<QString> v = db::scalar<QString>(
        QStringLiteral(" select /* basCommon gfRdoGetDbSysDate 1 */  q_today() as DBDATE "));
    if (!v)
        return {};
    QString d = *v;
    d.remove(QLatin1Char('-')).remove(QLatin1Char(' ')).remove(QLatin1Char(':'));
    return d.left(8);
}

QString gfDbNow()
{
    return db::scalar<QString>(QStringLiteral("SELECT q_now() AS NOWTEXT")).value_or(QString());
}
