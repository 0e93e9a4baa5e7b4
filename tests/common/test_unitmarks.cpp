/*
 * Checks how UnitMarks changes the stored dates of unit rows when they are secured, unsecured,
 * repaired, shipped or cancelled. The tests on UnitMarksTest put rows into the database with add,
 * name them again with key, call logic and compare the columns that marks reads back joined by
 * "|", where "~" stands for NULL. The audit count and the recorded messages show when a call wrote
 * or said nothing. The summary test at the end compares plain texts and needs no database.
 */
#include "../backoffice/reports/reservationfixture.h"

#include "unitmarks.h"

// Unit rows of shop 01's sale 001 of today, written straight: the marks touch nothing else.
class UnitMarksTest : public ReservationFixture {
protected:
    // Names the row that add wrote with the same pkey and reseq; reseq is a number in the row but
    // text in the key.
    UnitKey key(const QString& pkey, int reseq = 1) const
    {
        return {QStringLiteral("01"), today, QStringLiteral("001"), pkey, QString::number(reseq)};
    }
    // A default QVariant() is stored as NULL and a QString() as an empty text, two states the
    // tests tell apart.
    void add(const QString& pkey, const QVariant& reserve, const QVariant& repair, const QVariant& delivery = QVariant(),
             const QVariant& debent = QVariant(), int reseq = 1)
    {
        Unit n;
        n.ordDt = today;
        n.pkey = pkey;
        n.reseq = reseq;
        n.reserveDt = reserve;
        n.repairDt = repair;
        n.delivery = delivery;
        n.debentDt = debent;
        unit(n);
    }
    qint64 audits() { return auditScalar(QStringLiteral("SELECT COUNT(*) FROM SQLTEXT")).toLongLong(); }
    // Ships tomorrow, so a date written by ship cannot be mistaken for today's.
    Shipment shipment(const QString& waybill) const
    {
        return {QDate::fromString(today, QStringLiteral("yyyyMMdd")).addDays(1), QStringLiteral("12:34"),
                QStringLiteral("01"), u("한진"), waybill};
    }

    UnitMarks logic;
};

TEST_F(UnitMarksTest, MarksFollowTheStoredValues)
{
    // Securing dates only a pending mark: a stored date, odd text such as "12345", empty text and
    // NULL stay as they are. RepairDone replaces even an older repair date with today, and
    // RepairUndo turns today's reserve date back to pending but leaves one of three days ago.
    const QString t = today;
    const QString other = day(-3);
    const struct {
        HeldMark mark;
        QVariant reserve, repair;
        QString after;
    } cases[] = {
        {HeldMark::Secure, kPending, QVariant(), t + "|~"},
        {HeldMark::Secure, other, QVariant(), other + "|~"},
        {HeldMark::Secure, QString(), kPending, "|" + kPending},
        {HeldMark::Secure, QVariant(), QVariant(), "~|~"},
        {HeldMark::Secure, QStringLiteral("12345"), QVariant(), "12345|~"},
        {HeldMark::Unsecure, other, QVariant(), kPending + "|~"},
        {HeldMark::Unsecure, QString(), QVariant(), "|~"},
        {HeldMark::RepairDone, kPending, kPending, t + "|" + t},
        {HeldMark::RepairDone, QString(), other, "|" + t},
        {HeldMark::RepairDone, kPending, QString(), t + "|"},
        {HeldMark::RepairUndo, t, t, kPending + "|" + kPending},
        {HeldMark::RepairUndo, other, t, other + "|" + kPending},
        {HeldMark::RepairUndo, kPending, kPending, kPending + "|" + kPending},
    };
    int seq = 0;
    for (const auto& c : cases) {
        // Each case gets a row of its own under P1, with reseq 101, 102 and so on, so no case sees
        // what an earlier one left.
        add(QStringLiteral("P1"), c.reserve, c.repair, QVariant(), QVariant(), 100 + ++seq);
        EXPECT_TRUE(logic.mark(c.mark, {key(QStringLiteral("P1"), 100 + seq)}).ok());
        EXPECT_EQ(marks(today, QStringLiteral("P1"), 100 + seq), c.after) << seq;
    }
}

TEST_F(UnitMarksTest, APressWritesAllOrNothingAndBlankRowsWriteNothing)
{
    add(QStringLiteral("P1"), kPending, QVariant());
    add(QStringLiteral("P6"), kPending, QVariant(), QVariant(), kPending);
    const qint64 before = audits();
    EXPECT_TRUE(logic.mark(HeldMark::Secure, {UnitKey{}, UnitKey{}}).ok());
    EXPECT_EQ(audits(), before);
    EXPECT_TRUE(sink.shown.isEmpty());

    // A unit deleted meanwhile changes nothing and says nothing.
    const UnitKey p1 = key(QStringLiteral("P1"));
    // The missing key comes first, so today's date on P1 shows that the press goes on past it.
    EXPECT_TRUE(logic.mark(HeldMark::Secure, {key(QStringLiteral("GONE")), p1}).ok());
    EXPECT_EQ(marks(today, QStringLiteral("P1")), today + "|~");
    EXPECT_TRUE(sink.shown.isEmpty());

    // The second statement of a press fails: the first is rolled back with it.
    if (onPostgres()) {
        exec(QStringLiteral("CREATE FUNCTION refuse_p6() RETURNS trigger AS $$ BEGIN "
                            "IF NEW.PKEY = 'P6' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER refuse_p6 BEFORE UPDATE ON S_REPAIRDETAIL FOR EACH ROW EXECUTE FUNCTION refuse_p6()"));
    } else {
        // RAISE(ABORT) undoes just the failing statement in SQLite and keeps the transaction open,
        // so P1's earlier change goes away only if the press itself rolls back.
        exec(QStringLiteral("CREATE TRIGGER refuse_p6 BEFORE UPDATE ON S_REPAIRDETAIL WHEN NEW.PKEY = 'P6' "
                            "BEGIN SELECT RAISE(ABORT, 'refused'); END"));
    }
    const Outcome o = logic.mark(HeldMark::Unsecure, {p1, key(QStringLiteral("P6"))});
    EXPECT_TRUE(o.isFailed());
    // Unsecuring would have left P1 pending; the date from the earlier press shows that its update
    // was undone.
    EXPECT_EQ(marks(today, QStringLiteral("P1")), today + "|~");
    EXPECT_FALSE(sink.shown.isEmpty());
    sink.shown.clear();
}

TEST_F(UnitMarksTest, ShipAndCancelFollowTheStoredMarks)
{
    add(QStringLiteral("D1"), kPending, QString(), kPending);
    add(QStringLiteral("D2"), day(-5), kPending, day(-1), day(-1));
    add(QStringLiteral("D3"), QString(), QString(), kPending, day(-2));
    const QList<UnitKey> d123{key(QStringLiteral("D1")), key(QStringLiteral("D2")), key(QStringLiteral("D3"))};
    ASSERT_TRUE(logic.ship(shipment(QStringLiteral(" 12-34'5 ")), d123).ok());
    const QString day1 = day(1);
    const QString cols = QStringLiteral("RESERVEDT, REPAIRDT, DELIVERY, DEBENTDT, DEBENTTM, DELIVERYCD, DEBENTURE, DELIVERYNO");
    // Starts with the bar after REPAIRDT, so each row puts its own reserve and repair values in
    // front. The waybill has lost its outer blanks but kept the quote.
    const QString shipped = "|" + day1 + "|" + day1 + "|12:34|01|" + u("한진") + "|12-34'5";
    EXPECT_EQ(marks(today, "D1", 1, cols), day1 + "|" + shipped);
    EXPECT_EQ(marks(today, "D2", 1, cols), day(-5) + "|" + day1 + shipped) << "a stored date stays";
    EXPECT_EQ(marks(today, "D3", 1, cols), "|" + shipped);

    // Cancelling makes the delivery pending again and empties the five columns after it, to empty
    // text and not NULL. The reserve and repair dates that shipping filled in stay.
    ASSERT_TRUE(logic.cancel(d123.mid(0, 2)).ok());
    EXPECT_EQ(marks(today, "D1", 1, cols), day1 + "||" + kPending + "|||||");
    EXPECT_EQ(marks(today, "D2", 1, cols), day(-5) + "|" + day1 + "|" + kPending + "|||||");
}

TEST_F(UnitMarksTest, ShippingRefusesBadWaybillsAndWritesNothingWithoutUnits)
{
    add(QStringLiteral("D1"), kPending, QString(), kPending);
    const QList<UnitKey> d1{key(QStringLiteral("D1"))};
    const qint64 before = audits();
    EXPECT_EQ(logic.ship(shipment(QStringLiteral("   ")), d1).message, 8079);
    EXPECT_EQ(logic.ship(shipment(QStringLiteral("   ")), {}).message, 8079);
    // U+AC00 is refused 16 times over and passes 15 times over, which puts the limit between them.
    // The passing call gets a blank key, so it writes nothing either.
    const Outcome tooLong = logic.ship(shipment(QString(16, QChar(0xAC00))), d1);
    EXPECT_TRUE(tooLong.isRefused());
    EXPECT_FALSE(tooLong.text.isEmpty());
    EXPECT_TRUE(logic.ship(shipment(QString(15, QChar(0xAC00))), {UnitKey{}}).ok());
    EXPECT_TRUE(logic.cancel({UnitKey{}, UnitKey{}}).ok());
    EXPECT_EQ(audits(), before);
    EXPECT_EQ(marks(today, "D1", 1, QStringLiteral("DELIVERY")), kPending);
}

TEST(UnitAlterationSummary, TextsThenEachMemoOnce)
{
    // Memos lose their outer blanks, and empty ones and repeats drop out. Commas join within each
    // group, and the space between the groups appears only when a memo is left.
    const struct {
        QStringList texts, memos;
        const char* expected;
    } cases[] = {
        {{"기장2cm", "소매1cm"}, {"급함", " 토요일 ", "급함"}, "기장2cm,소매1cm 급함,토요일"},
        {{"기장2cm"}, {"", "  "}, "기장2cm"},
        {{"기장2cm", "허리"}, {}, "기장2cm,허리"},
        {{}, {}, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(unitAlterationSummary(c.texts, c.memos), QString::fromUtf8(c.expected)) << c.expected;
}
