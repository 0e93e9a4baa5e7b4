/*
 * Checks the reservation report, which counts reserved units per size slot in groups, through
 * three of its views and its school and item lists. SetUp stores one order with eight lines and a
 * unit on each, plus a second unit of U1 that is out of use. Marks, sizes and model years decide
 * the group, row and slot in which a unit is counted. The tests compare slot counts with numbers
 * worked out from that table, or one view's rows with another's, so a changed unit shifts the
 * expected counts in several tests.
 */
#include "reservationfixture.h"

#include "reservations.h"

// Reserved units of one sale of shop 01 for school 001's boys' jacket, in slots 1 and 2 of the
// current year's table and one unit of last year's model.
class ReservationReportTest : public ReservationFixture {
protected:
    void SetUp() override
    {
        ReservationFixture::SetUp();
        if (HasFatalFailure())
            return;
        Head h;
        h.ordDt = today;
        head(h);
        // A size starts with the last digit of the model year: in 2026, U1 has "6J1" and counts in
        // slot 1, while U8 of the year before has "5J3" and counts in slot 3 of its own group.
        const QString d = y(0).right(1);
        const struct {
            const char* pkey;
            QString size;
            QVariant reserve, debent;
            QString reserveFlag;
            QString yyyy;
        } units[] = {
            {"U1", d + "J1", kPending, QVariant(), "Y", y(0)},
            {"U2", d + "J1", day(-1), QVariant(), "Y", y(0)},
            {"U3", d + "J1", QVariant(), QVariant(), "Y", y(0)},
            {"U4", d + "J1", kPending, day(-1), "Y", y(0)},
            {"U5", d + "J2", QString(), QStringLiteral("  "), "Y", y(0)},
            {"U6", d + "J2", kPending, QVariant(), "", y(0)},     // not a reserved line
            {"U7", QStringLiteral("ZZ"), kPending, QVariant(), "Y", y(0)},
            {"U8", y(-1).right(1) + "J3", kPending, QVariant(), "Y", y(-1)},
        };
        Line l;
        l.ordDt = today;
        for (const auto& x : units) {
            l.detailSeq++;
            l.pkey = QLatin1String(x.pkey);
            l.size = x.size;
            l.reserve = x.reserveFlag;
            l.yyyy = x.yyyy;
            line(l);
            Unit n;
            n.ordDt = today;
            n.pkey = l.pkey;
            n.reserveDt = x.reserve;
            n.debentDt = x.debent;
            unit(n);
        }
        // A unit out of use and a cancelled sale count nowhere.
        Unit gone;
        gone.ordDt = today;
        gone.pkey = QStringLiteral("U1");
        // A second unit on U1's line. If it were counted, slot 1 would show 4 open and 2 unsecured
        // units instead of 3 and 1.
        gone.reseq = 2;
        gone.reserveDt = kPending;
        gone.useYn = QStringLiteral("N");
        unit(gone);
    }
    ReservationFilter filter() const
    {
        // The model years reach back to last year, so U8 forms a second group beside the current
        // year's. Tests that expect two groups depend on this.
        ReservationFilter f;
        f.levels = {QStringLiteral("1"), QStringLiteral("2")};
        f.seasonPos = 1;
        f.from = QDate::fromString(today, QStringLiteral("yyyyMMdd")).addMonths(-3);
        f.to = f.from.addMonths(3);
        f.yearFrom = y(-1);
        f.yearTo = y(0);
        return f;
    }
    // Slots 1 to 3 of each row of the group of `yearCode`.
    static QStringList slots(const std::optional<QList<ReservationGroup>>& groups, const QString& yearCode)
    {
        // Element 6 of `fixed` is the year code, the last digit of the model year and the season
        // letter, such as "6N". An unknown code gives an empty list, and the rows of a matching
        // group come out in the view's order.
        QStringList out;
        if (groups)
            for (const ReservationGroup& g : *groups)
                if (g.fixed.value(6) == yearCode)
                    for (const QList<qint64>& row : g.rows)
                        out << QStringLiteral("%1 %2 %3").arg(row[0]).arg(row[1]).arg(row[2]);
        return out;
    }

    ReservationReport logic;
};

TEST_F(ReservationReportTest, ViewsCountEachKindOfUnitPerSlot)
{
    const QString now = y(0).right(1) + "N";
    const QString last = y(-1).right(1) + "N";
    const auto unhanded = logic.view(ReservationView::Unhanded, filter());
    // Not handed over: U1, U2, U3 in slot 1, U5 in slot 2; U7's size matches no label.
    EXPECT_EQ(slots(unhanded, now), (QStringList{"3 1 0", "1 0 0", "1 1 0"}));
    // U8 alone makes up last year's group: open and unsecured in slot 3, with nothing secured.
    EXPECT_EQ(slots(unhanded, last), (QStringList{"0 0 1", "0 0 0", "0 0 1"}));
    const auto detailed = logic.view(ReservationView::Detailed, filter());
    // The five rows are reserved, handed over, open, secured and unsecured. In slot 1, U1 to U4
    // are reserved, U4 is handed over, and of the three left U2 is secured and U1 unsecured. In
    // slot 2, U5 is open because its hand-over mark is just blanks, and its empty reservation mark
    // counts as unsecured. U6 is missing as its line is not a reserved one.
    EXPECT_EQ(slots(detailed, now), (QStringList{"4 1 0", "1 0 0", "3 1 0", "1 0 0", "1 1 0"}));
    EXPECT_EQ(slots(logic.view(ReservationView::Unsecured, filter()), now), (QStringList{"1 1 0"}));

    ASSERT_TRUE(detailed && detailed->size() == 2);
    EXPECT_EQ(detailed->first().fixed.value(6), now) << "the newer model year first";
    const ReservationGroup& g = detailed->first();
    EXPECT_EQ(g.fixed.mid(0, 6), (QStringList{u("가브"), u("한빛중"), u("남"), u("자켓남"), "NB01", u("본점")}));
    EXPECT_EQ(g.sizeTab, QStringLiteral("J"));
    // The key is the fixed cells joined without a separator. The size table is not part of it,
    // which is why the comparison of views below checks that as well.
    EXPECT_EQ(g.key, g.fixed.join(QString()));
    // Every row of the detailed view adds up: reserved = handed + open, open >= secured + unsecured.
    for (int s = 0; s < kSizeSlots; ++s) {
        EXPECT_EQ(g.rows[0][s], g.rows[1][s] + g.rows[2][s]);
        // The sum can be smaller than the open count because a unit without a reservation mark is
        // in neither row: in slot 1, U3 makes it 3 open against 1 secured and 1 unsecured.
        EXPECT_GE(g.rows[2][s], g.rows[3][s] + g.rows[4][s]);
    }
}

// What one view counts, another counts the same way: the detailed view's open, secured and
// unsecured rows are the unhanded view's three rows, and the unsecured view is its third row.
TEST_F(ReservationReportTest, ViewsAgreeGroupByGroup)
{
    const auto unhanded = logic.view(ReservationView::Unhanded, filter());
    const auto detailed = logic.view(ReservationView::Detailed, filter());
    const auto unsecured = logic.view(ReservationView::Unsecured, filter());
    ASSERT_TRUE(unhanded && detailed && unsecured);
    // These two views are compared by position, so they must return the same groups in the same
    // order, even where a group has nothing unsecured.
    ASSERT_EQ(unhanded->size(), unsecured->size());
    for (int i = 0; i < unhanded->size(); ++i) {
        const ReservationGroup& g = unhanded->at(i);
        EXPECT_EQ(unsecured->at(i).key, g.key);
        EXPECT_EQ(unsecured->at(i).rows.value(0), g.rows.value(2));
        // The detailed view's length and order are not assumed, so its group is searched for by
        // key and size table. The counter catches a group that is missing or split in two.
        int found = 0;
        for (const ReservationGroup& d : *detailed)
            if (d.key == g.key && d.sizeTab == g.sizeTab) {
                ++found;
                EXPECT_EQ(d.rows.mid(2), g.rows) << qPrintable(g.key);
            }
        EXPECT_EQ(found, 1) << qPrintable(g.key);
    }
}

TEST_F(ReservationReportTest, FiltersNarrowByListPositionAndMasterRowsInUse)
{
    const QString now = y(0).right(1) + "N";
    ReservationFilter f = filter();
    f.seasonPos = 2;
    EXPECT_TRUE(logic.view(ReservationView::Unhanded, f)->isEmpty()) << "summer";
    f = filter();
    f.genderPos = 2;
    EXPECT_TRUE(logic.view(ReservationView::Unhanded, f)->isEmpty()) << "a boys' school has no girls' list";
    f.genderPos = 1;
    EXPECT_EQ(logic.view(ReservationView::Unhanded, f)->size(), 2);
    f = filter();
    f.levels = {QStringLiteral("3")};
    EXPECT_TRUE(logic.view(ReservationView::Unhanded, f)->isEmpty());
    f = filter();
    // Raising the lower year to the current one drops last year's group and leaves one.
    f.yearFrom = y(0);
    EXPECT_EQ(logic.view(ReservationView::Unhanded, f)->size(), 1);
    f = filter();
    // Unlike the held-goods and parcel views, the report does not put a reversed period in order.
    std::swap(f.from, f.to);
    EXPECT_TRUE(logic.view(ReservationView::Unhanded, f)->isEmpty()) << "a period from later to earlier holds no day";
    f = filter();
    f.itemCd = QStringLiteral("NB01");
    f.brandCd = QStringLiteral("01");
    f.storeCd = QStringLiteral("01");
    f.schoolCd = QStringLiteral("001");
    // With item, brand, shop and school all set to the values of the stored sale, the current
    // year's group must still be there with its three rows.
    EXPECT_EQ(slots(logic.view(ReservationView::Unhanded, f), now).size(), 3);
    // The sale itself stays as it was. Taking the jacket off the school's list is enough to remove
    // both model years from the report.
    exec(QStringLiteral("UPDATE C_SCHOOLUNIFORM SET USEYN = 'N' WHERE SCHOOLCD = '001' AND UNIFORMSEQ = '01' AND DIVIDE = 'B' AND UNIFORMCOMSEQ = ''"));
    EXPECT_TRUE(logic.view(ReservationView::Unhanded, filter())->isEmpty());
}

TEST_F(ReservationReportTest, ListsFollowTheFilters)
{
    const auto names = [](const std::optional<QList<ListEntry>>& rows) {
        QStringList out;
        if (rows)
            for (const ListEntry& e : *rows)
                out << e.code;
        return out;
    };
    // The last argument and the levels pick the school: levels 1 and 2 with 0 give 001, level 3
    // with 2 gives 002. With "02" as the first argument no school is left, even with an empty
    // level list.
    EXPECT_EQ(names(logic.schools(QString(), QString(), {"1", "2"}, 0)), QStringList{"001"});
    EXPECT_EQ(names(logic.schools(QString(), QString(), {"3"}, 2)), QStringList{"002"});
    EXPECT_TRUE(names(logic.schools(QStringLiteral("02"), QString(), {}, 0)).isEmpty());
    // Built from nothing rather than with filter(), so no dates or model years are set: the item
    // list has to work from levels, season and gender position.
    ReservationFilter f;
    f.levels = {QStringLiteral("1"), QStringLiteral("2")};
    f.seasonPos = 1;
    f.genderPos = 2;
    EXPECT_EQ(names(logic.items(f)), QStringList{"NG01"}) << "a unisex item only when marked for mixed wear";
}
