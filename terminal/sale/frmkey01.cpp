/*
 * Amount keypad that the sale screen opens for a price change or a discount. prepare() sets the
 * title, captions and visible parts, and has to run before the pad is used, because the title text
 * decides what the closing keys mean. Number and editing keys go into m_pad, whose text is echoed
 * in txtKeyIn. Keys 15 and 16 go to confirm(), which stores the amount and the mark and accepts
 * the dialog, so that the caller can read both.
 */
#include "frmkey01.h"


#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The click handlers compare the title label with these two texts, while prepare() writes its own
// literals. Both sides must stay equal: under an unknown title confirm() accepts the dialog
// without storing an amount or a mark.
const QString kPriceChange = QStringLiteral("단가변경");
const QString kDiscount = QStringLiteral("할인");

QFont keyFont(double size = 24)
{
    QFont f;
    f.setFamilies({QStringLiteral("Arial"), QStringLiteral("NanumGothic")});
    f.setPointSizeF(size);
    return f;
}

}  // namespace

frmKey01::frmKey01()
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmKey01"));
    setModal(true);
    setFixedSize(375, 470);
    setStyleSheet(QStringLiteral("frmKey01 { background: #C0FFFF; }"));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 8);
    outer->setSpacing(6);
    auto* band = new QFrame(this);
    band->setStyleSheet(QStringLiteral("QFrame { background: #8080FF; } QLabel { color: yellow; }"));
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(8, 4, 4, 4);
    lblFTitle1 = new QLabel(kPriceChange, band);
    lblFTitle1->setFont(keyFont(14));
    bandRow->addWidget(lblFTitle1, 1);
    lblFExit1 = new QPushButton(QStringLiteral("X"), band);
    lblFExit1->setFixedSize(30, 26);
    lblFExit1->setStyleSheet(QStringLiteral("QPushButton { background: red; color: white; font-weight: bold; }"));
    // A push button in a QDialog is auto-default unless told otherwise, and Enter could then press
    // it.
    lblFExit1->setAutoDefault(false);
    bandRow->addWidget(lblFExit1);
    outer->addWidget(band);

    Shape1 = new QFrame(this);
    auto* info = new QHBoxLayout(Shape1);
    info->setContentsMargins(8, 0, 8, 0);
    for (int i = 0; i < 3; ++i) {
        lblText[size_t(i)] = new QLabel(Shape1);
        info->addWidget(lblText[size_t(i)], i == 0 ? 1 : 0);
    }
    outer->addWidget(Shape1);

    auto* keys = new QGridLayout;
    keys->setContentsMargins(8, 0, 8, 0);
    keys->setSpacing(4);
    // The position is the index cmdButton_Click() receives, so the order is fixed. Key 11 starts
    // blank and takes its caption from m_pad.signCaption() after a key press.
    const char* captions[] = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "만", "", "←", "Del", "천", "단가변경", "특가"};
    for (int i = 0; i < 17; ++i) {
        auto* b = new QPushButton(QString::fromUtf8(captions[i]), this);
        b->setFont(keyFont(i >= 15 ? 16 : 24));
        b->setMinimumHeight(i >= 15 ? 56 : 60);
        b->setAutoDefault(false);
        cmdButton[size_t(i)] = b;
        connect(b, &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
    }
    txtKeyIn = new QLineEdit(this);
    txtKeyIn->setReadOnly(true);
    txtKeyIn->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtKeyIn->setFont(keyFont());
    keys->addWidget(cmdButton[11], 0, 0);
    keys->addWidget(txtKeyIn, 0, 1, 1, 3);
    // Indexes into cmdButton; -1 leaves the cell empty. Grid row 0 already holds the sign key and
    // the entry, hence r + 1: pad[0][3] is 12, so "←" lands in row 1, column 3.
    const int pad[4][4] = {{7, 8, 9, 12}, {4, 5, 6, 13}, {1, 2, 3, 14}, {0, 10, -1, -1}};
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            if (pad[r][c] >= 0)
                keys->addWidget(cmdButton[size_t(pad[r][c])], r + 1, c);
    keys->addWidget(cmdButton[15], 5, 0, 1, 2);
    keys->addWidget(cmdButton[16], 5, 2, 1, 2);
    outer->addLayout(keys, 1);

    connect(lblFExit1, &QPushButton::clicked, this, &frmKey01::lblFExit1_Click);
}

void frmKey01::cmdButton_Click(int index)
{
    if (index == 15) {
        confirm(QStringLiteral("B"), true);
        return;
    }
    if (index == 16) {
        confirm(QStringLiteral("A"), lblFTitle1->text() == kDiscount);
        return;
    }
    // A digit or zeros key over a selected text starts it anew.
    m_pad.press(index, txtKeyIn->hasSelectedText());
    // setText() also drops the selection, so only the first key after selecting counts as typed
    // over a selected text.
    txtKeyIn->setText(m_pad.text());
    cmdButton[11]->setText(m_pad.signCaption());
}

void frmKey01::confirm(const QString& mark, bool amount)
{
    const QString title = lblFTitle1->text();
    // Only the sign of `use` matters here. In a price change key 15 gives "B" with the typed
    // amount and key 16 gives "A" with "0"; for a discount both keys read the pad.
    const int use = title == kPriceChange ? 2 : title == kDiscount ? 6 : -1;
    QString value = QStringLiteral("0");
    if (use >= 0 && amount) {
        const Outcome r = m_pad.value(&value);
        // A refused amount keeps the pad open and leaves m_value and m_mark as they were.
        if (!r.ok()) {
            gsShowOutcome(r);
            return;
        }
    }
    if (use >= 0) {
        m_value = value;
        m_mark = mark;
    }
    accept();
}

void frmKey01::lblFExit1_Click()
{
    reject();
}

void frmKey01::prepare(const KeypadUse& use)
{
    lblFTitle1->setText(use.priceChange ? QStringLiteral("단가변경") : QStringLiteral("할인"));
    Shape1->setVisible(use.priceChange);
    cmdButton[11]->setVisible(use.priceChange);
    if (use.priceChange) {
        for (int i = 0; i < 3; ++i) lblText[size_t(i)]->setText(use.line.at(size_t(i)));
        // Key 16 offers the other price kind: "정가" while the screen is on "S", otherwise "특가".
        cmdButton[16]->setText(use.priceKind != QLatin1String("S") ? QStringLiteral("특가") : QStringLiteral("정가"));
        cmdButton[15]->setText(QStringLiteral("단가변경"));
    } else {
        cmdButton[16]->setText(QStringLiteral("[%] DC"));
        cmdButton[15]->setText(QStringLiteral("[￦] 할인"));
    }
}
