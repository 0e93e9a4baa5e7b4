/*
 * Shows one shop's stock under the size tables of its brand, in one of three views, and sends the
 * grid to Excel. The constructor builds the boxes, placing the filter boxes in the shared filter
 * object at index 1, and ties the buttons to their handlers. Each view button goes through view(),
 * which lights the button, rebuilds the headers, reads the lines from the logic and reports their
 * count to the screen. The school box is the tab's own: schoolList() fills it, and filter() adds
 * its choice to the shared filters. A shop and a brand must both be chosen before headers or lines
 * are read.
 */
#include "torva330statustab.h"

#include "busyguard.h"
#include "excelexport.h"
#include "formkit.h"
#include "layouthelpers.h"
#include "login.h"
#include "sizelabels.h"
#include "spreadgrid.h"
#include "texthelpers.h"
#include "toolbarscreen.h"
#include "torva330filters.h"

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
using namespace torva330;

namespace {

// Stock status grid SP31.
constexpr int kStatusCols = 34;
// Grid columns count from 1, while the cells of a status line count from 0: column 7 answers to
// cell 6.
constexpr int kTotalCol = 7;
constexpr int kFirstQtyCol = 9;
// The last column of the grid, so it moves together with kStatusCols.
constexpr int kDateCol = 34;
const QString kFont = QStringLiteral("굴림체");

}  // namespace

// The three references are kept, not copied, so filters, logic and screen must outlive the tab.
// The buttons exist only after build(), which is why the connections follow it.
TORVA330StatusTab::TORVA330StatusTab(TORVA330Filters& filters, Inventory& logic, BackOfficeScreen& screen)
    : m_filters(filters)
    , m_logic(logic)
    , m_screen(screen)
{
    build();
    connect(cmdViewSale1, &QPushButton::clicked, this, &TORVA330StatusTab::cmdViewSale1_Click);
    connect(cmdViewSale2, &QPushButton::clicked, this, &TORVA330StatusTab::cmdViewSale2_Click);
    connect(cmdViewSale3, &QPushButton::clicked, this, &TORVA330StatusTab::cmdViewSale3_Click);
    connect(cmdExcel, &QPushButton::clicked, this, &TORVA330StatusTab::cmdExcel_Click);
}

void TORVA330StatusTab::build()
{
    // Index 1 is this tab's place in each pair of shared boxes. In cboYY1 both places belong to
    // this tab, 0 for the first year and 1 for the last.
    TORVA330Filters& f = m_filters;
    Frame30 = new QGroupBox(this);
    Frame30->setObjectName(QStringLiteral("Frame30"));
    f.cboGT22[1] = fittedCombo(Frame30, QStringLiteral("cboGT22_1"), 1100);
    f.cboGT29[1] = fittedCombo(Frame30, QStringLiteral("cboGT29_1"), 1200);
    f.cboGT23[1] = fittedCombo(Frame30, QStringLiteral("cboGT23_1"), 1100);
    f.cboGT25[1] = fittedCombo(Frame30, QStringLiteral("cboGT25_1"), 1200);
    cboSchool = fittedCombo(Frame30, QStringLiteral("cboSchool"), 1800);
    dtpEnd = new QDateEdit(Frame30);
    dtpEnd->setObjectName(QStringLiteral("dtpEnd"));
    dtpEnd->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    dtpEnd->setCalendarPopup(true);
    f.cboYY1[0] = fittedCombo(Frame30, QStringLiteral("cboYY1_0"), 600);
    f.cboYY1[1] = fittedCombo(Frame30, QStringLiteral("cboYY1_1"), 600);
    f.cboBrand[1] = fittedCombo(Frame30, QStringLiteral("cboBrand_1"), 1300);
    f.cboStore[1] = fittedCombo(Frame30, QStringLiteral("cboStore_1"), 1300);
    gsMarkMandatory(f.cboBrand[1]);
    gsMarkMandatory(f.cboStore[1]);
    f.cboGT28[1] = fittedCombo(Frame30, QStringLiteral("cboGT28_1"), 1200);
    f.cboUniform[1] = fittedCombo(Frame30, QStringLiteral("cboUniform_1"), 1300);
    cmdViewSale1 = new QPushButton(QStringLiteral("년식분리"), Frame30);
    cmdViewSale1->setObjectName(QStringLiteral("cmdViewSale1"));
    cmdViewSale2 = new QPushButton(QStringLiteral("년식통합"), Frame30);
    cmdViewSale2->setObjectName(QStringLiteral("cmdViewSale2"));
    cmdViewSale3 = new QPushButton(QStringLiteral("이월통합"), Frame30);
    cmdViewSale3->setObjectName(QStringLiteral("cmdViewSale3"));
    cmdExcel = new QPushButton(QStringLiteral("Excel"), Frame30);
    cmdExcel->setObjectName(QStringLiteral("cmdExcel"));
    auto* tilde = new QLabel(QStringLiteral("~"), Frame30);

    auto* upper = new QHBoxLayout;
    upper->addWidget(box(QStringLiteral("시즌"), Frame30, {f.cboGT22[1]}));
    upper->addWidget(box(QStringLiteral("계약"), Frame30, {f.cboGT29[1]}));
    upper->addWidget(box(QStringLiteral("성별"), Frame30, {f.cboGT23[1]}));
    upper->addWidget(box(QStringLiteral("등급"), Frame30, {f.cboGT25[1]}));
    upper->addWidget(box(QStringLiteral("학교"), Frame30, {cboSchool}));
    upper->addWidget(box(QStringLiteral("조회일"), Frame30, {dtpEnd}));
    upper->addStretch(1);
    auto* lower = new QHBoxLayout;
    lower->addWidget(box(QStringLiteral("년식"), Frame30, {f.cboYY1[0], tilde, f.cboYY1[1]}));
    lower->addWidget(box(QStringLiteral("브랜드"), Frame30, {f.cboBrand[1]}));
    lower->addWidget(box(QStringLiteral("매장"), Frame30, {f.cboStore[1]}));
    lower->addWidget(box(QStringLiteral("품목"), Frame30, {f.cboGT28[1]}));
    lower->addWidget(box(QStringLiteral("복종"), Frame30, {f.cboUniform[1]}));
    lower->addStretch(1);
    auto* rows = new QVBoxLayout;
    rows->addLayout(upper);
    rows->addLayout(lower);
    auto* buttons = new QHBoxLayout;
    for (QPushButton* b : {cmdViewSale1, cmdViewSale2, cmdViewSale3, cmdExcel})
        buttons->addWidget(b);
    auto* filters = new QHBoxLayout(Frame30);
    filters->setContentsMargins(4, 2, 4, 2);
    filters->addLayout(rows, 1);
    filters->addLayout(buttons);

    Frame31 = new QGroupBox(this);
    Frame31->setObjectName(QStringLiteral("Frame31"));
    Label2_4 = stateLabel(Frame31, 4);
    Label2_4->clear();
    // These two captions stay empty and have no member, so code that wants to fill them must look
    // them up by object name.
    QLabel* blank3 = stateLabel(Frame31, 3);
    blank3->clear();
    QLabel* blank5 = stateLabel(Frame31, 5);
    blank5->clear();
    SP31 = new SpreadGrid(Frame31);
    SP31->setObjectName(QStringLiteral("SP31"));
    auto* head = new QHBoxLayout;
    head->addWidget(Label2_4);
    head->addWidget(blank3);
    head->addWidget(blank5);
    head->addStretch(1);
    auto* report = new QVBoxLayout(Frame31);
    report->setContentsMargins(4, 2, 4, 2);
    report->addLayout(head);
    report->addWidget(SP31, 1);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(Frame30);
    layout->addWidget(Frame31, 1);
}

// Needs the boxes from build(). It reads no stock: the grid gets its headers and lines only from
// later calls.
void TORVA330StatusTab::setUp()
{
    gsSpreadInit(*SP31, kFont, 10, 18, 18, 0, 12632256, 3, true, true, 1);
    SP31->setMaxCols(35);
    const QString today = m_logic.today();
    Label2_4->setText(today + QStringLiteral("   재고현황"));
    const QDate day = QDate::fromString(today, QStringLiteral("yyyy-MM-dd"));
    // The caption shows the logic's date text as it came, but the date box needs a real date: text
    // that is not yyyy-MM-dd falls back to this computer's date.
    dtpEnd->setDate(day.isValid() ? day : QDate::currentDate());
    for (QPushButton* b : {cmdViewSale1, cmdViewSale2, cmdViewSale3, cmdExcel})
        press(b, false);
}

InventoryFilter TORVA330StatusTab::filter() const
{
    InventoryFilter f = m_filters.filter(1);
    // Position 0 is the blank entry and -1 an empty box; both leave the school as the shared
    // filter gave it. The position is also the row in m_schools, so box and list must be filled in
    // step.
    if (cboSchool->currentIndex() >= 1)
        f.schoolCd = m_schools.code(cboSchool->currentIndex()).trimmed();
    return f;
}

// Refills the school box from the other filters and leaves it on the blank entry. When the read
// fails or finds no school, the box stays empty.
void TORVA330StatusTab::schoolList()
{
    // Runs before filter() is read below, so the school query sees the filter boxes as this call
    // leaves them.
    m_filters.sItemListLoad(1);
    {
        // Emptying the box also drops its position to -1, so filter() below carries no school of
        // the old list and the new list is not narrowed by it. The blocker keeps listeners from
        // seeing the half-made state.
        const QSignalBlocker quiet(cboSchool);
        cboSchool->clear();
        m_schools.clear();
    }
    const auto schools = m_logic.statusSchools(filter(), m_filters.currentYear());
    if (!schools || schools->isEmpty())
        return;
    BusyCursor busy;
    // Adding the first entry to an empty combo selects it and would signal a choice, so the
    // signals stay blocked until the list is whole.
    const QSignalBlocker quiet(cboSchool);
    m_schools.resize(int(schools->size()) + 2);
    m_schools.setRow(0, QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("*"));
    cboSchool->addItem(QStringLiteral(" "));
    for (int n = 0; n < schools->size(); ++n) {
        // Row 0 is the blank entry, so school n sits at n + 1 in both list and box: the first
        // school is position 1.
        m_schools.setRow(n + 1, schools->at(n).code, schools->at(n).name, QString());
        cboSchool->addItem(schools->at(n).name);
    }
    cboSchool->setCurrentIndex(0);
}

void TORVA330StatusTab::cmdViewSale1_Click() { view(Inventory::View::ByYear, cmdViewSale1); }

void TORVA330StatusTab::cmdViewSale2_Click() { view(Inventory::View::Merged, cmdViewSale2); }

void TORVA330StatusTab::cmdViewSale3_Click() { view(Inventory::View::CarryOver, cmdViewSale3); }

// The common path of the three view buttons. The title is taken from the button's caption and kept
// for a later export.
void TORVA330StatusTab::view(Inventory::View which, QPushButton* pressed)
{
    ViewTitle = pressed->text();
    for (QPushButton* b : {cmdViewSale1, cmdViewSale2, cmdViewSale3, cmdExcel})
        press(b, b == pressed);
    // Done before the shop and brand check, so a run without them still leaves an emptied grid and
    // not the lines of the last one.
    sStatusGridSet();
    // Every run shows its count, 0 included, never the previous run's; a run
    // that reads none (no shop or brand, a failed read) shows none beside the emptied list.
    m_screen.clearQueryResult();
    if (m_filters.cboStore[1]->currentIndex() < 1 || m_filters.cboBrand[1]->currentIndex() < 1)
        return;
    SP31->setMaxRows(0);
    BusyCursor busy;
    const auto lines = m_logic.status(which, filter(), m_filters.currentYear());
    if (!lines)
        return;
    {
        RedrawOff redraw{SP31};
        for (const StockStatusLine& line : *lines) {
            const int r = SP31->MaxRows() + 1;
            SP31->setMaxRows(r);
            // The size columns are skipped here, as their figures come from line.quantities.
            // Column 8 takes cell 7 and column 34 takes cell 33.
            for (int c = 1; c <= kStatusCols; ++c)
                if (c < kFirstQtyCol || c >= kFirstQtyCol + kSizeSlots)
                    put(*SP31, r, c, line.cells.value(c - 1));
            // putQuantities writes the sizes from column 9 on and returns their sum. That sum
            // replaces whatever the loop above put in the total column, so the total agrees with
            // the sizes shown: 2, 0 and 5 give 7.
            put(*SP31, r, kTotalCol, putQuantities(*SP31, r, kFirstQtyCol, line.quantities));
        }
    }
    m_screen.setQueryResult(long(lines->size()));
}

// Empties the grid and rebuilds its headers for the chosen brand. If the screen is loading, a
// choice is missing or the header read fails, the rows are gone but the headers are not set anew.
void TORVA330StatusTab::sStatusGridSet()
{
    SP31->setMaxRows(0);
    SP31->setMaxCols(kStatusCols);
    if (!m_filters.ready() || m_filters.cboStore[1]->currentIndex() < 1 || m_filters.cboBrand[1]->currentIndex() < 1)
        return;
    RedrawOff redraw{SP31};
    const auto rows = m_logic.statusHeaderRows(filter());
    if (!rows)
        return;
    gsSpreadSetup(*SP31,
                  {{" ", 0, "L"}, {"매장", 10, "L"}, {"학교", 10, "L"}, {"성별", 5, "M"}, {"복종", 15, "L"}, {"년식", 5, "M"},
                   {"합계", 6, "R"}},
                  {.tables = *rows}, {{nullptr, 0, "R"}, {"최종등록일", 12, "M"}},
                  {.keepOperationMode = true, .headerHeight = 16, .rowHeight = 16});
    // The columns up to the total stay in sight while the sizes scroll.
    gsSpreadColsFrozen(*SP31, kTotalCol);
    gsSpreadHeaderColMerge(*SP31, 1, kTotalCol);
    gsSpreadHeaderColMerge(*SP31, kDateCol, kDateCol);
    // Merging covers the first five columns only; the year and the total are left out of it.
    gsSpreadColMerge(*SP31, 1, 5);
}

QString TORVA330StatusTab::exportCondition() const
{
    return QStringLiteral("시즌 : ") + m_filters.cboGT22[1]->currentText() + QStringLiteral("   브랜드 : ") + m_filters.cboBrand[1]->currentText()
        + QStringLiteral("   매장 : ") + m_filters.cboStore[1]->currentText().trimmed();
}

void TORVA330StatusTab::cmdExcel_Click()
{
    // Only this button is lit here, so the button of the last view stays lit beside it until the
    // next run resets all four.
    press(cmdExcel, true);
    // Exports the grid as it stands, without a new read, under the title of the last view run;
    // before the first run that title is empty.
    gsSpreadToExcel(ViewTitle, kStatusCols, *SP31, exportCondition());
}
