/*
 * Writes dates and pending marks into the S_REPAIRDETAIL rows of the given units. Texts to be
 * stored are checked first, then keys that name no unit are dropped, and the rest get one UPDATE
 * each through db::executeAll. The SET values are bound first and the unit's key values after
 * them. Where a column changes only under a condition, a CASE in the SQL decides it.
 */
#include "unitmarks.h"

#include "cp949check.h"
#include "database.h"
#include "login.h"
#include "terminalclock.h"

namespace {

QString ymd(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

// The keys of the rows that name a unit, each once.
QList<UnitKey> namedUnits(const QList<UnitKey>& keys)
{
    QList<UnitKey> out;
    for (const UnitKey& k : keys)
        if (!k.isEmpty())
            out.append(k);
    return out;
}

const QString kUnitWhere = QStringLiteral(
    " WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ? AND PKEY = ? AND RESEQ = ? ");

// The values follow the order of the placeholders in kUnitWhere; changing one means changing the
// other.
SqlParams unitParams(const UnitKey& k)
{
    // A reseq that is no number is bound as -1, because toInt would give 0 and could match a row
    // numbered 0.
    bool ok = false;
    const int reseq = k.reseq.trimmed().toInt(&ok);
    return {gsCompany, k.storeCd.trimmed(), k.ordDt.trimmed(), k.ordSeq.trimmed(), k.pkey.trimmed(),
            ok ? QVariant(reseq) : QVariant(-1)};
}

// One statement per unit, all in one transaction.
Outcome updateEach(const QList<UnitKey>& units, const QString& sql, const SqlParams& values)
{
    QList<SqlStatement> statements;
    for (const UnitKey& k : units)
        statements.append({sql, values + unitParams(k)});
    return db::executeAll(statements) ? Outcome::done() : Outcome::failed();
}

}  // namespace

Outcome UnitMarks::mark(HeldMark mark, const QList<UnitKey>& keys)
{
    const QList<UnitKey> units = namedUnits(keys);
    if (units.isEmpty())
        return Outcome::done();
    const QString today = ymd(terminalclock::today());
    // Every rule reads the row as stored when the update runs, not the grid's copy of it; the
    // lengths are those of the texts without trailing blanks.
    const QString securePending = QStringLiteral(
        " RESERVEDT = CASE WHEN LENGTH(RTRIM(RESERVEDT)) BETWEEN 1 AND 4 THEN ? ELSE RESERVEDT END ");
    QString set;
    SqlParams values;
    switch (mark) {
    case HeldMark::Secure:
        set = securePending;
        values << today;
        break;
    case HeldMark::Unsecure:
        // Any text, pending mark or date, goes back to pending; an empty column stays empty.
        set = QStringLiteral(" RESERVEDT = CASE WHEN LENGTH(RTRIM(RESERVEDT)) >= 1 THEN ? ELSE RESERVEDT END ");
        values << kUnitMarkPending;
        break;
    case HeldMark::RepairDone:
        set = securePending
            + QStringLiteral(", REPAIRDT = CASE WHEN LENGTH(RTRIM(REPAIRDT)) >= 1 THEN ? ELSE REPAIRDT END ");
        values << today << today;
        break;
    case HeldMark::RepairUndo:
        // Both CASEs read the values from before the update, so the comparison still sees the old
        // REPAIRDT. With 20240105 in both columns, both go back to pending; with 20240103 in
        // RESERVEDT, only REPAIRDT does.
        set = QStringLiteral(
            " RESERVEDT = CASE WHEN RESERVEDT <> '' AND RESERVEDT = REPAIRDT THEN ? ELSE RESERVEDT END, "
            " REPAIRDT = CASE WHEN LENGTH(RTRIM(REPAIRDT)) >= 1 THEN ? ELSE REPAIRDT END ");
        values << kUnitMarkPending << kUnitMarkPending;
        break;
    }
    return updateEach(units, QStringLiteral(" UPDATE S_REPAIRDETAIL SET ") + set + kUnitWhere, values);
}

Outcome UnitMarks::ship(const Shipment& s, const QList<UnitKey>& keys)
{
    const QString waybill = s.waybill.trimmed();
    // The waybill is checked before the units, so a blank one is refused even when no key names a
    // unit.
    if (waybill.isEmpty())
        return Outcome::refused(8079);
    if (const auto overflow = cp949Overflow({QStringLiteral("배송No"), waybill, kWaybillBytes}))
        return Outcome::refused(*overflow);
    const QList<UnitKey> units = namedUnits(keys);
    if (units.isEmpty())
        return Outcome::done();
    const QString day = ymd(s.date);
    // A mark still pending in the stored row (a date stored since the list was read stays) takes
    // the shipment date.
    const QString sql = QStringLiteral(
        " UPDATE S_REPAIRDETAIL SET DELIVERY = ?, "
        "        RESERVEDT = CASE WHEN LENGTH(TRIM(RESERVEDT)) BETWEEN 1 AND 3 THEN ? ELSE RESERVEDT END, "
        "        REPAIRDT = CASE WHEN LENGTH(TRIM(REPAIRDT)) BETWEEN 1 AND 3 THEN ? ELSE REPAIRDT END, "
        "        DEBENTDT = ?, DEBENTTM = ?, DELIVERYCD = ?, DEBENTURE = ?, DELIVERYNO = ? ") + kUnitWhere;
    // The day is bound four times, for DELIVERY, RESERVEDT, REPAIRDT and DEBENTDT, in the order of
    // the placeholders.
    return updateEach(units, sql, {day, day, day, day, s.time, s.carrierCd, s.carrierName, waybill});
}

Outcome UnitMarks::cancel(const QList<UnitKey>& keys)
{
    const QList<UnitKey> units = namedUnits(keys);
    if (units.isEmpty())
        return Outcome::done();
    // RESERVEDT and REPAIRDT are not reset here, so dates that ship() put there remain.
    const QString sql = QStringLiteral(
        " UPDATE S_REPAIRDETAIL SET DELIVERY = ?, DEBENTDT = '', DEBENTTM = '', DELIVERYCD = '', "
        "        DEBENTURE = '', DELIVERYNO = '' ") + kUnitWhere;
    return updateEach(units, sql, {kUnitMarkPending});
}

Outcome UnitMarks::handOver(const UnitHandOver& h, const QList<UnitKey>& keys)
{
    const QString receiver = h.receiver.trimmed();
    if (receiver.isEmpty())
        return Outcome::refused(8078);
    if (const auto overflow = cp949Overflow({QStringLiteral("인수자"), receiver, kReceiverBytes}))
        return Outcome::refused(*overflow);
    const QList<UnitKey> units = namedUnits(keys);
    // Unlike in mark(), ship() and cancel(), a list without units is refused here, not reported as
    // done.
    if (units.isEmpty())
        return Outcome::refused(17);
    const QString day = h.date.toString(QStringLiteral("yyyyMMdd"));
    // A mark still pending in the stored row (a date stored since the list was read stays) takes
    // the hand-over date.
    const QString sql = QStringLiteral(
        " UPDATE S_REPAIRDETAIL SET DEBENTDT = ?, DEBENTTM = ?, "
        "        RESERVEDT = CASE WHEN LENGTH(TRIM(RESERVEDT)) BETWEEN 1 AND 3 THEN ? ELSE RESERVEDT END, "
        "        REPAIRDT = CASE WHEN LENGTH(TRIM(REPAIRDT)) BETWEEN 1 AND 3 THEN ? ELSE REPAIRDT END, "
        "        DEBENTURE = ? ") + kUnitWhere;
    // DEBENTURE takes the receiver here but the carrier's name in ship(), so whichever is written
    // later replaces the other.
    const SqlParams values{day, h.time, day, day, receiver};
    QList<SqlStatement> statements;
    for (const UnitKey& k : units)
        statements.append({sql, values + unitParams(k)});
    return db::executeAll(statements) ? Outcome::done() : Outcome::failed();
}

Outcome UnitMarks::takeBack(const QList<UnitKey>& keys)
{
    const QList<UnitKey> units = namedUnits(keys);
    if (units.isEmpty())
        return Outcome::refused(17);
    // DELIVERY, RESERVEDT and REPAIRDT keep what they hold.
    const QString sql = QStringLiteral(" UPDATE S_REPAIRDETAIL SET DEBENTDT = '', DEBENTTM = '', DEBENTURE = '' ") + kUnitWhere;
    QList<SqlStatement> statements;
    for (const UnitKey& k : units)
        statements.append({sql, unitParams(k)});
    return db::executeAll(statements) ? Outcome::done() : Outcome::failed();
}

QString unitAlterationSummary(const QStringList& texts, const QStringList& memos)
{
    // Texts A and B with the memos "x ", " " and "x" give "A,B x"; without texts the final trim
    // removes the leading blank.
    QStringList distinct;
    for (const QString& m : memos) {
        const QString memo = m.trimmed();
        if (!memo.isEmpty() && !distinct.contains(memo))
            distinct.append(memo);
    }
    return (texts.join(QLatin1Char(',')) + QLatin1Char(' ') + distinct.join(QLatin1Char(','))).trimmed();
}
