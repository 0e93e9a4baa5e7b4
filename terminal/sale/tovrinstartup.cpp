#include "tovrinstartup.h"

#include "frmsalemain.h"
#include "openorder.h"
#include "terminalsession.h"
#include "programstart.h"

frmSaleMain* gfStartTovrin(const QString& commandLine, InstanceLock& lock, TerminalSession& session)
{
    // Without a company nothing the terminal reads would be found: the same as no login at all.
    if (!gfbStartChecks(commandLine, lock, true))
        return nullptr;
    gfReleaseClaimsOfEarlierCopies(session.terminalId);
    auto* window = new frmSaleMain(session);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    return window;
}
