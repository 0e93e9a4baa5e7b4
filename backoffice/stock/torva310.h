#pragma once

#include "codelist.h"
#include "purchaseorders.h"
#include "toolbarscreen.h"

class MultiSelectPicker;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class SpreadGrid;

// "발주관리": a shop orders stock for a school from a supplier ("발주등록"), and lists, cancels
// and exports the lines it placed ("발주현황"). Controls that both tabs have are arrays indexed
// by tab (index 0 the entry tab, 1 the status tab; the season and gender options 0-1 / 0-2 on the
// entry tab, the rest on the status tab), and one handler serves both.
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
    void optSubMain0_Click(int index);
    void SP1_Click(int col, int row);
    void sEntryGridLoad();
    void sEntryTotals();
    void cmdSave2_Click();
    void sStatusGridSet();
    void SP20_Click(int col, int row);
    void cmdViewSale_Click();
    void sStatusTotals();
    void cmdDelete_Click();
    void cmdExcel_Click();

    // The year the entry grid was built for (four digits), empty before a load.
    QString builtYear() const { return m_builtYear; }
    // The condition line the next export prints, taken by the last status query.
    QString exportCondition() const { return m_condition; }

    QTabWidget* SSTab1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame12 = nullptr;
    QGroupBox* Frame20 = nullptr;
    QGroupBox* Frame22 = nullptr;
    QComboBox* cboStore[2] = {nullptr, nullptr};
    QLabel* lblStore[2] = {nullptr, nullptr};
    QComboBox* cboYY[2] = {nullptr, nullptr};
    QComboBox* cboLevel[2] = {nullptr, nullptr};
    QRadioButton* optSeason0[4] = {nullptr, nullptr, nullptr, nullptr};
    QRadioButton* optSchDivi[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    QRadioButton* optSubMain0[2] = {nullptr, nullptr};
    QLineEdit* txtFullName = nullptr;
    QDateEdit* dtpStart[2] = {nullptr, nullptr};
    QDateEdit* dtpEnd1 = nullptr;
    QLabel* Label2[3] = {nullptr, nullptr, nullptr};
    QPushButton* cmdSave2 = nullptr;
    QPushButton* cmdUniType = nullptr;
    QPushButton* cmdViewSale = nullptr;
    QPushButton* cmdExcel = nullptr;
    QPushButton* cmdDelete = nullptr;
    SpreadGrid* SP1 = nullptr;
    SpreadGrid* SP3 = nullptr;
    SpreadGrid* SP20 = nullptr;
    SpreadGrid* SP21 = nullptr;
    MultiSelectPicker* Frame33 = nullptr;

protected:
    void formLoad() override;

private:
    void buildForm();
    QWidget* buildEntryTab();
    QWidget* buildStatusTab();
    QString storeCode(int index) const;
    QString levelCode(int index) const;
    QString yearOf(int index) const;  // "20" + the two digits, empty when none is chosen
    Season season(int tab) const;
    Gender gender(int tab) const;
    void fillSchools(int index);
    QString schoolTag(int labelIndex) const;

    PurchaseOrders m_logic;
    CodeList m_stores;
    CodeList m_levels;
    QString m_currentYear;
    QString m_builtYear;
    QString m_condition;
    QList<EntryItem> m_items;  // the entry grid's items, rows 2i + 1 and 2i + 2
    bool m_loaded = false;
};
