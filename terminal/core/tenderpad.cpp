/*
 * Builds the controls of a tender pad and carries input and display between them and a PaymentPad,
 * which holds the payment itself. Input goes from a control's signal to the logic given to
 * attach() and then to m_refresh; display comes back through showPad(), which reads the logic and
 * writes the controls. Before attach() the handlers that need the logic return at once. Because
 * showing the amount changes the same box the clerk types in, m_showing marks the pad's own writes
 * and m_before keeps the text last handled, so that keyInTyped() can tell the two apart.
 */
#include "tenderpad.h"

#include "outcome.h"
#include "paymentpad.h"
#include "spreadgrid.h"
#include "terminalboxes.h"
#include "texthelpers.h"
#include "windowkit.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The number box stops at 12 characters for a business number and for a telephone number of
// the "02" area (Backspace too); longer telephone numbers stop at the box's 13. Enter always goes
// through.
class CashNoStop : public QObject {
public:
    using QObject::QObject;
    // Returning true drops the key before the box sees it. "02-1234-5678" has 12 characters, so a
    // further digit is dropped, while "010-1234-567" has as many but may still take its last
    // digit.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        // The cast is unchecked, so this filter may be installed on a QLineEdit only.
        const auto* box = static_cast<QLineEdit*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter carries text of its own, so it has to be let through before the test below;
        // otherwise a full box would swallow it and returnPressed would not fire.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            return false;
        // Keys without text, such as the arrows, pass even when the box is full.
        const bool character = key->key() == Qt::Key_Backspace || !key->text().isEmpty();
        const QString text = box->text();
        return character && text.size() > 11 && (businessNumber || text.startsWith(QLatin1String("02")));
    }
    // Set by openCashNo() for each opening; the text handler of the number box also reads it to
    // choose the format.
    bool businessNumber = false;
};

namespace {

QLabel* figure(QWidget* parent)
{
    auto* l = new QLabel(QStringLiteral("0"), parent);
    l->setFont(windowkit::boxFont(14));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setStyleSheet(QStringLiteral("QLabel { background: white; border: 1px solid gray; padding: 2px 6px; }"));
    l->setMinimumWidth(130);
    return l;
}

}  // namespace

// The signal handlers capture plain indices and run only after construction, so the logic may be
// attached later. The two pop-up frames belong to the parent when there is one, which lets them
// reach beyond the pad's own rectangle.
TenderPad::TenderPad(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("TenderPad"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(6);
    grid->setVerticalSpacing(4);

    txtKeyIn = new QLineEdit(this);
    txtKeyIn->setObjectName(QStringLiteral("txtKeyIn"));
    QFont big(QStringLiteral("Arial"));
    big.setPointSize(24);
    txtKeyIn->setFont(big);
    txtKeyIn->setAlignment(Qt::AlignRight);
    gsSelectAllOnEntry(txtKeyIn);
    grid->addWidget(txtKeyIn, 0, 0, 1, 2);

    // The order is shared with lblText and with the texts array in showState(); a figure moved
    // here must move there too.
    const char* captions[] = {"잔 금", "거스름 돈", "수선비", "택배비"};
    for (int i = 0; i < 4; ++i) {
        Label2[size_t(i)] = new QLabel(QString::fromUtf8(captions[i]), this);
        Label2[size_t(i)]->setFont(windowkit::boxFont(12));
        lblText[size_t(i)] = figure(this);
        grid->addWidget(Label2[size_t(i)], 1 + i, 0);
        grid->addWidget(lblText[size_t(i)], 1 + i, 1);
    }

    Frame2 = new QFrame(this);
    auto* kinds = new QHBoxLayout(Frame2);
    kinds->setContentsMargins(0, 0, 0, 0);
    const char* kindCaptions[] = {"현 금\n영수증", "사업자\n증빙"};
    for (int i = 0; i < 2; ++i) {
        optCashGubun[size_t(i)] = windowkit::button(Frame2, QString::fromUtf8(kindCaptions[i]), 52);
        optCashGubun[size_t(i)]->setCheckable(true);
        kinds->addWidget(optCashGubun[size_t(i)]);
        // The logic takes the kind first because the caption is asked of it afterwards. The frame
        // opens after the refresh, since a refresh through showPad() may move the focus to the
        // amount box, and the number box must end up with it.
        connect(optCashGubun[size_t(i)], &QPushButton::clicked, this, [this, i] {
            if (!m_logic)
                return;
            m_logic->chooseCashKind(i);
            m_refresh();
            openCashNo(i, m_logic->cashNoCaption());
        });
    }
    grid->addWidget(Frame2, 5, 0, 1, 2);

    SP2 = new SpreadGrid(this);
    SP2->setObjectName(QStringLiteral("SP2"));
    gsSpreadInit(*SP2, QStringLiteral("굴림체"), 12, 18, 25, 0, 12632256, 3, false, false, 1);
    SP2->setMaxCols(paycol::kColumns);
    const char* headers[] = {"결제", "금액", "구분", "식별번호", "승인번호", "기타", "승인금액",
                             "취소구분", "원승인일자", "원승인번호", "취소일자", "완료여부", "승인일시"};
    // Grid columns count from 1 and headers from 0, so headers needs an entry for every column up
    // to paycol::kColumns. The first three columns get width 10, the others 0.
    for (int c = 1; c <= paycol::kColumns; ++c)
        gsSpreadColSet(*SP2, c, QString::fromUtf8(headers[c - 1]), spread::KindStatic, c <= 3 ? 10 : 0, 0,
                       c == 2 ? QStringLiteral("R") : QStringLiteral("M"));
    SP2->setMaxRows(0);
    SP2->setMinimumHeight(150);
    // The logic decides whether the clicked line calls for a receipt number. The refresh comes
    // before the frame for the same focus reason as with the kind buttons.
    connect(SP2, &SpreadGrid::clicked, this, [this](int, int row) {
        if (!m_logic)
            return;
        const bool cashReceipt = m_logic->paymentRowClicked(row);
        m_refresh();
        if (cashReceipt)
            openCashNo(m_logic->cashKind(), m_logic->cashNoCaption());
    });

    // Pop-up frames over the window.
    Frame6 = new QFrame(parent ? parent : this);
    Frame6->setObjectName(QStringLiteral("Frame6"));
    Frame6->setStyleSheet(QStringLiteral("QFrame#Frame6 { background: #FFC0C0; border: 2px solid rgb(0, 64, 128); }"));
    auto* months = new QGridLayout(Frame6);
    for (int i = 0; i < 12; ++i) {
        cmdCard[size_t(i)] = new QPushButton(gfInstalmentCaptions().at(i), Frame6);
        QFont f(QStringLiteral("Arial"));
        f.setPointSize(18);
        cmdCard[size_t(i)]->setFont(f);
        cmdCard[size_t(i)]->setMinimumSize(90, 56);
        // Keeps Enter in a surrounding dialog from pressing a month button.
        cmdCard[size_t(i)]->setAutoDefault(false);
        // Four buttons to a row: index 5 lands in row 1, column 1.
        months->addWidget(cmdCard[size_t(i)], i / 4, i % 4);
        connect(cmdCard[size_t(i)], &QPushButton::clicked, this, [this, i] {
            if (!m_logic)
                return;
            m_logic->chooseInstalment(i);
            closeInstalment();
            m_refresh();
        });
    }
    // No layout of the window sizes this frame, so it takes its size from its contents here;
    // openInstalment() centres it by that size.
    Frame6->adjustSize();
    Frame6->hide();

    Frame7 = new QFrame(parent ? parent : this);
    Frame7->setObjectName(QStringLiteral("Frame7"));
    Frame7->setStyleSheet(QStringLiteral("QFrame#Frame7 { background: #E0E0E0; border: 2px solid rgb(0, 64, 128); }"));
    auto* number = new QVBoxLayout(Frame7);
    lblCashGubun = new QLabel(Frame7);
    lblCashGubun->setFont(windowkit::boxFont(12));
    txtCashNo = new QLineEdit(Frame7);
    txtCashNo->setObjectName(QStringLiteral("txtCashNo"));
    txtCashNo->setFont(windowkit::boxFont(16));
    txtCashNo->setAlignment(Qt::AlignCenter);
    txtCashNo->setMaxLength(13);
    txtCashNo->setMinimumWidth(220);
    Label2[4] = new QLabel(QStringLiteral("입력 후 엔터키를 누르세요."), Frame7);
    Label2[4]->setStyleSheet(QStringLiteral("QLabel { color: blue; }"));
    for (QWidget* w : {static_cast<QWidget*>(lblCashGubun), static_cast<QWidget*>(txtCashNo), static_cast<QWidget*>(Label2[4])})
        number->addWidget(w);
    Frame7->adjustSize();
    Frame7->hide();

    // The filter is a child of the box and is deleted with it.
    m_cashNoStop = new CashNoStop(txtCashNo);
    txtCashNo->installEventFilter(m_cashNoStop);
    connect(txtCashNo, &QLineEdit::textChanged, this, [this](QString typed) {
        if (m_cashNoStop->businessNumber)
            gsBizNoFormat(txtCashNo, typed);
        else
            gsTelFormat(txtCashNo, typed);
    });
    // The logic gets the number as the box shows it, separators included. The frame then closes
    // whatever the logic made of it.
    connect(txtCashNo, &QLineEdit::returnPressed, this, [this] {
        if (!m_logic)
            return;
        m_logic->cashNoEntered(txtCashNo->text());
        closeCashNo();
        m_refresh();
    });
    connect(txtKeyIn, &QLineEdit::textChanged, this, &TenderPad::keyInTyped);
}

// Only the address of the logic is kept, so it must outlive the pad's use of it. The refresh is
// called without a test and must not be empty.
void TenderPad::attach(PaymentPad& logic, std::function<void()> refresh)
{
    m_logic = &logic;
    m_refresh = std::move(refresh);
}

// Compares the new text with m_before from both ends; what neither end shares is what was put in.
// "1200" to "12005" leaves one character and a deletion none, so both count as typed; "0" replaced
// by "3500" leaves three and counts as pasted.
void TenderPad::keyInTyped(const QString& text)
{
    if (m_showing || !m_logic)
        return;
    // One key typed is filtered as it comes, as the box always did; a text pasted or set at once
    // is the pad's to take or refuse whole.
    qsizetype prefix = 0;
    while (prefix < m_before.size() && prefix < text.size() && m_before.at(prefix) == text.at(prefix))
        ++prefix;
    qsizetype suffix = 0;
    // Bounding the suffix by what the prefix left keeps characters from being counted twice: "11"
    // to "1111" gives two new characters, not none.
    while (suffix < m_before.size() - prefix && suffix < text.size() - prefix
           && m_before.at(m_before.size() - 1 - suffix) == text.at(text.size() - 1 - suffix))
        ++suffix;
    const bool typed = text.size() - prefix - suffix <= 1;
    // Must be set before the format call, which can change the box and enter this method again;
    // the inner call then compares against the unformatted text.
    m_before = text;
    if (typed) {
        gsNumberFormat(txtKeyIn);
        // A text the format changed came through here again already.
        if (txtKeyIn->text() != text)
            return;
    }
    // After a refusal the refresh still runs, so that showPad() can put the logic's own amount
    // back in the box.
    const Outcome taken = m_logic->setKeyIn(text);
    if (!taken.ok())
        gsShowOutcome(taken);
    m_refresh();
}

// The rows are rebuilt before the active cell is set, because showRows() empties the grid. Focus
// comes last, when showState() has enabled or disabled the box. A selected row below 1 leaves the
// active cell alone.
void TenderPad::showPad(const PaymentPad& logic, const QString& repairFee, const QString& parcelFee)
{
    State s;
    s.keyIn = logic.keyIn();
    s.balance = logic.balanceText();
    s.change = logic.changeText();
    s.repairFee = repairFee;
    s.parcelFee = parcelFee;
    s.cashKind = logic.cashKindShown();
    s.tenderAreaEnabled = logic.tenderAreaEnabled();
    showState(s);
    showRows(logic.rows());
    if (logic.selectedRow() >= 1)
        SP2->setActiveCell(1, logic.selectedRow());
    if (logic.wantsKeyFocus())
        focusKeyIn();
}

void TenderPad::showState(const State& state)
{
    m_showing = true;
    // An equal text is not written again, which leaves the cursor where the clerk is editing.
    if (txtKeyIn->text() != state.keyIn) {
        txtKeyIn->setText(state.keyIn);
        txtKeyIn->setCursorPosition(int(state.keyIn.size()));
    }
    m_before = state.keyIn;
    m_showing = false;
    const QString texts[] = {state.balance, state.change, state.repairFee, state.parcelFee};
    for (int i = 0; i < 4; ++i)
        lblText[size_t(i)]->setText(texts[i]);
    // setChecked() does not emit clicked, so the kind handler stays quiet. A kind of -1 releases
    // both buttons, and a click's own toggle is corrected here.
    for (int i = 0; i < 2; ++i)
        optCashGubun[size_t(i)]->setChecked(state.cashKind == i);
    for (QWidget* w : {static_cast<QWidget*>(txtKeyIn), static_cast<QWidget*>(Frame2)})
        w->setEnabled(state.tenderAreaEnabled);
}

void TenderPad::showRows(const QList<PaymentRow>& rows)
{
    SP2->setMaxRows(0);
    SP2->setMaxRows(int(rows.size()));
    // List rows count from 0 and grid rows from 1.
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 1; c <= paycol::kColumns; ++c)
            gsSpreadSetTextColor(*SP2, r + 1, c, rows.at(r).text(c), 255, QString(), QStringLiteral("N"));
    }
}

void TenderPad::openCashNo(int kind, const QString& caption)
{
    lblCashGubun->setText(caption);
    // Set before the box is cleared, since clearing can already run the text handler that reads
    // it.
    m_cashNoStop->businessNumber = kind == 1;
    txtCashNo->clear();
    QWidget* host = Frame7->parentWidget();
    // Near the kind buttons, as far as the window allows.
    const QPoint at = Frame2->mapTo(host, QPoint(kind == 0 ? 0 : -20, -Frame7->height() - 4));
    // In a host 800 wide, a frame of 240 is held between 0 and 560; the inner qMax keeps the upper
    // bound from falling below 0 in a narrower host.
    Frame7->move(qBound(0, at.x(), qMax(0, host->width() - Frame7->width())), qMax(0, at.y()));
    Frame7->show();
    Frame7->raise();
    txtCashNo->setFocus();
}

void TenderPad::closeCashNo()
{
    Frame7->hide();
}

void TenderPad::openInstalment()
{
    QWidget* host = Frame6->parentWidget();
    // A host 1000 wide and a frame of 400 give x = 300; a frame larger than the host starts at 0.
    Frame6->move(qMax(0, (host->width() - Frame6->width()) / 2), qMax(0, (host->height() - Frame6->height()) / 2));
    Frame6->show();
    Frame6->raise();
}

void TenderPad::closeInstalment()
{
    Frame6->hide();
}

void TenderPad::focusKeyIn()
{
    // Entering the box selects its text; a box that has the focus already keeps what is typed.
    if (txtKeyIn->isEnabled() && !txtKeyIn->hasFocus())
        txtKeyIn->setFocus();
}
