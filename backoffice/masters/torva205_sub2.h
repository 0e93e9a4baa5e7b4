#pragma once

#include "g2brosters.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class SpreadGrid;

// "명단조회": the roster of one contract, filtered, with ticked entries set to take part or not
// with a new amount, or deleted. Shown modally, fresh each time, with the contract key set before.
class TORVA205_SUB2 : public QDialog {
    Q_OBJECT
public:
    explicit TORVA205_SUB2(QWidget* parent = nullptr);

    ContractKey key;

    void sSelectQuery();
    void cmdUpload_Click();
    void cmdDelete_Click();
    // A double-click on the tick column's header ticks every listed row, or unticks them all.
    void SP1_DblClick(int col, int row);

    SpreadGrid* SP1 = nullptr;
    QLabel* lblCount[2] = {nullptr, nullptr};
    QRadioButton* optGB[3] = {nullptr, nullptr, nullptr};
    QRadioButton* optChoice[3] = {nullptr, nullptr, nullptr};
    QRadioButton* optG2B[2] = {nullptr, nullptr};
    QLineEdit* txtName = nullptr;
    QLineEdit* txtG2BAmt = nullptr;
    QPushButton* cmdSelect = nullptr;
    QPushButton* cmdUpload = nullptr;
    QPushButton* cmdDelete = nullptr;
    QLabel* lblStatus = nullptr;  // panel 1 of the status bar

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<int> tickedSeqs() const;

    G2bRosters m_logic;
};
