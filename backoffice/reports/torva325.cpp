/*
 * Runs a sales statistics screen of four tabs: tab 0 shows quantities by size, tabs 1 to 3 figures
 * by unit type. The constructor builds the tabs and then wires their signals; formLoad fills the
 * combo boxes while mbLoaded is false, which keeps the filter handlers idle. Afterwards a changed
 * filter on tab 0 rebuilds the lists and headings that depend on it, and a report button gathers
 * the filters into a struct, has m_logic run the report and copies the rows into the tab's grid.
 * schoolTag and msViewTitle carry the clicked school and a report title from one handler to the
 * next and into the Excel export.
 */
#include "torva325.h"

#include "busyguard.h"
#include "excelexport.h"
#include "itemcode.h"
#include "layouthelpers.h"
#include "login.h"
#include "sizeheaderrows.h"
#include "sizelabels.h"
#include "spreadgrid.h"
#include "formkit.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace formkit;

namespace {

// Grids are filled up to this many lines when they hold less. The blank lines are clickable, which
// is why SP1_Click tests the text of the line.
constexpr int kLines = 30;
constexpr long kRed = 255;
constexpr int kSizeCols = 31;
// Grid columns count from 1, so the report column at index c goes to grid column c + 1. This one
// is not read from the report but added up in sizeReport.
constexpr int kSizeTotalCol = 6;
// From here to kSizeCols every column is a size quantity: columns 8 to 31, 24 of them.
constexpr int kFirstSlotCol = 8;
constexpr int kUnitCols = 27;
const QString kFont = QStringLiteral("굴림체");

// Indexed by the report button's number, 1 to 8. Entries 1 and 4 have the same text, but button 4
// does not store its title in msViewTitle, so SP1_Click can still recognise button 1 by it.
const char* const kTitles[9] = {"",           "상세조회",   "학교별 통합", "등급별 통합", "상세조회",
                                "구매별 조회", "등급별 조회", "상의 기준",   "고객 기준"};

// The state is kept in a property as well as in the colour, so that isHighlighted can read it
// without parsing the style sheet.
void highlight(QPushButton* button, bool on)
{
    button->setProperty("highlighted", on);
    button->setStyleSheet(on ? QStringLiteral("background-color: #C0FFC0;") : QString());
}

QComboBox* tinted(QWidget* parent, const QString& name, int twips)
{
    QComboBox* c = combo(parent, name, twips);
    c->setStyleSheet(QStringLiteral("QComboBox { background-color: #C0FFC0; }"));
    return c;
}

QString yyyymmdd(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

QWidget* pair(QWidget* parent, QWidget* left, QWidget* right)
{
    auto* w = new QWidget(parent);
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(left);
    auto* tilde = new QLabel(QStringLiteral("~"), w);
    QFont f(kFont);
    f.setPointSizeF(14.25);
    tilde->setFont(f);
    l->addWidget(tilde);
    l->addWidget(right);
    return w;
}

}  // namespace

TORVA325::TORVA325() : BackOfficeScreen(325)
{
    // The screen runs from its own buttons: only Exit stays on the toolbars.
    disableButtons(QStringLiteral("TobToolBar1"), 1, 4);
    disableButtons(QStringLiteral("TobToolBar2"), 1, 3);

    // The builders create the combo boxes, buttons and grids that the connections below use, so
    // all tabs must be built first.
    SSTab1 = new QTabWidget(body());
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(buildSizeTab(), QStringLiteral("판매현황"));
    SSTab1->addTab(buildUnitTab(1, SP21), QStringLiteral("판매집계"));
    SSTab1->addTab(buildUnitTab(2, SP31), QStringLiteral("판매일계"));
    SSTab1->addTab(buildUnitTab(3, SP41), QStringLiteral("판매분석"));
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(SSTab1);

    for (int t = 0; t < 4; ++t)
        connect(cboBrand[t], &QComboBox::currentIndexChanged, this, [this, t] { cboBrand_Click(t); });
    // A new season runs the whole brand step for tab 0, which renews shops, headings and schools,
    // and then the item list as well.
    connect(cboGT22[0], &QComboBox::currentIndexChanged, this, [this] {
        if (!mbLoaded)
            return;
        cboBrand_Click(0);
        sUniformListSet();
    });
    for (QComboBox* c : {cboGT23, cboGT28})
        connect(c, &QComboBox::currentIndexChanged, this, [this] {
            if (mbLoaded)
                sUniformListSet();
        });
    connect(cboLevel[0], &QComboBox::currentIndexChanged, this, [this] {
        if (!mbLoaded)
            return;
        sSizeHeaderSet();
        sSchoolListSet();
    });
    // The chosen contract kind is also the heading of the school list, hence the write to row 0.
    // The blank entry gives a blank heading.
    connect(cboGT29, &QComboBox::currentIndexChanged, this, [this] {
        if (!mbLoaded)
            return;
        const int row = cboGT29->currentIndex();
        gsSpreadSetTextColor(*SP1, 0, 1, row <= 0 ? QStringLiteral(" ") : m_contracts.text(row), kRed, QString(), QStringLiteral("N"));
        sSchoolListSet();
    });
    connect(cboStore[0], &QComboBox::currentIndexChanged, this, [this] {
        if (mbLoaded)
            sSchoolListSet();
    });
    connect(SP1, &SpreadGrid::clicked, this, &TORVA325::SP1_Click);
    for (int b = 1; b <= 8; ++b)
        connect(cmdViewSale[b], &QPushButton::clicked, this, [this, b] { cmdViewSale_Click(b); });
    for (int t = 0; t < 4; ++t)
        connect(cmdExcel[t], &QPushButton::clicked, this, [this, t] { cmdExcel_Click(t); });
}

bool TORVA325::isHighlighted(const QPushButton* button) { return button->property("highlighted").toBool(); }

// Creates the filters that all four tabs have and stores them at the tab's index. Tab 0 gets no
// level box and no period in this row: its date boxes are created here too, but buildSizeTab
// places them in its second row and makes its own level box.
QWidget* TORVA325::filterRow(int tab, QWidget* parent, bool withLevel)
{
    const QString n = QString::number(tab);
    cboGT22[tab] = tinted(parent, QStringLiteral("cboGT22_") + n, 1100);
    cboBrand[tab] = tinted(parent, QStringLiteral("cboBrand_") + n, 1100);
    cboStore[tab] = combo(parent, QStringLiteral("cboStore_") + n, 1100);
    cboYY0[tab] = combo(parent, QStringLiteral("cboYY0_") + n, 600);
    cboYY[tab] = combo(parent, QStringLiteral("cboYY_") + n, 600);
    dtpStart[tab] = dateBox(parent, QStringLiteral("dtpStart_") + n);
    dtpEnd[tab] = dateBox(parent, QStringLiteral("dtpEnd_") + n);
    auto* row = new QWidget(parent);
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(box(QStringLiteral("시즌"), parent, {cboGT22[tab]}));
    l->addWidget(box(QStringLiteral("브랜드"), parent, {cboBrand[tab]}));
    l->addWidget(box(QStringLiteral("매장"), parent, {cboStore[tab]}));
    if (withLevel) {
        static const char* const names[4] = {"", "cboGT252", "cboGT253", "cboGT254"};
        cboLevel[tab] = combo(parent, QString::fromLatin1(names[tab]), 1000);
        l->addWidget(box(QStringLiteral("등급"), parent, {cboLevel[tab]}));
    }
    l->addWidget(box(tab == 0 ? QStringLiteral("연식") : QStringLiteral("년식"), parent, {pair(parent, cboYY0[tab], cboYY[tab])}));
    if (tab > 0)
        l->addWidget(box(QStringLiteral("조회기간"), parent, {pair(parent, dtpEnd[tab], dtpStart[tab])}));
    l->addStretch(1);
    return row;
}

// filterRow has to run first, because the second row uses the date boxes it creates for tab 0. The
// level box stands over the school list here, as it decides which schools are listed.
QWidget* TORVA325::buildSizeTab()
{
    auto* page = new QWidget;
    auto* top = new QGroupBox(page);
    top->setObjectName(QStringLiteral("Frame0"));
    QWidget* first = filterRow(0, top, false);
    cboGT23 = combo(top, QStringLiteral("cboGT23_0"), 1100);
    cboGT28 = combo(top, QStringLiteral("cboGT28_0"), 1100);
    cboUniform = combo(top, QStringLiteral("cboUniform"), 1600);
    auto* second = new QHBoxLayout;
    second->addWidget(box(QStringLiteral("성별"), top, {cboGT23}));
    second->addWidget(box(QStringLiteral("품목"), top, {cboGT28}));
    second->addWidget(box(QStringLiteral("복종"), top, {cboUniform}));
    second->addWidget(box(QStringLiteral("조회기간"), top, {pair(top, dtpEnd[0], dtpStart[0])}));
    second->addStretch(1);
    auto* lines = new QVBoxLayout;
    lines->addWidget(first);
    lines->addLayout(second);
    auto* buttons = new QHBoxLayout;
    cmdViewSale[1] = button(QStringLiteral("상세조회"), QStringLiteral("cmdViewSale1"), top);
    cmdViewSale[2] = button(QStringLiteral("학교별 통합"), QStringLiteral("cmdViewSale2"), top);
    cmdViewSale[3] = button(QStringLiteral("등급별 통합"), QStringLiteral("cmdViewSale3"), top);
    cmdExcel[0] = button(QStringLiteral("Excel"), QStringLiteral("cmdExcel"), top);
    for (QPushButton* b : {cmdViewSale[1], cmdViewSale[2], cmdViewSale[3], cmdExcel[0]})
        buttons->addWidget(b);
    auto* frame = new QHBoxLayout(top);
    frame->setContentsMargins(4, 2, 4, 2);
    frame->addLayout(lines, 1);
    frame->addLayout(buttons);

    auto* left = new QGroupBox(page);
    left->setObjectName(QStringLiteral("Frame1"));
    cboGT29 = combo(left, QStringLiteral("cboGT29_0"), 1200);
    cboLevel[0] = combo(left, QStringLiteral("cboGT25_0"), 1200);
    SP1 = new SpreadGrid(left);
    SP1->setObjectName(QStringLiteral("SP1"));
    SP1->setMinimumWidth(gfTwipsToPixels(2600));
    left->setMaximumWidth(gfTwipsToPixels(3300));
    auto* l = new QVBoxLayout(left);
    l->setContentsMargins(4, 2, 4, 2);
    l->addWidget(box(QStringLiteral("계약"), left, {cboGT29}));
    l->addWidget(box(QStringLiteral("등급"), left, {cboLevel[0]}));
    l->addWidget(SP1, 1);

    auto* right = new QGroupBox(page);
    right->setObjectName(QStringLiteral("Frame2"));
    auto* labels = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        Label2[i] = title(right, QStringLiteral("Label2_%1").arg(i), QString());
        labels->addWidget(Label2[i]);
    }
    labels->addStretch(1);
    SP3 = new SpreadGrid(right);
    SP3->setObjectName(QStringLiteral("SP3"));
    auto* r = new QVBoxLayout(right);
    r->setContentsMargins(4, 2, 4, 2);
    r->addLayout(labels);
    r->addWidget(SP3, 1);

    auto* work = new QHBoxLayout;
    work->addWidget(left);
    work->addWidget(right, 1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(top);
    layout->addLayout(work, 1);
    gsResizeLayout5(this, SSTab1, top, left, right, SP1, SP3);
    return page;
}

// The grid is handed back through the reference parameter, so SP21, SP31 or SP41 is set by the
// time the constructor goes on.
QWidget* TORVA325::buildUnitTab(int tab, SpreadGrid*& grid)
{
    auto* page = new QWidget;
    auto* top = new QGroupBox(page);
    top->setObjectName(QStringLiteral("Frame%1").arg(tab * 10));
    QWidget* row = filterRow(tab, top, true);
    auto* frame = new QHBoxLayout(top);
    frame->setContentsMargins(4, 2, 4, 2);
    frame->addWidget(row, 1);
    // Button numbers run on across the tabs: tab 1 has button 4, tab 2 buttons 5 and 6, tab 3
    // buttons 7 and 8. unitTypeReport turns a number back into its tab by the same ranges.
    static const int firstButton[4] = {0, 4, 5, 7};
    static const int lastButton[4] = {0, 4, 6, 8};
    for (int b = firstButton[tab]; b <= lastButton[tab]; ++b) {
        static const char* const captions[9] = {"", "", "", "", "상세조회", "구매별 조회", "등급별 조회", "상의기준", "고객기준"};
        cmdViewSale[b] = button(QString::fromUtf8(captions[b]), QStringLiteral("cmdViewSale%1").arg(b), top);
        frame->addWidget(cmdViewSale[b]);
    }
    cmdExcel[tab] = button(QStringLiteral("Excel"), QStringLiteral("cmdExcel%1").arg(tab + 1), top);
    frame->addWidget(cmdExcel[tab]);

    auto* body = new QGroupBox(page);
    body->setObjectName(QStringLiteral("Frame%1").arg(tab * 10 + 1));
    grid = new SpreadGrid(body);
    grid->setObjectName(tab == 1 ? QStringLiteral("SP21") : tab == 2 ? QStringLiteral("SP31") : QStringLiteral("SP41"));
    auto* b = new QVBoxLayout(body);
    b->setContentsMargins(4, 2, 4, 2);
    b->addWidget(grid, 1);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(top);
    layout->addWidget(body, 1);
    return page;
}

// With mbLoaded false, each index change made while filling would otherwise start queries on
// half-filled lists; the guarded handlers return at once instead.
void TORVA325::formLoad()
{
    mbLoaded = false;
    sFormInit();
    mbLoaded = true;
}

// ---------------------------------------------------------------------------------------------

void TORVA325::sFormInit()
{
    gsSpreadSetup(*SP1, {{"", 14, "L"}, {"학교코드", 0, "L"}});
    gsSpreadColsFrozen(*SP1, 2);
    SP1->setMaxRows(kLines);
    gsSpreadInit(*SP3, kFont, 10, 18, 18, 0, 12632256, 3, true, true, 1);
    SP3->setMaxCols(30);
    SP3->setMaxRows(kLines);
    Label2[0]->clear();

    for (int t = 0; t < 4; ++t)
        gsComboReadCode(cboGT22[t], m_seasons[t], QStringLiteral("GT22"));
    gsComboReadCode(cboGT23, m_genders, QStringLiteral("GT23"), QString(), true);
    gsComboReadCode(cboGT29, m_contracts, QStringLiteral("GT29"));
    // Preselects the first real contract kind. The combo box's handler is idle during loading, so
    // the heading of the school list is written here by hand.
    if (cboGT29->count() > 1) {
        cboGT29->setCurrentIndex(1);
        gsSpreadSetTextColor(*SP1, 0, 1, cboGT29->currentText(), kRed, QString(), QStringLiteral("N"));
    }
    for (int t = 0; t < 4; ++t)
        gsComboReadCode(cboBrand[t], m_brands[t], QStringLiteral("BRD"), QString(), t > 0);

    gsComboReadCode(cboLevel[0], m_levels, QStringLiteral("GT25"), QString(), true);
    {
        // Entry 0 stands for middle and high schools; entry k is level row k.
        const QSignalBlocker quiet(cboLevel[0]);
        // The count must be taken before clear(): it tells how many rows m_levels holds, including
        // the entry at 0.
        const int rows = cboLevel[0]->count();
        cboLevel[0]->clear();
        cboLevel[0]->addItem(QStringLiteral("중고등"));
        for (int r = 1; r < rows; ++r)
            cboLevel[0]->addItem(m_levels.text(r));
        cboLevel[0]->setCurrentIndex(0);
        for (int t = 1; t < 4; ++t) {
            const QSignalBlocker q(cboLevel[t]);
            cboLevel[t]->clear();
            // Two fixed entries come first here, so entry k from 2 on is level row k - 1: entry 2
            // is row 1. unitFilter relies on this shift, which differs from tab 0's.
            cboLevel[t]->addItems({QStringLiteral("전등급"), QStringLiteral("중고등")});
            for (int r = 1; r < rows; ++r)
                cboLevel[t]->addItem(m_levels.text(r));
            cboLevel[t]->setCurrentIndex(0);
        }
    }
    gsComboReadCode(cboGT28, m_itemGroups, QStringLiteral("GT28"), QString(), true);
    {
        // Entry 1 stands for the main and sub items together; entry k >= 2 is group row k - 1.
        const QSignalBlocker quiet(cboGT28);
        const int rows = cboGT28->count();
        cboGT28->clear();
        cboGT28->addItems({QStringLiteral("(전체)"), QStringLiteral("주부품목")});
        for (int r = 1; r < rows; ++r)
            cboGT28->addItem(m_itemGroups.text(r));
        cboGT28->setCurrentIndex(0);
    }

    const std::optional<QString> year = currentModelYear(gsCompany);
    if (!year)
        return;
    // A model year that is no positive number is replaced by the current calendar year.
    const int y = year->toInt() > 0 ? year->toInt() : QDate::currentDate().year();
    const QDate today = dayOf(gfRdoGetDbSysDate());
    for (int t = 0; t < 4; ++t) {
        for (QComboBox* c : {cboYY0[t], cboYY[t]}) {
            const QSignalBlocker quiet(c);
            c->clear();
            // Five years, newest first, as two digits: 2024 gives 24, 23, 22, 21, 20, and 2001
            // gives 01, 00, 99, 98, 97. The padding keeps 2001 from showing as a single digit.
            for (int k = 0; k < 5; ++k)
                c->addItem(QStringLiteral("%1").arg((y - k) % 100, 2, 10, QLatin1Char('0')));
            c->setCurrentIndex(0);
        }
        // The default period covers the last three months up to today. addMonths stays within the
        // month it reaches, so 31 May goes back to the last day of February.
        dtpStart[t]->setDate(today.addMonths(-3));
        dtpEnd[t]->setDate(today);
    }
    for (int b = 1; b <= 3; ++b)
        highlight(cmdViewSale[b], false);
    highlight(cmdExcel[0], false);
    // Buttons 5 and 7 start as the marked ones of their pairs; unitTypeReport moves the mark
    // within a pair. On tab 0 no button is marked until a report has run.
    highlight(cmdViewSale[4], true);
    highlight(cmdViewSale[5], true);
    highlight(cmdViewSale[7], true);
    for (SpreadGrid* g : {SP21, SP31, SP41}) {
        gsSpreadInit(*g, kFont, 10, 18, 18, 0, 12632256, 3, true, true, 2);
        g->setMaxCols(kUnitCols);
        g->setMaxRows(kLines);
    }
    sGridClear();
}

// Going through zero lines drops the contents; setting the count to kLines alone would leave
// filled lines standing.
void TORVA325::sGridClear()
{
    SP1->setMaxRows(0);
    SP3->setMaxRows(0);
    SP1->setMaxRows(kLines);
    SP3->setMaxRows(kLines);
}

void TORVA325::m_clear() { sGridClear(); }

// A row below 1 covers both the blank first entry and the -1 of a combo box without a selection;
// the accessors for brand and shop do the same.
QString TORVA325::seasonCode(int tab) const
{
    const int row = cboGT22[tab]->currentIndex();
    return row < 1 ? QString() : m_seasons[tab].code(row);
}

QString TORVA325::brandCode(int tab) const
{
    const int row = cboBrand[tab]->currentIndex();
    return row < 1 ? QString() : m_brands[tab].code(row).trimmed();
}

QString TORVA325::storeCode(int tab) const
{
    const int row = cboStore[tab]->currentIndex();
    return row < 1 ? QString() : m_stores[tab].code(row).trimmed();
}

// The first entry yields "**", the mark for middle and high schools together, so unlike the other
// codes this one is not empty when no single level is chosen.
QString TORVA325::levelCode0() const
{
    const int row = cboLevel[0]->currentIndex();
    return row < 1 ? QStringLiteral("**") : m_levels.code(row).trimmed();
}

// ---------------------------------------------------------------------------------------------
// The filters of tab 0.

void TORVA325::cboBrand_Click(int tab)
{
    if (!mbLoaded)
        return;
    // The shops offered depend on the brand, so the list is read again for the tab whose brand
    // changed. On tabs 1 to 3 nothing else follows from it.
    gsComboReadCode(cboStore[tab], m_stores[tab], QStringLiteral("BRDSTORE"), brandCode(tab));
    if (tab != 0)
        return;
    // The shop list has to be renewed before this point, because both the headings and the school
    // list read the chosen shop.
    sSizeHeaderSet();
    Label2[0]->setText(cboBrand[0]->currentText());
    sSchoolListSet();
}

// Rebuilds the list of schools from tab 0's filters and drops everything that rested on the old
// one: the chosen school, its label and the report lines in SP3.
void TORVA325::sSchoolListSet()
{
    if (!mbLoaded)
        return;
    const int contract = cboGT29->currentIndex();
    Label2[1]->setText(contract <= 0 ? QStringLiteral(" ") : m_contracts.text(contract));
    // A rebuilt list shows no school chosen, so none may filter the reports unseen.
    Label2[2]->clear();
    schoolTag.clear();
    SP3->setMaxRows(0);
    SP1->setMaxRows(1);
    gsSpreadSetTextColor(*SP1, 1, 1, cboLevel[0]->currentText() + QStringLiteral(" 전체"), kRed, QString(), QStringLiteral("N"));
    gsSpreadSetTextColor(*SP1, 1, 2, levelCode0(), kRed, QString(), QStringLiteral("N"));
    if (contract < 0)
        return;
    SchoolListFilter f;
    f.company = gsCompany;
    f.season = seasonCode(0);
    f.brand = brandCode(0);
    f.store = storeCode(0);
    f.level = levelCode0();
    f.gender = cboGT23->currentIndex() < 1 ? QString() : m_genders.code(cboGT23->currentIndex()).trimmed();
    f.contract = m_contracts.code(contract).trimmed();
    f.yy1 = cboYY0[0]->currentText();
    f.yy2 = cboYY[0]->currentText();
    QList<SchoolListRow> rows;
    const Outcome r = whileBusy([&] { return m_logic.schoolList(f, rows); });
    if (r.ok() && !rows.isEmpty()) {
        RedrawOff redraw{SP1};
        for (const SchoolListRow& s : rows)
            addSchoolRow(*SP1, s.name, s.code);
    }
    if (SP1->MaxRows() < kLines)
        SP1->setMaxRows(kLines);
}

// Refills the item box, keeping m_uniforms in step with it. Without a season the method stops
// before touching either, so the item list stays as it was and only the report grid is emptied.
void TORVA325::sUniformListSet()
{
    SP3->setMaxRows(0);
    if (cboGT22[0]->currentIndex() < 1)
        return;
    UniformListFilter f;
    f.company = gsCompany;
    f.season = seasonCode(0).trimmed();
    f.brand = brandCode(0);
    f.store = storeCode(0);
    f.level = levelCode0();
    f.gender = cboGT23->currentIndex() < 1 ? QString() : m_genders.code(cboGT23->currentIndex()).trimmed();
    f.itemGroupPos = cboGT28->currentIndex();
    // Two fixed entries precede the groups, so position 2 means group row 1. For positions 0 and 1
    // the value is of no account, since a group code is used only above 1.
    f.itemGroup = m_itemGroups.code(cboGT28->currentIndex() - 1);
    const QSignalBlocker quiet(cboUniform);
    cboUniform->clear();
    m_uniforms.clear();
    const Outcome r = whileBusy([&] { return m_logic.uniformList(f, m_uniforms); });
    // On failure the box stays empty, which sizeFilter reads as no item chosen.
    if (!r.ok())
        return;
    // The blank entry shifts the items by one: item i of m_uniforms stands at entry i + 1.
    cboUniform->addItem(QStringLiteral(" "));
    for (const UniformListRow& u : m_uniforms)
        cboUniform->addItem(u.name);
    cboUniform->setCurrentIndex(0);
}

// Fits the columns of SP3 to the size tables that apply to the brand, shop and level. Without a
// brand, or when the tables cannot be read, the old headings stay and only the lines are emptied.
void TORVA325::sSizeHeaderSet()
{
    SP3->setMaxRows(0);
    SP3->setMaxRows(40);
    if (!mbLoaded || cboBrand[0]->currentIndex() < 1)
        return;
    RedrawOff redraw{SP3};
    const auto rows = sizeHeaderRowsInScope(gsCompany, brandCode(0), storeCode(0), teenScope(levelCode0()));
    if (!rows)
        return;
    // Six fixed columns are named here and the rest comes from the size tables. The constants for
    // the total and the first size column must agree with this layout, because sizeReport writes
    // by column number.
    gsSpreadSetup(*SP3,
                  {{"매장", 10, "L"}, {"학교", 10, "L"}, {"성별", 8, "M"}, {"복종", 14, "L"}, {"연식", 5, "M"}, {"합계", 6, "R"}},
                  {.tables = *rows, .tabWidth = 3}, {}, {.keepOperationMode = true});
    SP3->setMaxRows(40);
    gsSpreadColsFrozen(*SP3, 7);
    gsSpreadHeaderColMerge(*SP3, 0, 6);
    gsSpreadColMerge(*SP3, 1, 3);
}

// Takes the clicked school as a filter and, if the last stored title belongs to one of the three
// size reports, runs that report again for it. When the title is from tab 2 or 3, or none is
// stored yet, the click only records the school.
void TORVA325::SP1_Click(int col, int row)
{
    Q_UNUSED(col);
    if (row <= 0 || SP1->text(row, 1).trimmed().isEmpty())
        return;
    Label2[2]->setText(SP1->text(row, 1).trimmed());
    schoolTag = SP1->text(row, 2).trimmed();
    for (int b = 1; b <= 3; ++b)
        if (msViewTitle == QString::fromUtf8(kTitles[b])) {
            cmdViewSale_Click(b);
            return;
        }
}

// ---------------------------------------------------------------------------------------------
// The reports.

void TORVA325::cmdViewSale_Click(int button)
{
    // Buttons 1 to 3 are the size reports of tab 0, 4 to 8 the unit-type reports of the other
    // tabs.
    if (button <= 3)
        sizeReport(button);
    else
        unitTypeReport(button);
}

// Reads the filters afresh at each report, so a change that has no handler of its own, such as a
// new date or item, takes effect with the next button press.
SizeReportFilter TORVA325::sizeFilter() const
{
    SizeReportFilter f;
    f.company = gsCompany;
    f.season = seasonCode(0);
    f.brand = brandCode(0);
    f.store = storeCode(0);
    f.yy1 = cboYY0[0]->currentText();
    f.yy2 = cboYY[0]->currentText();
    f.start = yyyymmdd(dtpStart[0]->date());
    f.end = yyyymmdd(dtpEnd[0]->date());
    f.contract = m_contracts.code(cboGT29->currentIndex()).trimmed();
    f.schoolTag = schoolTag;
    f.gender = cboGT23->currentIndex() < 1 ? QString() : m_genders.code(cboGT23->currentIndex()).trimmed();
    f.itemGroupPos = cboGT28->currentIndex();
    f.itemGroup = m_itemGroups.code(cboGT28->currentIndex() - 1);
    f.level = levelCode0();
    const int u = cboUniform->currentIndex();
    // Entry 0 is blank, so entry 1 is m_uniforms[0]. The upper bound protects the access should
    // box and list differ in length.
    f.uniform = u >= 1 && u <= m_uniforms.size() ? m_uniforms.at(u - 1).code : QString();
    return f;
}

void TORVA325::sizeReport(int button)
{
    const SizeReportFilter f = sizeFilter();
    // Tested before the title and the button marks change, so that a refusal leaves them
    // describing the report still in the grid.
    if (f.season.isEmpty() || f.brand.isEmpty()) {
        gsShowOutcome(Outcome::refused(8068));
        return;
    }
    msViewTitle = QString::fromUtf8(kTitles[button]);
    for (int b = 1; b <= 3; ++b)
        highlight(cmdViewSale[b], b == button);
    // The export mark belongs to the report shown before; cmdExcel_Click sets it again.
    highlight(cmdExcel[0], false);
    const SizeReport kind = button == 1 ? SizeReport::Detailed : button == 2 ? SizeReport::BySchool : SizeReport::ByLevel;
    RecordSet rs;
    Outcome r;
    {
        // The inner block ends the life of the redraw guard before the outcome is shown below.
        RedrawOff redraw{SP3};
        SP3->setMaxRows(0);
        r = whileBusy([&] { return m_logic.sizeReport(kind, f, rs); });
        if (r.ok()) {
            const QStringList cols = m_logic.sizeColumns();
            for (int row = 0; row < rs.rowCount(); ++row) {
                const int g = SP3->MaxRows() + 1;
                SP3->setMaxRows(g);
                qint64 total = 0;
                for (int c = 0; c < cols.size(); ++c) {
                    // Index 7 is grid column 8, the first quantity. Quantities are written and
                    // summed in one pass: 2, 0 and 5 with zeros elsewhere give a total of 7.
                    if (c + 1 >= kFirstSlotCol) {
                        const qint64 q = rs.number(row, cols[c]);
                        total += q;
                        // Columns 1 to 5 and 7 take text; column 6 is passed over, as its total is
                        // known only after the last size.
                        gsSpreadSetNumber(*SP3, g, c + 1, q, kRed, QStringLiteral("N"));
                    } else if (c + 1 != kSizeTotalCol) {
                        gsSpreadSetTextColor(*SP3, g, c + 1, rs.text(row, cols[c]).trimmed(), kRed, QString(), QStringLiteral("N"));
                    }
                }
                gsSpreadSetNumber(*SP3, g, kSizeTotalCol, total, kRed, QStringLiteral("N"));
            }
        }
    }
    gsShowOutcome(r);
}

SpreadGrid* TORVA325::unitGrid(int tab) const { return tab == 1 ? SP21 : tab == 2 ? SP31 : SP41; }

UnitTypeFilter TORVA325::unitFilter(int tab) const
{
    UnitTypeFilter f;
    f.company = gsCompany;
    f.season = seasonCode(tab);
    f.brand = brandCode(tab);
    f.store = storeCode(tab);
    const int level = cboLevel[tab]->currentIndex();
    // Also maps a box without a selection to all levels. Entry 1 is the middle and high pair, and
    // only from entry 2 on is a single level meant.
    f.level = level <= 0 ? salefacts::LevelChoice::All : level == 1 ? salefacts::LevelChoice::MiddleHigh : salefacts::LevelChoice::One;
    // Takes off the two fixed entries less the unused row 0: entry 3 reads level row 2.
    f.levelCode = level >= 2 ? m_levels.code(level - 1).trimmed() : QString();
    f.yy1 = cboYY0[tab]->currentText();
    f.yy2 = cboYY[tab]->currentText();
    f.start = yyyymmdd(dtpStart[tab]->date());
    f.end = yyyymmdd(dtpEnd[tab]->date());
    return f;
}

// Lays out 27 columns: two for the names, three groups of one customer column and seven unit
// types, and the hidden order column (2 + 3 x 8 + 1). The captions depend on the season, so the
// layout is renewed for each report.
void TORVA325::layoutUnitGrid(int tab, bool hideCustomers)
{
    SpreadGrid& g = *unitGrid(tab);
    const QStringList captions = salefacts::unitTypeCaptions(seasonCode(tab).trimmed());
    const QString groups[3] = {QStringLiteral("전체 합계"), QStringLiteral("남자"), QStringLiteral("여자")};
    // Each group's caption stands over its customers and its unit types.
    QList<SpreadColumn> columns{{"구분", 14, "L", spread::KindEdit, 100}, {"학교", 14, "L", spread::KindEdit, 100}};
    for (const QString& group : groups) {
        // A width of 0 hides the customer column without removing it, so the column numbers are
        // the same on every tab and one loop can fill them all.
        columns << SpreadColumn{nullptr, hideCustomers ? 0.0 : 6.0, "M", spread::KindStatic, 0, {group, QStringLiteral("집객")}};
        for (int c = 0; c < 7; ++c)
            columns << SpreadColumn{nullptr, 6, "M", spread::KindStatic, 0, {group, captions.value(c)}};
    }
    columns << SpreadColumn{"순서", 0, "M"};
    gsSpreadSetup(g, columns, {.keepOperationMode = true, .headerRows = 2});
    g.setMaxRows(30);
    gsSpreadHeaderRowMerge(g, 0);
    gsSpreadColsFrozen(g, 2);
    gsSpreadColMerge(g, 1, 2);
    // Leaves the grid without lines, because unitTypeReport appends after the last line there is.
    g.setMaxRows(0);
}

void TORVA325::unitTypeReport(int button)
{
    const int tab = button == 4 ? 1 : button <= 6 ? 2 : 3;
    if (tab > 1) {
        // Finds the other button of the pair, 5 with 6 and 7 with 8, so that one of the two is
        // marked. Button 4 is alone on its tab and keeps its mark from sFormInit.
        const int other = button == 5 ? 6 : button == 6 ? 5 : button == 7 ? 8 : 7;
        highlight(cmdViewSale[button], true);
        highlight(cmdViewSale[other], false);
        msViewTitle = QString::fromUtf8(kTitles[button]);
    }
    const UnitTypeFilter f = unitFilter(tab);
    if (f.season.trimmed().isEmpty()) {
        gsShowOutcome(Outcome::refused(8068));
        return;
    }
    // Indexed by button number. Only 4 to 8 arrive here; the entries before them just fill the
    // places.
    static const UnitTypeReport kinds[9] = {UnitTypeReport::BySchool,      UnitTypeReport::BySchool,      UnitTypeReport::BySchool,
                                            UnitTypeReport::BySchool,      UnitTypeReport::BySchool,      UnitTypeReport::PerDayByKind,
                                            UnitTypeReport::PerDayByLevel, UnitTypeReport::PerTop,        UnitTypeReport::PerCustomer};
    const bool ratios = tab == 3;
    SpreadGrid& g = *unitGrid(tab);
    RecordSet rs;
    Outcome r;
    {
        RedrawOff redraw{&g};
        // Runs before the query, so a failed report leaves an empty grid with headings instead of
        // the lines of an earlier filter. Tab 3 shows ratios and hides the customer columns.
        layoutUnitGrid(tab, ratios);
        r = whileBusy([&] { return m_logic.unitTypeReport(kinds[button], f, rs); });
        if (r.ok()) {
            const QStringList cols = m_logic.unitTypeColumns();
            for (int row = 0; row < rs.rowCount(); ++row) {
                const int line = g.MaxRows() + 1;
                g.setMaxRows(line);
                for (int c = 0; c < cols.size(); ++c) {
                    // Indexes 2 to 25 are the 24 figures of the three groups. On tab 3 they come
                    // in hundredths, so 120 is shown as 1.2; names and the order column are copied
                    // as text.
                    const bool figure = c >= 2 && c < 26;
                    const QString text = ratios && figure ? m_logic.ratioText(rs.value(row, cols[c])) : rs.text(row, cols[c]).trimmed();
                    gsSpreadSetTextColor(g, line, c + 1, text, kRed, QString(), QStringLiteral("N"));
                }
            }
        }
    }
    gsShowOutcome(r);
    // Looks in the hidden order column for the first line marked 18 and freezes the lines down to
    // it. If there is none, nothing is frozen.
    for (int row = 1; row <= g.DataRowCnt(); ++row)
        if (g.text(row, 27).trimmed() == QLatin1String("18")) {
            gsSpreadRowsFrozen(g, row);
            break;
        }
}

// Exports what the tab's grid holds now but describes it by the filters as they stand now; no
// report is run.
void TORVA325::cmdExcel_Click(int tab)
{
    // Tab 1 needs a title of its own because button 4 does not store one. The other tabs use
    // msViewTitle, which holds the title stored last.
    static const char* const fixedTitles[4] = {nullptr, "판매집계", nullptr, nullptr};
    QString subtitle = QStringLiteral("시즌 : ") + cboGT22[tab]->currentText() + QStringLiteral("   브랜드 : ") + cboBrand[tab]->currentText()
        + QStringLiteral("   매장 : ") + cboStore[tab]->currentText().trimmed();
    const QString period = dtpStart[tab]->date().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" ~ ")
        + dtpEnd[tab]->date().toString(QStringLiteral("yyyy-MM-dd"));
    SpreadGrid* grid = SP3;
    int columns = kSizeCols;
    // Only tab 0 has a school to name and an export button that is marked; the other tabs give
    // just the period.
    if (tab == 0) {
        highlight(cmdExcel[0], true);
        subtitle += QStringLiteral("   학교 : ") + Label2[2]->text() + QStringLiteral("    조회기간 : ") + period;
    } else {
        grid = unitGrid(tab);
        columns = 30;
        subtitle += QStringLiteral("   조회기간 : ") + period;
    }
    lastExportSubtitle = subtitle;
    gsSpreadToExcel(fixedTitles[tab] ? QString::fromUtf8(fixedTitles[tab]) : msViewTitle, columns, *grid, subtitle);
}
