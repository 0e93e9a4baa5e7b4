/*
 * Checks how a stock move is validated, numbered, stored and printed. A MoveRequest goes to save,
 * which turns each line's size into one of 24 slots by the brand's size tables and writes one
 * outbound row per line, or no row if a line or the receiver is refused; printSlip puts the same
 * request on paper. The fixture seeds shops and size tables, fills the session to match shop 01
 * and sends the printer to a file whose bytes the tests read back. Stored rows are compared as
 * single text lines, outcomes as short texts such as done or failed.
 */
#include "cp949.h"
#include "database.h"
#include "receiptprinter.h"
#include "stockmove.h"
#include "terminalfixture.h"

#include "outcometext.h"
#include "slipexpect.h"
#include "receiptfile.h"
#include "testhome.h"
#include "otherconnection.h"

#include <QFile>
#include <QSqlQuery>

namespace {

// The literals are split because a hex escape takes every hex digit after it: \x1bd would be read
// as one escape, not as ESC and the letter d. The internal slip is expected to end in these bytes.
const QByteArray kEnd = QByteArray("\x1b" "d\x04" "\x1b" "d\x04" "\x1b" "i");

// Season and st are derived, not passed: item NB01 of 2025 gives season N and st 5N, the mark the
// slip prints. Quantity stays text, as typed, so that the tests can hand over 1.5 or an empty
// entry.
MoveLine line(const char* school, const char* item, const char* year, const char* sizeTab, const char* size, const char* qty,
              const char* schoolName = "한빛중", const char* itemName = "동복자켓")
{
    MoveLine l;
    l.schoolCd = QString::fromUtf8(school);
    l.schoolName = QString::fromUtf8(schoolName);
    l.itemCd = QString::fromUtf8(item);
    l.itemName = QString::fromUtf8(itemName);
    l.year = QString::fromUtf8(year);
    l.season = l.itemCd.left(1);
    l.st = l.year.right(1) + l.season;
    l.sizeTab = QString::fromUtf8(sizeTab);
    l.size = QString::fromUtf8(size);
    l.quantity = QString::fromUtf8(qty);
    return l;
}

// Makes the value list for the 24 size columns, C01 to C24; short lists are filled up with empty
// labels so the counts match. The texts go into the SQL as they are, so a label must not hold a
// quote.
QString labels(std::initializer_list<const char*> texts)
{
    QStringList out;
    for (const char* t : texts) out << QStringLiteral("'%1'").arg(QString::fromUtf8(t));
    while (out.size() < 24) out << QStringLiteral("''");
    return out.join(QStringLiteral(", "));
}

// Shop 01 "본점" opened on its brand 01 with two more shops of the brand and one of another; the
// brand's size tables of 2024 and 2025 (none later); the open order of 15 December 2026, a boys'
// middle-school order. The receipt printer writes into a file.
class StockMoveTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        ASSERT_TRUE(home.isValid());
        useReceiptFile(home, session);
        exec(QStringLiteral("INSERT INTO C_BRAND (COMPANY, BRANDCD, BRANDNAME, USEYN) VALUES ('01', '02', '다른브랜드', 'Y')"));
        shop("01", "본점", "01", "Y", "퀠모 교복 본점", "서울시 중구 세종대로 1", "02-123-4567");
        shop("02", "강남점", "01", "Y", "퀠모 교복 강남점", "서울시 강남구 테헤란로 2", "02-555-0002");
        shop("03", "부산점", "01", "Y", "퀠모 교복 부산점", "부산시 중구 중앙대로 3", "051-000-0003");
        // Shop 04 is out of use and shop 09 belongs to brand 02, so neither may be offered as a
        // destination.
        shop("04", "닫은점", "01", "N", "퀠모 교복 닫은점", "", "");
        shop("09", "타사점", "02", "Y", "다른 교복", "", "");
        const char* sql = "INSERT INTO C_BRANDSIZE (COMPANY, BRANDCD, YYYY, TEENSCOPE, SIZETAB, %1) VALUES ('01', '01', '%2', '%3', '%4', %5)";
        QStringList cols;
        for (int i = 1; i <= 24; ++i) cols << QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
        const auto table = [&](const char* year, const char* scope, const char* tab, const QString& values) {
            exec(QString::fromUtf8(sql).arg(cols.join(QStringLiteral(", ")), QString::fromUtf8(year), QString::fromUtf8(scope),
                                            QString::fromUtf8(tab), values));
        };
        // The label 95 stands in slot 6 for 2024, in slot 7 for 2025 and in slot 3 of the kids'
        // table, so the slot a move fills tells which table was read.
        table("2024", "H", "J", labels({"44", "55", "66", "77", "88", "95", "100"}));
        table("2025", "H", "J", labels({"65", "70", "75", "80", "85", "90", "95"}));
        table("2025", "H", "P", labels({"26", "28", "30"}));
        table("2025", "L", "J", labels({"120", "130", "95"}));

        // The session is filled by hand and has to agree with the row of shop 01 above. The bank
        // fields come out at the foot of the external slip.
        session.store.storeCd = QStringLiteral("01");
        session.store.storeName = QStringLiteral("본점");
        session.store.brandCd = QStringLiteral("01");
        session.store.brandName = QStringLiteral("퀠모");
        session.store.storeFullName = QStringLiteral("퀠모 교복 본점");
        session.store.storeNo = QStringLiteral("123-45-67890");
        session.store.storeAddres = QStringLiteral("서울시 중구 세종대로 1");
        session.store.storeCeo = QStringLiteral("홍길동");
        session.store.storeTel = QStringLiteral("02-123-4567");
        session.store.bankName = QStringLiteral("국민은행");
        session.store.depositor = QStringLiteral("홍길동");
        session.store.accNo = QStringLiteral("123-456-789012");
        gsUserId = QStringLiteral("clerk");
    }
    void TearDown() override
    {
        // The hook outlives the test body and may capture its locals, so it is cleared here even
        // when a failed assertion made the test return early.
        db::setNumberingRaceHook({});
        session.printer.comClose();
        session.printer.portOpen = false;
        TerminalTest::TearDown();
    }
    void shop(const char* code, const char* name, const char* brand, const char* use, const char* full, const char* addr,
              const char* tel)
    {
        exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STORENAME, BRANDCD, USEYN, STOREFULLNAME, STOREADDRES, STORETEL)"
                            " VALUES ('01', ?, ?, ?, ?, ?, ?, ?)"),
             {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(brand), QString::fromUtf8(use),
              QString::fromUtf8(full), QString::fromUtf8(addr), QString::fromUtf8(tel)});
    }
    // The date becomes the day the rows are filed under, and the level picks the size tables: 1
    // reads scope H, 3 reads scope L.
    StockMove logic(const char* level = "1") { return StockMove(session.store, {QStringLiteral("20261215"), QString::fromUtf8(level), QStringLiteral("1")}); }
    // Just code and short name are passed; full name, address and telephone in the stored row have
    // to come from the shop's master row.
    MoveRequest toShop(const QList<MoveLine>& lines, const char* code = "02", const char* name = "강남점")
    {
        MoveRequest r;
        r.kind = MoveKind::Internal;
        r.destination = {QString::fromUtf8(code), QString::fromUtf8(name)};
        r.lines = lines;
        return r;
    }
    MoveRequest toReceiver(const QList<MoveLine>& lines, const QString& name, const QString& tel, const QString& address)
    {
        MoveRequest r;
        r.kind = MoveKind::External;
        r.receiver = {name, tel, address};
        r.lines = lines;
        return r;
    }
    // Each stored row as "seq kind school/div item year slots | receiver | full name | address | tel | user".
    QStringList rows(const char* day = "20261215")
    {
        QStringList cols;
        for (int i = 1; i <= 24; ++i) cols << QStringLiteral("O%1").arg(i, 2, 10, QLatin1Char('0'));
        QSqlQuery q(db::mainDb());
        // Rows of kind D are left out, so a seeded correction row can take up a number without
        // showing in the comparison.
        q.prepare(QStringLiteral("SELECT OUTBOUNDSEQ, OUTBOUNDGB, SCHOOLCD, SUDIVIDE, UNIFORMCD, OUTYYYY, INBOUNDSTORE, INSTOREFULLNAME,"
                                 " INSTOREADDRES, INSTORETEL, REGUSER, %1 FROM T_OUTBOUND WHERE COMPANY = '01' AND STORECD = '01'"
                                 " AND OUTBOUNDDT = ? AND OUTBOUNDGB <> 'D' ORDER BY OUTBOUNDSEQ")
                      .arg(cols.join(QStringLiteral(", "))));
        q.addBindValue(QString::fromUtf8(day));
        // The function returns a value, so a fatal assertion cannot be used here; a failed query
        // is reported and the list comes back empty.
        EXPECT_TRUE(q.exec());
        QStringList out;
        while (q.next()) {
            QStringList slots;
            // Eleven columns come before the slots, so slot 1 is at index 11. Zero slots are
            // skipped, which leaves an after-sales row with no slot text at all.
            for (int i = 0; i < 24; ++i)
                if (q.value(11 + i).toLongLong() != 0)
                    slots << QStringLiteral("O%1=%2").arg(i + 1, 2, 10, QLatin1Char('0')).arg(q.value(11 + i).toLongLong());
            // The user is filled in by a second arg call, which takes the lowest marker still
            // left, %12. A stored text with a percent sign directly before a digit would be taken
            // for a marker there, so test values have to avoid that.
            out << QStringLiteral("%1 %2 %3/%4 %5 %6 %7 | %8 | %9 | %10 | %11 | %12")
                       .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                            q.value(4).toString(), q.value(5).toString(), slots.join(QLatin1Char(',')), q.value(6).toString(),
                            q.value(7).toString(), q.value(8).toString(), q.value(9).toString())
                       .arg(q.value(10).toString());
        }
        return out;
    }
    QByteArray printed() { return takePrinted(home.filePath(QStringLiteral("receipt.bin"))); }
    void otherRow(const char* store, const char* day, int seq, const char* kind)
    {
        exec(QStringLiteral("INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, UNIFORMCD, OUTYYYY, OUTBOUNDGB)"
                            " VALUES ('01', ?, ?, ?, '001', 'NB01', '2025', ?)"),
             {QString::fromUtf8(store), QString::fromUtf8(day), seq, QString::fromUtf8(kind)});
    }

    TestHome home;
};

TEST_F(StockMoveTest, DestinationsAreTheOtherShopsOfTheBrandInUseByName)
{
    StockMove move = logic();
    const auto shops = move.destinations();
    ASSERT_TRUE(shops);
    QStringList names;
    for (const MoveDestination& d : *shops) names << d.storeCd + QLatin1Char(' ') + d.storeName;
    EXPECT_EQ(names, (QStringList{QStringLiteral("02 강남점"), QStringLiteral("03 부산점")}));
}

TEST_F(StockMoveTest, MoveRowsAsATable)
{
    // The day already holds a correction row of the back office (4) and rows of another shop and day.
    otherRow("01", "20261215", 4, "D");
    // Numbers run per shop and day: counting this row or the next would start the move at 10 or 8,
    // while the correction row 4 does count and makes it 5.
    otherRow("02", "20261215", 9, "M");
    otherRow("01", "20261214", 7, "M");
    StockMove move = logic();
    const QList<MoveLine> lines = {
        line("001", "NB01", "2026", "J", "95", "2"),   // 2026 takes the labels of 2025: slot 7
        line("001", "NB01", "2024", "J", "95", "1"),   // the labels of 2024: slot 6
        line("001", "NB02", "2025", "P", "28", "-1"),  // an exchange line stays negative
        line("001", "NB01", "2025", "J", "A/S", "1"),  // after-sales: every slot 0
    };
    ASSERT_EQ(what(move.save(toShop(lines))), QStringLiteral("done"));
    const QString shop = QStringLiteral(" | 강남점 | 퀠모 교복 강남점 | 서울시 강남구 테헤란로 2 | 02-555-0002 | clerk");
    EXPECT_EQ(rows(), (QStringList{
                          QStringLiteral("5 M 001/1 NB01 2026 O07=2") + shop,
                          QStringLiteral("6 M 001/1 NB01 2024 O06=1") + shop,
                          QStringLiteral("7 M 001/1 NB02 2025 O02=-1") + shop,
                          QStringLiteral("8 M 001/1 NB01 2025 ") + shop,
                      }));

    // The kids' level reads the kids' tables; an external move keeps what was typed.
    StockMove kids = logic("3");
    // The blanks around the name are trimmed, and the same text fills both the short and the full
    // name. The apostrophe, percent sign and underscore must arrive as typed.
    const MoveRequest typed = toReceiver({line("001", "NB01", "2025", "J", "95", "3")}, QStringLiteral(" O'Neil 50%_상사 "),
                                         QStringLiteral("010-1234-5678"), QStringLiteral("경기도 _% 1-2"));
    ASSERT_EQ(what(kids.save(typed)), QStringLiteral("done"));
    EXPECT_EQ(rows().value(4),
              QStringLiteral("9 T 001/1 NB01 2025 O03=3 | O'Neil 50%_상사 | O'Neil 50%_상사 | 경기도 _% 1-2 | 010-1234-5678 | clerk"));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(StockMoveTest, EveryLineThatCannotMoveIsNamedAndNothingIsWritten)
{
    StockMove move = logic();
    // The first line is valid and still must not be stored, since one bad line holds back the
    // whole move. The messages count lines from 1, so they begin at 2.
    const QList<MoveLine> lines = {
        line("001", "NB01", "2025", "J", "95", "1"),
        line("001", "NB01", "2025", "J", "95", "0"),
        line("001", "NB01", "2025", "J", "95", "1.5"),
        line("001", "NB01", "2025", "J", "95", ""),
        line("001", "NB01", "2025", "J", "95", "3000000000"),
        line("001", "NB01", "2025", "J", "200", "1"),
        line("001", "NB03", "2025", "X", "95", "1", "한빛중", "조끼"),
        line("001", "NB01", "2020", "J", "95", "1"),  // before the first table: the calendar year's, which is none
    };
    // 1.5, an empty entry and 3000000000 share this text: the last is above 2,147,483,647, the top
    // of a signed 32-bit integer. Zero is an integer in range and gets a message of its own.
    const QString bad = QStringLiteral("수량은 -2,147,483,648에서 2,147,483,647 사이의 정수여야 합니다.");
    EXPECT_EQ(what(move.save(toShop(lines))),
              QStringLiteral("refused: 다음 줄은 이동할 수 없어 아무것도 등록하지 않았습니다.\r\n"
                             "2행 한빛중 동복자켓 2025년 95: 수량이 0입니다.\r\n"
                             "3행 한빛중 동복자켓 2025년 95: ") + bad + QStringLiteral("\r\n"
                             "4행 한빛중 동복자켓 2025년 95: ") + bad + QStringLiteral("\r\n"
                             "5행 한빛중 동복자켓 2025년 95: ") + bad + QStringLiteral("\r\n"
                             "6행 한빛중 동복자켓 2025년 200: 사이즈표에 없는 사이즈입니다.\r\n"
                             "7행 한빛중 조끼 2025년 95: 사이즈표가 없습니다.\r\n"
                             "8행 한빛중 동복자켓 2020년 95: 사이즈표가 없습니다."));
    EXPECT_EQ(count(QStringLiteral("T_OUTBOUND")), 0);
}

TEST_F(StockMoveTest, ReceiverChecksRefuseBeforeAnythingIsWritten)
{
    const QList<MoveLine> lines = {line("001", "NB01", "2025", "J", "95", "1")};
    StockMove move = logic();
    struct Case {
        MoveRequest request;
        QString outcome;
    } cases[] = {
        {toShop(lines, "", ""), QStringLiteral("refused 8092")},
        {toReceiver(lines, QStringLiteral("상사"), QStringLiteral("  "), QStringLiteral("주소")), QStringLiteral("refused 8091")},
        {toReceiver(lines, QString(), QStringLiteral("02"), QStringLiteral("주소")), QStringLiteral("refused 8091")},
        {toReceiver(lines, QStringLiteral("상사"), QStringLiteral("02"), QString()), QStringLiteral("refused 8091")},
    };
    // A missing shop and a missing receiver field are told apart by their message numbers, and a
    // telephone of blanks alone counts as missing.
    for (const Case& c : cases)
        EXPECT_EQ(what(move.save(c.request)), c.outcome);
    // Thirteen syllables are 26 bytes: one more than the receiver's name column holds.
    const Outcome tooLong = move.save(toReceiver(lines, QString(13, QChar(0xAC00)), QStringLiteral("02"), QStringLiteral("주소")));
    EXPECT_TRUE(tooLong.isRefused());
    EXPECT_TRUE(tooLong.text.contains(QStringLiteral("입고처"))) << tooLong.text.toStdString();
    EXPECT_TRUE(move.save(toReceiver(lines, QStringLiteral("상사"), QString(31, QLatin1Char('1')), QStringLiteral("주소"))).isRefused());
    EXPECT_EQ(count(QStringLiteral("T_OUTBOUND")), 0);
    // Long values that still fit: 12 syllables of two bytes and one letter make 25 bytes for the
    // name, the telephone has 30 digits, and 50 syllables take 100 bytes for the address.
    EXPECT_EQ(what(move.save(toReceiver(lines, QString(12, QChar(0xAC00)) + QLatin1Char('A'), QString(30, QLatin1Char('1')),
                                        QString(50, QChar(0xAC00))))),
              QStringLiteral("done"));
}

TEST_F(StockMoveTest, AFailureAtTheThirdLineWritesNothingAndASecondPressWritesEachLineOnce)
{
    if (onPostgres()) {
        exec(QStringLiteral("CREATE FUNCTION refuse_nb09() RETURNS trigger AS $$ BEGIN IF NEW.UNIFORMCD = 'NB09' THEN"
                            " RAISE EXCEPTION 'line refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER refuse_nb09 BEFORE INSERT ON T_OUTBOUND FOR EACH ROW EXECUTE FUNCTION refuse_nb09()"));
    } else {
        // ABORT undoes only the failing insert and leaves the transaction open, so the first two
        // lines vanish only if the save rolls them back.
        exec(QStringLiteral("CREATE TRIGGER refuse_nb09 BEFORE INSERT ON T_OUTBOUND WHEN NEW.UNIFORMCD = 'NB09'"
                            " BEGIN SELECT RAISE(ABORT, 'line refused'); END"));
    }
    StockMove move = logic();
    const MoveRequest request = toShop({line("001", "NB01", "2025", "J", "95", "1"), line("001", "NB01", "2025", "J", "90", "1"),
                                        line("001", "NB09", "2025", "J", "85", "1"), line("001", "NB01", "2025", "J", "80", "1")});
    EXPECT_EQ(what(move.save(request)), QStringLiteral("failed"));
    EXPECT_EQ(count(QStringLiteral("T_OUTBOUND")), 0);
    EXPECT_EQ(sink.shown.size(), 1);
    sink.shown.clear();

    exec(onPostgres() ? QStringLiteral("DROP TRIGGER refuse_nb09 ON T_OUTBOUND") : QStringLiteral("DROP TRIGGER refuse_nb09"));
    EXPECT_EQ(what(move.save(request)), QStringLiteral("done"));
    EXPECT_EQ(rows().size(), 4);
    // Numbers start at 1, so the failed attempt used none up.
    EXPECT_EQ(column(QStringLiteral("SELECT OUTBOUNDSEQ FROM T_OUTBOUND ORDER BY OUTBOUNDSEQ")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
}

TEST_F(StockMoveTest, TwoConnectionsNumberingTheShopAndDayAtOnce)
{
    if (!onPostgres())
        GTEST_SKIP() << "SQLite's write lock rules the race out";
    // Another terminal (or the back office) stores a row under the number this move just chose.
    int taken = 0;
    OtherConnection other(QStringLiteral("other_terminal"));
    ASSERT_TRUE(other.isOpen()) << qPrintable(other.lastError());
    // Runs when a number has been chosen and before it is stored, which is the gap another
    // terminal can slip into.
    db::setNumberingRaceHook([&](const QString& number) {
        // Just the first number is taken; the retry must find the next one free.
        if (++taken > 1)
            return;
        ASSERT_TRUE(other.exec(QStringLiteral("INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, UNIFORMCD, OUTYYYY,"
                                              " OUTBOUNDGB) VALUES ('01', '01', '20261215', ?, '002', 'NB02', '2025', 'T')"),
                               {number.toInt()}))
            << qPrintable(other.lastError());
    });
    StockMove move = logic();
    const Outcome r = move.save(toShop({line("001", "NB01", "2025", "J", "95", "1"), line("001", "NB01", "2025", "J", "90", "1")}));
    db::setNumberingRaceHook({});
    ASSERT_EQ(what(r), QStringLiteral("done"));
    EXPECT_EQ(column(QStringLiteral("SELECT OUTBOUNDSEQ || ' ' || SCHOOLCD FROM T_OUTBOUND ORDER BY OUTBOUNDSEQ")),
              (QStringList{QStringLiteral("1 002"), QStringLiteral("2 001"), QStringLiteral("3 001")}));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(StockMoveTest, SlipsOfBothKindsAgainstGoldenFiles)
{
    StockMove move = logic();
    const QDateTime at(QDate(2026, 12, 16), QTime(9, 5));
    const QList<MoveLine> lines = {line("001", "NB01", "2025", "J", "95", "1", "ABC", "XY"),
                                   line("001", "NB01", "2025", "J", "90", "-2", "가나다라마바", "동복자켓(남)이름이아주긺")};
    const MoveRequest internal = toShop(lines);
    const QString text = move.slipText(internal, at);
    const QStringList split = text.split(QStringLiteral("\r\n"));
    // The item lines under the dash rule: 41 bytes each, cut where a value is too long.
    const int dash = int(split.indexOf(kDash));
    ASSERT_GT(dash, 0);
    // The columns are 10 bytes for the school, 17 for the item, 7 for year mark and size and 7 for
    // the quantity: 41 in all. ABC takes 3 and gets 7 blanks, XY takes 2 and gets 15.
    EXPECT_EQ(split.at(dash + 1), QStringLiteral("ABC") + sp(7) + QStringLiteral("XY") + sp(15) + QStringLiteral(" 5N  95")
                                      + sp(6) + QStringLiteral("1"));
    // Cutting goes by whole characters. Six syllables are 12 bytes, so the school loses the last
    // one; the item stops at 16 bytes because the next syllable would need 18, and one blank fills
    // the 17th.
    EXPECT_EQ(split.at(dash + 2), QStringLiteral("가나다라마동복자켓(남)이름") + sp(1) + QStringLiteral(" 5N  90") + sp(5)
                                      + QStringLiteral("-2"));
    EXPECT_EQ(cp949::byteLength(split.at(dash + 2)), 41);
    EXPECT_EQ(split.mid(dash + 3), (QStringList{QString(), kRule, QString()}));
    // The receiver is the full name of the shop master, not the button's short name.
    EXPECT_TRUE(split.contains(QStringLiteral("\x1b" "E\x01" "입고처 :  퀠모 교복 강남점") + sp(4) + QStringLiteral("\x1b" "E") + QChar(0)));

    ASSERT_EQ(what(move.printSlip(session.printer, internal, at)), QStringLiteral("done"));
    const QByteArray in = printed();
    // The printer sends the empty piece after the last line end as a line of its own.
    EXPECT_EQ(in, cp949::encode(text + QStringLiteral("\r\n")) + kEnd);
    EXPECT_EQ(in, golden(QStringLiteral("move_internal.bin"), in));

    const MoveRequest external = toReceiver(lines, QStringLiteral("O'Neil 상사"), QStringLiteral("010-1234-5678"),
                                            QStringLiteral("경기도 수원시 1"));
    ASSERT_EQ(what(move.printSlip(session.printer, external, at)), QStringLiteral("done"));
    const QByteArray out = printed();
    EXPECT_EQ(out, golden(QStringLiteral("move_external.bin"), out));
    // dash was found in the internal slip; it fits here too because the part above the item lines
    // has the same number of lines in both.
    const QStringList tail = move.slipText(external, at).split(QStringLiteral("\r\n")).mid(dash + 3);
    // The external slip closes with the bank account from the session, on two lines padded to 42
    // bytes; the first is 27 bytes of text and 15 blanks.
    EXPECT_EQ(tail, (QStringList{QString(), kRule, QStringLiteral("입금계좌 : 국민은행  홍길동") + sp(15),
                                 sp(11) + QStringLiteral("123-456-789012") + sp(17), kRule, QString()}));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(StockMoveTest, APrinterThatFailsIsSaidAndOneOfNoKnownKindPrintsNothingSilently)
{
    StockMove move = logic();
    const MoveRequest request = toShop({line("001", "NB01", "2025", "J", "95", "1")});
    const QDateTime at(QDate(2026, 12, 16), QTime(9, 5));
    // The text tells the user that the move itself is registered, because printing comes after the
    // save and its failure does not undo it.
    const QString failure = QStringLiteral("refused: 정상적으로 물류이동이 등록되었습니다.\r\n하지만 프린터에 문제가 생겨 이동 전표 출력을 못 합니다.");

    session.store.prtType = QStringLiteral("T");
    EXPECT_EQ(what(move.printSlip(session.printer, request, at)), QStringLiteral("done"));
    EXPECT_TRUE(printed().isEmpty());

    session.store.prtType = QStringLiteral("P");
    home.setIni(QStringLiteral("PRINTER/RECEIPTFILE"), QStringLiteral("/dev/full"));  // opens, every write fails
    EXPECT_EQ(what(move.printSlip(session.printer, request, at)), failure);

    session.store.prtType = QStringLiteral("C");
    // This path fails already when the file is opened, the one above only when writing; both must
    // end in the same text.
    home.setIni(QStringLiteral("PRINTER/RECEIPTFILE"), home.filePath(QStringLiteral("no/such/folder/receipt.bin")));
    EXPECT_EQ(what(move.printSlip(session.printer, request, at)), failure);
}

}  // namespace
