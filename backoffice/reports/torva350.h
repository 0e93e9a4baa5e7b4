#pragma once

#include "toolbarscreen.h"

// "예수관리".
class TORVA350 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA350();
};
