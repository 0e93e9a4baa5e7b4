#pragma once

#include "codelist.h"
#include "salesreports.h"
#include "toolbarscreen.h"

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QPushButton;
class QTabWidget;
class SpreadGrid;

// "판매관리": sold quantities by size (tab 0, with its school list) and by unit type (tabs 1 to 3).
// Controls that every tab has are arrays indexed by tab.
class TORVA325 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA325();
    void m_clear() override;

    void sFormInit();
    void sGridClear();
    void sSchoolListSet();
    void sUniformListSet();
    void sSizeHeaderSet();

    void cboBrand_Click(int tab);
    void SP1_Click(int col, int row);
    void cmdViewSale_Click(int button);  // 1 to 8
    void cmdExcel_Click(int tab);

    static bool isHighlighted(const QPushButton* button);

    // The title of the last report run; the school-list click reruns the tab-0 report it names.
    QString msViewTitle;
    // The code of the school-list row last clicked (the school filter of the tab-0 reports).
    QString schoolTag;
    // The subtitle of the last export.
    QString lastExportSubtitle;

    QTabWidget* SSTab1 = nullptr;
    QComboBox* cboGT22[4] = {};
    QComboBox* cboBrand[4] = {};
    QComboBox* cboStore[4] = {};
    QComboBox* cboYY0[4] = {};
    QComboBox* cboYY[4] = {};
    QDateEdit* dtpStart[4] = {};
    QDateEdit* dtpEnd[4] = {};
    QComboBox* cboLevel[4] = {};  // tab 0 "cboGT25", then cboGT252, cboGT253, cboGT254
    QComboBox* cboGT23 = nullptr;
    QComboBox* cboGT28 = nullptr;
    QComboBox* cboGT29 = nullptr;
    QComboBox* cboUniform = nullptr;
    QPushButton* cmdViewSale[9] = {};  // 1 to 8
    QPushButton* cmdExcel[4] = {};     // cmdExcel, cmdExcel2, cmdExcel3, cmdExcel4
    QLabel* Label2[3] = {};
    SpreadGrid* SP1 = nullptr;
    SpreadGrid* SP3 = nullptr;
    SpreadGrid* SP21 = nullptr;
    SpreadGrid* SP31 = nullptr;
    SpreadGrid* SP41 = nullptr;

protected:
    void formLoad() override;

private:
    QWidget* buildSizeTab();
    QWidget* buildUnitTab(int tab, SpreadGrid*& grid);
    QWidget* filterRow(int tab, QWidget* parent, bool withLevel);
    SpreadGrid* unitGrid(int tab) const;
    void sizeReport(int button);
    void unitTypeReport(int button);
    void layoutUnitGrid(int tab, bool hideCustomers);
    SizeReportFilter sizeFilter() const;
    UnitTypeFilter unitFilter(int tab) const;
    QString seasonCode(int tab) const;
    QString brandCode(int tab) const;
    QString storeCode(int tab) const;
    QString levelCode0() const;  // "**" for middle and high schools

    SalesReports m_logic;
    CodeList m_seasons[4];
    CodeList m_brands[4];
    CodeList m_stores[4];
    CodeList m_genders;
    CodeList m_itemGroups;
    CodeList m_contracts;
    CodeList m_levels;
    QList<UniformListRow> m_uniforms;
    bool mbLoaded = false;
};
