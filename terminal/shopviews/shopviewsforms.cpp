/*
 * Ties eight window names to the functions that create them. Each function takes a terminal
 * session and returns a newly allocated form, so registering builds no window.
 */
#include "shopviewsforms.h"

#include "frmreserve.h"
#include "frmsalemove.h"
#include "frmsalereserve.h"
#include "frmsalereserve2.h"
#include "frmtorva315.h"
#include "frmtorva320.h"
#include "frmtorva340.h"
#include "frmtorva345.h"
#include "terminalforms.h"

bool gfbRegisterShopViewForms()
{
    // The chain stops at the first registration that returns false: the names after it are not
    // registered, those before it stay so, and the caller gets false. The order matters only in
    // that case.
    return gfbRegisterTerminalForm(QStringLiteral("frmSaleReserve"), [](TerminalSession& s) { return new frmSaleReserve(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmSaleReserve2"), [](TerminalSession& s) { return new frmSaleReserve2(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmReserve"), [](TerminalSession& s) { return new frmReserve(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmSaleMove"), [](TerminalSession& s) { return new frmSaleMove(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmTORVA320"), [](TerminalSession& s) { return new frmTORVA320(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmTORVA315"), [](TerminalSession& s) { return new frmTORVA315(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmTORVA340"), [](TerminalSession& s) { return new frmTORVA340(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmTORVA345"), [](TerminalSession& s) { return new frmTORVA345(s); });
}
