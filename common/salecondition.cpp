#include "salecondition.h"

namespace salefacts {

QString completedSaleSql(const QString& head)
{
    return QStringLiteral("(%1 AND %2)").arg(billedCompleteSql(head), notCancelledSql(head));
}

QString completedSaleOnColumnsSql(const QString& head)
{
    return QStringLiteral("(%1.STATNM = '완료' AND %1.BILLNO <> '' AND (%1.CANCELDT IS NULL OR %1.CANCELDT = ''))").arg(head);
}

QString billedCompleteSql(const QString& head)
{
    return QStringLiteral("(%1.STATNM = '완료' AND COALESCE(%1.BILLNO, '') <> '')").arg(head);
}

QString notCancelledSql(const QString& head)
{
    return QStringLiteral("COALESCE(%1.CANCELDT, '') = ''").arg(head);
}

}  // namespace salefacts
