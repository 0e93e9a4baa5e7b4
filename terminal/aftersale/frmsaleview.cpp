#include "frmsaleview.h"

frmSaleView::frmSaleView()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmSaleView"));
}
