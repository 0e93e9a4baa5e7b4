/*
 * Reads and writes unit prices per school, item, brand and model year, for the one price kind
 * given at construction. The lists of schools and items feed grid, which puts six model years side
 * by side on each line; save, remove and applyBulk take such lines back and turn them into delete
 * and insert statements. Input is checked in full before anything is written, and a run's
 * statements go to the database together. The same list of years must be used for reading and
 * writing, because cells are matched to years by position.
 */
#include "unitprices.h"

#include "database.h"
#include "itemcode.h"
#include "login.h"
#include "numbers.h"
#include "prices.h"

#include <QDate>

#include <algorithm>
#include <functional>

namespace {

// What the screens are told, besides catalogue message 11 (nothing to write).
const QString kBadPrice =
    QStringLiteral("%1행 %2년 단가 \"%3\"은(는) 0부터 999,999,999까지의 정수로 입력하십시오. 저장하지 않았습니다.");
// The year and the typed text are filled in by one arg call with two values, so a percent sign and
// digit typed into the cell are not taken for a placeholder.
const QString kBadBulkPrice =
    QStringLiteral("일괄 단가 %1년 \"%2\"은(는) 0부터 999,999,999까지의 정수로 입력하십시오. 적용하지 않았습니다.");
const QString kBadDate = QStringLiteral("%1행의 적용일자 \"%2\"이(가) 올바른 날짜가 아닙니다. 다시 조회하십시오.");
const QString kBadPlannedDate = QStringLiteral("예정 적용일자 \"%1\"이(가) 올바른 날짜가 아닙니다.");
const QString kPlannedNotAhead = QStringLiteral(
    "%1행의 적용일자 %2은(는) 오늘(%3) 이후가 아니어서 예정단가가 될 수 없습니다. "
    "예정일자를 내일 이후로 선택하십시오. 저장하지 않았습니다.");
const QString kBulkPlannedNotAhead = QStringLiteral(
    "예정 적용일자 %1은(는) 오늘(%2) 이후가 아니어서 예정단가가 될 수 없습니다. "
    "예정일자를 내일 이후로 선택하십시오. 적용하지 않았습니다.");
// The two values of a line's part: the first for an item whose component sequence is blank, the
// second for one that has a sequence.
const QString kBaseItem = QStringLiteral("단독");
const QString kSubItem = QStringLiteral("공통");

const QString kCrlf = QStringLiteral("\r\n");

// Blank, one star and two stars all mean that no choice was made. Callers then leave the condition
// out or use their default range.
bool chosen(const QString& code)
{
    const QString c = code.trimmed();
    return !c.isEmpty() && c != QLatin1String("*") && c != QLatin1String("**");
}

// The school level condition over the C_SCHOOL alias: middle and high schools unless a level is chosen.
void addLevel(SqlStatement& statement, const QString& alias, const PriceFilters& f)
{
    if (chosen(f.level))
        statement.bind(QStringLiteral("   AND %1.SCHOOLLEVEL = ?").arg(alias), {f.level.trimmed()});
    else
        statement.bind(QStringLiteral("   AND %1.SCHOOLLEVEL IN ('1', '2')").arg(alias));
}

// The item group condition over the C_UNIFORM alias: main and sub parts unless a group is chosen.
void addItemGroup(SqlStatement& statement, const QString& alias, const PriceFilters& f)
{
    if (chosen(f.itemGroup))
        statement.bind(QStringLiteral("   AND %1.SUBMAIN = ?").arg(alias), {f.itemGroup.trimmed()});
    else
        statement.bind(QStringLiteral("   AND %1.SUBMAIN IN ('1', '2')").arg(alias));
}

// The length test together with the parse admits just the full ten-character form and refuses a
// day such as 2025-02-30. The form matters beyond display: dates are compared as strings below,
// which gives calendar order only when month and day have two digits.
bool isDay(const QString& text)
{
    return text.size() == 10 && QDate::fromString(text, QStringLiteral("yyyy-MM-dd")).isValid();
}

// The cells of a line as prices: no value for an empty cell; a refusal text for a bad one.
std::optional<QString> readCells(const QStringList& cells, QList<std::optional<qint64>>* prices,
                                 const std::function<QString(int, const QString&)>& bad)
{
    // The result is reversed from what one might expect: no value means success, a text is the
    // refusal. After a refusal the list holds only the years before the bad cell, so callers must
    // not use it.
    prices->clear();
    for (int y = 0; y < UnitPrices::kYears; ++y) {
        // A list shorter than six cells is read as if the rest were empty, since value() returns
        // an empty string past the end.
        const QString cell = cells.value(y).trimmed();
        if (cell.isEmpty()) {
            prices->append(std::nullopt);
            continue;
        }
        const std::optional<qint64> value = parseStrictNumber(cell, 0, UnitPrices::kMaxPrice);
        // The refusal quotes the cell untrimmed, as it was typed.
        if (!value)
            return bad(y, cells.value(y));
        prices->append(*value);
    }
    return std::nullopt;
}

}  // namespace

// The kind selects the GUBUN of every price read and written, so one object never touches the
// prices of another kind.
UnitPrices::UnitPrices(const QString& kind) : m_kind(kind) {}

std::optional<QStringList> UnitPrices::modelYears() const
{
    const QString today = priceToday();
    if (today.isEmpty())
        return std::nullopt;
    // The newest model year is next year's. On a day in 2025 the list runs 2026, 2025, 2024, 2023,
    // 2022, 2021, and that order fixes which cell belongs to which year everywhere else.
    const int year = today.left(4).toInt();
    QStringList years;
    for (int y = 0; y < kYears; ++y)
        years << QString::number(year + 1 - y);
    return years;
}

// Gender and purchase must be filled in. For the season only a single star holds the list back; a
// blank or a double star passes and counts as no season chosen.
bool UnitPrices::listReady(const PriceFilters& f) const
{
    return !f.gender.trimmed().isEmpty() && f.season.trimmed() != QLatin1String("*")
        && !f.purchase.trimmed().isEmpty();
}

// No value means the read failed; an empty list means that no school matches. The statement grows
// in pieces, and each bind adds its values along with its text, so the placeholders and values
// stay in step only while both are given in the same call.
std::optional<QList<PriceSchool>> UnitPrices::schools(const PriceFilters& f) const
{
    SqlStatement statement;
    statement.bind(QStringLiteral(" SELECT S.SCHOOLCD, G25.GRP_NAM AS LEVELNAME, G24.GRP_NAM AS DIVIDENAME, S.SCHOOLNAME"))
        .bind(QStringLiteral("   FROM C_SCHOOL S"))
        .bind(QStringLiteral("   LEFT JOIN C_GONGTONG G25 ON G25.L_GRP_COD = '25' AND G25.S_GRP_COD = S.SCHOOLLEVEL"))
        .bind(QStringLiteral("   LEFT JOIN C_GONGTONG G24 ON G24.L_GRP_COD = '24' AND G24.S_GRP_COD = S.SCHOOLDIVIDE"))
        .bind(QStringLiteral("  WHERE S.COMPANY = ? AND S.USEYN = 'Y'"), {gsCompany});
    addLevel(statement, QStringLiteral("S"), f);
    // Division 3 is kept for both genders, so its schools show up in either list. Any other gender
    // value adds no condition.
    const QString gender = f.gender.trimmed();
    if (gender == QLatin1String("G"))
        statement.bind(QStringLiteral("   AND S.SCHOOLDIVIDE IN ('2', '3')"));
    else if (gender == QLatin1String("B"))
        statement.bind(QStringLiteral("   AND S.SCHOOLDIVIDE IN ('1', '3')"));

    // B keeps the schools without a matching contract and J those with one. The subquery is the
    // same for both, so every condition added inside it narrows J but widens B. Any other value
    // leaves contracts out of account.
    const QString purchase = f.purchase.trimmed();
    if (purchase == QLatin1String("B") || purchase == QLatin1String("J")) {
        // A contract counts when a shop of its brand exists (on the regular prices, a shop working
        // in the contract's model year); a contract of both seasons counts for either season.
        statement.bind(purchase == QLatin1String("B") ? QStringLiteral("   AND NOT EXISTS (") : QStringLiteral("   AND EXISTS ("))
            .bind(QStringLiteral("        SELECT 1 FROM C_G2B G JOIN C_STORE T ON T.COMPANY = G.COMPANY AND T.BRANDCD = G.BRANDCD"))
            .bind(QStringLiteral("         WHERE G.COMPANY = S.COMPANY AND G.SCHOOLCD = S.SCHOOLCD"));
        if (m_kind == QLatin1String("B"))
            statement.bind(QStringLiteral("           AND T.CURRYYYY = G.YYYY"));
        // Without a chosen season each shop's own current season decides, so the schools found can
        // depend on which shops carry the brand.
        if (chosen(f.season))
            statement.bind(QStringLiteral("           AND G.SEASON IN ('A', ?)"), {f.season.trimmed()});
        else
            statement.bind(QStringLiteral("           AND (G.SEASON = T.CURRSEASON OR G.SEASON = 'A')"));
        if (chosen(f.brand))
            statement.bind(QStringLiteral("           AND G.BRANDCD = ?"), {f.brand.trimmed()});
        statement.bind(QStringLiteral("       )"));
    }
    // The school code comes last to settle ties: two schools with the same level, name and
    // division still come out in a fixed order.
    statement.bind(QStringLiteral("  ORDER BY S.SCHOOLLEVEL NULLS FIRST, S.SCHOOLNAME NULLS FIRST, S.SCHOOLDIVIDE NULLS FIRST, S.SCHOOLCD"));

    const std::optional<RecordSet> rs = db::select(statement.sql, statement.params);
    if (!rs)
        return std::nullopt;
    QList<PriceSchool> out;
    out.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r)
        out.append({rs->text(r, QStringLiteral("SCHOOLCD")), rs->text(r, QStringLiteral("LEVELNAME")),
                    rs->text(r, QStringLiteral("DIVIDENAME")), rs->text(r, QStringLiteral("SCHOOLNAME"))});
    return out;
}

// Lists base items only, those with a blank component sequence. An item qualifies by its own
// gender or by being marked as mixed, and only if some school of the wanted level has it.
std::optional<QList<PriceItem>> UnitPrices::items(const PriceFilters& f) const
{
    SqlStatement statement;
    statement.bind(QStringLiteral(" SELECT %1 AS UNIFORMCD, U.SEASON, U.DIVIDE, U.UNIFORMSEQ, U.UNIFORMCOMSEQ,")
                .arg(itemCodeSql(QStringLiteral("U"))))
        .bind(QStringLiteral("        UT.GRP_NAM AS UNITYPENAME, U.UNIFORMNAME"))
        .bind(QStringLiteral("   FROM C_UNIFORM U"))
        .bind(QStringLiteral("   LEFT JOIN C_COMCODE UT ON UT.COMPANY = U.COMPANY AND UT.L_GRP_COD = '01' AND UT.S_GRP_COD = U.UNITYPE"))
        .bind(QStringLiteral("   LEFT JOIN C_GONGTONG G28 ON G28.L_GRP_COD = '28' AND G28.S_GRP_COD = U.SUBMAIN"))
        .bind(QStringLiteral("  WHERE U.COMPANY = ? AND U.USEYN = 'Y' AND RTRIM(COALESCE(U.UNIFORMCOMSEQ, '')) = ''"), {gsCompany})
        .bind(QStringLiteral("    AND (U.DIVIDE = ? OR U.MIXUNIFORM = '1')"), {f.gender.trimmed()});
    if (chosen(f.season))
        statement.bind(QStringLiteral("    AND U.SEASON IN ('A', ?)"), {f.season.trimmed()});
    addItemGroup(statement, QStringLiteral("U"), f);
    // The match leaves the component sequence out, so a school that has just a component of the
    // item still counts. The level condition is added inside this subquery and has to come before
    // its closing parenthesis.
    statement.bind(QStringLiteral("    AND EXISTS (SELECT 1 FROM C_SCHOOLUNIFORM SU"))
        .bind(QStringLiteral("                 JOIN C_SCHOOL S ON S.COMPANY = SU.COMPANY AND S.SCHOOLCD = SU.SCHOOLCD"))
        .bind(QStringLiteral("                WHERE SU.COMPANY = U.COMPANY AND SU.SEASON = U.SEASON AND SU.DIVIDE = U.DIVIDE"))
        .bind(QStringLiteral("                  AND SU.UNIFORMSEQ = U.UNIFORMSEQ"));
    addLevel(statement, QStringLiteral("S"), f);
    // The final 1 sorts by the first selected column, the item code, as the last tie-breaker.
    statement.bind(QStringLiteral("        )"))
        .bind(QStringLiteral("  ORDER BY U.DISP_SEQ NULLS FIRST, G28.DISP_SEQ NULLS FIRST, UT.DISP_SEQ NULLS FIRST, "
                            "U.UNIFORMNAME NULLS FIRST, 1"));

    const std::optional<RecordSet> rs = db::select(statement.sql, statement.params);
    if (!rs)
        return std::nullopt;
    QList<PriceItem> out;
    out.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r)
        out.append({rs->text(r, QStringLiteral("UNIFORMCD")), rs->text(r, QStringLiteral("SEASON")),
                    rs->text(r, QStringLiteral("DIVIDE")), rs->text(r, QStringLiteral("UNIFORMSEQ")),
                    rs->text(r, QStringLiteral("UNIFORMCOMSEQ")), rs->text(r, QStringLiteral("UNITYPENAME")),
                    rs->text(r, QStringLiteral("UNIFORMNAME"))});
    return out;
}

std::optional<QList<PriceLine>> UnitPrices::schoolGrid(const QString& schoolCd, const PriceFilters& filters,
                                                       PriceView view, const QStringList& years,
                                                       QString* plannedDate) const
{
    // With bySchool true the code is a school's and the season and item group filters apply.
    return grid(true, schoolCd.trimmed(), filters, view, years, plannedDate);
}

std::optional<QList<PriceLine>> UnitPrices::itemGrid(const QString& itemCd, const PriceFilters& filters,
                                                     PriceView view, const QStringList& years,
                                                     QString* plannedDate) const
{
    // The item code is cut to its base first, so picking a component lists the whole family.
    return grid(false, baseItemCode(itemCd), filters, view, years, plannedDate);
}

std::optional<QList<PriceLine>> UnitPrices::grid(bool bySchool, const QString& code, const PriceFilters& f,
                                                 PriceView view, const QStringList& years,
                                                 QString* plannedDate) const
{
    // A wrong number of years gives an empty list, not a failure: the statement below has exactly
    // six year columns to fill.
    if (years.size() != kYears)
        return QList<PriceLine>{};
    // Read once for the whole call, so the price window and the default date rest on the same day
    // even if midnight passes meanwhile.
    const QString today = priceToday();
    if (today.isEmpty())
        return std::nullopt;
    // The item family's codes and the schools that wear them. The codes go to the price read as
    // values: the engines cannot tell how few prices a join with the school items keeps and read
    // every price of the company.
    struct {
        QStringList codes;
        QStringList schools;
    } family;
    if (!bySchool) {
        // The first four characters of the item code identify the family. The marker for the code
        // expression appears twice in the text and one arg call fills both.
        const std::optional<RecordSet> worn = db::select(
            QStringLiteral("SELECT DISTINCT SU.SCHOOLCD, %1 AS UNIFORMCD FROM C_SCHOOLUNIFORM SU WHERE SU.COMPANY = ? AND SUBSTR(%1, 1, 4) = ?")
                .arg(itemCodeSql(QStringLiteral("SU"))),
            {gsCompany, code});
        if (!worn)
            return std::nullopt;
        // Leaving here also guarantees that the IN lists built below have at least one entry.
        if (worn->rowCount() == 0)
            return QList<PriceLine>{};
        for (int r = 0; r < worn->rowCount(); ++r) {
            const QString item = worn->text(r, QStringLiteral("UNIFORMCD"));
            const QString school = worn->text(r, QStringLiteral("SCHOOLCD"));
            // The rows are distinct pairs, so one item at three schools comes back three times;
            // the tests reduce the pairs to two separate lists.
            if (!family.codes.contains(item))
                family.codes << item;
            if (!family.schools.contains(school))
                family.schools << school;
        }
    }

    // W: the school-item rows of the school (or of the item family at every school) after the
    // gender filter, one per school and item whatever the students' gender. L: those whose school
    // and item the other filters keep. R: the price of each brand and model year in the view, by
    // the rule the terminal reads prices with. D: a line's date, the newest of any brand and year.
    // P: the six years side by side per school, item and brand. B: the brands listed.
    SqlStatement statement;
    statement.bind(QStringLiteral(" WITH W AS ("))
        .bind(QStringLiteral("   SELECT DISTINCT SU.SCHOOLCD, SU.SEASON, SU.DIVIDE, SU.UNIFORMSEQ, SU.UNIFORMCOMSEQ, %1 AS UNIFORMCD")
                 .arg(itemCodeSql(QStringLiteral("SU"))))
        .bind(QStringLiteral("     FROM C_SCHOOLUNIFORM SU"))
        .bind(QStringLiteral("    WHERE SU.COMPANY = ?"), {gsCompany});
    if (bySchool) {
        statement.bind(QStringLiteral("      AND SU.SCHOOLCD = ?"), {code});
    } else {
        // Among the schools found wearing the family: the school leads the table's key, where the
        // family's code is worked out from four columns of every row of the company.
        SqlParams schools;
        for (const QString& school : family.schools)
            schools << school;
        statement.bind(QStringLiteral("      AND SU.SCHOOLCD IN (%1)").arg(db::placeholders(int(schools.size()))), schools)
            .bind(QStringLiteral("      AND SUBSTR(%1, 1, 4) = ?").arg(itemCodeSql(QStringLiteral("SU"))), {code});
    }
    // Only one condition can apply: a value containing G is settled before B is looked at, and a
    // value with neither keeps both genders.
    const QString gender = f.gender.trimmed();
    if (gender.contains(QLatin1Char('G')))
        statement.bind(QStringLiteral("      AND SU.SUDIVIDE = '2'"));
    else if (gender.contains(QLatin1Char('B')))
        statement.bind(QStringLiteral("      AND SU.SUDIVIDE = '1'"));
    // Each part opens by closing the one before it. Conditions for W therefore have to be bound
    // above this line, and those for L before the part named R begins.
    statement.bind(QStringLiteral(" ), L AS ("))
        .bind(QStringLiteral("   SELECT W.SCHOOLCD, W.UNIFORMCD, S.SCHOOLNAME, S.SCHOOLLEVEL, U.UNIFORMNAME,"))
        .bind(QStringLiteral("          RTRIM(COALESCE(U.UNIFORMCOMSEQ, '')) AS COMSEQ, UT.GRP_NAM AS UNITYPENAME, UT.DISP_SEQ AS UNITYPESEQ"))
        .bind(QStringLiteral("     FROM W"))
        .bind(QStringLiteral("     JOIN C_SCHOOL S ON S.COMPANY = ? AND S.SCHOOLCD = W.SCHOOLCD"), {gsCompany})
        .bind(QStringLiteral("     JOIN C_UNIFORM U ON U.COMPANY = S.COMPANY AND U.SEASON = W.SEASON AND U.DIVIDE = W.DIVIDE"))
        .bind(QStringLiteral("                     AND U.UNIFORMSEQ = W.UNIFORMSEQ AND U.UNIFORMCOMSEQ = W.UNIFORMCOMSEQ"))
        .bind(QStringLiteral("     LEFT JOIN C_COMCODE UT ON UT.COMPANY = U.COMPANY AND UT.L_GRP_COD = '01' AND UT.S_GRP_COD = U.UNITYPE"))
        .bind(QStringLiteral("    WHERE U.USEYN = 'Y'"));
    addLevel(statement, QStringLiteral("S"), f);
    // For an item family these two filters are skipped, because the chosen item already settles
    // them.
    if (bySchool) {
        if (chosen(f.season))
            statement.bind(QStringLiteral("      AND U.SEASON IN ('A', ?)"), {f.season.trimmed()});
        addItemGroup(statement, QStringLiteral("U"), f);
    }
    QString priceFilter = QStringLiteral("P.GUBUN = ? AND P.SCHOOLCD = ?");
    SqlParams priceParams{m_kind, code};
    if (!bySchool) {
        // Replaces the list instead of adding to it: the kind stays first and the school code
        // gives way to the item codes. A family of three codes leads to four values, in the order
        // of the placeholders in the filter.
        priceParams = {m_kind};
        for (const QString& item : family.codes)
            priceParams << item;
        priceFilter = QStringLiteral("P.GUBUN = ? AND P.UNIFORMCD IN (%1)").arg(db::placeholders(int(family.codes.size())));
    }
    // The rule comes back as text with its own values. It is placed inside the larger statement,
    // so its values must be bound at that same spot.
    const SqlStatement rule = priceRuleSql(gsCompany, priceFilter, priceParams,
                                           view == PriceView::Current ? PriceWindow::InForce : PriceWindow::Planned, today);
    statement.bind(QStringLiteral(" ), R AS (SELECT * FROM ") + rule.sql + QStringLiteral(" RR"), rule.params)
        .bind(QStringLiteral(" ), D AS (SELECT SCHOOLCD, UNIFORMCD, MAX(BASICDT) AS BASICDT FROM R GROUP BY SCHOOLCD, UNIFORMCD"))
        .bind(QStringLiteral(" ), P AS (SELECT SCHOOLCD, UNIFORMCD, BRANDCD,"));
    // Turns rows into columns. With years starting at 2026, a price row for 2025 fills Y2 and is
    // NULL for the other five; MAX ignores those NULLs, and a year without a price stays NULL.
    QStringList yearColumns;
    for (int y = 0; y < kYears; ++y)
        yearColumns << QStringLiteral("MAX(CASE WHEN YYYY = ? THEN PRICE END) AS Y%1").arg(y + 1);
    SqlParams yearParams;
    for (const QString& year : years)
        yearParams << year;
    statement.bind(QStringLiteral("        ") + yearColumns.join(QStringLiteral(", ")), yearParams)
        .bind(QStringLiteral("   FROM R GROUP BY SCHOOLCD, UNIFORMCD, BRANDCD"))
        .bind(QStringLiteral(" ), B AS (SELECT BRANDCD, BRANDNAME FROM C_BRAND"))
        .bind(QStringLiteral("    WHERE COMPANY = ? AND USEYN = 'Y' AND RTRIM(COALESCE(BRANDNAME, '')) <> ''"), {gsCompany});
    // A chosen brand narrows the lines listed but not the date: D is taken over the prices of all
    // brands.
    if (chosen(f.brand))
        statement.bind(QStringLiteral("      AND BRANDCD = ?"), {f.brand.trimmed()});
    // Crossing lines with brands gives a line for each pair even when no price exists, so there is
    // a row to type into. Ten items and three brands make thirty lines. The left joins keep those
    // without a price or a date.
    statement.bind(QStringLiteral(" )"))
        .bind(QStringLiteral(" SELECT L.SCHOOLCD, B.BRANDCD, B.BRANDNAME, L.SCHOOLNAME, L.UNIFORMCD, L.UNITYPENAME, L.COMSEQ,"))
        .bind(QStringLiteral("        L.UNIFORMNAME, P.Y1, P.Y2, P.Y3, P.Y4, P.Y5, P.Y6, D.BASICDT"))
        .bind(QStringLiteral("   FROM L CROSS JOIN B"))
        .bind(QStringLiteral("   LEFT JOIN P ON P.SCHOOLCD = L.SCHOOLCD AND P.UNIFORMCD = L.UNIFORMCD AND P.BRANDCD = B.BRANDCD"))
        .bind(QStringLiteral("   LEFT JOIN D ON D.SCHOOLCD = L.SCHOOLCD AND D.UNIFORMCD = L.UNIFORMCD"));
    // An item without a unit type comes first among its school's items, as an empty order does.
    if (bySchool)
        statement.bind(QStringLiteral("  ORDER BY B.BRANDNAME NULLS FIRST, L.SCHOOLLEVEL NULLS FIRST, L.SCHOOLNAME NULLS FIRST, L.UNITYPESEQ NULLS FIRST, "
                               "L.UNIFORMNAME NULLS FIRST, L.UNIFORMCD, B.BRANDCD"));
    else
        statement.bind(QStringLiteral("  ORDER BY B.BRANDNAME NULLS FIRST, L.SCHOOLLEVEL NULLS FIRST, L.SCHOOLNAME NULLS FIRST, L.SCHOOLCD, "
                               "L.UNITYPENAME NULLS FIRST, L.UNIFORMNAME NULLS FIRST, L.UNIFORMCD, B.BRANDCD"));

    const std::optional<RecordSet> rs = db::select(statement.sql, statement.params);
    if (!rs)
        return std::nullopt;
    // Shown in the current view for a line without a price in force. It is also the date under
    // which a save stores that line, so the price then applies from the start of the year.
    const QString firstOfYear = today.left(4) + QStringLiteral("-01-01");
    QList<PriceLine> out;
    out.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r) {
        PriceLine line;
        line.schoolCd = rs->text(r, QStringLiteral("SCHOOLCD"));
        line.brandCd = rs->text(r, QStringLiteral("BRANDCD"));
        line.brandName = rs->text(r, QStringLiteral("BRANDNAME"));
        line.schoolName = rs->text(r, QStringLiteral("SCHOOLNAME"));
        line.itemCd = rs->text(r, QStringLiteral("UNIFORMCD"));
        line.unitTypeName = rs->text(r, QStringLiteral("UNITYPENAME"));
        line.part = rs->text(r, QStringLiteral("COMSEQ")).isEmpty() ? kBaseItem : kSubItem;
        line.itemName = rs->text(r, QStringLiteral("UNIFORMNAME"));
        for (int y = 1; y <= kYears; ++y) {
            // NULL becomes an empty cell, while a stored 0 stays 0: the first means that no price
            // was found, the second that one was cleared.
            const QVariant v = rs->value(r, QStringLiteral("Y%1").arg(y));
            line.prices.append(v.isNull() ? std::nullopt : std::optional<qint64>(v.toLongLong()));
        }
        const QString date = rs->text(r, QStringLiteral("BASICDT"));
        // Tells a date found in the prices from one filled in below as a default.
        line.ownDate = !date.isEmpty();
        if (view == PriceView::Current) {
            line.basicDt = date.isEmpty() ? firstOfYear : date;
        } else if (date.isEmpty()) {
            // The date is carried from line to line. With 2025-03-01 passed in, a first line
            // without a date shows 2025-03-01; if the second has 2025-04-01, a third without one
            // shows 2025-04-01. The caller finds the last date met in its variable, or its own
            // value if no line had one.
            line.basicDt = plannedDate ? *plannedDate : QString();
        } else {
            line.basicDt = date;
            if (plannedDate)
                *plannedDate = date;
        }
        out.append(line);
    }
    return out;
}

namespace {

// The delete-and-write pairs of one run, as statements of one unit.
class PriceWrites {
public:
    explicit PriceWrites(const QString& kind) : m_kind(kind) {}

    // Removes one row at most per call, the one of exactly this day; prices of other dates stay.
    void deleteDated(const PriceRowInput& line, const QString& year, const QString& day)
    {
        m_statements.append({QStringLiteral(" DELETE FROM C_PRICE WHERE COMPANY = ? AND SCHOOLCD = ? AND BRANDCD = ? "
                                            "AND UNIFORMCD = ? AND GUBUN = ? AND YYYY = ? AND BASICDT = ? "),
                             {gsCompany, line.schoolCd.trimmed(), line.brandCd.trimmed(), line.itemCd, m_kind, year, day}});
    }
    // Strictly later than today, so the price that starts today counts as in force and is kept.
    void deletePlanned(const PriceRowInput& line, const QString& year, const QString& today)
    {
        m_statements.append({QStringLiteral(" DELETE FROM C_PRICE WHERE COMPANY = ? AND SCHOOLCD = ? AND BRANDCD = ? "
                                            "AND UNIFORMCD = ? AND GUBUN = ? AND YYYY = ? AND BASICDT > ? "),
                             {gsCompany, line.schoolCd.trimmed(), line.brandCd.trimmed(), line.itemCd, m_kind, year, today}});
    }
    // A date that already holds a row (a planned date saved twice, another user's save of the same
    // line meanwhile) is written over: the later write wins.
    void write(const PriceRowInput& line, const QString& year, const QString& day, qint64 price)
    {
        // The conflict columns are the full key of a price. Writing over a row also renews its
        // registration date and user, so these show the latest write and not the first.
        m_statements.append(
            {QStringLiteral(" INSERT INTO C_PRICE (COMPANY, GUBUN, BRANDCD, BASICDT, SCHOOLCD, UNIFORMCD, YYYY, PRICE, "
                            "REGDT, REGUSER, UPDDT, UPDUSER) ")
                 + kCrlf + QStringLiteral(" VALUES (?, ?, ?, ?, ?, ?, ?, ?, q_now(), ?, q_now(), ?) ")
                 + kCrlf
                 + QStringLiteral(" ON CONFLICT (COMPANY, GUBUN, SCHOOLCD, UNIFORMCD, BRANDCD, YYYY, BASICDT) DO UPDATE SET "
                                  "PRICE = excluded.PRICE, REGDT = excluded.REGDT, REGUSER = excluded.REGUSER, "
                                  "UPDDT = excluded.UPDDT, UPDUSER = excluded.UPDUSER "),
             {gsCompany, m_kind, line.brandCd.trimmed(), day, line.schoolCd.trimmed(), line.itemCd, year, price,
              gsUserId, gsUserId}});
    }
    // Nothing has touched the database before this call. The list is handed over in the order
    // collected, which keeps each delete ahead of the write that follows it.
    Outcome run() const { return db::executeAll(m_statements) ? Outcome::done() : Outcome::failed(); }

private:
    QString m_kind;
    QList<SqlStatement> m_statements;
};

}  // namespace

// Works in two passes: every line is checked and parsed first, then the statements are collected.
// A bad cell in the last line therefore refuses the whole save and stores none of the lines before
// it.
Outcome UnitPrices::save(const QList<PriceRowInput>& lines, PriceView view, const QStringList& years)
{
    if (lines.isEmpty() || years.size() != kYears)
        return Outcome::refused(11);
    QList<QList<std::optional<qint64>>> prices;
    for (int i = 0; i < lines.size(); ++i) {
        const PriceRowInput& line = lines.at(i);
        // Comes before any comparison of dates, because the string comparison with today needs the
        // fixed form.
        if (!isDay(line.basicDt))
            return Outcome::refused(kBadDate.arg(i + 1).arg(line.basicDt));
        QList<std::optional<qint64>> row;
        if (const std::optional<QString> bad = readCells(line.cells, &row, [&](int y, const QString& cell) {
                return kBadPrice.arg(i + 1).arg(years.at(y), cell);
            }))
            return Outcome::refused(*bad);
        prices.append(row);
    }
    // Both the test of planned dates and the planned deletes use this one value, so they cannot
    // disagree about what lies ahead.
    const QString today = priceToday();
    if (today.isEmpty())
        return Outcome::failed();
    // A planned price dated today or earlier would be in force at once and write over the price of
    // that date: a line that plans anything must be dated after today.
    for (int i = 0; view == PriceView::Planned && i < lines.size(); ++i) {
        const bool plans = std::any_of(prices.at(i).cbegin(), prices.at(i).cend(),
                                       [](const std::optional<qint64>& p) { return p.has_value(); });
        // With today at 2025-03-10, a line dated 2025-03-10 is refused and one dated 2025-03-11
        // goes through. A line whose cells are all empty passes with any date, since it writes
        // nothing.
        if (plans && lines.at(i).basicDt <= today)
            return Outcome::refused(kPlannedNotAhead.arg(i + 1).arg(lines.at(i).basicDt, today));
    }

    PriceWrites writes(m_kind);
    for (int i = 0; i < lines.size(); ++i) {
        const PriceRowInput& line = lines.at(i);
        for (int y = 0; y < kYears; ++y) {
            const std::optional<qint64> price = prices.at(i).at(y);
            // The current view writes all six years of each line, so three lines make eighteen
            // pairs of delete and insert, even where a price was not changed.
            if (view == PriceView::Current) {
                // An empty cell is how a price is cleared: a price of 0 from the line's date.
                writes.deleteDated(line, years.at(y), line.basicDt);
                writes.write(line, years.at(y), line.basicDt, price.value_or(0));
            } else if (price) {
                // An empty planned cell plans nothing: a 0 under the planned date would hide the
                // price in force from that day on.
                writes.deletePlanned(line, years.at(y), today);
                // The year's planned rows were all removed just before, whatever their dates, so
                // saving under a new date moves the plan and does not leave two behind.
                writes.write(line, years.at(y), line.basicDt, *price);
            }
        }
    }
    return writes.run();
}

// Takes the lines' dates as they stand, without the check made at a save. Removing leaves no 0
// behind, unlike clearing a cell in the current view and saving.
Outcome UnitPrices::remove(const QList<PriceRowInput>& lines, PriceView view, const QStringList& years)
{
    if (lines.isEmpty() || years.size() != kYears)
        return Outcome::refused(11);
    const QString today = priceToday();
    if (today.isEmpty())
        return Outcome::failed();
    // The regular prices' planned view removes every planned row; otherwise the rows of the date shown.
    // A planned view never removes a price in force: a line without a planned price shows the date
    // picker's day, which may be today or earlier.
    const bool allPlanned = view == PriceView::Planned && m_kind == QLatin1String("B");
    PriceWrites writes(m_kind);
    for (const PriceRowInput& line : lines)
        for (const QString& year : years) {
            // For the regular kind the line's own date plays no part here. With plans for May and
            // July both go, though the line shows one date.
            if (allPlanned)
                writes.deletePlanned(line, year, today);
            else if (view == PriceView::Current || line.basicDt > today)
                writes.deleteDated(line, year, line.basicDt);
        }
    return writes.run();
}

// One row of cells is applied to every line given. The cells are read once, so a bad one is
// reported by its year alone, without a line number.
Outcome UnitPrices::applyBulk(const QList<PriceRowInput>& lines, const QStringList& cells, PriceView view,
                              const QStringList& years, const QString& plannedDate)
{
    if (lines.isEmpty() || years.size() != kYears)
        return Outcome::refused(11);
    QList<std::optional<qint64>> prices;
    if (const std::optional<QString> bad = readCells(cells, &prices, [&](int y, const QString& cell) {
            return kBadBulkPrice.arg(years.at(y), cell);
        }))
        return Outcome::refused(*bad);
    // The planned date is checked even when all cells are empty; the test against today follows
    // only if something is planned.
    if (view == PriceView::Planned && !isDay(plannedDate))
        return Outcome::refused(kBadPlannedDate.arg(plannedDate));
    // The current view deletes the row of each line's date: a line without a valid one is refused.
    for (int i = 0; view == PriceView::Current && i < lines.size(); ++i)
        if (!isDay(lines.at(i).basicDt))
            return Outcome::refused(kBadDate.arg(i + 1).arg(lines.at(i).basicDt));
    // In the current view this is also the date the new prices get, besides being the limit for
    // planned ones.
    const QString today = priceToday();
    if (today.isEmpty())
        return Outcome::failed();
    // As at the save: a planned price of today or earlier would be in force at once.
    const bool plans = std::any_of(prices.cbegin(), prices.cend(), [](const std::optional<qint64>& p) { return p.has_value(); });
    if (view == PriceView::Planned && plans && plannedDate <= today)
        return Outcome::refused(kBulkPlannedNotAhead.arg(plannedDate, today));

    PriceWrites writes(m_kind);
    for (const PriceRowInput& line : lines) {
        for (int y = 0; y < kYears; ++y) {
            if (view == PriceView::Current) {
                // The old row goes at the line's date and the new one is dated today. A line
                // showing 2025-01-01, handled on 2025-03-10, loses its January row and gains one
                // for March 10. An empty cell writes 0 here, as it does at a save.
                writes.deleteDated(line, years.at(y), line.basicDt);
                writes.write(line, years.at(y), today, prices.at(y).value_or(0));
            } else if (prices.at(y)) {
                writes.deletePlanned(line, years.at(y), today);
                // Uses the one date passed in, not the date of the line, so all lines end up with
                // the same planned day. Years with an empty cell keep whatever was planned for
                // them.
                writes.write(line, years.at(y), plannedDate, *prices.at(y));
            }
        }
    }
    return writes.run();
}
