/*
 * Builds the list of sizes that customers bought in a period, along with its column names,
 * captions and export heading. The query's result is passed over twice: first to gather the
 * distinct sizes per customer, season and unit type, then to lay them into lines of 19 cells and
 * fold the lines of one customer into one. Cell positions are fixed numbers, so the column names,
 * the captions, the size keys and the indexes in query() have to change together. Nothing is kept
 * between calls, and a failed read leaves the caller's list empty.
 */
#include "customersizes.h"

#include "database.h"
#include "itemcodetable.h"
#include "salecondition.h"
#include "sizelabels.h"

#include <QHash>
#include <QMap>

#include <algorithm>

namespace {

// Season and unit type of each size column, in grid order.
const char* const kSizeKeys[10] = {"N01", "N02", "N03", "N04", "N09", "S01", "S02", "S05", "S06", "S09"};

QString dashless(const QString& text)
{
    QString out = text;
    out.remove(QLatin1Char('-'));
    return out;
}

QString dated(const QString& yyyymmdd)
{
    // 20240305 gives 2024-03-05. A text that is not 8 characters long comes back merely trimmed,
    // so a missing purchase date stays blank.
    const QString t = yyyymmdd.trimmed();
    if (t.size() != 8)
        return t;
    return t.left(4) + QLatin1Char('-') + t.mid(4, 2) + QLatin1Char('-') + t.mid(6, 2);
}

}  // namespace

QStringList CustomerSizes::columns() const
{
    QStringList out{QStringLiteral("SCHOOLNAME"), QStringLiteral("SCHDIV"), QStringLiteral("CUSTNAME"), QStringLiteral("CUSTTEL")};
    // CNT01 to CNT10 name the size cells 4 to 13, CNT11 and CNT12 the last purchase dates in cells
    // 14 and 15.
    for (int n = 1; n <= 12; ++n)
        out << QStringLiteral("CNT%1").arg(n, 2, 10, QLatin1Char('0'));
    out << QStringLiteral("YYYY") << QStringLiteral("SCHBAN") << QStringLiteral("SCHBUN");
    return out;
}

QList<CustomerSizeColumn> CustomerSizes::gridColumns() const
{
    static const struct {
        const char* group;
        const char* caption;
        double width;
    } cols[19] = {{"인적정보", "학교", 14}, {"인적정보", "성", 3},    {"인적정보", "이름", 12}, {"인적정보", "전화번호", 15},
                  {"동복", "상의", 12},     {"동복", "하의", 12},     {"동복", "셔츠", 12},     {"동복", "조끼", 12},
                  {"동복", "체육", 12},     {"하복", "상의", 12},     {"하복", "하의", 12},     {"하복", "생상", 12},
                  {"하복", "생하", 12},     {"하복", "체육", 12},     {"최종구매일", "동복", 12}, {"최종구매일", "하복", 12},
                  {"학급정보", "학년", 5},  {"학급정보", "반", 3},    {"학급정보", "번호", 6}};
    QList<CustomerSizeColumn> out;
    for (const auto& c : cols)
        out << CustomerSizeColumn{QString::fromUtf8(c.group), QString::fromUtf8(c.caption), c.width};
    return out;
}

QString CustomerSizes::title() const { return QStringLiteral("고객 착용 사이즈"); }

QString CustomerSizes::exportSubtitle(const QString& start, const QString& end) const
{
    // Dashes are taken out first, so that both date forms reach dated() as 8 digits.
    const auto shown = [](const QString& d) {
        QString digits = d.trimmed();
        digits.remove(QLatin1Char('-'));
        return dated(digits);
    };
    return QStringLiteral("   기간 : ") + shown(start) + QStringLiteral(" ~ ") + shown(end);
}

Outcome CustomerSizes::query(const CustomerSizeFilter& f, QList<QStringList>& lines)
{
    lines.clear();
    // The item codes are the filter's company's alone, so the lines meet them by code: with the
    // company in the join too, PostgreSQL expected one item where the company has dozens and
    // compared every line with all of them instead of hashing them. The sale test on the bare
    // columns lets it count the period's sales, which its COALESCE form hides.
    const SqlStatement items = salefacts::itemCodesCteSql(f.company);
    QString sql = QStringLiteral(
                      "WITH %2\r\n"
                      "SELECT OH.COMPANY, OH.SCHOOLCD, SC.SCHOOLNAME,"
                      " REPLACE(REPLACE(REPLACE(OH.SCHDIV, '[', ''), ']', ''), ' ', '') AS SCHDIV, OH.CUSTNAME, OH.CUSTTEL,"
                      " OH.YYYY, OH.SCHBAN, OH.SCHBUN, OD.SIZE, OD.SEASON, OH.HANDDT, UF.UNITYPE\r\n"
                      "  FROM S_ORDERHEAD OH LEFT JOIN C_SCHOOL SC ON SC.COMPANY = OH.COMPANY AND SC.SCHOOLCD = OH.SCHOOLCD\r\n"
                      "  JOIN S_ORDERDETAIL OD ON OD.COMPANY = OH.COMPANY AND OD.STORECD = OH.STORECD AND OD.SCHOOLCD = OH.SCHOOLCD"
                      " AND OD.ORDDT = OH.ORDDT AND OD.ORDSEQ = OH.ORDSEQ\r\n"
                      "  LEFT JOIN ITEM_CODES UF ON UF.UNIFORMCD = OD.UNIFORMCD\r\n"
                      " WHERE %1 AND OD.SIZE <> 'A/S' AND OH.COMPANY = ? AND OH.HANDDT BETWEEN ? AND ?")
                      .arg(salefacts::completedSaleSql(QStringLiteral("OH"), salefacts::Form::Columns), items.sql);
    // Values are bound by position, so they follow the order of the marks in the text: those of
    // the WITH clause, then company and period, then each optional condition's as it is appended.
    SqlParams params = items.params;
    params << f.company << f.start << f.end;
    if (!f.school.isEmpty()) {
        sql += QStringLiteral("\r\n   AND OH.SCHOOLCD = ?");
        params << f.school;
    }
    if (!f.entryYear.trimmed().isEmpty()) {
        sql += QStringLiteral("\r\n   AND OH.YYYY = ?");
        // The filter has two digits and the column four: 24 looks for 2024.
        params << QStringLiteral("20") + f.entryYear.trimmed();
    }
    if (!f.sex.trimmed().isEmpty()) {
        // A pattern rather than an equality, because the stored value may hold brackets and
        // blanks; they are removed only in the selected SCHDIV.
        sql += QStringLiteral("\r\n   AND OH.SCHDIV LIKE ? ESCAPE '\\'");
        params << QLatin1Char('%') + db::likeEscape(f.sex.trimmed()) + QLatin1Char('%');
    }
    // Typed text is matched as typed: its wildcards are escaped, and letter case is ignored.
    if (!f.name.trimmed().isEmpty()) {
        sql += QStringLiteral("\r\n   AND LOWER(OH.CUSTNAME) LIKE LOWER(?) ESCAPE '\\'");
        params << QLatin1Char('%') + db::likeEscape(f.name.trimmed()) + QLatin1Char('%');
    }
    // Tested without its dashes, so that a lone "-" adds no condition. As a pattern of bare
    // wildcards it would still drop the sales whose telephone is null.
    if (!dashless(f.tel.trimmed()).isEmpty()) {
        sql += QStringLiteral("\r\n   AND REPLACE(OH.CUSTTEL, '-', '') LIKE ? ESCAPE '\\'");
        params << QLatin1Char('%') + db::likeEscape(dashless(f.tel.trimmed())) + QLatin1Char('%');
    }
    // SCHDIV without a prefix sorts by the selected, stripped value, since PostgreSQL takes a bare
    // name here for an output column. The finished lines keep this order.
    sql += QStringLiteral("\r\n ORDER BY SC.SCHOOLNAME NULLS FIRST, SCHDIV NULLS FIRST, OH.CUSTNAME NULLS FIRST, OH.CUSTTEL NULLS FIRST");
    auto rs = db::selectReport(sql, params);
    if (!rs)
        return Outcome::failed();

    // The columns are found once: the whole history of a company is millions of lines.
    const int cCompany = rs->columnIndex(QStringLiteral("COMPANY"));
    const int cSchoolCd = rs->columnIndex(QStringLiteral("SCHOOLCD"));
    const int cSchoolName = rs->columnIndex(QStringLiteral("SCHOOLNAME"));
    const int cSex = rs->columnIndex(QStringLiteral("SCHDIV"));
    const int cName = rs->columnIndex(QStringLiteral("CUSTNAME"));
    const int cTel = rs->columnIndex(QStringLiteral("CUSTTEL"));
    const int cYear = rs->columnIndex(QStringLiteral("YYYY"));
    const int cBan = rs->columnIndex(QStringLiteral("SCHBAN"));
    const int cBun = rs->columnIndex(QStringLiteral("SCHBUN"));
    const int cSize = rs->columnIndex(QStringLiteral("SIZE"));
    const int cSeason = rs->columnIndex(QStringLiteral("SEASON"));
    const int cHandDt = rs->columnIndex(QStringLiteral("HANDDT"));
    const int cUnitType = rs->columnIndex(QStringLiteral("UNITYPE"));

    // The sizes of a customer's season and unit type are gathered per school code, as the lines
    // name it, and then shown on every line of that customer.
    QHash<QString, QStringList> sizes;
    QStringList keys;
    keys.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r) {
        QString key;
        // A null in one of these columns leaves the key empty, as when an item has no match in
        // ITEM_CODES. Such a row adds no size, but its customer still gets a line, and its date
        // still counts.
        bool whole = true;
        for (int c : {cName, cTel, cSeason, cUnitType})
            if (rs->valueAt(r, c).isNull())
                whole = false;
        if (whole)
            key = QStringList{rs->textAt(r, cCompany), rs->textAt(r, cSchoolCd), rs->textAt(r, cName), rs->textAt(r, cTel),
                              rs->textAt(r, cSeason), rs->textAt(r, cUnitType)}
                      .join(QChar(0x1f));
        // Rows without a key are added too, because the second pass looks keys up by row number.
        keys << key;
        if (key.isEmpty())
            continue;
        QStringList& list = sizes[key];
        const QString size = rs->textAt(r, cSize);
        if (!list.contains(size))
            list << size;
    }
    // Numeric labels in number order ("95,100"), others after them as texts.
    for (QStringList& list : sizes)
        std::sort(list.begin(), list.end(), [](const QString& a, const QString& b) {
            // As texts, "100" would come before "95". Putting every number ahead of every other
            // text also keeps the comparison consistent, which std::sort needs: 95, 100, then M.
            bool na = false, nb = false;
            const double va = a.toDouble(&na), vb = b.toDouble(&nb);
            if (na && nb)
                return va < vb;
            if (na != nb)
                return na;
            return a < b;
        });

    // A QHash has no order of its own, so this list remembers the customers as the query sorted
    // them.
    QList<QString> order;
    QHash<QString, QStringList> byCustomer;
    for (int r = 0; r < rs->rowCount(); ++r) {
        const QString school = rs->textAt(r, cSchoolName);
        const QString sex = rs->textAt(r, cSex);
        const QString name = rs->textAt(r, cName);
        const QString tel = rs->textAt(r, cTel);
        // Customers are told apart by school name here, not by code, so schools sharing a name
        // share a line, while the sizes above are gathered per code. The separator keeps
        // neighbouring fields from running together: "AB", "C" and "A", "BC" stay different.
        const QString customer = QStringList{school, sex, name, tel}.join(QChar(0x1f));
        QStringList cells(19);
        cells[0] = school;
        cells[1] = sex;
        cells[2] = name;
        cells[3] = tel;
        const QString season = rs->textAt(r, cSeason);
        // Season N with unit type 01 makes N01, index 0 of the size keys, so cell 4; S06 is index
        // 8, cell 12. A combination outside the ten keys fills no size cell.
        const QString key = season + rs->textAt(r, cUnitType);
        const QString found = sizes.value(keys.at(r)).join(QLatin1Char(','));
        for (int c = 0; c < 10; ++c)
            if (key == QLatin1String(kSizeKeys[c]))
                cells[4 + c] = found;
        // Dates stay in their stored form while lines are merged, where the greatest text is the
        // latest day: 20240305 wins over 20231120. The dashes are added once per customer at the
        // end.
        if (season == QLatin1String("N"))
            cells[14] = rs->textAt(r, cHandDt);
        if (season == QLatin1String("S"))
            cells[15] = rs->textAt(r, cHandDt);
        cells[16] = rs->textAt(r, cYear);
        cells[17] = rs->textAt(r, cBan);
        cells[18] = rs->textAt(r, cBun);
        auto it = byCustomer.find(customer);
        if (it == byCustomer.end()) {
            order << customer;
            byCustomer.insert(customer, cells);
            continue;
        }
        // Each column keeps its own greatest text, as the lines of one customer may differ.
        for (int c = 4; c < 19; ++c)
            if (cells[c] > (*it)[c])
                (*it)[c] = cells[c];
    }
    for (const QString& customer : order) {
        QStringList cells = byCustomer.value(customer);
        cells[14] = dated(cells[14]);
        cells[15] = dated(cells[15]);
        lines << cells;
    }
    return Outcome::done();
}

Outcome CustomerSizes::schools(const QString& company, QList<SchoolChoice>& rows)
{
    rows.clear();
    // Only schools in use are offered as a choice. query() makes no such test, so with no school
    // chosen the sales of the others are listed as well.
    auto rs = db::select(QStringLiteral("SELECT DISTINCT SCHOOLCD, SCHOOLNAME FROM C_SCHOOL WHERE USEYN = 'Y' AND COMPANY = ?"
                                        " ORDER BY SCHOOLNAME NULLS FIRST"),
                         {company});
    if (!rs)
        return Outcome::failed();
    for (int r = 0; r < rs->rowCount(); ++r)
        rows << SchoolChoice{rs->text(r, QStringLiteral("SCHOOLCD")), rs->text(r, QStringLiteral("SCHOOLNAME"))};
    return Outcome::done();
}

std::optional<QString> CustomerSizes::baseYear(const QString& company) { return currentModelYear(company); }
