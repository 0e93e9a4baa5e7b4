#pragma once

#include "outcome.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

// The users of the login company (C_USER) and the program-list entries each may open
// (C_USER_AUTH), which the main window's menu tree follows. A password never leaves this class:
// the list does not read it and the audit and error rows never show it.

struct UserListRow {
    QString userId;
    QString userName;
    QString authorityName;  // GRP_NAM of the authority code, group '01'
    QString storeName;      // empty for "**" or a shop that no longer exists
    bool inUse = false;     // USEYN 'Y'
    QString authority;      // USERAUT
    QString storeCd;        // STORECD as stored ("**" for none)
};

struct UserRightRow {
    bool granted = false;
    QString name;    // a folder's name, or "---" before any other entry's name
    QString progId;
};

struct UserInput {
    QString userId;
    QString userName;
    // Empty keeps the stored password of an existing user; a new user may have none.
    QString password;
    QString authority;  // a code of group '01'; empty or "*" means none chosen
    QString storeCd;    // "**" for no shop of their own
    bool inUse = true;
};

class UserMaster {
public:
    // Column sizes of C_USER, in CP949 bytes.
    static constexpr int kIdBytes = 10;
    static constexpr int kNameBytes = 22;
    static constexpr int kPasswordBytes = 10;

    // The company's users whose authority code has a row of group '01', in use first, each part
    // by id. None when the read failed (already reported).
    std::optional<QList<UserListRow>> listUsers() const;

    // Every program-list entry in use (the root excepted) with the user's stored marks, in
    // display order; authority "A" leaves out the back-office screens. None when the read
    // failed (already reported).
    std::optional<QList<UserRightRow>> listRights(const QString& userId, const QString& authority) const;

    // Open shops of the company by name, as (code, name).
    std::optional<QList<QPair<QString, QString>>> listShops() const;

    // Inserts the user (editedId empty) or updates the row of editedId, which may take a new id;
    // then replaces the user's rights with the root entry and `granted`. One transaction. The
    // texts are trimmed and stored whole: one that does not fit its column is refused, as are a
    // missing required input, an id another user holds, and an edited user deleted meanwhile.
    Outcome save(const QString& editedId, const UserInput& input, const QStringList& granted);

    // Deletes the user and the user's rights in one transaction; refused when no user is given or
    // the user is already gone.
    Outcome remove(const QString& userId);
};
