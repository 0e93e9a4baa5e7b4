#include "prices.h"

#include "database.h"

SqlStatement priceRuleSql(const QString& company, const QString& filter, const SqlParams& filterParams,
                     PriceWindow window, const QString& day)
{
    // Numbered within each key by date, newest first, the larger price first on one date: the first
    // row of each key is the one that holds.
    const QString dateCondition =
        window == PriceWindow::InForce ? QStringLiteral("P.BASICDT <= ?") : QStringLiteral("P.BASICDT > ?");
    SqlStatement part;
    part.sql = QStringLiteral(
                   "(SELECT Z.GUBUN, Z.BRANDCD, Z.SCHOOLCD, Z.UNIFORMCD, Z.YYYY, Z.BASICDT, Z.PRICE FROM ("
                   " SELECT P.GUBUN, P.BRANDCD, P.SCHOOLCD, P.UNIFORMCD, P.YYYY, P.BASICDT, P.PRICE,"
                   " ROW_NUMBER() OVER (PARTITION BY P.GUBUN, P.BRANDCD, P.SCHOOLCD, P.UNIFORMCD, P.YYYY"
                   " ORDER BY P.BASICDT DESC, P.PRICE DESC) AS RN"
                   " FROM C_PRICE P WHERE P.COMPANY = ? AND (%1) AND %2) Z WHERE Z.RN = 1)")
                   .arg(filter, dateCondition);
    part.params << company;
    part.params += filterParams;
    part.params << day;
    return part;
}

QString priceToday()
{
    const QString day = gfRdoGetDbSysDate();
    if (day.size() != 8)
        return QString();
    return day.left(4) + QLatin1Char('-') + day.mid(4, 2) + QLatin1Char('-') + day.mid(6, 2);
}

std::optional<PriceInForce> priceInForce(const QString& company, const QString& kind, const QString& brandCd,
                                         const QString& schoolCd, const QString& itemCd, const QString& year,
                                         const QString& day)
{
    const SqlStatement rule = priceRuleSql(
        company,
        QStringLiteral("P.GUBUN = ? AND P.SCHOOLCD = ? AND P.UNIFORMCD = ? AND P.BRANDCD = ? AND P.YYYY = ?"),
        {kind.trimmed(), schoolCd.trimmed(), itemCd, brandCd.trimmed(), year.trimmed()}, PriceWindow::InForce, day);
    const std::optional<RecordSet> rs = db::select(QStringLiteral(" SELECT R.PRICE FROM ") + rule.sql + QStringLiteral(" R "),
                                                   rule.params);
    if (!rs)
        return std::nullopt;
    if (rs->isEmpty())
        return PriceInForce{};
    return PriceInForce{true, rs->number(0, QStringLiteral("PRICE"))};
}

std::optional<QList<YearPrices>> salePricesInForce(const QString& company, const QString& brandCd,
                                                  const QString& schoolCd, const QString& itemCd, const QString& day)
{
    const SqlStatement rule = priceRuleSql(
        company, QStringLiteral("P.GUBUN IN ('B', 'S') AND P.SCHOOLCD = ? AND P.UNIFORMCD = ? AND P.BRANDCD = ?"),
        {schoolCd.trimmed(), itemCd, brandCd.trimmed()}, PriceWindow::InForce, day);
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral(" SELECT R.YYYY, "
                       " MAX(CASE WHEN R.GUBUN = 'B' THEN R.PRICE ELSE 0 END) AS BPRICE, "
                       " MAX(CASE WHEN R.GUBUN = 'S' THEN R.PRICE ELSE 0 END) AS SPRICE "
                       " FROM ")
            + rule.sql + QStringLiteral(" R GROUP BY R.YYYY ORDER BY R.YYYY DESC "),
        rule.params);
    if (!rs)
        return std::nullopt;
    QList<YearPrices> out;
    out.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r)
        out.append({rs->text(r, QStringLiteral("YYYY")), rs->number(r, QStringLiteral("BPRICE")),
                    rs->number(r, QStringLiteral("SPRICE"))});
    return out;
}
