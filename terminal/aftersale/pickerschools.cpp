/*
 * Reads a shop's schools in one query, optionally narrowed by gender, and copies the rows into
 * PickerSchool records, keeping a failed read apart from an empty list.
 */
#include "pickerschools.h"

#include "database.h"
#include "login.h"

std::optional<QList<PickerSchool>> shopPickerSchools(const QString& storeCd, const QString& gender)
{
    // The join to C_SCHOOLUNIFORM repeats a school for each matching item, hence DISTINCT. The
    // left join keeps schools whose level has no display order.
    QString sql = QStringLiteral(
        "SELECT DISTINCT CS.SCHOOLNAME, CS.SCHOOLCD, CS.SCHOOLLEVEL, G25.DISP_SEQ"
        " FROM C_STORESCHOOL SS"
        " JOIN C_SCHOOL CS ON CS.COMPANY = SS.COMPANY AND CS.SCHOOLCD = SS.SCHOOLCD"
        " LEFT JOIN C_GONGTONG G25 ON G25.L_GRP_COD = '25' AND G25.S_GRP_COD = CS.SCHOOLLEVEL"
        " JOIN C_SCHOOLUNIFORM SU ON SU.COMPANY = SS.COMPANY AND SU.SCHOOLCD = SS.SCHOOLCD"
        " WHERE SS.COMPANY = ? AND SS.STORECD = ?");
    SqlParams p{gsCompany, storeCd};
    // Other gender text adds no filter. The extra value goes last, matching the position of its
    // placeholder.
    if (gender == QStringLiteral("남") || gender == QStringLiteral("여")) {
        sql += QStringLiteral(" AND SU.SUDIVIDE = ?");
        p << (gender == QStringLiteral("남") ? QStringLiteral("1") : QStringLiteral("2"));
    }
    sql += QStringLiteral(" ORDER BY G25.DISP_SEQ NULLS FIRST, CS.SCHOOLNAME NULLS FIRST, CS.SCHOOLCD");
    const std::optional<RecordSet> rs = db::select(sql, p);
    if (!rs)
        return std::nullopt;
    QList<PickerSchool> out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out << PickerSchool{rs->text(r, QStringLiteral("SCHOOLCD")), rs->text(r, QStringLiteral("SCHOOLNAME")),
                            rs->text(r, QStringLiteral("SCHOOLLEVEL")), rs->text(r, QStringLiteral("DISP_SEQ"))};
    return out;
}
