#pragma once

#include "g2bcheck.h"

#include <QDialog>

#include <array>

class TerminalSession;

class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

// The sale screen's school transfer lblValue(2) and amount to collect lblValue(5), as label texts.
struct G2BAmounts {
    QString transfer;
    QString collect;
};

// Shows "G2B 명단확인" over `owner` with the sale screen's two amounts and its gender caption
// lblSchool(1), and gives the two amounts back as the window left them (unchanged texts only when
// the window could not be shown). The choice itself is in the session's order.
G2BAmounts gfG2BCheck(TerminalSession& session, QWidget* owner, const G2BAmounts& amounts, const QString& genderCaption);

// "G2B 명단확인": the school-led purchase check between the sale screen and the checkout.
class frmG2BCheck : public QDialog {
    Q_OBJECT
public:
    frmG2BCheck(TerminalSession& session, const G2BAmounts& amounts, const QString& genderCaption);
    // The window opened by its form name from the sale screen: it reads the screen's amounts and
    // gender caption and writes the amounts back when it closes.
    static frmG2BCheck* forSaleScreen(TerminalSession& session);

    G2BAmounts amounts() const { return {m_logic.transferText(), m_logic.collectText()}; }

    void sSelectQuery();
    void cmdComform_Click();
    void cmdPOSRun_Click(int index);
    void lblFExit1_Click();
    void txtG2BAmt_Enter();
    // Every way out but a choice takes the school transfer back, Escape included.
    void reject() override;

    QLabel* lblFTitle1 = nullptr;
    QPushButton* lblFExit1 = nullptr;
    QLabel* lblG2Binfo = nullptr;
    std::array<QLineEdit*, 1> txtCheck{};
    QPushButton* cmdSerch = nullptr;
    QPushButton* cmdComform = nullptr;
    SpreadGrid* SP1 = nullptr;
    std::array<QPushButton*, 4> cmdPOSRun{};
    std::array<QLabel*, 7> lblText{};  // transfer and shop amount of each option; 6: of "일반결제"
    QLineEdit* txtG2BAmt = nullptr;

private:
    void showOptions();

    TerminalSession& m_session;
    G2BCheck m_logic;
    QList<G2BRosterRow> m_rows;
};
