#include "reservefixture.h"

#include "frmreserve.h"
#include "multiselectpicker.h"
#include "spreadgrid.h"
#include "terminalsession.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

// The board over three completed sales of shop 01: order 001 with two reserved units, 002 with
// one reserved unit whose line is altered, 003 with an altered unit only.
class ReserveBoardScreen : public ReserveFixture {
protected:
    void SetUp() override
    {
        ReserveFixture::SetUp();
        if (HasFatalFailure())
            return;
        session.store = shop;
        session.printer.setEndWait(0);
        for (const char* seq : {"001", "002", "003"}) {
            Head h;
            h.ordDt = today;
            h.ordSeq = QLatin1String(seq);
            h.receiptNo = QStringLiteral("1") + QLatin1String(seq);
            head(h);
            Line l;
            l.ordDt = today;
            l.ordSeq = QLatin1String(seq);
            const QString pkey = line(l);
            const int units = QLatin1String(seq) == QLatin1String("001") ? 2 : 1;
            for (int reseq = 1; reseq <= units; ++reseq) {
                Unit x;
                x.ordDt = today;
                x.ordSeq = QLatin1String(seq);
                x.pkey = pkey;
                x.reseq = reseq;
                x.reserveDt = QLatin1String(seq) == QLatin1String("003") ? QString("") : kPending;
                x.repairDt = QLatin1String(seq) == QLatin1String("001") ? QString("") : kPending;
                unit(x);
            }
        }
    }

    static QStringList ticks(const frmReserve& board)
    {
        QStringList out;
        for (int r = 1; r <= board.GRPSP1->DataRowCnt(); ++r)
            out << (board.GRPSP1->value(r, frmReserve::kTickCol) == QLatin1String("1") ? "1" : "0");
        return out;
    }

    TerminalSession session;
};

// The board opens empty on its defaults; a list fills one row per unit; the header of the tick
// column ticks every row, or clears them all when the first is ticked; "TAG" prints the ticked
// orders and unticks their rows.
TEST_F(ReserveBoardScreen, ListTickAllAndTag)
{
    frmReserve board(session);
    EXPECT_EQ(board.GRPSP1->MaxRows(), 30);
    EXPECT_EQ(board.GRPSP1->DataRowCnt(), 0);
    EXPECT_EQ(board.cboYY[0]->count(), 6);
    EXPECT_EQ(board.cboYY[0]->currentIndex(), 0);
    EXPECT_EQ(board.cboYY[1]->currentIndex(), 5);
    EXPECT_TRUE(board.optSeason[0]->isChecked());
    EXPECT_TRUE(board.optSchDivi[0]->isChecked());
    EXPECT_EQ(board.cboKeep->currentText(), QStringLiteral("자동발행"));
    EXPECT_EQ(board.cmdSerchSch->text(), QStringLiteral("전체"));
    // Nothing listed yet: the header click and the buttons find no row.
    board.GRPSP1_Click(frmReserve::kTickCol, 0);
    board.cmdKeepPrt_Click();
    EXPECT_TRUE(printed().isEmpty());

    board.cmdChoice_Click(1);
    EXPECT_EQ(board.lastList(), 1);
    ASSERT_EQ(board.GRPSP1->MaxRows(), 3);
    EXPECT_EQ(board.GRPSP1->text(1, 2), QStringLiteral("1002"));
    EXPECT_EQ(board.GRPSP1->text(1, 10), kPending);
    EXPECT_EQ(ticks(board), QStringList({"0", "0", "0"}));
    board.GRPSP1_Click(frmReserve::kTickCol, 1);
    EXPECT_EQ(ticks(board), QStringList({"0", "0", "0"}));
    board.GRPSP1_Click(frmReserve::kTickCol, 0);
    EXPECT_EQ(ticks(board), QStringList({"1", "1", "1"}));
    board.GRPSP1_Click(frmReserve::kTickCol, 0);
    EXPECT_EQ(ticks(board), QStringList({"0", "0", "0"}));

    // The window as a 1024 x 768 display shows it, saved in the build folder for a look.
    board.show();
    const QPixmap shot = board.grab();
    EXPECT_LE(shot.width(), 1024);
    EXPECT_LE(shot.height(), 768);
    shot.save(QStringLiteral(QUELMO_BUILD_DIR "/frmReserve.png"));

    board.GRPSP1->setValue(2, frmReserve::kTickCol, "1");
    board.GRPSP1->setValue(3, frmReserve::kTickCol, "1");
    board.cmdKeepPrt_Click();
    EXPECT_EQ(printed().count(QByteArray("\x1bi")), 1);
    EXPECT_EQ(ticks(board), QStringList({"0", "0", "0"}));
    EXPECT_TRUE(sink.shown.isEmpty());

    // Enter in the name box lists with index 0.
    board.txtName->setText(u("없는이름"));
    QTest::keyClick(board.txtName, Qt::Key_Return);
    EXPECT_EQ(board.lastList(), 0);
    EXPECT_EQ(board.GRPSP1->MaxRows(), 0);
}
