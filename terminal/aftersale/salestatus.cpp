#include "salestatus.h"

#include "database.h"
#include "itemcode.h"
#include "pickerschools.h"
#include "login.h"
#include "salecondition.h"
#include "saleentry.h"
#include "storecontext.h"

namespace {

// "YY-MM-DD" of an eight-character date, NULL when the date is.
QString shownDateSql(const QString& date)
{
    return QStringLiteral("SUBSTR(%1, 3, 2) || '-' || SUBSTR(%1, 5, 2) || '-' || SUBSTR(%1, 7, 2)").arg(date);
}

// The conditions every arm of the list shares after its line table's own: the head's state, the
// list kind's condition (without the period, which names the arm's line date) and the filters.
// `lines` is the arm's line table alias.
void headConditions(const QString& storeCd, const SaleStatusFilter& f, const QString& lines, QString* sql, SqlParams* p)
{
    *sql += QStringLiteral(" WHERE OH.COMPANY = ? AND OH.STORECD = ? AND ") + salefacts::completedHeadSql(QStringLiteral("OH"));
    *p << gsCompany << storeCd;
    switch (f.kind) {
    case SaleStatusKind::Customer: {
        // An empty box asks for no condition, so orders without a name or telephone are listed too.
        const QString name = f.name.trimmed();
        if (!name.isEmpty()) {
            *sql += QStringLiteral(" AND UPPER(OH.CUSTNAME) LIKE UPPER(?) ESCAPE '\\'");
            *p << QLatin1Char('%') + db::likeEscape(name) + QLatin1Char('%');
        }
        const QString tel = f.tel.trimmed().remove(QLatin1Char('-'));
        if (!tel.isEmpty()) {
            *sql += QStringLiteral(" AND REPLACE(OH.CUSTTEL, '-', '') LIKE ? ESCAPE '\\'");
            *p << QLatin1Char('%') + db::likeEscape(tel) + QLatin1Char('%');
        }
        break;
    }
    case SaleStatusKind::Memo:
        // A memo of blanks is no memo.
        *sql += QStringLiteral(" AND TRIM(OH.ORDMEMO) <> ''");
        break;
    case SaleStatusKind::Period:
        break;
    }
    if (!f.schools.isEmpty()) {
        *sql += QStringLiteral(" AND OH.SCHOOLCD IN (%1)").arg(db::placeholders(int(f.schools.size())));
        for (const QString& s : f.schools)
            *p << s;
    }
    if (!f.items.isEmpty()) {
        // A chosen base item brings its common sub-items; a line whose code names no item drops out.
        *sql += QStringLiteral(" AND %1.UNIFORMCD IN (SELECT %2 FROM C_UNIFORM UN WHERE UN.COMPANY = ? AND SUBSTR(%2, 1, 4) IN (%3))")
                    .arg(lines, itemCodeSql(QStringLiteral("UN")), db::placeholders(int(f.items.size())));
        *p << gsCompany;
        for (const QString& i : f.items)
            *p << i;
    }
    if (f.gender == QStringLiteral("남") || f.gender == QStringLiteral("여")) {
        *sql += QStringLiteral(" AND REPLACE(OH.SCHDIV, ' ', '') = ?");
        *p << QLatin1Char('[') + f.gender + QLatin1Char(']');
    }
}

QString pickRow(const RecordSet& rs, int r, const char* column)
{
    return rs.text(r, QLatin1String(column)).trimmed();
}

}  // namespace

SqlStatement SaleStatus::listStatement(const SaleStatusFilter& f) const
{
    const bool period = f.kind == SaleStatusKind::Period;
    // The cells are made by the statement, so a long list costs the screen no work per row beyond
    // reading them.
    const QString headColumns = QStringLiteral(
        " OH.CUSTNAME, OH.CUSTTEL, REPLACE(OH.SCHDIV, ' ', '') AS SCHDIV, SC.SCHOOLNAME,"
        " SUBSTR(OH.YYYY, LENGTH(OH.YYYY) - 1) AS YY, '[' || RTRIM(OH.SCHBAN) || '-' || RTRIM(OH.SCHBUN) || ']' AS BANBUN,"
        " OH.BILLNO || ' [' || OH.REGTM || ']' AS BILLTIME, OH.REGTM AS REGTM, OH.ORDSEQ AS ORDSEQ, OH.ORDDT AS ORDDT,");
    const QString headJoins = QStringLiteral(" LEFT JOIN C_SCHOOL SC ON SC.COMPANY = OH.COMPANY AND SC.SCHOOLCD = OH.SCHOOLCD");
    // A line without a memo of its own (none stored, or blanks) shows the order's.
    const auto memo = [](const char* lineMemo) {
        return QStringLiteral("CASE WHEN TRIM(COALESCE(%1, '')) = '' THEN OH.ORDMEMO ELSE %1 END AS MEMO")
            .arg(QLatin1String(lineMemo));
    };

    // Two arms instead of one joined union, so each engine can reach a period's orders through
    // the head and a shop's few returns apart.
    QString sql = QStringLiteral("SELECT %1 AS SHOWNDT,").arg(shownDateSql(QStringLiteral("OH.HANDDT"))) + headColumns
        + QStringLiteral(" '판매' AS GUBUN, D.ST, D.UNIFORMNM, D.AMT, D.SIZE, D.CNT, D.RESERVE, D.REPAIR, D.DELIVERY, ")
        + memo("D.SIZEMEMO")
        + QStringLiteral(", '' AS SALEDT, D.DETAILSEQ AS DETAILSEQ"
                         " FROM S_ORDERHEAD OH"
                         " JOIN S_ORDERDETAIL D ON D.COMPANY = OH.COMPANY AND D.STORECD = OH.STORECD"
                         " AND D.ORDDT = OH.ORDDT AND D.ORDSEQ = OH.ORDSEQ")
        + headJoins;
    SqlParams p;
    headConditions(m_shop.storeCd, f, QStringLiteral("D"), &sql, &p);
    if (period) {
        sql += QStringLiteral(" AND OH.HANDDT BETWEEN ? AND ?");
        p << f.from << f.to;
    }
    // A returned line shows on its return date; a blank date falls back on the sale's.
    sql += QStringLiteral(" UNION ALL SELECT CASE WHEN TRIM(R.RETDT) = '' THEN %1 ELSE %2 END AS SHOWNDT,")
               .arg(shownDateSql(QStringLiteral("OH.HANDDT")), shownDateSql(QStringLiteral("R.RETDT")))
        + headColumns
        + QStringLiteral(" '취소' AS GUBUN, R.ST, R.UNIFORMNM, -R.AMT AS AMT, R.SIZE, -R.CNT AS CNT, '' AS RESERVE,"
                         " '' AS REPAIR, '' AS DELIVERY, ")
        + memo("R.RETMEMO")
        + QStringLiteral(", R.RETDT AS SALEDT, R.DETAILSEQ AS DETAILSEQ"
                         " FROM S_ORDERHEAD OH"
                         " JOIN S_RETURN R ON R.COMPANY = OH.COMPANY AND R.STORECD = OH.STORECD"
                         " AND R.ORDDT = OH.ORDDT AND R.ORDSEQ = OH.ORDSEQ")
        + headJoins;
    headConditions(m_shop.storeCd, f, QStringLiteral("R"), &sql, &p);
    if (period) {
        sql += QStringLiteral(" AND (OH.HANDDT BETWEEN ? AND ? OR R.RETDT BETWEEN ? AND ?)");
        p << f.from << f.to << f.from << f.to;
    }
    // The order's date after its number keeps two orders of one time and number apart; "판매"
    // sorts after "취소", so the sold lines of an order come first.
    sql += QStringLiteral(" ORDER BY SHOWNDT DESC NULLS LAST, REGTM DESC NULLS LAST, ORDSEQ, ORDDT, GUBUN DESC, SALEDT,"
                          " DETAILSEQ");
    return {sql, p};
}

bool SaleStatus::listRows(const SaleStatusFilter& f, const RowSink& sink)
{
    const SqlStatement statement = listStatement(f);
    std::optional<RecordSet> rs = db::select(statement.sql, statement.params);
    if (!rs)
        return false;
    const auto col = [&rs](const char* name) { return rs->columnIndex(QLatin1String(name)); };
    const int cShown = col("SHOWNDT"), cName = col("CUSTNAME"), cTel = col("CUSTTEL"), cDiv = col("SCHDIV");
    const int cSchool = col("SCHOOLNAME"), cYy = col("YY"), cBanBun = col("BANBUN"), cBill = col("BILLTIME");
    const int cGubun = col("GUBUN"), cSt = col("ST"), cItem = col("UNIFORMNM"), cAmt = col("AMT"), cSize = col("SIZE");
    const int cCnt = col("CNT"), cReserve = col("RESERVE"), cRepair = col("REPAIR"), cDelivery = col("DELIVERY");
    const int cMemo = col("MEMO");
    const int count = rs->rowCount();
    for (int r = 0; r < count; ++r) {
        QVariantList& v = rs->rows[r];
        // Shared with the record, copied only where blanks are cut.
        const auto t = [&v](int c) { return v.at(c).isNull() ? QString() : v.at(c).toString().trimmed(); };
        const SaleStatusRow row{t(cShown),  t(cName),   t(cTel),  t(cDiv),  t(cSchool),  t(cYy),
                                t(cBanBun), t(cBill),   t(cGubun), t(cSt),  t(cItem),    v.at(cAmt).toLongLong(),
                                t(cSize),   v.at(cCnt).toLongLong(), t(cReserve), t(cRepair), t(cDelivery), t(cMemo)};
        // A read row is let go at once: a long list is never held twice.
        v = QVariantList();
        sink(r, count, row);
    }
    return true;
}

std::optional<QList<SaleStatusRow>> SaleStatus::list(const SaleStatusFilter& f)
{
    QList<SaleStatusRow> out;
    if (!listRows(f, [&out](int index, int count, const SaleStatusRow& row) {
            if (index == 0)
                out.reserve(count);
            out.append(row);
        }))
        return std::nullopt;
    return out;
}

std::optional<QList<SaleStatusPick>> SaleStatus::pickerSchools(const QString& gender)
{
    const std::optional<QList<PickerSchool>> schools = shopPickerSchools(m_shop.storeCd, gender);
    if (!schools)
        return std::nullopt;
    QList<SaleStatusPick> out;
    for (const PickerSchool& s : *schools)
        out.append({s.code, s.name, s.dispSeq});
    return out;
}

std::optional<QList<SaleStatusPick>> SaleStatus::pickerItems(const QString& gender)
{
    QString sql = QStringLiteral(
        " WITH SCHOOL_UNIFORM AS ("
        "   SELECT DISTINCT SUBSTR(%1, 1, 4) AS CD"
        "     FROM C_SCHOOLUNIFORM SU"
        "     JOIN C_STORESCHOOL SS ON SS.COMPANY = SU.COMPANY AND SS.SCHOOLCD = SU.SCHOOLCD"
        "     JOIN C_SCHOOL SC ON SC.COMPANY = SS.COMPANY AND SC.SCHOOLCD = SS.SCHOOLCD"
        "     JOIN C_STORE ST ON ST.COMPANY = SS.COMPANY AND ST.STORECD = SS.STORECD"
        "    WHERE SS.COMPANY = ? AND SS.STORECD = ?)"
        " SELECT DISTINCT UN.UNIFORMNAME, %2 AS CD, UN.SUBMAIN, UN.UNITYPE"
        "   FROM C_UNIFORM UN"
        "   JOIN SCHOOL_UNIFORM S ON S.CD = %2"
        "  WHERE UN.COMPANY = ? AND UN.UNIFORMCOMSEQ = '' AND UN.USEYN = 'Y'")
                      .arg(itemCodeSql(QStringLiteral("SU")), itemCodeSql(QStringLiteral("UN")));
    SqlParams p{gsCompany, m_shop.storeCd, gsCompany};
    if (gender == QStringLiteral("남"))
        sql += QStringLiteral(" AND (UN.DIVIDE = 'B' OR UN.MIXUNIFORM = '1')");
    else if (gender == QStringLiteral("여"))
        sql += QStringLiteral(" AND (UN.DIVIDE = 'G' OR UN.MIXUNIFORM = '1')");
    sql += QStringLiteral(" ORDER BY UN.SUBMAIN NULLS FIRST, UN.UNITYPE NULLS FIRST, UN.UNIFORMNAME NULLS FIRST, CD");
    const std::optional<RecordSet> rs = db::select(sql, p);
    if (!rs)
        return std::nullopt;
    QList<SaleStatusPick> out;
    for (int r = 0; r < rs->rowCount(); ++r)
        out.append({pickRow(*rs, r, "CD"), pickRow(*rs, r, "UNIFORMNAME"), pickRow(*rs, r, "SUBMAIN")});
    return out;
}

QStringList SaleStatus::cells(const SaleStatusRow& r)
{
    return {r.shownDt, r.custName, r.custTel, r.schDiv,  r.schoolName,        r.yy,     r.banBun,  r.billTime,
            r.gubun,   r.st,       r.uniformNm, amountText(r.amt), r.size, amountText(r.cnt), r.reserve, r.repair,
            r.delivery, r.memo};
}
