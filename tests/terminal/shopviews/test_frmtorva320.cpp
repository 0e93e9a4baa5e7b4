/*
 * Drives the transfer screen frmTORVA320 through its widgets and compares grid, table rows and
 * exported workbook with the fixture's data. Changing the level relabels the five size header
 * rows, a view button fills SP4, and the delete button acts on the rows ticked there. The export
 * then describes the view that ran last. Each test gets its screen from open(), and the fixture
 * destroys it before the session behind it is torn down.
 */
#include "transferfixture.h"

#include "excelexport.h"
#include "frmtorva320.h"
#include "gridtexts.h"
#include "spreadgrid.h"
#include "testhome.h"
#include "workbook.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <memory>

namespace {

QStringList items(QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
    return out;
}

// The size-table letter and first label of each of the five header rows.
QStringList headers(SpreadGrid* grid)
{
    QStringList out;
    // The header rows are addressed as -1000 to -996. A labelled row reads like "J:J25H", and a
    // blank one leaves just the colon.
    for (int h = 0; h < 5; ++h) out << grid->text(-1000 + h, 9) + QLatin1Char(':') + grid->text(-1000 + h, 10);
    return out;
}

class TransferScreen : public TransferTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        TransferTest::SetUp();
        setExcelOpener([](const QString&) { return true; });
        december();
    }
    void TearDown() override
    {
        // The screen was built on the session, so it must be gone before the base class tears
        // down.
        screen.reset();
        setExcelOpener({});
        TransferTest::TearDown();
    }
    // The fixture keeps ownership: callers must not delete the pointer, and a second call destroys
    // the earlier screen.
    frmTORVA320* open()
    {
        screen = std::make_unique<frmTORVA320>(session);
        return screen.get();
    }

    TestHome home;
    std::unique_ptr<frmTORVA320> screen;
};

TEST_F(TransferScreen, StartUpDefaults)
{
    frmTORVA320* s = open();
    EXPECT_TRUE(s->started());
    EXPECT_EQ(s->currentModelYear(), QStringLiteral("2026"));
    EXPECT_EQ(s->lblYY->text(), QStringLiteral("26"));
    EXPECT_EQ(items(s->cboYY), (QStringList{QStringLiteral("26"), QStringLiteral("25"), QStringLiteral("24"), QStringLiteral("23")}));
    // The years run downwards from the current one, so index 3 is "23", the oldest offered.
    EXPECT_EQ(s->cboYY->currentIndex(), 3);
    // The terminal's clock stands on 15 December 2026: the period is the three months before.
    EXPECT_EQ(s->dtpEnd->date(), QDate(2026, 9, 15));
    // Mind the names: dtpEnd holds the first day of the period and dtpStart the last.
    EXPECT_EQ(s->dtpStart->date(), QDate(2026, 12, 15));
    EXPECT_EQ(items(s->cboOutStore), (QStringList{QStringLiteral("(전체)"), QStringLiteral("강남점"), QStringLiteral("본점")}));
    EXPECT_EQ(s->cboOutStore->currentIndex(), 0);
    EXPECT_EQ(s->cboGT25->count(), 4);
    EXPECT_EQ(s->cboGT25->itemText(0), QStringLiteral("중고등"));
    EXPECT_EQ(s->cboGT22->currentText(), QStringLiteral("(전체)"));
    EXPECT_EQ(s->cboGT23->currentText(), QStringLiteral("(전체)"));
    // The brand's other shop, then the other brands' shops, then the receivers typed in the period.
    EXPECT_EQ(items(s->cboInStore),
              (QStringList{QStringLiteral("(전체)"), QStringLiteral("강남점"), QStringLiteral("타사점"), QStringLiteral("O'Neil 상사")}));
    EXPECT_EQ(s->lblBrand->text(), QStringLiteral("퀠모"));
    // The size labels come with the first layout after the start-up; the schools with a level or
    // gender chosen.
    EXPECT_EQ(s->SP4->MaxRows(), 40);
    EXPECT_EQ(headers(s->SP4), QStringList(5, QStringLiteral(":")));
    EXPECT_EQ(s->SP4->text(-1000, 1), QStringLiteral("등록일"));
    EXPECT_EQ(s->cboSchool->count(), 0);
    EXPECT_GT(s->cboUniform->count(), 1);
}

TEST_F(TransferScreen, HeaderRowsAfterASmallerScopeAreBlank)
{
    frmTORVA320* s = open();
    s->cboGT25->setCurrentIndex(1);
    EXPECT_EQ(headers(s->SP4), (QStringList{QStringLiteral("J:J25H"), QStringLiteral("J:J26H"), QStringLiteral("P:P26H"),
                                            QStringLiteral("T:T26H"), QStringLiteral(":")}));
    EXPECT_EQ(items(s->cboSchool), (QStringList{QStringLiteral(" "), QStringLiteral("한빛중")}));
    // The previous choice filled four header rows and this one needs two, so the P and T rows must
    // be wiped and not keep their old labels.
    s->cboGT25->setCurrentIndex(3);
    EXPECT_EQ(headers(s->SP4), (QStringList{QStringLiteral("J:J25L"), QStringLiteral("J:J26L"), QStringLiteral(":"),
                                            QStringLiteral(":"), QStringLiteral(":")}));
    EXPECT_EQ(items(s->cboSchool), (QStringList{QStringLiteral(" "), QStringLiteral("꼬마")}));
    // Changing the level alone lists nothing, so the grid keeps its 40 starting rows.
    EXPECT_EQ(s->SP4->MaxRows(), 40);
}

TEST_F(TransferScreen, ViewsDeletionAndExport)
{
    frmTORVA320* s = open();
    // Moves the first day of the period, which now runs from 1 to 15 December.
    s->dtpEnd->setDate(QDate(2026, 12, 1));
    s->cboYY->setCurrentIndex(1);
    QTest::mouseClick(s->cmdView[0], Qt::LeftButton);
    ASSERT_EQ(s->SP4->MaxRows(), 6);
    // Column 9 names the size table and the size slots start at column 10, so the last "5" stands
    // under the label J25H checked below.
    EXPECT_EQ(gridRow(s->SP4, 1).mid(0, 11),
              (QStringList{QStringLiteral("26-12-10"), QStringLiteral("본점"), QStringLiteral("O'Neil 상사"), QStringLiteral("한빛중"),
                           QStringLiteral("남"), QStringLiteral("동복자켓(남)"), QStringLiteral("5N"), QStringLiteral("5"),
                           QStringLiteral("J"), QStringLiteral("5"), QString()}));
    EXPECT_EQ(s->SP4->text(1, 34), QStringLiteral("1210"));
    EXPECT_EQ(s->SP4->text(2, 34), QString());
    EXPECT_EQ(s->SP4->text(6, 8), QStringLiteral("-1"));
    EXPECT_EQ(s->SP4->text(-1000, 10), QStringLiteral("J25H"));

    // "삭제" asks even with nothing ticked; Yes then deletes nothing.
    sink.answer({RecordingSink::Yes});
    // The answer is queued before the press because the question is asked and answered within the
    // click.
    QTest::mouseClick(s->cmdDelete, Qt::LeftButton);
    EXPECT_EQ(sink.shown.value(0).number, 97);
    EXPECT_EQ(s->SP4->MaxRows(), 6);
    sink.clear();

    // The two jackets of the 10th (one row) and the external move of the 12th; No first keeps them.
    s->SP4->setValue(2, 35, QStringLiteral("1"));
    // Column 35 is the tick the deletion reads. The ticks survive the No, so the second press
    // works on the same two rows.
    s->SP4->setValue(6, 35, QStringLiteral("1"));
    sink.answer({RecordingSink::No});
    s->cmdDelete_Click();
    EXPECT_EQ(count(QStringLiteral("T_OUTBOUND")), 11);
    sink.answer({RecordingSink::Yes});
    s->cmdDelete_Click();
    // Two ticked grid rows remove three table rows, 11 to 8, because the two jackets share one
    // grid row.
    EXPECT_EQ(count(QStringLiteral("T_OUTBOUND")), 8);
    // The deletion updates the grid itself: six rows less the two ticked leave four, with no view
    // button pressed.
    EXPECT_EQ(gridColumn(s->SP4, 6), (QStringList{QStringLiteral("동복자켓(남)"), QStringLiteral("셔츠"), QStringLiteral("동복자켓(남)"),
                                                  QStringLiteral("명찰")}));
    // Drops the confirmations, so that the last check proves the view and the export showed no
    // message.
    sink.clear();

    // The export takes the title and condition line of the view that ran.
    QTest::mouseClick(s->cmdView[2], Qt::LeftButton);
    ASSERT_EQ(s->SP4->MaxRows(), 1);
    // Changed after the view ran and before the export, so the screen's choices no longer match
    // the listed view.
    s->cboYY->setCurrentIndex(0);
    QTest::mouseClick(s->cmdExcel, Qt::LeftButton);
    const QString path = s->exportedFile();
    ASSERT_FALSE(path.isEmpty());
    const QMap<QString, QString> cells = sheetCells(path);
    EXPECT_EQ(cells.value(QStringLiteral("A1")), QStringLiteral("이동현황 [외부RT]"));
    // Only the end of the condition line is compared, from the season onwards; its period runs
    // from dtpEnd to dtpStart.
    EXPECT_TRUE(cells.value(QStringLiteral("A2")).endsWith(
        QStringLiteral("시즌 : (전체)   출고매장 : (전체)   조회기간 : 2026-12-01 ~ 2026-12-15")))
        << cells.value(QStringLiteral("A2")).toStdString();
    EXPECT_TRUE(sink.shown.isEmpty());
}

}  // namespace
