/*
 * Checks the list of sold and returned lines that a shop looks up, and the school and item choices
 * offered for filtering it. The fixture stores two shops with their schools and items; each list
 * test adds orders, lines and returns, asks SaleStatus for rows with a filter, and compares either
 * the finished cells or a short text per row. An order has to be stored with its lines before
 * addReturn, which copies what is there. The last test leaves the list and checks that returned
 * lines keep their shop from being deleted.
 */
#include "terminalfixture.h"

#include "references.h"
#include "salestatus.h"

namespace {

// Filled by position, so the order of the members matters. The last two have defaults, which lets
// a plain entry stand for a completed order of shop 01.
struct Order {
    const char* seq;
    const char* ordDt;
    // The date a sold row shows: the order stored without it in the memo test gets an empty date
    // cell although its ORDDT is set.
    const char* handDt;
    const char* regTm;
    const char* bill;
    const char* name;     // nullptr: NULL
    const char* tel;
    const char* school;
    const char* schDiv;
    const char* memo;     // nullptr: NULL
    const char* state = "완료";
    const char* store = "01";
};

// The shop 01 of company 01 serves 한빛중 (middle school, worn by boys and girls) and 누리고 (high
// school, boys only); 새싹 (kids) belongs to another shop. Items: a boys' jacket with a common
// sub-item, boys' trousers, a shirt worn by both, a girls' jacket, an item out of use.
class SaleStatusTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        gsCompany = QStringLiteral("01");
        session.store.storeCd = QStringLiteral("01");
        addShop(QStringLiteral("01"), QStringLiteral("본점"));
        addShop(QStringLiteral("02"), QStringLiteral("지점"));
        // Level 9 of the last school is one without a display order, for the picker test.
        exec(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL) VALUES"
                            " ('01', '001', '한빛중', '1'), ('01', '002', '누리고', '2'), ('01', '003', '새싹', '3'),"
                            " ('01', '004', '별빛', '9')"));
        exec(QStringLiteral("INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD) VALUES"
                            " ('01', '01', '001'), ('01', '01', '002'), ('01', '01', '004'), ('01', '02', '003')"));
        // The item code used elsewhere is the season, the division and the two numbers joined: N,
        // B, 01 and an empty sub-number give NB01, and the sub-item with 01 gives NB0101. SUBMAIN
        // comes back as the last part of a picker entry.
        exec(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNIFORMNAME, SUBMAIN, UNITYPE,"
                            " MIXUNIFORM, USEYN) VALUES"
                            " ('01', 'N', 'B', '01', '', '자켓(남)', '1', '01', '0', 'Y'),"
                            " ('01', 'N', 'B', '01', '01', '자켓(남)명찰', '1', '01', '0', 'Y'),"
                            " ('01', 'N', 'B', '02', '', '바지', '1', '02', '0', 'Y'),"
                            " ('01', 'A', 'U', '01', '', '셔츠', '2', '03', '1', 'Y'),"
                            " ('01', 'N', 'G', '01', '', '자켓(여)', '1', '01', '0', 'Y'),"
                            " ('01', 'N', 'G', '02', '', '넥타이', '3', '04', '0', 'Y'),"
                            " ('01', 'N', 'B', '09', '', '구형조끼', '1', '05', '0', 'N'),"
                            " ('01', 'N', 'B', '08', '', '가방', '3', '06', '0', 'Y')"));
        // SUDIVIDE tells who wears the item at the school, 1 for boys and 2 for girls. The shirt
        // is entered under both for school 001 and must still be offered once. Item 09 is worn but
        // out of use, and 08 is in use but worn only at the school of shop 02.
        exec(QStringLiteral("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ) VALUES"
                            " ('01', '001', 'N', '1', 'B', '01'), ('01', '001', 'A', '1', 'U', '01'),"
                            " ('01', '001', 'N', '2', 'G', '01'), ('01', '001', 'A', '2', 'U', '01'),"
                            " ('01', '001', 'N', '1', 'B', '09'), ('01', '002', 'N', '1', 'B', '02'),"
                            " ('01', '004', 'N', '2', 'G', '02'), ('01', '003', 'N', '1', 'B', '08')"));
    }

    void addOrder(const Order& o)
    {
        // Keeps NULL and empty text apart, since a null pointer becomes NULL and "" stays an empty
        // string. The memo filter has to treat both as no memo.
        const auto v = [](const char* t) { return t ? QVariant(QString::fromUtf8(t)) : QVariant(QMetaType(QMetaType::QString)); };
        // The class is stored with a trailing blank and the year with four digits, so the cells
        // "[3-12]" and "26" show that the list trims the one and shortens the other.
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, HANDDT, REGTM, BILLNO, CUSTNAME, CUSTTEL,"
                            " SCHOOLCD, SCHDIV, YYYY, SCHBAN, SCHBUN, ORDMEMO, STATNM)"
                            " VALUES ('01', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, '2026', '3 ', '12', ?, ?)"),
             {v(o.store), v(o.ordDt), v(o.seq), v(o.handDt), v(o.regTm), v(o.bill), v(o.name), v(o.tel), v(o.school),
              v(o.schDiv), v(o.memo), v(o.state)});
    }
    // The letters in marks choose the columns to set: A fills RESERVE with "A", B fills REPAIR
    // with "B/S", D fills DELIVERY with "D". "AB" sets the first two and leaves DELIVERY empty.
    // The amount comes before the count here, but the statement binds the count first.
    void addLine(const char* ordDt, const char* seq, int line, const char* item, const char* name, qint64 amt, qint64 cnt,
                 const char* marks = "", const char* memo = nullptr, const char* store = "01")
    {
        const QString m = QString::fromUtf8(marks);
        // The line's school is fixed at 001, even for an order of school 002. The case with chosen
        // schools still finds that order under 002, so the filter has to go by the school of the
        // order head.
        exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, SCHOOLCD, UNIFORMCD, UNIFORMNM,"
                            " ST, SIZE, CNT, AMT, RESERVE, REPAIR, DELIVERY, SIZEMEMO)"
                            " VALUES ('01', ?, ?, ?, ?, '001', ?, ?, '6', '95', ?, ?, ?, ?, ?, ?)"),
             {QString::fromUtf8(store), QString::fromUtf8(ordDt), QString::fromUtf8(seq), line, QString::fromUtf8(item),
              QString::fromUtf8(name), cnt, amt, m.contains(QLatin1Char('A')) ? QStringLiteral("A") : QString(),
              m.contains(QLatin1Char('B')) ? QStringLiteral("B/S") : QString(),
              m.contains(QLatin1Char('D')) ? QStringLiteral("D") : QString(),
              memo ? QVariant(QString::fromUtf8(memo)) : QVariant(QMetaType(QMetaType::QString))});
    }
    // Every line of the order copied as a return under the date and number.
    void addReturn(const char* retDt, const char* retSeq, const char* ordDt, const char* seq, const char* reason)
    {
        // Count and amount are copied as positive numbers; the minus signs in the list are made
        // when it is read. ORDDT and ORDSEQ carry the link back to the order, from which a
        // returned row takes its customer and bill number. An order without lines would copy
        // nothing and raise no error.
        exec(QStringLiteral("INSERT INTO S_RETURN (COMPANY, STORECD, RETDT, RETSEQ, DETAILSEQ, SCHOOLCD, SCHOOLNM, UNIFORMCD,"
                            " UNIFORMNM, YYYY, SEASON, ST, SIZETAB, SIZE, CNT, AMT, RETMEMO, ORDDT, ORDSEQ, REGUSER)"
                            " SELECT COMPANY, STORECD, ?, ?, DETAILSEQ, SCHOOLCD, SCHOOLNM, UNIFORMCD, UNIFORMNM, YYYY, SEASON, ST,"
                            " SIZETAB, SIZE, CNT, AMT, ?, ORDDT, ORDSEQ, 'admin' FROM S_ORDERDETAIL"
                            " WHERE COMPANY = '01' AND STORECD = '01' AND ORDDT = ? AND ORDSEQ = ?"),
             {QString::fromUtf8(retDt), QString::fromUtf8(retSeq), QString::fromUtf8(reason), QString::fromUtf8(ordDt),
              QString::fromUtf8(seq)});
    }

    // The rows as "bill kind item" in list order.
    QStringList listed(const SaleStatusFilter& f)
    {
        // The first five characters of billTime are the bill number: "A0001 [10:05]" becomes
        // "A0001".
        QStringList out;
        const auto rows = logic.list(f);
        if (!rows) {
            // A fatal ASSERT can be used only in a function returning void, so the failure is
            // recorded here and an empty list returned.
            ADD_FAILURE() << "the read failed";
            return out;
        }
        for (const SaleStatusRow& r : *rows)
            out << r.billTime.left(5) + QLatin1Char(' ') + r.gubun + QLatin1Char(' ') + r.uniformNm;
        return out;
    }
    // Joins code, name and split with colons; an empty split leaves a trailing colon, as in
    // "004:별빛:".
    static QStringList picks(const std::optional<QList<SaleStatusPick>>& rows)
    {
        QStringList out;
        if (!rows) {
            ADD_FAILURE() << "the read failed";
            return out;
        }
        for (const SaleStatusPick& p : *rows)
            out << p.code + QLatin1Char(':') + p.name + QLatin1Char(':') + p.split;
        return out;
    }

    // Built before SetUp sets the shop code, so it has to see the session's store as it is at the
    // time of the call.
    SaleStatus logic{session.store};
};

TEST_F(SaleStatusTest, ARefundedOrderShowsItsSoldLinesAndItsReturnedLinesNegativeOnTheReturnDate)
{
    addOrder({"001", "20261201", "20261201", "10:05", "A0001", "김하늘", "010-1234-5678", "001", "[ 남 ]", "교복 맞춤"});
    addLine("20261201", "001", 1, "NB01", "자켓(남)", 189000, 1, "AB", "소매 2cm");
    // A memo of blanks counts as none, so the sold row shows the order's memo instead.
    addLine("20261201", "001", 2, "NB02", "바지", 69000, 2, "D", "  ");
    addReturn("20261210", "001", "20261201", "001", "");
    // Gives only the second returned line a reason. The first keeps its empty one and so shows the
    // order's memo, not the "소매 2cm" of the sold line.
    exec(QStringLiteral("UPDATE S_RETURN SET RETMEMO = '단순변심' WHERE DETAILSEQ = 2"));

    SaleStatusFilter f;
    const auto rows = logic.list(f);
    ASSERT_TRUE(rows);
    QList<QStringList> cells;
    for (const SaleStatusRow& r : *rows)
        cells << SaleStatus::cells(r);
    // The returned rows come first because the 10th is later than the 1st. They show negative
    // amount and count, and their mark cells are empty although the sold lines carry marks.
    const QList<QStringList> expected = {
        {"26-12-10", "김하늘", "010-1234-5678", "[남]", "한빛중", "26", "[3-12]", "A0001 [10:05]", "취소", "6", "자켓(남)",
         "-189,000", "95", "-1", "", "", "", "교복 맞춤"},
        {"26-12-10", "김하늘", "010-1234-5678", "[남]", "한빛중", "26", "[3-12]", "A0001 [10:05]", "취소", "6", "바지",
         "-69,000", "95", "-2", "", "", "", "단순변심"},
        {"26-12-01", "김하늘", "010-1234-5678", "[남]", "한빛중", "26", "[3-12]", "A0001 [10:05]", "판매", "6", "자켓(남)",
         "189,000", "95", "1", "A", "B/S", "", "소매 2cm"},
        {"26-12-01", "김하늘", "010-1234-5678", "[남]", "한빛중", "26", "[3-12]", "A0001 [10:05]", "판매", "6", "바지",
         "69,000", "95", "2", "", "", "D", "교복 맞춤"},
    };
    EXPECT_EQ(cells, expected);
}

TEST_F(SaleStatusTest, EachListKindAndFilterPicksItsLinesAndTypedTextsAreSearchedAsTyped)
{
    // Names and memos are paired to catch wrong matches: "axb" would be found by "a_b" if the
    // underscore were a wildcard, and the memos of 002 to 005 are blank, NULL or empty, so only
    // 001 counts as having one.
    const Order orders[] = {
        {"001", "20261201", "20261201", "10:00", "A0001", "O'Neil", "010-1234-5678", "001", "[ 남 ]", "선물 포장"},
        {"002", "20261201", "20261201", "11:00", "A0002", "50%할인", "02-555-0101", "002", "[ 남 ]", "   "},
        {"003", "20261205", "20261205", "09:00", "A0003", "a_b", "010-9999-0000", "001", "[ 여 ]", nullptr},
        {"004", "20261205", "20261205", "09:30", "A0004", "axb", "010-8888-0000", "001", "[ 여 ]", ""},
        {"005", "20261206", "20261206", "12:00", "A0005", nullptr, nullptr, "001", "[ 남 ]", nullptr},
        // Never listed: held at the sale screen or at the checkout, being entered, another shop.
        {"006", "20261206", "20261206", "13:00", "A0006", "O'Neil", "010-1234-5678", "001", "[ 남 ]", "보류", "판매"},
        {"007", "20261206", "20261206", "13:10", "A0007", "O'Neil", "010-1234-5678", "001", "[ 남 ]", "결재", "결재"},
        {"008", "20261206", "20261206", "13:20", "A0008", "O'Neil", "010-1234-5678", "001", "[ 남 ]", "작성", ""},
        {"001", "20261206", "20261206", "13:30", "B0001", "O'Neil", "010-1234-5678", "001", "[ 남 ]", "지점", "완료", "02"},
    };
    for (const Order& o : orders)
        addOrder(o);
    addLine("20261201", "001", 1, "NB01", "자켓(남)", 189000, 1);
    // The sub-item of NB01, which choosing NB01 has to bring along.
    addLine("20261201", "001", 2, "NB0101", "명찰", 0, 1);
    addLine("20261201", "002", 1, "NB02", "바지", 69000, 1);
    addLine("20261205", "003", 1, "NG01", "자켓(여)", 189000, 1);
    addLine("20261205", "004", 1, "AU01", "셔츠", 32000, 1);
    // A code without an item record. The line is still listed while no item is chosen.
    addLine("20261206", "005", 1, "ZZ99", "없는품목", 1000, 1);
    // The held and unfinished orders get lines too; without them they would be absent for want of
    // lines and the state check would go untested.
    for (const char* seq : {"006", "007", "008"})
        addLine("20261206", seq, 1, "NB01", "자켓(남)", 189000, 1);
    // Same date and number as an order of shop 01 could have, so the shop has to be part of the
    // match between head and line.
    addLine("20261206", "001", 1, "NB01", "자켓(남)", 189000, 1, "", nullptr, "02");
    // Order 002 came back on the 10th.
    addReturn("20261210", "001", "20261201", "002", "제품하자");

    using K = SaleStatusKind;
    // Each case runs against the same stored data, and listing does not change it, so the cases do
    // not depend on their order.
    const struct {
        const char* name;
        // Filled by position: kind, name, telephone, first day, last day, schools, items, gender.
        // An empty pair of braces leaves that filter off. The memo case passes a name that does
        // not match its result, because that kind ignores the name.
        SaleStatusFilter filter;
        // Compared in order as well as content: later dates first, then higher bill numbers, and
        // the lines of one bill in their own order.
        QStringList expected;
    } cases[] = {
        {"every completed order of the shop, newest first, returned lines on their day",
         {K::Customer},
         {"A0002 취소 바지", "A0005 판매 없는품목", "A0004 판매 셔츠", "A0003 판매 자켓(여)", "A0002 판매 바지",
          "A0001 판매 자켓(남)", "A0001 판매 명찰"}},
        {"a name in another letter case with an apostrophe", {K::Customer, QStringLiteral(" o'NEIL ")},
         {"A0001 판매 자켓(남)", "A0001 판매 명찰"}},
        {"a percent sign is a character", {K::Customer, QStringLiteral("50%")}, {"A0002 취소 바지", "A0002 판매 바지"}},
        {"an underscore is a character", {K::Customer, QStringLiteral("a_b")}, {"A0003 판매 자켓(여)"}},
        {"part of a Korean name", {K::Customer, QStringLiteral("할인")}, {"A0002 취소 바지", "A0002 판매 바지"}},
        {"a telephone typed without dashes", {K::Customer, {}, QStringLiteral("01012345678")},
         {"A0001 판매 자켓(남)", "A0001 판매 명찰"}},
        {"a telephone typed with other dashes", {K::Customer, {}, QStringLiteral("0255-50101")},
         {"A0002 취소 바지", "A0002 판매 바지"}},
        {"name and telephone together", {K::Customer, QStringLiteral("a"), QStringLiteral("9999")}, {"A0003 판매 자켓(여)"}},
        {"orders with a memo that is not blank", {K::Memo, QStringLiteral("a_b")}, {"A0001 판매 자켓(남)", "A0001 판매 명찰"}},
        {"the return day lists the returned lines only",
         {K::Period, {}, {}, QStringLiteral("20261210"), QStringLiteral("20261210")}, {"A0002 취소 바지"}},
        {"the sale day lists the sale with its later return",
         {K::Period, {}, {}, QStringLiteral("20261201"), QStringLiteral("20261201")},
         {"A0002 취소 바지", "A0002 판매 바지", "A0001 판매 자켓(남)", "A0001 판매 명찰"}},
        {"a period ending before it starts lists nothing",
         {K::Period, {}, {}, QStringLiteral("20261231"), QStringLiteral("20261201")}, {}},
        {"girls", {K::Customer, {}, {}, {}, {}, {}, {}, QStringLiteral("여")}, {"A0004 판매 셔츠", "A0003 판매 자켓(여)"}},
        {"chosen schools", {K::Customer, {}, {}, {}, {}, {QStringLiteral("002")}}, {"A0002 취소 바지", "A0002 판매 바지"}},
        {"a chosen base item brings its sub-items; an unknown item drops out",
         {K::Customer, {}, {}, {}, {}, {}, {QStringLiteral("NB01"), QStringLiteral("AU01")}},
         {"A0004 판매 셔츠", "A0001 판매 자켓(남)", "A0001 판매 명찰"}},
        {"every filter at once",
         {K::Period, {}, {}, QStringLiteral("20261201"), QStringLiteral("20261206"), {QStringLiteral("001")},
          {QStringLiteral("NB01"), QStringLiteral("NG01")}, QStringLiteral("남")},
         {"A0001 판매 자켓(남)", "A0001 판매 명찰"}},
    };
    // A non-fatal check, so one failing case does not hide the ones after it; the name in the
    // message tells which it was.
    for (const auto& c : cases)
        EXPECT_EQ(listed(c.filter), c.expected) << c.name;
}

TEST_F(SaleStatusTest, ANullOrBlankLineMemoShowsTheOrderMemoAndMissingPartsLeaveTheirCellsEmpty)
{
    // Written directly because addOrder always fills the year and class. The columns not named
    // here stay NULL.
    exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, STATNM, ORDMEMO, SCHDIV)"
                        " VALUES ('01', '01', '20261201', '001', '완료', '주문메모', '[ 여 ]')"));
    // No memo is passed, so SIZEMEMO is NULL and the order's memo has to appear in the last cell.
    addLine("20261201", "001", 1, "NB01", "자켓(남)", 0, 0);
    const auto rows = logic.list({});
    ASSERT_TRUE(rows);
    // Fatal, because rows->at(0) below needs a row to exist.
    ASSERT_EQ(rows->size(), 1);
    // No business date, class, bill or time: their cells are empty; a zero shows as "0" for the grid
    // to blank.
    EXPECT_EQ(SaleStatus::cells(rows->at(0)),
              (QStringList{"", "", "", "[여]", "", "", "", "", "판매", "6", "자켓(남)", "0", "95", "0", "", "", "", "주문메모"}));
}

TEST_F(SaleStatusTest, ThePickersOfferTheShopsSchoolsAndItemsForTheGender)
{
    // 별빛's level has no display order: first, among the kids.
    EXPECT_EQ(picks(logic.pickerSchools({})), (QStringList{"004:별빛:", "001:한빛중:1", "002:누리고:2"}));
    // A school is offered for a gender only if it has items for it: 별빛 has only a girls' item and
    // drops out here, as 누리고 does for girls.
    EXPECT_EQ(picks(logic.pickerSchools(QStringLiteral("남"))), (QStringList{"001:한빛중:1", "002:누리고:2"}));
    EXPECT_EQ(picks(logic.pickerSchools(QStringLiteral("여"))), (QStringList{"004:별빛:", "001:한빛중:1"}));

    // Base items in use that the shop's schools wear; 가방 is worn at the other shop only.
    EXPECT_EQ(picks(logic.pickerItems({})),
              (QStringList{"NB01:자켓(남):1", "NG01:자켓(여):1", "NB02:바지:1", "AU01:셔츠:2", "NG02:넥타이:3"}));
    // The shirt appears for both genders because the school wears it under both.
    EXPECT_EQ(picks(logic.pickerItems(QStringLiteral("남"))), (QStringList{"NB01:자켓(남):1", "NB02:바지:1", "AU01:셔츠:2"}));
    EXPECT_EQ(picks(logic.pickerItems(QStringLiteral("여"))), (QStringList{"NG01:자켓(여):1", "AU01:셔츠:2", "NG02:넥타이:3"}));
}

// The returned lines outlive a deleted order in the back office's backup; the shop they name stays.
TEST_F(SaleStatusTest, AShopWithReturnedLinesIsNotDeleted)
{
    addShop(QStringLiteral("03"), QStringLiteral("신점"));
    // The order this line names is not stored, so the returned line alone has to keep the shop
    // from being deleted.
    exec(QStringLiteral("INSERT INTO S_RETURN (COMPANY, STORECD, RETDT, RETSEQ, DETAILSEQ, ORDDT, ORDSEQ)"
                        " VALUES ('01', '03', '20261210', '001', 1, '20261201', '001')"));
    QString referredBy;
    EXPECT_EQ(removeStore(QStringLiteral("01"), QStringLiteral("03"), &referredBy), Removal::Referenced);
    // The caller also learns what holds the shop, as the Korean word for returns.
    EXPECT_EQ(referredBy, QStringLiteral("반품"));
    // Checks the table as well as the result, since a refusal must leave the shop's row in place.
    EXPECT_EQ(count(QStringLiteral("C_STORE"), QStringLiteral("STORECD = '03'")), 1);
}

}  // namespace
