/*
 * Seeds one brand's orders, receipts, stock and pending reservations, then checks the reservation
 * balance through its pick lists and through the window. The second fixture's set-up runs the
 * first one's, so the window opens on data already in place. Pick lists and window work from the
 * same session store, and tests change its brand code after construction to see that the next call
 * follows. Expected grid figures come from the back office's own query and row calculation, with
 * one balance row traced by hand.
 */
#include "../../backoffice/reports/reservationfixture.h"

#include "frmtorva340.h"
#include "gridtexts.h"
#include "login.h"
#include "reservationprep.h"
#include "spreadgrid.h"
#include "terminalsession.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTest>

namespace {

// Brand 01's shop 01 with an order of the boys' jacket received in part, trousers in stock and two
// pending reservations of the jacket; brand 02's shop 02 with an order of its own.
class ReservationPrepTest : public ReservationFixture {
protected:
    void SetUp() override
    {
        // A failed assertion in the base set-up returns from that function alone, so the check
        // below stops the seeding here too.
        ReservationFixture::SetUp();
        if (HasFatalFailure())
            return;
        session.store.storeCd = QStringLiteral("01");
        session.store.brandCd = QStringLiteral("01");
        session.store.brandName = u("가브");
        // This order asks for 5 and 1, and the receipt below brings 2 and 3 against it. Slot 1
        // still expects 5 - 2 = 3; slot 2 is over-delivered by 2 and counts as 0, not as -2.
        order(QStringLiteral("01"), 1, QStringLiteral("NB01"), 5, 1);
        order(QStringLiteral("02"), 1, QStringLiteral("NB01"), 7, 0);
        exec(QStringLiteral("INSERT INTO T_INBOUND (COMPANY, STORECD, INBOUNDDT, INBOUNDSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, "
                            "INYYYY, SIZETAB, I01, I02, ORDERDT, OUTBOUNDSTORE, INBOUNDGB, ORDERSEQ) "
                            "VALUES ('01', '01', ?, 1, '001', '1', 'NB01', ?, 'J', 2, 3, ?, 'S', 'A', 1)"),
             {today, y(0), day(-1)});
        exec(QStringLiteral("INSERT INTO T_BASSTOCKQTY (COMPANY, STORECD, SCHOOLCD, UNIFORMCD, YYYY, C01) VALUES ('01', '01', '001', 'NB01', ?, 4)"),
             {y(0)});
        Head h;
        h.ordDt = today;
        head(h);
        Line l;
        l.ordDt = today;
        for (const char* pkey : {"K1", "K2"}) {
            l.detailSeq++;
            l.pkey = QLatin1String(pkey);
            // The label is the year's last digit, the table and the slot, so in 2026 both units
            // are sold as 6J2 and fall in slot 2.
            l.size = y(0).right(1) + "J2";
            line(l);
            Unit n;
            n.ordDt = today;
            n.pkey = l.pkey;
            n.reserveDt = kPending;
            unit(n);
        }
    }
    void order(const QString& store, int seq, const QString& item, int o01, int o02)
    {
        exec(QStringLiteral("INSERT INTO T_ORDER (COMPANY, STORECD, ORDERDT, ORDERSEQ, SCHOOLCD, SUDIVIDE, UNIFORMCD, ORDYYYY, "
                            "SIZETAB, O01, O02, FINISHGB, ORDERSTORE) VALUES ('01', ?, ?, ?, '001', '1', ?, ?, 'J', ?, ?, 'A', 'S')"),
             {store, day(-1), seq, item, y(0), o01, o02});
    }
    // A missing result comes back as an empty list, the same as a result without rows; codes are
    // trimmed so that padded columns compare equal.
    static QStringList codes(const std::optional<QList<ViewChoice>>& picks)
    {
        QStringList out;
        if (picks)
            for (const ViewChoice& c : *picks)
                out << c.code.trimmed();
        return out;
    }

    TerminalSession session;
    // Members are built in declaration order, so session has to stay above logic, which is
    // constructed from its store.
    ReservationPrep logic{session.store};
};

TEST_F(ReservationPrepTest, ListsTheBrandsSchoolsAndTheItemsTheyWear)
{
    EXPECT_EQ(codes(logic.schools(0, 0)), QStringList{"001"});
    EXPECT_EQ(codes(logic.schools(3, 0)), QStringList{"002"});
    // Level -1 reaches 002 here and 001 below, which levels 0 and 3 list apart, so it does not
    // narrow by level.
    EXPECT_EQ(codes(logic.schools(-1, 2)), QStringList{"002"}) << "a mixed school serves girls too";
    exec(QStringLiteral("UPDATE C_STORESCHOOL SET USEYN = 'N' WHERE SCHOOLCD = '002'"));
    EXPECT_EQ(codes(logic.schools(-1, 0)), QStringList{"001"});

    EXPECT_EQ(codes(logic.items(3, QString(), 0, 0)), QStringList{"NB01"});
    EXPECT_EQ(codes(logic.items(0, QStringLiteral("001"), 1, 1)), (QStringList{"NB01", "NB02", "NB05"}));
    EXPECT_EQ(codes(logic.items(0, QStringLiteral("001"), 0, 2)), QStringList{"AU01"});
    session.store.brandCd = QStringLiteral("07");
    EXPECT_EQ(codes(logic.items(0, QString(), 0, 0)), QStringList{}) << "no shop of the brand";
}

// The window balances the opened shop's brand with the figures the back office's reservation screen
// reads for that brand and the same choices.
class ReservationWindow : public ReservationPrepTest {
protected:
    void SetUp() override
    {
        ReservationPrepTest::SetUp();
        if (HasFatalFailure())
            return;
        // The window shows brand, years and lists as soon as it is built, so the session must be
        // filled by now.
        w = std::make_unique<frmTORVA340>(session);
    }
    // Header rows are addressed from -1000 upwards: header(1, 9) reads row -999, while data rows
    // start at 1.
    QString header(int headerRow, int col) const { return w->SP4->text(-1000 + headerRow, col); }
    std::unique_ptr<frmTORVA340> w;
};

TEST_F(ReservationWindow, OpensOnTheLastFourModelYearsAndTheLastThreeMonths)
{
    EXPECT_EQ(w->lblFTitle1->text(), u("예약준비[바란스]"));
    EXPECT_EQ(w->lblYY->text(), y(0).right(2));
    EXPECT_EQ(w->cboYY->count(), 4);
    EXPECT_EQ(w->cboYY->currentText(), y(-3).right(2));
    const QDate now = QDate::fromString(today, QStringLiteral("yyyyMMdd"));
    EXPECT_EQ(w->dtpStart->date(), now);
    // The names run against time: dtpStart holds the later date and dtpEnd the earlier one, which
    // is why the filter in the next test takes its orderFrom from dtpEnd.
    EXPECT_EQ(w->dtpEnd->date(), now.addMonths(-3));
    EXPECT_EQ(w->lblBrand->text(), u("가브"));
    EXPECT_EQ(w->cboGT25->itemText(0), u("중고등"));
    EXPECT_EQ(w->cboSchool->count(), 2);
    EXPECT_EQ(w->cboSchool->itemText(1), u("한빛중"));
    EXPECT_EQ(w->cboUniform->itemText(0), QStringLiteral(" "));
    EXPECT_GT(w->cboUniform->count(), 1);
    EXPECT_EQ(w->SP4->MaxRows(), 0);
    EXPECT_EQ(header(1, 9) + header(1, 10), "J" + y(0).right(1) + "J1");

    // The kids' level: their schools and scope.
    w->cboGT25->setCurrentIndex(3);
    EXPECT_EQ(w->cboSchool->itemText(1), u("별초"));
    EXPECT_EQ(header(1, 10), "k" + y(0).right(1) + "J1");
}

TEST_F(ReservationWindow, BalancesTheBrandAsTheBackOfficeDoes)
{
    QTest::mouseClick(w->cmdView, Qt::LeftButton);

    BalanceFilter f;
    f.company = gsCompany;
    f.brandCd = QStringLiteral("01");
    f.orderFrom = w->dtpEnd->date();
    f.orderTo = w->dtpStart->date();
    f.yearFrom = y(-3);
    f.yearTo = y(0);
    f.levels = {QStringLiteral("1"), QStringLiteral("2")};
    const std::optional<QList<BalanceRow>> rows = ReservationBalanceQuery().run(f);
    ASSERT_TRUE(rows && !rows->isEmpty());
    QList<QList<qint64>> slots;
    for (const BalanceRow& r : *rows)
        slots << r.slots;
    QList<qint64> totals;
    sBalanceRowCalc(slots, totals);

    ASSERT_EQ(w->SP4->MaxRows(), rows->size());
    const QLocale en(QLocale::English);
    // Zero shows as a blank cell and thousands are grouped, so 1234 reads 1,234.
    const auto shown = [&](qint64 v) { return v == 0 ? QString() : en.toString(v); };
    for (int i = 0; i < rows->size(); ++i) {
        SCOPED_TRACE(i);
        const BalanceRow& r = rows->at(i);
        QStringList expected{r.key, r.brandName, r.schoolName, r.itemCd, r.itemName, r.yearCode, r.label, shown(totals.at(i)), r.sizeTab};
        for (qint64 v : slots.at(i))
            expected << shown(v);
        EXPECT_EQ(gridRow(w->SP4, i + 1), expected);
    }
    // The jacket: 3 and 0 still to come, 6 and 3 in stock, 2 reserved in slot 2: balance 9 and 1.
    int balance = 0;
    for (int r = 1; r <= w->SP4->MaxRows(); ++r)
        if (w->SP4->text(r, 4) == QLatin1String("NB01") && w->SP4->text(r, 7) == u("발란스"))
            balance = r;
    ASSERT_GT(balance, 0);
    // Stock is the 4 on hand plus the receipt: 4 + 2 = 6 and 0 + 3 = 3. Slot 1 gives 3 + 6 - 0 =
    // 9, slot 2 gives 0 + 3 - 2 = 1, and the row total is 10.
    EXPECT_EQ(w->SP4->text(balance, 10) + "/" + w->SP4->text(balance, 11) + "/" + w->SP4->text(balance, 8), "9/1/10");
    EXPECT_EQ(w->SP4->backColor(balance, 7), 12648447L);
    EXPECT_NE(w->SP4->backColor(balance - 1, 7), 12648447L);

    // Another brand's shop: its own order, none of brand 01's.
    session.store.brandCd = QStringLiteral("02");
    QTest::mouseClick(w->cmdView, Qt::LeftButton);
    for (int r = 1; r <= w->SP4->MaxRows(); ++r)
        EXPECT_NE(w->SP4->text(r, 2), u("가브"));
}

TEST_F(ReservationWindow, ABrandWithoutSizeTablesKeepsNoLabels)
{
    session.store.brandCd = QStringLiteral("02");
    w->cboGT23->setCurrentIndex(1);
    for (int h = 0; h < 5; ++h) {
        // Brand 01's labels stood in columns 9 and 10 when the window opened, so changing the
        // choice has to clear them.
        EXPECT_EQ(header(h, 9), QString()) << h;
        EXPECT_EQ(header(h, 10), QString()) << h;
        EXPECT_EQ(header(h, 3), u("학교")) << h;
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}

}  // namespace
