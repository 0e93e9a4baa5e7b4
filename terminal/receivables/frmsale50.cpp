#include "frmsale50.h"

#include "busyguard.h"
#include "holds.h"
#include "saleentry.h"
#include "spreadgrid.h"
#include "tenderpad.h"
#include "windowkit.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const QString kPink = QStringLiteral("#FFC0C0");

}  // namespace

frmSale50::frmSale50(TerminalSession& session, CollectionOrigin origin, const ReceivableToCollect& line)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_logic(session, origin)
{
    const QString name = origin == CollectionOrigin::SaleScreen ? QStringLiteral("frmSale51") : QStringLiteral("frmSale50");
    setObjectName(name);
    setWindowTitle(QStringLiteral("P.O.S"));
    setModal(true);
    setStyleSheet(QStringLiteral("QDialog#%1 { background: blue; }").arg(name));
    resize(640, 680);
    // While the window is open the terminal is at the receivable: a hold it took is renewed well
    // within its lapse, so another terminal's collection or refund of it waits for this window.
    auto* hold = new QTimer(this);
    hold->setObjectName(QStringLiteral("holdTimer"));
    hold->setInterval(kHoldLapseSeconds * 1000 / 3);
    connect(hold, &QTimer::timeout, this, &frmSale50::renewHold);
    hold->start();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QLabel* title = nullptr;
    lblFExit1 = windowkit::titleBand(this, outer, QStringLiteral("P.O.S"), &title);
    title->setAlignment(Qt::AlignCenter);
    // "이전화면" is the only way out: it keeps a half-collected receivable from being left.
    lblFExit1->hide();

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setStyleSheet(QStringLiteral("QFrame#Frame1 { background: %1; }").arg(kPink));
    auto* body = new QHBoxLayout(Frame1);
    body->setContentsMargins(10, 10, 10, 10);
    body->setSpacing(10);
    auto* frameBox = new QVBoxLayout;
    frameBox->setContentsMargins(8, 8, 8, 8);
    frameBox->addWidget(Frame1, 1);
    outer->addLayout(frameBox, 1);

    auto* left = new QVBoxLayout;
    SP1 = new SpreadGrid(Frame1);
    SP1->setObjectName(QStringLiteral("SP1"));
    left->addWidget(SP1);

    pad = new TenderPad(this);
    pad->SP2->setParent(Frame1);
    left->addWidget(pad->SP2, 1);
    body->addLayout(left, 1);
    // A collection carries no alteration or parcel fee.
    for (int i : {2, 3}) {
        pad->Label2[size_t(i)]->hide();
        pad->lblText[size_t(i)]->hide();
    }
    pad->Frame2->setStyleSheet(QStringLiteral("QFrame { background: %1; }").arg(kPink));

    auto* right = new QVBoxLayout;
    right->addWidget(pad);
    auto* buttons = new QGridLayout;
    buttons->setSpacing(4);
    const char* captions[] = {"미수금", "카 드", "현 금", "계 좌", "이전화면", "", "", "입금취소", "일시불"};
    const int places[][2] = {{0, 0}, {0, 1}, {0, 2}, {1, 0}, {2, 1}, {0, 0}, {0, 0}, {1, 1}, {1, 2}};
    for (int i = 0; i < 9; ++i) {
        cmdPOSRun[size_t(i)] = windowkit::button(Frame1, QString::fromUtf8(captions[i]), 58);
        cmdPOSRun[size_t(i)]->setObjectName(QStringLiteral("cmdPOSRun%1").arg(i));
        connect(cmdPOSRun[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdPOSRun_Click(i); });
        if (i == 5 || i == 6) {
            cmdPOSRun[size_t(i)]->hide();
            continue;
        }
        buttons->addWidget(cmdPOSRun[size_t(i)], places[i][0], places[i][1]);
    }
    right->addLayout(buttons);
    right->addStretch();
    body->addLayout(right);

    connect(lblFExit1, &QPushButton::clicked, this, &frmSale50::lblFExit1_Click);
    pad->attach(m_logic, [this] { refresh(); });
    m_logic.onBeep = [] { QApplication::beep(); };

    Form_cls_rtn(line);
}

void frmSale50::Form_cls_rtn(const ReceivableToCollect& line)
{
    gsSpreadInit(*SP1, QStringLiteral("굴림체"), 12, 18, 25, 0, 12632256, 0, false, false, 1);
    SP1->setMaxCols(2);
    gsSpreadColSet(*SP1, 1, QStringLiteral("미수금 내역"), spread::KindStatic, 10, 100, QStringLiteral("M"));
    gsSpreadColSet(*SP1, 2, QStringLiteral("미수금 내역"), spread::KindStatic, 10, 100, QStringLiteral("R"));
    gsSpreadHeaderRowMerge(*SP1, 0);
    SP1->setMaxRows(5);
    // The header and five rows whole, without a scroll bar.
    SP1->setFixedHeight(196);
    {
        BusyCursor busy;
        m_logic.setup(line);
    }
    for (int r = 1; r <= 5; ++r) {
        for (int c = 1; c <= 2; ++c)
            gsSpreadSetTextColor(*SP1, r, c, m_logic.summaryText(r, c), 255, QString(), QStringLiteral("N"));
    }
    gsSpreadRowsMerge(*SP1);
    gsSpreadSelectRow(*SP1, 5);
    SP1->setEnabled(false);
    refresh();
}

void frmSale50::refresh()
{
    pad->showPad(m_logic);
    for (QPushButton* b : cmdPOSRun)
        b->setEnabled(m_logic.tenderAreaEnabled());
    cmdPOSRun[8]->setText(m_logic.instalmentCaption());
}

void frmSale50::cmdPOSRun_Click(int index)
{
    act(whileBusy([&] { return m_logic.tender(index); }));
}

void frmSale50::act(const Outcome& reported)
{
    for (const Outcome& n : m_logic.notices())
        gsShowOutcome(n);
    gsShowOutcome(reported);
    switch (m_logic.next()) {
    case Collection::Step::Completed:
        m_completed = true;
        accept();
        return;
    case Collection::Step::Close:
    case Collection::Step::Reload:
    case Collection::Step::HeldElsewhere:
        // Refused for another terminal's work: the opener reads the receivable again.
        accept();
        return;
    case Collection::Step::Instalment:
        refresh();
        pad->openInstalment();
        return;
    default:
        refresh();
        return;
    }
}

void frmSale50::renewHold()
{
    // A box over the window belongs to a step still under way: a statement now would run in the
    // middle of it, and a failure would stack its own box on the clerk's.
    if (QApplication::activeModalWidget() == this)
        m_logic.renewHold();
}

void frmSale50::done(int result)
{
    m_logic.releaseHold();
    QDialog::done(result);
}

void frmSale50::lblFExit1_Click()
{
    act(whileBusy([&] { return m_logic.exit(); }));
}

void frmSale50::reject()
{
    lblFExit1_Click();
}
