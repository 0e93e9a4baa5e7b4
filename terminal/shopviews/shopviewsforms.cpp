#include "shopviewsforms.h"

#include "frmtorva315.h"
#include "frmtorva340.h"
#include "frmtorva345.h"
#include "terminalforms.h"

bool gfbRegisterShopViewForms()
{
    return gfbRegisterTerminalForm(QStringLiteral("frmTORVA315"), [](TerminalSession& s) { return new frmTORVA315(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmTORVA340"), [](TerminalSession& s) { return new frmTORVA340(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmTORVA345"), [](TerminalSession& s) { return new frmTORVA345(s); });
}
