#include "frmdelivery2.h"

#include "messages.h"
#include "saleeditframe.h"

#include <QPlainTextEdit>
#include <QPushButton>

frmDelivery2::frmDelivery2(SaleEditFrame* owner)
    : ParcelWindow(owner, true,
                   QStringLiteral("▲ 택배내용 수정\n"
                                  "  1. 택배품목 추가 또는 일부취소는 좌측List에서 선택\n"
                                  "  2. 택배자체를 취소할 경우 [삭제]버튼 클릭\n"
                                  "  3. 배송지 또는 주의사항변경은 하단창에 내용 입력"),
                   QStringLiteral("삭제"), QStringLiteral("저장"))
    , m_owner(owner)
{
    setObjectName(QStringLiteral("frmDelivery2"));
    for (int i = 0; i < 2; ++i)
        connect(cmdChoice[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdChoice_Click(i); });

    // One row per line of the sale, row n being the edit grid's row n.
    const QList<EditLine>& lines = m_owner->editLines();
    const int count = int(m_owner->detail().lines.size());
    QList<QStringList> saleLines;
    for (int r = 1; r <= count; ++r)
        saleLines << lines.value(r - 1).cells().mid(0, ParcelPad::kColumns);
    const SaleParcel p = m_owner->spDelivery.value(0);
    const QStringList stored = m_owner->spDelivery.isEmpty() ? QStringList()
                                                             : QStringList{p.name, p.tel, p.addr, p.memo, p.cnt, p.amt, p.gb};
    pad.load(saleLines, stored, m_owner->infoText(1), m_owner->infoText(3));
    showPad();
}

void frmDelivery2::cmdChoice_Click(int index)
{
    readBoxes();
    if (index == 1) {
        // Checked before anything is handed back: a refused save and then "X" leave the sale as it was.
        if (const int refused = pad.refusal()) {
            gfMessage(refused);
            return;
        }
        const QStringList marks = pad.marks();
        for (int r = 1; r <= marks.size(); ++r)
            m_owner->setLineCell(r, ParcelPad::Mark, marks.at(r - 1));
        if (m_owner->spDelivery.isEmpty())
            m_owner->spDelivery << SaleParcel{};
        SaleParcel& p = m_owner->spDelivery.first();
        const QStringList row = pad.parcelRow({p.name, p.tel, p.addr, p.memo, p.cnt, p.amt, p.gb}, index);
        p = SaleParcel{row.at(0), row.at(1), row.at(2), row.at(3), row.at(4), row.at(5), row.at(6)};
        m_owner->setInfoText(6, p.addr);
        accept();
        return;
    }
    if (!m_owner->spDelivery.isEmpty()) {
        const QString kind = m_owner->spDelivery.first().gb;
        m_owner->spDelivery.first() = SaleParcel{};
        m_owner->spDelivery.first().gb = kind;
    }
    pad.clearUnshipped();
    const QStringList marks = pad.marks();
    for (int r = 1; r <= marks.size(); ++r)
        if (!ParcelPad::shipped(marks.at(r - 1)))
            m_owner->setLineCell(r, ParcelPad::Mark, QString());
    accept();
}
