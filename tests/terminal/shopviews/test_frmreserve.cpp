#include "reservefixture.h"

#include "frmreserve.h"
#include "multiselectpicker.h"
#include "spreadgrid.h"
#include "terminalclock.h"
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

// "예약확보" on the ticked units of the "미확보" list writes today's date, prints their orders'
// tags (with "자동발행") and lists again without them; "확보취소" takes it back; "수선완료" and
// "완료취소" move an altered unit's marks and back; nothing ticked writes nothing.
TEST_F(ReserveBoardScreen, MarkButtonsWriteTagAndListAgain)
{
    frmReserve board(session);
    const QString stamp = terminalclock::today().toString("yyyyMMdd");
    const auto units = [&] {
        return column("SELECT ORDSEQ || '/' || RESEQ || ':' || RESERVEDT || ':' || REPAIRDT FROM S_REPAIRDETAIL ORDER BY ORDSEQ, RESEQ");
    };
    const QStringList before = units();
    const qint64 audited = auditScalar("SELECT COUNT(*) FROM SQLTEXT").toLongLong();
    board.cmdReserve_Click(0);
    board.cmdChoice_Click(1);
    board.cmdReserve_Click(0);
    EXPECT_EQ(units(), before);
    EXPECT_EQ(auditScalar("SELECT COUNT(*) FROM SQLTEXT").toLongLong(), audited);

    // Rows 2 and 3: the two units of order 001.
    board.GRPSP1->setValue(2, frmReserve::kTickCol, "1");
    board.GRPSP1->setValue(3, frmReserve::kTickCol, "1");
    board.cmdReserve_Click(0);
    EXPECT_EQ(units(), QStringList({"001/1:" + stamp + ":", "001/2:" + stamp + ":", u("002/1:●:●"), u("003/1::●")}));
    EXPECT_EQ(printed().count(QByteArray("\x1bi")), 1);
    EXPECT_EQ(board.GRPSP1->MaxRows(), 1);
    EXPECT_TRUE(sink.shown.isEmpty());

    // Without the automatic tag nothing is printed.
    board.cboKeep->setCurrentIndex(1);
    board.GRPSP1->setValue(1, frmReserve::kTickCol, "1");
    board.cmdReserve_Click(0);
    EXPECT_EQ(printed().count(QByteArray("\x1bi")), 1);
    board.cmdChoice_Click(0);
    ASSERT_EQ(board.GRPSP1->MaxRows(), 4);
    board.GRPSP1_Click(frmReserve::kTickCol, 0);
    board.cmdReserve_Click(1);
    EXPECT_EQ(units(), QStringList({u("001/1:●:"), u("001/2:●:"), u("002/1:●:●"), u("003/1::●")}));

    // Order 002's unit: both marks done today, then both pending again.
    board.cmdChoice_Click(3);
    ASSERT_EQ(board.GRPSP1->MaxRows(), 2);
    board.GRPSP1_Click(frmReserve::kTickCol, 0);
    board.cmdRepair_Click(2);
    EXPECT_EQ(units().at(2), u("002/1:●:●"));
    board.cmdRepair_Click(0);
    EXPECT_EQ(units(), QStringList({u("001/1:●:"), u("001/2:●:"), "002/1:" + stamp + ":" + stamp, "003/1::" + stamp}));
    EXPECT_EQ(board.GRPSP1->MaxRows(), 0);
    board.cmdChoice_Click(4);
    board.GRPSP1_Click(frmReserve::kTickCol, 0);
    board.cmdRepair_Click(1);
    EXPECT_EQ(units(), QStringList({u("001/1:●:"), u("001/2:●:"), u("002/1:●:●"), u("003/1::●")}));
    EXPECT_TRUE(sink.shown.isEmpty());
}

// A press whose third unit the database refuses writes none of them, keeps the ticks, prints no
// tag and lists nothing again.
TEST_F(ReserveBoardScreen, APressFailingOnItsThirdUnitWritesNothing)
{
    frmReserve board(session);
    board.cmdChoice_Click(0);
    ASSERT_EQ(board.GRPSP1->MaxRows(), 4);
    if (onPostgres()) {
        exec("CREATE FUNCTION refuse_001() RETURNS trigger AS $$ BEGIN "
             "IF NEW.ORDSEQ = '001' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
        exec("CREATE TRIGGER refuse_001 BEFORE UPDATE ON S_REPAIRDETAIL FOR EACH ROW EXECUTE FUNCTION refuse_001()");
    } else {
        exec("CREATE TRIGGER refuse_001 BEFORE UPDATE ON S_REPAIRDETAIL WHEN NEW.ORDSEQ = '001' "
             "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    }
    const QStringList before =
        column("SELECT ORDSEQ || '/' || RESEQ || ':' || RESERVEDT || ':' || REPAIRDT FROM S_REPAIRDETAIL ORDER BY ORDSEQ, RESEQ");
    // Rows: 003, 002, 001/1, 001/2 by receipt number downwards; the third ticked unit is 001's.
    for (int r : {2, 3, 1})
        board.GRPSP1->setValue(r, frmReserve::kTickCol, "1");
    board.cmdRepair_Click(0);
    EXPECT_EQ(column("SELECT ORDSEQ || '/' || RESEQ || ':' || RESERVEDT || ':' || REPAIRDT FROM S_REPAIRDETAIL ORDER BY ORDSEQ, RESEQ"),
              before);
    EXPECT_EQ(ticks(board), QStringList({"1", "1", "1", "0"}));
    EXPECT_TRUE(printed().isEmpty());
    EXPECT_FALSE(sink.shown.isEmpty());
    sink.shown.clear();
}

// The board and screen 350 write the same marks through one piece: a unit the board secured keeps
// its day when 350 secures it again a day later, and 350's undo shows on the board's next list.
TEST_F(ReserveBoardScreen, TheBoardAndTheBackOfficeMarkTheSameUnits)
{
    frmReserve board(session);
    board.cmdChoice_Click(1);
    ASSERT_EQ(board.GRPSP1->MaxRows(), 3);
    board.GRPSP1->setValue(1, frmReserve::kTickCol, "1");
    board.cboKeep->setCurrentIndex(1);
    board.cmdReserve_Click(0);
    const QString secured = terminalclock::today().toString("yyyyMMdd");
    const UnitKey unit{"01", today, "002", scalar("SELECT PKEY FROM S_REPAIRDETAIL WHERE ORDSEQ = '002'").toString(), "1"};
    terminalclock::set(QDateTime(terminalclock::today().addDays(1), QTime(9, 0)));
    EXPECT_TRUE(UnitMarks().mark(HeldMark::Secure, {unit}).ok());
    EXPECT_EQ(scalar("SELECT RESERVEDT FROM S_REPAIRDETAIL WHERE ORDSEQ = '002'").toString(), secured);
    EXPECT_TRUE(UnitMarks().mark(HeldMark::Unsecure, {unit}).ok());
    board.cmdChoice_Click(board.lastList());
    EXPECT_EQ(board.GRPSP1->MaxRows(), 3);
}
