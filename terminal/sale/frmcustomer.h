#pragma once

#include "customerentry.h"

#include <QDialog>

#include <array>

class TerminalSession;

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;
class frmSale01;

// The customer registration "고객정보 등록", opened by a school button of the sale screen: it
// creates the order head of the sale and hands the customer to the sale screen, or settles an
// earlier customer's open receivable first.
class frmCustomer : public QDialog {
    Q_OBJECT
public:
    frmCustomer(TerminalSession& session, frmSale01* sale, const QString& schoolName, const QString& schoolCd, const QString& genderText);

    // The earlier-customer search, run when the name or telephone box is left.
    void search();
    void GRPSP1_DblClick(int row);
    void cmdChoice_Click();   // "등록 [신규]"
    void cmdExit2_Click();    // "차후정산"
    void cmdExit_Click();     // "등록 거부"
    void cmdChoice2_Click();  // "정산"
    void cmdExit1_Click();    // "X"

    std::array<QLabel*, 2> lblCustom{};
    QString schoolCdTag;  // lblCustom(0)
    QComboBox* cboSchoolYY = nullptr;
    std::array<QLineEdit*, 4> txtCustom{};  // class, number, name, telephone
    QPushButton* cmdExit = nullptr;
    QPushButton* cmdChoice = nullptr;
    QLabel* Label4 = nullptr;
    SpreadGrid* GRPSP1 = nullptr;
    QFrame* Frame2 = nullptr;
    SpreadGrid* GRPSP2 = nullptr;
    QPushButton* cmdExit2 = nullptr;
    QPushButton* cmdChoice2 = nullptr;
    QPushButton* cmdExit1 = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void reject() override;

private:
    void buildForm();
    void Form_cls_rtn();
    // Creates the head and hands name, telephone, class, number and grade to the sale screen.
    bool registerCustomer(bool withCustomer);
    void showGrade();

    TerminalSession& m_session;
    CustomerEntry m_logic;
    frmSale01* m_sale;
    QList<OpenReceivable> m_receivables;
};
