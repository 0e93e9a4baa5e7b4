/*
 * Runs the stock entry tab: a school is picked in SP1, its rows are loaded into SP3 in the current
 * mode, and the typed quantities are saved. The mode is the text of Label2[0]; the shop and school
 * codes are the tags of Label2[1] and Label2[2]. sSchoolPick() lays out the grid, then
 * loadEntryRows() fills it and keeps the same rows in m_entryRows, from which sSaveQuery() pairs
 * typed cells with their stock. A mode button has to come before the pick, as without a mode
 * nothing is loaded. The reset runs through cmdDelete_Click() and ends in the same reload.
 */
#include "torva330correctiontab.h"

#include "busyguard.h"
#include "formkit.h"
#include "layouthelpers.h"
#include "messages.h"
#include "sizeheaderrows.h"
#include "spreadgrid.h"
#include "texthelpers.h"
#include "torva330filters.h"

#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace formkit;
using namespace torva330;

namespace {

constexpr int kLines = 30;
constexpr int kEntryLines = 40;
constexpr int kEntryCols = 36;
constexpr long kLightGreen = 0xC0FFC0;
constexpr long kFixedBack = 0xF7F7F7;
// Entry grid SP3.
constexpr int kFrozenCols = 10;
// Columns count from 1. The first ten are fixed, 11 carries the size table, 12 to 35 are the 24
// quantity columns and 36 is the year, so loops over quantities run from kEntryFirstQtyCol up to
// but not including kEntryYearCol.
constexpr int kKindCol = 9;
constexpr int kEntryTotalCol = 10;
constexpr int kEntrySizeTabCol = 11;
constexpr int kEntryFirstQtyCol = 12;
constexpr int kEntryYearCol = 36;
const QString kCorrection = QStringLiteral("재고보정");
const QString kRegistration = QStringLiteral("재고등록");
const QString kStockRow = QStringLiteral("재고");
// Reset work grid SP4: the key, the 24 quantities and three carried columns.
constexpr int kResetCols = 36;
const QString kFont = QStringLiteral("굴림체");

}  // namespace

TORVA330CorrectionTab::TORVA330CorrectionTab(TORVA330Filters& filters, Inventory& logic, StockEntry& entry)
    : m_filters(filters)
    , m_logic(logic)
    , m_entry(entry)
{
    build();
    connect(SP1, &SpreadGrid::clicked, this, &TORVA330CorrectionTab::sSchoolPick);
    connect(SP3, &SpreadGrid::keyPress, this, &TORVA330CorrectionTab::SP3_KeyPress);
    connect(cmdSave2, &QPushButton::clicked, this, &TORVA330CorrectionTab::sSaveQuery);
    // textEdited fires for typing only, so a clear() in code doesn't start the formatting.
    connect(txtRegDT, &QLineEdit::textEdited, this, [this](const QString& typed) {
        QString text = typed;
        gsDateFormat(txtRegDT, text);
    });
    connect(cmdViewSch, &QPushButton::clicked, this, &TORVA330CorrectionTab::cmdViewSch_Click);
    connect(cmdViewUnifom, &QPushButton::clicked, this, &TORVA330CorrectionTab::cmdViewUnifom_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &TORVA330CorrectionTab::cmdDelete_Click);
}

void TORVA330CorrectionTab::build()
{
    // Index 0 is this tab's set of boxes, except in cboYY0, where 0 and 1 are the first and last
    // year of this tab's range.
    TORVA330Filters& f = m_filters;
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    f.cboBrand[0] = fittedCombo(Frame1, QStringLiteral("cboBrand_0"), 1100);
    f.cboStore[0] = fittedCombo(Frame1, QStringLiteral("cboStore_0"), 1100);
    gsMarkMandatory(f.cboBrand[0]);
    gsMarkMandatory(f.cboStore[0]);
    f.cboGT22[0] = fittedCombo(Frame1, QStringLiteral("cboGT22_0"), 1100);
    f.cboGT23[0] = fittedCombo(Frame1, QStringLiteral("cboGT23_0"), 1100);
    f.cboGT28[0] = fittedCombo(Frame1, QStringLiteral("cboGT28_0"), 1200);
    f.cboUniform[0] = fittedCombo(Frame1, QStringLiteral("cboUniform_0"), 1300);
    f.cboYY0[0] = fittedCombo(Frame1, QStringLiteral("cboYY0_0"), 600);
    f.cboYY0[1] = fittedCombo(Frame1, QStringLiteral("cboYY0_1"), 600);
    txtRegDT = new QLineEdit(Frame1);
    txtRegDT->setObjectName(QStringLiteral("txtRegDT"));
    txtRegDT->setAlignment(Qt::AlignCenter);
    txtRegDT->setMaxLength(11);
    txtRegDT->setMinimumWidth(gfTwipsToPixels(1300));
    gsMarkMandatory(txtRegDT);
    txtRegDT->installEventFilter(this);
    gsOnLeaving(txtRegDT, [this] { txtRegDT_LostFocus(); });
    cmdViewSch = new QPushButton(QStringLiteral("재고보정"), Frame1);
    cmdViewSch->setObjectName(QStringLiteral("cmdViewSch"));
    cmdViewUnifom = new QPushButton(QStringLiteral("재고등록"), Frame1);
    cmdViewUnifom->setObjectName(QStringLiteral("cmdViewUnifom"));
    auto* tilde = new QLabel(QStringLiteral("~"), Frame1);

    auto* top = new QHBoxLayout(Frame1);
    top->setContentsMargins(4, 2, 4, 2);
    top->addWidget(box(QStringLiteral("브랜드/매장"), Frame1, {f.cboBrand[0], f.cboStore[0]}));
    top->addWidget(box(QStringLiteral("시즌"), Frame1, {f.cboGT22[0]}));
    top->addWidget(box(QStringLiteral("성별"), Frame1, {f.cboGT23[0]}));
    top->addWidget(box(QStringLiteral("품목"), Frame1, {f.cboGT28[0]}));
    top->addWidget(box(QStringLiteral("복종"), Frame1, {f.cboUniform[0]}));
    top->addWidget(box(QStringLiteral("년식"), Frame1, {f.cboYY0[0], tilde, f.cboYY0[1]}));
    top->addWidget(box(QStringLiteral("등록일"), Frame1, {txtRegDT}));
    top->addWidget(cmdViewSch);
    top->addWidget(cmdViewUnifom);
    top->addStretch(1);

    Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    f.cboGT29[0] = fittedCombo(Frame3, QStringLiteral("cboGT29_0"), 1200);
    f.cboGT25[0] = fittedCombo(Frame3, QStringLiteral("cboGT25_0"), 1200);
    SP1 = new SpreadGrid(Frame3);
    SP1->setObjectName(QStringLiteral("SP1"));
    SP1->setMinimumWidth(gfTwipsToPixels(2385));
    Frame3->setMaximumWidth(gfTwipsToPixels(2800));
    auto* left = new QVBoxLayout(Frame3);
    left->setContentsMargins(4, 2, 4, 2);
    left->addWidget(box(QStringLiteral("계약"), Frame3, {f.cboGT29[0]}));
    left->addWidget(box(QStringLiteral("등급"), Frame3, {f.cboGT25[0]}));
    left->addWidget(SP1, 1);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    for (int i = 0; i < 3; ++i)
        Label2[i] = stateLabel(Frame2, i);
    Frame17 = new QGroupBox(Frame2);
    Frame17->setObjectName(QStringLiteral("Frame17"));
    cboChack = fittedCombo(Frame17, QStringLiteral("cboChack"), 1200);
    cmdDelete = new QPushButton(QStringLiteral("DATA삭제"), Frame17);
    cmdDelete->setObjectName(QStringLiteral("cmdDelete"));
    auto* reset = new QHBoxLayout(Frame17);
    reset->setContentsMargins(4, 2, 4, 2);
    reset->addWidget(cboChack);
    reset->addWidget(cmdDelete);
    Frame17->hide();
    cmdSave2 = new QPushButton(QStringLiteral("등록"), Frame2);
    cmdSave2->setObjectName(QStringLiteral("cmdSave2"));
    cmdSave2->setStyleSheet(kPressed);
    cmdSave2->hide();
    SP3 = new SpreadGrid(Frame2);
    SP3->setObjectName(QStringLiteral("SP3"));
    // The reset's work grid: the user never works in it.
    SP4 = new SpreadGrid(Frame2);
    SP4->setObjectName(QStringLiteral("SP4"));
    SP4->hide();
    auto* head = new QHBoxLayout;
    for (int i = 0; i < 3; ++i)
        head->addWidget(Label2[i]);
    head->addStretch(1);
    head->addWidget(Frame17);
    head->addWidget(cmdSave2);
    auto* right = new QVBoxLayout(Frame2);
    right->setContentsMargins(4, 2, 4, 2);
    right->addLayout(head);
    right->addWidget(SP3, 1);
    right->addWidget(SP4);

    auto* work = new QHBoxLayout;
    work->addWidget(Frame3);
    work->addWidget(Frame2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Frame1);
    layout->addLayout(work, 1);
}

void TORVA330CorrectionTab::setUp()
{
    // The school code sits in a column of width 0: out of sight, but sSchoolPick() reads it from
    // there.
    gsSpreadSetup(*SP1, {{"학교", 12, "L"}, {"학교코드", 0, "L"}});
    gsSpreadColsFrozen(*SP1, 2);
    gsSpreadInit(*SP3, kFont, 10, 18, 18, 0, 12632256, 3, true, true, 1);
    SP3->setMaxCols(kEntryCols);
    SP3->setMaxRows(kEntryLines);
    gsSpreadInit(*SP4, kFont, 10, 18, 18, 0, 12632256, 3, true, true, 1);
    SP4->setMaxCols(kResetCols);
    SP4->setMaxRows(kEntryLines);
    cboChack->clear();
    // ViewSch_PartDelete() goes by position: 1 is the whole stock, 2 the negatives only, and 0 is
    // no choice.
    cboChack->addItems({QString(), QStringLiteral("재고전체"), QStringLiteral("마이너스")});
    cboChack->setCurrentIndex(0);
    txtRegDT->clear();
}

void TORVA330CorrectionTab::sGridReset()
{
    SP1->setMaxRows(0);
    SP1->setMaxRows(kLines);
    SP3->setMaxRows(0);
    SP3->setMaxRows(kLines);
}

bool TORVA330CorrectionTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtRegDT) {
        if (event->type() == QEvent::FocusIn)
            gsTextSelectAll(txtRegDT);
        else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                txtRegDT_KeyEnter();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Runs when a shop is chosen or a filter changes under a chosen shop. What belongs to the former
// school is dropped before the checks, so an early return or a failed query leaves an empty list
// and a hidden save button rather than the former shop's schools.
void TORVA330CorrectionTab::schoolList()
{
    m_filters.sItemListLoad(0);
    const int store = m_filters.cboStore[0]->currentIndex();
    Label2[1]->setText(m_filters.m_stores[0].text(store));
    Label2[1]->setProperty("tag", m_filters.m_stores[0].code(store));
    Label2[2]->clear();
    Label2[2]->setProperty("tag", QString());
    cmdSave2->hide();
    SP3->setMaxRows(0);
    SP1->setMaxRows(0);
    if (!m_filters.ready() || m_filters.cboGT29[0]->currentIndex() < 1)
        return;
    const auto schools = m_logic.correctionSchools(m_filters.filter(0), m_filters.currentYear());
    if (!schools || schools->isEmpty())
        return;
    BusyCursor busy;
    RedrawOff redraw{SP1};
    addSchoolRow(*SP1, QStringLiteral("전체학교"), QStringLiteral("**"));
    for (const InventorySchool& s : *schools)
        addSchoolRow(*SP1, s.name, s.code);
    // Blank rows pad a short list; loadEntryRows() turns down a pick on one because its name is
    // empty.
    if (SP1->MaxRows() < kLines)
        SP1->setMaxRows(kLines);
}

// ---------------------------------------------------------------------------------------------
// The entry grid in the working mode.

EntryMode TORVA330CorrectionTab::mode() const
{
    // The label starts as ".", which is neither mode, so the result is None until a mode button is
    // pressed.
    const QString m = Label2[0]->text().trimmed();
    if (m == kCorrection)
        return EntryMode::Correction;
    if (m == kRegistration)
        return EntryMode::Registration;
    return EntryMode::None;
}

// Lays out SP3 for the current filters and mode, with blank rows only. The size headers are kept
// in m_headers because the save sends them along with the typed quantities.
void TORVA330CorrectionTab::sEntryGridSet()
{
    SP3->setMaxRows(0);
    SP3->setMaxRows(kEntryLines);
    m_entryRows.clear();
    if (!m_filters.ready())
        return;
    RedrawOff redraw{SP3};
    const auto rows = m_entry.headerRows(m_filters.filter(0));
    if (!rows)
        return;
    m_headers = *rows;
    QList<SpreadColumn> fixed{{" ", 0, "L"},    {"SCHCD", 0, "L"}, {"학교", 10, "L"}, {"성별", 5, "M"}, {"복종", 15, "L"},
                              {"코드", 6, "L"}, {"매장", 10, "L"}, {"연식", 5, "M"},  {"항목", 7, "M"}, {"합계", 6, "R"}};
    // The kind column tells stock rows from count rows and is shown in correction only. The list
    // counts from 0, so column 9 is its entry 8.
    if (mode() != EntryMode::Correction)
        fixed[kKindCol - 1].width = 0;
    // Header rows without a size table of their own show none, rather than an earlier layout's.
    gsSpreadSetup(*SP3, fixed, {.tables = *rows}, {{nullptr, 0, "R"}}, {.keepOperationMode = true});
    SP3->setMaxRows(kEntryLines);
    gsSpreadColsFrozen(*SP3, kFrozenCols);
    for (int c = 1; c <= kFrozenCols; ++c)
        gsSpreadColBackColor(*SP3, c, kFixedBack);
    gsSpreadHeaderColMerge(*SP3, 1, kFrozenCols);
    gsSpreadColMerge(*SP3, 1, 4);
}

void TORVA330CorrectionTab::sEntryGridTotals(const QList<QList<qint64>>& quantities)
{
    const bool correction = mode() == EntryMode::Correction;
    RedrawOff redraw{SP3};
    for (int r = 1; r <= SP3->MaxRows(); ++r) {
        // Rows beyond the list keep what they show. putQuantities() runs first, fills the cells
        // and returns their sum: 3, 0 and 5 go to columns 12 to 14, and 8 goes to the total in
        // column 10.
        if (r <= quantities.size())
            put(*SP3, r, kEntryTotalCol, putQuantities(*SP3, r, kEntryFirstQtyCol, quantities.at(r - 1)));
        // The stock row of a correction pair is coloured and skips the edit setup; other rows get
        // right-aligned edit cells in columns 12 to 35.
        if (correction && SP3->text(r, kKindCol) == kStockRow) {
            gsSpreadRowRangeBackColor(*SP3, r, kEntrySizeTabCol, kEntryYearCol, kLightGreen);
            continue;
        }
        for (int c = kEntryFirstQtyCol; c < kEntryYearCol; ++c)
            gsSpreadCellSet(*SP3, r, c, spread::KindEdit, -1, spread::AlignRight);
    }
}

// Loads a school's rows; the column plays no part. The labels are set from the given row, but
// loadEntryRows() checks the active row of SP1, so callers pass the active one. The toolbar's
// search, a finished correction save and the reset call this too, to read the school again.
void TORVA330CorrectionTab::sSchoolPick(int, int row)
{
    if (row <= 0)
        return;
    if (txtRegDT->text().trimmed().isEmpty()) {
        gfMessage(22);
        txtRegDT->clear();
        txtRegDT->setFocus();
        return;
    }
    // loadEntryRows() takes the school code from this label's tag, so it must be set before the
    // load below.
    Label2[2]->setText(SP1->text(row, 1));
    Label2[2]->setProperty("tag", SP1->text(row, 2));
    Label2[0]->setProperty("tag", m_filters.currentYear());
    cmdSave2->setVisible(!Label2[0]->text().isEmpty());
    sEntryGridSet();
    SP3->setMaxRows(0);
    if (mode() == EntryMode::Correction)
        ViewSch_PartEdit();
    else if (mode() == EntryMode::Registration)
        ViewUnifom_Insert();
}

void TORVA330CorrectionTab::ViewSch_PartEdit() { loadEntryRows(EntryMode::Correction); }

void TORVA330CorrectionTab::ViewUnifom_Insert() { loadEntryRows(EntryMode::Registration); }

// Fills SP3 for the picked school. The grid and m_entryRows are emptied together first, so a
// failed query leaves nothing that a save could pick up.
void TORVA330CorrectionTab::loadEntryRows(EntryMode which)
{
    SP3->setMaxRows(0);
    m_entryRows.clear();
    const int row = SP1->activeRow();
    if (row < 1 || SP1->text(row, 1).isEmpty())
        return;
    BusyCursor busy;
    const auto rows = m_entry.rows(which, m_filters.filter(0), Label2[2]->property("tag").toString(), m_filters.currentYear());
    if (!rows)
        return;
    {
        RedrawOff redraw{SP3};
        for (const EntryRow& e : *rows) {
            const int r = SP3->MaxRows() + 1;
            SP3->setMaxRows(r);
            // The empty cell stands at column 10, the total, which sEntryGridTotals() fills later;
            // the size table thus lands in column 11.
            const QStringList cells{e.key,       e.schoolCd, e.schoolName, e.gender,  e.itemName, e.itemCd,
                                    e.storeName, e.yearMark, e.gubun,      QString(), e.sizeTab};
            for (int c = 0; c < cells.size(); ++c)
                put(*SP3, r, c + 1, cells.at(c));
            put(*SP3, r, kEntryYearCol, e.yyyy);
        }
    }
    m_entryRows = *rows;
    QList<QList<qint64>> quantities;
    for (const EntryRow& e : m_entryRows)
        quantities << e.quantities;
    sEntryGridTotals(quantities);
}

void TORVA330CorrectionTab::sSaveQuery()
{
    EntrySave request;
    request.mode = mode();
    request.regDate = txtRegDT->text();
    request.storeCd = m_filters.filter(0).storeCd;
    request.headers = m_headers;
    const bool correction = request.mode == EntryMode::Correction;
    // A count row follows its stock row; the stock is the one shown since the load.
    const int loaded = qMin(int(m_entryRows.size()), SP3->MaxRows());
    // Correction entries go in pairs: with four loaded, i is 1 and 3, the stock comes from entries
    // 0 and 2, and the typed cells come from grid rows 2 and 4. A registration takes every entry.
    // The bound is the smaller of the two counts because an item change empties the grid but
    // leaves m_entryRows filled, and no row may be sent then.
    for (int i = correction ? 1 : 0; i < loaded; i += correction ? 2 : 1) {
        const EntryRow& e = m_entryRows.at(i);
        EntrySaveRow row{e.schoolCd, e.schoolName, e.gender, e.itemCd, e.itemName, e.yyyy, e.sizeTab, {}, {}};
        if (correction)
            row.stock = m_entryRows.at(i - 1).quantities;
        // The cells go as text, which keeps a blank, meaning no change, apart from a typed 0.
        for (int c = kEntryFirstQtyCol; c < kEntryYearCol; ++c)
            row.typed << SP3->text(i + 1, c);
        request.rows << row;
    }
    QList<QList<qint64>> typed;
    const Outcome result = whileBusy([&] { return m_entry.save(request, &typed); });
    if (!result.ok()) {
        gsShowOutcome(result);
        // These outcomes send the user back to an empty date box; after another failure the date
        // stays as typed.
        if (result.message == 22 || result.message == 8083 || result.message == 8086) {
            txtRegDT->clear();
            txtRegDT->setFocus();
        }
        return;
    }
    // A correction is read back so that its stock rows show the state after the save. A
    // registration only shows the quantities that save() handed back, with new totals.
    if (correction)
        sSchoolPick(1, SP1->activeRow());
    else
        sEntryGridTotals(typed);
    // This comes last because sSchoolPick() shows the button again.
    cmdSave2->hide();
}

// Switches to correction. The notice opens only on the change into the mode; a press while already
// in it just empties the grid.
void TORVA330CorrectionTab::cmdViewSch_Click()
{
    press(cmdViewSch, true);
    press(cmdViewUnifom, false);
    if (Label2[0]->text() != kCorrection) {
        Label2[0]->setText(kCorrection);
        // m_choice is a QPointer and turns null once a closed notice has deleted itself, so this
        // test doesn't reach a dead dialog.
        if (m_choice)
            m_choice->close();
        m_choice = new TORVA330_CHOICE(Label2[0]->text(), this);
        connect(m_choice, &TORVA330_CHOICE::confirmed, this, [this] {
            cmdSave2->show();
            Frame2->setEnabled(true);
        });
        // Window-modal: the screen takes no input until the notice is confirmed, and the reset
        // frame behind it is already in place then.
        m_choice->open();
        Frame17->show();
    }
    // Rows loaded for the other mode must go: sSaveQuery() steps through m_entryRows in pairs or
    // singly by the current mode.
    SP3->setMaxRows(0);
    m_entryRows.clear();
}

void TORVA330CorrectionTab::cmdViewUnifom_Click()
{
    cboChack->setCurrentIndex(0);
    Frame17->hide();
    if (m_filters.cboStore[0]->currentIndex() < 1) {
        gfMessage(8067);
        return;
    }
    // Registration has no notice and doesn't show the save button here; the next school pick does.
    Label2[0]->setText(kRegistration);
    press(cmdViewUnifom, true);
    press(cmdViewSch, false);
    SP3->setMaxRows(0);
    m_entryRows.clear();
}

// Enter moves on only from a valid date; otherwise the box is emptied for a new one.
void TORVA330CorrectionTab::txtRegDT_KeyEnter()
{
    if (m_logic.checkRegDate(txtRegDT->text()).ok()) {
        gsSendTab(txtRegDT);
        return;
    }
    gfMessage(8086);
    txtRegDT->clear();
}

void TORVA330CorrectionTab::txtRegDT_LostFocus()
{
    if (m_logic.checkRegDate(txtRegDT->text()).ok())
        return;
    gfMessage(8086);
    txtRegDT->clear();
}

// Guards the reset: a kind must be chosen, the date must pass its check and the question must be
// answered with OK, in this order, before anything is changed.
void TORVA330CorrectionTab::cmdDelete_Click()
{
    if (cboChack->currentIndex() < 1)
        return;
    // Without a date the rows could not be found again: ask for one before anything else.
    const Outcome date = m_logic.checkRegDate(txtRegDT->text());
    if (!date.ok()) {
        gsShowOutcome(date);
        txtRegDT->clear();
        txtRegDT->setFocus();
        return;
    }
    if (gfMessage(8084) != QLatin1String("OK"))
        return;
    ViewSch_PartDelete();
    sSchoolPick(1, SP1->activeRow());
}

// Carries out the reset with no question of its own. Position 0 would count as WholeStock here, so
// a caller must have turned it away, as cmdDelete_Click() does. The reset covers the tab's filter,
// not the school picked in SP1.
void TORVA330CorrectionTab::ViewSch_PartDelete()
{
    SP4->setMaxRows(0);
    QList<ResetLine> lines;
    const Inventory::ResetKind kind = cboChack->currentIndex() == 2 ? Inventory::ResetKind::NegativeOnly
                                                                    : Inventory::ResetKind::WholeStock;
    const Outcome result = whileBusy([&] { return m_logic.reset(kind, txtRegDT->text(), m_filters.filter(0), m_filters.currentYear(), &lines); });
    fillResetGrid(lines);
    gsShowOutcome(result);
}

// Appends one row for each line, so SP4 has to be emptied first. With 24 quantities the key takes
// columns 1 to 6, the quantities 7 to 30 and the three carried values 31 to 33.
void TORVA330CorrectionTab::fillResetGrid(const QList<ResetLine>& lines)
{
    RedrawOff redraw{SP4};
    for (const ResetLine& line : lines) {
        const int r = SP4->MaxRows() + 1;
        SP4->setMaxRows(r);
        QStringList cells{line.company, line.storeCd, line.schoolCd, line.sudivide, line.itemCd, line.yyyy};
        for (qint64 q : line.quantities)
            cells << QString::number(q);
        cells << line.subMain << line.uniType << line.dispSeq;
        for (int c = 0; c < cells.size(); ++c)
            put(*SP4, r, c + 1, cells.at(c));
    }
}

