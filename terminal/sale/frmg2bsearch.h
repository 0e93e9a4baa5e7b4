#pragma once

#include "schoolledpanel.h"

#include <QFrame>

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

// The sale screen's panel "학교별 주관구매 명세" with its two search boxes: the summary of the
// school's school-led purchases and, on "조회" or Enter in a box, the roster with the purchases.
// The screen that owns it says which school, year and season each run is for.
class frmG2BSearch : public QFrame {
    Q_OBJECT
public:
    explicit frmG2BSearch(QWidget* parent = nullptr);

    // Prepares the panel: boxes empty, 30 empty rows, the summary of the scope.
    void sG2BListView(const SchoolLedScope& scope, const QString& schoolNm);
    // Fills the list for the scope with the boxes' filters; a failed read leaves the list as it was.
    void cmdViewSale1_Click(const SchoolLedScope& scope);

    QLabel* Label2_1 = nullptr;  // the title
    QLabel* lblG2BInfo = nullptr;
    std::array<QLineEdit*, 2> txtG2BInfo{};  // name, telephone
    QPushButton* cmdViewSale1 = nullptr;
    QPushButton* cmdSchViewExit = nullptr;
    SpreadGrid* SPG2BList = nullptr;

Q_SIGNALS:
    // "조회" pressed, or Enter in either box.
    void viewRequested();

private:
    void setUpGrid();

    SchoolLedPanel m_logic;
};
