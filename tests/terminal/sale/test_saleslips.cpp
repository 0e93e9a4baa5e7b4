/*
 * Checks the text and bytes of the sale slips: receipt, footer, shop header, payment blocks and
 * alteration tag. The layout tests build a fixed shop and sale, change a few fields and compare
 * the formatter's whole output with lines written out by hand, with padding spelled as separate
 * runs of blanks so each column's width can be read off. Widths are counted in CP949 bytes, where
 * a Korean syllable takes two, against paper of 42. The printing tests then send the same sale
 * through a session's printer into a file and compare bytes, using the formatters' own output as
 * the expected value, so they prove copies, order and paper cuts rather than layout.
 */
#include "cp949.h"
#include "receiptprinter.h"
#include "recordingsink.h"
#include "saleslips.h"
#include "terminalsession.h"

#include "slipexpect.h"
#include "receiptfile.h"
#include "testhome.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

// GoogleTest finds this by argument-dependent lookup, so it has to stand in QString's own
// namespace, here the global one, and not in the unnamed namespace below. Without it a failed
// comparison would not show the slip as readable text.
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }

namespace {

// The literal is split after the escape because a hex escape takes in every hex digit that
// follows: written in one piece, "a1" would become part of the character code.
const QString kCenter = QStringLiteral("\x1b" "a1");
const QString kLeftAlign = QStringLiteral("\x1b" "a0");
const QString kWide = QStringLiteral("\x1b!") + QChar(32);
// The zero is appended as a QChar so that it is a real character inside the string. It has to
// survive encoding and reach the printer as a byte, which the copies test checks separately.
const QString kNormal = QStringLiteral("\x1b!") + QChar(0);

// The print switches for name, number and address are not set here, so the receipt test also
// relies on their defaults being on. The address is longer than the paper on purpose, and the
// remark holds a "|" that the footer is expected to print unchanged.
SlipShop shop()
{
    SlipShop s;
    s.storeName = QStringLiteral("본점");
    s.fullName = QStringLiteral("퀠모교복 본점");
    s.storeNo = QStringLiteral("123-45-67890");
    s.address = QStringLiteral("서울특별시 중구 세종대로 110 시청앞 지하상가 12호");
    s.ceo = QStringLiteral("홍길동");
    s.tel = QStringLiteral("02-123-4567");
    s.bankName = QStringLiteral("국민은행");
    s.depositor = QStringLiteral("홍길동");
    s.accNo = QStringLiteral("123-456-789");
    s.remark = QStringLiteral("교환은 7일 이내|영수증 지참");
    s.copies = QStringLiteral("1");
    return s;
}

// The amount comes second here but last in SlipPayment, so a call can leave out the texts it does
// not need. Those left out become empty strings.
SlipPayment pay(const char* name, qint64 amt, const char* type = "", const char* info = "", const char* appNo = "",
                const char* gita = "")
{
    return SlipPayment{QString::fromUtf8(name), QString::fromUtf8(type), QString::fromUtf8(info), QString::fromUtf8(appNo),
                       QString::fromUtf8(gita), amt};
}

// One sale that reaches most branches of the receipt: a name too long for its column, a line both
// reserved and altered, a plain line, and a returned line with negative count and amount. Tests
// take a fresh copy and change it, so a new value here shifts the expected text of several of
// them.
SaleReceipt sale()
{
    SaleReceipt r;
    r.shop = shop();
    // The 59 seconds show that the time is cut to the minute and not rounded: the receipt must say
    // 10:30.
    r.at = QDateTime(QDate(2026, 12, 15), QTime(10, 30, 59));
    r.billNo = QStringLiteral("6010A0001");
    r.school = QStringLiteral("한빛중학교");
    r.customer = QStringLiteral("김철수");
    r.telephone = QStringLiteral("010-1234-5678");
    r.memo = QStringLiteral("허리 넉넉히");
    //            name                                size    cnt  amt      code    year     reserve repair delivery st   key
    r.lines << SaleSlipLine{QStringLiteral("동복자켓남자슬림핏특대"), QStringLiteral("100"), 1, 189000, QStringLiteral("JK01"),
                            QStringLiteral("2026"), QStringLiteral("Y"), QStringLiteral("Y"), QString(), QStringLiteral("6N"), QStringLiteral("1")}
            << SaleSlipLine{QStringLiteral("바지"), QStringLiteral("82"), 2, 90000, QStringLiteral("PT01"), QStringLiteral("2026"),
                            QString(), QString(), QStringLiteral(" "), QStringLiteral("6N"), QStringLiteral("2")}
            << SaleSlipLine{QStringLiteral("셔츠"), QStringLiteral("95"), -1, -45000, QStringLiteral("SH01"), QStringLiteral("2025"),
                            QString(), QString(), QStringLiteral("Y"), QStringLiteral("5S"), QStringLiteral("3")};
    r.alterationFee = 5000;
    r.parcelFee = 0;
    // The totals are given, not computed, and agree with the lines: 189,000 + 90,000 - 45,000 +
    // 5,000 for alterations = 239,000. Less the 10,000 discount that leaves 229,000, which the
    // card's 200,000 and the cash 29,000 pay in full.
    r.purchaseTotal = 239000;
    r.schoolTransfer = 0;
    r.discountAmount = 10000;
    r.amountDue = 229000;
    r.payments << pay("카드", 200000, "신한카드", "123456******7890", "30012345", "00") << pay("현금", 29000, "미발행");
    r.notice = QStringLiteral("교복 수선은 3일 소요");
    return r;
}

TEST(SaleSlips, SaleReceiptAsLaidOut)
{
    const SaleReceipt r = sale();
    // An item row is name 20, size 3, count 7 and amount 12 bytes, 42 together. The jacket's name
    // has 11 syllables, 22 bytes, so its last one is dropped, and the size "82" is set to the
    // right as " 82". The second row of an item leaves 20 bytes for the code and 22 for the marks.
    // A delivery value of one blank counts as not set, so the trousers get no mark.
    const QString expected = crlf({
        kCenter + kWide + QStringLiteral("퀠모교복 본점") + kNormal,
        kCenter + kRule17,
        kLeftAlign + QStringLiteral("[사업자] 123-45-67890") + sp(4),
        QStringLiteral("[소재지] 서울특별시 중구 세종대로 110 시청앞 지하상가 12호"),  // whole, past the width
        QStringLiteral("[대표자] 홍길동") + sp(5) + sp(5) + QStringLiteral("[TEL] 02-123-4567"),
        QStringLiteral("[판매일] 2026.12.15 10:30") + sp(1) + sp(5) + QStringLiteral("[6010A0001]"),
        kRule,
        QStringLiteral("한빛중학교") + sp(5) + QStringLiteral("김철수") + sp(8) + QStringLiteral("010-1234-5678"),
        kRule,
        QStringLiteral("제품명               SZ   수량        금액"),
        kDash,
        QStringLiteral("동복자켓남자슬림핏특") + QStringLiteral("100") + sp(6) + QStringLiteral("1") + sp(5) + QStringLiteral("189,000"),
        QStringLiteral("JK01 6") + sp(14) + QStringLiteral("예약/수선") + sp(13),
        QStringLiteral("바지") + sp(16) + QStringLiteral(" 82") + sp(6) + QStringLiteral("2") + sp(6) + QStringLiteral("90,000"),
        QStringLiteral("PT01 6") + sp(14) + sp(22),
        QStringLiteral("셔츠") + sp(16) + QStringLiteral(" 95") + sp(5) + QStringLiteral("-1") + sp(5) + QStringLiteral("-45,000"),
        QStringLiteral("SH01 5") + sp(14) + QStringLiteral("택배") + sp(18),
        kDash,
        QStringLiteral("수선비") + sp(24) + sp(7) + QStringLiteral("5,000"),
        QStringLiteral("택배비") + sp(24) + sp(11) + QStringLiteral("0"),
        kDash,
        QStringLiteral("구입총액") + sp(22) + sp(5) + QStringLiteral("239,000"),
        QStringLiteral("학교이체") + sp(22) + sp(11) + QStringLiteral("0"),
        QStringLiteral("할인금액") + sp(22) + sp(6) + QStringLiteral("10,000"),
        kDash,
        QStringLiteral("받을금액") + sp(22) + sp(5) + QStringLiteral("229,000"),
        QStringLiteral("받은금액") + sp(12) + sp(6) + QStringLiteral("카드") + sp(5) + QStringLiteral("200,000"),
        sp(20) + sp(6) + QStringLiteral("현금") + sp(6) + QStringLiteral("29,000"),
        QStringLiteral("선수금액") + sp(22) + sp(11) + QStringLiteral("0"),
        kRule,
        QStringLiteral("카드:") + sp(5) + sp(16) + QStringLiteral("(00)") + sp(5) + QStringLiteral("200,000"),
        QStringLiteral("[카드종류]") + sp(2) + QStringLiteral("신한카드") + sp(22),
        QStringLiteral("[카드 No ]") + sp(2) + QStringLiteral("123456******7890") + sp(14),
        QStringLiteral("[승인 No ]") + sp(2) + QStringLiteral("30012345") + sp(22),
        kDash,
        QStringLiteral("현금:") + sp(5) + sp(26) + QStringLiteral("29,000"),
    });
    EXPECT_EQ(gfSaleReceiptText(r), expected);
    // Every line but the address and the ones carrying control strings fills the paper exactly.
    const QStringList lines = expected.split(QStringLiteral("\r\n"));
    // The first four lines are skipped for the reason above, and the last element is left out
    // because the text ends with CR LF, which makes split() return an empty string after it.
    for (int i = 4; i < lines.size() - 1; ++i)
        EXPECT_EQ(cp949::byteLength(lines[i]), 42) << i << ": " << lines[i].toStdString();

    EXPECT_EQ(gfSlipFooter(r.shop, r.notice),
              crlf({kRule, QStringLiteral("교환은 7일 이내|영수증 지참"), kRule, QStringLiteral("교복 수선은 3일 소요")}));
    // Without a notice the second rule goes too, so the footer does not end in a rule with nothing
    // under it.
    EXPECT_EQ(gfSlipFooter(r.shop, QString()), crlf({kRule, QStringLiteral("교환은 7일 이내|영수증 지참")}));
}

// A remark longer than the paper goes on over lines of at most 42 bytes, a Korean syllable never
// split between two; one that fits stays one line.
TEST(SaleSlips, TheFooterWrapsALongRemarkOnWholeCharacters)
{
    SlipShop s = shop();
    const QString syllables20 = QString(20, QChar(0xAC00));  // 40 bytes
    // The break goes by bytes and not by words. "a" and 20 syllables make 41 bytes; the next
    // syllable would need 43, so it moves down and the line stays one byte short. In the last case
    // "영수" ends at byte 41 and "증" starts the next line, in the middle of a word. An empty remark
    // still gives one empty line under the rule.
    const struct {
        const char* name;
        QString remark;
        QStringList lines;
    } cases[] = {
        {"empty", QString(), {QString()}},
        {"exactly the paper", QString(42, QLatin1Char('a')), {QString(42, QLatin1Char('a'))}},
        {"one byte over", QString(43, QLatin1Char('a')), {QString(42, QLatin1Char('a')), QStringLiteral("a")}},
        {"a syllable across the edge moves down", QStringLiteral("a") + syllables20 + QStringLiteral("나다"),
         {QStringLiteral("a") + syllables20, QStringLiteral("나다")}},
        {"Korean, blanks and a digit", QStringLiteral("교환 및 환불은 구입일로부터 7일 이내 영수증 지참 시 가능"),
         {QStringLiteral("교환 및 환불은 구입일로부터 7일 이내 영수"), QStringLiteral("증 지참 시 가능")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        s.remark = c.remark;
        EXPECT_EQ(gfSlipFooter(s, QString()), crlf(QStringList{kRule} + c.lines));
    }
}

TEST(SaleSlips, HeaderSwitchesAndCuts)
{
    SlipShop s = shop();
    s.printName = false;
    s.printNo = false;
    s.printAddress = false;
    s.ceo = QStringLiteral("대표이사홍길동입니다");  // 20 bytes with the label: cut to 20
    s.tel = QStringLiteral("02-1234-5678-9999");   // 23 bytes with the label: cut to 22
    // The owner's column is 20 bytes and its label takes 9. Five syllables bring it to 19, a sixth
    // would reach 21, so the cut falls before it and one blank fills the column. The telephone is
    // plain ASCII and is cut at exactly 22.
    EXPECT_EQ(gfSlipShopHeader(s), crlf({kCenter + kRule17, QStringLiteral("[대표자] 대표이사홍") + sp(1) + QStringLiteral("[TEL] 02-1234-5678-999")}));
}

TEST(SaleSlips, PaymentLinesAndBlocks)
{
    const SlipShop s = shop();
    // The three lines that close a card block, shared by the card cases. Each has a label of 10
    // bytes, two blanks and a value padded to 30.
    const QString cardTail = crlf({QStringLiteral("[카드종류]") + sp(2) + QStringLiteral("BC") + sp(28),
                                   QStringLiteral("[카드 No ]") + sp(2) + QStringLiteral("1234") + sp(26),
                                   QStringLiteral("[승인 No ]") + sp(2) + QStringLiteral("77") + sp(28)});
    // The head of a block is the kind with its colon in 10 bytes, the bracketed text ending at
    // byte 30 and the amount right-aligned in the last 12. Only the type "미발행" reduces cash or
    // account money to that one line; an empty type still prints "()" and both number lines. The
    // rule is tied to the row's position: a row after the first that prints a block gets one
    // before it, even when no earlier row printed anything.
    struct Case {
        const char* name;
        QList<SlipPayment> payments;
        QString blocks;
    } cases[] = {
        {"cash without a cash receipt: one line", {pay("계좌", 15000, "미발행")},
         crlf({QStringLiteral("계좌:") + sp(5) + sp(26) + QStringLiteral("15,000")})},
        {"cash with a cash receipt", {pay("현금", 15000, "소득공제", "010****5678", "555")},
         crlf({QStringLiteral("현금:") + sp(5) + sp(10) + QStringLiteral("(소득공제)") + sp(6) + QStringLiteral("15,000"),
               QStringLiteral("[식별 No ]") + sp(2) + QStringLiteral("010****5678") + sp(19),
               QStringLiteral("[승인 No ]") + sp(2) + QStringLiteral("555") + sp(27)})},
        {"blank kind: empty brackets and numbers", {pay("현금취소", -3000)},
         crlf({QStringLiteral("현금취소:") + sp(1) + sp(18) + QStringLiteral("()") + sp(6) + QStringLiteral("-3,000"),
               QStringLiteral("[식별 No ]") + sp(2) + sp(30), QStringLiteral("[승인 No ]") + sp(2) + sp(30)})},
        {"card cancel shows its amount negative", {pay("카드취소", -1234567, "BC", "1234", "77", "03")},
         crlf({QStringLiteral("카드취소:") + sp(1) + sp(16) + QStringLiteral("(03)") + sp(2) + QStringLiteral("-1,234,567")}) + cardTail},
        {"receivable with the shop's bank", {pay("미수금", 50000)},
         crlf({QStringLiteral("미수금:") + sp(3) + sp(26) + QStringLiteral("50,000"),
               QStringLiteral("[은행/예금주] 국민은행 / 홍길동") + sp(11), QStringLiteral("[계좌 번호]123-456-789") + sp(20)})},
        {"first row without a block: the next still gets its rule", {pay("미수금취소", -50000), pay("카드", 1000, "BC", "1234", "77", "")},
         crlf({kDash, QStringLiteral("카드:") + sp(5) + sp(18) + QStringLiteral("()") + sp(7) + QStringLiteral("1,000")}) + cardTail},
        {"a rule between blocks, none for a row without one", {pay("현금", 1, "미발행"), pay("", 0), pay("계좌", 2, "미발행")},
         crlf({QStringLiteral("현금:") + sp(5) + sp(31) + QStringLiteral("1"), kDash,
               QStringLiteral("계좌:") + sp(5) + sp(31) + QStringLiteral("2")})},
        {"kinds match exactly", {pay("현금 ", 1, "미발행"), pay("card", 1)}, QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(gfSlipPaymentBlocks(c.payments, s), c.blocks);
    }

    // "받은금액" once, on the first row whatever its kind; names cut at 10 bytes.
    EXPECT_EQ(gfSlipPaymentLines({pay("미수금취소", -50000), pay("카드", 1000), pay("가나다라마바", 0)}),
              crlf({QStringLiteral("받은금액") + sp(12) + QStringLiteral("미수금취소") + sp(5) + QStringLiteral("-50,000"),
                    sp(20) + sp(6) + QStringLiteral("카드") + sp(7) + QStringLiteral("1,000"),
                    sp(20) + QStringLiteral("가나다라마") + sp(11) + QStringLiteral("0")}));
}

// Alteration rows join their sale line by key, and just the lines marked for repair take part.
// Clearing the jacket's mark therefore also has to silence the row with key "1", whose memo and
// number "99999" must not appear anywhere on the tag.
TEST(SaleSlips, AlterationTagAsLaidOut)
{
    SaleReceipt r = sale();
    r.lines[2].repair = QStringLiteral("Y");
    r.lines[2].cnt = 1;
    r.lines[0].repair.clear();
    r.lines[1].repair = QStringLiteral("Y");
    // The three rows for key "2" cover the blanks: " 2cm " is trimmed and empty details leave no
    // gap, an item of one blank counts as none, and the last row's blank memo must not replace
    // "급함" from the row before. The last row still supplies the number 00012 at the foot.
    r.alterations = {
        {QStringLiteral("2"), QStringLiteral("기장"), {QStringLiteral("줄임"), QStringLiteral(" 2cm "), QString(), QString()}, QString(),
         QString(), QString(), QStringLiteral("00011")},
        {QStringLiteral("1"), QStringLiteral("소매"), {}, QString(), QString(), QStringLiteral("무시"), QStringLiteral("99999")},
        {QStringLiteral("2"), QStringLiteral(" "), {QStringLiteral("허리")}, QStringLiteral("30"), QStringLiteral("인치"),
         QStringLiteral("급함"), QStringLiteral("00012")},
        {QStringLiteral("2"), QString(), {}, QString(), QString(), QStringLiteral("  "), QStringLiteral("00012")},
    };
    const AlterationTag tag = gfAlterationTag(r);
    EXPECT_EQ(tag.lines, 2);
    // Pieces add up the counts and not the lines: two pairs of trousers and one shirt make 3 from
    // 2 lines.
    EXPECT_EQ(tag.pieces, 3);
    EXPECT_EQ(tag.text, crlf({
        kCenter + kWide + QStringLiteral("수 선 [B/S]") + kNormal,
        QStringLiteral("2026.12.15") + sp(2) + QStringLiteral("본점") + sp(10) + sp(5) + QStringLiteral("[6010A0001]"),
        kRule,
        QStringLiteral("한빛중학교"),
        kWide + QStringLiteral("김철수") + sp(4) + kNormal + sp(5) + QStringLiteral("[ 010-1234-5678 ]"),
        kRule,
        QStringLiteral("6N ") + sp(16) + QStringLiteral("바지") + sp(2) + QStringLiteral("82") + sp(11) + QStringLiteral("2"),
        QStringLiteral("  ㅇ 기장 줄임 2cm") + sp(24),
        QStringLiteral(" 허리 30 인치") + sp(29),  // no item: no bullet
        sp(42),                                   // a row with nothing to describe
        QStringLiteral("급함") + sp(38),            // the line's last memo that is not blank
        QStringLiteral("5S ") + sp(16) + QStringLiteral("셔츠") + sp(2) + QStringLiteral("95") + sp(11) + QStringLiteral("1"),
        sp(42),                                   // no alteration row, no memo
        sp(27) + QStringLiteral("TOTAL : 2품 3장"),
        kRule,
        kCenter + kWide + QStringLiteral("본점 00012") + kNormal,  // the last row of an altered line
        kRule,
        QStringLiteral("MEMO") + sp(38),
        QStringLiteral("허리 넉넉히") + sp(31),
        QString(),
    }));

    // Counts: no altered line, exchange lines lowering the pieces, and no matching row at all.
    r.lines[1].repair.clear();
    r.lines[2].repair.clear();
    // The jacket's mark was cleared at the start, so no line is marked now and the sum is empty.
    EXPECT_EQ(gfAlterationTag(r).pieces, 0);
    r.lines[1].repair = QStringLiteral("Y");
    r.lines[2].repair = QStringLiteral("Y");
    r.lines[2].cnt = -2;
    // The trousers' 2 and the shirt's -2 cancel out, although both lines are marked.
    EXPECT_EQ(gfAlterationTag(r).pieces, 0);
    r.alterations.clear();
    // With no row to take a number from, the foot keeps the store name and the blank after it.
    EXPECT_TRUE(gfAlterationTag(r).text.contains(kCenter + kWide + QStringLiteral("본점 ") + kNormal));
}

// The sale receipt printed into the receipt file standing in for a serial printer.
class SaleReceiptPrintTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test prints without a valid
        // home directory.
        ASSERT_TRUE(home.isValid());
        setMessageSink(&sink);
        useReceiptFile(home, session);
    }
    void TearDown() override
    {
        // The printer is closed while the session and its file still exist. The sink pointer is
        // then taken back because the sink is a member of the fixture and dies with it.
        session.printer.comClose();
        setMessageSink(nullptr);
    }
    void setPrinter(const QString& key, const QString& value)
    {
        home.setIni(QStringLiteral("PRINTER/") + key, value);
    }
    // The copies test calls this after each print and expects that print's bytes alone, so a call
    // must also take away what it returns.
    QByteArray printed() { return takePrinted(home.filePath(QStringLiteral("receipt.bin"))); }
    static QByteArray end() { return QByteArray("\x1b" "d\x04" "\x1b" "d\x04" "\x1b" "i"); }

    // Members are destroyed in reverse order, so the home directory declared first outlives the
    // session whose printer writes into it.
    TestHome home;
    TerminalSession session;
    RecordingSink sink;
};

TEST_F(SaleReceiptPrintTest, CopiesThenOneTagPerPiece)
{
    SaleReceipt r = sale();
    r.lines[2].repair.clear();  // the jacket alone, one piece
    // The receipt text ends with CR LF, so its last printed line is empty; the footer goes whole.
    const QByteArray copy = cp949::encode(gfSaleReceiptText(r) + QStringLiteral("\r\n") + gfSlipFooter(r.shop, r.notice)) + end();
    const QByteArray tag = cp949::encode(gfAlterationTag(r).text + QStringLiteral("\r\n")) + end();
    // The expected bytes come from the same encoder as the printed ones, so a lost zero would be
    // missing from both and go unnoticed in the comparison. The length 3 is given because a C
    // string would end at the zero.
    ASSERT_TRUE(copy.contains(QByteArray("\x1b!\0", 3))) << "normal size goes out with its zero byte";
    struct Case {
        const char* copies;
        int expected;
    } cases[] = {{"0", 0}, {"1", 1}, {"2", 2}, {"", 1}, {" ", 1}, {"두", 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("copies '") + c.copies + "'");
        r.shop.copies = QString::fromUtf8(c.copies);
        EXPECT_TRUE(gsPrintSaleReceipt(session.printer, r).ok());
        EXPECT_EQ(printed(), copy.repeated(c.expected) + tag);
        EXPECT_TRUE(sink.shown.isEmpty());
    }
    r.lines[1].repair = QStringLiteral("Y");  // two pairs of trousers more
    r.shop.copies = QStringLiteral("1");
    EXPECT_TRUE(gsPrintSaleReceipt(session.printer, r).ok());
    // The jacket's one piece and the trousers' two give three identical tags, each with its own
    // cut. The receipt is formatted again below because the new repair mark also appears on the
    // trousers' row.
    const QByteArray tags = (cp949::encode(gfAlterationTag(r).text + QStringLiteral("\r\n")) + end()).repeated(3);
    EXPECT_EQ(printed(), cp949::encode(gfSaleReceiptText(r) + QStringLiteral("\r\n") + gfSlipFooter(r.shop, r.notice)) + end() + tags);
}

TEST_F(SaleReceiptPrintTest, PrinterMissingOrFailingShowsMessageOnce)
{
    const SaleReceipt r = sale();
    session.store.prtType = QStringLiteral("T");
    // Printing returns its outcome and shows nothing itself, so the caller decides when the
    // message appears. Showing it in both places would give the clerk the same message twice.
    const Outcome missing = gsPrintSaleReceipt(session.printer, r);
    EXPECT_TRUE(sink.shown.isEmpty());  // the window shows it
    gsShowOutcome(missing);
    EXPECT_EQ(sink.numbers(), QList<int>{8056});
    EXPECT_TRUE(printed().isEmpty());

    sink.clear();
    session.store.prtType = QStringLiteral("P");
    // On Linux this device opens normally but refuses every write for lack of space, so the
    // failure comes while printing and not while opening. It has to end in the same message number
    // as a missing printer.
    setPrinter(QStringLiteral("RECEIPTFILE"), QStringLiteral("/dev/full"));
    gsShowOutcome(gsPrintSaleReceipt(session.printer, r));
    EXPECT_EQ(sink.numbers(), QList<int>{8056});
}

}  // namespace
