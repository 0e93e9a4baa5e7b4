/*
 * Tests refunding a completed sale, from the plain rules up to two terminals working on the same
 * sale. The first tests feed tables of cases to the functions that choose a refund's course and
 * check a typed identity. The next ones load the sale's payment lines, build cancel lines and
 * store them through RefundLines, with card cancels going through a simulator library. The
 * RefundRun tests join these steps behind a card service that counts its calls, so that a second
 * or needless cancel shows up. Throughout, a card cancel that was approved but not stored must
 * survive in the payment journal until it is stored exactly once.
 */
#include "terminalfixture.h"

#include "checkout.h"
#include "countingcardservice.h"
#include "database.h"
#include "holds.h"
#include "paymentjournal.h"
#include "refundlines.h"
#include "refundrun.h"
#include "refusewrites.h"
#include "saleentry.h"
#include "vankcp.h"
#include "vantransport.h"
#include "testhome.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The approval-service simulator built beside this test.
QString simulatorPath()
{
#ifdef QUELMO_VANSIM_PATH
    // The build can pass the library's path in; otherwise it is looked for relative to the
    // directory of the test program, so the tests do not depend on the working directory.
    return QStringLiteral(QUELMO_VANSIM_PATH);
#else
    return QFileInfo(QCoreApplication::applicationDirPath() + QStringLiteral("/../../tools/vansim/libquelmo-vansim.so"))
        .absoluteFilePath();
#endif
}

// Joins what the run has told so far into one string, so a test can look for a phrase without
// knowing which message carries it.
QString toldText(const RefundRun& run)
{
    QStringList texts;
    for (const Outcome& o : run.told())
        texts << o.text;
    return texts.join(QLatin1Char('|'));
}

// The refund grid as the card layer sees it, over plain refund lines.
class LinesForm : public VanPaymentForm {
public:
    QList<RefundLine> lines;
    // Answers cardAgree by index without a range check, so only 0 to 9 may be asked for. Slots 3
    // to 5 hold the same values that the RefundRun tests put in posId, vanStrCd and vanFiller.
    QString agree[10];

    LinesForm()
    {
        agree[3] = QStringLiteral("DEMO000001");
        agree[4] = QStringLiteral("0001");
        agree[5] = QString(16, QLatin1Char(' '));
    }
    QString cardAgree(int index) const override { return agree[index]; }
    QString instalmentCaption() const override { return {}; }
    QString cashPayName() const override { return {}; }
    QString keyIn() const override { return {}; }
    int paymentRowCount() const override { return int(lines.size()); }
    // Only grows: a smaller count leaves the lines as they are. The card layer adds its cancel
    // line this way, which is why a list of 4 has 5 lines after an approved cancel.
    void setPaymentRowCount(int n) override
    {
        while (lines.size() < n) lines << RefundLine{};
    }
    // The card layer counts rows from 1 and the list from 0, so row 1 is lines[0]. Callers holding
    // a list index must add 1.
    QString paymentText(int row, int col) const override { return lines.at(row - 1).text(col); }
    void setPaymentText(int row, int col, const QString& text) override { lines[row - 1].row.setText(col, text); }
};

// A completed sale of the shop on the terminal's business date: a card line, a cash line without
// a receipt and a receivable with a card collection.
class RefundTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        ASSERT_TRUE(home.isValid());
        // Must be set before the first card call, so that the simulator is loaded as the card
        // library. The check that follows makes a missing library fail here with its path instead
        // of later as a failed cancel.
        home.setIni(QStringLiteral("VAN/LIBRARY"), simulatorPath());
        ASSERT_TRUE(QFileInfo::exists(simulatorPath())) << qPrintable(simulatorPath());
        gsCompany = QStringLiteral("01");
        session.store.storeCd = QStringLiteral("01");
        // One day after the sale, so that a refund's date, 20261215, can be told from the sale's
        // 20261214 in the stored marks.
        session.store.saleDate = QStringLiteral("2026-12-15");
        session.store.vanCd = QStringLiteral("10008");
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, CUSTNAME, BILLNO, RECVAMT, STATNM, POSGB,"
                            " HANDDT, REGDT) VALUES ('01', '01', '20261214', '004', '김하나', '601A0004', 90000, '완료', 'POS',"
                            " '20261214', '20261214')"));
        // The approval times rise from line to line and the collection below is the latest. The
        // list is sorted by them, so these times decide which index each line gets.
        pay(1, QStringLiteral("카드"), 50000, QStringLiteral("시험카드"), QStringLiteral("941061******7890"), QStringLiteral("11112222"),
            QStringLiteral("일시불"), QStringLiteral("261214093000"));
        pay(2, QStringLiteral("현금"), 10000, QStringLiteral("미발행"), {}, {}, QStringLiteral("2"), QStringLiteral("261214093100"));
        pay(3, QStringLiteral("미수금"), 30000, {}, {}, {}, {}, QStringLiteral("261214093200"));
        // The collection hangs under the receivable by PAYSEQ 3 and has its own CREDITSEQ 1. It
        // covers 20000 of the 30000 owed.
        exec(QStringLiteral("INSERT INTO S_CREDIT (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, CREDITSEQ, PAYNAME, PAYAMT, PAYTYPE,"
                            " PAYINFONO, APPNO, APPGITA, APPAMT, FINISHYN, APPDTTM) VALUES ('01', '01', '20261214', '004', 3, 1,"
                            " '카드', 20000, '시험카드', '941061******7890', '33334444', '일시불', 20000, 'Y', '261214120000')"));
    }
    void TearDown() override
    {
        TerminalTest::TearDown();
    }
    // The amount goes into both PAYAMT and APPAMT, and each line is stored as finished. A test
    // that needs the two amounts to differ changes one afterwards.
    void pay(int seq, const QString& name, qint64 amt, const QString& type, const QString& info, const QString& appNo,
             const QString& gita, const QString& at)
    {
        exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, PAYTYPE, PAYINFONO, APPNO,"
                            " APPGITA, APPAMT, FINISHYN, APPDTTM, REGDT) VALUES ('01', '01', '20261214', '004', ?, ?, ?, ?, ?, ?, ?, ?,"
                            " 'Y', ?, '2026-12-14 09:30:00')"),
             {seq, name, amt, type, info, appNo, gita, amt, at});
    }
    // A failed load is recorded and gives an empty list, so the caller's own size or index checks
    // come next.
    QList<RefundLine> load()
    {
        const std::optional<QList<RefundLine>> lines = logic.load(key);
        EXPECT_TRUE(lines.has_value());
        return lines.value_or(QList<RefundLine>{});
    }
    // Every stored line, as "table:PAYSEQ[.CREDITSEQ]:PAYNAME:APPAMT:CANCELGB:APPSORDT:APPSORNO:CANCELDT:FINISHYN".
    QStringList stored()
    {
        // COALESCE is needed because joining a NULL with || makes the whole text NULL, and the
        // line would lose its other fields. Example: "A:2:현금:10000:Y:20261215::20261215:Y" has an
        // empty APPSORNO between the two dates.
        const QString cols = QStringLiteral(
            "':' || PAYNAME || ':' || CAST(APPAMT AS VARCHAR(12)) || ':' || COALESCE(CANCELGB, '') || ':' || COALESCE(APPSORDT, '')"
            " || ':' || COALESCE(APPSORNO, '') || ':' || COALESCE(CANCELDT, '') || ':' || COALESCE(FINISHYN, '')");
        return column(QStringLiteral("SELECT 'A:' || CAST(PAYSEQ AS VARCHAR(4)) || ") + cols
                      + QStringLiteral(" FROM S_ADJUST ORDER BY PAYSEQ"))
            + column(QStringLiteral("SELECT 'C:' || CAST(PAYSEQ AS VARCHAR(4)) || '.' || CAST(CREDITSEQ AS VARCHAR(4)) || ") + cols
                     + QStringLiteral(" FROM S_CREDIT ORDER BY PAYSEQ, CREDITSEQ"));
    }
    // Gives the index, from 0, of the first line whose name matches exactly, so "카드취소" is not
    // taken for "카드". Of the two card lines the sale's own comes first, being approved before the
    // collection. A missing name is recorded as a failure and gives 0.
    int lineOf(const QList<RefundLine>& lines, const QString& name)
    {
        for (int i = 0; i < lines.size(); ++i)
            if (lines.at(i).row.text(paycol::PayName) == name)
                return i;
        ADD_FAILURE() << qPrintable(name);
        return 0;
    }

    TestHome home;
    RefundLines logic;
    const OrderKey key{QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("20261214"), QStringLiteral("004")};
    // The fixed moment of the refunds, so that the stored APPDTTM can be compared as 261215103005.
    const QDateTime at{QDate(2026, 12, 15), QTime(10, 30, 5)};
};

}  // namespace

// Runs the decision over a table in which neighbouring cases mostly differ in one condition, which
// shows the condition that wins. An existing cancel mark stops a POS card with 8071, yet the same
// card entered by hand still gets its own cancel line.
TEST(RefundDecision, EachPaymentKindByItsConditionsInOrder)
{
    const QString card = QStringLiteral("카드"), cash = QStringLiteral("현금"), account = QStringLiteral("계좌");
    const QString kcp = QStringLiteral("10008"), other = QStringLiteral("10001");
    // Blanks around the entry mode do not matter: this value still leads to the card and cash
    // modules. Payment and receipt kinds are stricter, as the last cases show.
    const QString pos = QStringLiteral(" POS "), manual = QStringLiteral("수기");
    const QString none = QStringLiteral("미발행"), deduct = QStringLiteral("소득공제"), id = QStringLiteral("01012345678");
    const QString y = QStringLiteral("Y");
    using A = RefundAction;
    struct Case {
        RefundCase in;
        RefundDecision out;
    };
    // Each input reads payment kind, receipt kind, cancel mark, entry mode, van code, identity;
    // each result reads action, message, beeps. Where no message is given, an account line beeps
    // once more than a cash line in the same situation, for example 2 against 1 without a receipt.
    const Case cases[] = {
        {{card, {}, {}, pos, other, {}}, {A::Nothing, 0, 0}},
        {{card, {}, y, pos, kcp, {}}, {A::Message, 8071, 0}},
        {{card, {}, {}, pos, kcp, {}}, {A::CardModule, 0, 0}},
        {{card, {}, y, manual, kcp, {}}, {A::Own, 0, 0}},
        {{cash, none, {}, pos, other, {}}, {A::Own, 0, 1}},
        {{cash, deduct, {}, pos, kcp, {}}, {A::Message, 8052, 0}},
        {{cash, deduct, {}, pos, other, id}, {A::Nothing, 0, 0}},
        {{cash, deduct, y, pos, kcp, id}, {A::Message, 8071, 0}},
        {{cash, deduct, {}, pos, kcp, id}, {A::CashModule, 0, 0}},
        {{cash, deduct, {}, manual, kcp, id}, {A::Own, 0, 1}},
        {{QStringLiteral("미수금"), {}, y, pos, other, {}}, {A::Own, 0, 1}},
        {{account, none, {}, manual, other, {}}, {A::Own, 0, 2}},
        {{account, deduct, {}, pos, kcp, {}}, {A::Message, 8052, 0}},
        {{account, deduct, {}, pos, other, id}, {A::Nothing, 0, 1}},
        {{account, deduct, y, pos, kcp, id}, {A::Message, 8071, 0}},
        {{account, deduct, {}, pos, kcp, id}, {A::CashModule, 0, 1}},
        {{account, deduct, {}, manual, kcp, id}, {A::Own, 0, 2}},
        // Kinds are compared as they stand: a padded kind is no kind of the four.
        {{QStringLiteral("카드 "), {}, {}, pos, kcp, {}}, {A::Message, 8058, 0}},
        {{QStringLiteral("카드취소"), {}, {}, pos, kcp, {}}, {A::Message, 8058, 0}},
        {{cash, QStringLiteral("미발행 "), {}, pos, kcp, {}}, {A::Message, 8052, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(qPrintable(c.in.payName + QLatin1Char('/') + c.in.receiptKind + QLatin1Char('/') + c.in.cancelGb + QLatin1Char('/')
                                + c.in.entryMode + QLatin1Char('/') + c.in.vanCd + QLatin1Char('/') + c.in.identity));
        const RefundDecision d = gfRefundDecision(c.in);
        EXPECT_EQ(int(d.action), int(c.out.action));
        EXPECT_EQ(d.message, c.out.message);
        EXPECT_EQ(d.beeps, c.out.beeps);
    }
}

// The limit depends on the kind of number: 11 digits for code "0", but 10 when it starts with 02,
// and 10 for code "1". So 02-1234-5678 passes and 02123456789 does not. A refused entry gives no
// digits at all, not a shortened number.
TEST(RefundIdentity, DigitsWithFormattingDashesOnlyAndNotTooMany)
{
    struct Case {
        const char* code;
        const char* typed;
        std::optional<QString> digits;
    };
    const Case cases[] = {
        {"0", "010-1234-5678", QStringLiteral("01012345678")},
        {"0", "02-1234-5678", QStringLiteral("0212345678")},
        {"1", "123-45-67890", QStringLiteral("1234567890")},
        {"0", "", std::nullopt},
        {"0", "---", std::nullopt},
        {"0", "010-12A4-5678", std::nullopt},
        {"0", "010 1234 5678", std::nullopt},
        {"0", "010123456789", std::nullopt},   // twelve digits
        {"0", "02123456789", std::nullopt},    // a Seoul number of eleven
        {"1", "12345678901", std::nullopt},    // a business number of eleven
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(gfCashReceiptIdentity(QString::fromLatin1(c.code), QString::fromUtf8(c.typed)), c.digits);
    }
}

TEST_F(RefundTest, TheListHoldsBothTablesByApprovalTimeWithTheirKeysAndMarks)
{
    // Added last but approved at 08:00, before the others, so it must head the list: the order
    // comes from the approval time, not from PAYSEQ.
    pay(4, QStringLiteral("카드"), 5000, QStringLiteral("시험카드"), {}, QStringLiteral("55556666"), {}, QStringLiteral("261214080000"));
    // Two checks in one: a cancelled line loses its "환불" mark, and the 5,000 still shown proves
    // that the amount is read from APPAMT, since PAYAMT is now 1.
    exec(QStringLiteral("UPDATE S_ADJUST SET CANCELGB = 'Y', PAYAMT = 1 WHERE PAYSEQ = 4"));
    const QList<RefundLine> lines = load();
    QStringList shown;
    for (const RefundLine& l : lines) {
        QStringList cells;
        for (int c : {int(paycol::PayName), int(paycol::PayAmt), int(refundcol::Mark), int(refundcol::Table), int(refundcol::PaySeq)})
            cells << l.text(c);
        shown << cells.join(QLatin1Char('|'));
    }
    EXPECT_EQ(shown, (QStringList{QStringLiteral("카드|5,000||S_ADJUST|4"), QStringLiteral("카드|50,000|환불|S_ADJUST|1"),
                                  QStringLiteral("현금|10,000|환불|S_ADJUST|2"), QStringLiteral("미수금|30,000|환불|S_ADJUST|3"),
                                  QStringLiteral("카드|20,000|환불|S_CREDIT|3")}));
    EXPECT_EQ(lines.at(4).creditSeq, 1);
    // The total is a plain sum that ignores the marks: 5,000 + 50,000 + 10,000 + 30,000 + 20,000.
    // The cancelled line counts because no negative cancel line stands against it.
    EXPECT_EQ(gfRefundTotal(lines), 115000);
}

TEST_F(RefundTest, OwnCancelLinesAreAppendedAndMarkTheirLineByItsStoredKey)
{
    // Loaded once and not read again between the steps, so each store has to find its row by the
    // stored key and not by its place in a fresh list.
    QList<RefundLine> lines = load();
    // The cash line without a receipt, the receivable and, by force, the card collection.
    struct Step {
        QString name;
        QString table;
        bool forced;
    };
    // The table is part of the search because "카드" occurs in both: here the collection in S_CREDIT
    // is meant, not the sale's own card line.
    for (const Step& s : {Step{QStringLiteral("현금"), QStringLiteral("S_ADJUST"), false},
                          Step{QStringLiteral("미수금"), QStringLiteral("S_ADJUST"), false},
                          Step{QStringLiteral("카드"), QStringLiteral("S_CREDIT"), true}}) {
        int i = -1;
        for (int j = 0; j < lines.size(); ++j)
            if (lines.at(j).row.text(paycol::PayName) == s.name && lines.at(j).table == s.table)
                i = j;
        ASSERT_GE(i, 0);
        // The forced form writes a card's cancel line without calling the card module. The normal
        // form takes the receipt code and an identity, which is empty here because neither line
        // needs one.
        const RefundLine cancel = s.forced ? logic.forcedCancelLine(lines.at(i), at)
                                           : logic.ownCancelLine(lines.at(i), gfRefundReceiptCode(lines.at(i)), {}, at);
        EXPECT_TRUE(logic.storeOwn(key, lines.at(i), cancel, logic.ownMarks(lines.at(i), session.store.saleDate, at)).ok()) << qPrintable(s.name);
    }
    // New lines take the next free number: PAYSEQ 4 and 5 in S_ADJUST, CREDITSEQ 2 under PAYSEQ 3
    // in S_CREDIT. The marks carry the business date. Only the forced card cancel names the
    // approval it reverses, 33334444.
    EXPECT_EQ(stored(), (QStringList{
                            QStringLiteral("A:1:카드:50000:::::Y"),
                            QStringLiteral("A:2:현금:10000:Y:20261215::20261215:Y"),
                            QStringLiteral("A:3:미수금:30000:Y:20261215::20261215:Y"),
                            QStringLiteral("A:4:현금취소:-10000:::::Y"),
                            QStringLiteral("A:5:미수금취소:-30000:::::Y"),
                            QStringLiteral("C:3.1:카드:20000:Y:20261215::20261215:Y"),
                            QStringLiteral("C:3.2:카드취소:-20000:::33334444::Y"),
                        }));
    // The cancel line repeats the receipt kind and code of the line it offsets but has the time of
    // the refund.
    EXPECT_EQ(column(QStringLiteral("SELECT COALESCE(PAYTYPE, '') || '/' || COALESCE(APPGITA, '') || '/' || APPDTTM FROM S_ADJUST"
                                    " WHERE PAYSEQ = 4")),
              QStringList{QStringLiteral("미발행/2/261215103005")});
    EXPECT_EQ(scalar(QStringLiteral("SELECT PAYTYPE FROM S_CREDIT WHERE CREDITSEQ = 2")).toString(), QStringLiteral("시험카드"));

    // The same lines read again: only the card line is left to refund, and the total is its amount.
    lines = load();
    int marked = 0;
    for (const RefundLine& l : lines) marked += l.refundable() ? 1 : 0;
    EXPECT_EQ(marked, 1);
    // The sum again, now with the cancel lines in it: each refunded amount meets its negative
    // twin, and the untouched 50000 is left over.
    EXPECT_EQ(gfRefundTotal(lines), 50000);
}

TEST_F(RefundTest, ATypedIdentityIsNeverInTheStatementRecordAndALineTakenElsewhereIsRefused)
{
    // Turns the cash line into one with an issued receipt, which is the case where an identity is
    // typed in.
    exec(QStringLiteral("UPDATE S_ADJUST SET PAYTYPE = '소득공제', APPGITA = '0' WHERE PAYSEQ = 2"));
    session.store.vanCd = QStringLiteral("10001");
    const QList<RefundLine> lines = load();
    const RefundLine& cash = lines.at(lineOf(lines, QStringLiteral("현금")));
    const RefundLine cancel = logic.ownCancelLine(cash, QStringLiteral("0"), QStringLiteral("01098765432"), at);
    const QStringList marks = logic.ownMarks(cash, session.store.saleDate, at);
    EXPECT_TRUE(logic.storeOwn(key, cash, cancel, marks).ok());
    EXPECT_EQ(scalar(QStringLiteral("SELECT PAYINFONO FROM S_ADJUST WHERE PAYSEQ = 4")).toString(), QStringLiteral("01098765432"));
    EXPECT_EQ(auditScalar(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT WHERE SQLTEXT LIKE '%01098765432%'")).toLongLong(), 0);
    // Gives the zero above its meaning: the statement was recorded, so the number is absent
    // because it was kept out and not because nothing was logged.
    EXPECT_GT(auditScalar(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT WHERE SQLTEXT LIKE '%현금취소%'")).toLongLong(), 0);

    // A second terminal with the same screen open offsets the same line: refused, nothing written.
    const Outcome again = logic.storeOwn(key, cash, logic.ownCancelLine(cash, QStringLiteral("0"), QStringLiteral("01098765432"), at), marks);
    // The line and marks passed are the ones read before the first cancel, as a second screen
    // would still hold them. The store must notice that the row has been marked since.
    EXPECT_TRUE(again.isRefused());
    EXPECT_FALSE(again.text.isEmpty());
    // Three original payments and one cancel; a refused store may not leave its cancel line
    // behind.
    EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 4);
}

TEST_F(RefundTest, ACardCancelThroughTheSimulatorIsStoredUnderItsLineAndLeavesNoJournal)
{
    LinesForm form;
    form.lines = load();
    // The collection was approved last, so it is the last line of the list.
    const int collection = int(form.lines.size()) - 1;
    ASSERT_EQ(form.lines.at(collection).table, QStringLiteral("S_CREDIT"));
    // The simulator approves and the card layer appends the cancel line to the form, but nothing
    // is in the sale's tables yet; acceptCancel does that next. It takes the list index, while the
    // card layer takes the row, one higher.
    const VanResult result = CardCancelKcp(form, collection + 1);
    ASSERT_EQ(result.outcome, VanOutcome::Approved);
    ASSERT_EQ(form.lines.size(), 5);
    EXPECT_TRUE(logic.acceptCancel(key, form.lines, collection, result).ok());
    // The appended line has to learn where it belongs from the line it cancels: the same table and
    // PAYSEQ 3, so that it can be stored under the receivable.
    EXPECT_EQ(form.lines.last().table, QStringLiteral("S_CREDIT"));
    EXPECT_EQ(form.lines.last().text(refundcol::PaySeq), QStringLiteral("3"));
    EXPECT_FALSE(form.lines.last().unstored);

    const QStringList credit = column(QStringLiteral("SELECT CAST(CREDITSEQ AS VARCHAR(4)) || ':' || PAYNAME || ':' || CAST(APPAMT AS VARCHAR(12))"
                                                     " || ':' || COALESCE(CANCELGB, '') || ':' || COALESCE(APPSORDT, '') || ':'"
                                                     " || COALESCE(APPSORNO, '') FROM S_CREDIT ORDER BY CREDITSEQ"));
    ASSERT_EQ(credit.size(), 2);
    EXPECT_EQ(credit.at(0), QStringLiteral("1:카드:20000:Y:26121412:"));  // the approval time cut to 8
    EXPECT_EQ(credit.at(1), QStringLiteral("2:카드취소:-20000:::33334444"));
    EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 3);
    // The journal only covers the gap between approval and storing. An entry left here would be
    // taken up again by a later gfStorePaymentJournal.
    EXPECT_TRUE(PaymentJournal().leftovers().isEmpty());
}

// The refund's run: a cash line's own cancel counts only once it is stored (refused by the
// server, nothing is kept and the line stays refundable); a card goes through the card service.
TEST_F(RefundTest, TheRunKeepsACancelOnlyOnceStoredAndCancelsACardThroughTheService)
{
    CountingCardService service;
    session.store.posId = QStringLiteral("DEMO000001");
    session.store.vanStrCd = QStringLiteral("0001");
    session.store.vanFiller = QString(16, QLatin1Char(' '));
    RefundRun run(session.store, session.terminalId);
    int beeps = 0;
    run.onBeep = [&] { ++beeps; };
    ASSERT_TRUE(run.load(key, QStringLiteral("POS")));
    // RefundRun counts rows from 1 like the grid, so the index from lineOf is raised by one;
    // reading lines() takes it down again.
    const int cash = lineOf(run.lines(), QStringLiteral("현금")) + 1;
    EXPECT_FALSE(run.choose(cash).has_value());  // no receipt: no identity to type

    // Makes the database refuse the cancel line's insert. The attempt must then leave four lines,
    // the cash line refundable and three stored rows, so that the same refund can simply be
    // repeated.
    refuseWrites(QStringLiteral("S_ADJUST"), QStringLiteral("INSERT"), true);
    EXPECT_FALSE(run.refund(cash));
    EXPECT_FALSE(run.told().isEmpty());
    EXPECT_EQ(run.lines().size(), 4);
    EXPECT_TRUE(run.lines().at(cash - 1).refundable());
    refuseWrites(QStringLiteral("S_ADJUST"), QStringLiteral("INSERT"), false);
    EXPECT_EQ(count(QStringLiteral("S_ADJUST")), 3);

    EXPECT_TRUE(run.refund(cash));
    EXPECT_FALSE(run.lines().at(cash - 1).refundable());
    // One beep over both attempts: the refused one stayed silent.
    EXPECT_EQ(beeps, 1);
    const int card = lineOf(run.lines(), QStringLiteral("카드")) + 1;
    run.choose(card);
    EXPECT_TRUE(run.refund(card));
    EXPECT_EQ(run.lines().last().row.text(paycol::PayName), QStringLiteral("카드취소"));
    // The stored cancel names the approval it reverses in APPSORNO, while its own approval number
    // is the one the service gave out.
    EXPECT_EQ(count(QStringLiteral("S_ADJUST"), QStringLiteral("PAYNAME = '카드취소' AND APPSORNO = '11112222'")), 1);
    EXPECT_EQ(run.lines().last().row.text(paycol::AppNo), service.approvalNumbers(CardCall::CardCancel).value(0));
    EXPECT_TRUE(PaymentJournal().leftovers().isEmpty());
    // The card cancelled once; the cash without a receipt, refused or stored, called nobody.
    EXPECT_EQ(service.count(CardCall::CardCancel), 1);
    EXPECT_EQ(service.calls(), 1);
}

// The worst case of a card refund: the money is already returned but the row cannot be written.
// The cancel has to be told, logged and journaled, and later stored once although two ways of
// storing it compete.
TEST_F(RefundTest, ACancelTheDatabaseCouldNotTakeIsReportedJournaledAndStoredOnceLater)
{
    LinesForm form;
    form.lines = load();
    const int card = lineOf(form.lines, QStringLiteral("카드"));
    const VanResult result = CardCancelKcp(form, card + 1);
    ASSERT_EQ(result.outcome, VanOutcome::Approved);
    // Renamed after the approval, so the cancel itself succeeds and only the storing fails.
    exec(QStringLiteral("ALTER TABLE S_ADJUST RENAME TO S_ADJUST_AWAY"));
    sink.clear();
    const Outcome outcome = logic.acceptCancel(key, form.lines, card, result);
    ASSERT_TRUE(outcome.isRefused());
    EXPECT_TRUE(outcome.text.contains(result.appNo)) << qPrintable(outcome.text);
    EXPECT_TRUE(outcome.text.contains(QStringLiteral("50,000")));
    EXPECT_TRUE(outcome.text.contains(QStringLiteral("941061******")));
    // The message has to let staff trace the cancel by approval number, amount and masked card,
    // but a run of ten digits would mean that a full card number got into it.
    EXPECT_FALSE(outcome.text.contains(QRegularExpression(QStringLiteral("\\d{10}"))));
    EXPECT_TRUE(form.lines.last().unstored);
    EXPECT_GE(count(QStringLiteral("C_ERROR"), QStringLiteral("ERROTHER LIKE ?"), {QStringLiteral("%01/01/20261214/004%")}), 1);
    const QList<PaymentJournalEntry> left = PaymentJournal().leftovers();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left.at(0).table, QStringLiteral("S_ADJUST"));
    // The entry remembers the table and PAYSEQ of the cancelled line, which is what lets a later
    // store mark the right original.
    EXPECT_EQ(left.at(0).cancelledPaySeq, 1);

    // Another refund on this screen fails too and keeps the line; the database back, the next
    // opening of the lookup stores it once, and the screen's own retry finds it there.
    EXPECT_FALSE(logic.storeUnstored(key, form.lines));
    exec(QStringLiteral("ALTER TABLE S_ADJUST_AWAY RENAME TO S_ADJUST"));
    EXPECT_TRUE(gfStorePaymentJournal());
    // Run twice on purpose: the second pass must find nothing left and add no second cancel line.
    EXPECT_TRUE(gfStorePaymentJournal());
    // The screen still holds the line as unstored. Its retry has to recognise the row written from
    // the journal and only clear the flag, or the sale would show two cancels.
    EXPECT_TRUE(logic.storeUnstored(key, form.lines));
    EXPECT_FALSE(form.lines.last().unstored);
    EXPECT_EQ(count(QStringLiteral("S_ADJUST"), QStringLiteral("PAYNAME = '카드취소'")), 1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT CANCELGB FROM S_ADJUST WHERE PAYSEQ = 1")).toString(), QStringLiteral("Y"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT PAYSEQ FROM S_ADJUST WHERE PAYNAME = '카드취소'")).toInt(), 4);
    EXPECT_TRUE(PaymentJournal().leftovers().isEmpty());
}

TEST_F(RefundTest, AJournalWrittenBeforeRefundsStillReadsAndStoresAsACheckoutEntry)
{
    QFile file(PaymentJournal().path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // An entry without the table and cancelled PAYSEQ that refund entries carry. They must read as
    // empty and 0, which marks the entry as a checkout's.
    file.write(R"({"id":"old-1","company":"01","storeCd":"01","ordDt":"20261214","ordSeq":"004","kind":"approval",)"
               R"("cells":["카드","7,000","시험카드","941061******7890","77778888","일시불","7,000","","","","","Y","261214130000"],)"
               R"("cancelMarks":[],"cancelledAppNo":"","appNo":"77778888","amount":"7000","maskedCard":"941061******7890",)"
               R"("appDtTm":"261214130000","writtenAt":"2026-12-14 13:00:00"})"
               "\n");
    // Closed before the journal reads it, so that the buffered text is really in the file.
    file.close();
    const QList<PaymentJournalEntry> left = PaymentJournal().leftovers();
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left.at(0).table.isEmpty());
    EXPECT_EQ(left.at(0).cancelledPaySeq, 0);
    // A checkout's approval goes only on an order still open: on the completed sale it would wait
    // to be cancelled instead.
    exec(QStringLiteral("UPDATE S_ORDERHEAD SET STATNM = '' WHERE ORDSEQ = '004'"));
    // With the order open again, the approval goes into S_ADJUST under the next number, 4 after
    // the three payments of the sale.
    EXPECT_TRUE(gfStorePaymentJournal());
    EXPECT_EQ(scalar(QStringLiteral("SELECT PAYSEQ FROM S_ADJUST WHERE APPNO = '77778888'")).toInt(), 4);
}

namespace {

// Two terminals' refund windows on one sale: A cancels the card and closes; B's window still shows
// the line uncancelled and is refused from the table, with no second cancel sent, and reads its
// lines again.
TEST_F(RefundTest, AStaleRefundWindowSendsNoSecondCardCancel)
{
    session.store.posId = QStringLiteral("DEMO000001");
    session.store.vanStrCd = QStringLiteral("0001");
    session.store.vanFiller = QString(16, QLatin1Char(' '));
    TerminalSession b;
    // Copied only after the card settings are filled in, so both terminals differ in their session
    // and not in their shop.
    b.store = session.store;
    CountingCardService van;
    RefundRun atA(session.store, session.terminalId);
    RefundRun atB(b.store, b.terminalId);
    ASSERT_TRUE(atA.load(key, QStringLiteral("POS")));
    // B has to load before A refunds; that is what leaves B with a line that still looks
    // refundable.
    ASSERT_TRUE(atB.load(key, QStringLiteral("POS")));
    const int card = lineOf(atA.lines(), QStringLiteral("카드")) + 1;
    atA.choose(card);
    ASSERT_TRUE(atA.refund(card));
    ASSERT_EQ(van.calls(), 1);
    // Lets go of A's hold, so that B is stopped by the cancel found in the table and not merely by
    // a line in use elsewhere.
    atA.releaseHolds();

    atB.choose(card);
    EXPECT_FALSE(atB.refund(card));
    // Still one call in all: B must check the table before it contacts the card service, since a
    // cancel sent and then refused would come too late.
    EXPECT_EQ(van.calls(), 1);
    EXPECT_TRUE(toldText(atB).contains(QStringLiteral("다른 단말기에서 취소"))) << qPrintable(toldText(atB));
    EXPECT_EQ(count(QStringLiteral("S_ADJUST"), QStringLiteral("PAYNAME = '카드취소'")), 1);
    EXPECT_TRUE(atB.reread());
    EXPECT_FALSE(atB.lines().at(lineOf(atB.lines(), QStringLiteral("카드"))).refundable());
    // The four lines B started with and the cancel line that A stored.
    EXPECT_EQ(atB.lines().size(), 5);
}

// A collection window at B holds the receivable: A's refund of the receivable and of its
// collection's card line is refused naming B, nothing sent; once B's terminal died and its hold
// lapsed, A refunds.
TEST_F(RefundTest, AHeldReceivableIsNotRefundedUntilItsHoldLapses)
{
    session.store.posId = QStringLiteral("DEMO000001");
    session.store.vanStrCd = QStringLiteral("0001");
    session.store.vanFiller = QString(16, QLatin1Char(' '));
    TerminalSession b;
    ASSERT_TRUE(takeHold(HoldSubject::paymentLine(key, 3), b.terminalId).taken());
    CountingCardService van;
    RefundRun run(session.store, session.terminalId);
    ASSERT_TRUE(run.load(key, QStringLiteral("POS")));
    const QStringList before = stored();
    for (const QString& name : {QStringLiteral("미수금"), QStringLiteral("카드")}) {
        SCOPED_TRACE(qPrintable(name));
        int row = 0;
        for (int i = 0; i < run.lines().size(); ++i) {
            // The PAYSEQ singles out the collection: the sale's own card line has the same name
            // but PAYSEQ 1 and is not held.
            if (run.lines().at(i).row.text(paycol::PayName) == name && run.lines().at(i).paySeq == 3)
                row = i + 1;
        }
        ASSERT_GT(row, 0);
        run.choose(row);
        EXPECT_FALSE(run.refund(row));
        EXPECT_TRUE(toldText(run).contains(terminalShownName(b.terminalId))) << qPrintable(toldText(run));
    }
    EXPECT_EQ(van.calls(), 0);
    // Compares every stored payment field with the snapshot, so a refused refund may not even
    // leave a cancel mark.
    EXPECT_EQ(stored(), before);

    const QDateTime now = QDateTime::fromString(gfDbNow(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    ASSERT_TRUE(now.isValid());
    // Ages the hold by 200 seconds instead of waiting. The time is taken from the database's
    // clock, so a difference to the test machine's clock cannot change the result.
    exec(QStringLiteral("UPDATE S_HOLD SET HELDTM = ?"), {now.addSecs(-200).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))});
    const int collected = int(std::find_if(run.lines().cbegin(), run.lines().cend(),
                                           [](const RefundLine& l) { return l.table == QLatin1String("S_CREDIT"); })
                              - run.lines().cbegin())
                          + 1;
    run.choose(collected);
    EXPECT_TRUE(run.refund(collected)) << qPrintable(toldText(run));
    EXPECT_EQ(van.calls(), 1);
    EXPECT_EQ(count(QStringLiteral("S_CREDIT"), QStringLiteral("PAYNAME = '카드취소'")), 1);
    // The lapsed hold was taken over: the run has not released its holds yet, so the row now names
    // A's terminal instead of B's.
    EXPECT_EQ(scalar(QStringLiteral("SELECT HELDBY FROM S_HOLD")).toString(), session.terminalId);
}

}  // namespace
