/*
 * Lets the user enter received quantities per size for one school and one item, either against
 * orders or without one. Choosing a shop fills the school list and the item combo; once a school
 * and an item are both chosen, the lines are loaded into the entry grid. Enter recalculates totals
 * and balances, and saving reads the grid back, then reloads it. The loaded lines, their balance
 * totals and the mode they were built in are kept beside the grid and matched to its rows by
 * position, so they have to be dropped whenever the rows are.
 */
#include "torva315entrytab.h"

#include "busyguard.h"
#include "formkit.h"
#include "layouthelpers.h"
#include "messages.h"
#include "sizeheaderrows.h"
#include "sizelabels.h"
#include "spreadgrid.h"
#include "texthelpers.h"
#include "torva315.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace formkit;

namespace {

// The number of rows an empty grid shows, and the least the school list is padded to.
constexpr int kLines = 30;
constexpr long kLightYellow = 0xC0FFFF;  // RGB 255, 255, 192

constexpr int kEntryCols = 37;
constexpr int kLabelCol = 5;
// The size quantities fill columns 6 to 29, 24 in all, and the total follows in 30. The loops that
// run over kSizeSlots rely on that width, so these constants and the column list in
// layoutEntryGrid have to change together.
constexpr int kFirstQtyCol = 6;
constexpr int kEntryTotalCol = 30;
constexpr int kRemainderCol = 31;
constexpr int kOrderSeqCol = 32;
constexpr int kSupplierCol = 33;
constexpr int kEntrySizeTabCol = 37;

// "YYYYMMDD" shown as "YY-MM-DD".
QString shortDay(const QString& yyyymmdd)
{
    // "20250314" becomes "25-03-14"; a shorter text is shown unchanged.
    return yyyymmdd.size() < 8 ? yyyymmdd
                               : yyyymmdd.mid(2, 2) + QLatin1Char('-') + yyyymmdd.mid(4, 2) + QLatin1Char('-') + yyyymmdd.mid(6, 2);
}

}  // namespace

// The widgets must exist before an option is checked or a signal connected. The two setChecked
// calls emit no clicked signal, so nothing is loaded yet.
TORVA315EntryTab::TORVA315EntryTab(GoodsReceipts& logic, ReceiptFilters& filters) : m_logic(logic), m_filters(filters)
{
    build();
    optSubMain0[0]->setChecked(true);
    optOrderGB[0]->setChecked(true);
    connect(cboUniform, &QComboBox::activated, this, [this] { cboUniform_Click(); });
    for (int i = 0; i < 2; ++i) {
        connect(optOrderGB[i], &QRadioButton::clicked, this, [this, i] { optOrderGB_Click(i); });
        connect(optSubMain0[i], &QRadioButton::clicked, this, [this, i] { optSubMain0_Click(i); });
    }
    connect(SP1, &SpreadGrid::clicked, this, [this](int col, int row) { SP1_Click(col, row); });
    connect(SP3, &SpreadGrid::keyPress, this, [this](int keyAscii) { SP3_KeyPress(keyAscii); });
    connect(cmdSave2, &QPushButton::clicked, this, [this] { cmdSave2_Click(); });
}

void TORVA315EntryTab::build()
{
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // This fills index 0 of the shared filter arrays, which the form reads as soon as the tabs are
    // built.
    m_filters.buildShop(0, Frame1, 1200, 700);
    QWidget* seasons = m_filters.buildSeasons(0, Frame1);
    QWidget* sexes = m_filters.buildSexes(0, Frame1);
    QHBoxLayout* row = nullptr;
    QWidget* kinds = receiptOptionRow(Frame1, &row);
    optSubMain0[0] = receiptOption(QStringLiteral("주,부품목"), QStringLiteral("optSubMain0_0"), kinds, row);
    optSubMain0[1] = receiptOption(QStringLiteral("별매품"), QStringLiteral("optSubMain0_1"), kinds, row);
    cboUniform = combo(Frame1, QStringLiteral("cboUniform"), 1400);
    // A second row widget keeps the order mode from excluding the item kind chosen above; row now
    // points to the new layout.
    QWidget* modes = receiptOptionRow(Frame1, &row);
    optOrderGB[0] = receiptOption(QStringLiteral("발주분"), QStringLiteral("optOrderGB_0"), modes, row);
    optOrderGB[1] = receiptOption(QStringLiteral("미발주분"), QStringLiteral("optOrderGB_1"), modes, row);
    // The receipt day uses the start date slot of this tab, which has no end date.
    QDateEdit* day = m_filters.dtpStart[0] = dateBox(Frame1, QStringLiteral("dtpStart_0"));

    auto* top = new QHBoxLayout(Frame1);
    top->setContentsMargins(3, 1, 3, 1);
    top->setSpacing(3);
    top->addWidget(box(QStringLiteral("입고매장"), Frame1, {m_filters.cboStore[0], m_filters.lblStore[0]}));
    top->addWidget(box(QStringLiteral("연도"), Frame1, {m_filters.cboYY[0]}));
    top->addWidget(box(QStringLiteral("시즌"), Frame1, {seasons}));
    top->addWidget(box(QStringLiteral("성별"), Frame1, {sexes}));
    top->addWidget(box(QStringLiteral("품목"), Frame1, {kinds}));
    top->addWidget(box(QStringLiteral("복종"), Frame1, {cboUniform}));
    top->addWidget(box(QStringLiteral("구분"), Frame1, {modes}));
    top->addWidget(box(QStringLiteral("입고일"), Frame1, {day}));
    top->addStretch(1);

    Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    cboLevel = combo(Frame3, QStringLiteral("cboLevel_0"), 1400);
    SP1 = new SpreadGrid(Frame3);
    SP1->setObjectName(QStringLiteral("SP1"));
    SP1->setMinimumWidth(gfTwipsToPixels(2600));
    Frame3->setMaximumWidth(gfTwipsToPixels(3300));
    auto* left = new QVBoxLayout(Frame3);
    left->setContentsMargins(4, 2, 4, 2);
    left->addWidget(box(QStringLiteral("등급"), Frame3, {cboLevel}));
    left->addWidget(SP1, 1);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Label2 = title(Frame2, QStringLiteral("Label2_2"), QStringLiteral("."));
    QLineEdit* shipper = m_filters.txtFullName[0] = new QLineEdit(Frame2);
    cmdSave2 = new QPushButton(QStringLiteral("등록"), Frame2);
    cmdSave2->setObjectName(QStringLiteral("cmdSave2"));
    SP3 = new SpreadGrid(Frame2);
    SP3->setObjectName(QStringLiteral("SP3"));
    auto* head = new QHBoxLayout;
    head->addWidget(Label2, 1);
    head->addWidget(new QLabel(QStringLiteral("출고처"), Frame2));
    head->addWidget(shipper);
    head->addWidget(cmdSave2);
    auto* right = new QVBoxLayout(Frame2);
    right->setContentsMargins(4, 2, 4, 2);
    right->addLayout(head);
    right->addWidget(SP3, 1);

    auto* work = new QHBoxLayout;
    work->addWidget(Frame3);
    work->addWidget(Frame2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Frame1);
    layout->addLayout(work, 1);
}

void TORVA315EntryTab::followResize(QWidget* screen, QWidget* tabs)
{
    gsResizeLayout5(screen, tabs, Frame1, Frame3, Frame2, SP1, SP3);
}

void TORVA315EntryTab::init()
{
    // The school code column has width 0: it is hidden from the user, but SP1_Click reads it.
    gsSpreadSetup(*SP1, {{"학교", 12, "L"}, {"학교코드", 0, "L"}});
    gsSpreadColsFrozen(*SP1, 2);
    // Without size tables the grid still gets one header row, so it has its columns before the
    // first load.
    layoutEntryGrid({});
    SP3->setMaxRows(kLines);
}

void TORVA315EntryTab::readLevels() { gsComboReadCode(cboLevel, m_levels, QStringLiteral("GT25"), QString(), true); }

// Goes together with emptying or blanking SP3. Lines left behind would have the next recalculation
// or save pair them with rows that no longer show them.
void TORVA315EntryTab::forgetLines()
{
    m_lines.clear();
    m_balanceTotals.clear();
}

void TORVA315EntryTab::clear()
{
    blankLines(*SP1, kLines);
    blankLines(*SP3, kLines);
    forgetLines();
}

// Repeats the click on the current school, which reloads its lines with the filters as they now
// stand.
void TORVA315EntryTab::search() { SP1_Click(SP1->activeCol(), SP1->activeRow()); }

// ---------------------------------------------------------------------------------------------
// The filters.

void TORVA315EntryTab::storeChosen()
{
    // This leaves SP3 without rows, so the blank lines are put back after it, not before.
    sUniformComboSet();
    blankLines(*SP3, kLines);
    forgetLines();
    // Emptied before the query, so a failed or empty result does not leave the previous shop's
    // schools on show.
    SP1->setMaxRows(0);
    const int level = cboLevel->currentIndex();
    // A level index below 1 means none is chosen, and the schools are then asked for without one.
    const auto schools = m_logic.schools(m_filters.storeCode(0), level < 1 ? QString() : m_levels.code(level));
    if (!schools || schools->isEmpty())
        return;
    BusyCursor busy;
    RedrawOff redraw{SP1};
    for (const ReceiptSchool& s : *schools) {
        const int row = SP1->MaxRows() + 1;
        SP1->setMaxRows(row);
        SP1->setText(row, 1, s.schoolName);
        SP1->setText(row, 2, s.schoolCd);
    }
    // The padding rows carry no school; sReceiptGridLoad turns them away by their blank name.
    if (SP1->MaxRows() < kLines)
        SP1->setMaxRows(kLines);
}

// Reads the items that suit the shop, season, sex and kind, and rebuilds the combo with the code
// list beside it. The entry grid is emptied first because its lines belong to the item chosen
// before. With no shop, or when the query fails, the combo keeps its entries; when no item is
// found it ends up empty.
void TORVA315EntryTab::sUniformComboSet()
{
    SP3->setMaxRows(0);
    forgetLines();
    if (m_filters.cboStore[0]->currentIndex() < 1)
        return;
    const auto items = m_logic.items(m_filters.storeCode(0), m_filters.season(0), m_filters.gender(0), optSubMain0[1]->isChecked());
    if (!items)
        return;
    BusyCursor busy;
    {
        // Clearing and refilling move the current index several times; the combo's signals are
        // held back until the list is whole.
        const QSignalBlocker quiet(cboUniform);
        cboUniform->clear();
        m_uniforms.clear();
        if (items->isEmpty())
            return;
        // One row more than there are items, for the blank entry: three items take rows 1 to 3 and
        // row 0 stands for none.
        m_uniforms.resize(int(items->size()) + 1);
        m_uniforms.setRow(0, QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("*"));
        cboUniform->addItem(QStringLiteral(" "));
        for (const ReceiptItem& item : *items) {
            // The count is taken before the item is added, so it is the index the item is about to
            // get. The code list and the combo have to stay in step, as the chosen index is used
            // to look up the code.
            m_uniforms.setRow(cboUniform->count(), item.code, item.name, QString());
            cboUniform->addItem(item.name);
        }
        cboUniform->setCurrentIndex(0);
    }
    // Choosing the blank entry is a click of the item combo.
    cboUniform_Click();
}

// After the items have been read anew the combo stands on its blank entry, so the grid stays empty
// until the user picks an item.
void TORVA315EntryTab::itemFilterChanged()
{
    sUniformComboSet();
    sReceiptGridLoad();
}

void TORVA315EntryTab::cboUniform_Click() { sReceiptGridLoad(); }

// The two modes lay out a different number of rows per line, so the grid is rebuilt at once, and
// quantities typed but not saved are lost.
void TORVA315EntryTab::optOrderGB_Click(int) { sReceiptGridLoad(); }

void TORVA315EntryTab::optSubMain0_Click(int) { itemFilterChanged(); }

// ---------------------------------------------------------------------------------------------
// The grid.

void TORVA315EntryTab::SP1_Click(int, int row)
{
    // Rows count from 1; anything lower is not a school row.
    if (row < 1)
        return;
    Label2->setText(SP1->text(row, 1));
    // The label shows the name and carries the code in its "tag" property, which is where
    // sReceiptGridLoad takes the school from.
    Label2->setProperty("tag", SP1->text(row, 2));
    sReceiptGridLoad();
}

int TORVA315EntryTab::entryRow(int line) const { return m_builtMode == ReceiptMode::Ordered ? 3 * line + 2 : line + 1; }

void TORVA315EntryTab::layoutEntryGrid(const QList<SizeTableLabels>& headers)
{
    const int headerRows = qMax(1, int(headers.size()));
    const bool several = headers.size() > 1;
    // The size table's column stands last, hidden; with several size tables it shows, each header
    // row naming its own, as the list grids do.
    QStringList tabs;
    for (int h = 0; h < headerRows; ++h)
        tabs << (several ? headers.at(h).sizeTab : QStringLiteral("SIZETAB"));
    // Five leading columns, 24 size slots and the eight that follow make up the 37 columns, in the
    // order the column constants name them. Columns of width 0 hold keys that are hidden from the
    // user.
    gsSpreadSetup(*SP3, {{"학교 [성]", 14, "L"}, {"복종", 16, "L"}, {"연도", 5, "M"}, {"발주일", 8, "M"}, {"구분", 7, "M"}},
                  {.tables = headers, .slotAlign = "M", .slotKind = spread::KindEdit, .editLen = 100, .trimLabels = true,
                   .tabColumn = false},
                  {{"합계", 5, "M"},
                   {"미입잔량처리", 12, "M", spread::KindEdit},
                   {"ORDERSEQ", 0, "M"},
                   {"출고처", 15, "L"},
                   {"SCHOOLCD", 0, "M"},
                   {"SUDIVIDE", 0, "M"},
                   {"UNIFORMCD", 0, "M"},
                   {nullptr, several ? 4.0 : 0.0, "M", spread::KindStatic, 0, tabs}},
                  {.keepOperationMode = true, .headerRows = headerRows});
    gsSpreadColsFrozen(*SP3, kLabelCol);
    // The three rows of an ordered line repeat school, item and year; merging these columns lets
    // them read as one block.
    gsSpreadColMerge(*SP3, 1, 3);
    gsSpreadColMerge(*SP3, kSupplierCol, kSupplierCol);
}

void TORVA315EntryTab::sReceiptGridLoad()
{
    // The grid and its lines go first, so every early return below leaves an empty grid and
    // nothing to save.
    SP3->setMaxRows(0);
    forgetLines();
    const int active = SP1->activeRow();
    // Needs a current row, an item other than the blank entry and a row that holds a school, since
    // the list is padded with blank ones.
    if (active < 1 || cboUniform->currentIndex() < 1 || SP1->text(active, 1).trimmed().isEmpty())
        return;
    ReceiptEntryFilter f;
    f.storeCd = m_filters.storeCode(0);
    f.schoolCd = Label2->property("tag").toString().trimmed();
    f.year = m_filters.yearOf(0);
    f.itemCd = m_uniforms.code(cboUniform->currentIndex());
    f.mode = optOrderGB[0]->isChecked() ? ReceiptMode::Ordered : ReceiptMode::Unordered;
    f.season = m_filters.season(0);
    f.gender = m_filters.gender(0);
    f.separate = optSubMain0[1]->isChecked();
    f.receiptDt = m_filters.dtpStart[0]->date().toString(QStringLiteral("yyyyMMdd"));
    BusyCursor busy;
    ReceiptEntryGrid grid;
    const Outcome result = m_logic.loadEntry(f, &grid);
    gsShowOutcome(result);
    if (!result.ok())
        return;
    RedrawOff redraw{SP3};
    // Size headers are laid out again only if the result brings some; otherwise the present ones
    // stay.
    if (!grid.headers.isEmpty())
        layoutEntryGrid(grid.headers);
    // Rows are appended at MaxRows() + 1 below, so the count has to start from 0 whatever the
    // layout left.
    SP3->setMaxRows(0);
    // Recalculating, finding rows and saving all go by this mode, so they fit the rows actually
    // built.
    m_builtMode = f.mode;
    m_lines = grid.lines;
    const bool ordered = f.mode == ReceiptMode::Ordered;
    for (const ReceiptEntryLine& l : std::as_const(m_lines)) {
        const QStringList head = {l.schoolLabel, l.itemName, l.year, shortDay(l.date)};
        // The order must be that of columns 32 to 37, because each key is later fetched by its
        // column less 32: the supplier, second here, lands in column 33.
        const QStringList keys = {ordered ? QString::number(l.orderSeq) : QString(), l.supplier, l.schoolCd,
                                  l.sudivide, l.itemCd, l.sizeTab};
        const QStringList labels = ordered ? QStringList{QStringLiteral("발주량"), QStringLiteral("입고량"), QStringLiteral("발란스")}
                                           : QStringList{QStringLiteral("입고량")};
        for (int k = 0; k < labels.size(); ++k) {
            const int r = SP3->MaxRows() + 1;
            SP3->setMaxRows(r);
            for (int c = 1; c <= head.size(); ++c)
                put(*SP3, r, c, head.at(c - 1));
            put(*SP3, r, kLabelCol, labels.at(k));
            // Without orders the single row is typed; with orders only the middle row is, for the
            // quantity received.
            const bool typed = !ordered || k == 1;
            if (!typed && k == 0)
                for (int slot = 0; slot < kSizeSlots; ++slot)
                    put(*SP3, r, kFirstQtyCol + slot, QString::number(l.outstanding.value(slot)));
            // The keys go on the outstanding and received rows; the balance row is left without
            // them.
            if (k < 2)
                for (int c = kOrderSeqCol; c <= kEntrySizeTabCol; ++c)
                    put(*SP3, r, c, keys.at(c - kOrderSeqCol));
            if (!typed) {
                // The outstanding and the balance rows are shown, not typed into.
                gsSpreadRowRangeBackColor(*SP3, r, kFirstQtyCol, kEntryCols, kLightYellow);
                for (int c = kFirstQtyCol; c <= kEntryCols; ++c)
                    gsSpreadCellSet(*SP3, r, c, spread::KindStatic, 0, c == kSupplierCol ? 0 : 1);
            }
        }
    }
    // Calculating at once fills the totals, sets up the remainder cells and, for orders, stores
    // the balance totals that saving passes on.
    if (ordered)
        sOrderBalanceCalc();
    else
        sNoOrderTotalCalc();
}

void TORVA315EntryTab::SP3_KeyPress(int keyAscii)
{
    // 13 is the Enter key; other keys leave the totals as they are.
    if (keyAscii != 13)
        return;
    if (m_builtMode == ReceiptMode::Ordered)
        sOrderBalanceCalc();
    else
        sNoOrderTotalCalc();
}

void TORVA315EntryTab::sOrderBalanceCalc()
{
    if (m_builtMode != ReceiptMode::Ordered)
        return;
    RedrawOff redraw{SP3};
    m_balanceTotals.clear();
    for (int i = 0; i < m_lines.size(); ++i) {
        const int r = 3 * i + 1;
        // Stops at a block the grid does not fully hold.
        if (r + 2 > SP3->MaxRows())
            break;
        QStringList typed;
        for (int c = kFirstQtyCol; c < kEntryTotalCol; ++c)
            typed << SP3->text(r + 1, c);
        const LineBalance b = m_logic.balance(m_lines.at(i).outstanding, typed);
        for (int slot = 0; slot < kSizeSlots; ++slot) {
            const int c = kFirstQtyCol + slot;
            put(*SP3, r, c, QString::number(m_lines.at(i).outstanding.value(slot)));
            // What is no whole number of the column's range stays as typed, for the save to name its line.
            if (cellQuantity(typed.at(slot)))
                put(*SP3, r + 1, c, QString::number(b.received.value(slot)));
            put(*SP3, r + 2, c, QString::number(b.balance.value(slot)));
        }
        put(*SP3, r, kEntryTotalCol, b.outstandingTotal);
        put(*SP3, r + 1, kEntryTotalCol, b.receivedTotal);
        put(*SP3, r + 2, kEntryTotalCol, b.balanceTotal);
        // One total is added per line, in line order, so that saving can find it by the line's
        // index.
        m_balanceTotals << b.balanceTotal;

        // A short line asks what becomes of its remainder; a choice made stays with the line.
        const QString kept = SP3->text(r + 1, kRemainderCol);
        if (b.isShort())
            gsSpreadCellSet(*SP3, r + 1, kRemainderCol, spread::KindCombo, 0, 0, 1, false, 999999999, 0, 0,
                            QStringLiteral("21001231"), QStringLiteral("19000101"), QString(),
                            QString::fromUtf8(kRemainderGivenUp) + QLatin1Char('\t') + QString::fromUtf8(kRemainderExpected), -1);
        else
            gsSpreadCellSet(*SP3, r + 1, kRemainderCol, spread::KindStatic, 0, 1);
        // The text was read before the cell was set up anew and is put back after, so changing the
        // cell type does not cost the user's choice.
        SP3->setText(r + 1, kRemainderCol, kept);
    }
}

void TORVA315EntryTab::sNoOrderTotalCalc()
{
    if (m_builtMode != ReceiptMode::Unordered)
        return;
    RedrawOff redraw{SP3};
    for (int i = 0; i < m_lines.size() && i < SP3->MaxRows(); ++i) {
        const int r = i + 1;
        QStringList typed;
        for (int c = kFirstQtyCol; c < kEntryTotalCol; ++c)
            typed << SP3->text(r, c);
        // With nothing outstanding passed in, only the received side of the result is used.
        const LineBalance b = m_logic.balance({}, typed);
        for (int slot = 0; slot < kSizeSlots; ++slot)
            if (cellQuantity(typed.at(slot)))
                put(*SP3, r, kFirstQtyCol + slot, QString::number(b.received.value(slot)));
        put(*SP3, r, kEntryTotalCol, b.receivedTotal);
        gsSpreadCellSet(*SP3, r, kRemainderCol, spread::KindStatic, 0, 1);
    }
}

// Sends the lines with their cells as typed text, leaving the check of the quantities to the save.
// The lines themselves come from m_lines and not from the hidden key columns, so nothing in those
// cells affects what is saved.
void TORVA315EntryTab::cmdSave2_Click()
{
    ReceiptSave request;
    request.storeCd = m_filters.storeCode(0);
    request.receiptDt = m_filters.dtpStart[0]->date().toString(QStringLiteral("yyyyMMdd"));
    request.mode = m_builtMode;
    request.shipper = m_filters.txtFullName[0]->text();
    for (int i = 0; i < m_lines.size(); ++i) {
        const int r = entryRow(i);
        ReceiptLineInput in;
        in.line = m_lines.at(i);
        for (int c = kFirstQtyCol; c < kEntryTotalCol; ++c)
            in.cells << SP3->text(r, c);
        if (m_builtMode == ReceiptMode::Ordered) {
            in.remainder = SP3->text(r, kRemainderCol);
            // This is the balance of the last calculation, whereas the cells are read as they
            // stand now. An index without a stored total gives the default value.
            in.balanceTotal = m_balanceTotals.value(i);
        }
        request.lines << in;
    }
    const Outcome result = whileBusy([&] { return m_logic.save(request); });
    // A refusal with this message puts the receipt date back to today before the message is shown.
    if (result.isRefused() && result.message == 8083)
        m_filters.dtpStart[0]->setDate(dayOf(m_logic.today()));
    gsShowOutcome(result);
    // On failure the grid stays as typed, so the user can correct it and save again.
    if (!result.ok())
        return;
    // Clicking the school again reloads the lines, so the typed quantities give way to the state
    // after the save.
    SP1_Click(1, SP1->activeRow());
}
