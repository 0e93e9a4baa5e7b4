/*
 * Checks the panel that sets a school's contract roster against the sales made under those
 * contracts. The first fixture writes contracts, roster entries and orders straight into the
 * database and asks SchoolLedPanel for its summary text and list rows, then drives the
 * frmG2BSearch window with keys and clicks. A roster entry and an order are joined by bill number,
 * and whether the order counts depends on its shop's brand, its date, state, cancellation and
 * amount. The second fixture opens the whole sale screen and checks that the panel follows the
 * chosen school.
 */
#include "salescreenfixture.h"

#include "frmcustomer.h"
#include "frmg2bsearch.h"
#include "frmsale01.h"
#include "frmsalemain.h"
#include "schemainstaller.h"
#include "schoolledpanel.h"
#include "spreadgrid.h"
#include "tovrinstartup.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {

// A null that still has the string type, bound as SQL NULL for a missing name, bill number or
// cancel date.
const QVariant kNull = QVariant(QMetaType(QMetaType::QString));

// School 001 (한빛중) of company 01 in model year 2026; shop 10 sells brand B1, shop 20 brand B2.
class SchoolLedPanelTest : public TerminalTest {
protected:
    // The base set-up comes first because the inserts need what it prepares. All rows in this
    // fixture belong to company 01, so gsCompany has to hold the same code.
    void SetUp() override
    {
        TerminalTest::SetUp();
        gsCompany = QStringLiteral("01");
        exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, BRANDCD, STOREFULLNAME) VALUES "
                            "('01', '10', 'B1', '한빛 본점'), ('01', '20', 'B2', '새솔 둘째점')"));
    }

    // Contract dates are written with dashes while sale dates have none, so the tests also cover
    // comparing the two forms. The default covers March 2026, both end days given.
    void contract(const char* season, const char* brand, const char* start = "2026-03-01", const char* end = "2026-03-31")
    {
        exec(QStringLiteral("INSERT INTO C_G2B (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, STARTDT, ENDDT) "
                            "VALUES ('01', '2026', ?, ?, '001', ?, ?)"),
             {QString::fromUtf8(season), QString::fromUtf8(brand), QString::fromUtf8(start), QString::fromUtf8(end)});
    }
    // The sequence also serves as the student's number in class 3, which is how roster rows can be
    // told from outside buyers, whose orders say class 2, number 7.
    void entry(const char* season, const char* brand, int seq, const char* div, const QVariant& name, const QVariant& bill = kNull)
    {
        exec(QStringLiteral("INSERT INTO C_G2B_STUDENT (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, G2BSEQ, SCHBAN, SCHBUN, "
                            "STUDDIV, STUDNAME, BILLNO) VALUES ('01', '2026', ?, ?, '001', ?, '3', ?, ?, ?, ?)"),
             {QString::fromUtf8(season), QString::fromUtf8(brand), seq, QString::number(seq), QString::fromUtf8(div), name, bill});
    }
    // The defaults describe a sale that counts: completed, not cancelled, an amount above zero,
    // inside March and with a detail line. Values are given by position, so a test must spell out
    // every field up to the one it changes, and a new field in the middle would shift those calls.
    struct Sale {
        const char* seq;
        const char* store = "10";
        const char* date = "20260310";
        const char* div = "[ 남 ]";
        const char* name = "손님";
        const char* tel = "010-1111-2222";
        int amount = 150000;
        const char* state = "완료";
        const char* cancel = nullptr;
        bool line = true;
    };
    // A sale whose bill number is "B" + its sequence.
    void sale(const Sale& s)
    {
        // The order date is fixed at 1 March and s.date goes into HANDDT. Sales 004 and 013 fall
        // outside the contract through HANDDT alone, which proves that it is the date compared.
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, YYYY, BILLNO, STATNM, CANCELDT, "
                            "G2BAMT, HANDDT, SCHBAN, SCHBUN, SCHDIV, CUSTNAME, CUSTTEL) "
                            "VALUES ('01', ?, '20260301', ?, '001', '2026', ?, ?, ?, ?, ?, '2', '7', ?, ?, ?)"),
             {QString::fromUtf8(s.store), QString::fromUtf8(s.seq), QStringLiteral("B") + QString::fromUtf8(s.seq),
              QString::fromUtf8(s.state), s.cancel ? QVariant(QString::fromUtf8(s.cancel)) : kNull, s.amount,
              QString::fromUtf8(s.date), QString::fromUtf8(s.div), QString::fromUtf8(s.name), QString::fromUtf8(s.tel)});
        // An order without a detail line is still counted in the summary but does not appear in
        // the list.
        if (s.line)
            exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ) VALUES ('01', ?, '20260301', ?, 1)"),
                 {QString::fromUtf8(s.store), QString::fromUtf8(s.seq)});
    }

    // A winter contract of brand B1 and a contract of both seasons of brand B2 over the same days,
    // a summer contract of B1 beside them, their rosters, and sales of every kind.
    void school()
    {
        contract("N", "B1");
        contract("A", "B2");
        contract("S", "B1");
        entry("N", "B1", 1, "1", QStringLiteral("김민수"), QStringLiteral("B001"));  // bought at its brand's shop
        entry("N", "B1", 2, "2", QStringLiteral("이수진"), QStringLiteral("B002"));  // bought at the other brand's shop
        entry("N", "B1", 3, "3", QStringLiteral("박하늘"));                          // gender not given
        entry("N", "B1", 4, "2", QStringLiteral("정다은"), QStringLiteral("B004"));  // bought after the contract
        entry("N", "B1", 5, "1", kNull);                                             // no name
        entry("A", "B2", 1, "2", QStringLiteral("최유리"), QStringLiteral("B005"));
        entry("S", "B1", 1, "1", QStringLiteral("한여름"));
        sale({"001"});
        sale({"002", "20"});
        sale({"004", "10", "20260401"});
        sale({"005", "20", "20260312", "[ 여 ]", "최유리", "010-5555-0005", 80000});
        // Not on any roster, within both winter contracts: each counted and listed once.
        sale({"006", "10", "20260315", "[ 남 ]", "O'Neil", "010-1234-5678"});
        sale({"007", "20", "20260316", "[ 여 ]", "50%할인", "02-555-1234"});
        sale({"008", "10", "20260317", "[ 미정 ]", "a_b"});  // counted under neither gender
        sale({"012", "10", "20260318", "[ 남 ]", "axb", "010-1111-2222", 150000, "완료", nullptr, false});  // no line
        // Neither counted nor listed.
        sale({"009", "10", "20260310", "[ 남 ]", "환불", "010-0", 150000, "완료", "2026-03-11 10:00:00"});
        sale({"010", "10", "20260310", "[ 남 ]", "보류", "010-0", 150000, "판매"});
        sale({"011", "10", "20260310", "[ 남 ]", "자비", "010-0", 0});
        sale({"013", "10", "20260228", "[ 남 ]", "이른", "010-0"});
    }

    QString summary(const char* season)
    {
        const auto text = logic.summary({QStringLiteral("001"), QStringLiteral("2026"), QString::fromUtf8(season)},
                                        QStringLiteral("한빛중"));
        // A failed read gives no value, while an empty text is a valid answer meaning no contract,
        // so the two must be kept apart. ADD_FAILURE is used because the ASSERT macros cannot
        // return from a function that has a result.
        if (!text)
            ADD_FAILURE() << "the read failed";
        return text.value_or(QStringLiteral("(failed)"));
    }
    QList<QStringList> listed(const char* season, const QString& name = {}, const QString& tel = {})
    {
        QList<QStringList> out;
        const auto lines = logic.list({QStringLiteral("001"), QStringLiteral("2026"), QString::fromUtf8(season)}, name, tel);
        if (!lines) {
            ADD_FAILURE() << "the read failed";
            return out;
        }
        for (const SchoolLedLine& l : *lines) out << SchoolLedPanel::cells(l);
        return out;
    }
    QStringList names(const QString& name, const QString& tel)
    {
        QStringList out;
        // Cell 3 is the name, counted from 0; the grid in the window tests counts columns from 1
        // and has it in column 4.
        for (const QStringList& row : listed("N", name, tel)) out << row.at(3);
        return out;
    }

    SchoolLedPanel logic;
};

TEST_F(SchoolLedPanelTest, CountsTheSeasonsRosterAndEachPurchaseOnceWithBothSeasonContracts)
{
    school();
    // Winter: the N and A rosters (6 entries, 2 boys, 3 girls); bought: 김민수 and 최유리 from the
    // rosters, O'Neil, 50%할인 and the order without lines from outside them.
    EXPECT_EQ(summary("N"), QStringLiteral("한빛중  남[3/2]  여[2/3]  전체[5/6]"));
    // Summer: the S and A rosters; the buyers outside the rosters fall in the A contract's days.
    EXPECT_EQ(summary("S"), QStringLiteral("한빛중  남[2/1]  여[2/1]  전체[4/2]"));
}

TEST_F(SchoolLedPanelTest, ListsTheRosterWithItsPurchasesThenTheOtherBuyersOnce)
{
    school();
    // Roster rows take class, number and gender from the roster, the others from the order. A
    // student whose purchase does not count stays listed with four empty cells. The entry without
    // a name and axb, whose order has no line, are missing, which leaves 8 rows.
    const QList<QStringList> expected = {
        {"3", "1", "여", "최유리", "010-5555-0005", "80,000", "2026-03-12", "새솔 둘째점"},
        {"3", "1", "남", "김민수", "010-1111-2222", "150,000", "2026-03-10", "한빛 본점"},
        {"3", "2", "여", "이수진", "", "", "", ""},
        {"3", "3", "", "박하늘", "", "", "", ""},
        {"3", "4", "여", "정다은", "", "", "", ""},
        {"2", "7", "남", "O'Neil", "010-1234-5678", "150,000", "2026-03-15", "한빛 본점"},
        {"2", "7", "여", "50%할인", "02-555-1234", "150,000", "2026-03-16", "새솔 둘째점"},
        {"2", "7", "미정", "a_b", "010-1111-2222", "150,000", "2026-03-17", "한빛 본점"},
    };
    EXPECT_EQ(listed("N"), expected);
}

TEST_F(SchoolLedPanelTest, NoContractShowsNothingAndAContractWithoutRosterOnlyItsOtherBuyers)
{
    sale({"006", "10", "20260315", "[ 남 ]", "O'Neil"});
    EXPECT_EQ(summary("N"), QString());
    EXPECT_TRUE(listed("N").isEmpty());

    contract("N", "B1");
    // With a contract but no roster the summary is the school's name and a blank, without counts,
    // although the list still shows one buyer. An empty text would mean that no contract exists.
    EXPECT_EQ(summary("N"), QStringLiteral("한빛중 "));
    EXPECT_EQ(listed("N").size(), 1);
    EXPECT_EQ(summary("S"), QString());
}

TEST_F(SchoolLedPanelTest, BoxFiltersMatchTypedTextLiterallyAndTelephonesWithoutDashes)
{
    school();
    // "%" and "_" are wildcards in SQL LIKE, so a filter that passed them on unescaped would
    // return far more than the one name expected, and the quote in O'Neil would break a statement
    // built by joining text. Names are trimmed and compared without case. "025551" finds
    // 02-555-1234 because dashes are dropped on both sides, and two filled boxes must both match.
    const struct {
        const char* name;
        const char* tel;
        QStringList names;
    } cases[] = {
        {"O'Neil", "", {"O'Neil"}},
        {" o'neil ", "", {"O'Neil"}},
        {"%", "", {"50%할인"}},
        {"_", "", {"a_b"}},
        {"수", "", {"김민수", "이수진"}},
        {"", "5678", {"O'Neil"}},
        {"", "010-1234", {"O'Neil"}},
        {"", "025551", {"50%할인"}},
        {"", "1111-2222", {"김민수", "a_b"}},  // a student who has not bought is never found by telephone
        {"a", "1111", {"a_b"}},
        {"없는이름", "", {}},
        {"", "%", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(names(QString::fromUtf8(c.name), QString::fromUtf8(c.tel)), c.names) << c.name << " / " << c.tel;
}

// The panel as the clerk sees it: 30 rows at least, the summary, Enter in a box runs the list.
TEST_F(SchoolLedPanelTest, ThePanelShowsTheSummaryAndEnterInABoxRunsTheList)
{
    school();
    frmG2BSearch panel;
    panel.resize(820, 600);
    const SchoolLedScope scope{QStringLiteral("001"), QStringLiteral("2026"), QStringLiteral("N")};
    // The panel only signals that a list is wanted. The test stands in for the owning screen,
    // which knows the school, year and season, and hands the scope back.
    QObject::connect(&panel, &frmG2BSearch::viewRequested, &panel, [&] { panel.cmdViewSale1_Click(scope); });
    panel.show();

    panel.txtG2BInfo[0]->setText(QStringLiteral("left over"));
    // Opening the panel clears text left in the boxes and shows the summary, but the list stays
    // empty until it is asked for.
    panel.sG2BListView(scope, QStringLiteral("한빛중"));
    EXPECT_EQ(panel.lblG2BInfo->text(), QStringLiteral("한빛중  남[3/2]  여[2/3]  전체[5/6]"));
    EXPECT_TRUE(panel.txtG2BInfo[0]->text().isEmpty());
    EXPECT_EQ(panel.SPG2BList->MaxRows(), 30);
    EXPECT_EQ(panel.SPG2BList->DataRowCnt(), 0);

    // Return here and Enter further down are different Qt keys, the main one and the one on the
    // keypad, and both must run the list.
    QTest::keyClick(panel.txtG2BInfo[0], Qt::Key_Return);  // empty boxes: the whole list
    EXPECT_EQ(panel.SPG2BList->MaxRows(), 30);
    EXPECT_EQ(panel.SPG2BList->DataRowCnt(), 8);
    // Rows and columns count from 1, so this is the second student of the list test above.
    EXPECT_EQ(panel.SPG2BList->text(2, 4), QStringLiteral("김민수"));
    EXPECT_EQ(panel.SPG2BList->text(2, 6), QStringLiteral("150,000"));
    EXPECT_EQ(panel.SPG2BList->text(2, 7), QStringLiteral("2026-03-10"));

    // Real key presses are needed, since the dashes are put in while the clerk types.
    QTest::keyClicks(panel.txtG2BInfo[1], QStringLiteral("01012345678"));
    EXPECT_EQ(panel.txtG2BInfo[1]->text(), QStringLiteral("010-1234-5678"));
    QTest::keyClick(panel.txtG2BInfo[1], Qt::Key_Enter);
    EXPECT_EQ(panel.SPG2BList->DataRowCnt(), 1);
    EXPECT_EQ(panel.SPG2BList->text(1, 4), QStringLiteral("O'Neil"));

    panel.txtG2BInfo[1]->clear();
    panel.txtG2BInfo[0]->setText(QStringLiteral("없는이름"));
    QTest::mouseClick(panel.cmdViewSale1, Qt::LeftButton);
    // The earlier result must be gone: no data rows remain, yet the grid keeps its 30 empty ones.
    EXPECT_EQ(panel.SPG2BList->DataRowCnt(), 0);
    EXPECT_EQ(panel.SPG2BList->MaxRows(), 30);

    QTest::mouseClick(panel.cmdSchViewExit, Qt::LeftButton);
    EXPECT_FALSE(panel.isVisible());
}

}  // namespace

namespace {

// The demonstration shop opened in winter: its school 한빛중 has a contract of both seasons.
class SchoolLedPanelScreen : public SaleScreenTest {
protected:
    void SetUp() override
    {
        SaleScreenTest::SetUp();
        sale = openDay();
        // A fatal failure in SetUp skips the test body, so the test can use the pointer without
        // checking it again.
        ASSERT_NE(sale, nullptr);
    }

    frmSale01* sale = nullptr;
};

TEST_F(SchoolLedPanelScreen, TheMidButtonOpensThePanelForTheChosenSchoolOnly)
{
    // Selecting from the contract table gives the entry the same year, season and brand as the
    // demonstration contract, without repeating those values here. Gender "1" and no bill number
    // lead to the 남[0/1] expected below.
    exec(QStringLiteral("INSERT INTO C_G2B_STUDENT (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, G2BSEQ, SCHBAN, SCHBUN, STUDDIV, STUDNAME) "
                        "SELECT COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, 1, '1', '5', '1', '강바람' FROM C_G2B WHERE SCHOOLCD = '001'"));
    // No school is chosen yet, so the button must leave the panel hidden.
    sale->cmdMidBtn_Click(1);
    EXPECT_FALSE(sale->Frame2->isVisible());

    sale->cmdRthBtn_Click(1);
    int school = -1;
    // The button is found by its label, because its position depends on how the demonstration
    // schools are arranged.
    for (int i = 0; i < 60; ++i)
        if (sale->cmdSchool[size_t(i)]->text() == QStringLiteral("한빛중"))
            school = i;
    ASSERT_GE(school, 0);
    // Choosing a school opens the customer window as a modal dialog, which holds up the call until
    // it closes. The timer is therefore set beforehand and fires inside the dialog's own event
    // loop; without it the test would hang.
    QTimer::singleShot(0, [] {
        auto* customer = qobject_cast<frmCustomer*>(QApplication::activeModalWidget());
        ASSERT_TRUE(customer);
        customer->cmdExit_Click();
    });
    sale->cmdSchool_Click(school);
    ASSERT_EQ(session.order.schoolCd, QStringLiteral("001"));

    sale->cmdMidBtn_Click(1);
    ASSERT_TRUE(sale->Frame2->isVisible());
    // geometry() is in the parent's coordinates, so it can be compared with the screen's rect() to
    // show that the panel is not cut off at an edge.
    EXPECT_TRUE(sale->rect().contains(sale->Frame2->geometry()));
    EXPECT_EQ(sale->Frame2->lblG2BInfo->text(), QStringLiteral("한빛중  남[0/1]  여[0/0]  전체[0/1]"));
    // Here the screen itself has to answer the panel's request with the chosen school's scope; the
    // test connects nothing.
    QTest::mouseClick(sale->Frame2->cmdViewSale1, Qt::LeftButton);
    EXPECT_EQ(sale->Frame2->SPG2BList->text(1, 4), QStringLiteral("강바람"));
    EXPECT_EQ(sale->Frame2->SPG2BList->MaxRows(), 30);

    // The reset empties the boxes but leaves the panel where it is; "닫기" hides it.
    sale->Frame2->txtG2BInfo[0]->setText(QStringLiteral("강"));
    sale->cmdRthBtn_Click(6);
    EXPECT_TRUE(sale->Frame2->txtG2BInfo[0]->text().isEmpty());
    QTest::mouseClick(sale->cmdSchViewExit, Qt::LeftButton);
    EXPECT_FALSE(sale->Frame2->isVisible());
}

}  // namespace
