#include "stockquery.h"

#include "itemcode.h"
#include "itemcodetable.h"
#include "salecondition.h"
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
    Chain(const StockQueryParams& p, const StockQueryOptions& o) : m_p(p), m_o(o), m_view(p.company.isEmpty()) {}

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
        if (withStore && m_o.stores == StockQueryOptions::Stores::Brand) {
            if (m_p.brandStores.isEmpty()) {
                c << QStringLiteral("1 = 0");
            } else {
                c << alias + QStringLiteral(".STORECD IN (%1)").arg(db::placeholders(int(m_p.brandStores.size())));
                for (const QString& s : m_p.brandStores)
                    m_values << s;
            }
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
        const bool key = m_o.genderKey;
        const bool upd = m_o.lastCorrection;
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
        const QString orderOfHead = QStringLiteral("D.COMPANY = H.COMPANY AND D.STORECD = H.STORECD"
                                                   " AND D.ORDDT = H.ORDDT AND D.ORDSEQ = H.ORDSEQ");
        const QString schoolOfHead = QStringLiteral("D.SCHOOLCD = H.SCHOOLCD");
        // On the bare columns, so that PostgreSQL knows nearly every head of the shops is a sale.
        const QString completed = salefacts::completedSaleSql(QStringLiteral("H"), salefacts::Form::Columns);
        const QString commonSchool = QStringLiteral("LEFT JOIN V_COMMONSCHOOL CS ON CS.COMPANY = D.COMPANY AND CS.CD = D.UNIFORMCD");
        const QString bookedSchool = QStringLiteral("CASE WHEN %1 THEN CS.SCHOOLCD ELSE H.SCHOOLCD END").arg(commonItem(QStringLiteral("D.UNIFORMCD")));

        // The pending units with their line's key, and the head's own school and the unit row's
        // use mark for the reservation balance, which counts them too. From the unit rows
        // outwards: written as cross joins, which SQLite keeps in the order given (it would
        // otherwise walk every head of the shops looking for units) and PostgreSQL plans as it
        // would the joins.
        l << QStringLiteral("V_PENDING AS (")
          << QStringLiteral("SELECT H.COMPANY, H.STORECD, RD.USEYN, H.SCHOOLCD AS HEADSCHOOLCD, %1 AS SCHOOLCD,").arg(bookedSchool);
        if (key)
            l << QStringLiteral("       %1 AS SUDIVIDE,").arg(genderKey(QStringLiteral("D.UNIFORMCD")));
        l << QStringLiteral("       D.UNIFORMCD, D.YYYY, D.SIZETAB, D.SIZE")
          << QStringLiteral("  FROM S_REPAIRDETAIL RD")
          << QStringLiteral("  CROSS JOIN S_ORDERHEAD H")
          << QStringLiteral("  CROSS JOIN S_ORDERDETAIL D")
          << QStringLiteral("  ") + commonSchool
          << QStringLiteral(" WHERE LENGTH(RTRIM(RD.RESERVEDT)) BETWEEN 1 AND 4") + andScope(QStringLiteral("RD"))
          << QStringLiteral("   AND H.COMPANY = RD.COMPANY AND H.STORECD = RD.STORECD AND H.ORDDT = RD.ORDDT AND H.ORDSEQ = RD.ORDSEQ")
          << QStringLiteral("   AND ") + orderOfHead + QStringLiteral(" AND ") + schoolOfHead + QStringLiteral(" AND D.PKEY = RD.PKEY")
          << QStringLiteral("   AND ") + completed + QStringLiteral("),");

        // The lines and their pending units are summed per key, each pending unit counting -1
        // under its line's key, and the two sums added: subtracting them line by line made
        // PostgreSQL sort every sold line twice. A line counts only under its head's school; the
        // lines are joined to their heads by the order's key alone and a line of another school
        // counts nothing (a key is kept only when one of its rows counted): as a join condition the
        // school made PostgreSQL take a head's lines for a handful, look each head's up apart and
        // sort every sold line to group.
        const QString g = key ? QStringLiteral("L.SUDIVIDE, ") : QString();
        const QString saleKey = QStringLiteral("L.COMPANY, L.STORECD, L.SCHOOLCD, %1L.UNIFORMCD, L.YYYY, L.SIZETAB, L.SIZE").arg(g);
        l << QStringLiteral("V_SALE AS (");
        if (m_view) {
            // In the every-shop view the sold lines and the pending units are summed apart, each
            // straight from its tables: SQLite moves a reader's condition into a grouping, but not
            // on into a step the grouping reads. A line of another school and a key that only
            // such lines reach add nothing to the figure.
            const QString soldKey = QStringLiteral("H.COMPANY, H.STORECD, %1, %2D.UNIFORMCD, D.YYYY, D.SIZETAB, D.SIZE")
                                        .arg(bookedSchool, key ? genderKey(QStringLiteral("D.UNIFORMCD")) + QStringLiteral(", ") : QString());
            const QString pendingKey = QString(saleKey).replace(QStringLiteral("L."), QStringLiteral("P."));
            l << QStringLiteral("SELECT H.COMPANY, H.STORECD, %1 AS SCHOOLCD,").arg(bookedSchool);
            if (key)
                l << QStringLiteral("       %1 AS SUDIVIDE,").arg(genderKey(QStringLiteral("D.UNIFORMCD")));
            l << QStringLiteral("       D.UNIFORMCD, D.YYYY, D.SIZETAB, D.SIZE, SUM(CASE WHEN %1 THEN D.CNT ELSE 0 END) AS CNT").arg(schoolOfHead)
              << QStringLiteral("  FROM S_ORDERHEAD H")
              << QStringLiteral("  JOIN S_ORDERDETAIL D ON ") + orderOfHead
              << QStringLiteral("  ") + commonSchool
              << QStringLiteral(" WHERE H.ORDDT >= '' AND ") + completed
              << QStringLiteral(" GROUP BY ") + soldKey
              << QStringLiteral("UNION ALL")
              << QStringLiteral("SELECT %1, -COUNT(*)").arg(pendingKey)
              << QStringLiteral("  FROM V_PENDING P")
              << QStringLiteral(" GROUP BY %1),").arg(pendingKey);
        } else {
            // The lines are summed under their head's school and booked to a common item's school
            // afterwards, a row per key: SQLite spends most of the figure's time sorting the sold
            // lines to sum them, and sorts them faster on fewer columns with the most varied first
            // (the gender key follows from the item, and one shop's company and shop are the values
            // bound). The partial sums are integers again, so that the figure keeps its types on
            // PostgreSQL, where a sum of sums would be a decimal.
            const bool oneShop = m_o.stores == StockQueryOptions::Stores::One;
            const QString headKey = QStringLiteral("D.UNIFORMCD, D.SIZE, H.SCHOOLCD, D.YYYY, D.SIZETAB");
            const QString booked = QStringLiteral("CASE WHEN %1 THEN CS.SCHOOLCD ELSE L.SCHOOLCD END").arg(commonItem(QStringLiteral("L.UNIFORMCD")));
            l << QStringLiteral("SELECT L.COMPANY, L.STORECD, %1 AS SCHOOLCD,").arg(booked);
            if (key)
                l << QStringLiteral("       %1 AS SUDIVIDE,").arg(genderKey(QStringLiteral("L.UNIFORMCD")));
            l << QStringLiteral("       L.UNIFORMCD, L.YYYY, L.SIZETAB, L.SIZE, SUM(L.CNT) AS CNT")
              << QStringLiteral("  FROM (");
            if (oneShop) {
                l << QStringLiteral("        SELECT CAST(? AS VARCHAR(10)) AS COMPANY, CAST(? AS VARCHAR(2)) AS STORECD, H.SCHOOLCD,");
                m_values << m_p.company << m_p.store;
            } else {
                l << QStringLiteral("        SELECT H.COMPANY, H.STORECD, H.SCHOOLCD,");
            }
            // The date test holds for every head (the date is part of the key); it lets SQLite walk
            // the heads by their key, the order their lines are stored in, where it took the index by
            // school and scattered every lookup of a head and its lines.
            l << QStringLiteral("               D.UNIFORMCD, D.YYYY, D.SIZETAB, D.SIZE, CAST(SUM(CASE WHEN %1 THEN D.CNT ELSE 0 END) AS INTEGER) AS CNT,")
                     .arg(schoolOfHead)
              << QStringLiteral("               MAX(CASE WHEN %1 THEN 1 ELSE 0 END) AS COUNTED").arg(schoolOfHead)
              << QStringLiteral("          FROM S_ORDERHEAD H")
              << QStringLiteral("          JOIN S_ORDERDETAIL D ON ") + orderOfHead
              << QStringLiteral("         WHERE H.ORDDT >= '' AND ") + completed + andScope(QStringLiteral("H"))
              << QStringLiteral("         GROUP BY ") + headKey + (oneShop ? QString() : QStringLiteral(", H.COMPANY, H.STORECD"))
              << QStringLiteral("        UNION ALL")
              << QStringLiteral("        SELECT P.COMPANY, P.STORECD, P.HEADSCHOOLCD, P.UNIFORMCD, P.YYYY, P.SIZETAB, P.SIZE, -CAST(COUNT(*) AS INTEGER), 1")
              << QStringLiteral("          FROM V_PENDING P")
              << QStringLiteral("         GROUP BY P.UNIFORMCD, P.SIZE, P.HEADSCHOOLCD, P.YYYY, P.SIZETAB, P.COMPANY, P.STORECD")
              << QStringLiteral("       ) L")
              << QStringLiteral("  LEFT JOIN V_COMMONSCHOOL CS ON CS.COMPANY = L.COMPANY AND CS.CD = L.UNIFORMCD")
              << QStringLiteral(" GROUP BY L.COMPANY, L.STORECD, %1, L.UNIFORMCD, L.YYYY, L.SIZETAB, L.SIZE").arg(booked)
              << QStringLiteral("HAVING MAX(L.COUNTED) > 0),");
        }

        // In the every-shop view each arm reads the title rows in place (titlesFrom): a named step
        // read twice is computed for every shop by both engines before any filter reaches it, and
        // PostgreSQL computes one that reads the wall clock (the size labels' current-year
        // fallback) whole even when it is read once.
        if (!m_view)
            titles(l, QStringLiteral("V_Title"));

        const QString k = key ? QStringLiteral("K.SUDIVIDE, ") : QString();
        const QString t = key ? QStringLiteral("T.SUDIVIDE, ") : QString();
        const QString stockKey = QStringLiteral("K.COMPANY, K.STORECD, K.SCHOOLCD, %1K.UNIFORMCD, K.YYYY, K.SIZETAB").arg(k);
        const auto figure = [](int k) { return QStringLiteral("SUM(K.%1 - K.%2)").arg(slot("I", k), slot("O", k)); };
        const auto qty = [](int k) { return slot("C", k) + QStringLiteral("QTY"); };
        if (m_view) {
            // The view's own SELECT, summed over a window of the key, not grouped: SQLite moves a
            // reader's condition into a grouping but not on into what the grouping reads, and
            // through a window whose key the condition reads. Not a named step: PostgreSQL
            // computes a named step that reads the size labels, whose current-year fallback reads
            // the wall clock, for every shop before any condition reaches it.
            l.last().chop(1);
            l << QStringLiteral("SELECT A.COMPANY, A.STORECD, A.SCHOOLCD, %1A.YYYY, A.UNIFORMCD, A.SIZETAB,").arg(key ? QStringLiteral("A.SUDIVIDE, ") : QString());
            l << slotLines(QStringLiteral("       "), [&](int k) { return QStringLiteral("A.") + qty(k); }, false);
            l << QStringLiteral("  FROM (SELECT %1,").arg(stockKey);
            l << slotLines(QStringLiteral("               "), [&](int k) { return figure(k) + QStringLiteral(" OVER W AS ") + qty(k); }, true);
            l << QStringLiteral("               %1ROW_NUMBER() OVER W AS RN").arg(upd ? QStringLiteral("MAX(K.UPDDT) OVER W AS UPDDT, ") : QString());
        } else {
            l << QStringLiteral("T_VIEW_STOCKQTY AS (");
            l << QStringLiteral("SELECT %1,").arg(stockKey);
            l << slotLines(QStringLiteral("       "), [&](int k) { return figure(k) + QStringLiteral(" AS ") + qty(k); }, upd);
            if (upd)
                l << QStringLiteral("       MAX(K.UPDDT) AS UPDDT");
        }
        l << QStringLiteral("  FROM (");

        // Sales: a sold size leaves every slot whose label is its text.
        l << QStringLiteral("SELECT T.COMPANY, T.STORECD, T.SCHOOLCD, %1T.CD AS UNIFORMCD, T.BSYYYY AS YYYY, T.SIZETAB,").arg(t);
        l << slotLines(QStringLiteral("       "), [](int k) {
            return QStringLiteral("CASE WHEN T.%1 = COALESCE(V.SIZE, '') THEN COALESCE(V.CNT, 0) ELSE 0 END AS %2").arg(slot("C", k), slot("O", k));
        }, true);
        l << slotLines(QStringLiteral("       "), [](int k) { return QStringLiteral("0 AS ") + slot("I", k); }, upd);
        if (upd)
            l << QStringLiteral("       '' AS UPDDT");
        titlesFrom(l);
        l << QStringLiteral("  JOIN V_SALE V ON V.COMPANY = T.COMPANY AND V.STORECD = T.STORECD AND V.SCHOOLCD = T.SCHOOLCD")
          << QStringLiteral("             AND V.UNIFORMCD = T.CD AND V.YYYY = T.BSYYYY")
          << QStringLiteral("UNION ALL");

        // Outbound rows of every kind under their own key; the size table is the one the shop
        // gives the item in that year, and a row without one is left out.
        l << QStringLiteral("SELECT O.COMPANY, O.STORECD,")
          << QStringLiteral("       CASE WHEN %1 THEN CS.SCHOOLCD ELSE O.SCHOOLCD END AS SCHOOLCD,").arg(commonItem(QStringLiteral("O.UNIFORMCD")));
        if (key)
            l << QStringLiteral("       %1 AS SUDIVIDE, O.UNIFORMCD, O.OUTYYYY AS YYYY, Z.SIZETAB,").arg(genderKey(QStringLiteral("O.UNIFORMCD")));
        else
            l << QStringLiteral("       O.UNIFORMCD, O.OUTYYYY AS YYYY, Z.SIZETAB,");
        l << slotLines(QStringLiteral("       "), [](int k) { return QStringLiteral("COALESCE(O.%1, 0) AS %1").arg(slot("O", k)); }, true);
        l << slotLines(QStringLiteral("       "), [](int k) { return QStringLiteral("0 AS ") + slot("I", k); }, upd);
        if (upd)
            l << QStringLiteral("       CASE WHEN O.OUTBOUNDGB = 'D' THEN O.OUTBOUNDDT ELSE '' END AS UPDDT");
        l << QStringLiteral("  FROM T_OUTBOUND O");
        if (m_view)
            l << QStringLiteral("  JOIN (SELECT Y.COMPANY, Y.STORECD, Y.CD, Y.BSYYYY, Y.SIZETAB")
              << QStringLiteral("          FROM (SELECT Y.COMPANY, Y.STORECD, Y.CD, Y.BSYYYY, MAX(Y.SIZETAB) OVER W AS SIZETAB, ROW_NUMBER() OVER W AS RN")
              << QStringLiteral("                  FROM VIW_SCHUNIFOMSIZE Y")
              << QStringLiteral("                WINDOW W AS (PARTITION BY Y.COMPANY, Y.STORECD, Y.CD, Y.BSYYYY)) Y")
              << QStringLiteral("         WHERE Y.RN = 1) Z");
        else
            l << QStringLiteral("  JOIN (SELECT Y.COMPANY, Y.STORECD, Y.CD, Y.BSYYYY, MAX(Y.SIZETAB) AS SIZETAB")
              << QStringLiteral("          FROM VIW_SCHUNIFOMSIZE Y") + where(QStringLiteral("Y"))
              << QStringLiteral("         GROUP BY Y.COMPANY, Y.STORECD, Y.CD, Y.BSYYYY) Z");
        l << QStringLiteral("    ON Z.COMPANY = O.COMPANY AND Z.STORECD = O.STORECD AND Z.CD = O.UNIFORMCD AND Z.BSYYYY = O.OUTYYYY")
          << QStringLiteral("  LEFT JOIN V_COMMONSCHOOL CS ON CS.COMPANY = O.COMPANY AND CS.CD = O.UNIFORMCD")
                 + where(QStringLiteral("O"))
          << QStringLiteral("UNION ALL");

        // The base stock and receipt rows, as "<opening>SELECT ... ) S".
        const auto baseRows = [&](const QString& opening) {
            l << opening + QStringLiteral("SELECT BS.COMPANY, BS.STORECD, BS.SCHOOLCD, BS.UNIFORMCD, BS.YYYY,");
            l << slotLines(QStringLiteral("                            "), [](int k) { return QStringLiteral("BS.%1 AS %2").arg(slot("C", k), slot("I", k)); }, false);
            l << QStringLiteral("                       FROM T_BASSTOCKQTY BS") + where(QStringLiteral("BS"))
              << QStringLiteral("                     UNION ALL")
              << QStringLiteral("                     SELECT IB.COMPANY, IB.STORECD, IB.SCHOOLCD, IB.UNIFORMCD, IB.INYYYY,");
            l << slotLines(QStringLiteral("                            "), [](int k) { return QStringLiteral("IB.") + slot("I", k); }, false);
            l << QStringLiteral("                       FROM T_INBOUND IB") + where(QStringLiteral("IB")) + QStringLiteral(") S");
        };
        const QString zeroOut = QStringLiteral("SELECT T.COMPANY, T.STORECD, T.SCHOOLCD, %1T.CD AS UNIFORMCD, T.BSYYYY AS YYYY, T.SIZETAB,").arg(t);
        if (m_view) {
            // Each key of the title rows once, and the base stock and receipt rows under their
            // title rows: summed in the window above, as a join, as a reader's condition reaches
            // no step on the right of an outer join in SQLite.
            l << zeroOut;
            l << slotLines(QStringLiteral("       "), [](int k) { return QStringLiteral("0 AS ") + slot("O", k); }, true);
            l << slotLines(QStringLiteral("       "), [](int k) { return QStringLiteral("0 AS ") + slot("I", k); }, upd);
            if (upd)
                l << QStringLiteral("       '' AS UPDDT");
            titlesFrom(l);
            l << QStringLiteral("UNION ALL");
            l << zeroOut;
            l << slotLines(QStringLiteral("       "), [](int k) { return QStringLiteral("0 AS ") + slot("O", k); }, true);
            l << slotLines(QStringLiteral("       "), [](int k) { return QStringLiteral("COALESCE(S.%1, 0) AS %1").arg(slot("I", k)); }, upd);
            if (upd)
                l << QStringLiteral("       '' AS UPDDT");
            titlesFrom(l);
            baseRows(QStringLiteral("  JOIN ("));
            l << QStringLiteral("    ON S.COMPANY = T.COMPANY AND S.STORECD = T.STORECD AND S.SCHOOLCD = T.SCHOOLCD")
              << QStringLiteral("   AND S.UNIFORMCD = T.CD AND S.YYYY = T.BSYYYY")
              << QStringLiteral(") K")
              << QStringLiteral("        WINDOW W AS (PARTITION BY %1)) A").arg(stockKey)
              << QStringLiteral(" WHERE A.RN = 1");
            return {l.join(QStringLiteral("\r\n")), m_values};
        } else {
            // Base stock and receipts, summed together once per key and joined to the title rows
            // in one step: a second join after the first made PostgreSQL, taking the title rows
            // for one, sum the receipts over again for each of them.
            l << zeroOut;
            l << slotLines(QStringLiteral("       "), [](int k) { return QStringLiteral("0 AS ") + slot("O", k); }, true);
            l << slotLines(QStringLiteral("       "), [](int k) { return QStringLiteral("COALESCE(B.%1, 0) AS %1").arg(slot("I", k)); }, upd);
            if (upd)
                l << QStringLiteral("       '' AS UPDDT");
            l << QStringLiteral("  FROM V_Title T")
              << QStringLiteral("  LEFT JOIN (SELECT S.COMPANY, S.STORECD, S.SCHOOLCD, S.UNIFORMCD, S.YYYY,");
            l << slotLines(QStringLiteral("                    "), [](int k) { return QStringLiteral("SUM(S.%1) AS %1").arg(slot("I", k)); }, false);
            baseRows(QStringLiteral("               FROM ("));
            l << QStringLiteral("              GROUP BY S.COMPANY, S.STORECD, S.SCHOOLCD, S.UNIFORMCD, S.YYYY) B")
              << QStringLiteral("    ON B.COMPANY = T.COMPANY AND B.STORECD = T.STORECD AND B.SCHOOLCD = T.SCHOOLCD")
              << QStringLiteral("   AND B.UNIFORMCD = T.CD AND B.YYYY = T.BSYYYY")
              << QStringLiteral(") K")
              << QStringLiteral(" GROUP BY %1)").arg(stockKey);
        }

        if (m_o.lines != StockQueryOptions::Lines::None) {
            // The items with their codes, made once: joined on the code written out, each line of
            // the figure had SQLite write out the code of every item of the company. The line step
            // is only built for one company.
            const SqlStatement items = salefacts::itemCodesCteSql(m_p.company);
            l.last() += QLatin1Char(',');
            l << items.sql;
            m_values += items.params;
        }
        switch (m_o.lines) {
        case StockQueryOptions::Lines::None:
            break;
        case StockQueryOptions::Lines::Stock:
            l.last() += QLatin1Char(',');
            l << QStringLiteral("VIW_STOCK AS (");
            half(l, true);
            l << QStringLiteral("UNION ALL");
            half(l, false);
            l << QStringLiteral(")");
            break;
        case StockQueryOptions::Lines::Split:
            l.last() += QLatin1Char(',');
            l << QStringLiteral("VIW_STOCK_BAS_COM AS (");
            half(l, true);
            l << QStringLiteral("),") << QStringLiteral("VIW_STOCK_BAS_SCH AS (");
            half(l, false);
            l << QStringLiteral(")");
            break;
        }
        return {l.join(QStringLiteral("\r\n")), m_values};
    }

private:
    // The step `name`: the keys that take base stock, receipts and sales, with their size labels.
    void titles(QStringList& l, const QString& name)
    {
        l << name + QStringLiteral(" AS (");
        titleRows(l);
        // The caller's own rows may end in a comment.
        if (m_o.titles == StockQueryOptions::Titles::Own)
            l << QStringLiteral("),");
        else
            l.last() += QStringLiteral("),");
    }

    // An arm's title rows T: the named step, or in the every-shop view the rows in place.
    void titlesFrom(QStringList& l)
    {
        if (!m_view) {
            l << QStringLiteral("  FROM V_Title T");
            return;
        }
        l << QStringLiteral("  FROM (");
        titleRows(l);
        l << QStringLiteral("       ) T");
    }

    void titleRows(QStringList& l)
    {
        const QString divide = QStringLiteral("CASE RTRIM(U.DIVIDE) WHEN 'B' THEN '1' WHEN 'G' THEN '2' END");
        const QString sudivide = m_o.genderKey ? divide + QStringLiteral(" AS SUDIVIDE, ") : QString();
        switch (m_o.titles) {
        case StockQueryOptions::Titles::SchoolSizes:
        case StockQueryOptions::Titles::Sizes: {
            // The second size view holds the same rows as the size view; the correction grids
            // read the size view by its own name.
            const bool second = m_o.titles == StockQueryOptions::Titles::SchoolSizes;
            l << (m_o.genderKey ? QStringLiteral("SELECT DISTINCT S.SCHOOLCD, %1 AS SUDIVIDE, S.CD,").arg(divide)
                                : QStringLiteral("SELECT DISTINCT S.SCHOOLCD, S.CD,"))
              << QStringLiteral("       S.COMPANY, S.STORECD, S.BSYYYY, S.SIZETAB,");
            l << slotLines(QStringLiteral("       "), [](int k) { return QStringLiteral("S.") + slot("C", k); }, false);
            l << (second ? QStringLiteral("  FROM VIW_SCHUNIFOMSIZE2 S") : QStringLiteral("  FROM VIW_SCHUNIFOMSIZE S"))
              << QStringLiteral("  JOIN C_UNIFORM U ON U.COMPANY = S.COMPANY AND U.SIZETAB = S.SIZETAB AND %1 = S.CD")
                     .arg(itemCodeSql(QStringLiteral("U")))
              << QStringLiteral(" WHERE U.USEYN = 'Y'") + andScope(QStringLiteral("S"));
            return;
        }
        case StockQueryOptions::Titles::SchoolItems:
            // Every item a school of the shop wears, in each year the size view labels it; a
            // school without its master row gives none.
            l << QStringLiteral("SELECT DISTINCT SU.SCHOOLCD, %1%2 AS CD,").arg(sudivide, itemCodeSql(QStringLiteral("U")))
              << QStringLiteral("       ST.COMPANY, ST.STORECD, Y.BSYYYY, Y.SIZETAB,");
            l << slotLines(QStringLiteral("       "), [](int k) { return QStringLiteral("Y.") + slot("C", k); }, false);
            l << QStringLiteral("  FROM (SELECT DISTINCT X.COMPANY, X.SCHOOLCD, X.SEASON, X.DIVIDE, X.UNIFORMSEQ, X.UNIFORMCOMSEQ")
              << QStringLiteral("          FROM C_SCHOOLUNIFORM X") + where(QStringLiteral("X"), false) + QStringLiteral(") SU")
              << QStringLiteral("  JOIN C_UNIFORM U ON U.COMPANY = SU.COMPANY AND U.SEASON = SU.SEASON AND U.DIVIDE = SU.DIVIDE")
              << QStringLiteral("                  AND U.UNIFORMSEQ = SU.UNIFORMSEQ AND U.UNIFORMCOMSEQ = SU.UNIFORMCOMSEQ")
              << QStringLiteral("  JOIN C_SCHOOL CS ON CS.COMPANY = SU.COMPANY AND CS.SCHOOLCD = SU.SCHOOLCD")
              << QStringLiteral("  JOIN C_STORE ST ON ST.COMPANY = SU.COMPANY")
              << QStringLiteral("  JOIN VIW_SCHUNIFOMSIZE Y ON Y.COMPANY = ST.COMPANY AND Y.STORECD = ST.STORECD AND Y.SCHOOLCD = SU.SCHOOLCD")
              << QStringLiteral("                          AND Y.SIZETAB = U.SIZETAB AND Y.CD = %1").arg(itemCodeSql(QStringLiteral("U")))
              << QStringLiteral(" WHERE U.USEYN = 'Y'") + andScope(QStringLiteral("ST"));
            return;
        case StockQueryOptions::Titles::Own:
            l << m_o.ownTitles;
            m_values += m_o.ownTitleValues;
            return;
        }
    }

    // One half of the stock lines: the common items or the school items of the figure, with the
    // selection of the params.
    void half(QStringList& l, bool common)
    {
        const bool split = m_o.lines == StockQueryOptions::Lines::Split;
        const QString year = m_o.yearColumn == StockQueryOptions::YearColumn::BSYYYY ? QStringLiteral("SC.YYYY AS BSYYYY")
                                                                                      : QStringLiteral("SC.YYYY");
        if (split)
            // The figure's own school, so that a row written from the line lands on the line's key
            // even where the school has no master row.
            l << QStringLiteral("SELECT SC.COMPANY, SC.STORECD, SC.SCHOOLCD, %1,")
                     .arg(common ? QStringLiteral("'공통' AS SCHOOLNAME") : QStringLiteral("CS.SCHOOLNAME"))
              << QStringLiteral("       CASE RTRIM(UF.DIVIDE) WHEN 'B' THEN '1' WHEN 'G' THEN '2' END AS SUDIVIDE,");
        else
            l << QStringLiteral("SELECT CS.SCHOOLCD, %1,").arg(common ? QStringLiteral("'공통' AS SCHOOLNAME") : QStringLiteral("CS.SCHOOLNAME"))
              << QStringLiteral("       CASE RTRIM(UF.DIVIDE) WHEN 'B' THEN '남' WHEN 'G' THEN '여' END AS GRP_NAM,");
        l << QStringLiteral("       UF.UNIFORMNAME, SC.UNIFORMCD AS CD, ST.STORENAME, %1, UF.SEASON, RTRIM(UF.UNIFORMCOMSEQ) AS UNIFORMCOMSEQ,").arg(year)
          << QStringLiteral("       %1 AS SCHOOLLEVEL, SC.SIZETAB,").arg(common ? QStringLiteral("'1'") : QStringLiteral("CS.SCHOOLLEVEL"));
        l << slotLines(QStringLiteral("       "), [](int k) { return QStringLiteral("SC.") + slot("C", k) + QStringLiteral("QTY"); }, true);
        l << QStringLiteral("       UF.SUBMAIN, UF.UNITYPE, UF.DISP_SEQ, %1 AS VI_SEQ%2")
                 .arg(common ? QStringLiteral("1") : QStringLiteral("2"), m_o.lastCorrection ? QStringLiteral(", SC.UPDDT") : QString())
          << QStringLiteral("  FROM T_VIEW_STOCKQTY SC")
          << QStringLiteral("  JOIN ITEM_CODES UF ON UF.COMPANY = SC.COMPANY AND UF.UNIFORMCD = SC.UNIFORMCD AND UF.USEYN = 'Y'")
          << QStringLiteral("  JOIN C_STORE ST ON ST.COMPANY = SC.COMPANY AND ST.STORECD = SC.STORECD")
          << QStringLiteral("  LEFT JOIN C_SCHOOL CS ON CS.COMPANY = SC.COMPANY AND CS.SCHOOLCD = SC.SCHOOLCD");

        QStringList c;
        c << (common ? QStringLiteral("COALESCE(RTRIM(UF.UNIFORMCOMSEQ), '') <> ''") : QStringLiteral("COALESCE(RTRIM(UF.UNIFORMCOMSEQ), '') = ''"));
        const QString scope = this->scope(QStringLiteral("SC"));
        if (!scope.isEmpty())
            c << scope;
        if (!split && !m_p.brand.isEmpty()) {
            c << QStringLiteral("ST.BRANDCD = ?");
            m_values << m_p.brand;
        }
        if (!m_p.yearFrom.isEmpty() || !m_p.yearTo.isEmpty()) {
            // Two-digit texts in either order; compared as texts, as the lists hold them.
            const QString a = QStringLiteral("20") + m_p.yearFrom.trimmed(), b = QStringLiteral("20") + m_p.yearTo.trimmed();
            c << QStringLiteral("SC.YYYY BETWEEN ? AND ?");
            m_values << qMin(a, b) << qMax(a, b);
        }
        const QString gender = m_p.gender.trimmed();
        if (gender == QLatin1String("B") || gender == QLatin1String("G")) {
            if (m_o.genderTest == StockQueryOptions::GenderTest::GenderKey)
                c << (gender == QLatin1String("B") ? QStringLiteral("SC.SUDIVIDE IN ('1', '3')") : QStringLiteral("SC.SUDIVIDE IN ('2', '3')"));
            else {
                c << QStringLiteral("UF.DIVIDE = ?");
                m_values << gender;
            }
        }
        if (!m_p.season.trimmed().isEmpty()) {
            c << QStringLiteral("UF.SEASON IN ('A', ?)");
            m_values << m_p.season.trimmed();
        }
        if (m_p.itemGroup == StockQueryParams::ItemGroup::MainAndSub)
            c << QStringLiteral("UF.SUBMAIN IN ('1', '2')");
        else if (m_p.itemGroup == StockQueryParams::ItemGroup::Code) {
            c << QStringLiteral("UF.SUBMAIN = ?");
            m_values << m_p.itemGroupCode.trimmed();
        }
        if (!m_p.item.trimmed().isEmpty()) {
            c << QStringLiteral("SUBSTR(SC.UNIFORMCD, 1, 4) = ?");
            m_values << m_p.item.trimmed();
        }
        const bool both = m_o.schoolFilter == StockQueryOptions::SchoolFilter::BothHalves;
        if (!both && !common && !m_p.school.trimmed().isEmpty()) {
            c << QStringLiteral("SC.SCHOOLCD = ?");
            m_values << m_p.school.trimmed();
        } else if (both || !common) {
            if (!m_p.level.trimmed().isEmpty()) {
                c << QStringLiteral("CS.SCHOOLLEVEL = ?");
                m_values << m_p.level.trimmed();
            }
            if (m_p.contract != StockQueryParams::Contract::Any) {
                QString g = QStringLiteral("SC.SCHOOLCD %1 (SELECT G.SCHOOLCD FROM C_G2B G WHERE G.COMPANY = SC.COMPANY AND G.BRANDCD = ST.BRANDCD AND G.YYYY = ?")
                                .arg(m_p.contract == StockQueryParams::Contract::With ? QStringLiteral("IN") : QStringLiteral("NOT IN"));
                m_values << m_p.currentYear.trimmed();
                if (!m_p.season.trimmed().isEmpty()) {
                    g += QStringLiteral(" AND G.SEASON = ?");
                    m_values << m_p.season.trimmed();
                }
                if (m_o.contractValidToday) {
                    g += QStringLiteral(" AND ? BETWEEN G.STARTDT AND G.ENDDT");
                    m_values << m_p.today;
                }
                c << g + QLatin1Char(')');
            }
        }
        l << QStringLiteral(" WHERE ") + c.join(QStringLiteral("\r\n   AND "));
    }

    const StockQueryParams& m_p;
    const StockQueryOptions& m_o;
    // Without a company: the every-shop view, which its reader narrows by company and shop.
    const bool m_view;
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
    every.lastCorrection = false;
    return sStockQtyQuery({}, every).sql;
}
