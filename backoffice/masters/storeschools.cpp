/*
 * Reads and writes which schools a store handles, with each statement bound to the login company
 * in gsCompany. listStores counts the handled schools per level for the store list, listSchools
 * reads the two complementary school lists of one store, and save turns the codes moved between
 * them into deletes and inserts inside one transaction. The reads give nullopt when the database
 * call fails, so a caller can tell that from an empty list. No state is kept between calls, so
 * save looks the store up again before it writes.
 */
#include "storeschools.h"

#include "database.h"
#include "login.h"

#include <QSet>

namespace {

// The texts this screen makes for its refusals.
const QString kNoStore = QStringLiteral("선택한 매장이 없습니다. 매장을 다시 조회하여 선택하십시오.");

// Trims the codes, drops blank ones and keeps the first of each duplicate in the given order: "
// 12", "", "12 ", "7" becomes "12", "7". save puts both its lists through it, so its comparison of
// the two works on trimmed codes.
QStringList cleaned(const QStringList& codes)
{
    QStringList out;
    QSet<QString> seen;
    for (const QString& c : codes) {
        const QString code = c.trimmed();
        if (code.isEmpty() || seen.contains(code))
            continue;
        seen.insert(code);
        out << code;
    }
    return out;
}

}  // namespace

// The inner query counts rows per store and level, the CASE columns move each count to its level's
// column, and the outer SUM folds them into one row per store. With 3 schools of level '1' and 2
// of level '3' the two joined rows become midCnt 3, hitCnt 0, lowCnt 2. The outer join keeps a
// store without schools, with zeros.
std::optional<QList<StoreSchoolCount>> StoreSchools::listStores(const QString& storeName,
                                                                bool withoutSchoolsOnly) const
{
    // Counts per level of the handled schools; a school of another level counts nowhere, and a
    // school no longer in use still counts.
    QString sql = QStringLiteral(
        "SELECT T.STORECD, T.STORENAME,\r\n"
        "       CAST(SUM(COALESCE(T.LOWCNT, 0)) AS INTEGER) LOWCNT,\r\n"
        "       CAST(SUM(COALESCE(T.MIDCNT, 0)) AS INTEGER) MIDCNT,\r\n"
        "       CAST(SUM(COALESCE(T.HITCNT, 0)) AS INTEGER) HITCNT\r\n"
        "  FROM (SELECT CS.STORECD, CS.STORENAME, CS.USEYN,\r\n"
        "               CASE WHEN CNT.SCHOOLLEVEL = '1' THEN CNT.CNT ELSE 0 END MIDCNT,\r\n"
        "               CASE WHEN CNT.SCHOOLLEVEL = '2' THEN CNT.CNT ELSE 0 END HITCNT,\r\n"
        "               CASE WHEN CNT.SCHOOLLEVEL = '3' THEN CNT.CNT ELSE 0 END LOWCNT\r\n"
        "          FROM C_STORE CS\r\n"
        "               LEFT OUTER JOIN (SELECT SS.COMPANY, SS.STORECD, SC.SCHOOLLEVEL, COUNT(SS.SCHOOLCD) CNT\r\n"
        "                                  FROM C_STORESCHOOL SS\r\n"
        "                                       INNER JOIN C_SCHOOL SC ON SC.COMPANY = SS.COMPANY AND SC.SCHOOLCD = SS.SCHOOLCD\r\n"
        "                                 WHERE SS.COMPANY = ?\r\n"
        "                                   AND SS.USEYN = 'Y'\r\n"
        "                                 GROUP BY SS.COMPANY, SS.STORECD, SC.SCHOOLLEVEL) CNT\r\n"
        "                            ON CNT.COMPANY = CS.COMPANY AND CNT.STORECD = CS.STORECD\r\n"
        "         WHERE CS.COMPANY = ?) T\r\n"
        " WHERE 1 = 1\r\n");
    // The markers bind in text order: the company inside the counting subquery, then the company
    // of the stores. The name's condition is appended after both, so its value must follow them.
    SqlParams params{gsCompany, gsCompany};
    const QString name = storeName.trimmed();
    if (!name.isEmpty()) {
        // The whole name; the original server ignored trailing blanks and letter case.
        sql += QStringLiteral("   AND UPPER(RTRIM(T.STORENAME)) = UPPER(?)\r\n");
        params << name;
    }
    // USEYN is not selected but has to be grouped, because the ORDER BY sorts on it.
    sql += QStringLiteral(" GROUP BY T.STORECD, T.STORENAME, T.USEYN\r\n");
    // The test is on sums, which exist only after the grouping, so it has to be HAVING. A store
    // whose schools are all of some other level also sums to 0 and is kept.
    if (withoutSchoolsOnly)
        sql += QStringLiteral(
            "HAVING SUM(COALESCE(T.LOWCNT, 0)) + SUM(COALESCE(T.MIDCNT, 0)) + SUM(COALESCE(T.HITCNT, 0)) = 0\r\n");
    // STORECD comes last so that stores of the same name keep a fixed order from one read to the
    // next.
    sql += QStringLiteral(" ORDER BY T.USEYN DESC NULLS LAST, T.STORENAME NULLS FIRST, T.STORECD");

    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<StoreSchoolCount> rows;
    rows.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r) {
        StoreSchoolCount c;
        c.storeCd = rs->text(r, QStringLiteral("STORECD"));
        c.storeName = rs->text(r, QStringLiteral("STORENAME"));
        c.lowCnt = rs->number(r, QStringLiteral("LOWCNT"));
        c.midCnt = rs->number(r, QStringLiteral("MIDCNT"));
        c.hitCnt = rs->number(r, QStringLiteral("HITCNT"));
        rows << c;
    }
    return rows;
}

// Builds one statement for either list: the registered one joins the store's C_STORESCHOOL rows,
// the other excludes the schools that have such a row. A school in use is therefore in exactly one
// of the two lists.
std::optional<QList<StoreSchoolLine>> StoreSchools::listSchools(const QString& storeCd, bool registered) const
{
    QString sql = QStringLiteral(
        "SELECT SC.SCHOOLCD CD, GT25.GRP_NAM LEVL, GT24.GRP_NAM DIVIDE, SC.SCHOOLNAME\r\n"
        "  FROM C_SCHOOL SC\r\n");
    if (registered)
        sql += QStringLiteral(
            "       INNER JOIN C_STORESCHOOL SS ON SS.COMPANY = SC.COMPANY AND SS.SCHOOLCD = SC.SCHOOLCD\r\n");
    // Outer joins, so a school whose level or division has no common-code row still appears.
    sql += QStringLiteral(
        "       LEFT OUTER JOIN C_GONGTONG GT25 ON GT25.L_GRP_COD = '25' AND GT25.S_GRP_COD = SC.SCHOOLLEVEL\r\n"
        "       LEFT OUTER JOIN C_GONGTONG GT24 ON GT24.L_GRP_COD = '24' AND GT24.S_GRP_COD = SC.SCHOOLDIVIDE\r\n"
        " WHERE SC.COMPANY = ?\r\n"
        "   AND SC.USEYN = 'Y'\r\n");
    // Either branch adds exactly one marker after the company's, so the same parameter list fits
    // both forms.
    if (registered)
        sql += QStringLiteral("   AND SS.STORECD = ?\r\n");
    else
        sql += QStringLiteral(
            "   AND NOT EXISTS (SELECT 1 FROM C_STORESCHOOL SS\r\n"
            "                    WHERE SS.COMPANY = SC.COMPANY AND SS.SCHOOLCD = SC.SCHOOLCD AND SS.STORECD = ?)\r\n");
    sql += QStringLiteral(
        " ORDER BY SC.SCHOOLLEVEL NULLS FIRST, SC.SCHOOLDIVIDE NULLS FIRST, SC.SCHOOLNAME NULLS FIRST, SC.SCHOOLCD");

    const std::optional<RecordSet> rs = db::select(sql, {gsCompany, storeCd.trimmed()});
    if (!rs)
        return std::nullopt;
    QList<StoreSchoolLine> rows;
    rows.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r)
        rows << StoreSchoolLine{rs->text(r, QStringLiteral("CD")), rs->text(r, QStringLiteral("LEVL")),
                                rs->text(r, QStringLiteral("DIVIDE")), rs->text(r, QStringLiteral("SCHOOLNAME"))};
    return rows;
}

Outcome StoreSchools::save(const QString& storeCd, const QStringList& added, const QStringList& removed)
{
    const QString store = storeCd.trimmed();
    if (store.isEmpty())
        return Outcome::refused(kNoStore);
    const QStringList in = cleaned(added);
    QStringList out;
    // A code in both lists counts as added: with A, B added and B, C removed, only C is deleted,
    // and B keeps an existing row untouched.
    for (const QString& code : cleaned(removed))
        if (!in.contains(code))
            out << code;
    // Tested before the transaction opens, so in this case the store is not looked up either.
    if (in.isEmpty() && out.isEmpty())
        return Outcome::done();

    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    // Schools registered for a store deleted meanwhile would belong to the next store of its code.
    const std::optional<qint64> stores = db::scalar<qint64>(
        QStringLiteral("SELECT COUNT(*) FROM C_STORE WHERE COMPANY = ? AND STORECD = ?"), {gsCompany, store});
    // No value means the read failed; a count of 0 is an answer, refused with a text for the user.
    if (!stores)
        return Outcome::failed();
    if (*stores == 0)
        return Outcome::refused(kNoStore);
    for (const QString& code : out) {
        if (!db::execute(QStringLiteral("DELETE FROM C_STORESCHOOL WHERE COMPANY = ? AND STORECD = ? AND SCHOOLCD = ?"),
                         {gsCompany, store, code}))
            return Outcome::failed();
    }
    // The time is taken once in the subquery N, so REGDT and UPDDT of a new row are equal.
    for (const QString& code : in) {
        // A school another user registered meanwhile keeps its row as it is.
        if (!db::execute(QStringLiteral("INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD, USEYN, REGDT, REGUSER, UPDDT, UPDUSER)\r\n"
                                        "SELECT ?, ?, ?, 'Y', N.T, ?, N.T, ? FROM (SELECT q_now() T) N WHERE 1 = 1\r\n"
                                        "ON CONFLICT (COMPANY, STORECD, SCHOOLCD) DO NOTHING"),
                         {gsCompany, store, code, gsUserId, gsUserId}))
            return Outcome::failed();
    }
    return tx.commit() ? Outcome::done() : Outcome::failed();
}
