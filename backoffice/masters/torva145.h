#pragma once

#include "codelist.h"
#include "toolbarscreen.h"
#include "unitprices.h"

class CodeButtonArray;
class QComboBox;
class QDate;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class SpreadGrid;

// The unit price screens: the user narrows the schools and items with the filters, picks a school
// or an item, and edits the prices of six model years per brand, either the prices in force today
// or the prices planned for a later date; an item's prices can be set for every school and brand
// at once in the bulk panel. One design for both price kinds: screen 145 the regular prices,
// screen 150 the special ones.
class UnitPriceScreen : public BackOfficeScreen {
    Q_OBJECT
public:
    void m_Excel() override;
    void m_clear() override;
    void m_Search() override;
    void m_Save() override;
    void m_Delete() override;

    void sPriceFormSet();
    // Full: every filter released as well; otherwise the three lists emptied. Either hides "일괄등록".
    void sPriceGridClear(bool full);
    void sPriceListQuery();
    void sSelectQuerySchool();
    void sSelectQueryItem();
    void sSaveQuery();
    void cmdDelete_Click();
    // The bulk panel: opened with the item's row, closed, applied.
    void cmdSave2_Click();
    void cmdExit2_Click();
    void cmdSave3_Click();
    void optPrice_Click(int index);
    // The planned date chosen anew: the price lines without a planned date of their own take it.
    void dtpExpect_Change();
    void optGT23_Click(int index);
    void optGT29_Click(int index);
    void filterChanged();
    void SP1_Click(int col, int row);
    void SP3_Click(int col, int row);

    // The model years of the year columns, next year first, fixed when the screen opened.
    QStringList modelYears() const { return m_years; }
    QString chosenGender() const { return m_gender; }
    QString chosenPurchase() const { return m_purchase; }

    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame4 = nullptr;
    QFrame* Frame5 = nullptr;
    QComboBox* cboGT22 = nullptr;
    QComboBox* cboGT28 = nullptr;
    QComboBox* cboBRD = nullptr;
    QComboBox* cboGT25 = nullptr;
    QRadioButton* optPrice[2] = {nullptr, nullptr};
    QDateEdit* dtpExpect = nullptr;
    CodeButtonArray* optGT23 = nullptr;
    CodeButtonArray* optGT29 = nullptr;
    QLabel* lblPriceTitle = nullptr;
    QPushButton* cmdSave2 = nullptr;
    QPushButton* cmdSave4 = nullptr;
    QPushButton* cmdExit2 = nullptr;
    QPushButton* cmdSave3 = nullptr;
    SpreadGrid* SP1 = nullptr;
    SpreadGrid* SP2 = nullptr;
    SpreadGrid* SP3 = nullptr;
    SpreadGrid* SP4 = nullptr;

protected:
    // `kind` 'B' or 'S'; the screen's number in the screen table and its price grid title.
    UnitPriceScreen(const QString& kind, int number, const QString& gridTitle);
    void formLoad() override;

private:
    void buildForm(const QString& gridTitle);
    PriceFilters filters() const;
    PriceView view() const;
    QString plannedDate() const;
    void fillPrices(const std::optional<QList<PriceLine>>& lines);
    // Sets the planned date from the screen's own steps (the set-up, a load), which re-date nothing.
    void movePicker(const QDate& day);
    QList<PriceRowInput> gridLines();
    void placeBulkPanel();

    UnitPrices m_logic;
    QStringList m_years;
    CodeList m_gt22;
    CodeList m_gt28;
    CodeList m_brands;
    CodeList m_gt25;
    CodeList m_gt23;
    CodeList m_gt29;
    QString m_gender;    // the code of the pressed gender button, empty while none is
    QString m_purchase;  // the code of the pressed purchase-kind button
    int m_itemRow = 0;   // the item list's row whose prices the grid shows
    QList<bool> m_ownDates;  // per price grid line (row - 1): its date is its stored prices' own
    bool m_ready = false;
};

// "정상단가 관리": the regular prices.
class TORVA145 : public UnitPriceScreen {
    Q_OBJECT
public:
    TORVA145();
};

// "특별단가 관리": the special prices.
class TORVA150 : public UnitPriceScreen {
    Q_OBJECT
public:
    TORVA150();
};
