#include "stockentry.h"

#include "itemcode.h"
#include "login.h"
#include "numbers.h"
#include "sizeheaderrows.h"
#include "stockquery.h"

#include <climits>
#include <functional>

namespace {

const QString kSaveLabel = QStringLiteral("TORVA330 : sSaveQuery");
const QString kAllSchools = QStringLiteral("**");

// Texts made at run time.
const char* const kSlotRefusal = "%1 %2(%3) %4년 %5: 수량은 -2,147,483,648에서 2,147,483,647 사이의 정수로 입력하시오.";
const char* const kNumbersExhausted = "이 날짜의 순번을 더 이상 줄 수 없습니다.";

QString slot(const char* prefix, int k)
{
    return QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(k, 2, 10, QLatin1Char('0'));
}

QString qty(int k) { return slot("C", k) + QStringLiteral("QTY"); }

QString slotList(const std::function<QString(int)>& each)
{
    QStringList parts;
    for (int k = 1; k <= kSizeSlots; ++k)
        parts << each(k);
    return parts.join(QStringLiteral(", "));
}

bool fitsInt32(qint64 v) { return v >= INT_MIN && v <= INT_MAX; }

// How the two kinds of rows differ; everything else (the chain, the filters, the order) is shared.
struct RowsShape {
    bool countRows;          // a "보정" row under each "재고" row
    bool stockFigures;       // the "재고" row carries the summed figure; else every slot is 0
    bool listedYearsOnly;    // only the years the model-year list holds
    bool grouped;            // the last step sums over its group
    bool commonPerSizeTable; // a common sub-item keeps one line per size table
    bool distinctLines;      // identical stock lines count once
    bool keyCodeFirst;       // the row key starts with the school code, else with its name
};

RowsShape shapeOf(EntryMode mode)
{
    if (mode == EntryMode::Correction)
        return {true, true, false, true, false, true, false};
    return {false, false, true, false, true, false, true};
}

// A size label of the header row that shows the row's size table; the current year's tables
// follow the earlier year's 'J', so the last match is the one a row of the current tables reads.
QString sizeLabel(const QList<SizeTableLabels>& headers, const QString& sizeTab, int k)
{
    QString label;
    for (const SizeTableLabels& h : headers)
        if (h.sizeTab.trimmed() == sizeTab.trimmed())
            label = h.labels.value(k).trimmed();
    return label.isEmpty() ? QString::number(k + 1) : label;
}

}  // namespace

std::optional<QList<SizeTableLabels>> StockEntry::headerRows(const InventoryFilter& f)
{
    const QString scope = f.levelPos > 0 && !f.levelCd.trimmed().isEmpty() ? teenScope(f.levelCd.trimmed()) : QStringLiteral("H");
    return sizeHeaderRowsInScope(gsCompany, f.brandCd.trimmed(), f.storeCd.trimmed(), scope);
}

SqlStatement StockEntry::rowsStatement(EntryMode mode, const InventoryFilter& f, const QString& schoolCd,
                                       const QString& currentYear, const QString& today)
{
    const RowsShape shape = shapeOf(mode);
    Inventory inventory;
    StockQueryParams p = inventory.params(f, currentYear);
    p.brand.clear();
    p.school.clear();
    p.today = today;
    StockQueryOptions o;
    o.titles = StockQueryOptions::Titles::Sizes;
    o.lines = StockQueryOptions::Lines::Split;
    o.genderTest = StockQueryOptions::GenderTest::GenderKey;
    o.schoolFilter = StockQueryOptions::SchoolFilter::BothHalves;
    o.contractValidToday = true;
    o.lastCorrection = false;
    const SqlStatement chain = sStockQtyQuery(p, o);
    SqlParams values = chain.params;
    const bool oneSchool = schoolCd.trimmed() != kAllSchools;

    const QString gender = QStringLiteral("CASE B.SUDIVIDE WHEN '1' THEN '남' WHEN '2' THEN '여' END");
    const QString from = shape.distinctLines ? QStringLiteral("(SELECT DISTINCT * FROM %1) B") : QStringLiteral("%1 B");
    const QString lineTail = QStringLiteral("B.SUBMAIN, B.UNITYPE, B.DISP_SEQ, B.VI_SEQ");

    QStringList l{chain.sql + QLatin1Char(',')};
    // The stock lines: a common sub-item once over every school of the shop, under the highest
    // school code that carries it; a school's own items line by line.
    l << QStringLiteral("VIW_STOCK AS (")
      << QStringLiteral("SELECT MAX(B.SCHOOLCD) AS SCHOOLCD, B.SCHOOLNAME, %1 AS GRP_NAM, B.UNIFORMNAME, B.CD, B.STORENAME, B.YYYY,").arg(gender)
      << QStringLiteral("       B.SEASON, B.SCHOOLLEVEL, %1,").arg(shape.commonPerSizeTable ? QStringLiteral("B.SIZETAB") : QStringLiteral("MAX(B.SIZETAB) AS SIZETAB"))
      << QStringLiteral("       ") + slotList([&](int k) {
             return shape.stockFigures ? QStringLiteral("SUM(COALESCE(B.%1, 0)) AS %1").arg(qty(k)) : QStringLiteral("0 AS %1").arg(qty(k));
         }) + QStringLiteral(",")
      << QStringLiteral("       ") + lineTail
      << QStringLiteral("  FROM ") + QString(from).arg(QStringLiteral("VIW_STOCK_BAS_COM"))
      << QStringLiteral(" GROUP BY B.SCHOOLNAME, B.SUDIVIDE, B.UNIFORMNAME, B.CD, B.STORENAME, B.YYYY, B.SEASON, B.SCHOOLLEVEL,")
      << QStringLiteral("          B.SUBMAIN, B.UNITYPE, B.DISP_SEQ, B.VI_SEQ, B.UNIFORMCOMSEQ%1")
             .arg(shape.commonPerSizeTable ? QStringLiteral(", B.SIZETAB") : QString())
      << QStringLiteral("UNION ALL")
      << QStringLiteral("SELECT B.SCHOOLCD, B.SCHOOLNAME, %1 AS GRP_NAM, B.UNIFORMNAME, B.CD, B.STORENAME, B.YYYY,").arg(gender)
      << QStringLiteral("       B.SEASON, B.SCHOOLLEVEL, B.SIZETAB,")
      << QStringLiteral("       ") + slotList([&](int k) {
             return shape.stockFigures ? QStringLiteral("B.%1").arg(qty(k)) : QStringLiteral("0 AS %1").arg(qty(k));
         }) + QStringLiteral(",")
      << QStringLiteral("       ") + lineTail
      << QStringLiteral("  FROM ") + QString(from).arg(QStringLiteral("VIW_STOCK_BAS_SCH"));
    if (oneSchool) {
        l << QStringLiteral(" WHERE B.SCHOOLCD = ?");
        values << schoolCd.trimmed();
    }
    l << QStringLiteral(")");

    // The rows: each line against the distinct described lines of its year; a line lacking any
    // compared value (a gender for items both wear, a size table) gives none. The item's display
    // order is the exception: an item saved on screen 115 has none until screen 155 gives it one,
    // and a missing order matches a missing one (compared as any other value, such an item could
    // be neither registered nor corrected); such items list after the others.
    const QString year = shape.listedYearsOnly ? QStringLiteral("YY.BSYYYY") : QStringLiteral("VS.YYYY");
    const auto agg = [&](const QString& e, const QString& fn) { return shape.grouped ? QStringLiteral("%1(%2)").arg(fn, e) : e; };
    const QString key = shape.keyCodeFirst
        ? QStringLiteral("KK.SCHOOLCD || KK.SCHOOLNAME || KK.GRP_NAM || KK.CD")
        : QStringLiteral("KK.SCHOOLNAME || %1 || KK.GRP_NAM || KK.CD").arg(agg(QStringLiteral("KK.SCHOOLCD"), QStringLiteral("MAX")));
    l << QStringLiteral("SELECT %1 AS KEYTEXT, %2 AS SCHOOLCD, KK.SCHOOLNAME, KK.GRP_NAM, KK.UNIFORMNAME, KK.CD, KK.STORENAME,")
             .arg(key, agg(QStringLiteral("KK.SCHOOLCD"), QStringLiteral("MAX")))
      << QStringLiteral("       SUBSTR(RTRIM(%1), 4, 1) || RTRIM(KK.SEASON) AS ST, TT.GUBUN, '' AS HAP, KK.SIZETAB,").arg(year)
      << QStringLiteral("       ") + slotList([&](int k) {
             return QStringLiteral("CASE WHEN TT.TTSEQ = 1 THEN %1 ELSE 0 END AS %2")
                 .arg(agg(QStringLiteral("COALESCE(VS.%1, 0)").arg(qty(k)), QStringLiteral("SUM")), qty(k));
         }) + QStringLiteral(",")
      << QStringLiteral("       %1 AS BSYYYY, VS.VI_SEQ").arg(year)
      << (shape.listedYearsOnly ? QStringLiteral("  FROM VIW_BSYYYY YY JOIN VIW_STOCK VS ON VS.YYYY = YY.BSYYYY")
                                : QStringLiteral("  FROM VIW_STOCK VS"))
      << QStringLiteral("  JOIN (SELECT DISTINCT SCHOOLCD, SCHOOLNAME, GRP_NAM, UNIFORMNAME, CD, STORENAME, SIZETAB, SEASON,")
      << QStringLiteral("               SUBMAIN, UNITYPE, DISP_SEQ, YYYY, SCHOOLLEVEL")
      << QStringLiteral("          FROM VIW_STOCK WHERE SIZETAB IS NOT NULL) KK ON KK.YYYY = %1").arg(year)
      << (shape.countRows ? QStringLiteral(" CROSS JOIN (SELECT 1 AS TTSEQ, '재고' AS GUBUN UNION ALL SELECT 2, '보정') TT")
                          : QStringLiteral(" CROSS JOIN (SELECT 1 AS TTSEQ, '재고' AS GUBUN) TT"))
      << QStringLiteral(" WHERE %1 BETWEEN ? AND ?").arg(year)
      << QStringLiteral("   AND VS.SCHOOLCD = KK.SCHOOLCD AND VS.GRP_NAM = KK.GRP_NAM AND VS.CD = KK.CD AND VS.SIZETAB = KK.SIZETAB")
      << QStringLiteral("   AND VS.SEASON = KK.SEASON AND VS.SUBMAIN = KK.SUBMAIN AND VS.UNITYPE = KK.UNITYPE")
      << QStringLiteral("   AND (VS.DISP_SEQ = KK.DISP_SEQ OR (VS.DISP_SEQ IS NULL AND KK.DISP_SEQ IS NULL))")
      << QStringLiteral("   AND VS.CD IN (SELECT DISTINCT %1 FROM C_SCHOOLUNIFORM SU WHERE SU.COMPANY = ?%2)")
             .arg(itemCodeSql(QStringLiteral("SU")), oneSchool ? QStringLiteral(" AND SU.SCHOOLCD = ?") : QString());
    const QString a = QStringLiteral("20") + f.yearFrom.trimmed(), b = QStringLiteral("20") + f.yearTo.trimmed();
    values << qMin(a, b) << qMax(a, b) << gsCompany;
    if (oneSchool)
        values << schoolCd.trimmed();
    if (shape.grouped)
        l << QStringLiteral(" GROUP BY KK.SCHOOLNAME, KK.GRP_NAM, KK.UNIFORMNAME, KK.CD, KK.STORENAME, %1, KK.SEASON, TT.GUBUN,").arg(year)
          << QStringLiteral("          KK.SIZETAB, KK.SCHOOLLEVEL, KK.SUBMAIN, KK.UNITYPE, KK.DISP_SEQ, TT.TTSEQ, VS.VI_SEQ");
    QStringList order;
    for (const char* c : {"VS.VI_SEQ", "KK.SCHOOLLEVEL", "KK.SCHOOLNAME", "KK.GRP_NAM", "KK.SEASON", "KK.SUBMAIN", "KK.UNITYPE",
                          "KK.DISP_SEQ", "KK.UNIFORMNAME", "KK.CD"})
        order << QLatin1String(c) + (qstrcmp(c, "KK.DISP_SEQ") == 0 ? QStringLiteral(" NULLS LAST") : QStringLiteral(" NULLS FIRST"));
    order << year + QStringLiteral(" DESC") << QStringLiteral("TT.TTSEQ");
    l << QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));
    return {l.join(QStringLiteral("\r\n")), values};
}

std::optional<QList<EntryRow>> StockEntry::rows(EntryMode mode, const InventoryFilter& f, const QString& schoolCd,
                                                const QString& currentYear)
{
    if (mode == EntryMode::None || f.storeCd.trimmed().isEmpty() || schoolCd.trimmed().isEmpty())
        return QList<EntryRow>();
    const QString today = Inventory().today();
    if (today.isEmpty())
        return std::nullopt;
    const SqlStatement s = rowsStatement(mode, f, schoolCd, currentYear, today);
    const std::optional<RecordSet> rs = db::selectReport(s.sql, s.params);
    if (!rs)
        return std::nullopt;
    QList<EntryRow> out;
    out.reserve(rs->rowCount());
    const auto t = [&](int r, const char* c) { return rs->text(r, QLatin1String(c)).trimmed(); };
    for (int r = 0; r < rs->rowCount(); ++r) {
        EntryRow row{t(r, "KEYTEXT"), t(r, "SCHOOLCD"), t(r, "SCHOOLNAME"), t(r, "GRP_NAM"), t(r, "UNIFORMNAME"), t(r, "CD"),
                     t(r, "STORENAME"), t(r, "ST"), t(r, "GUBUN"), t(r, "SIZETAB"), {}, t(r, "BSYYYY")};
        for (int k = 1; k <= kSizeSlots; ++k)
            row.quantities << rs->number(r, qty(k));
        out.append(row);
    }
    return out;
}

Outcome StockEntry::save(const EntrySave& request, QList<QList<qint64>>* typed)
{
    QString day;
    const Outcome date = Inventory().checkRegDate(request.regDate, &day);
    if (!date.ok())
        return date;
    // Today is the server's: workstations' clocks disagree.
    const QString today = Inventory().today();
    if (today.isEmpty())
        return Outcome::failed();
    if (day > QString(today).remove(QLatin1Char('-')))
        return Outcome::refused(8083);
    if (request.storeCd.trimmed().isEmpty())
        return Outcome::refused(8066);

    const bool correction = request.mode == EntryMode::Correction;
    // Every typed slot is read before anything is written: a text that is no whole number is
    // refused by name, never counted as 0 (that would wipe the size's stock).
    struct Written {
        const EntrySaveRow* row;
        QList<qint64> quantities;
    };
    QList<Written> written;
    QList<QList<qint64>> read;
    for (const EntrySaveRow& row : request.rows) {
        bool anyTyped = false;
        qint64 total = 0;
        QList<qint64> q;
        QList<qint64>& asRead = read.emplace_back();
        for (int k = 0; k < kSizeSlots; ++k) {
            const QString text = row.typed.value(k);
            anyTyped = anyTyped || !text.isEmpty();
            // A slot of blanks is typed but counts nothing; anything else must be a whole number.
            const ParsedNumber c = checkStrictNumber(text, INT_MIN, INT_MAX);
            const bool counted = c.ok();
            qint64 v = counted ? c.value : 0;
            if (counted && correction)
                v = row.stock.value(k) - c.value;
            if ((!counted && c.error != NumberError::Empty) || !fitsInt32(v))
                return Outcome::refused(QString::fromUtf8(kSlotRefusal)
                                            .arg(row.schoolName, row.itemName, row.itemCd, row.yyyy,
                                                 sizeLabel(request.headers, row.sizeTab, k)));
            q << v;
            asRead << (counted ? c.value : 0);
            total += v;
        }
        // A count row with nothing typed keeps its stock; a registration row must add stock.
        if (correction ? !anyTyped : total <= 0)
            continue;
        written.append({&row, q});
    }

    const QString table = correction ? QStringLiteral("T_OUTBOUND") : QStringLiteral("T_INBOUND");
    const QString seqCol = correction ? QStringLiteral("OUTBOUNDSEQ") : QStringLiteral("INBOUNDSEQ");
    const QString dateCol = correction ? QStringLiteral("OUTBOUNDDT") : QStringLiteral("INBOUNDDT");
    const QString greatestSql = QStringLiteral(" SELECT COALESCE(MAX(%1), 0) FROM %2 WHERE COMPANY = ? AND STORECD = ? AND %3 = ? ")
                                    .arg(seqCol, table, dateCol);
    const QString insertSql = correction
        ? QStringLiteral(" INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, OUTYYYY, %1, "
                         " INBOUNDSTORE, OUTBOUNDGB, REGDT, UPDDT, REGUSER, UPDUSER) "
                         " VALUES (?, ?, ?, ?, ?, ?, ?, ?, %2, '', 'D', q_now(), q_now(), ?, ?) ")
              .arg(slotList([](int k) { return slot("O", k); }), db::placeholders(kSizeSlots))
        : QStringLiteral(" INSERT INTO T_INBOUND (COMPANY, STORECD, INBOUNDDT, INBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, INYYYY, %1, "
                         " ORDERDT, OUTBOUNDSTORE, INBOUNDGB, REGDT, UPDDT, REGUSER, UPDUSER) "
                         " VALUES (?, ?, ?, ?, ?, ?, ?, ?, %2, '', '', 'D', q_now(), q_now(), ?, ?) ")
              .arg(slotList([](int k) { return slot("I", k); }), db::placeholders(kSizeSlots));
    const QString store = request.storeCd.trimmed();

    DbTransaction tx;
    if (!tx.ok())
        return Outcome::failed();
    db::AuditBatch audit;
    const NumberedInsert result = gfInsertNumberedRows(
        kSaveLabel, 1, INT_MAX - 1, int(written.size()),
        [&](int* g) {
            const std::optional<qint64> read = db::scalar<qint64>(greatestSql, {gsCompany, store, day});
            if (!read)
                return false;
            *g = int(*read);
            return true;
        },
        [&](int i, const QString& number) {
            const Written& w = written.at(i);
            const EntrySaveRow& row = *w.row;
            SqlParams params{gsCompany, store, day, number.toInt(), row.schoolCd.trimmed(),
                             row.gender.trimmed() == QStringLiteral("여") ? QStringLiteral("2") : QStringLiteral("1"),
                             row.itemCd.trimmed(), row.yyyy.trimmed()};
            for (qint64 v : w.quantities)
                params << v;
            params << gsUserId << gsUserId;
            long count = 0;
            return db::execQuiet(insertSql, params, &count);
        });
    audit.end();
    if (result == NumberedInsert::Exhausted)
        return Outcome::refused(QString::fromUtf8(kNumbersExhausted));
    if (result != NumberedInsert::Inserted)
        return Outcome::failed();
    if (!tx.commit())
        return Outcome::failed();
    if (typed)
        *typed = read;
    return Outcome::done();
}
