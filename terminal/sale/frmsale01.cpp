#include "frmsale01.h"

#include "salescreenlook.h"
#include "terminalsession.h"

#include "login.h"
#include "paymentlines.h"
#include "proglogs.h"
#include "spreadgrid.h"
#include "storecontext.h"
#include "terminalclock.h"
#include "terminaltext.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QApplication>

using namespace salescreen;

frmSale01::frmSale01(TerminalSession& session)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_session(session)
    , m_logic(session.store)
{
    setObjectName(QStringLiteral("frmSale01"));
    buildForm();
    // Load: the usage log's open time, the screen log, the header, then the grids and the reset.
    m_openTime = QDateTime::currentDateTime();
    gsProgInit(gsUserId, this);
    lblTop[0]->setText(m_session.store.brandName);
    lblTop[1]->setText(m_session.store.storeName);
    showDate(QDate::fromString(m_session.store.saleDate, QStringLiteral("yyyy-MM-dd")));
    lblTop[3]->setText(m_session.store.saleWeekday);
    m_session.order.posOrder = true;
    sSpreadSet();
    if (const QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
    // While an order is on the screen this terminal is at it: the claim is renewed well within
    // its lapse. A box or window over the screen is a step under way (the checkout renews its
    // own); a statement now would run in the middle of it.
    auto* claim = new QTimer(this);
    claim->setObjectName(QStringLiteral("orderClaimTimer"));
    claim->setInterval(kClaimLapseSeconds * 1000 / 3);
    connect(claim, &QTimer::timeout, this, [this] {
        if (!QApplication::activeModalWidget() && !m_session.order.ordSeq.isEmpty())
            gfRenewOrderClaim(gfOpenOrderKey(m_session), m_session.terminalId);
    });
    claim->start();
}

frmSale01::~frmSale01()
{
    leaveOrder();
}

void frmSale01::leaveOrder()
{
    // The screen moves on: other terminals may take the order at once, not after the lapse.
    if (!m_session.order.ordSeq.isEmpty())
        gfReleaseOrderClaim(gfOpenOrderKey(m_session), m_session.terminalId, true);
}

void frmSale01::paint(QWidget* w, const QString& colour)
{
    w->setStyleSheet(QStringLiteral("QPushButton { background: %1; border: 1px solid #606060; }").arg(colour));
}

void frmSale01::plain(QWidget* w)
{
    w->setStyleSheet(QString());
}

void frmSale01::showDate(const QDate& date)
{
    saleDateTag = date.toString(QStringLiteral("yyyyMMdd"));
    lblTop[2]->setText(date.toString(QStringLiteral("MM-dd")));
}

void frmSale01::sSaleClear()
{
    // 1. A day that turned over while the screen was open moves the business date in "POS" mode.
    if (cmdTopBtn[0]->text() == kPos) {
        const QDate today = terminalclock::today();
        const QString todayText = today.toString(QStringLiteral("yyyy-MM-dd"));
        if (m_session.store.saleDate != todayText) {
            m_session.store.saleDate = todayText;
            showDate(today);
            m_session.store.saleWeekday = gfWeekDayName(saleDateTag) + QStringLiteral("요일");
            lblTop[3]->setText(m_session.store.saleWeekday);
            m_session.order.posOrder = true;
        }
    }
    // 2-3. The selection and the open order.
    msUniformCd.clear();
    msUniformNm.clear();
    msUniformKind.clear();
    msSizeTab.clear();
    msSize.clear();
    msGiveYn.clear();
    msYear = m_session.store.saleYear;
    msSeason = m_session.store.season;
    msSt = SaleEntry::modelYearCode(m_session.store.saleYear, m_session.store.season);
    msPriceGb = m_session.store.priceGb;
    mnQty = mnBPrice = mnSPrice = mnAmt = mnDcAmt = 0;
    leaveOrder();
    m_session.order.clear();
    // 4. Every text box.
    for (QLineEdit* box : findChildren<QLineEdit*>())
        if (!DTP1->isAncestorOf(box))  // the calendar's own year box is no text box of the sale
            box->clear();
    // 5-6. Lines, parcel, labels and totals.
    SP1->setMaxRows(0);
    spDelivery->setMaxRows(0);
    for (QLabel* l : lblSchool) l->clear();
    ordSeqTag.clear();
    schoolLevelTag.clear();
    paySeqTag.clear();
    for (int i = 0; i < 8; ++i) showValue(i, 0);
    m_totals = SaleTotals{};
    // 7. Level buttons plain, size captions gone.
    for (int i = 0; i < 6; ++i) plain(cmdRthBtn[size_t(i)]);
    for (int i = 0; i < 24; ++i) cmdSiBtn[size_t(i)]->setText(QString());
    // 8. The day's season shows its items.
    if (m_session.store.season == QLatin1String("N"))
        cmdRthBtn_Click(7);
    else if (m_session.store.season == QLatin1String("S"))
        cmdRthBtn_Click(8);
    // 9. Years around the day's model year, sizes plain.
    const QStringList years = SaleEntry::yearCaptions(m_session.store.saleYear);
    for (int i = 1; i <= 5; ++i) {
        cmdYYBtn[size_t(i)]->setText(years.at(i - 1));
        paint(cmdYYBtn[size_t(i)], kYear);
    }
    paint(cmdYYBtn[2], kChosen);
    for (int i = 0; i < 24; ++i) paint(cmdSiBtn[size_t(i)], kSize);
    // 10-11.
    cmdTopBtn[1]->setText(QString());
    transferYearTag.clear();
    spDelivery->setMaxRows(1);
    SP3->setMaxRows(0);
    // 12-15.
    lblSchoolYY[0]->setText(QStringLiteral("1학년\n[%1]").arg(m_session.store.saleYear.right(2)));
    Label6->hide();
    cmdMidBtn[3]->setText(msPriceGb == QLatin1String("S") ? QStringLiteral("특가▲") : QStringLiteral("정가▼"));
    m_session.order.saleBusy = false;
    mbDirectSale = true;
    mbSmAutoAdd = true;
}

void frmSale01::refreshOpenOrder()
{
    m_session.order.custName = lblSchool[3]->text();
    m_session.order.custTel = lblSchool[4]->text();
    m_session.order.ordYear = QStringLiteral("20") + gradeYearTag;
    // Once an order's key is on the screen only the reset changes it.
    if (m_session.order.ordSeq.isEmpty()) {
        m_session.order.ordDt = QString(m_session.store.saleDate).remove(QLatin1Char('-'));
        m_session.order.ordSeq = ordSeqTag.trimmed().isEmpty() ? m_session.pick.ordSeq : ordSeqTag.trimmed();
    }
}

void frmSale01::cmdTopBtn_Click(int index)
{
    if (index != 0)
        return;
    if (cmdTopBtn[0]->text() == kPos) {
        cmdTopBtn[0]->setText(kManual);
        dateBox->setStyleSheet(QStringLiteral("QFrame { background: red; } QLabel { color: black; }"));
        m_session.order.posOrder = false;
    } else {
        cmdTopBtn[0]->setText(kPos);
        dateBox->setStyleSheet(QStringLiteral("QFrame { background: #808080; } QLabel { color: white; }"));
        showDate(QDate::fromString(m_session.store.saleDate, QStringLiteral("yyyy-MM-dd")));
        lblTop[3]->setText(m_session.store.saleWeekday);
        m_session.order.posOrder = true;
    }
}

void frmSale01::lblTop_Click(int index)
{
    if ((index != 2 && index != 3) || cmdTopBtn[0]->text() == kPos)
        return;
    DTP1->setSelectedDate(QDate::fromString(m_session.store.saleDate, QStringLiteral("yyyy-MM-dd")));
    DTP1->raise();
    DTP1->show();
}

void frmSale01::calendarPicked(const QDate& date)
{
    showDate(date);
    lblTop[3]->setText(gfWeekDayName(saleDateTag) + QStringLiteral("요일"));
    DTP1->hide();
}

void frmSale01::lblFExit0_Click()
{
    Frame1->hide();
}

void frmSale01::cmdExit_Click()
{
    close();
}

void frmSale01::closeEvent(QCloseEvent* event)
{
    gsUserLog(gsUserId, this, m_openTime);
    event->accept();
}

bool frmSale01::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < 4; ++i)
            if (watched == lblTop[size_t(i)]) {
                lblTop_Click(i);
                return true;
            }
        for (int i = 0; i < 7; ++i)
            if (watched == lblSchoolYY[size_t(i)]) {
                lblSchoolYY_Click(i);
                return true;
            }
        if (watched == lblFExit0) {
            lblFExit0_Click();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
