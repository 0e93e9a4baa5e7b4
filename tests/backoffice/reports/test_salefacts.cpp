/*
 * Checks the SQL fragments of salefacts by running them on stored orders rather than by comparing
 * their text. A test writes heads and lines through the fixture, builds a SELECT around the
 * fragment, and reads one column back as a list. The statements sort their rows, because the lists
 * are compared in order. Fragments that come as an SqlStatement carry bound values, so their
 * params have to travel with their sql into the query.
 */
#include "salefacts.h"
#include "salesfixture.h"

using namespace salefacts;

namespace {

class SaleFactsTest : public SalesFixture {};

// Each rule keeps the heads of its meaning, in every form it is written in, over an alias and over
// the bare columns alike; an empty text counts as no value.
TEST_F(SaleFactsTest, EachHeadRuleKeepsItsHeadsInEveryForm)
{
    // sale: completed, billed, not cancelled; rung: completed and billed; done: completed;
    // open: never completed; kept: not cancelled; billed: a bill number in any state; owed: completed
    // and not cancelled, billed or not.
    struct Case { const char* seq; const char* status; const char* bill; const char* cancel; bool sale, rung, done, open, kept, billed, owed; };
    // The rows differ in which value is missing and how: 001 and 002 set a null cancel date
    // against an empty one, 004 and 005 an empty bill number against a null one. Order 004,
    // completed but without a bill, fails sale, rung and billed and stays in done, kept and owed.
    // An empty status, as in 008, counts as not completed.
    const Case cases[] = {
        {"001", "완료", "B1", nullptr, true, true, true, false, true, true, true},
        {"002", "완료", "B2", "", true, true, true, false, true, true, true},
        {"003", "완료", "B3", "2024-03-04 10:00:00", false, true, true, false, false, true, false},
        {"004", "완료", "", nullptr, false, false, true, false, true, false, true},
        {"005", "완료", nullptr, "2024-03-04 10:00:00", false, false, true, false, false, false, false},
        {"006", "대기", "B6", nullptr, false, false, false, true, true, true, false},
        {"007", "결재", nullptr, nullptr, false, false, false, true, true, false, false},
        {"008", "", nullptr, "", false, false, false, true, true, false, false},
        {"009", "완료", nullptr, "", false, false, true, false, true, false, true},
    };
    // One list per rule, indexed like the flags in the array below; the checks further down use
    // the same numbers, so a new rule has to be added in all three places.
    QStringList expected[7];
    for (const Case& c : cases) {
        Head h;
        h.ordSeq = QString::fromLatin1(c.seq);
        h.status = QString::fromUtf8(c.status);
        // A null pointer becomes a null QString and "" an empty one, which keeps the two kinds of
        // missing value apart up to the insert.
        h.billNo = c.bill ? QString::fromLatin1(c.bill) : QString();
        h.cancelDt = c.cancel ? QString::fromLatin1(c.cancel) : QString();
        order(h);
        const bool in[7] = {c.sale, c.rung, c.done, c.open, c.kept, c.billed, c.owed};
        for (int k = 0; k < 7; ++k)
            if (in[k])
                expected[k] << h.ordSeq;
    }
    // The table name has to agree with the alias given to the rule: "OH" needs the table declared
    // as OH, and an empty alias needs the bare table.
    for (const QString& alias : {QStringLiteral("OH"), QString()}) {
        const QString from = alias.isEmpty() ? QStringLiteral("S_ORDERHEAD") : QStringLiteral("S_ORDERHEAD OH");
        const auto heads = [&](const QString& rule) {
            return column(QStringLiteral("SELECT ORDSEQ FROM %1 WHERE %2 ORDER BY ORDSEQ").arg(from, rule));
        };
        for (const Form form : {Form::Coalesced, Form::Columns, Form::BillRange}) {
            // The checks below run six times, for two aliases and three forms; the trace tells
            // which round failed.
            SCOPED_TRACE(QStringLiteral("alias '%1', form %2").arg(alias).arg(int(form)).toStdString());
            EXPECT_EQ(heads(completedSaleSql(alias, form)), expected[0]);
            EXPECT_EQ(heads(billedCompleteSql(alias, form)), expected[1]);
            EXPECT_EQ(heads(notCancelledSql(alias, form)), expected[4]);
            EXPECT_EQ(heads(billedHeadSql(alias, form)), expected[5]);
            EXPECT_EQ(heads(completedNotCancelledSql(alias, form)), expected[6]);
        }
        // These two rules take no form, so they are checked once per alias, outside the inner
        // loop.
        EXPECT_EQ(heads(completedHeadSql(alias)), expected[2]);
        EXPECT_EQ(heads(notCompletedSql(alias)), expected[3]);
    }
}

// Every class a line falls into, read back per line: purchase kind by any contract of the school
// and the line's own season, item gender by the code's second letter, the item row by the code.
TEST_F(SaleFactsTest, LinesAreClassedByContractGenderAndItemRow)
{
    Head h;
    h.school = QStringLiteral("002");
    order(h);
    // The N lines come out as 주관 and the A line as 일반, though all belong to one school, so the
    // season decides. NZ99 has no item row and a second letter that is neither B nor G: it must
    // stay in the result with '-' for both, not be lost in the join.
    line(h, 1, "NB01", "95", 1);
    line(h, 2, "NG01", "90", 1);
    line(h, 3, "AU03", "95", 1);
    line(h, 4, "NZ99", "95", 1);
    const SqlStatement items = itemCodesCteSql(QStringLiteral("01"));
    // A null joined with || makes the whole text null, so the gender and the unit type are
    // replaced by '-' before they are joined.
    const QString sql = QStringLiteral(
        "WITH %4 SELECT OD.DETAILSEQ || '|' || %1 || '|' || COALESCE(%2, '-') || '|' || COALESCE(IT.UNITYPE, '-') AS V "
        "FROM S_ORDERDETAIL OD %3 ORDER BY OD.DETAILSEQ")
        .arg(purchaseKindSql(QStringLiteral("OD.COMPANY"), QStringLiteral("OD.SCHOOLCD"), QStringLiteral("OD.SEASON")),
             itemGenderSql(QStringLiteral("OD.UNIFORMCD")), itemCodesJoinSql(QStringLiteral("IT"), QStringLiteral("OD")), items.sql);
    EXPECT_EQ(column(sql, items.params), (QStringList{u("1|주관|1|01"), u("2|주관|2|01"), u("3|일반|-|03"), u("4|주관|-|-")}));
}

TEST_F(SaleFactsTest, LevelCaptionAndCustomerGender)
{
    struct Case { const char* seq; const char* level; const char* gender; const char* expected; };
    // Level 3 and a missing level share the caption KIDS. For the gender, "[ 남 ]" with its
    // brackets gives 1, while the bare "남" and the empty text give 2, like "[ 여 ]".
    const Case cases[] = {
        {"001", "1", "[ 남 ]", "중 등|1"}, {"002", "2", "[ 여 ]", "고 등|2"},
        {"003", "3", "", "KIDS|2"},        {"004", nullptr, "남", "KIDS|2"},
    };
    QStringList expected;
    for (const Case& c : cases) {
        Head h;
        h.ordSeq = QString::fromLatin1(c.seq);
        h.level = c.level ? QString::fromLatin1(c.level) : QString();
        h.gender = u(c.gender);
        order(h);
        expected << u(c.expected);
    }
    // The gender is a number and is cast so that it can be joined to the caption as text.
    EXPECT_EQ(column(QStringLiteral("SELECT %1 || '|' || CAST(%2 AS VARCHAR(2)) FROM S_ORDERHEAD OH ORDER BY ORDSEQ")
                         .arg(levelCaptionSql(QStringLiteral("OH.SCHLEV")), customerGenderSql(QStringLiteral("OH.SCHDIV")))),
              expected);
}

// The seven columns of each item, a quantity of 5: '-' where the column holds no value.
TEST_F(SaleFactsTest, UnitTypeColumnsFollowTheItemsOwnSeason)
{
    Head h;
    order(h);
    const char* items[] = {"NB01", "NB02", "NU03", "NB04", "SB05", "SG06", "AU03", "AU09", "AU07", "NB08", "NZ99"};
    int seq = 0;
    for (const char* code : items)
        line(h, ++seq, code, "95", 5);
    // Outerwear of another season counts nowhere.
    item("SB08", "08");
    // The item row added above lets the join find type 08, so the zeros expected for this line
    // come from its season and not from a missing item.
    line(h, ++seq, "SB08", "95", 5);
    QStringList cells;
    // Columns are numbered from 1. Turning null into '-' keeps "no value" apart from a counted 0,
    // which the expected rows tell apart.
    for (int c = 1; c <= kUnitTypeColumns; ++c)
        cells << QStringLiteral("COALESCE(CAST(%1 AS VARCHAR(4)), '-')")
                     .arg(unitTypeColumnSql(c, QStringLiteral("IT.UNITYPE"), QStringLiteral("IT.SEASON"), QStringLiteral("OD.CNT")));
    const SqlStatement itemRows = itemCodesCteSql(QStringLiteral("01"));
    const QString sql = QStringLiteral("WITH %3 SELECT OD.UNIFORMCD || ':' || %1 FROM S_ORDERDETAIL OD %2 ORDER BY OD.DETAILSEQ")
                            .arg(cells.join(QStringLiteral(" || ',' || ")), itemCodesJoinSql(QStringLiteral("IT"), QStringLiteral("OD")), itemRows.sql);
    // Columns three and four depend on the season: three takes type 03 for N and 05 for S, four
    // takes 04 for N and 06 for S. An item of season A, or one without an item row, gets no value
    // there, so AU03 reads 0,0,-,-,0,0,0. Types 09 and 07 count in columns five and six even for
    // season A, and 08 in column seven for N.
    EXPECT_EQ(column(sql, itemRows.params), (QStringList{
                               u("NB01:5,0,0,0,0,0,0"), u("NB02:0,5,0,0,0,0,0"), u("NU03:0,0,5,0,0,0,0"),
                               u("NB04:0,0,0,5,0,0,0"), u("SB05:0,0,5,0,0,0,0"), u("SG06:0,0,0,5,0,0,0"),
                               u("AU03:0,0,-,-,0,0,0"), u("AU09:0,0,-,-,5,0,0"), u("AU07:0,0,-,-,0,5,0"),
                               u("NB08:0,0,0,0,0,0,5"), u("NZ99:0,0,-,-,0,0,0"), u("SB08:0,0,0,0,0,0,0"),
                           }));
    // The first two captions are skipped; the rest follow columns three to seven. Season S has a
    // blank caption for the seventh, where SB08 counts nothing.
    EXPECT_EQ(unitTypeCaptions(QStringLiteral("N")).mid(2), (QStringList{u("셔츠"), u("조끼"), u("체육"), u("보조"), u("외투")}));
    EXPECT_EQ(unitTypeCaptions(QStringLiteral("S")).mid(2), (QStringList{u("생상"), u("생하"), u("체육"), u("보조"), u(" ")}));
}

TEST_F(SaleFactsTest, FiltersBindTheirValues)
{
    Head h;
    order(h);
    int seq = 0;
    for (const char* yyyy : {"2021", "2022", "2023", "2024", "2025"})
        line(h, ++seq, "NB01", "95", 1, yyyy);
    line(h, ++seq, "SB05", "95", 1);
    line(h, ++seq, "AU09", "95", 1);
    // Turns two-digit bounds into a range of four-digit years with both ends included. The bounds
    // may come in either order: 24 and 22 give 2022 to 2024, just as 22 and 24 do. DISTINCT is
    // needed because several lines can share a year.
    auto years = [&](const QString& a, const QString& b) {
        const SqlStatement p = modelYearBetweenSql(QStringLiteral("YYYY"), a, b);
        return column(QStringLiteral("SELECT DISTINCT YYYY FROM S_ORDERDETAIL WHERE %1 ORDER BY YYYY").arg(p.sql), p.params);
    };
    const QStringList y22to24{QStringLiteral("2022"), QStringLiteral("2023"), QStringLiteral("2024")};
    EXPECT_EQ(years(QStringLiteral("24"), QStringLiteral("22")), y22to24);
    EXPECT_EQ(years(QStringLiteral("22"), QStringLiteral("24")), y22to24);
    EXPECT_EQ(years(QStringLiteral("25"), QStringLiteral("25")), QStringList{QStringLiteral("2025")});

    // The trailing blank in "S " must not matter. The season's own line SB05 passes, and so does
    // AU09, whose season A goes with the one asked for; the five N lines drop out.
    const SqlStatement season = seasonOrAllSql(QStringLiteral("SEASON"), QStringLiteral("S "));
    EXPECT_EQ(column(QStringLiteral("SELECT UNIFORMCD FROM S_ORDERDETAIL WHERE %1 ORDER BY DETAILSEQ").arg(season.sql), season.params),
              (QStringList{QStringLiteral("SB05"), QStringLiteral("AU09")}));

    // With no level to filter by, the fragment may be empty, and WHERE can't stand without a
    // condition, so 1 = 1 takes its place.
    auto levels = [&](LevelChoice choice, const QString& code) {
        const SqlStatement p = schoolLevelSql(QStringLiteral("SCHOOLLEVEL"), choice, code);
        return column(QStringLiteral("SELECT SCHOOLCD FROM C_SCHOOL WHERE %1 ORDER BY SCHOOLCD").arg(p.sql.isEmpty() ? QStringLiteral("1 = 1") : p.sql),
                      p.params);
    };
    EXPECT_EQ(levels(LevelChoice::All, {}), (QStringList{QStringLiteral("001"), QStringLiteral("002"), QStringLiteral("003")}));
    EXPECT_EQ(levels(LevelChoice::MiddleHigh, {}), (QStringList{QStringLiteral("001"), QStringLiteral("002")}));
    // One is the choice that uses the code, here with a trailing blank that must be ignored; the
    // two calls above pass an empty code.
    EXPECT_EQ(levels(LevelChoice::One, QStringLiteral("3 ")), QStringList{QStringLiteral("003")});
}

}  // namespace
