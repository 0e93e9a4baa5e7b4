#include "sizeheaderrows.h"

#include "database.h"

#include <QRegularExpression>

namespace {

QString labelColumns()
{
    QStringList out;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        out << QStringLiteral("C%1").arg(slot, 2, 10, QLatin1Char('0'));
    return out.join(QStringLiteral(", "));
}

// The brand's tables of one size year and teen scope, by size table.
std::optional<QList<SizeTableLabels>> tablesOfYear(const QString& company, const QString& brandCd,
                                                   const QString& teenScope, const QString& yyyy)
{
    if (yyyy.isEmpty())
        return QList<SizeTableLabels>();
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral(" SELECT SIZETAB, %1 FROM C_BRANDSIZE "
                       "  WHERE COMPANY = ? AND BRANDCD = ? AND TEENSCOPE = ? AND YYYY = ? ")
            .arg(labelColumns()),
        {company, brandCd, teenScope, yyyy});
    if (!rs)
        return std::nullopt;
    QList<SizeTableLabels> out;
    for (int r = 0; r < rs->rowCount(); ++r) {
        SizeTableLabels t{rs->text(r, QStringLiteral("SIZETAB")).trimmed(), {}};
        for (int slot = 1; slot <= kSizeSlots; ++slot)
            t.labels << rs->text(r, QStringLiteral("C%1").arg(slot, 2, 10, QLatin1Char('0')));
        out << t;
    }
    return out;
}

void appendTable(QList<SizeTableLabels>* rows, const QList<SizeTableLabels>& tables, const QString& sizeTab)
{
    for (const SizeTableLabels& t : tables) {
        if (t.sizeTab == sizeTab) {
            rows->append(t);
            return;
        }
    }
}

}  // namespace

std::optional<QList<SizeTableLabels>> sizeHeaderRows(const QString& company, const QString& storeCd,
                                                     const QString& teenScope, const QString& brandCd)
{
    const std::optional<RecordSet> store = db::select(
        QStringLiteral(" SELECT BRANDCD, CURRYYYY FROM C_STORE WHERE COMPANY = ? AND STORECD = ? "),
        {company, storeCd.trimmed()});
    if (!store)
        return std::nullopt;
    if (store->isEmpty())
        return QList<SizeTableLabels>();
    const QString brand = store->text(0, QStringLiteral("BRANDCD")).trimmed();
    if (!brandCd.trimmed().isEmpty() && brand != brandCd.trimmed())
        return QList<SizeTableLabels>();
    const QString current = store->text(0, QStringLiteral("CURRYYYY")).trimmed();
    const QString scope = teenScope.trimmed();

    const std::optional<QString> currentYear = sizeYear(company, brand, current);
    if (!currentYear)
        return std::nullopt;

    // A shop without a model year of four digits reaches back to the brand's first size year.
    static const QRegularExpression fourDigits(QStringLiteral("^[0-9]{4}$"));
    const QString after = fourDigits.match(current).hasMatch()
        ? QStringLiteral("%1").arg(current.toInt() - 4, 4, 10, QLatin1Char('0'))
        : QString();
    const std::optional<RecordSet> early = db::select(
        QStringLiteral(" SELECT COALESCE((SELECT MIN(YYYY) FROM C_BRANDSIZE "
                       "                   WHERE COMPANY = ? AND BRANDCD = ? AND YYYY > ?), "
                       "                 SUBSTR(q_now(), 1, 4)) AS YYYY "),
        {company, brand, after});
    if (!early)
        return std::nullopt;
    const QString earliestYear = early->isEmpty() ? QString() : early->text(0, QStringLiteral("YYYY"));

    const std::optional<QList<SizeTableLabels>> earliest = tablesOfYear(company, brand, scope, earliestYear);
    const std::optional<QList<SizeTableLabels>> inForce = tablesOfYear(company, brand, scope, *currentYear);
    if (!earliest || !inForce)
        return std::nullopt;

    QList<SizeTableLabels> rows;
    appendTable(&rows, *earliest, QStringLiteral("J"));
    for (const char* tab : {"X", "J", "P", "T"})
        appendTable(&rows, *inForce, QLatin1String(tab));
    return rows;
}
