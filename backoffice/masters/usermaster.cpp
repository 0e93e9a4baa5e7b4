#include "usermaster.h"

#include "cp949.h"
#include "database.h"
#include "login.h"

#include <QSet>

namespace {

const QString kRootProgram = QStringLiteral("*******");

QString prepared(const QString& text, int limit)
{
    return cp949::cut(text, limit).trimmed();
}

}  // namespace

bool UserMaster::listUsers(QList<UserListRow>& rows)
{
    rows.clear();
    // The password is deliberately not read: it is never shown.
    const QString sql = QStringLiteral(
        "SELECT CU.USERID, CU.USERNAME, GT.GRP_NAM, CS.STORENAME, CU.USEYN, CU.USERAUT, CU.STORECD\r\n"
        "  FROM C_USER CU\r\n"
        "       LEFT OUTER JOIN C_STORE CS ON CS.COMPANY = CU.COMPANY AND CS.STORECD = CU.STORECD\r\n"
        "       INNER JOIN C_GONGTONG GT ON GT.L_GRP_COD = '01' AND CU.USERAUT = GT.S_GRP_COD\r\n"
        " WHERE CU.COMPANY = ?\r\n"
        " ORDER BY CU.USEYN DESC NULLS LAST, CU.USERID");
    RecordSet rs;
    long n = 0;
    if (!gfbSqlSelectDB(sql, {gsCompany}, rs, n))
        return false;
    rows.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r) {
        UserListRow u;
        u.userId = rs.text(r, QStringLiteral("USERID"));
        u.userName = rs.text(r, QStringLiteral("USERNAME"));
        u.authorityName = rs.text(r, QStringLiteral("GRP_NAM"));
        u.storeName = rs.text(r, QStringLiteral("STORENAME"));
        u.inUse = rs.text(r, QStringLiteral("USEYN")) == QLatin1String("Y");
        u.authority = rs.text(r, QStringLiteral("USERAUT"));
        u.storeCd = rs.text(r, QStringLiteral("STORECD"));
        rows << u;
    }
    return true;
}

bool UserMaster::listRights(const QString& userId, const QString& authority, QList<UserRightRow>& rows)
{
    rows.clear();
    QString sql = QStringLiteral(
        "SELECT COALESCE(UA.USEYN, 'N') GRANTED,\r\n"
        "       CASE WHEN PL.GUBUN = 2 THEN PL.HANNM ELSE '---' || PL.HANNM END PROGNM,\r\n"
        "       PL.PROGID\r\n"
        "  FROM PROGLIST PL\r\n"
        "       LEFT OUTER JOIN C_USER_AUTH UA ON UA.PROGID = PL.PROGID AND UA.COMPANY = ? AND UA.USERID = ?\r\n"
        " WHERE PL.USEYN = 'Y'\r\n"
        "   AND PL.PROGID <> '*******'\r\n");
    // Shop users work at the terminal only: the back-office screens are not offered to them.
    if (authority == QLatin1String("A"))
        sql += QStringLiteral("   AND PL.PROGID NOT LIKE 'TORVA%'\r\n");
    sql += QStringLiteral(" ORDER BY PL.FORMNO NULLS FIRST, PL.PROGID");
    RecordSet rs;
    long n = 0;
    if (!gfbSqlSelectDB(sql, {gsCompany, userId}, rs, n))
        return false;
    rows.reserve(rs.rowCount());
    for (int r = 0; r < rs.rowCount(); ++r)
        rows << UserRightRow{rs.text(r, QStringLiteral("GRANTED")) == QLatin1String("Y"),
                             rs.text(r, QStringLiteral("PROGNM")), rs.text(r, QStringLiteral("PROGID"))};
    return true;
}

bool UserMaster::listShops(QList<QPair<QString, QString>>& rows)
{
    rows.clear();
    RecordSet rs;
    long n = 0;
    if (!gfbSqlSelectDB(QStringLiteral("SELECT CS.STORECD, CS.STORENAME FROM C_STORE CS\r\n"
                                       " WHERE CS.USEYN = 'Y' AND CS.COMPANY = ?\r\n"
                                       " ORDER BY CS.STORENAME NULLS FIRST, CS.STORECD"),
                        {gsCompany}, rs, n))
        return false;
    for (int r = 0; r < rs.rowCount(); ++r)
        rows << qMakePair(rs.text(r, QStringLiteral("STORECD")), rs.text(r, QStringLiteral("STORENAME")));
    return true;
}

UserMaster::SaveResult UserMaster::save(const QString& editedId, const UserInput& input, const QStringList& granted)
{
    const QString id = prepared(input.userId, kIdLength);
    const QString name = prepared(input.userName, kNameLength);
    // Stored as typed (trimmed): the login program compares it so.
    const QString password = prepared(input.password, kPasswordLength);
    const QString authority = input.authority.trimmed();
    if (id.isEmpty() || name.isEmpty() || authority.isEmpty() || authority == QLatin1String("*"))
        return SaveResult::MissingRequired;
    const QString store = input.storeCd.trimmed().isEmpty() ? QStringLiteral("**") : input.storeCd.trimmed();
    const QString state = input.inUse ? QStringLiteral("Y") : QStringLiteral("N");
    const bool isNew = editedId.trimmed().isEmpty();

    SqlStatement user;
    if (isNew) {
        user.sql = QStringLiteral(
            "INSERT INTO C_USER (COMPANY, USERID, USERNAME, USERPW, USERAUT, USEYN,\r\n"
            "                    STORECD, REGDT, REGUSER, UPDDT, UPDUSER)\r\n"
            "SELECT ?, ?, ?, ?, ?, ?, ?, N.T, ?, N.T, ? FROM (SELECT q_now() T) N");
        user.params = {gsCompany, id, name, secret(password), authority,
                       state, store, gsUserId, gsUserId};
    } else {
        user.sql = QStringLiteral("UPDATE C_USER SET USERNAME = ?, USERID = ?, ");
        user.params = {name, id};
        if (!password.isEmpty()) {
            user.sql += QStringLiteral("USERPW = ?, ");
            user.params << secret(password);
        }
        user.sql += QStringLiteral("USERAUT = ?, USEYN = ?, STORECD = ?,\r\n"
                                   "       UPDDT = q_now(), UPDUSER = ?\r\n"
                                   " WHERE COMPANY = ? AND USERID = ?");
        user.params << authority << state << store << gsUserId << gsCompany << editedId;
    }

    DbTransaction tx;
    if (!tx.ok())
        return SaveResult::Failed;
    long n = 0;
    if (!gfbSqlExecuteDB(user.sql, user.params, n))
        return SaveResult::Failed;
    // The rights of the id being edited, and any left behind under the id being saved. The
    // latter only when the user statement wrote a row, which proves no other user holds that id:
    // an update that found no row (the edited user was deleted meanwhile) must not touch the
    // rights of another user who has the new id.
    if (n > 0) {
        if (!gfbSqlExecuteDB(QStringLiteral("DELETE FROM C_USER_AUTH WHERE COMPANY = ? AND USERID IN (?, ?)"),
                             {gsCompany, editedId, id}, n))
            return SaveResult::Failed;
    } else if (!gfbSqlExecuteDB(QStringLiteral("DELETE FROM C_USER_AUTH WHERE COMPANY = ? AND USERID = ?"),
                                {gsCompany, editedId}, n)) {
        return SaveResult::Failed;
    }
    const QString insertRight = QStringLiteral(
        "INSERT INTO C_USER_AUTH (COMPANY, USERID, PROGID, USEYN) VALUES (?, ?, ?, 'Y')");
    if (!gfbSqlExecuteDB(insertRight, {gsCompany, id, kRootProgram}, n))
        return SaveResult::Failed;
    QSet<QString> written{kRootProgram};
    for (const QString& p : granted) {
        const QString prog = p.trimmed();
        if (prog.isEmpty() || written.contains(prog))
            continue;
        written.insert(prog);
        if (!gfbSqlExecuteDB(insertRight, {gsCompany, id, prog}, n))
            return SaveResult::Failed;
    }
    return tx.commit() ? SaveResult::Saved : SaveResult::Failed;
}

bool UserMaster::remove(const QString& userId)
{
    if (userId.trimmed().isEmpty())
        return false;
    DbTransaction tx;
    if (!tx.ok())
        return false;
    long n = 0;
    if (!gfbSqlExecuteDB(QStringLiteral("DELETE FROM C_USER WHERE COMPANY = ? AND USERID = ?"), {gsCompany, userId}, n))
        return false;
    // Rights of an id without a user would come back to life under a new user of that id.
    if (!gfbSqlExecuteDB(QStringLiteral("DELETE FROM C_USER_AUTH WHERE COMPANY = ? AND USERID = ?"), {gsCompany, userId}, n))
        return false;
    return tx.commit();
}
