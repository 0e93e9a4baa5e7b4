/*
 * Checks the status and correction tabs of screen 330 against a shop that holds 3 of one jacket in
 * slot 1 and -2 in slot 5. The tests press the real buttons, then read grid cells, captions, the
 * status bar, exported workbooks or table rows. Both tabs work on the same stock tables but have
 * their own brand and shop boxes, index 0 for correction and 1 for status, so a test that uses
 * both picks twice. An answer to a question must be handed to the sink before the press that asks
 * it.
 */
#include "stockfixture.h"

#include "screenregistry.h"
#include "sizeheaderrows.h"
#include "spreadgrid.h"
#include "torva330.h"
#include "torva330correctiontab.h"
#include "torva330statustab.h"
#include "testhome.h"
#include "gridtexts.h"
#include "screenhost.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDirIterator>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// The screen marks a pressed button through its style sheet, so a button counts as pressed while
// C0FFC0 stands there. The match is case-sensitive.
bool pressed(const QPushButton* b) { return b->styleSheet().contains(QStringLiteral("C0FFC0")); }

}  // namespace

class InventoryScreen : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(home.isValid());
        qputenv("QUELMO_NO_OPEN", "1");
        // The status tab lists only the shop's schools in use.
        exec(QStringLiteral("UPDATE C_STORESCHOOL SET USEYN = 'Y'"));
        // The jacket: 3 in slot 1, and -2 in slot 5 after a move to another shop.
        QStringList c, o;
        for (int k = 1; k <= kSizeSlots; ++k) {
            c << QStringLiteral("C%1").arg(k, 2, 10, QLatin1Char('0'));
            o << QStringLiteral("O%1").arg(k, 2, 10, QLatin1Char('0'));
        }
        exec(QStringLiteral("INSERT INTO T_BASSTOCKQTY (COMPANY, STORECD, SCHOOLCD, UNIFORMCD, YYYY, C01) VALUES ('01', '01', '001', 'NB01', ?, 3)"), {y(0)});
        // O05 is a quantity going out, so the 2 lowers slot 5, which has no base stock, to -2.
        exec(QStringLiteral("INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, UNIFORMCD, OUTYYYY, OUTBOUNDGB, O05) "
                            "VALUES ('01', '01', ?, 1, '001', 'NB01', ?, 'M', 2)"),
             {today, y(0)});
        screen.reset(static_cast<TORVA330*>(gfCreateScreen(330)));
        ASSERT_TRUE(screen);
        screen->resize(1024, 768);
        screen->load();
        filters = &screen->filters();
        entry = screen->correctionTab();
        status = screen->statusTab();
    }
    void TearDown() override
    {
        screen.reset();
        StockFixture::TearDown();
    }

    void pick(QComboBox* box, const QString& text)
    {
        // findText gives -1 for a missing entry, and the ASSERT then ends this helper only: the
        // selection stays as it was and the test runs on.
        const int i = box->findText(text);
        ASSERT_GE(i, 0) << qPrintable(text);
        box->setCurrentIndex(i);
    }
    void shot(const char* name)
    {
        screen->resize(1024, 768);
        // Handling events can post new ones, such as layout work after the resize, so the queue is
        // run several times before the picture is taken.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_TRUE(screen->grab().save(QStringLiteral(QUELMO_BUILD_DIR "/%1.png").arg(QLatin1String(name))));
    }
    QStringList workbooks() const
    {
        QStringList out;
        // The search goes down through the subfolders of the test home, so an export is found at
        // whatever depth it lands there.
        QDirIterator it(home.path(), {QStringLiteral("*.xlsx")}, QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext())
            out << it.next();
        return out;
    }

    TestHome home;
    std::unique_ptr<TORVA330> screen;
    TORVA330Filters* filters = nullptr;
    TORVA330CorrectionTab* entry = nullptr;
    TORVA330StatusTab* status = nullptr;
};

TEST_F(InventoryScreen, StatusTabShowsTheThreeViewsUnderTheBrandsSizesAndExports)
{
    EXPECT_EQ(screen->SSTab1->tabText(0), u("재고보정/등록"));
    EXPECT_EQ(screen->SSTab1->tabText(1), u("재고현황"));
    EXPECT_TRUE(status->Label2_4->text().endsWith(u("   재고현황")));
    EXPECT_EQ(filters->cboYY1[0]->count(), 5);
    EXPECT_EQ(filters->cboYY1[0]->currentText(), y(0).right(2));
    EXPECT_EQ(filters->cboGT29[1]->currentIndex(), 1);
    EXPECT_EQ(filters->cboGT28[1]->itemText(0), u("주부품목"));
    screen->SSTab1->setCurrentIndex(1);

    // Without brand and shop a view lays the grid out empty, and still takes its name and colour.
    status->cmdViewSale2->click();
    EXPECT_EQ(status->viewTitle(), u("년식통합"));
    EXPECT_TRUE(pressed(status->cmdViewSale2));
    EXPECT_EQ(status->SP31->MaxRows(), 0);

    pick(filters->cboBrand[1], u("가브"));
    pick(filters->cboStore[1], u("본점"));
    EXPECT_EQ(status->cboSchool->itemText(0), QStringLiteral(" "));
    EXPECT_EQ(status->cboSchool->count(), 3);

    status->cmdViewSale1->click();
    EXPECT_EQ(status->viewTitle(), u("년식분리"));
    EXPECT_TRUE(pressed(status->cmdViewSale1));
    EXPECT_FALSE(pressed(status->cmdViewSale2));
    EXPECT_EQ(status->SP31->colHeaderRows(), kSizeHeaderRows);
    // In this grid slot k sits in column 8 + k, so slot 1 is column 9 and slot 5 is column 13. The
    // last column, 34, holds the day of the last correction.
    EXPECT_EQ(status->SP31->MaxCols(), 34);
    EXPECT_EQ(status->SP31->text(-1000, 8), QStringLiteral("J"));
    EXPECT_EQ(status->SP31->text(-999, 9), y(0).right(1) + "J1");
    EXPECT_EQ(status->SP31->text(-996, 34), u("최종등록일"));
    ASSERT_EQ(status->SP31->DataRowCnt(), 1);
    EXPECT_EQ(status->SP31->text(1, 5), u("자켓남"));
    EXPECT_EQ(status->SP31->text(1, 6), y(0).right(1) + "N");
    EXPECT_EQ(status->SP31->text(1, 9), QStringLiteral("3"));
    EXPECT_EQ(status->SP31->text(1, 13), QStringLiteral("-2"));
    EXPECT_EQ(status->SP31->foreColor(1, 13), 255) << "negative in red";
    EXPECT_EQ(status->SP31->text(1, 10), QString()) << "a zero shows blank";
    EXPECT_EQ(status->SP31->text(1, 7), QStringLiteral("1"));
    shot("screen330_status");

    status->cmdViewSale3->click();
    EXPECT_EQ(status->viewTitle(), u("이월통합"));
    ASSERT_EQ(status->SP31->DataRowCnt(), 1);
    EXPECT_EQ(status->SP31->text(1, 6), y(0).right(1) + "N");

    status->cmdViewSale2->click();
    ASSERT_EQ(status->SP31->DataRowCnt(), 1);
    // The merged view shows a fixed word where the other two show the code of the model year, such
    // as 5N for 2025.
    EXPECT_EQ(status->SP31->text(1, 6), u("통합"));
    // No workbook may exist before the press, or the single file found afterwards would prove
    // nothing.
    EXPECT_TRUE(workbooks().isEmpty());
    status->cmdExcel->click();
    EXPECT_TRUE(pressed(status->cmdExcel));
    EXPECT_EQ(status->exportCondition(), u("시즌 : ") + filters->cboGT22[1]->currentText() + u("   브랜드 : 가브   매장 : 본점"));
    const QStringList files = workbooks();
    ASSERT_EQ(files.size(), 1);
    EXPECT_TRUE(QFileInfo(files.first()).fileName().startsWith(u("년식통합")));
    status->cmdViewSale1->click();
    EXPECT_FALSE(pressed(status->cmdExcel)) << "a view run turns the export button back";
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(InventoryScreen, CorrectionTabZeroesTheNegativeCellsUnderTheTypedDate)
{
    pick(filters->cboBrand[0], u("가브"));
    pick(filters->cboStore[0], u("본점"));
    EXPECT_EQ(entry->Label2[1]->text(), u("본점"));
    EXPECT_EQ(gridColumn(entry->SP1, 1), (QStringList{u("전체학교"), u("한빛중"), u("별초")}));
    EXPECT_EQ(entry->SP1->text(1, 2), QStringLiteral("**"));
    // The list is 30 rows tall although three names fill it. Row 1, with the code **, stands for
    // all schools.
    EXPECT_EQ(entry->SP1->MaxRows(), 30);

    EXPECT_TRUE(entry->Frame17->isHidden());
    // This press also opens the notice, which is left unanswered here; the steps below do not
    // depend on it.
    entry->cmdViewSch->click();
    EXPECT_EQ(entry->Label2[0]->text(), u("재고보정"));
    EXPECT_FALSE(entry->Frame17->isHidden());
    entry->cboChack->setCurrentIndex(2);

    // No date, then an impossible one: refused before the question, nothing written.
    entry->cmdDelete->click();
    // A missing date gives 22 and an impossible one 8086. The box itself takes month 13 as typed,
    // so 20251301 shows as 2025-13-01 and is caught at the press.
    EXPECT_EQ(sink.numbers(), QList<int>{22});
    sink.clear();
    QTest::keyClicks(entry->txtRegDT, y(0) + QStringLiteral("1301"));
    EXPECT_EQ(entry->txtRegDT->text(), y(0) + QStringLiteral("-13-01")) << "typed digits show as a date";
    entry->cmdDelete->click();
    EXPECT_EQ(sink.numbers(), QList<int>{8086});
    // Only rows of kind D are counted, as the seeded move of kind M sits in the same table.
    EXPECT_EQ(count(QStringLiteral("T_OUTBOUND"), QStringLiteral("OUTBOUNDGB = 'D'")), 0);
    sink.clear();

    const QString typed = QDate::fromString(today, QStringLiteral("yyyyMMdd")).toString(QStringLiteral("yyyy.MM.dd"));
    entry->txtRegDT->clear();
    QTest::keyClicks(entry->txtRegDT, typed);
    EXPECT_EQ(entry->txtRegDT->text(), QDate::fromString(today, QStringLiteral("yyyyMMdd")).toString(QStringLiteral("yyyy-MM-dd")));

    // The question is asked during the click, so its answer has to be waiting in the sink.
    sink.answer({RecordingSink::No});
    entry->cmdDelete->click();
    EXPECT_EQ(sink.numbers(), QList<int>{8084});
    EXPECT_EQ(count(QStringLiteral("T_OUTBOUND"), QStringLiteral("OUTBOUNDGB = 'D'")), 0);
    sink.clear();

    // Only the active cell is set, without a pick; the reload after the run takes its school from
    // there.
    entry->SP1->setActiveCell(1, 1);
    sink.answer({RecordingSink::Yes});
    entry->cmdDelete->click();
    EXPECT_EQ(sink.numbers(), QList<int>{8084});
    // An outbound quantity of -2 brings slot 5 to -2 - (-2) = 0. Slot 1 holds 3, which is not
    // negative, so its O01 stays 0.
    EXPECT_EQ(column(QStringLiteral("SELECT SCHOOLCD || '/' || UNIFORMCD || '/' || CAST(OUTBOUNDSEQ AS VARCHAR(5)) || '/' || "
                                    "CAST(O01 AS VARCHAR(5)) || '/' || CAST(O05 AS VARCHAR(5)) FROM T_OUTBOUND WHERE OUTBOUNDGB = 'D'")),
              QStringList{QStringLiteral("001/NB01/2/0/-2")})
        << "numbered after the day's move; only the negative cell";
    EXPECT_GE(entry->SP4->DataRowCnt(), 1);
    EXPECT_EQ(entry->Label2[2]->text(), u("전체학교")) << "the picked school is loaded again";

    // The status shows the cell at zero and the day as the last correction.
    screen->SSTab1->setCurrentIndex(1);
    pick(filters->cboBrand[1], u("가브"));
    pick(filters->cboStore[1], u("본점"));
    status->cmdViewSale1->click();
    ASSERT_EQ(status->SP31->DataRowCnt(), 1);
    EXPECT_EQ(status->SP31->text(1, 13), QString());
    EXPECT_EQ(status->SP31->text(1, 9), QStringLiteral("3"));
    EXPECT_EQ(status->SP31->text(1, 34), entry->txtRegDT->text());
    screen->SSTab1->setCurrentIndex(0);
    shot("screen330_correction");

    entry->cmdViewUnifom->click();
    EXPECT_TRUE(entry->Frame17->isHidden());
    // Switching to registration puts the box back to its first entry from the 2 chosen above.
    EXPECT_EQ(entry->cboChack->currentIndex(), 0);
    EXPECT_EQ(entry->Label2[0]->text(), u("재고등록"));
}

// The status bar was written only when the screen loaded; every run of the three views
// shows its count, 0 included, and a run that reads nothing (no brand or shop) shows none.
TEST_F(InventoryScreen, EveryViewRunShowsItsCountZeroIncluded)
{
    screen->SSTab1->setCurrentIndex(1);
    pick(filters->cboBrand[1], u("가브"));
    pick(filters->cboStore[1], u("본점"));
    for (QPushButton* button : {status->cmdViewSale1, status->cmdViewSale2, status->cmdViewSale3}) {
        SCOPED_TRACE(qPrintable(button->text()));
        // The grid's row count and the status bar's text are read together, so a text left over
        // from the run before shows up as a mismatch, such as 0 rows beside the message for 1.
        const auto run = [&] {
            button->click();
            return QStringLiteral("%1 %2").arg(status->SP31->DataRowCnt()).arg(screen->statusPanelText(1));
        };
        // Each pass sets this year again, because the pass before it ended on last year's models.
        pick(filters->cboYY1[0], y(0).right(2));
        pick(filters->cboYY1[1], y(0).right(2));
        EXPECT_EQ(run(), u("1 1건의 데이터가 조회되었습니다."));
        pick(filters->cboYY1[0], y(-1).right(2));
        pick(filters->cboYY1[1], y(-1).right(2));
        EXPECT_EQ(run(), u("0 조회된 데이터가 없습니다.")) << "no stock of last year's models";
    }
    pick(filters->cboYY1[0], y(0).right(2));
    pick(filters->cboYY1[1], y(0).right(2));
    // The bar must hold a text first, or finding it empty after the next run would prove nothing.
    status->cmdViewSale1->click();
    ASSERT_EQ(screen->statusPanelText(1), u("1건의 데이터가 조회되었습니다."));
    filters->cboBrand[1]->setCurrentIndex(0);
    status->cmdViewSale1->click();
    EXPECT_EQ(status->SP31->DataRowCnt(), 0);
    EXPECT_EQ(screen->statusPanelText(1), QString());
    EXPECT_TRUE(sink.shown.isEmpty());
}

// The registration date box refuses an empty date when the user moves on within the screen, and
// lets him go to the tree or another screen without a word.
TEST_F(InventoryScreen, TheDateBoxIsCheckedOnlyWhenTheFocusStaysOnTheScreen)
{
    pick(filters->cboBrand[0], u("가브"));
    pick(filters->cboStore[0], u("본점"));
    entry->cmdViewSch->click();
    // The host is local to the test and so is gone before TearDown destroys the screen it was
    // given.
    ScreenHost host(screen.get());
    // Without an active window the boxes would not get the keyboard focus, and the silence checked
    // below would mean nothing.
    ASSERT_TRUE(host.isActive());
    host.focus(entry->txtRegDT);
    ASSERT_TRUE(entry->txtRegDT->hasFocus());
    host.focus(host.tree);
    host.back();
    host.focus(entry->txtRegDT);
    host.toOtherScreen();
    EXPECT_TRUE(host.otherBox->hasFocus());
    EXPECT_TRUE(sink.shown.isEmpty());

    host.back();
    host.focus(entry->txtRegDT);
    // This box is on the same screen, so the move does trigger the check. The empty date gives
    // 8086 here, while the delete button answers it with 22.
    host.focus(entry->cboChack);
    EXPECT_EQ(sink.numbers(), QList<int>{8086});
}
