/*
 * Shows a school's items for ordering and saves the quantities typed for them. A click on a school
 * stores its name and code in Label2, and sEntryGridLoad() reads the items under the current
 * filters into m_items and the grid. Each item takes two grid rows, size labels above and
 * quantities below, and the save pairs items with rows by position alone, so m_items and the grid
 * must change together. Totals are worked out on leaving a cell and once more before a save, and a
 * successful save reads the grid afresh.
 */
#include "torva310entrytab.h"

#include "busyguard.h"
#include "cp949input.h"
#include "formkit.h"
#include "layouthelpers.h"
#include "messages.h"
#include "spreadgrid.h"
#include "texthelpers.h"
#include "torva310.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace formkit;

namespace {

constexpr int kLines = 30;
constexpr long kRed = 255;
constexpr long kLabelBack = 0xC0FFC0;
// Columns 8 to 31 are the 24 size slots and 32 the hidden size table. init() adds kSizeSlots
// columns after the first seven, so these numbers must move together with that count.
constexpr int kEntryCols = 32;
constexpr int kTotalCol = 7;
constexpr int kFirstQtyCol = 8;
constexpr int kSizeTabCol = 32;

}  // namespace

TORVA310EntryTab::TORVA310EntryTab(PurchaseOrders& logic, OrderFilters& filters) : m_logic(logic), m_filters(filters)
{
    // The grids and the button must exist before they are connected.
    build();
    connect(SP1, &SpreadGrid::clicked, this, [this](int col, int row) { SP1_Click(col, row); });
    // Totals are refreshed only when the cursor really moves to another cell.
    connect(SP3, &SpreadGrid::leaveCell, this, [this](int col, int row, int newCol, int newRow, bool*) {
        if (col != newCol || row != newRow)
            sEntryTotals();
    });
    connect(cmdSave2, &QPushButton::clicked, this, [this] { cmdSave2_Click(); });
}

void TORVA310EntryTab::build()
{
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    m_filters.buildShop(0, Frame1);
    // Radio buttons exclude each other within one parent widget. Season, gender and item kind each
    // get their own, or picking a gender would uncheck the season.
    auto* season = new QWidget(Frame1);
    auto* seasonRow = new QHBoxLayout(season);
    seasonRow->setContentsMargins(0, 0, 0, 0);
    auto* sex = new QWidget(Frame1);
    auto* sexRow = new QHBoxLayout(sex);
    sexRow->setContentsMargins(0, 0, 0, 0);
    auto* kind = new QWidget(Frame1);
    auto* kindRow = new QHBoxLayout(kind);
    kindRow->setContentsMargins(0, 0, 0, 0);
    const QString seasons[2] = {QStringLiteral("동복"), QStringLiteral("하복")};
    const QString sexes[3] = {QStringLiteral("전체"), QStringLiteral("남"), QStringLiteral("여")};
    const QString kinds[2] = {QStringLiteral("주,부품목"), QStringLiteral("별매품")};
    for (int i = 0; i < 2; ++i) {
        m_filters.optSeason0[i] = new QRadioButton(seasons[i], season);
        seasonRow->addWidget(m_filters.optSeason0[i]);
        optSubMain0[i] = new QRadioButton(kinds[i], kind);
        optSubMain0[i]->setObjectName(QStringLiteral("optSubMain0_%1").arg(i));
        kindRow->addWidget(optSubMain0[i]);
        connect(optSubMain0[i], &QRadioButton::clicked, this, [this, i] { optSubMain0_Click(i); });
    }
    for (int i = 0; i < 3; ++i) {
        m_filters.optSchDivi[i] = new QRadioButton(sexes[i], sex);
        sexRow->addWidget(m_filters.optSchDivi[i]);
    }
    txtFullName = new QLineEdit(Frame1);
    txtFullName->setObjectName(QStringLiteral("txtFullName"));
    txtFullName->setAlignment(Qt::AlignCenter);
    txtFullName->setMinimumWidth(gfTwipsToPixels(1500));
    // The limit counts CP949 bytes, not characters, and a Hangul syllable takes two of them.
    gsLimitCp949(txtFullName, kOrderSupplierBytes);
    gsMarkMandatory(txtFullName);
    gsEnterMovesFocus(txtFullName);
    QDateEdit* day = m_filters.dtpStart[0] = dateBox(Frame1, QStringLiteral("dtpStart_0"));

    auto* top = new QHBoxLayout(Frame1);
    top->setContentsMargins(4, 2, 4, 2);
    top->addWidget(box(QStringLiteral("매장"), Frame1, {m_filters.cboStore[0], m_filters.lblStore[0]}));
    top->addWidget(box(QStringLiteral("연도"), Frame1, {m_filters.cboYY[0]}));
    top->addWidget(box(QStringLiteral("시즌"), Frame1, {season}));
    top->addWidget(box(QStringLiteral("성별"), Frame1, {sex}));
    top->addWidget(box(QStringLiteral("품목"), Frame1, {kind}));
    top->addWidget(box(QStringLiteral("발주처"), Frame1, {txtFullName}));
    top->addWidget(box(QStringLiteral("발주일"), Frame1, {day}));
    top->addStretch(1);

    Frame3 = new QGroupBox(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    QComboBox* level = m_filters.cboLevel[0] = combo(Frame3, QStringLiteral("cboLevel_0"), 1400);
    gsMarkMandatory(level);
    SP1 = new SpreadGrid(Frame3);
    SP1->setObjectName(QStringLiteral("SP1"));
    SP1->setMinimumWidth(gfTwipsToPixels(2600));
    Frame3->setMaximumWidth(gfTwipsToPixels(3300));
    auto* left = new QVBoxLayout(Frame3);
    left->setContentsMargins(4, 2, 4, 2);
    left->addWidget(box(QStringLiteral("등급"), Frame3, {level}));
    left->addWidget(SP1, 1);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Label2 = title(Frame2, QStringLiteral("Label2_2"), QString());
    cmdSave2 = new QPushButton(QStringLiteral("등록"), Frame2);
    cmdSave2->setObjectName(QStringLiteral("cmdSave2"));
    gsMarkMandatory(cmdSave2);
    SP3 = new SpreadGrid(Frame2);
    SP3->setObjectName(QStringLiteral("SP3"));
    auto* head = new QHBoxLayout;
    head->addWidget(Label2, 1);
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

void TORVA310EntryTab::followResize(QWidget* screen, QWidget* tabs)
{
    gsResizeLayout5(screen, tabs, Frame1, Frame3, Frame2, SP1, SP3);
}

void TORVA310EntryTab::init()
{
    // The school code column has width 0: it is not seen, but SP1_Click() reads the code from it.
    gsSpreadSetup(*SP1, {{"학교", 12, "L"}, {"학교코드", 0, "L"}});
    gsSpreadColsFrozen(*SP1, 2);
    SpreadLook editable;
    editable.keepOperationMode = true;
    // Each item's size labels stand in a row of the grid above its quantities, so the one header
    // row only names the size columns together.
    QList<SpreadColumn> entry{{"SCHCD", 0, "M", spread::KindStatic, 100},    {"SUDIVI", 0, "M", spread::KindStatic, 100},
                              {"학교 [성]", 14, "L", spread::KindEdit, 100}, {"UNICD", 0, "L", spread::KindStatic, 100},
                              {"복종", 16, "L", spread::KindStatic, 100},    {"연도", 5, "M", spread::KindStatic, 100},
                              {"합계", 5, "R", spread::KindStatic, 100}};
    for (int slot = 0; slot < kSizeSlots; ++slot)
        entry << SpreadColumn{"Size별 발주수량", 5, "M", spread::KindEdit, 100};
    entry << SpreadColumn{"SizeTab", 0, "M"};
    gsSpreadSetup(*SP3, entry, editable);
    gsSpreadColsFrozen(*SP3, 7);
    gsSpreadHeaderRowMerge(*SP3, 0);
    // Columns 1 to 6 are the ones sEntryGridLoad() fills alike in both rows of an item.
    gsSpreadColMerge(*SP3, 1, 6);
    SP3->setMaxRows(kLines);
}

void TORVA310EntryTab::clear()
{
    txtFullName->clear();
    blankLines(*SP1, kLines);
    blankLines(*SP3, kLines);
    // The items go together with the grid rows; items left behind would be saved with the blank
    // cells of the emptied grid.
    m_items.clear();
    m_builtYear.clear();
}

void TORVA310EntryTab::storeChosen()
{
    // The form has already set the brand label for the new shop. The supplier stays editable, so
    // this is only a starting value.
    txtFullName->setText(m_filters.lblStore[0]->text());
    blankLines(*SP3, kLines);
    m_items.clear();
    m_builtYear.clear();
    // The school list is left without rows here; the form fills it right after this call.
    SP1->setMaxRows(0);
}

void TORVA310EntryTab::optSubMain0_Click(int) { sEntryGridLoad(); }

// ---------------------------------------------------------------------------------------------
// The grid.

void TORVA310EntryTab::SP1_Click(int, int row)
{
    // Rows start at 1, so a click on the header does nothing.
    if (row < 1)
        return;
    Label2->setText(SP1->text(row, 1));
    // The code is kept on the label because the load takes the school from there. A change of
    // season, gender or item kind thus reloads the school last clicked.
    Label2->setProperty("tag", SP1->text(row, 2));
    sEntryGridLoad();
}

void TORVA310EntryTab::sEntryGridLoad()
{
    const int active = SP1->activeRow();
    // The blank rows that pad the school list have no name and load nothing.
    if (active < 1 || SP1->text(active, 1).isEmpty())
        return;
    const QString year = m_filters.yearOf(0);
    if (year.isEmpty()) {
        gfMessage(8061);
        return;
    }
    EntryFilter f;
    f.storeCd = m_filters.storeCode(0);
    f.schoolCd = Label2->property("tag").toString();
    f.year = year;
    f.season = m_filters.season(0);
    f.gender = m_filters.gender(0);
    f.separate = optSubMain0[1]->isChecked();
    BusyCursor busy;
    const auto items = m_logic.entryItems(f);
    // A failed read leaves the grid, its items and its year as they were, so they still match each
    // other.
    if (!items)
        return;
    RedrawOff redraw{SP3};
    SP3->setMaxRows(0);
    m_items = *items;
    // The year is remembered because the year box can change without a reload; the save passes on
    // both years.
    m_builtYear = year;
    for (const EntryItem& item : m_items) {
        // The first item gets label row 1 and quantity row 2, the second rows 3 and 4: item i
        // stands in rows 2i + 1 and 2i + 2.
        const int label = SP3->MaxRows() + 1;
        SP3->setMaxRows(label + 1);
        const QStringList keys = {item.schoolCd, item.sudivide, item.schoolLabel, item.itemCd, item.itemName, item.yearCode};
        for (int c = 1; c <= 6; ++c) {
            gsSpreadSetTextColor(*SP3, label, c, keys.at(c - 1), kRed, QString(), QStringLiteral("N"));
            gsSpreadSetTextColor(*SP3, label + 1, c, keys.at(c - 1), kRed, QString(), QStringLiteral("N"));
        }
        // A slot beyond the item's label list gives an empty text, so short size tables just leave
        // blank columns.
        for (int slot = 0; slot < kSizeSlots; ++slot)
            gsSpreadSetTextColor(*SP3, label, kFirstQtyCol + slot, item.labels.value(slot), kRed, QString(), QStringLiteral("N"));
        gsSpreadSetTextColor(*SP3, label, kSizeTabCol, item.sizeTab, kRed, QString(), QStringLiteral("N"));
        gsSpreadSetTextColor(*SP3, label + 1, kSizeTabCol, item.sizeTab, kRed, QString(), QStringLiteral("N"));
        gsSpreadRowRangeBackColor(*SP3, label, kTotalCol, kEntryCols, kLabelBack);
        // The labels are shown, not typed over.
        for (int c = kFirstQtyCol; c < kSizeTabCol; ++c)
            gsSpreadCellSet(*SP3, label, c, spread::KindStatic, 0, 2);
    }
}

void TORVA310EntryTab::sEntryTotals()
{
    // Quantity rows are the even ones; the odd rows hold labels such as sizes, which must not be
    // added up.
    for (int r = 2; r <= SP3->MaxRows(); r += 2) {
        qint64 total = 0;
        for (int c = kFirstQtyCol; c < kSizeTabCol; ++c) {
            const QString typed = SP3->text(r, c);
            if (typed.trimmed().isEmpty())
                continue;
            const std::optional<CellQuantity> q = cellQuantity(typed);
            if (!q)
                continue;  // no whole number of 32 bits: left as typed, the save names the row
            // The number is written back in plain form, so the cell shows exactly what was
            // counted. With "3", a blank, "x" and "4" in a row, the total is 7 and the "x" stays.
            SP3->setText(r, c, QString::number(q->value));
            total += q->value;
        }
        gsSpreadSetNumber(*SP3, r, kTotalCol, total, kRed, QStringLiteral("N"));
    }
}

void TORVA310EntryTab::cmdSave2_Click()
{
    // Brings the last edited cell into its plain form and the totals up to date before the cells
    // are read.
    sEntryTotals();
    OrderSave request;
    request.storeCd = m_filters.storeCode(0);
    request.orderDt = m_filters.dtpStart[0]->date().toString(QStringLiteral("yyyyMMdd"));
    request.year = m_filters.yearOf(0);
    request.builtYear = m_builtYear;
    request.supplier = txtFullName->text();
    for (int i = 0; i < m_items.size(); ++i) {
        EntryRowInput row{m_items.at(i), {}};
        // Item i's quantities are in row 2i + 2, so the fourth item (i = 3) is read from row 8.
        // The cells go over as text, blanks and unreadable entries included, and the logic judges
        // them.
        for (int c = kFirstQtyCol; c < kSizeTabCol; ++c)
            row.cells << SP3->text(2 * i + 2, c);
        request.rows << row;
    }
    const Outcome result = whileBusy([&] { return m_logic.save(request); });
    // On this refusal the order date is put back to the logic's today before the message is shown.
    if (result.isRefused() && result.message == 8083)
        m_filters.dtpStart[0]->setDate(dayOf(m_logic.today()));
    gsShowOutcome(result);
    // After a refusal or failure the typed quantities stay in the grid for another try.
    if (!result.ok())
        return;
    // Clicking the active school again replaces the typed cells with a fresh read; the column
    // argument is not used.
    SP1_Click(1, SP1->activeRow());
}
