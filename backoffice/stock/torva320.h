#pragma once

#include "codelist.h"
#include "toolbarscreen.h"
#include "transfers.h"

class MultiSelectPicker;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class SpreadGrid;

// "매장이동": stock sent from one shop to another, entered item by item with the sending shop's
// stock per size in view ("이동등록"), and what a shop sent over a period ("이동현황"). Controls that
// both tabs have are arrays indexed by tab (0 entry, 1 status).
class TORVA320 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA320();

    void m_clear() override;
    void m_Search() override;

    void sFormInit();
    void sGridReset();

    // The filters.
    void cboOutStore_Click(int index);
    void cboInStore_Click(int index);
    void cboEntryFilter_Click();  // gender, item group, unit type of the entry tab

    // The entry tab.
    void SP1_Click(int col, int row);
    void cmdViewSch_Click();      // "학교별 실행"
    void cmdViewUnifom_Click();   // "복종별 실행"
    void sTransferEntryTotal();
    void cmdSave2_Click();

    // The status tab.
    void cmdViewSch1_Click();     // "학교별 실행"
    void cmdViewUnifom1_Click();  // "복종별 실행"
    void sMoveStatusTotal();
    void cmdExcel1_Click();

    // Which entry run the save repeats: "cmdViewSch", "cmdViewUnifom" or empty after a school pick.
    QString runMarker() const { return m_runMarker; }
    // The export's title: the last status run.
    QString mStatusTitle;
    // The export's condition line, taken when the status run ran.
    QString statusCondition() const { return m_statusCondition; }
    static bool isHighlighted(const QPushButton* button);

    QTabWidget* SSTab1 = nullptr;
    QGroupBox* Frame1 = nullptr;   // entry filters
    QGroupBox* Frame3 = nullptr;   // school list
    QGroupBox* Frame2 = nullptr;   // entry grid
    QGroupBox* Frame30 = nullptr;  // status filters
    QGroupBox* Frame31 = nullptr;  // status grid
    QComboBox* cboOutStore[2] = {nullptr, nullptr};
    QComboBox* cboInStore[2] = {nullptr, nullptr};
    QLabel* lblOutStore[2] = {nullptr, nullptr};
    QLabel* lblInStore[2] = {nullptr, nullptr};
    QComboBox* cboGT22[2] = {nullptr, nullptr};
    QComboBox* cboGT23[2] = {nullptr, nullptr};
    QComboBox* cboYY[2] = {nullptr, nullptr};
    QComboBox* cboGT25 = nullptr;
    QComboBox* cboGT28 = nullptr;
    QComboBox* cboGT29 = nullptr;
    QComboBox* cboCGT01 = nullptr;
    QDateEdit* dtpStart[2] = {nullptr, nullptr};
    QDateEdit* dtpEnd = nullptr;  // the status period's end
    QLabel* Label2[3] = {nullptr, nullptr, nullptr};
    QPushButton* cmdViewSch = nullptr;
    QPushButton* cmdViewUnifom = nullptr;
    QPushButton* cmdSave2 = nullptr;
    QPushButton* cmdViewSch1 = nullptr;
    QPushButton* cmdViewUnifom1 = nullptr;
    QPushButton* cmdExcel1 = nullptr;
    QPushButton* cmdSerchSch = nullptr;
    QPushButton* cmdUniType = nullptr;
    SpreadGrid* SP1 = nullptr;
    SpreadGrid* SP3 = nullptr;
    SpreadGrid* SP31 = nullptr;
    MultiSelectPicker* Frame32 = nullptr;  // schools
    MultiSelectPicker* Frame33 = nullptr;  // items

protected:
    void formLoad() override;

private:
    void buildForm();
    QWidget* buildEntryTab();
    QWidget* buildStatusTab();
    MultiSelectPicker* picker(QPushButton* opener, bool schools, QWidget* page);
    void layoutEntryGrid(bool byItem);
    void layoutStatusGrid();
    void entryRun(bool byItem);
    void statusRun(bool byItem);
    void resetEntryRuns();
    QString storeCode(QComboBox* box) const;
    QString codeOf(QComboBox* box, const CodeList& codes) const;  // empty for entry 0
    QString yearOf(int tab) const;  // "20" + the two digits, empty when none is chosen

    Transfers m_logic;
    CodeList m_stores;
    CodeList m_seasons;
    CodeList m_genders;
    CodeList m_levels;
    CodeList m_itemGroups;
    CodeList m_contracts;
    CodeList m_unitTypes;
    QString m_currYear;
    QString m_runMarker;
    QString m_statusCondition;
    bool m_entryByItem = false;  // the layout of the entry grid as last built
    bool m_loaded = false;
};
