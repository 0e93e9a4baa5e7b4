#pragma once

#include "codelist.h"
#include "transfers.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class SpreadGrid;
class TORVA320Filters;

// The tab "이동등록" of "매장이동": the sending shop's schools, and its stock entered item by item
// with the quantities to send, by school or by item, and their save.
class TORVA320EntryTab : public QWidget {
    Q_OBJECT
public:
    TORVA320EntryTab(TORVA320Filters& filters, Transfers& logic);

    // The grids and the tab's own code lists as the screen loads.
    void setUp();
    void sGridReset();

    // The sending side changed: the runs are off, the grids empty and the school list read again.
    void outStoreChanged();
    void cboEntryFilter_Click();  // gender, item group, unit type
    void SP1_Click(int col, int row);
    void cmdViewSch_Click();      // "학교별 실행"
    void cmdViewUnifom_Click();   // "복종별 실행"
    void sTransferEntryTotal();
    void cmdSave2_Click();

    // Which run the save repeats: "cmdViewSch", "cmdViewUnifom" or empty after a school pick.
    QString runMarker() const { return m_runMarker; }

    QGroupBox* Frame1 = nullptr;  // filters
    QGroupBox* Frame3 = nullptr;  // school list
    QGroupBox* Frame2 = nullptr;  // entry grid
    QComboBox* cboGT25 = nullptr;
    QComboBox* cboGT28 = nullptr;
    QComboBox* cboGT29 = nullptr;
    QComboBox* cboCGT01 = nullptr;
    QLabel* Label2_2 = nullptr;  // the picked school
    QPushButton* cmdViewSch = nullptr;
    QPushButton* cmdViewUnifom = nullptr;
    QPushButton* cmdSave2 = nullptr;
    SpreadGrid* SP1 = nullptr;
    SpreadGrid* SP3 = nullptr;

private:
    void build();
    void layoutEntryGrid(bool byItem);
    void entryRun(bool byItem);
    void resetEntryRuns();

    TORVA320Filters& m_filters;
    Transfers& m_logic;
    CodeList m_levels;
    CodeList m_itemGroups;
    CodeList m_contracts;
    CodeList m_unitTypes;
    QString m_runMarker;
    bool m_entryByItem = false;  // the layout of the entry grid as last built
};
