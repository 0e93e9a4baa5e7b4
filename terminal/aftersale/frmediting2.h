#pragma once

#include "alterationentry.h"
#include "salecorrection.h"

#include <QDialog>

#include <optional>

class RepairKeypad;

// "수 선" for one line of a completed sale: the alteration keypad on the line's rows among the
// sale's alteration rows, which it gives back with the line's 수선 mark and key once finished. It
// writes nothing to the database; the edit frame's "저장" does.
class frmEditing2 : public QDialog {
    Q_OBJECT
public:
    // Opens on the line and every alteration row of the sale.
    frmEditing2(QWidget* parent, const EditLine& line, const QList<SaleRepair>& repairs);

    RepairKeypad* pad = nullptr;

    // "일반수선" (kind "10") or "현장지급" (kind "11"): finishes and hands back.
    void finish(const QString& kind);
    // What the finish gave back; nothing when the window closed without one.
    const std::optional<alterationentry::LineAlterations>& handedBack() const { return m_back; }

private:
    QList<SaleRepair> m_repairs;
    std::optional<alterationentry::LineAlterations> m_back;
};
