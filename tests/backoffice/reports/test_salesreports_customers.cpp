/*
 * Checks the customer size list and the correction of a sold slip's customer name and telephone,
 * both on sales placed through SalesFixture. The size tests join each result row into one text and
 * compare it, or count the rows a typed filter finds. The correction tests first read a row
 * through search or list and hand that same row back to save, which uses it to recognise the sale
 * and to notice that it has changed since.
 */
#include "customercorrection.h"
#include "customersizes.h"
#include "salesfixture.h"

#include <algorithm>

namespace {

class CustomerSizesTest : public SalesFixture {
protected:
    CustomerSizeFilter filter() const
    {
        CustomerSizeFilter f;
        f.company = QStringLiteral("01");
        f.start = QStringLiteral("20240301");
        f.end = QStringLiteral("20240331");
        return f;
    }
    QStringList lines(const CustomerSizeFilter& f)
    {
        QList<QStringList> rows;
        EXPECT_TRUE(logic.query(f, rows).ok());
        QStringList out;
        for (const QStringList& r : rows)
            out << r.join(QLatin1Char('|'));
        return out;
    }
    CustomerSizes logic;
};

// One customer's tops in two sizes and two shops on one line; the same size twice shows once;
// summer lines and the later date; a second school name gives a second line.
TEST_F(CustomerSizesTest, SizesPerSeasonAndUnitType)
{
    // The orders below are copies of this head, so they keep its name and telephone and belong to
    // one customer. The shop, the order number or the school then sets them apart.
    Head a;
    a.custTel = QStringLiteral("01012345678");
    order(a);
    line(a, 1, "NB01", "95", 1);
    line(a, 2, "NB01", "95", 1);
    // This line leaves no trace: the NB02 cell of the first school stays empty in the expected
    // row.
    line(a, 3, "NB02", "A/S", 1);
    line(a, 4, "SB05", "100", 1);
    Head b = a;
    b.store = QStringLiteral("03");
    // The first school's line then has two dates, with the later one first. The second school has
    // sales of one date, so its second date cell is empty.
    b.handDt = QStringLiteral("20240310");
    order(b);
    line(b, 1, "NB01", "100", 1);
    Head c = a;  // the same customer at another school
    c.ordSeq = QStringLiteral("002");
    c.school = QStringLiteral("002");
    order(c);
    line(c, 1, "NB02", "80", 1);
    Head refunded = a;  // never counted
    refunded.ordSeq = QStringLiteral("003");
    refunded.cancelDt = QStringLiteral("2024-03-05 09:00:00");
    order(refunded);
    // Size 75 occurs nowhere else, so a cancelled order that slipped through would be visible.
    line(refunded, 1, "NB02", "75", 1);

    const QString who = u("|남|김철수|01012345678|");
    EXPECT_EQ(lines(filter()), (QStringList{u("별고") + who + u("|80|||||||||2024-03-02||2024||"),
                                            u("한빛중") + who + u("95,100|||||||100|||2024-03-10|2024-03-02|2024||")}));
}

TEST_F(CustomerSizesTest, TypedFiltersAreFoundAsTyped)
{
    struct Customer { const char* seq; const char* name; const char* tel; };
    // The telephones mix dashed and plain forms, and one name holds both LIKE wildcards. Each
    // customer gives one line, so the number of lines is the number of customers found.
    const Customer customers[] = {{"001", "김철수", "010-1234-5678"}, {"002", "50%_할인", "0212345678"},
                                  {"003", "O'Neil", "031-555-0000"}, {"004", "o'neil kim", "031-555-0001"}};
    for (const Customer& c : customers) {
        Head h;
        h.ordSeq = QString::fromLatin1(c.seq);
        h.custName = u(c.name);
        h.custTel = QString::fromLatin1(c.tel);
        order(h);
        line(h, 1, "NB01", "95", 1);
    }
    struct Case { const char* name; const char* tel; int found; };
    // Typed text is matched literally: % finds the one name that contains it, where a wildcard
    // would find all four. Dashes do not matter on either side, so 02-1234 finds 0212345678.
    const Case cases[] = {
        {"", "010-1234", 1},    // dashes typed, stored with dashes
        {"", "02-1234", 1},     // stored without dashes
        {"", "555", 2},         {"50%", "", 1}, {"%", "", 1}, {"_", "", 1},
        {"o'neil", "", 2},      // apostrophe, letter case ignored
        {"철수", "", 1},        {"x", "", 0},
    };
    for (const Case& c : cases) {
        CustomerSizeFilter f = filter();
        f.name = u(c.name);
        f.tel = u(c.tel);
        EXPECT_EQ(lines(f).size(), c.found) << c.name << " " << c.tel;
    }
}

class CorrectionTest : public SalesFixture {
protected:
    void SetUp() override
    {
        SalesFixture::SetUp();
        if (HasFatalFailure())
            return;
        // The prefix starts with the fourth character of the database's date, the last digit of
        // the year, so it has to be computed at run time. In a year ending in 6 the bill number is
        // 601A0007.
        prefix = scalar(QStringLiteral("SELECT SUBSTR(q_today(), 4, 1)")).toString() + QStringLiteral("01A");
        Head h;
        h.billNo = prefix + QStringLiteral("0007");
        order(h);
        // One year digit repeats every ten years, so a bill number alone does not identify a sale.
        // Searching for it can return this row as well, which is why row() picks by order date.
        Head other = h;  // the same bill number a decade earlier
        other.ordDt = QStringLiteral("20140301");
        order(other);
    }
    CorrectionRow row()
    {
        QList<CorrectionRow> rows;
        EXPECT_TRUE(logic.search(QStringLiteral("01"), QStringLiteral("01"), prefix + QStringLiteral("0007"), rows).ok());
        for (const CorrectionRow& r : rows)
            if (r.ordDt == QLatin1String("20240301"))
                return r;
        // The failure is recorded without stopping the test, and the caller goes on with an empty
        // row.
        ADD_FAILURE() << "no row";
        return {};
    }
    QString prefix;
    CustomerCorrection logic;
};

TEST_F(CorrectionTest, BillCodeIsOneToFourDigits)
{
    // A null expectation means refusal. Short input is padded with zeros and surrounding blanks
    // are dropped, so 7 becomes 0007; letters, six digits and empty input are refused.
    const std::pair<const char*, const char*> cases[] = {{"7", "0007"}, {" 0123 ", "0123"}, {"12a", nullptr}, {"123456", nullptr}, {"", nullptr}};
    for (const auto& [typed, expected] : cases) {
        QString code;
        const Outcome r = logic.billCode(QString::fromLatin1(typed), code);
        EXPECT_EQ(r.ok(), expected != nullptr) << typed;
        if (expected)
            EXPECT_EQ(code, QString::fromLatin1(expected));
    }
    const std::optional<QString> p = logic.billPrefix(QStringLiteral("01"));
    ASSERT_TRUE(p);
    EXPECT_EQ(*p, prefix);
}

TEST_F(CorrectionTest, SaveWritesOnlyTheListedSale)
{
    // The typed 7 is accepted for a bill ending in 0007. Both seeded sales carry that bill number,
    // so the order date in the row must keep the 2014 sale unchanged.
    CorrectionSave s{row(), QStringLiteral("7"), u("이영희"), QStringLiteral("010-9999-0000")};
    ASSERT_TRUE(logic.save(s).ok());
    EXPECT_EQ(column(QStringLiteral("SELECT ORDDT || ' ' || CUSTNAME || ' ' || CUSTTEL FROM S_ORDERHEAD ORDER BY ORDDT")),
              (QStringList{u("20140301 김철수 010-1234-5678"), u("20240301 이영희 010-9999-0000")}));

    // The row as first read no longer matches: nothing is overwritten.
    s.name = u("박민수");
    // s still holds the name and telephone from before the first save, and that difference is what
    // makes this second save fail.
    EXPECT_TRUE(logic.save(s).isRefused());
    EXPECT_EQ(count(QStringLiteral("S_ORDERHEAD"), QStringLiteral("CUSTNAME = ?"), {u("박민수")}), 0);

    // A sale of an earlier year, picked from the shop's list, is found by its last four digits.
    exec(QStringLiteral("UPDATE S_ORDERHEAD SET BILLNO = '401A0007' WHERE ORDDT = '20140301'"));
    // The bill now starts with 401A instead of the prefix of the current year, so the list has to
    // offer sales of other years, and save has to compare the typed digits with the row's own
    // bill.
    QList<CorrectionRow> listed;
    ASSERT_TRUE(logic.list(QStringLiteral("01"), QStringLiteral("01"), listed).ok());
    const auto old = std::find_if(listed.begin(), listed.end(), [](const CorrectionRow& r) { return r.ordDt == QLatin1String("20140301"); });
    ASSERT_NE(old, listed.end());
    ASSERT_TRUE(logic.save({*old, QStringLiteral("0007"), u("최지우"), QStringLiteral("010")}).ok());
    EXPECT_EQ(column(QStringLiteral("SELECT ORDDT || ' ' || CUSTNAME FROM S_ORDERHEAD ORDER BY ORDDT")),
              (QStringList{u("20140301 최지우"), u("20240301 이영희")}));
}

TEST_F(CorrectionTest, SaveRefusals)
{
    struct Case { const char* name; std::function<void(CorrectionSave&)> change; };
    // Each case spoils one field of an otherwise valid save. The name has 21 Hangul syllables,
    // which a limit counted in characters would let through, but at two bytes each they take 42
    // bytes.
    const Case cases[] = {
        {"another bill's code", [](CorrectionSave& s) { s.typedCode = QStringLiteral("0008"); }},
        {"letters", [](CorrectionSave& s) { s.typedCode = QStringLiteral("00a7"); }},
        {"name over 40 bytes", [](CorrectionSave& s) { s.name = QString(21, QChar(0xAC00)); }},
        {"telephone over 26 bytes", [](CorrectionSave& s) { s.tel = QString(27, QLatin1Char('1')); }},
    };
    for (const Case& c : cases) {
        CorrectionSave s{row(), QStringLiteral("0007"), u("이영희"), QStringLiteral("010")};
        c.change(s);
        EXPECT_TRUE(logic.save(s).isRefused()) << c.name;
    }
    // The row is read before the sale is cancelled, so save has to look at the stored state and
    // not just at what the screen loaded.
    CorrectionSave refunded{row(), QStringLiteral("0007"), u("이영희"), QStringLiteral("010")};
    exec(QStringLiteral("UPDATE S_ORDERHEAD SET CANCELDT = '2024-03-09 10:00:00'"));
    EXPECT_TRUE(logic.save(refunded).isRefused());
    // This also covers the two wrong codes and the long telephone above, since those saves carried
    // the same name.
    EXPECT_EQ(count(QStringLiteral("S_ORDERHEAD"), QStringLiteral("CUSTNAME = ?"), {u("이영희")}), 0);
}

}  // namespace
