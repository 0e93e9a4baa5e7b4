#pragma once

#include "codelist.h"
#include "customercorrection.h"
#include "toolbarscreen.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

// "임시 사용": corrects the customer name and telephone of one completed sale of a shop, found by
// the last four characters of its bill number.
class TORVA165 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA165();
    void m_Search() override;
    void m_Save() override;
    void m_clear() override;
    void sFormInit();
    void cboStore_Click();
    void sSelectQuery();   // the typed bill number
    void sSelectQuery2();  // the shop's completed sales
    void txtCode_Enter();
    void SP2_Click(int col, int row);
    void cmdSave_Click();

    QComboBox* cboStore = nullptr;
    QLabel* lblCode = nullptr;
    QLineEdit* txtCode = nullptr;
    QLineEdit* txtName = nullptr;
    QLineEdit* txtTEL = nullptr;
    QPushButton* cmdSave = nullptr;
    QPushButton* Command1 = nullptr;
    QPushButton* Command2 = nullptr;
    SpreadGrid* SP2 = nullptr;

protected:
    void formLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fill(const QList<CorrectionRow>& rows);
    QString storeCode() const;
    CustomerCorrection m_logic;
    QList<CorrectionStore> m_stores;
    QList<CorrectionRow> m_rows;  // what SP2 shows, row by row
};
