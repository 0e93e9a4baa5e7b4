#include "receivables.h"

QString openReceivablesSql()
{
    // The collections are summed per receivable by its key: a grouping of the whole collection
    // table, joined afterwards, reads every company's rows for each use, which the per-customer
    // credit makes once per customer.
    const QString collected = QStringLiteral(
        "COALESCE((SELECT SUM(C.APPAMT) FROM S_CREDIT C WHERE C.COMPANY = A.COMPANY AND C.STORECD = A.STORECD"
        " AND C.ORDDT = A.ORDDT AND C.ORDSEQ = A.ORDSEQ AND C.PAYSEQ = A.PAYSEQ AND C.FINISHYN = 'Y'), 0)");
    return QStringLiteral("(SELECT A.COMPANY, A.STORECD, A.ORDDT, A.ORDSEQ, A.PAYSEQ, %1 AS COLLECTED, A.APPAMT - %1 AS OPENAMT"
                          " FROM S_ADJUST A"
                          " WHERE A.COMPANY = ? AND A.STORECD = ? AND A.PAYNAME = '미수금' AND COALESCE(A.FINISHYN, '') <> 'Y')")
        .arg(collected);
}

QString creditAmountSql(QChar mark)
{
    // The receivables' two values, company and shop, are the function's first two.
    QString receivables = openReceivablesSql();
    qsizetype at = 0;
    for (int n = 1; n <= 2; ++n) {
        at = receivables.indexOf(QLatin1Char('?'), at);
        const QString numbered = QString(mark) + QString::number(n);
        receivables.replace(at, 1, numbered);
        at += numbered.size();
    }
    return QStringLiteral("SELECT COALESCE(SUM(R.OPENAMT), 0) FROM S_ORDERHEAD H JOIN %1 R"
                          " ON R.COMPANY = H.COMPANY AND R.STORECD = H.STORECD AND R.ORDDT = H.ORDDT AND R.ORDSEQ = H.ORDSEQ"
                          " WHERE H.COMPANY = %2 AND H.STORECD = %3 AND H.SCHOOLCD = %4 AND H.CUSTNAME = %5 AND H.CUSTTEL = %6")
        .arg(receivables, QString(mark) + QLatin1Char('1'), QString(mark) + QLatin1Char('2'), QString(mark) + QLatin1Char('3'),
             QString(mark) + QLatin1Char('4'), QString(mark) + QLatin1Char('5'));
}
