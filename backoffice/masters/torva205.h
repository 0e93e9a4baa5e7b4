#pragma once

#include "codelist.h"
#include "g2bcontracts.h"
#include "toolbarscreen.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class SpreadGrid;

// Screen 205, the school-led purchase contracts: the contract list on the left, one contract with
// its payment buttons and the school's mandatory-supply items on the right, and the two roster
// dialogs of the contract shown.
class TORVA205 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA205();

    void m_Excel() override { sExcelExport(); }
    void m_clear() override { sInputClear(); }
    void m_Search() override { sSelectQuery(); }
    void m_Save() override { sSaveQuery(); }
    void m_Delete() override { cmdDelete_Click(); }

    void sSelectQuery();
    void sInputClear();
    void sSaveQuery();
    void cmdDelete_Click();
    void sExcelExport();
    // A click on a list row opens its contract; the header and empty rows are passed over.
    void SP1_Click(int col, int row);
    void sBaseSelectView(const QString& school, const QString& season);
    // "명단 등록" and "명단 조회": the roster dialogs of the entry area's contract.
    void cmdSave_Click();
    void cmdSelect_Click();

    QComboBox* cboYYYY = nullptr;
    QComboBox* cboGT22 = nullptr;
    QComboBox* cboBRD = nullptr;
    QLineEdit* txtYYYY = nullptr;
    QComboBox* cboGT22_1 = nullptr;
    QComboBox* cboBRD_1 = nullptr;
    QComboBox* cboSchool = nullptr;
    QComboBox* cboGT30 = nullptr;
    QComboBox* cboGT31 = nullptr;
    QComboBox* cboGT32 = nullptr;
    QComboBox* cboGT33 = nullptr;
    QComboBox* cboGT34 = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* cmdSelect = nullptr;
    SpreadGrid* SP1 = nullptr;
    SpreadGrid* SP2 = nullptr;
    SpreadGrid* SP3 = nullptr;
    SpreadGrid* SP4 = nullptr;

protected:
    void formLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void entryKeyChanged();
    void toggleMark(SpreadGrid* grid, int col, int row);
    QString code(QComboBox* box, const CodeList& codes) const;
    ContractKey entryKey() const;
    QList<MandatoryItem> marks(SpreadGrid* grid) const;

    QFrame* Frame1 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame2 = nullptr;
    CodeList m_years, m_gt22, m_brd, m_gt22_1, m_brd_1, m_school, m_gt30, m_gt31, m_gt32, m_gt33, m_gt34;
    QList<ContractRow> m_rows;
    bool m_filling = false;
    G2bContracts m_logic;
};
