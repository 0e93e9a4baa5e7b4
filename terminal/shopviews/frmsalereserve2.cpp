/*
 * Shows the stock of one item in a frameless dialog wrapped around a single stock panel. The
 * constructor does the whole job: it builds the panel, adds the close button to it, hands it the
 * item the sale screen left in the session, lets sSelectQuery lay out the grid and the school
 * buttons, and then presses the first of those buttons. After that the panel answers the user by
 * itself, and this class only closes the window.
 */
#include "frmsalereserve2.h"

#include "reservestockpanel.h"
#include "terminalsession.h"

#include "layouthelpers.h"
#include "windowkit.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QVBoxLayout>

frmSaleReserve2::frmSaleReserve2(TerminalSession& session)
    : QDialog(nullptr, Qt::Dialog | Qt::FramelessWindowHint)
    , m_session(session)
    , m_logic(session.store)
{
    QVBoxLayout* outer = windowkit::blueWindow(this, QStringLiteral("frmSaleReserve2"), QStringLiteral("재고현황"), 14265, 5745,
                                                    &lblFExit1, &lblFTitle1);
    connect(lblFExit1, &QPushButton::clicked, this, &frmSaleReserve2::lblFExit1_Click);

    auto* body = new QVBoxLayout;
    body->setContentsMargins(4, 4, 4, 4);
    stockPanel = new ReserveStockPanel(m_logic, 9, this);
    stockPanel->setObjectName(QStringLiteral("Frame1"));
    body->addWidget(stockPanel, 1);
    outer->addLayout(body, 1);

    // "닫기" closes the row of school buttons, as the design has it.
    cmdRun0 = windowkit::button(stockPanel, QStringLiteral("닫기"), gfTwipsToPixels(720));
    cmdRun0->setObjectName(QStringLiteral("cmdRun0"));
    cmdRun0->setFont(windowkit::boxFont(12));
    cmdRun0->setFixedSize(gfTwipsToPixels(1185), gfTwipsToPixels(720));
    // The button joins the last entry of the panel's column when that entry is a horizontal row.
    // The column must hold at least one entry, because the last one is dereferenced before its
    // cast is tested.
    if (auto* column = qobject_cast<QVBoxLayout*>(stockPanel->layout()))
        if (auto* row = qobject_cast<QHBoxLayout*>(column->itemAt(column->count() - 1)->layout()))
            row->addWidget(cmdRun0);
    connect(cmdRun0, &QPushButton::clicked, this, [this] { cmdRun_Click(0); });

    const QString itemCd = session.handOver.itemCd.trimmed();
    stockPanel->setItem(itemCd);
    sSelectQuery(session.order.schoolCd, itemCd);
    // Button 0 stands for the sale's own school, so this press must follow sSelectQuery, which
    // passes that school to setSchools.
    stockPanel->cmdEqSchool_Click(0);
}

void frmSaleReserve2::sSelectQuery(const QString& schoolCd, const QString& itemCd)
{
    stockPanel->sStockSizeTab_View(m_session.handOver.itemName, m_session.handOver.sizeTab, m_session.order.schLev);
    // A failed read counts as no other schools, which still leaves the sale's own school to
    // choose.
    const std::optional<QList<ReserveSchool>> others = m_logic.equivalentSchools(schoolCd, itemCd);
    stockPanel->setSchools({schoolCd, m_session.order.schoolNm}, others.value_or(QList<ReserveSchool>()));
}

void frmSaleReserve2::cmdRun_Click(int index)
{
    if (index == 0)
        lblFExit1_Click();
}

void frmSaleReserve2::lblFExit1_Click()
{
    close();
}
