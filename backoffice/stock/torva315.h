#pragma once

#include "codelist.h"
#include "goodsreceipts.h"
#include "receiptpickers.h"
#include "toolbarscreen.h"

class QComboBox;
class QDateEdit;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;
class TORVA315EntryTab;
class TORVA315ListTab;
class TORVA315OutstandingTab;
class TORVA315ReceiptsTab;

// The filter boxes of the receipt screen's three tabs, arrays indexed by tab (0 entry, 1 receipts,
// 2 outstanding). The form holds them; each tab builds and reads its own index. The options are
// numbered per tab: seasons 0-1 / 2-3 / 4-5 and sexes 0-2 / 3-5 / 6-8; on the list tabs "동복"
// and "남" are the higher number of their pair and the sexes' "전체" (3, 6) is never shown.
class ReceiptFilters {
public:
    // The shop combo and its brand label of a tab.
    void buildShop(int tab, QWidget* parent, int comboTwips, int labelTwips);
    // The season and sex options of a tab in its own order, each in a row of its own.
    QWidget* buildSeasons(int tab, QWidget* parent);
    QWidget* buildSexes(int tab, QWidget* parent);

    QString storeCode(int tab) const;  // "*" when none is chosen
    QString yearOf(int tab) const;     // "20" + the two digits, empty when none is chosen
    Season season(int tab) const;
    Gender gender(int tab) const;

    QComboBox* cboStore[3] = {nullptr, nullptr, nullptr};
    QLabel* lblStore[3] = {nullptr, nullptr, nullptr};
    QComboBox* cboYY[3] = {nullptr, nullptr, nullptr};
    QRadioButton* optSeason0[6] = {};
    QRadioButton* optSchDivi[9] = {};
    QLineEdit* txtFullName[3] = {nullptr, nullptr, nullptr};  // the shipper or supplier of each tab
    QDateEdit* dtpStart[3] = {nullptr, nullptr, nullptr};
    QDateEdit* dtpEnd[3] = {nullptr, nullptr, nullptr};  // 1 and 2; none on the entry tab
    CodeList stores;
    bool loaded = false;  // until the boxes are filled, a pick is not acted on
};

// The options of a filter row, side by side.
QWidget* receiptOptionRow(QWidget* parent, QHBoxLayout** row);
QRadioButton* receiptOption(const QString& text, const QString& name, QWidget* parent, QHBoxLayout* row);

// "입고관리": goods received against the shop's orders or without one ("입고등록"), the receipts
// ("입고현황") and the orders still outstanding ("미입고현황"), a class of its own each. The form
// holds the tabs and the filter boxes and passes a pick in the filters to the tab it belongs to.
class TORVA315 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA315();

    void m_clear() override;
    void m_Search() override;

    void sFormInit();
    void sFormClear();
    void cboStore_Click(int index);
    void cboYY_Click(int index);
    void optSeason0_Click(int index);
    void optSchDivi_Click(int index);

    ReceiptFilters& filters() { return m_filters; }
    TORVA315EntryTab* entry() const { return m_entry; }
    TORVA315ReceiptsTab* receipts() const { return m_receipts; }
    TORVA315OutstandingTab* outstanding() const { return m_outstanding; }

    QTabWidget* SSTab1 = nullptr;

protected:
    void formLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    TORVA315ListTab* listTab(int tab) const;

    GoodsReceipts m_logic;
    ReceiptPickers m_pickers;
    ReceiptFilters m_filters;
    TORVA315EntryTab* m_entry = nullptr;
    TORVA315ReceiptsTab* m_receipts = nullptr;
    TORVA315OutstandingTab* m_outstanding = nullptr;
    QString m_currentYear;
};
