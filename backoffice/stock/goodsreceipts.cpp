/*
 * Reads and writes goods receipts in the database. loadEntry fills an entry grid either from open
 * order lines or from the size tables of an item; save checks the typed lines through balance and
 * writes them to T_INBOUND in one transaction. receiptStatus lists the stored receipts, cancel
 * deletes them by store, date and number, and outstanding lists what orders still await. The
 * queries are put together from text fragments with positional parameters, so a fragment and its
 * values have to be added in the same order. Company and user come from the login globals.
 */
#include "goodsreceipts.h"

#include "cp949check.h"
#include "database.h"
#include "itemcode.h"
#include "login.h"
#include "orderlines.h"
#include "sizeheaderrows.h"

#include <QSet>

#include <climits>

namespace {

const QString kSaveLabel = QStringLiteral("TORVA315 : sSaveQuery");

// Texts made at run time: a grid row's number and item.
const char* const kNumbersExhausted = "이 날짜의 입고 순번을 더 이상 줄 수 없습니다.";

// Gender::All would come out as "2" as well, so callers test for All before they ask for a code.
QString sexCode(Gender gender) { return gender == Gender::Boys ? QStringLiteral("1") : QStringLiteral("2"); }

// A base item code as the lists compare it: four characters, a one-digit sequence padded.
QString baseCode(const QString& code) { return code.left(4).leftJustified(4, QLatin1Char(' ')); }

// Index 0 of the result holds slot 1, because columns are numbered from 1 and lists from 0.
QStringList labelsOf(const RecordSet& rs, int row)
{
    QStringList labels;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        labels << rs.text(row, slotColumn("C", slot)).trimmed();
    return labels;
}

// Sums are built in 64 bits and tested here afterwards, so the sum itself cannot wrap before the
// test.
bool fitsInt32(qint64 v) { return v >= INT_MIN && v <= INT_MAX; }

// Turns 20240315 into 2024-03-15. Nothing is checked: an empty date comes out as two dashes.
QString dashed(const QString& yyyymmdd)
{
    return yyyymmdd.left(4) + QLatin1Char('-') + yyyymmdd.mid(4, 2) + QLatin1Char('-') + yyyymmdd.mid(6, 2);
}

// The conditions the two lists share beyond their own: picked schools and items, a contains-match
// on the shipper or supplier, sex and season. `docAlias` names the document row (T_INBOUND or
// T_ORDER), `partyColumn` its shipper or supplier column.
void addListConditions(const ReceiptListFilter& f, const QString& docAlias, const QString& partyColumn, QString* sql,
                       SqlParams* params, bool withSeason = true)
{
    // An empty list means no restriction. Leaving the condition out also avoids an IN with empty
    // brackets, which PostgreSQL rejects.
    if (!f.schools.isEmpty()) {
        *sql += QStringLiteral(" AND %1.SCHOOLCD IN (%2) ").arg(docAlias, db::placeholders(int(f.schools.size())));
        for (const QString& s : f.schools)
            *params << s.trimmed();
    }
    if (!f.baseItems.isEmpty()) {
        // A picked base item takes its common sub-items along; a one-digit sequence may come with
        // or without its trailing blank.
        *sql += QStringLiteral(" AND RTRIM(SUBSTR(%1.UNIFORMCD, 1, 4)) IN (%2) ")
                    .arg(docAlias, db::placeholders(int(f.baseItems.size())));
        for (const QString& code : f.baseItems)
            *params << code.trimmed();
    }
    // A blank party adds no condition. The typed text goes through db::likeEscape, and the ESCAPE
    // clause names the backslash as its escape character, so that a % or _ in a name is meant
    // literally; the outer % signs make it a contains-match.
    const QString party = f.party.trimmed();
    if (!party.isEmpty()) {
        *sql += QStringLiteral(" AND UPPER(%1) LIKE UPPER(?) ESCAPE '\\' ").arg(partyColumn);
        *params << QLatin1Char('%') + db::likeEscape(party) + QLatin1Char('%');
    }
    if (f.gender != Gender::All) {
        *sql += QStringLiteral(" AND %1.SUDIVIDE = ? ").arg(docAlias);
        *params << sexCode(f.gender);
    }
    // receiptStatus passes false because listedItems has already bound the season inside its
    // subselect. The other list needs the condition here, where season 'A' is accepted along with
    // the chosen one.
    if (!withSeason)
        return;
    *sql += QStringLiteral(" AND SU.SEASON IN ('A', ?) ");
    *params << seasonLetter(f.season);
}

// The school item, item, school name and sex name of a document row `docAlias`: a line whose
// item is no longer worn or used is not listed.
QString documentSources(const QString& docAlias)
{
    // The text relies on the caller's FROM clause having defined `docAlias`. C_SCHOOL is joined
    // with LEFT JOIN, so a row whose school is missing stays in the list with a null label,
    // whereas a missing school item, unused item or sex code removes the row.
    return QStringLiteral(
               "   JOIN C_SCHOOLUNIFORM SU ON SU.COMPANY = %1.COMPANY AND SU.SCHOOLCD = %1.SCHOOLCD "
               "                          AND SU.SUDIVIDE = %1.SUDIVIDE AND %2 = %1.UNIFORMCD "
               "   JOIN C_UNIFORM U ON U.COMPANY = SU.COMPANY AND U.SEASON = SU.SEASON AND U.DIVIDE = SU.DIVIDE "
               "                   AND U.UNIFORMSEQ = SU.UNIFORMSEQ AND U.UNIFORMCOMSEQ = SU.UNIFORMCOMSEQ AND U.USEYN = 'Y' "
               "   LEFT JOIN C_SCHOOL SC ON SC.COMPANY = SU.COMPANY AND SC.SCHOOLCD = SU.SCHOOLCD "
               "   JOIN C_GONGTONG G24 ON G24.L_GRP_COD = '24' AND G24.S_GRP_COD = SU.SUDIVIDE AND %3 ")
        .arg(docAlias, itemCodeSql(QStringLiteral("SU")), sexCodeIs(QStringLiteral("SU.SUDIVIDE")));
}

// What documentSources joins to a document row, taken apart for the company's `schools` and the
// filter's season, as SU with the item code CD beside the school and sex it is joined on, and
// ITEMRANK, the item's place by school label, season, kind and name. Bound: company, the schools,
// the season.
QString listedItems(int schools)
{
    // DENSE_RANK gives items that agree in all five sort texts the same rank, so the receipt
    // number can decide between them later. The places of nulls are spelled out because PostgreSQL
    // and SQLite sort them differently by default. OFFSET 0 keeps PostgreSQL from merging the
    // subselect into the outer query, which would undo working it out apart; SQLite does not
    // accept OFFSET without LIMIT, so it is left out there.
    return QStringLiteral(
               " (SELECT SU.SCHOOLCD, SU.SUDIVIDE, %1 AS CD, SC.SCHOOLNAME || '[' || G24.GRP_NAM || ']' AS SCHOOLLABEL, "
               "         U.UNIFORMNAME, U.SEASON, U.SUBMAIN, U.UNITYPE, "
               "         DENSE_RANK() OVER (ORDER BY SC.SCHOOLNAME || '[' || G24.GRP_NAM || ']' NULLS LAST, U.SEASON, U.SUBMAIN NULLS FIRST, "
               "                                     U.UNITYPE NULLS FIRST, U.UNIFORMNAME NULLS FIRST) AS ITEMRANK "
               "    FROM C_SCHOOLUNIFORM SU "
               "    JOIN C_UNIFORM U ON U.COMPANY = SU.COMPANY AND U.SEASON = SU.SEASON AND U.DIVIDE = SU.DIVIDE "
               "                    AND U.UNIFORMSEQ = SU.UNIFORMSEQ AND U.UNIFORMCOMSEQ = SU.UNIFORMCOMSEQ AND U.USEYN = 'Y' "
               "    LEFT JOIN C_SCHOOL SC ON SC.COMPANY = SU.COMPANY AND SC.SCHOOLCD = SU.SCHOOLCD "
               "    JOIN C_GONGTONG G24 ON G24.L_GRP_COD = '24' AND G24.S_GRP_COD = SU.SUDIVIDE AND %2 "
               "   WHERE SU.COMPANY = ? AND SU.SCHOOLCD IN (%3) AND SU.SEASON IN ('A', ?) %4) SU ")
        .arg(itemCodeSql(QStringLiteral("SU")), sexCodeIs(QStringLiteral("SU.SUDIVIDE")), db::placeholders(schools),
             db::isSqlite() ? QString() : QStringLiteral(" OFFSET 0 "));
}

}  // namespace


QString GoodsReceipts::today() { return gfRdoGetDbSysDate(); }

// Takes the list from PurchaseOrders, so receipts and orders offer the same schools.
std::optional<QList<ReceiptSchool>> GoodsReceipts::schools(const QString& storeCd, const QString& level)
{
    return PurchaseOrders().schools(storeCd, level);
}

// Works in two steps: the WITH part gathers the four-character base codes of the items worn at the
// store's schools, and the outer query keeps the matching base items, those with an empty
// UNIFORMCOMSEQ. A failed query gives nullopt, while a store without items gives an empty list, so
// a caller can tell them apart.
std::optional<QList<ReceiptItem>> GoodsReceipts::items(const QString& storeCd, Season season, Gender gender, bool separate)
{
    QString sql = QStringLiteral(
        " WITH SCHOOL_UNIFORM AS ( "
        "   SELECT DISTINCT SUBSTR(%1, 1, 4) AS CD "
        "     FROM C_STORE ST "
        "     JOIN C_STORESCHOOL SS ON SS.COMPANY = ST.COMPANY AND SS.STORECD = ST.STORECD "
        "     JOIN C_SCHOOL SC ON SC.COMPANY = SS.COMPANY AND SC.SCHOOLCD = SS.SCHOOLCD "
        "     JOIN C_SCHOOLUNIFORM SU ON SU.COMPANY = SS.COMPANY AND SU.SCHOOLCD = SS.SCHOOLCD "
        "    WHERE ST.COMPANY = ? AND ST.STORECD = ? ) "
        " SELECT DISTINCT %2 AS CD, UN.UNIFORMNAME, UN.SUBMAIN, UN.UNITYPE "
        "   FROM C_UNIFORM UN "
        "   JOIN SCHOOL_UNIFORM S ON S.CD = %2 "
        "  WHERE UN.COMPANY = ? AND UN.UNIFORMCOMSEQ = '' AND UN.USEYN = 'Y' AND UN.SEASON IN ('A', ?) ")
                      .arg(itemCodeSql(QStringLiteral("SU")), itemCodeSql(QStringLiteral("UN")));
    // Company and store serve the WITH part, the second company and the season the outer query.
    // The conditions added below carry no values, so this list is complete.
    SqlParams params{gsCompany, storeCd.trimmed(), gsCompany, seasonLetter(season)};
    // An item flagged MIXUNIFORM is offered for boys and for girls; Gender::All adds no condition.
    if (gender == Gender::Boys)
        sql += QStringLiteral(" AND (UN.DIVIDE = 'B' OR UN.MIXUNIFORM = '1') ");
    else if (gender == Gender::Girls)
        sql += QStringLiteral(" AND (UN.DIVIDE = 'G' OR UN.MIXUNIFORM = '1') ");
    sql += separate ? QStringLiteral(" AND UN.SUBMAIN = '3' ") : QStringLiteral(" AND UN.SUBMAIN IN ('1', '2') ");
    // The code comes last as a tie-break, so items with equal kind and name keep a fixed order.
    sql += QStringLiteral(" ORDER BY UN.SUBMAIN NULLS FIRST, UN.UNITYPE NULLS FIRST, UN.UNIFORMNAME NULLS FIRST, CD ");
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<ReceiptItem> out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out.append({rs->text(r, QStringLiteral("CD")), rs->text(r, QStringLiteral("UNIFORMNAME")).trimmed()});
    return out;
}

Outcome GoodsReceipts::loadEntry(const ReceiptEntryFilter& f, ReceiptEntryGrid* grid)
{
    *grid = {};
    // The order of these three tests decides the answer. Without an item the grid stays empty and
    // that counts as success, even if the year is blank too; with an item, a blank year is refused
    // with 8061 before the school is looked at.
    if (f.itemCd.trimmed().isEmpty())
        return Outcome::done();
    if (f.year.trimmed().isEmpty())
        return Outcome::refused(8061);
    if (f.schoolCd.trimmed().isEmpty())
        return Outcome::done();

    const QString store = f.storeCd.trimmed(), school = f.schoolCd.trimmed(), year = f.year.trimmed();
    const QString item = baseCode(f.itemCd);

    // One header row per size table among the item's variants, in a fixed order.
    const std::optional<RecordSet> labelRows = db::select(
        QStringLiteral(" SELECT DISTINCT SIZETAB, %1 FROM VIW_SCHUNIFOMSIZE "
                       "  WHERE COMPANY = ? AND STORECD = ? AND BSYYYY = ? AND SCHOOLCD = ? AND SUBSTR(CD, 1, 4) = ? "
                       "  ORDER BY SIZETAB ")
            .arg(slotColumns("", "C")),
        {gsCompany, store, year, school, item});
    if (!labelRows)
        return Outcome::failed();

    QString sql;
    SqlParams params;
    // The two modes fill the same grid from different sources. Ordered mode lists order lines with
    // the quantities still due; the other lists the item's variants that have a size table for
    // this store, year and school, with no order behind them.
    if (f.mode == ReceiptMode::Ordered) {
        sql = QStringLiteral(
                  " SELECT DISTINCT SC.SCHOOLNAME || '[' || G24.GRP_NAM || ']' AS SCHOOLLABEL, U.UNIFORMNAME, "
                  "        OD.ORDYYYY, OD.ORDERDT, OD.ORDERSEQ, OD.ORDERSTORE, OD.SCHOOLCD, OD.SUDIVIDE, OD.UNIFORMCD, "
                  "        OD.SIZETAB, %1 "
                  "   FROM %2 %3 "
                  "  WHERE SU.SEASON IN ('A', ?) ")
                  .arg(outstandingColumns(), orderLinesReceived(true, QStringLiteral(" AND SUBSTR(O.UNIFORMCD, 1, 4) = ? ")),
                       documentSources(QStringLiteral("OD")));
        // The values follow the placeholders through the finished text: first those of the order
        // lines, ending with the item for the extra condition handed to orderLinesReceived, then
        // the season of the WHERE clause. A gender is appended after them because its condition is
        // added last.
        params = {gsCompany, store, year, school, gsCompany, store, year, school, item, seasonLetter(f.season)};
        if (f.gender != Gender::All) {
            sql += QStringLiteral(" AND OD.SUDIVIDE = ? ");
            params << sexCode(f.gender);
        }
        sql += f.separate ? QStringLiteral(" AND U.SUBMAIN = '3' ") : QStringLiteral(" AND U.SUBMAIN IN ('1', '2') ");
        sql += QStringLiteral(" ORDER BY OD.ORDERDT, U.UNIFORMNAME NULLS FIRST, OD.ORDERSEQ ");
    } else {
        // The size view gets the company as a value besides the join, which SQLite does not carry
        // into the view (it worked the view out for those codes in every company).
        sql = QStringLiteral(
                  " SELECT DISTINCT SC.SCHOOLNAME || '[' || G24.GRP_NAM || ']' AS SCHOOLLABEL, U.UNIFORMNAME, "
                  "        SS.SCHOOLCD, SU.SUDIVIDE, SS.CD AS UNIFORMCD, SS.SIZETAB "
                  "   FROM C_UNIFORM U "
                  "   JOIN C_SCHOOLUNIFORM SU ON SU.COMPANY = U.COMPANY AND SU.SEASON = U.SEASON AND SU.DIVIDE = U.DIVIDE "
                  "                          AND SU.UNIFORMSEQ = U.UNIFORMSEQ AND SU.UNIFORMCOMSEQ = U.UNIFORMCOMSEQ "
                  "                          AND SU.SUDIVIDE = %1 "
                  "   LEFT JOIN C_SCHOOL SC ON SC.COMPANY = SU.COMPANY AND SC.SCHOOLCD = SU.SCHOOLCD "
                  "   JOIN C_GONGTONG G24 ON G24.L_GRP_COD = '24' AND G24.S_GRP_COD = SU.SUDIVIDE "
                  "   JOIN VIW_SCHUNIFOMSIZE SS ON SS.COMPANY = SU.COMPANY AND SS.SCHOOLCD = SU.SCHOOLCD AND SS.CD = %2 "
                  "  WHERE U.USEYN = 'Y' AND U.COMPANY = ? AND SS.COMPANY = ? AND SS.SCHOOLCD = ? AND SS.STORECD = ? AND SS.BSYYYY = ? "
                  "    AND SUBSTR(%3, 1, 4) = ? AND SU.SEASON IN ('A', ?) ")
                  .arg(kSexCode, itemCodeSql(QStringLiteral("SU")), itemCodeSql(QStringLiteral("U")));
        params = {gsCompany, gsCompany, school, store, year, item, seasonLetter(f.season)};
        if (f.gender != Gender::All) {
            sql += QStringLiteral(" AND SU.SUDIVIDE = ? ");
            params << sexCode(f.gender);
        }
        sql += f.separate ? QStringLiteral(" AND U.SUBMAIN = '3' ") : QStringLiteral(" AND U.SUBMAIN IN ('1', '2') ");
        sql += QStringLiteral(" ORDER BY U.UNIFORMNAME NULLS FIRST, SU.SUDIVIDE, UNIFORMCD ");
    }
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return Outcome::failed();
    std::optional<ItemSizeTables> sized;
    // Only ordered mode needs this lookup, since the size view already joins a size table to its
    // rows. In the other mode `sized` stays empty, which also switches off the row test in the
    // loop.
    if (f.mode == ReceiptMode::Ordered && !(sized = itemSizeTables(store, year, school)))
        return Outcome::failed();

    QSet<QString> tables;
    const QList<int> slots = slotIndexes(*rs, "Q");
    for (int r = 0; r < rs->rowCount(); ++r) {
        // An order line whose item has no size table for this store and year is left out of the
        // grid.
        if (sized && sizeTableOf(*sized, *rs, r).isNull())
            continue;
        ReceiptEntryLine line;
        line.schoolLabel = rs->text(r, QStringLiteral("SCHOOLLABEL")).trimmed();
        line.itemName = rs->text(r, QStringLiteral("UNIFORMNAME")).trimmed();
        line.schoolCd = rs->text(r, QStringLiteral("SCHOOLCD")).trimmed();
        line.sudivide = rs->text(r, QStringLiteral("SUDIVIDE")).trimmed();
        line.itemCd = rs->text(r, QStringLiteral("UNIFORMCD")).trimmed();
        line.sizeTab = rs->text(r, QStringLiteral("SIZETAB")).trimmed();
        if (f.mode == ReceiptMode::Ordered) {
            line.year = rs->text(r, QStringLiteral("ORDYYYY")).trimmed();
            line.date = rs->text(r, QStringLiteral("ORDERDT")).trimmed();
            line.orderSeq = int(rs->number(r, QStringLiteral("ORDERSEQ")));
            // As stored: the receipts must carry the very text to be counted against the line.
            line.supplier = rs->text(r, QStringLiteral("ORDERSTORE"));
            qint64 total = 0;
            // The total is required by the call but not kept; balance() works the totals out again
            // from the slots.
            line.outstanding = quantitiesOf(*rs, r, slots, &total);
        } else {
            // Without an order the line takes the filter's year and the receipt date. The zeros
            // make the balance equal to what is typed.
            line.year = year;
            line.date = f.receiptDt;
            line.outstanding = QList<qint64>(kSizeSlots, 0);
        }
        tables.insert(line.sizeTab);
        grid->lines << line;
    }
    for (int r = 0; r < labelRows->rowCount(); ++r) {
        const QString tab = labelRows->text(r, QStringLiteral("SIZETAB")).trimmed();
        // Header rows are cut down to the size tables that the listed lines use. When no line was
        // found, the headers are kept in full, so the grid still shows the item's sizes.
        if (grid->lines.isEmpty() || tables.contains(tab))
            grid->headers.append({tab, labelsOf(*labelRows, r)});
    }
    return Outcome::done();
}

// The balance is received less due, so a negative figure is a shortage: 4 received against 10
// outstanding gives -6. Missing entries of `outstanding` count as 0, which lets save() pass an
// empty list. The result holds kSizeSlots figures in both lists, whatever the length of the input.
LineBalance GoodsReceipts::balance(const QList<qint64>& outstanding, const QStringList& typedCells) const
{
    LineBalance b;
    for (int slot = 0; slot < kSizeSlots; ++slot) {
        const std::optional<CellQuantity> c = cellQuantity(typedCells.value(slot));
        // A cell that yields no quantity marks the line as out of range and counts as 0, so the
        // loop can go on and the other slots still get their figures.
        if (!c)
            b.inRange = false;
        const qint64 received = c ? c->value : 0;
        const qint64 due = outstanding.value(slot, 0);
        b.received << received;
        b.balance << received - due;
        b.receivedTotal += received;
        b.outstandingTotal += due;
        b.balanceTotal += received - due;
    }
    // Cells can be in range one by one and still add up to more than 32 bits hold, so the three
    // totals are tested too.
    b.inRange = b.inRange && fitsInt32(b.receivedTotal) && fitsInt32(b.balanceTotal) && fitsInt32(b.outstandingTotal);
    return b;
}

// Runs in two passes: the first checks the request and collects the lines to write, the second
// writes them in one transaction. A refusal therefore comes before the database is touched, apart
// from running out of numbers, which shows during the inserts.
Outcome GoodsReceipts::save(const ReceiptSave& request, int* written)
{
    // Cleared at the start, so that a refused or failed save reports no lines.
    if (written)
        *written = 0;
    const QString today = this->today();
    if (today.isEmpty())
        return Outcome::failed();
    // A comparison of texts, which matches the order of dates as long as both are written
    // yyyymmdd. A receipt may be dated today or earlier.
    if (request.receiptDt > today)
        return Outcome::refused(8083);
    const QString shipper = request.shipper.trimmed();
    // The limit is in bytes of CP949, where a Hangul syllable takes two, so a count of characters
    // would let through names that are too long.
    if (const std::optional<QString> tooLong = cp949Overflow({QStringLiteral("출고처"), shipper, kReceiptShipperBytes}))
        return Outcome::refused(*tooLong);

    const bool ordered = request.mode == ReceiptMode::Ordered;
    const QString expected = QString::fromUtf8(kRemainderExpected), givenUp = QString::fromUtf8(kRemainderGivenUp);

    // Everything is checked before anything is written; the first line that fails stops the save.
    QList<int> toWrite;
    // Runs parallel to toWrite: entry n holds the quantities of request line toWrite[n], not of
    // line n. Both lists must grow together.
    QList<QList<qint64>> quantities;
    for (int i = 0; i < request.lines.size(); ++i) {
        const ReceiptLineInput& in = request.lines.at(i);
        const int gridRow = ordered ? 3 * i + 2 : i + 1;
        // A receipt needs an origin, either the supplier of the line or the shipper typed for the
        // whole save. This comes before the test for untouched lines, so it applies to those as
        // well.
        if (in.line.supplier.trimmed().isEmpty() && shipper.isEmpty())
            return Outcome::refused(8063);
        // Whether any cell has text, not whether it has a quantity: a typed 0 counts as typed.
        bool typed = false;
        for (int slot = 0; slot < kSizeSlots; ++slot)
            typed = typed || !in.cells.value(slot).trimmed().isEmpty();
        const bool decided = ordered && (in.remainder == expected || in.remainder == givenUp);
        // An order line with nothing typed and no decision about its remainder was left alone and
        // is skipped. A decision by itself is enough to have the line written.
        if (ordered && !typed && !decided)
            continue;
        // No outstanding quantities are passed, because only the received figures and their range
        // matter here. The shortage test below uses the total that came with the request.
        const LineBalance b = balance({}, in.cells);
        if (!b.inRange)
            return Outcome::refused(quantityRefusal(gridRow, in.line.itemName));
        // A short delivery needs a decision on the rest. With 10 due and 4 received the total is
        // -6, and the save is refused with 8065 until the remainder is marked as expected or given
        // up; an exact or larger delivery needs none.
        if (ordered && typed && in.balanceTotal < 0 && !decided)
            return Outcome::refused(8065);
        toWrite << i;
        quantities << b.received;
    }

    const QString store = request.storeCd.trimmed();
    // Nine values stand before the size slots and eight after them. The parameter list in the
    // insert below has to keep this order.
    const QString insertSql = QStringLiteral(
        " INSERT INTO T_INBOUND (COMPANY, STORECD, INBOUNDDT, INBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, INYYYY, SIZETAB, "
        "                        %1, ORDERDT, OUTBOUNDSTORE, INBOUNDGB, REGDT, REGUSER, UPDDT, UPDUSER, ORDERSEQ) "
        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, %2, ?, ?, ?, ?, ?, ?, ?, ?) ")
                                  .arg(slotColumns("", "I"), db::placeholders(kSizeSlots));
    // Receipt numbers run per company, store and receipt date, so numbering begins anew with
    // another date.
    const QString greatestSql = QStringLiteral(
        " SELECT MAX(INBOUNDSEQ) FROM T_INBOUND WHERE COMPANY = ? AND STORECD = ? AND INBOUNDDT = ? ");

    // One server time for the whole save: a row's change time is its writing time.
    const QString now = gfDbNow();
    if (now.isEmpty())
        return Outcome::failed();
    // Order updates and receipt inserts share this transaction: the returns below leave without a
    // commit, so an order is not marked as finished without its receipt.
    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    for (int n = 0; n < toWrite.size(); ++n) {
        const ReceiptLineInput& in = request.lines.at(toWrite.at(n));
        const ReceiptEntryLine& line = in.line;
        if (ordered && (in.remainder == expected || in.remainder == givenUp)) {
            const std::optional<long> changed = db::execute(
                QStringLiteral(" UPDATE T_ORDER SET FINISHGB = ?, UPDDT = ?, UPDUSER = ? "
                               "  WHERE COMPANY = ? AND STORECD = ? AND ORDERDT = ? AND ORDERSEQ = ? "),
                {in.remainder == expected ? QStringLiteral("I") : QStringLiteral("E"), now, gsUserId, gsCompany, store,
                 line.date, line.orderSeq});
            if (!changed)
                return Outcome::failed();
        }
        // The supplier is trimmed for the test only. The stored text goes into the receipt
        // unchanged, since receipts are matched to their order line by it; a line without a
        // supplier takes the typed shipper.
        const QString party = ordered && !line.supplier.trimmed().isEmpty() ? line.supplier : shipper;
        // The first callback reads the greatest number in use, the second inserts under the number
        // it is given. As both run inside the open transaction, the greatest number includes the
        // receipts this save has already inserted, and lines of one save get different numbers.
        const NumberedInsert result = gfInsertNumbered(
            kSaveLabel, 1, INT_MAX - 1,
            [&](int* greatest) {
                const std::optional<qint64> g = db::scalar<qint64>(greatestSql, {gsCompany, store, request.receiptDt});
                if (!g)
                    return false;
                *greatest = int(*g);
                return true;
            },
            [&](const QString& number) {
                SqlParams params{gsCompany, store, request.receiptDt, number.toInt(), line.schoolCd,
                                 line.sudivide, line.itemCd, line.year, line.sizeTab};
                // Indexed by n, the position in toWrite, and not by the request's line index.
                for (qint64 q : quantities.at(n))
                    params << q;
                // These tie the receipt to its order: date, supplier text and order number of the
                // line, marked A. A receipt without an order is marked B and has order number 0,
                // and its date here is the receipt date. Registration and change fields start out
                // equal.
                params << line.date << party << (ordered ? QStringLiteral("A") : QStringLiteral("B")) << now << gsUserId
                       << now << gsUserId << (ordered ? line.orderSeq : 0);
                long count = 0;
                return db::execQuiet(insertSql, params, &count);
            });
        // Running out of numbers has its own message for the user; any other result but Inserted
        // counts as a database failure.
        if (result == NumberedInsert::Exhausted)
            return Outcome::refused(QString::fromUtf8(kNumbersExhausted));
        if (result != NumberedInsert::Inserted)
            return Outcome::failed();
    }
    if (!tx.commit())
        return Outcome::failed();
    // Reported after the commit, so the count stands for stored receipts. It is 0, with a
    // successful outcome, when no line was touched.
    if (written)
        *written = int(toWrite.size());
    return Outcome::done();
}

std::optional<QList<SizeTableLabels>> GoodsReceipts::headerRows(const QString& storeCd)
{
    return sizeHeaderRows(gsCompany, storeCd, QStringLiteral("H"));
}

// Looks up the size tables first, then reads the receipts of their schools and drops those whose
// item has none. The store, date and number put into a line are the values cancel() needs to find
// the receipt again.
Outcome GoodsReceipts::receiptStatus(const ReceiptListFilter& f, QList<ReceiptStatusLine>* lines)
{
    lines->clear();
    if (f.year.trimmed().isEmpty())
        return Outcome::refused(8061);
    const std::optional<ItemSizeTables> sized = itemSizeTables(f.storeCd.trimmed(), f.year.trimmed(), {});
    if (!sized)
        return Outcome::failed();
    // Only receipts with a size table are listed: the items of the other schools are not read, and
    // those of these schools are taken once, apart, before they meet the receipts. Joined to the
    // receipts directly, PostgreSQL sorted the shop's receipts and the company's every school item
    // to merge them, misjudging how many receipts meet one item.
    const QStringList schools = schoolsOf(*sized);
    // Without this return the subselect would be built with an empty school list. No schools means
    // no lines, which is a success.
    if (schools.isEmpty())
        return Outcome::done();
    // At least one slot must differ from zero. A receipt stored with zeros throughout, as for a
    // line saved just for its remainder decision, does not appear in the list.
    QStringList nonZero;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        nonZero << slotColumn("IB.I", slot) + QStringLiteral(" <> 0");
    // YEARCODE joins the last digit of the year and the season, so 2024 and 'A' give 4A. ITEMRANK
    // and INBOUNDSEQ are selected because PostgreSQL wants the sort columns of a SELECT DISTINCT
    // in its select list; the receipt number also keeps two otherwise equal receipts of one day
    // from collapsing into one line.
    QString sql = QStringLiteral(
                      " SELECT DISTINCT IB.INBOUNDDT, SU.SCHOOLLABEL, SU.UNIFORMNAME, "
                      "        SUBSTR(IB.INYYYY, 4, 1) || RTRIM(SU.SEASON) AS YEARCODE, %1, IB.OUTBOUNDSTORE, "
                      "        IB.STORECD, IB.INBOUNDSEQ, SU.SEASON, SU.SUBMAIN, SU.UNITYPE, IB.SCHOOLCD, IB.UNIFORMCD, SU.ITEMRANK "
                      "   FROM T_INBOUND IB "
                      "   JOIN %2 ON SU.SCHOOLCD = IB.SCHOOLCD AND SU.SUDIVIDE = IB.SUDIVIDE AND SU.CD = IB.UNIFORMCD "
                      "  WHERE IB.COMPANY = ? AND IB.STORECD = ? AND IB.INYYYY = ? AND IB.INBOUNDDT BETWEEN ? AND ? "
                      "    AND (%3) ")
                      .arg(slotColumns("IB.", "I"), listedItems(int(schools.size())), nonZero.join(QStringLiteral(" OR ")));
    SqlParams params{gsCompany};
    for (const QString& school : schools)
        params << school;
    // The season closes the values of the joined subselect, which stands before the WHERE clause;
    // company, store, year and the two dates follow for the WHERE clause itself. The shared
    // conditions then add theirs behind these.
    params << seasonLetter(f.season) << gsCompany << f.storeCd.trimmed() << f.year.trimmed() << f.dateFrom << f.dateTo;
    addListConditions(f, QStringLiteral("IB"), QStringLiteral("IB.OUTBOUNDSTORE"), &sql, &params, false);
    // The item's place by school label, season, kind and name is ranked among the few items:
    // sorting thousands of receipts by those texts outweighed their read on both engines.
    sql += QStringLiteral(" ORDER BY IB.INBOUNDDT DESC, SU.ITEMRANK, IB.INBOUNDSEQ ");
    const std::optional<RecordSet> rs = db::selectReport(sql, params);
    if (!rs)
        return Outcome::failed();
    // Each column found once: by name for each cell of every row, the lookups cost a good part of
    // the list.
    const QList<int> slots = slotIndexes(*rs, "I");
    const auto at = [&rs](const char* name) { return rs->columnIndex(QLatin1String(name)); };
    const int school = at("SCHOOLCD"), item = at("UNIFORMCD"), inboundDt = at("INBOUNDDT"), label = at("SCHOOLLABEL"),
              name = at("UNIFORMNAME"), yearCode = at("YEARCODE"), shipper = at("OUTBOUNDSTORE"), store = at("STORECD"),
              inboundSeq = at("INBOUNDSEQ");
    lines->reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r) {
        // The size table comes from the lookup for the item, not from the SIZETAB stored with the
        // receipt.
        const QString sizeTab = sizeTableAt(*sized, *rs, r, school, item);
        if (sizeTab.isNull())
            continue;
        ReceiptStatusLine line;
        // Kept as yyyymmdd beside the dashed form: cancel() compares this text with INBOUNDDT, and
        // the dashed one is for display.
        line.inboundDt = rs->textAt(r, inboundDt).trimmed();
        line.receiptDate = dashed(line.inboundDt);
        line.schoolLabel = rs->textAt(r, label).trimmed();
        line.itemName = rs->textAt(r, name).trimmed();
        line.yearCode = rs->textAt(r, yearCode).trimmed();
        line.sizeTab = sizeTab;
        line.quantities = quantitiesOf(*rs, r, slots, &line.total);
        line.shipper = rs->textAt(r, shipper).trimmed();
        line.storeCd = rs->textAt(r, store).trimmed();
        line.inboundSeq = int(rs->valueAt(r, inboundSeq).toLongLong());
        *lines << line;
    }
    return Outcome::done();
}

// Deletes one receipt per key and adds up the rows that really went. Of three ticked receipts with
// one already gone, the count is 2 and the outcome is still a success.
Outcome GoodsReceipts::cancel(const QList<ReceiptKey>& keys, int* deleted)
{
    if (deleted)
        *deleted = 0;
    if (keys.isEmpty())
        return Outcome::done();
    // All ticked receipts go or none: a failure midway would leave the list showing lines that
    // are gone beside lines that are not.
    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    int n = 0;
    for (const ReceiptKey& key : keys) {
        // A receipt someone else cancelled meanwhile deletes nothing and is passed over.
        const std::optional<long> count = db::execute(
            QStringLiteral(" DELETE FROM T_INBOUND WHERE COMPANY = ? AND STORECD = ? AND INBOUNDDT = ? AND INBOUNDSEQ = ? "),
            {gsCompany, key.storeCd.trimmed(), key.inboundDt.trimmed(), key.inboundSeq});
        // No count means the statement failed, unlike a count of 0; leaving here skips the commit,
        // so the earlier deletions are not kept.
        if (!count)
            return Outcome::failed();
        n += int(*count);
    }
    if (!tx.commit())
        return Outcome::failed();
    if (deleted)
        *deleted = n;
    return Outcome::done();
}

// Like receiptStatus, but for order lines: it reads those in the date range with their open
// quantities and leaves out items without a size table for the store and year.
Outcome GoodsReceipts::outstanding(const ReceiptListFilter& f, QList<OutstandingLine>* lines)
{
    lines->clear();
    if (f.year.trimmed().isEmpty())
        return Outcome::refused(8061);
    const QString store = f.storeCd.trimmed(), year = f.year.trimmed();
    // The condition 1 = 1 is there for the shared conditions, which each begin with AND and need a
    // WHERE clause to attach to, even when no filter is set.
    QString sql = QStringLiteral(
                      " SELECT DISTINCT OD.ORDERDT, OD.ORDERSTORE, SC.SCHOOLNAME || '[' || G24.GRP_NAM || ']' AS SCHOOLLABEL, "
                      "        U.UNIFORMNAME, SUBSTR(OD.ORDYYYY, 4, 1) || RTRIM(U.SEASON) AS YEARCODE, %1, "
                      "        OD.ORDERSEQ, OD.SCHOOLCD, OD.UNIFORMCD "
                      "   FROM %2 %3 "
                      "  WHERE 1 = 1 ")
                      .arg(outstandingColumns(), orderLinesReceived(false, QStringLiteral(" AND O.ORDERDT BETWEEN ? AND ? ")),
                           documentSources(QStringLiteral("OD")));
    // The two dates belong to the condition handed to orderLinesReceived, inside the FROM clause,
    // so they come before the values that addListConditions appends.
    SqlParams params{gsCompany, store, year, gsCompany, store, year, f.dateFrom, f.dateTo};
    addListConditions(f, QStringLiteral("OD"), QStringLiteral("OD.ORDERSTORE"), &sql, &params);
    sql += QStringLiteral(" ORDER BY OD.ORDERDT, OD.ORDERSEQ ");
    const std::optional<RecordSet> rs = db::selectReport(sql, params);
    if (!rs)
        return Outcome::failed();
    const std::optional<ItemSizeTables> sized = itemSizeTables(store, year, {});
    if (!sized)
        return Outcome::failed();
    const QList<int> slots = slotIndexes(*rs, "Q");
    for (int r = 0; r < rs->rowCount(); ++r) {
        const QString sizeTab = sizeTableOf(*sized, *rs, r);
        // The test is for null, the mark of an item without a size table.
        if (sizeTab.isNull())
            continue;
        OutstandingLine line;
        line.orderDt = rs->text(r, QStringLiteral("ORDERDT")).trimmed();
        line.orderDate = dashed(line.orderDt);
        line.supplier = rs->text(r, QStringLiteral("ORDERSTORE")).trimmed();
        line.schoolLabel = rs->text(r, QStringLiteral("SCHOOLLABEL")).trimmed();
        line.itemName = rs->text(r, QStringLiteral("UNIFORMNAME")).trimmed();
        line.yearCode = rs->text(r, QStringLiteral("YEARCODE")).trimmed();
        line.sizeTab = sizeTab;
        line.quantities = quantitiesOf(*rs, r, slots, &line.total);
        line.orderSeq = int(rs->number(r, QStringLiteral("ORDERSEQ")));
        *lines << line;
    }
    return Outcome::done();
}

// Builds the line of text that states a list's conditions. A gender is named only when one was
// chosen; the season is printed either way, with anything but Winter shown as 하복. The dates pass
// through dashed() and so must be yyyymmdd.
QString GoodsReceipts::conditionLine(const ListConditions& c) const
{
    QString line = QStringLiteral("매장 : ") + c.storeName.trimmed() + QStringLiteral("   브랜드 : ") + c.brandName
        + QStringLiteral("   연도 : ") + c.year.trimmed();
    line += c.season == Season::Winter ? QStringLiteral("   시즌 : 동복") : QStringLiteral("   시즌 : 하복");
    if (c.gender == Gender::Boys)
        line += QStringLiteral("   성별 : 남자");
    else if (c.gender == Gender::Girls)
        line += QStringLiteral("   성별 : 여자");
    return line + QStringLiteral("       조회기간 : ") + dashed(c.dateFrom) + QStringLiteral(" ~ ") + dashed(c.dateTo);
}
