/*
 * Builds the two order tabs over one shared set of filter boxes and one order logic, fills the
 * boxes and routes each pick to its tab. The tabs create their boxes in the shared OrderFilters
 * while being constructed, so no box may be touched before both tabs exist. A shop or level pick
 * sets the brand label, lets the tab drop what it showed, then refills that tab's school list.
 * Season and gender picks reload the entry grid at once, while on the status tab they only empty
 * the list until a school is clicked again.
 */
#include "torva310.h"

#include "busyguard.h"
#include "formkit.h"
#include "layouthelpers.h"
#include "login.h"
#include "spreadgrid.h"
#include "texthelpers.h"
#include "torva310entrytab.h"
#include "torva310statustab.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace formkit;

namespace {

constexpr int kLines = 30;
constexpr long kRed = 255;

}  // namespace

// ---------------------------------------------------------------------------------------------
// The filter boxes.

void OrderFilters::buildShop(int tab, QWidget* parent)
{
    const QString n = QString::number(tab);
    cboStore[tab] = combo(parent, QStringLiteral("cboStore_") + n, 1300);
    lblStore[tab] = new QLabel(parent);
    lblStore[tab]->setObjectName(QStringLiteral("lblStore_") + n);
    lblStore[tab]->setFrameShape(QFrame::Box);
    lblStore[tab]->setMinimumWidth(gfTwipsToPixels(900));
    gsMarkMandatory(cboStore[tab]);
    cboYY[tab] = combo(parent, QStringLiteral("cboYY_") + n, 700);
}

QString OrderFilters::storeCode(int tab) const
{
    // Row 0 and -1 (nothing picked) both mean no shop. From row 1 on, the combo's row is also the
    // index into the code list, so both must keep the same order.
    const int row = cboStore[tab]->currentIndex();
    return row < 1 ? QString() : stores.code(row);
}

QString OrderFilters::levelCode(int tab) const
{
    const int row = cboLevel[tab]->currentIndex();
    return row < 1 ? QString() : levels.code(row);
}

QString OrderFilters::yearOf(int tab) const
{
    // The box holds two digits: "25" becomes "2025", which fits the years 2000 to 2099 only.
    const QString two = cboYY[tab]->currentText().trimmed();
    return two.isEmpty() ? QString() : QStringLiteral("20") + two;
}

Season OrderFilters::season(int tab) const
{
    // Summer is the second button of each tab's pair, index 1 or 3; with neither checked the
    // answer is winter.
    return optSeason0[tab == 0 ? 1 : 3]->isChecked() ? Season::Summer : Season::Winter;
}

Gender OrderFilters::gender(int tab) const
{
    // The status tab's three options start at 3, so its boys are 4 and its girls 5.
    const int base = tab == 0 ? 0 : 3;
    if (optSchDivi[base + 1]->isChecked())
        return Gender::Boys;
    if (optSchDivi[base + 2]->isChecked())
        return Gender::Girls;
    return Gender::All;
}

// ---------------------------------------------------------------------------------------------

TORVA310::TORVA310() : BackOfficeScreen(310)
{
    // Only Exit is offered.
    disableButtons(QStringLiteral("TobToolBar1"), 1, 4);
    disableButtons(QStringLiteral("TobToolBar2"), 1, 3);
    buildForm();
}

void TORVA310::buildForm()
{
    SSTab1 = new QTabWidget(body());
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    // Both tabs come before the connects below, because their constructors create the filter boxes
    // that are connected there.
    m_entry = new TORVA310EntryTab(m_logic, m_filters);
    m_status = new TORVA310StatusTab(m_logic, m_filters, *this);
    SSTab1->addTab(m_entry, QStringLiteral("발주등록"));
    SSTab1->addTab(m_status, QStringLiteral("발주현황"));
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(SSTab1);
    m_entry->followResize(this, SSTab1);
    m_status->followResize(this, SSTab1);

    // These signals fire on a user's pick, not when code sets an index or a check, so
    // sScreenInit() can set its defaults without starting a read.
    for (int i = 0; i < 2; ++i) {
        connect(m_filters.cboStore[i], &QComboBox::activated, this, [this, i] { cboStore_Click(i); });
        connect(m_filters.cboLevel[i], &QComboBox::activated, this, [this, i] { cboLevel_Click(i); });
        connect(m_filters.cboYY[i], &QComboBox::activated, this, [this, i] { cboYY_Click(i); });
    }
    for (int i = 0; i < 4; ++i)
        connect(m_filters.optSeason0[i], &QRadioButton::clicked, this, [this, i] { optSeason0_Click(i); });
    for (int i = 0; i < 6; ++i)
        connect(m_filters.optSchDivi[i], &QRadioButton::clicked, this, [this, i] { optSchDivi_Click(i); });
}

void TORVA310::formLoad()
{
    m_filters.loaded = false;
    sScreenInit();
    m_filters.loaded = true;
}

// ---------------------------------------------------------------------------------------------

void TORVA310::sScreenInit()
{
    m_entry->init();
    m_status->init();

    // Both shop combos share one code list, as do both level combos, so a row number means the
    // same entry on either tab.
    gsComboReadCode(m_filters.cboStore[0], m_filters.stores, QStringLiteral("STORE2"));
    gsComboReadCode(m_filters.cboStore[1], m_filters.stores, QStringLiteral("STORE2"));
    gsComboReadCode(m_filters.cboLevel[0], m_filters.levels, QStringLiteral("GT25"), QString(), true);
    gsComboReadCode(m_filters.cboLevel[1], m_filters.levels, QStringLiteral("GT25"), QString(), true);

    const std::optional<QString> year = currentModelYear(gsCompany);
    if (!year)
        return;
    m_currentYear = *year;
    const int y = m_currentYear.toInt();
    // For model year 2025 both tabs offer blank, 26 and 25, and the status tab also 24. The
    // padding keeps 2009 as "09", which yearOf() needs to rebuild four digits.
    const auto two = [](int v) { return QStringLiteral("%1").arg(v % 100, 2, 10, QLatin1Char('0')); };
    for (int i = 0; i < 2; ++i) {
        m_filters.cboYY[i]->clear();
        m_filters.cboYY[i]->addItems({QString(), two(y + 1), two(y)});
    }
    m_filters.cboYY[1]->addItem(two(y - 1));
    for (QComboBox* c : m_filters.cboYY)
        c->setCurrentIndex(-1);

    const QDate today = dayOf(m_logic.today());
    m_filters.dtpStart[0]->setDate(today);
    // The status period opens on the last 90 days up to today.
    m_filters.dtpStart[1]->setDate(today.addDays(-90));
    m_filters.dtpEnd1->setDate(today);
    m_filters.optSeason0[0]->setChecked(true);
    m_filters.optSeason0[2]->setChecked(true);
    m_filters.optSchDivi[0]->setChecked(true);
    m_filters.optSchDivi[3]->setChecked(true);
    m_entry->optSubMain0[0]->setChecked(true);
    sScreenClear();
}

void TORVA310::sScreenClear()
{
    m_entry->clear();
    m_status->clear();
}

void TORVA310::m_clear() { sScreenClear(); }

void TORVA310::m_Search() { m_entry->SP1_Click(m_entry->SP1->activeCol(), m_entry->SP1->activeRow()); }

// ---------------------------------------------------------------------------------------------
// Shop and level picks of either tab.

void TORVA310::cboLevel_Click(int index) { cboStore_Click(index); }

void TORVA310::cboStore_Click(int index)
{
    if (!m_filters.loaded || m_filters.cboStore[index]->currentIndex() < 1)
        return;
    // The label must be set before the tab is told, since the entry tab copies its text as the
    // supplier. The school list comes last, because storeChosen() empties it.
    m_filters.lblStore[index]->setText(m_filters.stores.extra(m_filters.cboStore[index]->currentIndex()));
    if (index == 0)
        m_entry->storeChosen();
    else
        m_status->storeChosen();
    fillSchools(index);
}

void TORVA310::fillSchools(int index)
{
    const auto schools = m_logic.schools(m_filters.storeCode(index), m_filters.levelCode(index));
    if (!schools || schools->isEmpty())
        return;
    SpreadGrid& grid = index == 0 ? *m_entry->SP1 : *m_status->SP20;
    BusyCursor busy;
    RedrawOff redraw{&grid};
    grid.setMaxRows(0);
    if (index == 1) {
        // The first row lists every school of the shop.
        const QComboBox* levels = m_filters.cboLevel[1];
        const QString level = levels->currentIndex() >= 1 ? levels->currentText().trimmed() + QStringLiteral(" 전체")
                                                          : levels->currentText().trimmed() + QStringLiteral(" 학교");
        // Only the name is written in this row. Its empty code cell reaches the status filter as
        // an empty school code.
        grid.setMaxRows(1);
        gsSpreadSetTextColor(grid, 1, 1, level, kRed, QString(), QStringLiteral("N"));
    }
    for (const OrderSchool& s : *schools) {
        const int row = grid.MaxRows() + 1;
        grid.setMaxRows(row);
        gsSpreadSetTextColor(grid, row, 1, s.schoolName, kRed, QString(), QStringLiteral("N"));
        gsSpreadSetTextColor(grid, row, 2, s.schoolCd, kRed, QString(), QStringLiteral("N"));
    }
    // Short lists are padded to 30 rows, so 12 schools leave 18 blank ones; the click handlers
    // start no read for a row without a name.
    if (grid.MaxRows() < kLines)
        grid.setMaxRows(kLines);
}

void TORVA310::cboYY_Click(int) { m_status->emptyList(); }

void TORVA310::optSeason0_Click(int index)
{
    if (index < 2)
        m_entry->sEntryGridLoad();
    else
        m_status->emptyList();
}

void TORVA310::optSchDivi_Click(int index)
{
    if (index < 3)
        m_entry->sEntryGridLoad();
    else
        m_status->emptyList();
}
