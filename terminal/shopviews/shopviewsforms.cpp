#include "shopviewsforms.h"

#include "frmsalemove.h"
#include "frmtorva320.h"
#include "terminalforms.h"

bool gfbRegisterShopViewForms()
{
    return gfbRegisterTerminalForm(QStringLiteral("frmSaleMove"), [](TerminalSession& s) { return new frmSaleMove(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmTORVA320"), [](TerminalSession& s) { return new frmTORVA320(s); });
}
