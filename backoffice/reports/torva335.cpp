/*
 * Builds a form of four tab pages that share one revenue logic object and one set of filter
 * choices, both owned by the form and handed to the pages by reference. Construction creates the
 * pages and their layout, while loading reads the model year and the level list into the shared
 * choices and then lets each page set itself up. Clearing the screen is passed on to the pages.
 */
#include "torva335.h"

#include "layouthelpers.h"
#include "login.h"
#include "sizelabels.h"
#include "torva335dailytab.h"
#include "torva335schooltab.h"
#include "torva335sliptab.h"
#include "torva335unittab.h"

#include <QComboBox>
#include <QGroupBox>
#include <QTabWidget>
#include <QVBoxLayout>

TORVA335::TORVA335() : BackOfficeScreen(335)
{
    // Every report runs from its tab's own buttons: the toolbar offers only Exit.
    disableButtons(QStringLiteral("TobToolBar1"), 1, 4);
    disableButtons(QStringLiteral("TobToolBar2"), 1, 3);
    buildForm();
}

void TORVA335::buildForm()
{
    m_slips = new TORVA335SlipTab(m_logic, m_choices);
    m_daily = new TORVA335DailyTab(m_logic, m_choices);
    m_schools = new TORVA335SchoolTab(m_logic, m_choices);
    m_units = new TORVA335UnitTab(m_logic, m_choices);

    // The pages are created without a parent; addTab hands them to the tab widget, which then
    // deletes them.
    SSTab1 = new QTabWidget(body());
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    SSTab1->setFont(QFont(QStringLiteral("굴림체"), 12));
    SSTab1->addTab(m_slips, QStringLiteral("매출[전표별]"));
    SSTab1->addTab(m_daily, QStringLiteral("매출일계"));
    SSTab1->addTab(m_schools, QStringLiteral("매출집계"));
    SSTab1->addTab(m_units, QStringLiteral("매출분석"));
    // Pages would inherit the larger caption font from SSTab1, so each gets the form's own font
    // back.
    for (int i = 0; i < SSTab1->count(); ++i)
        SSTab1->widget(i)->setFont(font());
    SSTab1->setCurrentIndex(2);
    auto* layout = new QVBoxLayout(body());
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(SSTab1);
    gsResizeLayout6(this, SSTab1, m_slips->Frame1, m_slips->Frame2, m_slips->SP1);
    gsResizeLayout6(this, SSTab1, m_daily->Frame20, m_daily->Frame21, m_daily->SP2);
    gsResizeLayout6(this, SSTab1, m_schools->Frame30, m_schools->Frame31, m_schools->SP3);
    gsResizeLayout5(this, SSTab1, m_units->Frame40, m_units->Frame42, m_units->Frame41, m_units->SP41, m_units->SP4);
}

void TORVA335::formLoad()
{
    m_choices.ready = false;
    sScreenInit();
    // The flag turns true before the explicit cboStore_Click, so that call runs with the lists
    // loaded and ready set.
    m_choices.ready = true;
    m_slips->cboStore_Click();
}

void TORVA335::sScreenInit()
{
    const std::optional<QString> year = currentModelYear(gsCompany);
    if (!year)
        return;
    // The pages hold a reference to m_choices, so the year and the levels must be stored before
    // the sTabInit calls below.
    m_choices.modelYear = *year;

    // One level list for the three grade combos; its first row stands for middle and high together.
    CodeList levels;
    {
        QComboBox scratch;
        gsComboReadCode(&scratch, levels, QStringLiteral("GT25"), QString(), true);
    }
    levels.setValue(2, 0, QStringLiteral("중고등"));
    m_choices.levels = levels;

    m_slips->sTabInit();
    m_daily->sTabInit();
    m_schools->sTabInit();
    m_units->sTabInit();
    sSpreadClear();
}

void TORVA335::sSpreadClear()
{
    // The list type is spelled out because the four pointers have different classes, from which no
    // common type can be deduced.
    for (TORVA335Tab* tab : std::initializer_list<TORVA335Tab*>{m_slips, m_daily, m_schools, m_units})
        tab->sSpreadClear();
}
