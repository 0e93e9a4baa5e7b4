#include "itemcodetable.h"

#include "itemcode.h"

namespace salefacts {

SqlStatement itemCodesCteSql(const QString& company)
{
    // The cast gives the code the text affinity of the lines' column, without which SQLite
    // cannot index it.
    return {QStringLiteral("ITEM_CODES AS MATERIALIZED (SELECT IC.COMPANY, CAST(%1 AS VARCHAR(20)) AS UNIFORMCD, IC.UNITYPE, IC.SEASON,"
                           " IC.UNIFORMNAME, IC.DISP_SEQ, IC.DIVIDE, IC.UNIFORMCOMSEQ, IC.SUBMAIN, IC.USEYN"
                           " FROM C_UNIFORM IC WHERE IC.COMPANY = ?)")
                .arg(itemCodeSql(QStringLiteral("IC"))),
            {company}};
}

QString itemCodesJoinSql(const QString& item, const QString& line)
{
    return QStringLiteral("LEFT JOIN ITEM_CODES %1 ON %1.COMPANY = %2.COMPANY AND %1.UNIFORMCD = %2.UNIFORMCD").arg(item, line);
}

}  // namespace salefacts
