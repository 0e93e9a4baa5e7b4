/*
 * Reads codes, brands and shops into a CodeList, fills a combo box with the same rows and selects
 * combo entries by searching that list. A key picks the statement, and each statement returns
 * code, display text and extra text in that order, matching list columns 1 to 3. List row and
 * combo position are the same number, so a row found by a search is used directly as the position
 * to select. The find functions therefore need the combo and the list that were filled together.
 */
#include "codelist.h"

#include "database.h"
#include "login.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <QStringList>

// Old texts are dropped, not carried over. A negative count gives an empty list.
void CodeList::resize(int rows)
{
    m_rows.clear();
    m_rows.reserve(qMax(rows, 0));
    for (int i = 0; i < rows; ++i)
        m_rows.append(QList<QString>(kColumns));
}

QString CodeList::value(int column, int row) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= kColumns)
        return {};
    return m_rows.at(row).at(column);
}

void CodeList::setValue(int column, int row, const QString& text)
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= kColumns)
        return;
    m_rows[row][column] = text;
}

// Column 0 is left as it is, and a row outside the list is ignored by setValue().
void CodeList::setRow(int row, const QString& code, const QString& text, const QString& extra)
{
    setValue(1, row, code);
    setValue(2, row, text);
    setValue(3, row, extra);
}

namespace codelists {

// The caller must bind as many values as there are question marks: company and group for the
// company table, the group alone for the shared one. A code 01 named Box comes back as "01",
// "[01]Box" and "Box".
QString commonCodeSelect(bool companyTable, bool inUseOnly)
{
    QStringList lines{
        QStringLiteral(" SELECT /* baseReadCode gsReadCode COMMCODE */ "),
        QStringLiteral("        S_GRP_COD, '[' || S_GRP_COD || ']' || GRP_NAM, GRP_NAM "),
    };
    if (companyTable) {
        lines << QStringLiteral("   FROM C_COMCODE ")
              << QStringLiteral("  WHERE COMPANY = ? ")
              << QStringLiteral("    AND L_GRP_COD = ? ");
    } else {
        lines << QStringLiteral("   FROM C_GONGTONG ")
              << QStringLiteral("  WHERE L_GRP_COD = ? ");
    }
    if (inUseOnly)
        lines << QStringLiteral("    AND USEYN = 'Y' ");
    // Codes without a display order come first, on both engines alike.
    lines << QStringLiteral("  ORDER BY DISP_SEQ NULLS FIRST, S_GRP_COD ");
    return lines.join(QStringLiteral("\r\n"));
}

}  // namespace codelists

namespace {

// Pairs each statement with its bound values, which must follow the order of the question marks in
// the text.
SqlStatement comboQuery(const QString& key, const QString& brandCode)
{
    const QString crlf = QStringLiteral("\r\n");
    // Ends inside the WHERE clause, so a caller can add a further AND or go straight to ORDER BY.
    // It holds one question mark, for the company.
    const QString storeBrandJoin = QStringLiteral(
        "   FROM C_STORE CS \r\n"
        "   JOIN C_BRAND CB ON CB.COMPANY = CS.COMPANY AND CB.BRANDCD = CS.BRANDCD \r\n"
        "  WHERE CS.COMPANY = ? \r\n"
        "    AND CS.USEYN = 'Y' ");
    if (key == QLatin1String("SCHOOL"))
        return {QStringLiteral(" SELECT DISTINCT SCHOOLCD, SCHOOLNAME, '' AS EXTRA \r\n"
                               "   FROM C_SCHOOL \r\n"
                               "  WHERE COMPANY = ? \r\n"
                               "    AND USEYN = 'Y' \r\n"
                               "  ORDER BY 2 "),
                {gsCompany}};
    if (key == QLatin1String("BRD"))
        return {QStringLiteral(" SELECT DISTINCT BRANDCD, BRANDNAME, '' AS EXTRA \r\n"
                               "   FROM C_BRAND \r\n"
                               "  WHERE COMPANY = ? \r\n"
                               "    AND USEYN = 'Y' \r\n"
                               "  ORDER BY 2 "),
                {gsCompany}};
    // Lists brands, not shops: DISTINCT folds the joined shops into one row per brand, and a brand
    // without a shop in use does not appear.
    if (key == QLatin1String("STORE"))
        return {QStringLiteral(" SELECT DISTINCT CB.BRANDCD, CB.BRANDNAME, '' AS EXTRA ") + crlf
                    + storeBrandJoin + crlf + QStringLiteral("  ORDER BY 2 "),
                {gsCompany}};
    if (key == QLatin1String("STORE2"))
        return {QStringLiteral(" SELECT DISTINCT CS.STORECD, CS.STORENAME, CB.BRANDNAME ") + crlf
                    + storeBrandJoin + crlf + QStringLiteral("  ORDER BY 2 "),
                {gsCompany}};
    // The brand condition comes after the shared join text, so its value is bound second.
    if (key == QLatin1String("BRDSTORE"))
        return {QStringLiteral(" SELECT DISTINCT CS.STORECD, CS.STORENAME, CB.BRANDNAME ") + crlf
                    + storeBrandJoin + crlf + QStringLiteral("    AND CS.BRANDCD = ? ") + crlf
                    + QStringLiteral("  ORDER BY 2 "),
                {gsCompany, brandCode}};
    // Shops and brands in one list, told apart by the third column. Sorting it downwards puts "S"
    // before "B", so shops come first, each part ordered by name. Both halves have their own
    // company mark, hence the value is bound twice.
    if (key == QLatin1String("STORE3"))
        return {QStringLiteral(" SELECT STORECD, STORENAME, 'S' AS KIND \r\n"
                               "   FROM C_STORE \r\n"
                               "  WHERE COMPANY = ? \r\n"
                               "    AND USEYN = 'Y' \r\n"
                               "  UNION ALL \r\n"
                               " SELECT BRANDCD, BRANDNAME, 'B' AS KIND \r\n"
                               "   FROM C_BRAND \r\n"
                               "  WHERE COMPANY = ? \r\n"
                               "    AND USEYN = 'Y' \r\n"
                               "  ORDER BY 3 DESC, 2 "),
                {gsCompany, gsCompany}};
    // Needs its own case, because the fallback below would read group "01" from the shared table
    // instead of the company's.
    if (key == QLatin1String("CGT01"))
        return {codelists::commonCodeSelect(true, true), {gsCompany, QStringLiteral("01")}};
    return {codelists::commonCodeSelect(false, true), {key.right(2)}};
}

// Selects a position; -1 when the combo has no such entry.
void selectPosition(QComboBox* combo, int position)
{
    // The list has one row more than the combo: three codes give combo positions 0 to 3 but list
    // rows 0 to 4, so position 4 becomes -1.
    combo->setCurrentIndex(position < combo->count() ? position : -1);
}

template <typename Match>
bool findRow(QComboBox* combo, const CodeList& codes, const QString& text, Match matches)
{
    if (!combo)
        return false;
    if (text.isEmpty()) {
        // A list filled by gsComboReadCode has at least two rows even when nothing was read, so
        // position 0 is chosen there.
        selectPosition(combo, codes.lastRow() >= 1 ? 0 : -1);
        return false;
    }
    // Row 0 takes part, so searching for its own code "*" or "**" selects the first entry and
    // counts as found. The empty last row cannot match, since an empty text was dealt with above.
    for (int row = 0; row <= codes.lastRow(); ++row) {
        if (matches(row)) {
            selectPosition(combo, row);
            return true;
        }
    }
    // The combo looks the same as after a match in row 0; only the result tells the two apart.
    selectPosition(combo, 0);
    return false;
}

}  // namespace

void gsComboReadCode(QComboBox* combo, CodeList& codes, const QString& key,
                     const QString& brandCode, bool allFlag)
{
    if (!combo)
        return;
    const SqlStatement q = comboQuery(key, brandCode);
    RecordSet rs;
    long n = 0;
    if (!gfbSqlSelectDB(q.sql, q.params, rs, n))
        return;

    // The list is built apart and the combo filled silently, so the selection event that ends
    // the filling finds the whole list in place.
    CodeList fresh;
    fresh.resize(rs.rowCount() + 2);
    {
        // Holds back the combo's signals while it is cleared and refilled, when the caller's list
        // still has the old rows.
        const QSignalBlocker quiet(combo);
        combo->clear();
        const QString first = allFlag ? QStringLiteral("**") : QStringLiteral("*");
        fresh.setRow(0, first, first, first);
        combo->addItem(allFlag ? QStringLiteral("(전체)") : QStringLiteral(" "));
        for (int r = 0; r < rs.rowCount(); ++r) {
            const QString shown = rs.textAt(r, 1);
            combo->addItem(shown);
            // The row is taken from the combo's own count, which keeps both in step: the first
            // code read lands at position 1, after the entry for row 0.
            const int position = combo->count() - 1;
            fresh.setRow(position, rs.textAt(r, 0), shown, rs.columnCount() > 2 ? rs.textAt(r, 2) : QString());
        }
        // Qt selects the first item by itself when one is added to an empty combo. Without this
        // reset, the setCurrentIndex(0) at the end would change nothing and raise no signal.
        combo->setCurrentIndex(-1);
    }
    // Must come before the selection below, whose handlers may look up the new position in this
    // list.
    codes = fresh;
    combo->setCurrentIndex(0);
}

bool gfbComboFindName(QComboBox* combo, const CodeList& codes, const QString& text)
{
    // Compares the beginning of the display text, so for a common code the bracket belongs to the
    // search: "[01" finds "[01]Box", while "Box" does not.
    return findRow(combo, codes, text, [&](int row) { return codes.text(row).startsWith(text); });
}

bool gfbComboFindCol3(QComboBox* combo, const CodeList& codes, const QString& text)
{
    // For common codes the extra text is the plain name without the bracketed code, so here "Box"
    // finds "[01]Box".
    return findRow(combo, codes, text, [&](int row) { return codes.extra(row) == text; });
}

bool gfbComboFindCode(QComboBox* combo, const CodeList& codes, const QString& code)
{
    return findRow(combo, codes, code, [&](int row) { return codes.code(row) == code; });
}
