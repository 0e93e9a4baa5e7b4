#include "frmsale01.h"

#include "salescreenlook.h"
#include "terminalsession.h"

#include "frmcustomer.h"
#include "frmcustomershr.h"
#include "frmg2bcheck.h"
#include "frmg2bsearch.h"
#include "frmsalewait.h"
#include "heldorders.h"
#include "spreadgrid.h"
#include "storecontext.h"
#include "terminalforms.h"
#include "terminaltext.h"

#include <QDialog>
#include <QEventLoop>
#include <QFrame>
#include <QLabel>
#include <QPushButton>

#include <memory>
#include <utility>

using namespace salescreen;

void frmSale01::cmdBotBtn_Click(int index)
{
    if (index < 0 || index > 11)
        return;
    if (m_session.order.ordSeq.isEmpty())
        m_session.order.ordSeq = ordSeqTag.trimmed().isEmpty() ? m_session.pick.ordSeq.trimmed() : ordSeqTag.trimmed();
    // Without a customer there is no order row yet: nothing to save, the action runs all the same.
    if (!m_session.order.ordSeq.isEmpty() && !m_session.order.ordDt.isEmpty() && !Update_OrderHead_RTN(index == 4))
        return;

    switch (index) {
    case 2:
        if (SP1->DataRowCnt() > 0)
            showPopup(QStringLiteral("frmSaleMove"));
        break;
    case 3:
        if (SP1->MaxRows() < 1)
            break;
        // Lines removed since the discount was keyed can leave it above what remains.
        if (const std::optional<QString> refused = SaleEntry::discountRefusal(totalsInput(m_session.order.dcPro, m_session.order.dcAmt))) {
            gfMessageText(*refused);
            break;
        }
        // The school's contract applies to the order's model year: the school-paid part is settled first.
        if (transferYearTag == m_session.order.ordYear && !cmdTopBtn[1]->text().isEmpty() && cmdTopBtn[1]->text() != kGeneralSale) {
            showPopup(QStringLiteral("frmG2BCheck"));
            openCheckout();
            sSpTotView();
        } else {
            m_session.order.g2bAmt = 0;
            sSpTotView();
            openCheckout();
        }
        break;
    case 4:
        m_session.pick.waitNo.clear();
        m_session.pick.ordDt.clear();
        m_session.pick.ordSeq.clear();
        showPopup(QStringLiteral("frmSaleWait"));
        // An order paid part-way by a checkout that never completed may have no hold number.
        if (!m_session.pick.ordSeq.isEmpty()) {
            const QString ordDt = m_session.pick.ordDt;
            const QString ordSeq = m_session.pick.ordSeq;
            // Consumed: a later reset and a new customer must not fall back on this order's key.
            m_session.pick.waitNo.clear();
            m_session.pick.ordDt.clear();
            m_session.pick.ordSeq.clear();
            // A row the box showed before another terminal completed its order loads nothing; the
            // reset after the box took the pick's key, which the screen must not keep then.
            if (!Wait_Order_Load(ordDt, ordSeq)) {
                cmdRthBtn_Click(6);
                break;
            }
            sSpTotView();
            // Held at the checkout, or paid part-way by a checkout that never completed: the
            // payments stand, and the checkout takes the rest.
            HeldOrders held(m_session.store, m_session.terminalId);
            if (m_session.order.statNm == QStringLiteral("결재") || held.holdsPayments(ordDt, ordSeq).value_or(false))
                cmdBotBtn_Click(3);
        }
        break;
    case 5:
        Frame9->setVisible(!Frame9->isVisible());
        if (Frame9->isVisible())
            Frame9->raise();
        break;
    case 10:
        break;
    default: {
        // The other books and lists arrive with their own windows, registered by name.
        static const char* forms[] = {"frmSale05", "frmReturn", "", "", "", "",
                                      "frmSaleView", "frmReserve", "frmPayment", "frmPayment_2", "", "frmClosing"};
        showPopup(QLatin1String(forms[index]));
    }
    }
}

void frmSale01::Call_Sale51_Rtn()
{
    ReceivableToCollect line;
    line.billNo = ordSeqTag.trimmed();
    line.schoolName = lblSchool[2]->text();
    line.custName = lblSchool[3]->text();
    line.custTel = lblSchool[4]->text();
    line.owed = settleOpen;
    line.ordDt = QString(m_session.order.ordDt).remove(QLatin1Char('-'));
    line.ordSeq = m_session.order.ordSeq;
    line.paySeq = paySeqTag.trimmed().toInt();
    m_session.handOver.receivable = line;
    showPopup(QStringLiteral("frmSale51"));
    // However the collection ended (or without a collection window at all), the screen starts
    // over for the next customer; the reset does nothing while the flag is set.
    m_session.order.saleBusy = false;
    cmdRthBtn_Click(6);
}

bool frmSale01::showPopup(const QString& formName)
{
    // The school-paid part opens with the screen's amounts, which only the screen can give.
    if (formName == QLatin1String("frmG2BCheck")) {
        openG2BCheck();
        return true;
    }
    // The windows of later libraries take the amount due, the grids and the picked item from the
    // session when they are made, and may leave an order there for the screen to show (a re-sale),
    // grids to take back or reserved sizes to add. The receivable to collect, when there is one,
    // its caller has put there already.
    SaleScreenHandOver& in = m_session.handOver;
    in.amountDue = shownValue(5);
    in.lines = lines();
    in.repairs = repairRows();
    in.parcel = deliveryRows().value(0);
    in.activeLine = SP1->MaxRows() > 0 ? SP1->activeRow() : 0;
    in.itemCd = itemCodeTag;
    in.itemName = itemNameTag;
    in.sizeTab = sizeTabTag;
    QWidget* w = gfNewTerminalForm(formName, m_session);
    if (!w) {
        m_session.handOver = SaleScreenHandOver{};
        return false;
    }
    // The screen's own pop-ups give back what the screen then shows.
    if (auto* box = qobject_cast<frmSaleWait*>(w)) {
        m_session.handOver = SaleScreenHandOver{};
        std::unique_ptr<frmSaleWait> owned(box);
        box->setParent(this, box->windowFlags());
        box->exec();
        if (const std::optional<HeldPick>& taken = box->taken()) {
            m_session.pick = *taken;
            cmdRthBtn_Click(6);
        }
        return true;
    }
    if (auto* customer = qobject_cast<frmCustomerShr*>(w)) {
        m_session.handOver = SaleScreenHandOver{};
        std::unique_ptr<frmCustomerShr> owned(customer);
        customer->setParent(this, customer->windowFlags());
        customer->exec();
        if (const std::optional<CustomerTexts>& saved = customer->saved())
            showCustomer(*saved);
        return true;
    }
    w->setAttribute(Qt::WA_DeleteOnClose);
    if (auto* d = qobject_cast<QDialog*>(w)) {
        d->setParent(this, d->windowFlags());
        d->exec();
    } else {
        w->setParent(this, Qt::Dialog | Qt::FramelessWindowHint);
        w->setWindowModality(Qt::ApplicationModal);
        QEventLoop loop;
        connect(w, &QObject::destroyed, &loop, &QEventLoop::quit);
        w->show();
        loop.exec();
    }
    const SaleScreenHandOver back = std::exchange(m_session.handOver, SaleScreenHandOver{});
    if (back.gridsBack)
        takeGridsBack(back);
    if (!back.resoldOrdSeq.isEmpty())
        showResoldOrder(back.resoldOrdDt, back.resoldOrdSeq);
    // The reservation picker's presses, as its size buttons gave them, while the screen is still
    // in reservation mode.
    for (int size : back.reservedSizes)
        cmdSiBtn_Click(size);
    if (back.resetScreen)
        cmdRthBtn_Click(6);
    return true;
}

void frmSale01::openG2BCheck()
{
    const G2BCheckResult r = gfG2BCheck(m_session, this, {shownValue(2), shownValue(5)}, lblSchool[1]->text());
    if (r.customer)
        showCustomer(*r.customer);
    // The checkout opens on the totals: the transfer and the rest to collect go in as numbers.
    takeSchoolTransfer(r.amounts.transfer, r.amounts.collect);
}

void frmSale01::showCustomer(const CustomerTexts& customer)
{
    lblSchool[3]->setText(customer.name);
    lblSchool[4]->setText(customer.tel);
    lblSchool[5]->setText(customer.ban);
    lblSchool[6]->setText(customer.bun);
}

void frmSale01::showCustomerChoice(const CustomerChoice& choice)
{
    switch (choice.way) {
    case CustomerChoice::Way::Closed:
        cmdRthBtn_Click(6);
        return;
    case CustomerChoice::Way::Registered:
        ordSeqTag = choice.ordSeq;
        if (choice.withCustomer) {
            lblSchool[3]->setText(choice.texts.name);
            lblSchool[4]->setText(choice.texts.tel);
            Label6->setVisible(!choice.texts.ban.trimmed().isEmpty() && !choice.texts.bun.trimmed().isEmpty());
            lblSchool[5]->setText(choice.texts.ban);
            lblSchool[6]->setText(choice.texts.bun);
        } else {
            lblSchool[3]->clear();
            lblSchool[4]->clear();
        }
        break;
    case CustomerChoice::Way::Settle:
        paySeqTag = QString::number(choice.paySeq);
        ordSeqTag = choice.ordSeq;
        settleOpen = choice.open;
        showValue(5, choice.open);
        showCustomer(choice.texts);
        break;
    }
    lblSchoolYY[0]->setText(choice.gradeCaption);
    gradeYearTag = choice.gradeYear;
    Select_View(QStringLiteral("OK"));
    if (choice.way == CustomerChoice::Way::Settle)
        Call_Sale51_Rtn();
}

void frmSale01::sG2BListView()
{
    Frame2->sG2BListView({m_session.order.schoolCd, m_session.store.saleYear, msSeason}, m_session.order.schoolNm);
}

void frmSale01::cmdViewSale1_Click()
{
    Frame2->cmdViewSale1_Click({m_session.order.schoolCd, m_session.store.saleYear, msSeason});
}

void frmSale01::takeGridsBack(const SaleScreenHandOver& back)
{
    using namespace salecol;
    // Only what the alteration and parcel entries write: the line's marks and key, SP3 and the
    // parcel row; the lines' colours and other cells stay as the screen drew them.
    for (int r = 1; r <= SP1->MaxRows() && r <= back.lines.size(); ++r)
        for (int c : {Repair, Key, Delivery})
            SP1->setText(r, c, cell(back.lines.at(r - 1), c));
    SP3->setMaxRows(int(back.repairs.size()));
    for (int r = 0; r < back.repairs.size(); ++r)
        for (int c = 1; c <= kRepairColumns; ++c)
            SP3->setText(r + 1, c, cell(back.repairs.at(r), c) == QLatin1String("0") ? QString() : cell(back.repairs.at(r), c));
    if (spDelivery->MaxRows() < 1)
        spDelivery->setMaxRows(1);
    for (int c = 1; c <= kDeliveryColumns; ++c)
        spDelivery->setText(1, c, cell(back.parcel, c) == QLatin1String("0") ? QString() : cell(back.parcel, c));
}
