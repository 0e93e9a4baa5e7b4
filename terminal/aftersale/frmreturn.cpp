#include "frmreturn.h"

frmReturn::frmReturn()
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("frmReturn"));
}
