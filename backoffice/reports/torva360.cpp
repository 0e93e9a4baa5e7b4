/*
 * Shows a daily summary in five grids: units sold, takings, receivables, and card approvals for
 * the day and for the period. formLoad sets up the grids, dates and brand list; choosing a brand
 * then loads its shops. The view button turns the boxes into one filter, has DailySummary check
 * the period, empties the grids and fills them one after another through the shared fill helper.
 * fill appends rows, so the grids have to be cleared before each run, and a failed read ends the
 * run with the remaining grids empty.
 */
#include "torva360.h"

#include "busyguard.h"
#include "layouthelpers.h"
#include "login.h"
#include "messages.h"
#include "spreadgrid.h"
#include "formkit.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace formkit;

namespace {

const QString kFont = QStringLiteral("굴림체");
// These colours hold red in the lowest byte, then green, then blue: 255 is pure red, and 12648447
// is 0xC0FFFF, so red 255, green 255 and blue 192 give a pale yellow.
constexpr long kRed = 255;
constexpr long kGridLines = 12632256;
constexpr long kTotalYellow = 12648447;

struct Col {
    const char* header;
    double width;
    const char* align;
};

// With cards set, a grid gets two header rows, the period above the column name, as well as row
// numbers and scroll bars; otherwise one header row and neither extra. period is read only for
// card grids, so the other callers leave it out. rows is just the number of blank lines shown
// until the first view.
void setupGrid(SpreadGrid& grid, int rows, std::initializer_list<Col> cols, bool cards, const char* period = nullptr)
{
    RedrawOff redraw{&grid};
    // The card grids carry the period over their columns.
    QList<SpreadColumn> columns;
    for (const Col& k : cols) {
        SpreadColumn c{k.header, k.width, k.align, spread::KindStatic, 100};
        if (cards)
            c.headers = {QString::fromUtf8(period), QString::fromUtf8(k.header)};
        columns << c;
    }
    gsSpreadSetup(grid, columns,
                  {.keepOperationMode = true, .headerRows = cards ? 2 : 1, .gridColor = kGridLines, .scrollBars = cards ? 3 : 0,
                   .rowNumbers = cards});
    grid.setMaxRows(rows);
}

// Writes the rows into the grid; a row whose marker cell holds the total label is painted from
// the marker column to the last column.
void fill(SpreadGrid& grid, const RecordSet& rs, const QList<std::pair<const char*, bool>>& cells, int markerCol,
          const QString& totalLabel)
{
    for (int r = 0; r < rs.rowCount(); ++r) {
        // Rows go below whatever the grid already holds: after a clear the first record lands in
        // row 1, but without one it would follow the 12 blank lines of SP1.
        const int row = grid.MaxRows() + 1;
        grid.setMaxRows(row);
        int c = 0;
        // Each pair describes one column from the left: the field to read and whether it is a
        // figure. A null field writes the fixed receivables label in every row, whatever the flag
        // says.
        for (const auto& [field, figure] : cells) {
            ++c;
            if (field && figure)
                put(grid, row, c, rs.number(r, QString::fromLatin1(field)));
            else
                gsSpreadSetTextColor(grid, row, c, field ? rs.text(r, QString::fromLatin1(field)).trimmed() : QStringLiteral("외상[미수금]"),
                                     kRed, QString(), QStringLiteral("N"));
        }
        // The label is read back from the cell just written, whose text was trimmed, so padding in
        // the record does not hide a total. In SP1 the marker is column 3, so a 합계 row is painted
        // from column 3 to 10 and its first two group cells keep their colour.
        if (grid.text(row, markerCol) == totalLabel)
            gsSpreadRowRangeBackColor(grid, row, markerCol, grid.MaxCols(), kTotalYellow);
    }
    gsSpreadColMerge(grid, 1, 3);
}

}  // namespace

TORVA360::TORVA360() : BackOfficeScreen(360)
{
    // The sheet is read only: the toolbar offers only Exit.
    disableButtons(QStringLiteral("TobToolBar1"), 1, 4);
    disableButtons(QStringLiteral("TobToolBar2"), 1, 3);
    buildForm();
}

void TORVA360::buildForm()
{
    Frame30 = new QGroupBox(body());
    Frame30->setObjectName(QStringLiteral("Frame30"));
    dtpStart = dateBox(Frame30, QStringLiteral("dtpStart"));
    dtpEnd = dateBox(Frame30, QStringLiteral("dtpEnd"));
    cboBrand = combo(Frame30, QStringLiteral("cboBrand"), 1725);
    cboBrand->setStyleSheet(QStringLiteral("QComboBox { background-color: #C0FFC0; }"));
    cboStore = combo(Frame30, QStringLiteral("cboStore"), 1725);
    // Created here but connected at the end of the method, when the grids its handler fills exist.
    cmdViewSale = button(QStringLiteral("조회"), QStringLiteral("cmdViewSale"), Frame30);
    auto* period = new QWidget(Frame30);
    auto* pl = new QHBoxLayout(period);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->addWidget(dtpStart);
    pl->addWidget(new QLabel(QStringLiteral("~"), period));
    pl->addWidget(dtpEnd);
    auto* top = new QHBoxLayout(Frame30);
    top->setContentsMargins(4, 2, 4, 2);
    top->addWidget(box(QStringLiteral("조회기간"), Frame30, {period}));
    top->addWidget(box(QStringLiteral("브랜드"), Frame30, {cboBrand}));
    top->addWidget(box(QStringLiteral("매장"), Frame30, {cboStore}));
    top->addStretch(1);
    top->addWidget(cmdViewSale);

    Frame31 = new QGroupBox(body());
    Frame31->setObjectName(QStringLiteral("Frame31"));
    SP1 = new SpreadGrid(Frame31);
    SP1->setObjectName(QStringLiteral("SP1"));
    SP2 = new SpreadGrid(Frame31);
    SP2->setObjectName(QStringLiteral("SP2"));
    SP3 = new SpreadGrid(Frame31);
    // gfTwipsToPixels converts these sizes, so they are given in twips and not in pixels.
    SP3->setObjectName(QStringLiteral("SP3"));
    // The unit grid has no scroll bars: it is as wide as its ten columns.
    SP1->setMinimumSize(gfTwipsToPixels(6600), gfTwipsToPixels(5385));
    SP2->setMinimumSize(gfTwipsToPixels(4000), gfTwipsToPixels(3360));
    SP3->setMinimumSize(gfTwipsToPixels(4000), gfTwipsToPixels(1605));
    Label3 = new QLabel(QStringLiteral("※  단기 미수금 :  발생일로 부터 4일 이내의 건  // 악성 미수금 :  발생일로 부터 5일 이상이 경과된 건"),
                        Frame31);
    Label3->setObjectName(QStringLiteral("Label3"));
    auto* units = new QVBoxLayout;
    units->addWidget(title(Frame31, QStringLiteral("Label2_4"), QStringLiteral("▷ 판매수량")));
    units->addWidget(SP1);
    units->addStretch(1);
    auto* money = new QVBoxLayout;
    money->addWidget(title(Frame31, QStringLiteral("Label2_0"), QStringLiteral("▷ 매출내역")));
    money->addWidget(SP2);
    money->addWidget(title(Frame31, QStringLiteral("Label2_1"), QStringLiteral("▷ 외상매출")));
    money->addWidget(SP3);
    money->addStretch(1);
    auto* grids = new QHBoxLayout;
    grids->addLayout(units);
    grids->addLayout(money);
    auto* left = new QVBoxLayout(Frame31);
    left->setContentsMargins(4, 2, 4, 2);
    left->addLayout(grids);
    left->addWidget(Label3);
    left->addStretch(1);

    Frame32 = new QGroupBox(body());
    Frame32->setObjectName(QStringLiteral("Frame32"));
    SP4 = new SpreadGrid(Frame32);
    SP4->setObjectName(QStringLiteral("SP4"));
    SP5 = new SpreadGrid(Frame32);
    SP5->setObjectName(QStringLiteral("SP5"));
    // The day's approvals stand above the period's, so the sheet fits a narrow screen; each grid
    // scrolls sideways when its columns need more room.
    SP4->setMinimumWidth(gfTwipsToPixels(3000));
    SP5->setMinimumWidth(gfTwipsToPixels(3000));
    auto* cards = new QVBoxLayout;
    cards->addWidget(SP4);
    cards->addWidget(SP5);
    auto* right = new QVBoxLayout(Frame32);
    right->setContentsMargins(4, 2, 4, 2);
    right->addWidget(title(Frame32, QStringLiteral("Label2_2"), QStringLiteral("▷ 카드승인내역")));
    right->addLayout(cards, 1);

    auto* panels = new QHBoxLayout;
    panels->addWidget(Frame31);
    // Only the card panel has a stretch factor, so spare width goes to SP4 and SP5 while the left
    // grids stay near their own size.
    panels->addWidget(Frame32, 1);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(Frame30);
    layout->addLayout(panels, 1);
    gsResizeLayout2(this, Frame30, Frame31, Frame32, SP4, SP5);
    for (SpreadGrid* g : {SP4, SP5})
        g->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    connect(cboBrand, &QComboBox::currentIndexChanged, this, &TORVA360::cboBrand_Click);
    connect(cmdViewSale, &QPushButton::clicked, this, &TORVA360::cmdViewSale_Click);
}

void TORVA360::formLoad()
{
    // Filling the brand list changes its index and so can call cboBrand_Click; while this flag is
    // false that handler returns at once and no shops are read.
    m_loaded = false;
    sScreenInit();
    m_loaded = true;
}

void TORVA360::sScreenInit()
{
    setupGrid(*SP1, 12,
              {{" ", 6, "M"}, {" ", 6, "M"}, {" ", 6, "M"}, {"상의", 6, "M"}, {"하의", 6, "M"}, {"셔츠", 6, "M"},
               {"조끼", 6, "M"}, {"생상", 6, "M"}, {"생하", 6, "M"}, {"체육", 6, "M"}},
              false);
    gsSpreadHeaderRowMerge(*SP1, 0);
    setupGrid(*SP2, 7, {{"계정", 10, "M"}, {"당일매출", 12, "R"}, {"매출누계", 12, "R"}}, false);
    setupGrid(*SP3, 3, {{"구분", 12, "M"}, {"구분", 6, "M"}, {"금액", 12, "R"}, {"건수", 6, "R"}}, false);
    gsSpreadHeaderRowMerge(*SP3, 0);
    setupGrid(*SP4, 20, {{"카드사", 20, "L"}, {"승인금액", 12, "R"}, {"건수", 6, "R"}}, true, "당  일");
    gsSpreadHeaderRowMerge(*SP4, 0);
    setupGrid(*SP5, 20, {{"카드사", 20, "L"}, {"승인금액", 12, "R"}, {"건수", 6, "R"}}, true, "누  계");
    gsSpreadHeaderRowMerge(*SP5, 0);

    const QDate today = QDate::currentDate();
    // The period starts on 1 November of the previous year: both 15 March 2025 and 20 December
    // 2025 give 1 November 2024, so late in the year it spans more than twelve months.
    dtpStart->setDate(QDate(today.year() - 1, 11, 1));
    dtpEnd->setDate(today);
    gsComboReadCode(cboBrand, m_brands, QStringLiteral("BRD"), QString(), true);
}

void TORVA360::sSpreadClear()
{
    // Only the rows go; the columns and headers made by sScreenInit stay for the next view.
    for (SpreadGrid* g : {SP1, SP2, SP3, SP4, SP5})
        g->setMaxRows(0);
}

void TORVA360::cboBrand_Click()
{
    // During loading the shop list is left alone; filter then finds no shop index above 0 and asks
    // for all shops.
    if (!m_loaded)
        return;
    const int i = cboBrand->currentIndex();
    gsComboReadCode(cboStore, m_stores, QStringLiteral("BRDSTORE"), i >= 0 ? m_brands.code(i) : QStringLiteral("**"), true);
}

DailySummary::Filter TORVA360::filter() const
{
    DailySummary::Filter f;
    f.company = gsCompany;
    const int b = cboBrand->currentIndex();
    // Index 0 is the entry for all and -1 means no choice; both become an empty code, which leaves
    // the brand open. The shop below is treated the same way.
    f.brand = b > 0 ? m_brands.code(b) : QString();
    const int s = cboStore->currentIndex();
    f.store = s > 0 ? m_stores.code(s) : QString();
    f.start = dtpStart->date();
    f.end = dtpEnd->date();
    return f;
}

void TORVA360::cmdViewSale_Click()
{
    // Read once, so all five reads use the same brand, shop and dates.
    const DailySummary::Filter f = filter();
    // Checked before the grids are cleared: a refused period shows its message and leaves the
    // earlier figures standing.
    const Outcome period = m_logic.checkPeriod(f);
    if (!period.ok()) {
        gsShowOutcome(period);
        return;
    }
    sSpreadClear();
    RedrawOff redraw{SP1, SP2, SP3, SP4, SP5};
    BusyCursor busy;
    const std::optional<RecordSet> units = m_logic.units(f);
    // Each read that gives no result ends the run here or below. Grids filled so far keep their
    // rows, and the later ones stay empty from the clear.
    if (!units)
        return;
    fill(*SP1, *units,
         {{"GB1", false}, {"GB2", false}, {"GB3", false}, {"CNT01", true}, {"CNT02", true}, {"CNT03", true},
          {"CNT04", true}, {"CNT05", true}, {"CNT06", true}, {"CNT07", true}},
         3, QStringLiteral("합계"));
    const std::optional<RecordSet> takings = m_logic.takings(f);
    if (!takings)
        return;
    fill(*SP2, *takings, {{"PAYNAME", false}, {"DAYAMT", true}, {"APPAMT", true}}, 1, QStringLiteral("매출합계"));
    const std::optional<RecordSet> owed = m_logic.receivables(f);
    if (!owed)
        return;
    // The first column has no field and carries the fixed label; the age group follows in column
    // 2, which is therefore the marker for the 합계 row.
    fill(*SP3, *owed, {{nullptr, false}, {"GB1", false}, {"APPAMT", true}, {"CNT", true}}, 2, QStringLiteral("합계"));
    // The first pass fills SP4 with the day's approvals, the second SP5 with the period's; if the
    // first read fails, the second is not tried.
    for (const bool day : {true, false}) {
        const std::optional<RecordSet> cards = m_logic.cards(f, day);
        if (!cards)
            return;
        fill(day ? *SP4 : *SP5, *cards, {{"CARDNAME", false}, {"APPAMT", true}, {"CNT", true}}, 1, QStringLiteral("TOTAL"));
    }
}
