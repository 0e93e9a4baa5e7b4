#include "saleeditframe.h"

SaleEditFrame::SaleEditFrame(QWidget* parent)
    : QFrame(parent)
{
    setObjectName(QStringLiteral("Frame6"));
    hide();
}

void SaleEditFrame::showDetail(const SaleDetail& detail, const QString&, const QString&, const QString&)
{
    m_detail = detail;
    spEditing = detail.repairs;
    spDelivery = detail.parcels;
}

void SaleEditFrame::clearDetail()
{
    m_detail = {};
    spEditing.clear();
    spDelivery.clear();
    editReady = false;
}

void SaleEditFrame::cmdRun0()
{
}

QString SaleEditFrame::infoText(int) const
{
    return {};
}

void SaleEditFrame::setInfoText(int, const QString&)
{
}
