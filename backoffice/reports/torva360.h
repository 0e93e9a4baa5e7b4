#pragma once

#include "toolbarscreen.h"

// "일계표".
class TORVA360 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA360();
};
