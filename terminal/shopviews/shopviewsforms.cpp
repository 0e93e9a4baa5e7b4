#include "shopviewsforms.h"

#include "frmreserve.h"
#include "frmsalemove.h"
#include "frmsalereserve.h"
#include "frmsalereserve2.h"
#include "frmtorva320.h"
#include "terminalforms.h"

bool gfbRegisterShopViewForms()
{
    return gfbRegisterTerminalForm(QStringLiteral("frmSaleReserve"), [](TerminalSession& s) { return new frmSaleReserve(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmSaleReserve2"), [](TerminalSession& s) { return new frmSaleReserve2(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmReserve"), [](TerminalSession& s) { return new frmReserve(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmSaleMove"), [](TerminalSession& s) { return new frmSaleMove(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmTORVA320"), [](TerminalSession& s) { return new frmTORVA320(s); });
}
