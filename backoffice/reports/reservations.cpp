/*
 * Answers the questions of three screens about sold units: held goods, parcels, and reservation
 * counts by size. The first two join order heads, lines and unit rows through one shared source
 * text, add a condition for each filter that is filled, and turn each record into display cells
 * plus the key of the unit. The counts are summed in the database and come back as groups with one
 * row of size slots per kind. SQL text and parameters grow side by side, so values must be added
 * in the order of their question marks. A failed read gives no value, a read without matches an
 * empty list.
 */
#include "reservations.h"

#include "database.h"
#include "itemcode.h"
#include "login.h"
#include "salecondition.h"
#include "sizeheaderrows.h"
#include "sizelabels.h"

#include <QHash>

namespace {

// Eight digits with the year first, so comparing two of these texts orders them as dates. Both the
// swap in dayRange and the BETWEEN tests on HANDDT depend on that.
QString ymd(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

// A mark as the lists show it: the month and day of a date, the pending mark or nothing as stored.
QString shownMark(const QString& stored)
{
    // "20250314" becomes "0314". A text of up to five characters is no full date and is returned
    // trimmed but otherwise as stored.
    const QString t = stored.trimmed();
    return t.size() > 5 ? t.mid(4, 4) : t;
}

// The year range of two two-digit picks, whichever list holds the smaller one.
std::pair<QString, QString> yearRange(const QString& a, const QString& b)
{
    // Picks of "25" and "23" give "2023" and "2025". The text comparison is enough because both
    // have four digits. An empty pick leaves the bare "20", which sorts below each year that
    // starts with it.
    QString lo = QStringLiteral("20") + a.trimmed();
    QString hi = QStringLiteral("20") + b.trimmed();
    if (hi < lo)
        std::swap(lo, hi);
    return {lo, hi};
}

// The two dates may come in either order; the earlier one always ends up first, as BETWEEN needs.
std::pair<QString, QString> dayRange(const QDate& a, const QDate& b)
{
    QString lo = ymd(a);
    QString hi = ymd(b);
    if (hi < lo)
        std::swap(lo, hi);
    return {lo, hi};
}

// A result's columns found by name once, for the lists that read tens of thousands of rows.
class Columns {
public:
    // Keeps only a reference, so the record set must outlive this object. The callers declare the
    // record set first and the Columns after it, in the same function.
    explicit Columns(const RecordSet& rs) : m_rs(rs) {}
    QVariant value(int r, const QString& name) const { return m_rs.valueAt(r, index(name)); }
    QString text(int r, const QString& name) const { return m_rs.textAt(r, index(name)); }
    QString text(int r, const char* literal) const { return m_rs.textAt(r, index(literal)); }

private:
    // Asks the record set for a name once and remembers the answer, whatever it is, for the rows
    // that follow.
    int index(const QString& name) const
    {
        auto it = m_index.constFind(name);
        if (it == m_index.constEnd())
            it = m_index.insert(name, m_rs.columnIndex(name));
        return *it;
    }
    // A list reads a few dozen names on each of tens of thousands of rows, always the same
    // literals: those are found by their address, without making a text of the name each time.
    int index(const char* literal) const
    {
        // The key is the pointer, not the characters. Equal literals at two addresses only make
        // two entries with the same column, but a buffer reused for another name would return the
        // old column: pass nothing but string literals.
        auto it = m_byLiteral.constFind(literal);
        if (it == m_byLiteral.constEnd())
            it = m_byLiteral.insert(literal, index(QString::fromLatin1(literal)));
        return *it;
    }
    const RecordSet& m_rs;
    // Mutable because the const getters fill the maps while reading. For the same reason one
    // object must not be read from two threads at once.
    mutable QHash<QString, int> m_index;
    mutable QHash<const char*, int> m_byLiteral;
};

// STORECD, ORDDT and ORDSEQ name the sale and PKEY its line; RESEQ completes the key of the unit.
// A query whose rows go through here must select all five.
UnitKey keyOf(const Columns& rs, int r)
{
    return {rs.text(r, QStringLiteral("STORECD")).trimmed(), rs.text(r, QStringLiteral("ORDDT")).trimmed(),
            rs.text(r, QStringLiteral("ORDSEQ")).trimmed(), rs.text(r, QStringLiteral("PKEY")).trimmed(),
            rs.text(r, QStringLiteral("RESEQ")).trimmed()};
}

// "[ 남 ]" becomes "남"; a text without the brackets is only trimmed.
QString genderText(const QString& schdiv)
{
    QString t = schdiv;
    t.remove(QStringLiteral("[ ")).remove(QStringLiteral(" ]"));
    return t.trimmed();
}

// The merge key of a sale's units: empty when one of its parts is missing.
QString mergeKey(const Columns& rs, int r, const QStringList& parts)
{
    // The parts are joined in the form the cells show them: "20250314" adds "0314", and a gender
    // loses its brackets. Only a null part empties the whole key; a part that is stored empty
    // simply adds nothing.
    QString key;
    for (const QString& p : parts) {
        if (rs.value(r, p).isNull())
            return QString();
        if (p == QLatin1String("HANDDT"))
            key += rs.text(r, p).mid(4, 4);
        else if (p == QLatin1String("SCHDIV"))
            key += genderText(rs.text(r, p));
        else
            key += rs.text(r, p);
    }
    return key;
}

// The schools and base items of the shops in scope, as the held-goods and parcel lists offer them.
std::optional<QList<ListEntry>> entries(const QString& sql, const SqlParams& params, const QString& codeCol,
                                        const QString& nameCol)
{
    // The caller names the code and name columns, as schools and items select them under different
    // names.
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<ListEntry> out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out.append({rs->text(r, codeCol).trimmed(), rs->text(r, nameCol).trimmed()});
    return out;
}

// The shop is always tested, while an empty brand drops its condition. Both codes are used as
// given, without trimming. A position other than 1 or 2 leaves the gender open, and division '3'
// passes under either choice.
std::optional<QList<ListEntry>> servedSchools(const QString& brandCd, const QString& storeCd, int genderPos)
{
    QString sql = QStringLiteral(
        " SELECT DISTINCT SC.SCHOOLCD, SC.SCHOOLNAME "
        "   FROM C_SCHOOL SC "
        "   JOIN C_STORESCHOOL SS ON SS.COMPANY = SC.COMPANY AND SS.SCHOOLCD = SC.SCHOOLCD "
        "   JOIN C_STORE ST ON ST.COMPANY = SS.COMPANY AND ST.STORECD = SS.STORECD "
        "  WHERE SC.COMPANY = ? AND SS.STORECD = ? "
        "    AND SC.USEYN = 'Y' AND SS.USEYN = 'Y' AND ST.USEYN = 'Y' ");
    SqlParams params{gsCompany, storeCd};
    if (!brandCd.isEmpty()) {
        sql += QStringLiteral(" AND ST.BRANDCD = ? ");
        params << brandCd;
    }
    if (genderPos == 1)
        sql += QStringLiteral(" AND SC.SCHOOLDIVIDE IN ('1', '3') ");
    else if (genderPos == 2)
        sql += QStringLiteral(" AND SC.SCHOOLDIVIDE IN ('2', '3') ");
    sql += QStringLiteral(" ORDER BY SC.SCHOOLNAME NULLS FIRST, SC.SCHOOLCD ");
    return entries(sql, params, QStringLiteral("SCHOOLCD"), QStringLiteral("SCHOOLNAME"));
}

// Base items in use worn at the shop's schools; no use flag narrows the shop's schools here.
std::optional<QList<ListEntry>> shopItems(const QString& brandCd, const QString& storeCd, int genderPos,
                                          int seasonPos)
{
    // Collects the first four characters of each item code worn at the shop's schools, then picks
    // the items without a sub-item number whose code is among them. A school that wears only a
    // sub-item therefore still offers the base item: a worn "AB1203" counts as "AB12".
    QString sql = QStringLiteral(
        " WITH SCHOOL_UNIFORM AS ( "
        "   SELECT DISTINCT SUBSTR(%1, 1, 4) AS CD "
        "     FROM C_STORESCHOOL SS "
        "     JOIN C_STORE ST ON ST.COMPANY = SS.COMPANY AND ST.STORECD = SS.STORECD "
        "     JOIN C_SCHOOL SC ON SC.COMPANY = SS.COMPANY AND SC.SCHOOLCD = SS.SCHOOLCD "
        "     JOIN C_SCHOOLUNIFORM SU ON SU.COMPANY = SS.COMPANY AND SU.SCHOOLCD = SS.SCHOOLCD "
        "    WHERE SS.COMPANY = ? AND SS.STORECD = ? %2 ) "
        " SELECT %3 AS CD, U.UNIFORMNAME, U.SUBMAIN, U.UNITYPE "
        "   FROM C_UNIFORM U "
        "  WHERE U.COMPANY = ? AND COALESCE(U.UNIFORMCOMSEQ, '') = '' AND U.USEYN = 'Y' "
        "    AND %3 IN (SELECT CD FROM SCHOOL_UNIFORM) ");
    SqlParams params{gsCompany, storeCd};
    QString brand;
    // The brand condition is placed inside the WITH part, ahead of the outer company test. Its
    // value must therefore go in before the second gsCompany: company, shop, brand, company.
    if (!brandCd.isEmpty()) {
        brand = QStringLiteral(" AND ST.BRANDCD = ? ");
        params << brandCd;
    }
    params << gsCompany;
    // One call fills all the places in a single pass, so a percent sign inside an inserted text is
    // not taken for another place. %3 occurs twice and gets the same expression.
    sql = sql.arg(itemCodeSql(QStringLiteral("SU")), brand, itemCodeSql(QStringLiteral("U")));
    // An item with MIXUNIFORM '1' passes for either gender, whatever its DIVIDE says.
    if (genderPos == 1)
        sql += QStringLiteral(" AND (U.DIVIDE = 'B' OR U.MIXUNIFORM = '1') ");
    else if (genderPos == 2)
        sql += QStringLiteral(" AND (U.DIVIDE = 'G' OR U.MIXUNIFORM = '1') ");
    // Season 'A' passes under either choice; any other position leaves the season open.
    if (seasonPos == 1)
        sql += QStringLiteral(" AND U.SEASON IN ('N', 'A') ");
    else if (seasonPos == 2)
        sql += QStringLiteral(" AND U.SEASON IN ('S', 'A') ");
    // The closing 1 means the first selected column, the item code, which settles the order of
    // items with equal names.
    sql += QStringLiteral(" ORDER BY U.SUBMAIN NULLS FIRST, U.UNITYPE NULLS FIRST, U.UNIFORMNAME NULLS FIRST, 1 ");
    return entries(sql, params, QStringLiteral("CD"), QStringLiteral("UNIFORMNAME"));
}

// The sale's units as both lists read them: completed, uncancelled sales of the company.
const QString kUnitSources = QStringLiteral(
    "   FROM S_ORDERHEAD H "
    "   JOIN C_STORE ST ON ST.COMPANY = H.COMPANY AND ST.STORECD = H.STORECD "
    "   JOIN S_ORDERDETAIL D ON D.COMPANY = H.COMPANY AND D.STORECD = H.STORECD "
    "                       AND D.ORDDT = H.ORDDT AND D.ORDSEQ = H.ORDSEQ "
    "   JOIN S_REPAIRDETAIL R ON R.COMPANY = H.COMPANY AND R.STORECD = H.STORECD "
    "                        AND R.ORDDT = H.ORDDT AND R.ORDSEQ = H.ORDSEQ AND R.PKEY = D.PKEY ");

// The item filter: the base item and its common sub-items, only lines whose item is on file.
QString itemJoin()
{
    // RTRIM drops the trailing blanks of the line's item code, which would otherwise keep it from
    // matching the code built from C_UNIFORM.
    return QStringLiteral(" JOIN C_UNIFORM U ON U.COMPANY = D.COMPANY AND %1 = RTRIM(D.UNIFORMCD) ")
        .arg(itemCodeSql(QStringLiteral("U")));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Held goods.

std::optional<QList<ListEntry>> HeldGoods::schools(const QString& brandCd, const QString& storeCd, int genderPos)
{
    return servedSchools(brandCd, storeCd, genderPos);
}

std::optional<QList<ListEntry>> HeldGoods::items(const QString& brandCd, const QString& storeCd, int genderPos,
                                                 int seasonPos)
{
    return shopItems(brandCd, storeCd, genderPos, seasonPos);
}

// Runs two queries, one for the units and one for the alteration lines of the same days, and
// matches them in memory by sale line. If either fails there is no result at all, so a list never
// appears with its alteration texts silently left out.
std::optional<QList<UnitRow>> HeldGoods::view(HeldView view, const HeldGoodsFilter& f)
{
    QString units = QStringLiteral(
        " SELECT H.STORECD, ST.STORENAME, H.HANDDT, H.RECEIPTNO, H.CUSTNAME, H.CUSTTEL, H.SCHDIV, "
        "        D.SCHOOLNM, D.UNIFORMNM, D.ST, D.SIZE, R.RESERVEDT, R.REPAIRDT, R.DEBENTDT, "
        "        D.DELIVERY AS LINEDELIVERY, H.ORDMEMO, H.YYYY, H.SCHBAN, H.SCHBUN, H.BILLNO, "
        "        R.ORDDT, R.ORDSEQ, R.PKEY, R.RESEQ ");
    units += kUnitSources;
    if (!f.itemCd.trimmed().isEmpty())
        units += itemJoin();
    // The same two days bound the alteration query further down, so it covers each sale the unit
    // list can contain.
    const auto [dayFrom, dayTo] = dayRange(f.from, f.to);
    const auto [yearFrom, yearTo] = yearRange(f.yearA, f.yearB);
    // Tested on the bare columns, whose statistics PostgreSQL reads: through COALESCE it took the
    // period's sales for a handful and sorted them on disk.
    units += QStringLiteral("  WHERE H.COMPANY = ? AND ") + salefacts::completedSaleSql(QStringLiteral("H"), salefacts::Form::Columns)
           + QStringLiteral(
                 " AND R.USEYN = 'Y' "
                 "    AND (R.RESERVEDT <> '' OR R.REPAIRDT <> '') "
                 "    AND H.HANDDT BETWEEN ? AND ? AND D.YYYY BETWEEN ? AND ? ");
    // In the order of the question marks above: company, two days, two years. Later values may
    // only be appended, together with their conditions.
    SqlParams params{gsCompany, dayFrom, dayTo, yearFrom, yearTo};
    // Adds a condition and its single value in one step, which keeps text and parameters in line.
    const auto narrow = [&](const QString& condition, const QVariant& value) {
        units += condition;
        params << value;
    };
    if (!f.brandCd.trimmed().isEmpty())
        narrow(QStringLiteral(" AND ST.BRANDCD = ? "), f.brandCd.trimmed());
    if (!f.storeCd.trimmed().isEmpty())
        narrow(QStringLiteral(" AND H.STORECD = ? "), f.storeCd.trimmed());
    if (!f.name.trimmed().isEmpty()) {
        // This condition brings its own parameter list, so it is added by hand and not through
        // narrow, which takes exactly one value.
        const SqlStatement name = db::containsAnyCaseSql(QStringLiteral("H.CUSTNAME"), f.name.trimmed());
        units += QStringLiteral(" AND ") + name.sql + QLatin1Char(' ');
        params += name.params;
    }
    // Compares the third and fourth characters of the stored year: "25" finds "2025".
    if (!f.entryYear.trimmed().isEmpty())
        narrow(QStringLiteral(" AND SUBSTR(H.YYYY, 3, 2) = ? "), f.entryYear.trimmed());
    if (!f.classNo.trimmed().isEmpty())
        narrow(QStringLiteral(" AND H.SCHBAN = ? "), f.classNo.trimmed());
    if (!f.season.trimmed().isEmpty())
        narrow(QStringLiteral(" AND D.SEASON = ? "), f.season.trimmed());
    // The stored text may hold the name between "[ " and " ]", as genderText shows, so the name is
    // looked for inside it and not compared as a whole.
    if (!f.genderName.trimmed().isEmpty())
        narrow(QStringLiteral(" AND H.SCHDIV LIKE ? ESCAPE '\\' "), db::containsPattern(f.genderName.trimmed()));
    if (!f.schoolCd.trimmed().isEmpty())
        narrow(QStringLiteral(" AND H.SCHOOLCD = ? "), f.schoolCd.trimmed());
    // U exists only because itemJoin was added above under the same test; the two tests must stay
    // alike. Comparing four characters takes in the sub-items along with the base item.
    if (!f.itemCd.trimmed().isEmpty())
        narrow(QStringLiteral(" AND SUBSTR(%1, 1, 4) = ? ").arg(itemCodeSql(QStringLiteral("U"))), f.itemCd.trimmed());
    // A mark is empty, the pending mark, or a date. "20250314" in RESERVEDT passes as secured, the
    // pending mark as unsecured, and an empty mark as neither. A null fails each of these
    // comparisons, so it is in neither view as well.
    switch (view) {
    case HeldView::All:
        break;
    case HeldView::Unsecured:
        narrow(QStringLiteral(" AND R.RESERVEDT = ? "), kUnitMarkPending);
        break;
    case HeldView::Secured:
        narrow(QStringLiteral(" AND R.RESERVEDT <> ? AND R.RESERVEDT <> '' "), kUnitMarkPending);
        break;
    case HeldView::RepairPending:
        narrow(QStringLiteral(" AND R.REPAIRDT = ? "), kUnitMarkPending);
        break;
    case HeldView::RepairDone:
        narrow(QStringLiteral(" AND R.REPAIRDT <> ? AND R.REPAIRDT <> '' "), kUnitMarkPending);
        break;
    // Null and empty both mean not handed over. COALESCE is needed because a comparison with null
    // is never true.
    case HeldView::NotHandedOver:
        units += QStringLiteral(" AND COALESCE(R.DEBENTDT, '') = '' ");
        break;
    case HeldView::HandedOver:
        narrow(QStringLiteral(" AND R.DEBENTDT <> ? AND R.DEBENTDT <> '' "), kUnitMarkPending);
        break;
    }

    // Within a shop the latest business day comes first. The key columns at the end give the units
    // of a sale a fixed order, so repeated reads list them alike.
    const std::optional<RecordSet> rs = db::selectReport(
        QStringLiteral(" WITH UNITS AS ( %1 ) SELECT * FROM UNITS "
                       "  ORDER BY STORENAME NULLS FIRST, HANDDT DESC NULLS LAST, RECEIPTNO DESC NULLS LAST, CUSTNAME NULLS FIRST, ORDDT, ORDSEQ, PKEY, RESEQ ")
            .arg(units),
        params);
    if (!rs)
        return std::nullopt;

    // The alteration lines of the period's sales, read apart so that each unit stays one row
    // whatever memos its line carries; only the lines listed take theirs.
    QString repairSql = QStringLiteral(
        " SELECT P.STORECD, P.ORDDT, P.ORDSEQ, P.PKEY, P.REPAIRITM, P.REPAIRDTL1, P.REPAIRDTL2, "
        "        P.REPAIRDTL3, P.REPAIRDTL4, P.REPAIRSIZE, P.REPAIRUNIT, P.REPAIRMEMO "
        "   FROM S_ORDERHEAD H "
        "   JOIN S_REPAIR P ON P.COMPANY = H.COMPANY AND P.STORECD = H.STORECD AND P.ORDDT = H.ORDDT "
        "                  AND P.ORDSEQ = H.ORDSEQ "
        "  WHERE H.COMPANY = ? AND H.HANDDT BETWEEN ? AND ? AND P.USEYN = 'Y' ");
    // These parameters belong to the second query alone; the unit query has its own list.
    SqlParams repairParams{gsCompany, dayFrom, dayTo};
    // Only the shops the list covers.
    if (!f.storeCd.trimmed().isEmpty()) {
        // A chosen shop is narrower than its brand, so the brand is tested only when no shop is
        // given. Alteration lines beyond the listed units would do no harm, since they are only
        // looked up by key.
        repairSql += QStringLiteral(" AND H.STORECD = ? ");
        repairParams << f.storeCd.trimmed();
    } else if (!f.brandCd.trimmed().isEmpty()) {
        repairSql += QStringLiteral(" AND H.STORECD IN (SELECT BS.STORECD FROM C_STORE BS WHERE BS.COMPANY = ? AND BS.BRANDCD = ?) ");
        repairParams << gsCompany << f.brandCd.trimmed();
    }
    // REPAIRSEQ comes last so that the texts of one sale line are collected in their stored
    // sequence.
    repairSql += QStringLiteral(" ORDER BY P.STORECD, P.ORDDT, P.ORDSEQ, P.PKEY, P.REPAIRSEQ ");
    const std::optional<RecordSet> repairs = db::selectReport(repairSql, repairParams);
    if (!repairs)
        return std::nullopt;
    // Both maps use the same key and grow together: entry 2 of a line's memos belongs to entry 2
    // of its texts. Append to both or to neither.
    QHash<QString, QStringList> texts;
    QHash<QString, QStringList> memos;
    const Columns rcols(*repairs);
    for (int r = 0; r < repairs->rowCount(); ++r) {
        // The separator keeps the parts apart: without it "1" and "23" would give the same key as
        // "12" and "3".
        const QString line = QStringList{rcols.text(r, QStringLiteral("STORECD")), rcols.text(r, QStringLiteral("ORDDT")),
                                         rcols.text(r, QStringLiteral("ORDSEQ")), rcols.text(r, QStringLiteral("PKEY"))}
                                 .join(QChar(0x1f));
        QString text;
        for (const char* c : {"REPAIRITM", "REPAIRDTL1", "REPAIRDTL2", "REPAIRDTL3", "REPAIRDTL4", "REPAIRSIZE", "REPAIRUNIT"})
            text += rcols.text(r, c);
        // A line with several alterations gets one entry for each, which unitAlterationSummary
        // later receives together.
        texts[line].append(text);
        memos[line].append(rcols.text(r, QStringLiteral("REPAIRMEMO")));
    }

    QList<UnitRow> out;
    const Columns cols(*rs);
    for (int r = 0; r < rs->rowCount(); ++r) {
        const auto t = [&](const char* c) { return cols.text(r, c).trimmed(); };
        // Must be built exactly as the key of the alteration lines above, with the same four
        // columns, order and separator and without trimming, or no line finds its texts.
        const QString line = QStringList{cols.text(r, QStringLiteral("STORECD")), cols.text(r, QStringLiteral("ORDDT")),
                                         cols.text(r, QStringLiteral("ORDSEQ")), cols.text(r, QStringLiteral("PKEY"))}
                                 .join(QChar(0x1f));
        // The key ends at PKEY, without RESEQ, so all units of one sale line get the same summary.
        // A line without alterations keeps an empty text.
        QString repair;
        if (texts.contains(line))
            repair = unitAlterationSummary(texts.value(line), memos.value(line));
        const QString handed = t("DEBENTDT");
        // A full date wins and shows as month and day, "20250314" as "0314". Otherwise a line with
        // a delivery mark shows the parcel word, and only what is left shows the stored text.
        QString handCell = handed;
        if (handed.size() > 5)
            handCell = handed.mid(4, 4);
        else if (!t("LINEDELIVERY").isEmpty())
            handCell = QStringLiteral("택배");
        const QString headYear = t("YYYY");
        UnitRow row;
        // Filled before the cells, because the last five of them copy its parts.
        row.key = keyOf(cols, r);
        // The cells are positional, so the empty text in the middle has to stay to keep the later
        // ones in their columns.
        row.cells = {mergeKey(cols, r, {QStringLiteral("STORENAME"), QStringLiteral("HANDDT"), QStringLiteral("RECEIPTNO"),
                                       QStringLiteral("CUSTNAME"), QStringLiteral("CUSTTEL"), QStringLiteral("SCHDIV"),
                                       QStringLiteral("SCHOOLNM")}).trimmed(),
                     t("STORENAME"), t("HANDDT").mid(4, 4), t("RECEIPTNO"), t("CUSTNAME"), t("CUSTTEL"),
                     genderText(t("SCHDIV")), t("SCHOOLNM"), t("UNIFORMNM"), t("ST"), t("SIZE"), QStringLiteral("1"),
                     shownMark(t("RESERVEDT")), shownMark(t("REPAIRDT")), QString(), repair, handCell, t("ORDMEMO"),
                     QStringList{headYear.right(2), t("SCHBAN"), t("SCHBUN")}.join(QLatin1Char(' ')).trimmed(),
                     t("BILLNO"), row.key.storeCd, row.key.ordDt, row.key.ordSeq, row.key.pkey, row.key.reseq};
        out.append(std::move(row));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Parcel shipping.

std::optional<QList<ListEntry>> ParcelShipping::schools(const QString& brandCd, const QString& storeCd)
{
    // Position 0 is neither 1 nor 2, so servedSchools adds no gender condition.
    return servedSchools(brandCd, storeCd, 0);
}

std::optional<QList<ListEntry>> ParcelShipping::items(const QString& brandCd, const QString& storeCd)
{
    // Both positions are 0, which leaves gender and season open.
    return shopItems(brandCd, storeCd, 0, 0);
}

// Lists the units whose DELIVERY is filled, with a single query. Unlike the held-goods list it
// reads no alteration lines and has no year range, so only the business day bounds the period.
std::optional<QList<UnitRow>> ParcelShipping::view(ParcelView view, const ParcelFilter& f)
{
    QString sql = QStringLiteral(
        " SELECT H.STORECD, ST.STORENAME, H.HANDDT, H.RECEIPTNO, H.CUSTNAME, H.CUSTTEL, H.SCHDIV, "
        "        D.SCHOOLNM, D.UNIFORMNM, D.ST, D.SIZE, R.RESERVEDT, R.REPAIRDT, R.DELIVERY, R.DEBENTURE, "
        "        R.DELIVERYNO, V.DELIVERYADDR, V.DELIVERYMEMO, H.ORDMEMO, "
        "        R.ORDDT, R.ORDSEQ, R.PKEY, R.RESEQ ");
    // The parcel row joined after these sources is optional: a unit without one stays in the list
    // with null address and memo. Of several rows the lowest DETAILSEQ wins, then the lowest
    // DELIVERYSEQ: from (1,2), (1,1) and (2,1) the join keeps (1,1).
    sql += kUnitSources;
    // One parcel row per order is what the terminal writes; should there be more, the first
    // keeps each unit on one row.
    sql += QStringLiteral(
        "   LEFT JOIN S_DELIVERY V ON V.COMPANY = R.COMPANY AND V.STORECD = R.STORECD "
        "                         AND V.ORDDT = R.ORDDT AND V.ORDSEQ = R.ORDSEQ "
        "                         AND NOT EXISTS (SELECT 1 FROM S_DELIVERY V2 "
        "                                          WHERE V2.COMPANY = V.COMPANY AND V2.STORECD = V.STORECD "
        "                                            AND V2.ORDDT = V.ORDDT AND V2.ORDSEQ = V.ORDSEQ "
        "                                            AND (V2.DETAILSEQ < V.DETAILSEQ OR (V2.DETAILSEQ = V.DETAILSEQ "
        "                                                 AND V2.DELIVERYSEQ < V.DELIVERYSEQ))) ");
    if (!f.itemCd.trimmed().isEmpty())
        sql += itemJoin();
    const auto [dayFrom, dayTo] = dayRange(f.from, f.to);
    sql += QStringLiteral(
        "  WHERE H.COMPANY = ? AND R.USEYN = 'Y' AND H.HANDDT BETWEEN ? AND ? "
        "    AND COALESCE(R.DELIVERY, '') <> '' AND ") + salefacts::completedSaleSql(QStringLiteral("H")) + QLatin1Char(' ');
    SqlParams params{gsCompany, dayFrom, dayTo};
    // Same pairing of condition and value as in the held-goods list, here on this query's own text
    // and parameters.
    const auto narrow = [&](const QString& condition, const QVariant& value) {
        sql += condition;
        params << value;
    };
    if (!f.brandCd.trimmed().isEmpty())
        narrow(QStringLiteral(" AND ST.BRANDCD = ? "), f.brandCd.trimmed());
    if (!f.storeCd.trimmed().isEmpty())
        narrow(QStringLiteral(" AND H.STORECD = ? "), f.storeCd.trimmed());
    if (!f.name.trimmed().isEmpty()) {
        const SqlStatement name = db::containsAnyCaseSql(QStringLiteral("H.CUSTNAME"), f.name.trimmed());
        sql += QStringLiteral(" AND ") + name.sql + QLatin1Char(' ');
        params += name.params;
    }
    // Hyphens are dropped from the input and from the stored number, so "010-1234" finds
    // "01012345678" and the reverse. An input of hyphens alone becomes empty and adds no
    // condition.
    QString tel = f.tel.trimmed();
    tel.remove(QLatin1Char('-'));
    if (!tel.isEmpty())
        narrow(QStringLiteral(" AND REPLACE(H.CUSTTEL, '-', '') LIKE ? ESCAPE '\\' "), db::containsPattern(tel));
    if (!f.schoolCd.trimmed().isEmpty())
        narrow(QStringLiteral(" AND H.SCHOOLCD = ? "), f.schoolCd.trimmed());
    if (!f.itemCd.trimmed().isEmpty())
        narrow(QStringLiteral(" AND SUBSTR(%1, 1, 4) = ? ").arg(itemCodeSql(QStringLiteral("U"))), f.itemCd.trimmed());
    // Shipped is told by the hand-over date DEBENTDT, not by DELIVERY, which each listed unit has.
    // Any other view adds no condition.
    if (view == ParcelView::Shipped)
        sql += QStringLiteral(" AND COALESCE(R.DEBENTDT, '') <> '' ");
    else if (view == ParcelView::NotShipped)
        sql += QStringLiteral(" AND COALESCE(R.DEBENTDT, '') = '' ");
    sql += QStringLiteral(" ORDER BY H.HANDDT DESC NULLS LAST, H.RECEIPTNO DESC NULLS LAST, H.CUSTNAME NULLS FIRST, R.STORECD, R.ORDDT, R.ORDSEQ, R.PKEY, R.RESEQ ");

    const std::optional<RecordSet> rs = db::selectReport(sql, params);
    if (!rs)
        return std::nullopt;
    QList<UnitRow> out;
    const Columns cols(*rs);
    for (int r = 0; r < rs->rowCount(); ++r) {
        const auto t = [&](const char* c) { return cols.text(r, c).trimmed(); };
        const QString delivery = t("DELIVERY");
        // One null memo empties the whole memo cell, even if the other has text; a unit without a
        // parcel row is such a case. value() is asked here because null and empty must be told
        // apart.
        const bool memoMissing = cols.value(r, QStringLiteral("ORDMEMO")).isNull()
                              || cols.value(r, QStringLiteral("DELIVERYMEMO")).isNull();
        const QString key = mergeKey(cols, r, {QStringLiteral("STORENAME"), QStringLiteral("HANDDT"), QStringLiteral("RECEIPTNO"),
                                              QStringLiteral("CUSTNAME"), QStringLiteral("CUSTTEL"), QStringLiteral("SCHDIV"),
                                              QStringLiteral("SCHOOLNM")});
        UnitRow row;
        row.key = keyOf(cols, r);
        // The delivery cell shows a month and day or nothing: "20250314" gives "0314", while a
        // shorter mark is left out, unlike in shownMark. Here too the last five cells copy the
        // key.
        row.cells = {key.trimmed(), t("STORENAME"), t("HANDDT").mid(4, 4), t("RECEIPTNO"), t("CUSTNAME"), t("CUSTTEL"),
                     t("SCHOOLNM"), (t("ST") + QLatin1Char(' ') + t("UNIFORMNM")).trimmed(), t("SIZE"),
                     QStringLiteral("1"), shownMark(t("RESERVEDT")), shownMark(t("REPAIRDT")), QString(),
                     delivery.size() > 5 ? delivery.mid(4, 4) : QString(), t("DEBENTURE"), t("DELIVERYNO"),
                     t("DELIVERYADDR"),
                     memoMissing ? QString() : (t("ORDMEMO") + QLatin1Char(' ') + t("DELIVERYMEMO")).trimmed(),
                     row.key.storeCd, row.key.ordDt, row.key.ordSeq, row.key.pkey, row.key.reseq};
        out.append(std::move(row));
    }
    return out;
}

// ---------------------------------------------------------------------------------------------
// Reservation counts.

namespace {

// Two digits with a leading zero: 3 gives "03". The size view's columns (C03) and the result
// columns built in view (K1_03) both use this form.
QString slot(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Adds the values to params at once, so the returned text must be appended before any later
// condition adds its own. No levels means no condition, which also avoids an empty IN list, a
// syntax error in SQL.
QString levelCondition(const QStringList& levels, const QString& column, SqlParams& params)
{
    if (levels.isEmpty())
        return QString();
    for (const QString& l : levels)
        params << l;
    return QStringLiteral(" AND %1 IN (%2) ").arg(column, db::placeholders(int(levels.size())));
}

// What each row kind counts of a unit besides its size.
QString kindTest(const QString& kind)
{
    // The two tests are exact opposites, with null counted as open, so the HANDED and OPEN counts
    // add up to ALL.
    const QString handed = QStringLiteral("TRIM(COALESCE(R.DEBENTDT, '')) <> ''");
    const QString open = QStringLiteral("TRIM(COALESCE(R.DEBENTDT, '')) = ''");
    if (kind == QLatin1String("ALL"))
        return QStringLiteral("1 = 1");
    if (kind == QLatin1String("HANDED"))
        return handed;
    if (kind == QLatin1String("OPEN"))
        return open;
    // Secured and unsecured are told apart by length: an eight-digit date is longer than five, the
    // pending mark and an empty text are shorter. A null RESERVEDT or one of exactly five
    // characters counts in neither, so the two need not add up to OPEN.
    if (kind == QLatin1String("SECURED"))
        return open + QStringLiteral(" AND LENGTH(RTRIM(R.RESERVEDT)) > 5");
    return open + QStringLiteral(" AND LENGTH(RTRIM(R.RESERVEDT)) < 5");  // unsecured
}

// The position of a kind is its number in the SQL columns (N0, N1 and so on) and its row in each
// group, so number and order must agree with rowLabels. In the Unhanded view the first kind is ALL
// although its label says not handed over: view has already left out the handed-over units there.
QStringList kindsOf(ReservationView view)
{
    switch (view) {
    case ReservationView::Unhanded:
        return {QStringLiteral("ALL"), QStringLiteral("SECURED"), QStringLiteral("UNSECURED")};
    case ReservationView::Detailed:
        return {QStringLiteral("ALL"), QStringLiteral("HANDED"), QStringLiteral("OPEN"), QStringLiteral("SECURED"),
                QStringLiteral("UNSECURED")};
    case ReservationView::Unsecured:
        return {QStringLiteral("UNSECURED")};
    }
    return {};
}

}  // namespace

// Label k names row k of each group that view returns. A kind added in kindsOf needs its label
// here at the same position.
QStringList ReservationReport::rowLabels(ReservationView view)
{
    switch (view) {
    case ReservationView::Unhanded:
        return {QStringLiteral("미지급"), QStringLiteral("확  보"), QStringLiteral("미확보")};
    case ReservationView::Detailed:
        return {QStringLiteral("예  약"), QStringLiteral("지  급"), QStringLiteral("미지급"), QStringLiteral("확  보"),
                QStringLiteral("미확보")};
    case ReservationView::Unsecured:
        return {QStringLiteral("미확보")};
    }
    return {};
}

// Works in four steps within one statement: the admitted shop, school and item combinations, the
// period's units counted by kind and size, the match of the two, and the spread of the counts over
// the size slots. The admitted set comes from master rows, so a sale of an item no longer assigned
// to its school is not counted.
std::optional<QList<ReservationGroup>> ReservationReport::view(ReservationView view, const ReservationFilter& f)
{
    // The schools, shops and items the filters admit; every master row in use.
    QString codi = QStringLiteral(
        " SELECT DISTINCT ST.COMPANY, ST.BRANDCD, ST.STORECD, ST.STORENAME, SC.SCHOOLCD, SC.SCHOOLNAME, SC.SCHOOLLEVEL, "
        "        CASE WHEN U.DIVIDE = 'B' THEN '1' ELSE '2' END AS SUDIVIDE, "
        "        CASE WHEN U.DIVIDE = 'B' THEN CAST(? AS VARCHAR(2)) ELSE CAST(? AS VARCHAR(2)) END AS DIVIDE, "
        "        U.UNIFORMNAME, U.SUBMAIN, U.UNITYPE, U.DISP_SEQ, %1 AS UNICD "
        "   FROM C_STORE ST "
        "   JOIN C_STORESCHOOL SS ON SS.COMPANY = ST.COMPANY AND SS.STORECD = ST.STORECD "
        "   JOIN C_SCHOOL SC ON SC.COMPANY = SS.COMPANY AND SC.SCHOOLCD = SS.SCHOOLCD "
        "   JOIN C_SCHOOLUNIFORM SU ON SU.COMPANY = SC.COMPANY AND SU.SCHOOLCD = SC.SCHOOLCD "
        "   JOIN C_UNIFORM U ON U.COMPANY = SU.COMPANY AND U.SEASON = SU.SEASON AND U.DIVIDE = SU.DIVIDE "
        "                   AND U.UNIFORMSEQ = SU.UNIFORMSEQ AND U.UNIFORMCOMSEQ = SU.UNIFORMCOMSEQ "
        "  WHERE ST.COMPANY = ? AND ST.USEYN = 'Y' AND SS.USEYN = 'Y' AND SC.USEYN = 'Y' "
        "    AND SU.USEYN = 'Y' AND U.USEYN = 'Y' ").arg(itemCodeSql(QStringLiteral("SU")));
    // The two gender words come before the company because their question marks stand in the
    // select list, ahead of the WHERE clause.
    SqlParams params{QStringLiteral("남"), QStringLiteral("여"), gsCompany};
    codi += levelCondition(f.levels, QStringLiteral("SC.SCHOOLLEVEL"), params);
    // The gender picks the school's item list for that gender, not the buyer.
    if (f.genderPos == 1)
        codi += QStringLiteral(" AND SC.SCHOOLDIVIDE IN ('1', '3') AND SU.SUDIVIDE = '1' ");
    else if (f.genderPos == 2)
        codi += QStringLiteral(" AND SC.SCHOOLDIVIDE IN ('2', '3') AND SU.SUDIVIDE = '2' ");
    // Season 'A' is admitted under either choice, as in the item lists.
    if (f.seasonPos == 1)
        codi += QStringLiteral(" AND SU.SEASON IN ('N', 'A') ");
    else if (f.seasonPos == 2)
        codi += QStringLiteral(" AND SU.SEASON IN ('S', 'A') ");
    // Writes to any text but always to the one parameter list. It may only be used for the
    // admitted set, before the values of the period query are appended.
    const auto narrow = [&](QString& sql, const QString& condition, const QVariant& value) {
        sql += condition;
        params << value;
    };
    if (!f.schoolCd.trimmed().isEmpty())
        narrow(codi, QStringLiteral(" AND SU.SCHOOLCD = ? "), f.schoolCd.trimmed());
    if (!f.itemCd.trimmed().isEmpty())
        narrow(codi, QStringLiteral(" AND SUBSTR(%1, 1, 4) = ? ").arg(itemCodeSql(QStringLiteral("SU"))), f.itemCd.trimmed());
    if (!f.storeCd.trimmed().isEmpty())
        narrow(codi, QStringLiteral(" AND ST.STORECD = ? "), f.storeCd.trimmed());
    if (!f.brandCd.trimmed().isEmpty())
        narrow(codi, QStringLiteral(" AND ST.BRANDCD = ? "), f.brandCd.trimmed());

    // The reserved units of the period, read once by the period's heads; then matched to the
    // admitted items and counted per kind and size before the size labels are looked up.
    // Each kind is counted per key and size here, so that the match to the admitted items below
    // joins a few hundred counted rows, not every unit.
    const QStringList kinds = kindsOf(view);
    QStringList counts;
    // One count column per kind: in the Unhanded view k = 1 gives SUM(CASE WHEN the secured test
    // THEN 1 ELSE 0 END) AS N1.
    for (int k = 0; k < kinds.size(); ++k)
        counts << QStringLiteral("SUM(CASE WHEN %1 THEN 1 ELSE 0 END) AS N%2").arg(kindTest(kinds.at(k))).arg(k);
    QString units = QStringLiteral(
        " SELECT H.COMPANY, H.STORECD, H.SCHOOLCD, RTRIM(D.UNIFORMCD) AS UNICD, D.YYYY, D.ST, D.SIZETAB, D.SIZE, "
        "        %1 "
        "   FROM S_ORDERHEAD H "
        "   JOIN S_ORDERDETAIL D ON D.COMPANY = H.COMPANY AND D.STORECD = H.STORECD AND D.ORDDT = H.ORDDT "
        "                       AND D.ORDSEQ = H.ORDSEQ "
        "   JOIN S_REPAIRDETAIL R ON R.COMPANY = H.COMPANY AND R.STORECD = H.STORECD AND R.ORDDT = H.ORDDT "
        "                        AND R.ORDSEQ = H.ORDSEQ AND R.PKEY = D.PKEY "
        "  WHERE H.COMPANY = ? AND H.HANDDT BETWEEN ? AND ? AND %2 "
        "    AND COALESCE(D.RESERVE, '') <> '' AND D.YYYY BETWEEN ? AND ? "
        "    AND R.USEYN = 'Y' ");
    // Days and years go in as given, without the swap the other two lists make. With the later one
    // first, BETWEEN matches nothing and the result is empty.
    params << gsCompany << ymd(f.from) << ymd(f.to) << f.yearFrom.trimmed() << f.yearTo.trimmed();
    // Only the Detailed view has a row for handed-over units; the others drop them before
    // counting, which saves the work and makes their ALL mean all open units.
    if (view != ReservationView::Detailed)
        units += QStringLiteral(" AND TRIM(COALESCE(R.DEBENTDT, '')) = '' ");
    units += QStringLiteral(" GROUP BY H.COMPANY, H.STORECD, H.SCHOOLCD, RTRIM(D.UNIFORMCD), D.YYYY, D.ST, D.SIZETAB, D.SIZE ");
    // Filled in only now, after the last piece was appended, in one call for both places.
    units = units.arg(counts.join(QStringLiteral(", ")), salefacts::completedSaleSql(QStringLiteral("H"), salefacts::Form::BillRange));

    QStringList sumsOfCounts;
    // The counts are already grouped by size, so they are added up here and not counted again.
    for (int k = 0; k < kinds.size(); ++k)
        sumsOfCounts << QStringLiteral("SUM(S.N%1) AS N%1").arg(k);
    const QString detail = QStringLiteral(
        " SELECT C.COMPANY, C.STORECD, C.SCHOOLCD, S.YYYY, B.BRANDNAME, C.SCHOOLNAME, C.DIVIDE, C.UNIFORMNAME, C.UNICD, "
        "        C.STORENAME, S.ST, S.SIZETAB, S.SIZE, C.SUBMAIN, C.UNITYPE, C.DISP_SEQ, C.SCHOOLLEVEL, %1 "
        "   FROM PERIOD_UNITS S "
        "   JOIN SALES_CODI C ON C.COMPANY = S.COMPANY AND C.STORECD = S.STORECD AND C.SCHOOLCD = S.SCHOOLCD "
        "                    AND C.UNICD = S.UNICD "
        "   JOIN C_BRAND B ON B.COMPANY = C.COMPANY AND B.BRANDCD = C.BRANDCD "
        "  GROUP BY C.COMPANY, C.STORECD, C.SCHOOLCD, S.YYYY, B.BRANDNAME, C.SCHOOLNAME, C.DIVIDE, C.UNIFORMNAME, C.UNICD, "
        "           C.STORENAME, S.ST, S.SIZETAB, S.SIZE, C.SUBMAIN, C.UNITYPE, C.DISP_SEQ, C.SCHOOLLEVEL ")
        .arg(sumsOfCounts.join(QStringLiteral(", ")));

    // Turns sizes into columns: for kind 1 and slot 3 this gives SUM(CASE WHEN V.C03 = S.SIZE THEN
    // S.N1 ELSE 0 END) AS K1_03. A unit thus lands in the slot whose label equals its size, and a
    // size that no label names is counted in none.
    QStringList sums;
    for (int k = 0; k < kinds.size(); ++k)
        for (int n = 1; n <= kSizeSlots; ++n)
            sums << QStringLiteral("SUM(CASE WHEN V.C%1 = S.SIZE THEN S.N%2 ELSE 0 END) AS K%2_%1").arg(slot(n)).arg(k);
    QString keys = QStringLiteral(
        "S.BRANDNAME, S.SCHOOLNAME, S.DIVIDE, S.UNIFORMNAME, S.UNICD, S.STORENAME, S.ST, S.SIZETAB, "
        "S.SUBMAIN, S.UNITYPE, S.DISP_SEQ, S.SCHOOLLEVEL");
    // In the Detailed view each model year forms its own group, latest first within an item. The
    // year is not among the fixed texts, so two years of one item return two groups with the same
    // key. The other views add the years together.
    const bool byYear = view == ReservationView::Detailed;
    if (byYear)
        keys += QStringLiteral(", S.YYYY");
    const QString yearOrder = byYear ? QStringLiteral(", S.YYYY DESC NULLS LAST") : QString();
    // Both orders hold the same columns and differ in whether school or item leads. %1 at the end
    // takes the year order, or nothing.
    const QString order = f.bySchool
        ? QStringLiteral("S.SCHOOLLEVEL NULLS FIRST, S.SCHOOLNAME NULLS FIRST, S.SUBMAIN NULLS FIRST, S.UNITYPE NULLS FIRST, "
                         "S.DISP_SEQ NULLS FIRST, S.UNIFORMNAME NULLS FIRST%1")
        : QStringLiteral("S.SUBMAIN NULLS FIRST, S.UNITYPE NULLS FIRST, S.DISP_SEQ NULLS FIRST, S.UNIFORMNAME NULLS FIRST, "
                         "S.SCHOOLLEVEL NULLS FIRST, S.SCHOOLNAME NULLS FIRST%1");
    // MATERIALIZED has PostgreSQL compute the two parts on their own instead of folding them into
    // the outer query. %4 serves as select list and as GROUP BY, which keeps the two identical.
    // The question marks run through the admitted set, the period's units and the last WHERE, the
    // order in which params was filled.
    const QString sql = QStringLiteral(
        " WITH SALES_CODI AS ( %1 ), PERIOD_UNITS AS MATERIALIZED ( %2 ), SALE_DETAIL AS MATERIALIZED ( %3 ) "
        " SELECT %4, %5 "
        "   FROM SALE_DETAIL S "
        "   JOIN VIW_SCHUNIFOMSIZE V ON V.COMPANY = S.COMPANY AND V.STORECD = S.STORECD AND V.SCHOOLCD = S.SCHOOLCD "
        "                           AND V.CD = S.UNICD AND V.BSYYYY = S.YYYY "
        "  WHERE V.COMPANY = ? AND V.BSYYYY BETWEEN ? AND ? "
        "  GROUP BY %4 "
        "  ORDER BY %6, S.UNICD, S.STORENAME NULLS FIRST, S.ST NULLS FIRST, S.SIZETAB NULLS FIRST ")
        .arg(codi, units, detail, keys, sums.join(QStringLiteral(", ")), order.arg(yearOrder));

    // The labels of the period's model years only: the same rows, without expanding the size view
    // over every year before the join.
    params << gsCompany << f.yearFrom.trimmed() << f.yearTo.trimmed();
    const std::optional<RecordSet> rs = db::selectReport(sql, params);
    if (!rs)
        return std::nullopt;
    QList<ReservationGroup> out;
    for (int r = 0; r < rs->rowCount(); ++r) {
        ReservationGroup g;
        // These seven texts identify the group on screen, and their order is the order of the
        // fixed columns. The names must be among those in keys.
        for (const char* c : {"BRANDNAME", "SCHOOLNAME", "DIVIDE", "UNIFORMNAME", "UNICD", "STORENAME", "ST"})
            g.fixed << rs->text(r, QLatin1String(c)).trimmed();
        g.key = g.fixed.join(QString());
        g.sizeTab = rs->text(r, QStringLiteral("SIZETAB")).trimmed();
        // Reads the columns back under the names given in sums, so both patterns must change
        // together. Row k holds kSizeSlots numbers, slot 1 first.
        for (int k = 0; k < kinds.size(); ++k) {
            QList<qint64> counts;
            for (int n = 1; n <= kSizeSlots; ++n)
                counts << rs->number(r, QStringLiteral("K%2_%1").arg(slot(n)).arg(k));
            g.rows << counts;
        }
        out.append(g);
    }
    return out;
}

std::optional<QList<BalanceRow>> ReservationReport::balance(BalanceFilter f)
{
    // The filter is taken by value, so this sets the company on a copy. Whatever company the
    // caller put in is replaced by the current one.
    f.company = gsCompany;
    return ReservationBalanceQuery().run(f);
}

std::optional<QList<SizeTableLabels>> ReservationReport::headerRows(const QString& brandCd, const QString& storeCd,
                                                                     const QString& teenScope)
{
    return sizeHeaderRowsInScope(gsCompany, brandCd, storeCd, teenScope);
}

// Unlike in servedSchools the shop may be empty, which takes in all shops in use. DISTINCT then
// lists a school served by several of them once.
std::optional<QList<ListEntry>> ReservationReport::schools(const QString& brandCd, const QString& storeCd,
                                                           const QStringList& levels, int genderPos)
{
    QString sql = QStringLiteral(
        " SELECT DISTINCT SC.SCHOOLCD, SC.SCHOOLNAME "
        "   FROM C_SCHOOL SC "
        "   JOIN C_STORESCHOOL SS ON SS.COMPANY = SC.COMPANY AND SS.SCHOOLCD = SC.SCHOOLCD "
        "   JOIN C_STORE ST ON ST.COMPANY = SS.COMPANY AND ST.STORECD = SS.STORECD "
        "  WHERE SC.COMPANY = ? AND SC.USEYN = 'Y' AND SS.USEYN = 'Y' AND ST.USEYN = 'Y' ");
    SqlParams params{gsCompany};
    // Follows the company in text and parameters, before the shop and brand values are added.
    sql += levelCondition(levels, QStringLiteral("SC.SCHOOLLEVEL"), params);
    if (genderPos == 1)
        sql += QStringLiteral(" AND SC.SCHOOLDIVIDE IN ('1', '3') ");
    else if (genderPos == 2)
        sql += QStringLiteral(" AND SC.SCHOOLDIVIDE IN ('2', '3') ");
    if (!storeCd.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ST.STORECD = ? ");
        params << storeCd.trimmed();
    }
    if (!brandCd.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND ST.BRANDCD = ? ");
        params << brandCd.trimmed();
    }
    sql += QStringLiteral(" ORDER BY SC.SCHOOLNAME NULLS FIRST, SC.SCHOOLCD ");
    return entries(sql, params, QStringLiteral("SCHOOLCD"), QStringLiteral("SCHOOLNAME"));
}

// Same two steps as shopItems, but shop and brand are both optional and levels and school narrow
// the set too. The filter's own item, days and years are not read, so choosing an item does not
// shrink the list it was chosen from.
std::optional<QList<ListEntry>> ReservationReport::items(const ReservationFilter& f)
{
    QString codes = QStringLiteral(
        " SELECT DISTINCT SUBSTR(%1, 1, 4) AS CD "
        "   FROM C_STORESCHOOL SS "
        "   JOIN C_STORE ST ON ST.COMPANY = SS.COMPANY AND ST.STORECD = SS.STORECD "
        "   JOIN C_SCHOOL SC ON SC.COMPANY = SS.COMPANY AND SC.SCHOOLCD = SS.SCHOOLCD "
        "   JOIN C_SCHOOLUNIFORM SU ON SU.COMPANY = SC.COMPANY AND SU.SCHOOLCD = SC.SCHOOLCD "
        "  WHERE SS.COMPANY = ? ").arg(itemCodeSql(QStringLiteral("SU")));
    SqlParams params{gsCompany};
    codes += levelCondition(f.levels, QStringLiteral("SC.SCHOOLLEVEL"), params);
    if (!f.schoolCd.trimmed().isEmpty()) {
        codes += QStringLiteral(" AND SU.SCHOOLCD = ? ");
        params << f.schoolCd.trimmed();
    }
    if (!f.storeCd.trimmed().isEmpty()) {
        codes += QStringLiteral(" AND ST.STORECD = ? ");
        params << f.storeCd.trimmed();
    }
    if (!f.brandCd.trimmed().isEmpty()) {
        codes += QStringLiteral(" AND ST.BRANDCD = ? ");
        params << f.brandCd.trimmed();
    }
    QString sql = QStringLiteral(
        " WITH SCHOOL_UNIFORM AS ( %1 ) "
        " SELECT %2 AS CD, U.UNIFORMNAME, U.SUBMAIN, U.UNITYPE "
        "   FROM C_UNIFORM U "
        "  WHERE U.COMPANY = ? AND COALESCE(U.UNIFORMCOMSEQ, '') = '' AND U.USEYN = 'Y' "
        "    AND %2 IN (SELECT CD FROM SCHOOL_UNIFORM) ").arg(codes, itemCodeSql(QStringLiteral("U")));
    // The outer company test comes after the whole WITH part, so its value follows all those added
    // for codes.
    params << gsCompany;
    // Tests the gender of the item itself, while view tests the school's division and its item
    // list for that gender.
    if (f.genderPos == 1)
        sql += QStringLiteral(" AND (U.DIVIDE = 'B' OR U.MIXUNIFORM = '1') ");
    else if (f.genderPos == 2)
        sql += QStringLiteral(" AND (U.DIVIDE = 'G' OR U.MIXUNIFORM = '1') ");
    if (f.seasonPos == 1)
        sql += QStringLiteral(" AND U.SEASON IN ('N', 'A') ");
    else if (f.seasonPos == 2)
        sql += QStringLiteral(" AND U.SEASON IN ('S', 'A') ");
    sql += QStringLiteral(" ORDER BY U.SUBMAIN NULLS FIRST, U.UNITYPE NULLS FIRST, U.UNIFORMNAME NULLS FIRST, 1 ");
    return entries(sql, params, QStringLiteral("CD"), QStringLiteral("UNIFORMNAME"));
}
