#pragma once

#include "toolbarscreen.h"

// "입고관리": goods received against the shop's orders or without one ("입고등록"), the receipts
// ("입고현황") and the orders still outstanding ("미입고현황").
class TORVA315 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA315();
};
