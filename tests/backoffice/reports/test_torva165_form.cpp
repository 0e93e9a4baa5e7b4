/*
 * Runs a correction screen through search, selection, edit and save against two orders of one
 * shop. The fixture stores the orders before it builds the screen. The test then does a full
 * search, a refused entry and a search by number, edits the one row found, and reads the result of
 * the save back from S_ORDERHEAD. The save depends on the row that the narrowed search leaves in
 * the grid.
 */
#include "salesfixture.h"

#include "screenregistry.h"
#include "spreadgrid.h"
#include "torva165.h"

#include <QCoreApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

namespace {

// Screen 165 has no number: its tests build it directly.
class CorrectionScreen : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The fourth character of q_today() leads the prefix, so a 6 there gives 601A and the bill
        // numbers 601A0007 and 601A0008.
        prefix = scalar(QStringLiteral("SELECT SUBSTR(q_today(), 4, 1)")).toString() + QStringLiteral("01A");
        Head h;
        h.billNo = prefix + QStringLiteral("0007");
        order(h);
        Head other = h;
        other.ordSeq = QStringLiteral("002");
        other.billNo = prefix + QStringLiteral("0008");
        order(other);
        screen = std::make_unique<TORVA165>();
        screen->resize(1024, 768);
        screen->load();
        screen->cboStore->setCurrentIndex(screen->cboStore->findText(u("본점")));
    }
    void TearDown() override
    {
        screen.reset();
        SalesFixture::TearDown();
    }
    QString prefix;
    std::unique_ptr<TORVA165> screen;
};

TEST_F(CorrectionScreen, SearchAndSave)
{
    EXPECT_EQ(screen->lblCode->text(), prefix);
    screen->Command1->click();
    EXPECT_EQ(screen->SP2->DataRowCnt(), 2);

    // Letters are refused before anything is searched.
    screen->txtCode->setText(QStringLiteral("7a"));
    screen->txtCode_Enter();
    EXPECT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(screen->SP2->DataRowCnt(), 2);

    screen->txtCode->setText(QStringLiteral("7"));
    screen->txtCode_Enter();
    EXPECT_EQ(screen->txtCode->text(), QStringLiteral("0007"));
    ASSERT_EQ(screen->SP2->DataRowCnt(), 1);
    screen->SP2->setActiveCell(1, 1);
    screen->txtName->setText(u("이영희"));
    QTest::keyClicks(screen->txtTEL, QStringLiteral("0299998888"));
    EXPECT_EQ(screen->txtTEL->text(), QStringLiteral("02-9999-8888"));
    // Nine digits regroup as 2-3-4, so 029999888 reads 02-999-9888. Typing the 8 again restores
    // the ten digits that are saved.
    QTest::keyClick(screen->txtTEL, Qt::Key_Backspace);
    EXPECT_EQ(screen->txtTEL->text(), QStringLiteral("02-999-9888"));
    QTest::keyClicks(screen->txtTEL, QStringLiteral("8"));
    QCoreApplication::processEvents();
    EXPECT_TRUE(screen->grab().save(QStringLiteral(QUELMO_BUILD_DIR "/screen165_save.png")));
    screen->cmdSave->click();
    // The second order must come back unchanged, which shows that the save touched just the active
    // row.
    EXPECT_EQ(column(QStringLiteral("SELECT ORDSEQ || ' ' || CUSTNAME || ' ' || CUSTTEL FROM S_ORDERHEAD ORDER BY ORDSEQ")),
              (QStringList{u("001 이영희 02-9999-8888"), u("002 김철수 010-1234-5678")}));
}

}  // namespace
