/*
 * Enters stock transfers from one shop: schools on the left in SP1, and in SP3 a block of four
 * rows for each item and school. A change of the sending side refills the schools through
 * outStoreChanged(), a click in SP1 stores the school's code in the tag of Label2_2, and
 * entryRun() reads the blocks for that tag. sTransferEntryTotal() recomputes the blocks whenever a
 * cell is left and once more before a save. The save collects the quantity rows and repeats the
 * last run. Totals and save find their rows by a step of four, so blocks must start at row 1
 * without gaps.
 */
#include "torva320entrytab.h"

#include "busyguard.h"
#include "formkit.h"
#include "layouthelpers.h"
#include "sizelabels.h"
#include "spreadgrid.h"
#include "torva320filters.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace formkit;
using namespace torva320;

namespace {

constexpr long kLightGreen = 0xC0FFC0;
constexpr long kLightYellow = 0xC0FFFF;  // RGB 255, 255, 192
// Values of m_runMarker; the save compares against them to repeat the run that built the grid.
const QString kBySchool = QStringLiteral("cmdViewSch");
const QString kByItem = QStringLiteral("cmdViewUnifom");

// Entry grid SP3.
constexpr int kEntryCols = 33;
// Columns 3 to 6 have zero width and carry the codes that the save sends, so they must be filled
// although nobody sees them.
constexpr int kSchCdCol = 3;
constexpr int kSudiviCol = 4;
constexpr int kUniCdCol = 6;
constexpr int kYearCol = 7;
constexpr int kRowLabelCol = 8;
constexpr int kEntryTotalCol = 9;
// The 24 size slots occupy columns 10 to 33. Some loops count slots and others columns up to
// kEntryCols, so the two ranges must stay equal.
constexpr int kFirstEntrySlot = 10;

}  // namespace

TORVA320EntryTab::TORVA320EntryTab(TORVA320Filters& filters, Transfers& logic) : m_filters(filters), m_logic(logic)
{
    // Must come first, as the connections below need the boxes and grids it creates.
    build();
    // Contract and level narrow the school list, so a change is treated as if the sending shop had
    // been picked again.
    connect(cboGT25, &QComboBox::currentIndexChanged, this, [this] { m_filters.cboOutStore_Click(0); });
    connect(cboGT29, &QComboBox::currentIndexChanged, this, [this] { m_filters.cboOutStore_Click(0); });
    // Sex, item group and unit type do not enter the school query; a change only empties the entry
    // grid.
    for (QComboBox* c : {m_filters.cboGT23[0], cboGT28, cboCGT01})
        connect(c, &QComboBox::currentIndexChanged, this, &TORVA320EntryTab::cboEntryFilter_Click);
    connect(SP1, &SpreadGrid::clicked, this, &TORVA320EntryTab::SP1_Click);
    // Recomputes only when the current cell really changes. The last argument is left untouched,
    // so this handler does not hold the cursor in a cell.
    connect(SP3, &SpreadGrid::leaveCell, this, [this](int col, int row, int newCol, int newRow, bool*) {
        if (col != newCol || row != newRow)
            sTransferEntryTotal();
    });
    connect(cmdViewSch, &QPushButton::clicked, this, &TORVA320EntryTab::cmdViewSch_Click);
    connect(cmdViewUnifom, &QPushButton::clicked, this, &TORVA320EntryTab::cmdViewUnifom_Click);
    connect(cmdSave2, &QPushButton::clicked, this, &TORVA320EntryTab::cmdSave2_Click);
}

void TORVA320EntryTab::build()
{
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    // Creates the filter boxes of index 0, which layOut() below and the connections in the
    // constructor use.
    m_filters.build(0, Frame1);
    cboGT28 = combo(Frame1, QStringLiteral("cboGT28_0"), 1100);
    cboCGT01 = combo(Frame1, QStringLiteral("cboCGT01_0"), 1100);
    cmdViewSch = button(QStringLiteral("학교별 실행"), QStringLiteral("cmdViewSch"), Frame1);
    cmdViewUnifom = button(QStringLiteral("복종별 실행"), QStringLiteral("cmdViewUnifom"), Frame1);
    cmdSave2 = button(QStringLiteral("등록"), QStringLiteral("cmdSave2"), Frame1);
    cmdSave2->setStyleSheet(QStringLiteral("background-color: #C0FFC0;"));
    m_filters.layOut(0, Frame1, {QStringLiteral("품목"), cboGT28}, {QStringLiteral("품종"), cboCGT01}, cmdViewSch,
                     cmdViewUnifom, cmdSave2);

    Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    cboGT29 = combo(Frame3, QStringLiteral("cboGT29_0"), 1200);
    cboGT25 = combo(Frame3, QStringLiteral("cboGT25_0"), 1200);
    SP1 = new SpreadGrid(Frame3);
    SP1->setObjectName(QStringLiteral("SP1"));
    SP1->setMinimumWidth(gfTwipsToPixels(2600));
    Frame3->setMaximumWidth(gfTwipsToPixels(3300));
    auto* left = new QVBoxLayout(Frame3);
    left->setContentsMargins(4, 2, 4, 2);
    left->addWidget(box(QStringLiteral("계약"), Frame3, {cboGT29}));
    left->addWidget(box(QStringLiteral("등급"), Frame3, {cboGT25}));
    left->addWidget(SP1, 1);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Label2_2 = title(Frame2, QStringLiteral("Label2_2"), QString());
    SP3 = new SpreadGrid(Frame2);
    SP3->setObjectName(QStringLiteral("SP3"));
    auto* right = new QVBoxLayout(Frame2);
    right->setContentsMargins(4, 2, 4, 2);
    right->addWidget(Label2_2);
    right->addWidget(SP3, 1);

    auto* work = new QHBoxLayout;
    work->addWidget(Frame3);
    work->addWidget(Frame2, 1);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Frame1);
    layout->addLayout(work, 1);
}

void TORVA320EntryTab::setUp()
{
    // The school code sits in a zero-width second column, from which SP1_Click() and entryRun()
    // read it.
    gsSpreadSetup(*SP1, {{"학교", 12, "L"}, {"학교코드", 0, "L"}});
    gsSpreadColsFrozen(*SP1, 2);
    layoutEntryGrid(false);
    SP3->setMaxRows(kLines);

    gsComboReadCode(cboGT25, m_levels, QStringLiteral("GT25"), QString(), true);
    gsComboReadCode(cboGT28, m_itemGroups, QStringLiteral("GT28"), QString(), true);
    {
        // Entry 0 stands for the main and sub items together; entry k is still code row k.
        const QSignalBlocker quiet(cboGT28);
        // Counted before clear() brings it to 0. The loop starts at 1 because entry 0 has just
        // been replaced: with four entries, rows 1 to 3 are added back, and entry 2 still matches
        // m_itemGroups.code(2). Signals are blocked meanwhile, or the refill would set off
        // cboEntryFilter_Click().
        const int entries = cboGT28->count();
        cboGT28->clear();
        cboGT28->addItem(QStringLiteral("주부품목"));
        for (int row = 1; row < entries; ++row)
            cboGT28->addItem(m_itemGroups.text(row));
        cboGT28->setCurrentIndex(0);
    }
    gsComboReadCode(cboGT29, m_contracts, QStringLiteral("GT29"));
    // outStoreChanged() lists no schools while the contract box stands below entry 1, so a first
    // contract entry is chosen here if there is one.
    if (cboGT29->count() > 1)
        cboGT29->setCurrentIndex(1);
    gsComboReadCode(cboCGT01, m_unitTypes, QStringLiteral("CGT01"), QString(), true);
}

void TORVA320EntryTab::sGridReset()
{
    blankLines(*SP1, kLines);
    blankLines(*SP3, kLines);
}

void TORVA320EntryTab::resetEntryRuns()
{
    highlight(cmdViewSch, false);
    highlight(cmdViewUnifom, false);
}

// Clears first and checks afterwards: with no shop, contract entry or year chosen, or after a
// failed read, the old shop's schools and quantities are gone rather than left beside the new
// selection.
void TORVA320EntryTab::outStoreChanged()
{
    const int row = m_filters.cboOutStore[0]->currentIndex();
    resetEntryRuns();
    blankLines(*SP3, kLines);
    SP1->setMaxRows(0);
    const int contract = cboGT29->currentIndex();
    if (row < 1 || contract < 1 || m_filters.cboYY[0]->currentIndex() < 1)
        return;
    TransferSchoolFilter f;
    f.storeCd = m_filters.storeCode(m_filters.cboOutStore[0]);
    f.year = m_filters.yearOf(0);
    f.season = m_filters.codeOf(m_filters.cboGT22[0], m_filters.m_seasons);
    f.level = m_filters.codeOf(cboGT25, m_levels);
    // The contract box acts by position: no condition, without a contract, with one.
    f.contract = contract == 2 ? ContractFilter::Without : contract == 3 ? ContractFilter::With : ContractFilter::Any;
    f.transferDt = yyyymmdd(m_filters.dtpStart[0]->date());
    const auto schools = whileBusy([&] { return m_logic.schools(f); });
    // A failed read and an empty result end alike, without even the row for all schools.
    if (!schools || schools->isEmpty())
        return;
    RedrawOff redraw{SP1};
    // Row 1 stands for all schools. Its code "**" reaches the logic as the school code, in the
    // same way as a real one.
    SP1->setMaxRows(1);
    put(*SP1, 1, 1, QStringLiteral("전체학교"));
    put(*SP1, 1, 2, QStringLiteral("**"));
    for (const TransferSchool& s : *schools) {
        const int r = SP1->MaxRows() + 1;
        SP1->setMaxRows(r);
        put(*SP1, r, 1, s.schoolName);
        put(*SP1, r, 2, s.schoolCd);
    }
    // Fills up with blank rows: 12 schools give 13 rows, padded to 30, while 40 schools keep their
    // 41.
    if (SP1->MaxRows() < kLines)
        SP1->setMaxRows(kLines);
}

void TORVA320EntryTab::cboEntryFilter_Click()
{
    resetEntryRuns();
    SP3->setMaxRows(0);
}

// Only prepares a run: it notes the school in the label and its tag, drops the marker and empties
// SP3. Clicks above the first row are ignored.
void TORVA320EntryTab::SP1_Click(int, int row)
{
    if (row < 1)
        return;
    Label2_2->setText(SP1->text(row, 1));
    Label2_2->setProperty("tag", SP1->text(row, 2));
    resetEntryRuns();
    m_runMarker.clear();
    SP3->setMaxRows(0);
}

// Only the first two columns trade places between the two arrangements. From column 3 on the order
// is fixed, so the column constants hold for both.
void TORVA320EntryTab::layoutEntryGrid(bool byItem)
{
    const SpreadColumn school{"학교 [성]", 14, "L", spread::KindEdit, 100};
    const SpreadColumn item{"복종", 16, "L", spread::KindStatic, 100};
    QList<SpreadColumn> columns{byItem ? item : school,
                                byItem ? school : item,
                                {"SCHCD", 0, "M", spread::KindStatic, 100},
                                {"SUDIVI", 0, "M", spread::KindStatic, 100},
                                {"CDKEY", 0, "M", spread::KindStatic, 100},
                                {"UNICD", 0, "L", spread::KindStatic, 100},
                                {"연식", 5, "M", spread::KindStatic, 100},
                                {"구분", 7, "M", spread::KindStatic, 100},
                                {"합계", 5, "M", spread::KindEdit, 100}};
    for (const QString& slot : slotNumbers())
        columns << SpreadColumn{nullptr, 4, "M", spread::KindEdit, 100, {slot}};
    gsSpreadSetup(*SP3, columns, {.keepOperationMode = true});
    SP3->setMaxRows(kLines);
    gsSpreadColsFrozen(*SP3, kEntryTotalCol);
    gsSpreadColMerge(*SP3, 1, kYearCol);
    // Tells the save which of the first two columns holds the item name.
    m_entryByItem = byItem;
}

void TORVA320EntryTab::cmdViewSch_Click() { entryRun(false); }

void TORVA320EntryTab::cmdViewUnifom_Click() { entryRun(true); }

// Both entry runs build the same blocks; the run by item shows the item before the school.
void TORVA320EntryTab::entryRun(bool byItem)
{
    // Exactly one of the two buttons is lit, the one whose run is now under way.
    highlight(cmdViewSch, !byItem);
    highlight(cmdViewUnifom, byItem);
    m_runMarker = byItem ? kByItem : kBySchool;
    // The school is taken from the active row again, so a run does not depend on a click having
    // been handled. Without an active row both label and tag become empty.
    const int active = SP1->activeRow();
    Label2_2->setText(active < 1 ? QString() : SP1->text(active, 1));
    Label2_2->setProperty("tag", active < 1 ? QString() : SP1->text(active, 2));

    TransferEntryFilter f;
    f.storeCd = m_filters.storeCode(m_filters.cboOutStore[0]);
    f.year = m_filters.yearOf(0);
    f.season = m_filters.codeOf(m_filters.cboGT22[0], m_filters.m_seasons);
    f.gender = m_filters.codeOf(m_filters.cboGT23[0], m_filters.m_genders);
    // Entry 0, the main and sub items together, is sent as an empty group, meaning no single code
    // is asked for.
    f.itemGroup = cboGT28->currentIndex() < 1 ? QString() : m_itemGroups.code(cboGT28->currentIndex()).trimmed();
    f.unitType = m_filters.codeOf(cboCGT01, m_unitTypes);
    f.schoolCd = Label2_2->property("tag").toString().trimmed();
    // Passed on as it is; whether a run may go ahead without a receiver is for entryBlocks() to
    // decide.
    const bool receiverChosen = m_filters.cboInStore[0]->currentIndex() >= 1;

    // The run by school empties the grid before reading and stops at a blank school row, such as
    // the padding in SP1. The run by item leaves the old grid in place until its read has
    // succeeded.
    if (!byItem) {
        RedrawOff redraw{SP3};
        layoutEntryGrid(false);
        SP3->setMaxRows(0);
        if (active < 1 || SP1->text(active, 1).trimmed().isEmpty())
            return;
    }
    QList<TransferBlock> blocks;
    const Outcome result = whileBusy([&] { return m_logic.entryBlocks(f, receiverChosen, &blocks); });
    gsShowOutcome(result);
    if (!result.ok())
        return;
    RedrawOff redraw{SP3};
    if (byItem) {
        layoutEntryGrid(true);
        // The fresh layout with its blank rows stays on view when no item came back.
        if (blocks.isEmpty()) {
            sTransferEntryTotal();
            return;
        }
    }
    // Removes the blank rows of the layout, so that the first block takes rows 1 to 4: labels,
    // stock, quantity, remainder. The next takes 5 to 8.
    SP3->setMaxRows(0);
    static const QString rowLabels[4] = {QString(), QStringLiteral("재고"), QStringLiteral("출고"), QStringLiteral("잔량")};
    for (const TransferBlock& b : blocks) {
        const QStringList head = {byItem ? b.itemName : b.schoolLabel, byItem ? b.schoolLabel : b.itemName,
                                  b.schoolCd, b.sudivide, b.cdKey, b.itemCd, b.yearCode};
        for (int k = 0; k < 4; ++k) {
            const int r = SP3->MaxRows() + 1;
            SP3->setMaxRows(r);
            // The codes are repeated on all four rows, which lets the save read them straight off
            // the quantity row.
            for (int c = 1; c <= head.size(); ++c)
                put(*SP3, r, c, head.at(c - 1));
            put(*SP3, r, kRowLabelCol, rowLabels[k]);
            // Only labels and stock are written here. The quantity row starts empty, and the
            // remainder row is filled by the totals at the end.
            for (int slot = 0; slot < kSizeSlots; ++slot) {
                const int c = kFirstEntrySlot + slot;
                if (k == 0)
                    put(*SP3, r, c, b.labels.value(slot));
                else if (k == 1)
                    put(*SP3, r, c, QString::number(b.stock.value(slot)));
            }
            if (k == 2)
                continue;  // the quantities to send: edit cells as their columns
            gsSpreadRowRangeBackColor(*SP3, r, kFirstEntrySlot, kEntryCols, k == 0 ? kLightGreen : kLightYellow);
            // Makes the label, stock and remainder cells static, which leaves the quantity row as
            // the one to type into.
            for (int c = kFirstEntrySlot; c <= kEntryCols; ++c)
                gsSpreadCellSet(*SP3, r, c, spread::KindStatic, 0, 1);
        }
    }
    sTransferEntryTotal();
}

void TORVA320EntryTab::sTransferEntryTotal()
{
    RedrawOff redraw{SP3};
    const int rows = SP3->MaxRows();
    // Starts at the stock row of the first block and needs two more rows below it. With 8 rows, r
    // takes 2 and 6, and 10 ends the loop. Blank padding rows fail the label test and are skipped.
    for (int r = 2; r + 2 <= rows; r += 4) {
        if (SP3->text(r, kRowLabelCol) != QStringLiteral("재고"))
            continue;
        QStringList stock, quantity;
        for (int c = kFirstEntrySlot; c <= kEntryCols; ++c) {
            stock << SP3->text(r, c);
            quantity << SP3->text(r + 1, c);
        }
        // Takes the cells as text, slot by slot in column order, so that entry 0 of each list
        // belongs to column 10.
        const BlockFigures f = m_logic.figures(stock, quantity);
        for (int slot = 0; slot < kSizeSlots; ++slot) {
            const int c = kFirstEntrySlot + slot;
            put(*SP3, r, c, f.stock.at(slot));
            // A quantity that is no valid number stays as typed, for the save to name its line.
            if (!f.badCell.at(slot))
                put(*SP3, r + 1, c, f.quantity.at(slot));
            // Written for every slot, also where the quantity is not valid and its cell was left
            // alone.
            put(*SP3, r + 2, c, f.remainder.at(slot));
        }
        put(*SP3, r, kEntryTotalCol, f.stockTotal);
        put(*SP3, r + 1, kEntryTotalCol, f.quantityTotal);
        put(*SP3, r + 2, kEntryTotalCol, f.remainderTotal);
    }
}

void TORVA320EntryTab::cmdSave2_Click()
{
    // A quantity typed just before the click has not been totalled yet.
    sTransferEntryTotal();
    TransferSave request;
    request.storeCd = m_filters.storeCode(m_filters.cboOutStore[0]);
    // A box without a selection has index -1, which qMax turns into row 0.
    request.storeBrand = m_filters.m_stores.extra(qMax(0, m_filters.cboOutStore[0]->currentIndex()));
    const int receiver = m_filters.cboInStore[0]->currentIndex();
    // Without a receiver these three fields stay empty and the request still goes to save(), which
    // judges it.
    if (receiver >= 1) {
        request.receiverCd = m_filters.m_stores.code(receiver).trimmed();
        request.receiverName = m_filters.m_stores.text(receiver).trimmed();
        request.receiverBrand = m_filters.m_stores.extra(receiver);
    }
    request.transferDt = yyyymmdd(m_filters.dtpStart[0]->date());
    request.year = m_filters.yearOf(0);
    const int last = SP3->DataRowCnt();
    // Quantity rows are the third of each block: 3, 7, 11 and so on. Those without any quantity
    // typed are sent too.
    for (int r = 3; r <= last; r += 4) {
        if (SP3->text(r, kRowLabelCol) != QStringLiteral("출고"))
            continue;
        TransferLineInput line;
        // The row number travels with the line, so that the logic can relate a line to its place
        // in the grid.
        line.gridRow = r;
        line.itemName = SP3->text(r, m_entryByItem ? 1 : 2).trimmed();
        line.schoolCd = SP3->text(r, kSchCdCol).trimmed();
        line.sudivide = SP3->text(r, kSudiviCol).trimmed();
        line.itemCd = SP3->text(r, kUniCdCol).trimmed();
        // Sent as typed, invalid text included, because checking the numbers is left to the logic.
        for (int c = kFirstEntrySlot; c <= kEntryCols; ++c)
            line.cells << SP3->text(r, c);
        request.lines << line;
    }
    const Outcome result = whileBusy([&] { return m_logic.save(request); });
    if (result.isRefused() && result.message == 8062) {
        // Back to today without the date's change, which would empty what was typed.
        const QSignalBlocker quiet(m_filters.dtpStart[0]);
        m_filters.dtpStart[0]->setDate(dayOf(m_logic.today()));
    }
    gsShowOutcome(result);
    // On failure the grid is not rebuilt, so the typed quantities remain for another try.
    if (!result.ok())
        return;
    // Runs the same arrangement again, which reads the blocks anew and replaces the quantities
    // just saved with empty cells. An empty marker, as after a click on a school, leads to the run
    // by school.
    if (m_runMarker == kByItem)
        cmdViewUnifom_Click();
    else
        cmdViewSch_Click();
}
