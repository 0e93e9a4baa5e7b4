/*
 * Drives the stock entry tab of screen 330 through its real widgets and checks the outcome in the
 * grid, in the tables and on the status tab. SetUp seeds some stock, opens the screen and picks
 * brand and shop. A test then types the date, presses a mode button, picks a school, types
 * quantities and saves, in that order, since a pick without a date is refused. Messages land in
 * the fixture's sink, which is cleared after an expected one so that the next check starts empty.
 */
#include "stockfixture.h"

#include "screenregistry.h"
#include "sizeheaderrows.h"
#include "spreadgrid.h"
#include "torva330.h"
#include "torva330correctiontab.h"
#include "torva330statustab.h"
#include "torva330_choice.h"
#include "testhome.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The entry grid's rows as "<school> <gender> <item> <kind> <total>".
QStringList entryRows(SpreadGrid* g)
{
    QStringList out;
    // Rows count from 1, and text() takes the row first, then the column. A blank total leaves a
    // space at the end of the joined string, which the expected list spells out.
    for (int r = 1; r <= g->MaxRows(); ++r)
        out << QStringList{g->text(r, 3), g->text(r, 4), g->text(r, 6), g->text(r, 9), g->text(r, 10)}.join(QLatin1Char(' '));
    return out;
}

}  // namespace

// Shop 01 holds 3 of the boys' jacket NB01 in slot 1 and -2 in slot 5 (a move out) this year.
class EntryScreen : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(home.isValid());
        qputenv("QUELMO_NO_OPEN", "1");
        exec(QStringLiteral("UPDATE C_STORESCHOOL SET USEYN = 'Y'"));
        exec(QStringLiteral("UPDATE C_UNIFORM SET DISP_SEQ = 1"));
        exec(QStringLiteral("INSERT INTO T_BASSTOCKQTY (COMPANY, STORECD, SCHOOLCD, UNIFORMCD, YYYY, C01) VALUES ('01', '01', '001', 'NB01', ?, 3)"),
             {y(0)});
        exec(QStringLiteral("INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, UNIFORMCD, OUTYYYY, OUTBOUNDGB, O05) "
                            "VALUES ('01', '01', ?, 1, '001', 'NB01', ?, 'M', 2)"),
             {today, y(0)});
        // The cast is unchecked: it holds as long as number 330 creates a TORVA330. The unique_ptr
        // owns the screen from here on, and the three pointers set below are borrowed from it.
        screen.reset(static_cast<TORVA330*>(gfCreateScreen(330)));
        ASSERT_TRUE(screen);
        screen->resize(1024, 768);
        screen->load();
        filters = &screen->filters();
        entry = screen->correctionTab();
        status = screen->statusTab();
        pick(filters->cboBrand[0], u("가브"));
        pick(filters->cboStore[0], u("본점"));
    }
    void TearDown() override
    {
        // The screen goes before the base TearDown, while what the fixture set up is still there
        // for its destructor.
        screen.reset();
        StockFixture::TearDown();
    }

    void pick(QComboBox* box, const QString& text)
    {
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << qPrintable(text);
        box->setCurrentIndex(i);
    }
    void typeDate(const QString& yyyymmdd)
    {
        entry->txtRegDT->clear();
        QTest::keyClicks(entry->txtRegDT, yyyymmdd);
    }
    // A click on a row of the school list.
    void school(int row)
    {
        // Both calls take the column first and the row second, the reverse of text(). The active
        // cell moves too, as it would with a real click.
        entry->SP1->setActiveCell(1, row);
        entry->sSchoolPick(1, row);
    }
    int rowOf(const QString& item, const QString& kind)
    {
        for (int r = 1; r <= entry->SP3->MaxRows(); ++r)
            if (entry->SP3->text(r, 6) == item && entry->SP3->text(r, 9) == kind)
                return r;
        // Data rows start at 1, so 0 can stand for not found; callers assert a result above 0
        // before they use it.
        return 0;
    }
    void shot(const char* name)
    {
        screen->resize(1024, 768);
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(screen->grab().save(QStringLiteral(QUELMO_BUILD_DIR "/%1.png").arg(QLatin1String(name))));
    }

    TestHome home;
    std::unique_ptr<TORVA330> screen;
    TORVA330Filters* filters = nullptr;
    TORVA330CorrectionTab* entry = nullptr;
    TORVA330StatusTab* status = nullptr;
};

// Registration adds what is typed to the stock on hand, so the existing 3 must not show in the
// entry rows but must be part of the figure in the status.
TEST_F(EntryScreen, RegisteredStockShowsInTheStatusByYear)
{
    // A header click, and a pick or a save before any mode: nothing loads, nothing is written.
    entry->sSchoolPick(1, 0);
    EXPECT_TRUE(sink.shown.isEmpty());
    school(2);
    EXPECT_EQ(sink.numbers(), QList<int>{22}) << "a pick needs the date";
    sink.clear();
    typeDate(today);
    school(2);
    EXPECT_FALSE(entry->cmdSave2->isHidden()) << "the opening caption counts as a mode";
    EXPECT_EQ(entry->SP3->MaxRows(), 0);
    entry->cmdSave2->click();
    EXPECT_TRUE(entry->cmdSave2->isHidden());
    EXPECT_EQ(count(QStringLiteral("T_INBOUND")), 0);

    entry->cmdViewUnifom->click();
    EXPECT_EQ(entry->Label2[0]->text(), u("재고등록"));
    EXPECT_TRUE(entry->Frame17->isHidden());
    EXPECT_EQ(entry->choice(), nullptr) << "registration opens no notice";
    school(2);
    EXPECT_EQ(entry->Label2[2]->text(), u("한빛중"));
    EXPECT_FALSE(entry->cmdSave2->isHidden());
    EXPECT_EQ(entry->SP3->colHeaderRows(), kSizeHeaderRows);
    // Slot k sits in column 11 + k: slot 1 in 12, slot 2 in 13, slot 5 in 16. Header rows have
    // negative numbers, and the label of slot 1 is the year's last digit followed by J1, so 2025
    // gives 5J1.
    EXPECT_EQ(entry->SP3->MaxCols(), 36);
    EXPECT_EQ(entry->SP3->colWidth(9), 0) << "no row kinds in registration";
    EXPECT_EQ(entry->SP3->colsFrozen(), 10);
    EXPECT_EQ(entry->SP3->text(-1000, 11), QStringLiteral("J"));
    EXPECT_EQ(entry->SP3->text(-999, 12), QString::number(year % 10) + QStringLiteral("J1"));
    EXPECT_EQ(entryRows(entry->SP3), (QStringList{u("공통 남 NB0101 재고 "), u("한빛중 남 NB01 재고 "), u("한빛중 남 NB02 재고 "),
                                                   u("한빛중 여 NG01 재고 ")}))
        << "the stock on hand does not show";
    // The kind column has width 0 in this mode but still holds its text, so rowOf finds the row
    // here as well.
    const int jacket = rowOf(QStringLiteral("NB01"), u("재고"));
    ASSERT_GT(jacket, 0);
    EXPECT_EQ(entry->SP3->cellType(jacket, 12).kind, spread::KindEdit);
    EXPECT_EQ(entry->SP3->cellType(jacket, 5).kind, spread::KindStatic);

    // "5o" is refused by name and nothing is written; the cell stays as typed.
    ASSERT_TRUE(entry->SP3->typeIn(jacket, 12, QStringLiteral("4")));
    ASSERT_TRUE(entry->SP3->typeIn(jacket, 13, QStringLiteral("5o")));
    // The 4 in slot 1 is good, yet one bad cell holds back the whole save, and the save button
    // stays for another try.
    entry->cmdSave2->click();
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown.first().text.contains(u("자켓남(NB01)"))) << sink.shown.first().text.toStdString();
    EXPECT_EQ(entry->SP3->text(jacket, 13), QStringLiteral("5o"));
    EXPECT_EQ(count(QStringLiteral("T_INBOUND")), 0);
    EXPECT_FALSE(entry->cmdSave2->isHidden());
    sink.clear();

    ASSERT_TRUE(entry->SP3->typeIn(jacket, 13, QStringLiteral("1,000")));
    entry->cmdSave2->click();
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_TRUE(entry->cmdSave2->isHidden());
    EXPECT_EQ(entry->SP3->text(jacket, 10), QStringLiteral("1,004")) << "the rows stay as typed, with their totals";
    // The thousands separator is accepted, 1,000 being stored as 1000. Just one row comes back:
    // items with nothing typed write none.
    EXPECT_EQ(column(QStringLiteral("SELECT UNIFORMCD || '/' || CAST(I01 AS VARCHAR(9)) || '/' || CAST(I02 AS VARCHAR(9)) || '/' || INBOUNDGB "
                                    "FROM T_INBOUND WHERE INBOUNDDT = ?"),
                     {today}),
              QStringList{QStringLiteral("NB01/4/1000/D")});
    shot("screen330_registration");

    screen->SSTab1->setCurrentIndex(1);
    pick(filters->cboBrand[1], u("가브"));
    pick(filters->cboStore[1], u("본점"));
    status->cmdViewSale1->click();
    ASSERT_EQ(status->SP31->DataRowCnt(), 1);
    // The 3 of base stock and the 4 received make 7; slot 2 had nothing before and shows the 1,000
    // alone.
    EXPECT_EQ(status->SP31->text(1, 9), QStringLiteral("7"));
    EXPECT_EQ(status->SP31->text(1, 10), QStringLiteral("1,000"));
}

// In correction mode the user types what was counted, and the save books the difference as an
// outbound row, so that stock and count agree afterwards.
TEST_F(EntryScreen, CountsTypedIntoTheCorrectionRowsBecomeTheStock)
{
    typeDate(today);
    entry->cmdViewSch->click();
    ASSERT_NE(entry->choice(), nullptr);
    TORVA330_CHOICE* notice = entry->choice();
    EXPECT_EQ(notice->lblFTitle1->text(), u("재고보정"));
    EXPECT_EQ(notice->lblNotice->text().split(QLatin1Char('\n')), TORVA330_CHOICE::noticeLines());
    EXPECT_EQ(notice->cmdRun1->text(), u("확인"));
    EXPECT_TRUE(notice->grab().save(QStringLiteral(QUELMO_BUILD_DIR "/screen330_notice.png")));
    EXPECT_FALSE(entry->Frame17->isHidden());
    entry->cmdViewSch->click();
    EXPECT_EQ(entry->choice(), notice) << "a second press opens no second notice";
    notice->cmdRun1->click();
    QCoreApplication::processEvents();
    EXPECT_FALSE(entry->cmdSave2->isHidden());

    school(2);
    EXPECT_EQ(entry->SP3->colWidth(9), 7);
    const int stock = rowOf(QStringLiteral("NB01"), u("재고"));
    const int count_ = rowOf(QStringLiteral("NB01"), u("보정"));
    ASSERT_GT(stock, 0);
    ASSERT_EQ(count_, stock + 1);
    EXPECT_EQ(entry->SP3->text(stock, 12), QStringLiteral("3"));
    // Slot 5 has no base stock, so the 2 moved out leave -2, and the total below is 3 - 2 = 1.
    EXPECT_EQ(entry->SP3->text(stock, 16), QStringLiteral("-2"));
    EXPECT_EQ(entry->SP3->foreColor(stock, 16), 255) << "negative in red";
    EXPECT_EQ(entry->SP3->text(stock, 10), QStringLiteral("1"));
    EXPECT_EQ(entry->SP3->backColor(stock, 12), 0xC0FFC0);
    EXPECT_EQ(entry->SP3->cellType(stock, 12).kind, spread::KindStatic);
    EXPECT_EQ(entry->SP3->cellType(count_, 12).kind, spread::KindEdit);
    // The count row opens blank rather than filled with the stock, because blank means not counted
    // while a typed 0 means none found.
    EXPECT_EQ(entry->SP3->text(count_, 12), QString());

    // Counted: 2 in slot 1 and 0 in slot 5; slot 2 left alone.
    ASSERT_TRUE(entry->SP3->typeIn(count_, 12, QStringLiteral("2")));
    ASSERT_TRUE(entry->SP3->typeIn(count_, 16, QStringLiteral("0")));
    shot("screen330_entry_correction");
    entry->cmdSave2->click();
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_TRUE(entry->cmdSave2->isHidden());
    // Unlike registration, this save reloads the rows, so the stock row is looked up again.
    const int reloaded = rowOf(QStringLiteral("NB01"), u("재고"));
    ASSERT_GT(reloaded, 0);
    EXPECT_EQ(entry->SP3->text(reloaded, 12), QStringLiteral("2"));
    EXPECT_EQ(entry->SP3->text(reloaded, 16), QString());
    EXPECT_EQ(entry->SP3->text(reloaded + 1, 12), QString()) << "the count row is empty again";
    // The row holds stock less count: 3 - 2 = 1 in slot 1 and -2 - 0 = -2 in slot 5. It gets
    // number 2 because the seeded move of the day has number 1.
    EXPECT_EQ(column(QStringLiteral("SELECT CAST(OUTBOUNDSEQ AS VARCHAR(5)) || '/' || CAST(O01 AS VARCHAR(5)) || '/' || CAST(O05 AS VARCHAR(5)) "
                                    "FROM T_OUTBOUND WHERE OUTBOUNDGB = 'D'")),
              QStringList{QStringLiteral("2/1/-2")});

    screen->SSTab1->setCurrentIndex(1);
    pick(filters->cboBrand[1], u("가브"));
    pick(filters->cboStore[1], u("본점"));
    status->cmdViewSale1->click();
    ASSERT_EQ(status->SP31->DataRowCnt(), 1);
    EXPECT_EQ(status->SP31->text(1, 9), QStringLiteral("2"));
    EXPECT_EQ(status->SP31->text(1, 34), entry->txtRegDT->text()) << "the day is the last correction";

    // Registration without a shop keeps correction mode.
    screen->SSTab1->setCurrentIndex(0);
    // Entry 0 means no shop; the refused switch leaves the caption of the mode that was on before.
    filters->cboStore[0]->setCurrentIndex(0);
    entry->cmdViewUnifom->click();
    EXPECT_EQ(sink.numbers(), QList<int>{8067});
    EXPECT_EQ(entry->Label2[0]->text(), u("재고보정"));
    EXPECT_TRUE(entry->Frame17->isHidden());
}
