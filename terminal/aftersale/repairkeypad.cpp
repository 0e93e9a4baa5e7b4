/*
 * Builds the alteration keypad and ties its controls to the AlterationPad held in `pad`. A click
 * changes the pad first and refresh() then redraws the controls from it, so the pad and not the
 * widgets holds the state of the items, number, unit and due date. Memo and fee are the exception:
 * they live in their edit boxes alone. open() and setPieceChoices() change the pad without
 * redrawing, so a refresh() has to follow them. The two finish buttons store nothing here; they
 * emit finished() with their kind.
 */
#include "repairkeypad.h"

#include "terminalclock.h"
#include "terminaltext.h"
#include "windowkit.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The one highlight style; setting an empty style sheet in its place puts a button back to its
// normal look.
const QString kLit = QStringLiteral("background: rgb(255, 255, 192);");

}  // namespace

RepairKeypad::RepairKeypad(QWidget* parent)
    : QWidget(parent)
{
    const QFont gulim(QStringLiteral("굴림체"), 12, QFont::Bold);
    const QFont arial(QStringLiteral("Arial"), 24, QFont::Bold);
    const auto label = [&](const QString& text, bool border) {
        auto* l = new QLabel(text, this);
        l->setFont(gulim);
        if (border)
            l->setFrameShape(QFrame::Box);
        return l;
    };
    const auto key = [&](const QString& text, const QFont& font) {
        auto* b = windowkit::button(this, text, 48);
        b->setFont(font);
        return b;
    };

    auto* outer = new QHBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 8);

    // Left: item name, pieces, the measured items beside their details.
    auto* left = new QGridLayout;
    lblText[0] = label(QString(), true);
    lblText[1] = label(QString(), true);
    lblText[2] = label(QString(), false);
    lblText[2]->hide();
    cboPic = new QComboBox(this);
    cboPic->setFont(gulim);
    left->addWidget(lblText[0], 0, 0, 1, 2);
    left->addWidget(cboPic, 1, 0);
    left->addWidget(lblText[1], 1, 1);
    // The first four items have a detail button beside them: item 2 and detail 2 share grid row 4,
    // in columns 0 and 1. Items 4 to 9 have none and are placed on the right further down.
    for (int i = 0; i < 4; ++i) {
        cmdEdit1[size_t(i)] = key(pad.items().at(i), gulim);
        cmdEdit2[size_t(i)] = key(pad.details().at(i), gulim);
        left->addWidget(cmdEdit1[size_t(i)], 2 + i, 0);
        left->addWidget(cmdEdit2[size_t(i)], 2 + i, 1);
    }
    outer->addLayout(left, 3);

    // Middle: number box, unit and the keypad 1-2-3, 4-5-6, 7-8-9, Del-0-←.
    auto* mid = new QGridLayout;
    txtKeyIn = new QLineEdit(this);
    txtKeyIn->setReadOnly(true);
    txtKeyIn->setAlignment(Qt::AlignCenter);
    txtKeyIn->setFont(arial);
    cboUnit = new QComboBox(this);
    cboUnit->setFont(gulim);
    cboUnit->addItems({QStringLiteral(" "), QStringLiteral("Cm"), QStringLiteral("inch")});
    mid->addWidget(txtKeyIn, 0, 0, 1, 2);
    mid->addWidget(cboUnit, 0, 2);
    // Three keys to a row below the number box: 6 gives row 1 + 5 / 3 = 2 and column 5 % 3 = 2,
    // the right end of the second key row.
    for (int d = 1; d <= 9; ++d) {
        cmdButton[size_t(d)] = key(QString::number(d), arial);
        mid->addWidget(cmdButton[size_t(d)], 1 + (d - 1) / 3, (d - 1) % 3);
    }
    // The indexes follow the button array, where 10 and 11 are the finish buttons, so these two
    // keys take 13 and 12.
    cmdButton[13] = key(QStringLiteral("Del"), arial);
    cmdButton[0] = key(QStringLiteral("0"), arial);
    cmdButton[12] = key(QStringLiteral("←"), arial);
    mid->addWidget(cmdButton[13], 4, 0);
    mid->addWidget(cmdButton[0], 4, 1);
    mid->addWidget(cmdButton[12], 4, 2);
    outer->addLayout(mid, 3);

    // Right: the text lines, the plain items, memo, due date, fee and the finish buttons.
    auto* right = new QVBoxLayout;
    // Taken by reference to the pointer, so the new label is stored in the array itself.
    for (QLabel*& l : lblEdit) {
        l = label(QString(), true);
        l->setMinimumHeight(26);
        right->addWidget(l);
    }
    auto* plain = new QHBoxLayout;
    for (int i = 4; i < 10; ++i) {
        cmdEdit1[size_t(i)] = key(pad.items().at(i), gulim);
        plain->addWidget(cmdEdit1[size_t(i)]);
    }
    right->addLayout(plain);
    auto* fields = new QGridLayout;
    lblTitle[0] = label(QStringLiteral("수선내용"), false);
    lblTitle[1] = label(QStringLiteral("수선비"), false);
    lblTitle[2] = label(QStringLiteral("지급예정일"), false);
    lblTitle[3] = label(QString(), true);
    lblTitle[3]->hide();
    txtEditMemo = new QLineEdit(this);
    txtEditMemo->setFont(gulim);
    txtEditMemo->setMaxLength(200);
    txtEditAMT = new QLineEdit(this);
    txtEditAMT->setFont(gulim);
    txtEditAMT->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    dueDateBox = windowkit::button(this, QString(), 32);
    dueDateBox->setFont(gulim);
    fields->addWidget(lblTitle[0], 0, 0);
    fields->addWidget(txtEditMemo, 0, 1, 1, 3);
    fields->addWidget(lblTitle[2], 1, 0);
    fields->addWidget(dueDateBox, 1, 1);
    fields->addWidget(lblTitle[1], 1, 2);
    fields->addWidget(txtEditAMT, 1, 3);
    right->addLayout(fields);
    auto* finish = new QHBoxLayout;
    cmdButton[10] = key(QStringLiteral("일반수선"), arial);
    cmdButton[11] = key(QStringLiteral("현장지급"), arial);
    finish->addWidget(cmdButton[10]);
    finish->addWidget(cmdButton[11]);
    right->addLayout(finish);
    outer->addLayout(right, 5);

    // Stays a child for ownership, but the popup flag makes it a window of its own, which a click
    // outside it closes.
    DTP1 = new QCalendarWidget(this);
    DTP1->setWindowFlags(Qt::Popup);
    DTP1->hide();

    // The index is captured by value, since the loop variable is gone by the time a button is
    // clicked. The same holds for the two loops below.
    for (int i = 0; i < 10; ++i)
        connect(cmdEdit1[size_t(i)], &QPushButton::clicked, this, [this, i] {
            pad.toggleItem(i);
            refresh();
        });
    for (int d = 0; d < 4; ++d)
        connect(cmdEdit2[size_t(d)], &QPushButton::clicked, this, [this, d] {
            pad.chooseDetail(d);
            refresh();
        });
    // Leaves out 10 and 11, which finish the entry instead of typing. Digits reach the pad as
    // their own value, while 12 and 13 are translated to the pad's Back and Clear.
    for (int k : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13})
        connect(cmdButton[size_t(k)], &QPushButton::clicked, this, [this, k] {
            const int padKey = k == 12 ? KeyPad::Back : k == 13 ? KeyPad::Clear : k;
            // "←" on an empty number does nothing at all.
            if (padKey == KeyPad::Back && pad.number.text().isEmpty())
                return;
            // The second argument tells the pad whether the shown number is selected; the box is
            // read-only but its text can still be marked.
            pad.pressKey(padKey, !txtKeyIn->selectedText().isEmpty());
            refresh();
        });
    connect(cmdButton[10], &QPushButton::clicked, this, [this] { Q_EMIT finished(QStringLiteral("10")); });
    connect(cmdButton[11], &QPushButton::clicked, this, [this] { Q_EMIT finished(QStringLiteral("11")); });
    // activated() comes only from a choice by the user, not from setCurrentIndex(), so refresh()
    // and setPieceChoices() can set the boxes without calling back into the pad.
    connect(cboPic, &QComboBox::activated, this, [this] {
        pad.setPieces(cboPic->currentText());
        refresh();
    });
    connect(cboUnit, &QComboBox::activated, this, [this] {
        if (unitForAll) {
            pad.setUnit(cboUnit->currentText());
        } else {
            // Sets the unit on the pad alone and leaves the rest to view(), without the setUnit()
            // that serves the whole line.
            pad.unit = cboUnit->currentText();
            pad.view();
        }
        refresh();
    });
    connect(dueDateBox, &QPushButton::clicked, this, [this] {
        DTP1->setSelectedDate(QDate::fromString(pad.dueDate, QStringLiteral("yyyy-MM-dd")));
        // A popup is placed in screen coordinates, so the button's lower left corner is converted
        // first.
        DTP1->move(dueDateBox->mapToGlobal(QPoint(0, dueDateBox->height())));
        DTP1->show();
    });
    connect(DTP1, &QCalendarWidget::clicked, this, [this](QDate date) {
        DTP1->hide();
        pad.setDueDate(date.toString(QStringLiteral("yyyy-MM-dd")));
        refresh();
    });
}

// The keypad is a child of `window`, which deletes it; the caller must not.
RepairKeypad* RepairKeypad::inWindow(QDialog* window, const QString& name, int height, const QString& background)
{
    window->setObjectName(name);
    window->setWindowTitle(QStringLiteral("수 선"));
    window->setModal(true);
    window->setFixedSize(974, height);
    window->setAutoFillBackground(true);
    // The selector names this one dialog, so the background is not inherited by the controls
    // inside it; it matches only because the object name set above is the same `name`.
    window->setStyleSheet(QStringLiteral("QDialog#%1 { background: %2; }").arg(name, background));
    auto* outer = new QVBoxLayout(window);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QPushButton* close = windowkit::titleBand(window, outer, QStringLiteral("수 선"));
    auto* pad = new RepairKeypad(window);
    outer->addWidget(pad, 1);
    QObject::connect(close, &QPushButton::clicked, window, &QDialog::reject);
    return pad;
}

void RepairKeypad::open(const alterationentry::Opening& o)
{
    // The rows are loaded first, so the due date and unit assigned next are those of the opening,
    // whatever load() leaves there.
    pad.load(o.lineRows);
    pad.dueDate = o.dueDate;
    pad.unit = o.unit;
    lightKind(o.kind);
    txtEditMemo->setText(o.memo);
    txtEditAMT->setText(o.fee);
}

// A quantity of 3 gives "3p", "2p", "1p" and hands "3p" to the pad; zero or less gives "0p" alone,
// as the loop then does not run.
void RepairKeypad::setPieceChoices(qint64 quantity)
{
    cboPic->clear();
    if (quantity <= 0)
        cboPic->addItem(QStringLiteral("0p"));
    for (qint64 n = quantity; n >= 1; --n)
        cboPic->addItem(QString::number(n) + QLatin1Char('p'));
    cboPic->setCurrentIndex(0);
    // Passed on by hand, because choosing an entry in code does not fire activated().
    pad.setPieces(cboPic->currentText());
}

// Any kind other than "10" or "11" leaves both buttons unlit.
void RepairKeypad::lightKind(const QString& kind)
{
    cmdButton[10]->setStyleSheet(kind == QLatin1String("10") ? kLit : QString());
    cmdButton[11]->setStyleSheet(kind == QLatin1String("11") ? kLit : QString());
}

// Each item has its own flag, so several can be lit, while the detail is a single index and lights
// one button at most. The item name, memo and fee are not touched here.
void RepairKeypad::refresh()
{
    for (int i = 0; i < 10; ++i)
        cmdEdit1[size_t(i)]->setStyleSheet(pad.itemOn[size_t(i)] ? kLit : QString());
    for (int d = 0; d < 4; ++d)
        cmdEdit2[size_t(d)]->setStyleSheet(pad.detail == d ? kLit : QString());
    lblText[1]->setText(pad.current);
    txtKeyIn->setText(pad.number.text());
    // A unit missing from the box gives -1, and the box then keeps the entry it showed.
    const int u = cboUnit->findText(pad.unit);
    if (u >= 0)
        cboUnit->setCurrentIndex(u);
    // The weekday lookup is given the date without its dashes, yyyyMMdd in place of yyyy-MM-dd.
    const QString plainDate = QString(pad.dueDate).remove(QLatin1Char('-'));
    dueDateBox->setText(pad.dueDate + QStringLiteral(" [") + gfWeekDayName(plainDate) + QLatin1Char(']'));
    lblTitle[3]->setText(pad.dueDate);
    const std::array<QString, 5> lines = pad.textLines();
    for (int i = 0; i < 5; ++i)
        lblEdit[size_t(i)]->setText(lines[size_t(i)]);
}
