/*
 * Checks the rules behind the sale screen without opening a window: totals and discount limits,
 * line keys, button captions, and the lookups for schools, contracts, items, sizes and prices. One
 * group calls static SaleEntry functions and free helpers on grids of strings built in memory by
 * line(), saleLine() and choice(). The other group runs on SaleEntryTest, which seeds database
 * rows through its add helpers and then asks the logic member. That member and the tests share
 * session.store, so a changed store changes what the next lookup answers. Sale columns are
 * numbered from 1, while the lists that hold them start at 0.
 */
#include "terminalfixture.h"

#include "database.h"
#include "outcometext.h"
#include "saleentry.h"

namespace {

using namespace salecol;

// The helpers write rows of company 01, and contracts and prices are also tied to brand 01 and
// school 001. The lookups in the tests must therefore ask with the same codes to find what was
// seeded.
class SaleEntryTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        addShop(QStringLiteral("01"), QStringLiteral("본점"), QStringLiteral("2026"));
        // The shop code has to match the row written by addShop and the STORECD that addSchool
        // inserts. With another value here the seeded schools would belong to a different shop.
        session.store.storeCd = QStringLiteral("01");
        session.store.brandCd = QStringLiteral("01");
        session.store.saleYear = QStringLiteral("2026");
        session.store.saleDate = QStringLiteral("2026-12-15");
        session.order.clear();
    }

    // A school takes two rows: C_SCHOOL carries its level, gender and general use, C_STORESCHOOL
    // its use in this shop. Both flags default to Y, so a test can switch off one at a time and
    // show that either alone hides the school.
    void addSchool(const QString& code, const QString& name, const QString& level, const QString& divide,
                   const QString& useYn = QStringLiteral("Y"), const QString& shopUse = QStringLiteral("Y"))
    {
        exec(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL, SCHOOLDIVIDE, USEYN) VALUES ('01', ?, ?, ?, ?, ?)"),
             {code, name, level, divide, useYn});
        exec(QStringLiteral("INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD, USEYN) VALUES ('01', '01', ?, ?)"), {code, shopUse});
    }
    // An item worn by school 001's boys; `disp` empty for none.
    void addItem(const QString& season, const QString& divide, const QString& seq, const QString& text, const QString& unitType,
                 const QString& subMain, const QVariant& disp, const QString& schoolUse = QStringLiteral("Y"))
    {
        // An item's code is season, divide and sequence joined, so N, B and 01 give NB01. The
        // bound values follow the column list, where SUBMAIN comes before UNITYPE, the reverse of
        // the parameter order. The text is bound twice, as name and as button caption.
        exec(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNIFORMNAME, UNIFORMBTNVIEW, SIZETAB,"
                            " SUBMAIN, UNITYPE, USEYN) VALUES ('01', ?, ?, ?, '', ?, ?, 'J', ?, ?, 'Y')"),
             {season, divide, seq, text, text, subMain, unitType});
        // schoolUse goes into this row alone, while the item itself is written as in use. That
        // lets a test tell the school's flag apart from the item's own. A null disp leaves the
        // display order empty.
        exec(QStringLiteral("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, USEYN, DISP_SEQ)"
                            " VALUES ('01', '001', ?, '1', ?, ?, '', ?, ?)"),
             {season, divide, seq, schoolUse, disp});
    }
    // gt30 picks the kind of contract: 2 reads back as 한도이체 and 1 as 전액, while a row with another
    // value such as 9 is passed over. The end date still counts as in force on the day itself.
    void addContract(const QString& season, const QString& start, const QString& end, const QString& gt30 = QStringLiteral("2"),
                     qint64 price = 150000, const QString& year = QStringLiteral("2026"))
    {
        exec(QStringLiteral("INSERT INTO C_G2B (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, GT30, STARTDT, ENDDT, PRICE1)"
                            " VALUES ('01', ?, ?, '01', '001', ?, ?, ?, ?)"),
             {year, season, gt30, start, end, price});
    }
    void addSizes(const QString& year, const QString& scope, const QString& first)
    {
        // Only C01 gets a label, so the first label returned is enough to tell which year and
        // scope the lookup chose.
        exec(QStringLiteral("INSERT INTO C_BRANDSIZE (COMPANY, BRANDCD, YYYY, TEENSCOPE, SIZETAB, C01, C02) VALUES ('01', '01', ?, ?, 'J', ?, '')"),
             {year, scope, first});
    }
    // basicDt is the day from which the price holds, written with dashes as dayAfter() returns it.
    // One kind and year may have a current and a future price side by side.
    void addPrice(const QString& kind, const QString& year, const QString& basicDt, qint64 price)
    {
        exec(QStringLiteral("INSERT INTO C_PRICE (COMPANY, GUBUN, BRANDCD, SCHOOLCD, UNIFORMCD, YYYY, BASICDT, PRICE)"
                            " VALUES ('01', ?, '01', '001', 'NB01', ?, ?, ?)"),
             {kind, year, basicDt, price});
    }

    // This member is constructed before SetUp fills session.store, and the contract test changes
    // the year after that. Both rely on SaleEntry reading the store at the time of each call, not
    // keeping the values it saw when constructed.
    SaleEntry logic{session.store};
};

// Builds a full row of kLineColumns cells, so columns that a test does not name are empty strings
// rather than missing. The column numbers start at 1, hence the shift by one; a number outside 1
// to kLineColumns would index past the row.
QStringList line(std::initializer_list<std::pair<int, QString>> cells)
{
    QStringList row;
    for (int i = 0; i < kLineColumns; ++i)
        row << QString();
    for (const auto& [col, text] : cells)
        row[col - 1] = text;
    return row;
}

// The amount is the total of the line, not a unit price, and is written with thousands separators
// as the grid shows it. A give of * marks a gift.
QStringList saleLine(const QString& qty, const QString& amount, const QString& give = {})
{
    return line({{Qty, qty}, {Amt, amount}, {Give, give}});
}

// These values lead to the key tail NB011NB95 for size 95: item NB01, then 1N from the last digit
// of 2021 and the season, then the price kind, then the size. A new line of kind B costs the
// regular 189,000.
LineChoice choice(const QString& size, const QString& priceGb = QStringLiteral("B"))
{
    LineChoice c;
    c.schoolCd = QStringLiteral("001");
    c.schoolName = QStringLiteral("한빛중");
    c.itemCd = QStringLiteral("NB01");
    c.itemName = QStringLiteral("동복 자켓");
    c.year = QStringLiteral("2021");
    c.season = QStringLiteral("N");
    c.sizeTab = QStringLiteral("J");
    c.size = size;
    c.priceGb = priceGb;
    c.regular = 189000;
    c.special = 170000;
    return c;
}

// Turns the server's undashed date into the dashed form stored in C_PRICE; a negative count goes
// back in time. For 20261231 and 1 the result is 2027-01-01.
QString dayAfter(const QString& yyyymmdd, int days)
{
    return QDate::fromString(yyyymmdd, QStringLiteral("yyyyMMdd")).addDays(days).toString(QStringLiteral("yyyy-MM-dd"));
}

}  // namespace

TEST(SaleTotals, EachTotalFollowsTheLinesFeesDiscountsAndTransfer)
{
    // The eight wanted values are, in order: quantity, purchase total, transfer, discount rate,
    // discount amount, amount due, parcel fee and alteration fee. g2bAmt is checked apart because
    // it is filled only by a 한도이체 contract and stays 0 for a 전액 transfer, even where the transfer
    // total is not 0.
    struct Case {
        const char* name;
        TotalsInput in;
        std::array<qint64, 8> want;
        qint64 g2bAmt;
    };
    // The button's caption decides how the transfer is worked out. 한도이체 takes the contract's fixed
    // price, and 전액 takes whatever is still due, so that nothing is left for the customer.
    const TransferButton contract{QStringLiteral("한도이체"), QStringLiteral("2026")};
    const TransferButton full{QStringLiteral("전액"), QStringLiteral("2026")};
    // With 10 percent and 1,000 off, the discount is 8,500: the gift's own 5,000, then 2,500 as 10
    // percent of the whole 25,000, then 1,000. The rate is taken before the gift is deducted, and
    // 16,500 remains due.
    const GridRows gift = {saleLine(QStringLiteral("2"), QStringLiteral("20,000")), saleLine(QStringLiteral("1"), QStringLiteral("5,000"), QStringLiteral("*"))};
    // A returned piece has negative quantity and amount. The quantities cancel to 0 while the
    // price difference of 2,000 stays due, so a quantity of 0 must not be read as an empty sale.
    const GridRows exchange = {saleLine(QStringLiteral("-1"), QStringLiteral("-10,000")), saleLine(QStringLiteral("1"), QStringLiteral("12,000"))};
    const GridRows odd = {saleLine(QStringLiteral("1"), QStringLiteral("10,010"))};
    // The first cell names the sale line and the thirteenth holds the fee. K1 appears twice but is
    // charged once, so the three rows come to 10,000, not 15,000.
    const GridRows repairs = {{QStringLiteral("K1"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("5,000")},
                              {QStringLiteral("K1"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("5,000")},
                              {QStringLiteral("K2"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, QStringLiteral("5,000")}};
    // The sixth cell holds the parcel fee. The first row leaves it blank, and the 4,000 of the
    // second row must still be found.
    const GridRows parcel = {{QStringLiteral(""), {}, {}, {}, {}, QString(), {}}, {QStringLiteral("홍"), {}, {}, {}, {}, QStringLiteral("4,000"), {}}};
    // Each input lists sale lines, alterations, parcels, transfer button, entry year, rate, amount
    // off and contract price. A contract counts only if its year equals the entry year: for 2026
    // the exchange gives 2,000 - 150,000 = -148,000, for 2025 the 2,000 stays due. A 전액 transfer
    // of the gift sale is 25,000 - 5,000 = 20,000, and the contract price passed with it is
    // ignored. The last case adds both fees after the discount: 9,509.5 + 14,000 rounds to 23,510.
    const QList<Case> cases = {
        {"nothing", {}, {0, 0, 0, 0, 0, 0, 0, 0}, 0},
        {"contract, no lines", {{}, {}, {}, contract, QStringLiteral("2026"), 0, 0, 150000}, {0, 0, 150000, 0, 0, -150000, 0, 0}, 150000},
        {"gift and both discounts", {gift, {}, {}, {}, {}, 10, 1000, 0}, {3, 25000, 0, 10, 8500, 16500, 0, 0}, 0},
        {"exchange", {exchange, {}, {}, {}, {}, 0, 0, 0}, {0, 2000, 0, 0, 0, 2000, 0, 0}, 0},
        {"alteration fee once per line", {{}, repairs, {}, {}, {}, 0, 0, 0}, {0, 0, 0, 0, 0, 10000, 0, 10000}, 0},
        {"first parcel fee", {{}, {}, parcel, {}, {}, 0, 0, 0}, {0, 0, 0, 0, 0, 4000, 4000, 0}, 0},
        {"contract year", {exchange, {}, {}, contract, QStringLiteral("2026"), 0, 0, 150000}, {0, 2000, 150000, 0, 0, -148000, 0, 0}, 150000},
        {"another entry year", {exchange, {}, {}, contract, QStringLiteral("2025"), 0, 0, 150000}, {0, 2000, 0, 0, 0, 2000, 0, 0}, 0},
        {"full transfer", {gift, {}, {}, full, QStringLiteral("2026"), 0, 0, 150000}, {3, 25000, 20000, 0, 5000, 0, 0, 0}, 0},
        {"full transfer of a negative due", {{saleLine(QStringLiteral("-1"), QStringLiteral("-3,000"))}, {}, {}, full, QStringLiteral("2026"), 0, 0, 0},
         {-1, -3000, -3000, 0, 0, 0, 0, 0}, 0},
        // 500.5 off 10,010: the discount shows 500 (half to even), the due 9,509.5 becomes 9,510.
        {"separate roundings", {odd, {}, {}, {}, {}, 5, 0, 0}, {1, 10010, 0, 5, 500, 9510, 0, 0}, 0},
        {"percent never touches fees", {odd, repairs, parcel, {}, {}, 5, 0, 0}, {1, 10010, 0, 5, 500, 23510, 4000, 10000}, 0},
    };
    for (const Case& c : cases) {
        const SaleTotals t = SaleEntry::totals(c.in);
        // The whole array is compared, so a case also fails when a total that it is not about has
        // moved.
        EXPECT_EQ(t.value, c.want) << c.name;
        EXPECT_EQ(t.g2bAmt, c.g2bAmt) << c.name;
    }
}

// Three limits apply, and the order decides which message appears. A rate of 150 also exceeds the
// purchase total but gets the rate message, and 200,000 without a transfer also exceeds the amount
// due but gets the purchase message. Reaching a limit exactly is allowed.
TEST(SaleTotals, ADiscountStandsUpToAHundredPercentThePurchaseTotalAndTheAmountDue)
{
    // One line of 189,000; a transfer of 50,000 the school pays in the contract's year.
    const QStringList line = saleLine(QStringLiteral("1"), QStringLiteral("189,000"));
    const struct {
        const char* name;
        qint64 dcPro, dcAmt;
        bool transfer;
        const char* refusal;  // nullptr: it stands
    } cases[] = {
        {"the whole price off", 100, 0, false, nullptr},
        {"a rate over 100", 101, 0, false, "할인율은 100%를 넘을 수 없습니다."},
        {"150 %", 150, 0, false, "할인율은 100%를 넘을 수 없습니다."},
        {"the purchase total off", 0, 189000, false, nullptr},
        {"more than the purchase total", 0, 200000, false, "할인금액은 구매총액 189,000원을 넘을 수 없습니다."},
        {"up to what the customer owes", 0, 139000, true, nullptr},
        {"into the school's transfer", 0, 139001, true, "할인은 받을금액 139,000원을 넘을 수 없습니다."},
        {"a full rate beside a transfer", 100, 0, true, "할인은 받을금액 139,000원을 넘을 수 없습니다."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TotalsInput in;
        in.lines = {line};
        in.dcPro = c.dcPro;
        in.dcAmt = c.dcAmt;
        // The transfer needs its button, a matching entry year and a price together. Then 189,000
        // - 50,000 leaves 139,000, the most that a discount may take; a rate of 100 is a valid
        // rate but would take 189,000 and is refused.
        if (c.transfer) {
            in.transfer = {QStringLiteral("한도이체"), QStringLiteral("2026")};
            in.ordYear = QStringLiteral("2026");
            in.g2bPrice = 50000;
        }
        const std::optional<QString> r = SaleEntry::discountRefusal(in);
        EXPECT_EQ(r.value_or(QString()), c.refusal ? QString::fromUtf8(c.refusal) : QString());
    }
}

// The arguments are the present rate, the present amount, the key pressed and the number typed;
// the result is the new rate and amount. A sets the rate and B the amount, and each sets the other
// to 0, so the two never stand together after a key.
TEST(SaleTotals, TheDiscountKeypadsAnswerMakesARateAnAmountOrKeepsTheDiscount)
{
    using D = std::pair<qint64, qint64>;
    EXPECT_EQ(SaleEntry::keyedDiscount(0, 5000, QStringLiteral("A"), 10), D(10, 0));
    EXPECT_EQ(SaleEntry::keyedDiscount(10, 0, QStringLiteral("B"), 3000), D(0, 3000));
    // Closed without a key: the order's discount stands as it was.
    EXPECT_EQ(SaleEntry::keyedDiscount(10, 0, QString(), 0), D(10, 0));
    EXPECT_EQ(SaleEntry::keyedDiscount(0, 3000, QString(), 0), D(0, 3000));
}

TEST(SaleHelpers, CodeSearchBusinessNumbersAndAmounts)
{
    // C occurs twice and the first index wins. The search for a small c finds nothing, so it must
    // also get past the row without cells at index 3; it shows as well that case matters.
    const QList<QStringList> list = {{QStringLiteral("A")}, {QStringLiteral("B")}, {QStringLiteral("C")}, {}, {QStringLiteral("D")},
                                     {QStringLiteral("C")}};
    EXPECT_EQ(gfArrayFindCode(list, QStringLiteral("C")), 2);
    EXPECT_EQ(gfArrayFindCode(list, QStringLiteral("A")), 0);
    EXPECT_EQ(gfArrayFindCode(list, QStringLiteral("c")), -1);

    QStringList typed;
    QString box;
    // Plays a user typing digit by digit into a box that is rewritten after each key, so each step
    // formats text that already has dashes. The eleventh digit yields no new text, and the box
    // keeps it at the end as typed.
    for (QChar d : QStringLiteral("12345678901")) {
        box += d;
        if (const auto f = bizNoFormatted(box))
            box = *f;
        typed << box;
    }
    EXPECT_EQ(typed, (QStringList{"1", "12", "123", "123-4", "123-45", "123-45-6", "123-45-67", "123-45-678", "123-45-6789",
                                  "123-45-67890", "123-45-678901"}));
    // Spaces, dots and dashes are dropped before the ten digits are grouped 3-2-5. Text without
    // any digit yields no value at all, not an empty one.
    EXPECT_EQ(bizNoFormatted(QStringLiteral("12 3.45-6789 0")), QStringLiteral("123-45-67890"));
    EXPECT_FALSE(bizNoFormatted(QStringLiteral(" -. ")));

    EXPECT_EQ(amountText(-1234567), QStringLiteral("-1,234,567"));
    EXPECT_EQ(amountValue(QStringLiteral("12,000")), 12000);
    EXPECT_EQ(amountValue(QString()), 0);
    // Text that is not a whole number counts as 0, like an empty cell; it is neither cut to 12 nor
    // read as 125.
    EXPECT_EQ(amountValue(QStringLiteral("12.5")), 0);
}

TEST(SaleLines, PressesAddCountUpAndKeepKeyNumbers)
{
    // The second argument of addLine is the current row, counted from 1, with 0 for none. The
    // returned row counts the same way, so row 1 is lines[0].
    GridRows lines;
    LineChange r = SaleEntry::addLine(lines, 0, choice(QStringLiteral("95")));
    EXPECT_TRUE(r.added);
    ASSERT_EQ(r.row, 1);
    EXPECT_EQ(cell(lines[0], Key), QStringLiteral("1NB011NB95"));
    EXPECT_EQ(cell(lines[0], St), QStringLiteral("1N"));
    EXPECT_EQ(cell(lines[0], Amt), QStringLiteral("189,000"));

    // The same press again counts the current line up; its own prices and kind give the amount.
    lines[0][SPrice - 1] = QStringLiteral("100000");
    lines[0][PriceGb - 1] = QStringLiteral("S");
    lines[0][Key - 1] = QStringLiteral("1NB011NS95");
    LineChoice special = choice(QStringLiteral("95"), QStringLiteral("S"));
    special.measures[0] = QStringLiteral("72");
    // The amount is 2 times the line's own 100,000, not the 170,000 the choice offers. The new
    // measure is still taken over into the existing line.
    r = SaleEntry::addLine(lines, 1, special);
    EXPECT_FALSE(r.added);
    EXPECT_EQ(cell(lines[0], Qty), QStringLiteral("2"));
    EXPECT_EQ(cell(lines[0], Amt), QStringLiteral("200,000"));
    EXPECT_EQ(cell(lines[0], Length), QStringLiteral("72"));

    // Another kind, a gift, a reservation or another size is a line of its own.
    SaleEntry::addLine(lines, 1, choice(QStringLiteral("95")));
    // The gift mark sits in the key before the size and the reservation letter after it, as in
    // 3NB011NB*95 and 4NB011NB95A. Each press names the line just added as current, so it is the
    // difference in the choice that makes a new line.
    LineChoice gift = choice(QStringLiteral("95"));
    gift.give = QStringLiteral("*");
    SaleEntry::addLine(lines, 2, gift);
    LineChoice reserved = choice(QStringLiteral("95"));
    reserved.reserve = QStringLiteral("A");
    SaleEntry::addLine(lines, 3, reserved);
    r = SaleEntry::addLine(lines, 4, choice(QStringLiteral("A/S")));
    QStringList keys;
    for (const QStringList& l : lines)
        keys << cell(l, Key);
    EXPECT_EQ(keys, (QStringList{"1NB011NS95", "2NB011NB95", "3NB011NB*95", "4NB011NB95A", "5NB011NBA/S"}));

    // With the first two lines removed, the next number is still above every key, and a press
    // repeated on the line now in row 1 counts it up.
    lines.removeFirst();
    lines.removeFirst();
    r = SaleEntry::addLine(lines, 0, choice(QStringLiteral("100")));
    EXPECT_EQ(cell(lines.last(), Key), QStringLiteral("6NB011NB100"));
    r = SaleEntry::addLine(lines, 1, gift);
    EXPECT_FALSE(r.added);
    EXPECT_EQ(r.row, 1);
    EXPECT_EQ(cell(lines[0], Qty), QStringLiteral("2"));

    // Two-digit numbers leave the item and model-year code whole.
    while (lines.size() < 12)
        SaleEntry::addLine(lines, 0, choice(QString::number(lines.size())));
    // Four lines were left, numbered 3 to 6, and eight more bring the numbers to 14. The sizes
    // differ and no row is current, so nothing is counted up. In 14NB011NB11 the line number is
    // the digits before the first letter.
    EXPECT_EQ(cell(lines.last(), Key).left(8), QStringLiteral("14NB011N"));
    EXPECT_EQ(SaleEntry::lineKeyNumber(cell(lines.last(), Key)), 14);
}

TEST(SaleButtons, YearsGradesAndModelYearCodes)
{
    // The captions run from one year after the sale year down to three years before it, so the
    // sale year itself is the second entry.
    EXPECT_EQ(SaleEntry::yearCaptions(QStringLiteral("2026")), (QStringList{"2027", "2026", "2025", "2024", "2023"}));
    EXPECT_EQ(SaleEntry::modelYearCode(QStringLiteral("2021"), QStringLiteral("N")), QStringLiteral("1N"));
    // Each caption pairs a grade with the last two digits of its entry year: in 2026 the first
    // grade entered in 26 and the third in 24. Level 1 has three grades, level 3 has six.
    EXPECT_EQ(SaleEntry::gradeCaptions(QStringLiteral("1"), QStringLiteral("2026")),
              (QStringList{QStringLiteral("1학년\r\n[26]"), QStringLiteral("2학년\r\n[25]"), QStringLiteral("3학년\r\n[24]")}));
    EXPECT_EQ(SaleEntry::gradeCaptions(QStringLiteral("3"), QStringLiteral("2026")).size(), 6);
}

TEST_F(SaleEntryTest, SchoolsOfALevelAndGenderFillAtMostSixtyButtons)
{
    // Only 001 and 002 may appear, sorted by name and not by code. 003 has the other gender, 004
    // another level, 005 is out of use and 006 is not sold by this shop; the divide 3 of 001 fits
    // this selection too.
    addSchool(QStringLiteral("001"), QStringLiteral("나중"), QStringLiteral("1"), QStringLiteral("3"));
    addSchool(QStringLiteral("002"), QStringLiteral("가중"), QStringLiteral("1"), QStringLiteral("1"));
    addSchool(QStringLiteral("003"), QStringLiteral("여중"), QStringLiteral("1"), QStringLiteral("2"));
    addSchool(QStringLiteral("004"), QStringLiteral("고교"), QStringLiteral("2"), QStringLiteral("1"));
    addSchool(QStringLiteral("005"), QStringLiteral("닫은중"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("N"));
    addSchool(QStringLiteral("006"), QStringLiteral("안파는중"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("Y"), QStringLiteral("N"));
    QList<SchoolButton> schools;
    ASSERT_EQ(what(logic.schools(1, &schools)), QStringLiteral("done"));  // 중등[남]
    QStringList names;
    for (const SchoolButton& s : schools) names << s.name;
    EXPECT_EQ(names, (QStringList{QStringLiteral("가중"), QStringLiteral("나중")}));
    EXPECT_EQ(what(logic.schools(5, &schools)), QStringLiteral("refused 11"));  // kid[여]

    // The two schools already listed and these 58 fill the sixty buttons exactly, which is still
    // accepted.
    for (int i = 0; i < 58; ++i)
        addSchool(QStringLiteral("%1").arg(100 + i), QStringLiteral("학교%1").arg(100 + i), QStringLiteral("1"), QStringLiteral("1"));
    ASSERT_EQ(what(logic.schools(1, &schools)), QStringLiteral("done"));
    EXPECT_EQ(schools.size(), 60);
    // This name sorts behind all the others, so it is the one without a button. The answer turns
    // into a refusal, yet the list still holds the sixty schools that fit.
    addSchool(QStringLiteral("999"), QStringLiteral("힣중"), QStringLiteral("1"), QStringLiteral("1"));
    EXPECT_EQ(what(logic.schools(1, &schools)), QStringLiteral("refused 25"));
    EXPECT_EQ(schools.size(), 60);
    EXPECT_EQ(schools.last().name, QStringLiteral("학교157"));
}

TEST_F(SaleEntryTest, TheContractInForceIsReadOnTheTerminalsDateExactSeasonFirst)
{
    // The terminal's date is 2026-12-15; the business date differs on purpose.
    session.store.saleDate = QStringLiteral("2027-03-01");
    auto found = [&](const QString& season) -> QString {
        // The outer optional is empty when the query failed, the inner one when no contract
        // applies. Keeping them apart stops a database error from passing as no contract.
        const auto c = logic.contract(QStringLiteral("001"), season);
        if (!c) return QStringLiteral("failed");
        if (!*c) return QStringLiteral("none");
        return QStringLiteral("%1 %2 %3 %4").arg((*c)->kindName).arg((*c)->price1).arg((*c)->year, (*c)->season);
    };
    addContract(QStringLiteral("N"), QStringLiteral("2026-12-16"), QStringLiteral("2027-02-28"));  // starts tomorrow
    EXPECT_EQ(found(QStringLiteral("N")), QStringLiteral("none"));
    exec(QStringLiteral("DELETE FROM C_G2B"));
    // This contract ends on the terminal's date and would be over by the business date, so finding
    // it proves which date is used. It is stored under season A and answers a request for S, for
    // which there is no contract of its own.
    addContract(QStringLiteral("A"), QStringLiteral("2026-03-01"), QStringLiteral("2026-12-15"), QStringLiteral("1"), 90000);
    EXPECT_EQ(found(QStringLiteral("S")), QStringLiteral("전액 90000 2026 A"));  // ends today
    // Both this contract and the one of season A are in force now; the exact season wins, so the
    // price changes from 90,000 to 150,000.
    addContract(QStringLiteral("N"), QStringLiteral("2026-03-01"), QStringLiteral("2027-02-28"));
    EXPECT_EQ(found(QStringLiteral("N")), QStringLiteral("한도이체 150000 2026 N"));
    addContract(QStringLiteral("S"), QStringLiteral("2026-03-01"), QStringLiteral("2027-02-28"), QStringLiteral("9"));  // unknown kind
    EXPECT_EQ(found(QStringLiteral("S")), QStringLiteral("전액 90000 2026 A"));
    // The contracts are all of year 2026, so changing only the sale year makes them disappear
    // although their dates still fit.
    session.store.saleYear = QStringLiteral("2027");
    EXPECT_EQ(found(QStringLiteral("N")), QStringLiteral("none"));
}

TEST_F(SaleEntryTest, ItemButtonsFollowTheSchoolsOrderThenTheUnitTypes)
{
    exec(QStringLiteral("INSERT INTO C_COMCODE (COMPANY, L_GRP_COD, S_GRP_COD, GRP_NAM, DISP_SEQ, USEYN) VALUES"
                        " ('01', '01', 'U2', '하의', 2, 'Y'), ('01', '01', 'U1', '상의', 1, 'Y')"));
    addItem(QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("01"), QStringLiteral("자켓"), QStringLiteral("U2"), QStringLiteral("1"), 5);
    addItem(QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("02"), QStringLiteral("조끼"), QStringLiteral("U1"), QStringLiteral("1"), 5);
    addItem(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("03"), QStringLiteral("셔츠"), QStringLiteral("U1"), QStringLiteral("1"), QVariant());
    addItem(QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("04"), QStringLiteral("바지"), QStringLiteral("U9"), QStringLiteral("1"), 98);
    addItem(QStringLiteral("S"), QStringLiteral("B"), QStringLiteral("05"), QStringLiteral("하복"), QStringLiteral("U1"), QStringLiteral("1"), 1);
    addItem(QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("06"), QStringLiteral("쉰코트"), QStringLiteral("U1"), QStringLiteral("1"), 1,
            QStringLiteral("N"));
    addItem(QStringLiteral("N"), QStringLiteral("B"), QStringLiteral("07"), QStringLiteral("명찰"), QStringLiteral("U1"), QStringLiteral("3"), 2,
            QStringLiteral("N"));
    addItem(QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("08"), QStringLiteral("양말"), QStringLiteral("U1"), QStringLiteral("3"), QVariant());
    // Asking for season N brings items of N and A, so the S item 05 is left out. 02 and 01 share
    // order 5 and are then sorted by unit type, U1 before U2. 04 stays although U9 has no code
    // row, and 03 without an order follows even 98. 06 is a main item that the school does not
    // use, so it is dropped.
    const auto b = logic.itemButtons(QStringLiteral("001"), QStringLiteral("1"), QStringLiteral("N"));
    ASSERT_TRUE(b);
    QStringList main, separate;
    for (const ItemButton& i : b->main) main << i.code + QLatin1Char(':') + i.text;
    for (const ItemButton& i : b->separate) separate << i.code + QLatin1Char(':') + i.text;
    EXPECT_EQ(main, (QStringList{"NB02:조끼", "NB01:자켓", "NB04:바지", "AB03:셔츠"}));
    // Sold-separately items keep their button while the school's row is unused; no order first.
    EXPECT_EQ(separate, (QStringList{"AB08:양말", "NB07:명찰"}));
}

TEST_F(SaleEntryTest, SizesComeFromTheYearInForceAndTheSchoolsScope)
{
    addSizes(QStringLiteral("2020"), QStringLiteral("H"), QStringLiteral("H20"));
    addSizes(QStringLiteral("2022"), QStringLiteral("H"), QStringLiteral("H22"));
    addSizes(QStringLiteral("2022"), QStringLiteral("L"), QStringLiteral("L22"));
    struct Case { QString year, level, first; };
    // The row used is the latest one not after the model year: 2021 takes 2020, and 2023 takes
    // 2022. Levels 1 and 2 read scope H and level 3 reads L. For L in 2021 there is no row yet,
    // and the result is still 24 labels, with the first one empty.
    for (const Case& c : QList<Case>{{QStringLiteral("2021"), QStringLiteral("1"), QStringLiteral("H20")},
                                     {QStringLiteral("2023"), QStringLiteral("2"), QStringLiteral("H22")},
                                     {QStringLiteral("2023"), QStringLiteral("3"), QStringLiteral("L22")},
                                     {QStringLiteral("2021"), QStringLiteral("3"), QString()}}) {
        const auto labels = logic.sizeLabels(QStringLiteral("J"), c.year, c.level);
        ASSERT_TRUE(labels);
        ASSERT_EQ(labels->size(), 24);
        EXPECT_EQ(labels->constFirst(), c.first) << c.year.toStdString() << " " << c.level.toStdString();
    }
}

TEST_F(SaleEntryTest, PricesInForceGoByTheServersDate)
{
    // The rows are dated relative to the database's own day, because the terminal clock of the
    // test has no say in prices. A fixed date would make the result depend on when the test runs.
    const QString today = gfRdoGetDbSysDate();
    ASSERT_EQ(today.size(), 8);
    addPrice(QStringLiteral("B"), QStringLiteral("2021"), dayAfter(today, -1), 180000);
    addPrice(QStringLiteral("B"), QStringLiteral("2021"), dayAfter(today, 1), 199000);  // not yet
    addPrice(QStringLiteral("S"), QStringLiteral("2021"), dayAfter(today, -30), 160000);
    addPrice(QStringLiteral("B"), QStringLiteral("2020"), dayAfter(today, -30), 170000);
    const auto list = logic.prices(QStringLiteral("001"), QStringLiteral("NB01"));
    ASSERT_TRUE(list);
    // pricesOf picks one model year out of the list already read. For 2021 it gives yesterday's
    // 180,000, not tomorrow's 199,000.
    const YearPrices y21 = SaleEntry::pricesOf(*list, QStringLiteral("2021"));
    EXPECT_EQ(y21.regular, 180000);
    EXPECT_EQ(y21.special, 160000);
    const YearPrices y20 = SaleEntry::pricesOf(*list, QStringLiteral("2020"));
    EXPECT_EQ(y20.regular, 170000);
    // A missing kind or a missing year gives 0, not a price borrowed from another year.
    EXPECT_EQ(y20.special, 0);
    const YearPrices y22 = SaleEntry::pricesOf(*list, QStringLiteral("2022"));
    EXPECT_EQ(y22.regular + y22.special, 0);
}
