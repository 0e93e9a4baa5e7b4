/*
 * Checks the SaleEntry line edits on plain string grids, with no window or database behind them.
 * Order lines come from line(), the SaleEntry functions change the grids in place, and the tests
 * compare cells afterwards. Lines and alteration rows are tied together by the line key, so an
 * edit that alters a key has to rewrite it in both grids. Steps within a test build on the result
 * of the step before, so their order matters.
 */
#include "saleentry.h"

#include <gtest/gtest.h>

namespace {

using namespace salecol;

// Builds an order line with a fixed code, size and prices. The key is stored as given and not
// derived, so the caller keeps it in step with the other cells: a line number, then A016NB95, then
// the repair text, as in 1A016NB95B/S.
QStringList line(const QString& key, const QString& item, const QString& qty, const QString& kind,
                 const QString& repair = {})
{
    QStringList r;
    // The columns must exist before they are assigned, because operator[] on a list needs a valid
    // index.
    for (int i = 0; i < kLineColumns; ++i) r << QString();
    // The column constants count from 1 and the list from 0, hence the -1 here and below.
    r[ItemCd - 1] = QStringLiteral("A01");
    r[Item - 1] = item;
    r[St - 1] = QStringLiteral("6N");
    r[Size - 1] = QStringLiteral("95");
    r[Qty - 1] = qty;
    r[BPrice - 1] = QStringLiteral("1000");
    r[SPrice - 1] = QStringLiteral("800");
    r[PriceGb - 1] = kind;
    // Quantity times the price that the kind selects: 2 pieces of kind B give 2 x 1000 = 2,000,
    // while kind S would give 1,600.
    r[Amt - 1] = amountText(amountValue(qty) * (kind == QLatin1String("S") ? 800 : 1000));
    r[Repair - 1] = repair;
    r[Key - 1] = key;
    return r;
}

// Takes a column counted from 1 and gives one entry per row in grid order, so comparing the result
// also checks how many rows are left and in what order.
QStringList pick(const GridRows& rows, int col)
{
    QStringList out;
    for (const QStringList& r : rows) out << cell(r, col);
    return out;
}

TEST(MidButtons, PriceChangesRepriceTheLineOrEveryLineExchangeLinesIncluded)
{
    GridRows lines{line(QStringLiteral("1A016NB95"), QStringLiteral("자켓"), QStringLiteral("2"), QStringLiteral("B")),
                   line(QStringLiteral("2A016NB95"), QStringLiteral("바지"), QStringLiteral("1"), QStringLiteral("B"))};
    // A negative price is accepted. The unit price is stored without separators, the amount with
    // them: 2 x -1500 = -3,000.
    SaleEntry::changeLinePrice(lines, 1, QStringLiteral("B"), -1500);
    EXPECT_EQ(cell(lines[0], BPrice) + QLatin1Char('|') + cell(lines[0], Amt), QStringLiteral("-1500|-3,000"));
    // Kind A moves this line from B to S, and the amount then uses the line's own SPrice, 2 x 800
    // = 1,600. The 999 plays no part in it.
    SaleEntry::changeLinePrice(lines, 1, QStringLiteral("A"), 999);
    EXPECT_EQ(cell(lines[0], PriceGb) + QLatin1Char('|') + cell(lines[0], Amt), QStringLiteral("S|1,600"));
    SaleEntry::changeLinePrice(lines, 1, QString(), 7);  // the keypad closed with its "X"
    EXPECT_EQ(cell(lines[0], Amt), QStringLiteral("1,600"));

    GridRows none;
    // The exchange turns quantity 1 into -1, so the S price set on all lines next gives this one
    // -1 x 800 = -800.
    SaleEntry::toggleExchange(lines, none, 2);
    SaleEntry::setAllPriceKind(lines, QStringLiteral("S"));
    EXPECT_EQ(pick(lines, Amt), (QStringList{QStringLiteral("1,600"), QStringLiteral("-800")}));
    // A second toggle restores the quantity but not the price kind, so the amount is 800 and not
    // the 1,000 it began with.
    SaleEntry::toggleExchange(lines, none, 2);
    EXPECT_EQ(cell(lines[1], Qty) + QLatin1Char('|') + cell(lines[1], Amt), QStringLiteral("1|800"));
}

TEST(MidButtons, TheAlterationLinesFollowTheirLineThroughGiftExchangeAndRemoval)
{
    GridRows lines{line(QStringLiteral("1A016NB95B/S"), QStringLiteral("자켓"), QStringLiteral("1"), QStringLiteral("B"), QStringLiteral("B/S")),
                   line(QStringLiteral("3A016NB95"), QStringLiteral("자켓"), QStringLiteral("1"), QStringLiteral("B"))};
    // Column 1 holds the key of the line, column 2 a count ending in p. The first line owns rows 1
    // and 3, with the second line's row between them, so an edit that stopped at its first match
    // would fail here.
    GridRows repairs{{QStringLiteral("1A016NB95B/S"), QStringLiteral("1p")}, {QStringLiteral("3A016NB95"), QStringLiteral("1p")},
                     {QStringLiteral("1A016NB95B/S"), QStringLiteral("1p")}};

    // A gift keeps its number: the second line's key stays its own, and its alterations follow.
    SaleEntry::toggleGift(lines, repairs, 2);
    // The gift mark goes into the key just before the size, and also onto the end of the item
    // name.
    EXPECT_EQ(cell(lines[1], Key), QStringLiteral("3A016NB*95"));
    EXPECT_EQ(cell(lines[1], Item), QStringLiteral("자켓*"));
    EXPECT_EQ(pick(repairs, 1), (QStringList{QStringLiteral("1A016NB95B/S"), QStringLiteral("3A016NB*95"), QStringLiteral("1A016NB95B/S")}));
    SaleEntry::toggleGift(lines, repairs, 2);
    EXPECT_EQ(cell(lines[1], Key) + cell(lines[1], Item), QStringLiteral("3A016NB95자켓"));
    EXPECT_EQ(cell(repairs[1], 1), QStringLiteral("3A016NB95"));

    SaleEntry::toggleExchange(lines, repairs, 1);
    EXPECT_EQ(pick(repairs, 2), (QStringList{QStringLiteral("-1p"), QStringLiteral("1p"), QStringLiteral("-1p")}));

    // Removing the line takes both of its alteration rows along, and the remaining line moves up
    // to row 1 with its key unchanged.
    SaleEntry::removeLine(lines, repairs, 1);
    EXPECT_EQ(pick(lines, Key), QStringList{QStringLiteral("3A016NB95")});
    EXPECT_EQ(pick(repairs, 1), QStringList{QStringLiteral("3A016NB95")});
    SaleEntry::removeLine(lines, repairs, 5);  // no current line: nothing
    EXPECT_EQ(lines.size(), 1);
}

}  // namespace

namespace {

TEST(LineEditing, TheChangePanelKeepsTheKeyNumberAndTheAlterationLinesFollow)
{
    QStringList labels;
    // Ten sizes, from 80 to 80 + 5 x 9 = 125, followed by 14 blank labels.
    for (int i = 0; i < 24; ++i) labels << (i < 10 ? QString::number(80 + 5 * i) : QString());
    const struct {
        QString size;
        QStringList captions;
    } sizes[] = {
        {QStringLiteral("80"), {"80", "85", "90", "95", "100"}},
        {QStringLiteral("95"), {"85", "90", "95", "100", "105"}},
        {QStringLiteral("125"), {"115", "120", "125", QString(), QString()}},
        {QStringLiteral("A/S"), {QString(), QString(), QString(), QString(), QString()}},
    };
    // The panel offers five sizes with the current one in the middle, so 95 gives 85 to 105. At
    // the low end the window stops at the first label, so 80 gives 80 to 100; at the high end it
    // runs on into blanks. A size that is not among the labels gives five blanks.
    for (const auto& c : sizes) EXPECT_EQ(SaleEntry::changeSizes(labels, c.size), c.captions) << c.size.toStdString();

    // The line numbered 3 sits in row 1 after an earlier line was removed: it stays 3.
    GridRows lines{line(QStringLiteral("3A016NB95B/S"), QStringLiteral("자켓"), QStringLiteral("1"), QStringLiteral("B"), QStringLiteral("B/S")),
                   line(QStringLiteral("1A016NB95"), QStringLiteral("자켓"), QStringLiteral("1"), QStringLiteral("B"))};
    GridRows repairs{{QStringLiteral("3A016NB95B/S"), QStringLiteral("1p")}};
    // The new size replaces the old one inside the key, between the prefix and the repair text.
    // Quantity 2 gives 2 x 1000 = 2,000 and raises the alteration count to 2p.
    SaleEntry::changeLine(lines, repairs, 1, QStringLiteral("100"), 2);
    EXPECT_EQ(cell(lines[0], Key), QStringLiteral("3A016NB100B/S"));
    EXPECT_EQ(cell(lines[0], Amt), QStringLiteral("2,000"));
    EXPECT_EQ(repairs[0], (QStringList{QStringLiteral("3A016NB100B/S"), QStringLiteral("2p")}));
    // The reserve mark A goes after the size and before the repair text B/S.
    SaleEntry::toggleReserve(lines, repairs, 1);
    EXPECT_EQ(cell(lines[0], Key), QStringLiteral("3A016NB100AB/S"));
    EXPECT_EQ(cell(repairs[0], 1), QStringLiteral("3A016NB100AB/S"));
    // Keys stay unique when both lines end up alike.
    SaleEntry::changeLine(lines, repairs, 2, QStringLiteral("100"), 0);
    SaleEntry::toggleReserve(lines, repairs, 2);
    EXPECT_NE(cell(lines[0], Key), cell(lines[1], Key));
}

}  // namespace
