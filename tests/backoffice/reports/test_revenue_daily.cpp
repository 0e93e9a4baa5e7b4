#include "revenue.h"
#include "revenuefixture.h"

namespace {

// March 2026. School 001 (middle) holds a contract for winter only, in an earlier year.
// S1 a winter sale of 001 with a discount and an alteration; S2 a sale of the high school 002;
// S3 one slip of both kinds (winter and summer lines of 001) with a discount and a parcel; S4 of
// shop 02 sold in February and returned on the 5th; S5 sold and returned on the 12th with an
// alteration; S6 a sale of 001 recorded at a kids' level; S7 of shop 02 for the kids' school 003.
class RevenueDaily : public RevenueFixture {
protected:
    void SetUp() override
    {
        RevenueFixture::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO C_G2B (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD) VALUES ('01', '2024', 'N', '02', '001')"));
        Head s1 = slip("001", "001", "20260310");
        s1.dcAmt = 5000;
        head(s1);
        line(s1, 1, QStringLiteral("NB01"), 1, 50000);
        repair(s1, 1, 3000);

        Head s2 = slip("002", "002", "20260310");
        s2.schLev = QStringLiteral("2");
        head(s2);
        line(s2, 1, QStringLiteral("NB01"), 1, 30000);

        Head s3 = slip("003", "001", "20260311");
        s3.dcAmt = 1000;
        head(s3);
        line(s3, 1, QStringLiteral("NB01"), 1, 20000);
        line(s3, 2, QStringLiteral("SB01"), 1, 10000);
        parcel(s3, 4000);

        Head s4 = slip("001", "002", "20260225");
        s4.store = QStringLiteral("02");
        s4.ordDt = QStringLiteral("20260225");
        s4.schLev = QStringLiteral("2");
        s4.dcAmt = 2000;
        head(s4);
        line(s4, 1, QStringLiteral("NB01"), 1, 40000);
        returned(s4, QStringLiteral("20260305"), QStringLiteral("001"), 1, QStringLiteral("NB01"), 1, 40000);

        Head s5 = slip("005", "002", "20260312");
        s5.schLev = QStringLiteral("2");
        head(s5);
        line(s5, 1, QStringLiteral("NB01"), 1, 10000);
        returned(s5, QStringLiteral("20260312"), QStringLiteral("001"), 1, QStringLiteral("NB01"), 1, 10000);
        repair(s5, 1, 1000);

        Head s6 = slip("006", "001", "20260310");
        s6.schLev = QStringLiteral("3");
        head(s6);
        line(s6, 1, QStringLiteral("NB01"), 1, 7000);

        Head s7 = slip("007", "003", "20260320");
        s7.store = QStringLiteral("02");
        s7.schLev = QStringLiteral("3");
        head(s7);
        line(s7, 1, QStringLiteral("NB01"), 1, 5000);
    }
    Head slip(const char* seq, const char* school, const char* handDt) const
    {
        Head h;
        h.ordSeq = QString::fromLatin1(seq);
        h.bill = QStringLiteral("B") + h.ordSeq;
        h.school = QString::fromLatin1(school);
        h.handDt = QString::fromLatin1(handDt);
        return h;
    }
    Revenue::BaseFilter march() const
    {
        Revenue::BaseFilter f;
        f.company = QStringLiteral("01");
        f.yy1 = QStringLiteral("26");
        f.yy2 = QStringLiteral("25");
        f.start = QDate(2026, 3, 1);
        f.end = QDate(2026, 3, 31);
        return f;
    }
    QStringList run(const Revenue::BaseFilter& f, Revenue::DailySplit split)
    {
        QList<Revenue::DailyRow> rows;
        EXPECT_TRUE(logic.dailyRevenue(f, split, &rows).ok());
        QStringList out;
        for (const auto& r : rows)
            if (r.amount || r.customers)
                out << QStringLiteral("%1 %2 %3 %4/%5").arg(r.store, r.date.mid(4), r.group).arg(r.amount).arg(r.customers);
        return out;
    }

    Revenue logic;
};

TEST_F(RevenueDaily, ByPurchaseKind)
{
    // S3's charges go with its larger winter part; S4 returns its net price; S5 keeps only its
    // alteration; a slip of both kinds is one customer of each and two in "합계".
    EXPECT_EQ(run(march(), Revenue::DailySplit::ByPurchase),
              (QStringList{u("01 0312 일반 1000/1"), u("01 0312 합계 1000/1"),
                           u("01 0311 주관 23000/1"), u("01 0311 일반 10000/1"), u("01 0311 합계 33000/2"),
                           u("01 0310 주관 55000/2"), u("01 0310 일반 30000/1"), u("01 0310 합계 85000/3"),
                           u("02 0305 일반 -38000/1"), u("02 0305 합계 -38000/1")}));
}

TEST_F(RevenueDaily, ByLevelWithOtherLevelsInTheTotalOnly)
{
    // S3's two kinds are two customers of its level.
    EXPECT_EQ(run(march(), Revenue::DailySplit::ByLevel),
              (QStringList{u("01 0312 고 등 1000/1"), u("01 0312 합계 1000/1"),
                           u("01 0311 중 등 33000/2"), u("01 0311 합계 33000/2"),
                           u("01 0310 중 등 48000/1"), u("01 0310 고 등 30000/1"), u("01 0310 합계 85000/3"),
                           u("02 0305 고 등 -38000/1"), u("02 0305 합계 -38000/1")}));
}

TEST_F(RevenueDaily, EveryShopHasEveryDateAndTheFiltersNarrow)
{
    QList<Revenue::DailyRow> rows;
    ASSERT_TRUE(logic.dailyRevenue(march(), Revenue::DailySplit::ByPurchase, &rows).ok());
    EXPECT_EQ(rows.size(), 2 * 4 * 3);  // two shops, four dates, three groups

    struct Case {
        const char* what;
        std::function<void(Revenue::BaseFilter&)> set;
        QStringList expected;
    };
    const QList<Case> cases = {
        {"high schools", [](auto& f) { f.middleAndHigh = false; f.level = QStringLiteral("2"); },
         {u("01 0312 일반 1000/1"), u("01 0312 합계 1000/1"), u("01 0310 일반 30000/1"), u("01 0310 합계 30000/1"),
          u("02 0305 일반 -38000/1"), u("02 0305 합계 -38000/1")}},
        {"shop 02", [](auto& f) { f.store = QStringLiteral("02"); }, {u("02 0305 일반 -38000/1"), u("02 0305 합계 -38000/1")}},
        {"brand 02", [](auto& f) { f.brand = QStringLiteral("02"); }, {u("02 0305 일반 -38000/1"), u("02 0305 합계 -38000/1")}},
        {"other model years", [](auto& f) { f.yy1 = f.yy2 = QStringLiteral("24"); }, {}},
        {"the 12th alone", [](auto& f) { f.start = f.end = QDate(2026, 3, 12); }, {u("01 0312 일반 1000/1"), u("01 0312 합계 1000/1")}},
    };
    for (const Case& c : cases) {
        Revenue::BaseFilter f = march();
        c.set(f);
        EXPECT_EQ(run(f, Revenue::DailySplit::ByPurchase), c.expected) << c.what;
    }
}

TEST_F(RevenueDaily, BySchoolWithTheNineSummaryRows)
{
    struct Case {
        const char* what;
        std::function<void(Revenue::BaseFilter&)> set;
        QStringList expected;
    };
    const QList<Case> cases = {
        // Customers and amounts go by the school's level, whatever level the sale recorded.
        {"middle and high schools", [](auto&) {},
         {u("주관 중 등 | 01 78000/3 | 02 0/0"), u("주관 고 등 | 01 0/0 | 02 0/0"), u("주관 합계 | 01 78000/3 | 02 0/0"),
          u("일반 중 등 | 01 10000/1 | 02 0/0"), u("일반 고 등 | 01 31000/2 | 02 -38000/1"), u("일반 합계 | 01 41000/3 | 02 -38000/1"),
          u("TOTAL 중 등 | 01 88000/4 | 02 0/0"), u("TOTAL 고 등 | 01 31000/2 | 02 -38000/1"), u("TOTAL 합계 | 01 119000/6 | 02 -38000/1"),
          u("주관 한빛중 | 01 78000/3 | 02 0/0"), u("주관 별빛고 | 01 0/0 | 02 0/0"),
          u("일반 한빛중 | 01 10000/1 | 02 0/0"), u("일반 별빛고 | 01 31000/2 | 02 -38000/1")}},
        // A level of its own keeps the nine rows; its schools reach the grand total only.
        {"kids' schools", [](auto& f) { f.middleAndHigh = false; f.level = QStringLiteral("3"); },
         {u("주관 중 등 | 02 0/0"), u("주관 고 등 | 02 0/0"), u("주관 합계 | 02 0/0"), u("일반 중 등 | 02 0/0"),
          u("일반 고 등 | 02 0/0"), u("일반 합계 | 02 0/0"), u("TOTAL 중 등 | 02 0/0"), u("TOTAL 고 등 | 02 0/0"),
          u("TOTAL 합계 | 02 5000/1"), u("주관 새싹유 | 02 0/0"), u("일반 새싹유 | 02 5000/1")}},
        {"nothing sold", [](auto& f) { f.start = f.end = QDate(2026, 3, 1); }, {}},
    };
    for (const Case& c : cases) {
        Revenue::BaseFilter f = march();
        c.set(f);
        Revenue::SchoolTable t;
        ASSERT_TRUE(logic.schoolRevenue(f, &t).ok()) << c.what;
        QStringList out;
        for (int row = 0; row < t.rows.size(); ++row) {
            QString line = t.rows[row].kind + QLatin1Char(' ') + t.rows[row].name;
            for (int s = 0; s < t.stores.size(); ++s)
                line += QStringLiteral(" | %1 %2/%3").arg(t.stores[s]).arg(t.figures[s][row].amount).arg(t.figures[s][row].customers);
            out << line;
        }
        EXPECT_EQ(out, c.expected) << c.what;
    }
}

TEST_F(RevenueDaily, ACustomerIsOneSlipOfOneKindAndItemGender)
{
    // One slip of the 25th: boys' and girls' winter items of the contract school and a unisex
    // summer shirt.
    Head s8 = slip("008", "001", "20260325");
    head(s8);
    line(s8, 1, QStringLiteral("NB01"), 1, 10000);
    line(s8, 2, QStringLiteral("NG02"), 1, 20000);
    line(s8, 3, QStringLiteral("SU03"), 1, 5000);
    Revenue::BaseFilter f = march();
    f.start = f.end = QDate(2026, 3, 25);
    EXPECT_EQ(run(f, Revenue::DailySplit::ByPurchase),
              (QStringList{u("01 0325 주관 30000/2"), u("01 0325 일반 5000/1"), u("01 0325 합계 35000/3")}));
    EXPECT_EQ(run(f, Revenue::DailySplit::ByLevel), (QStringList{u("01 0325 중 등 35000/3"), u("01 0325 합계 35000/3")}));

    Revenue::SchoolTable t;
    ASSERT_TRUE(logic.schoolRevenue(f, &t).ok());
    ASSERT_EQ(t.stores, QStringList{QStringLiteral("01")});
    QStringList customers;
    for (int row = 0; row < t.rows.size(); ++row)
        if (t.figures[0][row].customers)
            customers << t.rows[row].kind + QLatin1Char(' ') + t.rows[row].name + QLatin1Char(' ')
                    + QString::number(t.figures[0][row].customers);
    EXPECT_EQ(customers, (QStringList{u("주관 중 등 2"), u("주관 합계 2"), u("일반 중 등 1"), u("일반 합계 1"), u("TOTAL 중 등 3"),
                                      u("TOTAL 합계 3"), u("주관 한빛중 2"), u("일반 한빛중 1")}));
}

TEST_F(RevenueDaily, PerCustomerRoundsHalvesAwayFromZero)
{
    const QList<std::tuple<qint64, qint64, qint64>> cases = {
        {10, 4, 3}, {-10, 4, -3}, {9, 4, 2}, {-9, 4, -2}, {100, 0, 0}, {85000, 3, 28333}, {-38000, 1, -38000}};
    for (const auto& [amount, customers, expected] : cases)
        EXPECT_EQ(logic.perCustomer(amount, customers), expected) << amount << "/" << customers;
}

}  // namespace
