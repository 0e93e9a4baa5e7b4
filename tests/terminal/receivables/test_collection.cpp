#include "checkout.h"
#include "collection.h"
#include "holds.h"
#include "paymentjournal.h"
#include "terminalfixture.h"

#include "countingcardservice.h"
#include "vantransport.h"

#include "receiptfile.h"
#include "refusewrites.h"
#include "testhome.h"
#include "otherconnection.h"
#include "serverkiller.h"

#include <QDateTime>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// Sale 20261210/001 of shop 01, bill 601A0001, paid 20,000 in cash and 30,000 as a receivable
// (payment line 2); the shop's card payments go through the simulator, receipts into a file.
class CollectionTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        ASSERT_TRUE(home.isValid());
        home.setIni(QStringLiteral("VAN/LIBRARY"), QStringLiteral(QUELMO_VANSIM_PATH));
        useReceiptFile(home, session);
        useCardSimulatorShop();
        addReceivableSale();
        b.store = session.store;
        useSerialPrinter(b);
    }
    void TearDown() override
    {
        session.printer.comClose();
        b.printer.comClose();
        session.order.saleBusy = false;
        TerminalTest::TearDown();
    }
    static ReceivableToCollect line(qint64 owed = 30000)
    {
        return {QStringLiteral("601A0001"), QStringLiteral("한빛중"), QStringLiteral("김하늘"), QStringLiteral("010-1234-5678"), owed,
                QStringLiteral("20261210"), QStringLiteral("001"), 2};
    }
    void open(Collection& c, qint64 owed = 30000)
    {
        c.onBeep = [this] { ++beeps; };
        c.setup(line(owed));
    }
    // Shows what a press reported as the window does and gives the step it takes.
    static Collection::Step settle(Collection& c, const Outcome& reported)
    {
        for (const Outcome& n : c.notices())
            gsShowOutcome(n);
        gsShowOutcome(reported);
        return c.next();
    }
    static Collection::Step press(Collection& c, int button) { return settle(c, c.tender(button)); }
    // CREDITSEQ, name, the two amounts, APPGITA, FINISHYN and CANCELGB of every collection line.
    QStringList credits()
    {
        return column(QStringLiteral("SELECT CAST(CREDITSEQ AS VARCHAR(5)) || ':' || PAYNAME || ':' || CAST(PAYAMT AS VARCHAR(12)) || ':'"
                                     " || CAST(APPAMT AS VARCHAR(12)) || ':' || COALESCE(APPGITA, '') || ':' || COALESCE(FINISHYN, '')"
                                     " || ':' || COALESCE(CANCELGB, '') FROM S_CREDIT ORDER BY CREDITSEQ"));
    }
    QString receivableFinished()
    {
        return scalar(QStringLiteral("SELECT FINISHYN FROM S_ADJUST WHERE PAYSEQ = 2")).toString();
    }
    QString printed() const { return printedText(home.filePath(QStringLiteral("receipt.bin"))); }
    // Makes the server refuse one kind of write on S_CREDIT, as a lost or failing server would.
    static void refuse(const QString& event, bool on) { refuseWrites(QStringLiteral("S_CREDIT"), event, on); }

    // A second terminal of the shop, B, on the same server.
    void openAtB(Collection& c, qint64 owed = 30000)
    {
        c.onBeep = [] {};
        c.setup(line(owed));
    }
    QString lastShown() const { return sink.shown.isEmpty() ? QString() : sink.shown.last().text; }

    TestHome home;
    TerminalSession b;
    int beeps = 0;
};

// One press of the run: the amount keyed first (none: as the window proposes), a payment line
// clicked first, a cash-receipt kind chosen and its number entered.
struct Press {
    const char* keyed;
    int button;
    int click = 0;
    int kind = -1;
    const char* identity = nullptr;
};

TEST_F(CollectionTest, TheRunAsATable)
{
    struct Case {
        const char* name;
        QList<Press> presses;
        QStringList credits;
        QList<int> messages;
        Collection::Step last;
        const char* finished;  // the receivable line's FINISHYN afterwards
        bool van = true;
    } cases[] = {
        {"cash over the amount gives change", {{"50,000", 2}}, {"1:현금:50000:30000:2:Y:"}, {}, Collection::Step::Completed, "Y"},
        {"card, then the rest deferred again",
         {{"10,000", 1}, {nullptr, 0}},
         {"1:카드:10000:10000:일시불:Y:", "2:미수금:20000:20000::N:"},
         {},
         Collection::Step::Completed,
         "N"},
        {"account without receipt", {{"30,000", 3}}, {"1:계좌:30000:30000:2:Y:"}, {}, Collection::Step::Completed, "Y"},
        {"cash with a receipt by telephone",
         {{"30,000", 2, 0, 0, "010-1234-5678"}},
         {"1:현금:30000:30000::Y:"},
         {},
         Collection::Step::Completed,
         "Y"},
        {"card over the balance", {{"40,000", 1}}, {}, {8050}, Collection::Step::None, "N"},
        {"deferral over the balance", {{"40,000", 0}}, {}, {8050}, Collection::Step::None, "N"},
        {"account over the balance", {{"40,000", 3}}, {}, {8050}, Collection::Step::None, "N"},
        {"a receipt without its number", {{"30,000", 2, 0, 0, ""}}, {}, {8052}, Collection::Step::None, "N"},
        {"a number with letters", {{"30,000", 3, 0, 1, "123-ab-45678"}}, {}, {8052}, Collection::Step::None, "N"},
        {"twelve digits", {{"30,000", 2, 0, 0, "010-1234-56789"}}, {}, {8052}, Collection::Step::None, "N"},
        {"no amount", {{"0", 1}}, {}, {8055}, Collection::Step::None, "N"},
        {"a lone minus", {{"-", 0}}, {}, {8055}, Collection::Step::None, "N"},
        {"more than nine digits", {{"1,000,000,000", 2}}, {}, {0}, Collection::Step::None, "N"},
        {"a card the company refuses", {{"1,004", 1}}, {}, {0}, Collection::Step::None, "N"},
        {"a card call without answer", {{"1,005", 1}}, {}, {0}, Collection::Step::None, "N"},
        // The card layer's own report of the answer, then what the card company will show.
        {"an approval whose answer is cut", {{"1,006", 1}}, {}, {0, 0}, Collection::Step::None, "N"},
        {"no card service at the shop", {{"10,000", 1}, {"10,000", 2, 0, 0, "01012345678"}}, {}, {}, Collection::Step::None, "N", false},
        {"cash still works without it", {{"30,000", 2}}, {"1:현금:30000:30000:2:Y:"}, {}, Collection::Step::Completed, "Y", false},
        {"a deferral taken back", {{"10,000", 0}, {nullptr, 7, 1}}, {}, {}, Collection::Step::None, "N"},
        {"cash without receipt taken back deletes its row", {{"10,000", 2}, {nullptr, 7, 1}}, {}, {}, Collection::Step::None, "N"},
        {"a card cancelled marks the line and nets to zero",
         {{"10,000", 1}, {nullptr, 7, 1}},
         {"1:카드:10000:10000:일시불:Y:Y", "2:카드취소:10000:-10000:일시불:Y:"},
         {},
         Collection::Step::None,
         "N"},
        {"a cash receipt cancelled",
         {{"10,000", 2, 0, 1, "123-45-67890"}, {nullptr, 7, 1, -1, "1234567890"}},
         {"1:현금:10000:10000:1:Y:Y", "2:현금취소:10000:-10000:1:Y:"},
         {},
         Collection::Step::None,
         "N"},
        {"a cancel line is not cancelled", {{"10,000", 1}, {nullptr, 7, 1}, {nullptr, 7, 2}},
         {"1:카드:10000:10000:일시불:Y:Y", "2:카드취소:10000:-10000:일시불:Y:"}, {8058}, Collection::Step::None, "N"},
        {"cancelling nothing", {{nullptr, 7}}, {}, {8058}, Collection::Step::None, "N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM S_CREDIT"));
        exec(QStringLiteral("UPDATE S_ADJUST SET FINISHYN = 'N' WHERE PAYSEQ = 2"));
        session.store.vanCd = c.van ? QStringLiteral("10008") : QStringLiteral("10001");
        sink.clear();
        Collection logic(session, CollectionOrigin::ReceivableList);
        open(logic);
        Collection::Step last = Collection::Step::None;
        for (const Press& p : c.presses) {
            if (p.click)
                logic.paymentRowClicked(p.click);
            if (p.kind >= 0)
                logic.chooseCashKind(p.kind);
            if (p.identity)
                logic.cashNoEntered(QString::fromUtf8(p.identity));
            if (p.keyed)
                logic.setKeyIn(QString::fromUtf8(p.keyed));
            last = press(logic, p.button);
        }
        QStringList expected;
        for (const QString& s : c.credits) expected << s;
        EXPECT_EQ(credits(), expected);
        EXPECT_EQ(sink.numbers(), c.messages);
        EXPECT_EQ(last, c.last);
        EXPECT_EQ(receivableFinished(), QString::fromLatin1(c.finished));
        EXPECT_TRUE(PaymentJournal().leftovers().isEmpty());
    }
}

TEST_F(CollectionTest, CashOverTheBalanceCompletesWithReceiptAndAsksTheListToRefresh)
{
    Collection logic(session, CollectionOrigin::ReceivableList);
    open(logic);
    EXPECT_EQ(logic.keyIn(), QStringLiteral("30,000"));
    EXPECT_EQ(logic.summaryText(5, 1), QStringLiteral("미수금금액"));
    logic.setKeyIn(QStringLiteral("50,000"));
    EXPECT_EQ(logic.changeText(), QStringLiteral("20,000"));
    EXPECT_EQ(logic.balanceText(), QStringLiteral("30,000"));  // owed until the line is stored
    EXPECT_EQ(press(logic, 2), Collection::Step::Completed);
    EXPECT_TRUE(logic.listRefreshWanted());
    EXPECT_FALSE(logic.saleResetWanted());
    EXPECT_FALSE(session.order.saleBusy);
    EXPECT_EQ(beeps, 1);
    const QString receipt = printed();
    EXPECT_TRUE(receipt.contains(QStringLiteral("601A0001")));
    EXPECT_TRUE(receipt.contains(QStringLiteral("받을금액")));
    EXPECT_TRUE(receipt.contains(QStringLiteral("현금:")));
}

TEST_F(CollectionTest, APrinterThatFailsStillCompletesWith8056)
{
    session.store.prtType = QStringLiteral("T");
    Collection logic(session, CollectionOrigin::ReceivableList);
    open(logic);
    EXPECT_EQ(press(logic, 3), Collection::Step::Completed);
    EXPECT_EQ(sink.numbers(), QList<int>{8056});
    EXPECT_EQ(receivableFinished(), QStringLiteral("Y"));
    EXPECT_TRUE(logic.listRefreshWanted());
}

// A line collected beyond its amount is listed below zero: cash against it applies nothing.
TEST_F(CollectionTest, AnOverCollectedLineTakesNoCash)
{
    Collection logic(session, CollectionOrigin::ReceivableList);
    open(logic, -10000);
    EXPECT_EQ(logic.keyIn(), QStringLiteral("-10,000"));
    logic.setKeyIn(QStringLiteral("5,000"));
    EXPECT_EQ(press(logic, 2), Collection::Step::None);
    EXPECT_EQ(sink.numbers(), QList<int>{8054});
    EXPECT_TRUE(credits().isEmpty());
}

// Two lines without an approval number entered in the same second are two lines: a line is
// stored once it holds its own number, not when a line of the same time exists.
TEST_F(CollectionTest, TwoLinesWithoutApprovalInOneSecondAreBothStored)
{
    Collection logic(session, CollectionOrigin::ReceivableList);
    open(logic);
    logic.setKeyIn(QStringLiteral("5,000"));
    EXPECT_EQ(press(logic, 2), Collection::Step::None);
    logic.setKeyIn(QStringLiteral("5,000"));
    EXPECT_EQ(press(logic, 3), Collection::Step::None);
    EXPECT_EQ(credits(), (QStringList{QStringLiteral("1:현금:5000:5000:2:Y:"), QStringLiteral("2:계좌:5000:5000:2:Y:")}));
    EXPECT_EQ(logic.keyIn(), QStringLiteral("20,000"));
    // Another receivable's line of that second does not hide a line either.
    EXPECT_EQ(press(logic, 0), Collection::Step::Completed);
    EXPECT_EQ(credits().size(), 3);
}

TEST_F(CollectionTest, EarlierDeferralsGoAtTheNextRunAndTheExitRule)
{
    // A deferral of an earlier opening: the next collection deletes it.
    exec(QStringLiteral("INSERT INTO S_CREDIT (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, CREDITSEQ, PAYNAME, PAYAMT, APPAMT, FINISHYN,"
                        " APPDTTM) VALUES ('01', '01', '20261210', '001', 2, 1, '미수금', 30000, 30000, 'N', '261211100000')"));
    Collection logic(session, CollectionOrigin::ReceivableList);
    open(logic);
    // Leaving at once writes nothing.
    EXPECT_EQ(settle(logic, logic.exit()), Collection::Step::Close);
    EXPECT_EQ(credits(), QStringList{QStringLiteral("1:미수금:30000:30000::N:")});

    Collection again(session, CollectionOrigin::ReceivableList);
    open(again);
    again.setKeyIn(QStringLiteral("10,000"));
    EXPECT_EQ(press(again, 2), Collection::Step::None);
    EXPECT_EQ(credits(), QStringList{QStringLiteral("1:현금:10000:10000:2:Y:")});
    // Part collected: the exit refuses.
    EXPECT_EQ(press(again, 4), Collection::Step::None);
    EXPECT_EQ(sink.numbers(), QList<int>{8053});
    // Taken back, nothing is collected and the window may go.
    sink.clear();
    again.paymentRowClicked(1);
    EXPECT_EQ(press(again, 7), Collection::Step::None);
    EXPECT_TRUE(credits().isEmpty());
    EXPECT_EQ(press(again, 4), Collection::Step::Close);
    EXPECT_TRUE(sink.shown.isEmpty());
}

// Each statement of the store failing in turn: the one report of the database layer, nothing
// written; the cash the store could not keep is not taken (the clerk is told, the box keeps the
// amount) and the next store, once the server answers, writes it.
TEST_F(CollectionTest, AFailureAtEachStatementRollsBackAndTakesNoCash)
{
    struct Case {
        const char* name;
        const char* event;
        bool earlierDeferral;
    } cases[] = {
        {"the deletion of deferrals", "DELETE", true},
        {"the insert", "INSERT", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM S_CREDIT"));
        if (c.earlierDeferral)
            exec(QStringLiteral("INSERT INTO S_CREDIT (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, CREDITSEQ, PAYNAME, PAYAMT, APPAMT, FINISHYN,"
                                " APPDTTM) VALUES ('01', '01', '20261210', '001', 2, 1, '미수금', 30000, 30000, 'N', '261211100000')"));
        const QStringList before = credits();
        sink.clear();
        Collection logic(session, CollectionOrigin::ReceivableList);
        open(logic);
        logic.setKeyIn(QStringLiteral("10,000"));
        refuse(QString::fromLatin1(c.event), true);
        EXPECT_EQ(press(logic, 2), Collection::Step::None);
        ASSERT_EQ(sink.shown.size(), 2);
        EXPECT_EQ(sink.shown[0].text, gfDbFailureText(DbFailure::Statement));
        EXPECT_TRUE(sink.shown[1].text.contains(QStringLiteral("현금 10,000원을 저장하지 못해 받지 않았습니다")));
        EXPECT_EQ(credits(), before);
        EXPECT_TRUE(logic.lines().isEmpty());
        EXPECT_EQ(logic.keyIn(), QStringLiteral("10,000"));
        refuse(QString::fromLatin1(c.event), false);
        sink.clear();
        logic.setKeyIn(QStringLiteral("30,000"));
        EXPECT_EQ(press(logic, 2), Collection::Step::Completed);
        EXPECT_TRUE(sink.shown.isEmpty());
        EXPECT_EQ(credits().size(), 1);
        EXPECT_EQ(receivableFinished(), QStringLiteral("Y"));
        exec(QStringLiteral("UPDATE S_ADJUST SET FINISHYN = 'N' WHERE PAYSEQ = 2"));
    }
}

// A card cancel the company accepted whose store then fails: the clerk gets its approval
// number, amount and masked card, the error log the receivable; the journal keeps it until the
// exit stores it.
TEST_F(CollectionTest, ACancelThatCannotBeStoredIsToldAndStoredByTheExit)
{
    Collection logic(session, CollectionOrigin::ReceivableList);
    open(logic);
    logic.setKeyIn(QStringLiteral("10,000"));
    ASSERT_EQ(press(logic, 1), Collection::Step::None);
    ASSERT_EQ(credits(), QStringList{QStringLiteral("1:카드:10000:10000:일시불:Y:")});
    refuse(QStringLiteral("UPDATE"), true);
    logic.paymentRowClicked(1);
    const qint64 errorsBefore = count(QStringLiteral("C_ERROR"));
    EXPECT_EQ(press(logic, 7), Collection::Step::None);
    ASSERT_EQ(sink.shown.size(), 2);
    EXPECT_EQ(sink.shown[0].text, gfDbFailureText(DbFailure::Statement));
    const QString told = sink.shown[1].text;
    const QString appNo = logic.lines().at(1).row.text(paycol::AppNo);
    EXPECT_TRUE(told.contains(appNo)) << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral("10,000")));
    EXPECT_TRUE(told.contains(QLatin1Char('*')));
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), errorsBefore + 2);
    EXPECT_EQ(count(QStringLiteral("C_ERROR"), QStringLiteral("ERROTHER LIKE '%01/01/20261210/001/2%'")), 1);
    EXPECT_EQ(credits(), QStringList{QStringLiteral("1:카드:10000:10000:일시불:Y:")});
    EXPECT_EQ(PaymentJournal().leftovers().size(), 1);

    refuse(QStringLiteral("UPDATE"), false);
    sink.clear();
    EXPECT_EQ(settle(logic, logic.exit()), Collection::Step::Close);
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(credits(), (QStringList{QStringLiteral("1:카드:10000:10000:일시불:Y:Y"), QStringLiteral("2:카드취소:10000:-10000:일시불:Y:")}));
    EXPECT_TRUE(PaymentJournal().leftovers().isEmpty());
}

// What the journal kept of a collection reaches the table at the next start or opening, once.
TEST_F(CollectionTest, TheJournalReplaysACollectionsApprovalAndCancelOnce)
{
    PaymentJournalEntry approval;
    approval.company = QStringLiteral("01");
    approval.storeCd = QStringLiteral("01");
    approval.ordDt = QStringLiteral("20261210");
    approval.ordSeq = QStringLiteral("001");
    approval.table = QStringLiteral("S_CREDIT");
    approval.cancelledPaySeq = 2;
    approval.cells = {QStringLiteral("카드"), QStringLiteral("10,000"), QStringLiteral("신한"), QStringLiteral("123456******1234"),
                      QStringLiteral("A1"), QStringLiteral("일시불"), QStringLiteral("10,000"), {}, {}, {}, {}, QStringLiteral("Y"),
                      QStringLiteral("261215103000")};
    approval.appNo = QStringLiteral("A1");
    PaymentJournalEntry twice = approval;
    PaymentJournalEntry cancel = approval;
    cancel.kind = PaymentJournalEntry::Kind::Cancel;
    cancel.cells = {QStringLiteral("카드취소"), QStringLiteral("10,000"), QStringLiteral("신한"), QStringLiteral("123456******1234"),
                    QStringLiteral("C1"), QStringLiteral("일시불"), QStringLiteral("-10,000"), {}, {}, QStringLiteral("A1"), {},
                    QStringLiteral("Y"), QStringLiteral("261215103100")};
    cancel.cancelMarks = {QStringLiteral("Y"), QStringLiteral("261215103000"), QStringLiteral("20261215")};
    cancel.cancelledAppNo = QStringLiteral("A1");
    cancel.cancelledCreditSeq = 1;
    cancel.appNo = QStringLiteral("C1");
    PaymentJournal journal;
    for (PaymentJournalEntry* e : {&approval, &twice, &cancel})
        ASSERT_TRUE(journal.append(*e));

    // The sale screen's collection stores them as it opens.
    Collection logic(session, CollectionOrigin::SaleScreen);
    open(logic);
    EXPECT_EQ(credits(), (QStringList{QStringLiteral("1:카드:10000:10000:일시불:Y:Y"), QStringLiteral("2:카드취소:10000:-10000:일시불:Y:")}));
    EXPECT_TRUE(PaymentJournal().leftovers().isEmpty());
    EXPECT_TRUE(gfStorePaymentJournal());
    EXPECT_EQ(credits().size(), 2);
    EXPECT_TRUE(sink.shown.isEmpty());
}

// From the sale screen: the box stays after 8055, the card cancel beeps once (the card layer's),
// the flag is set for the receipt and the screen is to be reset.
TEST_F(CollectionTest, FromTheSaleScreenTheDifferencesHold)
{
    Collection logic(session, CollectionOrigin::SaleScreen);
    open(logic, 12000);
    EXPECT_EQ(logic.summaryText(5, 1), QStringLiteral("받을금액"));
    EXPECT_EQ(logic.summaryText(1, 2), QStringLiteral("601A0001"));
    logic.setKeyIn(QStringLiteral("5,000"));
    ASSERT_EQ(press(logic, 2), Collection::Step::None);
    EXPECT_TRUE(session.order.saleBusy);
    logic.setKeyIn(QStringLiteral("0"));
    EXPECT_EQ(press(logic, 1), Collection::Step::None);
    EXPECT_EQ(sink.numbers(), QList<int>{8055});
    EXPECT_EQ(logic.keyIn(), QStringLiteral("0"));
    EXPECT_EQ(logic.balanceText(), QStringLiteral("7,000"));

    Collection fromList(session, CollectionOrigin::ReceivableList);
    open(fromList, 12000);
    fromList.setKeyIn(QStringLiteral("5,000"));
    press(fromList, 2);
    fromList.setKeyIn(QStringLiteral("0"));
    press(fromList, 1);
    EXPECT_EQ(fromList.keyIn(), QStringLiteral("7,000"));

    // A card cancel: one beep of the card layer on this road, a second of the list's road.
    exec(QStringLiteral("DELETE FROM S_CREDIT"));
    for (CollectionOrigin origin : {CollectionOrigin::SaleScreen, CollectionOrigin::ReceivableList}) {
        Collection c(session, origin);
        open(c);
        c.setKeyIn(QStringLiteral("10,000"));
        press(c, 1);
        beeps = 0;
        c.paymentRowClicked(1);
        press(c, 7);
        EXPECT_EQ(beeps, origin == CollectionOrigin::SaleScreen ? 1 : 2);
    }
    exec(QStringLiteral("DELETE FROM S_CREDIT"));
    Collection whole(session, CollectionOrigin::SaleScreen);
    open(whole);
    whole.setKeyIn(QStringLiteral("30,000"));
    EXPECT_EQ(press(whole, 2), Collection::Step::Completed);
    EXPECT_TRUE(whole.saleResetWanted());
    EXPECT_FALSE(whole.listRefreshWanted());
    EXPECT_FALSE(session.order.saleBusy);

    // A grid click keeps the kind buttons as they were on this road, and chooses one on the other.
    for (CollectionOrigin origin : {CollectionOrigin::SaleScreen, CollectionOrigin::ReceivableList}) {
        exec(QStringLiteral("DELETE FROM S_CREDIT"));
        exec(QStringLiteral("UPDATE S_ADJUST SET FINISHYN = 'N' WHERE PAYSEQ = 2"));
        Collection c(session, origin);
        open(c);
        c.chooseCashKind(1);
        c.cashNoEntered(QStringLiteral("123-45-67890"));
        c.setKeyIn(QStringLiteral("10,000"));
        press(c, 2);
        EXPECT_EQ(c.cashKindShown(), -1);
        EXPECT_TRUE(c.paymentRowClicked(1));
        EXPECT_EQ(c.cardAgree(7), QStringLiteral("1"));
        EXPECT_TRUE(c.cardAgree(8).isEmpty());
        EXPECT_EQ(c.cashKindShown(), origin == CollectionOrigin::SaleScreen ? -1 : 1);
    }
}

// Two terminals collect one receivable at once: the one whose number the other took stores
// under the next.
TEST_F(CollectionTest, ConcurrentCollectionsTakeTheNextCreditSeq)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's write lock rules the race out";
    QStringList tried;
    OtherConnection other(QStringLiteral("other_terminal"));
    ASSERT_TRUE(other.isOpen()) << qPrintable(other.lastError());
    db::setNumberingRaceHook([&](const QString& number) {
        tried << number;
        if (tried.size() > 1)
            return;
        ASSERT_TRUE(other.exec(QStringLiteral("INSERT INTO S_CREDIT (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, CREDITSEQ, PAYNAME, PAYAMT, APPAMT,"
                                              " FINISHYN, APPDTTM) VALUES ('01', '01', '20261210', '001', 2, ?, '계좌', 1000, 1000, 'Y', '261215102900')"),
                               {number.toInt()}))
            << qPrintable(other.lastError());
    });
    Collection logic(session, CollectionOrigin::ReceivableList);
    open(logic);
    logic.setKeyIn(QStringLiteral("10,000"));
    EXPECT_EQ(press(logic, 2), Collection::Step::None);
    db::setNumberingRaceHook({});
    EXPECT_EQ(tried, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    EXPECT_EQ(credits(), (QStringList{QStringLiteral("1:계좌:1000:1000::Y:"), QStringLiteral("2:현금:10000:10000:2:Y:")}));
    EXPECT_EQ(logic.lines().at(0).creditSeq, 2);
    EXPECT_TRUE(sink.shown.isEmpty());
}

}  // namespace

namespace {

// 잔금 is what the lines leave owed on either road; the box proposes it after each stored line and
// keeps a refused line's amount for the clerk to press again.
TEST_F(CollectionTest, TheBalanceShowsWhatIsStillOwedAndTheBoxProposesIt)
{
    const struct {
        const char* name;
        const char* keyed;
        int button;
        bool refused;
        const char* box;
        const char* owed;
    } steps[] = {
        {"opened", nullptr, -1, false, "60,000", "60,000"},
        {"a card line", "10,000", 1, false, "50,000", "50,000"},
        {"a cash line the server refuses", "20,000", 2, true, "20,000", "50,000"},
        {"the same cash line stored", nullptr, 2, false, "30,000", "30,000"},
    };
    for (CollectionOrigin origin : {CollectionOrigin::ReceivableList, CollectionOrigin::SaleScreen}) {
        SCOPED_TRACE(origin == CollectionOrigin::SaleScreen ? "from the sale screen" : "from the list");
        exec(QStringLiteral("DELETE FROM S_CREDIT"));
        Collection c(session, origin);
        open(c, 60000);
        for (const auto& s : steps) {
            SCOPED_TRACE(s.name);
            if (s.keyed)
                c.setKeyIn(QString::fromUtf8(s.keyed));
            if (s.button >= 0) {
                refuse(QStringLiteral("INSERT"), s.refused);
                EXPECT_EQ(press(c, s.button), Collection::Step::None);
                refuse(QStringLiteral("INSERT"), false);
            }
            EXPECT_EQ(c.keyIn(), QString::fromUtf8(s.box));
            EXPECT_EQ(c.balanceText(), QString::fromUtf8(s.owed));
        }
    }
}

// One press during an outage: the loss once, in words that promise nothing the step does not
// hold, and what became of the tender. A cash receipt needs the hold before its call to the card
// service: with the server lost nothing is sent, so nothing is kept either.
TEST_F(CollectionTest, APressDuringAnOutageIsToldOnceAndSendsNothingItCannotHold)
{
    if (!onPostgres())
        GTEST_SKIP() << "a server to lose";
    db::keepUnwrittenErrorRows(true);
    const struct {
        const char* name;
        bool receipt;
        Collection::Step step;
        const char* second;  // what became of the tender, after the loss
    } cases[] = {
        {"cash", false, Collection::Step::None, "현금 10,000원을 저장하지 못해 받지 않았습니다."},
        {"cash with a receipt", true, Collection::Step::StoreFailed, nullptr},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        exec(QStringLiteral("DELETE FROM S_CREDIT"));
        Collection c(session, CollectionOrigin::ReceivableList);
        open(c);
        if (k.receipt) {
            c.chooseCashKind(0);
            c.cashNoEntered(QStringLiteral("01012345678"));
        }
        c.setKeyIn(QStringLiteral("10,000"));
        {
            ServerKiller killer;
            killer.loseServer(true);
            sink.clear();
            EXPECT_EQ(press(c, 2), k.step);
            killer.answer();
        }
        ASSERT_EQ(sink.shown.size(), k.second ? 2 : 1);
        EXPECT_EQ(sink.shown.at(0).text, kConnectionLostText);
        EXPECT_FALSE(kConnectionLostText.contains(QStringLiteral("승인")));
        if (k.second) {
            EXPECT_TRUE(sink.shown.at(1).text.startsWith(QString::fromUtf8(k.second)));
        }
        EXPECT_TRUE(PaymentJournal().leftovers().isEmpty());
        EXPECT_EQ(count(QStringLiteral("S_CREDIT")), 0);
    }
    db::keepUnwrittenErrorRows(false);
}

// A collects the whole receivable in cash and closes its window; B's window, open on the same
// receivable since before, is refused whatever it presses: no card call, no second line.
TEST_F(CollectionTest, AReceivableCollectedAtAnotherTerminalIsNotCollectedAgain)
{
    struct Case {
        const char* name;
        int button;
    } cases[] = {{"a card", 1}, {"cash", 2}, {"a deferral", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec(QStringLiteral("DELETE FROM S_CREDIT"));
        exec(QStringLiteral("UPDATE S_ADJUST SET FINISHYN = 'N' WHERE PAYSEQ = 2"));
        CountingCardService van;
        Collection atA(session, CollectionOrigin::ReceivableList);
        open(atA);
        Collection atB(b, CollectionOrigin::ReceivableList);
        openAtB(atB);
        ASSERT_EQ(press(atA, 2), Collection::Step::Completed);
        atA.releaseHold();

        sink.clear();
        atB.setKeyIn(QStringLiteral("30,000"));
        EXPECT_EQ(press(atB, c.button), Collection::Step::Reload);
        EXPECT_EQ(van.calls(), 0);
        EXPECT_EQ(credits(), QStringList{QStringLiteral("1:현금:30000:30000:2:Y:")});
        EXPECT_TRUE(lastShown().contains(QStringLiteral("다른 단말기에서 입금"))) << qPrintable(lastShown());
        EXPECT_TRUE(atB.listRefreshWanted());
    }
}

// While A's window holds the receivable, B's presses are refused naming A, even from a window
// that read what A stored; closed, A leaves it to a window that reads it again. A dead terminal's
// hold lapses.
TEST_F(CollectionTest, AnOpenCollectionHoldsItsReceivableUntilItsWindowCloses)
{
    CountingCardService van;
    Collection atA(session, CollectionOrigin::ReceivableList);
    open(atA);
    Collection stale(b, CollectionOrigin::ReceivableList);
    openAtB(stale);
    atA.setKeyIn(QStringLiteral("10,000"));
    ASSERT_EQ(press(atA, 1), Collection::Step::None);
    ASSERT_EQ(van.calls(), 1);
    const QStringList afterA = credits();
    ASSERT_EQ(afterA.size(), 1);

    const QString nameOfA = terminalShownName(session.terminalId);
    for (int button : {1, 2}) {
        SCOPED_TRACE(button);
        Collection fresh(b, CollectionOrigin::ReceivableList);
        openAtB(fresh, 20000);
        sink.clear();
        EXPECT_EQ(press(fresh, button), Collection::Step::HeldElsewhere);
        EXPECT_TRUE(lastShown().contains(nameOfA)) << qPrintable(lastShown());
        EXPECT_TRUE(fresh.listRefreshWanted());
    }
    EXPECT_EQ(van.calls(), 1);
    EXPECT_EQ(credits(), afterA);

    atA.releaseHold();
    stale.setKeyIn(QStringLiteral("20,000"));
    EXPECT_EQ(press(stale, 1), Collection::Step::Reload);
    EXPECT_EQ(van.calls(), 1);
    Collection again(b, CollectionOrigin::ReceivableList);
    openAtB(again, 20000);
    EXPECT_EQ(press(again, 1), Collection::Step::Completed);
    EXPECT_EQ(van.calls(), 2);
    EXPECT_EQ(credits().size(), 2);
    EXPECT_EQ(receivableFinished(), QStringLiteral("Y"));
    again.releaseHold();

    // A terminal that died while it held a receivable: its hold lapses, and B takes it.
    exec(QStringLiteral("DELETE FROM S_CREDIT"));
    exec(QStringLiteral("UPDATE S_ADJUST SET FINISHYN = 'N' WHERE PAYSEQ = 2"));
    Collection dying(session, CollectionOrigin::ReceivableList);
    open(dying);
    dying.setKeyIn(QStringLiteral("10,000"));
    ASSERT_EQ(press(dying, 2), Collection::Step::None);
    const QDateTime now = QDateTime::fromString(gfDbNow(), QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    ASSERT_TRUE(now.isValid());
    exec(QStringLiteral("UPDATE S_HOLD SET HELDTM = ?"), {now.addSecs(-200).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"))});
    Collection afterLapse(b, CollectionOrigin::ReceivableList);
    openAtB(afterLapse, 20000);
    EXPECT_EQ(press(afterLapse, 2), Collection::Step::Completed);
    EXPECT_EQ(credits().size(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT HELDBY FROM S_HOLD")).toString(), b.terminalId);
}

}  // namespace
