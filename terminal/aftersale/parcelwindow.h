#pragma once

#include "parcelpad.h"

#include <QDialog>

#include <array>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class SpreadGrid;

// The parcel entry's window, as the open sale's "택배" and the completed sale's show it: the
// sale's lines with their ticks on the left, the receiver, address, notes, count and fee on the
// right, two finish buttons. The work is the pad's; the window shows it and reads the boxes back.
class ParcelWindow : public QDialog {
    Q_OBJECT
public:
    ParcelPad pad;

    SpreadGrid* GRPSP1 = nullptr;
    QLabel* Label2_3 = nullptr;
    // 0 name, 1 telephone, 4 count, 5 fee: line boxes; 2 address and 3 notes: see txtAddr/txtMemo.
    std::array<QLineEdit*, 6> txtDelivery{};
    QPlainTextEdit* txtAddr = nullptr;
    QPlainTextEdit* txtMemo = nullptr;
    std::array<QPushButton*, 2> cmdChoice{};
    QPushButton* lblFExit1 = nullptr;

    void GRPSP1_Click(int col, int row);

protected:
    ParcelWindow(QWidget* parent, bool completed, const QString& notice, const QString& choice0, const QString& choice1);

    // The pad into the list and the boxes, and the boxes back into the pad.
    void showPad();
    void readBoxes();
    // The kind buttons' colours as the pad holds the kind (the open sale's window).
    void paintKinds();

private:
    void showMarks();
    QString m_lastFee;
};
