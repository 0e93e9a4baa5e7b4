/*
 * Checks how a sale order is saved, read back and taken back, against a real database. Each test
 * fills an OpenOrderInput, runs it through OpenOrder and then compares the stored rows using SQL,
 * so the checks do not depend on the code that wrote them. The early tests cover stored values,
 * unit rows and the drawing of receipt and wait numbers; the later ones cover rollback, refusals
 * and terminals working on the same order. Races are staged through hooks or a second connection,
 * and the write count read with an order decides whether a save may go ahead.
 */
#include "terminalfixture.h"

#include "openorder.h"
#include "outcometext.h"
#include "otherconnection.h"
#include "othertransaction.h"

#include <QSqlQuery>

namespace {

using namespace salecol;

// A sale line with the columns the save cares about; the rest as a size press leaves them.
QStringList saleLine(const QString& key, const QString& qty, const QString& reserve = {}, const QString& repair = {},
                     const QString& delivery = {})
{
    // The list must have all kLineColumns cells before set runs, because set assigns by index and
    // does not extend it.
    QStringList r;
    for (int i = 0; i < kLineColumns; ++i)
        r << QString();
    // The salecol numbers start at 1 and the list at 0, hence the minus one here and in the tests
    // that change single cells.
    const auto set = [&](int col, const QString& v) { r[col - 1] = v; };
    set(SchoolCd, QStringLiteral("001"));
    set(School, QStringLiteral("한빛중"));
    set(ItemCd, QStringLiteral("A01"));
    set(Item, QStringLiteral("동복자켓"));
    set(Year, QStringLiteral("2026"));
    set(Season, QStringLiteral("N"));
    set(St, QStringLiteral("6N"));
    set(SizeTab, QStringLiteral("1"));
    set(Size, QStringLiteral("95"));
    set(Qty, qty);
    set(BPrice, QStringLiteral("120,000"));
    set(SPrice, QStringLiteral("100,000"));
    set(PriceGb, QStringLiteral("B"));
    set(Amt, QStringLiteral("120,000"));
    set(Reserve, reserve);
    set(Repair, repair);
    set(Key, key);
    set(Delivery, delivery);
    return r;
}

// An alteration row: key, pieces, due date and kind.
QStringList repairRow(const QString& key, const QString& pieces, const QString& due = QStringLiteral("2026-12-20"),
                      const QString& kind = QStringLiteral("10"))
{
    // Fourteen cells, with the key at index 0, the due date at 9, the kind at 10, the memo at 11,
    // the amount at 12 and the receipt number last. Tests that overwrite a cell by index rely on
    // this order.
    return {key, pieces, QStringLiteral("기장"), QStringLiteral("줄임"), {}, {}, {}, QStringLiteral("3"),
            QStringLiteral("Cm"), due, kind, QString(), QStringLiteral("5,000"), QString()};
}

// Gives each test one shop and one empty order head, with an input that already points at it. A
// save does not create a head, so a test that works on another order must add its head first and
// then change in.key.
class OpenOrderTest : public TerminalTest {
protected:
    // The base set-up has to come first, since the inserts need its database. The key in the input
    // repeats the values of the inserted head. The amount due is "0" because an empty one makes
    // the save refuse.
    void SetUp() override
    {
        TerminalTest::SetUp();
        gsCompany = QStringLiteral("01");
        addShop(QStringLiteral("01"), QStringLiteral("본점"), QStringLiteral("2027"));
        addHead(QStringLiteral("20261215"), QStringLiteral("001"));
        in.key = {QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("20261215"), QStringLiteral("001")};
        in.head.schoolCd = QStringLiteral("001");
        in.head.custName = QStringLiteral("김하늘");
        in.head.recvAmtText = QStringLiteral("0");
    }
    // The hooks are installed through free functions and their lambdas capture locals of a test by
    // reference. Clearing them here keeps a later test from calling into variables that are gone,
    // even when an assertion ended the test early.
    void TearDown() override
    {
        setReceiptDrawRaceHook({});
        setLoadRaceHook({});
        TerminalTest::TearDown();
    }

    // The company is fixed at '01'. STATNM is not set, so it stays null until a save writes it,
    // which is why queries on it use COALESCE.
    void addHead(const QString& ordDt, const QString& seq, const QString& receiptNo = {}, const QString& waitNo = {},
                 const QString& store = QStringLiteral("01"))
    {
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, RECEIPTNO, WAITNO) VALUES ('01', ?, ?, ?, ?, ?)"),
             {store, ordDt, seq, receiptNo, waitNo});
    }

    // Saves as the screen does right after reading the order: on its current write count.
    QString save()
    {
        // Cleared first, so that after a refused or failed save the fields are empty instead of
        // showing the numbers of an earlier one.
        saved = {};
        // Fetching the count right before saving means this helper does not run into the
        // stale-read guard by itself. Tests about stale reads therefore call logic.save directly
        // with a count of their own.
        in.readVer = gfOrderWriteVer(in.key).value_or(0);
        return what(logic.save(in, &saved));
    }

    // Every child row of the order, one text per row, table by table.
    QStringList children()
    {
        // The leading letter tells the tables apart: D for lines, R for alterations, U for units,
        // P for parcels. The queries do not filter by order, so the result describes one order
        // only while no other has child rows. With no rows at all the list is empty.
        QStringList out;
        out << column(QStringLiteral("SELECT 'D' || DETAILSEQ || ':' || PKEY || ':' || CNT FROM S_ORDERDETAIL ORDER BY DETAILSEQ"));
        out << column(QStringLiteral("SELECT 'R' || REPAIRSEQ || ':' || PKEY || ':' || COALESCE(RECEIPTNO, '') FROM S_REPAIR ORDER BY REPAIRSEQ"));
        out << column(QStringLiteral("SELECT 'U' || PKEY || ':' || RESEQ FROM S_REPAIRDETAIL ORDER BY PKEY, RESEQ"));
        out << column(QStringLiteral("SELECT 'P' || DELIVERYNAME FROM S_DELIVERY"));
        return out;
    }
    // The column name is put into the statement as text because an identifier cannot be bound as a
    // parameter. The cast makes numbers comparable as text, and null reads as an empty string. It
    // looks at in.key, so it follows a test that moves on to another order.
    QString headText(const QString& col)
    {
        return scalar(QStringLiteral("SELECT COALESCE(CAST(%1 AS VARCHAR(400)), '') FROM S_ORDERHEAD"
                                     " WHERE COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?").arg(col),
                      {in.key.company, in.key.storeCd, in.key.ordDt, in.key.ordSeq})
            .toString();
    }

    OpenOrder logic;
    OpenOrderInput in;
    // Filled by a save that goes through; a refused save leaves it as it was.
    OpenOrderSaved saved;
};

TEST_F(OpenOrderTest, EveryValueOnTheScreenIsStoredAsTypedAndSavedAgainUnchanged)
{
    // Still 150 characters, as two are replaced by two. The apostrophes here and in the fields
    // below would end an SQL literal early if a value were pasted into a statement instead of
    // bound.
    const QString memo = QString(150, QChar(0xAC00)).replace(0, 2, QStringLiteral("O'"));
    in.head = {QStringLiteral("001"), QStringLiteral("O'Neil 김"), QStringLiteral("010-1'23"), QStringLiteral("2026"), 30000,
               QStringLiteral("전액"), memo, QStringLiteral("수기"), QStringLiteral("20261214"), QStringLiteral("004"),
               QStringLiteral("판매"), 10, 12000, 0, QStringLiteral("1,234,567"), QStringLiteral("3'"), QStringLiteral("12"),
               QStringLiteral("2"), QStringLiteral("[ 여 ]")};
    QStringList line = saleLine(QStringLiteral("1A016NB*95AB/S"), QStringLiteral("2"), QStringLiteral("A"),
                                QStringLiteral("B/S"), QStringLiteral("D"));
    // Grouped and signed, to be stored as the plain number -1000.
    line[DcAmt - 1] = QStringLiteral("-1,000");
    line[Give - 1] = QStringLiteral("*");
    line[Length - 1] = QStringLiteral("7'2");
    line[SizeMemo - 1] = QStringLiteral("소매 '짧게'");
    in.lines = {line};
    QStringList rep = repairRow(QStringLiteral("1A016NB*95AB/S"), QStringLiteral("2p"));
    rep[11] = QStringLiteral("단 '접기'");
    in.repairs = {rep};
    in.delivery = {{QStringLiteral("O'Neil"), QStringLiteral("010"), QStringLiteral("서울 '가'"), QStringLiteral("문앞"),
                    QStringLiteral("2"), QStringLiteral("3,000"), QStringLiteral("선불")}};

    // The second pass saves the same input over the first. Only the registration time may differ,
    // 10:31 and then 10:32; the receipt number stays 00001 and each child table still holds one
    // row, so a save replaces rows and does not add to them.
    for (int pass = 1; pass <= 2; ++pass) {
        SCOPED_TRACE(pass);
        // Set before the save, because REGDT and REGTM are taken from this clock.
        terminalclock::set(QDateTime(QDate(2026, 12, 15), QTime(10, 30 + pass)));
        ASSERT_EQ(save(), QStringLiteral("done"));
        EXPECT_EQ(saved.receiptNo, QStringLiteral("00001"));
        // Expected head columns as text. The amount due is typed as "1,234,567" and stored without
        // its commas.
        const struct { const char* col; QString value; } head[] = {
            {"SCHOOLCD", QStringLiteral("001")}, {"CUSTNAME", QStringLiteral("O'Neil 김")}, {"CUSTTEL", QStringLiteral("010-1'23")},
            {"YYYY", QStringLiteral("2026")}, {"G2BAMT", QStringLiteral("30000")}, {"G2BGUBUN", QStringLiteral("전액")},
            {"ORDMEMO", memo}, {"POSGB", QStringLiteral("수기")}, {"HANDDT", QStringLiteral("20261214")},
            {"REGDT", QStringLiteral("20261215")}, {"REGTM", QStringLiteral("10:3%1").arg(pass)}, {"WAITNO", QStringLiteral("004")},
            {"STATNM", QStringLiteral("판매")}, {"DCPRO", QStringLiteral("10")}, {"DCAMT", QStringLiteral("12000")},
            {"SALEAMT", QStringLiteral("0")}, {"RECVAMT", QStringLiteral("1234567")}, {"RETUAMT", QStringLiteral("0")},
            {"BILLNO", QString()}, {"SCHBAN", QStringLiteral("3'")}, {"SCHBUN", QStringLiteral("12")}, {"SCHLEV", QStringLiteral("2")},
            {"SCHDIV", QStringLiteral("[ 여 ]")}, {"RECEIPTNO", QStringLiteral("00001")},
        };
        for (const auto& c : head)
            EXPECT_EQ(headText(QLatin1String(c.col)), c.value) << c.col;
        // All columns are joined into one text per row. In SQL a null operand makes the whole
        // joined text null, so a column left unset fails the comparison too, as does a second row.
        EXPECT_EQ(column(QStringLiteral("SELECT SCHOOLCD || '|' || SCHOOLNM || '|' || UNIFORMCD || '|' || UNIFORMNM || '|' || YYYY || '|'"
                                        " || SEASON || '|' || ST || '|' || SIZETAB || '|' || SIZE || '|' || CNT || '|' || BPRICE || '|'"
                                        " || SPRICE || '|' || PRICEGU || '|' || AMT || '|' || RESERVE || '|' || REPAIR || '|' || PKEY"
                                        " || '|' || DCAMT || '|' || GIVE || '|' || DELIVERY || '|' || UNIFORMLEN || '|' || SIZEMEMO"
                                        " FROM S_ORDERDETAIL")),
                  QStringList{QStringLiteral("001|한빛중|A01|동복자켓|2026|N|6N|1|95|2|120000|100000|B|120000|A|B/S|1A016NB*95AB/S"
                                             "|-1000|*|D|7'2|소매 '짧게'")});
        // The due date loses its dashes and the amount its comma. The receipt number comes from
        // the save, since the row's own last cell was empty.
        EXPECT_EQ(column(QStringLiteral("SELECT PKEY || '|' || REPAIRSEQ || '|' || REPAIRCNT || '|' || REPAIRITM || '|' || REPAIRDTL1"
                                        " || '|' || REPAIRSIZE || '|' || REPAIRUNIT || '|' || REPAIRENDDT || '|' || REPAIRGB || '|'"
                                        " || REPAIRMEMO || '|' || REPAIRAMT || '|' || RECEIPTNO || '|' || USEYN FROM S_REPAIR")),
                  QStringList{QStringLiteral("1A016NB*95AB/S|1|2p|기장|줄임|3|Cm|20261220|10|단 '접기'|5000|00001|Y")});
        // The final "11" is two columns next to each other, DETAILSEQ 1 and DELIVERYSEQ 1.
        EXPECT_EQ(column(QStringLiteral("SELECT DELIVERYNAME || '|' || DELIVERYTEL || '|' || DELIVERYADDR || '|' || DELIVERYMEMO || '|'"
                                        " || DELIVERYCNT || '|' || DELIVERYAMT || '|' || DELIVERYGB || '|' || DETAILSEQ || DELIVERYSEQ"
                                        " FROM S_DELIVERY")),
                  QStringList{QStringLiteral("O'Neil|010|서울 '가'|문앞|2|3000|선불|11")});
    }
}

TEST_F(OpenOrderTest, UnitRowsFollowTheMarkedLinesAndTheFirstAlterationOfEach)
{
    const QString k1 = QStringLiteral("1K"), k2 = QStringLiteral("2K"), k3 = QStringLiteral("3K");
    // One set of lines and alterations with the unit rows expected from it. A unit row stands for
    // one piece of a marked line, numbered by RESEQ from 1.
    struct Case {
        const char* name;
        GridRows lines;
        GridRows repairs;
        QStringList units;  // PKEY:RESEQ:reserve:repair:delivery:handed date:handed text
    };
    // Reserve and delivery marks go on as many units as the line's quantity, alteration marks on
    // as many as the pieces of its first alteration row. Quantity 3 with "2p" gives three units,
    // of which the third has no alteration mark. Quantity 1 with "2p" still gives two, so the
    // pieces can exceed the quantity. Kind 11 writes a date in place of the mark and fills the
    // hand-over columns. A line marked for alteration but without a matching row yields no unit.
    const Case cases[] = {
        {"nothing marked", {saleLine(k1, QStringLiteral("3"))}, {}, {}},
        {"reserved line of two", {saleLine(k1, QStringLiteral("2"), QStringLiteral("A"))}, {},
         {QStringLiteral("1K:1:●::::"), QStringLiteral("1K:2:●::::")}},
        {"reserved and shipped, two pieces altered",
         {saleLine(k1, QStringLiteral("3"), QStringLiteral("A"), QStringLiteral("B/S"), QStringLiteral("D"))},
         {repairRow(k1, QStringLiteral("2p"))},
         {QStringLiteral("1K:1:●:●:●::"), QStringLiteral("1K:2:●:●:●::"), QStringLiteral("1K:3:●::●::")}},
        {"empty pieces count one unit", {saleLine(k1, QStringLiteral("1"), {}, QStringLiteral("B/S"))},
         {repairRow(k1, QString())}, {QStringLiteral("1K:1::●:::")}},
        {"handed over at the sale, due date without dashes",
         {saleLine(k1, QStringLiteral("1"), {}, QStringLiteral("B/S"))},
         {repairRow(k1, QStringLiteral("2p"), QStringLiteral("2026-12-15"), QStringLiteral("11"))},
         {QStringLiteral("1K:1::20261215::20261215:현장지급"), QStringLiteral("1K:2::20261215::20261215:현장지급")}},
        {"only the first alteration row of a line counts",
         {saleLine(k1, QStringLiteral("1"), {}, QStringLiteral("B/S"))},
         {repairRow(k1, QStringLiteral("2p")), repairRow(k1, QStringLiteral("1p"), QStringLiteral("20261216"), QStringLiteral("11"))},
         {QStringLiteral("1K:1::●:::"), QStringLiteral("1K:2::●:::")}},
        {"an alteration of no line and a marked line without one",
         {saleLine(k2, QStringLiteral("1"), {}, QStringLiteral("B/S"))}, {repairRow(k3, QStringLiteral("1p"))}, {}},
        {"quantity zero", {saleLine(k1, QStringLiteral("0"), QStringLiteral("A"))}, {}, {}},
    };
    // The cases share one order, so each save must also clear the units of the case before it. The
    // case expecting none after two handed-over units shows this.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        in.lines = c.lines;
        in.repairs = c.repairs;
        ASSERT_EQ(save(), QStringLiteral("done"));
        EXPECT_EQ(column(QStringLiteral("SELECT PKEY || ':' || RESEQ || ':' || COALESCE(RESERVEDT, '') || ':' || COALESCE(REPAIRDT, '')"
                                        " || ':' || COALESCE(DELIVERY, '') || ':' || COALESCE(DEBENTDT, '') || ':'"
                                        " || COALESCE(DEBENTURE, '') FROM S_REPAIRDETAIL ORDER BY PKEY, RESEQ")),
                  c.units);
        // Alteration rows are stored even when they produce no unit, including the second row of a
        // line and a row whose key matches no line.
        EXPECT_EQ(count(QStringLiteral("S_REPAIR")), c.repairs.size());
    }
    // The hand-over is stamped with the time of the save that wrote it.
    in.lines = {saleLine(k1, QStringLiteral("1"), {}, QStringLiteral("B/S"))};
    in.repairs = {repairRow(k1, QStringLiteral("1p"), QStringLiteral("20261215"), QStringLiteral("11"))};
    // The stamp comes from this clock, so it has to be set before the save below.
    terminalclock::set(QDateTime(QDate(2026, 12, 15), QTime(14, 5)));
    ASSERT_EQ(save(), QStringLiteral("done"));
    EXPECT_EQ(column(QStringLiteral("SELECT DEBENTTM FROM S_REPAIRDETAIL")), QStringList{QStringLiteral("14:05")});
}

// A reservation secured meanwhile (the follow-up board, screen 350) keeps its date through the
// next save of the order; a unit the screen no longer reserves loses its mark.
TEST_F(OpenOrderTest, ASecuredReservationKeepsItsDateThroughTheNextSave)
{
    const QString k1 = QStringLiteral("1K"), k2 = QStringLiteral("2K");
    // Gives three units: 1K:1, 1K:2 and 2K:1.
    in.lines = {saleLine(k1, QStringLiteral("2"), QStringLiteral("A")), saleLine(k2, QStringLiteral("1"), QStringLiteral("A"))};
    ASSERT_EQ(save(), QStringLiteral("done"));
    // Matches the first unit of both lines, leaving 1K:2 with its open mark so that the two states
    // can be told apart afterwards.
    exec(QStringLiteral("UPDATE S_REPAIRDETAIL SET RESERVEDT = '20261214' WHERE RESEQ = 1"));
    ASSERT_EQ(save(), QStringLiteral("done"));
    const QString units = QStringLiteral("SELECT PKEY || ':' || RESEQ || ':' || COALESCE(RESERVEDT, '') FROM S_REPAIRDETAIL ORDER BY PKEY, RESEQ");
    EXPECT_EQ(column(units), QStringList({"1K:1:20261214", "1K:2:●", "2K:1:20261214"}));
    // The first line stays reserved and gains an alteration mark, which must not disturb its date.
    // The second swaps its reservation for a delivery, so its unit row remains but RESERVEDT
    // becomes empty, although a date was stored there.
    in.lines = {saleLine(k1, QStringLiteral("2"), QStringLiteral("A"), QStringLiteral("B/S")), saleLine(k2, QStringLiteral("1"), {}, {}, QStringLiteral("D"))};
    ASSERT_EQ(save(), QStringLiteral("done"));
    EXPECT_EQ(column(units), QStringList({"1K:1:20261214", "1K:2:●", "2K:1:"}));
}

TEST_F(OpenOrderTest, ReceiptNumbersCountOverTheShopsDaysAndWrapWithoutRepeating)
{
    // An earlier day's order of this shop holds 00007; another shop's higher number is not ours.
    addHead(QStringLiteral("20261201"), QStringLiteral("003"), QStringLiteral("00007"));
    // If the other shop counted, the draw would give 00501 instead of 00008.
    addHead(QStringLiteral("20261201"), QStringLiteral("001"), QStringLiteral("00500"), {}, QStringLiteral("02"));
    in.lines = {saleLine(QStringLiteral("1K"), QStringLiteral("1"), QStringLiteral("A"))};
    ASSERT_EQ(save(), QStringLiteral("done"));
    EXPECT_EQ(saved.receiptNo, QStringLiteral("00008"));
    // Saved again, the order keeps its number; without marked lines it draws none.
    ASSERT_EQ(save(), QStringLiteral("done"));
    EXPECT_EQ(saved.receiptNo, QStringLiteral("00008"));
    // A fresh order is needed here, because order 001 already has a number and would keep it.
    addHead(QStringLiteral("20261215"), QStringLiteral("002"));
    in.key.ordSeq = QStringLiteral("002");
    // No reserve, repair or delivery mark, so the save has no reason to draw a number.
    in.lines = {saleLine(QStringLiteral("1K"), QStringLiteral("1"))};
    ASSERT_EQ(save(), QStringLiteral("done"));
    EXPECT_EQ(saved.receiptNo, QString());
    EXPECT_EQ(headText(QStringLiteral("RECEIPTNO")), QString());

    // Near the end: 99998 is followed by 00001, then 00002.
    exec(QStringLiteral("UPDATE C_RECEIPTNO SET RECEIPTNO = 99998"));
    // Two new orders draw in turn from the counter. The second draw shows that counting goes on
    // from the wrapped value and does not start over at 00001 again.
    QStringList drawn;
    for (const char* seq : {"003", "004"}) {
        addHead(QStringLiteral("20261215"), QLatin1String(seq));
        in.key.ordSeq = QLatin1String(seq);
        // A delivery mark alone is enough to need a receipt number.
        in.lines = {saleLine(QStringLiteral("1K"), QStringLiteral("1"), {}, {}, QStringLiteral("D"))};
        ASSERT_EQ(save(), QStringLiteral("done"));
        drawn << saved.receiptNo;
    }
    EXPECT_EQ(drawn, (QStringList{QStringLiteral("00001"), QStringLiteral("00002")}));
}

TEST_F(OpenOrderTest, AReceiptNumberTakenByAnotherTerminalMeanwhileIsNotHandedOutAgain)
{
    // The race needs another connection to write between this save's read and its write, which
    // SQLite's single writer does not allow.
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's write lock rules the race out";
    // The counter row exists beforehand, so that both sides compete through updates of the same
    // row.
    exec(QStringLiteral("INSERT INTO C_RECEIPTNO (COMPANY, STORECD, RECEIPTNO) VALUES ('01', '01', 41)"));
    int rounds = 0;
    // A separate connection, so its update commits on its own and not as part of the save under
    // way.
    OtherConnection other(QStringLiteral("other_terminal"));
    ASSERT_TRUE(other.isOpen()) << qPrintable(other.lastError());
    // Runs between the save's read of the counter and its write, with the value just read. It
    // interferes in the first round only: the save reads 41, the other terminal stores 42, the
    // save's write no longer fits, and the second round reads 42 and stores 43.
    setReceiptDrawRaceHook([&](qint64 last) {
        if (++rounds > 1)
            return;
        int rows = 0;
        // The condition on the old value, with exactly one row changed, proves that the counter
        // still stood at the value the save had read.
        ASSERT_TRUE(other.exec(QStringLiteral("UPDATE C_RECEIPTNO SET RECEIPTNO = ? WHERE COMPANY = '01' AND STORECD = '01' AND RECEIPTNO = ?"),
                               {last + 1, last}, &rows))
            << qPrintable(other.lastError());
        ASSERT_EQ(rows, 1);
    });
    in.lines = {saleLine(QStringLiteral("1K"), QStringLiteral("1"), QStringLiteral("A"))};
    const QString r = save();
    ASSERT_EQ(r, QStringLiteral("done"));
    // Two rounds mean one lost draw and one repeat. A single round would mean the race never took
    // place.
    EXPECT_EQ(rounds, 2);
    EXPECT_EQ(saved.receiptNo, QStringLiteral("00043"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT RECEIPTNO FROM C_RECEIPTNO")).toLongLong(), 43);
}

TEST_F(OpenOrderTest, AReceiptNumberLostToTerminalAfterTerminalIsStillDrawn)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's write lock rules the race out";
    exec(QStringLiteral("INSERT INTO C_RECEIPTNO (COMPANY, STORECD, RECEIPTNO) VALUES ('01', '01', 41)"));
    // Thirty other terminals draw, each between this one's read and its write.
    constexpr int kOthers = 30;
    // Counts the attempts; from the thirty-first on the hook does nothing, so that attempt can
    // succeed.
    int rounds = 0;
    OtherConnection other(QStringLiteral("other_terminals"));
    ASSERT_TRUE(other.isOpen()) << qPrintable(other.lastError());
    setReceiptDrawRaceHook([&](qint64 last) {
        if (++rounds > kOthers)
            return;
        ASSERT_TRUE(other.exec(QStringLiteral("UPDATE C_RECEIPTNO SET RECEIPTNO = ? WHERE COMPANY = '01' AND STORECD = '01'"),
                               {last + 1}))
            << qPrintable(other.lastError());
    });
    in.lines = {saleLine(QStringLiteral("1K"), QStringLiteral("1"), QStringLiteral("A"))};
    ASSERT_EQ(save(), QStringLiteral("done"));
    // 41 plus thirty foreign draws plus this one is 72, padded to "00072".
    EXPECT_EQ(saved.receiptNo, QString::number(41 + kOthers + 1).rightJustified(5, QLatin1Char('0')));
    // The lost rounds are settled inside the save and put no message in front of the clerk.
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(OpenOrderTest, TwoTerminalsHoldingAtOnceGetTwoWaitNumbersAndKeepEveryRow)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's write lock rules the race out";
    addHead(QStringLiteral("20261215"), QStringLiteral("002"));
    // The highest wait number of the day is 006, so the next two must be 007 and 008.
    addHead(QStringLiteral("20261215"), QStringLiteral("003"), {}, QStringLiteral("006"));
    exec(QStringLiteral("INSERT INTO C_RECEIPTNO (COMPANY, STORECD, RECEIPTNO) VALUES ('01', '01', 0)"));
    // The other terminal holds order 002 the way this program does, and keeps its transaction open
    // until our save waits for it, or has gone through without waiting.
    QString otherWaitNo;
    // The body does the other terminal's hold in one open transaction. Setting the counter to
    // itself changes no value but locks the row until commit. Without that lock both sides could
    // read 006 as the highest number and both take 007.
    OtherTransaction other([&](const OtherTransaction::Run& run, QSqlQuery& q) {
        if (!run(QStringLiteral("UPDATE C_RECEIPTNO SET RECEIPTNO = RECEIPTNO WHERE COMPANY = '01' AND STORECD = '01'"), {})
            || !run(QStringLiteral("SELECT MAX(CAST(WAITNO AS INTEGER)) FROM S_ORDERHEAD WHERE COMPANY = '01' AND STORECD = '01'"
                                   " AND ORDDT = '20261215' AND WAITNO <> ''"), {})
            || !q.next())
            return;
        // Turns 6 into "007"; the number is padded to three digits, as the save's own are.
        otherWaitNo = QString::number(q.value(0).toInt() + 1).rightJustified(3, QLatin1Char('0'));
        // The inserts and updates are chained, so the first failing statement stops the rest, and
        // finish() below reports the failure.
        run(QStringLiteral("UPDATE S_ORDERHEAD SET WAITNO = ?, STATNM = '판매' WHERE ORDSEQ = '002'"), {otherWaitNo})
            && run(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, PKEY, CNT)"
                                  " VALUES ('01', '01', '20261215', '002', 1, '1K', 1)"), {});
    });

    in.hold = true;
    // The line has no mark, so no receipt number is drawn; the two saves meet over the wait number
    // alone.
    in.lines = {saleLine(QStringLiteral("1K"), QStringLiteral("2"))};
    const QString r = save();
    // The other transaction is brought to its end before the assertions, since a failed one leaves
    // the test at once.
    const QString otherFailure = other.finish();

    // Checked first, because the result of this save says nothing about the race if the other side
    // broke off.
    ASSERT_EQ(otherFailure, QString());
    ASSERT_EQ(r, QStringLiteral("done"));
    EXPECT_EQ(otherWaitNo, QStringLiteral("007"));
    EXPECT_EQ(saved.waitNo, QStringLiteral("008"));
    EXPECT_EQ(column(QStringLiteral("SELECT ORDSEQ || ':' || WAITNO || ':' || COALESCE(STATNM, '') FROM S_ORDERHEAD ORDER BY ORDSEQ")),
              (QStringList{QStringLiteral("001:008:판매"), QStringLiteral("002:007:판매"), QStringLiteral("003:006:")}));
    // One line from each terminal: neither save removed or replaced the other order's rows.
    EXPECT_EQ(column(QStringLiteral("SELECT ORDSEQ || ':' || PKEY || ':' || CNT FROM S_ORDERDETAIL ORDER BY ORDSEQ")),
              (QStringList{QStringLiteral("001:1K:2"), QStringLiteral("002:1K:1")}));
}

TEST_F(OpenOrderTest, TheHoldDrawsTheDaysNextWaitNumberOnceAndOnlyWhenTheSaveCommits)
{
    // Other days and shops do not count; "999" is followed by "000".
    addHead(QStringLiteral("20261214"), QStringLiteral("001"), {}, QStringLiteral("050"));
    // The same day but another shop; had it counted, the draw would be 061 instead of 012.
    addHead(QStringLiteral("20261215"), QStringLiteral("001"), {}, QStringLiteral("060"), QStringLiteral("02"));
    addHead(QStringLiteral("20261215"), QStringLiteral("002"), {}, QStringLiteral("011"));
    in.hold = true;
    // The input has neither wait number nor state, so the save supplies both: the next number
    // after 011, and 판매 as the state.
    ASSERT_EQ(save(), QStringLiteral("done"));
    EXPECT_EQ(saved.waitNo, QStringLiteral("012"));
    EXPECT_EQ(saved.statNm, QStringLiteral("판매"));
    EXPECT_EQ(headText(QStringLiteral("WAITNO")) + headText(QStringLiteral("STATNM")), QStringLiteral("012판매"));

    // Held again with its number and the checkout's state: both kept.
    in.head.waitNo = saved.waitNo;
    // A state already given is kept; only an empty one is filled with 판매.
    in.head.statNm = QStringLiteral("결재");
    ASSERT_EQ(save(), QStringLiteral("done"));
    EXPECT_EQ(saved.waitNo + saved.statNm, QStringLiteral("012결재"));

    // Makes 999 the day's highest number, so that the next draw has to wrap.
    exec(QStringLiteral("UPDATE S_ORDERHEAD SET WAITNO = '999' WHERE ORDSEQ = '002'"));
    addHead(QStringLiteral("20261215"), QStringLiteral("003"));
    in.key.ordSeq = QStringLiteral("003");
    // Both fields still carry order 001's values, and a wait number that is present would be kept
    // instead of drawn.
    in.head.waitNo.clear();
    in.head.statNm.clear();
    ASSERT_EQ(save(), QStringLiteral("done"));
    EXPECT_EQ(saved.waitNo, QStringLiteral("000"));

    // A hold whose save does not go through keeps nothing.
    exec(QStringLiteral("DELETE FROM S_ORDERHEAD WHERE ORDSEQ = '003'"));
    in.head.waitNo.clear();
    // The marker texts show whether a save without success touches the result. The save() helper
    // would clear them, so the logic is called directly.
    saved = {QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")};
    EXPECT_TRUE(logic.save(in, &saved).isRefused());
    EXPECT_EQ(saved.waitNo, QStringLiteral("x"));
}

TEST_F(OpenOrderTest, AFailureMidSaveLeavesThePreviousSaveWhole)
{
    in.head.memo = QStringLiteral("처음");
    in.lines = {saleLine(QStringLiteral("1K"), QStringLiteral("1"), QStringLiteral("A"))};
    in.repairs = {repairRow(QStringLiteral("1K"), QStringLiteral("1p"))};
    in.delivery = {{QStringLiteral("받는이"), {}, {}, {}, QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("무상")}};
    ASSERT_EQ(save(), QStringLiteral("done"));
    // The state to return to, taken once the first save is committed.
    const QStringList before = children();

    // The parcel's table is out of reach, so the last statements of the next save fail.
    exec(QStringLiteral("ALTER TABLE S_DELIVERY RENAME TO S_DELIVERY_AWAY"));
    in.head.memo = QStringLiteral("나중");
    // Changes the first line's quantity and adds a second line, while the alterations are dropped
    // below. Head, lines and alterations would each look different if any part of the broken save
    // stayed.
    in.lines = {saleLine(QStringLiteral("1K"), QStringLiteral("5")), saleLine(QStringLiteral("2K"), QStringLiteral("1"), {}, {},
                                                                                QStringLiteral("D"))};
    in.repairs.clear();
    // Only kept for now: the table has to get its name back before the assertions, as children()
    // reads S_DELIVERY.
    const QString r = save();
    exec(QStringLiteral("ALTER TABLE S_DELIVERY_AWAY RENAME TO S_DELIVERY"));
    // "failed" is a database error, unlike "refused: ", which is the save's own decision not to
    // write.
    EXPECT_EQ(r, QStringLiteral("failed"));
    EXPECT_EQ(headText(QStringLiteral("ORDMEMO")), QStringLiteral("처음"));
    EXPECT_EQ(children(), before);
    // The marked line needs a receipt number, but none is reported for a save that was rolled
    // back.
    EXPECT_EQ(saved.receiptNo, QString());
    // The failure is recorded, and the record survives the rollback of the order's rows.
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 1);
}

TEST_F(OpenOrderTest, AnOrderDeletedMeanwhileGetsNoRowsWithoutAHead)
{
    exec(QStringLiteral("DELETE FROM S_ORDERHEAD"));
    // Marked, so an accepted save would draw a receipt number. The missing counter row at the end
    // shows that the refusal leaves none behind.
    in.lines = {saleLine(QStringLiteral("1K"), QStringLiteral("1"), QStringLiteral("A"))};
    in.delivery = {{QStringLiteral("받는이")}};
    EXPECT_TRUE(save().startsWith(QStringLiteral("refused: ")));
    EXPECT_EQ(children(), QStringList());
    EXPECT_EQ(count(QStringLiteral("C_RECEIPTNO")), 0);
}

// Terminal A saves while B reads the order back: B's copy may be older than the order, never
// counted as newer, so B's next save is refused instead of writing over what A's clerk was told
// is stored.
TEST_F(OpenOrderTest, ASaveCommittedWhileAnotherTerminalReadsTheOrderIsNeverWrittenOver)
{
    // Names the terminal, so that the save also leaves a claim on the order in S_HOLD.
    in.terminal = QStringLiteral("till-a:00000000:1:1");
    ASSERT_EQ(save(), QStringLiteral("done"));
    // Runs once in the middle of B's load and stores a new memo from A. A passes the guard because
    // it uses the write count from its own last save.
    setLoadRaceHook([&] {
        setLoadRaceHook({});
        OpenOrderInput atA = in;
        atA.readVer = saved.writeVer;
        atA.head.memo = QStringLiteral("A가 저장");
        ASSERT_TRUE(OpenOrder().save(atA, nullptr).ok());
    });
    const std::optional<HeldOrder> atB = OpenOrder().load(in.key);
    ASSERT_TRUE(atB);
    ASSERT_TRUE(gfReleaseOrderClaim(in.key, in.terminal));  // A's screen moved on

    // B saves with the count its load returned. That count must be the one from before A's second
    // save; if the load reported the newer count with older contents, this save would pass and
    // overwrite A's memo.
    OpenOrderInput fromB = in;
    fromB.terminal = QStringLiteral("till-b:00000000:2:1");
    fromB.readVer = atB->writeVer;
    fromB.head.memo = QStringLiteral("B가 저장");
    OpenOrder b;
    EXPECT_FALSE(b.save(fromB, nullptr).ok());
    // Changed and not HeldElsewhere, because A's claim was released above. The write count alone
    // stops B here.
    EXPECT_EQ(b.lastGuard(), OrderGuard::Changed);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ORDMEMO FROM S_ORDERHEAD")).toString(), QStringLiteral("A가 저장"));
}

// While one terminal is at an order, another's take-back and save are refused, naming it; once it
// gives the order up, the other takes it.
TEST_F(OpenOrderTest, AnOrderAnotherTerminalIsAtIsNeitherTakenBackNorWrittenUntilItLetsGo)
{
    // The save below both stores the order and claims it for this terminal.
    in.terminal = QStringLiteral("till-a:00000000:1:1");
    ASSERT_EQ(save(), QStringLiteral("done"));
    const QString b = QStringLiteral("till-b:00000000:2:1");
    HeldOrder taken;
    const Outcome refused = OpenOrder().takeBack(in.key, b, &taken);
    ASSERT_FALSE(refused.ok());
    // The message names the holder in a form the clerk can read, built from the terminal text in
    // the claim.
    EXPECT_TRUE(refused.text.contains(QStringLiteral("다른 단말기(till-a, 프로그램 1)"))) << refused.text.toStdString();

    OpenOrderInput fromB = in;
    fromB.terminal = b;
    // The count is current, so only A's claim can be the reason for the refusal.
    fromB.readVer = saved.writeVer;
    OpenOrder atB;
    EXPECT_FALSE(atB.save(fromB, nullptr).ok());
    EXPECT_EQ(atB.lastGuard(), OrderGuard::HeldElsewhere);
    // Neither of B's refused attempts moved the claim.
    EXPECT_EQ(scalar(QStringLiteral("SELECT HELDBY FROM S_HOLD")).toString(), in.terminal);

    ASSERT_TRUE(gfReleaseOrderClaim(in.key, in.terminal));
    EXPECT_TRUE(OpenOrder().takeBack(in.key, b, &taken).ok());
    // Taking an order back moves the claim but does not count as a write, so the number is the one
    // A's save returned.
    EXPECT_EQ(taken.writeVer, saved.writeVer);
    EXPECT_EQ(scalar(QStringLiteral("SELECT HELDBY FROM S_HOLD")).toString(), b);
    // A dead terminal's claim lapses: A may take the order again then.
    exec(QStringLiteral("UPDATE S_HOLD SET HELDTM = '2026-01-01 00:00:00'"));
    // B has not released the order; its outdated time alone lets A in.
    EXPECT_TRUE(OpenOrder().takeBack(in.key, in.terminal, &taken).ok());
}

TEST_F(OpenOrderTest, AmountsThatCannotBeStoredRefuseTheSaveBeforeAnythingIsWritten)
{
    // This memo is the marker for the loop: each case carries a different one, so any write to the
    // head would replace it.
    in.head.memo = QStringLiteral("앞");
    ASSERT_EQ(save(), QStringLiteral("done"));
    const QString unreadable = QStringLiteral("을(를) 읽을 수 없어");
    // The card library takes the amount due in nine digits.
    const QString tooLarge = QStringLiteral("너무 커서 저장하지 않았습니다. 999,999,999원을 넘을 수 없습니다.");
    // The due amounts step past two limits. 1,000,000,000 is one above the nine digits allowed.
    // 2,147,483,648 is one above a signed 32-bit number, and 4,000,000,000 cut to 32 bits would
    // turn into -294,967,296, which a check made after the cut would let through. A line amount
    // has its own limit, so only the start of the message is compared.
    const struct {
        const char* name;
        QString recv;
        QString lineAmt;
        QString memo;
        QString says;
    } cases[] = {
        {"due with a decimal point", QStringLiteral("12.000"), QStringLiteral("1"), {}, unreadable},
        {"due not a number", QStringLiteral("abc"), QStringLiteral("1"), {}, unreadable},
        {"due empty", QString(), QStringLiteral("1"), {}, unreadable},
        {"due beyond nine digits", QStringLiteral("1,000,000,000"), QStringLiteral("1"), {}, tooLarge},
        {"due beyond 32 bits", QStringLiteral("2,147,483,648"), QStringLiteral("1"), {}, tooLarge},
        {"due of four billion", QStringLiteral("4,000,000,000"), QStringLiteral("1"), {}, tooLarge},
        {"line amount beyond 32 bits", QStringLiteral("0"), QStringLiteral("9,999,999,999"), {}, QStringLiteral("너무 커서")},
        {"memo over 200 characters", QStringLiteral("0"), QStringLiteral("1"), QString(201, QChar(0xAC00)), QStringLiteral("메모")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        in.head.recvAmtText = c.recv;
        in.head.memo = c.memo;
        QStringList line = saleLine(QStringLiteral("1K"), QStringLiteral("1"));
        line[Amt - 1] = c.lineAmt;
        in.lines = {line};
        const QString result = save();
        EXPECT_TRUE(result.startsWith(QStringLiteral("refused: "))) << result.toStdString();
        EXPECT_TRUE(result.contains(c.says)) << result.toStdString();
        EXPECT_EQ(headText(QStringLiteral("ORDMEMO")), QStringLiteral("앞"));
        // The first save had no lines, so a single row here would come from a refused one.
        EXPECT_EQ(count(QStringLiteral("S_ORDERDETAIL")), 0);
    }
}

}  // namespace

namespace {

TEST_F(OpenOrderTest, AHeldOrderReadBackSavesAgainToTheSameRows)
{
    // The wait number and state are left empty, so that the hold fills them and the load has to
    // return values this input never had.
    in.head = {QStringLiteral("001"), QStringLiteral("O'Neil"), QStringLiteral("010"), QStringLiteral("2026"), 30000,
               QStringLiteral("전액"), QStringLiteral("메모 '1'"), QStringLiteral("수기"), QStringLiteral("20261214"), {}, {}, 10,
               12000, 0, QStringLiteral("408,000"), QStringLiteral("3"), QStringLiteral("12"), QStringLiteral("2"),
               QStringLiteral("[ 여 ]")};
    in.hold = true;
    QStringList second = saleLine(QStringLiteral("2K"), QStringLiteral("2"), QStringLiteral("A"));
    second[DcAmt - 1] = QStringLiteral("-1,000");
    in.lines = {saleLine(QStringLiteral("1KB/S"), QStringLiteral("1"), {}, QStringLiteral("B/S")), second};
    // Two alterations for one line: both rows must come back, in this order, while the units
    // follow the first, "2p".
    in.repairs = {repairRow(QStringLiteral("1KB/S"), QStringLiteral("2p")), repairRow(QStringLiteral("1KB/S"), QStringLiteral("1p"))};
    in.delivery = {{QStringLiteral("받는이"), QStringLiteral("010"), QStringLiteral("주소"), {}, QStringLiteral("1"),
                    QStringLiteral("3,000"), QStringLiteral("선불")}};
    ASSERT_EQ(save(), QStringLiteral("done"));
    const QStringList rows = children();

    // Loading works from the stored rows, so texts come back in their stored form and not as they
    // were typed.
    const std::optional<HeldOrder> held = logic.load(in.key);
    ASSERT_TRUE(held);
    EXPECT_EQ((QStringList{held->head.custName, held->head.memo, held->head.posGb, held->head.handDt, held->head.waitNo,
                           held->head.statNm, held->head.schDiv, held->schoolNm, held->receiptNo}),
              (QStringList{QStringLiteral("O'Neil"), QStringLiteral("메모 '1'"), QStringLiteral("수기"), QStringLiteral("20261214"),
                           QStringLiteral("001"), QStringLiteral("판매"), QStringLiteral("[ 여 ]"), QStringLiteral("한빛중"),
                           QStringLiteral("00001")}));
    EXPECT_EQ((QList<qint64>{held->head.g2bAmt, held->head.dcPro, held->head.dcAmt}), (QList<qint64>{30000, 10, 12000}));
    ASSERT_EQ(held->lines.size(), 2);
    // Five cells starting at the quantity. The two prices return without commas, the line amount
    // with them.
    EXPECT_EQ(held->lines.at(1).mid(Qty - 1, 5), (QStringList{QStringLiteral("2"), QStringLiteral("120000"), QStringLiteral("100000"),
                                                             QStringLiteral("B"), QStringLiteral("120,000")}));
    EXPECT_EQ(cell(held->lines.at(1), DcAmt), QStringLiteral("-1000"));
    ASSERT_EQ(held->repairs.size(), 2);
    // The second row shows the order is kept. The date has no dashes now, the amount no comma, and
    // the last cell holds the receipt number that the save drew.
    EXPECT_EQ(held->repairs.at(1), (QStringList{QStringLiteral("1KB/S"), QStringLiteral("1p"), QStringLiteral("기장"),
                                               QStringLiteral("줄임"), {}, {}, {}, QStringLiteral("3"), QStringLiteral("Cm"),
                                               QStringLiteral("20261220"), QStringLiteral("10"), {}, QStringLiteral("5000"),
                                               QStringLiteral("00001")}));
    // value() gives an empty default for a missing row or cell, so an absent parcel fails the
    // comparison instead of ending the program.
    EXPECT_EQ(held->delivery.value(0).value(5), QStringLiteral("3000"));

    // What came back, saved again, is what was there.
    in.head = held->head;
    // Set again by hand, because a save with an empty amount due is refused.
    in.head.recvAmtText = QStringLiteral("408,000");
    in.hold = true;
    in.lines = held->lines;
    in.repairs = held->repairs;
    in.delivery = held->delivery;
    // The input now mixes plain and grouped numbers and a date without dashes. It must lead to the
    // same rows as the typed form did.
    ASSERT_EQ(save(), QStringLiteral("done"));
    EXPECT_EQ(children(), rows);
    // Wait number 001 followed by receipt number 00001: saving a held order again draws neither
    // anew.
    EXPECT_EQ(saved.waitNo + saved.receiptNo, QStringLiteral("00100001"));
    const std::optional<HeldOrder> again = logic.load(in.key);
    ASSERT_TRUE(again);
    // Loading, saving and loading again changes nothing, so an order can be held any number of
    // times without drifting.
    EXPECT_EQ(again->lines, held->lines);
    EXPECT_EQ(again->repairs, held->repairs);
    EXPECT_EQ(again->delivery, held->delivery);
}

}  // namespace

namespace {

// Two terminals read the same order; what one stored since the other read it is never deleted,
// changed or turned back by the other's save, which writes nothing and says so.
TEST_F(OpenOrderTest, ASaveOnAStaleReadOfTheOrderWritesNothing)
{
    const OpenOrderInput read = in;  // both terminals read the order at write count 0
    in.lines = {saleLine(QStringLiteral("1A"), QStringLiteral("1"))};
    in.delivery = {{QStringLiteral("받는이"), QStringLiteral("010"), QStringLiteral("주소"), {}, QStringLiteral("1"),
                    QStringLiteral("3,000"), QStringLiteral("선불")}};
    ASSERT_EQ(save(), QStringLiteral("done"));
    // The save was made on count 0 and moved the order to 1, which makes the copy taken above
    // stale.
    EXPECT_EQ(saved.writeVer, 1);
    const QStringList stored = children();

    OpenOrderInput other = read;
    other.lines = {saleLine(QStringLiteral("1B"), QStringLiteral("2"))};
    other.head.memo = QStringLiteral("다른 단말기");
    // Called directly, since the save() helper would fetch the current count and hide the
    // staleness.
    const Outcome r = logic.save(other, &saved);
    EXPECT_TRUE(r.isRefused());
    EXPECT_EQ(logic.lastGuard(), OrderGuard::Changed);
    EXPECT_TRUE(r.text.contains(QStringLiteral("다른 단말기에서 그 사이에 바뀌었습니다")));
    EXPECT_EQ(children(), stored);
    EXPECT_EQ(headText(QStringLiteral("ORDMEMO")), QString());

    // Read again, the other terminal's save goes through.
    const std::optional<HeldOrder> again = logic.load(in.key);
    ASSERT_TRUE(again);
    EXPECT_EQ(again->writeVer, 1);
    // Only the count is renewed; the same contents that were refused before are now accepted.
    other.readVer = again->writeVer;
    EXPECT_TRUE(logic.save(other, &saved).ok());
    EXPECT_EQ(column(QStringLiteral("SELECT PKEY FROM S_ORDERDETAIL")), QStringList{QStringLiteral("1B")});
}

// A terminal whose held-order box still showed an order another completed: the take-back loads
// nothing and its save never writes the completed sale as open again.
TEST_F(OpenOrderTest, ACompletedOrderIsNeitherTakenBackNorWrittenAsOpenAgain)
{
    in.lines = {saleLine(QStringLiteral("1A"), QStringLiteral("1"))};
    in.head.statNm = QStringLiteral("판매");
    ASSERT_EQ(save(), QStringLiteral("done"));
    // The copy a terminal holds while the order is still open; the check below accepts it.
    const std::optional<HeldOrder> stale = logic.load(in.key);
    ASSERT_TRUE(stale);
    EXPECT_TRUE(OpenOrder::takeBackRefusal(*stale).ok());
    // The other terminal completes it.
    exec(QStringLiteral("UPDATE S_ORDERHEAD SET STATNM = '완료', BILLNO = '601A0015'"));

    // Read afresh, as the decision depends on the copy passed in: the same check that accepted the
    // stale copy refuses this one.
    const std::optional<HeldOrder> now = logic.load(in.key);
    ASSERT_TRUE(now);
    const Outcome refused = OpenOrder::takeBackRefusal(*now);
    EXPECT_TRUE(refused.isRefused());
    EXPECT_TRUE(refused.text.contains(QStringLiteral("이미 완료되었습니다")));

    // Puts the stale copy on the screen, including its open state 판매, which would reopen the sale
    // if it were written.
    in.readVer = stale->writeVer;
    in.head = stale->head;
    in.head.recvAmtText = QStringLiteral("0");
    EXPECT_TRUE(logic.save(in, &saved).isRefused());
    // The guard reports the completion itself, so the clerk is told more than that the order has
    // changed.
    EXPECT_EQ(logic.lastGuard(), OrderGuard::Completed);
    EXPECT_EQ(headText(QStringLiteral("STATNM")) + headText(QStringLiteral("BILLNO")), QStringLiteral("완료601A0015"));
    // The head update alone refuses a completed order too, whatever write count it is given.
    EXPECT_EQ(gfUpdateOrderHead(in.key, in.head, 0, QStringLiteral("20261215"), QStringLiteral("10:30")), db::One::NoRow);
    // The bill number is still there after the direct head update as well.
    EXPECT_EQ(headText(QStringLiteral("BILLNO")), QStringLiteral("601A0015"));
}

// Every text the save writes is held to its column in CP949 bytes, and an alteration's due date to
// the calendar; a refusal names the field and writes nothing.
TEST_F(OpenOrderTest, TextsBeyondTheirColumnsAndImpossibleDatesAreRefusedBeforeAnythingIsWritten)
{
    // A parcel row that is valid as it stands, so each case below has one bad cell at most.
    const QStringList parcel{QStringLiteral("받는이"), QStringLiteral("010"), QStringLiteral("주소"), {}, QStringLiteral("1"),
                             QStringLiteral("3,000"), QStringLiteral("선불")};
    // Columns count from 1 and 0 means the row is left alone. A Korean character takes two bytes
    // in CP949, so 201 of them need 402 bytes, 151 need 302 and 21 need 42. Each is the first
    // length past its limit, and counting characters instead of bytes would let the address
    // through. The dates have a believable shape but name no day.
    const struct {
        const char* name;
        int repairCol;  // 0: none
        QString repairText;
        int parcelCol;
        QString parcelText;
        QString says;
    } cases[] = {
        {"alteration memo of 4,000 characters", 12, QString(4000, QLatin1Char('x')), 0, {}, QStringLiteral("수선 1행의 수선메모")},
        {"alteration memo of 201 Korean characters", 12, QString(201, QChar(0xAC00)), 0, {}, QStringLiteral("수선메모")},
        {"alteration detail over its column", 4, QString(21, QChar(0xAC00)), 0, {}, QStringLiteral("수선내용1")},
        {"parcel address over 300 bytes", 0, {}, 3, QString(151, QChar(0xAC00)), QStringLiteral("택배 1행의 주소")},
        {"parcel memo over 300 bytes", 0, {}, 4, QString(301, QLatin1Char('m')), QStringLiteral("배송메모")},
        {"parcel receiver over 40 bytes", 0, {}, 1, QString(21, QChar(0xAC00)), QStringLiteral("받는분")},
        {"the 30th of February", 10, QStringLiteral("2026-02-30"), 0, {}, QStringLiteral("2026-02-30")},
        {"a thirteenth month", 10, QStringLiteral("2026-13-01"), 0, {}, QStringLiteral("2026-13-01")},
        {"a date cut short", 10, QStringLiteral("2026-12"), 0, {}, QStringLiteral("날짜가 아닙니다")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        in.lines = {saleLine(QStringLiteral("1K"), QStringLiteral("1"), {}, QStringLiteral("B/S"))};
        // Built anew for each case, as is the parcel row, so a bad cell does not carry over into
        // the next one.
        QStringList rep = repairRow(QStringLiteral("1K"), QStringLiteral("1p"));
        if (c.repairCol)
            rep[c.repairCol - 1] = c.repairText;
        in.repairs = {rep};
        QStringList p = parcel;
        if (c.parcelCol)
            p[c.parcelCol - 1] = c.parcelText;
        in.delivery = {p};
        const QString result = save();
        EXPECT_TRUE(result.startsWith(QStringLiteral("refused: "))) << result.toStdString();
        EXPECT_TRUE(result.contains(c.says)) << result.toStdString();
        // No save has gone through yet in this test, so all child tables must still be empty,
        // including those of the valid rows in the same input.
        EXPECT_EQ(children(), QStringList());
    }
    // At their columns' sizes and on real days, the same rows are stored.
    QStringList rep = repairRow(QStringLiteral("1K"), QStringLiteral("1p"), QStringLiteral("2028-02-29"));
    // 200 Korean characters are 400 bytes, and the address below with 150 is 300 bytes: both
    // exactly at their limits. The due date is 29 February of a leap year, which a check with a
    // fixed 28 days would refuse.
    rep[11] = QString(200, QChar(0xAC00));
    in.repairs = {rep};
    QStringList p = parcel;
    p[2] = QString(150, QChar(0xAC00));
    in.delivery = {p};
    ASSERT_EQ(save(), QStringLiteral("done"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT REPAIRENDDT FROM S_REPAIR")).toString(), QStringLiteral("20280229"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT DELIVERYADDR FROM S_DELIVERY")).toString(), p[2]);
}

}  // namespace
