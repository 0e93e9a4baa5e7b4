/*
 * Checks how a returned sale becomes a new open order, first in the database and then on the sale
 * screen. ResaleTest seeds one returned sale with alteration, unit and parcel rows, passes a
 * ResaleRequest to SaleResale::run and compares the rows written under the business date with
 * literals. ResaleScreen rings up, returns and backdates a sale through the screen, leaves another
 * customer's data on it, and hands the key filled in by run to showResoldOrder. That order
 * matters, because the screen loads the new order from the tables and so needs run to have
 * finished with done.
 */
#include "salescreenfixture.h"

#include "database.h"
#include "resale.h"
#include "saleentry.h"

#include "outcometext.h"
#include "otherconnection.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>

#include <limits>

namespace {

// Company, shop, order date and order number of the sale that SetUp seeds. The inserts there
// repeat these values as literals, so both have to change together.
const OrderKey kReturned{QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("20261210"), QStringLiteral("001")};
// Passed to run as the business date of the new order. SetUp has already used its number 001, so
// the first re-sale of a test is expected to get 002.
const QString kDay = QStringLiteral("20261214");

// Shop 01's returned sale 20261210/001: a girl of a high school, manual entry, a fixed discount
// of 35,000 of which 30,000 is its gift line, lines stored out of DETAILSEQ order, an alteration
// line in use and one set aside by a correction, unit rows and a parcel. Business date D is
// 2026-12-14, whose order 001 is taken.
class ResaleTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        gsCompany = QStringLiteral("01");
        session.store.storeCd = QStringLiteral("01");
        // The fields a new order must not inherit are filled on purpose: state, bill B1, waiting
        // number 003, received 219000 and the return stamp. CANCELDT is what makes the sale count
        // as returned. YYYY is 2025 here but 2026 on the lines, which shows that the new head
        // takes its year from the old head. The doubled quote stores O'Neil, so the copy has to
        // survive an apostrophe.
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, CUSTNAME, CUSTTEL, YYYY, G2BAMT,"
                            " G2BGUBUN, ORDMEMO, POSGB, HANDDT, REGDT, REGTM, WAITNO, STATNM, DCPRO, DCAMT, SALEAMT, RECVAMT,"
                            " RETUAMT, BILLNO, SCHBAN, SCHBUN, SCHLEV, SCHDIV, RECEIPTNO, CANCELDT, CANCELG2BAMT)"
                            " VALUES ('01', '01', '20261210', '001', '001', 'O''Neil', '010-1234-5678', '2025', 30000, '주관구매',"
                            " '오후 방문', '수기', '20261210', '20261210', '15:20', '003', '완료', 0, 35000, 0, 219000, 0, 'B1',"
                            " '3', '12', '2', '[ 여 ]', '00007', '2026-12-14 09:00:00', -30000)"));
        // Stored as 2, 1, 3, so a copy that relied on storage order would number the trousers 1.
        // Their 90000 for two pieces becomes a unit price of 45000.
        line(2, "2PT01", "PT01", "바지", 2, 90000, "", "D");
        line(1, "1JK01B/S", "JK01", "자켓", 1, 189000, "", "", "B/S");
        // The asterisk in GIVE marks the gift line. Its 30000 is inside the head's discount of
        // 35000, which leaves 5000 for the new order.
        line(3, "3TI01*", "TI01", "넥타이", 1, 30000, "*");
        // Both alterations hang on the jacket's PKEY and carry the old receipt number 00007.
        // REPAIRSEQ 1 is in use and must be copied; REPAIRSEQ 2 has USEYN 'N' and must stay
        // behind.
        exec(QStringLiteral("INSERT INTO S_REPAIR (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, REPAIRSEQ, REPAIRCNT, REPAIRITM, REPAIRENDDT,"
                            " REPAIRGB, REPAIRAMT, RECEIPTNO, USEYN) VALUES ('01', '01', '20261210', '001', '1JK01B/S', 1, '1p', '기장',"
                            " '20261218', '10', 5000, '00007', 'Y'), ('01', '01', '20261210', '001', '1JK01B/S', 2, '1p', '품',"
                            " '20261218', '10', 3000, '00007', 'N')"));
        // Two rows are in use, one for the jacket and one for the first pair of trousers; the
        // second pair's row is set to 'N'. Having at least one row in use is what makes a re-sale
        // draw a receipt number and copy the alterations, units and parcel.
        exec(QStringLiteral("INSERT INTO S_REPAIRDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, RESEQ, RESERVEDT, REPAIRDT, DELIVERY,"
                            " DEBENTDT, DEBENTTM, DEBENTURE, USEYN) VALUES"
                            " ('01', '01', '20261210', '001', '1JK01B/S', 1, '', '●', '', '', '', '', 'Y'),"
                            " ('01', '01', '20261210', '001', '2PT01', 1, '', '', '20261212', '20261212', '11:00', '택배', 'Y'),"
                            " ('01', '01', '20261210', '001', '2PT01', 2, '', '', '●', '', '', '', 'N')"));
        // The parcel refers to its line by DETAILSEQ and not by PKEY, so the copy is right only
        // while that number still points at the trousers in the new order.
        exec(QStringLiteral("INSERT INTO S_DELIVERY (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, DELIVERYSEQ, DELIVERYNAME, DELIVERYTEL,"
                            " DELIVERYADDR, DELIVERYMEMO, DELIVERYCNT, DELIVERYAMT, DELIVERYGB)"
                            " VALUES ('01', '01', '20261210', '001', 2, 1, '김수령', '010-5555-6666', '서울 중구', '문 앞', 2, 3000, '선불')"));
        // Takes order number 001 of the date and receipt number 00009. C_RECEIPTNO is still empty
        // at this point, so the expected 00010 can only follow from this head.
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, RECEIPTNO) VALUES ('01', '01', '20261214', '001', '00009')"));
    }

    // Adds one line to the returned sale. amt is the total of the line, and both unit prices are
    // amt / cnt in integer division, so cnt must not be 0 and should divide amt evenly. The texts
    // are UTF-8 because most of the names are Korean.
    void line(int seq, const char* pkey, const char* code, const char* name, int cnt, int amt, const char* give,
              const char* delivery = "", const char* repair = "")
    {
        exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, SCHOOLCD, SCHOOLNM, UNIFORMCD, UNIFORMNM,"
                            " YYYY, SEASON, ST, SIZETAB, SIZE, CNT, BPRICE, SPRICE, PRICEGU, AMT, RESERVE, REPAIR, PKEY, DCAMT, GIVE,"
                            " DELIVERY, UNIFORMLEN, SHOULDER, HEART, WAIST, HIP, SIZEMEMO) VALUES ('01', '01', '20261210', '001', ?,"
                            " '001', '새솔고', ?, ?, '2026', 'N', '6N', 'A', '100', ?, ?, ?, 'B', ?, '', ?, ?, 0, ?, ?, '72', '', '', '',"
                            " '', '길게')"),
             {seq, QString::fromUtf8(code), QString::fromUtf8(name), cnt, amt / cnt, amt / cnt, amt, QString::fromUtf8(repair),
              QString::fromUtf8(pkey), QString::fromUtf8(give), QString::fromUtf8(delivery)});
    }
    // The amount due has to arrive unchanged in RECVAMT of the new head, whatever the lines add up
    // to, so 12000 is chosen to match no sum of the sale.
    ResaleRequest request(qint64 amountDue = 12000) { return {kReturned, kDay, amountDue}; }

    // Every row of the five order tables, so a refusal can be shown to have written nothing.
    QStringList everything()
    {
        // The tables enter as row counts such as S_ORDERHEAD:2. The keys and receipt numbers of
        // the heads and the receipt counter follow as values, so a number drawn and not given back
        // shows up too.
        QStringList all;
        for (const char* t : {"S_ORDERHEAD", "S_ORDERDETAIL", "S_REPAIR", "S_REPAIRDETAIL", "S_DELIVERY"})
            all << QStringLiteral("%1:%2").arg(QLatin1String(t)).arg(count(QLatin1String(t)));
        // Joining text with NULL gives NULL in SQL, so a head without a receipt number would lose
        // its key here if COALESCE did not put a dash in its place.
        all << column(QStringLiteral("SELECT ORDDT || ORDSEQ || COALESCE(RECEIPTNO, '-') FROM S_ORDERHEAD ORDER BY ORDDT, ORDSEQ"));
        all << column(QStringLiteral("SELECT CAST(RECEIPTNO AS VARCHAR(9)) FROM C_RECEIPTNO"));
        return all;
    }
    // cols is an SQL expression pasted into the statement, because a bound value cannot name
    // columns; the order number is bound. The callers join several columns with bars to compare a
    // whole row in one string.
    QString newHead(const QString& cols, const QString& ordSeq = QStringLiteral("002"))
    {
        return scalar(QStringLiteral("SELECT %1 FROM S_ORDERHEAD WHERE ORDDT = '20261214' AND ORDSEQ = ?").arg(cols), {ordSeq}).toString();
    }
    // The statement must have exactly two placeholders, the order date first and the order number
    // second. It looks at order 002, the first one a test creates.
    QStringList copied(const QString& sql) { return column(sql, {kDay, QStringLiteral("002")}); }

    SaleResale logic;
};

// In the first head check the leading bars mean that state, bill and waiting number are empty
// strings, since COALESCE would print a dash for NULL, while CANCELDT really is NULL. The
// registration date is the business date from the request, but the time 10:30 comes from the
// terminal's clock.
TEST_F(ResaleTest, TheReturnedSaleBecomesANewOpenOrderOfTheBusinessDate)
{
    // Gives 001:3. No date filter is needed yet, because the order already present on the business
    // date has no lines; the comparison after the re-sale has to add one.
    const QStringList before = column(QStringLiteral("SELECT ORDSEQ || ':' || COUNT(*) FROM S_ORDERDETAIL GROUP BY ORDSEQ"));
    OrderKey created;
    ASSERT_EQ(what(logic.run(request(), &created)), QStringLiteral("done"));
    // The four key parts run together: 01, 01, 20261214 and 002.
    EXPECT_EQ(created.company + created.storeCd + created.ordDt + created.ordSeq, QStringLiteral("010120261214002"));

    // Open: no state, no bill, not returned; dated D; the amount due as shown; the entry mode kept.
    EXPECT_EQ(newHead(QStringLiteral("COALESCE(STATNM, '-') || '|' || COALESCE(BILLNO, '-') || '|' || COALESCE(WAITNO, '-') || '|'"
                                     " || COALESCE(CANCELDT, 'NULL') || '|' || CAST(CANCELG2BAMT AS VARCHAR(9)) || '|' || HANDDT || '|'"
                                     " || REGDT || '|' || REGTM || '|' || CAST(RECVAMT AS VARCHAR(9)) || '|' || CAST(SALEAMT AS VARCHAR(9))"
                                     " || '|' || CAST(RETUAMT AS VARCHAR(9)) || '|' || POSGB")),
              QStringLiteral("|||NULL|0|20261214|20261214|10:30|12000|0|0|수기"));
    // The customer, school, entry year, memo and transfer carried over; the discount without the gift line.
    EXPECT_EQ(newHead(QStringLiteral("SCHOOLCD || '|' || CUSTNAME || '|' || CUSTTEL || '|' || YYYY || '|' || SCHBAN || '|' || SCHBUN"
                                     " || '|' || SCHLEV || '|' || SCHDIV || '|' || ORDMEMO || '|' || G2BGUBUN || '|'"
                                     " || CAST(G2BAMT AS VARCHAR(9)) || '|' || CAST(DCPRO AS VARCHAR(9)) || '|' || CAST(DCAMT AS VARCHAR(9))")),
              QStringLiteral("001|O'Neil|010-1234-5678|2025|3|12|2|[ 여 ]|오후 방문|주관구매|30000|0|5000"));

    // The lines in DETAILSEQ order, renumbered from 1, every value and PKEY as it was.
    EXPECT_EQ(copied(QStringLiteral("SELECT CAST(DETAILSEQ AS VARCHAR(3)) || '|' || PKEY || '|' || UNIFORMNM || '|' || CAST(CNT AS VARCHAR(3))"
                                    " || '|' || CAST(BPRICE AS VARCHAR(9)) || '|' || CAST(AMT AS VARCHAR(9)) || '|' || GIVE || '|'"
                                    " || DELIVERY || '|' || REPAIR || '|' || UNIFORMLEN || '|' || SIZEMEMO"
                                    " FROM S_ORDERDETAIL WHERE ORDDT = ? AND ORDSEQ = ? ORDER BY DETAILSEQ")),
              (QStringList{QStringLiteral("1|1JK01B/S|자켓|1|189000|189000|||B/S|72|길게"),
                           QStringLiteral("2|2PT01|바지|2|45000|90000||D||72|길게"),
                           QStringLiteral("3|3TI01*|넥타이|1|30000|30000|*|||72|길게")}));

    // Unit rows in use: the shop's next receipt number, and the rows in use copied under their PKEY.
    EXPECT_EQ(newHead(QStringLiteral("RECEIPTNO")), QStringLiteral("00010"));
    // One row is expected, so no sort is needed. The copy carries 00010 like the new head; had it
    // kept 00007, the alteration would still belong to the old receipt.
    EXPECT_EQ(copied(QStringLiteral("SELECT PKEY || '|' || CAST(REPAIRSEQ AS VARCHAR(3)) || '|' || REPAIRITM || '|' || REPAIRENDDT"
                                    " || '|' || CAST(REPAIRAMT AS VARCHAR(9)) || '|' || RECEIPTNO || '|' || USEYN"
                                    " FROM S_REPAIR WHERE ORDDT = ? AND ORDSEQ = ?")),
              QStringList{QStringLiteral("1JK01B/S|1|기장|20261218|5000|00010|Y")});
    // The bars at the end of the jacket's row are four empty fields. Dates, time and carrier of
    // the trousers come over as they were, and RESEQ 2 does not appear because it was not in use.
    EXPECT_EQ(copied(QStringLiteral("SELECT PKEY || '|' || CAST(RESEQ AS VARCHAR(3)) || '|' || REPAIRDT || '|' || DELIVERY || '|'"
                                    " || DEBENTDT || '|' || DEBENTTM || '|' || DEBENTURE FROM S_REPAIRDETAIL"
                                    " WHERE ORDDT = ? AND ORDSEQ = ? ORDER BY PKEY, RESEQ")),
              (QStringList{QStringLiteral("1JK01B/S|1|●||||"), QStringLiteral("2PT01|1||20261212|20261212|11:00|택배")}));
    EXPECT_EQ(copied(QStringLiteral("SELECT CAST(DETAILSEQ AS VARCHAR(3)) || '|' || DELIVERYNAME || '|' || DELIVERYADDR || '|'"
                                    " || CAST(DELIVERYAMT AS VARCHAR(9)) || '|' || DELIVERYGB FROM S_DELIVERY WHERE ORDDT = ? AND ORDSEQ = ?")),
              QStringList{QStringLiteral("2|김수령|서울 중구|3000|선불")});

    // The returned sale itself is not touched.
    EXPECT_EQ(column(QStringLiteral("SELECT ORDSEQ || ':' || COUNT(*) FROM S_ORDERDETAIL WHERE ORDDT = '20261210' GROUP BY ORDSEQ")), before);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CANCELDT FROM S_ORDERHEAD WHERE ORDDT = '20261210'")).toString(),
              QStringLiteral("2026-12-14 09:00:00"));

    // Pressed again (the screens were not closed), it makes another order with the next number.
    ASSERT_EQ(what(logic.run(request(), &created)), QStringLiteral("done"));
    // Nothing on the returned sale records that it was sold again, so a second run is accepted and
    // counts on from 002.
    EXPECT_EQ(created.ordSeq, QStringLiteral("003"));
    // The counter now holds 00010 from the first run and moves on by one.
    EXPECT_EQ(newHead(QStringLiteral("RECEIPTNO"), QStringLiteral("003")), QStringLiteral("00011"));
    EXPECT_TRUE(sink.shown.isEmpty());
}

// With DCPRO 0 the new discount is DCAMT less the gift lines, 35000 - 30000 = 5000. With a
// percentage DCAMT counts as 0 before the gift lines come off, so 5000 at 10 percent gives 0, or
// -30000 with the gift mark. DCPRO itself is carried over in both situations.
TEST_F(ResaleTest, TheDiscountCarriesTheFixedAmountLessTheGiftLines)
{
    struct Case {
        int dcPro;
        int dcAmt;
        const char* give;  // of the 30,000 line
        const char* expected;
    } cases[] = {
        {0, 35000, "*", "5000"},
        {10, 5000, "", "0"},       // a percentage is taken again from the new total
        {10, 5000, "*", "-30000"},
        {0, 0, "", "0"},
    };
    // Each case leaves another order on the same date, so the four cases expect 002 to 005.
    int seq = 2;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        // Discount and gift mark are both rewritten for every case, so none depends on what the
        // case before it left.
        exec(QStringLiteral("UPDATE S_ORDERHEAD SET DCPRO = ?, DCAMT = ? WHERE ORDDT = '20261210'"), {c.dcPro, c.dcAmt});
        exec(QStringLiteral("UPDATE S_ORDERDETAIL SET GIVE = ? WHERE ORDDT = '20261210' AND DETAILSEQ = 3"), {QString::fromUtf8(c.give)});
        OrderKey created;
        ASSERT_EQ(what(logic.run(request(), &created)), QStringLiteral("done"));
        const QString ordSeq = QStringLiteral("%1").arg(seq++, 3, 10, QLatin1Char('0'));
        ASSERT_EQ(created.ordSeq, ordSeq);
        EXPECT_EQ(newHead(QStringLiteral("CAST(DCAMT AS VARCHAR(9))"), ordSeq), QString::fromUtf8(c.expected));
        EXPECT_EQ(newHead(QStringLiteral("CAST(DCPRO AS VARCHAR(9))"), ordSeq), QString::number(c.dcPro));
    }
}

TEST_F(ResaleTest, WithoutUnitRowsInUseNoReceiptNumberIsDrawnAndNothingIsCopied)
{
    // The alteration with REPAIRSEQ 1 and the parcel are left as they are. Nothing of them may be
    // copied all the same, which shows that the unit rows alone decide.
    exec(QStringLiteral("UPDATE S_REPAIRDETAIL SET USEYN = 'N'"));
    OrderKey created;
    ASSERT_EQ(what(logic.run(request(), &created)), QStringLiteral("done"));
    // The word NULL proves that the column was left unset and does not hold an empty string.
    EXPECT_EQ(newHead(QStringLiteral("COALESCE(RECEIPTNO, 'NULL')")), QStringLiteral("NULL"));
    EXPECT_EQ(count(QStringLiteral("C_RECEIPTNO")), 0);
    for (const char* t : {"S_REPAIR", "S_REPAIRDETAIL", "S_DELIVERY"})
        EXPECT_EQ(count(QLatin1String(t), QStringLiteral("ORDDT = '20261214'")), 0) << t;
    EXPECT_EQ(count(QStringLiteral("S_ORDERDETAIL"), QStringLiteral("ORDDT = '20261214'")), 3);
}

// The cases share one database and run in the order listed, so each arrange works on what the
// earlier ones left and must undo whatever would cause a different refusal. The amount due is
// widened to 64 bits before 1 is added, which gives 2147483648 without overflow.
TEST_F(ResaleTest, RefusalsWriteNothing)
{
    struct Case {
        const char* name;
        std::function<void()> arrange;
        ResaleRequest request;
    } cases[] = {
        {"no head", [] {}, {{QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("20261210"), QStringLiteral("009")}, kDay, 0}},
        {"amount due beyond the head's column", [] {}, request(qint64(std::numeric_limits<qint32>::max()) + 1)},
        {"no business date", [] {}, {kReturned, QString(), 0}},
        {"not returned", [this] { exec(QStringLiteral("UPDATE S_ORDERHEAD SET CANCELDT = NULL WHERE ORDDT = '20261210'")); }, request()},
        {"no lines", [this] {
             // The case before cleared CANCELDT. A stamp has to be back, or this sale would be
             // refused as not returned before its lines are looked at.
             exec(QStringLiteral("UPDATE S_ORDERHEAD SET CANCELDT = 'x' WHERE ORDDT = '20261210'"));
             exec(QStringLiteral("UPDATE S_ORDERDETAIL SET ORDSEQ = '900'"));
         }, request()},
        {"the day's numbers used up", [this] {
             // Brings the lines back from order 900, so that the used-up numbers are the one
             // reason left to refuse.
             exec(QStringLiteral("UPDATE S_ORDERDETAIL SET ORDSEQ = '001'"));
             // The order already on the date moves from 001 to 999, after which three digits have
             // no next number.
             exec(QStringLiteral("UPDATE S_ORDERHEAD SET ORDSEQ = '999' WHERE ORDDT = '20261214'"));
         }, request()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.arrange();
        // Taken after arrange, which writes to the tables itself.
        const QStringList arranged = everything();
        // Filled with a marker so that a key written before the refusal would be noticed.
        OrderKey created{QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x"), QStringLiteral("x")};
        const Outcome r = logic.run(c.request, &created);
        EXPECT_TRUE(r.isRefused()) << what(r).toStdString();
        EXPECT_FALSE(r.text.isEmpty());
        EXPECT_EQ(created.ordSeq, QStringLiteral("x"));
        EXPECT_EQ(everything(), arranged);
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(ResaleTest, AFailureAfterTheNumberLeavesNothingAndTheNextPressStartsOver)
{
    // Read before the rename, since everything() counts S_DELIVERY under its usual name.
    const QStringList before = everything();
    // The parcel copy, the last statement, fails.
    exec(QStringLiteral("ALTER TABLE S_DELIVERY RENAME TO S_DELIVERY_AWAY"));
    OrderKey created;
    EXPECT_EQ(what(logic.run(request(), &created)), QStringLiteral("failed"));
    EXPECT_EQ(sink.shown.size(), 1) << "reported once, by the database layer";
    // An order number had been chosen by then, but the caller must not get the key of an order
    // that was rolled back.
    EXPECT_TRUE(created.ordSeq.isEmpty());
    exec(QStringLiteral("ALTER TABLE S_DELIVERY_AWAY RENAME TO S_DELIVERY"));
    EXPECT_EQ(everything(), before) << "no head, lines, copies or receipt number left behind";

    ASSERT_EQ(what(logic.run(request(), &created)), QStringLiteral("done"));
    // The same 002 and 00010 as in a run without a failure: the rollback returned both numbers.
    EXPECT_EQ(created.ordSeq, QStringLiteral("002"));
    EXPECT_EQ(newHead(QStringLiteral("RECEIPTNO")), QStringLiteral("00010"));
}

// The hook runs with the chosen number before the head is inserted. On the first call the other
// terminal takes 002, so this terminal's insert collides and run has to choose again; on the
// second call, with 003, the hook does nothing.
TEST_F(ResaleTest, AnotherTerminalNumberingAtOnceKeepsItsOrder)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's write lock rules the race out";
    QStringList tried;
    // The competing insert needs a connection of its own; on the test's connection it would become
    // part of the transaction it is meant to disturb.
    OtherConnection other(QStringLiteral("other_terminal"));
    ASSERT_TRUE(other.isOpen()) << qPrintable(other.lastError());
    db::setNumberingRaceHook([&](const QString& number) {
        tried << number;
        if (tried.size() > 1)
            return;
        ASSERT_TRUE(other.exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, CUSTNAME) VALUES ('01', '01', '20261214', ?, 'OTHER')"),
                               {number}))
            << qPrintable(other.lastError());
    });
    OrderKey created;
    const Outcome r = logic.run(request(), &created);
    // The hook refers to local variables of this test, so it is removed before the first ASSERT
    // that could leave the function.
    db::setNumberingRaceHook({});
    ASSERT_EQ(what(r), QStringLiteral("done"));
    EXPECT_EQ(created.ordSeq, QStringLiteral("003"));
    // Everything went into this terminal's own order; the other's stays as it wrote it.
    EXPECT_EQ(newHead(QStringLiteral("COALESCE(CUSTNAME, '') || '|' || COALESCE(RECEIPTNO, '')"), QStringLiteral("002")), QStringLiteral("OTHER|"));
    // Lines copied under the number first chosen would have landed in the other terminal's order.
    EXPECT_EQ(count(QStringLiteral("S_ORDERDETAIL"), QStringLiteral("ORDDT = '20261214' AND ORDSEQ = '002'")), 0);
    EXPECT_EQ(newHead(QStringLiteral("CUSTNAME"), QStringLiteral("003")), QStringLiteral("O'Neil"));
    EXPECT_EQ(count(QStringLiteral("S_ORDERDETAIL"), QStringLiteral("ORDDT = '20261214' AND ORDSEQ = '003'")), 3);
}

// ---------------------------------------------------------------------------------------------
// The sale screen after the commit.

class ResaleScreen : public SaleScreenTest {
protected:
    void SetUp() override
    {
        SaleScreenTest::SetUp();
        sale = openDay();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use sale
        // without a check.
        ASSERT_NE(sale, nullptr);
        // A sale of two jackets, saved, completed and returned on an earlier day.
        ringUp(sale, QStringLiteral("한빛중"));
        ASSERT_TRUE(sale->Update_OrderHead_RTN());
        // The key is kept now, because resetting the screen and showing the new order both change
        // session.order.
        returned = {gsCompany, session.store.storeCd, session.order.ordDt, session.order.ordSeq};
        // Head and lines are moved to the same earlier date, or the lines would no longer belong
        // to the head. The 7000 is the discount that the totals check expects to find again.
        exec(QStringLiteral("UPDATE S_ORDERHEAD SET ORDDT = '20261201', STATNM = '완료', BILLNO = 'B1', DCAMT = 7000,"
                            " CANCELDT = '2026-12-02 10:00:00', HANDDT = '20261201'"));
        exec(QStringLiteral("UPDATE S_ORDERDETAIL SET ORDDT = '20261201'"));
        returned.ordDt = QStringLiteral("20261201");
        // The screen holds another customer's order when the re-sale comes.
        sale->cmdRthBtn_Click(6);
        leaveAnotherOrderOnScreen();
        // Messages from the preparation are dropped, so the tests count from zero.
        sink.shown.clear();
    }
    void leaveAnotherOrderOnScreen()
    {
        // The reset screen with one line of another order, as the clerk left it.
        sale->SP1->setMaxRows(1);
        sale->SP1->setText(1, salecol::SchoolCd, QStringLiteral("999"));
        sale->lblSchool[3]->setText(QStringLiteral("앞손님"));
        sale->ordSeqTag = QStringLiteral("777");
        // Value 5 is the amount due. The tests pass what is shown there to run, so this 5000 ends
        // up in RECVAMT of the new order.
        sale->showValue(5, 5000);
    }
    // A picture of the screen taken before and after a call. The defaulted comparison covers all
    // members, so a field added here is compared without further work.
    struct Shown {
        int rows;
        QString firstCell, customer, ordSeqTag, gradeYearTag, saleDateTag, date, amountDue;
        bool operator==(const Shown&) const = default;
    };
    Shown shown() const
    {
        return {sale->SP1->MaxRows(), sale->SP1->text(1, salecol::SchoolCd), sale->lblSchool[3]->text(), sale->ordSeqTag,
                sale->gradeYearTag, sale->saleDateTag, sale->lblTop[2]->text(), sale->lblValue[5]->text()};
    }

    frmSale01* sale = nullptr;
    OrderKey returned;
};

TEST_F(ResaleScreen, TheNewOrderIsShownOpenWithItsFirstLineAndTotals)
{
    // The session keeps the date with dashes, while order keys use eight digits.
    const QString day = QDate::fromString(session.store.saleDate, QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("yyyyMMdd"));
    // Read while the returned sale is the only head; after the re-sale a query without a filter
    // could pick either one.
    const QString year = scalar(QStringLiteral("SELECT YYYY FROM S_ORDERHEAD")).toString();
    OrderKey created;
    ASSERT_EQ(what(SaleResale().run({returned, day, sale->shownValue(5)}, &created)), QStringLiteral("done"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT RECVAMT FROM S_ORDERHEAD WHERE ORDDT = ?"), {day}).toLongLong(), 5000);

    ASSERT_TRUE(sale->showResoldOrder(created.ordDt, created.ordSeq));
    EXPECT_EQ(session.order.ordDt, day);
    EXPECT_EQ(session.order.ordSeq, created.ordSeq);
    EXPECT_TRUE(session.order.statNm.isEmpty());
    EXPECT_EQ(sale->ordSeqTag, created.ordSeq);
    EXPECT_EQ(sale->saleDateTag, day);
    // The label shows month and day, so 20261214 would read 12-14.
    EXPECT_EQ(sale->lblTop[2]->text(), day.mid(4, 2) + QLatin1Char('-') + day.right(2));
    EXPECT_EQ(sale->gradeYearTag, year.right(2));
    EXPECT_EQ(session.order.ordYear, year);
    EXPECT_EQ(sale->lblSchool[3]->text(), QStringLiteral("O'Neil"));
    EXPECT_EQ(sale->lblSchool[5]->text(), QStringLiteral("3"));
    EXPECT_EQ(sale->cmdTopBtn[0]->text(), QStringLiteral("POS"));
    ASSERT_EQ(sale->SP1->MaxRows(), 2);
    EXPECT_EQ(sale->SP1->activeRow(), 1);
    EXPECT_EQ(sale->msUniformCd, sale->SP1->text(1, salecol::ItemCd));
    EXPECT_EQ(sale->SP3->DataRowCnt(), 0);
    // The totals of the loaded lines: the amount due recomputed with the carried discount.
    const qint64 lines = amountValue(sale->SP1->text(1, salecol::Amt)) + amountValue(sale->SP1->text(2, salecol::Amt));
    EXPECT_EQ(sale->totalValue(1), lines);
    EXPECT_EQ(sale->totalValue(4), 7000);
    // The amount due is worked out from the lines and the discount. The 5000 of the other
    // customer, although stored in RECVAMT, must not stay on the screen.
    EXPECT_EQ(sale->totalValue(5), lines - 7000 - sale->totalValue(2));

    // The next save of the sale screen writes the new order, never the returned one.
    ASSERT_TRUE(sale->Update_OrderHead_RTN());
    // Still two lines, so the save replaced those of the new order and did not add to them.
    EXPECT_EQ(count(QStringLiteral("S_ORDERDETAIL"), QStringLiteral("ORDDT = ?"), {day}), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT STATNM || BILLNO FROM S_ORDERHEAD WHERE ORDDT = '20261201'")).toString(),
              QStringLiteral("완료B1"));
}

TEST_F(ResaleScreen, AnOrderThatCannotBeReadLeavesTheScreenAsItWas)
{
    const QString day = QDate::fromString(session.store.saleDate, QStringLiteral("yyyy-MM-dd")).toString(QStringLiteral("yyyyMMdd"));
    OrderKey created;
    ASSERT_EQ(what(SaleResale().run({returned, day, sale->shownValue(5)}, &created)), QStringLiteral("done"));
    const Shown before = shown();
    // The session's order is not part of Shown and is compared separately.
    const QString ordSeq = session.order.ordSeq;

    // Makes one of the reads behind the display fail. For the screen to stay as it was,
    // showResoldOrder has to finish reading before it changes a field.
    exec(QStringLiteral("ALTER TABLE S_DELIVERY RENAME TO S_DELIVERY_AWAY"));
    EXPECT_FALSE(sale->showResoldOrder(created.ordDt, created.ordSeq));
    exec(QStringLiteral("ALTER TABLE S_DELIVERY_AWAY RENAME TO S_DELIVERY"));
    EXPECT_EQ(sink.shown.size(), 1) << "the failed read, once";
    EXPECT_TRUE(shown() == before);
    EXPECT_EQ(session.order.ordSeq, ordSeq);

    // A refused re-sale never reaches the screen: the caller only shows an order after its commit.
    sink.shown.clear();
    EXPECT_TRUE(SaleResale().run({returned, day, qint64(std::numeric_limits<qint32>::max()) + 1}, &created).isRefused());
    EXPECT_TRUE(shown() == before);
}

}  // namespace
