/*
 * Gives the terminal's window registry a factory for each sale window, so that registering builds
 * no window and each opening by name builds a new one, with the running session where it needs it.
 */
#include "saleforms.h"

#include "frmcustomershr.h"
#include "frmg2bcheck.h"
#include "frmkey01.h"
#include "frmsale01.h"
#include "frmsale10.h"
#include "frmsalewait.h"
#include "terminalforms.h"

bool gfbRegisterSaleForms()
{
    // The chain stops at the first name refused: the names after it are not registered, and those
    // before it stay.
    return gfbRegisterTerminalForm(QStringLiteral("frmSale01"), [](TerminalSession& s) { return new frmSale01(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmSaleWait"), [](TerminalSession& s) { return new frmSaleWait(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmKey01"), [](TerminalSession&) { return new frmKey01; })
        && gfbRegisterTerminalForm(QStringLiteral("frmCustomerShr"), [](TerminalSession& s) { return new frmCustomerShr(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmG2BCheck"), [](TerminalSession& s) {
                   // Opened by its name alone it has no sale screen's amounts; the screen opens it with them.
                   return new frmG2BCheck(s, G2BAmounts{}, QString());
               })
        && gfbRegisterTerminalForm(QStringLiteral("frmSale10"), [](TerminalSession& s) { return new frmSale10(s); });
}
