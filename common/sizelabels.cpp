#include "sizelabels.h"

#include "database.h"

#include <QRegularExpression>

namespace {

// The year rule as one expression with its values. The years are four-digit texts, so their text
// order is their numeric order; a reference year of another shape would compare wrongly ("abcd"
// sorts after every year) and is left out of the comparison.
SqlStatement yearRule(const QString& company, const QString& brandCd, const QString& referenceYear)
{
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    const QString brand = brandCd.trimmed();
    const QString reference = referenceYear.trimmed();
    const QString currentYear = QStringLiteral(
        "(SELECT MAX(YYYY) FROM C_BRANDSIZE WHERE COMPANY = ? AND BRANDCD = ? AND YYYY = SUBSTR(q_now(), 1, 4))");
    if (!fourDigits.match(reference).hasMatch())
        return {currentYear, {company, brand}};
    return {QStringLiteral("COALESCE((SELECT MAX(YYYY) FROM C_BRANDSIZE WHERE COMPANY = ? AND BRANDCD = ? AND YYYY <= ?), ")
                + currentYear + QLatin1Char(')'),
            {company, brand, reference, company, brand}};
}

QString labelColumn(int slot) { return QStringLiteral("C%1").arg(slot, 2, 10, QLatin1Char('0')); }

QString labelColumns(const QString& prefix, bool orEmpty)
{
    QStringList out;
    for (int slot = 1; slot <= kSizeSlots; ++slot) {
        const QString column = labelColumn(slot);
        out << (orEmpty ? QStringLiteral("COALESCE(%1%2, '') AS %2").arg(prefix, column) : prefix + column);
    }
    return out.join(QStringLiteral(", "));
}

QStringList labelsOfRow(const RecordSet& rs, int row)
{
    QStringList labels;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        labels << rs.text(row, labelColumn(slot));
    return labels;
}

}  // namespace

std::optional<QString> sizeYear(const QString& company, const QString& brandCd, const QString& referenceYear)
{
    const SqlStatement rule = yearRule(company, brandCd, referenceYear);
    const std::optional<RecordSet> rs = db::select(QStringLiteral(" SELECT ") + rule.sql + QStringLiteral(" AS YYYY "), rule.params);
    if (!rs)
        return std::nullopt;
    return rs->isEmpty() ? QString() : rs->text(0, QStringLiteral("YYYY"));
}

std::optional<QString> currentModelYear(const QString& company)
{
    // A shop saved without a model year holds a blank, which MAX would take over the server's year
    // when no shop has one.
    return db::scalar<QString>(
        QStringLiteral(" SELECT COALESCE(MAX(CASE WHEN TRIM(CURRYYYY) <> '' THEN TRIM(CURRYYYY) END), SUBSTR(q_now(), 1, 4)) "
                       "   FROM C_STORE WHERE COMPANY = ? "),
        {company});
}

std::optional<QStringList> sizeLabels(const QString& company, const QString& brandCd, const QString& teenScope,
                                      const QString& sizeTab, const QString& referenceYear)
{
    const SqlStatement rule = yearRule(company, brandCd, referenceYear);
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral(" SELECT %1 FROM C_BRANDSIZE "
                       " WHERE COMPANY = ? AND BRANDCD = ? AND TEENSCOPE = ? AND SIZETAB = ? AND YYYY = %2 ")
            .arg(labelColumns(QString(), false), rule.sql),
        SqlParams{company, brandCd.trimmed(), teenScope.trimmed(), sizeTab.trimmed()} + rule.params);
    if (!rs)
        return std::nullopt;
    if (rs->isEmpty())
        return QStringList(kSizeSlots, QString());
    return labelsOfRow(*rs, 0);
}

std::optional<QList<SizeTableLabels>> sizeLabelsOfBrand(const QString& company, const QString& brandCd,
                                                       const QString& teenScope, const QString& referenceYear)
{
    const SqlStatement rule = yearRule(company, brandCd, referenceYear);
    // Size tables are the codes of group 26 whatever their use flag, as the brand master shows
    // them, plus a stored table the codes no longer hold, so that no stored label goes unseen.
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral(" WITH IN_FORCE AS ( "
                       "   SELECT SIZETAB, %1 FROM C_BRANDSIZE "
                       "    WHERE COMPANY = ? AND BRANDCD = ? AND TEENSCOPE = ? AND YYYY = %2 ), "
                       " TABS AS ( "
                       "   SELECT S_GRP_COD AS SIZETAB FROM C_GONGTONG WHERE L_GRP_COD = '26' "
                       "   UNION SELECT SIZETAB FROM IN_FORCE ) "
                       " SELECT T.SIZETAB, %3 "
                       "   FROM TABS T "
                       "   LEFT JOIN IN_FORCE F ON F.SIZETAB = T.SIZETAB "
                       "   LEFT JOIN C_GONGTONG G ON G.L_GRP_COD = '26' AND G.S_GRP_COD = T.SIZETAB "
                       "  ORDER BY CASE WHEN G.S_GRP_COD IS NULL THEN 1 ELSE 0 END, G.DISP_SEQ NULLS LAST, T.SIZETAB ")
            .arg(labelColumns(QString(), false), rule.sql, labelColumns(QStringLiteral("F."), true)),
        SqlParams{company, brandCd.trimmed(), teenScope.trimmed()} + rule.params);
    if (!rs)
        return std::nullopt;
    QList<SizeTableLabels> tables;
    for (int r = 0; r < rs->rowCount(); ++r)
        tables.append({rs->text(r, QStringLiteral("SIZETAB")), labelsOfRow(*rs, r)});
    return tables;
}
