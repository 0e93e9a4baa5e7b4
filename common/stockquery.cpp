#include "stockquery.h"

#include "itemcode.h"
#include "sizelabels.h"

#include <QStringList>

#include <functional>

namespace {

QString slot(const char* prefix, int k)
{
    return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(k, 2, 10, QLatin1Char('0'));
}

// "<each>, <each>, ..." over the 24 slots, each line of at most six slots so the text stays
// readable in a plan or an error row.
QStringList slotLines(const QString& indent, const std::function<QString(int)>& each, bool lastComma)
{
    QStringList out;
    for (int from = 1; from <= kSizeSlots; from += 6) {
        QStringList parts;
        for (int k = from; k < from + 6 && k <= kSizeSlots; ++k)
            parts << each(k);
        const bool last = from + 6 > kSizeSlots;
        out << indent + parts.join(QStringLiteral(", ")) + (last && !lastComma ? QString() : QStringLiteral(","));
    }
    return out;
}

// The gender key from an item code's second letter.
QString genderKey(const QString& code)
{
    return QStringLiteral("CASE SUBSTR(%1, 2, 1) WHEN 'B' THEN '1' WHEN 'G' THEN '2' END").arg(code);
}

// A common item: anything after the four characters of the base item.
QString commonItem(const QString& code)
{
    return QStringLiteral("RTRIM(SUBSTR(%1, 5)) <> ''").arg(code);
}

class Chain {
public:
    Chain(const StockQueryParams& p, const StockQueryOptions& o) : m_p(p), m_o(o) {}

    // The scope of one step's table `alias`: company and, for one shop, the shop.
    QString scope(const QString& alias, bool withStore = true)
    {
        QStringList c;
        if (!m_p.company.isEmpty()) {
            c << alias + QStringLiteral(".COMPANY = ?");
            m_values << m_p.company;
        }
        if (withStore && m_o.stores == StockQueryOptions::Stores::One) {
            c << alias + QStringLiteral(".STORECD = ?");
            m_values << m_p.store;
        }
        return c.join(QStringLiteral(" AND "));
    }
    QString where(const QString& alias, bool withStore = true)
    {
        const QString s = scope(alias, withStore);
        return s.isEmpty() ? QString() : QStringLiteral(" WHERE ") + s;
    }
    QString andScope(const QString& alias, bool withStore = true)
    {
        const QString s = scope(alias, withStore);
        return s.isEmpty() ? QString() : QStringLiteral(" AND ") + s;
    }

    SqlStatement build()
    {
        QStringList l;
        // The highest school carrying each common item: its sales and outbound rows are booked
        // there, whichever school they were made under.
        l << QStringLiteral("WITH V_COMMONSCHOOL AS (")
          << QStringLiteral("SELECT SU.COMPANY, %1 AS CD, MAX(SU.SCHOOLCD) AS SCHOOLCD").arg(itemCodeSql(QStringLiteral("SU")))
          << QStringLiteral("  FROM C_SCHOOLUNIFORM SU")
          << QStringLiteral(" WHERE RTRIM(SU.UNIFORMCOMSEQ) <> ''") + andScope(QStringLiteral("SU"), false)
          << QStringLiteral(" GROUP BY SU.COMPANY, %1),").arg(itemCodeSql(QStringLiteral("SU")));

        // Sold units per key and size: completed, billed, not refunded; a unit whose reservation
        // is pending (a short mark, not yet a date) is still in the shop.
        l << QStringLiteral("V_SALE AS (")
          << QStringLiteral("SELECT L.COMPANY, L.STORECD, L.SCHOOLCD, L.SUDIVIDE, L.UNIFORMCD, L.YYYY, L.SIZETAB, L.SIZE,")
          << QStringLiteral("       SUM(L.CNT) AS CNT")
          << QStringLiteral("  FROM (SELECT H.COMPANY, H.STORECD,")
          << QStringLiteral("               CASE WHEN %1 THEN CS.SCHOOLCD ELSE H.SCHOOLCD END AS SCHOOLCD,").arg(commonItem(QStringLiteral("D.UNIFORMCD")))
          << QStringLiteral("               %1 AS SUDIVIDE,").arg(genderKey(QStringLiteral("D.UNIFORMCD")))
          << QStringLiteral("               D.UNIFORMCD, D.YYYY, D.SIZETAB, D.SIZE, D.CNT - COALESCE(R.CNT, 0) AS CNT")
          << QStringLiteral("          FROM S_ORDERHEAD H")
          << QStringLiteral("          JOIN S_ORDERDETAIL D ON D.COMPANY = H.COMPANY AND D.STORECD = H.STORECD AND D.SCHOOLCD = H.SCHOOLCD")
          << QStringLiteral("                              AND D.ORDDT = H.ORDDT AND D.ORDSEQ = H.ORDSEQ")
          << QStringLiteral("          LEFT JOIN (SELECT RD.COMPANY, RD.STORECD, RD.ORDDT, RD.ORDSEQ, RD.PKEY, COUNT(*) AS CNT")
          << QStringLiteral("                       FROM S_REPAIRDETAIL RD")
          << QStringLiteral("                      WHERE LENGTH(RTRIM(RD.RESERVEDT)) BETWEEN 1 AND 4") + andScope(QStringLiteral("RD"))
          << QStringLiteral("                      GROUP BY RD.COMPANY, RD.STORECD, RD.ORDDT, RD.ORDSEQ, RD.PKEY) R")
          << QStringLiteral("                 ON R.COMPANY = D.COMPANY AND R.STORECD = D.STORECD AND R.ORDDT = D.ORDDT")
          << QStringLiteral("                AND R.ORDSEQ = D.ORDSEQ AND R.PKEY = D.PKEY")
          << QStringLiteral("          LEFT JOIN V_COMMONSCHOOL CS ON CS.COMPANY = D.COMPANY AND CS.CD = D.UNIFORMCD")
          << QStringLiteral("         WHERE H.STATNM = '완료' AND COALESCE(H.BILLNO, '') <> '' AND COALESCE(H.CANCELDT, '') = ''")
                 + andScope(QStringLiteral("H")) + QStringLiteral(") L")
          << QStringLiteral(" GROUP BY L.COMPANY, L.STORECD, L.SCHOOLCD, L.SUDIVIDE, L.UNIFORMCD, L.YYYY, L.SIZETAB, L.SIZE),");

        // The keys that take base stock, receipts and sales, with their size labels. The size
        // view itself rather than its second name VIW_SCHUNIFOMSIZE2 (the same rows): on
        // PostgreSQL the second name stands behind a function, which the shop's condition would
        // not reach.
        l << QStringLiteral("V_Title AS (")
          << QStringLiteral("SELECT DISTINCT S.SCHOOLCD, %1 AS SUDIVIDE, S.CD,")
                 .arg(QStringLiteral("CASE RTRIM(U.DIVIDE) WHEN 'B' THEN '1' WHEN 'G' THEN '2' END"))
          << QStringLiteral("       S.COMPANY, S.STORECD, S.BSYYYY, S.SIZETAB,");
        l << slotLines(QStringLiteral("       "), [](int k) { return QStringLiteral("S.") + slot("C", k); }, false);
        l << QStringLiteral("  FROM VIW_SCHUNIFOMSIZE2 S")
          << QStringLiteral("  JOIN C_UNIFORM U ON U.COMPANY = S.COMPANY AND U.SIZETAB = S.SIZETAB AND %1 = S.CD")
                 .arg(itemCodeSql(QStringLiteral("U")))
          << QStringLiteral(" WHERE U.USEYN = 'Y'") + andScope(QStringLiteral("S")) + QStringLiteral("),");

        l << QStringLiteral("T_VIEW_STOCKQTY AS (")
          << QStringLiteral("SELECT K.COMPANY, K.STORECD, K.SCHOOLCD, K.SUDIVIDE, K.UNIFORMCD, K.YYYY, K.SIZETAB,");
        l << slotLines(QStringLiteral("       "),
                       [](int k) { return QStringLiteral("SUM(K.%1 - K.%2) AS %3").arg(slot("I", k), slot("O", k), slot("C", k) + QStringLiteral("QTY")); },
                       true);
        l << QStringLiteral("       MAX(K.UPDDT) AS UPDDT")
          << QStringLiteral("  FROM (");

        // Sales: a sold size leaves every slot whose label is its text.
        l << QStringLiteral("SELECT T.COMPANY, T.STORECD, T.SCHOOLCD, T.SUDIVIDE, T.CD AS UNIFORMCD, T.BSYYYY AS YYYY, T.SIZETAB,");
        l << slotLines(QStringLiteral("       "), [](int k) {
            return QStringLiteral("CASE WHEN T.%1 = COALESCE(V.SIZE, '') THEN COALESCE(V.CNT, 0) ELSE 0 END AS %2").arg(slot("C", k), slot("O", k));
        }, true);
        l << slotLines(QStringLiteral("       "), [](int k) { return QStringLiteral("0 AS ") + slot("I", k); }, true);
        l << QStringLiteral("       '' AS UPDDT")
          << QStringLiteral("  FROM V_Title T")
          << QStringLiteral("  JOIN V_SALE V ON V.COMPANY = T.COMPANY AND V.STORECD = T.STORECD AND V.SCHOOLCD = T.SCHOOLCD")
          << QStringLiteral("             AND V.UNIFORMCD = T.CD AND V.YYYY = T.BSYYYY")
          << QStringLiteral("UNION ALL");

        // Outbound rows of every kind under their own key; the size table is the one the shop
        // gives the item in that year, and a row without one is left out.
        l << QStringLiteral("SELECT O.COMPANY, O.STORECD,")
          << QStringLiteral("       CASE WHEN %1 THEN CS.SCHOOLCD ELSE O.SCHOOLCD END AS SCHOOLCD,").arg(commonItem(QStringLiteral("O.UNIFORMCD")))
          << QStringLiteral("       %1 AS SUDIVIDE, O.UNIFORMCD, O.OUTYYYY AS YYYY, Z.SIZETAB,").arg(genderKey(QStringLiteral("O.UNIFORMCD")));
        l << slotLines(QStringLiteral("       "), [](int k) { return QStringLiteral("COALESCE(O.%1, 0) AS %1").arg(slot("O", k)); }, true);
        l << slotLines(QStringLiteral("       "), [](int k) { return QStringLiteral("0 AS ") + slot("I", k); }, true);
        l << QStringLiteral("       CASE WHEN O.OUTBOUNDGB = 'D' THEN O.OUTBOUNDDT ELSE '' END AS UPDDT")
          << QStringLiteral("  FROM T_OUTBOUND O")
          << QStringLiteral("  JOIN (SELECT Y.COMPANY, Y.STORECD, Y.CD, Y.BSYYYY, MAX(Y.SIZETAB) AS SIZETAB")
          << QStringLiteral("          FROM VIW_SCHUNIFOMSIZE Y") + where(QStringLiteral("Y"))
          << QStringLiteral("         GROUP BY Y.COMPANY, Y.STORECD, Y.CD, Y.BSYYYY) Z")
          << QStringLiteral("    ON Z.COMPANY = O.COMPANY AND Z.STORECD = O.STORECD AND Z.CD = O.UNIFORMCD AND Z.BSYYYY = O.OUTYYYY")
          << QStringLiteral("  LEFT JOIN V_COMMONSCHOOL CS ON CS.COMPANY = O.COMPANY AND CS.CD = O.UNIFORMCD")
                 + where(QStringLiteral("O"))
          << QStringLiteral("UNION ALL");

        // Base stock and receipts, each summed once per title row.
        l << QStringLiteral("SELECT T.COMPANY, T.STORECD, T.SCHOOLCD, T.SUDIVIDE, T.CD AS UNIFORMCD, T.BSYYYY AS YYYY, T.SIZETAB,");
        l << slotLines(QStringLiteral("       "), [](int k) { return QStringLiteral("0 AS ") + slot("O", k); }, true);
        l << slotLines(QStringLiteral("       "), [](int k) {
            return QStringLiteral("COALESCE(B.%1, 0) + COALESCE(R.%2, 0) AS %2").arg(slot("C", k), slot("I", k));
        }, true);
        l << QStringLiteral("       '' AS UPDDT")
          << QStringLiteral("  FROM V_Title T")
          << QStringLiteral("  LEFT JOIN (SELECT BS.COMPANY, BS.STORECD, BS.SCHOOLCD, BS.UNIFORMCD, BS.YYYY,");
        l << slotLines(QStringLiteral("                    "), [](int k) { return QStringLiteral("SUM(BS.%1) AS %1").arg(slot("C", k)); }, false);
        l << QStringLiteral("               FROM T_BASSTOCKQTY BS") + where(QStringLiteral("BS"))
          << QStringLiteral("              GROUP BY BS.COMPANY, BS.STORECD, BS.SCHOOLCD, BS.UNIFORMCD, BS.YYYY) B")
          << QStringLiteral("    ON B.COMPANY = T.COMPANY AND B.STORECD = T.STORECD AND B.SCHOOLCD = T.SCHOOLCD")
          << QStringLiteral("   AND B.UNIFORMCD = T.CD AND B.YYYY = T.BSYYYY")
          << QStringLiteral("  LEFT JOIN (SELECT IB.COMPANY, IB.STORECD, IB.SCHOOLCD, IB.UNIFORMCD, IB.INYYYY,");
        l << slotLines(QStringLiteral("                    "), [](int k) { return QStringLiteral("SUM(IB.%1) AS %1").arg(slot("I", k)); }, false);
        l << QStringLiteral("               FROM T_INBOUND IB") + where(QStringLiteral("IB"))
          << QStringLiteral("              GROUP BY IB.COMPANY, IB.STORECD, IB.SCHOOLCD, IB.UNIFORMCD, IB.INYYYY) R")
          << QStringLiteral("    ON R.COMPANY = T.COMPANY AND R.STORECD = T.STORECD AND R.SCHOOLCD = T.SCHOOLCD")
          << QStringLiteral("   AND R.UNIFORMCD = T.CD AND R.INYYYY = T.BSYYYY")
          << QStringLiteral(") K")
          << QStringLiteral(" GROUP BY K.COMPANY, K.STORECD, K.SCHOOLCD, K.SUDIVIDE, K.UNIFORMCD, K.YYYY, K.SIZETAB)");
        return {l.join(QStringLiteral("\r\n")), m_values};
    }

private:
    const StockQueryParams& m_p;
    const StockQueryOptions& m_o;
    SqlParams m_values;
};

}  // namespace

SqlStatement sStockQtyQuery(const StockQueryParams& params, const StockQueryOptions& options)
{
    return Chain(params, options).build();
}

QString stockViewSql()
{
    StockQueryOptions every;
    every.stores = StockQueryOptions::Stores::Every;
    QStringList l{sStockQtyQuery({}, every).sql,
                  QStringLiteral("SELECT COMPANY, STORECD, SCHOOLCD, SUDIVIDE, YYYY, UNIFORMCD, SIZETAB,")};
    l << slotLines(QStringLiteral("       "), [](int k) { return slot("C", k) + QStringLiteral("QTY"); }, false);
    l << QStringLiteral("  FROM T_VIEW_STOCKQTY");
    return l.join(QStringLiteral("\r\n"));
}
