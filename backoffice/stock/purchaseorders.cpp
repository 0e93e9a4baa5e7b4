/*
 * Lists the schools and items a shop can order for, writes entered quantities as T_ORDER lines,
 * reads those lines back and deletes ticked ones. Entry starts with schools and entryItems; the
 * items' labels and size table then come back in the save request, where they are compared again
 * if the year has changed. The reading methods return nullopt when a query fails and an empty list
 * when nothing matches. The two writing methods do all their changes in one transaction and set
 * their output counts only after the commit. The company and user come from the session globals,
 * not from the callers.
 */
#include "purchaseorders.h"

#include "cp949check.h"
#include "database.h"
#include "itemcode.h"
#include "login.h"

#include <QDate>
#include <QtMath>

#include <climits>

namespace {

const QString kSaveLabel = QStringLiteral("TORVA310 : sSaveQuery");

// Texts made at run time: a row's number and item, the two years.
const char* const kNothingTicked = "취소할 발주를 체크하시오.";
// Shown with a successful result, since lines that are already gone do not make a cancellation
// fail.
const char* const kAlreadyCancelled = "이미 취소된 발주 %1건은 건너뛰었습니다.";
const char* const kYearLaysOutOtherwise = "%1년의 사이즈가 조회한 %2년과 다릅니다. 학교를 다시 선택한 뒤 등록하시오.";

// The columns are numbered from 1 but the list from 0, so slot 1 lands at index 0. Blank labels
// are kept, which gives every list kSizeSlots entries and lets save compare two years position by
// position.
QStringList labelsOf(const RecordSet& rs, int row)
{
    QStringList labels;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        labels << rs.text(row, slotColumn("C", slot)).trimmed();
    return labels;
}

// Takes a 64-bit value so that a sum can pass the column's limit without wrapping first:
// 2147483647 fits, 2147483648 does not.
bool fitsInt32(qint64 v) { return v >= INT_MIN && v <= INT_MAX; }

}  // namespace

// An empty text means the date could not be had, and save stops on it rather than accept an
// unchecked order date.
QString PurchaseOrders::today() { return gfRdoGetDbSysDate(); }

std::optional<QList<OrderSchool>> PurchaseOrders::schools(const QString& storeCd, const QString& level)
{
    // DISP_SEQ is not returned to the caller, but PostgreSQL requires the sort columns of a SELECT
    // DISTINCT to be in its select list.
    QString sql = QStringLiteral(
        " SELECT DISTINCT SC.SCHOOLNAME, SC.SCHOOLCD, G25.DISP_SEQ "
        "   FROM C_STORESCHOOL SS "
        "   LEFT JOIN C_SCHOOL SC ON SC.COMPANY = SS.COMPANY AND SC.SCHOOLCD = SS.SCHOOLCD "
        "   LEFT JOIN C_GONGTONG G25 ON G25.L_GRP_COD = '25' AND G25.S_GRP_COD = SC.SCHOOLLEVEL "
        "  WHERE SS.COMPANY = ? AND SS.STORECD = ? ");
    SqlParams params{gsCompany, storeCd.trimmed()};
    // Both a blank level and "**" stand for every level. The question mark and its value are added
    // together, so the parameter order keeps matching the text.
    if (!level.trimmed().isEmpty() && level.trimmed() != QLatin1String("**")) {
        sql += QStringLiteral(" AND SC.SCHOOLLEVEL = ? ");
        params << level.trimmed();
    }
    sql += QStringLiteral(" ORDER BY G25.DISP_SEQ NULLS LAST, SC.SCHOOLNAME NULLS LAST, SC.SCHOOLCD ");
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<OrderSchool> out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out.append({rs->text(r, QStringLiteral("SCHOOLCD")).trimmed(), rs->text(r, QStringLiteral("SCHOOLNAME")).trimmed()});
    return out;
}

// The inner joins decide what can be ordered: an item without a size row for this shop, school and
// year is left out, and so is one whose sex code is missing from group 24. Items of season 'A' are
// listed whichever season is chosen. YEARCODE joins the year's last digit to the item's season, so
// 2024 and 'A' give "4A".
std::optional<QList<EntryItem>> PurchaseOrders::entryItems(const EntryFilter& f)
{
    // The size view is given the company as a value besides the join: SQLite does not carry the
    // join's equality into the view, and worked it out for the shop and school of those codes in
    // every company of the database.
    QString sql = QStringLiteral(
        " SELECT SU.SCHOOLCD, %1 AS SEXCD, SC.SCHOOLNAME || '[' || G24.GRP_NAM || ']' AS SCHOOLLABEL, "
        "        %2 AS ITEMCD, U.UNIFORMNAME, SUBSTR(V.BSYYYY, 4, 1) || RTRIM(U.SEASON) AS YEARCODE, "
        "        V.SIZETAB, %3 "
        "   FROM C_UNIFORM U "
        "   LEFT JOIN C_COMCODE CC ON CC.COMPANY = U.COMPANY AND CC.L_GRP_COD = '01' AND CC.USEYN = 'Y' "
        "                         AND CC.S_GRP_COD = U.UNITYPE "
        "   LEFT JOIN C_GONGTONG G28 ON G28.L_GRP_COD = '28' AND G28.S_GRP_COD = U.SUBMAIN "
        "   JOIN C_SCHOOLUNIFORM SU ON SU.COMPANY = U.COMPANY AND SU.SEASON = U.SEASON AND SU.DIVIDE = U.DIVIDE "
        "                          AND SU.UNIFORMSEQ = U.UNIFORMSEQ AND SU.UNIFORMCOMSEQ = U.UNIFORMCOMSEQ "
        "   LEFT JOIN C_SCHOOL SC ON SC.COMPANY = SU.COMPANY AND SC.SCHOOLCD = SU.SCHOOLCD "
        "   JOIN C_GONGTONG G24 ON G24.L_GRP_COD = '24' AND G24.S_GRP_COD = %1 "
        "   JOIN VIW_SCHUNIFOMSIZE V ON V.COMPANY = SU.COMPANY AND V.SCHOOLCD = SU.SCHOOLCD AND V.CD = %4 "
        "  WHERE U.USEYN = 'Y' AND U.COMPANY = ? AND SU.SUDIVIDE = %1 "
        "    AND V.COMPANY = ? AND V.SCHOOLCD = ? AND V.STORECD = ? AND V.BSYYYY = ? "
        "    AND SU.SEASON IN ('A', ?) ")
                      .arg(kSexCode, itemCodeSql(QStringLiteral("U")), slotColumns("V.", "C"),
                           itemCodeSql(QStringLiteral("SU")));
    // The values follow the question marks from top to bottom: the company twice, for U and for V,
    // then school, shop, year and season. The gender value comes last because its condition is
    // appended after these.
    SqlParams params{gsCompany, gsCompany, f.schoolCd.trimmed(), f.storeCd.trimmed(), f.year.trimmed(), seasonLetter(f.season)};
    if (f.gender != Gender::All) {
        sql += QStringLiteral(" AND U.DIVIDE = ? ");
        params << (f.gender == Gender::Boys ? QStringLiteral("B") : QStringLiteral("G"));
    }
    // The two entry modes never overlap: separate lists SUBMAIN '3' alone, the other mode '1' and
    // '2'.
    sql += f.separate ? QStringLiteral(" AND U.SUBMAIN = '3' ") : QStringLiteral(" AND U.SUBMAIN IN ('1', '2') ");
    sql += QStringLiteral(
        " ORDER BY SU.DISP_SEQ NULLS LAST, G24.DISP_SEQ NULLS LAST, CC.DISP_SEQ NULLS LAST, G28.DISP_SEQ NULLS LAST, "
        "          RTRIM(U.SEASON), RTRIM(U.DIVIDE), RTRIM(U.UNITYPE), RTRIM(U.UNIFORMCOMSEQ), RTRIM(U.UNIFORMSEQ) ");
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<EntryItem> out;
    for (int r = 0; r < rs->rowCount(); ++r) {
        EntryItem item;
        item.schoolCd = rs->text(r, QStringLiteral("SCHOOLCD")).trimmed();
        item.sudivide = rs->text(r, QStringLiteral("SEXCD")).trimmed();
        item.schoolLabel = rs->text(r, QStringLiteral("SCHOOLLABEL")).trimmed();
        item.itemCd = rs->text(r, QStringLiteral("ITEMCD")).trimmed();
        item.itemName = rs->text(r, QStringLiteral("UNIFORMNAME")).trimmed();
        item.yearCode = rs->text(r, QStringLiteral("YEARCODE")).trimmed();
        item.sizeTab = rs->text(r, QStringLiteral("SIZETAB")).trimmed();
        // Save compares these trimmed labels and the size table with another year's without
        // trimming them again, so both must stay as they are read here.
        item.labels = labelsOf(*rs, r);
        out << item;
    }
    return out;
}

// The checks run from cheap to costly and all come before the transaction opens, so a refusal
// leaves nothing to undo. Order date, supplier and year are tested first, then each quantity, then
// the size layout if the year has changed.
Outcome PurchaseOrders::save(const OrderSave& request, int* saved)
{
    // Cleared before the first check, so every early return reports 0 rows even if the caller's
    // variable held an older count.
    if (saved)
        *saved = 0;
    const QString today = this->today();
    if (today.isEmpty())
        return Outcome::failed();
    // This is a text comparison, which orders dates properly only while both sides have the same
    // format. An order dated today is accepted.
    if (request.orderDt > today)
        return Outcome::refused(8083);
    const QString supplier = request.supplier.trimmed();
    if (supplier.isEmpty())
        return Outcome::refused(8063);
    if (request.year.trimmed().isEmpty())
        return Outcome::refused(8064);
    // The limit is in CP949 bytes, not characters: a Hangul syllable takes two, so five of them
    // use ten. The trimmed text is measured because that is what gets stored.
    if (const std::optional<QString> tooLong = cp949Overflow({QStringLiteral("발주처"), supplier, kOrderSupplierBytes}))
        return Outcome::refused(*tooLong);

    // Every quantity and total must fit the column before anything is written.
    QList<QList<qint64>> quantities;
    // Runs parallel to quantities and request.rows: index i means the same row in all three. That
    // holds because a row that fails the check ends the save instead of being skipped.
    QList<qint64> totals;
    for (int i = 0; i < request.rows.size(); ++i) {
        const EntryRowInput& row = request.rows.at(i);
        QList<qint64> q;
        qint64 total = 0;
        bool fits = true;
        for (int slot = 0; slot < kSizeSlots; ++slot) {
            // A cell beyond the end of a short row reads as an empty text. A cell that cannot be
            // read clears fits but still adds a 0, so q has kSizeSlots entries.
            const std::optional<CellQuantity> c = cellQuantity(row.cells.value(slot));
            fits = fits && c.has_value();
            q << (c ? c->value : 0);
            total += c ? c->value : 0;
        }
        if (!fits || !fitsInt32(total))
            return Outcome::refused(quantityRefusal(2 * i + 2, row.item.itemName));
        quantities << q;
        totals << total;
    }

    // The grid's labels and size tables belong to the year it was built for. Saved under another
    // year, the quantities would count in that year's sizes, so that is only allowed when the two
    // years lay out every listed item alike.
    const QString year = request.year.trimmed();
    // Without a built year there is nothing to compare, and the rows are taken as belonging to the
    // requested year.
    if (!request.builtYear.isEmpty() && request.builtYear != year) {
        // Every listed row is checked, including those with no quantity, at one query per row. A
        // single differing item refuses the whole save.
        for (const EntryRowInput& row : request.rows) {
            const std::optional<RecordSet> rs = db::select(
                QStringLiteral(" SELECT SIZETAB, %1 FROM VIW_SCHUNIFOMSIZE "
                               "  WHERE COMPANY = ? AND STORECD = ? AND SCHOOLCD = ? AND CD = ? AND BSYYYY = ? ")
                    .arg(slotColumns("", "C")),
                {gsCompany, request.storeCd.trimmed(), row.item.schoolCd, row.item.itemCd, year});
            if (!rs)
                return Outcome::failed();
            // An item with no size row in the new year counts as different. The emptiness test
            // must come first, as the other two read row 0.
            if (rs->isEmpty() || rs->text(0, QStringLiteral("SIZETAB")).trimmed() != row.item.sizeTab
                || labelsOf(*rs, 0) != row.item.labels)
                return Outcome::refused(QString::fromUtf8(kYearLaysOutOtherwise)
                                            .arg(year, request.builtYear));
        }
    }

    // With 24 size slots this binds 36 values: nine key and item fields, the 24 quantities, then
    // supplier and the user twice. The value list built further down must change together with
    // these columns.
    const QString insertSql = QStringLiteral(
        " INSERT INTO T_ORDER (COMPANY, STORECD, ORDERDT, ORDERSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, ORDYYYY, SIZETAB, "
        "                      %1, FINISHGB, ORDERSTORE, REGDT, REGUSER, UPDDT, UPDUSER) "
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, %2, 'A', ?, q_now(), ?, q_now(), ?) ")
                                  .arg(slotColumns("", "O"), db::placeholders(kSizeSlots));
    // A cancelled line may leave receipts behind that still name its number; a new line must
    // never take it, or the receipts would count against the new line.
    const QString greatestSql = QStringLiteral(
        " SELECT MAX(N) AS N FROM ( "
        "   SELECT MAX(ORDERSEQ) AS N FROM T_ORDER WHERE COMPANY = ? AND STORECD = ? AND ORDERDT = ? "
        "   UNION ALL "
        "   SELECT MAX(ORDERSEQ) AS N FROM T_INBOUND "
        "    WHERE COMPANY = ? AND STORECD = ? AND ORDERDT = ? AND INBOUNDGB = 'A' ) X ");
    // Trimmed once so that the number search and the insert use the same shop code; otherwise the
    // search could miss lines the insert collides with.
    const QString store = request.storeCd.trimmed();

    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    int written = 0;
    for (int i = 0; i < request.rows.size(); ++i) {
        // Rows with no positive total are passed over and not counted: five listed rows with two
        // filled in report 2. If none is filled in, the save still succeeds with a count of 0.
        if (totals.at(i) <= 0)
            continue;
        const EntryRowInput& row = request.rows.at(i);
        const NumberedInsert result = gfInsertNumbered(
            kSaveLabel, 1, INT_MAX - 1,
            [&](int* greatest) {
                // Each inner MAX yields one row even when its table has no match, and the outer
                // MAX ignores nulls. With order lines up to 3 and a receipt naming 5, the result
                // is 5.
                const std::optional<qint64> n = db::scalar<qint64>(
                    greatestSql, {gsCompany, store, request.orderDt, gsCompany, store, request.orderDt});
                if (!n)
                    return false;
                *greatest = int(*n);
                return true;
            },
            [&](const QString& number) {
                // The number arrives as text and is bound as an integer. The quantities must go in
                // slot order, because they are matched to the O columns by position alone.
                SqlParams params{gsCompany, store, request.orderDt, number.toInt(), row.item.schoolCd,
                                 row.item.sudivide, row.item.itemCd, year, row.item.sizeTab};
                for (qint64 q : quantities.at(i))
                    params << q;
                params << supplier << gsUserId << gsUserId;
                long count = 0;
                return db::execQuiet(insertSql, params, &count);
            });
        // Leaving here skips the commit, so the order is never stored with only some of its rows,
        // and the caller's count stays 0.
        if (result != NumberedInsert::Inserted)
            return Outcome::failed();
        ++written;
    }
    if (!tx.commit())
        return Outcome::failed();
    if (saved)
        *saved = written;
    return Outcome::done();
}

// Reads the size tables first, builds a small ranked set of items from their schools, and joins
// the order lines to it. Each line then gets its size table from the first read, and lines that
// have none are dropped.
std::optional<QList<StatusLine>> PurchaseOrders::status(const StatusFilter& f)
{
    const std::optional<ItemSizeTables> sized = itemSizeTables(f.storeCd.trimmed(), f.year.trimmed(), f.schoolCd.trimmed());
    if (!sized)
        return std::nullopt;
    // Only lines with a size table are listed, so only the items of schools that have one are read.
    // They are taken once, apart, before they meet the lines: PostgreSQL otherwise sorted or hashed
    // the company's every school item for each search and misjudged how many lines meet one.
    const QStringList schools = schoolsOf(*sized);
    // An empty school list would produce "IN ()", which PostgreSQL rejects. Having no schools is
    // an ordinary empty result, not a failure.
    if (schools.isEmpty())
        return QList<StatusLine>{};
    // A line is listed once. The order lines are distinct by their key, which the list shows, so
    // only an item read twice could repeat one: the few items are made distinct, not the lines,
    // which PostgreSQL compared column by column for a good part of the list's time.
    QString items = QStringLiteral(
        " SELECT DISTINCT SU.SCHOOLCD, SU.SUDIVIDE, %1 AS CD, CS.SCHOOLNAME || '[' || GT24.GRP_NAM || ']' AS SCHOOLLABEL, "
        "        U.UNIFORMNAME, RTRIM(U.SEASON) AS SEASONCODE, "
        "        DENSE_RANK() OVER (ORDER BY CS.SCHOOLLEVEL NULLS FIRST, CS.SCHOOLNAME NULLS FIRST, U.SUBMAIN NULLS FIRST, U.UNITYPE NULLS FIRST, U.UNIFORMNAME NULLS FIRST) AS ITEMRANK "
        "   FROM C_SCHOOLUNIFORM SU "
        "   JOIN C_UNIFORM U ON U.COMPANY = SU.COMPANY AND U.SEASON = SU.SEASON AND U.DIVIDE = SU.DIVIDE "
        "                   AND U.UNIFORMSEQ = SU.UNIFORMSEQ AND U.UNIFORMCOMSEQ = SU.UNIFORMCOMSEQ AND U.USEYN = 'Y' "
        "   LEFT JOIN C_SCHOOL CS ON CS.COMPANY = SU.COMPANY AND CS.SCHOOLCD = SU.SCHOOLCD "
        "   JOIN C_GONGTONG GT24 ON GT24.L_GRP_COD = '24' AND %2 "
        "  WHERE SU.COMPANY = ? AND SU.SCHOOLCD IN (%3) AND SU.SEASON IN ('A', ?) ")
                        .arg(itemCodeSql(QStringLiteral("SU")), sexCodeIs(QStringLiteral("GT24.S_GRP_COD")),
                             db::placeholders(int(schools.size())));
    SqlParams params{gsCompany};
    for (const QString& school : schools)
        params << school;
    params << seasonLetter(f.season);
    // SUDIVIDE holds digits, '1' for boys and '2' for girls, unlike the DIVIDE letters 'B' and 'G'
    // that entryItems filters on.
    if (f.gender != Gender::All) {
        items += QStringLiteral(" AND SU.SUDIVIDE = ? ");
        params << (f.gender == Gender::Boys ? QStringLiteral("1") : QStringLiteral("2"));
    }
    // Only the first four characters of the item code are compared, so the picked codes must be
    // four characters long to match.
    if (!f.baseItems.isEmpty()) {
        // A picked base item lists its common sub-items too.
        items += QStringLiteral(" AND SUBSTR(%1, 1, 4) IN (%2) ").arg(itemCodeSql(QStringLiteral("U")), db::placeholders(int(f.baseItems.size())));
        for (const QString& code : f.baseItems)
            params << code;
    }
    // PostgreSQL does not merge a subquery that has an OFFSET into the outer query, so the items
    // are worked out apart as intended. SQLite has no OFFSET without LIMIT and would reject the
    // text.
    if (!db::isSqlite())
        items += QStringLiteral(" OFFSET 0 ");
    // The item query stands in the FROM clause, ahead of the outer WHERE, so all its values must
    // be bound before the ones added below. An ORDERDT of 20240305 is shown as 2024-03-05.
    QString sql = QStringLiteral(
        " SELECT SUBSTR(OD.ORDERDT, 1, 4) || '-' || SUBSTR(OD.ORDERDT, 5, 2) || '-' || SUBSTR(OD.ORDERDT, 7, 2) AS ORDERDATE, "
        "        SU.SCHOOLLABEL, SU.UNIFORMNAME, OD.ORDERDT, OD.ORDERSEQ, "
        "        SUBSTR(OD.ORDYYYY, 4, 1) || SU.SEASONCODE AS YEARCODE, %1, OD.ORDERSTORE, OD.STORECD, "
        "        OD.SCHOOLCD, OD.UNIFORMCD "
        "   FROM T_ORDER OD "
        "   JOIN (%2) SU ON SU.SCHOOLCD = OD.SCHOOLCD AND SU.SUDIVIDE = OD.SUDIVIDE AND SU.CD = OD.UNIFORMCD "
        "  WHERE OD.COMPANY = ? AND OD.STORECD = ? AND OD.ORDYYYY = ? AND OD.ORDERDT BETWEEN ? AND ? ")
                      .arg(slotColumns("OD.", "O"), items);
    // Both ends of the date range are included. The dates are compared as stored text, so they
    // must come as YYYYMMDD without separators.
    params << gsCompany << f.storeCd.trimmed() << f.year.trimmed() << f.dateFrom << f.dateTo;
    if (!f.schoolCd.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND OD.SCHOOLCD = ? ");
        params << f.schoolCd.trimmed();
    }
    // The item's place by school, kind and name is ranked among the few items: sorting thousands of
    // lines by those texts outweighed their read on both engines.
    sql += QStringLiteral(" ORDER BY OD.ORDERDT DESC, SU.ITEMRANK, OD.ORDERSEQ ");
    const std::optional<RecordSet> rs = db::selectReport(sql, params);
    if (!rs)
        return std::nullopt;
    // Each column found once: by name for each cell of every row, the lookups cost a good part of
    // the list.
    const QList<int> slots = slotIndexes(*rs, "O");
    const auto at = [&rs](const char* name) { return rs->columnIndex(QLatin1String(name)); };
    const int school = at("SCHOOLCD"), item = at("UNIFORMCD"), orderDate = at("ORDERDATE"), label = at("SCHOOLLABEL"),
              name = at("UNIFORMNAME"), orderDt = at("ORDERDT"), orderSeq = at("ORDERSEQ"), yearCode = at("YEARCODE"),
              supplier = at("ORDERSTORE"), store = at("STORECD");
    QList<StatusLine> out;
    out.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r) {
        const QString sizeTab = sizeTableAt(*sized, *rs, r, school, item);
        // Only a null text drops the line; an empty text that is not null would still be listed.
        if (sizeTab.isNull())
            continue;
        StatusLine line;
        line.orderDate = rs->textAt(r, orderDate);
        line.schoolLabel = rs->textAt(r, label).trimmed();
        line.itemName = rs->textAt(r, name).trimmed();
        line.orderDt = rs->textAt(r, orderDt);
        line.orderSeq = int(rs->valueAt(r, orderSeq).toLongLong());
        line.yearCode = rs->textAt(r, yearCode).trimmed();
        line.sizeTab = sizeTab;
        line.quantities = quantitiesOf(*rs, r, slots, &line.total);
        line.supplier = rs->textAt(r, supplier).trimmed();
        line.storeCd = rs->textAt(r, store).trimmed();
        out << line;
    }
    return out;
}

// Deletes by full key and counts the lines that were no longer there. With three ticked and one
// already deleted, two are removed, gone becomes 1 and the result is Done with a message. A key
// given twice counts as missing the second time.
Outcome PurchaseOrders::cancel(const QList<OrderKey>& keys, int* gone)
{
    if (gone)
        *gone = 0;
    if (keys.isEmpty())
        return Outcome::refused(QString::fromUtf8(kNothingTicked));
    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    int missing = 0;
    for (const OrderKey& key : keys) {
        const std::optional<long> n = db::execute(
            QStringLiteral(" DELETE FROM T_ORDER WHERE COMPANY = ? AND STORECD = ? AND ORDERDT = ? AND ORDERSEQ = ? "),
            {gsCompany, key.storeCd.trimmed(), key.orderDt.trimmed(), key.orderSeq});
        // A failed delete abandons the whole batch before the commit, unlike a delete that finds
        // no line, which is only counted.
        if (!n)
            return Outcome::failed();
        if (*n == 0)
            ++missing;
    }
    if (!tx.commit())
        return Outcome::failed();
    if (gone)
        *gone = missing;
    if (missing > 0)
        return {Outcome::Kind::Done, 0, QString::fromUtf8(kAlreadyCancelled).arg(missing)};
    return Outcome::done();
}

std::optional<QList<PickerItem>> PurchaseOrders::pickerItems(const QString& storeCd, Season season, Gender gender)
{
    // For any gender other than boys or girls the letter stays empty.
    const QString divide = gender == Gender::Boys ? QStringLiteral("B") : gender == Gender::Girls ? QStringLiteral("G") : QString();
    return gfSchoolItems(storeCd, seasonLetter(season), divide);
}
