/*
 * Opens the parcel pad on a completed sale's lines and first parcel, and keeps the result of
 * deleting or saving for the caller. Both buttons work on a copy of the parcels, and m_back is set
 * just before the window accepts, so a refused save leaves nothing behind.
 */
#include "frmdelivery2.h"

#include "messages.h"

#include <QPlainTextEdit>
#include <QPushButton>

frmDelivery2::frmDelivery2(QWidget* parent, const ParcelEditOpening& opening)
    : ParcelWindow(parent, true,
                   QStringLiteral("▲ 택배내용 수정\n"
                                  "  1. 택배품목 추가 또는 일부취소는 좌측List에서 선택\n"
                                  "  2. 택배자체를 취소할 경우 [삭제]버튼 클릭\n"
                                  "  3. 배송지 또는 주의사항변경은 하단창에 내용 입력"),
                   QStringLiteral("삭제"), QStringLiteral("저장"))
    , m_parcels(opening.parcels)
{
    setObjectName(QStringLiteral("frmDelivery2"));
    for (int i = 0; i < 2; ++i)
        connect(cmdChoice[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdChoice_Click(i); });

    const SaleParcel p = m_parcels.value(0);
    // A sale without a parcel is passed as an empty list, not as seven empty cells. The order of
    // the cells is the one parcelRow() takes and returns below.
    const QStringList stored = m_parcels.isEmpty() ? QStringList() : QStringList{p.name, p.tel, p.addr, p.memo, p.cnt, p.amt, p.gb};
    pad.load(opening.lines, stored, opening.custName, opening.custTel);
    showPad();
}

void frmDelivery2::cmdChoice_Click(int index)
{
    readBoxes();
    ParcelEditBack back;
    back.parcels = m_parcels;
    if (index == 1) {
        // Checked before anything is handed back: a refused save and then "X" leave the sale as it was.
        if (const int refused = pad.refusal()) {
            gfMessage(refused);
            return;
        }
        // A sale that had no parcel gets an empty one to fill.
        if (back.parcels.isEmpty())
            back.parcels << SaleParcel{};
        SaleParcel& p = back.parcels.first();
        const QStringList row = pad.parcelRow({p.name, p.tel, p.addr, p.memo, p.cnt, p.amt, p.gb}, index);
        p = SaleParcel{row.at(0), row.at(1), row.at(2), row.at(3), row.at(4), row.at(5), row.at(6)};
        back.address = p.addr;
    } else {
        // Deleting blanks the parcel but keeps the entry and its gb. The address stays unset, as
        // only a save gives one.
        if (!back.parcels.isEmpty()) {
            const QString kind = back.parcels.first().gb;
            back.parcels.first() = SaleParcel{};
            back.parcels.first().gb = kind;
        }
        // A shipped line keeps its date; the others lose their mark.
        pad.clearUnshipped();
    }
    back.marks = pad.marks();
    m_back = back;
    accept();
}
