/*
 * Exercises GoodsReceipts against a test database, from the entry grid through saving to the lists
 * and the cancellation. A test seeds T_ORDER and T_INBOUND with order() and inbound(), loads a
 * grid with load(entry(...)), turns it into a save request with typed(), and reads the result back
 * through the class's own lists or straight from the tables with stored() and state(). Outcomes
 * are compared as the short texts what() gives, such as "done" or "refused 8061", and sink.shown
 * holds the messages reported along the way. The failing insert and the numbering race depend on
 * the database engine, so those tests branch on onPostgres().
 */
#include "stockfixture.h"

#include "goodsreceipts.h"
#include "login.h"
#include "outcometext.h"
#include "otherconnection.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>

// Seeds and reads back rows of company 01, shop 01 and school 001 under the model year y(0).
// Quantities go into slot 3, index 2 in the lists, so that one number per line is enough to follow
// a receipt from order to list.
class GoodsReceiptsTest : public StockFixture {
protected:
    GoodsReceipts receipts;

    // An order line of shop 01 for school 001 and year Y: `qty` units in slot 3.
    void order(int seq, const char* item, const char* sex, int qty, const QString& supplier = QStringLiteral("가브"),
               const char* state = "A", const QString& orderDt = {})
    {
        // An empty orderDt stands for yesterday, which keeps the order inside the period of list()
        // and lets a receipt of today follow it. The state goes into FINISHGB and the supplier
        // into ORDERSTORE, the two columns that decide whether a line is offered and whose
        // receipts count against it.
        exec(QStringLiteral("INSERT INTO T_ORDER (COMPANY, STORECD, ORDERDT, ORDERSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, ORDYYYY, "
                            "SIZETAB, O03, FINISHGB, ORDERSTORE) VALUES ('01', '01', ?, ?, '001', ?, ?, ?, 'J', ?, ?, ?)"),
             {orderDt.isEmpty() ? day(-1) : orderDt, seq, u(sex), u(item), y(0), qty, u(state), supplier});
    }

    // A receipt row written directly: kind, sequence, item, slot-3 quantity, shipper, order key.
    void inbound(const char* kind, int seq, const char* item, int qty, const QString& shipper, int orderSeq,
                 const QString& orderDt = {})
    {
        // The receipt is dated today, while ORDERDT defaults to yesterday so that it meets the
        // rows order() writes by default. Kind D gets a NULL ORDERSEQ whatever orderSeq says, and
        // a null shipper is stored as an empty text. SUDIVIDE is fixed at '1', so a test that
        // needs a girls' receipt updates the row afterwards.
        exec(QStringLiteral("INSERT INTO T_INBOUND (COMPANY, STORECD, INBOUNDDT, INBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, "
                            "INYYYY, SIZETAB, I03, ORDERDT, OUTBOUNDSTORE, INBOUNDGB, ORDERSEQ) "
                            "VALUES ('01', '01', ?, ?, '001', '1', ?, ?, 'J', ?, ?, ?, ?, ?)"),
             {today, seq, u(item), y(0), qty, orderDt.isEmpty() ? day(-1) : orderDt, shipper.isNull() ? QStringLiteral("") : shipper, u(kind),
              QString::fromLatin1(kind) == QLatin1String("D") ? QVariant() : QVariant(orderSeq)});
    }

    // Gives a filter that finds the lines of one item of school 001. Gender, season and the
    // separate flag keep their defaults, so a test changes a single field and can put a different
    // result down to that field.
    ReceiptEntryFilter entry(ReceiptMode mode, const char* item = "NB01") const
    {
        ReceiptEntryFilter f;
        f.storeCd = QStringLiteral("01");
        f.schoolCd = QStringLiteral("001");
        f.year = y(0);
        f.itemCd = u(item);
        f.mode = mode;
        f.receiptDt = today;
        return f;
    }

    // Uses EXPECT because ASSERT cannot be used in a function that returns a value. A failed load
    // is therefore recorded and the test goes on with whatever the grid holds, which is why
    // callers assert the number of lines before they index them.
    ReceiptEntryGrid load(const ReceiptEntryFilter& f)
    {
        ReceiptEntryGrid grid;
        const Outcome o = receipts.loadEntry(f, &grid);
        EXPECT_EQ(what(o), "done");
        return grid;
    }

    // The grid's lines as the save takes them, with slot-3 texts and remainder choices by line, and
    // the balance as an Enter would leave it.
    ReceiptSave typed(const ReceiptEntryGrid& grid, ReceiptMode mode, const QStringList& slot3,
                      const QStringList& remainders = {}, const QString& shipper = {})
    {
        // The receipt date is set to today here; tests that need another date overwrite receiptDt
        // in the returned request.
        ReceiptSave s{QStringLiteral("01"), today, mode, shipper, {}};
        for (int i = 0; i < grid.lines.size(); ++i) {
            QStringList cells(kSizeSlots);
            // value(i) yields an empty text past the end of the list, so a test may give fewer
            // texts or remainder choices than the grid has lines, and the rest count as untouched.
            cells[2] = slot3.value(i);
            // The balance comes from the class under test, as received minus outstanding: 5
            // outstanding and "3" typed give -2. The save is handed this total with the line, so a
            // test can also replace it to imitate a line on which the balance was not refreshed.
            const LineBalance b = receipts.balance(grid.lines.at(i).outstanding, cells);
            s.lines.append({grid.lines.at(i), cells, remainders.value(i), b.balanceTotal});
        }
        return s;
    }

    // The period runs from 90 days ago to today. Yesterday's orders and today's receipts fall
    // inside it, while rows dated day(-100) stay out until a test moves dateFrom back.
    ReceiptListFilter list() const
    {
        ReceiptListFilter f;
        f.storeCd = QStringLiteral("01");
        f.year = y(0);
        f.dateFrom = day(-90);
        f.dateTo = today;
        return f;
    }

    // Outstanding lines as "seq:slot3/total".
    QStringList outstandingNow(const ReceiptListFilter& f)
    {
        // Shows slot 3 beside the total, so a quantity that landed in a wrong slot would give two
        // different numbers.
        QList<OutstandingLine> lines;
        EXPECT_EQ(what(receipts.outstanding(f, &lines)), "done");
        QStringList out;
        for (const OutstandingLine& l : lines)
            out << QStringLiteral("%1:%2/%3").arg(l.orderSeq).arg(l.quantities.value(2)).arg(l.total);
        return out;
    }

    QStringList statusNow(const ReceiptListFilter& f)
    {
        // Keeps the order in which the list returns its lines, so comparisons check the sorting
        // along with the content.
        QList<ReceiptStatusLine> lines;
        EXPECT_EQ(what(receipts.receiptStatus(f, &lines)), "done");
        QStringList out;
        for (const ReceiptStatusLine& l : lines)
            out << QStringLiteral("%1 %2 %3").arg(l.inboundSeq).arg(l.itemName).arg(l.total);
        return out;
    }

    // Stored receipts: "seq kind item I03 ORDERDT ORDERSEQ shipper".
    QStringList stored()
    {
        // ORDERSEQ is NULL for stock registrations, and joining a NULL with || would turn the
        // whole text into NULL, hence the COALESCE to '-'. The receipt date is used for sorting
        // but is not part of the text, so tests that care about it query it separately.
        return column(QStringLiteral(
            "SELECT INBOUNDSEQ || ' ' || INBOUNDGB || ' ' || UNIFORMCD || ' ' || I03 || ' ' || ORDERDT || ' ' "
            "|| COALESCE(CAST(ORDERSEQ AS VARCHAR(10)), '-') || ' ' || OUTBOUNDSTORE "
            "FROM T_INBOUND WHERE COMPANY = '01' AND STORECD = '01' ORDER BY INBOUNDDT, INBOUNDSEQ"));
    }

    QString state(int seq)
    {
        // Looks the order up by its number alone, without the date, which is enough because the
        // tests give each order its own number.
        return scalar(QStringLiteral("SELECT FINISHGB FROM T_ORDER WHERE ORDERSEQ = ?"), {seq}).toString();
    }
};

// The whole round: an order of 5 receives 3 with the rest still expected, the lists show it, the
// cancellation brings the 5 back and leaves the line's state.
TEST_F(GoodsReceiptsTest, AShortReceiptWithTheRestExpectedListsAndCancelsBack)
{
    order(1, "NB01", "1", 5);
    ReceiptEntryGrid grid = load(entry(ReceiptMode::Ordered));
    ASSERT_EQ(grid.lines.size(), 1);
    const ReceiptEntryLine& line = grid.lines.first();
    EXPECT_EQ(line.schoolLabel, u("한빛중[남학교]"));
    EXPECT_EQ(line.itemName, u("자켓남"));
    EXPECT_EQ(line.date, day(-1));
    EXPECT_EQ(line.orderSeq, 1);
    EXPECT_EQ(line.outstanding.value(2), 5);

    // Computes the balance as an entry of 3 against 5 would: 3 - 5 = -2 in slot 3, and since the
    // total is negative as well, the line counts as short.
    QStringList cells(kSizeSlots);
    cells[2] = QStringLiteral("3");
    const LineBalance b = receipts.balance(line.outstanding, cells);
    EXPECT_EQ(b.balance.value(2), -2);
    EXPECT_TRUE(b.isShort());

    int written = -1;
    // A short line needs a remainder choice, otherwise the save is refused with 8065. Choosing
    // that the rest is still expected moves the order from 'A' to 'I', which keeps it open.
    ASSERT_EQ(what(receipts.save(typed(grid, ReceiptMode::Ordered, {"3"}, {u(kRemainderExpected)}), &written)), "done");
    EXPECT_EQ(written, 1);
    // The first receipt of the day takes number 1 and kind A, carries the order's date and number,
    // and takes its shipper from the order's supplier because none was typed.
    EXPECT_EQ(stored(), QStringList{u("1 A NB01 3 %1 1 가브").arg(day(-1))});
    EXPECT_EQ(state(1), "I");
    EXPECT_EQ(scalar(QStringLiteral("SELECT UPDUSER FROM T_ORDER")).toString(), gsUserId);
    // A new row carries the same user and time as registered and as updated, so both pairs must
    // agree and the time must be filled.
    EXPECT_EQ(count(QStringLiteral("T_INBOUND"), QStringLiteral("REGDT = UPDDT AND REGUSER = UPDUSER AND REGDT IS NOT NULL")), 1);

    // 5 ordered less 3 received leaves 2, both in the slot and in the total. The entry grid must
    // arrive at the same figure, as it is what the next receipt would be typed against.
    EXPECT_EQ(outstandingNow(list()), QStringList{"1:2/2"});
    EXPECT_EQ(load(entry(ReceiptMode::Ordered)).lines.value(0).outstanding.value(2), 2) << "the line is still open";
    QList<ReceiptStatusLine> found;
    ASSERT_TRUE(receipts.receiptStatus(list(), &found).ok());
    ASSERT_EQ(found.size(), 1);
    // The list shows the date with dashes, while the stored inboundDt stays in the eight-digit
    // form. The cancellation below needs the stored form as part of its key.
    EXPECT_EQ(found.first().receiptDate, today.left(4) + "-" + today.mid(4, 2) + "-" + today.right(2));
    EXPECT_EQ(found.first().shipper, u("가브"));
    EXPECT_EQ(found.first().yearCode, y(0).right(1) + "N");
    EXPECT_EQ(found.first().sizeTab, "J");

    int deleted = -1;
    // A receipt is identified by shop, date and number together, since numbering starts again for
    // another day. Deleting the row is enough to bring the outstanding quantity back to 5, because
    // that quantity is worked out from the receipts and not kept on the order.
    ASSERT_EQ(what(receipts.cancel({{found.first().storeCd, found.first().inboundDt, found.first().inboundSeq}}, &deleted)), "done");
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(outstandingNow(list()), QStringList{"1:5/5"});
    EXPECT_EQ(state(1), "I") << "a cancellation leaves the line's state";
}

// Sets up one order for each rule of the ordered grid and a receipt for each way of counting or
// not counting against an order. A receipt counts when order key and shipper both match, and the
// result is held at zero from below.
TEST_F(GoodsReceiptsTest, OrderedGridListsOpenLinesOfTheItemWithWhatIsOutstanding)
{
    order(1, "NB01", "1", 5);
    order(2, "NB0101", "1", 4);           // the item's sub-item: its own line
    order(3, "NB01", "1", 6, u("가브"), "E");  // given up: never listed
    order(4, "NB01", "1", 2, u("가브"), "I");
    order(5, "NB02", "1", 9);             // another item
    order(6, "NB01", "1", 7, u("나브"));
    // Two partial receipts against order 1 must be added up: 5 - (1 + 1) = 3.
    inbound("A", 1, "NB01", 1, u("가브"), 1);
    inbound("A", 2, "NB01", 1, u("가브"), 1);
    inbound("A", 3, "NB01", 3, u("딴곳"), 6);  // under another shipper: not against line 6
    // Neither a receipt without order nor a stock registration may lower an order's outstanding
    // quantity, although both are for the same item and school.
    inbound("B", 4, "NB01", 3, u("가브"), 0);
    inbound("D", 5, "NB01", 3, QString(), 0);
    // Order 4 is for 2 and receives 5, so the plain difference would be -3; the grid is expected
    // to show 0 and still list the line.
    inbound("A", 6, "NB01", 5, u("가브"), 4);  // over-received: 0 outstanding, never negative

    const ReceiptEntryGrid grid = load(entry(ReceiptMode::Ordered));
    QStringList got;
    for (const ReceiptEntryLine& l : grid.lines)
        got << QStringLiteral("%1 %2 %3").arg(l.orderSeq).arg(l.itemCd).arg(l.outstanding.value(2));
    // By order date, then item name.
    EXPECT_EQ(got, (QStringList{u("2 NB0101 4"), u("1 NB01 3"), u("4 NB01 0"), u("6 NB01 7")}));
    // Per sub-item size tables: one set of labels, one header row.
    ASSERT_EQ(grid.headers.size(), 1);
    EXPECT_FALSE(grid.showSizeTab());
    EXPECT_EQ(grid.headers.first().labels, labels(y(0).right(1) + "J"));

    // The view adds up receipts per order and shipper: the two of order 1 become one row of 2.
    // With the row under the other shipper for order 6 and the one for order 4 that makes three,
    // while kinds B and D do not appear.
    EXPECT_EQ(scalar(QStringLiteral("SELECT I03 FROM VIW_T_INBOUND WHERE ORDERSEQ = 1")).toInt(), 2);
    EXPECT_EQ(count(QStringLiteral("VIW_T_INBOUND")), 3) << "only receipts against orders";

    // Filters that leave nothing: girls, summer, items sold separately, another year.
    struct Case {
        const char* why;
        std::function<void(ReceiptEntryFilter&)> change;
    };
    // Each case changes one field of a filter that is known to find lines, so an empty grid can
    // only come from that field.
    for (const Case& k : QList<Case>{{"girls", [](auto& f) { f.gender = Gender::Girls; }},
                                     {"summer", [](auto& f) { f.season = Season::Summer; }},
                                     {"sold separately", [](auto& f) { f.separate = true; }},
                                     {"another year", [this](auto& f) { f.year = y(-1); }}}) {
        SCOPED_TRACE(k.why);
        ReceiptEntryFilter f = entry(ReceiptMode::Ordered);
        k.change(f);
        EXPECT_TRUE(load(f).lines.isEmpty());
    }
}

// Separates a refusal from an empty answer: a missing year is refused with 8061, while a missing
// item or school is "done" with no lines, as when the user has not finished choosing.
TEST_F(GoodsReceiptsTest, EntryGridNeedsAYearAndOtherwiseStaysEmptyWithoutAWord)
{
    order(1, "NB01", "1", 5);
    ReceiptEntryGrid grid;
    ReceiptEntryFilter f = entry(ReceiptMode::Ordered);
    f.year.clear();
    EXPECT_EQ(what(receipts.loadEntry(f, &grid)), "refused 8061");
    f = entry(ReceiptMode::Ordered);
    f.itemCd.clear();
    EXPECT_EQ(what(receipts.loadEntry(f, &grid)), "done");
    EXPECT_TRUE(grid.lines.isEmpty());
    f = entry(ReceiptMode::Ordered);
    f.schoolCd.clear();
    EXPECT_EQ(what(receipts.loadEntry(f, &grid)), "done");
    EXPECT_TRUE(grid.lines.isEmpty());
    // None of the three calls may have reported anything, the refused one included; a refusal
    // travels back in the Outcome alone.
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(GoodsReceiptsTest, VariantsUnderOtherSizeTablesGetAHeaderRowEach)
{
    // Moves the sub-item NB0101 to table P while NB01 stays on J, so one grid holds two size
    // tables and has to show which line belongs to which.
    exec(QStringLiteral("UPDATE C_UNIFORM SET SIZETAB = 'P' WHERE UNIFORMCOMSEQ = '01'"));
    const ReceiptEntryGrid grid = load(entry(ReceiptMode::Unordered));
    ASSERT_EQ(grid.lines.size(), 2);
    EXPECT_TRUE(grid.showSizeTab());
    QStringList got;
    for (const SizeTableLabels& h : grid.headers)
        got << h.sizeTab + QLatin1Char(' ') + h.labels.value(0);
    const QString digit = y(0).right(1);
    // The header rows come in the order of their tables, J before P, and a label is made of the
    // year's last digit, the table and the slot number. The lines below keep their order by item
    // name, so headers and lines must be matched by table and not by position.
    EXPECT_EQ(got, (QStringList{"J " + digit + "J1", "P " + digit + "P1"}));
    QStringList tabs;
    for (const ReceiptEntryLine& l : grid.lines)
        tabs << l.itemCd + QLatin1Char(' ') + l.sizeTab;
    EXPECT_EQ(tabs, (QStringList{"NB0101 P", "NB01 J"}));
}

// Covers the arithmetic of balance() together with what it accepts as a number. Shortness is
// judged on the total: 3 and 2 typed against 5 and 0 give -2 and +2, a total of 0, and the line is
// not short although one size is.
TEST_F(GoodsReceiptsTest, BalanceOfALineAsEnterComputesIt)
{
    struct Case {
        const char* why;
        qint64 outstanding;
        QStringList typed;  // slots 1 and 2
        qint64 balanceTotal;
        bool isShort;
        bool inRange;
    };
    // The last two cases fail at different points: 99999999999 does not fit 32 bits by itself,
    // whereas 2147483647 and 1 both fit and only their sum, 2147483648, is too large.
    const QList<Case> cases = {
        {"short by 2", 5, {"3"}, -2, true, true},
        {"over by 2", 5, {"7"}, 2, false, true},
        {"over in one size, short in another", 5, {"3", "2"}, 0, false, true},
        {"nothing typed", 5, {}, -5, true, true},
        {"text is refused", 5, {"abc"}, 0, false, false},
        {"a fraction is refused", 5, {"1.5"}, 0, false, false},
        {"a negative receipt", 0, {"-1"}, -1, true, true},
        {"grouped digits", 0, {"1,234"}, 1234, false, true},
        {"outside 32 bits", 0, {"99999999999"}, 0, false, false},
        {"a total outside 32 bits", 0, {"2147483647", "1"}, 2147483648LL, false, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        QStringList cells(kSizeSlots);
        for (int i = 0; i < k.typed.size(); ++i)
            cells[i] = k.typed.at(i);
        QList<qint64> due(kSizeSlots, 0);
        // The whole outstanding quantity sits in slot 1, so anything typed in slot 2 is
        // over-delivery in that size.
        due[0] = k.outstanding;
        const LineBalance b = receipts.balance(due, cells);
        EXPECT_EQ(b.inRange, k.inRange);
        // Once a line is out of range its totals carry no meaning, so the figures in the table are
        // not compared for those cases.
        if (!k.inRange)
            continue;
        EXPECT_EQ(b.balanceTotal, k.balanceTotal);
        EXPECT_EQ(b.isShort(), k.isShort);
        EXPECT_EQ(b.outstandingTotal, k.outstanding);
    }
}

// Puts the four fates of an ordered line into one save. A line is written when something is typed
// or a remainder choice is made; an untouched line is skipped even though its balance of -5 is
// short.
TEST_F(GoodsReceiptsTest, OrderedSaveWritesTheTypedOrDecidedLinesOnly)
{
    order(1, "NB01", "1", 5);  // received in full: no state change
    order(2, "NB01", "1", 5);  // given up without anything typed: a row of zeros, state 'E'
    order(3, "NB01", "1", 5);  // untouched: not written
    order(4, "NB01", "1", 5);  // short, rest expected
    // Refers to order 9, which does not exist here, so it takes number 1 without changing what is
    // outstanding on the four lines.
    inbound("A", 1, "NB01", 1, u("가브"), 9);  // an earlier receipt of the day: numbering goes on from it
    const ReceiptEntryGrid grid = load(entry(ReceiptMode::Ordered));
    ASSERT_EQ(grid.lines.size(), 4);
    // The fourth line takes -1 against 5, a balance of -6, so it is short and needs a choice just
    // like a line that received too little.
    const ReceiptSave s = typed(grid, ReceiptMode::Ordered, {"5", "", "", "-1"},
                                {QString(), u(kRemainderGivenUp), QString(), u(kRemainderExpected)});
    ASSERT_EQ(what(receipts.save(s)), "done");
    const QString d = day(-1);
    // The new rows take 2, 3 and 4. The skipped third line uses up no number, so order 4 gets 4
    // and not 5.
    EXPECT_EQ(stored(), (QStringList{u("1 A NB01 1 %1 9 가브").arg(d), u("2 A NB01 5 %1 1 가브").arg(d),
                                     u("3 A NB01 0 %1 2 가브").arg(d), u("4 A NB01 -1 %1 4 가브").arg(d)}));
    // Only a remainder choice changes the state: the line received in full and the untouched one
    // both keep 'A'.
    EXPECT_EQ(column(QStringLiteral("SELECT FINISHGB FROM T_ORDER ORDER BY ORDERSEQ")), (QStringList{"A", "E", "A", "I"}));
    // A row of zeros and a negative receipt are kept but only the non-zero ones are listed.
    EXPECT_EQ(statusNow(list()), (QStringList{u("1 자켓남 1"), u("2 자켓남 5"), u("4 자켓남 -1")}));
}

// Runs through the refusals one at a time and checks at the end that none of them left a receipt
// or changed an order's state. The second order has no supplier, so a shipper has to be typed
// before the other rules can be reached.
TEST_F(GoodsReceiptsTest, OrderedSaveRefusesBadInputWithNothingWritten)
{
    order(1, "NB01", "1", 5);
    order(2, "NB01", "1", 5, QStringLiteral(""));  // no supplier on the order
    const ReceiptEntryGrid grid = load(entry(ReceiptMode::Ordered));
    ASSERT_EQ(grid.lines.size(), 2);
    const QString choice = u(kRemainderExpected);

    struct Case {
        const char* why;
        ReceiptSave save;
        QString outcome;
    };
    // Quantities and shipper are in order here, so the date of tomorrow is the one reason left for
    // a refusal.
    ReceiptSave tomorrow = typed(grid, ReceiptMode::Ordered, {"5", "5"}, {}, u("택배"));
    tomorrow.receiptDt = day(1);
    // The syllable U+AC00 takes two bytes in the Korean code pages and three in UTF-8, so 26 of
    // them make 52 or 78 bytes. Both are over the limit of 50, although the text has far fewer
    // than 50 characters.
    ReceiptSave tooLong = typed(grid, ReceiptMode::Ordered, {"5", "5"}, {}, QString(26, QChar(0xAC00)));
    // The missing shipper is refused even when the line that lacks a supplier is left empty, so
    // that check looks at all listed lines and not only at those to be written. The quantity
    // message calls the second line row 5, which is not its index in the request.
    const QList<Case> cases = {
        {"a receipt date of tomorrow", tomorrow, "refused 8083"},
        {"a line without supplier and no shipper typed", typed(grid, ReceiptMode::Ordered, {"5", "5"}), "refused 8063"},
        {"without supplier even when nothing is typed", typed(grid, ReceiptMode::Ordered, {"5", ""}), "refused 8063"},
        {"short without a choice", typed(grid, ReceiptMode::Ordered, {"3", ""}, {}, u("택배")), "refused 8065"},
        {"a quantity outside 32 bits, named by its row",
         typed(grid, ReceiptMode::Ordered, {"5", "99999999999"}, {}, u("택배")),
         u("refused: 5행 자켓남: 수량은 정수로 입력하시오. 수량과 합계는 -2,147,483,648에서 2,147,483,647 사이여야 합니다.")},
        {"a shipper over 50 bytes", tooLong, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        const Outcome o = receipts.save(k.save);
        // An empty expected text means that any refusal will do; the exact wording is left open
        // for that case.
        if (k.outcome.isEmpty())
            EXPECT_TRUE(o.isRefused());
        else
            EXPECT_EQ(what(o), k.outcome);
    }
    EXPECT_EQ(count(QStringLiteral("T_INBOUND")), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT FINISHGB FROM T_ORDER")), (QStringList{"A", "A"}));
    EXPECT_TRUE(sink.shown.isEmpty());

    // Typed in full without Enter: the balance is the build's, so a choice is still asked for.
    ReceiptSave noEnter = typed(grid, ReceiptMode::Ordered, {"5", ""}, {}, u("택배"));
    // The save judges shortness by the balance it is handed and does not work out 5 - 5 = 0 again,
    // so the old -5 without a choice leads to 8065.
    noEnter.lines[0].balanceTotal = -5;
    EXPECT_EQ(what(receipts.save(noEnter)), "refused 8065");

    // The typed shipper stands in for the missing supplier, exactly as typed.
    const QString shipper = QStringLiteral("O'Neil %_ ") + u("택배");
    // The quote, percent sign and underscore would break or alter a statement put together from
    // text, so they show that the shipper is stored as a plain value. The first line is untouched
    // and not written, which leaves a single row for the query below.
    ASSERT_TRUE(receipts.save(typed(grid, ReceiptMode::Ordered, {"", "2"}, {QString(), choice}, shipper)).ok());
    EXPECT_EQ(scalar(QStringLiteral("SELECT OUTBOUNDSTORE FROM T_INBOUND")).toString(), shipper.trimmed());
}

// Without orders the grid lists the variants of the item itself, and the save writes all of them,
// also those with nothing typed. No order supplies a shipper here, so one must always be typed.
TEST_F(GoodsReceiptsTest, UnorderedSaveWritesEveryListedVariantNumberedInGridOrder)
{
    const ReceiptEntryGrid grid = load(entry(ReceiptMode::Unordered));
    ASSERT_EQ(grid.lines.size(), 2);  // the sub-item and NB01, by name
    EXPECT_EQ(grid.lines.first().date, today);
    EXPECT_EQ(grid.lines.first().year, y(0));
    EXPECT_EQ(what(receipts.save(typed(grid, ReceiptMode::Unordered, {"", "4"}))), "refused 8063");

    // Saved later under an earlier date: ORDERDT keeps the grid's date.
    ReceiptSave s = typed(grid, ReceiptMode::Unordered, {"", "4"}, {}, u("  본사 "));
    // The grid was loaded for today and the save goes under a date three days back. INBOUNDDT must
    // follow the save, ORDERDT the grid, and telling the two apart needs different dates.
    s.receiptDt = day(-3);
    ASSERT_EQ(what(receipts.save(s)), "done");
    // The first variant becomes a row of zeros and still takes number 1. The order number is 0 and
    // not NULL, unlike a stock registration, and the blanks around the typed shipper are gone.
    EXPECT_EQ(stored(), (QStringList{u("1 B NB0101 0 %1 0 본사").arg(today), u("2 B NB01 4 %1 0 본사").arg(today)}));
    EXPECT_EQ(count(QStringLiteral("T_INBOUND"), QStringLiteral("INBOUNDDT = ? AND INYYYY = ? AND SIZETAB = 'J'"), {day(-3), y(0)}), 2);
    EXPECT_EQ(count(QStringLiteral("VIW_T_INBOUND")), 0) << "nothing against an order";

    // An empty grid commits nothing and says nothing.
    EXPECT_EQ(what(receipts.save(ReceiptSave{QStringLiteral("01"), today, ReceiptMode::Unordered, {}, {}})), "done");
    EXPECT_EQ(count(QStringLiteral("T_INBOUND")), 2);
}

// Makes the database refuse the insert for NB01. The grid sorts by item name and puts NB0101
// first, so one row is already written when the failure comes and has to be rolled back with it.
TEST_F(GoodsReceiptsTest, AFailingSecondLineLeavesNothingOfTheSave)
{
    order(1, "NB01", "1", 5);
    order(2, "NB0101", "1", 5);
    // PostgreSQL needs a separate function for a trigger to call, while SQLite takes the body
    // inside the trigger. Both raise an error on NB01 alone, so the first line gets through on
    // either engine.
    if (onPostgres()) {
        exec(QStringLiteral("CREATE FUNCTION x_refuse() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN "
                            "RAISE EXCEPTION 'refused by test'; END$$"));
        exec(QStringLiteral("CREATE TRIGGER X_REFUSE BEFORE INSERT ON T_INBOUND FOR EACH ROW "
                            "WHEN (NEW.UNIFORMCD = 'NB01') EXECUTE FUNCTION x_refuse()"));
    } else {
        exec(QStringLiteral("CREATE TRIGGER X_REFUSE BEFORE INSERT ON T_INBOUND WHEN NEW.UNIFORMCD = 'NB01' "
                            "BEGIN SELECT RAISE(ABORT, 'refused by test'); END"));
    }
    const ReceiptEntryGrid grid = load(entry(ReceiptMode::Ordered));
    ASSERT_EQ(grid.lines.size(), 2);
    const QString given = u(kRemainderGivenUp);
    // Both lines are given up, which would set both orders to 'E'. The check on FINISHGB thus
    // proves that the state changes are undone along with the receipts.
    const ReceiptSave s = typed(grid, ReceiptMode::Ordered, {"3", "3"}, {given, given});
    EXPECT_EQ(what(receipts.save(s)), "failed");
    EXPECT_EQ(count(QStringLiteral("T_INBOUND")), 0);
    EXPECT_EQ(column(QStringLiteral("SELECT FINISHGB FROM T_ORDER ORDER BY ORDERSEQ")), (QStringList{"A", "A"}));
    EXPECT_EQ(sink.shown.size(), 1) << "one report";

    // The unordered save goes the same way: its first variant is again NB0101, and that row must
    // not survive the failure of NB01.
    const ReceiptEntryGrid other = load(entry(ReceiptMode::Unordered));
    EXPECT_EQ(what(receipts.save(typed(other, ReceiptMode::Unordered, {"1", "1"}, {}, u("본사")))), "failed");
    EXPECT_EQ(count(QStringLiteral("T_INBOUND")), 0);

    // PostgreSQL wants the table named when a trigger is dropped, and SQLite does not accept it.
    exec(QStringLiteral("DROP TRIGGER X_REFUSE") + (onPostgres() ? QStringLiteral(" ON T_INBOUND") : QString()));
    // The very same request succeeds once the trigger is gone, so the failed attempt left behind
    // nothing that stands in the way of a retry.
    ASSERT_TRUE(receipts.save(s).ok());
    EXPECT_EQ(column(QStringLiteral("SELECT FINISHGB FROM T_ORDER ORDER BY ORDERSEQ")), (QStringList{"E", "E"}));
}

// Lets a second connection take the number that the save has just picked, and expects the save to
// move on to the next one instead of failing or sharing it.
TEST_F(GoodsReceiptsTest, TwoUsersReceivingForOneShopAndDateTakeConsecutiveNumbers)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's write lock keeps a second writer out for the whole save";
    OtherConnection other(QStringLiteral("receipt_other"));
    ASSERT_TRUE(other.isOpen()) << qPrintable(other.lastError());
    bool once = true;
    // The hook receives the number about to be used and inserts a row of school 002 under it
    // through the other connection. It acts on the first call alone; taking each new number as
    // well would leave the save no free one.
    db::setNumberingRaceHook([&](const QString& number) {
        if (!once)
            return;
        once = false;
        EXPECT_TRUE(other.exec(QStringLiteral("INSERT INTO T_INBOUND (COMPANY, STORECD, INBOUNDDT, INBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, "
                                              "INYYYY, INBOUNDGB, ORDERSEQ) VALUES ('01', '01', ?, ?, '002', '1', 'NB01', ?, 'B', 0)"),
                               {today, number.toInt(), y(0)}))
            << qPrintable(other.lastError());
    });
    const ReceiptEntryGrid grid = load(entry(ReceiptMode::Unordered));
    const Outcome o = receipts.save(typed(grid, ReceiptMode::Unordered, {"1", "2"}, {}, u("본사")));
    // The hook holds references to local variables, so it is removed before the ASSERT, which
    // could leave the test early and let later tests call into a dead frame.
    db::setNumberingRaceHook({});
    ASSERT_TRUE(o.ok());
    // The other user keeps 1 and both rows of the save follow as 2 and 3, with no gap and no
    // duplicate.
    EXPECT_EQ(column(QStringLiteral("SELECT INBOUNDSEQ || SCHOOLCD || UNIFORMCD FROM T_INBOUND ORDER BY INBOUNDSEQ")),
              (QStringList{"1002NB01", "2001NB0101", "3001NB01"}));
}

// Runs the receipt list over all three kinds, then through its filters, the cancellation and the
// size tables. The steps build on each other: receipt 3 is cancelled midway and is missing from
// the expectations after that.
TEST_F(GoodsReceiptsTest, ReceiptListShowsEveryKindAndNarrowsByItsFilters)
{
    inbound("A", 1, "NB01", 2, u("가브 상사"), 1);
    inbound("B", 2, "NB0101", 3, u("O'Neil 50%_off"), 0);
    inbound("D", 3, "NB01", -4, QString(), 0);
    inbound("B", 4, "NB01", 0, u("가브 상사"), 0);  // all zeros: never listed
    inbound("B", 5, "NB02", 6, u("가브 상사"), 0);
    // inbound() always writes today's date, so the row is moved back by hand to a day outside the
    // 90-day period. It turns up again only where a case widens the period.
    exec(QStringLiteral("UPDATE T_INBOUND SET INBOUNDDT = ? WHERE INBOUNDSEQ = 5"), {day(-100)});
    inbound("B", 6, "NG01", 1, u("가브 상사"), 0);
    exec(QStringLiteral("UPDATE T_INBOUND SET SUDIVIDE = '2' WHERE INBOUNDSEQ = 6"));

    // Both rows of NB01 come before the sub-item's, so the list does not follow the receipt
    // numbers. Row 4 is left out for its zeros, 5 for its date and 6 for its gender.
    EXPECT_EQ(statusNow(list()), (QStringList{u("1 자켓남 2"), u("3 자켓남 -4"), u("2 명찰 3")}));
    struct Case {
        const char* why;
        std::function<void(ReceiptListFilter&)> change;
        QStringList seqs;
    };
    // The shipper is searched as part of a text, without regard to case and with % and _ taken
    // literally. "n_il" shows it best: as a pattern it would match "Neil", but it must find
    // nothing.
    const QList<Case> cases = {
        {"a picked item takes its sub-item", [](auto& f) { f.baseItems = {"NB01"}; }, {"1", "3", "2"}},
        {"a code that is SQL finds nothing", [](auto& f) { f.baseItems = {"NB01') OR ('1'='1"}; }, {}},
        {"a picked school", [](auto& f) { f.schools = {"002"}; }, {}},
        {"the shipper, ignoring case", [](auto& f) { f.party = QStringLiteral("o'neil"); }, {"2"}},
        {"a percent sign is a character", [](auto& f) { f.party = QStringLiteral("50%_"); }, {"2"}},
        {"an underscore is a character", [](auto& f) { f.party = QStringLiteral("n_il"); }, {}},
        {"Korean", [](auto& f) { f.party = QString::fromUtf8("가브"); }, {"1"}},
        {"girls", [](auto& f) { f.gender = Gender::Girls; }, {"6"}},
        {"summer", [](auto& f) { f.season = Season::Summer; }, {}},
        {"the older period", [this](auto& f) { f.dateFrom = day(-200); }, {"1", "3", "2", "5"}},
        {"a period ending before it starts", [this](auto& f) { f.dateFrom = day(1); }, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        ReceiptListFilter f = list();
        k.change(f);
        QStringList seqs;
        // Keeps the receipt number, the first word of the line, so the table of cases stays short
        // while order is still compared.
        for (const QString& line : statusNow(f))
            seqs << line.section(QLatin1Char(' '), 0, 0);
        EXPECT_EQ(seqs, k.seqs);
    }
    QList<ReceiptStatusLine> lines;
    ReceiptListFilter noYear = list();
    noYear.year.clear();
    EXPECT_EQ(what(receipts.receiptStatus(noYear, &lines)), "refused 8061");

    // A stock registration cancels like a receipt; a receipt gone meanwhile is passed over.
    int deleted = -1;
    // Number 99 does not exist. The call still ends with "done", and the count of 1 is how a
    // caller learns that one of the two was already gone.
    ASSERT_EQ(what(receipts.cancel({{"01", today, 3}, {"01", today, 99}}, &deleted)), "done");
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(what(receipts.cancel({}, &deleted)), "done");
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(statusNow(list()), (QStringList{u("1 자켓남 2"), u("2 명찰 3")}));

    // Each line shows its item's size table; an item whose brand has none for the year is not listed.
    const auto tablesNow = [&] {
        ReceiptListFilter older = list();
        older.dateFrom = day(-200);
        EXPECT_EQ(what(receipts.receiptStatus(older, &lines)), "done");
        QStringList out;
        for (const ReceiptStatusLine& l : lines)
            out << QStringLiteral("%1:%2").arg(l.inboundSeq).arg(l.sizeTab);
        return out;
    };
    // Receipt 3 is cancelled by now and 4 and 6 stay out as before, which leaves 5 as the one line
    // under table P.
    EXPECT_EQ(tablesNow(), (QStringList{"1:J", "2:J", "5:P"}));
    exec(QStringLiteral("DELETE FROM C_BRANDSIZE WHERE SIZETAB = 'P'"));
    EXPECT_EQ(tablesNow(), (QStringList{"1:J", "2:J"}));
}

// Follows the receipt list's filters on the orders' side, where the searched text is the order's
// supplier. Order 3 is given up and order 5 is too old, so neither shows in the default list.
TEST_F(GoodsReceiptsTest, OutstandingListNarrowsByItsFilters)
{
    order(1, "NB01", "1", 5, u("가브 상사"));
    order(2, "NB0101", "1", 4, u("O'Neil 50%"));
    order(3, "NB01", "1", 6, u("가브 상사"), "E");
    order(4, "NG01", "2", 3, u("가브 상사"));
    order(5, "NB02", "1", 2, u("가브 상사"), "A", day(-100));
    inbound("A", 1, "NB01", 7, u("가브 상사"), 1);  // over-received: listed at 0

    ReceiptListFilter f = list();
    EXPECT_EQ(outstandingNow(f), (QStringList{"1:0/0", "2:4/4"})) << "boys by default";
    struct Case {
        const char* why;
        std::function<void(ReceiptListFilter&)> change;
        QStringList lines;
    };
    // The blanks around " o'NEIL " are ignored in the search. A text of 30 Hangul syllables is
    // over 50 bytes in any usual encoding, and the list answers it with no lines and not with a
    // refusal. With the older period order 5 comes first, as the oldest date leads.
    const QList<Case> cases = {
        {"girls", [](auto& f) { f.gender = Gender::Girls; }, {"4:3/3"}},
        {"a picked item takes its sub-item", [](auto& f) { f.baseItems = {"NB01"}; }, {"1:0/0", "2:4/4"}},
        {"the supplier, ignoring case", [](auto& f) { f.party = QStringLiteral(" o'NEIL "); }, {"2:4/4"}},
        {"a percent sign is a character", [](auto& f) { f.party = QStringLiteral("0%"); }, {"2:4/4"}},
        {"a supplier over 50 bytes finds nothing", [](auto& f) { f.party = QString(30, QChar(0xAC00)); }, {}},
        {"a picked school", [](auto& f) { f.schools = {"001", "002"}; }, {"1:0/0", "2:4/4"}},
        {"the older period", [this](auto& f) { f.dateFrom = day(-200); }, {"5:2/2", "1:0/0", "2:4/4"}},
        {"a period ending before it starts", [this](auto& f) { f.dateTo = day(-2); }, {}},
        {"a shop without schools", [](auto& f) { f.storeCd = QStringLiteral("02"); }, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.why);
        ReceiptListFilter g = list();
        k.change(g);
        EXPECT_EQ(outstandingNow(g), k.lines);
    }
    QList<OutstandingLine> lines;
    f.year.clear();
    EXPECT_EQ(what(receipts.outstanding(f, &lines)), "refused 8061");

    // An item whose brand has no size table for the year has no columns to be listed under.
    EXPECT_EQ(load(entry(ReceiptMode::Ordered, "NB02")).lines.size(), 1);
    // Takes the size table of NB02 away after the line above has shown that its order is found.
    // The period is widened again below, so the table is the one remaining reason for order 5 to
    // be missing.
    exec(QStringLiteral("DELETE FROM C_BRANDSIZE WHERE SIZETAB = 'P'"));
    ReceiptListFilter older = list();
    older.dateFrom = day(-200);
    EXPECT_EQ(outstandingNow(older), (QStringList{"1:0/0", "2:4/4"}));
    EXPECT_TRUE(load(entry(ReceiptMode::Ordered, "NB02")).lines.isEmpty());
}

// Table J appears twice because it has labels for more than one year, so the rows are told apart
// by their labels and not by table alone.
TEST_F(GoodsReceiptsTest, ListsHeaderRowsAndTheExportLine)
{
    const auto rows = receipts.headerRows(QStringLiteral("01"));
    // An empty optional would mean that the query failed. A brand without size tables gives a
    // filled optional with an empty list instead, as the next check shows.
    ASSERT_TRUE(rows.has_value());
    QStringList tabs;
    for (const SizeTableLabels& r : *rows)
        tabs << r.sizeTab;
    EXPECT_EQ(tabs, (QStringList{"J", "J", "P", "T"}));
    EXPECT_TRUE(receipts.headerRows(QStringLiteral("02"))->isEmpty()) << "a brand without size tables";

    // The shop name comes with a trailing blank, which must not widen the gap of three spaces
    // after it. The dates go in as eight digits and come out with dashes.
    ListConditions c{u("본점 "), u("가브"), QStringLiteral("2025"), Season::Summer, Gender::Girls, "20250101", "20250331"};
    EXPECT_EQ(receipts.conditionLine(c),
              u("매장 : 본점   브랜드 : 가브   연도 : 2025   시즌 : 하복   성별 : 여자       조회기간 : 2025-01-01 ~ 2025-03-31"));
}
