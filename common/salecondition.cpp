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

QString refundLineSql(const QString& line)
{
    return QStringLiteral("(%1.PAYNAME LIKE '%취소' AND NOT EXISTS (SELECT 1 FROM S_ADJUST LATER"
                          " WHERE LATER.COMPANY = %1.COMPANY AND LATER.STORECD = %1.STORECD AND LATER.ORDDT = %1.ORDDT"
                          " AND LATER.ORDSEQ = %1.ORDSEQ AND LATER.PAYSEQ > %1.PAYSEQ AND LATER.PAYNAME NOT LIKE '%취소'))")
        .arg(line);
}

}  // namespace salefacts
