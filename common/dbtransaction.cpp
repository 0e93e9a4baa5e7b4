#include "dbtransaction.h"

#include "dbconnection.h"
#include "dbconnection_p.h"
#include "dbtransaction_p.h"
#include "linejournal.h"
#include "messages.h"
#include "settings.h"
#include "terminalclock.h"
#include "textutil.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QUuid>

#include <utility>

namespace db {
namespace {

const QString kErrorInsert = QStringLiteral(
    " INSERT INTO C_ERROR  (ERRTIME, ERRNO, ERRPROG, ERRMSG, ERROTHER) VALUES ( q_now(), ?, ?, ?, ? )");
// A kept row, with the time of its failure.
const QString kKeptErrorInsert = QStringLiteral(
    " INSERT INTO C_ERROR  (ERRTIME, ERRNO, ERRPROG, ERRMSG, ERROTHER) VALUES ( ?, ?, ?, ?, ? )");
// The first kept row of a run may have reached the table just before the program ended, with its
// mark never written: it goes in only when the table lacks it.
const QString kKeptErrorInsertOnce = QStringLiteral(
    " INSERT INTO C_ERROR  (ERRTIME, ERRNO, ERRPROG, ERRMSG, ERROTHER) SELECT ?, ?, ?, ?, ?"
    " WHERE NOT EXISTS (SELECT 1 FROM C_ERROR WHERE ERRTIME = ? AND ERRNO = ? AND ERRPROG = ? AND ERRMSG = ?"
    " AND ERROTHER = ?)");

// The error rows kept on disk (the terminal's rule); `pending` while the file holds any.
struct ErrorJournal {
    bool on = false;
    bool pending = false;
    QString path;
};
ErrorJournal g_errorJournal;
const QString kWrittenMark = QStringLiteral("written");

// Appends `v` as the literal the audit and the error rows show.
void appendLiteral(QString& out, const QVariant& v)
{
    if (v.isNull()) {
        out += QLatin1String("NULL");
        return;
    }
    if (v.userType() == qMetaTypeId<Secret>()) {
        out += QLatin1String("'********'");
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Long:
    case QMetaType::Short:
        out += QString::number(v.toLongLong());
        return;
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
    case QMetaType::UShort:
        out += QString::number(v.toULongLong());
        return;
    case QMetaType::Double:
    case QMetaType::Float:
        out += v.toString();
        return;
    case QMetaType::Bool:
        out += v.toBool() ? QLatin1Char('1') : QLatin1Char('0');
        return;
    default: {
        const QString s = v.toString();
        out += QLatin1Char('\'');
        qsizetype from = 0;
        for (qsizetype at = s.indexOf(QLatin1Char('\'')); at >= 0; at = s.indexOf(QLatin1Char('\''), from)) {
            out += QStringView(s).sliced(from, at + 1 - from);
            out += QLatin1Char('\'');
            from = at + 1;
        }
        out += QStringView(s).sliced(from);
        out += QLatin1Char('\'');
        return;
    }
    }
}

bool insertErrorRow(const QString& sql, const SqlParams& params, QSqlError* error)
{
    // A failure often comes from a text the database refuses, and its row quotes that text: the
    // characters are replaced, so that the row is written and no later one waits behind it.
    SqlParams row = params;
    for (QVariant& v : row)
        if (v.typeId() == QMetaType::QString && hasRefusedCharacter(v.toString()))
            v = withRefusedCharactersReplaced(v.toString());
    writeAudit(auditText(sql, row));
    return runOnSide(g_log, sql, row, nullptr, error);
}

}  // namespace

std::function<void(StatementTarget, const QString&, const SqlParams&)> g_statementHook;

namespace {

// The audit rows of an open AuditBatch, written when its outermost level ends.
struct GatheredAudit {
    int depth = 0;
    QStringList rows;
};
GatheredAudit g_gatheredAudit;

// On SQLite here and now; on PostgreSQL by the writer, behind the rows handed to it before.
void sendAuditRows(const QStringList& rows)
{
    if (rows.isEmpty())
        return;
    if (!isSqlite())
        queueAuditRows(rows);
    else if (rows.size() > 1)
        writeAuditRows(g_audit, rows);
    else {
        long n = 0;
        gfbSqlExecuteUpdateDB(kAuditInsert, {rows.first()}, n);
    }
}

}  // namespace

void writeAudit(const QString& text)
{
    if (g_statementHook)
        g_statementHook(StatementTarget::Audit, kAuditInsert, {text});
    if (g_gatheredAudit.depth > 0)
        g_gatheredAudit.rows << text;
    else
        sendAuditRows({text});
}

AuditBatch::AuditBatch() { ++g_gatheredAudit.depth; }

AuditBatch::~AuditBatch() { end(); }

void AuditBatch::end()
{
    if (!m_active)
        return;
    m_active = false;
    if (--g_gatheredAudit.depth == 0)
        sendAuditRows(std::exchange(g_gatheredAudit.rows, {}));
}

void afterMainSuccess()
{
    if (!g_errorJournal.pending || g_tx.depth > 0)
        return;
    const QSqlError kept = g_lastError;
    writeKeptErrorRows();
    g_lastError = kept;
}

void afterMainFailure()
{
    if (g_tx.depth == 0) {
        g_main.closeIfDead();
    } else {
        g_tx.statementFailed = true;
        g_tx.lockWaited = g_tx.lockWaited || lastErrorIsLockWait();
    }
}

void reportUnopened(const QString& label)
{
    if (!g_errorJournal.on)
        return;
    ErrorInfo info = errorInfo(g_lastError);
    info.connectionLost = true;
    gsErrorLog(info, label);
}

QString inlineParams(const QString& sql, const SqlParams& params)
{
    // Copied a stretch at a time: a save of a thousand rows writes its statement out for each.
    QString out;
    out.reserve(sql.size() + 16 * params.size());
    const QStringView text(sql);
    qsizetype from = 0;
    int next = 0;
    bool inQuote = false;
    for (qsizetype i = 0; i < text.size() && next < params.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('\''))
            inQuote = !inQuote;
        else if (c == QLatin1Char('?') && !inQuote) {
            out += text.sliced(from, i - from);
            appendLiteral(out, params.at(next++));
            from = i + 1;
        }
    }
    out += text.sliced(from);
    return out;
}

QString auditText(const QString& sql, const SqlParams& params)
{
    QString s = inlineParams(sql, params);
    s.replace(QLatin1Char('\''), QLatin1Char('`'));
    return s;
}

void setStatementHook(std::function<void(StatementTarget target, const QString& sql, const SqlParams& params)> hook)
{
    g_statementHook = std::move(hook);
}

bool writeErrorRow(const QString& number, const QString& label, const QString& message, const QString& other,
                   QSqlError* error)
{
    if (!g_errorJournal.on)
        return insertErrorRow(kErrorInsert, {number, label, message, other}, error);
    // A row kept earlier goes in first, so the table keeps the order of the failures; inside a
    // transaction a new row waits behind them on disk.
    const bool behind = g_errorJournal.pending && (gfbInTransaction() || !writeKeptErrorRows());
    if (!behind && insertErrorRow(kErrorInsert, {number, label, message, other}, error))
        return true;
    const QJsonObject row{
        {QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
        {QStringLiteral("time"), terminalclock::now().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))},
        {QStringLiteral("number"), number},
        {QStringLiteral("label"), label},
        {QStringLiteral("message"), message},
        {QStringLiteral("other"), other},
    };
    if (!linejournal::append(g_errorJournal.path, QJsonDocument(row).toJson(QJsonDocument::Compact)))
        return false;
    g_errorJournal.pending = true;
    return true;
}

void keepUnwrittenErrorRows(bool on, const QString& path)
{
    g_errorJournal.on = on;
    g_errorJournal.path = path.isEmpty() ? settings::baseFolder() + QStringLiteral("/ErrorJournal") : path;
    g_errorJournal.pending = on && !linejournal::unmarkedIn(g_errorJournal.path, kWrittenMark).isEmpty();
}

bool keepsUnwrittenErrorRows() { return g_errorJournal.on; }

QString errorJournalPath() { return g_errorJournal.path; }

bool writeKeptErrorRows()
{
    if (!g_errorJournal.on || gfbInTransaction())
        return !g_errorJournal.pending;
    const QList<QJsonObject> rows = linejournal::unmarkedIn(g_errorJournal.path, kWrittenMark);
    for (int i = 0; i < rows.size(); ++i) {
        const QJsonObject& o = rows.at(i);
        SqlParams params;
        for (const char* key : {"time", "number", "label", "message", "other"})
            params << o.value(QLatin1String(key)).toString();
        if (i == 0)
            params += SqlParams(params);
        // A row stays kept until its mark is on disk: written twice is better than lost.
        if (!insertErrorRow(i == 0 ? kKeptErrorInsertOnce : kKeptErrorInsert, params, nullptr)
            || !linejournal::markDone(g_errorJournal.path, kWrittenMark, o.value(QStringLiteral("id")).toString(), true))
            return false;
    }
    g_errorJournal.pending = false;
    return true;
}

}  // namespace db

bool gfbSqlExecuteUpdateDB(const QString& sql, const SqlParams& params, long& count)
{
    if (!gfbConnectUpdateDB())
        return false;
    long n = 0;
    if (db::runOnSide(db::g_audit, sql, params, &n, nullptr))
        count = n;
    return true;
}

// ---------------------------------------------------------------------------------------------
// The error log

namespace {

struct DeferredError {
    ErrorInfo error;
    QString label;
    QString extra;
};
QList<DeferredError> g_deferred;

QString forRow(const QString& text, int limit)
{
    QString s = text;
    s.replace(QLatin1Char('\''), QLatin1Char('`'));
    return s.left(limit) + QLatin1Char(' ');
}

// What the user reads of an error: never the driver's words, which the row keeps.
QString shownText(const ErrorInfo& error)
{
    if (error.connectionLost)
        return kConnectionLostText;
    return error.shown.isEmpty() ? error.description : error.shown;
}

void reportNow(const ErrorInfo& error, const QString& label, const QString& extra, bool show = true)
{
    // The terminal runs on whatever the log gives: ending it would lose the sale in hand.
    const bool runOn = db::keepsUnwrittenErrorRows();
    if (show)
        gfMessageText(shownText(error));
    if (error.number == kFatalErrorNumber) {
        gsTerminate(1);
        return;
    }
    if (error.transient)
        return;
    QSqlError failed;
    if (db::writeErrorRow(error.number, label, forRow(error.description, 250), forRow(extra, 1500), &failed) || runOn)
        return;
    // The row could not be written: the write's own failure is reported like any other, with
    // one attempt at its own row, and the program ends whatever that attempt gives.
    const ErrorInfo why = db::errorInfo(failed);
    if (!why.description.trimmed().isEmpty()) {
        gfMessageText(shownText(why));
        db::writeErrorRow(why.number, QStringLiteral("basDatabase : gfbSqlExecuteDB"),
                          forRow(why.description, 250), forRow({}, 1500));
    }
    gsTerminate(1);
}

}  // namespace

void gsErrorLog(const ErrorInfo& error, const QString& label, const QString& extra)
{
    if (gfbInTransaction()) {
        g_deferred << DeferredError{error, label, extra};
        return;
    }
    reportNow(error, label, extra);
}

void gsReportDeferredErrors(bool connectionLost)
{
    const QList<DeferredError> pending = std::exchange(g_deferred, {});
    bool lossShown = false;
    for (DeferredError e : pending) {
        e.error.connectionLost = e.error.connectionLost || connectionLost;
        const bool once = e.error.connectionLost;
        reportNow(e.error, e.label, e.extra, !(once && lossShown));
        lossShown = lossShown || once;
    }
}

// ---------------------------------------------------------------------------------------------
// Transactions

namespace {

bool g_lastUnitLost = false;
bool g_lastUnitWaited = false;

// Ends the outermost level, then shows and logs what was reported inside it. A unit in which a
// statement failed may have lost its connection: that is checked now, not after every commit.
void endTransaction(bool failed)
{
    using namespace db;
    const bool check = failed || g_tx.statementFailed;
    const bool waited = g_tx.lockWaited;
    g_tx = {};
    const bool lost = check && g_main.closeIfDead();
    g_lastUnitLost = lost;
    g_lastUnitWaited = waited && !lost;
    if (!lost)
        afterMainSuccess();
    gsReportDeferredErrors(lost);
}

}  // namespace

bool gfbLastUnitLostConnection() { return g_lastUnitLost; }

bool gfbLastUnitWaitedOut() { return g_lastUnitWaited; }

bool gfbBeginTrans()
{
    using namespace db;
    if (g_tx.depth > 0) {
        ++g_tx.depth;
        return true;
    }
    if (!gfbConnectDB()) {
        reportUnopened(QStringLiteral("basDatabase : gfbBeginTrans"));
        return false;
    }
    if (!execControl(isSqlite() ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"))) {
        const QSqlError err = g_lastError;
        g_main.closeIfDead();
        gsErrorLog(db::errorInfo(err), QStringLiteral("basDatabase : gfbBeginTrans"));
        return false;
    }
    g_tx.depth = 1;
    g_tx.rollbackOnly = false;
    return true;
}

bool gfbCommitTrans()
{
    using namespace db;
    if (g_tx.depth == 0)
        return false;
    if (g_tx.depth > 1) {
        --g_tx.depth;
        return !g_tx.rollbackOnly;
    }
    if (g_tx.rollbackOnly) {
        execControl(QStringLiteral("ROLLBACK"));
        endTransaction(false);
        return false;
    }
    if (mainTransactionAborted()) {
        // A statement of the unit failed and its caller went on: PostgreSQL would answer the
        // COMMIT with a rollback that QtSql calls a success. Nothing of the unit is kept; told
        // once, and not again when the failed statement was reported already.
        execControl(QStringLiteral("ROLLBACK"));
        if (g_deferred.isEmpty()) {
            const QString refused = QStringLiteral("트랜잭션 안의 문장이 실패하여 서버가 커밋하지 않고 작업 전체를 되돌렸습니다.");
            gsErrorLog(db::errorInfo(QSqlError(refused, refused, QSqlError::TransactionError, QStringLiteral("25P02"))),
                       QStringLiteral("basDatabase : gfbCommitTrans"));
        }
        endTransaction(true);
        return false;
    }
    if (!execControl(QStringLiteral("COMMIT"))) {
        const QSqlError err = g_lastError;
        execControl(QStringLiteral("ROLLBACK"));
        // Reported with the unit's own failures, so that a lost connection is told once.
        gsErrorLog(db::errorInfo(err), QStringLiteral("basDatabase : gfbCommitTrans"));
        endTransaction(true);
        return false;
    }
    endTransaction(false);
    return true;
}

void gsRollbackTrans()
{
    using namespace db;
    if (g_tx.depth == 0)
        return;
    if (g_tx.depth > 1) {
        --g_tx.depth;
        g_tx.rollbackOnly = true;
        return;
    }
    endTransaction(!execControl(QStringLiteral("ROLLBACK")));
}

bool gfbInTransaction() { return db::g_tx.depth > 0; }

DbTransaction::DbTransaction() : m_active(gfbBeginTrans()) {}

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
