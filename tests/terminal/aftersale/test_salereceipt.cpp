/*
 * Checks how the receipt of a past sale is printed again, from the stored payment lines to the
 * bytes that reach the printer. The sale builders store payment lines and return a hand-made
 * request; paymentLines reads those lines back by the request's key, and reprintText or reprint
 * lays out the two together. Printed bytes land in a receipt file and are compared with text built
 * here or with golden files. A builder therefore has to run before paymentLines, and shop settings
 * changed on the shared session count at the next reprint. The last test fills the payment grid
 * from the same kind of lines.
 */
#include "cp949.h"
#include "database.h"
#include "receiptprinter.h"
#include "reprintgrid.h"
#include "salereceipt.h"
#include "spreadgrid.h"
#include "terminalfixture.h"

#include "outcometext.h"
#include "slipexpect.h"
#include "receiptfile.h"
#include "testhome.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The literal is split because a hex escape runs on through any hex digits after it, so a and 1
// would be swallowed into the escape. The width codes below need no split, since the exclamation
// mark ends it.
const QString kCenter = QStringLiteral("\x1b" "a1");
const QString kLeftAlign = QStringLiteral("\x1b" "a0");
const QString kWide = QStringLiteral("\x1b!") + QChar(32);
// The zero is appended as a QChar, so the string keeps a real NUL as its third character.
const QString kNormal = QStringLiteral("\x1b!") + QChar(0);
// Closes one printed copy, so output of two copies holds it twice. The d is split from the escape
// because it is a hex digit too.
const QByteArray kEnd = QByteArray("\x1b" "d\x04" "\x1b" "d\x04" "\x1b" "i");

// A variant with a type but no value, which Qt SQL binds as NULL. That is not the same as an empty
// string: the payment order test expects a NULL approval time ahead of a blank one.
QVariant null() { return QVariant(QMetaType(QMetaType::QString)); }

// The opened shop 01 with its receipt header, two copies, and its serial printer writing into a
// receipt file; sales of 2026-12-14 whose payment lines each test stores.
class SaleReceiptTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        // Stops here if the temporary directory could not be made, because both the printer
        // settings and the receipt file live in it.
        ASSERT_TRUE(home.isValid());
        useReceiptFile(home, session);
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
        // Read as the number of copies; tests that leave it alone expect their bytes twice.
        session.store.set05 = QStringLiteral("2");
        session.store.prtStoreName = session.store.prtStoreNo = session.store.prtAddress = true;
    }
    // Closes the printer before the base fixture is torn down. The temporary home is a member, so
    // it still exists at this point and goes away only with the test object.
    void TearDown() override
    {
        session.printer.comClose();
        session.printer.portOpen = false;
        TerminalTest::TearDown();
    }
    // Changes the output path through the ini file, not through the session, so a test can swap in
    // a path that cannot be written.
    void setPrinter(const QString& file)
    {
        home.setIni(QStringLiteral("PRINTER/RECEIPTFILE"), file);
    }
    // Gives the bytes written since the previous call. The copies test depends on this: it
    // compares after each reprint, so leftovers of an earlier case would make the next one fail.
    QByteArray printed() { return takePrinted(home.filePath(QStringLiteral("receipt.bin"))); }

    // A payment line of the sale (S_ADJUST), or with a collection number a collection (S_CREDIT).
    void pay(const char* ordSeq, int paySeq, const char* name, qint64 amt, const char* type, const char* info,
             const char* appNo, const char* gita, const QVariant& appDtTm, int creditSeq = 0)
    {
        SqlParams p{QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("20261214"), QString::fromUtf8(ordSeq), paySeq};
        // The collection number has to be appended here, between PAYSEQ and PAYNAME, to line up
        // with the sixth placeholder of the S_CREDIT statement. Zero means no collection, so a
        // collection is numbered from 1.
        if (creditSeq)
            p << creditSeq;
        // PAYAMT gets the amount without its sign and APPAMT the signed one. A refund of -90000 is
        // stored as 90000 and -90000, which is why the grid shows 90,000 in column 2 and -90,000
        // in column 7.
        p << QString::fromUtf8(name) << (amt < 0 ? -amt : amt) << QString::fromUtf8(type) << QString::fromUtf8(info)
          << QString::fromUtf8(appNo) << QString::fromUtf8(gita) << amt << appDtTm;
        // The two statements bind 13 values for S_ADJUST and 14 for S_CREDIT, in the order the
        // list above was filled; a column added to one needs its value added at the same position.
        exec(creditSeq ? QStringLiteral("INSERT INTO S_CREDIT (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, CREDITSEQ, PAYNAME, PAYAMT,"
                                        " PAYTYPE, PAYINFONO, APPNO, APPGITA, APPAMT, FINISHYN, APPDTTM)"
                                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Y', ?)")
                       : QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, PAYTYPE,"
                                        " PAYINFONO, APPNO, APPGITA, APPAMT, FINISHYN, APPDTTM, REGDT)"
                                        " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'Y', ?, '2026-12-14 15:20:00')"),
             p);
    }
    // A notice of the school valid from `from` to `to` days around the server's date.
    void notice(const char* school, const char* seq, int from, int to, const char* text)
    {
        // Counts from the database's date, not this machine's, so the notices stay valid or
        // expired as meant even when the two clocks differ. An offset pair of -1 and 1 covers
        // yesterday to tomorrow.
        const QDate today = QDate::fromString(gfRdoGetDbSysDate(), QStringLiteral("yyyyMMdd"));
        exec(QStringLiteral("INSERT INTO C_SCHOOLNOTICE (COMPANY, SCHOOLCD, NOTICESEQ, STARTDT, ENDDT, NOTICE) VALUES ('01', ?, ?, ?, ?, ?)"),
             {QString::fromUtf8(school), QString::fromUtf8(seq), today.addDays(from).toString(Qt::ISODate),
              today.addDays(to).toString(Qt::ISODate), QString::fromUtf8(text)});
    }
    // The detail of sale 001 as the lookup shows it: two lines paid by card, refunded and paid again.
    ReprintRequest cardSale()
    {
        // The approval times rise from 15:20 to 15:35 along with the payment numbers, so sorting
        // by time keeps sale, refund and second payment in this order.
        pay("001", 1, "카드", 90000, "신한카드", "123456******7890", "30012345", "일시불", QStringLiteral("261214152000"));
        pay("001", 2, "카드취소", -90000, "신한카드", "123456******7890", "30012399", "일시불", QStringLiteral("261214153000"));
        pay("001", 3, "카드", 90000, "국민카드", "987654******3210", "40055555", "3개월", QStringLiteral("261214153500"));
        ReprintRequest r;
        r.key = {QStringLiteral("20261214"), QStringLiteral("001")};
        r.soldAt = QStringLiteral("26.12.14 15:20");
        r.billNo = QStringLiteral("6010A0007");
        r.schoolCd = QStringLiteral("001");
        r.summary = {QStringLiteral("한빛중학교[남]"), QStringLiteral("26[남]"), QStringLiteral("3-12"), QStringLiteral("김철수"),
                     QStringLiteral("010-1234-5678"), QString()};
        // By position: alteration fee, parcel fee, purchase total, two amounts that are 0 here,
        // and the amount due last. The empty fees print as blanks, while a "0" prints as 0.
        r.values = {QString(), QString(), QStringLiteral("90,000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("90,000")};
        // One amount comes without a thousands comma and one with it, and both have to print as
        // 45,000. It is the amount of the whole line, not of one piece: the two lines add up to
        // 90,000 although the second counts 2 pieces.
        r.lines = {soldLine("동복자켓", "100", "1", "45000", "JK01", "6N"), soldLine("바지", "82", "2", "45,000", "PT01", "6N")};
        return r;
    }
    // Sale 002 in cash, by a transfer with a cash receipt and a receivable collected later.
    ReprintRequest cashSale()
    {
        // The receivable has no approval time. With the cash and the transfer it makes up the
        // sale: 15,000 + 10,000 + 20,000 = 45,000.
        pay("002", 1, "미수금", 15000, "", "", "", "", null());
        pay("002", 2, "현금", 10000, "미발행", "", "", "", QStringLiteral("261214090000"));
        pay("002", 3, "계좌", 20000, "소득공제", "010****5678", "123456789", "0", QStringLiteral("261214090100"));
        // Collects the receivable the next day. It is stored under the sale's own date and number,
        // which is how paymentLines finds it, and its approval time of the 15th puts it last.
        pay("002", 1, "현금", 15000, "사업증빙", "123-45-*****", "777000111", "1", QStringLiteral("261215140000"), 1);
        ReprintRequest r;
        r.key = {QStringLiteral("20261214"), QStringLiteral("002")};
        r.soldAt = QStringLiteral("26.12.14 09:01");
        r.billNo = QStringLiteral("6010A0002");
        r.schoolCd = QStringLiteral("002");
        r.summary = {QStringLiteral("새솔고[여]"), QStringLiteral("25[여]"), QStringLiteral("1-3"), QStringLiteral("이영희"),
                     QStringLiteral("02-555-1234"), QStringLiteral("메모")};
        r.values = {QString(), QString(), QStringLiteral("45,000"), QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("45,000")};
        r.lines = {soldLine("하복블라우스", "90", "1", "45000", "SB02", "5S")};
        return r;
    }
    // Sale 003: reserved, altered and parcel lines, a line name past its width, a gift line of 0.
    ReprintRequest markedSale()
    {
        pay("003", 1, "카드", 277000, "BC카드", "111122******4444", "55501234", "3개월", QStringLiteral("261214170000"));
        ReprintRequest r;
        r.key = {QStringLiteral("20261214"), QStringLiteral("003")};
        r.soldAt = QStringLiteral("26.12.14 17:00");
        r.billNo = QStringLiteral("6010A0003");
        r.schoolCd = QStringLiteral("001");
        r.summary = {QStringLiteral("한빛중[남]"), QStringLiteral("26[남]"), QStringLiteral("1-7"), QStringLiteral("박민수"),
                     QStringLiteral("010-9876-5432"), QString()};
        // The figures agree with each other: lines of 189,000 and 90,000 make 279,000, the fees
        // add 8,000, the deduction takes 10,000, and 277,000 is left, the amount paid by card.
        r.values = {QStringLiteral("5,000"), QStringLiteral("3,000"), QStringLiteral("279,000"), QStringLiteral("10,000"),
                    QStringLiteral("0"), QStringLiteral("277,000")};
        // The name has 11 Hangul characters, 22 bytes in CP949, against a name column of 20 bytes.
        r.lines = {soldLine("동복자켓남자슬림핏특대", "100", "1", "189000", "JK01", "6N", "0315", "B/S"),
                   soldLine("바지", "82", "2", "90000", "PT01", "6N", "", "", "D"),
                   soldLine("넥타이", "F", "1", "0", "TI01", "5S", "A", "", "1220")};
        return r;
    }

    TestHome home;
    // Built before SetUp fills in the shop, so it has to read the session when it is called. The
    // tests that change set05 or prtType between two reprints rely on the same thing.
    SaleReprint logic{session};
};

TEST_F(SaleReceiptTest, PaymentLinesOfTheSaleAndItsCollectionsInApprovalOrder)
{
    // The lines are stored out of approval order on purpose, with the receivable first and the
    // blank time last, so the expected list can come only from sorting.
    cashSale();
    cardSale();  // another sale's lines stay out
    pay("002", 4, "현금취소", -10000, "미발행", "", "", "", QStringLiteral("261214090000"));  // same time: stored order
    pay("002", 5, "현금", 0, "미발행", "", "", "", QStringLiteral(""));

    const std::optional<QList<PaymentRow>> rows = logic.paymentLines({QStringLiteral("20261214"), QStringLiteral("002")});
    ASSERT_TRUE(rows);
    QStringList got;
    for (const PaymentRow& r : *rows)
        got << r.cells.join(QLatin1Char('|'));
    // No approval time first, then a blank one; amounts "##,##0", a lone 0 blank; numbers as stored.
    EXPECT_EQ(got, (QStringList{
                       QStringLiteral("미수금|15,000|||||15,000|||||Y|"),
                       QStringLiteral("현금||미발행|||||||||Y|"),
                       QStringLiteral("현금|10,000|미발행||||10,000|||||Y|261214090000"),
                       QStringLiteral("현금취소|10,000|미발행||||-10,000|||||Y|261214090000"),
                       QStringLiteral("계좌|20,000|소득공제|010****5678|123456789||20,000|||||Y|261214090100"),
                       QStringLiteral("현금|15,000|사업증빙|123-45-*****|777000111|1|15,000|||||Y|261215140000"),
                   }));
    // A sale without payments gives an empty list. That is distinct from an empty optional, which
    // stands for a failed read.
    EXPECT_TRUE(logic.paymentLines({QStringLiteral("20261214"), QStringLiteral("009")})->isEmpty());
}

TEST_F(SaleReceiptTest, CardSaleAsLaidOutAndPrintedTwice)
{
    notice("001", "001", -1, 1, "체육복은 3월에 입고됩니다");
    // Has to come before paymentLines, because building the request is also what stores the
    // payments.
    const ReprintRequest r = cardSale();
    const std::optional<QList<PaymentRow>> lines = logic.paymentLines(r.key);
    ASSERT_TRUE(lines);
    // Spelled out piece by piece instead of being computed by the layout code, so that a shifted
    // column shows up as a difference. The sp counts are the padding of right-aligned fields: "카드"
    // takes 4 bytes and gets 6 blanks before it, "카드취소" takes 8 and gets 2.
    const QString text = crlf({
        kCenter + kWide + QStringLiteral("퀠모교복 본점") + kNormal,
        kCenter + kRule17,
        kLeftAlign + QStringLiteral("[사업자] 123-45-67890") + sp(4),
        QStringLiteral("[소재지] 서울특별시 중구 세종대로 110"),
        QStringLiteral("[대표자] 홍길동") + sp(5) + sp(5) + QStringLiteral("[TEL] 02-123-4567"),
        QStringLiteral("[판매일] 2026.12.14 15:20") + sp(1) + sp(5) + QStringLiteral("[6010A0007]"),
        kRule,
        QStringLiteral("한빛중학교") + sp(6) + QStringLiteral("김철수") + sp(7) + QStringLiteral("010-1234-5678"),  // gender cut off
        kRule,
        QStringLiteral("제품명               SZ   수량        금액"),
        kDash,
        QStringLiteral("동복자켓") + sp(12) + QStringLiteral("100") + sp(6) + QStringLiteral("1") + sp(6) + QStringLiteral("45,000"),
        QStringLiteral("JK01 6") + sp(14) + sp(22),
        QStringLiteral("바지") + sp(16) + QStringLiteral(" 82") + sp(6) + QStringLiteral("2") + sp(6) + QStringLiteral("45,000"),
        QStringLiteral("PT01 6") + sp(14) + sp(22),
        kDash,
        QStringLiteral("수선비") + sp(24) + sp(12),
        QStringLiteral("택배비") + sp(24) + sp(12),
        kDash,
        QStringLiteral("구입총액") + sp(22) + sp(6) + QStringLiteral("90,000"),
        QStringLiteral("학교이체") + sp(22) + sp(11) + QStringLiteral("0"),
        QStringLiteral("할인금액") + sp(22) + sp(11) + QStringLiteral("0"),
        kDash,
        QStringLiteral("받을금액") + sp(22) + sp(6) + QStringLiteral("90,000"),
        QStringLiteral("받은금액") + sp(12) + sp(6) + QStringLiteral("카드") + sp(6) + QStringLiteral("90,000"),
        sp(20) + sp(2) + QStringLiteral("카드취소") + sp(5) + QStringLiteral("-90,000"),
        sp(20) + sp(6) + QStringLiteral("카드") + sp(6) + QStringLiteral("90,000"),
        QStringLiteral("선수금액") + sp(22) + sp(11) + QStringLiteral("0"),
        kRule,
        QStringLiteral("카드:") + sp(5) + sp(12) + QStringLiteral("(일시불)") + sp(6) + QStringLiteral("90,000"),
        QStringLiteral("[카드종류]") + sp(2) + QStringLiteral("신한카드") + sp(22),
        QStringLiteral("[카드 No ]") + sp(2) + QStringLiteral("123456******7890") + sp(14),
        QStringLiteral("[승인 No ]") + sp(2) + QStringLiteral("30012345") + sp(22),
        kDash,
        QStringLiteral("카드취소:") + sp(1) + sp(12) + QStringLiteral("(일시불)") + sp(5) + QStringLiteral("-90,000"),
        QStringLiteral("[카드종류]") + sp(2) + QStringLiteral("신한카드") + sp(22),
        QStringLiteral("[카드 No ]") + sp(2) + QStringLiteral("123456******7890") + sp(14),
        QStringLiteral("[승인 No ]") + sp(2) + QStringLiteral("30012399") + sp(22),
        kDash,
        QStringLiteral("카드:") + sp(5) + sp(13) + QStringLiteral("(3개월)") + sp(6) + QStringLiteral("90,000"),
        QStringLiteral("[카드종류]") + sp(2) + QStringLiteral("국민카드") + sp(22),
        QStringLiteral("[카드 No ]") + sp(2) + QStringLiteral("987654******3210") + sp(14),
        QStringLiteral("[승인 No ]") + sp(2) + QStringLiteral("40055555") + sp(22),
    });
    EXPECT_EQ(logic.reprintText(r, *lines), text);
    const QStringList split = text.split(QStringLiteral("\r\n"));
    // Starts at the fifth row, because the first three carry control codes that would count as
    // bytes and the address row is not padded. Hangul counts as two: the jacket row is 8 + 12 + 3
    // + 6 + 1 + 6 + 6 = 42. The last piece of the split is left out.
    for (int i = 4; i < split.size() - 1; ++i)
        EXPECT_EQ(cp949::byteLength(split[i]), 42) << i << ": " << split[i].toStdString();

    EXPECT_EQ(what(logic.reprint(r, *lines)), QStringLiteral("done"));
    const QByteArray bytes = printed();
    // The shop's remark and the school's notice are not part of reprintText; reprint adds them
    // after an empty line.
    const QString footer = crlf({kRule, QStringLiteral("교환은 7일 이내"), kRule, QStringLiteral("체육복은 3월에 입고됩니다")});
    // The closing codes belong to the repeated part, so each copy ends with its own.
    EXPECT_EQ(bytes, (cp949::encode(text + QStringLiteral("\r\n") + footer) + kEnd).repeated(2));
    EXPECT_EQ(bytes, golden(QStringLiteral("reprint_card.bin"), bytes));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(SaleReceiptTest, ReceiptsAgainstGoldenFiles)
{
    // Only today's notices of the sale's school count; of two, the first by its number.
    notice("001", "002", 0, 0, "동복 수선은 3일 소요");
    // Also valid today, but its number is higher than 002, so it must not be printed.
    notice("001", "003", -1, 1, "두번째 공지");
    // Has the lowest number but ended yesterday, so validity has to be checked before the lowest
    // number is picked.
    notice("001", "001", -9, -1, "지난 공지");
    // Starts tomorrow, which leaves the cash sale of school 002 without a notice.
    notice("002", "001", 1, 9, "다음 공지");
    // Filling the table calls both builders, so the payments of both sales are stored before the
    // loop begins. Reading by key keeps them apart.
    struct Case {
        const char* file;
        ReprintRequest request;
    } cases[] = {
        {"reprint_cash_receivable.bin", cashSale()},
        {"reprint_marks_notice.bin", markedSale()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        const std::optional<QList<PaymentRow>> lines = logic.paymentLines(c.request.key);
        ASSERT_TRUE(lines);
        EXPECT_EQ(what(logic.reprint(c.request, *lines)), QStringLiteral("done"));
        const QByteArray bytes = printed();
        EXPECT_EQ(bytes, golden(QString::fromUtf8(c.file), bytes));
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(SaleReceiptTest, CopiesFromTheShopSwitch)
{
    const ReprintRequest r = cardSale();
    const QList<PaymentRow> lines = *logic.paymentLines(r.key);
    // Prints a single copy as the yardstick for the cases below.
    session.store.set05 = QStringLiteral("1");
    ASSERT_EQ(what(logic.reprint(r, lines)), QStringLiteral("done"));
    const QByteArray one = printed();
    ASSERT_TRUE(one.endsWith(kEnd));
    struct Case {
        const char* set05;
        // 0 prints nothing and still counts as done. An empty or non-numeric setting falls back to
        // one copy.
        int copies;
    } cases[] = {{"0", 0}, {"2", 2}, {"", 1}, {"두", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.set05);
        session.store.set05 = QString::fromUtf8(c.set05);
        EXPECT_EQ(what(logic.reprint(r, lines)), QStringLiteral("done"));
        EXPECT_EQ(printed(), one.repeated(c.copies));
    }
}

TEST_F(SaleReceiptTest, PrinterNotOpenOrNotWrittenRefusedWith8056Once)
{
    const ReprintRequest r = cardSale();
    const QList<PaymentRow> lines = *logic.paymentLines(r.key);

    session.store.prtType = QStringLiteral("T");  // no printer kind this terminal knows
    EXPECT_EQ(what(logic.reprint(r, lines)), QStringLiteral("refused 8056"));
    EXPECT_TRUE(printed().isEmpty());

    // Back to a known kind, so that the refusal below comes from writing and not from the kind.
    session.store.prtType = QStringLiteral("P");
    // The Linux device /dev/full accepts the open and reports a full disk on writing, so checking
    // the open alone would not produce this refusal.
    setPrinter(QStringLiteral("/dev/full"));  // opens, and every write fails
    EXPECT_EQ(what(logic.reprint(r, lines)), QStringLiteral("refused 8056"));
    // The logic leaves the showing to the screen: one box there, none here.
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(SaleReceiptTest, FailedReadsPrintNothing)
{
    const ReprintRequest r = cardSale();
    const QList<PaymentRow> lines = *logic.paymentLines(r.key);
    // Dropped after the payment lines were read, so only the notice lookup inside reprint can
    // fail. As nothing is printed, that lookup has to come before the first byte goes out.
    exec(QStringLiteral("DROP TABLE C_SCHOOLNOTICE"));
    EXPECT_EQ(what(logic.reprint(r, lines)), QStringLiteral("failed"));
    EXPECT_TRUE(printed().isEmpty());
    EXPECT_EQ(sink.shown.size(), 1) << "the database layer reports the failure once";

    // The payments in S_ADJUST are still readable, yet the result is empty: a list lacking its
    // collections is not handed out as if it were complete.
    exec(QStringLiteral("DROP TABLE S_CREDIT"));
    EXPECT_FALSE(logic.paymentLines(r.key));
}

TEST_F(SaleReceiptTest, PaymentGridLaidOutAndFilled)
{
    SpreadGrid SP2;
    sReprintGridSet(&SP2);
    // Filling from an empty list is valid and leaves no rows. The layout call has to come first,
    // since it sets up the columns.
    sReprintGridFill(&SP2, *logic.paymentLines({QStringLiteral("20261214"), QStringLiteral("001")}));  // no lines yet
    EXPECT_EQ(SP2.MaxRows(), 0);
    EXPECT_EQ(SP2.MaxCols(), 13);
    // A column of width 0 still holds its text, as the check of column 7 below shows. Grid columns
    // count from 1 and the list from 0, hence c - 1.
    const QList<double> widths{12, 14, 14, 20, 0, 0, 0, 5, 0, 0, 0, 0, 0};
    for (int c = 1; c <= 13; ++c)
        EXPECT_EQ(SP2.colWidth(c), widths[c - 1]) << c;
    EXPECT_EQ(SP2.text(0, 4), QStringLiteral("식별번호"));

    cardSale();
    sReprintGridFill(&SP2, *logic.paymentLines({QStringLiteral("20261214"), QStringLiteral("001")}));
    ASSERT_EQ(SP2.MaxRows(), 3);
    EXPECT_EQ(SP2.text(2, 1), QStringLiteral("카드취소"));
    EXPECT_EQ(SP2.text(2, 2), QStringLiteral("90,000"));
    EXPECT_EQ(SP2.text(2, 7), QStringLiteral("-90,000"));
    EXPECT_EQ(SP2.foreColor(2, 7), 255) << "a negative amount shows red";
    // Column 2 of the same refund stays black, because it holds the amount without its sign.
    EXPECT_EQ(SP2.foreColor(2, 2), 0);
    EXPECT_EQ(SP2.text(3, 4), QStringLiteral("987654******3210"));

    // Laid out again for the next reprint: no rows of the last one.
    sReprintGridSet(&SP2);
    EXPECT_EQ(SP2.MaxRows(), 0);
}

}  // namespace
