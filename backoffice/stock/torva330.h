#pragma once

#include "inventory.h"
#include "stockentry.h"
#include "toolbarscreen.h"
#include "torva330filters.h"

class QTabWidget;
class TORVA330CorrectionTab;
class TORVA330StatusTab;

// "재고관리": tab 0 "재고보정/등록" (the school list, the working mode and the shop-wide reset),
// tab 1 "재고현황" (the stock status in three views, with its export). Both tabs take the screen's
// filter block, one set of filter boxes a tab.
class TORVA330 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA330();
    ~TORVA330() override;

    void m_Search() override;
    void m_clear() override;

    void sFormInit();

    bool ready() const { return m_filters.ready(); }
    QString currentYear() const { return m_filters.currentYear(); }
    TORVA330Filters& filters() { return m_filters; }
    TORVA330CorrectionTab* correctionTab() const { return m_correction; }
    TORVA330StatusTab* statusTab() const { return m_status; }

    QTabWidget* SSTab1 = nullptr;

protected:
    void formLoad() override;

private:
    void buildForm();

    Inventory m_logic;
    StockEntry m_entry;
    TORVA330Filters m_filters{m_logic};
    TORVA330CorrectionTab* m_correction = nullptr;
    TORVA330StatusTab* m_status = nullptr;
};
