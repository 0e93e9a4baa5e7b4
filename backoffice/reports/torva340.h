#pragma once

#include "toolbarscreen.h"

// "예약관리".
class TORVA340 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA340();
};
