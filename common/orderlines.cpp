#include "orderlines.h"

#include "database.h"
#include "login.h"
#include "sizelabels.h"

#include <QSet>

QString slotColumn(const char* prefix, int slot)
{
    return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(slot, 2, 10, QLatin1Char('0'));
}

QString slotColumns(const char* alias, const char* prefix)
{
    QStringList out;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        out << QLatin1String(alias) + slotColumn(prefix, slot);
    return out.join(QStringLiteral(", "));
}

QString outstandingColumns()
{
    QStringList out;
    for (int slot = 1; slot <= kSizeSlots; ++slot) {
        const QString o = slotColumn("OD.O", slot), i = slotColumn("OD.I", slot);
        out << QStringLiteral("CASE WHEN %1 - COALESCE(%2, 0) > 0 THEN %1 - COALESCE(%2, 0) ELSE 0 END AS %3")
                   .arg(o, i, slotColumn("Q", slot));
    }
    return out.join(QStringLiteral(", "));
}

// The shop's open order lines of a model year as OD, each with the receipts booked against it
// (I01-I24): all nine columns must agree, the shipper with the supplier included, or the receipt
// counts against no line. The conditions stand inside, the shop and year (and the school) given to
// the view once more as values, so that both engines narrow lines and receipts before summing;
// PostgreSQL is also kept from pulling the lines up into the outer joins, where it summed the
// receipts of every line of the shop for each one. `moreConditions` are on O. Bound in this order:
// company, shop, year[, school] of the receipts, the same of the lines, then the values of `moreConditions`.
QString orderLinesReceived(bool oneSchool, const QString& moreConditions)
{
    QStringList received;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        received << slotColumn("V.I", slot);
    return QStringLiteral(
               " (SELECT O.COMPANY, O.STORECD, O.ORDERDT, O.ORDERSEQ, O.SCHOOLCD, O.SUDIVIDE, O.UNIFORMCD, O.ORDYYYY, "
               "         O.SIZETAB, O.ORDERSTORE, %1, %2 "
               "    FROM T_ORDER O "
               "    LEFT JOIN VIW_T_INBOUND V ON V.COMPANY = O.COMPANY AND V.STORECD = O.STORECD AND V.SCHOOLCD = O.SCHOOLCD "
               "                             AND V.SUDIVIDE = O.SUDIVIDE AND V.INYYYY = O.ORDYYYY AND V.UNIFORMCD = O.UNIFORMCD "
               "                             AND V.ORDERDT = O.ORDERDT AND V.OUTBOUNDSTORE = O.ORDERSTORE AND V.ORDERSEQ = O.ORDERSEQ "
               "                             AND V.COMPANY = ? AND V.STORECD = ? AND V.INYYYY = ? %3 "
               "   WHERE O.COMPANY = ? AND O.STORECD = ? AND O.ORDYYYY = ? AND O.FINISHGB IN ('A', 'I') %4 %5 %6) OD ")
        .arg(slotColumns("O.", "O"), received.join(QStringLiteral(", ")),
             oneSchool ? QStringLiteral(" AND V.SCHOOLCD = ? ") : QString(),
             oneSchool ? QStringLiteral(" AND O.SCHOOLCD = ? ") : QString(), moreConditions,
             db::isSqlite() ? QString() : QStringLiteral(" OFFSET 0 "));
}

std::optional<ItemSizeTables> itemSizeTables(const QString& storeCd, const QString& year, const QString& schoolCd)
{
    QString sql = QStringLiteral(" SELECT DISTINCT SCHOOLCD, CD, SIZETAB FROM VIW_SCHUNIFOMSIZETAB "
                                 "  WHERE COMPANY = ? AND STORECD = ? AND BSYYYY = ? ");
    SqlParams params{gsCompany, storeCd, year};
    if (!schoolCd.isEmpty()) {
        sql += QStringLiteral(" AND SCHOOLCD = ? ");
        params << schoolCd;
    }
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    ItemSizeTables out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out.insert(rs->text(r, QStringLiteral("SCHOOLCD")) + QLatin1Char('\x1f') + rs->text(r, QStringLiteral("CD")),
                   rs->text(r, QStringLiteral("SIZETAB")).trimmed());
    return out;
}

QString sizeTableOf(const ItemSizeTables& tables, const RecordSet& rs, int row)
{
    return sizeTableAt(tables, rs, row, rs.columnIndex(QStringLiteral("SCHOOLCD")), rs.columnIndex(QStringLiteral("UNIFORMCD")));
}

QString sizeTableAt(const ItemSizeTables& tables, const RecordSet& rs, int row, int schoolColumn, int itemColumn)
{
    return tables.value(rs.textAt(row, schoolColumn) + QLatin1Char('\x1f') + rs.textAt(row, itemColumn));
}

QStringList schoolsOf(const ItemSizeTables& tables)
{
    QSet<QString> schools;
    for (auto it = tables.cbegin(); it != tables.cend(); ++it)
        schools.insert(it.key().section(QLatin1Char('\x1f'), 0, 0));
    QStringList out(schools.cbegin(), schools.cend());
    out.sort();
    return out;
}

QList<int> slotIndexes(const RecordSet& rs, const char* prefix)
{
    QList<int> out;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        out << rs.columnIndex(slotColumn(prefix, slot));
    return out;
}

QList<qint64> quantitiesOf(const RecordSet& rs, int row, const QList<int>& slots, qint64* total)
{
    QList<qint64> out;
    out.reserve(slots.size());
    *total = 0;
    for (const int column : slots) {
        const qint64 q = rs.valueAt(row, column).toLongLong();
        out << q;
        *total += q;
    }
    return out;
}

