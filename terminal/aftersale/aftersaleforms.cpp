/*
 * Ties the names of seven after-sale windows to factories, each of which builds a new window for
 * the TerminalSession it is given.
 */
#include "aftersaleforms.h"

#include "frmdelivery.h"
#include "frmediting.h"
#include "frmpayment.h"
#include "frmpayment2.h"
#include "frmreturn.h"
#include "frmreturn05.h"
#include "frmsaleview.h"
#include "terminalforms.h"

bool gfbRegisterAfterSaleForms()
{
    // The && chain stops at the first registration that returns false; the windows after it then
    // stay unregistered and the caller gets false.
    return gfbRegisterTerminalForm(QStringLiteral("frmReturn"), [](TerminalSession& s) { return new frmReturn(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmReturn05"), [](TerminalSession& s) { return new frmReturn05(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmSaleView"), [](TerminalSession& s) { return new frmSaleView(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmEditing"), [](TerminalSession& s) { return new frmEditing(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmDelivery"), [](TerminalSession& s) { return new frmDelivery(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmPayment"), [](TerminalSession& s) { return new frmPayment(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmPayment_2"), [](TerminalSession& s) { return new frmPayment_2(s); });
}
