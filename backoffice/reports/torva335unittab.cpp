/*
 * Shows unit revenue in a main grid, narrowed by a school list that stands beside it. Brand, shop,
 * level and contract changes lead to sSchoolListLoad, which clears the report and refills the list
 * under a first row that stands for all schools. cmdViewSale6_Click combines the base filter with
 * the list's active row, rebuilds the main grid's columns and writes the figures. It also notes
 * its name in msLastView, which lets a later click in the list repeat the report for another
 * school.
 */
#include "torva335unittab.h"

#include "busyguard.h"
#include "formkit.h"
#include "layouthelpers.h"
#include "login.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace formkit;

TORVA335UnitTab::TORVA335UnitTab(Revenue& logic, RevenueChoices& choices) : TORVA335Tab(3, logic, choices)
{
    Frame40 = filterFrame(QStringLiteral("Frame40"));
    makeBrandAndStore(Frame40, 1500);
    makeYears(Frame40);
    makePeriod(Frame40);
    cmdViewSale6 = button(QStringLiteral("복종매출"), QStringLiteral("cmdViewSale6"), Frame40);
    cmdViewSale7 = button(QStringLiteral("평균단가"), QStringLiteral("cmdViewSale7"), Frame40);
    cmdViewSale7->setEnabled(false);
    filterRow(Frame40, {brandBox(Frame40), storeBox(Frame40), yearsBox(Frame40), periodBox(Frame40)}, {cmdViewSale6, cmdViewSale7});

    Frame42 = filterFrame(QStringLiteral("Frame42"));
    // Wide enough for the list's row numbers, school names and scroll bar side by side.
    Frame42->setMaximumWidth(gfTwipsToPixels(3300));
    cboGT29 = combo(Frame42, QStringLiteral("cboGT29_3"), 1200);
    // The level combo goes into the side frame, but baseFilter still reads it, as it does the year
    // combos, so none of them can be left out.
    makeLevel(Frame42);
    SP41 = new SpreadGrid(Frame42);
    SP41->setObjectName(QStringLiteral("SP41"));
    auto* left = new QVBoxLayout(Frame42);
    left->setContentsMargins(4, 2, 4, 2);
    left->addWidget(box(QStringLiteral("계약"), Frame42, {cboGT29}));
    left->addWidget(levelBox(Frame42));
    left->addWidget(SP41, 1);

    Frame41 = gridFrame(QStringLiteral("Frame41"), SP4, QStringLiteral("SP4"));
    auto* work = new QHBoxLayout;
    work->addWidget(Frame42);
    work->addWidget(Frame41, 1);
    stack(Frame40)->addLayout(work, 1);

    connect(cmdViewSale6, &QPushButton::clicked, this, [this] { cmdViewSale6_Click(); });
    connect(cboGT25, &QComboBox::currentIndexChanged, this, [this] { sSchoolListLoad(); });
    connect(cboGT29, &QComboBox::currentIndexChanged, this, [this] { cboGT29_Click(); });
    connect(SP41, &SpreadGrid::clicked, this, [this](int col, int row) { SP41_Click(col, row); });
}

void TORVA335UnitTab::sTabInit()
{
    setupGrid(*SP4, 2);
    SP4->setMaxCols(13);
    // The school code sits in a column of width 0, read back when a report is run.
    gsSpreadSetup(*SP41, {{"학교", 12, "L"}, {"학교코드", 0, "L"}});
    gsSpreadColsFrozen(*SP41, 1);
    sFilterInit();
    gsComboReadCode(cboGT29, m_contracts, QStringLiteral("GT29"));
    // Starts on entry 1 where there is one, leaving entry 0 to the user. The direct call
    // afterwards covers the case where the index did not change and so no signal came.
    if (cboGT29->count() > 1)
        cboGT29->setCurrentIndex(1);
    cboGT29_Click();
}

void TORVA335UnitTab::sSpreadClear()
{
    SP4->setMaxRows(0);
    SP41->setMaxRows(0);
}

void TORVA335UnitTab::cboGT29_Click()
{
    const int i = cboGT29->currentIndex();
    // Row 0 is the header, so the school column is titled with the chosen contract kind.
    gsSpreadSetTextColor(*SP41, 0, 1, i > 0 ? m_contracts.text(i) : QStringLiteral(" "), kRed, QString(), QStringLiteral("N"));
    sSchoolListLoad();
}

void TORVA335UnitTab::sSchoolListLoad()
{
    if (!m_choices.ready)
        return;
    SP4->setMaxRows(0);
    // Row 1 is written before the query, so choosing all schools remains possible when the query
    // fails or finds none. The code ** in it is what cmdViewSale6_Click looks for.
    SP41->setMaxRows(1);
    const int level = cboGT25->currentIndex();
    gsSpreadSetTextColor(*SP41, 1, 1, (level >= 0 ? cboGT25->currentText() : QStringLiteral(" ")) + QStringLiteral(" 전체"),
                         kRed, QString(), QStringLiteral("N"));
    gsSpreadSetTextColor(*SP41, 1, 2, QStringLiteral("**"), kRed, QString(), QStringLiteral("N"));
    const int contract = cboGT29->currentIndex();
    if (contract < 0)
        return;

    SchoolListFilter f;
    f.company = gsCompany;
    f.brand = brandCode();
    f.store = storeCode();
    f.level = level > 0 ? m_choices.levels.code(level).trimmed() : QString();
    // Its codes say which schools the contract kind keeps: those without a contract or with one.
    f.contract = contract > 0 ? m_contracts.code(contract) : QString();
    f.yy1 = cboYY[0]->currentText();
    f.yy2 = cboYY[1]->currentText();
    QList<SchoolListRow> schools;
    const Outcome r = m_sales.schoolList(f, schools);
    if (!r.ok()) {
        gsShowOutcome(r);
        return;
    }
    BusyCursor busy;
    RedrawOff redraw{SP41};
    for (const SchoolListRow& s : schools)
        addSchoolRow(*SP41, s.name, s.code);
    // Pads a short list with blank rows: one that ends at row 13 gets 17 more. SP41_Click ignores
    // clicks on them.
    if (SP41->MaxRows() < 30)
        SP41->setMaxRows(30);
}

// The eleven figure columns begin at 4 and have to follow the order of UnitRow's figures, since
// the caller writes figure k to column 4 + k: figure 0 goes to 4, figure 10 to 14.
void TORVA335UnitTab::layoutUnitGrid()
{
    const char* kSales = "주품목 & 부품목 매출 [품종별]";
    SP4->setMaxRows(30);
    gsSpreadSetup(*SP4,
                  twoRowColumns({{"매장", "매장", 13, "M"},
                                 {"학교", "학교", 13, "M"},
                                 {"성별", "성별", 5, "M"},
                                 {kSales, "상의", 13, "R"},
                                 {kSales, "하의", 13, "R"},
                                 {kSales, "셔츠", 13, "R"},
                                 {kSales, "조끼", 13, "R"},
                                 {kSales, "주품합계", 13, "R"},
                                 {kSales, "체육", 13, "R"},
                                 {kSales, "기타", 13, "R"},
                                 {kSales, "부품합계", 13, "R"},
                                 {kSales, "할인합계(-)", 13, "R"},
                                 {kSales, "주부합계", 13, "R"},
                                 {"별매품 매출", "별매", 13, "R"}}),
                  kTwoRows);
    gsSpreadHeaderRowMerge(*SP4, 0);
    gsSpreadColsFrozen(*SP4, 3);
    gsSpreadRowsFrozen(*SP4, 3);
    gsSpreadColMerge(*SP4, 1, 3);
    SP4->setMaxRows(0);
}

void TORVA335UnitTab::cmdViewSale6_Click()
{
    // Set before the query runs, so a click on another school retries even after a failure.
    msLastView = QStringLiteral("복종매출");
    Revenue::UnitFilter f;
    static_cast<Revenue::BaseFilter&>(f) = baseFilter();
    // The school of the list's active row; its first row stands for every school.
    const int active = SP41->MaxRows() > 0 ? SP41->activeRow() : 0;
    if (active >= 1) {
        const QString code = SP41->text(active, 2).trimmed();
        f.bySchool = code != QLatin1String("**");
        f.school = code;
    }
    QList<Revenue::UnitRow> rows;
    {
        RedrawOff redraw{SP4};
        layoutUnitGrid();
        const Outcome out = whileBusy([&] { return m_logic.unitRevenue(f, &rows); });
        if (!out.ok()) {
            gsShowOutcome(out);
            return;
        }
        SP4->setMaxRows(int(rows.size()));
        for (int r = 0; r < rows.size(); ++r) {
            const Revenue::UnitRow& u = rows[r];
            put(*SP4, r + 1, 1, u.storeName);
            put(*SP4, r + 1, 2, u.schoolName);
            put(*SP4, r + 1, 3, u.gender);
            for (int k = 0; k < Revenue::kUnitFigures; ++k)
                put(*SP4, r + 1, 4 + k, u.figures[k]);
        }
    }
    // Freezes and shades at most three rows: with two rows found it is two, with none it is zero
    // and the loop does not run. This replaces the three set while the grid was laid out.
    const int top = qMin(3, SP4->MaxRows());
    gsSpreadRowsFrozen(*SP4, top);
    for (int r = 1; r <= top; ++r)
        gsSpreadRowBackColor(*SP4, r, kFrozenGrey);
}

void TORVA335UnitTab::SP41_Click(int /*col*/, int row)
{
    // Row 0 is the header, and blank names are padding. Before a first report msLastView is empty,
    // so a click runs nothing.
    if (row <= 0 || SP41->text(row, 1).trimmed().isEmpty())
        return;
    if (msLastView == QStringLiteral("복종매출"))
        cmdViewSale6_Click();
}
