#pragma once

#include "inventory.h"
#include "stockentry.h"
#include "torva330_choice.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;
class TORVA330Filters;

// The tab "재고보정/등록" of "재고관리": the shop's school list, the entry grid in the working mode
// (correction or registration) with its save, and the shop-wide reset.
class TORVA330CorrectionTab : public QWidget {
    Q_OBJECT
public:
    TORVA330CorrectionTab(TORVA330Filters& filters, Inventory& logic, StockEntry& entry);

    // The grids and boxes of the tab as the screen loads.
    void setUp();
    void sGridReset();
    // The school list for the tab's filters (a shop is chosen).
    void schoolList();
    void sEntryGridSet();
    // The rows' quantities from the grid's first row on, their totals, and the cells typed into.
    void sEntryGridTotals(const QList<QList<qint64>>& quantities);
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
    // The registration date box: Enter and leaving it.
    void txtRegDT_KeyEnter();
    void txtRegDT_LostFocus();

    // The working mode, as the mode label reads.
    EntryMode mode() const;
    // The open correction notice, if any.
    TORVA330_CHOICE* choice() const { return m_choice; }
    // The rows of the entry grid as loaded (grid row n is entry n - 1).
    const QList<EntryRow>& entryRows() const { return m_entryRows; }

    QGroupBox* Frame1 = nullptr;   // filters, date and modes
    QGroupBox* Frame2 = nullptr;   // entry grid
    QGroupBox* Frame3 = nullptr;   // school list
    QGroupBox* Frame17 = nullptr;  // the reset
    QComboBox* cboChack = nullptr;
    QLineEdit* txtRegDT = nullptr;
    QPushButton* cmdViewSch = nullptr;
    QPushButton* cmdViewUnifom = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdSave2 = nullptr;
    QLabel* Label2[3] = {nullptr, nullptr, nullptr};  // mode, shop, school
    SpreadGrid* SP1 = nullptr;
    SpreadGrid* SP3 = nullptr;
    SpreadGrid* SP4 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void fillResetGrid(const QList<ResetLine>& lines);
    void loadEntryRows(EntryMode mode);

    TORVA330Filters& m_filters;
    Inventory& m_logic;
    StockEntry& m_entry;
    QList<EntryRow> m_entryRows;
    QList<SizeTableLabels> m_headers;
    QPointer<TORVA330_CHOICE> m_choice;
};
