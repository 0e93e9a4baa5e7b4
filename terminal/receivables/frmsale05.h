#pragma once

#include "codelist.h"
#include "receivablelist.h"

#include <QDialog>

#include <array>

class TerminalSession;

class QComboBox;
class QLineEdit;
class QPushButton;
class SpreadGrid;

// The open receivables list "미수금입금" of the opened shop: closes the lines collected in full,
// lists the rest by school, name and telephone, opens the collection of the chosen line and
// exports the list.
class frmSale05 : public QDialog {
    Q_OBJECT
public:
    explicit frmSale05(TerminalSession& session);

    // Closes the settled lines and fills the list anew; a failed read keeps what it showed.
    void sSelectQuery();
    void cmdGoSale_Click();  // "입금", and a double-click on the list
    void cmdExcel_Click();
    const QList<ReceivableRow>& rows() const { return m_rows; }
    // The workbook the last export wrote (tests read it back).
    QString exported() const { return m_exported; }

    QPushButton* lblFExit1 = nullptr;
    QComboBox* cboSchool = nullptr;
    std::array<QLineEdit*, 2> txtWait{};  // name, telephone
    QPushButton* cmdSerch = nullptr;
    QPushButton* cmdGoSale = nullptr;
    QPushButton* cmdExcel = nullptr;
    SpreadGrid* SP1 = nullptr;

private:
    void Form_Load();
    ReceivableFilter filter() const;

    TerminalSession& m_session;
    ReceivableList m_logic;
    CodeList m_schools;
    QList<ReceivableRow> m_rows;
    QString m_exported;
};
