#pragma once

#include "toolbarscreen.h"

// "매장이동".
class TORVA320 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA320();
};
