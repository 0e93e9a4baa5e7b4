#pragma once

#include "customersizes.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;
class TerminalSession;

// "고객 착용 사이즈": the sizes each customer of the company's shops bought, per season and unit
// type, with the last purchase dates and the class data; the back office's list of the same name,
// opened from the sale screen's "착용NS". It writes nothing.
class frmTORVA345 : public QDialog {
    Q_OBJECT
public:
    explicit frmTORVA345(TerminalSession& session);

    void cmdView_Click();
    void cmdExcel_Click();

    // The workbook the last export wrote, empty when it wrote none.
    QString exportedFile() const { return m_exported; }

    QLabel* lblFTitle1 = nullptr;
    QPushButton* lblFExit1 = nullptr;
    QDateEdit* dtpStart = nullptr;
    QDateEdit* dtpEnd = nullptr;
    QComboBox* cboSchool = nullptr;
    QComboBox* cboYYYY = nullptr;
    QComboBox* cboSex = nullptr;
    QLineEdit* txtCustom = nullptr;
    QLineEdit* txtCustomTel = nullptr;
    QPushButton* cmdView = nullptr;
    QPushButton* cmdExcel = nullptr;
    SpreadGrid* SP21 = nullptr;

private:
    void sFormInit();

    CustomerSizes m_logic;
    QList<SchoolChoice> m_schools;
    QString m_exported;
};
