#pragma once

#include "toolbarscreen.h"
#include "torva320filters.h"
#include "transfers.h"

class QPushButton;
class QTabWidget;
class TORVA320EntryTab;
class TORVA320StatusTab;

// "매장이동": stock sent from one shop to another, entered item by item with the sending shop's
// stock per size in view ("이동등록"), and what a shop sent over a period ("이동현황"). Both tabs take
// the screen's filter block, one set of filter boxes a tab.
class TORVA320 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA320();
    ~TORVA320() override;

    void m_clear() override;
    void m_Search() override;

    void sFormInit();

    static bool isHighlighted(const QPushButton* button);
    TORVA320Filters& filters() { return m_filters; }
    TORVA320EntryTab* entryTab() const { return m_entry; }
    TORVA320StatusTab* statusTab() const { return m_status; }

    QTabWidget* SSTab1 = nullptr;

protected:
    void formLoad() override;

private:
    void buildForm();

    Transfers m_logic;
    TORVA320Filters m_filters;
    TORVA320EntryTab* m_entry = nullptr;
    TORVA320StatusTab* m_status = nullptr;
};
