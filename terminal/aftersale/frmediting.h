#pragma once

#include "alterationentry.h"

#include <QDialog>

class RepairKeypad;
class TerminalSession;

// "수 선" for the active line of the open sale: the alteration keypad on the line's alteration
// rows, handed back through the session's hand-over (the sale screen's lines, alteration rows and
// parcel row, which the screen filled before it opened the window). Nothing reaches the database
// until the sale screen saves the order.
class frmEditing : public QDialog {
    Q_OBJECT
public:
    explicit frmEditing(TerminalSession& session);

    RepairKeypad* pad = nullptr;

    // "일반수선" (kind "10") or "현장지급" (kind "11"): finishes and hands back.
    void finish(const QString& kind);

protected:
    void showEvent(QShowEvent* event) override;

private:
    TerminalSession& m_session;
    alterationentry::SaleGrids m_grids;
    qint64 m_quantity = 0;
    QString m_lastFee;
};
