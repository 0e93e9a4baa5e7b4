/*
 * Builds the fixed-size parcel dialog and carries values between its widgets and the pad.
 * showPad() pushes the whole pad into the list and boxes, and readBoxes() takes the typed text
 * back; until then edits to the receiver boxes are unknown to the pad. The open sale's fee is the
 * exception, since it reaches the pad on each change. List clicks go to the pad first, and then
 * the marks and count are redrawn from it.
 */
#include "parcelwindow.h"

#include "cp949input.h"
#include "spreadgrid.h"
#include "terminalboxes.h"
#include "texthelpers.h"
#include "windowkit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr long kRed = 255;

void put(SpreadGrid& grid, int row, int col, const QString& text)
{
    gsSpreadSetTextColor(grid, row, col, text, kRed, QString(), QStringLiteral("N"));
}

}  // namespace

ParcelWindow::ParcelWindow(QWidget* parent, bool completed, const QString& notice, const QString& choice0,
                           const QString& choice1)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    pad.completed = completed;
    setWindowTitle(QStringLiteral("택배"));
    setModal(true);
    setFixedSize(1006, completed ? 397 : 399);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    lblFExit1 = windowkit::titleBand(this, outer, QStringLiteral("택배"));
    auto* body = new QWidget(this);
    body->setAutoFillBackground(true);
    body->setStyleSheet(QStringLiteral("background: rgb(224, 224, 224);"));
    auto* row = new QHBoxLayout(body);
    outer->addWidget(body, 1);

    GRPSP1 = new SpreadGrid(body);
    gsSpreadInit(*GRPSP1, QStringLiteral("굴림체"), 11, 18, 25, 0, 12632256, 3, false, false, 1);
    GRPSP1->setMaxRows(0);
    GRPSP1->setMaxCols(ParcelPad::kColumns);
    // Grid columns count from 1, so the order of these headers has to follow ParcelPad::Column.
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
    Label2_3 = new QLabel(notice, body);
    Label2_3->setFont(QFont(QStringLiteral("굴림체"), completed ? 12 : 11));
    Label2_3->setWordWrap(true);
    Label2_3->setStyleSheet(QStringLiteral("color: blue;"));
    fields->addWidget(Label2_3, 0, 0, 1, 4);
    const char* captions[6] = {"이름", "연락처", "배송지", "주의사항", "배송량", "택배료"};
    // The index i is also the place in txtDelivery. Address and notes go to txtAddr and txtMemo
    // instead, so txtDelivery[2] and txtDelivery[3] stay null and must not be dereferenced.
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
        // The box is created even when hidden, because showPad() and readBoxes() use
        // txtDelivery[5] for both kinds of sale.
        if (i == 5 && completed) {
            // The fee of a completed sale's parcel is not changed here.
            e->hide();
            e->setEnabled(false);
            caption->hide();
            continue;
        }
        // Count and fee share grid row 5, the count in columns 0 and 1, the fee in columns 2 and
        // 3.
        if (i >= 4) {
            fields->addWidget(caption, 5, i == 4 ? 0 : 2);
            fields->addWidget(e, 5, i == 4 ? 1 : 3);
            continue;
        }
        fields->addWidget(caption, 1 + i, 0);
        fields->addWidget(e, 1 + i, 1, 1, 3);
    }
    gsLimitCp949(txtDelivery[0], 40);
    txtDelivery[1]->setMaxLength(13);
    gsTelBox(txtDelivery[1]);
    // The count is derived from the ticks, so it is display only and readBoxes() does not read it.
    txtDelivery[4]->setEnabled(false);
    cmdChoice[0] = windowkit::button(body, choice0, 44);
    cmdChoice[1] = windowkit::button(body, choice1, 44);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdChoice[0]);
    buttons->addWidget(cmdChoice[1]);
    fields->addLayout(buttons, 6, 0, 1, 4);
    row->addLayout(fields, 2);

    connect(lblFExit1, &QPushButton::clicked, this, &QDialog::reject);
    connect(GRPSP1, &SpreadGrid::clicked, this, &ParcelWindow::GRPSP1_Click);
    if (!completed) {
        // The fee box: grouped as typed, never above what a fee holds; "선불" only for a fee.
        connect(txtDelivery[5], &QLineEdit::textChanged, this, [this] {
            // Text that does not fit is replaced by the last accepted one: a further digit after
            // 999,999,999 is undone. setText() fires this handler again, but m_lastFee passes the
            // check, so it goes no deeper. It starts empty, which also fits.
            if (!ParcelPad::feeFits(txtDelivery[5]->text())) {
                txtDelivery[5]->setText(m_lastFee);
                return;
            }
            gsNumberFormat(txtDelivery[5]);
            // Read after the formatter has run, so that m_lastFee and the pad hold the text the
            // box now shows.
            m_lastFee = txtDelivery[5]->text();
            pad.fee = m_lastFee;
            cmdChoice[0]->setEnabled(pad.prepaidEnabled());
        });
    }
}

// Redraws just the mark column and the count, the parts a click can change. It relies on showPad()
// having sized the grid for the current lines.
void ParcelWindow::showMarks()
{
    for (int r = 1; r <= pad.lines.size(); ++r)
        put(*GRPSP1, r, ParcelPad::Mark, pad.lines.at(r - 1).value(ParcelPad::Mark - 1));
    txtDelivery[4]->setText(pad.count);
}

void ParcelWindow::showPad()
{
    // The rows must exist before they are filled. Grid rows count from 1 and pad lines from 0, so
    // grid row 3 shows pad.lines[2].
    GRPSP1->setMaxRows(int(pad.lines.size()));
    for (int r = 1; r <= pad.lines.size(); ++r)
        for (int c = 1; c <= ParcelPad::kColumns; ++c)
            put(*GRPSP1, r, c, pad.lines.at(r - 1).value(c - 1));
    txtDelivery[0]->setText(pad.name);
    txtDelivery[1]->setText(pad.tel);
    txtAddr->setPlainText(pad.addr);
    txtMemo->setPlainText(pad.memo);
    txtDelivery[4]->setText(pad.count);
    txtDelivery[5]->setText(pad.fee);
    if (!pad.completed) {
        // Setting the fee text fires the change handler only if the text differs, so an empty fee
        // in an empty box would leave the button's state untouched without this call.
        cmdChoice[0]->setEnabled(pad.prepaidEnabled());
        paintKinds();
    }
}

// The kind is not read here because the pad already holds it. A completed sale's hidden fee comes
// back too, but parcelRow() ignores it.
void ParcelWindow::readBoxes()
{
    pad.name = txtDelivery[0]->text();
    pad.tel = txtDelivery[1]->text();
    pad.addr = txtAddr->toPlainText();
    pad.memo = txtMemo->toPlainText();
    pad.fee = txtDelivery[5]->text();
}

// An empty kind leaves both buttons in the unchosen colour. The literals must equal the kinds that
// ParcelPad stores.
void ParcelWindow::paintKinds()
{
    // The chosen kind light yellow, the other light green.
    windowkit::paint(cmdChoice[0], pad.kind == QStringLiteral("선불") ? windowkit::kChosenButton : windowkit::kListButton);
    windowkit::paint(cmdChoice[1], pad.kind == QStringLiteral("무상") ? windowkit::kChosenButton : windowkit::kListButton);
}

void ParcelWindow::GRPSP1_Click(int col, int row)
{
    pad.click(col, row);
    showMarks();
}
