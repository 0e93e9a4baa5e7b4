/*
 * Runs two tabs of reservation figures: a status grid with three views and a balance grid whose
 * fourth rows are worked out. Tab 0 and tab 1 keep their widgets in arrays under the same index,
 * built by one function. Filter changes cascade: brand, shop, gender or level reload the size
 * headers and the schools, the schools reload the items, and the item step blanks the grid. A view
 * then reads the filters afresh, writes the rows and adds up the totals. Combos are read through
 * codeAt, which needs a combo and its code list to keep the same row order.
 */
#include "torva340.h"

#include "busyguard.h"
#include "excelexport.h"
#include "itemcode.h"
#include "layouthelpers.h"
#include "login.h"
#include "sizeheaderrows.h"
#include "sizelabels.h"
#include "spreadgrid.h"
#include "formkit.h"
#include "terminalclock.h"
#include "texthelpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace formkit;

namespace {

constexpr int kLines = 40;
constexpr int kStatusCols = 35;
constexpr int kStatusFixed = 10;  // then the size table and 24 size columns
// Built like the status grid: 8 fixed columns, the size table in 9 and 24 sizes in 10 to 33.
constexpr int kBalanceCols = 33;
constexpr int kBalanceFixed = 8;
constexpr long kRed = 255;
// Colours keep red in the low byte and blue in the high one, so this is full red and green with
// less blue.
constexpr long kPaleYellow = 0xC0FFFF;
const QString kFont = QStringLiteral("굴림체");
const QString kNotice = QStringLiteral(
    "▲ Notice : 대용조회시 데이터 리딩이 지연될 수 있으니 가급적 선택범위를 단순화하여 조회 바랍니다.");

// The first column has width 0 and holds the row's key. Column numbers used when filling count
// from 1 in this order, so the total is column 10.
const QList<SpreadColumn> kStatusHeaders = {{"BRD", 0, "L"},  {"BRD", 10, "L"}, {"학교", 11, "L"}, {"성별", 5, "M"},
                                                   {"품명", 16, "L"}, {"코드", 7, "L"},  {"매장", 10, "L"}, {"연식", 5, "M"},
                                                   {"항목", 7, "M"},  {"합계", 6, "R"}};
// The order differs from the status grid: the item code comes before the name, and the total is
// column 8.
const QList<SpreadColumn> kBalanceHeaders = {{"BRD", 0, "L"},  {"BRD", 10, "L"}, {"학교", 11, "L"}, {"코드", 7, "L"},
                                                     {"품명", 16, "L"}, {"연식", 5, "M"},  {"구분", 7, "M"},  {"합계", 6, "R"}};

QString ymd(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

QComboBox* mandatoryCombo(QWidget* parent, const QString& name, int twips)
{
    QComboBox* c = combo(parent, name, twips);
    gsMarkMandatory(c);
    return c;
}

// A list of its own making: a blank entry over the code "*", then the rows.
void fillBlankFirst(QComboBox* box, CodeList& codes, const QList<ListEntry>& rows)
{
    // Blocked because the screen reacts to index changes in these combos by reloading lists and
    // blanking grids.
    const QSignalBlocker quiet(box);
    box->clear();
    codes.resize(rows.size() + 1);
    codes.setRow(0, QStringLiteral("*"), QStringLiteral("*"), QStringLiteral("*"));
    box->addItem(QStringLiteral(" "));
    for (int i = 0; i < rows.size(); ++i) {
        // Code row and combo index stay equal, with the blank entry at 0: the first item read is
        // at 1 in both.
        codes.setRow(i + 1, rows.at(i).code, rows.at(i).name, QString());
        box->addItem(rows.at(i).name);
    }
    box->setCurrentIndex(0);
}

}  // namespace

TORVA340::TORVA340() : BackOfficeScreen(340)
{
    disableButtons(QStringLiteral("TobToolBar1"), 2, 4);
    disableButtons(QStringLiteral("TobToolBar2"), 1, 3);
    buildForm();
}

QWidget* TORVA340::buildTab(int t)
{
    auto* page = new QWidget;
    QGroupBox* f = Frame1[t] = new QGroupBox(page);
    f->setObjectName(QStringLiteral("Frame1_%1").arg(t));
    // The end box is made first because it stands on the left, which keeps the Tab order in step
    // with the layout. Which of the two holds the earlier date differs by tab.
    dtpEnd[t] = dateBox(f, QStringLiteral("dtpEnd_%1").arg(t));
    dtpStart[t] = dateBox(f, QStringLiteral("dtpStart_%1").arg(t));
    lblYY[t] = new QLabel(f);
    lblYY[t]->setObjectName(QStringLiteral("lblYY_%1").arg(t));
    lblYY[t]->setFrameShape(QFrame::Box);
    lblYY[t]->setAlignment(Qt::AlignCenter);
    lblYY[t]->setMinimumWidth(gfTwipsToPixels(500));
    cboYY[t] = combo(f, QStringLiteral("cboYY_%1").arg(t), 700);
    // On tab 1 this combo lists brands, despite sharing the array with the shops of tab 0. The
    // mandatory marks follow the checks made before a query: tab 0 refuses without a season, tab 1
    // without a brand.
    cboStore[t] = t == 0 ? combo(f, QStringLiteral("cboStore_0"), 1900) : mandatoryCombo(f, QStringLiteral("cboStore_1"), 1900);
    cboGT22[t] = t == 0 ? mandatoryCombo(f, QStringLiteral("cboGT22_0"), 1900) : combo(f, QStringLiteral("cboGT22_1"), 1900);
    cboGT23[t] = combo(f, QStringLiteral("cboGT23_%1").arg(t), 1900);
    cboGT25[t] = combo(f, QStringLiteral("cboGT25_%1").arg(t), 1900);
    cboSchool[t] = combo(f, QStringLiteral("cboSchool_%1").arg(t), 2500);
    cboUniform[t] = combo(f, QStringLiteral("cboUniform_%1").arg(t), 2500);

    const auto pair = [f](QWidget* a, QWidget* b) {
        auto* w = new QWidget(f);
        auto* l = new QHBoxLayout(w);
        l->setContentsMargins(0, 0, 0, 0);
        l->addWidget(a);
        l->addWidget(new QLabel(QStringLiteral("~"), w));
        l->addWidget(b);
        return w;
    };
    auto* filters = new QGridLayout;
    filters->addWidget(box(QStringLiteral("조회기간"), f, {pair(dtpEnd[t], dtpStart[t])}), 0, 0, 1, 2);
    filters->addWidget(box(QStringLiteral("시즌"), f, {cboGT22[t]}), 0, 2);
    filters->addWidget(box(QStringLiteral("등급"), f, {cboGT25[t]}), 0, 3);
    filters->addWidget(box(QStringLiteral("학교"), f, {cboSchool[t]}), 0, 4);
    if (t == 0) {
        cboBrand = combo(f, QStringLiteral("cboBrand_0"), 1500);
        filters->addWidget(box(QStringLiteral("년식"), f, {pair(lblYY[t], cboYY[t])}), 1, 0);
        filters->addWidget(box(QStringLiteral("브랜드"), f, {cboBrand}), 1, 1);
        filters->addWidget(box(QStringLiteral("매장"), f, {cboStore[t]}), 1, 2);
    } else {
        filters->addWidget(box(QStringLiteral("년식"), f, {pair(lblYY[t], cboYY[t])}), 1, 0, 1, 2);
        filters->addWidget(box(QStringLiteral("BRD"), f, {cboStore[t]}), 1, 2);
    }
    filters->addWidget(box(QStringLiteral("성별"), f, {cboGT23[t]}), 1, 3);
    filters->addWidget(box(QStringLiteral("품명"), f, {cboUniform[t]}), 1, 4);

    auto* top = new QHBoxLayout(f);
    top->setContentsMargins(4, 2, 4, 2);
    top->addLayout(filters);
    if (t == 0) {
        auto* sort = new QGroupBox(QStringLiteral("정렬"), f);
        optSort[0] = new QRadioButton(QStringLiteral("학교순"), sort);
        optSort[0]->setObjectName(QStringLiteral("optSort_0"));
        optSort[1] = new QRadioButton(QStringLiteral("복종순"), sort);
        optSort[1]->setObjectName(QStringLiteral("optSort_1"));
        optSort[0]->setChecked(true);
        auto* s = new QVBoxLayout(sort);
        s->addWidget(optSort[0]);
        s->addWidget(optSort[1]);
        top->addWidget(sort);
        cmdViewSch2 = button(QStringLiteral("상세조회"), QStringLiteral("cmdViewSch2"), f);
        cmdViewSch = button(QStringLiteral("미지급"), QStringLiteral("cmdViewSch"), f);
        cmdViewSch3 = button(QStringLiteral("미확보"), QStringLiteral("cmdViewSch3"), f);
        cmdExcel1 = button(QStringLiteral("Excel"), QStringLiteral("cmdExcel1"), f);
        // Two by two, so that the tab fits a screen 1024 pixels wide.
        auto* buttons = new QGridLayout;
        buttons->addWidget(cmdViewSch2, 0, 0);
        buttons->addWidget(cmdViewSch, 0, 1);
        buttons->addWidget(cmdViewSch3, 1, 0);
        buttons->addWidget(cmdExcel1, 1, 1);
        top->addLayout(buttons);
    } else {
        cmdViewSch4 = button(QStringLiteral("상세조회"), QStringLiteral("cmdViewSch4"), f);
        cmdExcel2 = button(QStringLiteral("Excel"), QStringLiteral("cmdExcel2"), f);
        top->addWidget(cmdViewSch4);
        top->addWidget(cmdExcel2);
    }
    top->addStretch(1);

    QGroupBox* r = Frame2[t] = new QGroupBox(page);
    r->setObjectName(QStringLiteral("Frame2_%1").arg(t));
    Label2[t] = new QLabel(kNotice, r);
    Label2[t]->setObjectName(QStringLiteral("Label2_%1").arg(t == 0 ? 0 : 4));
    Label2[t]->setStyleSheet(QStringLiteral("color: blue; background: transparent;"));
    auto* grid = new SpreadGrid(r);
    grid->setObjectName(t == 0 ? QStringLiteral("SP3") : QStringLiteral("SP4"));
    (t == 0 ? SP3 : SP4) = grid;
    auto* list = new QVBoxLayout(r);
    list->setContentsMargins(4, 2, 4, 2);
    list->addWidget(Label2[t]);
    list->addWidget(grid, 1);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(f);
    layout->addWidget(r, 1);
    return page;
}

void TORVA340::buildForm()
{
    SSTab1 = new QTabWidget(body());
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(buildTab(0), QStringLiteral("예약현황"));
    SSTab1->addTab(buildTab(1), QStringLiteral("예약준비[미지급]"));
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(SSTab1);
    gsResizeLayout6(this, SSTab1, Frame1[0], Frame2[0], SP3);
    gsResizeLayout6(this, SSTab1, Frame1[1], Frame2[1], SP4);
    SP3->installEventFilter(this);
    connectAll();
}

void TORVA340::connectAll()
{
    connect(cboBrand, &QComboBox::currentIndexChanged, this, &TORVA340::cboBrand_Click);
    for (int t = 0; t < 2; ++t) {
        connect(cboStore[t], &QComboBox::currentIndexChanged, this, [this, t] { cboStore_Click(t); });
        // Gender and level decide which schools are offered, so they go through the grid function;
        // season and school narrow the items, so they take the shorter path.
        const auto grid = [this, t] { t == 0 ? sGridSetSP3() : sGridSetSP4(); };
        connect(cboGT23[t], &QComboBox::currentIndexChanged, this, grid);
        connect(cboGT25[t], &QComboBox::currentIndexChanged, this, grid);
        const auto items = [this, t] { t == 0 ? sUniformListTab0() : sUniformListTab1(); };
        connect(cboGT22[t], &QComboBox::currentIndexChanged, this, items);
        connect(cboSchool[t], &QComboBox::currentIndexChanged, this, items);
    }
    connect(cboYY[0], &QComboBox::currentIndexChanged, this, [this] { SP3->setMaxRows(0); });
    connect(cmdViewSch, &QPushButton::clicked, this, &TORVA340::cmdViewSch_Click);
    connect(cmdViewSch2, &QPushButton::clicked, this, &TORVA340::cmdViewSch2_Click);
    connect(cmdViewSch3, &QPushButton::clicked, this, &TORVA340::cmdViewSch3_Click);
    connect(cmdViewSch4, &QPushButton::clicked, this, &TORVA340::cmdViewSch4_Click);
    connect(cmdExcel1, &QPushButton::clicked, this, [this] { cmdExcel1_Click(); });
    connect(cmdExcel2, &QPushButton::clicked, this, [this] { cmdExcel2_Click(); });
}

// Enter in the status grid adds its rows up again.
bool TORVA340::eventFilter(QObject* watched, QEvent* event)
{
    // The key press is passed on afterwards and not swallowed, so Enter keeps its normal effect in
    // the grid.
    if (watched == SP3 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            sSpRowTotal();
    }
    return BackOfficeScreen::eventFilter(watched, event);
}

void TORVA340::formLoad() { sFormInit(); }

// ---------------------------------------------------------------------------------------------

void TORVA340::sFormInit()
{
    // Without a model year the form stays unfilled, because the year combos and labels are built
    // from it.
    const std::optional<QString> year = ::currentModelYear(gsCompany);
    if (!year)
        return;
    m_currYear = *year;
    gridHeaders(*SP3, kStatusHeaders, {});
    // Set after the headers, since gridHeaders reduces the grid to no rows.
    SP3->setMaxRows(kLines);
    gridHeaders(*SP4, kBalanceHeaders, {});
    SP4->setMaxRows(kLines);

    // The lists are filled quietly; each selection's handling then runs in the order the screen
    // has always shown them.
    {
        // The shop combo of tab 0 and the school and item combos aren't listed, as the functions
        // that fill them block signals themselves.
        const QSignalBlocker q1(cboStore[1]), q2(cboBrand), q3(cboGT22[0]), q4(cboGT22[1]), q5(cboGT23[0]),
            q6(cboGT23[1]), q7(cboGT25[0]), q8(cboGT25[1]), q9(cboYY[0]), q10(cboYY[1]);
        gsComboReadCode(cboStore[1], m_brands1, QStringLiteral("BRD"));
        gsComboReadCode(cboBrand, m_brands0, QStringLiteral("BRD"), QString(), true);
        gsComboReadCode(cboGT22[0], m_seasons[0], QStringLiteral("GT22"));
        gsComboReadCode(cboGT22[1], m_seasons[1], QStringLiteral("GT22"), QString(), true);
        gsComboReadCode(cboGT23[0], m_genders[0], QStringLiteral("GT23"), QString(), true);
        gsComboReadCode(cboGT23[1], m_genders[1], QStringLiteral("GT23"), QString(), true);
        gsComboReadCode(cboGT25[1], m_levels1, QStringLiteral("GT25"), QString(), true);
        // Two fixed entries, matched by position: 0 stands for levels 1 and 2, and 1 for level 3.
        cboGT25[0]->clear();
        cboGT25[0]->addItems({QStringLiteral("중 고"), QStringLiteral("Kids")});
        cboGT25[0]->setCurrentIndex(0);
        // Rebuilt with a combined entry in front. Three more follow whatever the code list holds,
        // blank where it is shorter, because tab1Levels goes by position: entry 3 means level 3
        // even if its text is blank.
        cboGT25[1]->clear();
        m_levels1.setValue(2, 0, QStringLiteral("중고등"));
        cboGT25[1]->addItem(QStringLiteral("중고등"));
        for (int row = 1; row <= 3; ++row)
            cboGT25[1]->addItem(row <= m_levels1.lastRow() ? m_levels1.text(row) : QString());
        cboGT25[1]->setCurrentIndex(0);
        const int y = m_currYear.toInt();
        for (int t = 0; t < 2; ++t) {
            cboYY[t]->clear();
            // With model year 2024 the entries are 24, 23, 22 and 21. Tab 0 starts on 24 and tab 1
            // on 21, and the label beside them shows 24 as the other end.
            for (int k = 0; k < 4; ++k)
                cboYY[t]->addItem(QStringLiteral("%1").arg((y - k) % 100, 2, 10, QLatin1Char('0')));
            cboYY[t]->setCurrentIndex(t == 0 ? 0 : 3);
            lblYY[t]->setText(m_currYear.right(2));
        }
    }
    cboBrand_Click();
    // fillSchools runs this step itself when it finds schools; the direct call covers the case
    // where it found none.
    sUniformListTab0();
    sGridSetSP4();

    const QDate today = terminalclock::today();
    dtpStart[0]->setDate(today.addMonths(-3));
    dtpEnd[0]->setDate(today);
    // Here the left box holds the earlier date, the reverse of tab 0. cmdViewSch4_Click and
    // cmdExcel2_Click rely on it, so the three have to change together.
    dtpStart[1]->setDate(today);
    dtpEnd[1]->setDate(today.addMonths(-3));
    sSpreadReset();
}

void TORVA340::sSpreadReset() { blankLines(*SP3, kLines); }

void TORVA340::m_clear() { sSpreadReset(); }

// Gives an empty code for no selection, for entry 0 and for an index past the end of the codes:
// with a last row of 2, index 3 gives nothing. The placeholder codes * and ** in row 0 therefore
// don't reach a query.
QString TORVA340::codeAt(const QComboBox* box, const CodeList& codes)
{
    const int row = box->currentIndex();
    return row < 1 || row > codes.lastRow() ? QString() : codes.code(row).trimmed();
}

void TORVA340::cboBrand_Click()
{
    {
        const QSignalBlocker quiet(cboStore[0]);
        if (cboBrand->currentIndex() > 0) {
            gsComboReadCode(cboStore[0], m_stores0, QStringLiteral("BRDSTORE"), codeAt(cboBrand, m_brands0), true);
        } else {
            // Without a brand there are no shops to choose from, so the list is one entry for all.
            // The code row is set along with it to keep the two in step.
            cboStore[0]->clear();
            m_stores0.resize(1);
            m_stores0.setRow(0, QStringLiteral("**"), QStringLiteral("**"), QStringLiteral("**"));
            cboStore[0]->addItem(QStringLiteral("(전체)"));
            cboStore[0]->setCurrentIndex(0);
        }
    }
    sGridSetSP3();
}

void TORVA340::cboStore_Click(int index)
{
    index == 0 ? sGridSetSP3() : sGridSetSP4();
}

// The fixed headers in every header row, then the five size rows blanked and written from `rows`.
void TORVA340::gridHeaders(SpreadGrid& grid, const QList<SpreadColumn>& fixed, const QList<SizeTableLabels>& rows)
{
    const int fixedCols = int(fixed.size());
    // Rows go first: figures laid out under the old size headers would read wrongly under new
    // ones.
    grid.setMaxRows(0);
    gsSpreadSetup(grid, fixed, {.tables = rows}, {}, {.keepOperationMode = true});
    gsSpreadColsFrozen(grid, fixedCols);
    for (int c = 1; c <= fixedCols; ++c)
        gsSpreadColBackColor(grid, c, 16250871);
    gsSpreadHeaderColMerge(grid, 1, fixedCols);
    gsSpreadColMerge(grid, 1, fixedCols);
}

void TORVA340::fillSchools(int t, const std::optional<QList<ListEntry>>& rows)
{
    {
        // Empties the list even if the read failed. The old codes stay in m_schools, but an empty
        // combo has index -1, for which codeAt gives nothing.
        const QSignalBlocker quiet(cboSchool[t]);
        cboSchool[t]->clear();
    }
    if (!rows || rows->isEmpty())
        return;
    whileBusy([&] {
        fillBlankFirst(cboSchool[t], m_schools[t], *rows);
        return 0;
    });
    t == 0 ? sUniformListTab0() : sUniformListTab1();
}

void TORVA340::sGridSetSP3()
{
    const QString brand = codeAt(cboBrand, m_brands0);
    const QString store = codeAt(cboStore[0], m_stores0);
    const bool kids = cboGT25[0]->currentIndex() == 1;
    {
        RedrawOff redraw{SP3};
        // A failed read leaves the old headers, rows and schools in place. The size headers are
        // asked for with one level, 3 for kids or 1 for the rest, while the schools below take
        // levels 1 and 2 together.
        const auto rows = m_logic.headerRows(brand, store, teenScope(kids ? QStringLiteral("3") : QStringLiteral("1")));
        if (!rows)
            return;
        gridHeaders(*SP3, kStatusHeaders, *rows);
    }
    const QStringList levels = kids ? QStringList{QStringLiteral("3")} : QStringList{QStringLiteral("1"), QStringLiteral("2")};
    fillSchools(0, m_logic.schools(brand, store, levels, cboGT23[0]->currentIndex()));
}

QStringList TORVA340::tab1Levels() const
{
    // Positions match the entries set up in sFormInit: the combined one, then levels 1, 2 and 3.
    // An empty combo has index -1 and gives no levels.
    switch (cboGT25[1]->currentIndex()) {
    case 0:
        return {QStringLiteral("1"), QStringLiteral("2")};
    case 1:
        return {QStringLiteral("1")};
    case 2:
        return {QStringLiteral("2")};
    case 3:
        return {QStringLiteral("3")};
    default:
        return {};
    }
}

void TORVA340::sGridSetSP4()
{
    const QString brand = codeAt(cboStore[1], m_brands1);
    {
        RedrawOff redraw{SP4};
        // The blank brand names no shop: the headers stay blank.
        std::optional<QList<SizeTableLabels>> rows = QList<SizeTableLabels>();
        if (!brand.isEmpty())
            rows = m_logic.headerRows(brand, QString(), teenScope(cboGT25[1]->currentIndex() == 3 ? QStringLiteral("3") : QStringLiteral("1")));
        if (!rows)
            return;
        gridHeaders(*SP4, kBalanceHeaders, *rows);
    }
    if (brand.isEmpty()) {
        const QSignalBlocker quiet(cboSchool[1]);
        cboSchool[1]->clear();
        return;
    }
    fillSchools(1, m_logic.schools(brand, QString(), tab1Levels(), cboGT23[1]->currentIndex()));
}

void TORVA340::sUniformListTab0()
{
    // The old result goes first, so that even when a check below stops the function no rows from
    // earlier filters remain.
    blankLines(*SP3, kLines);
    {
        const QSignalBlocker quiet(cboUniform[0]);
        cboUniform[0]->clear();
    }
    if (cboGT22[0]->currentIndex() < 1)
        return;
    ReservationFilter f = tab0Filter();
    // The list has to offer the items the other filters allow, so the item itself is left out of
    // them.
    f.itemCd.clear();
    const auto rows = m_logic.items(f);
    if (rows && !rows->isEmpty())
        whileBusy([&] {
            fillBlankFirst(cboUniform[0], m_items[0], *rows);
            return 0;
        });
}

void TORVA340::sUniformListTab1()
{
    blankLines(*SP4, kLines);
    {
        const QSignalBlocker quiet(cboUniform[1]);
        cboUniform[1]->clear();
    }
    const QString brand = codeAt(cboStore[1], m_brands1);
    if (brand.isEmpty())
        return;
    // Holds no dates, years or shop: here the items depend on brand, level, gender, season and
    // school. The brand is required and the season is not, the reverse of tab 0.
    ReservationFilter f;
    f.levels = tab1Levels();
    f.genderPos = cboGT23[1]->currentIndex();
    f.seasonPos = cboGT22[1]->currentIndex();
    f.schoolCd = codeAt(cboSchool[1], m_schools[1]);
    f.brandCd = brand;
    const auto rows = m_logic.items(f);
    if (rows && !rows->isEmpty())
        whileBusy([&] {
            fillBlankFirst(cboUniform[1], m_items[1], *rows);
            return 0;
        });
}

// ---------------------------------------------------------------------------------------------
// The first tab's views.

ReservationFilter TORVA340::tab0Filter() const
{
    ReservationFilter f;
    f.levels = cboGT25[0]->currentIndex() == 1 ? QStringList{QStringLiteral("3")}
                                                : QStringList{QStringLiteral("1"), QStringLiteral("2")};
    // Gender and season are passed as combo positions, not codes, so the order of their lists
    // matters to the logic.
    f.genderPos = cboGT23[0]->currentIndex();
    f.seasonPos = cboGT22[0]->currentIndex();
    f.schoolCd = codeAt(cboSchool[0], m_schools[0]);
    f.itemCd = codeAt(cboUniform[0], m_items[0]);
    f.storeCd = codeAt(cboStore[0], m_stores0);
    f.brandCd = codeAt(cboBrand, m_brands0);
    f.from = dtpStart[0]->date();
    f.to = dtpEnd[0]->date();
    // The combo gives the older end and the label the current model year: 22 and 24 become 2022
    // and 2024.
    f.yearFrom = QStringLiteral("20") + cboYY[0]->currentText().trimmed();
    f.yearTo = QStringLiteral("20") + lblYY[0]->text().trimmed();
    f.bySchool = optSort[0]->isChecked();
    return f;
}

void TORVA340::showView(ReservationView view)
{
    // Checked before the grid is cleared, so a refused request leaves the rows on screen alone.
    if (cboGT22[0]->currentIndex() < 1) {
        gsShowOutcome(Outcome::refused(22));
        return;
    }
    SP3->setMaxRows(0);
    const QStringList labels = ReservationReport::rowLabels(view);
    std::optional<QList<ReservationGroup>> groups;
    {
        RedrawOff redraw{SP3};
        groups = whileBusy([&] { return m_logic.view(view, tab0Filter()); });
        if (!groups)
            return;
        int row = 0;
        for (const ReservationGroup& g : *groups) {
            for (int k = 0; k < g.rows.size(); ++k) {
                SP3->setMaxRows(++row);
                const auto put = [&](int col, const QString& text) {
                    gsSpreadSetTextColor(*SP3, row, col, text, kRed, QString(), QStringLiteral("N"));
                };
                put(1, g.key);
                for (int c = 0; c < g.fixed.size(); ++c)
                    put(2 + c, g.fixed.at(c));
                put(9, labels.value(k));
                put(11, g.sizeTab);
                // Slot s goes to column 12 + s, so 24 slots fill 12 to 35. Column 10 has been
                // skipped and is filled by sSpRowTotal.
                for (int s = 0; s < kSizeSlots; ++s)
                    gsSpreadSetNumber(*SP3, row, 12 + s, g.rows.at(k).value(s), kRed, QStringLiteral("N"), spread::FigureShown::Digits);
            }
            // The row counter now stands on the group's last row, so a group on rows 1 to 3 has
            // row 3 shaded. This relies on a group having at least one row.
            gsSpreadRowRangeBackColor(*SP3, row, 9, kStatusCols, kPaleYellow);
        }
    }
    // Waits until the rows are complete, as it reads the figures back from the cells.
    sSpRowTotal();
}

void TORVA340::cmdViewSch_Click() { showView(ReservationView::Unhanded); }
void TORVA340::cmdViewSch2_Click() { showView(ReservationView::Detailed); }
void TORVA340::cmdViewSch3_Click() { showView(ReservationView::Unsecured); }

// Sums the cells and not the data read, so figures changed in the grid count once Enter runs it
// again. Column 11 holds the size table and is left out; the sizes start at 12.
void TORVA340::sSpRowTotal()
{
    RedrawOff redraw{SP3};
    for (int r = 1; r <= SP3->DataRowCnt(); ++r) {
        qint64 total = 0;
        for (int c = 12; c <= kStatusCols; ++c)
            total += SP3->number(r, c);
        gsSpreadSetNumber(*SP3, r, 10, total, kRed, QStringLiteral("N"));
    }
}

// ---------------------------------------------------------------------------------------------
// The balance tab.

void TORVA340::cmdViewSch4_Click()
{
    if (cboStore[1]->currentIndex() < 1) {
        gsShowOutcome(Outcome::refused(22));
        return;
    }
    SP4->setMaxRows(0);
    {
        RedrawOff redraw{SP4};
        BalanceFilter f;
        f.brandCd = codeAt(cboStore[1], m_brands1);
        // The names run against the values on this tab: the end box holds the earlier date, as set
        // in sFormInit.
        f.orderFrom = dtpEnd[1]->date();
        f.orderTo = dtpStart[1]->date();
        f.yearFrom = QStringLiteral("20") + cboYY[1]->currentText().trimmed();
        f.yearTo = QStringLiteral("20") + lblYY[1]->text().trimmed();
        f.seasonPos = cboGT22[1]->currentIndex();
        f.genderPos = cboGT23[1]->currentIndex();
        f.levels = tab1Levels();
        f.schoolCd = codeAt(cboSchool[1], m_schools[1]);
        f.itemCd = codeAt(cboUniform[1], m_items[1]);
        const auto rows = whileBusy([&] { return m_logic.balance(f); });
        if (!rows)
            return;
        // Every fourth row is the balance of the three above it, worked out from the rows read.
        QList<QList<qint64>> slots;
        // A copy is handed to the calculation, and the cells below are filled from that copy and
        // not from the rows read, so the worked-out rows show their results.
        for (const BalanceRow& b : *rows)
            slots << b.slots;
        QList<qint64> totals;
        ::sBalanceRowCalc(slots, totals);
        for (int i = 0; i < rows->size(); ++i) {
            const BalanceRow& b = rows->at(i);
            const int row = i + 1;
            SP4->setMaxRows(row);
            const auto put = [&](int col, const QString& text) {
                gsSpreadSetTextColor(*SP4, row, col, text, kRed, QString(), QStringLiteral("N"));
            };
            // These seven fill columns 1 to 7; the total goes to 8, the size table to 9 and slot s
            // to 10 + s, ending at 33.
            const QStringList fixed{b.key, b.brandName, b.schoolName, b.itemCd, b.itemName, b.yearCode, b.label};
            for (int c = 0; c < fixed.size(); ++c)
                put(1 + c, fixed.at(c));
            gsSpreadSetNumber(*SP4, row, 8, totals.at(i), kRed, QStringLiteral("N"));
            put(9, b.sizeTab);
            for (int s = 0; s < kSizeSlots; ++s)
                gsSpreadSetNumber(*SP4, row, 10 + s, slots.at(i).value(s), kRed, QStringLiteral("N"),
                                  row % 4 == 0 ? spread::FigureShown::AsColumn : spread::FigureShown::Digits);
            // Rows 4, 8, 12 and so on are the balances. The test goes by position alone, so the
            // rows read have to come in complete sets of four, in order.
            if (row % 4 == 0)
                gsSpreadRowRangeBackColor(*SP4, row, 7, kBalanceCols, 12648447);
        }
    }
}

// ---------------------------------------------------------------------------------------------

QString TORVA340::cmdExcel1_Click()
{
    // The start comes first, so the earlier date leads the caption although the screen shows the
    // end on the left.
    const QString subtitle = QStringLiteral("시즌 : ") + cboGT22[0]->currentText() + QStringLiteral("       조회기간 : ")
                           + ymd(dtpStart[0]->date()) + QStringLiteral(" ~ ") + ymd(dtpEnd[0]->date());
    return gsSpreadToExcel(QStringLiteral("예약현황"), kStatusCols, *SP3, subtitle);
}

QString TORVA340::cmdExcel2_Click()
{
    // Opposite to cmdExcel1_Click, because this tab keeps the earlier date in the end box.
    const QString subtitle = QStringLiteral("시즌 : ") + cboGT22[1]->currentText() + QStringLiteral("       조회기간 : ")
                           + ymd(dtpEnd[1]->date()) + QStringLiteral(" ~ ") + ymd(dtpStart[1]->date());
    return gsSpreadToExcel(QStringLiteral("예약준비[미지급]"), kBalanceCols, *SP4, subtitle);
}
