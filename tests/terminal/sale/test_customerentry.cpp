/*
 * Exercises customer registration at a terminal: numbering new order heads, finding earlier
 * customers and their open receivables, building grade entries, and refusing texts too long for
 * their columns. The fixture seeds S_ORDERHEAD, S_ADJUST and S_CREDIT through its add helpers, and
 * logic reads the business date from session.store at each call, so a test changes the date there.
 * Contention for order numbers is tested in two ways: a hook lets a second connection take the
 * number in mid-call, and two child processes of this same test program register heads side by
 * side.
 */
#include "terminalfixture.h"

#include "customerentry.h"
#include "outcometext.h"
#include "references.h"
#include "otherconnection.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSqlQuery>

#include <memory>
#include <vector>

namespace {

class CustomerEntryTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        addShop(QStringLiteral("01"), QStringLiteral("본점"), QStringLiteral("2027"));
        session.store.storeCd = QStringLiteral("01");
        session.store.saleDate = QStringLiteral("2026-12-15");
    }

    // A sold order of school 001 with its customer; `billNo` empty for one still open.
    void addOrder(const QString& ordDt, const QString& seq, const QString& name, const QString& tel,
                  const QString& year = QStringLiteral("2026"), const QString& billNo = QStringLiteral("B1"),
                  const QString& school = QStringLiteral("001"), const QString& gender = QStringLiteral("[ 남 ]"))
    {
        // The values are bound by position in the column order, which differs from the parameter
        // order: school comes before the name, and gender goes last, into SCHDIV.
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, CUSTNAME, CUSTTEL, YYYY, BILLNO, SCHDIV)"
                            " VALUES ('01', '01', ?, ?, ?, ?, ?, ?, ?, ?)"),
             {ordDt, seq, school, name, tel, year, billNo, gender});
    }
    void addPayment(const QString& ordDt, const QString& seq, int paySeq, const QString& payName, qint64 amount,
                    const QString& finished)
    {
        exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPAMT, FINISHYN)"
                            " VALUES ('01', '01', ?, ?, ?, ?, ?, ?, ?)"),
             {ordDt, seq, paySeq, payName, amount, amount, finished});
    }
    // paySeq names the S_ADJUST line being collected and creditSeq tells apart the collections on
    // that line, so one receivable can have several rows here.
    void addCollection(const QString& ordDt, const QString& seq, int paySeq, int creditSeq, qint64 amount,
                       const QString& finished)
    {
        exec(QStringLiteral("INSERT INTO S_CREDIT (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, CREDITSEQ, PAYNAME, PAYAMT, APPAMT, FINISHYN)"
                            " VALUES ('01', '01', ?, ?, ?, ?, '현금', ?, ?, ?)"),
             {ordDt, seq, paySeq, creditSeq, amount, amount, finished});
    }

    QStringList customers(const QString& name, const QString& tel)
    {
        QStringList out;
        const auto rows = logic.earlierCustomers(QStringLiteral("001"), QStringLiteral("[ 남 ]"), name, tel);
        if (!rows) {
            // ADD_FAILURE is used because the ASSERT macros return without a value and cannot
            // stand in a function that returns a list.
            ADD_FAILURE() << "the read failed";
            return out;
        }
        for (const EarlierCustomer& c : *rows)
            out << QStringLiteral("%1 %2 %3 %4/%5").arg(c.grade, c.name, c.tel).arg(c.collected).arg(c.open);
        return out;
    }

    // Built before SetUp runs, yet the tests rely on it seeing the shop and date set there and
    // changed later.
    CustomerEntry logic{session.store};
};

}  // namespace

TEST_F(CustomerEntryTest, OrderNumbersCountPerShopAndBusinessDate)
{
    // Each of these rows differs from company 01, shop 01, 20261215 in one key column. None may
    // raise the first number above 001, but 041 counts once the date moves back a day.
    exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ) VALUES ('01', '02', '20261215', '007'),"
                        " ('01', '01', '20261214', '041'), ('02', '01', '20261215', '012')"));
    QString seq;
    ASSERT_EQ(what(logic.Insert_OrderHead_RTN(&seq)), QStringLiteral("done"));
    EXPECT_EQ(seq, QStringLiteral("001"));
    // A head left with only its key still holds its number.
    ASSERT_EQ(what(logic.Insert_OrderHead_RTN(&seq)), QStringLiteral("done"));
    EXPECT_EQ(seq, QStringLiteral("002"));
    session.store.saleDate = QStringLiteral("2026-12-14");
    ASSERT_EQ(what(logic.Insert_OrderHead_RTN(&seq)), QStringLiteral("done"));
    EXPECT_EQ(seq, QStringLiteral("042"));
    // In SQL, || with a NULL operand gives NULL, so these texts also prove that STATNM is an empty
    // text and G2BAMT is 0 rather than NULL.
    EXPECT_EQ(column(QStringLiteral("SELECT ORDDT || '/' || ORDSEQ || '/' || STATNM || '/' || G2BAMT FROM S_ORDERHEAD"
                                    " WHERE COMPANY = '01' AND STORECD = '01' ORDER BY ORDDT, ORDSEQ")),
              (QStringList{QStringLiteral("20261214/041//0"), QStringLiteral("20261214/042//0"),
                           QStringLiteral("20261215/001//0"), QStringLiteral("20261215/002//0")}));
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 0);
}

TEST_F(CustomerEntryTest, TheThousandthOrderOfADayIsRefusedAndNothingIsWritten)
{
    // 999 is the last number that fits three digits. The next order is refused before anything is
    // written, and seq keeps its old value, so a caller must check the outcome before using it.
    exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ) VALUES ('01', '01', '20261215', '999')"));
    QString seq = QStringLiteral("untouched");
    const Outcome r = logic.Insert_OrderHead_RTN(&seq);
    EXPECT_TRUE(r.isRefused());
    EXPECT_TRUE(r.text.contains(QStringLiteral("999")));
    EXPECT_EQ(seq, QStringLiteral("untouched"));
    EXPECT_EQ(count(QStringLiteral("S_ORDERHEAD")), 1);

    // Without a business date nothing is numbered under an empty day.
    exec(QStringLiteral("DELETE FROM S_ORDERHEAD"));
    session.store.saleDate.clear();
    EXPECT_TRUE(logic.Insert_OrderHead_RTN(&seq).isRefused());
    EXPECT_EQ(count(QStringLiteral("S_ORDERHEAD")), 0);
}

TEST_F(CustomerEntryTest, TwoTerminalsRegisteringAtOnceEachLearnTheirOwnNumber)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's write lock rules the race out";
    // The other terminal takes the chosen number between the read and the insert.
    QStringList tried;
    OtherConnection other(QStringLiteral("other_terminal"));
    ASSERT_TRUE(other.isOpen()) << qPrintable(other.lastError());
    // The hook runs with each number chosen but not yet inserted. On the first call the other
    // connection takes it, so the insert under test collides and must choose again; the second
    // call stays out of the way, or no attempt could ever win.
    db::setNumberingRaceHook([&](const QString& number) {
        tried << number;
        if (tried.size() > 1)
            return;
        ASSERT_TRUE(other.exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, CUSTNAME) VALUES ('01', '01', '20261215', ?, 'OTHER')"),
                               {number}))
            << qPrintable(other.lastError());
    });
    QString seq;
    const Outcome r = logic.Insert_OrderHead_RTN(&seq);
    // The lambda holds references to locals of this test, so it is removed before the ASSERT below
    // can return.
    db::setNumberingRaceHook({});
    ASSERT_EQ(what(r), QStringLiteral("done"));
    EXPECT_EQ(seq, QStringLiteral("002"));
    EXPECT_EQ(column(QStringLiteral("SELECT ORDSEQ || ':' || COALESCE(CUSTNAME, '') FROM S_ORDERHEAD ORDER BY ORDSEQ")),
              (QStringList{QStringLiteral("001:OTHER"), QStringLiteral("002:")}));
}

TEST_F(CustomerEntryTest, EarlierCustomersMatchTheTypedTextsLiterally)
{
    addOrder(QStringLiteral("20261201"), QStringLiteral("001"), QStringLiteral("김하늘"), QStringLiteral("010-1234-5678"));
    addOrder(QStringLiteral("20261202"), QStringLiteral("001"), QStringLiteral("O'Neil"), QStringLiteral("010-9999-0000"), QStringLiteral("2025"));
    addOrder(QStringLiteral("20261203"), QStringLiteral("001"), QStringLiteral("50%할인"), QStringLiteral("02-555-1234"));
    addOrder(QStringLiteral("20261203"), QStringLiteral("002"), QStringLiteral("a_b"), QStringLiteral("02-555-9876"));
    addOrder(QStringLiteral("20261203"), QStringLiteral("003"), QStringLiteral("axb"), QStringLiteral("02-555-9877"));
    // Not offered: no bill number, another school, the other gender.
    addOrder(QStringLiteral("20261204"), QStringLiteral("001"), QStringLiteral("김하늘"), QStringLiteral("010-1111-2222"), QStringLiteral("2026"), QString());
    addOrder(QStringLiteral("20261204"), QStringLiteral("002"), QStringLiteral("김하늘"), QStringLiteral("010-1111-3333"), QStringLiteral("2026"), QStringLiteral("B9"), QStringLiteral("002"));
    addOrder(QStringLiteral("20261204"), QStringLiteral("003"), QStringLiteral("김하늘"), QStringLiteral("010-1111-4444"), QStringLiteral("2026"), QStringLiteral("B9"), QStringLiteral("001"), QStringLiteral("[ 여 ]"));

    struct Case { QString name, tel; QStringList rows; };
    // Hyphens do not matter in phones: 12345 and 1234-5 both find 010-1234-5678. Names ignore
    // case, an apostrophe is ordinary text, and % and _ match only themselves. When both texts are
    // given, both must match: 하늘 and 9999 each fit some order, but not the same one, so nothing is
    // returned.
    const QList<Case> cases = {
        {QStringLiteral("하늘"), {}, {QStringLiteral("[26] 김하늘 010-1234-5678 0/0")}},
        {{}, QStringLiteral("12345"), {QStringLiteral("[26] 김하늘 010-1234-5678 0/0")}},
        {{}, QStringLiteral("1234-5"), {QStringLiteral("[26] 김하늘 010-1234-5678 0/0")}},
        {QStringLiteral("O'N"), {}, {QStringLiteral("[25] O'Neil 010-9999-0000 0/0")}},
        {QStringLiteral("o'n"), {}, {QStringLiteral("[25] O'Neil 010-9999-0000 0/0")}},
        {QStringLiteral("%"), {}, {QStringLiteral("[26] 50%할인 02-555-1234 0/0")}},
        {QStringLiteral("_"), {}, {QStringLiteral("[26] a_b 02-555-9876 0/0")}},
        {QStringLiteral("하늘"), QStringLiteral("9999"), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(customers(c.name, c.tel), c.rows) << c.name.toStdString() << " / " << c.tel.toStdString();
}

TEST_F(CustomerEntryTest, OpenReceivablesAreWhatTheFinishedCollectionsLeave)
{
    // Two sales of one customer and year, one of another year; receivables partly collected.
    addOrder(QStringLiteral("20261201"), QStringLiteral("001"), QStringLiteral("김하늘"), QStringLiteral("010-1234-5678"));
    addOrder(QStringLiteral("20261205"), QStringLiteral("002"), QStringLiteral("김하늘"), QStringLiteral("010-1234-5678"));
    addOrder(QStringLiteral("20261206"), QStringLiteral("001"), QStringLiteral("김하늘"), QStringLiteral("010-1234-5678"), QStringLiteral("2025"));
    addPayment(QStringLiteral("20261201"), QStringLiteral("001"), 1, QStringLiteral("현금"), 50000, QStringLiteral("Y"));
    addPayment(QStringLiteral("20261201"), QStringLiteral("001"), 2, QStringLiteral("미수금"), 30000, QStringLiteral("N"));
    addCollection(QStringLiteral("20261201"), QStringLiteral("001"), 2, 1, 10000, QStringLiteral("Y"));
    addCollection(QStringLiteral("20261201"), QStringLiteral("001"), 2, 2, 5000, QStringLiteral("N"));  // deferred again
    addPayment(QStringLiteral("20261205"), QStringLiteral("002"), 1, QStringLiteral("미수금"), 20000, QStringLiteral("N"));
    addPayment(QStringLiteral("20261206"), QStringLiteral("001"), 1, QStringLiteral("미수금"), 7000, QStringLiteral("Y"));  // settled

    // One row comes back for each grade year. For 2026, 30,000 less the finished 10,000 leaves
    // 20,000, and the second sale adds 20,000: 10000/40000. The unfinished 5,000 changes nothing,
    // and the 7,000 of 2025 is already settled, hence 0/0.
    EXPECT_EQ(customers(QStringLiteral("김하늘"), {}),
              (QStringList{QStringLiteral("[25] 김하늘 010-1234-5678 0/0"), QStringLiteral("[26] 김하늘 010-1234-5678 10000/40000")}));

    const auto lines = logic.openReceivables(QStringLiteral("001"), QStringLiteral("김하늘"), QStringLiteral("010-1234-5678"));
    ASSERT_TRUE(lines);
    QStringList shown;
    for (const OpenReceivable& l : *lines)
        shown << QStringLiteral("%1/%2/%3/%4/%5").arg(l.ordDt, l.ordSeq).arg(l.paySeq).arg(l.billNo).arg(l.open);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("20261201/001/2/B1/20000"), QStringLiteral("20261205/002/1/B1/20000")}));

    // An empty row picked: orders without a customer.
    addOrder(QStringLiteral("20261207"), QStringLiteral("001"), QString(), QString());
    addPayment(QStringLiteral("20261207"), QStringLiteral("001"), 1, QStringLiteral("미수금"), 3000, QStringLiteral("N"));
    const auto nobody = logic.openReceivables(QStringLiteral("001"), QString(), QString());
    ASSERT_TRUE(nobody);
    ASSERT_EQ(nobody->size(), 1);
    EXPECT_EQ(nobody->constFirst().open, 3000);
}

TEST_F(CustomerEntryTest, GradeEntriesCountBackFromTheModelYear)
{
    struct Case { QString level, year; QStringList entries; };
    // The level sets how many grades there are, three for 1 and 2 and six for 3, and each grade
    // goes back one year from the model year. The two digits wrap at the century: 2000 gives 00,
    // then 99 down to 95. An unknown level or a missing year gives an empty list.
    const QList<Case> cases = {
        {QStringLiteral("1"), QStringLiteral("2026"), {QStringLiteral("1학년[26]"), QStringLiteral("2학년[25]"), QStringLiteral("3학년[24]")}},
        {QStringLiteral("3"), QStringLiteral("2000"),
         {QStringLiteral("1학년[00]"), QStringLiteral("2학년[99]"), QStringLiteral("3학년[98]"), QStringLiteral("4학년[97]"),
          QStringLiteral("5학년[96]"), QStringLiteral("6학년[95]")}},
        {QStringLiteral("4"), QStringLiteral("2026"), {}},
        {QStringLiteral("2"), QString(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CustomerEntry::gradeList(c.level, c.year), c.entries) << c.level.toStdString();

    const QStringList three = CustomerEntry::gradeList(QStringLiteral("2"), QStringLiteral("2026"));
    EXPECT_EQ(CustomerEntry::gradeIndexOf(three, QStringLiteral("[25]")), 1);
    EXPECT_EQ(CustomerEntry::gradeIndexOf(three, QStringLiteral("[19]")), 2);  // none: the last
    EXPECT_EQ(CustomerEntry::gradeCaption(three.at(1)), QStringLiteral("2학년\r\n[25]"));
    EXPECT_EQ(CustomerEntry::entryYearDigits(three.at(1)), QStringLiteral("25"));
}

TEST_F(CustomerEntryTest, TextsOverTheirColumnsAreRefusedWhole)
{
    // The limits count CP949 bytes, in which a Hangul syllable takes two. Twenty syllables fill
    // the 40 exactly and pass; one more letter makes 41 and is refused.
    const QString twenty = QString(20, QChar(0xAC00));  // 20 syllables, 40 bytes
    EXPECT_EQ(what(logic.checkTexts({QStringLiteral("12"), QStringLiteral("3"), twenty, QStringLiteral("010-1234-5678")})),
              QStringLiteral("done"));
    EXPECT_TRUE(logic.checkTexts({{}, {}, twenty + QStringLiteral("a"), {}}).isRefused());
    EXPECT_TRUE(logic.checkTexts({QStringLiteral("반반반"), {}, {}, {}}).isRefused());
    EXPECT_TRUE(logic.checkTexts({{}, {}, {}, QString(14, QChar(0xAC00))}).isRefused());
    EXPECT_TRUE(logic.checkTexts({{}, {}, QStringLiteral("\U0001F600"), {}}).isRefused());  // no CP949 form
}

TEST_F(CustomerEntryTest, AShopWithOrdersCannotBeDeleted)
{
    QString seq;
    ASSERT_TRUE(logic.Insert_OrderHead_RTN(&seq).ok());
    QString referredBy;
    // The one registered head is enough to block the removal, and referredBy is filled with the
    // name of what refers to the shop.
    EXPECT_EQ(removeStore(QStringLiteral("01"), QStringLiteral("01"), &referredBy), Removal::Referenced);
    EXPECT_EQ(referredBy, QStringLiteral("판매"));
    EXPECT_EQ(count(QStringLiteral("C_STORE")), 1);
}

// ---------------------------------------------------------------------------------------------
// Two terminal processes of one shop registering customers at once.

namespace {

// Two terminals make 200 heads, well below the 999 that a day can hold, so no refusal is expected.
constexpr int kHeadsPerTerminal = 100;
const char* const kRegistrantVariable = "QUELMO_TEST_REGISTRANT";

}  // namespace

// Another terminal's process, started by the test below with the database in the environment:
// registers its heads without pause, and fails on any refusal or message.
TEST(RegisteringTerminal, RegistersHeads)
{
    // In an ordinary run the variable is unset, and splitting an empty text gives a single part,
    // so the test skips. Empty parts are kept, so an empty host or user still gives six.
    const QStringList f = QString::fromUtf8(qgetenv(kRegistrantVariable)).split(QLatin1Char('|'));
    if (f.size() != 6)
        GTEST_SKIP() << "started by TwoTerminalProcessesRegisteringAtOnceGetEveryNumberOnce";
    db::ConnectionConfig cfg;
    cfg.driver = f[0];
    cfg.mainDb = f[1];
    cfg.auditDb = f[2];
    cfg.host = f[3];
    cfg.port = f[4].toInt();
    cfg.user = f[5];
    db::configure(cfg);
    RecordingSink sink;
    setMessageSink(&sink);
    int failed = 0;
    // Failures are counted and the loop goes on, so one refusal does not take the load off the
    // other process.
    for (int i = 0; i < kHeadsPerTerminal; ++i) {
        QString seq;
        if (!gfInsertOrderHead(QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("20261215"), &seq).ok())
            ++failed;
    }
    db::closeAll();
    setMessageSink(nullptr);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(sink.shown.isEmpty()) << qPrintable(sink.shown.value(0).text);
}

TEST_F(CustomerEntryTest, TwoTerminalProcessesRegisteringAtOnceGetEveryNumberOnce)
{
    const db::ConnectionConfig& c = db::currentConfig();
    // The order of the fields must match f[0] to f[5] in the child. If the text split into another
    // number of parts, the child would skip and still exit with 0; only the list of numbers at the
    // end would show it.
    const QString where = QStringList{c.driver, c.mainDb, c.auditDb, c.host, QString::number(c.port), c.user}.join(QLatin1Char('|'));
    std::vector<std::unique_ptr<QProcess>> terminals;
    for (int t = 0; t < 2; ++t) {
        auto p = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QString::fromLatin1(kRegistrantVariable), where);
        p->setProcessEnvironment(env);
        p->setProcessChannelMode(QProcess::MergedChannels);
        // Starts this same program with a filter for the one child test. Both processes are
        // started before either is waited for, so that their runs can overlap.
        p->start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=RegisteringTerminal.*")});
        terminals.push_back(std::move(p));
    }
    for (auto& p : terminals) {
        // The limit is two minutes, in milliseconds. If it runs out, the ASSERT returns and the
        // QProcess destructors kill what is still running.
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAll().toStdString();
    }
    QStringList expected;
    for (int n = 1; n <= 2 * kHeadsPerTerminal; ++n)
        expected << QString::number(n).rightJustified(3, QLatin1Char('0'));
    // The list must be exactly 001 to 200, so a gap, a duplicate or a lost head fails. Sorting as
    // text works because the numbers are padded to three digits.
    EXPECT_EQ(column(QStringLiteral("SELECT ORDSEQ FROM S_ORDERHEAD WHERE ORDDT = '20261215' ORDER BY ORDSEQ")), expected);
}
