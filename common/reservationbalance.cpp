#include "reservationbalance.h"

#include "database.h"
#include "itemcode.h"
#include "itemcodetable.h"
#include "stockquery.h"

#include <QHash>

namespace {

QString slot(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// The 24 quantity columns of a measured row, each from `expr` (with %1 the slot number).
QString quantities(const QString& expr)
{
    QStringList out;
    for (int n = 1; n <= kSizeSlots; ++n)
        out << expr.arg(slot(n)) + QStringLiteral(" AS Q") + slot(n);
    return out.join(QStringLiteral(", "));
}

// The grouping text of an item and model year: the code padded to six, the year's last digit and
// the season letter.
QString pkSql(const QString& cd, const QString& yyyy)
{
    return QStringLiteral("(SUBSTR(%1 || '      ', 1, 6) || SUBSTR(%2, 4, 1) || SUBSTR(%1, 1, 1))").arg(cd, yyyy);
}
QString stSql(const QString& cd, const QString& yyyy)
{
    return QStringLiteral("(SUBSTR(%2, 4, 1) || SUBSTR(%1, 1, 1))").arg(cd, yyyy);
}

QString seasonCondition(int pos, const QString& cd)
{
    if (pos == 1)
        return QStringLiteral(" AND SUBSTR(%1, 1, 1) IN ('N', 'A') ").arg(cd);
    if (pos == 2)
        return QStringLiteral(" AND SUBSTR(%1, 1, 1) IN ('S', 'A') ").arg(cd);
    return QString();
}

const QString kKeys = QStringLiteral("COMPANY, STORECD, SCHOOLCD, UNIFORMCD, PK, ST, YYYY");

}  // namespace

std::optional<QList<BalanceRow>> ReservationBalanceQuery::run(const BalanceFilter& f)
{
    // The brand's shops, read first and bound as values in every part.
    const std::optional<RecordSet> shops = db::select(
        QStringLiteral("SELECT STORECD FROM C_STORE WHERE COMPANY = ? AND BRANDCD = ? ORDER BY STORECD"), {f.company, f.brandCd});
    if (!shops)
        return std::nullopt;
    QStringList stores;
    for (int r = 0; r < shops->rowCount(); ++r)
        stores << shops->text(r, QStringLiteral("STORECD"));
    if (stores.isEmpty())
        return QList<BalanceRow>();
    const QString brandShops = QStringLiteral(" IN (%1) ").arg(db::placeholders(int(stores.size())));
    SqlParams storeValues;
    for (const QString& s : stores)
        storeValues << s;

    // The title rows of the brand's shops: the items in use its schools wear, with the size view's
    // labels in the item's own size table. The school items are joined as the table stands (the
    // DISTINCT above drops repeats): a distinct list of them hides its columns' statistics, and
    // PostgreSQL, taking the school items for one row, grouped the size view again for each.
    const QString title = QStringLiteral(
        "SELECT DISTINCT ST.BRANDCD, SU.SCHOOLCD, %1 AS PK, Y.CD, Y.COMPANY, Y.STORECD, Y.BSYYYY, U.SIZETAB, %2\r\n"
        "  FROM C_SCHOOLUNIFORM SU\r\n"
        "  JOIN C_UNIFORM U ON U.COMPANY = SU.COMPANY AND U.SEASON = SU.SEASON AND U.DIVIDE = SU.DIVIDE\r\n"
        "                  AND U.UNIFORMSEQ = SU.UNIFORMSEQ AND U.UNIFORMCOMSEQ = SU.UNIFORMCOMSEQ AND U.USEYN = 'Y'\r\n"
        "  JOIN C_SCHOOL SC ON SC.COMPANY = SU.COMPANY AND SC.SCHOOLCD = SU.SCHOOLCD\r\n"
        "  JOIN VIW_SCHUNIFOMSIZE Y ON Y.COMPANY = SU.COMPANY AND Y.SCHOOLCD = SU.SCHOOLCD AND Y.SIZETAB = U.SIZETAB\r\n"
        "                          AND Y.CD = %3\r\n"
        "  JOIN C_STORE ST ON ST.COMPANY = Y.COMPANY AND ST.STORECD = Y.STORECD\r\n"
        " WHERE SU.COMPANY = ? AND ST.BRANDCD = ?")
        .arg(pkSql(QStringLiteral("Y.CD"), QStringLiteral("Y.BSYYYY")),
             [] {
                 QStringList c;
                 for (int n = 1; n <= kSizeSlots; ++n)
                     c << QStringLiteral("Y.C") + slot(n);
                 return c.join(QStringLiteral(", "));
             }(),
             itemCodeSql(QStringLiteral("U")));

    StockQueryParams sp;
    sp.company = f.company;
    sp.brand = f.brandCd;
    sp.brandStores = stores;
    StockQueryOptions so;
    so.stores = StockQueryOptions::Stores::Brand;
    so.titles = StockQueryOptions::Titles::Own;
    so.ownTitles = title;
    so.ownTitleValues = {f.company, f.brandCd};
    so.genderKey = false;
    so.lines = StockQueryOptions::Lines::None;
    so.lastCorrection = false;
    const SqlStatement chain = sStockQtyQuery(sp, so);
    SqlParams params = chain.params;
    QStringList l{chain.sql + QLatin1Char(',')};
    const SqlStatement items = salefacts::itemCodesCteSql(f.company);
    l << items.sql + QLatin1Char(',');
    params << items.params;

    // Open supplier orders, less what came in; an over-received slot counts nothing. The received
    // sums are given the company as a value in the join: SQLite carries a value, not the join's
    // equality, into a grouped view on the right of a LEFT JOIN, and summed every company's
    // receipts.
    l << QStringLiteral("VI_TBL_A AS (")
      << QStringLiteral("SELECT O.COMPANY, O.STORECD, O.SCHOOLCD, O.UNIFORMCD, %1 AS PK, %2 AS ST, O.ORDYYYY AS YYYY,")
             .arg(pkSql(QStringLiteral("O.UNIFORMCD"), QStringLiteral("O.ORDYYYY")),
                  stSql(QStringLiteral("O.UNIFORMCD"), QStringLiteral("O.ORDYYYY")))
      << QStringLiteral("       'A' AS GB, COALESCE(O.SIZETAB, '') AS SIZETAB, ")
             + quantities(QStringLiteral("CASE WHEN O.O%1 - COALESCE(I.I%1, 0) > 0 THEN O.O%1 - COALESCE(I.I%1, 0) ELSE 0 END"))
      << QStringLiteral("  FROM T_ORDER O")
      << QStringLiteral("  LEFT JOIN VIW_T_INBOUND I ON I.COMPANY = ? AND I.COMPANY = O.COMPANY AND I.STORECD = O.STORECD AND I.SCHOOLCD = O.SCHOOLCD")
      << QStringLiteral("       AND I.SUDIVIDE = O.SUDIVIDE AND I.INYYYY = O.ORDYYYY AND I.UNIFORMCD = O.UNIFORMCD")
      << QStringLiteral("       AND I.ORDERDT = O.ORDERDT AND I.OUTBOUNDSTORE = O.ORDERSTORE AND I.ORDERSEQ = O.ORDERSEQ")
      << QStringLiteral(" WHERE O.COMPANY = ? AND O.ORDERDT BETWEEN ? AND ? AND O.ORDYYYY BETWEEN ? AND ?")
      << QStringLiteral("   AND O.FINISHGB IN ('A', 'I') AND O.STORECD") + brandShops;
    params << f.company << f.company << f.orderFrom.toString(QStringLiteral("yyyyMMdd")) << f.orderTo.toString(QStringLiteral("yyyyMMdd"))
           << f.yearFrom << f.yearTo << storeValues;
    if (f.genderPos == 1)
        l << QStringLiteral("   AND O.SUDIVIDE = '1'");
    else if (f.genderPos == 2)
        l << QStringLiteral("   AND O.SUDIVIDE = '2'");
    l << seasonCondition(f.seasonPos, QStringLiteral("O.UNIFORMCD")) + QStringLiteral("),");

    // Pending reservations of completed sales, per sold item, model year, school and size; only
    // unit rows in use. The stock figure's own pending units, which it read already.
    // Materialized: read once, not once per title row where a planner takes the titles for few.
    l << QStringLiteral("MI_SECURE AS MATERIALIZED (")
      << QStringLiteral("SELECT P.COMPANY, P.STORECD, P.HEADSCHOOLCD AS SCHOOLCD, RTRIM(P.UNIFORMCD) AS UNIFORMCD, P.YYYY,")
      << QStringLiteral("       COALESCE(P.SIZE, '') AS SIZE, COUNT(*) AS RPCNT")
      << QStringLiteral("  FROM V_PENDING P")
      << QStringLiteral(" WHERE P.USEYN = 'Y'")
      << QStringLiteral(" GROUP BY P.COMPANY, P.STORECD, P.HEADSCHOOLCD, RTRIM(P.UNIFORMCD), P.YYYY, COALESCE(P.SIZE, '')),");

    l << QStringLiteral("VI_TBL_C AS (")
      << QStringLiteral("SELECT T.COMPANY, T.STORECD, T.SCHOOLCD, T.CD AS UNIFORMCD, T.PK, %1 AS ST, T.BSYYYY AS YYYY,")
             .arg(stSql(QStringLiteral("T.CD"), QStringLiteral("T.BSYYYY")))
      << QStringLiteral("       'C' AS GB, T.SIZETAB, ") + quantities(QStringLiteral("CASE WHEN T.C%1 = M.SIZE THEN M.RPCNT ELSE 0 END"))
      << QStringLiteral("  FROM V_Title T")
      << QStringLiteral("  JOIN MI_SECURE M ON M.COMPANY = T.COMPANY AND M.STORECD = T.STORECD AND M.SCHOOLCD = T.SCHOOLCD")
      << QStringLiteral("                  AND M.UNIFORMCD = T.CD AND M.YYYY = T.BSYYYY),");

    l << QStringLiteral("VI_TBL_B AS (")
      << QStringLiteral("SELECT K.COMPANY, K.STORECD, K.SCHOOLCD, K.UNIFORMCD, %1 AS PK, %2 AS ST, K.YYYY,")
             .arg(pkSql(QStringLiteral("K.UNIFORMCD"), QStringLiteral("K.YYYY")), stSql(QStringLiteral("K.UNIFORMCD"), QStringLiteral("K.YYYY")))
      << QStringLiteral("       'B' AS GB, K.SIZETAB, ") + quantities(QStringLiteral("COALESCE(K.C%1QTY, 0)"))
      << QStringLiteral("  FROM T_VIEW_STOCKQTY K")
      << QStringLiteral(" WHERE K.COMPANY = ? AND K.YYYY BETWEEN ? AND ? AND K.STORECD") + brandShops + QStringLiteral("),");
    params << f.company << f.yearFrom << f.yearTo << storeValues;

    QStringList qcols;
    QStringList rowSum;
    for (int n = 1; n <= kSizeSlots; ++n) {
        qcols << QStringLiteral("Q") + slot(n);
        rowSum << QStringLiteral("A.Q") + slot(n);
    }
    const QString cols = kKeys + QStringLiteral(", GB, SIZETAB, ") + qcols.join(QStringLiteral(", "));
    const QString measured = QStringLiteral("(%1) <> 0").arg(rowSum.join(QStringLiteral(" + ")));
    l << QStringLiteral("VIEW_SOGROUP AS (SELECT %1 FROM VI_TBL_A UNION ALL SELECT %1 FROM VI_TBL_C),").arg(cols);
    l << QStringLiteral("VIEW_ALL AS (SELECT %1 FROM VIEW_SOGROUP UNION ALL SELECT %1 FROM VI_TBL_B),").arg(cols);
    // One row per key with each kind's quantities summed: a key is listed when it has an open
    // order or an unsecured unit (so its stock shows only then) and one of its rows, stock
    // included, is not all zero; its size table is the greatest of those rows. Summed in one
    // pass, so that no step joins two computed sets, which planners misjudge.
    QStringList kindSums;
    for (const char* kind : {"A", "B", "C"})
        for (int n = 1; n <= kSizeSlots; ++n)
            kindSums << QStringLiteral("SUM(CASE WHEN A.GB = '%1' THEN A.Q%2 ELSE 0 END) AS %1%2").arg(QLatin1String(kind), slot(n));
    l << QStringLiteral("VIEW_GROUP AS (")
      << QStringLiteral("SELECT A.COMPANY, ST.BRANDCD, A.STORECD, A.SCHOOLCD, A.UNIFORMCD, A.PK, A.ST, A.YYYY,")
      << QStringLiteral("       MAX(CASE WHEN %1 THEN A.SIZETAB END) AS SIZETAB,").arg(measured)
      << QStringLiteral("       ") + kindSums.join(QStringLiteral(", "))
      << QStringLiteral("  FROM VIEW_ALL A")
      << QStringLiteral("  JOIN C_STORE ST ON ST.COMPANY = A.COMPANY AND ST.STORECD = A.STORECD")
      << QStringLiteral(" GROUP BY A.COMPANY, ST.BRANDCD, A.STORECD, A.SCHOOLCD, A.UNIFORMCD, A.PK, A.ST, A.YYYY")
      << QStringLiteral("HAVING SUM(CASE WHEN A.GB <> 'B' THEN 1 ELSE 0 END) > 0")
      << QStringLiteral("   AND SUM(CASE WHEN %1 THEN 1 ELSE 0 END) > 0),").arg(measured);

    // Each listed key with its four kinds; the balance row carries no quantities.
    QStringList picked;
    for (int n = 1; n <= kSizeSlots; ++n)
        picked << QStringLiteral("CASE K.GUBUN WHEN 'A' THEN G.A%1 WHEN 'B' THEN G.B%1 WHEN 'C' THEN G.C%1 ELSE 0 END AS Q%1").arg(slot(n));
    const auto totalPart = [&](bool common) {
        QStringList p;
        p << QStringLiteral("SELECT G.COMPANY, G.BRANDCD, %1 AS SCHOOLCD, G.UNIFORMCD, G.ST, G.YYYY, K.GUBUN, G.SIZETAB, %2")
                 .arg(common ? QStringLiteral("'공통'") : QStringLiteral("G.SCHOOLCD"), picked.join(QStringLiteral(", ")))
          << QStringLiteral("  FROM VIEW_GROUP G")
          << QStringLiteral("  CROSS JOIN (SELECT 'A' AS GUBUN UNION ALL SELECT 'B' UNION ALL SELECT 'C' UNION ALL SELECT 'D') K")
          << QStringLiteral(" WHERE LENGTH(RTRIM(G.UNIFORMCD)) %1 4 AND G.BRANDCD = ?").arg(common ? QStringLiteral(">") : QStringLiteral("<="));
        params << f.brandCd;
        if (!common && !f.schoolCd.trimmed().isEmpty()) {
            p << QStringLiteral("   AND G.SCHOOLCD = ?");
            params << f.schoolCd.trimmed();
        }
        if (!f.itemCd.trimmed().isEmpty()) {
            p << QStringLiteral("   AND SUBSTR(G.UNIFORMCD, 1, 4) = ?");
            params << f.itemCd.trimmed();
        }
        return p;
    };
    l << QStringLiteral("VIEW_TOTAL AS (") << totalPart(true) << QStringLiteral("UNION ALL") << totalPart(false) << QStringLiteral(")");

    QStringList sums;
    for (int n = 1; n <= kSizeSlots; ++n)
        sums << QStringLiteral("SUM(COALESCE(X.Q%1, 0)) AS O%1QTY").arg(slot(n));
    l << QStringLiteral("SELECT B.BRANDNAME, X.SCHOOLCD, CASE WHEN X.SCHOOLCD = '공통' THEN '공통' ELSE SC.SCHOOLNAME END AS SCHOOLNAME,")
      << QStringLiteral("       X.UNIFORMCD, U.UNIFORMNAME, X.ST, X.GUBUN, MAX(X.SIZETAB) AS SIZETAB, X.YYYY,")
      << QStringLiteral("       CASE WHEN X.SCHOOLCD = '공통' THEN 'A' ELSE 'B' END AS DISPSEQ,")
      << QStringLiteral("       COALESCE(SC.SCHOOLLEVEL, '0') AS SCHOOLLEVEL, U.DISP_SEQ, ") + sums.join(QStringLiteral(", "))
      << QStringLiteral("  FROM VIEW_TOTAL X")
      << QStringLiteral("  LEFT JOIN C_BRAND B ON B.COMPANY = X.COMPANY AND B.BRANDCD = X.BRANDCD")
      << QStringLiteral("  LEFT JOIN C_SCHOOL SC ON SC.COMPANY = X.COMPANY AND SC.SCHOOLCD = X.SCHOOLCD")
      << QStringLiteral("  ") + salefacts::itemCodesJoinSql(QStringLiteral("U"), QStringLiteral("X"))
      << QStringLiteral(" WHERE 1 = 1");
    if (!f.levels.isEmpty()) {
        l << QStringLiteral("   AND COALESCE(SC.SCHOOLLEVEL, '') IN (%1, '')").arg(db::placeholders(int(f.levels.size())));
        for (const QString& v : f.levels)
            params << v;
    }
    l << seasonCondition(f.seasonPos, QStringLiteral("X.UNIFORMCD"));
    l << QStringLiteral(" GROUP BY B.BRANDNAME, X.SCHOOLCD, CASE WHEN X.SCHOOLCD = '공통' THEN '공통' ELSE SC.SCHOOLNAME END,")
      << QStringLiteral("          X.UNIFORMCD, U.UNIFORMNAME, X.ST, X.GUBUN, X.YYYY, SC.SCHOOLLEVEL, U.DISP_SEQ")
      << QStringLiteral(" ORDER BY B.BRANDNAME NULLS FIRST, DISPSEQ, COALESCE(SC.SCHOOLLEVEL, '0'), SCHOOLNAME NULLS FIRST, X.SCHOOLCD, U.DISP_SEQ NULLS FIRST,")
      << QStringLiteral("          SUBSTR(X.UNIFORMCD, 1, 1), U.UNIFORMNAME, X.UNIFORMCD, X.YYYY, X.GUBUN");

    // Prepared for this run's brand, years and period: a plan kept for any values would serve the
    // next brand or a longer period with the first one's.
    const std::optional<RecordSet> rs = db::selectReport(l.join(QStringLiteral("\r\n")), params);
    if (!rs)
        return std::nullopt;
    static const QHash<QString, QString> labels{{QStringLiteral("A"), QStringLiteral("미입고")},
                                                {QStringLiteral("B"), QStringLiteral("재고")},
                                                {QStringLiteral("C"), QStringLiteral("미확보")},
                                                {QStringLiteral("D"), QStringLiteral("발란스")}};
    QList<BalanceRow> out;
    for (int r = 0; r < rs->rowCount(); ++r) {
        const auto t = [&](const char* c) { return rs->text(r, QLatin1String(c)).trimmed(); };
        BalanceRow b;
        b.brandName = t("BRANDNAME");
        b.schoolName = t("SCHOOLNAME");
        b.itemCd = t("UNIFORMCD");
        b.key = b.brandName + t("SCHOOLCD") + b.itemCd;
        b.itemName = t("UNIFORMNAME");
        b.yearCode = t("ST");
        b.kind = t("GUBUN");
        b.label = labels.value(b.kind);
        b.sizeTab = t("SIZETAB");
        b.yyyy = t("YYYY");
        for (int n = 1; n <= kSizeSlots; ++n)
            b.slots << rs->number(r, QStringLiteral("O%1QTY").arg(slot(n)));
        out.append(b);
    }
    return out;
}

void sBalanceRowCalc(QList<QList<qint64>>& slots, QList<qint64>& totals)
{
    for (int r = 3; r < slots.size(); r += 4)
        for (int s = 0; s < kSizeSlots && s < slots[r].size(); ++s)
            slots[r][s] = slots[r - 3].value(s) + slots[r - 2].value(s) - slots[r - 1].value(s);
    totals.clear();
    for (const QList<qint64>& row : slots) {
        qint64 sum = 0;
        for (int s = 0; s < kSizeSlots && s < row.size(); ++s)
            sum += row.at(s);
        totals << sum;
    }
}
