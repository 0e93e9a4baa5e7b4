#include "frmdelivery.h"

#include "messages.h"
#include "terminalsession.h"

#include <QLineEdit>
#include <QPushButton>

namespace {

// The sale screen's columns the list shows: school name, item, ST, size, quantity, reservation,
// alteration and parcel marks.
constexpr int kSaleColumns[ParcelPad::kColumns] = {2, 4, 7, 9, 10, 15, 16, 20};
constexpr int kSaleMarkCol = 20;

}  // namespace

frmDelivery::frmDelivery(TerminalSession& session)
    : ParcelWindow(nullptr, false, QStringLiteral("◁◁ 배송품목 선택 후 인수자 및 배송지를 입력하여 주십시오."),
                   QStringLiteral("선불"), QStringLiteral("무상"))
    , m_session(session)
{
    setObjectName(QStringLiteral("frmDelivery"));
    for (int i = 0; i < 2; ++i)
        connect(cmdChoice[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdChoice_Click(i); });

    QList<QStringList> lines;
    for (const QStringList& sale : m_session.handOver.lines) {
        QStringList row;
        for (int c : kSaleColumns)
            row << sale.value(c - 1);
        lines << row;
    }
    pad.load(lines, m_session.handOver.parcel, m_session.order.custName, m_session.order.custTel);
    showPad();
}

void frmDelivery::cmdChoice_Click(int index)
{
    readBoxes();
    pad.pressKind(index);
    txtDelivery[5]->setText(pad.fee);
    paintKinds();
    // Checked before anything is handed back: a refused finish and then "X" leave the sale as it was.
    if (const int refused = pad.refusal()) {
        gfMessage(refused);
        return;
    }
    SaleScreenHandOver& out = m_session.handOver;
    const QStringList marks = pad.marks();
    for (int r = 0; r < out.lines.size() && r < marks.size(); ++r) {
        QStringList& line = out.lines[r];
        while (line.size() < kSaleMarkCol)
            line << QString();
        line[kSaleMarkCol - 1] = marks.at(r);
    }
    out.parcel = pad.parcelRow(out.parcel, index);
    out.gridsBack = true;
    accept();
}
