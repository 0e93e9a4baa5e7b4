#pragma once

#include "codelist.h"
#include "goodsreceipts.h"
#include "receiptpickers.h"
#include "toolbarscreen.h"

class MultiSelectPicker;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class SpreadGrid;

// "입고관리": goods received against the shop's orders or without one ("입고등록"), the receipts
// ("입고현황") and the orders still outstanding ("미입고현황"). Controls that several tabs have are
// arrays indexed by tab (0 entry, 1 receipts, 2 outstanding). The options are numbered per tab:
// seasons 0-1 / 2-3 / 4-5 and sexes 0-2 / 3-5 / 6-8; on the list tabs "동복" and "남" are the
// higher number of their pair and the sexes' "전체" (3, 6) is never shown.
class TORVA315 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA315();

    void m_clear() override;
    void m_Search() override;

    void sFormInit();
    void sFormClear();
    void sUniformComboSet();
    void cboStore_Click(int index);
    void cboYY_Click(int index);
    void cboUniform_Click();
    void optOrderGB_Click(int index);
    void optSeason0_Click(int index);
    void optSchDivi_Click(int index);
    void optSubMain0_Click(int index);

    // Entry tab.
    void SP1_Click(int col, int row);
    void sReceiptGridLoad();
    void SP3_KeyPress(int keyAscii);
    void sOrderBalanceCalc();
    void sNoOrderTotalCalc();
    void cmdSave2_Click();

    // Receipts tab.
    void sStatusGridSet();
    void cmdViewSale_Click();
    void sStatusTotalCalc();
    void cmdDelete_Click();
    void cmdExcel_Click();

    // Outstanding tab.
    void sOutstandingGridSet();
    void cmdViewSal2_Click();
    void sOutstandingTotalCalc();
    void cmdExcel2_Click();

    // The condition line the list tab's export prints (1 receipts, 2 outstanding), taken when its
    // list was last read.
    QString exportCondition(int tab) const { return m_condition[tab == 2 ? 1 : 0]; }

    QTabWidget* SSTab1 = nullptr;
    QGroupBox* Frame1 = nullptr;
    QGroupBox* Frame2 = nullptr;
    QGroupBox* Frame3 = nullptr;
    QGroupBox* Frame20 = nullptr;
    QGroupBox* Frame21 = nullptr;
    QGroupBox* Frame40 = nullptr;
    QGroupBox* Frame41 = nullptr;
    QComboBox* cboStore[3] = {nullptr, nullptr, nullptr};
    QLabel* lblStore[3] = {nullptr, nullptr, nullptr};
    QComboBox* cboYY[3] = {nullptr, nullptr, nullptr};
    QComboBox* cboLevel = nullptr;
    QComboBox* cboUniform = nullptr;
    QRadioButton* optSeason0[6] = {};
    QRadioButton* optSchDivi[9] = {};
    QRadioButton* optSubMain0[2] = {};
    QRadioButton* optOrderGB[2] = {};
    QLineEdit* txtFullName[3] = {nullptr, nullptr, nullptr};
    QDateEdit* dtpStart[3] = {nullptr, nullptr, nullptr};
    QDateEdit* dtpEnd[3] = {nullptr, nullptr, nullptr};  // 1 and 2; none on the entry tab
    QLabel* Label2[3] = {nullptr, nullptr, nullptr};
    QPushButton* cmdSave2 = nullptr;
    QPushButton* cmdViewSale = nullptr;
    QPushButton* cmdExcel = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdViewSal2 = nullptr;
    QPushButton* cmdExcel2 = nullptr;
    QPushButton* cmdSerchSch = nullptr;
    QPushButton* cmdUniType = nullptr;
    QPushButton* cmdSerchSch2 = nullptr;
    QPushButton* cmdUniType2 = nullptr;
    SpreadGrid* SP1 = nullptr;
    SpreadGrid* SP3 = nullptr;
    SpreadGrid* SP21 = nullptr;
    SpreadGrid* SP41 = nullptr;
    // The pickers: schools and items of the receipts tab, then of the outstanding tab.
    MultiSelectPicker* Frame22 = nullptr;
    MultiSelectPicker* Frame23 = nullptr;
    MultiSelectPicker* Frame42 = nullptr;
    MultiSelectPicker* Frame43 = nullptr;

protected:
    void formLoad() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildForm();
    QWidget* buildEntryTab();
    QWidget* buildListTab(int tab);
    MultiSelectPicker* picker(QPushButton* opener, bool schools, int tab, QWidget* page);
    void layoutEntryGrid(const QList<SizeTableLabels>& headers);
    void layoutListGrid(int tab);
    QString storeCode(int tab) const;
    QString yearOf(int tab) const;  // "20" + the two digits, empty when none is chosen
    Season season(int tab) const;
    Gender gender(int tab) const;
    ReceiptListFilter listFilter(int tab) const;
    QString conditionOf(int tab) const;
    int entryRow(int line) const;  // the row typed into for a line: "입고량"

    GoodsReceipts m_logic;
    ReceiptPickers m_pickers;
    CodeList m_stores;
    CodeList m_levels;
    CodeList m_uniforms;
    QString m_currentYear;
    QString m_condition[2];
    // The entry grid as built: its lines in grid order, the mode they were listed for and each
    // line's balance total as of the last Enter.
    QList<ReceiptEntryLine> m_lines;
    ReceiptMode m_builtMode = ReceiptMode::Ordered;
    QList<qint64> m_balanceTotals;
    bool m_loaded = false;
};
