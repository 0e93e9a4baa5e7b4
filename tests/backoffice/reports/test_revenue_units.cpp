#include "revenue.h"
#include "revenuefixture.h"

namespace {

// March 2026. U1 of shop 01 for the middle school 001 on the 10th: one line of every unit type
// the report knows, a unisex shirt, a type outside the report, an after-sales line, a discount of
// 5,000 less 1,000 alteration and 500 parcel. U2 of the high school 002 sold in February and
// refunded on the 5th with a discount of 2,000. U3 of shop 02 for 002 sold on the 20th and
// refunded in April. U4 sold and returned on the 12th without charges. U5 never completed. U6 of
// shop 02 for the kids' school 003.
class RevenueUnits : public RevenueFixture {
protected:
    void SetUp() override
    {
        RevenueFixture::SetUp();
        if (HasFatalFailure())
            return;
        exec(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNITYPE) VALUES "
                            "('01', 'N', 'B', '01', '', '01'), ('01', 'N', 'G', '02', '', '02'), ('01', 'N', 'U', '03', '', '03'),"
                            "('01', 'N', 'B', '09', '', '09'), ('01', 'N', 'B', '05', '', '05'), ('01', 'N', 'B', '10', '', '10'),"
                            "('01', 'N', 'B', '99', '', '99')"));
        Head u1 = order("001", "B0001", "20260310");
        u1.dcAmt = 5000;
        head(u1);
        int seq = 0;
        for (const auto& [item, amt] : std::initializer_list<std::pair<const char*, int>>{
                 {"NB01", 50000}, {"NG02", 30000}, {"NU03", 20000}, {"NB09", 10000}, {"NB05", 4000}, {"NB10", 3000}, {"NB99", 999}})
            line(u1, ++seq, QString::fromLatin1(item), 1, amt);
        line(u1, ++seq, QStringLiteral("NB01"), 1, 7777, QStringLiteral("A/S"));
        repair(u1, 1, 1000);
        parcel(u1, 500);

        Head u2 = order("002", "B0002", "20260225");
        u2.school = QStringLiteral("002");
        u2.dcAmt = 2000;
        u2.cancelDt = QStringLiteral("2026-03-05 10:00:00");
        head(u2);
        line(u2, 1, QStringLiteral("NB01"), 1, 40000);
        returned(u2, QStringLiteral("20260305"), QStringLiteral("001"), 1, QStringLiteral("NB01"), 1, 40000);

        Head u3 = order("003", "B0003", "20260320");
        u3.store = QStringLiteral("02");
        u3.school = QStringLiteral("002");
        u3.cancelDt = QStringLiteral("2026-04-02 10:00:00");
        head(u3);
        line(u3, 1, QStringLiteral("NG02"), 1, 25000);
        returned(u3, QStringLiteral("20260402"), QStringLiteral("001"), 1, QStringLiteral("NG02"), 1, 25000);

        Head u4 = order("004", "B0004", "20260312");
        u4.cancelDt = QStringLiteral("2026-03-12 15:00:00");
        head(u4);
        line(u4, 1, QStringLiteral("NB01"), 1, 9000);
        returned(u4, QStringLiteral("20260312"), QStringLiteral("002"), 1, QStringLiteral("NB01"), 1, 9000);

        Head u5 = order("005", "B0005", "20260310");
        u5.statNm = u("접수");
        head(u5);
        line(u5, 1, QStringLiteral("NB01"), 1, 11111);

        Head u6 = order("006", "B0006", "20260311");
        u6.store = QStringLiteral("02");
        u6.school = QStringLiteral("003");
        head(u6);
        line(u6, 1, QStringLiteral("NB01"), 1, 6000);
    }
    Revenue::UnitFilter march() const
    {
        Revenue::UnitFilter f;
        f.company = QStringLiteral("01");
        f.yy1 = QStringLiteral("26");
        f.yy2 = QStringLiteral("26");
        f.start = QDate(2026, 3, 1);
        f.end = QDate(2026, 3, 31);
        return f;
    }
    // "shop school gender | the eleven figures".
    QStringList run(const Revenue::UnitFilter& f)
    {
        QList<Revenue::UnitRow> rows;
        EXPECT_TRUE(logic.unitRevenue(f, &rows).ok());
        QStringList out;
        for (const auto& r : rows) {
            QStringList figures;
            for (const qint64 v : r.figures)
                figures << QString::number(v);
            out << QStringLiteral("%1 %2 %3 | %4").arg(r.storeName, r.schoolName, r.gender, figures.join(QLatin1Char(' ')));
        }
        return out;
    }

    Revenue logic;
};

TEST_F(RevenueUnits, UnitTypesPerShopSchoolAndGender)
{
    const QStringList middle = {
        u("본점 한빛중 남자 | 50000 0 0 0 50000 10000 4000 14000 3500 64000 3000"),
        u("본점 한빛중 여자 | 0 30000 0 0 30000 0 0 0 3500 30000 0"),
        // The unisex shirt and the type outside the report count in no gender row.
        u("본점 한빛중 합계 | 50000 30000 20000 0 100000 10000 4000 14000 3500 114000 3000"),
    };
    struct Case {
        const char* what;
        std::function<void(Revenue::UnitFilter&)> set;
        QStringList expected;
    };
    const QList<Case> cases = {
        // U2 counts only its return, and its discount once each way; U3 counts in full; U4 nets to
        // nothing; U5 and the kids' school stay out.
        {"middle and high schools", [](auto&) {},
         QStringList{u("TOTAL 전교 남자 | 10000 0 0 0 10000 10000 4000 14000 3500 24000 3000"),
                     u("TOTAL 전교 여자 | 0 55000 0 0 55000 0 0 0 3500 55000 0"),
                     u("TOTAL 전교 합계 | 10000 55000 20000 0 85000 10000 4000 14000 3500 99000 3000"),
                     u("본점 별빛고 남자 | -40000 0 0 0 -40000 0 0 0 0 -40000 0"),
                     u("본점 별빛고 여자 | 0 0 0 0 0 0 0 0 0 0 0"),
                     u("본점 별빛고 합계 | -40000 0 0 0 -40000 0 0 0 0 -40000 0")}
             + middle
             + QStringList{u("지점 별빛고 남자 | 0 0 0 0 0 0 0 0 0 0 0"), u("지점 별빛고 여자 | 0 25000 0 0 25000 0 0 0 0 25000 0"),
                           u("지점 별빛고 합계 | 0 25000 0 0 25000 0 0 0 0 25000 0")}},
        {"one school", [](auto& f) { f.bySchool = true; f.school = QStringLiteral("001"); },
         QStringList{u("TOTAL 전교 남자 | 50000 0 0 0 50000 10000 4000 14000 3500 64000 3000"),
                     u("TOTAL 전교 여자 | 0 30000 0 0 30000 0 0 0 3500 30000 0"),
                     u("TOTAL 전교 합계 | 50000 30000 20000 0 100000 10000 4000 14000 3500 114000 3000")}
             + middle},
        {"a blank school row", [](auto& f) { f.bySchool = true; }, {u("TOTAL 전교 합계 | 0 0 0 0 0 0 0 0 0 0 0")}},
        {"kids' schools of shop 02", [](auto& f) { f.middleAndHigh = false; f.level = QStringLiteral("3"); f.store = QStringLiteral("02"); },
         {u("TOTAL 전교 남자 | 6000 0 0 0 6000 0 0 0 0 6000 0"), u("TOTAL 전교 여자 | 0 0 0 0 0 0 0 0 0 0 0"),
          u("TOTAL 전교 합계 | 6000 0 0 0 6000 0 0 0 0 6000 0"), u("지점 새싹유 남자 | 6000 0 0 0 6000 0 0 0 0 6000 0"),
          u("지점 새싹유 여자 | 0 0 0 0 0 0 0 0 0 0 0"), u("지점 새싹유 합계 | 6000 0 0 0 6000 0 0 0 0 6000 0")}},
        {"other model years", [](auto& f) { f.yy1 = QStringLiteral("24"); f.yy2 = QStringLiteral("25"); },
         {u("TOTAL 전교 합계 | 0 0 0 0 0 0 0 0 0 0 0")}},
        // U4's sale and its return of the same day meet in one line of nothing: no school row.
        {"the 12th alone", [](auto& f) { f.start = f.end = QDate(2026, 3, 12); }, {u("TOTAL 전교 합계 | 0 0 0 0 0 0 0 0 0 0 0")}},
        // A refund of the period whose sale lies before it: the sale brings its discount in, the
        // return takes it out again.
        {"the 5th alone", [](auto& f) { f.start = f.end = QDate(2026, 3, 5); },
         {u("TOTAL 전교 남자 | -40000 0 0 0 -40000 0 0 0 0 -40000 0"), u("TOTAL 전교 여자 | 0 0 0 0 0 0 0 0 0 0 0"),
          u("TOTAL 전교 합계 | -40000 0 0 0 -40000 0 0 0 0 -40000 0"), u("본점 별빛고 남자 | -40000 0 0 0 -40000 0 0 0 0 -40000 0"),
          u("본점 별빛고 여자 | 0 0 0 0 0 0 0 0 0 0 0"), u("본점 별빛고 합계 | -40000 0 0 0 -40000 0 0 0 0 -40000 0")}},
    };
    for (const Case& c : cases) {
        Revenue::UnitFilter f = march();
        c.set(f);
        EXPECT_EQ(run(f), c.expected) << c.what;
    }
}

TEST_F(RevenueUnits, AlikeLinesOfAnOrderAddUpToOneLine)
{
    // U7 of shop 02 for the kids' school on the 15th: a shirt and its correction line, alike but
    // for the amount, are one line of nothing: no school row, as for U4.
    Head u7 = order("007", "B0007", "20260315");
    u7.store = QStringLiteral("02");
    u7.school = QStringLiteral("003");
    head(u7);
    line(u7, 1, QStringLiteral("NB01"), 1, 6000);
    line(u7, 2, QStringLiteral("NB01"), 1, -6000);
    Revenue::UnitFilter f = march();
    f.middleAndHigh = false;
    f.level = QStringLiteral("3");
    f.start = f.end = QDate(2026, 3, 15);
    EXPECT_EQ(run(f), QStringList{u("TOTAL 전교 합계 | 0 0 0 0 0 0 0 0 0 0 0")});
    // With a third line alike the three add up to the one shirt.
    line(u7, 3, QStringLiteral("NB01"), 1, 6000);
    EXPECT_EQ(run(f), (QStringList{u("TOTAL 전교 남자 | 6000 0 0 0 6000 0 0 0 0 6000 0"), u("TOTAL 전교 여자 | 0 0 0 0 0 0 0 0 0 0 0"),
                                   u("TOTAL 전교 합계 | 6000 0 0 0 6000 0 0 0 0 6000 0"), u("지점 새싹유 남자 | 6000 0 0 0 6000 0 0 0 0 6000 0"),
                                   u("지점 새싹유 여자 | 0 0 0 0 0 0 0 0 0 0 0"), u("지점 새싹유 합계 | 6000 0 0 0 6000 0 0 0 0 6000 0")}));
}

TEST_F(RevenueUnits, DiscountOfASaleRefundedAfterThePeriodAndOfAnOrderWithoutLines)
{
    // U2's sale qualifies by its refund in March while its return of the 5th is left out by the
    // period's end: only its discount shows, in the rows of all schools, netting with nothing.
    Revenue::UnitFilter f = march();
    f.start = QDate(2026, 3, 1);
    f.end = QDate(2026, 3, 4);
    exec(QStringLiteral("UPDATE S_ORDERHEAD SET CANCELDT = '2026-03-04 09:00:00' WHERE ORDSEQ = '002'"));
    EXPECT_EQ(run(f), QStringList{u("TOTAL 전교 합계 | 0 0 0 0 0 0 0 0 2000 0 0")});

    QList<Revenue::UnitRow> rows;
    f.end = QDate(2026, 2, 1);
    EXPECT_EQ(logic.unitRevenue(f, &rows).message, 8075);
}

}  // namespace
