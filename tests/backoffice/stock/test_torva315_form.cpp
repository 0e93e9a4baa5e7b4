/*
 * Drives the receipt screen, number 315, through its widgets and checks the outcome in three
 * places: the grids' text, the message numbers gathered in sink, and the rows of T_INBOUND and
 * T_ORDER. The fixture seeds one order line before the screen is built, and the tests then act in
 * a user's order: shop and year first, then a school or a search, then typing, then the button.
 * receiveThree() turns the 5 ordered into a receipt of 3, the starting point for the tests of the
 * two list tabs. sink is shared by all steps of a test, so it is cleared after an expected
 * message, before the next step is judged.
 */
#include "stockfixture.h"

#include "multiselectpicker.h"
#include "screenregistry.h"
#include "spreadgrid.h"
#include "torva315.h"
#include "torva315entrytab.h"
#include "torva315outstandingtab.h"
#include "torva315receiptstab.h"
#include "testhome.h"
#include "gridtexts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

namespace {

// The apostrophe would end an SQL literal early if the name were pasted into a statement, and the
// Korean part covers text outside ASCII. Checks that read this name back from a grid or a table
// therefore cover quoting and encoding too.
const QString kSupplier = QString::fromUtf8("O'Neil 상사");

}  // namespace

// The receipt screen on the stock fixture, with one open order line of shop 01 for the boys'
// jacket of school 001: 5 units in the first size, from the supplier kSupplier.
class ReceiptScreen : public StockFixture {
protected:
    // The order row goes in before the screen is created and loaded, so whatever the screen reads
    // at load already sees it.
    void SetUp() override
    {
        StockFixture::SetUp();
        // A failed ASSERT in StockFixture::SetUp() returns from that function only; without this
        // check the inserts below would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(home.isValid());
        qputenv("QUELMO_NO_OPEN", "1");
        // O01 = 5 is the first size slot of table J, and FINISHGB starts as 'A', which a partial
        // receipt later turns into 'I'. The date and the year are relative to today, so the line
        // does not age out of the period filters.
        exec(QStringLiteral("INSERT INTO T_ORDER (COMPANY, STORECD, ORDERDT, ORDERSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, ORDYYYY, "
                            "SIZETAB, O01, FINISHGB, ORDERSTORE) VALUES ('01', '01', ?, 1, '001', '1', 'NB01', ?, 'J', 5, 'A', ?)"),
             {day(-2), y(0), kSupplier});
        // static_cast makes no check at run time, so the number passed here must be the one that
        // yields a TORVA315.
        screen.reset(static_cast<TORVA315*>(gfCreateScreen(315)));
        ASSERT_TRUE(screen);
        screen->resize(1024, 768);
        screen->load();
    }
    // The screen is destroyed before the base fixture is taken down. This also runs after a
    // SetUp() that failed early, when screen is still null; reset() accepts that.
    void TearDown() override
    {
        screen.reset();
        StockFixture::TearDown();
    }

    // The year boxes list two digits: with y(0) as 2024, two(0) is "24" and two(-1) is "23".
    QString two(int offset) const { return y(offset).right(2); }
    // A text that is not in the box gives findText() == -1, which deselects the box and trips the
    // assertion. That assertion leaves only pick(); the caller runs on, with the test already
    // marked as failed.
    void pick(QComboBox* box, const QString& text)
    {
        box->setCurrentIndex(box->findText(text));
        ASSERT_GE(box->currentIndex(), 0) << qPrintable(text);
    }
    // The entry tab on shop 01, this year, the boys' jacket and school 001, in the given mode.
    void entryFor(int mode)
    {
        screen->SSTab1->setCurrentIndex(0);
        pick(screen->filters().cboStore[0], u("본점"));
        screen->cboStore_Click(0);
        pick(screen->filters().cboYY[0], two(0));
        screen->cboYY_Click(0);
        // setChecked() emits no clicked(), so the mode is merely set here; the grid is read for it
        // by the SP1_Click() at the end. Mode 0 receives against orders, mode 1 without one.
        screen->entry()->optOrderGB[mode]->setChecked(true);
        pick(screen->entry()->cboUniform, u("자켓남"));
        screen->entry()->cboUniform_Click();
        // The handler is called directly instead of through a mouse event, so the active cell is
        // first moved to where a real click would have left it.
        screen->entry()->SP1->setActiveCell(1, 1);
        screen->entry()->SP1_Click(1, 1);
    }
    // Receives 3 of the 5 with the remainder still expected, as the user does it.
    void receiveThree()
    {
        entryFor(0);
        ASSERT_TRUE(screen->entry()->SP3->typeIn(2, 6, QStringLiteral("3")));
        Q_EMIT screen->entry()->SP3->keyPress(13);
        ASSERT_TRUE(screen->entry()->SP3->typeIn(2, 31, u("재입고예정")));
        screen->entry()->cmdSave2->click();
    }
    // The tab number is also the index of that tab's shop, year and date filters. Nothing is
    // searched yet: the caller clicks cmdView itself.
    void listFor(int tab)
    {
        screen->SSTab1->setCurrentIndex(tab);
        pick(screen->filters().cboStore[tab], u("본점"));
        screen->cboStore_Click(tab);
        pick(screen->filters().cboYY[tab], two(0));
        screen->cboYY_Click(tab);
    }
    void shot(const char* name)
    {
        screen->resize(1024, 768);
        // Handling one batch of events can post further layout and paint events, so several rounds
        // run before the grab. The test checks only that the picture was saved, not what it shows.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(screen->grab().save(QStringLiteral(QUELMO_BUILD_DIR "/%1.png").arg(QLatin1String(name))));
    }
    // A folder that does not exist gives an empty list, so the count is 0 until something has been
    // exported.
    QStringList excelFiles() const { return QDir(home.path() + QStringLiteral("/Excel")).entryList(QDir::Files); }

    // Declared before screen, so it is destroyed after it even if TearDown() did not release the
    // screen.
    TestHome home;
    std::unique_ptr<TORVA315> screen;
};

TEST_F(ReceiptScreen, OpensOnTheOutstandingTabWithItsFiltersAtTheirDesignState)
{
    EXPECT_EQ(screen->SSTab1->currentIndex(), 2);
    EXPECT_EQ(screen->SSTab1->tabText(0), u("입고등록"));
    EXPECT_EQ(screen->SSTab1->tabText(1), u("입고현황"));
    EXPECT_EQ(screen->SSTab1->tabText(2), u("미입고현황"));
    EXPECT_EQ(screen->disabledButtons().size(), 2) << "only Search and Exit are offered";
    // Entry 1 is next year and entry 3 last year, so in 2024 they read "25" and "23". Entry 0
    // counts as no year: a search with it is refused with 8061.
    for (QComboBox* c : screen->filters().cboYY) {
        EXPECT_EQ(c->currentIndex(), -1);
        EXPECT_EQ(c->count(), 4);
        EXPECT_EQ(c->itemText(1), two(1));
        EXPECT_EQ(c->itemText(3), two(-1));
    }
    EXPECT_EQ(screen->entry()->Label2->text(), QStringLiteral("."));
    EXPECT_EQ(screen->entry()->cboUniform->count(), 0);
    EXPECT_EQ(screen->entry()->SP1->MaxRows(), 30);
    EXPECT_EQ(screen->entry()->SP3->MaxRows(), 30);
    EXPECT_TRUE(screen->filters().optSchDivi[5]->isChecked() && screen->filters().optSchDivi[8]->isChecked());
    EXPECT_TRUE(screen->filters().optSchDivi[3]->isHidden() && screen->filters().optSchDivi[6]->isHidden());
    // With the period starting three months back, a receipt entered today is found without
    // touching the dates.
    EXPECT_EQ(screen->filters().dtpStart[1]->date(), QDate::fromString(today, QStringLiteral("yyyyMMdd")).addMonths(-3));
    EXPECT_EQ(screen->outstanding()->cmdSchools->text(), u("전체"));
}

TEST_F(ReceiptScreen, EntryTabReceivesAgainstTheOrderAndWithoutOne)
{
    entryFor(0);
    EXPECT_EQ(screen->filters().lblStore[0]->text(), u("가브"));
    EXPECT_EQ(gridColumn(screen->entry()->SP1, 1), (QStringList{u("한빛중"), u("별초")}));
    EXPECT_EQ(screen->entry()->Label2->text(), u("한빛중"));
    // In this mode an order line takes three rows: ordered, received, balance. The balance is
    // received minus ordered, here 0 - 5 = -5.
    ASSERT_EQ(screen->entry()->SP3->MaxRows(), 3);
    EXPECT_EQ(gridColumn(screen->entry()->SP3, 5), (QStringList{u("발주량"), u("입고량"), u("발란스")}));
    EXPECT_EQ(screen->entry()->SP3->text(1, 6), QStringLiteral("5"));
    EXPECT_EQ(screen->entry()->SP3->text(3, 6), QStringLiteral("-5")) << "nothing typed: the whole order is short";
    // A size label is the last digit of the year, the letter of the size table and the size: "4J1"
    // for 2024, table J, first size.
    EXPECT_EQ(screen->entry()->SP3->text(0, 6), y(0).right(1) + "J1");
    EXPECT_EQ(screen->entry()->SP3->text(1, 33), kSupplier);

    // Typed in full without an Enter: the balance is the last Enter's, so a choice is asked for.
    ASSERT_TRUE(screen->entry()->SP3->typeIn(2, 6, QStringLiteral("5")));
    // Row 3 still says -5, since no keyPress(13) followed the typed 5. The save goes by that row,
    // finds a shortage with no choice made, and stops with 8065.
    screen->entry()->cmdSave2->click();
    EXPECT_EQ(sink.numbers(), QList<int>{8065});
    sink.clear();

    // Tomorrow is refused and the date goes back to today.
    screen->filters().dtpStart[0]->setDate(QDate::fromString(day(1), QStringLiteral("yyyyMMdd")));
    // The test goes on typing into row 2 without choosing the school again, so the refusal has to
    // leave the grid's lines in place.
    screen->entry()->cmdSave2->click();
    EXPECT_EQ(sink.numbers(), QList<int>{8083});
    EXPECT_EQ(screen->filters().dtpStart[0]->date().toString(QStringLiteral("yyyyMMdd")), today);
    sink.clear();
    // Covers both refusals above: neither may leave a row behind.
    EXPECT_EQ(count(QStringLiteral("T_INBOUND")), 0);

    // 3 of 5 and Enter: the line is short by 2 and offers the remainder choice.
    ASSERT_TRUE(screen->entry()->SP3->typeIn(2, 6, QStringLiteral("3")));
    Q_EMIT screen->entry()->SP3->keyPress(13);
    // 3 received minus 5 ordered is -2. Column 30 is the line's total and shows the same figure
    // because only one size is short.
    EXPECT_EQ(screen->entry()->SP3->text(3, 6), QStringLiteral("-2"));
    EXPECT_EQ(screen->entry()->SP3->foreColor(3, 6), 255L);
    EXPECT_EQ(screen->entry()->SP3->text(3, 30), QStringLiteral("-2"));
    EXPECT_EQ(screen->entry()->SP3->cellType(2, 31).kind, int(spread::KindCombo));
    ASSERT_TRUE(screen->entry()->SP3->typeIn(2, 31, u("재입고예정")));
    screen->entry()->cmdSave2->click();
    EXPECT_TRUE(sink.shown.isEmpty());
    // 'A' marks a receipt against an order and 1 is that order's ORDERSEQ. The supplier was not
    // typed on this tab; it comes from the order line.
    EXPECT_EQ(column(QStringLiteral("SELECT INBOUNDGB || ' ' || I01 || ' ' || ORDERSEQ || ' ' || OUTBOUNDSTORE FROM T_INBOUND")),
              QStringList{QStringLiteral("A 3 1 ") + kSupplier});
    // The choice "재입고예정" keeps the remainder expected: the order line moves from 'A' to 'I', and
    // when read again it shows 5 - 3 = 2 as still ordered.
    EXPECT_EQ(column(QStringLiteral("SELECT FINISHGB FROM T_ORDER")), QStringList{"I"});
    EXPECT_EQ(screen->entry()->SP3->text(1, 6), QStringLiteral("2")) << "the grid is read again";
    EXPECT_EQ(screen->entry()->SP3->text(2, 6), QString());
    shot("screen315_entry");

    // Without an order: every variant of the item is a line; a shipper is required.
    screen->entry()->optOrderGB[1]->setChecked(true);
    // setChecked() does not run the click handler, so it is called by hand to fill the grid for
    // the new mode.
    screen->entry()->optOrderGB_Click(1);
    ASSERT_EQ(screen->entry()->SP3->MaxRows(), 2);
    EXPECT_EQ(gridColumn(screen->entry()->SP3, 2), (QStringList{u("명찰"), u("자켓남")})) << "by item name";
    EXPECT_EQ(screen->entry()->SP3->cellType(1, 31).kind, int(spread::KindStatic));
    // Size columns start at 6, so column 7 is the second size and ends up in I02.
    ASSERT_TRUE(screen->entry()->SP3->typeIn(2, 7, QStringLiteral("4")));
    Q_EMIT screen->entry()->SP3->keyPress(13);
    EXPECT_EQ(screen->entry()->SP3->text(2, 30), QStringLiteral("4"));
    screen->entry()->cmdSave2->click();
    // Refused for want of a shipper. The 4 already typed must survive, because the next save
    // writes it without any retyping.
    EXPECT_EQ(sink.numbers(), QList<int>{8063});
    sink.clear();
    screen->filters().txtFullName[0]->setText(u("본사's"));
    screen->entry()->cmdSave2->click();
    EXPECT_TRUE(sink.shown.isEmpty());
    // 'B' marks receipts without an order. The name tag was left blank and is still written, with
    // 0; INBOUNDSEQ follows the grid's rows.
    EXPECT_EQ(column(QStringLiteral("SELECT UNIFORMCD || ' ' || I02 || ' ' || OUTBOUNDSTORE FROM T_INBOUND WHERE INBOUNDGB = 'B' "
                                    "ORDER BY INBOUNDSEQ")),
              (QStringList{u("NB0101 0 본사's"), u("NB01 4 본사's")})) << "every listed variant, in grid order";
    EXPECT_EQ(screen->filters().txtFullName[0]->text(), u("본사's")) << "the shipper stays in its box";
}

TEST_F(ReceiptScreen, ReceiptsTabListsNarrowsExportsAndCancels)
{
    receiveThree();
    // The assertions in receiveThree() end only that helper, so this one stops the test when there
    // is no receipt to work on.
    ASSERT_EQ(count(QStringLiteral("T_INBOUND")), 1);
    sink.clear();

    // No year: 8061 and nothing listed.
    screen->SSTab1->setCurrentIndex(1);
    pick(screen->filters().cboStore[1], u("본점"));
    screen->cboStore_Click(1);
    EXPECT_EQ(screen->filters().lblStore[1]->text(), u("가브"));
    screen->receipts()->cmdView->click();
    EXPECT_EQ(sink.numbers(), QList<int>{8061});
    sink.clear();
    EXPECT_EQ(screen->receipts()->grid->DataRowCnt(), 0);

    listFor(1);
    screen->receipts()->cmdView->click();
    EXPECT_TRUE(sink.shown.isEmpty());
    // The header rows are addressed from -1000 to -996, one for each size table, with the columns'
    // own captions in the last. On this grid column 6 holds the table's letter and column 7 the
    // first size.
    EXPECT_EQ(screen->receipts()->grid->colHeaderRows(), 5);
    EXPECT_EQ(screen->receipts()->grid->text(-1000, 6), QStringLiteral("J"));
    // The labels begin with last year's digit, so in 2024 the first one reads "3J1".
    EXPECT_EQ(screen->receipts()->grid->text(-1000, 7), y(-1).right(1) + "J1") << "the earliest J first";
    EXPECT_EQ(screen->receipts()->grid->text(-996, 6), QString()) << "no fifth table: the row is blank";
    EXPECT_EQ(screen->receipts()->grid->text(-996, 1), u("입고일"));
    ASSERT_EQ(screen->receipts()->grid->DataRowCnt(), 1);
    EXPECT_EQ(screen->receipts()->grid->text(1, 3), u("자켓남"));
    EXPECT_EQ(screen->receipts()->grid->text(1, 5), QStringLiteral("3"));
    EXPECT_EQ(screen->receipts()->grid->text(1, 31), kSupplier);
    EXPECT_EQ(screen->receipts()->grid->text(1, 32), u("본점"));

    // The school picker: opening empties the list; applying nothing ticked shows "전체".
    screen->receipts()->cmdSchools->click();
    EXPECT_FALSE(screen->receipts()->schoolPicker->isHidden());
    EXPECT_EQ(screen->receipts()->grid->MaxRows(), 0);
    EXPECT_EQ(gridColumn(screen->receipts()->schoolPicker->grid(0), 2), QStringList{u("한빛중")});
    EXPECT_EQ(gridColumn(screen->receipts()->schoolPicker->grid(2), 2), QStringList{u("별초")});
    screen->receipts()->schoolPicker->applyButton()->click();
    EXPECT_EQ(screen->receipts()->cmdSchools->text(), u("전체"));
    // Only the kids' school ticked: the receipt of school 001 is not listed.
    screen->receipts()->cmdSchools->click();
    screen->receipts()->schoolPicker->grid(2)->setValue(1, 1, QStringLiteral("1"));
    screen->receipts()->schoolPicker->applyButton()->click();
    EXPECT_EQ(screen->receipts()->cmdSchools->text(), u("선택"));
    // The only receipt belongs to school 001, so a selection holding just the kids' school leaves
    // nothing to list.
    screen->receipts()->cmdView->click();
    EXPECT_EQ(screen->receipts()->grid->DataRowCnt(), 0);
    // Under "여" only the schools with girls' items are offered.
    screen->filters().optSchDivi[4]->click();
    screen->receipts()->cmdSchools->click();
    EXPECT_EQ(gridColumn(screen->receipts()->schoolPicker->grid(0), 2), QStringList{u("한빛중")});
    EXPECT_EQ(screen->receipts()->schoolPicker->grid(2)->DataRowCnt(), 0);
    // The tick applied earlier for the kids' school is gone by now: after the change to "여" and a
    // cancelled picker the button reads "전체" again, not "선택".
    screen->receipts()->schoolPicker->cancelButton()->click();
    EXPECT_EQ(screen->receipts()->cmdSchools->text(), u("전체"));
    // Back to the choice the screen opened with, since the next search has to find the receipt of
    // the boys' jacket.
    screen->filters().optSchDivi[5]->click();
    // The item picker narrows by the base item, its sub-items included.
    screen->receipts()->cmdItems->click();
    SpreadGrid* mains = screen->receipts()->itemPicker->grid(0);
    // indexOf() counts from 0 and gives -1 for a missing code, while grid rows count from 1.
    // Adding 1 gives the row, or 0 when the item is not listed, which the assertion below catches.
    const int jacket = gridColumn(mains, 3).indexOf(QStringLiteral("NB01")) + 1;
    ASSERT_GT(jacket, 0);
    mains->setValue(jacket, 1, QStringLiteral("1"));
    screen->receipts()->itemPicker->applyButton()->click();
    screen->receipts()->cmdView->click();
    EXPECT_EQ(screen->receipts()->grid->DataRowCnt(), 1);
    shot("screen315_receipts");

    // The export's conditions are the query's, whatever the period shows now.
    screen->filters().dtpEnd[1]->setDate(QDate(2001, 1, 1));
    // The end date now reads 2001-01-01. Had the text been taken from the boxes, today's date, the
    // end of the period that was run, would be missing from it.
    EXPECT_TRUE(screen->receipts()->exportCondition().contains(
        QDate::fromString(today, QStringLiteral("yyyyMMdd")).toString(QStringLiteral("yyyy-MM-dd"))))
        << qPrintable(screen->receipts()->exportCondition());
    screen->receipts()->cmdExcel->click();
    EXPECT_EQ(excelFiles().size(), 1);
    // The period is restored before the cancellation. With an end in 2001 the list would be empty
    // anyway, and the last check would prove nothing about the deleted receipt.
    screen->filters().dtpEnd[1]->setDate(QDate::fromString(today, QStringLiteral("yyyyMMdd")));

    // Cancelling the ticked receipt leaves the order line's state alone.
    screen->receipts()->grid->setValue(1, 33, QStringLiteral("1"));
    screen->receipts()->cmdDelete->click();
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(count(QStringLiteral("T_INBOUND")), 0);
    // The state stays 'I' and does not return to 'A', although no receipt is left for the line.
    EXPECT_EQ(column(QStringLiteral("SELECT FINISHGB FROM T_ORDER")), QStringList{"I"});
    EXPECT_EQ(screen->receipts()->grid->DataRowCnt(), 0) << "the list is read again";
}

TEST_F(ReceiptScreen, OutstandingTabFollowsTheReceiptsAndItsSupplierBox)
{
    receiveThree();
    sink.clear();
    listFor(2);
    screen->outstanding()->cmdView->click();
    EXPECT_TRUE(sink.shown.isEmpty());
    ASSERT_EQ(screen->outstanding()->grid->DataRowCnt(), 1);
    EXPECT_EQ(screen->outstanding()->grid->text(1, 2), kSupplier);
    // Column 8 is the first size and column 6 the total; both are 5 ordered - 3 received = 2.
    // Column 7 holds the size table's letter in the header.
    EXPECT_EQ(screen->outstanding()->grid->text(1, 8), QStringLiteral("2"));
    EXPECT_EQ(screen->outstanding()->grid->text(1, 6), QStringLiteral("2"));
    EXPECT_EQ(screen->outstanding()->grid->text(-1000, 7), QStringLiteral("J"));

    // The supplier box: a part of the name, apostrophe and letter case as typed; no match empties.
    const struct {
        // "%" and "_" are wildcards in SQL LIKE. Unescaped, each would match the supplier and give
        // 1 row, so the expected 0 shows that they are taken literally. "o'neil" finds "O'Neil"
        // because case is ignored.
        const char* typed;
        int rows;
    } cases[] = {{"o'neil", 1}, {"상사", 1}, {"%", 0}, {"_", 0}, {"없는곳", 0}};
    for (const auto& c : cases) {
        screen->filters().txtFullName[2]->setText(u(c.typed));
        screen->outstanding()->cmdView->click();
        EXPECT_EQ(screen->outstanding()->grid->DataRowCnt(), c.rows) << c.typed;
    }
    EXPECT_TRUE(sink.shown.isEmpty());
    // Emptied so that the runs below are narrowed by the picked item alone.
    screen->filters().txtFullName[2]->clear();

    // The item picker keeps the sub-item lines of a picked item.
    screen->outstanding()->cmdItems->click();
    SpreadGrid* mains = screen->outstanding()->itemPicker->grid(0);
    mains->setValue(gridColumn(mains, 3).indexOf(QStringLiteral("NB01")) + 1, 1, QStringLiteral("1"));
    screen->outstanding()->itemPicker->applyButton()->click();
    screen->outstanding()->cmdView->click();
    EXPECT_EQ(screen->outstanding()->grid->DataRowCnt(), 1);
    shot("screen315_outstanding");

    screen->outstanding()->cmdExcel->click();
    EXPECT_EQ(excelFiles().size(), 1);

    // The receipt cancelled on the receipts tab: 5 outstanding again.
    listFor(1);
    screen->receipts()->cmdView->click();
    screen->receipts()->grid->setValue(1, 33, QStringLiteral("1"));
    screen->receipts()->cmdDelete->click();
    // This tab kept its shop, year and item pick from above, so switching back and searching is
    // enough. With the receipt gone the figure is 5 - 0 = 5.
    screen->SSTab1->setCurrentIndex(2);
    screen->outstanding()->cmdView->click();
    EXPECT_EQ(screen->outstanding()->grid->text(1, 8), QStringLiteral("5"));

    // Choosing "하복" empties the list without a query.
    screen->filters().optSeason0[4]->click();
    EXPECT_EQ(screen->outstanding()->grid->MaxRows(), 0);
}

TEST_F(ReceiptScreen, EntryGridWithSeveralSizeTablesReadsEachLineUnderItsOwnHeaderRow)
{
    // The name tag moves to table P: the jacket's lines and the tag's carry other labels.
    exec(QStringLiteral("UPDATE C_UNIFORM SET SIZETAB = 'P' WHERE UNIFORMCOMSEQ = '01'"));
    // Mode 1 lists every variant, so the jacket (table J) and the name tag (table P) stand in one
    // grid, and two tables need two header rows.
    entryFor(1);
    ASSERT_EQ(screen->entry()->SP3->MaxRows(), 2);
    ASSERT_EQ(screen->entry()->SP3->colHeaderRows(), 2);
    EXPECT_GT(screen->entry()->SP3->colWidth(37), 0) << "the size-table column shows";
    // The order of the header rows is left open: each line looks up the row that has its own
    // letter in column 37, then checks that row's first size label, such as "4P1" for a line of
    // table P in 2024.
    for (int r = 1; r <= 2; ++r) {
        const QString table = screen->entry()->SP3->text(r, 37);
        int header = -1;
        for (int h = 0; h < 2; ++h)
            if (screen->entry()->SP3->text(-1000 + h, 37) == table)
                header = h;
        // header is still -1 when no header row carries the line's table.
        ASSERT_GE(header, 0) << qPrintable(table);
        EXPECT_EQ(screen->entry()->SP3->text(-1000 + header, 6), y(0).right(1) + table + "1");
    }

    // With one set of labels the grid is the plain one again.
    exec(QStringLiteral("UPDATE C_UNIFORM SET SIZETAB = 'J' WHERE UNIFORMCOMSEQ = '01'"));
    // The update touches only the database; the grid changes once the school is clicked and its
    // lines are read again.
    screen->entry()->SP1_Click(1, 1);
    EXPECT_EQ(screen->entry()->SP3->colHeaderRows(), 1);
    // Width 0 hides the size-table column, which tells nothing when all lines share one table.
    EXPECT_EQ(screen->entry()->SP3->colWidth(37), 0);
}

// Every run of the receipts and the outstanding lists shows its count, 0 included; a refused run
// empties its list and shows no count of an earlier one.
TEST_F(ReceiptScreen, EveryRunOfBothListsShowsItsCountZeroIncluded)
{
    receiveThree();
    ASSERT_EQ(count(QStringLiteral("T_INBOUND")), 1);
    sink.clear();
    // The same steps run on both tabs. The pointers are borrowed from the screen, which outlives
    // the loop.
    const struct {
        int tab;
        QPushButton* button;
        SpreadGrid* grid;
    } lists[] = {{1, screen->receipts()->cmdView, screen->receipts()->grid}, {2, screen->outstanding()->cmdView, screen->outstanding()->grid}};
    for (const auto& l : lists) {
        SCOPED_TRACE(l.tab);
        // Joins the grid's row count and the status text, so one comparison covers both: in "1
        // 1건의…" the first 1 is counted in the grid and the second belongs to the message.
        const auto run = [&] {
            l.button->click();
            return QStringLiteral("%1 %2").arg(l.grid->DataRowCnt()).arg(screen->statusPanelText(1));
        };
        listFor(l.tab);
        // Kept so that the third run can repeat the first, showing that the empty result in
        // between leaves nothing behind.
        const QDate from = screen->filters().dtpStart[l.tab]->date(), to = screen->filters().dtpEnd[l.tab]->date();
        EXPECT_EQ(run(), u("1 1건의 데이터가 조회되었습니다."));
        // January 2001 holds no data, because the order and the receipt are dated relative to
        // today.
        screen->filters().dtpStart[l.tab]->setDate(QDate(2001, 1, 1));
        screen->filters().dtpEnd[l.tab]->setDate(QDate(2001, 1, 31));
        EXPECT_EQ(run(), u("0 조회된 데이터가 없습니다."));
        screen->filters().dtpStart[l.tab]->setDate(from);
        screen->filters().dtpEnd[l.tab]->setDate(to);
        EXPECT_EQ(run(), u("1 1건의 데이터가 조회되었습니다."));
        EXPECT_TRUE(sink.shown.isEmpty());
        // Entry 0 is no year, so the run is refused. The expected "0 " is zero rows, the
        // separating blank and an empty status text, although the run before had left a count
        // there.
        screen->filters().cboYY[l.tab]->setCurrentIndex(0);
        EXPECT_EQ(run(), QStringLiteral("0 "));
        EXPECT_EQ(sink.numbers(), QList<int>{8061});
        // Without this the 8061 of the first tab would fail the isEmpty() check of the second.
        sink.clear();
    }
}
