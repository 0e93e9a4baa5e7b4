/*
 * Checks TransferStatus against the December moves laid down by the fixture: the grouped listing
 * and its filters, deletion, the lists offered for filtering, the size header rows and the texts
 * for title and export. Listed rows are flattened by rowText into single strings, so one
 * comparison covers the columns, the quantities and the order of rows. Each row ends with the keys
 * of the moves it sums, and those same keys are what deleteMoves takes, which ties the listing to
 * the deletion.
 */
#include "transferfixture.h"

#include "database.h"
#include "login.h"
#include "sizelabels.h"
#include "transferstatus.h"

namespace {

// Writes each key as shop/day/number, for example "01/20261210/1", in the order the row holds
// them, so a change of key order also fails a comparison.
QString keysText(const QList<MoveKey>& keys)
{
    QStringList out;
    for (const MoveKey& k : keys) out << QStringLiteral("%1/%2/%3").arg(k.storeCd, k.outboundDt).arg(k.outboundSeq);
    return out.join(QLatin1Char(' '));
}

// A listed row as one text: the shown columns, the non-zero slots and the moves it sums.
QString rowText(const TransferStatusRow& r)
{
    QStringList slots;
    // Slots are numbered from 1 and only zeros are left out: quantities 1, 2, 0 give "1=1,2=2",
    // while a negative one stays visible as "2=-1".
    for (int i = 0; i < r.quantities.size(); ++i)
        if (r.quantities.at(i) != 0)
            slots << QStringLiteral("%1=%2").arg(i + 1).arg(r.quantities.at(i));
    // Empty fields keep their separators, so an internal move, which has no parcel day, shows "||"
    // between its total and its slots.
    return QStringList{r.date, r.sender, r.receiver, r.school, r.gender, r.itemName, r.yearCode, r.sizeTab,
                       QString::number(r.total()), r.parcelDay, slots.join(QLatin1Char(',')), keysText(r.keys)}
        .join(QLatin1Char('|'));
}

class TransferStatusTest : public TransferTest {
protected:
    // The base filter spans December 2026 and model years 2023 to 2026. View 0 lists all moves, 1
    // the internal and 2 the external ones; fields not set here keep their defaults.
    TransferStatusFilter period(int view = 0)
    {
        TransferStatusFilter f;
        f.view = view;
        f.dateFrom = QStringLiteral("20261201");
        f.dateTo = QStringLiteral("20261231");
        f.yearFrom = QStringLiteral("2023");
        f.yearTo = QStringLiteral("2026");
        return f;
    }
    QStringList listed(const TransferStatusFilter& f)
    {
        // A failed query is reported by the EXPECT and then read as an empty list, so the missing
        // value is never dereferenced.
        const auto rows = logic.view(f);
        EXPECT_TRUE(rows);
        QStringList out;
        for (const TransferStatusRow& r : rows.value_or(QList<TransferStatusRow>{})) out << rowText(r);
        return out;
    }

    TransferStatus logic{session.store};
};

const QString kExternal10 = QStringLiteral("26-12-10|본점|O'Neil 상사|한빛중|남|동복자켓(남)|5N|J|5|1210|1=5|01/20261210/3");
// Moves 1 and 2 share day, receiver, school and item, so they form one row: one piece in slot 1
// and two in slot 2 make the total of 3, and both keys are kept.
const QString kJackets10 = QStringLiteral("26-12-10|본점|강남점|한빛중|남|동복자켓(남)|5N|J|3||1=1,2=2|01/20261210/1 01/20261210/2");
const QString kShirts10 = QStringLiteral("26-12-10|본점|강남점|한빛중||셔츠|5A|T|1||3=1|01/20261210/4");
const QString kOtherShop11 = QStringLiteral("26-12-11|강남점|본점|한빛중|남|동복자켓(남)|5N|J|3||4=3|02/20261211/1");
// The name tag was moved for two schools, one piece and two pieces, and is summed to 3 under the
// common school name.
const QString kCommon11 = QStringLiteral("26-12-11|본점|강남점|공통|남|명찰|5N|T|3||1=3|01/20261211/1 01/20261211/2");
// A negative quantity is listed as it is and makes the total -1.
const QString kExternal12 = QStringLiteral("26-12-12|본점|O'Neil 상사|누리고|남|동복자켓(남)|5N|J|-1|1212|2=-1|01/20261212/1");

TEST_F(TransferStatusTest, EachMoveCountsOnceGroupedByItsCodes)
{
    december();
    // Two moves of one day, item and receiver are one row; the unisex shirt worn by boys and girls
    // counts once; the name tag adds up over its two schools under "공통"; the brand's other shop is
    // listed; another brand, a correction and an item out of use are not.
    EXPECT_EQ(listed(period()), (QStringList{kExternal10, kJackets10, kShirts10, kOtherShop11, kCommon11, kExternal12}));
}

TEST_F(TransferStatusTest, FiltersAsATable)
{
    december();
    // Every case starts from a fresh period(), so a field changed for one case cannot carry over
    // into the next.
    const auto with = [&](const std::function<void(TransferStatusFilter&)>& set) {
        TransferStatusFilter f = period();
        set(f);
        return listed(f);
    };
    struct Case {
        const char* name;
        QStringList rows;
    };
    const QList<Case> cases = {
        {"internal moves", with([](TransferStatusFilter& f) { f.view = 1; })},
        {"external moves: the day's month and day beside them", with([](TransferStatusFilter& f) { f.view = 2; })},
        {"one sending shop", with([](TransferStatusFilter& f) { f.storeCd = QStringLiteral("02"); })},
        {"a receiver with an apostrophe", with([](TransferStatusFilter& f) { f.receiver = QStringLiteral("O'Neil 상사"); })},
        {"girls: what a school's girls wear", with([](TransferStatusFilter& f) { f.gender = QStringLiteral("G"); })},
        {"the unisex code narrows nothing", with([](TransferStatusFilter& f) { f.gender = QStringLiteral("U"); })},
        {"summer: all-season items too", with([](TransferStatusFilter& f) { f.season = QStringLiteral("S"); })},
        {"high schools: the common row sums its own school only", with([](TransferStatusFilter& f) { f.levelPos = 2; })},
        {"one school keeps every common row", with([](TransferStatusFilter& f) { f.schoolCd = QStringLiteral("002"); })},
        {"a base item brings its common sub-items", with([](TransferStatusFilter& f) { f.baseItem = QStringLiteral("NB01"); })},
        {"model years outside the range", with([](TransferStatusFilter& f) { f.yearFrom = QStringLiteral("2026"); })},
        {"one day", with([](TransferStatusFilter& f) { f.dateFrom = f.dateTo = QStringLiteral("20261211"); })},
    };
    // Matched to the cases by position, so a new case needs its expected rows at the same index.
    // In the high school case the common row shrinks from 3 to 2 and keeps only the key of move 2,
    // because the other school's piece is filtered out before summing.
    const QList<QStringList> expected = {
        {kJackets10, kShirts10, kOtherShop11, kCommon11},
        {kExternal10, kExternal12},
        {kOtherShop11},
        {kExternal10, kExternal12},
        {kShirts10},
        {kExternal10, kJackets10, kShirts10, kOtherShop11, kCommon11, kExternal12},
        {kShirts10},
        {QStringLiteral("26-12-11|본점|강남점|공통|남|명찰|5N|T|2||1=2|01/20261211/2"), kExternal12},
        {kCommon11, kExternal12},
        {kExternal10, kJackets10, kOtherShop11, kCommon11, kExternal12},
        {},
        {kOtherShop11, kCommon11},
    };
    for (int i = 0; i < cases.size(); ++i)
        EXPECT_EQ(cases.at(i).rows, expected.at(i)) << cases.at(i).name;
}

TEST_F(TransferStatusTest, DeletionTakesExactlyTheMovesNamedAndPassesOverOnesGone)
{
    december();
    const auto rows = logic.view(period());
    ASSERT_TRUE(rows);
    // Pins the row order, since the rows are picked by index below: 1 is the jackets row with two
    // moves and 5 the external move of 12 December.
    ASSERT_EQ(rowText(rows->at(1)), kJackets10);
    // A move of the same shop, day, school, year and item to the same receiver under another kind
    // or gender is not the row's, and stays.
    move("01", "20261210", 5, "M", "001", "2", "NB01", "강남점");
    QList<MoveKey> keys = rows->at(1).keys + rows->at(5).keys;
    keys << MoveKey{QStringLiteral("01"), QStringLiteral("20261210"), 99};  // deleted meanwhile
    // Four keys go in and three rows go out; the key numbered 99 matches nothing and must not turn
    // the result into a failure.
    EXPECT_TRUE(logic.deleteMoves(keys));
    // Moves 1 and 2 of the 10th and the move of the 12th are gone. Number 5, added above, stays
    // although it resembles the jackets row, because deletion goes by key and not by the row's
    // codes.
    EXPECT_EQ(column(QStringLiteral("SELECT STORECD || '/' || OUTBOUNDDT || '/' || OUTBOUNDSEQ FROM T_OUTBOUND"
                                    " WHERE STORECD = '01' ORDER BY OUTBOUNDDT, OUTBOUNDSEQ")),
              (QStringList{QStringLiteral("01/20261210/3"), QStringLiteral("01/20261210/4"), QStringLiteral("01/20261210/5"),
                           QStringLiteral("01/20261211/1"), QStringLiteral("01/20261211/2"), QStringLiteral("01/20261211/3"),
                           QStringLiteral("01/20261211/4")}));
    // A correction row under a key passed in is never taken.
    EXPECT_TRUE(logic.deleteMoves({MoveKey{QStringLiteral("01"), QStringLiteral("20261211"), 3}}));
    // The call succeeds even though it removes nothing: the row of kind D is still there.
    EXPECT_EQ(count(QStringLiteral("T_OUTBOUND"), QStringLiteral("OUTBOUNDGB = 'D'")), 1);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(TransferStatusTest, ADeletionThatFailsDeletesNothing)
{
    december();
    if (onPostgres()) {
        // The trigger makes the deletion of number 2 fail. It returns OLD for other rows because a
        // BEFORE DELETE trigger in PostgreSQL that returns NULL would silently skip them.
        exec(QStringLiteral("CREATE FUNCTION keep_seq2() RETURNS trigger AS $$ BEGIN IF OLD.OUTBOUNDSEQ = 2 THEN"
                            " RAISE EXCEPTION 'kept'; END IF; RETURN OLD; END $$ LANGUAGE plpgsql"));
        exec(QStringLiteral("CREATE TRIGGER keep_seq2 BEFORE DELETE ON T_OUTBOUND FOR EACH ROW EXECUTE FUNCTION keep_seq2()"));
    } else {
        exec(QStringLiteral("CREATE TRIGGER keep_seq2 BEFORE DELETE ON T_OUTBOUND WHEN OLD.OUTBOUNDSEQ = 2"
                            " BEGIN SELECT RAISE(ABORT, 'kept'); END"));
    }
    const qint64 before = count(QStringLiteral("T_OUTBOUND"));
    // Number 1 could be deleted on its own and is named first, so the unchanged count shows that
    // the keys succeed or fail together. The failure is reported in a single message.
    EXPECT_FALSE(logic.deleteMoves({MoveKey{QStringLiteral("01"), QStringLiteral("20261210"), 1},
                                    MoveKey{QStringLiteral("01"), QStringLiteral("20261210"), 2}}));
    EXPECT_EQ(count(QStringLiteral("T_OUTBOUND")), before);
    EXPECT_EQ(sink.shown.size(), 1);
    sink.shown.clear();
}

TEST_F(TransferStatusTest, TheFiltersLists)
{
    december();
    // Only receivers of external moves are offered, each once: the receiver has two moves in the
    // period and the internal shops are absent.
    EXPECT_EQ(logic.receivers(QString(), QStringLiteral("20261201"), QStringLiteral("20261231")),
              std::optional<QStringList>(QStringList{QStringLiteral("O'Neil 상사")}));
    // Shop 02 has just an internal move. The result is an empty list inside a filled optional,
    // which does not compare equal to the empty optional of a failed query.
    EXPECT_EQ(logic.receivers(QStringLiteral("02"), QStringLiteral("20261201"), QStringLiteral("20261231")),
              std::optional<QStringList>(QStringList{}));
    const auto names = [](const std::optional<QList<TransferListEntry>>& list) {
        QStringList out;
        for (const TransferListEntry& e : list.value_or(QList<TransferListEntry>{})) out << e.code + QLatin1Char(' ') + e.name;
        return out;
    };
    // The order is part of the check and is not that of the codes: 002 comes before 001. School
    // 003 is missing here and appears only when level 3 is asked for.
    EXPECT_EQ(names(logic.schools(0, 0)), (QStringList{QStringLiteral("002 누리고"), QStringLiteral("001 한빛중")}));
    EXPECT_EQ(names(logic.schools(3, 0)), (QStringList{QStringLiteral("003 꼬마")}));
    EXPECT_EQ(names(logic.schools(0, 2)), (QStringList{QStringLiteral("001 한빛중")}));
    EXPECT_EQ(names(logic.uniforms(0, 0, 0, QString())),
              (QStringList{QStringLiteral("NB01 동복자켓(남)"), QStringLiteral("NG01 동복자켓(여)"), QStringLiteral("SU02 하복티"),
                           QStringLiteral("AU01 셔츠")}));
    EXPECT_EQ(names(logic.uniforms(0, 1, 1, QString())), (QStringList{QStringLiteral("NB01 동복자켓(남)"), QStringLiteral("AU01 셔츠")}));
    EXPECT_EQ(names(logic.uniforms(0, 0, 0, QStringLiteral("002"))), (QStringList{QStringLiteral("NB01 동복자켓(남)")}));
}

TEST_F(TransferStatusTest, CurrentModelYearAndHeaderRows)
{
    EXPECT_EQ(currentModelYear(gsCompany), std::optional<QString>(QStringLiteral("2026")));
    exec(QStringLiteral("UPDATE C_STORE SET CURRYYYY = '  ' WHERE STORECD = '01'"));
    // A year of blanks counts as not set, and the year of the database clock is used instead. The
    // expected value is read from that same clock, so the test holds in whatever year it runs.
    EXPECT_EQ(currentModelYear(gsCompany), std::optional<QString>(scalar(QStringLiteral("SELECT SUBSTR(q_now(), 1, 4)")).toString()));
    exec(QStringLiteral("UPDATE C_STORE SET CURRYYYY = '2026' WHERE STORECD = '01'"));

    const auto firsts = [](const std::optional<QList<SizeTableLabels>>& rows) {
        QStringList out;
        for (const SizeTableLabels& r : rows.value_or(QList<SizeTableLabels>{})) out << r.sizeTab + QLatin1Char(':') + r.labels.value(0);
        return out;
    };
    // One size table can have several header rows: J appears twice, with different first labels.
    EXPECT_EQ(firsts(logic.headerRows(0)), (QStringList{QStringLiteral("J:J25H"), QStringLiteral("J:J26H"), QStringLiteral("P:P26H"),
                                                        QStringLiteral("T:T26H")}));
    // Level 2 shares the labels of level 0, while level 3 has a set of its own.
    EXPECT_EQ(firsts(logic.headerRows(2)), firsts(logic.headerRows(0)));
    EXPECT_EQ(firsts(logic.headerRows(3)), (QStringList{QStringLiteral("J:J25L"), QStringLiteral("J:J26L")}));
}

TEST_F(TransferStatusTest, TitlesAndTheExportConditionLine)
{
    // The titles use the same numbers as the filter's view field.
    EXPECT_EQ(TransferStatus::title(0), QStringLiteral("이동현황 [전체]"));
    EXPECT_EQ(TransferStatus::title(1), QStringLiteral("이동현황 [내부이동]"));
    EXPECT_EQ(TransferStatus::title(2), QStringLiteral("이동현황 [외부RT]"));
    // The shop name is trimmed, " 본점 " to "본점", and the bare dates get hyphens, 20240301 becoming
    // 2024-03-01.
    EXPECT_EQ(TransferStatus::condition(QStringLiteral("(전체)"), QStringLiteral(" 본점 "), QStringLiteral("20240301"),
                                        QStringLiteral("20240331")),
              QStringLiteral("시즌 : (전체)   출고매장 : 본점   조회기간 : 2024-03-01 ~ 2024-03-31"));
}

}  // namespace
