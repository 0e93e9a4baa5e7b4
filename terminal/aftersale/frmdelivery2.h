#pragma once

#include "parcelwindow.h"

class SaleEditFrame;

// "택배" for a completed sale: which lines go into the order's parcel, its receiver, address and
// notes, handed back into the edit frame's lines, spDelivery and address box. The fee and the kind
// are not changed here, and a shipped line keeps its date.
class frmDelivery2 : public ParcelWindow {
    Q_OBJECT
public:
    explicit frmDelivery2(SaleEditFrame* owner);

    // 0 "삭제", 1 "저장".
    void cmdChoice_Click(int index);

private:
    SaleEditFrame* m_owner;
};
