/*
 * Keeps rows in S_HOLD that say which terminal is working on an order or one of its parts, and
 * since when. takeHold writes the row, renewHold refreshes its time and releaseHold deletes it,
 * while otherHolder and nobodyElseHolds only look. A hold not renewed within kHoldLapseSeconds no
 * longer counts, so a terminal that died cannot block an order for good. The colon-separated
 * fields of the terminal id let a new copy find the holds its dead predecessors left.
 */
#include "holds.h"

#include "database.h"
#include "settings.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QSysInfo>

namespace {

// The five placeholders follow the order of subjectParams; a condition added behind this text
// needs its values appended behind those five.
const QString kWhereSubject =
    QStringLiteral(" WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ? AND PART = ?");

SqlParams subjectParams(const HoldSubject& s)
{
    return {s.order.company, s.order.storeCd, s.order.ordDt, s.order.ordSeq, s.part};
}

// "machine:tag:" and "machine:tag:process:" of a terminal id.
QString copyPrefix(const QString& terminal, int fields)
{
    // For "TILL:ab12cd34:47:1", two fields give "TILL:ab12cd34:" and three give
    // "TILL:ab12cd34:47:". The closing colon keeps process 47 from matching 471.
    return terminal.section(QLatin1Char(':'), 0, fields - 1) + QLatin1Char(':');
}

}  // namespace

QString newTerminalId(int session)
{
    // The user and base folder tell apart two terminals one machine runs; the instance lock lets
    // only one copy run for them, so a copy of the same tag and another process is a dead one.
    const QString user = qEnvironmentVariable("USER", qEnvironmentVariable("USERNAME"));
    const QByteArray tag = QCryptographicHash::hash((user + QLatin1Char('|') + QDir::cleanPath(settings::baseFolder())).toUtf8(),
                                                    QCryptographicHash::Sha1)
                               .toHex()
                               .left(8);
    QString machine = QSysInfo::machineHostName().left(60);
    // The id is taken apart at its colons, so one inside the machine name would shift every later
    // field.
    machine.replace(QLatin1Char(':'), QLatin1Char('-'));
    return QStringLiteral("%1:%2:%3:%4")
        .arg(machine, QString::fromLatin1(tag))
        .arg(QCoreApplication::applicationPid())
        .arg(session);
}

HoldResult takeHold(const HoldSubject& subject, const QString& terminal)
{
    SqlParams p = subjectParams(subject);
    p << terminal << qint64(kHoldLapseSeconds);
    // One statement both tests and takes, so two terminals cannot both find the order free. An
    // existing row is overwritten only if it has no holder, is already this terminal's, or has
    // lapsed; otherwise no row changes and the count is 0.
    const std::optional<long> taken = db::execute(
        QStringLiteral("INSERT INTO S_HOLD (COMPANY, STORECD, ORDDT, ORDSEQ, PART, HELDBY, HELDTM) VALUES (?, ?, ?, ?, ?, ?, q_now())"
                       " ON CONFLICT (COMPANY, STORECD, ORDDT, ORDSEQ, PART) DO UPDATE SET HELDBY = excluded.HELDBY,"
                       " HELDTM = excluded.HELDTM"
                       " WHERE S_HOLD.HELDBY = '' OR S_HOLD.HELDBY = excluded.HELDBY OR S_HOLD.HELDTM < q_ago(?)"),
        p);
    if (!taken)
        return {};
    if (*taken > 0)
        return {HoldState::Taken, QString()};
    const std::optional<QString> holder =
        db::scalar<QString>(QStringLiteral("SELECT HELDBY FROM S_HOLD") + kWhereSubject, subjectParams(subject));
    // Without a holder to name, the default result is returned, the same as for a failed
    // statement.
    if (!holder)
        return {};
    return {HoldState::HeldElsewhere, *holder};
}

bool renewHold(const HoldSubject& subject, const QString& terminal)
{
    long changed = 0;
    // The row count matters: an update that runs but finds no row means the hold was released or
    // passed to another terminal. A lapsed hold that nobody has taken is revived.
    return db::execQuiet(QStringLiteral("UPDATE S_HOLD SET HELDTM = q_now()") + kWhereSubject + QStringLiteral(" AND HELDBY = ?"),
                         subjectParams(subject) << terminal, &changed)
           && changed > 0;
}

bool releaseHold(const HoldSubject& subject, const QString& terminal, bool quiet)
{
    // The test on HELDBY keeps a late release from deleting a hold that another terminal has since
    // taken over.
    const QString sql = QStringLiteral("DELETE FROM S_HOLD") + kWhereSubject + QStringLiteral(" AND HELDBY = ?");
    const SqlParams p = subjectParams(subject) << terminal;
    // bool() asks whether the statement gave a count at all, so zero deleted rows still counts as
    // success.
    return quiet ? db::execQuiet(sql, p, nullptr) : bool(db::execute(sql, p));
}

std::optional<QString> otherHolder(const HoldSubject& subject, const QString& terminal)
{
    SqlParams p = subjectParams(subject);
    p << terminal << qint64(kHoldLapseSeconds);
    // MAX makes the query return one row, holding NULL, even when no hold matches. The time test
    // is the exact opposite of the one in takeHold, so a hold right on the limit still counts in
    // both.
    return db::scalar<QString>(QStringLiteral("SELECT MAX(HELDBY) FROM S_HOLD") + kWhereSubject
                                   + QStringLiteral(" AND HELDBY <> '' AND HELDBY <> ? AND HELDTM >= q_ago(?)"),
                               p);
}

CopyPatterns copyPatterns(const QString& terminal)
{
    // The prefix is escaped before % is added, so an underscore in a machine name matches only
    // itself and the last % stays a wildcard.
    return {db::likeEscape(copyPrefix(terminal, 2)) + QLatin1Char('%'), db::likeEscape(copyPrefix(terminal, 3)) + QLatin1Char('%')};
}

QString copiesName()
{
    return copyPrefix(newTerminalId(0), 2);
}

bool releaseHoldsOfEarlierCopies(const QString& terminal)
{
    // Deletes holds of the same machine and tag but another process: for process 4711, those of
    // 4650 go and those of its own sessions stay. The instance lock must be held by then, or a
    // living copy would lose its holds.
    const CopyPatterns copies = copyPatterns(terminal);
    return bool(db::execute(QStringLiteral("DELETE FROM S_HOLD WHERE HELDBY LIKE ? ESCAPE '\\' AND HELDBY NOT LIKE ? ESCAPE '\\'"),
                            {copies.anyProcess, copies.ownProcess}));
}

HoldCondition nobodyElseHolds(const QString& head, const QString& terminal)
{
    // `head` is the outer query's table name or alias and must not be H, which would make the
    // inner comparisons compare the hold with itself. Only rows with an empty PART block. The two
    // values must be bound where this condition stands among the caller's placeholders.
    return {QStringLiteral("NOT EXISTS (SELECT 1 FROM S_HOLD H WHERE H.COMPANY = %1.COMPANY AND H.STORECD = %1.STORECD"
                           " AND H.ORDDT = %1.ORDDT AND H.ORDSEQ = %1.ORDSEQ AND H.PART = '' AND H.HELDBY <> ''"
                           " AND H.HELDBY <> ? AND H.HELDTM >= q_ago(?))")
                .arg(head),
            {terminal, qint64(kHoldLapseSeconds)}};
}

QString terminalShownName(const QString& terminal)
{
    // "TILL:ab12cd34:4711:2" is shown as the machine TILL with program 4711; an id without a
    // process field gives the machine alone.
    const QString machine = terminal.section(QLatin1Char(':'), 0, 0);
    const QString process = terminal.section(QLatin1Char(':'), 2, 2);
    if (machine.isEmpty())
        return QStringLiteral("알 수 없음");
    return process.isEmpty() ? machine : QStringLiteral("%1, 프로그램 %2").arg(machine, process);
}

Outcome heldElsewhereOutcome(const HoldSubject& subject, const QString& holder)
{
    const QString name = terminalShownName(holder);
    if (subject.isOrder())
        return Outcome::refused(QStringLiteral("이 주문은 지금 다른 단말기(%1)에서 사용하고 있어 처리하지 않았습니다."
                                               "\r\n그 단말기에서 결제를 끝내거나 보류한 뒤에 다시 하십시오.")
                                    .arg(name));
    return Outcome::refused(QStringLiteral("이 결제 내역은 지금 다른 단말기(%1)에서 입금하거나 취소하고 있어 처리하지 않았습니다."
                                           "\r\n그 단말기의 창이 닫힌 뒤에 다시 하십시오.")
                                .arg(name));
}
