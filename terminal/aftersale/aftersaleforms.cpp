#include "aftersaleforms.h"

#include "frmreturn.h"
#include "frmsaleview.h"
#include "terminalforms.h"

bool gfbRegisterAfterSaleForms()
{
    return gfbRegisterTerminalForm(QStringLiteral("frmReturn"), [] { return new frmReturn; })
        && gfbRegisterTerminalForm(QStringLiteral("frmSaleView"), [] { return new frmSaleView; });
}
