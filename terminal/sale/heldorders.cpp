#include "heldorders.h"

#include "database.h"
#include "login.h"
#include "storecontext.h"

std::optional<QList<HeldOrderRow>> HeldOrders::sSelectQuery(const QString& ordDt, const HeldOrderFilter& f)
{
    QString sql = QStringLiteral(
        "SELECT OH.REGTM, SC.SCHOOLNAME, OH.CUSTNAME, OH.CUSTTEL, OH.WAITNO, OH.STATNM, OH.ORDDT, OH.ORDSEQ"
        " FROM S_ORDERHEAD OH JOIN C_SCHOOL SC ON SC.COMPANY = OH.COMPANY AND SC.SCHOOLCD = OH.SCHOOLCD"
        " WHERE OH.COMPANY = ? AND OH.STORECD = ? AND OH.ORDDT = ? AND OH.STATNM IN ('판매', '결재')");
    SqlParams p{gsCompany, gsStoreCd, ordDt};
    const QString school = f.schoolCd.trimmed();
    if (!school.isEmpty() && school != QLatin1String("*")) {
        sql += QStringLiteral(" AND OH.SCHOOLCD = ?");
        p << school;
    }
    if (!f.name.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND OH.CUSTNAME LIKE ? ESCAPE '\\'");
        p << QLatin1Char('%') + db::likeEscape(f.name.trimmed()) + QLatin1Char('%');
    }
    if (!f.tel.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND OH.CUSTTEL = ?");
        p << f.tel.trimmed();
    }
    if (!f.waitNo.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND OH.WAITNO = ?");
        p << f.waitNo.trimmed();
    }
    sql += QStringLiteral(" ORDER BY OH.WAITNO, OH.ORDSEQ");
    const std::optional<RecordSet> rs = db::select(sql, p);
    if (!rs)
        return std::nullopt;
    QList<HeldOrderRow> out;
    for (int r = 0; r < rs->rowCount(); ++r) {
        const auto t = [&](const char* c) { return rs->text(r, QLatin1String(c)); };
        out << HeldOrderRow{t("REGTM"), t("SCHOOLNAME"), t("CUSTNAME"), t("CUSTTEL"), t("WAITNO"), t("STATNM"), t("ORDDT"), t("ORDSEQ")};
    }
    return out;
}

Outcome HeldOrders::deleteOrder(const QString& ordDt, const QString& ordSeq)
{
    const SqlParams key{gsCompany, gsStoreCd, ordDt, ordSeq};
    const QString where = QStringLiteral(" WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?");
    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    // Read inside the deletion's transaction, so a payment taken meanwhile is seen.
    const std::optional<qint64> live = db::scalar<qint64>(
        QStringLiteral("SELECT COUNT(*) FROM S_ADJUST") + where + QStringLiteral(" AND COALESCE(CANCELGB, '') = ''"), key);
    if (!live)
        return Outcome::failed();
    if (*live > 0)
        return Outcome::refused(8057);
    QList<SqlStatement> statements;
    for (const char* table : {"S_ORDERDETAIL", "S_REPAIR", "S_REPAIRDETAIL", "S_DELIVERY", "S_ORDERHEAD"})
        statements << SqlStatement{QStringLiteral("DELETE FROM ") + QLatin1String(table) + where, key};
    if (!db::executeAll(statements) || !tx.commit())
        return Outcome::failed();
    return Outcome::done();
}
