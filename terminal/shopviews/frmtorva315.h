#pragma once

#include "codelist.h"
#include "outstandingreceipts.h"

#include <QDialog>

class MultiSelectPicker;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class SpreadGrid;
class TerminalSession;

// "미입고현황": what the opened shop ordered from its suppliers and has not received yet, per
// size, for one model year, narrowed by season, gender, level and two pickers of schools and
// items. Opened from the sale screen's menu; it writes nothing.
class frmTORVA315 : public QDialog {
    Q_OBJECT
public:
    explicit frmTORVA315(TerminalSession& session);

    void cmdView_Click();

    // The current model year the start-up read; empty when its read failed.
    QString currentYear() const { return msCurrYear; }

    QLabel* lblFTitle1 = nullptr;
    QPushButton* lblFExit1 = nullptr;
    QLabel* lblBrand = nullptr;
    QComboBox* cboGT22 = nullptr;  // season
    QComboBox* cboYY = nullptr;    // model year, two digits
    QComboBox* cboGT25 = nullptr;  // level
    QComboBox* cboGT23 = nullptr;  // gender
    QPushButton* cmdSerchSch2 = nullptr;
    QPushButton* cmdUniType2 = nullptr;
    QWidget* periodFrame = nullptr;  // hidden: its pickers are read by nothing
    QDateEdit* dtpEnd = nullptr;
    QDateEdit* dtpStart = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdExcel = nullptr;  // hidden, no action
    SpreadGrid* SP4 = nullptr;
    MultiSelectPicker* Frame42 = nullptr;  // schools
    MultiSelectPicker* Frame43 = nullptr;  // items

private:
    void sFormInit();
    void sGridLayout();
    void buildPickers();
    void emptyGrid();

    TerminalSession& m_session;
    OutstandingReceipts m_logic;
    QString msCurrYear;
    CodeList msSeasonList;
    CodeList msGenderList;
    CodeList msLevelList;
};
