#pragma once

#include "codelist.h"
#include "inventory.h"
#include "stockentry.h"
#include "toolbarscreen.h"
#include "torva330_choice.h"

#include <QPointer>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class SpreadGrid;

// "재고관리": tab 0 "재고보정/등록" (the school list, the working mode and the shop-wide reset),
// tab 1 "재고현황" (the stock status in three views, with its export). The filter combos are
// arrays indexed by tab; setting a combo's position from code runs its handler, as a choice does.
class TORVA330 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA330();

    void m_Search() override;
    void m_clear() override;

    void sFormInit();
    void sGridReset();
    void sItemListLoad(int index);
    void cboBrand_Click(int index);
    void cboStore_Click(int index);
    void cboGT22_Click(int index);
    void cboGT23_Click(int index);
    void cboGT25_Click(int index);
    void cboGT28_Click(int index);
    void cboGT29_Click(int index);
    void cboUniform_Click(int index);
    void sEntryGridSet();
    void sEntryGridTotals();
    void sSchoolPick(int col, int row);
    void ViewSch_PartEdit();
    void ViewUnifom_Insert();
    void sSaveQuery();
    // Typing into the entry grid changes nothing until the save.
    void SP3_KeyPress(int) {}
    void cmdViewSch_Click();
    void cmdViewUnifom_Click();
    void cmdDelete_Click();
    void ViewSch_PartDelete();
    void cmdViewSale1_Click();
    void cmdViewSale2_Click();
    void cmdViewSale3_Click();
    void sStatusGridSet();
    void sStatusGridTotal();
    void cmdExcel_Click();
    // The registration date box: Enter and leaving it.
    void txtRegDT_KeyEnter();
    void txtRegDT_LostFocus();

    bool ready() const { return mbReady; }
    // The working mode, as the mode label reads.
    EntryMode mode() const;
    // The open correction notice, if any.
    TORVA330_CHOICE* choice() const { return m_choice; }
    // The rows of the entry grid as loaded (grid row n is entry n - 1).
    const QList<EntryRow>& entryRows() const { return m_entryRows; }
    QString currentYear() const { return msCurrYear; }
    QString viewTitle() const { return ViewTitle; }
    QString exportCondition() const;
    // The filters of a tab as the logic takes them.
    InventoryFilter filter(int index) const;

    QTabWidget* SSTab1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame17 = nullptr;
    QGroupBox* Frame30 = nullptr;
    QGroupBox* Frame31 = nullptr;
    QComboBox* cboBrand[2] = {nullptr, nullptr};
    QComboBox* cboStore[2] = {nullptr, nullptr};
    QComboBox* cboGT22[2] = {nullptr, nullptr};
    QComboBox* cboGT23[2] = {nullptr, nullptr};
    QComboBox* cboGT25[2] = {nullptr, nullptr};
    QComboBox* cboGT28[2] = {nullptr, nullptr};
    QComboBox* cboGT29[2] = {nullptr, nullptr};
    QComboBox* cboUniform[2] = {nullptr, nullptr};
    QComboBox* cboYY0[2] = {nullptr, nullptr};
    QComboBox* cboYY1[2] = {nullptr, nullptr};
    QComboBox* cboSchool = nullptr;
    QComboBox* cboChack = nullptr;
    QLineEdit* txtRegDT = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QPushButton* cmdViewSch = nullptr;
    QPushButton* cmdViewUnifom = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSave2 = nullptr;
    QPushButton* cmdViewSale1 = nullptr;
    QPushButton* cmdViewSale2 = nullptr;
    QPushButton* cmdViewSale3 = nullptr;
    QPushButton* cmdExcel = nullptr;
    QLabel* Label2[6] = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    SpreadGrid* SP1 = nullptr;
    SpreadGrid* SP3 = nullptr;
    SpreadGrid* SP4 = nullptr;
    SpreadGrid* SP31 = nullptr;

    // The code lists behind the combos.
    CodeList m_brands;
    CodeList m_stores[2];
    CodeList m_seasons;
    CodeList m_genders;
    CodeList m_levels;
    CodeList m_kinds;
    CodeList m_contracts;
    CodeList m_items[2];
    CodeList m_schools;

protected:
    void formLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    QWidget* buildCorrectionTab();
    QWidget* buildStatusTab();
    void schoolList0();
    void schoolList1();
    void view(Inventory::View which, QPushButton* pressed);
    void fillResetGrid(const QList<ResetLine>& lines);
    void loadEntryRows(EntryMode mode);

    Inventory m_logic;
    StockEntry m_entry;
    QList<EntryRow> m_entryRows;
    QList<SizeTableLabels> m_headers;
    QPointer<TORVA330_CHOICE> m_choice;
    bool mbReady = false;
    QString msCurrYear;
    QString ViewTitle;
};
