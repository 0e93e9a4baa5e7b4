/*
 * Reads a line's alteration rows when an alteration window opens and puts the finished pad's rows
 * back. open() picks the rows whose key equals the line's key and settles the starting date, unit,
 * kind, memo and fee. handBack() works on the sale screen's string grids and handBackLine() on a
 * list of SaleRepair. Both drop the rows of the opening key, append the pad's rows through
 * finishedRows() and take the line's mark and key from lineMark(). No state is kept: callers get
 * new values and their inputs stay unchanged.
 */
#include "alterationentry.h"

#include <tuple>
#include <utility>

namespace alterationentry {

namespace {

// Column numbers count from 1, so the cell index is one less: the mark is cell 15 and the key cell
// 16.
constexpr int kRepairCol = 16;
constexpr int kKeyCol = 17;
const QString kBs = QStringLiteral("B/S");

// The pad's rows as they go back: each with the memo and fee, under its key marked "B/S".
QList<SaleRepair> finishedRows(QList<SaleRepair> rows, const QString& memo, const QString& fee)
{
    for (SaleRepair& r : rows) {
        r.memo = memo;
        r.amt = fee;
        // Stripping first keeps the mark from doubling: "K1" and "K1B/S" both end as "K1B/S".
        r.pkey = withoutBs(r.pkey) + kBs;
    }
    return rows;
}

// The line's 수선 mark and key after the hand-back: marked while rows or a memo are left.
std::pair<QString, QString> lineMark(const QList<SaleRepair>& rows, const QString& memo, const QString& openingKey)
{
    // The fee needs no test here, because AlterationPad::finish() has already added a row for a
    // pad that holds only a fee.
    if (!rows.isEmpty() || !memo.isEmpty())
        return {kBs, withoutBs(openingKey) + kBs};
    return {QString(), withoutBs(openingKey)};
}

}  // namespace

QString dashedDate(const QString& text)
{
    const QString t = text.trimmed();
    // "20240305" is cut into "2024", "03" and "05" and becomes "2024-03-05". Only the length and
    // the missing dash are tested, so open() still checks that the result is a real date.
    if (t.size() == 8 && !t.contains(QLatin1Char('-')))
        return t.left(4) + QLatin1Char('-') + t.mid(4, 2) + QLatin1Char('-') + t.mid(6, 2);
    return t;
}

QString withoutBs(QString key)
{
    // Removes every "B/S" in the key, wherever it stands, not just one at the end.
    return key.remove(kBs);
}

SaleRepair fromCells(const QStringList& c)
{
    // value() gives an empty string for a missing cell, so a short row is accepted. The cell order
    // must stay the same as in toCells().
    SaleRepair r;
    r.pkey = c.value(0);
    r.cnt = c.value(1);
    r.item = c.value(2);
    r.dtl1 = c.value(3);
    r.dtl2 = c.value(4);
    r.dtl3 = c.value(5);
    r.dtl4 = c.value(6);
    r.size = c.value(7);
    r.unit = c.value(8);
    r.endDt = c.value(9);
    r.gb = c.value(10);
    r.memo = c.value(11);
    r.amt = c.value(12);
    r.receiptNo = c.value(13);
    return r;
}

QStringList toCells(const SaleRepair& r)
{
    QStringList c{r.pkey, r.cnt, r.item, r.dtl1, r.dtl2, r.dtl3, r.dtl4, r.size, r.unit, r.endDt, r.gb, r.memo, r.amt, r.receiptNo};
    // The grid keeps a lone "0" as an empty cell.
    for (QString& s : c)
        if (s == QLatin1String("0"))
            s.clear();
    return c;
}

Opening open(const QList<SaleRepair>& all, const QString& lineKey, const QDate& today)
{
    Opening o;
    // Each row is copied because its date is rewritten. The key must match exactly, "B/S"
    // included.
    for (SaleRepair r : all)
        if (r.pkey == lineKey) {
            // A reloaded held order keeps its dates as stored; they go back dashed like new ones.
            r.endDt = dashedDate(r.endDt);
            o.lineRows << r;
        }
    if (!o.lineRows.isEmpty()) {
        o.dueDate = dashedDate(o.lineRows.first().endDt);
        o.unit = o.lineRows.first().unit;
        // No break here: the last row with kind "10" or "11" decides, while date, unit, memo and
        // fee come from the first row.
        for (const SaleRepair& r : o.lineRows)
            if (r.gb == QLatin1String("10") || r.gb == QLatin1String("11"))
                o.kind = r.gb;
        o.memo = o.lineRows.first().memo;
        o.fee = o.lineRows.first().amt;
    } else {
        // The search ends at the first row with a date, and the unit is the last one seen by then.
        // With rows (cm, no date), (inch, 20240305), (cm, 20240401) the line opens with inch and
        // 2024-03-05.
        for (const SaleRepair& r : all) {
            if (!r.unit.trimmed().isEmpty())
                o.unit = r.unit;
            if (!r.endDt.trimmed().isEmpty()) {
                o.dueDate = dashedDate(r.endDt);
                break;
            }
        }
    }
    // A date that does not read as one (a damaged row) gives way to today, as an empty one does.
    if (!QDate::fromString(o.dueDate, QStringLiteral("yyyy-MM-dd")).isValid())
        o.dueDate = today.toString(QStringLiteral("yyyy-MM-dd"));
    return o;
}

std::optional<SaleGrids> handBack(const AlterationPad& pad, const QString& memoTyped, const QString& feeTyped,
                                  const SaleGrids& grids)
{
    const QString openingKey = pad.lineKey;
    int line = -1;
    for (int i = 0; i < grids.lines.size() && line < 0; ++i)
        if (grids.lines.at(i).value(kKeyCol - 1) == openingKey)
            line = i;
    if (line < 0)
        return std::nullopt;

    const QString memo = memoTyped.trimmed();
    const QString fee = feeTyped.trimmed();
    QList<SaleRepair> rows = pad.rows;
    // A row that finish() added for a memo or fee has only its key and kind, so it gets pieces and
    // due date here. Only the first row is touched.
    if ((!memo.isEmpty() || !fee.isEmpty()) && !rows.isEmpty()) {
        rows.first().cnt = pad.pieces;
        rows.first().endDt = pad.dueDate;
    }
    SaleGrids out = grids;
    // Runs from the end so that a removal does not shift the rows still to be tested.
    for (int i = int(out.repairs.size()) - 1; i >= 0; --i)
        if (out.repairs.at(i).value(0) == openingKey)
            out.repairs.removeAt(i);
    for (const SaleRepair& r : finishedRows(rows, memo, fee))
        out.repairs << toCells(r);
    QStringList& l = out.lines[line];
    // Operator [] needs an existing cell, so a short line is filled up to the key column before it
    // is written.
    while (l.size() < kKeyCol)
        l << QString();
    std::tie(l[kRepairCol - 1], l[kKeyCol - 1]) = lineMark(rows, memo, openingKey);
    return out;
}

LineAlterations handBackLine(const AlterationPad& pad, const QString& memoTyped, const QString& feeTyped,
                             const QList<SaleRepair>& repairs)
{
    const QString openingKey = pad.lineKey;
    const QString memo = memoTyped.trimmed();
    const QString fee = feeTyped.trimmed();
    QList<SaleRepair> rows = pad.rows;
    bool anyLine = false;
    // Unlike handBack(), any filled text line is also enough for the first row to take the pieces
    // and due date.
    for (const QString& l : pad.textLines())
        anyLine = anyLine || !l.trimmed().isEmpty();
    if ((!memo.isEmpty() || !fee.isEmpty() || anyLine) && !rows.isEmpty()) {
        rows.first().cnt = pad.pieces;
        rows.first().endDt = pad.dueDate;
    }
    LineAlterations out;
    // The old rows are matched by the opening key, before finishedRows() rewrites the key of the
    // new ones.
    for (const SaleRepair& r : repairs)
        if (r.pkey != openingKey)
            out.repairs << r;
    out.repairs << finishedRows(rows, memo, fee);
    std::tie(out.repairMark, out.lineKey) = lineMark(rows, memo, openingKey);
    return out;
}

}  // namespace alterationentry
