#include "frmsale01.h"

#include "frmsale10.h"
#include "terminalforms.h"
#include "terminalsession.h"


#include <memory>

// The sale screen's side of the checkout: it opens on the screen's totals as numbers and tells
// the screen afterwards whether to start over.

void frmSale01::openCheckout()
{
    CheckoutSummary summary;
    summary.purchaseTotal = totalValue(1);
    summary.schoolTransfer = totalValue(2);
    summary.discountPercent = totalValue(3);
    summary.discountAmount = totalValue(4);
    summary.amountDue = totalValue(5);
    summary.parcelFee = totalValue(6);
    summary.alterationFee = totalValue(7);
    summary.processingDate = saleDateTag;

    std::unique_ptr<QWidget> window(gfNewTerminalForm(QStringLiteral("frmSale10"), m_session));
    auto* checkout = qobject_cast<frmSale10*>(window.get());
    if (!checkout)
        return;
    checkout->setParent(this, checkout->windowFlags());
    checkout->Form_cls_rtn(summary);
    checkout->exec();
    if (checkout->reloadsSaleScreen())
        reloadOrder(OrderGuard::Changed);
    else if (checkout->resetsSaleScreen())
        cmdRthBtn_Click(6);
}

void frmSale01::takeSchoolTransfer(qint64 transfer, qint64 collect)
{
    m_totals.value[2] = transfer;
    m_totals.value[5] = collect;
    showValue(2, transfer);
    showValue(5, collect);
}
