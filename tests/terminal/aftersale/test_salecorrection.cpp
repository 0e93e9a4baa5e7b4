/*
 * Checks what SaleCorrection writes to the order tables when a completed sale is edited, and when
 * it must write nothing. SetUp stores one order dated 20261214; opened() builds the matching input
 * in display form and has logic.lines() read the stored lines; a test alters that input and hands
 * it to logic.save(). The outcome is read back as colon-joined strings by head(), lines(),
 * units(), repairs() and parcel(), which snapshot() joins for before-and-after comparison. PKEY
 * ties unit and alteration rows to their line, so tests that look at keys after a change of size
 * or mark rebuild it with lineKey() first. lines() has to run before save(), because the object
 * remembers what it read and refuses when another terminal has stored the order since.
 */
#include "terminalfixture.h"

#include "openorder.h"
#include "salecorrection.h"
#include "otherconnection.h"

#include <QSqlQuery>

namespace {

// A completed sale of three lines: a jacket going by parcel (one unit pending), trousers of two
// units with two alterations, a shirt whose reservation was secured on 16 December; its parcel,
// and a second order of the shop that already has receipt number 00042.
class SaleCorrectionTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        gsCompany = QStringLiteral("01");
        session.store.storeCd = QStringLiteral("01");
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, CUSTNAME, CUSTTEL, YYYY, SCHBAN, SCHBUN,"
                            " ORDMEMO, STATNM, BILLNO) VALUES ('01', '01', '20261214', '001', '001', '김하늘', '010-1234-5678', '2026',"
                            " '3', '12', '메모', '완료', '26121400101')"));
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, STATNM, RECEIPTNO) VALUES"
                            " ('01', '01', '20261201', '001', '완료', '00042')"));
        addLine(1, "W1J01", "자켓", "95", 1, "", "", "D", "1W1J015B95");
        addLine(2, "W1P01", "바지", "80", 2, "", "B/S", "", "2W1P015B80B/S");
        addLine(3, "W1S01", "셔츠", "100", 1, "A", "", "", "3W1S015B100A");
        addUnit("1W1J015B95", 1, "", "", "●");
        addUnit("2W1P015B80B/S", 1, "", "●", "");
        addUnit("2W1P015B80B/S", 2, "", "●", "");
        addUnit("3W1S015B100A", 1, "20261216", "", "");
        addRepair("2W1P015B80B/S", 1, "기장", 5000);
        addRepair("2W1P015B80B/S", 2, "허리", 3000);
        exec(QStringLiteral("INSERT INTO S_DELIVERY (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, DELIVERYSEQ, DELIVERYNAME, DELIVERYTEL,"
                            " DELIVERYADDR, DELIVERYCNT, DELIVERYAMT, DELIVERYGB) VALUES ('01', '01', '20261214', '001', 1, 1, '김하늘',"
                            " '010-1234-5678', '서울시', 1, 3000, '선불')"));
    }
    void TearDown() override
    {
        // The race test's hook captures that test's local variables by reference, so it must not
        // outlive the test. Clearing it here also covers a test that ends early on a failed
        // ASSERT.
        setReceiptDrawRaceHook({});
        TerminalTest::TearDown();
    }

    // Inserts one order line. The key is passed in ready-made and has to agree with the other
    // arguments: 1W1J015B95 is line number 1, item W1J01, the ST value 5, the PRICEGU value B and
    // size 95. The marks follow at the end, first A and then B/S, while a parcel mark D adds
    // nothing to the key.
    void addLine(int seq, const char* item, const char* name, const char* size, int cnt, const char* reserve, const char* repair,
                 const char* delivery, const char* pkey)
    {
        exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, SCHOOLCD, SCHOOLNM, UNIFORMCD,"
                            " UNIFORMNM, YYYY, ST, SIZETAB, SIZE, CNT, PRICEGU, AMT, RESERVE, REPAIR, PKEY, GIVE, DELIVERY)"
                            " VALUES ('01', '01', '20261214', '001', ?, '001', '한빛중', ?, ?, '2025', '5', '1', ?, ?, 'B', 10000, ?, ?, ?, '', ?)"),
             {seq, item, QString::fromUtf8(name), size, cnt, reserve, repair, pkey, delivery});
    }
    // Inserts one unit row; seq counts the pieces under one key, so the trousers with CNT 2 need
    // rows 1 and 2. Each of the three states is empty, the pending sign ●, or the full date on
    // which that part was done.
    void addUnit(const char* pkey, int seq, const char* reserve, const char* repair, const char* delivery)
    {
        exec(QStringLiteral("INSERT INTO S_REPAIRDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, RESEQ, RESERVEDT, REPAIRDT, DELIVERY,"
                            " DEBENTDT) VALUES ('01', '01', '20261214', '001', ?, ?, ?, ?, ?, '')"),
             {pkey, seq, QString::fromUtf8(reserve), QString::fromUtf8(repair), QString::fromUtf8(delivery)});
    }
    // The sequence number runs through the whole order instead of restarting for each key, which
    // is why the renumbering test can see alterations of one line move behind those of another.
    void addRepair(const char* pkey, int seq, const char* item, int amt)
    {
        exec(QStringLiteral("INSERT INTO S_REPAIR (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, REPAIRSEQ, REPAIRCNT, REPAIRITM, REPAIRUNIT,"
                            " REPAIRENDDT, REPAIRGB, REPAIRAMT) VALUES ('01', '01', '20261214', '001', ?, ?, '2p', ?, 'Cm', '20261220', '10', ?)"),
             {pkey, seq, QString::fromUtf8(item), amt});
    }

    // The frame's state right after opening on the sale, as the detail shows it.
    CorrectionInput opened()
    {
        // The values are in display form and differ from the stored ones: year 26 stands for 2026,
        // 1216 for 20261216, 2026-12-20 for 20261220 and 5,000 for 5000. The save has to turn them
        // back, and the unchanged-save test proves that it does so without altering a row.
        CorrectionInput in;
        in.key = {QStringLiteral("20261214"), QStringLiteral("001")};
        in.custName = QStringLiteral("김하늘");
        in.year = QStringLiteral("26");
        in.custTel = QStringLiteral("010-1234-5678");
        in.schBan = QStringLiteral("3");
        in.schBun = QStringLiteral("12");
        in.memo = QStringLiteral("메모");
        QList<SaleDetailLine> detail(3);
        detail[0].detailSeq = "1";
        detail[0].delivery = "D";
        detail[1].detailSeq = "2";
        detail[1].repair = "B/S";
        detail[2].detailSeq = "3";
        detail[2].reserve = "1216";
        bool complete = false;
        // The marks come from the fixed detail above, while size and key come from the database.
        // After an earlier save in the same test, opened() therefore returns the newly stored
        // sizes and keys but again the original marks. The call also refreshes what logic
        // remembers for its check against other terminals.
        in.lines = logic.lines(in.key, detail, &complete);
        EXPECT_TRUE(complete);
        EXPECT_EQ(in.lines.size(), 3);
        for (const char* item : {"기장", "허리"}) {
            SaleRepair r;
            // pkey is the key the row will be saved under and storedPkey the one it was loaded
            // with. They are equal until an edit changes the line's key, and only pkey moves then.
            r.pkey = r.storedPkey = QStringLiteral("2W1P015B80B/S");
            r.cnt = "2p";
            r.item = QString::fromUtf8(item);
            r.unit = "Cm";
            r.endDt = "2026-12-20";
            r.gb = "10";
            r.amt = r.item == QStringLiteral("기장") ? "5,000" : "3,000";
            in.repairs << r;
        }
        in.parcels << SaleParcel{QStringLiteral("김하늘"), "010-1234-5678", QStringLiteral("서울시"), "", "1", "3,000", QStringLiteral("선불")};
        return in;
    }

    // Each row reads key:unit:reservation/alteration/parcel:USEYN, for example
    // 2W1P015B80B/S:1:/●/:Y. COALESCE is needed because joining a NULL with || makes the whole
    // string NULL, which would hide the row's other values.
    QStringList units()
    {
        return column(QStringLiteral("SELECT PKEY || ':' || RESEQ || ':' || COALESCE(RESERVEDT, '') || '/' || COALESCE(REPAIRDT, '') || '/'"
                                     " || COALESCE(DELIVERY, '') || ':' || USEYN FROM S_REPAIRDETAIL WHERE ORDDT = '20261214' ORDER BY PKEY, RESEQ"));
    }
    QStringList repairs()
    {
        return column(QStringLiteral("SELECT PKEY || ':' || REPAIRSEQ || ':' || REPAIRITM || ':' || REPAIRAMT || ':' || COALESCE(RECEIPTNO, '')"
                                     " || ':' || REPAIRENDDT FROM S_REPAIR WHERE ORDDT = '20261214' ORDER BY REPAIRSEQ"));
    }
    QStringList lines()
    {
        return column(QStringLiteral("SELECT DETAILSEQ || ':' || SIZE || ':' || COALESCE(RESERVE, '') || '/' || COALESCE(REPAIR, '') || '/'"
                                     " || COALESCE(DELIVERY, '') || ':' || PKEY FROM S_ORDERDETAIL WHERE ORDDT = '20261214' ORDER BY DETAILSEQ"));
    }
    // No parcel row gives an empty string, and several rows would be joined with a bar, so a
    // duplicate written by a save would fail the comparison as well.
    QString parcel()
    {
        return column(QStringLiteral("SELECT COALESCE(DELIVERYNAME, '') || ':' || COALESCE(DELIVERYADDR, '') || ':' || DELIVERYCNT || ':'"
                                     " || DELIVERYAMT || ':' || COALESCE(DELIVERYGB, '') FROM S_DELIVERY WHERE ORDDT = '20261214'"))
            .join(QLatin1Char('|'));
    }
    QString head()
    {
        return column(QStringLiteral("SELECT CUSTNAME || ':' || CUSTTEL || ':' || YYYY || ':' || SCHBAN || '-' || SCHBUN || ':' || ORDMEMO"
                                     " || ':' || COALESCE(RECEIPTNO, '') FROM S_ORDERHEAD WHERE ORDDT = '20261214'"))
            .value(0);
    }
    // Everything the save may write, to compare before and after.
    QString snapshot() { return QStringList{head(), lines().join(' '), units().join(' '), repairs().join(' '), parcel()}.join('\n'); }

    SaleCorrection logic{session.store};
};

// The line's own year 2025 must survive although the head's entry year is 2026. The detail shows
// the reservation only as 1216, so the year in 20261216 has to come from the unit row. The
// trousers' units hold ●, which is pending and no date, hence the empty repairDone.
TEST_F(SaleCorrectionTest, TheEditLinesCarryTheLineYearAndTheFullDoneDates)
{
    const CorrectionInput in = opened();
    EXPECT_EQ(in.lines.at(0).cells(),
              (QStringList{"한빛중", "자켓", "5", "95", "1", "", "", "D", "001", "1", "1W1J015B95", "1", "W1J01", "B", "", "1W1J015B95",
                           "", "", "", "", ""}));
    EXPECT_EQ(in.lines.at(0).yyyy, "2025");
    EXPECT_EQ(in.lines.at(2).reserveDone, "20261216");
    EXPECT_EQ(in.lines.at(1).repairDone, "");
}

// The leading number comes from the stored key when there is one, and from the grid row only for a
// line without one: row 5 gives 2W1P015B85AB/S at first, then 5W1P015B85 once storedPkey is
// cleared. The year list starts one year after the given one and has seven entries; 2099 leads to
// 2100, shown as 00.
TEST_F(SaleCorrectionTest, TheRebuiltKeyKeepsTheStoredNumberAndTheYearsRunFromNextYear)
{
    EditLine l = opened().lines.at(1);
    l.size = "85";
    // Shown in the fifth row of the grid, the line still keeps its number 2.
    EXPECT_EQ(logic.lineKey(l, 5, "A"), "2W1P015B85AB/S");
    l.repair.clear();
    l.storedPkey.clear();
    EXPECT_EQ(logic.lineKey(l, 5, ""), "5W1P015B85");
    EXPECT_EQ(logic.yearList("2025"), (QStringList{"26", "25", "24", "23", "22", "21", "20"}));
    EXPECT_EQ(logic.yearList("2099").first(), "00");
}

// Pending marks ("A", "B/S", "D") change freely; a done date (MMDD) holds its own part and
// every part that a change of it would undo.
TEST_F(SaleCorrectionTest, AHandedOverOrShippedLineStays)
{
    struct Case {
        const char* name;
        QString reserve, repair, delivery;
        bool reservation, alterations, parcel;  // may change
    };
    // The parts build on each other: an alteration handed over fixes the reservation before it,
    // and a shipped parcel fixes all three. A secured reservation fixes only itself, so
    // alterations and parcel can still be added later.
    const QList<Case> cases = {
        {"nothing done", "A", "B/S", "D", true, true, true},
        {"reservation secured", "1216", "", "", false, true, true},
        {"alterations handed over", "", "1218", "D", false, false, true},
        {"shipped", "", "", "0110", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditLine l;
        l.reserve = c.reserve;
        l.repair = c.repair;
        l.delivery = c.delivery;
        // Checks the message with every answer as well: a part that may change reports 0, a held
        // one 8082.
        const auto may = [&](LinePart part) {
            const Outcome r = logic.mayChange(l, part);
            EXPECT_EQ(r.message, r.ok() ? 0 : 8082);
            return r.ok();
        };
        EXPECT_EQ((QList<bool>{may(LinePart::Reservation), may(LinePart::Alterations), may(LinePart::Parcel)}),
                  (QList<bool>{c.reservation, c.alterations, c.parcel}));
    }
}

TEST_F(SaleCorrectionTest, AnUnchangedSaveWritesTheSameRowsBack)
{
    // The snapshot ends the head and each alteration row with an empty receipt field at this
    // point, which lets the replacements below insert 00043 exactly there. The number follows from
    // the other order's 00042. Every other stored value has to match character for character.
    const QString before = snapshot();
    ASSERT_TRUE(logic.save(opened()).ok());
    // Only the receipt number is new: the marked lines draw the shop's next one.
    EXPECT_EQ(snapshot(), QString(before).replace(":메모:", ":메모:00043")
                              .replace("기장:5000:", "기장:5000:00043").replace("허리:3000:", "허리:3000:00043"));
    EXPECT_EQ(logic.receiptNo(), "00043");
}

TEST_F(SaleCorrectionTest, AReservationAddedChangesTheKeyAndRewritesTheUnitsUnderIt)
{
    CorrectionInput in = opened();
    EditLine& jacket = in.lines[0];
    jacket.reserve = "A";
    jacket.size = "100";
    // The save stores the key it finds in the line, so it has to be rebuilt after size and mark
    // are set. Here 1, W1J01, 5, B, 100 and A give 1W1J015B100A; leaving the old key would keep
    // the line and its units under size 95.
    jacket.pkey = logic.lineKey(jacket, 1, "A");
    ASSERT_TRUE(logic.save(in).ok());
    EXPECT_EQ(lines().value(0), "1:100:A//D:1W1J015B100A");
    // The old key's unit is gone; the shirt's secured unit keeps its date.
    EXPECT_EQ(units(), (QStringList{"1W1J015B100A:1:●//●:Y", "2W1P015B80B/S:1:/●/:Y", "2W1P015B80B/S:2:/●/:Y",
                                    "3W1S015B100A:1:20261216//:Y"}));

    // Taken back: the line loses the mark and its units are written without it.
    in = opened();
    in.lines[2].reserve.clear();
    in.lines[2].pkey = logic.lineKey(in.lines[2], 3, "");
    ASSERT_TRUE(logic.save(in).ok());
    EXPECT_EQ(lines().value(2), "3:100://:3W1S015B100");
    // The reservation was the shirt's single mark. Without it the line has nothing to track per
    // piece, so no unit row remains under the old key or the new one.
    EXPECT_FALSE(units().join(' ').contains("3W1S"));
}

// The line still shows 1216, which lacks a year, and its unit is stored under the old key. The
// save has to pick up 20261216 from that unit before the rows under the old key disappear, or the
// date would be lost with them.
TEST_F(SaleCorrectionTest, ADoneDateUnderANewKeyKeepsTheFullDateItsUnitsHeld)
{
    CorrectionInput in = opened();
    in.lines[2].size = "105";
    in.lines[2].pkey = logic.lineKey(in.lines[2], 3, "A");
    ASSERT_TRUE(logic.save(in).ok());
    EXPECT_EQ(units().value(3), "3W1S015B105A:1:20261216//:Y");
    // The line column holds the plain mark A even when the reservation is done; the date lives in
    // the unit row alone.
    EXPECT_EQ(lines().value(2), "3:105:A//:3W1S015B105A");
}

TEST_F(SaleCorrectionTest, RenumberedAlterationsKeepTheirOwnFees)
{
    CorrectionInput in = opened();
    // The alteration entry moved the trousers' rows to the end behind a new row of the jacket,
    // every row carrying the line's first fee, as the entry hands it back.
    SaleRepair jacket;
    jacket.pkey = QStringLiteral("1W1J015B95B/S");
    jacket.storedPkey = QStringLiteral("1W1J015B95");
    jacket.cnt = "1p";
    jacket.item = QStringLiteral("소매");
    jacket.endDt = "2026-12-22";
    jacket.gb = "11";
    jacket.amt = "2,000";
    // The order in this list decides the new sequence numbers: the jacket's row becomes 1, 허리
    // stays at 2 and 기장 moves from 1 to 3.
    in.repairs = {jacket, in.repairs.at(1), in.repairs.at(0)};
    // Both rows now claim 5,000, although 허리 is stored with 3000. Since 3000 is expected after the
    // save, the fee of an alteration already stored must come from its own row and not from the
    // input. The jacket's alteration is new, so its 2,000 is taken as entered.
    in.repairs[1].amt = in.repairs[2].amt = "5,000";
    in.lines[0].repair = "B/S";
    in.lines[0].pkey = jacket.pkey;
    ASSERT_TRUE(logic.save(in).ok());
    EXPECT_EQ(repairs(), (QStringList{"1W1J015B95B/S:1:소매:2000:00043:20261222", "2W1P015B80B/S:2:허리:3000:00043:20261220",
                                      "2W1P015B80B/S:3:기장:5000:00043:20261220"}));
    // The jacket's unit carries the alteration mark; the trousers' two pieces keep theirs.
    EXPECT_EQ(units().value(0), "1W1J015B95B/S:1:/●/●:Y");
    EXPECT_EQ(count("S_REPAIRDETAIL", "PKEY = '2W1P015B80B/S' AND REPAIRDT = '●'"), 2);
}

TEST_F(SaleCorrectionTest, AParcelIsAddedKeptOrRemoved)
{
    struct Case {
        const char* name;
        QList<SaleParcel> parcels;
        QString stored;
    };
    // The cases run on one database and their order matters: the first needs the stored parcel
    // with its fee of 3000, the second removes it, the third starts without one. In the second
    // case only the kind is still filled, and that alone does not count as a parcel.
    const QList<Case> cases = {
        {"changed: the fee stays as stored", {{QStringLiteral("박보람"), "010-1111-2222", QStringLiteral("부산시"), "", "2", "9,000", QStringLiteral("선불")}},
         QStringLiteral("박보람:부산시:2:3000:선불")},
        {"emptied by its delete", {{"", "", "", "", "", "", QStringLiteral("선불")}}, ""},
        {"no parcel row", {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CorrectionInput in = opened();
        in.parcels = c.parcels;
        ASSERT_TRUE(logic.save(in).ok());
        EXPECT_EQ(parcel(), c.stored);
    }
    // Added to the sale that now has none: the grid's fee and an empty kind.
    CorrectionInput in = opened();
    // With no stored row to keep a fee from, the input's own fee is used, and an empty one is
    // stored as 0.
    in.parcels = {{QStringLiteral("김하늘"), "010-1234-5678", QStringLiteral("대구시"), QStringLiteral("경비실"), "1", "", ""}};
    ASSERT_TRUE(logic.save(in).ok());
    EXPECT_EQ(parcel(), QStringLiteral("김하늘:대구시:1:0:"));
}

TEST_F(SaleCorrectionTest, TheReceiptNumberIsTheOrdersOwnElseTheShopsNext)
{
    // No mark on any line: no number is drawn and the head keeps none.
    CorrectionInput in = opened();
    // Taking off every mark also ends the need for a receipt number. The alterations and the
    // parcel are emptied below as well, so nothing in the input contradicts the bare lines.
    for (EditLine& l : in.lines) {
        l.reserve.clear();
        l.repair.clear();
        l.delivery.clear();
    }
    in.repairs.clear();
    in.parcels.clear();
    ASSERT_TRUE(logic.save(in).ok());
    EXPECT_EQ(head(), QStringLiteral("김하늘:010-1234-5678:2026:3-12:메모:"));
    EXPECT_EQ(count("S_REPAIRDETAIL", "ORDDT = '20261214'"), 0);
    EXPECT_EQ(logic.receiptNo(), "");

    // Marked: the next after the shop's highest, then kept by every later save.
    ASSERT_TRUE(logic.save(opened()).ok());
    EXPECT_EQ(logic.receiptNo(), "00043");
    // The head already carries 00043, so this save reuses it without drawing. That is why the
    // counter read at the end still stands at 43 and not at 44.
    ASSERT_TRUE(logic.save(opened()).ok());
    EXPECT_EQ(logic.receiptNo(), "00043");
    EXPECT_EQ(scalar("SELECT RECEIPTNO FROM C_RECEIPTNO").toLongLong(), 43);
}

TEST_F(SaleCorrectionTest, ANumberAnotherTerminalDrawsMeanwhileIsNotTakenTwice)
{
    if (!onPostgres())
        GTEST_SKIP() << "on SQLite the save holds the write lock: no other terminal draws meanwhile";
    // The counter starts at 50, above the highest stored receipt 00042, so the draw has to
    // continue from 50.
    exec(QStringLiteral("INSERT INTO C_RECEIPTNO (COMPANY, STORECD, RECEIPTNO) VALUES ('01', '01', 50)"));
    int rounds = 0;
    // The competing update needs a connection of its own; run on the test's connection it would
    // belong to the save's own transaction and not act as a second terminal.
    OtherConnection other(QStringLiteral("other_terminal"));
    ASSERT_TRUE(other.isOpen()) << qPrintable(other.lastError());
    // The hook runs between reading the counter and raising it. In the first round it gets 50 and
    // moves the counter to 51, so the save's own step from 50 no longer applies. The save reads
    // again, finds 51 and takes 52.
    setReceiptDrawRaceHook([&](qint64 last) {
        // The competitor interferes once. If it took a number in every round, the save would lose
        // each attempt.
        if (++rounds > 1)
            return;
        ASSERT_TRUE(other.exec(QStringLiteral("UPDATE C_RECEIPTNO SET RECEIPTNO = ? WHERE COMPANY = '01' AND STORECD = '01' AND RECEIPTNO = ?"),
                               {last + 1, last}))
            << qPrintable(other.lastError());
    });
    ASSERT_TRUE(logic.save(opened()).ok());
    EXPECT_EQ(logic.receiptNo(), "00052");
}

TEST_F(SaleCorrectionTest, AFailingStepLeavesTheOrderAsItWas)
{
    const QString before = snapshot();
    CorrectionInput in = opened();
    // The name and the jacket's mark and key are changed so that the earlier steps have something
    // real to write. With unchanged input, a missing rollback of those steps would be harder to
    // notice.
    in.custName = QStringLiteral("이바다");
    in.lines[0].reserve = "A";
    in.lines[0].pkey = logic.lineKey(in.lines[0], 1, "A");
    // The parcel table out of reach: the head, the lines and the alteration marks were already
    // written when its statement fails.
    exec(QStringLiteral("ALTER TABLE S_DELIVERY RENAME TO S_DELIVERY_AWAY"));
    EXPECT_TRUE(logic.save(in).isFailed());
    // The table has to be back before the comparison, because snapshot() reads the parcel from
    // S_DELIVERY. A technical failure like this one is reported as failed, not as refused, and
    // leaves a message in the sink.
    exec(QStringLiteral("ALTER TABLE S_DELIVERY_AWAY RENAME TO S_DELIVERY"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(sink.shown.isEmpty());
}

TEST_F(SaleCorrectionTest, BadInputIsRefusedAndNothingIsWritten)
{
    const QString before = snapshot();
    struct Case {
        const char* name;
        std::function<void(CorrectionInput&)> change;
        int message;
        QString text;
    };
    // A year must be exactly two digits or blank. Amounts may carry a thousands comma, but not the
    // letter O in 3,00O or the point in 3.000. Row numbers in the texts count from 1, so
    // repairs[1] is reported as row 2. Number refusals carry message 0 and explain themselves
    // through the text.
    const QList<Case> cases = {
        {"one digit", [](CorrectionInput& in) { in.year = "7"; }, 8074, {}},
        {"three digits", [](CorrectionInput& in) { in.year = "207"; }, 8074, {}},
        {"four digits", [](CorrectionInput& in) { in.year = "2027"; }, 8074, {}},
        {"letters", [](CorrectionInput& in) { in.year = "2a"; }, 8074, {}},
        {"fee", [](CorrectionInput& in) { in.repairs[1].amt = "3,00O"; }, 0, QStringLiteral("수선비 2행의 \"3,00O\"을(를) 읽을 수 없어 저장하지 않았습니다.")},
        {"pieces", [](CorrectionInput& in) { in.repairs[0].cnt = "xp"; }, 0, QStringLiteral("수선 수량 1행의 \"xp\"을(를) 읽을 수 없어 저장하지 않았습니다.")},
        {"parcel fee", [](CorrectionInput& in) { in.parcels[0].amt = "3.000"; }, 0, QStringLiteral("택배료 1행의 \"3.000\"을(를) 읽을 수 없어 저장하지 않았습니다.")},
        {"class", [](CorrectionInput& in) { in.schBan = "12345"; }, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CorrectionInput in = opened();
        // Every case also changes the name, which is valid by itself. If the save wrote the head
        // before checking the rest, the snapshot would show it.
        in.custName = QStringLiteral("이바다");
        c.change(in);
        const Outcome out = logic.save(in);
        EXPECT_TRUE(out.isRefused());
        EXPECT_EQ(out.message, c.message);
        if (!c.text.isEmpty())
            EXPECT_EQ(out.text, c.text);
        EXPECT_EQ(snapshot(), before);
    }
    // An empty year keeps the stored one; two digits are the entry year.
    CorrectionInput in = opened();
    in.year = " ";
    ASSERT_TRUE(logic.save(in).ok());
    EXPECT_TRUE(head().contains(":2026:"));
    // The same input is saved again without another read. A save by the same object therefore does
    // not count as a change made elsewhere.
    in.year = "21";
    ASSERT_TRUE(logic.save(in).ok());
    EXPECT_TRUE(head().contains(":2021:"));
}

// Two terminals correct one sale: the later save, on lines read before the earlier one was
// stored, writes nothing over it; read again, it goes through.
TEST_F(SaleCorrectionTest, ACorrectionOnLinesReadBeforeAnotherTerminalsSaveWritesNothing)
{
    SaleCorrection other{session.store};
    CorrectionInput first = opened();
    bool complete = false;
    CorrectionInput second = first;
    // This call matters for what the other object remembers, the order as it stood before the
    // first save. The returned lines are replaced at once by those of the first input, since an
    // empty detail carries no marks.
    second.lines = other.lines(second.key, {}, &complete);
    second.lines = first.lines;
    second.custName = QStringLiteral("다른 이름");

    first.memo = QStringLiteral("먼저 저장");
    ASSERT_TRUE(logic.save(first).ok());
    const QString stored = snapshot();

    const Outcome r = other.save(second);
    EXPECT_TRUE(r.isRefused());
    EXPECT_EQ(other.lastGuard(), OrderGuard::Changed);
    EXPECT_TRUE(r.text.contains(QStringLiteral("다른 단말기에서")));
    EXPECT_EQ(snapshot(), stored);

    // The result is dropped on purpose: second goes into both saves unchanged, so the refusal and
    // the later success differ only by this fresh read. The comparison rests on what the object
    // last read, not on the lines in the input.
    other.lines(second.key, {}, &complete);
    ASSERT_TRUE(complete);
    EXPECT_TRUE(other.save(second).ok());
    EXPECT_TRUE(head().startsWith(QStringLiteral("다른 이름:")));
}

}  // namespace
