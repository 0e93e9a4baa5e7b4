/*
 * Lets the user pick a shop, find one of its sales and correct the customer's name and telephone.
 * Choosing a shop fetches the fixed front part of its bill numbers into lblCode; the typed rest is
 * appended to it for a search, while the two list buttons fetch the shop's sales without a number.
 * Both ways end in fill, which writes SP2 and m_rows together, so that grid line n always belongs
 * to m_rows entry n - 1. Saving depends on that pairing: it takes the sale from the grid's active
 * row and the new values from the edit fields. The queries, checks and the update itself are left
 * to m_logic.
 */
#include "torva165.h"

#include "busyguard.h"
#include "cp949input.h"
#include "layouthelpers.h"
#include "login.h"
#include "spreadgrid.h"
#include "formkit.h"
#include "texthelpers.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace formkit;

namespace {
constexpr long kRed = 255;
const QString kFont = QStringLiteral("굴림체");

// The limit counts CP949 bytes, not characters: a Hangul syllable takes two, so a limit of 10
// admits five syllables or ten digits.
QLineEdit* centred(QWidget* parent, const QString& name, int bytes)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setAlignment(Qt::AlignCenter);
    gsLimitCp949(e, bytes);
    return e;
}
}  // namespace

TORVA165::TORVA165() : BackOfficeScreen(QStringLiteral("TORVA165"), QStringLiteral("임시 사용"))
{
    disableButtons(QStringLiteral("TobToolBar1"), 1, 4);
    disableButtons(QStringLiteral("TobToolBar2"), 1, 3);
    auto* Frame1 = new QGroupBox(body());
    Frame1->setObjectName(QStringLiteral("Frame1"));
    cboStore = combo(Frame1, QStringLiteral("cboStore"), 1600);
    lblCode = new QLabel(Frame1);
    lblCode->setObjectName(QStringLiteral("lblCode"));
    lblCode->setFrameShape(QFrame::Box);
    lblCode->setMinimumWidth(gfTwipsToPixels(700));
    txtCode = centred(Frame1, QStringLiteral("txtCode"), 10);
    txtName = centred(Frame1, QStringLiteral("txtName"), CustomerCorrection::kNameBytes);
    txtTEL = centred(Frame1, QStringLiteral("txtTEL"), CustomerCorrection::kTelBytes);
    cmdSave = button(QStringLiteral("저장"), QStringLiteral("cmdSave"), Frame1);
    auto* left = new QVBoxLayout(Frame1);
    left->setContentsMargins(4, 2, 4, 2);
    left->addWidget(box(QStringLiteral("매장"), Frame1, {cboStore}));
    left->addWidget(box(QStringLiteral("전표번호"), Frame1, {lblCode, txtCode}));
    left->addWidget(box(QStringLiteral("이름"), Frame1, {txtName}));
    left->addWidget(box(QStringLiteral("전화번호"), Frame1, {txtTEL}));
    left->addWidget(cmdSave);
    left->addStretch(1);

    auto* Frame2 = new QGroupBox(body());
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Command1 = button(QStringLiteral("전체조회"), QStringLiteral("Command1"), Frame2);
    Command2 = button(QStringLiteral("미처리건조회"), QStringLiteral("Command2"), Frame2);
    SP2 = new SpreadGrid(Frame2);
    SP2->setObjectName(QStringLiteral("SP2"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(title(Frame2, QStringLiteral("Label1"), QStringLiteral("조회리스트")));
    buttons->addStretch(1);
    buttons->addWidget(Command1);
    buttons->addWidget(Command2);
    auto* right = new QVBoxLayout(Frame2);
    right->setContentsMargins(4, 2, 4, 2);
    right->addLayout(buttons);
    right->addWidget(SP2, 1);

    auto* layout = new QHBoxLayout(body());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Frame1);
    layout->addWidget(Frame2, 1);

    connect(cboStore, &QComboBox::currentIndexChanged, this, &TORVA165::cboStore_Click);
    connect(Command1, &QPushButton::clicked, this, &TORVA165::sSelectQuery2);
    // No mark tells a corrected sale from another, so both lists are the shop's completed sales.
    connect(Command2, &QPushButton::clicked, this, &TORVA165::sSelectQuery2);
    connect(cmdSave, &QPushButton::clicked, this, &TORVA165::cmdSave_Click);
    connect(SP2, &SpreadGrid::clicked, this, &TORVA165::SP2_Click);
    connect(txtCode, &QLineEdit::returnPressed, this, &TORVA165::txtCode_Enter);
    // Enter moves on to the next field here; only txtCode answers it with a search.
    for (QLineEdit* e : {txtName, txtTEL})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    // textEdited is emitted for the user's typing only, not for setText, so the text that the
    // formatting puts back does not start this handler again.
    connect(txtTEL, &QLineEdit::textEdited, this, [this](const QString& typed) {
        QString text = typed;
        gsTelFormat(txtTEL, text);
    });
    txtTEL->installEventFilter(this);
}

// A Seoul number shown in full takes no further character; Backspace and the editing keys still
// work, so a wrong digit can be taken back.
bool TORVA165::eventFilter(QObject* watched, QEvent* event)
{
    // Looks at key presses of txtTEL alone; whatever is not swallowed here goes on to the base
    // class.
    if (watched == txtTEL && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool printable = !key->text().isEmpty() && key->text().at(0).isPrint();
        // 02-1234-5678 has 12 characters, so a further digit is swallowed, while 02-123-4567 with
        // 11 still accepts one. With text selected the key is let through, because it replaces the
        // selection instead of lengthening the number.
        if (printable && txtTEL->text().size() > 11 && txtTEL->text().startsWith(QLatin1String("02")) && !txtTEL->hasSelectedText())
            return true;
    }
    return BackOfficeScreen::eventFilter(watched, event);
}

void TORVA165::formLoad() { sFormInit(); }

void TORVA165::sFormInit()
{
    // Columns of width 0 are hidden but still count: the column numbers used in SP2_Click and the
    // order of the cells in fill both follow this list.
    gsSpreadSetup(*SP2, {{"업체코드", 0, "M"}, {"매장코드", 0, "M"}, {"매장명", 10, "M"}, {"판매일자", 12, "M"}, {"시간", 10, "M"},
                         {"영수증번호", 11, "M"}, {"학교명", 15, "M"}, {"학생명", 12, "M"}, {"전화번호", 15, "M"}, {"학교코드", 0, "M"},
                         {"orddt", 0, "M"}, {"ordseq", 0, "M"}});
    gsSpreadColsFrozen(*SP2, 4);
    SP2->setMaxRows(0);
    if (m_logic.stores(gsCompany, m_stores).ok()) {
        // Filling a combo box changes its current index, which would run cboStore_Click in the
        // middle of the filling.
        const QSignalBlocker quiet(cboStore);
        cboStore->clear();
        // The blank entry comes first, so shop i of m_stores stands at entry i + 1; storeCode
        // takes the one off again.
        cboStore->addItem(QStringLiteral(" "));
        for (const CorrectionStore& s : m_stores)
            cboStore->addItem(s.name);
        cboStore->setCurrentIndex(0);
    }
    for (QLineEdit* e : {txtCode, txtName, txtTEL})
        e->clear();
}

// Empty for the blank entry and for a combo box without a selection. The callers take an empty
// code as "no shop" and do nothing.
QString TORVA165::storeCode() const
{
    const int row = cboStore->currentIndex();
    return row >= 1 && row <= m_stores.size() ? m_stores.at(row - 1).code.trimmed() : QString();
}

void TORVA165::cboStore_Click()
{
    if (storeCode().isEmpty())
        return;
    // The prefix is fetched before anything is cleared, so when it cannot be had the fields and
    // the list stay as they were.
    const std::optional<QString> prefix = m_logic.billPrefix(storeCode());
    if (!prefix)
        return;
    lblCode->setText(*prefix);
    for (QLineEdit* e : {txtCode, txtName, txtTEL})
        e->clear();
    // The listed sales belong to the shop chosen before; grid and m_rows are emptied together so
    // that no line can be saved against a missing entry.
    SP2->setMaxRows(0);
    m_rows.clear();
}

void TORVA165::fill(const QList<CorrectionRow>& rows)
{
    // A search that finds nothing keeps the list it had.
    if (rows.isEmpty())
        return;
    RedrawOff redraw{SP2};
    SP2->setMaxRows(0);
    // Replaced only after the check for an empty result, together with the grid, so that the two
    // stay in step.
    m_rows = rows;
    for (const CorrectionRow& r : rows) {
        const int line = SP2->MaxRows() + 1;
        SP2->setMaxRows(line);
        // Eight characters are split as a date, 20240305 becoming 2024-03-05; a text of another
        // length is shown unchanged.
        const QString day = r.handDt.size() == 8 ? r.handDt.left(4) + QLatin1Char('-') + r.handDt.mid(4, 2) + QLatin1Char('-') + r.handDt.mid(6)
                                                 : r.handDt;
        const QString cells[12] = {r.company, r.storeCd, r.storeName, day, r.regTm, r.billNo, r.schoolName, r.custName, r.custTel,
                                   r.schoolCd, r.ordDt, r.ordSeq};
        // Grid columns count from 1 and the array from 0: the name in cells[7] stands in column 8,
        // the telephone in cells[8] in column 9.
        for (int c = 0; c < 12; ++c)
            gsSpreadSetTextColor(*SP2, line, c + 1, cells[c], kRed, QString(), QStringLiteral("N"));
    }
}

void TORVA165::sSelectQuery2()
{
    if (storeCode().isEmpty())
        return;
    QList<CorrectionRow> rows;
    const Outcome r = whileBusy([&] { return m_logic.list(gsCompany, storeCode(), rows); });
    gsShowOutcome(r);
    fill(rows);
}

// Joins the shop's prefix and the typed part into one bill number: a label of AB and a typed 0012
// search for AB0012.
void TORVA165::sSelectQuery()
{
    if (storeCode().isEmpty())
        return;
    QList<CorrectionRow> rows;
    const Outcome r =
        whileBusy([&] { return m_logic.search(gsCompany, storeCode(), lblCode->text().trimmed() + txtCode->text().trimmed(), rows); });
    gsShowOutcome(r);
    fill(rows);
}

// The inherited search command goes by the typed bill number, not by the shop's whole list.
void TORVA165::m_Search() { sSelectQuery(); }

// billCode checks the typed text and returns the form to search with, which is put back into the
// field because sSelectQuery reads it from there. A refused text leaves the fields and the list
// alone.
void TORVA165::txtCode_Enter()
{
    QString code;
    const Outcome r = m_logic.billCode(txtCode->text(), code);
    if (!r.ok()) {
        gsShowOutcome(r);
        return;
    }
    txtCode->setText(code);
    txtName->clear();
    txtTEL->clear();
    sSelectQuery();
    // With exactly one sale in the list the focus can go straight on to the next field; with
    // several the user must first pick a line.
    if (SP2->DataRowCnt() == 1)
        focusNextChild();
}

void TORVA165::SP2_Click(int col, int row)
{
    Q_UNUSED(col);
    if (row <= 0)
        return;
    // The sale is now chosen by its line, so a bill number typed earlier must not stay beside
    // another customer's name.
    txtCode->clear();
    txtName->setText(SP2->text(row, 8));
    QString tel = SP2->text(row, 9);
    txtTEL->setText(tel);
    gsTelFormat(txtTEL, tel);
}

void TORVA165::cmdSave_Click()
{
    const int row = SP2->activeRow();
    // The active row may lie outside the list, for instance while it is empty; the check guards
    // the m_rows access below.
    if (row < 1 || row > m_rows.size()) {
        gsShowOutcome(Outcome::refused(QStringLiteral("목록에서 고칠 판매를 선택하십시오.")));
        return;
    }
    // Carries the sale as it was listed along with the typed values, so m_logic receives both the
    // old and the new state.
    const CorrectionSave save{m_rows.at(row - 1), txtCode->text(), txtName->text(), txtTEL->text()};
    const Outcome r = whileBusy([&] { return m_logic.save(save); });
    gsShowOutcome(r);
    if (!r.ok())
        return;
    // The search reads txtCode, so it has to run before the fields are cleared.
    sSelectQuery();
    for (QLineEdit* e : {txtCode, txtName, txtTEL})
        e->clear();
}

// The toolbar's save goes through the same checks as the button.
void TORVA165::m_Save() { cmdSave_Click(); }

// Clears the typed values but keeps the chosen shop, and then lists that shop's sales afresh.
void TORVA165::m_clear()
{
    for (QLineEdit* e : {txtCode, txtName, txtTEL})
        e->clear();
    sSelectQuery2();
}
