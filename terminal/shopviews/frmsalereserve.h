#pragma once

#include "reservestock.h"

#include <QDialog>
#include <QList>

#include <array>

class TerminalSession;
class ReserveStockPanel;
class QLabel;
class QPushButton;
class SpreadGrid;

// "예약등록", the reservation size picker: for the school and item picked on the sale screen, per
// size slot the units expected from open supplier orders, the reserved units not yet secured and
// what is left for new reservations, above the opened shop's stock of the item. Its size buttons
// give the sale screen the sizes to add as reserved units (the session's hand-over, read back when
// the picker closes); it writes nothing.
class frmSaleReserve : public QDialog {
    Q_OBJECT
public:
    explicit frmSaleReserve(TerminalSession& session);

    // Fills the summary, the size buttons and the school buttons for the school and item.
    void sSelectQuery(const QString& schoolCd, const QString& itemCd);
    // Button 2..25: size slot 1..24, the sale screen's size button 0..23.
    void cmdRSzBtn_Click(int index);
    void cmdRun_Click(int index);
    void lblFExit1_Click();

    // The size presses so far, as the sale screen's size buttons.
    const QList<int>& pressedSizes() const { return m_pressed; }

    QLabel* lblFTitle1 = nullptr;
    QPushButton* lblFExit1 = nullptr;
    ReserveStockPanel* stockPanel = nullptr;
    QLabel* lblSchNM = nullptr;
    QLabel* lblUnifomNM = nullptr;
    QPushButton* cmdRun0 = nullptr;
    SpreadGrid* SP1 = nullptr;
    std::array<QPushButton*, 26> cmdRSzBtn{};  // 2..25

private:
    void setupSummary();

    TerminalSession& m_session;
    ReserveStock m_logic;
    QString m_sizeTab;
    QList<int> m_pressed;
};
