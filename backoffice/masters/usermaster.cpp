#include "usermaster.h"

#include "cp949check.h"
#include "database.h"
#include "login.h"
#include "messages.h"

#include <QSet>

namespace {

// Messages of this screen: catalogue numbers, and the captions a refusal of a text names.
constexpr int kMissingRequired = 22;  // the green boxes must be filled in
constexpr int kIdTaken = 9001;        // another user holds the id
constexpr int kNoSuchUser = 9002;     // the user was deleted meanwhile
const QString kIdCaption = QStringLiteral("아이디");
const QString kNameCaption = QStringLiteral("이름");
const QString kPasswordCaption = QStringLiteral("비밀번호");

const QString kRootProgram = QStringLiteral("*******");
const QString kSaveLabel = QStringLiteral("UserMaster : save");

enum class UserWrite { Done, NoRow, IdTaken, Failed };

// The statement that may meet another user's id (a new user, or a new id). A duplicate key is
// the screen's refusal and never the engine's text; any other failure is reported here, once.
UserWrite writeUser(const SqlStatement& statement)
{
    long n = 0;
    if (db::execQuiet(statement.sql, statement.params, &n))
        return n == 0 ? UserWrite::NoRow : UserWrite::Done;
    if (db::lastErrorIsDuplicateKey())
        return UserWrite::IdTaken;
    gsErrorLog(db::errorInfo(db::lastError()), kSaveLabel, db::inlineParams(statement.sql, statement.params));
    return UserWrite::Failed;
}

}  // namespace

std::optional<QList<UserListRow>> UserMaster::listUsers() const
{
    // The password is deliberately not read: it is never shown.
    const std::optional<RecordSet> rs = db::select(QStringLiteral(
        "SELECT CU.USERID, CU.USERNAME, GT.GRP_NAM, CS.STORENAME, CU.USEYN, CU.USERAUT, CU.STORECD\r\n"
        "  FROM C_USER CU\r\n"
        "       LEFT OUTER JOIN C_STORE CS ON CS.COMPANY = CU.COMPANY AND CS.STORECD = CU.STORECD\r\n"
        "       INNER JOIN C_GONGTONG GT ON GT.L_GRP_COD = '01' AND CU.USERAUT = GT.S_GRP_COD\r\n"
        " WHERE CU.COMPANY = ?\r\n"
        " ORDER BY CU.USEYN DESC NULLS LAST, CU.USERID"),
        {gsCompany});
    if (!rs)
        return std::nullopt;
    QList<UserListRow> rows;
    rows.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r) {
        UserListRow u;
        u.userId = rs->text(r, QStringLiteral("USERID"));
        u.userName = rs->text(r, QStringLiteral("USERNAME"));
        u.authorityName = rs->text(r, QStringLiteral("GRP_NAM"));
        u.storeName = rs->text(r, QStringLiteral("STORENAME"));
        u.inUse = rs->text(r, QStringLiteral("USEYN")) == QLatin1String("Y");
        u.authority = rs->text(r, QStringLiteral("USERAUT"));
        u.storeCd = rs->text(r, QStringLiteral("STORECD"));
        rows << u;
    }
    return rows;
}

std::optional<QList<UserRightRow>> UserMaster::listRights(const QString& userId, const QString& authority) const
{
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
    const std::optional<RecordSet> rs = db::select(sql, {gsCompany, userId});
    if (!rs)
        return std::nullopt;
    QList<UserRightRow> rows;
    rows.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r)
        rows << UserRightRow{rs->text(r, QStringLiteral("GRANTED")) == QLatin1String("Y"),
                             rs->text(r, QStringLiteral("PROGNM")), rs->text(r, QStringLiteral("PROGID"))};
    return rows;
}

std::optional<QList<QPair<QString, QString>>> UserMaster::listShops() const
{
    const std::optional<RecordSet> rs = db::select(QStringLiteral("SELECT CS.STORECD, CS.STORENAME FROM C_STORE CS\r\n"
                                                                  " WHERE CS.USEYN = 'Y' AND CS.COMPANY = ?\r\n"
                                                                  " ORDER BY CS.STORENAME NULLS FIRST, CS.STORECD"),
                                                   {gsCompany});
    if (!rs)
        return std::nullopt;
    QList<QPair<QString, QString>> rows;
    for (int r = 0; r < rs->rowCount(); ++r)
        rows << qMakePair(rs->text(r, QStringLiteral("STORECD")), rs->text(r, QStringLiteral("STORENAME")));
    return rows;
}

Outcome UserMaster::save(const QString& editedId, const UserInput& input, const QStringList& granted)
{
    const QString id = input.userId.trimmed();
    const QString name = input.userName.trimmed();
    // Stored as typed (trimmed): the login program compares it so.
    const QString password = input.password.trimmed();
    const QString authority = input.authority.trimmed();
    if (id.isEmpty() || name.isEmpty() || authority.isEmpty() || authority == QLatin1String("*"))
        return Outcome::refused(kMissingRequired);
    if (const std::optional<QString> tooLong = cp949Overflow(
            {{kIdCaption, id, kIdBytes}, {kNameCaption, name, kNameBytes}, {kPasswordCaption, password, kPasswordBytes}}))
        return Outcome::refused(*tooLong);
    const QString store = input.storeCd.trimmed().isEmpty() ? QStringLiteral("**") : input.storeCd.trimmed();
    const QString state = input.inUse ? QStringLiteral("Y") : QStringLiteral("N");
    const bool isNew = editedId.trimmed().isEmpty();
    const bool newId = isNew || id != editedId;

    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    if (newId) {
        const std::optional<qint64> holders = db::scalar<qint64>(
            QStringLiteral("SELECT COUNT(*) FROM C_USER WHERE COMPANY = ? AND USERID = ?"), {gsCompany, id});
        if (!holders)
            return Outcome::failed();
        if (*holders > 0)
            return Outcome::refused(kIdTaken);
    }

    SqlStatement user;
    if (isNew) {
        user.sql = QStringLiteral(
            "INSERT INTO C_USER (COMPANY, USERID, USERNAME, USERPW, USERAUT, USEYN,\r\n"
            "                    STORECD, REGDT, REGUSER, UPDDT, UPDUSER)\r\n"
            "SELECT ?, ?, ?, ?, ?, ?, ?, N.T, ?, N.T, ? FROM (SELECT q_now() T) N");
        user.params = {gsCompany, id, name, secret(password), authority, state, store, gsUserId, gsUserId};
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

    if (newId) {
        // Another user may have taken the id since the check.
        switch (writeUser(user)) {
        case UserWrite::Done:
            break;
        case UserWrite::IdTaken:
            return Outcome::refused(kIdTaken);
        case UserWrite::NoRow:
            return Outcome::refused(kNoSuchUser);
        case UserWrite::Failed:
            return Outcome::failed();
        }
    } else {
        switch (db::executeOne(user.sql, user.params)) {
        case db::One::Done:
            break;
        case db::One::NoRow:
            // The rights must not be written for a user who no longer exists.
            return Outcome::refused(kNoSuchUser);
        case db::One::Failed:
            return Outcome::failed();
        }
    }

    // The rights of the id being edited, and any left behind under the id being saved (older data
    // of a deleted user), which would otherwise come back to life.
    if (!db::execute(QStringLiteral("DELETE FROM C_USER_AUTH WHERE COMPANY = ? AND USERID IN (?, ?)"),
                     {gsCompany, editedId, id}))
        return Outcome::failed();
    const QString insertRight = QStringLiteral(
        "INSERT INTO C_USER_AUTH (COMPANY, USERID, PROGID, USEYN) VALUES (?, ?, ?, 'Y')");
    if (!db::execute(insertRight, {gsCompany, id, kRootProgram}))
        return Outcome::failed();
    QSet<QString> written{kRootProgram};
    for (const QString& p : granted) {
        const QString prog = p.trimmed();
        if (prog.isEmpty() || written.contains(prog))
            continue;
        written.insert(prog);
        if (!db::execute(insertRight, {gsCompany, id, prog}))
            return Outcome::failed();
    }
    return tx.commit() ? Outcome::done() : Outcome::failed();
}

Outcome UserMaster::remove(const QString& userId)
{
    if (userId.trimmed().isEmpty())
        return Outcome::refused(kNoSuchUser);
    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    switch (db::executeOne(QStringLiteral("DELETE FROM C_USER WHERE COMPANY = ? AND USERID = ?"), {gsCompany, userId})) {
    case db::One::Done:
        break;
    case db::One::NoRow:
        return Outcome::refused(kNoSuchUser);
    case db::One::Failed:
        return Outcome::failed();
    }
    // Rights of an id without a user would come back to life under a new user of that id.
    if (!db::execute(QStringLiteral("DELETE FROM C_USER_AUTH WHERE COMPANY = ? AND USERID = ?"), {gsCompany, userId}))
        return Outcome::failed();
    return tx.commit() ? Outcome::done() : Outcome::failed();
}
