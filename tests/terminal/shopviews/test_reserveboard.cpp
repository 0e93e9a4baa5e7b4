/*
 * Checks which units the reservation board lists, in what order and with which cells, against a
 * small set of sales. The set-up writes each sale as a head, one line and one unit per reservation
 * entry, and adds four sales that must stay out of the lists. Tests start from a wide filter,
 * adjust it and compare the order and unit numbers that come back. The last test covers the pick
 * lists, which depend on the opened shop's own row.
 */
#include "reservefixture.h"

#include "reserveboard.h"

namespace {

// Units are named order/unit, such as 001/2, and a missing result reads as an empty list.
QStringList keysOf(const std::optional<QList<UnitRow>>& rows)
{
    QStringList out;
    if (rows)
        for (const UnitRow& r : *rows)
            out << r.key.ordSeq + "/" + r.key.reseq;
    return out;
}

}  // namespace

// Shop 01's completed sales of today: order 001 with two units (a pending reservation, a secured
// one), 002 with a unit whose alteration is pending and whose reservation is secured, 003 with a
// unit whose alteration is done; sales that never show beside them.
class ReserveBoardTest : public ReserveFixture {
protected:
    void SetUp() override
    {
        ReserveFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The two lists run side by side, one entry per unit: kPending waits, a date means secured
        // or altered, and an empty value means there is none. Order 001 thus gets unit 1 waiting
        // and unit 2 secured.
        sale("001", "홍길동", "010-1234-5678", {kPending, QString(today)}, {{}, {}});
        sale("002", "O'Neil_%", "02-555-0101", {QString(today)}, {kPending});
        sale("003", "김철수", "01099998888", {QString()}, {QString(today)});
        // Both memo rows hang on the same unit. Item, detail, size and unit are joined without
        // blanks, so 기장, 2, 3 and cm become the 기장23cm that the row test expects.
        exec("INSERT INTO S_REPAIR (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, REPAIRSEQ, REPAIRITM, REPAIRDTL1, REPAIRSIZE, "
             "REPAIRUNIT, REPAIRMEMO, USEYN) VALUES ('01', '01', ?, '002', ?, 1, ?, '2', '3', 'cm', ?, 'Y'), "
             "('01', '01', ?, '002', ?, 2, ?, '', '1', 'cm', ?, 'Y')",
             {today, pkeyOf("002"), u("기장"), u("급함"), today, pkeyOf("002"), u("소매"), u("내일")});
        // Never listed: held, refunded, out of use, another shop.
        sale("004", "보류", "", {kPending}, {{}});
        exec("UPDATE S_ORDERHEAD SET STATNM = ? WHERE ORDSEQ = '004'", {u("판매")});
        sale("005", "환불", "", {kPending}, {{}});
        // The refund is marked on the head alone; the unit itself still looks pending.
        exec("UPDATE S_ORDERHEAD SET CANCELDT = ? WHERE ORDSEQ = '005'", {today});
        sale("006", "미사용", "", {kPending}, {{}});
        exec("UPDATE S_REPAIRDETAIL SET USEYN = 'N' WHERE ORDSEQ = '006'");
        sale("007", "타점", "", {kPending}, {{}}, "03");
    }

    // repair needs at least as many entries as reserve, since both are read at the same index.
    void sale(const QString& seq, const char* name, const char* tel, const QList<QVariant>& reserve,
              const QList<QVariant>& repair, const QString& store = QStringLiteral("01"))
    {
        Head h;
        h.store = store;
        h.ordDt = today;
        h.ordSeq = seq;
        h.cust = u(name);
        h.tel = u(tel);
        // Receipt numbers follow the order number, 002 becoming 102, so newest receipt first means
        // 003, 002, 001.
        h.receiptNo = QString::number(seq.toInt() + 100);
        head(h);
        Line l;
        l.store = store;
        l.ordDt = today;
        l.ordSeq = seq;
        const QString pkey = line(l);
        exec("UPDATE S_ORDERDETAIL SET CNT = ? WHERE ORDSEQ = ? AND STORECD = ?", {reserve.size(), seq, store});
        for (int i = 0; i < reserve.size(); ++i) {
            Unit x;
            x.store = store;
            x.ordDt = today;
            x.ordSeq = seq;
            x.pkey = pkey;
            x.reseq = i + 1;
            x.reserveDt = reserve.at(i);
            x.repairDt = repair.at(i);
            unit(x);
        }
    }
    QString pkeyOf(const QString& seq)
    {
        return scalar("SELECT PKEY FROM S_ORDERDETAIL WHERE ORDSEQ = ? AND STORECD = '01'", {seq}).toString();
    }

    BoardFilter all(BoardStatus status = BoardStatus::All) const
    {
        BoardFilter f;
        f.winter = true;
        // With year at 2026 the bounds are 27 and 22, the later year first; the current model year
        // lies well inside.
        f.yearA = QString::number(year + 1).right(2);
        f.yearB = QString::number(year - 4).right(2);
        f.start = QDate::fromString(today, "yyyyMMdd").addMonths(-3);
        f.end = QDate::fromString(today, "yyyyMMdd");
        f.status = status;
        return f;
    }
};

TEST_F(ReserveBoardTest, EachStatusListsItsUnitsOnceNewestReceiptFirst)
{
    ReserveBoard board(shop);
    const struct {
        BoardStatus status;
        QStringList units;
    } cases[] = {
        {BoardStatus::All, {"003/1", "002/1", "001/1", "001/2"}},
        {BoardStatus::Unsecured, {"001/1"}},
        {BoardStatus::Secured, {"002/1", "001/2"}},
        {BoardStatus::RepairPending, {"002/1"}},
        {BoardStatus::RepairDone, {"003/1"}},
    };
    // 002 is expected under Secured and under RepairPending, since the two states are kept apart,
    // yet once under All.
    for (const auto& c : cases)
        EXPECT_EQ(keysOf(board.list(all(c.status))), c.units) << int(c.status);
}

// The cells as the grid shows them; a line with two alteration memos lists its unit once, with
// every alteration text and both memos.
TEST_F(ReserveBoardTest, RowShowsMarksAlterationAndKey)
{
    ReserveBoard board(shop);
    const std::optional<QList<UnitRow>> rows = board.list(all(BoardStatus::RepairPending));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1);
    const UnitRow& r = rows->first();
    const QString md = today.mid(4, 4);
    EXPECT_EQ(r.cells, QStringList({md, "102", u("O'Neil_%"), "02-555-0101", u("남"), u("한빛중"),
                                    y(0).right(1) + u("N 자켓남"), label(1), "1", md, u("●"), "",
                                    u("기장23cm,소매1cm 급함,내일"), "", u("메모"), today, "002", pkeyOf("002"), "1"}));
    // The shop is in the key alone; the date, line key and unit number also stand in the last
    // cells.
    EXPECT_EQ(r.key.storeCd, "01");
    EXPECT_EQ(r.key.ordDt, today);
    EXPECT_EQ(r.key.pkey, pkeyOf("002"));
    EXPECT_EQ(r.key.reseq, "1");
}

// Typed filters are bound and found as typed; the telephone whatever its dashes; years either way;
// a reversed period lists nothing.
TEST_F(ReserveBoardTest, FiltersNarrowAsTyped)
{
    ReserveBoard board(shop);
    // Each case begins from a fresh all(), so no filter carries over to the next.
    const auto with = [&](const std::function<void(BoardFilter&)>& set) {
        BoardFilter f = all();
        set(f);
        return keysOf(board.list(f));
    };
    EXPECT_EQ(with([](BoardFilter& f) { f.name = "o'neil_"; }), QStringList({"002/1"}));
    // Taken as wildcards, _ and % would match all four units; one hit shows that they are matched
    // literally.
    EXPECT_EQ(with([](BoardFilter& f) { f.name = "_"; }), QStringList({"002/1"}));
    EXPECT_EQ(with([](BoardFilter& f) { f.name = "%"; }), QStringList({"002/1"}));
    EXPECT_EQ(with([](BoardFilter& f) { f.name = "   "; }).size(), 4);
    EXPECT_EQ(with([](BoardFilter& f) { f.tel = "1234-5678"; }), QStringList({"001/1", "001/2"}));
    // Dashes drop out on both sides: 010-9999 becomes 0109999, which opens 01099998888.
    EXPECT_EQ(with([](BoardFilter& f) { f.tel = "010-9999"; }), QStringList({"003/1"}));
    EXPECT_EQ(with([](BoardFilter& f) { f.tel = "5550101"; }), QStringList({"002/1"}));
    EXPECT_EQ(with([](BoardFilter& f) { std::swap(f.yearA, f.yearB); }).size(), 4);
    EXPECT_TRUE(with([](BoardFilter& f) { std::swap(f.start, f.end); }).isEmpty());
    EXPECT_TRUE(with([](BoardFilter& f) { f.winter = false; }).isEmpty());
    EXPECT_TRUE(with([](BoardFilter& f) { f.gender = 2; }).isEmpty());
    EXPECT_EQ(with([](BoardFilter& f) { f.gender = 1; }).size(), 4);
    EXPECT_TRUE(with([](BoardFilter& f) { f.schools = {"002"}; }).isEmpty());
    // A unit passes when its school is one of those listed; 002 adds nothing here.
    EXPECT_EQ(with([](BoardFilter& f) { f.schools = {"002", "001"}; }).size(), 4);
    EXPECT_EQ(with([](BoardFilter& f) { f.items = {"NB01"}; }).size(), 4);
    EXPECT_TRUE(with([](BoardFilter& f) { f.items = {"NB02"}; }).isEmpty());
}

TEST_F(ReserveBoardTest, ItemPickerTakesEveryShopsSchoolsBySeasonAndGender)
{
    ReserveBoard board(shop);
    const auto codes = [](const std::optional<QList<BoardPick>>& picks) {
        QStringList out;
        if (picks)
            for (const BoardPick& p : *picks)
                out << p.code + ":" + p.split;
        return out;
    };
    EXPECT_EQ(codes(board.pickerItems(0, true)), QStringList({"AU01:1", "NB01:1", "NG01:1", "NB02:1", "NB05:3"}));
    EXPECT_EQ(codes(board.pickerItems(2, true)), QStringList({"NG01:1"}));
    // AU01 is listed for either season choice, the N items for winter only.
    EXPECT_EQ(codes(board.pickerItems(0, false)), QStringList({"AU01:1"}));
    // Without the opened shop's own row nothing is listed.
    shop.storeCd = "09";
    // The board was built before this change, so it has to read the shop code at the call; the
    // code is put back for the school list.
    EXPECT_TRUE(board.pickerItems(0, true)->isEmpty());
    shop.storeCd = "01";
    EXPECT_EQ(codes(board.pickerSchools(0)).size(), 2);
}
