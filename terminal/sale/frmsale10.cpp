/*
 * Checkout window for the order open in the session: it shows the summary, takes the payments and
 * closes when the sale is completed, held or left. Form_cls_rtn() loads m_logic from the caller's
 * summary and fills the window. Tender buttons and the exit then call m_logic and pass its Outcome
 * to act(), which shows the messages and turns m_logic.next() into staying open or closing.
 * m_resetSale and m_reloadSale record how the window ended. refresh() redraws the controls from
 * m_logic, so state is changed there and not in the widgets.
 */
#include "frmsale10.h"

#include "terminalsession.h"

#include "busyguard.h"
#include "frmsalewait.h"
#include "owedreceipts.h"
#include "saleentry.h"
#include "saleslips.h"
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
const QString kLightYellow = QStringLiteral("#FFFFC0");

}  // namespace

frmSale10::frmSale10(TerminalSession& session)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_session(session)
    , m_logic(session)
{
    setObjectName(QStringLiteral("frmSale10"));
    setWindowTitle(QStringLiteral("P.O.S"));
    setModal(true);
    setStyleSheet(QStringLiteral("QDialog#frmSale10 { background: blue; }"));
    resize(640, 690);
    // While the window is open the terminal is at the order: its claim is renewed well within
    // its lapse, so other terminals' boxes leave the order out until a dead checkout lets it go.
    auto* claim = new QTimer(this);
    claim->setObjectName(QStringLiteral("claimTimer"));
    // A third of the lapse, in milliseconds: a lapse of 90 seconds would give a tick every 30, so
    // one skipped tick still leaves another before the claim runs out.
    claim->setInterval(kClaimLapseSeconds * 1000 / 3);
    connect(claim, &QTimer::timeout, this, &frmSale10::renewClaim);
    claim->start();

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    QLabel* title = nullptr;
    lblFExit1 = windowkit::titleBand(this, outer, QStringLiteral("P.O.S"), &title);
    title->setAlignment(Qt::AlignCenter);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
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
    gsSpreadInit(*SP1, QStringLiteral("굴림체"), 12, 18, 25, 0, 12632256, 0, false, false, 1);
    SP1->setMaxCols(2);
    gsSpreadColSet(*SP1, 1, QStringLiteral("계산 내역"), spread::KindStatic, 10, 0, QStringLiteral("M"));
    gsSpreadColSet(*SP1, 2, QStringLiteral("계산 내역"), spread::KindStatic, 10, 0, QStringLiteral("R"));
    gsSpreadHeaderRowMerge(*SP1, 0);
    SP1->setMaxRows(5);
    // The header and five rows whole, without a scroll bar.
    SP1->setFixedHeight(196);
    left->addWidget(SP1);

    pad = new TenderPad(this);
    // The pad brings its own grid SP2, but it is shown under the summary on the left, apart from
    // the keys. Frame1 becomes its parent and thus its owner, while the pad still reaches it
    // through its pointer.
    pad->SP2->setParent(Frame1);
    left->addWidget(pad->SP2, 1);
    body->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    right->addWidget(pad);
    auto* buttons = new QGridLayout;
    buttons->setSpacing(4);
    // The position is the number handed to m_logic.tender(), so the captions can't be reordered
    // alone. Three buttons go in a row: index 5 sits in row 1, column 2.
    const char* captions[] = {"미수금", "카 드", "현 금", "계 좌", "", "결 제\n보 류", "이 전\n단 계", "결 제\n취 소", "일시불"};
    for (int i = 0; i < 9; ++i) {
        cmdPOSRun[size_t(i)] = windowkit::button(Frame1, QString::fromUtf8(captions[i]), 58);
        cmdPOSRun[size_t(i)]->setObjectName(QStringLiteral("cmdPOSRun%1").arg(i));
        buttons->addWidget(cmdPOSRun[size_t(i)], i / 3, i % 3);
        connect(cmdPOSRun[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdPOSRun_Click(i); });
    }
    right->addLayout(buttons);
    right->addStretch();
    body->addLayout(right);

    // The manual-entry notice covers the window until it is confirmed.
    Frame4 = new QFrame(this);
    // The notice is in no layout of the window, so Form_cls_rtn() has to size, place and raise it
    // itself.
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Frame4->setStyleSheet(QStringLiteral("QFrame#Frame4 { background: %1; border: 2px solid rgb(0, 64, 128); }").arg(kLightYellow));
    auto* notice = new QVBoxLayout(Frame4);
    const char* lines[] = {"수기 등록 상태입니다.", "처리일자는", "", "입니다."};
    for (int i = 0; i < 4; ++i) {
        lblMsg[size_t(i)] = new QLabel(QString::fromUtf8(lines[i]), Frame4);
        QFont f = windowkit::boxFont(14.25);
        f.setBold(true);
        lblMsg[size_t(i)]->setFont(f);
        lblMsg[size_t(i)]->setAlignment(Qt::AlignCenter);
        notice->addWidget(lblMsg[size_t(i)]);
    }
    auto* noticeButtons = new QHBoxLayout;
    cmdOK = windowkit::button(Frame4, QStringLiteral("확 인"), 44);
    cmdCancle = windowkit::button(Frame4, QStringLiteral("취 소"), 44);
    noticeButtons->addWidget(cmdOK);
    noticeButtons->addWidget(cmdCancle);
    notice->addLayout(noticeButtons);
    Frame4->hide();

    connect(lblFExit1, &QPushButton::clicked, this, &frmSale10::lblFExit1_Click);
    connect(cmdOK, &QPushButton::clicked, this, &frmSale10::cmdOK_Click);
    connect(cmdCancle, &QPushButton::clicked, this, &frmSale10::cmdCancle_Click);
    // Pad and window work on the same Checkout; the callback lets the pad have the whole window
    // redrawn, buttons included.
    pad->attach(m_logic, [this] { refresh(); });
    m_logic.onBeep = [] { QApplication::beep(); };

    setColours(kPink);
}

// The first style is bound to Frame1 by name, but the second has no name and so also colours the
// frames and labels inside pad->Frame2.
void frmSale10::setColours(const QString& colour)
{
    Frame1->setStyleSheet(QStringLiteral("QFrame#Frame1 { background: %1; }").arg(colour));
    pad->Frame2->setStyleSheet(QStringLiteral("QFrame { background: %1; }").arg(colour));
}

// Fills the window for one checkout. For a manual order the notice goes up before the loading
// starts, so it already covers the window when it appears.
void frmSale10::Form_cls_rtn(const CheckoutSummary& summary)
{
    m_resetSale = false;
    if (!m_session.order.posOrder) {
        lblMsg[2]->setText(m_logic.manualNoticeDate());
        Frame4->adjustSize();
        Frame4->move(8, 46);
        Frame4->show();
        Frame4->raise();
    }
    {
        BusyCursor busy;
        m_logic.setup(summary);
    }
    // Grid rows count from 1 and the captions from 0: row 1 takes kSummaryCaptions.at(0).
    for (int r = 1; r <= 5; ++r) {
        SP1->setText(r, 1, Checkout::kSummaryCaptions.at(r - 1));
        SP1->setText(r, 2, m_logic.summaryText(r));
    }
    SP1->setActiveCell(2, 5);
    SP1->setEnabled(false);
    // setup() has run since the notice was filled, so the date is asked for again.
    if (!m_session.order.posOrder)
        lblMsg[2]->setText(m_logic.manualNoticeDate());
    refresh();
    // An order taken back whose payments already cover it completes as soon as the window is up.
    QTimer::singleShot(0, this, [this] {
        if (isVisible() && m_session.order.posOrder && m_logic.loaded() && m_logic.completionDue())
            act(m_logic.finishPaid());
    });
}

void frmSale10::refresh()
{
    pad->showPad(m_logic, m_logic.repairFeeText(), m_logic.parcelFeeText());
    for (QPushButton* b : cmdPOSRun)
        b->setEnabled(m_logic.tenderAreaEnabled());
    // Must follow the loop, which sets all the buttons alike: the receivable button needs its own
    // condition as well.
    cmdPOSRun[0]->setEnabled(m_logic.tenderAreaEnabled() && m_logic.receivableEnabled());
    cmdPOSRun[8]->setText(m_logic.instalmentCaption());
}

// A skipped tick is not made up for; the next one tries again.
void frmSale10::renewClaim()
{
    // A box over the window belongs to a step still under way: a statement now would run in the
    // middle of it, and a failure would stack its own box on the clerk's.
    if (QApplication::activeModalWidget() == this)
        m_logic.renewClaim();
}

void frmSale10::cmdPOSRun_Click(int index)
{
    act(whileBusy([&] { return m_logic.tender(index); }));
}

// Shows what a step reported and carries out what follows. Notices come before the step's own
// outcome, and while next() is Resume the loop runs resume() and reports that too. A tender that
// leads to Resume and then Completed thus shows both outcomes before the receipt is printed and
// the window closes.
void frmSale10::act(const Outcome& reported)
{
    Outcome shown = reported;
    for (;;) {
        for (const Outcome& n : m_logic.notices())
            gsShowOutcome(n);
        gsShowOutcome(shown);
        if (m_logic.next() != Checkout::Step::Resume)
            break;
        shown = whileBusy([&] { return m_logic.resume(); });
    }
    switch (m_logic.next()) {
    case Checkout::Step::Completed:
        // Has to come before the window closes: the receipt is marked as printed under the key of
        // the session's open order, which the sale screen clears when it starts over.
        gsSaleCompletePrint();
        [[fallthrough]];
    case Checkout::Step::Held:
    case Checkout::Step::CompletedElsewhere:
    case Checkout::Step::HeldElsewhere:
        m_resetSale = true;
        accept();
        return;
    case Checkout::Step::Reload:
        m_reloadSale = true;
        accept();
        return;
    case Checkout::Step::Close:
        // Neither flag is set on this way out. The window closes first, so the message about
        // unfinished payments doesn't stack on it.
        QDialog::accept();
        gsTellUnfinishedPayments(m_session);
        return;
    case Checkout::Step::Instalment:
        refresh();
        pad->openInstalment();
        return;
    default:
        refresh();
        return;
    }
}

void frmSale10::lblFExit1_Click()
{
    act(m_logic.exit());
}

// QDialog calls reject() on Escape. The base version is not called, so Escape takes the same path
// as the X button and the window stays open unless act() closes it.
void frmSale10::reject()
{
    lblFExit1_Click();
}


void frmSale10::cmdOK_Click()
{
    // The yellow stays after the notice is gone and marks the checkout as a manual entry.
    setColours(kLightYellow);
    Frame4->hide();
}

void frmSale10::cmdCancle_Click()
{
    accept();
    gsTellUnfinishedPayments(m_session);
}

void frmSale10::gsSaleCompletePrint()
{
    // A sale keyed in by hand after the fact gets no receipt.
    if (!m_session.order.posOrder)
        return;
    // Starts as failed so that a receipt that could not be read back ends in the same message as a
    // failed print. Any other result is shown as the printer call gave it.
    Outcome printed = Outcome::failed();
    {
        // The block ends the busy cursor before the message box opens.
        BusyCursor busy;
        const std::optional<SaleReceipt> receipt = m_logic.completedReceipt();
        if (receipt)
            printed = gsPrintSaleReceipt(m_session.printer, *receipt);
        if (printed.ok())
            gfReceiptPrinted(gfOpenOrderKey(m_session), 0);
    }
    // The sale is complete whatever kept its receipt from the printer (the order not read back,
    // the server lost): the clerk is told so, and where to print it again.
    gsShowOutcome(printed.isFailed() ? Outcome::refused(8056) : printed);
}
