#include "frmdelivery2.h"

#include "cp949input.h"
#include "messages.h"
#include "numbers.h"
#include "popupparts.h"
#include "saleeditframe.h"
#include "spreadgrid.h"
#include "terminalboxes.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr long kRed = 255;
const QString kParcel = QStringLiteral("D");

void put(SpreadGrid& grid, int row, int col, const QString& text)
{
    gsSpreadSetTextColor(grid, row, col, text, kRed, QString(), QStringLiteral("N"));
}

}  // namespace

frmDelivery2::frmDelivery2(SaleEditFrame* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint)
    , m_owner(owner)
{
    setObjectName(QStringLiteral("frmDelivery2"));
    setWindowTitle(QStringLiteral("택배"));
    setModal(true);
    setFixedSize(1006, 397);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    lblFExit1 = popupparts::titleBand(this, outer, QStringLiteral("택배"));
    auto* body = new QWidget(this);
    body->setAutoFillBackground(true);
    body->setStyleSheet(QStringLiteral("background: rgb(224, 224, 224);"));
    auto* row = new QHBoxLayout(body);
    outer->addWidget(body, 1);

    GRPSP1 = new SpreadGrid(body);
    gsSpreadInit(*GRPSP1, QStringLiteral("굴림체"), 11, 18, 25, 0, 12632256, 3, false, false, 1);
    GRPSP1->setMaxRows(0);
    GRPSP1->setMaxCols(8);
    int col = 0;
    for (const SpreadColumn& c : {SpreadColumn{"학교", 9, "L"}, SpreadColumn{"품명", 18, "L"}, SpreadColumn{"ST", 4, "M"},
                                  SpreadColumn{"Size", 5, "M"}, SpreadColumn{"수량", 5, "M"}, SpreadColumn{"예약", 5, "M"},
                                  SpreadColumn{"수선", 5, "M"}, SpreadColumn{"택배", 5, "M"}})
        gsSpreadColSet(*GRPSP1, ++col, QString::fromUtf8(c.header), spread::KindStatic, c.width, 100, QString::fromLatin1(c.align));
    gsSpreadColsFrozen(*GRPSP1, 2);
    GRPSP1->setMinimumWidth(540);
    row->addWidget(GRPSP1, 3);

    const QFont font(QStringLiteral("굴림체"), 11);
    auto* fields = new QGridLayout;
    Label2_3 = new QLabel(QStringLiteral("▲ 택배내용 수정\n"
                                         "  1. 택배품목 추가 또는 일부취소는 좌측List에서 선택\n"
                                         "  2. 택배자체를 취소할 경우 [삭제]버튼 클릭\n"
                                         "  3. 배송지 또는 주의사항변경은 하단창에 내용 입력"),
                          body);
    Label2_3->setFont(QFont(QStringLiteral("굴림체"), 12));
    Label2_3->setStyleSheet(QStringLiteral("color: blue;"));
    fields->addWidget(Label2_3, 0, 0, 1, 4);
    const char* captions[6] = {"이름", "연락처", "배송지", "주의사항", "배송량", "택배료"};
    for (int i = 0; i < 6; ++i) {
        auto* caption = new QLabel(QString::fromUtf8(captions[i]), body);
        caption->setFont(font);
        if (i == 2 || i == 3) {
            auto* t = new QPlainTextEdit(body);
            t->setFont(font);
            t->setFixedHeight(52);
            gsLimitCp949(t, 300);
            (i == 2 ? txtAddr : txtMemo) = t;
            fields->addWidget(caption, 1 + i, 0);
            fields->addWidget(t, 1 + i, 1, 1, 3);
            continue;
        }
        auto* e = new QLineEdit(body);
        e->setFont(font);
        e->setAlignment(i >= 4 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
        gsSelectAllOnEntry(e);
        txtDelivery[size_t(i)] = e;
        if (i == 5) {
            // The fee of a completed sale's parcel is not changed here.
            e->hide();
            e->setEnabled(false);
            caption->hide();
            continue;
        }
        fields->addWidget(caption, 1 + i, 0);
        fields->addWidget(e, 1 + i, 1);
    }
    gsLimitCp949(txtDelivery[0], 40);
    txtDelivery[1]->setMaxLength(13);
    gsTelBox(txtDelivery[1]);
    txtDelivery[4]->setEnabled(false);
    cmdChoice[0] = popupparts::button(body, QStringLiteral("삭제"), 44);
    cmdChoice[1] = popupparts::button(body, QStringLiteral("저장"), 44);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdChoice[0]);
    buttons->addWidget(cmdChoice[1]);
    fields->addLayout(buttons, 5, 2, 1, 2);
    row->addLayout(fields, 2);

    connect(lblFExit1, &QPushButton::clicked, this, &QDialog::reject);
    connect(GRPSP1, &SpreadGrid::clicked, this, &frmDelivery2::GRPSP1_Click);
    for (int i = 0; i < 2; ++i)
        connect(cmdChoice[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdChoice_Click(i); });

    // One row per line of the sale, row n being the edit grid's row n.
    const QList<EditLine>& lines = m_owner->editLines();
    const int count = int(m_owner->detail().lines.size());
    GRPSP1->setMaxRows(count);
    for (int r = 1; r <= count; ++r) {
        const QStringList cells = lines.value(r - 1).cells();
        for (int c = 1; c <= 8; ++c)
            put(*GRPSP1, r, c, cells.value(c - 1));
    }
    const SaleParcel p = m_owner->spDelivery.value(0);
    txtDelivery[0]->setText(p.name);
    txtDelivery[1]->setText(p.tel);
    txtAddr->setPlainText(p.addr);
    txtMemo->setPlainText(p.memo);
    txtDelivery[4]->setText(p.cnt);
    txtDelivery[5]->setText(p.amt);
    if (txtDelivery[0]->text().trimmed().isEmpty())
        txtDelivery[0]->setText(m_owner->infoText(1));
    if (txtDelivery[1]->text().trimmed().isEmpty())
        txtDelivery[1]->setText(m_owner->infoText(3));
}

void frmDelivery2::recount()
{
    qint64 sum = 0;
    for (int r = 1; r <= GRPSP1->DataRowCnt(); ++r) {
        const QString mark = GRPSP1->text(r, 8).trimmed();
        if (mark == kParcel || gfMarkDone(mark))
            sum += parseStrictNumber(GRPSP1->text(r, 5), -99999, 99999).value_or(0);
    }
    txtDelivery[4]->setText(QString::number(sum));
}

void frmDelivery2::GRPSP1_Click(int col, int row)
{
    if (row == 0) {
        const QString mark = GRPSP1->text(1, 8) == kParcel ? QString() : kParcel;
        for (int r = 1; r <= GRPSP1->MaxRows(); ++r)
            if (!gfMarkDone(GRPSP1->text(r, 8)))
                put(*GRPSP1, r, 8, mark);
    } else if (col == 8 && row >= 1 && row <= GRPSP1->MaxRows()) {
        if (gfMarkDone(GRPSP1->text(row, 8)))
            return;
        put(*GRPSP1, row, 8, GRPSP1->text(row, 8) == kParcel ? QString() : kParcel);
    }
    recount();
}

void frmDelivery2::cmdChoice_Click(int index)
{
    const int rows = GRPSP1->MaxRows();
    if (index == 1) {
        for (int r = 1; r <= rows; ++r)
            m_owner->setLineCell(r, 8, GRPSP1->text(r, 8));
        if (txtDelivery[0]->text().trimmed().isEmpty() || txtDelivery[1]->text().trimmed().isEmpty()
            || txtAddr->toPlainText().trimmed().isEmpty()) {
            gfMessage(8060);
            return;
        }
        const QString count = txtDelivery[4]->text().trimmed();
        if (count.isEmpty() || count == QLatin1String("0")) {
            gfMessage(8085);
            return;
        }
        if (m_owner->spDelivery.isEmpty())
            m_owner->spDelivery << SaleParcel{};
        SaleParcel& p = m_owner->spDelivery.first();
        p.name = txtDelivery[0]->text();
        p.tel = txtDelivery[1]->text();
        p.addr = txtAddr->toPlainText();
        p.memo = txtMemo->toPlainText();
        p.cnt = txtDelivery[4]->text();
        p.amt = txtDelivery[5]->text();
        m_owner->setInfoText(6, p.addr);
        accept();
        return;
    }
    if (!m_owner->spDelivery.isEmpty()) {
        const QString kind = m_owner->spDelivery.first().gb;
        m_owner->spDelivery.first() = SaleParcel{};
        m_owner->spDelivery.first().gb = kind;
    }
    for (int r = 1; r <= rows; ++r)
        if (!gfMarkDone(GRPSP1->text(r, 8))) {
            m_owner->setLineCell(r, 8, QString());
            put(*GRPSP1, r, 8, QString());
        }
    accept();
}
