#pragma once

#include "stockmove.h"

#include <QDialog>

#include <array>

class TerminalSession;

class QLabel;
class QLineEdit;
class QPushButton;
class SpreadGrid;

// "물류이동등록": the lines rung up on the sale screen leave the shop as a move to another shop of
// its brand ("내부이동", saved by "출고") or to a receiver typed by hand ("외부RT", saved by "택배"),
// and the move slip is printed. It takes the sale screen's lines and open order from the session
// and asks the screen to start over (the session's hand-over) when it closes after a save, "X" or
// "취소"; "수정" leaves the screen as it was.
class frmSaleMove : public QDialog {
    Q_OBJECT
public:
    explicit frmSaleMove(TerminalSession& session);

    // 0 "내부이동", 1 "외부RT", 2 "취소", 3 "수정", 4 "출고".
    void cmdPOSRun_Click(int index);
    // 0 "택배", 1..6 the shops of the brand.
    void cmdRun_Click(int index);
    void lblFExit1_Click();

    // The shop chosen for an internal move (the destination box's tag).
    QString destinationCode() const { return m_destinationCd; }

    QLabel* lblFTitle1 = nullptr;
    QPushButton* lblFExit1 = nullptr;
    SpreadGrid* SP1 = nullptr;
    std::array<QLabel*, 3> lblText{};
    std::array<QLabel*, 8> Label2{};
    std::array<QPushButton*, 5> cmdPOSRun{};
    std::array<QPushButton*, 7> cmdRun{};
    QLineEdit* txtKeyIn = nullptr;
    QLineEdit* txtStoreName = nullptr;
    QLineEdit* txtStoreTel = nullptr;
    QLineEdit* txtStoreAddr = nullptr;

private:
    void Form_cls_rtn();
    void internalMode();
    void save(MoveKind kind);
    void finish(bool resetSaleScreen);

    TerminalSession& m_session;
    StockMove m_logic;
    QList<MoveLine> m_lines;
    QList<MoveDestination> m_destinations;
    QString m_destinationCd;
};
