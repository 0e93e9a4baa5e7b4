/*
 * Checks the day opening without its window: which shops a user is offered, which model years, and
 * what opening a shop changes. The fixture adds five shops; a test takes one of them from
 * logic.shops() through choice() and hands the choice to logic.open(). A successful opening writes
 * the shop's row, fills session.store and session.printer, and stores shop, season and year as
 * user settings. A refused or failed opening must leave the session and the settings as they were.
 */
#include "terminalfixture.h"

#include "dayopening.h"
#include "outcometext.h"
#include "terminaltext.h"

namespace {

class DayOpeningTest : public TerminalTest {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        // Name order differs from code order; one shop closed, one of another company.
        addShop(QStringLiteral("02"), QStringLiteral("가람점"), QStringLiteral("2025"));
        // By name the open shops of company 01 sort 가람점, 본점, 새봄점, that is 02, 01, 03, so a list
        // sorted by code would fail the tests. Shop 03 has no model year, which leads to the
        // default year.
        addShop(QStringLiteral("01"), QStringLiteral("본점"), QStringLiteral("2027"));
        addShop(QStringLiteral("03"), QStringLiteral("새봄점"));
        addShop(QStringLiteral("04"), QStringLiteral("나래점"), {}, QStringLiteral("N"));
        addShop(QStringLiteral("05"), QStringLiteral("다른점"), {}, QStringLiteral("Y"), QStringLiteral("02"));
    }

    // Records a failed read as a test failure, because an empty list is also a correct answer for
    // some users.
    QStringList shopCodes()
    {
        const std::optional<QList<OpeningShop>> shops = logic.shops();
        if (!shops) {
            ADD_FAILURE() << "the read failed";
            return {};
        }
        QStringList codes;
        for (const OpeningShop& s : *shops) codes << s.storeCd;
        return codes;
    }

    // Builds a complete choice, of which a test then changes single parts. The shop comes from
    // logic.shops(), so it depends on the user logged in; if the read fails or the shop is not
    // offered, c.shop stays unset.
    OpeningChoice choice(const QString& store, const QString& season = QStringLiteral("N"))
    {
        OpeningChoice c;
        for (const OpeningShop& s : logic.shops().value_or(QList<OpeningShop>{}))
            if (s.storeCd == store) c.shop = s;
        c.season = season;
        c.priceKind = QStringLiteral("B");
        c.modelYear = QStringLiteral("2027");
        c.businessDate = QDate(2026, 12, 15);
        return c;
    }

    DayOpening logic;
};

}  // namespace

TEST_F(DayOpeningTest, ShopsOfferedFollowTheUsersRowAndLevel)
{
    // own and boss have the same shop, so the level alone makes the difference: S is offered every
    // open shop. Users of level A without a shop of their own, given as nothing, an empty text or
    // **, are offered every open shop too.
    addUser(QStringLiteral("own"), QStringLiteral("A"), QStringLiteral("03"));
    addUser(QStringLiteral("boss"), QStringLiteral("S"), QStringLiteral("03"));
    addUser(QStringLiteral("none"), QStringLiteral("A"));
    addUser(QStringLiteral("empty"), QStringLiteral("A"), QString(QLatin1String("")));
    addUser(QStringLiteral("stars"), QStringLiteral("A"), QStringLiteral("**"));
    addUser(QStringLiteral("closed"), QStringLiteral("A"), QStringLiteral("04"));
    const QStringList every = {QStringLiteral("02"), QStringLiteral("01"), QStringLiteral("03")};  // by name
    struct Case { QString user, level; QStringList shops; };
    const Case cases[] = {
        {QStringLiteral("own"), QStringLiteral("A"), {QStringLiteral("03")}},
        {QStringLiteral("boss"), QStringLiteral("S"), every},
        {QStringLiteral("none"), QStringLiteral("A"), every},
        {QStringLiteral("empty"), QStringLiteral("A"), every},
        {QStringLiteral("stars"), QStringLiteral("A"), every},
        // The user's own shop is closed: nothing to open.
        {QStringLiteral("closed"), QStringLiteral("A"), {}},
        // A user row gone since the start: nothing to open, whatever the level.
        {QStringLiteral("gone"), QStringLiteral("S"), {}},
    };
    for (const Case& c : cases) {
        loginAs(c.user, c.level);
        EXPECT_EQ(shopCodes(), c.shops) << qPrintable(c.user);
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(DayOpeningTest, ModelYearsComeFromTheTerminalClockAndTheShop)
{
    // The terminal's year is 2026: the list starts with the year after it and goes down over five
    // entries to 2023.
    EXPECT_EQ(logic.modelYears(), (QStringList{QStringLiteral("2027"), QStringLiteral("2026"), QStringLiteral("2025"),
                                               QStringLiteral("2024"), QStringLiteral("2023")}));
    const QList<OpeningShop> shops = logic.shops().value();
    ASSERT_EQ(shops.size(), 3);
    EXPECT_EQ(logic.modelYearOf(shops[0]), QStringLiteral("2025"));  // its own year, not the last shop's
    EXPECT_EQ(logic.modelYearOf(shops[2]), QStringLiteral("2027"));  // none stored: next year
    // The clock is moved after logic was built, so the years have to be worked out at the call.
    terminalclock::set(QDateTime(QDate(2031, 1, 2), QTime(9, 0)));
    EXPECT_EQ(logic.modelYears().constFirst(), QStringLiteral("2032"));
}

TEST_F(DayOpeningTest, OpeningWritesTheShopRowAndLoadsTheContext)
{
    // POSID is made NULL to show that the session gets ten blanks in its place.
    exec(QStringLiteral("UPDATE C_STORE SET POSID = NULL, REMARK = '7일 이내', VANCD = '10008' WHERE STORECD = '02'"));
    OpeningChoice c = choice(QStringLiteral("02"), QStringLiteral("S"));
    c.priceKind = QStringLiteral("*");  // the blank entry is accepted
    c.businessDate = QDate(2026, 12, 13);
    EXPECT_EQ(what(logic.open(c, session)), QStringLiteral("done"));

    // COALESCE keeps a NULL year from turning the whole joined text NULL. Shop 02 takes season S
    // and goes from 2025 to 2027, while the rows of its neighbours must not change.
    EXPECT_EQ(column(QStringLiteral("SELECT STORECD || ':' || COALESCE(CURRSEASON, '') || ':' || COALESCE(CURRYYYY, '')"
                                    " FROM C_STORE WHERE COMPANY = '01' ORDER BY STORECD")),
              (QStringList{QStringLiteral("01:N:2027"), QStringLiteral("02:S:2027"), QStringLiteral("03:N:"), QStringLiteral("04:N:")}));
    EXPECT_EQ((QStringList{session.store.storeCd, session.store.storeName, session.store.brandCd, session.store.brandName, session.store.saleYear, session.store.season, session.store.priceGb}),
              (QStringList{QStringLiteral("02"), QStringLiteral("가람점"), QStringLiteral("01"), QStringLiteral("퀠모"),
                           QStringLiteral("2027"), QStringLiteral("S"), QStringLiteral("*")}));
    EXPECT_EQ(session.store.posId, QString(10, QLatin1Char(' ')));
    EXPECT_EQ(session.store.vanFiller, QString(16, QLatin1Char(' ')));
    EXPECT_EQ(session.store.vanCd, QStringLiteral("10008"));
    EXPECT_EQ(session.store.remark, QStringLiteral("7일 이내"));
    // The shop's printer values are held twice, in session.store and in session.printer; opening
    // the day does not open the port.
    EXPECT_EQ((QStringList{session.store.prtPort, session.store.prtType, session.store.prtSpeed, session.store.set05, session.printer.portNo, session.printer.portType, session.printer.portSpeed}),
              (QStringList{QStringLiteral("1"), QStringLiteral("C"), QStringLiteral("9600"), QStringLiteral("2"), QStringLiteral("1"),
                           QStringLiteral("C"), QStringLiteral("9600")}));
    EXPECT_FALSE(session.printer.portOpen);
    // A Sunday picked as the business date, not the terminal's Tuesday.
    EXPECT_EQ(session.store.saleDate, QStringLiteral("2026-12-13"));
    EXPECT_EQ(session.store.saleWeekday, QStringLiteral("일요일"));
    EXPECT_EQ((QStringList{userSetting(QStringLiteral("STORE")), userSetting(QStringLiteral("SEASON")), userSetting(QStringLiteral("YYYY"))}),
              (QStringList{QStringLiteral("02"), QStringLiteral("S"), QStringLiteral("2027")}));
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(DayOpeningTest, OpeningWithoutShopOrSeasonIsRefused)
{
    const OpeningChoice withShop = choice(QStringLiteral("01"));
    OpeningChoice noShop = withShop;
    noShop.shop.reset();
    // A season of * counts as blank, though the same mark is accepted as a price kind.
    OpeningChoice blankSeason = withShop;
    blankSeason.season = QStringLiteral("*");
    OpeningChoice emptySeason = withShop;
    emptySeason.season = QStringLiteral(" ");
    for (const OpeningChoice& c : {noShop, blankSeason, emptySeason})
        EXPECT_EQ(what(logic.open(c, session)), QStringLiteral("refused 22"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CURRYYYY FROM C_STORE WHERE COMPANY = '01' AND STORECD = '01'")).toString(), QStringLiteral("2027"));
    EXPECT_TRUE(session.store.storeCd.isEmpty());
    EXPECT_TRUE(userSetting(QStringLiteral("STORE")).isEmpty());
}

TEST_F(DayOpeningTest, FailedWriteLeavesContextAndSettingsAlone)
{
    // The choice is taken while the row still exists and the row is deleted afterwards, so the
    // update finds nothing. That is a refusal with a text, and the row must not be inserted anew.
    const OpeningChoice c = choice(QStringLiteral("01"));
    exec(QStringLiteral("DELETE FROM C_STORE WHERE COMPANY = '01' AND STORECD = '01'"));
    const Outcome gone = logic.open(c, session);
    EXPECT_TRUE(gone.isRefused());
    EXPECT_FALSE(gone.text.isEmpty());
    EXPECT_EQ(count(QStringLiteral("C_STORE"), QStringLiteral("STORECD = '01'")), 0);

    // The server refuses the update itself.
    if (onPostgres()) {
        // The trigger makes the update itself fail. PostgreSQL needs a function for a trigger to
        // call, while SQLite takes the statements in the trigger body.
        exec(QStringLiteral("CREATE FUNCTION refuse_store() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'store locked'; END $$ LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER refuse_store BEFORE UPDATE ON C_STORE FOR EACH ROW EXECUTE FUNCTION refuse_store()"));
    } else {
        exec(QStringLiteral("CREATE TRIGGER refuse_store BEFORE UPDATE ON C_STORE BEGIN SELECT RAISE(ABORT, 'store locked'); END"));
    }
    EXPECT_EQ(what(logic.open(choice(QStringLiteral("02")), session)), QStringLiteral("failed"));
    ASSERT_EQ(sink.shown.size(), 1);  // reported once, by the database layer
    EXPECT_EQ(sink.shown[0].text, gfDbFailureText(DbFailure::Statement));
    // The user sees the general text; the server's own words go to C_ERROR, and that row must be
    // there although the update failed.
    EXPECT_EQ(count(QStringLiteral("C_ERROR")), 1);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT ERRMSG FROM C_ERROR")).toString().contains(QLatin1String("store locked")));
    EXPECT_EQ(scalar(QStringLiteral("SELECT CURRYYYY FROM C_STORE WHERE COMPANY = '01' AND STORECD = '02'")).toString(), QStringLiteral("2025"));

    // Neither the refusal nor the failure may have filled the session, so the shop's row has to be
    // written first.
    EXPECT_TRUE(session.store.storeCd.isEmpty());
    EXPECT_TRUE(session.store.saleDate.isEmpty());
    EXPECT_TRUE(userSetting(QStringLiteral("STORE")).isEmpty());
    EXPECT_TRUE(userSetting(QStringLiteral("YYYY")).isEmpty());
}

// Needs no database or session, so it has no fixture. The text must be eight digits that form a
// real date: 20240229 is a leap day and gives 목, 20260230 does not exist and gives nothing, and
// hyphens, a letter, seven or nine digits give nothing either.
TEST(WeekDayName, LettersForDatesAndNothingForOtherTexts)
{
    struct Case { const char* text; QString letter; };
    const Case cases[] = {
        {"20261215", QStringLiteral("화")}, {"20261213", QStringLiteral("일")}, {"20261219", QStringLiteral("토")},
        {"20240229", QStringLiteral("목")}, {"20260230", QString()}, {"", QString()}, {"2026-12-15", QString()},
        {"2026121", QString()}, {"2026121x", QString()}, {"202612155", QString()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(gfWeekDayName(QString::fromLatin1(c.text)), c.letter) << c.text;
}
