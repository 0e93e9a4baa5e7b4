/*
 * The tests fill the database with a few December sales and check the two books of kept units that
 * UnitBooks lists from them, the hand-over book and the shipping book. SetUp() writes the sales,
 * their lines and their units, and each test then lists them through a filter and compares chosen
 * cells as text. A second fixture adds parcel units and a receipt file, ticks rows of the shipping
 * list and compares the printed tags byte for byte. The last two tests drive the same lists
 * through the windows, from the ticked row to the columns written in S_REPAIRDETAIL. Rows and
 * columns of the sheet count from 1, while row lists such as tickedRows() and failedRows count
 * from 0.
 */
#include "terminalfixture.h"

#include "excelexport.h"
#include "frmpayment.h"
#include "frmpayment2.h"
#include "slipexpect.h"
#include "spreadgrid.h"
#include "receiptfile.h"
#include "testhome.h"
#include "unitbooks.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

namespace {

// The mark a unit carries in RESERVEDT, REPAIRDT or DELIVERY while that step is still to be done.
// Once it is done the same column holds a date instead, so one column tells three states: empty
// for not asked for, the mark for open, a date for done.
const QString kPending = QStringLiteral("●");

// Shop 01's sales of December 2026 with kept units: sale 001 of Kim (a jacket line of two units,
// reserved and altered, and a parcel line), sale 002 of O'Neil (one unit handed over at the
// counter, one shipped); besides them a refunded sale, an open order and another shop's sale,
// which no book lists. Kim still owes 6,000 on sale 001.
class UnitBooksTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        gsCompany = QStringLiteral("01");
        session.store.storeCd = QStringLiteral("01");
        session.store.storeName = QStringLiteral("본점");
        // The first two sales are the ones the books list. Each of the other three fails on a
        // different point: 003 has a cancel date, 004 has no bill number and no state, and the
        // last belongs to shop 02.
        head("01", "20261210", "001", "B1", "00001", QStringLiteral("김하늘"), "010-1234-5678", "001", QStringLiteral("완료"), "", "M1");
        head("01", "20261212", "002", "B2", "00002", QStringLiteral("O'Neil"), "02-555-1234", "002", QStringLiteral("완료"), "", "");
        head("01", "20261211", "003", "B3", "00003", QStringLiteral("김하늘"), "010-1234-5678", "001", QStringLiteral("완료"), "20261212", "");
        head("01", "20261211", "004", "", "", QStringLiteral("김하늘"), "010-1234-5678", "001", "", "", "");
        head("02", "20261211", "001", "B9", "00009", QStringLiteral("김하늘"), "010-1234-5678", "001", QStringLiteral("완료"), "", "");
        line("01", "20261210", "001", "K1", QStringLiteral("동복자켓"), "95");
        line("01", "20261210", "001", "K2", QStringLiteral("동복바지"), "80");
        // K4 has an order line but no row in S_REPAIRDETAIL, so the books, which list units and
        // not lines, leave it out until ParcelTagsTest gives it a unit.
        line("01", "20261210", "001", "K4", QStringLiteral("하복셔츠"), "90");
        line("01", "20261212", "002", "K3", QStringLiteral("하복셔츠"), "100");
        for (const char* seq : {"003", "004"})
            line("01", "20261211", seq, "K1", QStringLiteral("동복자켓"), "95");
        line("02", "20261211", "001", "K1", QStringLiteral("동복자켓"), "95");
        // Sale 001 covers the open states: K1/1 waits for both reserve and alteration, K1/2 has
        // its reserve done on 20261211, and K2/1 waits for its parcel. None of the three has a
        // hand-over date.
        unit("01", "20261210", "001", "K1", 1, kPending, kPending, "", "", "", "", "", "");
        unit("01", "20261210", "001", "K1", 2, "20261211", "", "", "", "", "", "", "");
        unit("01", "20261210", "001", "K2", 1, "", "", kPending, "", "", "", "", "");
        // Both units of K3 are out of the shop, by different ways: the first was handed over at
        // the counter and has no DELIVERY value, the second went by parcel with a carrier and a
        // waybill.
        unit("01", "20261212", "002", "K3", 1, "", "20261213", "", "20261213", "14:05", QStringLiteral("현장지급"), "", "");
        unit("01", "20261212", "002", "K3", 2, "", "", "20261214", "20261214", "15:00", QStringLiteral("한진"), "01", "123");
        // These three carry a reserve mark and a parcel mark at once, so they would turn up in
        // either book if the test on their sale were missing.
        unit("01", "20261211", "003", "K1", 1, kPending, "", kPending, "", "", "", "", "");
        unit("01", "20261211", "004", "K1", 1, kPending, "", kPending, "", "", "", "", "");
        unit("02", "20261211", "001", "K1", 1, kPending, "", kPending, "", "", "", "", "");
        // The first address is bound as a value because it holds a line break, which the shipping
        // list has to give back unchanged.
        exec(QStringLiteral("INSERT INTO S_DELIVERY (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, DELIVERYSEQ, DELIVERYNAME, DELIVERYTEL,"
                            " DELIVERYADDR, DELIVERYMEMO, DELIVERYCNT, DELIVERYAMT, DELIVERYGB) VALUES"
                            " ('01', '01', '20261210', '001', 1, 1, '김하늘', '010-1234-5678', ?, '문 앞', 1, 3000, '선불'),"
                            " ('01', '01', '20261212', '002', 1, 1, 'O''Neil', '02-555-1234', '부산시 해운대구', '', 1, 0, '무상')"),
             {QStringLiteral("서울시 중구\n세종대로 1")});
        // The receivable of 10,000 is unfinished and the row below collects 4,000 of it, which
        // leaves the 6,000 that turns on the credit flag of sale 001's rows.
        exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, APPAMT, FINISHYN) VALUES"
                            " ('01', '01', '20261210', '001', 2, '미수금', 10000, 'N')"));
        exec(QStringLiteral("INSERT INTO S_CREDIT (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, CREDITSEQ, APPAMT, FINISHYN) VALUES"
                            " ('01', '01', '20261210', '001', 2, 1, 4000, 'Y')"));
    }

    // Writes one sale head of company 01. The date is bound twice, as ORDDT and as HANDDT, so both
    // are the same in every sale made here.
    void head(const char* shop, const char* dt, const char* seq, const char* bill, const char* receipt, const QString& name,
              const char* tel, const char* school, const QString& state, const char* cancel, const char* memo)
    {
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, HANDDT, BILLNO, RECEIPTNO, CUSTNAME, CUSTTEL,"
                            " SCHOOLCD, STATNM, CANCELDT, ORDMEMO) VALUES ('01', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {shop, dt, seq, dt, bill, receipt, name, tel, school, state, cancel, memo});
    }
    // Writes one order line. DETAILSEQ is one more than the rows the whole table holds, so it runs
    // on across sales: the three lines of sale 001 get 1 to 3, and K3 of sale 002 gets 4.
    void line(const char* shop, const char* dt, const char* seq, const char* pkey, const QString& item, const char* size)
    {
        exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, SCHOOLNM, UNIFORMNM, ST, SIZE, PKEY)"
                            " VALUES ('01', ?, ?, ?, (SELECT COUNT(*) + 1 FROM S_ORDERDETAIL), '한빛중', ?, '6', ?, ?)"),
             {shop, dt, seq, item, size, pkey});
    }
    // Writes one kept unit; pkey names the order line and reseq the piece within it. The reserve,
    // repair and delivery values are empty, kPending or a date. The debenture value is the
    // receiver for a counter hand-over and the carrier's name for a parcel.
    void unit(const char* shop, const char* dt, const char* seq, const char* pkey, int reseq, const QString& reserve,
              const QString& repair, const QString& delivery, const char* debentDt, const char* debentTm, const QString& debenture,
              const char* carrier, const char* waybill)
    {
        exec(QStringLiteral("INSERT INTO S_REPAIRDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, RESEQ, RESERVEDT, REPAIRDT, DELIVERY,"
                            " DEBENTDT, DEBENTTM, DEBENTURE, DELIVERYCD, DELIVERYNO) VALUES ('01', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {shop, dt, seq, pkey, reseq, reserve, repair, delivery, debentDt, debentTm, debenture, carrier, waybill});
    }

    // The shop's serial printer writing into the base folder's receipt file, without the wait.
    void usePrinter(const TestHome& home)
    {
        // A failed ASSERT_TRUE leaves only this helper, and it compiles only in a function
        // returning void.
        ASSERT_TRUE(home.isValid());
        useReceiptFile(home, session);
    }

    // The three empty fields are the name, telephone and school filters, and an empty one does not
    // narrow the list.
    UnitBookFilter december() const { return {QDate(2026, 12, 1), QDate(2026, 12, 31), {}, {}, {}}; }
    // Per row the cells asked for, joined by "|".
    static QStringList cellsOf(const QList<UnitBookRow>& rows, std::initializer_list<int> cols)
    {
        QStringList out;
        for (const UnitBookRow& r : rows) {
            QStringList c;
            // Columns count from 1 and the cell list from 0, hence the minus one. value() gives an
            // empty string past the end, so a row that is too short shows up as a mismatch and not
            // as a crash.
            for (int col : cols)
                c << r.unit.cells.value(col - 1);
            out << c.join(QLatin1Char('|'));
        }
        return out;
    }

    UnitBooks books{session.store};
};

TEST_F(UnitBooksTest, TheHandOverBookListsEveryKeptUnitWithItsHandOver)
{
    // Dates are shown as month and day: the counter hand-over of 20261213 at 14:05 reads
    // 1213(14:05). Parcel units use the same column with 택배 in it, after the date once shipped
    // (1214택배) and alone while they wait.
    const auto all = books.handOverList(HandOverView::All, december());
    ASSERT_TRUE(all);
    // Newest sale first; the refunded, open and other shop's sales are left out.
    EXPECT_EQ(cellsOf(*all, {1, 3, 4, 7, 10, 11, 14, 15, 19, 20}),
              (QStringList{QStringLiteral("1212|00002|O'Neil|6 하복셔츠||1213|1213(14:05)|현장지급|K3|1"),
                           QStringLiteral("1212|00002|O'Neil|6 하복셔츠|||1214택배|한진|K3|2"),
                           QStringLiteral("1210|00001|김하늘|6 동복자켓|●|●|||K1|1"),
                           QStringLiteral("1210|00001|김하늘|6 동복자켓|1211||||K1|2"),
                           QStringLiteral("1210|00001|김하늘|6 동복바지|||택배||K2|1")}));
    // The flag belongs to the sale and not to the unit: the two rows of sale 002 come first and
    // are false, and the three rows of sale 001 are true together.
    QList<bool> credit;
    for (const UnitBookRow& r : *all)
        credit << r.credit;
    EXPECT_EQ(credit, (QList<bool>{false, false, true, true, true}));
    EXPECT_EQ(all->first().unit.cells.value(handovercol::Tick - 1), "");
    // The key names the unit's row in the database, which is what a later hand-over needs to find
    // it again from a ticked row.
    EXPECT_EQ(all->first().unit.key.pkey, "K3");
    EXPECT_EQ(all->first().unit.key.reseq, "1");
    EXPECT_EQ(all->first().unit.key.storeCd, "01");

    // Both units of K3 drop out since they have a hand-over date, one from the counter and one
    // from shipping. A parcel still waiting, K2/1, counts as not handed over.
    const auto open = books.handOverList(HandOverView::NotHanded, december());
    ASSERT_TRUE(open);
    EXPECT_EQ(cellsOf(*open, {19, 20}), (QStringList{"K1|1", "K1|2", "K2|1"}));
}

TEST_F(UnitBooksTest, FiltersAreValuesWhateverIsTyped)
{
    // Each case lists the receipt number once per unit, so sale 001 gives three entries and sale
    // 002 two. Telephone numbers match anywhere once the dashes are gone: 02-555-1234 becomes
    // 025551234, which contains both 0255 and 55512. The school code with the quote matches no
    // school and gives an empty list, not every row.
    const struct {
        const char* name;
        const char* tel;
        QStringList schools;
        QDate from, to;
        QStringList receipts;
    } cases[] = {
        {"o'n", "", {}, {}, {}, {"00002", "00002"}},          // an apostrophe, letter case ignored
        {"하늘", "", {}, {}, {}, {"00001", "00001", "00001"}},
        {"%", "", {}, {}, {}, {}},                             // LIKE's own characters are plain text
        {"_", "", {}, {}, {}, {}},
        {"", "0255", {}, {}, {}, {"00002", "00002"}},          // dashes ignored on both sides
        {"", "555-12", {}, {}, {}, {"00002", "00002"}},
        {"", "", {"001"}, {}, {}, {"00001", "00001", "00001"}},
        {"", "", {"001", "002"}, {}, {}, {"00002", "00002", "00001", "00001", "00001"}},
        {"", "", {"' OR 1=1 --"}, {}, {}, {}},
        {"", "", {}, QDate(2026, 12, 12), QDate(2026, 12, 12), {"00002", "00002"}},  // both ends included
        {"", "", {}, QDate(2026, 12, 31), QDate(2026, 12, 1), {}},                   // reversed: nothing
    };
    for (const auto& c : cases) {
        UnitBookFilter f = december();
        f.name = QString::fromUtf8(c.name);
        f.tel = QString::fromUtf8(c.tel);
        f.schools = c.schools;
        // A case without dates keeps the whole of December. The reversed case still gets in here,
        // because both of its dates are valid in themselves.
        if (c.from.isValid()) {
            f.from = c.from;
            f.to = c.to;
        }
        const auto rows = books.handOverList(HandOverView::All, f);
        ASSERT_TRUE(rows);
        EXPECT_EQ(cellsOf(*rows, {3}), c.receipts) << c.name << c.tel << qPrintable(c.schools.join(','));
    }
    // No case may raise a message, so an odd filter text ends in a plain result and not in a
    // reported database error.
    EXPECT_TRUE(sink.shown.isEmpty());
}

// Only units with something in DELIVERY belong in this book, be it the mark or a date. That leaves
// K3/2 and K2/1; the counter unit K3/1 and the two jackets of K1 are out. The memo column joins
// the order's memo and the delivery's, M1 and 문 앞 giving "M1 문 앞".
TEST_F(UnitBooksTest, TheShippingBookListsParcelUnitsSplitOnTheirHandOver)
{
    const auto all = books.shippingList(ShippingView::All, december());
    ASSERT_TRUE(all);
    EXPECT_EQ(cellsOf(*all, {3, 7, 13, 14, 15, 17, 18, 19, 22, 23, 24}),
              (QStringList{QStringLiteral("00002|6 하복셔츠|1214|한진|123|부산시 해운대구||무상|K3|2|B2"),
                           QStringLiteral("00001|6 동복바지||||서울시 중구\n세종대로 1|M1 문 앞|선불|K2|1|B1")}));
    // The two views divide the rows of the full list between them: the shipped unit is in one, the
    // waiting unit in the other, and neither is in both.
    const auto shipped = books.shippingList(ShippingView::Shipped, december());
    const auto waiting = books.shippingList(ShippingView::NotShipped, december());
    ASSERT_TRUE(shipped && waiting);
    EXPECT_EQ(cellsOf(*shipped, {22}), QStringList{"K3"});
    EXPECT_EQ(cellsOf(*waiting, {22}), QStringList{"K2"});
}

TEST_F(UnitBooksTest, TheSchoolPickerOffersTheCompanysSchoolsByLevel)
{
    exec(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL) VALUES"
                        " ('01', '001', '한빛중', '1'), ('01', '002', '누리고', '2'), ('01', '003', '새싹유치원', '9'), ('01', '004', '빈학교', '1')"));
    // School 002 is linked to shop 02 only and is still expected in shop 01's picker, since the
    // offer goes by company and not by shop.
    exec(QStringLiteral("INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD, USEYN) VALUES"
                        " ('01', '01', '001', 'Y'), ('01', '02', '002', 'Y'), ('01', '01', '003', 'Y'), ('01', '01', '004', 'Y')"));
    // School 001 has items for two seasons and must still be offered once. School 004 gets none,
    // which keeps it out.
    exec(QStringLiteral("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ) VALUES"
                        " ('01', '001', 'N', '1', '1', '1'), ('01', '002', 'N', '1', '1', '1'), ('01', '003', 'N', '1', '1', '1'),"
                        " ('01', '001', 'S', '1', '1', '1')"));
    const auto schools = books.schools();
    ASSERT_TRUE(schools);
    // Each school is written as its code and its split. Level 9 gives an empty split, so 003 reads
    // "003:" and sorts ahead of 1 and 2.
    QStringList got;
    for (const UnitBookSchool& s : *schools)
        got << s.code + QLatin1Char(':') + s.split;
    // A level without a display order first; a school without items is not offered.
    EXPECT_EQ(got, (QStringList{"003:", "001:1", "002:2"}));
}

// ---- Parcel tags. ------------------------------------------------------------------------------

class ParcelTagsTest : public UnitBooksTest {
protected:
    void SetUp() override
    {
        // The base rows have to exist first, because the updates below change units and a sale
        // head that it inserts.
        UnitBooksTest::SetUp();
        usePrinter(home);
        // Sale 001's jacket units go by parcel as well: three units, two of one item and size.
        exec(QStringLiteral("UPDATE S_REPAIRDETAIL SET DELIVERY = ? WHERE ORDDT = '20261210' AND PKEY = 'K1'"), {kPending});
        unit("01", "20261210", "001", "K4", 1, "", "", kPending, "", "", "", "", "");
        // The first 18 bytes of this name are "O'Neil Alexander-M", so the tag has to cut it
        // inside the last word.
        exec(QStringLiteral("UPDATE S_ORDERHEAD SET CUSTNAME = ? WHERE ORDDT = '20261212'"), {name});
    }
    void TearDown() override
    {
        // The printer is closed here, while the folder with its receipt file still exists; home is
        // destroyed only with the fixture, after TearDown().
        session.printer.comClose();
        session.printer.portOpen = false;
        UnitBooksTest::TearDown();
    }
    // The loop over the golden files relies on each call giving just the bytes of the run before
    // it.
    QByteArray printed() { return takePrinted(home.filePath(QStringLiteral("receipt.bin"))); }
    // The shipping list with the rows of the given receipt numbers and unit keys ticked.
    UnitBooks::TagRun print(const QStringList& ticks)
    {
        // A tick is written as receipt number, unit key and piece, such as 00001/K1/2. One that
        // matches no row is passed over, so a wrong tick shows only in the number of tags.
        const auto rows = books.shippingList(ShippingView::All, december());
        EXPECT_TRUE(rows);
        QList<QStringList> cells;
        QList<bool> ticked;
        for (const UnitBookRow& r : *rows) {
            const QStringList& c = r.unit.cells;
            // The two lists grow together, one entry per row, so an index in failedRows points at
            // the same row in both.
            cells << c;
            ticked << ticks.contains(c.value(shippingcol::ReceiptNo - 1) + QLatin1Char('/') + c.value(shippingcol::PKey - 1)
                                     + QLatin1Char('/') + c.value(shippingcol::ReSeq - 1));
        }
        return books.printTags(session.printer, cells, ticked);
    }

    // An escape typed into the name; a name past its 18 bytes is cut.
    const QString name = QStringLiteral("O'Neil Alexander-Montgomery\x1b!");
    TestHome home;
};

TEST_F(ParcelTagsTest, OneTagPerOrderAsGoldenBytes)
{
    // The number of tags follows the orders among the ticked rows and not the units: three units
    // of sale 001 share one tag, while one unit from each of two sales makes two. With nothing
    // ticked no tag is printed.
    const struct {
        const char* golden;
        QStringList ticks;
        int tags;
    } cases[] = {
        {"tag_one_order_three_units.bin", {"00001/K1/1", "00001/K1/2", "00001/K4/1"}, 1},
        {"tag_two_orders.bin", {"00002/K3/2", "00001/K2/1"}, 2},
        {"tag_units_1_and_3.bin", {"00001/K1/1", "00001/K4/1"}, 1},
        {"tag_nothing_ticked.bin", {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.golden);
        const UnitBooks::TagRun run = print(c.ticks);
        EXPECT_EQ(run.printed, c.tags);
        EXPECT_TRUE(run.failedRows.isEmpty());
        const QByteArray bytes = printed();
        EXPECT_EQ(bytes, golden(QString::fromLatin1(c.golden), bytes));
        // No control character of the typed texts reaches the printer but the tag's own.
        EXPECT_FALSE(bytes.contains("Montgomery\x1b"));
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(ParcelTagsTest, ATagThePrinterDidNotTakeKeepsItsRowsTicked)
{
    home.setIni(QStringLiteral("PRINTER/RECEIPTFILE"), home.path());  // a folder: nothing can be written
    const UnitBooks::TagRun run = print({"00002/K3/2", "00001/K2/1"});
    // The list runs K3/2, K1/1, K1/2, K2/1, K4/1, so the two ticked units are rows 0 and 3 counted
    // from 0. The unticked rows between them must not be reported.
    EXPECT_EQ(run.printed, 0);
    EXPECT_EQ(run.failedRows, (QList<int>{0, 3}));  // the list's rows of both tags
}

// ---- The two windows, as the clerk uses them. ---------------------------------------------------

TEST_F(UnitBooksTest, TheHandOverBookHandsTickedUnitsToAReceiver)
{
    frmPayment w(session);
    w.dtpStart->setDate(QDate(2026, 12, 1));
    EXPECT_EQ(w.GRPSP1->MaxRows(), 30);  // no list before the first press
    // Nothing ticked: the statement routine's 17; no receiver: 8078 first.
    w.txtPaymentNM->setText(QStringLiteral("박보람"));
    w.cmdPayment_Click(0);
    w.txtPaymentNM->clear();
    // Still nothing is ticked, so getting 8078 and not 17 shows that the receiver is checked
    // before the ticks.
    w.cmdPayment_Click(0);
    EXPECT_EQ(sink.numbers(), (QList<int>{17, 8078}));
    sink.shown.clear();

    w.cmdChoice_Click(1);  // 미지급
    ASSERT_EQ(w.GRPSP1->MaxRows(), 3);
    EXPECT_EQ(w.GRPSP1->backColor(1, 4), 0xC0FFFF);  // Kim still owes money
    EXPECT_EQ(w.GRPSP1->mergedCells(2, 4).height(), 3);  // the order's cells show once
    EXPECT_EQ(w.GRPSP1->mergedCells(2, 7).height(), 1);
    w.GRPSP1_Click(12, 0);                            // the header ticks every row
    // The sheet's rows 1 to 3 come back as 0 to 2. The second click on the header takes the ticks
    // off again.
    EXPECT_EQ(w.tickedRows(), (QList<int>{0, 1, 2}));
    w.GRPSP1_Click(12, 0);
    EXPECT_TRUE(w.tickedRows().isEmpty());
    // Sheet row 1 is K1/1, the unit with both a reserve mark and a repair mark open.
    gsSpreadSetValue(*w.GRPSP1, 1, 12, QStringLiteral("1"), 255, QString());
    w.txtPaymentNM->setText(QStringLiteral("박보람"));
    w.dtpPamentDT->setDate(QDate(2026, 12, 16));
    displayShot(&w, QStringLiteral("frmpayment"));
    w.cmdPayment_Click(0);
    EXPECT_TRUE(sink.shown.isEmpty());
    // Handing over closes the open steps as well: both marks turn into the date set in the window,
    // 20261216, next to the hand-over date, its time and the receiver.
    EXPECT_EQ(column(QStringLiteral("SELECT RESERVEDT || '|' || REPAIRDT || '|' || DEBENTDT || '|' || DEBENTTM || '|' || DEBENTURE"
                                    " FROM S_REPAIRDETAIL WHERE ORDDT = '20261210' AND PKEY = 'K1' AND RESEQ = 1")),
              QStringList{QStringLiteral("20261216|20261216|20261216|10:30|박보람")});
    // Listed again as "미지급": the unit handed over is gone, the receiver stays for the next.
    EXPECT_EQ(w.GRPSP1->MaxRows(), 2);
    EXPECT_EQ(w.txtPaymentNM->text(), QStringLiteral("박보람"));

    w.cmdChoice_Click(0);
    ASSERT_EQ(w.GRPSP1->MaxRows(), 5);
    // With every unit listed, the two rows of sale 002 come first, so K1/1 is now sheet row 3.
    gsSpreadSetValue(*w.GRPSP1, 3, 12, QStringLiteral("1"), 255, QString());
    EXPECT_EQ(w.GRPSP1->text(3, 14), QStringLiteral("1216(10:30)"));
    w.cmdPayment_Click(1);  // 지급취소: the hand-over goes, the marks keep their dates
    EXPECT_EQ(column(QStringLiteral("SELECT RESERVEDT || '|' || DEBENTDT || '|' || DEBENTURE FROM S_REPAIRDETAIL"
                                    " WHERE ORDDT = '20261210' AND PKEY = 'K1' AND RESEQ = 1")),
              QStringList{QStringLiteral("20261216||")});
}

TEST_F(UnitBooksTest, TheShippingBookPrintsTagsShipsAndExports)
{
    TestHome home;
    usePrinter(home);

    setExcelOpener([](const QString&) { return true; });
    frmPayment_2 w(session);
    w.dtpStart->setDate(QDate(2026, 12, 1));
    // The entry holds both values that shipping stores: the code in brackets goes to DELIVERYCD
    // and the name after it to DEBENTURE.
    EXPECT_EQ(w.cboGT36->currentText(), QStringLiteral("[01]CJ대한통운"));
    w.cmdPayment_Click(0);  // no waybill: 8079 first, also with nothing ticked
    EXPECT_EQ(sink.numbers(), QList<int>{8079});
    sink.shown.clear();

    w.cmdChoice_Click(2);  // 미배송
    ASSERT_EQ(w.GRPSP1->MaxRows(), 1);
    gsSpreadSetValue(*w.GRPSP1, 1, 12, QStringLiteral("1"), 255, QString());
    w.cmdTagPrt_Click();
    // Printing the tag takes the tick off its row, which is why the row is ticked again below
    // before it is shipped.
    EXPECT_TRUE(w.tickedRows().isEmpty());
    QFile receipt(home.filePath(QStringLiteral("receipt.bin")));
    ASSERT_TRUE(receipt.open(QIODevice::ReadOnly));
    EXPECT_TRUE(receipt.readAll().contains("DELIVERY  "));

    gsSpreadSetValue(*w.GRPSP1, 1, 12, QStringLiteral("1"), 255, QString());
    // In this window the box takes the waybill number, where the hand-over window has the receiver
    // in a box of the same name. It is stored as typed, dashes included.
    w.txtPaymentNM->setText(QStringLiteral("6123-4567-8901"));
    w.dtpPamentDT->setDate(QDate(2026, 12, 17));
    displayShot(&w, QStringLiteral("frmpayment_2"));
    w.cmdPayment_Click(0);
    EXPECT_TRUE(sink.shown.isEmpty());
    // DELIVERY held the open mark until now. Shipping puts the date there and in DEBENTDT, so the
    // unit counts both as sent and as handed over.
    EXPECT_EQ(column(QStringLiteral("SELECT DELIVERY || '|' || DEBENTDT || '|' || DELIVERYCD || '|' || DEBENTURE || '|' || DELIVERYNO"
                                    " FROM S_REPAIRDETAIL WHERE ORDDT = '20261210' AND PKEY = 'K2'")),
              QStringList{QStringLiteral("20261217|20261217|01|CJ대한통운|6123-4567-8901")});
    EXPECT_EQ(w.GRPSP1->MaxRows(), 0);  // listed again as "미배송"

    w.cmdChoice_Click(1);  // 배송
    // K3/2 was shipped from the start and K2/1 has just joined it.
    ASSERT_EQ(w.GRPSP1->MaxRows(), 2);
    w.cmdExcel_Click();
    EXPECT_TRUE(QFileInfo::exists(w.exportedFile()));
    // The opener is shared by the whole program, so it is set back for the tests that follow.
    setExcelOpener({});
}

}  // namespace
