/*
 * Builds and runs the SQL for choosing schools and items, showing stock in several views, and
 * resetting stock through rows written to T_OUTBOUND. An InventoryFilter drives the queries:
 * params turns it into StockQueryParams, sStockQtyQuery makes the leading part of the statement
 * from those, and status and resetLines append their own final SELECT. Placeholders are
 * positional, so values must be appended in the order their question marks appear in the text. The
 * list readers return nullopt when a read fails, which callers must keep apart from an empty list.
 * reset checks the date, reads its lines, then inserts them in one transaction.
 */
#include "inventory.h"

#include "itemcode.h"
#include "login.h"
#include "sizeheaderrows.h"

#include <QDate>
#include <QRegularExpression>

#include <climits>

namespace {

const QString kResetLabel = QStringLiteral("TORVA330 : ViewSch_PartDelete");

// Texts made at run time.
const char* const kNumbersExhausted = "이 날짜의 출고 순번을 더 이상 줄 수 없습니다.";

// Slot numbers are padded to two digits to match the column names: slot("C", 3) gives "C03", to
// which callers add "QTY", and slot("O", 12) gives "O12".
QString slot(const char* prefix, int k)
{
    return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(k, 2, 10, QLatin1Char('0'));
}

// "<each>, <each>, ..." over the 24 slots.
template <typename F>
QString slotList(F each)
{
    // The callback receives slot numbers from 1, not 0, and the result has no trailing comma, so
    // callers add the comma themselves when more columns follow.
    QStringList parts;
    for (int k = 1; k <= kSizeSlots; ++k)
        parts << each(k);
    return parts.join(QStringLiteral(", "));
}

// A line is kept when any of its slot sums is not zero.
QString anySlotNonZero(const QString& alias)
{
    // Each slot is tested by itself, because a total would hide opposite signs: +3 in one slot and
    // -3 in another add up to 0, yet the line must show. The ORs carry no outer parentheses, so
    // the text must stay the whole HAVING condition or be wrapped before an AND is added.
    QStringList parts;
    for (int k = 1; k <= kSizeSlots; ++k)
        parts << QStringLiteral("SUM(COALESCE(%1.%2, 0)) <> 0").arg(alias, slot("C", k) + QStringLiteral("QTY"));
    return parts.join(QStringLiteral(" OR "));
}

// The last correction date of a group: empty without one, else the outbound date as YYYY-MM-DD.
QString lastCorrection(const QString& alias)
{
    // The maximum works on the raw YYYYMMDD text, where text order equals date order; only the
    // result gets its dashes, so '20250314' becomes '2025-03-14'. A subquery that feeds this must
    // therefore pass UPDDT on unformatted, as the inner level of the carry-over view does.
    const QString m = QStringLiteral("MAX(%1.UPDDT)").arg(alias);
    return QStringLiteral("CASE WHEN COALESCE(%1, '') = '' THEN '' "
                          "ELSE SUBSTR(%1, 1, 4) || '-' || SUBSTR(%1, 5, 2) || '-' || SUBSTR(%1, 7, 2) END")
        .arg(m);
}

// The order of the status lines: common items first, then by level, school, gender, season, item
// group, unit type, display order and name; NULLs first, as the lists have always shown them.
QString statusOrder(const QString& alias)
{
    // The statements sort after grouping, so each of these columns must also be a group key there.
    // Adding one here means adding it to the keys of both grouping levels in statusStatement.
    QStringList keys;
    for (const char* c : {"VI_SEQ", "SCHOOLLEVEL", "SCHOOLNAME", "GRP_NAM", "SEASON", "SUBMAIN", "UNITYPE", "DISP_SEQ", "UNIFORMNAME"})
        keys << QStringLiteral("%1.%2 NULLS FIRST").arg(alias, QLatin1String(c));
    return keys.join(QStringLiteral(", "));
}

// Takes a two-digit year, so "25" becomes "2025"; a four-digit year would come out with six
// digits.
QString yearBound(const QString& twoDigits) { return QStringLiteral("20") + twoDigits.trimmed(); }

}  // namespace

// An empty result means the server's time could not be read; statusSchools and resetLines treat
// that as a failed read instead of querying without a date.
QString Inventory::today() { return gfDbNow().left(10); }

// ---------------------------------------------------------------------------------------------
// Lists.

std::optional<QList<InventorySchool>> Inventory::correctionSchools(const InventoryFilter& f, const QString& currentYear)
{
    // GRP_NAM and DISP_SEQ are not returned to the caller, but DISP_SEQ has to be selected because
    // a SELECT DISTINCT can sort only by columns in its list. The level name and order come from
    // C_GONGTONG group '25', joined on the school's level code.
    QString sql = QStringLiteral(
        " SELECT DISTINCT CS.SCHOOLNAME, CS.SCHOOLCD, CS.SCHOOLDIVIDE, G25.GRP_NAM, G25.DISP_SEQ "
        "   FROM C_STORESCHOOL SS "
        "   LEFT JOIN C_STORE ST ON ST.COMPANY = SS.COMPANY AND ST.STORECD = SS.STORECD "
        "   LEFT JOIN C_SCHOOL CS ON CS.COMPANY = SS.COMPANY AND CS.SCHOOLCD = SS.SCHOOLCD "
        "   LEFT JOIN C_GONGTONG G25 ON G25.L_GRP_COD = '25' AND G25.S_GRP_COD = CS.SCHOOLLEVEL "
        "  WHERE SS.COMPANY = ? AND SS.STORECD = ? ");
    SqlParams p{gsCompany, f.storeCd.trimmed()};
    // The shop is outer-joined, but this condition drops rows without a matching shop, since a
    // NULL brand never equals the bound value.
    if (!f.brandCd.isEmpty()) {
        sql += QStringLiteral(" AND ST.BRANDCD = ? ");
        p << f.brandCd;
    }
    if (f.levelPos > 0) {
        sql += QStringLiteral(" AND CS.SCHOOLLEVEL = ? ");
        p << f.levelCd.trimmed();
    }
    // SCHOOLDIVIDE '3' passes both gender choices; any other position adds no condition.
    if (f.genderPos == 1)
        sql += QStringLiteral(" AND CS.SCHOOLDIVIDE IN ('1', '3') ");
    else if (f.genderPos == 2)
        sql += QStringLiteral(" AND CS.SCHOOLDIVIDE IN ('2', '3') ");
    // Position 3 keeps the schools found in C_G2B for the shop's brand and the given year,
    // position 2 keeps those not found there, and other positions do not restrict. A chosen season
    // narrows the subquery, so with position 2 a school whose entry is for another season stays in
    // the list.
    if (f.contractPos == 2 || f.contractPos == 3) {
        sql += QStringLiteral(" AND CS.SCHOOLCD %1 (SELECT G.SCHOOLCD FROM C_G2B G WHERE G.COMPANY = SS.COMPANY "
                              " AND G.BRANDCD = ST.BRANDCD AND G.YYYY = ?")
                   .arg(f.contractPos == 3 ? QStringLiteral("IN") : QStringLiteral("NOT IN"));
        p << currentYear;
        if (f.seasonPos > 0) {
            sql += QStringLiteral(" AND G.SEASON = ?");
            p << f.seasonCd.trimmed();
        }
        // Closes the subquery whether or not the season condition was added.
        sql += QStringLiteral(") ");
    }
    sql += QStringLiteral(" ORDER BY G25.DISP_SEQ NULLS FIRST, CS.SCHOOLNAME NULLS FIRST ");
    const std::optional<RecordSet> rs = db::select(sql, p);
    if (!rs)
        return std::nullopt;
    QList<InventorySchool> out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out.append({rs->text(r, QStringLiteral("SCHOOLCD")), rs->text(r, QStringLiteral("SCHOOLNAME"))});
    return out;
}

// Unlike correctionSchools, this list requires school, shop and their link to be in use, and
// counts a C_G2B entry only while today lies within its STARTDT and ENDDT. With contract position
// 2, a school whose entry has expired is therefore listed again.
std::optional<QList<InventorySchool>> Inventory::statusSchools(const InventoryFilter& f, const QString& currentYear)
{
    QString sql = QStringLiteral(
        " SELECT DISTINCT SC.SCHOOLCD, SC.SCHOOLNAME "
        "   FROM C_SCHOOL SC "
        "   JOIN C_STORESCHOOL SS ON SS.COMPANY = SC.COMPANY AND SS.SCHOOLCD = SC.SCHOOLCD "
        "   JOIN C_STORE ST ON ST.COMPANY = SS.COMPANY AND ST.STORECD = SS.STORECD "
        "  WHERE SC.USEYN = 'Y' AND ST.USEYN = 'Y' AND SS.USEYN = 'Y' AND ST.COMPANY = ? AND SS.STORECD = ? ");
    SqlParams p{gsCompany, f.storeCd.trimmed()};
    // The level by its place in the list: positions 1 to 3 are the levels "1" to "3".
    if (f.levelPos >= 1 && f.levelPos <= 3) {
        sql += QStringLiteral(" AND SC.SCHOOLLEVEL = ? ");
        p << QString::number(f.levelPos);
    }
    if (f.genderPos == 1)
        sql += QStringLiteral(" AND SC.SCHOOLDIVIDE IN ('1', '3') ");
    else if (f.genderPos == 2)
        sql += QStringLiteral(" AND SC.SCHOOLDIVIDE IN ('2', '3') ");
    if (!f.brandCd.isEmpty()) {
        sql += QStringLiteral(" AND ST.BRANDCD = ? ");
        p << f.brandCd;
    }
    if (f.contractPos == 2 || f.contractPos == 3) {
        // The server's date is fetched only when the contract condition needs it. If it cannot be
        // read the method gives up, because a list built without the date would look complete but
        // be wrong.
        const QString day = today();
        if (day.isEmpty())
            return std::nullopt;
        sql += QStringLiteral(" AND SC.SCHOOLCD %1 (SELECT G.SCHOOLCD FROM C_G2B G WHERE G.COMPANY = ST.COMPANY "
                              " AND G.BRANDCD = ST.BRANDCD AND G.YYYY = ?")
                   .arg(f.contractPos == 3 ? QStringLiteral("IN") : QStringLiteral("NOT IN"));
        p << currentYear;
        if (f.seasonPos > 0) {
            sql += QStringLiteral(" AND G.SEASON = ?");
            p << f.seasonCd.trimmed();
        }
        sql += QStringLiteral(" AND ? BETWEEN G.STARTDT AND G.ENDDT) ");
        // The day is bound last because its question mark follows those for the year and the
        // optional season.
        p << day;
    }
    sql += QStringLiteral(" ORDER BY SC.SCHOOLNAME NULLS FIRST ");
    const std::optional<RecordSet> rs = db::select(sql, p);
    if (!rs)
        return std::nullopt;
    QList<InventorySchool> out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out.append({rs->text(r, QStringLiteral("SCHOOLCD")), rs->text(r, QStringLiteral("SCHOOLNAME"))});
    return out;
}

// The WITH part collects the item codes worn by the schools of the matching shops, and the main
// query looks up their names. DISTINCT in the first part matters: an item worn by five schools
// would otherwise join five times and appear five times in the list.
std::optional<QList<InventoryItem>> Inventory::items(const InventoryFilter& f)
{
    // Season, divide and a sequence padded to two characters form the code: season 'N', divide 'B'
    // and sequence '7' give 'NB7 ' with a trailing blank. Both sides of the join use this same
    // expression, so the padding matches; changing it for one alias alone would lose items.
    const QString base = QStringLiteral("(RTRIM(%1.SEASON) || RTRIM(%1.DIVIDE) || SUBSTR(RTRIM(%1.UNIFORMSEQ) || '  ', 1, 2))");
    QString sql = QStringLiteral(
        " WITH SCHOOL_UNIFORM AS ( "
        " SELECT DISTINCT %1 AS CD "
        "   FROM C_SCHOOL SC "
        "   JOIN C_STORESCHOOL SS ON SS.COMPANY = SC.COMPANY AND SS.SCHOOLCD = SC.SCHOOLCD "
        "   JOIN C_STORE ST ON ST.COMPANY = SS.COMPANY AND ST.STORECD = SS.STORECD "
        "   JOIN C_SCHOOLUNIFORM SU ON SU.COMPANY = ST.COMPANY AND SU.SCHOOLCD = SS.SCHOOLCD "
        "  WHERE ST.COMPANY = ? ")
                      .arg(base.arg(QStringLiteral("SU")));
    SqlParams p{gsCompany};
    if (f.levelPos >= 1 && f.levelPos <= 3) {
        sql += QStringLiteral(" AND SC.SCHOOLLEVEL = ? ");
        p << QString::number(f.levelPos);
    }
    if (!f.storeCd.isEmpty()) {
        sql += QStringLiteral(" AND ST.STORECD = ? ");
        p << f.storeCd;
    }
    if (!f.brandCd.isEmpty()) {
        sql += QStringLiteral(" AND ST.BRANDCD = ? ");
        p << f.brandCd;
    }
    // Only rows with a blank UNIFORMCOMSEQ are read, so an item's common sub-items do not appear
    // as entries of their own. The filter on the item kind follows in this outer query, not in the
    // WITH part.
    sql += QStringLiteral(") SELECT %1 AS CD, UN.UNIFORMNAME, UN.SUBMAIN, UN.UNITYPE "
                          "   FROM C_UNIFORM UN JOIN SCHOOL_UNIFORM X ON X.CD = %1 "
                          "  WHERE UN.COMPANY = ? AND COALESCE(RTRIM(UN.UNIFORMCOMSEQ), '') = '' AND UN.USEYN = 'Y' ")
               .arg(base.arg(QStringLiteral("UN")));
    // The company is bound a second time, after the level, shop and brand values, because the main
    // query has its own company placeholder behind those of the WITH part.
    p << gsCompany;
    if (f.itemKindPos == 0)
        sql += QStringLiteral(" AND UN.SUBMAIN IN ('1', '2') ");
    else if (f.itemKindPos >= 1 && f.itemKindPos <= 3) {
        sql += QStringLiteral(" AND UN.SUBMAIN = ? ");
        p << f.itemKindCd.trimmed();
    }
    // An item with MIXUNIFORM '1' is offered for either gender, just as season 'A' below is
    // offered for either season.
    if (f.genderPos == 1)
        sql += QStringLiteral(" AND (UN.DIVIDE = 'B' OR UN.MIXUNIFORM = '1') ");
    else if (f.genderPos == 2)
        sql += QStringLiteral(" AND (UN.DIVIDE = 'G' OR UN.MIXUNIFORM = '1') ");
    if (f.seasonPos == 1)
        sql += QStringLiteral(" AND UN.SEASON IN ('N', 'A') ");
    else if (f.seasonPos == 2)
        sql += QStringLiteral(" AND UN.SEASON IN ('S', 'A') ");
    sql += QStringLiteral(" ORDER BY UN.SUBMAIN NULLS FIRST, UN.UNITYPE NULLS FIRST, UN.UNIFORMNAME NULLS FIRST ");
    const std::optional<RecordSet> rs = db::select(sql, p);
    if (!rs)
        return std::nullopt;
    QList<InventoryItem> out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out.append({rs->text(r, QStringLiteral("CD")), rs->text(r, QStringLiteral("UNIFORMNAME"))});
    return out;
}

// ---------------------------------------------------------------------------------------------
// Stock status.

std::optional<QList<SizeTableLabels>> Inventory::statusHeaderRows(const InventoryFilter& f)
{
    // Without both a shop and a brand there is no size table to look up, so the result is an empty
    // list and not a failure.
    if (f.storeCd.isEmpty() || f.brandCd.isEmpty())
        return QList<SizeTableLabels>();
    // The teen scope of the chosen level itself, never its place in the list.
    const QString scope = f.levelPos > 0 && !f.levelCd.trimmed().isEmpty() ? teenScope(f.levelCd.trimmed()) : QStringLiteral("H");
    return sizeHeaderRows(gsCompany, f.storeCd, scope, f.brandCd);
}

// Turns list positions into query settings, shared by status and resetLines. Position 0 of season
// and level leaves the default of StockQueryParams in place, while position 0 of the item kind
// means main and sub items together. The contract positions must keep the meaning they have in the
// school lists: 2 without, 3 with, otherwise no restriction.
StockQueryParams Inventory::params(const InventoryFilter& f, const QString& currentYear)
{
    StockQueryParams p;
    p.company = gsCompany;
    p.store = f.storeCd.trimmed();
    p.brand = f.brandCd.trimmed();
    p.yearFrom = f.yearFrom.trimmed();
    p.yearTo = f.yearTo.trimmed();
    p.gender = f.genderCd.trimmed();
    if (f.seasonPos > 0)
        p.season = f.seasonCd.trimmed();
    if (f.itemKindPos == 0)
        p.itemGroup = StockQueryParams::ItemGroup::MainAndSub;
    else if (f.itemKindPos > 0) {
        p.itemGroup = StockQueryParams::ItemGroup::Code;
        p.itemGroupCode = f.itemKindCd.trimmed();
    }
    p.item = f.itemCd.trimmed();
    p.school = f.schoolCd.trimmed();
    if (f.levelPos > 0)
        p.level = f.levelCd.trimmed();
    p.contract = f.contractPos == 2   ? StockQueryParams::Contract::Without
                 : f.contractPos == 3 ? StockQueryParams::Contract::With
                                      : StockQueryParams::Contract::Any;
    p.currentYear = currentYear;
    return p;
}

// Appends the view's SELECT to the text from sStockQtyQuery. All views must return the same first
// 34 columns in the same order, because status reads them by position: eight text columns, the 24
// slot sums, BSYYYY and UPDDT. The sort attributes come after those and are not read.
SqlStatement Inventory::statusStatement(View view, const InventoryFilter& f, const QString& currentYear,
                                        const QString& serverYear)
{
    StockQueryOptions o;
    o.lines = StockQueryOptions::Lines::Stock;
    // The carry-over SELECT joins on VS.BSYYYY, while the other two views join on VS.YYYY.
    if (view == View::CarryOver)
        o.yearColumn = StockQueryOptions::YearColumn::BSYYYY;
    const SqlStatement chain = sStockQtyQuery(params(f, currentYear), o);
    // The chain's text comes first in the statement, so its values come first too; those of the
    // view are added behind them.
    SqlParams values = chain.params;
    const QString a = yearBound(f.yearFrom), b = yearBound(f.yearTo);
    // BETWEEN finds nothing when its lower bound is the greater one, so years picked in reverse
    // are swapped: "25" and "23" search 2023 to 2025. Comparing as text works because both bounds
    // have four digits.
    const QString lower = qMin(a, b), upper = qMax(a, b);

    const QString sums = slotList([](int k) {
        const QString c = slot("C", k) + QStringLiteral("QTY");
        return QStringLiteral("SUM(COALESCE(VS.%1, 0)) AS %1").arg(c);
    });
    const QString attributes = QStringLiteral("VS.VI_SEQ, VS.SEASON, VS.SUBMAIN, VS.UNITYPE, VS.DISP_SEQ, VS.SCHOOLLEVEL");
    // Two size tables never add up slot by slot under one header: the size table is a key.
    const QString keys = QStringLiteral("VS.STORENAME, VS.SCHOOLNAME, VS.GRP_NAM, VS.UNIFORMNAME, %1VS.SEASON, VS.VI_SEQ, "
                                        "VS.SUBMAIN, VS.UNITYPE, VS.DISP_SEQ, VS.SCHOOLLEVEL, VS.SIZETAB");
    QStringList l{chain.sql};
    switch (view) {
    case View::ByYear:
    case View::Merged: {
        const bool byYear = view == View::ByYear;
        // The by-year label joins the year's last digit and the season, so 2025 with season 'N'
        // shows '5N'. The merged view leaves the year out of its keys, adding all years into one
        // line that carries the latest of them. A year without stock yields only NULLs from the
        // outer join, and HAVING removes it.
        l << QStringLiteral("SELECT COALESCE(VS.STORENAME || VS.SCHOOLNAME, '') AS KEYTEXT, VS.STORENAME, VS.SCHOOLNAME, VS.GRP_NAM, VS.UNIFORMNAME,")
          << (byYear ? QStringLiteral("       SUBSTR(YY.BSYYYY, 4, 1) || RTRIM(VS.SEASON) AS ST,") : QStringLiteral("       '통합' AS ST,"))
          << QStringLiteral("       '' AS HAP, VS.SIZETAB,")
          << QStringLiteral("       ") + sums + QStringLiteral(",")
          << (byYear ? QStringLiteral("       YY.BSYYYY AS BSYYYY,") : QStringLiteral("       MAX(YY.BSYYYY) AS BSYYYY,"))
          << QStringLiteral("       %1 AS UPDDT, %2").arg(lastCorrection(QStringLiteral("VS")), attributes)
          << QStringLiteral("  FROM VIW_BSYYYY YY")
          << QStringLiteral("  LEFT JOIN VIW_STOCK VS ON VS.YYYY = YY.BSYYYY")
          << QStringLiteral(" WHERE YY.BSYYYY BETWEEN ? AND ?")
          << QStringLiteral(" GROUP BY ") + QString(keys).arg(byYear ? QStringLiteral("YY.BSYYYY, ") : QString())
          << QStringLiteral("HAVING ") + anySlotNonZero(QStringLiteral("VS"))
          << QStringLiteral(" ORDER BY ") + statusOrder(QStringLiteral("VS"))
                 + (byYear ? QStringLiteral(", YY.BSYYYY DESC") : QString()) + QStringLiteral(", VS.SIZETAB NULLS FIRST");
        values << lower << upper;
        break;
    }
    case View::CarryOver: {
        // Years from the server's calendar year on keep their lines; older ones merge into one
        // carried-over line per item and size table, which sorts below them (C - 3).
        const QString level1Sums = slotList([](int k) {
            const QString c = slot("C", k) + QStringLiteral("QTY");
            return QStringLiteral("SUM(COALESCE(VS.%1, 0)) AS %1").arg(c);
        });
        const QString level2Sums = slotList([](int k) {
            const QString c = slot("C", k) + QStringLiteral("QTY");
            return QStringLiteral("SUM(L.%1) AS %1").arg(c);
        });
        // With server year 2025, the years 2025 and later keep their own label and year, while
        // 2024 and 2023 both become '이월' with year 2022. The inner level sums per year and the
        // outer level merges the relabelled years. HAVING runs on the merged sums, so +2 from 2023
        // and -2 from 2024 in the same slot cancel out, and a line with nothing else disappears.
        l << QStringLiteral("SELECT COALESCE(L.STORENAME || L.SCHOOLNAME, '') AS KEYTEXT, L.STORENAME, L.SCHOOLNAME, L.GRP_NAM, L.UNIFORMNAME,")
          << QStringLiteral("       L.ST, '' AS HAP, L.SIZETAB,")
          << QStringLiteral("       ") + level2Sums + QStringLiteral(",")
          << QStringLiteral("       L.BSYYYY, %1 AS UPDDT,").arg(lastCorrection(QStringLiteral("L")))
          << QStringLiteral("       L.VI_SEQ, L.SEASON, L.SUBMAIN, L.UNITYPE, L.DISP_SEQ, L.SCHOOLLEVEL")
          << QStringLiteral("  FROM (SELECT VS.STORENAME, VS.SCHOOLNAME, VS.GRP_NAM, VS.UNIFORMNAME,")
          << QStringLiteral("               CASE WHEN YY.BSYYYY >= ? THEN SUBSTR(YY.BSYYYY, 4, 1) || RTRIM(VS.SEASON) ELSE '이월' END AS ST,")
          << QStringLiteral("               CASE WHEN YY.BSYYYY >= ? THEN CAST(YY.BSYYYY AS INTEGER) ELSE CAST(? AS INTEGER) END AS BSYYYY,")
          << QStringLiteral("               VS.SIZETAB, ") + level1Sums + QStringLiteral(",")
          << QStringLiteral("               MAX(VS.UPDDT) AS UPDDT, ") + attributes
          << QStringLiteral("          FROM VIW_BSYYYY YY")
          << QStringLiteral("          LEFT JOIN VIW_STOCK VS ON VS.BSYYYY = YY.BSYYYY")
          << QStringLiteral("         WHERE YY.BSYYYY BETWEEN ? AND ? AND VS.STORENAME IS NOT NULL")
          << QStringLiteral("         GROUP BY ") + QString(keys).arg(QStringLiteral("YY.BSYYYY, ")) + QStringLiteral(") L")
          << QStringLiteral(" GROUP BY L.STORENAME, L.SCHOOLNAME, L.GRP_NAM, L.UNIFORMNAME, L.ST, L.BSYYYY, L.SEASON, L.SIZETAB,")
          << QStringLiteral("          L.VI_SEQ, L.SUBMAIN, L.UNITYPE, L.DISP_SEQ, L.SCHOOLLEVEL")
          << QStringLiteral("HAVING ") + anySlotNonZero(QStringLiteral("L"))
          << QStringLiteral(" ORDER BY ") + statusOrder(QStringLiteral("L")) + QStringLiteral(", L.BSYYYY DESC, L.SIZETAB NULLS FIRST");
        // The order follows the question marks of the inner SELECT: the year for the label test,
        // the year for the BSYYYY test, the replacement year, then the two bounds of the WHERE.
        values << serverYear << serverYear << serverYear.toInt() - 3 << lower << upper;
        break;
    }
    }
    return {l.join(QStringLiteral("\r\n")), values};
}

// A missing shop or brand gives an empty list without touching the database.
std::optional<QList<StockStatusLine>> Inventory::status(View view, const InventoryFilter& f, const QString& currentYear)
{
    if (f.storeCd.trimmed().isEmpty() || f.brandCd.trimmed().isEmpty())
        return QList<StockStatusLine>();
    QString serverYear;
    // The split between kept and carried-over years follows the server's clock, not the
    // currentYear argument, which only goes into the stock query's parameters.
    if (view == View::CarryOver) {
        serverYear = gfDbNow().left(4);
        if (serverYear.isEmpty())
            return std::nullopt;
    }
    const SqlStatement s = statusStatement(view, f, currentYear, serverYear);
    const std::optional<RecordSet> rs = db::selectReport(s.sql, s.params);
    if (!rs)
        return std::nullopt;
    QList<StockStatusLine> out;
    out.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r) {
        StockStatusLine line;
        // Columns 0 to 33 are kept as text, quantities included. The slots are read again below as
        // numbers from column 8 on, so column 8 is slot 1 and column 31 is slot 24. A column
        // inserted before them in statusStatement would shift both.
        for (int c = 0; c < 34; ++c)
            line.cells << rs->textAt(r, c).trimmed();
        for (int k = 0; k < kSizeSlots; ++k)
            line.quantities << rs->valueAt(r, 8 + k).toLongLong();
        out.append(line);
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// The reset.

Outcome Inventory::checkRegDate(const QString& text, QString* yyyymmdd)
{
    // Accepts dates typed with dashes, dots or blanks, so "2025-03-14" and "2025.03.14" both give
    // 20250314. Blank input is refused with 22; anything else that is not a real date with 8086,
    // such as "2025-02-30" or a text of separators only. The output is written only on success.
    QString digits = text.trimmed();
    if (digits.isEmpty())
        return Outcome::refused(22);
    digits.remove(QRegularExpression(QStringLiteral("[-. ]")));
    const QDate d = QDate::fromString(digits, QStringLiteral("yyyyMMdd"));
    if (digits.size() != 8 || !d.isValid())
        return Outcome::refused(8086);
    if (yyyymmdd)
        *yyyymmdd = digits;
    return Outcome::done();
}

// Reads the stock in the form reset books it: one line per item and year with its 24 quantities.
// Common items and school items come from separate halves of the stock query and are joined with
// UNION ALL, so both halves must list the same columns in the same order.
std::optional<QList<ResetLine>> Inventory::resetLines(const InventoryFilter& f, const QString& currentYear)
{
    StockQueryParams p = params(f, currentYear);
    // Every school of the shop, of any brand.
    p.brand.clear();
    p.school.clear();
    p.today = today();
    if (p.today.isEmpty())
        return std::nullopt;
    StockQueryOptions o;
    o.titles = StockQueryOptions::Titles::SchoolItems;
    o.lines = StockQueryOptions::Lines::Split;
    o.genderTest = StockQueryOptions::GenderTest::GenderKey;
    o.schoolFilter = StockQueryOptions::SchoolFilter::BothHalves;
    o.contractValidToday = true;
    o.yearColumn = StockQueryOptions::YearColumn::BSYYYY;
    // The SELECT added below has no placeholders of its own, which is why the chain's parameters
    // are passed on unchanged.
    const SqlStatement chain = sStockQtyQuery(p, o);
    const QString head = QStringLiteral("SELECT COMPANY, STORECD, %1 AS SCHOOLCD, SUDIVIDE, CD, BSYYYY, ");
    const QString tail = QStringLiteral(", SUBMAIN, UNITYPE, DISP_SEQ");
    // Common items are summed over their schools, so no single school belongs to the line;
    // MAX(SCHOOLCD) supplies one code to fill the column. School items keep their own code and are
    // not grouped.
    const QString sql = chain.sql + QStringLiteral("\r\n")
        + head.arg(QStringLiteral("MAX(SCHOOLCD)"))
        + slotList([](int k) { return QStringLiteral("SUM(COALESCE(%1, 0)) AS %1").arg(slot("C", k) + QStringLiteral("QTY")); }) + tail
        + QStringLiteral("\r\n  FROM VIW_STOCK_BAS_COM GROUP BY COMPANY, STORECD, SUDIVIDE, CD, BSYYYY, SUBMAIN, UNITYPE, DISP_SEQ")
        + QStringLiteral("\r\nUNION ALL\r\n") + head.arg(QStringLiteral("SCHOOLCD"))
        + slotList([](int k) { return QStringLiteral("COALESCE(%1, 0) AS %1").arg(slot("C", k) + QStringLiteral("QTY")); }) + tail
        + QStringLiteral("\r\n  FROM VIW_STOCK_BAS_SCH");
    const std::optional<RecordSet> rs = db::selectReport(sql, chain.params);
    if (!rs)
        return std::nullopt;
    QList<ResetLine> out;
    for (int r = 0; r < rs->rowCount(); ++r) {
        ResetLine line{rs->text(r, QStringLiteral("COMPANY")).trimmed(),  rs->text(r, QStringLiteral("STORECD")).trimmed(),
                       rs->text(r, QStringLiteral("SCHOOLCD")).trimmed(), rs->text(r, QStringLiteral("SUDIVIDE")).trimmed(),
                       rs->text(r, QStringLiteral("CD")).trimmed(),       rs->text(r, QStringLiteral("BSYYYY")).trimmed(),
                       {},
                       rs->text(r, QStringLiteral("SUBMAIN")).trimmed(),  rs->text(r, QStringLiteral("UNITYPE")).trimmed(),
                       rs->text(r, QStringLiteral("DISP_SEQ")).trimmed()};
        for (int k = 1; k <= kSizeSlots; ++k)
            line.quantities << rs->number(r, slot("C", k) + QStringLiteral("QTY"));
        out.append(line);
    }
    return out;
}

// Books one T_OUTBOUND row for each stock line that has something to reset. The given date only
// dates the rows; it does not affect which stock is read.
Outcome Inventory::reset(ResetKind kind, const QString& regDt, const InventoryFilter& f, const QString& currentYear,
                         QList<ResetLine>* lines)
{
    // Rows without a valid date would be numbered within a date nobody can find again.
    QString day;
    const Outcome date = checkRegDate(regDt, &day);
    if (!date.ok())
        return date;
    const std::optional<QList<ResetLine>> read = resetLines(f, currentYear);
    if (!read)
        return Outcome::failed();
    // The lines are handed over before anything is written, so the caller has them even when a
    // later step fails. They include lines that are then skipped for having nothing to book.
    if (lines)
        *lines = *read;

    const QString greatestSql = QStringLiteral(
        " SELECT COALESCE(MAX(OUTBOUNDSEQ), 0) FROM T_OUTBOUND WHERE COMPANY = ? AND STORECD = ? AND OUTBOUNDDT = ? ");
    // The bound values are the eight keys, the 24 slots and the user twice; the blank
    // INBOUNDSTORE, the 'D' and both timestamps are fixed in the text. The insert callback must
    // add its values in exactly this order.
    const QString insertSql = QStringLiteral(
        " INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, OUTYYYY, %1, "
        "                         INBOUNDSTORE, OUTBOUNDGB, REGDT, UPDDT, REGUSER, UPDUSER) "
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, %2, '', 'D', q_now(), q_now(), ?, ?) ")
                                  .arg(slotList([](int k) { return slot("O", k); }), db::placeholders(kSizeSlots));

    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    for (const ResetLine& line : *read) {
        QList<qint64> out;
        bool any = false;
        for (qint64 q : line.quantities) {
            // For stock of 5, -2 and 0, WholeStock books 5, -2 and 0, while the other kind books
            // 0, -2 and 0, touching only negative slots.
            const qint64 v = kind == ResetKind::WholeStock ? q : (q < 0 ? q : 0);
            any = any || v != 0;
            out << v;
        }
        // A line with nothing to book is skipped before a number is drawn, so it leaves neither an
        // empty row nor a gap.
        if (!any)
            continue;
        // Numbers run per company, shop and date. The greatest one is looked up for each line,
        // which lets it count the rows already inserted in this transaction; with no row yet it is
        // 0.
        const NumberedInsert result = gfInsertNumbered(
            kResetLabel, 1, INT_MAX - 1,
            [&](int* greatest) {
                const std::optional<qint64> g = db::scalar<qint64>(greatestSql, {line.company, line.storeCd, day});
                if (!g)
                    return false;
                *greatest = int(*g);
                return true;
            },
            [&](const QString& number) {
                SqlParams params{line.company, line.storeCd, day, number.toInt(), line.schoolCd, line.sudivide, line.itemCd, line.yyyy};
                for (qint64 v : out)
                    params << v;
                params << gsUserId << gsUserId;
                long count = 0;
                return db::execQuiet(insertSql, params, &count);
            });
        // Running out of numbers is told to the user as a refusal with its own text, while any
        // other failure is reported as failed. Either return leaves before the commit.
        if (result == NumberedInsert::Exhausted)
            return Outcome::refused(QString::fromUtf8(kNumbersExhausted));
        if (result != NumberedInsert::Inserted)
            return Outcome::failed();
    }
    // Reached only when every line was inserted or skipped; with no lines to book, an empty
    // transaction is committed and the reset still counts as done.
    if (!tx.commit())
        return Outcome::failed();
    return Outcome::done();
}
