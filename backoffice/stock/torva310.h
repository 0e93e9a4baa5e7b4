#pragma once

#include "codelist.h"
#include "purchaseorders.h"
#include "toolbarscreen.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QRadioButton;
class QTabWidget;
class TORVA310EntryTab;
class TORVA310StatusTab;

// The filter boxes of the order screen's two tabs, arrays indexed by tab (0 the entry tab, 1 the
// status tab; the season and gender options 0-1 / 0-2 on the entry tab, the rest on the status
// tab). The form holds them; each tab builds and reads its own index.
class OrderFilters {
public:
    // The shop combo, its brand label and the year combo of a tab.
    void buildShop(int tab, QWidget* parent);

    QString storeCode(int tab) const;
    QString levelCode(int tab) const;
    QString yearOf(int tab) const;  // "20" + the two digits, empty when none is chosen
    Season season(int tab) const;
    Gender gender(int tab) const;

    QComboBox* cboStore[2] = {nullptr, nullptr};
    QLabel* lblStore[2] = {nullptr, nullptr};
    QComboBox* cboYY[2] = {nullptr, nullptr};
    QComboBox* cboLevel[2] = {nullptr, nullptr};
    QRadioButton* optSeason0[4] = {nullptr, nullptr, nullptr, nullptr};
    QRadioButton* optSchDivi[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    QDateEdit* dtpStart[2] = {nullptr, nullptr};
    QDateEdit* dtpEnd1 = nullptr;
    CodeList stores;
    CodeList levels;
    bool loaded = false;  // until the boxes are filled, a pick is not acted on
};

// "발주관리": a shop orders stock for a school from a supplier ("발주등록"), and lists, cancels
// and exports the lines it placed ("발주현황"), a class of its own each. The form holds the tabs
// and the filter boxes; one handler serves a filter of both tabs and passes it to the tab of its
// index.
class TORVA310 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA310();

    void m_clear() override;
    void m_Search() override;

    void sScreenInit();
    void sScreenClear();
    void cboStore_Click(int index);
    void cboLevel_Click(int index);
    void cboYY_Click(int index);
    void optSeason0_Click(int index);
    void optSchDivi_Click(int index);

    OrderFilters& filters() { return m_filters; }
    TORVA310EntryTab* entry() const { return m_entry; }
    TORVA310StatusTab* status() const { return m_status; }

    QTabWidget* SSTab1 = nullptr;

protected:
    void formLoad() override;

private:
    void buildForm();
    void fillSchools(int index);

    PurchaseOrders m_logic;
    OrderFilters m_filters;
    TORVA310EntryTab* m_entry = nullptr;
    TORVA310StatusTab* m_status = nullptr;
    QString m_currentYear;
};
