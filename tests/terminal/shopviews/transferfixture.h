/*
 * Fills the test database for tests about goods moved between shops, on top of the brand, clock
 * and session that TerminalTest prepares. SetUp writes shops, schools, items, the rows saying who
 * wears what, and size tables through small insert helpers, then points the session at shop 01. It
 * adds no moves: a test calls move for single rows or december for a ready month. Items are keyed
 * by separate parts, while a move names its item by those parts joined, so season N, divide B,
 * sequence 01 and common sequence 01 become NB0101.
 */
#pragma once

#include "terminalfixture.h"

#include <QStringList>

// Shops 01 "본점" (opened) and 02 "강남점" of brand 01 and 09 of brand 02; the schools 한빛중 (middle,
// mixed), 누리고 (high, boys) and 꼬마 (kids); the items they wear with the brand's 2025 size tables,
// a common name tag worn at two schools, and the moves of December 2026 each test adds.
class TransferTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        // Brand 01 already comes from the base SetUp, so only the second brand is added here.
        exec(QStringLiteral("INSERT INTO C_BRAND (COMPANY, BRANDCD, BRANDNAME, USEYN) VALUES ('01', '02', '다른브랜드', 'Y')"));
        shop("01", "본점", "01", "2026");
        shop("02", "강남점", "01", "");
        shop("09", "타사점", "02", "");
        school("001", "한빛중", "1", "3");
        school("002", "누리고", "2", "1");
        school("003", "꼬마", "3", "3");
        // Each text is a two-digit shop code followed by a three-digit school code: "02003" links
        // shop 02 to school 003.
        for (const char* pair : {"01001", "01002", "02001", "02003", "09001"})
            exec(QStringLiteral("INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD, USEYN) VALUES ('01', ?, ?, 'Y')"),
                 {QString::fromLatin1(pair).left(2), QString::fromLatin1(pair).mid(2)});
        item("N", "B", "01", "", "동복자켓(남)", "J", "1", "0", "Y");
        item("N", "G", "01", "", "동복자켓(여)", "J", "1", "0", "Y");
        item("A", "U", "01", "", "셔츠", "T", "2", "1", "Y");
        item("N", "B", "01", "01", "명찰", "T", "3", "0", "Y");
        item("N", "B", "05", "", "폐기바지", "J", "1", "0", "N");
        item("S", "U", "02", "", "하복티", "T", "1", "1", "Y");
        wears("001", "N", "1", "B", "01", "");
        wears("001", "N", "2", "G", "01", "");
        // The shirt is one unisex item (divide U) worn under both sudivide 1 and 2, so the two
        // columns of a row need not agree. The jackets have a separate item for each.
        wears("001", "A", "1", "U", "01", "");
        wears("001", "A", "2", "U", "01", "");
        wears("001", "N", "1", "B", "05", "");
        wears("001", "S", "1", "U", "02", "");
        wears("002", "N", "1", "B", "01", "");
        // The tag differs from the jacket NB01 only by its common sequence, which makes NB01 a
        // prefix of NB0101. Matching a move to its item by the first four characters would confuse
        // the two.
        wears("001", "N", "1", "B", "01", "01");
        wears("002", "N", "1", "B", "01", "01");
        wears("003", "N", "1", "B", "01", "");
        QStringList cols;
        for (int i = 1; i <= 24; ++i) cols << QStringLiteral("C%1").arg(i, 2, 10, QLatin1Char('0'));
        // The first size of each table is a marker naming its own tab, year and scope, so J25H can
        // only have come from tab J of 2025, scope H. A test can then tell from one heading which
        // table was read.
        const auto table = [&](const char* year, const char* scope, const char* tab, const char* first) {
            // The texts go into the SQL as quoted literals, not as bound values, so a marker must
            // not contain an apostrophe. Three sizes are filled and the rest padded with empty
            // texts, giving one value for each of the columns C01 to C24.
            QStringList values{QStringLiteral("'%1'").arg(QString::fromUtf8(first)), QStringLiteral("'B'"), QStringLiteral("'C'")};
            while (values.size() < 24) values << QStringLiteral("''");
            exec(QStringLiteral("INSERT INTO C_BRANDSIZE (COMPANY, BRANDCD, YYYY, TEENSCOPE, SIZETAB, %1) VALUES ('01', '01', '%2', '%3', '%4', %5)")
                     .arg(cols.join(QStringLiteral(", ")), QString::fromUtf8(year), QString::fromUtf8(scope), QString::fromUtf8(tab),
                          values.join(QStringLiteral(", "))));
        };
        table("2025", "H", "J", "J25H");
        table("2025", "H", "T", "T25H");
        table("2025", "L", "J", "J25L");
        table("2026", "H", "J", "J26H");
        table("2026", "H", "P", "P26H");
        table("2026", "H", "T", "T26H");
        table("2026", "L", "J", "J26L");

        // The session is filled by hand, without going through an opening screen, and must agree
        // with the C_STORE and C_BRAND rows for shop 01.
        session.store.storeCd = QStringLiteral("01");
        session.store.storeName = QStringLiteral("본점");
        session.store.brandCd = QStringLiteral("01");
        session.store.brandName = QStringLiteral("퀠모");
    }

    void shop(const char* code, const char* name, const char* brand, const char* year)
    {
        exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, STORENAME, BRANDCD, USEYN, CURRYYYY) VALUES ('01', ?, ?, ?, 'Y', ?)"),
             {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(brand), QString::fromUtf8(year)});
    }
    void school(const char* code, const char* name, const char* level, const char* divide)
    {
        exec(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL, SCHOOLDIVIDE, USEYN) VALUES ('01', ?, ?, ?, ?, 'Y')"),
             {QString::fromUtf8(code), QString::fromUtf8(name), QString::fromUtf8(level), QString::fromUtf8(divide)});
    }
    void item(const char* season, const char* divide, const char* seq, const char* comSeq, const char* name, const char* sizeTab,
              const char* subMain, const char* mix, const char* use)
    {
        exec(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNIFORMNAME, SIZETAB, SUBMAIN, UNITYPE,"
                            " MIXUNIFORM, USEYN, DISP_SEQ) VALUES ('01', ?, ?, ?, ?, ?, ?, ?, '01', ?, ?, 1)"),
             {QString::fromUtf8(season), QString::fromUtf8(divide), QString::fromUtf8(seq), QString::fromUtf8(comSeq),
              QString::fromUtf8(name), QString::fromUtf8(sizeTab), QString::fromUtf8(subMain), QString::fromUtf8(mix),
              QString::fromUtf8(use)});
    }
    void wears(const char* school, const char* season, const char* sudivide, const char* divide, const char* seq, const char* comSeq)
    {
        exec(QStringLiteral("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SEASON, SUDIVIDE, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, USEYN,"
                            " DISP_SEQ) VALUES ('01', ?, ?, ?, ?, ?, ?, 'Y', 1)"),
             {QString::fromUtf8(school), QString::fromUtf8(season), QString::fromUtf8(sudivide), QString::fromUtf8(divide),
              QString::fromUtf8(seq), QString::fromUtf8(comSeq)});
    }
    // A move of one unit in the slot given (1..24).
    void move(const char* store, const char* day, int seq, const char* kind, const char* school, const char* sudivide,
              const char* item, const char* receiver, int slot = 1, int qty = 1, const char* year = "2025")
    {
        // A column name cannot be bound, so the slot is formatted into the statement: slot 3
        // becomes O03. The values are bound in column order, which puts the receiver before the
        // kind although the parameters come the other way round. The receiver is stored as a name,
        // not as a shop code.
        exec(QStringLiteral("INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, OUTYYYY,"
                            " O%1, INBOUNDSTORE, OUTBOUNDGB) VALUES ('01', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
                 .arg(slot, 2, 10, QLatin1Char('0')),
             {QString::fromUtf8(store), QString::fromUtf8(day), seq, QString::fromUtf8(school), QString::fromUtf8(sudivide),
              QString::fromUtf8(item), QString::fromUtf8(year), qty, QString::fromUtf8(receiver), QString::fromUtf8(kind)});
    }
    // The month's moves: two of one item to one shop on one day, an external one beside them, a
    // unisex item, the name tag of two schools, one of the brand's other shop, and moves that are
    // not listed (another brand, a correction, an item out of use).
    void december()
    {
        // These two rows differ only in sequence, slot and quantity: 1 in slot 1 and 2 in slot 2,
        // so together they make 3 units. Sequences start again at 1 for each shop and day.
        move("01", "20261210", 1, "M", "001", "1", "NB01", "강남점", 1, 1);
        move("01", "20261210", 2, "M", "001", "1", "NB01", "강남점", 2, 2);
        // The receiver's apostrophe shows whether the name survives being used as a value in a
        // query.
        move("01", "20261210", 3, "T", "001", "1", "NB01", "O'Neil 상사", 1, 5);
        move("01", "20261210", 4, "M", "001", "", "AU01", "강남점", 3, 1);
        // The same tag goes to the same shop on the same day for two schools, 1 unit for 001 and 2
        // for 002, so only the school tells the rows apart.
        move("01", "20261211", 1, "M", "001", "1", "NB0101", "강남점", 1, 1);
        move("01", "20261211", 2, "M", "002", "1", "NB0101", "강남점", 1, 2);
        move("02", "20261211", 1, "M", "001", "1", "NB01", "본점", 4, 3);
        move("09", "20261211", 1, "M", "001", "1", "NB01", "본점");
        move("01", "20261211", 3, "D", "001", "1", "NB01", "");
        move("01", "20261211", 4, "M", "001", "1", "NB05", "강남점");
        // A negative quantity: it lowers what the external receiver has for school 002 by one in
        // slot 2, and a sum over shop 01's external moves gives 5 - 1 = 4.
        move("01", "20261212", 1, "T", "002", "1", "NB01", "O'Neil 상사", 2, -1);
    }
};
