/*
 * Builds the SQL conditions and short lists that narrow the stock windows to the opened shop's
 * brand and to the combo positions chosen. The condition builders return text for a caller to
 * append to its own WHERE clause, and a position without a condition gives an empty string, so the
 * caller need not test for it. baseItemsWorn wraps its own query around the caller's SELECT and
 * returns nullopt when the read failed, which is distinct from an empty list.
 */
#include "stockviewscope.h"

#include "database.h"
#include "itemcode.h"
#include "login.h"
#include "sizeheaderrows.h"
#include "storecontext.h"

QStringList ShopViewScope::recentYears(const QString& currentYear) const
{
    const int y = currentYear.trimmed().toInt();
    QStringList out;
    // Only the last two digits are kept, and adding 100 lifts a remainder that fell below zero:
    // "01" gives 01, 00, 99, 98. Text that is no number counts as 0.
    for (int k = 0; k < 4; ++k)
        out << QStringLiteral("%1").arg(((y - k) % 100 + 100) % 100, 2, 10, QLatin1Char('0'));
    return out;
}

std::optional<QList<SizeTableLabels>> ShopViewScope::headerRows(const QString& levelCode)
{
    // Every shop of the brand counts, not the opened one alone: the windows show the brand's shops.
    return sizeHeaderRowsInScope(gsCompany, m_store.brandCd, QString(), teenScope(levelCode.trimmed()));
}

QStringList ShopViewScope::levelsAt(int levelPos) const
{
    switch (levelPos) {
    case 0:
        return {QStringLiteral("1"), QStringLiteral("2")};
    case 1:
        return {QStringLiteral("1")};
    case 2:
        return {QStringLiteral("2")};
    case 3:
        return {QStringLiteral("3")};
    default:
        return {};
    }
}

QString ShopViewScope::levelCondition(int levelPos, const QString& column, SqlParams* params) const
{
    const QStringList levels = levelsAt(levelPos);
    // Leaving before any value is added keeps the placeholders and `params` in step.
    if (levels.isEmpty())
        return {};
    for (const QString& l : levels)
        *params << l;
    return QStringLiteral(" AND %1 IN (%2) ").arg(column, db::placeholders(int(levels.size())));
}

QString ShopViewScope::divisionCondition(int genderPos, const QString& column) const
{
    if (genderPos == 1)
        return QStringLiteral(" AND %1 IN ('1', '3') ").arg(column);
    if (genderPos == 2)
        return QStringLiteral(" AND %1 IN ('2', '3') ").arg(column);
    return {};
}

std::optional<QList<ViewChoice>> ShopViewScope::baseItemsWorn(const QString& schoolRows, const SqlParams& params,
                                                              int genderPos, int seasonPos)
{
    QString sql = QStringLiteral(
                      " WITH SCHOOL_UNIFORM AS (SELECT DISTINCT SUBSTR(%1, 1, 4) AS CD FROM (%2) SU) "
                      " SELECT DISTINCT %3 AS CD, U.UNIFORMNAME, U.SUBMAIN, U.UNITYPE "
                      "   FROM C_UNIFORM U "
                      "  WHERE U.COMPANY = ? AND COALESCE(U.UNIFORMCOMSEQ, '') = '' AND U.USEYN = 'Y' "
                      "    AND %3 IN (SELECT CD FROM SCHOOL_UNIFORM) ")
                      .arg(itemCodeSql(QStringLiteral("SU")), schoolRows, itemCodeSql(QStringLiteral("U")));
    // The text of `schoolRows` stands in the WITH clause, ahead of the company's placeholder, so
    // its values must be bound first.
    SqlParams values = params;
    values << gsCompany;
    if (genderPos == 1)
        sql += QStringLiteral(" AND (U.DIVIDE = 'B' OR U.MIXUNIFORM = '1') ");
    else if (genderPos == 2)
        sql += QStringLiteral(" AND (U.DIVIDE = 'G' OR U.MIXUNIFORM = '1') ");
    if (seasonPos == 1)
        sql += QStringLiteral(" AND U.SEASON IN ('N', 'A') ");
    else if (seasonPos == 2)
        sql += QStringLiteral(" AND U.SEASON IN ('S', 'A') ");
    // The closing 1 is the item code: items alike in group, type and name still come in a fixed
    // order.
    sql += QStringLiteral(" ORDER BY U.SUBMAIN NULLS FIRST, U.UNITYPE NULLS FIRST, U.UNIFORMNAME NULLS FIRST, 1 ");
    const std::optional<RecordSet> rs = db::select(sql, values);
    if (!rs)
        return std::nullopt;
    QList<ViewChoice> out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out << ViewChoice{rs->text(r, QStringLiteral("CD")), rs->text(r, QStringLiteral("UNIFORMNAME")).trimmed(),
                          rs->text(r, QStringLiteral("SUBMAIN")).trimmed()};
    return out;
}
