/*
 * Builds two lists of single units sold by the opened shop, one following their hand-over and one
 * their parcels, and prints parcel tags for ticked rows of the second. Both lists share their
 * joins and filters: a query method assembles the SQL text with its values, and listRows runs it
 * and cuts each record into cells plus the unit's key. Cells are found by position, so a select
 * list, the column constants and the key lookup must change together. Tag printing takes rows laid
 * out like the shipping list, reads their items again by key and sends one text per group of rows.
 */
#include "unitbooks.h"

#include "database.h"
#include "login.h"
#include "receiptprinter.h"
#include "salecondition.h"
#include "storecontext.h"
#include "terminalclock.h"

namespace {

// Compared with the trimmed DELIVERY value to tell a parcel still waiting from one whose mark is
// already a date.
const QString kPending = QStringLiteral("●");
const QString kCrLf = QStringLiteral("\r\n");

// Dates are bound as eight digits so that the text comparison in BETWEEN follows the calendar: 15
// March 2024 becomes 20240315.
QString ymd(const QDate& d)
{
    return d.toString(QStringLiteral("yyyyMMdd"));
}

// A mark as the lists show it: the month and day of a date, else the mark as stored.
QString markCell(const QString& column)
{
    // 20240315 has eight characters and shows as 0315, ● has one and shows as it is, and NULL
    // becomes an empty text. The column name is pasted into the SQL, so it must be a name written
    // in code and not typed input.
    return QStringLiteral("CASE WHEN LENGTH(COALESCE(%1, '')) > 5 THEN SUBSTR(%1, 5, 4) ELSE COALESCE(%1, '') END").arg(column);
}

// The sources and conditions both books share: the opened shop's units of completed, never
// refunded sales of the period, with the filters typed.
const QString kUnitSources = QStringLiteral(
        "   FROM S_ORDERHEAD OH "
        "   JOIN S_ORDERDETAIL OD ON OD.COMPANY = OH.COMPANY AND OD.STORECD = OH.STORECD "
        "                        AND OD.ORDDT = OH.ORDDT AND OD.ORDSEQ = OH.ORDSEQ "
        "   JOIN S_REPAIRDETAIL RD ON RD.COMPANY = OH.COMPANY AND RD.STORECD = OH.STORECD "
        "                         AND RD.ORDDT = OH.ORDDT AND RD.ORDSEQ = OH.ORDSEQ AND RD.PKEY = OD.PKEY ");

// Appends its values to params in the order their question marks stand in the returned text. A
// caller therefore adds values for earlier marks before the call and those for later marks after
// it. The text opens with WHERE, so callers can go on with AND.
QString unitConditions(const UnitBookFilter& f, const QString& shop, SqlParams& params)
{
    // The cancellation tested on the bare column, whose statistics PostgreSQL reads: through
    // COALESCE it took the shop's period for a few dozen heads and read the lines of every head
    // before looking at their units.
    QString sql = QStringLiteral("  WHERE OH.COMPANY = ? AND OH.STORECD = ? AND OH.HANDDT BETWEEN ? AND ? "
                                 "    AND ")
                + salefacts::completedNotCancelledSql(QStringLiteral("OH"), salefacts::Form::Columns) + QStringLiteral(" AND RD.USEYN = 'Y' ");
    params << gsCompany << shop << ymd(f.from) << ymd(f.to);
    // A blank box adds no condition at all, which keeps orders without a customer name in the
    // list.
    if (!f.name.trimmed().isEmpty()) {
        const SqlStatement name = db::containsAnyCaseSql(QStringLiteral("OH.CUSTNAME"), f.name.trimmed());
        sql += QStringLiteral(" AND ") + name.sql + QLatin1Char(' ');
        params += name.params;
    }
    if (!f.tel.trimmed().isEmpty()) {
        // Dashes are dropped on both sides: 1234-56 typed becomes 123456 and finds 010-1234-5678,
        // compared as 01012345678.
        sql += QStringLiteral(" AND REPLACE(OH.CUSTTEL, '-', '') LIKE ? ESCAPE '\\' ");
        params << db::containsPattern(f.tel.trimmed().remove(QLatin1Char('-')));
    }
    // No chosen school means every school. The test also avoids an IN with empty brackets, which
    // PostgreSQL rejects.
    if (!f.schools.isEmpty()) {
        sql += QStringLiteral(" AND OH.SCHOOLCD IN (%1) ").arg(db::placeholders(int(f.schools.size())));
        for (const QString& s : f.schools)
            params << s;
    }
    return sql;
}

// Names the OH and RD aliases, so it fits only a statement that still has those tables in reach at
// its end. The key columns come last to settle ties, which keeps units of one sale in a steady
// order.
const QString kUnitOrder = QStringLiteral(
    " ORDER BY OH.HANDDT DESC NULLS LAST, OH.RECEIPTNO DESC NULLS LAST, COALESCE(OH.CUSTNAME, ''), OH.ORDDT, OH.ORDSEQ, RD.PKEY, RD.RESEQ ");

// The unit named by the key columns of a list row (its shop, ORDDT, ORDSEQ, PKEY, RESEQ).
UnitRow unitRow(const QStringList& cells, int ordDtCol)
{
    // ordDtCol counts from 1 and the cells from 0. With ORDDT as C20 the indexes read are 19, 20,
    // 21 and 22, so ORDSEQ, PKEY and RESEQ must directly follow ORDDT in the select list. The shop
    // is read from index 1, which is C02 in both lists.
    return {cells, {cells.value(1), cells.value(ordDtCol - 1), cells.value(ordDtCol), cells.value(ordDtCol + 1), cells.value(ordDtCol + 2)}};
}

QStringList trimmedCells(const RecordSet& rs, int row, int count)
{
    QStringList cells;
    for (int c = 0; c < count; ++c) {
        // The blanks are cut before the comparison, so a padded 0 is blanked too, while 10 stays.
        QString t = rs.textAt(row, c).trimmed();
        // A lone "0" shows blank, the tick box's included.
        cells << (t == QLatin1String("0") ? QString() : t);
    }
    return cells;
}

// Printed texts keep their line breaks but no other control character, so a typed escape cannot
// drive the printer.
QString printable(const QString& text)
{
    QString out;
    for (const QChar c : text) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            out += c;
        else if (c.unicode() >= 0x20 && c.unicode() != 0x7F && c.category() != QChar::Other_Control)
            out += c;
    }
    // The pair is reduced first; otherwise its two characters would each turn into a break and
    // "a", CR LF, "b" would print with an empty line between.
    out.replace(kCrLf, QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out.replace(QLatin1Char('\n'), kCrLf);
}

}  // namespace

UnitBooks::UnitBooks(const StoreContext& shop)
    : m_shop(shop)
{
}

// The join to C_SCHOOLUNIFORM leaves out schools without a uniform but repeats a school for each
// uniform it has, hence the DISTINCT. The sort sits outside it because PostgreSQL lets a SELECT
// DISTINCT order only by expressions it selects, and the CASE is not one. Schools whose level has
// no DISP_SEQ come first.
std::optional<QList<UnitBookSchool>> UnitBooks::schools()
{
    const std::optional<RecordSet> rs = db::select(QStringLiteral(
        " SELECT X.SCHOOLNAME, X.SCHOOLCD, X.DISP_SEQ FROM ("
        "   SELECT DISTINCT CS.SCHOOLNAME, CS.SCHOOLCD, G25.DISP_SEQ "
        "     FROM C_STORESCHOOL SS "
        "     JOIN C_SCHOOL CS ON CS.COMPANY = SS.COMPANY AND CS.SCHOOLCD = SS.SCHOOLCD "
        "     LEFT JOIN (SELECT S_GRP_COD, DISP_SEQ FROM C_GONGTONG WHERE L_GRP_COD = '25') G25 ON G25.S_GRP_COD = CS.SCHOOLLEVEL "
        "     JOIN C_SCHOOLUNIFORM SU ON SU.COMPANY = SS.COMPANY AND SU.SCHOOLCD = SS.SCHOOLCD "
        "    WHERE SS.COMPANY = ?) X "
        " ORDER BY CASE WHEN X.DISP_SEQ IS NULL THEN 0 ELSE 1 END, X.DISP_SEQ NULLS FIRST, X.SCHOOLNAME NULLS FIRST, X.SCHOOLCD "),
        {gsCompany});
    if (!rs)
        return std::nullopt;
    QList<UnitBookSchool> out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out.append({rs->text(r, QStringLiteral("SCHOOLCD")), rs->text(r, QStringLiteral("SCHOOLNAME")),
                    rs->text(r, QStringLiteral("DISP_SEQ"))});
    return out;
}

// In C14 a DELIVERY of 20240315 shows as 0315택배 when DELIVERYCD is filled, and as 0315(14:30) when
// it is not and DEBENTTM is 14:30. DELIVERY is tested before DEBENTDT, so its date is the one
// shown when both are set.
SqlStatement UnitBooks::handOverQuery(HandOverView view, const UnitBookFilter& f) const
{
    // The mark inside leftShop lands in the select list, ahead of the WHERE, so its value has to
    // open the list.
    SqlParams params{kPending};
    // When the unit left: shipped (with the carrier, or at the counter with its time), waiting for
    // its parcel, or handed over.
    const QString leftShop = QStringLiteral(
        "CASE WHEN LENGTH(COALESCE(RD.DELIVERY, '')) > 5 THEN SUBSTR(RD.DELIVERY, 5, 4) || "
        "          CASE WHEN COALESCE(RD.DELIVERYCD, '') <> '' THEN '택배' ELSE '(' || COALESCE(RD.DEBENTTM, '') || ')' END "
        "     WHEN TRIM(COALESCE(RD.DELIVERY, '')) = ? THEN '택배' "
        "     WHEN LENGTH(COALESCE(RD.DEBENTDT, '')) > 5 THEN SUBSTR(RD.DEBENTDT, 5, 4) || "
        "          CASE WHEN COALESCE(RD.DELIVERYCD, '') <> '' THEN '택배' ELSE '(' || COALESCE(RD.DEBENTTM, '') || ')' END "
        "     ELSE '' END");
    // The units first; then the credit of each of their customers, read once per customer: kept
    // apart, as the engine would otherwise fold the credit into the join and read it per unit.
    QString sql = QStringLiteral(
        " WITH U AS ("
        " SELECT SUBSTR(OH.HANDDT, 5, 4) AS C01, OH.STORECD AS C02, OH.RECEIPTNO AS C03, OH.CUSTNAME AS C04, "
        "        OH.CUSTTEL AS C05, OD.SCHOOLNM AS C06, COALESCE(OD.ST, '') || ' ' || COALESCE(OD.UNIFORMNM, '') AS C07, "
        "        OD.SIZE AS C08, '1' AS C09, %1 AS C10, %2 AS C11, '0' AS C12, '' AS C13, %3 AS C14, "
        "        RD.DEBENTURE AS C15, OH.ORDMEMO AS C16, RD.ORDDT AS C17, RD.ORDSEQ AS C18, RD.PKEY AS C19, "
        "        RD.RESEQ AS C20, RD.RESERVEDT AS C21, RD.REPAIRDT AS C22, OH.HANDDT AS C23, "
        "        COALESCE(OH.SCHOOLCD, '') AS SCH, COALESCE(OH.CUSTNAME, '') AS CN, COALESCE(OH.CUSTTEL, '') AS CT ")
                      .arg(markCell(QStringLiteral("RD.RESERVEDT")), markCell(QStringLiteral("RD.REPAIRDT")), leftShop);
    sql += kUnitSources;
    sql += unitConditions(f, m_shop.storeCd, params);
    if (view == HandOverView::NotHanded)
        sql += QStringLiteral(" AND COALESCE(RD.DEBENTDT, '') = '' ");
    // U turns NULL in SCH, CN and CT into empty text because NULL does not equal NULL: a customer
    // without a telephone would otherwise lose the credit in the join. Three units of one customer
    // make one row of D and so one row of CR. The sort goes by C23, the full date, since C01 has
    // no year and would mix January of two years.
    sql += QStringLiteral(
        "), CR AS MATERIALIZED (SELECT D.SCH, D.CN, D.CT, FN_CREDAMT(?, ?, D.SCH, D.CN, D.CT) AS CREDIT "
        "            FROM (SELECT DISTINCT SCH, CN, CT FROM U) D) "
        " SELECT U.*, COALESCE(CR.CREDIT, 0) AS CREDIT "
        "   FROM U LEFT JOIN CR ON CR.SCH = U.SCH AND CR.CN = U.CN AND CR.CT = U.CT "
        "  ORDER BY U.C23 DESC, U.C03 DESC, U.CN, U.C17, U.C18, U.C19, U.C20 ");
    // The two marks of FN_CREDAMT stand after all of U's, so these values come last.
    params << gsCompany << m_shop.storeCd;
    return {sql, params};
}

// Takes units with anything in DELIVERY, a date or the pending mark, and lets the view divide them
// by DEBENTDT. A view other than the two tested keeps both groups. The parcel row is joined with
// LEFT JOIN, so a unit without one is still listed, with C17 and C19 NULL and C18 empty even if
// the order has a memo.
SqlStatement UnitBooks::shippingQuery(ShippingView view, const UnitBookFilter& f) const
{
    SqlParams params;
    QString sql = QStringLiteral(
        " SELECT SUBSTR(OH.HANDDT, 5, 4) AS C01, OH.STORECD AS C02, OH.RECEIPTNO AS C03, OH.CUSTNAME AS C04, "
        "        OH.CUSTTEL AS C05, OD.SCHOOLNM AS C06, COALESCE(OD.ST, '') || ' ' || COALESCE(OD.UNIFORMNM, '') AS C07, "
        "        OD.SIZE AS C08, '1' AS C09, %1 AS C10, %2 AS C11, '0' AS C12, "
        "        CASE WHEN LENGTH(COALESCE(RD.DELIVERY, '')) > 5 THEN SUBSTR(RD.DELIVERY, 5, 4) ELSE '' END AS C13, "
        "        RD.DEBENTURE AS C14, RD.DELIVERYNO AS C15, '' AS C16, V.DELIVERYADDR AS C17, "
        "        CASE WHEN V.COMPANY IS NULL THEN '' ELSE COALESCE(OH.ORDMEMO, '') || ' ' || COALESCE(V.DELIVERYMEMO, '') END AS C18, "
        "        V.DELIVERYGB AS C19, RD.ORDDT AS C20, RD.ORDSEQ AS C21, RD.PKEY AS C22, RD.RESEQ AS C23, "
        "        OH.BILLNO AS C24, RD.RESERVEDT AS C25, RD.REPAIRDT AS C26 ")
                      .arg(markCell(QStringLiteral("RD.RESERVEDT")), markCell(QStringLiteral("RD.REPAIRDT")));
    sql += kUnitSources;
    // The sale screen writes one parcel row per order.
    sql += QStringLiteral(
        "   LEFT JOIN S_DELIVERY V ON V.COMPANY = RD.COMPANY AND V.STORECD = RD.STORECD AND V.ORDDT = RD.ORDDT "
        "                         AND V.ORDSEQ = RD.ORDSEQ AND V.DETAILSEQ = 1 AND V.DELIVERYSEQ = 1 ");
    sql += unitConditions(f, m_shop.storeCd, params);
    sql += QStringLiteral(" AND COALESCE(RD.DELIVERY, '') <> '' ");
    if (view == ShippingView::Shipped)
        sql += QStringLiteral(" AND COALESCE(RD.DEBENTDT, '') <> '' ");
    else if (view == ShippingView::NotShipped)
        sql += QStringLiteral(" AND COALESCE(RD.DEBENTDT, '') = '' ");
    sql += kUnitOrder;
    return {sql, params};
}

namespace {

// The rows of a list: `columns` cells each, the unit named by the key columns from `ordDtCol`, the
// credit when the statement reads one.
std::optional<QList<UnitBookRow>> listRows(const SqlStatement& q, int columns, int ordDtCol, bool withCredit)
{
    const std::optional<RecordSet> rs = db::selectReport(q.sql, q.params);
    if (!rs)
        return std::nullopt;
    QList<UnitBookRow> out;
    // withCredit is tested first so that CREDIT is not asked of the shipping statement, which has
    // no such column.
    for (int r = 0; r < rs->rowCount(); ++r)
        out.append({unitRow(trimmedCells(*rs, r, columns), ordDtCol), withCredit && rs->number(r, QStringLiteral("CREDIT")) > 0});
    return out;
}

}  // namespace

std::optional<QList<UnitBookRow>> UnitBooks::handOverList(HandOverView view, const UnitBookFilter& f)
{
    return listRows(handOverQuery(view, f), handovercol::kColumns, handovercol::OrdDt, true);
}

std::optional<QList<UnitBookRow>> UnitBooks::shippingList(ShippingView view, const UnitBookFilter& f)
{
    return listRows(shippingQuery(view, f), shippingcol::kColumns, shippingcol::OrdDt, false);
}

// Takes order, customer and address from the first row of the group, and the items from the
// database by the units' keys. Gives no value for an empty unit list, a failed read or a read
// without rows.
std::optional<QString> UnitBooks::tagText(const QStringList& first, const QList<QPair<QString, QString>>& units)
{
    using namespace shippingcol;
    const auto at = [&first](int col) { return first.value(col - 1).trimmed(); };
    // The order's key and each unit's line key and number travel as values.
    QString sql = QStringLiteral(
        " SELECT COALESCE(OD.ST, '') || ' ' || COALESCE(OD.UNIFORMNM, '') AS ITEM, COALESCE(OD.SIZE, '') AS SZ, "
        "        COUNT(RD.DELIVERY) AS CNT "
        "   FROM S_ORDERHEAD OH "
        "   JOIN S_ORDERDETAIL OD ON OD.COMPANY = OH.COMPANY AND OD.STORECD = OH.STORECD "
        "                        AND OD.ORDDT = OH.ORDDT AND OD.ORDSEQ = OH.ORDSEQ "
        "   JOIN S_REPAIRDETAIL RD ON RD.COMPANY = OH.COMPANY AND RD.STORECD = OH.STORECD "
        "                         AND RD.ORDDT = OH.ORDDT AND RD.ORDSEQ = OH.ORDSEQ AND RD.PKEY = OD.PKEY "
        "  WHERE RD.USEYN = 'Y' AND OH.COMPANY = ? AND OH.STORECD = ? AND OH.ORDDT = ? AND OH.ORDSEQ = ? AND (");
    SqlParams params{gsCompany, m_shop.storeCd, at(OrdDt), at(OrdSeq)};
    for (int i = 0; i < units.size(); ++i) {
        sql += (i ? QStringLiteral(" OR ") : QString()) + QStringLiteral("(TRIM(RD.PKEY) = ? AND RD.RESEQ = ?)");
        bool ok = false;
        const int reseq = units.at(i).second.trimmed().toInt(&ok);
        // toInt leaves 0 when the text is no number, so -1 is bound instead to keep a bad cell
        // from naming a unit numbered 0.
        params << units.at(i).first.trimmed() << (ok ? reseq : -1);
    }
    // Units of the same item and size share a line: three of one size give a single line with 3.
    sql += QStringLiteral(") GROUP BY COALESCE(OD.ST, '') || ' ' || COALESCE(OD.UNIFORMNM, ''), COALESCE(OD.SIZE, '') "
                          " ORDER BY 1, 2 ");
    // Must stay ahead of the read, as without units the condition ends in empty brackets and the
    // SQL would not parse.
    if (units.isEmpty())
        return std::nullopt;
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs || rs->isEmpty())
        return std::nullopt;

    // The padded fields of a line add up to 42 columns: 12, 14 and 16 in the heading, 9, 18 and 15
    // for the recipient, 32, 5 and 5 for an item. Widening one means narrowing another.
    const QString rule = gsLine21 + kCrLf;
    QString text = gsEscCenter + gsEscWide + QStringLiteral("DELIVERY  ") + printable(at(Kind)) + gsEscNormal + kCrLf;
    text += gsEscLeft + gfPrtPad(terminalclock::today().toString(QStringLiteral("yyyy.MM.dd")), 12) + gfPrtPad(m_shop.storeName, 14)
          + gfPrtPad(at(BillNo), 16, QStringLiteral(" "), QStringLiteral("RT")) + kCrLf;
    text += rule;
    // printable leaves CR LF as the only line break, so removing that pair is enough to hold name
    // and telephone on one line. The address and memo below keep their breaks.
    text += gfPrtPad(QStringLiteral("수취인 :"), 9) + gfPrtPad(printable(at(Name)).remove(kCrLf), 18)
          + gfPrtPad(QLatin1Char('[') + printable(at(Tel)).remove(kCrLf) + QLatin1Char(']'), 15, QStringLiteral(" "), QStringLiteral("RT"))
          + kCrLf;
    text += gfPrtPad(QStringLiteral("배송지 :"), 9) + printable(first.value(Addr - 1)) + kCrLf;
    text += rule;
    text += gfPrtPad(QStringLiteral("배송물품 :"), 11) + gfPrtPad(at(School), 19) + QStringLiteral(" [")
          + QString::number(units.size()) + QStringLiteral("pcs]") + kCrLf;
    for (int r = 0; r < rs->rowCount(); ++r)
        text += gfPrtPad(rs->text(r, QStringLiteral("ITEM")), 32)
              + gfPrtPad(rs->text(r, QStringLiteral("SZ")), 5, QStringLiteral(" "), QStringLiteral("RT"))
              + gfPrtPad(rs->text(r, QStringLiteral("CNT")), 5, QStringLiteral(" "), QStringLiteral("RT")) + kCrLf;
    text += kCrLf;
    text += rule;
    text += gsEscCenter + gsEscWide + m_shop.storeName + QLatin1Char(' ') + at(ReceiptNo) + gsEscNormal + kCrLf;
    text += rule;
    text += gsEscLeft + gfPrtPad(QStringLiteral("MEMO"), 42) + kCrLf;
    text += printable(first.value(Memo - 1)) + kCrLf;
    return text;
}

// Ticked rows that follow each other with the same bill number form one tag; unticked rows between
// them do not split the group. Ticked bills A, A, B, A give three tags, so the rows should arrive
// with a bill's units together.
UnitBooks::TagRun UnitBooks::printTags(ReceiptPrinter& printer, const QList<QStringList>& rows, const QList<bool>& ticked)
{
    using namespace shippingcol;
    TagRun run;
    QString bill;
    QStringList first;
    QList<QPair<QString, QString>> units;
    QList<int> groupRows;
    const auto print = [&] {
        // Also covers the first call from the loop, when no group has been gathered yet. A group
        // without a text is passed over too and enters neither the printed count nor failedRows.
        if (bill.trimmed().isEmpty())
            return;
        const std::optional<QString> text = tagText(first, units);
        if (!text)
            return;
        printer.open();
        bool ok = printer.portOpen;
        ok = ok && printer.print(*text);
        // end() stands on the left so that it runs even after a failed open or print; with the
        // operands swapped, the short circuit would skip it.
        ok = printer.end() && ok;
        if (ok)
            ++run.printed;
        else
            run.failedRows << groupRows;
    };
    for (int r = 0; r < rows.size(); ++r) {
        if (!ticked.value(r))
            continue;
        const QStringList& row = rows.at(r);
        const QString rowBill = row.value(BillNo - 1);
        if (rowBill != bill.trimmed() || units.isEmpty()) {
            print();
            bill = rowBill;
            first = row;
            units.clear();
            groupRows.clear();
        }
        // The group's positions in rows are kept beside its units, so that a failed tag reports
        // every row it stood for.
        units.append({row.value(PKey - 1), row.value(ReSeq - 1)});
        groupRows << r;
    }
    // The loop prints a group only when the next one begins, so the last group is still waiting
    // here.
    print();
    return run;
}
