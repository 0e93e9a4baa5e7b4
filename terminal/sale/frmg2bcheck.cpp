/*
 * Checks a school-led purchase against the school's roster and lets the user pick how the amount
 * splits between school transfer and shop. The window only shows and forwards: m_logic reads the
 * options, searches the roster and decides in choose() whether the window closes, stays open or
 * first needs the customer data. Accepting keeps the choice, while each other exit runs through
 * reject(), which calls m_logic.exit() first. gfG2BCheck() wraps the whole run and returns the
 * amounts and any saved customer.
 */
#include "frmg2bcheck.h"

#include "terminalsession.h"

#include "busyguard.h"
#include "cp949input.h"
#include "frmcustomershr.h"
#include "saleentry.h"
#include "spreadgrid.h"
#include "texthelpers.h"
#include "windowkit.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Red sits in the lowest byte here; read as Qt's 0xRRGGBB the same number would be blue.
constexpr long kRed = 0x000000FF;

QLabel* amountLabel(QWidget* parent)
{
    auto* l = new QLabel(parent);
    l->setFont(windowkit::boxFont(12));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFrameShape(QFrame::Box);
    l->setMinimumWidth(110);
    return l;
}

}  // namespace

// Runs the window modally and copies its results out before the local object is destroyed. The
// dialog's result code is not passed on.
G2BCheckResult gfG2BCheck(TerminalSession& session, QWidget* owner, const G2BAmounts& amounts, const QString& genderCaption)
{
    frmG2BCheck window(session, amounts, genderCaption);
    // The flags are passed again because setParent() with a parent alone would turn the dialog
    // into a plain child widget inside the owner.
    if (owner)
        window.setParent(owner, window.windowFlags());
    window.exec();
    return {window.amounts(), window.customerSaved()};
}

frmG2BCheck::frmG2BCheck(TerminalSession& session, const G2BAmounts& amounts, const QString& genderCaption)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_session(session)
    , m_logic(session)
{
    setObjectName(QStringLiteral("frmG2BCheck"));
    setWindowTitle(QStringLiteral("G2B 명단확인"));
    setModal(true);
    resize(760, 600);

    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    lblFExit1 = windowkit::titleBand(this, outer, QStringLiteral("G2B 명단확인"), &lblFTitle1);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 10);
    body->setSpacing(6);
    lblG2Binfo = new QLabel(this);
    lblG2Binfo->setFont(windowkit::boxFont(12));
    lblG2Binfo->setFrameShape(QFrame::Box);
    lblG2Binfo->setAlignment(Qt::AlignCenter);
    lblG2Binfo->setMinimumHeight(30);
    body->addWidget(lblG2Binfo);

    auto* searchRow = new QHBoxLayout;
    txtCheck[0] = new QLineEdit(this);
    txtCheck[0]->setFont(windowkit::boxFont(12));
    txtCheck[0]->setMaxLength(20);
    gsLimitCp949(txtCheck[0], G2BCheck::kNameBytes);
    cmdSerch = windowkit::button(this, QStringLiteral("재조회"));
    cmdComform = windowkit::button(this, QStringLiteral("이체승인"));
    searchRow->addWidget(txtCheck[0], 1);
    searchRow->addWidget(cmdSerch);
    searchRow->addWidget(cmdComform);
    body->addLayout(searchRow);

    SP1 = new SpreadGrid(this);
    // The column order is repeated by the cells array in sSelectQuery(); the last column, the
    // sequence number, has width 0 but is filled as well.
    gsSpreadSetup(*SP1, {{"반", 5, "M"}, {"번호", 8, "M"}, {"이름 (성)", 15, "M"}, {"신청금액", 10, "R"}, {"이체", 8, "M"},
                         {"비고", 20, "M"}, {"G2BSEQ", 0, "M"}},
                  SpreadLook{11, 2, false});
    SP1->setRowHeight(-1, 35);
    SP1->setMaxRows(0);
    body->addWidget(SP1, 1);

    // Each option: its button, then what the school transfers and what the shop collects.
    auto* choices = new QGridLayout;
    choices->setHorizontalSpacing(6);
    // Labels come in pairs: option i shows its transfer amount in label 2 * i and its shop amount
    // in 2 * i + 1, so option 1 uses labels 2 and 3. Label 6 is the shop amount of the fourth row,
    // whose transfer amount is typed into txtG2BAmt.
    for (int i = 0; i < 7; ++i) lblText[size_t(i)] = amountLabel(this);
    for (int i = 0; i < 4; ++i) {
        cmdPOSRun[size_t(i)] = windowkit::button(this, i == G2BCheck::kGeneral ? QStringLiteral("일반결제") : QString(), 44);
        cmdPOSRun[size_t(i)]->setMinimumWidth(170);
        choices->addWidget(cmdPOSRun[size_t(i)], i, 0);
        choices->addWidget(new QLabel(QStringLiteral("이체"), this), i, 1);
        choices->addWidget(new QLabel(QStringLiteral("매장"), this), i, 3);
        connect(cmdPOSRun[size_t(i)], &QPushButton::clicked, this, [this, i] { cmdPOSRun_Click(i); });
    }
    for (int i = 0; i < 3; ++i) {
        choices->addWidget(lblText[size_t(2 * i)], i, 2);
        choices->addWidget(lblText[size_t(2 * i + 1)], i, 4);
    }
    txtG2BAmt = new QLineEdit(this);
    txtG2BAmt->setFont(windowkit::boxFont(12));
    txtG2BAmt->setAlignment(Qt::AlignRight);
    txtG2BAmt->setMaxLength(15);
    choices->addWidget(txtG2BAmt, 3, 2);
    choices->addWidget(lblText[6], 3, 4);
    choices->setColumnStretch(2, 1);
    choices->setColumnStretch(4, 1);
    body->addLayout(choices);
    outer->addLayout(body, 1);

    connect(lblFExit1, &QPushButton::clicked, this, &frmG2BCheck::lblFExit1_Click);
    connect(cmdSerch, &QPushButton::clicked, this, &frmG2BCheck::sSelectQuery);
    connect(txtCheck[0], &QLineEdit::returnPressed, this, &frmG2BCheck::sSelectQuery);
    connect(cmdComform, &QPushButton::clicked, this, &frmG2BCheck::cmdComform_Click);
    // Typing only reformats the number. The shop amount beside it is recalculated on Enter, while
    // cmdPOSRun_Click() reads the box itself and does not depend on that label.
    connect(txtG2BAmt, &QLineEdit::textEdited, this, [this](const QString&) { gsNumberFormat(txtG2BAmt); });
    connect(txtG2BAmt, &QLineEdit::returnPressed, this, &frmG2BCheck::txtG2BAmt_Enter);

    lblG2Binfo->setText(m_logic.infoText(genderCaption));
    txtCheck[0]->setText(m_session.order.custName);
    // Has to precede showOptions(), which displays what m_logic holds. If it fails, the window
    // still opens, but the first roster search is skipped.
    const bool read = m_logic.open(amounts);
    showOptions();
    lblText[6]->setText(amountText(m_logic.generalShopAmount(QString())));
    if (read)
        sSelectQuery();
}

// Fills the first three options only; the fourth button is not disabled here. An option without an
// amount shows an empty label, which keeps it distinct from an amount of 0.
void frmG2BCheck::showOptions()
{
    for (int i = 0; i < 3; ++i) {
        const G2BOption& o = m_logic.options()[size_t(i)];
        cmdPOSRun[size_t(i)]->setText(o.caption);
        cmdPOSRun[size_t(i)]->setEnabled(m_logic.optionsEnabled());
        lblText[size_t(2 * i)]->setText(o.transferAmt ? amountText(*o.transferAmt) : QString());
        lblText[size_t(2 * i + 1)]->setText(o.shopAmt ? amountText(*o.shopAmt) : QString());
    }
}

// Searches the roster by the name in the box. After a failed read the old rows, the grid and the
// button states all stay as they were.
void frmG2BCheck::sSelectQuery()
{
    BusyCursor busy;
    const std::optional<QList<G2BRosterRow>> rows = m_logic.search(txtCheck[0]->text());
    if (!rows)
        return;
    // Grid row n shows m_rows index n - 1, and cmdPOSRun_Click() relies on that to find the
    // selected person.
    m_rows = *rows;
    RedrawOff redraw{SP1};
    SP1->setMaxRows(0);
    SP1->setMaxRows(int(m_rows.size()));
    for (int r = 0; r < m_rows.size(); ++r) {
        const G2BRosterRow& g = m_rows.at(r);
        const QString cells[] = {g.ban, g.bun, g.name, amountText(g.amount), g.transfer, g.remark, QString::number(g.seq)};
        // The applied amount shows its 0; the other cells are texts.
        for (int c = 0; c < 7; ++c)
            gsSpreadSetTextColor(*SP1, r + 1, c + 1, cells[c], kRed, QString(), c == 3 ? QString() : QStringLiteral("N"));
    }
    // Makes the first hit the active row, so an option can be chosen without clicking in the grid.
    if (!m_rows.isEmpty())
        SP1->setActiveCell(1, 1);
    for (int i = 0; i < 3; ++i) cmdPOSRun[size_t(i)]->setEnabled(m_logic.optionsEnabled());
}

// Enables the three options directly, whatever optionsEnabled() says; the next search sets them
// from optionsEnabled() again.
void frmG2BCheck::cmdComform_Click()
{
    m_logic.confirm();
    for (int i = 0; i < 3; ++i) cmdPOSRun[size_t(i)]->setEnabled(true);
}

// Hands the option, the selected roster row and both texts to choose() and acts on its answer.
// Only UsedBefore and Chosen close the window; the other results leave it open for another try.
void frmG2BCheck::cmdPOSRun_Click(int index)
{
    const int row = SP1->activeRow();
    // Null stands for "no roster row selected". With three rows, active row 3 gives index 2, while
    // 0 or 4 gives null instead of reading past the list.
    const G2BRosterRow* active = row >= 1 && row <= m_rows.size() ? &m_rows.at(row - 1) : nullptr;
    switch (m_logic.choose(index, active, txtCheck[0]->text(), txtG2BAmt->text())) {
    case G2BCheck::Result::Nothing:
        return;
    case G2BCheck::Result::Refused:
        gsShowOutcome(m_logic.outcome());
        txtG2BAmt->setFocus();
        txtG2BAmt->selectAll();
        return;
    case G2BCheck::Result::NeedCustomer: {
        // The correction window takes its data from the session. Once it closes, the option is not
        // retried; the user has to press it again.
        frmCustomerShr customer(m_session);
        customer.setParent(this, customer.windowFlags());
        customer.exec();
        // Assigned only after a save, so an earlier saved customer survives when the window is
        // opened again and just closed.
        if (customer.saved())
            m_customer = customer.saved();
        // The name may have changed in the session, so the search box follows it; the roster is
        // not searched again here.
        txtCheck[0]->setText(m_session.order.custName);
        return;
    }
    case G2BCheck::Result::UsedBefore:
        // Unlike Refused, this message does not stop the choice: the window is accepted once it
        // has been shown.
        gsShowOutcome(m_logic.outcome());
        accept();
        return;
    case G2BCheck::Result::Chosen:
        accept();
        return;
    }
}

void frmG2BCheck::lblFExit1_Click()
{
    reject();
}

// The close button, Escape and QDialog's close event all arrive here, so m_logic.exit() runs
// before the dialog ends. accept() does not pass this way and leaves the choice in place.
void frmG2BCheck::reject()
{
    m_logic.exit();
    QDialog::reject();
}

void frmG2BCheck::txtG2BAmt_Enter()
{
    lblText[6]->setText(amountText(m_logic.generalShopAmount(txtG2BAmt->text())));
}
