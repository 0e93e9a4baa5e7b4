#pragma once

#include "toolbarscreen.h"

// "임시 사용".
class TORVA165 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA165();
};
