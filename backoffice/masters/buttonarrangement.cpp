#include "buttonarrangement.h"

#include "database.h"
#include "itemcode.h"
#include "login.h"
#include "numbers.h"

#include <algorithm>
#include <limits>

namespace {

// The texts this screen makes for its refusals.
const QString kDecimal = QStringLiteral("\"%1\"의 순서 \"%2\"에 소수점이 있습니다. 순서는 정수로 입력하십시오. 저장하지 않았습니다.");
const QString kGrouping = QStringLiteral("\"%1\"의 순서 \"%2\"의 쉼표 위치가 올바르지 않습니다. 숫자만 입력하십시오. 저장하지 않았습니다.");
const QString kRange = QStringLiteral("\"%1\"의 순서 \"%2\"은(는) 너무 큰 숫자입니다. %3부터 %4까지 입력하십시오. 저장하지 않았습니다.");

// DISP_SEQ is an INTEGER column on both engines.
constexpr qint64 kOrderMin = std::numeric_limits<qint32>::min();
constexpr qint64 kOrderMax = std::numeric_limits<qint32>::max();

QString genderOf(const QString& gender) { return gender.trimmed() == QLatin1String("1") ? QStringLiteral("1") : QStringLiteral("2"); }

}  // namespace

std::optional<QList<ArrangedSchool>> ButtonArrangement::listSchools(const QString& brandCd, const QString& levelCode) const
{
    // The level's order is selected too: PostgreSQL orders a DISTINCT list only by what it selects.
    QString sql = QStringLiteral(
        "SELECT DISTINCT GT25.GRP_NAM LEVELNAME, SC.SCHOOLNAME, SC.SCHOOLCD, SC.SCHOOLDIVIDE, GT25.DISP_SEQ LEVELSEQ\r\n"
        "  FROM C_STORE ST\r\n"
        "       JOIN C_STORESCHOOL SS ON SS.COMPANY = ST.COMPANY AND SS.STORECD = ST.STORECD\r\n"
        "       JOIN C_SCHOOL SC ON SC.COMPANY = SS.COMPANY AND SC.SCHOOLCD = SS.SCHOOLCD\r\n"
        "       LEFT OUTER JOIN C_GONGTONG GT25 ON GT25.L_GRP_COD = '25' AND GT25.S_GRP_COD = RTRIM(SC.SCHOOLLEVEL)\r\n"
        " WHERE ST.COMPANY = ?\r\n"
        "   AND ST.BRANDCD = ?\r\n");
    SqlParams params{gsCompany, brandCd.trimmed()};
    if (!levelCode.trimmed().isEmpty()) {
        sql += QStringLiteral("   AND SC.SCHOOLLEVEL = ?\r\n");
        params << levelCode.trimmed();
    }
    sql += QStringLiteral(" ORDER BY LEVELSEQ NULLS FIRST, SC.SCHOOLNAME NULLS FIRST, SC.SCHOOLCD");
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<ArrangedSchool> schools;
    schools.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r)
        schools << ArrangedSchool{rs->text(r, QStringLiteral("LEVELNAME")), rs->text(r, QStringLiteral("SCHOOLNAME")),
                                  rs->text(r, QStringLiteral("SCHOOLCD")), rs->text(r, QStringLiteral("SCHOOLDIVIDE"))};
    return schools;
}

QString ButtonArrangement::presetGender(const QString& schoolDivide) const
{
    const QString d = schoolDivide.trimmed();
    return d == QLatin1String("1") || d == QLatin1String("3") ? QStringLiteral("1") : QStringLiteral("2");
}

QString ButtonArrangement::itemSelect(const QString& orderBy) const
{
    return QStringLiteral(
               "SELECT CC.GRP_NAM UNITNAME, U.UNIFORMNAME, SU.DISP_SEQ, %1 ITEMCD, U.SUBMAIN\r\n"
               "  FROM C_SCHOOLUNIFORM SU\r\n"
               "       JOIN C_UNIFORM U ON U.COMPANY = SU.COMPANY AND U.SEASON = SU.SEASON AND U.DIVIDE = SU.DIVIDE\r\n"
               "                       AND U.UNIFORMSEQ = SU.UNIFORMSEQ AND U.UNIFORMCOMSEQ = SU.UNIFORMCOMSEQ\r\n"
               "       LEFT OUTER JOIN C_COMCODE CC ON CC.COMPANY = U.COMPANY AND CC.L_GRP_COD = '01'\r\n"
               "                                   AND CC.S_GRP_COD = RTRIM(U.UNITYPE)\r\n"
               "       LEFT OUTER JOIN C_GONGTONG GT28 ON GT28.L_GRP_COD = '28' AND GT28.S_GRP_COD = RTRIM(U.SUBMAIN)\r\n"
               " WHERE SU.COMPANY = ?\r\n"
               "   AND SU.SCHOOLCD = ?\r\n"
               "   AND SU.SUDIVIDE = ?\r\n"
               "   AND U.USEYN = 'Y'\r\n"
               "%2"
               " ORDER BY %3")
        .arg(itemCodeSql(QStringLiteral("SU")), QStringLiteral("%SEASON%"), orderBy);
}

namespace {

// Fills in the season condition of an item select: every season, or 'A' and the chosen one.
QString withSeason(QString sql, const QString& season, SqlParams& params)
{
    if (season.trimmed().isEmpty())
        return sql.replace(QStringLiteral("%SEASON%"), QString());
    params << season.trimmed();
    return sql.replace(QStringLiteral("%SEASON%"), QStringLiteral("   AND SU.SEASON IN ('A', ?)\r\n"));
}

std::optional<QList<ArrangedItem>> readItems(const QString& sql, const SqlParams& params)
{
    const std::optional<RecordSet> rs = db::select(sql, params);
    if (!rs)
        return std::nullopt;
    QList<ArrangedItem> items;
    items.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r)
        items << ArrangedItem{rs->text(r, QStringLiteral("UNITNAME")), rs->text(r, QStringLiteral("UNIFORMNAME")),
                              rs->text(r, QStringLiteral("DISP_SEQ")), rs->text(r, QStringLiteral("ITEMCD")),
                              rs->text(r, QStringLiteral("SUBMAIN")).trimmed() == QLatin1String("3")};
    return items;
}

}  // namespace

std::optional<QList<ArrangedItem>> ButtonArrangement::listItems(const QString& schoolCd, const QString& gender,
                                                                const QString& season) const
{
    // A unit type out of use counts as having none.
    const QString orderBy = QStringLiteral(
        "COALESCE(CASE WHEN CC.USEYN = 'Y' THEN CC.DISP_SEQ END, 0), COALESCE(SU.DISP_SEQ, 0),\r\n"
        "          GT28.DISP_SEQ NULLS FIRST, SU.SEASON, SU.DIVIDE, U.UNITYPE NULLS FIRST, SU.UNIFORMCOMSEQ, SU.UNIFORMSEQ");
    SqlParams params{gsCompany, schoolCd.trimmed(), genderOf(gender)};
    return readItems(withSeason(itemSelect(orderBy), season, params), params);
}

std::optional<QList<ArrangedItem>> ButtonArrangement::savedPreview(const QString& schoolCd, const QString& gender,
                                                                   const QString& season) const
{
    // The item list again, with the unit type's order first and an unordered row last; it matches
    // the sale screen only where the school's orders follow the unit types' order.
    const QString orderBy = QStringLiteral(
        "COALESCE(CASE WHEN CC.USEYN = 'Y' THEN CC.DISP_SEQ END, 0), COALESCE(SU.DISP_SEQ, 99),\r\n"
        "          GT28.DISP_SEQ NULLS FIRST, SU.SEASON, SU.DIVIDE, U.UNITYPE NULLS FIRST, SU.UNIFORMCOMSEQ, SU.UNIFORMSEQ");
    SqlParams params{gsCompany, schoolCd.trimmed(), genderOf(gender)};
    const std::optional<QList<ArrangedItem>> items = readItems(withSeason(itemSelect(orderBy), season, params), params);
    if (!items)
        return std::nullopt;
    QList<ArrangedItem> mains;
    QList<ArrangedItem> separates;
    for (const ArrangedItem& item : *items)
        (item.separate ? separates : mains) << item;
    return mains.mid(0, kMainButtons) + separates.mid(0, kSeparateButtons);
}

QList<ArrangedItem> ButtonArrangement::typedPreview(const QList<ArrangedItem>& lines) const
{
    // The grid's own sort: the order cells compared as text, so "9" comes after "10"; the hint
    // under the preview asks for two-digit orders, which sort as text the way they do as numbers.
    QList<ArrangedItem> sorted;
    for (const ArrangedItem& line : lines)
        if (!line.itemCode.trimmed().isEmpty())
            sorted << line;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const ArrangedItem& a, const ArrangedItem& b) { return a.order < b.order; });
    return sorted;
}

Outcome ButtonArrangement::saveOrders(const QString& schoolCd, const QString& gender, const QList<ArrangedItem>& lines)
{
    if (schoolCd.trimmed().isEmpty())
        return Outcome::done();
    // The code is compared without trailing blanks: a one-character item sequence leaves one in
    // the listed code, and the grid cell may have lost it.
    const QString sql = QStringLiteral("UPDATE C_SCHOOLUNIFORM SET DISP_SEQ = ?\r\n"
                                       " WHERE COMPANY = ? AND SCHOOLCD = ? AND SUDIVIDE = ? AND RTRIM(%1) = ?")
                            .arg(itemCodeSql(QString()));
    QList<SqlStatement> statements;
    for (const ArrangedItem& line : lines) {
        const QString code = line.itemCode.trimmed();
        if (code.isEmpty())
            continue;
        const ParsedNumber n = checkStrictNumber(line.order, kOrderMin, kOrderMax);
        const QString shown = line.order.trimmed();
        qint64 order = 0;
        switch (n.error) {
        case NumberError::None:
            order = n.value;
            break;
        case NumberError::Empty:
        case NumberError::NotANumber:
            // A cell that holds no number counts as 0, as the grid shows it once read.
            break;
        case NumberError::Decimal:
            return Outcome::refused(kDecimal.arg(line.name, shown));
        case NumberError::Grouping:
            return Outcome::refused(kGrouping.arg(line.name, shown));
        case NumberError::OutOfRange:
            return Outcome::refused(kRange.arg(line.name, shown).arg(kOrderMin).arg(kOrderMax));
        }
        statements << SqlStatement{sql, {int(order), gsCompany, schoolCd.trimmed(), genderOf(gender), code}};
    }
    if (statements.isEmpty())
        return Outcome::done();
    return db::executeAll(statements) ? Outcome::done() : Outcome::failed();
}
