#pragma once

#include "toolbarscreen.h"

// "매출관리".
class TORVA335 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA335();
};
