#include "checkout.h"

#include "login.h"
#include "saleentry.h"
#include "terminalclock.h"
#include "terminalsession.h"

// The receipt of a completed checkout is made from what was stored: the order as its tables hold
// it after the completion, and the checkout's own figures and payment lines.

namespace {

// The receipt's part of an order read back from its tables. The head keeps only the school's code;
// its name is the one the order was sold under, which a school chosen after the first line was
// added changes, so the caller gives it.
SaleScreenSlip slipOfOrder(const HeldOrder& order, const QString& schoolName)
{
    SaleScreenSlip slip;
    slip.school = schoolName;
    slip.customer = order.head.custName;
    slip.telephone = order.head.custTel;
    slip.memo = order.head.memo;
    slip.lines = order.lines;
    slip.repairs = order.repairs;
    return slip;
}

}  // namespace

std::optional<SaleReceipt> Checkout::completedReceipt() const
{
    const std::optional<HeldOrder> order = OpenOrder().load(orderKey());
    if (!order)
        return std::nullopt;
    return gfCheckoutReceipt(session().store, *this, slipOfOrder(*order, session().order.schoolNm));
}

SaleReceipt gfCheckoutReceipt(const StoreContext& shop, const Checkout& checkout, const SaleScreenSlip& order)
{
    SaleReceipt r;
    r.shop = SlipShop::fromContext(shop);
    r.at = terminalclock::now();
    r.billNo = checkout.billNo();
    r.school = order.school;
    r.customer = order.customer;
    r.telephone = order.telephone;
    r.memo = order.memo;
    for (const QStringList& row : order.lines) {
        SaleSlipLine line;
        line.name = cell(row, salecol::Item);
        line.size = cell(row, salecol::Size);
        line.cnt = int(amountValue(cell(row, salecol::Qty)));
        line.amt = amountValue(cell(row, salecol::Amt));
        line.code = cell(row, salecol::ItemCd);
        line.year = cell(row, salecol::Year);
        line.reserve = cell(row, salecol::Reserve);
        line.repair = cell(row, salecol::Repair);
        line.delivery = cell(row, salecol::Delivery);
        line.st = cell(row, salecol::St);
        line.key = cell(row, salecol::Key);
        r.lines << line;
    }
    for (const QStringList& row : order.repairs) {
        AlterationRow a;
        a.key = cell(row, 1);
        a.item = cell(row, 3);
        for (int c = 4; c <= 7; ++c)
            a.details << cell(row, c);
        a.size = cell(row, 8);
        a.unit = cell(row, 9);
        a.memo = cell(row, 12);
        a.receiptNo = cell(row, 14);
        r.alterations << a;
    }
    r.alterationFee = checkout.repairFee();
    r.parcelFee = checkout.parcelFee();
    r.purchaseTotal = checkout.summaryValue(1);
    r.schoolTransfer = checkout.summaryValue(2);
    r.discountAmount = checkout.summaryValue(3);
    r.amountDue = checkout.amountDue();
    for (const PaymentRow& row : checkout.rows()) {
        SlipPayment p;
        p.payName = row.text(paycol::PayName);
        p.payType = row.text(paycol::PayType);
        p.payInfoNo = row.text(paycol::PayInfoNo);
        p.appNo = row.text(paycol::AppNo);
        p.appGita = row.text(paycol::AppGita);
        p.appAmt = amountValue(row.text(paycol::AppAmt));
        r.payments << p;
    }
    r.notice = checkout.notice();
    return r;
}
