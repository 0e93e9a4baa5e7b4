#include "prices.h"

#include "database.h"

SqlStatement priceRuleSql(const QString& company, const QString& filter, const SqlParams& filterParams,
                     PriceWindow window, const QString& day)
{
    const QString dateCondition =
        window == PriceWindow::InForce ? QStringLiteral("P.BASICDT <= ?") : QStringLiteral("P.BASICDT > ?");
    SqlStatement part;
    if (db::isSqlite()) {
        // The greatest date of each key in the window, then that row itself: the key of C_PRICE
        // holds one row a date, so it is the row the numbering below puts first. SQLite groups
        // over the index in key order, where numbering sorted and numbered an item's every price,
        // at three times the cost of reading them; PostgreSQL numbers them faster than it joins.
        part.sql = QStringLiteral(
                       "(SELECT H.GUBUN, H.BRANDCD, H.SCHOOLCD, H.UNIFORMCD, H.YYYY, H.BASICDT, H.PRICE FROM ("
                       " SELECT P.GUBUN, P.BRANDCD, P.SCHOOLCD, P.UNIFORMCD, P.YYYY, MAX(P.BASICDT) AS BASICDT"
                       " FROM C_PRICE P WHERE P.COMPANY = ? AND (%1) AND %2"
                       " GROUP BY P.GUBUN, P.BRANDCD, P.SCHOOLCD, P.UNIFORMCD, P.YYYY) M"
                       " JOIN C_PRICE H ON H.COMPANY = ? AND H.GUBUN = M.GUBUN AND H.BRANDCD = M.BRANDCD"
                       " AND H.SCHOOLCD = M.SCHOOLCD AND H.UNIFORMCD = M.UNIFORMCD AND H.YYYY = M.YYYY"
                       " AND H.BASICDT = M.BASICDT)")
                       .arg(filter, dateCondition);
    } else {
        // Numbered within each key by date, newest first, the larger price first on one date: the
        // first row of each key is the one that holds.
        part.sql = QStringLiteral(
                       "(SELECT Z.GUBUN, Z.BRANDCD, Z.SCHOOLCD, Z.UNIFORMCD, Z.YYYY, Z.BASICDT, Z.PRICE FROM ("
                       " SELECT P.GUBUN, P.BRANDCD, P.SCHOOLCD, P.UNIFORMCD, P.YYYY, P.BASICDT, P.PRICE,"
                       " ROW_NUMBER() OVER (PARTITION BY P.GUBUN, P.BRANDCD, P.SCHOOLCD, P.UNIFORMCD, P.YYYY"
                       " ORDER BY P.BASICDT DESC, P.PRICE DESC) AS RN"
                       " FROM C_PRICE P WHERE P.COMPANY = ? AND (%1) AND %2) Z WHERE Z.RN = 1)")
                       .arg(filter, dateCondition);
    }
    part.params << company;
    part.params += filterParams;
    part.params << day;
    // The joined row's company.
    if (db::isSqlite())
        part.params << company;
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
