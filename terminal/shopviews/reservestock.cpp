#include "reservestock.h"

#include "database.h"
#include "itemcode.h"
#include "login.h"
#include "sizeheaderrows.h"
#include "stockquery.h"
#include "storecontext.h"

namespace {

QString slot(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Each slot's expression under the name Qnn; `pattern` takes the slot's two digits as %1.
QString slotSums(const QString& pattern)
{
    QStringList out;
    for (int n = 1; n <= kSizeSlots; ++n)
        out << pattern.arg(slot(n)) + QStringLiteral(" AS Q") + slot(n);
    return out.join(QStringLiteral(",\r\n       "));
}

QList<qint64> slotFigures(const RecordSet& rs)
{
    QList<qint64> out;
    for (int n = 1; n <= kSizeSlots; ++n)
        out << (rs.isEmpty() ? 0 : rs.number(0, QStringLiteral("Q") + slot(n)));
    return out;
}

// A common sub-item (more than four characters) is counted at every school.
bool perSchool(const QString& itemCd) { return itemCd.trimmed().size() <= 4; }

// The shops of the opened shop's brand, the opened shop among them, as a condition on `column`
// with the company and shop to bind after the caller's values before it.
QString brandShops(const QString& column)
{
    return column + QStringLiteral(
        " IN (SELECT B.STORECD FROM C_STORE B\r\n"
        "      JOIN C_STORE M ON M.COMPANY = B.COMPANY AND M.BRANDCD = B.BRANDCD\r\n"
        "     WHERE M.COMPANY = ? AND M.STORECD = ?)");
}

}  // namespace

QList<qint64> ReserveSummary::available() const
{
    QList<qint64> out;
    for (int i = 0; i < kSizeSlots; ++i)
        out << expected.value(i) - unsecured.value(i);
    return out;
}

std::optional<QList<qint64>> ReserveStock::expected(const QString& schoolCd, const QString& itemCd)
{
    // What came in against each order line: the receipt view's nine columns, read for the item and
    // year alone so that the other items' receipts are not summed first. A receipt under another
    // supplier than the order's counts against no line; an over-received slot counts negative.
    QString sql = QStringLiteral(
        "SELECT %1\r\n"
        "  FROM T_ORDER O\r\n"
        "  LEFT JOIN (SELECT COMPANY, STORECD, SCHOOLCD, SUDIVIDE, INYYYY, UNIFORMCD, ORDERDT, OUTBOUNDSTORE, ORDERSEQ,\r\n"
        "                    %2\r\n"
        "               FROM T_INBOUND\r\n"
        "              WHERE COMPANY = ? AND INYYYY = ? AND UNIFORMCD = ? AND %4\r\n"
        "              GROUP BY COMPANY, STORECD, SCHOOLCD, SUDIVIDE, INYYYY, UNIFORMCD, ORDERDT, OUTBOUNDSTORE, ORDERSEQ) I\r\n"
        "    ON I.COMPANY = O.COMPANY AND I.STORECD = O.STORECD AND I.SCHOOLCD = O.SCHOOLCD\r\n"
        "   AND I.SUDIVIDE = O.SUDIVIDE AND I.INYYYY = O.ORDYYYY AND I.UNIFORMCD = O.UNIFORMCD\r\n"
        "   AND I.ORDERDT = O.ORDERDT AND I.OUTBOUNDSTORE = O.ORDERSTORE AND I.ORDERSEQ = O.ORDERSEQ\r\n"
        " WHERE O.COMPANY = ? AND O.ORDYYYY = ? AND O.FINISHGB IN ('A', 'I') AND O.UNIFORMCD = ?\r\n"
        "   AND %3")
        .arg(slotSums(QStringLiteral("SUM(COALESCE(O.O%1, 0) - COALESCE(I.I%1, 0))")),
             [] {
                 QStringList c;
                 for (int n = 1; n <= kSizeSlots; ++n)
                     c << QStringLiteral("SUM(COALESCE(I%1, 0)) AS I%1").arg(slot(n));
                 return c.join(QStringLiteral(", "));
             }(),
             brandShops(QStringLiteral("O.STORECD")), brandShops(QStringLiteral("STORECD")));
    const QString item = itemCd.trimmed();
    SqlParams params{gsCompany, m_shop.saleYear, item, gsCompany, m_shop.storeCd,
                     gsCompany, m_shop.saleYear, item, gsCompany, m_shop.storeCd};
    if (perSchool(item)) {
        sql += QStringLiteral("\r\n   AND O.SCHOOLCD = ?");
        params << schoolCd.trimmed();
    }
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    return slotFigures(*rs);
}

std::optional<QList<qint64>> ReserveStock::unsecured(const QString& schoolCd, const QString& itemCd)
{
    // Units of completed, unrefunded sales of the brand's shops whose reservation is pending and
    // which are not handed over, counted per size first, then placed in the slot whose label, in
    // the sale's school's size row, is the unit's size. A size no label carries counts nowhere.
    QString sql = QStringLiteral(
        "WITH LINES AS MATERIALIZED (\r\n"
        "SELECT D.COMPANY, D.STORECD, D.ORDDT, D.ORDSEQ, D.PKEY, D.SCHOOLCD, D.UNIFORMCD, D.YYYY, D.SIZETAB, D.SIZE\r\n"
        "  FROM S_ORDERDETAIL D\r\n"
        " WHERE D.COMPANY = ? AND D.UNIFORMCD = ? AND D.YYYY = ? AND %1");
    const QString item = itemCd.trimmed();
    SqlParams params{gsCompany, item, m_shop.saleYear, gsCompany, m_shop.storeCd};
    sql = sql.arg(brandShops(QStringLiteral("D.STORECD")));
    if (perSchool(item)) {
        sql += QStringLiteral("\r\n   AND D.SCHOOLCD = ?");
        params << schoolCd.trimmed();
    }
    // The item's lines first, read by the item: the pending units of every item are many more.
    sql += QStringLiteral(
        "),\r\n"
        "UNITS AS (\r\n"
        "SELECT D.COMPANY, D.STORECD, D.SCHOOLCD, D.UNIFORMCD, D.YYYY, D.SIZETAB, D.SIZE, COUNT(*) AS N\r\n"
        "  FROM LINES D\r\n"
        "  JOIN S_ORDERHEAD H ON H.COMPANY = D.COMPANY AND H.STORECD = D.STORECD AND H.ORDDT = D.ORDDT\r\n"
        "                    AND H.ORDSEQ = D.ORDSEQ\r\n"
        "  JOIN S_REPAIRDETAIL R ON R.COMPANY = D.COMPANY AND R.STORECD = D.STORECD AND R.ORDDT = D.ORDDT\r\n"
        "                       AND R.ORDSEQ = D.ORDSEQ AND R.PKEY = D.PKEY\r\n"
        " WHERE R.USEYN = 'Y' AND LENGTH(RTRIM(R.RESERVEDT)) BETWEEN 1 AND 4\r\n"
        "   AND COALESCE(R.DEBENTDT, '') = '' AND COALESCE(H.BILLNO, '') <> '' AND COALESCE(H.CANCELDT, '') = ''");
    sql += QStringLiteral(
        "\r\n GROUP BY D.COMPANY, D.STORECD, D.SCHOOLCD, D.UNIFORMCD, D.YYYY, D.SIZETAB, D.SIZE)\r\n"
        "SELECT %1\r\n"
        "  FROM UNITS U\r\n"
        "  JOIN C_STORESCHOOL SS ON SS.COMPANY = U.COMPANY AND SS.STORECD = U.STORECD AND SS.SCHOOLCD = U.SCHOOLCD\r\n"
        "  JOIN C_STORE ST ON ST.COMPANY = SS.COMPANY AND ST.STORECD = SS.STORECD\r\n"
        "  JOIN C_SCHOOL SC ON SC.COMPANY = SS.COMPANY AND SC.SCHOOLCD = SS.SCHOOLCD\r\n"
        "  JOIN C_UNIFORM UF ON UF.COMPANY = U.COMPANY AND %2 = U.UNIFORMCD AND UF.SIZETAB = U.SIZETAB\r\n"
        "  JOIN C_BRANDSIZE V ON V.COMPANY = SS.COMPANY AND V.BRANDCD = ST.BRANDCD AND V.SIZETAB = UF.SIZETAB\r\n"
        "                    AND V.TEENSCOPE = CASE WHEN SC.SCHOOLLEVEL = '3' THEN 'L' ELSE 'H' END\r\n"
        "                    AND V.YYYY = COALESCE(\r\n"
        "                          (SELECT MAX(B2.YYYY) FROM C_BRANDSIZE B2\r\n"
        "                            WHERE B2.COMPANY = SS.COMPANY AND B2.BRANDCD = ST.BRANDCD AND B2.YYYY <= U.YYYY),\r\n"
        "                          (SELECT MAX(B3.YYYY) FROM C_BRANDSIZE B3\r\n"
        "                            WHERE B3.COMPANY = SS.COMPANY AND B3.BRANDCD = ST.BRANDCD\r\n"
        "                              AND B3.YYYY = SUBSTR(q_now(), 1, 4)))\r\n"
        " WHERE EXISTS (SELECT 1 FROM C_SCHOOLUNIFORM SU\r\n"
        "                WHERE SU.COMPANY = SS.COMPANY AND SU.SCHOOLCD = SS.SCHOOLCD AND SU.SEASON = UF.SEASON\r\n"
        "                  AND SU.DIVIDE = UF.DIVIDE AND SU.UNIFORMSEQ = UF.UNIFORMSEQ AND SU.UNIFORMCOMSEQ = UF.UNIFORMCOMSEQ)")
               .arg(slotSums(QStringLiteral("SUM(CASE WHEN V.C%1 = U.SIZE THEN U.N ELSE 0 END)")), itemCodeSql(QStringLiteral("UF")));
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    return slotFigures(*rs);
}

std::optional<QStringList> ReserveStock::sizeLabels(const QString& schoolCd, const QString& itemCd)
{
    // The size view's row of the shop, school, item and model year, read through the rule that
    // defines it (the sale screen's size buttons read the same): the item's table for the school's
    // teen scope, in the brand's size year in force. Through the view itself every read would
    // first gather the model years of every sale line.
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral("SELECT DISTINCT U.SIZETAB, SC.SCHOOLLEVEL\r\n"
                       "  FROM C_STORESCHOOL SS\r\n"
                       "  JOIN C_SCHOOL SC ON SC.COMPANY = SS.COMPANY AND SC.SCHOOLCD = SS.SCHOOLCD\r\n"
                       "  JOIN C_SCHOOLUNIFORM SU ON SU.COMPANY = SS.COMPANY AND SU.SCHOOLCD = SS.SCHOOLCD\r\n"
                       "  JOIN C_UNIFORM U ON U.COMPANY = SU.COMPANY AND U.SEASON = SU.SEASON AND U.DIVIDE = SU.DIVIDE\r\n"
                       "                  AND U.UNIFORMSEQ = SU.UNIFORMSEQ AND U.UNIFORMCOMSEQ = SU.UNIFORMCOMSEQ\r\n"
                       " WHERE SS.COMPANY = ? AND SS.STORECD = ? AND SS.SCHOOLCD = ? AND %1 = ?")
            .arg(itemCodeSql(QStringLiteral("SU"))),
        {gsCompany, m_shop.storeCd, schoolCd.trimmed(), itemCd.trimmed()});
    if (!rs)
        return std::nullopt;
    if (rs->isEmpty())
        return QStringList(kSizeSlots, QString());
    const std::optional<QStringList> labels =
        ::sizeLabels(gsCompany, m_shop.brandCd, teenScope(rs->text(0, QStringLiteral("SCHOOLLEVEL")).trimmed()),
                     rs->text(0, QStringLiteral("SIZETAB")).trimmed(), m_shop.saleYear);
    if (!labels)
        return std::nullopt;
    QStringList out;
    for (int i = 0; i < kSizeSlots; ++i)
        out << labels->value(i).trimmed();
    return out;
}

std::optional<ReserveSummary> ReserveStock::summary(const QString& schoolCd, const QString& itemCd)
{
    ReserveSummary s;
    const std::optional<QList<qint64>> e = expected(schoolCd, itemCd);
    if (!e)
        return std::nullopt;
    s.expected = *e;
    const std::optional<QList<qint64>> u = unsecured(schoolCd, itemCd);
    if (!u)
        return std::nullopt;
    s.unsecured = *u;
    const std::optional<QStringList> l = sizeLabels(schoolCd, itemCd);
    if (!l)
        return std::nullopt;
    s.labels = *l;
    return s;
}

std::optional<QList<ReserveSchool>> ReserveStock::equivalentSchools(const QString& schoolCd, const QString& itemCd)
{
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral(
            "SELECT S.SCHOOLCD, S.SCHOOLNAME FROM C_SCHOOL S\r\n"
            " WHERE S.COMPANY = ? AND S.SCHOOLCD <> ? AND S.USEYN = 'Y'\r\n"
            "   AND S.SCHOOLCD IN (SELECT TS.SCHOOLCD FROM C_TRANSSCHOOL TS\r\n"
            "                        JOIN C_TRANSUNIFORM TU ON TU.COMPANY = TS.COMPANY AND TU.TRANSCD = TS.TRANSCD\r\n"
            "                                              AND TU.TRANSSEQ = TS.TRANSSEQ\r\n"
            "                       WHERE TS.COMPANY = S.COMPANY AND TU.UNIFORMCD = ?\r\n"
            "                         AND EXISTS (SELECT 1 FROM C_TRANSSCHOOL OWN\r\n"
            "                                      WHERE OWN.COMPANY = TU.COMPANY AND OWN.SCHOOLCD = ?\r\n"
            "                                        AND OWN.TRANSCD = TU.TRANSCD AND OWN.TRANSSEQ = TU.TRANSSEQ))\r\n"
            " ORDER BY S.SCHOOLCD"),
        {gsCompany, schoolCd.trimmed(), itemCd.trimmed(), schoolCd.trimmed()});
    if (!rs)
        return std::nullopt;
    QList<ReserveSchool> out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out.append({rs->text(r, QStringLiteral("SCHOOLCD")), rs->text(r, QStringLiteral("SCHOOLNAME"))});
    return out;
}

std::optional<StockHeader> ReserveStock::stockHeader(const QString& sizeTab, const QString& schoolLevel)
{
    const std::optional<QList<SizeTableLabels>> rows =
        sizeHeaderRows(gsCompany, m_shop.storeCd, teenScope(schoolLevel.trimmed()), m_shop.brandCd);
    if (!rows)
        return std::nullopt;
    StockHeader h;
    const QString tab = sizeTab.trimmed();
    const auto labelsOf = [](const SizeTableLabels& t) {
        QStringList out;
        for (int i = 0; i < kSizeSlots; ++i)
            out << t.labels.value(i).trimmed();
        return out;
    };
    for (const SizeTableLabels& t : *rows) {
        if (t.recent) {
            if (tab == QLatin1String("J") && h.top.isEmpty())
                h.top = labelsOf(t);
        } else if (t.sizeTab == tab && h.second.isEmpty()) {
            h.second = labelsOf(t);
        }
    }
    return h;
}

std::optional<QList<StockYearRow>> ReserveStock::stock(const QString& schoolCd, const QString& itemCd)
{
    StockQueryParams p;
    p.company = gsCompany;
    p.store = m_shop.storeCd;
    StockQueryOptions o;
    o.stores = StockQueryOptions::Stores::One;
    o.titles = StockQueryOptions::Titles::SchoolSizes;
    o.genderKey = true;
    o.lines = StockQueryOptions::Lines::None;
    o.lastCorrection = false;
    const SqlStatement chain = sStockQtyQuery(p, o);
    // The label keeps two year digits and the season letter; it orders the rows as text.
    const QString label = QStringLiteral("SUBSTR(YYYY, 3, 2) || SUBSTR(UNIFORMCD, 1, 1)");
    QString sql = chain.sql + QStringLiteral(
        "\r\nSELECT %1 AS ST, %2\r\n"
        "  FROM T_VIEW_STOCKQTY\r\n"
        " WHERE COMPANY = ? AND STORECD = ? AND YYYY <= ? AND UNIFORMCD = ?")
        .arg(label, [] {
            QStringList c;
            for (int n = 1; n <= kSizeSlots; ++n)
                c << QStringLiteral("SUM(C%1QTY) AS C%1QTY").arg(slot(n));
            return c.join(QStringLiteral(", "));
        }());
    const QString item = itemCd.trimmed();
    SqlParams params = chain.params;
    params << gsCompany << m_shop.storeCd << m_shop.saleYear << item;
    if (perSchool(item)) {
        sql += QStringLiteral(" AND SCHOOLCD = ?");
        params << schoolCd.trimmed();
    }
    // The figure carries every year the size tables label; a year shows when the item holds stock
    // in it, a size below zero included.
    QStringList held;
    for (int n = 1; n <= kSizeSlots; ++n)
        held << QStringLiteral("SUM(C%1QTY) <> 0").arg(slot(n));
    sql += QStringLiteral("\r\n GROUP BY %1\r\nHAVING %2\r\n ORDER BY ST DESC NULLS LAST").arg(label, held.join(QStringLiteral(" OR ")));
    const std::optional<RecordSet> rs = db::selectReport(sql, params);
    if (!rs)
        return std::nullopt;
    QList<StockYearRow> out;
    for (int r = 0; r < rs->rowCount(); ++r) {
        StockYearRow row;
        row.label = rs->text(r, QStringLiteral("ST")).trimmed();
        for (int n = 1; n <= kSizeSlots; ++n)
            row.quantities << rs->text(r, QStringLiteral("C%1QTY").arg(slot(n))).trimmed();
        out.append(row);
    }
    return out;
}
