/*
 * Lists and saves the sort numbers of one company's unit types and base items. Each list method
 * turns a query into lines of text for a grid, and the matching save method takes such lines back
 * with the orders as typed. Both saves follow the same steps: skip lines that name nothing, have
 * readOrder turn the typed text into a number, collect one UPDATE per line and hand the collection
 * over in a single call. A refused text ends the save while statements are still being collected,
 * so nothing has been written by then.
 */
#include "displayorders.h"

#include "database.h"
#include "itemcode.h"
#include "login.h"
#include "numbers.h"

#include <limits>

namespace {

// The texts this screen makes for its refusals.
const QString kDecimal = QStringLiteral("%1행의 정렬 \"%2\"에 소수점이 있습니다. 정렬은 정수로 입력하십시오. 저장하지 않았습니다.");
const QString kGrouping = QStringLiteral("%1행의 정렬 \"%2\"의 쉼표 위치가 올바르지 않습니다. 숫자만 입력하십시오. 저장하지 않았습니다.");
const QString kRange = QStringLiteral("%1행의 정렬 \"%2\"은(는) 너무 큰 숫자입니다. %3부터 %4까지 입력하십시오. 저장하지 않았습니다.");

// The group code both reads the unit types and joins them to the items. The label is what
// saveUnitTypeOrders recognises a listed line by, so listing and saving must use the same text.
const QString kUnitTypeGroup = QStringLiteral("01");
const QString kUnitTypeLabel = QStringLiteral("품종");
const QString kUnitTypeGroupOrder = QStringLiteral("9");

// DISP_SEQ is an INTEGER column on both engines.
constexpr qint64 kOrderMin = std::numeric_limits<qint32>::min();
constexpr qint64 kOrderMax = std::numeric_limits<qint32>::max();

}  // namespace

// Returns the number, or none with *refusal filled in; *refusal is left alone on success, so
// callers test the returned value. "12" gives 12 and an empty cell gives 0, while "1.5" in the
// third line is refused with a text that names row 3.
std::optional<int> DisplayOrders::readOrder(int row, const QString& typed, Outcome* refusal) const
{
    const ParsedNumber n = checkStrictNumber(typed, kOrderMin, kOrderMax);
    const QString shown = typed.trimmed();
    switch (n.error) {
    case NumberError::None:
        return int(n.value);
    case NumberError::Empty:
    case NumberError::NotANumber:
        // A cell that holds no number counts as 0, as the grid shows it once read.
        return 0;
    case NumberError::Decimal:
        *refusal = Outcome::refused(kDecimal.arg(row).arg(shown));
        return std::nullopt;
    case NumberError::Grouping:
        *refusal = Outcome::refused(kGrouping.arg(row).arg(shown));
        return std::nullopt;
    case NumberError::OutOfRange:
        *refusal = Outcome::refused(kRange.arg(row).arg(shown).arg(kOrderMin).arg(kOrderMax));
        return std::nullopt;
    }
    return 0;
}

std::optional<QList<UnitTypeOrder>> DisplayOrders::listUnitTypes() const
{
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral("SELECT L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ\r\n"
                       "  FROM C_COMCODE\r\n"
                       " WHERE COMPANY = ?\r\n"
                       "   AND L_GRP_COD = ?\r\n"
                       "   AND USEYN = 'Y'\r\n"
                       " ORDER BY DISP_SEQ NULLS FIRST, S_GRP_COD"),
        {gsCompany, kUnitTypeGroup});
    if (!rs)
        return std::nullopt;
    QList<UnitTypeOrder> lines;
    lines.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r)
        lines << UnitTypeOrder{kUnitTypeGroupOrder, kUnitTypeLabel, rs->text(r, QStringLiteral("L_GRP_COD")),
                               rs->text(r, QStringLiteral("S_GRP_COD")), rs->text(r, QStringLiteral("GRP_NAM")),
                               rs->text(r, QStringLiteral("DISP_SEQ"))};
    return lines;
}

// A unit type without a row or an order sorts as 9, so its items come after those of a unit type
// with order 8 and before those with order 10. DISTINCT folds rows that agree in all selected
// columns; the item order is among these, so one base code with two different orders appears on
// two lines.
std::optional<QList<ItemOrder>> DisplayOrders::listItems() const
{
    // The unit type's row need not be in use: its items are still listed under its order. The sort
    // keys are selected too, since PostgreSQL orders a DISTINCT list only by what it selects.
    const QString sql = QStringLiteral(
        "SELECT T.SEASONNAME, T.GROUPNAME, T.UNITNAME, T.BASECD, T.UNIFORMNAME, T.GENDERNAME, T.ITEMSEQ\r\n"
        "  FROM (SELECT DISTINCT GT22.GRP_NAM SEASONNAME, GT28.GRP_NAM GROUPNAME, CC.GRP_NAM UNITNAME,\r\n"
        "               SUBSTR(%1, 1, 4) BASECD, U.UNIFORMNAME, GT23.GRP_NAM GENDERNAME, U.DISP_SEQ ITEMSEQ,\r\n"
        "               COALESCE(CC.DISP_SEQ, 9) UNITSEQ, GT22.DISP_SEQ SEASONSEQ, GT28.DISP_SEQ GROUPSEQ\r\n"
        "          FROM C_UNIFORM U\r\n"
        "               LEFT OUTER JOIN C_GONGTONG GT22 ON GT22.L_GRP_COD = '22' AND GT22.S_GRP_COD = RTRIM(U.SEASON)\r\n"
        "               LEFT OUTER JOIN C_GONGTONG GT23 ON GT23.L_GRP_COD = '23' AND GT23.S_GRP_COD = RTRIM(U.DIVIDE)\r\n"
        "               LEFT OUTER JOIN C_GONGTONG GT28 ON GT28.L_GRP_COD = '28' AND GT28.S_GRP_COD = RTRIM(U.SUBMAIN)\r\n"
        "               LEFT OUTER JOIN C_COMCODE CC ON CC.COMPANY = U.COMPANY AND CC.L_GRP_COD = ?\r\n"
        "                                           AND CC.S_GRP_COD = RTRIM(U.UNITYPE)\r\n"
        "         WHERE U.COMPANY = ?\r\n"
        "           AND U.USEYN = 'Y'\r\n"
        "           AND COALESCE(RTRIM(U.UNIFORMCOMSEQ), '') = '') T\r\n"
        " ORDER BY T.UNITSEQ, T.ITEMSEQ NULLS FIRST, T.SEASONSEQ NULLS FIRST, T.GROUPSEQ NULLS FIRST,\r\n"
        "          T.UNIFORMNAME NULLS FIRST, T.BASECD")
                            .arg(itemCodeSql(QStringLiteral("U")));
    // The bound values follow the question marks in the text: the unit-type group sits in the
    // join, ahead of the company in the WHERE clause.
    const std::optional<RecordSet> rs = db::select(sql, {kUnitTypeGroup, gsCompany});
    if (!rs)
        return std::nullopt;
    QList<ItemOrder> lines;
    lines.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r)
        lines << ItemOrder{rs->text(r, QStringLiteral("SEASONNAME")), rs->text(r, QStringLiteral("GROUPNAME")),
                           rs->text(r, QStringLiteral("UNITNAME")),   rs->text(r, QStringLiteral("BASECD")),
                           rs->text(r, QStringLiteral("UNIFORMNAME")), rs->text(r, QStringLiteral("GENDERNAME")),
                           rs->text(r, QStringLiteral("ITEMSEQ"))};
    return lines;
}

Outcome DisplayOrders::saveUnitTypeOrders(const QList<UnitTypeOrder>& lines)
{
    QList<SqlStatement> statements;
    for (int i = 0; i < lines.size(); ++i) {
        const UnitTypeOrder& line = lines.at(i);
        // A blank line in which an order was typed names no unit type.
        if (line.groupLabel.trimmed() != kUnitTypeLabel)
            continue;
        Outcome refusal;
        // The row number counts skipped lines too: with a blank first line, a bad order in the
        // second is reported as row 2, as the grid numbers it.
        const std::optional<int> order = readOrder(i + 1, line.order, &refusal);
        if (!order)
            return refusal;
        statements << SqlStatement{QStringLiteral("UPDATE C_COMCODE SET DISP_SEQ = ?\r\n"
                                                  " WHERE COMPANY = ? AND L_GRP_COD = ? AND S_GRP_COD = ?"),
                                   {*order, gsCompany, line.groupCd.trimmed(), line.code.trimmed()}};
    }
    // Reached with an empty list and also when no line carried the label; executeAll is not called
    // with nothing to do.
    if (statements.isEmpty())
        return Outcome::refused(17);
    return db::executeAll(statements) ? Outcome::done() : Outcome::failed();
}

// The UPDATE compares the first four characters of the item code and does not look at USEYN, which
// is how one line reaches the base item, its sub-items and items not in use.
Outcome DisplayOrders::saveItemOrders(const QList<ItemOrder>& lines)
{
    // The base code is compared without trailing blanks: a one-character item sequence leaves one
    // in the listed code, and the list cell may have lost it.
    const QString sql = QStringLiteral("UPDATE C_UNIFORM SET DISP_SEQ = ?\r\n"
                                       " WHERE COMPANY = ? AND RTRIM(SUBSTR(%1, 1, 4)) = ?")
                            .arg(itemCodeSql(QString()));
    QList<SqlStatement> statements;
    for (int i = 0; i < lines.size(); ++i) {
        const ItemOrder& line = lines.at(i);
        const QString code = line.baseCode.trimmed();
        if (code.isEmpty())
            continue;
        Outcome refusal;
        const std::optional<int> order = readOrder(i + 1, line.order, &refusal);
        if (!order)
            return refusal;
        statements << SqlStatement{sql, {*order, gsCompany, code}};
    }
    // Unlike the unit types, a list without codes counts as a success here.
    if (statements.isEmpty())
        return Outcome::done();
    return db::executeAll(statements) ? Outcome::done() : Outcome::failed();
}
