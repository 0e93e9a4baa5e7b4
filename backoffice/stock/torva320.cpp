/*
 * Joins the entry tab and the status tab of the stock transfer screen around one filter block and
 * one logic object. Both are members, destroyed before the base class would delete its child
 * widgets, hence the explicit delete of the tab widget. Loading fills the boxes, then the dates,
 * then blanks the grids.
 */
#include "torva320.h"

#include "formkit.h"
#include "layouthelpers.h"
#include "spreadgrid.h"
#include "torva320entrytab.h"
#include "torva320statustab.h"

#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

TORVA320::TORVA320() : BackOfficeScreen(320)
{
    // Only Search and Exit are offered.
    disableButtons(QStringLiteral("TobToolBar1"), 2, 4);
    disableButtons(QStringLiteral("TobToolBar2"), 1, 3);
    buildForm();
}

// The tabs hold the filter block and the logic by reference: they go first.
TORVA320::~TORVA320() { delete SSTab1; }

bool TORVA320::isHighlighted(const QPushButton* button) { return torva320::isHighlighted(button); }

void TORVA320::buildForm()
{
    m_entry = new TORVA320EntryTab(m_filters, m_logic);
    m_status = new TORVA320StatusTab(m_filters, m_logic, *this);
    SSTab1 = new QTabWidget(body());
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(m_entry, QStringLiteral("이동등록"));
    SSTab1->addTab(m_status, QStringLiteral("이동현황"));
    SSTab1->setCurrentIndex(1);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(SSTab1);
    gsResizeLayout5(this, SSTab1, m_entry->Frame1, m_entry->Frame3, m_entry->Frame2, m_entry->SP1, m_entry->SP3);
    gsResizeLayout6(this, SSTab1, m_status->Frame30, m_status->Frame31, m_status->SP31);

    // Comes after the tabs, since the entry tab's constructor creates the boxes of index 0.
    m_filters.connectChain();
    // Only the entry tab's school list follows the sending side.
    connect(&m_filters, &TORVA320Filters::outStoreChanged, m_entry, [this](int index) {
        if (index == 0)
            m_entry->outStoreChanged();
    });
}

void TORVA320::formLoad()
{
    // The flag is raised again even when sFormInit() stops early for want of a date.
    m_filters.setLoaded(false);
    sFormInit();
    m_filters.setLoaded(true);
}

void TORVA320::sFormInit()
{
    m_entry->setUp();
    m_filters.loadCodes();
    if (!m_filters.loadDates(formkit::dayOf(m_logic.today())))
        return;
    m_entry->sGridReset();
}

void TORVA320::m_clear() { m_entry->sGridReset(); }

// Repeats a click on the active school, which empties the entry grid; the run buttons fill it
// again.
void TORVA320::m_Search() { m_entry->SP1_Click(m_entry->SP1->activeCol(), m_entry->SP1->activeRow()); }
