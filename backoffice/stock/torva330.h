#pragma once

#include "toolbarscreen.h"

// "재고관리".
class TORVA330 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA330();
};
