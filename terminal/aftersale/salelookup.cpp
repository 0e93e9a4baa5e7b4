#include "salelookup.h"

#include "database.h"
#include "login.h"
#include "salecondition.h"
#include "storecontext.h"

#include <algorithm>

namespace {

// The payment lines grouped per order, name, finish mark and the kind of row they make: a refund
// line makes the return; the other lines of S_ADJUST, a card voided at the checkout among them, are
// the sale, those of S_CREDIT the collections of a receivable (a cancelled one a return).
const QString kLineGroups = QStringLiteral(
    "SELECT COMPANY, STORECD, ORDDT, ORDSEQ, MIN(APPDTTM) AS APPDTTM, PAYNAME, SUM(APPAMT) AS APPAMT, FINISHYN, SALEGB"
    " FROM (SELECT A.COMPANY, A.STORECD, A.ORDDT, A.ORDSEQ, A.APPDTTM, A.PAYNAME, A.APPAMT, A.FINISHYN,"
    " CASE WHEN ") + salefacts::refundLineSql(QStringLiteral("A")) + QStringLiteral(" THEN '반품' ELSE '판매' END AS SALEGB"
    " FROM S_ADJUST A WHERE A.COMPANY = ? AND A.STORECD = ?) A"
    " GROUP BY COMPANY, STORECD, ORDDT, ORDSEQ, PAYNAME, FINISHYN, SALEGB"
    " UNION ALL"
    " SELECT COMPANY, STORECD, ORDDT, ORDSEQ, MIN(APPDTTM) AS APPDTTM, PAYNAME, SUM(APPAMT) AS APPAMT, FINISHYN,"
    " CASE WHEN PAYNAME LIKE '%취소' THEN '반품' ELSE '수금' END AS SALEGB"
    " FROM S_CREDIT WHERE COMPANY = ? AND STORECD = ?"
    " GROUP BY COMPANY, STORECD, ORDDT, ORDSEQ, PAYNAME, FINISHYN");

// One row per order head and line group. A time stamp of fourteen characters (another writer's
// form) or none dates the line by the order's last save at the sale screen.
const QString kInnerRows = QStringLiteral(
    "SELECT CASE WHEN AJ.APPDTTM IS NULL OR LENGTH(RTRIM(AJ.APPDTTM)) = 14"
    " THEN SUBSTR(OH.REGDT, 3, 6) || REPLACE(OH.REGTM, ':', '') || '00' ELSE AJ.APPDTTM END AS APPDTTM,"
    " OH.BILLNO, SH.SCHOOLNAME || OH.SCHDIV AS SCHNAME, OH.CUSTNAME, OH.CUSTTEL,"
    " CASE AJ.SALEGB WHEN '판매' THEN OH.G2BAMT + OH.RECVAMT WHEN '반품' THEN -1 * (OH.G2BAMT + OH.RECVAMT)"
    " ELSE 0 END AS SALEAMT,"
    " CASE AJ.SALEGB WHEN '판매' THEN OH.G2BAMT WHEN '반품' THEN COALESCE(OH.CANCELG2BAMT, 0) ELSE 0 END AS G2BAMT,"
    " CASE WHEN AJ.PAYNAME IN ('현금', '현금취소', '계좌', '계좌취소') THEN AJ.APPAMT ELSE 0 END AS CASHAMT,"
    " CASE WHEN AJ.PAYNAME IN ('카드', '카드취소') THEN AJ.APPAMT ELSE 0 END AS CARDAMT,"
    " OH.POSGB, 0 AS YUTONG,"
    " CASE WHEN AJ.SALEGB IN ('판매', '반품') THEN CASE WHEN AJ.PAYNAME IN ('미수금', '미수금취소')"
    " THEN AJ.APPAMT ELSE 0 END ELSE -1 * AJ.APPAMT END AS MISU,"
    " OH.ORDDT, OH.ORDSEQ, OH.HANDDT, AJ.SALEGB"
    " FROM S_ORDERHEAD OH"
    " JOIN (%1) AJ ON AJ.COMPANY = OH.COMPANY AND AJ.STORECD = OH.STORECD AND AJ.ORDDT = OH.ORDDT"
    " AND AJ.ORDSEQ = OH.ORDSEQ"
    " JOIN C_SCHOOL SH ON SH.COMPANY = OH.COMPANY AND SH.SCHOOLCD = OH.SCHOOLCD"
    " WHERE ") + salefacts::completedHeadSql(QStringLiteral("OH")) + QStringLiteral(" AND OH.COMPANY = ? AND OH.STORECD = ?");

// Newest first; the time stamps are digit texts, so their order is the same on both engines.
const QString kOuterRows = QStringLiteral(
    "SELECT SUBSTR(MIN(XX.APPDTTM), 1, 2) || '-' || SUBSTR(MIN(XX.APPDTTM), 3, 2) || '-'"
    " || SUBSTR(MIN(XX.APPDTTM), 5, 2) AS APPDT,"
    " SUBSTR(MIN(XX.APPDTTM), 7, 2) || ':' || SUBSTR(MIN(XX.APPDTTM), 9, 2) AS APPTM,"
    " XX.BILLNO, XX.SCHNAME, XX.CUSTNAME, XX.CUSTTEL, MAX(XX.SALEAMT) AS SALEAMT, MAX(XX.G2BAMT) AS G2BAMT,"
    " SUM(XX.CASHAMT) AS CASHAMT, SUM(XX.CARDAMT) AS CARDAMT, MAX(XX.POSGB) AS POSGB, SUM(XX.MISU) AS MISU,"
    " SUM(XX.YUTONG) AS YUTONG, XX.ORDDT, XX.ORDSEQ, XX.HANDDT"
    " FROM (%1) XX"
    " GROUP BY XX.BILLNO, XX.SCHNAME, XX.CUSTNAME, XX.CUSTTEL, XX.ORDDT, XX.ORDSEQ, XX.HANDDT, XX.SALEGB"
    " ORDER BY MIN(XX.APPDTTM) DESC NULLS LAST, XX.ORDDT DESC, XX.ORDSEQ DESC, XX.SALEGB");

const QString kSaleKey = QStringLiteral("COMPANY = ? AND STORECD = ? AND ORDDT = ? AND ORDSEQ = ?");

// The column numbers of a result, looked up once rather than per cell.
struct Columns {
    const RecordSet& rs;
    int operator()(const char* name) const { return rs.columnIndex(QLatin1String(name)); }
};

QString trimmedText(const RecordSet& rs, int row, int col)
{
    return rs.textAt(row, col).trimmed();
}

// A stored text with the trailing blanks the original server ignored taken off.
QString rtrim(QString s)
{
    while (!s.isEmpty() && s.back().isSpace())
        s.chop(1);
    return s;
}

// What one unit contributes to a line's mark of one kind: the month and day of a done date, the
// pending mark for any other mark, nothing for none.
QString unitMark(const QString& stored, const QString& pending)
{
    const QString mark = rtrim(stored);
    if (mark.size() > 5)
        return mark.mid(4, 4);
    return mark.isEmpty() ? QString() : pending;
}

// Byte order of the UTF-8 texts, the same on both engines whatever a server's collation says.
bool byteLess(const QString& a, const QString& b)
{
    return a.toUtf8() < b.toUtf8();
}

// SQL text concatenation: a NULL part makes the whole NULL, shown empty.
QString joined(std::initializer_list<QVariant> parts)
{
    QString out;
    for (const QVariant& p : parts) {
        if (p.isNull())
            return {};
        out += p.toString();
    }
    return out;
}

}  // namespace

QString SaleLookup::listStatement(const SaleListFilter& f, QVariantList* params) const
{
    QString inner = kInnerRows.arg(kLineGroups);
    SqlParams& p = *params;
    p = {gsCompany, m_shop.storeCd, gsCompany, m_shop.storeCd, gsCompany, m_shop.storeCd};
    switch (f.kind) {
    case SaleListKind::Customer: {
        // A sale without a name, telephone or bill number is not found by the customer list, also
        // with the box left empty. An empty box asks only for the value to be there, which the
        // planner can estimate; a pattern it cannot turned the whole history into a nested loop.
        const auto contains = [&](const QString& column, const QString& text, bool upper) {
            if (text.isEmpty()) {
                inner += QStringLiteral(" AND %1 IS NOT NULL").arg(column);
                return;
            }
            if (!upper) {
                inner += QStringLiteral(" AND REPLACE(%1, '-', '') LIKE ? ESCAPE '\\'").arg(column);
                p << db::containsPattern(text);
                return;
            }
            const SqlStatement found = db::containsAnyCaseSql(column, text);
            inner += QStringLiteral(" AND ") + found.sql;
            p += found.params;
        };
        contains(QStringLiteral("OH.CUSTNAME"), f.name.trimmed(), true);
        contains(QStringLiteral("OH.CUSTTEL"), f.tel.trimmed().remove(QLatin1Char('-')), false);
        contains(QStringLiteral("OH.BILLNO"), f.billNo.trimmed(), true);
        break;
    }
    case SaleListKind::Period:
        inner += QStringLiteral(" AND (OH.HANDDT BETWEEN ? AND ? OR '20' || SUBSTR(AJ.APPDTTM, 1, 6) BETWEEN ? AND ?)");
        p << f.from << f.to << f.from << f.to;
        break;
    case SaleListKind::Today:
        inner += QStringLiteral(" AND (OH.HANDDT = ? OR '20' || SUBSTR(AJ.APPDTTM, 1, 6) = ?)");
        p << f.today << f.today;
        break;
    }
    if (!f.schools.isEmpty()) {
        inner += QStringLiteral(" AND OH.SCHOOLCD IN (") + db::placeholders(int(f.schools.size())) + QLatin1Char(')');
        for (const QString& s : f.schools)
            p << s;
    }
    if (f.gender == QStringLiteral("남") || f.gender == QStringLiteral("여")) {
        inner += QStringLiteral(" AND REPLACE(OH.SCHDIV, ' ', '') = ?");
        p << QLatin1Char('[') + f.gender + QLatin1Char(']');
    }
    return kOuterRows.arg(inner);
}

std::optional<QList<SaleListRow>> SaleLookup::list(const SaleListFilter& f)
{
    SqlParams p;
    const QString sql = listStatement(f, &p);
    // Planned afresh with its values each time: a plan kept for any shop and box could not know
    // how many of the shop's sales a box leaves, and guessing few made the history re-read the
    // payment lines once per sale.
    const std::optional<RecordSet> rs = db::selectReport(sql, p);
    if (!rs)
        return std::nullopt;
    const Columns c{*rs};
    const int appDt = c("APPDT"), appTm = c("APPTM"), billNo = c("BILLNO"), school = c("SCHNAME"), name = c("CUSTNAME"),
              tel = c("CUSTTEL"), saleAmt = c("SALEAMT"), g2bAmt = c("G2BAMT"), cashAmt = c("CASHAMT"),
              cardAmt = c("CARDAMT"), posGb = c("POSGB"), misu = c("MISU"), yutong = c("YUTONG"), ordDt = c("ORDDT"),
              ordSeq = c("ORDSEQ"), handDt = c("HANDDT");
    QList<SaleListRow> out;
    out.reserve(rs->rowCount());
    for (int r = 0; r < rs->rowCount(); ++r) {
        const auto n = [&](int col) { return rs->valueAt(r, col).toLongLong(); };
        const auto t = [&](int col) { return trimmedText(*rs, r, col); };
        out.append(SaleListRow{t(appDt), t(appTm), t(billNo), t(school), t(name), t(tel), n(saleAmt), n(g2bAmt),
                               n(cashAmt), n(cardAmt), t(posGb), n(misu), n(yutong), t(ordDt), t(ordSeq), t(handDt)});
    }
    return out;
}

std::optional<SaleDetail> SaleLookup::detail(const SaleKey& key)
{
    SaleDetail d;
    d.key = key;
    const SqlParams k{gsCompany, m_shop.storeCd, key.ordDt, key.ordSeq};

    // 1. The head with the alteration fee (the largest fee of each line, summed), the parcel and
    // the line total. Of several live parcel rows the first by its key, as the parcel read below.
    const std::optional<RecordSet> head = db::select(
        QStringLiteral(
            "SELECT OH.YYYY, OH.SCHDIV, OH.SCHBAN, OH.SCHBUN, OH.ORDMEMO, OH.RECVAMT, OH.G2BAMT, RP.REPAIRAMT,"
            " DV.DELIVERYAMT, OD.AMT, OH.DCAMT, DV.DELIVERYADDR, OH.SCHOOLCD"
            " FROM S_ORDERHEAD OH"
            " LEFT JOIN (SELECT R.COMPANY, R.STORECD, R.ORDDT, R.ORDSEQ, SUM(R.AMT) AS REPAIRAMT"
            " FROM (SELECT COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, MAX(REPAIRAMT) AS AMT FROM S_REPAIR"
            " WHERE %1 AND USEYN = 'Y' GROUP BY COMPANY, STORECD, ORDDT, ORDSEQ, PKEY) R"
            " GROUP BY R.COMPANY, R.STORECD, R.ORDDT, R.ORDSEQ) RP"
            " ON RP.COMPANY = OH.COMPANY AND RP.STORECD = OH.STORECD AND RP.ORDDT = OH.ORDDT AND RP.ORDSEQ = OH.ORDSEQ"
            " LEFT JOIN S_DELIVERY DV ON DV.COMPANY = OH.COMPANY AND DV.STORECD = OH.STORECD AND DV.ORDDT = OH.ORDDT"
            " AND DV.ORDSEQ = OH.ORDSEQ AND DV.USEYN = 'Y'"
            " LEFT JOIN (SELECT COMPANY, STORECD, ORDDT, ORDSEQ, SUM(AMT) AS AMT FROM S_ORDERDETAIL WHERE %1"
            " GROUP BY COMPANY, STORECD, ORDDT, ORDSEQ) OD"
            " ON OD.COMPANY = OH.COMPANY AND OD.STORECD = OH.STORECD AND OD.ORDDT = OH.ORDDT AND OD.ORDSEQ = OH.ORDSEQ"
            " WHERE OH.COMPANY = ? AND OH.STORECD = ? AND OH.ORDDT = ? AND OH.ORDSEQ = ?"
            " ORDER BY DV.DETAILSEQ, DV.DELIVERYSEQ LIMIT 1")
            .arg(kSaleKey),
        k + k + k);
    if (!head)
        return std::nullopt;
    if (!head->isEmpty()) {
        const RecordSet& h = *head;
        const auto v = [&](const char* col) { return h.value(0, QLatin1String(col)); };
        const auto t = [&](const char* col) { return h.text(0, QLatin1String(col)); };
        const QVariant yyyy = v("YYYY");
        const QVariant yy = yyyy.isNull() ? QVariant() : QVariant(yyyy.toString().right(2));
        const QVariant schDiv = v("SCHDIV");
        d.headFound = true;
        d.head.yearGender = joined({yy, schDiv.isNull() ? QVariant() : QVariant(schDiv.toString().remove(QLatin1Char(' ')))});
        d.head.banBun = joined({v("SCHBAN"), QStringLiteral("-"), v("SCHBUN")});
        d.head.memo = t("ORDMEMO");
        d.head.recvAmt = t("RECVAMT");
        d.head.g2bAmt = t("G2BAMT");
        d.head.repairAmt = t("REPAIRAMT");
        d.head.deliveryAmt = t("DELIVERYAMT");
        d.head.amt = t("AMT");
        d.head.dcAmt = t("DCAMT");
        d.head.yy = yy.toString();
        d.head.schBan = t("SCHBAN");
        d.head.schBun = t("SCHBUN");
        d.head.deliveryAddr = t("DELIVERYADDR");
        d.head.schoolCd = t("SCHOOLCD");
    }

    // 2. The lines with their live unit rows; the marks are taken here, in byte order.
    const std::optional<RecordSet> lines = db::select(
        QStringLiteral(
            "SELECT OD.DETAILSEQ, OD.SCHOOLNM, OD.UNIFORMNM, OD.ST, OD.SIZE, OD.CNT, OD.AMT, OD.RESERVE, OD.UNIFORMCD,"
            " RD.RESEQ, RD.RESERVEDT, RD.REPAIRDT, RD.DELIVERY, RD.DEBENTDT, RD.DEBENTTM, RD.DELIVERYCD, RD.DEBENTURE,"
            " RD.DELIVERYNO"
            " FROM S_ORDERDETAIL OD"
            " LEFT JOIN S_REPAIRDETAIL RD ON RD.COMPANY = OD.COMPANY AND RD.STORECD = OD.STORECD AND RD.ORDDT = OD.ORDDT"
            " AND RD.ORDSEQ = OD.ORDSEQ AND RD.PKEY = OD.PKEY AND RD.USEYN = 'Y'"
            " WHERE OD.COMPANY = ? AND OD.STORECD = ? AND OD.ORDDT = ? AND OD.ORDSEQ = ?"
            " ORDER BY OD.DETAILSEQ, RD.RESEQ"),
        k);
    if (!lines)
        return std::nullopt;
    {
        const RecordSet& l = *lines;
        const Columns c{l};
        const int seq = c("DETAILSEQ"), reseq = c("RESEQ");
        const int kinds[3] = {c("RESERVEDT"), c("REPAIRDT"), c("DELIVERY")};
        const QString pending[3] = {QStringLiteral("A"), QStringLiteral("B/S"), QStringLiteral("D")};
        const int handOver[5] = {c("DEBENTDT"), c("DEBENTTM"), c("DELIVERYCD"), c("DEBENTURE"), c("DELIVERYNO")};
        int r = 0;
        while (r < l.rowCount()) {
            const QString lineSeq = l.textAt(r, seq);
            SaleDetailLine line;
            line.schoolNm = l.text(r, QStringLiteral("SCHOOLNM"));
            line.uniformNm = l.text(r, QStringLiteral("UNIFORMNM"));
            line.st = l.text(r, QStringLiteral("ST"));
            line.size = l.text(r, QStringLiteral("SIZE"));
            line.cnt = l.text(r, QStringLiteral("CNT"));
            line.amt = l.text(r, QStringLiteral("AMT"));
            line.detailSeq = lineSeq;
            line.uniformCd = l.text(r, QStringLiteral("UNIFORMCD"));
            const QString ownReserve = l.text(r, QStringLiteral("RESERVE"));
            QString marks[3];
            QString hand[5];
            bool anyUnit = false;
            for (; r < l.rowCount() && l.textAt(r, seq) == lineSeq; ++r) {
                if (l.valueAt(r, reseq).isNull())
                    continue;  // no live unit row
                for (int k2 = 0; k2 < 3; ++k2) {
                    const QString m = unitMark(l.textAt(r, kinds[k2]), pending[k2]);
                    if (!anyUnit || byteLess(m, marks[k2]))
                        marks[k2] = m;
                }
                for (int h = 0; h < 5; ++h) {
                    const QString v = l.textAt(r, handOver[h]);
                    if (byteLess(hand[h], v))
                        hand[h] = v;
                }
                anyUnit = true;
            }
            line.reserve = marks[0] == QLatin1String("A") ? ownReserve : marks[0];
            line.repair = marks[1];
            line.delivery = marks[2];
            line.debentDt = hand[0];
            line.debentTm = hand[1];
            line.deliveryCd = hand[2];
            line.debenture = hand[3];
            line.deliveryNo = hand[4];
            d.lines << line;
        }
    }

    // 3. The payment lines and collections, by the time they show; a line not finished shows none
    // and comes first.
    const QString shown = QStringLiteral(
        "SUBSTR(APPDTTM, 3, 2) || '-' || SUBSTR(APPDTTM, 5, 2) || ' ' || SUBSTR(APPDTTM, 7, 2) || ':'"
        " || SUBSTR(APPDTTM, 9, 2)");
    const std::optional<RecordSet> pays = db::select(
        QStringLiteral("SELECT 1 AS SRC, PAYSEQ AS SEQ1, 0 AS SEQ2, PAYNAME, APPAMT,"
                       " CASE WHEN FINISHYN = 'Y' THEN CASE WHEN APPDTTM IS NULL OR LENGTH(RTRIM(APPDTTM)) = 14"
                       " THEN SUBSTR(REGDT, 6, 11) ELSE %1 END ELSE '' END AS SHOWNTIME"
                       " FROM S_ADJUST WHERE %2"
                       " UNION ALL"
                       " SELECT 2 AS SRC, PAYSEQ AS SEQ1, CREDITSEQ AS SEQ2, PAYNAME, APPAMT,"
                       " CASE WHEN FINISHYN = 'Y' THEN CASE WHEN APPDTTM IS NULL OR LENGTH(RTRIM(APPDTTM)) = 14"
                       " THEN '' ELSE %1 END ELSE '' END AS SHOWNTIME"
                       " FROM S_CREDIT WHERE %2"
                       " ORDER BY 1, 2, 3")
            .arg(shown, kSaleKey),
        k + k);
    if (!pays)
        return std::nullopt;
    for (int r = 0; r < pays->rowCount(); ++r)
        d.payments << SalePaymentLine{pays->text(r, QStringLiteral("PAYNAME")), pays->text(r, QStringLiteral("APPAMT")),
                                      pays->text(r, QStringLiteral("SHOWNTIME"))};
    std::stable_sort(d.payments.begin(), d.payments.end(),
                     [](const SalePaymentLine& a, const SalePaymentLine& b) { return byteLess(a.shownTime, b.shownTime); });

    // 4. The live parcel rows; row 1 is the parcel the edit changes.
    const std::optional<RecordSet> parcels = db::select(
        QStringLiteral("SELECT DV.DELIVERYNAME, DV.DELIVERYTEL, DV.DELIVERYADDR, DV.DELIVERYMEMO, DV.DELIVERYCNT,"
                       " DV.DELIVERYAMT, DV.DELIVERYGB"
                       " FROM S_ORDERHEAD OH JOIN S_DELIVERY DV ON DV.COMPANY = OH.COMPANY AND DV.STORECD = OH.STORECD"
                       " AND DV.ORDDT = OH.ORDDT AND DV.ORDSEQ = OH.ORDSEQ"
                       " WHERE DV.USEYN = 'Y' AND OH.COMPANY = ? AND OH.STORECD = ? AND OH.ORDDT = ? AND OH.ORDSEQ = ?"
                       " ORDER BY DV.DETAILSEQ, DV.DELIVERYSEQ"),
        k);
    if (!parcels)
        return std::nullopt;
    for (int r = 0; r < parcels->rowCount(); ++r) {
        const auto t = [&](const char* col) { return parcels->text(r, QLatin1String(col)); };
        d.parcels << SaleParcel{t("DELIVERYNAME"), t("DELIVERYTEL"), t("DELIVERYADDR"), t("DELIVERYMEMO"),
                                t("DELIVERYCNT"), t("DELIVERYAMT"), t("DELIVERYGB")};
    }

    // 5. The live alteration lines with the order's receipt number.
    const std::optional<RecordSet> repairs = db::select(
        QStringLiteral("SELECT RP.PKEY, RP.REPAIRCNT, RP.REPAIRITM, RP.REPAIRDTL1, RP.REPAIRDTL2, RP.REPAIRDTL3,"
                       " RP.REPAIRDTL4, RP.REPAIRSIZE, RP.REPAIRUNIT, RP.REPAIRENDDT, RP.REPAIRGB, RP.REPAIRMEMO,"
                       " RP.REPAIRAMT, OH.RECEIPTNO"
                       " FROM S_ORDERHEAD OH JOIN S_REPAIR RP ON RP.COMPANY = OH.COMPANY AND RP.STORECD = OH.STORECD"
                       " AND RP.ORDDT = OH.ORDDT AND RP.ORDSEQ = OH.ORDSEQ"
                       " WHERE RP.USEYN = 'Y' AND OH.COMPANY = ? AND OH.STORECD = ? AND OH.ORDDT = ? AND OH.ORDSEQ = ?"
                       " ORDER BY RP.PKEY, RP.REPAIRSEQ"),
        k);
    if (!repairs)
        return std::nullopt;
    for (int r = 0; r < repairs->rowCount(); ++r) {
        const auto t = [&](const char* col) { return repairs->text(r, QLatin1String(col)); };
        d.repairs << SaleRepair{t("PKEY"),       t("REPAIRCNT"),  t("REPAIRITM"), t("REPAIRDTL1"), t("REPAIRDTL2"),
                                t("REPAIRDTL3"), t("REPAIRDTL4"), t("REPAIRSIZE"), t("REPAIRUNIT"), t("REPAIRENDDT"),
                                t("REPAIRGB"),   t("REPAIRMEMO"), t("REPAIRAMT"), t("RECEIPTNO"),  t("PKEY")};
    }
    return d;
}

std::optional<QList<PickerSchool>> SaleLookup::schools(const QString& gender)
{
    return shopPickerSchools(m_shop.storeCd, gender);
}
