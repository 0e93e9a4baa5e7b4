#include "g2bpurchase.h"

namespace g2b {

QString paidPurchasesSql(const PurchaseScope& scope, SqlParams& params)
{
    QString sql = QStringLiteral(
        "(SELECT H.COMPANY, H.STORECD, H.ORDDT, H.ORDSEQ, H.YYYY, H.SCHOOLCD, H.BILLNO, H.G2BAMT, H.HANDDT, "
        "H.SCHBAN, H.SCHBUN, H.SCHDIV, H.CUSTNAME, H.CUSTTEL, ST.BRANDCD, ST.STOREFULLNAME "
        "FROM S_ORDERHEAD H "
        "JOIN C_STORE ST ON ST.COMPANY = H.COMPANY AND ST.STORECD = H.STORECD "
        "WHERE H.COMPANY = ? AND H.YYYY = ? AND H.BILLNO > '' AND H.STATNM = '완료' "
        "AND COALESCE(H.CANCELDT, '') = '' AND H.G2BAMT > 0");
    params << scope.company << scope.year;
    if (!scope.school.isEmpty()) {
        sql += QStringLiteral(" AND H.SCHOOLCD = ?");
        params << scope.school;
    }
    if (scope.withLines)
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM S_ORDERDETAIL D WHERE D.COMPANY = H.COMPANY "
                              "AND D.STORECD = H.STORECD AND D.ORDDT = H.ORDDT AND D.ORDSEQ = H.ORDSEQ)");
    return sql + QLatin1Char(')');
}

QString periodTestSql(const QString& saleAlias, const QString& contractAlias)
{
    return QStringLiteral("(%1.HANDDT >= REPLACE(%2.STARTDT, '-', '') AND %1.HANDDT <= REPLACE(%2.ENDDT, '-', ''))")
        .arg(saleAlias, contractAlias);
}

}  // namespace g2b
