#pragma once

#include "brandmaster.h"
#include "toolbarscreen.h"

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SpreadGrid;

// Screen 170, the company's brands and their yearly size tables: the brand list, a brand's name and
// use flag, and the size labels of one model year, saved together.
class TORVA170 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA170();

    void m_Excel() override;
    void m_clear() override;
    void m_Search() override;
    void m_Save() override;
    void m_Delete() override;

    void sSelectQuery();
    void fSizeTab_View();
    void sSaveQuery();
    void cmdDelete_Click();
    // Yes: a new brand on one more list line; no: the entry emptied, the grids kept.
    void sBrandClear(bool newRow);
    void sBrandFormSet();
    // A click on line `row` of the list loads that brand (an empty line starts a new one).
    void SP1_Click(int col, int row);
    void cmdLeft_Click();
    void cmdRight_Click();

    SpreadGrid* SP1 = nullptr;
    SpreadGrid* SP2 = nullptr;
    QLabel* lblCode = nullptr;
    QLineEdit* txtName = nullptr;
    QRadioButton* optUSEYN[2] = {nullptr, nullptr};
    QLineEdit* txtYYYY = nullptr;
    QPushButton* cmdLeft = nullptr;
    QPushButton* cmdRight = nullptr;

protected:
    void formLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    void stepYear(int delta);

    QFrame* Frame1 = nullptr;
    QGroupBox* Frame4 = nullptr;
    BrandMaster m_logic;
};
