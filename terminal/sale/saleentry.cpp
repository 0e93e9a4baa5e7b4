/*
 * Holds the sale's rules apart from the screen: it reads schools, contracts, items, sizes and
 * prices, and works on sale lines and totals as plain rows of text. Rows and columns count from 1,
 * as in the grid. Each line carries a key that starts with its own number and spells out its
 * choices; alteration rows hold the same key in column 1, so a method that rebuilds a key has to
 * carry those rows along. Optional results are empty when a read failed, which callers keep apart
 * from an empty answer. Amounts are whole numbers, parsed from the cells and written back as text.
 */
#include "saleentry.h"

#include "database.h"
#include "itemcode.h"
#include "login.h"
#include "numbers.h"
#include "storecontext.h"
#include "sizelabels.h"
#include "terminalclock.h"

#include <limits>


namespace {

// A transfer with this caption takes over the entire amount due, provided its year matches the
// order year; see totals.
const QString kFullTransfer = QStringLiteral("전액");

// Rounds num / den (den > 0) to the nearest whole number, a half to the even neighbour.
qint64 roundHalfEven(qint64 num, qint64 den)
{
    qint64 q = num / den;
    qint64 r = num % den;
    if (r < 0) {  // floor division, so the remainder is in [0, den)
        r += den;
        --q;
    }
    // With den 100, 250 gives 2 and 350 gives 4. For -250 the floor step yields quotient -3 and
    // remainder 50, and the odd quotient then moves up to -2.
    if (2 * r > den || (2 * r == den && (q % 2 != 0)))
        ++q;
    return q;
}

}  // namespace

// Returns the first row whose first column is the code, or -1. Empty rows are skipped because they
// have no first column to read.
int gfArrayFindCode(const QList<QStringList>& list, const QString& code)
{
    for (int i = 0; i < list.size(); ++i)
        if (!list.at(i).isEmpty() && list.at(i).constFirst() == code)
            return i;
    return -1;
}

// A column outside the row reads as empty text, so short rows need no check by the caller.
QString cell(const QStringList& row, int col)
{
    return col >= 1 && col <= row.size() ? row.at(col - 1) : QString();
}

const LevelButton& SaleEntry::levelButton(int index)
{
    static const LevelButton buttons[] = {
        {QStringLiteral("고등[남]"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("[ 남 ]")},
        {QStringLiteral("중등[남]"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("[ 남 ]")},
        {QStringLiteral("kid[남]"), QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("[ 남 ]")},
        {QStringLiteral("고등[여]"), QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("[ 여 ]")},
        {QStringLiteral("중등[여]"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("[ 여 ]")},
        {QStringLiteral("kid[여]"), QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("[ 여 ]")},
    };
    // An index outside 0 to 5 is clamped to the nearest button instead of reading past the table.
    return buttons[qBound(0, index, 5)];
}

// Lists the store's active schools for a level and gender; rows with SCHOOLDIVIDE '3' appear under
// both genders. The result is a failure, refusal 11 for no schools, refusal 25 for more than fit,
// or done. With refusal 25 the list still holds as many as the panel takes.
Outcome SaleEntry::schools(int index, QList<SchoolButton>* out)
{
    out->clear();
    const LevelButton& b = levelButton(index);
    // One more than the panel holds, to know that it overflows.
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral("SELECT S.SCHOOLCD, S.SCHOOLNAME FROM C_SCHOOL S"
                       " JOIN C_STORESCHOOL SS ON SS.COMPANY = S.COMPANY AND SS.SCHOOLCD = S.SCHOOLCD"
                       " WHERE S.COMPANY = ? AND SS.STORECD = ? AND S.SCHOOLLEVEL = ? AND S.SCHOOLDIVIDE IN (?, '3')"
                       " AND S.USEYN = 'Y' AND SS.USEYN = 'Y'"
                       " ORDER BY S.SCHOOLNAME NULLS FIRST, S.SCHOOLCD LIMIT %1").arg(kSchoolButtons + 1),
        {gsCompany, m_shop.storeCd, b.level, b.gender});
    if (!rs)
        return Outcome::failed();
    if (rs->isEmpty())
        return Outcome::refused(11);
    for (int r = 0; r < rs->rowCount() && r < kSchoolButtons; ++r)
        *out << SchoolButton{rs->text(r, QStringLiteral("SCHOOLCD")), rs->text(r, QStringLiteral("SCHOOLNAME"))};
    if (rs->rowCount() > kSchoolButtons)
        return Outcome::refused(25);
    return Outcome::done();
}

// Finds the school's contract for the sale year that covers today. A contract for the exact season
// is preferred over one for season 'A', through the CASE in the ordering.
std::optional<std::optional<Contract>> SaleEntry::contract(const QString& schoolCd, const QString& season)
{
    // The workstation's date, not the business date: a contract is in force on the day it is used.
    const QString today = terminalclock::today().toString(QStringLiteral("yyyy-MM-dd"));
    const std::optional<RecordSet> rs = db::select(
        QStringLiteral("SELECT COALESCE(C.GRP_NAM, '') AS KINDNAME, G.PRICE1, G.YYYY, G.SEASON FROM C_G2B G"
                       " JOIN C_GONGTONG C ON C.L_GRP_COD = '30' AND C.S_GRP_COD = G.GT30"
                       " WHERE G.COMPANY = ? AND G.BRANDCD = ? AND G.SCHOOLCD = ? AND G.SEASON IN (?, 'A')"
                       " AND G.YYYY = ? AND G.STARTDT <= ? AND G.ENDDT >= ?"
                       " ORDER BY CASE WHEN G.SEASON = ? THEN 0 ELSE 1 END LIMIT 1"),
        {gsCompany, m_shop.brandCd, schoolCd, season, m_shop.saleYear, today, today, season});
    if (!rs)
        return std::nullopt;
    // Returns a filled outer optional around an empty contract: the read worked and there is none.
    // nullopt is kept for a failed read.
    if (rs->isEmpty())
        return std::optional<Contract>{};
    return std::optional<Contract>{Contract{rs->text(0, QStringLiteral("KINDNAME")), rs->number(0, QStringLiteral("PRICE1")),
                                            rs->text(0, QStringLiteral("YYYY")), rs->text(0, QStringLiteral("SEASON"))}};
}

std::optional<ItemButtons> SaleEntry::itemButtons(const QString& schoolCd, const QString& gender, const QString& season)
{
    const QString join = QStringLiteral(
        " FROM C_SCHOOLUNIFORM SU JOIN C_UNIFORM U ON U.COMPANY = SU.COMPANY AND U.SEASON = SU.SEASON"
        " AND U.DIVIDE = SU.DIVIDE AND U.UNIFORMSEQ = SU.UNIFORMSEQ AND U.UNIFORMCOMSEQ = SU.UNIFORMCOMSEQ AND U.USEYN = 'Y'"
        " WHERE SU.COMPANY = ? AND SU.SCHOOLCD = ? AND SU.SUDIVIDE = ? AND SU.SEASON IN ('A', ?)");
    const QString columns = QStringLiteral("SELECT %1 AS UNIFORMCD, U.UNIFORMBTNVIEW, U.SIZETAB").arg(itemCodeSql(QStringLiteral("SU")));
    // Both queries share the join, so these four values have to stay in the order of its four
    // placeholders.
    const SqlParams params{gsCompany, schoolCd, gender, season};
    auto read = [&](const QString& sql) -> std::optional<QList<ItemButton>> {
        const std::optional<RecordSet> rs = db::select(sql, params);
        if (!rs)
            return std::nullopt;
        QList<ItemButton> list;
        for (int r = 0; r < rs->rowCount(); ++r)
            list << ItemButton{rs->text(r, QStringLiteral("UNIFORMCD")), rs->text(r, QStringLiteral("UNIFORMBTNVIEW")),
                               rs->text(r, QStringLiteral("SIZETAB"))};
        return list;
    };
    ItemButtons out;
    // COALESCE keeps items whose SUBMAIN is null. In SQL a plain comparison of null with '3' is
    // not true, and those items would drop out of both lists.
    const auto main = read(columns + join + QStringLiteral(" AND SU.USEYN = 'Y' AND COALESCE(U.SUBMAIN, '') <> '3' ORDER BY ")
                           + mainItemButtonOrderSql(QStringLiteral("SU"), QStringLiteral("U")));
    if (!main)
        return std::nullopt;
    out.main = *main;
    // Sold-separately items keep their button even while the school's row is marked unused.
    const auto separate = read(columns + join + QStringLiteral(" AND U.SUBMAIN = '3' ORDER BY ")
                               + separateItemButtonOrderSql(QStringLiteral("SU"), QStringLiteral("U")));
    // One failed read discards the other list too, so the screen never gets half a set of buttons.
    if (!separate)
        return std::nullopt;
    out.separate = *separate;
    return out;
}

std::optional<QStringList> SaleEntry::sizeLabels(const QString& sizeTab, const QString& year, const QString& level)
{
    // The leading :: picks the free function; without it the name would resolve to this method.
    return ::sizeLabels(gsCompany, m_shop.brandCd, teenScope(level), sizeTab, year);
}

std::optional<QList<YearPrices>> SaleEntry::prices(const QString& schoolCd, const QString& itemCd)
{
    const QString day = priceToday();
    // Without a pricing day no price can be looked up, and the caller sees this as a failed read
    // rather than as an empty price list.
    if (day.isEmpty())
        return std::nullopt;
    return salePricesInForce(gsCompany, m_shop.brandCd, schoolCd, itemCd, day);
}

// A year missing from the list comes back with both prices at 0, so callers need no separate
// check.
YearPrices SaleEntry::pricesOf(const QList<YearPrices>& list, const QString& year)
{
    for (const YearPrices& p : list)
        if (p.year == year)
            return p;
    return YearPrices{year, 0, 0};
}

// Five years, newest first, from next year down to three years back: 2024 gives 2025, 2024, 2023,
// 2022 and 2021.
QStringList SaleEntry::yearCaptions(const QString& saleYear)
{
    const int y = saleYear.toInt();
    QStringList out;
    for (int d = 1; d >= -3; --d)
        out << QString::number(y + d);
    return out;
}

// The last digit of the year followed by the season, so 2024 and "N" give "4N". Years ten apart
// share a code.
QString SaleEntry::modelYearCode(const QString& year, const QString& season)
{
    return year.right(1) + season;
}

// Level "3" has six grades and other levels three. The bracket holds the year a pupil of that
// grade started: with sale year 2024, grade 1 shows [24] and grade 3 shows [22]. The grade panel
// reads these two digits back, so the bracket is part of the format.
QStringList SaleEntry::gradeCaptions(const QString& level, const QString& saleYear)
{
    const int grades = level == QLatin1String("3") ? 6 : 3;
    const int y = saleYear.toInt();
    QStringList out;
    for (int g = 1; g <= grades; ++g)
        out << QStringLiteral("%1학년\r\n[%2]").arg(g).arg(QString::number(y - (g - 1)).right(2));
    return out;
}

// Joins the line number and every choice that makes a line distinct. keyOf builds the same
// sequence from a row's cells, so a change of parts or order has to be made in both.
QString SaleEntry::lineKey(int number, const LineChoice& c)
{
    return QString::number(number) + c.itemCd + modelYearCode(c.year, c.season) + c.priceGb + c.give + c.size + c.reserve
           + c.repair;
}

int SaleEntry::lineKeyNumber(const QString& key)
{
    int i = 0;
    // isDigit also accepts digits of other scripts, so the range test limits the number to 0 to 9.
    // A key without leading digits gives 0. The number ends at the first other character, so the
    // item code after it must not begin with a digit.
    while (i < key.size() && key.at(i).isDigit() && key.at(i).unicode() < 128)
        ++i;
    return key.left(i).toInt();
}

int SaleEntry::nextLineNumber(const GridRows& lines)
{
    int highest = 0;
    for (const QStringList& line : lines)
        highest = qMax(highest, lineKeyNumber(cell(line, salecol::Key)));
    return highest + 1;
}

// Raises the current line by one piece if it has the same choices, otherwise appends a new line.
// Only the current line is compared, so the same choice further up still gets a line of its own.
// The result holds the row, counted from 1, and whether it was added.
LineChange SaleEntry::addLine(GridRows& lines, int currentRow, const LineChoice& c)
{
    using namespace salecol;
    auto setCell = [](QStringList& row, int col, const QString& text) {
        while (row.size() < col)
            row << QString();
        row[col - 1] = text;
    };
    auto writeMeasures = [&](QStringList& row) {
        for (int i = 0; i < 5; ++i)
            setCell(row, Length + i, c.measures[size_t(i)]);
        setCell(row, SizeMemo, c.sizeMemo);
    };

    if (currentRow >= 1 && currentRow <= lines.size()) {
        QStringList& row = lines[currentRow - 1];
        const QString key = cell(row, Key);
        // The current line's own number, so a line counts up even after an earlier one was removed.
        if (!key.isEmpty() && key == lineKey(lineKeyNumber(key), c)) {
            const qint64 qty = amountValue(cell(row, Qty)) + 1;
            // The price comes from the row, not from the new choice, so a price changed on the
            // line is kept. Two pieces at 30000 become three at 90000.
            const qint64 price = amountValue(cell(row, cell(row, PriceGb) == QLatin1String("S") ? SPrice : BPrice));
            setCell(row, Qty, QString::number(qty));
            setCell(row, Amt, amountText(qty * price));
            setCell(row, Reserve, c.reserve);
            writeMeasures(row);
            return {currentRow, false};
        }
    }

    QStringList row;
    for (int i = 0; i < kLineColumns; ++i)
        row << QString();
    setCell(row, SchoolCd, c.schoolCd);
    setCell(row, School, c.schoolName);
    setCell(row, ItemCd, c.itemCd);
    setCell(row, Item, c.itemName);
    setCell(row, Year, c.year);
    setCell(row, Season, c.season);
    setCell(row, St, modelYearCode(c.year, c.season));
    setCell(row, SizeTab, c.sizeTab);
    setCell(row, Size, c.size);
    setCell(row, Qty, QStringLiteral("1"));
    setCell(row, BPrice, QString::number(c.regular));
    setCell(row, SPrice, QString::number(c.special));
    setCell(row, PriceGb, c.priceGb);
    setCell(row, Amt, amountText(c.priceGb == QLatin1String("S") ? c.special : c.regular));
    setCell(row, Reserve, c.reserve);
    setCell(row, Key, lineKey(nextLineNumber(lines), c));
    writeMeasures(row);
    lines << row;
    return {int(lines.size()), true};
}

// Fills the eight totals: 0 pieces, 1 purchase total, 2 school transfer, 3 discount percent, 4
// discount amount, 5 amount due, 6 parcel fee, 7 alteration fee. The checkout and the screen
// address them by these positions.
SaleTotals SaleEntry::totals(const TotalsInput& in)
{
    using namespace salecol;
    qint64 q = 0, a = 0, g = 0;
    for (const QStringList& line : in.lines) {
        q += amountValue(cell(line, Qty));
        const qint64 amt = amountValue(cell(line, Amt));
        a += amt;
        // Gift lines stay in the purchase total, and their amount is collected here to be taken
        // off again as a discount.
        if (cell(line, Give) == QLatin1String("*"))
            g += amt;
    }
    // The contract counts only if the transfer's year is set and equals the order year; otherwise
    // nothing is transferred.
    const bool contractYear = !in.transfer.tag.isEmpty() && in.transfer.tag == in.ordYear;
    const bool fullTransfer = contractYear && in.transfer.caption == kFullTransfer;
    const qint64 t = contractYear && !fullTransfer ? in.g2bPrice : 0;

    qint64 r = 0;
    QString lastKey;  // each run of rows of one line counts its fee once
    for (const QStringList& rep : in.repairs) {
        const QString key = cell(rep, 1);
        // The fee is repeated on each row of a line, so it is added only where the key changes.
        // Rows of one line have to be adjacent, or their fee would count twice.
        if (key != lastKey) {
            r += amountValue(cell(rep, 13));
            lastKey = key;
        }
    }
    qint64 f = 0;
    for (const QStringList& d : in.delivery) {
        const qint64 fee = amountValue(cell(d, 6));
        if (fee > 0) {
            // The first positive fee stands for the whole delivery; later rows are not added.
            f = fee;
            break;
        }
    }

    SaleTotals out;
    out.g2bAmt = t;
    out.value[0] = q;
    out.value[1] = a;
    out.value[2] = t;
    out.value[3] = in.dcPro;
    out.value[4] = g + in.dcAmt;
    out.value[6] = f;
    out.value[7] = r;
    if (in.dcPro < 1) {
        out.value[5] = r + a + f - g - in.dcAmt - t;
    } else {
        // P = dcPro / 100 x A, kept in hundredths so that each rounding sees the exact value.
        const qint64 p100 = in.dcPro * a;
        out.value[5] = roundHalfEven(100 * (r + a + f) - p100, 100) - (g + in.dcAmt) - t;
        out.value[4] = roundHalfEven(100 * (g + in.dcAmt) + p100, 100);
    }
    // The due was worked out with a transfer of 0, so all of it, fees included, can move to the
    // transfer and leave nothing to collect.
    if (fullTransfer) {
        out.value[2] = out.value[5];
        out.value[5] = 0;
    }
    return out;
}

// Returns the message for a discount that is too large, or nothing if it is acceptable. The
// figures are worked out by totals, so the check and the screen agree.
std::optional<QString> SaleEntry::discountRefusal(const TotalsInput& in)
{
    const SaleTotals with = totals(in);
    if (in.dcPro > 100)
        return QStringLiteral("할인율은 100%를 넘을 수 없습니다.");
    const qint64 purchaseTotal = with.value[1];
    if (in.dcAmt > 0 && in.dcAmt > purchaseTotal)
        return QStringLiteral("할인금액은 구매총액 %1원을 넘을 수 없습니다.").arg(amountText(qMax<qint64>(purchaseTotal, 0)));
    // A second pass without discounts shows what they may use up at most.
    TotalsInput without = in;
    without.dcPro = 0;
    without.dcAmt = 0;
    const qint64 dueWithout = totals(without).value[5];
    // With purchases of 80000 and a transfer of 30000 the due is 50000, so a discount of 60000
    // passes the check above but is refused here. A due that is already negative without
    // discounts, as after an exchange, is not blamed on them.
    if (with.value[5] < 0 && dueWithout >= 0)
        return QStringLiteral("할인은 받을금액 %1원을 넘을 수 없습니다.").arg(amountText(dueWithout));
    return std::nullopt;
}

namespace {

void put(QStringList& row, int col, const QString& text)
{
    while (row.size() < col)
        row << QString();
    row[col - 1] = text;
}

// The line's amount at the unit price of its kind.
void reprice(QStringList& row)
{
    using namespace salecol;
    const qint64 price = amountValue(cell(row, cell(row, PriceGb) == QLatin1String("S") ? SPrice : BPrice));
    put(row, Amt, amountText(amountValue(cell(row, Qty)) * price));
}

// The pieces of the line's alteration lines follow its quantity.
void followPieces(const QStringList& line, GridRows& repairs)
{
    for (QStringList& r : repairs)
        if (cell(r, 1) == cell(line, salecol::Key))
            put(r, 2, QString::number(amountValue(cell(line, salecol::Qty))) + QLatin1Char('p'));
}

// The key of the line as it stands, under the number it already carries.
QString keyOf(const QStringList& r)
{
    using namespace salecol;
    // The St cell already holds the model year code. Reserve and repair are trimmed so that a cell
    // holding only spaces gives the same key as an empty one.
    return QString::number(SaleEntry::lineKeyNumber(cell(r, Key))) + cell(r, ItemCd) + cell(r, St) + cell(r, PriceGb)
           + cell(r, Give) + cell(r, Size) + cell(r, Reserve).trimmed() + cell(r, Repair).trimmed();
}

// Rebuilds the line's key; the alteration lines of the old key follow.
void rekey(QStringList& r, GridRows& repairs)
{
    // Taken before the cell is overwritten, since the old key is the only link to the line's
    // alteration rows.
    const QString oldKey = cell(r, salecol::Key);
    const QString key = keyOf(r);
    put(r, salecol::Key, key);
    for (QStringList& rep : repairs)
        if (cell(rep, 1) == oldKey)
            put(rep, 1, key);
}

bool validRow(const GridRows& lines, int row)
{
    return row >= 1 && row <= lines.size();
}

}  // namespace

// Mark "A" switches the line between regular and special price, and "B" overwrites the price now
// in use. Other marks change nothing. The amount is worked out again afterwards.
void SaleEntry::changeLinePrice(GridRows& lines, int row, const QString& mark, qint64 value)
{
    using namespace salecol;
    if (!validRow(lines, row))
        return;
    QStringList& r = lines[row - 1];
    const bool special = cell(r, PriceGb) == QLatin1String("S");
    if (mark == QLatin1String("A"))
        put(r, PriceGb, special ? QStringLiteral("B") : QStringLiteral("S"));
    else if (mark == QLatin1String("B"))
        put(r, special ? SPrice : BPrice, QString::number(value));
    else
        return;
    reprice(r);
}

// Both prices stay on the line, so switching the kind back brings the earlier amount back.
void SaleEntry::setAllPriceKind(GridRows& lines, const QString& kind)
{
    for (QStringList& r : lines) {
        put(r, salecol::PriceGb, kind);
        reprice(r);
    }
}

void SaleEntry::removeLine(GridRows& lines, GridRows& repairs, int row)
{
    if (!validRow(lines, row))
        return;
    // Copied first because the alteration rows are found by it. The remaining lines keep their
    // numbers, so their keys and alteration rows stay valid.
    const QString key = cell(lines.at(row - 1), salecol::Key);
    repairs.removeIf([&](const QStringList& r) { return cell(r, 1) == key; });
    lines.removeAt(row - 1);
}

// Flips the gift mark, which totals uses to take the amount off. The star is added to the item
// name as well, and unmarking removes every star from that name. The amount itself stays.
void SaleEntry::toggleGift(GridRows& lines, GridRows& repairs, int row)
{
    using namespace salecol;
    if (!validRow(lines, row))
        return;
    QStringList& r = lines[row - 1];
    const bool gift = cell(r, Give) != QLatin1String("*");
    put(r, Give, gift ? QStringLiteral("*") : QString());
    put(r, Item, gift ? cell(r, Item) + QLatin1Char('*') : QString(cell(r, Item)).remove(QLatin1Char('*')));
    // Rebuilt under the line's own number, so no two lines ever share a key.
    rekey(r, repairs);
}

// Turns the line into a return by negating pieces and amount; a second call restores it. Quantity
// is not part of the key, so only the piece counts of the alteration rows follow.
void SaleEntry::toggleExchange(GridRows& lines, GridRows& repairs, int row)
{
    using namespace salecol;
    if (!validRow(lines, row))
        return;
    QStringList& r = lines[row - 1];
    put(r, Qty, QString::number(-amountValue(cell(r, Qty))));
    put(r, Amt, amountText(-amountValue(cell(r, Amt))));
    followPieces(r, repairs);
}

// Offers five neighbouring sizes around the current one: position 5 gives 3 to 7, while the ends
// are held at 0 to 4 and 19 to 23. A size that is unknown or beyond the 24 buttons gives five
// blanks.
QStringList SaleEntry::changeSizes(const QStringList& labels, const QString& size)
{
    const int s = size.isEmpty() ? -1 : int(labels.indexOf(size));
    QStringList out;
    if (s < 0 || s >= 24) {
        for (int i = 0; i < 5; ++i) out << QString();
        return out;
    }
    const int first = s <= 1 ? 0 : s >= 22 ? 19 : s - 2;
    for (int i = first; i < first + 5; ++i) out << labels.value(i);
    return out;
}

// An empty size or a quantity of 0 means that part stays as it is. The size is part of the key, so
// the key is rebuilt and the alteration rows move with it.
void SaleEntry::changeLine(GridRows& lines, GridRows& repairs, int row, const QString& size, int qty)
{
    using namespace salecol;
    if (!validRow(lines, row))
        return;
    QStringList& r = lines[row - 1];
    if (!size.isEmpty())
        put(r, Size, size);
    if (qty != 0)
        put(r, Qty, QString::number(qty));
    reprice(r);
    rekey(r, repairs);
    followPieces(r, repairs);
}

// Switches between no mark and "A". A line with a different mark is left alone, and its key with
// it.
void SaleEntry::toggleReserve(GridRows& lines, GridRows& repairs, int row)
{
    using namespace salecol;
    if (!validRow(lines, row))
        return;
    QStringList& r = lines[row - 1];
    const QString mark = cell(r, Reserve).trimmed();
    if (mark.isEmpty())
        put(r, Reserve, QStringLiteral("A"));
    else if (mark == QLatin1String("A"))
        put(r, Reserve, QString());
    else
        return;
    rekey(r, repairs);
}

// Percent and amount exclude each other: keying one sets the other to 0. Any other mark returns
// both unchanged.
std::pair<qint64, qint64> SaleEntry::keyedDiscount(qint64 dcPro, qint64 dcAmt, const QString& mark, qint64 value)
{
    if (mark == QLatin1String("A"))
        return {value, 0};
    if (mark == QLatin1String("B"))
        return {0, value};
    return {dcPro, dcAmt};
}

LineFigures SaleEntry::lineFigures(const QStringList& line)
{
    using namespace salecol;
    return {amountValue(cell(line, Qty)), amountValue(cell(line, BPrice)), amountValue(cell(line, SPrice)),
            amountValue(cell(line, Amt)), amountValue(cell(line, DcAmt))};
}
