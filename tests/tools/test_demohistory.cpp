#include "dbtest.h"

#include "customersizes.h"
#include "demohistory.h"
#include "g2bcontracts.h"
#include "g2brosters.h"
#include "goodsreceipts.h"
#include "login.h"
#include "purchaseorders.h"
#include "receivablelist.h"
#include "reservations.h"
#include "revenue.h"
#include "schemainstaller.h"
#include "terminalclock.h"
#include "transfers.h"

#include <QSettings>
#include <QTemporaryDir>

namespace {

QString ymd(const QDate& d) { return d.toString(QStringLiteral("yyyyMMdd")); }

// The demonstration company's masters as `quelmo-db create --demo` makes them.
class DemoMasters : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        ASSERT_TRUE(userSettings.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, userSettings.path());
        QString error;
        ASSERT_TRUE(schema::initCompany(db::mainDb(), QStringLiteral("01"), QStringLiteral("admin"), QStringLiteral("관리자"), &error));
        ASSERT_TRUE(schema::installDemo(db::mainDb(), QStringLiteral("01"), &error)) << qPrintable(error);
        today = QDate::fromString(gfRdoGetDbSysDate(), QStringLiteral("yyyyMMdd"));
        year = QString::number(today.year());
    }

    QTemporaryDir userSettings;
    QDate today;
    QString year;
};

// And then its history.
class DemoCompany : public DemoMasters {
protected:
    void SetUp() override
    {
        DemoMasters::SetUp();
        QString error;
        ASSERT_TRUE(DemoHistory(QStringLiteral("01"), QStringLiteral("admin")).make(&error)) << qPrintable(error);
    }
};

// A step refused halfway (the second shop serves no school to sell for) leaves no history at all,
// and says which step it was.
TEST_F(DemoMasters, ARefusedStepLeavesNoHistory)
{
    exec(QStringLiteral("DELETE FROM C_STORESCHOOL WHERE STORECD = '02'"));
    QString error;
    EXPECT_FALSE(DemoHistory(QStringLiteral("01"), QStringLiteral("admin")).make(&error));
    EXPECT_TRUE(error.startsWith(QStringLiteral("학교: "))) << qPrintable(error);
    for (const char* table : {"C_G2B_STUDENT", "T_ORDER", "T_INBOUND", "T_OUTBOUND", "S_ORDERHEAD", "S_ADJUST"})
        EXPECT_EQ(count(QLatin1String(table)), 0) << table;
    EXPECT_EQ(terminalclock::today(), QDate::currentDate());
}

TEST_F(DemoCompany, WorksInTheModelYearOfTodayWithTheSecondShopsSchoolsAndTheContractsRoster)
{
    EXPECT_EQ(column(QStringLiteral("SELECT STORECD || ':' || CURRYYYY FROM C_STORE WHERE COMPANY = '01' ORDER BY STORECD")),
              (QStringList{QStringLiteral("01:") + year, QStringLiteral("02:") + year}));
    // 345 opens on January 1 of the base year up to today.
    EXPECT_EQ(CustomerSizes().baseYear(QStringLiteral("01")), std::optional<QString>(year));
    EXPECT_GT(count(QStringLiteral("C_STORESCHOOL"), QStringLiteral("COMPANY = '01' AND STORECD = '02'")), 0);
    const std::optional<std::optional<RosterCounts>> roster =
        G2bRosters().counts({year, QStringLiteral("A"), QStringLiteral("01"), QStringLiteral("001")});
    ASSERT_TRUE(roster && *roster);
    EXPECT_GT((*roster)->takingPart, 0);
}

TEST_F(DemoCompany, HistoryLiesInTheWeeksBeforeTodayAndIsMadeOnce)
{
    const struct {
        const char* table;
        const char* date;
    } documents[] = {{"T_ORDER", "ORDERDT"}, {"T_INBOUND", "INBOUNDDT"}, {"T_OUTBOUND", "OUTBOUNDDT"}, {"S_ORDERHEAD", "ORDDT"}};
    QStringList counts;
    for (const auto& d : documents) {
        SCOPED_TRACE(d.table);
        const QString range = QStringLiteral("SELECT MIN(%1) || '-' || MAX(%1) FROM %2 WHERE COMPANY = '01'").arg(QLatin1String(d.date), QLatin1String(d.table));
        const QStringList ends = scalar(range).toString().split(QLatin1Char('-'));
        ASSERT_EQ(ends.size(), 2);
        EXPECT_GE(ends.at(0), ymd(today.addDays(-28)));
        EXPECT_LT(ends.at(1), ymd(today));
        counts << QString::number(count(QLatin1String(d.table)));
    }
    // Again, as a second `create --demo` would: nothing is added.
    QString error;
    ASSERT_TRUE(schema::installDemo(db::mainDb(), QStringLiteral("01"), &error)) << qPrintable(error);
    ASSERT_TRUE(DemoHistory(QStringLiteral("01"), QStringLiteral("admin")).make(&error)) << qPrintable(error);
    QStringList again;
    for (const auto& d : documents)
        again << QString::number(count(QLatin1String(d.table)));
    EXPECT_EQ(again, counts);
    // Its sales' receipts were handed over: a newcomer's first start is told of none.
    EXPECT_EQ(count(QStringLiteral("S_RECEIPTOWED")), 0);
    // The terminal clock runs again after the history's days.
    EXPECT_EQ(terminalclock::today(), QDate::currentDate());
}

// What a newcomer sees on first look, each screen read through its own logic with the choices
// it opens with (its default period ending today, the model year, the main shop) and the
// required fields chosen.
TEST_F(DemoCompany, TheScreensReadsShowRowsWithTheirDefaultChoices)
{
    gsCompany = QStringLiteral("01");
    const QDate threeMonths = today.addMonths(-3);

    // 310: orders of the last 90 days.
    const std::optional<QList<StatusLine>> orders =
        PurchaseOrders().status({QStringLiteral("01"), year, ymd(today.addDays(-90)), ymd(today), {}, Season::Winter, Gender::All, {}});
    ASSERT_TRUE(orders);
    EXPECT_EQ(orders->size(), 2);

    // 315: what came in and what is still outstanding, boys' winter items of the last three months.
    const ReceiptListFilter receiptsOf{QStringLiteral("01"), year, ymd(threeMonths), ymd(today), Season::Winter, Gender::Boys, {}, {}, {}};
    QList<ReceiptStatusLine> received;
    QList<OutstandingLine> outstanding;
    EXPECT_TRUE(GoodsReceipts().receiptStatus(receiptsOf, &received).ok());
    EXPECT_TRUE(GoodsReceipts().outstanding(receiptsOf, &outstanding).ok());
    EXPECT_FALSE(received.isEmpty());
    EXPECT_FALSE(outstanding.isEmpty());

    // 320: the move to the second shop.
    QList<MoveStatusLine> moves;
    EXPECT_TRUE(Transfers().moveStatus({QStringLiteral("01"), year, {}, {}, {}, ymd(threeMonths), ymd(today), {}, {}}, &moves).ok());
    EXPECT_FALSE(moves.isEmpty());

    // 335: the slips of both shops, one of them with a receivable.
    Revenue::SlipFilter slips;
    slips.company = QStringLiteral("01");
    slips.start = threeMonths;
    slips.end = today;
    RecordSet slipRows;
    ASSERT_TRUE(Revenue().slipList(slips, &slipRows).ok());
    EXPECT_EQ(slipRows.rowCount(), 5);
    qint64 credit = 0;
    for (int r = 0; r < slipRows.rowCount(); ++r)
        credit += slipRows.number(r, QStringLiteral("CREDAMT"));
    EXPECT_GT(credit, 0);

    // 340: a reservation not yet handed over; 350: an alteration pending; 355: a parcel not shipped.
    ReservationFilter reserved;
    reserved.brandCd = QStringLiteral("01");
    reserved.from = threeMonths;
    reserved.to = today;
    reserved.yearFrom = reserved.yearTo = year;
    const std::optional<QList<ReservationGroup>> reservations = ReservationReport().view(ReservationView::Unhanded, reserved);
    ASSERT_TRUE(reservations);
    EXPECT_FALSE(reservations->isEmpty());
    HeldGoodsFilter held;
    held.brandCd = QStringLiteral("01");
    held.from = threeMonths;
    held.to = today;
    held.yearA = held.yearB = year.right(2);
    const std::optional<QList<UnitRow>> altered = HeldGoods().view(HeldView::RepairPending, held);
    ASSERT_TRUE(altered);
    EXPECT_FALSE(altered->isEmpty());
    const std::optional<QList<UnitRow>> parcels =
        ParcelShipping().view(ParcelView::NotShipped, {QStringLiteral("01"), {}, threeMonths, today, {}, {}, {}, {}});
    ASSERT_TRUE(parcels);
    EXPECT_FALSE(parcels->isEmpty());

    // The terminal's receivable list of the main shop: the one still owed.
    StoreContext shop;
    shop.storeCd = QStringLiteral("01");
    shop.brandCd = QStringLiteral("01");
    const std::optional<QList<ReceivableRow>> owed = ReceivableList(shop).sSelectQuery({});
    ASSERT_TRUE(owed);
    ASSERT_EQ(owed->size(), 1);
    EXPECT_EQ(owed->at(0).open, 50000);
}

}  // namespace
