/*
 * Exercises Inventory's stock status, its size header rows and the reset that brings stock to
 * zero. Tests put opening stock into T_BASSTOCKQTY and movements into T_OUTBOUND, where an
 * outbound quantity lowers the figure, and then compare whole status lines or the correction rows
 * of kind D that a reset writes. Corrections are ordinary outbound rows equal to the stock on
 * hand, so a reset shows up both in the table and in the recalculated figure. The race and failure
 * tests depend on the engine and branch on onPostgres().
 */
#include "stockfixture.h"

#include "inventory.h"
#include "login.h"
#include "stockquery.h"
#include "otherconnection.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <functional>

namespace {

// Builds the slot columns with two-digit numbers, so the prefix "C" gives "C01, C02" and so on.
// slots() lists its values in the same order, and the two must stay in step because the inserts
// match them by position.
QString slotColumns(const char* prefix)
{
    QStringList s;
    for (int k = 1; k <= kSizeSlots; ++k)
        s << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(k, 2, 10, QLatin1Char('0'));
    return s.join(QStringLiteral(", "));
}

// A status line as "<ST> <school> <gender> <item> <table> [slot:qty ...] <year> <last correction>".
QString shown(const StockStatusLine& l)
{
    // The slot quantities start at cell 8, so k = 0 is slot 1. Empty cells and zeros are both left
    // out, which means the text cannot tell them apart.
    QStringList q;
    for (int k = 0; k < kSizeSlots; ++k)
        if (!l.cells.value(8 + k).isEmpty() && l.cells.value(8 + k) != QLatin1String("0"))
            q << QStringLiteral("%1:%2").arg(k + 1).arg(l.cells.value(8 + k));
    // An empty gender or correction date becomes "-", so that the text keeps the same number of
    // fields and a missing value cannot be mistaken for a shifted one.
    return QStringList{l.cells.value(5), l.cells.value(2), l.cells.value(3).isEmpty() ? QStringLiteral("-") : l.cells.value(3),
                       l.cells.value(4), l.cells.value(7), q.join(QLatin1Char(',')), l.cells.value(32),
                       l.cells.value(33).isEmpty() ? QStringLiteral("-") : l.cells.value(33)}
        .join(QLatin1Char(' '));
}

}  // namespace

// Adds stock rows and readable status lines to the fixture. The data is laid out so that each view
// has something to merge, carry over, cancel out or leave aside.
class InventoryTest : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        // A fatal failure in the base class only leaves its own SetUp, so it has to be checked for
        // here before more rows are written to a database that may not be ready.
        if (HasFatalFailure())
            return;
        // The common name tag is worn at both schools: 002 is the highest that carries it.
        wear(QStringLiteral("002"), QStringLiteral("1NB0101"), 2);
    }

    // Gives one value per slot, with zeros everywhere except the chosen one, so the inserts fill
    // all slot columns and leave no NULL among them.
    static QVariantList slots(int slot, int qty)
    {
        QVariantList q;
        for (int k = 1; k <= kSizeSlots; ++k)
            q << (k == slot ? qty : 0);
        return q;
    }
    void base(const QString& school, const QString& code, const QString& yyyy, int slot, int qty, const QString& store = QStringLiteral("01"))
    {
        // Slot columns and placeholders are put into the statement, the values are bound. The
        // fixed parameters come first and the slots last, in the order of the column list.
        exec(QStringLiteral("INSERT INTO T_BASSTOCKQTY (COMPANY, STORECD, SCHOOLCD, UNIFORMCD, YYYY, %1) VALUES ('01', ?, ?, ?, ?, %2)")
                 .arg(slotColumns("C"), db::placeholders(kSizeSlots)),
             SqlParams{store, school, code, yyyy} + slots(slot, qty));
    }
    // Writes a movement of kind gb. The quantity counts against the stock: an opening 5 with an
    // outbound 1 shows as 4, and a negative quantity adds stock.
    void outbound(const QString& day, int seq, const QString& gb, const QString& school, const QString& code, const QString& yyyy,
                  int slot, int qty)
    {
        exec(QStringLiteral("INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, UNIFORMCD, OUTYYYY, "
                            "OUTBOUNDGB, %1) VALUES ('01', '01', ?, ?, ?, ?, ?, ?, %2)")
                 .arg(slotColumns("O"), db::placeholders(kSizeSlots)),
             SqlParams{day, seq, school, code, yyyy, gb} + slots(slot, qty));
    }

    // The status tab's filters for shop 01 of brand 01 over last year and this one.
    InventoryFilter statusFilter() const
    {
        InventoryFilter f;
        f.storeCd = QStringLiteral("01");
        f.brandCd = QStringLiteral("01");
        // The newer year stands in yearFrom and the older in yearTo, and the tests expect lines of
        // both, so the range works with its ends in either order. Years are given by their last
        // two digits.
        f.yearFrom = y(0).right(2);
        f.yearTo = y(-1).right(2);
        f.contractPos = 1;
        return f;
    }
    QStringList status(Inventory::View view, const InventoryFilter& f)
    {
        // y(0) is handed over as the current year, which decides what counts as carried over. A
        // failed query is recorded and gives an empty list, so the caller's comparison still runs.
        const auto lines = logic.status(view, f, y(0));
        EXPECT_TRUE(lines.has_value());
        QStringList out;
        if (lines)
            for (const StockStatusLine& l : *lines)
                out << shown(l);
        return out;
    }

    // Stock of this and last year: the jacket in both years with a correction in each, the trousers
    // +2 last year and -2 this year, the common name tag under both schools, the shirt both
    // genders wear, and the bag sold separately.
    void stockOfTwoYears()
    {
        base(QStringLiteral("001"), QStringLiteral("NB01"), y(0), 1, 3);
        base(QStringLiteral("001"), QStringLiteral("NB01"), y(-1), 1, 5);
        // Lowers last year's jacket from 5 to 4 and gives that line its correction date.
        outbound(y(-1) + QStringLiteral("0302"), 1, QStringLiteral("D"), QStringLiteral("001"), QStringLiteral("NB01"), y(-1), 1, 1);
        // A correction of 0 leaves the 3 jackets alone but still counts as this year's last
        // correction, so the date shown cannot depend on the quantity.
        outbound(y(0) + QStringLiteral("0510"), 1, QStringLiteral("D"), QStringLiteral("001"), QStringLiteral("NB01"), y(0), 1, 0);
        base(QStringLiteral("001"), QStringLiteral("NB02"), y(-1), 3, 2);
        // Kind M takes 2 from a model year without opening stock, which leaves -2. It is no
        // correction, so the trousers show no correction date.
        outbound(y(0) + QStringLiteral("0511"), 1, QStringLiteral("M"), QStringLiteral("001"), QStringLiteral("NB02"), y(0), 3, 2);
        // The common tag has 4 at one school and 1 at the other, and the status shows them as one
        // line of 5 under the common label.
        base(QStringLiteral("001"), QStringLiteral("NB0101"), y(0), 1, 4);
        base(QStringLiteral("002"), QStringLiteral("NB0101"), y(0), 1, 1);
        base(QStringLiteral("001"), QStringLiteral("AU01"), y(0), 1, 7);
        base(QStringLiteral("001"), QStringLiteral("NB05"), y(0), 1, 1);
    }

    // Builds the status code of a line from the last digit of the model year and the season
    // letter, as in "5N" for 2025. The shirt is the one with "A".
    QString st(int offset, const char* season = "N") const
    {
        return QString::number((year + offset) % 10) + QLatin1String(season);
    }
    // Turns an offset and mmdd into the dashed form in which correction dates are shown, so day(0,
    // "0510") ends in "-05-10".
    QString day(int offset, const char* mmdd) const
    {
        return y(offset) + QLatin1Char('-') + QString::fromLatin1(mmdd).left(2) + QLatin1Char('-') + QString::fromLatin1(mmdd).mid(2);
    }

    Inventory logic;
};

// The three views over one stock: lines, order, merged years, carried-over years and the last
// correction date.
TEST_F(InventoryTest, TheThreeViewsGroupTheModelYearsAsTheyPromise)
{
    stockOfTwoYears();
    const QString jk = u("한빛중"), common = u("공통");
    // Carried-over lines do not show their real model year: last year's stock appears under the
    // year three before the current one, so the expected text is built from that.
    const QString y0 = y(0), y1 = y(-1), carried = QString::number(year - 3);
    // Common items come first, then the school's lines with no gender before the boys', and within
    // an item the newer year leads. The jacket's 5 - 1 = 4 and the trousers' -2 keep their own
    // years here.
    const QStringList byYear{
        st(0) + " " + common + " 남 " + u("명찰") + " J 1:5 " + y0 + " -",
        st(0, "A") + " " + jk + " - " + u("셔츠") + " J 1:7 " + y0 + " -",
        st(0) + " " + jk + " 남 " + u("자켓남") + " J 1:3 " + y0 + " " + day(0, "0510"),
        st(-1) + " " + jk + " 남 " + u("자켓남") + " J 1:4 " + y1 + " " + day(-1, "0302"),
        st(0) + " " + jk + " 남 " + u("바지") + " P 3:-2 " + y0 + " -",
        st(-1) + " " + jk + " 남 " + u("바지") + " P 3:2 " + y1 + " -",
    };
    EXPECT_EQ(status(Inventory::View::ByYear, statusFilter()), byYear);

    const QString merged = u("통합");
    // Merging adds the years of an item: the jacket gives 3 + 4 = 7 and takes the later of its two
    // correction dates. A sum of zero in all slots drops the line, as happens to the trousers.
    EXPECT_EQ(status(Inventory::View::Merged, statusFilter()),
              (QStringList{merged + " " + common + " 남 " + u("명찰") + " J 1:5 " + y0 + " -",
                           merged + " " + jk + " - " + u("셔츠") + " J 1:7 " + y0 + " -",
                           merged + " " + jk + " 남 " + u("자켓남") + " J 1:7 " + y0 + " " + day(0, "0510")}))
        << "the trousers' +2 and -2 cancel out";

    const QString over = u("이월");
    // Lines of the current year look as they do by year. Older ones change their code and shown
    // year but keep their quantities, so here the trousers' +2 and -2 stay apart.
    EXPECT_EQ(status(Inventory::View::CarryOver, statusFilter()),
              (QStringList{st(0) + " " + common + " 남 " + u("명찰") + " J 1:5 " + y0 + " -",
                           st(0, "A") + " " + jk + " - " + u("셔츠") + " J 1:7 " + y0 + " -",
                           st(0) + " " + jk + " 남 " + u("자켓남") + " J 1:3 " + y0 + " " + day(0, "0510"),
                           over + " " + jk + " 남 " + u("자켓남") + " J 1:4 " + carried + " " + day(-1, "0302"),
                           st(0) + " " + jk + " 남 " + u("바지") + " P 3:-2 " + y0 + " -",
                           over + " " + jk + " 남 " + u("바지") + " P 3:2 " + carried + " -"}));

    // A range that ends before this year carries every line over; one that starts with it equals
    // the lines by year.
    InventoryFilter old = statusFilter();
    old.yearFrom = old.yearTo = y(-1).right(2);
    EXPECT_EQ(status(Inventory::View::CarryOver, old),
              (QStringList{over + " " + jk + " 남 " + u("자켓남") + " J 1:4 " + carried + " " + day(-1, "0302"),
                           over + " " + jk + " 남 " + u("바지") + " P 3:2 " + carried + " -"}));
    InventoryFilter current = statusFilter();
    current.yearFrom = current.yearTo = y(0).right(2);
    EXPECT_EQ(status(Inventory::View::CarryOver, current), status(Inventory::View::ByYear, current));
    EXPECT_TRUE(sink.shown.isEmpty());
}

// Compares the item names of the lines by year, so an item with stock in two model years appears
// twice. The bag is missing from the unfiltered kinds and appears only when its own kind is asked
// for.
TEST_F(InventoryTest, TheStatusFiltersNarrowTheLines)
{
    stockOfTwoYears();
    using Tweak = std::function<void(InventoryFilter&)>;
    const struct {
        const char* why;
        // Position and code of a choice are set together, as the screen would hand them over. The
        // common name tag passes the school and level filters because it is tied to the shop as a
        // whole, and the cases without a result expect an empty list and no failure.
        Tweak tweak;
        QStringList items;  // item names of the lines by year
    } cases[] = {
        {"boys: the shirt both genders wear is left out", [](InventoryFilter& f) { f.genderPos = 1; f.genderCd = QStringLiteral("B"); },
         {u("명찰"), u("자켓남"), u("자켓남"), u("바지"), u("바지")}},
        {"a gender code other than B or G restricts nothing", [](InventoryFilter& f) { f.genderPos = 3; f.genderCd = QStringLiteral("U"); },
         {u("명찰"), u("셔츠"), u("자켓남"), u("자켓남"), u("바지"), u("바지")}},
        {"the separately sold kind alone", [](InventoryFilter& f) { f.itemKindPos = 3; f.itemKindCd = QStringLiteral("3"); }, {u("가방")}},
        {"the jacket brings its common name tag", [](InventoryFilter& f) { f.itemCd = QStringLiteral("NB01"); },
         {u("명찰"), u("자켓남"), u("자켓남")}},
        {"another school: the common item still shows for the whole shop", [](InventoryFilter& f) { f.schoolCd = QStringLiteral("002"); },
         {u("명찰")}},
        {"the kids' level has none of these", [](InventoryFilter& f) { f.levelPos = 3; f.levelCd = QStringLiteral("3"); }, {u("명찰")}},
        {"summer season keeps the all-season shirt", [](InventoryFilter& f) { f.seasonPos = 2; f.seasonCd = QStringLiteral("S"); },
         {u("셔츠")}},
        {"the shop is not of that brand", [](InventoryFilter& f) { f.brandCd = QStringLiteral("02"); }, {}},
        {"a year range without stock", [this](InventoryFilter& f) { f.yearFrom = f.yearTo = y(3).right(2); }, {}},
        {"no shop chosen", [](InventoryFilter& f) { f.storeCd.clear(); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        InventoryFilter f = statusFilter();
        c.tweak(f);
        const auto lines = logic.status(Inventory::View::ByYear, f, y(0));
        // An empty optional stands for a failed query, which is different from the empty list that
        // a wrong brand or a missing shop gives.
        ASSERT_TRUE(lines.has_value());
        QStringList items;
        for (const StockStatusLine& l : *lines)
            items << l.cells.value(4);
        EXPECT_EQ(items, c.items);
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}

// Compares the first label of each header row, which already tells level, year, table and slot:
// the kids' level puts a "k" in front, so last year's J row reads "k" + digit + "J1". Table J has
// rows for both years, P and T for the current one.
TEST_F(InventoryTest, HeaderRowsTakeTheChosenLevelsScopeAndTheShopsBrand)
{
    const QString c = QString::number(year % 10), p = QString::number((year - 1) % 10);
    // The kids' level stands at position 1 here and at position 3 in the filter test, with code
    // "3" in both, so the code has to decide and not the position.
    const struct {
        const char* why;
        QString brand;
        int levelPos;
        QString levelCd;
        QStringList firstLabels;
    } cases[] = {
        {"(전체): the older students' tables", QStringLiteral("01"), 0, QStringLiteral("**"), {p + "J1", c + "J1", c + "P1", c + "T1"}},
        {"the kids' level by its code", QStringLiteral("01"), 1, QStringLiteral("3"), {"k" + p + "J1", "k" + c + "J1", "k" + c + "P1", "k" + c + "T1"}},
        {"the shop is not of the chosen brand", QStringLiteral("02"), 0, QStringLiteral("**"), {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.why);
        InventoryFilter f = statusFilter();
        f.brandCd = k.brand;
        f.levelPos = k.levelPos;
        f.levelCd = k.levelCd;
        const auto rows = logic.statusHeaderRows(f);
        ASSERT_TRUE(rows.has_value());
        QStringList first;
        for (const SizeTableLabels& r : *rows)
            first << r.labels.value(0);
        EXPECT_EQ(first, k.firstLabels);
    }
}

// ---------------------------------------------------------------------------------------------
// The reset.

class InventoryReset : public InventoryTest {
protected:
    // Limits the correction to this year's model year and leaves the brand unset, unlike the
    // status filter.
    InventoryFilter correctionFilter() const
    {
        InventoryFilter f;
        f.storeCd = QStringLiteral("01");
        f.yearFrom = y(0).right(2);
        f.yearTo = y(0).right(2);
        f.contractPos = 1;
        return f;
    }
    // The figure of shop 01 for a school and item of this year, as "slot:qty" of its non-zero slots.
    QString figure(const QString& school, const QString& code)
    {
        // The query comes as the front part of a statement with its own parameters, so the SELECT
        // is appended to the text and its three values must follow the existing ones.
        const SqlStatement chain = sStockQtyQuery({QStringLiteral("01"), QStringLiteral("01")});
        RecordSet rs;
        long n = 0;
        EXPECT_TRUE(gfbSqlSelectDB(chain.sql + QStringLiteral("\r\nSELECT * FROM T_VIEW_STOCKQTY WHERE SCHOOLCD = ? AND UNIFORMCD = ? AND YYYY = ?"),
                                   chain.params + SqlParams{school, code, y(0)}, rs, n));
        QStringList q;
        for (int r = 0; r < rs.rowCount(); ++r)
            for (int k = 1; k <= kSizeSlots; ++k) {
                const qint64 v = rs.number(r, QStringLiteral("C%1QTY").arg(k, 2, 10, QLatin1Char('0')));
                // Zeros are skipped, so an empty text means that nothing is left in any slot,
                // whether the row exists or not.
                if (v != 0)
                    q << QStringLiteral("%1:%2").arg(k).arg(v);
            }
        return q.join(QLatin1Char(','));
    }
    QStringList written()
    {
        // Shows slots 1 and 5 only, the two that the first reset test uses. A correction in
        // another slot reads "0,0" here and has to be queried by itself.
        return column(QStringLiteral("SELECT OUTBOUNDDT || '/' || CAST(OUTBOUNDSEQ AS VARCHAR(5)) || '/' || SCHOOLCD || '/' || UNIFORMCD || '/' || "
                                     "CAST(O01 AS VARCHAR(5)) || ',' || CAST(O05 AS VARCHAR(5)) || '/' || OUTBOUNDGB || '/' || REGUSER "
                                     "FROM T_OUTBOUND WHERE OUTBOUNDGB = 'D' ORDER BY OUTBOUNDDT, OUTBOUNDSEQ"));
    }
};

// Runs both kinds of reset on the same stock of 3 and -2. The correction equals the figure it
// removes: a whole reset writes 3 and -2, so 3 - 3 and -2 - (-2) both end at zero, while the
// negative kind writes 0 and -2 and leaves the 3.
TEST_F(InventoryReset, WholeStockOrOnlyTheNegativeCellsComeToZero)
{
    for (const auto kind : {Inventory::ResetKind::NegativeOnly, Inventory::ResetKind::WholeStock}) {
        const bool negative = kind == Inventory::ResetKind::NegativeOnly;
        SCOPED_TRACE(negative ? "negative cells" : "whole stock");
        // Both tables are emptied first, otherwise the second pass would start from the
        // corrections of the first.
        exec(QStringLiteral("DELETE FROM T_OUTBOUND"));
        exec(QStringLiteral("DELETE FROM T_BASSTOCKQTY"));
        // The jacket: 3 in slot 1 and -2 in slot 5; the trousers: nothing at all.
        base(QStringLiteral("001"), QStringLiteral("NB01"), y(0), 1, 3);
        outbound(today, 1, QStringLiteral("M"), QStringLiteral("001"), QStringLiteral("NB01"), y(0), 5, 2);
        // A row with no stock at all must lead to no correction, so the single written row below
        // is the jacket's.
        base(QStringLiteral("001"), QStringLiteral("NB02"), y(0), 1, 0);

        QList<ResetLine> lines;
        const QString regDt = day(0, "0101");
        const Outcome r = logic.reset(kind, regDt, correctionFilter(), y(0), &lines);
        ASSERT_TRUE(r.ok());
        EXPECT_FALSE(lines.isEmpty());
        // Numbered after the transfer of the same day when the day is today's.
        const QString dt = y(0) + QStringLiteral("0101");
        // The transfer above is dated today. If the test runs on the first of January it already
        // holds number 1 of the correction's day, and the correction has to take 2.
        const int seq = dt == today ? 2 : 1;
        EXPECT_EQ(written(), QStringList{dt + "/" + QString::number(seq) + "/001/NB01/" + (negative ? "0,-2" : "3,-2") + "/D/admin"});
        EXPECT_EQ(figure(QStringLiteral("001"), QStringLiteral("NB01")), negative ? QStringLiteral("1:3") : QString());
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(InventoryReset, RowsAreNumberedAfterTheDaysTransfersAndLandOnTheFiguresKeys)
{
    // A transfer of the day already holds number 1; a move under a school without a master row and
    // the common tag under two schools.
    outbound(y(0) + QStringLiteral("0301"), 1, QStringLiteral("T"), QStringLiteral("009"), QStringLiteral("NB01"), y(0), 2, 4);
    base(QStringLiteral("001"), QStringLiteral("NB0101"), y(0), 1, 4);
    base(QStringLiteral("002"), QStringLiteral("NB0101"), y(0), 1, 1);

    // The date is given with dots, and the rows are found under the eight-digit form, so the reset
    // stores the cleaned date.
    ASSERT_TRUE(logic.reset(Inventory::ResetKind::WholeStock, y(0) + QStringLiteral(".03.01"), correctionFilter(), y(0)).ok());
    const QString dt = y(0) + QStringLiteral("0301");
    // The transfer keeps number 1 and the two corrections go on with 2 and 3.
    EXPECT_EQ(column(QStringLiteral("SELECT CAST(OUTBOUNDSEQ AS VARCHAR(5)) FROM T_OUTBOUND WHERE OUTBOUNDDT = ? ORDER BY OUTBOUNDSEQ"), {dt}),
              (QStringList{"1", "2", "3"}));
    QStringList rows = written();
    // Date and number are cut off and the rest sorted, because which of the two corrections comes
    // first is not part of what is tested.
    for (QString& r : rows)
        r.remove(QRegularExpression(QStringLiteral("^\\d+/\\d+/")));
    rows.sort();
    // The tag's 4 and 1 become one correction of 5 under school 002. The row of school 009 shows
    // "0,0" because its quantity is in slot 2.
    EXPECT_EQ(rows, (QStringList{"002/NB0101/5,0/D/admin", "009/NB01/0,0/D/admin"}))
        << "the move's school keeps its key; the common tag is summed onto its highest school";
    EXPECT_EQ(figure(QStringLiteral("009"), QStringLiteral("NB01")), QString());
    // The transfer of 4 without opening stock leaves -4, so the correction must be -4 too; this is
    // the slot that written() does not show.
    EXPECT_EQ(scalar(QStringLiteral("SELECT O02 FROM T_OUTBOUND WHERE SCHOOLCD = '009' AND OUTBOUNDGB = 'D'")).toLongLong(), -4);
    EXPECT_TRUE(sink.shown.isEmpty());
}

// Tells three outcomes apart: a blank date is refused with 22, an unusable one with 8086, and a
// blank shop is accepted with nothing to do. The count at the end covers the refusals as well as
// the blank shop.
TEST_F(InventoryReset, AMissingOrImpossibleDateOrTheBlankShopWritesNothing)
{
    base(QStringLiteral("001"), QStringLiteral("NB01"), y(0), 1, 3);
    const struct {
        const char* text;
        int message;
    } cases[] = {{"", 22}, {"   ", 22}, {"2025-13-01", 8086}, {"2025-02-30", 8086}, {"2025-03", 8086}, {"abcdefgh", 8086}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Outcome r = logic.reset(Inventory::ResetKind::WholeStock, QString::fromLatin1(c.text), correctionFilter(), y(0));
        EXPECT_TRUE(r.isRefused());
        EXPECT_EQ(r.message, c.message);
    }
    // Dashes, dots, blanks or no separators all lead to the same eight digits, which is the form
    // the corrections are stored under.
    for (const char* ok : {"2025-03-02", "20250302", "2025.03.02", "2025 03 02"}) {
        QString digits;
        EXPECT_TRUE(logic.checkRegDate(QString::fromLatin1(ok), &digits).ok()) << ok;
        EXPECT_EQ(digits, QStringLiteral("20250302"));
    }
    InventoryFilter blank = correctionFilter();
    blank.storeCd.clear();
    EXPECT_TRUE(logic.reset(Inventory::ResetKind::WholeStock, day(0, "0302"), blank, y(0)).ok());
    EXPECT_EQ(count(QStringLiteral("T_OUTBOUND")), 0);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(InventoryReset, AFailureAtTheTenthRowLeavesNoneAndOneReport)
{
    // Ten lines with stock: the jacket under both schools in five model years each.
    for (int offset = -1; offset <= 1; ++offset)
        for (const char* school : {"001", "002"})
            base(QString::fromLatin1(school), QStringLiteral("NB01"), y(offset), 1, 1);
    // The loop has given six lines, three model years at two schools. These four bring the total
    // to ten.
    base(QStringLiteral("001"), QStringLiteral("NB02"), y(-1), 1, 1);
    base(QStringLiteral("001"), QStringLiteral("NB02"), y(0), 1, 1);
    base(QStringLiteral("001"), QStringLiteral("NG01"), y(-1), 1, 1);
    base(QStringLiteral("001"), QStringLiteral("NG01"), y(0), 1, 1);
    InventoryFilter f = correctionFilter();
    f.yearFrom = y(-1).right(2);
    f.yearTo = y(1).right(2);
    const auto lines = logic.resetLines(f, y(0));
    ASSERT_TRUE(lines.has_value());
    // Counts lines with at least one non-zero slot, since the reset also lists lines that need no
    // correction. Fewer than ten would never reach the trigger, so the count is asserted before
    // the trigger is set up.
    int withStock = 0;
    for (const ResetLine& l : *lines)
        for (qint64 q : l.quantities)
            if (q != 0) {
                ++withStock;
                break;
            }
    ASSERT_EQ(withStock, 10);
    // The tenth insert of the day fails.
    if (onPostgres()) {
        exec(QStringLiteral("CREATE OR REPLACE FUNCTION q_test_tenth() RETURNS trigger AS $$ BEGIN "
                            "IF NEW.OUTBOUNDSEQ >= 10 THEN RAISE EXCEPTION 'tenth row refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER q_test_tenth BEFORE INSERT ON T_OUTBOUND FOR EACH ROW EXECUTE FUNCTION q_test_tenth()"));
    } else {
        exec(QStringLiteral("CREATE TRIGGER q_test_tenth BEFORE INSERT ON T_OUTBOUND WHEN NEW.OUTBOUNDSEQ >= 10 "
                            "BEGIN SELECT RAISE(ABORT, 'tenth row refused'); END"));
    }
    const Outcome r = logic.reset(Inventory::ResetKind::WholeStock, day(0, "0401"), f, y(0));
    EXPECT_TRUE(r.isFailed());
    // Nine rows had been inserted by then, so an empty table means that the whole reset is one
    // transaction. One message is reported for the failure, not one per row.
    EXPECT_EQ(count(QStringLiteral("T_OUTBOUND")), 0);
    EXPECT_EQ(sink.shown.size(), 1);
}

// Lets another connection book a transfer under the number the reset has just picked, and expects
// both corrections to be written behind it.
TEST_F(InventoryReset, AConcurrentTransferOfTheSameDayNeverSharesANumber)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's write lock keeps a second writer out for the whole reset";
    base(QStringLiteral("001"), QStringLiteral("NB01"), y(0), 1, 3);
    base(QStringLiteral("001"), QStringLiteral("NB02"), y(0), 1, 2);
    const QString dt = y(0) + QStringLiteral("0401");
    OtherConnection other(QStringLiteral("transfer_other"));
    ASSERT_TRUE(other.isOpen()) << qPrintable(other.lastError());
    bool once = true;
    // The insert happens on the first call alone, so the next number the reset tries stays free.
    // The transfer uses the same company, shop and day, as only then do the two compete for a
    // number.
    db::setNumberingRaceHook([&](const QString& number) {
        if (!once)
            return;
        once = false;
        EXPECT_TRUE(other.exec(QStringLiteral("INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, UNIFORMCD, OUTYYYY, OUTBOUNDGB) "
                                              "VALUES ('01', '01', ?, ?, '001', 'NB01', ?, 'M')"),
                               {dt, number.toInt(), y(0)}))
            << qPrintable(other.lastError());
    });
    const Outcome r = logic.reset(Inventory::ResetKind::WholeStock, dt, correctionFilter(), y(0));
    // Removed before the ASSERT, since the hook refers to local variables that are gone once the
    // test returns.
    db::setNumberingRaceHook({});
    ASSERT_TRUE(r.ok());
    // The transfer holds 1 and the corrections of both items follow as 2 and 3, so the collision
    // cost neither a row nor a number.
    EXPECT_EQ(column(QStringLiteral("SELECT CAST(OUTBOUNDSEQ AS VARCHAR(5)) || OUTBOUNDGB FROM T_OUTBOUND ORDER BY OUTBOUNDSEQ")),
              (QStringList{"1M", "2D", "3D"}));
    EXPECT_TRUE(sink.shown.isEmpty());
}
