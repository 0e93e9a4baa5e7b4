#include "references.h"

#include "database.h"
#include "itemcode.h"

#include <QList>

#include <optional>

namespace {

// A table whose rows name a record: the record's company is in COMPANY, its code in `column` (a
// column, or an expression over the row's columns).
struct Referrer {
    QString table;
    QString column;
    const char* description;  // UTF-8, as the user reads it
};

Referrer referrer(const char* table, const char* column, const char* description)
{
    return {QLatin1String(table), QLatin1String(column), description};
}

// Every table whose rows name a shop. Only tables that exist are listed: a missing one would fail
// the check and with it every delete.
const QList<Referrer>& storeReferrers()
{
    static const QList<Referrer> list = {
        referrer("C_USER", "STORECD", "사용자"),
        referrer("C_STORESCHOOL", "STORECD", "취급학교"),
        referrer("S_ORDERHEAD", "STORECD", "판매"),  // every later order and payment table hangs off a head
        referrer("S_RETURN", "STORECD", "반품"),
        referrer("T_ORDER", "STORECD", "발주"),
        referrer("T_INBOUND", "STORECD", "입고"),
        referrer("T_OUTBOUND", "STORECD", "출고"),
        referrer("T_BASSTOCKQTY", "STORECD", "기초재고"),
        referrer("T_STORE_CLOSE", "STORECD", "영업마감"),
    };
    return list;
}

// Every table whose rows name a brand. Prices, contracts and the brand's own size tables are left
// behind by a deletion on purpose; a shop would silently change brand with the code's next owner.
const QList<Referrer>& brandReferrers()
{
    static const QList<Referrer> list = {
        referrer("C_STORE", "BRANDCD", "매장"),
    };
    return list;
}

// Every table whose rows name a school. The deletion backups are kept apart and read by nobody.
const QList<Referrer>& schoolReferrers()
{
    static const QList<Referrer> list = {
        referrer("C_STORESCHOOL", "SCHOOLCD", "취급학교"),
        referrer("C_SCHOOLUNIFORM", "SCHOOLCD", "착용복종"),
        referrer("C_TRANSSCHOOL", "SCHOOLCD", "전용복종"),
        referrer("C_SCHOOLNOTICE", "SCHOOLCD", "학교 공지"),
        referrer("C_G2B", "SCHOOLCD", "주관구매 계약"),
        referrer("C_G2B_STUDENT", "SCHOOLCD", "주관구매 학생명단"),
        referrer("C_PRICE", "SCHOOLCD", "단가"),
        referrer("S_ORDERHEAD", "SCHOOLCD", "판매"),
        referrer("S_ORDERDETAIL", "SCHOOLCD", "판매"),
        referrer("S_RETURN", "SCHOOLCD", "반품"),
        referrer("T_ORDER", "SCHOOLCD", "발주"),
        referrer("T_INBOUND", "SCHOOLCD", "입고"),
        referrer("T_OUTBOUND", "SCHOOLCD", "출고"),
        referrer("T_BASSTOCKQTY", "SCHOOLCD", "기초재고"),
    };
    return list;
}

// Every table whose rows name an item or one of its sub-items by the item code: a base item's
// code begins every code of its family.
const QList<Referrer>& itemReferrers()
{
    static const QList<Referrer> list = {
        {QStringLiteral("C_SCHOOLUNIFORM"), itemCodeSql(QString()), "착용복종"},
        referrer("C_TRANSUNIFORM", "UNIFORMCD", "전용복종"),
        referrer("C_PRICE", "UNIFORMCD", "단가"),
        referrer("S_ORDERDETAIL", "UNIFORMCD", "판매"),
        referrer("S_RETURN", "UNIFORMCD", "반품"),
        referrer("T_ORDER", "UNIFORMCD", "발주"),
        referrer("T_INBOUND", "UNIFORMCD", "입고"),
        referrer("T_OUTBOUND", "UNIFORMCD", "출고"),
        referrer("T_BASSTOCKQTY", "UNIFORMCD", "기초재고"),
    };
    return list;
}

// How a record's code is found in a referrer's column: the code itself, or every code it begins.
enum class Match { Code, Family };

bool referencedBy(const QList<Referrer>& referrers, const QString& company, const QString& code, Match match,
                  QString* referredBy)
{
    referredBy->clear();
    const QString test = match == Match::Code ? QStringLiteral("= ?") : QStringLiteral("LIKE ? ESCAPE '\\'");
    const QString value = match == Match::Code ? code : db::likeEscape(code) + QLatin1Char('%');
    for (const Referrer& r : referrers) {
        const std::optional<RecordSet> rs = db::select(
            QStringLiteral(" SELECT 1 AS HIT FROM %1 WHERE COMPANY = ? AND %2 %3 LIMIT 1 ").arg(r.table, r.column, test),
            {company, value});
        if (!rs)
            return false;
        if (!rs->isEmpty()) {
            *referredBy = QString::fromUtf8(r.description);
            return true;
        }
    }
    return true;
}

// The record's delete: the statement and whether it must find exactly one row.
struct Deletion {
    QString sql;
    SqlParams params;
    bool oneRow = true;
};

Removal removeUnreferenced(const QList<Referrer>& referrers, const QString& company, const QString& code, Match match,
                           const Deletion& deletion, QString* referredBy)
{
    DbTransaction tx;
    if (!tx.ok() || !referencedBy(referrers, company, code, match, referredBy))
        return Removal::Failed;
    if (!referredBy->isEmpty())
        return Removal::Referenced;
    if (deletion.oneRow) {
        switch (db::executeOne(deletion.sql, deletion.params)) {
        case db::One::Done:
            break;
        case db::One::NoRow:
            return Removal::Gone;
        case db::One::Failed:
            return Removal::Failed;
        }
    } else if (!db::execute(deletion.sql, deletion.params)) {
        return Removal::Failed;
    }
    return tx.commit() ? Removal::Removed : Removal::Failed;
}

Removal removeByCode(const QList<Referrer>& referrers, const char* table, const char* column, const QString& company,
                     const QString& code, QString* referredBy)
{
    const QString key = code.trimmed();
    return removeUnreferenced(referrers, company, key, Match::Code,
                              {QStringLiteral(" DELETE FROM %1 WHERE COMPANY = ? AND %2 = ? ")
                                   .arg(QLatin1String(table), QLatin1String(column)),
                               {company, key}},
                              referredBy);
}

}  // namespace

Removal removeStore(const QString& company, const QString& storeCd, QString* referredBy)
{
    return removeByCode(storeReferrers(), "C_STORE", "STORECD", company, storeCd, referredBy);
}

Removal removeBrand(const QString& company, const QString& brandCd, QString* referredBy)
{
    return removeByCode(brandReferrers(), "C_BRAND", "BRANDCD", company, brandCd, referredBy);
}

Removal removeSchool(const QString& company, const QString& schoolCd, QString* referredBy)
{
    return removeByCode(schoolReferrers(), "C_SCHOOL", "SCHOOLCD", company, schoolCd, referredBy);
}

Removal removeItem(const QString& company, const QString& season, const QString& divide, const QString& seq,
                   QString* referredBy)
{
    const QString s = season.trimmed(), d = divide.trimmed(), q = seq.trimmed();
    return removeUnreferenced(itemReferrers(), company, itemCode(s, d, q, QString()), Match::Family,
                              {QStringLiteral(" DELETE FROM C_UNIFORM WHERE COMPANY = ? AND SEASON = ? AND DIVIDE = ? AND UNIFORMSEQ = ? "),
                               {company, s, d, q}, false},
                              referredBy);
}

Outcome removalOutcome(Removal removal, const QString& referredBy, const QString& referenced, const QString& gone)
{
    switch (removal) {
    case Removal::Removed:
        return Outcome::done();
    case Removal::Referenced:
        return Outcome::refused(referenced.arg(referredBy));
    case Removal::Gone:
        return Outcome::refused(gone);
    case Removal::Failed:
        break;
    }
    return Outcome::failed();
}
