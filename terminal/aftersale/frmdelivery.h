#pragma once

#include "parcelwindow.h"

class TerminalSession;

// "택배" for the open sale: which lines go by parcel, the receiver, address, notes and fee, and
// whether the fee is charged ("선불") or not ("무상"). It takes the sale screen's lines and parcel
// row from the session's hand-over and hands the parcel marks and row back there; the sale
// screen's save stores them.
class frmDelivery : public ParcelWindow {
    Q_OBJECT
public:
    explicit frmDelivery(TerminalSession& session);

    // 0 "선불", 1 "무상": the highlight, then the finish.
    void cmdChoice_Click(int index);

private:
    TerminalSession& m_session;
};
