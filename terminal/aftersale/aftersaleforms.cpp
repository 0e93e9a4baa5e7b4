#include "aftersaleforms.h"

#include "frmreturn.h"
#include "frmreturn05.h"
#include "frmsaleview.h"
#include "terminalforms.h"

bool gfbRegisterAfterSaleForms()
{
    return gfbRegisterTerminalForm(QStringLiteral("frmReturn"), [](TerminalSession& s) { return new frmReturn(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmReturn05"), [](TerminalSession& s) { return new frmReturn05(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmSaleView"), [](TerminalSession& s) { return new frmSaleView(s); });
}
