#pragma once

#include "customershare.h"

#include <QDialog>

#include <array>
#include <optional>

class TerminalSession;

class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

// "고객정보": the open order's customer corrected, and the sizes the customer bought before. It
// reads the open order from the session; what "수 정" saved comes back from saved() for the
// opener to show.
class frmCustomerShr : public QDialog {
    Q_OBJECT
public:
    explicit frmCustomerShr(TerminalSession& session);

    void cmdChoice_Click();

    // The class, number, name and telephone saved, nothing when the window closed without a save.
    const std::optional<CustomerTexts>& saved() const { return m_saved; }

    std::array<QLabel*, 2> lblCustom{};
    std::array<QLineEdit*, 4> txtCustom{};  // class, number, name, telephone
    SpreadGrid* GRPSP1 = nullptr;  // winter
    SpreadGrid* GRPSP2 = nullptr;  // summer
    QPushButton* cmdChoice = nullptr;
    QPushButton* cmdExit = nullptr;
    QPushButton* lblFExit1 = nullptr;

private:
    void Form_cls_rtn();

    TerminalSession& m_session;
    CustomerShare m_logic;
    std::optional<CustomerTexts> m_saved;
};
