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

// How the registration was left, for the sale screen to show: the customer registered with a new
// order head, an earlier customer's receivable to settle first, or "X" (the screen starts over).
struct CustomerChoice {
    enum class Way { Closed, Registered, Settle };
    Way way = Way::Closed;
    QString ordSeq;        // Registered: the new head's ORDSEQ; Settle: the receivable's bill number
    bool withCustomer = false;  // Registered: with the typed customer, not "등록 거부"
    CustomerTexts texts;   // class, number, name and telephone as typed
    QString gradeCaption;  // the chosen grade as the screen's grade box shows it
    QString gradeYear;     // the two digits of its entry year
    int paySeq = 0;        // Settle: the receivable's payment line and what is open on it
    qint64 open = 0;
};

// The customer registration "고객정보 등록", opened by a school button of the sale screen with the
// school, the gender caption and the school level: it creates the order head of the sale and gives
// the customer back in choice(), or the earlier customer's open receivable to settle first.
class frmCustomer : public QDialog {
    Q_OBJECT
public:
    frmCustomer(TerminalSession& session, QWidget* parent, const QString& schoolName, const QString& schoolCd, const QString& genderText,
                const QString& schoolLevel);

    const CustomerChoice& choice() const { return m_choice; }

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
    // Creates the head and leaves name, telephone, class, number and grade in the choice.
    bool registerCustomer(bool withCustomer);
    void takeGrade();

    TerminalSession& m_session;
    CustomerEntry m_logic;
    QString m_schoolLevel;
    CustomerChoice m_choice;
    QList<OpenReceivable> m_receivables;
};
