/*
 * Seeds one database of sales that count and sales that must not, then checks the size, unit type
 * and school list reports of SalesReports against literal rows. SetUp places the orders,
 * sizeFilter and unitFilter give filters that match them, and each test changes a few fields of
 * such a filter. sizeRows and unitRows run a report and flatten the record set into one text per
 * row, so a comparison covers row order, captions and figures at once. A changed quantity in SetUp
 * therefore shifts the expected texts of several tests.
 */
#include "salesfixture.h"
#include "salesreports.h"

namespace {

using salefacts::LevelChoice;

// The sales every report reads: school 001 (middle, shop 01) and 002 (high, with a contract of
// season N). What must not count: an unfinished, an unbilled and a cancelled order, an "A/S" line,
// a sale of shop 02 at a school it does not serve, a summer line under a winter report, and a
// line outside the model years.
class SalesReportsTest : public SalesFixture {
protected:
    void SetUp() override
    {
        // The base fixture has to run first, because the inserts below need its database. A fatal
        // assertion there leaves only the base function, so the check that follows keeps this one
        // from seeding a broken fixture.
        SalesFixture::SetUp();
        if (HasFatalFailure())
            return;
        wear("001", "NB01", "1", 1);
        wear("001", "NG01", "2", 2);
        wear("001", "NB02", "1", 3);
        wear("002", "NU03", "1", 1);
        sizeTable("01", "2020", "H");
        sizeTable("01", "2020", "L");

        Head a;  // boys' jacket 2 + 1 of 2023, girls' jacket 1, trousers returned in full
        order(a);
        line(a, 1, "NB01", "95", 3);
        line(a, 2, "NB01", "100", 1);
        line(a, 3, "NG01", "90", 1);
        line(a, 4, "NB02", "95", 1);
        // The lines that must not count carry quantities of their own (4, 6 and 9), so a leak
        // changes a figure by an amount that points to the line.
        line(a, 5, "NB01", "A/S", 4);
        line(a, 6, "NB01", "95", 1, "2023");
        line(a, 7, "SB05", "95", 6);
        line(a, 8, "NB01", "95", 9, "2019");
        refund(a, "001", 1, "NB01", "95", 1);
        refund(a, "001", 4, "NB02", "95", 1);

        Head f;  // the same order number on another order date: another customer
        // This order date lies before the filters' start of 20240301, yet the piece in slot 105 is
        // expected in the reports, and the per-day view puts it under 20240302. The period and the
        // day are thus not taken from the order date.
        f.ordDt = QStringLiteral("20240228");
        order(f);
        line(f, 1, "NB01", "105", 1);

        // School 002 is a high school while the head says level 1, so the tests can tell which of
        // the two levels a report groups or selects by. The expected size rows hold no line for
        // this NU03.
        Head e;  // a contract school, sold at a head level unlike the school's
        e.ordSeq = QStringLiteral("002");
        e.school = QStringLiteral("002");
        e.level = QStringLiteral("1");
        e.gender = u("[ 여 ]");
        order(e);
        line(e, 1, "NU03", "95", 1);

        int seq = 10;
        // The loop gives the orders the numbers 011 to 014, clear of 001 and 002 above. Each one
        // differs from a countable order in a single field, so every exclusion rule is tested
        // alone.
        for (const char* what : {"open", "unbilled", "cancelled", "unserved"}) {
            Head x;
            x.ordSeq = QString::number(++seq).rightJustified(3, QLatin1Char('0'));
            // The names are C strings, so == would compare addresses rather than text.
            if (qstrcmp(what, "open") == 0)
                x.status = u("대기");
            else if (qstrcmp(what, "unbilled") == 0)
                x.billNo = QStringLiteral("");
            else if (qstrcmp(what, "cancelled") == 0)
                x.cancelDt = QStringLiteral("2024-03-03 10:00:00");
            else
                x.store = QStringLiteral("02");
            order(x);
            // Fifty pieces in a slot that otherwise nets to 2 make a leaked order obvious: 95=52
            // instead of 95=2.
            line(x, 1, "NB01", "95", 50);
        }
    }

    SizeReportFilter sizeFilter() const
    {
        SizeReportFilter f;
        f.company = QStringLiteral("01");
        f.season = QStringLiteral("N");
        f.brand = QStringLiteral("01");
        f.yy1 = QStringLiteral("24");
        f.yy2 = QStringLiteral("23");
        f.start = QStringLiteral("20240301");
        f.end = QStringLiteral("20240331");
        // A takes schools with and without a contract, B those without and J those with one. The
        // tag ** below stands for all schools, while an empty tag yields no rows.
        f.contract = QStringLiteral("A");
        f.schoolTag = QStringLiteral("**");
        return f;
    }

    UnitTypeFilter unitFilter() const
    {
        // Shop, brand and level stay at their defaults, which gives the view of the whole company.
        // Tests that narrow it set those fields themselves.
        UnitTypeFilter f;
        f.company = QStringLiteral("01");
        f.season = QStringLiteral("N");
        f.yy1 = QStringLiteral("24");
        f.yy2 = QStringLiteral("23");
        f.start = QStringLiteral("20240301");
        f.end = QStringLiteral("20240331");
        return f;
    }

    // "store|school|gender|item|style|table|slot=qty .." with the non-zero slots.
    QStringList sizeRows(SizeReport kind, const SizeReportFilter& f)
    {
        RecordSet rs;
        const Outcome r = logic.sizeReport(kind, f, rs);
        // An ASSERT cannot be used in a function that returns a value. On failure the test is
        // marked as failed here and the helper goes on with whatever rows it has.
        EXPECT_TRUE(r.ok());
        QStringList out;
        for (int row = 0; row < rs.rowCount(); ++row) {
            QStringList cells;
            for (const char* c : {"STORENAME", "SCHOOL", "GRPNAME", "UNIFORMNAME", "STYPE", "SIZETAB"})
                cells << rs.text(row, QString::fromLatin1(c));
            QStringList slots;
            for (int n = 1; n <= 24; ++n) {
                // Columns are numbered with two digits, and column n holds size 80 + 5n: C03QTY is
                // size 95, C05QTY is 105 and C24QTY is 200. Zero slots are left out, so a row
                // whose pieces were all returned ends in an empty cell.
                const qint64 v = rs.number(row, QStringLiteral("C%1QTY").arg(n, 2, 10, QLatin1Char('0')));
                if (v != 0)
                    slots << QStringLiteral("%1=%2").arg(80 + 5 * n).arg(v);
            }
            cells << slots.join(QLatin1Char(' '));
            out << cells.join(QLatin1Char('|'));
        }
        return out;
    }

    // One order of `count` boys' jackets at the kids' school of shop 02.
    void kidsSale(int count)
    {
        Head k;
        // Shop 02 serves school 003, so this sale counts, unlike the seeded one that shop 02 made
        // at school 001. Number 050 keeps it apart from the seeded orders.
        k.store = QStringLiteral("02");
        k.school = QStringLiteral("003");
        k.level = QStringLiteral("3");
        k.ordSeq = QStringLiteral("050");
        order(k);
        line(k, 1, "NB01", "95", count);
    }

    // "first|second|seq|figure=value .." with the figures that hold a value other than 0.
    QStringList unitRows(UnitTypeReport kind, const UnitTypeFilter& f)
    {
        RecordSet rs;
        const Outcome r = logic.unitTypeReport(kind, f, rs);
        EXPECT_TRUE(r.ok());
        QStringList out;
        const QStringList names = logic.unitTypeColumns();
        for (int row = 0; row < rs.rowCount(); ++row) {
            QStringList figures;
            // The figures are the 24 names at index 2 to 25; the two before them are skipped.
            // Empty and 0 are both dropped, so an expected text cannot show whether a ratio had no
            // divisor or was rounded down to 0.
            for (int c = 2; c < 26; ++c) {
                const QString v = rs.text(row, names[c]);
                if (!v.isEmpty() && v != QLatin1String("0"))
                    figures << names[c] + QLatin1Char('=') + v;
            }
            // The four texts go in with one arg call, so a percent sign inside a school name is
            // not taken for a placeholder.
            out << QStringLiteral("%1|%2|%3|%4").arg(rs.text(row, QStringLiteral("G2BNAME")), rs.text(row, QStringLiteral("SCHNAME")),
                                                     rs.text(row, QStringLiteral("DISP_SEQ")), figures.join(QLatin1Char(' ')));
        }
        return out;
    }

    SalesReports logic;
};

TEST_F(SalesReportsTest, SizeReportsNetReturnsPerSlot)
{
    // The trousers returned in full keep their row, with empty slots.
    const QString jacketB = u("본점|한빛중|[남학교]|NB01");
    // The shop and the model year split the rows here: NB01 has 2 pieces in slot 95 under 24N and
    // 1 under 23N.
    EXPECT_EQ(sizeRows(SizeReport::Detailed, sizeFilter()),
              (QStringList{jacketB + u("|24N|J|95=2 100=1 105=1"), jacketB + u("|23N|J|95=1"), u("본점|한빛중|[여학교]|NG01|24N|J|90=1"),
                           u("본점|한빛중|[남학교]|NB02|24N|J|")}));
    // Shops and model years are merged into one row per item, so slot 95 becomes 2 + 1 = 3.
    EXPECT_EQ(sizeRows(SizeReport::ByLevel, sizeFilter()),
              (QStringList{u("전매장|한빛중|[남학교]|NB01|TN|J|95=3 100=1 105=1"), u("전매장|한빛중|[여학교]|NG01|TN|J|90=1"),
                           u("전매장|한빛중|[남학교]|NB02|TN|J|")}));
    // Every model year here is before the server's calendar year: carried over, then the total.
    EXPECT_EQ(sizeRows(SizeReport::BySchool, sizeFilter()),
              (QStringList{u("전매장|한빛중|[남학교]|NB01|이월|J|95=3 100=1 105=1"), u("전매장|한빛중|[남학교]|NB01|합계|J|95=3 100=1 105=1"),
                           u("전매장|한빛중|[여학교]|NG01|이월|J|90=1"), u("전매장|한빛중|[여학교]|NG01|합계|J|90=1"),
                           u("전매장|한빛중|[남학교]|NB02|이월|J|"), u("전매장|한빛중|[남학교]|NB02|합계|J|")}));
}

TEST_F(SalesReportsTest, SizeReportFilters)
{
    // School 001 needs a contract for the cases below: with it, J keeps its four rows and B finds
    // none.
    exec(QStringLiteral("INSERT INTO C_G2B (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD) VALUES ('01', '2024', 'N', '01', '001')"));
    struct Case { const char* name; std::function<void(SizeReportFilter&)> change; int rows; };
    // The unchanged filter gives four rows: NB01 of 2024, NB01 of 2023, NG01 and NB02. Boys'
    // schools drop NG01 and leave 3, girls' schools leave NG01 alone, and closing the range at 24
    // drops the 2023 row. The fully returned NB02 still counts as a row.
    const Case cases[] = {
        {"no school clicked yet", [](SizeReportFilter& f) { f.schoolTag.clear(); }, 0},
        {"one school", [](SizeReportFilter& f) { f.schoolTag = QStringLiteral("001"); }, 4},
        {"level code row", [](SizeReportFilter& f) { f.schoolTag = QStringLiteral("1"); }, 4},
        {"schools without a contract", [](SizeReportFilter& f) { f.contract = QStringLiteral("B"); }, 0},
        {"schools with a contract", [](SizeReportFilter& f) { f.contract = QStringLiteral("J"); }, 4},
        {"boys' schools", [](SizeReportFilter& f) { f.gender = QStringLiteral("B"); }, 3},
        {"girls' schools", [](SizeReportFilter& f) { f.gender = QStringLiteral("G"); }, 1},
        {"either gender", [](SizeReportFilter& f) { f.gender = QStringLiteral("U"); }, 4},
        {"kids only", [](SizeReportFilter& f) { f.level = QStringLiteral("3"); }, 0},
        {"one base item", [](SizeReportFilter& f) { f.uniform = QStringLiteral("NG01"); }, 1},
        {"another brand", [](SizeReportFilter& f) { f.brand = QStringLiteral("02"); }, 0},
        {"period ends before it starts", [](SizeReportFilter& f) { f.end = QStringLiteral("20240201"); }, 0},
        {"one model year", [](SizeReportFilter& f) { f.yy2 = QStringLiteral("24"); }, 3},
    };
    for (const Case& c : cases) {
        SizeReportFilter f = sizeFilter();
        c.change(f);
        EXPECT_EQ(sizeRows(SizeReport::Detailed, f).size(), c.rows) << c.name;
    }
}

TEST_F(SalesReportsTest, SizeReportsNeedSeasonAndBrand)
{
    // Pointers to members let one loop blank a different required field on each pass; the other
    // field stays filled, so the refusal can come from that field alone.
    for (auto clear : {&SizeReportFilter::season, &SizeReportFilter::brand}) {
        SizeReportFilter f = sizeFilter();
        f.*clear = QString();
        RecordSet rs;
        const Outcome r = logic.sizeReport(SizeReport::Detailed, f, rs);
        EXPECT_TRUE(r.isRefused());
        EXPECT_EQ(r.message, 8068);
    }
    // unitFilter sets no brand, and other tests run it successfully, so the season is what these
    // reports insist on.
    UnitTypeFilter f = unitFilter();
    f.season.clear();
    RecordSet rs;
    EXPECT_EQ(logic.unitTypeReport(UnitTypeReport::BySchool, f, rs).message, 8068);
}

TEST_F(SalesReportsTest, UnitTypesBySchool)
{
    // BC01 is the boys' jackets 2 + 1 + 1 + 1 = 5, counting the 2023 piece and the one of order F,
    // and GC01 is the one girls' jacket. BTOT counts customers A and F, GTOT counts A again, and
    // TTOT is their sum, 3. The returned trousers add nothing.
    const QStringList general{u("TTOT=3 TC01=6 BTOT=2 BC01=5 GTOT=1 GC01=1")};
    EXPECT_EQ(unitRows(UnitTypeReport::BySchool, unitFilter()),
              (QStringList{u("주관학교|중 등|1|TTOT=1 TC03=1"), u("주관학교|합 계|4|TTOT=1 TC03=1"),
                           u("일반학교|중 등|5|") + general[0], u("일반학교|합 계|8|") + general[0],
                           u("TOTAL|합 계|18|TTOT=4 TC01=6 TC03=1 BTOT=2 BC01=5 GTOT=1 GC01=1"),
                           u("주관|별고|30|TTOT=1 TC03=1"), u("일반|한빛중|35|") + general[0]}));

    UnitTypeFilter high = unitFilter();
    high.level = LevelChoice::One;
    high.levelCode = QStringLiteral("2");
    // The school row's level selects; the rows keep the head's level caption.
    EXPECT_EQ(unitRows(UnitTypeReport::BySchool, high),
              (QStringList{u("주관학교|중 등|1|TTOT=1 TC03=1"), u("주관학교|합 계|4|TTOT=1 TC03=1"), u("TOTAL|합 계|18|TTOT=1 TC03=1"),
                           u("주관|별고|30|TTOT=1 TC03=1")}));

    // With no sale in the period the group and school rows vanish, but the grand total row stays,
    // without figures.
    UnitTypeFilter none = unitFilter();
    none.start = QStringLiteral("20240401");
    EXPECT_EQ(unitRows(UnitTypeReport::BySchool, none), QStringList{u("TOTAL|합 계|18|")});
}

TEST_F(SalesReportsTest, UnitTypesPerDay)
{
    const QString general = u("TTOT=3 TC01=6 BTOT=2 BC01=5 GTOT=1 GC01=1");
    const QString all = u("TTOT=4 TC01=6 TC03=1 BTOT=2 BC01=5 GTOT=1 GC01=1");
    // The block for the whole period comes before the block for the day. All countable sales fall
    // on one day, so both blocks carry the same figures.
    EXPECT_EQ(unitRows(UnitTypeReport::PerDayByKind, unitFilter()),
              (QStringList{u("TOTAL|주관학교|10|TTOT=1 TC03=1"), u("TOTAL|일반학교|15|") + general, u("TOTAL|합 계|18|") + all,
                           u("20240302|주관학교|20|TTOT=1 TC03=1"), u("20240302|일반학교|25|") + general, u("20240302|합 계|30|") + all}));
    // Unlike the view by school, this one lists levels without sales too. The contract school's
    // shirt counts as middle school, from its head, so the high school row is empty.
    EXPECT_EQ(unitRows(UnitTypeReport::PerDayByLevel, unitFilter()),
              (QStringList{u("TOTAL|중 등|10|") + all, u("TOTAL|고 등|11|"), u("TOTAL|KIDS|15|"), u("TOTAL|합 계|18|") + all,
                           u("20240302|중 등|20|") + all, u("20240302|고 등|21|"), u("20240302|KIDS|25|"), u("20240302|합 계|30|") + all}));
}

// The shop and brand narrow every view: a sale of shop 02 (brand 01) counts under its brand and
// the company, not under shop 01; brand 02 has sold nothing.
TEST_F(SalesReportsTest, UnitTypesOfOneShopOrBrand)
{
    const UnitTypeReport kinds[] = {UnitTypeReport::BySchool, UnitTypeReport::PerDayByKind, UnitTypeReport::PerDayByLevel,
                                    UnitTypeReport::PerTop, UnitTypeReport::PerCustomer};
    // These rows must be taken before the sale of shop 02 exists; they are the yardstick for shop
    // 01 alone.
    QList<QStringList> shopOne;
    for (UnitTypeReport kind : kinds)
        shopOne << unitRows(kind, unitFilter());
    kidsSale(2);

    for (int n = 0; n < int(std::size(kinds)); ++n) {
        SCOPED_TRACE(n);
        UnitTypeFilter f = unitFilter();
        // Without a shop, and then with brand 01, the new sale has to show. These two checks also
        // prove that the later equalities are not met by a sale that no report counts.
        EXPECT_NE(unitRows(kinds[n], f), shopOne[n]);
        f.brand = QStringLiteral("01");
        EXPECT_NE(unitRows(kinds[n], f), shopOne[n]);
        f.store = QStringLiteral("01");
        EXPECT_EQ(unitRows(kinds[n], f), shopOne[n]);
        f.brand.clear();
        EXPECT_EQ(unitRows(kinds[n], f), shopOne[n]);
        UnitTypeFilter other = unitFilter();
        other.brand = QStringLiteral("02");
        UnitTypeFilter none = unitFilter();
        none.start = QStringLiteral("20240401");
        // Brand 02 is compared with a period that has no sales, so the test holds whatever rows a
        // view keeps when it is empty.
        EXPECT_EQ(unitRows(kinds[n], other), unitRows(kinds[n], none));
    }
}

// Ratios in hundredths. Items count under the head's level, customers under the school's, so
// the contract school's shirt and its customer fall into two groups.
TEST_F(SalesReportsTest, UnitTypeRatios)
{
    // A kids' school of shop 02 where one customer took 1,200 jackets: far past 999.99 per customer.
    kidsSale(1200);

    // Customers A and F bought 6 tops, 5 of them boys'; the customer of the contract school stands
    // under its school's level, its shirt under the head's.
    const QString general = u("TTOT=33 TC01=100 BTOT=40 BC01=100 GC01=100");
    // General schools have 2 customers over 6 tops, 0.33, and 2 over 5 boys' tops, 0.40. One kids'
    // customer over 1,200 jackets rounds to 0, which unitRows hides, so the kids row has no TTOT;
    // the total of 4 over 1,206 vanishes the same way. The contract school sold no tops, so its
    // rows have nothing to divide by and stay blank. School 002 appears twice because its shirt
    // and its customer stand under different levels.
    EXPECT_EQ(unitRows(UnitTypeReport::PerTop, unitFilter()),
              (QStringList{u("주관학교|중 등|1|"), u("주관학교|고 등|2|"), u("주관학교|합 계|4|"), u("일반학교|중 등|5|") + general,
                           u("일반학교|KIDS|7|TC01=100 BC01=100"), u("일반학교|합 계|8|TC01=100 BC01=100 GC01=100"),
                           u("TOTAL|고 등|11|"), u("TOTAL|중 등|15|") + general, u("TOTAL|KIDS|17|TC01=100 BC01=100"),
                           u("TOTAL|합 계|18|TC01=100 BC01=100 GTOT=100 GC01=100"), u("주관|별고|30|"), u("주관|별고|30|"),
                           u("일반|별초|35|TC01=100 BC01=100"), u("일반|한빛중|35|") + general}));
    // Per customer: 1,206 tops over 4 customers is 301.5; a level total is the mean over the
    // kinds that have customers, not a pooled ratio.
    EXPECT_EQ(unitRows(UnitTypeReport::PerCustomer, unitFilter()),
              (QStringList{u("주관학교|중 등|1|"), u("주관학교|고 등|2|TTOT=100 GTOT=100"), u("주관학교|합 계|4|TTOT=100 TC03=100 GTOT=100"),
                           u("일반학교|중 등|5|TTOT=100 TC01=300 BTOT=100 BC01=250"),
                           u("일반학교|KIDS|7|TTOT=100 TC01=120000 BTOT=100 BC01=120000"),
                           u("일반학교|합 계|8|TTOT=100 TC01=40200 BTOT=100 BC01=40167"), u("TOTAL|고 등|11|TTOT=100 GTOT=100"),
                           u("TOTAL|중 등|15|TTOT=100 TC01=300 BTOT=100 BC01=250"),
                           u("TOTAL|KIDS|17|TTOT=100 TC01=120000 BTOT=100 BC01=120000"),
                           u("TOTAL|합 계|18|TTOT=100 TC01=30150 TC03=25 BTOT=100 BC01=40167 GTOT=100 GC01=100"),
                           u("주관|별고|30|"), u("주관|별고|30|TTOT=100 GTOT=100"),
                           u("일반|별초|35|TTOT=100 TC01=120000 BTOT=100 BC01=120000"),
                           u("일반|한빛중|35|TTOT=100 TC01=300 BTOT=100 BC01=250")}));
}

TEST_F(SalesReportsTest, RowTotalsAndTexts)
{
    // Values are hundredths, and trailing zeros are cut: 120 gives 1.2 and 100 gives 1. A null
    // value gives an empty text, while a real zero gives 0.
    const std::pair<QVariant, const char*> ratios[] = {{100, "1"}, {120, "1.2"}, {33, "0.33"}, {13, "0.13"}, {0, "0"},
                                                       {120000, "1200"}, {QVariant(), ""}};
    for (const auto& [h, text] : ratios)
        EXPECT_EQ(logic.ratioText(h), QString::fromLatin1(text));
}

TEST_F(SalesReportsTest, SchoolListByContractAndGender)
{
    // The two schools get different gender marks, so B must find 001, G must find 002, and U or an
    // empty choice both.
    exec(QStringLiteral("UPDATE C_SCHOOL SET SCHOOLDIVIDE = '1' WHERE SCHOOLCD = '001'"));
    exec(QStringLiteral("UPDATE C_SCHOOL SET SCHOOLDIVIDE = '2' WHERE SCHOOLCD = '002'"));
    exec(QStringLiteral("INSERT INTO C_G2B (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD) VALUES ('01', '2024', 'N', '01', '002')"));
    struct Case { const char* contract; const char* gender; const char* level; const char* codes; };
    // The level ** leaves out the kids' school 003, which appears when level 3 is asked for. The
    // codes are compared as one joined text, so their order counts too.
    const Case cases[] = {
        {"A", "", "**", "001,002"},
        {"B", "", "**", "001"},
        {"J", "", "**", "002"},
        {"A", "B", "**", "001"},
        {"A", "G", "**", "002"},
        {"A", "U", "**", "001,002"},
        {"A", "", "3", "003"},
    };
    for (const Case& c : cases) {
        SchoolListFilter f;
        f.company = QStringLiteral("01");
        f.season = QStringLiteral("N");
        f.brand = QStringLiteral("01");
        f.contract = QString::fromLatin1(c.contract);
        f.gender = QString::fromLatin1(c.gender);
        f.level = QString::fromLatin1(c.level);
        f.yy1 = QStringLiteral("24");
        f.yy2 = QStringLiteral("22");
        QList<SchoolListRow> rows;
        ASSERT_TRUE(logic.schoolList(f, rows).ok());
        QStringList codes;
        for (const SchoolListRow& r : rows)
            codes << r.code;
        EXPECT_EQ(codes.join(QLatin1Char(',')), QString::fromLatin1(c.codes)) << c.contract << c.gender << c.level;
    }
}

}  // namespace
