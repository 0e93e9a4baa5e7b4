/*
 * Runs PurchaseOrders against the test database, from the entry grid through saving to the status
 * list, cancelling and the item picker. Most saves here follow one path: the grid is read for a
 * school and year, quantities are typed into its rows, the rows are wrapped in a save request, and
 * T_ORDER is then read back with plain SQL. Reading the table directly keeps the checks on writing
 * independent of the code that lists orders. The expected line numbers start at 1, so each test
 * relies on T_ORDER being empty when it begins.
 */
#include "stockfixture.h"

#include "login.h"
#include "outcometext.h"
#include "purchaseorders.h"
#include "otherconnection.h"

#include <QSqlDatabase>
#include <QSqlQuery>

namespace {

// Flattens grid items to "school/unit/item" strings so that one comparison covers both content and
// order. A missing result becomes an empty list, so a test that must tell the two apart checks
// has_value() first.
QStringList codes(const std::optional<QList<EntryItem>>& items)
{
    QStringList out;
    for (const EntryItem& i : items.value_or(QList<EntryItem>{}))
        out << i.schoolCd + QLatin1Char('/') + i.sudivide + QLatin1Char('/') + i.itemCd;
    return out;
}

}  // namespace

// GoogleTest builds a new fixture object for each test, so no PurchaseOrders state carries over
// from one test to the next.
class PurchaseOrdersTest : public StockFixture {
protected:
    PurchaseOrders orders;

    // Gender, season and separate keep their defaults, which list boys' and girls' items but not
    // those sold separately. Tests change single fields on the returned copy.
    EntryFilter entry(const QString& yyyy) const
    {
        EntryFilter f;
        f.storeCd = QStringLiteral("01");
        f.schoolCd = QStringLiteral("001");
        f.year = yyyy;
        return f;
    }

    // The entry rows of school 001 for year Y with the cells given per item code; other items empty.
    QList<EntryRowInput> rows(const QMap<QString, QStringList>& cells, const QString& yyyy = {})
    {
        QList<EntryRowInput> out;
        // The rows come from the real grid, so they carry its order and its size labels, and both
        // matter to save().
        const auto items = orders.entryItems(entry(yyyy.isEmpty() ? y(0) : yyyy));
        EXPECT_TRUE(items.has_value());
        for (const EntryItem& i : items.value_or(QList<EntryItem>{})) {
            // An item without given cells gets an empty list and is still passed on as a blank
            // row, as from an untouched grid line. A code the grid does not list, such as NB05, is
            // dropped without a failure.
            QStringList c = cells.value(i.itemCd);
            // Short lists are filled up to the full slot count, so {"1"} means one piece in the
            // first slot and blanks in the rest.
            while (c.size() < kSizeSlots)
                c << QString();
            out.append({i, c});
        }
        return out;
    }

    // Both years start as y(0): one is the year to store, the other the year the grid was read
    // for. Tests change only the first, through the year field, to make the two differ.
    OrderSave request(const QList<EntryRowInput>& r, const QString& supplier = QStringLiteral("가브"))
    {
        return OrderSave{QStringLiteral("01"), today, y(0), y(0), supplier, r};
    }

    // Stored lines of shop 01 today: "seq item year O01 O02 O03 total state supplier".
    QStringList stored()
    {
        // The size table letter stands between the year and O01. In SQL, joining with NULL gives
        // NULL, so a readable line also proves that blank cells were stored as 0. The sum runs
        // over all 24 slots and would show a quantity that landed beyond O03.
        return column(QStringLiteral(
            "SELECT ORDERSEQ || ' ' || UNIFORMCD || ' ' || ORDYYYY || ' ' || SIZETAB || ' ' || O01 || ' ' || O02 || ' ' || O03 "
            "|| ' ' || (O01+O02+O03+O04+O05+O06+O07+O08+O09+O10+O11+O12+O13+O14+O15+O16+O17+O18+O19+O20+O21+O22+O23+O24) "
            "|| ' ' || FINISHGB || ' ' || ORDERSTORE FROM T_ORDER WHERE COMPANY = '01' AND STORECD = '01' ORDER BY ORDERDT, ORDERSEQ"));
    }
};

TEST_F(PurchaseOrdersTest, EntryGridListsTheSchoolsItemsUnderTheYearsLabels)
{
    const auto all = orders.entryItems(entry(y(0)));
    ASSERT_TRUE(all.has_value());
    // In the school's order; AU01 is worn by both and so never listed; NB05 is sold separately.
    EXPECT_EQ(codes(all), (QStringList{"001/1/NB01", "001/1/NB0101", "001/1/NB02", "001/2/NG01"}));
    const EntryItem& first = all->first();
    EXPECT_EQ(first.schoolLabel, u("한빛중[남학교]"));
    EXPECT_EQ(first.itemName, u("자켓남"));
    // The code is the last digit of the year plus N, so 2025 would give "5N". The labels below use
    // the same digit with the size table letter, as in "5J".
    EXPECT_EQ(first.yearCode, y(0).right(1) + "N");
    EXPECT_EQ(first.sizeTab, "J");
    EXPECT_EQ(first.labels, labels(y(0).right(1) + "J"));
    EXPECT_EQ(all->at(2).labels, labels(y(0).right(1) + "P"));
    // Last year's labels for last year; next year has no table of its own and keeps this year's.
    EXPECT_EQ(orders.entryItems(entry(y(-1)))->first().labels, labels(y(-1).right(1) + "J"));
    EXPECT_EQ(orders.entryItems(entry(y(1)))->first().labels, labels(y(0).right(1) + "J"));

    struct Case {
        const char* why;
        EntryFilter filter;
        QStringList items;
    };
    // Each filter departs from the plain one in a single field, so a wrong list points to that
    // field. Three years back lies before the earliest known model year, and the grid is then
    // empty.
    EntryFilter boys = entry(y(0)), girls = entry(y(0)), separate = entry(y(0)), summer = entry(y(0)),
                kids = entry(y(0)), noTables = entry(y(-3));
    boys.gender = Gender::Boys;
    girls.gender = Gender::Girls;
    separate.separate = true;
    summer.season = Season::Summer;
    kids.schoolCd = QStringLiteral("002");
    const QList<Case> cases = {
        {"boys", boys, {"001/1/NB01", "001/1/NB0101", "001/1/NB02"}},
        {"girls", girls, {"001/2/NG01"}},
        {"sold separately", separate, {"001/1/NB05"}},
        {"summer lists no winter item", summer, {}},
        {"another school", kids, {"002/1/NB01"}},
        {"a year before every size table", noTables, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        EXPECT_EQ(codes(orders.entryItems(k.filter)), k.items);
    }
    // School 002 wears the same item code NB01, yet its labels start with "k", so labels cannot be
    // looked up by item code alone.
    EXPECT_EQ(orders.entryItems(kids)->first().labels, labels("k" + y(0).right(1) + "J")) << "kids' tables";
}

TEST_F(PurchaseOrdersTest, SaveWritesOneNumberedOpenLinePerItemWithAQuantity)
{
    int saved = 0;
    // NB01: typed numbers; NB0101: only empty and zero cells; NB02: a negative with a total above
    // 0; NG01: a negative total.
    ASSERT_EQ(what(orders.save(request(rows({{"NB01", {"3", "", "1,000"}},
                                                      {"NB0101", {"0", "", "0"}},
                                                      {"NB02", {"", "2", "-1"}},
                                                      {"NG01", {"-3", "1"}}})),
                                      &saved)),
              "done");
    // NB01 adds up to 3 + 1000 = 1003 and NB02 to 2 - 1 = 1, so both are written. NB0101 gives 0
    // and NG01 gives -3 + 1 = -2, so both are skipped, and skipped rows use up no line number.
    EXPECT_EQ(saved, 2);
    EXPECT_EQ(stored(), (QStringList{"1 NB01 " + y(0) + " J 3 0 1000 1003 A " + u("가브"),
                                     "2 NB02 " + y(0) + " P 0 2 -1 1 A " + u("가브")}));
    // A new line carries the logged-in user, and its update time equals its creation time.
    EXPECT_EQ(count(QStringLiteral("T_ORDER"), QStringLiteral("SCHOOLCD = '001' AND SUDIVIDE = '1' AND REGUSER = 'admin' "
                                                              "AND REGDT IS NOT NULL AND UPDDT = REGDT")),
              2);

    // A second save of the day goes on after the highest number, in grid order.
    ASSERT_TRUE(orders.save(request(rows({{"NG01", {"1"}}, {"NB01", {"2"}}}))).ok());
    EXPECT_EQ(column(QStringLiteral("SELECT ORDERSEQ || UNIFORMCD FROM T_ORDER ORDER BY ORDERSEQ")),
              (QStringList{"1NB01", "2NB02", "3NB01", "4NG01"}));

    // Nothing to order writes nothing and is no error.
    ASSERT_EQ(what(orders.save(request(rows({})), &saved)), "done");
    // The variable still held 2 from the first save, so 0 shows that save() sets the count even
    // when it writes nothing.
    EXPECT_EQ(saved, 0);
    EXPECT_EQ(count(QStringLiteral("T_ORDER")), 4);
}

TEST_F(PurchaseOrdersTest, BadInputIsRefusedWithNothingWritten)
{
    const QList<EntryRowInput> one = rows({{"NB01", {"1"}}});
    struct Case {
        const char* why;
        OrderSave save;
        QString outcome;
    };
    // Each request spoils one thing in an otherwise valid save. The supplier limit counts a Korean
    // syllable as two bytes: 25 syllables and an "x" make 51, one too many. In bigTotal each cell
    // fits 32 bits, but their sum of 4,000,000,000 does not.
    OrderSave future = request(one), noSupplier = request(one, QStringLiteral("   ")), noYear = request(one),
              long51 = request(one, QString(25, QChar(0xAC00)) + "x"), big = request(rows({{"NB02", {"99999999999"}}})),
              text = request(rows({{"NB02", {"abc"}}})), fraction = request(rows({{"NB02", {"", "1.5"}}})),
              bigTotal = request(rows({{"NG01", {"2000000000", "2000000000"}}}));
    future.orderDt = day(1);
    noYear.year.clear();
    // The row numbers in the messages count two per item: NB02 is the third item and so row 6,
    // NG01 the fourth and so row 8.
    const QList<Case> cases = {
        {"tomorrow", future, "refused 8083"},
        {"no supplier", noSupplier, "refused 8063"},
        {"no year", noYear, "refused 8064"},
        {"a quantity beyond 32 bits names its row", big, u("refused: 6행 바지: 수량은 정수로 입력하시오. 수량과 합계는 -2,147,483,648에서 2,147,483,647 사이여야 합니다.")},
        {"text names its row", text, u("refused: 6행 바지: 수량은 정수로 입력하시오. 수량과 합계는 -2,147,483,648에서 2,147,483,647 사이여야 합니다.")},
        {"a fraction names its row", fraction, u("refused: 6행 바지: 수량은 정수로 입력하시오. 수량과 합계는 -2,147,483,648에서 2,147,483,647 사이여야 합니다.")},
        {"a total beyond 32 bits names its row", bigTotal, u("refused: 8행 자켓여: 수량은 정수로 입력하시오. 수량과 합계는 -2,147,483,648에서 2,147,483,647 사이여야 합니다.")},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        EXPECT_EQ(what(orders.save(k.save)), k.outcome);
    }
    EXPECT_TRUE(orders.save(long51).isRefused()) << "51 bytes";
    // One count after all the refusals is enough, since a row written by any of them would still
    // be there.
    EXPECT_EQ(count(QStringLiteral("T_ORDER")), 0);
    // A refusal goes back to the caller as an outcome and is not reported to the sink, unlike the
    // database failure in the next test.
    EXPECT_TRUE(sink.shown.isEmpty());

    // What a supplier may hold is stored as typed: quotes, wildcards, 25 Korean syllables.
    for (const QString& supplier : {QStringLiteral("O'Neil's %_ co"), QString(25, QChar(0xAC00))}) {
        // Both suppliers are saved on the same day, so the highest number is the line just
        // written. The 25 syllables make exactly 50 bytes and are still accepted.
        ASSERT_TRUE(orders.save(request(one, supplier)).ok());
        EXPECT_EQ(scalar(QStringLiteral("SELECT ORDERSTORE FROM T_ORDER ORDER BY ORDERSEQ DESC LIMIT 1")).toString(), supplier);
    }
}

TEST_F(PurchaseOrdersTest, AFailureMidwayLeavesNothingAndTheTypedRowsCanBeSavedAgain)
{
    // The trigger rejects NG01, the last row in grid order, so NB01 and NB02 have already been
    // inserted when the save fails. PostgreSQL needs a separate function for the trigger body,
    // while SQLite takes it inline.
    if (onPostgres()) {
        exec(QStringLiteral("CREATE FUNCTION x_refuse() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN "
                            "RAISE EXCEPTION 'refused by test'; END$$"));
        exec(QStringLiteral("CREATE TRIGGER X_REFUSE BEFORE INSERT ON T_ORDER FOR EACH ROW "
                            "WHEN (NEW.UNIFORMCD = 'NG01') EXECUTE FUNCTION x_refuse()"));
    } else {
        exec(QStringLiteral("CREATE TRIGGER X_REFUSE BEFORE INSERT ON T_ORDER WHEN NEW.UNIFORMCD = 'NG01' "
                            "BEGIN SELECT RAISE(ABORT, 'refused by test'); END"));
    }
    const QList<EntryRowInput> typed = rows({{"NB01", {"1"}}, {"NB02", {"2"}}, {"NG01", {"3"}}});
    EXPECT_EQ(what(orders.save(request(typed))), "failed");
    // Zero rows here means the two earlier inserts were rolled back with the failing one.
    EXPECT_EQ(count(QStringLiteral("T_ORDER")), 0);
    EXPECT_EQ(sink.shown.size(), 1) << "one report";

    // PostgreSQL requires the table name when dropping a trigger, and SQLite does not accept it.
    exec(QStringLiteral("DROP TRIGGER X_REFUSE") + (onPostgres() ? QStringLiteral(" ON T_ORDER") : QString()));
    ASSERT_TRUE(orders.save(request(typed)).ok());
    // Numbering starts at 1 again, so the failed save used up no numbers.
    EXPECT_EQ(column(QStringLiteral("SELECT ORDERSEQ || UNIFORMCD FROM T_ORDER ORDER BY ORDERSEQ")),
              (QStringList{"1NB01", "2NB02", "3NG01"}));
}

TEST_F(PurchaseOrdersTest, AnotherYearIsSavedOnlyWhenItLaysOutTheItemsAlike)
{
    const QList<EntryRowInput> built = rows({{"NB01", {"1"}}});
    // Both requests hold rows whose quantities were typed under this year's labels. Stored under a
    // year with other labels, the same slot would stand for another size.
    OrderSave back = request(built), ahead = request(built);
    back.year = y(-1);  // last year labels the slots otherwise
    // The message names the year to be stored first and the year the grid was read for second.
    EXPECT_EQ(what(orders.save(back)), u("refused: %1년의 사이즈가 조회한 %2년과 다릅니다. 학교를 다시 선택한 뒤 등록하시오.").arg(y(-1), y(0)));
    EXPECT_EQ(count(QStringLiteral("T_ORDER")), 0);
    ahead.year = y(1);  // next year keeps this year's tables
    ASSERT_TRUE(orders.save(ahead).ok());
    // The stored year is the requested one, not the year the grid was read for.
    EXPECT_EQ(scalar(QStringLiteral("SELECT ORDYYYY FROM T_ORDER")).toString(), y(1));
}

TEST_F(PurchaseOrdersTest, AConcurrentSaveOfTheSameNumberPushesThisOneOn)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's write lock keeps a second writer out for the whole save";
    // Another connection writes the number this save just chose.
    OtherConnection other(QStringLiteral("stock_other"));
    ASSERT_TRUE(other.isOpen()) << qPrintable(other.lastError());
    // The hook runs again when the save picks another number. Without this flag it would take that
    // number too, and the save would keep colliding.
    bool once = true;
    db::setNumberingRaceHook([&](const QString& number) {
        if (!once)
            return;
        once = false;
        EXPECT_TRUE(other.exec(QStringLiteral("INSERT INTO T_ORDER (COMPANY, STORECD, ORDERDT, ORDERSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, ORDYYYY) "
                                              "VALUES ('01', '01', ?, ?, '002', '1', 'NB01', ?)"),
                               {today, number.toInt(), y(0)}))
            << qPrintable(other.lastError());
    });
    const Outcome o = orders.save(request(rows({{"NB01", {"1"}}, {"NB02", {"1"}}})));
    // The hook refers to local variables of this test, so it must be cleared before they go out of
    // scope. This stands ahead of the ASSERT because a failing ASSERT returns at once.
    db::setNumberingRaceHook({});
    ASSERT_TRUE(o.ok());
    // The other connection holds number 1 for school 002, so this save moves on to 2 for NB01 and
    // 3 for NB02, losing neither row.
    EXPECT_EQ(column(QStringLiteral("SELECT ORDERSEQ || SCHOOLCD || UNIFORMCD FROM T_ORDER ORDER BY ORDERSEQ")),
              (QStringList{"1002NB01", "2001NB01", "3001NB02"}));
}

TEST_F(PurchaseOrdersTest, StatusListsTheShopsLinesAndNarrowsToPickedItemsWithTheirSubItems)
{
    ASSERT_TRUE(orders.save(request(rows({{"NB01", {"1", "2"}}, {"NB0101", {"5"}}, {"NB02", {"3"}}, {"NG01", {"4"}}}))).ok());
    OrderSave old = request(rows({{"NB01", {"7"}}}));
    // A hundred days back is outside the 90-day period below, so this line shows up only when a
    // case widens the period.
    old.orderDt = day(-100);
    ASSERT_TRUE(orders.save(old).ok());
    // A line of shop 02 with the same school, item and date, which the shop filter has to keep
    // out.
    exec(QStringLiteral("INSERT INTO T_ORDER (COMPANY, STORECD, ORDERDT, ORDERSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, ORDYYYY, O01) "
                        "VALUES ('01', '02', ?, 1, '001', '1', 'NB01', ?, 9)"),
         {today, y(0)});

    StatusFilter f;
    f.storeCd = QStringLiteral("01");
    f.year = y(0);
    f.dateFrom = day(-90);
    f.dateTo = today;
    auto lines = orders.status(f);
    ASSERT_TRUE(lines.has_value());
    QStringList got;
    for (const StatusLine& l : *lines)
        got << l.itemName + QLatin1Char(' ') + l.sizeTab + QLatin1Char(' ') + QString::number(l.total);
    // By item group, unit type, then name.
    EXPECT_EQ(got, (QStringList{u("자켓남 J 3"), u("자켓여 J 4"), u("바지 P 3"), u("명찰 J 5")}));
    const StatusLine& first = lines->first();
    // The date is stored as eight digits and listed with dashes: 20250131 would read 2025-01-31.
    EXPECT_EQ(first.orderDate, today.left(4) + "-" + today.mid(4, 2) + "-" + today.right(2));
    EXPECT_EQ(first.schoolLabel, u("한빛중[남학교]"));
    EXPECT_EQ(first.yearCode, y(0).right(1) + "N");
    EXPECT_EQ(first.quantities.mid(0, 3), (QList<qint64>{1, 2, 0}));
    EXPECT_EQ(first.storeCd, "01");
    EXPECT_EQ(first.supplier, u("가브"));

    struct Case {
        const char* why;
        std::function<void(StatusFilter&)> change;
        int lines;
    };
    // The plain filter finds four lines. NB01 brings its sub-item NB0101 and so gives 2, and the
    // longer period adds the old line for 5. The SQL text is matched as an ordinary item code and
    // finds nothing.
    const QList<Case> cases = {
        {"a picked base item lists its sub-item", [](StatusFilter& s) { s.baseItems = {"NB01"}; }, 2},
        {"two picked items", [](StatusFilter& s) { s.baseItems = {"NB02", "NG01"}; }, 2},
        {"a code that is SQL lists nothing", [](StatusFilter& s) { s.baseItems = {"NB01') OR ('1'='1"}; }, 0},
        {"girls", [](StatusFilter& s) { s.gender = Gender::Girls; }, 1},
        {"summer", [](StatusFilter& s) { s.season = Season::Summer; }, 0},
        {"another school", [](StatusFilter& s) { s.schoolCd = QStringLiteral("002"); }, 0},
        {"the older period", [this](StatusFilter& s) { s.dateFrom = day(-200); }, 5},
        {"a start after the end", [this](StatusFilter& s) { s.dateFrom = day(1); }, 0},
        {"another year", [this](StatusFilter& s) { s.year = y(1); }, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        // Each case changes its own copy, so no change carries over into the next case.
        StatusFilter s = f;
        k.change(s);
        EXPECT_EQ(orders.status(s).value_or(QList<StatusLine>{}).size(), k.lines);
    }

    // An item whose brand has no size table for the year has no columns to be listed under.
    exec(QStringLiteral("DELETE FROM C_BRANDSIZE WHERE SIZETAB = 'P'"));
    got.clear();
    for (const StatusLine& l : orders.status(f).value_or(QList<StatusLine>{}))
        got << l.itemName;
    EXPECT_EQ(got, (QStringList{u("자켓남"), u("자켓여"), u("명찰")}));
}

TEST_F(PurchaseOrdersTest, CancelDeletesTheLinesAndANewLineNeverTakesANumberReceiptsStillName)
{
    ASSERT_TRUE(orders.save(request(rows({{"NB01", {"1"}}, {"NB02", {"1"}}, {"NG01", {"1"}}}))).ok());
    receipt(today, 3, 1);  // goods came in against line 3
    // Starts at -1 so that the 0 expected below can only come from cancel().
    int gone = -1;
    ASSERT_EQ(what(orders.cancel({{"01", today, 3}, {"01", today, 2}}, &gone)), "done");
    EXPECT_EQ(gone, 0);
    EXPECT_EQ(column(QStringLiteral("SELECT ORDERSEQ FROM T_ORDER")), QStringList{"1"});
    EXPECT_EQ(count(QStringLiteral("T_INBOUND")), 1) << "receipts stay";

    // Line 3 is gone but its receipt remains: the next line is 4, line 2's number is free again
    // only as far as nothing names it.
    ASSERT_TRUE(orders.save(request(rows({{"NB02", {"1"}}}))).ok());
    EXPECT_EQ(column(QStringLiteral("SELECT ORDERSEQ || UNIFORMCD FROM T_ORDER ORDER BY ORDERSEQ")),
              (QStringList{"1NB01", "4NB02"}));

    // A line deleted meanwhile is counted; the others still go. Nothing ticked deletes nothing.
    EXPECT_EQ(what(orders.cancel({{"01", today, 2}, {"01", today, 4}}, &gone)), u("done: 이미 취소된 발주 1건은 건너뛰었습니다."));
    EXPECT_EQ(gone, 1);
    EXPECT_EQ(column(QStringLiteral("SELECT ORDERSEQ FROM T_ORDER")), QStringList{"1"});
    // Unlike a save without quantities, which succeeds with a count of 0, a cancel with nothing
    // ticked is refused.
    EXPECT_EQ(what(orders.cancel({}, &gone)), u("refused: 취소할 발주를 체크하시오."));
    EXPECT_EQ(count(QStringLiteral("T_ORDER")), 1);
}

TEST_F(PurchaseOrdersTest, PickerOffersTheBaseItemsTheShopsSchoolsWear)
{
    // Puts the item group before the code, so the expected lists also pin the order of the groups.
    auto show = [](const std::optional<QList<PickerItem>>& items) {
        QStringList out;
        for (const PickerItem& i : items.value_or(QList<PickerItem>{}))
            out << i.subMain + i.code;
        return out;
    };
    // NB0101 is absent because sub-items are reached through their base item. AU01, which the
    // entry grid leaves out, is offered here.
    EXPECT_EQ(show(orders.pickerItems("01", Season::Winter, Gender::All)),
              (QStringList{"1AU01", "1NB01", "1NG01", "1NB02", "3NB05"}));
    // AU01 is worn by both and shows up only when no gender is chosen.
    EXPECT_EQ(show(orders.pickerItems("01", Season::Winter, Gender::Girls)), (QStringList{"1NG01"}));
    EXPECT_EQ(show(orders.pickerItems("01", Season::Summer, Gender::All)), (QStringList{"1AU01"}));
    EXPECT_TRUE(show(orders.pickerItems("02", Season::Winter, Gender::All)).isEmpty()) << "a shop without schools";
    EXPECT_EQ(show(orders.pickerItems("*", Season::Winter, Gender::Boys)).size(), 3) << "every shop";
}
