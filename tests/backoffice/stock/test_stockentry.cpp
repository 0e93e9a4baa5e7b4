/*
 * Checks how stock is registered and corrected, from the rows a StockEntry offers to the records
 * its save leaves in the database. SetUp adds known stock to the fixture's data. A test that saves
 * then adjusts it, lets request() load the rows and fill in typed texts, passes the result to save
 * and reads the records back with written(). Registrations go to T_INBOUND and corrections to
 * T_OUTBOUND, both with kind 'D'. Stock must be in place before request() runs, because a
 * correction is reckoned against the stock loaded there. Refusals come back in the Outcome and
 * leave the fixture's sink of shown messages empty.
 */
#include "stockfixture.h"

#include "login.h"
#include "stockentry.h"

#include <QSqlDatabase>
#include <QSqlQuery>

#include <functional>

namespace {

// Numbers the slots with two digits, so "C" gives "C01, C02, ..." up to kSizeSlots. The inserts
// bind their quantities in this same order.
QString slotColumns(const char* prefix)
{
    QStringList s;
    for (int k = 1; k <= kSizeSlots; ++k)
        s << QStringLiteral("%1%2").arg(QLatin1String(prefix)).arg(k, 2, 10, QLatin1Char('0'));
    return s.join(QStringLiteral(", "));
}

// A row as "<school> <gender> <code> <year mark> <kind> <table> <slot:qty,...|-> <year> <school code>".
QString shown(const EntryRow& r)
{
    // Only slots with a quantity are listed, and they count from 1 while the list is indexed from
    // 0: 3, 0, 0, 0, -2 reads "1:3,5:-2".
    QStringList q;
    for (int k = 0; k < r.quantities.size(); ++k)
        if (r.quantities.at(k) != 0)
            q << QStringLiteral("%1:%2").arg(k + 1).arg(r.quantities.at(k));
    return QStringList{r.schoolName, r.gender, r.itemCd, r.yearMark, r.gubun, r.sizeTab,
                       q.isEmpty() ? QStringLiteral("-") : q.join(QLatin1Char(',')), r.yyyy, r.schoolCd}
        .join(QLatin1Char(' '));
}

}  // namespace

// The fixture's shop 01 with a third school 003 (level 2); the common name tag NB0101 is worn at all
// three schools. Stock of this year: the jacket 3 in slot 1 and -2 in slot 5 (a move), the name
// tag 4 + 1 + 2 under the three schools, the girls' jacket 1 in slot 3, the shirt both genders wear
// 7, the trousers none.
class StockEntryTest : public StockFixture {
protected:
    void SetUp() override
    {
        StockFixture::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it has to be
        // checked before the inserts below build on its data.
        if (HasFatalFailure())
            return;
        // Every item of the fixture has a display order (the item without one is a test's own).
        exec(QStringLiteral("UPDATE C_UNIFORM SET DISP_SEQ = 1"));
        exec(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL, USEYN) VALUES ('01', '003', ?, '2', 'Y')"),
             {u("새솔고")});
        exec(QStringLiteral("INSERT INTO C_STORESCHOOL (COMPANY, STORECD, SCHOOLCD) VALUES ('01', '01', '003')"));
        wear(QStringLiteral("002"), QStringLiteral("1NB0101"), 2);
        wear(QStringLiteral("003"), QStringLiteral("1NB0101"), 1);
        base(QStringLiteral("001"), QStringLiteral("NB01"), y(0), 1, 3);
        // The move takes 2 out of slot 5, where the base stock holds nothing; that is how the
        // jacket gets its -2.
        outbound(day(0), 1, QStringLiteral("M"), QStringLiteral("001"), QStringLiteral("NB01"), y(0), 5, 2);
        // Over the three schools slot 1 adds up to 4 + 1 = 5 and slot 2 holds 2, the "1:5,2:2"
        // expected of the merged tag.
        base(QStringLiteral("001"), QStringLiteral("NB0101"), y(0), 1, 4);
        base(QStringLiteral("002"), QStringLiteral("NB0101"), y(0), 1, 1);
        base(QStringLiteral("003"), QStringLiteral("NB0101"), y(0), 2, 2);
        base(QStringLiteral("001"), QStringLiteral("NG01"), y(0), 3, 1);
        base(QStringLiteral("001"), QStringLiteral("AU01"), y(0), 1, 7);
    }

    // One value for each slot column in column order: qty at the slot, counted from 1, and 0
    // elsewhere. The length must match the placeholders of the inserts.
    static QVariantList slots(int slot, int qty)
    {
        QVariantList q;
        for (int k = 1; k <= kSizeSlots; ++k)
            q << (k == slot ? qty : 0);
        return q;
    }
    // Each call inserts a record with a single filled slot. A test that needs several slots of one
    // line updates that record afterwards.
    void base(const QString& school, const QString& code, const QString& yyyy, int slot, int qty)
    {
        exec(QStringLiteral("INSERT INTO T_BASSTOCKQTY (COMPANY, STORECD, SCHOOLCD, UNIFORMCD, YYYY, %1) VALUES ('01', '01', ?, ?, ?, %2)")
                 .arg(slotColumns("C"), db::placeholders(kSizeSlots)),
             SqlParams{school, code, yyyy} + slots(slot, qty));
    }
    // The kind is bound after the year, as in the column list, although it is the third argument.
    // A positive qty lowers the stock and a negative one raises it.
    void outbound(const QString& dt, int seq, const QString& gb, const QString& school, const QString& code, const QString& yyyy,
                  int slot, int qty)
    {
        exec(QStringLiteral("INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, UNIFORMCD, OUTYYYY, "
                            "OUTBOUNDGB, %1) VALUES ('01', '01', ?, ?, ?, ?, ?, ?, %2)")
                 .arg(slotColumns("O"), db::placeholders(kSizeSlots)),
             SqlParams{dt, seq, school, code, yyyy, gb} + slots(slot, qty));
    }

    // The first tab's filters: shop 01, this year, any contract, main and sub items.
    InventoryFilter filter() const
    {
        // The years are given by their last two digits. The filter test starts from these settings
        // and changes one condition at a time.
        InventoryFilter f;
        f.storeCd = QStringLiteral("01");
        f.brandCd = QStringLiteral("01");
        f.yearFrom = f.yearTo = y(0).right(2);
        f.contractPos = 1;
        return f;
    }
    QStringList rows(EntryMode mode, const InventoryFilter& f, const QString& school)
    {
        // ASSERT macros need a void function, so a failed read is reported with EXPECT and yields
        // an empty list.
        const auto r = logic.rows(mode, f, school, y(0));
        EXPECT_TRUE(r.has_value());
        QStringList out;
        if (r)
            for (const EntryRow& e : *r)
                out << shown(e);
        return out;
    }
    // The loaded rows of a school, ready to be saved with `typed` (per row, its 24 texts; rows not
    // named stay empty).
    EntrySave request(EntryMode mode, const QString& school, const QMap<QString, QStringList>& typed)
    {
        EntrySave s;
        s.mode = mode;
        // The save takes its date with dashes, while the fixture keeps today as eight digits.
        s.regDate = QDate::fromString(today, QStringLiteral("yyyyMMdd")).toString(QStringLiteral("yyyy-MM-dd"));
        s.storeCd = QStringLiteral("01");
        const auto loaded = logic.rows(mode, filter(), school, y(0));
        EXPECT_TRUE(loaded.has_value());
        if (!loaded)
            return s;
        const bool correction = mode == EntryMode::Correction;
        // Correction rows come in pairs, the stock first and the line to type into second. The
        // loop therefore visits 1, 3, 5 and so on, and takes the stock from the row before: row 3
        // goes with the quantities of row 2. Registration rows stand alone, so each is taken and
        // its stock stays empty.
        for (int i = correction ? 1 : 0; i < loaded->size(); i += correction ? 2 : 1) {
            const EntryRow& e = loaded->at(i);
            EntrySaveRow row{e.schoolCd, e.schoolName, e.gender, e.itemCd, e.itemName, e.yyyy, e.sizeTab, {}, {}};
            if (correction)
                row.stock = loaded->at(i - 1).quantities;
            // The texts are looked up by item code alone; if two loaded rows share a code, both
            // get them.
            row.typed = typed.value(e.itemCd);
            // A short list is filled up with empty texts, which count as not typed. The tests can
            // then also change single slots by index.
            while (row.typed.size() < kSizeSlots)
                row.typed << QString();
            s.rows << row;
        }
        return s;
    }
    // Written rows of a table as "<seq> <school> <gender> <code> <slot:qty,...|->".
    QStringList written(const char* table)
    {
        // Only records of kind 'D' are read, so the fixture's move and the receipts that tests
        // plant stay out of the result. The two tables name their columns alike apart from the
        // prefix, which lets one statement serve both.
        const bool out = QLatin1String(table) == QLatin1String("T_OUTBOUND");
        const QString prefix = out ? QStringLiteral("O") : QStringLiteral("I");
        const QString sql = QStringLiteral("SELECT %1SEQ AS SEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, %2 FROM %3 WHERE %4 = 'D' ORDER BY %1SEQ")
                                .arg(out ? QStringLiteral("OUTBOUND") : QStringLiteral("INBOUND"), slotColumns(out ? "O" : "I"),
                                     QLatin1String(table), out ? QStringLiteral("OUTBOUNDGB") : QStringLiteral("INBOUNDGB"));
        RecordSet rs;
        long n = 0;
        EXPECT_TRUE(gfbSqlSelectDB(sql, {}, rs, n));
        QStringList lines;
        for (int r = 0; r < rs.rowCount(); ++r) {
            QStringList q;
            for (int k = 1; k <= kSizeSlots; ++k) {
                const qint64 v = rs.number(r, QStringLiteral("%1%2").arg(prefix).arg(k, 2, 10, QLatin1Char('0')));
                if (v != 0)
                    q << QStringLiteral("%1:%2").arg(k).arg(v);
            }
            lines << QStringList{rs.text(r, QStringLiteral("SEQ")), rs.text(r, QStringLiteral("SCHOOLCD")), rs.text(r, QStringLiteral("SUDIVIDE")),
                                 rs.text(r, QStringLiteral("UNIFORMCD")), q.isEmpty() ? QStringLiteral("-") : q.join(QLatin1Char(','))}
                         .join(QLatin1Char(' '));
        }
        return lines;
    }
    // The year mark is the last digit of the year and an N: 2025 gives "5N".
    QString st() const { return QString::number(year % 10) + QStringLiteral("N"); }

    StockEntry logic;
};

// The rows of a pair differ only in their kind and quantities. The common tag forms one pair for
// the whole shop and comes first; its school code is 003, the highest of the three merged. Within
// a school the rows run by gender and then by size table, so the boys' trousers (P) stand before
// the girls' jacket (J).
TEST_F(StockEntryTest, CorrectionRowsPairEachLineAndMergeTheCommonItemOverTheShop)
{
    const QString common = u("공통"), jk = u("한빛중"), star = u("별초");
    const QString Y = y(0);
    const QStringList all{
        common + " 남 NB0101 " + st() + " 재고 J 1:5,2:2 " + Y + " 003",
        common + " 남 NB0101 " + st() + " 보정 J - " + Y + " 003",
        jk + " 남 NB01 " + st() + " 재고 J 1:3,5:-2 " + Y + " 001",
        jk + " 남 NB01 " + st() + " 보정 J - " + Y + " 001",
        jk + " 남 NB02 " + st() + " 재고 P - " + Y + " 001",
        jk + " 남 NB02 " + st() + " 보정 P - " + Y + " 001",
        jk + " 여 NG01 " + st() + " 재고 J 3:1 " + Y + " 001",
        jk + " 여 NG01 " + st() + " 보정 J - " + Y + " 001",
        star + " 남 NB01 " + st() + " 재고 J - " + Y + " 002",
        star + " 남 NB01 " + st() + " 보정 J - " + Y + " 002",
    };
    EXPECT_EQ(rows(EntryMode::Correction, filter(), QStringLiteral("**")), all)
        << "the shirt both genders wear gives none; the trousers without stock still give their pair";
    EXPECT_EQ(rows(EntryMode::Correction, filter(), QStringLiteral("002")), (QStringList{all[0], all[1], all[8], all[9]}))
        << "one school: its own items, and the common tag with the shop's whole stock of it";

    // Two years, the boxes in either order.
    InventoryFilter reversed = filter();
    // `reversed` runs from last year to this one and `forward` from this year to last. Both must
    // give the same list.
    reversed.yearFrom = y(-1).right(2);
    reversed.yearTo = y(0).right(2);
    InventoryFilter forward = reversed;
    std::swap(forward.yearFrom, forward.yearTo);
    const QStringList twoYears = rows(EntryMode::Correction, forward, QStringLiteral("001"));
    EXPECT_EQ(rows(EntryMode::Correction, reversed, QStringLiteral("001")), twoYears);
    // Four items, two years and two rows to a pair make 16. The tag fills rows 0 to 3, so the
    // jacket's pair of this year begins at 4 and that of last year at 6.
    ASSERT_EQ(twoYears.size(), 16);
    EXPECT_TRUE(twoYears[4].contains(" " + Y + " ")) << "the newest year first within an item";
    EXPECT_TRUE(twoYears[6].contains(" " + y(-1) + " "));
    EXPECT_TRUE(sink.shown.isEmpty());
}

// The quantities stay empty even where stock exists, such as the jacket's 3 in slot 1. The tag
// carries 003 here too, although only school 001 is asked for.
TEST_F(StockEntryTest, RegistrationRowsAreOnePerLineAndShowNoStock)
{
    const QString common = u("공통"), jk = u("한빛중");
    const QString Y = y(0);
    EXPECT_EQ(rows(EntryMode::Registration, filter(), QStringLiteral("001")),
              (QStringList{common + " 남 NB0101 " + st() + " 재고 J - " + Y + " 003",
                           jk + " 남 NB01 " + st() + " 재고 J - " + Y + " 001",
                           jk + " 남 NB02 " + st() + " 재고 P - " + Y + " 001",
                           jk + " 여 NG01 " + st() + " 재고 J - " + Y + " 001"}));
    const auto loaded = logic.rows(EntryMode::Registration, filter(), QStringLiteral("001"), Y);
    ASSERT_TRUE(loaded && !loaded->isEmpty());
    // The jacket is at index 1, after the tag's single row. In the correction list below the tag
    // takes two rows, so the same jacket is at 2.
    EXPECT_EQ(loaded->at(1).key, QStringLiteral("001") + jk + u("남") + QStringLiteral("NB01")) << "the key begins with the code";
    const auto pairs = logic.rows(EntryMode::Correction, filter(), QStringLiteral("001"), Y);
    ASSERT_TRUE(pairs && pairs->size() > 2);
    EXPECT_EQ(pairs->at(2).key, jk + QStringLiteral("001") + u("남") + QStringLiteral("NB01")) << "the key begins with the name";

    // No shop, no mode or no school: nothing, and nothing read.
    InventoryFilter none = filter();
    // Only the shop is cleared. The brand is still set, and that alone must not list anything.
    none.storeCd.clear();
    EXPECT_TRUE(rows(EntryMode::Registration, none, QStringLiteral("**")).isEmpty());
    EXPECT_TRUE(rows(EntryMode::None, filter(), QStringLiteral("**")).isEmpty());
    EXPECT_TRUE(sink.shown.isEmpty());
}

// An item saved on screen 115 has no display order until screen 155 gives it one. The lines were
// matched on their display order, so such an item gave no row: its stock could be neither
// registered nor corrected. A missing order matches a missing one, and the item lists after the
// ordered items of its group (here after the jacket, whose name sorts later).
TEST_F(StockEntryTest, AnItemWithoutADisplayOrderIsRegisteredAndCorrectedAfterTheOrderedOnes)
{
    // Added after SetUp has handed out the display orders, so this item keeps a NULL one. The
    // ASSERT below confirms it, since the test would prove nothing with an order set.
    item("N", "B", "03", "", "가운", "J", "1", "01");
    wear(QStringLiteral("001"), QStringLiteral("1NB03"), 8);
    ASSERT_EQ(count(QStringLiteral("C_UNIFORM"), QStringLiteral("UNIFORMSEQ = '03' AND DISP_SEQ IS NULL")), 1);
    const QString common = u("공통"), jk = u("한빛중");
    const QString Y = y(0);
    EXPECT_EQ(rows(EntryMode::Registration, filter(), QStringLiteral("001")),
              (QStringList{common + " 남 NB0101 " + st() + " 재고 J - " + Y + " 003",
                           jk + " 남 NB01 " + st() + " 재고 J - " + Y + " 001",
                           jk + " 남 NB03 " + st() + " 재고 J - " + Y + " 001",
                           jk + " 남 NB02 " + st() + " 재고 P - " + Y + " 001",
                           jk + " 여 NG01 " + st() + " 재고 J - " + Y + " 001"}));

    // T_INBOUND has no records yet, so the number is 1. The blank second slot adds nothing to the
    // line.
    const Outcome r = logic.save(request(EntryMode::Registration, QStringLiteral("001"), {{QStringLiteral("NB03"), {"2", "", "4"}}}));
    ASSERT_TRUE(r.ok()) << r.text.toStdString();
    EXPECT_EQ(written("T_INBOUND"), QStringList{"1 001 1 NB03 1:2,3:4"});

    const QStringList pairs = rows(EntryMode::Correction, filter(), QStringLiteral("001"));
    // Five items give 10 rows. The tag's pair is passed over, and the next four rows hold the
    // jacket and the new item.
    ASSERT_EQ(pairs.size(), 10);
    EXPECT_EQ(pairs.mid(2, 4), (QStringList{jk + " 남 NB01 " + st() + " 재고 J 1:3,5:-2 " + Y + " 001",
                                            jk + " 남 NB01 " + st() + " 보정 J - " + Y + " 001",
                                            jk + " 남 NB03 " + st() + " 재고 J 1:2,3:4 " + Y + " 001",
                                            jk + " 남 NB03 " + st() + " 보정 J - " + Y + " 001"}));
    // Counted 1 in slot 1: the difference goes out as a correction.
    const Outcome c = logic.save(request(EntryMode::Correction, QStringLiteral("001"), {{QStringLiteral("NB03"), {"1", "", "4"}}}));
    // Slot 1 gives 2 - 1 = 1. Slot 3 was counted as it stood, 4 - 4 = 0, and so does not appear.
    ASSERT_TRUE(c.ok()) << c.text.toStdString();
    EXPECT_EQ(written("T_OUTBOUND"), QStringList{"2 001 1 NB03 1:1"}) << "numbered after the day's move";
    EXPECT_TRUE(sink.shown.isEmpty());
}

// The items are compared in order, so a change of sorting fails a case as well. The tag's school
// code tells which schools are left in the merge: 003 as long as that school passes the filter,
// 002 when it drops out.
TEST_F(StockEntryTest, FiltersAndContractsNarrowBothHalves)
{
    // A contract of this year for 002 that ended yesterday, and one for 003 valid today.
    const auto iso = [this](int offset) {
        return QDate::fromString(today, QStringLiteral("yyyyMMdd")).addDays(offset).toString(QStringLiteral("yyyy-MM-dd"));
    };
    // Both contracts began 30 days ago, so only the end date separates 002 from 003. School 001
    // has no contract at all.
    exec(QStringLiteral("INSERT INTO C_G2B (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD, STARTDT, ENDDT) VALUES "
                        "('01', ?, 'N', '01', '002', ?, ?), ('01', ?, 'N', '01', '003', ?, ?)"),
             {y(0), iso(-30), iso(-1), y(0), iso(-30), iso(30)});
    using Tweak = std::function<void(InventoryFilter&)>;
    // Gender, level, kind and season are set as a position together with a code; the contract has
    // a position only and the item a code only. The item code NB01 also brings the sub item
    // NB0101.
    const struct {
        const char* why;
        Tweak tweak;
        QStringList items;  // item code and school code of each stock row
    } cases[] = {
        {"with a contract valid today: the tag of 003 alone", [](InventoryFilter& f) { f.contractPos = 3; }, {"NB0101/003"}},
        {"without one: an ended contract counts as none",
         [](InventoryFilter& f) { f.contractPos = 2; }, {"NB0101/002", "NB01/001", "NB02/001", "NG01/001", "NB01/002"}},
        {"girls", [](InventoryFilter& f) { f.genderPos = 2; f.genderCd = QStringLiteral("G"); }, {"NG01/001"}},
        {"the kids' level", [](InventoryFilter& f) { f.levelPos = 3; f.levelCd = QStringLiteral("3"); }, {"NB0101/002", "NB01/002"}},
        {"the jacket with its tag", [](InventoryFilter& f) { f.itemCd = QStringLiteral("NB01"); }, {"NB0101/003", "NB01/001", "NB01/002"}},
        {"the sub items", [](InventoryFilter& f) { f.itemKindPos = 2; f.itemKindCd = QStringLiteral("2"); }, {"NB0101/003"}},
        {"summer", [](InventoryFilter& f) { f.seasonPos = 2; f.seasonCd = QStringLiteral("S"); }, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        InventoryFilter f = filter();
        c.tweak(f);
        const auto r = logic.rows(EntryMode::Correction, f, QStringLiteral("**"), y(0));
        ASSERT_TRUE(r.has_value());
        QStringList items;
        // Each pair is counted once, by its stock row.
        for (const EntryRow& e : *r)
            if (e.gubun == u("재고"))
                items << e.itemCd + QLatin1Char('/') + e.schoolCd;
        QStringList expected;
        for (const QString& i : c.items)
            expected << i;
        EXPECT_EQ(items, expected);
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}

// The last digit of the year leads each label, so in 2025 the two J tables, of last year and this
// one, begin with 4J1 and 5J1. The kids' tables have a k in front.
TEST_F(StockEntryTest, HeaderRowsFollowTheLevelsScopeAndTheChosenShop)
{
    // The year is lowered before the digit is taken, so 2030 gives 9 and not -1.
    const QString last = QString::number((year - 1) % 10), now = QString::number(year % 10);
    const struct {
        const char* why;
        QString store, brand, levelCd;
        int levelPos;
        QStringList first;  // each header row's size table and first label
    } cases[] = {
        {"all levels: the teen tables", QStringLiteral("01"), QStringLiteral("01"), {}, 0,
         {"J " + last + "J1", "J " + now + "J1", "P " + now + "P1", "T " + now + "T1"}},
        {"the kids' level by its code", QStringLiteral("01"), QStringLiteral("01"), QStringLiteral("3"), 3,
         {"J k" + last + "J1", "J k" + now + "J1", "P k" + now + "P1", "T k" + now + "T1"}},
        {"no shop: the brand's shops", {}, QStringLiteral("01"), {}, 0,
         {"J " + last + "J1", "J " + now + "J1", "P " + now + "P1", "T " + now + "T1"}},
        {"a brand without tables", QStringLiteral("02"), QStringLiteral("02"), {}, 0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        InventoryFilter f = filter();
        f.storeCd = c.store;
        f.brandCd = c.brand;
        f.levelCd = c.levelCd;
        f.levelPos = c.levelPos;
        const auto rows = logic.headerRows(f);
        ASSERT_TRUE(rows.has_value());
        QStringList got;
        for (const SizeTableLabels& h : *rows)
            got << h.sizeTab + QLatin1Char(' ') + h.labels.value(0);
        EXPECT_EQ(got, c.first);
    }
}

// Counted S - C per typed slot, as the table of the save promises; an untyped row keeps its stock.
TEST_F(StockEntryTest, CorrectionWritesStockMinusCountForEveryTypedSlot)
{
    // base() fills one slot, so slots 2 to 6 are set by the update. Both must come before
    // request(), which carries the loaded stock into the save.
    base(QStringLiteral("001"), QStringLiteral("NB02"), y(0), 1, 5);
    exec(QStringLiteral("UPDATE T_BASSTOCKQTY SET C02 = 5, C03 = 5, C04 = -2, C05 = 5, C06 = 5 WHERE UNIFORMCD = 'NB02'"));
    // S: 5 5 5 -2 5 5; typed: 3, 0, 7, 0, 5 and nothing. The girls' jacket: only blanks.
    EntrySave s = request(EntryMode::Correction, QStringLiteral("001"),
                          {{QStringLiteral("NB02"), {"3", "0", "7", "0", "5", ""}}, {QStringLiteral("NG01"), {"  "}}});
    const Outcome r = logic.save(s);
    ASSERT_TRUE(r.ok()) << r.text.toStdString();
    // Slot by slot: 5 - 3 = 2, 5 - 0 = 5, 5 - 7 = -2, -2 - 0 = -2, 5 - 5 = 0, and slot 6 was not
    // typed. A typed 0 is thus a count of none, while a blank leaves the slot alone. The tag and
    // the jacket have empty texts throughout and get no record.
    EXPECT_EQ(written("T_OUTBOUND"), (QStringList{"2 001 1 NB02 1:2,2:5,3:-2,4:-2", "3 001 2 NG01 -"}))
        << "numbered after the day's move; a row of blanks is typed and written with zeros";
    // NULL and the empty text are told apart here: of these columns only INBOUNDSTORE holds ''.
    EXPECT_EQ(count(QStringLiteral("T_OUTBOUND"), QStringLiteral("OUTBOUNDGB = 'D' AND INSTOREFULLNAME IS NULL AND INSTOREADDRES IS NULL "
                                                                   "AND INSTORETEL IS NULL AND INBOUNDSTORE = '' AND REGUSER = ? AND OUTBOUNDDT = ?"),
                    {gsUserId, today}),
              2);

    // The figure now equals the counts: reloaded, the trousers read 3 0 7 0 5 5.
    const auto reloaded = logic.rows(EntryMode::Correction, filter(), QStringLiteral("001"), y(0));
    ASSERT_TRUE(reloaded.has_value());
    QStringList trousers;
    for (const EntryRow& e : *reloaded)
        if (e.itemCd == QLatin1String("NB02") && e.gubun == u("재고"))
            trousers << shown(e);
    // What went out is subtracted, so a negative correction adds: slot 3 becomes 5 - (-2) = 7 and
    // slot 4 becomes -2 - (-2) = 0.
    EXPECT_EQ(trousers, QStringList{u("한빛중 남 NB02 ") + st() + u(" 재고 P 1:3,3:7,5:5,6:5 ") + y(0) + " 001"});
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(StockEntryTest, RegistrationWritesRowsWithAPositiveTotalAsTyped)
{
    // A receipt of another kind takes number 1 of the day, so the save has to begin at 2.
    exec(QStringLiteral("INSERT INTO T_INBOUND (COMPANY, STORECD, INBOUNDDT, INBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, INYYYY, "
                        "ORDERDT, OUTBOUNDSTORE, INBOUNDGB) VALUES ('01', '01', ?, 1, '001', '1', 'NB01', ?, '', '', 'B')"),
         {today, y(0)});
    // The tag: a negative slot in a positive row; the jacket: a total of 0; the trousers: below 0;
    // the girls' jacket "1,234".
    EntrySave s = request(EntryMode::Registration, QStringLiteral("001"),
                          {{QStringLiteral("NB0101"), {"-1", "3"}},
                           {QStringLiteral("NB01"), {"2", "-2"}},
                           {QStringLiteral("NB02"), {"-1"}},
                           {QStringLiteral("NG01"), {"", "", "1,234"}}});
    const Outcome r = logic.save(s);
    ASSERT_TRUE(r.ok()) << r.text.toStdString();
    // The tag's total is -1 + 3 = 2, so it is written with its negative slot. The jacket (2 - 2 =
    // 0) and the trousers (-1) are passed over without using up a number, which gives the girls'
    // jacket 3. The comma in "1,234" only groups the digits.
    EXPECT_EQ(written("T_INBOUND"), (QStringList{"2 003 1 NB0101 1:-1,2:3", "3 001 2 NG01 3:1234"}));
    EXPECT_EQ(count(QStringLiteral("T_INBOUND"), QStringLiteral("INBOUNDGB = 'D' AND SIZETAB IS NULL AND ORDERSEQ IS NULL "
                                                                  "AND ORDERDT = '' AND OUTBOUNDSTORE = '' AND INYYYY = ?"),
                    {y(0)}),
              2);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(StockEntryTest, BadInputIsRefusedByNameAndWritesNothing)
{
    const QString tomorrow = QDate::fromString(today, QStringLiteral("yyyyMMdd")).addDays(1).toString(QStringLiteral("yyyy-MM-dd"));
    // Message 0 goes with a refusal that brings its own text. There %1 is the full year and %2 its
    // last digit, so in 2025 the third slot reads "2025년 5J3:". The loaded rows begin with the
    // tag, which makes rows[1] the jacket.
    const struct {
        const char* why;
        std::function<void(EntrySave&)> tweak;
        int message;
        const char* text;  // the refusal's text, when made at run time
    } cases[] = {
        {"no date", [](EntrySave& s) { s.regDate = QStringLiteral("  "); }, 22, ""},
        {"an impossible date", [](EntrySave& s) { s.regDate = QStringLiteral("2025-02-30"); }, 8086, ""},
        {"tomorrow", [&](EntrySave& s) { s.regDate = tomorrow; }, 8083, ""},
        {"no shop", [](EntrySave& s) { s.storeCd.clear(); }, 8066, ""},
        {"letters", [](EntrySave& s) { s.rows[1].typed[2] = QStringLiteral("abc"); }, 0, "한빛중 자켓남(NB01) %1년 %2J3:"},
        {"a fraction", [](EntrySave& s) { s.rows[1].typed[2] = QStringLiteral("1.5"); }, 0, "%1년 %2J3:"},
        {"a letter o for a zero", [](EntrySave& s) { s.rows[1].typed[2] = QStringLiteral("5o"); }, 0, "%1년 %2J3:"},
        {"a lone minus", [](EntrySave& s) { s.rows[1].typed[2] = QStringLiteral("-"); }, 0, "%1년 %2J3:"},
        {"eleven digits", [](EntrySave& s) { s.rows[1].typed[2] = QStringLiteral("12345678901"); }, 0, "%1년 %2J3:"},
        {"a plus sign", [](EntrySave& s) { s.rows[1].typed[2] = QStringLiteral("+5"); }, 0, "%1년 %2J3:"},
        {"separators out of place", [](EntrySave& s) { s.rows[1].typed[2] = QStringLiteral("12,34"); }, 0, "%1년 %2J3:"},
        {"a difference that leaves the range", [](EntrySave& s) { s.rows[1].typed[0] = QStringLiteral("-2147483648"); }, 0, "%1년 %2J1:"},
    };
    // In the last case the typed number itself fits 32 bits, but the jacket's stock of 3 less
    // -2147483648 is 2147483651, above the limit of 2147483647.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        // A valid count for the trousers goes along, so finding no 'D' record also shows that one
        // bad row holds back the good ones.
        EntrySave s = request(EntryMode::Correction, QStringLiteral("001"), {{QStringLiteral("NB02"), {"1"}}});
        ASSERT_GE(s.rows.size(), 2);
        // The refusal names the size by its label, and request() leaves the headers empty, so they
        // are added here.
        s.headers = *logic.headerRows(filter());
        c.tweak(s);
        const Outcome r = logic.save(s);
        EXPECT_TRUE(r.isRefused());
        EXPECT_EQ(r.message, c.message);
        if (*c.text) {
            EXPECT_TRUE(r.text.contains(QString::fromUtf8(c.text).arg(y(0), QString::number(year % 10)))) << r.text.toStdString();
        }
        EXPECT_EQ(count(QStringLiteral("T_OUTBOUND"), QStringLiteral("OUTBOUNDGB = 'D'")), 0);
    }
    // Today passes; so does a save with nothing typed, which writes nothing.
    EXPECT_TRUE(logic.save(request(EntryMode::Correction, QStringLiteral("001"), {})).ok());
    // Without a mode no rows are loaded, so this request has no lines to save.
    EXPECT_TRUE(logic.save(request(EntryMode::None, QStringLiteral("001"), {})).ok());
    EXPECT_EQ(count(QStringLiteral("T_OUTBOUND"), QStringLiteral("OUTBOUNDGB = 'D'")), 0);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(StockEntryTest, AFailureAtTheTenthOfTwentyRowsLeavesNothingAndOneReport)
{
    // One loaded row is copied twenty times with 1 to 20 typed in slot 1, so each copy has a
    // positive total and is due to be written. T_INBOUND is empty, so the tenth copy gets number
    // 10 and meets the trigger.
    EntrySave s = request(EntryMode::Registration, QStringLiteral("001"), {});
    ASSERT_FALSE(s.rows.isEmpty());
    const EntrySaveRow model = s.rows.first();
    s.rows.clear();
    for (int i = 0; i < 20; ++i) {
        EntrySaveRow row = model;
        row.typed = QStringList(kSizeSlots, QString());
        row.typed[0] = QString::number(i + 1);
        s.rows << row;
    }
    // The trigger refuses each number from 10 up, not just 10, so trying again with a higher one
    // cannot get past it.
    if (onPostgres()) {
        exec(QStringLiteral("CREATE OR REPLACE FUNCTION q_test_tenth() RETURNS trigger AS $$ BEGIN "
                            "IF NEW.INBOUNDSEQ >= 10 THEN RAISE EXCEPTION 'tenth row refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER q_test_tenth BEFORE INSERT ON T_INBOUND FOR EACH ROW EXECUTE FUNCTION q_test_tenth()"));
    } else {
        // In SQLite, RAISE(ABORT) undoes the failing statement only. The nine rows before it
        // disappear only if the save rolls them back.
        exec(QStringLiteral("CREATE TRIGGER q_test_tenth BEFORE INSERT ON T_INBOUND WHEN NEW.INBOUNDSEQ >= 10 "
                            "BEGIN SELECT RAISE(ABORT, 'tenth row refused'); END"));
    }
    EXPECT_TRUE(logic.save(s).isFailed());
    EXPECT_EQ(count(QStringLiteral("T_INBOUND")), 0);
    EXPECT_EQ(sink.shown.size(), 1);
    // The error row has to survive the rollback that removes the receipts.
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 1) << "one error row, none with number 0";
    EXPECT_EQ(count(QStringLiteral("C_ERROR"), QStringLiteral("ERRPROG = ?"), {QStringLiteral("TORVA330 : sSaveQuery")}), 1);
    // PostgreSQL wants the table named when a trigger is dropped; SQLite takes the trigger's name
    // alone.
    exec(QStringLiteral("DROP TRIGGER q_test_tenth%1").arg(onPostgres() ? QStringLiteral(" ON T_INBOUND") : QString()));
    sink.clear();
    // A second press writes each row once.
    ASSERT_TRUE(logic.save(s).ok());
    // 20 and not 29: nothing of the first attempt was left behind.
    EXPECT_EQ(count(QStringLiteral("T_INBOUND")), 20);
}

TEST_F(StockEntryTest, NumbersFollowTheDaysTransfersResetsAndReceiptsAndNeverRepeatUnderARace)
{
    // After the fixture's move with number 1, this brings the day's outbound numbers to 2. Its
    // quantity is 0, so the stock stays as it was. The receipt below has number 4 with none before
    // it, which shows that numbering goes on from the highest and fills no gaps.
    outbound(today, 2, QStringLiteral("D"), QStringLiteral("001"), QStringLiteral("NB02"), y(0), 1, 0);
    exec(QStringLiteral("INSERT INTO T_INBOUND (COMPANY, STORECD, INBOUNDDT, INBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, INYYYY, "
                        "ORDERDT, OUTBOUNDSTORE, INBOUNDGB) VALUES ('01', '01', ?, 4, '001', '1', 'NB01', ?, '', '', 'A')"),
         {today, y(0)});
    QSqlDatabase other;
    bool once = true;
    if (onPostgres()) {
        // Another writer takes the first number this save chose, as a second workstation would.
        other = QSqlDatabase::cloneDatabase(db::mainDb(), QStringLiteral("entry_other"));
        ASSERT_TRUE(other.open());
        db::setNumberingRaceHook([&](const QString& number) {
            // Only the first number is taken away. If the hook did this on each call, the number
            // chosen next would be lost as well.
            if (!once)
                return;
            once = false;
            QSqlQuery q(other);
            q.prepare(QStringLiteral("INSERT INTO T_OUTBOUND (COMPANY, STORECD, OUTBOUNDDT, OUTBOUNDSEQ, SCHOOLCD, UNIFORMCD, OUTYYYY, OUTBOUNDGB) "
                                     "VALUES ('01', '01', ?, ?, '009', 'NB01', ?, 'M')"));
            q.addBindValue(today);
            q.addBindValue(number.toInt());
            q.addBindValue(y(0));
            EXPECT_TRUE(q.exec());
        });
    }
    const Outcome corrected = logic.save(request(EntryMode::Correction, QStringLiteral("001"),
                                                 {{QStringLiteral("NB01"), {"1"}}, {QStringLiteral("NB02"), {"0"}}}));
    // The hook refers to local variables, so it is removed before an ASSERT can leave the test.
    db::setNumberingRaceHook({});
    if (other.isOpen())
        other.close();
    ASSERT_TRUE(corrected.ok());
    // In the race the other writer gets 3 and the save moves on to 4 and 5; without it the save
    // gets 3 and 4. The trousers, counted 0 with a stock of 0, still get their record.
    EXPECT_EQ(column(QStringLiteral("SELECT CAST(OUTBOUNDSEQ AS VARCHAR(5)) || OUTBOUNDGB FROM T_OUTBOUND WHERE OUTBOUNDDT = ? ORDER BY OUTBOUNDSEQ"),
                     {today}),
              onPostgres() ? (QStringList{"1M", "2D", "3M", "4D", "5D"}) : (QStringList{"1M", "2D", "3D", "4D"}));

    // Inbound numbers run apart from the outbound ones: the highest is 4, so this receipt becomes
    // 5.
    ASSERT_TRUE(logic.save(request(EntryMode::Registration, QStringLiteral("001"), {{QStringLiteral("NB01"), {"1"}}})).ok());
    EXPECT_EQ(column(QStringLiteral("SELECT CAST(INBOUNDSEQ AS VARCHAR(5)) || INBOUNDGB FROM T_INBOUND ORDER BY INBOUNDSEQ")),
              (QStringList{"4A", "5D"}));
    EXPECT_TRUE(sink.shown.isEmpty());
}
