#include "aftersaleforms.h"

#include "frmreturn.h"
#include "frmreturn05.h"
#include "frmsaleview.h"
#include "terminalforms.h"

bool gfbRegisterAfterSaleForms()
{
    return gfbRegisterTerminalForm(QStringLiteral("frmReturn"), [] { return new frmReturn; })
        && gfbRegisterTerminalForm(QStringLiteral("frmReturn05"), [] { return new frmReturn05; })
        && gfbRegisterTerminalForm(QStringLiteral("frmSaleView"), [] { return new frmSaleView; });
}
