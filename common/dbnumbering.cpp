#include "dbnumbering.h"

#include "dbconnection.h"
#include "dbconnection_p.h"
#include "dbstatements.h"
#include "dbtransaction.h"

#include <QElapsedTimer>

#include <utility>

namespace db {
namespace {

std::function<void(const QString&)> g_numberingRaceHook;

}  // namespace

std::optional<int> greatestCode(const QString& table, const QString& column, const QString& where,
                                const SqlParams& params)
{
    // Only codes of one to nine digits are numbers; TRIM(x, digits) is empty for those alone.
    const QString code = QStringLiteral("RTRIM(%1)").arg(column);
    const QString sql = QStringLiteral("SELECT MAX(CAST(%1 AS INTEGER)) AS GREATEST FROM %2 WHERE (%3) "
                                       "AND %1 <> '' AND LENGTH(%1) <= 9 AND TRIM(%1, '0123456789') = ''")
                            .arg(code, table, where.isEmpty() ? QStringLiteral("1 = 1") : where);
    return scalar<int>(sql, params);
}

void setNumberingRaceHook(std::function<void(const QString& number)> hook)
{
    g_numberingRaceHook = std::move(hook);
}

}  // namespace db

namespace {

// A programming fault, reported as such: numbering needs the caller's transaction for its savepoint
// and for the write lock that keeps the greatest number current.
bool refuseOutsideTransaction(const QString& label)
{
    if (gfbInTransaction())
        return false;
    gsErrorLog({QString(), QStringLiteral("번호를 매기는 저장은 트랜잭션 안에서만 실행할 수 있습니다.")}, label);
    return true;
}

}  // namespace

bool gfbRetryOnDuplicate(const QString& label, const std::function<bool()>& attempt)
{
    using namespace db;
    if (refuseOutsideTransaction(label))
        return false;
    // Bounded by time, not by tries: each duplicate means another terminal took a number and
    // committed it, so with many terminals of one shop a handful of tries could all be lost. The
    // bound is the wait for another's lock, the longest a clerk is kept waiting anyway.
    QElapsedTimer racing;
    racing.start();
    for (;;) {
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
        if (!lastErrorIsDuplicateKey() || racing.elapsed() >= currentConfig().lockWaitMs)
            break;
    }
    gsErrorLog(db::errorInfo(g_lastError), label);
    return false;
}

NumberedInsert gfInsertNumbered(const QString& label, int width, int last,
                                const std::function<bool(int* greatest)>& readGreatest,
                                const std::function<bool(const QString& number)>& insert, QString* number)
{
    QString next;
    const NumberedInsert result = gfInsertNumberedRows(label, width, last, 1, readGreatest, [&](int, const QString& n) {
        next = n;
        return insert(n);
    });
    if (result == NumberedInsert::Inserted && number)
        *number = next;
    return result;
}

NumberedInsert gfInsertNumberedRows(const QString& label, int width, int last, int count,
                                    const std::function<bool(int* greatest)>& readGreatest,
                                    const std::function<bool(int row, const QString& number)>& insert)
{
    if (refuseOutsideTransaction(label))
        return NumberedInsert::Failed;
    if (count <= 0)
        return NumberedInsert::Inserted;
    // A stop that was reported already, or that is no database error, ends the attempts as a
    // success of the retry loop, so nothing is reported twice; the caller rolls back.
    enum class Stop { None, ReadFailed, Exhausted, NoRace } stop = Stop::None;
    // The greatest number read by the attempt that met a duplicate; the one that lost a race reads
    // a greater one next, since the winner's row is committed by then.
    std::optional<int> lost;
    QSqlError duplicate;
    const bool ok = gfbRetryOnDuplicate(label, [&]() {
        const QSqlError before = db::g_lastError;
        int greatest = 0;
        if (!readGreatest(&greatest)) {
            stop = Stop::ReadFailed;
            return true;
        }
        if (lost && greatest <= *lost) {
            // The number is taken by a row the read does not count: no retry would change that.
            stop = Stop::NoRace;
            duplicate = before;
            return true;
        }
        lost = greatest;
        if (qint64(greatest) + count > last) {
            stop = Stop::Exhausted;
            return true;
        }
        for (int row = 0; row < count; ++row) {
            const QString next = QStringLiteral("%1").arg(greatest + row + 1, width, 10, QLatin1Char('0'));
            if (db::g_numberingRaceHook)
                db::g_numberingRaceHook(next);
            if (!insert(row, next))
                return false;
        }
        return true;
    });
    if (stop == Stop::NoRace)
        gsErrorLog(db::errorInfo(duplicate), label);
    if (!ok || stop == Stop::ReadFailed || stop == Stop::NoRace)
        return NumberedInsert::Failed;
    if (stop == Stop::Exhausted)
        return NumberedInsert::Exhausted;
    return NumberedInsert::Inserted;
}
