/*
 * Collects the size label rows for the shops in scope, using two model years: a base year and the
 * earliest recent one. A first query pairs the shops' current years with their brands' size years,
 * a loop picks the two years, and a second query reads the size tables for them. The result puts
 * the earliest year's J rows first, marked recent, then the base year's tables. A failed read
 * gives no value, while an empty scope gives an empty list.
 */
#include "sizeheaderrows.h"

#include "database.h"

#include <QMap>
#include <QRegularExpression>

namespace {

// Slot 3 gives `C03`; the select list and the reading of the rows both take their names from here,
// so they cannot drift apart.
QString labelColumn(int slot) { return QStringLiteral("C%1").arg(slot, 2, 10, QLatin1Char('0')); }

QString labelColumns()
{
    QStringList out;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        out << labelColumn(slot);
    return out.join(QStringLiteral(", "));
}

// The shops in scope as a condition on C_STORE aliased `s`, with its values after the company's.
QString storeScope(const QString& brandCd, const QString& storeCd, SqlParams* params)
{
    // Placeholders are filled by position, so each condition and its value must be added in the
    // same order: shop, then brand.
    QString where = QStringLiteral(" s.COMPANY = ? ");
    if (!storeCd.isEmpty()) {
        where += QStringLiteral(" AND s.STORECD = ? ");
        *params << storeCd;
    }
    if (!brandCd.isEmpty()) {
        where += QStringLiteral(" AND s.BRANDCD = ? ");
        *params << brandCd;
    }
    return where;
}

}  // namespace

std::optional<QList<SizeTableLabels>> sizeHeaderRowsInScope(const QString& company, const QString& brandCd,
                                                            const QString& storeCd, const QString& teenScope)
{
    SqlParams scopeParams{company};
    const QString scope = storeScope(brandCd.trimmed(), storeCd.trimmed(), &scopeParams);

    // Every shop in scope with each size year of its brand.
    const std::optional<RecordSet> pairs = db::select(
        QStringLiteral(" SELECT DISTINCT s.CURRYYYY, b.YYYY, SUBSTR(q_now(), 1, 4) AS CALENDAR "
                       "   FROM C_STORE s "
                       "   LEFT JOIN (SELECT DISTINCT COMPANY, BRANDCD, YYYY FROM C_BRANDSIZE) b "
                       "     ON b.COMPANY = s.COMPANY AND b.BRANDCD = s.BRANDCD "
                       "  WHERE %1 ")
            .arg(scope),
        scopeParams);
    if (!pairs)
        return std::nullopt;
    // The left join keeps a shop whose brand has no sizes, so no rows means no shop matched. Shops
    // without sizes go on to the calendar year below.
    if (pairs->isEmpty())
        return QList<SizeTableLabels>();

    // The years are four-digit texts, so their text order is their numeric order.
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    QString baseYear, earliestYear;
    for (int r = 0; r < pairs->rowCount(); ++r) {
        const QString yyyy = pairs->text(r, QStringLiteral("YYYY")).trimmed();
        if (yyyy.isEmpty())
            continue;
        const QString current = pairs->text(r, QStringLiteral("CURRYYYY")).trimmed();
        const bool dated = fourDigits.match(current).hasMatch();
        // The base year is the latest size year not after a shop's current year, and the earliest
        // is the lowest within four years of it, both taken over all pairs. With current year 2024
        // and sizes for 2019 to 2025, they become 2024 and 2021. A current year that is not four
        // digits cannot set the base year, but lets any size year count as recent.
        if (dated && yyyy <= current && yyyy > baseYear)
            baseYear = yyyy;
        const bool recent = !dated || yyyy.toInt() > current.toInt() - 4;
        if (recent && (earliestYear.isEmpty() || yyyy < earliestYear))
            earliestYear = yyyy;
    }
    // Row 0 exists because the empty case has returned, and the calendar year is the same in each
    // row.
    const QString calendar = pairs->text(0, QStringLiteral("CALENDAR"));
    if (baseYear.isEmpty())
        baseYear = calendar;
    if (earliestYear.isEmpty())
        earliestYear = calendar;

    SqlParams tableParams{company, teenScope.trimmed(), earliestYear, baseYear};
    // The scope's values go last because its placeholders stand in the subquery, after the four of
    // the outer conditions.
    tableParams += scopeParams;
    const std::optional<RecordSet> tables = db::select(
        QStringLiteral(" SELECT BRANDCD, YYYY, SIZETAB, %1 FROM C_BRANDSIZE "
                       "  WHERE COMPANY = ? AND TEENSCOPE = ? AND YYYY IN (?, ?) "
                       "    AND SIZETAB IN ('X', 'J', 'P', 'T') "
                       "    AND BRANDCD IN (SELECT s.BRANDCD FROM C_STORE s WHERE %2) "
                       "  ORDER BY BRANDCD ")
            .arg(labelColumns(), scope),
        tableParams);
    if (!tables)
        return std::nullopt;

    // (year, size table) -> the brands' rows in brand order.
    QMap<QPair<QString, QString>, QList<SizeTableLabels>> byTable;
    for (int r = 0; r < tables->rowCount(); ++r) {
        SizeTableLabels t{tables->text(r, QStringLiteral("SIZETAB")).trimmed(), {}};
        for (int slot = 1; slot <= kSizeSlots; ++slot)
            t.labels << tables->text(r, labelColumn(slot));
        // Rows arrive sorted by brand, so appending keeps each list in brand order.
        byTable[{tables->text(r, QStringLiteral("YYYY")).trimmed(), t.sizeTab}] << t;
    }
    // These are copies, so marking them leaves the map's rows alone. When both years are equal,
    // the J rows appear twice: here as recent and again among the base year's tables.
    QList<SizeTableLabels> rows = byTable.value({earliestYear, QStringLiteral("J")});
    for (SizeTableLabels& t : rows)
        t.recent = true;
    // This list sets the order of the tables, as the query sorts by brand only; a table with no
    // rows adds nothing.
    for (const char* tab : {"X", "J", "P", "T"})
        rows += byTable.value({baseYear, QLatin1String(tab)});
    return rows;
}

std::optional<QList<SizeTableLabels>> sizeHeaderRows(const QString& company, const QString& storeCd,
                                                     const QString& teenScope, const QString& brandCd)
{
    // A blank shop code would mean every shop of the company in the call below, so it is answered
    // here with an empty list.
    if (storeCd.trimmed().isEmpty())
        return QList<SizeTableLabels>();
    return sizeHeaderRowsInScope(company, brandCd, storeCd, teenScope);
}
