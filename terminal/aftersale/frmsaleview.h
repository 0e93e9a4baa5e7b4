#pragma once

#include "salestatus.h"

#include <QDialog>

#include <array>

class TerminalSession;

class MultiSelectPicker;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class SpreadGrid;

// "판매현황": the shop's sold and returned lines of completed orders, by customer, by orders with
// a memo or by period, narrowed by gender and by the schools and items of its two pickers, with
// the list exported to a workbook. Opened from the sale screen's "판매현황"; it writes nothing.
class frmSaleView : public QDialog {
    Q_OBJECT
public:
    explicit frmSaleView(TerminalSession& session);

    // The list of a kind: 0 "고객조회", 1 "메모보기", 2 "기간조회".
    void cmdChoice_Click(int index);
    void cmdExcel_Click();
    void cmdExit_Click();

    // The workbook the last export wrote, empty when it wrote none.
    QString exportedFile() const { return m_exported; }

    QLabel* lblFTitle1 = nullptr;
    QPushButton* lblFExit1 = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QDateEdit* dtpStart = nullptr;
    std::array<QRadioButton*, 3> optSchDivi{};  // "전체", "남", "여"
    QPushButton* cmdUniType = nullptr;
    QPushButton* cmdSerchSch = nullptr;
    std::array<QLineEdit*, 2> txtReturn{};      // customer name, telephone
    std::array<QPushButton*, 3> cmdChoice{};
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdExcel = nullptr;
    SpreadGrid* GRPSP1 = nullptr;
    MultiSelectPicker* Frame32 = nullptr;  // schools
    MultiSelectPicker* Frame33 = nullptr;  // items

private:
    void Form_cls_rtn();
    void buildPickers();
    QString gender() const;

    TerminalSession& m_session;
    SaleStatus m_logic;
    QString m_exported;
};
