/*
 * Supplies the tabs of the revenue screen with their shared filter widgets, layouts, grid set-up,
 * filter values and export. A tab's constructor makes the widgets first, then boxes them into a
 * row; after that sFilterInit fills them from the choices the screen shares between its tabs. From
 * then on a brand change refills the shop combo and passes to the shop handler, which calls the
 * tab's own storeChanged. Both handlers do nothing until the shared choices are marked ready.
 * Level and year combos are optional, and their pointers stay null on a tab that doesn't make
 * them.
 */
#include "torva335tab.h"

#include "busyguard.h"
#include "excelexport.h"
#include "formkit.h"
#include "layouthelpers.h"
#include "login.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace formkit;

namespace {

constexpr long kGridLines = 12632256;

QString yyyymmdd(const QDate& d) { return d.toString(QStringLiteral("yyyy-MM-dd")); }

}  // namespace

const SpreadLook TORVA335Tab::kTwoRows{.keepOperationMode = true, .headerRows = 2, .gridColor = kGridLines, .rowNumbers = false};

TORVA335Tab::TORVA335Tab(int tab, Revenue& logic, RevenueChoices& choices)
    : m_logic(logic), m_choices(choices), m_tab(tab)
{
}

QList<SpreadColumn> TORVA335Tab::twoRowColumns(std::initializer_list<TwoRowColumn> columns)
{
    QList<SpreadColumn> out;
    for (const TwoRowColumn& c : columns)
        out << SpreadColumn{nullptr, c.width, c.align, spread::KindStatic, 0, {QString::fromUtf8(c.upper), QString::fromUtf8(c.lower)}};
    return out;
}

void TORVA335Tab::setupGrid(SpreadGrid& grid, int headerRows)
{
    gsSpreadInit(grid, QStringLiteral("굴림체"), 10, 18, 18, 0, kGridLines, 3, false, true, headerRows);
}

// Appends to whatever the grid holds: with 4 columns the shop takes 5 to 7. The name is written
// over each of the three so that merging header row 0 can join them under one caption.
void TORVA335Tab::addStoreBlock(SpreadGrid& grid, const QString& name)
{
    const int first = grid.MaxCols() + 1;
    grid.setMaxCols(first + 2);
    const double widths[3] = {13, 6, 10};
    const char* captions[3] = {"매출금액", "집객", "객단가"};
    for (int k = 0; k < 3; ++k) {
        gsSpreadColSet(grid, first + k, name, spread::KindStatic, widths[k], 0, QStringLiteral("R"), 0);
        gsSpreadColSet(grid, first + k, QString::fromUtf8(captions[k]), spread::KindStatic, widths[k], 0, QStringLiteral("R"), 1);
    }
    gsSpreadHeaderRowMerge(grid, 0);
}

// ---------------------------------------------------------------------------------------------

QGroupBox* TORVA335Tab::filterFrame(const QString& name)
{
    auto* frame = new QGroupBox(this);
    frame->setObjectName(name);
    return frame;
}

// Both combos report index changes, whether from the user or from code, so a caller that refills
// one without wanting a reload has to block its signals.
void TORVA335Tab::makeBrandAndStore(QGroupBox* frame, int storeTwips)
{
    cboBrand = combo(frame, QStringLiteral("cboBrand_%1").arg(m_tab), 1200);
    cboBrand->setStyleSheet(QStringLiteral("QComboBox { background-color: #C0FFC0; }"));
    cboStore = combo(frame, QStringLiteral("cboStore_%1").arg(m_tab), storeTwips);
    connect(cboBrand, &QComboBox::currentIndexChanged, this, [this] { cboBrand_Click(); });
    connect(cboStore, &QComboBox::currentIndexChanged, this, [this] { cboStore_Click(); });
}

void TORVA335Tab::makeLevel(QWidget* parent) { cboGT25 = combo(parent, QStringLiteral("cboGT25_%1").arg(m_tab), 1200); }

void TORVA335Tab::makeYears(QGroupBox* frame)
{
    cboYY[0] = combo(frame, QStringLiteral("cboYY%1_0").arg(m_tab), 600);
    cboYY[1] = combo(frame, QStringLiteral("cboYY%1_1").arg(m_tab), 600);
}

// The end box is created first because periodBox shows it on the left, and Qt's default Tab order
// follows creation.
void TORVA335Tab::makePeriod(QGroupBox* frame)
{
    dtpEnd = dateBox(frame, QStringLiteral("dtpEnd_%1").arg(m_tab));
    dtpStart = dateBox(frame, QStringLiteral("dtpStart_%1").arg(m_tab));
}

QGroupBox* TORVA335Tab::revenueFilters(const QString& frameName)
{
    QGroupBox* frame = filterFrame(frameName);
    makeBrandAndStore(frame, 1500);
    makeLevel(frame);
    makeYears(frame);
    makePeriod(frame);
    return frame;
}

void TORVA335Tab::revenueRow(QGroupBox* frame, std::initializer_list<QPushButton*> buttons)
{
    filterRow(frame, {brandBox(frame), storeBox(frame), levelBox(frame), yearsBox(frame), periodBox(frame)}, buttons);
}

QGroupBox* TORVA335Tab::brandBox(QGroupBox* frame) const { return box(QStringLiteral("브랜드"), frame, {cboBrand}); }
QGroupBox* TORVA335Tab::storeBox(QGroupBox* frame) const { return box(QStringLiteral("매장"), frame, {cboStore}); }
QGroupBox* TORVA335Tab::levelBox(QGroupBox* frame) const { return box(QStringLiteral("등급"), frame, {cboGT25}); }

QGroupBox* TORVA335Tab::yearsBox(QGroupBox* frame) const
{
    return box(QStringLiteral("년식"), frame, {rangeBox(frame, cboYY[0], cboYY[1])});
}

QGroupBox* TORVA335Tab::periodBox(QGroupBox* frame) const
{
    // The end stands left of the "~" and the start right of it, as on the other period filters.
    return box(QStringLiteral("조회기간"), frame, {rangeBox(frame, dtpEnd, dtpStart)});
}

void TORVA335Tab::filterRow(QGroupBox* frame, std::initializer_list<QWidget*> boxes, std::initializer_list<QPushButton*> buttons)
{
    // The Excel button is made here, after the caller's own buttons, so it comes last in the Tab
    // order as well as in the row. Its name counts from 1: tab 0 gets cmdExcel1.
    cmdExcel = button(QStringLiteral("Excel"), QStringLiteral("cmdExcel%1").arg(m_tab + 1), frame);
    connect(cmdExcel, &QPushButton::clicked, this, [this] { cmdExcel_Click(); });
    auto* top = new QHBoxLayout(frame);
    top->setContentsMargins(4, 2, 4, 2);
    for (QWidget* b : boxes)
        top->addWidget(b);
    top->addStretch(1);
    for (QPushButton* b : buttons)
        top->addWidget(b);
    top->addWidget(cmdExcel);
}

QGroupBox* TORVA335Tab::gridFrame(const QString& name, SpreadGrid*& grid, const QString& gridName)
{
    auto* frame = filterFrame(name);
    grid = new SpreadGrid(frame);
    grid->setObjectName(gridName);
    auto* l = new QVBoxLayout(frame);
    l->setContentsMargins(4, 2, 4, 2);
    l->addWidget(grid);
    return frame;
}

// Call once per tab: a widget takes a single layout, and Qt rejects a second one.
QVBoxLayout* TORVA335Tab::stack(QGroupBox* filters)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(filters);
    return layout;
}

// ---------------------------------------------------------------------------------------------

void TORVA335Tab::sFilterInit()
{
    const QDate today = QDate::currentDate();
    // addMonths shortens to the month's last day where needed: from 31 May this gives 28 or 29
    // February.
    dtpStart->setDate(today.addMonths(-3));
    dtpEnd->setDate(today);
    gsComboReadCode(cboBrand, m_choices.brands, QStringLiteral("BRD"), QString(), true);
    if (cboGT25) {
        const QSignalBlocker quiet(cboGT25);
        cboGT25->clear();
        const CodeList& levels = m_choices.levels;
        // Row 0 is taken even with a blank code, as it is the combined entry; a blank code further
        // down ends the list. Codes blank, 1, 2, blank give three entries.
        for (int r = 0; r < levels.rowCount() && !(r > 0 && levels.code(r).isEmpty()); ++r)
            cboGT25->addItem(levels.text(r));
        cboGT25->setCurrentIndex(0);
    }
    if (!cboYY[0])
        return;
    const int model = m_choices.modelYear.toInt();
    for (QComboBox* c : cboYY) {
        const QSignalBlocker quiet(c);
        c->clear();
        // Two-digit years counting down from the model year: 2001 gives 01, 00, 99, 98. Both ends
        // start on the newest.
        for (int k = 0; k < 4; ++k)
            c->addItem(QStringLiteral("%1").arg((model - k) % 100, 2, 10, QLatin1Char('0')));
        c->setCurrentIndex(0);
    }
}

// Entry 0 and no selection both give an empty code, so the placeholder's own code doesn't reach a
// filter.
QString TORVA335Tab::brandCode() const
{
    const int i = cboBrand->currentIndex();
    return i > 0 ? m_choices.brands.code(i) : QString();
}

QString TORVA335Tab::storeCode() const
{
    const int i = cboStore->currentIndex();
    return i > 0 ? m_stores.code(i) : QString();
}

void TORVA335Tab::cboBrand_Click()
{
    if (!m_choices.ready)
        return;
    const int i = cboBrand->currentIndex();
    {
        // The refill is silent and the shop handler is called once by hand below; otherwise each
        // step of the refill could start its own reload.
        const QSignalBlocker quiet(cboStore);
        gsComboReadCode(cboStore, m_stores, QStringLiteral("BRDSTORE"), i >= 0 ? m_choices.brands.code(i) : QStringLiteral("**"), true);
    }
    cboStore_Click();
}

void TORVA335Tab::cboStore_Click()
{
    if (!m_choices.ready)
        return;
    BusyCursor busy;
    storeChanged();
}

// Needs the level and year combos, so a tab without them has to build its own filter. Entry 0 of
// the levels sets middleAndHigh and leaves the level empty; a later entry clears the flag and
// gives its code.
Revenue::BaseFilter TORVA335Tab::baseFilter() const
{
    Revenue::BaseFilter f;
    f.company = gsCompany;
    f.brand = brandCode();
    f.store = storeCode();
    const int level = cboGT25->currentIndex();
    f.middleAndHigh = level <= 0;
    f.level = level > 0 ? m_choices.levels.code(level).trimmed() : QString();
    f.yy1 = cboYY[0]->currentText();
    f.yy2 = cboYY[1]->currentText();
    f.start = dtpStart->date();
    f.end = dtpEnd->date();
    return f;
}

QString TORVA335Tab::subtitle() const
{
    return QStringLiteral("   브랜드 : ") + cboBrand->currentText() + QStringLiteral("   매장 : ") + cboStore->currentText().trimmed()
        + QStringLiteral("   조회기간 : ") + yyyymmdd(dtpStart->date()) + QStringLiteral(" ~ ") + yyyymmdd(dtpEnd->date());
}

void TORVA335Tab::cmdExcel_Click()
{
    // Indexed by the number given to the constructor, which has to be 0 to 3.
    static const char* titles[4] = {"매출[전표]", "매출[일계]", "매출[집계]", "매출[분석]"};
    SpreadGrid* g = grid();
    gsSpreadToExcel(QString::fromUtf8(titles[m_tab]), g->MaxCols(), *g, subtitle());
}
