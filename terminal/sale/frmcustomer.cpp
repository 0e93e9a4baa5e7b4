/*
 * Runs the customer registration window of a sale. Leaving the name or telephone box searches the
 * school's earlier customers; a double-click on one of them looks up the customer's open
 * receivables, which are then settled first or left for later. The ways out through
 * registerCustomer() create an order head before the window closes, settling takes over an
 * existing order instead, and "X" does neither. The result collects in m_choice, and each way out
 * ends in accept(), so an opener learns what happened from choice().way and not from the dialog's
 * result code.
 */
#include "frmcustomer.h"

#include "terminalsession.h"

#include "busyguard.h"
#include "cp949input.h"
#include "saleentry.h"
#include "spreadgrid.h"
#include "storecontext.h"
#include "texthelpers.h"
#include "windowkit.h"

#include <QComboBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

// The school code and the gender caption are more than display: search() passes schoolCdTag and
// the text of lblCustom[1] as its keys. buildForm() has to come first because it creates the
// labels and boxes that the later lines fill.
frmCustomer::frmCustomer(TerminalSession& session, QWidget* parent, const QString& schoolName, const QString& schoolCd,
                         const QString& genderText, const QString& schoolLevel)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_session(session)
    , m_logic(session.store)
    , m_schoolLevel(schoolLevel)
{
    setObjectName(QStringLiteral("frmCustomer"));
    setWindowTitle(QStringLiteral("고객정보 등록"));
    setModal(true);
    buildForm();
    lblCustom[0]->setText(schoolName);
    schoolCdTag = schoolCd;
    lblCustom[1]->setText(genderText);
    Form_cls_rtn();
}

void frmCustomer::buildForm()
{
    setFixedSize(379, 412);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    cmdExit1 = windowkit::titleBand(this, outer, QStringLiteral("고객정보 등록"));

    auto* body = new QVBoxLayout;
    body->setContentsMargins(10, 8, 10, 10);
    body->setSpacing(6);
    auto* school = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        lblCustom[size_t(i)] = new QLabel(this);
        lblCustom[size_t(i)]->setFont(windowkit::boxFont(12));
        school->addWidget(lblCustom[size_t(i)], i == 0 ? 1 : 0);
    }
    body->addLayout(school);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(6);
    grid->addWidget(new QLabel(QStringLiteral("학년"), this), 0, 0);
    cboSchoolYY = new QComboBox(this);
    cboSchoolYY->setFont(windowkit::boxFont(11.25));
    grid->addWidget(cboSchoolYY, 0, 1);
    for (int i = 0; i < 4; ++i) {
        txtCustom[size_t(i)] = new QLineEdit(this);
        txtCustom[size_t(i)]->setFont(windowkit::boxFont(11.25));
        txtCustom[size_t(i)]->setAlignment(Qt::AlignCenter);
        // The filter on these four boxes drives the window: Enter moves on, entering selects the
        // text, and leaving name or telephone starts the search.
        txtCustom[size_t(i)]->installEventFilter(this);
    }
    // These limits count CP949 bytes, the setMaxLength() calls below count characters. Both are
    // needed because a Hangul syllable takes two bytes in CP949 and an ASCII letter one: 20 Hangul
    // characters are 40 bytes.
    gsLimitCp949(txtCustom[0], CustomerEntry::kBanBytes);
    gsLimitCp949(txtCustom[1], CustomerEntry::kBunBytes);
    gsLimitCp949(txtCustom[2], CustomerEntry::kNameBytes);
    gsLimitCp949(txtCustom[3], CustomerEntry::kTelBytes);
    txtCustom[0]->setMaxLength(2);
    txtCustom[1]->setMaxLength(2);
    txtCustom[2]->setMaxLength(20);
    txtCustom[3]->setMaxLength(13);
    auto* banBun = new QHBoxLayout;
    banBun->addWidget(txtCustom[0]);
    banBun->addWidget(new QLabel(QStringLiteral("-"), this));
    banBun->addWidget(txtCustom[1]);
    grid->addLayout(banBun, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("이름"), this), 1, 0);
    grid->addWidget(txtCustom[2], 1, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("TEL"), this), 2, 0);
    grid->addWidget(txtCustom[3], 2, 1, 1, 2);
    body->addLayout(grid);

    auto* buttons = new QHBoxLayout;
    cmdExit = windowkit::button(this, QStringLiteral("등록 거부"));
    cmdChoice = windowkit::button(this, QStringLiteral("등록 [신규]"));
    // Stays hidden until search() finds no earlier customer for what was typed.
    cmdChoice->hide();
    buttons->addWidget(cmdExit);
    buttons->addWidget(cmdChoice);
    body->addLayout(buttons);
    Label4 = new QLabel(QStringLiteral("반품 시 영수증 지참"), this);
    Label4->setStyleSheet(QStringLiteral("QLabel { color: red; font-weight: bold; }"));
    body->addWidget(Label4);

    GRPSP1 = new SpreadGrid(this);
    // Columns given width 0 still count and are still filled, so the column numbers used in
    // search() and GRPSP1_DblClick() follow this list: 1 grade, 2 name, 3 telephone, 6 entry year.
    gsSpreadSetup(*GRPSP1, {{"학년", 6, "M"}, {"이름", 10}, {"전화번호", 15}, {"선금", 0, "R"}, {"미수금", 10, "R"}, {"입학년도", 0}},
                  {10});
    GRPSP1->setColWidth(0, 0);  // no row numbers
    body->addWidget(GRPSP1, 1);
    outer->addLayout(body, 1);

    Frame2 = new QFrame(this);
    Frame2->setFrameShape(QFrame::Box);
    Frame2->setAutoFillBackground(true);
    auto* f2 = new QVBoxLayout(Frame2);
    GRPSP2 = new SpreadGrid(Frame2);
    gsSpreadSetup(*GRPSP2, {{"구분", 5, "M"}, {"일자", 11, "M"}, {"ORDSEQ", 0}, {"PAYSEQ", 0}, {"BILLNO", 0}, {"금액", 10, "R"}, {"完", 3, "M"}},
                  {10});
    GRPSP2->setColWidth(0, 0);
    f2->addWidget(GRPSP2, 1);
    auto* f2Buttons = new QHBoxLayout;
    cmdExit2 = windowkit::button(Frame2, QStringLiteral("차후정산"));
    cmdChoice2 = windowkit::button(Frame2, QStringLiteral("정산"));
    f2Buttons->addWidget(cmdExit2);
    f2Buttons->addWidget(cmdChoice2);
    f2->addLayout(f2Buttons);
    // The frame is in no layout; it lies over the lower part of the form at fixed coordinates. It
    // spans x 10 to 369 and y 200 to 402, which fits only because the window is fixed at 379 by
    // 412.
    Frame2->setGeometry(10, 200, 359, 202);
    Frame2->hide();

    connect(cmdExit1, &QPushButton::clicked, this, &frmCustomer::cmdExit1_Click);
    connect(cmdExit, &QPushButton::clicked, this, &frmCustomer::cmdExit_Click);
    connect(cmdChoice, &QPushButton::clicked, this, &frmCustomer::cmdChoice_Click);
    connect(cmdExit2, &QPushButton::clicked, this, &frmCustomer::cmdExit2_Click);
    connect(cmdChoice2, &QPushButton::clicked, this, &frmCustomer::cmdChoice2_Click);
    connect(GRPSP1, &SpreadGrid::doubleClicked, this, [this](int, int row) { GRPSP1_DblClick(row); });
    // textEdited fires for typing only, so the setText() in GRPSP1_DblClick() and the clear() in
    // Form_cls_rtn() do not pass through here. The length limit is chosen after formatting, from
    // the text then in the box: "02-1234-5678" has 12 characters, "010-1234-5678" has 13. Deleting
    // the "02" brings the limit back to 13.
    connect(txtCustom[3], &QLineEdit::textEdited, this, [this](QString text) {
        gsTelFormat(txtCustom[3], text);
        // A Seoul number ("02") stops one character earlier.
        txtCustom[3]->setMaxLength(txtCustom[3]->text().startsWith(QLatin1String("02")) ? 12 : 13);
    });
}

// Puts the inputs and both grids in their starting state. The grade list depends on the school
// level and on the store's sale year, so m_schoolLevel must be set before this runs.
void frmCustomer::Form_cls_rtn()
{
    cboSchoolYY->clear();
    cboSchoolYY->addItems(CustomerEntry::gradeList(m_schoolLevel, m_session.store.saleYear));
    GRPSP1->setMaxRows(10);
    GRPSP2->setMaxRows(10);
    cboSchoolYY->setCurrentIndex(0);
    for (QLineEdit* box : txtCustom) box->clear();
}

// Watches the four text boxes. Only Enter is swallowed; focus events go on to the box after the
// extra work, since the line edit needs them for its own cursor and selection handling.
bool frmCustomer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Returning true keeps Enter from travelling on to the dialog, where it could press a
            // default button and register too early. Moving the focus off name or telephone also
            // causes the FocusOut that runs search().
            focusNextChild();
            return true;
        }
    } else if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            box->selectAll();
    } else if (event->type() == QEvent::FocusOut) {
        if (watched == txtCustom[2] || watched == txtCustom[3])
            search();
    }
    return QDialog::eventFilter(watched, event);
}

void frmCustomer::search()
{
    const QString name = txtCustom[2]->text();
    const QString tel = txtCustom[3]->text();
    // Spaces alone do not count as typed: a name of two blanks with an empty telephone gives
    // false, and then neither the grid nor the button changes.
    const bool typed = !(name + tel).trimmed().isEmpty();
    if (typed) {
        // No value means the read failed, and the previous result stays on screen. An empty list
        // is a successful read without a match, which empties the grid and lets the new-customer
        // button appear below.
        const auto rows = whileBusy([&] { return m_logic.earlierCustomers(schoolCdTag, lblCustom[1]->text(), name, tel); });
        if (!rows)
            return;
        GRPSP1->setMaxRows(0);
        GRPSP1->setMaxRows(int(rows->size()));
        // Grid rows count from 1 and the list from 0, so rows->at(0) lands in row 1.
        for (int r = 0; r < rows->size(); ++r) {
            const EarlierCustomer& c = rows->at(r);
            GRPSP1->setText(r + 1, 1, c.grade);
            GRPSP1->setText(r + 1, 2, c.name);
            GRPSP1->setText(r + 1, 3, c.tel);
            GRPSP1->setText(r + 1, 4, amountText(c.collected));
            GRPSP1->setText(r + 1, 5, amountText(c.open));
            GRPSP1->setForeColor(r + 1, 5, c.open < 0 ? 255 : 0);
            GRPSP1->setText(r + 1, 6, c.year);
        }
    }
    // Cell (1, 1) holds the grade of the first match, so an empty cell is taken as "nobody found".
    if (GRPSP1->text(1, 1).isEmpty() && typed)
        cmdChoice->show();
}

// Takes over an earlier customer: copies name, telephone and grade into the form, then branches on
// the open receivables. With none the registration follows at once; otherwise they are listed for
// "정산" or "차후정산". Row numbers below 1 are not data rows and are ignored.
void frmCustomer::GRPSP1_DblClick(int row)
{
    if (row < 1)
        return;
    txtCustom[2]->setText(GRPSP1->text(row, 2));
    txtCustom[3]->setText(GRPSP1->text(row, 3));
    QStringList entries;
    for (int i = 0; i < cboSchoolYY->count(); ++i) entries << cboSchoolYY->itemText(i);
    cboSchoolYY->setCurrentIndex(CustomerEntry::gradeIndexOf(entries, GRPSP1->text(row, 1)));
    // The frame comes up before the read, and the ordinary buttons go away, so from here the
    // choice is between the frame's two buttons and "X".
    Frame2->raise();
    Frame2->show();
    cmdChoice->hide();
    cmdExit->hide();
    Label4->hide();
    const auto lines = whileBusy([&] { return m_logic.openReceivables(schoolCdTag, txtCustom[2]->text(), txtCustom[3]->text()); });
    if (!lines)
        return;
    if (lines->isEmpty()) {
        // If this registration is refused, the window stays open with the frame showing, and
        // "차후정산" makes the same attempt again.
        registerCustomer(true);
        return;
    }
    // Kept in the same order as the grid rows: row n belongs to index n - 1. cmdChoice2_Click()
    // reads the values from this list, not from the formatted cells, so the two must be filled
    // together.
    m_receivables = *lines;
    GRPSP2->setMaxRows(0);
    GRPSP2->setMaxRows(int(lines->size()));
    for (int r = 0; r < lines->size(); ++r) {
        const OpenReceivable& l = lines->at(r);
        GRPSP2->setText(r + 1, 1, QStringLiteral("미수금"));
        GRPSP2->setText(r + 1, 2, l.ordDt);
        GRPSP2->setText(r + 1, 3, l.ordSeq);
        GRPSP2->setText(r + 1, 4, QString::number(l.paySeq));
        GRPSP2->setText(r + 1, 5, l.billNo);
        GRPSP2->setText(r + 1, 6, amountText(l.open));
        GRPSP2->setForeColor(r + 1, 6, l.open < 0 ? 255 : 0);
    }
    // With the first line active, "정산" works without a click in the grid.
    GRPSP2->setActiveCell(1, 1);
}

// Writes into m_choice, so it must run after the callers have reset m_choice; a reset afterwards
// would wipe the grade again.
void frmCustomer::takeGrade()
{
    const QString entry = cboSchoolYY->currentText();
    m_choice.gradeCaption = CustomerEntry::gradeCaption(entry).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    m_choice.gradeYear = CustomerEntry::entryYearDigits(entry);
}

// Checks the texts, creates the order head, then fills m_choice and closes. The check comes before
// the insert so that refused texts leave no order head behind. Returns false with the window still
// open when either step fails.
bool frmCustomer::registerCustomer(bool withCustomer)
{
    // One snapshot of the boxes serves both the check and the result, so what was checked is
    // exactly what the opener receives.
    const CustomerTexts texts{txtCustom[0]->text(), txtCustom[1]->text(), txtCustom[2]->text(), txtCustom[3]->text()};
    if (withCustomer) {
        const Outcome checked = m_logic.checkTexts(texts);
        if (!checked.ok()) {
            gsShowOutcome(checked);
            return false;
        }
    }
    QString seq;
    const Outcome inserted = whileBusy([&] { return m_logic.Insert_OrderHead_RTN(&seq); });
    if (!inserted.ok()) {
        // No order of its own: the window stays open, and nothing carries on under another key.
        gsShowOutcome(inserted);
        return false;
    }
    m_choice = CustomerChoice{};
    m_choice.way = CustomerChoice::Way::Registered;
    m_choice.ordSeq = seq;
    m_choice.withCustomer = withCustomer;
    m_choice.texts = texts;
    // Without a customer the session keeps its class and number. The texts are still in m_choice,
    // unchecked, so a reader has to look at withCustomer before using them.
    if (withCustomer) {
        m_session.order.schBan = texts.ban;
        m_session.order.schBun = texts.bun;
    }
    takeGrade();
    accept();
    return true;
}

void frmCustomer::cmdChoice_Click()
{
    registerCustomer(true);
}

// Registers the chosen earlier customer under a new order head; the listed receivables are not
// touched.
void frmCustomer::cmdExit2_Click()
{
    registerCustomer(true);
}

void frmCustomer::cmdExit_Click()
{
    registerCustomer(false);
}

void frmCustomer::cmdChoice2_Click()
{
    // An active row of 0 counts as row 1. With no receivables loaded, row 1 exceeds the size 0 and
    // nothing happens; row 2 of three reads index 1.
    const int row = qMax(1, GRPSP2->activeRow());
    if (row > m_receivables.size())
        return;
    const OpenReceivable& line = m_receivables.at(row - 1);
    // No order head is created here: the session is pointed at the receivable's own order by date
    // and sequence. The ordSeq in m_choice differs from the session's, since it carries the bill
    // number.
    m_session.order.saleBusy = true;
    m_session.order.ordDt = line.ordDt;
    m_session.order.ordSeq = line.ordSeq;
    m_choice = CustomerChoice{};
    m_choice.way = CustomerChoice::Way::Settle;
    m_choice.ordSeq = line.billNo;
    m_choice.texts = {txtCustom[0]->text(), txtCustom[1]->text(), txtCustom[2]->text(), txtCustom[3]->text()};
    m_choice.paySeq = line.paySeq;
    m_choice.open = line.open;
    takeGrade();
    accept();
}

// The reset puts way back to Closed, which is what tells the opener that nothing was registered or
// settled.
void frmCustomer::cmdExit1_Click()
{
    m_choice = CustomerChoice{};
    accept();
}

// QDialog sends its own close event through reject() too, so closing by the window system ends in
// the same Closed choice.
void frmCustomer::reject()
{
    // Escape leaves as the "X" does.
    cmdExit1_Click();
}
