#pragma once

#include "customerentry.h"
#include "g2bcheck.h"

#include <QDialog>

#include <array>
#include <optional>

class TerminalSession;

class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

// What the window leaves for its opener: the two amounts as it left them and the customer that its
// "고객정보" saved, if any. The choice itself is in the session's order.
struct G2BCheckResult {
    G2BAmounts amounts;
    std::optional<CustomerTexts> customer;
};

// Shows "G2B 명단확인" over `owner` with the sale screen's two amounts and its gender caption
// lblSchool(1), and gives back what it left.
G2BCheckResult gfG2BCheck(TerminalSession& session, QWidget* owner, const G2BAmounts& amounts, const QString& genderCaption);

// "G2B 명단확인": the school-led purchase check between the sale screen and the checkout.
class frmG2BCheck : public QDialog {
    Q_OBJECT
public:
    frmG2BCheck(TerminalSession& session, const G2BAmounts& amounts, const QString& genderCaption);

    const G2BAmounts& amounts() const { return m_logic.amounts(); }
    // The last customer its "고객정보" saved, nothing when none was.
    const std::optional<CustomerTexts>& customerSaved() const { return m_customer; }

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
    std::optional<CustomerTexts> m_customer;
};
