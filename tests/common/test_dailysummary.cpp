/*
 * Checks what DailySummary reports from the sales that RevenueFixture and summaryDays() put in the
 * database, over 1 to 15 March 2026. A test takes the filter of period(), changes its dates or its
 * shop where the case needs it, and runs a query of the logic. rows() then turns the result into
 * lines of text, so that one comparison covers labels, figures and row order. The filter's end
 * date is also the day of the day figures, so moving the start changes the period figures alone.
 */
#include "dailysummary.h"
#include "../backoffice/reports/revenuefixture.h"

namespace {

// The fixture's first half of March 2026, the day being the 15th.
class DailySummaryTest : public RevenueFixture {
protected:
    void SetUp() override
    {
        RevenueFixture::SetUp();
        // A fatal failure in the base's set-up returns only from that function, so it is asked for
        // here before more rows are written on top of a half-made fixture.
        if (HasFatalFailure())
            return;
        summaryDays();
    }

    DailySummary::Filter period() const
    {
        // The dates come last. An empty store, as given here, stands for all shops; the takings
        // test fills it in for its second case.
        return {QStringLiteral("01"), QString(), QString(), QDate(2026, 3, 1), QDate(2026, 3, 15)};
    }
    // Each row as "label label ... | figure figure ..." with empty figures for NULL and 0.
    static QStringList rows(const RecordSet& rs, const QStringList& labels, const QStringList& figures)
    {
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            QStringList cells;
            for (const QString& l : labels) cells << rs.text(r, l);
            cells << QStringLiteral("|");
            // A row with the amount 15000 and the count 1 becomes "단기 | 15000 1".
            for (const QString& n : figures) cells << (rs.number(r, n) ? QString::number(rs.number(r, n)) : QStringLiteral("-"));
            out << cells.join(QLatin1Char(' '));
        }
        return out;
    }

    DailySummary logic;
};

TEST_F(DailySummaryTest, UnitsByItemSeasonAndGenderOfTheDayAndThePeriod)
{
    const QStringList cnt{"CNT01", "CNT02", "CNT03", "CNT04", "CNT05", "CNT06", "CNT07"};
    struct Case {
        const char* what;
        QDate start;
        QStringList expected;
    };
    // Both cases end on the 15th, so their 당일 rows are equal and only the 누계 rows differ. The
    // unisex shirt is the 1 in the third column of 누계 동복 합계, which neither the 남 nor the 여 row
    // shows.
    const QList<Case> cases = {
        // The refunded B0002 counts +1 on its sale and -1 on its return; the unisex shirt only in "합계".
        {"whole period", QDate(2026, 3, 1),
         {u("당일 동복 남 | 3 - - - - - -"), u("당일 동복 여 | - 1 - - - - -"), u("당일 동복 합계 | 3 1 - - - - -"),
          u("당일 하복 남 | - - - - - - -"), u("당일 하복 여 | - - - - - - -"), u("당일 하복 합계 | - - - - - - -"),
          u("누계 동복 남 | 4 - - - - - -"), u("누계 동복 여 | - 2 - - - - -"), u("누계 동복 합계 | 4 2 1 - - - -"),
          u("누계 하복 남 | - - - - - - -"), u("누계 하복 여 | - - - - - - -"), u("누계 하복 합계 | - - - - - - -")}},
        // From the 6th B0002's sale lies before the period and only its return counts.
        {"from the 6th", QDate(2026, 3, 6),
         {u("당일 동복 남 | 3 - - - - - -"), u("당일 동복 여 | - 1 - - - - -"), u("당일 동복 합계 | 3 1 - - - - -"),
          u("당일 하복 남 | - - - - - - -"), u("당일 하복 여 | - - - - - - -"), u("당일 하복 합계 | - - - - - - -"),
          u("누계 동복 남 | 3 - - - - - -"), u("누계 동복 여 | - 1 - - - - -"), u("누계 동복 합계 | 3 1 1 - - - -"),
          u("누계 하복 남 | - - - - - - -"), u("누계 하복 여 | - - - - - - -"), u("누계 하복 합계 | - - - - - - -")}},
    };
    for (const Case& c : cases) {
        DailySummary::Filter f = period();
        f.start = c.start;
        const std::optional<RecordSet> rs = logic.units(f);
        ASSERT_TRUE(rs) << c.what;
        EXPECT_EQ(rows(*rs, {"GB1", "GB2", "GB3"}, cnt), c.expected) << c.what;
    }
}

TEST_F(DailySummaryTest, TakingsByAccount)
{
    struct Case {
        const char* what;
        QString store;
        QStringList expected;
    };
    // The total is the sum of the rows above it: 57000 + 10000 + 20000 + 30000 = 117000 for the
    // day. Shop 02 took card money only, so the cash, credit and 유통 rows fall away, while 학교 and
    // the total stay even without figures.
    const QList<Case> cases = {
        {"all shops", QString(),
         {u("카드 | 57000 77000"), u("현금 | 10000 20000"), u("외상 | - 55000"), u("학교 | 20000 23000"), u("유통 | 30000 30000"),
          u("매출합계 | 117000 205000")}},
        {"shop 02", QStringLiteral("02"), {u("카드 | 7000 7000"), u("학교 | - -"), u("매출합계 | 7000 7000")}},
    };
    for (const Case& c : cases) {
        DailySummary::Filter f = period();
        f.store = c.store;
        const std::optional<RecordSet> rs = logic.takings(f);
        ASSERT_TRUE(rs) << c.what;
        EXPECT_EQ(rows(*rs, {"PAYNAME"}, {"DAYAMT", "APPAMT"}), c.expected) << c.what;
    }
}

TEST_F(DailySummaryTest, ReceivablesByAgeAndCardsOfTheDayAndThePeriod)
{
    // The total adds both ages, 15000 + 40000 = 55000, the same sum the takings test expects as 외상
    // of the period.
    const std::optional<RecordSet> owed = logic.receivables(period());
    ASSERT_TRUE(owed);
    EXPECT_EQ(rows(*owed, {"GB1"}, {"APPAMT", "CNT"}),
              (QStringList{u("단기 | 15000 1"), u("악성 | 40000 1"), u("합계 | 55000 2")}));

    // With true the cards are those of the end date alone: 7000 + 50000 = 57000.
    const std::optional<RecordSet> day = logic.cards(period(), true);
    ASSERT_TRUE(day);
    EXPECT_EQ(rows(*day, {"CARDNAME"}, {"APPAMT", "CNT"}),
              (QStringList{u("TOTAL | 57000 2"), u("수기 | 7000 1"), u("신한 | 50000 1")}));
    // With false the whole period counts, which adds the 20000 of 현대 and gives 77000. Both totals
    // equal the card row of the takings test.
    const std::optional<RecordSet> all = logic.cards(period(), false);
    ASSERT_TRUE(all);
    EXPECT_EQ(rows(*all, {"CARDNAME"}, {"APPAMT", "CNT"}),
              (QStringList{u("TOTAL | 77000 3"), u("수기 | 7000 1"), u("신한 | 50000 1"), u("현대 | 20000 1")}));

    // Nothing in the period: the fixed rows stay, empty.
    DailySummary::Filter empty = period();
    empty.start = empty.end = QDate(2026, 1, 1);
    const std::optional<RecordSet> none = logic.receivables(empty);
    ASSERT_TRUE(none);
    EXPECT_EQ(rows(*none, {"GB1"}, {"APPAMT", "CNT"}), (QStringList{u("단기 | - -"), u("악성 | - -"), u("합계 | - -")}));
}

TEST_F(DailySummaryTest, APeriodEndingBeforeItStartsIsRefused)
{
    DailySummary::Filter f = period();
    // One day after the period's end, the nearest start that has to be refused.
    f.start = QDate(2026, 3, 16);
    EXPECT_EQ(logic.checkPeriod(f).message, 8075);
    EXPECT_TRUE(logic.checkPeriod(period()).ok());
}

}  // namespace
