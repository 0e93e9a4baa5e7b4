/*
 * Drives the transfer screen, number 320, and checks its grids, its messages and the rows it
 * writes to T_OUTBOUND. The fixture adds a second shop of the same brand and a stock of 5 jackets;
 * the entry test sends 3 and then 2 of them, until that size is used up, and looks both moves up
 * on the status tab. The two tests of the status lists insert their transfers directly, so they do
 * not depend on the entry tab. Choosing a shop or year in a box is enough to make the screen
 * react, but a list is filled only by one of the view buttons, and changing a filter can empty it
 * again.
 */
#include "stockfixture.h"

#include "multiselectpicker.h"
#include "screenregistry.h"
#include "spreadgrid.h"
#include "torva320.h"
#include "torva320entrytab.h"
#include "torva320statustab.h"
#include "testhome.h"
#include "gridtexts.h"
#include "workbook.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>

// The transfer screen on the stock fixture, with shop 03 "O'Neil점" of shop 01's brand and base
// stock of 5 boys' jackets of school 001 in the third size at shop 01.
class TransferScreen : public StockFixture {
protected:
    // Shop 03 and the stock are inserted before the screen is created, so its load() already finds
    // them.
    void SetUp() override
    {
        StockFixture::SetUp();
        // An ASSERT that fails in the base SetUp() ends only that function, so the failure has to
        // be checked for here.
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(home.isValid());
        qputenv("QUELMO_NO_OPEN", "1");
        exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STORENAME, BRANDCD, CURRYYYY, USEYN) VALUES ('01', '03', ?, '01', ?, 'Y')"),
             {u("O'Neil점"), y(0)});
        // Column names and values are built side by side and must stay in step. k = 3 gives "C03"
        // with the value 5, every other slot gets 0. params starts with the year because its
        // placeholder comes before those of the sizes.
        QStringList cols;
        SqlParams params{y(0)};
        for (int k = 1; k <= kSizeSlots; ++k) {
            cols << QStringLiteral("C%1").arg(k, 2, 10, QLatin1Char('0'));
            params << (k == 3 ? 5 : 0);
        }
        exec(QStringLiteral("INSERT INTO T_BASSTOCKQTY (COMPANY, STORECD, SCHOOLCD, UNIFORMCD, YYYY, %1) VALUES ('01', '01', '001', 'NB01', ?, %2)")
                 .arg(cols.join(QStringLiteral(", ")), db::placeholders(kSizeSlots)),
             params);
        screen.reset(static_cast<TORVA320*>(gfCreateScreen(320)));
        ASSERT_TRUE(screen);
        screen->resize(1024, 768);
        screen->load();
        // Shortcuts into the screen, taken once it is loaded.
        filters = &screen->filters();
        entry = screen->entryTab();
        status = screen->statusTab();
    }
    void TearDown() override
    {
        screen.reset();
        StockFixture::TearDown();
    }

    // No handler is called after this, unlike a selection that is followed by a direct call: the
    // box's own signal has to do the work. Choosing the entry that is already current emits no
    // change.
    void pick(QComboBox* box, const QString& text)
    {
        box->setCurrentIndex(box->findText(text));
        ASSERT_GE(box->currentIndex(), 0) << qPrintable(text);
    }
    // The "출고" row of a block by school and item code; 0 when there is none.
    int sendRow(const char* school, const char* item) const
    {
        for (int r = 3; r <= entry->SP3->MaxRows(); r += 4)
            if (entry->SP3->text(r, 8) == u("출고") && entry->SP3->text(r, 3) == QLatin1String(school)
                && entry->SP3->text(r, 6) == QLatin1String(item))
                return r;
        return 0;
    }
    // One text per transfer, such as "1 NB01 3 M O'Neil점": sequence, item, third size, kind,
    // receiving shop. The kind is M within the brand and T to another brand.
    QStringList written()
    {
        return column(QStringLiteral("SELECT OUTBOUNDSEQ || ' ' || UNIFORMCD || ' ' || O03 || ' ' || OUTBOUNDGB || ' ' || INBOUNDSTORE "
                                     "FROM T_OUTBOUND ORDER BY OUTBOUNDSEQ"));
    }
    void shot(const char* name)
    {
        screen->resize(1024, 768);
        // Layout and paint events may post more events, so a few rounds are handled before the
        // picture is taken.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(screen->grab().save(QStringLiteral(QUELMO_BUILD_DIR "/%1.png").arg(QLatin1String(name))));
    }
    QStringList excelFiles() const { return QDir(home.path() + QStringLiteral("/Excel")).entryList(QDir::Files); }

    TestHome home;
    std::unique_ptr<TORVA320> screen;
    // These three point into the screen and are not owned here; they are valid only until
    // TearDown() releases it.
    TORVA320Filters* filters = nullptr;
    TORVA320EntryTab* entry = nullptr;
    TORVA320StatusTab* status = nullptr;
};

TEST_F(TransferScreen, OpensOnTheStatusTabWithItsFiltersAtTheirDesignState)
{
    EXPECT_EQ(screen->SSTab1->currentIndex(), 1);
    EXPECT_EQ(screen->SSTab1->tabText(0), u("이동등록"));
    EXPECT_EQ(screen->SSTab1->tabText(1), u("이동현황"));
    EXPECT_EQ(screen->disabledButtons().size(), 2) << "only Search and Exit are offered";
    // The boxes run from next year down to three years back after entry 0: in 2024 entry 1 is
    // "25", entry 2 "24" and entry 5 "21".
    const QString y2 = y(0).right(2);
    for (QComboBox* c : filters->cboYY) {
        EXPECT_EQ(c->currentIndex(), -1);
        ASSERT_EQ(c->count(), 6);
        EXPECT_EQ(c->itemText(1), y(1).right(2));
        EXPECT_EQ(c->itemText(2), y2);
        EXPECT_EQ(c->itemText(5), y(-3).right(2));
    }
    EXPECT_EQ(entry->cboGT28->itemText(0), u("주부품목"));
    EXPECT_EQ(entry->cboGT29->currentIndex(), 1) << "the contract box stands on its first code";
    EXPECT_EQ(filters->lblInStore[0]->text(), QStringLiteral("*"));
    EXPECT_TRUE(filters->lblOutStore[0]->text().isEmpty());
    EXPECT_EQ(entry->SP1->MaxRows(), 30);
    EXPECT_EQ(entry->SP3->MaxRows(), 30);
    const QDate now = QDate::fromString(today, QStringLiteral("yyyyMMdd"));
    EXPECT_EQ(filters->dtpStart[0]->date(), now);
    EXPECT_EQ(filters->dtpStart[1]->date(), now.addMonths(-3));
    EXPECT_EQ(filters->dtpEnd->date(), now);
    EXPECT_EQ(status->cmdSerchSch->text(), u("전체"));
    // The title is set by a run, by school or by item, and the export prints it; before the first
    // run there is none.
    EXPECT_TRUE(status->mStatusTitle.isEmpty());
}

TEST_F(TransferScreen, EntryTabSendsWithinTheBrandAndToAnotherBrand)
{
    screen->SSTab1->setCurrentIndex(0);
    pick(filters->cboOutStore[0], u("본점"));
    pick(filters->cboYY[0], y(0).right(2));
    EXPECT_EQ(filters->lblOutStore[0]->text(), u("가브"));
    // The shop and the year are enough to fill the school list. Its first row stands for all
    // schools and is the one chosen below.
    EXPECT_EQ(gridColumn(entry->SP1, 1), (QStringList{u("전체학교"), u("한빛중"), u("별초")}));
    pick(filters->cboInStore[0], u("O'Neil점"));
    EXPECT_EQ(filters->lblInStore[0]->text(), u("가브"));

    entry->SP1->setActiveCell(1, 1);
    entry->SP1_Click(1, 1);
    EXPECT_EQ(entry->Label2_2->text(), u("전체학교"));
    entry->cmdViewSch->click();
    EXPECT_TRUE(TORVA320::isHighlighted(entry->cmdViewSch));
    // The marker names the view button last run. After a save the grid comes back in that same
    // arrangement.
    EXPECT_EQ(entry->runMarker(), QStringLiteral("cmdViewSch"));
    EXPECT_EQ(entry->SP3->text(1, 1), u("공통")) << "common items first";
    // The row is searched for and not fixed, since it depends on the arrangement and on the blocks
    // listed before it.
    int row = sendRow("001", "NB01");
    ASSERT_GT(row, 0);
    EXPECT_EQ(entry->SP3->text(row, 1), u("한빛중[남]"));
    // Column 12 is the third size, the one stocked in SetUp(), and column 9 the total over the
    // sizes.
    EXPECT_EQ(entry->SP3->text(row - 1, 12), QStringLiteral("5"));
    EXPECT_EQ(entry->SP3->text(row - 1, 9), QStringLiteral("5"));

    // A quantity typed just before "등록" counts, though no cell was left since.
    ASSERT_TRUE(entry->SP3->typeIn(row, 12, QStringLiteral("3")));
    entry->cmdSave2->click();
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(written(), QStringList{u("1 NB01 3 M O'Neil점")});
    // The save rebuilt the grid, so the old row number may no longer hold. The stock is now 5 - 3
    // = 2 and the typed quantity is gone.
    row = sendRow("001", "NB01");
    ASSERT_GT(row, 0) << "the grid is built again";
    EXPECT_EQ(entry->SP3->text(row - 1, 12), QStringLiteral("2"));
    EXPECT_TRUE(entry->SP3->text(row, 12).isEmpty());

    // By item, to a shop of another brand; a bad quantity is named and nothing is lost.
    pick(filters->cboInStore[0], u("지점"));
    entry->cmdViewUnifom->click();
    EXPECT_EQ(entry->runMarker(), QStringLiteral("cmdViewUnifom"));
    row = sendRow("001", "NB01");
    ASSERT_GT(row, 0);
    EXPECT_EQ(entry->SP3->text(row, 1), u("자켓남")) << "the item before the school";
    ASSERT_TRUE(entry->SP3->typeIn(row, 12, QStringLiteral("abc")));
    entry->cmdSave2->click();
    // The message names the grid row and the item, so the user can find the cell. Nothing is
    // written: the count stays at the 1 transfer from before.
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown.at(0).text.contains(u("%1행 자켓남").arg(row))) << qPrintable(sink.shown.at(0).text);
    EXPECT_EQ(entry->SP3->text(row, 12), QStringLiteral("abc"));
    EXPECT_EQ(count(QStringLiteral("T_OUTBOUND")), 1);

    // A date before today is refused and set back, and the typed grid stays.
    sink.clear();
    filters->dtpStart[0]->setDate(QDate::fromString(day(-1), QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(entry->SP3->DataRowCnt(), 0) << "a new date empties the grid";
    // The changed date has emptied the grid, so the list is run again, still with yesterday's
    // date, to have something to type into.
    entry->SP1->setActiveCell(1, 1);
    entry->cmdViewUnifom->click();
    row = sendRow("001", "NB01");
    ASSERT_GT(row, 0);
    ASSERT_TRUE(entry->SP3->typeIn(row, 12, QStringLiteral("2")));
    // The refusal sets the date back to today. A date change by the user empties the grid, as seen
    // above, but this one must not: the typed 2 has to be there for the next click.
    entry->cmdSave2->click();
    EXPECT_EQ(sink.numbers(), QList<int>{8062});
    EXPECT_EQ(filters->dtpStart[0]->date(), QDate::fromString(today, QStringLiteral("yyyyMMdd")));
    EXPECT_EQ(entry->SP3->text(row, 12), QStringLiteral("2"));

    sink.clear();
    // Saved without typing anything again, now under today's date.
    entry->cmdSave2->click();
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(written(), (QStringList{u("1 NB01 3 M O'Neil점"), u("2 NB01 2 T 지점")}));
    row = sendRow("001", "NB01");
    ASSERT_GT(row, 0);
    EXPECT_EQ(entry->SP3->text(row, 1), u("자켓남")) << "rebuilt by item";
    // 2 - 2 leaves 0, which the grid shows as a blank.
    EXPECT_TRUE(entry->SP3->text(row - 1, 12).isEmpty()) << "nothing left in that size";
    shot("screen320_entry");

    // A filter the grid depends on empties it.
    filters->cboGT23[0]->setCurrentIndex(2);
    EXPECT_EQ(entry->SP3->MaxRows(), 0);
    // With the list gone no arrangement is current, so its button loses the highlight as well.
    EXPECT_FALSE(TORVA320::isHighlighted(entry->cmdViewUnifom));

    // Both moves are found on the status tab, by school and by item, and in the workbook.
    screen->SSTab1->setCurrentIndex(1);
    // The status tab has its own shop and year boxes at index 1; the choices made for entry do not
    // carry over.
    pick(filters->cboOutStore[1], u("본점"));
    pick(filters->cboYY[1], y(0).right(2));
    status->cmdViewSch1->click();
    // Each transfer takes two rows, size labels above quantities, so a shop's name appears twice.
    // Column 7 is the total and is filled only in the quantity row: 3 and then 2.
    EXPECT_EQ(gridColumn(status->SP31, 3), (QStringList{u("O'Neil점"), u("O'Neil점"), u("지점"), u("지점")}));
    EXPECT_EQ(gridColumn(status->SP31, 7), (QStringList{QString(), QStringLiteral("3"), QString(), QStringLiteral("2")}));
    status->cmdViewUnifom1->click();
    EXPECT_EQ(gridColumn(status->SP31, 4), (QStringList(4, u("자켓남"))));
    status->cmdExcel1->click();
    EXPECT_EQ(excelFiles().size(), 1);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(TransferScreen, StatusTabListsBySchoolAndByItemWithPickersAndExport)
{
    // Three transfers: 3 jackets for school 001 within the brand, 2 jackets for school 002 and 1
    // name tag for school 001 to another brand. The nine bound values come in threes: date, year,
    // receiving shop.
    exec(QStringLiteral("INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, OUTYYYY, "
                        "O03, INBOUNDSTORE, OUTBOUNDGB) VALUES ('01', '01', ?, 1, '001', '1', 'NB01', ?, 3, ?, 'M'), "
                        "('01', '01', ?, 2, '002', '1', 'NB01', ?, 2, ?, 'T'), ('01', '01', ?, 3, '001', '1', 'NB0101', ?, 1, ?, 'T')"),
         {today, y(0), u("O'Neil점"), today, y(0), u("지점"), today, y(0), u("지점")});

    // No year: message 8070 and an empty grid.
    pick(filters->cboOutStore[1], u("본점"));
    // The shop alone does not do; without a year the run is refused.
    status->cmdViewSch1->click();
    EXPECT_EQ(sink.numbers(), QList<int>{8070});
    EXPECT_EQ(status->SP31->MaxRows(), 0);
    sink.clear();

    pick(filters->cboYY[1], y(0).right(2));
    status->cmdViewSch1->click();
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(status->mStatusTitle, u("학교별 실행"));
    ASSERT_EQ(status->SP31->MaxRows(), 6) << "a pair of rows per line";
    // The name tag was sent for school 001 but is listed as "공통", between the two schools.
    EXPECT_EQ(gridColumn(status->SP31, 4), (QStringList{u("한빛중[남]"), u("한빛중[남]"), u("공통"), u("공통"), u("별초[남]"), u("별초[남]")}));
    // Size columns start at 8 here, so the 3 jackets of O03 stand in column 10. The label is the
    // year's last digit with table and size, "4J1" in 2024.
    EXPECT_EQ(status->SP31->text(1, 8), QString::number(year % 10) + QStringLiteral("J1"));
    EXPECT_EQ(status->SP31->text(2, 10), QStringLiteral("3"));
    EXPECT_EQ(status->SP31->text(2, 7), QStringLiteral("3"));
    EXPECT_TRUE(status->SP31->text(1, 7).isEmpty()) << "label rows are not totalled";

    status->cmdViewUnifom1->click();
    EXPECT_EQ(status->mStatusTitle, u("복종별 실행"));
    EXPECT_TRUE(TORVA320::isHighlighted(status->cmdViewUnifom1));
    // Only the button of the latest run stays highlighted.
    EXPECT_FALSE(TORVA320::isHighlighted(status->cmdViewSch1));
    EXPECT_EQ(status->SP31->text(1, 4), u("자켓남"));
    EXPECT_EQ(status->SP31->text(1, 5), u("한빛중[남]"));

    // The school picker narrows the school items; the common item stays.
    status->cmdSerchSch->click();
    // Grid 2 of the picker holds the kids' schools, and column 1 is the tick.
    SpreadGrid* kids = status->Frame32->grid(2);
    ASSERT_EQ(kids->text(1, 2), u("별초"));
    kids->setValue(1, 1, QStringLiteral("1"));
    status->Frame32->applyButton()->click();
    EXPECT_EQ(status->cmdSerchSch->text(), u("선택"));
    status->cmdViewUnifom1->click();
    // The jackets of school 001 drop out. The name tag was sent for that same school and still
    // stays, because a common item is not subject to the school choice.
    EXPECT_EQ(gridColumn(status->SP31, 5), (QStringList{u("공통"), u("공통"), u("별초[남]"), u("별초[남]")}));
    shot("screen320_status");

    // The export carries the run's title and the conditions it ran with.
    status->cmdExcel1->click();
    const QStringList files = excelFiles();
    ASSERT_EQ(files.size(), 1);
    const QString strings = workbookTexts(home.path() + QStringLiteral("/Excel/") + files.at(0));
    // The title belongs to the run by item, the shop to the conditions, and the last two to the
    // listed rows, so each part of the sheet is covered.
    for (const QString& text : {u("복종별 실행"), u("출고매장 : 본점"), u("별초[남]"), u("지점")})
        EXPECT_TRUE(strings.contains(text)) << qPrintable(text);
}

// Every status run, by school and by item, shows its count, 0 included; a refused run by school
// empties the list and shows no count of an earlier one.
TEST_F(TransferScreen, EveryStatusRunShowsItsCountZeroIncluded)
{
    exec(QStringLiteral("INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, OUTYYYY, "
                        "O03, INBOUNDSTORE, OUTBOUNDGB) VALUES ('01', '01', ?, 1, '001', '1', 'NB01', ?, 3, ?, 'M'), "
                        "('01', '01', ?, 2, '002', '1', 'NB01', ?, 2, ?, 'T')"),
         {today, y(0), u("O'Neil점"), today, y(0), u("지점")});
    screen->SSTab1->setCurrentIndex(1);
    pick(filters->cboOutStore[1], u("본점"));
    pick(filters->cboYY[1], y(0).right(2));
    // Kept so that the third run can repeat the first after the empty one.
    const QDate from = filters->dtpStart[1]->date(), to = filters->dtpEnd->date();
    for (QPushButton* button : {status->cmdViewSch1, status->cmdViewUnifom1}) {
        SCOPED_TRACE(qPrintable(button->text()));
        // Rows in the grid and the status text are compared together. The two numbers differ on
        // purpose: 2 transfers fill 4 rows, and the message counts transfers.
        const auto run = [&] {
            button->click();
            return QStringLiteral("%1 %2").arg(status->SP31->DataRowCnt()).arg(screen->statusPanelText(1));
        };
        EXPECT_EQ(run(), u("4 2건의 데이터가 조회되었습니다.")) << "a pair of rows per line";
        // The transfers are dated today, so a period in January 2001 finds none.
        filters->dtpStart[1]->setDate(QDate(2001, 1, 1));
        filters->dtpEnd->setDate(QDate(2001, 1, 31));
        EXPECT_EQ(run(), u("0 조회된 데이터가 없습니다."));
        filters->dtpStart[1]->setDate(from);
        filters->dtpEnd->setDate(to);
        EXPECT_EQ(run(), u("4 2건의 데이터가 조회되었습니다."));
    }
    // Entry 0 is no year, and the run is refused with 8070. The run before left "2건" in the status
    // panel, so an empty text shows that the refusal removes it.
    filters->cboYY[1]->setCurrentIndex(0);
    status->cmdViewSch1->click();
    EXPECT_EQ(sink.numbers(), QList<int>{8070});
    EXPECT_EQ(status->SP31->DataRowCnt(), 0);
    EXPECT_EQ(screen->statusPanelText(1), QString());
    sink.clear();
}
