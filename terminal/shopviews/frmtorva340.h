#pragma once

#include "codelist.h"
#include "reservationprep.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class SpreadGrid;
class TerminalSession;

// "예약준비[바란스]": for the opened shop's brand, per school (or "공통"), item and model year, what
// is still to come from suppliers, what is in stock, what is owed to unsecured reservations and the
// balance of the three, per size. Opened from the sale screen's menu; it writes nothing.
class frmTORVA340 : public QDialog {
    Q_OBJECT
public:
    explicit frmTORVA340(TerminalSession& session);

    void cmdView_Click();
    void sSizeGridSet();
    void sUniformComboSet();
    QLabel* lblFTitle1 = nullptr;
    QPushButton* lblFExit1 = nullptr;
    QDateEdit* dtpEnd = nullptr;    // the first day of the period
    QDateEdit* dtpStart = nullptr;  // the last day
    QLabel* lblBrand = nullptr;
    QComboBox* cboGT22 = nullptr;   // season
    QLabel* lblYY = nullptr;        // upper end of the model years
    QComboBox* cboYY = nullptr;     // lower end
    QComboBox* cboGT25 = nullptr;   // level
    QComboBox* cboGT23 = nullptr;   // gender
    QComboBox* cboSchool = nullptr;
    QComboBox* cboUniform = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdExcel = nullptr;  // hidden, no action
    SpreadGrid* SP4 = nullptr;

    // The codes behind the school and item lists, by combo position (position 0 the blank "all").
    QString schoolCodeAt(int pos) const;
    QString itemCodeAt(int pos) const;

private:
    void sFormInit();

    TerminalSession& m_session;
    ReservationPrep m_logic;
    QString msCurrYear;
    CodeList msSeasonList;
    CodeList msGenderList;
    CodeList msLevelList;
    QList<ViewChoice> msSchoolList;
    QList<ViewChoice> msUniformList;
};
