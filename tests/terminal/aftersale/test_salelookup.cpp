/*
 * Runs the sale lookup against a test database and compares what it returns with expected text.
 * Small helpers insert order heads, payment lines and collections under company 01, and a shared
 * history combines them into sales, refunds, later collections and orders that must stay hidden.
 * The list tests turn each returned row into one string, so order, kind and amounts are checked
 * together, while the detail and picker tests insert further rows of their own. Set-up has to run
 * before the helpers are used, because the schools it stores give the listed sales their school
 * names.
 */
#include "terminalfixture.h"

#include "salelookup.h"
#include "salestatus.h"

namespace {

// A shop's completed sales: orders of two schools with sale, refund and collection lines.
class SaleLookupTest : public TerminalTest {
protected:
    // The base set-up runs first, and the company and store codes set after it match the 01 that
    // the helpers write. A test that inserts a head for another school code must add that school
    // itself if the sale is to be listed.
    void SetUp() override
    {
        TerminalTest::SetUp();
        gsCompany = QStringLiteral("01");
        session.store.storeCd = QStringLiteral("01");
        exec(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL) VALUES"
                            " ('01', '001', '한빛중', '1'), ('01', '002', '새솔고', '2'), ('01', '003', '꿈나무', '3'),"
                            " ('01', '004', '바다중', '1')"));
    }

    // The defaults describe a completed sale of 15 December at store 01, so a test names just what
    // differs. Designated initializers must follow the order of declaration, and a new field
    // therefore affects where callers may write it. The name is a QVariant so that it can be
    // stored as NULL.
    struct Head {
        QString seq;
        QString ordDt = QStringLiteral("20261215");
        QString school = QStringLiteral("001");
        QString schDiv = QStringLiteral("[ 남 ]");
        QVariant name = QStringLiteral("김하늘");
        QString tel = QStringLiteral("010-1234-5678");
        qint64 g2b = 0;
        qint64 recv = 0;
        qint64 cancelG2b = 0;
        QString state = QStringLiteral("완료");
        QString store = QStringLiteral("01");
        QString regTm = QStringLiteral("10:00");
    };
    // The bill number is the order date without its century followed by the sequence: 20261215 and
    // 001 give 261215001. The order date also fills HANDDT and REGDT, so a sale dated by its head
    // falls on the order date at regTm.
    void addHead(const Head& h)
    {
        exec(QStringLiteral("INSERT INTO S_ORDERHEAD (COMPANY, STORECD, ORDDT, ORDSEQ, SCHOOLCD, SCHDIV, CUSTNAME, CUSTTEL, BILLNO,"
                            " G2BAMT, RECVAMT, CANCELG2BAMT, STATNM, POSGB, HANDDT, REGDT, REGTM)"
                            " VALUES ('01', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 'POS', ?, ?, ?)"),
             {h.store, h.ordDt, h.seq, h.school, h.schDiv, h.name, h.tel, h.ordDt.mid(2) + h.seq, h.g2b,
              h.recv, h.cancelG2b, h.state, h.ordDt, h.ordDt, h.regTm});
    }
    // One amount fills both PAYAMT and APPAMT. The usual approval stamp has twelve characters,
    // such as 261215103000 for 15 December at 10:30; passing a null or a longer stamp exercises
    // the fallback dates. The detail test relies on the default regDt for the time 09:10.
    void addPay(const QString& seq, int paySeq, const QString& name, qint64 amt, const QVariant& appDtTm,
                const QString& ordDt = QStringLiteral("20261215"), const QString& finish = QStringLiteral("Y"),
                const QString& regDt = QStringLiteral("2026-12-15 09:10:11"), const QString& store = QStringLiteral("01"))
    {
        exec(QStringLiteral("INSERT INTO S_ADJUST (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, PAYNAME, PAYAMT, APPAMT, FINISHYN, APPDTTM, REGDT)"
                            " VALUES ('01', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {store, ordDt, seq, paySeq, name, amt, amt, finish, appDtTm, regDt});
    }
    void addCollection(const QString& seq, int creditSeq, const QString& name, qint64 amt, const QVariant& appDtTm,
                       const QString& ordDt = QStringLiteral("20261215"), const QString& finish = QStringLiteral("Y"))
    {
        exec(QStringLiteral("INSERT INTO S_CREDIT (COMPANY, STORECD, ORDDT, ORDSEQ, PAYSEQ, CREDITSEQ, PAYNAME, PAYAMT, APPAMT, FINISHYN, APPDTTM)"
                            " VALUES ('01', '01', ?, ?, 1, ?, ?, ?, ?, ?, ?)"),
             {ordDt, seq, creditSeq, name, amt, amt, finish, appDtTm});
    }

    // The shop's history: a sale paid by card and cash (O'Neil), a school-paid sale refunded the
    // same day, yesterday's receivable collected today, sales dated by their head, and orders the
    // list never shows.
    void addShopHistory()
    {
        const QVariant noName(QMetaType(QMetaType::QString));
        // The two payments add up to the received 50000 and become one list row, shown at 10:30,
        // the earlier of the two stamps.
        addHead({.seq = "001", .name = QStringLiteral("O'Neil"), .recv = 50000});
        addPay("001", 1, QStringLiteral("카드"), 30000, QStringLiteral("261215103000"));
        addPay("001", 2, QStringLiteral("현금"), 20000, QStringLiteral("261215103100"));

        // The sale is worth 120000, made of 100000 paid by the school and 20000 by card. The
        // negative cancelG2b goes with the refund, which lists as its own row of -120000. The
        // percent sign in the name serves the literal search case.
        addHead({.seq = "002", .school = "002", .schDiv = "[ 여 ]", .name = QStringLiteral("50%할인"), .tel = "02-555-1234",
                 .g2b = 100000, .recv = 20000, .cancelG2b = -100000});
        addPay("002", 1, QStringLiteral("카드"), 20000, QStringLiteral("261215110000"));
        addPay("002", 2, QStringLiteral("카드취소"), -20000, QStringLiteral("261215120000"));

        addHead({.seq = "003", .ordDt = "20261214", .schDiv = "[ 여 ]", .name = QStringLiteral("a_b"), .tel = "010-9999-0000",
                 .recv = 30000});
        // The receivable counts as 30000 sold and 30000 owed on the 14th. The collection then
        // lists on the 15th with no sale amount, 30000 in cash and -30000 owed, so the two rows
        // bring the debt to zero.
        addPay("003", 1, QStringLiteral("미수금"), 30000, QStringLiteral("261214090000"), QStringLiteral("20261214"));
        addCollection("003", 1, QStringLiteral("현금"), 30000, QStringLiteral("261215140000"), QStringLiteral("20261214"));

        // A fourteen-character stamp and a missing one: dated by the head's last save.
        addHead({.seq = "004", .ordDt = "20261213", .school = "002", .name = QStringLiteral("김민준"), .tel = "010-4444-0000", .recv = 10000,
                 .regTm = "08:05"});
        // The stamp says 08:00, but the expected row shows 08:05 from the head, which proves that
        // the longer stamp is not used for the time.
        addPay("004", 1, QStringLiteral("현금"), 10000, QStringLiteral("20261213080000"), QStringLiteral("20261213"));
        addHead({.seq = "005", .ordDt = "20261210", .schDiv = "", .name = QStringLiteral("BROWN"), .tel = "010-5555-0000", .recv = 5000,
                 .regTm = "14:05"});
        // With no stamp at all the row takes 14:05 from the head. The account transfer is counted
        // in the cash column of the list.
        addPay("005", 1, QStringLiteral("계좌"), 5000, QVariant(QMetaType(QMetaType::QString)), QStringLiteral("20261210"));
        // No name: found by the period, never by the customer list.
        addHead({.seq = "006", .ordDt = "20261210", .name = noName, .recv = 1000});
        addPay("006", 1, QStringLiteral("현금"), 1000, QStringLiteral("261210150000"), QStringLiteral("20261210"));

        // Never listed: held, completed without lines, a school without its row, another shop.
        addHead({.seq = "007", .recv = 1000, .state = QStringLiteral("판매")});
        addPay("007", 1, QStringLiteral("현금"), 1000, QStringLiteral("261215150000"));
        addHead({.seq = "008", .recv = 1000});
        addHead({.seq = "009", .school = "999", .recv = 1000});
        addPay("009", 1, QStringLiteral("현금"), 1000, QStringLiteral("261215150000"));
        // This order has the same date and sequence as O'Neil's sale and differs by store alone. A
        // join that ignored the store would mix its 1000 into that sale's amounts.
        addHead({.seq = "001", .recv = 1000, .store = "02"});
        addPay("001", 1, QStringLiteral("현금"), 1000, QStringLiteral("261215150000"), QStringLiteral("20261215"), QStringLiteral("Y"),
               QStringLiteral("2026-12-15 09:10:11"), QStringLiteral("02"));
    }

    // Each row as its order, kind and cells: "002 반품 26-12-15 12:00 -120000/-100000/0/-20000/0".
    static QString rowText(const SaleListRow& r)
    {
        // The collection test comes first and needs both conditions. A collection has a negative
        // receivable and no sale amount, while a refund of an unpaid sale could also lower the
        // receivable but would have a negative sale amount, and so still reads as a refund.
        const QString kind = r.misu < 0 && r.saleAmt == 0 ? QStringLiteral("수금")
            : r.saleAmt < 0                                 ? QStringLiteral("반품")
                                                            : QStringLiteral("판매");
        // The four texts are filled in by one call, so a percent sign inside one of them cannot be
        // taken for a marker. Each later call fills the lowest marker left, which makes the order
        // of the amounts matter.
        return QStringLiteral("%1 %2 %3 %4 %5/%6/%7/%8/%9")
            .arg(r.ordSeq, kind, r.appDt, r.appTm)
            .arg(r.saleAmt)
            .arg(r.g2bAmt)
            .arg(r.cashAmt)
            .arg(r.cardAmt)
            .arg(r.misu);
    }
    // Gives the rows in the order the lookup returned them, either in full or, by default, as
    // order and kind such as "002 반품". A failed read is reported as a test failure, because the
    // empty list returned with it would otherwise satisfy the cases that expect no rows.
    QStringList listed(const SaleListFilter& f, bool whole = false)
    {
        const auto rows = logic.list(f);
        if (!rows) {
            ADD_FAILURE() << "the list read failed";
            return {};
        }
        QStringList out;
        for (const SaleListRow& r : *rows)
            out << (whole ? rowText(r) : rowText(r).section(QLatin1Char(' '), 0, 1));
        return out;
    }

    // This member is constructed with the fixture, before SetUp assigns the store code, so a
    // lookup that copied the code at construction would not see that assignment.
    SaleLookup logic{session.store};
};

TEST_F(SaleLookupTest, TheCustomerListWithEmptyBoxesShowsEveryNamedSaleRowNewestFirstWithItsAmounts)
{
    addShopHistory();
    // A filter left at its defaults is the customer list with nothing typed. Order 006 is absent
    // from the result because it has no name.
    SaleListFilter all;
    // The amounts are sale, school-paid, cash, card and receivable, and in each row the last four
    // add up to the first: 120000 is 100000 + 0 + 20000 + 0, and the collection's 0 is 30000 -
    // 30000.
    EXPECT_EQ(listed(all, true), (QStringList{
                                     "003 수금 26-12-15 14:00 0/0/30000/0/-30000",
                                     "002 반품 26-12-15 12:00 -120000/-100000/0/-20000/0",
                                     "002 판매 26-12-15 11:00 120000/100000/0/20000/0",
                                     "001 판매 26-12-15 10:30 50000/0/20000/30000/0",
                                     "003 판매 26-12-14 09:00 30000/0/0/0/30000",
                                     "004 판매 26-12-13 08:05 10000/0/10000/0/0",
                                     "005 판매 26-12-10 14:05 5000/0/5000/0/0",
                                 }));
    const auto rows = logic.list(all);
    ASSERT_TRUE(rows);
    // The positions follow from the order checked above: index 3 is O'Neil's sale and index 6 is
    // order 005, whose empty SCHDIV leaves the school name without a suffix.
    const SaleListRow& sale = rows->at(3);
    EXPECT_EQ(sale.billNo, QStringLiteral("261215001"));
    EXPECT_EQ(sale.school, QStringLiteral("한빛중[ 남 ]"));
    EXPECT_EQ(sale.custName, QStringLiteral("O'Neil"));
    EXPECT_EQ(sale.custTel, QStringLiteral("010-1234-5678"));
    EXPECT_EQ(sale.posGb, QStringLiteral("POS"));
    EXPECT_EQ(sale.handDt, QStringLiteral("20261215"));
    EXPECT_EQ(sale.ordDt + sale.ordSeq, QStringLiteral("20261215001"));
    EXPECT_EQ(rows->at(6).school, QStringLiteral("한빛중"));
}

TEST_F(SaleLookupTest, TheCustomerListLeavesOutASaleMissingAnyOfNameTelephoneOrBillNumber)
{
    for (const char* column : {"CUSTNAME", "CUSTTEL", "BILLNO"}) {
        SCOPED_TRACE(column);
        // Each round starts from empty sale tables, since the same two orders are inserted again
        // and the previous round left a NULL in one of them.
        exec(QStringLiteral("DELETE FROM S_ADJUST"));
        exec(QStringLiteral("DELETE FROM S_ORDERHEAD"));
        addHead({.seq = "001", .recv = 1000});
        addPay("001", 1, QStringLiteral("현금"), 1000, QStringLiteral("261215100000"));
        addHead({.seq = "002", .recv = 2000});
        addPay("002", 1, QStringLiteral("현금"), 2000, QStringLiteral("261215110000"));
        // A column name cannot be bound as a parameter, so it is put into the statement text. Only
        // order 002 loses its value, and order 001 stays as the control that must still be found.
        exec(QStringLiteral("UPDATE S_ORDERHEAD SET %1 = NULL WHERE ORDSEQ = '002'").arg(QLatin1String(column)));
        EXPECT_EQ(listed(SaleListFilter{}), QStringList{"001 판매"});
        // The same data read by period returns both orders, so the missing value hides a sale from
        // the customer list alone.
        SaleListFilter day;
        day.kind = SaleListKind::Period;
        day.from = day.to = QStringLiteral("20261215");
        EXPECT_EQ(listed(day), (QStringList{"002 판매", "001 판매"}));
    }
}

TEST_F(SaleLookupTest, EachListKindAndFilterFindsItsRowsAndTypedTextsMatchLiterally)
{
    addShopHistory();
    const auto customer = [](const char* name, const char* tel = "", const char* bill = "") {
        SaleListFilter f;
        f.name = QString::fromUtf8(name);
        f.tel = QString::fromUtf8(tel);
        f.billNo = QString::fromUtf8(bill);
        return f;
    };
    const auto period = [](const char* from, const char* to) {
        SaleListFilter f;
        f.kind = SaleListKind::Period;
        f.from = QString::fromLatin1(from);
        f.to = QString::fromLatin1(to);
        return f;
    };
    // The filter is taken by value, so adding schools or a gender to today's filter leaves the
    // original unchanged for the case that uses it plainly.
    const auto with = [](SaleListFilter f, QStringList schools, const char* gender) {
        f.schools = schools;
        f.gender = QString::fromUtf8(gender);
        return f;
    };
    // The filter carries the current date itself, which lets the test fix it at 15 December.
    SaleListFilter today;
    today.kind = SaleListKind::Today;
    today.today = QStringLiteral("20261215");

    // A period accepts a row by its own date or by its order's date. For the 14th, order 003
    // therefore brings along its collection of the 15th, while for the 15th that collection
    // appears without its sale. Telephones are compared without dashes: 5551234 is found in
    // 02-555-1234. Order 006 also has the number 010-1234-5678, but being nameless it stays out of
    // the telephone case. The gender cases leave out order 005, whose SCHDIV is empty.
    const struct {
        const char* name;
        SaleListFilter filter;
        QStringList expected;
    } cases[] = {
        {"name in another letter case, with an apostrophe", customer("o'neIL"), {"001 판매"}},
        {"a typed % is a percent sign", customer("%"), {"002 반품", "002 판매"}},
        {"a typed _ is an underscore", customer("_"), {"003 수금", "003 판매"}},
        {"Korean part of a name", customer("민준"), {"004 판매"}},
        {"padded name", customer("  brown  "), {"005 판매"}},
        {"over-long text finds nothing", customer("김하늘김하늘김하늘김하늘김하늘김하늘김하늘김하늘"), {}},
        {"telephone typed with dashes, stored with them", customer("", "1234-5678"), {"001 판매"}},
        {"telephone part across a stored dash", customer("", "5551234"), {"002 반품", "002 판매"}},
        {"bill number part", customer("", "", "1214"), {"003 수금", "003 판매"}},
        {"period of the business day before: the order and all its rows",
         period("20261214", "20261214"), {"003 수금", "003 판매"}},
        {"period of today: a collection of an older order alone",
         period("20261215", "20261215"), {"003 수금", "002 반품", "002 판매", "001 판매"}},
        {"period including a nameless sale", period("20261210", "20261210"), {"006 판매", "005 판매"}},
        {"period ending before it starts", period("20261215", "20261201"), {}},
        {"today", today, {"003 수금", "002 반품", "002 판매", "001 판매"}},
        {"schools", with(today, {"002", "004"}, ""), {"002 반품", "002 판매"}},
        {"boys", with(period("20261201", "20261231"), {}, "남"), {"001 판매", "004 판매", "006 판매"}},
        {"girls of one school", with(period("20261201", "20261231"), {"001"}, "여"), {"003 수금", "003 판매"}},
    };
    // A mismatch does not stop the loop, and the case name in the message tells which filter
    // failed.
    for (const auto& c : cases)
        EXPECT_EQ(listed(c.filter), c.expected) << c.name;
}

TEST_F(SaleLookupTest, TheDetailReadsHeadLinesWithTheirUnitMarksPaymentsParcelsAndAlterations)
{
    addHead({.seq = "001", .name = QStringLiteral("O'Neil"), .g2b = 10000, .recv = 190000});
    // No WHERE is needed, as this test has a single head. The year is shortened to 24 and joined
    // with the gender, whose inner blanks are dropped, giving 24[남]; class and number become 3-12.
    exec(QStringLiteral("UPDATE S_ORDERHEAD SET YYYY = '2024', SCHBAN = '3', SCHBUN = '12', ORDMEMO = '끝단 수선', DCAMT = 5000,"
                        " RECEIPTNO = '00042'"));
    const char* lines[][6] = {
        // seq, key, quantity, amount, the line's own reservation mark, item
        {"1", "1NB01", "2", "120000", "A", "동복자켓"},
        {"2", "2NB02", "1", "60000", "R", "동복바지"},
        {"3", "3NB03", "0", "0", "", "넥타이"},
    };
    // The columns are bound in a different order from the table above, with the item name taken
    // from the last column. UNIFORMCD is the same for all three lines, so the unit rows find their
    // line through PKEY.
    for (const auto& l : lines)
        exec(QStringLiteral("INSERT INTO S_ORDERDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, SCHOOLNM, UNIFORMCD, UNIFORMNM,"
                            " ST, SIZE, CNT, AMT, RESERVE, PKEY) VALUES ('01', '01', '20261215', '001', ?, '한빛중', 'NB01', ?,"
                            " '6', '95', ?, ?, ?, ?)"),
             {QString::fromLatin1(l[0]).toInt(), QString::fromUtf8(l[5]), QString::fromLatin1(l[2]).toInt(),
              QString::fromLatin1(l[3]).toInt(), QString::fromLatin1(l[4]), QString::fromLatin1(l[1])});
    // Each call stores one physical unit of a line. In the three state columns a dot marks
    // something pending, a date something done, and an empty text nothing; useYn set to N takes
    // the unit out of account.
    const auto unit = [&](const char* key, int seq, const char* reserve, const char* repair, const char* delivery,
                          const char* debentDt = "", const char* useYn = "Y") {
        exec(QStringLiteral("INSERT INTO S_REPAIRDETAIL (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, RESEQ, RESERVEDT, REPAIRDT, DELIVERY,"
                            " DEBENTDT, USEYN) VALUES ('01', '01', '20261215', '001', ?, ?, ?, ?, ?, ?, ?)"),
             {QString::fromLatin1(key), seq, QString::fromUtf8(reserve), QString::fromUtf8(repair), QString::fromUtf8(delivery),
              QString::fromLatin1(debentDt), QString::fromLatin1(useYn)});
    };
    // Line 1: one unit secured on 15 March, one pending; one altered unit of two; both shipping.
    unit("1NB01", 1, "●", "●", "●", "20261216");
    // The secured date outweighs both the pending unit and the line's own mark A, so the
    // reservation shows 0315. One pending alteration beside a unit with none shows nothing, and
    // two shipping units show D.
    unit("1NB01", 2, "20260315", "", "●");
    // Line 2: pending reservation shows the line's own mark; altered on 1 December; a unit row no
    // longer live changes nothing.
    unit("2NB02", 1, "●", "20261201", "");
    // If this row counted, its dates would compete with those of the live unit, for instance
    // 20991231 as the deposit date of a line that must show none.
    unit("2NB02", 2, "20250101", "20250101", "20250101", "20991231", "N");
    exec(QStringLiteral("INSERT INTO S_REPAIR (COMPANY, STORECD, ORDDT, ORDSEQ, PKEY, REPAIRSEQ, REPAIRCNT, REPAIRITM, REPAIRENDDT,"
                        " REPAIRGB, REPAIRAMT, USEYN) VALUES"
                        " ('01', '01', '20261215', '001', '1NB01B/S', 1, '1p', '기장', '20261220', '10', 5000, 'Y'),"
                        " ('01', '01', '20261215', '001', '1NB01B/S', 2, '1p', '소매', '20261220', '10', 3000, 'Y'),"
                        " ('01', '01', '20261215', '001', '2NB02B/S', 1, '1p', '허리', '20261221', '11', 2000, 'Y'),"
                        " ('01', '01', '20261215', '001', '2NB02B/S', 2, '1p', '옛것', '20261221', '10', 9000, 'N')"));
    exec(QStringLiteral("INSERT INTO S_DELIVERY (COMPANY, STORECD, ORDDT, ORDSEQ, DETAILSEQ, DELIVERYSEQ, DELIVERYNAME, DELIVERYTEL,"
                        " DELIVERYADDR, DELIVERYCNT, DELIVERYAMT, DELIVERYGB, USEYN) VALUES"
                        " ('01', '01', '20261215', '001', 1, 1, '김하늘', '010-1234-5678', '서울시 중구', 3, 4000, '선불', 'Y'),"
                        " ('01', '01', '20261215', '001', 1, 2, '이바다', '010-0000-0000', '부산시', 1, 0, '무상', 'Y'),"
                        " ('01', '01', '20261215', '001', 1, 3, '옛주소', '', '대구시', 1, 7000, '선불', 'N')"));
    // The payments are entered out of time order on purpose. The cash line's fourteen-character
    // stamp says 09:15, yet it shows 09:10 from REGDT, and it comes before the card line despite
    // its higher PAYSEQ. Lines without a shown time come first.
    addPay("001", 1, QStringLiteral("카드"), 150000, QStringLiteral("261215103000"));
    addPay("001", 2, QStringLiteral("현금"), 40000, QStringLiteral("20261215091500"));
    addPay("001", 3, QStringLiteral("카드취소"), -150000, QStringLiteral("261216110000"));
    addPay("001", 4, QStringLiteral("미수금"), 0, QStringLiteral("261215103000"), QStringLiteral("20261215"), QStringLiteral("N"));
    addCollection("001", 1, QStringLiteral("계좌"), 5000, QVariant(QMetaType(QMetaType::QString)));

    const std::optional<SaleDetail> d = logic.detail({QStringLiteral("20261215"), QStringLiteral("001")});
    // An empty optional means that the read failed, while headFound tells whether the sale exists.
    // Both are asserted because everything below reads the result.
    ASSERT_TRUE(d);
    ASSERT_TRUE(d->headFound);
    const SaleHead& h = d->head;
    EXPECT_EQ(QStringList({h.yearGender, h.banBun, h.memo, h.yy, h.schBan, h.schBun, h.schoolCd}),
              QStringList({"24[남]", "3-12", "끝단 수선", "24", "3", "12", "001"}));
    // Alterations: the largest fee of each line, summed; parcel: the first live row.
    EXPECT_EQ(QStringList({h.repairAmt, h.deliveryAmt, h.deliveryAddr, h.amt, h.dcAmt, h.g2bAmt, h.recvAmt}),
              QStringList({"7000", "4000", "서울시 중구", "180000", "5000", "10000", "190000"}));

    QStringList shown;
    for (const SaleDetailLine& l : d->lines)
        shown << QStringList{l.detailSeq, l.uniformNm, l.cnt, l.amt, l.reserve, l.repair, l.delivery, l.debentDt}.join(QLatin1Char('|'));
    EXPECT_EQ(shown, (QStringList{"1|동복자켓|2|120000|0315||D|20261216", "2|동복바지|1|60000|R|1201||", "3|넥타이|0|0||||"}));

    QStringList pays;
    for (const SalePaymentLine& p : d->payments)
        pays << p.payName + QLatin1Char('|') + p.appAmt + QLatin1Char('|') + p.shownTime;
    EXPECT_EQ(pays, (QStringList{"미수금|0|", "계좌|5000|", "현금|40000|12-15 09:10", "카드|150000|12-15 10:30",
                                 "카드취소|-150000|12-16 11:00"}));

    // The row marked N is left out. The size is asserted first so that the indexed reads below
    // stay in range.
    ASSERT_EQ(d->parcels.size(), 2);
    EXPECT_EQ(d->parcels.at(0).name + d->parcels.at(0).cnt + d->parcels.at(0).gb, QStringLiteral("김하늘3선불"));
    EXPECT_EQ(d->parcels.at(1).addr, QStringLiteral("부산시"));
    ASSERT_EQ(d->repairs.size(), 3);
    const SaleRepair& r = d->repairs.at(2);
    // The receipt number is taken from the head, since the alteration rows were stored without
    // one.
    EXPECT_EQ(QStringList({r.pkey, r.item, r.endDt, r.gb, r.amt, r.receiptNo, r.storedPkey}),
              QStringList({"2NB02B/S", "허리", "20261221", "11", "2000", "00042", "2NB02B/S"}));
}

TEST_F(SaleLookupTest, ASaleWithoutHeadAlterationOrParcelGivesEmptyFeesAndNoHead)
{
    addHead({.seq = "001", .recv = 1000});
    std::optional<SaleDetail> d = logic.detail({QStringLiteral("20261215"), QStringLiteral("001")});
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->headFound);
    // The joined text is empty only if all four parts are, so a fee shown as 0 would fail here. Qt
    // treats a null and an empty QString as equal.
    EXPECT_EQ(d->head.repairAmt + d->head.deliveryAmt + d->head.amt + d->head.deliveryAddr, QString());
    EXPECT_EQ(d->head.banBun, QString());  // class and number not set
    EXPECT_TRUE(d->lines.isEmpty() && d->parcels.isEmpty() && d->repairs.isEmpty() && d->payments.isEmpty());

    // An unknown order is a successful read without a head, not a failure.
    d = logic.detail({QStringLiteral("20261215"), QStringLiteral("999")});
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->headFound);
}

TEST_F(SaleLookupTest, ThePickerOffersTheShopsSchoolsThatWearItemsOfTheGender)
{
    // School 003 belongs to the shop but gets no uniform rows, and school 004 has uniforms but
    // belongs to store 02, so neither may be offered.
    exec(QStringLiteral("INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD) VALUES ('01', '01', '001'), ('01', '01', '002'),"
                        " ('01', '01', '003'), ('01', '02', '004')"));
    // School 001 has two items for boys and must still appear once. DIVIDE B answers to the gender
    // 남 and G to 여.
    exec(QStringLiteral("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ) VALUES"
                        " ('01', '001', 'N', '1', 'B', '01'), ('01', '001', 'N', '1', 'B', '02'), ('01', '002', 'N', '2', 'G', '01'),"
                        " ('01', '004', 'N', '1', 'B', '01')"));
    // Two more schools of one name, the greater code stored first, and one whose name was stored
    // with a blank. The sales status list's picker gives the same rows: one statement for both.
    for (const auto& [code, name] : {std::pair{"009", "새솔고"}, {"005", "새솔고"}, {"007", "새솔고 "}}) {
        const QString c = QString::fromLatin1(code);
        exec(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL) VALUES ('01', ?, ?, '2')"),
             {c, QString::fromUtf8(name)});
        exec(QStringLiteral("INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD) VALUES ('01', '01', ?)"), {c});
        exec(QStringLiteral("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ) VALUES ('01', ?, 'N', '1', 'B', '01')"), {c});
    }
    // A failed read gives an empty list, which cannot pass because each expected list has at least
    // one school.
    const auto names = [&](const char* gender) {
        QStringList out;
        const auto rows = logic.schools(QString::fromUtf8(gender));
        if (rows)
            for (const PickerSchool& s : *rows)
                out << s.code + QLatin1Char(':') + s.name + QLatin1Char(':') + s.dispSeq;
        return out;
    };
    const auto statusNames = [&](const char* gender) {
        QStringList out;
        const auto rows = SaleStatus(session.store).pickerSchools(QString::fromUtf8(gender));
        if (rows)
            for (const SaleStatusPick& s : *rows)
                out << s.code + QLatin1Char(':') + s.name + QLatin1Char(':') + s.split;
        return out;
    };
    // Schools are ordered by name and then by code, so 002, 005 and 009 follow each other. The
    // name with a trailing blank is a different, later name, which puts 007 after 009. The last
    // part is the school level.
    const QStringList all{"001:한빛중:1", "002:새솔고:2", "005:새솔고:2", "009:새솔고:2", "007:새솔고 :2"};
    EXPECT_EQ(names(""), all);
    EXPECT_EQ(statusNames(""), all);
    EXPECT_EQ(names("남"), (QStringList{"001:한빛중:1", "005:새솔고:2", "009:새솔고:2", "007:새솔고 :2"}));
    EXPECT_EQ(names("여"), QStringList{"002:새솔고:2"});
}

}  // namespace
