/*
 * Builds the filter rows, the two floating pickers and the list that the receipts tab and the
 * outstanding-orders tab share, and runs their queries. A subclass's view button calls
 * layoutGrid(), which fits the columns to the shop's size tables, and then read(), which gathers
 * the filters, runs the subclass's query and empties the grid. The subclass then appends its rows
 * and reports their number through listed(). The filter boxes live in the shared ReceiptFilters
 * block under the tab's index, so the index they are created with must be the one they are read
 * with.
 */
#include "torva315listtab.h"

#include "busyguard.h"
#include "excelexport.h"
#include "formkit.h"
#include "layouthelpers.h"
#include "multiselectpicker.h"
#include "receiptpickers.h"
#include "spreadgrid.h"
#include "toolbarscreen.h"
#include "torva315.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace formkit;

namespace {

constexpr int kLines = 30;
// Blank rows shown under a freshly laid out header; read() drops them again, so that rows appended
// at MaxRows() + 1 start at row 1.
constexpr int kListLayoutLines = 40;
const QString kFont = QStringLiteral("굴림체");

}  // namespace

// Calls none of the pure virtual methods, because the subclass does not exist yet while this
// constructor runs; the columns are set up later, through layoutGrid().
TORVA315ListTab::TORVA315ListTab(int tab, GoodsReceipts& logic, ReceiptPickers& pickers, ReceiptFilters& filters,
                                 BackOfficeScreen& screen)
    : m_logic(logic),
      m_filters(filters),
      m_tab(tab),
      m_title(tab == 1 ? QStringLiteral("입고현황") : QStringLiteral("미입고현황")),
      m_pickers(pickers),
      m_screen(screen)
{
    const bool receipts = tab == 1;
    const QString n = QString::number(tab);
    filterFrame = new QGroupBox(this);
    filterFrame->setObjectName(receipts ? QStringLiteral("Frame20") : QStringLiteral("Frame40"));
    // The shop, season and sex boxes of this tab's index must exist before the layout rows further
    // down place them.
    m_filters.buildShop(tab, filterFrame, 1300, 800);
    QWidget* seasons = m_filters.buildSeasons(tab, filterFrame);
    QWidget* sexes = m_filters.buildSexes(tab, filterFrame);
    cmdSchools = new QPushButton(QStringLiteral("전체"), filterFrame);
    cmdSchools->setObjectName(receipts ? QStringLiteral("cmdSerchSch") : QStringLiteral("cmdSerchSch2"));
    cmdItems = new QPushButton(QStringLiteral("전체"), filterFrame);
    cmdItems->setObjectName(receipts ? QStringLiteral("cmdUniType") : QStringLiteral("cmdUniType2"));
    m_filters.txtFullName[tab] = new QLineEdit(filterFrame);
    QDateEdit* to = m_filters.dtpEnd[tab] = dateBox(filterFrame, QStringLiteral("dtpEnd_") + n);
    QDateEdit* from = m_filters.dtpStart[tab] = dateBox(filterFrame, QStringLiteral("dtpStart_") + n);
    QHBoxLayout* row = nullptr;
    QWidget* period = receiptOptionRow(filterFrame, &row);
    // The end stands left of the "~" and the start right of it, as the users know this list.
    row->addWidget(to);
    row->addWidget(new QLabel(QStringLiteral("~"), period));
    row->addWidget(from);
    cmdView = new QPushButton(QStringLiteral("조회"), filterFrame);
    cmdView->setObjectName(receipts ? QStringLiteral("cmdViewSale") : QStringLiteral("cmdViewSal2"));
    cmdExcel = new QPushButton(QStringLiteral("Excel"), filterFrame);
    cmdExcel->setObjectName(receipts ? QStringLiteral("cmdExcel") : QStringLiteral("cmdExcel2"));

    auto* first = new QHBoxLayout;
    first->addWidget(box(QStringLiteral("입고매장"), filterFrame, {m_filters.cboStore[tab], m_filters.lblStore[tab]}));
    first->addWidget(box(QStringLiteral("시즌"), filterFrame, {seasons}));
    first->addWidget(box(QStringLiteral("연도"), filterFrame, {m_filters.cboYY[tab]}));
    first->addWidget(box(QStringLiteral("학교"), filterFrame, {cmdSchools}));
    first->addStretch(1);
    first->addWidget(cmdView);
    first->addWidget(cmdExcel);
    auto* second = new QHBoxLayout;
    second->addWidget(box(receipts ? QStringLiteral("출고처") : QStringLiteral("발주처"), filterFrame, {m_filters.txtFullName[tab]}));
    second->addWidget(box(QStringLiteral("성별"), filterFrame, {sexes}));
    second->addWidget(box(QStringLiteral("복종"), filterFrame, {cmdItems}));
    second->addWidget(box(QStringLiteral("조회기간"), filterFrame, {period}));
    second->addStretch(1);
    auto* rows = new QVBoxLayout(filterFrame);
    rows->setContentsMargins(4, 2, 4, 2);
    rows->addLayout(first);
    rows->addLayout(second);

    listFrame = new QGroupBox(this);
    listFrame->setObjectName(receipts ? QStringLiteral("Frame21") : QStringLiteral("Frame41"));
    // The object name counts from 0 while the tabs count from 1: tab 1 gets "Label2_0" and tab 2
    // "Label2_1".
    Label2 = title(listFrame, QStringLiteral("Label2_%1").arg(tab - 1), m_title);
    grid = new SpreadGrid(listFrame);
    grid->setObjectName(receipts ? QStringLiteral("SP21") : QStringLiteral("SP41"));
    auto* listRows = new QVBoxLayout(listFrame);
    listRows->setContentsMargins(4, 2, 4, 2);
    // Kept as a member so that a subclass can add its own buttons beside the title.
    m_head = new QHBoxLayout;
    m_head->addWidget(Label2, 1);
    listRows->addLayout(m_head);
    listRows->addWidget(grid, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(filterFrame);
    layout->addWidget(listFrame, 1);

    schoolPicker = picker(cmdSchools, true);
    schoolPicker->setObjectName(receipts ? QStringLiteral("Frame22") : QStringLiteral("Frame42"));
    itemPicker = picker(cmdItems, false);
    itemPicker->setObjectName(receipts ? QStringLiteral("Frame23") : QStringLiteral("Frame43"));
    connect(cmdExcel, &QPushButton::clicked, this, [this] { cmdExcel_Click(); });
}

// A picker floats over its tab, outside the tab's layout; opening it empties the tab's list.
MultiSelectPicker* TORVA315ListTab::picker(QPushButton* opener, bool schools)
{
    auto* p = new MultiSelectPicker(opener, pickerTexts(schools, QStringLiteral("복종")), this);
    p->setOnOpen([this] { grid->setMaxRows(0); });
    // The filters are read when the picker is filled, not when it is built, so the choices follow
    // the shop and sex selected at that moment. Items are narrowed by season as well, schools are
    // not.
    p->setFill([this, schools]() -> std::optional<QList<MultiSelectPicker::Row>> {
        const QString store = m_filters.storeCode(m_tab);
        const auto found = schools ? m_pickers.schools(store, m_filters.gender(m_tab))
                                   : m_pickers.items(store, m_filters.season(m_tab), m_filters.gender(m_tab));
        // A failed read is passed on as nullopt, which keeps it distinct from a shop that simply
        // has no rows to pick from.
        if (!found)
            return std::nullopt;
        QList<MultiSelectPicker::Row> rows;
        for (const ReceiptPickerRow& r : *found)
            rows.append({r.code, r.name, r.split});
        return rows;
    });
    floatPicker(p, this, schools);
    return p;
}

void TORVA315ListTab::followResize(QWidget* screen, QWidget* tabs) { gsResizeLayout6(screen, tabs, filterFrame, listFrame, grid); }

void TORVA315ListTab::init()
{
    gsSpreadInit(*grid, kFont, 10, 18, 18, 0, 12632256, 3, true, true, 1);
    grid->setMaxCols(30);
    grid->setMaxRows(kLines);
}

// Leaves 30 blank lines on view, whereas emptyList() leaves no rows at all.
void TORVA315ListTab::clear() { blankLines(*grid, kLines); }

void TORVA315ListTab::emptyList() { grid->setMaxRows(0); }

ReceiptListFilter TORVA315ListTab::listFilter() const
{
    ReceiptListFilter f;
    f.storeCd = m_filters.storeCode(m_tab);
    f.year = m_filters.yearOf(m_tab);
    // Dates travel as eight digits, so 5 March 2024 becomes "20240305". The start box gives the
    // lower bound although it stands on the right on screen.
    f.dateFrom = m_filters.dtpStart[m_tab]->date().toString(QStringLiteral("yyyyMMdd"));
    f.dateTo = m_filters.dtpEnd[m_tab]->date().toString(QStringLiteral("yyyyMMdd"));
    f.season = m_filters.season(m_tab);
    f.gender = m_filters.gender(m_tab);
    f.schools = schoolPicker->selection();
    f.baseItems = itemPicker->selection();
    f.party = m_filters.txtFullName[m_tab]->text();
    return f;
}

QString TORVA315ListTab::conditionOf() const
{
    // Covers shop, year, season, sex and period only; the picked schools and items and the typed
    // party name do not enter the condition line.
    ListConditions c;
    c.storeName = m_filters.cboStore[m_tab]->currentText().trimmed();
    c.brandName = m_filters.lblStore[m_tab]->text();
    c.year = m_filters.yearOf(m_tab);
    c.season = m_filters.season(m_tab);
    c.gender = m_filters.gender(m_tab);
    c.dateFrom = m_filters.dtpStart[m_tab]->date().toString(QStringLiteral("yyyyMMdd"));
    c.dateTo = m_filters.dtpEnd[m_tab]->date().toString(QStringLiteral("yyyyMMdd"));
    return m_logic.conditionLine(c);
}

void TORVA315ListTab::layoutGrid()
{
    grid->setMaxRows(0);
    // Index 0 and index -1 both count as no shop. The rows are already gone here, but the previous
    // columns and headers stay.
    if (!m_filters.loaded || m_filters.cboStore[m_tab]->currentIndex() < 1)
        return;
    RedrawOff redraw{grid};
    // Every header row is laid out, also when the brand has fewer size tables (or none): the rows
    // beyond those found are blank rather than left from an earlier shop.
    const auto rows = m_logic.headerRows(m_filters.storeCode(m_tab));
    // A failed read of the size tables is treated like an empty list, so the columns are still
    // laid out.
    setupColumns({.tables = rows.value_or(QList<SizeTableLabels>()), .trimLabels = true}, {.keepOperationMode = true});
    grid->setMaxRows(kListLayoutLines);
    gsSpreadColsFrozen(*grid, 6);
    mergeCells();
}

bool TORVA315ListTab::read(const std::function<Outcome(const ReceiptListFilter&)>& query)
{
    // Taken before the query runs, so that the query works on one fixed set of conditions.
    const ReceiptListFilter f = listFilter();
    const Outcome result = whileBusy([&] { return query(f); });
    gsShowOutcome(result);
    // The list was emptied: a run that reads no count shows none.
    if (!result.ok())
        m_screen.clearQueryResult();
    // A refused query returns before the grid is touched, so whatever layout the caller prepared
    // stays visible. Any other failure goes on to lose its rows below, and m_condition keeps the
    // value of the last successful read in both cases.
    if (result.isRefused())
        return false;
    grid->setMaxRows(0);
    if (!result.ok())
        return false;
    // The export prints the conditions of the rows it writes, not what the filters show later.
    m_condition = conditionOf();
    return true;
}

void TORVA315ListTab::putQuantities(int row, int firstQtyCol, int totalCol, const QList<qint64>& quantities)
{
    qint64 sum = 0;
    for (int slot = 0; slot < kSizeSlots; ++slot) {
        // value() yields 0 past the end of the list, so a row with fewer quantities than slots is
        // padded: {3, 0, 2} writes 3, 0, 2 and then zeros, with a sum of 5.
        sum += quantities.value(slot);
        put(*grid, row, firstQtyCol + slot, quantities.value(slot));
    }
    put(*grid, row, totalCol, sum);
}

void TORVA315ListTab::listed(long count) { m_screen.setQueryResult(count); }

void TORVA315ListTab::cmdExcel_Click()
{
    // The column count comes from the subclass, which can thereby keep working columns at the
    // right edge out of the export. The condition is empty until a first read has succeeded.
    gsSpreadToExcel(m_title, exportColumns(), *grid, m_condition);
}
