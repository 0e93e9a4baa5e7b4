#pragma once

#include "toolbarscreen.h"

// "판매관리".
class TORVA325 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA325();
};
