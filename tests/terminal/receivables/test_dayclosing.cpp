#include "checkout.h"
#include "dailysummary.h"
#include "dayclosing.h"
#include "numbers.h"
#include "terminalfixture.h"

#include "outcometext.h"
#include "receiptprinter.h"
#include "slipexpect.h"
#include "receiptfile.h"
#include "testhome.h"
#include "otherconnection.h"

#include <QSemaphore>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <memory>

namespace {

QString u(const char* text) { return QString::fromUtf8(text); }

const QDate kDay1(2026, 12, 10);
const QDate kDay2(2026, 12, 11);
const QDate kDay3(2026, 12, 12);

// Shop 01 over three days of December 2026, with shop 02 beside it:
//   A  POS, day 1: cash 50,000 and card 30,000 (신한), school-paid 20,000
//   B  entered by hand, day 1: card 15,000
//   C  POS, day 1: receivable 100,000 with school-paid 7,000; day 2: 60,000 collected by card (국민)
//      and the rest deferred again
//   D  POS, day 1: receivable 30,000, collected in cash on day 3
//   E  POS, day 1: receivable 25,000, still wholly open
//   F  POS, day 1: account 45,000 with school-paid 5,000, refunded to the account on day 2
//   G  POS, day 2: card 12,000 (현대), refunded on day 3
//   H  held (not completed), day 1: cash 70,000
//   K  of neither mode, day 1: card 8,000 (비씨)
//   J  shop 02, day 1: cash 99,000
// On day 1 shop 01 sent two jackets ('M', 10,000 each today) and a pair of trousers ('T', 30,000)
// to other shops, corrected five jackets away ('D') and sent a shirt without a price; shop 02 sent
// a jacket too.
class DayClosingTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        if (HasFatalFailure())
            return;
        addShop(QStringLiteral("01"), u("퀠모 본점"));
        addShop(QStringLiteral("02"), u("퀠모 지점"));
        session.store.storeCd = QStringLiteral("01");
        session.store.storeName = u("퀠모 본점");

        head("A", "POS", 20000);
        pay("A", 1, "현금", 50000, kDay1);
        pay("A", 2, "카드", 30000, kDay1, "신한");
        head("B", "수기");
        pay("B", 1, "카드", 15000, kDay1);
        head("C", "POS", 7000);
        pay("C", 1, "미수금", 100000, kDay1);
        collect("C", 1, 1, "카드", 60000, kDay2, "국민");
        collect("C", 1, 2, "미수금", 40000, kDay2);
        head("D", "POS");
        pay("D", 1, "미수금", 30000, kDay1);
        collect("D", 1, 1, "현금", 30000, kDay3);
        head("E", "POS");
        pay("E", 1, "미수금", 25000, kDay1);
        head("F", "POS", 5000, QStringLiteral("2026-12-11 10:00:00"));
        pay("F", 1, "계좌", 45000, kDay1);
        pay("F", 2, "계좌취소", -45000, kDay2);
        head("G", "POS", 0, QStringLiteral("2026-12-12 10:00:00"));
        pay("G", 1, "카드", 12000, kDay2, "현대");
        pay("G", 2, "카드취소", -12000, kDay3, "현대");
        head("H", "POS", 0, {}, "판매");
        pay("H", 1, "현금", 70000, kDay1);
        head("K", "");
        pay("K", 1, "카드", 8000, kDay1, "비씨");
        head("J", "POS", 0, {}, "완료", "02");
        pay("J", 1, "현금", 99000, kDay1, "", "02");

        exec(QStringLiteral("INSERT INTO C_PRICE (COMPANY, GUBUN, BRANDCD, SCHOOLCD, UNIFORMCD, YYYY, BASICDT, PRICE) VALUES "
                            "('01', 'B', '01', '001', 'NB01', '2026', '2026-01-01', 10000),"
                            "('01', 'B', '01', '001', 'NB01', '2026', '2099-01-01', 99999),"
                            "('01', 'S', '01', '001', 'NB01', '2026', '2026-01-01', 7000),"
                            "('01', 'B', '01', '001', 'NB02', '2026', '2026-01-01', 30000)"));
        outbound("01", 1, "M", "NB01", 2);
        outbound("01", 2, "T", "NB02", 1);
        outbound("01", 3, "D", "NB01", 5);
        outbound("01", 4, "T", "NS03", 3);
        outbound("02", 1, "T", "NB01", 1);
    }

    // Order keys: the day-1 date and the letter's place in the alphabet as the sequence.
    static QString seq(const char* order) { return QString::number(order[0] - 'A' + 1).rightJustified(3, QLatin1Char('0')); }
    static QString stamp(const QDate& day) { return day.toString(QStringLiteral("yyMMdd")) + QStringLiteral("1030"); }

    void head(const char* order, const char* mode, qint64 g2b = 0, const QString& cancelDt = {}, const char* state = "완료",
              const char* store = "01")
    {
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, STATNM, BILLNO, CANCELDT, POSGB, G2BAMT)"
                            " VALUES ('01', ?, '20261210', ?, '001', ?, ?, ?, ?, ?)"),
             {QString::fromLatin1(store), seq(order), u(state), QStringLiteral("6%1A%2").arg(QLatin1String(store), seq(order)),
              cancelDt.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(cancelDt), u(mode), g2b});
    }
    void pay(const char* order, int paySeq, const char* name, qint64 amt, const QDate& day, const char* type = "",
             const char* store = "01")
    {
        exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, PAYTYPE, APPAMT, APPDTTM, FINISHYN)"
                            " VALUES ('01', ?, '20261210', ?, ?, ?, ?, ?, ?, ?, 'Y')"),
             {QString::fromLatin1(store), seq(order), paySeq, u(name), qAbs(amt), u(type), amt, stamp(day)});
    }
    void collect(const char* order, int paySeq, int creditSeq, const char* name, qint64 amt, const QDate& day, const char* type = "")
    {
        exec(QStringLiteral("INSERT INTO S_CREDIT (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, CREDITSEQ, PAYNAME, PAYAMT, PAYTYPE, APPAMT,"
                            " APPDTTM, FINISHYN) VALUES ('01', '01', '20261210', ?, ?, ?, ?, ?, ?, ?, ?, 'Y')"),
             {seq(order), paySeq, creditSeq, u(name), amt, u(type), amt, stamp(day)});
    }
    void outbound(const char* store, int outSeq, const char* kind, const char* item, int units)
    {
        exec(QStringLiteral("INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, UNIFORMCD, OUTYYYY, O01, O02, OUTBOUNDGB)"
                            " VALUES ('01', ?, '20261210', ?, '001', ?, '2026', ?, 0, ?)"),
             {QString::fromLatin1(store), outSeq, QString::fromLatin1(item), units, QString::fromLatin1(kind)});
    }

    // The sheet as one comparable text: 이체 카드 현금 계좌 외상 유통 합계 | 계좌 환불 | 수입 지출.
    static QString figures(const ClosingSheet& s)
    {
        QStringList f;
        for (qint64 v : {s.transAmt, s.cardAmt, s.cashAmt, s.accAmt, s.credAmt, s.flowAmt, s.totAmt})
            f << QString::number(v);
        return f.join(QLatin1Char(' ')) + QStringLiteral(" | %1 | %2 %3").arg(s.accRefund).arg(s.inAmt).arg(s.outAmt)
               + (s.closed ? QStringLiteral(" closed") : QString());
    }
    static QStringList cards(const QList<CardTakings>& rows)
    {
        QStringList out;
        for (const CardTakings& r : rows)
            out << QStringLiteral("%1 %2 %3").arg(r.cardName).arg(r.amount).arg(r.count);
        return out;
    }
    QString stored(const char* columns = "CLOSEDT || ' ' || CLOSEYN || ' ' || TRANSAMT || ' ' || CASHAMT || ' ' || TOTAMT || ' ' || INAMT || ' ' || OUTAMT")
    {
        return column(QStringLiteral("SELECT %1 FROM T_STORE_CLOSE ORDER BY STORECD, CLOSEDT").arg(QLatin1String(columns)))
            .join(QStringLiteral(" / "));
    }

    DayClosing logic{session.store};
};

TEST_F(DayClosingTest, EachDaysSheetIsTheDailySummarysDayOfTheShopAccountByAccount)
{
    struct Case {
        QDate day;
        const char* expected;
    };
    // Day 1: 이체 A + C (F refunded: dropped); 카드 A + B + K; 외상 E alone (C and D were collected
    // later); 유통 the jackets and the trousers. Day 2: C's collection and deferral, G's card and
    // F's account refund; C's school-paid part stays on day 1. Day 3: D collected, G refunded.
    const QList<Case> cases = {
        {kDay1, "27000 53000 50000 45000 25000 50000 250000 | 0 | 0 0"},
        {kDay2, "0 72000 0 -45000 40000 0 67000 | -45000 | 0 0"},
        {kDay3, "0 -12000 30000 0 0 0 18000 | 0 | 0 0"},
        {QDate(2026, 12, 13), "0 0 0 0 0 0 0 | 0 | 0 0"},
    };
    DailySummary summary;
    for (const Case& c : cases) {
        const std::optional<ClosingSheet> s = logic.sheet(c.day);
        ASSERT_TRUE(s) << qPrintable(c.day.toString());
        EXPECT_EQ(figures(*s), QString::fromUtf8(c.expected)) << qPrintable(c.day.toString());
        EXPECT_EQ(s->closeTm.size(), 5);

        // The back office's summary of the shop over a period ending on the day, as its screen
        // asks for it: its "당일매출" is the sheet, "학교" being "이체".
        const std::optional<RecordSet> rs = summary.takings({QStringLiteral("01"), QString(), QStringLiteral("01"), QDate(2026, 11, 1), c.day});
        ASSERT_TRUE(rs);
        QMap<QString, qint64> day;
        for (int r = 0; r < rs->rowCount(); ++r)
            day[rs->text(r, QStringLiteral("PAYNAME"))] = rs->number(r, QStringLiteral("DAYAMT"));
        EXPECT_EQ(QStringList({QString::number(day.value(u("학교"))), QString::number(day.value(u("카드"))),
                               QString::number(day.value(u("현금"))), QString::number(day.value(u("계좌"))),
                               QString::number(day.value(u("외상"))), QString::number(day.value(u("유통"))),
                               QString::number(day.value(u("매출합계")))})
                      .join(QLatin1Char(' ')),
                  figures(*s).section(QStringLiteral(" | "), 0, 0))
            << qPrintable(c.day.toString());
    }
}

TEST_F(DayClosingTest, CardTakingsPutHandEnteredOrdersFirstAndCountEveryLine)
{
    const std::optional<QList<CardTakings>> day1 = logic.cardTakings(kDay1, kDay1);
    ASSERT_TRUE(day1);
    EXPECT_EQ(cards(*day1), (QStringList{u("수기등록 15000 1"), u("신한 30000 1")}));
    const std::optional<QList<CardTakings>> day3 = logic.cardTakings(kDay3, kDay3);
    ASSERT_TRUE(day3);
    EXPECT_EQ(cards(*day3), (QStringList{u("현대 -12000 1")}));
    // The collection counts under its own card company on its day; a refund nets to 0 in two lines.
    const std::optional<QList<CardTakings>> toDate = logic.cardTakings(QDate(2026, 1, 1), kDay3);
    ASSERT_TRUE(toDate);
    EXPECT_EQ(cards(*toDate), (QStringList{u("수기등록 15000 1"), u("국민 60000 1"), u("신한 30000 1"), u("현대 0 2")}));
    // A range that ends before it starts holds nothing.
    EXPECT_EQ(logic.cardTakings(QDate(2027, 1, 1), kDay3)->size(), 0);
}

TEST_F(DayClosingTest, TypedAmountsAndTheCashBalance)
{
    struct Case {
        const char* text;
        std::optional<qint64> value;
    };
    const QList<Case> cases = {
        {"", 0}, {"  ", 0}, {"-", 0}, {"0", 0}, {"12,000", 12000}, {"-3,000", -3000}, {"1,000,000", 1000000},
        {"abc", std::nullopt}, {"1.5", std::nullopt}, {"1,00", std::nullopt}, {"99,999,999,999,999", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DayClosing::typedAmount(QString::fromUtf8(c.text)), c.value) << c.text;

    const std::optional<CashBalance> b = DayClosing::cashBalance(QStringLiteral("1,000,000"), QStringLiteral("250,000"), 300000);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->balance, 750000);
    EXPECT_EQ(b->settlement, 1050000);
    EXPECT_EQ(DayClosing::cashBalance(QStringLiteral("5,000"), QStringLiteral("10,000"), 0)->balance, -5000);
    EXPECT_EQ(DayClosing::cashBalance(QStringLiteral("-"), QString(), 7)->settlement, 7);
    EXPECT_FALSE(DayClosing::cashBalance(QStringLiteral("x"), QString(), 0));

    EXPECT_EQ(figureText(0, Zero::Blank), QString());
    EXPECT_EQ(figureText(-3000, Zero::Blank), QStringLiteral("-3,000"));
    EXPECT_EQ(figureText(1234567, Zero::Blank), QStringLiteral("1,234,567"));
}

TEST_F(DayClosingTest, CloseReopenCloseKeepsOneRowWithTheDaysOwnFigures)
{
    ASSERT_EQ(what(logic.close(kDay1, QString(), QStringLiteral("12,000"))), QStringLiteral("done"));
    EXPECT_EQ(stored(), QStringLiteral("2026-12-10 Y 27000 50000 250000 0 12000"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT LENGTH(CLOSETM) FROM T_STORE_CLOSE")).toInt(), 5);

    // Closed: the stored figures stand even when the day's payments change afterwards.
    pay("A", 3, "현금", 1000, kDay1);
    std::optional<ClosingSheet> s = logic.sheet(kDay1);
    ASSERT_TRUE(s);
    EXPECT_EQ(figures(*s), QStringLiteral("27000 53000 50000 45000 25000 50000 250000 | 0 | 0 12000 closed"));
    EXPECT_EQ(s->closeTm, scalar(QStringLiteral("SELECT CLOSETM FROM T_STORE_CLOSE")).toString());
    EXPECT_EQ(s->closeTm.size(), 5);

    // Reopened: computed again, the stored income and expense not brought back.
    ASSERT_EQ(what(logic.reopen(kDay1)), QStringLiteral("done"));
    s = logic.sheet(kDay1);
    ASSERT_TRUE(s);
    EXPECT_EQ(figures(*s), QStringLiteral("27000 53000 51000 45000 25000 50000 251000 | 0 | 0 0"));

    ASSERT_EQ(what(logic.close(kDay1, QStringLiteral("1,000,000"), QStringLiteral("-"))), QStringLiteral("done"));
    EXPECT_EQ(stored(), QStringLiteral("2026-12-10 Y 27000 51000 251000 1000000 0"));

    // Another day, and a day never closed that is reopened: nothing else changes.
    ASSERT_EQ(what(logic.reopen(kDay3)), QStringLiteral("done"));
    ASSERT_EQ(what(logic.close(kDay2, QString(), QString())), QStringLiteral("done"));
    EXPECT_EQ(stored(), QStringLiteral("2026-12-10 Y 27000 51000 251000 1000000 0 / 2026-12-11 Y 0 0 67000 0 0"));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(DayClosingTest, ABadTypedAmountOrAFailedWriteStoresNothing)
{
    EXPECT_EQ(what(logic.close(kDay1, QStringLiteral("1.5"), QString())),
              QStringLiteral("refused: 시제 수입 금액이 올바르지 않습니다.\r\n숫자로 입력하세요."));
    EXPECT_EQ(what(logic.close(kDay1, QString(), QStringLiteral("x"))),
              QStringLiteral("refused: 시제 지출 금액이 올바르지 않습니다.\r\n숫자로 입력하세요."));
    EXPECT_EQ(count(QStringLiteral("T_STORE_CLOSE")), 0);

    // The write fails after the figures were read: one report, nothing left behind.
    exec(QStringLiteral("ALTER TABLE T_STORE_CLOSE RENAME TO T_STORE_CLOSE_GONE"));
    EXPECT_EQ(what(logic.close(kDay1, QString(), QString())), QStringLiteral("failed"));
    EXPECT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(count(QStringLiteral("T_STORE_CLOSE_GONE")), 0);
}

TEST_F(DayClosingTest, TwoTerminalsClosingOneDayLeaveOneRowOfTheLaterClosing)
{
    StoreContext otherShopContext = session.store;
    DayClosing other(otherShopContext);
    ASSERT_EQ(what(other.close(kDay1, QStringLiteral("100"), QString())), QStringLiteral("done"));
    ASSERT_EQ(what(logic.close(kDay1, QStringLiteral("200"), QString())), QStringLiteral("done"));
    EXPECT_EQ(stored(), QStringLiteral("2026-12-10 Y 27000 50000 250000 200 0"));

    // The other terminal's closing is still open when ours runs: ours waits for it and then
    // overwrites it, one row either way.
    const QSqlDatabase ours = db::mainDb();
    QSemaphore written;
    QString otherFailure;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        {
            OtherConnection connection(QStringLiteral("other_terminal"), ours);
            QSqlDatabase d = connection.db();
            QSqlQuery q(d);
            if (!d.isOpen() || !d.transaction()) {
                otherFailure = d.lastError().text();
            } else if (!q.exec(QStringLiteral("INSERT INTO T_STORE_CLOSE (COMPANY, STORECD, CLOSEDT, CLOSETM, INAMT, CLOSEYN)"
                                              " VALUES ('01', '01', '2026-12-11', '23:59', 300, 'Y')"
                                              " ON CONFLICT (COMPANY, STORECD, CLOSEDT) DO UPDATE SET INAMT = 300, CLOSEYN = 'Y'"))) {
                otherFailure = q.lastError().text();
            }
            written.release();
            QThread::msleep(300);
            if (otherFailure.isEmpty() && !d.commit())
                otherFailure = d.lastError().text();
        }
    }));
    thread->start();
    written.acquire();
    const QString r = what(logic.close(kDay2, QStringLiteral("400"), QString()));
    thread->wait();
    ASSERT_EQ(otherFailure, QString());
    EXPECT_EQ(r, QStringLiteral("done"));
    EXPECT_EQ(stored(), QStringLiteral("2026-12-10 Y 27000 50000 250000 200 0 / 2026-12-11 Y 0 0 67000 400 0"));
}

// A closing stored while an order was unfinished, the order finished afterwards: the stored sheet
// is told to differ, figure by figure, until the day is stored again as a closing stores it.
TEST_F(DayClosingTest, AStoredSheetThatNoLongerHoldsTheDaysOrdersIsToldFigureByFigure)
{
    // Not closed, or closed a moment ago: nothing to tell.
    EXPECT_EQ(what(logic.storedSheetCheck(kDay1, *logic.sheet(kDay1))), QStringLiteral("done"));
    ASSERT_EQ(what(logic.close(kDay1, QString(), QStringLiteral("12,000"))), QStringLiteral("done"));
    EXPECT_EQ(what(logic.storedSheetCheck(kDay1, *logic.sheet(kDay1))), QStringLiteral("done"));

    // H, held with its cash when the day was closed, is completed.
    exec(QStringLiteral("UPDATE S_ORDERHEAD SET STATNM = ? WHERE ORDSEQ = ?"), {u("완료"), seq("H")});
    const std::optional<ClosingSheet> s = logic.sheet(kDay1);
    ASSERT_TRUE(s && s->closed);
    EXPECT_EQ(what(logic.storedSheetCheck(kDay1, *s)),
              u("refused: 마감 후에 이 영업일의 주문이 바뀌어 저장된 마감 금액이 지금의 매출과 다릅니다.\r\n"
                "현금  마감 50,000원  현재 120,000원\r\n"
                "합계  마감 250,000원  현재 320,000원\r\n"
                "지금의 매출로 마감을 다시 저장할 수 있습니다."));
    // A sheet never stored is not compared; the other day's stored sheet still agrees.
    EXPECT_EQ(what(logic.storedSheetCheck(kDay1, ClosingSheet{})), QStringLiteral("done"));
    ASSERT_EQ(what(logic.close(kDay2, QString(), QString())), QStringLiteral("done"));
    EXPECT_EQ(what(logic.storedSheetCheck(kDay2, *logic.sheet(kDay2))), QStringLiteral("done"));

    // Stored again with the income and expense it kept: the figures agree once more.
    ASSERT_EQ(what(logic.close(kDay1, figureText(s->inAmt), figureText(s->outAmt))), QStringLiteral("done"));
    EXPECT_EQ(stored(), QStringLiteral("2026-12-10 Y 27000 120000 320000 0 12000 / 2026-12-11 Y 0 0 67000 0 0"));
    EXPECT_EQ(what(logic.storedSheetCheck(kDay1, *logic.sheet(kDay1))), QStringLiteral("done"));
    EXPECT_TRUE(sink.shown.isEmpty());
}

// The sale screen stores the order's head before the school-paid part is settled, so the checkout
// may collect more than the head first said: what is left to pay is the checkout's amount less
// what was paid, never the head's first figure.
TEST_F(DayClosingTest, AnUnfinishedOrdersRemainderIsWhatItsCheckoutCollectsLessWhatWasPaid)
{
    TestHome home;
    ASSERT_TRUE(home.isValid());
    head("L", "POS", 0, {}, "");
    exec(QStringLiteral("UPDATE S_ORDERHEAD SET RECVAMT = 258000, BILLNO = NULL WHERE ORDSEQ = ?"), {seq("L")});
    session.order.clear();
    session.order.ordDt = QStringLiteral("20261210");
    session.order.ordSeq = seq("L");
    session.order.posOrder = true;
    Checkout checkout(session);
    CheckoutSummary summary;
    summary.purchaseTotal = summary.amountDue = 408000;
    summary.processingDate = QStringLiteral("20261212");
    ASSERT_TRUE(checkout.setup(summary).ok());
    checkout.setKeyIn(QStringLiteral("300,000"));
    checkout.tender(2);
    ASSERT_EQ(checkout.next(), Checkout::Step::Stored);

    const QString told = logic.unfinishedCheck(kDay3).text;
    EXPECT_TRUE(told.contains(u("결제 300,000원  남은 금액 108,000원"))) << qPrintable(told);
}

}  // namespace

namespace {

const QString kPrinterFailed = QStringLiteral("refused 8150");

// The shop's serial printer writing into a receipt file.
class ClosingSlipTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        ASSERT_TRUE(home.isValid());
        useReceiptFile(home, session);
        session.store.storeCd = QStringLiteral("01");
    }
    void TearDown() override
    {
        session.printer.comClose();
        session.printer.portOpen = false;
        TerminalTest::TearDown();
    }
    QByteArray printed() { return takePrinted(home.filePath(QStringLiteral("receipt.bin"))); }
    static ClosingSlip closedDay()
    {
        ClosingSlip s;
        s.storeName = u("퀠모교복 본점");
        s.day = QStringLiteral("2026-12-10");
        s.sheet.closeTm = QStringLiteral("21:05");
        s.sheet.closed = true;
        s.sheet.transAmt = 27000;
        s.sheet.cardAmt = 53000;
        s.sheet.cashAmt = 50000;
        s.sheet.accAmt = 45000;
        s.sheet.credAmt = 25000;
        s.sheet.flowAmt = 50000;
        s.sheet.totAmt = 250000;
        s.sheet.accRefund = -3000;  // on the window only, never on the slip
        s.inText = u("1,000,000");
        s.outText = u("250,000");
        s.balance = CashBalance{750000, 800000};
        return s;
    }

    TestHome home;
};

TEST_F(ClosingSlipTest, TheSlipLinesCentredWithTheShopTheDayAndTheFigures)
{
    const QString center = QStringLiteral("\x1b" "a1");
    const QString wide = QStringLiteral("\x1b!") + QChar(32);
    const QString normal = QStringLiteral("\x1b!") + QChar(0);
    const auto pair = [](const char* caption, const char* value) {
        return sp(20 - int(QString::fromUtf8(caption).size()) * 2 + 1) + QString::fromUtf8(caption)
               + sp(20 - int(QString::fromUtf8(value).size())) + QString::fromUtf8(value);
    };
    EXPECT_EQ(DayClosing::slipText(closedDay()),
              crlf({center + wide + u("퀠모교복 본점") + normal, center + wide + u("[영업 마감]") + normal, QString(),
                    u("영업일 : ") + sp(1) + QStringLiteral("2026-12-10") + sp(2) + QStringLiteral(" [ 21:05 ]") + sp(10),
                    u("매장명 : ") + sp(1) + u("퀠모교복 본점") + sp(19), kDash, u("매출내역 ") + sp(33),
                    pair("이 체", "27,000"), pair("카 드", "53,000"), pair("현 금", "50,000"), pair("계 좌", "45,000"),
                    pair("외 상", "25,000"), pair("유 통", "50,000"), pair("합 계", "250,000"), QString(),
                    u("지출내역 ") + sp(33), pair("수 입", "1,000,000"), pair("지 출", "250,000"), pair("잔 액", "750,000"),
                    QString(), u("결산내역 ") + sp(33), pair("현 금", "800,000")}));
}

TEST_F(ClosingSlipTest, SlipBytesAsKept)
{
    ClosingSlip open = closedDay();
    open.sheet.closed = false;
    open.inText.clear();
    open.outText = u("12,000");
    open.balance = CashBalance{-12000, 38000};
    ClosingSlip longName = closedDay();
    longName.storeName = u("퀠모교복 서울특별시 중구 세종대로 본점");
    // Before any query: today's day, no time, no figures.
    ClosingSlip blank;
    blank.storeName = u("퀠모교복 본점");
    blank.day = QStringLiteral("2026-12-15");
    struct Case {
        const char* golden;
        ClosingSlip slip;
    };
    for (const Case& c : {Case{"closing_closed.bin", closedDay()}, Case{"closing_open.bin", open},
                          Case{"closing_long_name.bin", longName}, Case{"closing_blank.bin", blank}}) {
        ASSERT_EQ(what(DayClosing::printSlip(session.printer, c.slip)), QStringLiteral("done")) << c.golden;
        const QByteArray bytes = printed();
        EXPECT_EQ(bytes, golden(QString::fromLatin1(c.golden), bytes)) << c.golden;
        EXPECT_FALSE(bytes.isEmpty());
    }
    // The long name is cut on the shop line to 32 bytes, never inside a syllable, and printed whole on top.
    const QString text = DayClosing::slipText(longName);
    EXPECT_TRUE(text.contains(u("매장명 : ") + sp(1) + u("퀠모교복 서울특별시 중구 세종대") + sp(1) + QStringLiteral("\r\n")));
    EXPECT_TRUE(text.contains(longName.storeName + QStringLiteral("\x1b!")));
}

TEST_F(ClosingSlipTest, APrinterThatFailsIsToldOnceAndSendsNothingMore)
{
    session.store.prtType = QStringLiteral("T");  // no printer kind this terminal knows
    EXPECT_EQ(what(DayClosing::printSlip(session.printer, closedDay())), kPrinterFailed);
    EXPECT_TRUE(printed().isEmpty());

    session.store.prtType = QStringLiteral("P");
    home.setIni(QStringLiteral("PRINTER/RECEIPTFILE"), QStringLiteral("/dev/full"));  // opens, and every write fails
    EXPECT_EQ(what(DayClosing::printSlip(session.printer, closedDay())), kPrinterFailed);
    // The logic leaves the showing to the window.
    EXPECT_TRUE(sink.shown.isEmpty());
}

}  // namespace
