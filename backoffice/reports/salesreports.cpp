/*
 * Produces the rows of the size and unit-type sales reports and of two filter lists, one of
 * schools and one of uniforms. Each report is one long SQL statement assembled from the filters:
 * common table expressions net sold lines against returned ones, class and sum them, and a last
 * SELECT orders the rows by sequence numbers. Text and bound values grow together in a
 * SqlStatement, so pieces must be appended in the order their '?' marks appear. The run methods
 * check the required filters, empty the caller's rows first and fill them only when the query
 * succeeds.
 */
#include "salesreports.h"

#include "itemcode.h"

using namespace salefacts;

namespace {

// Pads to two digits, 7 giving "07", so that generated names such as TC07 and C07QTY agree
// wherever they are built.
QString two(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

// Hundredths of x over t, halves away from zero (both are counts, never negative); 0 over no
// tops or customers, no value for a figure without one.
QString ratioSql(const QString& x, const QString& t)
{
    // Sums are numeric on PostgreSQL: the division is made on whole numbers on both engines.
    return QStringLiteral("(CASE WHEN COALESCE(%2, 0) = 0 THEN 0 ELSE (200 * CAST(%1 AS BIGINT) + CAST(%2 AS BIGINT))"
                          " / (2 * CAST(%2 AS BIGINT)) END)")
        .arg(x, t);
}

// T takes every line, B those of gender '1' and G those of gender '2'. A line whose item code
// gives no gender counts in T alone, so B and G need not add up to T.
const QStringList kBlocks{QStringLiteral("T"), QStringLiteral("B"), QStringLiteral("G")};

// The 24 figure names of a unit-type row: TTOT, TC01..TC07, BTOT, .., GC07.
QStringList figureNames()
{
    // The order matters: UNION ALL pairs columns by position, and sums() and zeros() both follow
    // this list. Three blocks of one total and seven unit types make the 24 names.
    QStringList out;
    for (const QString& b : kBlocks) {
        out << b + QStringLiteral("TOT");
        for (int c = 1; c <= kUnitTypeColumns; ++c)
            out << b + QStringLiteral("C") + two(c);
    }
    return out;
}

// "SUM(X) AS X" for every figure, or the given expression per figure.
QString sums(const QString& alias = {})
{
    // With alias "V" the first entry reads "SUM(V.TTOT) AS TTOT"; without one it is "SUM(TTOT) AS
    // TTOT".
    QStringList out;
    for (const QString& f : figureNames())
        out << QStringLiteral("SUM(%1%2) AS %2").arg(alias.isEmpty() ? QString() : alias + QLatin1Char('.'), f);
    return out.join(QStringLiteral(", "));
}

QString zeros()
{
    // Must list the same names in the same order as sums(), because these rows are united with
    // summed ones.
    QStringList out;
    for (const QString& f : figureNames())
        out << QStringLiteral("0 AS %1").arg(f);
    return out.join(QStringLiteral(", "));
}

}  // namespace

QStringList SalesReports::unitTypeColumns() const
{
    // The three unit-type layouts share these names and this order; the reports by day put the
    // date, or 'TOTAL', into G2BNAME.
    return QStringList{QStringLiteral("G2BNAME"), QStringLiteral("SCHNAME")} + figureNames()
        + QStringList{QStringLiteral("DISP_SEQ")};
}

QStringList SalesReports::sizeColumns() const
{
    // The size statements select these 31 columns first and add sort columns behind them, which
    // are not listed here.
    QStringList out{QStringLiteral("STORENAME"), QStringLiteral("SCHOOL"), QStringLiteral("GRPNAME"),
                    QStringLiteral("UNIFORMNAME"), QStringLiteral("STYPE"), QStringLiteral("HAP"),
                    QStringLiteral("SIZETAB")};
    for (int n = 1; n <= 24; ++n)
        out << QStringLiteral("C%1QTY").arg(two(n));
    return out;
}

// ---------------------------------------------------------------------------------------------
// Size reports

QString SalesReports::sizeReportSql(SizeReport kind, const SizeReportFilter& f, SqlParams& params) const
{
    // The statement runs in four steps: BB gathers sold and returned lines, V_SALE nets them per
    // shop, school, item, year and size, V_Title finds the captions and the 24 size labels of each
    // item, and ZZ joins the two and puts each count under its label. The closing SELECT then sums
    // ZZ for the chosen kind of report.
    const YearRange years = modelYearRange(f.yy1, f.yy2);
    SqlStatement s;
    s << QStringLiteral("WITH BB AS (");
    // The two passes differ in their table and in the sign of the count; all conditions are
    // shared. Sold 3 and returned 1 therefore net to 2 in V_SALE.
    for (int branch = 0; branch < 2; ++branch) {
        const bool sold = branch == 0;
        if (!sold)
            s << QStringLiteral(" UNION ALL");
        // The gender comes from the item code and not from the order head, so one order can hold
        // lines of both.
        s << QStringLiteral(" SELECT OH.COMPANY, OH.STORECD, OH.SCHOOLCD, %1 AS SCHDIV, OD.UNIFORMCD, OD.YYYY, OD.SIZETAB,"
                            " OD.SIZE, %2 AS CNT")
                 .arg(itemGenderSql(QStringLiteral("OD.UNIFORMCD")), sold ? QStringLiteral("OD.CNT") : QStringLiteral("-1 * OD.CNT"));
        s << QStringLiteral("   FROM S_ORDERHEAD OH JOIN %1 OD ON OD.COMPANY = OH.COMPANY AND OD.STORECD = OH.STORECD"
                            " AND OD.SCHOOLCD = OH.SCHOOLCD AND OD.ORDDT = OH.ORDDT AND OD.ORDSEQ = OH.ORDSEQ")
                 .arg(sold ? QStringLiteral("S_ORDERDETAIL") : QStringLiteral("S_RETURN"));
        s << QStringLiteral("  WHERE ") + completedSaleSql(QStringLiteral("OH"));
        s.add(modelYearBetweenSql(QStringLiteral("OD.YYYY"), f.yy1, f.yy2));
        s.add(seasonOrAllSql(QStringLiteral("OD.SEASON"), f.season));
        // The period is tested on the order's HANDDT in both passes, so a return is taken off in
        // the period of its sale, whatever day the goods came back.
        s.bind(QStringLiteral("   AND OH.COMPANY = ? AND OH.HANDDT BETWEEN ? AND ? AND OD.SIZE <> 'A/S'"),
               {f.company, f.start, f.end});
        // Only the shops the item rows below are read for: the lines of other shops would find no
        // row to join.
        if (!f.store.isEmpty())
            s.bind(QStringLiteral("   AND OH.STORECD = ?"), {f.store});
        // The brand is tested with EXISTS because nothing else from the shop is needed at this
        // point; the shop's name is joined later in V_Title.
        s.bind(QStringLiteral("   AND EXISTS (SELECT 1 FROM C_STORE BST WHERE BST.COMPANY = OH.COMPANY AND BST.STORECD = OH.STORECD"
                              " AND BST.BRANDCD = ?)"),
               {f.brand});
    }
    s << QStringLiteral("),");
    // Made once: PostgreSQL would otherwise fold it into the join below and group the lines again
    // for every item row.
    s << QStringLiteral("V_SALE AS MATERIALIZED (SELECT COMPANY, STORECD, SCHOOLCD, SCHDIV, UNIFORMCD, YYYY, SIZETAB, SIZE, SUM(CNT) AS CNT FROM BB");
    // "B" keeps schools without a contract of the brand in the year range and season, "J" keeps
    // those with one, and any other code leaves the lines as they are. The condition has to stand
    // between FROM BB and the GROUP BY that follows.
    const QString code = f.contract.trimmed();
    if (code == QLatin1String("B") || code == QLatin1String("J")) {
        s.bind(QStringLiteral(" WHERE %1 EXISTS (SELECT 1 FROM C_G2B G WHERE G.COMPANY = BB.COMPANY AND G.SCHOOLCD = BB.SCHOOLCD"
                              " AND G.BRANDCD = ? AND G.YYYY BETWEEN ? AND ? AND G.SEASON = ?)")
                   .arg(code == QLatin1String("B") ? QStringLiteral("NOT") : QString()),
               {f.brand, years.from, years.to, f.season});
    }
    s << QStringLiteral(" GROUP BY COMPANY, STORECD, SCHOOLCD, SCHDIV, UNIFORMCD, YYYY, SIZETAB, SIZE),");

    // The 24 size labels of an item's size table, kept under their own names C01 to C24 so that
    // the slots of ZZ can compare a sold size with each.
    QStringList labels;
    for (int n = 1; n <= 24; ++n)
        labels << QStringLiteral("BS.C%1").arg(two(n));
    // DISTINCT guards the counts: two equal title rows would both join the same sold row in ZZ and
    // count its units twice.
    s << QStringLiteral("V_Title AS (SELECT DISTINCT ST.STORENAME, CS.SCHOOLNAME AS SCHOOL, '[' || GT24.GRP_NAM || ']' AS GRPNAME,"
                        " UF.UNIFORMNAME, SU.SCHOOLCD, %1 AS CD, ST.COMPANY, ST.STORECD, BS.BSYYYY, BS.SIZETAB, %2,"
                        " SU.DISP_SEQ AS SUDISP_SEQ, GT24.DISP_SEQ AS GT24DISP_SEQ, CC.DISP_SEQ AS CCDISP_SEQ,"
                        " CG.DISP_SEQ AS CGDISP_SEQ, CS.SCHOOLLEVEL")
             .arg(itemCodeSql(QStringLiteral("UF")), labels.join(QStringLiteral(", ")));
    s << QStringLiteral("   FROM C_UNIFORM UF");
    // This join and the next only supply display orders, so they are outer joins: an item without
    // such a code row stays, with a NULL order that sorts first.
    s << QStringLiteral("   LEFT JOIN C_COMCODE CC ON CC.COMPANY = UF.COMPANY AND CC.L_GRP_COD = '01' AND CC.USEYN = 'Y' AND CC.S_GRP_COD = UF.UNITYPE");
    s << QStringLiteral("   LEFT JOIN C_GONGTONG CG ON CG.L_GRP_COD = '28' AND CG.S_GRP_COD = UF.SUBMAIN");
    s << QStringLiteral("   JOIN C_SCHOOLUNIFORM SU ON SU.COMPANY = UF.COMPANY AND SU.SEASON = UF.SEASON AND SU.DIVIDE = UF.DIVIDE"
                        " AND SU.UNIFORMSEQ = UF.UNIFORMSEQ AND SU.UNIFORMCOMSEQ = UF.UNIFORMCOMSEQ");
    // An outer join in form only: the WHERE below compares CS.COMPANY and CS.SCHOOLLEVEL, which a
    // missing school row cannot satisfy.
    s << QStringLiteral("   LEFT JOIN C_SCHOOL CS ON CS.COMPANY = SU.COMPANY AND CS.SCHOOLCD = SU.SCHOOLCD");
    // An inner join on a CASE that knows 'B' and 'G': an item with any other DIVIDE gets NULL,
    // finds no partner and leaves the report.
    s << QStringLiteral("   JOIN C_GONGTONG GT24 ON GT24.L_GRP_COD = '24' AND GT24.S_GRP_COD = (CASE UF.DIVIDE WHEN 'B' THEN '1' WHEN 'G' THEN '2' END)");
    // This view brings the labels and also the shop and model year they hold for, so one item
    // yields a title row per shop and year.
    s << QStringLiteral("   JOIN VIW_SCHUNIFOMSIZE BS ON BS.COMPANY = SU.COMPANY AND BS.SCHOOLCD = SU.SCHOOLCD AND BS.SIZETAB = UF.SIZETAB AND BS.CD = %1")
             .arg(itemCodeSql(QStringLiteral("UF")));
    s << QStringLiteral("   JOIN C_STORE ST ON ST.COMPANY = SU.COMPANY AND ST.STORECD = BS.STORECD");
    // The sold lines are joined on the model year within the range, so the labels of other years
    // are never expanded.
    s.bind(QStringLiteral("  WHERE UF.USEYN = 'Y' AND SU.COMPANY = ? AND CS.COMPANY = SU.COMPANY AND BS.BSYYYY BETWEEN ? AND ?"),
           {f.company, years.from, years.to});
    if (!f.store.isEmpty())
        s.bind(QStringLiteral("    AND ST.STORECD = ?"), {f.store});
    s.bind(QStringLiteral("    AND ST.BRANDCD = ?"), {f.brand});
    // The four texts "1", "2", "3" and "**" set no school condition here. Anything else, an empty
    // text included, is compared as a school code.
    const QString tag = f.schoolTag.trimmed();
    if (tag != QLatin1String("1") && tag != QLatin1String("2") && tag != QLatin1String("3") && tag != QLatin1String("**"))
        s.bind(QStringLiteral("    AND SU.SCHOOLCD = ?"), {tag});
    s.add(seasonOrAllSql(QStringLiteral("SU.SEASON"), f.season), QStringLiteral("    AND "));
    // The filter speaks in letters and SUDIVIDE in digits: "B" is bound as "1" and "G" as "2".
    // Other values leave both genders in.
    if (f.gender.trimmed() == QLatin1String("B") || f.gender.trimmed() == QLatin1String("G"))
        s.bind(QStringLiteral("    AND SU.SUDIVIDE = ?"),
               {f.gender.trimmed() == QLatin1String("B") ? QStringLiteral("1") : QStringLiteral("2")});
    // Position 1 of the combo stands for two SUBMAIN codes at once; later positions bind the code
    // that came with them, and position 0 sets no condition.
    if (f.itemGroupPos == 1)
        s << QStringLiteral("    AND UF.SUBMAIN IN ('1', '2')");
    else if (f.itemGroupPos > 1)
        s.bind(QStringLiteral("    AND UF.SUBMAIN = ?"), {f.itemGroup.trimmed()});
    // An empty level or "**" still narrows, to levels '1' and '2'; schools of other levels appear
    // only when their code is chosen.
    if (f.level.trimmed().isEmpty() || f.level.trimmed() == QLatin1String("**"))
        s << QStringLiteral("    AND CS.SCHOOLLEVEL IN ('1', '2')");
    else
        s.bind(QStringLiteral("    AND CS.SCHOOLLEVEL = ?"), {f.level.trimmed()});
    // The filter is compared with the first four characters of the item code, so a longer text
    // matches nothing. uniformList cuts the schools' items to the same length.
    if (!f.uniform.trimmed().isEmpty())
        s.bind(QStringLiteral("    AND SUBSTR(%1, 1, 4) = ?").arg(itemCodeSql(QStringLiteral("SU"))), {f.uniform.trimmed()});
    s << QStringLiteral("),");

    // Each sold row fills the slot whose label equals its size and puts 0 in the others: with
    // label '95' in C03, two units of size '95' give C03QTY 2. A size that matches no label adds 0
    // everywhere, and a NULL label matches nothing.
    QStringList slots;
    QStringList slotSums;
    for (int n = 1; n <= 24; ++n) {
        slots << QStringLiteral("(CASE WHEN VT.C%1 = COALESCE(VS.SIZE, '') THEN COALESCE(VS.CNT, 0) ELSE 0 END) AS C%1QTY").arg(two(n));
        slotSums << QStringLiteral("SUM(C%1QTY) AS C%1QTY").arg(two(n));
    }
    // STYPE is the caption that splits an item's rows, so it decides how finely ZZ is grouped at
    // the end.
    QString style;
    QString sizeTab = QStringLiteral("VT.SIZETAB");
    switch (kind) {
    case SizeReport::Detailed:
        // The last two digits of the model year and the first letter of the item code: '2024' with
        // a code starting in 'N' gives '24N'.
        style = QStringLiteral("SUBSTR(TRIM(VS.YYYY), 3, 2) || SUBSTR(VS.UNIFORMCD, 1, 1)");
        // The join in ZZ does not compare size tables, so this report shows the one stored with
        // the sold line while the other two keep the title's.
        sizeTab = QStringLiteral("VS.SIZETAB");
        break;
    case SizeReport::BySchool:
        // Years are compared as text with the first four characters of q_today(): when those are
        // '2024', model years 2024 and 2025 are '신품' and 2023 is '이월'.
        style = QStringLiteral("(CASE WHEN RTRIM(VS.YYYY) >= SUBSTR(q_today(), 1, 4) THEN '신품' ELSE '이월' END)");
        break;
    case SizeReport::ByLevel: style = QStringLiteral("'T' || SUBSTR(VT.CD, 1, 1)"); break;
    }
    // Outside the detailed report the shop name is one constant, so the grouping by STORENAME
    // merges the shops into a single row.
    const QString store = kind == SizeReport::Detailed ? QStringLiteral("VT.STORENAME") : QStringLiteral("'전매장'");
    s << QStringLiteral("ZZ AS (SELECT %1 AS STORENAME, VT.SCHOOL, VT.GRPNAME, VT.UNIFORMNAME, %2 AS STYPE, '' AS HAP, %3 AS SIZETAB, %4,"
                        " VT.SUDISP_SEQ, VT.GT24DISP_SEQ, VT.CCDISP_SEQ, VT.CGDISP_SEQ, VT.SCHOOLLEVEL")
             .arg(store, style, sizeTab, slots.join(QStringLiteral(", ")));
    // The inner join drops sold rows without a title row, and with it applies the V_Title filters
    // (level, gender, item group, uniform) to the sales, which BB did not check.
    s.bind(QStringLiteral("   FROM V_SALE VS JOIN V_Title VT ON VT.COMPANY = VS.COMPANY AND VT.STORECD = VS.STORECD AND VT.SCHOOLCD = VS.SCHOOLCD"
                          " AND VT.CD = VS.UNIFORMCD AND VT.BSYYYY = VS.YYYY WHERE VS.YYYY BETWEEN ? AND ?)"),
           {years.from, years.to});
    // The sort columns are selected and grouped along with the captions, because the rows can be
    // ordered only by columns that survive the grouping.
    const QString keys = QStringLiteral("SUDISP_SEQ, GT24DISP_SEQ, CCDISP_SEQ, CGDISP_SEQ, SCHOOLLEVEL");
    const QString order = QStringLiteral("SCHOOLLEVEL NULLS FIRST, SCHOOL NULLS FIRST, SUDISP_SEQ NULLS FIRST, GT24DISP_SEQ NULLS FIRST,"
                                         " CCDISP_SEQ NULLS FIRST, CGDISP_SEQ NULLS FIRST, UNIFORMNAME NULLS FIRST");
    // Adds a '합계' row under each item: the second half of the union leaves STYPE out of its
    // grouping, so '신품' 5 and '이월' 3 give 8. STYLESEQ 1, 2 and 3 keep the three rows in that
    // order, and the outer SELECT lets the ORDER BY cover both halves.
    if (kind == SizeReport::BySchool) {
        s << QStringLiteral("SELECT * FROM (SELECT STORENAME, SCHOOL, GRPNAME, UNIFORMNAME, STYPE, HAP, SIZETAB, %1,"
                            " (CASE WHEN STYPE = '신품' THEN 1 ELSE 2 END) AS STYLESEQ, %2 FROM ZZ")
                 .arg(slotSums.join(QStringLiteral(", ")), keys);
        s << QStringLiteral(" GROUP BY STORENAME, SCHOOL, GRPNAME, UNIFORMNAME, STYPE, HAP, SIZETAB, %1").arg(keys);
        s << QStringLiteral(" UNION ALL SELECT STORENAME, SCHOOL, GRPNAME, UNIFORMNAME, '합계' AS STYPE, HAP, SIZETAB, %1, 3 AS STYLESEQ, %2 FROM ZZ")
                 .arg(slotSums.join(QStringLiteral(", ")), keys);
        s << QStringLiteral(" GROUP BY STORENAME, SCHOOL, GRPNAME, UNIFORMNAME, HAP, SIZETAB, %1) R").arg(keys);
        s << QStringLiteral(" ORDER BY %1, STYLESEQ").arg(order);
    } else {
        s << QStringLiteral("SELECT STORENAME, SCHOOL, GRPNAME, UNIFORMNAME, STYPE, HAP, SIZETAB, %1, %2 FROM ZZ")
                 .arg(slotSums.join(QStringLiteral(", ")), keys);
        s << QStringLiteral(" GROUP BY STORENAME, SCHOOL, GRPNAME, UNIFORMNAME, STYPE, HAP, SIZETAB, %1").arg(keys);
        // Descending STYPE puts newer model years first within an item, '24N' before '23N'.
        s << QStringLiteral(" ORDER BY %1%2").arg(order, kind == SizeReport::Detailed ? QStringLiteral(", STYPE DESC") : QString());
    }
    // Replaces whatever the caller's list held; the values match the '?' marks of the returned
    // text and no other.
    params = s.params;
    return s.sql;
}

Outcome SalesReports::sizeReport(SizeReport kind, const SizeReportFilter& filter, RecordSet& rows)
{
    // Emptied before any check, so a refusal or a failed query leaves no rows of an earlier run
    // behind.
    rows = {};
    // The labels of a size row come from the chosen brand's tables; without a brand the rows
    // would be read against another brand's header rows.
    if (filter.season.trimmed().isEmpty() || filter.brand.trimmed().isEmpty())
        return Outcome::refused(8068);
    SqlParams params;
    const QString sql = sizeReportSql(kind, filter, params);
    auto rs = db::selectReport(sql, params);
    if (!rs)
        return Outcome::failed();
    rows = *rs;
    return Outcome::done();
}

// Turns the whole hundredths made by ratioSql into text without trailing zeros: 200 gives "2", 150
// gives "1.5" and 105 gives "1.05". A NULL, invalid or empty value gives an empty text, which
// keeps "no figure" apart from "0".
QString SalesReports::ratioText(const QVariant& hundredths) const
{
    if (hundredths.isNull() || !hundredths.isValid() || hundredths.toString().isEmpty())
        return {};
    const qint64 h = hundredths.toLongLong();
    const qint64 whole = h / 100;
    const qint64 frac = (h < 0 ? -h : h) % 100;
    // Between -99 and -1 the whole part is 0 and loses its sign, so the minus is written by hand:
    // -50 gives "-0.5". From -100 on the whole part carries it.
    QString text = (h < 0 && whole == 0 ? QStringLiteral("-") : QString()) + QString::number(whole);
    if (frac == 0)
        return text;
    if (frac % 10 == 0)
        return text + QLatin1Char('.') + QString::number(frac / 10);
    // The fraction needs its leading zero here, or 105 would read as "1.5".
    return text + QLatin1Char('.') + two(int(frac));
}

// ---------------------------------------------------------------------------------------------
// School list

Outcome SalesReports::schoolList(const SchoolListFilter& f, QList<SchoolListRow>& rows)
{
    rows.clear();
    SqlStatement s;
    // DISTINCT merges a school that several shops serve into one row. The divide and the display
    // order are selected although no caller row holds them, since PostgreSQL demands that a SELECT
    // DISTINCT lists its sort columns.
    s << QStringLiteral("SELECT DISTINCT CS.SCHOOLNAME, CS.SCHOOLCD, CS.SCHOOLDIVIDE, G25.GRP_NAM, G25.DISP_SEQ");
    s << QStringLiteral("  FROM C_STORESCHOOL SS");
    s << QStringLiteral("  LEFT JOIN C_STORE ST ON ST.COMPANY = SS.COMPANY AND ST.STORECD = SS.STORECD");
    s << QStringLiteral("  LEFT JOIN C_SCHOOL CS ON CS.COMPANY = SS.COMPANY AND CS.SCHOOLCD = SS.SCHOOLCD");
    s << QStringLiteral("  LEFT JOIN C_GONGTONG G25 ON G25.L_GRP_COD = '25' AND G25.S_GRP_COD = CS.SCHOOLLEVEL");
    s.bind(QStringLiteral(" WHERE SS.COMPANY = ?"), {f.company});
    if (!f.brand.isEmpty())
        s.bind(QStringLiteral("   AND ST.BRANDCD = ?"), {f.brand});
    if (!f.store.isEmpty())
        s.bind(QStringLiteral("   AND SS.STORECD = ?"), {f.store});
    // Either branch compares the school's level, so a shop's link to a school without a C_SCHOOL
    // row drops out in spite of the outer join.
    if (f.level.trimmed().isEmpty() || f.level.trimmed() == QLatin1String("**"))
        s << QStringLiteral("   AND CS.SCHOOLLEVEL IN ('1', '2')");
    else
        s.bind(QStringLiteral("   AND CS.SCHOOLLEVEL = ?"), {f.level.trimmed()});
    // Co-educational schools ("3") serve either gender.
    if (f.gender.trimmed() == QLatin1String("B"))
        s << QStringLiteral("   AND CS.SCHOOLDIVIDE IN ('3', '1')");
    else if (f.gender.trimmed() == QLatin1String("G"))
        s << QStringLiteral("   AND CS.SCHOOLDIVIDE IN ('3', '2')");
    // As in the size report, "B" asks for schools without a contract and "J" for schools with one.
    // Here the brand is that of the linked shop and not the filter's, so the test also works when
    // no brand is chosen.
    const QString code = f.contract.trimmed();
    if (code == QLatin1String("B") || code == QLatin1String("J")) {
        const YearRange years = modelYearRange(f.yy1, f.yy2);
        // The values are gathered apart because the season is optional. Its '?' lands in the %2
        // place behind the two years, so it must also be appended after them.
        SqlParams p{years.from, years.to};
        QString season;
        if (!f.season.isEmpty()) {
            season = QStringLiteral(" AND G.SEASON = ?");
            p << f.season;
        }
        s.bind(QStringLiteral("   AND %1 EXISTS (SELECT 1 FROM C_G2B G WHERE G.COMPANY = SS.COMPANY AND G.BRANDCD = ST.BRANDCD"
                              " AND G.YYYY BETWEEN ? AND ?%2 AND G.SCHOOLCD = CS.SCHOOLCD)")
                   .arg(code == QLatin1String("B") ? QStringLiteral("NOT") : QString(), season),
               p);
    }
    s << QStringLiteral(" ORDER BY G25.DISP_SEQ NULLS FIRST, CS.SCHOOLNAME NULLS FIRST");
    auto rs = db::select(s.sql, s.params);
    if (!rs)
        return Outcome::failed();
    for (int r = 0; r < rs->rowCount(); ++r)
        rows << SchoolListRow{rs->text(r, QStringLiteral("SCHOOLNAME")), rs->text(r, QStringLiteral("SCHOOLCD"))};
    return Outcome::done();
}

// ---------------------------------------------------------------------------------------------
// Unit-type reports

namespace {

// The conditions every branch that reads sale or returned lines carries; `withCount` adds the
// stored count above 0 (the tab-3 reports net every line).
void lineConditions(SqlStatement& s, const UnitTypeFilter& f, bool withCount)
{
    // Opens the WHERE clause, so it must directly follow lineJoins, which provides the aliases OH,
    // OD and SC used below. There is no brand condition here: the inner join to SHOPS applies it.
    s << QStringLiteral("  WHERE ") + completedSaleSql(QStringLiteral("OH"), Form::Columns);
    s.bind(QStringLiteral("   AND OH.COMPANY = ?"), {f.company});
    s.add(modelYearBetweenSql(QStringLiteral("OD.YYYY"), f.yy1, f.yy2));
    s.add(seasonOrAllSql(QStringLiteral("OD.SEASON"), f.season));
    if (!f.store.isEmpty())
        s.bind(QStringLiteral("   AND OH.STORECD = ?"), {f.store});
    // With LevelChoice::All the statement is empty. In the other cases a line whose school has no
    // C_SCHOOL row fails the comparison and is left out.
    s.add(schoolLevelSql(QStringLiteral("SC.SCHOOLLEVEL"), f.level, f.levelCode));
    // HANDDT belongs to the order head, so returned lines are counted in the period in which the
    // order was handed over.
    s.bind(QStringLiteral("   AND OH.HANDDT BETWEEN ? AND ? AND OD.SIZE <> 'A/S'"), {f.start, f.end});
    // Tests the count as stored, before the caller negates it, so it holds for returned lines as
    // well as sold ones.
    if (withCount)
        s << QStringLiteral("   AND OD.CNT > 0");
}

// The shops the lines are read for, made once. Joined to the table itself, PostgreSQL guessed
// the lines few and scanned the shops of every company again for each line. The shop is also
// compared on the head, whose index then narrows by it.
void shops(SqlStatement& s, const UnitTypeFilter& f)
{
    // The text closes with a comma and relies on an opened WITH, so it can stand only between
    // other table expressions.
    QString sql = QStringLiteral("SHOPS AS MATERIALIZED (SELECT COMPANY, STORECD, STORENAME, BRANDCD FROM C_STORE WHERE COMPANY = ?");
    SqlParams values{f.company};
    if (!f.store.isEmpty()) {
        sql += QStringLiteral(" AND STORECD = ?");
        values << f.store;
    }
    if (!f.brand.isEmpty()) {
        sql += QStringLiteral(" AND BRANDCD = ?");
        values << f.brand;
    }
    s.bind(sql + QStringLiteral("),"), values);
}

// Both passes use the same joins with the table exchanged. The inner joins keep orders whose
// school is linked to the shop and whose shop is in SHOPS, which is where the brand filter takes
// effect; the outer join keeps lines without a school row.
QString lineJoins(const QString& table)
{
    return QStringLiteral("   FROM S_ORDERHEAD OH JOIN %1 OD ON OD.COMPANY = OH.COMPANY AND OD.STORECD = OH.STORECD"
                          " AND OD.SCHOOLCD = OH.SCHOOLCD AND OD.ORDDT = OH.ORDDT AND OD.ORDSEQ = OH.ORDSEQ\r\n"
                          "   JOIN C_STORESCHOOL SS ON SS.COMPANY = OH.COMPANY AND SS.STORECD = OH.STORECD AND SS.SCHOOLCD = OH.SCHOOLCD\r\n"
                          "   JOIN SHOPS ST ON ST.COMPANY = OH.COMPANY AND ST.STORECD = OH.STORECD\r\n"
                          "   LEFT JOIN C_SCHOOL SC ON SC.COMPANY = OH.COMPANY AND SC.SCHOOLCD = OH.SCHOOLCD")
        .arg(table);
}

// Makes the seven unit-type columns of one block. With a condition in `when`, rows that fail it
// give 0, so one line can fill T and B in the same row. The names UNITYPE and SEASON are read from
// the table the caller selects from.
QString unitValues(const QString& prefix, const QString& qty, const QString& when = {})
{
    QStringList out;
    for (int c = 1; c <= kUnitTypeColumns; ++c) {
        const QString v = unitTypeColumnSql(c, QStringLiteral("UNITYPE"), QStringLiteral("SEASON"), qty);
        out << (when.isEmpty() ? v : QStringLiteral("(CASE WHEN %1 THEN %2 ELSE 0 END)").arg(when, v))
                   + QStringLiteral(" AS %1C%2").arg(prefix, two(c));
    }
    return out.join(QStringLiteral(", "));
}

// The counterpart of unitValues for rows that carry customers and no units; the order of columns
// must stay the same for the union.
QString zeroValues(const QString& prefix)
{
    QStringList out;
    for (int c = 1; c <= kUnitTypeColumns; ++c)
        out << QStringLiteral("0 AS %1C%2").arg(prefix, two(c));
    return out.join(QStringLiteral(", "));
}

// TEMP01, TEMP02, TEMP04_A_TOT and V_SALE of the tab-1 and tab-2 reports, then V_SALE_G2B.
void baseRows(SqlStatement& s, const UnitTypeFilter& f)
{
    // Starts the WITH list and leaves it open: each expression, V_SALE_G2B included, ends in a
    // comma, and bySchool or perDay must follow to complete the statement.
    s.add(itemCodesCteSql(f.company), QStringLiteral("WITH "));
    s.sql += QLatin1Char(',');
    shops(s, f);
    // The lines of sales and returns with signed counts. TEMP02 nets them per order and item and
    // keeps sums above 0: sold 3 and returned 1 leaves 2, while sold 1 and returned 1 disappears,
    // and with it the customer if nothing else of the order is left.
    s << QStringLiteral("TEMP01 AS (");
    for (int branch = 0; branch < 2; ++branch) {
        const bool sold = branch == 0;
        if (!sold)
            s << QStringLiteral(" UNION ALL");
        s << QStringLiteral(" SELECT OH.COMPANY, OH.STORECD, OH.SCHOOLCD, %1 AS SCHDIV, OD.UNIFORMCD, OD.YYYY, OD.SIZETAB, OD.SIZE,"
                            " %2 AS CNT, OH.SCHLEV, SC.SCHOOLNAME, OH.HANDDT, OD.SEASON, OH.ORDDT, OH.ORDSEQ, %3 AS G2B,"
                            " SC.SCHOOLLEVEL, ST.BRANDCD, ST.STORENAME")
                 .arg(itemGenderSql(QStringLiteral("OD.UNIFORMCD")), sold ? QStringLiteral("OD.CNT") : QStringLiteral("-1 * OD.CNT"),
                      purchaseKindSql(QStringLiteral("OD.COMPANY"), QStringLiteral("OD.SCHOOLCD"), QStringLiteral("OD.SEASON")));
        s << lineJoins(sold ? QStringLiteral("S_ORDERDETAIL") : QStringLiteral("S_RETURN"));
        lineConditions(s, f, true);
    }
    s << QStringLiteral("),");
    // A line is netted by its order and item alone, the order's key first: the head's day and level,
    // the school's and shop's names, the item's gender and the purchase kind all follow from them,
    // and sorting a long period's lines on all eighteen columns cost PostgreSQL seconds.
    s << QStringLiteral("TEMP02 AS (SELECT COMPANY, STORECD, SCHOOLCD, MAX(SCHDIV) AS SCHDIV, UNIFORMCD, YYYY, SIZETAB, SIZE,"
                        " MAX(SCHLEV) AS SCHLEV, MAX(SCHOOLNAME) AS SCHOOLNAME, MAX(HANDDT) AS HANDDT, SEASON, ORDDT, ORDSEQ,"
                        " MAX(G2B) AS G2B, MAX(SCHOOLLEVEL) AS SCHOOLLEVEL, MAX(BRANDCD) AS BRANDCD, MAX(STORENAME) AS STORENAME,"
                        " SUM(CNT) AS CNT FROM TEMP01 GROUP BY COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, UNIFORMCD, YYYY, SIZETAB, SIZE,"
                        " SEASON HAVING SUM(CNT) > 0),");
    // A customer is one order: its shop, order date and number.
    s << QStringLiteral("TEMP04_A_TOT AS (SELECT HANDDT, G2B, SCHOOLNAME, BRANDCD, STORENAME, SCHLEV, COUNT(*) AS TTOT,"
                        " SUM(CASE WHEN SCHDIV = '1' THEN 1 ELSE 0 END) AS BTOT, SUM(CASE WHEN SCHDIV = '2' THEN 1 ELSE 0 END) AS GTOT"
                        " FROM (SELECT DISTINCT COMPANY, SCHOOLCD, STORECD, ORDDT, ORDSEQ, HANDDT, SCHDIV, G2B, SCHOOLNAME, BRANDCD,"
                        " STORENAME, %1 AS SCHLEV FROM TEMP02) C GROUP BY HANDDT, G2B, SCHOOLNAME, BRANDCD, STORENAME, SCHLEV),")
             .arg(levelCaptionSql(QStringLiteral("SCHLEV")));
    // SEASON here is the item's own season from the item table and not the season of the order
    // line that the filter tested; it decides between the winter and summer pair in columns 3 and
    // 4. The level code becomes its caption at this point, so later steps compare captions.
    s << QStringLiteral("V_SALE AS (SELECT T.COMPANY, T.SCHOOLCD, T.STORECD, T.ORDSEQ, T.HANDDT, T.SCHOOLNAME, %1 AS SCHLEV, T.SCHDIV,"
                        " T.CNT, IT.UNITYPE, IT.SEASON, T.G2B, T.SCHOOLLEVEL, T.BRANDCD, T.STORENAME"
                        " FROM TEMP02 T %2 WHERE T.CNT > 0),")
             .arg(levelCaptionSql(QStringLiteral("T.SCHLEV")), itemCodesJoinSql(QStringLiteral("IT"), QStringLiteral("T")));
    // Rows of units carry zero customers, since customers are counted in TEMP04_A_TOT. Its
    // DISTINCT includes item gender and purchase kind, so an order with boys' and girls' items of
    // one kind gives TTOT 2, BTOT 1 and GTOT 1. Those rows have no school code, which is why the
    // groups that follow use the school's name.
    const QString carried = QStringLiteral("G2B, SCHLEV, SCHOOLCD, SCHOOLNAME, SCHDIV, HANDDT, BRANDCD, STORENAME, SCHOOLLEVEL, "
                                           "0 AS TTOT, 0 AS BTOT, 0 AS GTOT");
    // A line's units count in the whole block and in its gender's, in one row.
    s << QStringLiteral("V_SALE_G2B AS (SELECT %1, %2, %3, %4 FROM V_SALE")
             .arg(carried, unitValues(QStringLiteral("T"), QStringLiteral("CNT")),
                  unitValues(QStringLiteral("B"), QStringLiteral("CNT"), QStringLiteral("SCHDIV = '1'")),
                  unitValues(QStringLiteral("G"), QStringLiteral("CNT"), QStringLiteral("SCHDIV = '2'")));
    // The customers ride along as rows of their own, so every group sums them with its units
    // instead of looking them up per group.
    s << QStringLiteral(" UNION ALL SELECT G2B, SCHLEV, NULL, SCHOOLNAME, NULL, HANDDT, BRANDCD, STORENAME, NULL, TTOT, BTOT, GTOT, %1, %2, %3"
                        " FROM TEMP04_A_TOT),")
             .arg(zeroValues(QStringLiteral("T")), zeroValues(QStringLiteral("B")), zeroValues(QStringLiteral("G")));
}

// The customers and unit-type sums of the rows (alias V) a group takes.
QString figures() { return sums(QStringLiteral("V")); }

// Completes the by-school report from V_SALE_G2B. DISP_SEQ fixes the layout: the levels of '주관' at
// 1 to 3 and their sum at 4, those of '일반' at 5 to 7 and their sum at 8, the grand total at 18,
// then the single schools at 30 and 35.
void bySchool(SqlStatement& s)
{
    const QString kindName = QStringLiteral("(CASE WHEN V.G2B = '주관' THEN '주관학교' ELSE '일반학교' END)");
    // The level gives 1 to 3 and the kind adds 0 or 4, so '고 등' under '일반' becomes 2 + 4 = 6.
    const QString levelSeq = QStringLiteral("(CASE WHEN V.SCHLEV = '중 등' THEN 1 WHEN V.SCHLEV = '고 등' THEN 2 ELSE 3 END)"
                                            " + (CASE WHEN V.G2B = '주관' THEN 0 ELSE 4 END)");
    // Every row below sums whole (kind, level, school) groups: the lines are summed into those once,
    // and each row sums the few they make. Grouping the lines anew for each row sorted all of a long
    // period's lines three times on SQLite.
    s << QStringLiteral("V_SCHOOL AS (SELECT V.G2B, V.SCHLEV, V.SCHOOLNAME, %1 FROM V_SALE_G2B V GROUP BY V.G2B, V.SCHLEV, V.SCHOOLNAME),")
             .arg(figures());
    // An aggregate without GROUP BY returns one row even from an empty table, so the total row is
    // present, with NULL figures, when nothing was sold.
    s << QStringLiteral("TEMP05 AS (SELECT 'TOTAL' AS G2BNAME, '합 계' AS SCHNAME, %1, 18 AS DISP_SEQ FROM V_SCHOOL V").arg(figures());
    s << QStringLiteral(" UNION ALL SELECT %1, '합 계', %2, (CASE WHEN V.G2B = '주관' THEN 4 ELSE 8 END) FROM V_SCHOOL V GROUP BY V.G2B")
             .arg(kindName, figures());
    s << QStringLiteral(" UNION ALL SELECT %1, V.SCHLEV, %2, %3 FROM V_SCHOOL V GROUP BY V.G2B, V.SCHLEV")
             .arg(kindName, figures(), levelSeq);
    // School rows show the bare kind, '주관' or '일반', where the summary rows show it with '학교'
    // added. Grouping by name joins a school's levels into one row.
    s << QStringLiteral(" UNION ALL SELECT V.G2B, V.SCHOOLNAME, %1, (CASE WHEN V.G2B = '주관' THEN 30 ELSE 35 END)"
                        " FROM V_SCHOOL V GROUP BY V.G2B, V.SCHOOLNAME)")
             .arg(figures());
    // Schools of one kind share a DISP_SEQ, so the names decide their order.
    s << QStringLiteral("SELECT * FROM TEMP05 ORDER BY DISP_SEQ NULLS FIRST, G2BNAME, SCHNAME");
}

// Tab 2: the period block and each day, by purchase kind or by level caption.
void perDay(SqlStatement& s, bool byLevel)
{
    // `label` is what the row shows and `key` is the column it is grouped by. V_DAY keeps only the
    // key column beside the date, so every expression used after it must be built on that same
    // column.
    const QString label = byLevel ? QStringLiteral("V.SCHLEV")
                                  : QStringLiteral("(CASE WHEN V.G2B = '주관' THEN '주관학교' ELSE '일반학교' END)");
    const QString key = byLevel ? QStringLiteral("V.SCHLEV") : QStringLiteral("V.G2B");
    // Numbers below 18 place the split rows of the period above its total; the day numbers start
    // at 20 and stay below the 30 of the day's total.
    const QString periodSeq = byLevel ? QStringLiteral("(CASE WHEN V.SCHLEV = '중 등' THEN 10 WHEN V.SCHLEV = '고 등' THEN 11 ELSE 15 END)")
                                      : QStringLiteral("(CASE WHEN V.G2B = '주관' THEN 10 ELSE 15 END)");
    const QString daySeq = byLevel ? QStringLiteral("(CASE WHEN V.SCHLEV = '중 등' THEN 20 WHEN V.SCHLEV = '고 등' THEN 21 ELSE 25 END)")
                                   : QStringLiteral("(CASE WHEN V.G2B = '주관' THEN 20 ELSE 25 END)");
    // As by school: the lines are summed per day and kind (or level) once.
    s << QStringLiteral("V_DAY AS (SELECT V.HANDDT, %1, %2 FROM V_SALE_G2B V GROUP BY V.HANDDT, %1),").arg(key, figures());
    // 'TOTAL' stands in the date column, so the period block passes through the same grouping and
    // sorting as a day.
    s << QStringLiteral("TEMP05 AS (SELECT 'TOTAL' AS HANDDT, '합 계' AS SCHNAME, %1, 18 AS DISP_SEQ FROM V_DAY V").arg(figures());
    s << QStringLiteral(" UNION ALL SELECT 'TOTAL', %1, %2, %3 FROM V_DAY V GROUP BY %4").arg(label, figures(), periodSeq, key);
    // Gives each of the three levels a zero row in the period block, so a level without sales is
    // still shown. The split by kind has no such rows for the period, only for the days.
    if (byLevel)
        s << QStringLiteral(" UNION ALL SELECT 'TOTAL', L.SCHLEV, %1, L.SEQ FROM (SELECT '중 등' AS SCHLEV, 10 AS SEQ UNION ALL"
                            " SELECT '고 등', 11 UNION ALL SELECT 'KIDS', 15) L")
                 .arg(zeros());
    s << QStringLiteral(" UNION ALL SELECT V.HANDDT, '합 계', %1, 30 FROM V_DAY V GROUP BY V.HANDDT")
             .arg(figures());
    s << QStringLiteral(" UNION ALL SELECT V.HANDDT, %1, %2, %3 FROM V_DAY V GROUP BY V.HANDDT, %4")
             .arg(label, figures(), daySeq, key);
    // Captions and numbers must equal those of `label` and `daySeq`. TEMP06 groups by both, and a
    // difference would leave the zero row standing beside the real one.
    const QString zeroSet = byLevel ? QStringLiteral("SELECT '중 등' AS NM, 20 AS SEQ UNION ALL SELECT '고 등', 21 UNION ALL SELECT 'KIDS', 25")
                                    : QStringLiteral("SELECT '주관학교' AS NM, 20 AS SEQ UNION ALL SELECT '일반학교', 25");
    // Each day with customers gets a zero row per caption. If '중 등' sold 5 on a day and 'KIDS'
    // nothing, TEMP06 sums 5 + 0 for the first and shows 0 for the second.
    s << QStringLiteral(" UNION ALL SELECT D.HANDDT, L.NM, %1, L.SEQ FROM (SELECT DISTINCT HANDDT FROM TEMP04_A_TOT WHERE TTOT > 0) D"
                        " CROSS JOIN (%2) L),")
             .arg(zeros(), zeroSet);
    // Folds the zero rows into the real ones; a caption that had both kinds of row becomes one.
    s << QStringLiteral("TEMP06 AS (SELECT HANDDT, SCHNAME, DISP_SEQ, %1 FROM TEMP05 GROUP BY HANDDT, SCHNAME, DISP_SEQ)").arg(sums());
    QStringList cols{QStringLiteral("HANDDT AS G2BNAME"), QStringLiteral("SCHNAME")};
    cols << figureNames() << QStringLiteral("DISP_SEQ");
    // In descending order 'TOTAL' comes before the dates, because letters sort after digits, and
    // the newest day follows it.
    s << QStringLiteral("SELECT %1 FROM TEMP06 ORDER BY HANDDT DESC NULLS LAST, DISP_SEQ NULLS FIRST").arg(cols.join(QStringLiteral(", ")));
}

// Tab 3: every figure as a ratio to its block's tops, or to its block's customers.
void ratios(SqlStatement& s, const UnitTypeFilter& f, bool perCustomer)
{
    // Builds the whole statement itself instead of using baseRows, because customers are counted
    // differently here: one per order head, by the head's gender text, where the other tabs count
    // by the gender of the items.
    s.add(itemCodesCteSql(f.company), QStringLiteral("WITH "));
    s.sql += QLatin1Char(',');
    shops(s, f);
    s << QStringLiteral("V_SALE AS (SELECT COMPANY, STORECD, SCHOOLCD, SCHOOLNAME, SCHDIV, SCHLEV, UNIFORMCD, YYYY, SIZETAB, SIZE,"
                        " SEASON, ORDDT, ORDSEQ, SUM(CNT) AS CNT FROM (");
    // Here every line is netted, whatever its stored count. The sum is not filtered inside V_SALE;
    // both readers below ask for CNT above 0 instead.
    for (int branch = 0; branch < 2; ++branch) {
        const bool sold = branch == 0;
        if (!sold)
            s << QStringLiteral(" UNION ALL");
        s << QStringLiteral(" SELECT OH.COMPANY, OH.STORECD, OH.SCHOOLCD, SC.SCHOOLNAME, %1 AS SCHDIV, OH.SCHLEV, OD.UNIFORMCD, OD.YYYY,"
                            " OD.SIZETAB, OD.SIZE, OD.SEASON, OH.ORDDT, OH.ORDSEQ, %2 AS CNT")
                 .arg(itemGenderSql(QStringLiteral("OD.UNIFORMCD")), sold ? QStringLiteral("OD.CNT") : QStringLiteral("-1 * OD.CNT"));
        s << lineJoins(sold ? QStringLiteral("S_ORDERDETAIL") : QStringLiteral("S_RETURN"));
        lineConditions(s, f, false);
    }
    s << QStringLiteral(") L GROUP BY COMPANY, STORECD, SCHOOLCD, SCHOOLNAME, SCHDIV, SCHLEV, UNIFORMCD, YYYY, SIZETAB, SIZE, SEASON, ORDDT, ORDSEQ),");
    // V_SALES_TOTAL mixes two sorts of row: lines with their units and BILLCNT 0, and orders with
    // BILLCNT 1 and no units. One grouping can then sum customers and units together without a
    // join that would repeat either.
    s << QStringLiteral("V_SALES_TOTAL AS (SELECT V.COMPANY, V.SCHOOLCD, V.STORECD, V.SCHOOLNAME, V.SCHLEV AS SCHOOLLEVEL, V.SCHDIV,"
                        " 0 AS BILLCNT, V.CNT, IT.UNITYPE, IT.SEASON, %1 AS G2B"
                        " FROM V_SALE V %2 WHERE V.CNT > 0")
             .arg(purchaseKindSql(QStringLiteral("V.COMPANY"), QStringLiteral("V.SCHOOLCD"), QStringLiteral("V.SEASON")),
                  itemCodesJoinSql(QStringLiteral("IT"), QStringLiteral("V")));
    // An order head stands for lines of possibly several seasons, so its purchase kind is looked
    // up for the chosen season: the "?" handed over as season expression is the mark bound here.
    // The cast makes the gender number a text, like the item gender in the first half of the
    // union.
    s.bind(QStringLiteral(" UNION ALL SELECT OH.COMPANY, OH.SCHOOLCD, OH.STORECD, SC.SCHOOLNAME, SC.SCHOOLLEVEL,"
                          " CAST(%1 AS VARCHAR(1)), 1, 0, '', '', %2")
               .arg(customerGenderSql(QStringLiteral("OH.SCHDIV")),
                    purchaseKindSql(QStringLiteral("OH.COMPANY"), QStringLiteral("OH.SCHOOLCD"), QStringLiteral("?"))),
           {f.season.trimmed()});
    // The heads are reached from the orders with units left, not read for every school of the
    // shop and then matched.
    s << QStringLiteral("   FROM (SELECT DISTINCT X.COMPANY, X.STORECD, X.ORDDT, X.ORDSEQ FROM V_SALE X WHERE X.CNT > 0) K");
    // The order is found by shop, date and number. The conditions that follow repeat those of the
    // lines that concern the head, the shop and the school.
    s << QStringLiteral("   JOIN S_ORDERHEAD OH ON OH.COMPANY = K.COMPANY AND OH.STORECD = K.STORECD AND OH.ORDDT = K.ORDDT AND OH.ORDSEQ = K.ORDSEQ");
    s << QStringLiteral("   JOIN C_STORESCHOOL SS ON SS.COMPANY = OH.COMPANY AND SS.STORECD = OH.STORECD AND SS.SCHOOLCD = OH.SCHOOLCD");
    s << QStringLiteral("   JOIN SHOPS ST ON ST.COMPANY = OH.COMPANY AND ST.STORECD = OH.STORECD");
    s << QStringLiteral("   JOIN C_SCHOOL SC ON SC.COMPANY = OH.COMPANY AND SC.SCHOOLCD = OH.SCHOOLCD");
    s << QStringLiteral("  WHERE ") + completedSaleSql(QStringLiteral("OH"), Form::Columns);
    s.bind(QStringLiteral("    AND OH.COMPANY = ? AND OH.HANDDT BETWEEN ? AND ?"), {f.company, f.start, f.end});
    if (!f.store.isEmpty())
        s.bind(QStringLiteral("    AND OH.STORECD = ?"), {f.store});
    s.add(schoolLevelSql(QStringLiteral("SC.SCHOOLLEVEL"), f.level, f.levelCode), QStringLiteral("    AND "));
    s << QStringLiteral("),");

    QStringList groupFigures;
    // Sums customers and units per block, B taking gender '1' and G gender '2'. For an order row
    // that is the customer's gender, for a line the item's.
    for (const QString& b : kBlocks) {
        const QString when = b == QLatin1String("T") ? QString()
                                                     : QStringLiteral("SCHDIV = '%1'").arg(b == QLatin1String("B") ? 1 : 2);
        groupFigures << QStringLiteral("SUM(%1) AS %2TOT").arg(when.isEmpty() ? QStringLiteral("BILLCNT")
                                                                              : QStringLiteral("CASE WHEN %1 THEN BILLCNT ELSE 0 END").arg(when), b);
        for (int c = 1; c <= kUnitTypeColumns; ++c) {
            const QString v = unitTypeColumnSql(c, QStringLiteral("UNITYPE"), QStringLiteral("SEASON"), QStringLiteral("CNT"));
            groupFigures << QStringLiteral("SUM(%1) AS %2C%3")
                                .arg(when.isEmpty() ? v : QStringLiteral("CASE WHEN %1 THEN %2 ELSE 0 END").arg(when, v), b, two(c));
        }
    }
    // One row per kind, level and school. The name is not a grouping column, so MAX picks it from
    // the rows of the school code.
    s << QStringLiteral("V_SALE_G2B AS (SELECT G2B, SCHOOLLEVEL, SCHOOLCD, %1 AS SCHLEV, MAX(SCHOOLNAME) AS SCHOOLNAME, %2"
                        " FROM V_SALES_TOTAL GROUP BY G2B, SCHOOLLEVEL, SCHOOLCD),")
             .arg(levelCaptionSql(QStringLiteral("SCHOOLLEVEL")), groupFigures.join(QStringLiteral(", ")));

    // Ratios of summed figures over the groups a row takes.
    auto ratioCols = [&](const QString& agg) {
        // `agg` is a pattern for reading a figure, "SUM(V.%1)" over several rows or "V.%1" for a
        // single one. Each block is divided by its own base, the customers (TOT) or the tops
        // (C01). With 50 tops and 75 bottoms the result is (200 * 75 + 50) / (2 * 50) = 150, which
        // ratioText shows as "1.5".
        QStringList out;
        for (const QString& b : kBlocks) {
            const QString t = agg.arg(perCustomer ? b + QStringLiteral("TOT") : b + QStringLiteral("C01"));
            out << ratioSql(agg.arg(b + QStringLiteral("TOT")), t) + QStringLiteral(" AS %1TOT").arg(b);
            for (int c = 1; c <= kUnitTypeColumns; ++c) {
                const QString name = b + QStringLiteral("C") + two(c);
                out << ratioSql(agg.arg(name), t) + QStringLiteral(" AS ") + name;
            }
        }
        return out.join(QStringLiteral(", "));
    };
    // Dividing sums by sums weights each school by its size; averaging finished ratios would not.
    const QString summed = QStringLiteral("SUM(V.%1)");
    const QString kindName = QStringLiteral("(CASE WHEN V.G2B = '주관' THEN '주관학교' ELSE '일반학교' END)");
    const QString levelIndex = QStringLiteral("(CASE WHEN V.SCHLEV = '중 등' THEN 1 WHEN V.SCHLEV = '고 등' THEN 2 ELSE 3 END)");
    // Holds finished ratios per level and kind for the level totals. The numbers run from 10 to 12
    // for '주관' and from 15 to 17 for '일반', so the largest one taken later stays below the grand
    // total's 18.
    s << QStringLiteral("LV1 AS (SELECT V.SCHLEV, %1 + (CASE WHEN V.G2B = '주관' THEN 9 ELSE 14 END) AS DISP_SEQ, %2"
                        " FROM V_SALE_G2B V GROUP BY V.SCHLEV, V.G2B),")
             .arg(levelIndex, ratioCols(summed));
    // The level total is the mean of the kinds' ratios over the kinds that sold in the block.
    QStringList level;
    // In LV1 the base column divided by itself is 100 for a kind that has a base and 0 for one
    // without, so its sum counts the kinds in hundreds. Ratios of 150 and 130 give 280 over 200,
    // hence 140; with one kind alone, 150 over 100 stays 150.
    for (const QString& b : kBlocks) {
        const QString t = QStringLiteral("SUM(V.%1)").arg(perCustomer ? b + QStringLiteral("TOT") : b + QStringLiteral("C01"));
        level << ratioSql(QStringLiteral("SUM(V.%1TOT)").arg(b), t) + QStringLiteral(" AS %1TOT").arg(b);
        for (int c = 1; c <= kUnitTypeColumns; ++c) {
            const QString name = b + QStringLiteral("C") + two(c);
            level << ratioSql(QStringLiteral("SUM(V.%1)").arg(name), t) + QStringLiteral(" AS ") + name;
        }
    }
    // The layout numbers are those of the by-school report, with the level totals of LV1 added
    // just above the grand total.
    s << QStringLiteral("R AS (SELECT 'TOTAL' AS G2BNAME, '합 계' AS SCHNAME, %1, 18 AS DISP_SEQ FROM V_SALE_G2B V").arg(ratioCols(summed));
    s << QStringLiteral(" UNION ALL SELECT 'TOTAL', V.SCHLEV, %1, MAX(V.DISP_SEQ) FROM LV1 V GROUP BY V.SCHLEV").arg(level.join(QStringLiteral(", ")));
    s << QStringLiteral(" UNION ALL SELECT %1, '합 계', %2, (CASE WHEN V.G2B = '주관' THEN 4 ELSE 8 END) FROM V_SALE_G2B V GROUP BY V.G2B")
             .arg(kindName, ratioCols(summed));
    s << QStringLiteral(" UNION ALL SELECT %1, V.SCHLEV, %2, %3 + (CASE WHEN V.G2B = '주관' THEN 0 ELSE 4 END) FROM V_SALE_G2B V"
                        " GROUP BY V.G2B, V.SCHLEV")
             .arg(kindName, ratioCols(summed), levelIndex);
    // V_SALE_G2B already has one row per kind, level and school, so the figures are read without
    // SUM or GROUP BY.
    s << QStringLiteral(" UNION ALL SELECT V.G2B, V.SCHOOLNAME, %1, (CASE WHEN V.G2B = '주관' THEN 30 ELSE 35 END) FROM V_SALE_G2B V")
             .arg(ratioCols(QStringLiteral("V.%1")));
    s << QStringLiteral(")");
    // Figures close the sort so that rows sharing number, kind and name still come in a settled
    // order.
    s << QStringLiteral("SELECT * FROM R ORDER BY DISP_SEQ NULLS FIRST, G2BNAME, SCHNAME, TTOT, TC01");
}

}  // namespace

// Picks the builders for the report. baseRows must run before bySchool or perDay, which read its
// tables and close its open WITH list; ratios makes a complete statement alone.
QString SalesReports::unitTypeReportSql(UnitTypeReport kind, const UnitTypeFilter& f, SqlParams& params) const
{
    SqlStatement s;
    switch (kind) {
    case UnitTypeReport::BySchool:
        baseRows(s, f);
        bySchool(s);
        break;
    case UnitTypeReport::PerDayByKind:
    case UnitTypeReport::PerDayByLevel:
        baseRows(s, f);
        perDay(s, kind == UnitTypeReport::PerDayByLevel);
        break;
    case UnitTypeReport::PerTop:
    case UnitTypeReport::PerCustomer: ratios(s, f, kind == UnitTypeReport::PerCustomer); break;
    }
    params = s.params;
    return s.sql;
}

// Only the season is required here, while the size reports also insist on a brand; without a brand
// the figures cover the shops of all brands. The rows are empty after a refusal or a failure.
Outcome SalesReports::unitTypeReport(UnitTypeReport kind, const UnitTypeFilter& filter, RecordSet& rows)
{
    rows = {};
    if (filter.season.trimmed().isEmpty())
        return Outcome::refused(8068);
    SqlParams params;
    const QString sql = unitTypeReportSql(kind, filter, params);
    auto rs = db::selectReport(sql, params);
    if (!rs)
        return Outcome::failed();
    rows = *rs;
    return Outcome::done();
}

// Works in two steps: the first collects the four-character codes of items assigned to schools
// that match the filters, the second lists the company's uniforms in use whose own code is among
// them.
Outcome SalesReports::uniformList(const UniformListFilter& f, QList<UniformListRow>& rows)
{
    rows.clear();
    SqlStatement s;
    // Cutting to four characters and DISTINCT reduce the many items assigned to schools to one
    // entry per code.
    s << QStringLiteral("WITH SCHOOL_UNIFORM AS (SELECT DISTINCT SUBSTR(%1, 1, 4) AS CD").arg(itemCodeSql(QStringLiteral("SU")));
    s << QStringLiteral("  FROM C_STORE ST JOIN C_SCHOOL SC ON SC.COMPANY = ST.COMPANY JOIN C_STORESCHOOL SS ON SS.COMPANY = ST.COMPANY"
                        " AND SS.SCHOOLCD = SC.SCHOOLCD JOIN C_SCHOOLUNIFORM SU ON SU.COMPANY = ST.COMPANY AND SU.SCHOOLCD = SS.SCHOOLCD");
    s.bind(QStringLiteral(" WHERE ST.COMPANY = ?"), {f.company});
    if (!f.brand.isEmpty())
        s.bind(QStringLiteral("   AND ST.BRANDCD = ?"), {f.brand});
    if (!f.store.isEmpty())
        s.bind(QStringLiteral("   AND SS.STORECD = ?"), {f.store});
    if (f.level.trimmed().isEmpty() || f.level.trimmed() == QLatin1String("**"))
        s << QStringLiteral("   AND SC.SCHOOLLEVEL IN ('1', '2')");
    else
        s.bind(QStringLiteral("   AND SC.SCHOOLLEVEL = ?"), {f.level.trimmed()});
    s << QStringLiteral(")");
    s << QStringLiteral("SELECT %1 AS CD, UN.UNIFORMNAME FROM C_UNIFORM UN").arg(itemCodeSql(QStringLiteral("UN")));
    s.bind(QStringLiteral(" WHERE UN.COMPANY = ? AND %1 IN (SELECT CD FROM SCHOOL_UNIFORM) AND UN.UNIFORMCOMSEQ = ''")
               .arg(itemCodeSql(QStringLiteral("UN"))),
           {f.company});
    // A uniform marked MIXUNIFORM passes for either gender. Any code but "B" and "G" leaves the
    // gender open.
    const QString gender = f.gender.trimmed();
    if (gender == QLatin1String("B") || gender == QLatin1String("G"))
        s.bind(QStringLiteral("   AND (UN.DIVIDE = ? OR UN.MIXUNIFORM = '1')"), {gender});
    // Uniforms of season 'A' are listed with either season. Unlike seasonOrAllSql, a code other
    // than "N" or "S" sets no condition at all.
    const QString season = f.season.trimmed();
    if (season == QLatin1String("N") || season == QLatin1String("S"))
        s.bind(QStringLiteral("   AND UN.SEASON IN ('A', ?)"), {season});
    if (f.itemGroupPos == 1)
        s << QStringLiteral("   AND UN.SUBMAIN IN ('1', '2')");
    else if (f.itemGroupPos > 1)
        s.bind(QStringLiteral("   AND UN.SUBMAIN = ?"), {f.itemGroup.trimmed()});
    s << QStringLiteral("   AND UN.USEYN = 'Y' ORDER BY UN.SUBMAIN NULLS FIRST, UN.UNITYPE NULLS FIRST, UN.UNIFORMNAME NULLS FIRST");
    auto rs = db::select(s.sql, s.params);
    if (!rs)
        return Outcome::failed();
    for (int r = 0; r < rs->rowCount(); ++r)
        rows << UniformListRow{rs->text(r, QStringLiteral("CD")), rs->text(r, QStringLiteral("UNIFORMNAME"))};
    return Outcome::done();
}

