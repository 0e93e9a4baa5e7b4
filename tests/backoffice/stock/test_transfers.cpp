/*
 * Tests the transfer logic directly against the database, without a screen. Helpers write base
 * stock, receipts, outbound rows and sales for shop 01, or build filters and save requests; the
 * tests then compare what Transfers returns, mostly turned into short strings. A save adds rows to
 * T_OUTBOUND, and such rows both lower the stock in the entry blocks and make up the status list.
 * Most quantities sit in slot 3, which is index 2 in the lists. Outcomes are compared as text:
 * done, failed, or refused with a number or a message.
 */
#include "stockfixture.h"

#include "login.h"
#include "outcometext.h"
#include "transfers.h"
#include "otherconnection.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>

// The fixture's chain, plus shop 03 "O'Neil점" of brand 01 (so a move from 01 to 03 stays within
// the brand) and school 002 also wearing the common item NB0101.
class TransfersTest : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        // An ASSERT that fails in the base SetUp leaves only that function, so the failure has to
        // be asked for here before more rows are added.
        if (HasFatalFailure())
            return;
        // The names are bound rather than written into the statement, so the apostrophe needs no
        // escaping here. It then has to get through the save and the receiver filter as well.
        exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STORENAME, STOREFULLNAME, STOREADDRES, STORETEL, BRANDCD, "
                            "CURRYYYY, USEYN) VALUES ('01', '03', ?, ?, ?, '02-333-3333', '01', ?, 'Y')"),
             {u("O'Neil점"), u("가브 O'Neil점"), u("서울시 중구 3"), y(0)});
        wear(QStringLiteral("002"), QStringLiteral("1NB0101"), 2);
    }

    Transfers transfers;

    static QVariantList slotValues(int slot, int qty)
    {
        // Gives one value for each size slot, 0 except at the 1-based slot asked for. Count and
        // order must match slotList, because the values are bound by position.
        QVariantList q;
        for (int k = 1; k <= kSizeSlots; ++k)
            q << (k == slot ? qty : 0);
        return q;
    }
    static QString slotList(const char* prefix)
    {
        // Numbers are padded to two digits, so the prefix C gives C01, C02 and on up to
        // kSizeSlots, ready to stand in an INSERT's column list.
        QStringList s;
        for (int k = 1; k <= kSizeSlots; ++k)
            s << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(k, 2, 10, QLatin1Char('0'));
        return s.join(QStringLiteral(", "));
    }
    // The label of slot k of table J in year Y at a high school (scope H).
    QString label(int slot) const { return QString::number(year % 10) + QStringLiteral("J") + QString::number(slot); }

    void base(const QString& school, const QString& code, int slot, int qty)
    {
        // The column names and the question marks are filled in as text, then the fixed values are
        // bound first and the slot values after them, in the order of the columns.
        exec(QStringLiteral("INSERT INTO T_BASSTOCKQTY (COMPANY, STORECD, SCHOOLCD, UNIFORMCD, YYYY, %1) VALUES ('01', '01', ?, ?, ?, %2)")
                 .arg(slotList("C"), db::placeholders(kSizeSlots)),
             SqlParams{school, code, y(0)} + slotValues(slot, qty));
    }
    void receiptRow(const QString& school, const QString& code, int slot, int qty)
    {
        // The receipt number is fixed at 1, unlike the one in outbound(), so this helper suits a
        // case that needs a single receipt on the day.
        exec(QStringLiteral("INSERT INTO T_INBOUND (COMPANY, STORECD, INBOUNDDT, INBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, INYYYY, "
                            "INBOUNDGB, %1) VALUES ('01', '01', ?, 1, ?, '1', ?, ?, 'B', %2)")
                 .arg(slotList("I"), db::placeholders(kSizeSlots)),
             SqlParams{today, school, code, y(0)} + slotValues(slot, qty));
    }
    // A transfer row written directly, numbered after the shop's rows of the day.
    void outbound(const QString& day, const char* gb, const QString& school, const char* sex, const QString& code, int slot,
                  int qty, const QString& receiver = QString::fromUtf8("지점"))
    {
        // The day is bound twice, once for the row and once for the subquery that finds the
        // highest number. COALESCE turns a day without rows into 0, so its first row gets number
        // 1.
        exec(QStringLiteral("INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, OUTYYYY, "
                            "INBOUNDSTORE, OUTBOUNDGB, %1) VALUES ('01', '01', ?, "
                            "(SELECT COALESCE(MAX(X.OUTBOUNDSEQ), 0) + 1 FROM T_OUTBOUND X WHERE X.COMPANY = '01' AND X.STORECD = '01' "
                            "   AND X.OUTBOUNDDT = ?), ?, ?, ?, ?, ?, ?, %2)")
                 .arg(slotList("O"), db::placeholders(kSizeSlots)),
             SqlParams{day, day, school, u(sex), code, y(0), receiver, u(gb)} + slotValues(slot, qty));
    }
    // A completed sale of `cnt` units of NB01 in the size of slot 3, with unit marks.
    void sale(const QString& seq, int cnt, const QVariant& cancelDt, const QStringList& unitMarks)
    {
        // A null cancelDt leaves the sale standing; a date there makes it a refunded one.
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, YYYY, STATNM, BILLNO, CANCELDT) "
                            "VALUES ('01', '01', ?, ?, '001', ?, ?, 'B1', ?)"),
             {today, seq, y(0), u("완료"), cancelDt});
        // The sale names its size by label, not by slot number, so the stock figure is right only
        // if the label is matched back to slot 3.
        exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, SCHOOLCD, UNIFORMCD, YYYY, SIZETAB, "
                            "SIZE, CNT, PKEY) VALUES ('01', '01', ?, ?, 1, '001', 'NB01', ?, 'J', ?, ?, 'P1')"),
             {today, seq, y(0), label(3), cnt});
        // One row is written for each mark, numbered from 1 and tied to the order line by the key
        // P1. An empty list writes none.
        for (int i = 0; i < unitMarks.size(); ++i)
            exec(QStringLiteral("INSERT INTO S_REPAIRDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, RESEQ, RESERVEDT) "
                                "VALUES ('01', '01', ?, ?, 'P1', ?, ?)"),
                 {today, seq, i + 1, unitMarks.at(i)});
    }

    TransferEntryFilter entry(const QString& school = QStringLiteral("**")) const
    {
        // The school code ** asks for all schools. Tests take this filter and change one field, so
        // each result can be laid to that field.
        TransferEntryFilter f;
        f.storeCd = QStringLiteral("01");
        f.year = y(0);
        f.schoolCd = school;
        return f;
    }
    QList<TransferBlock> blocks(const TransferEntryFilter& f)
    {
        QList<TransferBlock> out;
        // The true says that a receiving shop is chosen; with false the call is refused. A failed
        // check does not stop here, so the caller goes on with whatever the list holds.
        EXPECT_EQ(what(transfers.entryBlocks(f, true, &out)), "done");
        return out;
    }
    // "label|item name|school code|division|item code: stock of slot 3".
    QStringList keys(const QList<TransferBlock>& bs) const
    {
        QStringList out;
        // Index 2 is slot 3, and value() gives 0 instead of failing when the list is shorter.
        for (const TransferBlock& b : bs)
            out << QStringLiteral("%1|%2|%3|%4|%5:%6").arg(b.schoolLabel, b.itemName, b.schoolCd, b.sudivide, b.itemCd).arg(b.stock.value(2));
        return out;
    }
    qint64 stockOf(const QString& school, const QString& code)
    {
        // Codes longer than four characters are common items, whose one block stands under the
        // highest school wearing them. They are matched by code alone: asking for NB0101 at 001
        // finds the block kept under 002.
        for (const TransferBlock& b : blocks(entry()))
            if (b.itemCd == code && (code.size() > 4 || b.schoolCd == school))
                return b.stock.value(2);
        ADD_FAILURE() << "no block " << school.toStdString() << " " << code.toStdString();
        // A missing block is reported as a failure, and -999 differs from every stock the tests
        // expect, so it cannot pass for a real figure.
        return -999;
    }

    // A save from 01 of slot-3 quantities, one line per (school, division, item, text).
    TransferSave request(const QString& receiver, const QList<QStringList>& lines) const
    {
        TransferSave s;
        s.storeCd = QStringLiteral("01");
        s.storeBrand = u("가브");
        // Without a receiver its three fields stay empty.
        if (!receiver.isEmpty()) {
            s.receiverCd = receiver;
            s.receiverName = receiver == QLatin1String("03") ? u("O'Neil점") : receiver == QLatin1String("02") ? u("지점") : u("본점");
            // Only shop 02 belongs to the other brand. The save compares this with the sender's
            // brand, giving kind M when they match and T when they differ.
            s.receiverBrand = receiver == QLatin1String("02") ? u("나브") : u("가브");
        }
        s.transferDt = today;
        s.year = y(0);
        int row = 3;
        for (const QStringList& l : lines) {
            TransferLineInput in;
            // Rows run 3, 7, 11 and so on, four apart, so the second line of a request is row 7,
            // the number a refusal quotes.
            in.gridRow = row;
            row += 4;
            // The item code serves as the name too, which is why the expected refusal reads NB02
            // after the row.
            in.itemName = l.value(2);
            in.schoolCd = l.value(0);
            in.sudivide = l.value(1);
            in.itemCd = l.value(2);
            // All the slots start out blank, and then indexes 2 and 3, slots 3 and 4, take the
            // typed text. A line may leave out its fifth part, since value() gives an empty string
            // past the end.
            in.cells = QStringList(kSizeSlots);
            in.cells[2] = l.value(3);
            in.cells[3] = l.value(4);
            s.lines << in;
        }
        return s;
    }
    QStringList written()
    {
        // Sorted by day and number, so the list shows the order in which rows were numbered. O03
        // and O04 are the two slots a request can fill.
        return column(QStringLiteral("SELECT OUTBOUNDSEQ || ' ' || SCHOOLCD || ' ' || UNIFORMCD || ' ' || O03 || ' ' || O04 || ' ' "
                                     "|| OUTBOUNDGB || ' ' || INBOUNDSTORE FROM T_OUTBOUND ORDER BY OUTBOUNDDT, OUTBOUNDSEQ"));
    }

    MoveStatusFilter status() const
    {
        MoveStatusFilter f;
        f.storeCd = QStringLiteral("01");
        f.year = y(0);
        // The period runs from 30 days back through today, so a row of 40 days ago falls outside
        // it.
        f.dateFrom = day(-30);
        f.dateTo = today;
        return f;
    }
    // "date receiver school item: slot 3 quantity".
    QStringList statusNow(const MoveStatusFilter& f)
    {
        QList<MoveStatusLine> lines;
        EXPECT_EQ(what(transfers.moveStatus(f, &lines)), "done");
        QStringList out;
        // Only the day of the month is kept from the date, and only slot 3 from labels and
        // quantities.
        for (const MoveStatusLine& l : lines)
            out << QStringLiteral("%1 %2 %3 %4 %5 %6:%7")
                       .arg(l.date.right(2), l.receiver, l.schoolLabel, l.itemName, l.yearCode, l.labels.value(2))
                       .arg(l.quantities.value(2));
        return out;
    }
};

// ---------------------------------------------------------------------------------------------
// The entry runs.

TEST_F(TransfersTest, EntryStockFollowsEverySourceOfTheFigure)
{
    // Each case writes its own rows through setup and names the slot-3 stock that must come out,
    // so a wrong figure points at one source.
    struct Case {
        const char* why;
        std::function<void()> setup;
        const char* school;
        const char* item;
        qint64 stock;
    };
    // Outgoing quantities are subtracted as they stand: a move of 2 gives -2 and a correction of
    // -6 gives +6. In the sale one of the three units is still reserved, so 3 - 1 = 2 leave the
    // stock.
    const Case cases[] = {
        {"base stock", [this] { base("001", "NB01", 3, 5); }, "001", "NB01", 5},
        {"a receipt adds", [this] { receiptRow("001", "NB01", 3, 4); }, "001", "NB01", 4},
        {"a sale takes its units less the one still reserved",
         [this] { sale("1", 3, QVariant(), {QString::fromUtf8("●"), today, QString()}); }, "001", "NB01", -2},
        {"a refunded sale takes nothing", [this] { sale("1", 2, today, {}); }, "001", "NB01", 0},
        {"a move within the brand", [this] { outbound(today, "M", "001", "1", "NB01", 3, 2); }, "001", "NB01", -2},
        {"a move to another brand", [this] { outbound(today, "T", "001", "1", "NB01", 3, 1); }, "001", "NB01", -1},
        {"a correction", [this] { outbound(today, "D", "001", "1", "NB01", 3, -6); }, "001", "NB01", 6},
        {"another school's stock is its own", [this] { base("002", "NB01", 3, 7); }, "001", "NB01", 0},
        // Base stock stays with its school, a move of a common item is booked to the highest school
        // wearing it: the one block adds them all.
        {"a common item adds over its schools",
         [this] {
             // 5 at the first school and 4 at the second, less the 2 moved, make 7.
             base("001", "NB0101", 3, 5);
             base("002", "NB0101", 3, 4);
             outbound(today, "M", "001", "1", "NB0101", 3, 2);
         },
         "001", "NB0101", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The tables are emptied before each case, or the stock of one case would run on into the
        // next.
        for (const char* t : {"T_BASSTOCKQTY", "T_INBOUND", "T_OUTBOUND", "S_ORDERHEAD", "S_ORDERDETAIL", "S_REPAIRDETAIL"})
            exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
        c.setup();
        EXPECT_EQ(stockOf(u(c.school), u(c.item)), c.stock);
    }
}

TEST_F(TransfersTest, EntryBlocksPutCommonItemsFirstAndFollowTheFilters)
{
    const QString d = QString::number(year % 10);
    // No stock is written in this test, so each block ends in 0: blocks come from what the schools
    // wear and not from what is on hand.
    QList<TransferBlock> all = blocks(entry());
    // The common item once, under the highest school wearing it, keyed by its code; then each
    // school's items by label; the bag (sold separately) is left out, as are items without sizes.
    EXPECT_EQ(keys(all), (QStringList{u("공통|명찰|002|1|NB0101:0"), u("|셔츠|001||AU01:0"), u("별초[남]|자켓남|002|1|NB01:0"),
                                      u("한빛중[남]|바지|001|1|NB02:0"), u("한빛중[남]|자켓남|001|1|NB01:0"),
                                      u("한빛중[여]|자켓여|001|2|NG01:0")}));
    // A common item is keyed by its code alone, while a school's own item has the school code in
    // front. Without it the NB01 of 001 and that of 002 would share one key.
    EXPECT_EQ(all.at(0).cdKey, QStringLiteral("NB0101"));
    EXPECT_EQ(all.at(4).cdKey, QStringLiteral("001NB01"));
    EXPECT_EQ(all.at(4).yearCode, d + QStringLiteral("N"));
    EXPECT_EQ(all.at(4).labels.value(2), label(3));
    EXPECT_EQ(all.at(2).labels.value(0), QStringLiteral("k") + d + QStringLiteral("J1")) << "a kids' school's own labels";

    struct Case {
        const char* why;
        std::function<void(TransferEntryFilter&)> change;
        QStringList items;
    };
    // NB01 can appear twice since both schools wear it, with 002 before 001. AU01 has no division,
    // so it passes the filter for boys as well as the one for girls.
    const Case cases[] = {
        {"boys", [](TransferEntryFilter& f) { f.gender = QStringLiteral("B"); }, {"NB0101", "AU01", "NB01", "NB02", "NB01"}},
        {"girls", [](TransferEntryFilter& f) { f.gender = QStringLiteral("G"); }, {"AU01", "NG01"}},
        {"unisex sets no condition", [](TransferEntryFilter& f) { f.gender = QStringLiteral("U"); },
         {"NB0101", "AU01", "NB01", "NB02", "NB01", "NG01"}},
        {"summer keeps the all-season items", [](TransferEntryFilter& f) { f.season = QStringLiteral("S"); }, {"AU01"}},
        {"sold separately", [](TransferEntryFilter& f) { f.itemGroup = QStringLiteral("3"); }, {"NB05"}},
        {"sub items", [](TransferEntryFilter& f) { f.itemGroup = QStringLiteral("2"); }, {"NB0101"}},
        {"unit type", [](TransferEntryFilter& f) { f.unitType = QStringLiteral("02"); }, {"NB0101", "NB02"}},
        {"one school keeps every common item", [](TransferEntryFilter& f) { f.schoolCd = QStringLiteral("002"); },
         {"NB0101", "NB01"}},
        {"a blank school row: common items only", [](TransferEntryFilter& f) { f.schoolCd.clear(); }, {"NB0101"}},
        {"another year has no sizes", [this](TransferEntryFilter& f) { f.year = y(5); }, {}},
        {"a shop without schools", [](TransferEntryFilter& f) { f.storeCd = QStringLiteral("02"); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // Every case begins from a fresh filter, so no change carries over to the next.
        TransferEntryFilter f = entry();
        c.change(f);
        QStringList items;
        for (const TransferBlock& b : blocks(f))
            items << b.itemCd;
        EXPECT_EQ(items, c.items);
    }

    QList<TransferBlock> none;
    // A missing receiver and a missing year are refused under the same number. A shop without
    // schools, in the cases above, is instead a normal run with no blocks.
    EXPECT_EQ(what(transfers.entryBlocks(entry(), false, &none)), "refused 8070") << "no receiving shop";
    TransferEntryFilter noYear = entry();
    noYear.year.clear();
    EXPECT_EQ(what(transfers.entryBlocks(noYear, true, &none)), "refused 8070");
}

TEST_F(TransfersTest, SchoolListFollowsLevelAndContracts)
{
    // This third school is marked as not in use; it must be listed all the same.
    exec(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL, USEYN) VALUES ('01', '003', ?, '2', 'N')"),
         {u("누리고")});
    exec(QStringLiteral("INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD) VALUES ('01', '01', '003')"));
    const auto contract = [this](const char* school, const char* brand, const QString& yyyy, const char* season, int from, int to) {
        // Contract dates are stored with dashes, while day() and the filter use eight plain
        // digits, so 20250131 has to become 2025-01-31 here.
        const auto dash = [](const QString& d) { return d.left(4) + "-" + d.mid(4, 2) + "-" + d.mid(6, 2); };
        exec(QStringLiteral("INSERT INTO C_G2B (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, STARTDT, ENDDT) VALUES ('01', ?, ?, ?, ?, ?, ?)"),
             {yyyy, u(season), u(brand), u(school), dash(day(from)), dash(day(to))});
    };
    contract("001", "01", y(0), "N", -10, 0);   // covers today, ends today
    contract("002", "02", y(0), "N", -10, 10);  // another brand
    contract("003", "01", y(-1), "N", -10, 10); // another year
    contract("003", "01", y(0), "S", 1, 10);    // starts tomorrow

    // The offset moves the transfer date, which the contract periods are held against, and not the
    // contracts themselves.
    const auto list = [this](ContractFilter c, const QString& season = {}, const QString& level = {}, int dayOffset = 0) {
        TransferSchoolFilter f{QStringLiteral("01"), y(0), season, level, c, day(dayOffset)};
        const auto schools = transfers.schools(f);
        // An absent value would be a failed read, which is kept apart from a list that is merely
        // empty.
        EXPECT_TRUE(schools.has_value());
        QStringList out;
        for (const TransferSchool& s : schools.value_or(QList<TransferSchool>{}))
            out << s.schoolCd;
        return out;
    };
    EXPECT_EQ(list(ContractFilter::Any), (QStringList{"001", "003", "002"})) << "by level order, whatever their use";
    // The last day of a contract still counts. School 003 has one for the wrong year and one that
    // starts tomorrow, so neither makes it a contract school today.
    EXPECT_EQ(list(ContractFilter::With), (QStringList{"001"}));
    EXPECT_EQ(list(ContractFilter::Without), (QStringList{"003", "002"}));
    EXPECT_EQ(list(ContractFilter::With, QStringLiteral("S")), QStringList{}) << "the season narrows the contracts";
    // One day later the contract of 001 has ended and that of 003 has begun, so the two change
    // places.
    EXPECT_EQ(list(ContractFilter::With, {}, {}, 1), (QStringList{"003"})) << "the transfer date decides the period";
    EXPECT_EQ(list(ContractFilter::Any, {}, QStringLiteral("3")), (QStringList{"002"}));
    TransferSchoolFilter noYear{QStringLiteral("01"), QString(), {}, {}, ContractFilter::Any, today};
    // A missing year gives an empty list here, where the entry run refuses it.
    EXPECT_TRUE(transfers.schools(noYear)->isEmpty());
    TransferSchoolFilter noSchools{QStringLiteral("02"), y(0), {}, {}, ContractFilter::Any, today};
    EXPECT_TRUE(transfers.schools(noSchools)->isEmpty());
}

// ---------------------------------------------------------------------------------------------
// The save.

TEST_F(TransfersTest, SaveWritesTheSendingSideOnlyNumberedAfterTheDaysRows)
{
    base("001", "NB01", 3, 5);
    outbound(today, "D", "001", "1", "NB01", 5, 1, QStringLiteral(""));  // a correction of the same day takes number 1
    int n = 0;
    // Four lines go in and two are written: NB02 cancels out at 2 - 2 = 0 and AU01 is blank. The
    // skipped lines use up no numbers, so the rows get 2 and 3.
    ASSERT_EQ(what(transfers.save(request(QStringLiteral("03"), {{"001", "1", "NB01", "3"},
                                                                 {"001", "1", "NB02", "2", "-2"},  // adds up to 0: not written
                                                                 {"001", "", "AU01", ""},
                                                                 {"002", "1", "NB0101", "7"}}),
                                  &n)),
              "done");
    EXPECT_EQ(n, 2);
    // The quantities -2 and 1,000 add up to 998, so this line is kept, negative cell included. The
    // count argument can be left out.
    ASSERT_EQ(what(transfers.save(request(QStringLiteral("02"), {{"001", "1", "NB01", "-2", "1,000"}}))), "done");
    // The receiving shop gets no row of its own. Shop 03 shares the sender's brand and gives kind
    // M; 02 belongs to the other brand and gives T.
    EXPECT_EQ(written(), (QStringList{"1 001 NB01 0 0 D ", u("2 001 NB01 3 0 M O'Neil점"), u("3 002 NB0101 7 0 M O'Neil점"),
                                      u("4 001 NB01 -2 1000 T 지점")}));
    // The receiver's full name, address and phone are copied into the row, and a new row carries
    // the same stamp for its entry and its last change.
    EXPECT_EQ(column(QStringLiteral("SELECT INSTOREFULLNAME || '/' || INSTOREADDRES || '/' || INSTORETEL || '/' || REGUSER "
                                    "|| (CASE WHEN REGDT = UPDDT AND REGUSER = UPDUSER THEN ' same' ELSE ' differ' END) "
                                    "FROM T_OUTBOUND WHERE OUTBOUNDSEQ = 2")),
              QStringList{u("가브 O'Neil점/서울시 중구 3/02-333-3333/") + gsUserId + QStringLiteral(" same")});
    // The first save takes 3 and the second one's -2 gives 2 back, leaving 4. The correction in
    // slot 5 and the 1,000 in slot 4 do not touch slot 3.
    EXPECT_EQ(stockOf(QStringLiteral("001"), QStringLiteral("NB01")), 5 - 3 + 2);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(TransfersTest, SaveRefusesBadInputAndWritesNothing)
{
    struct Case {
        const char* why;
        std::function<void(TransferSave&)> change;
        QString outcome;
    };
    // The bad cell is always put in the second line, hence row 7 and NB02. Letters, fractions and
    // numbers too large all get this one message.
    const QString bad = u("refused: 7행 NB02: 출고 수량은 -2,147,483,648에서 2,147,483,647 사이의 정수여야 합니다.");
    const Case cases[] = {
        {"yesterday", [this](TransferSave& s) { s.transferDt = day(-1); }, QStringLiteral("refused 8062")},
        {"no year", [](TransferSave& s) { s.year.clear(); }, QStringLiteral("refused 8064")},
        {"no receiving shop", [](TransferSave& s) { s.receiverCd.clear(); }, QStringLiteral("refused 8066")},
        {"letters", [](TransferSave& s) { s.lines[1].cells[2] = QStringLiteral("abc"); }, bad},
        {"a fraction", [](TransferSave& s) { s.lines[1].cells[2] = QStringLiteral("1.5"); }, bad},
        {"beyond 32 bits", [](TransferSave& s) { s.lines[1].cells[2] = QStringLiteral("99999999999"); }, bad},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        // The first line is valid in every case, so an empty table afterwards shows that no good
        // line is written ahead of a bad one.
        TransferSave s = request(QStringLiteral("02"), {{"001", "1", "NB01", "3"}, {"001", "1", "NB02", "1"}});
        c.change(s);
        EXPECT_EQ(what(transfers.save(s)), c.outcome);
        EXPECT_EQ(count(QStringLiteral("T_OUTBOUND")), 0);
    }
    // Only a date in the past is refused, and sender and receiver may be the same shop.
    TransferSave later = request(QStringLiteral("01"), {{"001", "1", "NB01", "3"}});
    later.transferDt = day(7);
    EXPECT_EQ(what(transfers.save(later)), "done") << "next week, and to itself (as a move within the brand)";
    EXPECT_EQ(column(QStringLiteral("SELECT OUTBOUNDDT || OUTBOUNDGB FROM T_OUTBOUND")), QStringList{day(7) + QStringLiteral("M")});
}

TEST_F(TransfersTest, AFailureOnTheThirdOfFourLinesLeavesNothingAndIsReportedOnce)
{
    // The input is valid, so the failure has to come from the database during the inserts.
    // SQLite's ABORT undoes just the failing statement, so the earlier lines vanish only if the
    // save rolls its transaction back; PostgreSQL needs a function for its trigger.
    if (onPostgres()) {
        exec(QStringLiteral("CREATE FUNCTION q_refuse_au01() RETURNS trigger AS $$ BEGIN "
                            "IF NEW.UNIFORMCD = 'AU01' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER q_refuse BEFORE INSERT ON T_OUTBOUND FOR EACH ROW EXECUTE FUNCTION q_refuse_au01()"));
    } else {
        exec(QStringLiteral("CREATE TRIGGER q_refuse BEFORE INSERT ON T_OUTBOUND WHEN NEW.UNIFORMCD = 'AU01' "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    // AU01 is third, so two rows have gone in by the time the trigger strikes, and a fourth is
    // still to come.
    const TransferSave s = request(QStringLiteral("02"), {{"001", "1", "NB01", "1"}, {"001", "1", "NB02", "2"},
                                                          {"001", "", "AU01", "3"}, {"001", "2", "NG01", "4"}});
    EXPECT_EQ(what(transfers.save(s)), "failed");
    EXPECT_EQ(count(QStringLiteral("T_OUTBOUND")), 0);
    // One message for the whole save, not one for each line or each layer that sees the error.
    EXPECT_EQ(sink.shown.size(), 1);
}

TEST_F(TransfersTest, TwoSavesOfOneShopAndDateNeverRepeatANumber)
{
    ASSERT_EQ(what(transfers.save(request(QStringLiteral("02"), {{"001", "1", "NB01", "1"}}))), "done");
    // The race is played out on PostgreSQL only, where a second connection can write while the
    // save is under way.
    if (onPostgres()) {
        // Another user's save takes the number this one chose, between the read and the insert.
        OtherConnection other(QStringLiteral("transfer_other"));
        ASSERT_TRUE(other.isOpen()) << qPrintable(other.lastError());
        // The hook can be called again when the save picks a new number. Without this flag the
        // other user would take that one too.
        bool once = true;
        db::setNumberingRaceHook([&](const QString& number) {
            if (!once)
                return;
            once = false;
            EXPECT_TRUE(other.exec(QStringLiteral("INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, "
                                                  "OUTYYYY, INBOUNDSTORE, OUTBOUNDGB) VALUES ('01', '01', ?, ?, '002', '1', 'NB01', ?, 'X', 'T')"),
                                   {today, number.toInt(), y(0)}))
                << qPrintable(other.lastError());
        });
        // Number 1 is in use, so the save first chooses 2 and the hook gives that to the other
        // user. The save must then move both of its lines on to 3 and 4.
        const Outcome o = transfers.save(request(QStringLiteral("03"), {{"001", "1", "NB02", "2"}, {"001", "2", "NG01", "3"}}));
        // The hook refers to local variables of this block, so it has to be taken out before they
        // go away.
        db::setNumberingRaceHook({});
        ASSERT_EQ(what(o), "done");
        EXPECT_EQ(column(QStringLiteral("SELECT OUTBOUNDSEQ || ' ' || UNIFORMCD FROM T_OUTBOUND ORDER BY OUTBOUNDSEQ")),
                  (QStringList{"1 NB01", "2 NB01", "3 NB02", "4 NG01"}));
    } else {
        // SQLite's write lock keeps the second writer out for the whole save; it follows after.
        ASSERT_EQ(what(transfers.save(request(QStringLiteral("03"), {{"001", "1", "NB02", "2"}}))), "done");
        // No number is handed out twice, though no real race takes place on this path.
        EXPECT_EQ(column(QStringLiteral("SELECT OUTBOUNDSEQ || ' ' || UNIFORMCD FROM T_OUTBOUND ORDER BY OUTBOUNDSEQ")),
                  (QStringList{"1 NB01", "2 NB02"}));
    }
}

// ---------------------------------------------------------------------------------------------
// The status.

TEST_F(TransfersTest, StatusCountsEachTransferRowOnceAndFollowsItsFilters)
{
    const QString d = QString::number(year % 10);
    // These two rows differ in number alone and must come out as a single line of 1 + 2 = 3.
    outbound(day(-2), "M", "001", "1", "NB01", 3, 1, u("O'Neil점"));
    outbound(day(-2), "M", "001", "1", "NB01", 3, 2, u("O'Neil점"));  // same day, receiver and item: added up
    outbound(day(-2), "T", "001", "", "AU01", 3, 4);   // worn by boys and girls: still counted once
    outbound(day(-1), "T", "001", "1", "NB0101", 3, 5);
    // With the 5 of school 001 above, this makes one line of 11 under the common label.
    outbound(day(-1), "T", "002", "1", "NB0101", 3, 6); // a common item of two schools: one line
    outbound(day(-1), "T", "002", "1", "NB01", 3, 7);
    outbound(day(-1), "D", "001", "1", "NB01", 3, 9);   // a correction is no transfer
    outbound(day(-40), "T", "001", "1", "NB01", 3, 8);  // before the period
    outbound(today, "T", "001", "2", "NG01", 3, 1);

    const QString j3 = label(3);
    // Lines run by date, then by receiver. The 9 of the correction and the 8 from before the
    // period appear nowhere, and the k in two labels comes from the kids' school.
    EXPECT_EQ(statusNow(status()),
              (QStringList{u("%1 O'Neil점 한빛중[남] 자켓남 %2N %3:3").arg(day(-2).right(2), d, j3),
                           u("%1 지점  셔츠 %2A %3:4").arg(day(-2).right(2), d, j3),
                           u("%1 지점 공통 명찰 %2N k%3:11").arg(day(-1).right(2), d, j3),
                           u("%1 지점 별초[남] 자켓남 %2N k%3:7").arg(day(-1).right(2), d, j3),
                           u("%1 지점 한빛중[여] 자켓여 %2N %3:1").arg(today.right(2), d, j3)}));

    struct Case {
        const char* why;
        std::function<void(MoveStatusFilter&)> change;
        QStringList items;  // slot-3 quantities, in list order
    };
    // Picking school 002 still gives 11 for the common item, although 5 of it were booked to 001.
    // Picking NB01 brings in NB0101 as well, but not the other items.
    const Case cases[] = {
        {"one receiver by name", [this](MoveStatusFilter& f) { f.receiverName = u("O'Neil점"); }, {"3"}},
        {"boys: what the school wears for boys", [](MoveStatusFilter& f) { f.gender = QStringLiteral("B"); }, {"3", "4", "11", "7"}},
        {"girls", [](MoveStatusFilter& f) { f.gender = QStringLiteral("G"); }, {"4", "1"}},
        {"unisex sets no condition", [](MoveStatusFilter& f) { f.gender = QStringLiteral("U"); }, {"3", "4", "11", "7", "1"}},
        {"summer keeps the all-season items", [](MoveStatusFilter& f) { f.season = QStringLiteral("S"); }, {"4"}},
        {"picked schools keep the common items", [](MoveStatusFilter& f) { f.schools = {QStringLiteral("002")}; }, {"11", "7"}},
        {"picked items take their common sub-items", [](MoveStatusFilter& f) { f.baseItems = {QStringLiteral("NB01")}; },
         {"3", "11", "7"}},
        {"both ends of the period", [this](MoveStatusFilter& f) { f.dateFrom = day(-1); f.dateTo = day(-1); }, {"11", "7"}},
        {"a period backwards", [this](MoveStatusFilter& f) { f.dateFrom = today; f.dateTo = day(-30); }, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.why);
        MoveStatusFilter f = status();
        c.change(f);
        QList<MoveStatusLine> lines;
        // A period that runs backwards must succeed with an empty list; it is not refused.
        ASSERT_TRUE(transfers.moveStatus(f, &lines).ok());
        QStringList got;
        for (const MoveStatusLine& l : lines)
            got << QString::number(l.quantities.value(2));
        EXPECT_EQ(got, c.items);
    }

    QList<MoveStatusLine> none;
    MoveStatusFilter noShop = status();
    noShop.storeCd = QStringLiteral("*");
    // The shop code * names no single shop, so it is refused like a missing receiver or year on
    // the entry side.
    EXPECT_EQ(what(transfers.moveStatus(noShop, &none)), "refused 8070");
    // The spaces around the shop name are cut off and the eight-digit dates get their dashes.
    EXPECT_EQ(transfers.statusCondition(u("(전체)"), u(" 본점 "), QStringLiteral("20250101"), QStringLiteral("20250331")),
              u("시즌 : (전체)   출고매장 : 본점   조회기간 : 2025-01-01 ~ 2025-03-31"));
}

TEST_F(TransfersTest, StatusPickersOfferTheShopsSchoolsAndItems)
{
    const auto codes = [](const std::optional<QList<TransferPickerRow>>& rows) {
        // Each row becomes its code and split, so AU01 with split 1 reads AU01:1. An absent list
        // is read as an empty one.
        QStringList out;
        for (const TransferPickerRow& r : rows.value_or(QList<TransferPickerRow>{}))
            out << r.code + QLatin1Char(':') + r.split;
        return out;
    };
    EXPECT_EQ(codes(transfers.pickerSchools(QStringLiteral("01"), QString())), (QStringList{"001:1", "002:3"}));
    EXPECT_EQ(codes(transfers.pickerSchools(QStringLiteral("01"), QStringLiteral("G"))), (QStringList{"001:1"}));
    EXPECT_TRUE(codes(transfers.pickerSchools(QStringLiteral("*"), QString())).isEmpty());
    // The common item NB0101 is not offered, because picking NB01 already covers it in the status.
    // NB05, left out of the default entry blocks, is offered here with split 3.
    EXPECT_EQ(codes(transfers.pickerItems(QStringLiteral("01"), QString(), QString())),
              (QStringList{"AU01:1", "NB01:1", "NG01:1", "NB02:1", "NB05:3"}));
    // Here the gender filter is stricter than in the entry blocks, where the girls' filter lets
    // AU01 through.
    EXPECT_EQ(codes(transfers.pickerItems(QStringLiteral("01"), QStringLiteral("S"), QStringLiteral("G"))), (QStringList{}))
        << "the shirt is neither girls' nor mixed";
}
