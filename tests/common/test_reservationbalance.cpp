/*
 * Checks the reservation balance in two stages. ReservationBalanceQuery gives four rows for each
 * item and model year: A what is still to come from orders, B stock, C units reserved but not
 * secured, and D, which the query leaves at 0. sBalanceRowCalc then fills each D row as A + B - C
 * and totals the rows, finding them by position, so the order of the query's rows matters. The
 * fixture writes one small set of orders, receipts, stock and reservations, and the tests narrow
 * it by filter or add to it.
 */
#include "../backoffice/reports/reservationfixture.h"

#include "reservationbalance.h"
#include "stockquery.h"

namespace {

// A slot beyond the end of the list prints as 0, because value() gives a default instead of
// failing.
QString firstSlots(const BalanceRow& r)
{
    return QStringLiteral("%1 %2 %3").arg(r.slots.value(0)).arg(r.slots.value(1)).arg(r.slots.value(2));
}

}  // namespace

// Brand 01's shop 01: an order of the boys' jacket over-received in slot 2, a pending reservation
// of it, a soft-deleted one, one of the all-season shirt and one of a model ten years older; the
// trousers in stock only; an order at brand 02's shop.
class BalanceTest : public ReservationFixture {
protected:
    void SetUp() override
    {
        ReservationFixture::SetUp();
        // A failed ASSERT in the base set-up only returns from that function, so it has to be
        // asked for here before more rows are written.
        if (HasFatalFailure())
            return;
        order(QStringLiteral("01"), 1, QStringLiteral("NB01"), 5, 1);
        order(QStringLiteral("02"), 1, QStringLiteral("NB01"), 7, 0);
        // Tied to shop 01's order by the same order date and sequence number 1. Slot 1 has 5 - 2 =
        // 3 still to come; slot 2 has 1 - 3 = -2, which the A row shows as 0.
        exec(QStringLiteral("INSERT INTO T_INBOUND (COMPANY, STORECD, INBOUNDDT, INBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, "
                            "INYYYY, SIZETAB, I01, I02, ORDERDT, OUTBOUNDSTORE, INBOUNDGB, ORDERSEQ) "
                            "VALUES ('01', '01', ?, 1, '001', '1', 'NB01', ?, 'J', 2, 3, ?, 'S', 'A', 1)"),
             {today, y(0), day(-1)});
        // Stock without an order doesn't list the trousers. The test that orders them as well sees
        // these 4 in its B row.
        exec(QStringLiteral("INSERT INTO T_BASSTOCKQTY (COMPANY, STORECD, SCHOOLCD, UNIFORMCD, YYYY, C01) VALUES ('01', '01', '001', 'NB02', ?, 4)"),
             {y(0)});

        Head h;
        h.ordDt = today;
        head(h);
        // The size text starts with the last digit of the model year. For 2026 that gives "6J1",
        // and 2016 gives the same, so K1 and K4 can be told apart by yyyy but not by size.
        const QString d = y(0).right(1);
        const struct {
            const char* pkey;
            const char* item;
            QString yyyy;
            QString useYn;
        } units[] = {
            {"K1", "NB01", y(0), "Y"},
            {"K2", "NB01", y(0), "N"},
            {"K3", "AU01", y(0), "Y"},
            {"K4", "NB01", y(-10), "Y"},
        };
        // One line object is reused: detailSeq goes up before each write, and pkey joins the line
        // to the unit written right after it.
        Line l;
        l.ordDt = today;
        for (const auto& x : units) {
            l.detailSeq++;
            l.pkey = QLatin1String(x.pkey);
            l.item = QLatin1String(x.item);
            l.yyyy = x.yyyy;
            l.size = d + "J1";
            line(l);
            Unit n;
            n.ordDt = today;
            n.pkey = l.pkey;
            n.reserveDt = kPending;
            n.useYn = x.useYn;
            unit(n);
        }
    }
    // Always dated day(-1) with model year y(0) and size table J. A receipt has to repeat that
    // date and the sequence number to count against the order.
    void order(const QString& store, int seq, const QString& item, int o01, int o02)
    {
        exec(QStringLiteral("INSERT INTO T_ORDER (COMPANY, STORECD, ORDERDT, ORDERSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, ORDYYYY, "
                            "SIZETAB, O01, O02, FINISHGB, ORDERSTORE) VALUES ('01', ?, ?, ?, '001', '1', ?, ?, 'J', ?, ?, 'A', 'S')"),
             {store, day(-1), seq, item, y(0), o01, o02});
    }
    // The starting point the tests change one member at a time. Its years run from y(-3) to y(0),
    // which leaves out the model of y(-10).
    BalanceFilter filter() const
    {
        BalanceFilter f;
        f.company = QStringLiteral("01");
        f.brandCd = QStringLiteral("01");
        f.orderFrom = QDate::fromString(today, QStringLiteral("yyyyMMdd")).addMonths(-3);
        f.orderTo = f.orderFrom.addMonths(3);
        f.yearFrom = y(-3);
        f.yearTo = y(0);
        f.levels = {QStringLiteral("1"), QStringLiteral("2")};
        return f;
    }
    // "item year kind: slots 1 to 3" of every row.
    static QStringList lines(const std::optional<QList<BalanceRow>>& rows)
    {
        // A missing result and a result without rows both give an empty list.
        QStringList out;
        if (rows)
            for (const BalanceRow& r : *rows)
                out << r.itemCd + " " + r.yyyy + " " + r.kind + ": " + firstSlots(r);
        return out;
    }

    ReservationBalanceQuery query;
};

TEST_F(BalanceTest, GroupsOrdersStockAndUnsecuredUnitsOfTheBrand)
{
    const auto rows = query.run(filter());
    const QString Y = y(0);
    // The shirt's pending unit counts although its line key carries the sale's season (its sale
    // less the pending unit leaves the stock at 0); the unit out of use does not count; the
    // trousers (stock only) and brand 02's order are not listed; the model of ten years before
    // is outside the years, so it shows no stock but its unit, apart from this year's.
    EXPECT_EQ(lines(rows), (QStringList{
                               "AU01 " + Y + " A: 0 0 0", "AU01 " + Y + " B: 0 0 0", "AU01 " + Y + " C: 1 0 0", "AU01 " + Y + " D: 0 0 0",
                               "NB01 " + y(-10) + " A: 0 0 0", "NB01 " + y(-10) + " B: 0 0 0", "NB01 " + y(-10) + " C: 1 0 0", "NB01 " + y(-10) + " D: 0 0 0",
                               "NB01 " + Y + " A: 3 0 0", "NB01 " + Y + " B: 2 3 0", "NB01 " + Y + " C: 1 0 0", "NB01 " + Y + " D: 0 0 0"}));
    // Three groups of four rows. It must hold before the indexes below are used, the highest being
    // 11.
    ASSERT_TRUE(rows && rows->size() == 12);
    const BalanceRow& first = rows->first();
    EXPECT_EQ(first.brandName, u("가브"));
    EXPECT_EQ(first.schoolName, u("한빛중"));
    EXPECT_EQ(first.key, u("가브") + "001AU01");
    EXPECT_EQ(first.yearCode, y(0).right(1) + "A");
    EXPECT_EQ(rows->at(3).label, u("발란스"));
    EXPECT_EQ(rows->at(8).sizeTab, QStringLiteral("J"));

    // The calculation writes into the slots it is given, so it gets a copy and the query's rows
    // stay as read.
    QList<QList<qint64>> slots;
    for (const BalanceRow& r : *rows)
        slots << r.slots;
    QList<qint64> totals;
    sBalanceRowCalc(slots, totals);
    // This year's jacket: slot 1 is 3 + 2 - 1 = 4 and slot 2 is 0 + 3 - 0 = 3, which total 7. Its
    // B row totals 2 + 3 = 5.
    EXPECT_EQ(slots[11].mid(0, 3), (QList<qint64>{4, 3, 0}));
    EXPECT_EQ(totals[11], 7);
    EXPECT_EQ(totals[9], 5);
}

TEST_F(BalanceTest, FiltersNarrowTheirOwnParts)
{
    BalanceFilter f = filter();
    // The order drops out, so A falls from 3 to 0, while the pending unit stays in C.
    f.genderPos = 2;  // orders only
    QStringList got = lines(query.run(f));
    EXPECT_TRUE(got.contains("NB01 " + y(0) + " A: 0 0 0"));
    EXPECT_TRUE(got.contains("NB01 " + y(0) + " C: 1 0 0"));
    // Each part starts again from the full filter, so the restrictions don't add up.
    f = filter();
    f.levels = {QStringLiteral("3")};
    EXPECT_TRUE(lines(query.run(f)).isEmpty());
    f = filter();
    f.itemCd = QStringLiteral("AU01");
    EXPECT_EQ(lines(query.run(f)).size(), 4);
    f = filter();
    f.seasonPos = 2;
    EXPECT_EQ(lines(query.run(f)).size(), 4) << "the all-season shirt in summer";
    f = filter();
    f.brandCd = QStringLiteral("02");
    const QString Y = y(0);
    EXPECT_EQ(lines(query.run(f)), (QStringList{"NB01 " + Y + " A: 7 0 0", "NB01 " + Y + " B: 0 0 0", "NB01 " + Y + " C: 0 0 0",
                                                "NB01 " + Y + " D: 0 0 0"}))
        << "brand 02 sees its own order alone";
}

TEST_F(BalanceTest, AFullyReceivedOrderShowsOnlyWithStockBehindIt)
{
    // The trousers (4 in stock) and the girls' jacket each ordered and received whole.
    for (const auto& [seq, item] : {std::pair{2, "NB02"}, std::pair{3, "NG01"}}) {
        // Two ordered and two received under the same sequence number leave 0 in the A row.
        order(QStringLiteral("01"), seq, QLatin1String(item), 2, 0);
        exec(QStringLiteral("INSERT INTO T_INBOUND (COMPANY, STORECD, INBOUNDDT, INBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, "
                            "INYYYY, SIZETAB, I01, I02, ORDERDT, OUTBOUNDSTORE, INBOUNDGB, ORDERSEQ) "
                            "VALUES ('01', '01', ?, ?, '001', '1', ?, ?, 'J', 2, 0, ?, 'S', 'A', ?)"),
             {today, seq, QLatin1String(item), y(0), day(-1), seq});
    }
    // The girls' jackets received are sold again, which leaves their stock at 0.
    Head h;
    h.ordDt = today;
    // A second header on the same day needs a sequence number of its own, and its lines must carry
    // it too.
    h.ordSeq = QStringLiteral("009");
    head(h);
    Line l;
    l.ordDt = today;
    l.ordSeq = h.ordSeq;
    l.item = QStringLiteral("NG01");
    // Without a reserve and without a unit row, these lines lower the stock but add nothing to C.
    l.reserve.clear();
    for (int n = 1; n <= 2; ++n) {
        l.detailSeq = n;
        line(l);
    }
    const QStringList got = lines(query.run(filter()));
    const QString Y = y(0);
    // B is 4 in base stock plus 2 received. A is 0, so the stock alone keeps the ordered item in
    // the list.
    EXPECT_EQ(got.filter(QStringLiteral("NB02")),
              (QStringList{"NB02 " + Y + " A: 0 0 0", "NB02 " + Y + " B: 6 0 0", "NB02 " + Y + " C: 0 0 0", "NB02 " + Y + " D: 0 0 0"}))
        << "base stock and the receipt";
    EXPECT_TRUE(got.filter(QStringLiteral("NG01")).isEmpty()) << "every row of its group is zero";
}

// The balance reads the stock figure of the brand's shops alone: the figures of those shops are
// the ones the chain gives over every shop.
TEST_F(BalanceTest, TheBrandsStockIsTheFigureOfEveryShopNarrowed)
{
    // Both calls differ only in the stores option. The outer SELECT narrows either result to brand
    // 01's shops and sorts it, so the two lists can be compared directly.
    const auto rows = [&](StockQueryOptions::Stores stores) {
        StockQueryParams p;
        p.company = QStringLiteral("01");
        p.brand = QStringLiteral("01");
        p.brandStores = {QStringLiteral("01")};
        StockQueryOptions o;
        o.stores = stores;
        o.genderKey = false;
        o.lastCorrection = false;
        const SqlStatement chain = sStockQtyQuery(p, o);
        QStringList out;
        // The added SELECT has no placeholders, so the chain's parameters fit the whole text
        // unchanged.
        const auto rs = db::select(chain.sql + QStringLiteral("\r\nSELECT * FROM T_VIEW_STOCKQTY WHERE STORECD IN "
                                                              "(SELECT STORECD FROM C_STORE WHERE COMPANY = '01' AND BRANDCD = '01') "
                                                              "ORDER BY STORECD, SCHOOLCD, UNIFORMCD, YYYY, SIZETAB"),
                                   chain.params);
        EXPECT_TRUE(rs.has_value());
        if (rs)
            for (int r = 0; r < rs->rowCount(); ++r) {
                QStringList q{rs->text(r, QStringLiteral("STORECD")), rs->text(r, QStringLiteral("SCHOOLCD")),
                              rs->text(r, QStringLiteral("UNIFORMCD")), rs->text(r, QStringLiteral("YYYY"))};
                // The slot number is padded to two digits: 1 reads column C01QTY.
                for (int k = 1; k <= kSizeSlots; ++k)
                    q << QString::number(rs->number(r, QStringLiteral("C%1QTY").arg(k, 2, 10, QLatin1Char('0'))));
                out << q.join(QLatin1Char(' '));
            }
        return out;
    };
    const QStringList brand = rows(StockQueryOptions::Stores::Brand);
    // Two empty lists would be equal too, so the comparison needs at least one row to mean
    // something.
    EXPECT_FALSE(brand.isEmpty());
    EXPECT_EQ(brand, rows(StockQueryOptions::Stores::Every));
}

TEST(BalanceRowCalc, BalancesEveryFourthRowByPositionAndTotalsEveryRow)
{
    // Fills a full-length row from index 4 on, leaving zeros around the figures.
    const auto row = [](std::initializer_list<qint64> first) {
        QList<qint64> r(kSizeSlots, 0);
        int i = 4;
        for (qint64 v : first)
            r[i++] = v;
        return r;
    };
    // One whole group of four and two rows left over. The 9s stand where the balance goes and must
    // be overwritten.
    QList<QList<qint64>> slots{row({3, 0, 1200}), row({2, 1, 34}), row({1, 4, 0}), row({9, 9, 9}), row({1, 2}), row({})};
    QList<qint64> totals;
    sBalanceRowCalc(slots, totals);
    // 3 + 2 - 1 = 4, 0 + 1 - 4 = -3 and 1200 + 34 - 0 = 1234; a negative balance stays negative.
    // The row's total, 4 - 3 + 1234 = 1235, is taken after the balance is filled in.
    EXPECT_EQ(slots[3].mid(4, 3), (QList<qint64>{4, -3, 1234}));
    EXPECT_EQ(totals, (QList<qint64>{1203, 37, 5, 1235, 3, 0}));
    EXPECT_EQ(slots[4].mid(4, 2), (QList<qint64>{1, 2})) << "rows past the last whole group keep their figures";
}
