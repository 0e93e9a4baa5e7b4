#include "receivablesforms.h"

#include "frmclosing.h"
#include "terminalforms.h"

bool gfbRegisterReceivablesForms()
{
    return gfbRegisterTerminalForm(QStringLiteral("frmClosing"), [](TerminalSession& s) { return new frmClosing(s); });
}
