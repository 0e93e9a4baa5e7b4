#pragma once

#include "toolbarscreen.h"

// "고객 착용 사이즈".
class TORVA345 : public BackOfficeScreen {
    Q_OBJECT
public:
    TORVA345();
};
