/*
 * Runs the read-only search behind the lookup dialog: one select on C_BRAND, whose rows come back
 * as code and name pairs in code order.
 */
#include "brandlookup.h"

#include "database.h"
#include "login.h"

std::optional<QList<LookupRow>> BrandLookup::query(const QString& kind, const QString& name) const
{
    QString sql;
    SqlParams params;
    if (kind == kBrandKind) {
        sql = QStringLiteral(" SELECT '' AS SEL, BRANDCD, BRANDNAME \r\n"
                             "   FROM C_BRAND \r\n"
                             "  WHERE COMPANY = ? ");
        params << gsCompany;
        // Trimmed first, so a name of blanks alone lists every brand; " ab " finds a stored "AB"
        // but not "ABC".
        const QString typed = name.trimmed();
        if (!typed.isEmpty()) {
            // An exact name, compared as the server compared texts: letter case and trailing
            // blanks do not count.
            sql += QStringLiteral("\r\n    AND UPPER(RTRIM(BRANDNAME)) = UPPER(?) ");
            params << typed;
        }
        sql += QStringLiteral("\r\n  ORDER BY BRANDCD ");
    }
    const std::optional<RecordSet> rs = db::select(sql, params);
    // A failed read is kept apart from an empty list, which means that no brand matched.
    if (!rs)
        return std::nullopt;
    QList<LookupRow> rows;
    rows.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r)
        rows << LookupRow{rs->text(r, QStringLiteral("BRANDCD")), rs->text(r, QStringLiteral("BRANDNAME"))};
    return rows;
}
