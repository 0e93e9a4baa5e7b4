/*
 * Checks the list of supplier order lines still waiting for goods at two levels: OutstandingTest
 * calls OutstandingReceipts directly, and OutstandingWindow, derived from it, clicks through
 * frmTORVA315 over the same rows. SetUp seeds order lines numbered 1 to 9, and the query tests
 * recognise a line by that number, so a changed or added line alters the expected lists of both
 * levels. The amount waiting is what was ordered less what was received, held at 0. Both levels
 * work from one session, whose shop has to be set before a search.
 */
#include "../../backoffice/stock/stockfixture.h"

#include "frmtorva315.h"
#include "gridtexts.h"
#include "login.h"
#include "multiselectpicker.h"
#include "outstandingreceipts.h"
#include "sizelabels.h"
#include "spreadgrid.h"
#include "terminalsession.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <functional>

namespace {

// Shop 01 of brand 01 (the stock fixture's masters, school 001 a boys' school) with supplier order
// lines of every kind the list must tell apart, all ordered yesterday.
class OutstandingTest : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        if (HasFatalFailure())
            return;
        // Makes school 001 a boys' school, which the picker test relies on when it asks for girls'
        // schools and expects none.
        exec(QStringLiteral("UPDATE C_SCHOOL SET SCHOOLDIVIDE = '1' WHERE SCHOOLCD = '001'"));
        session.store.storeCd = QStringLiteral("01");
        session.store.brandCd = QStringLiteral("01");
        session.store.brandName = u("가브");
        order(1, "001", "NB01", "1", 5);                 // nothing received: all of it waits
        order(2, "001", "NB01", "1", 3);
        receipt(2, 7);                                    // more came than ordered: 0, never below
        order(3, "001", "NB01", "1", 6, "E");             // the rest given up: never listed
        order(4, "001", "NB0101", "1", 4);               // a common sub-item
        order(5, "001", "NG01", "2", 2);
        order(6, "001", "AU01", "1", 1);                 // worn by both: never listed
        order(7, "002", "NB01", "1", 9);                 // the kids' school
        order(8, "001", "NB01", "1", 8, "A", y(-1));     // another model year
        order(9, "001", "NB02", "1", 2, "I");            // the rest still expected
        receipt(9, 1);
    }

    // An order line of shop 01 ordered yesterday: `qty` units in slot 3.
    void order(int seq, const char* school, const char* item, const char* sex, int qty, const char* state = "A",
               const QString& yyyy = {})
    {
        exec(QStringLiteral("INSERT INTO T_ORDER (COMPANY, STORECD, ORDERDT, ORDERSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, ORDYYYY, "
                            "SIZETAB, O03, FINISHGB, ORDERSTORE) VALUES ('01', '01', ?, ?, ?, ?, ?, ?, 'J', ?, ?, ?)"),
             {day(-1), seq, u(school), u(sex), u(item), yyyy.isEmpty() ? y(0) : yyyy, qty, u(state), u("가브 상사")});
    }
    // What came in today against order line `seq` (its school, gender and item), in slot 3.
    void receipt(int seq, int qty)
    {
        // The receipt copies its key fields from the order line, so the order must be inserted
        // first or nothing is written. The line is found by ORDERSEQ alone, which works while each
        // number is used once, and the same number serves as INBOUNDSEQ, so the helper is meant
        // for one receipt per line.
        exec(QStringLiteral("INSERT INTO T_INBOUND (COMPANY, STORECD, INBOUNDDT, INBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, "
                            "INYYYY, SIZETAB, I03, ORDERDT, OUTBOUNDSTORE, INBOUNDGB, ORDERSEQ) "
                            "SELECT COMPANY, STORECD, ?, ORDERSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, ORDYYYY, SIZETAB, ?, ORDERDT, "
                            "       ORDERSTORE, 'A', ORDERSEQ FROM T_ORDER WHERE ORDERSEQ = ?"),
             {today, qty, seq});
    }

    // The listed lines as "seq:slot3/total".
    QStringList listed(const OutstandingFilter& f)
    {
        // An empty optional means the read failed, which is reported here; the helper then returns
        // an empty list instead of reading through it.
        const std::optional<QList<OutstandingRow>> rows = logic.query(f);
        EXPECT_TRUE(rows.has_value());
        QStringList out;
        if (rows)
            for (const OutstandingRow& r : *rows)
                out << QStringLiteral("%1:%2/%3").arg(r.orderSeq).arg(r.slots.value(2)).arg(r.total);
        return out;
    }
    // Sets the year alone and leaves the positions and picks at their defaults, so each case below
    // changes just what it names.
    OutstandingFilter filter() const
    {
        OutstandingFilter f;
        f.year = y(0);
        return f;
    }
    // Writes each pick as "code/split", such as "001/1", with the code's padding trimmed off. A
    // result without a value gives an empty list.
    static QStringList codes(const std::optional<QList<ViewChoice>>& picks)
    {
        QStringList out;
        if (picks)
            for (const ViewChoice& c : *picks)
                out << c.code.trimmed() + "/" + c.split;
        return out;
    }

    TerminalSession session;
    // Constructed before SetUp fills in the shop, and one case changes the shop later, so the
    // tests depend on this object following session.store rather than keeping its first values. It
    // must stay declared after session.
    OutstandingReceipts logic{session.store};
};

TEST_F(OutstandingTest, ListsWhatEachOpenLineStillWaitsFor)
{
    // Order date, school, gender ("남" first), item name, then the order: 명찰, 바지, 자켓남 twice, 자켓여.
    EXPECT_EQ(listed(filter()), (QStringList{"4:4/4", "9:1/1", "1:5/5", "2:0/0", "5:2/2"}));

    const std::optional<QList<OutstandingRow>> rows = logic.query(filter());
    ASSERT_TRUE(rows && rows->size() == 5);
    const OutstandingRow& jacket = rows->at(2);
    EXPECT_EQ(jacket.orderDate, day(-1).mid(4, 2) + "-" + day(-1).mid(6, 2));
    EXPECT_EQ(jacket.schoolName, u("한빛중"));
    EXPECT_EQ(jacket.gender, u("남"));
    EXPECT_EQ(jacket.itemName, u("자켓남"));
    EXPECT_EQ(jacket.yearCode, y(0).right(1) + "N");
    EXPECT_EQ(jacket.sizeTab, QStringLiteral("J"));
    EXPECT_EQ(jacket.supplier, u("가브 상사"));
    EXPECT_EQ(rows->at(1).sizeTab, QStringLiteral("P")) << "the item's own size table, not the order's";
    EXPECT_EQ(rows->at(4).gender, u("여"));

    struct Case {
        const char* why;
        std::function<void(OutstandingFilter&)> change;
        QStringList lines;
    };
    // Levels and picks narrow together: the default level leaves out the kids' school, so picking
    // 002 finds nothing until levelPos is 3. The code holding a quote and a comma would match
    // school 001 if it were pasted into the query as a list; compared as one value it matches no
    // school.
    const QList<Case> cases = {
        {"girls", [](auto& f) { f.genderPos = 2; }, {"5:2/2"}},
        {"summer: none of these winter items", [](auto& f) { f.seasonPos = 2; }, {}},
        {"the kids' level alone", [](auto& f) { f.levelPos = 3; }, {"7:9/9"}},
        {"high schools only", [](auto& f) { f.levelPos = 2; }, {}},
        {"a picked item takes its common sub-items", [](auto& f) { f.items = {"NB01"}; }, {"4:4/4", "1:5/5", "2:0/0"}},
        {"picked items", [](auto& f) { f.items = {"NB02", "NG01"}; }, {"9:1/1", "5:2/2"}},
        {"a picked school outside the level", [](auto& f) { f.schools = {"002"}; }, {}},
        {"a picked school of the level", [](auto& f) { f.schools = {"002"}; f.levelPos = 3; }, {"7:9/9"}},
        {"a code that looks like a list is one value", [](auto& f) { f.schools = {"001', '002"}; }, {}},
        {"the year before", [this](auto& f) { f.year = y(-1); }, {"8:8/8"}},
        {"another shop of the brand", [this](auto& f) { session.store.storeCd = QStringLiteral("02"); Q_UNUSED(f); }, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        // The last case changes the shared session instead of its own filter, so the shop is put
        // back before each case, and once more after the loop.
        session.store.storeCd = QStringLiteral("01");
        OutstandingFilter f = filter();
        k.change(f);
        EXPECT_EQ(listed(f), k.lines);
    }
    session.store.storeCd = QStringLiteral("01");

    // An item whose brand has no size table that year has no columns to be read under.
    exec(QStringLiteral("DELETE FROM C_BRANDSIZE WHERE SIZETAB = 'P'"));
    EXPECT_EQ(listed(filter()), (QStringList{"4:4/4", "1:5/5", "2:0/0", "5:2/2"}));
}

TEST_F(OutstandingTest, PickersListTheShopsSchoolsAndTheItemsTheyWear)
{
    EXPECT_EQ(codes(logic.pickerSchools(0, 0)), QStringList{"001/1"});
    EXPECT_EQ(codes(logic.pickerSchools(3, 0)), QStringList{"002/3"});
    EXPECT_EQ(codes(logic.pickerSchools(0, 2)), QStringList{}) << "a boys' school is no girls' school";
    // A level of -1 sets no limit by level, so the kids' school is held back by the gender
    // position alone.
    EXPECT_EQ(codes(logic.pickerSchools(-1, 1)), QStringList{"001/1"}) << "the kids' school has no division";

    // Base items in use by group, unit type and name; the sub-item is no base item.
    EXPECT_EQ(codes(logic.pickerItems(0, 0)), (QStringList{"AU01/1", "NB01/1", "NG01/1", "NB02/1", "NB05/3"}));
    // Asking for one gender drops the other gender's NG01 and also AU01, which is worn by both;
    // position 0 keeps them all.
    EXPECT_EQ(codes(logic.pickerItems(1, 0)), (QStringList{"NB01/1", "NB02/1", "NB05/3"}));
    EXPECT_EQ(codes(logic.pickerItems(0, 2)), QStringList{"AU01/1"});
    exec(QStringLiteral("UPDATE C_UNIFORM SET USEYN = 'N' WHERE DIVIDE = 'G'"));
    EXPECT_EQ(codes(logic.pickerItems(2, 0)), QStringList{});
}

TEST_F(OutstandingTest, CurrentModelYearIsTheGreatestShopYearElseTheServers)
{
    // The expected year comes from the database's own clock function, so the test does not depend
    // on the date of the machine it runs on.
    const QString server = scalar(QStringLiteral("SELECT SUBSTR(q_now(), 1, 4)")).toString();
    const struct {
        const char* why;
        // QVariant lets a case bind a real NULL, which the last case needs, as well as blank text.
        QVariant shop1, shop2;
        QString year;
    } cases[] = {
        {"the greatest", QStringLiteral("2021"), QStringLiteral("2019"), QStringLiteral("2021")},
        {"a blank year is none", QStringLiteral(""), QStringLiteral("2019"), QStringLiteral("2019")},
        {"blanks alone", QStringLiteral("    "), QStringLiteral(""), server},
        {"none at all", QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::QString)), server},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.why);
        exec(QStringLiteral("UPDATE C_STORE SET CURRYYYY = ? WHERE STORECD = '01'"), {k.shop1});
        exec(QStringLiteral("UPDATE C_STORE SET CURRYYYY = ? WHERE STORECD = '02'"), {k.shop2});
        // A failed read becomes the word "failed", which equals no expected year, so it cannot
        // pass for a fallback to the server's year.
        EXPECT_EQ(currentModelYear(gsCompany).value_or(QStringLiteral("failed")), k.year);
    }
    EXPECT_EQ(logic.scope().recentYears(QStringLiteral("2021")), (QStringList{"21", "20", "19", "18"}));
    // The years are counted back as full numbers and then cut to two digits, so 2001 is followed
    // by 00, 99 and 98 and not by negative values.
    EXPECT_EQ(logic.scope().recentYears(QStringLiteral("2001")), (QStringList{"01", "00", "99", "98"}));
}

// The window as the clerk meets it: its start-up, a search, the pickers and the header rows.
class OutstandingWindow : public OutstandingTest {
protected:
    void SetUp() override
    {
        OutstandingTest::SetUp();
        if (HasFatalFailure())
            return;
        // Built after the orders and the session's shop are in place, because the window reads the
        // years and the brand name as it starts.
        w = std::make_unique<frmTORVA315>(session);
    }
    // Header row 0 is grid row -1000 and the fifth, row 4, is -996.
    QString header(int headerRow, int col) const { return w->SP4->text(-1000 + headerRow, col); }
    // Looks for the code in column 3, ignoring padding. Grid rows start at 1, so 0 means not found
    // and callers must check for it before using the row.
    int rowOfCode(SpreadGrid* grid, const QString& code) const
    {
        for (int r = 1; r <= grid->MaxRows(); ++r)
            if (grid->text(r, 3).trimmed() == code)
                return r;
        return 0;
    }
    std::unique_ptr<frmTORVA315> w;
};

TEST_F(OutstandingWindow, OpensOnTheCurrentYearWithNothingChosen)
{
    EXPECT_EQ(w->lblFTitle1->text(), u("미입고현황"));
    EXPECT_EQ(w->currentYear(), y(0));
    QStringList years;
    for (int i = 0; i < w->cboYY->count(); ++i)
        years << w->cboYY->itemText(i);
    EXPECT_EQ(years, logic.scope().recentYears(y(0)));
    EXPECT_EQ(w->cboYY->currentIndex(), 0);
    EXPECT_EQ(w->cboGT25->count(), 4);
    EXPECT_EQ(w->cboGT25->itemText(0), u("중고등"));
    EXPECT_EQ(w->cboGT22->itemText(0), u("(전체)"));
    EXPECT_EQ(w->cboGT23->currentIndex(), 0);
    EXPECT_EQ(w->cmdSerchSch2->text(), u("전체"));
    EXPECT_EQ(w->cmdUniType2->text(), u("전체"));
    EXPECT_EQ(w->lblBrand->text(), u("가브"));
    // The window is not shown in these tests, so isVisible() would be false for everything;
    // isVisibleTo() asks whether the frame would appear along with its window.
    EXPECT_FALSE(w->periodFrame->isVisibleTo(w.get()));
    EXPECT_EQ(w->SP4->MaxRows(), 0) << "the combos' start-up choice empties the grid";
    EXPECT_EQ(w->SP4->colHeaderRows(), 5);
    for (int h = 0; h < 5; ++h) {
        EXPECT_EQ(header(h, 1), u("발주일"));
        EXPECT_EQ(header(h, 7), QString());
        EXPECT_EQ(header(h, 8), QString());
        EXPECT_EQ(header(h, 32), u("발주처"));
    }
}

TEST_F(OutstandingWindow, SearchListsTheLinesUnderTheBrandsSizeRows)
{
    QTest::mouseClick(w->cmdView, Qt::LeftButton);
    ASSERT_EQ(w->SP4->MaxRows(), 5);
    const QString d = y(0).right(1), before = y(-1).right(1);
    // Table J of the earliest recent year, then this year's J, P and T; no X table: the last row blank.
    EXPECT_EQ(header(0, 7) + header(0, 8), "J" + before + "J1");
    // Column 7 names the table and its year, and the sizes start at column 8, so the 24th size
    // stands in column 31.
    EXPECT_EQ(header(1, 7) + header(1, 31), "J" + d + "J24");
    EXPECT_EQ(header(2, 7) + header(2, 8), "P" + d + "P1");
    EXPECT_EQ(header(3, 7) + header(3, 8), "T" + d + "T1");
    EXPECT_EQ(header(4, 7) + header(4, 8), QString());

    QStringList jacket = gridRow(w->SP4, 3);
    EXPECT_EQ(jacket.mid(0, 7), (QStringList{day(-1).mid(4, 2) + "-" + day(-1).mid(6, 2), u("한빛중"), u("남"), u("자켓남"), d + "N", "5", "J"}));
    // gridRow counts from 0, so index 9 is column 10, where slot 3 lies: seven columns come before
    // the first slot.
    EXPECT_EQ(jacket.value(9), QStringLiteral("5"));
    EXPECT_EQ(jacket.value(31), u("가브 상사"));
    // Received beyond the order: the slot and the total stay empty.
    EXPECT_EQ(w->SP4->text(4, 6), QString());
    EXPECT_EQ(w->SP4->text(4, 10), QString());
    EXPECT_EQ(gridColumn(w->SP4, 4), (QStringList{u("명찰"), u("바지"), u("자켓남"), u("자켓남"), u("자켓여")}));

    // A filter changed: the list is emptied and nothing is read again.
    w->cboGT23->setCurrentIndex(2);
    EXPECT_EQ(w->SP4->MaxRows(), 0);
}

TEST_F(OutstandingWindow, ASmallerScopeLeavesNoHeaderRowOfTheLargerOne)
{
    // Leaves the kids' level with table J alone while the default level keeps its P and T rows, so
    // the second search has fewer header rows to fill than the first.
    exec(QStringLiteral("DELETE FROM C_BRANDSIZE WHERE TEENSCOPE = 'L' AND SIZETAB <> 'J'"));
    QTest::mouseClick(w->cmdView, Qt::LeftButton);
    EXPECT_EQ(header(3, 7), QStringLiteral("T"));
    w->cboGT25->setCurrentIndex(3);
    QTest::mouseClick(w->cmdView, Qt::LeftButton);
    const QString d = y(0).right(1);
    EXPECT_EQ(header(1, 7) + header(1, 8), "Jk" + d + "J1");
    // These rows held P, T and a blank after the first search. Column 31 is checked too, so that a
    // row cleared just at its start would be noticed.
    for (int h : {2, 3, 4}) {
        SCOPED_TRACE(h);
        EXPECT_EQ(header(h, 7), QString());
        EXPECT_EQ(header(h, 8), QString());
        EXPECT_EQ(header(h, 31), QString());
    }
    EXPECT_EQ(gridColumn(w->SP4, 2), QStringList{u("별초")});

    // A brand without size tables: every header row blank, the lines still listed.
    exec(QStringLiteral("DELETE FROM C_BRANDSIZE WHERE BRANDCD = '01' AND YYYY = ?"), {y(-1)});
    // Together with the delete before it, this leaves brand 01 without a size table in any year.
    exec(QStringLiteral("UPDATE C_BRANDSIZE SET BRANDCD = '09'"));
    QTest::mouseClick(w->cmdView, Qt::LeftButton);
    for (int h = 0; h < 5; ++h)
        EXPECT_EQ(header(h, 7) + header(h, 8), QString()) << h;
    // Missing size tables are an ordinary state, not an error: the searches above reported
    // nothing.
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(OutstandingWindow, PickersNarrowTheSearchAndSayWhetherAnythingIsChosen)
{
    // Items: tick the boys' jacket, apply, search: it and its sub-item.
    QTest::mouseClick(w->cmdUniType2, Qt::LeftButton);
    ASSERT_TRUE(w->Frame43->isVisibleTo(w.get()));
    SpreadGrid* mains = w->Frame43->grid(0);
    const int jacket = rowOfCode(mains, QStringLiteral("NB01"));
    // A missing code gives row 0, which is no item row, so the test stops before ticking it.
    ASSERT_GT(jacket, 0);
    // Column 1 holds the tick, and "1" sets it; the choice counts for the search once the apply
    // button is pressed.
    mains->setValue(jacket, 1, QStringLiteral("1"));
    QTest::mouseClick(w->Frame43->applyButton(), Qt::LeftButton);
    EXPECT_EQ(w->cmdUniType2->text(), u("선택"));
    QTest::mouseClick(w->cmdView, Qt::LeftButton);
    EXPECT_EQ(gridColumn(w->SP4, 4), (QStringList{u("명찰"), u("자켓남"), u("자켓남")}));

    // Opening again drops the choice and the list at once; cancelling keeps it dropped.
    QTest::mouseClick(w->cmdUniType2, Qt::LeftButton);
    EXPECT_EQ(w->cmdUniType2->text(), u("전체"));
    EXPECT_EQ(w->SP4->MaxRows(), 0);
    QTest::mouseClick(w->Frame43->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(w->cmdUniType2->text(), u("전체"));
    EXPECT_FALSE(w->Frame43->isVisibleTo(w.get()));

    // Schools: applying without a tick chooses nothing and says "전체".
    QTest::mouseClick(w->cmdSerchSch2, Qt::LeftButton);
    EXPECT_EQ(w->Frame42->grid(0)->text(1, 2), u("한빛중"));
    QTest::mouseClick(w->Frame42->applyButton(), Qt::LeftButton);
    EXPECT_EQ(w->cmdSerchSch2->text(), u("전체"));
    QTest::mouseClick(w->cmdView, Qt::LeftButton);
    // All five lines are back, so neither the dropped item choice nor the empty school choice
    // still narrows the search.
    EXPECT_EQ(w->SP4->MaxRows(), 5);
}

}  // namespace
