#pragma once

#include "codelist.h"
#include "transferstatus.h"

#include <QDialog>

#include <array>

class TerminalSession;

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class SpreadGrid;

// "이동현황": the moves out of the shops of the opened shop's brand in three views (both kinds,
// internal moves, external moves), with the size labels of the brand above the 24 size columns,
// the deletion of ticked rows and the export. Opened from the sale screen's menu.
class frmTORVA320 : public QDialog {
    Q_OBJECT
public:
    explicit frmTORVA320(TerminalSession& session);

    // 0 "조회", 1 "내부이동", 2 "외부RT".
    void cmdView_Click(int index);
    void cmdDelete_Click();
    void cmdExcel_Click();

    void sGridLayout();
    void sInStoreComboSet();
    void sSchoolComboSet();
    void sUniformComboSet();

    bool started() const { return mbStarted; }
    QString currentModelYear() const { return msCurrYear; }
    // The moves each listed row sums, by grid row from 1.
    QList<MoveKey> rowKeys(int row) const { return m_rowKeys.value(row - 1); }
    QString exportedFile() const { return m_exported; }
    QString excelTitle() const { return msExcelTitle; }
    QString excelCondition() const { return m_condition; }

    QLabel* lblFTitle1 = nullptr;
    QPushButton* lblFExit1 = nullptr;
    QDateEdit* dtpEnd = nullptr;    // the first day of the period (left)
    QDateEdit* dtpStart = nullptr;  // the last day (right)
    QComboBox* cboOutStore = nullptr;
    QComboBox* cboGT22 = nullptr;
    QComboBox* cboGT25 = nullptr;
    QComboBox* cboSchool = nullptr;
    QPushButton* cmdDelete = nullptr;
    QLabel* lblBrand = nullptr;
    QComboBox* cboInStore = nullptr;
    QLabel* lblYY = nullptr;
    QComboBox* cboYY = nullptr;
    QComboBox* cboGT23 = nullptr;
    QComboBox* cboUniform = nullptr;
    std::array<QPushButton*, 3> cmdView{};
    QPushButton* cmdExcel = nullptr;
    SpreadGrid* SP4 = nullptr;

private:
    void sFormInit();
    void gridLayout(const QList<SizeTableLabels>& rows);
    QString outStoreCode() const;
    TransferStatusFilter filter(int view) const;

    TerminalSession& m_session;
    TransferStatus m_logic;
    bool mbStarted = false;
    QString msCurrYear;
    CodeList msStoreList, msSeasonList, msGenderList, msLevelList;
    QList<TransferListEntry> msSchoolList, msUniformList;  // from combo position 1
    QString msExcelTitle;
    QString m_condition;
    int m_lastView = -1;
    QList<QList<MoveKey>> m_rowKeys;
    QString m_exported;
};
