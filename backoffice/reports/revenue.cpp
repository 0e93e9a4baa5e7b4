#include "revenue.h"

#include "itemcode.h"
#include "salefacts.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <algorithm>
#include <array>
#include <bit>
#include <functional>
#include <utility>

namespace {

// The cash, card and account parts of a payment or collection line, and its cash-receipt mark.
QString tenderColumns(const QString& a)
{
    return QStringLiteral(
               "CASE WHEN %1.PAYNAME IN ('현금', '현금취소') THEN %1.APPAMT ELSE 0 END AS CASHAMT,\r\n"
               "CASE WHEN %1.PAYNAME IN ('카드', '카드취소') THEN %1.APPAMT ELSE 0 END AS CARDAMT,\r\n"
               "CASE WHEN %1.PAYNAME IN ('계좌', '계좌취소') THEN %1.APPAMT ELSE 0 END AS ACCAMT,\r\n")
        .arg(a);
}
QString markColumn(const QString& a)
{
    return QStringLiteral("CASE WHEN %1.PAYTYPE IN ('소득공제', '사업증빙') THEN '○'\r\n"
                          "     WHEN COALESCE(%1.PAYTYPE, '') IN ('미발행', '') AND %1.PAYNAME IN ('현금', '계좌') THEN '―'\r\n"
                          "     ELSE '' END AS PAYSIMBLE")
        .arg(a);
}
QString sameLine(const QString& a, const QString& b, bool withPaySeq)
{
    QString s = QStringLiteral("%2.COMPANY = %1.COMPANY AND %2.STORECD = %1.STORECD AND %2.ORDDT = %1.ORDDT AND %2.ORDSEQ = %1.ORDSEQ")
                    .arg(a, b);
    if (withPaySeq)
        s += QStringLiteral(" AND %2.PAYSEQ = %1.PAYSEQ").arg(a, b);
    return s;
}

// The sources of one half of the base chain: the company's billed completed orders with their sold
// (or returned) lines, shop and school, narrowed by model years, shop, brand and level. The orders'
// alteration and parcel sums are each reader's own look-up by the order's key.
void appendLineSources(const Revenue::BaseFilter& f, bool returns, QStringList* sql, SqlParams* p)
{
    *sql << QStringLiteral("  FROM S_ORDERHEAD OH")
         << QStringLiteral("  JOIN %1 OD ON OD.COMPANY = OH.COMPANY AND OD.STORECD = OH.STORECD AND OD.ORDDT = OH.ORDDT AND OD.ORDSEQ = OH.ORDSEQ")
                .arg(returns ? QStringLiteral("S_RETURN") : QStringLiteral("S_ORDERDETAIL"))
         << QStringLiteral("  JOIN C_STORE ST ON ST.COMPANY = OH.COMPANY AND ST.STORECD = OH.STORECD")
         << QStringLiteral("  LEFT JOIN C_SCHOOL SC ON SC.COMPANY = OH.COMPANY AND SC.SCHOOLCD = OH.SCHOOLCD")
         << QStringLiteral("  WHERE OH.COMPANY = ? AND ") + salefacts::billedCompleteSql(QStringLiteral("OH"));
    *p << f.company;
    const SqlStatement years = salefacts::modelYearBetweenSql(QStringLiteral("OD.YYYY"), f.yy1, f.yy2);
    *sql << QStringLiteral("  AND ") + years.sql;
    *p += years.params;
    if (!f.store.isEmpty()) {
        *sql << QStringLiteral("  AND OH.STORECD = ?");
        *p << f.store;
    }
    if (!f.brand.isEmpty()) {
        *sql << QStringLiteral("  AND ST.BRANDCD = ?");
        *p << f.brand;
    }
    const SqlStatement level = salefacts::schoolLevelSql(
        QStringLiteral("SC.SCHOOLLEVEL"), f.middleAndHigh ? salefacts::LevelChoice::MiddleHigh : salefacts::LevelChoice::One, f.level);
    if (!level.sql.isEmpty()) {
        *sql << QStringLiteral("  AND ") + level.sql;
        *p += level.params;
    }
}

QString kindPrefix(Revenue::SaleKind kind)
{
    switch (kind) {
    case Revenue::SaleKind::Card: return QStringLiteral("카드");
    case Revenue::SaleKind::Cash: return QStringLiteral("현금");
    case Revenue::SaleKind::Account: return QStringLiteral("계좌");
    case Revenue::SaleKind::Receivable: return QStringLiteral("미수금");
    default: return {};
    }
}

}  // namespace

Outcome Revenue::slipList(const SlipFilter& f, RecordSet* rows) const
{
    if (f.start.isValid() && f.end.isValid() && f.start > f.end)
        return Outcome::refused(8075);

    const QString prefix = kindPrefix(f.kind);
    const QString prefixTest = QStringLiteral(" AND %1.PAYNAME LIKE ? ESCAPE '\\'");
    const QString prefixValue = db::likeEscape(prefix) + QLatin1Char('%');
    SqlParams p;

    QStringList sql;
    // The orders the filters keep, so that only their payment lines are read. Written into each
    // reader rather than kept aside, so that the planner sees the heads' own figures and reads the
    // period's lines by their approval time instead of every order of the shop's history.
    sql << QStringLiteral("WITH KO AS NOT MATERIALIZED (")
        << QStringLiteral("  SELECT OH.COMPANY, OH.STORECD, OH.ORDDT, OH.ORDSEQ FROM S_ORDERHEAD OH")
        << QStringLiteral("  LEFT JOIN C_STORE ST ON ST.COMPANY = OH.COMPANY AND ST.STORECD = OH.STORECD")
        << QStringLiteral("  WHERE OH.COMPANY = ? AND ") + salefacts::billedCompleteSql(QStringLiteral("OH"));
    p << f.company;
    if (!f.brand.isEmpty()) {
        sql << QStringLiteral("  AND ST.BRANDCD = ?");
        p << f.brand;
    }
    if (!f.store.isEmpty()) {
        sql << QStringLiteral("  AND OH.STORECD = ?");
        p << f.store;
    }
    if (!f.school.isEmpty()) {
        sql << QStringLiteral("  AND OH.SCHOOLCD = ?");
        p << f.school;
    }
    sql << QStringLiteral("), BB AS (");
    // Each movement is held to the period on its own approval time, before any grouping, so a
    // movement after the period cannot carry a group's date past it.
    const QString inPeriod = QStringLiteral(" AND %1.APPDTTM >= ? AND %1.APPDTTM < ?");
    const SqlParams period{f.start.toString(QStringLiteral("yyMMdd")), f.end.addDays(1).toString(QStringLiteral("yyMMdd"))};
    // Payment lines without collections; a card voided at the checkout stays with the sale.
    sql << QStringLiteral("  SELECT A.COMPANY, A.STORECD, A.ORDDT, A.ORDSEQ, SUBSTR(A.APPDTTM, 1, 6) AS SALEDT, SUBSTR(A.APPDTTM, 7, 4) AS SALETM,")
        << QStringLiteral("  CASE WHEN %1 THEN '반품' ELSE '판매' END AS SALEGB,").arg(salefacts::refundLineSql(QStringLiteral("A")))
        << tenderColumns(QStringLiteral("A"))
        << QStringLiteral("  CASE WHEN A.PAYNAME = '미수금' THEN A.APPAMT")
        << QStringLiteral("       WHEN A.PAYNAME = '미수금취소' THEN CASE WHEN EXISTS (SELECT 1 FROM S_CREDIT C0 WHERE ")
               + sameLine(QStringLiteral("A"), QStringLiteral("C0"), false) + QStringLiteral(") THEN 0 ELSE A.APPAMT END")
        << QStringLiteral("       ELSE 0 END AS CREDAMT,")
        << markColumn(QStringLiteral("A"))
        << QStringLiteral("  FROM S_ADJUST A JOIN KO ON ") + sameLine(QStringLiteral("KO"), QStringLiteral("A"), false)
        << QStringLiteral("  WHERE NOT EXISTS (SELECT 1 FROM S_CREDIT C1 WHERE ") + sameLine(QStringLiteral("A"), QStringLiteral("C1"), true)
               + QStringLiteral(")") + inPeriod.arg(QStringLiteral("A")) + (prefix.isEmpty() ? QString() : prefixTest.arg(QStringLiteral("A")));
    p += period;
    if (!prefix.isEmpty())
        p << prefixValue;
    // Receivable lines collected later count as sale amounts at the sale, one row per collection.
    sql << QStringLiteral("  UNION ALL")
        << QStringLiteral("  SELECT A.COMPANY, A.STORECD, A.ORDDT, A.ORDSEQ, SUBSTR(A.APPDTTM, 1, 6), SUBSTR(A.APPDTTM, 7, 4), '판매',")
        << QStringLiteral("  0, 0, 0, C.APPAMT, ''")
        << QStringLiteral("  FROM S_ADJUST A JOIN KO ON ") + sameLine(QStringLiteral("KO"), QStringLiteral("A"), false)
        << QStringLiteral("  JOIN S_CREDIT C ON ") + sameLine(QStringLiteral("A"), QStringLiteral("C"), true)
        << QStringLiteral("  WHERE C.PAYNAME NOT LIKE '%취소'") + inPeriod.arg(QStringLiteral("A"))
               + (prefix.isEmpty() ? QString() : prefixTest.arg(QStringLiteral("A")));
    p += period;
    if (!prefix.isEmpty())
        p << prefixValue;
    // The collections themselves.
    sql << QStringLiteral("  UNION ALL")
        << QStringLiteral("  SELECT C.COMPANY, C.STORECD, C.ORDDT, C.ORDSEQ, SUBSTR(C.APPDTTM, 1, 6), SUBSTR(C.APPDTTM, 7, 4),")
        << QStringLiteral("  CASE WHEN C.PAYNAME LIKE '%취소' THEN '반품' ELSE '수금' END,")
        << tenderColumns(QStringLiteral("C"))
        << QStringLiteral("  CASE WHEN C.PAYNAME IN ('미수금', '미수금취소') THEN C.APPAMT ELSE 0 END,")
        << markColumn(QStringLiteral("C"))
        << QStringLiteral("  FROM S_CREDIT C JOIN KO ON ") + sameLine(QStringLiteral("KO"), QStringLiteral("C"), false)
        << QStringLiteral("  WHERE EXISTS (SELECT 1 FROM S_ADJUST A2 WHERE ") + sameLine(QStringLiteral("C"), QStringLiteral("A2"), true)
               + QStringLiteral(")") + inPeriod.arg(QStringLiteral("C")) + (prefix.isEmpty() ? QString() : prefixTest.arg(QStringLiteral("C")));
    p += period;
    if (!prefix.isEmpty())
        p << prefixValue;
    sql << QStringLiteral("), AJ AS (")
        << QStringLiteral("  SELECT COMPANY, STORECD, ORDDT, ORDSEQ, SALEGB, MAX(SALEDT) AS SALEDT, MAX(SALETM) AS SALETM,")
        << QStringLiteral("  SUM(CASHAMT) AS CASHAMT, SUM(CARDAMT) AS CARDAMT, SUM(ACCAMT) AS ACCAMT, SUM(CREDAMT) AS CREDAMT,")
        << QStringLiteral("  MAX(PAYSIMBLE) AS PAYSIMBLE")
        << QStringLiteral("  FROM BB")
        << QStringLiteral("  GROUP BY COMPANY, STORECD, ORDDT, ORDSEQ, SALEGB")
        << QStringLiteral(")");
    sql << QStringLiteral("SELECT ST.STORENAME,")
        << QStringLiteral("  SUBSTR(AJ.SALEDT, 1, 2) || '-' || SUBSTR(AJ.SALEDT, 3, 2) || '-' || SUBSTR(AJ.SALEDT, 5, 2)")
        << QStringLiteral("    || ' (' || SUBSTR(AJ.SALETM, 1, 2) || ':' || SUBSTR(AJ.SALETM, 3, 2) || ')' AS SALETIME,")
        << QStringLiteral("  OH.BILLNO, AJ.SALEGB, SC.SCHOOLNAME, SUBSTR(OH.SCHDIV, 3, 2) AS GENDER, OH.CUSTNAME, OH.CUSTTEL,")
        << QStringLiteral("  CASE AJ.SALEGB WHEN '판매' THEN OH.RECVAMT + OH.G2BAMT WHEN '수금' THEN 0")
        << QStringLiteral("       ELSE OH.CANCELG2BAMT + AJ.CARDAMT + AJ.CASHAMT + AJ.ACCAMT + AJ.CREDAMT END AS SALEAMT,")
        << QStringLiteral("  CASE AJ.SALEGB WHEN '판매' THEN OH.G2BAMT WHEN '수금' THEN 0 ELSE OH.CANCELG2BAMT END AS G2BAMT,")
        << QStringLiteral("  AJ.CARDAMT, AJ.CASHAMT, AJ.ACCAMT,")
        << QStringLiteral("  CASE WHEN AJ.SALEGB = '수금' THEN 0 - (AJ.CARDAMT + AJ.CASHAMT + AJ.ACCAMT) ELSE AJ.CREDAMT END AS CREDAMT,")
        << QStringLiteral("  0 AS DISTAMT, AJ.PAYSIMBLE,")
        << QStringLiteral("  CASE WHEN AJ.SALEGB = '판매' THEN '' ELSE COALESCE((SELECT MAX(RT.RETMEMO) FROM S_RETURN RT WHERE ")
               + sameLine(QStringLiteral("AJ"), QStringLiteral("RT"), false) + QStringLiteral("), '') END AS RETMEMO,")
        << QStringLiteral("  OH.STORECD, OH.ORDDT, OH.ORDSEQ")
        << QStringLiteral("FROM S_ORDERHEAD OH")
        << QStringLiteral("JOIN AJ ON ") + sameLine(QStringLiteral("OH"), QStringLiteral("AJ"), false)
        << QStringLiteral("LEFT JOIN C_STORE ST ON ST.COMPANY = OH.COMPANY AND ST.STORECD = OH.STORECD")
        << QStringLiteral("LEFT JOIN C_SCHOOL SC ON SC.COMPANY = OH.COMPANY AND SC.SCHOOLCD = OH.SCHOOLCD")
        << QStringLiteral("WHERE OH.COMPANY = ? AND ") + salefacts::billedCompleteSql(QStringLiteral("OH"));
    p << f.company;
    if (f.kind == SaleKind::Returns)
        sql << QStringLiteral("  AND AJ.SALEGB = '반품'");
    const QString name = f.name.trimmed();
    if (!name.isEmpty()) {
        sql << QStringLiteral("  AND LOWER(OH.CUSTNAME) LIKE LOWER(?) ESCAPE '\\'");
        p << QLatin1Char('%') + db::likeEscape(name) + QLatin1Char('%');
    }
    sql << QStringLiteral("ORDER BY ST.STORENAME NULLS FIRST, AJ.SALEDT || AJ.SALETM DESC, OH.BILLNO DESC NULLS LAST, AJ.SALEGB DESC");

    const std::optional<RecordSet> rs = db::selectReport(sql.join(QStringLiteral("\r\n")), p);
    if (!rs)
        return Outcome::failed();
    *rows = *rs;
    return Outcome::done();
}

std::optional<RecordSet> Revenue::slipSchools(const QString& company, const QString& brand, const QString& store) const
{
    QStringList sql{QStringLiteral("SELECT DISTINCT SC.SCHOOLCD, SC.SCHOOLNAME"),
                    QStringLiteral("FROM C_SCHOOL SC"),
                    QStringLiteral("JOIN C_STORESCHOOL SS ON SS.COMPANY = SC.COMPANY AND SS.SCHOOLCD = SC.SCHOOLCD"),
                    QStringLiteral("JOIN C_STORE ST ON ST.COMPANY = SS.COMPANY AND ST.STORECD = SS.STORECD"),
                    QStringLiteral("WHERE ST.COMPANY = ? AND SC.USEYN = 'Y' AND SS.USEYN = 'Y' AND ST.USEYN = 'Y'")};
    SqlParams p{company};
    if (!store.isEmpty()) {
        sql << QStringLiteral("  AND SS.STORECD = ?");
        p << store;
    }
    if (!brand.isEmpty()) {
        sql << QStringLiteral("  AND ST.BRANDCD = ?");
        p << brand;
    }
    sql << QStringLiteral("ORDER BY SC.SCHOOLNAME NULLS FIRST");
    return db::select(sql.join(QStringLiteral("\r\n")), p);
}

// ---------------------------------------------------------------------------------------------
// Revenue by day and by school.

int Revenue::SlipDay::customers(bool lead) const
{
    return std::popcount(lead ? leadGenders : generalGenders);
}

bool Revenue::SlipDay::chargesToLead() const
{
    if (!hasGeneral)
        return true;
    if (!hasLead)
        return false;
    return qAbs(amountLead) >= qAbs(amountGeneral);
}

Outcome Revenue::slipDays(const BaseFilter& f, QList<SlipDay>* days) const
{
    if (f.start.isValid() && f.end.isValid() && f.start > f.end)
        return Outcome::refused(8075);
    const QString start = f.start.toString(QStringLiteral("yyyyMMdd"));
    const QString end = f.end.toString(QStringLiteral("yyyyMMdd"));
    QStringList sql{QStringLiteral("WITH TEMP01 AS (")};
    SqlParams p;
    for (const bool returns : {false, true}) {
        const QString sign = returns ? QStringLiteral("0 - ") : QString();
        const QString date = returns ? QStringLiteral("OD.RETDT") : QStringLiteral("OH.HANDDT");
        if (returns)
            sql << QStringLiteral("  UNION ALL");
        sql << QStringLiteral("  SELECT OH.STORECD, ST.STORENAME, OH.ORDDT, OH.ORDSEQ, %1 AS HANDDT,").arg(date)
            << QStringLiteral("  %1OD.AMT AS AMT, %1OH.DCAMT AS DCAMT, %2 AS SIGN,").arg(sign, returns ? QStringLiteral("-1") : QStringLiteral("1"))
            << QStringLiteral("  ") + salefacts::itemGenderSql(QStringLiteral("OD.UNIFORMCD")) + QStringLiteral(" AS SCHDIV,")
            << QStringLiteral("  ") + salefacts::purchaseKindSql(QStringLiteral("OD.COMPANY"), QStringLiteral("OD.SCHOOLCD"), QStringLiteral("OD.SEASON"))
                   + QStringLiteral(" AS G2B,")
            << QStringLiteral("  ") + salefacts::levelCaptionSql(QStringLiteral("OH.SCHLEV")) + QStringLiteral(" AS SCHLEV,")
            << QStringLiteral("  OH.SCHOOLCD, SC.SCHOOLNAME, SC.SCHOOLLEVEL");
        appendLineSources(f, returns, &sql, &p);
        sql << QStringLiteral("  AND %1 BETWEEN ? AND ? AND OD.SIZE <> 'A/S'").arg(date);
        p << start << end;
    }
    // The order's alteration and parcel sums are looked up once per group by the order's key: joined
    // to every line they lean on the planner's guess of the lines per order, which misses badly
    // once other companies' orders fill the tables. A group takes them as its rows carry them:
    // positive for a sale, negative for a return, the larger where it holds both.
    const QString groupColumns = QStringLiteral("STORECD, HANDDT, ORDDT, ORDSEQ, STORENAME, G2B, SCHLEV, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL");
    sql << QStringLiteral("), GROUPED AS (")
        << QStringLiteral("  SELECT %1, SUM(AMT) AS AMT, MAX(DCAMT) AS DCAMT, MAX(SIGN) AS HIGH, MIN(SIGN) AS LOW,").arg(groupColumns)
        << QStringLiteral("  MAX(CASE SCHDIV WHEN '1' THEN 1 ELSE 0 END) + MAX(CASE SCHDIV WHEN '2' THEN 2 ELSE 0 END)"
                          " + MAX(CASE WHEN SCHDIV IS NULL THEN 4 ELSE 0 END) AS GENDERS,")
        << QStringLiteral("  COALESCE((SELECT SUM(COALESCE(R.REPAIRAMT, 0)) FROM S_REPAIR R WHERE R.COMPANY = ? AND R.STORECD = T.STORECD"
                          " AND R.ORDDT = T.ORDDT AND R.ORDSEQ = T.ORDSEQ), 0) AS REPAIR,")
        << QStringLiteral("  COALESCE((SELECT SUM(D.DELIVERYAMT) FROM S_DELIVERY D WHERE D.COMPANY = ? AND D.STORECD = T.STORECD"
                          " AND D.ORDDT = T.ORDDT AND D.ORDSEQ = T.ORDSEQ), 0) AS DELIVERY")
        << QStringLiteral("  FROM TEMP01 T GROUP BY %1").arg(groupColumns)
        << QStringLiteral(")")
        << QStringLiteral("SELECT STORECD, STORENAME, ORDDT, ORDSEQ, HANDDT, G2B, SCHLEV, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL, AMT, DCAMT, GENDERS,")
        << QStringLiteral("  CASE WHEN REPAIR >= 0 THEN HIGH * REPAIR ELSE LOW * REPAIR END AS REPAIRAMT,")
        << QStringLiteral("  CASE WHEN DELIVERY >= 0 THEN HIGH * DELIVERY ELSE LOW * DELIVERY END AS DELIVERYAMT")
        << QStringLiteral("FROM GROUPED")
        // Grouped and listed by the same columns, so that one sort serves both; a slip's rows stay
        // in shop, date and slip order.
        << QStringLiteral("ORDER BY %1").arg(groupColumns);
    p << f.company << f.company;
    const std::optional<RecordSet> rs = db::selectReport(sql.join(QStringLiteral("\r\n")), p);
    if (!rs)
        return Outcome::failed();
    // Columns by position once: the loop reads a dozen of them for each of many thousand rows.
    enum { cStore, cStoreName, cOrdDt, cOrdSeq, cDate, cLevel, cSchool, cSchoolName, cSchoolLevel, cDiscount, cAlteration, cParcel,
           cG2b, cAmount, cGenders, cCount };
    static const char* const names[cCount] = {"STORECD", "STORENAME", "ORDDT", "ORDSEQ", "HANDDT", "SCHLEV", "SCHOOLCD", "SCHOOLNAME",
                                              "SCHOOLLEVEL", "DCAMT", "REPAIRAMT", "DELIVERYAMT", "G2B", "AMT", "GENDERS"};
    int at[cCount];
    for (int c = 0; c < cCount; ++c) at[c] = rs->columnIndex(QLatin1String(names[c]));
    auto text = [&](int r, int c) { return rs->textAt(r, at[c]); };
    auto number = [&](int r, int c) { return rs->valueAt(r, at[c]).toLongLong(); };
    const QString lead = QStringLiteral("주관");
    days->clear();
    QHash<QString, int> slipAt;
    for (int r = 0; r < rs->rowCount(); ++r) {
        const QString key = text(r, cStore) + QLatin1Char('|') + text(r, cOrdDt) + QLatin1Char('|')
            + text(r, cOrdSeq) + QLatin1Char('|') + text(r, cDate);
        auto it = slipAt.find(key);
        if (it == slipAt.end()) {
            SlipDay d;
            d.store = text(r, cStore);
            d.storeName = text(r, cStoreName).trimmed();
            d.ordDt = text(r, cOrdDt);
            d.ordSeq = text(r, cOrdSeq);
            d.date = text(r, cDate);
            d.headLevel = text(r, cLevel);
            d.school = text(r, cSchool);
            d.schoolName = text(r, cSchoolName).trimmed();
            d.schoolLevel = text(r, cSchoolLevel).trimmed();
            d.discount = number(r, cDiscount);
            d.alteration = number(r, cAlteration);
            d.parcel = number(r, cParcel);
            days->append(d);
            it = slipAt.insert(key, int(days->size()) - 1);
        }
        SlipDay& d = (*days)[*it];
        // A sale and a return of one day: the charges as sold.
        d.discount = qMax(d.discount, number(r, cDiscount));
        d.alteration = qMax(d.alteration, number(r, cAlteration));
        d.parcel = qMax(d.parcel, number(r, cParcel));
        const unsigned genders = unsigned(number(r, cGenders));
        if (text(r, cG2b) == lead) {
            d.amountLead += number(r, cAmount);
            d.hasLead = true;
            d.leadGenders |= genders;
        } else {
            d.amountGeneral += number(r, cAmount);
            d.hasGeneral = true;
            d.generalGenders |= genders;
        }
    }
    return Outcome::done();
}

QStringList Revenue::dailyGroups(DailySplit split) const
{
    if (split == DailySplit::ByPurchase)
        return {QStringLiteral("주관"), QStringLiteral("일반"), QStringLiteral("합계")};
    return {QStringLiteral("중 등"), QStringLiteral("고 등"), QStringLiteral("합계")};
}

Outcome Revenue::dailyRevenue(const BaseFilter& f, DailySplit split, QList<DailyRow>* rows) const
{
    QList<SlipDay> days;
    const Outcome r = slipDays(f, &days);
    if (!r.ok())
        return r;
    const QStringList groups = dailyGroups(split);
    struct Cell {
        qint64 amount = 0;
        qint64 customers = 0;
    };
    QMap<QString, QString> storeNames;              // by code
    QSet<QString> dates;
    QMap<QString, Cell> cells;                      // store|date|group
    auto add = [&](const SlipDay& d, const QString& group, qint64 amount, int customers) {
        Cell& c = cells[d.store + QLatin1Char('|') + d.date + QLatin1Char('|') + group];
        c.amount += amount;
        c.customers += customers;
    };
    for (const SlipDay& d : days) {
        storeNames.insert(d.store, d.storeName);
        dates.insert(d.date);
        qint64 total = 0;
        if (split == DailySplit::ByPurchase) {
            // The charges count once, with the kind that carries them.
            if (d.hasLead) {
                const qint64 a = d.amountLead + (d.chargesToLead() ? d.charges() : 0);
                add(d, groups[0], a, d.customers(true));
                total += a;
            }
            if (d.hasGeneral) {
                const qint64 a = d.amountGeneral + (d.chargesToLead() ? 0 : d.charges());
                add(d, groups[1], a, d.customers(false));
                total += a;
            }
        } else {
            total = d.amount() + d.charges();
            // Other levels have no row of their own; they count in "합계".
            if (d.headLevel == groups[0] || d.headLevel == groups[1])
                add(d, d.headLevel, total, d.customers());
        }
        // "합계" counts every kind and item gender of the slip, also of another level.
        Cell& sum = cells[d.store + QLatin1Char('|') + d.date + QLatin1Char('|') + groups[2]];
        sum.amount += total;
        sum.customers += d.customers();
    }
    QStringList sortedDates = dates.values();
    std::sort(sortedDates.begin(), sortedDates.end(), std::greater<QString>());
    rows->clear();
    for (auto s = storeNames.cbegin(); s != storeNames.cend(); ++s)
        for (const QString& date : sortedDates)
            for (const QString& g : groups) {
                const Cell c = cells.value(s.key() + QLatin1Char('|') + date + QLatin1Char('|') + g);
                rows->append({s.key(), s.value(), date, g, c.amount, c.customers});
            }
    return Outcome::done();
}

qint64 Revenue::perCustomer(qint64 amount, qint64 customers) const
{
    if (customers <= 0)
        return 0;
    const qint64 q = amount / customers;
    const qint64 rem = amount % customers;
    if (2 * qAbs(rem) >= customers)
        return q + (amount < 0 ? -1 : 1);
    return q;
}

Outcome Revenue::schoolRevenue(const BaseFilter& f, SchoolTable* table) const
{
    QList<SlipDay> days;
    const Outcome r = slipDays(f, &days);
    if (!r.ok())
        return r;
    const QString lead = QStringLiteral("주관");
    const QString general = QStringLiteral("일반");
    const QString middle = QStringLiteral("중 등");
    const QString high = QStringLiteral("고 등");
    const QString total = QStringLiteral("합계");

    // Schools by level group (0 middle, 1 high, 2 other) and name; figures per shop, kind and school.
    QMap<QString, QString> storeNames;
    QMap<std::pair<int, QString>, bool> schools;
    QMap<QString, Figure> cells;  // store|kind|group|name
    auto levelGroup = [](const QString& code) { return code == QLatin1String("1") ? 0 : code == QLatin1String("2") ? 1 : 2; };
    for (const SlipDay& d : days) {
        storeNames.insert(d.store, d.storeName);
        const int g = levelGroup(d.schoolLevel);
        schools.insert({g, d.schoolName}, true);
        for (const bool isLead : {true, false}) {
            if (isLead ? !d.hasLead : !d.hasGeneral)
                continue;
            const qint64 amount = (isLead ? d.amountLead : d.amountGeneral) + (d.chargesToLead() == isLead ? d.charges() : 0);
            Figure& c = cells[d.store + QLatin1Char('|') + (isLead ? lead : general) + QLatin1Char('|') + QString::number(g)
                              + QLatin1Char('|') + d.schoolName];
            c.amount += amount;
            c.customers += d.customers(isLead);
        }
    }

    table->rows.clear();
    table->stores.clear();
    table->storeNames.clear();
    table->figures.clear();
    if (storeNames.isEmpty())
        return Outcome::done();
    table->rows = {{lead, middle}, {lead, high}, {lead, total}, {general, middle}, {general, high}, {general, total},
                   {QStringLiteral("TOTAL"), middle}, {QStringLiteral("TOTAL"), high}, {QStringLiteral("TOTAL"), total}};
    struct SchoolKey {
        QString kind;
        int group;
        QString name;
    };
    QList<SchoolKey> keys;
    for (const int g : {0, 1, 2})
        for (const QString& kind : {lead, general})
            for (auto it = schools.cbegin(); it != schools.cend(); ++it)
                if (it.key().first == g)
                    keys.append({kind, g, it.key().second});
    // Middle and high schools of each kind stand together; other levels follow them all.
    std::stable_sort(keys.begin(), keys.end(), [&](const SchoolKey& a, const SchoolKey& b) {
        auto rank = [&](const SchoolKey& k) { return k.group == 2 ? 10 + (k.kind == lead ? 0 : 1) : (k.kind == lead ? 0 : 2) + k.group; };
        return rank(a) < rank(b);
    });
    for (const SchoolKey& k : keys)
        table->rows.append({k.kind, k.name});

    for (auto s = storeNames.cbegin(); s != storeNames.cend(); ++s) {
        QList<Figure> fig(table->rows.size());
        for (int i = 0; i < keys.size(); ++i) {
            const SchoolKey& k = keys[i];
            const Figure c = cells.value(s.key() + QLatin1Char('|') + k.kind + QLatin1Char('|') + QString::number(k.group)
                                         + QLatin1Char('|') + k.name);
            fig[9 + i] = c;
            const int kindBase = k.kind == lead ? 0 : 3;
            if (k.group < 2) {
                fig[kindBase + k.group].amount += c.amount;
                fig[kindBase + k.group].customers += c.customers;
                fig[6 + k.group].amount += c.amount;
                fig[6 + k.group].customers += c.customers;
            }
            // Schools of another level reach the grand total only.
            fig[8].amount += c.amount;
            fig[8].customers += c.customers;
        }
        for (const int t : {2, 5}) {
            fig[t].amount = fig[t - 2].amount + fig[t - 1].amount;
            fig[t].customers = fig[t - 2].customers + fig[t - 1].customers;
        }
        table->stores << s.key();
        table->storeNames << s.value();
        table->figures << fig;
    }
    return Outcome::done();
}

// ---------------------------------------------------------------------------------------------
// Revenue by unit type.

namespace {

// The figure a unit type adds to, or -1 for one outside the report.
int unitFigure(const QString& unitType)
{
    static const QHash<QString, int> at = {{QStringLiteral("01"), 0}, {QStringLiteral("02"), 1}, {QStringLiteral("03"), 2},
                                           {QStringLiteral("04"), 3}, {QStringLiteral("09"), 5}, {QStringLiteral("05"), 6},
                                           {QStringLiteral("06"), 6}, {QStringLiteral("07"), 6}, {QStringLiteral("08"), 6},
                                           {QStringLiteral("10"), 10}};
    return at.value(unitType.trimmed(), -1);
}

}  // namespace

Outcome Revenue::unitRevenue(const UnitFilter& f, QList<UnitRow>* rows) const
{
    if (f.start.isValid() && f.end.isValid() && f.start > f.end)
        return Outcome::refused(8075);
    const QString start = f.start.toString(QStringLiteral("yyyyMMdd"));
    const QString end = f.end.toString(QStringLiteral("yyyyMMdd"));

    // The items by their code once, so each line finds its item by an equal code. The cast gives
    // the code a text affinity, without which SQLite cannot index it and reads every item per line.
    QStringList sql{QStringLiteral("WITH ITEMS AS MATERIALIZED ("),
                    QStringLiteral("  SELECT CAST(") + itemCodeSql(QStringLiteral("UF"))
                        + QStringLiteral(" AS VARCHAR(20)) AS UNIFORMCD, UF.UNITYPE FROM C_UNIFORM UF WHERE UF.COMPANY = ?"),
                    QStringLiteral("), V_SALE AS (")};
    SqlParams p{f.company};
    // Sales handed over in the period, sales handed over outside it but refunded in it, returns.
    for (const int branch : {0, 1, 2}) {
        const bool returns = branch == 2;
        const QString sign = returns ? QStringLiteral("0 - ") : QString();
        const QString date = returns ? QStringLiteral("OD.RETDT") : QStringLiteral("OH.HANDDT");
        if (branch > 0)
            sql << QStringLiteral("  UNION ALL");
        sql << QStringLiteral("  SELECT OH.STORECD, ST.STORENAME, OH.SCHOOLCD, SC.SCHOOLNAME, OH.ORDDT, OH.ORDSEQ, %1 AS HANDDT,").arg(date)
            << QStringLiteral("  OD.UNIFORMCD, OD.YYYY, OD.SIZETAB, OD.SIZE, %1OD.AMT AS AMT, %1COALESCE(OH.DCAMT, 0) AS DCAMT,").arg(sign)
            << QStringLiteral("  %1 AS SIGN").arg(returns ? QStringLiteral("-1") : QStringLiteral("1"));
        appendLineSources(f, returns, &sql, &p);
        if (f.bySchool) {
            sql << QStringLiteral("  AND OH.SCHOOLCD = ?");
            p << f.school;
        }
        if (branch == 1) {
            // A refund of the period brings its sale in too: its discount then counts once each way.
            // The refund time "YYYY-MM-DD HH:MM:SS" lies in the period when its date part does; as a
            // range the index finds it.
            sql << QStringLiteral("  AND OH.CANCELDT >= ? AND OH.CANCELDT < ? AND COALESCE(OH.HANDDT, '') NOT BETWEEN ? AND ?");
            p << f.start.toString(QStringLiteral("yyyy-MM-dd")) << f.end.addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
        } else {
            sql << QStringLiteral("  AND %1 BETWEEN ? AND ?").arg(date);
        }
        p << start << end;
        sql << QStringLiteral("  AND OD.SIZE <> 'A/S'");
    }
    // Sales and returns apart (SIGN); the orders' alteration and parcel sums come from a read of
    // their own below: joined to every line they lean on the planner's guess of the lines per
    // order, which misses badly once other companies' orders fill the tables. The lines come one
    // by one and add up below: grouped here on fourteen keys, a guess of a few hundred groups
    // sorts tens of thousands of lines on disk.
    sql << QStringLiteral(")")
        << QStringLiteral("SELECT V.STORECD, V.STORENAME, V.SCHOOLCD, V.SCHOOLNAME, V.ORDDT, V.ORDSEQ, V.HANDDT, V.DCAMT, V.SIGN,")
        << QStringLiteral("  V.UNIFORMCD, V.YYYY, V.SIZETAB, V.SIZE, ") + salefacts::itemGenderSql(QStringLiteral("V.UNIFORMCD"))
               + QStringLiteral(" AS SCHDIV, IT.UNITYPE, V.AMT")
        << QStringLiteral("FROM V_SALE V LEFT JOIN ITEMS IT ON IT.UNIFORMCD = V.UNIFORMCD");
    const std::optional<RecordSet> rs = db::selectReport(sql.join(QStringLiteral("\r\n")), p);
    if (!rs)
        return Outcome::failed();
    // Each order's sums, over the company's (and the shop's) orders, as the lines carried them.
    const QString shop = f.store.isEmpty() ? QString() : QStringLiteral(" AND STORECD = ?");
    SqlParams cp;
    for (int k = 0; k < 2; ++k) {
        cp << f.company;
        if (!f.store.isEmpty())
            cp << f.store;
    }
    const std::optional<RecordSet> cs = db::selectReport(
        QStringLiteral("SELECT 'R' AS KIND, STORECD, ORDDT, ORDSEQ, SUM(COALESCE(REPAIRAMT, 0)) AS AMT FROM S_REPAIR WHERE COMPANY = ?%1"
                       " GROUP BY STORECD, ORDDT, ORDSEQ\r\nUNION ALL\r\n"
                       "SELECT 'D', STORECD, ORDDT, ORDSEQ, SUM(DELIVERYAMT) FROM S_DELIVERY WHERE COMPANY = ?%1"
                       " GROUP BY STORECD, ORDDT, ORDSEQ")
            .arg(shop),
        cp);
    if (!cs)
        return Outcome::failed();
    QHash<QString, QVariant> repairs, parcels;  // shop|date|number
    for (int r = 0; r < cs->rowCount(); ++r)
        (cs->textAt(r, 0) == QLatin1String("R") ? repairs : parcels)
            .insert(cs->textAt(r, 1) + QLatin1Char('|') + cs->textAt(r, 2) + QLatin1Char('|') + cs->textAt(r, 3), cs->valueAt(r, 4));

    using Block = std::array<UnitRow, 3>;  // "남자", "여자", "합계"
    const QString genders[3] = {QStringLiteral("남자"), QStringLiteral("여자"), QStringLiteral("합계")};
    Block all;
    bool anyLine = false;
    QMap<QString, QString> storeNames;
    QMap<QString, QMap<QString, Block>> blocks;  // shop, school name
    QSet<QString> ordersSeen;
    QHash<QString, qint64> discounts;  // shop|school name
    qint64 allDiscount = 0;
    // Columns by position once, as in the daily figures.
    enum { uStore, uStoreName, uSchool, uSchoolName, uOrdDt, uOrdSeq, uDate, uDiscount, uSign, uItem, uYear, uSizeTab, uSize, uUnitType,
           uGender, uAmount, uCount };
    static const char* const unitNames[uCount] = {"STORECD", "STORENAME", "SCHOOLCD", "SCHOOLNAME", "ORDDT", "ORDSEQ", "HANDDT", "DCAMT",
                                                  "SIGN", "UNIFORMCD", "YYYY", "SIZETAB", "SIZE", "UNITYPE", "SCHDIV", "AMT"};
    int at[uCount];
    for (int c = 0; c < uCount; ++c) at[c] = rs->columnIndex(QLatin1String(unitNames[c]));
    auto text = [&](int r, int c) { return rs->textAt(r, at[c]); };
    auto number = [&](int r, int c) { return rs->valueAt(r, at[c]).toLongLong(); };
    const int rows0 = rs->rowCount();
    QList<qint64> amounts(rows0);
    QList<bool> merged(rows0, false);  // added to an earlier line
    QList<QString> orders(rows0);      // shop|date|number
    QSet<QString> returned;            // orders with return lines, the only ones whose lines can meet
    for (int r = 0; r < rows0; ++r) {
        orders[r] = text(r, uStore) + QLatin1Char('|') + text(r, uOrdDt) + QLatin1Char('|') + text(r, uOrdSeq);
        amounts[r] = number(r, uAmount);
        if (number(r, uSign) < 0)
            returned.insert(orders[r]);
    }
    // Lines alike in every column but the amount are one line of the report. Only lines of one
    // order can be alike, and an order holds a few: each line is held beside its order's.
    {
        QHash<QString, QList<int>> linesOf;
        for (int r = 0; r < rows0; ++r) {
            QList<int>& kept = linesOf[orders[r]];
            const auto alike = [&](int k) {
                for (const int c : {uItem, uSize, uYear, uSizeTab, uSign, uDate, uDiscount, uUnitType, uSchool, uSchoolName, uStoreName}) {
                    const QVariant a = rs->valueAt(k, at[c]), b = rs->valueAt(r, at[c]);
                    if (a.isNull() != b.isNull() || a != b)
                        return false;
                }
                return true;
            };
            const auto it = std::find_if(kept.cbegin(), kept.cend(), alike);
            if (it == kept.cend()) {
                kept.append(r);
            } else {
                amounts[*it] += amounts[r];
                merged[r] = true;
            }
        }
    }
    // A line's alteration and parcel sums as it carries them: its order's, negative on a return,
    // none (NULL) for an order without any.
    QList<QVariant> alteration(rows0), parcel(rows0);
    QHash<QString, int> firstOf;
    for (int r = 0; r < rows0; ++r) {
        if (merged[r])
            continue;
        const QString& order = orders[r];
        const qint64 sign = number(r, uSign);
        for (auto [sums, out] : {std::pair{&repairs, &alteration}, std::pair{&parcels, &parcel}}) {
            const QVariant v = sums->value(order);
            (*out)[r] = v.isNull() ? QVariant() : QVariant(sign * v.toLongLong());
        }
        // A sale and its return meet in one line only on one day and without charges: there the
        // two signs carry equal figures, and their amounts are one line's.
        const auto none = [](const QVariant& v) { return v.isNull() || v.toLongLong() == 0; };
        if (!returned.contains(order) || number(r, uDiscount) != 0 || !none(alteration[r]) || !none(parcel[r]))
            continue;
        QStringList key;
        for (const int c : {uStore, uStoreName, uSchool, uSchoolName, uOrdDt, uOrdSeq, uDate, uItem, uYear, uSizeTab, uSize, uUnitType}) {
            const QVariant v = rs->valueAt(r, at[c]);
            key << (v.isNull() ? QStringLiteral("\u0001") : v.toString());
        }
        key << (alteration[r].isNull() ? QStringLiteral("-") : QStringLiteral("0"))
            << (parcel[r].isNull() ? QStringLiteral("-") : QStringLiteral("0"));
        const QString k = key.join(QChar(0x1f));
        const auto it = firstOf.constFind(k);
        if (it == firstOf.cend()) {
            firstOf.insert(k, r);
        } else {
            amounts[*it] += amounts[r];
            merged[r] = true;
        }
    }
    for (int r = 0; r < rows0; ++r) {
        if (merged[r])
            continue;
        const QString store = text(r, uStore);
        const QString school = text(r, uSchoolName).trimmed();
        // Each order's discount less its charges counts once for its sale and once for its return.
        const qint64 net = number(r, uDiscount) - alteration[r].toLongLong() - parcel[r].toLongLong();
        const QString order = store + QLatin1Char('|') + text(r, uSchool) + QLatin1Char('|') + school + QLatin1Char('|')
            + text(r, uOrdDt) + QLatin1Char('|') + text(r, uOrdSeq) + QLatin1Char('|') + QString::number(net);
        if (!ordersSeen.contains(order)) {
            ordersSeen.insert(order);
            discounts[store + QLatin1Char('|') + school] += net;
            allDiscount += net;
        }
        const qint64 amount = amounts[r];
        const QString date = text(r, uDate);
        if (amount == 0 || date < start || date > end)
            continue;
        anyLine = true;
        storeNames.insert(store, text(r, uStoreName).trimmed());
        Block& b = blocks[store][school];
        const int col = unitFigure(text(r, uUnitType));
        if (col < 0)
            continue;
        const QString g = text(r, uGender);
        const int gender = g == QLatin1String("1") ? 0 : g == QLatin1String("2") ? 1 : -1;
        for (Block* target : {&b, &all}) {
            (*target)[2].figures[col] += amount;
            if (gender >= 0)
                (*target)[gender].figures[col] += amount;
        }
    }

    auto finish = [&](UnitRow& row, const QString& store, const QString& storeName, const QString& school, int gender, qint64 discount) {
        row.store = store;
        row.storeName = storeName;
        row.schoolName = school;
        row.gender = genders[gender];
        qint64* v = row.figures;
        v[4] = v[0] + v[1] + v[2] + v[3];
        v[7] = v[5] + v[6];
        v[8] = discount;
        v[9] = v[4] + v[7];
        rows->append(row);
    };
    rows->clear();
    for (int g = anyLine ? 0 : 2; g < 3; ++g)
        finish(all[g], QStringLiteral("00"), QStringLiteral("TOTAL"), QStringLiteral("전교"), g, allDiscount);
    for (auto s = blocks.begin(); s != blocks.end(); ++s)
        for (auto sc = s.value().begin(); sc != s.value().end(); ++sc)
            for (int g = 0; g < 3; ++g)
                finish(sc.value()[g], s.key(), storeNames.value(s.key()), sc.key(), g,
                       discounts.value(s.key() + QLatin1Char('|') + sc.key()));
    return Outcome::done();
}
