#pragma once

#include "g2brosters.h"

#include <QDialog>

class QLabel;
class QPushButton;
class SpreadGrid;

// "명단등록": the roster of one contract pasted from a spreadsheet and saved whole ("저장") or
// added to ("추가저장"). Shown modally, fresh each time, with the contract key set before.
class TORVA205_SUB : public QDialog {
    Q_OBJECT
public:
    explicit TORVA205_SUB(QWidget* parent = nullptr);

    // The contract whose roster this is, set by the opener before the dialog is shown.
    ContractKey key;

    void cmdUpload_Click();
    void cmdAdd_Click();
    void cmdNew_Click();
    void cmdViewSale2_Click();
    // A spreadsheet range written from the grid's active cell (Ctrl+V in the grid).
    void pasteRange(const QString& text);

    SpreadGrid* SP1 = nullptr;
    QLabel* lblCount = nullptr;
    QLabel* lblLABEL = nullptr;
    QPushButton* cmdUpload = nullptr;
    QPushButton* cmdAdd = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdViewSale2 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void sSpreadSet();
    void sSpreadClear();
    void countRows();
    void refreshRemark(int row);
    QList<RosterInputRow> gridRows() const;
    void showBack(const QList<RosterInputRow>& rows);

    G2bRosters m_logic;
};
