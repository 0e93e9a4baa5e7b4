/*
 * Builds item codes and the sort orders that use them, in C++ and as SQL text. The two forms of
 * the code must change together, or codes built here would no longer match those built by the
 * database.
 */
#include "itemcode.h"

namespace {

// RTRIM's rule: trailing spaces only, so the C++ code equals the SQL one character for character.
QString rtrimBlanks(const QString& text)
{
    qsizetype e = text.size();
    while (e > 0 && text.at(e - 1) == QLatin1Char(' '))
        --e;
    return text.left(e);
}

QString column(const QString& alias, const char* name)
{
    // An empty alias gives the bare name, without a leading dot.
    const QString bare = QString::fromLatin1(name);
    return alias.isEmpty() ? bare : alias + QLatin1Char('.') + bare;
}

}  // namespace

QString itemCode(const QString& season, const QString& divide, const QString& seq, const QString& comSeq)
{
    // "N", "B", "01" and "02 " give "NB0102". A sequence "1" becomes "1 " and "123" is cut to
    // "12", which keeps later parts in place.
    return rtrimBlanks(season) + rtrimBlanks(divide) + rtrimBlanks(seq).leftJustified(2, QLatin1Char(' '), true)
        + rtrimBlanks(comSeq);
}

QString itemCodeSql(const QString& alias)
{
    // Adding two blanks before SUBSTR pads a short sequence, and the length of 2 cuts a long one.
    return QStringLiteral("(RTRIM(%1) || RTRIM(%2) || SUBSTR(RTRIM(%3) || '  ', 1, 2) || RTRIM(%4))")
        .arg(column(alias, "SEASON"), column(alias, "DIVIDE"), column(alias, "UNIFORMSEQ"),
             column(alias, "UNIFORMCOMSEQ"));
}

QString baseItemCode(const QString& itemCode)
{
    return itemCode.left(4);
}

QString teenScope(const QString& levelCode)
{
    return levelCode.trimmed() == QLatin1String("3") ? QStringLiteral("L") : QStringLiteral("H");
}

QString genderDivision(const QString& genderCode)
{
    const QString g = genderCode.trimmed();
    if (g == QLatin1String("B"))
        return QStringLiteral("1");
    if (g == QLatin1String("G"))
        return QStringLiteral("2");
    return QString();
}

QString mainItemButtonOrderSql(const QString& schoolRowAlias, const QString& itemAlias)
{
    // Subqueries rather than joins, so the caller's FROM stays its own; both keys are unique.
    return QStringLiteral(
               "COALESCE(%1, 99), "
               "COALESCE((SELECT ORD_UT.DISP_SEQ FROM C_COMCODE ORD_UT WHERE ORD_UT.COMPANY = %2 "
               "AND ORD_UT.L_GRP_COD = '01' AND ORD_UT.S_GRP_COD = %3 AND ORD_UT.USEYN = 'Y'), 9), "
               "(SELECT ORD_IG.DISP_SEQ FROM C_GONGTONG ORD_IG WHERE ORD_IG.L_GRP_COD = '28' "
               "AND ORD_IG.S_GRP_COD = %4) NULLS FIRST, %5")
        .arg(column(schoolRowAlias, "DISP_SEQ"), column(itemAlias, "COMPANY"), column(itemAlias, "UNITYPE"),
             column(itemAlias, "SUBMAIN"), itemCodeSql(itemAlias));
}

QString separateItemButtonOrderSql(const QString& schoolRowAlias, const QString& itemAlias)
{
    // The item code settles ties, so buttons with equal or missing order numbers keep a fixed
    // order.
    return column(schoolRowAlias, "DISP_SEQ") + QStringLiteral(" NULLS FIRST, ") + itemCodeSql(itemAlias);
}
