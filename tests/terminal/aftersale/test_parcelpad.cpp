#include "alterationentry.h"
#include "parcelpad.h"

#include <gtest/gtest.h>

namespace {

QStringList line(const char* qty, const char* mark = "")
{
    return {QStringLiteral("한빛중"), QStringLiteral("동복자켓"), "6", "95", QString::fromUtf8(qty), "", "", QString::fromUtf8(mark)};
}

TEST(ParcelPadTest, TicksCountAndReceiverDefaults)
{
    ParcelPad pad;
    pad.load({line("2"), line("1"), line("-1")}, {}, QStringLiteral("김하늘"), "010-1234-5678");
    EXPECT_EQ(pad.name, QStringLiteral("김하늘"));
    EXPECT_EQ(pad.tel, "010-1234-5678");
    EXPECT_FALSE(pad.prepaidEnabled());

    pad.click(0, 0);  // the header ticks every line
    EXPECT_EQ(pad.marks(), (QStringList{"D", "D", "D"}));
    EXPECT_EQ(pad.count, "2");  // the exchange line lowers the count
    pad.click(8, 1);
    EXPECT_EQ(pad.count, "0");
    pad.addr = QStringLiteral("서울시 중구");
    EXPECT_EQ(pad.refusal(), 8085);  // nothing left to ship
    pad.click(8, 3);
    EXPECT_EQ(pad.count, "1");
    EXPECT_EQ(pad.refusal(), 0);
    pad.click(3, 2);  // another column changes no mark, but recounts
    EXPECT_EQ(pad.marks(), (QStringList{"", "D", ""}));
    pad.click(0, 0);  // line 1 unticked: the header ticks all again
    EXPECT_EQ(pad.marks(), (QStringList{"D", "D", "D"}));
    pad.click(0, 0);  // line 1 ticked: it unticks all
    EXPECT_EQ(pad.marks(), (QStringList{"", "", ""}));

    // A stored receiver wins over the customer; the stored count shows until a click.
    ParcelPad stored;
    stored.load({line("1", "D")}, {QStringLiteral("박보람"), "", QStringLiteral("부산"), "", "7", "3,000", QStringLiteral("선불")},
                QStringLiteral("김하늘"), "010-1234-5678");
    EXPECT_EQ(stored.name, QStringLiteral("박보람"));
    EXPECT_EQ(stored.tel, "010-1234-5678");
    EXPECT_EQ(stored.count, "7");
    EXPECT_EQ(stored.kind, QStringLiteral("선불"));
    EXPECT_TRUE(stored.prepaidEnabled());
}

TEST(ParcelPadTest, RefusalsComeFirstInTheirOrder)
{
    struct Case {
        const char* name;
        const char* tel;
        const char* addr;
        const char* qty;
        int refusal;
    } cases[] = {
        {"", "010", "서울", "1", 8060},
        {"김", " ", "서울", "1", 8060},
        {"김", "010", "", "0", 8060},  // the receiver is checked before the count
        {"김", "010", "서울", "0", 8085},
        {"김", "010", "서울", "-2", 8085},
        {"김", "010", "서울", "1", 0},
    };
    for (const Case& c : cases) {
        ParcelPad pad;
        pad.load({line(c.qty)}, {}, QString(), QString());
        pad.click(8, 1);
        pad.name = QString::fromUtf8(c.name);
        pad.tel = QString::fromUtf8(c.tel);
        pad.addr = QString::fromUtf8(c.addr);
        EXPECT_EQ(pad.refusal(), c.refusal) << c.name << c.tel << c.addr << c.qty;
    }
}

TEST(ParcelPadTest, KindButtonsAndTheRowHandedBack)
{
    struct Case {
        const char* storedKind;
        const char* fee;
        int presses[2];  // kind buttons pressed in turn, -1 none
        const char* kind;  // highlighted after the presses
        const char* rowFee;
        const char* rowKind;
    } cases[] = {
        {"", "3,000", {0, -1}, "선불", "3,000", "선불"},
        {"", "3,000", {1, -1}, "무상", "", "무상"},          // "무상" sets the fee to 0, kept blank
        {"", "3,000", {0, 0}, "", "3,000", "선불"},          // pressed again: no highlight, the pressed kind
        {"", "3,000", {1, 1}, "", "", "무상"},               // ... and "무상" blanks the fee
        {"선불", "3,000", {0, 0}, "선불", "3,000", "선불"},   // highlighted from the stored kind
        {"무상", "", {0, -1}, "선불", "", "선불"},
    };
    for (const Case& c : cases) {
        ParcelPad pad;
        pad.load({line("1", "D")}, {"김", "010", "서울", "", "1", QString::fromUtf8(c.fee), QString::fromUtf8(c.storedKind)}, {}, {});
        int last = -1;
        for (int p : c.presses)
            if (p >= 0) {
                pad.pressKind(p);
                last = p;
            }
        EXPECT_EQ(pad.kind, QString::fromUtf8(c.kind)) << c.storedKind << c.presses[0] << c.presses[1];
        const QStringList stored{"", "", "", "", "", "", QString::fromUtf8(c.storedKind)};
        const QStringList row = pad.parcelRow(stored, last);
        EXPECT_EQ(row.value(5), QString::fromUtf8(c.rowFee)) << c.storedKind << c.presses[0] << c.presses[1];
        EXPECT_EQ(row.value(6), QString::fromUtf8(c.rowKind)) << c.storedKind << c.presses[0] << c.presses[1];
    }

    // The fee boxes take at most 999,999,999.
    EXPECT_TRUE(ParcelPad::feeFits("999,999,999"));
    EXPECT_TRUE(ParcelPad::feeFits(""));
    EXPECT_FALSE(ParcelPad::feeFits("1,000,000,000"));
    EXPECT_FALSE(ParcelPad::feeFits("123456789012"));
}

TEST(ParcelPadTest, ACompletedSaleKeepsItsShippedLines)
{
    ParcelPad pad;
    pad.completed = true;
    pad.load({line("1", "0110"), line("2", "D"), line("1")}, {"김", "010", "서울", "", "3", "3,000", QStringLiteral("선불")}, {}, {});
    EXPECT_EQ(pad.kind, "");  // no kind buttons here
    pad.click(8, 1);          // a shipped line: no toggle, no recount
    EXPECT_EQ(pad.marks(), (QStringList{"0110", "D", ""}));
    EXPECT_EQ(pad.count, "3");
    pad.click(0, 0);          // line 1 is no "D": every unshipped line is ticked
    EXPECT_EQ(pad.marks(), (QStringList{"0110", "D", "D"}));
    EXPECT_EQ(pad.count, "4");  // shipped lines count too
    const QStringList row = pad.parcelRow({"", "", "", "", "", "3,000", QStringLiteral("선불")}, 1);
    EXPECT_EQ(row.value(5), "3,000");  // fee and kind as loaded
    EXPECT_EQ(row.value(6), QStringLiteral("선불"));
    pad.clearUnshipped();
    EXPECT_EQ(pad.marks(), (QStringList{"0110", "", ""}));
}

// ---- The open sale's alteration entry around the keypad. ---------------------------------------

QStringList saleLine(const QString& key, const char* qty = "2")
{
    QStringList l(26);
    l[3] = QStringLiteral("동복자켓");
    l[9] = QString::fromUtf8(qty);
    l[16] = key;
    return l;
}

QStringList repairRow(const QString& key, const char* item, const char* due, const char* unit = " ")
{
    SaleRepair r;
    r.pkey = key;
    r.cnt = "2p";
    r.item = QString::fromUtf8(item);
    r.unit = QString::fromUtf8(unit);
    r.endDt = QString::fromUtf8(due);
    r.gb = "10";
    r.amt = "5,000";
    return alterationentry::toCells(r);
}

TEST(AlterationEntryTest, OpeningReadsTheLineOrTheSale)
{
    const QDate today(2026, 12, 15);
    const QList<SaleRepair> sale{alterationentry::fromCells(repairRow("1AB/S", "기장", "20261220", "Cm")),
                                 alterationentry::fromCells(repairRow("2BB/S", "소매", "2026-12-24", "inch"))};
    struct Case {
        QString key;
        QList<SaleRepair> rows;
        const char* due;
        const char* unit;
        int lineRows;
    } cases[] = {
        {"1AB/S", sale, "2026-12-20", "Cm", 1},   // a held order's "YYYYMMDD" reads as a date
        {"3C", sale, "2026-12-20", "Cm", 0},      // no rows: the sale's first row with a date
        {"3C", {}, "2026-12-15", " ", 0},         // no alteration in the sale: today
    };
    for (const Case& c : cases) {
        const alterationentry::Opening o = alterationentry::open(c.rows, c.key, today);
        EXPECT_EQ(o.dueDate, QString::fromUtf8(c.due)) << qPrintable(c.key);
        EXPECT_EQ(o.unit, QString::fromUtf8(c.unit)) << qPrintable(c.key);
        EXPECT_EQ(o.lineRows.size(), c.lineRows) << qPrintable(c.key);
        for (const SaleRepair& r : o.lineRows)
            EXPECT_EQ(r.endDt, "2026-12-20");
    }
}

TEST(AlterationEntryTest, HandBackReplacesTheLinesRowsAndMarksIt)
{
    const alterationentry::SaleGrids grids{{saleLine("1A"), saleLine("2BB/S")},
                                           {repairRow("2BB/S", "소매", "2026-12-24"), repairRow("9Z", "지퍼", "2026-12-24")}};
    // A fee alone: one row without an item, the line marked.
    AlterationPad pad;
    pad.lineKey = "1A";
    pad.pieces = "2p";
    pad.dueDate = "2026-12-20";
    pad.finish("10", QString(), "5,000");
    auto back = alterationentry::handBack(pad, QString(), " 5,000 ", grids);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->repairs.size(), 3);
    EXPECT_EQ(back->repairs.last().mid(0, 3), (QStringList{"1AB/S", "2p", ""}));
    EXPECT_EQ(back->repairs.last().value(9), "2026-12-20");
    EXPECT_EQ(back->repairs.last().value(12), "5,000");
    EXPECT_EQ(back->lines.at(0).value(15), "B/S");
    EXPECT_EQ(back->lines.at(0).value(16), "1AB/S");

    // A line re-edited: its rows move to the end; emptied, it loses its rows and its mark.
    AlterationPad again;
    again.lineKey = "2BB/S";
    again.load({alterationentry::fromCells(grids.repairs.first())});
    again.toggleItem(1);
    again.finish("10", QString(), QString());
    back = alterationentry::handBack(again, QString(), QString(), grids);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->repairs.size(), 1);
    EXPECT_EQ(back->lines.at(1).value(15), "");
    EXPECT_EQ(back->lines.at(1).value(16), "2B");

    // The line gone meanwhile: nothing is handed back.
    AlterationPad gone;
    gone.lineKey = "7Q";
    gone.finish("10", "단 줄임", QString());
    EXPECT_FALSE(alterationentry::handBack(gone, "단 줄임", QString(), grids));
}

}  // namespace
