/*
 * Puts the inventory screen together: it builds the correction and status tabs over one filter
 * block, wires the filters' signals to them and forwards the toolbar's search and clear to the
 * correction tab. A chosen shop travels from the filter block through storeChosen to the school
 * list of the tab it belongs to. Loading runs with the ready flag down, so that filling the brand
 * boxes doesn't read the shop lists.
 */
#include "torva330.h"

#include "layouthelpers.h"
#include "login.h"
#include "spreadgrid.h"
#include "torva330correctiontab.h"
#include "torva330statustab.h"

#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

TORVA330::TORVA330() : BackOfficeScreen(330)
{
    // Only Search and Exit are offered.
    disableButtons(QStringLiteral("TobToolBar1"), 2, 4);
    disableButtons(QStringLiteral("TobToolBar2"), 1, 3);
    buildForm();
}

// The tabs hold the filter block and the logic by reference: they go first.
TORVA330::~TORVA330() { delete SSTab1; }

void TORVA330::buildForm()
{
    // Both tabs come before connectChain(): the correction tab creates the boxes of index 0 in the
    // shared filter block, and connectChain() connects both sets.
    m_correction = new TORVA330CorrectionTab(m_filters, m_logic, m_entry);
    m_status = new TORVA330StatusTab(m_filters, m_logic, *this);
    SSTab1 = new QTabWidget(body());
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->addTab(m_correction, QStringLiteral("재고보정/등록"));
    SSTab1->addTab(m_status, QStringLiteral("재고현황"));
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(SSTab1);
    gsResizeLayout5(this, SSTab1, m_correction->Frame1, m_correction->Frame3, m_correction->Frame2, m_correction->SP1,
                    m_correction->SP3);
    gsResizeLayout6(this, SSTab1, m_status->Frame30, m_status->Frame31, m_status->SP31);

    m_filters.connectChain();
    connect(&m_filters, &TORVA330Filters::storeChosen, this, [this](int index) {
        if (index == 0)
            m_correction->schoolList();
        else
            m_status->schoolList();
    });
    // The entry grid follows the level and the items of either tab.
    connect(&m_filters, &TORVA330Filters::levelChanged, m_correction, &TORVA330CorrectionTab::sEntryGridSet);
    connect(&m_filters, &TORVA330Filters::itemsChanged, m_correction, [this] { m_correction->SP3->setMaxRows(0); });
}

void TORVA330::formLoad()
{
    m_filters.setReady(false);
    sFormInit();
    m_filters.setReady(true);
}

void TORVA330::sFormInit()
{
    const std::optional<QString> year = currentModelYear(gsCompany);
    if (!year)
        return;
    // The year comes first because load() derives the model year boxes from it. The grid reset
    // comes last because loading fires handlers that change the entry grid's row count.
    m_filters.setCurrentYear(*year);
    m_correction->setUp();
    m_status->setUp();
    m_filters.load();
    m_correction->sGridReset();
}

void TORVA330::m_Search() { m_correction->sSchoolPick(m_correction->SP1->activeCol(), m_correction->SP1->activeRow()); }

void TORVA330::m_clear() { m_correction->sGridReset(); }
