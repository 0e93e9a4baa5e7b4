/*
 * Lists the units of the hand-over book and marks the ticked ones as handed over or taken back.
 * cmdChoice_Click() reads a list into the grid; cmdPayment_Click() sends the ticked units to
 * UnitMarks and, on success, reads the last list again so that the grid shows the new marks.
 */
#include "frmpayment.h"

#include "busyguard.h"
#include "cp949input.h"
#include "messages.h"
#include "spreadgrid.h"
#include "terminalclock.h"
#include "terminalsession.h"
#include "unitmarks.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr long kCreditShade = 0xC0FFFF;
constexpr int kNameCol = 4;

}  // namespace

frmPayment::frmPayment(TerminalSession& session)
    : UnitBookWindow(session, QStringLiteral("지급관리"), {QStringLiteral("조회"), QStringLiteral("미지급")},
                     QStringLiteral("인수자"), {QStringLiteral("지급"), QStringLiteral("지급취소")}, handovercol::Tick)
{
    setObjectName(QStringLiteral("frmPayment"));
    // The receiver's name: 20 characters, twice that in CP949 bytes.
    gsLimitCp949(txtPaymentNM, 40);
    // Code addresses these columns by position: kNameCol is the fourth, "이름", and the check column
    // must agree with handovercol::Tick. Moving a column means changing those numbers too.
    setupGrid({{"접수일", 6, "M"}, {"매장", 0, "M"}, {"No", 5, "M"}, {"이름", 8, "M"}, {"연락처", 14, "M"},
               {"학교", 10, "L"}, {"품명", 15, "L"}, {"Sz", 4, "M"}, {"수량", 4, "M"}, {"확보", 5, "M"},
               {"수선", 5, "M"}, {"□", 4, "M", spread::KindCheck}, {"통보", 5, "M"}, {"지급일시", 13, "M"},
               {"인수자", 10, "M"}, {"메모", 20, "L"}, {"ORDDT", 0, "M"}, {"ORDSEQ", 0, "M"}, {"PKEY", 0, "M"},
               {"RESEQ", 0, "M"}, {"확보일", 0, "M"}, {"수선일", 0, "M"}});
    for (int i = 0; i < 2; ++i)
        connect(cmdPayment[i], &QPushButton::clicked, this, [this, i] { cmdPayment_Click(i); });
}

void frmPayment::cmdChoice_Click(int index)
{
    // The index is cast to HandOverView below, so other values must not get through.
    if (index < 0 || index > 1)
        return;
    chooseList(index);
    // Emptied before the read, so a failed one leaves an empty grid and not the rows of the
    // previous list.
    GRPSP1->setMaxRows(0);
    const auto rows = whileBusy([&] { return m_books.handOverList(HandOverView(index), filter()); });
    if (!rows)
        return;
    showRows(*rows, handovercol::kColumns);
    // Rows count from 0 in the list and from 1 in the grid.
    for (int r = 0; r < rows->size(); ++r)
        if (rows->at(r).credit)
            GRPSP1->setBackColor(r + 1, kNameCol, kCreditShade);
}

void frmPayment::cmdPayment_Click(int index)
{
    if (index < 0 || index > 1)
        return;
    paintPayment(index);
    const QList<UnitKey> units = tickedUnits();
    UnitMarks marks;
    const Outcome outcome = whileBusy([&] {
        if (index == 1)
            return marks.takeBack(units);
        // The date comes from the date box, but the time is the clock's at the press.
        return marks.handOver({dtpPamentDT->date(), terminalclock::now().toString(QStringLiteral("HH:mm")), txtPaymentNM->text()},
                              units);
    });
    gsShowOutcome(outcome);
    if (outcome.ok() && m_lastList >= 0)
        cmdChoice_Click(m_lastList);
}
