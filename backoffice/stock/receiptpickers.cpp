/*
 * Builds picker rows from two sources: schools come from a query written here, items from
 * PurchaseOrders, whose rows are recast field by field. Both lists keep the order their source
 * gives. A failed read comes back as no value, so a caller can tell it from an empty list.
 */
#include "receiptpickers.h"

#include "database.h"
#include "itemcode.h"
#include "login.h"

namespace {

bool isShop(const QString& storeCd) { return !storeCd.isEmpty() && storeCd != QLatin1String("*"); }

}  // namespace

std::optional<QList<ReceiptPickerRow>> ReceiptPickers::schools(const QString& storeCd, Gender gender)
{
    const QString store = storeCd.trimmed();
    // Answered without a query, whereas items() passes such a shop on.
    if (!isShop(store))
        return QList<ReceiptPickerRow>();
    // The LEFT JOIN keeps a school whose level has no code row. DISTINCT needs its sort columns
    // selected, so DISP_SEQ and SUDIVIDE are read though no picker row carries them.
    QString sql = QStringLiteral(
        " SELECT DISTINCT SC.SCHOOLNAME, SC.SCHOOLCD, SU.SUDIVIDE, SC.SCHOOLLEVEL, G25.DISP_SEQ "
        "   FROM C_STORESCHOOL SS "
        "   JOIN C_SCHOOL SC ON SC.COMPANY = SS.COMPANY AND SC.SCHOOLCD = SS.SCHOOLCD "
        "   LEFT JOIN C_GONGTONG G25 ON G25.L_GRP_COD = '25' AND G25.S_GRP_COD = SC.SCHOOLLEVEL "
        "   JOIN C_SCHOOLUNIFORM SU ON SU.COMPANY = SS.COMPANY AND SU.SCHOOLCD = SS.SCHOOLCD "
        "  WHERE SS.COMPANY = ? AND SS.STORECD = ? ");
    SqlParams params{gsCompany, store};
    // This placeholder comes last in the text, so its value must follow company and shop in
    // params.
    if (gender != Gender::All) {
        sql += QStringLiteral(" AND SU.SUDIVIDE = ? ");
        params << (gender == Gender::Boys ? QStringLiteral("1") : QStringLiteral("2"));
    }
    // A level the codes do not know has no display order; it comes first.
    sql += QStringLiteral(" ORDER BY G25.DISP_SEQ NULLS FIRST, SC.SCHOOLNAME NULLS FIRST, SC.SCHOOLCD, SU.SUDIVIDE ");
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<ReceiptPickerRow> out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out.append({rs->text(r, QStringLiteral("SCHOOLCD")).trimmed(), rs->text(r, QStringLiteral("SCHOOLNAME")).trimmed(),
                    rs->text(r, QStringLiteral("SCHOOLLEVEL")).trimmed()});
    return out;
}

std::optional<QList<ReceiptPickerRow>> ReceiptPickers::items(const QString& storeCd, Season season, Gender gender)
{
    // The same base items as the order screen's picker offers.
    const std::optional<QList<PickerItem>> items = PurchaseOrders().pickerItems(storeCd, season, gender);
    if (!items)
        return std::nullopt;
    QList<ReceiptPickerRow> out;
    out.reserve(items->size());
    for (const PickerItem& item : *items)
        out.append({item.code, item.name, item.subMain});
    return out;
}
