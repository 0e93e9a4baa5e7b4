/*
 * Ties three window names to functions that each create their window from the session passed in.
 */
#include "receivablesforms.h"

#include "frmclosing.h"
#include "frmsale05.h"
#include "frmsale50.h"
#include "terminalforms.h"
#include "terminalsession.h"

bool gfbRegisterReceivablesForms()
{
    // The chain stops at the first registration that fails, leaving the later names unregistered
    // and returning false.
    return gfbRegisterTerminalForm(QStringLiteral("frmSale05"), [](TerminalSession& s) { return new frmSale05(s); })
        && gfbRegisterTerminalForm(QStringLiteral("frmSale51"), [](TerminalSession& s) {
               // The line "정산" chose, handed over by the sale screen.
               return new frmSale50(s, CollectionOrigin::SaleScreen, s.handOver.receivable);
           })
        && gfbRegisterTerminalForm(QStringLiteral("frmClosing"), [](TerminalSession& s) { return new frmClosing(s); });
}
