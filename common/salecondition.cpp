/*
 * Builds condition texts for sale heads out of small fragments for state, bill number and
 * cancellation; nothing here runs a statement. The public head rules join these fragments, and
 * `column` puts the caller's alias before each name. Form changes only the bill and cancellation
 * texts, so a rule that uses neither takes no Form.
 */
#include "salecondition.h"

namespace salefacts {

namespace {

QString column(const QString& head, const char* name)
{
    return head.isEmpty() ? QLatin1String(name) : head + QLatin1Char('.') + QLatin1String(name);
}

QString completedStateSql(const QString& head)
{
    return QStringLiteral("%1 = '%2'").arg(column(head, "STATNM"), completedStatus());
}

QString billPresentSql(const QString& head, Form form)
{
    const QString bill = column(head, "BILLNO");
    // A null bill makes the bare forms unknown and the COALESCE form false. A WHERE drops the head
    // either way, but a NOT around the condition would tell them apart.
    switch (form) {
    case Form::Columns: return bill + QStringLiteral(" <> ''");
    case Form::BillRange: return bill + QStringLiteral(" > ''");
    case Form::Coalesced: break;
    }
    return QStringLiteral("COALESCE(%1, '') <> ''").arg(bill);
}

}  // namespace

QString completedStatus()
{
    return QStringLiteral("완료");
}

QString completedSaleSql(const QString& head, Form form)
{
    return QStringLiteral("(%1 AND %2 AND %3)").arg(completedStateSql(head), billPresentSql(head, form), notCancelledSql(head, form));
}

QString billedCompleteSql(const QString& head, Form form)
{
    return QStringLiteral("(%1 AND %2)").arg(completedStateSql(head), billPresentSql(head, form));
}

QString completedHeadSql(const QString& head)
{
    return completedStateSql(head);
}

QString completedNotCancelledSql(const QString& head, Form form)
{
    return QStringLiteral("(%1 AND %2)").arg(completedStateSql(head), notCancelledSql(head, form));
}

QString notCompletedSql(const QString& head)
{
    // Null has its own test because `NULL <> '완료'` is unknown and would lose the head.
    return QStringLiteral("(%1 IS NULL OR %1 <> '%2')").arg(column(head, "STATNM"), completedStatus());
}

QString notCancelledSql(const QString& head, Form form)
{
    const QString cancel = column(head, "CANCELDT");
    if (form == Form::Columns)
        return QStringLiteral("(%1 IS NULL OR %1 = '')").arg(cancel);
    return QStringLiteral("COALESCE(%1, '') = ''").arg(cancel);
}

QString billedHeadSql(const QString& head, Form form)
{
    return billPresentSql(head, form);
}

QString refundLineSql(const QString& line)
{
    return QStringLiteral("(%1.PAYNAME LIKE '%취소' AND NOT EXISTS (SELECT 1 FROM S_ADJUST LATER"
                          " WHERE LATER.COMPANY = %1.COMPANY AND LATER.STORECD = %1.STORECD AND LATER.ORDDT = %1.ORDDT"
                          " AND LATER.ORDSEQ = %1.ORDSEQ AND LATER.PAYSEQ > %1.PAYSEQ AND LATER.PAYNAME NOT LIKE '%취소'))")
        .arg(line);
}

}  // namespace salefacts
