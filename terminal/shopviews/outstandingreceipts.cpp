#include "outstandingreceipts.h"

#include "database.h"
#include "itemcode.h"
#include "login.h"
#include "orderlines.h"
#include "storecontext.h"

std::optional<QList<ViewChoice>> OutstandingReceipts::pickerSchools(int levelPos, int genderPos)
{
    QString sql = QStringLiteral(
        " SELECT DISTINCT SC.SCHOOLNAME, SC.SCHOOLCD, SC.SCHOOLLEVEL, G.DISP_SEQ "
        "   FROM C_STORESCHOOL SS "
        "   JOIN C_SCHOOL SC ON SC.COMPANY = SS.COMPANY AND SC.SCHOOLCD = SS.SCHOOLCD "
        "   LEFT JOIN C_GONGTONG G ON G.L_GRP_COD = '25' AND G.S_GRP_COD = SC.SCHOOLLEVEL "
        "  WHERE SS.COMPANY = ? AND SS.STORECD = ? "
        "    AND EXISTS (SELECT 1 FROM C_SCHOOLUNIFORM SU WHERE SU.COMPANY = SS.COMPANY AND SU.SCHOOLCD = SS.SCHOOLCD) ");
    SqlParams params{gsCompany, m_scope.store().storeCd};
    sql += m_scope.levelCondition(levelPos, QStringLiteral("SC.SCHOOLLEVEL"), &params);
    sql += m_scope.divisionCondition(genderPos, QStringLiteral("SC.SCHOOLDIVIDE"));
    sql += QStringLiteral(" ORDER BY G.DISP_SEQ, SC.SCHOOLNAME, SC.SCHOOLCD ");
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<ViewChoice> out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out << ViewChoice{rs->text(r, QStringLiteral("SCHOOLCD")).trimmed(), rs->text(r, QStringLiteral("SCHOOLNAME")).trimmed(),
                          rs->text(r, QStringLiteral("SCHOOLLEVEL")).trimmed()};
    return out;
}

std::optional<QList<ViewChoice>> OutstandingReceipts::pickerItems(int genderPos, int seasonPos)
{
    // The schools any shop of the company handles, while the opened shop is on record.
    const QString schoolRows = QStringLiteral(
        " SELECT SU.SEASON, SU.DIVIDE, SU.UNIFORMSEQ, SU.UNIFORMCOMSEQ "
        "   FROM C_SCHOOLUNIFORM SU "
        "   JOIN C_SCHOOL SC ON SC.COMPANY = SU.COMPANY AND SC.SCHOOLCD = SU.SCHOOLCD "
        "  WHERE SU.COMPANY = ? "
        "    AND EXISTS (SELECT 1 FROM C_STORESCHOOL SS WHERE SS.COMPANY = SU.COMPANY AND SS.SCHOOLCD = SU.SCHOOLCD) "
        "    AND EXISTS (SELECT 1 FROM C_STORE ST WHERE ST.COMPANY = SU.COMPANY AND ST.STORECD = ?) ");
    return m_scope.baseItemsWorn(schoolRows, {gsCompany, m_scope.store().storeCd}, genderPos, seasonPos);
}

std::optional<QList<OutstandingRow>> OutstandingReceipts::query(const OutstandingFilter& f)
{
    const QString store = m_scope.store().storeCd.trimmed();
    const QString year = f.year.trimmed();
    // The conditions on the order lines stand inside, where they narrow the lines before their
    // receipts are summed.
    QString lines;
    SqlParams lineValues;
    if (!f.schools.isEmpty()) {
        lines += QStringLiteral(" AND O.SCHOOLCD IN (%1) ").arg(db::placeholders(int(f.schools.size())));
        for (const QString& s : f.schools)
            lineValues << s.trimmed();
    }
    if (!f.items.isEmpty()) {
        // A picked base item takes its common sub-items along, as the back office's list does.
        lines += QStringLiteral(" AND RTRIM(SUBSTR(O.UNIFORMCD, 1, 4)) IN (%1) ").arg(db::placeholders(int(f.items.size())));
        for (const QString& code : f.items)
            lineValues << code.trimmed();
    }
    if (f.genderPos == 1)
        lines += QStringLiteral(" AND O.SUDIVIDE = '1' ");
    else if (f.genderPos == 2)
        lines += QStringLiteral(" AND O.SUDIVIDE = '2' ");
    if (f.seasonPos == 1)
        lines += QStringLiteral(" AND SUBSTR(O.UNIFORMCD, 1, 1) IN ('N', 'A') ");
    else if (f.seasonPos == 2)
        lines += QStringLiteral(" AND SUBSTR(O.UNIFORMCD, 1, 1) IN ('S', 'A') ");

    QString sql = QStringLiteral(
                      " SELECT DISTINCT OD.ORDERDT, OD.ORDERSEQ, OD.ORDYYYY, OD.ORDERSTORE, OD.SCHOOLCD, OD.UNIFORMCD, "
                      "        CS.SCHOOLNAME, U.UNIFORMNAME, U.SEASON, "
                      "        CASE U.DIVIDE WHEN 'B' THEN '남' WHEN 'G' THEN '여' END AS GENDER, %1 "
                      "   FROM %2 "
                      "   JOIN C_SCHOOLUNIFORM SU ON SU.COMPANY = OD.COMPANY AND SU.SCHOOLCD = OD.SCHOOLCD "
                      "                          AND SU.SUDIVIDE = OD.SUDIVIDE AND %3 = OD.UNIFORMCD "
                      "                          AND SU.SUDIVIDE = CASE SU.DIVIDE WHEN 'B' THEN '1' WHEN 'G' THEN '2' END "
                      "   JOIN C_UNIFORM U ON U.COMPANY = SU.COMPANY AND U.SEASON = SU.SEASON AND U.DIVIDE = SU.DIVIDE "
                      "                   AND U.UNIFORMSEQ = SU.UNIFORMSEQ AND U.UNIFORMCOMSEQ = SU.UNIFORMCOMSEQ AND U.USEYN = 'Y' "
                      "   LEFT JOIN C_SCHOOL CS ON CS.COMPANY = SU.COMPANY AND CS.SCHOOLCD = SU.SCHOOLCD "
                      "  WHERE 1 = 1 ")
                      .arg(outstandingColumns(), orderLinesReceived(false, lines), itemCodeSql(QStringLiteral("SU")));
    SqlParams params{gsCompany, store, year, gsCompany, store, year};
    params += lineValues;
    sql += m_scope.levelCondition(f.levelPos, QStringLiteral("CS.SCHOOLLEVEL"), &params);
    sql += QStringLiteral(" ORDER BY OD.ORDERDT, CS.SCHOOLNAME NULLS FIRST, GENDER, U.UNIFORMNAME, OD.ORDYYYY, U.SEASON, "
                          "          OD.ORDERSTORE, OD.ORDERSEQ ");
    const std::optional<RecordSet> rs = db::selectReport(sql, params);
    if (!rs)
        return std::nullopt;
    const std::optional<ItemSizeTables> sized = itemSizeTables(store, year, {});
    if (!sized)
        return std::nullopt;
    const QList<int> slots = slotIndexes(*rs, "Q");
    QList<OutstandingRow> out;
    for (int r = 0; r < rs->rowCount(); ++r) {
        const QString sizeTab = sizeTableOf(*sized, *rs, r);
        if (sizeTab.isNull())
            continue;
        OutstandingRow row;
        row.orderDt = rs->text(r, QStringLiteral("ORDERDT")).trimmed();
        row.orderDate = row.orderDt.mid(4, 2) + QLatin1Char('-') + row.orderDt.mid(6, 2);
        row.schoolName = rs->text(r, QStringLiteral("SCHOOLNAME")).trimmed();
        row.gender = rs->text(r, QStringLiteral("GENDER")).trimmed();
        row.itemName = rs->text(r, QStringLiteral("UNIFORMNAME")).trimmed();
        row.yearCode = rs->text(r, QStringLiteral("ORDYYYY")).trimmed().mid(3, 1) + rs->text(r, QStringLiteral("SEASON")).trimmed();
        row.sizeTab = sizeTab;
        row.slots = quantitiesOf(*rs, r, slots, &row.total);
        row.supplier = rs->text(r, QStringLiteral("ORDERSTORE")).trimmed();
        row.orderSeq = int(rs->number(r, QStringLiteral("ORDERSEQ")));
        out << row;
    }
    return out;
}
