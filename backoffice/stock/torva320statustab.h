#pragma once

#include "transfers.h"

#include <QWidget>

class BackOfficeScreen;
class MultiSelectPicker;
class QGroupBox;
class QLabel;
class QPushButton;
class SpreadGrid;
class TORVA320Filters;

// The tab "이동현황" of "매장이동": what a shop sent over a period, by school or by item, narrowed
// by the school and item pickers, with its export. The run's count goes to the screen's status bar.
class TORVA320StatusTab : public QWidget {
    Q_OBJECT
public:
    TORVA320StatusTab(TORVA320Filters& filters, Transfers& logic, BackOfficeScreen& screen);

    void cmdViewSch1_Click();     // "학교별 실행"
    void cmdViewUnifom1_Click();  // "복종별 실행"
    void cmdExcel1_Click();

    // The export's title: the last run.
    QString mStatusTitle;
    // The export's condition line, taken when the run ran.
    QString statusCondition() const { return m_statusCondition; }

    QGroupBox* Frame30 = nullptr;  // filters
    QGroupBox* Frame31 = nullptr;  // status grid
    QLabel* Label2_0 = nullptr;
    QPushButton* cmdViewSch1 = nullptr;
    QPushButton* cmdViewUnifom1 = nullptr;
    QPushButton* cmdExcel1 = nullptr;
    QPushButton* cmdSerchSch = nullptr;
    QPushButton* cmdUniType = nullptr;
    SpreadGrid* SP31 = nullptr;
    MultiSelectPicker* Frame32 = nullptr;  // schools
    MultiSelectPicker* Frame33 = nullptr;  // items

private:
    void build();
    MultiSelectPicker* picker(QPushButton* opener, bool schools);
    void layoutStatusGrid();
    void statusRun(bool byItem);

    TORVA320Filters& m_filters;
    Transfers& m_logic;
    BackOfficeScreen& m_screen;
    QString m_statusCondition;
};
