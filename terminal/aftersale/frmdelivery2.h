#pragma once

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SaleEditFrame;
class SpreadGrid;

// "택배" for a completed sale: which lines go into the order's parcel, its receiver, address and
// notes, handed back into the edit frame's lines, spDelivery and address box. The fee and the kind
// are not changed here, and a shipped line keeps its date.
class frmDelivery2 : public QDialog {
    Q_OBJECT
public:
    explicit frmDelivery2(SaleEditFrame* owner);

    SpreadGrid* GRPSP1 = nullptr;
    QLabel* Label2_3 = nullptr;
    // 0 name, 1 telephone, 4 count, 5 fee (hidden): line boxes; 2 address and 3 notes: see
    // txtAddr/txtMemo.
    std::array<QLineEdit*, 6> txtDelivery{};
    QPlainTextEdit* txtAddr = nullptr;
    QPlainTextEdit* txtMemo = nullptr;
    std::array<QPushButton*, 2> cmdChoice{};   // 0 "삭제", 1 "저장"
    QPushButton* lblFExit1 = nullptr;

    void GRPSP1_Click(int col, int row);
    void cmdChoice_Click(int index);

private:
    void recount();

    SaleEditFrame* m_owner;
};
