/*
 * Tests the counting of school-paid purchases per school, the student list under a school and the
 * printed statement, from the queries up to the screen. G2bStatusTest fills one small set of
 * tables in SetUp, and its tests pass the results of schools, students and salePeriod on to totals
 * and statement. G2bStatusScreenTest inherits the same rows and drives TORVA210 over them, so a
 * changed sale or roster entry moves the expected figures in both groups. The
 * PurchaseStatementFile tests need no tables: they build a statement by hand and check its file
 * name, PDF and workbook. The screen tests also replace process-wide hooks for the printer and for
 * opening workbooks, which TearDown puts back.
 */
#include "excelexport.h"
#include "g2bstatus.h"
#include "schoolfixture.h"
#include "screenregistry.h"
#include "settings.h"
#include "spreadgrid.h"
#include "torva210.h"
#include "torva210_statement.h"
#include "workbook.h"
#include "testhome.h"
#include "screenhost.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStringList>
#include <QTemporaryDir>

namespace {

// Flattens a line into one string, so a whole list can be compared at once and a mismatch shows
// every field. An absent amount becomes "-", which keeps it apart from a real 0: a roster student
// without a purchase reads "1|2|여|이둘||-||".
QString describe(const StudentLine& l)
{
    return QStringList{l.ban, l.bun, l.gender, l.name, l.tel, l.amount ? QString::number(*l.amount) : QStringLiteral("-"),
                       l.saleDate, l.shop}
        .join(QLatin1Char('|'));
}

}  // namespace

// One small company: school 001 with two contracts of different brands and periods, a roster under
// each, and one sale of every kind that must not count; school 002 with a both-season contract and
// no roster; a school out of use and a contract of another year.
class G2bStatusTest : public SchoolTest {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the inserts below need what it sets up. The full name
        // of school 001 ends in a space: the school row keeps it, while the statement title must
        // still show a single space before its bracket.
        SchoolTest::SetUp();
        addSchool(QStringLiteral("001"), QStringLiteral("가람중"), QStringLiteral("1"), QStringLiteral("3"),
                  QStringLiteral("Y"), QStringLiteral("가람중학교 "));
        addSchool(QStringLiteral("002"), QStringLiteral("나래고"));
        addSchool(QStringLiteral("003"), QStringLiteral("다솜중"), QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("N"));
        addSchool(QStringLiteral("004"), QStringLiteral("라온중"));
        // A sale carries no brand of its own, only a shop, so these two rows are what ties it to a
        // contract: shop 10 sells B1 and shop 20 sells B2.
        exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, BRANDCD, STOREFULLNAME) VALUES "
                            "('01', '10', 'B1', '일번점'), ('01', '20', 'B2', '이번점')"));
        // The two periods of school 001 overlap from 10 to 15 March. A sale dated inside the
        // overlap can match both contracts, which is how a double count would show.
        contract(QStringLiteral("001"), QStringLiteral("N"), QStringLiteral("B1"), QStringLiteral("2025-03-01"), QStringLiteral("2025-03-15"));
        contract(QStringLiteral("001"), QStringLiteral("N"), QStringLiteral("B2"), QStringLiteral("2025-03-10"), QStringLiteral("2025-03-31"));
        contract(QStringLiteral("002"), QStringLiteral("A"), QStringLiteral("B1"), QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31"));
        contract(QStringLiteral("003"), QStringLiteral("N"), QStringLiteral("B1"), QStringLiteral("2025-01-01"), QStringLiteral("2025-12-31"));
        exec(QStringLiteral("INSERT INTO C_G2B (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, STARTDT, ENDDT) "
                            "VALUES ('01', '2024', 'N', 'B1', '004', '2024-01-01', '2024-12-31')"));

        // Sequence numbers start again under each brand. The gender codes 1 and 2 are listed as 남
        // and 여, and the 3 of the third student as an empty field. Bill R1 belongs to a refunded
        // sale, so that student counts on the roster but not as a buyer.
        entry(QStringLiteral("B1"), 1, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("김하나"), QStringLiteral("1"), QStringLiteral("S1"));
        entry(QStringLiteral("B1"), 2, QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("이둘"), QStringLiteral("2"), QStringLiteral("S2"));
        entry(QStringLiteral("B1"), 3, QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("박셋"), QStringLiteral("3"), QStringLiteral("R1"));
        entry(QStringLiteral("B1"), 4, QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("O'Neil"), QStringLiteral("1"), {});
        entry(QStringLiteral("B2"), 1, QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("최다섯"), QStringLiteral("2"), {});
        entry(QStringLiteral("B2"), 2, QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("정여섯"), QStringLiteral("1"), {});

        sale(QStringLiteral("001"), QStringLiteral("10"), QStringLiteral("001"), QStringLiteral("S1"), 70000, QStringLiteral("20250305"),
             QStringLiteral("김하나"), QStringLiteral("010-1111-2222"));
        // A roster student who bought at a shop of the other brand: listed without a purchase, and
        // not an unlisted buyer either, since the bill stands on the roster.
        sale(QStringLiteral("001"), QStringLiteral("20"), QStringLiteral("001"), QStringLiteral("S2"), 50000, QStringLiteral("20250312"));
        sale(QStringLiteral("001"), QStringLiteral("10"), QStringLiteral("002"), QStringLiteral("R1"), 50000, QStringLiteral("20250306"),
             {}, {}, QStringLiteral("완료"), QStringLiteral("2025-03-07 10:00:00"));                      // refunded
        sale(QStringLiteral("001"), QStringLiteral("10"), QStringLiteral("003"), QStringLiteral("U1"), 30000, QStringLiteral("20250302"),
             QStringLiteral("홍길동"), QStringLiteral("01099998888"));                                      // unlisted
        sale(QStringLiteral("001"), QStringLiteral("20"), QStringLiteral("002"), QStringLiteral("U2"), 40000, QStringLiteral("20250312"),
             QStringLiteral("O'Hara"), QStringLiteral("010-5555-6666"));   // unlisted, in both periods: once
        sale(QStringLiteral("001"), QStringLiteral("10"), QStringLiteral("004"), QStringLiteral("U3"), 10000, QStringLiteral("20250401"));  // after both periods
        sale(QStringLiteral("001"), QStringLiteral("10"), QStringLiteral("005"), QStringLiteral("U4"), 10000, QStringLiteral("20250303"),
             {}, {}, QStringLiteral("판매"));                                                               // held
        sale(QStringLiteral("001"), QStringLiteral("10"), QStringLiteral("006"), QStringLiteral("U5"), 0, QStringLiteral("20250303"));  // no school amount
        sale(QStringLiteral("001"), QStringLiteral("10"), QStringLiteral("007"), {}, 10000, QStringLiteral("20250303"));   // no bill
        sale(QStringLiteral("002"), QStringLiteral("10"), QStringLiteral("008"), QStringLiteral("V1"), 20000, QStringLiteral("20250601"));
    }

    // The values are bound in column order, season, brand, school, while callers give the school
    // first. Contract dates are written with dashes and sale dates as eight digits, so the queries
    // under test have to compare across the two forms.
    void contract(const QString& school, const QString& season, const QString& brand, const QString& start, const QString& end)
    {
        exec(QStringLiteral("INSERT INTO C_G2B (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, STARTDT, ENDDT) "
                            "VALUES ('01', '2025', ?, ?, ?, ?, ?)"),
             {season, brand, school, start, end});
    }

    // Each entry goes to school 001 under winter 2025. The state column follows from the bill, "1"
    // with one and "2" without, so the two cannot disagree in the test data.
    void entry(const QString& brand, int seq, const QString& ban, const QString& bun, const QString& name,
               const QString& gender, const QString& bill)
    {
        exec(QStringLiteral("INSERT INTO C_G2B_STUDENT (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, G2BSEQ, SCHBAN, SCHBUN, "
                            "STUDNAME, STUDDIV, G2BSTATE, BILLNO) VALUES ('01', '2025', 'N', ?, '001', ?, ?, ?, ?, ?, ?, ?)"),
             {brand, seq, ban, bun, name, gender, bill.isEmpty() ? QStringLiteral("2") : QStringLiteral("1"), bill});
    }

    // The date fills both ORDDT and HANDDT. Class 5, number 7 and [ 여 ] are the same for each
    // sale, which shows where a listed line got its details: the roster student of bill S1 is
    // listed as 1|1|남, from the roster, while unlisted buyers show 5|7|여 from the sale.
    void sale(const QString& school, const QString& store, const QString& seq, const QString& bill, int amount,
              const QString& date, const QString& name = {}, const QString& tel = {},
              const QString& state = QStringLiteral("완료"), const QString& cancel = {})
    {
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, YYYY, BILLNO, STATNM, "
                            "CANCELDT, G2BAMT, HANDDT, CUSTNAME, CUSTTEL, SCHBAN, SCHBUN, SCHDIV) "
                            "VALUES ('01', ?, ?, ?, ?, '2025', ?, ?, ?, ?, ?, ?, ?, '5', '7', '[ 여 ]')"),
             {store, date, seq, school, bill, state, cancel, amount, date, name, tel});
        // The detail row repeats the shop, date and sequence of its head, the values the two
        // tables share. Two sales with the same three would be indistinguishable, so a new sale
        // needs a combination not yet used.
        exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ) VALUES ('01', ?, ?, ?, 1)"),
             {store, date, seq});
    }

    // A failed query becomes the single entry "failed", so it cannot pass for a list that is
    // rightly empty, as the "%" search expects.
    QStringList students(const QString& name = {}, const QString& tel = {})
    {
        QStringList out;
        const auto lines = logic.students(QStringLiteral("2025"), QStringLiteral("N"), QStringLiteral("001"), name, tel);
        if (!lines)
            return {QStringLiteral("failed")};
        for (const StudentLine& l : *lines)
            out << describe(l);
        return out;
    }

    // Constructed with the fixture, before SetUp adds the rows. Its results therefore have to come
    // from queries made at each call, and the rounding test relies on that when it changes the
    // tables midway.
    G2bStatus logic;
};

TEST_F(G2bStatusTest, EachSchoolIsOneRowCountingEachEntryAndSaleOnce)
{
    const auto winter = logic.schools(QStringLiteral("2025"), QStringLiteral("N"));
    ASSERT_TRUE(winter);
    // Four schools give two rows: the two contracts of 001 fold into one, 003 is out of use, and
    // the only contract of 004 is for 2024.
    ASSERT_EQ(winter->size(), 2);
    const SchoolProgress& a = winter->at(0);
    EXPECT_EQ(a.name + a.code + a.fullName, QStringLiteral("가람중001가람중학교 "));
    EXPECT_EQ(a.roster, 6);
    EXPECT_EQ(a.buyers, 3);             // S1 on the roster, U1 and U2 not on it
    // 70000 for S1, 30000 for U1 and 40000 for U2. Counting U2 under both contracts would give
    // 180000, and letting in S2, bought at the other brand's shop, would add 50000.
    EXPECT_EQ(a.amount, 140000);
    EXPECT_EQ(a.permille, std::optional<qint64>(500));
    const SchoolProgress& b = winter->at(1);
    EXPECT_EQ(b.code, QStringLiteral("002"));  // a both-season contract counts under winter
    EXPECT_EQ(b.roster, 0);
    EXPECT_EQ(b.buyers, 1);
    // Without a roster there is nothing to divide by, so the rate is absent and not 0.
    EXPECT_FALSE(b.permille);

    const ProgressTotals t = logic.totals(*winter);
    EXPECT_EQ(t.roster, 6);
    EXPECT_EQ(t.buyers, 4);
    EXPECT_EQ(t.amount, 160000);
    // The rate comes from the summed counts, 4 buyers over 6 students or 666.7 thousandths. The
    // buyer of school 002 is included although that school has no roster, so the result is higher
    // than the 500 of the only row with a rate.
    EXPECT_EQ(t.permille, std::optional<qint64>(667));

    const auto summer = logic.schools(QStringLiteral("2025"), QStringLiteral("S"));
    ASSERT_TRUE(summer);
    ASSERT_EQ(summer->size(), 1);
    EXPECT_EQ(summer->at(0).code, QStringLiteral("002"));
    // A season or year that matches no contract is a successful call with an empty list, not a
    // failure.
    for (const QString& season : {QStringLiteral("*"), QString()})
        EXPECT_TRUE(logic.schools(QStringLiteral("2025"), season)->isEmpty());
    EXPECT_TRUE(logic.schools(QString(), QStringLiteral("N"))->isEmpty());
}

TEST_F(G2bStatusTest, TheGrandProgressRoundsHalvesToEvenAndARowAwayFromZero)
{
    struct Case { qint64 roster, buyers; std::optional<qint64> permille; };
    // 1 of 16 is 62.5 and goes down to the even 62, while 3 of 16 is 187.5 and goes up to the even
    // 188. More buyers than students is not capped, so 5 of 2 gives 2500. No buyers gives 0, but
    // no roster gives no rate.
    const Case cases[] = {{16, 1, 62}, {16, 3, 188}, {8, 1, 125}, {3, 0, 0}, {2, 5, 2500}, {0, 4, std::nullopt}};
    for (const Case& c : cases) {
        SchoolProgress row;
        row.roster = c.roster;
        row.buyers = c.buyers;
        // The row's own rate is left unset here, so the total can only be worked out from the two
        // counts.
        EXPECT_EQ(logic.totals({row}).permille, c.permille) << c.roster << "/" << c.buyers;
    }
    // A row: 1 of 16 is 62.5 thousandths, away from zero.
    for (int i = 7; i <= 16; ++i)
        entry(QStringLiteral("B1"), i + 10, QStringLiteral("9"), QString::number(i), QStringLiteral("추가"), QStringLiteral("1"), {});
    // Ten more entries bring the roster from 6 to 16, and removing the two unlisted buyers leaves
    // S1 as the only one. That gives the same 1 of 16 as the first case above, which a row must
    // round to 63 and the total to 62.
    exec(QStringLiteral("DELETE FROM S_ORDERHEAD WHERE BILLNO IN ('U1', 'U2')"));
    const auto rows = logic.schools(QStringLiteral("2025"), QStringLiteral("N"));
    ASSERT_EQ(rows->at(0).roster, 16);
    ASSERT_EQ(rows->at(0).buyers, 1);
    EXPECT_EQ(rows->at(0).permille, std::optional<qint64>(63));
}

TEST_F(G2bStatusTest, TheStudentListShowsTheRosterThenTheOtherBuyers)
{
    // Six roster lines, then the buyers U1 and U2. The students of bills S2 and R1 stay listed
    // without an amount, the first because of the other brand's shop and the second because of the
    // refund. The sales U3, U4, U5 and the one without a bill add no line.
    EXPECT_EQ(students(), (QStringList{
                              "1|1|남|김하나|010-1111-2222|70000|20250305|일번점",
                              "1|2|여|이둘||-||",
                              "1|3||박셋||-||",
                              "2|1|남|O'Neil||-||",
                              "3|1|여|최다섯||-||",
                              "3|2|남|정여섯||-||",
                              "5|7|여|홍길동|01099998888|30000|20250302|일번점",
                              "5|7|여|O'Hara|010-5555-6666|40000|20250312|이번점",
                          }));
    // A lower-case letter finds the upper-case names, and the quote must reach the query as plain
    // data. Unlike the telephone search, a name search keeps roster students without a purchase,
    // here O'Neil.
    EXPECT_EQ(students(QStringLiteral("o'")), (QStringList{"2|1|남|O'Neil||-||", "5|7|여|O'Hara|010-5555-6666|40000|20250312|이번점"}));
    // The percent sign is searched for as a character. Taken as a wildcard it would list
    // everybody.
    EXPECT_EQ(students(QStringLiteral("%")), QStringList{});
    // The telephone with or without dashes; roster students without a purchase drop out.
    const QStringList byTel{"5|7|여|O'Hara|010-5555-6666|40000|20250312|이번점"};
    EXPECT_EQ(students({}, QStringLiteral("5555-66")), byTel);
    EXPECT_EQ(students({}, QStringLiteral("01055556666")), byTel);
    EXPECT_EQ(students({}, QStringLiteral("1111")).size(), 1);
}

TEST_F(G2bStatusTest, TheStatementTakesItsHeaderFromTheSchoolRowAndItsLinesAsListed)
{
    const auto period = logic.salePeriod(QStringLiteral("2025"), QStringLiteral("001"), {}, {});
    // The end date comes from U3, sold on 1 April after both contracts had ended, so the period on
    // a statement can be wider than the sales in its total.
    ASSERT_TRUE(period);
    // Every school-paid sale of the school and year, whatever its contract or brand.
    EXPECT_EQ(period->first + period->second, QStringLiteral("2025030220250401"));
    EXPECT_EQ(logic.salePeriod(QStringLiteral("2025"), QStringLiteral("001"), QStringLiteral("홍"), {})->first,
              QStringLiteral("20250302"));
    // A school without sales gives a successful result with empty dates, which the statement below
    // prints as " ~ ".
    const auto none = logic.salePeriod(QStringLiteral("2025"), QStringLiteral("004"), {}, {});
    ASSERT_TRUE(none);

    const auto rows = logic.schools(QStringLiteral("2025"), QStringLiteral("N"));
    const auto lines = logic.students(QStringLiteral("2025"), QStringLiteral("N"), QStringLiteral("001"), {}, {});
    // Title, total and buyer count come from the school row, not from the lines: eight lines are
    // listed but the count reads 3명, since five of the students bought nothing that counts.
    const PurchaseStatement s = logic.statement(rows->at(0), QStringLiteral("2025"), QStringLiteral("N"), *lines, *period);
    EXPECT_EQ(s.title, QStringLiteral("가람중학교 [ 2025년도 / 동복 ]"));
    EXPECT_EQ(s.total, std::optional<qint64>(140000));
    EXPECT_EQ(s.buyers, QStringLiteral("3명"));
    EXPECT_EQ(s.period, QStringLiteral("2025-03-02 ~ 2025-04-01"));
    ASSERT_EQ(s.lines.size(), 8);
    // The first line stands in row 7, so eight lines end in row 14 and the print area takes in one
    // row more: 7 + 8 = 15. With no lines it is row 7.
    EXPECT_EQ(s.lastPrintRow(), 15);
    EXPECT_EQ(s.lines[0].number, 1);
    EXPECT_EQ(s.lines[0].saleDate, QStringLiteral("2025-03-05"));
    EXPECT_EQ(s.lines[1].amount, std::nullopt);
    EXPECT_EQ(s.lines[7].season, QStringLiteral("동복"));

    // Without a school row the title and total stay empty, but a statement is still returned.
    const PurchaseStatement empty = logic.statement(std::nullopt, QStringLiteral("2025"), QStringLiteral("A"), {}, *none);
    EXPECT_TRUE(empty.title.isEmpty());
    EXPECT_FALSE(empty.total);
    EXPECT_EQ(empty.period, QStringLiteral(" ~ "));
    EXPECT_EQ(empty.lastPrintRow(), 7);
    SchoolProgress big;
    big.buyers = 1234;
    EXPECT_EQ(logic.statement(big, QStringLiteral("2025"), QStringLiteral("S"), {}, {}).buyers, QStringLiteral("1,234명"));
}

class G2bStatusScreenTest : public G2bStatusTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        qputenv("QUELMO_NO_OPEN", "1");
        // QSettings applies a new path only to objects created afterwards, so this must come
        // before the two settings below. In the other order they could land in the settings of the
        // person running the tests.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, home.path() + QStringLiteral("/user"));
        settings::setUserSetting(QStringLiteral("YYYY"), QStringLiteral("2025"));
        settings::setUserSetting(QStringLiteral("SEASON"), QStringLiteral("N"));
        G2bStatusTest::SetUp();
        setExcelOpener([](const QString&) { return true; });
    }
    // Both hooks outlive the fixture, so they are reset here. Otherwise a later test would print
    // into a file under this test's folder.
    void TearDown() override
    {
        setStatementPrinterFactory({});
        setExcelOpener({});
        G2bStatusTest::TearDown();
        qunsetenv("QUELMO_NO_OPEN");
    }
    void usePdf()
    {
        // The local copy lets the lambda hold the path by value instead of the fixture pointer.
        // Each call builds a new printer on the same path, so a later print overwrites the PDF.
        const QString pdf = this->pdf;
        setStatementPrinterFactory([pdf] {
            auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
            printer->setOutputFormat(QPrinter::PdfFormat);
            printer->setOutputFileName(pdf);
            return printer;
        });
    }
    QStringList statements() const
    {
        // A folder that has not been made yet gives an empty list, so this also works before the
        // first statement is saved.
        return QDir(settings::reportFolder()).entryList({QStringLiteral("*.xlsx")}, QDir::Files, QDir::Name);
    }

    // Must stay above pdf, whose initializer calls home.path(): members are initialized in the
    // order they are declared.
    TestHome home;
    QString pdf = home.path() + QStringLiteral("/page.pdf");
};

TEST_F(G2bStatusScreenTest, TheScreenShowsTheSchoolsListsOneAndPrintsAndSavesItsStatement)
{
    ASSERT_TRUE(gfbScreenRegistered(210));
    TORVA210 screen;
    screen.load();
    // The defaults of this user's day opening.
    EXPECT_EQ(screen.txtYYYY->text(), QStringLiteral("2025"));
    EXPECT_EQ(screen.cboGT22->currentText(), QStringLiteral("[N]동복"));
    EXPECT_EQ(screen.SP1->text(1, 1), QStringLiteral("가람중"));
    EXPECT_EQ(screen.SP1->text(1, 5), QStringLiteral("50.00"));
    EXPECT_EQ(screen.SP1->text(2, 3), QStringLiteral("0"));
    EXPECT_EQ(screen.SP1->MaxRows(), 30);
    QStringList totals;
    // The labels are used from index 1: roster, buyers, rate and amount. The total rate shows one
    // decimal and a percent sign, 66.7%, while a row in the grid shows two decimals and no sign,
    // 50.00.
    for (int i = 1; i < 5; ++i)
        totals << screen.lblTotal[i]->text();
    EXPECT_EQ(totals, (QStringList{"6", "4", "66.7%", "160,000"}));

    // Nothing chosen yet: no statement.
    usePdf();
    screen.cmdPrint->click();
    EXPECT_TRUE(statements().isEmpty());

    // The signal gives the column first and the row second, the reverse of text(row, column). The
    // other screen test sends clicked(1, 2) to choose the second school.
    Q_EMIT screen.SP1->clicked(1, 1);
    EXPECT_EQ(screen.lblSchhoolNM->text(), QStringLiteral("가람중"));
    EXPECT_EQ(screen.SP3->text(1, 4), QStringLiteral("김하나"));
    EXPECT_EQ(screen.SP3->text(1, 6), QStringLiteral("70,000"));
    EXPECT_EQ(screen.SP3->text(1, 7), QStringLiteral("2025-03-05"));
    EXPECT_EQ(screen.SP3->text(8, 4), QStringLiteral("O'Hara"));
    EXPECT_EQ(screen.SP3->MaxRows(), 30);

    // This direct export is deleted again, so the one file counted below can only come from the
    // button.
    const QString exported = gsSpreadToExcel(QStringLiteral("x"), 0, *screen.SP3, {});
    QFile::remove(exported);
    screen.cmdExcel->click();
    const QStringList excel = QDir(settings::baseFolder() + QStringLiteral("/Excel")).entryList(QDir::Files);
    ASSERT_EQ(excel.size(), 1);
    EXPECT_TRUE(excel.first().startsWith(QStringLiteral("학교별 주관구매 명세_")));

    // The statement: the page printed, then the workbook saved and read back.
    screen.cmdPrint->click();
    EXPECT_TRUE(screen.statusBar()->currentMessage().isEmpty());
    EXPECT_GT(QFileInfo(pdf).size(), 0);
    const QStringList saved = statements();
    ASSERT_EQ(saved.size(), 1);
    EXPECT_TRUE(saved.first().startsWith(QStringLiteral("명세출력_가람중(")));
    const QString path = settings::reportFolder() + QLatin1Char('/') + saved.first();
    const QMap<QString, QString> cells = sheetCells(path);
    EXPECT_EQ(cells.value(QStringLiteral("A1")), QStringLiteral("학교별 주관구매 명세"));
    EXPECT_EQ(cells.value(QStringLiteral("A2")), QStringLiteral("가람중학교 [ 2025년도 / 동복 ]"));
    // A leading # marks a cell stored as a number. Amounts and line numbers have it, while the
    // buyer count is text because of its 명.
    EXPECT_EQ(cells.value(QStringLiteral("C4")), QStringLiteral("#140000"));
    EXPECT_EQ(cells.value(QStringLiteral("F4")), QStringLiteral("3명"));
    EXPECT_EQ(cells.value(QStringLiteral("H4")), QStringLiteral("2025-03-02 ~ 2025-04-01"));
    EXPECT_EQ(cells.value(QStringLiteral("I6")), QStringLiteral("비고"));
    EXPECT_EQ(cells.value(QStringLiteral("A7")), QStringLiteral("#1"));
    EXPECT_EQ(cells.value(QStringLiteral("D7")), QStringLiteral("김하나"));
    EXPECT_EQ(cells.value(QStringLiteral("E7")), QStringLiteral("#70000"));
    EXPECT_EQ(cells.value(QStringLiteral("G7")), QStringLiteral("2025-03-05"));
    // The second student has no purchase, so the amount cell is empty and not 0.
    EXPECT_EQ(cells.value(QStringLiteral("E8")), QString());
    EXPECT_EQ(cells.value(QStringLiteral("F14")), QStringLiteral("동복"));
    EXPECT_TRUE(QString::fromUtf8(workbookPart(path, QStringLiteral("xl/workbook.xml"))).contains(QStringLiteral("$A$1:$I$15")));

    // A second statement never replaces the first.
    screen.cmdPrint->click();
    EXPECT_EQ(statements().size(), 2);

    // No printer, or a report folder that cannot be made: the error in panel 1, no new file.
    setStatementPrinterFactory([] { return std::unique_ptr<QPrinter>(); });
    screen.cmdPrint->click();
    EXPECT_EQ(screen.statusBar()->currentMessage(), QStringLiteral("처리도중 에러가 발생하였습니다."));
    EXPECT_EQ(statements().size(), 2);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(G2bStatusScreenTest, AnUnwritableReportFolderSavesNothing)
{
    // No folder can be created where a file has the same name, whatever rights the user running
    // the test has. The file has to be there before the print, or the folder would be made first.
    QFile blocker(settings::reportFolder());
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    usePdf();
    TORVA210 screen;
    screen.load();
    Q_EMIT screen.SP1->clicked(1, 2);
    ASSERT_EQ(screen.lblSchhoolNM->text(), QStringLiteral("나래고"));
    screen.cmdPrint->click();
    EXPECT_EQ(screen.statusBar()->currentMessage(), QStringLiteral("처리도중 에러가 발생하였습니다."));
    EXPECT_TRUE(QFileInfo(settings::reportFolder()).isFile());
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST(PurchaseStatementFile, TheNameIsMadeSafeAndNeverReplacesAFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The leading dots are dropped and each slash or backslash becomes an underscore, so
    // "../가/나\다.." turns into "_가_나_다..". The dots at the end may stay, since a bracket follows
    // them.
    const QString first = reserveStatementFile(dir.path(), QStringLiteral("../가/나\\다.."));
    // Nothing is written between the two calls, yet the same school name must give two different
    // paths.
    const QString second = reserveStatementFile(dir.path(), QStringLiteral("../가/나\\다.."));
    ASSERT_FALSE(first.isEmpty());
    ASSERT_FALSE(second.isEmpty());
    EXPECT_NE(first, second);
    for (const QString& path : {first, second}) {
        EXPECT_EQ(QFileInfo(path).absolutePath(), QDir(dir.path()).absolutePath());
        EXPECT_TRUE(QFileInfo(path).fileName().startsWith(QStringLiteral("명세출력__가_나_다..(")))
            << qPrintable(path);
        // A name that is still free ends right after the bracket, and one already taken gets _1.
        // Both endings are accepted for either path, as the text in the brackets is not checked
        // here.
        EXPECT_TRUE(path.endsWith(QStringLiteral(").xlsx")) || path.endsWith(QStringLiteral(")_1.xlsx")));
    }
    // An empty path is the failure result, here for a folder that does not exist.
    EXPECT_TRUE(reserveStatementFile(dir.path() + QStringLiteral("/missing"), QStringLiteral("가")).isEmpty());
}

TEST(PurchaseStatementFile, ALongStatementRunsOverPagesWithItsColumnTitlesOnEach)
{
    QTemporaryDir dir;
    PurchaseStatement s;
    s.title = QStringLiteral("가람중학교 [ 2025년도 / 하복 ]");
    for (int i = 1; i <= 120; ++i)
        s.lines.append({i, QStringLiteral("1"), QString::number(i), QStringLiteral("학생"), 50000, QStringLiteral("하복"),
                        QStringLiteral("2025-03-02"), QStringLiteral("매장")});
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("s.pdf")));
    ASSERT_TRUE(printStatement(s, printer));
    // The PDF is read while the printer object still exists, so printStatement must have finished
    // its painting before it returns.
    QFile pdf(dir.filePath(QStringLiteral("s.pdf")));
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // The character after /Page is part of each pattern because the page tree node is written
    // /Type /Pages and would otherwise be counted as a page.
    const qsizetype pages = bytes.count("/Type /Page\n") + bytes.count("/Type /Page\r") + bytes.count("/Type /Page ")
                            + bytes.count("/Type /Page/");
    EXPECT_GE(pages, 2);
    EXPECT_TRUE(printer.pageLayout().orientation() == QPageLayout::Portrait);

    const QString xlsx = dir.filePath(QStringLiteral("s.xlsx"));
    ASSERT_TRUE(writeStatementWorkbook(s, xlsx));
    const QString book = QString::fromUtf8(workbookPart(xlsx, QStringLiteral("xl/workbook.xml")));
    // 120 lines give 7 + 120 = 127. The last line stands in row 126, which the final check of this
    // test reads.
    EXPECT_TRUE(book.contains(QStringLiteral("$A$1:$I$127"))) << qPrintable(book);
    EXPECT_TRUE(book.contains(QStringLiteral("$6:$6")));  // the column titles on every page
    const QString sheet = QString::fromUtf8(workbookPart(xlsx, QStringLiteral("xl/worksheets/sheet1.xml")));
    // One page is the default width in the sheet format, so a writer may leave fitToWidth out and
    // set only fitToPage.
    EXPECT_TRUE(sheet.contains(QStringLiteral("fitToWidth=\"1\"")) || sheet.contains(QStringLiteral("fitToPage")));
    EXPECT_TRUE(sheet.contains(QStringLiteral("orientation=\"portrait\"")));
    EXPECT_EQ(sheetCells(xlsx).value(QStringLiteral("E126")), QStringLiteral("#50000"));
}

// The year box lists its year when the user moves on within the screen; going to the tree or to
// another screen lists nothing, so the other screen stays in front.
TEST_F(G2bStatusScreenTest, TheYearBoxListsOnlyWhenTheFocusStaysOnTheScreen)
{
    TORVA210 screen;
    screen.load();
    ScreenHost host(&screen);
    ASSERT_TRUE(host.isActive());
    ASSERT_EQ(screen.lblYYYY->text(), QStringLiteral("2025"));
    host.focus(screen.txtYYYY);
    // Only the text changes here. lblYYYY shows the year last listed, so it tells whether leaving
    // the box has started a new listing.
    screen.txtYYYY->setText(QStringLiteral("2024"));
    host.focus(host.tree);
    host.back();
    // Another screen opened at once, before the box has selected its text: it stays in front.
    screen.txtYYYY->setFocus(Qt::MouseFocusReason);
    host.toOtherScreen();
    EXPECT_TRUE(host.otherBox->hasFocus());
    EXPECT_EQ(host.area->activeSubWindow()->widget(), host.otherBox->parentWidget());
    // This one check covers both departures, to the tree and to the other screen: a listing at
    // either would have changed the label to 2024.
    EXPECT_EQ(screen.lblYYYY->text(), QStringLiteral("2025"));

    host.back();
    host.focus(screen.txtYYYY);
    // The season box is on the same screen, so this time leaving the year box does list, and the
    // label follows to 2024.
    host.focus(screen.cboGT22);
    EXPECT_EQ(screen.lblYYYY->text(), QStringLiteral("2024"));
    EXPECT_TRUE(sink.shown.isEmpty());
}
