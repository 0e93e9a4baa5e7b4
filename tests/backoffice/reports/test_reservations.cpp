/*
 * Tests the held-goods and parcel views against sales that the two fixtures store first. Both
 * build on ReservationFixture: SetUp stores an order head, then for each table entry a sale line
 * and a unit whose marks differ, and the tests compare the keys or cells a view returns with lists
 * worked out from those marks. A unit added to a SetUp table therefore changes the expected lists
 * of several tests at once. Order dates and filter periods are both counted from `today`, so they
 * move together with the day of the run.
 */
#include "reservationfixture.h"

#include "reservations.h"

namespace {

// Writes a row as "pkey/reseq", such as "P1/1". A result without a value gives the same empty list
// as a view that found nothing.
QStringList pkeysOf(const std::optional<QList<UnitRow>>& rows)
{
    QStringList out;
    if (rows)
        for (const UnitRow& r : *rows)
            out << r.key.pkey + "/" + r.key.reseq;
    return out;
}

}  // namespace

// One sale of shop 01 today with units of every mark, and sales that never show.
class HeldGoodsTest : public ReservationFixture {
protected:
    void SetUp() override
    {
        ReservationFixture::SetUp();
        // A fatal assertion leaves just the function it stands in, so a failure in the base SetUp
        // has to be asked for here before more rows are added.
        if (HasFatalFailure())
            return;
        Head h;
        h.ordDt = today;
        head(h);
        Line l;
        l.ordDt = today;
        // Unit marks: reservation, alteration, hand-over.
        const struct {
            // Absent marks come in two forms, an invalid QVariant and a QString without text, and
            // the views are expected to treat both as no mark: P5 has both and is in no list.
            const char* pkey;
            QVariant reserve, repair, debent;
        } units[] = {
            {"P1", kPending, QVariant(), QVariant()},          // pending reservation
            {"P2", day(-1), QVariant(), QVariant()},           // secured
            {"P3", QString(), kPending, QVariant()},           // alteration pending
            {"P4", QString(), day(-2), day(-1)},               // alteration done, handed over
            {"P5", QString(), QString(), QVariant()},          // no mark at all
            {"P6", kPending, QVariant(), kPending},            // hand-over mark pending
        };
        for (const auto& x : units) {
            // One Line object serves the whole loop, so the detail number must go up for each unit
            // to get a sale line of its own.
            l.detailSeq++;
            l.pkey = QLatin1String(x.pkey);
            line(l);
            Unit n;
            n.ordDt = today;
            n.pkey = l.pkey;
            n.reserveDt = x.reserve;
            n.repairDt = x.repair;
            n.debentDt = x.debent;
            unit(n);
        }
        // A cancelled sale, one not completed and completed ones without a bill number (empty or
        // none), which the reservation count and the stock figure do not count either: never listed.
        for (const auto& [seq, status, cancel, bill] :
             {std::tuple{"002", "완료", true, "B2"}, std::tuple{"003", "대기", false, "B3"}, std::tuple{"004", "완료", false, ""},
              std::tuple{"005", "완료", false, static_cast<const char*>(nullptr)}}) {
            Head o;
            o.ordDt = today;
            o.ordSeq = QLatin1String(seq);
            o.status = u(status);
            o.cancelDt = cancel ? today : QString();
            // An empty literal becomes an empty string and a null pointer becomes a null QString,
            // which keeps the two forms of a missing bill number apart.
            o.billNo = bill ? QLatin1String(bill) : QString();
            head(o);
            Line ol;
            ol.ordDt = today;
            ol.ordSeq = o.ordSeq;
            ol.pkey = QStringLiteral("X") + seq;
            line(ol);
            Unit n;
            n.ordDt = today;
            n.ordSeq = o.ordSeq;
            n.pkey = ol.pkey;
            // With this mark alone P1 is listed as unsecured, so what keeps these units out can
            // only be the head of their order.
            n.reserveDt = kPending;
            unit(n);
        }
    }

    HeldGoodsFilter filter() const
    {
        // The period is the single day `today`, and both year ends are the last two digits of the
        // current year, such as "26" for 2026.
        HeldGoodsFilter f;
        f.from = QDate::fromString(today, QStringLiteral("yyyyMMdd"));
        f.to = f.from;
        f.yearA = f.yearB = y(0).right(2);
        return f;
    }

    HeldGoods logic;
};

TEST_F(HeldGoodsTest, EachViewListsItsUnitsOnce)
{
    // P6 shows that a pending hand-over mark counts as neither state: it is unsecured and in the
    // full list, but missing from both hand-over views. P3 has no hand-over mark at all and does
    // count as not handed over.
    const struct {
        HeldView view;
        QStringList units;
    } cases[] = {
        {HeldView::All, {"P1/1", "P2/1", "P3/1", "P4/1", "P6/1"}},
        {HeldView::Unsecured, {"P1/1", "P6/1"}},
        {HeldView::Secured, {"P2/1"}},
        {HeldView::RepairPending, {"P3/1"}},
        {HeldView::RepairDone, {"P4/1"}},
        {HeldView::NotHandedOver, {"P1/1", "P2/1", "P3/1"}},
        {HeldView::HandedOver, {"P4/1"}},
    };
    for (const auto& c : cases) {
        QStringList got = pkeysOf(logic.view(c.view, filter()));
        // Sorting takes the view's own row order out of the comparison. A unit listed twice would
        // still show as a repeated entry.
        got.sort();
        EXPECT_EQ(got, c.units) << int(c.view);
    }
}

TEST_F(HeldGoodsTest, RowShowsMarksKeyAndAlterationOnce)
{
    // Two alteration rows of P3's line with two memos, one row out of use.
    exec(QStringLiteral("INSERT INTO S_REPAIR (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, REPAIRSEQ, REPAIRITM, REPAIRDTL1, "
                        "REPAIRMEMO, RECEIPTNO, USEYN) VALUES "
                        "('01', '01', ?, '001', 'P3', 1, ?, '2cm', ?, '1', 'Y'), "
                        "('01', '01', ?, '001', 'P3', 2, ?, '1cm', ?, '2', 'Y'), "
                        "('01', '01', ?, '001', 'P3', 3, ?, '9cm', ?, '3', 'N')"),
         {today, u("기장"), u("급함"), today, u("소매"), u("토요일"), today, u("허리"), u("지움")});
    // P3 is the one unit with a pending alteration, so a single row must come back although its
    // line has several alteration rows.
    const auto rows = logic.view(HeldView::RepairPending, filter());
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    const QStringList& c = rows->first().cells;
    ASSERT_EQ(c.size(), 25);
    // The text is item and detail of each row in use, joined by commas, then a space and the memos
    // joined the same way. The third row has USEYN 'N', so neither "허리9cm" nor its memo may
    // appear.
    EXPECT_EQ(c[15], u("기장2cm,소매1cm 급함,토요일"));
    EXPECT_EQ(c[2], today.mid(4, 4));
    EXPECT_EQ(c[6], u("남"));
    // P3 has no reservation date, so cell 12 is empty, while its pending alteration mark is shown
    // unchanged in cell 13. A date is cut to month and day, as the secured row below shows.
    EXPECT_EQ(c[12], QString());
    EXPECT_EQ(c[13], kPending);
    EXPECT_EQ(c[18], y(0).right(2) + " 3 12");
    EXPECT_EQ(c[0], u("본점") + today.mid(4, 4) + "7" + u("홍길동") + "010-1234-5678" + u("남") + u("한빛중"));
    // The last five of the 25 cells carry the key that identifies the unit, with the order date in
    // full, unlike the shortened date in cell 2.
    EXPECT_EQ(c.mid(20), (QStringList{"01", today, "001", "P3", "1"}));
    // An empty brand or shop does not narrow the view. Whichever of the two is set, the alteration
    // text must stay the same as in the unfiltered row.
    for (const auto& [brand, store] : {std::pair{"01", ""}, std::pair{"01", "01"}, std::pair{"", "01"}}) {
        HeldGoodsFilter f = filter();
        f.brandCd = QLatin1String(brand);
        f.storeCd = QLatin1String(store);
        const auto narrowed = logic.view(HeldView::RepairPending, f);
        ASSERT_TRUE(narrowed && narrowed->size() == 1);
        EXPECT_EQ(narrowed->first().cells[15], c[15]) << brand << "/" << store;
    }

    const auto secured = logic.view(HeldView::Secured, filter());
    ASSERT_TRUE(secured && secured->size() == 1);
    EXPECT_EQ(secured->first().cells[12], day(-1).mid(4, 4));
}

TEST_F(HeldGoodsTest, TypedFiltersAreFoundAsTypedAndRangesEitherWay)
{
    // The name holds a quote, both LIKE wildcards, Korean text and mixed case, so a search that
    // reads typed text as SQL or as a pattern gives wrong results below.
    exec(QStringLiteral("UPDATE S_ORDERHEAD SET CUSTNAME = ? WHERE ORDSEQ = '001'"), {u("O'Brien_50% 김-Lee")});
    HeldGoodsFilter f = filter();
    for (const char* name : {"o'brien", "_50%", "김-lee", "BRIEN_5"}) {
        f.name = u(name);
        EXPECT_EQ(pkeysOf(logic.view(HeldView::Secured, f)), QStringList{"P2/1"}) << name;
    }
    // The name has one percent sign, so "50%%" is not part of it. Read as a pattern it would
    // match, and the unit would be listed wrongly.
    for (const char* name : {"50%%", "x_50", "박"}) {
        f.name = u(name);
        EXPECT_TRUE(pkeysOf(logic.view(HeldView::Secured, f)).isEmpty()) << name;
    }
    // Pickers and years swapped list the same units.
    HeldGoodsFilter swapped = filter();
    // `swapped` runs from earlier to later in both ranges, three months back to today and last
    // year to this year. `back` holds the same ends exchanged.
    swapped.from = swapped.from.addMonths(-3);
    swapped.yearA = y(-1).right(2);
    HeldGoodsFilter back = swapped;
    std::swap(back.from, back.to);
    std::swap(back.yearA, back.yearB);
    EXPECT_EQ(pkeysOf(logic.view(HeldView::All, swapped)), pkeysOf(logic.view(HeldView::All, back)));
    // The comparison above would also hold for two empty results. The count of five, P1 to P4 and
    // P6, rules that out.
    EXPECT_EQ(pkeysOf(logic.view(HeldView::All, swapped)).size(), 5);
}

// ---------------------------------------------------------------------------------------------

// Parcel units of shop 01: one pending, one shipped, one handed over while its mark is pending,
// one with no parcel mark.
class ParcelTest : public ReservationFixture {
protected:
    void SetUp() override
    {
        ReservationFixture::SetUp();
        if (HasFatalFailure())
            return;
        Head h;
        h.ordDt = today;
        h.tel = QStringLiteral("010-9876-5432");
        head(h);
        exec(QStringLiteral("INSERT INTO S_DELIVERY (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, DELIVERYSEQ, DELIVERYADDR, DELIVERYMEMO) "
                            "VALUES ('01', '01', ?, '001', 1, 1, ?, ?)"),
             {today, u("서울시"), u("문앞")});
        Line l;
        l.ordDt = today;
        // D4's line has the same parcel flag as the others, so it is the unit's own empty parcel
        // mark that keeps it out of the views.
        l.delivery = QStringLiteral("Y");
        const struct {
            const char* pkey;
            QVariant reserve, repair, delivery, debent;
        } units[] = {
            {"D1", kPending, QString(), kPending, QVariant()},
            {"D2", day(-5), kPending, day(-1), day(-1)},
            {"D3", QString(), QString(), kPending, day(-2)},
            {"D4", kPending, QString(), QString(), QVariant()},
        };
        for (const auto& x : units) {
            l.detailSeq++;
            l.pkey = QLatin1String(x.pkey);
            line(l);
            Unit n;
            n.ordDt = today;
            n.pkey = l.pkey;
            n.reserveDt = x.reserve;
            n.repairDt = x.repair;
            n.delivery = x.delivery;
            n.debentDt = x.debent;
            unit(n);
        }
    }
    // An order of today with one parcel unit still to ship.
    void parcelOrder(const Head& h, const QString& pkey)
    {
        head(h);
        Line l;
        // Line and unit take today's date whatever `h` holds, so a caller must set h.ordDt to
        // today for them to belong to the stored head.
        l.ordDt = today;
        l.ordSeq = h.ordSeq;
        l.pkey = pkey;
        l.delivery = QStringLiteral("Y");
        line(l);
        Unit n;
        n.ordDt = today;
        n.ordSeq = h.ordSeq;
        n.pkey = l.pkey;
        n.delivery = kPending;
        unit(n);
    }
    ParcelFilter filter() const
    {
        ParcelFilter f;
        f.from = QDate::fromString(today, QStringLiteral("yyyyMMdd"));
        // The period runs backwards, from today to three months earlier, so each test using this
        // filter also needs the view to accept the ends in either order.
        f.to = f.from.addMonths(-3);
        return f;
    }

    ParcelShipping logic;
};

TEST_F(ParcelTest, ViewsGoByHandOverAndFiltersByNameAndTelephone)
{
    // Shipped means handed over, not a dated parcel mark: D3's parcel mark is still pending, but
    // its hand-over date puts it among the shipped units.
    EXPECT_EQ(pkeysOf(logic.view(ParcelView::All, filter())), (QStringList{"D1/1", "D2/1", "D3/1"}));
    EXPECT_EQ(pkeysOf(logic.view(ParcelView::Shipped, filter())), (QStringList{"D2/1", "D3/1"}));
    EXPECT_EQ(pkeysOf(logic.view(ParcelView::NotShipped, filter())), (QStringList{"D1/1"}));

    const auto rows = logic.view(ParcelView::All, filter());
    ASSERT_TRUE(rows && rows->size() == 3);
    const QStringList& d1 = rows->at(0).cells;
    ASSERT_EQ(d1.size(), 23);
    EXPECT_EQ(d1[13], QString()) << "a pending parcel mark shows empty";
    EXPECT_EQ(d1[16], u("서울시"));
    EXPECT_EQ(d1[17], u("메모 문앞"));
    EXPECT_EQ(rows->at(1).cells[13], day(-1).mid(4, 4));

    ParcelFilter f = filter();
    // Hyphens make no difference: "98765432" is found in 010-9876-5432, and so are parts typed
    // with hyphens.
    for (const char* tel : {"98765432", "9876-5432", "010-98", "-"}) {
        f.tel = QLatin1String(tel);
        EXPECT_EQ(pkeysOf(logic.view(ParcelView::All, f)).size(), 3) << tel;
    }
    // The percent sign and the quote are searched for as plain characters. As a wildcard, "%"
    // would list all three units.
    for (const char* tel : {"1234", "%", "'"}) {
        f.tel = QLatin1String(tel);
        EXPECT_TRUE(pkeysOf(logic.view(ParcelView::All, f)).isEmpty()) << tel;
    }
}

// Within a day the units go by receipt number, highest first: a unit of a slip without one comes
// last on both engines, as a missing value is the lowest.
TEST_F(ParcelTest, ASlipWithoutAReceiptNumberComesLastAmongItsDaysUnits)
{
    for (const char* seq : {"002", "003"}) {
        Head h;
        h.ordDt = today;
        h.ordSeq = QLatin1String(seq);
        h.receiptNo = QStringLiteral("8");
        parcelOrder(h, QStringLiteral("R") + seq);
    }
    // Database engines differ on where nulls go in a descending sort, so the order must be set by
    // the query itself. The missing customer name checks that such a slip is still listed.
    exec(QStringLiteral("UPDATE S_ORDERHEAD SET RECEIPTNO = NULL, CUSTNAME = NULL WHERE ORDSEQ = '003'"));
    EXPECT_EQ(pkeysOf(logic.view(ParcelView::NotShipped, filter())), (QStringList{"R002/1", "D1/1", "R003/1"}));
}

// A completed order without a bill number is no sale: its parcel is not listed.
TEST_F(ParcelTest, UnbilledOrdersAreNotListed)
{
    for (const char* seq : {"002", "003"}) {
        Head h;
        h.ordDt = today;
        h.ordSeq = QLatin1String(seq);
        // The third character picks the case: order 002 gets an empty bill number and order 003 a
        // null one.
        h.billNo = seq[2] == '2' ? QStringLiteral("") : QString();
        parcelOrder(h, QStringLiteral("N") + seq);
    }
    EXPECT_EQ(pkeysOf(logic.view(ParcelView::All, filter())), (QStringList{"D1/1", "D2/1", "D3/1"}));
    EXPECT_EQ(pkeysOf(logic.view(ParcelView::NotShipped, filter())), (QStringList{"D1/1"}));
}
