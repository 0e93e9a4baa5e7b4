#pragma once

#include "toolbarscreen.h"

// "배송장".
class TORVA355 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA355();
};
