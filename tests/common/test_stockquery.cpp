/*
 * Seeds a small shop chain in a test database, runs the SQL text from sStockQtyQuery on it and
 * compares the lines that come back with figures worked out by hand. The fixture writes the master
 * rows for each test, its helpers write the stock documents, and figure() and line() render actual
 * and expected results in one text form so that they compare as strings. The builder returns a
 * statement without its final SELECT, so a test appends its own and binds its values after the
 * builder's. Further tests hold the database view and its migration to the builder's text, and
 * check shop deletion, the outbound table's rules and the demonstration data.
 */
#include "dbtest.h"

#include "references.h"
#include "schemainstaller.h"
#include "stockquery.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <functional>

// The stock figure on a small chain: brand "01" with shops "01" and "02", schools "001" (middle)
// and "002" (high), items NB01 (boys, table J), NG01 (girls, P), AU01 (both, T) and the common
// item NB0101 (J) that both schools wear. Model year 2025; the label of slot k is 80 + 5k.

namespace {

// The helpers bind this year, but SetUp and several queries spell '2025' out in their SQL. A
// change here has to be made there too, or documents and size labels no longer share a year.
const QString kYear = QStringLiteral("2025");

// Slot 1 is "85", slot 3 is "95" and slot 24 is "200". Sales name a size by this label, while base
// stock, receipts and outbound rows name the slot by its column.
QString label(int k) { return QString::number(80 + 5 * k); }

// Gives the 24 numbered columns as a list: "C" becomes "C01, C02, ..., C24", and "S.C" gives the
// same columns with a table alias. The number is padded to two digits because the columns are
// named that way.
QString slotList(const char* prefix)
{
    QStringList s;
    for (int k = 1; k <= 24; ++k)
        s << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(k, 2, 10, QLatin1Char('0'));
    return s.join(QStringLiteral(", "));
}

// Rows go in from masters to links: brand, shops and schools first, then which shop serves which
// school, which items exist and who wears them, and last the size labels.
class StockFigure : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        exec(QStringLiteral("INSERT INTO C_BRAND (COMPANY, BRANDCD, BRANDNAME, USEYN) VALUES ('01', '01', '퀠모', 'Y')"));
        exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STORENAME, STOREFULLNAME, STOREADDRES, STORETEL, BRANDCD, CURRYYYY, USEYN) VALUES "
                            "('01', '01', '본점', '퀠모 본점', '서울시 중구 1', '02-111-1111', '01', '2025', 'Y'), "
                            "('01', '02', '분점', '퀠모 분점', '부산시 중구 2', '051-222-2222', '01', '2025', 'Y')"));
        exec(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL, USEYN) VALUES "
                            "('01', '001', '한빛중', '1', 'Y'), ('01', '002', '누리고', '2', 'Y')"));
        // Both shops serve both schools, so a difference between the shops' figures comes from
        // their documents and not from this set-up.
        exec(QStringLiteral("INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD, USEYN) VALUES "
                            "('01', '01', '001', 'Y'), ('01', '01', '002', 'Y'), ('01', '02', '001', 'Y'), ('01', '02', '002', 'Y')"));
        // An item's code in the tests is its season, divide, sequence and common sequence put
        // together: N, B, 01 and an empty value give NB01, and 01 in the last place gives NB0101,
        // the common item.
        exec(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNIFORMNAME, SIZETAB, SUBMAIN, USEYN) VALUES "
                            "('01', 'N', 'B', '01', '', '자켓(남)', 'J', '1', 'Y'), ('01', 'N', 'G', '01', '', '치마', 'P', '1', 'Y'), "
                            "('01', 'A', 'U', '01', '', '셔츠', 'T', '2', 'Y'), ('01', 'N', 'B', '01', '01', '자켓(남)공통', 'J', '1', 'Y')"));
        // School 002 wears just the two jackets, while 001 wears all four items. NB0101 is thus
        // the one common item, and 002 is the highest school wearing it, which the booking cases
        // below depend on.
        exec(QStringLiteral("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, USEYN) VALUES "
                            "('01', '001', 'N', '1', 'B', '01', '', 'Y'), ('01', '001', 'N', '2', 'G', '01', '', 'Y'), "
                            "('01', '001', 'A', '1', 'U', '01', '', 'Y'), ('01', '001', 'N', '1', 'B', '01', '01', 'Y'), "
                            "('01', '002', 'N', '1', 'B', '01', '', 'Y'), ('01', '002', 'N', '1', 'B', '01', '01', 'Y')"));
        // The three size tables get the same labels, so slot k means the same size whichever table
        // an item uses.
        for (const char* tab : {"J", "P", "T"}) {
            // The table code is bound first and the 24 labels after it, in the order of the
            // question marks: one written in the statement, then the 24 from db::placeholders.
            SqlParams p{QString::fromLatin1(tab)};
            for (int k = 1; k <= 24; ++k)
                p << label(k);
            exec(QStringLiteral("INSERT INTO C_BRANDSIZE (COMPANY, BRANDCD, YYYY, TEENSCOPE, SIZETAB, %1) VALUES ('01', '01', '2025', 'H', ?, %2)")
                     .arg(slotList("C"), db::placeholders(24)),
                 p);
        }
    }

public:
    // Lets several cases share one test: the documents of the case before are removed while the
    // master rows from SetUp stay. A document table that a new helper writes to must be added
    // here, or its rows leak into the next case.
    void clearDocuments()
    {
        for (const char* t : {"T_BASSTOCKQTY", "T_INBOUND", "T_OUTBOUND", "S_ORDERHEAD", "S_ORDERDETAIL", "S_REPAIRDETAIL"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    }

    // The 24 quantities of a row that moves a single size: slots(3, 5) is 0, 0, 5 and then 21
    // zeros. The slot counts from 1, and a number outside 1 to 24 gives a row of zeros.
    static QVariantList slots(int slot, int qty)
    {
        QVariantList q;
        for (int k = 1; k <= 24; ++k)
            q << (k == slot ? qty : 0);
        return q;
    }
    // Writes one row for a shop, school, item and the fixed year. The key values come first and
    // the quantities after them, as the column list has it.
    void base(const QString& store, const QString& school, const QString& code, int slot, int qty)
    {
        exec(QStringLiteral("INSERT INTO T_BASSTOCKQTY (COMPANY, STORECD, SCHOOLCD, UNIFORMCD, YYYY, %1) VALUES ('01', ?, ?, ?, ?, %2)")
                 .arg(slotList("C"), db::placeholders(24)),
             SqlParams{store, school, code, kYear} + slots(slot, qty));
    }
    // Shop and day are fixed to '01' and 20250301, so receipts within a case are told apart by the
    // seq the caller passes.
    void receipt(const QString& gb, int seq, const QString& school, const QString& code, int slot, int qty)
    {
        exec(QStringLiteral("INSERT INTO T_INBOUND (COMPANY, STORECD, INBOUNDDT, INBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, INYYYY, INBOUNDGB, %1) "
                            "VALUES ('01', '01', '20250301', ?, ?, '1', ?, ?, ?, %2)")
                 .arg(slotList("I"), db::placeholders(24)),
             SqlParams{seq, school, code, kYear, gb} + slots(slot, qty));
    }
    // Works out its own sequence number, so callers can write several rows for one shop and day.
    // The quantity may be negative, which stands for a move taken back.
    void outbound(const QString& store, const QString& day, const QString& gb, const QString& school, const QString& code, int slot,
                  int qty)
    {
        // The subquery takes the highest number of that shop and day plus one; for the first row
        // MAX is NULL, COALESCE makes it 0 and the row gets 1. This is why store and day are bound
        // twice, the second time for the subquery.
        exec(QStringLiteral("INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, OUTYYYY, "
                            "INBOUNDSTORE, OUTBOUNDGB, %1) VALUES ('01', ?, ?, "
                            "(SELECT COALESCE(MAX(X.OUTBOUNDSEQ), 0) + 1 FROM T_OUTBOUND X WHERE X.COMPANY = '01' AND X.STORECD = ? AND X.OUTBOUNDDT = ?), "
                            "?, '1', ?, ?, '분점', ?, %2)")
                 .arg(slotList("O"), db::placeholders(24)),
             SqlParams{store, day, store, day, school, code, kYear, gb} + slots(slot, qty));
    }
    // The tests fill this by position, so the order of the fields is part of its use and a new
    // field belongs at the end. The defaults describe one unit of a finished, billed sale that was
    // not cancelled, which is the kind the figure subtracts.
    struct Sale {
        QString seq, school, code, size;
        int cnt = 1;
        QString statNm = QStringLiteral("완료"), billNo = QStringLiteral("B1");
        // Left alone it is an invalid QVariant, which Qt binds as NULL: a sale without a cancel
        // date.
        QVariant cancelDt;
        QStringList reserveDts;  // one unit mark per entry
        QString lineSchool;      // the line's own school when it is not the head's
    };
    // Writes a head, one detail line and a repair row for each entry of reserveDts. The repair
    // rows belong to the line through the PKEY 'P1'. Whether there are as many marks as units sold
    // is up to the caller.
    void sale(const Sale& s)
    {
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, YYYY, STATNM, BILLNO, CANCELDT) "
                            "VALUES ('01', '01', '20250310', ?, ?, ?, ?, ?, ?)"),
             {s.seq, s.school, kYear, s.statNm, s.billNo, s.cancelDt});
        // The line takes the head's school unless lineSchool is given. Its size table is 'J' for
        // whatever item is sold, the shirt of table T included, which does no harm here as the
        // labels are the same in J, P and T.
        exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, SCHOOLCD, UNIFORMCD, YYYY, SIZETAB, SIZE, CNT, PKEY) "
                            "VALUES ('01', '01', '20250310', ?, 1, ?, ?, ?, 'J', ?, ?, 'P1')"),
             {s.seq, s.lineSchool.isEmpty() ? s.school : s.lineSchool, s.code, kYear, s.size, s.cnt});
        for (int i = 0; i < s.reserveDts.size(); ++i)
            exec(QStringLiteral("INSERT INTO S_REPAIRDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, RESEQ, RESERVEDT) "
                                "VALUES ('01', '01', '20250310', ?, 'P1', ?, ?)"),
                 {s.seq, i + 1, s.reserveDts.at(i)});
    }

    // The figure's lines of shop "01" for a school, item and year, through the builder: gender
    // key, last correction date and the 24 quantities, as text.
    QStringList figure(const QString& school, const QString& code, const QString& store = QStringLiteral("01"))
    {
        // The statement stops where a final SELECT can follow, with T_VIEW_STOCKQTY as the name to
        // select from.
        const SqlStatement chain = sStockQtyQuery({QStringLiteral("01"), store});
        RecordSet rs;
        long n = 0;
        // Placeholders are filled in the order they stand in the text, so the builder's values go
        // before the three of the appended condition.
        const bool ok = gfbSqlSelectDB(chain.sql + QStringLiteral("\r\nSELECT * FROM T_VIEW_STOCKQTY WHERE SCHOOLCD = ? AND UNIFORMCD = ? AND YYYY = ?"),
                                       chain.params + SqlParams{school, code, kYear}, rs, n);
        // EXPECT_TRUE and not ASSERT_TRUE, since the ASSERT macros return without a value and
        // cannot be used in a function that returns a list.
        EXPECT_TRUE(ok);
        QStringList lines;
        for (int r = 0; r < rs.rowCount(); ++r) {
            QStringList q;
            for (int k = 1; k <= 24; ++k)
                q << QString::number(rs.value(r, QStringLiteral("C%1QTY").arg(k, 2, 10, QLatin1Char('0'))).toLongLong());
            // A line reads like "[1] 20250303 0 0 5 0 ...". A missing gender key or date shows as
            // empty text, so without a date two spaces stand between the bracket and the
            // quantities.
            lines << QStringLiteral("[%1] %2 %3").arg(rs.text(r, QStringLiteral("SUDIVIDE")), rs.text(r, QStringLiteral("UPDDT")), q.join(QLatin1Char(' ')));
        }
        return lines;
    }
    // Builds the expected text with one filled slot. It has to stay in step with the format in
    // figure(), or each comparison fails whatever the query gives.
    static QString line(const QString& gender, const QString& updDt, int slot, int qty)
    {
        QStringList q;
        for (int k = 1; k <= 24; ++k)
            q << QString::number(k == slot ? qty : 0);
        return QStringLiteral("[%1] %2 %3").arg(gender, updDt, q.join(QLatin1Char(' ')));
    }
};

// Each case writes its documents into emptied tables and reads one school and item of shop "01".
// Comparing all 24 slots also shows a quantity that lands in the wrong size.
TEST_F(StockFigure, EachSourceMovesTheFigureOfItsKey)
{
    using Setup = std::function<void(StockFigure&)>;
    // An empty expected list means that the key must give no line at all, which is not the same as
    // a line of zeros.
    struct Case {
        const char* name;
        Setup setup;
        QString school, code;
        QStringList expected;
    };
    const QString b = QStringLiteral("NB01"), common = QStringLiteral("NB0101");
    const QString s1 = QStringLiteral("001"), s2 = QStringLiteral("002");
    const Setup otherSchoolsLine = [&](StockFigure& f) {
        f.base(QStringLiteral("01"), s1, b, 3, 5);
        f.base(QStringLiteral("01"), s2, b, 3, 4);
        f.sale({QStringLiteral("001"), s1, b, label(3), 2, QStringLiteral("완료"), QStringLiteral("B1"), {}, {}, s2});
    };
    const QList<Case> cases{
        {"base stock and receipts of every kind add up",
         [&](StockFigure& f) {
             // 5 in base stock and receipts of 2, 1 and 4 make 12. If shop "02" leaked in, the
             // result would be 62.
             f.base(QStringLiteral("01"), s1, b, 3, 5);
             f.receipt(QStringLiteral("A"), 1, s1, b, 3, 2);
             f.receipt(QStringLiteral("B"), 2, s1, b, 3, 1);
             f.receipt(QStringLiteral("D"), 3, s1, b, 3, 4);
             f.base(QStringLiteral("02"), s1, b, 3, 50);  // the other shop's
         },
         s1, b, {line("1", "", 3, 12)}},
        {"a sold unit whose reservation is pending stays in the shop",
         [&](StockFigure& f) {
             // Two units are sold, but the one marked ● is still waiting in the shop. Just the
             // unit with a date is taken off: 5 - 1 = 4.
             f.base(QStringLiteral("01"), s1, b, 3, 5);
             f.sale({QStringLiteral("001"), s1, b, label(3), 2, QStringLiteral("완료"), QStringLiteral("B1"), {},
                     {QStringLiteral("●"), QStringLiteral("20250312")}});
         },
         s1, b, {line("1", "", 3, 4)}},
        {"a secured reservation leaves the shop",
         [&](StockFigure& f) {
             // Here both units carry a date, so both are gone: 5 - 2 = 3.
             f.base(QStringLiteral("01"), s1, b, 3, 5);
             f.sale({QStringLiteral("001"), s1, b, label(3), 2, QStringLiteral("완료"), QStringLiteral("B1"), {},
                     {QStringLiteral("20250311"), QStringLiteral("20250312")}});
         },
         s1, b, {line("1", "", 3, 3)}},
        {"refunded, held and unbilled sales and a size without a label take nothing",
         [&](StockFigure& f) {
             // Each of the four sales misses one condition and meets the others: it has a cancel
             // date, another status, no bill number, or a size that no slot is labelled with. If
             // one of them counted, the 5 would come out lower.
             f.base(QStringLiteral("01"), s1, b, 3, 5);
             f.sale({QStringLiteral("001"), s1, b, label(3), 1, QStringLiteral("완료"), QStringLiteral("B1"), QStringLiteral("2025-03-11 10:00:00")});
             f.sale({QStringLiteral("002"), s1, b, label(3), 1, QStringLiteral("결재"), QStringLiteral("B2")});
             f.sale({QStringLiteral("003"), s1, b, label(3), 1, QStringLiteral("완료"), QString()});
             f.sale({QStringLiteral("004"), s1, b, QStringLiteral("A/S"), 1});
         },
         s1, b, {line("1", "", 3, 5)}},
        {"a line of another school than its head's takes nothing from the head's school",
         otherSchoolsLine, s1, b, {line("1", "", 3, 5)}},
        {"nor from its own",
         otherSchoolsLine, s2, b, {line("1", "", 3, 4)}},
        {"moves of both kinds and a correction are subtracted; the correction dates the line",
         [&](StockFigure& f) {
             // 10 - 3 - 1 - 2 + 1 = 5, as the negative move on the 4th gives one back. The date is
             // that of the "D" row on the 3rd, although a later "M" row exists: moves do not date
             // the line.
             f.base(QStringLiteral("01"), s1, b, 3, 10);
             f.outbound(QStringLiteral("01"), QStringLiteral("20250301"), QStringLiteral("M"), s1, b, 3, 3);
             f.outbound(QStringLiteral("01"), QStringLiteral("20250302"), QStringLiteral("T"), s1, b, 3, 1);
             f.outbound(QStringLiteral("01"), QStringLiteral("20250303"), QStringLiteral("D"), s1, b, 3, 2);
             f.outbound(QStringLiteral("01"), QStringLiteral("20250304"), QStringLiteral("M"), s1, b, 3, -1);
             f.outbound(QStringLiteral("02"), QStringLiteral("20250301"), QStringLiteral("M"), s1, b, 3, 4);  // the other shop's
         },
         s1, b, {line("1", "20250303", 3, 5)}},
        {"an outbound row of a school without title rows makes a negative line of its own",
         [&](StockFigure& f) { f.outbound(QStringLiteral("01"), QStringLiteral("20250301"), QStringLiteral("T"), QStringLiteral("009"), b, 3, 3); },
         QStringLiteral("009"), b, {line("1", "", 3, -3)}},
        {"an outbound row of an item the shop has no size table for is left out",
         [&](StockFigure& f) { f.outbound(QStringLiteral("01"), QStringLiteral("20250301"), QStringLiteral("T"), s1, QStringLiteral("SB09"), 3, 3); },
         s1, QStringLiteral("SB09"), {}},
        {"a common item sold and sent under one school is booked to the highest school wearing it",
         [&](StockFigure& f) {
             // The sale and the transfer both name school 001, yet they reduce the line of 002: 10
             // - 1 - 2 = 7.
             f.base(QStringLiteral("01"), s2, common, 3, 10);
             f.sale({QStringLiteral("001"), s1, common, label(3), 1});
             f.outbound(QStringLiteral("01"), QStringLiteral("20250301"), QStringLiteral("M"), s1, common, 3, 2);
         },
         s2, common, {line("1", "", 3, 7)}},
        {"the common item's line under the lower school keeps its own base stock only",
         [&](StockFigure& f) {
             // The other side of the case before: the sale is booked to 002, so the 4 under 001
             // stay 4 although the sale itself names 001.
             f.base(QStringLiteral("01"), s1, common, 3, 4);
             f.sale({QStringLiteral("001"), s1, common, label(3), 1});
         },
         s1, common, {line("1", "", 3, 4)}},
        {"an item both wear has no gender key; a girls' item has '2'",
         [&](StockFigure& f) {
             // The school's row for this shirt has SUDIVIDE '1', and still the figure's gender key
             // must be empty. The sale of one unit in slot 1 leaves 4 - 1 = 3.
             f.base(QStringLiteral("01"), s1, QStringLiteral("AU01"), 1, 4);
             f.sale({QStringLiteral("001"), s1, QStringLiteral("AU01"), label(1), 1});
         },
         s1, QStringLiteral("AU01"), {line("", "", 1, 3)}},
        {"a girls' item",
         [&](StockFigure& f) { f.base(QStringLiteral("01"), s1, QStringLiteral("NG01"), 2, 6); },
         s1, QStringLiteral("NG01"), {line("2", "", 2, 6)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Comes before the set-up and not after the check, so that a case starts from empty
        // document tables whatever ran before it.
        clearDocuments();
        c.setup(*this);
        // The lines are joined into one string, so a surplus or missing line fails the comparison
        // just as a wrong quantity does.
        EXPECT_EQ(figure(c.school, c.code).join(QLatin1Char('\n')).toStdString(), c.expected.join(QLatin1Char('\n')).toStdString());
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}

// The view covers every shop of every company; per shop it gives exactly the builder's figure.
TEST_F(StockFigure, TheViewGivesEachShopWhatTheBuilderGivesForIt)
{
    // The documents mix the sources and the special bookings: a pending reservation, a common item
    // sold under the lower school, a line of another school than its head's, and outbound rows in
    // both shops. The view has to follow the builder in each of them.
    base(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("NB01"), 3, 5);
    base(QStringLiteral("02"), QStringLiteral("002"), QStringLiteral("NB0101"), 4, 9);
    receipt(QStringLiteral("A"), 1, QStringLiteral("001"), QStringLiteral("NG01"), 2, 2);
    sale({QStringLiteral("001"), QStringLiteral("001"), QStringLiteral("NB01"), label(3), 2, QStringLiteral("완료"), QStringLiteral("B1"), {},
          {QStringLiteral("●")}});
    sale({QStringLiteral("002"), QStringLiteral("001"), QStringLiteral("NB0101"), label(4), 1});
    sale({QStringLiteral("003"), QStringLiteral("001"), QStringLiteral("NB01"), label(3), 2, QStringLiteral("완료"), QStringLiteral("B1"), {}, {},
          QStringLiteral("002")});
    outbound(QStringLiteral("01"), QStringLiteral("20250301"), QStringLiteral("D"), QStringLiteral("001"), QStringLiteral("AU01"), 1, 1);
    outbound(QStringLiteral("02"), QStringLiteral("20250301"), QStringLiteral("M"), QStringLiteral("001"), QStringLiteral("NB0101"), 4, 2);
    outbound(QStringLiteral("01"), QStringLiteral("20250302"), QStringLiteral("M"), QStringLiteral("001"), QStringLiteral("NB01"), 3, 1);
    // Another company's shop of the same codes.
    exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STORENAME, BRANDCD, USEYN) VALUES ('02', '01', '남의매장', '01', 'Y')"));
    // Shop, school and item codes equal those of company '01', so a join that forgets the company
    // would add these 7 to the other company's line.
    exec(QStringLiteral("INSERT INTO T_BASSTOCKQTY (COMPANY, STORECD, SCHOOLCD, UNIFORMCD, YYYY, C01) VALUES ('02', '01', '001', 'NB01', '2025', 7)"));

    // Each comma of the slot list becomes "QTY,", and the last column, which has no comma after
    // it, gets its QTY at the end: "C01QTY, C02QTY, ..., C24QTY". The last correction date is not
    // among the compared columns.
    const QString columns = QStringLiteral("COMPANY, STORECD, SCHOOLCD, SUDIVIDE, YYYY, UNIFORMCD, SIZETAB, ") + slotList("C").replace(QStringLiteral(","), QStringLiteral("QTY,")) + QStringLiteral("QTY");
    // Reads the values by position, so both statements must select the same column list for their
    // rows to be comparable.
    auto rows = [&](const QString& sql, const SqlParams& params) {
        RecordSet rs;
        long n = 0;
        EXPECT_TRUE(gfbSqlSelectDB(sql, params, rs, n));
        QStringList out;
        for (int r = 0; r < rs.rowCount(); ++r) {
            QStringList v;
            for (int c = 0; c < rs.columnCount(); ++c)
                v << rs.textAt(r, c);
            out << v.join(QLatin1Char('|'));
        }
        return out;
    };
    // The results are compared as text, and SQL promises no order by itself; both sides therefore
    // need the same sort.
    const QString order = QStringLiteral(" ORDER BY SCHOOLCD, UNIFORMCD, YYYY, SIZETAB");
    for (const QString& store : {QStringLiteral("01"), QStringLiteral("02")}) {
        SCOPED_TRACE(store.toStdString());
        const SqlStatement chain = sStockQtyQuery({QStringLiteral("01"), store});
        // The builder narrows to one shop inside its statement through its parameters, while the
        // view is filtered from outside by company and shop.
        const QStringList built = rows(chain.sql + QStringLiteral("\r\nSELECT ") + columns + QStringLiteral(" FROM T_VIEW_STOCKQTY") + order, chain.params);
        const QStringList viewed = rows(QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM VIW_STOCKQTY_temp WHERE COMPANY = ? AND STORECD = ?") + order,
                                        {QStringLiteral("01"), store});
        // Without this, two empty results would count as equal and the comparison would prove
        // nothing.
        EXPECT_FALSE(built.isEmpty());
        EXPECT_EQ(viewed.join(QLatin1Char('\n')).toStdString(), built.join(QLatin1Char('\n')).toStdString());
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM VIW_STOCKQTY_temp WHERE COMPANY = '02'")).toLongLong(), 0)
        << "another company's base stock has no title row of its own shop";
    EXPECT_TRUE(sink.shown.isEmpty());
}

// The line step's selection: one line per key with stock, as "<shop>/<school>/<item>/<gender or
// gender key>", over a small stock of both shops.
TEST_F(StockFigure, TheLineStepSelectsWhatItsOptionsSay)
{
    // Each stocked key gets one piece in slot 1, because the query below keeps the lines whose
    // C01QTY is not zero.
    base(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("NB01"), 1, 1);
    base(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("NG01"), 1, 1);
    base(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("AU01"), 1, 1);
    base(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("NB0101"), 1, 1);
    base(QStringLiteral("01"), QStringLiteral("002"), QStringLiteral("NB0101"), 1, 1);
    base(QStringLiteral("01"), QStringLiteral("002"), QStringLiteral("NB01"), 1, 1);
    base(QStringLiteral("02"), QStringLiteral("001"), QStringLiteral("NB01"), 1, 1);
    // School 001 has a winter contract of brand 01 for 2025 that ended yesterday; 002 one valid today.
    const QString today = scalar(QStringLiteral("SELECT SUBSTR(q_now(), 1, 10)")).toString();
    const QString yesterday = QDate::fromString(today, QStringLiteral("yyyy-MM-dd")).addDays(-1).toString(QStringLiteral("yyyy-MM-dd"));
    exec(QStringLiteral("INSERT INTO C_G2B (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, STARTDT, ENDDT) VALUES "
                        "('01', '2025', 'N', '01', '001', '2000-01-01', ?), ('01', '2025', 'N', '01', '002', '2000-01-01', '2999-12-31')"),
         {yesterday});
    // This item is worn by school 001 and has stock, but is itself marked 'N'. If NB09 shows up in
    // a result, the item's own flag was not looked at.
    exec(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNIFORMNAME, SIZETAB, SUBMAIN, USEYN) "
                        "VALUES ('01', 'N', 'B', '09', '', '폐기', 'J', '1', 'N')"));
    exec(QStringLiteral("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, USEYN) "
                        "VALUES ('01', '001', 'N', '1', 'B', '09', '', 'Y')"));
    base(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("NB09"), 1, 1);

    using Tweak = std::function<void(StockQueryParams&, StockQueryOptions&)>;
    const auto lines = [](StockQueryParams&, StockQueryOptions& o) { o.lines = StockQueryOptions::Lines::Stock; };
    // The split form tests gender by the key, filters schools in both halves and names the year
    // BSYYYY. Cases that start from it differ from the plain ones in these points as well as in
    // how the lines are delivered.
    const auto split = [](StockQueryParams&, StockQueryOptions& o) {
        o.lines = StockQueryOptions::Lines::Split;
        o.genderTest = StockQueryOptions::GenderTest::GenderKey;
        o.schoolFilter = StockQueryOptions::SchoolFilter::BothHalves;
        o.yearColumn = StockQueryOptions::YearColumn::BSYYYY;
    };
    // Runs a and then b, so the second can override what the first set. Both are captured by value
    // since the arguments are temporaries that are gone by the time a case runs.
    const auto both = [](const Tweak& a, const Tweak& b) {
        return Tweak([a, b](StockQueryParams& p, StockQueryOptions& o) { a(p, o); b(p, o); });
    };
    // Expected lines have to stand in sorted order, as the result is sorted before the comparison.
    // NB01 comes before NB0101 because the slash after it sorts below the digit 0. A dash stands
    // for an empty gender.
    const QString all = QStringLiteral("01/001/AU01/-|01/001/NB01/남|01/001/NB0101/남|01/001/NG01/여|01/002/NB01/남|01/002/NB0101/남");
    const struct {
        const char* why;
        Tweak tweak;
        QString expected;
    } cases[] = {
        {"the stock lines of shop 01; the item out of use has none", lines, all},
        {"every shop of the company", both(lines, [](StockQueryParams&, StockQueryOptions& o) { o.stores = StockQueryOptions::Stores::Every; }),
         all + QStringLiteral("|02/001/NB01/남")},
        {"the shop is of brand 01, not 02", both(lines, [](StockQueryParams& p, StockQueryOptions&) { p.brand = QStringLiteral("02"); }), {}},
        {"year range in either order", both(lines, [](StockQueryParams& p, StockQueryOptions&) { p.yearFrom = QStringLiteral("26"); p.yearTo = QStringLiteral("24"); }), all},
        {"a range without the year", both(lines, [](StockQueryParams& p, StockQueryOptions&) { p.yearFrom = p.yearTo = QStringLiteral("26"); }), {}},
        {"boys: neither the shirt both wear nor the girls' item",
         both(lines, [](StockQueryParams& p, StockQueryOptions&) { p.gender = QStringLiteral("B"); }),
         QStringLiteral("01/001/NB01/남|01/001/NB0101/남|01/002/NB01/남|01/002/NB0101/남")},
        {"summer keeps the all-season shirt", both(lines, [](StockQueryParams& p, StockQueryOptions&) { p.season = QStringLiteral("S"); }),
         QStringLiteral("01/001/AU01/-")},
        {"one item group code", both(lines, [](StockQueryParams& p, StockQueryOptions&) {
             // The shirt is the one item with SUBMAIN '2', so it alone is left.
             p.itemGroup = StockQueryParams::ItemGroup::Code;
             p.itemGroupCode = QStringLiteral("2");
         }),
         QStringLiteral("01/001/AU01/-")},
        {"a base item brings its common sub-item", both(lines, [](StockQueryParams& p, StockQueryOptions&) { p.item = QStringLiteral("NB01"); }),
         QStringLiteral("01/001/NB01/남|01/001/NB0101/남|01/002/NB01/남|01/002/NB0101/남")},
        {"one school: its own lines and every common line",
         both(lines, [](StockQueryParams& p, StockQueryOptions&) { p.school = QStringLiteral("002"); p.level = QStringLiteral("1"); }),
         QStringLiteral("01/001/NB0101/남|01/002/NB01/남|01/002/NB0101/남")},
        {"a level on the school half only", both(lines, [](StockQueryParams& p, StockQueryOptions&) { p.level = QStringLiteral("2"); }),
         QStringLiteral("01/001/NB0101/남|01/002/NB01/남|01/002/NB0101/남")},
        {"schools with a contract of the year, whatever its dates", both(lines, [](StockQueryParams& p, StockQueryOptions&) {
             // Both schools have a contract row for 2025, and its dates are not looked at here, so
             // the one that ended yesterday counts too.
             p.contract = StockQueryParams::Contract::With;
             p.currentYear = QStringLiteral("2025");
         }),
         all},
        {"schools without one", both(lines, [](StockQueryParams& p, StockQueryOptions&) {
             // No school is without a contract, so the school half is empty. The two lines of the
             // common item remain because in this form the contract condition does not touch the
             // common half.
             p.contract = StockQueryParams::Contract::Without;
             p.currentYear = QStringLiteral("2025");
         }),
         QStringLiteral("01/001/NB0101/남|01/002/NB0101/남")},
        {"a contract of the summer season is none", both(lines, [](StockQueryParams& p, StockQueryOptions&) {
             // The season removes the winter items, the common jacket among them. The all-season
             // shirt would pass it, as the summer case shows, but its school has a winter contract
             // only, so nothing is left.
             p.contract = StockQueryParams::Contract::With;
             p.currentYear = QStringLiteral("2025");
             p.season = QStringLiteral("S");
         }),
         {}},
        {"split lines carry the gender key", split,
         QStringLiteral("01/001/AU01/-|01/001/NB01/1|01/001/NB0101/1|01/001/NG01/2|01/002/NB01/1|01/002/NB0101/1")},
        {"split: boys by the gender key", both(split, [](StockQueryParams& p, StockQueryOptions&) { p.gender = QStringLiteral("B"); }),
         QStringLiteral("01/001/NB01/1|01/001/NB0101/1|01/002/NB01/1|01/002/NB0101/1")},
        {"split: the level narrows the common half too", both(split, [](StockQueryParams& p, StockQueryOptions&) { p.level = QStringLiteral("2"); }),
         QStringLiteral("01/002/NB01/1|01/002/NB0101/1")},
        {"split: a contract valid today", both(split, [today](StockQueryParams& p, StockQueryOptions& o) {
             // The contract of 001 ended yesterday and drops out. As the school filter works on
             // both halves here, the common item's line under 001 goes with it.
             p.contract = StockQueryParams::Contract::With;
             p.currentYear = QStringLiteral("2025");
             p.today = today;
             o.contractValidToday = true;
         }),
         QStringLiteral("01/002/NB01/1|01/002/NB0101/1")},
        {"split: the items the schools wear as title rows give the same lines",
         both(split, [](StockQueryParams&, StockQueryOptions& o) { o.titles = StockQueryOptions::Titles::SchoolItems; }),
         QStringLiteral("01/001/AU01/-|01/001/NB01/1|01/001/NB0101/1|01/001/NG01/2|01/002/NB01/1|01/002/NB0101/1")},
        {"the size view's title rows give the same lines",
         both(lines, [](StockQueryParams&, StockQueryOptions& o) { o.titles = StockQueryOptions::Titles::Sizes; }), all},
        {"a caller's own title rows: school 002's alone", both(lines, [](StockQueryParams&, StockQueryOptions& o) {
             // School 001 has stock too, but without title rows from the caller it gives no lines,
             // not even for the common item.
             o.titles = StockQueryOptions::Titles::Own;
             o.ownTitles = QStringLiteral("SELECT S.SCHOOLCD, '1' AS SUDIVIDE, S.CD, S.COMPANY, S.STORECD, S.BSYYYY, S.SIZETAB, ")
                 + slotList("S.C") + QStringLiteral(" FROM VIW_SCHUNIFOMSIZE S WHERE S.COMPANY = ? AND S.STORECD = ? AND S.SCHOOLCD = ?");
             // Company, shop and school, in the order of the question marks in ownTitles.
             o.ownTitleValues = {QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("002")};
         }),
         QStringLiteral("01/002/NB01/남|01/002/NB0101/남")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // Parameters and options are made anew for each case, so a tweak starts from the defaults
        // and not from what the case before left.
        StockQueryParams p{QStringLiteral("01"), QStringLiteral("01")};
        StockQueryOptions o;
        c.tweak(p, o);
        const SqlStatement chain = sStockQtyQuery(p, o);
        // The two forms name their output differently. The stock form gives one result with shop
        // name and gender text; the split form gives a common and a school half, joined here, with
        // shop code and gender key.
        const bool isSplit = o.lines == StockQueryOptions::Lines::Split;
        const QString shop = isSplit ? QStringLiteral("STORECD") : QStringLiteral("STORENAME");
        const QString gender = isSplit ? QStringLiteral("SUDIVIDE") : QStringLiteral("GRP_NAM");
        const QString from = isSplit ? QStringLiteral("(SELECT * FROM VIW_STOCK_BAS_COM UNION ALL SELECT * FROM VIW_STOCK_BAS_SCH) L")
                                     : QStringLiteral("VIW_STOCK L");
        RecordSet rs;
        long n = 0;
        // The call to arg() belongs to the literal alone and not to the whole sum, so a percent
        // sign in the builder's text is left as it is.
        ASSERT_TRUE(gfbSqlSelectDB(chain.sql + QStringLiteral("\r\nSELECT L.%1 AS SHOP, L.SCHOOLCD, L.CD, L.%2 AS G FROM %3 WHERE L.C01QTY <> 0")
                                                   .arg(shop, gender, from),
                                   chain.params, rs, n));
        QStringList got;
        for (int r = 0; r < rs.rowCount(); ++r) {
            QString s = rs.text(r, QStringLiteral("SHOP"));
            // Shop names are turned back into codes so that both forms can be written in one
            // notation. A name that is neither of the two stays and makes the case fail.
            if (s == QString::fromUtf8("본점"))
                s = QStringLiteral("01");
            else if (s == QString::fromUtf8("분점"))
                s = QStringLiteral("02");
            const QString g = rs.text(r, QStringLiteral("G"));
            got << QStringList{s, rs.text(r, QStringLiteral("SCHOOLCD")), rs.text(r, QStringLiteral("CD")), g.isEmpty() ? QStringLiteral("-") : g}
                       .join(QLatin1Char('/'));
        }
        // The query has no ORDER BY, so the order is settled here.
        got.sort();
        EXPECT_EQ(got.join(QLatin1Char('|')).toStdString(), c.expected.toStdString());
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}

// The forms that drop columns: no gender key in the figure, no last correction date, the year
// named BSYYYY; the figure's quantities stay the same.
TEST_F(StockFigure, DroppedColumnsLeaveTheFigureAlone)
{
    // 5 in base stock less a correction of 2 gives 3. The "D" row is there so that a correction
    // date exists and its column can be missed.
    base(QStringLiteral("01"), QStringLiteral("001"), QStringLiteral("NB01"), 3, 5);
    outbound(QStringLiteral("01"), QStringLiteral("20250303"), QStringLiteral("D"), QStringLiteral("001"), QStringLiteral("NB01"), 3, 2);
    StockQueryOptions o;
    o.genderKey = false;
    o.lastCorrection = false;
    const SqlStatement chain = sStockQtyQuery({QStringLiteral("01"), QStringLiteral("01")}, o);
    RecordSet rs;
    long n = 0;
    ASSERT_TRUE(gfbSqlSelectDB(chain.sql + QStringLiteral("\r\nSELECT * FROM T_VIEW_STOCKQTY WHERE SCHOOLCD = '001' AND UNIFORMCD = 'NB01' AND YYYY = '2025'"),
                               chain.params, rs, n));
    // An ASSERT, as the checks below read row 0 and make sense only when there is one.
    ASSERT_EQ(rs.rowCount(), 1);
    // A column that is not in the result has a negative index, so this checks that it is really
    // gone and not just empty.
    EXPECT_LT(rs.columnIndex(QStringLiteral("SUDIVIDE")), 0);
    EXPECT_LT(rs.columnIndex(QStringLiteral("UPDDT")), 0);
    EXPECT_EQ(rs.number(0, QStringLiteral("C03QTY")), 3);

    // Starts from fresh options, so the correction date is back and only the kind of lines and the
    // year's name differ from the defaults.
    StockQueryOptions named;
    named.lines = StockQueryOptions::Lines::Stock;
    named.yearColumn = StockQueryOptions::YearColumn::BSYYYY;
    const SqlStatement lines = sStockQtyQuery({QStringLiteral("01"), QStringLiteral("01")}, named);
    ASSERT_TRUE(gfbSqlSelectDB(lines.sql + QStringLiteral("\r\nSELECT BSYYYY, UPDDT, C03QTY FROM VIW_STOCK WHERE SCHOOLCD = '001' AND CD = 'NB01' AND BSYYYY = '2025'"),
                               lines.params, rs, n));
    ASSERT_EQ(rs.rowCount(), 1);
    EXPECT_EQ(rs.text(0, QStringLiteral("BSYYYY")), kYear);
    EXPECT_EQ(rs.text(0, QStringLiteral("UPDDT")), QStringLiteral("20250303"));
    EXPECT_EQ(rs.number(0, QStringLiteral("C03QTY")), 3);
}

TEST_F(StockFigure, ShopDetailFunctionsGiveTheMastersColumnsAndNullForAnUnknownShop)
{
    // Each function takes the company and then the shop, which makes three pairs of values. The
    // parts are joined with ||, so a single NULL among them would make the whole text NULL.
    EXPECT_EQ(column(QStringLiteral("SELECT FN_STOREFULLNAME(?, ?) || '/' || FN_STOREADDRES(?, ?) || '/' || FN_STORETEL(?, ?)"),
                     {QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("02")}),
              QStringList{QStringLiteral("퀠모 분점/부산시 중구 2/051-222-2222")});
    EXPECT_TRUE(scalar(QStringLiteral("SELECT FN_STOREFULLNAME(?, ?)"), {QStringLiteral("01"), QStringLiteral("99")}).isNull());
    // Shop '01' exists, but in company '01'. The NULL shows that the company takes part in the
    // lookup.
    EXPECT_TRUE(scalar(QStringLiteral("SELECT FN_STORETEL(?, ?)"), {QStringLiteral("02"), QStringLiteral("01")}).isNull());
}

TEST_F(StockFigure, TransfersAndBaseStockKeepTheirShopFromBeingDeleted)
{
    // Each table is paired with the word that removeStore must report as the reason for refusing.
    for (const auto& [table, kind] : {std::pair{"T_OUTBOUND", "출고"}, std::pair{"T_BASSTOCKQTY", "기초재고"}}) {
        SCOPED_TRACE(table);
        clearDocuments();
        // Both sides are wrapped because comparing two char pointers with == would compare
        // addresses and not the text.
        if (QLatin1String(table) == QLatin1String("T_OUTBOUND"))
            outbound(QStringLiteral("02"), QStringLiteral("20250301"), QStringLiteral("T"), QStringLiteral("001"), QStringLiteral("NB01"), 1, 1);
        else
            base(QStringLiteral("02"), QStringLiteral("001"), QStringLiteral("NB01"), 1, 1);
        // These links refer to the shop as well. With them gone, the document just written is the
        // reference under test.
        exec(QStringLiteral("DELETE FROM C_STORESCHOOL WHERE STORECD = '02'"));
        QString referredBy;
        EXPECT_EQ(removeStore(QStringLiteral("01"), QStringLiteral("02"), &referredBy), Removal::Referenced);
        EXPECT_EQ(referredBy, QString::fromUtf8(kind));
        // Besides reporting the reference, the refused removal must have left the shop's row in
        // place.
        EXPECT_EQ(count(QStringLiteral("C_STORE"), QStringLiteral("STORECD = '02'")), 1);
    }
}

TEST_F(StockFigure, AnOutboundRowOfAnotherKindIsRefused)
{
    // The query is run directly because its failure is the expected result and has to be looked at
    // here.
    QSqlQuery q(db::mainDb());
    EXPECT_FALSE(q.exec(QStringLiteral("INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, UNIFORMCD, OUTYYYY, OUTBOUNDGB) "
                                       "VALUES ('01', '01', '20250301', 1, '001', 'NB01', '2025', 'X')")));
    // The quantities and the receiver's name default, so a correction row names neither.
    exec(QStringLiteral("INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, UNIFORMCD, OUTYYYY, OUTBOUNDGB) "
                        "VALUES ('01', '01', '20250301', 1, '001', 'NB01', '2025', 'D')"));
    // The result "[]0" shows that the defaults are an empty text and zeros and not NULL, since a
    // NULL in || or + would make the whole value NULL. It also shows a single row, so the refused
    // insert left nothing behind.
    EXPECT_EQ(column(QStringLiteral("SELECT '[' || INBOUNDSTORE || ']' || CAST(O01 + O24 AS VARCHAR(5)) FROM T_OUTBOUND")), QStringList{QStringLiteral("[]0")});
}

using DemoStock = DbTest;

// The demonstration shop starts with ten of every labelled size of what its schools wear in its
// model year, and the figure shows them.
TEST_F(DemoStock, TheDemonstrationShopHasBaseStockInItsModelYear)
{
    QString error;
    ASSERT_TRUE(schema::installDemo(db::mainDb(), QStringLiteral("01"), &error)) << qPrintable(error);
    // The base stock rows are counted first, as the number of lines that the figure must show.
    const qint64 rows = count(QStringLiteral("T_BASSTOCKQTY"));
    // If the installation wrote no base stock, the comparison below could pass as 0 = 0.
    EXPECT_GT(rows, 0);
    const SqlStatement chain = sStockQtyQuery({QStringLiteral("01"), QStringLiteral("01")});
    // Slot 1 speaks for the row: the counts agree only if as many lines of the shop's model year
    // show 10 there as there are base stock rows.
    EXPECT_EQ(scalar(chain.sql + QStringLiteral("\r\nSELECT COUNT(*) FROM T_VIEW_STOCKQTY WHERE C01QTY = 10 AND YYYY = "
                                                "(SELECT CURRYYYY FROM C_STORE WHERE COMPANY = '01' AND STORECD = '01')"),
                     chain.params)
                  .toLongLong(),
              rows);
}

}  // namespace

// The view's migration holds the builder's text: the last statement that makes the view is the
// builder's SELECT, a plain view on both engines. A change of the figure comes with a migration
// that makes the view anew; when they differ, the scripts to put in it are written to the build
// folder.
TEST(StockView, TheLastMigrationMakingTheViewHoldsTheBuildersText)
{
    // The text is brought to plain line feeds, the form in which it is compared and written to the
    // script.
    const QString body = QString(stockViewSql()).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // Without a closing semicolon, as it is compared with single statements; the scripts below add
    // one.
    const QString view = QStringLiteral("CREATE VIEW VIW_STOCKQTY_temp AS\n") + body;
    // A plain CREATE VIEW fails when the view is already there, so the script drops it first.
    const QString head = QStringLiteral("-- The stock figure of every shop, as the statement builder of the stock screens gives it.\n"
                                        "DROP VIEW IF EXISTS VIW_STOCKQTY_temp;\n");
    // The two scripts differ in one line: the PostgreSQL one also drops a function. The CREATE
    // VIEW statement is the same in both.
    const struct {
        bool postgres;
        QString script, file;
    } engines[] = {
        {false, head + view + QStringLiteral(";\n"), QStringLiteral("stock_view.main.sqlite.sql")},
        {true, head + QStringLiteral("DROP FUNCTION IF EXISTS FN_STOCKQTY_TEMP();\n") + view + QStringLiteral(";\n"),
         QStringLiteral("stock_view.main.pg.sql")},
    };
    for (const auto& e : engines) {
        SCOPED_TRACE(e.file.toStdString());
        QList<schema::Migration> steps;
        QString error;
        ASSERT_TRUE(schema::migrations(schema::Database::Main, e.postgres, &steps, &error)) << qPrintable(error);
        QString found;
        // The loops run to the end without a break, so a later migration replaces what an earlier
        // one gave. If no statement makes the view, found stays empty, differs from the expected
        // text and the test fails as well.
        for (const schema::Migration& step : steps)
            for (const QString& stmt : step.statements)
                if (stmt.startsWith(QStringLiteral("CREATE VIEW VIW_STOCKQTY_temp ")))
                    found = stmt;
        if (found != view) {
            const QString path = QDir(QStringLiteral(QUELMO_BUILD_DIR)).filePath(e.file);
            QFile f(path);
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(e.script.toUtf8());
            // ADD_FAILURE records the failure and goes on, so a single run can write the scripts
            // for both engines.
            ADD_FAILURE() << "the view's migration differs from the builder; the script to add is in " << qPrintable(path);
        }
    }
}
