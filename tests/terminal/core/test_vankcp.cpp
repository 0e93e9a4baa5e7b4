/*
 * Checks the card layer's four operations, approval and cancel for cards and for cash receipts. An
 * operation reads its input from a payment form, builds a request, passes it to the installed
 * transport and, once approved, writes a line into the form's grid and returns a VanResult. Here
 * the form is a fake, and the transport is a scripted one, a counting one or, with none installed,
 * the library named in the settings. The tests compare request bytes, grid rows, results, shown
 * messages and the rows logged in C_ERROR.
 */
#include "countingcardservice.h"
#include "cp949.h"
#include "terminalfixture.h"
#include "vankcp.h"
#include "vantransport.h"
#include "testhome.h"

#include <QFile>
#include <QTemporaryDir>

namespace {

// The payment window as the card layer sees it: hidden values and a grid of text cells.
class FakePaymentForm : public VanPaymentForm {
public:
    // The operations read these by index: 0 instalment months, 1 amount in nine digits, 3 terminal
    // id, 6 target row with empty meaning a new one, 7 cash-receipt kind ("0" or "1"), 8 the
    // identity for a cash receipt. Entries 3 to 5 go into the request header at fixed widths.
    QString agree[10];
    QString instalment = QStringLiteral("일시불");
    QString payName = QStringLiteral("현금");
    // The tendered amount for a cash receipt that gets a new row. When a target row is given, the
    // amount already in that row is used and this text is not looked at.
    QString keyed;
    QList<QStringList> rows;
    int beeps = 0;

    // Sets what the tests have in common. The amount at index 1 stays empty, so a test that sends
    // an approval has to fill it in.
    FakePaymentForm()
    {
        agree[0] = QStringLiteral("00");
        agree[3] = QStringLiteral("T123456789");
        agree[4] = QStringLiteral("S001");
        agree[5] = QString(16, QLatin1Char(' '));
    }
    void addRow(const QStringList& cells)
    {
        // Short rows are filled up to the full column count, so a test can list just the leading
        // cells and paymentText can still index any column.
        QStringList row = cells;
        while (row.size() < paycol::kColumns) row << QString();
        rows << row;
    }

    QString cardAgree(int index) const override { return agree[index]; }
    QString instalmentCaption() const override { return instalment; }
    QString cashPayName() const override { return payName; }
    QString keyIn() const override { return keyed; }
    int paymentRowCount() const override { return int(rows.size()); }
    // Grows with empty rows of full width and shrinks from the bottom, so the rows that remain
    // keep their numbers and contents.
    void setPaymentRowCount(int n) override
    {
        while (rows.size() < n) rows << QStringList(paycol::kColumns, QString());
        while (rows.size() > n) rows.removeLast();
    }
    // Rows and columns count from 1, and so do the paycol constants. That is why the tests
    // subtract 1 whenever they index a QStringList with one.
    QString paymentText(int row, int col) const override { return rows.at(row - 1).at(col - 1); }
    void setPaymentText(int row, int col, const QString& text) override
    {
        // Copies the grid's habit of showing zero as an empty cell. Only the exact text "0" is
        // dropped, so "-50,000" or "10" is stored as given.
        rows[row - 1][col - 1] = text == QLatin1String("0") ? QString() : text;
    }
    void beep() override { ++beeps; }
};

// Records each request and gives the answer set up by the test.
class ScriptedTransport : public VanTransport {
public:
    QList<QByteArray> requests;
    // Stays in force until it is replaced, so several calls in a row get the same answer.
    VanReply reply;

    VanReply exchange(const QByteArray& request) override
    {
        requests << request;
        return reply;
    }
    // An answer of `count` items: those given that fit, the rest empty.
    void answer(const QMap<int, QString>& items, int count = 22)
    {
        // Items count from 0 and are joined by the FS character in CP949. With count 21 the
        // indexes end at 20, so item 21 of approval(), the approval number, falls away.
        QStringList list(count, QString());
        for (auto it = items.begin(); it != items.end(); ++it)
            if (it.key() < count) list[it.key()] = it.value();
        reply = {VanReply::Kind::Answered, 0, cp949::encode(list.join(QChar(0x1c))), {}};
    }
};

const QString kCard = QStringLiteral("9410611234567890");
const QString kMasked = QStringLiteral("941061******7890");

// An approving answer by item index: 1 result code, 6 card number, 10 card name, 12 approval time,
// 15 amount, 21 approval number. The card number is put in unmasked, so a masked one in the grid
// or in a message shows that the card layer did the masking.
QMap<int, QString> approval(const QString& amount = QStringLiteral("50000"))
{
    return {{1, QStringLiteral("0000")}, {6, kCard}, {10, QStringLiteral("시험카드")}, {12, QStringLiteral("261215103000")},
            {15, amount}, {21, QStringLiteral("87654321")}};
}

// Request text written readably: '<' STX, '|' FS, '>' ETX.
QByteArray bytes(const char* readable)
{
    QByteArray b(readable);
    b.replace('<', '\x02').replace('|', '\x1c').replace('>', '\x03');
    return b;
}

// The other way, so that a failure shows where the texts part.
QString readable(QByteArray b)
{
    b.replace('\x02', '<').replace('\x1c', '|').replace('\x03', '>');
    return QString::fromLatin1(b);
}

// A macro, because the pieces are joined as adjacent string literals, which a function's arguments
// cannot be. The result is 63 characters with its closing separator. The blanks are fixed-width
// fields and must keep their exact number, or the fields after them shift.
#define HEAD(type, code) type code "T123456789" "S001" "                " "            " "    " "0" "00001" "|"

class VanKcpTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        ASSERT_TRUE(home.isValid());
        // Installed after the base fixture is set up. From here on the operations talk to this
        // object and the configured library is not consulted.
        setVanTransport(&transport);
    }
    void TearDown() override
    {
        // Taken out before the fixture is destroyed. The card layer keeps a pointer to the member,
        // which would otherwise dangle into the next test.
        setVanTransport(nullptr);
        TerminalTest::TearDown();
    }
    void configureLibrary(const QString& path)
    {
        // Has an effect only while no transport is installed, so the tests that use it first call
        // setVanTransport with a null pointer.
        home.setIni(QStringLiteral("VAN/LIBRARY"), path);
    }
    QStringList row(int r) const { return form.rows.at(r - 1); }
    // The texts in the order they were shown, for comparing a whole sequence of messages at once.
    QStringList shownTexts() const
    {
        QStringList t;
        for (const auto& m : sink.shown) t << m.text;
        return t;
    }

    TestHome home;
    ScriptedTransport transport;
    FakePaymentForm form;
};

// ---- Request bytes. --------------------------------------------------------------------------------

TEST_F(VanKcpTest, RequestsAreLaidOutByteForByte)
{
    // prepare fills the form and call runs one operation on it. The four digits after "<" count
    // all that follows them, the closing ">" included: a card approval has 63 characters of
    // header, 63 of filled fields, 15 separators and the end mark, 142 in all.
    struct Case {
        const char* name;
        std::function<void(FakePaymentForm&)> prepare;
        std::function<VanResult(FakePaymentForm&)> call;
        QByteArray expected;
    };
    // A line as it might stand in the grid, with a comma in the amount and blanks around the time.
    // The cancel request has to carry neither: "50,000" goes out as 000050000 and the time as
    // twelve bare digits.
    const QStringList cardLine{QStringLiteral("카드"), QStringLiteral("50,000"), QStringLiteral("시험카드"), kMasked,
                               QStringLiteral("11112222"), QStringLiteral("3 개월"), QStringLiteral("50,000"), {}, {}, {}, {},
                               QStringLiteral("Y"), QStringLiteral(" 261214093000 ")};
    // Varies only the instalment caption, from which a cancel takes its two-digit month count: "3
    // 개월" gives 03, "12 개월" gives 12, and both "일시불" and an empty cell give 00.
    auto cardLineWith = [&](const QString& gita) {
        QStringList l = cardLine;
        l[paycol::AppGita - 1] = gita;
        return l;
    };
    // The VAT field is the amount divided by 11 with the fraction dropped, and the field before it
    // is the remainder. For 50,000 that is 4,545 and 45,455, for 35,000 it is 3,181 and 31,819.
    // For 10 won the VAT comes to 0 and the whole amount stays in the first part.
    const Case cases[] = {
        {"card approval, 50,000 won in one payment",
         [](FakePaymentForm& f) { f.agree[1] = QStringLiteral("000050000"); },
         [](FakePaymentForm& f) { return CardAgreeKcp(f); },
         bytes("<0142" HEAD("0100", "A01000") "99|00|000050000|000045455|000000000|000000000|000004545|261215|"
               "|||||||||||||||>")},
        {"card approval of 10 won: no VAT part, three months",
         [](FakePaymentForm& f) { f.agree[0] = QStringLiteral("03"); f.agree[1] = QStringLiteral("000000010"); },
         [](FakePaymentForm& f) { return CardAgreeKcp(f); },
         bytes("<0142" HEAD("0100", "A01000") "99|03|000000010|000000010|000000000|000000000|000000000|261215|"
               "|||||||||||||||>")},
        {"cash receipt for an 11-digit telephone number",
         [](FakePaymentForm& f) {
             // The cash receipt carries the identity and its kind where the card request has the
             // instalment months. The identity is not padded, so its length changes the length of
             // the whole request.
             f.agree[1] = QStringLiteral("000035000");
             f.agree[7] = QStringLiteral("0");
             f.agree[8] = QStringLiteral("01012345678");
         },
         [](FakePaymentForm& f) { return CashAgreeKcp(f); },
         bytes("<0145" HEAD("0100", "C01000") "10|01012345678|0|000035000|000031819|000000000|000000000|000003181|261215||0"
               "|||||>")},
        {"card cancel of a three-month line, date and number trimmed",
         [&](FakePaymentForm& f) { f.addRow(cardLine); },
         [](FakePaymentForm& f) { return CardCancelKcp(f, 1); },
         bytes("<0156" HEAD("0420", "A01000") "99|03|000050000|000045455|000000000|000000000|000004545|261214093000|11112222"
               "|||||||||||||||>")},
        {"card cancel of a one-payment line",
         [&](FakePaymentForm& f) { f.addRow(cardLineWith(QStringLiteral("일시불"))); },
         [](FakePaymentForm& f) { return CardCancelKcp(f, 1); },
         bytes("<0156" HEAD("0420", "A01000") "99|00|000050000|000045455|000000000|000000000|000004545|261214093000|11112222"
               "|||||||||||||||>")},
        {"card cancel with no instalment caption",
         [&](FakePaymentForm& f) { f.addRow(cardLineWith({})); },
         [](FakePaymentForm& f) { return CardCancelKcp(f, 1); },
         bytes("<0156" HEAD("0420", "A01000") "99|00|000050000|000045455|000000000|000000000|000004545|261214093000|11112222"
               "|||||||||||||||>")},
        {"card cancel of twelve months",
         [&](FakePaymentForm& f) { f.addRow(cardLineWith(QStringLiteral("12 개월"))); },
         [](FakePaymentForm& f) { return CardCancelKcp(f, 1); },
         bytes("<0156" HEAD("0420", "A01000") "99|12|000050000|000045455|000000000|000000000|000004545|261214093000|11112222"
               "|||||||||||||||>")},
        {"cash-receipt cancel of a business-proof line",
         [](FakePaymentForm& f) {
             // Index 7 is left unset here, yet the request carries kind 1: a cancel takes the kind
             // from the line it cancels and not from the window.
             f.agree[8] = QStringLiteral("1234567890");
             f.addRow({QStringLiteral("계좌"), QStringLiteral("20,000"), QStringLiteral("사업증빙"), QStringLiteral("1234567890"),
                       QStringLiteral("55554444"), QStringLiteral("1"), QStringLiteral("20,000"), {}, {}, {}, {}, QStringLiteral("Y"),
                       QStringLiteral("261214110000")});
         },
         [](FakePaymentForm& f) { return CashCanceKcp(f, 1); },
         bytes("<0158" HEAD("0420", "C01000") "10|1234567890|1|000020000|000018182|000000000|000000000|000001818|261214110000|55554444|1"
               "|||||>")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakePaymentForm f;
        c.prepare(f);
        // Emptied so that the size check below counts this case's request alone.
        transport.requests.clear();
        // A code that does not approve is enough, because only the request is examined here.
        transport.answer({{1, QStringLiteral("9999")}});
        c.call(f);
        ASSERT_EQ(transport.requests.size(), 1);
        EXPECT_EQ(readable(transport.requests.first()), readable(c.expected));
    }
    // The two lengths the layout is known by.
    EXPECT_EQ(cases[0].expected.size(), 147);
    // Five characters for the start mark and the length digits, 134 of fixed content and 11 for
    // the telephone number. The length digits therefore read 0145.
    EXPECT_EQ(cases[2].expected.size(), 5 + 134 + 11);
}

// ---- Lines written. --------------------------------------------------------------------------------

TEST_F(VanKcpTest, CardApprovalWritesItsLineIntoANewOrTheGivenRow)
{
    // The second cell is the tendered amount and the seventh the approved one. The card name,
    // masked number, approval number and time come from the answer, while "3 개월" comes from the
    // window's caption, although index 0 still holds 00.
    const QStringList expected{QStringLiteral("카드"), QStringLiteral("50,000"), QStringLiteral("시험카드"), kMasked,
                               QStringLiteral("87654321"), QStringLiteral("3 개월"), QStringLiteral("50,000"), {}, {}, {}, {},
                               QStringLiteral("Y"), QStringLiteral("261215103000")};
    // Both runs must end with the line in row 2 of a two-row grid. With no target the row is
    // appended after the existing one; with "2" the empty row already there is filled and the grid
    // does not grow.
    for (const QString& target : {QString(), QStringLiteral("2")}) {
        SCOPED_TRACE(target.toStdString());
        FakePaymentForm f;
        f.addRow({QStringLiteral("현금"), QStringLiteral("10,000")});
        if (!target.isEmpty()) f.addRow({});
        f.agree[1] = QStringLiteral("000050000");
        f.agree[6] = target;
        f.instalment = QStringLiteral("3 개월");
        transport.answer(approval());

        const VanResult r = CardAgreeKcp(f);

        ASSERT_EQ(r.outcome, VanOutcome::Approved);
        EXPECT_EQ(r.row, 2);
        EXPECT_EQ(f.paymentRowCount(), 2);
        EXPECT_EQ(f.rows.at(1), expected);
        EXPECT_EQ(r.cells, expected);
        EXPECT_EQ(f.rows.at(0).at(0), QStringLiteral("현금"));
        EXPECT_EQ(f.beeps, 1);
        EXPECT_TRUE(r.serviceAccepted);
        EXPECT_EQ(r.maskedCard, kMasked);
    }
    // An amount of 0 leaves both amount cells empty, as the grid shows zero.
    transport.answer(approval(QStringLiteral("0")));
    // This form starts without rows, so the line lands in row 1.
    form.agree[1] = QStringLiteral("000000000");
    const VanResult zero = CardAgreeKcp(form);
    ASSERT_EQ(zero.outcome, VanOutcome::Approved);
    EXPECT_EQ(row(1).at(paycol::PayAmt - 1), QString());
    EXPECT_EQ(row(1).at(paycol::AppAmt - 1), QString());
}

TEST_F(VanKcpTest, CashReceiptApprovalInANewRowCarriesTheIdentityAndInAGivenRowKeepsItsAmount)
{
    QMap<int, QString> items = approval(QStringLiteral("35000"));
    // For a cash receipt, item 6 of the answer brings back the identity in place of a card number.
    items[6] = QStringLiteral("01012345678");
    transport.answer(items);

    form.agree[1] = QStringLiteral("000035000");
    form.agree[7] = QStringLiteral("0");
    form.agree[8] = QStringLiteral("01012345678");
    form.payName = QStringLiteral("계좌");
    // Differs from the approved 35,000 on purpose of the check: the tendered cell must show 40,000
    // and the approved cell 35,000, so a mix-up of the two would be seen.
    form.keyed = QStringLiteral("40,000");
    const VanResult r = CashAgreeKcp(form);
    ASSERT_EQ(r.outcome, VanOutcome::Approved);
    EXPECT_EQ(row(1), (QStringList{QStringLiteral("계좌"), QStringLiteral("40,000"), QStringLiteral("소득공제"),
                                   QStringLiteral("01012345678"), QStringLiteral("87654321"), {}, QStringLiteral("35,000"), {},
                                   {}, {}, {}, QStringLiteral("Y"), QStringLiteral("261215103000")}));
    // The grid keeps the identity; the journal gets it masked.
    const PaymentJournalEntry entry = journalEntry(r, QStringLiteral("01"), QStringLiteral("10"), QStringLiteral("20261215"),
                                                   QStringLiteral("007"));
    EXPECT_EQ(entry.cells.at(paycol::PayInfoNo - 1), QStringLiteral("*******5678"));
    EXPECT_EQ(entry.maskedCard, QStringLiteral("*******5678"));
    EXPECT_EQ(entry.appNo, QStringLiteral("87654321"));
    EXPECT_EQ(entry.ordSeq, QStringLiteral("007"));

    // Into a given row: the row's own tendered amount, no identity and no approval number.
    FakePaymentForm given;
    // The amount has no comma here and must come back as "50,000", so the cell is read and written
    // again in the grid's format. The third cell is replaced by the name of the receipt kind.
    given.addRow({QStringLiteral("현금"), QStringLiteral("50000"), QStringLiteral("미발행")});
    given.agree[1] = QStringLiteral("000035000");
    given.agree[6] = QStringLiteral("1");
    given.agree[7] = QStringLiteral("1");
    // Would fail as a number. The approval below goes through, which shows that the keyed amount
    // is not read once a target row is given.
    given.keyed = QStringLiteral("not read");
    ASSERT_EQ(CashAgreeKcp(given).outcome, VanOutcome::Approved);
    EXPECT_EQ(given.paymentRowCount(), 1);
    EXPECT_EQ(given.rows.at(0), (QStringList{QStringLiteral("현금"), QStringLiteral("50,000"), QStringLiteral("사업증빙"), {}, {},
                                             QStringLiteral("1"), QStringLiteral("35,000"), {}, {}, {}, {}, QStringLiteral("Y"),
                                             QStringLiteral("261215103000")}));
}

TEST_F(VanKcpTest, CancelsAppendACancelLineAndMarkTheCancelledOne)
{
    // The time ends in a blank, so that the mark copied from it can be seen to be trimmed.
    const QStringList cardLine{QStringLiteral("카드"), QStringLiteral("50,000"), QStringLiteral("시험카드"), kMasked,
                               QStringLiteral("11112222"), QStringLiteral("일시불"), QStringLiteral("50,000"), {}, {}, {}, {},
                               QStringLiteral("Y"), QStringLiteral("261214093000 ")};
    form.addRow(cardLine);
    transport.answer(approval());

    const VanResult r = CardCancelKcp(form, 1);

    ASSERT_EQ(r.outcome, VanOutcome::Approved);
    EXPECT_TRUE(r.cancel);
    EXPECT_EQ(r.row, 2);
    EXPECT_EQ(r.cancelledRow, 1);
    EXPECT_EQ(r.cancelledAppNo, QStringLiteral("11112222"));
    // The cancel line keeps the tendered amount positive and turns only the approved amount
    // negative. It has an approval number of its own and names the cancelled one in the tenth
    // cell.
    EXPECT_EQ(row(2), (QStringList{QStringLiteral("카드취소"), QStringLiteral("50,000"), QStringLiteral("시험카드"), kMasked,
                                   QStringLiteral("87654321"), QStringLiteral("일시불"), QStringLiteral("-50,000"), {}, {},
                                   QStringLiteral("11112222"), {}, QStringLiteral("Y"), QStringLiteral("261215103000")}));
    // The cancelled line keeps its contents and gains three marks: the flag "Y", its own approval
    // time without the blank, and the day of the cancel with a four-digit year. The result returns
    // the same three in cancelMarks, in this order.
    QStringList marked = cardLine;
    marked[paycol::CancelGb - 1] = QStringLiteral("Y");
    marked[paycol::AppSorDt - 1] = QStringLiteral("261214093000");
    marked[paycol::CancelDt - 1] = QStringLiteral("20261215");
    EXPECT_EQ(row(1), marked);
    EXPECT_EQ(r.cancelMarks, (QStringList{QStringLiteral("Y"), QStringLiteral("261214093000"), QStringLiteral("20261215")}));

    // A cash-receipt cancel: named after the cancelled line in a new row, after the window's
    // payment name in a given one, which gets no identity or approval number.
    const QStringList cashLine{QStringLiteral("계좌"), QStringLiteral("20,000"), QStringLiteral("소득공제"), QStringLiteral("01012345678"),
                               QStringLiteral("55554444"), {}, QStringLiteral("20,000"), {}, {}, {}, {}, QStringLiteral("Y"),
                               QStringLiteral("261214110000")};
    QMap<int, QString> items = approval(QStringLiteral("20000"));
    items[6] = QStringLiteral("01012345678");
    transport.answer(items);
    // Two rows exist beforehand. Without a target the cancel line becomes row 3; with "2" it goes
    // into the empty second row.
    for (const QString& target : {QString(), QStringLiteral("2")}) {
        SCOPED_TRACE(target.toStdString());
        FakePaymentForm f;
        f.addRow(cashLine);
        f.addRow({});
        f.agree[6] = target;
        f.agree[7] = QStringLiteral("0");
        f.agree[8] = QStringLiteral("01012345678");
        // Chosen to differ from the cancelled line's name, so the expected texts tell the two
        // sources apart: "계좌취소" comes from the line, "현금취소" from the window.
        f.payName = QStringLiteral("현금");
        const VanResult c = CashCanceKcp(f, 1);
        ASSERT_EQ(c.outcome, VanOutcome::Approved);
        const bool given = !target.isEmpty();
        const QStringList line = f.rows.at(c.row - 1);
        EXPECT_EQ(c.row, given ? 2 : 3);
        EXPECT_EQ(line, (QStringList{given ? QStringLiteral("현금취소") : QStringLiteral("계좌취소"), QStringLiteral("20,000"),
                                     QStringLiteral("소득공제"), given ? QString() : QStringLiteral("01012345678"),
                                     given ? QString() : QStringLiteral("87654321"), {}, QStringLiteral("-20,000"), {}, {},
                                     QStringLiteral("55554444"), {}, QStringLiteral("Y"), QStringLiteral("261215103000")}));
        EXPECT_EQ(f.rows.at(0).at(paycol::CancelGb - 1), QStringLiteral("Y"));
    }
}

// ---- What is shown when the service does not approve. ------------------------------------------------

TEST_F(VanKcpTest, RefusalsAndCallFailuresShowTheirMessageAndWriteNothing)
{
    struct Case {
        const char* name;
        VanReply reply;
        VanOutcome outcome;
        QString shown;
    };
    // Builds a 22-item answer with a chosen code and text. The full card number is placed in item
    // 6, so the layer has it at hand to find and mask when the text quotes it.
    auto answered = [](const QString& code, const QString& text) {
        QStringList items(22, QString());
        items[1] = code;
        items[2] = text;
        items[6] = kCard;
        return VanReply{VanReply::Kind::Answered, 0, cp949::encode(items.join(QChar(0x1c))), {}};
    };
    // Only the exact code "0000" approves. With a trailing blank or one digit less it is a
    // refusal, and the message repeats the code as received, hence the two blanks after "0000". A
    // call that fails has no code to show and warns that the approval may have gone through.
    const Case cases[] = {
        {"refused, its text quoting the card", answered(QStringLiteral("8001"), QStringLiteral("한도초과 ") + kCard),
         VanOutcome::Refused, QStringLiteral("카드승인 오류 8001 한도초과 ") + kMasked},
        {"a result code with a trailing blank", answered(QStringLiteral("0000 "), QStringLiteral("확인")), VanOutcome::Refused,
         QStringLiteral("카드승인 오류 0000  확인")},
        {"a result code of three digits", answered(QStringLiteral("000"), {}), VanOutcome::Refused,
         QStringLiteral("카드승인 오류 000 ")},
        {"a time-out", VanReply{VanReply::Kind::CallFailed, -1, {}, {}}, VanOutcome::CallFailed,
         QStringLiteral("카드승인 호출 오류  에러\r\n카드사가 응답하지 않았습니다. 이미 승인되었을 수 있으니 승인 내역을 확인한 뒤 다시 "
                        "시도하십시오.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.clear();
        FakePaymentForm f;
        f.agree[1] = QStringLiteral("000050000");
        transport.reply = c.reply;
        const VanResult r = CardAgreeKcp(f);
        // Refusals and failed calls are only returned as a notice, and the caller shows it.
        // Without this call the sink would stay empty.
        gsShowOutcome(r.notice);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_FALSE(r.serviceAccepted);
        EXPECT_EQ(shownTexts(), QStringList{c.shown});
        EXPECT_EQ(f.paymentRowCount(), 0);
        EXPECT_EQ(f.beeps, 0);
    }
    // A refusal or a time-out is an ordinary outcome and leaves no row in the error log.
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 0);

    // Each operation has its own texts.
    sink.clear();
    transport.reply = VanReply{VanReply::Kind::CallFailed, -1, {}, {}};
    // Row 1 is for the cash-receipt cancel and row 2 for the card cancel. Of the two amounts only
    // the approved one, in the seventh cell, is filled.
    form.addRow({QStringLiteral("현금"), {}, QStringLiteral("소득공제"), {}, {}, {}, QStringLiteral("1,000")});
    form.addRow({QStringLiteral("카드"), {}, {}, {}, {}, {}, QStringLiteral("1,000")});
    form.agree[1] = QStringLiteral("000001000");
    form.agree[7] = QStringLiteral("0");
    form.agree[8] = QStringLiteral("01012345678");
    gsShowOutcome(CashAgreeKcp(form).notice);
    gsShowOutcome(CashCanceKcp(form, 1).notice);
    gsShowOutcome(CardCancelKcp(form, 2).notice);
    transport.answer({{1, QStringLiteral("7001")}, {2, QStringLiteral("거절")}});
    gsShowOutcome(CashAgreeKcp(form).notice);
    gsShowOutcome(CashCanceKcp(form, 1).notice);
    gsShowOutcome(CardCancelKcp(form, 2).notice);
    // The two warnings differ in one word, whether the approval or the cancel may already have
    // happened. A cancel must not tell the cashier that something was approved.
    const QString agreed = QStringLiteral("\r\n카드사가 응답하지 않았습니다. 이미 승인되었을 수 있으니 승인 내역을 확인한 뒤 다시 시도하십시오.");
    const QString cancelled = QStringLiteral("\r\n카드사가 응답하지 않았습니다. 이미 취소되었을 수 있으니 승인 내역을 확인한 뒤 다시 시도하십시오.");
    EXPECT_EQ(shownTexts(), (QStringList{QStringLiteral("현금영수증 호출 오류  에러") + agreed, QStringLiteral("현금영수증취소 호출 오류  에러") + cancelled,
                                         QStringLiteral("카드승인취소 호출 오류  에러") + cancelled, QStringLiteral("현금승인 오류 7001 거절"),
                                         QStringLiteral("현금승인취소 오류 7001 거절"), QStringLiteral("카드승인취소 오류 7001 거절")}));
}

TEST_F(VanKcpTest, UnreadableApprovalsAndBadInputTakeTheErrorPath)
{
    // Approved, but the answer cannot be read: reported with what the caller must keep.
    struct Case {
        // count is the number of items in the answer, and errNo the value expected in the ERRNO
        // column of C_ERROR.
        const char* name;
        QMap<int, QString> items;
        int count;
        QString errNo;
    };
    const Case cases[] = {
        {"under 22 items", approval(), 21, QStringLiteral("9")},
        {"a text amount", approval(QStringLiteral("오만원")), 22, QStringLiteral("13")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.clear();
        FakePaymentForm f;
        f.agree[1] = QStringLiteral("000050000");
        transport.answer(c.items, c.count);
        const VanResult r = CardAgreeKcp(f);
        EXPECT_EQ(r.outcome, VanOutcome::Error);
        // The outcome is an error although the service has approved, so the charge may stand with
        // no line in the grid. serviceAccepted tells the caller apart from an error in which
        // nothing was approved.
        EXPECT_TRUE(r.serviceAccepted);
        EXPECT_EQ(r.maskedCard, kMasked);
        EXPECT_EQ(f.paymentRowCount(), 0);
        // Unlike a refusal, an error is shown by the operation itself, without gsShowOutcome. The
        // message names the amount and the masked card so that the charge can be looked up.
        ASSERT_EQ(sink.shown.size(), 1);
        EXPECT_TRUE(sink.shown.first().text.contains(kMasked));
        EXPECT_FALSE(sink.shown.first().text.contains(kCard));
        EXPECT_TRUE(sink.shown.first().text.contains(r.amount));
        EXPECT_EQ(scalar(QStringLiteral("SELECT ERRNO FROM C_ERROR WHERE ERRPROG = 'vanKcp : CardAgreeKcp' ORDER BY ERRTIME DESC"))
                      .toString(),
                  c.errNo);
        // Cleared so that the next case reads its own error row and the count at the end of the
        // test starts from nothing.
        exec(QStringLiteral("DELETE FROM C_ERROR"));
    }
    transport.answer(approval(QStringLiteral("오만원")));
    form.agree[1] = QStringLiteral("000050000");
    // What could be read is kept: the approval number and the amount text exactly as it was
    // received, even though that text is no number.
    const VanResult textAmount = CardAgreeKcp(form);
    EXPECT_EQ(textAmount.appNo, QStringLiteral("87654321"));
    EXPECT_EQ(textAmount.amount, QStringLiteral("오만원"));
    exec(QStringLiteral("DELETE FROM C_ERROR"));

    // Input the line could not be written from is refused before anything is sent.
    transport.requests.clear();
    // The scripted answer would approve, so an error below can only come from the check of the
    // input.
    transport.answer(approval());
    struct Bad {
        const char* name;
        std::function<VanResult(FakePaymentForm&)> call;
    };
    // The target 5 and the cancelled row 3 both lie outside the one-row grid set up in the loop.
    // The amount "00005000O" has nine characters but ends in a letter, and "50,000" is a number
    // but not in nine digits.
    const Bad bad[] = {
        {"a target row that is no number", [](FakePaymentForm& f) { f.agree[6] = QStringLiteral("x"); return CardAgreeKcp(f); }},
        {"a target row past the grid", [](FakePaymentForm& f) { f.agree[6] = QStringLiteral("5"); return CardAgreeKcp(f); }},
        {"an amount with a letter", [](FakePaymentForm& f) { f.agree[1] = QStringLiteral("00005000O"); return CardAgreeKcp(f); }},
        {"an amount not in nine digits", [](FakePaymentForm& f) { f.agree[1] = QStringLiteral("50,000"); return CardAgreeKcp(f); }},
        {"a keyed amount of ten digits", [](FakePaymentForm& f) { f.keyed = QStringLiteral("1234567890"); return CashAgreeKcp(f); }},
        {"a cancel of a row that is not there", [](FakePaymentForm& f) { return CardCancelKcp(f, 3); }},
    };
    for (const Bad& b : bad) {
        SCOPED_TRACE(b.name);
        FakePaymentForm f;
        f.addRow({QStringLiteral("카드"), {}, {}, {}, {}, {}, QStringLiteral("1,000")});
        // Gives a valid amount before the case runs. The case's own function is called later and
        // overwrites just the value it is about.
        f.agree[1] = f.agree[1].isEmpty() ? QStringLiteral("000001000") : f.agree[1];
        f.agree[7] = QStringLiteral("2");
        EXPECT_EQ(b.call(f).outcome, VanOutcome::Error);
        EXPECT_EQ(f.paymentRowCount(), 1);
    }
    EXPECT_TRUE(transport.requests.isEmpty());
    // One logged row for each refused input, which also shows that none of them was logged twice.
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), qint64(std::size(bad)));
}

TEST_F(VanKcpTest, NoLibraryConfiguredOrLoadableIsAnErrorNeverAStandIn)
{
    // With no transport installed the layer turns to the library named in the settings. The first
    // call finds no name there, the second a name that cannot be loaded, and in both cases the
    // operation fails without any substitute answering.
    setVanTransport(nullptr);
    form.agree[1] = QStringLiteral("000050000");

    EXPECT_EQ(CardAgreeKcp(form).outcome, VanOutcome::Error);
    configureLibrary(home.path() + QStringLiteral("/missing.so"));
    EXPECT_EQ(CardAgreeKcp(form).outcome, VanOutcome::Error);

    // The first message names the missing setting and the second the file, so the two causes can
    // be told apart on the screen.
    ASSERT_EQ(sink.shown.size(), 2);
    EXPECT_TRUE(sink.shown.at(0).text.contains(QStringLiteral("[VAN] LIBRARY")));
    EXPECT_TRUE(sink.shown.at(1).text.contains(QStringLiteral("missing.so")));
    EXPECT_EQ(column(QStringLiteral("SELECT ERRPROG FROM C_ERROR")),
              (QStringList{QStringLiteral("vanKcp : CardAgreeKcp"), QStringLiteral("vanKcp : CardAgreeKcp")}));
    EXPECT_EQ(form.paymentRowCount(), 0);
}

TEST(VanMasking, EveryDigitButTheFirstSixAndLastFourIsHidden)
{
    // Digits are counted without the separators, which stay where they are. A number that is
    // already masked comes back unchanged, so masking twice does no harm. Ten digits are wholly
    // covered by the first six and last four, so nothing is hidden.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("9410611234567890"), QStringLiteral("941061******7890")},
        {QStringLiteral("9410-6112-3456-7890"), QStringLiteral("9410-61**-****-7890")},
        {QStringLiteral("941061******7890"), QStringLiteral("941061******7890")},
        {QStringLiteral("941061123457890"), QStringLiteral("941061*****7890")},
        {QStringLiteral("1234567890"), QStringLiteral("1234567890")},
        {QString(), QString()},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(maskCardNumber(in), out) << in.toStdString();
    // An identity keeps only its last four digits, fewer than a card number does.
    EXPECT_EQ(maskIdentity(QStringLiteral("010-1234-5678")), QStringLiteral("***-****-5678"));
}

// ---- The simulator, through the library loader. ----------------------------------------------------

#ifdef QUELMO_VANSIM_PATH
TEST_F(VanKcpTest, SimulatorAnswersByAmountThroughTheLoader)
{
    // The fixture's transport is taken out, otherwise the library would not be reached.
    setVanTransport(nullptr);
    configureLibrary(QStringLiteral(QUELMO_VANSIM_PATH));

    struct Case {
        const char* name;
        const char* amount;
        VanOutcome outcome;
        bool accepted;
    };
    // The amount selects the simulator's answer, so one operation can be taken through all its
    // outcomes by changing a single field. The last two are approved by the service but cannot be
    // read, hence an error with accepted set.
    const Case cases[] = {
        {"approved", "000050000", VanOutcome::Approved, true},
        {"refused", "000001004", VanOutcome::Refused, false},
        {"timed out", "000001005", VanOutcome::CallFailed, false},
        {"cut short", "000001006", VanOutcome::Error, true},
        {"a text amount", "000001007", VanOutcome::Error, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sink.clear();
        FakePaymentForm f;
        f.agree[1] = QString::fromLatin1(c.amount);
        const VanResult r = CardAgreeKcp(f);
        // Shows the notice of a refusal or a failed call. For an error the operation has already
        // shown its message, and the count of one below holds only if this adds no second.
        gsShowOutcome(r.notice);
        EXPECT_EQ(r.outcome, c.outcome);
        EXPECT_EQ(r.serviceAccepted, c.accepted);
        EXPECT_EQ(f.paymentRowCount(), c.outcome == VanOutcome::Approved ? 1 : 0);
        ASSERT_EQ(sink.shown.size(), c.outcome == VanOutcome::Approved ? 0 : 1);
        // A run of twelve digits would mean that a card number got out unmasked.
        for (const ShownMessage& m : sink.shown) EXPECT_FALSE(m.text.contains(QRegularExpression(QStringLiteral("\\d{12}"))));
        if (c.outcome == VanOutcome::Refused) {
            EXPECT_TRUE(sink.shown.first().text.startsWith(QStringLiteral("카드승인 오류 8001 거래거절 한도초과 941061******")));
        }
    }

    // An approval, the same request again (the same card charged twice), and its cancel: each a
    // charge of its own with a number of its own.
    form.agree[1] = QStringLiteral("000050000");
    const VanResult first = CardAgreeKcp(form);
    const VanResult again = CardAgreeKcp(form);
    ASSERT_EQ(first.outcome, VanOutcome::Approved);
    EXPECT_NE(first.appNo, again.appNo);
    // The two approvals have to agree in all cells but the number. The first number is put into
    // the copy, so one comparison covers the rest.
    QStringList againButItsNumber = again.cells;
    againButItsNumber[paycol::AppNo - 1] = first.appNo;
    EXPECT_EQ(first.cells, againButItsNumber);
    EXPECT_EQ(first.cells.at(paycol::PayType - 1), QStringLiteral("시험카드"));
    EXPECT_EQ(first.cells.at(paycol::AppAmt - 1), QStringLiteral("50,000"));
    EXPECT_EQ(first.appNo.size(), 8);
    EXPECT_TRUE(first.cells.at(paycol::PayInfoNo - 1).contains(QStringLiteral("******")));
    // Stamped with the terminal's clock at the call: the cancel, made later, at its own time.
    EXPECT_EQ(first.cells.at(paycol::AppDtTm - 1), QStringLiteral("261215103000"));

    // Moves the clock between approval and cancel. The cancel's time must then read 261215130607,
    // which an answer reusing the first stamp would not give.
    terminalclock::set(QDateTime(QDate(2026, 12, 15), QTime(13, 6, 7)));
    const VanResult cancel = CardCancelKcp(form, 1);
    ASSERT_EQ(cancel.outcome, VanOutcome::Approved);
    EXPECT_EQ(cancel.cells.at(paycol::AppDtTm - 1), QStringLiteral("261215130607"));
    EXPECT_EQ(cancel.cells.at(paycol::PayName - 1), QStringLiteral("카드취소"));
    EXPECT_EQ(cancel.cells.at(paycol::AppAmt - 1), QStringLiteral("-50,000"));
    EXPECT_EQ(cancel.cells.at(paycol::AppSorNo - 1), first.appNo);
    EXPECT_EQ(cancel.appNo.size(), 8);
    EXPECT_NE(cancel.appNo, first.appNo);
    EXPECT_NE(cancel.appNo, again.appNo);

    // A cash receipt and a request whose header is shifted by a short terminal id.
    FakePaymentForm cash;
    cash.agree[1] = QStringLiteral("000035000");
    cash.agree[7] = QStringLiteral("1");
    cash.agree[8] = QStringLiteral("1234567890");
    cash.keyed = QStringLiteral("35,000");
    const VanResult receipt = CashAgreeKcp(cash);
    ASSERT_EQ(receipt.outcome, VanOutcome::Approved);
    EXPECT_EQ(receipt.cells.at(paycol::PayInfoNo - 1), QStringLiteral("1234567890"));

    sink.clear();
    // One character short. The header has no separators between its fields, so what follows the id
    // moves up by one place and the simulator refuses the format.
    cash.agree[3] = QStringLiteral("T12345678");
    const VanResult shifted = CashAgreeKcp(cash);
    EXPECT_EQ(shifted.outcome, VanOutcome::Refused);
    gsShowOutcome(shifted.notice);
    EXPECT_EQ(shownTexts(), QStringList{QStringLiteral("현금승인 오류 9001 전문 형식 오류")});
}

TEST_F(VanKcpTest, SimulatorNumbersEveryCallAnewInEachProcessUnlessToldToKeepItsNumbersFixed)
{
    setVanTransport(nullptr);
    // A copy of the library loads apart with a numbering of its own, as in a second terminal's
    // process, or in the same terminal started again.
    const QString second = home.path() + QStringLiteral("/second-terminal-vansim.so");
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUELMO_VANSIM_PATH), second));
    const QStringList libraries{QStringLiteral(QUELMO_VANSIM_PATH), second};
    // Uses a new form for each call, so the row written is the first of its grid and the cells can
    // be compared between calls.
    auto approve = [](const char* amount) {
        FakePaymentForm f;
        f.agree[1] = QString::fromLatin1(amount);
        return CardAgreeKcp(f);
    };

    QStringList numbers;
    for (const QString& library : libraries) {
        configureLibrary(library);
        // The same amount twice and then another, so a number derived from the request alone would
        // repeat and be caught.
        for (const char* amount : {"000050000", "000050000", "000020000"}) {
            const VanResult r = approve(amount);
            EXPECT_EQ(r.outcome, VanOutcome::Approved);
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{8}$")).match(r.appNo).hasMatch()) << qPrintable(r.appNo);
            numbers << r.appNo;
        }
    }
    // A set drops duplicates. Its size equals the list's only if all six numbers, three from
    // either library, differ.
    EXPECT_EQ(QSet<QString>(numbers.cbegin(), numbers.cend()).size(), numbers.size()) << qPrintable(numbers.join(u' '));

    // Fixed: the same request gets the same answer from either copy.
    qputenv("QUELMO_VANSIM_NUMBERS", "fixed");
    QList<QStringList> answers;
    for (const QString& library : libraries) {
        configureLibrary(library);
        answers << approve("000050000").cells << approve("000050000").cells;
    }
    // The variable belongs to the whole process and would otherwise keep the numbers fixed for the
    // tests that run after this one.
    qunsetenv("QUELMO_VANSIM_NUMBERS");
    // Guards the comparison that follows, since results without cells would also be equal to each
    // other.
    EXPECT_EQ(answers.at(0).size(), paycol::kColumns);
    for (const QStringList& a : answers) EXPECT_EQ(a, answers.at(0));
    EXPECT_FALSE(numbers.contains(answers.at(0).at(paycol::AppNo - 1)));
}
#endif

// ---- The card service the terminal's tests install. ------------------------------------------------

TEST_F(VanKcpTest, TheCountingCardServiceNumbersEveryCallAnewAndCountsItsKinds)
{
    // Takes the place of the fixture's transport when it is constructed, which the empty request
    // list at the end confirms.
    CountingCardService cards;
    form.agree[1] = QStringLiteral("000050000");
    const VanResult first = CardAgreeKcp(form);
    const VanResult again = CardAgreeKcp(form);
    // Cancels row 1, the first approval. The second stays in row 2 and the cancel line is appended
    // after it.
    const VanResult cancel = CardCancelKcp(form, 1);
    FakePaymentForm cash;
    cash.agree[1] = QStringLiteral("000035000");
    cash.agree[7] = QStringLiteral("0");
    cash.agree[8] = QStringLiteral("01012345678");
    cash.keyed = QStringLiteral("35,000");
    const VanResult receipt = CashAgreeKcp(cash);
    // Row 1 of this form is the receipt line the call before has just written, so the order of the
    // two calls matters.
    const VanResult receiptCancel = CashCanceKcp(cash, 1);

    // The card layer reads its answers as the service's.
    for (const VanResult* r : {&first, &again, &cancel, &receipt, &receiptCancel}) EXPECT_EQ(r->outcome, VanOutcome::Approved);
    // The numbering starts at 90000001 in a new service object, so the whole line can be written
    // out in advance.
    EXPECT_EQ(first.cells, (QStringList{QStringLiteral("카드"), QStringLiteral("50,000"), QStringLiteral("시험카드"), kMasked,
                                        QStringLiteral("90000001"), QStringLiteral("일시불"), QStringLiteral("50,000"), {}, {}, {}, {},
                                        QStringLiteral("Y"), QStringLiteral("261215103000")}));
    EXPECT_EQ(cancel.cells.at(paycol::AppAmt - 1), QStringLiteral("-50,000"));
    EXPECT_EQ(cancel.cancelledAppNo, first.appNo);
    EXPECT_EQ(receipt.cells.at(paycol::PayInfoNo - 1), QStringLiteral("01012345678"));
    EXPECT_EQ(receiptCancel.cells.at(paycol::AppAmt - 1), QStringLiteral("-35,000"));

    // Two approvals, one cancel, one receipt and one receipt cancel add up to the five calls. The
    // numbers are kept by kind, in the order the calls were made.
    EXPECT_EQ(cards.count(CardCall::CardApproval), 2);
    EXPECT_EQ(cards.count(CardCall::CardCancel), 1);
    EXPECT_EQ(cards.count(CardCall::CashReceiptApproval), 1);
    EXPECT_EQ(cards.count(CardCall::CashReceiptCancel), 1);
    EXPECT_EQ(cards.calls(), 5);
    EXPECT_EQ(cards.approvalNumbers(CardCall::CardApproval), (QStringList{first.appNo, again.appNo}));
    EXPECT_EQ(cards.approvalNumbers(CardCall::CardCancel), QStringList{cancel.appNo});
    EXPECT_EQ(cards.approvalNumbers(CardCall::CashReceiptCancel), QStringList{receiptCancel.appNo});
    EXPECT_NE(first.appNo, again.appNo);
    EXPECT_TRUE(transport.requests.isEmpty());
}

}  // namespace
