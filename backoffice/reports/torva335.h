#pragma once

#include "revenue.h"
#include "toolbarscreen.h"
#include "torva335tab.h"

class QTabWidget;
class TORVA335DailyTab;
class TORVA335SchoolTab;
class TORVA335SlipTab;
class TORVA335UnitTab;

// "매출관리": the sale slips of a period with their payments, the deletion of erroneous slips, and
// revenue by day, by school and by unit type, a tab each. The form reads the lists every tab's
// filter offers; each tab runs its own report.
class TORVA335 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA335();

    void m_clear() override { sSpreadClear(); }

    void sScreenInit();
    void sSpreadClear();

    TORVA335SlipTab* slipTab() const { return m_slips; }
    TORVA335DailyTab* dailyTab() const { return m_daily; }
    TORVA335SchoolTab* schoolTab() const { return m_schools; }
    TORVA335UnitTab* unitTab() const { return m_units; }

    QTabWidget* SSTab1 = nullptr;

protected:
    void formLoad() override;

private:
    void buildForm();

    Revenue m_logic;
    RevenueChoices m_choices;
    TORVA335SlipTab* m_slips = nullptr;
    TORVA335DailyTab* m_daily = nullptr;
    TORVA335SchoolTab* m_schools = nullptr;
    TORVA335UnitTab* m_units = nullptr;
};
