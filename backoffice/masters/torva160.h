#pragma once

#include "buttonarrangement.h"
#include "codelist.h"
#include "toolbarscreen.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class SpreadGrid;

// "POS복종 배열": the order of a school's item buttons on the terminal's sale screen, per gender.
// The user picks a brand and double-clicks one of its schools; the school's items are listed with
// their orders, which are typed and registered with "등록". The preview shows the buttons as the
// sale screen places them, from the saved orders or from the orders as typed.
class TORVA160 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA160();

    void m_clear() override;
    void m_Search() override;

    void cboBRD_Click();
    void SP1_DblClick(int col, int row);
    void sItemOrderQuery();
    void cmdSave2_Click();
    void optView_Click(int index);
    void sPosOrderClear();
    void sPosOrderFormSet();

    // The school whose items are listed (empty when none is).
    QString shownSchool() const { return m_schoolCd; }

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QComboBox* cboGT22 = nullptr;
    QComboBox* cboBRD = nullptr;
    QRadioButton* optSchLevl[4] = {};
    QRadioButton* optSchDivi[3] = {};  // 1 남, 2 여; index 0 is not used
    QRadioButton* optView[2] = {};
    QLabel* Label2_2 = nullptr;  // the shown school's name
    QLabel* Label3 = nullptr;
    QPushButton* cmdSave2 = nullptr;
    QPushButton* cmdUfBtn[ButtonArrangement::kMainButtons] = {};
    QPushButton* cmdSMBtn[ButtonArrangement::kSeparateButtons] = {};
    SpreadGrid* SP1 = nullptr;
    SpreadGrid* SP3 = nullptr;
    SpreadGrid* SP4 = nullptr;

protected:
    void formLoad() override;

private:
    void buildForm();
    QString chosenGender() const;
    QList<ArrangedItem> typedLines(SpreadGrid& grid, bool separate);
    void clearPreview();

    ButtonArrangement m_logic;
    CodeList m_gt22;
    CodeList m_brands;
    QString m_schoolCd;
    bool m_setUp = false;
};
