#include "frmsale01.h"

#include "salescreenlook.h"
#include "terminalsession.h"

#include "busyguard.h"
#include "heldorderview.h"
#include "login.h"
#include "paymentlines.h"
#include "spreadgrid.h"
#include "storecontext.h"
#include "terminaltext.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace salescreen;

bool frmSale01::Update_OrderHead_RTN(bool hold)
{
    OpenOrderInput in;
    in.key = gfOpenOrderKey(m_session);
    in.readVer = m_session.order.writeVer;
    in.terminal = m_session.terminalId;
    in.head = {m_session.order.schoolCd, m_session.order.custName, m_session.order.custTel, m_session.order.ordYear, m_session.order.g2bAmt, cmdTopBtn[1]->text(), txtMemo->text(),
               cmdTopBtn[0]->text(), saleDateTag, m_session.order.waitNo, m_session.order.statNm, m_session.order.dcPro, m_session.order.dcAmt, m_session.order.saleAmt, amountText(shownValue(5)),
               lblSchool[5]->text(), lblSchool[6]->text(), m_session.order.schLev, lblSchool[1]->text()};
    in.lines = lines();
    in.repairs = repairRows();
    in.delivery = deliveryRows();
    in.hold = hold;
    OpenOrderSaved saved;
    BusyCursor busy;
    const Outcome r = m_order.save(in, &saved);
    if (!r.ok()) {
        gsShowOutcome(r);
        if (m_order.lastGuard() == OrderGuard::Changed || m_order.lastGuard() == OrderGuard::Completed)
            reloadOrder(m_order.lastGuard());
        else if (r.isFailed())
            // Only the database layer spoke: the clerk still needs the save's own word. A refusal
            // said why itself, and a second box would bury that reason.
            gfMessage(8074);
        return false;
    }
    m_session.order.writeVer = saved.writeVer;
    m_session.order.waitNo = saved.waitNo;
    m_session.order.statNm = saved.statNm;
    for (int j = 1; j <= SP3->DataRowCnt(); ++j)
        SP3->setText(j, salecol::kRepairColumns, saved.receiptNo);
    return true;
}

bool frmSale01::Wait_Order_Load(const QString& ordDt, const QString& ordSeq)
{
    using namespace salecol;
    const OrderKey key{gsCompany, m_session.store.storeCd, ordDt, ordSeq};
    // Another order taken back: the one on the screen is given up first.
    if (m_session.order.ordSeq != ordSeq || m_session.order.ordDt != ordDt)
        leaveOrder();
    HeldOrder taken;
    const Outcome took = whileBusy([&] { return m_order.takeBack(key, m_session.terminalId, &taken); });
    if (!took.ok()) {
        gsShowOutcome(took);
        return false;
    }
    const std::optional<HeldOrder> o = std::move(taken);
    if (o->head.schoolCd.isEmpty() && o->lines.isEmpty()) {
        gfReleaseOrderClaim(key, m_session.terminalId, true);
        return false;
    }
    if (const Outcome refused = OpenOrder::takeBackRefusal(*o); !refused.ok()) {
        gfReleaseOrderClaim(key, m_session.terminalId, true);
        gsShowOutcome(refused);
        return false;
    }
    const OrderHeadValues& h = o->head;
    m_session.order.ordDt = ordDt;
    m_session.order.ordSeq = ordSeq;
    m_session.order.writeVer = o->writeVer;
    m_session.order.waitNo = h.waitNo;
    m_session.order.statNm = h.statNm;
    m_session.order.schoolCd = h.schoolCd;
    m_session.order.schoolNm = o->schoolNm;
    lblSchool[0]->setText(o->schoolNm);
    lblSchool[2]->setText(o->schoolNm);
    m_session.order.schLev = h.schLev;
    lblSchool[1]->setText(h.schDiv);
    schoolLevelTag = m_session.order.schLev;
    const HeldOrderShown shown = HeldOrderView(m_session.store.saleYear).shown(h);
    m_session.order.schDiv = shown.schDiv;
    m_session.order.ordYear = h.year;
    m_session.order.schBan = h.schBan;
    m_session.order.schBun = h.schBun;
    lblSchool[5]->setText(h.schBan);
    lblSchool[6]->setText(h.schBun);
    m_session.order.custName = h.custName;
    m_session.order.custTel = h.custTel;
    lblSchool[3]->setText(h.custName);
    lblSchool[4]->setText(h.custTel);
    m_session.order.dcPro = h.dcPro;
    m_session.order.dcAmt = h.dcAmt;
    m_session.order.g2bAmt = h.g2bAmt;
    cmdTopBtn[1]->setText(h.g2bGubun);
    transferYearTag = shown.transferYear;
    // The entry mode as the toggle shows it, then the stored sale date.
    if ((h.posGb == kPos) != (cmdTopBtn[0]->text() == kPos))
        cmdTopBtn_Click(0);
    const QDate hand = QDate::fromString(h.handDt, QStringLiteral("yyyyMMdd"));
    if (hand.isValid()) {
        showDate(hand);
        lblTop[3]->setText(gfWeekDayName(saleDateTag) + QStringLiteral("요일"));
    }
    for (int i = 0; i < 6; ++i) plain(cmdRthBtn[size_t(i)]);
    if (shown.levelButton >= 0)
        paint(cmdRthBtn[size_t(shown.levelButton)], kChosen);
    if (!shown.gradeCaption.isEmpty()) {
        lblSchoolYY[0]->setText(shown.gradeCaption);
        gradeYearTag = shown.gradeYear;
    }
    txtMemo->setText(h.memo);

    // The school's contract in force, as the school button looks it up.
    const auto contract = whileBusy([&] { return m_logic.contract(m_session.order.schoolCd, msSeason); });
    if (contract) {
        m_session.order.g2bPrice = *contract ? (*contract)->price1 : 0;
        m_session.order.g2bAmt = m_session.order.g2bPrice;
        // The checkout's roster check and stamp use the contract found here.
        m_session.order.g2bYear = *contract ? (*contract)->year : QString();
        m_session.order.g2bSeason = *contract ? (*contract)->season : QString();
    }

    SP1->setMaxRows(int(o->lines.size()));
    for (int r = 0; r < o->lines.size(); ++r) writeLine(r + 1, o->lines.at(r));
    SP3->setMaxRows(int(o->repairs.size()));
    for (int r = 0; r < o->repairs.size(); ++r)
        for (int c = 1; c <= kRepairColumns; ++c) SP3->setText(r + 1, c, cell(o->repairs.at(r), c));
    spDelivery->setMaxRows(int(o->delivery.size()) + 1);
    for (int r = 0; r < o->delivery.size(); ++r)
        for (int c = 1; c <= kDeliveryColumns; ++c) spDelivery->setText(r + 1, c, cell(o->delivery.at(r), c));
    return true;
}

void frmSale01::reloadOrder(OrderGuard found)
{
    const QString ordDt = m_session.order.ordDt;
    const QString ordSeq = m_session.order.ordSeq;
    cmdRthBtn_Click(6);
    // Changed elsewhere: the stored order comes back onto the screen as it now stands. Completed:
    // the screen starts over.
    if (found == OrderGuard::Changed && Wait_Order_Load(ordDt, ordSeq)) {
        ordSeqTag = ordSeq;
        sSpTotView();
    }
}

bool frmSale01::showResoldOrder(const QString& ordDt, const QString& ordSeq)
{
    // Read once before the screen is touched, so that a failure leaves it as it was.
    const Outcome showable = HeldOrderView(m_session.store.saleYear).resoldShowable({gsCompany, m_session.store.storeCd, ordDt, ordSeq});
    if (!showable.ok()) {
        gsShowOutcome(showable);
        return false;
    }
    if (!Wait_Order_Load(ordDt, ordSeq))
        return false;
    // The screen re-reads the open order's key and entry year from these two tags whenever a
    // button of it is pressed, the first-line selection below included.
    ordSeqTag = ordSeq;
    gradeYearTag = m_session.order.ordYear.right(2);
    SP1_DblClick(1, 1);
    sSpTotView();
    return true;
}
