/*
 * Plays the shop clerks of the demonstration through the terminal's own logic: one stock move,
 * then the sales of kSales. One DemoClerk keeps one TerminalSession; openDay() stops the clock on
 * a day and opens the shop into that session, and move() or sell() then fills the session's order.
 * Both ring up their lines through ringUp(); a sale may pass its grids through alter() and ship()
 * before they are totalled, saved and paid. A failed step returns false with its text in *error,
 * and the remaining days are skipped.
 */
#include "demoterminal.h"

#include "alterationentry.h"
#include "checkout.h"
#include "customerentry.h"
#include "dayopening.h"
#include "login.h"
#include "messages.h"
#include "openorder.h"
#include "owedreceipts.h"
#include "parcelpad.h"
#include "paymentlines.h"
#include "saleentry.h"
#include "stockmove.h"
#include "terminalclock.h"
#include "terminalsession.h"

#include <QList>
#include <QStringList>
#include <QTime>

namespace {

// The demonstration's days, counted back from today, and what the clerks did on them.
struct DemoLine {
    int item = 0;          // the school's item button, from 0
    int size = 0;          // the size button, from 0
    int quantity = 1;
    bool reserve = false;  // the size is to come: the unit waits for its hand-over
};

// kSales fills this and DemoLine by position, so a field added or moved here has to be matched in
// that table.
struct DemoSale {
    int daysAgo = 0;
    QString shop;
    int level = 0;      // the level-and-gender button: 0 high school boys, 3 high school girls
    QTime at;
    QString customer, tel, ban, bun;
    QList<DemoLine> lines;
    bool alteration = false;  // the first line's trousers or skirt shortened by 3 cm
    bool parcel = false;      // every line sent to the customer, the fee paid in advance
    qint64 receivable = 0;    // what the customer still owes; the rest is paid in cash
};

const QString kMainShop = QStringLiteral("01");
const QString kSecondShop = QStringLiteral("02");
// Two days after the goods receipt of DemoHistory and before the second shop's own sale, which
// sells a size that the move brings there.
constexpr int kMoveDaysAgo = 16;
// Oldest first, so the clock goes forward from one opening to the next, and none falls on today. A
// line such as {0, 5, 1, true} is the first item, the sixth size button, one unit, reserved.
const DemoSale kSales[] = {
    {14, kMainShop, 0, QTime(10, 20), QStringLiteral("김현우"), QStringLiteral("010-2345-6789"), QStringLiteral("3"), QStringLiteral("12"),
     {{1, 6}, {0, 8}}, true, false, 0},
    {10, kMainShop, 3, QTime(14, 5), QStringLiteral("박지민"), QStringLiteral("010-3456-7890"), QStringLiteral("1"), QStringLiteral("7"),
     {{0, 5, 1, true}, {1, 4}}, false, true, 0},
    {5, kSecondShop, 0, QTime(11, 40), QStringLiteral("오세훈"), QStringLiteral("010-5678-9012"), QStringLiteral("2"), QStringLiteral("4"),
     {{0, 7}}, false, false, 0},
    {3, kMainShop, 0, QTime(16, 30), QStringLiteral("이준서"), QStringLiteral("010-4567-8901"), QStringLiteral("1"), QStringLiteral("21"),
     {{0, 7}, {1, 5}}, false, false, 50000},
    {1, kMainShop, 3, QTime(12, 15), QStringLiteral("최유나"), QStringLiteral("010-6789-0123"), QStringLiteral("2"), QStringLiteral("9"),
     {{1, 3, 2}}, false, false, 0},
};

// Caption of the transfer button; it goes into both the totals and the saved head, which have to
// agree.
const QString kGeneralSale = QStringLiteral("일반판매");

// One terminal of the demonstration: its session, opened on one shop's day after another.
class DemoClerk {
public:
    // The error text belongs to the caller and has to outlive the clerk.
    explicit DemoClerk(QString* error)
        : m_error(error)
    {
    }

    bool openDay(const QString& shop, const QDate& day, const QTime& at);
    bool move(const QString& to, int level, const QList<DemoLine>& lines);
    bool sell(const DemoSale& sale);

private:
    // Returns false whatever the outcome, so a step can end with "return refused(...)", or with
    // "r.ok() || refused(...)", where it runs only on failure.
    bool refused(const QString& step, const Outcome& outcome)
    {
        *m_error = gfDemoOutcomeText(step, outcome);
        return false;
    }
    bool refused(const QString& step, const QString& why) { return refused(step, Outcome::refused(why)); }
    // The sale screen's lines of the school's items for the level button, as its size presses make them.
    bool ringUp(int level, const QList<DemoLine>& lines, GridRows* rows);
    bool alter(GridRows& lines, GridRows& repairs);
    bool ship(GridRows& lines, GridRows& delivery);
    bool pay(const SaleTotals& totals, qint64 receivable);

    // Carried from one day to the next: openDay() opens the next shop into it, and move() and
    // sell() clear its order before they start.
    TerminalSession m_session;
    QString* m_error;
};

bool DemoClerk::openDay(const QString& shop, const QDate& day, const QTime& at)
{
    // Set before the opening is built, so that the opening and the steps after it see the
    // demonstration's day as today.
    terminalclock::set(QDateTime(day, at));
    DayOpening opening;
    const std::optional<QList<OpeningShop>> shops = opening.shops();
    if (!shops)
        return refused(QStringLiteral("개점"), Outcome::failed());
    for (const OpeningShop& s : *shops) {
        if (s.storeCd != shop)
            continue;
        // Opens the session whose store the later steps read for sale date, sale year, season and
        // price kind. The model year is the shop's own.
        const Outcome r = opening.open({s, QStringLiteral("N"), DayOpening::defaultPriceKind(), opening.modelYearOf(s), day}, m_session);
        return r.ok() || refused(QStringLiteral("개점"), r);
    }
    return refused(QStringLiteral("개점"), QStringLiteral("매장이 없습니다: ") + shop);
}

// Besides filling the rows, this writes the school, level and gender into the session's order.
// Callers clear the order before it and read those fields only after it.
bool DemoClerk::ringUp(int level, const QList<DemoLine>& lines, GridRows* rows)
{
    const StoreContext& store = m_session.store;
    SaleEntry entry(store);
    QList<SchoolButton> schools;
    const Outcome found = entry.schools(level, &schools);
    if (!found.ok())
        return refused(QStringLiteral("학교"), found);
    // Takes the shop's first school. A shop that serves none is refused by schools() above, so the
    // list has an entry here.
    const SchoolButton school = schools.constFirst();
    const LevelButton& button = SaleEntry::levelButton(level);
    OrderOnScreen& order = m_session.order;
    order.schoolCd = school.code;
    order.schoolNm = school.name;
    order.schLev = button.level;
    order.schDiv = button.gender;
    const std::optional<ItemButtons> items = entry.itemButtons(school.code, button.gender, store.season);
    if (!items)
        return refused(QStringLiteral("품목"), Outcome::failed());
    for (const DemoLine& l : lines) {
        // Buttons are counted from 0, so a line with item 1 needs a school with at least two main
        // items.
        if (l.item >= items->main.size())
            return refused(QStringLiteral("품목"), school.name + QStringLiteral("에 품목이 모자랍니다."));
        const ItemButton& item = items->main.at(l.item);
        const std::optional<QStringList> labels = entry.sizeLabels(item.sizeTab, store.saleYear, button.level);
        const std::optional<QList<YearPrices>> prices = entry.prices(school.code, item.code);
        // value() gives empty text for an index past the end, so a missing size and a blank label
        // are refused alike. The at() for the size below relies on this.
        if (!labels || !prices || labels->value(l.size).trimmed().isEmpty())
            return refused(QStringLiteral("치수"), school.name + QLatin1Char(' ') + item.text);
        const YearPrices p = SaleEntry::pricesOf(*prices, store.saleYear);
        LineChoice c;
        c.schoolCd = school.code;
        c.schoolName = school.name;
        c.itemCd = item.code;
        // Button captions may break over two lines; the sale line needs the name on one.
        c.itemName = QString(item.text).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        c.year = store.saleYear;
        c.season = store.season;
        c.sizeTab = item.sizeTab;
        c.size = labels->at(l.size);
        c.priceGb = store.priceGb;
        c.reserve = l.reserve ? QStringLiteral("A") : QString();
        c.regular = p.regular;
        c.special = p.special;
        const LineChange added = SaleEntry::addLine(*rows, 0, c);
        // A size press makes the line first, and any quantity other than 1 is then set on the row
        // addLine() reports. The repairs grid is an empty one, since nothing is altered yet at
        // this point. {1, 3, 2} goes this way to reach two units.
        if (l.quantity != 1) {
            GridRows noRepairs;
            SaleEntry::changeLine(*rows, noRepairs, added.row, {}, l.quantity);
        }
    }
    return true;
}

bool DemoClerk::move(const QString& to, int level, const QList<DemoLine>& lines)
{
    // Drops the previous order, so that no customer or school of another day reaches this move.
    m_session.order.clear();
    m_session.order.ordDt = QString(m_session.store.saleDate).remove(QLatin1Char('-'));
    GridRows rows;
    if (!ringUp(level, lines, &rows))
        return false;
    // Built after ringUp(), which sets the level and gender passed here.
    StockMove mover(m_session.store, {m_session.order.ordDt, m_session.order.schLev, m_session.order.schDiv});
    const std::optional<QList<MoveDestination>> shops = mover.destinations();
    if (!shops)
        return refused(QStringLiteral("매장이동"), Outcome::failed());
    MoveRequest request;
    for (const MoveDestination& d : *shops)
        if (d.storeCd == to)
            request.destination = d;
    // The move reuses the rows of the sale screen, each turned into a move line.
    for (const QStringList& row : rows)
        request.lines << MoveLine::fromSaleRow(row);
    const Outcome r = mover.save(request);
    return r.ok() || refused(QStringLiteral("매장이동"), r);
}

// Alters the first sale line only, found again by its key; the caller has to pass at least one
// line. The calls follow the order of a clerk's presses on the pad: piece and unit, item, detail,
// length, fee.
bool DemoClerk::alter(GridRows& lines, GridRows& repairs)
{
    AlterationPad pad;
    pad.lineKey = cell(lines.constFirst(), salecol::Key);
    // Due three days after the stopped clock's today, so the date belongs to the sale's day and
    // not to the day the demonstration is made.
    const alterationentry::Opening o = alterationentry::open({}, pad.lineKey, terminalclock::today().addDays(3));
    pad.load(o.lineRows);
    pad.setDueDate(o.dueDate);
    pad.setPieces(QStringLiteral("1p"));
    pad.setUnit(QStringLiteral("cm"));
    pad.toggleItem(0);  // 기장
    pad.chooseDetail(2);  // 줄임
    pad.pressKey(3, true);
    // One text for both finish() and handBack(), so that the pad and the sale grids carry the same
    // fee.
    const QString fee = QStringLiteral("5,000");
    pad.finish(QStringLiteral("10"), {}, fee);
    const std::optional<alterationentry::SaleGrids> back = alterationentry::handBack(pad, {}, fee, {lines, repairs});
    if (!back)
        return refused(QStringLiteral("수선"), QStringLiteral("수선할 줄이 없습니다."));
    // Both grids are taken over together, because the sale line and its repair row refer to each
    // other.
    lines = back->lines;
    repairs = back->repairs;
    return true;
}

// Puts the whole sale into one parcel. The pad works on its own short list, so the lines are
// copied into its columns first and its marks are written back by row number afterwards. It needs
// the customer's name and telephone in the session's order, which sell() sets beforehand.
bool DemoClerk::ship(GridRows& lines, GridRows& delivery)
{
    // The parcel window's list: school, item, ST, size, quantity, reservation, alteration, mark.
    static constexpr int kSaleColumns[ParcelPad::kColumns] = {salecol::School, salecol::Item, salecol::St, salecol::Size,
                                                              salecol::Qty, salecol::Reserve, salecol::Repair, salecol::Delivery};
    QList<QStringList> listed;
    for (const QStringList& line : lines) {
        QStringList row;
        // The position in kSaleColumns is the pad's column, so the order of that table matters.
        for (const int c : kSaleColumns)
            row << cell(line, c);
        listed << row;
    }
    ParcelPad pad;
    pad.load(listed, {}, m_session.order.custName, m_session.order.custTel);
    pad.addr = QStringLiteral("서울시 마포구 월드컵로 10, 101동 202호");
    pad.click(0, 0);  // every line
    pad.fee = QStringLiteral("4,000");
    pad.pressKind(0);  // 선불
    // Zero means the pad accepts the parcel; any other number is passed on as the message to show.
    if (const int refusal = pad.refusal())
        return refused(QStringLiteral("택배"), Outcome::refused(refusal));
    const QStringList marks = pad.marks();
    for (int r = 0; r < lines.size() && r < marks.size(); ++r) {
        // The salecol numbers count from 1, so the mark belongs at index Delivery - 1. A shorter
        // row is filled with empty cells until that index exists.
        while (lines[r].size() < salecol::Delivery)
            lines[r] << QString();
        lines[r][salecol::Delivery - 1] = marks.at(r);
    }
    delivery = {pad.parcelRow({}, 0)};
    return true;
}

// Pays the order that sell() has just saved. It fails unless the checkout itself reports the sale
// as completed.
bool DemoClerk::pay(const SaleTotals& totals, qint64 receivable)
{
    Checkout checkout(m_session);
    CheckoutSummary summary;
    // The totals are taken by position, 1 to 7, and have to stay in the order SaleEntry::totals()
    // fills them.
    summary.purchaseTotal = totals.value[1];
    summary.schoolTransfer = totals.value[2];
    summary.discountPercent = totals.value[3];
    summary.discountAmount = totals.value[4];
    summary.amountDue = totals.value[5];
    summary.parcelFee = totals.value[6];
    summary.alterationFee = totals.value[7];
    summary.processingDate = m_session.order.ordDt;
    const Outcome opened = checkout.setup(summary);
    if (!opened.ok())
        return refused(QStringLiteral("결제"), opened);
    // The tender buttons: 0 receivable, 2 cash.
    QList<std::pair<int, qint64>> tenders;
    if (receivable > 0)
        tenders.append({0, receivable});
    // Cash comes last and covers the rest, so it closes the sale. With 180000 due and 50000 owed,
    // the tenders are 50000 on button 0 and 130000 on button 2. The receivable must not exceed the
    // amount due, or the cash would be negative.
    tenders.append({2, summary.amountDue - receivable});
    for (const auto& [button, amount] : tenders) {
        // The amount is keyed in before the button is pressed, as the tender works on the keyed
        // amount.
        checkout.setKeyIn(amountText(amount));
        Outcome told = checkout.tender(button);
        // One press may stop partway and ask to be resumed, so it is carried on until it asks no
        // more or fails.
        while (told.ok() && checkout.next() == Checkout::Step::Resume)
            told = checkout.resume();
        // Notices are looked at after each press and before its own outcome, so a failed one ends
        // the payment even when the press succeeded.
        for (const Outcome& notice : checkout.notices())
            if (!notice.ok())
                return refused(QStringLiteral("결제"), notice);
        if (!told.ok())
            return refused(QStringLiteral("결제"), told);
    }
    // Presses that all succeed do not prove that the sale was closed, so the checkout is asked.
    if (checkout.next() != Checkout::Step::Completed)
        return refused(QStringLiteral("결제"), QStringLiteral("판매가 완료되지 않았습니다."));
    // The demonstration's receipts were handed over at the time: none is owed to a later start.
    return gfReceiptPrinted(gfOpenOrderKey(m_session), 0) || refused(QStringLiteral("결제"), Outcome::failed());
}

// Records one sale in the order the terminal needs: customer head, lines, alteration, parcel,
// totals, saved order, payment. Each stage uses what the one before left in the session's order or
// in the three grids.
bool DemoClerk::sell(const DemoSale& sale)
{
    OrderOnScreen& order = m_session.order;
    order.clear();
    order.ordDt = QString(m_session.store.saleDate).remove(QLatin1Char('-'));
    order.posOrder = true;
    order.custName = sale.customer;
    order.custTel = sale.tel;
    order.schBan = sale.ban;
    order.schBun = sale.bun;
    order.ordYear = m_session.store.saleYear;
    QString seq;
    const Outcome head = CustomerEntry(m_session.store).Insert_OrderHead_RTN(&seq);
    if (!head.ok())
        return refused(QStringLiteral("고객"), head);
    // The sequence number from the new head has to be in the session before gfOpenOrderKey()
    // builds the key from it.
    order.ordSeq = seq;

    GridRows lines, repairs, delivery;
    if (!ringUp(sale.level, sale.lines, &lines))
        return false;
    if (sale.alteration && !alter(lines, repairs))
        return false;
    // Runs after the alteration, because the parcel list also shows each line's alteration column.
    if (sale.parcel && !ship(lines, delivery))
        return false;
    const TransferButton transfer{kGeneralSale, {}};
    // Computed from the finished grids, so that the alteration and parcel fees are in the amount
    // pay() collects.
    const SaleTotals totals = SaleEntry::totals({lines, repairs, delivery, transfer, order.ordYear, 0, 0, 0});
    order.g2bAmt = totals.g2bAmt;

    OpenOrderInput in;
    in.key = gfOpenOrderKey(m_session);
    // Hands over the version the session last knew; the save returns a new one, kept below
    // together with the waiting number and status for the payment.
    in.readVer = order.writeVer;
    in.terminal = m_session.terminalId;
    in.head = {order.schoolCd, order.custName, order.custTel, order.ordYear, order.g2bAmt, transfer.caption, {},
               QStringLiteral("POS"), order.ordDt, order.waitNo, order.statNm, order.dcPro, order.dcAmt, order.saleAmt,
               amountText(totals.value[5]), order.schBan, order.schBun, order.schLev,
               SaleEntry::levelButton(sale.level).genderText};
    in.lines = lines;
    in.repairs = repairs;
    in.delivery = delivery;
    OpenOrderSaved saved;
    const Outcome stored = OpenOrder().save(in, &saved);
    if (!stored.ok())
        return refused(QStringLiteral("주문 저장"), stored);
    order.writeVer = saved.writeVer;
    order.waitNo = saved.waitNo;
    order.statNm = saved.statNm;
    return pay(totals, sale.receivable);
}

}  // namespace

// Picks the most exact reason there is: the outcome's own text, then the catalogue's text for its
// message number, then a general database error. An outcome without text or number in the step
// "발주" reads "발주: 데이터베이스 오류". The back-office steps use it too.
QString gfDemoOutcomeText(const QString& step, const Outcome& outcome)
{
    QString why = outcome.text;
    CatalogueEntry entry;
    if (why.isEmpty() && outcome.message != 0 && gfMessageLookup(outcome.message, &entry))
        why = entry.text;
    if (why.isEmpty())
        why = QStringLiteral("데이터베이스 오류");
    return step + QStringLiteral(": ") + why;
}

// Opens no transaction of its own; the rows become permanent only when DemoHistory::make()
// commits.
bool gfDemoTerminalHistory(const QDate& today, QString* error)
{
    DemoClerk clerk(error);
    bool ok = clerk.openDay(kMainShop, today.addDays(-kMoveDaysAgo), QTime(9, 30))
              && clerk.move(kSecondShop, 0, {{0, 6, 3}, {0, 7, 3}, {1, 5, 2}});
    for (const DemoSale& sale : kSales) {
        // Leaves the loop instead of returning, so that the clock below is released after a
        // failure as well.
        if (!ok)
            break;
        // Each sale opens its own day, even when the shop is the same as before, since the
        // session's sale date comes from the opening.
        ok = clerk.openDay(sale.shop, today.addDays(-sale.daysAgo), sale.at) && clerk.sell(sale);
    }
    // Lets the terminal clock run again; without this the process would stay on the last
    // demonstration day.
    terminalclock::set({});
    return ok;
}
