/*
 * Fills the pickers of a reservation balance window and runs its balance query. The calls take the
 * company from gsCompany and the brand from the shop held by m_scope, which also turns combo
 * positions into SQL conditions or level values. No call depends on another having run first.
 */
#include "reservationprep.h"

#include "database.h"
#include "login.h"
#include "storecontext.h"

std::optional<QList<ViewChoice>> ReservationPrep::schools(int levelPos, int genderPos)
{
    // A school handled by several of the brand's shops joins once per shop; DISTINCT brings it
    // back to one row.
    QString sql = QStringLiteral(
        " SELECT DISTINCT SC.SCHOOLCD, SC.SCHOOLNAME "
        "   FROM C_SCHOOL SC "
        "   JOIN C_STORESCHOOL SS ON SS.COMPANY = SC.COMPANY AND SS.SCHOOLCD = SC.SCHOOLCD "
        "   JOIN C_STORE ST ON ST.COMPANY = SS.COMPANY AND ST.STORECD = SS.STORECD "
        "  WHERE SC.COMPANY = ? AND ST.BRANDCD = ? AND SC.USEYN = 'Y' AND SS.USEYN = 'Y' AND ST.USEYN = 'Y' ");
    SqlParams params{gsCompany, m_scope.store().brandCd};
    // The level condition gets the parameter list to bind its own values, so it must be appended
    // after the text holding the company and brand placeholders.
    sql += m_scope.levelCondition(levelPos, QStringLiteral("SC.SCHOOLLEVEL"), &params);
    sql += m_scope.divisionCondition(genderPos, QStringLiteral("SC.SCHOOLDIVIDE"));
    sql += QStringLiteral(" ORDER BY SC.SCHOOLNAME NULLS FIRST, SC.SCHOOLCD ");
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<ViewChoice> out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out << ViewChoice{rs->text(r, QStringLiteral("SCHOOLCD")).trimmed(), rs->text(r, QStringLiteral("SCHOOLNAME")).trimmed(), {}};
    return out;
}

std::optional<QList<ViewChoice>> ReservationPrep::items(int levelPos, const QString& schoolCd, int genderPos, int seasonPos)
{
    // The two EXISTS tests are not tied to each other: the shop handling the school may be of
    // another brand.
    QString schoolRows = QStringLiteral(
        " SELECT SU.SEASON, SU.DIVIDE, SU.UNIFORMSEQ, SU.UNIFORMCOMSEQ "
        "   FROM C_SCHOOLUNIFORM SU "
        "   JOIN C_SCHOOL SC ON SC.COMPANY = SU.COMPANY AND SC.SCHOOLCD = SU.SCHOOLCD "
        "  WHERE SU.COMPANY = ? "
        "    AND EXISTS (SELECT 1 FROM C_STORESCHOOL SS WHERE SS.COMPANY = SU.COMPANY AND SS.SCHOOLCD = SU.SCHOOLCD) "
        "    AND EXISTS (SELECT 1 FROM C_STORE ST WHERE ST.COMPANY = SU.COMPANY AND ST.BRANDCD = ?) ");
    SqlParams params{gsCompany, m_scope.store().brandCd};
    schoolRows += m_scope.levelCondition(levelPos, QStringLiteral("SC.SCHOOLLEVEL"), &params);
    if (!schoolCd.trimmed().isEmpty()) {
        // Appended after the level condition, so the school code is bound last, matching its
        // placeholder.
        schoolRows += QStringLiteral(" AND SU.SCHOOLCD = ? ");
        params << schoolCd.trimmed();
    }
    return m_scope.baseItemsWorn(schoolRows, params, genderPos, seasonPos);
}

std::optional<QList<BalanceRow>> ReservationPrep::balance(const ReservationPrepFilter& f)
{
    BalanceFilter b;
    b.company = gsCompany;
    b.brandCd = m_scope.store().brandCd;
    b.orderFrom = f.orderFrom;
    b.orderTo = f.orderTo;
    b.yearFrom = f.yearFrom;
    b.yearTo = f.yearTo;
    b.seasonPos = f.seasonPos;
    b.genderPos = f.genderPos;
    b.levels = m_scope.levelsAt(f.levelPos);
    // Trimmed so that a code of blanks counts as empty, which selects every school; the item code
    // below likewise.
    b.schoolCd = f.schoolCd.trimmed();
    b.itemCd = f.itemCd.trimmed();
    return ReservationBalanceQuery().run(b);
}
