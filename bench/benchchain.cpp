/*
 * Fills the benchmark database with generated shops, schools, items, orders and stock documents
 * whose keys are computed from row indices. ChainOnce opens the database, takes the server's date,
 * and runs a generator through a Filler inside one transaction, so a failed statement ends the
 * build and undoes it. The stock chain writes the masters first, then numbered temporary tables,
 * then documents made by SQL that joins on those numbers. Filler and ChainOnce share one error
 * string, which becomes the skip message of a measurement. ChainCompany swaps the global company
 * and user while a measurement runs.
 */
#include "benchchain.h"

#include "benchenv.h"
#include "database.h"
#include "login.h"
#include "sizelabels.h"

#include <QSqlError>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

namespace benchchain {

// The index counts from 0 and the code from 1: shop 0 gives "01" and shop 19 gives "20".
QString shopCode(int s) { return QStringLiteral("%1").arg(s + 1, 2, 10, QLatin1Char('0')); }
QString schoolCode(int k) { return QStringLiteral("%1").arg(k + 1, 3, 10, QLatin1Char('0')); }

// Season, divide and sequence together are unique for i from 0 to 59. Item 42 is season S, divide
// B, sequence 42 % 30 / 2 + 1 = 7, size table T, so its code is "SB07". The divide has to stay the
// second character of the code, because the SQL in stockDocuments cuts it out there.
ChainItem chainItem(int i)
{
    static const char* tabs[4] = {"J", "P", "T", "X"};
    return {i < 30 ? QStringLiteral("N") : QStringLiteral("S"), i % 2 ? QStringLiteral("G") : QStringLiteral("B"),
            QStringLiteral("%1").arg(i % 30 / 2 + 1, 2, 10, QLatin1Char('0')), QString::fromLatin1(tabs[i % 4]),
            QString::number(i / 2 % 3 + 1)};
}

// Steps of 3 over 20 items stay below 60, so a school never wears the same item twice. School 50
// wears item (50 + 5 * 3) % 60 = 5 as its j = 5.
int wornItem(int k, int j) { return (k + j * 3) % kItems; }

QString slotList(const char* prefix)
{
    QStringList out;
    for (int slot = 1; slot <= kSizeSlots; ++slot)
        out << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(slot, 2, 10, QLatin1Char('0'));
    return out.join(QStringLiteral(", "));
}

// Callers stop at the first false, which is what keeps the first failure's text in the error
// string; a later failing call would overwrite it.
bool Filler::run(const QString& sql, const QVariantList& values)
{
    QSqlQuery q(db::mainDb());
    // A statement without values is not prepared: PostgreSQL's driver cannot prepare DDL.
    bool ok = false;
    if (values.isEmpty()) {
        ok = q.exec(sql);
    } else {
        q.prepare(sql);
        for (const QVariant& v : values)
            q.addBindValue(v);
        ok = q.exec();
    }
    if (!ok)
        *m_error = q.lastError().text() + QStringLiteral("\n") + sql;
    return ok;
}

// Each inner list must hold exactly `columns` values, since the rows are flattened into one list
// of bound values. With 60 rows and the default size the statements carry 25, 25 and 10 rows; an
// empty list runs nothing and returns true. Batches already written stay until the caller rolls
// back.
bool Filler::rows(const QString& head, int columns, const QList<QVariantList>& rows, int perStatement)
{
    const QString one = QLatin1Char('(') + db::placeholders(columns) + QLatin1Char(')');
    for (int from = 0; from < rows.size(); from += perStatement) {
        const int n = int(qMin<qsizetype>(perStatement, rows.size() - from));
        QVariantList values;
        for (int r = from; r < from + n; ++r)
            values += rows.at(r);
        if (!run(head + QStringLiteral(" VALUES ") + QStringList(n, one).join(QStringLiteral(", ")), values))
            return false;
    }
    return true;
}

// One list serves each table in turn and is cleared between them. The column count passed with
// each insert has to match both the column list and the values appended per row.
bool generateMasters(Filler& f, const QString& company, int currentYear)
{
    QList<QVariantList> rows;
    for (const char* b : {"B1", "B2"})
        rows.append({company, QString::fromLatin1(b), QStringLiteral("BRAND") + QString::fromLatin1(b), QStringLiteral("Y")});
    if (!f.rows(QStringLiteral("INSERT INTO C_BRAND (COMPANY, BRANDCD, BRANDNAME, USEYN)"), 4, rows))
        return false;
    rows.clear();
    // Even shops belong to B1 and odd ones to B2, ten each.
    for (int s = 0; s < kShops; ++s)
        rows.append({company, shopCode(s), QStringLiteral("SHOP%1").arg(s), s % 2 ? QStringLiteral("B2") : QStringLiteral("B1"),
                     QString::number(currentYear), QStringLiteral("Y")});
    if (!f.rows(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STORENAME, BRANDCD, CURRYYYY, USEYN)"), 6, rows))
        return false;
    rows.clear();
    for (int k = 0; k < kSchools; ++k)
        rows.append({company, schoolCode(k), QStringLiteral("SCHOOL%1").arg(k), QString::number(k % 3 + 1), QStringLiteral("Y")});
    if (!f.rows(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL, USEYN)"), 5, rows))
        return false;
    rows.clear();
    // Schools are dealt out in blocks of 15: schools 0 to 14 go to shop 0, school 299 to shop 19.
    // The later generators rely on this same division.
    for (int k = 0; k < kSchools; ++k)
        rows.append({company, shopCode(k / kSchoolsPerShop), schoolCode(k), QStringLiteral("Y")});
    if (!f.rows(QStringLiteral("INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD, USEYN)"), 4, rows))
        return false;
    rows.clear();
    for (int i = 0; i < kItems; ++i) {
        const ChainItem it = chainItem(i);
        rows.append({company, it.season, it.divide, it.seq, QStringLiteral(""), QStringLiteral("ITEM%1").arg(i), it.sizeTab, it.subMain,
                     QStringLiteral("01"), QStringLiteral("0"), QStringLiteral("Y")});
    }
    if (!f.rows(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNIFORMNAME, SIZETAB, "
                               "SUBMAIN, UNITYPE, MIXUNIFORM, USEYN)"),
                11, rows))
        return false;
    rows.clear();
    for (int k = 0; k < kSchools; ++k)
        for (int j = 0; j < kWorn; ++j) {
            const ChainItem it = chainItem(wornItem(k, j));
            rows.append({company, schoolCode(k), it.season, it.genderKey(), it.divide, it.seq, QStringLiteral(""), QStringLiteral("Y"), j});
        }
    if (!f.rows(QStringLiteral("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, "
                               "USEYN, DISP_SEQ)"),
                9, rows))
        return false;
    rows.clear();
    for (const char* b : {"B1", "B2"})
        for (int y = 0; y < kYears; ++y)
            for (const char* scope : {"H", "L"})
                for (const char* tab : {"J", "P", "T", "X"}) {
                    QVariantList r{company, QString::fromLatin1(b), QString::number(currentYear - y), QString::fromLatin1(scope),
                                   QString::fromLatin1(tab)};
                    // Slot 1 is labelled 85 and slot 8 is 120, behind the size table's letter, as
                    // in "J85". The sale lines in stockDocuments build their size text by the same
                    // formula, so the two must change together.
                    for (int slot = 1; slot <= kSizeSlots; ++slot)
                        r << QStringLiteral("%1%2").arg(QLatin1String(tab)).arg(80 + slot * 5);
                    rows << r;
                }
    return f.rows(QStringLiteral("INSERT INTO C_BRANDSIZE (COMPANY, BRANDCD, YYYY, TEENSCOPE, SIZETAB, %1)").arg(slotList("C")),
                  5 + kSizeSlots, rows);
}

// Rows are collected and written shop by shop, which limits the list to 12,000 rows at a time. The
// model years share the same days, so the sequence is offset by 20 per year to keep shop, day and
// sequence unique.
bool generateOrderLines(Filler& f, const QString& company, int currentYear, const QDate& today,
                        const std::function<int(int n, int slot)>& quantity, const std::function<QString(int n)>& finishGb)
{
    const QString head = QStringLiteral("INSERT INTO T_ORDER (COMPANY, STORECD, ORDERDT, ORDERSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, ORDYYYY, "
                                        "SIZETAB, %1, FINISHGB, ORDERSTORE, REGDT, REGUSER, UPDDT, UPDUSER)")
                             .arg(slotList("O"));
    for (int s = 0; s < kShops; ++s) {
        QList<QVariantList> rows;
        for (int y = 0; y < kYears; ++y)
            for (int n = 0; n < kOrderLinesPerShopYear; ++n) {
                // For shop 2, year offset 1 and n = 437, the school is 30 + 437 % 15 = 32, its
                // worn item is 437 / 15 % 20 = 9, the day is 37 days back, and the sequence is 1 *
                // 20 + 437 / 200 + 1 = 23.
                const int k = s * kSchoolsPerShop + n % kSchoolsPerShop;
                const ChainItem it = chainItem(wornItem(k, n / kSchoolsPerShop % kWorn));
                QVariantList r{company, shopCode(s), today.addDays(-(n % kOrderDays)).toString(QStringLiteral("yyyyMMdd")),
                               y * (kOrderLinesPerShopYear / kOrderDays) + n / kOrderDays + 1, schoolCode(k), it.genderKey(), it.code(),
                               QString::number(currentYear - y), it.sizeTab};
                // The callback gets slots from 0, while the columns count from 1: slot 0 fills
                // O01.
                for (int slot = 0; slot < kSizeSlots; ++slot)
                    r << quantity(n, slot);
                r << finishGb(n) << QStringLiteral("SUPPLIER") << QStringLiteral("2000-01-01 00:00:00") << QStringLiteral("admin")
                  << QStringLiteral("2000-01-01 00:00:00") << QStringLiteral("admin");
                rows << r;
            }
        if (!f.rows(head, 9 + kSizeSlots + 6, rows))
            return false;
    }
    return true;
}

ChainOnce::ChainOnce(Generate generate, std::function<void(const Chain&)> afterwards)
    : m_generate(std::move(generate)), m_afterwards(std::move(afterwards))
{
}

const Chain* ChainOnce::get(benchmark::State& state)
{
    // The flag is set only once the database has opened, so a failed opening is tried again by the
    // next measurement, while a failed generation is not repeated.
    if (!m_tried && benchOpenDatabase(&m_error)) {
        m_tried = true;
        gsUserId = QStringLiteral("admin");
        m_chain.today = QDate::fromString(gfRdoGetDbSysDate(), QStringLiteral("yyyyMMdd"));
        m_chain.year = m_chain.today.year();
        QSqlDatabase d = db::mainDb();
        Filler f(&m_error);
        // The chain of conditions stops at the first failure, so an unreadable server date never
        // reaches the generator, and the chain counts as ready only after the commit.
        m_ready = m_chain.today.isValid() && d.transaction() && m_generate(f, m_chain) && d.commit();
        if (!m_ready) {
            d.rollback();
        } else {
            // Gives the query planner statistics on the freshly loaded tables. It comes before the
            // callback, so a plan printed there is based on them.
            QSqlQuery(d).exec(QStringLiteral("ANALYZE"));
            if (m_afterwards)
                m_afterwards(m_chain);
        }
    }
    if (!m_ready) {
        // The error text can be empty, for instance when the date was invalid, hence the fallback.
        // A caller has to return on null without entering its measuring loop.
        state.SkipWithError(m_error.isEmpty() ? "no chain" : m_error.toUtf8().constData());
        return nullptr;
    }
    return &m_chain;
}

namespace {

constexpr int kHeads = 700000;
constexpr int kLinesPerHead = 3;
constexpr int kOutbound = 100000;
constexpr int kDays = kStockDays;

// The first eight slots at `qty`, the rest 0, as a select list.
QString firstEight(const QString& qty)
{
    // The text goes into the SQL as it stands, so it must be a valid expression. Eight slots match
    // the sale lines, whose sizes run through slots 1 to 8.
    QStringList s;
    for (int k = 1; k <= kSizeSlots; ++k)
        s << (k <= 8 ? qty : QStringLiteral("0"));
    return s.join(QStringLiteral(", "));
}

// The worn items again as a numbered table, so the documents below can pick a school's j-th item
// by joining on numbers.
bool wornTable(Filler& f)
{
    // N is school * 20 + j, so item 4 of school 17 is row 344. Row school * 20 is also used on its
    // own to look up a school's code and shop.
    QList<QVariantList> worn;
    for (int k = 0; k < kSchools; ++k)
        for (int j = 0; j < kWorn; ++j) {
            const ChainItem it = chainItem(wornItem(k, j));
            worn.append({k * kWorn + j, shopCode(k / kSchoolsPerShop), schoolCode(k), it.code(), it.sizeTab});
        }
    return f.run(QStringLiteral("CREATE TEMP TABLE SF_WORN (N INTEGER PRIMARY KEY, STORECD VARCHAR(2), SCHOOLCD VARCHAR(3), "
                                "CD VARCHAR(6), SIZETAB VARCHAR(1))"))
        && f.rows(QStringLiteral("INSERT INTO SF_WORN (N, STORECD, SCHOOLCD, CD, SIZETAB)"), 5, worn);
}

bool stockDocuments(Filler& f, const QString& company, int currentYear, const QDate& today)
{
    // N is the number of days back from today: 0 is today, 364 the oldest day.
    QList<QVariantList> days;
    for (int d = 0; d < kDays; ++d)
        days.append({d, today.addDays(-d).toString(QStringLiteral("yyyyMMdd"))});
    if (!f.run(QStringLiteral("CREATE TEMP TABLE SF_DAY (N INTEGER PRIMARY KEY, DT VARCHAR(8))"))
        || !f.rows(QStringLiteral("INSERT INTO SF_DAY (N, DT)"), 2, days))
        return false;
    const QString year = QString::number(currentYear);
    const QString oldest = QString::number(currentYear - kYears + 1);

    // The rows come from the view rather than from computed numbers, so the masters must be in
    // place. The CASE gives the same key as ChainItem::genderKey.
    if (!f.run(QStringLiteral("INSERT INTO T_BASSTOCKQTY (COMPANY, STORECD, SCHOOLCD, SUDIVIDE, UNIFORMCD, YYYY, SIZETAB, %1) "
                              "SELECT V.COMPANY, V.STORECD, V.SCHOOLCD, CASE SUBSTR(V.CD, 2, 1) WHEN 'B' THEN '1' ELSE '2' END, "
                              "V.CD, V.BSYYYY, V.SIZETAB, %2 FROM VIW_SCHUNIFOMSIZE V "
                              "WHERE V.COMPANY = ? AND V.BSYYYY BETWEEN ? AND ?")
                   .arg(slotList("C"), firstEight(QStringLiteral("20"))),
               {company, oldest, year}))
        return false;
    // Copies the keys of the base stock just written, so it must follow that insert. All receipts
    // carry today's date; the row number, 1 to 900 within a shop, keeps them apart.
    if (!f.run(QStringLiteral("INSERT INTO T_INBOUND (COMPANY, STORECD, INBOUNDDT, INBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, INYYYY, "
                              "SIZETAB, %1, INBOUNDGB) "
                              "SELECT B.COMPANY, B.STORECD, ?, ROW_NUMBER() OVER (PARTITION BY B.STORECD ORDER BY B.SCHOOLCD, B.UNIFORMCD, B.YYYY), "
                              "B.SCHOOLCD, B.SUDIVIDE, B.UNIFORMCD, B.YYYY, B.SIZETAB, %2, 'B' FROM T_BASSTOCKQTY B WHERE B.COMPANY = ?")
                   .arg(slotList("I"), firstEight(QStringLiteral("5"))),
               {today.toString(QStringLiteral("yyyyMMdd")), company}))
        return false;

    // Head i: school a = i % 300 (its shop a / 15), day (i / 300) % 365, round i / 109,500; the
    // round and the school within the shop make the shop's sequence of the day unique.
    const int perRound = kSchools * kDays;
    // Head 250,000 is school 100 of shop 6, 833 % 365 = 103 days back, in round 2, with sequence 2
    // * 15 + 100 % 15 + 1 = 41. The 700,000 heads reach round 6 and sequence 105, which fits the
    // three characters of the cast. The space after each modulo sign matters: without it a later
    // arg() call would take the sign and its number for a place marker.
    const QString headKey = QStringLiteral(
        "SC.STORECD, D.DT, CAST((N.I / %1) * %2 + (N.I % %3) % %2 + 1 AS VARCHAR(3))").arg(perRound).arg(kSchoolsPerShop).arg(kSchools);
    if (!f.run(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, YYYY, STATNM, BILLNO, CANCELDT) "
                              "WITH RECURSIVE N (I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < ?) "
                              "SELECT ?, %1, SC.SCHOOLCD, ?, '완료', 'B' || CAST(N.I AS VARCHAR(10)), "
                              "CASE WHEN N.I % 10 = 0 THEN '2000-01-01 00:00:00' END "
                              "FROM N JOIN SF_WORN SC ON SC.N = (N.I % %2) * %3 "
                              "JOIN SF_DAY D ON D.N = (N.I / %2) % %4")
                   .arg(headKey).arg(kSchools).arg(kWorn).arg(kDays),
               {kHeads - 1, company, year}))
        return false;
    // Line l of head l / 3: the school's item (l / 7 + l % 3) % 20, size slot l % 8 + 1, year
    // current less l % 3; a fifth of the lines carry a unit mark, pending for half of them.
    const QString lineHead = QStringLiteral("(N.I / %1)").arg(kLinesPerHead);
    // Putting the head's number in place of the row number gives each line exactly the key of its
    // head.
    const QString lineKey = QString(headKey).replace(QStringLiteral("N.I"), lineHead);
    const QString lines = QStringLiteral(
        "WITH RECURSIVE N (I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < ?) "
        "SELECT ?, %1, N.I, W.SCHOOLCD, W.CD, CAST(? - N.I % %2 AS VARCHAR(4)), W.SIZETAB, "
        "W.SIZETAB || CAST(85 + (N.I % 8) * 5 AS VARCHAR(3)), 1 + N.I % 2, 'P' || CAST(N.I % %3 AS VARCHAR(1)) "
        "FROM N JOIN SF_WORN SC ON SC.N = (%4 % %5) * %6 "
        "JOIN SF_WORN W ON W.N = (%4 % %5) * %6 + (N.I / 7 + N.I % 3) % %6 "
        "JOIN SF_DAY D ON D.N = (%4 / %5) % %7")
        .arg(lineKey).arg(kYears).arg(kLinesPerHead).arg(lineHead).arg(kSchools).arg(kWorn).arg(kDays);
    if (!f.run(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, SCHOOLCD, UNIFORMCD, YYYY, "
                              "SIZETAB, SIZE, CNT, PKEY) ")
                   + lines,
               {kHeads * kLinesPerHead - 1, company, currentYear}))
        return false;
    // Reads the sale lines back, so their keys agree without being computed again. DETAILSEQ is
    // the running line number over all heads, so the modulo picks 420,000 lines, half of them with
    // the dot.
    if (!f.run(QStringLiteral("INSERT INTO S_REPAIRDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, RESEQ, RESERVEDT) "
                              "SELECT COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, 1, CASE WHEN DETAILSEQ % 10 = 0 THEN '●' ELSE '20000101' END "
                              "FROM S_ORDERDETAIL WHERE COMPANY = ? AND DETAILSEQ % 5 = 0"),
               {company}))
        return false;
    // Outbound row t: school t % 300, day (t / 300) % 365, kinds in turn; fewer rows than a round,
    // so the school within the shop numbers the shop's rows of the day.
    return f.run(QStringLiteral("INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, "
                                "OUTYYYY, %1, INBOUNDSTORE, OUTBOUNDGB) "
                                "WITH RECURSIVE N (I) AS (SELECT 0 UNION ALL SELECT I + 1 FROM N WHERE I < ?) "
                                "SELECT ?, W.STORECD, D.DT, (N.I % %2) % %3 + 1, W.SCHOOLCD, "
                                "CASE SUBSTR(W.CD, 2, 1) WHEN 'B' THEN '1' ELSE '2' END, W.CD, CAST(? - N.I % %4 AS VARCHAR(4)), %5, "
                                "'SHOP', CASE N.I % 3 WHEN 0 THEN 'M' WHEN 1 THEN 'T' ELSE 'D' END "
                                "FROM N JOIN SF_WORN W ON W.N = (N.I % %2) * %6 + (N.I / 11) % %6 "
                                "JOIN SF_DAY D ON D.N = (N.I / %2) % %7")
                     .arg(slotList("O"))
                     .arg(kSchools)
                     .arg(kSchoolsPerShop)
                     .arg(kYears)
                     .arg(firstEight(QStringLiteral("1")))
                     .arg(kWorn)
                     .arg(kDays),
                 {kOutbound - 1, company, currentYear});
}

}  // namespace

// The static object is shared by every measurement that calls this, so the first call pays for the
// build, before its timing loop. The steps depend on their order: the documents join the table of
// worn items and read the masters.
const Chain* stockChain(benchmark::State& state)
{
    static ChainOnce chain([](Filler& f, const Chain& c) {
        return generateMasters(f, kStockCompany, c.year) && wornTable(f) && stockDocuments(f, kStockCompany, c.year, c.today);
    });
    return chain.get(state);
}

ChainCompany::ChainCompany(const QString& company) : m_saved(gsCompany), m_savedUser(gsUserId)
{
    // The old values were saved in the initialiser list, before these lines overwrite them.
    gsCompany = company;
    gsUserId = QStringLiteral("admin");
}

ChainCompany::~ChainCompany()
{
    gsCompany = m_saved;
    gsUserId = m_savedUser;
}

}  // namespace benchchain
