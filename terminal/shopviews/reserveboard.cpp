/*
 * Reads the follow-up board in two passes and joins them in memory. The first query gives one row
 * per marked unit; the second gives the alteration rows of the same period, grouped by order line
 * and then folded into one text for that line's units. The unit query's text and its bound values
 * grow side by side, so each added condition must append its values in the order of its
 * placeholders. The picker methods read separately and share only the opened shop with the list.
 */
#include "reserveboard.h"

#include "database.h"
#include "itemcode.h"
#include "login.h"
#include "salecondition.h"
#include "salestatus.h"
#include "storecontext.h"

#include <QHash>

namespace {

QString ymd(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

// Identifies an order line in both result sets. The separator character keeps different parts from
// running together, as "1" and "23" would with "12" and "3". The texts are not trimmed, so both
// reads must return these columns in the same form.
QString lineKey(const RecordSet& rs, int r)
{
    return QStringList{rs.text(r, QStringLiteral("ORDDT")), rs.text(r, QStringLiteral("ORDSEQ")),
                       rs.text(r, QStringLiteral("PKEY"))}
        .join(QChar(0x1f));
}

// Turns "[ 남 ]" into "남". The parameter is taken by value because remove() changes the string in
// place.
QString genderText(QString schDiv)
{
    return schDiv.remove(QStringLiteral("[ ")).remove(QStringLiteral(" ]")).trimmed();
}

}  // namespace

// "20240315" becomes "0315", while a mark of five characters or fewer is returned whole, so short
// status marks stay readable.
QString ReserveBoard::shownMark(const QString& stored)
{
    const QString t = stored.trimmed();
    return t.size() > 5 ? t.mid(4, 4) : t;
}

std::optional<QList<UnitRow>> ReserveBoard::list(const BoardFilter& f)
{
    // The years are compared as text, which orders equal-length years correctly: "25" and "24"
    // become the range "2024" to "2025". Without the swap, BETWEEN would match nothing.
    QString lo = QStringLiteral("20") + f.yearA.trimmed();
    QString hi = QStringLiteral("20") + f.yearB.trimmed();
    if (hi < lo)
        std::swap(lo, hi);
    // Each S_REPAIRDETAIL row is one unit, so a line with three units gives three rows that differ
    // in RESEQ. A unit with neither a reservation nor a repair mark is left out here, before any
    // status condition applies.
    QString sql = QStringLiteral(
        "SELECT H.HANDDT, H.RECEIPTNO, H.CUSTNAME, H.CUSTTEL, H.SCHDIV, D.SCHOOLNM, D.ST, D.UNIFORMNM, D.SIZE,\r\n"
        "       R.RESERVEDT, R.REPAIRDT, R.DEBENTDT, D.DELIVERY AS LINEDELIVERY, H.ORDMEMO,\r\n"
        "       R.ORDDT, R.ORDSEQ, R.PKEY, R.RESEQ\r\n"
        "  FROM S_ORDERHEAD H\r\n"
        "  JOIN S_ORDERDETAIL D ON D.COMPANY = H.COMPANY AND D.STORECD = H.STORECD AND D.ORDDT = H.ORDDT\r\n"
        "                      AND D.ORDSEQ = H.ORDSEQ\r\n"
        "  JOIN S_REPAIRDETAIL R ON R.COMPANY = H.COMPANY AND R.STORECD = H.STORECD AND R.ORDDT = H.ORDDT\r\n"
        "                       AND R.ORDSEQ = H.ORDSEQ AND R.PKEY = D.PKEY\r\n"
        " WHERE H.COMPANY = ? AND H.STORECD = ? AND %1\r\n"
        "   AND (R.RESERVEDT <> '' OR R.REPAIRDT <> '') AND R.USEYN = 'Y'\r\n"
        "   AND H.HANDDT BETWEEN ? AND ? AND D.YYYY BETWEEN ? AND ? AND D.SEASON = ?")
        .arg(salefacts::completedNotCancelledSql(QStringLiteral("H")));
    // These values follow the placeholders of the base text from left to right; the optional
    // conditions below add theirs behind them.
    SqlParams params{gsCompany, m_shop.storeCd, ymd(f.start), ymd(f.end), lo, hi,
                     f.winter ? QStringLiteral("N") : QStringLiteral("S")};
    if (!f.name.trimmed().isEmpty()) {
        const SqlStatement name = db::containsAnyCaseSql(QStringLiteral("H.CUSTNAME"), f.name.trimmed());
        sql += QStringLiteral("\r\n   AND ") + name.sql;
        params += name.params;
    }
    // A telephone is found with or without its dashes.
    const QString tel = f.tel.trimmed().remove(QLatin1Char('-'));
    // Tested after the dashes are removed, so an entry of dashes alone adds no condition. "010-12"
    // searches for "01012" in the stored number stripped the same way.
    if (!tel.isEmpty()) {
        sql += QStringLiteral("\r\n   AND REPLACE(H.CUSTTEL, '-', '') LIKE ? ESCAPE '\\'");
        params << db::containsPattern(tel);
    }
    if (f.gender == 1 || f.gender == 2) {
        sql += QStringLiteral("\r\n   AND H.SCHDIV = ?");
        params << (f.gender == 1 ? QStringLiteral("[ 남 ]") : QStringLiteral("[ 여 ]"));
    }
    if (!f.schools.isEmpty()) {
        // One placeholder per picked code; the loop must bind exactly as many values.
        sql += QStringLiteral("\r\n   AND H.SCHOOLCD IN (%1)").arg(db::placeholders(int(f.schools.size())));
        for (const QString& s : f.schools)
            params << s;
    }
    // A line whose item has no master row drops out, as the picked base code is the master's.
    if (!f.items.isEmpty()) {
        // The master code is cut to its first four characters, so picking a base item also finds
        // lines of its longer sub-item codes. EXISTS keeps a unit from repeating if several master
        // rows match.
        sql += QStringLiteral(
                   "\r\n   AND EXISTS (SELECT 1 FROM C_UNIFORM UF WHERE UF.COMPANY = D.COMPANY AND %1 = RTRIM(D.UNIFORMCD)"
                   "\r\n                  AND SUBSTR(%1, 1, 4) IN (%2))")
                   .arg(itemCodeSql(QStringLiteral("UF")), db::placeholders(int(f.items.size())));
        for (const QString& s : f.items)
            params << s;
    }
    switch (f.status) {
    case BoardStatus::All:
        break;
    case BoardStatus::Unsecured:
        sql += QStringLiteral("\r\n   AND R.RESERVEDT = ?");
        params << kUnitMarkPending;
        break;
    case BoardStatus::Secured:
        // The empty string is excluded as well because a unit may be listed for its repair mark
        // alone; without it such a unit would count as secured. RepairDone needs the same for
        // units with only a reservation mark.
        sql += QStringLiteral("\r\n   AND R.RESERVEDT NOT IN (?, '')");
        params << kUnitMarkPending;
        break;
    case BoardStatus::RepairPending:
        sql += QStringLiteral("\r\n   AND R.REPAIRDT = ?");
        params << kUnitMarkPending;
        break;
    case BoardStatus::RepairDone:
        sql += QStringLiteral("\r\n   AND R.REPAIRDT NOT IN (?, '')");
        params << kUnitMarkPending;
        break;
    }
    // The order line keys and RESEQ come last so that units of the same sale keep a fixed order
    // between reads.
    sql += QStringLiteral("\r\n ORDER BY H.HANDDT DESC NULLS LAST, H.RECEIPTNO DESC NULLS LAST, H.CUSTNAME NULLS FIRST, R.ORDDT, R.ORDSEQ, R.PKEY, R.RESEQ");
    const std::optional<RecordSet> rs = db::selectReport(sql, params);
    if (!rs)
        return std::nullopt;
    // With no units there is nothing to attach alterations to, so the second read is skipped.
    if (rs->isEmpty())
        return QList<UnitRow>();

    // The alteration rows of the period's orders, read apart so that a unit stays one row
    // whatever memos its line carries.
    const std::optional<RecordSet> repairs = db::selectReport(
        QStringLiteral(
            "SELECT P.ORDDT, P.ORDSEQ, P.PKEY, P.REPAIRITM, P.REPAIRDTL1, P.REPAIRDTL2, P.REPAIRDTL3, P.REPAIRDTL4,\r\n"
            "       P.REPAIRSIZE, P.REPAIRUNIT, P.REPAIRMEMO\r\n"
            "  FROM S_ORDERHEAD H\r\n"
            "  JOIN S_REPAIR P ON P.COMPANY = H.COMPANY AND P.STORECD = H.STORECD AND P.ORDDT = H.ORDDT\r\n"
            "                 AND P.ORDSEQ = H.ORDSEQ\r\n"
            " WHERE H.COMPANY = ? AND H.STORECD = ? AND H.HANDDT BETWEEN ? AND ? AND P.USEYN = 'Y'\r\n"
            " ORDER BY P.ORDDT, P.ORDSEQ, P.PKEY, P.REPAIRSEQ"),
        {gsCompany, m_shop.storeCd, ymd(f.start), ymd(f.end)});
    // A failed second read fails the whole list, so units are not returned with their alteration
    // texts silently left out.
    if (!repairs)
        return std::nullopt;
    // Both lists of a line run in parallel: the same index is the same alteration row, in
    // REPAIRSEQ order. Every row therefore appends to both, even when its memo is empty.
    QHash<QString, QStringList> texts;
    QHash<QString, QStringList> memos;
    for (int r = 0; r < repairs->rowCount(); ++r) {
        const QString line = lineKey(*repairs, r);
        QString text;
        // The parts are joined in this order with no separator between them.
        for (const char* c : {"REPAIRITM", "REPAIRDTL1", "REPAIRDTL2", "REPAIRDTL3", "REPAIRDTL4", "REPAIRSIZE", "REPAIRUNIT"})
            text += repairs->text(r, QLatin1String(c));
        texts[line].append(text);
        memos[line].append(repairs->text(r, QStringLiteral("REPAIRMEMO")));
    }

    QList<UnitRow> out;
    out.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r) {
        const auto t = [&](const char* c) { return rs->text(r, QLatin1String(c)).trimmed(); };
        // The key holds no RESEQ, so all units of one order line show the same alteration summary.
        const QString line = lineKey(*rs, r);
        QString repair;
        if (texts.contains(line))
            repair = unitAlterationSummary(texts.value(line), memos.value(line));
        // A hand-over date shows as month and day. Without one, a line with a delivery entry shows
        // "택배" even if a short mark is stored; otherwise the stored text stays.
        const QString handed = t("DEBENTDT");
        QString handCell = handed;
        if (handed.size() > 5)
            handCell = handed.mid(4, 4);
        else if (!rs->text(r, QStringLiteral("LINEDELIVERY")).isEmpty())
            handCell = QStringLiteral("택배");
        UnitRow row;
        row.key = {m_shop.storeCd, t("ORDDT"), t("ORDSEQ"), t("PKEY"), t("RESEQ")};
        // The position of each cell is its meaning, and the count must stay at kBoardCells. The
        // empty QString() is the tick cell, the twelfth, and the last four repeat the key.
        // Trimming the joined ST and item name drops the leading space when ST is empty.
        row.cells = {t("HANDDT").mid(4, 4), t("RECEIPTNO"), t("CUSTNAME"), t("CUSTTEL"), genderText(t("SCHDIV")),
                     t("SCHOOLNM"), (t("ST") + QLatin1Char(' ') + t("UNIFORMNM")).trimmed(), t("SIZE"),
                     QStringLiteral("1"), shownMark(t("RESERVEDT")), shownMark(t("REPAIRDT")), QString(), repair,
                     handCell, t("ORDMEMO"), row.key.ordDt, row.key.ordSeq, row.key.pkey, row.key.reseq};
        out.append(std::move(row));
    }
    return out;
}

// Translates the gender number into the text SaleStatus expects; a value other than 1 or 2 passes
// an empty text.
std::optional<QList<BoardPick>> ReserveBoard::pickerSchools(int gender)
{
    // The sales status list's school picker reads the same rows.
    const std::optional<QList<SaleStatusPick>> picks = SaleStatus(m_shop).pickerSchools(
        gender == 1 ? QStringLiteral("남") : gender == 2 ? QStringLiteral("여") : QString());
    if (!picks)
        return std::nullopt;
    QList<BoardPick> out;
    for (const SaleStatusPick& p : *picks)
        out.append({p.code, p.name, p.split});
    return out;
}

// Collects the four-character base codes worn by schools first, then looks up their master rows. A
// school that wears only a sub-item thus still brings in its base item.
std::optional<QList<BoardPick>> ReserveBoard::pickerItems(int gender, bool winter)
{
    // The schools of every shop of the company count; without the opened shop's own row the list
    // is empty.
    QString sql = QStringLiteral(
        "WITH SCHOOL_UNIFORM AS (\r\n"
        "  SELECT DISTINCT SUBSTR(%1, 1, 4) AS CD\r\n"
        "    FROM C_SCHOOLUNIFORM SU\r\n"
        "    JOIN C_SCHOOL SC ON SC.COMPANY = SU.COMPANY AND SC.SCHOOLCD = SU.SCHOOLCD\r\n"
        "    JOIN C_STORESCHOOL SS ON SS.COMPANY = SU.COMPANY AND SS.SCHOOLCD = SU.SCHOOLCD\r\n"
        "    JOIN C_STORE ST ON ST.COMPANY = SS.COMPANY\r\n"
        "   WHERE SU.COMPANY = ? AND ST.STORECD = ?)\r\n"
        "SELECT DISTINCT UN.UNIFORMNAME, %2 AS CD, UN.SUBMAIN, UN.UNITYPE\r\n"
        "  FROM C_UNIFORM UN\r\n"
        "  JOIN SCHOOL_UNIFORM S ON S.CD = %2\r\n"
        " WHERE UN.COMPANY = ? AND UN.UNIFORMCOMSEQ = '' AND UN.USEYN = 'Y'")
                      .arg(itemCodeSql(QStringLiteral("SU")), itemCodeSql(QStringLiteral("UN")));
    // The company is bound twice, once inside the WITH part and once for the outer query, with the
    // shop between them.
    SqlParams p{gsCompany, m_shop.storeCd, gsCompany};
    // An item with MIXUNIFORM '1' is offered for either gender, whatever its DIVIDE says.
    if (gender == 1)
        sql += QStringLiteral("\r\n   AND (UN.DIVIDE = 'B' OR UN.MIXUNIFORM = '1')");
    else if (gender == 2)
        sql += QStringLiteral("\r\n   AND (UN.DIVIDE = 'G' OR UN.MIXUNIFORM = '1')");
    // Items of season 'A' appear in both the winter and the summer picker.
    sql += winter ? QStringLiteral("\r\n   AND UN.SEASON IN ('A', 'N')") : QStringLiteral("\r\n   AND UN.SEASON IN ('A', 'S')");
    sql += QStringLiteral("\r\n ORDER BY UN.SUBMAIN NULLS FIRST, UN.UNITYPE NULLS FIRST, UN.UNIFORMNAME NULLS FIRST, CD");
    const std::optional<RecordSet> rs = db::select(sql, p);
    if (!rs)
        return std::nullopt;
    QList<BoardPick> out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out.append({rs->text(r, QStringLiteral("CD")).trimmed(), rs->text(r, QStringLiteral("UNIFORMNAME")).trimmed(),
                    rs->text(r, QStringLiteral("SUBMAIN")).trimmed()});
    return out;
}
