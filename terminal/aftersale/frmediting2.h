#pragma once

#include <QDialog>

class RepairKeypad;
class SaleEditFrame;

// "수 선" for one line of a completed sale: the alteration keypad on the line's rows of the edit
// frame's spEditing, handed back into spEditing and the line's 수선 and key cells. It writes
// nothing to the database; the frame's "저장" does.
class frmEditing2 : public QDialog {
    Q_OBJECT
public:
    // Works on the frame's active line.
    explicit frmEditing2(SaleEditFrame* owner);

    RepairKeypad* pad = nullptr;

    // "일반수선" (kind "10") or "현장지급" (kind "11"): finishes and hands back.
    void finish(const QString& kind);

private:
    void handBack();

    SaleEditFrame* m_owner;
    int m_row = 0;
    QString m_openingKey;
};
