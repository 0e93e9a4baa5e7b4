#pragma once

#include "salelookup.h"
#include "salereceipt.h"

#include <QList>
#include <QString>
#include <QWidget>

#include <array>

class TerminalSession;

class MultiSelectPicker;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SaleEditFrame;
class SpreadGrid;

// "반품/수정": the completed-sale lookup, opened from the sale screen's "반 품". The cashier lists
// the shop's completed sales by customer, period or today, narrows them by school and gender and
// picks one; its detail fills the lower half, and the action buttons correct it (Frame6), reprint
// its receipt or refund it.
//
// The detail is loaded whole or not at all: a load first clears every label, grid, box and tag,
// and the action buttons act only once a load has completed, so no other sale's values are saved
// or printed.
class frmReturn : public QWidget {
    Q_OBJECT
public:
    explicit frmReturn(TerminalSession& session);

    // The list of kind 0 customer, 1 period, 2 today under the conditions the screen shows now.
    void cmdChoice_Click(int index);
    // 0 "정보수정", 1 "재발행", 2 "반품/환불"; nothing without a completely loaded sale.
    void cmdRun_Click(int index);
    // Loads the detail of list row `row` (nothing for an empty row or one below 1).
    void GRPSP1_Click(int col, int row);
    // "재발행": the sale's payment lines into SP2, the receipt printed, then the list shown again.
    void sReprintReceipt();
    void cmdExit_Click();

    // The sale whose detail is shown completely; an empty key when none is.
    SaleKey currentKey() const;
    // That sale as the detail shows it, for its receipts; an empty request when none is shown.
    ReprintRequest saleShown() const;
    bool detailLoaded() const { return m_loaded; }
    const QList<SaleListRow>& listRows() const { return m_rows; }

    // ---- Controls. ----
    QLabel* lblFTitle1 = nullptr;
    QPushButton* lblFExit1 = nullptr;
    QFrame* Frame2 = nullptr;   // search area
    std::array<QLineEdit*, 3> txtReturn{};  // name, telephone, bill number
    std::array<QPushButton*, 3> cmdChoice{};
    QDateEdit* dtpStart = nullptr;  // right of "~": the start of the period
    QDateEdit* dtpEnd = nullptr;    // left of "~": its end
    QPushButton* cmdExit = nullptr;
    std::array<QRadioButton*, 3> optSchDivi{};
    QPushButton* cmdSerchSch = nullptr;
    QLabel* Label2_1 = nullptr;

    QFrame* Frame1 = nullptr;   // list, detail and action buttons
    SpreadGrid* GRPSP1 = nullptr;
    std::array<QLabel*, 6> lblReturn{};
    std::array<QLabel*, 6> lblValue{};
    SpreadGrid* SP1 = nullptr;
    SpreadGrid* SP3 = nullptr;
    SpreadGrid* SP2 = nullptr;  // hidden: the payment lines of the last reprint
    std::array<QPushButton*, 3> cmdRun{};

    SaleEditFrame* Frame6 = nullptr;
    MultiSelectPicker* Frame32 = nullptr;  // the school picker
    SpreadGrid* SPLVL1 = nullptr;
    SpreadGrid* SPLVL2 = nullptr;
    SpreadGrid* SPLVL3 = nullptr;
    QPushButton* cmdRun1 = nullptr;   // the picker's "적용"
    QPushButton* cmdExit1 = nullptr;  // the picker's "취소"

    // ---- Values kept beside the captions. ----
    QString cmdChoice0Tag;            // the kind of the last list, "0", "1" or "2"; empty before one
    QString lblReturn0Tag;            // the picked sale's school code
    std::array<QString, 3> cmdRunTag; // sale date and time "YY.MM.DD HH:MM", entry mode, bill number

private:
    void buildForm();
    void Form_cls_rtn();
    void Form_cls_rtn2();
    void clearDetail();
    void gridLeft(int row, int newRow);
    void editSaved();
    void editClosed();
    QString gender() const;
    // The refund of the sale shown, handed its values; a re-sale closes this lookup after it.
    void openRefund();

    TerminalSession& m_session;
    SaleLookup m_logic;
    QList<SaleListRow> m_rows;
    SaleDetail m_detail;
    bool m_loaded = false;
    int m_currentRow = 0;  // the list row whose detail is shown or was last asked for
    bool m_filling = false;
    int m_rowLoadedByMove = 0;  // the row a move just loaded, so the click that made it loads once
};
