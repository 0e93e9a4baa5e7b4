/*
 * Builds the demonstration company's back-office history and hands over to the terminal's part,
 * all inside one transaction. make() stops early when documents exist, reads the server's date,
 * sets the process login and then runs the steps; the first one to fail leaves its reason in
 * *error and the commit is not reached. Each step asks the same logic classes the screens use, so
 * their refusals apply here too. The days are offsets from one date: orders 25 days back, receipt
 * 18, and the terminal's days after that.
 */
#include "demohistory.h"

#include "demoterminal.h"

#include "database.h"
#include "g2bcontracts.h"
#include "g2brosters.h"
#include "goodsreceipts.h"
#include "login.h"
#include "purchaseorders.h"
#include "sizelabels.h"

#include <QList>
#include <QStringList>

namespace {

// The shop that orders, receives and sells most; the second shop gets its stock from it.
const QString kMainShop = QStringLiteral("01");
// The school-led contract of the masters: 한빛중, both seasons, in the main shop's model year.
const QString kContractSchool = QStringLiteral("001");
const QString kContractSeason = QStringLiteral("A");
const QString kSupplier = QStringLiteral("한결봉제");

QString day(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

}  // namespace

DemoHistory::DemoHistory(const QString& company, const QString& userId)
    : m_company(company)
    , m_userId(userId)
{
}

bool DemoHistory::make(QString* error)
{
    bool made = false;
    // Checked before the login globals and the transaction, so a repeated run changes nothing and
    // still returns true.
    if (!alreadyMade(&made, error))
        return false;
    if (made)
        return true;
    const QDate today = QDate::fromString(gfRdoGetDbSysDate(), QStringLiteral("yyyyMMdd"));
    // An invalid date would stay invalid through addDays() and turn into empty text in each
    // document, so nothing is started with it.
    if (!today.isValid()) {
        *error = QStringLiteral("서버의 날짜를 읽을 수 없습니다.");
        return false;
    }
    // The programs' logic reads the login of the process; the demonstration's clerk is the
    // company's first user, of level "S".
    gsCompany = m_company;
    gsUserId = m_userId;
    gsUserLevel = QStringLiteral("S");

    DbTransaction tx;
    if (!tx.ok()) {
        *error = QStringLiteral("데이터베이스 트랜잭션을 시작할 수 없습니다.");
        return false;
    }
    // The || chain fixes the order: the goods receipt has to exist before the terminal moves stock
    // two days later.
    if (!roster(error) || !ordersAndReceipt(today, error) || !gfDemoTerminalHistory(today, error))
        return false;
    if (!tx.commit()) {
        *error = QStringLiteral("시연 자료를 저장할 수 없습니다.");
        return false;
    }
    return true;
}

// The return value says whether the count could be read; the answer itself is in *made. Purchase
// orders and sales are added up, so 2 orders and 0 sales already count as made.
bool DemoHistory::alreadyMade(bool* made, QString* error)
{
    const std::optional<qint64> rows = db::scalar<qint64>(
        QStringLiteral("SELECT (SELECT COUNT(*) FROM T_ORDER WHERE COMPANY = ?) + (SELECT COUNT(*) FROM S_ORDERHEAD WHERE COMPANY = ?)"),
        {m_company, m_company});
    if (!rows) {
        *error = QStringLiteral("시연 회사의 자료를 읽을 수 없습니다.");
        return false;
    }
    *made = *rows > 0;
    return true;
}

bool DemoHistory::roster(QString* error)
{
    const QString year = currentModelYear(m_company).value_or(QString());
    // Has to name a contract that the masters hold, which is why schema::installDemo comes first.
    const ContractKey key{year, kContractSeason, QStringLiteral("01"), kContractSchool};
    // Class, number, name, sex, taking part ("1") or not, the school's amount.
    QList<RosterInputRow> rows = {
        {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("김민준"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("150000"), {}},
        {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("이서연"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("150000"), {}},
        {QStringLiteral("1"), QStringLiteral("3"), QStringLiteral("박도윤"), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("150000"), {}},
        {QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("최지우"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("150000"), {}},
        {QStringLiteral("2"), QStringLiteral("2"), QStringLiteral("정하준"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("0"), {}},
        {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("강수아"), QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("150000"), {}},
    };
    // Five of the six pupils take part; the fifth row carries "2" and the amount "0", so the
    // roster shows both cases.
    const Outcome r = G2bRosters().replace(key, rows);
    if (!r.ok()) {
        *error = gfDemoOutcomeText(QStringLiteral("학생 명단"), r);
        return false;
    }
    return true;
}

// Two orders of the main shop for 누리고's boys' winter items three and a half weeks ago; the first
// came in full a week later, the second is still outstanding.
bool DemoHistory::ordersAndReceipt(const QDate& today, QString* error)
{
    const QString year = currentModelYear(m_company).value_or(QString());
    PurchaseOrders orders;
    const std::optional<QList<EntryItem>> items =
        orders.entryItems({kMainShop, QStringLiteral("002"), year, Season::Winter, Gender::Boys, false});
    // Covers a failed read and an empty list alike; items->at(0) below needs an entry.
    if (!items || items->isEmpty()) {
        *error = QStringLiteral("발주할 품목이 없습니다.");
        return false;
    }
    // Five of each of the middle sizes of the item's labels.
    const auto quantities = [](const EntryItem& item, const QString& each) {
        QStringList cells;
        // Cells stay in step with the labels: positions 4 to 9 get the quantity, the others and
        // those with a blank label get empty text. With 12 labels, cells 0-3 and 10-11 are empty.
        for (int i = 0; i < item.labels.size(); ++i)
            cells << (i >= 4 && i < 10 && !item.labels.at(i).trimmed().isEmpty() ? each : QString());
        return cells;
    };
    const QDate orderDay = today.addDays(-25);
    for (const auto& [item, each] : {std::pair{items->at(0), QStringLiteral("5")},
                                     std::pair{items->value(1, items->at(0)), QStringLiteral("3")}}) {
        // Saved once per item, which makes two orders: 5 per size for the first item, 3 for the
        // second. A school with a single item gets both orders for it.
        const Outcome r = orders.save({kMainShop, day(orderDay), year, year, kSupplier, {{item, quantities(item, each)}}});
        if (!r.ok()) {
            *error = gfDemoOutcomeText(QStringLiteral("발주"), r);
            return false;
        }
    }

    GoodsReceipts receipts;
    ReceiptEntryFilter filter;
    filter.storeCd = kMainShop;
    filter.schoolCd = QStringLiteral("002");
    filter.year = year;
    // Only the first item is looked up, by the first four characters of its code, so the second
    // order is left outstanding.
    filter.itemCd = items->at(0).itemCd.left(4);
    filter.gender = Gender::Boys;
    filter.receiptDt = day(today.addDays(-18));
    ReceiptEntryGrid grid;
    const Outcome loaded = receipts.loadEntry(filter, &grid);
    // An empty grid is a successful read, so it is turned into a refusal with its own reason; a
    // failed read keeps its own outcome.
    if (!loaded.ok() || grid.lines.isEmpty()) {
        *error = gfDemoOutcomeText(QStringLiteral("입고"), loaded.ok() ? Outcome::refused(QStringLiteral("입고할 발주가 없습니다.")) : loaded);
        return false;
    }
    ReceiptSave save{kMainShop, filter.receiptDt, ReceiptMode::Ordered, kSupplier, {}};
    for (const ReceiptEntryLine& line : grid.lines) {
        QStringList cells;
        // Receives just what is still outstanding. A zero becomes an empty cell rather than being
        // skipped, to keep the size columns aligned: 0, 5, 5 gives "", "5", "5".
        for (const qint64 q : line.outstanding)
            cells << (q > 0 ? QString::number(q) : QString());
        save.lines << ReceiptLineInput{line, cells, {}, 0};
    }
    const Outcome r = receipts.save(save);
    if (!r.ok()) {
        *error = gfDemoOutcomeText(QStringLiteral("입고"), r);
        return false;
    }
    return true;
}
