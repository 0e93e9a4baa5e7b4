#include "dbtest.h"

#include "codebuttons.h"
#include "login.h"
#include "outcometext.h"
#include "prices.h"
#include "spreadgrid.h"
#include "torva145.h"
#include "unitprices.h"
#include "testhome.h"
#include "gridtexts.h"

#include <QComboBox>
#include <QDate>
#include <QDateEdit>
#include <QFrame>
#include <QPushButton>
#include <QRadioButton>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* os) { *os << '"' << text.toStdString() << '"'; }
inline void PrintTo(const QStringList& list, std::ostream* os) { *os << "\n  " << list.join(QStringLiteral("\n  ")).toStdString(); }
QT_END_NAMESPACE

namespace {

// Brands 01 "가브" and 02 "나브" in use, 03 "다브" held, 04 without a name. Schools: 001 middle
// and mixed, 002 high boys', 003 kids', 004 a middle girls' school no longer in use. Items: the
// boys' winter jacket NB01 with its common sub-item NB0101, the trousers NB02, the all-season
// mixed shirt AU01 whose unit type has no name, the girls' jacket NG01, the held coat NB03 and the
// separately sold bag NU05. School 001 wears most of them for boys and girls; 002 and 003 wear NB01
// (003 also its sub-item), 004 NG01.
class UnitPricesTest : public DbTest {
protected:
    void SetUp() override
    {
        DbTest::SetUp();
        if (HasFatalFailure())
            return;
        today = priceToday();
        ASSERT_EQ(today.size(), 10);
        year = today.left(4).toInt();
        years = regular.modelYears().value_or(QStringList{});
        ASSERT_EQ(years, (QStringList{y(1), y(0), y(-1), y(-2), y(-3), y(-4)}));

        for (const auto& b : {std::tuple{"01", "가브", "Y"}, {"02", "나브", "Y"}, {"03", "다브", "N"}, {"04", "", "Y"}})
            exec(QStringLiteral("INSERT INTO C_BRAND (COMPANY, BRANDCD, BRANDNAME, USEYN) VALUES ('01', ?, ?, ?)"),
                 {u(std::get<0>(b)), u(std::get<1>(b)), u(std::get<2>(b))});
        // Unit types 01 "상의" and 02 "하의" come with the company; 09 is taken away.
        exec(QStringLiteral("DELETE FROM C_COMCODE WHERE COMPANY = '01' AND L_GRP_COD = '01' AND S_GRP_COD = '09'"));
        for (const auto& s : {std::tuple{"001", "한빛중", "1", "3", "Y"}, {"002", "누리고", "2", "1", "Y"},
                              {"003", "별초", "3", "3", "Y"}, {"004", "옛중", "1", "2", "N"}})
            exec(QStringLiteral("INSERT INTO C_SCHOOL (COMPANY, SCHOOLCD, SCHOOLNAME, SCHOOLLEVEL, SCHOOLDIVIDE, USEYN) "
                                "VALUES ('01', ?, ?, ?, ?, ?)"),
                 {u(std::get<0>(s)), u(std::get<1>(s)), u(std::get<2>(s)), u(std::get<3>(s)), u(std::get<4>(s))});
        // season, gender, sequence, sub-item sequence, name, part kind, unit type, mixed, in use, order
        item("N", "B", "01", "", "자켓남", "1", "01", "0", "Y", 1);
        item("N", "B", "01", "01", "명찰", "1", "02", "0", "Y", 1);
        item("N", "B", "02", "", "바지", "1", "02", "0", "Y", 2);
        item("A", "U", "01", "", "셔츠", "2", "09", "1", "Y", 3);
        item("N", "G", "01", "", "자켓여", "1", "01", "0", "Y", 4);
        item("N", "B", "03", "", "코트", "1", "01", "0", "N", 5);
        item("N", "U", "05", "", "가방", "3", "02", "1", "Y", 6);
        // school, students' gender, season, gender, sequence, sub-item sequence
        for (const auto& w : {std::tuple{"001", "1", "N", "B", "01", ""}, {"001", "1", "N", "B", "01", "01"},
                              {"001", "1", "N", "B", "02", ""},   {"001", "1", "A", "U", "01", ""},
                              {"001", "2", "A", "U", "01", ""},   {"001", "2", "N", "G", "01", ""},
                              {"001", "1", "N", "B", "03", ""},   {"001", "1", "N", "U", "05", ""},
                              {"002", "1", "N", "B", "01", ""},   {"003", "1", "N", "B", "01", "01"},
                              {"004", "2", "N", "G", "01", ""}})
            exec(QStringLiteral("INSERT INTO C_SCHOOLUNIFORM (COMPANY, SCHOOLCD, SUDIVIDE, SEASON, DIVIDE, UNIFORMSEQ, "
                                "UNIFORMCOMSEQ, USEYN) VALUES ('01', ?, ?, ?, ?, ?, ?, 'N')"),
                 {u(std::get<0>(w)), u(std::get<1>(w)), u(std::get<2>(w)), u(std::get<3>(w)), u(std::get<4>(w)),
                  u(std::get<5>(w))});
    }

    static QString u(const char* text) { return QString::fromUtf8(text); }
    QString y(int offset) const { return QString::number(year + offset); }
    QString day(int offset) const
    {
        return QDate::fromString(today, QStringLiteral("yyyy-MM-dd")).addDays(offset).toString(QStringLiteral("yyyy-MM-dd"));
    }

    void item(const char* season, const char* divide, const char* seq, const char* comSeq, const char* name,
              const char* part, const char* unitType, const char* mix, const char* use, int order)
    {
        exec(QStringLiteral("INSERT INTO C_UNIFORM (COMPANY, SEASON, DIVIDE, UNIFORMSEQ, UNIFORMCOMSEQ, UNIFORMNAME, "
                            "SUBMAIN, UNITYPE, MIXUNIFORM, USEYN, DISP_SEQ) VALUES ('01', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
             {u(season), u(divide), u(seq), u(comSeq), u(name), u(part), u(unitType), u(mix), u(use), order});
    }

    void price(const QString& kind, const QString& brand, const QString& school, const QString& itemCd,
               const QString& yyyy, const QString& basicDt, qint64 value)
    {
        exec(QStringLiteral("INSERT INTO C_PRICE (COMPANY, GUBUN, BRANDCD, SCHOOLCD, UNIFORMCD, YYYY, BASICDT, PRICE) "
                            "VALUES ('01', ?, ?, ?, ?, ?, ?, ?)"),
             {kind, brand, school, itemCd, yyyy, basicDt, value});
    }

    // The stored rows of one kind as "school brand item year date price", ordered.
    QStringList stored(const QString& kind = QStringLiteral("B"))
    {
        return column(QStringLiteral("SELECT SCHOOLCD || ' ' || BRANDCD || ' ' || UNIFORMCD || ' ' || YYYY || ' ' || "
                                     "BASICDT || ' ' || CAST(PRICE AS VARCHAR(12)) FROM C_PRICE WHERE GUBUN = ? "
                                     "ORDER BY SCHOOLCD, BRANDCD, UNIFORMCD, YYYY, BASICDT"),
                      {kind});
    }

    static PriceFilters filters(const char* gender = "U", const char* season = "", const char* level = "*",
                                const char* group = "*", const char* brand = "**", const char* purchase = "X")
    {
        return {u(season), u(level), u(group), u(brand), u(gender), u(purchase)};
    }

    // A grid as "brand school item part | six prices (- for none) | date" lines.
    static QStringList shown(const std::optional<QList<PriceLine>>& lines)
    {
        EXPECT_TRUE(lines.has_value());
        QStringList out;
        for (const PriceLine& l : lines.value_or(QList<PriceLine>{})) {
            QStringList prices;
            for (const std::optional<qint64>& p : l.prices)
                prices << (p ? QString::number(*p) : QStringLiteral("-"));
            out << QStringLiteral("%1 %2 %3 %4 %5 | %6 | %7")
                       .arg(l.brandName, l.schoolName, l.itemCd, l.part, l.unitTypeName.isEmpty() ? QStringLiteral("_") : l.unitTypeName,
                            prices.join(QLatin1Char(' ')), l.basicDt);
        }
        return out;
    }

    // The grid lines as the writes read them, with the cells given per line (the shown prices
    // where none are given).
    static QList<PriceRowInput> inputs(const std::optional<QList<PriceLine>>& lines, const QList<QStringList>& cells = {})
    {
        QList<PriceRowInput> out;
        const QList<PriceLine> all = lines.value_or(QList<PriceLine>{});
        for (int i = 0; i < all.size(); ++i) {
            const PriceLine& l = all.at(i);
            QStringList c;
            if (i < cells.size()) {
                c = cells.at(i);
            } else {
                for (const std::optional<qint64>& p : l.prices)
                    c << (p ? QString::number(*p) : QString());
            }
            out.append({l.schoolCd, l.brandCd, l.itemCd, l.basicDt, c});
        }
        return out;
    }

    QString today;
    int year = 0;
    QStringList years;
    UnitPrices regular{QStringLiteral("B")};
    UnitPrices special{QStringLiteral("S")};
};

}  // namespace

TEST_F(UnitPricesTest, SchoolListFollowsLevelDivisionAndContracts)
{
    // Shops of brand 01 work in this year's winter, brand 02's in last year's summer. School 002
    // has this year's winter contract with 01; school 001 a contract of both seasons with 02 for
    // this year, which only the special prices count (no shop of 02 works in that year); brand 03
    // has no shop, so its contract with 003 counts nowhere.
    exec(QStringLiteral("INSERT INTO C_STORE (COMPANY, STORECD, BRANDCD, USEYN, CURRYYYY, CURRSEASON) VALUES "
                        "('01', '01', '01', 'Y', ?, 'N'), ('01', '02', '02', 'Y', ?, 'S')"),
         {y(0), y(-1)});
    exec(QStringLiteral("INSERT INTO C_G2B (COMPANY, YYYY, SEASON, BRANDCD, SCHOOLCD) VALUES "
                        "('01', ?, 'N', '01', '002'), ('01', ?, 'A', '02', '001'), ('01', ?, 'N', '03', '003')"),
         {y(0), y(0), y(0)});
    const auto codes = [](const std::optional<QList<PriceSchool>>& read) {
        EXPECT_TRUE(read.has_value());
        QStringList out;
        for (const PriceSchool& s : read.value_or(QList<PriceSchool>{}))
            out << s.schoolCd;
        return out.join(QLatin1Char(' '));
    };
    const struct {
        const char* what;
        UnitPrices* logic;
        PriceFilters f;
        const char* expected;
    } cases[] = {
        {"middle and high, any division", &regular, filters("U"), "001 002"},
        {"girls: girls' and mixed schools in use", &regular, filters("G"), "001"},
        {"boys", &regular, filters("B"), "001 002"},
        {"kids only when chosen", &regular, filters("U", "", "3"), "003"},
        {"regular, with contract, winter", &regular, filters("U", "N", "*", "*", "**", "J"), "002"},
        {"regular, without contract", &regular, filters("U", "N", "*", "*", "**", "B"), "001"},
        {"special: any year, both seasons count", &special, filters("U", "N", "*", "*", "**", "J"), "001 002"},
        {"special, summer", &special, filters("U", "S", "*", "*", "**", "J"), "001"},
        {"special, one brand's contracts", &special, filters("U", "N", "*", "*", "01", "J"), "002"},
        {"special, kids with a contract of a brand without shops", &special, filters("U", "N", "3", "*", "**", "J"), ""},
        {"regular, season typed: the shop's season", &regular, filters("U", "", "*", "*", "**", "J"), "002"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(c.logic->schools(c.f)), u(c.expected)) << c.what;
}

TEST_F(UnitPricesTest, ItemListHoldsBaseItemsWornAtSchoolsOfTheLevel)
{
    const auto codes = [this](const PriceFilters& f) {
        const std::optional<QList<PriceItem>> read = regular.items(f);
        EXPECT_TRUE(read.has_value());
        QStringList out;
        for (const PriceItem& i : read.value_or(QList<PriceItem>{}))
            out << i.itemCd;
        return out.join(QLatin1Char(' '));
    };
    const struct {
        PriceFilters f;
        const char* expected;
    } cases[] = {
        {filters("B"), "NB01 NB02 AU01"},  // sub-items, held items and separately sold ones are not listed
        {filters("G"), "AU01 NG01"},
        {filters("U"), "AU01"},
        {filters("B", "S"), "AU01"},
        {filters("B", "N"), "NB01 NB02 AU01"},
        {filters("B", "", "3"), "NB01"},   // worn at the kids' school through its sub-item
        {filters("B", "", "2"), "NB01"},
        {filters("U", "", "*", "3"), "NU05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(codes(c.f), u(c.expected)) << qPrintable(c.f.gender + c.f.season + c.f.level + c.f.itemGroup);
    EXPECT_FALSE(regular.listReady(filters("U", "*")));
    EXPECT_FALSE(regular.listReady(filters("")));
    EXPECT_FALSE(regular.listReady(filters("U", "N", "*", "*", "**", "")));
    EXPECT_TRUE(regular.listReady(filters("U", "")));
}

TEST_F(UnitPricesTest, SchoolGridShowsEveryBrandInUseWithThePricesOfItsView)
{
    // Brand 01 at school 001: jacket prices in force (one from today, one older of last year's
    // model, superseded), a planned price for next year's model and two planned prices of this
    // year's; a stored 0 for the trousers. Brand 03 is held: its shirt price of a year outside the
    // six dates the shirt's lines all the same. Special prices stay out of the regular grid.
    price("B", "01", "001", "NB01", y(0), today, 150000);
    price("B", "01", "001", "NB01", y(-1), day(-400), 120000);
    price("B", "01", "001", "NB01", y(-1), day(-30), 140000);
    price("B", "01", "001", "NB01", y(1), day(10), 170000);
    price("B", "01", "001", "NB01", y(0), day(5), 155000);
    price("B", "01", "001", "NB01", y(0), day(20), 160000);
    price("B", "01", "001", "NB02", y(0), day(-3), 0);
    price("B", "03", "001", "AU01", y(-6), day(-1), 30000);
    price("S", "01", "001", "NB01", y(0), day(-1), 99000);

    QString planned = QStringLiteral("2000-01-01");
    EXPECT_EQ(shown(regular.schoolGrid("001", filters("U"), PriceView::Current, years, &planned)),
              (QStringList{
                  u("가브 한빛중 AU01 단독 _ | - - - - - - | ") + day(-1),
                  u("가브 한빛중 NB01 단독 상의 | - 150000 140000 - - - | ") + today,
                  u("가브 한빛중 NG01 단독 상의 | - - - - - - | ") + y(0) + u("-01-01"),
                  u("가브 한빛중 NB0101 공통 하의 | - - - - - - | ") + y(0) + u("-01-01"),
                  u("가브 한빛중 NB02 단독 하의 | - 0 - - - - | ") + day(-3),
                  u("나브 한빛중 AU01 단독 _ | - - - - - - | ") + day(-1),
                  u("나브 한빛중 NB01 단독 상의 | - - - - - - | ") + today,
                  u("나브 한빛중 NG01 단독 상의 | - - - - - - | ") + y(0) + u("-01-01"),
                  u("나브 한빛중 NB0101 공통 하의 | - - - - - - | ") + y(0) + u("-01-01"),
                  u("나브 한빛중 NB02 단독 하의 | - - - - - - | ") + day(-3),
              }));
    EXPECT_EQ(planned, QStringLiteral("2000-01-01"));

    // Planned: prices after today only, the later of two planned dates; lines without one take the
    // planned date of the line before them.
    EXPECT_EQ(shown(regular.schoolGrid("001", filters("U", "", "*", "*", "01"), PriceView::Planned, years, &planned)),
              (QStringList{
                  u("가브 한빛중 AU01 단독 _ | - - - - - - | 2000-01-01"),
                  u("가브 한빛중 NB01 단독 상의 | 170000 160000 - - - - | ") + day(20),
                  u("가브 한빛중 NG01 단독 상의 | - - - - - - | ") + day(20),
                  u("가브 한빛중 NB0101 공통 하의 | - - - - - - | ") + day(20),
                  u("가브 한빛중 NB02 단독 하의 | - - - - - - | ") + day(20),
              }));
    EXPECT_EQ(planned, day(20));

    // Girls' rows only, winter: the shirt of both seasons stays, the boys' items go.
    EXPECT_EQ(shown(regular.schoolGrid("001", filters("G", "N", "*", "*", "02"), PriceView::Current, years, &planned)),
              (QStringList{u("나브 한빛중 AU01 단독 _ | - - - - - - | ") + day(-1),
                           u("나브 한빛중 NG01 단독 상의 | - - - - - - | ") + y(0) + u("-01-01")}));
    // Separately sold items only when their group is chosen; a kids' school only at its level.
    EXPECT_EQ(shown(regular.schoolGrid("001", filters("U", "", "*", "3", "01"), PriceView::Current, years, &planned)),
              (QStringList{u("가브 한빛중 NU05 단독 하의 | - - - - - - | ") + y(0) + u("-01-01")}));
    EXPECT_TRUE(shown(regular.schoolGrid("003", filters("U"), PriceView::Current, years, &planned)).isEmpty());
    EXPECT_EQ(shown(regular.schoolGrid("003", filters("U", "", "3", "*", "01"), PriceView::Current, years, &planned)).size(), 1);
    // The special prices of the same school.
    EXPECT_EQ(shown(special.schoolGrid("001", filters("B", "N", "*", "*", "01"), PriceView::Current, years, &planned)).at(1),
              u("가브 한빛중 NB01 단독 상의 | - 99000 - - - - | ") + day(-1));
}

TEST_F(UnitPricesTest, ItemGridShowsTheFamilyAtEverySchoolOfTheLevel)
{
    price("B", "02", "002", "NB01", y(-2), day(-2), 110000);
    price("B", "01", "001", "NB0101", y(-4), day(3), 5000);
    QString planned = today;
    // School 003 is a kids' school, 004 is not asked for (it does not wear the family).
    EXPECT_EQ(shown(regular.itemGrid("NB01", filters("U"), PriceView::Current, years, &planned)),
              (QStringList{
                  u("가브 한빛중 NB01 단독 상의 | - - - - - - | ") + y(0) + u("-01-01"),
                  u("가브 한빛중 NB0101 공통 하의 | - - - - - - | ") + y(0) + u("-01-01"),
                  u("가브 누리고 NB01 단독 상의 | - - - - - - | ") + day(-2),
                  u("나브 한빛중 NB01 단독 상의 | - - - - - - | ") + y(0) + u("-01-01"),
                  u("나브 한빛중 NB0101 공통 하의 | - - - - - - | ") + y(0) + u("-01-01"),
                  u("나브 누리고 NB01 단독 상의 | - - - 110000 - - | ") + day(-2),
              }));
    EXPECT_EQ(shown(regular.itemGrid("NB01", filters("U", "", "3", "*", "01"), PriceView::Planned, years, &planned)),
              (QStringList{u("가브 별초 NB0101 공통 하의 | - - - - - - | ") + today}));
    EXPECT_EQ(shown(regular.itemGrid("NB01", filters("G", "", "*", "*", "01"), PriceView::Planned, years, &planned)),
              QStringList{});
    EXPECT_EQ(shown(regular.itemGrid("NB01", filters("B", "", "*", "*", "01"), PriceView::Planned, years, &planned))
                  .at(1),
              u("가브 한빛중 NB0101 공통 하의 | - - - - - 5000 | ") + day(3));
}

class UnitPriceWrites : public UnitPricesTest {
protected:
    // Before every insert of C_PRICE with the price 777 the database refuses the statement.
    void refuse777()
    {
        if (onPostgres()) {
            exec(QStringLiteral("CREATE FUNCTION x_refuse_price() RETURNS trigger LANGUAGE plpgsql AS $$BEGIN "
                                "RAISE EXCEPTION 'refused by test'; END$$"));
            exec(QStringLiteral("CREATE TRIGGER X_REFUSE_PRICE BEFORE INSERT ON C_PRICE FOR EACH ROW "
                                "WHEN (NEW.PRICE = 777) EXECUTE FUNCTION x_refuse_price()"));
        } else {
            exec(QStringLiteral("CREATE TRIGGER X_REFUSE_PRICE BEFORE INSERT ON C_PRICE WHEN NEW.PRICE = 777 "
                                "BEGIN SELECT RAISE(ABORT, 'refused by test'); END"));
        }
    }

    // The lines of brand 01 at school 001 for boys in winter: AU01, NB01, NB0101, NB02.
    std::optional<QList<PriceLine>> schoolLines(UnitPrices& logic, PriceView view, QString planned = {})
    {
        return logic.schoolGrid("001", filters("B", "N", "*", "*", "01"), view, years, &planned);
    }
    QList<PriceRowInput> only(const std::optional<QList<PriceLine>>& lines, const QString& itemCd,
                              const QStringList& cells)
    {
        for (const PriceRowInput& in : inputs(lines))
            if (in.itemCd == itemCd) {
                PriceRowInput line = in;
                line.cells = cells;
                return {line};
            }
        ADD_FAILURE() << "no line of " << qPrintable(itemCd);
        return {};
    }
    QString inForce(const QString& kind, const QString& school, const QString& itemCd, const QString& yyyy,
                    const QString& on)
    {
        const std::optional<PriceInForce> p = priceInForce(QStringLiteral("01"), kind, QStringLiteral("01"), school, itemCd, yyyy, on);
        return !p ? QStringLiteral("failed") : p->exists ? QString::number(p->price) : QStringLiteral("none");
    }
};

TEST_F(UnitPriceWrites, CurrentSaveRewritesTheLinesDateAndAnEmptyCellClearsThePrice)
{
    price("B", "01", "001", "NB01", y(0), day(-30), 150000);
    price("B", "01", "001", "NB01", y(-1), day(-100), 140000);
    const auto lines = schoolLines(regular, PriceView::Current);
    ASSERT_EQ(what(regular.save(only(lines, "NB01", {"170,000", "155000", "", " 0 ", "", ""}), PriceView::Current, years)),
              "done");
    const QString d = day(-30);
    EXPECT_EQ(stored(), (QStringList{"001 01 NB01 " + y(-4) + " " + d + " 0", "001 01 NB01 " + y(-3) + " " + d + " 0",
                                     "001 01 NB01 " + y(-2) + " " + d + " 0",
                                     "001 01 NB01 " + y(-1) + " " + day(-100) + " 140000",
                                     "001 01 NB01 " + y(-1) + " " + d + " 0", "001 01 NB01 " + y(0) + " " + d + " 155000",
                                     "001 01 NB01 " + y(1) + " " + d + " 170000"}));
    // The older row stays as history, hidden by the 0 of the line's date.
    EXPECT_EQ(inForce("B", "001", "NB01", y(-1), today), "0");
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM C_PRICE WHERE REGUSER = 'admin' AND UPDUSER = 'admin' AND REGDT = UPDDT")
                  .toLongLong(),
              6);

    // A line without a price in force is written from January 1 of this year, in force at once.
    ASSERT_EQ(what(regular.save(only(lines, "AU01", {"", "", "", "", "", ""}), PriceView::Current, years)), "done");
    EXPECT_EQ(count("C_PRICE", "UNIFORMCD = 'AU01' AND PRICE = 0 AND BASICDT = ?", {y(0) + "-01-01"}), 6);
    EXPECT_EQ(inForce("B", "001", "AU01", y(0), today), "0");
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(UnitPriceWrites, BadPricesAndEmptyGridsAreRefusedBeforeAnythingIsWritten)
{
    const auto lines = schoolLines(regular, PriceView::Current);
    const char* bad[] = {"abc", "-1", "1.5", "1000000000", "+5", "1 000", "12,34"};
    for (const char* cell : bad) {
        QList<PriceRowInput> in = inputs(lines);
        in[2].cells[3] = u(cell);
        EXPECT_EQ(what(regular.save(in, PriceView::Current, years)),
                  u("refused: 3행 %1년 단가 \"%2\"은(는) 0부터 999,999,999까지의 정수로 입력하십시오. 저장하지 않았습니다.")
                      .arg(y(-2), u(cell)));
        EXPECT_EQ(what(regular.applyBulk(in, {"", "", "", "", u(cell), ""}, PriceView::Planned, years, day(5))),
                  u("refused: 일괄 단가 %1년 \"%2\"은(는) 0부터 999,999,999까지의 정수로 입력하십시오. 적용하지 않았습니다.")
                      .arg(y(-3), u(cell)));
    }
    EXPECT_EQ(what(regular.save({}, PriceView::Current, years)), "refused 11");
    EXPECT_EQ(what(regular.remove({}, PriceView::Planned, years)), "refused 11");
    EXPECT_EQ(what(special.applyBulk({}, {"1", "", "", "", "", ""}, PriceView::Current, years, today)), "refused 11");
    EXPECT_EQ(count("C_PRICE"), 0);
    EXPECT_EQ(auditScalar("SELECT COUNT(*) FROM SQLTEXT WHERE SQLTEXT LIKE '%C_PRICE%'").toLongLong(), 0);
}

TEST_F(UnitPriceWrites, PlannedSaveReplacesThePlannedRowsOfFilledCellsOnly)
{
    price("B", "01", "001", "NB01", y(0), day(10), 160000);
    price("B", "01", "001", "NB01", y(0), day(20), 165000);
    price("B", "01", "001", "NB01", y(1), day(10), 171000);
    price("B", "01", "001", "NB01", y(1), day(30), 172000);
    price("B", "01", "001", "NB02", y(0), today, 50000);
    const auto lines = schoolLines(regular, PriceView::Planned, day(30));
    ASSERT_EQ(shown(lines).at(1), u("가브 한빛중 NB01 단독 상의 | 172000 165000 - - - - | ") + day(30));
    // Next year's planned rows become one, on a date that already held a row; the empty cell of
    // this year plans nothing and removes nothing; a typed 0 is a planned price of 0.
    ASSERT_EQ(what(regular.save(only(lines, "NB01", {"175000", "", "", "", "", "0"}), PriceView::Planned, years)), "done");
    EXPECT_EQ(stored(), (QStringList{"001 01 NB01 " + y(-4) + " " + day(30) + " 0",
                                     "001 01 NB01 " + y(0) + " " + day(10) + " 160000",
                                     "001 01 NB01 " + y(0) + " " + day(20) + " 165000",
                                     "001 01 NB01 " + y(1) + " " + day(30) + " 175000",
                                     "001 01 NB02 " + y(0) + " " + today + " 50000"}));
    EXPECT_TRUE(sink.shown.isEmpty());
}

// A planned line is written under whatever date it shows, so a line left at the picker's
// today was in force at once and wrote over today's price. A planned line that plans a price must
// be dated after today; an empty line plans nothing and may show any date.
TEST_F(UnitPriceWrites, PlannedSaveOfALineDatedTodayOrEarlierIsRefusedByName)
{
    for (const QString& kind : {QStringLiteral("B"), QStringLiteral("S")}) {
        price(kind, "01", "001", "NB02", y(0), today, 47000);
        price(kind, "01", "001", "NB01", y(1), day(10), 171000);
    }
    const struct {
        int lineDay;  // the date of the trousers' line, from today
        const char* expected;
    } cases[] = {{0, "refused"}, {-1, "refused"}, {-400, "refused"}, {1, "done"}};
    for (UnitPrices* logic : {&regular, &special}) {
        const QString kind = logic->kind();
        for (const auto& c : cases) {
            SCOPED_TRACE(qPrintable(kind + QStringLiteral(" %1").arg(c.lineDay)));
            exec("DELETE FROM C_PRICE WHERE BASICDT = ?", {day(1)});
            const QStringList before = stored("B") + stored("S");
            // AU01, NB01 (planned on its own date), NB0101, NB02; the lines without a planned date
            // show the picker's date, here today: only the trousers' line carries a price.
            QList<PriceRowInput> in = inputs(schoolLines(*logic, PriceView::Planned, today),
                                             {{"", "", "", "", "", ""}, {"171000", "", "", "", "", ""}, {"", "", "", "", "", ""},
                                              {"", "60000", "", "", "", ""}});
            ASSERT_EQ(in.size(), 4);
            ASSERT_EQ(in[3].itemCd, QStringLiteral("NB02"));
            ASSERT_EQ(in[0].basicDt, today) << "a line without a planned date shows the picker's";
            in[3].basicDt = day(c.lineDay);
            const qint64 audited = auditScalar("SELECT COUNT(*) FROM SQLTEXT WHERE SQLTEXT LIKE '%C_PRICE%'").toLongLong();
            const Outcome outcome = logic->save(in, PriceView::Planned, years);
            if (QLatin1String(c.expected) == QLatin1String("refused")) {
                EXPECT_EQ(what(outcome), u("refused: 4행의 적용일자 %1은(는) 오늘(%2) 이후가 아니어서 예정단가가 될 수 없습니다. "
                                           "예정일자를 내일 이후로 선택하십시오. 저장하지 않았습니다.")
                                             .arg(day(c.lineDay), today));
                EXPECT_EQ(stored("B") + stored("S"), before) << "nothing written, the other lines' prices neither";
                EXPECT_EQ(auditScalar("SELECT COUNT(*) FROM SQLTEXT WHERE SQLTEXT LIKE '%C_PRICE%'").toLongLong(), audited)
                    << "no statement ran";
            } else {
                EXPECT_EQ(what(outcome), "done");
                EXPECT_EQ(inForce(kind, "001", "NB02", y(0), day(1)), "60000");
                EXPECT_EQ(inForce(kind, "001", "NB01", y(1), day(10)), "171000") << "the planned line rewritten as shown";
            }
            // Today's price stands whatever happened.
            EXPECT_EQ(inForce(kind, "001", "NB02", y(0), today), "47000");
        }
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(UnitPriceWrites, TheLaterOfTwoSavesOfOneLineWins)
{
    const auto mine = schoolLines(regular, PriceView::Current);
    const auto theirs = schoolLines(regular, PriceView::Current);
    ASSERT_EQ(what(regular.save(only(theirs, "NB01", {"", "100", "", "", "", ""}), PriceView::Current, years)), "done");
    ASSERT_EQ(what(regular.save(only(mine, "NB01", {"", "200", "", "", "", ""}), PriceView::Current, years)), "done");
    EXPECT_EQ(inForce("B", "001", "NB01", y(0), today), "200");
    EXPECT_EQ(count("C_PRICE"), 6);
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(UnitPriceWrites, AFailureMidwayLeavesNothingOfTheRun)
{
    price("B", "01", "001", "NB01", y(0), day(-30), 150000);
    price("S", "01", "001", "NB01", y(0), day(-30), 130000);
    refuse777();
    const QStringList before = stored("B") + stored("S");
    for (UnitPrices* logic : {&regular, &special}) {
        sink.clear();
        const auto lines = schoolLines(*logic, PriceView::Current);
        QList<PriceRowInput> in = inputs(lines);
        in[1].cells = QStringList{"1", "2", "3", "4", "5", "6"};
        in[3].cells = QStringList{"", "", "777", "", "", ""};  // the 21st of 24 pairs
        EXPECT_EQ(what(logic->save(in, PriceView::Current, years)), "failed");
        EXPECT_EQ(what(logic->applyBulk(in, {"", "", "777", "", "", ""}, PriceView::Current, years, today)), "failed");
        EXPECT_EQ(stored("B") + stored("S"), before);
        EXPECT_EQ(sink.shown.size(), 2) << "one report per failure";
    }
}

TEST_F(UnitPriceWrites, DeleteTakesTheShownDateOrOnTheRegularPricesEveryPlannedRow)
{
    const auto fixture = [this] {
        exec("DELETE FROM C_PRICE");
        for (const QString& kind : {QStringLiteral("B"), QStringLiteral("S")}) {
            price(kind, "01", "001", "NB01", y(0), day(-30), 150000);
            price(kind, "01", "001", "NB01", y(0), day(-100), 140000);
            price(kind, "01", "001", "NB01", y(0), day(10), 160000);
            price(kind, "01", "001", "NB01", y(0), day(20), 165000);
            price(kind, "01", "001", "NB01", y(1), day(10), 170000);
        }
    };
    // Left of each kind's rows, by year and newest date first. The planned line's date is the
    // newest planned one of the item.
    const struct {
        UnitPrices* logic;
        PriceView view;
        QStringList left;
    } cases[] = {
        {&regular, PriceView::Current, {day(20), day(10), day(-100), day(10)}},
        {&special, PriceView::Current, {day(20), day(10), day(-100), day(10)}},
        {&regular, PriceView::Planned, {day(-30), day(-100)}},
        {&special, PriceView::Planned, {day(10), day(-30), day(-100), day(10)}},
    };
    for (const auto& c : cases) {
        const QString kind = c.logic->kind();
        fixture();
        const auto lines = schoolLines(*c.logic, c.view, day(10));
        ASSERT_EQ(what(c.logic->remove(only(lines, "NB01", {}), c.view, years)), "done");
        EXPECT_EQ(column("SELECT BASICDT FROM C_PRICE WHERE GUBUN = ? ORDER BY YYYY, BASICDT DESC", {kind}), c.left)
            << qPrintable(kind) << " view " << int(c.view);
        EXPECT_EQ(count("C_PRICE", "GUBUN <> ?", {kind}), 5) << "the other kind is left alone";
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}

TEST_F(UnitPriceWrites, PlannedDeleteOfSpecialPricesLeavesThePricesInForce)
{
    // A line without a planned price carries the date picker's day, here today or earlier.
    price("S", "01", "001", "NB01", y(0), day(0), 150000);
    price("S", "01", "001", "NB01", y(0), day(-5), 140000);
    for (int pickerDay : {0, -5}) {
        const auto lines = schoolLines(special, PriceView::Planned, day(pickerDay));
        ASSERT_EQ(what(special.remove(only(lines, "NB01", {}), PriceView::Planned, years)), "done");
    }
    EXPECT_EQ(count("C_PRICE"), 2);
}

TEST_F(UnitPriceWrites, BulkApplyWritesEveryLineOfTheItemGrid)
{
    price("B", "01", "001", "NB01", y(0), day(-30), 150000);
    price("B", "01", "001", "NB01", y(-1), day(-100), 140000);
    price("B", "01", "001", "NB01", y(1), day(10), 171000);
    QString planned = today;
    const auto lines = regular.itemGrid("NB01", filters("B", "", "*", "*", "01"), PriceView::Current, years, &planned);
    ASSERT_EQ(lines.value_or(QList<PriceLine>{}).size(), 3);  // 한빛중 NB01, NB0101, 누리고 NB01

    // Current view: the row of each line's date goes, a row dated today comes; a blank cell is 0.
    ASSERT_EQ(what(regular.applyBulk(inputs(lines), {"", "200000", "", "", "", ""}, PriceView::Current, years, today)),
              "done");
    EXPECT_EQ(count("C_PRICE", "BASICDT = ?", {today}), 18);
    EXPECT_EQ(count("C_PRICE", "BASICDT = ?", {day(-30)}), 0);
    EXPECT_EQ(inForce("B", "001", "NB01", y(0), today), "200000");
    EXPECT_EQ(inForce("B", "002", "NB01", y(0), today), "200000");
    EXPECT_EQ(inForce("B", "001", "NB0101", y(0), today), "200000");
    EXPECT_EQ(inForce("B", "001", "NB01", y(-1), today), "0");
    EXPECT_EQ(count("C_PRICE", "BASICDT = ?", {day(-100)}), 1);

    // Planned view: next year's planned rows become one of the planned date; blank years stay.
    ASSERT_EQ(what(regular.applyBulk(inputs(lines), {"210000", "", "", "", "", ""}, PriceView::Planned, years, day(40))),
              "done");
    EXPECT_EQ(column("SELECT SCHOOLCD || UNIFORMCD || ' ' || BASICDT || ' ' || CAST(PRICE AS VARCHAR(12)) FROM C_PRICE "
                     "WHERE YYYY = ? AND BASICDT > ? ORDER BY 1",
                     {y(1), today}),
              (QStringList{"001NB01 " + day(40) + " 210000", "001NB0101 " + day(40) + " 210000",
                           "002NB01 " + day(40) + " 210000"}));
    EXPECT_EQ(inForce("B", "001", "NB01", y(1), day(39)), "0");
    EXPECT_EQ(inForce("B", "001", "NB01", y(1), day(40)), "210000");
    EXPECT_EQ(count("C_PRICE"), 22);  // 3 stored, one gone and 18 come today, one planned gone and 3 come
    EXPECT_TRUE(sink.shown.isEmpty());
}

// The bulk apply dates every row with the picker's date: a planned apply of today or earlier would
// be in force at once over today's prices. Empty cells plan nothing and are no refusal.
TEST_F(UnitPriceWrites, PlannedBulkApplyOfTodayOrEarlierIsRefused)
{
    for (UnitPrices* logic : {&regular, &special}) {
        const QString kind = logic->kind();
        price(kind, "01", "001", "NB01", y(0), day(-30), 150000);
        QString planned = today;
        const auto lines = logic->itemGrid("NB01", filters("B", "", "*", "*", "01"), PriceView::Planned, years, &planned);
        ASSERT_EQ(lines.value_or(QList<PriceLine>{}).size(), 3);
        for (const int pickerDay : {0, -1, -400}) {
            SCOPED_TRACE(qPrintable(kind + QStringLiteral(" %1").arg(pickerDay)));
            const QStringList before = stored("B") + stored("S");
            const qint64 audited = auditScalar("SELECT COUNT(*) FROM SQLTEXT WHERE SQLTEXT LIKE '%C_PRICE%'").toLongLong();
            EXPECT_EQ(what(logic->applyBulk(inputs(*lines), {"", "160000", "", "", "", ""}, PriceView::Planned, years, day(pickerDay))),
                      u("refused: 예정 적용일자 %1은(는) 오늘(%2) 이후가 아니어서 예정단가가 될 수 없습니다. "
                        "예정일자를 내일 이후로 선택하십시오. 적용하지 않았습니다.")
                          .arg(day(pickerDay), today));
            EXPECT_EQ(stored("B") + stored("S"), before);
            EXPECT_EQ(auditScalar("SELECT COUNT(*) FROM SQLTEXT WHERE SQLTEXT LIKE '%C_PRICE%'").toLongLong(), audited);
        }
        EXPECT_EQ(what(logic->applyBulk(inputs(*lines), {"", "", "", "", "", ""}, PriceView::Planned, years, today)), "done");
        EXPECT_EQ(inForce(kind, "001", "NB01", y(0), today), "150000");
        ASSERT_EQ(what(logic->applyBulk(inputs(*lines), {"", "160000", "", "", "", ""}, PriceView::Planned, years, day(1))), "done");
        EXPECT_EQ(inForce(kind, "001", "NB01", y(0), today), "150000");
        EXPECT_EQ(inForce(kind, "001", "NB01", y(0), day(1)), "160000");
    }
    EXPECT_TRUE(sink.shown.isEmpty());
}

namespace {

class UnitPriceScreens : public UnitPricesTest {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(home.isValid());
        UnitPricesTest::SetUp();
    }
    // Winter, the boys, the schools without a school-led purchase contract.
    static void chooseFilters(UnitPriceScreen& screen)
    {
        screen.cboGT22->setCurrentIndex(screen.cboGT22->findText(QStringLiteral("[N]동복")));
        screen.optGT23->press(1);
        screen.optGT29->press(2);
    }
    TestHome home;
};

}  // namespace

TEST_F(UnitPriceScreens, RegularPricesOfASchoolAreTypedSavedAndShownAgain)
{
    TORVA145 screen;
    screen.load();
    EXPECT_EQ(screen.cboGT22->currentIndex(), 0);
    EXPECT_EQ(screen.cboGT25->currentText(), QStringLiteral("중고등"));
    EXPECT_EQ(screen.cboGT28->currentText(), QStringLiteral("주부품"));
    EXPECT_EQ(screen.cboBRD->currentText(), QStringLiteral("(전체)"));
    EXPECT_TRUE(screen.optPrice[0]->isChecked());
    EXPECT_TRUE(screen.dtpExpect->isHidden());
    EXPECT_EQ(screen.dtpExpect->date().toString(QStringLiteral("yyyy-MM-dd")), today);
    EXPECT_EQ(screen.SP1->MaxRows(), 30);
    EXPECT_EQ(screen.SP2->MaxRows(), 35);
    EXPECT_TRUE(screen.cmdSave2->isHidden());
    EXPECT_TRUE(screen.Frame5->isHidden());
    EXPECT_EQ(gfSpreadGetText(*screen.SP2, 0, 9), y(1));
    EXPECT_EQ(gfSpreadGetText(*screen.SP2, 0, 14), y(-4));
    EXPECT_EQ(gfSpreadGetText(*screen.SP4, 0, 4), y(1));
    EXPECT_EQ(screen.disabledButtons().size(), 1);

    screen.m_Search();
    EXPECT_EQ(sink.numbers(), QList<int>{22});
    sink.clear();
    chooseFilters(screen);
    EXPECT_EQ(gridColumnTrimmed(screen.SP1, 4), (QStringList{u("한빛중"), u("누리고")}));
    EXPECT_EQ(gridColumnTrimmed(screen.SP3, 1), (QStringList{"NB01", "NB02", "AU01"}));
    // A text typed into the season box chooses no season: the lists are read without one.
    screen.cboGT22->setEditText(QStringLiteral("동"));
    screen.m_Search();
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_EQ(gridColumnTrimmed(screen.SP3, 1), (QStringList{"NB01", "NB02", "AU01"}));
    screen.cboGT22->setCurrentIndex(0);
    screen.cboGT22->setCurrentIndex(screen.cboGT22->findText(QStringLiteral("[N]동복")));

    screen.SP1_Click(4, 1);
    EXPECT_EQ(gridColumnTrimmed(screen.SP2, 5), (QStringList{"AU01", "NB01", "NB0101", "NB02", "AU01", "NB01", "NB0101", "NB02"}));
    EXPECT_EQ(screen.statusPanelText(1), QStringLiteral("8건의 데이터가 조회되었습니다."));
    EXPECT_EQ(gfSpreadGetText(*screen.SP2, 2, 15), y(0) + QStringLiteral("-01-01"));
    // The price cell takes whole won up to 999,999,999 and nothing else.
    EXPECT_FALSE(screen.SP2->typeIn(2, 10, QStringLiteral("abc")));
    EXPECT_FALSE(screen.SP2->typeIn(2, 10, QStringLiteral("1000000000")));
    EXPECT_FALSE(screen.SP2->typeIn(2, 10, QStringLiteral("-5")));
    ASSERT_TRUE(screen.SP2->typeIn(2, 10, QStringLiteral("150000")));
    screen.cmdSave4->click();
    EXPECT_TRUE(sink.shown.isEmpty());
    // Every line and year is written: 8 lines of 6 years, the empty cells as 0.
    EXPECT_EQ(count("C_PRICE", "UNIFORMCD = 'NB01' AND BASICDT = ?", {y(0) + "-01-01"}), 12);
    EXPECT_EQ(count("C_PRICE"), 48);
    EXPECT_EQ(gfSpreadGetText(*screen.SP2, 2, 9), QStringLiteral("0"));

    screen.SP1_Click(4, 2);
    EXPECT_EQ(gridColumnTrimmed(screen.SP2, 4), (QStringList{u("누리고"), u("누리고")}));
    screen.SP1_Click(4, 1);
    EXPECT_EQ(gfSpreadGetText(*screen.SP2, 2, 10), QStringLiteral("150,000"));
    EXPECT_EQ(gfSpreadGetText(*screen.SP2, 2, 11), QStringLiteral("0"));
    const std::optional<PriceInForce> now = priceInForce("01", "B", "01", "001", "NB01", y(0), today);
    ASSERT_TRUE(now && now->exists);
    EXPECT_EQ(now->price, 150000);

    // The planned view starts empty; the planned delete of the regular prices asks first.
    screen.optPrice[1]->click();
    EXPECT_FALSE(screen.dtpExpect->isHidden());
    EXPECT_EQ(screen.SP2->DataRowCnt(), 0);
    EXPECT_EQ(screen.SP2->MaxRows(), 35);
    sink.answer({RecordingSink::Yes});
    screen.m_Delete();
    EXPECT_EQ(sink.numbers(), (QList<int>{95, 11}));
    EXPECT_EQ(count("C_ERROR"), 0);
}

TEST_F(UnitPriceScreens, ASpecialPriceIsPlannedForAnItemAtAllItsSchoolsAtOnce)
{
    price("B", "01", "001", "NB01", y(0), day(-10), 150000);
    TORVA150 screen;
    screen.load();
    chooseFilters(screen);
    screen.cboBRD->setCurrentIndex(screen.cboBRD->findText(u("가브")));
    ASSERT_EQ(gridColumnTrimmed(screen.SP3, 1).value(0), QStringLiteral("NB01"));
    screen.SP3_Click(7, 1);
    EXPECT_FALSE(screen.cmdSave2->isHidden());
    EXPECT_EQ(gridColumnTrimmed(screen.SP2, 5), (QStringList{"NB01", "NB0101", "NB01"}));

    // Planned for next month: the view switched, the item picked again, the date chosen.
    screen.optPrice[1]->click();
    EXPECT_TRUE(screen.cmdSave2->isHidden());
    screen.SP3_Click(7, 1);
    const QString nextMonth = QDate::fromString(today, QStringLiteral("yyyy-MM-dd")).addMonths(1).toString(QStringLiteral("yyyy-MM-dd"));
    screen.dtpExpect->setDate(QDate::fromString(nextMonth, QStringLiteral("yyyy-MM-dd")));
    screen.cmdSave2->click();
    EXPECT_FALSE(screen.Frame5->isHidden());
    EXPECT_EQ(gfSpreadGetText(*screen.SP4, 1, 1), QStringLiteral("NB01"));
    EXPECT_EQ(gfSpreadGetText(*screen.SP4, 1, 3), u("자켓남"));
    ASSERT_TRUE(screen.SP4->typeIn(1, 5, QStringLiteral("99000")));
    screen.cmdSave3->click();
    EXPECT_TRUE(sink.shown.isEmpty());
    EXPECT_TRUE(screen.Frame5->isHidden());
    EXPECT_FALSE(screen.cmdSave2->isHidden());
    EXPECT_EQ(gridColumnTrimmed(screen.SP2, 10), (QStringList{"99,000", "99,000", "99,000"}));
    EXPECT_EQ(gridColumnTrimmed(screen.SP2, 15), (QStringList{nextMonth, nextMonth, nextMonth}));
    EXPECT_EQ(count("C_PRICE", "GUBUN = 'S'"), 3);

    // The terminal: today's regular price now, the special price from the planned day on.
    const auto at = [this](const char* kind, const QString& on) {
        const std::optional<PriceInForce> p = priceInForce("01", u(kind), "01", "002", "NB01", y(0), on);
        return p && p->exists ? QString::number(p->price) : QStringLiteral("none");
    };
    EXPECT_EQ(at("S", today), QStringLiteral("none"));
    EXPECT_EQ(at("S", nextMonth), QStringLiteral("99000"));
    const std::optional<QList<YearPrices>> sale = salePricesInForce("01", "01", "001", "NB01", nextMonth);
    ASSERT_TRUE(sale && sale->size() == 1);
    EXPECT_EQ(sale->at(0).regular, 150000);
    EXPECT_EQ(sale->at(0).special, 99000);

    // A school clicked closes the panel; the special prices' planned delete takes the shown date.
    screen.cmdSave2->click();
    screen.SP1_Click(4, 1);
    EXPECT_TRUE(screen.Frame5->isHidden());
    EXPECT_TRUE(screen.cmdSave2->isHidden());
    sink.answer({RecordingSink::Yes});
    screen.m_Delete();
    EXPECT_TRUE(sink.shown.size() == 1);
    EXPECT_EQ(count("C_PRICE", "GUBUN = 'S'"), 1);  // school 002's row stays
    EXPECT_EQ(count("C_ERROR"), 0);
}

// A line without a planned price was dated by the picker's date at the load (today at
// first), so a date picked afterwards did not reach the line and its price was in force at once.
// Both screens: the lines without a planned date of their own take the date picked after the
// load, the others keep theirs; a line still dated today is refused by name.
TEST_F(UnitPriceScreens, ADatePickedAfterTheLoadDatesTheLinesWithoutAPlannedDateOfTheirOwn)
{
    const auto dateOf = [](const QString& text) { return QDate::fromString(text, QStringLiteral("yyyy-MM-dd")); };
    const auto run = [&](UnitPriceScreen& screen, const QString& kind) {
        SCOPED_TRACE(qPrintable(kind));
        price(kind, "01", "001", "NB02", y(0), today, 47000);
        price(kind, "01", "001", "NB01", y(1), day(10), 171000);
        const auto inForce = [&](const QString& itemCd, const QString& yyyy, const QString& on) {
            const std::optional<PriceInForce> p = priceInForce("01", kind, "01", "001", itemCd, yyyy, on);
            return p && p->exists ? QString::number(p->price) : QStringLiteral("none");
        };
        screen.load();
        chooseFilters(screen);
        screen.cboBRD->setCurrentIndex(screen.cboBRD->findText(u("가브")));
        screen.optPrice[1]->click();
        screen.SP1_Click(4, 1);
        ASSERT_EQ(gridColumnTrimmed(screen.SP2, 5), (QStringList{"AU01", "NB01", "NB0101", "NB02"}));
        EXPECT_EQ(gridColumnTrimmed(screen.SP2, 15), (QStringList{today, day(10), day(10), day(10)}));
        EXPECT_EQ(screen.dtpExpect->date(), dateOf(day(10))) << "the load leaves the picker on the last planned date";

        screen.dtpExpect->setDate(dateOf(day(30)));
        EXPECT_EQ(gridColumnTrimmed(screen.SP2, 15), (QStringList{day(30), day(10), day(30), day(30)}));
        ASSERT_TRUE(screen.SP2->typeIn(4, 10, QStringLiteral("60000")));
        screen.cmdSave4->click();
        EXPECT_TRUE(sink.shown.isEmpty());
        EXPECT_EQ(count("C_PRICE", "GUBUN = ? AND UNIFORMCD = 'NB02' AND YYYY = ? AND BASICDT = ? AND PRICE = 60000",
                        {kind, y(0), day(30)}),
                  1);
        EXPECT_EQ(inForce("NB02", y(0), today), QStringLiteral("47000")) << "today's sale keeps today's price";
        EXPECT_EQ(inForce("NB02", y(0), day(30)), QStringLiteral("60000"));
        EXPECT_EQ(inForce("NB01", y(1), day(10)), QStringLiteral("171000"));

        // The planned view lists it under its date; the picker back on today dates the lines
        // without a date of their own today, and a price typed on one of them is refused.
        screen.SP1_Click(4, 1);
        EXPECT_EQ(gfSpreadGetText(*screen.SP2, 4, 10), QStringLiteral("60,000"));
        EXPECT_EQ(gridColumnTrimmed(screen.SP2, 15), (QStringList{day(30), day(10), day(10), day(30)}));
        screen.dtpExpect->setDate(dateOf(today));
        EXPECT_EQ(gridColumnTrimmed(screen.SP2, 15), (QStringList{today, day(10), today, day(30)}));
        ASSERT_TRUE(screen.SP2->typeIn(1, 10, QStringLiteral("5000")));
        const qint64 before = count("C_PRICE");
        screen.cmdSave4->click();
        ASSERT_EQ(sink.shown.size(), 1);
        EXPECT_TRUE(sink.shown.first().text.startsWith(u("1행의 적용일자 ") + today)) << qPrintable(sink.shown.first().text);
        EXPECT_EQ(count("C_PRICE"), before);
        EXPECT_EQ(inForce("NB02", y(0), today), QStringLiteral("47000"));
        sink.clear();

        // The current view keeps its rules: the picker is hidden and the dates are the stored ones.
        screen.optPrice[0]->click();
        screen.SP1_Click(4, 1);
        EXPECT_EQ(gridColumnTrimmed(screen.SP2, 15).value(3), today);
        screen.dtpExpect->setDate(dateOf(day(40)));
        EXPECT_EQ(gridColumnTrimmed(screen.SP2, 15).value(3), today);
        EXPECT_EQ(count("C_ERROR"), 0);
    };
    {
        TORVA145 regularScreen;
        run(regularScreen, QStringLiteral("B"));
    }
    {
        TORVA150 specialScreen;
        run(specialScreen, QStringLiteral("S"));
    }
}
