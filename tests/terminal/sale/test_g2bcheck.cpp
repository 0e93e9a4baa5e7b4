/*
 * Checks how an order's amount is split between a school's transfer and the shop, mostly through
 * G2BCheck alone and in the last test through the frmG2BCheck window. A check runs in a fixed
 * order: open() reads the contract and takes the sale screen's two amounts, search() may then list
 * the roster and switch the options on or off, and choose() or exit() moves the amounts and writes
 * order fields of the shared session. The tests therefore compare two things after a step: the
 * amounts the check holds and the session fields joined by globals().
 */
#include "terminalfixture.h"

#include "frmg2bcheck.h"
#include "g2bcheck.h"
#include "saleentry.h"
#include "spreadgrid.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// Seeds one school, one contract in force and one order, and turns results into strings joined by
// "|" so that a failed comparison shows the fields side by side. The insert helpers fix company 01
// and brand 01, which must agree with the codes SetUp puts in the session.
class G2BCheckTest : public TerminalTest {
protected:
    void SetUp() override
    {
        // The base set-up goes first; the session values and contract rows below are laid over
        // what it prepares.
        TerminalTest::SetUp();
        session.store.storeCd = QStringLiteral("01");
        session.store.brandCd = QStringLiteral("01");
        session.order.schoolCd = QStringLiteral("001");
        session.order.schoolNm = QStringLiteral("한빛고");
        // The contract the school button found; the opening's model year and season differ.
        session.order.g2bYear = QStringLiteral("2026");
        session.order.g2bSeason = QStringLiteral("A");
        session.store.saleYear = QStringLiteral("2025");
        session.store.season = QStringLiteral("N");
        session.order.custName = QStringLiteral("O'Neil");
        session.order.custTel = QStringLiteral("010-1234-5678");
        // Class 9, number 99 and amount 777 match no contract or roster row used here. A field
        // that still shows them was left alone, while 0 or an empty text means it was cleared.
        session.order.schBan = QStringLiteral("9");
        session.order.schBun = QStringLiteral("99");
        session.order.g2bAmt = 777;
        session.order.g2bSeq = 0;
        session.order.g2bChoice.clear();
        contract(QStringLiteral("2026"), QStringLiteral("A"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("동복"), 30000,
                 QStringLiteral("하복"), 20000);
        // Decoy under the opening's year and season: never the one read.
        contract(QStringLiteral("2025"), QStringLiteral("N"), QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("잘못"), 1);
    }
    // Inserts a contract of three options, the third with an empty caption and a price of 10000.
    // The default end date equals the workstation's date, so the tests also hold that a contract
    // is in force on its last day. GT30 is the transfer condition and GT33 the comparison that
    // decides whether a roster miss disables the options.
    void contract(const QString& year, const QString& season, const QString& gt30, const QString& gt33, const QString& name1,
                  qint64 price1, const QString& name2 = {}, qint64 price2 = 0,
                  const QString& start = QStringLiteral("2026-12-01"), const QString& end = QStringLiteral("2026-12-15"))
    {
        exec(QStringLiteral("INSERT INTO C_G2B (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, GT30, GT33, STARTDT, ENDDT,"
                            " BTNNAME1, PRICE1, BTNNAME2, PRICE2, BTNNAME3, PRICE3) VALUES ('01', ?, ?, '01', '001', ?, ?, ?, ?, ?, ?, ?, ?, '', 10000)"),
             {year, season, gt30, gt33, start, end, name1, price1, name2, price2});
    }
    // Inserts a roster entry of season A whose class and number come from seq: 3 gives class " 3 "
    // and number 6. The blanks around the class are deliberate, as the roster shows them unchanged
    // while a choice stores the class trimmed.
    void student(int seq, const QString& name, const QString& div, const QVariant& state = {}, const QVariant& billNo = {},
                 qint64 amt = 0, const QString& school = QStringLiteral("001"), const QString& year = QStringLiteral("2026"))
    {
        // A null variant that still carries the string type, bound for a state or bill number the
        // caller left out, so the column holds NULL rather than a text.
        const QVariant none(QMetaType(QMetaType::QString));
        exec(QStringLiteral("INSERT INTO C_G2B_STUDENT (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, G2BSEQ, SCHBAN, SCHBUN, STUDNAME,"
                            " STUDDIV, G2BSTATE, BILLNO, G2BAMT) VALUES ('01', ?, 'A', '01', ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {year, school, seq, QStringLiteral(" %1 ").arg(seq), QString::number(seq * 2), name, div, state.isValid() ? state : none,
              billNo.isValid() ? billNo : none, amt});
    }
    // An absent amount becomes an empty field and a zero amount becomes "0", so the two stay
    // distinguishable in the expected lists.
    static QStringList optionTexts(const G2BCheck& c)
    {
        QStringList out;
        const auto money = [](const std::optional<qint64>& won) { return won ? amountText(*won) : QString(); };
        for (const G2BOption& o : c.options()) out << o.caption + QLatin1Char('|') + money(o.transferAmt) + QLatin1Char('|') + money(o.shopAmt);
        return out;
    }
    static QStringList rowTexts(const QList<G2BRosterRow>& rows)
    {
        QStringList out;
        for (const G2BRosterRow& r : rows)
            out << QStringList{r.ban, r.bun, r.name, amountText(r.amount), r.transfer, r.remark, QString::number(r.seq)}.join(QLatin1Char('|'));
        return out;
    }
    // The sale screen's two amounts as the window leaves them, "transfer/collect".
    static QString amounts(const G2BAmounts& a) { return amountText(a.transfer) + QLatin1Char('/') + amountText(a.collect); }
    // The field order is the one the expected strings follow: amount, choice, roster sequence,
    // class, number, customer name. Fresh from SetUp it reads "777||0|9|99|O'Neil".
    QString globals() const
    {
        return QStringLiteral("%1|%2|%3|%4|%5|%6").arg(session.order.g2bAmt).arg(session.order.g2bChoice).arg(session.order.g2bSeq).arg(session.order.schBan, session.order.schBun, session.order.custName);
    }
};

// Opens the same check four times while the contract row changes underneath it: in force, under
// condition "3", expired and unreadable. Each open() has to replace the options of the one before.
TEST_F(G2BCheckTest, TheOptionsOfTheContractInForceSplitTheOrdersAmount)
{
    G2BCheck c{session};
    ASSERT_TRUE(c.open({0, 50000}));
    // Shop amount = the order's whole amount less the option's transfer; an option without a
    // caption shows its price only.
    EXPECT_EQ(optionTexts(c), (QStringList{QStringLiteral("동복|30,000|20,000"), QStringLiteral("하복|20,000|30,000"),
                                           QStringLiteral("|10,000|")}));
    // With nothing typed the shop keeps the whole 50,000; a typed "12,000" is read with its comma
    // and leaves 50,000 - 12,000 = 38,000.
    EXPECT_EQ(c.generalShopAmount(QString()), 50000);
    EXPECT_EQ(c.generalShopAmount(QStringLiteral("12,000")), 38000);
    EXPECT_EQ(c.infoText(QStringLiteral("[ 남 ]")), QStringLiteral("한빛고 // O'Neil [ 남 ]"));

    // Condition "3": the school pays the sale screen's own transfer; no shop amounts.
    exec(QStringLiteral("UPDATE C_G2B SET GT30 = '3' WHERE YYYY = '2026'"));
    // The contract's prices of 30,000 and 20,000 give way to the 40,000 passed in. The option
    // without a caption still shows its own 10,000.
    ASSERT_TRUE(c.open({40000, 10000}));
    EXPECT_EQ(optionTexts(c), (QStringList{QStringLiteral("동복|40,000|"), QStringLiteral("하복|40,000|"), QStringLiteral("|10,000|")}));
    // A choice then leaves the amount to collect as it was.
    EXPECT_EQ(c.choose(1, nullptr, {}, {}), G2BCheck::Result::Chosen);
    EXPECT_EQ(amounts(c.amounts()), QStringLiteral("40,000/10,000"));
    EXPECT_EQ(session.order.g2bAmt, 40000);

    // Ended the day before the workstation's date: no contract, no options, still a search.
    exec(QStringLiteral("UPDATE C_G2B SET ENDDT = '2026-12-14' WHERE YYYY = '2026'"));
    // An expired contract is no error: open() succeeds and the options are there but blank, so
    // pressing one yields Nothing.
    ASSERT_TRUE(c.open({0, 50000}));
    EXPECT_EQ(optionTexts(c), (QStringList{QStringLiteral("||"), QStringLiteral("||"), QStringLiteral("||")}));
    EXPECT_EQ(c.choose(0, nullptr, {}, {}), G2BCheck::Result::Nothing);

    // A contract that cannot be read: reported, and the window searches nothing.
    exec(QStringLiteral("ALTER TABLE C_G2B RENAME TO C_G2B_AWAY"));
    // The result is kept in a variable so that the table has its name back before anything is
    // asserted.
    const bool read = c.open({0, 50000});
    exec(QStringLiteral("ALTER TABLE C_G2B_AWAY RENAME TO C_G2B"));
    EXPECT_FALSE(read);
    // One row for the failed read also shows that the three openings before it, the expired
    // contract included, logged no error.
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 1);
}

// Under comparison "1" the roster decides whether the options may be pressed: a hit enables them,
// a miss disables them until confirm(), and a read that fails leaves them as they were.
TEST_F(G2BCheckTest, TheRosterIsSearchedByTheExactNameAndRulesTheOptionsUnderComparisonOne)
{
    // Inserted as 3, 1, 2 so that the ascending order expected below has to come from the search
    // and not from the order of insertion.
    student(3, QStringLiteral("O'Neil"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("601A0001"), 30000);
    student(1, QStringLiteral("O'Neil"), QStringLiteral("1"));
    student(2, QStringLiteral("O'Neil"), QStringLiteral("3"), QStringLiteral("0"), QString(), 0);
    // Not listed: another name, school or contract year.
    student(4, QStringLiteral("O'Neill"), QStringLiteral("1"));
    student(5, QStringLiteral("O'Neil"), QStringLiteral("1"), {}, {}, 0, QStringLiteral("002"));
    student(6, QStringLiteral("O'Neil"), QStringLiteral("1"), {}, {}, 0, QStringLiteral("001"), QStringLiteral("2025"));

    exec(QStringLiteral("UPDATE C_G2B SET GT33 = '1'"));
    G2BCheck c{session};
    ASSERT_TRUE(c.open({0, 50000}));
    // The blanks around the name are trimmed before the comparison. Division 1 shows as 남, 2 as 여
    // and 3 as empty brackets; state 1 with a bill number gives 불가능 and 구매자, while a missing state
    // or 0 gives 가능 and 미신청.
    const auto rows = c.search(QStringLiteral("  O'Neil "));
    ASSERT_TRUE(rows);
    EXPECT_EQ(rowTexts(*rows), (QStringList{QStringLiteral(" 1 |2|O'Neil (남)|0|가능|미신청|1"),
                                            QStringLiteral(" 2 |4|O'Neil ()|0|가능|미신청|2"),
                                            QStringLiteral(" 3 |6|O'Neil (여)|30,000|불가능|구매자|3")}));
    EXPECT_TRUE(c.optionsEnabled());

    // A name not on the roster disables the options until "이체승인"; the next miss disables them again.
    ASSERT_TRUE(c.search(QStringLiteral("O'Ne")));
    EXPECT_FALSE(c.optionsEnabled());
    EXPECT_EQ(c.choose(0, nullptr, QStringLiteral("O'Ne"), {}), G2BCheck::Result::Nothing);
    c.confirm();
    EXPECT_TRUE(c.optionsEnabled());
    ASSERT_TRUE(c.search(QStringLiteral("없는이름")));
    EXPECT_FALSE(c.optionsEnabled());

    // A failed read changes nothing.
    exec(QStringLiteral("ALTER TABLE C_G2B_STUDENT RENAME TO C_G2B_STUDENT_AWAY"));
    // Enabling the options first is what gives the check its force: a failed read handled as a
    // miss would switch them off again.
    c.confirm();
    const bool found = c.search(QStringLiteral("없는이름")).has_value();
    exec(QStringLiteral("ALTER TABLE C_G2B_STUDENT_AWAY RENAME TO C_G2B_STUDENT"));
    EXPECT_FALSE(found);
    EXPECT_TRUE(c.optionsEnabled());

    // Under any other comparison a miss leaves them enabled.
    exec(QStringLiteral("UPDATE C_G2B SET GT33 = '2'"));
    // Opened again after the update, so that the new comparison value is read with the contract.
    ASSERT_TRUE(c.open({0, 50000}));
    ASSERT_TRUE(c.search(QStringLiteral("없는이름")));
    EXPECT_TRUE(c.optionsEnabled());
}

// Runs choose() over a table of accepted, used and blank choices, then over typed transfers it
// must refuse. Each starts from 5,000 transfer and 45,000 to collect, so the whole to be split is
// 50,000 throughout.
TEST_F(G2BCheckTest, AChoiceSetsTheTransferAndTheOrdersGlobalsOrIsRefusedWhole)
{
    // Class and number carry blanks on purpose: the choice has to store them as 3 and 12.
    const G2BRosterRow open{QStringLiteral(" 3 "), QStringLiteral(" 12 "), QStringLiteral("O'Neil (남)"), 0,
                            QStringLiteral("가능"), QStringLiteral("미신청"), 7};
    G2BRosterRow used = open;
    used.transfer = QStringLiteral("불가능");
    used.remark = QStringLiteral("구매자");
    used.amount = 30000;
    // An entry counts as used before when it is marked 구매자 and also has an amount. This variant
    // lacks the mark and the next lacks the amount, and both must still be accepted although their
    // transfer column says 불가능.
    G2BRosterRow stampedUnbilled = used;
    stampedUnbilled.remark = QStringLiteral("미신청");
    G2BRosterRow usedWithoutAmount = used;
    usedWithoutAmount.amount = 0;

    struct Case {
        const char* name;
        // 0 to 2 press the contract's options, 3 presses 일반결제.
        int button;
        // The selected roster row, or null when none is selected; a choice made without one sets
        // the sequence to 0 and empties class and number.
        const G2BRosterRow* active;
        // A searchName that is not blank replaces the customer name, trimmed, once the choice is
        // accepted. The typed transfer counts for 일반결제.
        QString searchName, typed;
        G2BCheck::Result result;
        QString transfer, collect;  // the sale screen's amounts afterwards (before: 5,000 and 45,000)
        QString globals;            // session.order.g2bAmt|session.order.g2bChoice|session.order.g2bSeq|session.order.schBan|session.order.schBun|session.order.custName
    };
    using R = G2BCheck::Result;
    const QString untouched = QStringLiteral("777||0|9|99|O'Neil");
    // First case traced: option 0 costs 30,000, so 5,000 + 45,000 - 30,000 = 20,000 stays to
    // collect, and the roster row supplies 7, 3 and 12. An entry used before instead puts the
    // transfer and g2bAmt at 0 and the whole 50,000 back on the shop, leaving the searched name
    // out of the order.
    const QList<Case> cases = {
        {"an option with a roster entry", 0, &open, QStringLiteral(" 김하늘 "), {}, R::Chosen, QStringLiteral("30,000"),
         QStringLiteral("20,000"), QStringLiteral("30000|동복|7|3|12|김하늘")},
        {"an option without a roster entry", 1, nullptr, {}, {}, R::Chosen, QStringLiteral("20,000"), QStringLiteral("30,000"),
         QStringLiteral("20000|하복|0|||O'Neil")},
        {"an entry stamped but never billed", 0, &stampedUnbilled, {}, {}, R::Chosen, QStringLiteral("30,000"),
         QStringLiteral("20,000"), QStringLiteral("30000|동복|7|3|12|O'Neil")},
        {"an entry used with no amount", 0, &usedWithoutAmount, {}, {}, R::Chosen, QStringLiteral("30,000"),
         QStringLiteral("20,000"), QStringLiteral("30000|동복|7|3|12|O'Neil")},
        {"an entry used before, by an option", 0, &used, QStringLiteral("김하늘"), {}, R::UsedBefore, QStringLiteral("0"),
         QStringLiteral("50,000"), QStringLiteral("0||0|9|99|O'Neil")},
        {"an entry used before, by 일반결제", 3, &used, {}, QStringLiteral("1,000"), R::UsedBefore, QStringLiteral("0"),
         QStringLiteral("50,000"), QStringLiteral("0||0|9|99|O'Neil")},
        {"일반결제 with a typed transfer", 3, &open, {}, QStringLiteral("12,000"), R::Chosen, QStringLiteral("12,000"),
         QStringLiteral("38,000"), QStringLiteral("12000|일반결제|7|3|12|O'Neil")},
        {"일반결제 of the whole amount", 3, nullptr, {}, QStringLiteral("50000"), R::Chosen, QStringLiteral("50,000"),
         QStringLiteral("0"), QStringLiteral("50000|일반결제|0|||O'Neil")},
        {"일반결제 with nothing typed", 3, nullptr, {}, QStringLiteral(" "), R::Chosen, QStringLiteral("0"), QStringLiteral("50,000"),
         QStringLiteral("0|일반결제|0|||O'Neil")},
        {"an option without a caption", 2, &open, QStringLiteral("김하늘"), {}, R::Nothing, QStringLiteral("5,000"),
         QStringLiteral("45,000"), untouched},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The session outlives the cases and a choice writes to it, so the starting values are set
        // anew for each one.
        session.order.g2bAmt = 777;
        session.order.g2bChoice.clear();
        session.order.g2bSeq = 0;
        session.order.schBan = QStringLiteral("9");
        session.order.schBun = QStringLiteral("99");
        session.order.custName = QStringLiteral("O'Neil");
        G2BCheck check{session};
        ASSERT_TRUE(check.open({5000, 45000}));
        EXPECT_EQ(check.choose(c.button, c.active, c.searchName, c.typed), c.result);
        EXPECT_EQ(amounts(check.amounts()), c.transfer + QLatin1Char('/') + c.collect);
        EXPECT_EQ(globals(), c.globals);
        EXPECT_EQ(check.outcome().message, c.result == R::UsedBefore ? 8080 : 0);
    }

    // A typed transfer that cannot be taken: a message, and nothing changes, the name included.
    const QList<std::pair<QString, QString>> refused = {
        {QStringLiteral("-1"), QStringLiteral("이체 금액은 0원보다 작을 수 없습니다.")},
        {QStringLiteral("50,001"), QStringLiteral("이체 금액(50,001원)이 주문 금액(50,000원)보다 클 수 없습니다.")},
        {QStringLiteral("9999999999"), QStringLiteral("이체 금액(9,999,999,999원)이 주문 금액(50,000원)보다 클 수 없습니다.")},
        {QStringLiteral("-"), QStringLiteral("이체 금액 \"-\"을(를) 읽을 수 없습니다. 숫자로 입력하십시오.")},
        {QStringLiteral("1,20"), QStringLiteral("이체 금액 \"1,20\"을(를) 읽을 수 없습니다. 숫자로 입력하십시오.")},
    };
    // The limits lie on both sides of 0 to 50,000. Ten digits exceed 32 bits and must still be
    // reported in full, and "1,20" is refused for its misplaced comma rather than read as 120.
    for (const auto& [typed, text] : refused) {
        SCOPED_TRACE(typed.toStdString());
        G2BCheck check{session};
        ASSERT_TRUE(check.open({5000, 45000}));
        // A selectable row and a new name are passed along, so a choice applied in part before the
        // refusal would show in the session fields.
        EXPECT_EQ(check.choose(G2BCheck::kGeneral, &open, QStringLiteral("김하늘"), typed), G2BCheck::Result::Refused);
        EXPECT_EQ(check.outcome().text, text);
        EXPECT_EQ(amounts(check.amounts()), QStringLiteral("5,000/45,000"));
        EXPECT_EQ(globals(), untouched);
    }
}

// A telephone of blanks counts as missing. NeedCustomer leaves the amounts alone but, unlike a
// refusal, has already put the searched name into the order.
TEST_F(G2BCheckTest, AnOptionWaitsForTheCustomersNameAndTelephone)
{
    session.order.custTel = QStringLiteral("  ");
    G2BCheck c{session};
    ASSERT_TRUE(c.open({0, 50000}));
    EXPECT_EQ(c.choose(0, nullptr, QStringLiteral("김하늘"), {}), G2BCheck::Result::NeedCustomer);
    EXPECT_EQ(globals(), QStringLiteral("777||0|9|99|김하늘"));
    EXPECT_EQ(c.amounts().collect, 50000);
    // "일반결제" needs neither.
    EXPECT_EQ(c.choose(G2BCheck::kGeneral, nullptr, {}, QStringLiteral("1,000")), G2BCheck::Result::Chosen);
    session.order.custTel = QStringLiteral("010-1");
    // No name is passed this time; the one stored by the first attempt satisfies the check
    // together with the new telephone.
    EXPECT_EQ(c.choose(0, nullptr, {}, {}), G2BCheck::Result::Chosen);
}

// Leaving clears the transfer, the choice, the roster sequence and the held-order pick, but keeps
// class, number and name. From 5,000 and 45,000, condition "1" leaves 50,000 to collect and
// condition "3" leaves 5,000.
TEST_F(G2BCheckTest, TheExitGivesTheTransferBackAsTheTransferConditionSays)
{
    struct Case {
        QString gt30;
        QString collect;
    };
    for (const Case& c : {Case{QStringLiteral("1"), QStringLiteral("50,000")}, Case{QStringLiteral("3"), QStringLiteral("5,000")}}) {
        SCOPED_TRACE(c.gt30.toStdString());
        exec(QStringLiteral("UPDATE C_G2B SET GT30 = ? WHERE YYYY = '2026'"), {c.gt30});
        // Filled on each pass because exit() empties these fields, and the second pass would
        // otherwise have nothing to clear.
        session.pick.waitNo = QStringLiteral("001");
        session.pick.ordSeq = QStringLiteral("002");
        session.pick.ordDt = QStringLiteral("20261215");
        session.order.g2bChoice = QStringLiteral("동복");
        session.order.g2bSeq = 4;
        G2BCheck check{session};
        ASSERT_TRUE(check.open({5000, 45000}));
        check.exit();
        EXPECT_EQ(amounts(check.amounts()), QStringLiteral("0/") + c.collect);
        EXPECT_EQ(globals(), QStringLiteral("0||0|9|99|O'Neil"));
        EXPECT_EQ(session.pick.waitNo + session.pick.ordSeq + session.pick.ordDt, QString());
    }
}

// Drives the real window through one refused and one accepted choice, then checks what gfG2BCheck
// returns and what it left in the session.
TEST_F(G2BCheckTest, TheWindowListsTheRosterRefusesABadTransferAndHandsTheChoiceBack)
{
    student(1, QStringLiteral("O'Neil"), QStringLiteral("1"));
    student(2, QStringLiteral("O'Neil"), QStringLiteral("2"));
    QStringList seen;
    bool stayedOpen = false;
    // Queued before the window exists: gfG2BCheck blocks in its own event loop, and that loop runs
    // this step. The locals captured by reference stay alive because the call returns before they
    // go out of scope.
    QTimer::singleShot(0, [&] {
        auto* w = qobject_cast<frmG2BCheck*>(QApplication::activeModalWidget());
        ASSERT_TRUE(w);
        seen << w->lblFTitle1->text() << w->lblG2Binfo->text() << w->txtCheck[0]->text() << w->cmdPOSRun[0]->text()
             << w->lblText[1]->text() << w->lblText[6]->text() << QString::number(w->SP1->MaxRows()) << w->SP1->text(2, 3);
        displayShot(w, QStringLiteral("frmg2bcheck"));
        // Too much typed for "일반결제": told so, and the window stays.
        QTest::keyClicks(w->txtG2BAmt, QStringLiteral("60000"));
        EXPECT_EQ(w->txtG2BAmt->text(), QStringLiteral("60,000"));
        // Return recomputes the shop amount, 50,000 - 60,000 = -10,000. The window shows the
        // negative figure, and the refusal comes with the button.
        QTest::keyClick(w->txtG2BAmt, Qt::Key_Return);
        EXPECT_EQ(w->lblText[6]->text(), QStringLiteral("-10,000"));
        QTest::mouseClick(w->cmdPOSRun[3], Qt::LeftButton);
        stayedOpen = w->isVisible();
        // The second namesake, with the first option.
        w->SP1->setActiveCell(1, 2);
        QTest::mouseClick(w->cmdPOSRun[0], Qt::LeftButton);
    });
    const G2BAmounts back = gfG2BCheck(session, nullptr, {0, 50000}, QStringLiteral("[ 남 ]")).amounts;
    EXPECT_EQ(seen, (QStringList{QStringLiteral("G2B 명단확인"), QStringLiteral("한빛고 // O'Neil [ 남 ]"), QStringLiteral("O'Neil"),
                                 QStringLiteral("동복"), QStringLiteral("20,000"), QStringLiteral("50,000"), QStringLiteral("2"),
                                 QStringLiteral("O'Neil (여)")}));
    EXPECT_TRUE(stayedOpen);
    // Exactly one message, the refusal: the accepted choice adds none. Asserted before at(0) is
    // read.
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown.at(0).text.startsWith(QStringLiteral("이체 금액(60,000원)")));
    EXPECT_EQ(amounts(back), QStringLiteral("30,000/20,000"));
    EXPECT_EQ(globals(), QStringLiteral("30000|동복|2|2|4|O'Neil"));
}

}  // namespace
