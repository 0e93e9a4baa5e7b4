/*
 * Refunds a completed sale payment by payment and, once all is offset, records the return and
 * prints its receipt. m_run holds the payment lines and does the refunding; the window shows them,
 * asks for a reason and, where needed, an identity. A picked row goes through SP2_Click() to
 * cmdReturn_Click(), then to sRefundSave(), which calls sReturnComplete() when the lines are
 * settled. setOpening() has to come before the first show, which loads the sale. lookupStale()
 * makes the lookup search again, and resold() carries a new order back to it.
 */
#include "frmreturn05.h"

#include "terminalsession.h"

#include "busyguard.h"
#include "heldorderview.h"
#include "holds.h"
#include "login.h"
#include "messages.h"
#include "resale.h"
#include "returncompletion.h"
#include "saleentry.h"
#include "spreadgrid.h"
#include "storecontext.h"
#include "terminalclock.h"
#include "tenders.h"
#include "texthelpers.h"
#include "windowkit.h"

#include <QApplication>
#include <QButtonGroup>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Grid colours are numbers with red in the lowest byte, so 255 is full red and 192 the darker red
// of the refund mark.
constexpr long kRed = 255;
constexpr long kMarkBack = 192;         // RGB 192, 0, 0
constexpr long kPlainBack = 0xFFFFFF;   // white
const QString kPink = QStringLiteral("rgb(255, 192, 192)");
const QString kReasonButton = QStringLiteral("rgb(192, 255, 255)");
const QString kReasonChosen = QStringLiteral("rgb(255, 255, 192)");
const QString kNoReason = QStringLiteral("반품사유를 먼저 선택하십시오.");

QFont screenFont(double size = 12, bool bold = false)
{
    QFont f = windowkit::boxFont(size);
    f.setBold(bold);
    return f;
}

QPushButton* button(QWidget* parent, const QString& caption)
{
    auto* b = new QPushButton(caption, parent);
    b->setFont(screenFont(12, true));
    b->setFixedSize(111, 32);
    b->setAutoDefault(false);
    return b;
}

void put(SpreadGrid& grid, int row, int col, const QString& text)
{
    gsSpreadSetTextColor(grid, row, col, text, kRed, QString(), QStringLiteral("N"));
}

}  // namespace

frmReturn05::frmReturn05(TerminalSession& session)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_run(session.store, session.terminalId)
    , m_session(session)
{
    m_run.onBeep = [this] { beep(); };
    setObjectName(QStringLiteral("frmReturn05"));
    setWindowTitle(QStringLiteral("환불"));
    setModal(true);
    buildForm();
    setupGrid();
    // The payment lines a refund held stay held while the window is open, renewed well within
    // their lapse; only while the window itself waits for the clerk, never under a box.
    auto* hold = new QTimer(this);
    hold->setObjectName(QStringLiteral("holdTimer"));
    // A third of the lapse, in milliseconds: a lapse of 90 seconds would give a renewal each 30,
    // so one skipped tick does not yet lose a hold.
    hold->setInterval(kHoldLapseSeconds * 1000 / 3);
    connect(hold, &QTimer::timeout, this, [this] {
        if (QApplication::activeModalWidget() == this)
            m_run.renewHolds();
    });
    hold->start();
}

// Esc, close() and the exit buttons all end here, because QDialog turns the closing of a visible
// dialog into reject() and that into done(). Without the release the lines would stay held until
// their lapse.
void frmReturn05::done(int result)
{
    m_run.releaseHolds();
    QDialog::done(result);
}

void frmReturn05::buildForm()
{
    // Wide enough for every shown column of the grid in this font, the refund mark included.
    setFixedSize(826, 504);
    setAutoFillBackground(true);
    setStyleSheet(QStringLiteral("frmReturn05 { background: %1; }").arg(kPink));

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    lblFExit1 = windowkit::titleBand(this, outer, QStringLiteral("환불"), &lblFTitle1, windowkit::Band::Light);

    auto* body = new QWidget(this);
    body->setObjectName(QStringLiteral("body"));
    body->setStyleSheet(QStringLiteral("QWidget#body { background: %1; }").arg(kPink));
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(4, 6, 4, 4);
    outer->addWidget(body, 1);

    auto* left = new QVBoxLayout;
    Frame1 = new QFrame(body);
    auto* reasons = new QHBoxLayout(Frame1);
    reasons->setContentsMargins(2, 2, 2, 2);
    auto* reasonCaption = new QLabel(QStringLiteral("반품사유"), Frame1);
    reasonCaption->setFont(screenFont());
    reasons->addWidget(reasonCaption);
    auto* group = new QButtonGroup(this);
    group->setExclusive(true);
    const QString captions[4] = {QStringLiteral("단순변심"), QStringLiteral("제품하자"), QStringLiteral("교환불능"),
                                 QStringLiteral("판매수정")};
    for (int i = 0; i < 4; ++i) {
        auto* b = button(Frame1, captions[i]);
        b->setCheckable(true);
        b->setStyleSheet(QStringLiteral("QPushButton { background: %1; } QPushButton:checked { background: %2; }")
                             .arg(kReasonButton, kReasonChosen));
        group->addButton(b, i);
        optReturn[size_t(i)] = b;
        reasons->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { optReturn_Click(i); });
    }
    reasons->addStretch(1);
    left->addWidget(Frame1);

    auto* caption = new QHBoxLayout;
    auto* gridCaption = new QLabel(QStringLiteral("결제내역"), body);
    gridCaption->setFont(screenFont());
    auto* note = new QLabel(QStringLiteral("※ 결제 내역을 선택 후 우측의 환불버튼을 클릭하시오."), body);
    note->setFont(screenFont(10, true));
    note->setStyleSheet(QStringLiteral("QLabel { color: rgb(0, 0, 255); }"));
    caption->addWidget(gridCaption);
    caption->addWidget(note, 1);
    left->addLayout(caption);

    SP2 = new SpreadGrid(body);
    left->addWidget(SP2, 1);
    row->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    cmdExit = button(body, QStringLiteral("닫기"));
    cmdReSale = button(body, QStringLiteral("재판매"));
    cmdReturnEnd = button(body, QStringLiteral("반품종결"));
    windowkit::paint(cmdExit, windowkit::kExitButton);
    right->addWidget(cmdExit);
    right->addSpacing(12);
    right->addWidget(cmdReSale);
    right->addWidget(cmdReturnEnd);
    // Kept out of sight: a picked row, or Enter in the identity box, calls cmdReturn_Click()
    // directly.
    cmdReturn = new QPushButton(QStringLiteral("환불"), body);
    cmdReturn->hide();
    right->addStretch(1);

    Frame2 = new QFrame(body);
    Frame2->setAutoFillBackground(true);
    Frame2->setStyleSheet(QStringLiteral("QFrame { background: rgb(255, 0, 0); }"));
    auto* forced = new QVBoxLayout(Frame2);
    forced->setContentsMargins(4, 4, 4, 4);
    auto* forcedCaption = new QLabel(QStringLiteral("강제취소"), Frame2);
    forcedCaption->setFont(screenFont(12, true));
    forcedCaption->setForegroundRole(QPalette::HighlightedText);
    forcedCaption->setStyleSheet(QStringLiteral("QLabel { color: palette(highlighted-text); }"));
    forced->addWidget(forcedCaption);
    // Changes the display order only: 승인오류 stands on top, yet it keeps index 2 in cmdCancel and in
    // its click.
    const int order[3] = {2, 0, 1};
    const QString cancelCaptions[3] = {QStringLiteral("카드분실"), QStringLiteral("카드손상"), QStringLiteral("승인오류")};
    for (int i : order) {
        auto* b = button(Frame2, cancelCaptions[i]);
        b->setStyleSheet(QStringLiteral("QPushButton { background: rgb(240, 240, 240); }"));
        cmdCancel[size_t(i)] = b;
        forced->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { cmdCancel_Click(i); });
    }
    right->addWidget(Frame2);
    row->addLayout(right);

    // The identity of a cash receipt, over the grid.
    Frame7 = new QFrame(this);
    Frame7->setAutoFillBackground(true);
    Frame7->setFrameShape(QFrame::Box);
    Frame7->setStyleSheet(QStringLiteral("QFrame { background: %1; }").arg(kPink));
    auto* identity = new QHBoxLayout(Frame7);
    lblCashGubun = new QLabel(Frame7);
    lblCashGubun->setFont(screenFont());
    lblCashGubun->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    txtCashNo = new QLineEdit(Frame7);
    txtCashNo->setFont(screenFont());
    txtCashNo->setAlignment(Qt::AlignCenter);
    txtCashNo->setMaxLength(13);
    txtCashNo->setStyleSheet(QStringLiteral("QLineEdit { background: white; }"));
    identity->addWidget(lblCashGubun);
    identity->addWidget(txtCashNo, 1);
    Frame7->setGeometry(200, 240, 300, 51);
    Frame7->hide();
    txtCashNo->installEventFilter(this);
    // textEdited comes from typing, not from setText(), so a formatter that writes the text back
    // does not trigger itself. Under a kind other than these two the text stays as typed.
    connect(txtCashNo, &QLineEdit::textEdited, this, [this](const QString& typed) {
        QString text = typed;
        if (m_run.approval().cashKind == cashKindCode(CashReceiptKind::IncomeDeduction))
            gsTelFormat(txtCashNo, text);
        else if (m_run.approval().cashKind == cashKindCode(CashReceiptKind::BusinessProof))
            gsBizNoFormat(txtCashNo, typed);
    });

    connect(lblFExit1, &QPushButton::clicked, this, &frmReturn05::cmdExit_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmReturn05::cmdExit_Click);
    connect(cmdReSale, &QPushButton::clicked, this, &frmReturn05::cmdReSale_Click);
    connect(cmdReturnEnd, &QPushButton::clicked, this, &frmReturn05::cmdReturnEnd_Click);
    connect(cmdReturn, &QPushButton::clicked, this, &frmReturn05::cmdReturn_Click);
    // The click that makes a row current comes after gridLeft() has already handled the move.
    // Going from row 1 to row 3 marks 3, and the click on 3 only removes the mark; otherwise one
    // click would start the same refund twice.
    connect(SP2, &SpreadGrid::clicked, this, [this](int col, int row) {
        if (row >= 1 && row == m_rowStartedByMove) {
            m_rowStartedByMove = 0;
            return;
        }
        m_rowStartedByMove = 0;
        SP2_Click(col, row);
    });
    connect(SP2, &SpreadGrid::leaveCell, this, [this](int, int row, int, int newRow, bool*) { gridLeft(row, newRow); });

    cmdReSale->hide();
    cmdReturnEnd->hide();
}

// The headers must follow the refundcol numbers, because showLines() puts line.text(c) into column
// c. Columns of width 0 carry data the clerk does not see.
void frmReturn05::setupGrid()
{
    gsSpreadInit(*SP2, QStringLiteral("굴림체"), 12, 18, 25, 0, 12632256, 3, true, false, 1);
    SP2->setMaxRows(0);
    SP2->setMaxCols(refundcol::kColumns);
    const SpreadColumn columns[refundcol::kColumns] = {
        {"결제", 12, "M"},     {"금액", 14, "R"},     {"구분", 14, "M"},       {"식별번호", 20, "L"},
        {"승인번호", 0, "L"},  {"기타", 0, "L"},      {"승인금액", 0, "L"},    {"취소구분", 0, "M"},
        {"원승인일자", 0, "M"}, {"원승인번호", 0, "M"}, {"취소일자", 0, "M"},    {"완료여부", 0, "M"},
        {"승인일시", 0, "M"},  {"환불", 10, "M"},     {"테이블", 0, "M"},      {"PAYSEQ", 0, "M"}};
    for (int c = 0; c < refundcol::kColumns; ++c)
        gsSpreadColSet(*SP2, c + 1, QString::fromUtf8(columns[c].header), spread::KindStatic, columns[c].width, 0,
                       QString::fromLatin1(columns[c].align));
}

// Loading waits for the first show, so that setOpening() can come after the constructor. m_started
// keeps a later show from dropping the reason and reading again.
void frmReturn05::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    Form_cls_rtn();
}

// Starts over from the sale handed in. m_loaded rises only after the lines are shown; until then
// reasons, picks and cancels do nothing. m_started is set here too, so a call made ahead of the
// first show is not repeated by it.
void frmReturn05::Form_cls_rtn()
{
    m_started = true;
    m_loaded = false;
    const SaleKey sale = m_opening.sale;
    m_reason.clear();
    cmdReturn->hide();
    m_run.clear();
    {
        // Emptying the grid can move its current row; with signals blocked that does not reach
        // gridLeft().
        const QSignalBlocker block(SP2);
        SP2->setMaxRows(0);
    }
    if (sale.ordDt.isEmpty())
        return;
    const OrderKey key{gsCompany, m_session.store.storeCd, sale.ordDt, sale.ordSeq};
    if (!whileBusy([&] { return m_run.load(key, m_opening.posGb); }))
        return;  // reported; nothing can be refunded, the exits work
    showLines();
    m_loaded = true;
    showButtons();
}

// Also runs after each refund, so the grid follows what m_run did to the lines. m_filling is up
// meanwhile, since a row move during the refill must not start a refund.
void frmReturn05::showLines()
{
    m_filling = true;
    {
        RedrawOff redraw{SP2};
        SP2->setMaxRows(int(m_run.lines().size()));
        for (int r = 0; r < m_run.lines().size(); ++r) {
            const RefundLine& line = m_run.lines().at(r);
            for (int c = 1; c <= refundcol::kColumns; ++c) put(*SP2, r + 1, c, line.text(c));
            SP2->setBackColor(r + 1, refundcol::Mark, line.refundable() ? kMarkBack : kPlainBack);
            SP2->setForeColor(r + 1, refundcol::Mark, line.refundable() ? 0xFFFFFF : 0);
        }
    }
    m_filling = false;
}

// While a payment is pending, the forced cancels show and both other buttons hide. With nothing
// pending 반품종결 appears, and 재판매 joins it only if the order is recorded as returned.
void frmReturn05::showButtons()
{
    const bool pending = m_run.pending();
    Frame2->setVisible(pending);
    cmdReturnEnd->setVisible(!pending);
    // Re-selling an order not recorded as returned would count its goods twice.
    bool returned = false;
    if (!pending && !m_run.key().ordDt.isEmpty()) {
        const std::optional<bool> r = ReturnCompletion(m_session).isReturned(m_run.key());
        returned = r.value_or(false);
    }
    cmdReSale->setVisible(returned);
}

void frmReturn05::optReturn_Click(int index)
{
    if (!m_loaded || m_run.lines().isEmpty() || index < 0 || index > 3) {
        // A reason before the lines are shown is not taken.
        if (auto* g = optReturn[0]->group()) {
            // An exclusive group does not let its checked button be cleared, so exclusivity is
            // lifted for the moment.
            g->setExclusive(false);
            for (QPushButton* b : optReturn) b->setChecked(false);
            g->setExclusive(true);
        }
        return;
    }
    // The caption itself is kept as the reason and recorded with the return.
    if (optReturn[size_t(index)]->isChecked())
        m_reason = optReturn[size_t(index)]->text();
}

// Moving to a row by mouse or keyboard counts as a pick. The mark is set before the call, so it is
// in place even if the click arrives while the refund is still showing a box.
void frmReturn05::gridLeft(int row, int newRow)
{
    if (m_filling || newRow == row || newRow < 1)
        return;
    m_rowStartedByMove = newRow;
    SP2_Click(1, newRow);
}

// A missing reason is reported before the row is looked at. Rows out of range or not refundable
// are then passed over silently.
void frmReturn05::SP2_Click(int col, int row)
{
    if (!m_loaded)
        return;
    if (m_reason.isEmpty()) {
        gfMessageText(kNoReason);
        return;
    }
    if (row < 1 || row > m_run.lines().size() || !m_run.lines().at(row - 1).refundable())
        return;
    // cmdReturn_Click() takes its row from the grid, which may not have moved yet when the pick
    // comes from leaveCell. m_filling keeps gridLeft() from taking this move for a second pick.
    if (SP2->activeRow() != row) {
        m_filling = true;
        SP2->setActiveCell(col < 1 ? 1 : col, row);
        m_filling = false;
    }
    if (const std::optional<QString> identity = m_run.choose(row))
        openIdentity(*identity);
    if (Frame7->isVisible()) {
        txtCashNo->setFocus();
        return;  // the refund starts from Enter
    }
    cmdReturn_Click();
}

// The box opens empty, so a number typed for an earlier line is not carried over.
void frmReturn05::openIdentity(const QString& caption)
{
    txtCashNo->clear();
    lblCashGubun->setText(caption);
    Frame7->show();
    Frame7->raise();
}

bool frmReturn05::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtCashNo && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return and the keypad's Enter both submit the number, and the event ends here instead of
        // reaching the dialog.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            identityEntered();
            return true;
        }
        const QString text = txtCashNo->text();
        const QString& code = m_run.approval().cashKind;
        if ((code == QLatin1String("0") && text.startsWith(QLatin1String("02")) && text.size() > 11)
            || (code == QLatin1String("1") && text.size() > 11))
            return true;
    }
    return QDialog::eventFilter(watched, event);
}

// The number has to reach m_run before the refund starts; the refund then works on the row still
// current in the grid.
void frmReturn05::identityEntered()
{
    Frame7->hide();
    // Letters, misplaced characters or too many digits leave no identity: the refund says 8052.
    m_run.identityEntered(txtCashNo->text());
    cmdReturn_Click();
}

void frmReturn05::beep()
{
    ++m_beeps;
    QApplication::beep();
}

void frmReturn05::showTold()
{
    for (const Outcome& o : m_run.told())
        gsShowOutcome(o);
    showLines();
}

// Tells the results first, refreshes the buttons if the lines were read again, and only then goes
// on to completion. The answer of refund() alone decides on that last step.
void frmReturn05::cmdReturn_Click()
{
    const int row = SP2->activeRow();
    if (!m_loaded)
        return;
    const bool offset = whileBusy([&] { return m_run.refund(row); });
    showTold();
    if (m_run.reread())
        linesReadAgain();
    if (offset)
        sRefundSave();
}

void frmReturn05::linesReadAgain()
{
    // Another terminal changed the sale: what is left to refund, and the lookup's list, anew.
    showButtons();
    Q_EMIT lookupStale();
}

// False means the return is not complete yet. With two payments, the first refund leaves a line
// open and settled() fails; after the second, sReturnComplete() runs.
bool frmReturn05::sRefundSave()
{
    showLines();
    if (!m_run.settled())
        return false;
    return sReturnComplete();
}

// Recording comes before printing. If it fails, the buttons stay as they are and false is
// returned; a printing failure is only shown, and the result is still true because the return is
// already recorded.
bool frmReturn05::sReturnComplete()
{
    ReturnCompletion completion(m_session);
    ReturnRequest request;
    request.key = m_run.key();
    request.retDt = QString(m_session.store.saleDate).remove(QLatin1Char('-'));
    request.reason = m_reason;
    request.billNo = m_opening.billNo;
    request.userId = gsUserId;
    const Outcome recorded = whileBusy([&] { return completion.record(request); });
    if (!recorded.ok()) {
        gsShowOutcome(recorded);
        return false;
    }
    Frame2->hide();
    cmdReSale->show();
    cmdReturnEnd->show();
    QList<PaymentRow> payments;
    for (const RefundLine& l : m_run.lines()) payments << l.row;
    const Outcome printed = whileBusy([&] { return completion.printReceipt(m_opening.shown, payments); });
    gsShowOutcome(printed);
    Q_EMIT lookupStale();
    return true;
}

// The three captions lead to the same cancel, as the index is ignored. The line must allow it and
// message 8087 must be answered with OK; anything else leaves the line as it is.
void frmReturn05::cmdCancel_Click(int)
{
    const int row = SP2->activeRow();
    if (!m_loaded || !m_run.forceCancellable(row))
        return;
    if (gfMessage(8087) != QLatin1String("OK"))
        return;
    const bool offset = whileBusy([&] { return m_run.forceCancel(row); });
    showTold();
    if (m_run.reread())
        linesReadAgain();
    if (offset && sRefundSave())
        Q_EMIT lookupStale();
}

// m_resold is set only after the new order was made and found showable. On either failure it stays
// as it was, so the lookup is not told of an order.
void frmReturn05::cmdReSale_Click()
{
    ResaleRequest request;
    request.returned = m_run.key();
    request.businessDate = QString(m_session.store.saleDate).remove(QLatin1Char('-'));
    request.amountDue = m_opening.amountDue;
    OrderKey created;
    const Outcome made = whileBusy([&] { return SaleResale().run(request, &created); });
    if (!made.ok()) {
        gsShowOutcome(made);
        return;
    }
    // The sale screen shows the new order once this window and the lookup have closed; one that
    // it could not show keeps this window open, as a failed re-sale does.
    const Outcome showable = whileBusy([&] { return HeldOrderView(m_session.store.saleYear).resoldShowable(created); });
    if (!showable.ok()) {
        gsShowOutcome(showable);
        return;
    }
    m_resold = created;
    close();
}

// Finishes an unrecorded return before closing. If the record cannot be read or written, the
// window stays open for another try; with no cancelled line nothing is recorded and it simply
// closes.
void frmReturn05::cmdReturnEnd_Click()
{
    // A completion that failed before: every line is offset and stored, yet the order is not
    // recorded as returned.
    if (m_loaded && !m_run.pending() && m_run.settled() && m_run.anyCancel()) {
        const std::optional<bool> returned = ReturnCompletion(m_session).isReturned(m_run.key());
        if (!returned)
            return;  // reported
        if (!*returned && !sReturnComplete())
            return;
    }
    Q_EMIT lookupStale();
    close();
}

void frmReturn05::cmdExit_Click()
{
    // What the card company took back and the database did not take yet: one more try; what
    // still fails waits in the payment journal for the lookup's next opening.
    if (m_loaded)
        m_run.storeUnstored();
    close();
}
