#pragma once

#include "unitbookwindow.h"

// "지급관리", the hand-over book: the units of the shop's completed sales kept for their customers
// (reserved, altered or to go by parcel), with the hand-over of the ticked ones to a receiver
// ("지급") and its undo ("지급취소"). Opened from the sale screen's "지급장"; it prints nothing.
class frmPayment : public UnitBookWindow {
    Q_OBJECT
public:
    explicit frmPayment(TerminalSession& session);

    // 0 "조회", 1 "미지급".
    void cmdChoice_Click(int index) override;
    // 0 "지급", 1 "지급취소".
    void cmdPayment_Click(int index);
};
