/*
 * Lists a shop's order lines with their receipts per size, and supplies the schools and items to
 * filter them by. query() makes three reads, the order lines, the items worn with their names, and
 * the size tables, then matches them in memory, leaves out lines missing from either of the last
 * two and sorts the rest. A failed read in any method gives no value instead of a partial list.
 * The SQL is pieced together next to its bound values, which are matched by position, so a
 * condition and its value must be added in the same order.
 */
#include "outstandingreceipts.h"

#include "database.h"
#include "itemcode.h"
#include "login.h"
#include "orderlines.h"
#include "storecontext.h"

#include <QHash>

#include <algorithm>
#include <numeric>
#include <tuple>

// Offers the opened shop's schools that have at least one uniform on record. The level's display
// order is joined loosely, so a school whose level has no entry still appears, ahead of the
// others. DISP_SEQ is selected for sorting alone, since many engines demand that with DISTINCT.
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
    // levelCondition receives the parameter list to add its value behind company and shop, so it
    // must follow them in the text too.
    sql += m_scope.levelCondition(levelPos, QStringLiteral("SC.SCHOOLLEVEL"), &params);
    sql += m_scope.divisionCondition(genderPos, QStringLiteral("SC.SCHOOLDIVIDE"));
    // NULLS FIRST is spelled out because database engines differ in where they put nulls by
    // default.
    sql += QStringLiteral(" ORDER BY G.DISP_SEQ NULLS FIRST, SC.SCHOOLNAME NULLS FIRST, SC.SCHOOLCD ");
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
    // The two values answer the question marks of schoolRows in order, company and then shop. A
    // shop not on record makes the last EXISTS fail, which leaves no rows to choose from.
    return m_scope.baseItemsWorn(schoolRows, {gsCompany, m_scope.store().storeCd}, genderPos, seasonPos);
}

std::optional<QList<OutstandingRow>> OutstandingReceipts::query(const OutstandingFilter& f)
{
    const QString store = m_scope.store().storeCd.trimmed();
    const QString year = f.year.trimmed();
    // The conditions on the order lines stand inside, where they narrow the lines before their
    // receipts are summed.
    QString lines;
    // Kept apart from the main parameters, since these values have to be bound after the six that
    // come first.
    SqlParams lineValues;
    // An empty pick adds no condition and so means all schools; an IN list with nothing in it
    // would not be valid SQL.
    if (!f.schools.isEmpty()) {
        lines += QStringLiteral(" AND O.SCHOOLCD IN (%1) ").arg(db::placeholders(int(f.schools.size())));
        for (const QString& s : f.schools)
            lineValues << s.trimmed();
    }
    if (!f.items.isEmpty()) {
        // A picked base item takes its common sub-items along, as the back office's list does.
        lines += QStringLiteral(" AND RTRIM(SUBSTR(O.UNIFORMCD, 1, 4)) IN (%1) ").arg(db::placeholders(int(f.items.size())));
        // The values meet the first four characters of the item code, so a pick of "NB01" also
        // keeps a line coded "NB0102".
        for (const QString& code : f.items)
            lineValues << code.trimmed();
    }
    // Position 0, or -1 for no choice, matches neither branch and leaves both genders in.
    if (f.genderPos == 1)
        lines += QStringLiteral(" AND O.SUDIVIDE = '1' ");
    else if (f.genderPos == 2)
        lines += QStringLiteral(" AND O.SUDIVIDE = '2' ");
    // Codes beginning with "A" are kept under either season.
    if (f.seasonPos == 1)
        lines += QStringLiteral(" AND SUBSTR(O.UNIFORMCD, 1, 1) IN ('N', 'A') ");
    else if (f.seasonPos == 2)
        lines += QStringLiteral(" AND SUBSTR(O.UNIFORMCD, 1, 1) IN ('S', 'A') ");

    // The lines alone, as the back office reads them; what names and orders them (the item worn,
    // its school and level) is read apart, once, and matched here: joined to every line on the
    // item code's expression, it outweighed the lines several times over.
    const QString sql = QStringLiteral(" SELECT OD.ORDERDT, OD.ORDERSEQ, OD.ORDYYYY, OD.ORDERSTORE, OD.SCHOOLCD, OD.SUDIVIDE, "
                                       "        OD.UNIFORMCD, %1 FROM %2 ")
                            .arg(outstandingColumns(), orderLinesReceived(false, lines));
    // Company, shop and year are bound twice, then the values of the line conditions, schools
    // before items as they were appended above.
    SqlParams params{gsCompany, store, year, gsCompany, store, year};
    params += lineValues;
    const std::optional<RecordSet> rs = db::selectReport(sql, params);
    if (!rs)
        return std::nullopt;

    // The items in use the shop's ordering schools wear, each under the gender its letter names
    // (an item worn by both genders is none of them), with the school's name, in the level chosen.
    QString wornSql = QStringLiteral(
                          " SELECT SU.SCHOOLCD, SU.SUDIVIDE, %1 AS CD, U.UNIFORMNAME, U.SEASON, U.DIVIDE, CS.SCHOOLNAME "
                          "   FROM C_SCHOOLUNIFORM SU "
                          "   JOIN C_UNIFORM U ON U.COMPANY = SU.COMPANY AND U.SEASON = SU.SEASON AND U.DIVIDE = SU.DIVIDE "
                          "                   AND U.UNIFORMSEQ = SU.UNIFORMSEQ AND U.UNIFORMCOMSEQ = SU.UNIFORMCOMSEQ AND U.USEYN = 'Y' "
                          "   LEFT JOIN C_SCHOOL CS ON CS.COMPANY = SU.COMPANY AND CS.SCHOOLCD = SU.SCHOOLCD "
                          "  WHERE SU.COMPANY = ? "
                          "    AND SU.SUDIVIDE = CASE SU.DIVIDE WHEN 'B' THEN '1' WHEN 'G' THEN '2' END "
                          "    AND SU.SCHOOLCD IN (SELECT DISTINCT O.SCHOOLCD FROM T_ORDER O "
                          "                         WHERE O.COMPANY = ? AND O.STORECD = ? AND O.ORDYYYY = ?) ")
                          .arg(itemCodeSql(QStringLiteral("SU")));
    SqlParams wornParams{gsCompany, gsCompany, store, year};
    // The level is applied to this read alone. Order lines of schools on another level are still
    // fetched, find no entry in wornBy and drop out in the loop below.
    wornSql += m_scope.levelCondition(f.levelPos, QStringLiteral("CS.SCHOOLLEVEL"), &wornParams);
    const std::optional<RecordSet> worn = db::select(wornSql, wornParams);
    if (!worn)
        return std::nullopt;
    struct Worn {
        QString itemName, season, gender, schoolName;
    };
    // Both record sets build their key here, differing in the name of the item column alone. The
    // separator U+001F keeps the parts apart: "A" with "BC" and "AB" with "C" would otherwise give
    // the same key.
    const auto key = [](const RecordSet& r, int row, const char* item) {
        return QStringList{r.text(row, QStringLiteral("SCHOOLCD")), r.text(row, QStringLiteral("SUDIVIDE")),
                           r.text(row, QLatin1String(item))}
            .join(QChar(0x1f));
    };
    QHash<QString, Worn> wornBy;
    for (int r = 0; r < worn->rowCount(); ++r) {
        // The query lets through just "B" and "G", because its CASE yields null for other letters
        // and the comparison then fails; anything but "B" is therefore "G".
        const QString divide = worn->text(r, QStringLiteral("DIVIDE")).trimmed();
        wornBy.insert(key(*worn, r, "CD"),
                      Worn{worn->text(r, QStringLiteral("UNIFORMNAME")).trimmed(), worn->text(r, QStringLiteral("SEASON")).trimmed(),
                           divide == QLatin1String("B") ? QStringLiteral("남") : QStringLiteral("여"),
                           worn->text(r, QStringLiteral("SCHOOLNAME")).trimmed()});
    }

    const std::optional<ItemSizeTables> sized = itemSizeTables(store, year, {});
    if (!sized)
        return std::nullopt;
    const QList<int> slots = slotIndexes(*rs, "Q");
    QList<OutstandingRow> out;
    QStringList orderYears, seasons;
    for (int r = 0; r < rs->rowCount(); ++r) {
        // No entry means the item is out of use, not worn by that school under that gender, or
        // outside the chosen level.
        const auto item = wornBy.constFind(key(*rs, r, "UNIFORMCD"));
        if (item == wornBy.constEnd())
            continue;
        const QString sizeTab = sizeTableOf(*sized, *rs, r);
        // A null size table drops the line; an empty but non-null one keeps it.
        if (sizeTab.isNull())
            continue;
        OutstandingRow row;
        row.orderDt = rs->text(r, QStringLiteral("ORDERDT")).trimmed();
        // "20250301" is shown as "03-01"; orderDt keeps the full date for sorting.
        row.orderDate = row.orderDt.mid(4, 2) + QLatin1Char('-') + row.orderDt.mid(6, 2);
        row.schoolName = item->schoolName;
        row.gender = item->gender;
        row.itemName = item->itemName;
        const QString orderYear = rs->text(r, QStringLiteral("ORDYYYY")).trimmed();
        // The last digit of the year and the season letter: "2025" with "N" gives "5N".
        row.yearCode = orderYear.mid(3, 1) + item->season;
        row.sizeTab = sizeTab;
        // The row's total is filled in by the same call, through the pointer.
        row.slots = quantitiesOf(*rs, r, slots, &row.total);
        row.supplier = rs->text(r, QStringLiteral("ORDERSTORE")).trimmed();
        row.orderSeq = int(rs->number(r, QStringLiteral("ORDERSEQ")));
        out << row;
        // Both lists run parallel to out and may grow only where a row is appended, after the two
        // skips above. They are needed for sorting because yearCode keeps a single digit of the
        // year.
        orderYears << orderYear;
        seasons << item->season;
    }
    // Order date, school, gender ("남" before "여"), item, model year, season, supplier; the
    // sequence last, so that lines alike in all of these keep a fixed order.
    QList<int> order(out.size());
    // Indexes are sorted instead of rows, so that one number reaches the row, its year and its
    // season alike.
    std::iota(order.begin(), order.end(), 0);
    // Tuples compare field by field. QString's operator< goes by character code, which is why "남"
    // (U+B0A8) comes before "여" (U+C5EC). std::sort does not keep the order of equal elements,
    // hence the sequence as the last field.
    std::sort(order.begin(), order.end(), [&](int a, int b) {
        const OutstandingRow& x = out.at(a);
        const OutstandingRow& y = out.at(b);
        return std::forward_as_tuple(x.orderDt, x.schoolName, x.gender, x.itemName, orderYears.at(a), seasons.at(a), x.supplier, x.orderSeq)
             < std::forward_as_tuple(y.orderDt, y.schoolName, y.gender, y.itemName, orderYears.at(b), seasons.at(b), y.supplier, y.orderSeq);
    });
    // An order of 2, 0, 1 puts the third row read first, then the first and the second.
    QList<OutstandingRow> sorted;
    sorted.reserve(out.size());
    for (int i : order)
        sorted << out.at(i);
    return sorted;
}
