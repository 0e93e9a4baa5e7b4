#include "terminalfixture.h"

#include "checkout.h"
#include "collection.h"
#include "paymentjournal.h"
#include "receiptfile.h"
#include "refusewrites.h"
#include "tenderpad.h"
#include "testhome.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

namespace {

// What every tender must do, on both payment windows of the pad: the checkout of order
// 20261215/001 (30,000 due, nothing paid) and the collection of receivable 20261210/001 line 2
// (30,000 owed), from the list or from the sale screen. Cards go through the simulator.
enum class Window { Checkout, ListCollection, SaleCollection };

class PaymentPadTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        ASSERT_TRUE(home.isValid());
        home.setIni(QStringLiteral("VAN/LIBRARY"), QStringLiteral(QUELMO_VANSIM_PATH));
        useReceiptFile(home, session);
        gsCompany = QStringLiteral("01");
        gsUserId = QStringLiteral("clerk");
        useCardSimulatorShop();
        session.store.brandCd = QStringLiteral("01");
        session.order.clear();
        session.order.ordDt = QStringLiteral("20261215");
        session.order.ordSeq = QStringLiteral("001");
        session.order.posOrder = true;
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, CUSTNAME, STATNM)"
                            " VALUES ('01', '01', '20261215', '001', '001', '김하늘', '')"));
        addReceivableSale();
    }
    void TearDown() override
    {
        session.printer.comClose();
        session.order.saleBusy = false;
        TerminalTest::TearDown();
    }

    // The window's pad, opened.
    PaymentPad& open(Window w)
    {
        if (w == Window::Checkout) {
            auto checkout = std::make_unique<Checkout>(session);
            CheckoutSummary summary;
            summary.purchaseTotal = summary.amountDue = 30000;
            summary.processingDate = QStringLiteral("20261215");
            EXPECT_TRUE(checkout->setup(summary).ok());
            pad = std::move(checkout);
        } else {
            auto collection = std::make_unique<Collection>(
                session, w == Window::ListCollection ? CollectionOrigin::ReceivableList : CollectionOrigin::SaleScreen);
            collection->setup({QStringLiteral("601A0001"), QStringLiteral("한빛중"), QStringLiteral("김하늘"),
                               QStringLiteral("010-1234-5678"), 30000, QStringLiteral("20261210"), QStringLiteral("001"), 2});
            pad = std::move(collection);
        }
        return *pad;
    }
    // Shows what a press reported as the window does, the card service's answer first.
    PadStep press(int button)
    {
        Outcome reported = pad->tender(button);
        for (;;) {
            for (const Outcome& n : pad->notices())
                gsShowOutcome(n);
            gsShowOutcome(reported);
            if (pad->next() != PadStep::Resume)
                return pad->next();
            reported = pad->resume();
        }
    }
    static int exitButton(Window w) { return w == Window::Checkout ? 6 : 4; }
    // The table the window's lines go to, and how many of them it holds.
    static QString table(Window w) { return w == Window::Checkout ? QStringLiteral("S_ADJUST") : QStringLiteral("S_CREDIT"); }
    qint64 storedLines(Window w)
    {
        return w == Window::Checkout ? count(QStringLiteral("S_ADJUST"), QStringLiteral("ORDDT = '20261215'"))
                                     : count(QStringLiteral("S_CREDIT"));
    }
    static const char* nameOf(Window w)
    {
        return w == Window::Checkout ? "checkout" : w == Window::ListCollection ? "collection from the list" : "collection from the sale screen";
    }

    TestHome home;
    std::unique_ptr<PaymentPad> pad;
};

constexpr Window kWindows[] = {Window::Checkout, Window::ListCollection, Window::SaleCollection};

// A pasted text is a number or it is refused whole: the box keeps its value and nothing is
// charged. A number keeps its digits, grouped.
TEST_F(PaymentPadTest, AnAmountThatIsNotANumberIsRefusedAndTheBoxKeepsItsValue)
{
    const char* refused[] = {"5만원abc 1,234", "1e5", "１００", "1 234", "12-3", "1.5"};
    for (Window w : kWindows) {
        SCOPED_TRACE(nameOf(w));
        PaymentPad& p = open(w);
        ASSERT_TRUE(p.setKeyIn(QStringLiteral("10,000")).ok());
        for (const char* text : refused) {
            SCOPED_TRACE(text);
            const Outcome taken = p.setKeyIn(QString::fromUtf8(text));
            EXPECT_TRUE(taken.isRefused());
            EXPECT_TRUE(taken.text.contains(QStringLiteral("숫자로만")));
            EXPECT_EQ(p.keyIn(), QStringLiteral("10,000"));
            EXPECT_EQ(p.balanceText(), QStringLiteral("30,000"));
        }
        const struct {
            const char* typed;
            const char* shown;
        } taken[] = {{"12345", "12,345"}, {" 1,234 ", "1,234"}, {"007", "7"}, {"-", "-0"}};
        for (const auto& t : taken) {
            EXPECT_TRUE(p.setKeyIn(QString::fromUtf8(t.typed)).ok());
            EXPECT_EQ(p.keyIn(), QString::fromUtf8(t.shown));
        }
        EXPECT_EQ(storedLines(w), 0);
    }
}

// In the window's box: a key typed is filtered as the box always did; a pasted text that is not
// a number is refused with the message and the box shows its earlier value.
TEST_F(PaymentPadTest, ThePadsBoxFiltersTypedKeysAndRefusesAPastedText)
{
    PaymentPad& p = open(Window::Checkout);
    TenderPad box;
    box.attach(p, [&] { box.showPad(p); });
    box.showPad(p);
    box.txtKeyIn->selectAll();
    QTest::keyClicks(box.txtKeyIn, QStringLiteral("1a2000"));
    EXPECT_EQ(box.txtKeyIn->text(), QStringLiteral("12,000"));
    EXPECT_TRUE(sink.shown.isEmpty());

    box.txtKeyIn->selectAll();
    box.txtKeyIn->insert(QStringLiteral("5만원abc 1,234"));
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown.at(0).text.contains(QStringLiteral("숫자로만")));
    EXPECT_EQ(box.txtKeyIn->text(), QStringLiteral("12,000"));
    EXPECT_EQ(p.keyIn(), QStringLiteral("12,000"));
}

// Nothing keyed is never a line: with a balance the press is refused (8055), and the box
// proposes the balance where the window does so; a partly paid order opens with its balance.
TEST_F(PaymentPadTest, NothingKeyedStoresNoZeroLineInAnyWindow)
{
    const struct {
        Window window;
        int button;
        const char* boxAfter;
    } cases[] = {
        {Window::Checkout, 2, "30,000"},        {Window::Checkout, 3, "30,000"},        {Window::Checkout, 1, "30,000"},
        {Window::ListCollection, 2, "30,000"},  {Window::ListCollection, 1, "30,000"},  {Window::SaleCollection, 2, "0"},
        {Window::SaleCollection, 0, "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.window)) + ", button " + std::to_string(c.button));
        sink.clear();
        PaymentPad& p = open(c.window);
        p.setKeyIn(QStringLiteral("0"));
        EXPECT_EQ(press(c.button), PadStep::None);
        EXPECT_EQ(sink.numbers(), QList<int>{8055});
        EXPECT_EQ(p.keyIn(), QString::fromUtf8(c.boxAfter));
        EXPECT_TRUE(p.rows().isEmpty());
        EXPECT_EQ(storedLines(c.window), 0);
    }

    // The checkout of an order taken back after 10,000 in cash proposes the 20,000 left.
    exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, PAYTYPE, APPGITA, APPAMT, FINISHYN)"
                        " VALUES ('01', '01', '20261215', '001', 1, '현금', 10000, '미발행', '2', 10000, 'Y')"));
    PaymentPad& again = open(Window::Checkout);
    EXPECT_EQ(again.keyIn(), QStringLiteral("20,000"));
    sink.clear();
    EXPECT_EQ(press(2), PadStep::Completed);
    EXPECT_EQ(column(QStringLiteral("SELECT CAST(APPAMT AS VARCHAR(12)) FROM S_ADJUST WHERE ORDDT = '20261215' ORDER BY PAYSEQ")),
              (QStringList{QStringLiteral("10000"), QStringLiteral("20000")}));
}

// A tender counts once it is kept. A line the pad writes without a call (cash, account,
// receivable) whose store fails is not taken: out of the grid, the clerk told, the box keeping
// the amount, nothing journaled. A card the company approved is money moved: it stays in the
// grid and the journal, and is stored once the server answers.
TEST_F(PaymentPadTest, WhatTheServerCouldNotKeepIsNotTakenWhileApprovalsAreKept)
{
    const struct {
        Window window;
        int button;
        bool approval;
    } cases[] = {
        {Window::Checkout, 2, false},       {Window::Checkout, 3, false},       {Window::Checkout, 0, false},
        {Window::Checkout, 1, true},        {Window::ListCollection, 2, false}, {Window::ListCollection, 0, false},
        {Window::ListCollection, 1, true},  {Window::SaleCollection, 3, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(nameOf(c.window)) + ", button " + std::to_string(c.button));
        sink.clear();
        PaymentPad& p = open(c.window);
        p.setKeyIn(QStringLiteral("10,000"));
        refuseWrites(table(c.window), QStringLiteral("INSERT"), true);
        press(c.button);
        refuseWrites(table(c.window), QStringLiteral("INSERT"), false);
        EXPECT_EQ(storedLines(c.window), 0);
        EXPECT_EQ(p.rows().size(), c.approval ? 1 : 0);
        EXPECT_EQ(PaymentJournal().leftovers().size(), c.approval ? 1 : 0);
        const bool toldNotTaken = std::any_of(sink.shown.cbegin(), sink.shown.cend(), [](const ShownMessage& s) {
            return s.text.contains(QStringLiteral("10,000원을 저장하지 못해 받지 않았습니다"));
        });
        EXPECT_EQ(toldNotTaken, !c.approval);
        EXPECT_EQ(p.keyIn(), c.approval ? QStringLiteral("0") : QStringLiteral("10,000"));

        // The server back, the exit stores what the pad holds once.
        sink.clear();
        p.setKeyIn(QStringLiteral("0"));
        p.exit();
        EXPECT_EQ(storedLines(c.window), c.approval ? 1 : 0);
        EXPECT_TRUE(PaymentJournal().leftovers().isEmpty());
        exec(c.window == Window::Checkout ? QStringLiteral("DELETE FROM S_ADJUST WHERE ORDDT = '20261215'")
                                          : QStringLiteral("DELETE FROM S_CREDIT"));
    }
}

// A collection whose lines could not be stored completes once the server answers, by any tender
// button or by the exit: its line stored once, its receivable settled, its receipt printed.
TEST_F(PaymentPadTest, ACollectionPaidWhileItsStoreFailedCompletesOnceTheServerAnswers)
{
    const struct {
        const char* name;
        int button;
    } ways[] = {{"the exit", 4}, {"cash with nothing keyed", 2}, {"the card button", 1}};
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        sink.clear();
        PaymentPad& p = open(Window::ListCollection);
        ASSERT_EQ(p.keyIn(), QStringLiteral("30,000"));
        refuseWrites(QStringLiteral("S_CREDIT"), QStringLiteral("INSERT"), true);
        EXPECT_EQ(press(1), PadStep::None);
        refuseWrites(QStringLiteral("S_CREDIT"), QStringLiteral("INSERT"), false);
        ASSERT_EQ(p.rows().size(), 1);
        EXPECT_TRUE(p.completionDue());
        EXPECT_EQ(count(QStringLiteral("S_CREDIT")), 0);

        sink.clear();
        EXPECT_EQ(press(way.button), PadStep::Completed);
        EXPECT_EQ(count(QStringLiteral("S_CREDIT")), 1);
        EXPECT_EQ(scalar(QStringLiteral("SELECT FINISHYN FROM S_ADJUST WHERE ORDDT = '20261210' AND PAYSEQ = 2")).toString(),
                  QStringLiteral("Y"));
        EXPECT_TRUE(printedText(home.filePath(QStringLiteral("receipt.bin"))).contains(QStringLiteral("601A0001")));
        EXPECT_TRUE(PaymentJournal().leftovers().isEmpty());

        exec(QStringLiteral("DELETE FROM S_CREDIT"));
        exec(QStringLiteral("UPDATE S_ADJUST SET FINISHYN = 'N' WHERE ORDDT = '20261210' AND PAYSEQ = 2"));
        QFile::remove(home.filePath(QStringLiteral("receipt.bin")));
    }
}

}  // namespace
