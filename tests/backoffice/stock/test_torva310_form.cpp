/*
 * Drives the order screen 310 through its own widgets and checks the grids, the messages shown and
 * the records in T_ORDER. Orders are typed on the entry tab; the status tab lists, narrows,
 * exports and cancels them. In the paired filter boxes index 0 belongs to the entry tab and 1 to
 * the status tab. A shop and a year are picked before a school is clicked, since the click reads
 * both. The helpers call the click handlers directly, so each step is finished before the next
 * check.
 */
#include "stockfixture.h"

#include "multiselectpicker.h"
#include "screenregistry.h"
#include "spreadgrid.h"
#include "torva310.h"
#include "torva310entrytab.h"
#include "torva310statustab.h"
#include "testhome.h"
#include "gridtexts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>

class OrderScreen : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(home.isValid());
        qputenv("QUELMO_NO_OPEN", "1");
        // The cast is unchecked, so number 310 must be registered as a TORVA310. The pointer then
        // owns the screen.
        screen.reset(static_cast<TORVA310*>(gfCreateScreen(310)));
        ASSERT_TRUE(screen);
        screen->resize(1024, 768);
        screen->load();
    }
    void TearDown() override
    {
        // The screen goes first, while the fixture it works on is still up; as a member it would
        // otherwise live until after TearDown.
        screen.reset();
        StockFixture::TearDown();
    }

    QString two(int offset) const { return y(offset).right(2); }
    void pick(QComboBox* box, const QString& text, int index, void (TORVA310::*click)(int))
    {
        // A text that is not in the box gives index -1; the check then fails and the handler is
        // not called.
        box->setCurrentIndex(box->findText(text));
        ASSERT_GE(box->currentIndex(), 0) << qPrintable(text);
        (screen.get()->*click)(index);
    }
    // Types into the entry grid, as the user leaves the cell for another.
    void type(int row, int col, const QString& text)
    {
        // A fatal failure here ends only this helper, and the calling test goes on.
        ASSERT_TRUE(screen->entry()->SP3->typeIn(row, col, text)) << row << "," << col;
    }
    // Orders for school 001 of this year: the jacket's first and second size, the name tag's first.
    void orderForSchool()
    {
        screen->SSTab1->setCurrentIndex(0);
        pick(screen->filters().cboStore[0], u("본점"), 0, &TORVA310::cboStore_Click);
        pick(screen->filters().cboYY[0], two(0), 0, &TORVA310::cboYY_Click);
        // The school comes last: without a year its click only asks for one and loads no items.
        screen->entry()->SP1->setActiveCell(1, 1);
        screen->entry()->SP1_Click(1, 1);
        type(2, 8, QStringLiteral("2"));
        type(2, 9, QStringLiteral("1"));
        type(4, 8, QStringLiteral("5"));
        screen->entry()->cmdSave2->click();
    }
    void shot(const char* name)
    {
        screen->resize(1024, 768);
        // Merged cells are laid out on the next turn of the event loop.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // The picture is only stored in the build folder for a person to look at; the test
        // requires no more than that it can be saved.
        const QPixmap picture = screen->grab();
        EXPECT_TRUE(picture.save(QStringLiteral(QUELMO_BUILD_DIR "/%1.png").arg(QLatin1String(name))));
    }

    TestHome home;
    std::unique_ptr<TORVA310> screen;
};

TEST_F(OrderScreen, EntryTabOrdersTheTypedQuantitiesOfASchool)
{
    EXPECT_EQ(screen->SSTab1->tabText(0), u("발주등록"));
    EXPECT_EQ(screen->SSTab1->tabText(1), u("발주현황"));
    EXPECT_EQ(screen->filters().cboYY[0]->currentIndex(), -1);
    EXPECT_EQ(screen->filters().cboYY[0]->count(), 3);
    EXPECT_EQ(screen->filters().cboYY[1]->itemText(3), two(-1));
    EXPECT_EQ(screen->filters().dtpStart[0]->date().toString(QStringLiteral("yyyyMMdd")), today);
    EXPECT_EQ(screen->disabledButtons().size(), 2) << "only Exit is offered";

    pick(screen->filters().cboStore[0], u("본점"), 0, &TORVA310::cboStore_Click);
    EXPECT_EQ(screen->filters().lblStore[0]->text(), u("가브"));
    EXPECT_EQ(screen->entry()->txtFullName->text(), u("가브"));
    EXPECT_EQ(gridColumn(screen->entry()->SP1, 1), (QStringList{u("한빛중"), u("별초")}));

    // A school before a year: the year is asked for.
    screen->entry()->SP1->setActiveCell(1, 1);
    screen->entry()->SP1_Click(1, 1);
    EXPECT_EQ(sink.numbers(), QList<int>{8061});
    sink.clear();
    pick(screen->filters().cboYY[0], two(0), 0, &TORVA310::cboYY_Click);
    screen->entry()->SP1_Click(1, 1);
    EXPECT_EQ(screen->entry()->Label2->text(), u("한빛중"));
    // Each item takes two grid rows, the size labels above and the quantities below. Typing
    // therefore goes to the even rows: 2 for the jacket, 6 for the trousers.
    EXPECT_EQ(screen->entry()->SP3->MaxRows(), 8);
    EXPECT_EQ(screen->entry()->SP3->text(1, 5), u("자켓남"));
    EXPECT_EQ(screen->entry()->SP3->text(1, 8), y(0).right(1) + "J1");
    EXPECT_EQ(screen->entry()->builtYear(), y(0));

    type(2, 8, QStringLiteral("2"));
    type(2, 9, QStringLiteral("abc"));
    type(6, 8, QStringLiteral("1,5"));
    screen->entry()->sEntryTotals();
    EXPECT_EQ(screen->entry()->SP3->text(2, 9), QStringLiteral("abc")) << "text stays as typed";
    // The total counts the 2 and passes over "abc". The comma in "1,5" is dropped on entry, which
    // makes it 15.
    EXPECT_EQ(screen->entry()->SP3->text(2, 7), QStringLiteral("2"));
    EXPECT_EQ(screen->entry()->SP3->text(6, 8), QStringLiteral("15"));

    // The save names the line whose quantity is no number, and writes nothing.
    screen->entry()->cmdSave2->click();
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown.first().text.startsWith(u("2행"))) << sink.shown.first().text.toStdString();
    // The trousers' 15 was valid, but one bad line holds back the whole save.
    EXPECT_EQ(count(QStringLiteral("T_ORDER")), 0);
    EXPECT_EQ(screen->entry()->SP3->text(2, 9), QStringLiteral("abc")) << "nothing typed is lost";
    sink.clear();
    type(2, 9, QString());
    EXPECT_EQ(screen->entry()->SP3->text(4, 7), QString()) << "an empty row shows no total";

    // Tomorrow is refused and the date goes back to today; nothing is written.
    screen->filters().dtpStart[0]->setDate(QDate::fromString(day(1), QStringLiteral("yyyyMMdd")));
    screen->entry()->cmdSave2->click();
    EXPECT_EQ(sink.numbers(), QList<int>{8083});
    EXPECT_EQ(screen->filters().dtpStart[0]->date().toString(QStringLiteral("yyyyMMdd")), today);
    EXPECT_EQ(screen->entry()->SP3->text(2, 8), QStringLiteral("2")) << "what was typed stays";
    sink.clear();

    // The refusal has already put the date back to today, so the same click now succeeds without
    // another change.
    screen->entry()->cmdSave2->click();
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(column(QStringLiteral("SELECT ORDERSEQ || UNIFORMCD || ' ' || O01 || ' ' || O02 FROM T_ORDER ORDER BY ORDERSEQ")),
              (QStringList{"1NB01 2 0", "2NB02 15 0"}));
    EXPECT_EQ(screen->entry()->SP3->text(2, 8), QString()) << "the grid is read again";
    shot("screen310");
}

TEST_F(OrderScreen, StatusTabListsNarrowsExportsAndCancels)
{
    orderForSchool();
    ASSERT_EQ(count(QStringLiteral("T_ORDER")), 2);
    screen->SSTab1->setCurrentIndex(1);
    pick(screen->filters().cboStore[1], u("본점"), 1, &TORVA310::cboStore_Click);
    EXPECT_EQ(screen->status()->SP21->colHeaderRows(), 5);
    EXPECT_EQ(screen->status()->SP21->MaxCols(), 35);
    // Header rows are numbered from -1000 downwards on the screen, so -996 is the fifth and last.
    // Column 8 names the size table and its labels start at column 9.
    EXPECT_EQ(screen->status()->SP21->text(-1000, 8), QStringLiteral("J"));
    EXPECT_EQ(screen->status()->SP21->text(-1000, 9), y(-1).right(1) + "J1") << "the earliest J first";
    EXPECT_EQ(screen->status()->SP21->text(-999, 9), y(0).right(1) + "J1");
    EXPECT_EQ(screen->status()->SP21->text(-997, 8), QStringLiteral("T"));
    EXPECT_EQ(screen->status()->SP21->text(-996, 8), QString()) << "no X: the last header row is blank";
    EXPECT_EQ(screen->status()->SP21->text(-996, 1), u("발주일"));
    EXPECT_EQ(gridColumn(screen->status()->SP20, 1), (QStringList{u("(전체) 학교"), u("한빛중"), u("별초")}));

    pick(screen->filters().cboYY[1], two(0), 1, &TORVA310::cboYY_Click);
    // Row 1 stands for all schools; the schools themselves follow from row 2.
    screen->status()->SP20->setActiveCell(1, 1);
    screen->status()->SP20_Click(1, 1);
    EXPECT_EQ(gridColumn(screen->status()->SP21, 3), (QStringList{u("자켓남"), u("명찰")}));
    // Column 7 is the total of a line: 2 + 1 = 3 for the jacket, 5 for the tag.
    EXPECT_EQ(gridColumn(screen->status()->SP21, 7), (QStringList{"3", "5"}));
    EXPECT_EQ(screen->status()->SP21->text(1, 9), QStringLiteral("2"));
    EXPECT_EQ(screen->status()->SP21->text(1, 11), QString()) << "a zero shows empty";

    // The picker: opening empties the list; one base item ticked narrows to it and its sub-items.
    screen->status()->cmdUniType->click();
    EXPECT_FALSE(screen->status()->Frame33->isHidden());
    EXPECT_EQ(screen->status()->SP21->MaxRows(), 0);
    SpreadGrid* mains = screen->status()->Frame33->grid(0);
    // Grid rows count from 1, so a code that is not found (-1) becomes 0 and is caught by the
    // ASSERT.
    const int row = gridColumn(mains, 3).indexOf(QStringLiteral("NB02")) + 1;
    ASSERT_GT(row, 0);
    mains->setValue(row, 1, QStringLiteral("1"));
    screen->status()->Frame33->applyButton()->click();
    EXPECT_TRUE(screen->status()->Frame33->isHidden());
    EXPECT_EQ(screen->status()->cmdUniType->text(), u("선택"));
    EXPECT_EQ(screen->status()->Frame33->selection(), QStringList{"NB02"});
    // Applying the picker only stores the choice; the click on the school reads the list again
    // with it.
    screen->status()->SP20_Click(1, 1);
    EXPECT_EQ(screen->status()->SP21->DataRowCnt(), 0) << "no trousers were ordered";
    screen->status()->cmdUniType->click();
    EXPECT_EQ(screen->status()->cmdUniType->text(), u("전체"));
    mains->setValue(gridColumn(mains, 3).indexOf(QStringLiteral("NB01")) + 1, 1, QStringLiteral("1"));
    screen->status()->Frame33->applyButton()->click();
    screen->status()->SP20_Click(1, 1);
    EXPECT_EQ(gridColumn(screen->status()->SP21, 3), (QStringList{u("자켓남"), u("명찰")}));
    shot("screen310_status");

    // The export prints the conditions of the listed rows, even after the period changed.
    screen->filters().dtpEnd1->setDate(QDate(2001, 1, 1));
    const QString condition = screen->status()->exportCondition();
    EXPECT_TRUE(condition.contains(QDate::fromString(today, QStringLiteral("yyyyMMdd")).toString(QStringLiteral("yyyy-MM-dd"))))
        << qPrintable(condition);
    screen->status()->cmdExcel->click();
    EXPECT_FALSE(QDir(home.path() + QStringLiteral("/Excel")).entryList(QDir::Files).isEmpty());
    sink.clear();

    // Nothing ticked: a message; one ticked: that line goes and the list is read again.
    screen->filters().dtpEnd1->setDate(QDate::fromString(today, QStringLiteral("yyyyMMdd")));
    screen->status()->cmdDelete->click();
    EXPECT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(count(QStringLiteral("T_ORDER")), 2);
    sink.clear();
    screen->status()->SP21->setValue(1, 34, QStringLiteral("1"));
    screen->status()->cmdDelete->click();
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(column(QStringLiteral("SELECT ORDERSEQ FROM T_ORDER")), QStringList{"2"});
    EXPECT_EQ(gridColumn(screen->status()->SP21, 3), QStringList{u("명찰")});

    // A line ordered next for the day takes a new number.
    orderForSchool();
    // Number 1 was cancelled and stays unused; the new lines go on from the highest, 2.
    EXPECT_EQ(column(QStringLiteral("SELECT ORDERSEQ FROM T_ORDER ORDER BY ORDERSEQ")), (QStringList{"2", "3", "4"}));
}

// A period that found nothing left the count of the run before in the status bar.
TEST_F(OrderScreen, EveryStatusRunShowsItsCountZeroIncluded)
{
    orderForSchool();
    ASSERT_EQ(count(QStringLiteral("T_ORDER")), 2);
    sink.clear();
    screen->SSTab1->setCurrentIndex(1);
    pick(screen->filters().cboStore[1], u("본점"), 1, &TORVA310::cboStore_Click);
    pick(screen->filters().cboYY[1], two(0), 1, &TORVA310::cboYY_Click);
    // Joins the number of listed rows with the text of the status bar, so that one comparison
    // shows whether the two agree.
    const auto run = [this](int schoolRow) {
        screen->status()->SP20->setActiveCell(1, schoolRow);
        screen->status()->SP20_Click(1, schoolRow);
        return QStringLiteral("%1 %2").arg(screen->status()->SP21->DataRowCnt()).arg(screen->statusPanelText(1));
    };
    const QDate day0 = QDate::fromString(today, QStringLiteral("yyyyMMdd"));
    EXPECT_EQ(run(1), u("2 2건의 데이터가 조회되었습니다."));
    // A period from 40 to 30 days ago ends before today's orders, so nothing is found.
    screen->filters().dtpStart[1]->setDate(day0.addDays(-40));
    screen->filters().dtpEnd1->setDate(day0.addDays(-30));
    EXPECT_EQ(run(1), u("0 조회된 데이터가 없습니다."));
    // The start is still 40 days back, so moving the end to today brings the orders into the
    // period again.
    screen->filters().dtpEnd1->setDate(day0);
    EXPECT_EQ(run(2), u("2 2건의 데이터가 조회되었습니다.")) << "the school that ordered";
    EXPECT_EQ(run(3), u("0 조회된 데이터가 없습니다.")) << "the school without orders";
    EXPECT_TRUE(sink.shown.isEmpty());
}
