/*
 * Builds SQL text that classes a sold line and narrows it by the report filters; no query runs
 * here. The classing functions paste the caller's column expressions into a CASE or EXISTS and
 * return plain text, so a filter value must not be passed to them as text. The filter functions
 * return a statement whose values are kept beside the '?' marks, and modelYearBetweenSql takes its
 * two bounds from modelYearRange.
 */
#include "salefacts.h"

#include "itemcode.h"

namespace salefacts {

QString purchaseKindSql(const QString& companyExpr, const QString& schoolExpr,
                        const QString& seasonExpr)
{
    // EXISTS gives one answer per line however many contracts match; a join to C_G2B would repeat
    // the line and inflate its sums.
    return QStringLiteral("(CASE WHEN EXISTS (SELECT 1 FROM C_G2B GB WHERE GB.COMPANY = %1"
                          " AND GB.SCHOOLCD = %2 AND GB.SEASON = %3) THEN '주관' ELSE '일반' END)")
        .arg(companyExpr, schoolExpr, seasonExpr);
}

QString levelCaptionSql(const QString& schoolLevelExpr)
{
    return QStringLiteral("(CASE WHEN %1 = '1' THEN '중 등' WHEN %1 = '2' THEN '고 등'"
                          " ELSE 'KIDS' END)")
        .arg(schoolLevelExpr);
}

QString itemGenderSql(const QString& itemCodeExpr)
{
    return QStringLiteral("(CASE SUBSTR(%1, 2, 1) WHEN 'B' THEN '1' WHEN 'G' THEN '2' END)")
        .arg(itemCodeExpr);
}

QString customerGenderSql(const QString& headGenderExpr)
{
    return QStringLiteral("(CASE WHEN %1 = '[ 남 ]' THEN 1 ELSE 2 END)").arg(headGenderExpr);
}

QString unitTypeColumnSql(int column, const QString& unitTypeExpr, const QString& itemSeasonExpr,
                          const QString& quantityExpr)
{
    const QString& u = unitTypeExpr;
    const QString& s = itemSeasonExpr;
    const QString& q = quantityExpr;
    // Columns 3 and 4 hold the winter shirt and vest or the summer pair, by the item's own season;
    // an item of both seasons belongs to neither, and stays out of the sums rather than adding 0.
    switch (column) {
    case 1: return QStringLiteral("(CASE WHEN %1 = '01' THEN %2 ELSE 0 END)").arg(u, q);
    case 2: return QStringLiteral("(CASE WHEN %1 = '02' THEN %2 ELSE 0 END)").arg(u, q);
    case 3:
        // Item season 'S' with unit type '05' and quantity 2 yields 2, 'S' with '03' yields 0, and
        // 'A' matches neither branch and yields NULL.
        return QStringLiteral("(CASE WHEN %2 = 'N' THEN (CASE WHEN %1 = '03' THEN %3 ELSE 0 END)"
                              " WHEN %2 = 'S' THEN (CASE WHEN %1 = '05' THEN %3 ELSE 0 END) END)")
            .arg(u, s, q);
    case 4:
        return QStringLiteral("(CASE WHEN %2 = 'N' THEN (CASE WHEN %1 = '04' THEN %3 ELSE 0 END)"
                              " WHEN %2 = 'S' THEN (CASE WHEN %1 = '06' THEN %3 ELSE 0 END) END)")
            .arg(u, s, q);
    case 5: return QStringLiteral("(CASE WHEN %1 = '09' THEN %2 ELSE 0 END)").arg(u, q);
    case 6: return QStringLiteral("(CASE WHEN %1 = '07' THEN %2 ELSE 0 END)").arg(u, q);
    case 7:
        // Any season but 'N' gives 0 here, not the NULL of columns 3 and 4.
        return QStringLiteral("(CASE WHEN %2 = 'N' AND %1 = '08' THEN %3 ELSE 0 END)").arg(u, s, q);
    default: return QStringLiteral("0");
    }
}

QStringList unitTypeCaptions(const QString& seasonCode)
{
    if (seasonCode == QLatin1String("N"))
        return {QStringLiteral("상의"), QStringLiteral("하의"), QStringLiteral("셔츠"),
                QStringLiteral("조끼"), QStringLiteral("체육"), QStringLiteral("보조"),
                QStringLiteral("외투")};
    return {QStringLiteral("상의"), QStringLiteral("하의"), QStringLiteral("생상"),
            QStringLiteral("생하"), QStringLiteral("체육"), QStringLiteral("보조"),
            QStringLiteral(" ")};
}

YearRange modelYearRange(const QString& yy1, const QString& yy2)
{
    const QString a = yy1.trimmed();
    const QString b = yy2.trimmed();
    // The years are compared as text, which orders two-digit years correctly: "24" and "22" become
    // "2022" to "2024".
    const bool ordered = a <= b;
    return {QStringLiteral("20") + (ordered ? a : b), QStringLiteral("20") + (ordered ? b : a)};
}

SqlStatement modelYearBetweenSql(const QString& yearExpr, const QString& yy1, const QString& yy2)
{
    const YearRange r = modelYearRange(yy1, yy2);
    return {QStringLiteral("%1 BETWEEN ? AND ?").arg(yearExpr), {r.from, r.to}};
}

SqlStatement seasonOrAllSql(const QString& seasonExpr, const QString& seasonCode)
{
    // The brackets keep the OR together when a caller joins the condition with AND. The single arg
    // fills both %1 places.
    return {QStringLiteral("(%1 = 'A' OR %1 = ?)").arg(seasonExpr), {seasonCode.trimmed()}};
}

SqlStatement schoolLevelSql(const QString& schoolLevelExpr, LevelChoice choice, const QString& levelCode)
{
    switch (choice) {
    case LevelChoice::All: return {};
    case LevelChoice::MiddleHigh: return {QStringLiteral("%1 IN ('1', '2')").arg(schoolLevelExpr), {}};
    case LevelChoice::One: return {QStringLiteral("%1 = ?").arg(schoolLevelExpr), {levelCode.trimmed()}};
    }
    // Reached only by a value outside the enum, which then narrows nothing.
    return {};
}

}  // namespace salefacts
