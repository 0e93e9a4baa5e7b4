/*
 * Turns typed cells into checked quantities and builds the SQL fragments and the item list that
 * the stock screens have in common. The functions keep no state between calls. cellQuantity and
 * gfSchoolItems return no value on failure, which differs from an empty cell or an empty list.
 */
#include "stockdocument.h"

#include "database.h"
#include "itemcode.h"
#include "login.h"

#include <climits>

// Without an ELSE any other letter gives NULL, which equals no sex code.
const QString kSexCode = QStringLiteral("CASE WHEN U.DIVIDE = 'B' THEN '1' WHEN U.DIVIDE = 'G' THEN '2' END");

// Negated, it differs from the kSexCode comparison: for an item of neither letter this is false,
// so NOT makes it true, while the comparison stays NULL.
QString sexCodeIs(const QString& column)
{
    return QStringLiteral("((U.DIVIDE = 'B' AND %1 = '1') OR (U.DIVIDE = 'G' AND %1 = '2'))").arg(column);
}

QString seasonLetter(Season season) { return season == Season::Winter ? QStringLiteral("N") : QStringLiteral("S"); }

std::optional<CellQuantity> cellQuantity(const QString& text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return CellQuantity{};
    // Commas go wherever they stand: "1,234" reads as 1234, while "," leaves nothing to parse and
    // is refused. Parsing in 64 bits lets 2147483648 be read and then fail the range test.
    QString plain = t;
    plain.remove(QLatin1Char(','));
    bool ok = false;
    const qint64 v = plain.toLongLong(&ok);
    if (!ok || v < INT_MIN || v > INT_MAX)
        return std::nullopt;
    return CellQuantity{false, v};
}

// The name goes in last, so a "%1" inside it is not replaced.
QString quantityRefusal(int gridRow, const QString& itemName)
{
    return QStringLiteral("%1행 %2: 수량은 정수로 입력하시오. 수량과 합계는 -2,147,483,648에서 2,147,483,647 사이여야 합니다.")
        .arg(gridRow)
        .arg(itemName);
}

std::optional<QList<PickerItem>> gfSchoolItems(const QString& storeCd, const QString& season, const QString& divide)
{
    const QString store = storeCd.trimmed();
    const bool oneStore = !store.isEmpty() && store != QLatin1String("*");
    QString sql = QStringLiteral(
        " WITH SCHOOL_UNIFORM AS ( "
        "   SELECT DISTINCT SUBSTR(%1, 1, 4) AS CD "
        "     FROM C_SCHOOLUNIFORM SU "
        "     JOIN C_STORESCHOOL SS ON SS.COMPANY = SU.COMPANY AND SS.SCHOOLCD = SU.SCHOOLCD "
        "     JOIN C_SCHOOL SC ON SC.COMPANY = SS.COMPANY AND SC.SCHOOLCD = SS.SCHOOLCD "
        "     JOIN C_STORE ST ON ST.COMPANY = SS.COMPANY AND ST.STORECD = SS.STORECD "
        "    WHERE SS.COMPANY = ? %2 ) "
        " SELECT DISTINCT UN.UNIFORMNAME, %3 AS CD, UN.SUBMAIN, UN.UNITYPE "
        "   FROM C_UNIFORM UN "
        "   JOIN SCHOOL_UNIFORM S ON S.CD = %3 "
        "  WHERE UN.COMPANY = ? AND UN.UNIFORMCOMSEQ = '' AND UN.USEYN = 'Y' ")
                      .arg(itemCodeSql(QStringLiteral("SU")), oneStore ? QStringLiteral(" AND ST.STORECD = ? ") : QString(),
                           itemCodeSql(QStringLiteral("UN")));
    // Values follow the placeholders' order: company, the optional shop inside the WITH part,
    // company again, then season and divide as their conditions are appended.
    SqlParams params{gsCompany};
    if (oneStore)
        params << store;
    params << gsCompany;
    if (!season.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND UN.SEASON IN ('A', ?) ");
        params << season.trimmed();
    }
    if (!divide.trimmed().isEmpty()) {
        sql += QStringLiteral(" AND (UN.DIVIDE = ? OR UN.MIXUNIFORM = '1') ");
        params << divide.trimmed();
    }
    sql += QStringLiteral(" ORDER BY UN.SUBMAIN NULLS FIRST, UN.UNITYPE NULLS FIRST, UN.UNIFORMNAME NULLS FIRST, CD ");
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<PickerItem> out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out.append({rs->text(r, QStringLiteral("CD")).trimmed(), rs->text(r, QStringLiteral("UNIFORMNAME")).trimmed(),
                    rs->text(r, QStringLiteral("SUBMAIN")).trimmed()});
    return out;
}
