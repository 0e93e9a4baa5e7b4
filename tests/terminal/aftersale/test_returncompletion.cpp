/*
 * Checks the completion of a return, first its record in the database and then the printed
 * receipt. ReturnCompletion::record stamps the order head, copies the order's lines into S_RETURN
 * under a number counted per shop and business date, and releases the roster entry that holds the
 * same bill number; the tests read the three tables back as joined strings. ReturnReceiptTest
 * needs no order rows: it hands a ReprintRequest and payment rows to receiptText and printReceipt
 * and compares the text with the bytes written to a file. The logic object works on the fixture's
 * session, so a changed printer setting counts from the next call on.
 */
#include "cp949.h"
#include "database.h"
#include "receiptprinter.h"
#include "returncompletion.h"
#include "saleentry.h"
#include "terminalfixture.h"

#include "outcometext.h"
#include "slipexpect.h"
#include "receiptfile.h"
#include "testhome.h"
#include "otherconnection.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

// The literals are split because d is a hexadecimal digit: written in one piece, \x1bd would be
// read as a single escape and not as ESC followed by the letter d.
const QByteArray kEnd = QByteArray("\x1b" "d\x04" "\x1b" "d\x04" "\x1b" "i");

// Builds one row of the payment grid. PayAmt gets the amount without its sign and AppAmt the
// amount with it, so -72000 is stored as 72000 in the first and as -72000 in the second.
PaymentRow payment(const char* name, qint64 amt, const char* type, const char* info, const char* appNo, const char* gita)
{
    PaymentRow row;
    row.setText(paycol::PayName, QString::fromUtf8(name));
    row.setText(paycol::PayAmt, amountText(amt < 0 ? -amt : amt));
    row.setText(paycol::PayType, QString::fromUtf8(type));
    row.setText(paycol::PayInfoNo, QString::fromUtf8(info));
    row.setText(paycol::AppNo, QString::fromUtf8(appNo));
    row.setText(paycol::AppGita, QString::fromUtf8(gita));
    row.setText(paycol::AppAmt, amountText(amt));
    return row;
}

// Shop 01 opened on business date 2026-12-14 (the terminal's clock says the 15th), a completed
// school-led sale 001 of three lines with bill number B1, and the roster entry holding that bill.
class ReturnCompletionTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        gsCompany = QStringLiteral("01");
        session.store.storeCd = QStringLiteral("01");
        // Differs from the admin in the roster rows, so UPDUSER tells whether an entry was changed
        // by the completion.
        gsUserId = QStringLiteral("clerk");
        addSale(QStringLiteral("001"), QStringLiteral("B1"), 30000);
        roster(1, QStringLiteral("B1"));
        // An entry with another bill number, which a release of B1 must leave alone.
        roster(2, QStringLiteral("B2"));
    }

    // Adds a completed sale with the same three lines whatever the order. CANCELDT and
    // CANCELG2BAMT are not set, so heads() shows it as NULL and 0, the state of a sale that is not
    // returned. The shop is a parameter because two shops may use the same order number on one
    // date.
    void addSale(const QString& ordSeq, const QString& billNo, qint64 g2bAmt, const QString& storeCd = QStringLiteral("01"))
    {
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, STATNM, BILLNO, G2BAMT, SCHOOLCD)"
                            " VALUES ('01', ?, '20261210', ?, '완료', ?, ?, '001')"),
             {storeCd, ordSeq, billNo, g2bAmt});
        // One array of texts holds names and numbers alike; count and amount are turned into
        // integers when bound. The tie costs 0, so a line without an amount is copied as well.
        const char* items[][4] = {{"JK01", "동복자켓", "1", "189000"}, {"PT01", "바지", "2", "90000"}, {"TI01", "넥타이", "1", "0"}};
        for (int i = 0; i < 3; ++i)
            exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, SCHOOLCD, SCHOOLNM, UNIFORMCD,"
                                " UNIFORMNM, YYYY, SEASON, ST, SIZETAB, SIZE, CNT, AMT, PKEY)"
                                " VALUES ('01', ?, '20261210', ?, ?, '001', '한빛중', ?, ?, '2026', 'N', '6N', 'A', '100', ?, ?, ?)"),
                 {storeCd, ordSeq, i + 1, QString::fromUtf8(items[i][0]), QString::fromUtf8(items[i][1]),
                  QString::fromUtf8(items[i][2]).toInt(), QString::fromUtf8(items[i][3]).toInt(),
                  QStringLiteral("%1%2").arg(i + 1).arg(QString::fromUtf8(items[i][0]))});
    }
    // The bill number is what connects an entry with a sale. UPDDT is not set here, so a value
    // found there later was written by the release.
    void roster(int seq, const QString& billNo)
    {
        exec(QStringLiteral("INSERT INTO C_G2B_STUDENT (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, G2BSEQ, STUDNAME, G2BSTATE, G2BAMT,"
                            " G2BCHOICE, BILLNO, UPDUSER) VALUES ('01', '2026', 'N', '01', '001', ?, '학생', '1', 30000, '1', ?, 'admin')"),
             {seq, billNo});
    }
    // The defaults describe the return of sale 001. The return date is passed in because it is the
    // business date, one day behind the terminal's clock. A sale that is not school-led passes a
    // null bill number.
    ReturnRequest request(const QString& ordSeq = QStringLiteral("001"), const QString& billNo = QStringLiteral("B1"),
                          const QString& retDt = QStringLiteral("20261214"), const QString& storeCd = QStringLiteral("01"))
    {
        return {{QStringLiteral("01"), storeCd, QStringLiteral("20261210"), ordSeq}, retDt, QStringLiteral("단순변심"), billNo,
                QStringLiteral("clerk")};
    }
    // Reads as shop/return date/return number/order number/line, for example
    // 01/20261214/001/001/1. The sort makes the result independent of the order of writing.
    QStringList returnRows()
    {
        return column(QStringLiteral("SELECT STORECD || '/' || RETDT || '/' || RETSEQ || '/' || ORDSEQ || '/' || CAST(DETAILSEQ AS VARCHAR(5))"
                                     " FROM S_RETURN ORDER BY STORECD, RETDT, RETSEQ, DETAILSEQ"));
    }
    // Reads as order number, return stamp and cancelled amount: 001:NULL:0 before a return and
    // 001, the stamp and -30000 after it.
    QStringList heads()
    {
        return column(QStringLiteral("SELECT ORDSEQ || ':' || COALESCE(CANCELDT, 'NULL') || ':' || CAST(CANCELG2BAMT AS VARCHAR(12))"
                                     " FROM S_ORDERHEAD ORDER BY STORECD, ORDSEQ"));
    }
    // An untouched entry reads 1:1:30000:1:B1:admin, a released one 1:2:0:::clerk. A NULL in one
    // of the joined columns would turn the whole text to NULL, so the release has to write empty
    // strings.
    QStringList rosters()
    {
        return column(QStringLiteral("SELECT CAST(G2BSEQ AS VARCHAR(3)) || ':' || G2BSTATE || ':' || CAST(G2BAMT AS VARCHAR(12)) || ':'"
                                     " || G2BCHOICE || ':' || BILLNO || ':' || UPDUSER FROM C_G2B_STUDENT ORDER BY G2BSEQ"));
    }

    ReturnCompletion logic{session};
};

TEST_F(ReturnCompletionTest, StampsTheHeadCopiesEveryLineAndReleasesTheRoster)
{
    ReturnRecorded done;
    ASSERT_EQ(what(logic.record(request(), &done)), QStringLiteral("done"));
    EXPECT_EQ(done.retSeq, QStringLiteral("001"));
    // The stamp follows the clock, so its form is checked here and its value is then used to find
    // the same text in the head.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d$")).match(done.cancelDt).hasMatch())
        << done.cancelDt.toStdString();
    // The cancelled amount is the sale's 30000 with its sign turned.
    EXPECT_EQ(heads(), QStringList{QStringLiteral("001:%1:-30000").arg(done.cancelDt)});
    // The state remains as it was; a return is recognised by CANCELDT.
    EXPECT_EQ(scalar(QStringLiteral("SELECT STATNM FROM S_ORDERHEAD")).toString(), QStringLiteral("완료"));

    // Each copied line has the date, number, reason and user of the return next to the item's own
    // values and the key of the order it came from.
    EXPECT_EQ(column(QStringLiteral("SELECT RETDT || '|' || RETSEQ || '|' || CAST(DETAILSEQ AS VARCHAR(3)) || '|' || UNIFORMCD || '|'"
                                    " || UNIFORMNM || '|' || CAST(CNT AS VARCHAR(9)) || '|' || CAST(AMT AS VARCHAR(9)) || '|' || RETMEMO"
                                    " || '|' || ORDDT || '|' || ORDSEQ || '|' || REGUSER || '|' || ST || '|' || SIZE"
                                    " FROM S_RETURN ORDER BY DETAILSEQ")),
              (QStringList{
                  QStringLiteral("20261214|001|1|JK01|동복자켓|1|189000|단순변심|20261210|001|clerk|6N|100"),
                  QStringLiteral("20261214|001|2|PT01|바지|2|90000|단순변심|20261210|001|clerk|6N|100"),
                  QStringLiteral("20261214|001|3|TI01|넥타이|1|0|단순변심|20261210|001|clerk|6N|100"),
              }));

    // Released to "not taking part", the amount owed back to 0; the other student's entry stays.
    const QStringList after = rosters();
    EXPECT_EQ(after.value(0), QStringLiteral("1:2:0:::clerk"));
    EXPECT_EQ(after.value(1), QStringLiteral("2:1:30000:1:B2:admin"));
    EXPECT_FALSE(scalar(QStringLiteral("SELECT UPDDT FROM C_G2B_STUDENT WHERE G2BSEQ = 1")).toString().isEmpty());

    // Comparing with a filled optional also fails when no answer came back at all.
    EXPECT_EQ(logic.isReturned(request().key), std::optional<bool>(true));
    // An order that does not exist is answered with false and not with an empty optional.
    EXPECT_EQ(logic.isReturned({QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("20261210"), QStringLiteral("009")}),
              std::optional<bool>(false));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(ReturnCompletionTest, ANotSchoolLedSaleTouchesNoRosterEntry)
{
    // A null bill number and an amount of 0 stand for a sale outside the school-led scheme.
    addSale(QStringLiteral("002"), QString(), 0);
    // The second argument is left out here; a caller that does not need the return number and
    // stamp can do without them.
    ASSERT_EQ(what(logic.record(request(QStringLiteral("002"), QString()))), QStringLiteral("done"));
    EXPECT_EQ(rosters(), (QStringList{QStringLiteral("1:1:30000:1:B1:admin"), QStringLiteral("2:1:30000:1:B2:admin")}));
    EXPECT_EQ(count(QStringLiteral("S_RETURN")), 3);
}

// The cases run one after another on the same tables, and their order decides the numbers. 002
// follows because the first return is already stored, while a new date or another shop starts
// again at 001.
TEST_F(ReturnCompletionTest, ReturnNumbersCountPerShopAndBusinessDate)
{
    addSale(QStringLiteral("002"), QStringLiteral("B2"), 0);
    addSale(QStringLiteral("003"), QString(), 0);
    // The same order number in shop 02, so a count or a copy that left out the shop would mix the
    // two sales.
    addSale(QStringLiteral("001"), QString(), 0, QStringLiteral("02"));
    struct Case {
        ReturnRequest request;
        const char* retSeq;
    } cases[] = {
        {request(QStringLiteral("001")), "001"},
        {request(QStringLiteral("002"), QStringLiteral("B2")), "002"},                       // same shop and date
        {request(QStringLiteral("003"), QString(), QStringLiteral("20261215")), "001"},      // the next business date
        {request(QStringLiteral("001"), QString(), QStringLiteral("20261214"), QStringLiteral("02")), "001"},  // another shop
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.retSeq);
        ReturnRecorded done;
        ASSERT_EQ(what(logic.record(c.request, &done)), QStringLiteral("done"));
        EXPECT_EQ(done.retSeq, QString::fromUtf8(c.retSeq));
    }
    // Four returns of three lines give twelve rows. Shop 02 comes last, and no order's lines
    // appear under another return number.
    EXPECT_EQ(returnRows(), (QStringList{
                                QStringLiteral("01/20261214/001/001/1"), QStringLiteral("01/20261214/001/001/2"),
                                QStringLiteral("01/20261214/001/001/3"), QStringLiteral("01/20261214/002/002/1"),
                                QStringLiteral("01/20261214/002/002/2"), QStringLiteral("01/20261214/002/002/3"),
                                QStringLiteral("01/20261215/001/003/1"), QStringLiteral("01/20261215/001/003/2"),
                                QStringLiteral("01/20261215/001/003/3"), QStringLiteral("02/20261214/001/001/1"),
                                QStringLiteral("02/20261214/001/001/2"), QStringLiteral("02/20261214/001/001/3"),
                            }));
}

// Return numbers have three digits, so 999 is the last one of a date and the next return must be
// refused before it writes.
TEST_F(ReturnCompletionTest, TheThousandthReturnOfADayIsRefusedAndWritesNothing)
{
    // One stored row with 999 is enough to use up the date, as the next number follows the highest
    // one and does not depend on how many returns there are.
    exec(QStringLiteral("INSERT INTO S_RETURN (COMPANY, STORECD, RETDT, RETSEQ, DETAILSEQ) VALUES ('01', '01', '20261214', '999', 1)"));
    const Outcome r = logic.record(request());
    EXPECT_EQ(r.kind, Outcome::Kind::Refused);
    // The text has to name the limit, so the clerk learns why the return is refused.
    EXPECT_TRUE(r.text.contains(QStringLiteral("999"))) << r.text.toStdString();
    EXPECT_EQ(heads(), QStringList{QStringLiteral("001:NULL:0")});
    // The row stored above is still the only one.
    EXPECT_EQ(count(QStringLiteral("S_RETURN")), 1);
    EXPECT_EQ(rosters().value(0), QStringLiteral("1:1:30000:1:B1:admin"));

    // Another date still has its numbers.
    ReturnRecorded done;
    // The same order can be returned on the next date, which also shows that the refusal left no
    // stamp on it.
    EXPECT_EQ(what(logic.record(request(QStringLiteral("001"), QStringLiteral("B1"), QStringLiteral("20261215")), &done)),
              QStringLiteral("done"));
    EXPECT_EQ(done.retSeq, QStringLiteral("001"));
}

TEST_F(ReturnCompletionTest, AReturnedOrderIsRefusedAndNothingMoreIsWritten)
{
    ReturnRecorded first;
    ASSERT_EQ(what(logic.record(request(), &first)), QStringLiteral("done"));
    roster(3, QStringLiteral("B1"));  // the bill number held again: a second completion must not free it

    // The stamp in the head is what stops the second completion, before a number is chosen or a
    // line copied.
    const Outcome again = logic.record(request());
    EXPECT_EQ(again.kind, Outcome::Kind::Refused);
    EXPECT_FALSE(again.text.isEmpty());
    EXPECT_EQ(count(QStringLiteral("S_RETURN")), 3);
    // Still the first stamp, so the refused call did not renew it.
    EXPECT_EQ(heads(), QStringList{QStringLiteral("001:%1:-30000").arg(first.cancelDt)});
    EXPECT_EQ(rosters().value(2), QStringLiteral("3:1:30000:1:B1:admin"));

    // An order that is not there at all is refused with another text.
    const Outcome gone = logic.record(request(QStringLiteral("050")));
    EXPECT_EQ(gone.kind, Outcome::Kind::Refused);
    // The clerk has to be able to tell an order already returned from one that is not there.
    EXPECT_NE(gone.text, again.text);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(ReturnCompletionTest, AFailedCompletionLeavesNothingAndRunsWholeAgain)
{
    // The roster release, the last write, fails: the stamp and the copied lines go with it.
    exec(QStringLiteral("ALTER TABLE C_G2B_STUDENT RENAME TO C_G2B_STUDENT_AWAY"));
    EXPECT_EQ(what(logic.record(request())), QStringLiteral("failed"));
    EXPECT_EQ(sink.shown.size(), 1) << "reported once, by the database layer";
    EXPECT_EQ(heads(), QStringList{QStringLiteral("001:NULL:0")});
    EXPECT_EQ(count(QStringLiteral("S_RETURN")), 0);
    // Without a stamp the order stays open for the next attempt, which would be refused otherwise.
    EXPECT_EQ(logic.isReturned(request().key), std::optional<bool>(false));

    exec(QStringLiteral("ALTER TABLE C_G2B_STUDENT_AWAY RENAME TO C_G2B_STUDENT"));
    ReturnRecorded done;
    ASSERT_EQ(what(logic.record(request(), &done)), QStringLiteral("done"));
    // The number chosen by the failed attempt was rolled back with its rows, so 001 is free again.
    EXPECT_EQ(done.retSeq, QStringLiteral("001"));
    EXPECT_EQ(count(QStringLiteral("S_RETURN")), 3);
    EXPECT_EQ(rosters().value(0), QStringLiteral("1:2:0:::clerk"));
}

// The hook lets the other terminal store its return under 001 after this terminal has chosen that
// number. The insert then collides, and record must choose again and write all its lines under
// 002.
TEST_F(ReturnCompletionTest, ConcurrentReturnOfTheSameDateTakesTheNextNumber)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's write lock rules the race out";
    addSale(QStringLiteral("002"), QString(), 0);
    // Another terminal records its return under the chosen number between our read and our insert.
    QStringList tried;
    OtherConnection other(QStringLiteral("other_terminal"));
    ASSERT_TRUE(other.isOpen()) << qPrintable(other.lastError());
    db::setNumberingRaceHook([&](const QString& number) {
        tried << number;
        // Interferes once; on the second call the number stays free, so the retry can succeed.
        if (tried.size() > 1)
            return;
        ASSERT_TRUE(other.exec(QStringLiteral("INSERT INTO S_RETURN (COMPANY, STORECD, RETDT, RETSEQ, DETAILSEQ, ORDDT, ORDSEQ)"
                                              " VALUES ('01', '01', '20261214', ?, 1, '20261210', '002')"),
                               {number}))
            << qPrintable(other.lastError());
    });
    ReturnRecorded done;
    const Outcome r = logic.record(request(), &done);
    // Removed before the ASSERT below, which may leave the function while the hook still refers to
    // local variables.
    db::setNumberingRaceHook({});
    ASSERT_EQ(what(r), QStringLiteral("done"));
    // Exactly two rounds: the collision led to one new choice and not to a failure.
    EXPECT_EQ(tried, (QStringList{QStringLiteral("001"), QStringLiteral("002")}));
    EXPECT_EQ(done.retSeq, QStringLiteral("002"));
    // Return 001 keeps the other terminal's one row. A copy that had gone on with its first number
    // would have added lines to it.
    EXPECT_EQ(returnRows(), (QStringList{QStringLiteral("01/20261214/001/002/1"), QStringLiteral("01/20261214/002/001/1"),
                                         QStringLiteral("01/20261214/002/001/2"), QStringLiteral("01/20261214/002/001/3")}));
    EXPECT_TRUE(sink.shown.isEmpty());
}

// ---------------------------------------------------------------------------------------------
// The return receipt: the sale as the lookup's detail shows it, at the present time, with the
// refund grid's paid and cancel lines.

class ReturnReceiptTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        // The printer output goes to a file in this directory, so there is no use in going on
        // without it.
        ASSERT_TRUE(home.isValid());
        useReceiptFile(home, session);
        gsCompany = QStringLiteral("01");
        session.store.storeCd = QStringLiteral("01");
        session.store.storeFullName = QStringLiteral("퀠모교복 본점");
        session.store.storeNo = QStringLiteral("123-45-67890");
        session.store.storeAddres = QStringLiteral("서울특별시 중구 세종대로 110");
        session.store.storeCeo = QStringLiteral("홍길동");
        session.store.storeTel = QStringLiteral("02-123-4567");
        session.store.bankName = QStringLiteral("국민은행");
        session.store.depositor = QStringLiteral("홍길동");
        session.store.accNo = QStringLiteral("123-456-789");
        session.store.remark = QStringLiteral("교환은 7일 이내");
        session.store.set05 = QStringLiteral("1");
        session.store.prtStoreName = session.store.prtStoreNo = session.store.prtAddress = true;
        // The notice runs from the day before to the day after the date the database gives, so it
        // is in force when the receipt is printed. It belongs to school 001, the one named in
        // sale().
        const QDate today = QDate::fromString(gfRdoGetDbSysDate(), QStringLiteral("yyyyMMdd"));
        exec(QStringLiteral("INSERT INTO C_SCHOOLNOTICE (COMPANY, SCHOOLCD, NOTICESEQ, STARTDT, ENDDT, NOTICE) VALUES ('01', '001', '001', ?, ?, ?)"),
             {today.addDays(-1).toString(Qt::ISODate), today.addDays(1).toString(Qt::ISODate), QStringLiteral("체육복은 3월에 입고됩니다")});
    }
    void TearDown() override
    {
        // The port is closed and marked as closed before the base class cleans up, so that nothing
        // takes the old file for an open printer.
        session.printer.comClose();
        session.printer.portOpen = false;
        TerminalTest::TearDown();
    }
    QByteArray printed() { return takePrinted(home.filePath(QStringLiteral("receipt.bin"))); }

    // A sale paid by card, a cash receipt and a receivable, each refunded: the refund grid as the
    // completion finds it.
    static ReprintRequest sale()
    {
        // soldAt lies on another day and hour than the terminal's clock, so a receipt dated by the
        // sale would be noticed.
        ReprintRequest r;
        r.key = {QStringLiteral("20261210"), QStringLiteral("001")};
        r.soldAt = QStringLiteral("26.12.10 15:20");
        r.billNo = QStringLiteral("6010A0007");
        r.schoolCd = QStringLiteral("001");
        r.summary = {QStringLiteral("한빛중[남]"), QStringLiteral("26[남]"), QStringLiteral("1-7"), QStringLiteral("박민수"),
                     QStringLiteral("010-9876-5432"), QString()};
        // The values agree with each other: the lines make 189,000 + 90,000 = 279,000, and with
        // 5,000 and 3,000 the total is 287,000.
        r.values = {QStringLiteral("5,000"), QStringLiteral("3,000"), QStringLiteral("279,000"), QStringLiteral("0"),
                    QStringLiteral("0"), QStringLiteral("287,000")};
        // The jacket's name has eleven syllables, 22 bytes in CP949, and does not fit the 20 bytes
        // of its column. The last syllable has to be cut off whole.
        r.lines = {soldLine("동복자켓남자슬림핏특대", "100", "1", "189000", "JK01", "6N", "0315", "B/S"),
                   soldLine("바지", "82", "2", "90000", "PT01", "6N", "A", "", "D"),
                   soldLine("넥타이", "F", "1", "0", "TI01", "5S")};
        return r;
    }
    static QList<PaymentRow> refundGrid()
    {
        // The paid lines add up to the sale's total, 200,000 + 72,000 + 15,000 = 287,000, and each
        // has a cancel line of the same size. Card and cash cancellations carry approval numbers
        // of their own.
        return {
            payment("카드", 200000, "신한카드", "123456******7890", "30012345", "일시불"),
            payment("현금", 72000, "소득공제", "010****5678", "123456789", "0"),
            payment("미수금", 15000, "", "", "", ""),
            payment("카드취소", -200000, "신한카드", "123456******7890", "30012399", "일시불"),
            payment("현금취소", -72000, "소득공제", "010****5678", "123456799", "0"),
            payment("미수금취소", -15000, "", "", "", ""),
        };
    }

    TestHome home;
    ReturnCompletion logic{session};
};

TEST_F(ReturnReceiptTest, PaidAndCancelLinesAtThePresentTime)
{
    const QString text = logic.receiptText(sale(), refundGrid());
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    // Dated by the terminal's clock, not by the sale.
    EXPECT_TRUE(lines.contains(QStringLiteral("[판매일] 2026.12.15 10:30") + sp(6) + QStringLiteral("[6010A0007]")));
    // Shows the cut name and the full width: 20 bytes of name, 3 of size, 6 spaces, the count, 5
    // spaces and 7 for the amount make 42.
    EXPECT_TRUE(lines.contains(QStringLiteral("동복자켓남자슬림핏특") + QStringLiteral("100") + sp(6) + QStringLiteral("1") + sp(5)
                               + QStringLiteral("189,000")));
    // The second row of an item shows 6N as 6 and turns the marks into words: B/S on the jacket
    // becomes an alteration, D on the trousers a delivery.
    EXPECT_TRUE(lines.contains(QStringLiteral("JK01 6") + sp(14) + QStringLiteral("예약/수선") + sp(13)));
    EXPECT_TRUE(lines.contains(QStringLiteral("PT01 6") + sp(14) + QStringLiteral("예약/택배") + sp(13)));
    // Every grid line under "받은금액", the cancel lines negative.
    const QStringList received{
        QStringLiteral("받은금액") + sp(12) + sp(6) + QStringLiteral("카드") + sp(5) + QStringLiteral("200,000"),
        sp(20) + sp(6) + QStringLiteral("현금") + sp(6) + QStringLiteral("72,000"),
        sp(20) + sp(4) + QStringLiteral("미수금") + sp(6) + QStringLiteral("15,000"),
        sp(20) + sp(2) + QStringLiteral("카드취소") + sp(4) + QStringLiteral("-200,000"),
        sp(20) + sp(2) + QStringLiteral("현금취소") + sp(5) + QStringLiteral("-72,000"),
        QStringLiteral("미수금취소") + sp(5) + QStringLiteral("-15,000"),
    };
    const qsizetype first = lines.indexOf(received.first());
    // Without the first line the index would be -1 and the comparisons below would report
    // unrelated lines.
    ASSERT_GE(first, 0) << text.toStdString();
    for (int i = 1; i < received.size() - 1; ++i)
        EXPECT_EQ(lines.value(first + i), received.at(i)) << i;
    // The last entry is listed without its indent and checked on its own. Names are set to the
    // right in 10 bytes, and this one fills them all, so the 20 spaces of the left column stand
    // directly before it.
    EXPECT_EQ(lines.value(first + 5), sp(20) + received.last());
    // A block for each paid and cancel line, but none for the receivable's cancellation.
    EXPECT_TRUE(lines.contains(QStringLiteral("현금취소:") + sp(1) + sp(10) + QStringLiteral("(소득공제)") + sp(5) + QStringLiteral("-72,000")));
    EXPECT_TRUE(lines.contains(QStringLiteral("카드취소:") + sp(1) + sp(12) + QStringLiteral("(일시불)") + sp(4) + QStringLiteral("-200,000")));
    EXPECT_FALSE(text.contains(QStringLiteral("미수금취소:")));
    // The colon keeps the search to the blocks; the same word in the list of received amounts has
    // none.
    EXPECT_EQ(text.count(QStringLiteral("미수금:")), 1);
    EXPECT_TRUE(lines.contains(QStringLiteral("[계좌 번호]123-456-789") + sp(20)));
    // The width is measured in CP949 bytes, because a Korean syllable takes two columns on paper.
    // The first four lines and the last one are left out of the rule.
    for (int i = 4; i < lines.size() - 1; ++i)
        EXPECT_EQ(cp949::byteLength(lines[i]), 42) << i << ": " << lines[i].toStdString();

    ASSERT_EQ(what(logic.printReceipt(sale(), refundGrid())), QStringLiteral("done"));
    const QByteArray bytes = printed();
    // The shop's remark and the school's notice are added when printing and are not part of
    // receiptText, so the expected bytes join both and end with kEnd.
    const QString footer = crlf({kRule, QStringLiteral("교환은 7일 이내"), kRule, QStringLiteral("체육복은 3월에 입고됩니다")});
    EXPECT_EQ(bytes, cp949::encode(text + QStringLiteral("\r\n") + footer) + kEnd);
    // The check above builds on receiptText itself. The stored receipt also catches a change that
    // alters text and print in the same way.
    EXPECT_EQ(bytes, golden(QStringLiteral("return_card_cash_receivable.bin"), bytes));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(ReturnReceiptTest, APrinterThatFailsGives8056AndANoticeThatCannotBeReadPrintsNothing)
{
    session.store.prtType = QStringLiteral("T");  // no printer kind this terminal knows
    EXPECT_EQ(what(logic.printReceipt(sale(), refundGrid())), QStringLiteral("refused 8056"));
    // Back to a known kind, so the next refusal comes from the writing and not from the setting.
    session.store.prtType = QStringLiteral("P");
    home.setIni(QStringLiteral("PRINTER/RECEIPTFILE"), QStringLiteral("/dev/full"));  // opens, and every write fails
    EXPECT_EQ(what(logic.printReceipt(sale(), refundGrid())), QStringLiteral("refused 8056"));
    EXPECT_TRUE(sink.shown.isEmpty()) << "the screen shows the refusal";

    exec(QStringLiteral("DROP TABLE C_SCHOOLNOTICE"));
    // The printer still fails at this point, yet the outcome is failed and not 8056, so the notice
    // is read before anything is sent.
    EXPECT_EQ(what(logic.printReceipt(sale(), refundGrid())), QStringLiteral("failed"));
    // The one message belongs to the failed read; the two printer refusals before it added none.
    EXPECT_EQ(sink.shown.size(), 1);
}

}  // namespace
